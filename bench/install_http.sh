#!/usr/bin/env bash
# The HTTP install against the local install and against curl: installs one packaged file of SIZE_MIB
# (256) MiB with `addon-catalog --install` from a loopback HTTP server and from a folder, and fetches it
# with `curl -o` followed by a flush of its copy (sync FILE, the installer's durability), RUNS (5) times
# each, alternating, in one run; prints the medians and the HTTP install's time as a share of each.
# Usage: bash bench/install_http.sh [build folder, default build/default]
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/support/install_bench.sh
work="$(mktemp -d "${TMPDIR:-/tmp}/install-http-bench-XXXXXX")"
coproc server { exec python3 tests/fixtures/loading/http_server.py --root "$work/assets" --lifetime 86400; }
trap 'kill "$server_PID" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/assets"
head -c $((size_mib * 1024 * 1024)) /dev/urandom >"$work/assets/addon.bin"
read -r _ port <&"${server[0]}"
base="http://127.0.0.1:$port/files"
sync

install() {
  rm -rf "$work/data" && sync
  local start end
  start=$(now)
  "$app" --install addon.bin --assets "$1" --data-dir "$work/data" >/dev/null 2>&1
  end=$(now)
  cmp -s "$work/assets/addon.bin" "$work/data/addon.bin" || { echo "install from $1: the file differs" >&2; exit 1; }
  elapsed "$start" "$end"
}

http_times=() local_times=() curl_times=()
for ((run = 1; run <= runs; run++)); do
  http_times+=("$(install "$base")")
  local_times+=("$(install "$work/assets")")
  rm -rf "$work/curl" && mkdir -p "$work/curl" && sync
  start=$(now)
  curl -sS -o "$work/curl/addon.bin" "$base/addon.bin" && sync "$work/curl/addon.bin"
  curl_times+=("$(elapsed "$start" "$(now)")")
  rm -rf "$work/curl"
done

http_median=$(printf '%s\n' "${http_times[@]}" | median)
local_median=$(printf '%s\n' "${local_times[@]}" | median)
curl_median=$(printf '%s\n' "${curl_times[@]}" | median)
printf 'file: %s MiB, %s runs each\n' "$size_mib" "$runs"
printf 'HTTP install:     median %.3f s (whole process: start, transfer, flush, move, exit)\n' "$http_median"
printf 'local install:    median %.3f s\n' "$local_median"
printf 'curl -o + sync:   median %.3f s\n' "$curl_median"
printf 'HTTP install time vs local install: %.2f x\n' "$(awk -v a="$http_median" -v b="$local_median" "BEGIN { print a / b }")"
printf 'HTTP install time vs curl + sync:   %.2f x\n' "$(awk -v a="$http_median" -v b="$curl_median" "BEGIN { print a / b }")"
