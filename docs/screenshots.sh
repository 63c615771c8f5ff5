#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Takes the README's screenshots of the real program on a virtual screen,
# typing as a user does: docs/screenshot-start.png when it opens, and
# docs/screenshot-result.png after Standard 154 pounds, 5 feet, 9 inches and
# CALCULATE, and docs/screenshot-longest.png with the longest text a result
# can have (-1.7976931E+308, metric). At a scale factor other than 1 (a
# high-density screen) the names end in it: docs/screenshot-result-2x.png. Installs what it runs
# (scripts/setup.sh docs). Given the Windows build (build-windows, from
# scripts/windows.sh), it takes them of the Windows program under Wine, in
# the build's Wine prefix of 96 dots per inch times the scale factor (1.25,
# 1.5 and 2 give 120, 144 and 192):
# docs/screenshot-start-windows.png. In place of the build, the program
# itself may be given, one unpacked from a package; BMI_EMULATOR, when set,
# is the command that runs a program built for another machine
# (qemu-aarch64), as the checks of the ARM packages run it.
#   docs/screenshots.sh [build-dir|program [output-dir [scale-factor]]]
#
# A picture is kept only once it shows what it should, and no sooner: the
# window grabbed again until two grabs in a row agree (it has stopped
# changing) and the header shows the colour it must have then (the start's,
# then the verdict's). The Linux program is also asked, through the
# accessibility bus, for the texts of its fields, its result and its header
# before each grab. Whatever is not so within a minute fails the script.
set -eu
docs=$(cd "$(dirname "$0")" && pwd)
sh "$docs/../scripts/setup.sh" docs
build=${1:-$docs/../build}
[ -f "$build" ] || build=$(cd "$build" && pwd)
out=$(cd "${2:-$docs}" && pwd)
scale=${3:-1}
suffix=$([ "$scale" = 1 ] || echo "-${scale}x")

if [ -e "$build/bmi-calculator.exe" ]; then
  program=$build/bmi-calculator.exe
  set -- "$docs/../tests/windows/wine.sh" "$build/wine/$(awk "BEGIN { print $scale * 96 }")dpi" \
    "$program"
  suffix=-windows$suffix
  scale=1
  texts=""
else
  [ -f "$build" ] || build=$build/app/bmi-calculator
  program=$(realpath "$build")
  # shellcheck disable=SC2086  # the emulator's words
  set -- ${BMI_EMULATOR:-} "$program"
  texts=yes
fi
# The program's window is the one shown with the program's file name as its
# instance name (WM_CLASS), as Qt names it on X11 and Wine names a Windows
# program's.
instance=$(basename "$program")

# The program's texts as a screen reader gets them. Each argument is
# NAME=TEXT, a field named NAME holding TEXT, or =TEXT, something named TEXT
# (the result, the header). Prints "ok" when all are there.
# shellcheck disable=SC2016  # not shell
export TEXTS_PY='
import sys
import pyatspi

fields, names = {}, set()
for argument in sys.argv[1:]:
    name, text = argument.split("=", 1)
    if name:
        fields[name] = text
    else:
        names.add(text)
texts, seen = {}, set()

def walk(node, depth=0):
    if node is None or depth > 12:
        return
    if node.getRoleName() == "text" and node.name in fields:
        text = node.queryText()
        texts[node.name] = text.getText(0, text.characterCount)
    seen.add(node.name)
    for child in node:
        walk(child, depth + 1)

walk(pyatspi.Registry.getDesktop(0))
print("ok" if texts == fields and names <= seen else (texts, names - seen))
'
export OUT="$out" QT_SCALE_FACTOR="$scale" SUFFIX="$suffix" TEXTS="$texts" INSTANCE="$instance"
# The window goes on the virtual screen, whatever platform the caller's
# environment names (the test command's is offscreen) or Wayland it has.
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
xvfb-run -a -s "-screen 0 1600x1200x24" dbus-run-session -- sh -eu -c '
  # Accessibility on, before the program asks whether it is.
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null
  "$@" &
  program=$!
  trap "kill $program 2>/dev/null" EXIT
  window=$(timeout 60 xdotool search --sync --onlyvisible --classname "^$INSTANCE\$" | head -n 1)
  [ -n "$window" ] || { echo "FAIL: no window within a minute" >&2; exit 1; }
  xdotool windowfocus --sync "$window"

  # shows FILE COLOUR [NAME=TEXT...]: grabs the window into FILE until it
  # shows what it should, or fails after a minute.
  shows() {
    file=$1 colour=$2
    shift 2
    tries=0 last=""
    while :; do
      tries=$((tries + 1))
      if [ "$tries" -gt 300 ]; then
        echo "FAIL: $file: no steady picture with $colour and $* within a minute" >&2
        exit 1
      fi
      if [ -n "$TEXTS" ] && [ "$(/usr/bin/python3 -c "$TEXTS_PY" "$@" 2>/dev/null)" != ok ]; then
        sleep 0.2
        continue
      fi
      import -window "$window" "$file.new.png"
      now=$(convert "$file.new.png" -format "%#" info:)
      # The header is the only place where the colour can be: its gradient
      # ends in it on the last rows.
      share=$(convert "$file.new.png" -fuzz 3% -fill black +opaque "$colour" -fill white \
        -opaque "$colour" -format "%[fx:mean]" info:)
      if [ "$now" = "$last" ] && awk -v share="$share" "BEGIN { exit !(share > 0.001) }"; then
        mv "$file.new.png" "$file"
        return
      fi
      last=$now
      sleep 0.2
    done
  }

  shows "$OUT/screenshot-start$SUFFIX.png" "rgb(215,211,204)" \
    "Weight in pounds=" "Height in feet=" "Height, further inches=" "=0" "=BMI Calculator"
  xdotool key Tab type 154
  xdotool key Tab type 5
  xdotool key Tab type 9
  xdotool key Tab space
  shows "$OUT/screenshot-result$SUFFIX.png" "rgb(0,255,0)" \
    "Weight in pounds=154" "Height in feet=5" "Height, further inches=9" \
    "=22.74" "=Your weight is ideal."
  # The longest text a result can have, in metric units.
  xdotool key Tab Up
  xdotool key Tab type -- -1.7976931e304
  xdotool key Tab type 1
  xdotool key Tab space
  shows "$OUT/screenshot-longest$SUFFIX.png" "rgb(255,0,0)" \
    "Weight in kilograms=-1.7976931e304" "Height in centimetres=1" \
    "=-1.7976931E+308" "=You are underweight !!!"
' sh "$@"
echo "wrote $out/screenshot-start$suffix.png, $out/screenshot-result$suffix.png" \
  "and $out/screenshot-longest$suffix.png"
