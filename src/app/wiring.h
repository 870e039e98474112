#pragma once
// How the windows work together: the main window asks the editor window to
// show, hide, fill its fields and refresh its status lines, and hears when
// the editor window is closed; either of them opens the base table. No
// window knows another.

#include <QObject>
#include <functional>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <memory>

class Dialogs;
class TForm1;
class TForm2;
class TableWindow;

void ConnectWindows(TForm1& form1, TForm2& form2);

// Where a window of `size` goes so that it does not cover `other` on
// `screen`: right of it, left, below or above, in that order; the screen's
// top left corner when there is no such room.
QPoint PlaceBeside(const QRect& other, const QSize& size, const QRect& screen);

// The base table, made when either window first asks for it (Ctrl+T, the
// editor's button), shown and raised on every later request. Closing the
// main window closes the table first, so that unsaved changes are asked
// about; kept open (the user went back), the main window stays too.
class TableHost : public QObject {
 public:
  TableHost(Dialogs& dialogs, TForm1& form1, TForm2& form2);
  ~TableHost() override;
  TableWindow* Table() const { return table_.get(); }
  void Open();
  // Called with the table once it is made (before it is first shown).
  void SetOnMade(std::function<void(TableWindow&)> on_made) { on_made_ = std::move(on_made); }
  // Started from the desktop's menu the table is the program's home: it
  // outlives the main window rather than closing with it.
  void MakeHome() { home_ = true; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Dialogs& dialogs_;
  QWidget& editor_;
  std::unique_ptr<TableWindow> table_;
  std::function<void(TableWindow&)> on_made_;
  bool home_ = false;
};
