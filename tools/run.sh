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
    set -- --headless --seed 2 --data-dir build/tour-data --script tools/tour.script --screenshot build/tour/tour.png \
      --at 1 --at 1.85 --at 3.5 --at 4.5 --at 4.9 --at 6 --at 7.6 --at 10.5 --at 12.3 --at 13.3 --at 14.3 \
      --at 16.6 --at 22 --at 27 --at 30.5 --at 31.5 --at 33.5 --at 35.5 --at 37 --at 38.3 --at 39.6 --at 41 \
      --at 42.3 --at 44.8 --at 47.2 --at 48.5
    echo "No display: playing the scripted tour headless; screenshots go to build/tour/" >&2
  fi
fi
exec build/default/app/addon-catalog "$@"
