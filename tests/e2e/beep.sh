#!/usr/bin/env bash
# The beep of a wrong key, heard through a private PulseAudio server whose only
# sink is a null sink: eight misses typed at four a second during a round of
# kesu, its monitor recorded, the tones' onsets counted. Then the same with no
# sound server at all: nothing printed, the game goes on.
#   beep.sh KESU SCREENSHOT_DIR
# Exit 77 (skipped) when the program has not been built.
set -euo pipefail

kesu=${1:?kesu program} shots=${2:?screenshot folder}
here=$(dirname "$0")
. "$here/lib.sh"
e2e_begin "$kesu" -- pulseaudio parec /usr/bin/python3
fresh_store data

begin_at=(436 260) # begin, the Begin button
misses=8

# A server of our own, reached through its own socket folder, with a null sink.
export PULSE_RUNTIME_PATH="$work/pulse" PULSE_STATE_PATH="$work/pulse-state" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$PULSE_RUNTIME_PATH" "$PULSE_STATE_PATH"
mkdir -m 700 "$XDG_RUNTIME_DIR"
HOME="$work" pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=file:"$work/pulse.log" \
  --load=module-native-protocol-unix --load="module-null-sink sink_name=kelvaro_test" \
  >"$work/pulse.out" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [[ -S $PULSE_RUNTIME_PATH/native ]] && break
  sleep 0.1
done
[[ -S $PULSE_RUNTIME_PATH/native ]] || fail_now "the PulseAudio server did not start"

begin() {
  click "$window" "${begin_at[@]}"
  xdotool windowfocus --sync "$window"
  wait_focus "$window" 5 || fail_now "the game window does not take the keyboard focus"
}

# --- Eight misses at four a second ----------------------------------------------------------
start sound env QT_LOGGING_RULES="kelvaro.key=true;kelvaro.paint=true" "$kesu"
begin
parec -d kelvaro_test.monitor --format=s16le --rate=44100 --channels=1 --latency-msec=20 \
  >"$work/heard.raw" 2>"$work/parec.log" &
recorder=$!
pids+=("$recorder")
# The recorder's own clock: bytes of 16-bit mono at 44.1 kHz it has written.
recorded() { stat -c %s "$work/heard.raw" 2>/dev/null || echo 0; }
wait_recorded() { # wait_recorded BYTES: until the recording holds that much
  local deadline=$((SECONDS + 20))
  while (($(recorded) < $1)); do
    ((SECONDS < deadline)) || fail_now "the recorder wrote $(recorded) bytes, not $1; its log: $(cat "$work/parec.log")"
    sleep 0.05
  done
}
wait_recorded 44100 # half a second of silence before the first miss
for _ in $(seq "$misses"); do
  xdotool key 1
  sleep 0.25
done                                                       # a digit never falls; four a second
wait_log_count 'kelvaro.key: key 49 ' "$misses" 10 || true # counted below
wait_recorded $(($(recorded) + 132300))                    # a second and a half more: the last beep has sounded
kill -INT "$recorder"
wait "$recorder" 2>/dev/null || true
check "every miss reached the game" "$misses" "$(grep -c 'kelvaro.key: key 49 ' "$program_log")"
# Onsets: 5 ms windows; one starts where the level rises above a threshold after
# at least 30 ms below it.
heard=$(
  /usr/bin/python3 - "$work/heard.raw" <<'PY'
import array, sys
samples = array.array("h")
samples.frombytes(open(sys.argv[1], "rb").read())
window = 44100 // 200
levels = [max(map(abs, samples[i:i + window]), default=0) for i in range(0, len(samples), window)]
onsets, quiet, starts = 0, 100, []
for k, level in enumerate(levels):
    if level > 1500:
        if quiet >= 6:
            onsets += 1
            starts.append(k * 5)
        quiet = 0
    else:
        quiet += 1
print(onsets)
print("onsets at (ms):", starts, file=sys.stderr)
PY
)
check "$misses misses at four a second make $misses beeps" "$misses" "$heard"
check "the game printed nothing about sound" "" "$(grep -v '^kelvaro\.' "$program_log" || true)"
stop sound

# --- No sound server ------------------------------------------------------------------------------
start silent env PULSE_SERVER="unix:$work/no-such-socket" "$kesu"
begin
for _ in $(seq 3); do
  xdotool key 1
  sleep 0.25
done
wait_log_count 'kelvaro.key: key 49 ' 3 10 || fail_now "the misses did not reach the game"
after=$(frames)
wait_frame_after "$after" 5 || true # the frame after the last miss, if the program still paints
kill -0 "$program_pid" 2>/dev/null || fail_now "kesu ended after misses without a sound server"
check "without a sound server nothing is printed" "" "$(grep -v '^kelvaro\.' "$program_log" || true)"
stop silent
finish
