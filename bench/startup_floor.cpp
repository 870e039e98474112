// The floor for start-up: a minimal Qt Widgets program whose window, of the
// main window's size, changes its caption on its first activation.

#include <QApplication>
#include <QEvent>
#include <QWidget>

class FloorWindow : public QWidget {
 public:
  FloorWindow() {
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
  FloorWindow window;
  window.show();
  window.activateWindow();
  return app.exec();
}
