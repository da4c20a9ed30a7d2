# Sourced by the set-up scripts: `logged WHAT COMMAND...` runs COMMAND with its output appended
# to $OSTRAVEL_SETUP_LOG, and when it fails prints the end of that output, what failed and the
# log's path, and exits.
logged() {
  local what=$1
  shift
  echo "== $what" >>"$OSTRAVEL_SETUP_LOG"
  if ! "$@" >>"$OSTRAVEL_SETUP_LOG" 2>&1 </dev/null; then
    tail -n 20 "$OSTRAVEL_SETUP_LOG" >&2
    echo "setup: $what failed; the whole output is in $OSTRAVEL_SETUP_LOG" >&2
    exit 1
  fi
}
