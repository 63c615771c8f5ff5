#!/bin/bash
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Runs the README's test command as a newcomer with another Debian release
# would: in a fresh minimal root of that release (debootstrap --variant=minbase
# from the archive apt uses here), in a clean clone of the commit checked out
# here, where the test command installs everything it needs itself.
#
# Usage: bash scripts/check-release.sh RELEASE [--root DIR] [--deb PACKAGE.deb]
#          [-- COMMAND...]
#   RELEASE   the code name of the release, e.g. trixie (13) or bookworm (12)
#   --root    keep the root in DIR, and take the one there if DIR holds one
#             already (to try again without waiting for debootstrap and apt);
#             without it, the root is made fresh and deleted at the end
#   --deb     afterwards, install this package in the root with
#             scripts/check-deb.sh, start it and remove it again
#   COMMAND   run this in the clone instead of `bash scripts/test.sh`; a
#             DISPLAY given to this script reaches it
# Every line is prefixed with the seconds since the start; each part says how
# long it took, and the root's size is told after debootstrap and at the end.
# Everything runs in a mount and a process namespace of its own, so that
# every mount in the root and every process started there ends with the
# check, however it ends. Needs root or sudo.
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

if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=DISPLAY,XAUTHORITY bash "$0" "$release" ${keep_root:+--root "$keep_root"} \
    ${host_deb:+--deb "$host_deb"} -- "${command[@]}"
fi

cd "$(dirname "$0")/.."
source=$PWD
started=$SECONDS
# Everything below goes out through one process that stamps each line; it
# outlives an interruption, to tell of the clean-up too.
exec 3> >(
  trap '' INT TERM
  while IFS= read -r line; do printf '[%4d] %s\n' $((SECONDS - started)) "$line"; done
)
stamp_pid=$!
exec 1>&3 2>&3
say() { echo "$*"; }
size_of() { du -sx --block-size=1M "$1" | cut -f1; }

sh scripts/setup.sh release
commit=$(git rev-parse HEAD)
if [ -n "$(git status --porcelain)" ]; then
  say "note: uncommitted changes here are not part of the check, only commit $commit"
fi

# The archive apt uses here, and its sources, for the other release: the same
# lines with this release's code name replaced (updates and security too).
. /etc/os-release
this_release=$VERSION_CODENAME
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
  sources=/etc/apt/sources.list.d/debian.sources
  mirror=$(awk '/^URIs:/ { print $2; exit }' "$sources")
else
  sources=/etc/apt/sources.list
  mirror=$(awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i !~ /^\[|=|\]$/) { print $i; exit } }' \
    "$sources")
fi

if [ -n "$keep_root" ]; then
  root=$(realpath -m "$keep_root")
  mkdir -p "$root"
else
  root=$(realpath "$(mktemp -d /var/tmp/bmi-"$release".XXXXXX)")
  # A root's / is open to all, as its programs that drop root (apt's
  # downloads, man-db) expect.
  chmod 755 "$root"
fi
clone=/root/bmi-calculator
inside_pid=""
# The processes whose root is the root made here.
processes_in_root() {
  find /proc -mindepth 2 -maxdepth 2 -name root -lname "$root" 2>/dev/null |
    sed -n 's|^/proc/\([0-9]*\)/root$|\1|p'
}
clean_up() {
  local status=$? begun=$SECONDS tries=0
  trap - EXIT INT TERM
  # Ending unshare ends the namespace's first process (--kill-child), and
  # with it every process and mount in the namespace.
  if [ -n "$inside_pid" ]; then
    kill -KILL "$inside_pid" 2>/dev/null || true
    wait "$inside_pid" 2>/dev/null || true
  fi
  while [ -n "$(processes_in_root)" ] && [ "$tries" -lt 100 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  if [ -n "$(processes_in_root)" ]; then
    say "processes still running in $root: $(processes_in_root | tr '\n' ' ')"
    status=1
  elif [ -z "$keep_root" ]; then
    # Its mounts were the namespace's: none is seen here to descend into.
    rm -rf --one-file-system "$root"
    say "clean-up: $((SECONDS - begun)) s, root deleted"
  else
    rm -rf --one-file-system "$root$clone"
    say "clean-up: $((SECONDS - begun)) s, root kept in $root"
  fi
  exec 1>&- 2>&- 3>&-
  wait "$stamp_pid" 2>/dev/null || true
  exit "$status"
}
trap clean_up EXIT
trap 'exit 130' INT TERM

if [ ! -x "$root/usr/bin/apt-get" ]; then
  say "debootstrap of $release from $mirror into $root"
  begun=$SECONDS
  debootstrap --variant=minbase "$release" "$root" "$mirror"
  rm -f "$root"/var/cache/apt/archives/*.deb
  say "debootstrap: $((SECONDS - begun)) s, root $(size_of "$root") MB"
  rm -f "$root/etc/apt/sources.list"
  sed -E "s/\\b$this_release\\b/$release/g" "$sources" >"$root$sources"
  # A root made for a check needs no sync after each file dpkg writes.
  echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/bmi-check-release"
fi
if ! grep -qx "VERSION_CODENAME=$release" "$root/etc/os-release"; then
  say "$root holds no root of $release"
  exit 1
fi
base_size=$(size_of "$root")
cp /etc/resolv.conf "$root/etc/resolv.conf"

# A clean clone of the commit under test, as CI sees it.
rm -rf --one-file-system "$root$clone"
git clone --quiet --no-hardlinks "$source" "$root$clone"
git -C "$root$clone" -c advice.detachedHead=false checkout --quiet "$commit"
if [ -n "$host_deb" ]; then
  cp "$host_deb" "$root/tmp/"
fi

# The root's own file systems, mounted in a namespace that ends with the
# command: with it go these mounts and every process started in the root.
inside() {
  set -eu
  root=$1
  shift
  mount -t proc proc "$root/proc"
  mount -t sysfs -o ro sysfs "$root/sys"
  mount -t tmpfs -o mode=755,nosuid dev "$root/dev"
  for node in null:1:3 zero:1:5 full:1:7 random:1:8 urandom:1:9 tty:5:0; do
    IFS=: read -r name major minor <<<"$node"
    mknod -m 666 "$root/dev/$name" c "$major" "$minor"
  done
  mkdir "$root/dev/pts" "$root/dev/shm"
  mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$root/dev/pts"
  ln -s pts/ptmx "$root/dev/ptmx"
  ln -s /proc/self/fd "$root/dev/fd"
  for fd in 0:stdin 1:stdout 2:stderr; do ln -s "/proc/self/fd/${fd%%:*}" "$root/dev/${fd#*:}"; done
  mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm"
  mount -t tmpfs -o mode=755,nosuid,nodev run "$root/run"
  # Not exec'd: this shell stays the namespace's first process, so that the
  # command is an ordinary process (the first one ignores SIGTERM).
  chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" ${DISPLAY:+DISPLAY="$DISPLAY"} "$@"
}
# Runs a command in the root, in the background so that a signal to this
# script is handled at once.
run_inside() {
  local status=0
  unshare --mount --pid --fork --kill-child --propagation private \
    bash -c "$(declare -f inside); inside \"\$@\"" inside "$root" "$@" &
  inside_pid=$!
  wait "$inside_pid" || status=$?
  inside_pid=""
  return "$status"
}
# The X server's abstract socket is reachable from the root; its cookie
# goes along.
if [ -n "${DISPLAY:-}" ] && [ -n "${XAUTHORITY:-}" ]; then
  cp "$XAUTHORITY" "$root/root/.Xauthority"
fi

status=0
say "running '${command[*]}' in $release, commit $commit"
begun=$SECONDS
run_inside sh -c 'cd "$1" && shift && exec "$@"' sh "$clone" "${command[@]}" || status=$?
say "'${command[*]}': $((SECONDS - begun)) s, status $status"
if [ "$status" -eq 0 ] && [ -n "$host_deb" ]; then
  begun=$SECONDS
  run_inside sh -c 'cd "$1" && sh scripts/check-deb.sh "$2"' sh "$clone" \
    "/tmp/$(basename "$host_deb")" || status=$?
  say "the package from $this_release on $release: $((SECONDS - begun)) s, status $status"
fi
say "root: $base_size MB before, $(size_of "$root") MB after (build folders included)"
exit "$status"
