#!/usr/bin/env bash
# Start-up: the headless program run for one frame (start to the first frame of the start page, no pictures)
# and --install of a 1-byte file, each against references timed the same way in the same run: cp + sync of
# the same file (and of its folder too, as the install flushes both), and an empty main() linked to no library beside one linked to the libraries the drawing
# and transfer modules bring (the SDL family and libcurl), so the share of start-up that mapping them costs
# shows, and the program's start is given as a ratio to the latter. Medians of RUNS runs (default 21). With
# strace at hand, the readlink calls that failed during one start are counted too: each is a look-up of a
# path component that was no link, the sign of paths resolved step by step.
set -euo pipefail
cd "$(dirname "$0")/.."
binary=build/default/app/addon-catalog
[ -x "$binary" ] || { echo "build first: cmake --preset default && cmake --build --preset default" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs="${RUNS:-21}"

echo 'int main() { return 0; }' >"$work/empty.cpp"
c++ -O2 "$work/empty.cpp" -o "$work/empty"
# --no-as-needed keeps each library although main() calls none.
c++ -O2 "$work/empty.cpp" -o "$work/empty-with-libraries" -Wl,--no-as-needed \
  $(pkg-config --libs sdl2 SDL2_ttf SDL2_image libcurl)
mkdir -p "$work/assets" "$work/data" "$work/copy"
head -c 1 /dev/urandom >"$work/assets/one.byte"

# The median in milliseconds of running the command after PREPARE (untimed) each time.
median_ms() {
  local prepare="$1"
  shift
  local times=() start end
  for _ in $(seq "$runs"); do
    eval "$prepare"
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    times+=($(((end - start) / 1000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p" | awk '{ printf "%.2f", $1 / 1000 }'
}
# The medians in milliseconds of two commands run by turns, "<first> <second>": a machine whose load drifts
# while they run weighs on both alike, so their ratio holds where two medians taken one after the other would not.
paired_medians_ms() {
  local first="$1" second="$2"
  local firsts=() seconds=() start end
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    eval "$first" >/dev/null 2>&1
    end=$(date +%s%N)
    firsts+=($(((end - start) / 1000)))
    start=$(date +%s%N)
    eval "$second" >/dev/null 2>&1
    end=$(date +%s%N)
    seconds+=($(((end - start) / 1000)))
  done
  local middle=$(((runs + 1) / 2))
  printf '%s %s\n' "$(printf '%s\n' "${firsts[@]}" | sort -n | sed -n "${middle}p")" \
    "$(printf '%s\n' "${seconds[@]}" | sort -n | sed -n "${middle}p")" | awk '{ printf "%.2f %.2f\n", $1 / 1000, $2 / 1000 }'
}
copy_and_sync() { cp "$work/assets/one.byte" "$work/copy/one.byte" && sync "$work/copy/one.byte"; }
# As durable as an install, which also flushes the folder after moving its file into place.
copy_and_sync_folder() { cp "$work/assets/one.byte" "$work/copy/one.byte" && sync "$work/copy/one.byte" "$work/copy"; }

read -r frame linked < <(paired_medians_ms '"$binary" --headless --frames 1 --data-dir "$work/data"' \
  '"$work/empty-with-libraries"')
install=$(median_ms 'rm -f "$work/data/one.byte"' \
  "$binary" --install one.byte --assets "$work/assets" --data-dir "$work/data")
copy=$(median_ms 'rm -f "$work/copy/one.byte"' copy_and_sync)
durable=$(median_ms 'rm -f "$work/copy/one.byte"' copy_and_sync_folder)
empty=$(median_ms : "$work/empty")
bare=$(median_ms : /bin/true)
failedReadlinks="not counted (no strace)"
if command -v strace >/dev/null; then
  strace -f -qq -e trace=readlink,readlinkat -o "$work/readlinks" \
    "$binary" --headless --frames 1 --data-dir "$work/data" >/dev/null 2>&1
  failedReadlinks=$(grep -c '= -1 ' "$work/readlinks" || true)
fi
awk -v failedReadlinks="$failedReadlinks" -v frame="$frame" -v install="$install" -v copy="$copy" -v durable="$durable" -v empty="$empty" -v linked="$linked" -v bare="$bare" \
  -v n="$runs" 'BEGIN {
  printf "medians of %d runs\n", n
  printf "start to first frame, headless: %s ms; %.2f x an empty main linked to the same libraries (target <= 1.1); %.1f x an empty main\n", frame, frame / linked, frame / empty
  printf "failed readlink calls during that start: %s (target 0)\n", failedReadlinks
  printf "--install of a 1-byte file: %s ms; cp + sync of it: %s ms; ratio %.2f (target <= 1.5)\n", install, copy, install / copy
  printf "  cp + sync of it and its folder: %s ms; ratio %.2f\n", durable, install / durable
  printf "an empty main: %s ms; linked to the SDL family and libcurl: %s ms (%.1f x); /bin/true: %s ms\n", empty, linked, linked / empty, bare
}'
