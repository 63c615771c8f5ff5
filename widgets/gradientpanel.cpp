// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#include "gradientpanel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace {

// A panel, never a window (Qt presents a QFrame as a "border", which a
// screen reader takes for a window of its own), named by its caption unless
// given a name of its own.
class GradientPanelInterface : public QAccessibleWidget {
 public:
  explicit GradientPanelInterface(GradientPanel* panel)
      : QAccessibleWidget(panel, QAccessible::Pane) {}

  QString text(QAccessible::Text t) const override {
    QString text = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && text.isEmpty())
      text = static_cast<GradientPanel*>(widget())->caption();
    return text;
  }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (className == u"GradientPanel")
    return new GradientPanelInterface(static_cast<GradientPanel*>(object));
  return nullptr;
}

}  // namespace

GradientPanel::GradientPanel(QWidget* parent) : QFrame(parent) {
  QAccessible::installFactory(&Factory);
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
}

void GradientPanel::setCaption(const QString& caption) {
  caption_ = caption;
  if (accessibleName().isEmpty()) {
    QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
  }
  updateGeometry();
  update();
}

void GradientPanel::setDegrade(const Gradient& degrade) {
  degrade_ = degrade;
  update();
}

void GradientPanel::setToColor(const QColor& colour) {
  degrade_.ToColor = colour;
  update();
}

QSize GradientPanel::sizeHint() const {
  const QFontMetrics metrics = fontMetrics();
  const int frame = 2 * frameWidth();
  return QSize(metrics.horizontalAdvance(caption_) + 2 * metrics.height() + frame,
               2 * metrics.height() + frame);
}

void GradientPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintGradient(painter, contentsRect(), degrade_);
  // The window text colour where it reads on the gradient, so a dark
  // desktop palette cannot put white text on a white-to-colour panel.
  painter.setPen(TextColourOn(degrade_, palette().color(QPalette::WindowText)));
  painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
  drawFrame(&painter);
}
