#!/bin/sh
# SPDX-FileCopyrightText: 2026 The BMI Calculator contributors
# SPDX-License-Identifier: MIT

# Compiles the Windows resource script with the MinGW resource compiler, turns
# the object back into resource text and checks what an executable would carry:
# the icon sizes, the version block and the manifest, read back from the object.
# VERSION is the one they must carry, in four numbers (1.2.0.0).
# Usage: check_windows_resources.sh WINDRES PREPROCESSOR RC_FILE VERSION WORK_DIR
set -eu
windres=$1 preprocessor=$2 rc=$3 version=$4 work=$5

mkdir -p "$work"
# The host compiler stands in for the MinGW one: the script needs no headers.
"$windres" --preprocessor="$preprocessor" --preprocessor-arg=-E \
  --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED \
  -i "$rc" -O coff -o "$work/resources.o"
"$windres" -i "$work/resources.o" -O rc -o "$work/resources.rc"
text=$work/resources.rc

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}
has() {
  grep -qF -- "$1" "$text" || fail "$2"
}

# Icon group: width, height, colours (octal), planes, bits per pixel.
has '"\020\020\000\000", 1, 32,' "no 16 x 16 icon"
has '"\040\040\020\000", 1, 4,' "no 32 x 32 icon with 16 colours"
has '"\060\060\000\000", 1, 32,' "no 48 x 48 icon"
has '"\000\000\000\000", 1, 32,' "no 256 x 256 icon"

# Resource text writes the four numbers apart: "1, 2, 0, 0".
numbers=$(echo "$version" | sed 's/\./, /g')
has " FILEVERSION $numbers" "file version is not $version"
has " PRODUCTVERSION $numbers" "product version is not $version"
# Text entries are VALUE "Name", "text"; each must be empty.
if grep -E 'VALUE "[^"]*", "[^"]' "$text"; then
  fail "a version text entry is not empty"
fi
grep -qE 'VALUE "[^"]*", ""' "$text" || fail "no version text entries"

# The manifest: resource type 24 with id 1, the one the loader applies.
# Undo the resource-text quoting to get the embedded bytes back as XML.
sed -n '/^1 24 /,/^END/p' "$text" | sed -e '1,2d' -e '$d' \
  -e 's/^  "//' -e 's/\\n"$//' -e 's/""/"/g' >"$work/manifest.xml"
[ -s "$work/manifest.xml" ] || fail "no manifest with id 1"

query() {
  xmllint --xpath "string($1)" "$work/manifest.xml" 2>/dev/null || true
}
expect() {
  value=$(query "$1")
  [ "$value" = "$2" ] || fail "manifest $3 is '$value', wanted '$2'"
}
xmllint --noout "$work/manifest.xml" || fail "the manifest is not well-formed XML"
own='/*[local-name()="assembly"]/*[local-name()="assemblyIdentity"]'
controls='//*[local-name()="dependentAssembly"]/*[local-name()="assemblyIdentity"]'
level='//*[local-name()="requestedExecutionLevel"]'
expect "$own/@version" "$version" "version"
expect "$controls/@name" Microsoft.Windows.Common-Controls "dependency"
expect "$controls/@version" 6.0.0.0 "common controls version"
expect "$controls/@processorArchitecture" '*' "common controls architecture"
expect "$level/@level" asInvoker "execution level"
expect "$level/@uiAccess" false "UI access"
expect '//*[local-name()="dpiAwareness"]' PerMonitorV2 "DPI awareness"

[ "$failed" -eq 0 ] && echo "Windows resources: icon, version $version and manifest present"
exit "$failed"
