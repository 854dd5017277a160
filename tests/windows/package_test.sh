#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows zip as a user gets it: unpacked into a scratch folder and run in
# a fresh Wine prefix of its own (no DLL and no font of the build's): its
# files, its imports (FreeType linked in, the C++ runtime beside it),
# ksfont.exe, and the example host built against the unpacked headers and
# import library.
#   package_test.sh ZIP_FOLDER SCRATCH SOURCE_DIR FIXTURES CXX OBJDUMP VERSION
set -euo pipefail
zips=$1 scratch=$2 source=$3 fixtures=$4 cxx=$5 objdump=$6 version=$7
fail() {
    echo "package_test: $*" >&2
    exit 1
}

shopt -s nullglob
archives=("$zips"/*.zip)
[ ${#archives[@]} -eq 1 ] || fail "expected one zip in $zips, found ${#archives[@]}"
rm -rf "$scratch"
mkdir -p "$scratch/unpacked"
unzip -q "${archives[0]}" -d "$scratch/unpacked"
tops=("$scratch"/unpacked/*)
[ ${#tops[@]} -eq 1 ] || fail "the zip should hold one top folder"
root=${tops[0]}

for file in bin/KSFONTMGR.dll lib/libKSFONTMGR.dll.a include/ksfontmgr/ksfontmgr.h include/ksfontmgr/version.h \
    bin/ksfont.exe share/ksfontmgr/cad-fonts.txt bin/libstdc++-6.dll bin/libgcc_s_seh-1.dll \
    bin/libwinpthread-1.dll LICENSE LICENCES.txt licences/FTL.TXT licences/gcc-mingw-w64.copyright \
    licences/mingw-w64.copyright; do
    [ -f "$root/$file" ] || fail "missing $file"
done

# Every DLL a program of the package imports is beside it or part of Windows.
for program in "$root"/bin/*.dll "$root"/bin/*.exe; do
    for dll in $("$objdump" -p "$program" | awk '/DLL Name:/ {print $3}'); do
        [ -f "$root/bin/$dll" ] && continue
        case "${dll,,}" in
        kernel32.dll | msvcrt.dll | user32.dll | shell32.dll | advapi32.dll | gdi32.dll | opengl32.dll | glu32.dll | \
            api-ms-win-*) ;;
        *) fail "$(basename "$program") imports $dll, which is neither in the package nor in Windows" ;;
        esac
    done
done

export KS_WINEPREFIX=$scratch/wine-prefix
trap 'WINEPREFIX=$KS_WINEPREFIX /usr/lib/wine/wineserver -k 2>/dev/null || true; rm -rf "$KS_WINEPREFIX"' EXIT
"$source/scripts/wine-server" start
run() { "$source/scripts/wine-run" "$@" | tr -d '\r'; }

ksfont=$root/bin/ksfont.exe
# Whole outputs first: grep -q would stop reading, and pipefail count that.
versions=$(run "$ksfont" --version)
grep -qx "ksfont $version" <<<"$versions" || fail "ksfont --version: $versions"
families=$(run "$ksfont" families --dir "Z:$fixtures" --no-system --json)
grep -q '"name": "KsTest Sans"' <<<"$families" || fail "ksfont families did not list the fixture fonts"
# The sample data font file is found beside the program, in ../share.
# ISO3098 is described by the sample only: capitals 80, lower case 65,
# spacing 0.1 of the 100-unit ascent.
run "$ksfont" estimate ISO3098 --type ug --text Ab --dir "Z:$fixtures" --no-system --json |
    python3 -c 'import json, sys; sys.exit(abs(json.load(sys.stdin)["length"] - 1.55) > 1e-5)' ||
    fail "ksfont estimate did not use the sample data font file"

host=$root/bin/example_host.exe
"$cxx" -std=c++20 -O1 -I"$root/include" -I"$source/tests" -I"$source/src" \
    "$source/tests/windows/example_host.cpp" "$source/tests/windows/empty_tables.cpp" \
    "$source/tests/support/recording_host.cpp" -L"$root/lib" -lKSFONTMGR -o "$host"
run "$host" "Z:$fixtures"
echo "the package works from $root"
