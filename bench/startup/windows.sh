#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# The Windows program beside a bare Qt window with one label (startup_text),
# built with the same Qt and options, in one run: the size of each and of
# the installer, and under Wine, on a virtual screen, the time from the
# start of each until it has ended after its first frame (the program with
# --exit-after-first-frame), by turns, in the build's prefix at 96 dpi with
# its Wine server kept running, the first round not counted. Prints the
# medians and quartiles of the times and the ratios of the program's sizes
# and median time to the bare window's.
#   bench/startup/windows.sh [build-dir [rounds]]
# Build with scripts/windows.sh first (build-windows); installs what it runs.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
sh "$here/../../scripts/setup.sh" windows
build=$(cd "${1:-$here/../../build-windows}" && pwd)
rounds=${2:-21}
program=$build/bmi-calculator.exe
bare=$build/startup_text.exe
prefix=$build/wine/96dpi
for file in "$program" "$bare" "$prefix/system.reg"; do
  if [ ! -e "$file" ]; then
    echo "windows.sh: $file is missing; build with scripts/windows.sh first" >&2
    exit 1
  fi
done
installer=$(ls "$build"/bmi-calculator-*-setup.exe)

results=$(mktemp)
trap 'rm -f "$results"' EXIT
export ROUNDS="$rounds" RESULTS="$results" PROGRAM="$program" BARE="$bare" PREFIX="$prefix"
export WINE_SH="$here/../../tests/windows/wine.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" sh -eu -c '
  # The server stays between runs, as on a desktop where Wine is already up.
  WINEPREFIX=$PREFIX wineserver -p
  trap "WINEPREFIX=\$PREFIX wineserver -k" EXIT
  round=0
  while [ "$round" -le "$ROUNDS" ]; do
    for run in "program $PROGRAM --exit-after-first-frame" "bare $BARE"; do
      set -- $run
      name=$1
      shift
      start=$(date +%s%N)
      sh "$WINE_SH" "$PREFIX" "$@" >/dev/null 2>&1
      end=$(date +%s%N)
      [ "$round" -gt 0 ] && echo "$name $(((end - start) / 1000))" >>"$RESULTS"
    done
    round=$((round + 1))
  done
'

. "$here/quantiles.sh"

size() { stat -c %s "$1"; }
megabytes() { awk -v bytes="$(size "$1")" 'BEGIN { printf "%.2f", bytes / 1e6 }'; }
milliseconds() { awk -v us="$1" 'BEGIN { printf "%.0f", us / 1e3 }'; }
row() {  # label name file: the file's size, the median time and quartiles of the runs of name
  printf '%-34s %11d %8s %10s %6s-%s\n' "$1" "$(size "$3")" "$(megabytes "$3")" \
    "$(milliseconds "$(median "$2" 2)")" "$(milliseconds "$(quantile "$2" 2 0.25)")" \
    "$(milliseconds "$(quantile "$2" 2 0.75)")"
}

printf '%-34s %11s %8s %10s %13s\n' "" "bytes" "MB" "ms" "q1-q3"
row bmi-calculator.exe program "$program"
row "bare window, one label" bare "$bare"
printf '%-34s %11d %8s\n' "$(basename "$installer")" "$(size "$installer")" "$(megabytes "$installer")"
printf '%-34s %11s %8.3f %10.3f\n' "program / bare window" "" \
  "$(awk -v a="$(size "$program")" -v b="$(size "$bare")" 'BEGIN { print a / b }')" \
  "$(awk -v a="$(median program 2)" -v b="$(median bare 2)" 'BEGIN { print a / b }')"
echo "ms: median time from the start to the end after the first frame under Wine, of $rounds runs each"
