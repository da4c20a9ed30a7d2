#!/usr/bin/env bash
# End to end under Wine: Velloch fades its title in and out, draws the tilted grid with its
# handles for as long as its (here shortened) track plays, shows its end screen and closes
# itself with status 0, logging its set-up in order.
# Usage: velloch_run.sh <velloch-data tool>
source "$(dirname "$0")/wine_common.sh"

prepare_episode "$1" 9
start_game
sleep_until 3.2   # the title's text is at full strength near t = pi
shot title
sleep_until 8.5   # in the game
shot game
sleep_until 12    # the track has ended: the end screen
shot end
wait_game 40

status=$(cat "$work/status")
[ "$status" = 0 ] || fail "exit status $status"
expect_setup_log
extra=$(tail -n +12 "$work/log.txt" | tr -d '\r')
[ -z "$extra" ] || fail "unexpected log lines: $extra"

title_text=$(measure title bright 15 10 70 14)
title_rest=$(measure title bright 0 100 600 500)
[ "$title_text" -gt 40 ] || fail "no title text (bright pixels: $title_text)"
[ "$title_rest" -eq 0 ] || fail "the title screen has $title_rest bright pixels outside its text"
handles=$(measure game yellow)
grid=$(measure game grey)
red=$(measure game red)
[ "$handles" -gt 500 ] || fail "no handles in the game screen (yellow pixels: $handles)"
[ "$grid" -gt 500 ] || fail "no grid in the game screen (grey pixels: $grid)"
[ "$red" -lt 100 ] || fail "the red failure cover is shown ($red red pixels)"
end_text=$(measure end bright 15 10 130 14)
[ "$end_text" -gt 70 ] || fail "no end text (bright pixels: $end_text)"
echo "velloch_run: ok (title $title_text, handles $handles, grid $grid, end $end_text)"
