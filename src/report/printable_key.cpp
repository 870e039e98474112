#include "report/printable_key.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "inference/identification_key.h"
#include "storage/cp1251.h"

namespace report {
namespace {

using Kind = inference::KeyLine::Kind;

constexpr double kPoints = 9;
constexpr double kIndent = Mm(6);

QString Ui(const std::string& cp1251) { return QString::fromStdString(storage::Cp1251ToUtf8(cp1251)); }

// An answer and where it leads: the value on the left, the target in a
// column on the right from the value's last line, a dotted leader between.
Block OptionRow(const QString& value, const QString& target, double width) {
  const QFont font = LayoutFont(kPoints);
  const double target_x = width * 0.6;
  const double value_width = target_x - Mm(4) - kIndent;
  const double target_width = width - target_x;
  // Where a word alone is wider than its column, both columns are set a
  // step smaller, so the row keeps one line height.
  QFont shown = FitLines(value, font, value_width).font;
  if (shown == font) shown = FitLines(target, font, target_width).font;
  const QStringList values = BreakLines(value, shown, value_width);
  const QStringList targets = BreakLines(target, shown, target_width);
  const QFontMetricsF shown_metrics(shown);
  const double line_height = LineHeight(shown);
  const double ascent = shown_metrics.ascent();
  const auto last = std::max<qsizetype>(values.size(), 1) - 1;
  Block block;
  block.height = line_height * static_cast<double>(std::max(last + 1, last + targets.size())) + Mm(0.6);
  block.paint = [=](QPainter& painter) {
    painter.setFont(shown);
    painter.setPen(Qt::black);
    for (qsizetype i = 0; i < values.size(); ++i)
      painter.drawText(QPointF(kIndent, ascent + line_height * static_cast<double>(i)), values[i]);
    for (qsizetype i = 0; i < targets.size(); ++i)
      painter.drawText(QPointF(target_x, ascent + line_height * static_cast<double>(last + i)),
                       targets[i]);
    const double from =
        kIndent + (values.isEmpty() ? 0 : shown_metrics.horizontalAdvance(values[last])) + Mm(1.5);
    const double to = target_x - Mm(1.5);
    if (to > from) {
      const double y = ascent + line_height * static_cast<double>(last);
      painter.setPen(QPen(Qt::black, 0.8 * kUnitsPerPoint, Qt::DotLine));
      painter.drawLine(QPointF(from, y), QPointF(to, y));
    }
  };
  return block;
}

// An object's line with its thumbnail before the text, the text beside it
// (where the object has none, the place is left: the names stay in line).
Block LineWithPicture(const QString& text, const QImage& picture, double width, double space_before) {
  constexpr double kGap = Mm(2);
  const Block line =
      Paragraph(text, LayoutFont(kPoints), width - kPictureSide - kGap, kIndent, space_before);
  Block block;
  block.height = std::max(line.height, space_before + (picture.isNull() ? 0 : kPictureSide));
  block.paint = [=](QPainter& painter) {
    PaintPicture(painter, picture, QPointF(kIndent, space_before), kPictureSide);
    painter.save();
    // The text's first line beside the picture's middle when it is short.
    const double lift =
        picture.isNull() ? 0 : std::max(0.0, (kPictureSide - (line.height - space_before)) / 2);
    painter.translate(kPictureSide + kGap, lift);
    line.paint(painter);
    painter.restore();
  };
  return block;
}

}  // namespace

std::unique_ptr<PagedDocument> KeyDocument(const storage::BaseSnapshot& base, QDate date,
                                           const ObjectImages& pictures) {
  const QString name = Ui(base.questions.BaseName().Text());
  auto document = std::make_unique<PagedDocument>(
      QPageLayout::Portrait,
      QCoreApplication::translate("Report", "Ключ для определения объектов — %1").arg(name), name, date);
  const double width = document->Width();
  const auto lines = inference::KeyDocument(inference::BuildIdentificationKey(base), base);
  const bool with_pictures = AnyPicture(pictures);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& line = lines[i];
    const QString text = Ui(line.text);
    Block block;
    switch (line.kind) {
      case Kind::kTitle:
        block = Paragraph(text, LayoutFont(14, true), width);
        break;
      case Kind::kText:
        block = Paragraph(text, LayoutFont(kPoints), width, 0, Mm(1.5));
        break;
      case Kind::kHeading:
        block = Paragraph(text, LayoutFont(11, true), width, 0, Mm(1));
        block.keep_with_next = true;
        break;
      case Kind::kStep:
        block = Paragraph(text, LayoutFont(kPoints + 0.5, true), width, 0, 0);
        block.keep_with_next = true;
        break;
      case Kind::kOption:
        block = OptionRow(text, Ui(line.target), width);
        // A step stays on one page when it fits one.
        block.keep_with_next = i + 1 < lines.size() && lines[i + 1].kind == Kind::kOption;
        break;
      case Kind::kEntry:
      case Kind::kWay: {
        const auto row = static_cast<std::size_t>(line.row);
        if (with_pictures)
          block = LineWithPicture(
              text, row >= 1 && row <= pictures.size() ? pictures[row - 1] : QImage(), width, Mm(0.8));
        else
          block = Paragraph(text, LayoutFont(kPoints), width, kIndent, Mm(0.8));
        break;
      }
      case Kind::kGap:
        block = Block{Mm(3), [](QPainter&) {}, false, -1};
        break;
    }
    document->Add(block);
  }
  return document;
}

storage::Status WriteKeyPdf(const storage::BaseSnapshot& base, const QString& path,
                            const ObjectImages& pictures) {
  return WritePdf(*KeyDocument(base, QDate::currentDate(), pictures), path);
}

}  // namespace report
