// Start-up: the command line first. Without a mode the program opens its
// windows: the application title, the main window, then the editor window
// hidden, and only then the main window shown; the event loop runs until the
// main window closes. Started from the desktop (--start), the base window is
// shown instead and the event loop runs until it closes. The other modes
// open no window and need no display.

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QIcon>
#include <QLocale>
#include <QImage>
#include <QPixmap>
#include <QScopeGuard>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>

#include "app/accessibility.h"
#include "app/base_session.h"
#include "app/home.h"
#include "app/instance.h"
#include "app/recent_bases.h"
#include "app/command_line.h"
#include "app/wiring.h"
#include "consultation/main_form.h"
#include "editor/expsystem.h"
#include "storage/knowledge_base.h"
#include "ui/dialogs.h"
#include "ui/start_window.h"
#include "ui/translations.h"
#include "window_icon_pixels.h"

namespace {

// Started from the desktop's menu or the file manager: one program per user
// and display, and the base window its home, on the base named, else the
// last one used, else the one the start window names.
// The program's windows on one base, wired as every start wires them.
struct ProgramWindows {
  ProgramWindows(Dialogs& dialogs, RecentBases& recent)
      : form1(base, dialogs),
        form2(base, dialogs),
        table(dialogs, form1, form2),
        session(base, dialogs, form1, form2, table, recent) {}

  storage::KnowledgeBase base;
  TForm1 form1;
  TForm2 form2;
  // The two windows know each other before anything else connects to them.
  bool connected = (ConnectWindows(form1, form2), true);
  TableHost table;
  BaseSession session;
};

// Fontconfig reads its configuration and its font caches, a third of the
// work of a start, on a thread of its own while the application connects to
// the display and sets itself up; the first window's text finds the fonts
// ready. Waited for before any text is measured: fontconfig would load them
// a second time for a caller that came early. Without a thread (none to be
// had), Qt sets fontconfig up itself when it first needs it.
class EarlyFontSetup {
 public:
  EarlyFontSetup() {
    // Qt removes DESKTOP_STARTUP_ID from the environment while the
    // application is made, and fontconfig reads the environment meanwhile:
    // moved to the end, the variable is removed without shifting another
    // one under the reader.
    if (const char* id = std::getenv("DESKTOP_STARTUP_ID")) {
      const std::string value = id;
      ::unsetenv("DESKTOP_STARTUP_ID");
      ::setenv("DESKTOP_STARTUP_ID", value.c_str(), 1);
    }
    try {
      thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
    }
  }
  ~EarlyFontSetup() { Wait(); }
  EarlyFontSetup(const EarlyFontSetup&) = delete;
  EarlyFontSetup& operator=(const EarlyFontSetup&) = delete;

  void Wait() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
};

int RunHome(Dialogs& dialogs, RecentBases& recent, const CommandLine& command,
            EarlyFontSetup& font_setup) {
  // A folder named is the working folder already.
  const QString named = command.folder.isEmpty() ? QString() : QDir::currentPath();
  SingleInstance instance(SingleInstance::SocketPath());
  switch (instance.HandOverOrListen(named)) {
    case SingleInstance::Outcome::kHandedOver:
      return kExitDone;
    case SingleInstance::Outcome::kUnanswered:
      std::fprintf(
          stderr, "%s\n",
          qUtf8Printable(QCoreApplication::translate(
              "main", "kvirlon: Квирлон уже запущен, но не отвечает; открывается ещё одно окно")));
      break;
    case SingleInstance::Outcome::kFirst:
    case SingleInstance::Outcome::kAlone:
      break;
  }
  // Past the hand-over: a start that hands its folder over measures no text
  // and waits for fontconfig only on its way out.
  font_setup.Wait();
  // Until the base window is up, a folder handed over is the start window's
  // choice, or waits for the base window.
  QStringList early;
  const QMetaObject::Connection before_home =
      QObject::connect(&instance, &SingleInstance::FolderReceived, [&early](const QString& folder) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
          auto* start = qobject_cast<StartWindow*>(window);
          if (start && start->isVisible()) {
            start->TakeFolder(folder);
            return;
          }
        }
        early << folder;
      });
  std::optional<QString> folder =
      named.isEmpty() ? recent.LastWithBase() : AskForNamedFolder(dialogs, nullptr, named);
  if (!folder) folder = ChooseStartBase(dialogs, recent);
  if (!folder) return kExitDone;
  QString error;
  if (!EnterFolder(*folder, error)) {
    ShowErrorBox(dialogs, nullptr, error);
    return kExitError;
  }

  ProgramWindows windows(dialogs, recent);
  Home home(dialogs, windows.form1, windows.table, windows.session);
  QObject::disconnect(before_home);
  QObject::connect(&instance, &SingleInstance::FolderReceived, &home, &Home::Receive);
  QObject::connect(&home, &Home::Ended, &home, &QCoreApplication::quit, Qt::QueuedConnection);
  home.Show();
  for (const QString& handed : early) home.Receive(handed);
  return QApplication::exec();
}

int RunWindows(int argc, char* argv[], const CommandLine& command) {
  EarlyFontSetup font_setup;
  QApplication app(argc, argv);
  // Waited for before the application goes, on every way out: Qt's font
  // database takes fontconfig's configuration down with it.
  const auto fonts_before_application = qScopeGuard([&font_setup] { font_setup.Wait(); });
  InstallTranslations(QLocale::system());
  // The title is only ever used for the boxes' titles: no display name is set,
  // so nothing is appended to the window captions.
  QApplication::setApplicationName(QStringLiteral("kvirlon"));
  QApplication::setApplicationVersion(QStringLiteral(KVIRLON_VERSION));
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(
      QImage(kIconPixels, kIconWidth, kIconHeight, kIconWidth * 4, QImage::Format_RGBA8888))));
  // The task bar names the window after the desktop entry "Квирлон".
  QApplication::setDesktopFileName(QStringLiteral("org.example.kvirlon"));
  QApplication::setQuitOnLastWindowClosed(false);
  QFont font(QStringLiteral("Sans Serif"), 8);
  font.setStyleHint(QFont::SansSerif);
  QApplication::setFont(font);
  InstallWindowAccessibility();
  TForm1::UseProgramStyle();

  MessageBoxDialogs dialogs;
  RecentBases recent(RecentBases::DefaultFile());
  if (command.start) return RunHome(dialogs, recent, command, font_setup);

  font_setup.Wait();
  ProgramWindows windows(dialogs, recent);
  windows.form1.show();
  windows.form1.activateWindow();
  return QApplication::exec();
}

QtMessageHandler default_handler = nullptr;
// Why a PDF is not written without the platform plugin, in the user's
// language: read while a plain application holds the translations, since
// Qt ends the program inside the GUI application's constructor.
QString no_platform;

// Without its platform plugin (the file missing or unreadable) Qt ends the
// program with abort(); a mode that writes a file ends as a failed write
// does instead: status 2, and why.
void EndWithoutPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    if (default_handler) default_handler(type, context, message);
    return;
  }
  std::fprintf(stderr, "kvirlon: %s\n",
               no_platform.arg(message.section(u'\n', 0, 0)).toUtf8().constData());
  std::_Exit(kExitError);
}

}  // namespace

int main(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  // The mode decides which application object the program needs; the help's
  // texts are read again once the translations are in.
  CommandLine command = ParseCommandLine(arguments);
  if (command.mode == CommandLine::Mode::kExit) {
    QCoreApplication app(argc, argv);
    InstallTranslations(QLocale::system());
    return RunTool(ParseCommandLine(arguments));
  }
  // Text layout needs a GUI application.
  const bool laid_out = command.mode == CommandLine::Mode::kExportPdf ||
                        (command.mode == CommandLine::Mode::kExportKey && !command.key_text);
  {
    // The folder is entered with the texts in the user's language; the
    // modes that need no other application run in this one.
    QCoreApplication app(argc, argv);
    InstallTranslations(QLocale::system());
    QString error;
    // An import may go into a folder that does not exist yet; it makes the
    // folder once it has something to write there.
    const bool importing = command.mode == CommandLine::Mode::kImportCsv;
    if (!EnterFolder(command.folder, error, importing, &command.make_folder)) {
      std::fprintf(stderr, "%s\n", error.toUtf8().constData());
      return kExitError;
    }
    if (command.mode != CommandLine::Mode::kWindows && !laid_out) return RunTool(command);
    no_platform = QCoreApplication::translate("CommandLine",
                                              "PDF не записан: Qt не загрузил модуль, которым программа "
                                              "раскладывает текст без экрана (платформу offscreen): %1");
  }
  if (command.mode == CommandLine::Mode::kWindows) return RunWindows(argc, argv, command);
  // The offscreen platform needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  default_handler = qInstallMessageHandler(EndWithoutPlatform);
  QGuiApplication app(argc, argv);
  return RunTool(command);
}
