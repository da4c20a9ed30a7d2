#!/usr/bin/env bash
# expect_debug.sh [--sound-capture] PROGRAM ARGS... -- MESSAGE...
# Runs a Windows test program under Wine with the debugger output shown, and passes when the
# program succeeds and its debugger output is exactly the MESSAGE lines, in order.
# --sound-capture gives the program a sound device whose samples land in a file (an ALSA
# default pcm of type file over null, named to the program by OSTRAVEL_SOUND_CAPTURE) and
# also requires that something was played.
set -u
capture=
if [ "${1:-}" = "--sound-capture" ]; then
  shift
  capture=$(mktemp -d "${TMPDIR:-/tmp}/ostravel-sound.XXXXXX")
  cat >"$capture/.asoundrc" <<ASOUND
pcm.!default {
  type file
  slave.pcm "null"
  file "$capture/samples.raw"
  format "raw"
}
ASOUND
  export HOME=$capture
  export OSTRAVEL_SOUND_CAPTURE=$capture/samples.raw
fi
program=$1
shift
args=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  args+=("$1")
  shift
done
[ $# -gt 0 ] && shift
output=$(WINEDEBUG=-all,+debugstr wine "$program" "${args[@]}" 2>&1)
status=$?
messages=$(printf '%s\n' "$output" | sed -n 's/.*OutputDebugStringA "\(.*\)\\n"$/\1/p')
expected=$(if [ $# -gt 0 ]; then printf '%s\n' "$@"; fi)
played=yes
if [ -n "$capture" ]; then
  [ -s "$capture/samples.raw" ] || played=no
  rm -rf "$capture"
fi
if [ $status -ne 0 ] || [ "$messages" != "$expected" ] || [ $played != yes ]; then
  echo "== sound played: $played"
  printf '%s\n' "$output"
  echo "== exit status $status"
  echo "== debugger output:"
  printf '%s\n' "$messages"
  echo "== expected:"
  printf '%s\n' "$expected"
  exit 1
fi
