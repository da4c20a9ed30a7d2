#!/usr/bin/env bash
# Builds the anthology and starts the launcher under Wine in a window on this display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
if [ -z "${DISPLAY:-}" ]; then
  echo "run: no X display (DISPLAY is empty); start one, or run under xvfb-run" >&2
  exit 1
fi
cd "$root/dist/Ostravel"
WINEDEBUG=${WINEDEBUG:--all} exec wine Ostravel.exe "$@"
