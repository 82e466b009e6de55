# The Windows programs under Wine on a private X server, driven like the
# Linux ones (tests/e2e/lib.sh): real key events and clicks through XTEST, the
# programs' kelvaro.* diagnostics on standard error (KELVARO_LOG), and the
# ranking read back from the Windows registry of the test prefix.
#
# The prefix has Managed = "N" (tests/wine/prefix.sh): with no window manager
# Wine draws each window's frame and caption itself, so an X window is the
# whole outer window, as on Windows, and its position is the one the program
# gave it. The client area is found on screen from the picture it shows.
# Source it, then call  wine_begin PREFIX PROGRAM...
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

reg_key='HKEY_LOCAL_MACHINE\Software\mtq\kesu'

wine_begin() { # wine_begin PREFIX PROGRAM...
  local prefix=$1 here
  shift
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  e2e_begin "$@" -- wine wineserver iconv /usr/bin/python3
  [[ -f $here/prefix.sh ]] || {
    echo "FAIL: $here/prefix.sh is missing"
    exit 1
  }
  bash "$here/prefix.sh" "$prefix" || {
    echo "FAIL: the Wine prefix could not be made"
    exit 1
  }
  . "$here/prefix.sh" --env "$prefix"
  wineserver -p30 >/dev/null 2>&1 || true
}

# Starts a program under Wine with every diagnostic on standard error and
# waits until its window is mapped and painted. The process id is Wine's
# loader, which runs the program itself.
wine_start() { # wine_start NAME PROGRAM.exe
  local name=$1
  program_log="$work/$name.log"
  KELVARO_LOG="kelvaro.*=true" wine "$2" >"$program_log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
  # The first program in a new prefix waits while Wine builds its font cache.
  window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$program_pid" --name '^Kelvaro$' | head -n1) || true
  [[ -n $window ]] || fail_now "no window titled Kelvaro from $name within 60 s"
  wait_first_frame "$name" 0.5 # through Wine the frame takes a little longer
}

# Ends the program by closing its window, as a player does, and checks that it
# ends by itself with exit code 0.
wine_stop() { # wine_stop NAME
  local code=0 pid kept=()
  wine_close_request
  for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$program_pid" 2>/dev/null; then
    echo "FAIL: $1 still runs 5 s after its window was closed"
    failures=$((failures + 1))
    kill "$program_pid" 2>/dev/null || true
  fi
  wait "$program_pid" || code=$?
  for pid in "${pids[@]}"; do [[ $pid == "$program_pid" ]] || kept+=("$pid"); done
  pids=("${kept[@]}")
  check "$1: exit code after the close" 0 "$code"
  check "$1: every picture it showed was embedded" "" "$(grep 'is missing' "$program_log" || true)"
}

# Types a text into the box titled TITLE as an input method commits it: as
# Unicode key presses through SendInput (wine/send_text.cpp), which reach the
# focused edit control as WM_CHAR. Chinese typed with xdotool reaches a Wine
# program only now and then: xdotool types a character the keyboard map lacks
# on a key it remaps just for that press, and Wine, which reloads its map on
# every change, can read the key before or after it.
commit_text() { # commit_text SEND_TEXT.exe TITLE TEXT
  local title text code=0
  title=$(code_points "$2" | tr ' ' -)
  text=$(code_points "$3")
  # shellcheck disable=SC2086 # one argument per code point
  wine "$1" "$title" $text >>"$work/send_text.log" 2>&1 || code=$?
  ((code == 0)) || fail_now "the text did not reach the box $2 (send_text exit $code: $(tail -n 1 "$work/send_text.log"))"
}

code_points() { # code_points TEXT: "4e00 4e8c" (hex, one per character)
  /usr/bin/python3 -c 'import sys; print(" ".join("%x" % ord(c) for c in sys.argv[1]))' "$1"
}

# Waits for a box to have the keyboard. With no window manager, Wine itself
# asks the X server for the focus when it activates a new box; now and then
# (seen with the system's message box on a loaded machine) the focus stays
# with the game window, most likely because the request came before the box
# was mapped. A window manager would give the focus on mapping; here the
# script does, as a player clicks on the box, and says so. A box that cannot
# take the focus at all still fails.
wine_box_focus() { # wine_box_focus BOX NAME
  wait_focus "$1" 2 && return 0
  echo "note: $2 did not take the focus when it appeared ($(focus_report)); giving it the focus"
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  wait_focus "$1" 3 || fail_now "$2 does not take the keyboard focus: $(focus_report)"
}

# WM_DELETE_WINDOW, which Wine takes as the title bar's close button.
wine_close_request() {
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/../e2e/wm_delete.py" "$window" 2>/dev/null || true
}

# An empty programs' key in the prefix's registry, as on a fresh machine.
wine_fresh_store() {
  wine reg delete 'HKLM\Software\mtq\kesu' /f >/dev/null 2>&1 || true
}

# Every value under the programs' key: "name=[text] type 1" (REG_SZ), sorted
# by name as the Linux tests print them. `wine reg query` prints Chinese as
# question marks, so the key is exported (UTF-16) and read back.
values() {
  local file="$work/export.reg"
  rm -f "$file"
  wine reg export 'HKLM\Software\mtq\kesu' 'Z:'"$(echo "$file" | tr / '\\')" /y >/dev/null 2>&1 || true
  [[ -f $file ]] || return 0
  iconv -f UTF-16 -t UTF-8 "$file" | tr -d '\r' | awk '
    /^"/ {
      line = $0
      sub(/^"/, "", line); eq = index(line, "\"=")
      name = substr(line, 1, eq - 1); data = substr(line, eq + 2)
      if (data ~ /^"/) { sub(/^"/, "", data); sub(/"$/, "", data); gsub(/\\\\/, "\\", data); print name "=[" data "] type 1" }
      else print name "=" data
    }' | LC_ALL=C sort
}

# Value names match without regard to case, as in the registry.
value() { # value NAME
  values | awk -v n="$1" 'index(tolower($0), tolower(n) "=[") == 1 { s = substr($0, length(n) + 3); sub(/\] type 1$/, "", s); print s }'
}

# Where the client area sits in the window, found from the picture the client
# shows at natural size from its top-left corner: "474x316 at 3,22" (size, and
# offset inside the X window). Columns and rows of the picture are compared
# with the screen at the client's edges: the last ones inside must match, the
# first ones outside (Wine's frame) must not. With PERCENT (200 at 192 DPI, 150 at
# 144) the window is drawn that much larger and PICTURE is the picture as drawn
# there: every distance here grows with it.
client_geometry() { # client_geometry WINDOW PICTURE.jpg [PERCENT]
  local shot="$work/client.png" found x y w h pct=${3:-100}
  client_px() { echo $((($1 * pct + 50) / 100)); }
  import -window "$1" "$shot"
  convert "$2" -crop "$(client_px 24)x$(client_px 24)+$(client_px 4)+$(client_px 60)" +repage "$work/patch.png"
  convert "$shot" -crop "$(client_px 60)x$(client_px 120)+0+0" +repage "$work/corner.png"
  found=$(compare -metric RMSE -subimage-search "$work/corner.png" "$work/patch.png" null: 2>&1 | sed -n 's/.*@ \([0-9]*\),\([0-9]*\).*/\1 \2/p')
  [[ -n $found ]] || {
    echo "none"
    return
  }
  read -r x y <<<"$found"
  x=$((x - $(client_px 4))) y=$((y - $(client_px 60)))
  strip_matches() { # strip_matches SCREEN_GEOMETRY PICTURE PICTURE_GEOMETRY
    convert "$shot" -crop "$1" +repage "$work/s1.png" 2>/dev/null
    convert "$2" -crop "$3" +repage "$work/s2.png" 2>/dev/null
    local differ
    differ=$(compare -metric AE -fuzz 12% "$work/s1.png" "$work/s2.png" null: 2>&1 || true)
    [[ $differ =~ ^[0-9]+$ ]] && ((differ <= $(client_px 8)))
  }
  w=0 h=0
  local strip from row left
  strip=$(client_px 160) from=$(client_px 60) row=$(client_px 200) left=$(client_px 10)
  for cw in $(seq $(($(client_px 474) - 4)) $(($(client_px 474) + 8))); do
    if strip_matches "1x$strip+$((x + cw - 1))+$((y + from))" "$2" "1x$strip+$((cw - 1))+$from" &&
      ! strip_matches "1x$strip+$((x + cw))+$((y + from))" "$2" "1x$strip+${cw}+$from"; then
      w=$cw
      break
    fi
  done
  for ch in $(seq $(($(client_px 316) - 4)) $(($(client_px 316) + 4))); do
    if strip_matches "${row}x1+$((x + left))+$((y + ch - 1))" "$2" "${row}x1+$left+$((ch - 1))" &&
      ! strip_matches "${row}x1+$((x + left))+$((y + ch))" "$2" "${row}x1+$left+${ch}"; then
      h=$ch
      break
    fi
  done
  echo "${w}x${h} at $x,$y"
}

# client_geometry against each picture the client may show, until one fits.
find_client() { # find_client WINDOW PICTURE...
  local window=$1 found=none
  shift
  for picture in "$@"; do
    found=$(client_geometry "$window" "$picture")
    [[ $found == 474x316* ]] && break
  done
  echo "$found"
}

# The window's outer size and where it is on the screen: "480x341 at 271,220".
outer() { geometry "$1"; }

# Clicks at a point of the client area, in client pixels.
click_client() { # click_client X Y   (uses $client_x, $client_y)
  xdotool mousemove --window "$window" $(($1 + client_x)) $(($2 + client_y)) click 1
}
