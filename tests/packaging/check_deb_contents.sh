#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Checks the package without installing it: the control fields, the file
# list, and that the program from the unpacked package starts (offscreen) and
# shows its first frame.
# VERSION and APP_ID are the project's, which name the package and its files;
# ARCHITECTURE is Debian's name of the machine it is for, and EMULATOR runs
# the program where that is not this one (qemu-aarch64 for arm64).
# Usage: check_deb_contents.sh DEB_DIR VERSION APP_ID ARCHITECTURE WORK_DIR [EMULATOR...]
set -eu
deb=$(ls "$1"/*.deb) version=$2 id=$3 architecture=$4 work=$5
shift 5

rm -rf "$work"
mkdir -p "$work"
echo "package: $deb"

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

field() {
  dpkg-deb --field "$deb" "$1"
}
[ "$(field Package)" = bmi-calculator ] || fail "package name is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "version is '$(field Version)'"
[ "$(field Architecture)" = "$architecture" ] || fail "architecture is '$(field Architecture)'"
depends=$(field Depends)
echo "Depends: $depends"
# Found by dpkg-shlibdeps from the executable: the packages of the libraries
# it links, of its architecture and by this release's names (Debian 13 has
# Qt's as libqt6core6t64, for one); and the fonts named by hand.
multiarch=$(dpkg-architecture --host-arch "$architecture" --query DEB_HOST_MULTIARCH 2>/dev/null)
libraries=$(for library in libc.so.6 libstdc++.so.6 libQt6Core.so.6 libQt6Gui.so.6 libQt6Widgets.so.6; do
  dpkg-query -S "*/$multiarch/$library" | sed -n '1s/:.*//p'
done)
[ "$(echo "$libraries" | wc -w)" -eq 5 ] || fail "not every library found among $architecture's packages: $libraries"
for package in $libraries fonts-liberation2 fonts-dejavu-core; do
  echo "$depends" | tr ',' '\n' | sed -e 's/^ *//' -e 's/ .*//' | grep -qxF "$package" ||
    fail "Depends lacks $package"
done
# Qt's Wayland plugin, for a native window on Wayland desktops.
field Recommends | tr ',' '\n' | sed -e 's/^ *//' -e 's/ .*//' | grep -qxF qt6-wayland ||
  fail "Recommends lacks qt6-wayland: '$(field Recommends)'"

# Every file, and nothing else: no libraries, headers or tests slip in.
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $NF }' | sort >"$work/files"
icons=./usr/share/icons/hicolor
sort >"$work/wanted" <<EOF
./usr/bin/bmi-calculator
./usr/share/applications/$id.desktop
./usr/share/doc/bmi-calculator/changelog.gz
./usr/share/doc/bmi-calculator/copyright
./usr/share/man/man1/bmi-calculator.1.gz
./usr/share/metainfo/$id.metainfo.xml
$icons/16x16/apps/$id.png
$icons/24x24/apps/$id.png
$icons/32x32/apps/$id.png
$icons/48x48/apps/$id.png
$icons/64x64/apps/$id.png
$icons/128x128/apps/$id.png
$icons/256x256/apps/$id.png
$icons/scalable/apps/$id.svg
EOF
diff -u "$work/wanted" "$work/files" || fail "file list differs (- wanted, + in the package)"
dpkg-deb --contents "$deb" | awk '$1 != "drwxr-xr-x" && $1 != "-rw-r--r--" && $1 != "-rwxr-xr-x" || $2 != "root/root"' |
  grep . && fail "unusual owner or permissions above"

root=$work/root
dpkg-deb --extract "$deb" "$root"
# The menu starts the program through the desktop entry's Exec line.
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$id.desktop")
program=$root/usr/bin/${exec_line%% *}
[ -x "$program" ] || fail "Exec=$exec_line is not a program of the package"

# It ends with status 0 once its window has painted; a crash ends it with
# another, and a hang is stopped after 60 seconds (status 124).
status=0
QT_QPA_PLATFORM=offscreen timeout 60 "$@" "$program" --exit-after-first-frame >"$work/run.log" 2>&1 ||
  status=$?
if [ "$status" -ne 0 ]; then
  cat "$work/run.log"
  fail "the program did not show its first frame: status $status"
fi

[ "$failed" -eq 0 ] && echo "package contents, dependencies and start-up are as expected"
exit "$failed"
