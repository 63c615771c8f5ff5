// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

// The program as it starts, with its real start-up, closed after the first
// paint of its window, as when the user closes it at once.

#include "first_paint.h"
#include "program.h"

int main(int argc, char* argv[]) {
  return RunProgram(argc, argv, [](QWidget& window) { CloseAfterFirstPaint(&window); });
}
