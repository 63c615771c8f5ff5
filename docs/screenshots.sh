#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Takes the README's screenshots of the real program on a virtual screen,
# typing as a user does: docs/screenshot-start.png when it opens, and
# docs/screenshot-result.png after Standard 154 pounds, 5 feet, 9 inches and
# CALCULATE. At a scale factor other than 1 (a high-density screen) the
# names end in it: docs/screenshot-result-2x.png. Needs xvfb, xauth and
# xdotool (scripts/setup.sh installs them) and imagemagick (it does not).
# Given the Windows build (build-windows, from scripts/windows.sh), it takes
# them of the Windows program under Wine, in the build's Wine prefix at 96
# or, for scale factor 2, 192 dots per inch: docs/screenshot-start-windows.png.
#   docs/screenshots.sh [build-dir [output-dir [scale-factor]]]
set -eu
docs=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$docs/../build}" && pwd)
out=$(cd "${2:-$docs}" && pwd)
scale=${3:-1}
suffix=$([ "$scale" = 1 ] || echo "-${scale}x")

if [ -e "$build/bmi-calculator.exe" ]; then
  set -- "$docs/../tests/windows/wine.sh" "$build/wine/$((scale * 96))dpi" "$build/bmi-calculator.exe"
  suffix=-windows$suffix
  scale=1
else
  set -- "$build/app/bmi-calculator"
fi

export OUT="$out" QT_SCALE_FACTOR="$scale" SUFFIX="$suffix"
xvfb-run -a -s "-screen 0 1600x1200x24" sh -eu -c '
  "$@" &
  program=$!
  trap "kill $program 2>/dev/null" EXIT
  window=$(xdotool search --sync --name "^Do You Have The Ideal Weight\?$" | head -n 1)
  xdotool windowfocus --sync "$window"
  sleep 1
  import -window "$window" "$OUT/screenshot-start$SUFFIX.png"
  xdotool key Tab type 154
  xdotool key Tab type 5
  xdotool key Tab type 9
  xdotool key Tab space
  sleep 1
  import -window "$window" "$OUT/screenshot-result$SUFFIX.png"
' sh "$@"
echo "wrote $out/screenshot-start$suffix.png and $out/screenshot-result$suffix.png"
