// Printed pages: where words break, and where blocks go on the pages.

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>
#include <utility>
#include <vector>

#include "report/hyphenation.h"
#include "report/page_layout.h"

using report::Block;
using report::BreakLines;
using report::PagedDocument;

namespace {

// The word with "=" at each hyphenation point.
QString Marked(const QString& word) {
  // Cuts the word at each point in turn; for "металлический" the points 2, 5, 7 and 9 give
  // "ме=тал=ли=че=ский", provided the points come in ascending order.
  QString out;
  int last = 0;
  for (int p : report::HyphenationPoints(word)) {
    out += word.mid(last, p - last) + u'=';
    last = p;
  }
  return out + word.mid(last);
}

// Why `lines` are not `text` broken between words, after a hyphen the text
// holds, at a hyphen added inside a word, or anywhere in a web address
// without one; empty when they are.
QString Rebuilt(const QStringList& lines, const QString& text) {
  // simplified() collapses runs of blanks and trims the ends, so lines are matched against text
  // with single spaces between words.
  const QString whole = text.simplified();
  // Takes the blank-delimited word around pos and treats it as a web address when it holds "://"
  // or '@'.
  const auto web_address_at = [&](int pos) {
    const auto start = whole.lastIndexOf(u' ', pos) + 1;
    const auto end = whole.indexOf(u' ', pos);
    const QString word = whole.mid(start, end < 0 ? -1 : end - start);
    return word.contains(QStringLiteral("://")) || word.contains(u'@');
  };
  int pos = 0;
  for (int i = 0; i < lines.size(); ++i) {
    const QString& line = lines[i];
    const int end = pos + static_cast<int>(line.size());
    // A line is taken as written when it matches the text here and ends at the text's end, before
    // a space, after a hyphen it copied from the text, or inside a web address.
    if (whole.mid(pos, line.size()) == line &&
        (end == whole.size() || whole[end] == u' ' || line.endsWith(u'-') || web_address_at(end))) {
      pos = end;
    } else if (line.endsWith(u'-') && i + 1 < lines.size() &&
               whole.mid(pos, line.size() - 1) == line.chopped(1) && whole[end - 1] != u' ' &&
               !web_address_at(end - 1)) {
      // An added hyphen is not in the text, so pos moves one short of end; "высокопре-" advances
      // pos by 9, not 10, and continue skips the space step because the break fell inside a word.
      pos = end - 1;
      continue;
    } else {
      // Line numbers in the message count from 1.
      return QStringLiteral("line %1 \"%2\"").arg(i + 1).arg(line);
    }
    // Only one space can separate words after simplified(), so one skip is enough.
    if (pos < whole.size() && whole[pos] == u' ') ++pos;
  }
  // Text left unconsumed means the lines dropped part of it.
  return pos == whole.size() ? QString() : QStringLiteral("missing \"%1\"").arg(whole.mid(pos));
}

// What painting a document puts on each page: the blocks' names with their tops.
using Painted = std::vector<std::pair<QString, double>>;

// The painter callback logs the block's name and the vertical translation in effect while it
// paints, which is where PagedDocument placed that block; keep and header are passed through
// unchanged, and -1 stands for no repeated header.
Block Named(const QString& name, double height, Painted& log, bool keep = false, int header = -1) {
  return Block{height,
               [name, &log](QPainter& painter) {
                 // At 720 dots an inch one layout unit is one dot.
                 log.emplace_back(name, painter.worldTransform().dy());
               },
               keep, header};
}

// Each page is painted on its own in-memory PDF writer; the log is cleared before each page, so
// every entry holds only that page's blocks.
std::vector<Painted> PaintEachPage(const PagedDocument& document, Painted& log) {
  std::vector<Painted> pages;
  for (int page = 1; page <= document.PageCount(); ++page) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // 720 dots an inch makes one layout unit one dot, so the logged tops can be compared with sums
    // of the block heights.
    writer.setResolution(720);
    log.clear();
    document.Paint(writer, {page});
    pages.push_back(log);
  }
  return pages;
}

}  // namespace

class PageLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  // Every hyphenation row depends on the patterns, so a missing set fails once here with this
  // message.
  void initTestCase() { QVERIFY2(report::HyphenationAvailable(), "the Russian hyphenation patterns"); }

  void hyphenationPointsOfWords_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("marked");
    // The last two rows expect no marks at all: one word is too short, the other is not Russian.
    QTest::newRow("a Russian word") << QStringLiteral("металлический")
                                    << QStringLiteral("ме=тал=ли=че=ский");
    QTest::newRow("capital letter as small")
        << QStringLiteral("Обыкновенная") << QStringLiteral("Обык=новен=ная");
    QTest::newRow("punctuation round the word")
        << QStringLiteral("(широкохвостый),") << QStringLiteral("(ши=роко=хво=стый),");
    QTest::newRow("each part of a compound")
        << QStringLiteral("серо-зелёный") << QStringLiteral("се=ро-зелё=ный");
    QTest::newRow("too short") << QStringLiteral("ёж") << QStringLiteral("ёж");
    QTest::newRow("not Russian") << QStringLiteral("Pseudopodoces") << QStringLiteral("Pseudopodoces");
  }
  void hyphenationPointsOfWords() {
    QFETCH(QString, word);
    QFETCH(QString, marked);
    QCOMPARE(Marked(word), marked);
  }

  // Hard words in a column as wide as `width_of`: where each line ends, and
  // whether a word had to be cut. Beside the expected lines, every case
  // keeps the general rules: each line fits, the lines are the text broken
  // between words or at a break with or without an added hyphen, no line
  // starts with a dash, no hyphen is added inside a web address or a number.
  void hardWordsBreakOnlyWhereTheyMay_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("width_of");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("cut");
    QTest::newRow("words that fit go whole to the next line")
        << QStringLiteral("лес и поле у реки") << QStringLiteral("лес и поле")
        << QStringList{QStringLiteral("лес и поле"), QStringLiteral("у реки")} << false;
    QTest::newRow("a word wider than the column, at its points")
        << QStringLiteral("высокопревосходительство") << QStringLiteral("высокопре-")
        << QStringList{QStringLiteral("высокопре-"), QStringLiteral("восходи-"),
                       QStringLiteral("тельство")}
        << false;
    QTest::newRow("at a line's end a word breaks at a point that fits")
        << QStringLiteral("у высокопревосходительство") << QStringLiteral("высокопре-")
        << QStringList{QStringLiteral("у высоко-"), QStringLiteral("превос-"), QStringLiteral("ходи-"),
                       QStringLiteral("тельство")}
        << false;
    QTest::newRow("at its only point; wider still: cut")
        << QStringLiteral("электроэнцефалограмма") << QStringLiteral("электроэнце")
        << QStringList{QStringLiteral("элек-"), QStringLiteral("троэнцефа-"), QStringLiteral("лограмма")}
        << true;
    QTest::newRow("after the hyphen a compound holds, none added")
        << QStringLiteral("коричневато-рыжеватый") << QStringLiteral("коричневато-ры")
        << QStringList{QStringLiteral("коричневато-"), QStringLiteral("рыжеватый")} << false;
    QTest::newRow("a long word without patterns moves whole")
        << QStringLiteral("и Pseudopodoces") << QStringLiteral("Pseudopodoces")
        << QStringList{QStringLiteral("и"), QStringLiteral("Pseudopodoces")} << false;
    QTest::newRow("without patterns and wider than the column: cut")
        << QStringLiteral("Pseudopodocesextraordinarius") << QStringLiteral("Pseudopodoces")
        << QStringList{QStringLiteral("Pseudopodoce-"), QStringLiteral("sextraordinari-"),
                       QStringLiteral("us")}
        << true;
    QTest::newRow("a web address between its parts, nothing added")
        << QStringLiteral("https://ru.wikipedia.org/wiki/Лиса_обыкновенная")
        << QStringLiteral("https://ru.wikipe")
        << QStringList{QStringLiteral("https://ru"), QStringLiteral(".wikipedia.org"),
                       QStringLiteral("/wiki/Лиса"), QStringLiteral("_обыкновенная")}
        << false;
    QTest::newRow("an e-mail address")
        << QStringLiteral("пишите uchitel.biologii@shkola.example.ru")
        << QStringLiteral("uchitel.biologii")
        << QStringList{QStringLiteral("пишите"), QStringLiteral("uchitel.biologii"),
                       QStringLiteral("@shkola"), QStringLiteral(".example.ru")}
        << false;
    QTest::newRow("a number moves whole")
        << QStringLiteral("длина 1234567890 мм, годы 1995-2005") << QStringLiteral("длина 12345")
        << QStringList{QStringLiteral("длина"), QStringLiteral("1234567890"), QStringLiteral("мм, годы"),
                       QStringLiteral("1995-2005")}
        << false;
    QTest::newRow("a dash never starts a line")
        << QStringLiteral("лес — поле — степь - горы") << QStringLiteral("лес — поле")
        << QStringList{QStringLiteral("лес —"), QStringLiteral("поле —"), QStringLiteral("степь -"),
                       QStringLiteral("горы")}
        << false;
    QTest::newRow("blanks collapse") << QStringLiteral("  лес   поле ") << QStringLiteral("лес поле и")
                                     << QStringList{QStringLiteral("лес поле")} << false;
    // Empty text must give no lines and no cut.
    QTest::newRow("nothing") << QString() << QStringLiteral("лес") << QStringList{} << false;
    // The expected lines are left empty, so this row checks only the general rules.
    QTest::newRow("a long value in a narrow column")
        << QStringLiteral(
               "металлический преобладает Обыкновенная человеконенавистничество серо-зелёный "
               "водоплавающая (широкохвостый), и в")
        << QStringLiteral("водоплава") << QStringList{} << false;
  }
  void hardWordsBreakOnlyWhereTheyMay() {
    QFETCH(QString, text);
    QFETCH(QString, width_of);
    QFETCH(QStringList, lines);
    QFETCH(bool, cut);
    const QFont font = report::LayoutFont(8.5);
    // The column is exactly as wide as width_of in the layout font, so for example "лес и поле"
    // just fits on one line.
    const double width = QFontMetricsF(font).horizontalAdvance(width_of);
    bool was_cut = false;
    const QStringList got = BreakLines(text, font, width, &was_cut);
    // Expected lines are compared only when a row lists them, or when the text is empty so that
    // the empty list is itself the expectation.
    if (!lines.isEmpty() || text.isEmpty()) QCOMPARE(got, lines);
    QCOMPARE(was_cut, cut);
    for (const QString& line : got) {
      QVERIFY2(QFontMetricsF(font).horizontalAdvance(line) <= width, qPrintable(line));
      QVERIFY2(!line.startsWith(u'—') && !line.startsWith(u'-'), qPrintable(line));
    }
    // Rebuilt returns a reason on failure; the broken lines are appended so the failure shows
    // where the text came apart.
    const QString problem = Rebuilt(got, text);
    QVERIFY2(problem.isEmpty(), qPrintable(problem + u'\n' + got.join(u'\n')));
  }

  // Where a word alone is wider than its column and has no break that fits,
  // the text is set a point smaller, and smaller, until it fits; only at 6
  // points is it cut.
  void aWordTooWideAloneIsSetSmaller_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("width_of");  // the column is as wide as this at `points`
    QTest::addColumn<double>("points");
    // In these rows a size of 85 goes with 8.5 points, 75 with 7.5 and 65 with 6.5, that is ten
    // layout units per point.
    QTest::addColumn<int>("size");  // in layout units
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("fits: as it is") << QStringLiteral("и Pseudopodoces")
                                    << QStringLiteral("и Pseudopodoces") << 8.5 << 85
                                    << QStringList{QStringLiteral("и Pseudopodoces")};
    QTest::newRow("a step smaller") << QStringLiteral("и Pseudopodocesextra")
                                    << QStringLiteral("Pseudopodocesextra") << 7.5 << 75
                                    << QStringList{QStringLiteral("и"),
                                                   QStringLiteral("Pseudopodocesextra")};
    QTest::newRow("two steps, after the word's only point")
        << QStringLiteral("электроэнцефалограмма") << QStringLiteral("троэнцефалограмма") << 6.5 << 65
        << QStringList{QStringLiteral("элек-"), QStringLiteral("троэнцефалограмма")};
    QTest::newRow("at 6 points still too wide: cut")
        << QStringLiteral("Pseudopodocesextraordinarius") << QStringLiteral("Pseudopodoces") << 8.5 << 65
        << QStringList{};
  }
  void aWordTooWideAloneIsSetSmaller() {
    QFETCH(QString, text);
    QFETCH(QString, width_of);
    QFETCH(double, points);
    QFETCH(int, size);
    QFETCH(QStringList, lines);
    // The width is measured at `points`, while FitLines always starts from 8.5, so the expected
    // size is the one at which the text first fits.
    const double width = QFontMetricsF(report::LayoutFont(points)).horizontalAdvance(width_of);
    const auto fitted = report::FitLines(text, report::LayoutFont(8.5), width);
    QCOMPARE(fitted.font.pixelSize(), size);
    if (!lines.isEmpty()) QCOMPARE(fitted.lines, lines);
    for (const QString& line : fitted.lines)
      QVERIFY2(QFontMetricsF(fitted.font).horizontalAdvance(line) <= width, qPrintable(line));
  }

  // A title kept with the header row, ten rows of which four fit under it,
  // a block too tall for any page, and a heading kept with its block.
  void blocksStayWholeAndTheHeaderRowComesBack() {
    Painted log;
    PagedDocument document(QPageLayout::Portrait, QStringLiteral("t"), QStringLiteral("n"),
                           QDate(2026, 1, 2));
    // Every page's first block is expected at this top, and later blocks follow at the running sum
    // of the heights above them.
    const double top = report::Mm(15);
    // Kept with the next block, so the title stays on a page with the header row.
    document.Add(Named(QStringLiteral("title"), 2000, log, true));
    const Block header = Named(QStringLiteral("header"), 500, log, true);
    // The index returned here is given to each row, so the header is painted again at the top of
    // every page those rows continue onto; the header is also added once as an ordinary block for
    // the first page.
    const int repeated = document.AddHeader(header);
    document.Add(header);
    for (int r = 1; r <= 10; ++r)
      document.Add(Named(QStringLiteral("row %1").arg(r), 1000, log, false, repeated));
    document.Add(Named(QStringLiteral("heading"), 300, log, true));
    document.Add(Named(QStringLiteral("after heading"), 1000, log));
    // Taller than a page, so it is expected alone on its own page, and "last" follows on the next
    // page.
    document.Add(Named(QStringLiteral("too tall"), 9000, log));
    document.Add(Named(QStringLiteral("last"), 100, log));

    // Page 1 ends after row 4 at 6500 units, since row 5 would end at 7500; page 2 holds the
    // header and six rows, and the kept heading with its block (1300 more) moves on together.
    const std::vector<Painted> want = {
        {{"title", top},
         {"header", top + 2000},
         {"row 1", top + 2500},
         {"row 2", top + 3500},
         {"row 3", top + 4500},
         {"row 4", top + 5500}},
        {{"header", top},
         {"row 5", top + 500},
         {"row 6", top + 1500},
         {"row 7", top + 2500},
         {"row 8", top + 3500},
         {"row 9", top + 4500},
         {"row 10", top + 5500}},
        // The heading and its block did not fit under row 10.
        {{"heading", top}, {"after heading", top + 300}},
        {{"too tall", top}},
        {{"last", top}},
    };
    const std::vector<Painted> got = PaintEachPage(document, log);
    // The page count is compared first; the loop stops at the shorter list, so a mismatch cannot
    // index past either list.
    QCOMPARE(document.PageCount(), static_cast<int>(want.size()));
    for (std::size_t p = 0; p < want.size() && p < got.size(); ++p) {
      QCOMPARE(got[p].size(), want[p].size());
      for (std::size_t b = 0; b < want[p].size(); ++b) {
        QCOMPARE(got[p][b].first, want[p][b].first);
        // Tops are floating point, so each is compared within 0.01 of the expected value.
        QVERIFY2(qAbs(got[p][b].second - want[p][b].second) < 0.01,
                 qPrintable(QStringLiteral("%1 at %2").arg(got[p][b].first).arg(got[p][b].second)));
      }
    }
  }
};

QTEST_MAIN(PageLayoutTest)
#include "page_layout_test.moc"
