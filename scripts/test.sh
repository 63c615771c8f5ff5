#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Installs what is missing, builds everything and runs the whole suite; runs
# the core's tests again in the software path of the extended steps; builds
# the core, the widgets, the window and the package again for 64-bit and
# 32-bit ARM and runs their tests and checks there under qemu-user; then
# builds the core, the widgets and the window again under the sanitizers and
# runs their tests there. The tests, benchmarks and fuzz target are switched
# on, not left to be found: anything missing stops the configure instead of
# leaving a part out.
set -eu
cd "$(dirname "$0")/.."
sh scripts/setup.sh test
cmake --preset test
cmake --build --preset test
export QT_QPA_PLATFORM=offscreen
# Tests run side by side, one per core; those that must run alone say so.
jobs=$(nproc)
ctest --test-dir build --output-on-failure --parallel "$jobs"

# A build of its own and its tests: the preset NAME, built in build-NAME.
preset_build() {
  cmake --preset "$1"
  cmake --build --preset "$1"
  ctest --test-dir "build-$1" --output-on-failure --parallel "$jobs"
}
# The extended steps computed in software, as on machines without the x87
# unit, through the same tables; its benchmark gives that path's figures.
preset_build soft
# The same sources on ARM, cross-built against Debian's arm64 and armhf
# packages and run under qemu-user: the core's tables (long double is IEEE
# quad on 64-bit ARM, double on 32-bit), the widgets' and the window's tests
# (offscreen, at scales 1, 1.5 and 2), the command line, and the package:
# its contents and dependencies, lintian, two builds compared, and the
# unpacked program typed into on a virtual screen.
preset_build aarch64
preset_build armhf

# AddressSanitizer, UndefinedBehaviorSanitizer and leak detection: any report
# fails its test, a leak at exit too (but for tests/leak-suppressions.txt).
# Debug (-O0), since with -O2 -g the sanitizers take minutes over each table
# of test rows. The fuzz target has its own sanitizers; bench, packaging and
# the screen reader's run of the program have nothing to add here, and the
# window's run on Wayland would only report what Qt's Wayland plugin never
# frees (its registry's globals).
cmake --preset asan
cmake --build --preset asan
ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS="suppressions=$PWD/tests/leak-suppressions.txt" \
  ctest --test-dir build-asan --output-on-failure --parallel "$jobs" --label-exclude 'packaging|screenreader|wayland'
