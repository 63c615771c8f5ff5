#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Builds the Windows downloads of the commit checked out in SOURCE_DIR twice,
# one after the other, in two fresh clones at different paths, with the Qt
# for Windows in QT_PREFIX, and compares them byte for byte
# (tests/two_builds.sh): the program, the installer, the zip, the bill of
# materials and SHA256SUMS. Only the program and its downloads are
# built (the preset windows without tests or benchmarks). When files differ,
# it says where: the PE header's fields for the program, the entries for the
# zip, and the first differing bytes.
# Usage: check_reproducible.sh SOURCE_DIR QT_PREFIX WORK_DIR
set -eu
source=$1 qt=$2 work=$3
. "$(dirname "$0")/../two_builds.sh"

echo "Qt $qt"
build_downloads() {
  BMI_QT_WINDOWS=$qt cmake -S "$1" --preset windows -DBMI_BUILD_TESTS=OFF -DBMI_BUILD_BENCH=OFF &&
    cmake --build "$1/build-windows" --target installer
}
two_builds "$source" "$work" build_downloads
one=$one/build-windows
two=$two/build-windows

failed=0
for file in bmi-calculator.exe $(cd "$one" && ls bmi-calculator-*-setup.exe bmi-calculator-*.zip \
  bmi-calculator-*.spdx.json) SHA256SUMS; do
  if cmp -s "$one/$file" "$two/$file"; then
    echo "identical: $(sha256sum <"$one/$file" | cut -d' ' -f1)  $file ($(wc -c <"$one/$file") bytes)"
    continue
  fi
  failed=1
  echo "FAIL: the two builds' $file differ"
  cmp -l "$one/$file" "$two/$file" 2>&1 | head -n 5
  case $file in
    *.exe) for n in "$one" "$two"; do
        x86_64-w64-mingw32-objdump -p "$n/$file" | grep -E 'Time/Date|CheckSum'
      done ;;
    *.zip) for n in "$one" "$two"; do
        /usr/bin/python3 -c 'import sys, zipfile
for i in zipfile.ZipFile(sys.argv[1]).infolist():
    print(i.filename, i.date_time, oct(i.external_attr), i.CRC, i.compress_size)' "$n/$file"
      done ;;
  esac
done
[ "$failed" -ne 0 ] || rm -rf "$work/first" "$work/second"
exit "$failed"
