/*
 * Implements the Dialogs interface with modal Qt message boxes, Qt's own file dialogs, the import
 * preview, the start window and a print module that is loaded at run time. Every message box here
 * takes its text as plain text and gives screen readers a name and a description. RunBox builds
 * the yes/no and single-button boxes, while AskToSave, AskStale, FileWritten and About add buttons
 * of their own. ShowErrorBox, ShowUnsyncedBox and RunHandler send their messages through whichever
 * Dialogs they are given. Printing resolves a named function in the print module, and a module
 * that will not load ends in an error box and a failed outcome.
 */
#include "ui/dialogs.h"

#include "ui/base_chooser.h"
#include "ui/help_window.h"
#include "ui/import_preview_dialog.h"
#include "ui/print_module.h"
#include "ui/show_in_folder.h"
#include "ui/start_window.h"
#include "storage/record_file.h"
#include "ui/translations.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QCoreApplication>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QLibrary>
#include <QMessageBox>
#include <QPushButton>
#include <exception>
#include <iterator>

namespace {

// The texts of the boxes, in the catalogues' context "Dialogs".
class Texts {
  // Texts::tr looks strings up in the context "Dialogs", the same context that
  // QT_TRANSLATE_NOOP("Dialogs", …) and translate("Dialogs", …) use below, so all of them share
  // one catalogue section.
  Q_DECLARE_TR_FUNCTIONS(Dialogs)
};

}  // namespace

// The title of Ask, Message, Error, AskToSave, AskStale and FileWritten; Prompt and Warning carry
// titles of their own.
QString AppTitle() { return Texts::tr("Квирлон"); }

namespace {

// Qt's file dialog writes a file's size with the unit names of the locale's
// data, which for some languages has none ("4,88 KiB", "3 байты" in
// Russian). Under a catalogue the size column says it in the catalogue's
// words instead; without one the dialog stays Qt's.
class FileSizeWords : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  // Only column 1 on a QFileSystemModel source, for a file, is reworded; a folder row, other
  // columns, other roles and any other source all pass through unchanged.
  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || index.column() != 1 || !files)
      return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    if (files->isDir(source)) return QIdentityProxyModel::data(index, role);
    return Size(files->size(source));
  }

 private:
  // A worked example: 5000 bytes is 4.88 KiB, which is under 10 and so gets one decimal, "4.9
  // KiB". 3,000,000,000 bytes divides down through 2,929,687.5 and 2861.02 to 2.79, giving "2.8
  // GiB". Sizes under 1024 bytes go through the plural form of %n.
  static QString Size(qint64 bytes) {
    if (bytes < 1024) return Texts::tr("%n byte(s)", nullptr, static_cast<int>(bytes));
    const char* const kUnits[] = {
        QT_TRANSLATE_NOOP("Dialogs", "%1 KiB"), QT_TRANSLATE_NOOP("Dialogs", "%1 MiB"),
        QT_TRANSLATE_NOOP("Dialogs", "%1 GiB"), QT_TRANSLATE_NOOP("Dialogs", "%1 TiB")};
    double value = static_cast<double>(bytes) / 1024;
    std::size_t unit = 0;
    // The loop stops at TiB, the last unit, so a larger size is shown as that many TiB.
    for (; value >= 1024 && unit + 1 < std::size(kUnits); ++unit) value /= 1024;
    // The number is written in the installed locale's decimal style, then put into the catalogue's
    // unit wording.
    return Texts::tr(kUnits[unit]).arg(InstalledLocale().toString(value, 'f', value < 10 ? 1 : 0));
  }
};

// Qt's own dialog: it reaches assistive technology like every other window.
void UseQtFileDialog(QFileDialog& dialog) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // The proxy is set only when a catalogue language is installed; in the source language the sizes
  // stay as Qt writes them.
  if (InstalledLanguage() != UiLanguage::kSource) dialog.setProxyModel(new FileSizeWords(&dialog));
}

// Returns exec()'s value, which callers compare with a StandardButton. Escape presses the escape
// button, so closing a box that way counts as that button.
int RunBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
           QMessageBox::StandardButtons buttons, QMessageBox::StandardButton default_button,
           QMessageBox::StandardButton escape_button) {
  QMessageBox box(icon, title, text, buttons, parent);
  // With plain text, characters such as < and & in file names are shown as they are rather than
  // read as markup.
  box.setTextFormat(Qt::PlainText);
  // Screen readers announce the box by its title and read its text.
  box.setAccessibleName(title);
  box.setAccessibleDescription(text);
  box.setDefaultButton(default_button);
  box.setEscapeButton(escape_button);
  return box.exec();
}

}  // namespace

// Prompt differs from Ask only in its icon and its "Information" title. In both, Enter means Yes
// and Escape means No.
bool MessageBoxDialogs::Prompt(QWidget* parent, const QString& text) {
  return RunBox(parent, QMessageBox::Information, Texts::tr("Information"), text,
                QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                QMessageBox::No) == QMessageBox::Yes;
}

bool MessageBoxDialogs::Ask(QWidget* parent, const QString& text) {
  return RunBox(parent, QMessageBox::Question, AppTitle(), text, QMessageBox::Yes | QMessageBox::No,
                QMessageBox::Yes, QMessageBox::No) == QMessageBox::Yes;
}

void MessageBoxDialogs::Message(QWidget* parent, const QString& text) {
  RunBox(parent, QMessageBox::NoIcon, AppTitle(), text, QMessageBox::Ok, QMessageBox::Ok,
         QMessageBox::Ok);
}

void MessageBoxDialogs::Warning(QWidget* parent, const QString& text) {
  RunBox(parent, QMessageBox::Warning, Texts::tr("Warning"), text, QMessageBox::Ok, QMessageBox::Ok,
         QMessageBox::Ok);
}

void MessageBoxDialogs::Error(QWidget* parent, const QString& text) {
  RunBox(parent, QMessageBox::Critical, AppTitle(), text, QMessageBox::Ok, QMessageBox::Ok,
         QMessageBox::Ok);
}

// Returns nothing when the dialog is cancelled or nothing is selected. Overwrite confirmation is
// turned off only when the request asks for that, and request.file_name is preselected.
std::optional<QString> MessageBoxDialogs::SaveFileName(QWidget* parent, const SaveRequest& request) {
  QFileDialog dialog(parent, request.title, request.folder, request.filter);
  UseQtFileDialog(dialog);
  if (!request.confirm_overwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.selectFile(request.file_name);
  dialog.setAccessibleName(request.title);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

// Cancel is both the default and the escape button, so neither Enter nor Escape saves or discards;
// any other way of closing the box also gives kCancel.
SaveChoice MessageBoxDialogs::AskToSave(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Question, AppTitle(), text, QMessageBox::NoButton, parent);
  box.setTextFormat(Qt::PlainText);
  box.setAccessibleName(AppTitle());
  box.setAccessibleDescription(text);
  QPushButton* save = box.addButton(Texts::tr("Сохранить"), QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(Texts::tr("Не сохранять"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(Texts::tr("Отмена"), QMessageBox::RejectRole);
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == save) return SaveChoice::kSave;
  if (box.clickedButton() == discard) return SaveChoice::kDiscard;
  return SaveChoice::kCancel;
}

StaleChoice MessageBoxDialogs::AskStale(QWidget* parent, const QString& text, bool can_reapply) {
  QMessageBox box(QMessageBox::Warning, AppTitle(), text, QMessageBox::NoButton, parent);
  box.setTextFormat(Qt::PlainText);
  box.setAccessibleName(AppTitle());
  box.setAccessibleDescription(text);
  QPushButton* reapply = can_reapply ? box.addButton(Texts::tr("Наложить мои изменения на новую версию"),
                                                     QMessageBox::AcceptRole)
                                     : nullptr;
  QPushButton* save_as = box.addButton(Texts::tr("Сохранить как новую базу…"), QMessageBox::ActionRole);
  QPushButton* reload = box.addButton(Texts::tr("Прочитать заново"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(Texts::tr("Отмена"), QMessageBox::RejectRole);
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  box.exec();
  if (reapply && box.clickedButton() == reapply) return StaleChoice::kReapply;
  if (box.clickedButton() == save_as) return StaleChoice::kSaveAsNew;
  if (box.clickedButton() == reload) return StaleChoice::kReload;
  return StaleChoice::kCancel;
}

std::optional<QString> MessageBoxDialogs::OpenFileName(QWidget* parent, const SaveRequest& request) {
  QFileDialog dialog(parent, request.title, request.folder, request.filter);
  UseQtFileDialog(dialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAccessibleName(request.title);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

// Options are read from the dialog only when it was accepted.
std::optional<ImportOptions> MessageBoxDialogs::PreviewImport(QWidget* parent, ImportPreview& preview) {
  ImportPreviewDialog dialog(preview, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Options();
}

namespace {

// Marked for extraction only; it is translated where it is shown, through Texts::tr.
const char* const kNotPrinted =
    QT_TRANSLATE_NOOP("Dialogs",
                      "Не напечатано: принтер не принял страницы (проверьте, включён ли он и есть ли "
                      "доступ к нему)");

// A function of the print module, loaded on first use; null (after the error
// box) when the module cannot be loaded.
QFunctionPointer PrintModuleFunction(Dialogs& dialogs, QWidget* parent, const char* name) {
  // Beside the program in a build, in its library folder once installed.
  const QString here = QCoreApplication::applicationDirPath();
  // Each call builds a fresh QLibrary and tries both folders in turn. Each failure's reason is
  // collected so that the error box names every attempt, joined by "; ".
  QLibrary module;
  QStringList tried;
  // KVIRLON_PRINT_MODULE_DIR must expand to a string literal, because it is joined to "/" at
  // compile time.
  for (const QString& folder : {here, here + QStringLiteral("/" KVIRLON_PRINT_MODULE_DIR)}) {
    // The name has no suffix; QLibrary adds the platform's library prefix and suffix when it looks
    // for the file.
    module.setFileName(folder + QStringLiteral("/kvirlon-print"));
    if (const QFunctionPointer function = module.resolve(name)) return function;
    tried << module.errorString();
  }
  ShowErrorBox(dialogs, parent,
               Texts::tr("Печать недоступна: %1").arg(tried.join(QStringLiteral("; "))));
  return nullptr;
}

}  // namespace

// If the module cannot be loaded, kFailed is returned with no second box, since
// PrintModuleFunction has already shown one. A failure reported by the module itself gets the
// kNotPrinted box.
PrintOutcome MessageBoxDialogs::PrintPages(QWidget* parent, const PrintJob& job) {
  const auto print =
      reinterpret_cast<PrintModuleEntry>(PrintModuleFunction(*this, parent, kPrintPagesEntry));
  if (!print) return PrintOutcome::kFailed;
  const auto outcome = static_cast<PrintOutcome>(print(parent, &job));
  if (outcome == PrintOutcome::kFailed) ShowErrorBox(*this, parent, Texts::tr(kNotPrinted));
  return outcome;
}

// Follows the same rules as PrintPages, but the entry's int is read as a PreviewChoice.
PreviewChoice MessageBoxDialogs::PreviewPages(QWidget* parent, const PrintJob& job) {
  const auto preview =
      reinterpret_cast<PrintModuleEntry>(PrintModuleFunction(*this, parent, kPreviewPagesEntry));
  if (!preview) return PreviewChoice::kFailed;
  const auto choice = static_cast<PreviewChoice>(preview(parent, &job));
  if (choice == PreviewChoice::kFailed) ShowErrorBox(*this, parent, Texts::tr(kNotPrinted));
  return choice;
}

// Returns the chosen folder, or nothing when the dialog is cancelled.
std::optional<QString> MessageBoxDialogs::ChooseFolder(QWidget* parent, const QString& title,
                                                       const QString& start) {
  QFileDialog dialog(parent, title, start);
  UseQtFileDialog(dialog);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setAccessibleName(title);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

// The guide opens with the modal start window as its parent. Because the window is the
// connection's context, the lambda's reference to it cannot outlive it.
StartChoice MessageBoxDialogs::ChooseStart(const QList<RecentBase>& recent) {
  StartWindow window(recent);
  QObject::connect(&window, &StartWindow::GuideRequested, &window,
                   [this, &window] { ShowGuide(*this, &window); });
  window.exec();
  return window.Choice();
}

// BaseChooser sets up its own Qt dialog, so UseQtFileDialog is not applied here. Chosen() may be
// either a base's file or a folder that holds a base.
std::optional<QString> MessageBoxDialogs::ChooseBase(QWidget* parent, const QString& title,
                                                     const QString& start) {
  BaseChooser dialog(parent, title, start);
  if (dialog.exec() != QDialog::Accepted || dialog.Chosen().isEmpty()) return std::nullopt;
  return dialog.Chosen();
}

// The folder is shown only when the extra button is clicked; Ok is both the default and the escape
// button.
void MessageBoxDialogs::FileWritten(QWidget* parent, const QString& text, const QString& file) {
  QMessageBox box(QMessageBox::Information, AppTitle(), text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.setAccessibleName(AppTitle());
  box.setAccessibleDescription(text);
  QPushButton* show =
      box.addButton(QCoreApplication::translate("Dialogs", "Показать в папке"), QMessageBox::ActionRole);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
  if (box.clickedButton() == show) ShowInFolder(file);
}

// The box shows the application's window icon, drawn at 48 by 48 pixels.
void MessageBoxDialogs::About(QWidget* parent, const QString& text) {
  const QString title = QCoreApplication::translate("Dialogs", "О программе");
  QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.setIconPixmap(QApplication::windowIcon().pixmap(48, 48));
  box.setAccessibleName(title);
  box.setAccessibleDescription(text);
  box.exec();
}

// A full stop is added when the last character's code is above '.'. For example, "I/O error 5"
// becomes "I/O error 5." because '5' is above '.'. Text ending in '.', ')' or '!' is left alone,
// and so is an empty message.
QString ErrorBoxText(const QString& message) {
  if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
  return message;
}

void ShowErrorBox(Dialogs& dialogs, QWidget* parent, const QString& message) {
  dialogs.Error(parent, ErrorBoxText(message));
}

// The wording comes from storage::UnconfirmedWording. The text passes through std::string as UTF-8
// both ways.
void ShowUnsyncedBox(Dialogs& dialogs, QWidget* parent, const QString& done,
                     const storage::Status& status) {
  ShowErrorBox(dialogs, parent,
               QString::fromStdString(storage::UnconfirmedWording(done.toStdString(), status)));
}

// An IOError is reported by its code, and any other std::exception by its what() text read as
// UTF-8. Exceptions of any other type are not caught here.
void RunHandler(Dialogs& dialogs, QWidget* parent, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const storage::IOError& error) {
    ShowErrorBox(dialogs, parent, Texts::tr("I/O error %1").arg(error.code()));
  } catch (const std::exception& error) {
    ShowErrorBox(dialogs, parent, QString::fromUtf8(error.what()));
  }
}
