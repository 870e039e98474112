/*
 * A tool window for editing the knowledge base: it saves the base name and five questions, appends
 * six-field objects, and erases and recreates the objects file. Its controls come from the
 * generated Ui class and are made lazily by BuildForm, which each public entry point calls first,
 * so ui stays null until then. The add and save handlers run in one order: load the base for
 * editing, ask storage whether a change may happen, check the fields, convert them to stored
 * bytes, write, then report in a label and a message box.
 */
#include "editor/expsystem.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShowEvent>
#include <QShortcut>
#include <array>
#include <optional>

#include "ui/dialogs.h"
#include "ui/screen_fit.h"
#include "ui/widget_text.h"
#include "storage/operations.h"
#include "ui_expsystem.h"

namespace {

QString Reason(const storage::Status& status) { return QString::fromStdString(status.Reason()); }

// Marked with QT_TRANSLATE_NOOP in the TForm2 context so the text is collected for translation,
// while tr(kUnstorable) inside TForm2's handlers looks it up in that same context at run time.
const char* const kUnstorable =
    QT_TRANSLATE_NOOP("TForm2",
                      "В поле есть знак «�», которого нет в кодировке Windows-1251, поэтому ничего "
                      "не сохранено. Удалите этот знак или верните полю прежний текст.");

// The bytes of each field, or nothing (with the first field that cannot be
// stored focused) when one of them cannot be stored.
std::optional<storage::FieldTexts> AllFieldBytes(QLineEdit* const (&fields)[storage::kFieldCount]) {
  storage::FieldTexts out;
  // Fields are converted in the order given, so out[i] holds the bytes of fields[i]; the first one
  // that fails stops the loop and gets the focus, and no partial set is returned.
  for (std::size_t i = 0; i < storage::kFieldCount; ++i) {
    auto bytes = FieldBytes(fields[i]);
    if (!bytes) {
      fields[i]->setFocus();
      return std::nullopt;
    }
    out[i] = std::move(*bytes);
  }
  return out;
}

}  // namespace

TForm2::TForm2(storage::KnowledgeBase& base, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      base_(base),
      dialogs_(dialogs) {
  setFixedSize(561, 490);
  move(220, 170);
  // On a screen too small for that place, as near to it as the screen allows.
  MoveOntoScreen(this);
  setBackgroundRole(QPalette::Light);  // a button's highlight colour
  setAutoFillBackground(true);
  // The window's caption as laid out, before its controls exist.
  setWindowTitle(tr("Редактор базы знаний"));
}

// The controls are made when the window is first needed: shown, filled or
// given its status lines. Until then it is an empty hidden window, which
// keeps the program's start-up as light as a window that shows text.
void TForm2::BuildForm() {
  // A non-null ui marks the controls as made, so every public method can call this first at no
  // cost.
  if (ui) return;
  ui = new Ui::TForm2;
  ui->setupUi(this);
  // Each label is sized to the text it was designed with; SetLabel does the same whenever a text
  // changes.
  for (QLabel* label : findChildren<QLabel*>()) label->adjustSize();
  for (QLineEdit* field : findChildren<QLineEdit*>()) field->setValidator(new Cp1251Validator(field));

  // Each click reaches its handler through RunHandler with the window's dialogs rather than
  // directly; the member pointer is captured by value, so the connection still holds it after wire
  // returns.
  const auto wire = [this](QPushButton* button, void (TForm2::*handler)()) {
    connect(button, &QPushButton::clicked, this,
            [this, handler] { RunHandler(dialogs_, this, [&] { (this->*handler)(); }); });
  };
  wire(ui->Button1, &TForm2::Button1Click);
  wire(ui->Button2, &TForm2::Button2Click);
  wire(ui->Button3, &TForm2::Button3Click);
  wire(ui->Button4, &TForm2::Button4Click);
  connect(ui->TableButton, &QPushButton::clicked, this, &TForm2::TableRequested);
  // The shortcuts belong to this window, so Ctrl+T and the Open key act only while it is the
  // active window.
  auto* table = new QShortcut(QKeySequence(QStringLiteral("Ctrl+T")), this);
  connect(table, &QShortcut::activated, this, &TForm2::TableRequested);
  auto* open = new QShortcut(QKeySequence::Open, this);
  connect(open, &QShortcut::activated, this, &TForm2::OpenBaseRequested);
}

// ui is not a child QObject, so it is deleted by hand; it stays null if the window was never
// built, and deleting null does nothing.
TForm2::~TForm2() { delete ui; }

void TForm2::showEvent(QShowEvent* event) {
  BuildForm();
  QWidget::showEvent(event);
}

void TForm2::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (event->isAccepted()) emit Closed();
}

void TForm2::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TForm2::SetLabel(QLabel* label, const QString& text) {
  label->setText(text);
  label->adjustSize();
}

QString TForm2::CountLine(int count) const { return tr("Всего обьектов в базе: %1 (из 30)").arg(count); }

void TForm2::ShowEditor() {
  BuildForm();
  show();
  raise();
  activateWindow();
}

void TForm2::FillQuestionFields(const storage::KbRecord& questions) {
  BuildForm();
  // Question numbers start at 1: Edit7..Edit11 receive questions 1..5, and Edit12 the base name.
  SetFieldBytes(ui->Edit12, questions.BaseName().Text());
  QLineEdit* const fields[] = {ui->Edit7, ui->Edit8, ui->Edit9, ui->Edit10, ui->Edit11};
  for (int k = 1; k <= 5; ++k) SetFieldBytes(fields[k - 1], questions.Question(k).Text());
}

void TForm2::ClearFields() {
  if (!ui) return;  // never shown: nothing in them
  for (QLineEdit* field : findChildren<QLineEdit*>()) {
    field->clear();
    SetFieldBytes(field, std::string());
  }
}

void TForm2::ShowBaseStatus() {
  BuildForm();
  SetLabel(ui->Label15, QString());
  if (base_.ObjectCount == 0) {
    SetLabel(ui->Label17, tr("база знаний не создана"));
  } else {
    SetLabel(ui->Label17,
             tr("Текущая база знаний - \"%1\"").arg(ToUi(base_.QuestionSet.BaseName().Text())));
  }
  SetLabel(ui->Label18, CountLine(base_.ObjectCount));
}

bool TForm2::Refused() {
  // A read-only refusal is told as a plain message and any other as an error box; both return true
  // so the caller stops before touching a file.
  const storage::Status refused = storage::MayChangeBase();
  if (refused.ok()) return false;
  if (refused.IsReadOnly()) {
    dialogs_.Message(this, QString::fromStdString(refused.ToString()));
  } else {
    ShowErrorBox(dialogs_, this, QString::fromStdString(refused.ToString()));
  }
  return true;
}

void TForm2::Button2Click() {
  // storage::LoadForEditor runs before any check below reads base_, including the object count
  // tested against MaxObjects.
  storage::LoadForEditor(base_);

  QLineEdit* const object_fields[] = {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6};
  // The refusal line is built before any field is cleared, from Edit1's text cut to kTextCapacity
  // characters, so it still names the object after finish() empties the fields.
  const QString refused = tr("обьект %1 НЕ добавлен в базу данных")
                              .arg(ui->Edit1->text().left(static_cast<int>(storage::kTextCapacity)));
  // finish empties the six object fields; it runs after missing fields, a full base and a failed
  // write, but not after a refusal to change the base or an unstorable sign, where the texts stay
  // to be put right.
  const auto finish = [&] {
    for (QLineEdit* field : object_fields) field->clear();
  };

  // A base that can only be read refuses first; the fields keep their texts.
  if (Refused()) {
    SetLabel(ui->Label8, refused);
    return;
  }
  bool filled = true;
  // filled ends true only when all six fields hold text; once one is empty the rest are not read.
  for (QLineEdit* field : {ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6, ui->Edit1})
    filled = filled && !field->text().isEmpty();
  if (!filled) {
    dialogs_.Warning(this, tr("Неправильные параметры обьекта."));
    SetLabel(ui->Label8, refused);
    finish();
    return;
  }
  if (base_.ObjectCount >= storage::MaxObjects) {
    dialogs_.Warning(this, tr("В базе уже 30 объектов: больше добавить нельзя."));
    SetLabel(ui->Label8, refused);
    finish();
    return;
  }
  const auto bytes = AllFieldBytes(object_fields);
  if (!bytes) {
    // The fields keep their texts, so that the one sign can be put right.
    dialogs_.Warning(this, tr(kUnstorable));
    SetLabel(ui->Label8, refused);
    return;
  }

  // On a failed append the fields are cleared before the error box, which names the objects file
  // and the reason.
  const storage::Status written = storage::AppendObject(base_, *bytes);
  if (!written.ok()) {
    SetLabel(ui->Label8, refused);
    finish();
    ShowErrorBox(dialogs_, this,
                 tr("Объект не записан в файл \"%1\": %2")
                     .arg(QString::fromUtf8(storage::kObjectsFileName), Reason(written)));
    return;
  }
  const storage::ObjectRecord& slot = base_.ObjectTable[static_cast<std::size_t>(base_.ObjectCount)];
  SetLabel(ui->Label8, tr("обьект \"%1\" добавлен в базу данных").arg(ToUi(slot.Name().Text())));
  SetLabel(ui->Label18, CountLine(base_.ObjectCount));
  finish();
}

void TForm2::Button3Click() {
  storage::LoadForEditor(base_);
  if (Refused()) {
    SetLabel(ui->Label15, tr("База вопросов НЕ обновлена!"));
    return;
  }

  bool filled = true;
  for (QLineEdit* field : {ui->Edit7, ui->Edit8, ui->Edit9, ui->Edit10, ui->Edit11, ui->Edit12})
    filled = filled && !field->text().isEmpty();
  if (!filled) {
    dialogs_.Warning(this, tr("Неправильно введены вопросы"));
    SetLabel(ui->Label15, tr("База вопросов НЕ обновлена!"));
    return;
  }
  // The base name goes first, then questions 1 to 5; AllFieldBytes keeps this order in the bytes
  // it returns.
  QLineEdit* const fields[] = {ui->Edit12, ui->Edit7, ui->Edit8, ui->Edit9, ui->Edit10, ui->Edit11};
  const auto bytes = AllFieldBytes(fields);
  if (!bytes) {
    dialogs_.Warning(this, tr(kUnstorable));
    SetLabel(ui->Label15, tr("База вопросов НЕ обновлена!"));
    return;
  }

  // The old questions file stays whole until the new one is complete.
  const storage::Status error = storage::ReplaceQuestions(base_, *bytes);
  // Made rather than ok: a questions file that was written but not synced still counts as saved,
  // the labels are updated, and only then does the unsynced box warn.
  if (!error.Made()) {
    SetLabel(ui->Label15, tr("База вопросов НЕ обновлена!"));
    ShowErrorBox(dialogs_, this,
                 tr("Вопросы не записаны в файл \"%1\": %2")
                     .arg(QString::fromUtf8(storage::kQuestionsFileName), Reason(error)));
    return;
  }
  const QString name = ToUi(base_.QuestionSet.BaseName().Text());
  SetLabel(ui->Label15, tr("База вопросов \"%1\" обновлена ").arg(name));
  SetLabel(ui->Label17, tr("Текущая база знаний - \"%1\"").arg(name));
  if (error.IsUnsynced())
    ShowUnsyncedBox(
        dialogs_, this,
        tr("Вопросы записаны в файл \"%1\"").arg(QString::fromUtf8(storage::kQuestionsFileName)), error);
}

void TForm2::Button1Click() {
  // Refused before anything is moved aside or asked.
  if (Refused()) return;
  // The objects file is erased before the user is asked; declining the prompt returns with the
  // file erased and no new one made.
  if (const storage::Status s = storage::EraseObjectsFile(base_); !s.ok()) {
    ShowErrorBox(dialogs_, this, QString::fromStdString(s.ToString()));
    return;
  }
  if (!dialogs_.Prompt(this, tr("Файл базы данных очищен.Создать новую БД?"))) return;
  if (!storage::CreateObjectsFile(base_).ok()) {
    dialogs_.Message(this, tr("Ошибка создания файла БД."));
    return;
  }
  // The count and the fields are reset only after the new file was created; on failure they keep
  // their old values.
  base_.ObjectCount = 0;
  for (QLineEdit* field : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6})
    field->clear();
  SetLabel(ui->Label18, CountLine(0));
}

void TForm2::Button4Click() {
  dialogs_.Message(this, tr("Введите имя базы и 5 вопросов, которые будет задавать экспертная система"));
}
