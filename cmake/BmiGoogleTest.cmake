# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# GoogleTest for the tests: the installed one for a native build. A build for
# another platform (Windows with MinGW-w64, AArch64) cannot link the host's
# libraries, so there GoogleTest is built from Debian's source package
# (googletest, in /usr/src/googletest) with the same compiler as the tests.
# Sets GTest_FOUND and provides GTest::gtest and GTest::gtest_main.

set(BMI_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
    "GoogleTest's source, built with the project's compiler when cross-compiling")

if(NOT CMAKE_CROSSCOMPILING)
  find_package(GTest QUIET)
elseif(EXISTS ${BMI_GOOGLETEST_SOURCE}/googletest/CMakeLists.txt)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  # Threads through the compiler's own runtime, as the tests themselves.
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(${BMI_GOOGLETEST_SOURCE}/googletest ${CMAKE_BINARY_DIR}/googletest
                   EXCLUDE_FROM_ALL SYSTEM)
  foreach(library gtest gtest_main)
    if(NOT TARGET GTest::${library})
      add_library(GTest::${library} ALIAS ${library})
    endif()
  endforeach()
  set(GTest_FOUND TRUE)
else()
  set(GTest_FOUND FALSE)
endif()
