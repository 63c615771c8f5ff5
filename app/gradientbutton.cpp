/*
 * Draws a push button whose fill follows its state. Mouse enter and leave set hovered_, state()
 * combines it with the enabled and down flags of QAbstractButton, and paintEvent takes the style
 * stored for the result. A change of style or hover calls update() to schedule the repaint.
 */
#include "gradientbutton.h"

#include <QPainter>

GradientButton::GradientButton(QWidget* parent) : QAbstractButton(parent) {}

void GradientButton::setStateStyle(State state, const Style& style) {
  styles_[static_cast<int>(state)] = style;
  update();
}

GradientButton::State GradientButton::state() const {
  // The order sets the precedence: a pressed button under the mouse is Down, not Hot.
  if (!isEnabled()) return State::Disabled;
  if (isDown()) return State::Down;
  if (hovered_) return State::Hot;
  return State::Normal;
}

QSize GradientButton::sizeHint() const { return QSize(80, 25); }

void GradientButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintGradient(painter, rect(), stateStyle(state()).gradient);
  painter.drawText(rect(), Qt::AlignCenter, text());
}

void GradientButton::keyPressEvent(QKeyEvent* event) { QAbstractButton::keyPressEvent(event); }
void GradientButton::keyReleaseEvent(QKeyEvent* event) { QAbstractButton::keyReleaseEvent(event); }
void GradientButton::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}
void GradientButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}
