#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Builds the Debian package from a finished build into OUT_DIR, for the
# checks that read it, and its bill of materials beside it
# (packaging/sbom.py), dated EPOCH.
# Usage: build_deb.sh BUILD_DIR OUT_DIR SOURCE_DIR EPOCH
set -eu
build=$1 out=$2 source=$3 epoch=$4

rm -rf "$out"
mkdir -p "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/*.deb)
/usr/bin/python3 "$source/packaging/sbom.py" deb "$source" "$build/packaging/facts.json" "$epoch" \
  "$deb" "${deb%.deb}.spdx.json"
ls "$out"/*.deb "$out"/*.spdx.json
