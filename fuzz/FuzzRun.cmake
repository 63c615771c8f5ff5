# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Builds the fuzz target with clang in a build of its own (the main build may
# use another compiler) and runs it for a fixed time as the test fuzz_entry.
# Included from the top-level CMakeLists.txt when tests and fuzzing are on;
# without clang and its libFuzzer and sanitizer runtimes it leaves the fuzz
# target out (BMI_BUILD_FUZZ=AUTO) or stops (ON).

find_program(BMI_FUZZ_CXX clang++ DOC "clang++ used to build the libFuzzer target")
if(NOT BMI_FUZZ_CXX)
  bmi_cannot_build(FUZZ "the fuzz target" "clang++ not found (Debian: clang and libclang-rt-dev)")
  return()
endif()

# A missing sanitizer or libFuzzer runtime would only show at build time, as a
# bare link error; find it out now.
if(NOT BMI_FUZZ_TOOLCHAIN_CHECKED STREQUAL BMI_FUZZ_CXX)
  set(_probe_dir ${CMAKE_BINARY_DIR}/fuzz-probe)
  file(WRITE ${_probe_dir}/probe.cpp
       "#include <cstddef>\n#include <cstdint>\n"
       "extern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }\n")
  execute_process(
    COMMAND ${BMI_FUZZ_CXX} -fsanitize=fuzzer,address,undefined probe.cpp -o probe
    WORKING_DIRECTORY ${_probe_dir}
    RESULT_VARIABLE _probe_result
    OUTPUT_VARIABLE _probe_output
    ERROR_VARIABLE _probe_output)
  if(NOT _probe_result EQUAL 0)
    bmi_cannot_build(FUZZ "the fuzz target"
      "${BMI_FUZZ_CXX} cannot link a libFuzzer target with AddressSanitizer and "
      "UndefinedBehaviorSanitizer (Debian: libclang-rt-dev):\n${_probe_output}")
    return()
  endif()
  set(BMI_FUZZ_TOOLCHAIN_CHECKED ${BMI_FUZZ_CXX} CACHE INTERNAL "")
endif()

set(BMI_FUZZ_SECONDS 30 CACHE STRING "How long the test fuzz_entry fuzzes, in seconds")

include(ExternalProject)
set(_fuzz_binary_dir ${CMAKE_BINARY_DIR}/fuzz)
ExternalProject_Add(fuzz_entry_build
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/fuzz
  BINARY_DIR ${_fuzz_binary_dir}
  PREFIX ${CMAKE_BINARY_DIR}/fuzz-prefix
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${BMI_FUZZ_CXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
             -DBMI_WARNINGS_AS_ERRORS=${BMI_WARNINGS_AS_ERRORS}
  BUILD_ALWAYS TRUE
  BUILD_BYPRODUCTS ${_fuzz_binary_dir}/fuzz_entry
  INSTALL_COMMAND ""
  TEST_COMMAND "")

# New inputs go to the first directory, in the build tree; the committed
# corpus is only read.
set(_fuzz_work_dir ${CMAKE_BINARY_DIR}/fuzz-run)
file(MAKE_DIRECTORY ${_fuzz_work_dir}/corpus ${_fuzz_work_dir}/artifacts)
add_test(NAME fuzz_entry
  COMMAND ${_fuzz_binary_dir}/fuzz_entry
          -max_total_time=${BMI_FUZZ_SECONDS} -timeout=10
          -artifact_prefix=${_fuzz_work_dir}/artifacts/
          ${_fuzz_work_dir}/corpus ${PROJECT_SOURCE_DIR}/fuzz/corpus
  WORKING_DIRECTORY ${_fuzz_work_dir})
math(EXPR _fuzz_timeout "${BMI_FUZZ_SECONDS} * 2 + 120")
set_tests_properties(fuzz_entry PROPERTIES
  LABELS fuzz
  TIMEOUT ${_fuzz_timeout}
  ENVIRONMENT "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
