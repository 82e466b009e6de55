# A real input method for the end-to-end scripts: fcitx5 with its Pinyin engine on a
# D-Bus session of its own, reached by Qt programs through fcitx5's Qt 6 front end.
# Source it after lib.sh's e2e_begin (it needs $work and DISPLAY), then
#   start_fcitx5         a profile with keyboard-us and pinyin, input state shared by
#                        all windows (as a player's desktop often has it)
#   fcitx_state          0 no input context has the focus, 1 off (keyboard), 2 on (Pinyin)
#   wait_fcitx_state N SECONDS

start_fcitx5() {
  export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
  mkdir -p "$XDG_CONFIG_HOME/fcitx5/conf" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[GroupOrder]
0=Default
PROFILE
  cat >"$XDG_CONFIG_HOME/fcitx5/config" <<'CONFIG'
[Hotkey/TriggerKeys]
0=Control+space

[Behavior]
ActiveByDefault=False
ShareInputState=All
CONFIG
  # No cloud suggestions or spelling hints: what a word turns into stays the same.
  printf '[Behavior]\nCloudPinyinEnabled=False\n' >"$XDG_CONFIG_HOME/fcitx5/conf/pinyin.conf"

  local address
  address=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=3 3>"$work/dbus.pid") ||
    fail_now "no D-Bus session daemon"
  pids+=("$(cat "$work/dbus.pid")")
  export DBUS_SESSION_BUS_ADDRESS=$address
  # Only what a desktop's Qt program meets: the D-Bus front end Qt uses, X11 for the
  # candidate window, the Pinyin engine and its helpers.
  fcitx5 --disable=wayland,waylandim,kimpanel,notificationitem,notifications,ibusfrontend,fcitx4frontend,xim \
    >"$work/fcitx5.log" 2>&1 &
  pids+=($!)
  local deadline=$((SECONDS + 20))
  while ((SECONDS < deadline)); do
    [[ $(fcitx5-remote 2>/dev/null) =~ ^[0-2]$ ]] && { export QT_IM_MODULE=fcitx; return 0; }
    sleep 0.1
  done
  echo "FAIL: fcitx5 did not come up on its D-Bus session; its log:"
  sed 's/^/    /' "$work/fcitx5.log" | tail -n 20
  exit 1
}

# What fcitx5 knows of the input contexts: one line per context, "program:NAME ... focus:0|1".
fcitx_contexts() {
  dbus-send --session --print-reply --dest=org.fcitx.Fcitx5 /controller \
    org.fcitx.Fcitx.Controller1.DebugInfo 2>/dev/null | grep -o 'IC \[.*' || true
}

# The focused input context of PROGRAM: "text" when it takes composed text, "keys" when
# its window asked fcitx5 to pass the keys by (the Disable capability, bit 40, which
# Qt's front end sets for a focus that takes no input-method text), "" when none has
# the focus.
fcitx_focus() {  # fcitx_focus PROGRAM
  local line cap
  line=$(fcitx_contexts | grep "program:$1 " | grep 'focus:1' | head -n 1) || true
  [[ -n $line ]] || return 0
  cap=$(sed 's/.*cap:\([0-9a-fA-F]*\).*/\1/' <<<"$line")
  if (((16#$cap >> 40) & 1)); then echo keys; else echo text; fi
}

# Waits until PROGRAM's focused input context is of that kind: a box's text field takes
# composed text only once fcitx5 has made its context, and keys typed before that pass
# by the input method.
wait_fcitx_focus() {  # wait_fcitx_focus PROGRAM text|keys SECONDS
  local deadline=$((SECONDS + $3))
  while ((SECONDS < deadline)); do
    [[ $(fcitx_focus "$1") == "$2" ]] && return 0
    sleep 0.05
  done
  echo "fcitx5's input contexts:"; fcitx_contexts | sed 's/^/    /'
  return 1
}

fcitx_state() { fcitx5-remote 2>/dev/null || echo "?"; }

wait_fcitx_state() {  # wait_fcitx_state STATE SECONDS
  local deadline=$((SECONDS + $2))
  while ((SECONDS < deadline)); do
    [[ $(fcitx_state) == "$1" ]] && return 0
    sleep 0.05
  done
  return 1
}
