#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Makes a Wine prefix for the tests, anew: a screen of DPI dots per inch, no
# crash dialog waiting for a click that never comes, and the fonts of a
# Windows machine as Wine copies them (Debian's fonts-wine: MS Sans Serif,
# Tahoma and the rest), in the Fonts folder and listed in the registry, as
# Windows keeps its own; wine.sh hides this machine's fonts. With TEMPLATE,
# a prefix made before, it starts from a copy of that instead of a new one,
# which takes Wine half a minute to set up.
#   prepare_prefix.sh WINE_SH PREFIX DPI [TEMPLATE]
set -eu
wine_sh=$1 prefix=$2 dpi=$3 template=${4:-}
fonts=/usr/share/wine/fonts
if ! [ -e "$fonts/tahoma.ttf" ]; then
  echo "no Wine fonts in $fonts: sh scripts/setup.sh windows installs them (fonts-wine)" >&2
  exit 1
fi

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

# The fonts of Windows that Wine copies, in the Fonts folder under Windows'
# own file names, and listed in the registry as Windows lists them (Qt finds
# fonts through DirectWrite, which knows those the registry lists): the
# bitmap fonts, MS Sans Serif among them, and the TrueType faces. Wine's
# TrueType stand-ins for bitmap fonts (ms_sans_serif.ttf and the like) are
# Wine's own, which Windows does not have.
truetype="Tahoma:tahoma Tahoma_Bold:tahomabd Marlett:marlett Symbol:symbol Wingdings:wingding
  Webdings:webdings"
cp "$fonts"/*.fon "$prefix/drive_c/windows/Fonts/"
settings=$prefix.reg
{
  printf '%s\r\n' 'REGEDIT4' '' \
    '[HKEY_CURRENT_USER\Control Panel\Desktop]' \
    "\"LogPixels\"=dword:$(printf %08x "$dpi")" '' \
    '[HKEY_CURRENT_USER\Software\Wine\WineDbg]' \
    '"ShowCrashDialog"=dword:00000000' '' \
    '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\Fonts]'
  for font in $truetype; do
    cp "$fonts/${font#*:}.ttf" "$prefix/drive_c/windows/Fonts/"
    printf '"%s (TrueType)"="%s.ttf"\r\n' "$(echo "${font%:*}" | tr _ ' ')" "${font#*:}"
  done
} >"$settings"
"$wine_sh" "$prefix" regedit /S "$settings"
# The registry is on disk once the prefix's server has ended.
WINEPREFIX=$prefix wineserver --wait
rm -f "$settings" "$log"
