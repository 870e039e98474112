#include "app/home.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "app/base_session.h"
#include "app/wiring.h"
#include "consultation/main_form.h"
#include "table/table_window.h"

namespace {

bool SameFolder(const QString& a, const QString& b) {
  return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

// How often a folder handed over during a modal box looks whether the box
// has closed.
constexpr int kModalPollMs = 200;

}  // namespace

Home::Home(Dialogs& dialogs, TForm1& form1, TableHost& tables, BaseSession& session)
    : dialogs_(dialogs), form1_(form1), tables_(tables), session_(session) {
  form1.SetClosingEndsProgram(false);
  tables.MakeHome();
  session.MakeHome();
  form1.installEventFilter(this);
}

TableWindow* Home::Window() const { return tables_.Table(); }

void Home::Show() {
  const bool made = tables_.Table() == nullptr;
  tables_.Open();
  if (made) tables_.Table()->installEventFilter(this);
  session_.Remember();
}

void Home::Receive(const QString& folder) {
  if (QWidget* modal = QApplication::activeModalWidget()) {
    waiting_ << folder;
    modal->raise();
    modal->activateWindow();
    if (waiting_.size() == 1) QTimer::singleShot(kModalPollMs, this, &Home::ReceiveWaiting);
    return;
  }
  if (!folder.isEmpty() && !SameFolder(folder, QDir::currentPath())) {
    if (const auto chosen = AskForNamedFolder(dialogs_, Window(), folder)) session_.OpenFolder(*chosen);
  }
  Show();
}

void Home::ReceiveWaiting() {
  if (QApplication::activeModalWidget()) {
    QTimer::singleShot(kModalPollMs, this, &Home::ReceiveWaiting);
    return;
  }
  // The last folder named is the one she wants; the others were passed by.
  const QString folder = waiting_.last();
  waiting_.clear();
  Receive(folder);
}

bool Home::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Close) return QObject::eventFilter(watched, event);
  if (watched == &form1_) {
    // The consultation window closes back to the base window; a
    // consultation under way ends as its stop command ends it.
    form1_.EndConsultation();
  } else if (TableWindow* table = Window(); table && watched == table) {
    if (!table->MayLeaveBase()) {
      event->ignore();
      return true;
    }
    form1_.EndConsultation();
    form1_.hide();
    emit Ended();
  }
  return QObject::eventFilter(watched, event);
}
