#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Unpacks the portable zip, as a user without administrator rights would,
# into a folder of their own in a fresh copy of a Wine prefix, checks that it
# holds the program in one folder with its licences and notices, starts the
# program from there until its first frame is painted, and checks that
# neither that folder nor anything else of the user's changed: the program
# writes nothing. (That it asks Windows for no rights of an administrator is
# its manifest's word, which windows.executable_resources checks.)
#   check_portable.sh WINE_SH TEMPLATE_PREFIX ZIP FOLDER WORK_DIR MAP QT_PREFIX BUILD_DIR
# FOLDER is the zip's one folder; the rest is as for check_notices.py.
set -eu
wine_sh=$1 template=$2 zip=$3 name=$4 work=$5 map=$6 qt=$7 build=$8
here=$(cd "$(dirname "$0")" && pwd)

prefix=$work/prefix
sh "$here/prepare_prefix.sh" "$wine_sh" "$prefix" 96 "$template"
trap 'WINEPREFIX="$prefix" wineserver --kill 2>/dev/null || true' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# Somewhere a user may write, with a space in its name.
place="$prefix/drive_c/users/Public/My tools"
mkdir -p "$place"
/usr/bin/python3 -c '
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as archive:
    names = archive.namelist()
    outside = [n for n in names if not n.startswith(sys.argv[3] + "/")]
    if outside:
        sys.exit("entries outside the folder " + sys.argv[3] + ": " + ", ".join(outside))
    archive.extractall(sys.argv[2])
' "$zip" "$place" "$name" || fail "the zip does not unpack into one folder $name"
folder="$place/$name"
/usr/bin/python3 "$here/check_notices.py" "$folder" "$map" "$qt" "$build" ||
  fail "the licences and notices in the zip are not whole"

# Every file of the user's part of the prefix, with its size, time and
# checksum, and every registry key of the user, before and after.
snapshot() {
  (cd "$prefix/drive_c/users" && find . -type f -printf '%p %s %T@\n' | sort) >"$work/$1.files"
  (cd "$prefix/drive_c/users" && find . -type f -exec sha256sum {} + | sort) >>"$work/$1.files"
  sed -n 's/^\(\[.*\]\) [0-9]*$/\1/p' "$prefix/user.reg" | sort >"$work/$1.keys"
}
WINEPREFIX=$prefix wineserver --wait
snapshot before
QT_QPA_PLATFORM=windows "$wine_sh" "$prefix" "C:\\users\\Public\\My tools\\$name\\bmi-calculator.exe" \
  --exit-after-first-frame || fail "the program did not start from $folder"
WINEPREFIX=$prefix wineserver --wait
snapshot after
for kind in files keys; do
  if ! cmp -s "$work/before.$kind" "$work/after.$kind"; then
    fail "the program changed the user's $kind:"
    diff "$work/before.$kind" "$work/after.$kind" | head -n 20
  fi
done

[ "$failed" -eq 0 ] && echo "Portable zip: one folder with the notices; the program starts from it and writes nothing"
exit "$failed"
