#!/usr/bin/env bash
# Builds the application and runs it. Without arguments it opens the window when a display exists, and
# otherwise plays the scripted tour headless, writing its screenshots to build/tour/; any arguments go to
# the program as they are (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}"
cmake --preset default >/dev/null
cmake --build --preset default --target addon-catalog
if [ $# -eq 0 ]; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    set -- --window
  else
    # A fresh data folder each time, so the tour meets the app as a new user does: the consent form, nothing
    # installed.
    rm -rf build/tour build/tour-data
    # The script's shot lines time the pictures.
    set -- --headless --seed 2 --data-dir build/tour-data --script tools/tour.script --screenshot build/tour/tour.png
    echo "No display: playing the scripted tour headless; screenshots go to build/tour/" >&2
  fi
fi
exec build/default/app/addon-catalog "$@"
