/*
 * Lets the user choose, create or copy a knowledge base folder, and switches the running program
 * over to it. The free functions ask through Dialogs for a folder: an existing base, a new one
 * made by MakeBase, or a copy of the bundled sample. Each returns that folder, or nullopt when the
 * user gives up or a step fails. BaseSession connects the windows' requests to these functions,
 * and OpenFolder makes the chosen folder the current directory, drops the old base from memory and
 * refreshes the consultation window, the editor and the table window. The recent-bases list is fed
 * from the current directory, and only once a base is held there.
 */
#include "app/base_session.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/recent_bases.h"
#include "app/wiring.h"
#include "consultation/main_form.h"
#include "editor/expsystem.h"
#include "storage/knowledge_base.h"
#include "storage/operations.h"
#include "storage/picture_files.h"
#include "storage/posix_file.h"
#include "table/table_window.h"
#include "ui/base_chooser.h"
#include "ui/dialogs.h"
#include "ui/help_window.h"
#include "ui/widget_text.h"

namespace {

// The texts of the base's choice, in the catalogues' context "BaseSession".
class Texts {
  // Exists only to give tr() the "BaseSession" context for the messages below.
  Q_DECLARE_TR_FUNCTIONS(BaseSession)
};

// Turns a Qt path into the local 8-bit file name bytes that the storage functions take.
std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A folder counts as holding the sample only when both the objects file and the questions file
// exist there.
bool HasSample(const QString& folder) {
  return QFileInfo::exists(folder + u'/' + QString::fromUtf8(storage::kObjectsFileName)) &&
         QFileInfo::exists(folder + u'/' + QString::fromUtf8(storage::kQuestionsFileName));
}

QString Shown(const QString& folder) { return QDir::toNativeSeparators(folder); }

}  // namespace

// Looks beside the installed program first, then in each generic data location, then in the build
// tree. Returns the first folder holding both files as an absolute path, or an empty string when
// none does.
QString SampleFolder() {
  const QString here = QCoreApplication::applicationDirPath();
  QStringList candidates{here + QStringLiteral("/../share/kvirlon/examples")};
  for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    candidates << data + QStringLiteral("/kvirlon/examples");
  // The build tree: the sample is written beside the program's build.
  candidates << here + QStringLiteral("/../../examples/sample");
  for (const QString& folder : candidates)
    if (HasSample(folder)) return QDir(folder).absolutePath();
  return QString();
}

namespace {

// The name a base made in an existing folder takes: the folder's, as far as
// the code page holds it.
QString NameOfFolder(const QString& folder) {
  const QString name = QDir(folder).dirName();
  const auto bytes = FromUi(name);
  // A name that cannot be encoded, or that is longer than kTextCapacity bytes, becomes an empty
  // name rather than a refusal.
  return bytes && bytes->size() <= storage::kTextCapacity ? name : QString();
}

// Returns the folder only when the user agrees and MakeBase succeeds. Declining, or a failure
// whose error MakeBase has already shown, gives nullopt.
std::optional<QString> OfferToMakeBase(Dialogs& dialogs, QWidget* parent, const QString& folder) {
  if (!dialogs.Ask(parent, Texts::tr("В папке \"%1\" нет базы знаний (файлов \"%2\" и \"%3\"). "
                                     "Создать в ней новую базу?")
                               .arg(Shown(folder), QString::fromUtf8(storage::kQuestionsFileName),
                                    QString::fromUtf8(storage::kObjectsFileName))))
    return std::nullopt;
  if (!MakeBase(dialogs, parent, folder, NameOfFolder(folder))) return std::nullopt;
  return folder;
}

// Why `name` cannot name a base; empty when it can.
QString NameRefusal(const QString& name) {
  const auto bytes = FromUi(name);
  if (!bytes) return Texts::tr("В имени есть знаки, которых нет в кодировке Windows-1251");
  // The length checked is that of the encoded bytes.
  if (bytes->size() > storage::kTextCapacity) return Texts::tr("Имя базы длиннее 100 знаков");
  return QString();
}

}  // namespace

// Creates the folder path, then writes a new base with no objects and the given name as its base
// name; an unencodable name is stored as empty. WriteNewBase runs only when MakeFolders succeeded.
bool MakeBase(Dialogs& dialogs, QWidget* parent, const QString& folder, const QString& name) {
  storage::KbRecord questions;
  questions.BaseName().Store(FromUi(name).value_or(std::string()));
  storage::Status status = storage::MakeFolders(Native(folder));
  if (status.ok()) status = storage::WriteNewBase(Native(folder), {}, questions);
  // Made() rather than ok() decides success, so a base that was written but not synced still
  // counts, and the user only gets a warning.
  if (!status.Made()) {
    ShowErrorBox(dialogs, parent,
                 Texts::tr("База знаний не создана в папке \"%1\": %2")
                     .arg(Shown(folder), QString::fromStdString(status.ToString())));
    return false;
  }
  if (status.IsUnsynced()) ShowUnsyncedBox(dialogs, parent, Texts::tr("База знаний создана"), status);
  return true;
}

std::optional<QString> AskForBase(Dialogs& dialogs, QWidget* parent, const QString& start) {
  const auto chosen = dialogs.ChooseBase(
      parent, Texts::tr("Открыть базу знаний: один из её файлов или её папка"), start);
  if (!chosen) return std::nullopt;
  const QFileInfo info(*chosen);
  // A chosen file stands for its folder; a chosen folder is taken as it is.
  const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
  if (storage::HoldsBase(Native(folder))) return folder;
  return OfferToMakeBase(dialogs, parent, folder);
}

std::optional<QString> AskForNamedFolder(Dialogs& dialogs, QWidget* parent, const QString& folder) {
  if (storage::HoldsBase(Native(folder))) return folder;
  return OfferToMakeBase(dialogs, parent, folder);
}

// Reopens the save dialog until it yields a folder to open or create, or the user cancels. Each
// retry starts where the last answer was, with the same file name.
std::optional<QString> AskForNewBase(Dialogs& dialogs, QWidget* parent, const QString& start) {
  SaveRequest request{Texts::tr("Новая база знаний: её имя и место"), start, BaseFilesFilter(),
                      Texts::tr("Новая база")};
  for (;;) {
    const auto path = dialogs.SaveFileName(parent, request);
    if (!path) return std::nullopt;
    const QFileInfo info(*path);
    // The path typed as a file name is taken as the base's folder, and its last component also
    // becomes the base's name.
    const QString folder = info.absoluteFilePath();
    request.folder = info.absolutePath();
    request.file_name = info.fileName();
    // An existing base is offered for opening; declining goes back to the dialog and leaves that
    // base untouched.
    if (storage::HoldsBase(Native(folder))) {
      const QString name = ToUi(storage::BaseNameAt(Native(folder)));
      const QString question = name.isEmpty()
                                   ? Texts::tr("В папке \"%1\" уже есть база знаний. Открыть её?")
                                   : Texts::tr("В папке \"%1\" уже есть база знаний «%2». Открыть её?");
      if (dialogs.Ask(parent, question.arg(Shown(folder), name))) return folder;
      continue;
    }
    // A name that cannot be stored, or a path already taken by an ordinary file, is refused with a
    // message, and the dialog is shown again.
    QString refusal = NameRefusal(info.fileName());
    if (refusal.isEmpty() && info.exists() && !info.isDir())
      refusal = Texts::tr("Файл \"%1\" уже есть, а база знаний — это папка").arg(Shown(folder));
    if (!refusal.isEmpty()) {
      dialogs.Message(parent, Texts::tr("%1. Введите другое имя.").arg(refusal));
      continue;
    }
    // A failure to make the base ends the whole request, since MakeBase has already shown why.
    if (!MakeBase(dialogs, parent, folder, info.fileName())) return std::nullopt;
    return folder;
  }
}

std::optional<QString> CopySample(Dialogs& dialogs, QWidget* parent) {
  const QString sample = SampleFolder();
  if (sample.isEmpty()) {
    ShowErrorBox(dialogs, parent,
                 Texts::tr("Пример базы знаний не найден: программа установлена не полностью"));
    return std::nullopt;
  }
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Takes the first free name in Documents: the plain one first, then with 2, 3 and so on
  // appended.
  QString target = documents + u'/' + Texts::tr("Квирлон — пример");
  for (int n = 2; QFileInfo::exists(target); ++n)
    target = documents + u'/' + Texts::tr("Квирлон — пример %1").arg(n);
  storage::Status status = storage::MakeFolders(Native(target));
  // Each step runs only while the status is ok, so the first failure stops the copying and its
  // status is the one shown.
  for (const char* name : {storage::kQuestionsFileName, storage::kObjectsFileName}) {
    std::string bytes;
    if (status.ok()) status = storage::ReadFile(Native(sample) + "/" + name, bytes);
    if (status.ok()) status = storage::ReplaceFile(Native(target) + "/" + name, bytes);
  }
  // The objects' pictures come with it.
  const QDir pictures(sample + u'/' + QString::fromUtf8(storage::kPicturesFolder));
  const QStringList names =
      pictures.exists() ? pictures.entryList(QDir::Files, QDir::Name) : QStringList();
  if (status.ok() && !names.isEmpty())
    status = storage::MakeFolders(Native(target) + "/" + storage::kPicturesFolder);
  for (const QString& name : names) {
    // Only files whose names pass IsPictureName are copied, each read under the kMaxPictureBytes
    // limit; once the status is not Made, the remaining files are skipped.
    if (!status.Made() || !storage::IsPictureName(name.toStdString())) continue;
    std::string bytes;
    status = storage::ReadFile(Native(pictures.filePath(name)), bytes, storage::kMaxPictureBytes);
    if (status.ok())
      status =
          storage::ReplaceFile(Native(target) + "/" + storage::PicturePath(name.toStdString()), bytes);
  }
  if (!status.Made()) {
    ShowErrorBox(dialogs, parent,
                 Texts::tr("Пример не скопирован в \"%1\": %2")
                     .arg(Shown(target), QString::fromStdString(status.ToString())));
    return std::nullopt;
  }
  return target;
}

// Shows the start dialog again after every choice that yields no folder, so only a folder or
// quitting ends the loop; the recent list is reread on each pass.
std::optional<QString> ChooseStartBase(Dialogs& dialogs, const RecentBases& recent) {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  for (;;) {
    const QList<RecentBase> bases = recent.List();
    const StartChoice choice = dialogs.ChooseStart(bases);
    std::optional<QString> folder;
    switch (choice.kind) {
      case StartChoice::Kind::kQuit:
        return std::nullopt;
      case StartChoice::Kind::kRecent:
        // A remembered folder that no longer holds a base is reported, and the start dialog comes
        // back.
        if (storage::HoldsBase(Native(choice.folder))) return choice.folder;
        dialogs.Message(nullptr,
                        Texts::tr("В папке \"%1\" больше нет базы знаний.").arg(Shown(choice.folder)));
        break;
      case StartChoice::Kind::kOpen:
        folder = AskForBase(dialogs, nullptr, documents);
        break;
      case StartChoice::Kind::kNew:
        folder = AskForNewBase(dialogs, nullptr, documents);
        break;
      case StartChoice::Kind::kSample:
        folder = CopySample(dialogs, nullptr);
        break;
      case StartChoice::Kind::kFolder:
        folder = AskForNamedFolder(dialogs, nullptr, choice.folder);
        break;
    }
    if (folder) return folder;
  }
}

// Wires the open requests of both forms, and the consultation window's activation, to this
// session. Each table window made later gets its requests wired the same way through SetOnMade and
// its recent-bases menu filled.
BaseSession::BaseSession(storage::KnowledgeBase& base, Dialogs& dialogs, TForm1& form1, TForm2& form2,
                         TableHost& tables, RecentBases& recent)
    : base_(base), dialogs_(dialogs), form1_(form1), form2_(form2), tables_(tables), recent_(recent) {
  connect(&form1, &TForm1::OpenBaseRequested, this, &BaseSession::OpenChosen);
  connect(&form2, &TForm2::OpenBaseRequested, this, &BaseSession::OpenChosen);
  connect(&form1, &TForm1::Activated, this, &BaseSession::Remember);
  tables.SetOnMade([this](TableWindow& table) {
    connect(&table, &TableWindow::OpenBaseRequested, this, &BaseSession::OpenChosen);
    connect(&table, &TableWindow::NewBaseRequested, this, &BaseSession::CreateNew);
    connect(&table, &TableWindow::RecentBaseRequested, this, &BaseSession::OpenRecent);
    connect(&table, &TableWindow::ConsultationRequested, this, &BaseSession::ShowConsultation);
    connect(&table, &TableWindow::ClassicEditorRequested, this, &BaseSession::ShowClassicEditor);
    connect(&table, &TableWindow::GuideRequested, this, [this, &table] { ShowGuide(dialogs_, &table); });
    connect(&table, &TableWindow::AboutRequested, this,
            [this, &table] { dialogs_.About(&table, AboutText()); });
    table.SetRecentBases(recent_.List());
  });
}

// Dialogs go over the active window, or over the consultation window when no window is active.
QWidget* BaseSession::Parent() const {
  QWidget* active = QApplication::activeWindow();
  return active ? active : static_cast<QWidget*>(&form1_);
}

// The folder above the open base's: where a neighbouring base is likely.
QString BaseSession::ChooserStart() const {
  QDir here = QDir::current();
  // At the root, where cdUp fails, the current folder itself is used.
  return here.cdUp() ? here.absolutePath() : QDir::currentPath();
}

// Stops without switching when the table window will not let go of the base or the folder cannot
// be entered. The consultation ends before the directory changes, and the old base is forgotten
// only once the new folder is current.
bool BaseSession::OpenFolder(const QString& folder) {
  TableWindow* table = tables_.Table();
  if (table && !table->MayLeaveBase()) return false;
  form1_.EndConsultation();
  const storage::Status entered = storage::ChangeFolder(Native(folder));
  if (!entered.ok()) {
    ShowErrorBox(dialogs_, Parent(),
                 Texts::tr("Папка \"%1\" недоступна: %2")
                     .arg(Shown(folder), QString::fromStdString(entered.Reason())));
    return false;
  }
  // As at start-up: nothing of the base left behind is kept in memory.
  storage::ForgetBase(base_);
  form2_.ClearFields();
  // Only the branch where home_ is set and the consultation window is hidden connects the base and
  // calls Remember here.
  if (home_ && !form1_.isVisible()) {
    // The main window activates on the base when it is next shown.
    RunHandler(dialogs_, Parent(), [this] { storage::ConnectBase(base_); });
    Remember();
  } else {
    form1_.ActivateNow();
  }
  // The editor's status lines name the base now open, and count its objects.
  form2_.ShowBaseStatus();
  // With home_ set, the table window is shown; otherwise it is reloaded only when it is already
  // visible.
  if (table && home_) {
    table->ShowTable();
  } else if (table && table->isVisible()) {
    table->Reload();
  }
  return true;
}

void BaseSession::ShowConsultation() {
  form1_.show();
  form1_.raise();
  form1_.activateWindow();
}

// Connecting the base, filling the question fields and showing the editor all run inside
// RunHandler, which gets Parent() for its dialogs.
void BaseSession::ShowClassicEditor() {
  form1_.EndConsultation();
  RunHandler(dialogs_, Parent(), [this] {
    storage::ConnectBase(base_);
    form2_.FillQuestionFields(base_.QuestionSet);
    form2_.ShowEditor();
    form2_.ShowBaseStatus();
  });
}

void BaseSession::OpenChosen() {
  // A cancelled choice leaves everything as it was.
  if (const auto folder = AskForBase(dialogs_, Parent(), ChooserStart())) OpenFolder(*folder);
}

void BaseSession::CreateNew() {
  if (const auto folder = AskForNewBase(dialogs_, Parent(), ChooserStart())) OpenFolder(*folder);
}

void BaseSession::OpenRecent(const QString& folder) {
  // A recent folder that has lost its base is reported instead of opened, and is not removed from
  // the list here.
  if (!storage::HoldsBase(Native(folder))) {
    dialogs_.Message(Parent(), Texts::tr("В папке \"%1\" больше нет базы знаний.").arg(Shown(folder)));
    return;
  }
  OpenFolder(folder);
}

void BaseSession::Remember() {
  // Only a current folder that holds a base is added to the recent list, and it is added as an
  // absolute path.
  if (!storage::HoldsBase(".")) return;
  recent_.Add(QDir::currentPath());
  ShowRecent();
}

void BaseSession::ShowRecent() {
  // Queued: the menu may be the one whose item is still being triggered.
  QMetaObject::invokeMethod(
      this,
      [this] {
        // When no table window exists, nothing is refreshed.
        if (TableWindow* table = tables_.Table()) table->SetRecentBases(recent_.List());
      },
      Qt::QueuedConnection);
}

QString AboutText() {
  // The licence as the package states it (its copyright file, built in).
  QString licence;
  QString holder;
  QFile copyright(QStringLiteral(":/about/copyright"));
  if (copyright.open(QIODevice::ReadOnly | QIODevice::Text)) {
    const QStringList paragraphs = QString::fromUtf8(copyright.readAll()).split(QStringLiteral("\n\n"));
    for (const QString& paragraph : paragraphs) {
      const QStringList lines = paragraph.split(u'\n', Qt::SkipEmptyParts);
      for (const QString& line : lines)
        if (line.startsWith(QLatin1String("Copyright:"))) holder = line.mid(10).trimmed();
      // The standalone licence paragraph: its name, then its text.
      if (!lines.isEmpty() && lines[0].startsWith(QLatin1String("License:")) &&
          !paragraph.contains(QLatin1String("Files:"))) {
        licence = lines[0].mid(8).trimmed();
        for (const QString& line : lines.mid(1)) licence += u'\n' + line.trimmed();
      }
    }
  }
  return QCoreApplication::translate("BaseSession",
                                     "Квирлон %1\nОболочка экспертных систем: база знаний из объектов и "
                                     "вопросов, консультация по ней.\n\n© %2\nЛицензия: %3")
      .arg(QStringLiteral(KVIRLON_VERSION), holder, licence);
}
