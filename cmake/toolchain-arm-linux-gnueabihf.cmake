# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# A build for 32-bit ARM Linux with hardware floating point (Debian's armhf:
# ARMv7, VFPv3-D16, Thumb-2) with Debian's cross compiler
# (g++-arm-linux-gnueabihf) and the armhf packages of Debian's libraries
# (qt6-base-dev:armhf), its programs run under qemu-user. Used by the presets
# armhf and deb-armhf (cmake/BmiDebianCross.cmake says how):
#   cmake -S . -B build-armhf --toolchain cmake/toolchain-arm-linux-gnueabihf.cmake
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
set(BMI_DEB_ARCHITECTURE armhf)
set(BMI_EMULATOR qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/BmiDebianCross.cmake)
