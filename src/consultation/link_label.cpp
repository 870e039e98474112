#include "consultation/link_label.h"

#include <QDesktopServices>
#include <QMouseEvent>

LinkLabel::LinkLabel(QWidget* parent)
    : QLabel(parent), opener_([](const QUrl& url) { QDesktopServices::openUrl(url); }) {
  setCursor(Qt::PointingHandCursor);
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
  setPalette(palette);
  QFont font = this->font();
  font.setUnderline(true);
  setFont(font);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    // The outcome is not awaited and nothing is reported.
    opener_(QUrl(QStringLiteral("http://") + target_));
    event->accept();
    return;
  }
  QLabel::mousePressEvent(event);
}
