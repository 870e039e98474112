#pragma once
// The main window: runs a consultation over the knowledge base in the
// working directory, and connects the base each time the user comes back
// to it from the editor window.

#include <QWidget>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

#include "inference/matching.h"
#include "storage/knowledge_base.h"

class Dialogs;
class QLabel;
class QWindow;
class TForm2;
namespace Ui {
class TForm1;
}

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  TForm1(storage::KnowledgeBase& base, Dialogs& dialogs, QWidget* parent = nullptr);
  ~TForm1() override;

  // The editor window this window shows, hides and fills (Form2).
  void AttachEditor(TForm2* editor);

  // The consultation state: 0 idle, 1..5 asking question k, 6 and above
  // after the last question.
  std::int32_t QuestionNo = 0;
  // Answer[k] is the option last chosen for question k (1..5).
  inference::Answers Answer{};
  // Entry 0 is empty; option j of the group shows entry j + 1.
  std::vector<std::string> OptionList;
  int OptionCount = 0;

  // The result pane's lines (Windows-1251), each followed by CR LF.
  std::string PaneText() const;
  const std::vector<std::string>& PaneLines() const { return pane_lines_; }

  void ResetConsultation();
  void BuildOptions(int k, const std::string& question_text);
  // Connects the base; runs by itself whenever the window becomes active
  // after another of the program's windows (or none) had the focus.
  void FormActivate();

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
  void ReportNoMatch(bool matched);

  void AppendLine(const std::string& line);
  void ClearPane();
  void SetLabel(QLabel* label, const QString& text);
  void ShowEditor();
  void TellLeftOutRecords();
  void OnFocusWindowChanged(QWindow* window);
  void Guard(void (TForm1::*handler)());

  Ui::TForm1* ui;
  storage::KnowledgeBase& base_;
  Dialogs& dialogs_;
  TForm2* Form2 = nullptr;
  std::vector<std::string> pane_lines_;
  LastFocus last_focus_ = LastFocus::kNone;
  bool activating_ = false;
  // Identity of the objects file whose extra records the user was told of.
  struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    std::int64_t modified_ns = 0;
    bool operator==(const FileStamp&) const = default;
  };
  FileStamp told_left_out_{};
};
