// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#include "program.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLocale>

#include "Gewicht.h"
#include "commandline.h"
#include "firstframe.h"

int RunProgram(int argc, char* argv[], const std::function<void(QWidget&)>& beforeShow) {
  // Before QApplication, so that --help, --version and mistakes need no
  // display and open no window.
  const CommandLine commandLine = AnswerCommandLine(argc, argv);
  if (commandLine.exitStatus) return *commandLine.exitStatus;

  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral(BMI_NAME));
  QApplication::setApplicationVersion(QStringLiteral(BMI_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral(BMI_APP_ID));
#ifdef Q_OS_WIN
  // The window is laid out for Windows' own controls, which the windowsvista
  // style draws with Windows' themes, on Windows 11 as on 10. Qt 6.8 gives
  // Windows 11 a style of its own instead, which insets the unit selector's
  // text 4 pixels more on each side and cuts "Standard BMI". A style the
  // user names stays.
  if (!commandLine.styleChosen && !qEnvironmentVariableIsSet("QT_STYLE_OVERRIDE"))
    QApplication::setStyle(QStringLiteral("windowsvista"));
#endif

  TForm1 window(Measurement, &QDesktopServices::openUrl,
                TForm1::DecimalSeparatorOf(QLocale::system()));
  Form1 = &window;
  // Closing the window ends the program, with status 0.
  if (commandLine.exitAfterFirstFrame) AfterFirstFrame(&window, [&window] { window.close(); });
  if (beforeShow) beforeShow(window);
  window.show();
  return QApplication::exec();
}
