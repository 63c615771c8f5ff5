// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QWidget>

// A status message: text that screen readers speak when it changes, without
// moving the focus, and that paints nothing on the screen. From Qt 6.8 on it
// is said with Qt's announcement event, which reaches AT-SPI and UI
// Automation alike. Qt 6.4 has no such event: there the message is
// presented as a notification that appears anew with each message, the role
// a screen reader announces when it appears.
class StatusMessage : public QWidget {
  Q_OBJECT

 public:
  explicit StatusMessage(QWidget* parent = nullptr);

  QString text() const { return text_; }
  // Says text, also when it equals the last message.
  void announce(const QString& text);

 private:
  QString text_;
};
