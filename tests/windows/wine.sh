#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Runs a Windows program under Wine in a prefix of the build: the emulator
# of every test of a Windows build made on Linux (cmake/BmiWindows.cmake).
#   wine.sh PREFIX PROGRAM [ARGUMENT]...
# BMI_WINEPREFIX, when set, names another prefix than PREFIX.
set -eu
export WINEPREFIX="${BMI_WINEPREFIX:-$1}"
shift
# Quiet unless asked otherwise; no download prompt for Mono or Gecko, which
# nothing here uses; and no menu entries or file types made on this
# machine's desktop for what is installed in the prefix.
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
# The fonts a Windows machine has, as Wine copies them, and none of this
# machine's, which Wine would otherwise find through fontconfig.
export FONTCONFIG_FILE="$(cd "$(dirname "$0")" && pwd)/fonts.conf"
# Wine gives a program started from a terminal no console window, and
# without one Qt logs to the debugger, where no one reads it; QTest's
# results included.
export QT_FORCE_STDERR_LOGGING=1
# Wine keeps the variables QT_* from Windows programs (they are meant for
# the host's Qt) and hands them WINEQT_* under their QT_* names instead;
# here the QT_* settings are the program's.
for variable in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
  eval "export WINE$variable=\"\$$variable\""
done
exec wine "$@"
