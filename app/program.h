// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>

class QWidget;

// The program from start to end: answers the command line, or opens the main
// window and runs until it is closed. Returns the exit status. beforeShow,
// when given, sees the window just before it is shown (the start-up
// benchmark closes it after its first paint).
int RunProgram(int argc, char* argv[], const std::function<void(QWidget&)>& beforeShow = {});
