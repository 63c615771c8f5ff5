// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#include "gradientpanel.h"

#include <QPainter>

GradientPanel::GradientPanel(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
}

void GradientPanel::setCaption(const QString& caption) {
  caption_ = caption;
  // Screen readers read the caption as the panel's name; setting the name
  // also sends them the NameChanged event, so the change is announced.
  setAccessibleName(caption);
  updateGeometry();
  update();
}

void GradientPanel::setDegrade(const Gradient& degrade) {
  degrade_ = degrade;
  update();
}

void GradientPanel::setToColor(const QColor& color) {
  degrade_.ToColor = color;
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
  paintGradient(painter, contentsRect(), degrade_);
  // The window text colour where it reads on the gradient, so a dark
  // desktop palette cannot put white text on a white-to-colour panel.
  painter.setPen(textColorOn(degrade_, palette().color(QPalette::WindowText)));
  painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
  drawFrame(&painter);
}
