#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Renders the committed pictures from their SVG sources:
#   icons/icon-N.png         the application icon in the hicolor sizes
#   icons/icon-32.png        the window icon: 32 x 32, 16 colours (4-bit palette)
#   windows/bmi-calculator.ico   16, 32 (16 colours), 48 and 256 pixels
#   banner.jpg               the 560 x 237 banner under the window
#   banner@2x.jpg            the same at twice the size, for high-density screens
# Building never runs this; run it after changing icons/icon.svg or banner.svg.
# Installs what it runs (scripts/setup.sh images).
set -eu
cd "$(dirname "$0")"
sh ../scripts/setup.sh images

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# -strip and no date chunks keep the outputs the same from run to run.
png_out="-strip -define png:exclude-chunks=date,time"

for size in 16 24 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" icons/icon.svg -o "$work/$size.png"
  # shellcheck disable=SC2086
  convert "$work/$size.png" $png_out "PNG32:icons/icon-$size.png"
done

# The 16-colour window icon: the icon's own flat colours plus three blends for
# the edges, no dithering, and a one-bit transparency mask.
rsvg-convert -w 32 -h 32 icons/icon.svg -o "$work/32.png"
convert -size 1x1 \
  xc:'#1e5a9c' xc:'#2f7fd0' xc:'#ffffff' xc:'#3aa0f0' xc:'#2ebb55' \
  xc:'#f5a623' xc:'#e53935' xc:'#1b2a3a' xc:'#d6e8fa' \
  xc:'#97bfe8' xc:'#8d949d' xc:'#5d86b0' +append "$work/palette.png"
# shellcheck disable=SC2086
convert "$work/32.png" \
  \( -clone 0 -alpha extract -threshold 50% \) \
  \( -clone 0 -alpha off -dither None -remap "$work/palette.png" \) \
  -delete 0 +swap -alpha off -compose CopyOpacity -composite \
  $png_out -define png:bit-depth=4 -define png:color-type=3 \
  PNG8:icons/icon-32.png

icotool --create --output=windows/bmi-calculator.ico \
  icons/icon-16.png icons/icon-32.png icons/icon-48.png \
  --raw=icons/icon-256.png

for scale in 1 2; do
  suffix=$([ "$scale" = 1 ] || echo "@${scale}x")
  rsvg-convert -w $((560 * scale)) -h $((237 * scale)) banner.svg -o "$work/banner.png"
  convert "$work/banner.png" -strip -background white -alpha remove \
    -sampling-factor 1x1 -quality 92 "banner$suffix.jpg"
done
