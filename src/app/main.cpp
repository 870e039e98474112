// Start-up: the application title, the main window, then the editor window
// hidden, and only then the main window shown; the event loop runs until the
// main window closes.

#include <QApplication>
#include <QFont>
#include <QIcon>

#include "app/accessibility.h"
#include "app/wiring.h"
#include "consultation/main_form.h"
#include "editor/expsystem.h"
#include "storage/knowledge_base.h"
#include "ui/dialogs.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // The title is only ever used for the boxes' titles: no display name is set,
  // so nothing is appended to the window captions.
  QApplication::setApplicationName(QStringLiteral("kvirlon"));
  QApplication::setApplicationVersion(QStringLiteral(KVIRLON_VERSION));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kvirlon.png")));
  // The task bar names the window after the desktop entry "Квирлон".
  QApplication::setDesktopFileName(QStringLiteral("org.example.kvirlon"));
  QApplication::setQuitOnLastWindowClosed(false);
  QFont font(QStringLiteral("Sans Serif"), 8);
  font.setStyleHint(QFont::SansSerif);
  QApplication::setFont(font);
  InstallWindowAccessibility();

  storage::KnowledgeBase base;
  MessageBoxDialogs dialogs;
  TForm1 form1(base, dialogs);
  TForm2 form2(base, dialogs);
  ConnectWindows(form1, form2);
  TableHost table(dialogs, form1, form2);

  form1.show();
  form1.activateWindow();
  return app.exec();
}
