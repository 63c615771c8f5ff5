/*
 * Fills the given rectangle with the gradient's FromColor.
 */
#include "gradient.h"

#include <QPainter>

void paintGradient(QPainter& painter, const QRectF& rect, const Gradient& gradient) {
  painter.fillRect(rect, gradient.FromColor);
}
