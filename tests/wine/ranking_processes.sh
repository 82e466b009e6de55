#!/usr/bin/env bash
# The ranking kept whole by real processes under Wine, one case a run:
#   tests/wine/ranking_processes.sh <prefix> <ranking_writer.exe> <case>
#   kill-terminate  200 writers end themselves with TerminateProcess, 0 to 3 ms after
#                   opening the store (odd runs) or after their first game's ranking (even)
#   kill-9          the same moments, the Wine process killed from outside with SIGKILL
#   two-copies      two copies of kesu playing 500 games each on the same values at once,
#                   reading every ranking back in a scope
# The writer plays whole games through the game's own ranking write; every writer first
# reads what the killed one left, and that must be whole and keep its first game.
set -euo pipefail
here=$(dirname "$0")
prefix=$1 writer=$2 case=$3
bash "$here/prefix.sh" "$prefix"
. "$here/prefix.sh" --env "$prefix"
wineserver -p30 >/dev/null 2>&1 || true

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
store="wine-ranking-$case-$$-$RANDOM"
mkfifo "$work/out"
exec 3<>"$work/out"
fail() {
  echo "ranking_processes $case: $*" >&2
  cat "$work/err" >&2 2>/dev/null || true
  exit 1
}

# Reads the writer's lines until one starts with $1; the line is left in $line.
until_line() {
  while IFS= read -r -t 60 line <&3; do
    line=${line%$'\r'}
    [[ $line == "$1"* ]] && return 0
  done
  fail "no '$1' from the writer (last line: ${line:-none})"
}

# "found whole <newest> <game1> <game2> <game3> [values]" after a kill must be whole, hold
# the last ranking seen or a newer one, and the killed writer's first game if it was in.
check_found() {
  local kill=$1 first=$2 firstWasIn=$3 words
  read -r -a words <<<"$line"
  [ "${words[1]}" = whole ] || fail "kill $kill: torn ranking: $line"
  local newest=${words[2]}
  if [ "$newest" != "$last" ] && [ "$newest" -lt "$first" ]; then
    fail "kill $kill: found game $newest, last seen $last"
  fi
  if [ "$firstWasIn" = 1 ] && [ "$newest" -lt "$first" ]; then
    fail "kill $kill: its first game, $first, was lost: $line"
  fi
  [ "$newest" != "$last" ] && advanced=$((advanced + 1))
  last=$newest
}

start=$SECONDS
case "$case" in
kill-terminate | kill-9)
  kills=200 last=-1 advanced=0 first=0 firstWasIn=0
  for ((kill = 1; kill <= kills; kill++)); do
    when=found
    ((kill % 2 == 0)) && when=ready
    delay=$((RANDOM % 3001))
    options=()
    [ "$case" = kill-terminate ] && options=(--terminate-after "$when" "$delay")
    wine "$writer" "$store" -1 1 0 "${options[@]}" >"$work/out" 2>>"$work/err" </dev/null &
    pid=$!
    until_line found
    ((kill > 1)) && check_found $((kill - 1)) "$first" "$firstWasIn"
    first=$((last + 1)) firstWasIn=0
    [ "$when" = ready ] && {
      until_line ready
      firstWasIn=1
    }
    if [ "$case" = kill-9 ]; then
      sleep "$(printf '0.%06d' "$delay")"
      kill -9 "$pid"
    fi
    status=0
    wait "$pid" 2>/dev/null || status=$?
    case "$case:$status" in
    kill-terminate:9 | kill-9:137) ;;
    *) fail "kill $kill: the writer ended with $status instead of being killed" ;;
    esac
  done
  wine "$writer" "$store" 0 1 1 >"$work/out" 2>>"$work/err" </dev/null &
  until_line found
  wait $!
  check_found "$kills" "$first" "$firstWasIn"
  echo "$case: $kills kills, $advanced of them after at least one new ranking; last game $last;" \
    "$((SECONDS - start)) s"
  ;;
two-copies)
  games=500
  for copy in 0 1; do
    wine "$writer" "$store" "$copy" 2 "$games" --check-each --wait-for "$(winepath -w "$work/go")" \
      >"$work/copy$copy" 2>>"$work/err" </dev/null &
    pids[copy]=$!
  done
  for copy in 0 1; do
    for _ in $(seq 600); do
      grep -q '^found' "$work/copy$copy" && break
      sleep 0.1
    done
  done
  touch "$work/go"
  for copy in 0 1; do
    wait "${pids[copy]}" || fail "copy $copy ended with $?"
    grep -q "^read back $games torn 0" "$work/copy$copy" ||
      fail "copy $copy: $(grep -E '^(torn|read back)' "$work/copy$copy" | tr -d '\r')"
  done
  wine "$writer" "$store" 0 1 0 --terminate-after found 0 >"$work/out" 2>>"$work/err" </dev/null &
  until_line found
  wait $! || true
  read -r -a words <<<"$line"
  # Each game was placed into the ranking as it stood then: the three best of both stay.
  expected="whole $((2 * games - 1)) $((2 * games - 1)) $((2 * games - 2)) $((2 * games - 3))"
  [ "${words[*]:1:5}" = "$expected" ] || fail "the last ranking lost a place: $line"
  echo "two-copies: 2 × $games games, 0 torn read-backs, last ranking ${words[*]:6}; $((SECONDS - start)) s"
  ;;
*) fail "unknown case" ;;
esac
if [ -s "$work/err" ]; then
  fail "the writers wrote to standard error"
fi
