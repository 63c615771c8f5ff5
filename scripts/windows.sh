#!/bin/bash
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Builds the Windows program on Debian and tests it under Wine:
#   bash scripts/windows.sh
# installs what is missing (scripts/setup.sh windows), builds Qt for Windows
# from Debian 13's source of Qt, with Qt's tools for this machine from the
# same source, unless builds of the same version and options are cached,
# cross-builds the program and its tests with MinGW-w64 (the preset
# windows), runs the tests under Wine on a virtual screen, and leaves
# bmi-calculator.exe, its installer, a portable zip, their bill of materials
# and SHA256SUMS in build-windows/.
# Qt is cached in ${XDG_CACHE_HOME:-~/.cache}/bmi-calculator/, one folder per
# version and options; delete a folder there to build that Qt again.
# Sourced (tests/scripts/windows_qt_cache_test.sh), it only defines its
# functions, with its shell options.
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "${BASH_SOURCE[0]}")/.."
. scripts/root.sh
source=$PWD
toolchain=$source/cmake/mingw-w64-x86_64.cmake
qt_patches=$source/scripts/qt-windows

# Qt for Windows is built from the qt6-base source of Debian 13, whichever
# release runs this: its Qt, 6.8, is the current long-term one, and the
# first whose UI Automation tells screen readers of a status message.
qt_suite=trixie
qt_minimum=6.8.2

# The newest qt6-base source of $qt_suite. apt-get source reads it from the
# archive the host's Qt comes from; without a deb-src entry of that suite
# there (a plain Debian has none), one is added in a file of its own.
qt_source_version() {
  local uri entry file=/etc/apt/sources.list.d/bmi-calculator-src.sources
  if ! suite_versions | grep -q .; then
    # qt6-base-dev | 6.4.2+dfsg-10 | http://deb.debian.org/debian bookworm/main amd64 Packages
    uri=$(apt-cache madison qt6-base-dev | awk -F ' [|] ' 'NR == 1 { split($3, f, " "); print f[1] }')
    entry=$(printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n' \
      "$uri" "$qt_suite" /usr/share/keyrings/debian-archive-keyring.gpg)
    echo "Adding the source index of $uri $qt_suite main" >&2
    printf '%s\n' "$entry" | as_root tee "$file" >/dev/null
    apt_get update >&2
  fi
  suite_versions | sort -V | tail -n 1
}
# qt6-base | 6.8.2+dfsg-9+deb13u2 | http://deb.debian.org/debian trixie/main Sources
suite_versions() {
  apt-cache madison qt6-base 2>/dev/null |
    awk -F ' [|] ' -v suite=" $qt_suite/" '$3 ~ / Sources$/ && index($3, suite) { print $2 }'
}

# Unpacks Debian's qt6-base VERSION into DIR/source.
unpack_qt_source() {
  (
    cd "$1"
    apt-get source --download-only -q "qt6-base=$2"
    dpkg-source --no-check -x ./*.dsc source >/dev/null
  )
}

# Qt's tools for the machine that builds (moc, rcc, uic, syncqt and the
# rest), of the same source as the Qt for Windows they build: Core and the
# tools only, in the prefix $1.
build_qt_host() {
  local prefix=$1 version=$2 work=$3
  unpack_qt_source "$work" "$version"
  cmake -S "$work/source" -B "$work/host" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_GENERATE_SBOM=OFF \
    -DFEATURE_gui=OFF -DFEATURE_widgets=OFF -DFEATURE_concurrent=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_network=OFF -DFEATURE_printsupport=OFF -DFEATURE_sql=OFF -DFEATURE_testlib=OFF \
    -DFEATURE_xml=OFF -DFEATURE_androiddeployqt=OFF \
    -DFEATURE_glib=OFF -DFEATURE_icu=OFF -DFEATURE_libudev=OFF -DFEATURE_zstd=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
  cmake --build "$work/host"
  DESTDIR=$work/staged cmake --install "$work/host" >/dev/null
}

# Qt for Windows, static, in the prefix $1, built with the tools of the
# prefix $4: Core, Gui, Widgets and Test, the windows platform plugin, the
# Windows styles and the JPEG reader, with the libraries Qt bundles, so the
# program needs no DLL that Windows does not ship. Debian's source has no
# wintab, hence no tablet events; the Direct2D platform plugin is left out
# (Gui keeps Direct2D, with which it draws text through DirectWrite).
# A static Qt links in whatever its linked code names, so the parts of Qt
# that no window of ours shows are left out: OpenGL (the window is drawn
# in software), the style sheets, the main window with its dock widgets,
# tool bars, menu and status bars, the graphics view, the text editors, the
# tree and table views, the spin boxes, the message box and the file,
# colour, font, input and other dialogs, most widgets it does not have (the
# tabs, group box, slider and tool button stay: the styles name them), the
# MIME database and XML, Qt's writers of PDF, ODF and Markdown, and the
# like, and the regular expressions are not compiled to machine code (the
# JIT). Qt 6.8.2's Windows styles name some of those parts without asking
# whether they are built, and two places bring in the C++ streams and
# locales, which the program itself does not use: the patches in
# scripts/qt-windows/ change that, one change each in the form Qt's review
# takes (git format-patch; docs/windows.md says what each saves and when it
# can go). Qt is relocatable, so the program names no folder of this
# machine, nor the folder Qt was built in. Its bill of materials (Qt's SBOM)
# and what its source says of the third-party code in it
# (scripts/qt-windows/attributions.py) are installed with it, for the
# program's notices.
build_qt_windows() {
  local prefix=$1 version=$2 work=$3 host=$4 stack_clash=ON headers="" file
  unpack_qt_source "$work" "$version"
  # git apply, since the unpacked source is no git repository (git am needs
  # one, with a committer): it takes the same files as git am, and refuses
  # a patch whose every line of context does not match. The ceiling keeps
  # git from taking a repository around the work folder for the source's
  # own, in which it would skip what lies outside the current folder.
  for file in "$qt_patches"/*.patch; do
    if ! GIT_CEILING_DIRECTORIES=$work git -C "$work/source" apply "$file"; then
      echo "$file does not apply to qt6-base $version; make it anew for this source" >&2
      return 1
    fi
  done
  # Qt's UI Automation code needs MinGW-w64's headers of version 11 or later
  # (notifications, and a uiautomationcoreapi.h that C++ can read; Debian 12
  # has version 10): where the installed ones fall short, those of the
  # MinGW-w64 source of the same Debian release as Qt's stand in for them.
  if ! printf '#include <windows.h>\n#include <uiautomation.h>\nNotificationKind k = NotificationKind_Other;\n' |
    x86_64-w64-mingw32-g++-posix -x c++ -fsyntax-only - 2>/dev/null; then
    (cd "$work" && apt-get source --download-only --tar-only -q "mingw-w64/$qt_suite")
    mkdir "$work/uiautomation"
    tar -xf "$work"/mingw-w64_*.orig.tar.* -C "$work/uiautomation" --strip-components=3 \
      --wildcards '*/mingw-w64-headers/include/uiautomation*.h'
    headers=-I$work/uiautomation
  fi
  # Qt turns on -fstack-clash-protection where the compiler takes it, and
  # MinGW-w64's gcc then fails on functions with large stack frames ("internal
  # compiler error: in i386_pe_seh_unwind_emit", GCC bug 90458; gcc 12 of
  # Debian 12 has it): off where this compiler still fails on such a function.
  if ! echo 'void use(char*); void f(void) { char b[65536]; use(b); }' |
    x86_64-w64-mingw32-gcc-posix -x c -O2 -fstack-clash-protection -c -o /dev/null - 2>/dev/null; then
    stack_clash=OFF
  fi
  cmake -S "$work/source" -B "$work/build" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="-ffile-prefix-map=$work=. -DPCRE2_DISABLE_JIT" -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$work=. $headers" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DFEATURE_relocatable=ON \
    -DQT_HOST_PATH="$host" -DQT_HOST_PATH_CMAKE_DIR="$host/lib/cmake" \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DQT_GENERATE_SBOM=ON -DQT_SBOM_GENERATE_JSON=OFF -DQT_SBOM_VERIFY=OFF \
    -DFEATURE_optimize_size=ON -DFEATURE_stack_clash_protection=$stack_clash \
    -DFEATURE_concurrent=OFF -DFEATURE_dbus=OFF -DFEATURE_network=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF \
    -DFEATURE_androiddeployqt=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_vulkan=OFF -DFEATURE_direct2d1_1=OFF -DINPUT_opengl=no \
    -DFEATURE_freetype=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_zstd=OFF \
    -DFEATURE_process=OFF -DFEATURE_sharedmemory=OFF -DFEATURE_systemsemaphore=OFF \
    -DFEATURE_jalalicalendar=OFF -DFEATURE_hijricalendar=OFF -DFEATURE_islamiccivilcalendar=OFF \
    -DFEATURE_sha3_fast=OFF -DFEATURE_sessionmanager=OFF -DFEATURE_systemtrayicon=OFF \
    -DFEATURE_pdf=OFF -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF \
    -DFEATURE_textmarkdownwriter=OFF -DFEATURE_movie=OFF -DFEATURE_picture=OFF \
    -DFEATURE_undocommand=OFF -DFEATURE_filesystemmodel=OFF \
    -DFEATURE_scroller=OFF -DFEATURE_dockwidget=OFF -DFEATURE_menubar=OFF \
    -DFEATURE_statusbar=OFF -DFEATURE_mdiarea=OFF -DFEATURE_splitter=OFF -DFEATURE_sizegrip=OFF \
    -DFEATURE_filedialog=OFF -DFEATURE_colordialog=OFF -DFEATURE_fontdialog=OFF \
    -DFEATURE_errormessage=OFF -DFEATURE_progressdialog=OFF -DFEATURE_wizard=OFF \
    -DFEATURE_fontcombobox=OFF -DFEATURE_syntaxhighlighter=OFF -DFEATURE_columnview=OFF \
    -DFEATURE_listwidget=OFF -DFEATURE_datawidgetmapper=OFF -DFEATURE_undoview=OFF \
    -DFEATURE_calendarwidget=OFF -DFEATURE_datetimeedit=OFF -DFEATURE_toolbox=OFF \
    -DFEATURE_lcdnumber=OFF -DFEATURE_dial=OFF -DFEATURE_progressbar=OFF \
    -DFEATURE_splashscreen=OFF -DFEATURE_keysequenceedit=OFF \
    -DFEATURE_style_stylesheet=OFF -DFEATURE_graphicsview=OFF -DFEATURE_textedit=OFF \
    -DFEATURE_treeview=OFF -DFEATURE_tableview=OFF -DFEATURE_mainwindow=OFF \
    -DFEATURE_messagebox=OFF -DFEATURE_inputdialog=OFF \
    -DFEATURE_spinbox=OFF -DFEATURE_dialogbuttonbox=OFF -DFEATURE_commandlinkbutton=OFF \
    -DFEATURE_gestures=OFF -DFEATURE_mimetype=OFF -DFEATURE_xmlstream=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_textmarkdownreader=OFF
  cmake --build "$work/build"
  DESTDIR=$work/staged cmake --install "$work/build" >/dev/null
  /usr/bin/python3 "$qt_patches/attributions.py" "$work/source" "$work/build" \
    "$work/staged$prefix" "$version" "$qt_patches"/*.patch
}

# The cache folder NAME, made by the build function BUILD (called with the
# folder, the source version, a work folder and ARGS) unless it exists. Built
# in a folder beside it and moved into place only when installed whole.
cached() {
  local name=$1 build=$2 version=$3 prefix work
  shift 3
  prefix=$cache/$name
  if [ ! -d "$prefix" ]; then
    work=$(mktemp -d "$prefix.partial.XXXXXX")
    echo "Building $name (once)" >&2
    "$build" "$prefix" "$version" "$work" "$@" >&2
    mv "$work/staged$prefix" "$prefix"
    rm -rf "$work"
  fi
  echo "$prefix"
}

# The folder of the Qt for Windows, built first if missing, with its tools
# beside it. Each folder's name holds Qt's version and a hash of everything
# that makes a build differ: the source's version, the compiler, the
# toolchain file, the function that builds it, and for the Qt for Windows
# our changes to its source and the tools it was built with.
cached_qt() {
  local version upstream host_key key host
  cache=${XDG_CACHE_HOME:-$HOME/.cache}/bmi-calculator
  mkdir -p "$cache"
  # One build at a time; a second run waits for the first and takes its Qt.
  exec 9>"$cache/lock"
  flock 9
  rm -rf "$cache"/*.partial.*  # left by runs that were stopped
  version=$(qt_source_version)
  if ! dpkg --compare-versions "$version" ge "$qt_minimum"; then
    echo "qt6-base of $qt_suite is '$version', older than $qt_minimum" >&2
    exit 1
  fi
  upstream=${version%%+*}
  host_key=$({
    echo "$version"
    g++ --version | head -n 1
    declare -f unpack_qt_source build_qt_host
  } | sha256sum | cut -c 1-12)
  host=$(cached "qt-$upstream-host-$host_key" build_qt_host "$version")
  key=$({
    echo "$version $host_key"
    x86_64-w64-mingw32-g++-posix --version | head -n 1
    cat "$toolchain" "$qt_patches"/*.patch "$qt_patches/attributions.py"
    declare -f unpack_qt_source build_qt_windows
  } | sha256sum | cut -c 1-12)
  cached "qt-$upstream-windows-$key" build_qt_windows "$version" "$host"
  flock -u 9
}

[ "${BASH_SOURCE[0]}" = "$0" ] || return 0

sh scripts/setup.sh windows
qt=$(cached_qt)
echo "Qt for Windows: $qt"

# The program, its tests and its installer, in Release as users get it (the
# preset windows: Qt's toolchain file finds the Qt for Windows and its tools,
# and hands the compilers on to ours).
export BMI_QT_WINDOWS=$qt
build=build-windows
# A build made with another Qt starts afresh: CMake keeps the toolchain file
# of the first configure.
fresh=()
if [ -f "$build/CMakeCache.txt" ] &&
  ! grep -qxF "CMAKE_TOOLCHAIN_FILE:FILEPATH=$qt/lib/cmake/Qt6/qt.toolchain.cmake" "$build/CMakeCache.txt"; then
  fresh=(--fresh)
fi
cmake --preset windows "${fresh[@]}"
cmake --build --preset windows

# Under Wine, on a virtual screen large enough for the window at 192 dpi.
xvfb-run --auto-servernum --server-args="-screen 0 1920x1440x24" \
  ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"

echo "Built in $build/:"
(cd "$build" && stat -c '  %n, %s bytes' bmi-calculator.exe bmi-calculator-*-setup.exe \
  bmi-calculator-*-portable.zip bmi-calculator-*-windows.spdx.json SHA256SUMS)
