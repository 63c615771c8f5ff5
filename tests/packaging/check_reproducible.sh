#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Builds the Debian package of the commit checked out in SOURCE_DIR twice, one
# after the other, in two fresh clones at different paths, and compares the
# two files byte for byte (tests/two_builds.sh), and their bills of
# materials.
# Only the program is built, by PRESET: release for this machine (no tests,
# benchmarks or fuzz target), deb-arm64 or deb-armhf for those machines;
# CMAKE_BUILD_PARALLEL_LEVEL limits the jobs. When the packages differ, it
# names the members that differ and, inside them, the files.
# Usage: check_reproducible.sh SOURCE_DIR PRESET WORK_DIR
set -eu
source=$1 preset=$2 work=$3
. "$(dirname "$0")/../two_builds.sh"

echo "preset $preset"
build_package() {
  cmake -S "$1" --preset "$preset" -B "$1/build" &&
    cmake --build "$1/build" &&
    (cd "$1/build" && cpack -G DEB)
}
two_builds "$source" "$work" build_package
deb1=$(ls "$one"/build/*.deb)
deb2=$(ls "$two"/build/*.deb)

if cmp -s "$deb1" "$deb2"; then
  echo "the two packages are identical: $(sha256sum <"$deb1" | cut -d' ' -f1)"
  # and so are their bills of materials, which name the package's checksum
  if ! cmp "${deb1%.deb}.spdx.json" "${deb2%.deb}.spdx.json"; then
    echo "FAIL: the two bills of materials differ"
    diff "${deb1%.deb}.spdx.json" "${deb2%.deb}.spdx.json" | head -n 20
    exit 1
  fi
  rm -rf "$work/first" "$work/second"
  exit 0
fi

echo "FAIL: the two packages differ"
echo "--- members (ar): first, then second"
ar tv "$deb1"
ar tv "$deb2"
for n in 1 2; do
  mkdir -p "$work/members$n"
  eval "deb=\$deb$n"
  (cd "$work/members$n" && ar x "$deb")
done
for member in $(ar t "$deb1"); do
  cmp -s "$work/members1/$member" "$work/members2/$member" && continue
  echo "--- member $member differs"
  case $member in
    *.tar*)
      # Order, owners, modes and times of the entries, then their contents.
      for n in 1 2; do
        tar -tvf "$work/members$n/$member" >"$work/$member.list$n"
        mkdir -p "$work/$member.tree$n"
        tar -xf "$work/members$n/$member" -C "$work/$member.tree$n"
      done
      diff -u "$work/$member.list1" "$work/$member.list2" || true
      (cd "$work/$member.tree1" && find . -type f | sort) | while read -r file; do
        cmp -s "$work/$member.tree1/$file" "$work/$member.tree2/$file" ||
          echo "file $file differs"
      done
      ;;
  esac
done
exit 1
