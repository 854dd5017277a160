#!/bin/sh
# SPDX-License-Identifier: MIT
# Whole-process start of a short-lived host against fc-match, both with a
# warm cache, on the system's fonts (no font directories set: the folders
# of fontconfig's configuration, as fc-match sees them):
#   bench/whole_process.sh [BUILD]        (BUILD defaults to build)
# With KS_BENCH_LARGE_FONTS (colon-separated folders, see font_index_bench)
# both run under a configuration that adds those folders to the system's.
# load_once creates the manager, loads, finds "Arial", measures one text
# and exits; its font index lives in a private folder made warm first.
set -eu
build=${1:-build}
load_once="$build/bench/load_once"
[ -x "$load_once" ] || { echo "build $load_once first (make build)" >&2; exit 1; }
command -v hyperfine >/dev/null || { echo "hyperfine is needed (apt-get install hyperfine)" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export KS_FONTMGR_CACHE_DIR="$scratch/index"
if [ -n "${KS_BENCH_LARGE_FONTS:-}" ]; then
  {
    echo '<?xml version="1.0"?><fontconfig>'
    echo "<cachedir>$scratch/fc</cachedir>"
    echo '<include ignore_missing="yes">/etc/fonts/fonts.conf</include>'
    echo "$KS_BENCH_LARGE_FONTS" | tr ':' '\n' | sed -n 's|^\(..*\)$|<dir>\1</dir>|p'
    echo '</fontconfig>'
  } > "$scratch/fonts.conf"
  export FONTCONFIG_FILE="$scratch/fonts.conf"
fi
# Both warm: the index written, fontconfig's caches valid.
"$load_once"
fc-match Arial >/dev/null
sleep 2  # stamps younger than 2 s prove nothing: let the index's hold
"$load_once"
hyperfine --warmup 5 --min-runs 40 -N \
  --command-name "fc-match" "fc-match Arial" \
  --command-name "ksfontmgr load_once" "$load_once"
