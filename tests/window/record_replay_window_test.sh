#!/usr/bin/env bash
# A session played in the window build (SDL's offscreen driver) and recorded
# there replays headless to the same end: the same prints (scenes in order,
# the predator's place), the same store. The session: the autopilot's road
# through the menus and a won level 1 (recorded headless, then played again
# in the window), then by the window's own input the next level, a pause, a
# focus lost and back, steering by key and finger, and that level lost on time.
# Usage: record_replay_window_test.sh PATH/TO/tidebite   (exit 77: skipped)
set -u
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $1"; failures=$((failures + 1)); }
common=(--set frame_time=0.033)

"$game" --headless --prefs "$work/auto.prefs" --autoplay 1 --seed 5 "${common[@]}" --record "$work/auto.rec" \
  >"$work/auto.out" 2>"$work/auto.err" || { echo "FAIL the autopilot's recording"; cat "$work/auto.err"; exit 1; }
grep -q 'outcome=won' "$work/auto.out" || { echo "FAIL the autopilot won level 1"; cat "$work/auto.out"; exit 1; }

{
  cat "$work/auto.rec"
  cat <<'SCRIPT'
print scene
print prefs Condition
print prefs UnlockedLevel
window click Result/Panels/Win Panel/Next
wait 4
window ad close
wait 0.5
print scene
print prefs LevelCondition
print pos Predators/Shark 0
window key down w
wait 1
window key up w
window drag 200 500 320 450 1
print pos Predators/Shark 0
window click Canvas/Pause Button
wait 0.3
window ad close
print timescale
focus lost
wait 2
focus gained
window click Canvas/Pause Panel/Panel/Resume
wait 0.5
print timescale
print pos Predators/Shark 0
wait 80
print scene
print prefs Condition
print prefs LevelCondition
window ad close
wait 1
print scene
quit
SCRIPT
} >"$work/window.script"

SDL_VIDEODRIVER=offscreen "$game" --windowed 640x360 --prefs "$work/window.prefs" --script "$work/window.script" \
  --record "$work/window.rec" >"$work/window.out" 2>"$work/window.err"
code=$?
if grep -q 'no display' "$work/window.out" "$work/window.err"; then
  echo "SKIP no window could be opened: $(cat "$work/window.out")"
  exit 77
fi
[[ $code -eq 0 ]] || { fail "the window run (exit $code)"; tail -5 "$work/window.err"; }
for kind in 'event pointer down' 'event pointer move' 'event key down w' 'focus lost' 'focus gained' 'click ' 'axis '; do
  grep -q "^$kind" "$work/window.rec" || fail "the window's recording holds \"$kind\""
done
# The road in order: level 1 won, level 2 played, paused, lost.
expected=('scene GameOver' 'prefs Condition 1' 'prefs UnlockedLevel 2' 'scene Level1' 'prefs LevelCondition 2'
          'timescale 0' 'timescale 1' 'scene GameOver' 'prefs Condition 2')
at=0
for line in "${expected[@]}"; do
  found=$(tail -n +$((at + 1)) "$work/window.out" | grep -n -m1 -x -F "$line" | cut -d: -f1)
  [[ -n $found ]] || { fail "the window session printed, in order: $line"; break; }
  at=$((at + found))
done
positions=$(grep -c '^pos Predators/Shark 0' "$work/window.out")
[[ $positions -eq 3 ]] || fail "three places of the predator printed ($positions)"
[[ $(grep '^pos' "$work/window.out" | sort -u | wc -l) -eq 3 ]] || fail "the key and the finger moved the predator"

"$game" --headless --prefs "$work/replay.prefs" --script "$work/window.rec" >"$work/replay.out" 2>"$work/replay.err" ||
  { fail "the headless replay"; tail -5 "$work/replay.err"; }
diff "$work/window.out" "$work/replay.out" >/dev/null ||
  { fail "the replay's prints differ"; diff "$work/window.out" "$work/replay.out" | head -20; }
diff "$work/window.prefs" "$work/replay.prefs" >/dev/null ||
  { fail "the replay's store differs"; diff "$work/window.prefs" "$work/replay.prefs" | head -20; }
grep -c 'suspended: time stands still' "$work/replay.err" | grep -qx 1 || fail "the replay's focus loss suspends once"

echo "window record_replay: $failures failed"
[[ $failures -eq 0 ]]
