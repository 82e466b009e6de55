#!/usr/bin/env bash
# Start-up of the real programs on a private X server with a fresh store:
# the window, its size and stay-on-top request, the store's first-start
# defaults, and the look that alternates from one start to the next.
#   startup.sh KESU KESU130 SCREENSHOT_DIR
# Exit 77 (skipped) when a program has not been built.
set -euo pipefail

kesu=${1:?kesu program} kesu130=${2:?kesu130 program} shots=${3:?screenshot folder}
for program in "$kesu" "$kesu130"; do
  if [[ ! -x $program ]]; then
    echo "SKIP: $program has not been built"
    exit 77
  fi
done
for tool in Xvfb xdotool xwininfo xprop sqlite3 import; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
check() {  # check DESCRIPTION EXPECTED ACTUAL
  if [[ $2 == "$3" ]]; then
    echo "ok: $1"
  else
    echo "FAIL: $1"
    diff <(printf '%s\n' "$2") <(printf '%s\n' "$3") | sed 's/^/    /' || true
    failures=$((failures + 1))
  fi
}

# A display number nobody uses: Xvfb picks it and tells it on fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(cat "$work/display")"
export XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_DATA_HOME" "$shots"
store="$XDG_DATA_HOME/kelvaro/registry.sqlite3"

program_pid=
window=
# start PROGRAM NAME: runs it until its window is mapped and painted.
start() {
  QT_LOGGING_RULES="kelvaro.paint=true" "$1" >"$work/$2.log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
  # By process: the previous program's window may not be gone from the server yet.
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" --name '^Kelvaro$' | head -n1) || true
  if [[ -z $window ]]; then
    echo "FAIL: no window titled Kelvaro from $2"
    cat "$work/$2.log"
    exit 1
  fi
  for _ in $(seq 100); do grep -q 'kelvaro.paint: frame' "$work/$2.log" && break; sleep 0.05; done
  sleep 0.3  # let the frame reach the X server
}

stop() {  # stop NAME
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null || true
  for _ in $(seq 100); do xwininfo -id "$window" >/dev/null 2>&1 || break; sleep 0.05; done
  check "$1: every picture it showed was embedded" "" "$(grep 'is missing' "$work/$1.log" || true)"
}

check_window() {  # check_window NAME
  local info
  info=$(xwininfo -id "$window")
  check "$1: client area 474x316" "474x316" \
    "$(awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w "x" h}' <<<"$info")"
  # Without a window manager Qt states the wish on the window itself.
  local state
  state=$(xprop -id "$window" _NET_WM_STATE)
  check "$1: asks to stay above other windows" "yes" \
    "$([[ $state == *_NET_WM_STATE_ABOVE* ]] && echo yes || echo no)"
}

# Every value of the programs' key, blanks made visible by the brackets.
values() {
  sqlite3 "$store" "SELECT printf('%s=[%s] type %d', name, CAST(data AS TEXT), type) FROM reg_value
                    WHERE key = 'HKEY_LOCAL_MACHINE\\Software\\mtq\\kesu' ORDER BY name COLLATE BINARY;"
}

value() {
  sqlite3 "$store" "SELECT CAST(data AS TEXT) FROM reg_value
                    WHERE key = 'HKEY_LOCAL_MACHINE\\Software\\mtq\\kesu' AND name = '$1';"
}

# --- First start: look A, the defaults written ---------------------------------
start "$kesu" kesu-first
check_window "kesu first start"
import -window root "$shots/kesu-look-a.png"
check "kesu first start writes the defaults and c1 = 1" \
"Name4=[沙滩排球    ] type 1
Name5=[一字千金    ] type 1
Name6=[花太香   ] type 1
Ver2=[1.33] type 1
c1=[1] type 1
kesu4=[100] type 1
kesu5=[60] type 1
kesu6=[30] type 1" "$(values)"
stop kesu-first

# --- Second start: look B ---------------------------------------------------------
start "$kesu" kesu-second
check_window "kesu second start"
import -window root "$shots/kesu-look-b.png"
check "kesu second start turns c1 to 0" "0" "$(value c1)"
check "kesu second start keeps the ranking" "100" "$(value kesu4)"
stop kesu-second

# --- The standard edition -----------------------------------------------------------
start "$kesu130" kesu130
check_window "kesu130"
import -window root "$shots/kesu130.png"
stop kesu130

echo "screenshots in $shots"
if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
