// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>

// What the command line asks of the program.
struct CommandLine {
  std::optional<int> exitStatus;     // end at once, with this status
  bool exitAfterFirstFrame = false;  // end once the window has shown its first frame
  bool styleChosen = false;          // -style NAME: the widget style is the user's
};

// The program's own options are -h/--help, -v/--version and
// --exit-after-first-frame. Qt's standard options (-platform NAME, -style
// NAME, -reverse, ...) are let through with their values for QApplication,
// which takes them out of argv itself.
//
// Prints the help or the version on standard output, or a mistake (an unknown
// option, an argument, a Qt option without its value) on standard error, and
// returns the exit status: 0 after help and version, 2 after a mistake.
// Without an exit status the window should start. Needs no QApplication, so
// it works without a display.
CommandLine AnswerCommandLine(int argc, const char* const argv[]);
