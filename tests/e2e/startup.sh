#!/usr/bin/env bash
# Start-up of the real programs on a private X server with a fresh store:
# the window, its size and stay-on-top request, the store's first-start
# defaults, and the look that alternates from one start to the next.
#   startup.sh KESU KESU130 SCREENSHOT_DIR
# Exit 77 (skipped) when a program has not been built.
set -euo pipefail

kesu=${1:?kesu program} kesu130=${2:?kesu130 program} shots=${3:?screenshot folder}
. "$(dirname "$0")/lib.sh"
e2e_begin "$kesu" "$kesu130"
fresh_store data

check_window() { # check_window NAME
  check "$1: client area 474x316" "474x316" "$(geometry "$window" | cut -d" " -f1)"
  # Without a window manager Qt states the wish on the window itself.
  local state
  state=$(xprop -id "$window" _NET_WM_STATE)
  check "$1: asks to stay above other windows" "yes" \
    "$([[ $state == *_NET_WM_STATE_ABOVE* ]] && echo yes || echo no)"
}

# --- First start: look A, the defaults written ---------------------------------
start kesu-first "$kesu"
check_window "kesu first start"
shot_screen "$shots/kesu-look-a.png"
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
start kesu-second "$kesu"
check_window "kesu second start"
shot_screen "$shots/kesu-look-b.png"
check "kesu second start turns c1 to 0" "0" "$(value c1)"
check "kesu second start keeps the ranking" "100" "$(value kesu4)"
stop kesu-second

# --- The standard edition -----------------------------------------------------------
start kesu130 "$kesu130"
check_window "kesu130"
shot_screen "$shots/kesu130.png"
stop kesu130

finish
