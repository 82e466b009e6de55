#!/usr/bin/env bash
# kesu.exe under Wine on a display at 200 % (192 DPI), in a copy of the tests'
# prefix made once beside it with the display's DPI raised (the shared
# prefix stays at 96):
#   the client area is 948x632 and shows the doubled idle picture pixel for
#     pixel, not the plain one blown up;
#   a click on the Begin button where it now is, at twice its design place,
#     reaches the game at the button's twips and starts the round;
#   the name box after the round is laid out and lettered for 192 DPI too,
#     and takes a Chinese name.
#   dpi.sh PREFIX KESU.exe SCREENSHOT_DIR SEND_TEXT.exe
# Exit 77 (skipped) when the program has not been built.
set -euo pipefail

prefix=${1:?Wine prefix} kesu=${2:?kesu.exe} shots=${3:?screenshot folder} send_text=${4:?send_text.exe}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
wine_begin "$prefix" "$kesu"
assets="$here/../../assets/kesu"

# --- The prefix at 192 DPI ------------------------------------------------------------
scratch="$prefix-192dpi"
(
  exec 9>"$scratch.lock"
  flock 9
  [[ -e $scratch/.kelvaro-192dpi ]] && exit 0
  rm -rf "$scratch"
  cp -a "$prefix" "$scratch"
  . "$here/prefix.sh" --env "$scratch"
  # The screen's DPI, as the display settings write it, and the one fonts are made for.
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1
  wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
    /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w
  touch "$scratch/.kelvaro-192dpi"
) || fail_now "the prefix at 192 DPI could not be made"
bash "$here/prefix.sh" "$scratch" || fail_now "the prefix at 192 DPI lacks the tests' settings"
. "$here/prefix.sh" --env "$scratch"
wineserver -p30 >/dev/null 2>&1 || true

wine_fresh_store
wine_start kesu "$kesu"
shot_window "$window" "$shots/wine-dpi192-idle.png"

# --- The client area, found from the doubled picture -----------------------------------
client=$(client_geometry "$window" "$assets/idle-background@2x.jpg" 2)
check "at 192 DPI the client area is 948x632" "948x632" "${client%% at *}"
read -r client_x client_y <<<"$(echo "${client#* at }" | tr , ' ')"
[[ $client_x =~ ^[0-9]+$ && $client_y =~ ^[0-9]+$ ]] || fail_now "the client area was not found: $client"
shot="$work/client.png" # the window as client_geometry took it

# A patch of the trees, clear of every element: as the doubled picture has it, and farther
# from the plain picture scaled up than from the doubled one.
convert "$shot" -crop "96x96+$((client_x + 16))+$((client_y + 450))" +repage "$work/shown.png"
convert "$assets/idle-background@2x.jpg" -crop 96x96+16+450 +repage "$work/doubled.png"
convert "$assets/idle-background.jpg" -scale 200% -crop 96x96+16+450 +repage "$work/plain.png"
rmse() { (compare -metric RMSE "$1" "$2" null: 2>&1 || true) | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p'; }
to_doubled=$(rmse "$work/shown.png" "$work/doubled.png")
to_plain=$(rmse "$work/shown.png" "$work/plain.png")
echo "patch: RMSE $to_doubled to the doubled picture, $to_plain to the plain one scaled up"
check "the idle picture is the doubled one, drawn pixel for pixel" "yes" \
  "$(awk -v d="$to_doubled" -v p="$to_plain" 'BEGIN { print (d < 0.01 && p > 4 * d) ? "yes" : "no" }')"

# --- A click at the scaled place --------------------------------------------------------
click_client 872 520 # Begin, at 436,260 in the design
round_start=$(date +%s.%N)
check "the click reaches the game at Begin's twips" "yes" \
  "$(wait_log 'kelvaro.click: click 6540 3900' 10 && echo yes || echo no)"
check "the click on Begin starts the round" "yes" \
  "$(wait_log 'kelvaro.text: text countdown = ' 10 && echo yes || echo no)"
shot_window "$window" "$shots/wine-dpi192-round.png"

# --- The name box at 192 DPI ------------------------------------------------------------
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
shot_screen "$shots/wine-dpi192-name.png"
# At 96 DPI the box is 360 pixels wide inside its frame, its text field one line
# of the 9-point Song face high; here both double.
box=$(outer "$prompt")
echo "the name box: $box"
check_range "the name box is laid out at twice its 96-DPI width" 720 1000 "${box%%x*}"
check_range "the name box's lines are lettered at 192 DPI (its height)" 250 600 \
  "$(echo "$box" | sed 's/^[0-9]*x\([0-9]*\) .*/\1/')"
xdotool key Return
# name4 holds the first start's default until the program writes the new first place.
for _ in $(seq 50); do
  [[ $(value name4) == 杜甫* ]] && break
  sleep 0.1
done
check "the name typed at 192 DPI is stored" "[杜甫  ]" "[$(value name4)]"

wine_stop kesu
finish
