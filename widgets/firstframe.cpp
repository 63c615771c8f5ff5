// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#include "firstframe.h"

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>
#include <utility>

namespace {

// Watches the window's events until its first paint, then leaves.
class FirstFrameWatcher : public QObject {
 public:
  FirstFrameWatcher(QWidget* window, std::function<void()> then)
      : QObject(window), window_(window), then_(std::move(then)) {
    window->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Paint) {
      // Unhooking before queuing keeps a second paint, arriving before the queued call runs, from
      // calling `then` twice.
      window_->removeEventFilter(this);
      // The filter sees the paint before the window handles it, so a direct call would run too
      // early. With the watcher as context, destroying the window first drops the call.
      QMetaObject::invokeMethod(
          this,
          [this] {
            then_();
            deleteLater();
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QWidget* window_;
  std::function<void()> then_;
};

}  // namespace

void AfterFirstFrame(QWidget* window, std::function<void()> then) {
  // The window owns the watcher, which otherwise deletes itself after the call.
  new FirstFrameWatcher(window, std::move(then));
}
