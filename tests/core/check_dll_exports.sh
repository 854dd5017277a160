#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# KSFONTMGR.dll exports exactly the interface of libksfontmgr.so: the same
# names, once demangled, with the interface text type (wchar_t in the DLL,
# char16_t in the .so) written alike. A host of the DLL asks for the wchar_t
# names only: one with char16_t is the library's own name left exported, or
# a function that takes text missing from src/platform/win32/host_text_names.S.
#   check_dll_exports.sh KSFONTMGR.dll libksfontmgr.so OBJDUMP
set -euo pipefail
dll=$1 so=$2 objdump=$3
if [ ! -f "$so" ]; then
    echo "no Linux library to compare with at $so: build it first (make build)" >&2
    exit 1
fi
texttype() { sed -e 's/\bwchar_t\b/KsChar/g' -e 's/\bchar16_t\b/KsChar/g' | sort; }
dll_exports=$("$objdump" -p "$dll" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
    awk '/^[[:space:]]*\[ *[0-9]+\]/ {print $NF}' | c++filt)
own=$(echo "$dll_exports" | grep -w char16_t || true)
if [ -n "$own" ]; then
    echo "the DLL exports names with char16_t, which no host asks for (add them to host_text_names.S):" >&2
    echo "$own" >&2
    exit 1
fi
dll_names=$(echo "$dll_exports" | texttype)
so_names=$(nm -D --defined-only "$so" | awk '{print $3}' | c++filt | texttype)
if [ "$dll_names" != "$so_names" ]; then
    echo "the DLL's exports differ from the .so's (< DLL only, > .so only):" >&2
    diff <(echo "$dll_names") <(echo "$so_names") >&2 || true
    exit 1
fi
echo "$(echo "$dll_names" | wc -l) exports, the same in both"
