#include "ui/dialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QCoreApplication>
#include <QLibrary>
#include <QTextDocument>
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

std::optional<ImportOptions> MessageBoxDialogs::AskImportOptions(QWidget* parent, bool has_header) {
  QDialog dialog(parent);
  dialog.setWindowTitle(kAppTitle);
  dialog.setAccessibleName(QStringLiteral("Импорт из таблицы"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* replace = new QCheckBox(QStringLiteral("заменить обьекты таблицы (иначе добавить в конец)"));
  auto* questions = new QCheckBox(QStringLiteral("взять вопросы из заголовка файла"));
  questions->setEnabled(has_header);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(replace);
  layout->addWidget(questions);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return ImportOptions{replace->isChecked(), questions->isChecked()};
}

bool MessageBoxDialogs::PrintDocument(QWidget* parent, QTextDocument& document) {
  // Beside the program in a build, in its library folder once installed.
  const QString here = QCoreApplication::applicationDirPath();
  QLibrary module;
  using Print = bool (*)(QWidget*, QTextDocument*);
  Print print = nullptr;
  QStringList tried;
  for (const QString& folder : {here, here + QStringLiteral("/" KVIRLON_PRINT_MODULE_DIR)}) {
    module.setFileName(folder + QStringLiteral("/kvirlon-print"));
    print = reinterpret_cast<Print>(module.resolve("KvirlonPrintDocument"));
    if (print) break;
    tried << module.errorString();
  }
  if (!print) {
    ShowErrorBox(*this, parent, QStringLiteral("Печать недоступна: ") + tried.join(QStringLiteral("; ")));
    return false;
  }
  return print(parent, &document);
}

QString ErrorBoxText(const QString& message) {
  if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
  return message;
}

void ShowErrorBox(Dialogs& dialogs, QWidget* parent, const QString& message) {
  dialogs.Error(parent, ErrorBoxText(message));
}

void ShowUnsyncedBox(Dialogs& dialogs, QWidget* parent, const QString& done, const QString& reason) {
  ShowErrorBox(dialogs, parent,
               done + QStringLiteral(", но система не подтвердила, что записанное сохранено на "
                                     "диске (") +
                   reason + QStringLiteral("): при сбое питания изменение может пропасть"));
}

void RunHandler(Dialogs& dialogs, QWidget* parent, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowErrorBox(dialogs, parent, QString::fromUtf8(error.what()));
  }
}
