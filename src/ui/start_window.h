#pragma once
// The start window, shown when the program is started from the desktop's
// menu and has no base to open: the bases used before (the last one chosen,
// Enter opens it), a base in another folder, a new base, or the sample.

#include <QDialog>
#include <QList>

#include "ui/dialogs.h"

class QListWidget;
class QPushButton;

class StartWindow : public QDialog {
  Q_OBJECT

 public:
  explicit StartWindow(const QList<RecentBase>& recent, QWidget* parent = nullptr);
  // What the user chose once the window closed (kQuit when closed otherwise).
  StartChoice Choice() const { return choice_; }
  // Another start of the program named `folder`: the window closes with it
  // as the choice.
  void TakeFolder(const QString& folder);

 signals:
  // F1 or "Руководство": the guide.
  void GuideRequested();

 private:
  void Choose(StartChoice::Kind kind);

  QList<RecentBase> recent_;
  QListWidget* list_;
  QPushButton* open_recent_;
  StartChoice choice_;
};
