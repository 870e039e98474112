#pragma once
// A label that opens "http://" + its target in the desktop's web browser when
// the left mouse button goes down on it.

#include <QLabel>
#include <QUrl>
#include <functional>

class LinkLabel : public QLabel {
  Q_OBJECT

 public:
  explicit LinkLabel(QWidget* parent = nullptr);

  void SetTarget(const QString& target) { target_ = target; }
  const QString& Target() const { return target_; }
  // Replaces the desktop's URL handler (tests).
  void SetOpener(std::function<void(const QUrl&)> opener) { opener_ = std::move(opener); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QString target_;
  std::function<void(const QUrl&)> opener_;
};
