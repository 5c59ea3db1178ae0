#!/usr/bin/env bash
# Pictures and memory: the peak resident memory of the scripted headless tour (tools/tour.script and its
# pictures, played as tools/run.sh plays it), and one drawn frame (--frames 1 --screenshot) against the same
# run undrawn (--frames 1), its time and its peak memory as ratios. Each run starts on a fresh data folder.
# Medians of RUNS runs (default 11). The build folder may be given (default build/default).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
ensure_packages time
binary="${1:-build/default}/app/addon-catalog"
[ -x "$binary" ] || { echo "build first: cmake --preset default && cmake --build --preset default" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs="${RUNS:-11}"

# Runs the command RUNS times and prints the median milliseconds and the median peak resident KiB.
measure() {
  local times=() peaks=() start end
  for _ in $(seq "$runs"); do
    rm -rf "$work/data" "$work/pictures"
    start=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$work/peak" "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    times+=($(((end - start) / 1000)))
    peaks+=("$(cat "$work/peak")")
  done
  local middle=$(((runs + 1) / 2))
  printf '%s %s\n' \
    "$(printf '%s\n' "${times[@]}" | sort -n | sed -n "${middle}p" | awk '{ printf "%.2f", $1 / 1000 }')" \
    "$(printf '%s\n' "${peaks[@]}" | sort -n | sed -n "${middle}p")"
}

read -r tour_ms tour_kib < <(measure "$binary" --headless --seed 2 --data-dir "$work/data" --script tools/tour.script \
  --screenshot "$work/pictures/tour.png")
read -r drawn_ms drawn_kib < <(measure "$binary" --headless --frames 1 --data-dir "$work/data" \
  --screenshot "$work/pictures/frame.png")
read -r undrawn_ms undrawn_kib < <(measure "$binary" --headless --frames 1 --data-dir "$work/data")
awk -v n="$runs" -v tour_ms="$tour_ms" -v tour="$tour_kib" -v drawn_ms="$drawn_ms" -v drawn="$drawn_kib" \
  -v undrawn_ms="$undrawn_ms" -v undrawn="$undrawn_kib" 'BEGIN {
  printf "medians of %d runs\n", n
  printf "the headless tour with its pictures: peak %.1f MiB (target <= 64 MiB), %s ms\n", tour / 1024, tour_ms
  printf "one drawn frame: %s ms, peak %.1f MiB; the same run undrawn: %s ms, peak %.1f MiB\n", drawn_ms, drawn / 1024, undrawn_ms, undrawn / 1024
  printf "  drawn / undrawn: time %.2f, peak %.2f (target <= 2)\n", drawn_ms / undrawn_ms, drawn / undrawn
}'
