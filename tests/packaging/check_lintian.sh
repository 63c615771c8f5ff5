#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Runs Debian's checker on the package. Errors and warnings fail; the
# pedantic, informational and experimental tags are shown too, for the
# record.
# Usage: check_lintian.sh DEB_DIR WORK_DIR
set -eu
deb=$(ls "$1"/*.deb) work=$2

rm -rf "$work"
mkdir -p "$work"
echo "package: $deb"

status=0
lintian --fail-on error,warning --pedantic --display-info --display-experimental "$deb" \
  >"$work/lintian.log" 2>&1 || status=$?
# lintian also says that it prefers not to run as root; that is no tag.
grep -v 'running with root privileges' "$work/lintian.log" || echo "lintian: no tags"
exit "$status"
