// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#include "gradientbutton.h"

#include <QKeyEvent>
#include <QPainter>

// Paints a button in one of four styles, chosen anew at each paint. state() combines the base
// class's enabled and down flags with hovered_, which the enter and leave handlers keep, and
// paintEvent() looks up the matching entry of styles_. The constructor fills those entries from
// the palette once, while the preferred text colour is read from the palette at each paint.
GradientButton::GradientButton(QWidget* parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::StrongFocus);
  const QColor face = palette().color(QPalette::Button);
  const QColor light = palette().color(QPalette::Light);
  const QColor dark = palette().color(QPalette::Dark);
  styles_[static_cast<int>(State::Normal)] = {{Qt::white, face}, light, dark};
  styles_[static_cast<int>(State::Hot)] = {{Qt::white, face.lighter(110)}, light, dark};
  // Swapping both the gradient ends and the border colours makes the button look pushed in.
  styles_[static_cast<int>(State::Down)] = {{face, Qt::white}, dark, light};
  styles_[static_cast<int>(State::Disabled)] = {{face, face}, dark, dark};
}

void GradientButton::setStateStyle(State state, const Style& style) {
  styles_[static_cast<int>(state)] = style;
  update();
}

GradientButton::State GradientButton::state() const {
  // The order decides: a button held down under the mouse is also hovered, so Down must be tested
  // before Hot.
  if (!isEnabled()) return State::Disabled;
  if (isDown()) return State::Down;
  if (hovered_) return State::Hot;
  return State::Normal;
}

QSize GradientButton::sizeHint() const {
  const QFontMetrics metrics = fontMetrics();
  // Half a line height of room on each side: text 50 wide in a font 16 high gives 66 by 32.
  return QSize(metrics.horizontalAdvance(text()) + 2 * metrics.height(), 2 * metrics.height());
}

void GradientButton::paintEvent(QPaintEvent*) {
  const Style& style = stateStyle(state());
  const QRect area = rect();
  QPainter painter(this);
  PaintGradient(painter, area.adjusted(1, 1, -1, -1), style.gradient);

  painter.fillRect(area.left(), area.top(), area.width(), 1, style.borderHighlight);
  painter.fillRect(area.left(), area.top(), 1, area.height(), style.borderHighlight);
  // Drawn after the highlight, the shadow takes the top right and bottom left corners.
  painter.fillRect(area.left(), area.bottom(), area.width(), 1, style.borderShadow);
  painter.fillRect(area.right(), area.top(), 1, area.height(), style.borderShadow);

  const QColor textColour = TextColourOn(style.gradient, palette().color(QPalette::ButtonText));
  painter.setPen(textColour);
  painter.drawText(area, Qt::AlignCenter | Qt::TextShowMnemonic, text());

  if (hasFocus()) {
    painter.setPen(QPen(textColour, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the rectangle's width, hence 4: at width 100
    // it spans 3 to 96, leaving three pixels on either side.
    painter.drawRect(area.adjusted(3, 3, -4, -4));
  }
}

void GradientButton::keyPressEvent(QKeyEvent* event) {
  // Enter and Return click at once, as on a default push button; a held
  // key's repeats must not click again. Space is QAbstractButton's: down
  // on press, click on release, repeats ignored.
  if (event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return) {
    if (!event->isAutoRepeat()) click();
    event->accept();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

void GradientButton::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return) {
    // The press has already clicked, so the release is consumed here.
    event->accept();
    return;
  }
  QAbstractButton::keyReleaseEvent(event);
}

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
