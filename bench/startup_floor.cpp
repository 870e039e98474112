// The floor for start-up: a minimal Qt Widgets program whose window, of the
// main window's size, changes its caption on its first activation. With
// --text the window also shows one line of text, which costs the font set-up
// that any window with text pays.

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <cstring>
#include <QWidget>

class FloorWindow : public QWidget {
 public:
  explicit FloorWindow(bool text) {
    if (text) (new QLabel(QStringLiteral("Квирлон"), this))->adjustSize();
    setFixedSize(559, 488);
    move(221, 171);
    setWindowTitle(QStringLiteral("Экспертная система"));
  }

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::WindowActivate && !activated_) {
      activated_ = true;
      setWindowTitle(QStringLiteral("Подключена база знаний: \"floor\""));
    }
    return QWidget::event(e);
  }

 private:
  bool activated_ = false;
};

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  FloorWindow window(argc > 1 && std::strcmp(argv[1], "--text") == 0);
  window.show();
  window.activateWindow();
  return app.exec();
}
