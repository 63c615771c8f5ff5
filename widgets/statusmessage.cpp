// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#include "statusmessage.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class StatusMessageInterface : public QAccessibleWidget {
 public:
  explicit StatusMessageInterface(StatusMessage* message)
      : QAccessibleWidget(message, QAccessible::Notification) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<StatusMessage*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (className == u"StatusMessage")
    return new StatusMessageInterface(static_cast<StatusMessage*>(object));
  return nullptr;
}

}  // namespace

StatusMessage::StatusMessage(QWidget* parent) : QWidget(parent) {
  QAccessible::installFactory(&Factory);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  resize(0, 0);
  // Out of the tree until there is something to say.
  setVisible(false);
}

void StatusMessage::announce(const QString& text) {
  text_ = text;
  // A screen reader speaks a notification when it appears; it shows again
  // with each message so that a repeated one is heard too.
  hide();
  QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&nameChanged);
  show();
}
