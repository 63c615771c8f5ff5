// SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
// SPDX-License-Identifier: MIT

#include "program.h"

int main(int argc, char* argv[]) { return RunProgram(argc, argv); }
