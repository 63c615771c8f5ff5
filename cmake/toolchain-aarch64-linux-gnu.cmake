# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# A build for 64-bit ARM Linux (Debian's arm64) with Debian's cross compiler
# (g++-aarch64-linux-gnu) and the arm64 packages of Debian's libraries
# (qt6-base-dev:arm64), its programs run under qemu-user. Used by the presets
# aarch64 and deb-arm64 (cmake/BmiDebianCross.cmake says how):
#   cmake -S . -B build-aarch64 --toolchain cmake/toolchain-aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(BMI_DEB_ARCHITECTURE arm64)
set(BMI_EMULATOR qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/BmiDebianCross.cmake)
