#!/usr/bin/env bash
# End to end under Wine: Velloch fades its title in and out, draws the tilted grid with its
# handles for as long as its (here shortened) track plays, shows its end screen and closes
# itself with status 0, logging its set-up in order.
# Usage: velloch_run.sh <velloch-data tool>
source "$(dirname "$0")/wine_common.sh"

# The title lasts a fixed number of frames while the track plays from the start: the track
# is long enough for the game screen to come after the title even when frames are slow.
prepare_episode "$1" "${VELLOCH_TRACK_SECONDS:-20}"
start_game
# Each screen is waited for as it comes; its checks then run on that screenshot.
title_text=$(wait_shot title 60 40 bright 15 10 70 14) || fail "no title text (bright pixels: $title_text)"
handles=$(wait_shot game 90 500 yellow) || fail "no handles in the game screen (yellow pixels: $handles)"
end_text=$(wait_shot end 90 70 bright 15 10 130 14) || fail "no end text (bright pixels: $end_text)"
wait_game 90

status=$(cat "$work/status")
[ "$status" = 0 ] || fail "exit status $status"
expect_setup_log
extra=$(tail -n +12 "$work/log.txt" | tr -d '\r')
[ -z "$extra" ] || fail "unexpected log lines: $extra"

title_rest=$(measure title bright 0 100 600 500)
[ "$title_text" -gt 40 ] || fail "no title text (bright pixels: $title_text)"
[ "$title_rest" -eq 0 ] || fail "the title screen has $title_rest bright pixels outside its text"
grid=$(measure game grey)
red=$(measure game red)
[ "$grid" -gt 500 ] || fail "no grid in the game screen (grey pixels: $grid)"
[ "$red" -lt 100 ] || fail "the red failure cover is shown ($red red pixels)"
echo "velloch_run: ok (title $title_text, handles $handles, grid $grid, end $end_text)"
