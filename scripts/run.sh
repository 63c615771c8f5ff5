#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Installs what building and running the program needs, builds the program
# alone and starts it.
set -eu
cd "$(dirname "$0")/.."
sh scripts/setup.sh run
cmake -S . -B build -G Ninja
cmake --build build --target bmi-calculator
exec build/app/bmi-calculator
