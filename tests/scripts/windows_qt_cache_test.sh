#!/bin/bash
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# scripts/windows.sh keeps a Qt in its cache only when its build ended well:
# a build that fails, even after installing half of Qt, stops the script
# and leaves no folder in the cache, however deep in command substitutions
# it runs. Qt's two builds are replaced by small functions that succeed or
# fail as each case says; the cache is a temporary folder.
#   windows_qt_cache_test.sh SOURCE-DIR
set -eu
source_dir=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cache=$home/bmi-calculator
failures=0

# Runs scripts/windows.sh's cached_qt, as the script does, with the host
# tools' build and the Windows build ending as HOST and WINDOWS say (ok or
# fail), its cache in the temporary folder. Prints what cached_qt printed,
# then the word "after" if the script went on.
run() {
  XDG_CACHE_HOME=$home HOST=$1 WINDOWS=$2 bash -c '
    . "$0/scripts/windows.sh"
    qt_source_version() { echo 6.8.2+dfsg-9; }
    x86_64-w64-mingw32-g++-posix() { echo "x86_64-w64-mingw32-g++-posix 14"; }
    build() {  # prefix version work outcome: installs half, then the rest if ok
      mkdir -p "$3/staged$1/lib"
      touch "$3/staged$1/lib/half"
      [ "$4" = ok ]
      touch "$3/staged$1/lib/whole"
    }
    build_qt_host() { build "$@" "$HOST"; }
    build_qt_windows() { build "$1" "$2" "$3" "$WINDOWS"; }
    qt=$(cached_qt)
    echo "$qt"
    echo after
  ' "$source_dir" 2>/dev/null
}

# expect CASE HOST WINDOWS STATUS FOLDERS: the run's exit status and the
# Qt folders then in the cache (qt-*-host-*, qt-*-windows-*), each whole.
# A failed build's work folder (*.partial.*) stays until the next run, for
# its logs; it is no Qt.
expect() {
  local name=$1 status=0 output folders whole=yes
  output=$(run "$2" "$3") || status=$?
  folders=$(cd "$cache" && ls -d qt-* 2>/dev/null | grep -v '[.]partial[.]' |
    sed 's/-[0-9a-f]*$//' | tr '\n' ' ')
  for folder in $folders; do
    [ -e "$cache/$folder"-*/lib/whole ] || whole=no
  done
  if [ "$status" -ne "$4" ] || [ "$folders" != "$5" ] || [ "$whole" != yes ] ||
    { [ "$4" -eq 0 ] && ! printf '%s\n' "$output" | grep -qx after; } ||
    { [ "$4" -ne 0 ] && printf '%s\n' "$output" | grep -qx after; }; then
    echo "FAIL $name: status $status, cache '$folders' (whole: $whole), output:" \
      "$(printf '%s' "$output" | tr '\n' ' ')"
    failures=$((failures + 1))
  else
    echo "ok $name"
  fi
}

expect "tools fail" fail ok 1 ""
expect "Qt for Windows fails" ok fail 1 "qt-6.8.2-host "
expect "both built" ok ok 0 "qt-6.8.2-host qt-6.8.2-windows "
# Cached: neither build runs again, though each would fail now.
expect "both cached" fail fail 0 "qt-6.8.2-host qt-6.8.2-windows "

[ "$failures" -eq 0 ]
