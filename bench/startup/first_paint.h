// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#pragma once

#include <unistd.h>

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>

// Closes a window once it has painted for the first time, which ends the
// program: the close is queued, so the painted picture reaches the screen
// first. Then, if STARTUP_FRAME_FD names an open file descriptor, it writes
// there the time of that moment on the steady clock, in nanoseconds, for the
// one who started the program to compare with its own clock.
class CloseAfterFirstPaint : public QObject {
 public:
  explicit CloseAfterFirstPaint(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Paint && !closing_) {
      closing_ = true;
      QMetaObject::invokeMethod(
          this,
          [this] {
            TellFrameTime();
            window_->close();
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  static void TellFrameTime() {
    const char* descriptor = std::getenv("STARTUP_FRAME_FD");
    if (!descriptor) return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    char line[32];
    const int length = std::snprintf(
        line, sizeof line, "%lld\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    if (length > 0 && write(std::atoi(descriptor), line, static_cast<std::size_t>(length)) < 0)
      std::perror("STARTUP_FRAME_FD");
  }

  QWidget* window_;
  bool closing_ = false;
};
