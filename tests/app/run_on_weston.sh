#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Runs a Qt program as a native Wayland client of a weston of its own:
# headless (no screen; pixman draws into memory), with a private runtime
# directory and socket and without anyone's weston.ini. Waits for weston's
# socket, runs the program with QT_QPA_PLATFORM=wayland and ends weston
# afterwards, also when the program fails or hangs. Fails when the program
# fails, and when anything warned: a QWARN (or worse) line of QTest's log, or
# anything at all on standard error, where Qt's messages go outside a test
# function.
# Usage: run_on_weston.sh WESTON PROGRAM [ARGUMENT...]
set -eu
weston=$1
shift

runtime=$(mktemp -d "${TMPDIR:-/tmp}/bmi-weston.XXXXXX")
chmod 700 "$runtime"
weston_pid=""
cleanup() {
  if [ -n "$weston_pid" ]; then
    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
  fi
  rm -rf "$runtime"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

# --idle-time=0: with no input at all, weston would otherwise switch its
# output off after five minutes, and a window nobody shows gets no frames.
socket=bmi-test
XDG_RUNTIME_DIR=$runtime "$weston" --backend=headless-backend.so --use-pixman --no-config --idle-time=0 \
  --socket=$socket --log="$runtime/weston.log" &
weston_pid=$!

tries=0
until [ -S "$runtime/$socket" ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 100 ] || ! kill -0 "$weston_pid" 2>/dev/null; then
    echo "FAIL: weston did not open its socket" >&2
    cat "$runtime/weston.log" >&2
    exit 1
  fi
  sleep 0.1
done

# The program gets no input method of the user's: the one it runs with, if
# any, is in its command (env QT_IM_MODULE=...).
status=0
env -u QT_IM_MODULE XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland \
  timeout 100 "$@" >"$runtime/out" 2>"$runtime/err" || status=$?
cat "$runtime/out"
cat "$runtime/err" >&2

if [ "$status" -ne 0 ]; then
  echo "FAIL: '$*' ended with status $status; weston's log:" >&2
  cat "$runtime/weston.log" >&2
  exit 1
fi
if grep -E '^Q(WARN|CRITICAL|FATAL|SYSTEM) *:' "$runtime/out" >/dev/null || [ -s "$runtime/err" ]; then
  echo "FAIL: warnings above" >&2
  exit 1
fi
