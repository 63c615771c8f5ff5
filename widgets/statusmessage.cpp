// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#include "statusmessage.h"

#include <QAccessible>
#include <QAccessibleWidget>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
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
#endif

StatusMessage::StatusMessage(QWidget* parent) : QWidget(parent) {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
  QAccessible::installFactory(&Factory);
#endif
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  resize(0, 0);
  // Out of the tree (with Qt 6.4, until there is something to say).
  setVisible(false);
}

void StatusMessage::announce(const QString& text) {
  text_ = text;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  // Said on behalf of the window: the message itself stays out of the tree.
  QAccessibleAnnouncementEvent announcement(window(), text);
  QAccessible::updateAccessibility(&announcement);
#else
  // A screen reader speaks a notification when it appears; it shows again
  // with each message so that a repeated one is heard too.
  hide();
  QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&nameChanged);
  show();
#endif
}
