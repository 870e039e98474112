#pragma once
// The base as a document: where it comes from (the start window, a folder
// chosen, a new folder, the sample) and switching to another one while the
// program runs. The working folder is always the open base's folder, so every
// window goes on working on the base's relative file names.

#include <QObject>
#include <QString>
#include <optional>

class Dialogs;
class QWidget;
class RecentBases;
class TForm1;
class TForm2;
class TableHost;
namespace storage {
class KnowledgeBase;
}

// The sample base that comes with the program: its folder, or empty when it
// cannot be found.
QString SampleFolder();

// "Открыть базу…": a base chosen by one of its files or its folder; a folder
// without a base is said so, and a new base is made there (named after the
// folder) only when the user agrees. Nothing when cancelled.
std::optional<QString> AskForBase(Dialogs& dialogs, QWidget* parent, const QString& start);
// "Новая база…": the user types the new base's name where it is to be, as a
// file is saved; the folder of that name is made, and a base named so in it.
// A name that already holds a base is opened only when the user agrees.
std::optional<QString> AskForNewBase(Dialogs& dialogs, QWidget* parent, const QString& start);
// A folder named from outside (the command line, a second start): its base,
// or, when it holds none and the user agrees, a new base made there.
std::optional<QString> AskForNamedFolder(Dialogs& dialogs, QWidget* parent, const QString& folder);
// A new base in `folder` (made when missing): named `name`, no questions, no
// objects. False after the error box.
bool MakeBase(Dialogs& dialogs, QWidget* parent, const QString& folder, const QString& name);
// "Пример": the sample copied into a new folder under the user's documents
// folder; nothing (after an error box) when it cannot be.
std::optional<QString> CopySample(Dialogs& dialogs, QWidget* parent);

// Started from the desktop's menu with no base to open: the start window
// until the user names a base, or nothing (the program ends).
std::optional<QString> ChooseStartBase(Dialogs& dialogs, const RecentBases& recent);

class BaseSession : public QObject {
 public:
  BaseSession(storage::KnowledgeBase& base, Dialogs& dialogs, TForm1& form1, TForm2& form2,
              TableHost& tables, RecentBases& recent);

  // Leaves the base open now (unsaved changes of the base window and a
  // consultation under way are asked about first) and opens the one in
  // `folder`: the main window's activation runs there, the editor's fields
  // are emptied, the base window reads it. False when the user stayed.
  bool OpenFolder(const QString& folder);
  void OpenChosen();
  void CreateNew();
  void OpenRecent(const QString& folder);
  // Started from the desktop's menu: the base window is where the base is
  // worked on; the main window, hidden until asked for, is not activated on
  // a base switch.
  void MakeHome() { home_ = true; }

  // The base window's "Консультация": the main window in front, activated
  // on the base in the files.
  void ShowConsultation();
  // "Редактор (классический)": a consultation under way ends as the main
  // window's editor command ends it; the editor comes up filled from the
  // base in the files.
  void ShowClassicEditor();
  // After an activation, or a base opened in the base window: the working
  // folder goes first in the recent list when it holds a base.
  void Remember();

 private:
  void ShowRecent();
  QWidget* Parent() const;
  QString ChooserStart() const;

  storage::KnowledgeBase& base_;
  Dialogs& dialogs_;
  TForm1& form1_;
  TForm2& form2_;
  TableHost& tables_;
  RecentBases& recent_;
  bool home_ = false;
};

// "О программе": the name, the version and the licence.
QString AboutText();
