#!/usr/bin/env bash
# kesu on a Chinese player's desktop: a zh_CN locale and a real fcitx5 with its Pinyin
# engine, its input state shared by all windows. Pinyin is switched on in the game
# window as a player would (Ctrl+Space, then fcitx5-remote -o for good measure); a
# round typed with real keys still counts every letter and earns the top verdict, in a
# box whose button speaks Chinese. In the name box Pinyin "libai" + Space commits 李白,
# even after fcitx5 has lost track of the box's focus as it did on a machine's first run.
# A second start, with Pinyin still on from the name box, counts every key again.
#   input_method.sh KESU SCREENSHOT_DIR
# Exit 77 (skipped) when the program has not been built.
set -euo pipefail

kesu=${1:?kesu program} shots=${2:?screenshot folder}
. "$(dirname "$0")/lib.sh"
e2e_begin "$kesu" -- fcitx5 fcitx5-remote dbus-daemon
. "$(dirname "$0")/fcitx.sh"
locale -a | grep -qix zh_CN.utf8 || fail_now "the zh_CN.UTF-8 locale is missing (./check makes it)"
export LC_ALL=zh_CN.UTF-8 LANG=zh_CN.UTF-8 LANGUAGE=
fresh_store data
start_fcitx5

begin_at=(436 260)
cycles=80

# Pinyin on in the game window, as a player whose input method is always on.
switch_pinyin_on() {
  xdotool windowfocus --sync "$window"
  wait_focus "$window" 5 || fail_now "the game window does not take the keyboard focus ($(focus_report))"
  xdotool key ctrl+space
  fcitx5-remote -o
  wait_fcitx_state 2 5 || fail_now "fcitx5 did not switch Pinyin on (state $(fcitx_state)); fcitx5 log: $(tail -n 3 "$work/fcitx5.log")"
}

start kesu "$kesu"
switch_pinyin_on
echo "ok: Pinyin is on (fcitx5-remote: $(fcitx_state))"
check "the game window asks fcitx5 to pass its keys by" yes \
  "$(wait_fcitx_context kesu keys 5 >/dev/null && echo yes || echo no)"

# --- A round with Pinyin on ----------------------------------------------------------
click "$window" "${begin_at[@]}"
round_start=$(date +%s.%N)
xdotool windowfocus --sync "$window"
wait_focus "$window" 5 || fail_now "the game window does not take the keyboard focus ($(focus_report))"
for ((i = 0; i < cycles; i++)); do
  xdotool type --delay 1 abcdefghijklmnopqrstuvwxyz
  ((i == 10)) && shot_screen "$shots/ime-round.png" # no candidate bar over the panel
done
typed=$((cycles * 26))
verdict=$(wait_window '第一白痴' 40) ||
  fail_now "no verdict box titled 第一白痴 within 40 s of Begin; $(grep -c 'kelvaro.key: key' "$program_log") keys reached the game, boxes: $(grep 'kelvaro.box' "$program_log" | paste -sd' ')"
check "every letter typed with Pinyin on reached the game" "$typed" "$(grep -c 'kelvaro.key: key' "$program_log")"
wait_focus "$verdict" 5 || fail_now "the verdict box does not take the keyboard focus ($(focus_report))"
sleep 0.3 # the box's first frame
shot_screen "$shots/ime-verdict-zh_CN.png"
xdotool key Return

# --- The name, typed in Pinyin ---------------------------------------------------------
prompt=$(wait_window '最佳排名' 10) || fail_now "no name box titled 最佳排名 after the verdict"
wait_focus "$prompt" 5 || fail_now "the name box does not take the keyboard focus ($(focus_report))"
context=$(wait_fcitx_context kesu text 10) || fail_now "fcitx5 made no input context for the name box"
# The order a machine's very first run met, made certain: the context's move into the
# display's focus group read after its focus, which it takes away. The player's first key
# must give the focus back, and the name must still compose.
/usr/bin/python3 "$(dirname "$0")/fcitx_group.py" "${context%% *}" || fail_now "the focus group could not be set again"
deadline=$((SECONDS + 5))
until [[ $(fcitx_context kesu text) == *focus:0 ]]; do
  ((SECONDS < deadline)) || fail_now "the name box's context kept its focus after the move: $(fcitx_contexts | paste -sd' ')"
  sleep 0.05
done
echo "ok: fcitx5 records no focus for the name box, as on a machine's first run"
check "the name box still has the X focus" "$prompt" "$(focused)"
xdotool type --delay 80 libai
wait_fcitx_state 2 5 || fail_now "Pinyin is not on in the name box (fcitx5-remote: $(fcitx_state))"
sleep 0.5 # the candidate window is drawn by fcitx5
shot_screen "$shots/ime-name-candidates.png"
xdotool key space
sleep 0.3
shot_screen "$shots/ime-name-committed.png"
xdotool key Return
deadline=$((SECONDS + 10))
while ((SECONDS < deadline)) && [[ $(value name4) != 李白* ]]; do sleep 0.1; done
check "name4 holds the name committed by Pinyin, padded with blanks" "[李白  ]" "[$(value name4)]"
stop kesu

# --- The next start, Pinyin still on from the name box ----------------------------------
start kesu-again "$kesu"
check "Pinyin is still on, shared by every window" 2 "$(fcitx_state)"
click "$window" "${begin_at[@]}"
xdotool windowfocus --sync "$window"
wait_focus "$window" 5 || fail_now "the game window does not take the keyboard focus ($(focus_report))"
xdotool type --delay 20 abcdefghijklmnopqrstuvwxyz
wait_log_count 'kelvaro.key: key' 26 10 || true # counted below
check "every letter of the next round reached the game" 26 "$(grep -c 'kelvaro.key: key' "$program_log")"
stop kesu-again
finish
