// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractButton>
#include <array>

#include "gradient.h"

// A push button painted with a gradient and a two-colour border, with one
// look per state. Takes the keyboard focus, then shows a focus rectangle;
// Space or Enter presses it while it has the focus.
class GradientButton : public QAbstractButton {
  Q_OBJECT

 public:
  enum class State { Normal, Hot, Down, Disabled };

  struct Style {
    Gradient gradient;
    QColor borderHighlight;  // top and left edges
    QColor borderShadow;     // bottom and right edges
  };

  explicit GradientButton(QWidget* parent = nullptr);

  const Style& stateStyle(State state) const { return styles_[static_cast<int>(state)]; }
  void setStateStyle(State state, const Style& style);  // repaints
  State state() const;                                  // which style is painted now

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  std::array<Style, 4> styles_;
  bool hovered_ = false;
};
