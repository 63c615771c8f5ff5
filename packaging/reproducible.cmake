# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Reproducible builds: the same commit gives the same executable and the same
# package, whatever the folder and the time of the build.

# BMI_SOURCE_DATE_EPOCH, the one time that goes into the package (its file
# times, the changelog, the manual page) and the Windows download:
# SOURCE_DATE_EPOCH from the environment, else the time of the last commit,
# else, outside a git checkout (a release tarball keeps file times), the time
# of the top-level CMakeLists.txt. In a git checkout of this project,
# BMI_SOURCE_COMMIT is its commit.
set(BMI_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
set(BMI_SOURCE_COMMIT "")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel --git-path logs/HEAD
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE git_paths OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  string(REPLACE "\n" ";" git_paths "${git_paths}")
  list(LENGTH git_paths count)
  # Only this project's own checkout counts, not one it was unpacked into.
  if(count EQUAL 2)
    list(GET git_paths 0 top)
    list(GET git_paths 1 reflog)
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${PROJECT_SOURCE_DIR}" source)
  endif()
  if(count EQUAL 2 AND top STREQUAL source)
    if(NOT BMI_SOURCE_DATE_EPOCH)
      execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE BMI_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    # The commit, which the Windows download names as its source, whatever
    # time is given.
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse HEAD
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE BMI_SOURCE_COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    # HEAD's reflog grows with every commit and checkout: configure again then.
    file(REAL_PATH "${reflog}" reflog BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
    if(EXISTS ${reflog})
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${reflog})
    endif()
  endif()
endif()
if(NOT BMI_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  file(TIMESTAMP ${PROJECT_SOURCE_DIR}/CMakeLists.txt BMI_SOURCE_DATE_EPOCH "%s" UTC)
endif()

# No build paths in the binaries: debug information, __FILE__ and assertions
# name files relative to the source or the build folder ("."). The compiler
# tries the last map first, and the build folder may lie in the source folder.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
    -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
endif()
