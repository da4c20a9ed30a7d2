#!/usr/bin/env bash
# Tarnby.exe end to end under Wine, on the display and prefix of the run (scripts/wine-env.sh,
# or made here when none is given).
#
#   tarnby_wine.sh CASE PROBE
#
# PROBE is the host build's tarnby_probe: it runs the game on the headless platform in the
# episode's folder and compares what the screenshots and the sound capture hold with the
# game's own pictures and sounds.
#
# Cases: title_walk (the title with its music, Space into the level, walking, Escape to the
# end), quickstart (straight into the level and the arrival), screen_gdi, screen_ddraw,
# screen_dx9, screen_crt (the title under each screen technology), robot_punch (the first
# robot punches the player back; Z without the gun fires nothing). The launcher's own
# end-to-end cases start Tarnby from the menu.
#
# Every wait polls what it checks with a generous deadline. For looking into a case:
# TARNBY_WINE_SHOTS=DIR keeps the screenshots and the frames taken from them, TARNBY_WINE_KEEP=1
# the work folder.
set -euo pipefail
case_name=$1
probe=$2
: "${OSTRAVEL_DIST:?OSTRAVEL_DIST must name the installed dist/Ostravel folder}"
root=${OSTRAVEL_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../.." && pwd)}

work=$(mktemp -d "${TMPDIR:-/tmp}/tarnby-wine.XXXXXX")
own_env=0
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
  # shellcheck source=/dev/null
  source "$root/scripts/wine-env.sh"
  wine_env_start
  own_env=1
fi
game_pid=""
cleanup() {
  for pid in $game_pid; do
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  if [ "$own_env" = 1 ]; then wine_env_stop; fi
  if [ -n "${TARNBY_WINE_KEEP:-}" ]; then echo "kept $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT

fail() {
  echo "FAIL ($case_name): $*" >&2
  import -window root "$work/failed.png" 2>/dev/null && keep failed || true
  if [ -f "$work/err.txt" ]; then
    echo "--- Tarnby's debugger output:" >&2
    grep -a debugstr "$work/err.txt" | tail -20 >&2 || true
    echo "--- Wine's own messages:" >&2
    grep -a -v debugstr "$work/err.txt" | tail -10 >&2 || true
  fi
  exit 1
}

# keep NAME: with TARNBY_WINE_SHOTS set, keeps $work/NAME.png (and NAME.ppm as a PNG) there.
keep() {
  [ -n "${TARNBY_WINE_SHOTS:-}" ] || return 0
  mkdir -p "$TARNBY_WINE_SHOTS"
  [ -f "$work/$1.png" ] && cp "$work/$1.png" "$TARNBY_WINE_SHOTS/$case_name-$1.png"
  [ -f "$work/$1.ppm" ] && convert "$work/$1.ppm" "$TARNBY_WINE_SHOTS/$case_name-$1-frame.png"
  return 0
}

# The private copy of the episode.
dist=$work/Ostravel
episode=$dist/episodes/ep3
mkdir -p "$dist/episodes"
cp -r "$OSTRAVEL_DIST/episodes/ep3" "$episode"
[ -f "$episode/Tarnby.exe" ] && [ -f "$episode/data.dat" ] || fail "Tarnby is not installed"

# A private HOME whose default ALSA device writes every sample played to a file. The device
# is opened once per program run and each opening starts the file anew.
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

# The display has no window manager. Tarnby's full-screen CRT window is a maximized popup,
# which Wine leaves to the window manager to size; without one Wine must size it itself, and
# then also draws the frame of a window that has one (the windowed case keeps the default, where
# the X window is the client area).
wm_key='HKCU\Software\Wine\AppDefaults\Tarnby.exe\X11 Driver'
if [ "$case_name" = screen_ddraw ]; then
  wine reg delete "$wm_key" /v Managed /f >/dev/null 2>&1 || true
else
  wine reg add "$wm_key" /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 ||
    fail "cannot set the window management of Wine for Tarnby"
fi

# The game's own pictures, from the probe run in the episode's folder.
(cd "$episode" && "$probe" title "$work/title-ref.ppm") || fail "the probe cannot show the title page"
(cd "$episode" && "$probe" view 85 "$work/start-ref.ppm") || fail "the probe cannot show the level"

# start_tarnby [options...]: runs Tarnby.exe in its folder in the background with its
# debugger output in err.txt.
start_tarnby() {
  # Keys that an earlier program ended on can still be down in Wine's shared key state (their
  # release came when no Wine window had the focus): let them go first.
  # Wine reads the keyboard again when one of its windows gets the focus: the helper shows one
  # and ends once the keys read up.
  if [ -n "${TARNBY_KEY_RELEASE:-}" ]; then
    wine "$TARNBY_KEY_RELEASE" >/dev/null 2>&1 &
    local helper=$! helper_window="" status=0
    for _ in $(seq 100); do
      kill -0 "$helper" 2>/dev/null || break
      helper_window=$(xdotool search --name '^key release$' 2>/dev/null | head -1 || true)
      [ -n "$helper_window" ] && xdotool windowfocus --sync "$helper_window" 2>/dev/null || true
      sleep 0.1
    done
    wait "$helper" || status=$?
    [ "$status" = 0 ] || echo "note: the keys still read down in Wine (helper status $status)" >&2
  fi
  (cd "$episode" && exec env WINEDEBUG=-all,+debugstr wine Tarnby.exe "$@" >"$work/out.txt" 2>"$work/err.txt") &
  game_pid=$!
}

# wait_window NAME [seconds]: sets wid to the visible window of that title.
wait_window() {
  local tries=$((${2:-30} * 10))
  wid=""
  for _ in $(seq "$tries"); do
    wid=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)
    [ -n "$wid" ] && return 0
    sleep 0.1
  done
  return 1
}

# key NAME [seconds]: the key held long enough for several frames (the game counts a press
# when the key is down in one frame and was up in the one before), in the window wid.
key() {
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  xdotool keydown "$1"
  sleep "${2:-0.2}"
  xdotool keyup "$1"
}

# shot NAME: the display as $work/NAME.png, and the 320 x 200 frame the window shows as
# $work/NAME.ppm. The software and plain Direct3D technologies enlarge the frame by the
# largest whole factor and centre it in the client area; the CRT shows it within its bezel,
# curved: there the frame is taken loosely from the flat place it would have.
shot() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  import -window root "$work/$1.png" || fail "no screenshot"
  eval "$(xdotool getwindowgeometry --shell "$wid" 2>/dev/null)" || fail "the window is gone"
  local geometry
  geometry=$(awk -v w="$WIDTH" -v h="$HEIGHT" -v x="$X" -v y="$Y" -v crt="$crt" 'BEGIN {
    if (crt) {
      # The region (384 x 288, scaled to fit, centred) and where its picture lands: the shader
      # reads the region at 0.984 u + 0.011 across and 0.883 v + 0.058 down for the place
      # (u, v) of the screen, so the frame (32 to 352 across, 44 to 244 down) fills u 0.073 to
      # 0.920 and v 0.107 to 0.893, leaving out the curve.
      s = w / 384; if (h / 288 < s) s = h / 288
      rx = x + (w - 384 * s) / 2; ry = y + (h - 288 * s) / 2
      printf "%dx%d+%d+%d\n", 0.847 * 384 * s, 0.786 * 288 * s, rx + 0.073 * 384 * s, ry + 0.107 * 288 * s
    } else {
      s = int(w / 320); if (int(h / 200) < s) s = int(h / 200); if (s < 1) s = 1
      printf "%dx%d+%d+%d\n", 320 * s, 200 * s, x + int((w - 320 * s) / 2), y + int((h - 200 * s) / 2)
    } }')
  if [ "$crt" = 1 ]; then
    convert "$work/$1.png" -crop "$geometry" +repage -resize '320x200!' -depth 8 "$work/$1.ppm"
  else
    convert "$work/$1.png" -crop "$geometry" +repage -sample '320x200!' -depth 8 "$work/$1.ppm"
  fi
  keep "$1"
}
crt=0

# differing NAME REF: pixels of the frame that differ from the reference by more than 6%.
differing() {
  local n
  n=$(compare -metric AE -fuzz 6% "$work/$1.ppm" "$2" null: 2>&1 || true)
  echo "${n%%.*}"
}
likeness() { "$probe" likeness "$work/$1.ppm" "$2"; }
# where NAME: "VIEWX MATCH" of an exact frame of the level near its start (see tarnby_probe).
where() { (cd "$episode" && "$probe" where "$work/$1.ppm" 0 1000); }
pose() { (cd "$episode" && "$probe" pose "$work/$1.ppm"); }
robot() { (cd "$episode" && "$probe" robot "$work/$1.ppm"); }

# wait_title NAME [seconds]: polls until the window shows the title page (exactly, or loosely
# with the CRT), leaving the last screenshot as NAME.
wait_title() {
  local tries=$((${2:-40} * 4)) seen=""
  for _ in $(seq "$tries"); do
    alive "before its title page showed"
    shot "$1"
    if [ "$crt" = 1 ]; then
      seen=$(likeness "$1" "$work/title-ref.ppm")
      awk -v r="$seen" 'BEGIN { exit !(r >= 0.8) }' && { echo "title page (CRT likeness $seen)"; return 0; }
    else
      seen=$(differing "$1" "$work/title-ref.ppm")
      [ "$seen" -lt 640 ] && { echo "title page ($seen of 64000 pixels differ)"; return 0; }
    fi
    sleep 0.25
  done
  fail "no title page: the last picture is $([ "$crt" = 1 ] && echo "$seen like it" || echo "$seen pixels off")"
}

# wait_exit [seconds]: waits for Tarnby to end and sets exit_code.
exit_code=""
wait_exit() {
  local tries=$((${1:-20} * 10))
  for _ in $(seq "$tries"); do
    if ! kill -0 "$game_pid" 2>/dev/null; then
      exit_code=0
      wait "$game_pid" || exit_code=$?
      game_pid=""
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# escape_ends: Escape (pressed again while the window stays) ends Tarnby with exit code 0.
escape_ends() {
  for _ in 1 2 3 4 5; do
    key Escape
    wait_exit 4 && break
  done
  [ -n "$exit_code" ] || fail "Tarnby did not end on Escape"
  [ "$exit_code" = 0 ] || fail "Tarnby ended with exit code $exit_code"
}

# wait_sound NAME SECONDS: polls until the capture holds SECONDS of sound that follows the
# sound file NAME of the game's data.
wait_sound() {
  local last=""
  for _ in $(seq 60); do
    if [ -s "$work/sound.wav" ] && last=$(cd "$episode" && "$probe" sound "$work/sound.wav" "$1" "$2" 2>&1); then
      echo "$last"
      return 0
    fi
    sleep 0.25
  done
  fail "the sound capture does not hold $1: ${last:-no capture}"
}

# alive WHAT: fails, with Tarnby's exit status, when it is no longer running.
alive() {
  kill -0 "$game_pid" 2>/dev/null && return 0
  local code=0
  wait "$game_pid" || code=$?
  game_pid=""
  fail "Tarnby ended $1 (exit status $code)"
}

# wait_level NAME MATCH [seconds]: polls until an exact frame shows the level with at least
# MATCH of its picture uncovered; sets view_x.
wait_level() {
  local tries=$((${3:-20} * 4)) found=""
  for _ in $(seq "$tries"); do
    alive "before the level showed"
    shot "$1"
    found=$(where "$1")
    read -r view_x match <<<"$found"
    awk -v m="$match" -v want="$2" 'BEGIN { exit !(m >= want) }' && return 0
    sleep 0.2
  done
  fail "the level does not show (camera and match: $found)"
}

case $case_name in
title_walk)
  # As the launcher starts it: no options, full screen, the CRT technology.
  crt=1
  start_tarnby
  wait_window Tarnby || fail "no window titled Tarnby"
  wait_title title
  grep -a -q "Creating Platform_Win32_Screen_D3D9_CRT" "$work/err.txt" || fail "the CRT technology is not in use"
  wait_sound data/sound/loop.ogg 3
  level=$(likeness title "$work/start-ref.ppm")
  echo "the title page is $level like the level"
  # Space: the level at the start, sky and ground behind the arriving player.
  # (A press the window missed is made again: Space does nothing in the level here.)
  found=""
  for try in $(seq 80); do
    [ $((try % 12)) = 1 ] && key space
    shot level
    found=$(likeness level "$work/start-ref.ppm")
    awk -v r="$found" 'BEGIN { exit !(r >= 0.8) }' && break
    sleep 0.25
  done
  echo "level view: likeness $found with the start of the level"
  awk -v r="$found" 'BEGIN { exit !(r >= 0.8) }' || fail "Space did not lead to the level (likeness $found)"
  [ "$(likeness level "$work/title-ref.ppm" | awk '{ print ($1 < 0.5) }')" = 1 ] || fail "the title page still shows"
  # Holding Right walks once the player is free: Enter ends the arrival and closes the two
  # arrival lines, so it is pressed until the camera follows the player to the right.
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  xdotool keydown Right
  moved=""
  for _ in $(seq 40); do
    shot walk
    read -r moved alike < <(cd "$episode" && "$probe" near "$work/walk.ppm" 0 1200)
    [ "$moved" -ge 160 ] && awk -v r="$alike" 'BEGIN { exit !(r >= 0.75) }' && break
    xdotool keydown Return
    sleep 0.2
    xdotool keyup Return
    sleep 0.2
  done
  xdotool keyup Right
  echo "walked: the view is at $moved (likeness $alike), from 85"
  [ "$moved" -ge 160 ] || fail "holding Right did not move the view (camera at $moved)"
  escape_ends
  ;;
quickstart)
  start_tarnby -quickstart -forcegdi
  wait_window Tarnby || fail "no window titled Tarnby"
  # The first picture is the level at the start, never the title page.
  wait_level first 0.95
  [ "$view_x" = 85 ] || fail "the level starts with the camera at $view_x, not 85"
  titled=$(differing first "$work/title-ref.ppm")
  [ "$titled" -gt 30000 ] || fail "the title page shows ($titled pixels off)"
  # The arrival: the player's arrival picture runs through its cels, the start sound plays,
  # and the first arrival line comes up by itself.
  cels=""
  for _ in $(seq 60); do
    shot arrival
    read -r picture cel _ match < <(pose arrival | head -1)
    if [ "$picture" = data/player/appear.zlm ] && awk -v m="$match" 'BEGIN { exit !(m >= 0.95) }'; then
      case " $cels " in *" $cel "*) ;; *) cels="$cels $cel" ;; esac
    fi
    [ "$(echo "$cels" | wc -w)" -ge 3 ] && break
    sleep 0.2
  done
  echo "arrival cels seen:$cels"
  [ "$(echo "$cels" | wc -w)" -ge 3 ] || fail "the arrival picture did not run (cels seen:$cels)"
  wait_sound data/sound/start.ogg 0.5
  for _ in $(seq 60); do
    shot line
    read -r view_x match < <(where line)
    awk -v m="$match" 'BEGIN { exit !(m < 0.8) }' && break
    sleep 0.2
  done
  echo "with the first arrival line: the camera at $view_x, $match of the level uncovered"
  awk -v m="$match" 'BEGIN { exit !(m < 0.8) }' || fail "no arrival line came up"
  escape_ends
  ;;
screen_gdi | screen_dx9 | screen_crt | screen_ddraw)
  options=()
  case $case_name in
  screen_gdi) options=(-forcegdi) ;;
  screen_dx9) options=(-forcedx9) ;;
  # The display (24 bits, one mode) cannot take DirectDraw's 16-bit full-screen mode: in full
  # screen DirectDraw falls back to GDI, so the window shows DirectDraw's own drawing.
  screen_ddraw) options=(-forceddraw -window) ;;
  screen_crt) crt=1 ;;
  esac
  start_tarnby "${options[@]}"
  wait_window Tarnby || fail "no window titled Tarnby"
  wait_title title
  failures=$(grep -a 'OutputDebugStringA "\(Method failed\|Couldn\|Failed\)' "$work/err.txt" || true)
  [ -z "$failures" ] || fail "the screen technology failed: $failures"
  case $case_name in
  screen_gdi) ! grep -a -q "Creating Platform_Win32_Screen_D3D9\|bit color mode" "$work/err.txt" || fail "not GDI" ;;
  screen_dx9)
    grep -a -q 'Creating Platform_Win32_Screen_D3D9\.\.\.' "$work/err.txt" || fail "Direct3D 9 is not in use"
    ;;
  screen_ddraw) grep -a -q "bit color mode" "$work/err.txt" || fail "DirectDraw is not in use" ;;
  screen_crt)
    grep -a -q "Creating Platform_Win32_Screen_D3D9_CRT" "$work/err.txt" || fail "the CRT is not in use"
    # The CRT look: a lit middle, dark corners under the bezel, and the picture's edge
    # curved: the middle of its top edge lies higher than its corners. The title fades in, and
    # its likeness above holds while it is still dim: the look is polled until it shows.
    brightness() { convert "$work/title.png" -format "%[fx:int(255*(p{$1,$2}.r+p{$1,$2}.g+p{$1,$2}.b))]" info:; }
    # The picture's top edge: the first row from which the title's blue night sky shows, in a
    # 20-pixel strip averaged (over the scan lines) in the middle and near either side. The
    # curve brings the middle of the edge higher than its ends.
    sky_from() {
      convert "$work/title.png" -crop "20x400+$1+60" +repage -scale '1x400!' -blur 0x3 -depth 8 txt:- |
        awk 'NR > 1 && !found { split($2, c, /[(,)]/); split($1, p, /[,:]/); if (c[4] > 20 && c[4] > c[2] + 8) { print p[2] + 60; found = 1 } }'
    }
    crt_look=""
    for _ in $(seq 80); do
      alive "on its title page"
      middle=$(brightness 640 400)
      corner=$(brightness 8 8)
      top_middle=$(sky_from 630)
      top_left=$(sky_from 190)
      top_right=$(sky_from 1070)
      if [ "$middle" -gt 150 ] && [ "$corner" -lt 120 ] && [ -n "$top_middle" ] &&
        [ -n "$top_left" ] && [ -n "$top_right" ] && [ "$top_left" -ge $((top_middle + 4)) ] &&
        [ "$top_right" -ge $((top_middle + 4)) ]; then
        crt_look=1
        break
      fi
      sleep 0.25
      shot title
    done
    echo "CRT: middle $middle, corner $corner"
    echo "CRT: the sky starts at row ${top_left:-none} on the left, ${top_middle:-none} in the middle, ${top_right:-none} on the right"
    [ -n "$crt_look" ] || {
      [ "$middle" -gt 150 ] || fail "the middle of the CRT picture is dark ($middle)"
      [ "$corner" -lt 120 ] || fail "the corner of the CRT picture is not dark ($corner)"
      fail "the CRT picture's top edge is not curved"
    }
    ;;
  esac
  escape_ends
  ;;
robot_punch)
  start_tarnby -quickstart -forcegdi
  wait_window Tarnby || fail "no window titled Tarnby"
  wait_level first 0.95
  # Enter ends the arrival and closes its two lines (a line takes Enter from 0.25 s on).
  free=0
  for _ in $(seq 30); do
    key Return
    sleep 0.3
    shot free
    read -r view_x match < <(where free)
    poses=$(pose free)
    if awk -v m="$match" 'BEGIN { exit !(m >= 0.99) }' && grep -q '^data/player/idle_right.zlm ' <<<"$poses"; then
      free=1
      break
    fi
  done
  [ "$free" = 1 ] || fail "the player never stood free (match $match, pictures: $poses)"
  # Z without the gun: no shooting pose, no missile; the picture stays as it was.
  key z 0.3
  for _ in $(seq 6); do
    sleep 0.15
    shot after_z
    changed=$(compare -metric AE -fuzz 3% "$work/free.ppm" "$work/after_z.ppm" null: 2>&1 || true)
    [ "${changed%%.*}" -eq 0 ] || fail "Z without the gun changed $changed pixels (picture: $(pose after_z))"
  done
  echo "Z without the gun: nothing changed"
  # Right into robot 1 (at x 700, patrolling about 100 either side): the player walks until
  # the robot punches it back, which the camera shows as a step back to the left while Right
  # is held. A screenshot taken then shows the player's knocked-back picture and, while the
  # punch lasts (0.35 s), the robot's punch picture; walking on, the player is punched again
  # and again, so the polls meet one such moment.
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  xdotool keydown Right
  farthest=$view_x
  punched=""
  pushes=0
  for n in $(seq 150); do
    shot "walking-$n"
    poses=$(pose "walking-$n")
    if ! grep -q '^data/player/fall_right.zlm ' <<<"$poses"; then
      # Walking: the camera follows the player (looked for near where it was).
      read -r view_x match < <(cd "$episode" && "$probe" where "$work/walking-$n.ppm" \
        $((farthest - 300)) $((farthest + 300)))
      [ "$view_x" -gt "$farthest" ] && farthest=$view_x
      continue
    fi
    pushes=$((pushes + 1))
    robot=$(robot "walking-$n")
    grep -q '^data/ybot/punch_left.zlm ' <<<"$robot" || continue
    read -r view_x match < <(where "walking-$n")
    echo "walking-$n: camera at $view_x, the farthest $farthest; the player:" $poses "; the robot:" $robot
    [ $((farthest - view_x)) -ge 30 ] && punched=walking-$n && break
  done
  xdotool keyup Right
  [ -n "$punched" ] || fail "no punch seen ($pushes pushes back seen; the camera went as far as $farthest, now $view_x)"
  echo "the punch: $punched"
  # Robot 1 patrols from about 595 to 805 and reaches 40 px; the push is some 70 px: the
  # player lands between about 475 and 800 (its x is the camera's + 124).
  player_x=$((view_x + 124))
  [ "$player_x" -ge 460 ] && [ "$player_x" -le 810 ] || fail "pushed back to x $player_x, away from robot 1"
  echo "pushed back to x $player_x"
  escape_ends
  ;;
*)
  fail "unknown case"
  ;;
esac
echo "ok ($case_name)"
