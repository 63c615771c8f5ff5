# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Figures of the start-up benchmarks (run.sh, windows.sh), sourced: read
# from the file $results, one line per run, "program figure figure...".

quantile() {  # program column fraction: 0.5 the median, 0.25 and 0.75 the quartiles
  awk -v program="$1" -v column="$2" '$1 == program { print $column }' "$results" | sort -g |
    awk -v q="$3" '{ value[NR] = $1 } END {
      at = 1 + q * (NR - 1); low = int(at)
      print (low < NR) ? value[low] + (at - low) * (value[low + 1] - value[low]) : value[NR] }'
}

median() { quantile "$1" "$2" 0.5; }

spread() {  # program column: the interquartile range, "q1-q3"
  printf '%.0f-%.0f' "$(quantile "$1" "$2" 0.25)" "$(quantile "$1" "$2" 0.75)"
}
