#!/usr/bin/env bash
# Builds everything with a preset (default: "default"; also debug, asan, tsan, arm64) and runs every test.
# Extra arguments go to ctest, e.g. `tools/test.sh default -L shell`.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
shift || true
source tools/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
if [[ $preset == arm64 ]]; then
  ensure_foreign_architecture arm64
  ensure_packages "${ARM64_PACKAGES[@]}"
  ensure_emulated_programs aarch64
fi
cmake --preset "$preset" -DADDON_WERROR="${ADDON_WERROR:-OFF}" >/dev/null
cmake --build --preset "$preset"
status=0
ctest --preset "$preset" "$@" || status=$?

# ctest names skipped tests without their reasons; GoogleTest wrote each reason under its "Skipped" line.
log="build/$preset/Testing/Temporary/LastTest.log"
if [[ -f $log ]]; then
  awk '
    /: Skipped$/ { reason = ""; collecting = 1; next }
    collecting && /^\[  SKIPPED \] / {
      name = $0
      sub(/^\[  SKIPPED \] /, "", name)
      sub(/ \([0-9]+ ms\)$/, "", name)
      if (reason == "") reason = "no reason given"
      if (!seen[name]++) reasons = reasons "\t" name ": " reason "\n"
      collecting = 0
      next
    }
    collecting && NF { reason = reason (reason == "" ? "" : " ") $0 }
    END { if (reasons != "") printf "\nWhy they were skipped:\n%s", reasons }
  ' "$log"
fi
exit "$status"
