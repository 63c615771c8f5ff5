#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Installs what building and running the program needs, builds the program
# alone and starts it. It builds as a user's copy is built (Release: optimised,
# no debugging information) in a folder of its own, so that the test
# command's build/ keeps its build type and options.
set -eu
cd "$(dirname "$0")/.."
sh scripts/setup.sh run
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBMI_BUILD_TESTS=OFF -DBMI_BUILD_BENCH=OFF -DBMI_BUILD_FUZZ=OFF
cmake --build build-run --target bmi-calculator
exec build-run/app/bmi-calculator
