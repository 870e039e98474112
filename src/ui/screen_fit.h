#pragma once
// Windows sized to the screen they open on: a size the window asks for is
// cut to what the screen's available area (without panels and docks) holds,
// with room for the window manager's frame, so that no button ends up below
// the screen's edge on a small laptop or netbook screen. Header only: the
// print module uses it too.

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QWidget>
#include <algorithm>

// Room the window manager's frame takes around a window (title bar,
// borders), on the generous side.
inline constexpr int kFrameWidth = 16;
inline constexpr int kFrameHeight = 48;

// The available area of the screen `window` is on (or would open on).
inline QRect AvailableArea(const QWidget* window) {
  const QScreen* screen = window ? window->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 600);
}

// `wanted`, cut to fit the available area with the frame.
inline QSize FittedSize(const QWidget* window, QSize wanted) {
  const QRect area = AvailableArea(window);
  return QSize(std::min(wanted.width(), area.width() - kFrameWidth),
               std::min(wanted.height(), area.height() - kFrameHeight));
}

// Moves `window` (placed, not yet shown) back into the available area when
// it would stand over its edge, its frame included; a window that fits
// stays where it was put.
inline void MoveOntoScreen(QWidget* window) {
  const QRect area = AvailableArea(window);
  QRect frame(window->pos(), window->size() + QSize(kFrameWidth, kFrameHeight));
  if (frame.right() > area.right()) frame.moveRight(area.right());
  if (frame.bottom() > area.bottom()) frame.moveBottom(area.bottom());
  if (frame.left() < area.left()) frame.moveLeft(area.left());
  if (frame.top() < area.top()) frame.moveTop(area.top());
  if (frame.topLeft() != window->pos()) window->move(frame.topLeft());
}

// Resizes `window` to `wanted` as far as the screen holds it, and moves it
// back into the available area when it would stand over its edge.
inline void ResizeToFit(QWidget* window, QSize wanted) {
  window->resize(FittedSize(window, wanted));
  MoveOntoScreen(window);
}
