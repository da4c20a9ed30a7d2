#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 5) over a copy
# of its corpus. Anything it finds is a failure; keep the input as a regression fixture.
# Usage: fuzz.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-5}
dir=$root/build/fuzz
if [ ! -f "$dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DOSTRAVEL_FUZZ=ON -DOSTRAVEL_COMPONENTS="launcher;engine;velloch;tarnby" >/dev/null
fi
cmake --build "$dir" --target fuzzers -j "${OSTRAVEL_JOBS:-$(nproc)}" 2>&1 | tail -n 3
[ -s "$dir/fuzzers.txt" ] || { echo "fuzz: no fuzzers"; exit 0; }
status=0
pids=()
while IFS='=' read -r name corpus; do
  [ -n "$name" ] || continue
  work=$dir/run-$name
  rm -rf "$work"; mkdir -p "$work/corpus"
  cp -r "$corpus"/. "$work/corpus/" 2>/dev/null || true
  ( cd "$work" && "$dir/fuzzers/$name" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
      corpus >"$work/log" 2>&1 ) && echo "fuzz: $name ok" ||
      { echo "fuzz: $name FAILED"; tail -n 30 "$work/log"; exit 1; } &
  pids+=($!)
done <"$dir/fuzzers.txt"
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
