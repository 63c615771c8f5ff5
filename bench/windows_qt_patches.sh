#!/bin/bash
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# What each of our changes to Qt's source (scripts/qt-windows/) saves in
# bmi-calculator.exe, in bytes:
#   bash bench/windows_qt_patches.sh [WORK_DIR [PATCH...]]
# Builds the Qt for Windows as scripts/windows.sh does, in WORK_DIR (default
# build-qt-patches/), keeps its build folder, and links the program with it
# (its size is the baseline); then, for a patch that guards parts of Qt
# (its "Guards:" line names QT_CONFIG(...)), with that Qt built again with
# those parts, and whatever they need, switched on, where the patch does
# nothing; for one that guards nothing, with that Qt built again without
# the patch. Prints one line a patch (each of scripts/qt-windows/, or the
# PATCHes named): its name, the program's size with and without what the
# patch allows, and the difference.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
. scripts/windows.sh
work=$(realpath -m "${1:-build-qt-patches}")
shift $(($# > 0 ? 1 : 0))
patches=()
for patch in "$@"; do patches+=("$(realpath "$patch")"); done
[ $# -gt 0 ] || patches=("$qt_patches"/*.patch)

sh scripts/setup.sh windows
cached_qt >/dev/null
version=$(qt_source_version)
# Qt's tools for this machine, which cached_qt has just built or found.
host=$(ls -td "${XDG_CACHE_HOME:-$HOME/.cache}/bmi-calculator/qt-${version%%+*}-host-"* | head -n 1)
if [ ! -f "$work/build/build.ninja" ]; then
  rm -rf "$work"
  mkdir -p "$work"
  build_qt_windows "$work/prefix" "$version" "$work" "$host" >"$work/qt.log" 2>&1 ||
    { tail -n 30 "$work/qt.log"; exit 1; }
fi
build=$work/build

# Qt's build folder brought up to date. After a feature changes, moc must
# see every header again (AUTOMOC keeps the list of the headers with
# Q_OBJECT it found last, and a class switched on would lack its
# meta-object), and Qt's configure may run again inside the build
# ("dependent features will be re-computed"), after which the first build
# may stop; a second one goes on.
build_qt() {
  find "$build/src" -type d -name '*_autogen' -prune -exec rm -rf {} +
  cmake --build "$build" >"$work/build.log" 2>&1 || cmake --build "$build" >>"$work/build.log" 2>&1 ||
    { tail -n 30 "$work/build.log"; return 1; }
}
# The program's size, linked with the Qt of the build folder as it stands.
size() {
  rm -rf "$work/staged" "$work/program"
  DESTDIR=$work/staged cmake --install "$build" >/dev/null
  BMI_QT_WINDOWS=$work/staged$work/prefix cmake --preset windows -B "$work/program" \
    -DBMI_BUILD_TESTS=OFF -DBMI_BUILD_BENCH=OFF >/dev/null
  cmake --build "$work/program" --target bmi-calculator >"$work/program.log" 2>&1 ||
    { tail -n 30 "$work/program.log" >&2; return 1; }
  stat -c %s "$work/program/bmi-calculator.exe"
}
# Configures Qt with the features given switched on, and those their
# conditions need (Qt's configure.cmake files give each feature's
# CONDITION; a feature forced on against it stays off).
condition_of() {
  awk -v name="qt_feature(\"$1\"" 'index($0, name) == 1 { inside = 1 }
    inside { print } inside && /^\)/ { exit }' "$work"/source/src/*/configure.cmake |
    grep -o 'QT_FEATURE_[a-z0-9_]*' | sed 's/^QT_FEATURE_//' | sort -u
}
is_on() {
  grep -qx "QT_FEATURE_$1:INTERNAL=ON" "$build/CMakeCache.txt"
}
switch_on() {
  local features=("$@") feature needed added log=$work/configure.log
  while true; do
    cmake "$build" "${features[@]/#/-DFEATURE_}" >"$log" 2>&1 || { cat "$log" >&2; return 1; }
    added=no
    for feature in "${features[@]%=ON}"; do
      is_on "$feature" && continue
      for needed in $(condition_of "$feature"); do
        if ! is_on "$needed" && [[ " ${features[*]} " != *" $needed=ON "* ]]; then
          features+=("$needed=ON")
          added=yes
        fi
      done
    done
    [ "$added" = yes ] && continue
    for feature in "${features[@]%=ON}"; do
      is_on "$feature" || { echo "Qt's configure keeps $feature off" >&2; return 1; }
    done
    printf '%s\n' "${features[@]%=ON}"
    return 0
  done
}

# The parts of Qt as build_qt_windows leaves them out, also after a run of
# this script that stopped half-way.
read -ra left_out <<<"$(declare -f build_qt_windows | grep -o -- '-DFEATURE_[a-z0-9_]*=OFF' | tr '\n' ' ')"
reset() {
  cmake "$build" "${left_out[@]}" $(printf -- '-DFEATURE_%s=OFF ' "$@") >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; return 1; }
}
all_guarded=$(sed -n '/^Guards:/,/^---$/p' "$qt_patches"/*.patch | grep -o 'QT_CONFIG([a-z0-9_]*)' |
  sed 's/QT_CONFIG(\(.*\))/\1/' | sort -u)
reset $all_guarded
build_qt
baseline=$(size)
echo "baseline (our Qt): $baseline bytes"
for patch in "${patches[@]}"; do
  name=$(basename "$patch")
  guards=$(sed -n '/^Guards:/,/^---$/p' "$patch" | { grep -o 'QT_CONFIG([a-z0-9_]*)' || true; } |
    sed 's/QT_CONFIG(\(.*\))/\1/' | sort -u)
  if [ -n "$guards" ]; then
    on=()
    for feature in $guards; do on+=("$feature=ON"); done
    switched=$(switch_on "${on[@]}")
    build_qt
    with=$(size)
    reset $switched
    what="with $(echo $switched | tr ' ' ',')"
  else
    GIT_CEILING_DIRECTORIES=$work git -C "$work/source" apply -R "$patch"
    build_qt
    with=$(size)
    GIT_CEILING_DIRECTORIES=$work git -C "$work/source" apply "$patch"
    what="without the patch"
  fi
  echo "$name: $what $with bytes, saves $((with - baseline))"
done
build_qt
