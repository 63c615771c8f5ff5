#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Makes a Wine prefix for the tests, anew: a screen of DPI dots per inch, no
# crash dialog waiting for a click that never comes, and the window's font
# family, which Windows has and Wine has not, drawn with Liberation Sans, the
# font the program takes in its place on Linux (without it, Wine's fallback
# is a mathematical font whose digits do not show at 11 pixels). With TEMPLATE, a
# prefix made before, it starts from a copy of that instead of a new one,
# which takes Wine half a minute to set up.
#   prepare_prefix.sh WINE_SH PREFIX DPI [TEMPLATE]
set -eu
wine_sh=$1 prefix=$2 dpi=$3 template=${4:-}

rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
log=$prefix.log
if [ -n "$template" ]; then
  # Wine's libraries in system32, 600 MB that Wine only reads, are shared
  # with the template through hard links; every other file is the copy's own.
  cp -a --link "$template" "$prefix"
  find "$prefix" -type f ! -path '*/system32/*' -exec sh -c \
    'for file; do cp -p "$file" "$file.copy" && mv "$file.copy" "$file"; done' sh {} +
elif ! "$wine_sh" "$prefix" wineboot --init >"$log" 2>&1; then
  cat "$log"
  exit 1
fi

settings=$prefix.reg
printf '%s\r\n' 'REGEDIT4' '' \
  '[HKEY_CURRENT_USER\Control Panel\Desktop]' \
  "\"LogPixels\"=dword:$(printf %08x "$dpi")" '' \
  '[HKEY_CURRENT_USER\Software\Wine\WineDbg]' \
  '"ShowCrashDialog"=dword:00000000' '' \
  '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
  '"MS Sans Serif"="Liberation Sans"' >"$settings"
"$wine_sh" "$prefix" regedit /S "$settings"
# The registry is on disk once the prefix's server has ended.
WINEPREFIX=$prefix wineserver --wait
rm -f "$settings" "$log"
