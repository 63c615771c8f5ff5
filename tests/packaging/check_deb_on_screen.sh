#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Unpacks the package and uses the program from it as a user does, on a
# virtual screen (docs/screenshots.sh): its window opens, and 154 pounds,
# 5 feet, 9 inches typed in and CALCULATE pressed from the keyboard show
# 22.74 and the ideal weight's verdict in its colour. The two screenshots
# stay in WORK_DIR. EMULATOR runs a program built for another machine
# (qemu-aarch64 for arm64).
# Usage: check_deb_on_screen.sh DEB_DIR WORK_DIR [EMULATOR...]
set -eu
deb=$(ls "$1"/*.deb) work=$2
shift 2

rm -rf "$work"
mkdir -p "$work"
echo "package: $deb"
dpkg-deb --extract "$deb" "$work/root"
BMI_EMULATOR="$*" sh "$(dirname "$0")/../../docs/screenshots.sh" \
  "$work/root/usr/bin/bmi-calculator" "$work"
