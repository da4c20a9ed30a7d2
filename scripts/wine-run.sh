#!/usr/bin/env bash
# ctest's emulator for the Windows build: runs a .exe under the Wine prefix and display that
# scripts/test.sh prepared for this run. Wine's own chatter is silenced unless WINEDEBUG is set.
export WINEDEBUG=${WINEDEBUG:--all}
exec wine "$@"
