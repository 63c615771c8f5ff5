#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Installs the Debian packages of scripts/packages.txt that are missing, by
# the sections named (without brackets):
#   sh scripts/setup.sh run      what building and running the program needs
#   sh scripts/setup.sh [test]   that and everything the tests need
#   sh scripts/setup.sh windows  [run] and what the Windows build adds
#   sh scripts/setup.sh deb-arm64  [run] and what the package for arm64 adds
#                                (deb-armhf for armhf); the test command
#                                builds both, so test takes them too
#   sh scripts/setup.sh SECTION...  any sections of packages.txt, e.g.
#                                check-deb, release, docs, images
# Safe to run again: with everything in place it only asks dpkg.
set -eu
cd "$(dirname "$0")"
. ./root.sh

[ $# -gt 0 ] || set -- test
sections=""
for name in "$@"; do
  # The test command and the Windows build build the program too, and the
  # test command the ARM packages.
  case $name in
    test) sections="$sections [run] [deb-arm64] [deb-armhf]" ;;
    windows | deb-*) sections="$sections [run]" ;;
  esac
  if ! grep -qxF "[$name]" packages.txt; then
    echo "usage: sh scripts/setup.sh [SECTION...]: packages.txt has no section [$name]" >&2
    exit 2
  fi
  sections="$sections [$name]"
done

# The package lines of the chosen sections.
packages=$(awk -v sections="$sections " '
  /^\[.*\]$/ { inside = index(sections, " " $0 " ") > 0; next }
  inside && $0 !~ /^#/ && NF { print $1 }' packages.txt)
# shellcheck disable=SC2086  # one package a word
install_packages $packages
