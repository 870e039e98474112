#include "app/wiring.h"

#include <QEvent>

#include "consultation/main_form.h"
#include "editor/expsystem.h"
#include "table/table_window.h"

void ConnectWindows(TForm1& form1, TForm2& form2) {
  QObject::connect(&form1, &TForm1::EditorRequested, &form2, &TForm2::ShowEditor);
  QObject::connect(&form1, &TForm1::EditorHideRequested, &form2, &QWidget::hide);
  QObject::connect(&form1, &TForm1::EditorFieldsRequested, &form2, &TForm2::FillQuestionFields);
  QObject::connect(&form1, &TForm1::EditorStatusRequested, &form2, &TForm2::ShowBaseStatus);
  // Closing the editor leaves the main window active, once the editor is
  // really gone from the screen.
  QObject::connect(&form2, &TForm2::Closed, &form1, &TForm1::ReturnFromEditor,
                   Qt::QueuedConnection);
}

TableHost::TableHost(Dialogs& dialogs, TForm1& form1, TForm2& form2) : dialogs_(dialogs) {
  connect(&form1, &TForm1::TableRequested, this, &TableHost::Open);
  connect(&form2, &TForm2::TableRequested, this, &TableHost::Open);
  form1.installEventFilter(this);
}

TableHost::~TableHost() = default;

void TableHost::Open() {
  if (!table_) table_ = std::make_unique<TableWindow>(dialogs_);
  table_->ShowTable();
}

bool TableHost::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close && table_ && table_->isVisible() && !table_->close()) {
    event->ignore();
    return true;
  }
  return QObject::eventFilter(watched, event);
}
