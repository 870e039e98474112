#pragma once
// How the windows work together: the main window asks the editor window to
// show, hide, fill its fields and refresh its status lines, and hears when
// the editor window is closed; either of them opens the base table. No
// window knows another.

#include <QObject>
#include <memory>

class Dialogs;
class TForm1;
class TForm2;
class TableWindow;

void ConnectWindows(TForm1& form1, TForm2& form2);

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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Dialogs& dialogs_;
  std::unique_ptr<TableWindow> table_;
};
