#include "ui/dialogs.h"

#include "ui/import_preview_dialog.h"
#include "ui/print_module.h"
#include "ui/start_window.h"

#include <QFileDialog>
#include <QCoreApplication>
#include <QLibrary>
#include <QMessageBox>
#include <QPushButton>
#include <exception>

const QString kAppTitle = QStringLiteral("Квирлон");

namespace {

int RunBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
           QMessageBox::StandardButtons buttons, QMessageBox::StandardButton default_button,
           QMessageBox::StandardButton escape_button) {
  QMessageBox box(icon, title, text, buttons, parent);
  box.setTextFormat(Qt::PlainText);
  // Screen readers announce the box by its title and read its text.
  box.setAccessibleName(title);
  box.setAccessibleDescription(text);
  box.setDefaultButton(default_button);
  box.setEscapeButton(escape_button);
  return box.exec();
}

}  // namespace

bool MessageBoxDialogs::Prompt(QWidget* parent, const QString& text) {
  return RunBox(parent, QMessageBox::Information, QStringLiteral("Information"), text,
                QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                QMessageBox::No) == QMessageBox::Yes;
}

bool MessageBoxDialogs::Ask(QWidget* parent, const QString& text) {
  return RunBox(parent, QMessageBox::Question, kAppTitle, text, QMessageBox::Yes | QMessageBox::No,
                QMessageBox::Yes, QMessageBox::No) == QMessageBox::Yes;
}

void MessageBoxDialogs::Message(QWidget* parent, const QString& text) {
  RunBox(parent, QMessageBox::NoIcon, kAppTitle, text, QMessageBox::Ok, QMessageBox::Ok,
         QMessageBox::Ok);
}

void MessageBoxDialogs::Warning(QWidget* parent, const QString& text) {
  RunBox(parent, QMessageBox::Warning, QStringLiteral("Warning"), text, QMessageBox::Ok, QMessageBox::Ok,
         QMessageBox::Ok);
}

void MessageBoxDialogs::Error(QWidget* parent, const QString& text) {
  RunBox(parent, QMessageBox::Critical, kAppTitle, text, QMessageBox::Ok, QMessageBox::Ok,
         QMessageBox::Ok);
}

std::optional<QString> MessageBoxDialogs::SaveFileName(QWidget* parent, const SaveRequest& request) {
  QFileDialog dialog(parent, request.title, request.folder, request.filter);
  // Qt's own dialog: it reaches assistive technology like every other window.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (!request.confirm_overwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.selectFile(request.file_name);
  dialog.setAccessibleName(request.title);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

SaveChoice MessageBoxDialogs::AskToSave(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Question, kAppTitle, text, QMessageBox::NoButton, parent);
  box.setTextFormat(Qt::PlainText);
  box.setAccessibleName(kAppTitle);
  box.setAccessibleDescription(text);
  QPushButton* save = box.addButton(QStringLiteral("Сохранить"), QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(QStringLiteral("Не сохранять"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == save) return SaveChoice::kSave;
  if (box.clickedButton() == discard) return SaveChoice::kDiscard;
  return SaveChoice::kCancel;
}

StaleChoice MessageBoxDialogs::AskStale(QWidget* parent, const QString& text, bool can_reapply) {
  QMessageBox box(QMessageBox::Warning, kAppTitle, text, QMessageBox::NoButton, parent);
  box.setTextFormat(Qt::PlainText);
  box.setAccessibleName(kAppTitle);
  box.setAccessibleDescription(text);
  QPushButton* reapply = can_reapply
                             ? box.addButton(QStringLiteral("Наложить мои изменения на новую версию"),
                                             QMessageBox::AcceptRole)
                             : nullptr;
  QPushButton* save_as =
      box.addButton(QStringLiteral("Сохранить как новую базу…"), QMessageBox::ActionRole);
  QPushButton* reload = box.addButton(QStringLiteral("Прочитать заново"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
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
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAccessibleName(request.title);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

std::optional<ImportOptions> MessageBoxDialogs::PreviewImport(QWidget* parent, ImportPreview& preview) {
  ImportPreviewDialog dialog(preview, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Options();
}

namespace {

const QString kNotPrinted = QStringLiteral(
    "Не напечатано: принтер не принял страницы (проверьте, включён ли он и "
    "есть ли доступ к нему)");

// A function of the print module, loaded on first use; null (after the error
// box) when the module cannot be loaded.
QFunctionPointer PrintModuleFunction(Dialogs& dialogs, QWidget* parent, const char* name) {
  // Beside the program in a build, in its library folder once installed.
  const QString here = QCoreApplication::applicationDirPath();
  QLibrary module;
  QStringList tried;
  for (const QString& folder : {here, here + QStringLiteral("/" KVIRLON_PRINT_MODULE_DIR)}) {
    module.setFileName(folder + QStringLiteral("/kvirlon-print"));
    if (const QFunctionPointer function = module.resolve(name)) return function;
    tried << module.errorString();
  }
  ShowErrorBox(dialogs, parent,
               QStringLiteral("Печать недоступна: ") + tried.join(QStringLiteral("; ")));
  return nullptr;
}

}  // namespace

PrintOutcome MessageBoxDialogs::PrintPages(QWidget* parent, const PrintJob& job) {
  const auto print =
      reinterpret_cast<PrintModuleEntry>(PrintModuleFunction(*this, parent, kPrintPagesEntry));
  if (!print) return PrintOutcome::kFailed;
  const auto outcome = static_cast<PrintOutcome>(print(parent, &job));
  if (outcome == PrintOutcome::kFailed) ShowErrorBox(*this, parent, kNotPrinted);
  return outcome;
}

PreviewChoice MessageBoxDialogs::PreviewPages(QWidget* parent, const PrintJob& job) {
  const auto preview =
      reinterpret_cast<PrintModuleEntry>(PrintModuleFunction(*this, parent, kPreviewPagesEntry));
  if (!preview) return PreviewChoice::kFailed;
  const auto choice = static_cast<PreviewChoice>(preview(parent, &job));
  if (choice == PreviewChoice::kFailed) ShowErrorBox(*this, parent, kNotPrinted);
  return choice;
}

std::optional<QString> MessageBoxDialogs::ChooseFolder(QWidget* parent, const QString& title,
                                                       const QString& start) {
  QFileDialog dialog(parent, title, start);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setAccessibleName(title);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

StartChoice MessageBoxDialogs::ChooseStart(const QList<RecentBase>& recent) {
  StartWindow window(recent);
  window.exec();
  return window.Choice();
}

QString ErrorBoxText(const QString& message) {
  if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
  return message;
}

void ShowErrorBox(Dialogs& dialogs, QWidget* parent, const QString& message) {
  dialogs.Error(parent, ErrorBoxText(message));
}

void ShowUnsyncedBox(Dialogs& dialogs, QWidget* parent, const QString& done,
                     const storage::Status& status) {
  ShowErrorBox(dialogs, parent,
               QString::fromStdString(storage::UnconfirmedWording(done.toStdString(), status)));
}

void RunHandler(Dialogs& dialogs, QWidget* parent, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowErrorBox(dialogs, parent, QString::fromUtf8(error.what()));
  }
}
