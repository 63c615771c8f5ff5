#!/bin/bash
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Runs the README's test command as a newcomer with another Debian release
# would: in a fresh minimal root of that release, in a clean clone of the
# commit checked out here, where the test command installs everything it
# needs itself. mmdebstrap makes the root (--variant=minbase, from the
# archive apt uses here); bubblewrap runs the command in it, with a /dev,
# /proc and /run of its own, in a process namespace that ends with the
# command: every process started there, and every mount, ends with it,
# however it ends.
#
# Usage: bash scripts/check-release.sh RELEASE [--root DIR] [--deb PACKAGE.deb]
#          [-- COMMAND...]
#   RELEASE   the code name of the release, e.g. trixie (13) or bookworm (12)
#   --root    keep the root in DIR, and take the one there if DIR holds one
#             already (to try again without waiting for mmdebstrap and apt);
#             without it, the root is made fresh and deleted at the end
#   --deb     afterwards, install this package in the root with
#             scripts/check-deb.sh, start it and remove it again
#   COMMAND   run this in the clone instead of `bash scripts/test.sh`; a
#             DISPLAY given to this script reaches it
# Each part says how long it took, and the root's size is told after it is
# made and at the end. Needs root or sudo.
set -euo pipefail

usage() {
  sed -n 's/^# Usage: //p; /^#   /s/^# //p' "$0" >&2
  exit 2
}

[ $# -ge 1 ] || usage
release=$1
shift
keep_root="" host_deb=""
command=(bash scripts/test.sh)
while [ $# -gt 0 ]; do
  case $1 in
    --root) [ $# -ge 2 ] || usage; keep_root=$2; shift 2 ;;
    --deb) [ $# -ge 2 ] || usage; host_deb=$(realpath "$2"); shift 2 ;;
    --) shift; [ $# -ge 1 ] || usage; command=("$@"); break ;;
    *) usage ;;
  esac
done

cd "$(dirname "$0")/.."
. scripts/root.sh
become_root bash "$0" "$release" ${keep_root:+--root "$keep_root"} \
  ${host_deb:+--deb "$host_deb"} -- "${command[@]}"

say() { echo "== $*"; }
size_of() { du -sx --block-size=1M "$1" | cut -f1; }

sh scripts/setup.sh release
source=$PWD
commit=$(git rev-parse HEAD)
if [ -n "$(git status --porcelain)" ]; then
  say "note: uncommitted changes here are not part of the check, only commit $commit"
fi

if [ -n "$keep_root" ]; then
  root=$(realpath -m "$keep_root")
else
  root=$(mktemp -d /var/tmp/bmi-"$release".XXXXXX)
  # A root's / is open to all, as its programs that drop root (apt's
  # downloads, man-db) expect.
  chmod 755 "$root"
fi
clone=/root/bmi-calculator
inside_pid=""
clean_up() {
  local status=$? begun=$SECONDS
  trap - EXIT INT TERM
  # bubblewrap's first process takes the namespace, its processes and its
  # mounts along when it ends.
  if [ -n "$inside_pid" ]; then
    kill -KILL "$inside_pid" 2>/dev/null || true
    wait "$inside_pid" 2>/dev/null || true
  fi
  if [ -z "$keep_root" ]; then
    rm -rf --one-file-system "$root"
    say "clean-up: $((SECONDS - begun)) s, root deleted"
  else
    rm -rf --one-file-system "${root:?}$clone"
    say "clean-up: $((SECONDS - begun)) s, root kept in $root"
  fi
  exit "$status"
}
trap clean_up EXIT
trap 'exit 130' INT TERM

if [ ! -x "$root/usr/bin/apt-get" ]; then
  # The sources apt uses here, with this release's code name replaced: the
  # same archive, its updates and its security updates.
  . /etc/os-release
  sources=/etc/apt/sources.list.d/debian.sources
  [ -f "$sources" ] || sources=/etc/apt/sources.list
  mkdir -p "$root"
  say "mmdebstrap of $release into $root"
  begun=$SECONDS
  # dpkg need not sync after each file in a root made for a check.
  sed -E "s/\\b$VERSION_CODENAME\\b/$release/g" "$sources" |
    mmdebstrap --variant=minbase --dpkgopt=force-unsafe-io "$release" "$root" -
  say "mmdebstrap: $((SECONDS - begun)) s, root $(size_of "$root") MB"
fi
if ! grep -qx "VERSION_CODENAME=$release" "$root/etc/os-release"; then
  say "$root holds no root of $release"
  exit 1
fi
base_size=$(size_of "$root")

# A clean clone of the commit under test, as CI sees it.
rm -rf --one-file-system "${root:?}$clone"
git clone --quiet --no-hardlinks "$source" "$root$clone"
git -C "$root$clone" -c advice.detachedHead=false checkout --quiet "$commit"
if [ -n "$host_deb" ]; then
  cp "$host_deb" "$root/tmp/"
fi
# The X server's abstract socket is reachable from the root (the network is
# shared); its cookie goes along.
if [ -n "${DISPLAY:-}" ] && [ -n "${XAUTHORITY:-}" ]; then
  cp "$XAUTHORITY" "$root/root/.Xauthority"
fi

# Runs a command in the clone in the root. In the background, so that a
# signal to this script is handled at once.
run_inside() {
  local status=0
  bwrap --bind "$root" / --dev /dev --perms 1777 --tmpfs /dev/shm --proc /proc \
    --ro-bind /sys /sys --tmpfs /run --ro-bind /etc/resolv.conf /etc/resolv.conf \
    --unshare-pid --unshare-ipc --die-with-parent --cap-add ALL \
    --clearenv --setenv PATH /usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    --setenv HOME /root --setenv LANG C.UTF-8 --setenv TERM "${TERM:-dumb}" \
    ${DISPLAY:+--setenv DISPLAY "$DISPLAY"} --chdir "$clone" "$@" &
  inside_pid=$!
  wait "$inside_pid" || status=$?
  inside_pid=""
  return "$status"
}

status=0
say "running '${command[*]}' in $release, commit $commit"
begun=$SECONDS
run_inside "${command[@]}" || status=$?
say "'${command[*]}': $((SECONDS - begun)) s, status $status"
if [ "$status" -eq 0 ] && [ -n "$host_deb" ]; then
  begun=$SECONDS
  run_inside sh scripts/check-deb.sh "/tmp/$(basename "$host_deb")" || status=$?
  say "the package from this release on $release: $((SECONDS - begun)) s, status $status"
fi
say "root: $base_size MB before, $(size_of "$root") MB after (build folders included)"
exit "$status"
