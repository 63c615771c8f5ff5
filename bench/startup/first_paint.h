// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#pragma once

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

// Closes a window once it has painted for the first time, which ends the
// program: the close is queued, so the painted picture reaches the screen
// first.
class CloseAfterFirstPaint : public QObject {
 public:
  explicit CloseAfterFirstPaint(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Paint && !closing_) {
      closing_ = true;
      QMetaObject::invokeMethod(window_, &QWidget::close, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QWidget* window_;
  bool closing_ = false;
};
