// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

// Starts the program's real window, shows it until its first paint and
// closes it, as the program does when the user closes it at once.

#include <QApplication>
#include <QDesktopServices>
#include <QLocale>

#include "Gewicht.h"
#include "first_paint.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  TForm1 window(Measurement, &QDesktopServices::openUrl, TForm1::DecimalSeparatorOf(QLocale::system()));
  Form1 = &window;
  CloseAfterFirstPaint closer(&window);
  window.show();
  return QApplication::exec();
}
