# Shared by the end-to-end scripts: a private X server, a fresh store, the
# programs started and stopped by process id, checks that count failures,
# and the screenshot, pixel and store helpers. Source it, then call
#   e2e_begin PROGRAM... -- TOOL...
# Exit 77 (skipped) when a program has not been built.

e2e_begin() {
  local programs=() tools=(Xvfb xdpyinfo xdotool xwininfo xprop sqlite3 import convert compare)
  while (($#)) && [[ $1 != -- ]]; do
    programs+=("$1")
    shift
  done
  (($#)) && shift
  tools+=("$@")
  local program tool
  for program in "${programs[@]}"; do
    if [[ ! -x $program ]]; then
      echo "SKIP: $program has not been built"
      exit 77
    fi
  done
  for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || {
      echo "FAIL: $tool is not installed"
      exit 1
    }
  done

  # xdotool, wc and the programs read the Chinese texts as UTF-8, whatever
  # the locale the tests were started in.
  export LC_ALL=C.UTF-8
  work=$(mktemp -d)
  pids=()
  failures=0
  trap e2e_cleanup EXIT
  trap 'exit 130' INT TERM HUP
  mkdir -p "$shots"
  start_xvfb
}

# Programs first, the X server last, and nothing left behind.
e2e_cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}

# A server of its own for each script, so that several scripts can run at once.
start_xvfb() {
  . "$(dirname "${BASH_SOURCE[0]}")/../../tools/xvfb.sh"
  start_private_xvfb "$work" || exit 1
  pids+=("$xvfb_pid")
}

# Puts the characters of TEXT on the keyboard map before a program starts, so that
# xdotool types them without changing the map under the program (keymap.py).
keymap_for() { # keymap_for TEXT
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/keymap.py" "$1" || fail_now "the keyboard map could not take \"$1\""
}

# fresh_store NAME: an empty data folder; the programs create the store in it.
fresh_store() {
  export XDG_DATA_HOME="$work/$1"
  mkdir -p "$XDG_DATA_HOME"
  store="$XDG_DATA_HOME/kelvaro/registry.sqlite3"
}

check() { # check DESCRIPTION EXPECTED ACTUAL
  if [[ $2 == "$3" ]]; then
    echo "ok: $1"
  else
    echo "FAIL: $1"
    diff <(printf '%s\n' "$2") <(printf '%s\n' "$3") | sed 's/^/    /' || true
    failures=$((failures + 1))
  fi
}

check_range() { # check_range DESCRIPTION LOW HIGH ACTUAL (numbers, bounds included)
  if awk -v lo="$2" -v hi="$3" -v x="$4" 'BEGIN { exit !(x != "" && x + 0 >= lo + 0 && x + 0 <= hi + 0) }'; then
    echo "ok: $1 ($4)"
  else
    echo "FAIL: $1: $4 is not within $2..$3"
    failures=$((failures + 1))
  fi
}

# A step without which the rest cannot run: say why and what the screen shows instead
# (its windows, who has the focus), show the program's log, stop.
fail_now() { # fail_now MESSAGE
  echo "FAIL: $1"
  if [[ -n ${DISPLAY:-} ]]; then
    echo "    windows on the screen:"
    screen_report | sed 's/^/      /'
    echo "    $(focus_report)"
  fi
  if [[ -n ${program_log:-} && -f $program_log ]]; then
    echo "    last lines of $program_log:"
    grep -v 'kelvaro.tick' "$program_log" | tail -n 15 | sed 's/^/    /'
  fi
  exit 1
}

# The visible windows with their titles and sizes, for a failure's message.
screen_report() {
  local id
  for id in $(xdotool search --onlyvisible --name '' 2>/dev/null | head -n 20); do
    echo "$id \"$(xdotool getwindowname "$id" 2>/dev/null || true)\" $(geometry "$id" 2>/dev/null || true)"
  done
}

finish() {
  echo "screenshots in $shots"
  if ((failures)); then
    echo "$failures check(s) failed"
    exit 1
  fi
}

program_pid=
program_log=
window=
# start NAME COMMAND...: runs it until its window is mapped and painted. The
# command may be a launcher that execs the program (env ...), so that its
# process id is the program's.
start() {
  local name=$1
  shift
  program_log="$work/$name.log"
  QT_LOGGING_RULES="kelvaro.paint=true;kelvaro.key=true;kelvaro.box=true" "$@" >"$program_log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
  # By process: the previous program's window may not be gone from the server yet.
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" --name '^Kelvaro$' | head -n1) || true
  [[ -n $window ]] || fail_now "no window titled Kelvaro from $name within 20 s"
  wait_first_frame "$name" 0.3
}

# Waits for the program's first painted frame, then SETTLE seconds: the frame reaches
# the X server only after its log line.
wait_first_frame() { # wait_first_frame NAME SETTLE
  local deadline=$((SECONDS + 20))
  until grep -q 'kelvaro.paint: frame' "$program_log"; do
    ((SECONDS < deadline)) || fail_now "$1 mapped its window but painted no frame within 20 s"
    sleep 0.05
  done
  sleep "$2"
}

stop() { # stop NAME
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null || true
  local pid kept=()
  for pid in "${pids[@]}"; do [[ $pid == "$program_pid" ]] || kept+=("$pid"); done
  pids=("${kept[@]}") # its number may be reused; the clean-up must not hit that
  for _ in $(seq 100); do
    xwininfo -id "$window" >/dev/null 2>&1 || break
    sleep 0.05
  done
  check "$1: every picture it showed was embedded" "" "$(grep 'is missing' "$program_log" || true)"
}

# The window's client area and where it is on the screen: "474x316 at 271,220".
geometry() { # geometry WINDOW
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
                           /^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w "x" h " at " x "," y}'
}

wait_geometry() { # wait_geometry WINDOW GEOMETRY SECONDS
  local deadline=$((SECONDS + $3))
  while ((SECONDS < deadline)); do
    [[ $(geometry "$1") == "$2" ]] && return 0
    sleep 0.1
  done
  return 1
}

# Polls for a visible window with exactly that title; prints its id.
wait_window() { # wait_window TITLE SECONDS
  local deadline=$((SECONDS + $2)) id
  while ((SECONDS < deadline)); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) || true
    [[ -n $id ]] && {
      echo "$id"
      return 0
    }
    sleep 0.1
  done
  return 1
}

# The X input focus, as the server has it (no window manager picks one).
focused() { xdotool getwindowfocus -f 2>/dev/null || true; }

# Who has the focus instead, for a failure's message.
focus_report() {
  local id
  id=$(focused)
  echo "the focus is on ${id:-nothing} ($(xdotool getwindowname "$id" 2>/dev/null || true))"
}

wait_focus() { # wait_focus WINDOW SECONDS
  local deadline=$((SECONDS + $2))
  while ((SECONDS < deadline)); do
    [[ $(focused) == "$1" ]] && return 0
    sleep 0.05
  done
  return 1
}

caption() { # caption LABEL: what the label says now, from the log (read from its end)
  # grep stops at the first line it finds, and tac then ends on a broken pipe; a label
  # not yet logged says nothing. Neither is a failure.
  local line
  line=$({ tac "$program_log" || true; } | grep -m1 "kelvaro.text: text $1 = " || true)
  sed "s/.*text $1 = \(.*\) t_us=.*/\1/" <<<"$line"
}

# Waits until the program's log has a line with TEXT in it.
wait_log() { # wait_log TEXT SECONDS
  local deadline=$((SECONDS + $2))
  until grep -qF -- "$1" "$program_log"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# Waits until COUNT lines of the program's log have TEXT in them.
wait_log_count() { # wait_log_count TEXT COUNT SECONDS
  local deadline=$((SECONDS + $3))
  until (($(grep -cF -- "$1" "$program_log") >= $2)); do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

frames() { grep -c 'kelvaro.paint: frame' "$program_log" || true; }

# Waits until the game paints a frame after the first COUNT ones (from `frames`).
wait_frame_after() { # wait_frame_after COUNT SECONDS
  local deadline=$((SECONDS + $2))
  while ((SECONDS < deadline)); do
    (($(frames) > $1)) && return 0
    sleep 0.02
  done
  return 1
}

# Waits until the game has painted nothing new for a while: its loops and
# slides have come to rest.
wait_quiet() { # wait_quiet SECONDS
  local deadline=$((SECONDS + $1)) before after
  after=$(frames)
  while ((SECONDS < deadline)); do
    before=$after
    sleep 0.6
    after=$(frames)
    [[ $before == "$after" ]] && {
      sleep 0.2
      return 0
    }
  done
  return 1
}

# Clicks at a point of the window's client area, in pixels.
click() { # click WINDOW X Y
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

elapsed_since() { # elapsed_since EPOCH_SECONDS (fractional)
  awk -v t0="$1" -v t1="$(date +%s.%N)" 'BEGIN { printf "%.2f", t1 - t0 }'
}

shot_window() { import -window "$1" "$2"; } # the client area only
shot_screen() { import -window root "$1"; } # with the boxes over it

# How many pixels of a region pass an -fx test, e.g. 'min(min(r,g),b)>0.9'.
count_pixels() { # count_pixels FILE WxH+X+Y FX
  convert "$1" -crop "$2" +repage -fx "$3" -format '%[fx:round(mean*w*h)]' info:
}

# How many pixels of a region differ by more than 10% between two pictures.
differing_pixels() { # differing_pixels FILE1 FILE2 WxH+X+Y
  convert "$1" -crop "$3" +repage "$work/a.png"
  convert "$2" -crop "$3" +repage "$work/b.png"
  compare -metric AE -fuzz 10% "$work/a.png" "$work/b.png" null: 2>&1 || true
}

# Shoots the screen into AFTER until at least PIXELS of REGION differ from BEFORE, or the
# time runs out; prints the count. For a page that keeps drawing, such as an ending's text.
shot_until_changed() { # shot_until_changed BEFORE AFTER REGION PIXELS SECONDS
  local deadline=$((SECONDS + $5)) changed
  while :; do
    shot_screen "$2"
    changed=$(differing_pixels "$1" "$2" "$3")
    ((changed >= $4 || SECONDS >= deadline)) && break
    sleep 0.2
  done
  echo "$changed"
}

# Every value under the programs' key, blanks made visible by the brackets.
values() {
  sqlite3 "$store" "SELECT printf('%s=[%s] type %d', name, CAST(data AS TEXT), type) FROM reg_value
                    WHERE key = 'HKEY_LOCAL_MACHINE\\Software\\mtq\\kesu' ORDER BY name COLLATE BINARY;"
}

value() { # value NAME
  sqlite3 "$store" "SELECT CAST(data AS TEXT) FROM reg_value
                    WHERE key = 'HKEY_LOCAL_MACHINE\\Software\\mtq\\kesu' AND name = '$1';"
}
