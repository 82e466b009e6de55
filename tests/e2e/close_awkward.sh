#!/usr/bin/env bash
# kesu's window closed the way a window manager closes it (WM_DELETE_WINDOW),
# at awkward moments, each on a fresh run over the same low ranking:
#   round       a few seconds into a round
#   transition  while the panel slides to the next stage after a passed round
#   prompt      with the name box of a new first place open
# Each time the program must be gone within 2 s with exit code 0, without a
# crash. Closed during a round or a transition it leaves the previous ranking;
# closed with the name box open it stores the new place as the box's Cancel
# does, under an empty name.
#   close_awkward.sh KESU SCREENSHOT_DIR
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

begin_at=(436 260) # begin, the Begin button
reg_key='HKEY_LOCAL_MACHINE\Software\mtq\kesu'

# A ranking lower than any round with a few hits, which makes a new first place.
# With Ver2 the program takes it as its own and writes no first-start defaults.
prepare_store() { # prepare_store NAME
  fresh_store "$1"
  mkdir -p "$(dirname "$store")"
  sqlite3 "$store" "CREATE TABLE reg_value(key TEXT NOT NULL COLLATE NOCASE,
                      name TEXT NOT NULL COLLATE NOCASE, type INTEGER NOT NULL, data BLOB,
                      PRIMARY KEY (key, name));
                    INSERT INTO reg_value VALUES
                      ('$reg_key', 'Ver2', 1, CAST('1.33' AS BLOB)),
                      ('$reg_key', 'kesu4', 1, CAST('3' AS BLOB)),
                      ('$reg_key', 'kesu5', 1, CAST('2' AS BLOB)),
                      ('$reg_key', 'kesu6', 1, CAST('1' AS BLOB)),
                      ('$reg_key', 'name4', 1, CAST('甲 ' AS BLOB)),
                      ('$reg_key', 'name5', 1, CAST('乙 ' AS BLOB)),
                      ('$reg_key', 'name6', 1, CAST('丙 ' AS BLOB));"
}
old_ranking='3|甲 |2|乙 |1|丙 '
ranking() {
  printf '%s|%s|%s|%s|%s|%s' "$(value kesu4)" "$(value name4)" "$(value kesu5)" \
    "$(value name5)" "$(value kesu6)" "$(value name6)"
}

# Types the letter on screen until the round has that many hits, for as long as the
# round runs. The letter may fall off between reading it and typing it: that key is a
# miss, no harm.
hits() { # hits N
  local got
  got=$(/usr/bin/python3 "$(dirname "$0")/typist.py" "$program_log" "$1" 40) ||
    fail_now "could not make $1 hits before the round ended: $got hits, countdown $(caption countdown)"
}

begin_round() {
  click "$window" "${begin_at[@]}"
  xdotool windowfocus --sync "$window"
  wait_focus "$window" 5 || fail_now "the game window does not take the keyboard focus"
}

# The n-th box the game opened: its title, once it is up.
box() { # box N SECONDS
  local deadline=$((SECONDS + $2)) title
  while ((SECONDS < deadline)); do
    title=$(grep 'kelvaro.box: box ' "$program_log" | sed -n "$1s/.*box [a-z]* //p")
    [[ -n $title ]] && {
      wait_window "$title" 5 >/dev/null && echo "$title"
      return
    }
    sleep 0.1
  done
  fail_now "no box number $1 within $2 s"
}

# Closes the window as a window manager would and checks how the program ends.
close_window() { # close_window CASE
  local t0 gone code=0 pid kept=()
  t0=$(date +%s.%N)
  /usr/bin/python3 "$here/wm_delete.py" "$window" || fail_now "$1: the window did not take WM_DELETE_WINDOW"
  # bash reaps its children as they end, so kill -0 fails once the program has.
  for _ in $(seq 60); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.05
  done
  gone=$(elapsed_since "$t0")
  kill -0 "$program_pid" 2>/dev/null && fail_now "$1: kesu still runs $gone s after the close"
  wait "$program_pid" || code=$?
  check_range "$1: kesu is gone within 2 s of the close (s)" 0 2 "$gone"
  for pid in "${pids[@]}"; do [[ $pid == "$program_pid" ]] || kept+=("$pid"); done
  pids=("${kept[@]}") # it is gone: the clean-up must not hit a reused number
  check "$1: exit code" 0 "$code"
  check "$1: no crash" "" "$(grep -E 'Segmentation|Sanitizer|runtime error|core dumped|Aborted' "$program_log" || true)"
  check "$1: no core file" "" "$(find . "$work" -maxdepth 1 -type f \( -name core -o -name "core.$program_pid" \) 2>/dev/null || true)"
}

run() { # run CASE
  prepare_store "$1"
  start "$1" env QT_LOGGING_RULES="kelvaro.*=true" "$kesu"
}

# --- (a) During a round ------------------------------------------------------------------
run round
begin_round
hits 3
sleep 2
check "round: the round is still running (no verdict box)" "" "$(grep 'kelvaro.box' "$program_log" || true)"
close_window round
check "round: the ranking is the previous one" "$old_ranking" "$(ranking)"

# --- (b) During the transition to the next stage --------------------------------------
run transition
begin_round
hits 40
passed=$(box 1 40)
check "transition: 40 hits pass the first round" "非同一般" "$passed"
xdotool key Return
# The slide runs about 3 s; close once it has been going for a moment.
for _ in $(seq 50); do
  (($(sed -n '/kelvaro.box: box /,$p' "$program_log" | grep -c 'tick animationTimer ') >= 5)) && break
  sleep 0.05
done
sleep 0.5
shot_window "$window" "$shots/close-transition.png"
close_window transition
after_box=$(sed -n '/kelvaro.box: box /,$p' "$program_log")
check_range "transition: the slide had begun (animationTimer ticks after the box)" 5 100000 \
  "$(grep -c 'tick animationTimer ' <<<"$after_box")"
check "transition: the next stage never began (no new countdown)" "" "$(grep 'text countdown = 30 ' <<<"$after_box" || true)"
check "transition: the ranking is the previous one" "$old_ranking" "$(ranking)"

# --- (c) With the name box open ----------------------------------------------------------
run prompt
begin_round
hits 5
verdict=$(box 1 40)
echo "prompt: the verdict for 5 hits is $verdict"
xdotool key Return
over=$(box 2 10)
check "prompt: the Game Over box follows" "Game Over" "$over"
xdotool key Return
name_box=$(box 3 10)
check "prompt: the name box follows" "最佳排名" "$name_box"
sleep 0.3
shot_screen "$shots/close-prompt.png"
total=$(caption hitsValue)
close_window prompt
# Closing the window answers the name box as its Cancel does: the new first place is
# stored under an empty name, and the old places move down one.
check "prompt: the new first place is stored under an empty name" "$total||3|甲 |2|乙 " "$(ranking)"
finish
