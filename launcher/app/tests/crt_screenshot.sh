#!/usr/bin/env bash
# crt_screenshot.sh PROGRAM SHOT.png: runs the CRT picture test of PROGRAM under Wine, holds
# its window once the checks passed, and takes a screenshot of the whole display into
# SHOT.png (to look at). Fails when the test fails or the picture never comes up.
set -euo pipefail
program=$1
shot=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
OSTRAVEL_CRT_HOLD_MS=6000 wine "$program" --gtest_filter=CrtScreen.CurvedPictureInsideTheBezel \
  >"$work/log.txt" 2>&1 &
pid=$!
for _ in $(seq 600); do
  [ -e crt_ready.flag ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -e crt_ready.flag ]; then
  wait "$pid" || true
  cat "$work/log.txt"
  echo "the picture never came up"
  exit 1
fi
sleep 1
import -window root "$shot"
status=0
wait "$pid" || status=$?
cat "$work/log.txt"
[ "$status" -eq 0 ] || { echo "test failed ($status)"; exit 1; }
[ -s "$shot" ] || { echo "no screenshot"; exit 1; }
echo "screenshot: $shot"
