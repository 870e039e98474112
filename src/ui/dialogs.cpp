#include "ui/dialogs.h"

#include "ui/base_chooser.h"
#include "ui/help_window.h"
#include "ui/print_module.h"
#include "ui/show_in_folder.h"
#include "ui/start_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QCoreApplication>
#include <QLibrary>
#include <QVBoxLayout>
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
  RunBox(parent, QMessageBox::Warning, QStringLiteral("Warning"), text, QMessageBox::Ok,
         QMessageBox::Ok, QMessageBox::Ok);
}

void MessageBoxDialogs::Error(QWidget* parent, const QString& text) {
  RunBox(parent, QMessageBox::Critical, kAppTitle, text, QMessageBox::Ok, QMessageBox::Ok,
         QMessageBox::Ok);
}

std::optional<QString> MessageBoxDialogs::SaveFileName(QWidget* parent,
                                                       const SaveRequest& request) {
  QFileDialog dialog(parent, request.title, request.folder, request.filter);
  // Qt's own dialog: it reaches assistive technology like every other window.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (!request.confirm_overwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.selectFile(request.file_name);
  dialog.setAccessibleName(request.title);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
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
  QPushButton* reapply =
      can_reapply ? box.addButton(QStringLiteral("Наложить мои изменения на новую версию"),
                                  QMessageBox::AcceptRole)
                  : nullptr;
  QPushButton* save_as = box.addButton(QStringLiteral("Сохранить как новую базу…"), QMessageBox::ActionRole);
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

std::optional<QString> MessageBoxDialogs::OpenFileName(QWidget* parent,
                                                       const SaveRequest& request) {
  QFileDialog dialog(parent, request.title, request.folder, request.filter);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAccessibleName(request.title);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

std::optional<ImportOptions> MessageBoxDialogs::AskImportOptions(QWidget* parent, bool has_header,
                                                                 bool questions_by_default) {
  QDialog dialog(parent);
  dialog.setWindowTitle(kAppTitle);
  dialog.setAccessibleName(QStringLiteral("Импорт из таблицы"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* replace = new QCheckBox(QStringLiteral("заменить объекты таблицы (иначе добавить в конец)"));
  auto* questions = new QCheckBox(QStringLiteral("взять вопросы из заголовка файла"));
  questions->setEnabled(has_header);
  questions->setChecked(has_header && questions_by_default);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(replace);
  layout->addWidget(questions);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return ImportOptions{replace->isChecked(), questions->isChecked()};
}

namespace {

const QString kNotPrinted =
    QStringLiteral("Не напечатано: принтер не принял страницы (проверьте, включён ли он и "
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
  ShowErrorBox(dialogs, parent, QStringLiteral("Печать недоступна: ") + tried.join(QStringLiteral("; ")));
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
  QObject::connect(&window, &StartWindow::GuideRequested, &window, [this, &window] { ShowGuide(*this, &window); });
  window.exec();
  return window.Choice();
}

std::optional<QString> MessageBoxDialogs::ChooseBase(QWidget* parent, const QString& title,
                                                     const QString& start) {
  BaseChooser dialog(parent, title, start);
  if (dialog.exec() != QDialog::Accepted || dialog.Chosen().isEmpty()) return std::nullopt;
  return dialog.Chosen();
}

void MessageBoxDialogs::FileWritten(QWidget* parent, const QString& text, const QString& file) {
  QMessageBox box(QMessageBox::Information, kAppTitle, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.setAccessibleName(kAppTitle);
  box.setAccessibleDescription(text);
  QPushButton* show = box.addButton(QCoreApplication::translate("Dialogs", "Показать в папке"),
                                    QMessageBox::ActionRole);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
  if (box.clickedButton() == show) ShowInFolder(file);
}

void MessageBoxDialogs::About(QWidget* parent, const QString& text) {
  const QString title = QCoreApplication::translate("Dialogs", "О программе");
  QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.setIconPixmap(QApplication::windowIcon().pixmap(48, 48));
  box.setAccessibleName(title);
  box.setAccessibleDescription(text);
  box.exec();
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
