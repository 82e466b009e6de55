#!/usr/bin/env bash
# Both programs in a Wayland session, with Qt's Wayland plugin installed and a real
# compositor (Weston, headless): with an X server as well (XWayland's place) they open
# their windows on X11, where a window can place itself and stay on top; without one
# they run on Wayland itself. Either way they print nothing at start.
#   wayland_session.sh KESU KESU130 SCREENSHOT_DIR
# Exit 77 (skipped) when the programs have not been built.
set -euo pipefail

kesu=${1:?kesu program} kesu130=${2:?kesu130 program} shots=${3:?screenshot folder}
. "$(dirname "$0")/lib.sh"
e2e_begin "$kesu" "$kesu130" -- weston
[[ -n $(find /usr/lib -path '*qt6/plugins/platforms/libqwayland-generic.so' -print -quit) ]] ||
  fail_now "Qt's Wayland plugin (qt6-wayland) is not installed"

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
weston --backend=headless-backend.so --socket=wayland-kelvaro --idle-time=0 --no-config \
  >"$work/weston.log" 2>&1 &
pids+=($!)
deadline=$((SECONDS + 20))
until [[ -S $XDG_RUNTIME_DIR/wayland-kelvaro ]]; do
  ((SECONDS < deadline)) || {
    sed 's/^/    /' "$work/weston.log"
    fail_now "Weston did not start"
  }
  sleep 0.05
done
export WAYLAND_DISPLAY=wayland-kelvaro XDG_SESSION_TYPE=wayland
unset QT_QPA_PLATFORM

# What a start printed besides the diagnostics the script asked for.
printed() { grep -v '^kelvaro\.' "$program_log" || true; }

for program in "$kesu" "$kesu130"; do
  name=$(basename "$program")
  fresh_store "$name-x11"
  start "$name-x11" "$program" # waits for its window on the X server
  echo "ok: $name opens its window on X11 in a Wayland session"
  check "$name prints nothing at start in a Wayland session with X11" "" "$(printed)"
  stop "$name-x11"

  fresh_store "$name-wayland"
  program_log="$work/$name-wayland.log"
  env -u DISPLAY QT_LOGGING_RULES="kelvaro.paint=true" "$program" >"$program_log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
  deadline=$((SECONDS + 20))
  until grep -q 'kelvaro.paint: frame' "$program_log"; do
    kill -0 "$program_pid" 2>/dev/null || fail_now "$name ended on Wayland alone"
    ((SECONDS < deadline)) || fail_now "$name painted no frame on Wayland alone within 20 s"
    sleep 0.05
  done
  echo "ok: $name paints its window on Wayland alone"
  check "$name prints nothing at start on Wayland alone" "" "$(printed)"
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null || true
done
finish
