#!/usr/bin/env bash
# kesu130.exe under Wine with an empty programs' key in the registry:
#   its client area and its first-start defaults;
#   Space reaches the Begin button that holds the focus and starts a 33 s
#     round, ended by the verdict box 郑重宣布 (no hits);
#   the verdict box keeps the game window disabled: a close request to the
#     game window is not taken from behind the box;
#   the session ended (log off) while that box is open: the program ends at
#     once with exit code 0 and the ranking in the registry is whole.
#   kesu130.sh PREFIX KESU130.exe SCREENSHOT_DIR
# Exit 77 (skipped) when the program has not been built.
set -euo pipefail

prefix=${1:?Wine prefix} kesu130=${2:?kesu130.exe} shots=${3:?screenshot folder}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
wine_begin "$prefix" "$kesu130"

defaults="kesu7=[100] type 1
kesu8=[60] type 1
kesu9=[30] type 1
name7=[最终幻想    ] type 1
name8=[飞花飘叶    ] type 1
name9=[等待着   ] type 1
ver3=[1.3] type 1"

wine_fresh_store
wine_start kesu130 "$kesu130"
# The idle background depends on the weekday: the client is measured against
# whichever of the edition's backgrounds it shows.
client=$(find_client "$window" "$here"/../../assets/kesu130/*-background.jpg "$here"/../../assets/kesu130/form.jpg)
check "kesu130.exe: client area 474x316 (inside Wine's frame)" "474x316" "${client%% at *}"
check "kesu130.exe first start writes its defaults" "$defaults" "$(values)"
shot_window "$window" "$shots/wine-kesu130-idle.png"

xdotool windowfocus --sync "$window" 2>/dev/null || true
wait_focus "$window" 5 || fail_now "the game window does not take the keyboard focus: $(focus_report)"
xdotool key space
round_start=$(date +%s.%N)
check "Space starts the round: the countdown runs" "yes" \
  "$(wait_log 'kelvaro.text: text countdown = 31 ' 10 && echo yes || echo no)"
shot_window "$window" "$shots/wine-kesu130-round.png"
verdict=$(wait_window '郑重宣布' 45) || fail_now "no verdict box within 45 s of Space"
check_range "Space starts a round whose verdict 郑重宣布 comes about 33 s later" 32.5 35 "$(elapsed_since "$round_start")"
sleep 0.5
shot_screen "$shots/wine-kesu130-verdict.png"

# --- The session ends with the verdict box open ---------------------------------------
# A modal box disables its owner: the title bar's close on the game window does nothing
# while the box is up, as with Windows' own boxes.
wine_close_request
sleep 1 # an end has no event to wait for: the program would be gone well within this second
check "behind the verdict box, a close request to the game window ends nothing" "yes" \
  "$(kill -0 "$program_pid" 2>/dev/null && xdotool getwindowname "$verdict" >/dev/null 2>&1 && echo yes || echo no)"
t0=$(date +%s.%N)
wine wineboot --end-session >>"$work/wineboot.log" 2>&1 || true
for _ in $(seq 60); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$program_pid" 2>/dev/null && fail_now "kesu130.exe still runs $(elapsed_since "$t0") s after the session ended"
code=0
wait "$program_pid" || code=$?
check_range "the session ended during the verdict box: kesu130.exe is gone within 3 s (s)" 0 3 "$(elapsed_since "$t0")"
check "the session ended during the verdict box: exit code" 0 "$code"
check "the session's end reached the game" "yes" "$(grep -q 'kelvaro.box: session ends' "$program_log" && echo yes || echo no)"
pids=("${pids[@]/$program_pid/}")
check "the session ended during the verdict box: the ranking is whole" "$defaults" "$(values)"
check "no picture was missing" "" "$(grep 'is missing' "$program_log" || true)"
finish
