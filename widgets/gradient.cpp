// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#include "gradient.h"

#include <QPainter>
#include <QPolygonF>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

// How far from FromColor (0) to ToColor (1) the gradient is at `position`
// (0 at the start of its length, 1 at the end), before SpeedPercent.
qreal Mix(const Gradient& gradient, qreal position) {
  const qreal balance = std::clamp(gradient.Balance, 0, 100) / 100.0;
  if (gradient.Mode == Gradient::BalanceMode::ReverseFromColor) {
    if (position < balance) return position / balance;
    return balance < 1 ? (1 - position) / (1 - balance) : 1;
  }
  if (position < balance) return 0.5 * position / balance;
  return balance < 1 ? 0.5 + 0.5 * (position - balance) / (1 - balance) : 1;
}

int Blend(int from, int to, qreal mix) { return qRound(from + (to - from) * mix); }

QColor ColourAt(const Gradient& gradient, qreal position) {
  const qreal speed = std::clamp(gradient.SpeedPercent, 0, 100) / 100.0;
  const qreal mix = Mix(gradient, std::clamp(position, qreal(0), qreal(1))) * speed;
  const QColor from = gradient.FromColor.toRgb();
  const QColor to = gradient.ToColor.toRgb();
  return QColor(Blend(from.red(), to.red(), mix), Blend(from.green(), to.green(), mix),
                Blend(from.blue(), to.blue(), mix), Blend(from.alpha(), to.alpha(), mix));
}

// Relative luminance and contrast ratio as WCAG 2 defines them.
qreal Luminance(const QColor& colour) {
  const auto linear = [](qreal channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  const QColor rgb = colour.toRgb();
  return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

qreal Contrast(const QColor& a, const QColor& b) {
  const qreal la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

QColor TextColourOn(const Gradient& gradient, const QColor& preferred) {
  const QColor background = ColourAt(gradient, 0.5);
  if (Contrast(preferred, background) >= 4.5) return preferred;
  const QColor black(Qt::black), white(Qt::white);
  return Contrast(black, background) >= Contrast(white, background) ? black : white;
}

void PaintGradient(QPainter& painter, const QRectF& rect, const Gradient& gradient) {
  if (rect.isEmpty()) return;

  // The gradient runs along `direction`; bands are strips across it, cut
  // to whole pixels along that direction so vertical and horizontal
  // gradients get crisp rows and columns with exact end colours.
  const qreal angle = qDegreesToRadians(qreal(gradient.AngleDegree));
  const QPointF direction(std::sin(angle), std::cos(angle));
  const QPointF across(-direction.y(), direction.x());
  const qreal length =
      std::abs(rect.width() * direction.x()) + std::abs(rect.height() * direction.y());
  const qreal reach = std::hypot(rect.width(), rect.height());
  const QPointF start = rect.center() - direction * (length / 2);

  const int pixels = std::max(1, qRound(length));
  const int bands = std::clamp(gradient.MaxColorSteps, 1, pixels);

  painter.save();
  painter.setClipRect(rect, Qt::IntersectClip);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  int bandStart = 0;
  for (int band = 0; band < bands; ++band) {
    const int bandEnd = (band + 1) * pixels / bands;
    // A single band shows the colour halfway; otherwise the first band is
    // exactly the start colour and the last exactly the end colour.
    const qreal position = bands == 1 ? 0.5 : qreal(band) / (bands - 1);
    const QPointF front = start + direction * (band == 0 ? -reach : bandStart);
    const QPointF back = start + direction * (band + 1 == bands ? length + reach : bandEnd);
    painter.setBrush(ColourAt(gradient, position));
    painter.drawPolygon(QPolygonF{front - across * reach, back - across * reach,
                                  back + across * reach, front + across * reach});
    bandStart = bandEnd;
  }
  painter.restore();
}
