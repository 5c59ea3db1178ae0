#!/usr/bin/env bash
# The install copy against cp: installs one packaged file of SIZE_MIB (256) MiB with
# `addon-catalog --install` and copies the same file with cp, RUNS (5) times each, alternating, in one
# run; prints the medians and their ratio (install speed as a share of cp's), and the installer's own
# figures: the longest frame of main-thread work while the copy ran and the peak memory growth.
# The file is installed twice a run: as a key the catalog does not list, stored as it comes, and as the key
# of a catalog entry that names its size and SHA-256 (in a copy of the content folder, the entry made here
# from the file), so the installer digests every byte it stores and checks it before the move.
# The installer flushes its file to disk before moving it into place, so cp is timed both bare and
# followed by a flush of its copy (sync FILE), the same durability. FOLDER_FILES (0) other files wait in
# the destination folder before each install, to show what a full folder costs the main thread.
# Usage: bash bench/install_copy.sh [build folder, default build/default]
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/support/install_bench.sh
folder_files="${FOLDER_FILES:-0}"
work="$(mktemp -d "${TMPDIR:-/tmp}/install-bench-XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/assets"
head -c $((size_mib * 1024 * 1024)) /dev/urandom >"$work/assets/addon.bin"
cp "$work/assets/addon.bin" "$work/assets/verified.bin"
cp -r content "$work/content"
python3 - "$work" <<'PYTHON'
import hashlib, json, os, sys
work = sys.argv[1]
packaged = os.path.join(work, "assets", "verified.bin")
digest = hashlib.sha256()
with open(packaged, "rb") as source:
    for block in iter(lambda: source.read(1 << 20), b""):
        digest.update(block)
catalog = os.path.join(work, "content", "assets", "catalog")
entry = {"type": "AddonData", "NameKey": "Addons/Castle/Name", "DescriptionKey": "Addons/Castle/Description",
         "Icon": None, "Screenshots": [], "FileKey": "verified.bin", "FileSize": os.path.getsize(packaged),
         "FileSha256": digest.hexdigest()}
with open(os.path.join(catalog, "Bench.json"), "w") as asset:
    json.dump(entry, asset, indent=2)
with open(os.path.join(catalog, "Catalog.json")) as asset:
    listing = json.load(asset)
listing["Addons"].append({"asset": "catalog/Bench"})
with open(os.path.join(catalog, "Catalog.json"), "w") as asset:
    json.dump(listing, asset, indent=2)
PYTHON
sync


cp_times=() cp_sync_times=() install_times=() verified_times=() frames=() memory=()
for ((run = 1; run <= runs; run++)); do
  rm -rf "$work/cp" "$work/data" && mkdir -p "$work/cp" && sync
  start=$(now); cp "$work/assets/addon.bin" "$work/cp/addon.bin"; end=$(now)
  cp_times+=("$(elapsed "$start" "$end")")
  sync "$work/cp/addon.bin"; end_sync=$(now)
  cp_sync_times+=("$(elapsed "$start" "$end_sync")")
  rm -rf "$work/cp" && sync

  mkdir -p "$work/data"
  if ((folder_files > 0)); then (cd "$work/data" && seq -f 'other-%g.bin' "$folder_files" | xargs touch) && sync; fi
  start=$(now)
  figures=$("$app" --install addon.bin --assets "$work/assets" --data-dir "$work/data" 2>&1 >/dev/null | grep '^install:')
  end=$(now)
  install_times+=("$(elapsed "$start" "$end")")
  cmp -s "$work/assets/addon.bin" "$work/data/addon.bin" || { echo "run $run: the installed file differs" >&2; exit 1; }
  frames+=("$(sed -E 's/.*longest frame ([0-9.]+) ms.*/\1/' <<<"$figures")")
  memory+=("$(sed -E 's/.*peak memory growth ([0-9.]+) MiB.*/\1/' <<<"$figures")")

  rm -rf "$work/data" && mkdir -p "$work/data" && sync
  if ((folder_files > 0)); then (cd "$work/data" && seq -f 'other-%g.bin' "$folder_files" | xargs touch) && sync; fi
  start=$(now)
  figures=$("$app" --install verified.bin --assets "$work/assets" --data-dir "$work/data" --content "$work/content" \
    2>&1 >/dev/null | grep '^install:')
  end=$(now)
  verified_times+=("$(elapsed "$start" "$end")")
  cmp -s "$work/assets/verified.bin" "$work/data/verified.bin" || { echo "run $run: the verified file differs" >&2; exit 1; }
  frames+=("$(sed -E 's/.*longest frame ([0-9.]+) ms.*/\1/' <<<"$figures")")
  memory+=("$(sed -E 's/.*peak memory growth ([0-9.]+) MiB.*/\1/' <<<"$figures")")
done

cp_median=$(printf '%s\n' "${cp_times[@]}" | median)
cp_sync_median=$(printf '%s\n' "${cp_sync_times[@]}" | median)
install_median=$(printf '%s\n' "${install_times[@]}" | median)
verified_median=$(printf '%s\n' "${verified_times[@]}" | median)
longest_frame=$(printf '%s\n' "${frames[@]}" | sort -g | tail -1)
peak_memory=$(printf '%s\n' "${memory[@]}" | sort -g | tail -1)
printf 'file: %s MiB, %s runs each, %s other files in the destination folder\n' "$size_mib" "$runs" "$folder_files"
printf 'cp:               median %.3f s\n' "$cp_median"
printf 'cp + sync:        median %.3f s\n' "$cp_sync_median"
printf 'install:          median %.3f s (whole process: start, copy, flush, move, exit)\n' "$install_median"
printf 'speed vs cp:        %.2f x\n' "$(awk -v a="$cp_median" -v b="$install_median" "BEGIN { print a / b }")"
printf 'speed vs cp + sync: %.2f x\n' "$(awk -v a="$cp_sync_median" -v b="$install_median" "BEGIN { print a / b }")"
printf 'verified install: median %.3f s (its entry names the size and SHA-256; each byte digested and checked)\n' \
  "$verified_median"
printf 'verified install time vs cp + sync: %.2f x\n' \
  "$(awk -v a="$verified_median" -v b="$cp_sync_median" "BEGIN { print a / b }")"
printf 'verified install time vs unverified: %.2f x\n' \
  "$(awk -v a="$verified_median" -v b="$install_median" "BEGIN { print a / b }")"
printf 'longest main-thread frame while installing: %s ms (worst run)\n' "$longest_frame"
printf 'peak memory growth: %s MiB (worst run)\n' "$peak_memory"
