#include "report/page_layout.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <algorithm>
#include <cerrno>

#include "report/hyphenation.h"
#include "storage/posix_file.h"
#include "storage/record_file.h"

namespace report {
namespace {

constexpr double kTopMargin = Mm(15);
constexpr double kSideMargin = Mm(15);
constexpr double kContentBottom = Mm(20);  // from the bottom edge: the footer below it
constexpr double kFooterBaseline = Mm(11);
constexpr double kFooterPoints = 8;

QSizeF PageSize(QPageLayout::Orientation orientation) {
  const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point) * kUnitsPerPoint;
  return orientation == QPageLayout::Landscape ? a4.transposed() : a4;
}

// How much smaller a text is set, step by step, when one of its words alone
// is wider than its column; and how small at most.
constexpr int kFontStep = static_cast<int>(kUnitsPerPoint);
constexpr int kSmallestSize = static_cast<int>(6 * kUnitsPerPoint);
// A shorter word is not hyphenated at a line's end (it moves whole), only
// where it alone is wider than the column.
constexpr int kShortestToHyphenate = 7;

int LetterCount(const QString& word) {
  return static_cast<int>(std::count_if(word.begin(), word.end(), [](QChar c) { return c.isLetter(); }));
}

bool IsDash(QChar c) { return c == u'\u2014' || c == u'\u2013'; }

// A web address or an e-mail address: broken only between its parts, with
// nothing added.
bool IsWebAddress(const QString& word) {
  const auto at = word.indexOf(u'@');
  return word.contains(QStringLiteral("://")) ||
         word.startsWith(QStringLiteral("www."), Qt::CaseInsensitive) ||
         (at > 0 && word.indexOf(u'.', at) > at + 1);
}

// Where `word` may end a line: positions after which it breaks, each with
// whether a hyphen has to be added there.
struct Break {
  int at;
  bool add_hyphen;
};
std::vector<Break> BreaksOf(const QString& word) {
  std::vector<Break> breaks;
  if (IsWebAddress(word)) {
    // After "//", before a single slash or a mark that starts the next part,
    // after "&" and "=".
    const QStringView marks = u".,-_~?#%&=@";
    for (int i = 1; i < word.size(); ++i) {
      const QChar before = word[i - 1], at = word[i];
      const bool after_slashes = i >= 2 && before == u'/' && word[i - 2] == u'/' && at != u'/';
      const bool before_slash = at == u'/' && before != u'/' && before != u':' &&
                                (i + 1 == word.size() || word[i + 1] != u'/');
      const bool before_mark = marks.contains(at) && !marks.contains(before);
      if (after_slashes || before_slash || before_mark || before == u'&' || before == u'=')
        breaks.push_back({i, false});
    }
    return breaks;
  }
  for (int p : HyphenationPoints(word)) breaks.push_back({p, true});
  // After a hyphen between letters (not in "10-20", not in a dash).
  for (int i = 2; i < word.size(); ++i)
    if (word[i - 1] == u'-' && word[i - 2].isLetter() && word[i].isLetter())
      breaks.push_back({i, false});
  std::sort(breaks.begin(), breaks.end(), [](const Break& a, const Break& b) { return a.at < b.at; });
  return breaks;
}

// The text's words; a dash (or a hyphen standing alone) goes with the word
// before it, so that no line starts with one.
QStringList WordsOf(const QString& text) {
  QStringList words;
  for (const QString& token : text.simplified().split(u' ', Qt::SkipEmptyParts)) {
    const bool dash = IsDash(token[0]) || token == u"-" || token == u"--";
    if (dash && !words.isEmpty()) {
      words.back() += u' ' + token;
    } else {
      words << token;
    }
  }
  return words;
}

}  // namespace

QFont LayoutFont(double points, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(static_cast<int>(points * kUnitsPerPoint + 0.5));
  font.setBold(bold);
  // Unhinted outlines: the same advances on every device.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::PreferOutline);
  font.setKerning(false);
  return font;
}

double LineHeight(const QFont& font) { return QFontMetricsF(font).lineSpacing(); }

QStringList BreakLines(const QString& text, const QFont& font, double width, bool* cut) {
  const QFontMetricsF metrics(font);
  const auto fits = [&](const QString& s) { return metrics.horizontalAdvance(s) <= width; };
  if (cut) *cut = false;
  QStringList lines;
  QString line;
  for (const QString& word : WordsOf(text)) {
    const std::vector<Break> breaks = BreaksOf(word);
    const bool web = IsWebAddress(word);
    const bool short_word = LetterCount(word) < kShortestToHyphenate;
    int done = 0;  // the word's characters already on earlier lines
    while (true) {
      const QString rest = word.mid(done);
      const QString prefix = line.isEmpty() ? QString() : line + u' ';
      if (fits(prefix + rest)) {
        line = prefix + rest;
        break;
      }
      // The longest head of the rest, up to a break, that fits this line.
      QString head;
      int next = done;
      for (const Break& b : short_word && !line.isEmpty() ? std::vector<Break>{} : breaks) {
        if (b.at <= done) continue;
        const QString candidate =
            word.mid(done, b.at - done) + (b.add_hyphen ? QStringLiteral("-") : QString());
        if (!fits(prefix + candidate)) break;
        head = candidate;
        next = b.at;
      }
      if (next > done) {
        lines << prefix + head;
        line.clear();
        done = next;
        continue;
      }
      if (!line.isEmpty()) {  // the rest moves whole to the next line
        lines << line;
        line.clear();
        continue;
      }
      // Alone on its line and wider than it, with no break that fits: cut
      // after as many characters as fit (a hyphen added between letters).
      if (cut) *cut = true;
      int count = 1;
      const auto piece = [&](int n) {
        const bool letters = !web && word[done + n - 1].isLetter() && word[done + n].isLetter();
        return word.mid(done, n) + (letters ? QStringLiteral("-") : QString());
      };
      while (done + count + 1 < word.size() && fits(piece(count + 1))) ++count;
      if (done + count >= word.size()) {  // one character wider than the column: as it is
        lines << rest;
        done = static_cast<int>(word.size());
        break;
      }
      lines << piece(count);
      done += count;
    }
  }
  if (!line.isEmpty()) lines << line;
  return lines;
}

FittedLines FitLines(const QString& text, const QFont& font, double width) {
  FittedLines fitted{font, {}};
  bool cut = false;
  fitted.lines = BreakLines(text, font, width, &cut);
  while (cut && fitted.font.pixelSize() - kFontStep >= kSmallestSize) {
    fitted.font.setPixelSize(fitted.font.pixelSize() - kFontStep);
    fitted.lines = BreakLines(text, fitted.font, width, &cut);
  }
  return fitted;
}

Block Paragraph(const QString& text, const QFont& text_font, double width, double indent,
                double space_before, const QString& label) {
  const auto [font, lines] = FitLines(text, text_font, width - indent);
  const double line_height = LineHeight(font);
  const double ascent = QFontMetricsF(font).ascent();
  Block block;
  block.height = space_before + line_height * static_cast<double>(std::max<qsizetype>(lines.size(), 1));
  block.paint = [=, font = font, lines = lines](QPainter& painter) {
    painter.setFont(font);
    painter.setPen(Qt::black);
    if (!label.isEmpty()) painter.drawText(QPointF(0, space_before + ascent), label);
    for (qsizetype i = 0; i < lines.size(); ++i)
      painter.drawText(QPointF(indent, space_before + ascent + line_height * static_cast<double>(i)),
                       lines[i]);
  };
  return block;
}

PagedDocument::PagedDocument(QPageLayout::Orientation orientation, QString title, QString name,
                             QDate date)
    : orientation_(orientation), title_(std::move(title)), name_(std::move(name)), date_(date) {}

double PagedDocument::Width() const { return PageSize(orientation_).width() - 2 * kSideMargin; }

QPageLayout PagedDocument::PageLayout() const {
  QPageLayout layout(QPageSize(QPageSize::A4), orientation_, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
  // The margins are the pages' own: the device paints from the paper's corner.
  layout.setMode(QPageLayout::FullPageMode);
  return layout;
}

int PagedDocument::AddHeader(Block header) {
  headers_.push_back(std::move(header));
  paginated_ = false;
  return static_cast<int>(headers_.size()) - 1;
}

void PagedDocument::Add(Block block) {
  blocks_.push_back(std::move(block));
  paginated_ = false;
}

int PagedDocument::PageCount() const {
  Paginate();
  return static_cast<int>(pages_.size());
}

void PagedDocument::Paginate() const {
  if (paginated_) return;
  paginated_ = true;
  const double bottom = PageSize(orientation_).height() - kContentBottom;
  pages_.assign(1, {});
  double y = kTopMargin;
  bool content = false;  // a block (not only a repeated header) on the page
  const auto new_page = [&] {
    pages_.emplace_back();
    y = kTopMargin;
    content = false;
  };
  const auto place = [&](std::size_t i) {
    const Block& block = blocks_[i];
    if (content && y + block.height > bottom) new_page();
    if (pages_.back().empty() && block.repeated_header >= 0) {
      const auto h = static_cast<std::size_t>(block.repeated_header);
      pages_.back().push_back({-1 - block.repeated_header, y});
      y += headers_[h].height;
    }
    pages_.back().push_back({static_cast<int>(i), y});
    y += block.height;
    content = true;
  };
  for (std::size_t i = 0; i < blocks_.size();) {
    // Blocks kept together go to the next page together, if they fit one.
    std::size_t last = i;
    double together = blocks_[i].height;
    while (blocks_[last].keep_with_next && last + 1 < blocks_.size()) together += blocks_[++last].height;
    const int header = blocks_[i].repeated_header;
    const double header_height = header >= 0 ? headers_[static_cast<std::size_t>(header)].height : 0;
    if (content && y + together > bottom && together + header_height <= bottom - kTopMargin) new_page();
    for (std::size_t k = i; k <= last; ++k) place(k);
    i = last + 1;
  }
}

void PagedDocument::PaintPage(QPainter& painter, int page) const {
  const auto& placed = pages_[static_cast<std::size_t>(page - 1)];
  for (const Placed& p : placed) {
    const Block& block = p.block >= 0 ? blocks_[static_cast<std::size_t>(p.block)]
                                      : headers_[static_cast<std::size_t>(-1 - p.block)];
    painter.save();
    painter.translate(kSideMargin, p.top);
    block.paint(painter);
    painter.restore();
  }
  const QFont font = LayoutFont(kFooterPoints);
  const QFontMetricsF metrics(font);
  const QSizeF size = PageSize(orientation_);
  const double baseline = size.height() - kFooterBaseline;
  const double right = size.width() - kSideMargin;
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QString number =
      QCoreApplication::translate("Report", "стр. %1 из %2").arg(page).arg(pages_.size());
  const QString date = date_.toString(QStringLiteral("dd.MM.yyyy"));
  painter.drawText(QPointF(kSideMargin, baseline),
                   metrics.elidedText(name_, Qt::ElideRight, Width() * 0.6));
  painter.drawText(QPointF(right - metrics.horizontalAdvance(date), baseline), date);
  const double number_x =
      std::max(kSideMargin + Width() * 0.6 + Mm(3),
               right - metrics.horizontalAdvance(date) - Mm(5) - metrics.horizontalAdvance(number));
  painter.drawText(QPointF(number_x, baseline), number);
}

bool PagedDocument::Paint(QPagedPaintDevice& device, const std::vector<int>& pages) const {
  Paginate();
  std::vector<int> chosen;
  for (int page : pages)
    if (page >= 1 && page <= static_cast<int>(pages_.size())) chosen.push_back(page);
  if (pages.empty())
    for (int page = 1; page <= static_cast<int>(pages_.size()); ++page) chosen.push_back(page);
  device.setPageLayout(PageLayout());
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const double scale = device.logicalDpiX() / (72.0 * kUnitsPerPoint);
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    if (i > 0 && !device.newPage()) {
      painter.end();
      return false;
    }
    painter.save();
    painter.scale(scale, scale);
    PaintPage(painter, chosen[i]);
    painter.restore();
  }
  return painter.end();
}

storage::Status WritePdf(const PagedDocument& document, const QString& path) {
  // Without a font that has the letters (no font installed, an empty font
  // configuration, a font file that cannot be read) the text would come out
  // as boxes: no PDF then, and the reason.
  const QRawFont font = QRawFont::fromFont(LayoutFont(10));
  if (!font.isValid() || !font.supportsCharacter(QChar(0x0416)))
    return storage::Status::Layer("PDF", storage::kNoUsableFont);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    writer.setTitle(document.Title());
    writer.setCreator(QCoreApplication::translate("Report", "Квирлон"));
    if (!document.Paint(writer)) return storage::Status::System("PDF", EIO);
  }
  const QByteArray& bytes = buffer.data();
  // The text's font goes into the file (a TrueType, Type 1 or CFF program):
  // one that did not, the reader would draw with a font of its own or not at all.
  if (!bytes.contains("/FontFile")) return storage::Status::Layer("PDF", storage::kNoUsableFont);
  return storage::ReplaceFile(
      QFile::encodeName(path).toStdString(),
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool AnyPicture(const ObjectImages& pictures) {
  for (const QImage& picture : pictures)
    if (!picture.isNull()) return true;
  return false;
}

void PaintPicture(QPainter& painter, const QImage& picture, QPointF at, double side) {
  if (picture.isNull()) return;
  const QSizeF size = QSizeF(picture.size()).scaled(side, side, Qt::KeepAspectRatio);
  painter.drawImage(QRectF(at.x() + (side - size.width()) / 2, at.y() + (side - size.height()) / 2,
                           size.width(), size.height()),
                    picture);
}

}  // namespace report
