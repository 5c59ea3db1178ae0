#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with the fuzz preset and runs each for SECONDS (default 60) under
# AddressSanitizer + UndefinedBehaviorSanitizer, from a seed corpus made of the content, the tour script, the
# language tables and a published index's payload.
# Inputs that found new paths are kept in build/fuzz/corpus/<target>/ for the next run; a crash, hang or
# leak leaves its input in build/fuzz/crashes/<target>/ and fails the run: make that input a test case.
#   tools/fuzz.sh [SECONDS] [TARGET ...]     targets: content_loader_fuzzer script_reader_fuzzer
#                                            text_field_fuzzer published_index_fuzzer
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(content_loader_fuzzer script_reader_fuzzer text_field_fuzzer published_index_fuzzer)
source tools/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
cmake --preset fuzz -DADDON_WERROR="${ADDON_WERROR:-OFF}" >/dev/null
cmake --build --preset fuzz

seeds() {
  case "$1" in
    content_loader_fuzzer) find content -name '*.json' ;;
    script_reader_fuzzer) echo tools/tour.script ;;
    # The interface's texts in both languages, read as editing events.
    text_field_fuzzer) find content/localization -name '*.json' ;;
    # A published index's payload; the fuzzer signs what it reads.
    published_index_fuzzer) echo fuzz/published_index.seed.json ;;
  esac
}

status=0
for target in "${targets[@]}"; do
  seedDir="build/fuzz/seeds/$target"
  corpus="build/fuzz/corpus/$target"
  crashes="build/fuzz/crashes/$target"
  rm -rf "$seedDir"
  mkdir -p "$seedDir" "$corpus" "$crashes"
  seeds "$target" | while read -r seed; do cp "$seed" "$seedDir/$(echo "$seed" | tr / _)"; done
  dictionary="fuzz/${target%%_*}.dict"
  echo "== $target: $seconds s" >&2
  "build/fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
    -dict="$dictionary" -artifact_prefix="$crashes/" "$corpus" "$seedDir" 2>"build/fuzz/$target.log" || status=$?
  grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec|stat::new_units_added|stat::peak_rss_mb)|ERROR|SUMMARY|Done ' \
    "build/fuzz/$target.log" >&2 || true
done
exit "$status"
