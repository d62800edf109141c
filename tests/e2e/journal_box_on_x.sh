#!/bin/bash
# The box about a save journal that cannot be read, as the staged program
# shows it on a real 640x480 X screen (Xvfb with a window manager): a copy of
# the stage gets a damaged journal in game/data, the program is started, and
# once the box is up every window must lie within the screen. The screen is
# saved as a PNG picture for people to look at.
#
# journal_box_on_x.sh <the staged hollowmark binary> <picture to write>
set -u
set -m
program=$1
picture=$2
work=$(mktemp -d)
pids=()

# The program waits in its box for a click that never comes: it is killed.
finish() {
  for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

cp -r "$(dirname "$program")/game" "$work/game" || fail "no game tree beside $program"
cp "$program" "$work/hollowmark"
printf 'not a journal at all' > "$work/game/data/.commit-4242-0.journal"

# The server takes a free display number and names it.
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "no X server"
export DISPLAY=:$(head -1 "$work/display")
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
(cd "$work" && SDL_AUDIODRIVER=dummy exec ./hollowmark >"$work/log" 2>&1) &
pids+=($!)

# The windows straight under the root, each as "width height x y", that are
# big enough to be more than a window manager's helpers.
top_windows() {
  xwininfo -root -tree 2>/dev/null |
    sed -n 's/^     0x[0-9a-f]* .*  \([0-9]*\)x\([0-9]*\)+\(-*[0-9]*\)+\(-*[0-9]*\)  .*$/\1 \2 \3 \4/p' |
    awk '$1 >= 100 && $2 >= 100'
}

# The box is up once a second window of that size stands beside the game's.
for _ in $(seq 600); do
  [ "$(top_windows | wc -l)" -ge 2 ] && break
  sleep 0.1
done
[ "$(top_windows | wc -l)" -ge 2 ] || fail "no box within 60 s; the program said: $(cat "$work/log")"
sleep 1  # drawn
mkdir -p "$(dirname "$picture")"
xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$picture" || fail "the screen could not be saved"
grep -q "cannot be read" "$work/log" || fail "the program did not report the journal: $(cat "$work/log")"
while read -r w h x y; do
  if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + w)) -gt 640 ] || [ $((y + h)) -gt 480 ]; then
    fail "a window of ${w}x${h} at ($x, $y) does not fit the 640x480 screen"
  fi
  echo "ok: a window of ${w}x${h} at ($x, $y)"
done < <(top_windows)
echo "ok: the screen is in $picture"
