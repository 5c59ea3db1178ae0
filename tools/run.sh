#!/usr/bin/env bash
# Builds the application and runs it. Without arguments it runs the headless spine for a few seconds of
# virtual time; any arguments go to the program as they are (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}"
cmake --preset default >/dev/null
cmake --build --preset default --target addon-catalog
if [ $# -eq 0 ]; then
  set -- --headless --seconds 5
fi
exec build/default/app/addon-catalog "$@"
