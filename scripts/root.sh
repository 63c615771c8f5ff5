# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# What the scripts share to act as root and to install Debian packages.
# Sourced, by sh and bash alike:
#   . "$(dirname "$0")/root.sh"       (from a script in scripts/)
# then:
#   as_root COMMAND...            runs COMMAND as root: itself when this is
#                                 root, else through sudo
#   apt_get ARGUMENT...           apt-get as root, without questions, waiting
#                                 for another apt to finish
#   missing_packages PACKAGE...   prints those not installed, one a line
#   install_packages PACKAGE...   installs those not installed (apt-get update
#                                 first); with all in place it only asks dpkg.
#                                 NAME:ARCH is a package of another
#                                 architecture (qt6-base-dev:arm64), which
#                                 dpkg is told to take first (multiarch)
#   become_root COMMAND...        unless this is root, replaces this process
#                                 with COMMAND run through sudo (keeping
#                                 DISPLAY and XAUTHORITY); as root it returns:
#                                 become_root bash "$0" "$@"

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "$(basename "$0"): needs root, and sudo is not installed: run it as root" >&2
    return 1
  fi
}

apt_get() {
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -q -y -o DPkg::Lock::Timeout=900 "$@"
}

missing_packages() {
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q 'ok installed' ||
      echo "$package"
  done
}

# The architectures of NAME:ARCH arguments that dpkg does not take yet, one
# a line.
new_architectures() {
  local package
  for package in "$@"; do
    case $package in *:*) echo "${package##*:}" ;; esac
  done | sort -u | while read -r arch; do
    [ "$arch" = "$(dpkg --print-architecture)" ] ||
      dpkg --print-foreign-architectures | grep -qxF "$arch" || echo "$arch"
  done
}

install_packages() {
  local missing arch
  missing=$(missing_packages "$@")
  [ -n "$missing" ] || return 0
  # A foreign architecture only lets dpkg take its packages beside the
  # machine's own; the apt-get update below fetches their lists.
  # shellcheck disable=SC2086  # one package a word
  for arch in $(new_architectures $missing); do
    echo "Adding the architecture $arch"
    as_root dpkg --add-architecture "$arch"
  done
  echo "Installing:" $missing
  apt_get update
  # The downloaded packages are deleted once installed, as apt(8) does by
  # default: a few hundred MB that nothing here needs again. Nothing is
  # removed to make room: a package of another architecture that cannot
  # stand beside the machine's own stops the install instead of replacing
  # it. (A library of both, Multi-Arch: same, has one version in both: apt
  # brings the machine's own up to the archive's, as an upgrade would.)
  # shellcheck disable=SC2086  # one package a word
  apt_get install --no-install-recommends --no-remove \
    -o APT::Keep-Downloaded-Packages=false $missing
}

become_root() {
  [ "$(id -u)" -eq 0 ] && return 0
  exec sudo --preserve-env=DISPLAY,XAUTHORITY "$@"
}
