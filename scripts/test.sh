#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Installs what is missing, builds everything and runs the whole suite. The
# tests, benchmarks and fuzz target are switched on, not left to be found:
# anything missing stops the configure instead of leaving a part out.
set -eu
cd "$(dirname "$0")/.."
sh scripts/setup.sh test
cmake -S . -B build -G Ninja -DBMI_BUILD_TESTS=ON -DBMI_BUILD_BENCH=ON -DBMI_BUILD_FUZZ=ON
cmake --build build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure
