#pragma once
// Printed pages, laid out once and painted on any paged device: the PDF
// writer and the printer get the same pages because neither lays anything
// out. Everything is measured in layout units (a tenth of a point) with
// unhinted fonts sized in those units, so the layout does not depend on the
// device's resolution. Blocks are placed whole: a block that does not fit
// the rest of a page starts the next one, a table's header row comes again
// at the top of every page its rows continue on, and every page ends with a
// footer: the document's name, "стр. N из M" and the date.

#include <QDate>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "storage/status.h"

class QPagedPaintDevice;
class QPainter;

namespace report {

// Layout units per point.
inline constexpr double kUnitsPerPoint = 10.0;
inline constexpr double Mm(double millimetres) { return millimetres * 72.0 / 25.4 * kUnitsPerPoint; }

// The documents' font (DejaVu Sans) at `points`, sized in layout units.
QFont LayoutFont(double points, bool bold = false);
// The height of one line of `font`, in layout units.
double LineHeight(const QFont& font);

// `text` as lines no wider than `width`. Lines break between words. A word
// that does not fit the rest of a line breaks there only where it may: at a
// hyphenation point (a hyphen added) or after a hyphen it holds between
// letters; a web address (with "://", "www." or an e-mail address) after
// "//" or before the mark that starts its next part, nothing added; a
// number nowhere. Failing that, the word moves whole to the next line. A
// dash (or a hyphen standing alone) stays with the word before it, so no
// line starts with one. Only a word wider than a whole line with no break
// that fits is cut, after as many characters as fit (a hyphen added between
// letters), and then `*cut` is set. Runs of blanks count as one.
QStringList BreakLines(const QString& text, const QFont& font, double width, bool* cut = nullptr);

// The lines of `text` in `font` or, where a word of it would have to be
// cut, in the first size a point smaller, or two, … (not below 6 points) at
// which none has to be: `font` is the one to paint them in. Only at 6 points
// is a word still cut.
struct FittedLines {
  QFont font;
  QStringList lines;
};
FittedLines FitLines(const QString& text, const QFont& font, double width);

// Something placed on a page whole, `height` high, painted with its top left
// corner at the origin of the painter.
struct Block {
  double height = 0;
  std::function<void(QPainter&)> paint;
  bool keep_with_next = false;  // never the last block of a page when the next fits after it
  int repeated_header = -1;     // the header (AddHeader) to paint above it at the top of a page
};

// A paragraph of `text` in `font` (a step smaller where FitLines says): its
// lines within `width`, `indent` from the margin, `label` (a list item's
// number) painted before the indent; `space_before` above the first line.
Block Paragraph(const QString& text, const QFont& font, double width, double indent = 0,
                double space_before = 0, const QString& label = QString());

// Each object's picture for the printed pages, in file order (a null image
// where an object has none); none at all, or all null: pages without
// pictures. Pictures are printed at most kPictureSide across, from images
// at most kPicturePixels on their longer side.
using ObjectImages = std::vector<QImage>;
inline constexpr double kPictureSide = Mm(14);
inline constexpr int kPicturePixels = 240;
bool AnyPicture(const ObjectImages& pictures);
// `picture` fitted into the square `side` wide at `at`, centred.
void PaintPicture(QPainter& painter, const QImage& picture, QPointF at, double side);

class PagedDocument {
 public:
  // A4 in `orientation`; `name` for the footer, `title` for the document's
  // metadata and the print queue.
  PagedDocument(QPageLayout::Orientation orientation, QString title, QString name, QDate date);

  double Width() const;  // between the side margins
  QPageLayout PageLayout() const;
  const QString& Title() const { return title_; }

  // A header row to repeat; the index for Block::repeated_header.
  int AddHeader(Block header);
  void Add(Block block);

  int PageCount() const;
  // Paints `pages` (1-based, in that order; none: every page) on `device`,
  // setting its page layout first; false when the device cannot be painted on.
  bool Paint(QPagedPaintDevice& device, const std::vector<int>& pages = {}) const;

 private:
  struct Placed {
    int block;  // index into blocks_, or -1 - header index
    double top;
  };
  void Paginate() const;
  void PaintPage(QPainter& painter, int page) const;

  QPageLayout::Orientation orientation_;
  QString title_, name_;
  QDate date_;
  std::vector<Block> blocks_, headers_;
  mutable std::vector<std::vector<Placed>> pages_;
  mutable bool paginated_ = false;
};

// The document as a PDF file at `path`, written through a temporary file (an
// earlier file of that name survives a failure).
storage::Status WritePdf(const PagedDocument& document, const QString& path);

}  // namespace report
