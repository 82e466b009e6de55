#!/usr/bin/env bash
# The Windows installer as a player uses it, under Wine in the tests' prefix:
#   installed silently: both programs under Program Files\Kelvaro, the Start-menu
#     entries, the Add/Remove Programs entry, the settings key with the Users group
#     allowed to write it, a ranking from before left alone;
#   each program describes itself: its own edition in its version resource;
#   the installed kesu.exe starts and shows its window; while it runs, neither a silent
#     uninstall nor a silent install over it changes anything, and both say so in their
#     exit code;
#   uninstalled silently: the files, entries and the Add/Remove Programs entry are
#     gone, the ranking is kept;
#   its pages in English under every language but Chinese;
#   installed through its pages with the keyboard (Next, Install, Finish): the
#     finish page offers to start the game, and the game it starts is the shell's
#     child, not the installer's (the player's rights, not the installer's).
#   install_windows.sh PREFIX KELVARO-SETUP.exe BUILT-PROGRAMS-FOLDER KEY_ACCESS.exe SCREENSHOT_DIR
#                      EXE_FACTS.exe PROCESS_FACTS.exe
# Every check looks at what the installer did, not only at its exit code.
set -euo pipefail

prefix=${1:?Wine prefix} setup=${2:?kelvaro-setup.exe} built=${3:?folder of the built programs}
key_access=${4:?key_access.exe} shots=${5:?screenshot folder} exe_facts=${6:?exe_facts.exe}
process_facts=${7:?process_facts.exe}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../wine/lib.sh"
e2e_begin -- wine wineserver iconv cmp
[[ -f $setup ]] || {
  echo "FAIL: $setup was not built (is nsis installed?)"
  exit 1
}
bash "$here/../wine/prefix.sh" "$prefix" || fail_now "the Wine prefix could not be made"
. "$here/../wine/prefix.sh" --env "$prefix"
# The suites before this one leave a server waiting for more programs: end it, so that
# `wineserver -w` below waits for the installer's programs only. Nothing else runs now. It is
# waited for until it has gone, so that the next program starts a server of its own rather
# than meeting the one going down.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true

folder="$WINEPREFIX/drive_c/Program Files/Kelvaro"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Kelvaro"
arp='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelvaro'

exported() { # exported KEY: the key's values as `wine reg export` writes them, in UTF-8
  local file="$work/export-$RANDOM.reg"
  wine reg export "$1" "Z:$(echo "$file" | tr / '\\')" /y >/dev/null 2>&1 || true
  [[ -f $file ]] && iconv -f UTF-16 -t UTF-8 "$file" | tr -d '\r' | grep '^"' || true
}

# Whatever an interrupted run left behind.
if [[ -f $folder/uninstall.exe ]]; then
  wine "$folder/uninstall.exe" /S >/dev/null 2>&1 || true
  wineserver -w
fi
rm -rf "$folder" "$menu"
wine reg delete "$arp" /f >/dev/null 2>&1 || true
wine_fresh_store
# A ranking from an earlier installation.
wine reg add 'HKLM\Software\mtq\kesu' /v Ver2 /t REG_SZ /d 1.33 /f >/dev/null 2>&1
wine reg add 'HKLM\Software\mtq\kesu' /v kesu4 /t REG_SZ /d 777 /f >/dev/null 2>&1

# --- Install ---------------------------------------------------------------------------
wine "$setup" /S >"$work/setup.log" 2>&1 || true
# Wine keeps a key's permissions in memory only (its registry files do not hold them),
# so they are read while the installer's server still runs.
access=$(wine "$key_access" 'Software\mtq\kesu' 2>/dev/null | tr -d '\r' || true)
# What each program says of itself, read by the system's version API while this server still
# runs (the first program of a server started afresh has been seen to print nothing at all).
facts() { # facts PROGRAM.exe: exe_facts' line, or what went wrong with it
  local out rc=0
  out=$(wine "$exe_facts" "$folder/$1" 2>"$work/facts.err") || rc=$?
  out=$(tr -d '\r' <<<"$out")
  if [[ -n $out ]]; then
    echo "$out"
  else
    echo "exe_facts printed nothing (exit code $rc); its standard error:"
    sed 's/^/  /' "$work/facts.err"
  fi
}
kesu_facts=$(facts kesu.exe)
kesu130_facts=$(facts kesu130.exe)
wineserver -w

for program in kesu.exe kesu130.exe; do
  check "installed $program is the built one" "same" \
    "$(cmp -s "$folder/$program" "$built/$program" && echo same || echo "differs or is missing")"
done
check "the uninstaller is installed" "yes" "$([[ -f $folder/uninstall.exe ]] && echo yes || echo no)"
check "Start-menu entries, in Chinese and English, none to uninstall (Add/Remove Programs is its place)" \
  "Kelvaro 打字游戏 - Typing Game.lnk
Kelvaro 打字游戏 标准版 - Standard Edition.lnk" "$(ls "$menu" 2>/dev/null | LC_ALL=C sort)"
check "kesu.exe describes itself as edition 1.33" \
  "FileVersion=1.33.0 ProductVersion=1.33.0 FileDescription=Kelvaro typing game, edition 1.33" \
  "$kesu_facts"
check "kesu130.exe describes itself as the standard edition 1.30" \
  "FileVersion=1.30.0 ProductVersion=1.30.0 FileDescription=Kelvaro typing game, standard edition 1.30" \
  "$kesu130_facts"
entry=$(exported "$arp")
check "Add/Remove Programs: name" '"DisplayName"="Kelvaro 打字游戏 (Typing Game)"' "$(grep '^"DisplayName"' <<<"$entry" || true)"
check "Add/Remove Programs: silent uninstall" \
  '"QuietUninstallString"="\"C:\\Program Files\\Kelvaro\\uninstall.exe\" /S"' \
  "$(grep '^"QuietUninstallString"' <<<"$entry" || true)"
check "Add/Remove Programs: icon" '"DisplayIcon"="C:\\Program Files\\Kelvaro\\kesu.exe,0"' \
  "$(grep '^"DisplayIcon"' <<<"$entry" || true)"
# SDDL of the key: the Users group (BU) may read it, set values and make subkeys.
check "settings key: Users may read and write it" "(A;OICI;CCDCLCSWRPRC;;;BU)" \
  "$(grep -o '(A;OICI;CCDCLCSWRPRC;;;BU)' <<<"$access" || echo "$access")"
check "the earlier ranking is left as it was" "777" "$(value kesu4)"

# --- The installed game starts ------------------------------------------------------------
wine_start installed-kesu "$folder/kesu.exe"
shot_window "$window" "$shots/wine-installed-kesu.png"
check "the installed kesu.exe shows its window, 474 wide inside Wine's frame" "yes" \
  "$(
    w=$(xwininfo -id "$window" | awk '/Width:/ { print $2 }')
    ((w >= 474 && w <= 490)) && echo yes || echo "no: $w"
  )"

# --- Uninstalling and installing over the running game ---------------------------------------
# Run in place (_?=), the uninstaller's exit code is its own. The folder must follow _?=
# unquoted, so it is given by its short name: Wine would quote an argument with a space.
files_and_entry() { # "files entry", "gone gone", or a torn state in between
  printf '%s %s' "$([[ -f $folder/kesu.exe && -f $folder/uninstall.exe ]] && echo files || echo gone)" \
    "$([[ -n $(exported "$arp") ]] && echo entry || echo gone)"
}
code=0
wine "$folder/uninstall.exe" /S "_?=C:\PROGRA~1\Kelvaro" >"$work/uninstall-running.log" 2>&1 || code=$?
check_range "a silent uninstall while kesu.exe runs fails (exit code)" 1 255 "$code"
check "a silent uninstall while kesu.exe runs leaves files and entry in place" "files entry" "$(files_and_entry)"
# As Add/Remove Programs runs it: a copy of the uninstaller does the work.
wine "$folder/uninstall.exe" /S >>"$work/uninstall-running.log" 2>&1 || true
for _ in $(seq 100); do
  pgrep -f 'Un_[A-Za-z]*\.exe|Au_\.exe' >/dev/null || break
  sleep 0.1
done
check "an uninstall through Add/Remove Programs while kesu.exe runs leaves files and entry in place" \
  "files entry" "$(files_and_entry)"
# A file the install would put back shows whether it went ahead.
rm "$folder/kesu130.exe"
code=0
wine "$setup" /S >"$work/setup-running.log" 2>&1 || code=$?
check_range "a silent install over the running kesu.exe fails (exit code)" 1 255 "$code"
check "a silent install over the running kesu.exe installs nothing" "missing" \
  "$([[ -f $folder/kesu130.exe ]] && echo "installed" || echo missing)"
wine_stop "installed kesu.exe"
ranking=$(values)
check "the installed game kept the earlier ranking" "777" "$(value kesu4)"

# --- Uninstall ----------------------------------------------------------------------------
# uninstall.exe copies itself away and returns at once; the copy does the work.
wine "$folder/uninstall.exe" /S >"$work/uninstall.log" 2>&1 || true
wineserver -w
check "uninstalled: Program Files\\Kelvaro is gone" "gone" "$([[ -e $folder ]] && ls "$folder" || echo gone)"
check "uninstalled: the Start-menu entries are gone" "gone" "$([[ -e $menu ]] && ls "$menu" || echo gone)"
check "uninstalled: the Add/Remove Programs entry is gone" "" "$(exported "$arp")"
check "uninstalled: the ranking is kept" "$ranking" "$(values)"
[[ -n $ranking ]] || {
  echo "FAIL: there was no ranking to keep"
  failures=$((failures + 1))
}

# --- Installed through its pages; the finish page starts the game ---------------------------
facts() { wine "$process_facts" "$@" 2>/dev/null | tr -d '\r'; }
page() { facts page "$setup_winpid"; }
wait_page() { # wait_page PATTERN SECONDS: the installer's page, once it matches
  local seen=
  for _ in $(seq $(($2 * 4))); do
    seen=$(page)
    [[ $seen =~ $1 ]] && {
      echo "$seen"
      return 0
    }
    sleep 0.25
  done
  echo "$seen"
  return 1
}
next() { # next: Return on the installer's window, its focused default button
  xdotool windowfocus --sync "$setup_window" 2>/dev/null || true
  wait_focus "$setup_window" 5 || fail_now "the installer does not take the keyboard focus: $(focus_report)"
  xdotool key Return
}
wine "$setup" >"$work/setup-pages.log" 2>&1 &
setup_pid=$!
pids+=("$setup_pid")
setup_window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$setup_pid" --name . | head -n1) || true
[[ -n $setup_window ]] || fail_now "the installer shows no window within 30 s"
setup_winpid=$(facts processes kelvaro-setup.exe | sed -n 's/^pid=\([0-9]*\) .*/\1/p' | head -n1)
[[ -n $setup_winpid ]] || fail_now "the installer's process is not listed: $(facts processes kelvaro-setup.exe)"
seen=$(wait_page '^other$' 20) || fail_now "the installer's welcome page did not come: $seen"
next
seen=$(wait_page '^directory$' 20) || fail_now "Next did not lead to the folder's page: $seen"
next
seen=$(wait_page '^finish' 60) || fail_now "Install did not lead to the finish page: $seen"
check "the finish page offers to start the game, ticked" "finish checked" "$seen"
shot_screen "$shots/wine-setup-finish.png"
next
game=$(wait_window '^Kelvaro$' 30) || fail_now "Finish did not start the game: $(facts processes kesu.exe)"
echo "ok: Finish with the box ticked starts the game"
game_parent=$(facts processes kesu.exe | sed -n 's/.* parent=\([0-9]*\)$/\1/p' | head -n1)
check "the game the finish page starts is not the installer's child (installer $setup_winpid)" "yes" \
  "$([[ -n $game_parent && $game_parent != "$setup_winpid" ]] && echo yes || echo "no: its parent is ${game_parent:-unknown}")"
window=$game
wine_close_request
for _ in $(seq 100); do
  [[ -z $(facts processes kesu.exe) ]] && break
  sleep 0.1
done
check "the started game ends when its window is closed" "" "$(facts processes kesu.exe)"
wine "$folder/uninstall.exe" /S >>"$work/uninstall.log" 2>&1 || true
wineserver -w
check "uninstalled again: Program Files\\Kelvaro is gone" "gone" "$([[ -e $folder ]] && ls "$folder" || echo gone)"

# --- Its language: English for every Windows but a Chinese one ---------------------------
# Wine takes the user's interface language from LANG. The welcome page's title is enough.
for lang in de_DE fr_FR en_US zh_CN; do
  want="Kelvaro 打字游戏 Setup"
  [[ $lang == zh_CN ]] && want="Kelvaro 打字游戏 安装"
  LANG=$lang.UTF-8 LC_ALL= LC_MESSAGES= LANGUAGE= wine "$setup" >"$work/setup-$lang.log" 2>&1 &
  lang_pid=$!
  pids+=("$lang_pid")
  shown=$(timeout 30 xdotool search --sync --onlyvisible --pid "$lang_pid" --name . | head -n1) || true
  check "the installer under $lang speaks $([[ $lang == zh_CN ]] && echo Chinese || echo English)" "$want" \
    "$([[ -n $shown ]] && xdotool getwindowname "$shown" 2>/dev/null || echo "no window")"
  kill "$lang_pid" 2>/dev/null || true
  wait "$lang_pid" 2>/dev/null || true
done

wine_fresh_store
wineserver -w
finish
