# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# One set of warnings for every target of the project, the core's. The test
# command turns them into errors, so the tree stays clean.
option(BMI_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

function(bmi_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion)
    if(BMI_WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()
