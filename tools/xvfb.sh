# A private X server for tests, the benchmark and the tours. Source it, then
#   start_private_xvfb WORKDIR   sets DISPLAY and xvfb_pid, or fails saying why.
#
# -noreset: without it Xvfb resets whenever its last client disconnects, and a
# program that connects during the reset is refused ("Couldn't open X11
# display"), which is exactly the moment one program has quit and the next one
# starts. -displayfd picks a free display number and tells it once the server
# listens; the server is then asked to answer before any client is started.

start_private_xvfb() { # start_private_xvfb WORKDIR
  local dir=$1 answered=0
  Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 200); do
    [[ -s $dir/display ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [[ ! -s $dir/display ]]; then
    echo "FAIL: Xvfb did not start; its log:" >&2
    sed 's/^/    /' "$dir/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$(cat "$dir/display")"
  for _ in $(seq 200); do
    if xdpyinfo >/dev/null 2>&1; then
      answered=1
      break
    fi
    sleep 0.05
  done
  if ((!answered)); then
    echo "FAIL: Xvfb on $DISPLAY does not answer after 10 s; its log:" >&2
    sed 's/^/    /' "$dir/xvfb.log" >&2
    return 1
  fi
}
