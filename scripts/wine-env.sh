# Sourced by the test scripts: a private Xvfb display and a fresh Wine prefix for this run,
# with Wine's crash dialog off so that a crashing program fails its test at once.
wine_env_start() {
  OSTRAVEL_WINE_RUN=$(mktemp -d "${TMPDIR:-/tmp}/ostravel-wine.XXXXXX")
  export WINEPREFIX=$OSTRAVEL_WINE_RUN/prefix
  export WINEARCH=win32
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  local n=90
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  # Without key auto-repeat: a key that a test holds down until the program has seen it
  # stays one press however long that takes.
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -r >"$OSTRAVEL_WINE_RUN/xvfb.log" 2>&1 &
  OSTRAVEL_XVFB_PID=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  wineboot -i >"$OSTRAVEL_WINE_RUN/wineboot.log" 2>&1 || true
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  wineserver -w
  # One server for the whole run, and Wine's system processes (services, the desktop) started
  # here with their output in a log. Otherwise the first test programs start them, they keep
  # those tests' output pipes open while any Wine program runs, and ctest waits on them.
  wineserver -p </dev/null >"$OSTRAVEL_WINE_RUN/wineserver.log" 2>&1
  wine wineboot </dev/null >"$OSTRAVEL_WINE_RUN/services.log" 2>&1 || true
  export OSTRAVEL_WINE_RUN
}

wine_env_stop() {
  wineserver -k 2>/dev/null || true
  kill "$OSTRAVEL_XVFB_PID" 2>/dev/null || true
  wait "$OSTRAVEL_XVFB_PID" 2>/dev/null || true
  rm -rf "$OSTRAVEL_WINE_RUN"
}
