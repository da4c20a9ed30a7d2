#!/usr/bin/env bash
# End to end under Wine: clicks on handles (at the window pixels that the game's own matrices
# give) launch eight movers; crossing movers shoot bullets, and movers crossing walls once all
# eight are out release balloons; the game still ends by itself with status 0.
# Usage: velloch_clicks.sh <velloch-data tool> <velloch-handles tool>
source "$(dirname "$0")/wine_common.sh"

declare -A hx hy
while read -r word l x y; do
  [ "$word" = handle ] || continue
  hx[$l]=$x
  hy[$l]=$y
done < <("$2")
[ ${#hx[@]} -eq 32 ] || fail "the handle tool gave ${#hx[@]} handles"

# The title lasts a fixed number of frames while the track plays from the start: the track
# leaves the movers time to meet and cross walls even when frames are slow.
prepare_episode "$1" "${VELLOCH_TRACK_SECONDS:-40}"
start_game
handles=$(wait_shot game 90 500 yellow) || fail "no game screen (yellow pixels: $handles)"
# Two head-on pairs on the first column and row (up from the bottom and down from the top,
# right from the left and left from the right): they meet whatever the time between their
# clicks, so bullets come however slowly the frames go. Then two movers up and two right on
# the next columns and rows: they cross. A click launches the handle that the game found
# under the pointer in its last frame: after each move the game draws two frames (the
# pointer's hover makes the grid wobble, the movers move) before the click.
for l in 1 0 2 3 5 6 9 10; do
  xdotool mousemove --sync $((win_x + hx[$l])) $((win_y + hy[$l]))
  wait_frames 2 || fail "the picture did not change after the pointer moved to handle $l (hover not seen)"
  xdotool click 1
done
xdotool mousemove --sync $((win_x + 300)) $((win_y + 300))
shot movers
# Bullets from crossing movers, balloons from walls crossed once all eight are out.
wait_log "spawning balloon at index 0" 90 || fail "no balloon was released while the game ran"
extra=$(wait_shot balloons 30 20 "magenta or cyan") ||
  fail "no balloons or bullets drawn (magenta and cyan pixels: $extra)"
wait_game 120

status=$(cat "$work/status")
[ "$status" = 0 ] || fail "exit status $status"
expect_setup_log
log=$(tr -d '\r' <"$work/log.txt")
grep -qx "spawning bullet" <<<"$log" || fail "no bullet was launched"
grep -qx "spawning balloon at index 0" <<<"$log" || fail "no balloon was released"
first_balloon=$(grep -n "spawning balloon" <<<"$log" | head -1 | cut -d: -f1)
[ "$(sed -n "${first_balloon}p" <<<"$log")" = "spawning balloon at index 0" ] || fail "the first balloon is not in slot 0"
unknown=$(tail -n +12 <<<"$log" | grep -v -x -e "spawning bullet" -e "attempting to spawn bullet..." \
  -e "spawning balloon at index [0-9]*" || true)
[ -z "$unknown" ] || fail "unexpected log lines: $unknown"
for s in movers balloons; do
  red=$(measure $s red)
  [ "$red" -lt 100 ] || fail "the red failure cover is shown in $s ($red red pixels)"
done
grey=$(measure movers grey)
echo "velloch_clicks: ok (grey $grey, balloons and bullets $extra, bullets $(grep -cx 'spawning bullet' <<<"$log"), balloons $(grep -c 'spawning balloon' <<<"$log"))"
