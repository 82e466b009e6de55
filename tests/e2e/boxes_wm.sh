#!/usr/bin/env bash
# kesu under a window manager (openbox), as a player's desktop has one:
#   - the fixed-size window offers no Maximize and no resizing;
#   - every box stands over the game's screen of that moment: the countdown
#     under the verdict and Game Over boxes reads what the game counted, also
#     when another program's window had the focus as the round ended;
#   - while the ranking slides in after Game Over, nothing of the closed box
#     is left on the game's window.
#   boxes_wm.sh KESU SCREENSHOT_DIR
# Exit 77 (skipped) when the program has not been built.
set -euo pipefail

kesu=${1:?kesu program} shots=${2:?screenshot folder}
. "$(dirname "$0")/lib.sh"
e2e_begin "$kesu" -- openbox xmessage
fresh_store data

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

begin_at=(436 260)     # begin, the Begin button
countdown=57x25+266+10 # the countdown label, in client pixels

start kesu env QT_LOGGING_RULES="kelvaro.*=true" "$kesu"

# --- The window manager's buttons ---------------------------------------------------------
for _ in $(seq 50); do
  xprop -id "$window" _NET_WM_ALLOWED_ACTIONS | grep -q ACTION_CLOSE && break
  sleep 0.1
done
actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
for action in MINIMIZE CLOSE; do
  check "the window manager offers $action" yes "$([[ $actions == *_NET_WM_ACTION_$action* ]] && echo yes || echo no)"
done
for action in MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE; do
  check "the window manager offers no $action" no "$([[ $actions == *_NET_WM_ACTION_$action* ]] && echo yes || echo no)"
done
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
check "minimum and maximum size are the same" \
  "$(sed -n 's/.*minimum size: //p' <<<"$hints")" "$(sed -n 's/.*maximum size: //p' <<<"$hints")"

# The screen's pixels of a region given in client pixels.
client_region() { # client_region WxH+X+Y
  local at x y
  at=$(geometry "$window" | sed 's/.* at //')
  x=${at%,*} y=${at#*,}
  awk -F'[x+]' -v x="$x" -v y="$y" '{ printf "%dx%d+%d+%d", $1, $2, $3 + x, $4 + y }' <<<"$1"
}

box_up() { # box_up N SECONDS: waits for the n-th box the game opened; prints its window
  local deadline=$((SECONDS + $2)) title
  while ((SECONDS < deadline)); do
    title=$(grep 'kelvaro.box: box ' "$program_log" | sed -n "$1s/.*box [a-z]* //p")
    if [[ -n $title ]]; then
      wait_window "$title" 5 || fail_now "box number $1 ($title) is not on the screen"
      return
    fi
    sleep 0.1
  done
  fail_now "no box number $1 within $2 s"
}

# --- Round A, the game window focused: the reference screens --------------------------------
click "$window" "${begin_at[@]}"
verdict=$(box_up 1 40)
sleep 0.5
shot_screen "$work/verdict-focused.png"
xdotool windowactivate --sync "$verdict" key Return
over=$(box_up 2 10)
sleep 0.5
shot_screen "$work/over-focused.png"
cp "$work/over-focused.png" "$shots/boxes-wm-game-over.png"
box_area=$(xwininfo -id "$over" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
                                       /^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w "x" h "+" x "+" y}')
xdotool windowactivate --sync "$over" key Return
sleep 0.4 # the ranking slides in for a few seconds
shot_screen "$shots/boxes-wm-after-game-over.png"
wait_quiet 15 || true
shot_screen "$work/settled.png"

# --- Round B, another program's window focused as the round ends ----------------------------
click "$window" "${begin_at[@]}"
xmessage -geometry +0+0 "another program" &
pids+=($!)
other=$(timeout 10 xdotool search --sync --onlyvisible --classname xmessage | head -n1) || fail_now "no xmessage window"
# The countdown's region is checked against a digit other than 0, and the other window takes
# the focus, with seconds to spare that a loaded machine's screenshot and activation need.
for _ in $(seq 800); do
  [[ $(caption countdown) == 5 ]] && break
  sleep 0.05
done
[[ $(caption countdown) == 5 ]] || fail_now "round B: the countdown did not reach 5 within 40 s"
wait_frame_after "$(frames)" 2 || true
shot_screen "$work/countdown-five.png"
xdotool windowactivate --sync "$other"
check "the other window has the focus, seconds before the round ends" "$other" "$(focused)"
box_up 3 10 >/dev/null
sleep 0.5
shot_screen "$shots/boxes-wm-verdict-unfocused.png"

region=$(client_region "$countdown")
# Drawn from the Song face's 12-pixel strike, 5 and 0 differ in some 15 pixels, not in the
# dozens an anti-aliased outline gives.
check_range "the countdown reads differently at 5 and at 0 (sanity: the region is the countdown)" 10 100000 \
  "$(differing_pixels "$work/countdown-five.png" "$work/verdict-focused.png" "$region")"
check "under the verdict box the countdown reads 0, as when the game had the focus" 0 \
  "$(differing_pixels "$work/verdict-focused.png" "$shots/boxes-wm-verdict-unfocused.png" "$region")"
check "under the Game Over box too" 0 \
  "$(differing_pixels "$work/verdict-focused.png" "$work/over-focused.png" "$region")"

# Where the Game Over box stood (left of the ranking card, which slides), the screen
# during the slide is the one the game settles on, not the box.
at=$(geometry "$window" | sed 's/.* at //')
left_of_card=$((${at%,*} + 310))
box_area=$(awk -F'[x+]' -v r="$left_of_card" '{ printf "%dx%d+%d+%d", r - $3, $2, $3, $4 }' <<<"$box_area")
check_range "no ghost of the Game Over box while the ranking slides in ($box_area)" 0 20 \
  "$(differing_pixels "$shots/boxes-wm-after-game-over.png" "$work/settled.png" "$box_area")"
finish
