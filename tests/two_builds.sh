# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Sourced by the checks that build a commit twice and compare what the two
# builds give (tests/packaging/check_reproducible.sh,
# tests/windows/check_reproducible.sh):
#   two_builds SOURCE_DIR WORK_DIR BUILD
# clones the commit checked out in SOURCE_DIR, one clone after the other,
# into two fresh folders of different depth and name, WORK_DIR/first/... and
# WORK_DIR/second/elsewhere/..., and runs `BUILD CLONE` in each, its output
# shown only if it fails. Uncommitted changes are not part of the builds.
# Sets commit, and one and two to the two clones. A SOURCE_DIR that is no
# git checkout with a commit has nothing to build: the check is skipped
# (exit 77).
two_builds() {
  if ! commit=$(git -C "$1" rev-parse --verify --quiet HEAD); then
    echo "$1 is no git checkout with a commit: nothing to build"
    exit 77
  fi
  rm -rf "$2"
  mkdir -p "$2"
  echo "commit $commit"
  one=$2/first/bmi-calculator
  two=$2/second/elsewhere/src
  for clone in "$one" "$two"; do
    log=$clone.log
    mkdir -p "$(dirname "$clone")"
    {
      git clone --quiet --no-checkout "$1" "$clone" &&
        git -C "$clone" checkout --quiet --detach "$commit" &&
        "$3" "$clone"
    } >"$log" 2>&1 || { cat "$log"; exit 1; }
    echo "built in $clone"
  done
}
