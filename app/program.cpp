// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#include "program.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLocale>

#include "Gewicht.h"
#include "commandline.h"

int RunProgram(int argc, char* argv[], const std::function<void(QWidget&)>& beforeShow) {
  // Before QApplication, so that --help, --version and mistakes need no
  // display and open no window.
  if (const std::optional<int> status = AnswerCommandLine(argc, argv)) return *status;

  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("BMI Calculator"));
  QApplication::setApplicationVersion(QStringLiteral(BMI_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral(BMI_APP_ID));

  TForm1 window(Measurement, &QDesktopServices::openUrl,
                TForm1::DecimalSeparatorOf(QLocale::system()));
  Form1 = &window;
  if (beforeShow) beforeShow(window);
  window.show();
  return QApplication::exec();
}
