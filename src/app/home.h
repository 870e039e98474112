#pragma once
// Started from the desktop's menu, the base window is the program's home:
// it shows the base; the main window (the consultation) and the editor open
// from it and close back to it; closing it ends the program, once unsaved
// changes and a consultation under way are settled; and a base that another
// start of the program names comes to it.

#include <QObject>
#include <QString>

class BaseSession;
class Dialogs;
class TForm1;
class TableHost;
class TableWindow;

class Home : public QObject {
  Q_OBJECT

 public:
  Home(Dialogs& dialogs, TForm1& form1, TableHost& tables, BaseSession& session);

  // The working folder's base in the base window, in front.
  void Show();
  // A folder another start handed over (empty when it named none): the base
  // window comes to the front, on that base once the usual questions are
  // answered. While a modal box is open, it waits for the box to close.
  void Receive(const QString& folder);
  TableWindow* Window() const;

 signals:
  // The base window was closed: the program ends.
  void Ended();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ReceiveWaiting();

  Dialogs& dialogs_;
  TForm1& form1_;
  TableHost& tables_;
  BaseSession& session_;
  // Folders handed over while a modal box was open, in order.
  QStringList waiting_;
};
