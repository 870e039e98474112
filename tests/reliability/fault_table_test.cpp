// Every fault a desktop user can meet, with the command that meets it, what
// the user must see, and which files must keep every byte.

#include <sys/stat.h>
#include <unistd.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <fstream>
#include <map>
#include <memory>

#include "consultation/options_group.h"
#include "support/main_form_fixture.h"

using namespace testing_support;

namespace {

const std::string kObjects = storage::kObjectsFileName;
const std::string kQuestions = storage::kQuestionsFileName;

std::string ThreeObjects() { return ThreeAnimals(); }
std::string Questions() { return AnimalQuestions(); }
void SampleBase() {
  WriteAll(kObjects, ThreeObjects());
  WriteAll(kQuestions, Questions());
}

void AddObject(Windows& w) {
  TForm2* e = w.form2.get();
  Type(e, "Edit1", QStringLiteral("Ёж"));
  for (const char* f : {"Edit2", "Edit3", "Edit4", "Edit5", "Edit6"}) Type(e, f, QStringLiteral("x"));
  Click(e, "Button2");
}
void SaveQuestions(Windows& w) {
  TForm2* e = w.form2.get();
  Type(e, "Edit12", QStringLiteral("Новая"));
  for (const char* f : {"Edit7", "Edit8", "Edit9", "Edit10", "Edit11"}) Type(e, f, QStringLiteral("?"));
  Click(e, "Button3");
}
void StartAndChoose(Windows& w) {
  Click(w.form1.get(), "Button2");
  auto* group = Child<OptionsGroup>(w.form1.get(), "RadioGroup1");
  if (group->Count() > 0) QTest::mouseClick(group->Button(0), Qt::LeftButton);
}
void SaveResultTo(Windows& w, const QString& name) {
  StartAndChoose(w);
  w.dialogs.save_answers = {QString::fromStdString(w.dir.path()) + u'/' + name};
  Click(w.form1.get(), "Button4");
}

struct Fault {
  const char* name;
  std::function<void()> setup;        // lays the files and the fault down
  bool prompt_answer;                 // for the activation's prompt, if any
  std::function<void(Windows&)> act;  // the command that meets the fault
  QStringList boxes;                  // "kind: text" prefixes, in order
  std::vector<std::string> untouched;
  std::function<void(Windows&)> check;  // what else the user must see
  bool honour_permissions = false;
  long long file_size_limit = -1;
};

std::vector<Fault> Faults() {
  const auto nothing = [](Windows&) {};
  std::vector<Fault> f;
  // The activation's failed open stays pending: the first add settles it with
  // the I/O error, the second reports its own failed write.
  f.push_back({"objects file read-only: add", [] { SampleBase(); ::chmod(kObjects.c_str(), 0444); }, false,
               [](Windows& w) { AddObject(w); AddObject(w); },
               {"error: I/O error 103.", "error: Обьект не записан"}, {kObjects, kQuestions},
               [](Windows& w) {
                 QVERIFY(LabelText(w.form2.get(), "Label8").contains(QStringLiteral("НЕ добавлен")));
               },
               true});
  f.push_back({"questions file read-only: first activation, Yes",
               [] { SampleBase(); ::chmod(kQuestions.c_str(), 0444); }, true, nothing,
               {"prompt: Файл базы вопросов не найден", "message: Ошибка создания файла БД."},
               {kObjects, kQuestions}, nullptr, true});
  f.push_back({"questions file read-only: save questions",
               [] { SampleBase(); ::chmod(kQuestions.c_str(), 0444); }, false, SaveQuestions,
               {"prompt: Файл базы вопросов не найден", "error: Вопросы не записаны"},
               {kObjects, kQuestions},
               [](Windows& w) {
                 QCOMPARE(LabelText(w.form2.get(), "Label15"), QStringLiteral("База вопросов НЕ обновлена!"));
               },
               true});
  f.push_back({"working folder read-only: add goes into the existing file",
               [] { SampleBase(); ::chmod(".", 0555); }, false, AddObject, {}, {kQuestions},
               [](Windows&) { QCOMPARE(FileSize(kObjects), 4 * 606); }, true});
  f.push_back({"working folder read-only: save questions in place",
               [] { SampleBase(); ::chmod(".", 0555); }, false, SaveQuestions, {}, {kObjects},
               [](Windows&) { QCOMPARE(FileSize(kQuestions), 606); }, true});
  f.push_back({"working folder read-only: save a result there",
               [] { SampleBase(); ::chmod(".", 0555); }, false,
               [](Windows& w) { SaveResultTo(w, QStringLiteral("итог")); },
               {"save: ", "error: Cannot create file"}, {kObjects, kQuestions},
               [](Windows& w) {
                 QVERIFY(w.dialogs.Texts("error")[0].endsWith(QStringLiteral("Permission denied.")));
               },
               true});
  f.push_back({"working folder read-only: first start, Yes", [] { ::chmod(".", 0555); }, true, nothing,
               {"prompt: Файл базы вопросов не найден", "message: Ошибка создания файла БД."}, {},
               [](Windows&) {
                 QVERIFY(!Exists(kObjects));
                 QVERIFY(!Exists(kQuestions));
               },
               true});
  f.push_back({"folder in place of the objects file: start",
               [] { ::mkdir(kObjects.c_str(), 0755); WriteAll(kQuestions, Questions()); }, false,
               [](Windows& w) { Click(w.form1.get(), "Button2"); }, {"error: I/O error 103."},
               {kQuestions}, [](Windows&) {
                 struct stat st;
                 QVERIFY(::stat(kObjects.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
               }});
  f.push_back({"folder in place of the questions file: activation, Yes",
               [] { WriteAll(kObjects, ThreeObjects()); ::mkdir(kQuestions.c_str(), 0755); }, true,
               SaveQuestions,
               {"prompt: Файл базы вопросов не найден", "message: Ошибка создания файла БД.",
                "error: Вопросы не записаны"},
               {kObjects}, nullptr});
  f.push_back({"objects file vanishes before a choice", SampleBase, false,
               [](Windows& w) {
                 Click(w.form1.get(), "Button2");
                 ::unlink(kObjects.c_str());
                 auto* group = Child<OptionsGroup>(w.form1.get(), "RadioGroup1");
                 QTest::mouseClick(group->Button(0), Qt::LeftButton);
               },
               {"error: I/O error 103."}, {kQuestions},
               [](Windows& w) {
                 QVERIFY(!Exists(kObjects));
                 QVERIFY(w.form1->PaneLines().empty());
                 // The latch is clear again: the next command runs in full.
                 w.dialogs.shown.clear();
                 Click(w.form1.get(), "Button3");
                 QCOMPARE(w.dialogs.Kinds(), QStringList{QStringLiteral("prompt")});
               }});
  f.push_back({"objects file vanishes before an add", SampleBase, false,
               [](Windows& w) { ::unlink(kObjects.c_str()); AddObject(w); },
               {"error: Обьект не записан"}, {kQuestions},
               [](Windows&) { QVERIFY(!Exists(kObjects)); }});
  f.push_back({"disk full while adding an object", SampleBase, false, AddObject,
               {"error: Обьект не записан"}, {kObjects, kQuestions},
               [](Windows& w) {
                 QVERIFY(LabelText(w.form2.get(), "Label8").contains(QStringLiteral("НЕ добавлен")));
               },
               false, 3 * 606});
  f.push_back({"disk full while saving the questions", SampleBase, false, SaveQuestions,
               {"error: Вопросы не записаны"}, {kObjects, kQuestions}, nullptr, false, 300});
  f.push_back({"disk full while saving a result (a device)",
               [] { SampleBase(); (void)::symlink("/dev/full", "итог.txt"); }, true,
               [](Windows& w) { SaveResultTo(w, QStringLiteral("итог")); },
               {"save: ", "prompt: Файл", "error: Stream write error."}, {kObjects, kQuestions},
               nullptr});
  f.push_back({"disk full while replacing a result",
               [] { SampleBase(); WriteAll("итог.txt", "earlier result"); }, true,
               [](Windows& w) { SaveResultTo(w, QStringLiteral("итог")); },
               {"save: ", "prompt: Файл", "error: Stream write error."},
               {kObjects, kQuestions, "итог.txt"}, nullptr, false, 5});
  f.push_back({"save folder does not exist", SampleBase, false,
               [](Windows& w) { SaveResultTo(w, QStringLiteral("нет/итог")); },
               {"save: ", "error: Cannot create file"}, {kObjects, kQuestions}, nullptr});
  f.push_back({"save folder not writable",
               [] { SampleBase(); ::mkdir("закрыта", 0555); }, false,
               [](Windows& w) { SaveResultTo(w, QStringLiteral("закрыта/итог")); },
               {"save: ", "error: Cannot create file"}, {kObjects, kQuestions}, nullptr, true});
  f.push_back({"partial trailing record",
               [] { WriteAll(kObjects, ThreeObjects() + "partial"); WriteAll(kQuestions, Questions()); },
               false, StartAndChoose, {}, {kObjects, kQuestions},
               [](Windows& w) { QCOMPARE(w.base.ObjectCount, 3); }});
  f.push_back({"length bytes of 101 and 255",
               [] {
                 auto r = MakeRecord({"n", "a", "b", "c", "d", "e"});
                 r.Name().raw.fill('N');
                 r.Name().raw[0] = 101;
                 r.Attr(1).raw.fill('A');
                 r.Attr(1).raw[0] = 255;
                 WriteAll(kObjects, Records({r}));
                 WriteAll(kQuestions, Questions());
               },
               false, StartAndChoose, {}, {kObjects, kQuestions},
               [](Windows& w) {
                 auto* group = Child<OptionsGroup>(w.form1.get(), "RadioGroup1");
                 QCOMPARE(group->ItemText(0), QString(100, u'A'));
                 QCOMPARE(w.form1->PaneLines(), std::vector<std::string>{std::string(100, 'N')});
               }});
  for (int size : {1, 300, 605}) {
    f.push_back({size == 1 ? "questions file of 1 byte"
                           : size == 300 ? "questions file of 300 bytes" : "questions file of 605 bytes",
                 [size] {
                   WriteAll(kObjects, ThreeObjects());
                   WriteAll(kQuestions, Questions().substr(0, static_cast<std::size_t>(size)));
                 },
                 false, StartAndChoose, {}, {kObjects, kQuestions},
                 [](Windows& w) { QCOMPARE(w.base.ObjectCount, 3); }});
  }
  // Whole records all the way; past the first thousand the file is sparse,
  // which reads as records of empty texts and spares the test disk.
  f.push_back({"objects file of 1,000,000 records",
               [] {
                 std::string block;
                 const auto r = Records({MakeRecord({"n", "v", "b", "c", "d", "e"})});
                 for (int i = 0; i < 1000; ++i) block += r;
                 WriteAll(kObjects, block);
                 QVERIFY(::truncate(kObjects.c_str(), 1000000LL * 606) == 0);
                 WriteAll(kQuestions, Questions());
               },
               false, [](Windows& w) { StartAndChoose(w); AddObject(w); },
               {"message: В файле базы обьектов больше 30 записей", "warning: В базе уже 30 обьектов"},
               {kObjects, kQuestions},
               [](Windows& w) {
                 QCOMPARE(w.base.ObjectCount, 30);
                 QCOMPARE(w.form1->PaneLines().size(), 30u);
               }});
  f.push_back({"sparse objects file of 10 GB",
               [] {
                 SampleBase();
                 QVERIFY(::truncate(kObjects.c_str(), 10LL * 1000 * 1000 * 1000) == 0);
               },
               false, StartAndChoose, {"message: В файле базы обьектов больше 30 записей"},
               {kQuestions},
               [](Windows& w) {
                 QCOMPARE(FileSize(kObjects), 10LL * 1000 * 1000 * 1000);
                 QCOMPARE(w.base.ObjectCount, 30);
               }});
  return f;
}

}  // namespace

class FaultTableTest : public QObject {
  Q_OBJECT

 private slots:
  void faults_data() {
    QTest::addColumn<int>("row");
    const auto faults = Faults();
    for (std::size_t i = 0; i < faults.size(); ++i) QTest::newRow(faults[i].name) << int(i);
  }

  void faults() {
    QFETCH(int, row);
    const Fault fault = Faults()[static_cast<std::size_t>(row)];
    Windows w;
    fault.setup();
    std::map<std::string, std::string> before;
    for (const auto& path : fault.untouched) before[path] = Hash(path);
    w.dialogs.prompt_answers = {fault.prompt_answer};
    {
      std::unique_ptr<HonourPermissions> honour;
      if (fault.honour_permissions) honour = std::make_unique<HonourPermissions>();
      QVERIFY(w.Start());
      std::unique_ptr<FileSizeLimit> limit;
      if (fault.file_size_limit >= 0) limit = std::make_unique<FileSizeLimit>(fault.file_size_limit);
      fault.act(w);
    }
    ::chmod(w.dir.path().c_str(), 0755);

    QStringList shown;
    for (const auto& s : w.dialogs.shown) shown << s.kind + QStringLiteral(": ") + s.text;
    QCOMPARE(shown.size(), fault.boxes.size());
    for (int i = 0; i < shown.size(); ++i)
      QVERIFY2(shown[i].startsWith(fault.boxes[i]), qPrintable(shown[i]));
    for (const auto& [path, hash] : before) QVERIFY2(Hash(path) == hash, path.c_str());
    if (fault.check) fault.check(w);
  }

 private:
  // The bytes of a small file, or its size and a sample for a huge one.
  static std::string Hash(const std::string& path) {
    const auto size = FileSize(path);
    if (size < 0) return "missing";
    if (size > (1 << 20)) return std::to_string(size) + ReadHead(path);
    return ReadAll(path);
  }
  static std::string ReadHead(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    return head;
  }
};

QTEST_MAIN(FaultTableTest)
#include "fault_table_test.moc"
