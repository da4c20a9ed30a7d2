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

# sleep_until SECONDS: sleeps until that many seconds after the window appeared.
sleep_until() {
  local left
  left=$(echo "$1 - $(since_window)" | bc)
  if [ "$(echo "$left > 0" | bc)" = 1 ]; then sleep "$left"; fi
}

# shot NAME: a screenshot of the window's 600 x 600 client area as $work/NAME.png.
shot() {
  import -window root "$work/full.png"
  convert "$work/full.png" -crop "600x600+$win_x+$win_y" +repage "$work/$1.png"
  if [ -n "${VELLOCH_SHOTS:-}" ]; then mkdir -p "$VELLOCH_SHOTS" && cp "$work/$1.png" "$VELLOCH_SHOTS/"; fi
}

# measure NAME KIND [x y w h]: prints a count of pixels of a kind in the picture (or a part):
# bright (text), yellow (handles), grey (grid, movers), red (the failure cover), magenta
# (balloons), cyan (bullets).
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
