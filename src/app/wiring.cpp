#include "app/wiring.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "consultation/main_form.h"
#include "editor/expsystem.h"
#include "table/table_window.h"

namespace {

// The editor is a tool window of the main window: the window manager keeps
// it above the main window only. (A tool window that belongs to no window is
// kept above every window of the program, the base table included.) With
// the main window hidden, it belongs to the window it was opened from.
class ToolOfMainWindow : public QObject {
 public:
  ToolOfMainWindow(QWidget& tool, QWidget& main) : QObject(&tool), tool_(tool), main_(main) {
    tool.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The platform window exists and is not mapped yet: the moment to say
    // whose tool window it is.
    if (watched == &tool_ && event->type() == QEvent::Show && tool_.windowHandle()) {
      QWidget* owner = main_.isVisible() ? &main_ : QApplication::activeWindow();
      if (owner && owner != &tool_) {
        owner->winId();
        tool_.windowHandle()->setTransientParent(owner->windowHandle());
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget& tool_;
  QWidget& main_;
};

}  // namespace

QPoint PlaceBeside(const QRect& other, const QSize& size, const QRect& screen) {
  const int top =
      std::clamp(other.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height()));
  const int left = std::clamp(other.left(), screen.left(),
                              std::max(screen.left(), screen.right() + 1 - size.width()));
  if (screen.right() - other.right() >= size.width()) return {other.right() + 1, top};
  if (other.left() - screen.left() >= size.width()) return {other.left() - size.width(), top};
  if (screen.bottom() - other.bottom() >= size.height()) return {left, other.bottom() + 1};
  if (other.top() - screen.top() >= size.height()) return {left, other.top() - size.height()};
  // No room beside it: the screen's top left corner, in front.
  return screen.topLeft();
}

void ConnectWindows(TForm1& form1, TForm2& form2) {
  new ToolOfMainWindow(form2, form1);
  QObject::connect(&form1, &TForm1::EditorRequested, &form2, &TForm2::ShowEditor);
  QObject::connect(&form1, &TForm1::EditorHideRequested, &form2, &QWidget::hide);
  QObject::connect(&form1, &TForm1::EditorFieldsRequested, &form2, &TForm2::FillQuestionFields);
  QObject::connect(&form1, &TForm1::EditorStatusRequested, &form2, &TForm2::ShowBaseStatus);
  // Closing the editor leaves the main window active, once the editor is
  // really gone from the screen.
  QObject::connect(&form2, &TForm2::Closed, &form1, &TForm1::ReturnFromEditor, Qt::QueuedConnection);
}

TableHost::TableHost(Dialogs& dialogs, TForm1& form1, TForm2& form2)
    : dialogs_(dialogs), editor_(form2) {
  connect(&form1, &TForm1::TableRequested, this, &TableHost::Open);
  connect(&form2, &TForm2::TableRequested, this, &TableHost::Open);
  form1.installEventFilter(this);
}

TableHost::~TableHost() = default;

void TableHost::Open() {
  if (!table_) {
    table_ = std::make_unique<TableWindow>(dialogs_);
    if (on_made_) on_made_(*table_);
    // Where the editor does not cover it, when the screen has the room.
    if (editor_.isVisible()) {
      const QScreen* screen = editor_.screen();
      table_->move(PlaceBeside(editor_.frameGeometry(), table_->frameGeometry().size(),
                               screen ? screen->availableGeometry() : QRect()));
    }
  }
  table_->ShowTable();
}

bool TableHost::eventFilter(QObject* watched, QEvent* event) {
  if (!home_ && event->type() == QEvent::Close && table_ && table_->isVisible() && !table_->close()) {
    event->ignore();
    return true;
  }
  return QObject::eventFilter(watched, event);
}
