#!/usr/bin/env bash
# kesu.exe under Wine on a display of more than 96 DPI (120, 144 or 192: 125 %, 150 %,
# 200 %), in a copy of the tests' prefix made once beside it with the display's DPI
# raised (the shared prefix stays at 96):
#   the client area is 474x316 grown by the DPI's ratio and shows the doubled idle
#     picture: pixel for pixel at 192, resampled to its size at 120 and 144, never
#     the plain one blown up;
#   a click on the Begin button where it now is, at its design place grown by the
#     ratio, reaches the game at the button's twips and starts the round;
#   the name box after the round is laid out and lettered for the DPI too, and
#     takes a Chinese name.
#   dpi.sh DPI PREFIX KESU.exe SCREENSHOT_DIR SEND_TEXT.exe
# Exit 77 (skipped) when the program has not been built.
set -euo pipefail

dpi=${1:?DPI} prefix=${2:?Wine prefix} kesu=${3:?kesu.exe} shots=${4:?screenshot folder} send_text=${5:?send_text.exe}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
wine_begin "$prefix" "$kesu"
assets="$here/../../assets/kesu"
# Design pixels to device pixels at the DPI, rounded as platform/scale.h rounds.
px() { echo $((($1 * dpi * 2 + 96) / 192)); }
percent=$((dpi * 100 / 96))

# --- The prefix at the DPI ------------------------------------------------------------
# One copy serves every DPI (the prefix is large): each run sets its DPI there, and holds
# the copy's lock until it ends, so that no other run changes it meanwhile.
scratch="$prefix-dpi"
exec 9>"$scratch.lock"
flock 9
(
  if [[ ! -e $scratch/.kelvaro-copy ]]; then
    rm -rf "$scratch"
    cp -a "$prefix" "$scratch"
    touch "$scratch/.kelvaro-copy"
  fi
  [[ $(cat "$scratch/.kelvaro-dpi" 2>/dev/null) == "$dpi" ]] && exit 0
  . "$here/prefix.sh" --env "$scratch"
  # The screen's DPI, as the display settings write it, and the one fonts are made for.
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
    /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w
  echo "$dpi" >"$scratch/.kelvaro-dpi"
) || fail_now "the prefix at $dpi DPI could not be made"
bash "$here/prefix.sh" "$scratch" || fail_now "the prefix at $dpi DPI lacks the tests' settings"
. "$here/prefix.sh" --env "$scratch"
wineserver -p30 >/dev/null 2>&1 || true

wine_fresh_store
wine_start kesu "$kesu"
shot_window "$window" "$shots/wine-dpi$dpi-idle.png"

# --- The client area, found from the picture as drawn ---------------------------------
# The doubled picture at the size the program draws it (480x320 design pixels).
drawn="$work/drawn.png"
convert "$assets/idle-background@2x.jpg" -filter Triangle -resize "$(px 480)x$(px 320)!" "$drawn"
client=$(client_geometry "$window" "$drawn" "$percent")
check "at $dpi DPI the client area is $(px 474)x$(px 316)" "$(px 474)x$(px 316)" "${client%% at *}"
read -r client_x client_y <<<"$(echo "${client#* at }" | tr , ' ')"
[[ $client_x =~ ^[0-9]+$ && $client_y =~ ^[0-9]+$ ]] || fail_now "the client area was not found: $client"
shot="$work/client.png" # the window as client_geometry took it

# A patch of the trees, clear of every element: as the doubled picture has it at the
# drawn size, and farther from the plain picture grown to that size than from it. At
# 192 DPI the doubled picture is drawn pixel for pixel.
patch="$(px 48)x$(px 48)+$(px 8)+$(px 225)"
convert "$shot" -crop "$(px 48)x$(px 48)+$((client_x + $(px 8)))+$((client_y + $(px 225)))" +repage "$work/shown.png"
convert "$drawn" -crop "$patch" +repage "$work/doubled.png"
convert "$assets/idle-background.jpg" -filter Triangle -resize "$(px 480)x$(px 320)!" -crop "$patch" +repage \
  "$work/plain.png"
rmse() { (compare -metric RMSE "$1" "$2" null: 2>&1 || true) | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p'; }
to_doubled=$(rmse "$work/shown.png" "$work/doubled.png")
to_plain=$(rmse "$work/shown.png" "$work/plain.png")
echo "patch: RMSE $to_doubled to the doubled picture, $to_plain to the plain one grown"
if ((dpi == 192)); then
  check "the idle picture is the doubled one, drawn pixel for pixel" "yes" \
    "$(awk -v d="$to_doubled" -v p="$to_plain" 'BEGIN { print (d < 0.01 && p > 4 * d) ? "yes" : "no" }')"
else
  # Both are resampled smoothly here, so they differ less than at 192: the doubled
  # picture's detail still puts it nearer (1.4 times at 120 DPI, 2 at 144, seen here).
  check "the idle picture is the doubled one, resampled to its size" "yes" \
    "$(awk -v d="$to_doubled" -v p="$to_plain" 'BEGIN { print (d < 0.03 && p > 1.25 * d) ? "yes" : "no" }')"
fi

# --- A click at the scaled place --------------------------------------------------------
click_client "$(px 436)" "$(px 260)" # Begin, at 436,260 in the design
round_start=$(date +%s.%N)
check "the click reaches the game at Begin's twips" "yes" \
  "$(wait_log 'kelvaro.click: click 6540 3900' 10 && echo yes || echo no)"
check "the click on Begin starts the round" "yes" \
  "$(wait_log 'kelvaro.text: text countdown = ' 10 && echo yes || echo no)"
shot_window "$window" "$shots/wine-dpi$dpi-round.png"

# --- The name box at the DPI ------------------------------------------------------------
xdotool windowfocus --sync "$window" 2>/dev/null || true
# Sixty hits or more end the game at once with the name box (as in kesu.sh).
for _ in $(seq 80); do xdotool type --delay 1 abcdefghijklmnopqrstuvwxyz; done
# The verdict's title depends on the hits, which depend on how fast the keys went in.
for _ in $(seq 400); do
  grep -q 'kelvaro.box: box message' "$program_log" && break
  sleep 0.1
done
title=$(sed -n 's/.*kelvaro.box: box message //p' "$program_log" | head -n1)
[[ -n $title ]] || fail_now "no verdict box after the round"
verdict=$(wait_window "$title" 10) || fail_now "the verdict box $title is not on screen"
echo "the round ended after $(elapsed_since "$round_start") s"
wine_box_focus "$verdict" "the verdict box"
xdotool key Return
prompt=$(wait_window '最佳排名' 10) || fail_now "no name box titled 最佳排名 after the verdict"
wine_box_focus "$prompt" "the name box"
commit_text "$send_text" 最佳排名 "杜甫"
sleep 0.5
shot_screen "$shots/wine-dpi$dpi-name.png"
# At 96 DPI the box is 360 pixels wide inside its frame, its text field one line
# of the 9-point Song face high; here both grow with the DPI.
box=$(outer "$prompt")
echo "the name box: $box"
check_range "the name box is laid out at its 96-DPI width grown by the DPI" "$(px 360)" "$(px 500)" "${box%%x*}"
check_range "the name box's lines are lettered at $dpi DPI (its height)" "$(px 125)" "$(px 300)" \
  "$(echo "$box" | sed 's/^[0-9]*x\([0-9]*\) .*/\1/')"
xdotool key Return
# name4 holds the first start's default until the program writes the new first place.
for _ in $(seq 50); do
  [[ $(value name4) == 杜甫* ]] && break
  sleep 0.1
done
check "the name typed at $dpi DPI is stored" "[杜甫  ]" "[$(value name4)]"

wine_stop kesu
finish
