#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the dynamic symbols of the shared library: every FontLib function
# and every member of the exported classes that the sources define is
# there, and nothing else is.
# Usage: check_exports.sh LIBRARY SOURCE_DIR
set -euo pipefail
library=$1
sources=$2

exported=$(nm -D --defined-only -C "$library" | sed -E 's/^[0-9a-fA-F]+ [A-Za-z] //' | sort -u)
status=0

# Definitions start at the left margin; calls inside bodies are indented.
interface='(FontLib[A-Za-z]+|(KsString|KsFontKey|KsFontBox|KsFont)::(~?[A-Za-z_]+|operator=))\('
defined=$(grep -rhE "^([A-Za-z_].*[ &*])?$interface" "$sources" --include='*.cpp' |
          grep -oE "$interface" | sort -u || true)
for name in $defined; do
    if ! grep -qF -- "$name" <<<"$exported"; then
        echo "not exported: ${name%(}"
        status=1
    fi
done

allowed='^(FontLib[A-Za-z]+\(|(KsString|KsFontKey|KsFontBox|KsFont)::|(typeinfo|typeinfo name|vtable) for (KsStrongAssertFailed|KsuMallocException|KsFont)$)'
internal='FTFace|FTFont|FTGlyph|TString|TStr\b|ks::|FamilyRecord|StyleEntry|SizeEntry|g_fontMgr|KsFontMgr\b|KsFontMgr::|g_gl\b|g_contour|GLCallbacks|Qorm|std::'
while IFS= read -r symbol; do
    [ -z "$symbol" ] && continue
    if ! grep -qE "$allowed" <<<"$symbol" || grep -qE "$internal" <<<"$symbol"; then
        echo "internal symbol exported: $symbol"
        status=1
    fi
done <<<"$exported"

for must in 'FontLibCreateFontMgr(' 'FontLibInitializeGL(' 'FontLibGetVersion(' 'FontLibGetVersionString(' 'FontLibResolveFontKey(' 'KsString::Compare(' 'KsFontKey::KsFontKey('; do
    grep -qF -- "$must" <<<"$exported" || { echo "missing: $must"; status=1; }
done
exit $status
