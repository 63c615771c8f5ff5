#!/bin/bash
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Builds the Windows program on Debian and tests it under Wine:
#   bash scripts/windows.sh
# installs what is missing (scripts/setup.sh windows), builds Qt for Windows
# from Debian's source of the host's Qt unless a build with the same version
# and options is cached, cross-builds the program and its tests with
# MinGW-w64, runs the tests under Wine on a virtual screen, and leaves
# bmi-calculator.exe and its installer in build-windows/.
# Qt is cached in ${XDG_CACHE_HOME:-~/.cache}/bmi-calculator/, one folder per
# version and options; delete a folder there to build that Qt again.
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
toolchain=$source/cmake/mingw-w64-x86_64.cmake

as_root=""
if [ "$(id -u)" -ne 0 ]; then
  as_root="sudo"
fi

# apt-get source reads the source index of the archive the host's Qt comes
# from; without a deb-src entry for it (a plain Debian has none), one is
# added in a file of its own.
add_source_entry() {
  local version=$1 uri suite
  if apt-cache showsrc --only-source qt6-base 2>/dev/null | grep -qxF "Version: $version"; then
    return
  fi
  # qt6-base-dev | 6.4.2+dfsg-10 | http://deb.debian.org/debian bookworm/main amd64 Packages
  read -r uri suite _ < <(apt-cache madison qt6-base-dev |
    awk -F ' [|] ' -v version="$version" '$2 == version { print $3; exit }')
  echo "Adding the source index of $uri ${suite%/*} ${suite#*/}" >&2
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n' \
    "$uri" "${suite%/*}" "${suite#*/}" |
    $as_root tee /etc/apt/sources.list.d/bmi-calculator-src.sources >/dev/null
  $as_root apt-get update -q -o DPkg::Lock::Timeout=900 >&2
}

# Qt for Windows, static, in $1 (which must not exist yet): Core, Gui,
# Widgets and Test, the windows platform plugin, the Windows style and the
# JPEG reader, with the libraries Qt bundles, so the program needs no DLL
# that Windows does not ship. Debian's source has no wintab, hence no tablet
# events; the windows platform plugin of 6.4 does not build without OpenGL,
# nor link without Direct2D while DirectWrite 3 is on: Direct2D stays (Gui
# draws text with DirectWrite only then), its own platform plugin does not.
# The host's Qt provides moc, rcc and uic. Built in a folder beside $1 and
# moved into place only when installed whole.
build_qt() {
  local prefix=$1 version=$2 work
  work=$(mktemp -d "$prefix.partial.XXXXXX")
  (
    cd "$work"
    apt-get source --download-only -q "qt6-base=$version"
    dpkg-source --no-check -x ./*.dsc source >/dev/null
    cmake -S source -B build -G Ninja -Wno-dev \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
      -DCMAKE_INSTALL_PREFIX="$prefix" \
      -DQT_HOST_PATH=/usr \
      -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
      -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
      -DFEATURE_optimize_size=ON \
      -DFEATURE_concurrent=OFF -DFEATURE_dbus=OFF -DFEATURE_network=OFF \
      -DFEATURE_printsupport=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF \
      -DFEATURE_androiddeployqt=OFF \
      -DFEATURE_tabletevent=OFF -DFEATURE_vulkan=OFF -DFEATURE_direct2d1_1=OFF \
      -DFEATURE_freetype=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_zstd=OFF \
      -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
      -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
      -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_textmarkdownreader=OFF
    cmake --build build
    DESTDIR=$work/staged cmake --install build >/dev/null
  )
  mv "$work/staged$prefix" "$prefix"
  rm -rf "$work"
}

# The folder of the cached Qt, built first if missing. Its name holds Qt's
# version and a hash of everything that makes a build differ: the version,
# the compiler, the toolchain file and build_qt itself (its configure line).
cached_qt() {
  local version cache key prefix
  version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
  cache=${XDG_CACHE_HOME:-$HOME/.cache}/bmi-calculator
  key=$({
    echo "$version"
    x86_64-w64-mingw32-g++-posix --version | head -n 1
    cat "$toolchain"
    declare -f build_qt
  } | sha256sum | cut -c 1-12)
  prefix=$cache/qt-${version%%+*}-windows-$key
  mkdir -p "$cache"
  # One build at a time; a second run waits for the first and takes its Qt.
  exec 9>"$cache/lock"
  flock 9
  if [ ! -d "$prefix" ]; then
    rm -rf "$prefix".partial.*  # left by a run that was stopped
    add_source_entry "$version"
    echo "Building Qt $version for Windows into $prefix (once; about 40 minutes on two cores)" >&2
    build_qt "$prefix" "$version" >&2
  fi
  flock -u 9
  echo "$prefix"
}

sh scripts/setup.sh windows
qt=$(cached_qt)
echo "Qt for Windows: $qt"

# The program, its tests and its installer, in Release as users get it, at
# -O2 as Debian builds: at CMake's -O3, g++ 12 warns of overlapping copies
# that cannot happen inside std::string (GCC bug 105329).
# Qt's toolchain file finds the Qt for Windows and the host's Qt tools, and
# hands the compilers on to ours.
build=build-windows
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DBMI_WARNINGS_AS_ERRORS=ON \
  -DBMI_BUILD_TESTS=ON -DBMI_BUILD_BENCH=OFF -DBMI_BUILD_FUZZ=OFF
cmake --build "$build"

# Under Wine, on a virtual screen large enough for the window at 192 dpi.
xvfb-run --auto-servernum --server-args="-screen 0 1920x1440x24" \
  ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"

echo "Built $build/bmi-calculator.exe and $(cd "$build" && ls bmi-calculator-*-setup.exe)"
