// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

// The baseline: an empty Qt window of the program window's size, shown until
// its first paint and closed.

#include <QApplication>
#include <QWidget>

#include "first_paint.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setFixedSize(564, 501);
  CloseAfterFirstPaint(&window);
  window.show();
  return QApplication::exec();
}
