#!/usr/bin/env bash
# kesu.exe under Wine, with real key events and clicks on a private X server
# and an empty programs' key in the registry:
#   the window: client area 474x316 inside Wine's frame, above a window
#     started after it (topmost);
#   the seven first-start defaults and c1 in the registry;
#   a press on Begin shows its pressed face, and slid off Begin before its
#     release it starts nothing;
#   a round of the alphabet typed over and over, ended after 30 s by the box
#     第一白痴;
#   a name typed into the name box (Latin letters as X key events, the
#     Chinese ones as an input method commits them), stored padded with its
#     blanks;
#   the ending's five clicks in the tall window and the window back;
#   Tab then Space (the keyboard alone) starts a round.
#   kesu.sh PREFIX KESU.exe SCREENSHOT_DIR SEND_TEXT.exe
# Exit 77 (skipped) when the program has not been built.
set -euo pipefail

prefix=${1:?Wine prefix} kesu=${2:?kesu.exe} shots=${3:?screenshot folder} send_text=${4:?send_text.exe}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
wine_begin "$prefix" "$kesu"
assets="$here/../../assets/kesu"

begin_at=(436 260)       # begin, the Begin button (client pixels)
begin_box=57x25+408+248  # all of it
ending_at=(420 450)      # clear of the text strips, the about picture and the hot spot
first_name=137x17+328+66 # rankName1 at rest, in client pixels
red='r>0.7&&g<0.3&&b<0.3'
player="Ada李白"
cycles=80

wine_fresh_store
wine_start kesu "$kesu"

# --- The window --------------------------------------------------------------------
client=$(client_geometry "$window" "$assets/idle-background.jpg")
check "kesu.exe: client area 474x316 (inside Wine's frame)" "474x316" "${client%% at *}"
read -r client_x client_y <<<"$(echo "${client#* at }" | tr , ' ')"
[[ $client_x =~ ^[0-9]+$ && $client_y =~ ^[0-9]+$ ]] || fail_now "the client area was not found: $client"
# Without its frame the window would be one a window manager should have
# framed and focused: the prefix's settings (tests/wine/prefix.sh) are missing.
check_range "Wine draws the frame and caption above the client (px)" 10 60 "$client_y"
outer_idle=$(outer "$window")
echo "outer window: $outer_idle, client at $client_x,$client_y inside it"
frame_w=$((${outer_idle%%x*} - 474)) frame_h=$(($(echo "$outer_idle" | sed 's/^[0-9]*x\([0-9]*\) .*/\1/') - 316))
shot_window "$window" "$shots/wine-kesu-idle.png"

# Topmost: a window started later, on the same spot, stays beneath it.
wine notepad >/dev/null 2>&1 &
notepad_pid=$!
pids+=("$notepad_pid")
notepad=$(wait_window '.*Notepad.*' 20) || notepad=$(wait_window '.*记事本.*' 5) || fail_now "notepad did not start"
read -r gx gy <<<"$(outer "$window" | sed 's/.* at //; s/,/ /')"
xdotool windowmove "$notepad" "$((gx + 40))" "$((gy + 40))" windowactivate "$notepad" 2>/dev/null || true
stacking() {
  xwininfo -root -children | awk -v a="$(printf '0x%x' "$window")" -v b="$(printf '0x%x' "$notepad")" \
    '$1 == a { print "kesu" } $1 == b { print "notepad" }' | tr '\n' ' '
}
# Notepad is raised as it takes the focus; the topmost window has to be above it once the two
# have settled. A fixed second after the activation was seen to read the stacking while
# notepad was still on top on a loaded machine, so the read waits for the focus and then
# for the settled order, within a deadline.
wait_focus "$notepad" 10 || echo "note: notepad never took the focus; $(focus_report)"
for _ in $(seq 200); do
  stacking=$(stacking)
  [[ $stacking == "notepad kesu " ]] && break
  sleep 0.05
done
# The X server lists the children from the bottom of the stack up.
check "kesu.exe stays above a window opened after it" "notepad kesu " "$stacking"
kill "$notepad_pid" 2>/dev/null || true
wait "$notepad_pid" 2>/dev/null || true

check "kesu.exe first start writes the defaults and c1 = 1" \
  "Name4=[沙滩排球    ] type 1
Name5=[一字千金    ] type 1
Name6=[花太香   ] type 1
Ver2=[1.33] type 1
c1=[1] type 1
kesu4=[100] type 1
kesu5=[60] type 1
kesu6=[30] type 1" "$(values)"

# --- A press that slides off Begin -------------------------------------------------
round_lines() { grep -cE 'kelvaro.click|kelvaro.text: text countdown' "$program_log" || true; }
lines_before=$(round_lines)
shot_window "$window" "$work/before-press.png"
painted=$(frames)
xdotool mousemove --window "$window" $((begin_at[0] + client_x)) $((begin_at[1] + client_y)) mousedown 1
wait_frame_after "$painted" 5 || fail_now "nothing was painted within 5 s of a press on Begin"
shot_window "$window" "$work/held.png"
cp "$work/held.png" "$shots/wine-kesu-begin-held.png"
xdotool mousemove --window "$window" $((200 + client_x)) $((150 + client_y)) mouseup 1
# What must not happen has no event to wait for: the round would have shown its
# countdown well within this second and a half.
sleep 1.5
read -r bw bh bx by <<<"$(echo "$begin_box" | tr 'x+' '  ')"
check_range "held, Begin shows its pressed face (pixels changed)" 100 $((bw * bh)) \
  "$(differing_pixels "$work/before-press.png" "$work/held.png" "${bw}x${bh}+$((bx + client_x))+$((by + client_y))")"
check "a press slid off Begin and released elsewhere starts no round" "" \
  "$(grep -E 'kelvaro.click|kelvaro.text: text countdown' "$program_log" | tail -n +$((lines_before + 1)))"

# --- The round -------------------------------------------------------------------
click_client "${begin_at[@]}"
round_start=$(date +%s.%N)
xdotool windowfocus --sync "$window" 2>/dev/null || true
wait_focus "$window" 5 || fail_now "the game window does not take the keyboard focus: $(focus_report)"
for i in $(seq "$cycles"); do
  xdotool type --delay 1 abcdefghijklmnopqrstuvwxyz
  ((i == 10)) && shot_window "$window" "$shots/wine-kesu-round.png"
done
typed=$((cycles * 26))
echo "typed $typed keys in $(elapsed_since "$round_start") s"

verdict=$(wait_window '第一白痴' 40) || fail_now "no verdict box titled 第一白痴 within 40 s of Begin"
check_range "the verdict box 第一白痴 appears about 30 s after Begin" 29.5 32 "$(elapsed_since "$round_start")"
check "every typed key reached the game" "$typed" "$(grep -c 'kelvaro.key: key' "$program_log")"
sleep 0.5
shot_screen "$shots/wine-kesu-verdict.png"
wine_box_focus "$verdict" "the verdict box"
xdotool key Return

# --- The name for the first place -----------------------------------------------
prompt=$(wait_window '最佳排名' 10) || fail_now "no name box titled 最佳排名 after the verdict"
echo "ok: the name box 最佳排名 follows the verdict"
wine_box_focus "$prompt" "the name box"
xdotool type --delay 60 "${player%%[^A-Za-z]*}"
commit_text "$send_text" 最佳排名 "${player#"${player%%[^A-Za-z]*}"}"
sleep 0.5
shot_screen "$shots/wine-kesu-name.png"
xdotool key Return

# --- The ending: the tall window at Left 4000, Top -260 ---------------------------
tall="480x$((762 + frame_h)) at 267,-17"
wait_geometry "$window" "$tall" 10 || fail_now "the window did not become the tall ending window: $(outer "$window")"
echo "ok: the ending window is tall (client 474x762), its outer corner at the top of the screen ($(outer "$window"))"
check "the ending window has no caption" "" "$(xdotool getwindowname "$window")"
visible=474x740+$((267 + client_x))+$((client_y - 17)) # the part of the client on the screen
page() {                                               # page N
  wait_quiet 15 || fail_now "the ending keeps painting on page $1"
  shot_screen "$work/page$1.png"
  cp "$work/page$1.png" "$shots/wine-kesu-ending-$1.png"
}
page 1
for n in 2 3 4 5; do
  click_client "${ending_at[@]}"
  if ((n == 4)); then
    # The text page: its strips keep appearing for some 25 s; enough of them will do.
    changed=$(shot_until_changed "$work/page3.png" "$work/page4.png" "$visible" 50000 20)
  else
    page "$n"
    changed=$(differing_pixels "$work/page$((n - 1)).png" "$work/page$n.png" "$visible")
  fi
  check_range "ending click $((n - 1)) turns the page (pixels changed)" 50000 $((474 * 740)) "$changed"
done
click_client "${ending_at[@]}"
back="${outer_idle%% at *} at 271,220"
wait_geometry "$window" "$back" 10 || fail_now "the last ending click did not bring the window back: $(outer "$window")"
echo "ok: the last ending click brings the window back to Left 4060, Top 3300 ($(outer "$window"))"
check "the window has its caption again" "Kelvaro" "$(xdotool getwindowname "$window")"
wait_quiet 10 || fail_now "the ranking never comes to rest"
shot_window "$window" "$shots/wine-kesu-ranking.png"
convert "$shots/wine-kesu-ranking.png" -crop "474x316+$client_x+$client_y" +repage "$work/ranking-client.png"
check_range "the ranking shows the first place in red" 100 8000 \
  "$(count_pixels "$work/ranking-client.png" "$first_name" "$red")"

# --- The registry -----------------------------------------------------------------
total=$(value kesu4)
echo "the new first place: $total"
check "the first place is four times the hits" "0" "$((total % 4))"
check_range "the round's hits (at least 60, at most one per key)" 60 "$typed" "$((total / 4))"
blanks=$(printf '%*s' "$(printf '%s' "$player" | wc -m)" '')
check "name4 is the typed name and as many blanks" "[$player$blanks]" "[$(value name4)]"
check "the old places move down" \
  "kesu5=[100] name5=[沙滩排球    ]
kesu6=[60] name6=[一字千金    ]" \
  "kesu5=[$(value kesu5)] name5=[$(value Name5)]
kesu6=[$(value kesu6)] name6=[$(value Name6)]"

# --- The keyboard alone: Tab to Begin, Space -------------------------------------------
countdowns=$(grep -c 'kelvaro.text: text countdown' "$program_log" || true)
xdotool windowfocus --sync "$window" 2>/dev/null || true
wait_focus "$window" 5 || fail_now "the game window does not take the keyboard focus: $(focus_report)"
painted=$(frames)
xdotool key Tab
wait_frame_after "$painted" 5 || fail_now "Tab painted nothing within 5 s (no focus moved)"
xdotool key space
started=no
for _ in $(seq 60); do
  (($(grep -c 'kelvaro.text: text countdown' "$program_log" || true) > countdowns)) && {
    started=yes
    break
  }
  sleep 0.05
done
check "Tab then Space starts a round: the countdown runs" yes "$started"

wine_stop kesu
finish
