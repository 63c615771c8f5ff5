# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Windows builds (scripts/windows.sh builds one on Debian with MinGW-w64).

if(MINGW)
  # Programs that need no DLL beside them: the C++ runtime and the threads
  # library are linked in, as the static Qt is. Qt is built with stack
  # protection, as the program is here, whose checks GCC's driver links in
  # when told of it.
  add_compile_options(-fstack-protector-strong)
  add_link_options(-static -fstack-protector-strong)
  # Only what is used of the static Qt (built with a section per function),
  # and no symbols in a release: the program and every program measured or
  # tested beside it are linked alike.
  add_link_options(LINKER:--gc-sections $<$<CONFIG:Release,MinSizeRel>:-s>)
  # The same bytes from every build of a commit: no time stamp in the PE
  # header (the linker writes the build's time there otherwise, and the
  # checksum over the file then differs too).
  add_link_options(LINKER:--no-insert-timestamp)
endif()

# A static Qt links its plugins into the program, each found through a
# package of its own: the windows platform plugin, the styles and the JPEG
# reader. Debian's Qt source skips those packages unless told otherwise.
set(QT_SKIP_AUTO_PLUGIN_INCLUSION OFF)

if(CMAKE_CROSSCOMPILING AND CMAKE_HOST_UNIX)
  # The tests run under Wine, each in one of the Wine prefixes the build
  # prepares under BMI_WINE_PREFIXES (tests/windows/CMakeLists.txt):
  # BMI_WINE_PREFIX, at 96 dpi, unless a test names another.
  set(BMI_WINE_PREFIXES ${PROJECT_BINARY_DIR}/wine)
  set(BMI_WINE_PREFIX ${BMI_WINE_PREFIXES}/96dpi)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/windows/wine.sh ${BMI_WINE_PREFIX})
  endif()
endif()
