#!/bin/sh
# SPDX-License-Identifier: MIT
# Whole-process start of a short-lived host against fc-match, both with a
# warm cache, on every folder below fontconfig's font roots (the machine's
# whole font set):
#   bench/whole_process.sh [BUILD]        (BUILD defaults to build)
# load_once creates the manager, loads, finds "DejaVu Sans", measures one
# text and exits; its font index lives in a private folder made warm first.
set -eu
build=${1:-build}
load_once="$build/bench/load_once"
[ -x "$load_once" ] || { echo "build $load_once first (make build)" >&2; exit 1; }
command -v hyperfine >/dev/null || { echo "hyperfine is needed (apt-get install hyperfine)" >&2; exit 1; }

folders=$(for root in /usr/share/fonts /usr/local/share/fonts /usr/share/texmf/fonts/opentype/public; do
            [ -d "$root" ] && find "$root" -type d
          done | sort -u | tr '\n' ' ')
index=$(mktemp -d)
trap 'rm -rf "$index"' EXIT
export KS_FONTMGR_CACHE_DIR="$index"
# Both warm: the index written, fontconfig's caches valid.
"$load_once" $folders
fc-match "DejaVu Sans" >/dev/null
hyperfine --warmup 5 --min-runs 40 -N \
  --command-name "fc-match" "fc-match 'DejaVu Sans'" \
  --command-name "ksfontmgr load_once" "$load_once $folders"
