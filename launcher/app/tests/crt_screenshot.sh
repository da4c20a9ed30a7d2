#!/usr/bin/env bash
# crt_screenshot.sh PROGRAM SHOT.png: runs the CRT picture test of PROGRAM under Wine, holds
# its window once the checks passed, and takes screenshots of the whole display into SHOT.png
# (to look at) until one shows the picture's red middle. Fails when the test fails or the
# picture never comes up.
set -euo pipefail
program=$1
shot=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
OSTRAVEL_CRT_HOLD_MS=120000 wine "$program" --gtest_filter=CrtScreen.CurvedPictureInsideTheBezel \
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
# Screenshots until one shows the curved picture's red middle (the display may lag well
# behind the presents on a busy machine), for at most a minute; then the test may end.
red=0
deadline=$(($(date +%s) + 60))
while :; do
  import -window root "$shot"
  red=$(convert "$shot" -fx 'r > 0.47 && r > g + 0.24 && r > b + 0.24 ? 1 : 0' -colorspace gray \
    -format '%[fx:round(mean*w*h)]' info:)
  [ "$red" -gt 2000 ] && break
  if [ "$(date +%s)" -ge "$deadline" ] || ! kill -0 "$pid" 2>/dev/null; then break; fi
  sleep 0.2
done
touch crt_done.flag
status=0
wait "$pid" || status=$?
cat "$work/log.txt"
[ "$status" -eq 0 ] || { echo "test failed ($status)"; exit 1; }
[ -s "$shot" ] || { echo "no screenshot"; exit 1; }
[ "$red" -gt 2000 ] || { echo "the screenshot shows no red middle ($red red pixels)"; exit 1; }
echo "screenshot: $shot"
