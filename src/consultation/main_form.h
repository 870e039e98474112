#pragma once
// The main window: runs a consultation over the knowledge base in the
// working directory, and connects the base each time the user comes back
// to it from the editor window.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "consultation/save_result.h"
#include "inference/matching.h"
#include "storage/knowledge_base.h"
#include "storage/posix_file.h"

class Dialogs;
class QLabel;
class QWindow;
namespace Ui {
class TForm1;
}

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  TForm1(storage::KnowledgeBase& base, Dialogs& dialogs, QWidget* parent = nullptr);
  ~TForm1() override;

  // The consultation state: 0 idle, 1..5 asking question k, 6 and above
  // after the last question.
  std::int32_t QuestionNo = 0;
  // Answer[k] is the option last chosen for question k (1..5).
  inference::Answers Answer{};
  // Entry 0 is empty; option j of the group shows entry j + 1.
  std::vector<std::string> OptionList;
  int OptionCount = 0;

  // The program's style: the platform's own, with check boxes that answer
  // over their whole control. Set once, before any control is made.
  static void UseProgramStyle();

  // The result pane's lines (Windows-1251), each followed by CR LF.
  std::string PaneText() const;
  // The base and the answers the pane's listing agrees with, for the heading
  // of a saved result.
  ResultSummary Summary() const;
  const std::vector<std::string>& PaneLines() const { return pane_lines_; }

  void ResetConsultation();
  void BuildOptions(int k, const std::string& question_text);
  // Connects the base; runs by itself whenever the window becomes active
  // after another of the program's windows (or none) had the focus.
  void FormActivate();
  // The editor window was closed: this window comes back as the active one.
  void ReturnFromEditor();
  // Another base is about to be opened: a consultation under way ends as the
  // editor command ends it (the question whether to save the result first).
  void EndConsultation();
  // Runs the activation now, as when the window becomes active (errors in
  // the error box).
  void ActivateNow();
  // Whether closing this window ends the program (it does unless told
  // otherwise; not where another window is the program's home).
  void SetClosingEndsProgram(bool ends) { closing_ends_program_ = ends; }

 signals:
  // What this window asks of the editor window (Form2); the application
  // connects them. Each is handled before the emitting command goes on.
  void EditorRequested();  // show it, in front, as the active window
  void EditorHideRequested();
  // Fill the base name and question fields from `questions`.
  void EditorFieldsRequested(const storage::KbRecord& questions);
  // Refresh its status lines from the loaded tables.
  void EditorStatusRequested();
  // Ctrl+T: the base table.
  void TableRequested();
  // Ctrl+O: another base.
  void OpenBaseRequested();
  // An activation has connected the base in the working folder.
  void Activated();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  enum class LastFocus { kNone, kMain, kOther };

  void FormClose();
  void Button1Click();  // back
  void Button2Click();  // start
  void Button3Click();  // stop
  void Button4Click();  // save
  void Button5Click();  // next
  void Button6Click();  // editor
  void RadioGroup1Click(int index);
  void Memo1Change();
  void ListObject(int slot);
  // A consultation under way ends: the question whether to save, the reset
  // (after `before_reset`), then the saving.
  void FinishConsultation(const std::function<void()>& before_reset);
  void ReportNoMatch(bool matched);

  void AppendLine(const std::string& line);
  void ClearPane();
  void SetLabel(QLabel* label, const QString& text);
  void ShowEditor();
  void TellLeftOutRecords();
  // A message about the base's state, unless the activation before told the
  // same (each return from the editor would repeat it).
  void TellOnce(const QString& text);
  void OnFocusWindowChanged(QWindow* window);
  void Guard(void (TForm1::*handler)());

  Ui::TForm1* ui;
  storage::KnowledgeBase& base_;
  Dialogs& dialogs_;
  std::vector<std::string> pane_lines_;
  LastFocus last_focus_ = LastFocus::kNone;
  // The questions 1..answered_ whose answers the pane's listing agrees with.
  int answered_ = 0;
  bool activating_ = false;
  bool closing_ends_program_ = true;
  // The objects file whose extra records the user was told of.
  std::optional<storage::FileStamp> told_left_out_;
  // What this activation and the one before told with TellOnce.
  QString told_, told_before_;
};
