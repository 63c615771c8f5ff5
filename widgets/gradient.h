// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// A two-colour gradient as the gradient panel and button paint it.
struct Gradient {
  enum class BalanceMode {
    Normal,            // FromColor at the start, ToColor at the end
    ReverseFromColor,  // FromColor at both ends, ToColor at the balance point
  };

  QColor FromColor = Qt::white;
  QColor ToColor = Qt::black;
  int AngleDegree = 0;  // 0: top to bottom; 90: left to right
  int Balance = 50;     // percent of the length where the colours meet halfway
  BalanceMode Mode = BalanceMode::Normal;
  int SpeedPercent = 100;   // how far towards ToColor the gradient goes
  int MaxColorSteps = 255;  // at most this many bands of solid colour
};

// Fills `rect`, and nothing outside it, with at most MaxColorSteps solid
// bands of equal width; the first and last bands are exactly the colours the
// gradient starts and ends on (FromColor and ToColor with the defaults).
void PaintGradient(QPainter& painter, const QRectF& rect, const Gradient& gradient);

// The colour for text centred on the gradient: `preferred` where it reads
// well on the gradient's middle colour (contrast ratio at least 4.5:1),
// otherwise black or white, whichever reads better.
QColor TextColourOn(const Gradient& gradient, const QColor& preferred);
