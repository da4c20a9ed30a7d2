#!/usr/bin/env bash
# ctest's emulator for the Windows build: runs a .exe under the Wine prefix and display that
# scripts/test.sh prepared for this run. Wine's own chatter is silenced unless WINEDEBUG is set.
#
# Wine 8 itself now and then dies of SIGSEGV as a program ends: a thread that Wine is still
# starting takes the end-of-process signal before it has its thread block (its core shows
# pthread_getspecific under NtCurrentTeb in that thread, NtTerminateProcess in the main one;
# about one short test program in a few hundred, on a busy machine). A fault of the program's
# own never looks like that: Wine turns it into an exception, reports it and ends the program
# with the exception's code. So a run that Wine's loader ends by SIGSEGV runs once more, and
# says so.
export WINEDEBUG=${WINEDEBUG:--all}
status=0
wine "$@" || status=$?
if [ "$status" = 139 ]; then
  echo "wine-run: Wine died of SIGSEGV (status 139) running $1; running it once more" >&2
  status=0
  wine "$@" || status=$?
fi
exit "$status"
