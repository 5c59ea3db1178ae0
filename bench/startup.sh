#!/usr/bin/env bash
# Process start to the first frame of the start page: the headless program run for one frame, timed
# over several runs, beside a bare process started the same way.
set -euo pipefail
cd "$(dirname "$0")/.."
binary=build/default/app/addon-catalog
[ -x "$binary" ] || { echo "build first: cmake --preset default && cmake --build --preset default" >&2; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
runs=21

median_ms() {
  local times=() start end
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p" | awk '{ printf "%.2f", $1 / 1000 }'
}

app=$(median_ms "$binary" --headless --frames 1 --data-dir "$data")
bare=$(median_ms /bin/true)
awk -v a="$app" -v b="$bare" -v n="$runs" 'BEGIN {
  printf "start to first frame: %s ms (median of %d runs); a bare process: %s ms; ratio %.1f; target < 100 ms\n", a, n, b, a / b }'
