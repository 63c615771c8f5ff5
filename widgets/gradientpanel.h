// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#pragma once

#include <QFrame>
#include <QString>

#include "gradient.h"

// A panel that paints a gradient with a caption centred on it, inside a
// one-pixel raised bevel. Knows nothing of what it shows. Assistive
// technology finds it as a panel named by its caption.
class GradientPanel : public QFrame {
  Q_OBJECT
  Q_PROPERTY(QString caption READ caption WRITE setCaption)
  Q_PROPERTY(QColor toColor READ toColor WRITE setToColor)

 public:
  explicit GradientPanel(QWidget* parent = nullptr);

  QString caption() const { return caption_; }
  void setCaption(const QString& caption);  // repaints; the accessible name unless one is set

  const Gradient& Degrade() const { return degrade_; }
  void setDegrade(const Gradient& degrade);  // repaints
  QColor toColor() const { return degrade_.ToColor; }
  void setToColor(const QColor& colour);  // repaints

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
  Gradient degrade_;
};
