#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Builds the Debian package from a finished build into OUT_DIR, for the
# checks that read it, with the bill of materials that cpack writes beside
# it (packaging/CMakeLists.txt).
# Usage: build_deb.sh BUILD_DIR OUT_DIR
set -eu
build=$1 out=$2

rm -rf "$out"
mkdir -p "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; exit 1; }
ls "$out"/*.deb "$out"/*.spdx.json
