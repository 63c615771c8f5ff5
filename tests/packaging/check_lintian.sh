#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Builds the Debian package from a finished build and runs Debian's checker on
# it. Errors and warnings fail; the pedantic, informational and experimental
# tags are shown too, for the record.
# Usage: check_lintian.sh BUILD_DIR WORK_DIR
set -eu
build=$1 work=$2

rm -rf "$work"
mkdir -p "$work"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/*.deb)
echo "package: $deb"

status=0
lintian --fail-on error,warning --pedantic --display-info --display-experimental "$deb" \
  >"$work/lintian.log" 2>&1 || status=$?
# lintian also says that it prefers not to run as root; that is no tag.
grep -v 'running with root privileges' "$work/lintian.log" || echo "lintian: no tags"
exit "$status"
