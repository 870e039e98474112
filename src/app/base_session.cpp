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
#include "storage/posix_file.h"
#include "table/table_window.h"
#include "ui/dialogs.h"
#include "ui/widget_text.h"

namespace {

// The texts of the base's choice, in the catalogues' context "BaseSession".
class Texts {
  Q_DECLARE_TR_FUNCTIONS(BaseSession)
};

std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

bool HasSample(const QString& folder) {
  return QFileInfo::exists(folder + u'/' + QString::fromUtf8(storage::kObjectsFileName)) &&
         QFileInfo::exists(folder + u'/' + QString::fromUtf8(storage::kQuestionsFileName));
}

QString Shown(const QString& folder) { return QDir::toNativeSeparators(folder); }

}  // namespace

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

std::optional<QString> AskForBase(Dialogs& dialogs, QWidget* parent, const QString& start) {
  const auto folder = dialogs.ChooseFolder(parent, Texts::tr("Открыть базу знаний: папка базы"), start);
  if (!folder) return std::nullopt;
  if (storage::HoldsBase(Native(*folder))) return folder;
  if (dialogs.Ask(parent, Texts::tr("В папке \"%1\" нет базы знаний (файлов \"%2\" и \"%3\"). "
                                    "Создать в ней новую базу?")
                              .arg(Shown(*folder), QString::fromUtf8(storage::kQuestionsFileName),
                                   QString::fromUtf8(storage::kObjectsFileName))))
    return folder;
  return std::nullopt;
}

std::optional<QString> AskForNewBase(Dialogs& dialogs, QWidget* parent, const QString& start) {
  const auto folder = dialogs.ChooseFolder(
      parent, Texts::tr("Новая база знаний: выберите или создайте для неё папку"), start);
  if (!folder) return std::nullopt;
  if (!storage::HoldsBase(Native(*folder))) return folder;
  const QString name = ToUi(storage::BaseNameAt(Native(*folder)));
  const QString question = name.isEmpty()
                               ? Texts::tr("В папке \"%1\" уже есть база знаний. Открыть её?")
                               : Texts::tr("В папке \"%1\" уже есть база знаний «%2». Открыть её?");
  if (dialogs.Ask(parent, question.arg(Shown(*folder), name))) return folder;
  return std::nullopt;
}

std::optional<QString> CopySample(Dialogs& dialogs, QWidget* parent) {
  const QString sample = SampleFolder();
  if (sample.isEmpty()) {
    ShowErrorBox(dialogs, parent,
                 Texts::tr("Пример базы знаний не найден: программа установлена не полностью"));
    return std::nullopt;
  }
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QString target = documents + u'/' + Texts::tr("Квирлон — пример");
  for (int n = 2; QFileInfo::exists(target); ++n)
    target = documents + u'/' + Texts::tr("Квирлон — пример %1").arg(n);
  storage::Status status = storage::MakeFolders(Native(target));
  for (const char* name : {storage::kQuestionsFileName, storage::kObjectsFileName}) {
    std::string bytes;
    if (status.ok()) status = storage::ReadFile(Native(sample) + "/" + name, bytes);
    if (status.ok()) status = storage::ReplaceFile(Native(target) + "/" + name, bytes);
  }
  if (!status.Made()) {
    ShowErrorBox(dialogs, parent,
                 Texts::tr("Пример не скопирован в \"%1\": %2")
                     .arg(Shown(target), QString::fromStdString(status.ToString())));
    return std::nullopt;
  }
  return target;
}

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
    }
    if (folder) return folder;
  }
}

BaseSession::BaseSession(storage::KnowledgeBase& base, Dialogs& dialogs, TForm1& form1,
                         TForm2& form2, TableHost& tables, RecentBases& recent)
    : base_(base),
      dialogs_(dialogs), form1_(form1), form2_(form2), tables_(tables), recent_(recent) {
  connect(&form1, &TForm1::OpenBaseRequested, this, &BaseSession::OpenChosen);
  connect(&form2, &TForm2::OpenBaseRequested, this, &BaseSession::OpenChosen);
  connect(&form1, &TForm1::Activated, this, &BaseSession::Remember);
  tables.SetOnMade([this](TableWindow& table) {
    connect(&table, &TableWindow::OpenBaseRequested, this, &BaseSession::OpenChosen);
    connect(&table, &TableWindow::NewBaseRequested, this, &BaseSession::CreateNew);
    connect(&table, &TableWindow::RecentBaseRequested, this, &BaseSession::OpenRecent);
    table.SetRecentBases(recent_.List());
  });
}

QWidget* BaseSession::Parent() const {
  QWidget* active = QApplication::activeWindow();
  return active ? active : static_cast<QWidget*>(&form1_);
}

// The folder above the open base's: where a neighbouring base is likely.
QString BaseSession::ChooserStart() const {
  QDir here = QDir::current();
  return here.cdUp() ? here.absolutePath() : QDir::currentPath();
}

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
  form1_.ActivateNow();
  // The editor's status lines name the base now open, and count its objects.
  form2_.ShowBaseStatus();
  if (table && table->isVisible()) table->Reload();
  return true;
}

void BaseSession::OpenChosen() {
  if (const auto folder = AskForBase(dialogs_, Parent(), ChooserStart())) OpenFolder(*folder);
}

void BaseSession::CreateNew() {
  if (const auto folder = AskForNewBase(dialogs_, Parent(), ChooserStart())) OpenFolder(*folder);
}

void BaseSession::OpenRecent(const QString& folder) {
  if (!storage::HoldsBase(Native(folder))) {
    dialogs_.Message(Parent(), Texts::tr("В папке \"%1\" больше нет базы знаний.").arg(Shown(folder)));
    return;
  }
  OpenFolder(folder);
}

void BaseSession::Remember() {
  if (!storage::HoldsBase(".")) return;
  recent_.Add(QDir::currentPath());
  ShowRecent();
}

void BaseSession::ShowRecent() {
  // Queued: the menu may be the one whose item is still being triggered.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (TableWindow* table = tables_.Table()) table->SetRecentBases(recent_.List());
      },
      Qt::QueuedConnection);
}
