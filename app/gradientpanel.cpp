/*
 * Paints a centred caption over a gradient fill. Each setter stores its value and calls update(),
 * so changes made together share one repaint.
 */
#include "gradientpanel.h"

#include <QPainter>

GradientPanel::GradientPanel(QWidget* parent) : QFrame(parent) {}

void GradientPanel::setCaption(const QString& caption) {
  caption_ = caption;
  update();
}

void GradientPanel::setDegrade(const Gradient& degrade) {
  degrade_ = degrade;
  update();
}

void GradientPanel::setToColor(const QColor& color) {
  // Keeps the other settings of the last setDegrade.
  degrade_.ToColor = color;
  update();
}

QSize GradientPanel::sizeHint() const { return QSize(200, 40); }

void GradientPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintGradient(painter, rect(), degrade_);
  painter.drawText(rect(), Qt::AlignCenter, caption_);
}
