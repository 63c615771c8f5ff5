#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Checks that every C++ file of the project is laid out as clang-format lays
# it out with the project's .clang-format, and names each place that is not.
# `clang-format -i FILE` lays a file out so.
# Usage: check_format.sh CLANG_FORMAT SOURCE_DIR
set -eu
clang_format=$1 source=$2

cd "$source"
files=$(find core app widgets tests bench fuzz -name '*.cpp' -o -name '*.h' | sort)
"$clang_format" --version
# shellcheck disable=SC2086  # one argument a file; the names hold no spaces
"$clang_format" --dry-run --Werror $files
echo "$(echo "$files" | wc -l) files laid out as .clang-format says"
