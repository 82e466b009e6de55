#!/usr/bin/env bash
# CTest's emulator for the Windows build: runs a program under Wine in the build's
# private prefix, making the prefix first if need be.
#   tests/wine/run.sh <prefix folder> <program.exe> [arguments...]
set -euo pipefail
here=$(dirname "$0")
prefix=$1
shift
bash "$here/prefix.sh" "$prefix"
. "$here/prefix.sh" --env "$prefix"
# One server for a whole test run, kept 30 s past its last program: every later start is
# quick. When a server runs already this only says so, and that is fine.
wineserver -p30 >/dev/null 2>&1 || true
# Wine's helper processes (the console host, services) outlive the program holding its
# standard output: given CTest's pipe they keep it open for seconds, for half a minute on
# a first start. Files are handed back when the program itself ends.
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
status=0
wine "$@" >"$out" 2>"$err" </dev/null || status=$?
cat "$out"
cat "$err" >&2
exit "$status"
