#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Installs the Debian package on this machine as a user would, starts the
# program with the Exec line of the installed menu entry on a virtual screen,
# checks that the window the entry names by its StartupWMClass appears with
# its icon, ends it and removes the package.
#
# Usage: sh scripts/check-deb.sh [PACKAGE.deb]
# Installs what it runs (scripts/setup.sh check-deb). Without an argument it
# builds the package first with the preset release, in
# $BMI_DEB_BUILD_DIR (default the preset's build-release;
# CMAKE_BUILD_PARALLEL_LEVEL limits the jobs). Needs root or
# sudo. Refuses to run if bmi-calculator is installed already, so it never
# removes a copy it did not install.
set -eu
cd "$(dirname "$0")/.."
. scripts/root.sh

if [ $# -ge 1 ]; then
  deb=$(realpath "$1")
  sh scripts/setup.sh check-deb
else
  build=${BMI_DEB_BUILD_DIR:-build-release}
  sh scripts/setup.sh run deb check-deb
  cmake --preset release -B "$build"
  cmake --build "$build"
  rm -f "$build"/bmi-calculator_*.deb
  (cd "$build" && cpack -G DEB)
  deb=$(realpath "$build"/bmi-calculator_*.deb)
fi

if [ -z "$(missing_packages bmi-calculator)" ]; then
  echo "bmi-calculator is installed already; remove it first" >&2
  exit 1
fi

echo "== installing $deb"
apt_get install "$deb"
trap 'echo "== removing the package"; apt_get purge bmi-calculator' EXIT

entry=$(dpkg -L bmi-calculator | grep '^/usr/share/applications/.*\.desktop$')
exec_line=$(sed -n 's/^Exec=//p' "$entry")
icon=$(sed -n 's/^Icon=//p' "$entry")
# The window class the program's window has, by which a desktop tells which
# menu entry a window belongs to; here, how the check finds the window.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
echo "== menu entry: Exec=$exec_line, program $(command -v "${exec_line%% *}"), StartupWMClass=$wm_class"
[ -n "$wm_class" ] || { echo "FAIL: the menu entry names no StartupWMClass" >&2; exit 1; }
ls /usr/share/icons/hicolor/*/apps/"$icon".* >/dev/null

# xwininfo and xprop (x11-utils) look at what the program put on the screen.
echo "== starting it on a virtual screen"
# shellcheck disable=SC2016  # the inner shell expands these
BMI_EXEC=$exec_line BMI_WM_CLASS=$wm_class xvfb-run --auto-servernum sh -c '
  $BMI_EXEC &
  pid=$!
  tries=0
  # xwininfo lists each window as: ID "title": ("instance" "class") ...
  until window=$(xwininfo -root -tree | grep -F ": (" | grep -F "\"$BMI_WM_CLASS\"" |
      awk "NR == 1 { print \$1 }") && [ -n "$window" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$pid" 2>/dev/null; then
      echo "FAIL: no window of class \"$BMI_WM_CLASS\"" >&2
      exit 1
    fi
    sleep 0.1
  done
  echo "window $window shown: $(xprop -id "$window" WM_NAME | sed "s/^[^=]*= //")"
  xprop -id "$window" WM_CLASS _NET_WM_ICON | grep -E "^WM_CLASS|Icon \(" | sed "s/^[[:space:]]*//" | sort -u
  xprop -id "$window" _NET_WM_ICON | grep -qF "Icon (32 x 32)" ||
    { echo "FAIL: the window has no 32 x 32 icon" >&2; exit 1; }
  kill "$pid"
  wait "$pid" || true
  echo "program ended"
'
echo "== the installed package works"
