#!/usr/bin/env bash
# A whole game of kesu with real key events and clicks on a private X server
# and a fresh store: Begin, a first round of well over 60 hits typed as the
# alphabet over and over, the top verdict, a first place under a name with
# Latin and Chinese characters, the five-click ending in the tall window, the
# ranking on the way back, and the new first place in the store.
#   kesu_game.sh KESU SCREENSHOT_DIR
# Exit 77 (skipped) when the program has not been built.
set -euo pipefail

kesu=${1:?kesu program} shots=${2:?screenshot folder}
. "$(dirname "$0")/lib.sh"
e2e_begin "$kesu" -- /usr/bin/python3
fresh_store data

# Client-area pixels of what the script clicks and looks at.
begin_at=(436 260)       # begin, the Begin button
ending_at=(420 450)      # clear of the text strips, the about picture and the hot spot
first_name=137x17+328+66 # rankName1 at rest: "第一高手  " and the name, in red
red='r>0.7&&g<0.3&&b<0.3'
player="Ada李白"
cycles=80 # alphabets typed; each one meets the letter on screen at least once

keymap_for "$player"
start kesu "$kesu"
shot_window "$window" "$work/idle.png"

# --- The round -------------------------------------------------------------------
click "$window" "${begin_at[@]}"
round_start=$(date +%s.%N)
# Keys go through XTEST to the focused window, as a keyboard's would.
xdotool windowfocus --sync "$window"
wait_focus "$window" 5 || fail_now "the game window does not take the keyboard focus"
for _ in $(seq "$cycles"); do xdotool type --delay 1 abcdefghijklmnopqrstuvwxyz; done
typed=$((cycles * 26))
echo "typed $typed keys in $(elapsed_since "$round_start") s"
shot_window "$window" "$shots/kesu-stage.png"

verdict=$(wait_window '第一白痴' 40) || fail_now "no verdict box titled 第一白痴 within 40 s of Begin"
check_range "the verdict box 第一白痴 appears about 30 s after Begin" 29.5 32 "$(elapsed_since "$round_start")"
check "every typed key reached the game" "$typed" "$(grep -c 'kelvaro.key: key' "$program_log")"
sleep 0.3
shot_screen "$shots/kesu-verdict.png"
wait_focus "$verdict" 5 || fail_now "the verdict box does not take the keyboard focus"
xdotool key Return

# --- The name for the first place -----------------------------------------------
prompt=$(wait_window '最佳排名' 10) || fail_now "no name box titled 最佳排名 after the verdict"
echo "ok: the name box 最佳排名 follows the verdict"
wait_focus "$prompt" 5 || fail_now "the name box does not take the keyboard focus"
# The Chinese characters are keys of the keyboard map (keymap_for), as a layout's would be.
xdotool type --delay 40 "$player"
sleep 0.3
shot_screen "$shots/kesu-name.png"
xdotool key Return

# --- The ending: three pages, the text page, the reward page ----------------------
# Left 4000, Top -260, 7200 x 11800 twips outside; the client area is the
# outer size less the frame.
wait_geometry "$window" "474x762 at 267,-17" 10 ||
  fail_now "the window did not become the tall ending window: $(geometry "$window")"
echo "ok: the ending window is tall, at the top of the screen ($(geometry "$window"))"
check "the ending window has no caption" "" "$(xdotool getwindowname "$window")"

visible=474x745+267+0 # the part of the tall window on the screen
page() {              # page N: waits for the page to be drawn and keeps a picture of it
  wait_quiet 15 || fail_now "the ending keeps painting on page $1"
  shot_screen "$work/page$1.png"
  cp "$work/page$1.png" "$shots/kesu-ending-$1.png"
}
page 1
for n in 2 3 4; do
  click "$window" "${ending_at[@]}"
  if ((n == 4)); then
    # The text page: the strips keep appearing for some 25 s; enough of them will do.
    changed=$(shot_until_changed "$work/page3.png" "$work/page4.png" "$visible" 50000 20)
    cp "$work/page4.png" "$shots/kesu-ending-4.png"
  else
    page "$n"
    changed=$(differing_pixels "$work/page$((n - 1)).png" "$work/page$n.png" $visible)
  fi
  check_range "ending click $((n - 1)) turns to page $n (pixels changed)" 50000 $((474 * 745)) "$changed"
done
click "$window" "${ending_at[@]}"
page 5
changed=$(differing_pixels "$work/page4.png" "$work/page5.png" $visible)
check_range "ending click 4 turns to the reward page (pixels changed)" 50000 $((474 * 745)) "$changed"

click "$window" "${ending_at[@]}"
wait_geometry "$window" "474x316 at 271,220" 10 ||
  fail_now "the last ending click did not bring the window back: $(geometry "$window")"
echo "ok: the last ending click brings the window back to 474x316 at Left 4060, Top 3300"
check "the window has its caption again" "Kelvaro" "$(xdotool getwindowname "$window")"
wait_quiet 10 || fail_now "the ranking never comes to rest"
shot_window "$window" "$shots/kesu-ranking.png"
check_range "the idle window shows no first place" 0 0 "$(count_pixels "$work/idle.png" "$first_name" "$red")"
check_range "the ranking shows the first place in red" 100 8000 \
  "$(count_pixels "$shots/kesu-ranking.png" "$first_name" "$red")"

# --- The store ----------------------------------------------------------------------
total=$(value kesu4)
echo "the new first place: $total"
# The stage-0 bonus makes the total four times the round's hits.
check "the first place is four times the hits" "0" "$((total % 4))"
check_range "the round's hits (at least 60, at most one per key)" 60 "$typed" "$((total / 4))"
blanks=$(printf '%*s' "$(printf '%s' "$player" | wc -m)" '')
check "name4 is the typed name and as many blanks" "[$player$blanks]" "[$(value name4)]"
check "the old places move down" \
  "kesu5=[100] name5=[沙滩排球    ]
kesu6=[60] name6=[一字千金    ]" \
  "kesu5=[$(value kesu5)] name5=[$(value name5)]
kesu6=[$(value kesu6)] name6=[$(value name6)]"

stop kesu
finish
