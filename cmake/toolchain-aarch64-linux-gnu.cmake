# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# A build for 64-bit ARM Linux with Debian's cross compiler
# (g++-aarch64-linux-gnu), its programs run through qemu-user: ctest and
# GoogleTest's test discovery start them with the emulator, which finds the
# ARM C and C++ libraries under -L. Used by scripts/test.sh for the core and
# its tests:
#   cmake -S . -B build-aarch64 --toolchain cmake/toolchain-aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(BMI_AARCH64_SYSROOT /usr/aarch64-linux-gnu)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${BMI_AARCH64_SYSROOT})

# Libraries and headers only for the target; programs from the host.
set(CMAKE_FIND_ROOT_PATH ${BMI_AARCH64_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
