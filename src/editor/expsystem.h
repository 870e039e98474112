#pragma once
// The editor window: stores the base name and the five questions, adds
// objects to the end of the objects file, clears it, and says what to enter.

#include <QWidget>

#include "storage/knowledge_base.h"

class Dialogs;
class QLabel;
namespace Ui {
class TForm2;
}

class TForm2 : public QWidget {
  Q_OBJECT

 public:
  TForm2(storage::KnowledgeBase& base, Dialogs& dialogs, QWidget* parent = nullptr);
  ~TForm2() override;

  // Makes the window's controls; every call below makes them when needed.
  void BuildForm();
  // Brings the window to the front as the active window.
  void ShowEditor();
  // Base name and questions from `questions` into Edit12 and Edit7..Edit11.
  void FillQuestionFields(const storage::KbRecord& questions);
  // Label15 emptied; Label17 names the base (or says there is none) and
  // Label18 counts the objects, from the loaded tables.
  void ShowBaseStatus();
  // Every field emptied (another base was opened).
  void ClearFields();

 signals:
  // The user closed (hid) the window.
  void Closed();
  // The base table was asked for (its button, or Ctrl+T).
  void TableRequested();
  // Another base was asked for (Ctrl+O).
  void OpenBaseRequested();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Escape closes the window, as it does a tool window's.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Button1Click();  // clear the objects file
  void Button2Click();  // add an object
  void Button3Click();  // save the base name and questions
  void Button4Click();  // help
  void SetLabel(QLabel* label, const QString& text);
  // A change of a base that can only be read (or whose files are links or
  // devices) refused in one message; false when the change may go on.
  bool Refused();
  QString CountLine(int count) const;

  Ui::TForm2* ui = nullptr;
  storage::KnowledgeBase& base_;
  Dialogs& dialogs_;
};
