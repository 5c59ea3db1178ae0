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
    set -- --headless --script tools/tour.script --screenshot build/tour/tour.png \
      --at 1 --at 1.85 --at 3.5 --at 4.6 --at 5.6 --at 6.6 --at 7.6 --at 8.6 --at 10.4 --at 11.2 --at 12.2
    echo "No display: playing the scripted tour headless; screenshots go to build/tour/" >&2
  fi
fi
exec build/default/app/addon-catalog "$@"
