// Printing, as a module of its own: Qt's print support (and the printing
// system behind it) is loaded only when the user prints or previews, not at
// every start. The pages come laid out (PrintJob): the module only asks
// where they go and hands the printer over to be painted on.

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPageRanges>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <memory>

#include "ui/dialogs.h"
#include "ui/print_module.h"
#include "ui/screen_fit.h"

namespace {

// Gives the printer the job's page layout and document name. Both the print dialog and the preview
// call it first, so their pages start from the job's layout.
void Prepare(QPrinter& printer, const PrintJob& job) {
  printer.setPageLayout(job.layout);
  printer.setDocName(job.title);
}

// The pages the print dialog left chosen; none for every page.
std::vector<int> ChosenPages(const QPrinter& printer, int count) {
  // An empty result means every page only when no range was chosen. A range that misses the
  // document gives an empty result too: with 3 pages, "2-5" gives {2, 3} but "7-9" gives {}.
  std::vector<int> pages;
  const QPageRanges ranges = printer.pageRanges();
  if (ranges.isEmpty()) return pages;
  for (int page = 1; page <= count; ++page)
    if (ranges.contains(page)) pages.push_back(page);
  return pages;
}

PrintOutcome PrintWithDialog(QWidget* parent, const PrintJob& job) {
  QPrinter printer(QPrinter::HighResolution);
  Prepare(printer, job);
  QPrintDialog dialog(&printer, parent);
  dialog.setAccessibleName(QCoreApplication::translate("PrintModule", "Печать"));
  // The upper bound is kept at least 1, so a job with zero pages still gives the dialog a valid
  // range of 1 to 1.
  dialog.setMinMax(1, std::max(job.pages, 1));
  if (dialog.exec() != QDialog::Accepted) return PrintOutcome::kCancelled;
  const std::vector<int> pages = ChosenPages(printer, job.pages);
  // Pages are painted when some were chosen or when no range was set at all. In the second case
  // the empty list asks for every page.
  if (!pages.empty() || printer.pageRanges().isEmpty())
    return job.paint(printer, pages) ? PrintOutcome::kPrinted : PrintOutcome::kFailed;
  return PrintOutcome::kCancelled;  // a range with none of the document's pages
}

}  // namespace

int KvirlonPrintPages(QWidget* parent, const PrintJob* job) {
  // The job must not be null. The outcome crosses the C entry point as its enum's int value.
  return static_cast<int>(PrintWithDialog(parent, *job));
}

int KvirlonPreviewPages(QWidget* parent, const PrintJob* given) {
  // The pages shown: those given, or those laid out again for the
  // pictures' box.
  auto job = std::make_shared<PrintJob>(*given);
  // The preview owns a copy of the given job, shared with its lambdas. The pictures box can then
  // replace the job's pages without touching the caller's job.
  QDialog dialog(parent);
  dialog.setWindowTitle(job->title);
  dialog.setAccessibleName(job->title);
  auto* layout = new QVBoxLayout(&dialog);

  QPrinter printer(QPrinter::HighResolution);
  Prepare(printer, *job);
  auto* preview = new QPrintPreviewWidget(&printer, &dialog);
  preview->setAccessibleName(QCoreApplication::translate("PrintModule", "страницы"));
  preview->setViewMode(QPrintPreviewWidget::SinglePageView);
  preview->setZoomMode(QPrintPreviewWidget::FitToWidth);
  // Each repaint paints every page from the shared job, so it shows whichever layout the pictures
  // box last asked for.
  QObject::connect(preview, &QPrintPreviewWidget::paintRequested, &dialog,
                   [job](QPrinter* shown) { job->paint(*shown, {}); });
  layout->addWidget(preview);
  // The box appears only when the job says whether it has pictures and can be laid out again.
  if (job->pictures && job->relay) {
    auto* pictures = new QCheckBox(QCoreApplication::translate("PrintModule", "с картинками"), &dialog);
    pictures->setObjectName(QStringLiteral("PicturesBox"));
    pictures->setAccessibleName(pictures->text());
    pictures->setChecked(*job->pictures);
    QObject::connect(pictures, &QCheckBox::toggled, preview, [job, preview](bool on) {
      // The relay is copied out first because the assignment replaces the whole job, its relay
      // included. Putting the copy back keeps later toggles working whatever the returned job
      // carries.
      const auto relay = job->relay;
      *job = relay(on);
      job->relay = relay;
      // This asks the preview to repaint, which runs the paintRequested lambda again with the new
      // job.
      preview->updatePreview();
    });
    layout->addWidget(pictures);
  }

  auto* buttons = new QDialogButtonBox(&dialog);
  const auto add = [&](const QString& caption, QDialogButtonBox::ButtonRole role) {
    QPushButton* button = buttons->addButton(caption, role);
    button->setAccessibleName(caption);
    // Without auto-default no button becomes the default one when it takes focus, so Enter does
    // not press whichever button was focused last.
    button->setAutoDefault(false);
    return button;
  };
  QPushButton* pdf =
      add(QCoreApplication::translate("PrintModule", "в PDF…"), QDialogButtonBox::ActionRole);
  QPushButton* print =
      add(QCoreApplication::translate("PrintModule", "печать…"), QDialogButtonBox::ActionRole);
  QPushButton* zoom_in =
      add(QCoreApplication::translate("PrintModule", "крупнее"), QDialogButtonBox::ActionRole);
  QPushButton* zoom_out =
      add(QCoreApplication::translate("PrintModule", "мельче"), QDialogButtonBox::ActionRole);
  QPushButton* close =
      add(QCoreApplication::translate("PrintModule", "закрыть"), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);

  // This stays kClosed unless "в PDF…" or a print that ran ends the dialog. Closing or rejecting
  // leaves it unchanged.
  PreviewChoice choice = PreviewChoice::kClosed;
  QObject::connect(pdf, &QPushButton::clicked, &dialog, [&] {
    choice = PreviewChoice::kPdf;
    dialog.accept();
  });
  // A print cancelled in its dialog keeps the preview open. A print that ends, printed or failed,
  // closes the preview with that result.
  QObject::connect(print, &QPushButton::clicked, &dialog, [&] {
    switch (PrintWithDialog(&dialog, *job)) {
      case PrintOutcome::kPrinted:
        choice = PreviewChoice::kPrinted;
        dialog.accept();
        break;
      case PrintOutcome::kFailed:
        choice = PreviewChoice::kFailed;
        dialog.accept();
        break;
      case PrintOutcome::kCancelled:
        break;
    }
  });
  QObject::connect(zoom_in, &QPushButton::clicked, preview, [preview] { preview->zoomIn(); });
  QObject::connect(zoom_out, &QPushButton::clicked, preview, [preview] { preview->zoomOut(); });
  QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

  // 720×860 is cut to the screen's available area, so the buttons stay on small screens.
  ResizeToFit(&dialog, QSize(720, 860));
  dialog.exec();
  return static_cast<int>(choice);
}
