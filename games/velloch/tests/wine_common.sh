# Shared by the end-to-end scripts: a private copy of the installed episode, a display and a
# Wine prefix (the run's own, or made here), the game started in the background, screenshots
# of its window and measurements of them.
set -euo pipefail

: "${OSTRAVEL_DIST:?OSTRAVEL_DIST must name the installed dist/Ostravel folder}"
root=${OSTRAVEL_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)}
work=$(mktemp -d "${TMPDIR:-/tmp}/velloch-e2e.XXXXXX")
own_env=0
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
  # shellcheck source=/dev/null
  source "$root/scripts/wine-env.sh"
  wine_env_start
  own_env=1
fi
game_pid=
cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
  if [ "$own_env" = 1 ]; then wine_env_stop; fi
  if [ -z "${VELLOCH_KEEP:-}" ]; then rm -rf "$work"; else echo "kept $work"; fi
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# prepare_episode TOOL SECONDS: copies the episode and replaces its track by a shorter one.
prepare_episode() {
  cp -r "$OSTRAVEL_DIST/episodes/ep16" "$work/ep16"
  "$1" --track "$2" "$work/ep16/data/plastic_constant.wav"
}

# start_game: runs Velloch.exe in its folder; its standard output goes to $work/log.txt and its
# exit status to $work/status once it ends. Waits for the window and sets win_x, win_y.
start_game() {
  (cd "$work/ep16" && { wine Velloch.exe >"$work/log.txt" 2>"$work/stderr.txt"; echo $? >"$work/status"; }) &
  game_pid=$!
  local id=
  for _ in $(seq 200); do
    id=$(xdotool search --name '^Velloch$' 2>/dev/null | head -1 || true)
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || fail "no Velloch window appeared"
  win_x=$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {print $4}')
  win_y=$(xwininfo -id "$id" | awk '/Absolute upper-left Y/ {print $4}')
  window_shown_at=$(date +%s.%N)
}

# wait_game SECONDS: waits for the game to end by itself; fails after the time limit.
wait_game() {
  for _ in $(seq $(($1 * 10))); do
    [ -f "$work/status" ] && { game_pid=; return 0; }
    sleep 0.1
  done
  fail "the game did not end within $1 s"
}

# since_window: seconds since the window appeared.
since_window() { echo "$(date +%s.%N) - $window_shown_at" | bc; }

# shot NAME: a screenshot of the window's 600 x 600 client area as $work/NAME.png.
shot() {
  import -window root "$work/full.png"
  convert "$work/full.png" -crop "600x600+$win_x+$win_y" +repage "$work/$1.png"
  if [ -n "${VELLOCH_SHOTS:-}" ]; then mkdir -p "$VELLOCH_SHOTS" && cp "$work/$1.png" "$VELLOCH_SHOTS/"; fi
}

# wait_shot NAME SECONDS MIN KIND [x y w h]: takes screenshots NAME until more than MIN
# pixels of the kind show (in the part given), for at most SECONDS; the screens come when the
# game's frames get there, which on a busy machine is much later than on an idle one. Prints
# the last count; fails when the game ended or the time passed.
wait_shot() {
  local name=$1 seconds=$2 min=$3 count=0 deadline
  shift 3
  deadline=$(($(date +%s) + seconds))
  while :; do
    shot "$name"
    count=$(measure "$name" "$@")
    [ "$count" -gt "$min" ] && break
    if [ -f "$work/status" ] || [ "$(date +%s)" -ge "$deadline" ]; then
      echo "$count"
      return 1
    fi
    sleep 0.2
  done
  echo "$count"
  echo "  $name at $(since_window) s after the window appeared" >&2
}

# wait_log LINE SECONDS: until the game has written that line to its log (it writes as it
# goes); fails when the game ended or the time passed without it.
wait_log() {
  local deadline
  deadline=$(($(date +%s) + $2))
  until tr -d '\r' <"$work/log.txt" | grep -qx -- "$1"; do
    if [ -f "$work/status" ] || [ "$(date +%s)" -ge "$deadline" ]; then return 1; fi
    sleep 0.2
  done
  echo "  \"$1\" at $(since_window) s after the window appeared" >&2
}

# wait_frames N: until the window's picture has changed N times, that is until the game has
# drawn at least N frames from now (fails after half a minute without them).
wait_frames() {
  local changes=0 deadline differ
  deadline=$(($(date +%s) + 30))
  import -window root -crop "600x600+$win_x+$win_y" +repage "$work/frame-before.png"
  while [ "$changes" -lt "$1" ]; do
    [ "$(date +%s)" -lt "$deadline" ] || return 1
    import -window root -crop "600x600+$win_x+$win_y" +repage "$work/frame-now.png"
    differ=$(compare -metric AE "$work/frame-before.png" "$work/frame-now.png" null: 2>&1 || true)
    if [ "${differ%%.*}" != 0 ]; then
      changes=$((changes + 1))
      mv "$work/frame-now.png" "$work/frame-before.png"
    fi
  done
}

# measure NAME KIND [x y w h]: prints a count of pixels of a kind in the picture (or a part):
# bright (text), yellow (handles), grey (grid, movers), red (the failure cover), magenta
# (balloons), cyan (bullets), "magenta or cyan".
measure() {
  local crop=()
  if [ $# -ge 6 ]; then crop=(-crop "${5}x${6}+${3}+${4}" +repage); fi
  convert "$work/$1.png" "${crop[@]}" -depth 8 ppm:- | python3 -c '
import sys
kind = sys.argv[1]
data = sys.stdin.buffer.read()
parts = data.split(maxsplit=4)
w, h = int(parts[1]), int(parts[2])
px = parts[4][:w * h * 3]
tests = {
  "bright": lambda r, g, b: r > 150 and g > 150 and b > 150,
  "yellow": lambda r, g, b: r > 60 and g > 60 and b < 30 and abs(r - g) < 40,
  "grey": lambda r, g, b: r > 40 and abs(r - g) < 12 and abs(g - b) < 12,
  "red": lambda r, g, b: r > 200 and g < 40 and b < 40,
  "magenta": lambda r, g, b: r > 60 and b > 60 and g < 40,
  "cyan": lambda r, g, b: g > 60 and b > 60 and r < 40,
  "magenta or cyan": lambda r, g, b: (r > 60 and b > 60 and g < 40) or (g > 60 and b > 60 and r < 40),
}[kind]
print(sum(1 for i in range(0, len(px), 3) if tests(px[i], px[i + 1], px[i + 2])))
' "$2"
}

# expect_setup_log: the game's set-up lines, in their order, open the log.
expect_setup_log() {
  local expected=(
    "[notice] setMemPtr()"
    "[notice] default::SETUP()"
    "[notice] LoadObj returned: "
    "[notice] LoadObj returned: "
    "[notice] opengl version *"
    "[notice] setting up grid"
    "[notice] setting up handles"
    "[notice] setting up snake mesh attributes"
    "[notice] setting up bullet mesh attributes"
    "[notice] setting up balloon mesh attributes"
    "[notice] setting up shaders and program"
  )
  local i=0 line
  while IFS= read -r line; do
    line=${line%$'\r'}
    [ $i -lt ${#expected[@]} ] || break
    local want=${expected[$i]}
    if [[ "$want" == *'*' ]]; then
      [[ "$line" == "${want%'*'}"* ]] || fail "log line $((i + 1)) is '$line', expected '$want'"
    else
      [[ "$line" == "$want" ]] || fail "log line $((i + 1)) is '$line', expected '$want'"
    fi
    i=$((i + 1))
  done <"$work/log.txt"
  [ $i -eq ${#expected[@]} ] || fail "the log has only $i of the set-up lines"
}
