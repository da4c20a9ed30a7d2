#!/usr/bin/env bash
# Runs the Windows suites under Wine RUNS times in a row on a busy machine: one busy process
# per core (a plain shell loop, at the same priority as the tests) for the whole time, so
# that every frame, present and sound buffer of the programs under test comes late. Prints
# each run's failing tests and time, and a summary. Not part of `make test`; it proves that
# the suites do not depend on how fast Wine draws or plays.
#
#   scripts/wine-load-test.sh [RUNS] [ctest options...]
#
# RUNS defaults to 5. OSTRAVEL_LOAD_PROCESSES sets the number of busy processes (default: one
# per core, 0 for a run without load); OSTRAVEL_WINE_JOBS the tests run at once (default 4,
# as in scripts/test.sh). The trees must have been built (scripts/build.sh). Each run's ctest
# output is kept in build/load-test/run-N.log.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}
[ $# -gt 0 ] && shift
busy=${OSTRAVEL_LOAD_PROCESSES:-$(nproc)}
logs=$root/build/load-test
mkdir -p "$logs"

# The load: a keeper process that holds BUSY busy loops running, starting a new one whenever
# one has ended (killed by something else on the machine), until it is stopped itself.
keeper_pid=
stop_load() {
  if [ -n "$keeper_pid" ]; then
    kill "$keeper_pid" 2>/dev/null || true
    wait "$keeper_pid" 2>/dev/null || true
    keeper_pid=
  fi
}
trap stop_load EXIT
trap 'exit 130' INT TERM

if [ "$busy" -gt 0 ]; then
  bash -c '
    pids=()
    trap "kill \${pids[*]} 2>/dev/null; exit 0" TERM
    while :; do
      alive=()
      for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && alive+=("$pid"); done
      pids=("${alive[@]}")
      while [ "${#pids[@]}" -lt "$1" ]; do
        bash -c "while :; do :; done" &
        pids+=($!)
      done
      sleep 2
    done' keeper "$busy" &
  keeper_pid=$!
fi
echo "load: $busy busy processes on $(nproc) cores; $runs runs of the Windows suites"

source "$root/scripts/wine-env.sh"
failed_runs=0
summary=()
for run in $(seq "$runs"); do
  log=$logs/run-$run.log
  start=$(date +%s)
  wine_env_start
  status=0
  ctest --test-dir "$root/build/win" -j "${OSTRAVEL_WINE_JOBS:-4}" --output-on-failure \
    --timeout 600 "$@" >"$log" 2>&1 || status=1
  wine_env_stop
  seconds=$(($(date +%s) - start))
  failures=$(sed -n 's/^[[:space:]]*[0-9]* - \([^ ]*\) (.*/\1/p' "$log" | tr '\n' ' ')
  if [ "$status" = 0 ]; then
    line="run $run: passed in ${seconds} s"
  else
    failed_runs=$((failed_runs + 1))
    line="run $run: FAILED in ${seconds} s: ${failures:-see $log}"
  fi
  echo "$line (load average $(cut -d' ' -f1 /proc/loadavg), $(pgrep -c -P "${keeper_pid:-0}" -f "while :" || true) busy processes)"
  summary+=("$line")
done
echo "== $((runs - failed_runs)) of $runs runs passed under $busy busy processes"
printf '%s\n' "${summary[@]}"
[ "$failed_runs" = 0 ]
