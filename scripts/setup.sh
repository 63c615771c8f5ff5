#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Installs the Debian packages of scripts/packages.txt that are missing:
#   sh scripts/setup.sh run    what building and running the program needs
#   sh scripts/setup.sh [test] that and everything the tests need
#   sh scripts/setup.sh windows [run] and what the Windows build adds (scripts/windows.sh)
#   sh scripts/setup.sh release  what scripts/check-release.sh needs
# Safe to run again: with everything in place it only asks dpkg.
set -eu
cd "$(dirname "$0")"

case "${1:-test}" in
  run) sections="[run]" ;;
  test) sections="[run] [test]" ;;
  windows) sections="[run] [windows]" ;;
  release) sections="[release]" ;;
  *)
    echo "usage: sh scripts/setup.sh [run|test|windows|release]" >&2
    exit 2
    ;;
esac

# The package lines of the chosen sections.
packages=$(awk -v sections=" $sections " '
  /^\[.*\]$/ { inside = index(sections, " " $0 " ") > 0; next }
  inside && $0 !~ /^#/ && NF { print $1 }' packages.txt)

missing=""
for package in $packages; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
    missing="$missing $package"
  fi
done
[ -z "$missing" ] && exit 0

as_root=""
if [ "$(id -u)" -ne 0 ]; then
  as_root="sudo"
fi
echo "Installing:$missing"
$as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q -o DPkg::Lock::Timeout=900
# The downloaded packages are deleted once installed, as apt(8) does by
# default: a few hundred MB that nothing here needs again.
# shellcheck disable=SC2086
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  -o DPkg::Lock::Timeout=900 -o APT::Keep-Downloaded-Packages=false $missing
