#!/usr/bin/env bash
# End-to-end cases of the launcher under Wine, on the display and prefix that
# scripts/wine-env.sh prepared (DISPLAY, WINEPREFIX).
#
#   e2e.sh CASE STUB_EXE PROBE_EXE
#
# Every case copies the installed folder ($OSTRAVEL_DIST) to a temporary folder, puts the
# stub episode program at the table's paths (where no program is installed), runs
# Ostravel.exe there with debugger output on stderr and drives it with xdotool. Waits poll
# for what the screen shows (a live picture of the expected page) rather than sleeping.
#
# Cases: title_ddraw, title_gdi, ddraw_fallback (the title page per technology);
# crt_like_gdi, crt_showfps, forcedx9 (the Direct3D 9 technologies); launch, nested,
# escape, missing_program (episodes and quitting); music, nosound, forcewmm, no_dsound;
# velloch (the real episode 16 from the menu; needs OSTRAVEL_VELLOCH_DATA, the host tool that
# writes a short track for it); tarnby (the real episode 3 from the menu and back, with the
# menu's song).
#
# For looking into a case: OSTRAVEL_E2E_KEEP=1 keeps the work folder (and a screenshot of a
# failure), OSTRAVEL_E2E_PICTURES=DIR keeps the canvas pictures the checks looked at, and
# OSTRAVEL_E2E_WINEDEBUG adds Wine debug channels (for example +seh).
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
  if [ -n "${OSTRAVEL_E2E_KEEP:-}" ]; then
    echo "kept $work" >&2
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT

fail() {
  echo "FAIL ($case_name): $*" >&2
  echo "--- windows on the display:" >&2
  xwininfo -root -tree 2>/dev/null | grep -v '(has no name): ()  1x1' | grep '"' >&2 || true
  [ -n "${OSTRAVEL_E2E_KEEP:-}" ] && import -window root "$work/failed.png" 2>/dev/null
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
  (cd "$dist" && exec env WINEDEBUG=-all,+debugstr${OSTRAVEL_E2E_WINEDEBUG:+,$OSTRAVEL_E2E_WINEDEBUG} wine Ostravel.exe "$@" \
    >"$work/out.txt" 2>"$work/err.txt") &
  launcher_pid=$!
}

# The waits below poll for what they wait for until a deadline in seconds: generous ones, as
# on a busy machine the launcher and Wine take their time.
deadline() { echo $(($(date +%s) + $1)); }
before() { [ "$(date +%s)" -lt "$1" ]; }

# wait_window [seconds]: prints the id of the visible window titled "Ostravel".
wait_window() {
  local until wid
  until=$(deadline "${1:-60}")
  while before "$until"; do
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

# wait_new_window OLD [seconds]: prints the id of a visible window titled "Ostravel" other
# than OLD (the menu that comes back after an episode opens a new window).
wait_new_window() {
  local until wid
  until=$(deadline "${2:-60}")
  while before "$until"; do
    wid=$(xdotool search --onlyvisible --name '^Ostravel$' 2>/dev/null | grep -v -x "$1" | head -1 || true)
    if [ -n "$wid" ]; then
      echo "$wid"
      return 0
    fi
    kill -0 "$launcher_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# window_shot WINDOW OUT: what the display shows of the window (taken from the whole display:
# a window that goes away while it is read can keep `import -window` waiting). Fails when
# the window is gone.
window_shot() {
  local geometry X= Y= WIDTH= HEIGHT= SCREEN WINDOW
  xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' || return 1
  geometry=$(xdotool getwindowgeometry --shell "$1" 2>/dev/null) || return 1
  eval "$geometry"
  [ -n "$WIDTH" ] && [ -n "$HEIGHT" ] || return 1
  import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$2"
}

# wait_frames WINDOW COUNT: until the window has shown COUNT new pictures (the stars move in
# every frame the menu draws, so each screenshot that differs from the one before shows at
# least one frame more). Returns 2 as soon as the window is gone or has shown the same
# picture in ten screenshots in a row (the menu has ended, or its window is inactive), and
# 1 after a minute.
wait_frames() {
  local until changes=0 same=0 differ
  until=$(deadline 60)
  window_shot "$1" "$work/frame-a.png" || return 2
  while [ "$changes" -lt "$2" ]; do
    before "$until" || return 1
    window_shot "$1" "$work/frame-b.png" || return 2
    differ=$(compare -metric AE "$work/frame-a.png" "$work/frame-b.png" null: 2>&1 || true)
    if [ "${differ%%.*}" != 0 ]; then
      changes=$((changes + 1))
      same=0
      mv "$work/frame-b.png" "$work/frame-a.png"
    else
      same=$((same + 1))
      [ "$same" -lt 10 ] || return 2
    fi
  done
}

# wait_still WINDOW: until the carousel stands still: three screenshots in a row in which
# no more pixels change than the moving stars make (a moving preview changes tens of
# thousands).
wait_still() {
  local until still=0 differ limit size
  until=$(deadline 60)
  size=$(xwininfo -id "$1" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w * h}')
  limit=$((size / 400))
  window_shot "$1" "$work/still-a.png" || return 1
  while [ "$still" -lt 2 ]; do
    before "$until" || return 1
    window_shot "$1" "$work/still-b.png" || return 1
    differ=$(compare -metric AE -fuzz 20% "$work/still-a.png" "$work/still-b.png" null: 2>&1 || true)
    if [ "$(printf '%.0f' "$differ")" -lt "$limit" ]; then still=$((still + 1)); else still=0; fi
    mv "$work/still-b.png" "$work/still-a.png"
  done
}

# key WINDOW NAME: a key pressed as a player would: held until the menu has drawn two frames
# (it counts a press only when down and up come in different frames), and after Up or Down
# a wait until the carousel stands still (a key that comes while it moves is held back, but
# only one).
key() {
  local drawn=0 refocused=0
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  xdotool keydown "$2"
  wait_frames "$1" 2 || drawn=$?
  if [ "$drawn" = 2 ] && [ "$2" = Up -o "$2" = Down ]; then
    # A move does not end the menu: the window stands still because it is inactive.
    refocus "$1"
    refocused=1
    drawn=0
    wait_frames "$1" 2 || drawn=$?
  fi
  xdotool keyup "$2"
  # Return and Escape may end the menu: the caller checks what followed.
  [ "$drawn" = 1 ] && fail "the menu drew no frames while $2 was held"
  case $2 in
  Up | Down)
    [ "$drawn" = 0 ] || fail "the menu drew no frames while $2 was held (refocused: $refocused)"
    wait_still "$1" || fail "the carousel did not stand still after $2"
    ;;
  esac
}

# wait_exit [seconds]: waits for the launcher to end and sets exit_code. Not to be called
# in a subshell ($(...)): only this shell can wait for the launcher's exit status.
exit_code=""
wait_exit() {
  local until
  until=$(deadline "${1:-60}")
  while before "$until"; do
    if ! kill -0 "$launcher_pid" 2>/dev/null; then
      exit_code=0
      wait "$launcher_pid" || exit_code=$?
      launcher_pid=""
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

# canvas_shot WINDOW SCALING OUT: the 356 x 200 canvas as the window shows it, taken from a
# screenshot of the window's client area (the X window under Wine without a window manager)
# and brought back to canvas size. SCALING is how the technology fits the canvas into the
# client: "integer" (GDI: the largest whole factor, centred) or "fractional" (Direct3D 9
# and DirectDraw: the largest factor that fits, centred).
canvas_shot() {
  local shot=$work/root-$RANDOM.png geometry X Y WIDTH HEIGHT SCREEN WINDOW
  import -window root "$shot" || fail "no screenshot"
  geometry=$(xdotool getwindowgeometry --shell "$1" 2>/dev/null) || fail "the window $1 is gone"
  eval "$geometry"
  read -r cx cy cw ch < <(awk -v w="$WIDTH" -v h="$HEIGHT" -v mode="$2" 'BEGIN {
    if (mode == "integer") { s = int(w / 356); if (int(h / 200) < s) s = int(h / 200); if (s < 1) s = 1 }
    else { s = h / 200; if (w / 356 < s) s = w / 356 }
    cw = int(356 * s + 0.5); ch = int(200 * s + 0.5)
    printf "%d %d %d %d\n", int((w - cw) / 2), int((h - ch) / 2), cw, ch }')
  convert "$shot" -crop "${cw}x${ch}+$((X + cx))+$((Y + cy))" +repage \
    -filter box -resize '356x200!' "$3"
  rm -f "$shot"
}

# count_pixels PICTURE X Y W H FX: how many pixels of the region satisfy the fx condition
# (channels r, g, b in 0..1).
count_pixels() {
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -fx "$6 ? 1 : 0" -colorspace gray \
    -format '%[fx:round(mean*w*h)]' info:
}
light_pixels() { # light_pixels PICTURE X Y W H: pixels whose every channel is above 70%
  count_pixels "$1" "$2" "$3" "$4" "$5" 'min(r,min(g,b)) > 0.7'
}

# Canvas regions: the title and instruction lines of the title page, and the text of an
# episode page.
title_band="90 40 190 72"
episode_band="5 25 90 90"

# refocus WINDOW: activates the window as a player would, with a click into it (the X focus
# may already rest on a window that Wine took as inactive, so setting the focus alone can
# change nothing). The menu takes no action on clicks.
refocus() {
  echo "the picture is black or stands still: clicking the window" >&2
  xdotool mousemove --window "$1" 20 20 click 1 2>/dev/null || true
  xdotool windowfocus --sync "$1" 2>/dev/null || true
}

# wait_drawn WINDOW SCALING REGION OUT [seconds]: polls until the region of the canvas shows
# text and the picture is live (the stars move between two shots): the menu runs its frames
# and its window is active (an inactive window keeps its last picture, draws nothing more
# and takes no keys). Leaves the last picture in OUT.
wait_drawn() {
  local until moved try=0
  until=$(deadline "${5:-60}")
  while before "$until"; do
    try=$((try + 1))
    canvas_shot "$1" "$2" "$4"
    # shellcheck disable=SC2086
    if [ "$(light_pixels "$4" $3)" -gt 150 ]; then
      sleep 0.1
      canvas_shot "$1" "$2" "$work/again.png"
      moved=$(compare -metric AE "$4" "$work/again.png" null: 2>&1 || true)
      [ "${moved%%.*}" -gt 0 ] && return 0
    fi
    kill -0 "$launcher_pid" 2>/dev/null || return 1
    [ $((try % 8)) = 0 ] && refocus "$1"
    sleep 0.25
  done
  return 1
}

# keep_picture PICTURE NAME: with OSTRAVEL_E2E_PICTURES set, keeps a copy there to look at.
keep_picture() {
  if [ -n "${OSTRAVEL_E2E_PICTURES:-}" ]; then
    mkdir -p "$OSTRAVEL_E2E_PICTURES"
    cp "$1" "$OSTRAVEL_E2E_PICTURES/$2.png"
  fi
}

# check_title_page WINDOW SCALING NAME: the canvas shows the title and the instruction in
# light text over a star field, with the first preview rising at the bottom.
check_title_page() {
  local picture=$work/$3.png text stars preview
  wait_drawn "$1" "$2" "$title_band" "$picture" || fail "no title page drawn"
  wait_still "$1" || fail "the carousel did not slide up"
  canvas_shot "$1" "$2" "$picture"
  keep_picture "$picture" "$3"
  text=$(light_pixels "$picture" $title_band)
  # Stars: grey dots above the title, where nothing else is drawn.
  stars=$(count_pixels "$picture" 0 0 356 35 'r > 0.08 && abs(r - g) < 0.02 && abs(r - b) < 0.02')
  # The first preview (blue rings) fills the bottom rows of the middle.
  preview=$(count_pixels "$picture" 120 170 116 30 'b > r + 0.15')
  echo "$3: light text pixels $text, star pixels $stars, preview pixels $preview"
  [ "$text" -gt 300 ] || fail "no text on the title page"
  [ "$stars" -ge 5 ] || fail "no star field"
  [ "$preview" -gt 1000 ] || fail "no preview under the title"
}

# wait_label WINDOW OUT: until the text of the entry stands still (it fades in after a
# move): two canvas shots in a row whose label differs in no more pixels than a star makes.
# Leaves the last canvas in OUT.
wait_label() {
  local until differ
  until=$(deadline 60)
  canvas_shot "$1" integer "$2"
  convert "$2" -crop 70x12+8+30 +repage "$work/label-a.png"
  while before "$until"; do
    canvas_shot "$1" integer "$2"
    convert "$2" -crop 70x12+8+30 +repage "$work/label-b.png"
    differ=$(compare -metric AE -fuzz 10% "$work/label-a.png" "$work/label-b.png" null: 2>&1 || true)
    [ "$(printf '%.0f' "$differ")" -lt 4 ] && return 0
    mv "$work/label-b.png" "$work/label-a.png"
  done
  return 1
}

# run_to_episode WINDOW: Down, Down, Return from the title page (episode 2), once the menu
# runs its frames (GDI).
run_to_episode() {
  wait_drawn "$1" integer "$title_band" "$work/ready.png" || fail "no title page drawn"
  wait_still "$1" || fail "the carousel did not slide up"
  key "$1" Down
  key "$1" Down
  key "$1" Return
}

# back_on_episode WINDOW: waits until the menu that comes back after an episode runs its
# frames on the episode's page (GDI).
back_on_episode() {
  wait_drawn "$1" integer "$episode_band" "$work/ready.png" || fail "the menu did not come back drawn"
}

expect_stub_run() { # expect_stub_run FOLDER COUNT
  local log=$dist/$1/stub-run.txt until
  until=$(deadline 60)
  while before "$until"; do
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

# wait_capture: until the capture holds what the probe's match compares, counted from the
# first sound (which can come late into the capture on a busy machine). The probe is asked
# only once the file is long enough for that length alone (a 44-byte header, then Wine's
# 48 kHz stereo of 32-bit floats: 1.5 s).
wait_capture() {
  local until
  until=$(deadline 120)
  while before "$until"; do
    if [ "$(stat -c %s "$work/sound.wav" 2>/dev/null || echo 0)" -ge $((44 + 576000)) ] &&
      (cd "$dist" && wine "$probe" ready "$work/sound.wav" >/dev/null 2>&1); then
      return 0
    fi
    sleep 0.25
  done
  (cd "$dist" && wine "$probe" ready "$work/sound.wav") >&2 || true
  return 1
}

# quit_cleanly WINDOW: Escape ends the launcher with exit code 0 (teardown of the running
# technologies included).
quit_cleanly() {
  key "$1" Escape
  wait_exit || fail "the launcher did not end"
  [ "$exit_code" = 0 ] || fail "exit code $exit_code"
}

# fps_pixels PICTURE X Y FX: pixels of the FPS counter's colour (FX) in the 4-digit box whose
# top-left is canvas (X, Y).
fps_pixels() {
  count_pixels "$1" "$2" "$3" 36 10 "$4"
}
# The counter's colours by hue, so that pixels the filtering of a fractional scale blended
# with the black shadow still count: white (technology 1) and 0xFFFFB0 (technology 3).
# Stars are grey too, but single and sparse.
white='r > 0.45 && abs(g - r) < 0.08 && abs(b - r) < 0.08'
light_yellow='r > 0.45 && abs(g - r) < 0.08 && b > 0.55 * r && b < 0.8 * r'

# counter_origin PICTURE FX: "x y", the top-left corner of the counter's ink of that colour
# in the canvas's top-left 100 x 60 pixels: of the ink's connected pieces, those of six
# pixels or more (stars are single pixels). Every digit has ink in its top row and its first
# or second column, so the corner does not depend on the figure shown (on a busy machine it
# can be any).
counter_origin() {
  convert "$1" -crop 100x60+0+0 +repage -fx "$2 ? 1 : 0" -colorspace gray -threshold 50% \
    -define connected-components:verbose=true -connected-components 8 null: |
    awk '$NF == "gray(255)" && $(NF - 1) >= 6 {
      split($2, g, "+"); x = g[2] + 0; y = g[3] + 0
      if (n == 0 || x < mx) mx = x
      if (n == 0 || y < my) my = y
      n++ }
      END { if (n) printf "%d %d\n", mx, my }'
}

# wait_fps WINDOW SCALING X Y FX OUT: polls until the counter shows (after its first second).
wait_fps() {
  wait_drawn "$1" "$2" "$title_band" "$6" || fail "no title page drawn"
  local until
  until=$(deadline 60)
  while before "$until"; do
    canvas_shot "$1" "$2" "$6"
    [ "$(fps_pixels "$6" "$3" "$4" "$5")" -ge 15 ] && return 0
    kill -0 "$launcher_pid" 2>/dev/null || return 1
    sleep 0.25
  done
  return 1
}

# start_entry ROW TITLE: from the title page of the menu in window $wid, steers to the row's
# entry and starts it; sets vid to the visible window of that title and leaves in before.png
# the canvas the entry was started from. A key press can be lost to the display's focus: a stub
# that ran instead tells which entry the menu was on, the menu comes back there, and the
# steering starts again from it.
start_entry() {
  local row=$1 title=$2 moves attempt until ran i
  wait_drawn "$wid" integer "$title_band" "$work/ready.png" || fail "no title page drawn"
  wait_still "$wid" || fail "the carousel did not slide up"
  moves=$((row + 1))
  vid=""
  for attempt in 1 2 3; do
    if [ "$moves" -gt 0 ]; then
      for _ in $(seq "$moves"); do key "$wid" Down; done
    else
      for _ in $(seq $((-moves))); do key "$wid" Up; done
    fi
    wait_label "$wid" "$work/before.png" || fail "the entry's text did not settle"
    key "$wid" Return
    until=$(deadline 60)
    while before "$until"; do
      vid=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1 || true)
      [ -n "$vid" ] && return 0
      sleep 0.1
    done
    ran=-1
    for i in "${!rows[@]}"; do
      if [ -f "$dist/$(dirname "${rows[$i]}")/stub-run.txt" ]; then
        ran=$i
        rm -f "$dist/$(dirname "${rows[$i]}")/stub-run.txt"
      fi
    done
    echo "$title: attempt $attempt started entry $ran instead" >&2
    wid=$(wait_new_window "$wid") || fail "no menu after the wrong episode"
    back_on_episode "$wid"
    moves=0
    [ "$ran" -ge 0 ] && moves=$((row - ran))
  done
  fail "no $title window"
}

# same_entry WINDOW: the menu that came back in WINDOW stands on the entry it was left on: the
# entry's text stands where it stood in before.png.
same_entry() {
  local differ
  canvas_shot "$1" integer "$work/after.png"
  convert "$work/before.png" -crop 70x12+8+30 +repage "$work/label-before.png"
  convert "$work/after.png" -crop 70x12+8+30 +repage "$work/label-after.png"
  differ=$(compare -metric AE -fuzz 30% "$work/label-before.png" "$work/label-after.png" null: 2>&1 || true)
  echo "label pixels that differ after the episode: $differ"
  [ "${differ%%.*}" -lt 12 ] || fail "the menu came back on another entry"
}

case $case_name in
title_ddraw | title_gdi)
  option=-forceddraw scaling=fractional
  [ "$case_name" = title_gdi ] && option=-forcegdi scaling=integer
  start_launcher "$option"
  wid=$(wait_window) || fail "no window titled Ostravel"
  check_title_page "$wid" "$scaling" "$case_name"
  quit_cleanly "$wid"
  ;;
ddraw_fallback)
  export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}ddraw=d"
  start_launcher -forceddraw
  wid=$(wait_window) || fail "no window titled Ostravel"
  check_title_page "$wid" integer "$case_name"
  [ "$(count_message "Failed to load ddraw.dll.")" -ge 1 ] || fail "no DirectDraw message"
  ;;
crt_like_gdi)
  # The default technology (1, Direct3D 9 with the CRT pipeline) draws the plain picture
  # that the menu asks for: the same title page as GDI, apart from the moving stars and the
  # filtering of a fractional scale.
  start_launcher -forcegdi
  wid=$(wait_window) || fail "no window titled Ostravel"
  check_title_page "$wid" integer gdi
  quit_cleanly "$wid"
  start_launcher
  wid=$(wait_window) || fail "no window titled Ostravel"
  check_title_page "$wid" fractional crt
  # A slight blur on both evens out single stars and the filtered edges of the text; a
  # picture one canvas pixel off, or with red and blue exchanged, still differs in more
  # than a thousand pixels.
  convert "$work/gdi.png" -blur 0x0.8 "$work/gdi-soft.png"
  convert "$work/crt.png" -blur 0x0.8 "$work/crt-soft.png"
  different=$(compare -metric AE -fuzz 20% "$work/gdi-soft.png" "$work/crt-soft.png" null: 2>&1 || true)
  echo "pixels differing by more than 20%: $different of 71200"
  [ "${different%%.*}" -lt 400 ] || fail "technology 1 shows another picture than GDI ($different pixels differ)"
  [ -z "$(grep -a 'OutputDebugStringA "Failed' "$work/err.txt" | grep -v -i sound)" ] ||
    fail "technology 1 reported a failure"
  quit_cleanly "$wid"
  ;;
crt_showfps)
  # Technology 1 runs by default: its counter is white and sits 16 pixels right and 26 down
  # in the canvas; the other technologies draw theirs at the canvas's top-left.
  start_launcher -showfps
  wid=$(wait_window) || fail "no window titled Ostravel"
  wait_fps "$wid" fractional 16 26 "$white" "$work/crt_showfps.png" || fail "no white counter at (16, 26)"
  keep_picture "$work/crt_showfps.png" crt_showfps
  read -r ox oy < <(counter_origin "$work/crt_showfps.png" "$white") || true
  echo "white counter from canvas (${ox:-none}, ${oy:-none})"
  [ -n "$ox" ] && [ "$ox" -ge 15 ] && [ "$ox" -le 19 ] && [ "$oy" -ge 25 ] && [ "$oy" -le 28 ] ||
    fail "the white counter starts at (${ox:-none}, ${oy:-none}), not 16 right and 26 down"
  quit_cleanly "$wid"
  ;;
forcedx9)
  # "-forcedx9" runs technology 3, whose counter is light yellow at the canvas's top-left.
  start_launcher -forcedx9 -showfps
  wid=$(wait_window) || fail "no window titled Ostravel"
  wait_fps "$wid" fractional 0 0 "$light_yellow" "$work/forcedx9.png" || fail "no technology 3 counter"
  read -r ox oy < <(counter_origin "$work/forcedx9.png" "$light_yellow") || true
  echo "light yellow counter from canvas (${ox:-none}, ${oy:-none})"
  [ -n "$ox" ] && [ "$ox" -le 3 ] && [ "$oy" -le 1 ] ||
    fail "the technology 3 counter starts at (${ox:-none}, ${oy:-none}), not at the top-left"
  keep_picture "$work/forcedx9.png" forcedx9
  check_title_page "$wid" fractional forcedx9_title
  quit_cleanly "$wid"
  ;;
launch)
  start_launcher -forcegdi
  wid=$(wait_window) || fail "no window titled Ostravel"
  run_to_episode "$wid"
  expect_stub_run episodes/ep2 1
  # A new window comes back on the same entry: Return starts episode 2 again.
  wid2=$(wait_new_window "$wid") || fail "no window after the episode"
  back_on_episode "$wid2"
  key "$wid2" Return
  expect_stub_run episodes/ep2 2
  wid3=$(wait_new_window "$wid2") || fail "no window after the second episode"
  back_on_episode "$wid3"
  key "$wid3" Escape
  wait_exit || fail "the launcher did not end"
  [ "$exit_code" = 0 ] || fail "exit code $exit_code"
  ;;
nested)
  start_launcher -forcegdi
  wid=$(wait_window) || fail "no window titled Ostravel"
  wait_drawn "$wid" integer "$title_band" "$work/ready.png" || fail "no title page drawn"
  wait_still "$wid" || fail "the carousel did not slide up"
  for _ in $(seq 15); do key "$wid" Down; done
  key "$wid" Return
  expect_stub_run episodes/ep15/game 1
  ;;
velloch)
  # The real episode program at row 15, with a short track so that it ends by itself soon
  # (but outlasts its title, which takes a number of frames, however slow they come).
  : "${OSTRAVEL_VELLOCH_DATA:?}"
  [ -f "$dist/episodes/ep16/Velloch.exe" ] || fail "Velloch is not installed"
  cmp -s "$dist/episodes/ep16/Velloch.exe" "$stub" && fail "the stub stands in for Velloch"
  "$OSTRAVEL_VELLOCH_DATA" --track 25 "$dist/episodes/ep16/data/plastic_constant.wav" >/dev/null
  start_launcher -forcegdi
  wid=$(wait_window) || fail "no window titled Ostravel"
  start_entry 15 Velloch
  # Velloch runs in its folder: its data loads, so its game screen shows the yellow handles
  # (without the track it would go from the title straight to the end screen).
  handles=0
  until=$(deadline 120)
  while before "$until"; do
    xdotool search --onlyvisible --name '^Velloch$' >/dev/null 2>&1 || break
    geometry=$(xdotool getwindowgeometry --shell "$vid" 2>/dev/null) || break
    eval "$geometry"
    import -window root "$work/root.png" 2>/dev/null || true
    convert "$work/root.png" -crop "600x600+$X+$Y" +repage "$work/velloch.png"
    n=$(count_pixels "$work/velloch.png" 0 0 600 600 'r > 0.24 && g > 0.24 && b < 0.12 && abs(r - g) < 0.16')
    [ "$n" -gt "$handles" ] && handles=$n
    [ "$handles" -gt 500 ] && break
    sleep 0.2
  done
  echo "velloch: yellow handle pixels $handles"
  [ "$handles" -gt 500 ] || fail "Velloch's game screen did not show"
  wid2=$(wait_window 120) || fail "the menu did not come back after Velloch"
  back_on_episode "$wid2"
  same_entry "$wid2"
  quit_cleanly "$wid2"
  ;;
tarnby)
  # The real episode program at row 2: it starts on its title page, Escape ends it, and the
  # menu comes back on entry 3 with its song.
  [ -f "$dist/episodes/ep3/Tarnby.exe" ] || fail "Tarnby is not installed"
  cmp -s "$dist/episodes/ep3/Tarnby.exe" "$stub" && fail "the stub stands in for Tarnby"
  # Tarnby's full-screen window is a maximized popup, which Wine leaves to the window manager
  # to size: the display has none, so Wine must size it itself.
  wine reg add 'HKCU\Software\Wine\AppDefaults\Tarnby.exe\X11 Driver' /v Managed /t REG_SZ /d N /f \
    >/dev/null 2>&1 || fail "cannot set the window management of Wine for Tarnby"
  write_asoundrc
  start_launcher -forcegdi
  wid=$(wait_window) || fail "no window titled Ostravel"
  start_entry 2 Tarnby
  # Its title page fades in (the CRT bezel alone is dark).
  lit=0
  until=$(deadline 60)
  while before "$until"; do
    window_shot "$vid" "$work/tarnby.png" || fail "Tarnby's window is gone"
    read -r width height <<<"$(identify -format '%w %h' "$work/tarnby.png")"
    lit=$(count_pixels "$work/tarnby.png" 0 0 "$width" "$height" 'max(r,max(g,b)) > 0.5')
    [ "$lit" -gt 5000 ] && break
    sleep 0.25
  done
  keep_picture "$work/tarnby.png" tarnby
  echo "tarnby: light pixels in its window $lit"
  [ "$lit" -gt 5000 ] || fail "Tarnby's title page did not show"
  # Escape, held until the window goes (the game counts a key down in one frame that was up
  # in the one before); pressed again while it stays.
  until=$(deadline 60)
  while xdotool search --onlyvisible --name '^Tarnby$' >/dev/null 2>&1; do
    before "$until" || fail "Tarnby did not end on Escape"
    xdotool windowfocus --sync "$vid" 2>/dev/null || true
    xdotool keydown Escape
    for _ in $(seq 40); do
      xdotool search --onlyvisible --name '^Tarnby$' >/dev/null 2>&1 || break
      sleep 0.1
    done
    xdotool keyup Escape
  done
  wid2=$(wait_new_window "$wid" 120) || fail "the menu did not come back after Tarnby"
  back_on_episode "$wid2"
  same_entry "$wid2"
  # The menu's run reopened the sound device, which replaced Tarnby's capture: it holds the
  # menu's song. Where in the song it goes on is the music case's check: here the first run's
  # length depends on the machine, and the device, drained faster than real time, may have
  # passed the end of the loop.
  wait_capture || fail "the menu played too little to compare after Tarnby"
  quit_cleanly "$wid2"
  (cd "$dist" && wine "$probe" match "$work/sound.wav" 0) || fail "the menu's song did not come back"
  ;;
escape)
  start_launcher -forcegdi
  wid=$(wait_window) || fail "no window titled Ostravel"
  wait_drawn "$wid" integer "$title_band" "$work/ready.png" || fail "no title page drawn"
  key "$wid" Escape
  wait_exit || fail "the launcher did not end"
  [ "$exit_code" = 0 ] || fail "exit code $exit_code"
  ;;
missing_program)
  rm "$dist/episodes/ep2/Ep2.exe"
  start_launcher -forcegdi
  wid=$(wait_window) || fail "no window titled Ostravel"
  run_to_episode "$wid"
  wid2=$(wait_new_window "$wid") || fail "the menu did not come back"
  back_on_episode "$wid2"
  [ ! -e "$dist/episodes/ep2/stub-run.txt" ] || fail "something ran in ep2"
  key "$wid2" Escape
  wait_exit || fail "the launcher did not end"
  [ "$exit_code" = 0 ] || fail "exit code $exit_code"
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
  wait_drawn "$wid" integer "$title_band" "$work/ready.png" || fail "no title page drawn"
  wait_still "$wid" || fail "the carousel did not slide up"
  key "$wid" Escape
  wait_exit || fail "the launcher did not end"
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
  # The second menu run reopens the sound device, which replaces the capture: it then holds
  # the song from where the first run stopped. The device is drained faster than real time,
  # so the first run is kept short (about 2 s) to stay well inside the 32 s loop.
  write_asoundrc
  start_launcher -forcegdi
  wid=$(wait_window) || fail "no window titled Ostravel"
  run_to_episode "$wid"
  expect_stub_run episodes/ep2 1
  wid2=$(wait_new_window "$wid") || fail "no window after the episode"
  back_on_episode "$wid2"
  wait_capture || fail "the second menu run played too little to compare"
  key "$wid2" Escape
  wait_exit || fail "the launcher did not end"
  [ -s "$work/sound.wav" ] || fail "nothing was played"
  (cd "$dist" && wine "$probe" match "$work/sound.wav" 1.5) || fail "the captured sound is not the song resumed"
  ;;
*)
  fail "unknown case"
  ;;
esac
echo "ok ($case_name)"
