#!/usr/bin/env bash
# Builds everything with a preset (default: "default"; also debug, asan, tsan) and runs every test.
# Extra arguments go to ctest, e.g. `tools/test.sh default -L shell`.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
shift || true
source tools/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" "$@"
