#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Installs the program with its installer, silently, in a fresh copy of a
# Wine prefix, checks what a user then has (the program in Program Files and
# starting from there, its licences and the notices of everything linked into
# it beside it, the Start menu entry, the entry under installed apps),
# uninstalls it silently with the uninstaller that entry names, and checks
# that every file and registry key the installer added is gone. NAME is the
# program's name, which the installer gives its folder, its Start menu entry
# and its entry under installed apps.
#   check_installer.sh WINE_SH TEMPLATE_PREFIX INSTALLER WORK_DIR VERSION PUBLISHER NAME
#     MAP QT_PREFIX BUILD_DIR
# (the program's linker map, the Qt it was linked with and its build folder,
# for check_notices.py)
set -eu
wine_sh=$1 template=$2 installer=$3 work=$4 version=$5 publisher=$6 name=$7 map=$8 qt=$9
build=${10}
here=$(cd "$(dirname "$0")" && pwd)

prefix=$work/prefix
sh "$here/prepare_prefix.sh" "$wine_sh" "$prefix" 96 "$template"
trap 'WINEPREFIX="$prefix" wineserver --kill 2>/dev/null || true' EXIT
run() {
  "$wine_sh" "$prefix" "$@"
}
# Until every program of the prefix has ended, the uninstaller's copy of
# itself included, and the registry is on disk.
settle() {
  WINEPREFIX=$prefix wineserver --wait
}

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

drive=$prefix/drive_c
folder="$drive/Program Files/$name"
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/$name.lnk"
key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$name"
# The installed program, as Windows names it.
program="C:\\Program Files\\$name\\bmi-calculator.exe"
uninstaller="C:\\Program Files\\$name\\Uninstall.exe"

# What is on the prefix's drive and in its registry: one file or key a line.
snapshot() {
  (cd "$drive" && find . ! -type d | sort) >"$work/$1.files"
  sed -n 's/^\(\[.*\]\) [0-9]*$/\1/p' "$prefix/system.reg" "$prefix/user.reg" | sort >"$work/$1.keys"
}
# A registry value as reg.exe reads it: NAME    TYPE    VALUE.
value() {
  run reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$1 *REG_[A-Z]* *//p"
}

settle
snapshot before
run "$installer" /S
settle
snapshot installed

[ -f "$folder/bmi-calculator.exe" ] || fail "no program in Program Files"
[ -f "$folder/Uninstall.exe" ] || fail "no uninstaller in Program Files"
if [ -f "$shortcut" ]; then
  # The shortcut starts the installed program and shows its icon.
  strings -a -e l "$shortcut" | grep -qixF "$program" ||
    strings -a "$shortcut" | grep -qixF "$program" || fail "the Start menu entry does not start the program"
else
  fail "no Start menu entry"
fi
/usr/bin/python3 "$here/check_notices.py" "$folder" "$map" "$qt" "$build" ||
  fail "the licences and notices in Program Files are not whole"
# The installed program starts, and names itself on its first line.
started=$(run "$program" --version | tr -d '\r' | head -n 1)
[ "$started" = "$name $version" ] || fail "the installed program says '$started'"

[ "$(value DisplayName)" = "$name" ] || fail "installed apps: name '$(value DisplayName)'"
[ "$(value DisplayVersion)" = "$version" ] || fail "installed apps: version '$(value DisplayVersion)'"
[ "$(value Publisher)" = "$publisher" ] || fail "installed apps: publisher '$(value Publisher)'"
[ "$(value DisplayIcon)" = "$program,0" ] ||
  fail "installed apps: icon '$(value DisplayIcon)'"
# The size in KiB, as a number: that of the files installed, within a KiB
# each.
size=$(($(value EstimatedSize)))
count=$(find "$folder" -type f | wc -l)
files=$(($(find "$folder" -type f -exec cat {} + | wc -c) / 1024))
[ "$size" -ge "$files" ] && [ "$size" -le $((files + count)) ] ||
  fail "installed apps: size $size KiB, the files take $files KiB"
uninstall=$(value QuietUninstallString)
[ "$uninstall" = "\"$uninstaller\" /S" ] ||
  fail "installed apps: quiet uninstall '$uninstall'"

run "$uninstaller" /S
settle
snapshot uninstalled

# Whatever the installer added and the uninstaller left behind.
comm -13 "$work/before.files" "$work/installed.files" >"$work/added.files"
comm -13 "$work/before.keys" "$work/installed.keys" >"$work/added.keys"
[ -s "$work/added.files" ] && [ -s "$work/added.keys" ] || fail "the installer added nothing"
for kind in files keys; do
  left=$(comm -12 "$work/added.$kind" "$work/uninstalled.$kind")
  [ -z "$left" ] || fail "left after uninstalling: $left"
done
[ ! -e "$folder" ] || fail "the folder in Program Files is still there"

[ "$failed" -eq 0 ] && echo "Installer: installs, starts, is listed with version $version and uninstalls cleanly"
exit "$failed"
