#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that the subsystems of src/ include one another only downwards, as
# docs/architecture.md draws them, and that the public headers include only
# each other. An include against the layers fails unless it is one of the
# named exceptions below (keep them and the note in step).
# Usage: check_layers.sh SOURCE_ROOT
set -euo pipefail
root=$1

# Layers from the bottom; a folder may include its own and lower folders.
layers=(platform core freetype naming registry glyph keys lookup estimate fontmgr)
# The exceptions: "from-folder to-header".
exceptions=(
  # The exported KsFontKey members take no manager: they answer from the one manager.
  "keys fontmgr/font_mgr.h"
)

rank() {
    local i
    for i in "${!layers[@]}"; do [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }; done
    echo -1
}

status=0
for from in "${layers[@]}"; do
    from_rank=$(rank "$from")
    while IFS=: read -r file _ header; do
        header=${header#*\"}
        header=${header%%\"*}
        to=${header%%/*}
        [ "$to" = "ksfontmgr" ] && continue
        to_rank=$(rank "$to")
        if [ "$to_rank" -lt 0 ]; then
            echo "unknown folder: $file includes \"$header\""
            status=1
        elif [ "$to_rank" -gt "$from_rank" ] &&
             ! printf '%s\n' "${exceptions[@]}" | grep -qxF "$from $header"; then
            echo "against the layers: $file includes \"$header\""
            status=1
        fi
    # Subfolders too (platform/win32/), and directives written "# include".
    done < <(grep -rHn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
                 "$root"/src/"$from" || true)
done

# Public headers: only each other and the generated version header.
while IFS=: read -r file _ header; do
    header=${header#*\"}
    header=${header%%\"*}
    case "$header" in
        */*) [ "$header" = "ksfontmgr/version.h" ] || { echo "public header reaches out: $file includes \"$header\""; status=1; } ;;
    esac
done < <(grep -Hn '^#include "' "$root"/include/ksfontmgr/*.h || true)
exit $status
