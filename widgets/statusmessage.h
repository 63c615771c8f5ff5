// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QWidget>

// A status message: text that screen readers speak when it changes, without
// moving the focus, and that paints nothing on the screen. It is presented
// as a notification that appears anew with each message, the role a screen
// reader announces when it appears. (Qt 6.8 has an announcement event for
// this; Qt 6.4 has not.)
class StatusMessage : public QWidget {
  Q_OBJECT

 public:
  explicit StatusMessage(QWidget* parent = nullptr);

  QString text() const { return text_; }
  // Presents text, also when it equals the last message.
  void announce(const QString& text);

 private:
  QString text_;
};
