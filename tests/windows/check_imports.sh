#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Checks that a Windows program needs no DLL that Windows does not ship:
# every DLL its import table names is one of Windows' own, so that it runs
# alone, copied anywhere.
#   check_imports.sh OBJDUMP PROGRAM
set -eu
objdump=$1 program=$2

# System DLLs of every Windows 10 and 11 (the oldest Windows Qt 6 runs on):
# the kernel, windowing, graphics, shell, COM, security and input libraries,
# the API sets of the core that the loader resolves itself, and the C
# runtime msvcrt, which MinGW-w64 builds on. Anything else (libstdc++-6,
# libwinpthread-1, Qt6Core, zlib1) would have to be shipped beside the
# program.
system="advapi32 api-ms-win-core-synch-l1-2-0 api-ms-win-core-winrt-l1-1-0
  api-ms-win-core-winrt-string-l1-1-0 authz comctl32 comdlg32 d3d11 d3d9 dwmapi
  dwrite dxgi gdi32 imm32 kernel32 msvcrt netapi32 ole32 oleaut32 setupapi shcore
  shell32 shlwapi user32 userenv uxtheme version winmm winspool.drv ws2_32 wtsapi32"

imports=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' |
  tr 'A-Z' 'a-z' | sed 's/\.dll$//' | sort -u)
[ -n "$imports" ] || { echo "FAIL: no import table in $program"; exit 1; }
failed=0
for dll in $imports; do
  case " $(echo $system) " in
    *" $dll "*) ;;
    *)
      echo "FAIL: imports $dll, which Windows does not ship"
      failed=1
      ;;
  esac
done
echo "Imports:" $imports
exit "$failed"
