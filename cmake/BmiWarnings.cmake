# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# One set of warnings for every target of the project, the core's. The test
# command turns them into errors, so the tree stays clean.
option(BMI_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

function(bmi_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion)
    # g++ 12 warns, where it inlines a copy into a std::string at -O3, of an
    # overlap that cannot happen (GCC bug 105329, mended in g++ 13).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(BMI_WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()
