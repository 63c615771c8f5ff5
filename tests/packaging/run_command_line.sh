#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Runs the program with the given arguments where there is no display at all
# (no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM) and checks its exit status
# and what it wrote. A program still running after 60 seconds is stopped
# (status 124) and fails. OUT and ERR are extended regular expressions that a
# line of standard output or standard error must match; "empty" wants nothing
# written there, "any" checks nothing.
# Usage: run_command_line.sh STATUS OUT ERR PROGRAM [ARGUMENT...]
set -u
want_status=$1 want_out=$2 want_err=$3
shift 3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 60 "$@" \
  >"$work/out" 2>"$work/err" || status=$?

failed=0
check() { # STREAM PATTERN FILE
  case $2 in
    any) return ;;
    empty) [ ! -s "$3" ] && return ;;
    *) grep -qE -- "$2" "$3" && return ;;
  esac
  echo "FAIL: $1 does not match '$2'"
  failed=1
}
[ "$status" -eq "$want_status" ] || { echo "FAIL: status $status, wanted $want_status"; failed=1; }
check "standard output" "$want_out" "$work/out"
check "standard error" "$want_err" "$work/err"
if [ "$failed" -ne 0 ]; then
  echo "command: $*"
  echo "--- standard output"; cat "$work/out"
  echo "--- standard error"; cat "$work/err"
fi
exit "$failed"
