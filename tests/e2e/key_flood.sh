#!/usr/bin/env bash
# kesu under a flood of keys: 20,000 typed at full speed into one 30 s round.
# The letter must keep falling (fallTimer keeps ticking at its pace), every key
# must reach the game, the round must still end on time, and the hits the game
# counts must be the ones a replay of its own log gives: a key hits when it is
# the letter on screen at that moment.
#   key_flood.sh KESU SCREENSHOT_DIR
# Exit 77 (skipped) when the program has not been built.
set -euo pipefail

kesu=${1:?kesu program} shots=${2:?screenshot folder}
here=$(dirname "$0")
. "$here/lib.sh"
e2e_begin "$kesu" -- /usr/bin/python3
/usr/bin/python3 -c 'import Xlib' 2>/dev/null || {
  echo "FAIL: python3-xlib is not installed"
  exit 1
}
fresh_store data

begin_at=(436 260) # begin, the Begin button
keys=20000
chunks=4

start kesu env QT_LOGGING_RULES="kelvaro.*=true" "$kesu"

# --- The flood -----------------------------------------------------------------------
alphabet=abcdefghijklmnopqrstuvwxyz
flood=$(printf "$alphabet%.0s" $(seq $((keys / 26 + 1))))
flood=${flood:0:keys}
chunk=$((keys / chunks))

click "$window" "${begin_at[@]}"
round_start=$(date +%s.%N)
xdotool windowfocus --sync "$window"
wait_focus "$window" 5 || fail_now "the game window does not take the keyboard focus"
for ((i = 0; i < chunks; i++)); do
  xdotool type --delay 0 "${flood:i*chunk:chunk}"
done
typed_in=$(elapsed_since "$round_start")
echo "typed $keys keys in $typed_in s"
check_range "the flood is typed well inside the round (s)" 0 27 "$typed_in"
shot_window "$window" "$shots/key-flood-stage.png"

verdict=$(wait_window '第一白痴' 40) || fail_now "no verdict box titled 第一白痴 within 40 s of Begin"

# --- What the log says --------------------------------------------------------------
log=$program_log
t_us() { sed -n 's/.*t_us= *\([0-9]*\).*/\1/p'; }
begin_us=$(grep 'kelvaro.click: click' "$log" | head -n1 | t_us)
[[ -n $begin_us ]] || fail_now "no click in the log"
# Everything of the round: from the Begin click to the verdict box.
grep -n '' "$log" | awk -F: '/kelvaro.box: box message/ { exit } { print }' | cut -d: -f2- >"$work/round.log"

check "every typed key reached the game" "$keys" "$(grep -c 'kelvaro.key: key' "$work/round.log")"

# fallTimer moves the letter every 50 ms; the gaps between its ticks, from the first
# key to the last, show whether the game kept up with the keys.
read -r first_key_us last_key_us < <(grep 'kelvaro.key: key' "$work/round.log" | t_us | sed -n '1p;$p' | paste -sd' ')
grep 'kelvaro.tick: tick fallTimer ' "$work/round.log" | t_us >"$work/fallTimer"
read -r ticks max_gap_ms < <(awk -v a="$first_key_us" -v b="$last_key_us" '
  $1 >= a && $1 <= b { if (n++) { g = $1 - prev; if (g > max) max = g } prev = $1 }
  END { printf "%d %.1f\n", n, max / 1000 }' "$work/fallTimer")
flood_s=$(awk -v a="$first_key_us" -v b="$last_key_us" 'BEGIN { printf "%.2f", (b - a) / 1e6 }')
check_range "fallTimer ticks during the flood, per second" 18 21 \
  "$(awk -v n="$ticks" -v s="$flood_s" 'BEGIN { printf "%.1f", n / s }')"
check_range "the longest gap between fallTimer ticks during the flood (ms)" 0 250 "$max_gap_ms"

# The round ends at the 30th tick of the one-second countdown.
end_us=$(grep 'kelvaro.tick: tick countdownTimer ' "$work/round.log" | tail -n1 | t_us)
round_ms=$(awk -v a="$begin_us" -v b="$end_us" 'BEGIN { printf "%.1f", (b - a) / 1000 }')
round_error_ms=$(awk -v d="$round_ms" 'BEGIN { printf "%.1f", d - 30000 }')
check_range "the round ends 30 s after Begin, error in ms" -100 100 "$round_error_ms"
check "the countdown ticked 30 times" 30 "$(grep -c 'kelvaro.tick: tick countdownTimer ' "$work/round.log")"

# The replay: letter's captions and the keys in the order the game saw them.
replayed=$(grep -E 'kelvaro.text: text letter =|kelvaro.key: key' "$work/round.log" |
  awk '{ t = $NF } /kelvaro.text/ { sub(/.*text letter = /, ""); sub(/ *t_us=.*/, ""); print t, "L", $0; next }
       { print t, "K", $3 }' | sort -s -n -k1,1 |
  awk '$2 == "L" { letter = $3; next }
       { if (letter != "" && sprintf("%c", $3 + 0) == letter) hits++ }
       END { print hits + 0 }')
counted=$(grep 'kelvaro.text: text hitsValue = ' "$work/round.log" | tail -n1 | sed 's/.*hitsValue = \([0-9]*\).*/\1/')
check "the hits the game counts are the hits of the replay" "$replayed" "$counted"
check_range "hits (at least 60, at most one per key)" 60 "$keys" "$counted"

echo "figures: keys $keys, hits $counted (replay $replayed), fallTimer ticks $ticks over ${flood_s} s," \
  "max tick gap ${max_gap_ms} ms, round ${round_ms} ms (error ${round_error_ms} ms)"

# --- The boxes, then the window closed ------------------------------------------------
wait_focus "$verdict" 5 || fail_now "the verdict box does not take the keyboard focus"
xdotool key Return
prompt=$(wait_window '最佳排名' 10) || fail_now "no name box titled 最佳排名 after the verdict"
wait_focus "$prompt" 5 || fail_now "the name box does not take the keyboard focus"
xdotool key Escape
# The ending window has no caption; wait until the prompt is gone.
for _ in $(seq 50); do
  xwininfo -id "$prompt" 2>/dev/null | grep -q IsViewable || break
  sleep 0.1
done
check "the cancelled prompt stores the new first place under an empty name" \
  "$((4 * counted))|" "$(value kesu4)|$(value name4)"
t0=$(date +%s.%N)
/usr/bin/python3 "$here/wm_delete.py" "$window" || fail_now "the window did not take WM_DELETE_WINDOW"
# bash reaps its children as they end, so kill -0 fails once the program has.
for _ in $(seq 60); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.05
done
gone=$(elapsed_since "$t0")
kill -0 "$program_pid" 2>/dev/null && fail_now "kesu still runs $gone s after the close"
code=0
wait "$program_pid" || code=$?
check_range "kesu is gone within 2 s of the close (s)" 0 2 "$gone"
kept=() # it is gone: the clean-up must not hit a reused number
for pid in "${pids[@]}"; do [[ $pid == "$program_pid" ]] || kept+=("$pid"); done
pids=("${kept[@]}")
check "kesu exits with 0 after the close" 0 "$code"
check "no crash in the log" "" "$(grep -E 'Segmentation|Sanitizer|runtime error|core dumped' "$log" || true)"
finish
