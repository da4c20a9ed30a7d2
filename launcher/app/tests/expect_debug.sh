#!/usr/bin/env bash
# expect_debug.sh PROGRAM ARGS... -- MESSAGE...
# Runs a Windows test program under Wine with the debugger output shown, and passes when the
# program succeeds and its debugger output is exactly the MESSAGE lines, in order.
set -u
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
if [ $status -ne 0 ] || [ "$messages" != "$expected" ]; then
  printf '%s\n' "$output"
  echo "== exit status $status"
  echo "== debugger output:"
  printf '%s\n' "$messages"
  echo "== expected:"
  printf '%s\n' "$expected"
  exit 1
fi
