// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#include <QApplication>
#include <QDesktopServices>
#include <QLocale>

#include "Gewicht.h"
#include "commandline.h"

int main(int argc, char* argv[]) {
  // Before QApplication, so that --help, --version and mistakes need no
  // display and open no window.
  if (const std::optional<int> status = AnswerCommandLine(argc, argv)) return *status;

  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("BMI Calculator"));
  QApplication::setApplicationVersion(QStringLiteral(BMI_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral("com.example.BmiCalculator"));

  TForm1 window(Measurement, &QDesktopServices::openUrl, TForm1::DecimalSeparatorOf(QLocale::system()));
  Form1 = &window;
  window.show();
  return QApplication::exec();
}
