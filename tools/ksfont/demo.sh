#!/bin/sh
# SPDX-License-Identifier: MIT
# make demo: runs ksfont on Debian's fonts and the generated fixtures and
# leaves a demo sheet (PNG) and a contour picture (SVG) in demo-out/.
#   tools/ksfont/demo.sh BUILD_DIR
set -eu
build=${1:-build}
ksfont=$build/tools/ksfont/ksfont
out=demo-out
if [ ! -x "$ksfont" ]; then
    echo "demo: $ksfont is missing; run make build first" >&2
    exit 1
fi
mkdir -p "$out"

dejavu=/usr/share/fonts/truetype/dejavu
# The demo shows its own folders only, whatever this machine has installed.
fonts="--no-system --dir $dejavu"
for extra in /usr/share/fonts/truetype/wqy /usr/share/fonts/type1/urw-base35 "$build/fixtures"; do
    if [ -d "$extra" ]; then fonts="$fonts --dir $extra"; fi
done

echo "== ksfont families --no-system --dir $dejavu"
"$ksfont" families --no-system --dir "$dejavu"

echo
echo "== ksfont find: a CAD name with a type marker, and a localized name"
# shellcheck disable=SC2086
"$ksfont" find "Nimbus Sans (ps)" $fonts | grep -E '^(request|found by|family|file):'
# shellcheck disable=SC2086
"$ksfont" find "文泉驿微米黑" $fonts --lang 1033 | grep -E '^(request|found by|family|file):'

echo
echo "== ksfont find Arial: the system's fonts, a Windows name and its metric-compatible substitute"
"$ksfont" find "Arial" | grep -E '^(request|found by|family|file):' || true

echo
echo "== ksfont estimate GOTH --type catia --text HELLO (a CATIA stroke font that is not installed)"
"$ksfont" estimate GOTH --type catia --text HELLO --no-system --dir "$dejavu"

# shellcheck disable=SC2086
"$ksfont" sheet -o "$out/demo-sheet.png" $fonts --lang 1033
"$ksfont" contours "DejaVu Serif" --text "Ksfont" --underline --no-system --dir "$dejavu" -o "$out/contours.svg"
echo
echo "demo: wrote $out/demo-sheet.png and $out/contours.svg"
