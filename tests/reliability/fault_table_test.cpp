// Every fault a desktop user can meet, with the command that meets it, what
// the user must see, and which files must keep every byte.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <cerrno>
#include <unistd.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "consultation/options_group.h"
#include "storage/base_commit.h"
#include "storage/cp1251.h"
#include "support/main_form_fixture.h"

using namespace testing_support;

namespace {

// These are relative names, so every setup, chmod and check below works on the current working
// folder. The read-only faults lock that same folder with chmod(".").
const std::string kObjects = storage::kObjectsFileName;
const std::string kQuestions = storage::kQuestionsFileName;

std::string ThreeObjects() { return ThreeAnimals(); }
std::string Questions() { return AnimalQuestions(); }
// Lays down the known sample base. Most setups start here, so the untouched hashes compare against
// fixed bytes.
void SampleBase() {
  WriteAll(kObjects, ThreeObjects());
  WriteAll(kQuestions, Questions());
}

// The editor's add: the name "Ёж", "x" in all five attribute fields, then Button2.
void AddObject(Windows& w) {
  TForm2* e = w.form2.get();
  Type(e, "Edit1", QStringLiteral("Ёж"));
  for (const char* f : {"Edit2", "Edit3", "Edit4", "Edit5", "Edit6"}) Type(e, f, QStringLiteral("x"));
  Click(e, "Button2");
}
// The editor's save of the questions: Edit12 holds the title, Edit7 to Edit11 the five questions,
// and Button3 saves.
void SaveQuestions(Windows& w) {
  TForm2* e = w.form2.get();
  Type(e, "Edit12", QStringLiteral("Новая"));
  for (const char* f : {"Edit7", "Edit8", "Edit9", "Edit10", "Edit11"}) Type(e, f, QStringLiteral("?"));
  Click(e, "Button3");
}
// Starts a consultation, then picks the first option only when the group has any. When the base
// was not read the group can be empty, and Button(0) would have nothing to click.
void StartAndChoose(Windows& w) {
  Click(w.form1.get(), "Button2");
  auto* group = Child<OptionsGroup>(w.form1.get(), "RadioGroup1");
  if (group->Count() > 0) QTest::mouseClick(group->Button(0), Qt::LeftButton);
}
// Queues the save dialog's answer as a path inside the test folder before Button4 opens that
// dialog. A name with a subfolder, such as "нет/итог", points into a folder that may be missing or
// closed.
void SaveResultTo(Windows& w, const QString& name) {
  StartAndChoose(w);
  w.dialogs.save_answers = {QString::fromStdString(w.dir.path()) + u'/' + name};
  Click(w.form1.get(), "Button4");
}

// Builds file bytes from rows of texts. Each row becomes one record through MakeRecord, and
// Records joins them in order.
std::string NewRecords(const std::vector<std::vector<std::string>>& rows) {
  std::vector<storage::KbRecord> records;
  for (const auto& row : rows) {
    std::vector<std::string> fields;
    for (const auto& text : row) fields.push_back(W(text));
    records.push_back(MakeRecord(fields));
  }
  return Records(records);
}
// The new contents differ from the sample, so after a finished change the bytes show which version
// each file holds.
std::string NewObjects() {
  return NewRecords({{"Ёж", "лес", "мал", "иглы", "насекомые", "спит"},
                     {"Крот", "поле", "мал", "мех", "черви", "нет"}});
}
std::string NewQuestions() {
  return NewRecords({{"Зверьки", "Где?", "Какой?", "Покров?", "Ест?", "Зимой?"}});
}

// What a change of both files leaves when it is killed at its commit point
// (both new files and the journal written), or later, between its renames.
void KilledChange(bool questions_renamed) {
  // LeaveCommitPoint writes both new files and the journal, as a change killed at its commit point
  // would. With questions_renamed the new questions file is then renamed over the live one. The
  // result imitates a kill between the two renames: new questions beside old objects.
  SampleBase();
  const CommitPoint left = LeaveCommitPoint(NewObjects(), NewQuestions());
  if (questions_renamed) QVERIFY(::rename(left.questions.c_str(), kQuestions.c_str()) == 0);
}

// Another program changes the base meanwhile: it holds the base's lock (an
// advisory lock on the folder) until this object goes.
class OtherProgramHoldsTheBase {
 public:
  // Two pipes connect the processes. ready carries one byte from child to parent; release_ wakes
  // the child. If either pipe fails, child_ stays -1, held() reports false and the destructor
  // skips the wait.
  OtherProgramHoldsTheBase() {
    int ready[2];
    if (::pipe(ready) != 0 || ::pipe(release_) != 0) return;
    child_ = ::fork();
    // The child opens the folder and takes an exclusive flock on it. It reports 'y' or 'n', then
    // blocks on release_ until the destructor writes. _exit ends the child without running the
    // copied test process's exit handlers.
    if (child_ == 0) {
      // Only system calls in the child of a threaded process.
      const int folder = ::open(".", O_RDONLY | O_DIRECTORY);
      // 'y' is sent only when both the open and the flock succeed.
      const char c = folder >= 0 && ::flock(folder, LOCK_EX) == 0 ? 'y' : 'n';
      (void)!::write(ready[1], &c, 1);
      char done;
      (void)!::read(release_[0], &done, 1);
      ::_exit(0);
    }
    char c = 'n';
    // The parent blocks until the child answers, so the lock is certainly held before the command
    // under test runs. held_ needs both a successful fork and a 'y'.
    held_ = child_ > 0 && ::read(ready[0], &c, 1) == 1 && c == 'y';
    ::close(ready[0]);
    ::close(ready[1]);
  }
  // Writing to release_ wakes the child, and waitpid reaps it. The lock goes with the child's
  // descriptor. Scoping the object inside an act lambda therefore limits the lock to that one
  // command.
  ~OtherProgramHoldsTheBase() {
    if (child_ > 0) {
      (void)!::write(release_[1], "x", 1);
      ::waitpid(child_, nullptr, 0);
    }
    ::close(release_[0]);
    ::close(release_[1]);
  }
  bool held() const { return held_; }

 private:
  int release_[2] = {-1, -1};
  pid_t child_ = -1;
  bool held_ = false;
};

// A box the user must see: its kind and the start of its text.
struct ExpectedBox {
  // Matched with startsWith after UTF-8 decoding, so an empty starts_with accepts any text of that
  // kind.
  Box kind;
  const char* starts_with;
};

// One row of the table. setup runs after the windows are built but before Start. The untouched
// files are hashed right after setup. prompt_answer answers only the first prompt. file_size_limit
// of -1 means no limit.
struct Fault {
  const char* name = "";
  std::function<void()> setup = {};          // lays the files and the fault down
  bool prompt_answer = false;                // for the first prompt, if any
  std::function<void(Windows&)> act = {};    // the command that meets the fault
  std::vector<ExpectedBox> boxes = {};       // in order
  std::vector<std::string> untouched = {};   // files that keep every byte
  std::function<void(Windows&)> check = {};  // what else the user must see
  // When set, permission bits are honoured while Start and act run. The checks afterwards run
  // without it.
  bool honour_permissions = false;
  long long file_size_limit = -1;
};

// Built afresh on every call. faults_data and faults each call it and agree through row indices,
// so the order must not depend on anything that changes between calls.
std::vector<Fault> Faults() {
  const auto nothing = [](Windows&) {};
  std::vector<Fault> f;
  // A base that may be read but not written (a read-only medium, a shared
  // folder, the installed sample): consulted as any other, asked nothing
  // about making files, and every change refused at once, in one message,
  // with nothing written.
  const std::vector<ExpectedBox> read_only{{Box::kMessage, "База открыта только для чтения: "}};
  // Produces a check that the first message box names the detail and ends with ", изменения не
  // записать". value(0) gives an empty string when there is no box, so a missing box fails the
  // check instead of crashing.
  const auto says = [](const char* detail) {
    return [detail](Windows& w) {
      const QString text = w.dialogs.Texts(Box::kMessage).value(0);
      QVERIFY2(text.contains(QString::fromUtf8(detail)) &&
                   text.endsWith(QStringLiteral(", изменения не записать")),
               qPrintable(text));
    };
  };
  // Consulting succeeds only if the pane shows lines after the first choice.
  const auto consulted = [](Windows& w) {
    StartAndChoose(w);
    QVERIFY(!w.form1->PaneLines().empty());
  };
  // Everything is read-only here, yet no box is expected. Any offer to create files would add a
  // box and fail the count.
  f.push_back(
      {.name = "folder and files read-only (the installed sample): consulted, asked nothing",
       .setup =
           [] {
             SampleBase();
             ::chmod(kObjects.c_str(), 0444);
             ::chmod(kQuestions.c_str(), 0444);
             ::chmod(".", 0555);
           },
       .act = consulted,
       .untouched = {kObjects, kQuestions},
       .check = [](Windows& w) { QVERIFY(w.form1->windowTitle().contains(QStringLiteral("Звери"))); },
       .honour_permissions = true});
  // Each read-only place yields four faults: consulting, add, save questions and clear. The folder
  // gets 0555 and a file gets 0444.
  for (const auto& [place, path, detail] :
       {std::tuple{"objects file", kObjects.c_str(), "нет права записи в файл «база обьектов.db»"},
        std::tuple{"questions file", kQuestions.c_str(), "нет права записи в файл «база вопросов.db»"},
        std::tuple{"working folder", ".", "нет права записи в папку «"}}) {
    const std::string where = path;
    const auto make = [where] {
      SampleBase();
      ::chmod(where.c_str(), where == "." ? 0555 : 0444);
    };
    // Names that outlive this call (a set's elements stay where they are).
    static std::set<std::string> names;
    // Fault::name is a bare pointer, so the text must outlive this call. A static set keeps each
    // string in place. A second call to Faults inserts the same texts and gets back the very same
    // elements.
    const auto name = [&](const char* command) {
      return names.insert(std::string(place) + " read-only: " + command).first->c_str();
    };
    f.push_back({.name = name("consulted"),
                 .setup = make,
                 .act = consulted,
                 .untouched = {kObjects, kQuestions},
                 .honour_permissions = true});
    f.push_back({.name = name("add"),
                 .setup = make,
                 .act = AddObject,
                 .boxes = read_only,
                 .untouched = {kObjects, kQuestions},
                 .check =
                     [says = says(detail)](Windows& w) {
                       says(w);
                       // The typed name must stay in Edit1 after the refusal.
                       QCOMPARE(LabelText(w.form2.get(), "Label8"),
                                QStringLiteral("обьект Ёж НЕ добавлен в базу данных"));
                       // What was typed stays, to be put elsewhere.
                       QCOMPARE(Child<QLineEdit>(w.form2.get(), "Edit1")->text(), QStringLiteral("Ёж"));
                     },
                 .honour_permissions = true});
    // Save questions must fail with the read-only message and the failure label.
    f.push_back({.name = name("save questions"),
                 .setup = make,
                 .act = SaveQuestions,
                 .boxes = read_only,
                 .untouched = {kObjects, kQuestions},
                 .check =
                     [says = says(detail)](Windows& w) {
                       says(w);
                       QCOMPARE(LabelText(w.form2.get(), "Label15"),
                                QStringLiteral("База вопросов НЕ обновлена!"));
                     },
                 .honour_permissions = true});
    // No prompt: nothing is moved aside or made.
    f.push_back({.name = name("clear"),
                 .setup = make,
                 .prompt_answer = true,
                 .act = [](Windows& w) { Click(w.form2.get(), "Button1"); },
                 .boxes = read_only,
                 .untouched = {kObjects, kQuestions},
                 .check =
                     [says = says(detail)](Windows& w) {
                       says(w);
                       QVERIFY(!Exists(storage::kObjectsBackupName));
                     },
                 .honour_permissions = true});
  }
  // The save dialog opens, then creating the file fails with the system's permission text.
  f.push_back({.name = "working folder read-only: save a result there",
               .setup =
                   [] {
                     SampleBase();
                     ::chmod(".", 0555);
                   },
               .act = [](Windows& w) { SaveResultTo(w, QStringLiteral("итог")); },
               .boxes = {{Box::kSave, ""}, {Box::kError, "Cannot create file"}},
               .untouched = {kObjects, kQuestions},
               .check =
                   [](Windows& w) {
                     QVERIFY(
                         w.dialogs.Texts(Box::kError)[0].endsWith(QStringLiteral("Permission denied.")));
                   },
               .honour_permissions = true});
  // Nothing there and nothing can be made: no offer to make a base.
  f.push_back(
      {.name = "working folder read-only: first start",
       .setup = [] { ::chmod(".", 0555); },
       .prompt_answer = true,
       .act = nothing,
       .boxes =
           {{Box::kMessage,
             "Файл базы вопросов не найден. База открыта только для чтения: нет права записи в папку"}},
       .check =
           [](Windows&) {
             QVERIFY(!Exists(kObjects));
             QVERIFY(!Exists(kQuestions));
           },
       .honour_permissions = true});
  // A change cut short, in a folder this user may not write: it cannot be
  // finished; before its first rename the base is read as it was.
  f.push_back({.name = "unfinished change in a read-only folder: the base as before",
               .setup =
                   [] {
                     KilledChange(false);
                     ::chmod(".", 0555);
                   },
               .act = consulted,
               .boxes = {{Box::kMessage,
                          "Прерванное изменение базы не завершено: База открыта только для чтения"}},
               .untouched = {kObjects, kQuestions, storage::kJournalName},
               .check =
                   [](Windows& w) {
                     QVERIFY(w.form1->windowTitle().contains(QStringLiteral("Звери")));
                     QVERIFY(!w.dialogs.Texts(Box::kMessage).isEmpty());
                   },
               .honour_permissions = true});
  // ... and after it one file is new, the other old: neither is read.
  f.push_back(
      {.name = "unfinished change in a read-only folder, one file replaced: not read",
       .setup =
           [] {
             KilledChange(true);
             ::chmod(".", 0555);
           },
       .act = [](Windows& w) { QVERIFY(!Child<QPushButton>(w.form1.get(), "Button2")->isEnabled()); },
       .boxes = {{Box::kMessage,
                  "База не открыта: .kvirlon-journal: прерванное изменение базы не завершено"}},
       .untouched = {kObjects, kQuestions, storage::kJournalName},
       .check = [](Windows& w) { QCOMPARE(w.base.ObjectCount, 0); },
       .honour_permissions = true});
  // A base received from someone else whose file is a link (to a file of
  // theirs, here beside it) or a FIFO: refused, nothing read through it,
  // nothing written through it, nothing offered to be made, no hang.
  f.push_back({.name = "questions file is a link: refused, nothing written through it",
               .setup =
                   [] {
                     WriteAll(kObjects, ThreeObjects());
                     WriteAll("notes.txt", "someone's notes");
                     QVERIFY(::symlink("notes.txt", kQuestions.c_str()) == 0);
                   },
               .act = SaveQuestions,
               .boxes = {{Box::kMessage, "База не открыта: база вопросов.db: это не обычный файл"},
                         {Box::kError, "база вопросов.db: это не обычный файл"}},
               .untouched = {kObjects, "notes.txt"},
               .check =
                   [](Windows& w) {
                     QVERIFY(!Child<QPushButton>(w.form1.get(), "Button2")->isEnabled());
                     QCOMPARE(LabelText(w.form2.get(), "Label15"),
                              QStringLiteral("База вопросов НЕ обновлена!"));
                   }});
  // Opening a FIFO for reading blocks until a writer appears, so this row hangs unless the file
  // type is refused first.
  f.push_back({.name = "objects file is a FIFO: refused without waiting",
               .setup =
                   [] {
                     WriteAll(kQuestions, Questions());
                     QVERIFY(::mkfifo(kObjects.c_str(), 0644) == 0);
                   },
               .act = AddObject,
               .boxes = {{Box::kMessage, "База не открыта: база обьектов.db: это не обычный файл"},
                         {Box::kError, "база обьектов.db: это не обычный файл"}},
               .untouched = {kQuestions}});
  // The failure must leave the directory in place, not remove or replace it.
  f.push_back({.name = "folder in place of the objects file: start",
               .setup =
                   [] {
                     ::mkdir(kObjects.c_str(), 0755);
                     WriteAll(kQuestions, Questions());
                   },
               .act = [](Windows& w) { Click(w.form1.get(), "Button2"); },
               .boxes = {{Box::kError, "I/O error 103."}},
               .untouched = {kQuestions},
               .check =
                   [](Windows&) {
                     struct stat st;
                     QVERIFY(::stat(kObjects.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
                   }});
  // The prompt is answered Yes. Creating the questions file over a directory then fails, and so
  // does the save.
  f.push_back({.name = "folder in place of the questions file: activation, Yes",
               .setup =
                   [] {
                     WriteAll(kObjects, ThreeObjects());
                     ::mkdir(kQuestions.c_str(), 0755);
                   },
               .prompt_answer = true,
               .act = SaveQuestions,
               .boxes = {{Box::kPrompt, "Файл базы вопросов не найден"},
                         {Box::kMessage, "Ошибка создания файла БД."},
                         {Box::kError, "Вопросы не записаны"}},
               .untouched = {kObjects}});
  // The file is removed between Start and the choice, so the choice meets the read error.
  f.push_back({.name = "objects file vanishes before a choice",
               .setup = SampleBase,
               .act =
                   [](Windows& w) {
                     Click(w.form1.get(), "Button2");
                     ::unlink(kObjects.c_str());
                     auto* group = Child<OptionsGroup>(w.form1.get(), "RadioGroup1");
                     QTest::mouseClick(group->Button(0), Qt::LeftButton);
                   },
               .boxes = {{Box::kError, "I/O error 103."}},
               .untouched = {kQuestions},
               .check =
                   [](Windows& w) {
                     // The pane must stay empty. Then the shown boxes are cleared and Button3 must
                     // show only its prompt, not the earlier error again.
                     QVERIFY(!Exists(kObjects));
                     QVERIFY(w.form1->PaneLines().empty());
                     // The latch is clear again: the next command runs in full.
                     w.dialogs.shown.clear();
                     Click(w.form1.get(), "Button3");
                     QCOMPARE(w.dialogs.Kinds(), QList<Box>{Box::kPrompt});
                   }});
  // The objects file is removed before the add, and the add must not recreate it.
  f.push_back({.name = "objects file vanishes before an add",
               .setup = SampleBase,
               .act =
                   [](Windows& w) {
                     ::unlink(kObjects.c_str());
                     AddObject(w);
                   },
               .boxes = {{Box::kError, "Объект не записан"}},
               .untouched = {kQuestions},
               .check = [](Windows&) { QVERIFY(!Exists(kObjects)); }});
  // The limit equals three 606-byte records, so any write that grows a file past that size fails
  // partway.
  f.push_back({.name = "disk full while adding an object",
               .setup = SampleBase,
               .act = AddObject,
               .boxes = {{Box::kError, "Объект не записан"}},
               .untouched = {kObjects, kQuestions},
               .check =
                   [](Windows& w) {
                     QVERIFY(LabelText(w.form2.get(), "Label8").contains(QStringLiteral("НЕ добавлен")));
                   },
               .file_size_limit = 3 * 606});
  // 300 bytes is less than one 606-byte record, so writing any new questions file fails.
  f.push_back({.name = "disk full while saving the questions",
               .setup = SampleBase,
               .act = SaveQuestions,
               .boxes = {{Box::kError, "Вопросы не записаны"}},
               .untouched = {kObjects, kQuestions},
               .file_size_limit = 300});
  f.push_back({.name = "disk full while saving a result (a device)",
               .setup =
                   [] {
                     // Writes to /dev/full fail with "no space left". Because the name already
                     // exists, the replace question appears and prompt_answer answers Yes.
                     SampleBase();
                     (void)::symlink("/dev/full", "итог.txt");
                   },
               .prompt_answer = true,
               .act = [](Windows& w) { SaveResultTo(w, QStringLiteral("итог")); },
               .boxes = {{Box::kSave, ""}, {Box::kAsk, "Файл"}, {Box::kError, "Stream write error."}},
               .untouched = {kObjects, kQuestions}});
  f.push_back({.name = "disk full while replacing a result",
               .setup =
                   [] {
                     // With a 5-byte limit the replacement fails, and the earlier result must
                     // survive intact.
                     SampleBase();
                     WriteAll("итог.txt", "earlier result");
                   },
               .prompt_answer = true,
               .act = [](Windows& w) { SaveResultTo(w, QStringLiteral("итог")); },
               .boxes = {{Box::kSave, ""}, {Box::kAsk, "Файл"}, {Box::kError, "Stream write error."}},
               .untouched = {kObjects, kQuestions, "итог.txt"},
               .file_size_limit = 5});
  // The folder does not exist, so creating the file fails after the dialog.
  f.push_back({.name = "save folder does not exist",
               .setup = SampleBase,
               .act = [](Windows& w) { SaveResultTo(w, QStringLiteral("нет/итог")); },
               .boxes = {{Box::kSave, ""}, {Box::kError, "Cannot create file"}},
               .untouched = {kObjects, kQuestions}});
  // The folder exists but cannot be written, so creating the file fails there too.
  f.push_back({.name = "save folder not writable",
               .setup =
                   [] {
                     SampleBase();
                     ::mkdir("закрыта", 0555);
                   },
               .act = [](Windows& w) { SaveResultTo(w, QStringLiteral("закрыта/итог")); },
               .boxes = {{Box::kSave, ""}, {Box::kError, "Cannot create file"}},
               .untouched = {kObjects, kQuestions},
               .honour_permissions = true});
  // The converter fault is set only around the click and cleared at once, so the checks and later
  // rows run normally. Label15 must not show the success text seen further down.
  f.push_back({.name = "converter cannot be opened: save questions",
               .setup = SampleBase,
               .act =
                   [](Windows& w) {
                     TForm2* e = w.form2.get();
                     Type(e, "Edit12", QStringLiteral("Новая"));
                     for (const char* field : {"Edit7", "Edit8", "Edit9", "Edit10", "Edit11"})
                       Type(e, field, QStringLiteral("?"));
                     storage::SetConverterFault(ENOENT);
                     Click(e, "Button3");
                     storage::ClearConverterFault();
                   },
               .boxes = {{Box::kError, "не открылось преобразование текста"}},
               .untouched = {kObjects, kQuestions},
               .check =
                   [](Windows& w) {
                     QVERIFY(
                         !LabelText(w.form2.get(), "Label15").endsWith(QStringLiteral("обновлена ")));
                   }});
  // Same as above, but the fault hits a consultation choice.
  f.push_back({.name = "converter cannot be opened: a choice",
               .setup = SampleBase,
               .act =
                   [](Windows& w) {
                     Click(w.form1.get(), "Button2");
                     storage::SetConverterFault(EIO);
                     auto* group = Child<OptionsGroup>(w.form1.get(), "RadioGroup1");
                     QTest::mouseClick(group->Button(0), Qt::LeftButton);
                     storage::ClearConverterFault();
                   },
               .boxes = {{Box::kError, "не открылось преобразование текста"}},
               .untouched = {kObjects, kQuestions}});
  // The fault is reset to 0 right after the command. The result file must still equal the pane
  // text, and the error must report the write together with the EIO text.
  f.push_back({.name = "folder sync fails after the rename: save a result",
               .setup = SampleBase,
               .act =
                   [](Windows& w) {
                     storage::SetFolderSyncFault(EIO);
                     SaveResultTo(w, QStringLiteral("итог"));
                     storage::SetFolderSyncFault(0);
                   },
               .boxes = {{Box::kSave, ""}, {Box::kError, "Результат записан в файл"}},
               .untouched = {kObjects, kQuestions},
               .check =
                   [](Windows& w) {
                     QVERIFY(ReadAll("итог.txt") == w.form1->PaneText());
                     QVERIFY(!w.form1->PaneText().empty());
                     QVERIFY(
                         w.dialogs.Texts(Box::kError)[0].contains(QStringLiteral("Input/output error")));
                   }});
  // The questions are in place, so the label shows success even though the error box reports the
  // failed sync.
  f.push_back({.name = "folder sync fails after the rename: save questions",
               .setup = SampleBase,
               .act =
                   [](Windows& w) {
                     storage::SetFolderSyncFault(EIO);
                     SaveQuestions(w);
                     storage::SetFolderSyncFault(0);
                   },
               .boxes = {{Box::kError, "Вопросы записаны в файл"}},
               .untouched = {kObjects},
               .check =
                   [](Windows& w) {
                     QCOMPARE(LabelText(w.form2.get(), "Label15"),
                              QStringLiteral("База вопросов \"Новая\" обновлена "));
                   }});
  // A change of both files killed on its way: the activation finishes it,
  // so the window connects the new base whole, not a mix.
  for (bool questions_renamed : {false, true}) {
    f.push_back({.name = questions_renamed ? "change killed between its renames: start finishes it"
                                           : "change killed at its commit point: start finishes it",
                 .setup = [questions_renamed] { KilledChange(questions_renamed); },
                 .act = nothing,
                 .check =
                     [](Windows& w) {
                       // The new files are live, the backup holds the old objects and no leftovers
                       // remain. The title comes from the new questions, "Зверьки".
                       QVERIFY(ReadAll(kObjects) == NewObjects());
                       QVERIFY(ReadAll(kQuestions) == NewQuestions());
                       QVERIFY(ReadAll(storage::kObjectsBackupName) == ThreeObjects());
                       QVERIFY(storage::FindLeftovers().empty());
                       QVERIFY(w.form1->windowTitle().contains(QStringLiteral("Зверьки")));
                     }});
  }
  // The editor's commands wait for another program's change, then refuse
  // and say why; nothing is written.
  f.push_back({.name = "another program changes the base: add",
               .setup = SampleBase,
               .act =
                   [](Windows& w) {
                     // The lock lives only for this lambda. The add waits, then refuses, naming
                     // the other program.
                     OtherProgramHoldsTheBase other;
                     QVERIFY(other.held());
                     AddObject(w);
                   },
               .boxes = {{Box::kError, "Объект не записан"}},
               .untouched = {kObjects, kQuestions},
               .check =
                   [](Windows& w) {
                     QVERIFY(w.dialogs.Texts(Box::kError)[0].contains(
                         QStringLiteral("изменяет другая программа")));
                     QVERIFY(LabelText(w.form2.get(), "Label8").contains(QStringLiteral("НЕ добавлен")));
                   }});
  // Same as above, but the refused command is the questions save.
  f.push_back({.name = "another program changes the base: save questions",
               .setup = SampleBase,
               .act =
                   [](Windows& w) {
                     OtherProgramHoldsTheBase other;
                     QVERIFY(other.held());
                     SaveQuestions(w);
                   },
               .boxes = {{Box::kError, "Вопросы не записаны"}},
               .untouched = {kObjects, kQuestions},
               .check =
                   [](Windows& w) {
                     QVERIFY(w.dialogs.Texts(Box::kError)[0].contains(
                         QStringLiteral("изменяет другая программа")));
                     QCOMPARE(LabelText(w.form2.get(), "Label15"),
                              QStringLiteral("База вопросов НЕ обновлена!"));
                   }});
  // Trailing bytes short of a record are ignored, so exactly the three whole records are read.
  f.push_back({.name = "partial trailing record",
               .setup =
                   [] {
                     WriteAll(kObjects, ThreeObjects() + "partial");
                     WriteAll(kQuestions, Questions());
                   },
               .act = StartAndChoose,
               .untouched = {kObjects, kQuestions},
               .check = [](Windows& w) { QCOMPARE(w.base.ObjectCount, 3); }});
  // Both raw fields are filled past 100 characters. Length bytes 101 and 255 both come out as 100
  // characters, so a longer length is cut to 100.
  f.push_back({.name = "length bytes of 101 and 255",
               .setup =
                   [] {
                     auto r = MakeRecord({"n", "a", "b", "c", "d", "e"});
                     r.Name().raw.fill('N');
                     r.Name().raw[0] = 101;
                     r.Attr(1).raw.fill('A');
                     r.Attr(1).raw[0] = 255;
                     WriteAll(kObjects, Records({r}));
                     WriteAll(kQuestions, Questions());
                   },
               .act = StartAndChoose,
               .untouched = {kObjects, kQuestions},
               .check =
                   [](Windows& w) {
                     auto* group = Child<OptionsGroup>(w.form1.get(), "RadioGroup1");
                     QCOMPARE(group->ItemText(0), QString(100, u'A'));
                     QCOMPARE(w.form1->PaneLines(), std::vector<std::string>{std::string(100, 'N')});
                   }});
  // Each size is shorter than one 606-byte record. No box is expected, and the objects are still
  // read.
  for (int size : {1, 300, 605}) {
    f.push_back({.name = size == 1     ? "questions file of 1 byte"
                         : size == 300 ? "questions file of 300 bytes"
                                       : "questions file of 605 bytes",
                 .setup =
                     [size] {
                       WriteAll(kObjects, ThreeObjects());
                       WriteAll(kQuestions, Questions().substr(0, static_cast<std::size_t>(size)));
                     },
                 .act = StartAndChoose,
                 .untouched = {kObjects, kQuestions},
                 .check = [](Windows& w) { QCOMPARE(w.base.ObjectCount, 3); }});
  }
  // Whole records all the way; past the first thousand the file is sparse,
  // which reads as records of empty texts and spares the test disk.
  f.push_back({.name = "objects file of 1,000,000 records",
               .setup =
                   [] {
                     // 1000 real records, then truncate extends the file to 606,000,000 bytes.
                     // Only 30 objects are loaded, and the add warns that the base is full.
                     std::string block;
                     const auto r = Records({MakeRecord({"n", "v", "b", "c", "d", "e"})});
                     for (int i = 0; i < 1000; ++i) block += r;
                     WriteAll(kObjects, block);
                     QVERIFY(::truncate(kObjects.c_str(), 1000000LL * 606) == 0);
                     WriteAll(kQuestions, Questions());
                   },
               .act =
                   [](Windows& w) {
                     StartAndChoose(w);
                     AddObject(w);
                   },
               .boxes = {{Box::kMessage, "В файле базы объектов больше 30 записей"},
                         {Box::kWarning, "В базе уже 30 объектов"}},
               .untouched = {kObjects, kQuestions},
               .check =
                   [](Windows& w) {
                     QCOMPARE(w.base.ObjectCount, 30);
                     QCOMPARE(w.form1->PaneLines().size(), 30u);
                   }});
  f.push_back({.name = "sparse objects file of 10 GB",
               .setup =
                   [] {
                     // Objects are not in untouched here, so its size is checked directly instead.
                     SampleBase();
                     QVERIFY(::truncate(kObjects.c_str(), 10LL * 1000 * 1000 * 1000) == 0);
                   },
               .act = StartAndChoose,
               .boxes = {{Box::kMessage, "В файле базы объектов больше 30 записей"}},
               .untouched = {kQuestions},
               .check =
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
  // One row per fault, named by the fault and carrying its index.
  void faults_data() {
    QTest::addColumn<int>("row");
    const auto faults = Faults();
    for (std::size_t i = 0; i < faults.size(); ++i) QTest::newRow(faults[i].name) << int(i);
  }

  void faults() {
    QFETCH(int, row);
    // A copy from a fresh table. The windows are built before setup, and setup runs before the
    // hashes are taken.
    const Fault fault = Faults()[static_cast<std::size_t>(row)];
    Windows w;
    fault.setup();
    std::map<std::string, std::string> before;
    for (const auto& path : fault.untouched) before[path] = Hash(path);
    // A single answer, so only the first prompt is answered.
    w.dialogs.prompt_answers = {fault.prompt_answer};
    {
      // The permission and size guards end with this block, before the folder mode is restored and
      // the checks run. So the checks and hashes read freely. The size limit starts after Start so
      // that only the act meets it.
      std::unique_ptr<HonourPermissions> honour;
      if (fault.honour_permissions) honour = std::make_unique<HonourPermissions>();
      QVERIFY(w.Start());
      std::unique_ptr<FileSizeLimit> limit;
      if (fault.file_size_limit >= 0) limit = std::make_unique<FileSizeLimit>(fault.file_size_limit);
      fault.act(w);
    }
    ::chmod(w.dir.path().c_str(), 0755);

    const auto& shown = w.dialogs.shown;
    // The counts must match exactly, so an extra or missing box fails.
    QCOMPARE(static_cast<std::size_t>(shown.size()), fault.boxes.size());
    for (std::size_t i = 0; i < fault.boxes.size(); ++i) {
      const auto& box = shown[static_cast<qsizetype>(i)];
      QCOMPARE(box.kind, fault.boxes[i].kind);
      QVERIFY2(box.text.startsWith(QString::fromUtf8(fault.boxes[i].starts_with)), qPrintable(box.text));
    }
    // Each untouched file must hash as it did before Start; a file that was missing must still be
    // missing.
    for (const auto& [path, hash] : before) QVERIFY2(Hash(path) == hash, path.c_str());
    if (fault.check) fault.check(w);
  }

 private:
  // The bytes of a small file, or its size and a sample for a huge one.
  static std::string Hash(const std::string& path) {
    // A missing file hashes as "missing". Above 1 MiB only the size plus the first 4096 bytes are
    // used, so sparse files of gigabytes are never read in full.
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
