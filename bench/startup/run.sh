#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Start-up cost of the program's window: the real window (startup_window)
# against an empty Qt window of the same size (startup_bare), each started,
# shown until its first paint and closed. A third program (startup_text) is
# the empty window with one line of text: what any window with text pays for
# Qt's font database. All run by turns on one virtual screen; the first round
# warms the caches and is not counted. Prints, for each, the median time
# until its window is mapped (as the X server tells it) and until its first
# frame is painted and sent (as the program tells it), the wall time, the
# CPU time (user + system) and the peak resident memory of the whole run,
# the quartiles of map time, CPU time and memory, and the ratios of the real
# window's medians to both baselines'.
#   bench/startup/run.sh [build-dir [rounds]]
# Runs on a virtual screen with a D-Bus session of its own, as a desktop has,
# and installs what it runs (scripts/setup.sh bench); build the targets
# startup_window, startup_bare, startup_text and startup_measure first.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
sh "$here/../../scripts/setup.sh" bench
build=$(cd "${1:-$here/../../build}" && pwd)
rounds=${2:-21}
bin=$build/bench/startup
for program in startup_window startup_bare startup_text startup_measure; do
  if [ ! -x "$bin/$program" ]; then
    echo "run.sh: $bin/$program is missing; build it first" >&2
    exit 1
  fi
done

results=$(mktemp)
trap 'rm -f "$results"' EXIT
export BIN="$bin" ROUNDS="$rounds" RESULTS="$results"
xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- sh -eu -c '
  round=0
  while [ "$round" -le "$ROUNDS" ]; do
    for program in startup_window startup_bare startup_text; do
      figures=$("$BIN/startup_measure" "$BIN/$program" 2>/dev/null)
      [ "$round" -gt 0 ] && echo "$program $figures" >>"$RESULTS"
    done
    round=$((round + 1))
  done
'

. "$here/quantiles.sh"

ratio() {  # baseline column: startup_window over the baseline
  awk -v a="$(median startup_window "$2")" -v b="$(median "$1" "$2")" 'BEGIN { print a / b }'
}

echo "start-up to the window mapped and to its first frame, and the whole run to the first frame:"
echo "medians (and quartiles) of $rounds runs each"
printf '%-20s %9s %9s %9s %9s %9s %9s %12s %13s\n' "" "map ms" "q1-q3" "frame ms" "wall ms" \
  "CPU ms" "q1-q3" "peak RSS KiB" "q1-q3"
for program in startup_window startup_bare startup_text; do
  printf '%-20s %9.1f %9s %9.1f %9.1f %9.1f %9s %12.0f %13s\n' "$program" \
    "$(median $program 2)" "$(spread $program 2)" "$(median $program 3)" "$(median $program 4)" \
    "$(median $program 5)" "$(spread $program 5)" "$(median $program 6)" "$(spread $program 6)"
done
printf '%-20s %9s %9s %9s %9s %9s %9s %12s\n' "ratios of medians" "map" "" "frame" "wall" "CPU" "" \
  "peak RSS"
for baseline in startup_bare startup_text; do
  printf '%-20s %9.3f %9s %9.3f %9.3f %9.3f %9s %12.3f\n' "window / ${baseline#startup_}" \
    "$(ratio "$baseline" 2)" "" "$(ratio "$baseline" 3)" "$(ratio "$baseline" 4)" \
    "$(ratio "$baseline" 5)" "" "$(ratio "$baseline" 6)"
done
