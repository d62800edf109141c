#!/bin/bash
# The staged program started as a user starts it, on SDL's dummy display and
# sound: SIGTERM (or SIGINT) while the introduction plays, and SIGTERM at the
# start menu, end it normally within 2 seconds. Prints the program's
# resident memory at the start menu. It runs a copy of the stage: a copy of
# the game someone plays from the stage meanwhile holds that game folder.
#
# staged_program_quits.sh <the staged hollowmark binary>
set -u
# Job control: without it a script's background commands start with SIGINT
# ignored, as no user's program does.
set -m
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$(dirname "$1")/game" "$work/game" || { echo "FAIL: no game tree beside $1"; exit 1; }
cp "$1" "$work/hollowmark"
program=$work/hollowmark
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
intro=hmkintro.avi
pid=

fail() {
  echo "FAIL: $*"
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  exit 1
}

# True while the program has the introduction open.
intro_open() { ls -l "/proc/$pid/fd" 2>/dev/null | grep -q "$intro"; }
# True once the program is gone (or only waits to be reaped).
gone() {
  local state
  state=$(ps -o stat= -p "$pid" 2>/dev/null)
  [ -z "$state" ] || [ "${state:0:1}" = Z ]
}

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local limit=$1
  shift
  local tries=$((limit * 20))
  while ! "$@"; do
    gone && return 1
    tries=$((tries - 1))
    [ "$tries" -le 0 ] && return 1
    sleep 0.05
  done
}

# Sends the signal; the program must end within 2 seconds with status 0.
ends_on() {
  local signal=$1 where=$2
  kill "-$signal" "$pid"
  local tries=40
  while ! gone; do
    tries=$((tries - 1))
    [ "$tries" -le 0 ] && fail "still running 2 s after SIG$signal $where"
    sleep 0.05
  done
  wait "$pid"
  local status=$?
  [ "$status" -eq 0 ] || fail "SIG$signal $where: exit status $status"
  echo "ok: SIG$signal $where ended the program"
  pid=
}

for signal in TERM INT; do
  "$program" &
  pid=$!
  wait_for 60 intro_open || fail "the introduction never started"
  sleep 0.3
  intro_open || fail "the introduction ended too soon to be interrupted"
  ends_on "$signal" "during the introduction"
done

"$program" &
pid=$!
wait_for 60 intro_open || fail "the introduction never started"
wait_for 120 eval '! intro_open' || fail "the introduction never ended"
sleep 0.5
gone && fail "the program ended by itself at the start menu"
echo "resident memory at the start menu: $(grep VmRSS "/proc/$pid/status" | tr -s ' \t' ' ')"
ends_on TERM "at the start menu"
