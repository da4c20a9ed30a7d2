#!/usr/bin/env bash
# screen_screenshot.sh PROGRAM SHOT.png [FORCE]: runs the screen test program's held picture
# under Wine (DirectDraw, or the technology option FORCE), takes screenshots of the whole
# display into SHOT.png (to look at) until one shows the picture, and checks from outside
# the program that the picture is where it should be: the 320 x 200 frame doubled at
# (30, 10) of a 700 x 420 client area, red, green, blue and white quadrants, the border blue
# (black with GDI, which leaves it).
set -euo pipefail
program=$1
shot=$2
force=${3:--forceddraw}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
OSTRAVEL_SCREEN_FLAG="$work/ready.txt" OSTRAVEL_SCREEN_FORCE="$force" wine "$program" \
  --gtest_filter=*HoldsAPictureForAScreenshot >"$work/log.txt" 2>&1 &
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
echo "client area at $ox,$oy, technology $technology"
check() {  # client x, y, expected colour as srgb(r,g,b) with 5/6-bit channels widened
  local x=$(($ox + $1)) y=$(($oy + $2))
  local got
  got=$(convert "$shot" -format "%[fx:int(255*p{$x,$y}.r)] %[fx:int(255*p{$x,$y}.g)] %[fx:int(255*p{$x,$y}.b)]" info:)
  read -r r g b <<<"$got"
  read -r er eg eb <<<"$3"
  if [ $((r > er ? r - er : er - r)) -gt 8 ] || [ $((g > eg ? g - eg : eg - g)) -gt 8 ] ||
    [ $((b > eb ? b - eb : eb - b)) -gt 8 ]; then
    echo "at client $1,$2: $got, expected $3"
  fi
}
# DirectDraw fills the border colour around the picture; GDI leaves the black of its set-up.
border="0 0 255"
[ "$technology" = 3 ] && border="0 0 0"
checks() {
  check 31 11 "255 255 0"         # the yellow corner pixel, doubled
  check 190 110 "255 0 0"         # red quadrant
  check 510 110 "0 255 0"         # green quadrant
  check 190 310 "0 0 255"         # blue quadrant
  check 510 310 "255 255 255"     # white quadrant
  check 15 200 "$border"          # left of the picture
  check 350 415 "$border"         # below it
}
# Screenshots until one shows the picture (the display may lag well behind the presents on a
# busy machine), for at most a minute; then the program may stop presenting.
deadline=$(($(date +%s) + 60))
while :; do
  import -window root "$shot"
  wrong=$(checks)
  [ -z "$wrong" ] && break
  if [ "$(date +%s)" -ge "$deadline" ] || ! kill -0 "$pid" 2>/dev/null; then break; fi
  sleep 0.2
done
touch "$work/ready.txt.done"
status=0
wait "$pid" || status=$?
cat "$work/log.txt"
[ "$status" -eq 0 ] || { echo "test program failed ($status)"; exit 1; }
[ -z "$wrong" ] || { echo "the last screenshot does not show the picture:"; echo "$wrong"; exit 1; }
echo "screenshot: $shot"
