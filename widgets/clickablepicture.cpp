// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#include "clickablepicture.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <utility>

namespace {

// Shows a picture centred in its widget and reports a click on it, whether made with the mouse or
// through assistive technology, which is told of a link. Both ways end in the same signal. On a
// screen with a pixel ratio above 1, painting fetches a sharper image through the reader given
// with the picture, and keeps it with the pixmap scaled for that ratio until another picture is
// set.
class ClickablePictureInterface : public QAccessibleWidget {
 public:
  explicit ClickablePictureInterface(ClickablePicture* picture)
      : QAccessibleWidget(picture, QAccessible::Link) {}

  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (action == pressAction() && widget()->isEnabled())
      static_cast<ClickablePicture*>(widget())->click();
    else
      QAccessibleWidget::doAction(action);
  }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  // Null for other classes leaves them to the other factories.
  if (className == u"ClickablePicture")
    return new ClickablePictureInterface(static_cast<ClickablePicture*>(object));
  return nullptr;
}

}  // namespace

ClickablePicture::ClickablePicture(QWidget* parent) : QWidget(parent) {
  QAccessible::installFactory(&Factory);
}

void ClickablePicture::setPicture(QImage picture, Reader sharper) {
  // Moved, the decoded pixels become the pixmap's without a copy.
  picture_ = QPixmap::fromImage(std::move(picture));
  readSharper_ = std::move(sharper);
  sharper_ = QImage();
  sharperPixmap_ = QPixmap();
  // No ratio above 1 equals 0, so the next sharp paint builds its pixmap anew.
  sharperRatio_ = 0;
  updateGeometry();
  update();
}

QSize ClickablePicture::sizeHint() const { return picture_.size(); }

void ClickablePicture::click() { emit clicked(); }

const QPixmap& ClickablePicture::PixmapFor(qreal ratio) {
  if (ratio <= 1 || !readSharper_) return picture_;
  if (ratio != sharperRatio_) {
    // Read at the first need and kept for later ratios; a failed read falls back to the plain
    // picture and is tried again at the next paint.
    if (sharper_.isNull()) sharper_ = readSharper_();
    if (sharper_.isNull()) return picture_;
    const QSize pixels = (QSizeF(picture_.size()) * ratio).toSize();
    sharperPixmap_ = QPixmap::fromImage(
        sharper_.size() == pixels
            ? sharper_
            : sharper_.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // A 100 by 40 picture at ratio 1.5 gets 150 by 60 pixels, and this ratio makes them cover 100
    // by 40 again when drawn.
    sharperPixmap_.setDevicePixelRatio(ratio);
    sharperRatio_ = ratio;
  }
  return sharperPixmap_;
}

void ClickablePicture::paintEvent(QPaintEvent*) {
  const QPixmap& pixmap = PixmapFor(devicePixelRatioF());
  QPainter painter(this);
  painter.drawPixmap(
      QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, picture_.size(), rect()).topLeft(),
      pixmap);
}

void ClickablePicture::mousePressEvent(QMouseEvent* event) {
  // Pressing another button while the left one is held drops the pending click.
  pressed_ = event->button() == Qt::LeftButton;
  QWidget::mousePressEvent(event);
}

void ClickablePicture::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  QWidget::mouseReleaseEvent(event);
  if (click) emit clicked();
}
