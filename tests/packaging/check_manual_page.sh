#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Checks that the manual page describes every option that --help lists.
# COMMAND is the program, after its emulator for a build for another machine.
# Usage: check_manual_page.sh MANUAL_PAGE COMMAND...
set -eu
page=$1
shift

# The options of --help: the leading words of its indented lines, as in
# "  -h, --help   show this help" or "      --long-option".
options=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" --help |
  awk '/^ +-/ { for (i = 1; i <= NF; i++) { w = $i; sub(/,$/, "", w); if (w !~ /^-/) break; print w } }')
[ -n "$options" ] || { echo "FAIL: --help lists no options"; exit 1; }

# The page's text without roff's escapes: \- is a dash, \fB..\fR change fonts.
text=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$page")
failed=0
for option in $options; do
  if ! printf '%s\n' "$text" | grep -qE -- "(^|[^-[:alnum:]])$option([^-[:alnum:]]|$)"; then
    echo "FAIL: the manual page does not describe $option"
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "the manual page describes all of" $options
exit "$failed"
