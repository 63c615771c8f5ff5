#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Installs what is missing, builds everything and runs the whole suite; runs
# the core's tests again in the software path of the extended steps and on
# 64-bit ARM; then builds the core, the widgets and the window again under
# the sanitizers and runs their tests there. The tests, benchmarks and fuzz
# target are switched on, not left to be found: anything missing stops the
# configure instead of leaving a part out.
set -eu
cd "$(dirname "$0")/.."
sh scripts/setup.sh test
cmake -S . -B build -G Ninja -DBMI_WARNINGS_AS_ERRORS=ON \
  -DBMI_BUILD_TESTS=ON -DBMI_BUILD_BENCH=ON -DBMI_BUILD_FUZZ=ON
cmake --build build
export QT_QPA_PLATFORM=offscreen
# Tests run side by side, one per core; those that must run alone say so.
jobs=$(nproc)
ctest --test-dir build --output-on-failure --parallel "$jobs"

# The core and its tests alone, in a build of their own: the folder, then
# its cmake options.
core_build() {
  dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DBMI_WARNINGS_AS_ERRORS=ON -DBMI_BUILD_APP=OFF \
    -DBMI_BUILD_TESTS=ON -DBMI_BUILD_FUZZ=OFF "$@"
  cmake --build "$dir"
  ctest --test-dir "$dir" --output-on-failure --parallel "$jobs"
}
# The extended steps computed in software, as on machines without the x87
# unit, through the same tables; its benchmark gives that path's figures.
core_build build-soft -DBMI_SOFT_EXTENDED=ON -DBMI_BUILD_BENCH=ON
# The same tables on 64-bit ARM, where long double is IEEE quad, under qemu.
core_build build-aarch64 --toolchain cmake/toolchain-aarch64-linux-gnu.cmake -DBMI_BUILD_BENCH=OFF

# AddressSanitizer, UndefinedBehaviorSanitizer and leak detection: any report
# fails its test, a leak at exit too (but for tests/leak-suppressions.txt).
# Debug (-O0), since with -O2 -g the sanitizers take minutes over each table
# of test rows. The fuzz target has its own sanitizers; bench, packaging and
# the screen reader's run of the program have nothing to add here, and the
# window's run on Wayland would only report what Qt's Wayland plugin never
# frees (its registry's globals).
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBMI_SANITIZE=ON \
  -DBMI_BUILD_TESTS=ON -DBMI_BUILD_BENCH=OFF -DBMI_BUILD_FUZZ=OFF
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS="suppressions=$PWD/tests/leak-suppressions.txt" \
  ctest --test-dir build-asan --output-on-failure --parallel "$jobs" --label-exclude 'packaging|screenreader|wayland'
