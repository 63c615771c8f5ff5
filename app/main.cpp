// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#include <QApplication>
#include <QDesktopServices>
#include <QLocale>

#include "Gewicht.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("BMI Calculator"));
  QApplication::setApplicationVersion(QStringLiteral("1.0.0.0"));
  QGuiApplication::setDesktopFileName(QStringLiteral("com.example.BmiCalculator"));

  TForm1 window(Measurement, &QDesktopServices::openUrl, TForm1::DecimalSeparatorOf(QLocale::system()));
  Form1 = &window;
  window.show();
  return QApplication::exec();
}
