// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>

// The program's own options are -h/--help and -v/--version. Qt's standard
// options (-platform NAME, -style NAME, -reverse, ...) are let through with
// their values for QApplication, which takes them out of argv itself.
//
// Prints the help or the version on standard output, or a mistake (an unknown
// option, an argument, a Qt option without its value) on standard error, and
// returns the exit status: 0 after help and version, 2 after a mistake.
// Returns nothing when the window should start. Needs no QApplication, so it
// works without a display.
std::optional<int> AnswerCommandLine(int argc, const char* const argv[]);
