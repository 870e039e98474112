// The program in the user's language, run once per locale (LC_ALL, with the
// locales made for the test under LOCPATH): the main paths of both windows
// and the boxes they show, every text compared with the table of its locale.
// Under a locale without a language every text is the source text, byte for
// byte; under ru_RU no Latin word is left outside names and file names;
// under en_US no Cyrillic outside the base's own texts and file names. The
// result saved in each locale is the bytes the table says, in the locale's
// encoding, and iconv reads it in that encoding.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTableView>
#include <QHeaderView>
#include <QUndoStack>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "consultation/options_group.h"
#include "consultation/save_result.h"
#include "storage/cp1251.h"
#include "storage/record_file.h"
#include "support/base_fixtures.h"
#include "support/main_form_fixture.h"
#include "table/table_window.h"
#include "ui/translations.h"

using testing_support::ReadAll;
using testing_support::W;

namespace {

enum Locale { kSource, kRussian, kEnglish };

// What the test runs under, from LC_ALL.
struct RunLocale {
  Locale texts;
  const char* charset;  // of the saved result
};

RunLocale FromEnvironment() {
  const QByteArray name = qgetenv("LC_ALL");
  if (name.startsWith("ru_RU")) return {kRussian, name.endsWith("CP1251") ? "CP1251" : "UTF-8"};
  if (name.startsWith("en_US")) return {kEnglish, "UTF-8"};
  return {kSource, "CP1251"};
}

// One text in the three languages; %1 stands for the path or name the test
// puts in.
struct Row {
  const char* key;
  const char* source;
  const char* russian;
  const char* english;
};

// clang-format off
const Row kTable[] = {
  // The main window.
  {"Label2", "Квирлон", "Квирлон", "Kvirlon"},
  {"Label3", "оболочка экспертных систем", "оболочка экспертных систем", "an expert system shell"},
  {"Button2", "запуск", "запуск", "start"},
  {"Button5", "далее ", "далее", "next"},
  {"Button1", "назад", "назад", "back"},
  {"Button3", "стоп", "стоп", "stop"},
  {"Button4", "сохранить  ", "сохранить", "save"},
  {"Button6", "редактор", "редактор", "editor"},
  {"CheckBox1", "подробный результат", "подробный результат", "detailed result"},
  {"Memo1 name", "результат", "результат", "result"},
  {"no questions file", "Файл базы вопросов не найден.Создать новую базу вопросов?",
   "Файл базы вопросов не найден. Создать новую базу вопросов?",
   "The questions file was not found. Create a new questions file?"},
  {"caption", "Подключена база знаний: \"Звери\"", "Подключена база знаний: «Звери»", "Knowledge base: \"Звери\""},
  {"counter 1", "( 1 вопрос из 5)", "(1 вопрос из 5)", "(question 1 of 5)"},
  {"counter 3", "( 3 вопрос из 5)", "(3 вопрос из 5)", "(question 3 of 5)"},
  {"no match", "Объекты, удовлетворяющие таким условиям не найдены!",
   "Объекты, удовлетворяющие таким условиям, не найдены!", "No objects meet these conditions!"},
  {"stop", "Тест завершен. Сохранить результат?", "Тест завершен. Сохранить результат?",
   "The test is over. Save the result?"},
  {"save title", "Сохранить результат?", "Сохранить результат?", "Save the result"},
  {"save filter", "Text files (*.txt)", "Текстовые файлы (*.txt)", "Text files (*.txt)"},
  {"save name", "результат теста", "результат теста", "test result"},
  {"saved", "Результат работы экспертной системы сохранен %1",
   "Результат работы экспертной системы сохранён в файл %1", "The expert system's result is saved in the file %1"},
  {"replace", "Файл \"%1\" уже существует. Заменить его?", "Файл «%1» уже существует. Заменить его?",
   "The file \"%1\" already exists. Replace it?"},
  {"folder", "Cannot create file \"%1\". Is a directory.", "Не удалось создать файл «%1»: Это каталог.",
   "Cannot create the file \"%1\": Is a directory."},
  {"io error", "I/O error 103.", "Ошибка ввода-вывода 103.", "I/O error 103."},
  // The editor.
  {"editor", "Редактор базы знаний", "Редактор базы знаний", "Knowledge base editor"},
  {"Label16", "имя базы знаний", "имя базы знаний", "base name"},
  {"Label10", "вопрос для  атрибута №1", "вопрос для атрибута №1", "question for attribute 1"},
  {"Label3 editor", "имя", "имя", "name"},
  {"Label1 editor", "атрибут №1", "атрибут №1", "attribute 1"},
  {"Button1 editor", "очистить ", "очистить", "clear"},
  {"Button2 editor", "добавить", "добавить", "add"},
  {"Button3 editor", "сохранить", "сохранить", "save"},
  {"Button4 editor", "помощь", "помощь", "help"},
  {"help", "Введите имя базы и 5 вопросов, которые будет задавать экспертная система",
   "Введите имя базы и 5 вопросов, которые будет задавать экспертная система.",
   "Enter the base's name and the 5 questions the expert system will ask."},
  {"questions refused", "Неправильно введены вопросы", "Неправильно введены вопросы",
   "The questions are not complete: fill in the base's name and all five questions."},
  {"questions not saved", "База вопросов НЕ обновлена!", "База вопросов НЕ обновлена!", "The questions were NOT saved!"},
  {"questions saved", "База вопросов \"Звери\" обновлена ", "База вопросов «Звери» обновлена",
   "The questions of \"Звери\" are saved"},
  {"current base", "Текущая база знаний - \"Звери\"", "Текущая база знаний — «Звери»",
   "Current knowledge base: \"Звери\""},
  {"object refused", "Неправильные параметры обьекта.", "Неправильные параметры объекта.",
   "The object is not complete: fill in its name and all five attributes."},
  {"not added", "обьект Кот НЕ добавлен в базу данных", "объект Кот НЕ добавлен в базу данных",
   "object Кот was NOT added to the base"},
  {"added", "обьект \"Карп\" добавлен в базу данных", "объект «Карп» добавлен в базу данных",
   "object \"Карп\" was added to the base"},
  {"count", "Всего обьектов в базе: 3 (из 30)", "Всего объектов в базе: 3 (из 30)", "Objects in the base: 3 (of 30)"},
  {"cleared", "Файл базы данных очищен.Создать новую БД?", "Файл базы данных очищен. Создать новую БД?",
   "The objects file was cleared. Create a new, empty one?"},
  // The boxes' titles.
  {"prompt title", "Information", "Информация", "Information"},
  {"warning title", "Warning", "Предупреждение", "Warning"},
  {"message title", "Квирлон", "Квирлон", "Kvirlon"},
};
// clang-format on

// The base the test types in: its own texts, which stay as typed in every
// language.
const char* const kBaseTexts[] = {"Звери",  "Размер?", "Покров?", "Голос?", "Где?",   "Лап?",  "Кот",
                                  "Рысь",   "Карп",    "мал",     "велик",  "шерсть", "чешуя", "мяу",
                                  "молчит", "дом",     "лес",     "пруд",   "4",      "0"};

// The base's texts, longest first, so that a longer one goes before a text
// it holds.
QStringList BaseTexts() {
  QStringList texts;
  for (const char* own : kBaseTexts) texts << QString::fromUtf8(own);
  std::sort(texts.begin(), texts.end(),
            [](const QString& a, const QString& b) { return a.size() > b.size(); });
  return texts;
}

// Every text a person meets in a window: captions, labels, buttons, group
// titles, the pane, names given to assistive technology and tooltips.
QStringList VisibleTexts(QWidget* window) {
  QStringList texts{window->windowTitle()};
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  widgets.prepend(window);
  for (QWidget* w : widgets) {
    if (!w->isVisibleTo(window) && w != window) continue;
    if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
    if (auto* group = qobject_cast<QGroupBox*>(w)) texts << group->title();
    if (auto* pane = qobject_cast<QPlainTextEdit*>(w)) texts << pane->toPlainText().split(u'\n');
    if (auto* combo = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
      const QAbstractItemModel* model = view->model();
      for (int c = 0; model && c < model->columnCount(view->rootIndex()); ++c) {
        if (auto* tree = qobject_cast<QTreeView*>(w); tree && !tree->isHeaderHidden())
          texts << model->headerData(c, Qt::Horizontal).toString();
        for (int r = 0; r < model->rowCount(view->rootIndex()); ++r)
          texts << model->index(r, c, view->rootIndex()).data().toString();
      }
    }
    texts << w->accessibleName() << w->toolTip();
  }
  texts.removeAll(QString());
  return texts;
}

// The labels of `window` that run into a field or a button beside them: a
// text longer in one language than the layout has room for.
QStringList LabelsRunningIntoControls(QWidget* window) {
  QStringList out;
  for (QLabel* label : window->findChildren<QLabel*>()) {
    if (!label->isVisibleTo(window) || label->text().isEmpty()) continue;
    const QRect text = label->geometry();
    for (QWidget* control : window->findChildren<QWidget*>()) {
      if (control->parentWidget() != label->parentWidget() || !control->isVisibleTo(window)) continue;
      if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QAbstractButton*>(control)) continue;
      if (text.intersects(control->geometry()))
        out << label->text() + QStringLiteral(" / ") + control->objectName();
    }
  }
  return out;
}

// Runs `look` on the next modal window once it is open, then closes it. A
// window that never opens fails the test in seconds.
void OnNextModal(const std::function<void(QWidget*)>& look, bool* seen) {
  *seen = false;
  auto* poll = new QTimer(qApp);
  auto* deadline = new QElapsedTimer;
  deadline->start();
  QObject::connect(poll, &QTimer::timeout, [=] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box && deadline->elapsed() < 5000) return;
    // A file dialog fills its view a moment after it opens.
    if (box && qobject_cast<QFileDialog*>(box) && deadline->elapsed() < 800) return;
    if (box) {
      *seen = true;
      look(box);
      box->close();
    } else {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isModal()) w->close();
    }
    poll->stop();
    poll->deleteLater();
    delete deadline;
  });
  poll->start(20);
}

}  // namespace

class LanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    InstallTranslations(QLocale::system());
    // The saved result's date.
    qputenv("SOURCE_DATE_EPOCH", "951782400");  // 29.02.2000
  }
  void mainPathsSpeakTheUsersLanguage();
  void boxesAndTheFileDialog();
  void theBaseWindowSpeaksTheUsersLanguage();

 private:
  QString Text(const char* key) const {
    for (const Row& row : kTable)
      if (QLatin1String(row.key) == QLatin1String(key))
        return QString::fromUtf8(locale_.texts == kSource    ? row.source
                                 : locale_.texts == kRussian ? row.russian
                                                             : row.english);
    qFatal("no row %s", key);
  }
  // With KVIRLON_SCREENSHOTS naming a folder, `window` as a picture there,
  // for the guides: "main-en.png".
  void Screenshot(QWidget* window, const char* name) const {
    const QString folder = qEnvironmentVariable("KVIRLON_SCREENSHOTS");
    if (folder.isEmpty()) return;
    const char* language = locale_.texts == kSource ? "c" : locale_.texts == kRussian ? "ru" : "en";
    window->grab().save(
        QStringLiteral("%1/%2-%3.png").arg(folder, QLatin1String(name), QLatin1String(language)));
  }
  // Every text of the run, for the checks of its script.
  void Seen(const QStringList& texts) { seen_ << texts; }
  void Seen(const QString& text) { seen_ << text; }
  void CheckScripts();

  RunLocale locale_ = FromEnvironment();
  QStringList seen_;
};

void LanguageTest::mainPathsSpeakTheUsersLanguage() {
  QCOMPARE(InstalledLanguage(), locale_.texts == kSource    ? UiLanguage::kSource
                                : locale_.texts == kRussian ? UiLanguage::kRussian
                                                            : UiLanguage::kEnglish);
  Windows w;
  TForm1& main = *w.form1;
  TForm2& editor = *w.form2;
  const QStringList idle_texts = VisibleTexts(&main);
  for (const char* key : {"Label2", "Label3", "Button2", "Button5", "Button1", "Button3", "Button4",
                          "Button6", "CheckBox1"})
    QVERIFY2(idle_texts.contains(Text(key)), key);
  QCOMPARE(Child<QPlainTextEdit>(&main, "Memo1")->accessibleName(), Text("Memo1 name"));

  // The first start in an empty folder: create the base.
  w.dialogs.prompt_answers = {true};
  const QString before = main.windowTitle();
  main.show();
  main.activateWindow();
  QVERIFY(QTest::qWaitFor([&] { return main.windowTitle() != before; }, 5000));
  QCOMPARE(w.dialogs.Texts(Box::kPrompt), QStringList{Text("no questions file")});
  Seen(VisibleTexts(&main));

  // The editor: its labels, the help, refused and saved questions, refused
  // and added objects.
  QCOMPARE(editor.windowTitle(), Text("editor"));
  const std::pair<const char*, const char*> kEditorControls[] = {
      {"Label16", "Label16"},        {"Label10", "Label10"},        {"Label3", "Label3 editor"},
      {"Label1", "Label1 editor"},   {"Button1", "Button1 editor"}, {"Button2", "Button2 editor"},
      {"Button3", "Button3 editor"}, {"Button4", "Button4 editor"}};
  for (const auto& [control, key] : kEditorControls)
    QCOMPARE(Child(&editor, control)->property("text").toString(), Text(key));
  Click(&editor, "Button4");
  Click(&editor, "Button3");
  QCOMPARE(LabelText(&editor, "Label15"), Text("questions not saved"));
  const char* const question_fields[] = {"Edit12", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11"};
  const char* const questions[] = {"Звери", "Размер?", "Покров?", "Голос?", "Где?", "Лап?"};
  for (int i = 0; i < 6; ++i) Type(&editor, question_fields[i], QString::fromUtf8(questions[i]));
  Click(&editor, "Button3");
  QCOMPARE(LabelText(&editor, "Label15"), Text("questions saved"));
  QCOMPARE(LabelText(&editor, "Label17"), Text("current base"));
  const char* const object_fields[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"};
  Type(&editor, "Edit1", QStringLiteral("Кот"));
  Click(&editor, "Button2");
  QCOMPARE(LabelText(&editor, "Label8"), Text("not added"));
  const char* const objects[][6] = {{"Кот", "мал", "шерсть", "мяу", "дом", "4"},
                                    {"Рысь", "велик", "шерсть", "мяу", "лес", "4"},
                                    {"Карп", "мал", "чешуя", "молчит", "пруд", "0"}};
  for (const auto& object : objects) {
    for (int i = 0; i < 6; ++i) Type(&editor, object_fields[i], QString::fromUtf8(object[i]));
    Click(&editor, "Button2");
  }
  QCOMPARE(LabelText(&editor, "Label8"), Text("added"));
  QCOMPARE(LabelText(&editor, "Label18"), Text("count"));
  QCOMPARE(w.dialogs.Texts(Box::kMessage), QStringList{Text("help")});
  QCOMPARE(w.dialogs.Texts(Box::kWarning),
           (QStringList{Text("questions refused"), Text("object refused")}));
  Seen(VisibleTexts(&editor));
  Screenshot(&editor, "editor");
  QCOMPARE(LabelsRunningIntoControls(&editor), QStringList());

  // Back in the main window: the base is named; a consultation that ends in
  // no match, stopped and saved.
  QVERIFY(w.ReturnFromEditor());
  QCOMPARE(main.windowTitle(), Text("caption"));
  Click(&main, "Button2");
  QCOMPARE(LabelText(&main, "Label1"), Text("counter 1"));
  auto* group = Child<OptionsGroup>(&main, "RadioGroup1");
  const auto choose = [&](const char* answer) {
    for (int i = 0; i < group->Count(); ++i)
      if (group->ItemText(i) == QString::fromUtf8(answer))
        QTest::mouseClick(group->Button(i), Qt::LeftButton);
  };
  choose("мал");
  Click(&main, "Button5");
  choose("шерсть");
  Click(&main, "Button5");
  QCOMPARE(LabelText(&main, "Label1"), Text("counter 3"));
  choose("мяу");
  Screenshot(&main, "main");
  QCOMPARE(LabelsRunningIntoControls(&main), QStringList());
  choose("молчит");
  QCOMPARE(Child<QPlainTextEdit>(&main, "Memo1")->toPlainText(), Text("no match"));
  Seen(VisibleTexts(&main));

  const QString saved = QDir(QString::fromStdString(w.dir.path())).filePath(QStringLiteral("итог"));
  w.dialogs.prompt_answers = {true};
  w.dialogs.save_answers = {saved};
  Click(&main, "Button3");
  QCOMPARE(w.dialogs.Texts(Box::kPrompt).last(), Text("stop"));
  QCOMPARE(w.dialogs.last_request.title, Text("save title"));
  QCOMPARE(w.dialogs.last_request.filter, Text("save filter"));
  QCOMPARE(w.dialogs.last_request.file_name, Text("save name"));
  QCOMPARE(w.dialogs.Texts(Box::kMessage).last(), Text("saved").arg(saved + QStringLiteral(".txt")));

  // The file: the listing as the pane showed it, in Windows-1251 with no
  // heading under a locale without a language; else a heading in the
  // user's language and the locale's encoding.
  const std::string listing = W(Text("no match").toStdString()) + "\r\n";
  std::string want = listing;
  if (locale_.texts != kSource) {
    const QString heading =
        locale_.texts == kRussian
            ? QStringLiteral(
                  "База знаний: «Звери»\r\nДата: 29 февраля 2000\r\nОтветы:\r\n"
                  "1. Размер? — мал\r\n2. Покров? — шерсть\r\n3. Голос? — молчит\r\n\r\n")
            : QStringLiteral(
                  "Knowledge base: \"Звери\"\r\nDate: 29 February 2000\r\nAnswers:\r\n"
                  "1. Размер? - мал\r\n2. Покров? - шерсть\r\n3. Голос? - молчит\r\n\r\n");
    want = heading.toStdString() + storage::Cp1251ToUtf8(listing);
    if (QLatin1String(locale_.charset) == QLatin1String("CP1251")) want = W(want);
  }
  const std::string file = (saved + QStringLiteral(".txt")).toStdString();
  QCOMPARE(QByteArray::fromStdString(ReadAll(file)), QByteArray::fromStdString(want));
  QProcess iconv;
  iconv.start(QStringLiteral("iconv"),
              {QStringLiteral("-f"), QString::fromLatin1(locale_.charset), QStringLiteral("-t"),
               QStringLiteral("UTF-8"), QString::fromStdString(file)});
  QVERIFY(iconv.waitForFinished(10000));
  QCOMPARE(iconv.exitCode(), 0);

  // Saved again under the same name, and onto a folder.
  Click(&main, "Button2");
  w.dialogs.prompt_answers = {false};
  w.dialogs.save_answers = {saved};
  Click(&main, "Button4");
  QCOMPARE(w.dialogs.Texts(Box::kAsk).last(), Text("replace").arg(saved + QStringLiteral(".txt")));
  QDir(QString::fromStdString(w.dir.path())).mkdir(QStringLiteral("папка.txt"));
  const QString folder = QDir(QString::fromStdString(w.dir.path())).filePath(QStringLiteral("папка"));
  w.dialogs.save_answers = {folder};
  Click(&main, "Button4");
  QCOMPARE(w.dialogs.Texts(Box::kError).last(), Text("folder").arg(folder + QStringLiteral(".txt")));

  // The I/O error of the record layer, through the handler's error box.
  RunHandler(w.dialogs, &main, [] { throw storage::IOError(103); });
  QCOMPARE(w.dialogs.Texts(Box::kError).last(), Text("io error"));

  // The editor's clear, declined.
  w.dialogs.prompt_answers = {false};
  editor.ShowEditor();
  Click(&editor, "Button1");
  QCOMPARE(w.dialogs.Texts(Box::kPrompt).last(), Text("cleared"));
  Seen(VisibleTexts(&editor));
  for (const auto& shown : w.dialogs.shown) Seen(shown.text);
  CheckScripts();
}

// The real boxes and Qt's file dialog: their titles and buttons, and the
// dialog's own words (the type of a folder, the size of a file).
void LanguageTest::boxesAndTheFileDialog() {
  MessageBoxDialogs dialogs;
  bool seen = false;
  QString title;
  QStringList texts;
  const auto read = [&](QWidget* box) {
    title = box->windowTitle();
    texts = VisibleTexts(box);
  };
  const struct {
    const char* title;
    std::function<void()> open;
  } kBoxes[] = {
      {"prompt title", [&] { dialogs.Prompt(nullptr, Text("stop")); }},
      {"warning title", [&] { dialogs.Warning(nullptr, Text("object refused")); }},
      {"message title", [&] { dialogs.Message(nullptr, Text("help")); }},
      {"message title", [&] { dialogs.Error(nullptr, Text("io error")); }},
      {"message title",
       [&] { dialogs.Ask(nullptr, Text("replace").arg(QStringLiteral("/tmp/x.txt"))); }},
  };
  for (const auto& box : kBoxes) {
    OnNextModal(read, &seen);
    box.open();
    QVERIFY(seen);
    QCOMPARE(title, Text(box.title));
    Seen(texts);
  }

  // A folder with a folder and files of each size's unit.
  testing_support::TempDir dir;
  QDir(QString::fromStdString(dir.path())).mkdir(QStringLiteral("вложенная"));
  testing_support::WriteAll(dir.path() + "/три.txt", "abc");
  testing_support::WriteAll(dir.path() + "/пять тысяч.txt", std::string(5000, 'x'));
  OnNextModal(read, &seen);
  dialogs.SaveFileName(nullptr, SaveRequest{Text("save title"), QString::fromStdString(dir.path()),
                                            Text("save filter"), Text("save name")});
  QVERIFY(seen);
  QCOMPARE(title, Text("save title"));
  if (locale_.texts == kRussian) {
    QVERIFY2(texts.contains(QStringLiteral("Папка")), qPrintable(texts.join(u'|')));
    QVERIFY2(texts.contains(QStringLiteral("3 байта")), qPrintable(texts.join(u'|')));
    QVERIFY2(texts.contains(QStringLiteral("4,9 КБ")), qPrintable(texts.join(u'|')));
  }
  if (locale_.texts == kEnglish)
    QVERIFY2(texts.contains(QStringLiteral("4.9 KiB")), qPrintable(texts.join(u'|')));
  // The dialog lists the names of files and folders as they are.
  const QString home = QDir::home().dirName();
  for (const QString& text : texts)
    if (!text.contains(QStringLiteral(".txt")) && text != QStringLiteral("вложенная") && text != home)
      Seen(text);
  CheckScripts();
}

// The base window of a base with a duplicate pair: its title, menus,
// toolbar, columns, status line and the check's findings all in the
// locale's script (the source texts of this window are Russian).
void LanguageTest::theBaseWindowSpeaksTheUsersLanguage() {
  testing_support::TempDir dir;
  using testing_support::MakeRecord;
  // Two objects alike in every attribute: the check has a finding to show.
  testing_support::WriteBase(
      testing_support::Records(
          {MakeRecord({W("Кот"), W("мал"), W("шерсть"), W("мяу"), W("дом"), "4"}),
           MakeRecord({W("Рысь"), W("мал"), W("шерсть"), W("мяу"), W("дом"), "4"}),
           MakeRecord({W("Карп"), W("мал"), W("чешуя"), W("молчит"), W("пруд"), "0"})}),
      testing_support::Records(
          {MakeRecord({W("Звери"), W("Размер?"), W("Покров?"), W("Голос?"), W("Где?"), W("Лап?")})}));
  MessageBoxDialogs dialogs;
  TableWindow table(dialogs);
  table.resize(1280, 600);
  table.ShowTable();
  QVERIFY(QTest::qWaitForWindowExposed(&table));
  QVERIFY(!table.Report().findings.empty());
  QStringList texts = VisibleTexts(&table);
  for (QAction* action : table.findChildren<QAction*>())
    texts << action->text() << action->toolTip() << action->statusTip();
  for (QMenu* menu : table.findChildren<QMenu*>()) texts << menu->title();
  texts.removeAll(QString());
  QVERIFY(texts.size() > 30);
  // The columns share the window's width: no column is cut at its edge
  // once the row numbers have taken their room.
  auto* view = table.findChild<QTableView*>(QStringLiteral("ObjectsView"));
  QTRY_COMPARE(view->horizontalHeader()->length(), view->viewport()->width());
  Screenshot(&table, "table");
  table.UndoStack().clear();
  if (locale_.texts == kSource) return;  // Russian source texts
  seen_.clear();
  Seen(texts);
  CheckScripts();
}

// The script of every text seen: ru has no Latin word but the few names the
// program is written with, en no Cyrillic letter but the base's texts and
// file names.
void LanguageTest::CheckScripts() {
  static const QRegularExpression kLatinWord(QStringLiteral("[A-Za-z]+"));
  static const QRegularExpression kCyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
  static const QStringList kLatinAllowed = {
      QStringLiteral("Windows"), QStringLiteral("UTF"), QStringLiteral("CSV"), QStringLiteral("PDF"),
      QStringLiteral("Ctrl"),    QStringLiteral("T"),   QStringLiteral("txt"), QStringLiteral("kvirlon"),
      QStringLiteral("example"), QStringLiteral("org"), QStringLiteral("OK")};
  QStringList wrong;
  for (QString text : std::as_const(seen_)) {
    text.remove(u'&');
    // Paths are the user's names.
    text.remove(QRegularExpression(QStringLiteral("/\\S*")));
    if (locale_.texts == kRussian) {
      for (auto words = kLatinWord.globalMatch(text); words.hasNext();) {
        const QString word = words.next().captured();
        if (!kLatinAllowed.contains(word)) wrong << text;
      }
    }
    if (locale_.texts == kEnglish) {
      // The base's texts (in the quotes the messages put them in) and the
      // files' names are the user's own.
      QString rest = text;
      rest.remove(QString::fromUtf8(storage::kObjectsFileName))
          .remove(QString::fromUtf8(storage::kQuestionsFileName));
      for (const QString& own : BaseTexts()) rest.remove(own);
      if (rest.contains(kCyrillic)) wrong << text;
    }
  }
  wrong.removeDuplicates();
  QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("\n"))));
}

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
