// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QWidget>
#include <functional>

// A picture that acts as a link: it reports a click of the left mouse button
// (pressed and released over it). Assistive technology finds it as a link
// named by its accessible name and can press it, which clicks it; it does
// not take the keyboard focus.
//
// The picture is drawn centred, at its size in logical pixels. On a screen
// with more device pixels than logical ones a sharper picture, the same with
// more pixels, is drawn in its place, scaled smoothly to the screen; it is
// read only then, so a screen of one device pixel per logical pixel never
// pays for it.
class ClickablePicture : public QWidget {
  Q_OBJECT

 public:
  using Reader = std::function<QImage()>;

  explicit ClickablePicture(QWidget* parent = nullptr);

  QSize pictureSize() const { return picture_.size(); }  // in logical pixels
  void setPicture(QImage picture, Reader sharper = {});  // repaints

  QSize sizeHint() const override;

 public slots:
  void click();  // reports a click, as the mouse does

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The picture to draw at ratio device pixels per logical pixel: the
  // picture itself, or the sharper one made once for the ratio of the
  // screen the widget is on.
  const QPixmap& PixmapFor(qreal ratio);

  QPixmap picture_;
  Reader readSharper_;
  QImage sharper_;
  QPixmap sharperPixmap_;
  qreal sharperRatio_ = 0;
  bool pressed_ = false;
};
