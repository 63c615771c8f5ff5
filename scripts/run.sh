#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Installs what building and running the program needs, builds the program
# alone and starts it. It builds as a user's copy is built (the preset
# release: optimised, no debugging information, no tests) in a folder of its
# own, so that the test command's build/ keeps its build type and options.
# Its arguments go to the program (`bash scripts/run.sh --help`).
set -eu
cd "$(dirname "$0")/.."
sh scripts/setup.sh run
cmake --preset release
cmake --build --preset release --target bmi-calculator
exec build-release/app/bmi-calculator "$@"
