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

  # A session bus that starts no service on demand. The session's own configuration lets a
  # call to fcitx5's name start another fcitx5 from its service file, with every addon and
  # its log nowhere: a poll made before ours owns the name did, whenever fcitx5 started
  # slowly, and the two then fought over the name and the X selection.
  cat >"$work/bus.conf" <<BUS
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$XDG_RUNTIME_DIR</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
BUS
  local address
  address=$(dbus-daemon --config-file="$work/bus.conf" --fork --nopidfile --print-address=1 --print-pid=3 \
    3>"$work/dbus.pid") || fail_now "no D-Bus session daemon"
  pids+=("$(cat "$work/dbus.pid")")
  export DBUS_SESSION_BUS_ADDRESS=$address
  # Only what a desktop's Qt program meets: the D-Bus front end Qt uses, X11 for the
  # candidate window, the Pinyin engine and its helpers.
  fcitx5 --disable=wayland,waylandim,kimpanel,notificationitem,notifications,ibusfrontend,fcitx4frontend,xim \
    >"$work/fcitx5.log" 2>&1 &
  local fcitx5_pid=$!
  pids+=("$fcitx5_pid")
  local deadline=$((SECONDS + 30))
  while ((SECONDS < deadline)) && kill -0 "$fcitx5_pid" 2>/dev/null; do
    [[ $(fcitx5-remote 2>/dev/null) =~ ^[0-2]$ ]] && {
      export QT_IM_MODULE=fcitx
      return 0
    }
    sleep 0.1
  done
  echo "FAIL: fcitx5 did not come up on its D-Bus session ($(kill -0 "$fcitx5_pid" 2>/dev/null && echo running || echo gone)); its log:"
  sed 's/^/    /' "$work/fcitx5.log" | tail -n 20
  exit 1
}

# What fcitx5 knows of the input contexts: one line per context, "program:NAME ... focus:0|1".
fcitx_contexts() {
  dbus-send --session --print-reply --dest=org.fcitx.Fcitx5 /controller \
    org.fcitx.Fcitx.Controller1.DebugInfo 2>/dev/null | grep -o 'IC \[.*' || true
}

# PROGRAM's input context of that kind, focused or not, once its front end has set its
# capabilities (the last thing it does when fcitx5 has made it): "UUID focus:0|1". A "text"
# context takes composed text; a "keys" one asked fcitx5 to pass the keys by (the Disable
# capability, bit 40, which Qt's front end sets for a focus that takes no input-method text).
fcitx_context() { # fcitx_context PROGRAM text|keys
  local line cap kind
  while read -r line; do
    cap=$(sed 's/.*cap:\([0-9a-fA-F]*\).*/\1/' <<<"$line")
    ((16#$cap != 0)) || continue
    if (((16#$cap >> 40) & 1)); then kind=keys; else kind=text; fi
    [[ $kind == "$2" ]] || continue
    sed 's/^IC \[\([0-9a-fA-F]*\)\].*\(focus:[01]\).*/\1 \2/' <<<"$line"
    return 0
  done < <(fcitx_contexts | grep "program:$1 ")
}

# Waits until PROGRAM has an input context of that kind, and prints it. Not whether fcitx5
# records its focus: Qt's front end announces the focus over D-Bus and moves the context
# into the display's focus group over X, and when fcitx5 reads the move second, the move
# takes that focus away again (fcitx_group.py makes that order certain). fcitx5 gives the
# focus back at the context's first key, so a player never notices.
wait_fcitx_context() { # wait_fcitx_context PROGRAM text|keys SECONDS
  local deadline=$((SECONDS + $3)) found
  while ((SECONDS < deadline)); do
    found=$(fcitx_context "$1" "$2") && [[ -n $found ]] && {
      echo "$found"
      return 0
    }
    sleep 0.05
  done
  echo "no $2 input context of $1 within $3 s; fcitx5's contexts: $(fcitx_contexts | paste -sd' ')" >&2
  return 1
}

fcitx_state() { fcitx5-remote 2>/dev/null || echo "?"; }

wait_fcitx_state() { # wait_fcitx_state STATE SECONDS
  local deadline=$((SECONDS + $2))
  while ((SECONDS < deadline)); do
    [[ $(fcitx_state) == "$1" ]] && return 0
    sleep 0.05
  done
  return 1
}
