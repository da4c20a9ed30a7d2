#!/usr/bin/env bash
# Builds everything and runs every test: the host suites (sanitizers on), the fuzz replays,
# a short libFuzzer run of each parser, and the Windows suites and end-to-end tests under
# Wine on a private Xvfb display, in one Wine prefix made for this run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${OSTRAVEL_JOBS:-$(nproc)}
bash "$root/scripts/build.sh"

status=0
echo "== host tests"
ctest --test-dir "$root/build/host" -j "$jobs" --output-on-failure --timeout 300 || status=1

echo "== fuzzers"
bash "$root/scripts/fuzz.sh" "${OSTRAVEL_FUZZ_SECONDS:-5}" || status=1

echo "== Windows tests under Wine"
source "$root/scripts/wine-env.sh"
wine_env_start
ctest --test-dir "$root/build/win" -j "${OSTRAVEL_WINE_JOBS:-4}" --output-on-failure --timeout 600 || status=1
wine_env_stop
exit $status
