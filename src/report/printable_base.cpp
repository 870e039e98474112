/*
 * Lays out a base snapshot as a printable worksheet: a title, the five questions as numbered
 * paragraphs, then a bordered table with one row per object. TableRow turns each cell's fitted
 * lines into a Block as tall as its tallest cell. WorksheetDocument computes the column widths
 * once, fits every cell's text to its column with FitLines, and adds the rows in object order. The
 * full header row names the questions and is kept with the first object row. A smaller header
 * showing only the column numbers is registered with AddHeader, and pagination repeats it at the
 * top of later pages.
 */
#include "report/printable_base.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "storage/cp1251.h"

namespace report {
namespace {

constexpr double kTablePoints = 8.5;
constexpr double kPadX = Mm(1.2);
constexpr double kPadY = Mm(0.8);
// The border pen is half a point wide, which is 5 layout units.
constexpr double kBorder = 0.5 * kUnitsPerPoint;

QString Ui(const std::string& cp1251) { return QString::fromStdString(storage::Cp1251ToUtf8(cp1251)); }

// One row of the table: each cell's lines in its font, top aligned, with
// borders round every cell; the first column's texts set right.
// A picture column (`picture_column` > 0) holds `picture` and no text.
Block TableRow(const std::vector<FittedLines>& cells, const std::vector<double>& widths,
               std::size_t picture_column = 0, const QImage& picture = QImage()) {
  // A picture column reserves kPictureSide of height even when the text is shorter. An empty cell
  // still counts as one line.
  double height = picture_column > 0 ? kPictureSide : 0;
  for (const auto& cell : cells)
    height = std::max(
        height, LineHeight(cell.font) * static_cast<double>(std::max<qsizetype>(cell.lines.size(), 1)));
  Block block;
  block.height = height + 2 * kPadY;
  // Every cell's rectangle spans the full row height, padding included, so neighbouring borders
  // meet and all cells in a row are equally tall.
  block.paint = [=, height = block.height](QPainter& painter) {
    painter.setPen(QPen(Qt::black, kBorder));
    double x = 0;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const FittedLines& cell = cells[c];
      const QFontMetricsF metrics(cell.font);
      const double line_height = LineHeight(cell.font);
      painter.setFont(cell.font);
      painter.drawRect(QRectF(x, 0, widths[c], height));
      // The picture is centred across its column and starts kPadY below the top. Its cell has no
      // lines, so no text is drawn over it.
      if (picture_column > 0 && c == picture_column)
        PaintPicture(painter, picture, QPointF(x + (widths[c] - kPictureSide) / 2, kPadY), kPictureSide);
      for (qsizetype i = 0; i < cell.lines.size(); ++i) {
        // Column 0, the row number, is right aligned against the padding. Every other column
        // starts kPadX from its left border.
        const double left =
            c == 0 ? x + widths[c] - kPadX - metrics.horizontalAdvance(cell.lines[i]) : x + kPadX;
        painter.drawText(QPointF(left, kPadY + metrics.ascent() + line_height * static_cast<double>(i)),
                         cell.lines[i]);
      }
      x += widths[c];
    }
  };
  return block;
}

}  // namespace

std::unique_ptr<PagedDocument> WorksheetDocument(const storage::BaseSnapshot& base, QDate date,
                                                 const ObjectImages& pictures) {
  const storage::KbRecord& q = base.questions;
  const QString name = Ui(q.BaseName().Text());
  auto document = std::make_unique<PagedDocument>(QPageLayout::Portrait, name, name, date);
  const double width = document->Width();

  document->Add(
      Paragraph(name.isEmpty() ? QCoreApplication::translate("Report", "(база без имени)") : name,
                LayoutFont(14, true), width));
  Block questions =
      Paragraph(QCoreApplication::translate("Report", "Вопросы"), LayoutFont(10, true), width, 0, Mm(3));
  questions.keep_with_next = true;
  document->Add(questions);
  // An empty question still prints a placeholder, so the list always keeps five numbered lines.
  for (int k = 1; k <= 5; ++k) {
    const QString question = Ui(q.Question(k).Text());
    document->Add(
        Paragraph(question.isEmpty() ? QCoreApplication::translate("Report", "(вопроса нет)") : question,
                  LayoutFont(9), width, Mm(5), 0, QStringLiteral("%1.").arg(k)));
  }
  Block heading =
      Paragraph(QCoreApplication::translate("Report", "Объекты (%1)").arg(base.objects.size()),
                LayoutFont(10, true), width, 0, Mm(3));
  heading.keep_with_next = true;
  document->Add(heading);
  // Space after the heading, before the table.
  document->Add(Block{Mm(1.5), [](QPainter&) {}, true, -1});

  // The number column as wide as "30", the rest shared alike.
  const QFont font = LayoutFont(kTablePoints);
  const QFont bold = LayoutFont(kTablePoints, true);
  // The width is measured in the bold header font, including the "№" sign and both paddings, so
  // two-digit row numbers and the header cell both fit.
  const double number_width = QFontMetricsF(bold).horizontalAdvance(
                                  QCoreApplication::translate("Report", "№") + QStringLiteral("30")) +
                              2 * kPadX;
  // The pictures' column after the numbers, when there are pictures.
  const bool with_pictures = AnyPicture(pictures);
  const std::size_t shift = with_pictures ? 1 : 0;
  const double picture_width = with_pictures ? kPictureSide + 2 * kPadX : 0;
  // Seven text columns: the number, then six columns sharing the remaining width equally. With
  // pictures, a fixed-width column is inserted at index 1, so text column c > 0 lies at widths[c +
  // shift].
  std::vector<double> widths(7, (width - number_width - picture_width) / 6);
  widths[0] = number_width;
  if (with_pictures) widths.insert(widths.begin() + 1, picture_width);
  // Column c of the texts (0: the number, 1: the name, …).
  const auto text_width = [&](std::size_t c) { return widths[c == 0 ? 0 : c + shift] - 2 * kPadX; };

  // The header names the questions once, above the first rows; on the pages
  // after, only the columns' numbers.
  const auto fit = [&](const QString& text, const QFont& f, std::size_t c) {
    return FitLines(text, f, text_width(c));
  };
  std::vector<FittedLines> header{{bold, {QCoreApplication::translate("Report", "№")}}};
  if (with_pictures) header.push_back({bold, {}});
  header.push_back(fit(QCoreApplication::translate("Report", "имя"), bold, 1));
  // Copied before the questions are appended, so the repeated header keeps the number, picture and
  // name cells but shows only k for each question.
  std::vector<FittedLines> numbers = header;
  for (int k = 1; k <= 5; ++k) {
    // Question k sits in text column k + 1, after the number and the name.
    const auto c = static_cast<std::size_t>(k + 1);
    FittedLines cell = fit(Ui(q.Question(k).Text()), bold, c);
    // This line is prepended after fitting, so it is not broken to the column's width. It is
    // painted in whatever font the question was fitted in.
    cell.lines.prepend(QCoreApplication::translate("Report", "атрибут №%1").arg(k));
    header.push_back(cell);
    numbers.push_back(fit(QString::number(k), bold, c));
  }
  // The repeated header is only registered here, not added. Paginate paints it only above a row
  // that begins a page.
  const int repeated = document->AddHeader(TableRow(numbers, widths));
  Block header_row = TableRow(header, widths);
  // Keeping the full header with the next block puts it on the same page as the first object row.
  header_row.keep_with_next = true;
  document->Add(header_row);

  int number = 0;
  for (const auto& object : base.objects) {
    // The index is the 0-based position, taken before number is incremented, so object 1 uses
    // pictures[0]. When pictures is shorter than the object list, the remaining rows get a null
    // image, which PaintPicture skips.
    const auto index = static_cast<std::size_t>(number);
    std::vector<FittedLines> cells{{font, {QString::number(++number)}}};
    if (with_pictures) cells.push_back({font, {}});
    for (std::size_t f = 0; f < storage::kFieldCount; ++f)
      cells.push_back(fit(Ui(object.fields[f].Text()), font, f + 1));
    Block row = with_pictures
                    ? TableRow(cells, widths, 1, index < pictures.size() ? pictures[index] : QImage())
                    : TableRow(cells, widths);
    row.repeated_header = repeated;
    document->Add(row);
  }
  return document;
}

storage::Status WriteBasePdf(const storage::BaseSnapshot& base, const QString& path,
                             const ObjectImages& pictures) {
  // The footer shows today's date.
  return WritePdf(*WorksheetDocument(base, QDate::currentDate(), pictures), path);
}

}  // namespace report
