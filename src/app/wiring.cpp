#include "app/wiring.h"

#include "consultation/main_form.h"
#include "editor/expsystem.h"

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
