#!/usr/bin/env bash
# Formats every C++ file of the tree (in git, or new and not ignored) by .clang-format. With --check it
# changes nothing and fails, naming the places, when any file is not formatted so.
#   tools/format.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
ensure_packages "${FORMAT_PACKAGES[@]}"
mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  clang-format --dry-run --Werror "${files[@]}"
else
  clang-format -i "${files[@]}"
fi
