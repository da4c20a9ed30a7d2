#!/usr/bin/env bash
# End-to-end cases of the launcher under Wine, on the display and prefix that
# scripts/wine-env.sh prepared (DISPLAY, WINEPREFIX).
#
#   e2e.sh CASE STUB_EXE PROBE_EXE
#
# Every case copies the installed folder ($OSTRAVEL_DIST) to a temporary folder, puts the
# stub episode program at the table's paths (where no program is installed), runs
# Ostravel.exe there with debugger output on stderr and drives it with xdotool.
set -euo pipefail
case_name=$1
stub=$2
probe=$3
: "${OSTRAVEL_DIST:?}" "${DISPLAY:?}" "${WINEPREFIX:?}"

rows=(
  episodes/ep1/Ep1.exe episodes/ep2/Ep2.exe episodes/ep3/Tarnby.exe episodes/ep4/Ep4.exe
  episodes/ep5/Ep5.exe episodes/ep6/Ep6.exe episodes/ep7/Ep7.exe episodes/ep8/Ep8.exe
  episodes/ep9/Ep9.exe episodes/ep10/Ep10.exe episodes/ep11/Ep11.exe episodes/ep12/Ep12.exe
  episodes/ep13/Ep13.exe episodes/ep14/Ep14.exe episodes/ep15/game/Ep15.exe
  episodes/ep16/Velloch.exe episodes/ep17/Ep17.exe episodes/ep18/Ep18.exe
  episodes/ep19/Ep19.exe episodes/ep20/Ep20.exe episodes/ep20b/Ep20b.exe
  episodes/ep21/Ep21.exe episodes/ep22/Ep22.exe episodes/ep23/Ep23.exe episodes/ep24/Ep24.exe
  episodes/ep25/Ep25.exe
)

work=$(mktemp -d "${TMPDIR:-/tmp}/ostravel-e2e.XXXXXX")
dist=$work/Ostravel
launcher_pid=""
cleanup() {
  if [ -n "$launcher_pid" ] && kill -0 "$launcher_pid" 2>/dev/null; then
    kill "$launcher_pid" 2>/dev/null || true
    wait "$launcher_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL ($case_name): $*" >&2
  if [ -f "$work/err.txt" ]; then
    echo "--- launcher debugger output:" >&2
    grep -a debugstr "$work/err.txt" | tail -20 >&2 || true
  fi
  exit 1
}

cp -r "$OSTRAVEL_DIST" "$dist"
for row in "${rows[@]}"; do
  if [ ! -e "$dist/$row" ]; then
    mkdir -p "$dist/$(dirname "$row")"
    cp "$stub" "$dist/$row"
  fi
done

# start_launcher [options...]: runs the launcher in its folder in the background.
start_launcher() {
  (cd "$dist" && exec env WINEDEBUG=-all,+debugstr wine Ostravel.exe "$@" \
    >"$work/out.txt" 2>"$work/err.txt") &
  launcher_pid=$!
}

# wait_window [seconds]: prints the id of the visible window titled "Ostravel".
wait_window() {
  local tries=$(( ${1:-20} * 10 )) wid
  for _ in $(seq "$tries"); do
    wid=$(xdotool search --onlyvisible --name '^Ostravel$' 2>/dev/null | head -1 || true)
    if [ -n "$wid" ]; then
      echo "$wid"
      return 0
    fi
    kill -0 "$launcher_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# wait_no_window [seconds]: until no window titled "Ostravel" is visible.
wait_no_window() {
  local tries=$(( ${1:-10} * 10 ))
  for _ in $(seq "$tries"); do
    xdotool search --onlyvisible --name '^Ostravel$' >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# key WINDOW NAME: a key held for a few frames (down and up in separate frames), then a
# pause long enough for one carousel move.
key() {
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  xdotool keydown "$2"
  sleep 0.1
  xdotool keyup "$2"
  sleep 0.45
}

# wait_exit [seconds]: waits for the launcher to end; prints its exit code.
wait_exit() {
  local tries=$(( ${1:-10} * 10 ))
  for _ in $(seq "$tries"); do
    if ! kill -0 "$launcher_pid" 2>/dev/null; then
      local rc=0
      wait "$launcher_pid" || rc=$?
      launcher_pid=""
      echo "$rc"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# count_message TEXT: how many times the launcher wrote TEXT to the debugger output.
count_message() {
  grep -a -c -F "OutputDebugStringA \"$1\\n\"" "$work/err.txt" || true
}
sound_messages() {
  grep -a -E 'OutputDebugStringA "(Failed to load dsound|Failed to find function entry point in dsound|Failed to create DirectSound|Failed to set cooperative level for DirectSound|Failed to create sound buffer|No sound technology)' \
    "$work/err.txt" || true
}

# check_title_page WINDOW: the screenshot shows light text in the middle band over a field
# that is not all black.
check_title_page() {
  local shot=$work/shot-$RANDOM.png geometry w h mean white
  sleep 1.2  # the carousel slides up and the title fades in
  import -window root "$shot" || fail "no screenshot"
  geometry=$(xdotool getwindowgeometry --shell "$1")
  eval "$geometry"  # X Y WIDTH HEIGHT
  w=$WIDTH
  h=$HEIGHT
  convert "$shot" -crop "${w}x${h}+${X}+${Y}" +repage "$work/window.png"
  mean=$(convert "$work/window.png" -format '%[fx:mean]' info:)
  # The title and instruction lie between 25% and 55% of the height, 25% to 85% across.
  white=$(convert "$work/window.png" -crop "$((w * 60 / 100))x$((h * 30 / 100))+$((w * 25 / 100))+$((h * 25 / 100))" \
    +repage -channel RGB -separate -evaluate-sequence min -threshold 70% \
    -format '%[fx:round(mean*w*h)]' info:)
  echo "window ${w}x${h}, mean $mean, light pixels in the text band $white"
  awk -v m="$mean" 'BEGIN { exit !(m > 0.001) }' || fail "the window is all black"
  [ "$white" -gt 300 ] || fail "no text on the title page"
}

# run_to_episode WINDOW: Down, Down, Return from the title page (episode 2).
run_to_episode() {
  sleep 0.6  # the carousel holds keys until it has slid up
  key "$1" Down
  key "$1" Down
  key "$1" Return
}

expect_stub_run() { # expect_stub_run FOLDER COUNT
  local log=$dist/$1/stub-run.txt
  for _ in $(seq 100); do
    [ -f "$log" ] && [ "$(grep -c '^cwd=' "$log")" -ge "$2" ] && break
    sleep 0.1
  done
  [ -f "$log" ] || fail "the stub in $1 did not run"
  [ "$(grep -c '^cwd=' "$log")" -eq "$2" ] || fail "the stub in $1 ran $(grep -c '^cwd=' "$log") times"
  # The folder it ran in is the row's folder, and it got no arguments.
  local wanted=${1//\//\\}
  grep -q "^cwd=.*${wanted//\\/\\\\}\$" "$log" || fail "the stub ran in $(grep '^cwd=' "$log")"
  grep -q '^argc=1$' "$log" || fail "the stub got arguments: $(grep '^cmdline=' "$log")"
}

write_asoundrc() { # a private HOME whose default ALSA device writes every sample to a file
  export HOME=$work/home
  mkdir -p "$HOME"
  cat >"$HOME/.asoundrc" <<ASOUND
pcm.!default {
  type file
  slave.pcm "null"
  file "$work/sound.wav"
  format "wav"
}
ASOUND
}

case $case_name in
title_ddraw | title_gdi)
  option=-forceddraw
  [ "$case_name" = title_gdi ] && option=-forcegdi
  start_launcher "$option"
  wid=$(wait_window) || fail "no window titled Ostravel"
  check_title_page "$wid"
  ;;
ddraw_fallback)
  export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}ddraw=d"
  start_launcher -forceddraw
  wid=$(wait_window) || fail "no window titled Ostravel"
  check_title_page "$wid"
  [ "$(count_message "Failed to load ddraw.dll.")" -ge 1 ] || fail "no DirectDraw message"
  ;;
launch)
  start_launcher -forcegdi
  wid=$(wait_window) || fail "no window titled Ostravel"
  run_to_episode "$wid"
  expect_stub_run episodes/ep2 1
  # A new window comes back on the same entry: Return starts episode 2 again.
  wid2=$(wait_window) || fail "no window after the episode"
  sleep 0.3
  key "$wid2" Return
  expect_stub_run episodes/ep2 2
  wid3=$(wait_window) || fail "no window after the second episode"
  key "$wid3" Escape
  rc=$(wait_exit) || fail "the launcher did not end"
  [ "$rc" = 0 ] || fail "exit code $rc"
  ;;
nested)
  start_launcher -forcegdi
  wid=$(wait_window) || fail "no window titled Ostravel"
  sleep 0.6
  for _ in $(seq 15); do key "$wid" Down; done
  key "$wid" Return
  expect_stub_run episodes/ep15/game 1
  ;;
escape)
  start_launcher -forcegdi
  wid=$(wait_window) || fail "no window titled Ostravel"
  sleep 0.3
  key "$wid" Escape
  rc=$(wait_exit) || fail "the launcher did not end"
  [ "$rc" = 0 ] || fail "exit code $rc"
  ;;
missing_program)
  rm "$dist/episodes/ep2/Ep2.exe"
  start_launcher -forcegdi
  wid=$(wait_window) || fail "no window titled Ostravel"
  run_to_episode "$wid"
  wait_no_window 5 || true
  wid2=$(wait_window 10) || fail "the menu did not come back"
  [ ! -e "$dist/episodes/ep2/stub-run.txt" ] || fail "something ran in ep2"
  key "$wid2" Escape
  rc=$(wait_exit) || fail "the launcher did not end"
  [ "$rc" = 0 ] || fail "exit code $rc"
  ;;
nosound | forcewmm | no_dsound)
  write_asoundrc
  option=""
  [ "$case_name" = nosound ] && option=-nosound
  [ "$case_name" = forcewmm ] && option=-forcewmm
  if [ "$case_name" = no_dsound ]; then
    export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}dsound=d"
  fi
  start_launcher -forcegdi $option
  wid=$(wait_window) || fail "no window titled Ostravel"
  sleep 1.5
  key "$wid" Escape
  wait_exit >/dev/null || fail "the launcher did not end"
  final="No sound technology could be initialized on current platform."
  case $case_name in
  nosound) [ -z "$(sound_messages)" ] || fail "sound messages with -nosound: $(sound_messages)" ;;
  forcewmm)
    [ "$(count_message "$final")" -eq 1 ] || fail "the final sound message came $(count_message "$final") times"
    [ "$(sound_messages | wc -l)" -eq 1 ] || fail "other sound messages: $(sound_messages)"
    ;;
  no_dsound)
    sound_messages | head -1 | grep -q -F "Failed to load dsound.dll." || fail "no dsound message first: $(sound_messages)"
    [ "$(count_message "$final")" -ge 1 ] || fail "no final sound message"
    ;;
  esac
  # Silence: nothing but zeros reached the device, if it was opened at all.
  if [ -s "$work/sound.wav" ]; then
    (cd "$dist" && wine "$probe" silent "$work/sound.wav") || fail "sound with $case_name"
  fi
  ;;
music)
  write_asoundrc
  start_launcher -forcegdi
  wid=$(wait_window) || fail "no window titled Ostravel"
  sleep 2
  run_to_episode "$wid"
  expect_stub_run episodes/ep2 1
  wid2=$(wait_window) || fail "no window after the episode"
  # The first run's capture was replaced when the second run opened the device: the
  # second run's samples are the song from where the first one stopped (> 2 s in).
  sleep 2
  key "$wid2" Escape
  wait_exit >/dev/null || fail "the launcher did not end"
  [ -s "$work/sound.wav" ] || fail "nothing was played"
  (cd "$dist" && wine "$probe" match "$work/sound.wav" 2.0) || fail "the captured sound is not the song"
  ;;
*)
  fail "unknown case"
  ;;
esac
echo "ok ($case_name)"
