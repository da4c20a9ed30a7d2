#!/usr/bin/env bash
# crt_screenshot.sh PROGRAM SHOT.png: runs the Direct3D 9 test program's held CRT picture
# under Wine, takes screenshots of the display until one shows it, keeps the client area in
# SHOT.png (to look at) and checks from outside the program that the picture is there: the
# CRT technology in use, a bright middle, a dark corner under the bezel.
set -euo pipefail
program=$1
shot=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
OSTRAVEL_SCREEN_FLAG="$work/ready.txt" wine "$program" \
  --gtest_filter=*HoldsACrtPictureForAScreenshot >"$work/log.txt" 2>&1 &
pid=$!
for _ in $(seq 300); do
  [ -s "$work/ready.txt" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$work/ready.txt" ]; then
  wait "$pid" || true
  cat "$work/log.txt"
  echo "the picture never came up"
  exit 1
fi
read -r ox oy technology < <(tr -d '\r' <"$work/ready.txt")
level() {  # x y: the sum of the three channels, 0..765
  convert "$shot" -format "%[fx:int(255*(p{$1,$2}.r+p{$1,$2}.g+p{$1,$2}.b))]" info:
}
# Screenshots until one shows the picture (the display may lag well behind the presents on a
# busy machine), for at most a minute; then the program may stop presenting.
deadline=$(($(date +%s) + 60))
while :; do
  import -window root "$work/root.png"
  convert "$work/root.png" -crop "800x600+$ox+$oy" +repage "$shot"
  middle=$(level 400 300)
  corner=$(level 3 3)
  [ "$middle" -gt 200 ] && [ "$corner" -lt 120 ] && break
  if [ "$(date +%s)" -ge "$deadline" ] || ! kill -0 "$pid" 2>/dev/null; then break; fi
  sleep 0.2
done
touch "$work/ready.txt.done"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { cat "$work/log.txt"; echo "test program failed ($status)"; exit 1; }
[ "$technology" = 0 ] || { echo "technology $technology, expected the CRT (0)"; exit 1; }
echo "middle $middle, corner $corner"
[ "$middle" -gt 200 ] || { echo "the middle of the picture is dark"; exit 1; }
[ "$corner" -lt 120 ] || { echo "the corner is not dark"; exit 1; }
echo "screenshot: $shot"
