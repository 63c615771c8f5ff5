# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# What the toolchain files for Debian's other architectures share. Each sets
# CMAKE_SYSTEM_PROCESSOR, CMAKE_LIBRARY_ARCHITECTURE (the target's multiarch
# triplet, which names Debian's cross compiler and the folders of the
# target's libraries), BMI_DEB_ARCHITECTURE (Debian's name of the target,
# the package's architecture) and BMI_EMULATOR (qemu-user for the target),
# then includes this file.
#
# The target's libraries are Debian's own packages of that architecture,
# installed beside this machine's (multiarch: qt6-base-dev:arm64): their
# headers and libraries are in /usr/include/TRIPLET and /usr/lib/TRIPLET,
# where CMAKE_LIBRARY_ARCHITECTURE sends find_package and find_library
# first, and which the cross compiler searches itself. Qt's tools (moc, rcc,
# uic) are this machine's, from the same Qt release (qt6-base-dev-tools).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${CMAKE_LIBRARY_ARCHITECTURE}-g++)
# GoogleTest's project enables C too.
set(CMAKE_C_COMPILER ${CMAKE_LIBRARY_ARCHITECTURE}-gcc)
set(QT_HOST_PATH /usr)
# Debian's wrapper that gives pkg-config the target's .pc files (from the
# package pkgconf:ARCH).
set(PKG_CONFIG_EXECUTABLE ${CMAKE_LIBRARY_ARCHITECTURE}-pkg-config CACHE FILEPATH
    "pkg-config for the target's libraries")

# ctest and GoogleTest's test discovery start the target's programs under
# qemu-user, which finds the target's dynamic loader and libraries where
# multiarch put them, as on the target machine. (The cross compiler's own
# copy of the C library, in /usr/TRIPLET, is for linking, and may be of
# another version than the loader and library of the target's libc6.)
set(CMAKE_CROSSCOMPILING_EMULATOR ${BMI_EMULATOR})
