#!/usr/bin/env bash
# The standard edition's weekday theme with the date set by faketime, a round
# started with Space, and both editions' first-start defaults in one store.
#   Wednesday, fresh store: bamboo background, black Begin caption; Space
#     starts a 33 s round; after game over the caption is black again and the
#     third place is dark green.
#   Monday, fresh store, kesu and then kesu130: the window's own background,
#     white caption, the third place in its stored green; the store holds
#     both editions' defaults.
#   kesu130_weekday.sh KESU KESU130 SCREENSHOT_DIR
# Exit 77 (skipped) when a program has not been built.
set -euo pipefail

kesu=${1:?kesu program} kesu130=${2:?kesu130 program} shots=${3:?screenshot folder}
. "$(dirname "$0")/lib.sh"
e2e_begin "$kesu" "$kesu130"

libfaketime=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n1) || true
[[ -n $libfaketime ]] || {
  echo "FAIL: libfaketime is not installed (Debian package faketime)"
  exit 1
}

# Client-area regions, in pixels.
begin_caption=57x27+408+248 # begin
background=360x150+10+60    # clear of the panel, the ranking box and the buttons
third_place=137x17+328+173  # rankName3 at rest
ranking_at=(343 16)         # rankingOrCancel, "排名" while idle
white='min(min(r,g),b)>0.9'
black='max(max(r,g),b)<0.2'
# The label's thin strokes are smoothed into the light ranking box: a hue test.
dark_green='g-max(r,b)>0.08&&g<0.55'
bright_green='g-max(r,b)>0.25&&g>0.75'

# on DAY NAME: kesu130 as if started at 10:00 that day. The start-at form lets
# the fake clock run on from there; the monotonic clock, which drives the
# timers, stays real (FAKETIME_DONT_FAKE_MONOTONIC, DONT_FAKE_MONOTONIC in
# libfaketime before 0.9.8). env execs the program, so its process id is the game's.
on() {
  start "$2" env LD_PRELOAD="$libfaketime" FAKETIME="@$1 10:00:00" FAKETIME_DONT_FAKE_MONOTONIC=1 \
    "$kesu130"
}

caption_pixels() { # caption_pixels FILE: "white N, black N" of the Begin caption
  echo "white $(count_pixels "$1" "$begin_caption" "$white"), black $(count_pixels "$1" "$begin_caption" "$black")"
}

check_caption() { # check_caption DESCRIPTION FILE white|black
  local pixels
  pixels=$(count_pixels "$2" "$begin_caption" "${!3}")
  # The caption sits on a plate of the opposite tone (pale under black, deep under
  # white) that has none of the caption's own: its strokes are what show that tone.
  if ((pixels >= 100)); then
    echo "ok: $1 ($(caption_pixels "$2"))"
  else
    echo "FAIL: $1: the caption has $(caption_pixels "$2")"
    failures=$((failures + 1))
  fi
}

# --- Wednesday --------------------------------------------------------------------
fresh_store wednesday
on 2026-12-16 kesu130-wednesday
shot_window "$window" "$shots/kesu130-wednesday.png"
check_caption "Wednesday: the Begin caption is black" "$shots/kesu130-wednesday.png" black

# Space reaches the unseen Begin button that holds the game's focus.
xdotool windowfocus --sync "$window"
wait_focus "$window" 5 || fail_now "the game window does not take the keyboard focus"
xdotool key space
round_start=$(date +%s.%N)
verdict=$(wait_window '郑重宣布' 45) || fail_now "no verdict box within 45 s of Space"
check_range "Space starts a round whose verdict 郑重宣布 comes about 33 s later" 32.5 35 "$(elapsed_since "$round_start")"
sleep 0.3
shot_screen "$shots/kesu130-verdict.png"
wait_focus "$verdict" 5 || fail_now "the verdict box does not take the keyboard focus"
xdotool key Return
over=$(wait_window 'Game Over' 10) || fail_now "no Game Over box after the verdict"
echo "ok: the Game Over box follows the verdict"
wait_focus "$over" 5 || fail_now "the Game Over box does not take the keyboard focus"
xdotool key Return
wait_quiet 10 || fail_now "the ranking never comes to rest"
shot_window "$window" "$shots/kesu130-wednesday-ranking.png"
check_caption "Wednesday after game over: the Begin caption is black again" \
  "$shots/kesu130-wednesday-ranking.png" black
check_range "Wednesday: the third place is dark green" 30 2329 \
  "$(count_pixels "$shots/kesu130-wednesday-ranking.png" "$third_place" "$dark_green")"
check_range "Wednesday: no bright green in the third place" 0 0 \
  "$(count_pixels "$shots/kesu130-wednesday-ranking.png" "$third_place" "$bright_green")"
stop kesu130-wednesday

# --- Monday, after kesu on the same fresh store -------------------------------------
fresh_store monday
start kesu "$kesu"
stop kesu
on 2026-12-14 kesu130-monday
shot_window "$window" "$shots/kesu130-monday.png"
check_caption "Monday: the Begin caption is white" "$shots/kesu130-monday.png" white
check_range "Monday and Wednesday backgrounds differ (pixels)" 27000 54000 \
  "$(differing_pixels "$shots/kesu130-wednesday.png" "$shots/kesu130-monday.png" "$background")"
click "$window" "${ranking_at[@]}"
wait_quiet 10 || fail_now "the ranking never comes to rest"
shot_window "$window" "$shots/kesu130-monday-ranking.png"
check_range "Monday: the third place is bright green" 30 2329 \
  "$(count_pixels "$shots/kesu130-monday-ranking.png" "$third_place" "$bright_green")"
# Bright green text has a soft dark shadow; the text itself must outweigh it.
monday_bright=$(count_pixels "$shots/kesu130-monday-ranking.png" "$third_place" "$bright_green")
check_range "Monday: dark green only as the bright text's shadow" 0 $((monday_bright / 4)) \
  "$(count_pixels "$shots/kesu130-monday-ranking.png" "$third_place" "$dark_green")"
stop kesu130-monday

check "kesu and then kesu130 leave both editions' defaults" \
  "Name4=[沙滩排球    ] type 1
Name5=[一字千金    ] type 1
Name6=[花太香   ] type 1
Ver2=[1.33] type 1
c1=[1] type 1
kesu4=[100] type 1
kesu5=[60] type 1
kesu6=[30] type 1
kesu7=[100] type 1
kesu8=[60] type 1
kesu9=[30] type 1
name7=[最终幻想    ] type 1
name8=[飞花飘叶    ] type 1
name9=[等待着   ] type 1
ver3=[1.3] type 1" "$(values)"

finish
