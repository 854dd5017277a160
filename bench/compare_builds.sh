#!/bin/sh
# SPDX-License-Identifier: MIT
# One benchmark program of two builds side by side, for a change that a
# setting cannot turn off (a format change): the two programs run in turn,
# ROUNDS times (default 9), pinned to cores 0 and 1, and each benchmark's
# median real time of both is printed with the ratio second / first.
#   bench/compare_builds.sh FIRST_BUILD SECOND_BUILD PROGRAM FILTER [ROUNDS]
#   bench/compare_builds.sh ../base/build build font_index_bench 'BM_Load(Warm|Cold)/0'
set -eu
[ $# -ge 4 ] || { sed -n '3,8p' "$0" >&2; exit 2; }
first="$1/bench/$3"
second="$2/bench/$3"
filter="$4"
rounds="${5:-9}"
for program in "$first" "$second"; do
  [ -x "$program" ] || { echo "no $program: build it first" >&2; exit 1; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
i=0
while [ "$i" -lt "$rounds" ]; do
  for side in first second; do
    eval program=\$$side
    taskset -c 0,1 "$program" --benchmark_filter="$filter" --benchmark_format=json \
      > "$scratch/$side.$i.json"
  done
  i=$((i + 1))
done
python3 - "$scratch" <<'PY'
import glob, json, statistics, sys
def times(side):
    found = {}
    for path in sorted(glob.glob("%s/%s.*.json" % (sys.argv[1], side))):
        with open(path) as f:
            for run in json.load(f)["benchmarks"]:
                found.setdefault(run["name"], []).append((run["real_time"], run["time_unit"]))
    return found
first, second = times("first"), times("second")
print("%-28s %6s %12s %12s %5s %7s" % ("benchmark", "rounds", "first", "second", "unit", "ratio"))
for name in first:
    if name not in second:
        continue
    a = statistics.median(t for t, _ in first[name])
    b = statistics.median(t for t, _ in second[name])
    print("%-28s %6d %12.3f %12.3f %5s %7.3f" % (name, len(first[name]), a, b, first[name][0][1], b / a))
PY
