#!/bin/sh
# Start-up cost of the program's window: the real window (startup_window)
# against an empty Qt window of the same size (startup_bare), each started,
# shown until its first paint and closed. A third program (startup_text) is
# the empty window with one line of text: what any window with text pays for
# Qt's font database. All run by turns on one virtual screen; the first round
# warms the caches and is not counted. Prints the median wall time, CPU time
# (user + system) and peak resident memory of each and the ratios of the real
# window to both baselines.
#   bench/startup/run.sh [build-dir [rounds]]
# Needs xvfb and xauth; build the targets startup_window, startup_bare,
# startup_text and startup_measure first.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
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
xvfb-run -a -s "-screen 0 1280x1024x24" sh -eu -c '
  round=0
  while [ "$round" -le "$ROUNDS" ]; do
    for program in startup_window startup_bare startup_text; do
      figures=$("$BIN/startup_measure" "$BIN/$program" 2>/dev/null)
      [ "$round" -gt 0 ] && echo "$program $figures" >>"$RESULTS"
    done
    round=$((round + 1))
  done
'

median() {  # program column
  awk -v program="$1" -v column="$2" '$1 == program { print $column }' "$results" | sort -g |
    awk '{ value[NR] = $1 } END { print (NR % 2) ? value[(NR + 1) / 2] : (value[NR / 2] + value[NR / 2 + 1]) / 2 }'
}

ratio() {  # baseline column: startup_window over the baseline
  awk -v a="$(median startup_window "$2")" -v b="$(median "$1" "$2")" 'BEGIN { print a / b }'
}

echo "start-up to first paint, median of $rounds runs each"
printf '%-22s %12s %12s %14s\n' "" "wall ms" "CPU ms" "peak RSS KiB"
for program in startup_window startup_bare startup_text; do
  printf '%-22s %12.1f %12.1f %14.0f\n' "$program" "$(median $program 2)" "$(median $program 3)" "$(median $program 4)"
done
for baseline in startup_bare startup_text; do
  printf '%-22s %12.3f %12.3f %14.3f\n' "window / ${baseline#startup_}" \
    "$(ratio "$baseline" 2)" "$(ratio "$baseline" 3)" "$(ratio "$baseline" 4)"
done
