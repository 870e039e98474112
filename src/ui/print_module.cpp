// Printing, as a module of its own: Qt's print support (and the printing
// system behind it) is loaded only when the user prints, not at every start.

#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QWidget>

extern "C" Q_DECL_EXPORT bool KvirlonPrintDocument(QWidget* parent, QTextDocument* document) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  QPrintDialog dialog(&printer, parent);
  dialog.setAccessibleName(QStringLiteral("Печать"));
  if (dialog.exec() != QDialog::Accepted) return false;
  document->print(&printer);
  return true;
}
