#!/usr/bin/env bash
# A reward is on disk by the time its line is logged: the game killed with
# SIGKILL right after that line still has it at the next start.
# Usage: reward_kill_test.sh PATH/TO/tidebite
set -u
game="$1"
work=$(mktemp -d)
pid=""
trap '[[ -n "$pid" ]] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fail() {
  echo "FAIL reward-kill: $1"
  tail -n 20 "$work/log"
  exit 1
}

# The driver reads its script from a pipe kept open, so after the last line
# the game waits for more and stands still until it is killed.
mkfifo "$work/script"
"$game" --headless --prefs "$work/prefs" --log "$work/log" --set culture=en-GB --script - \
  <"$work/script" >"$work/out" 2>/dev/null &
pid=$!
exec 3>"$work/script"
# A cooldown begun long ago: the button is ready at the main menu.
printf '%s\n' 'prefs settext timesaved 01/01/2020 10:00:00' 'wait 4' 'click Main Menu/Daily Reward' 'wait 4' >&3

for _ in $(seq 1 600); do
  grep -q "Daily Reward reward:" "$work/log" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || fail "the game ended before the reward"
  sleep 0.05
done
kill -9 "$pid"
wait "$pid" 2>/dev/null
pid=""
exec 3>&-

grep -q "Daily Reward reward: UnlockedLevel = 2; VideoPlayed = 1" "$work/log" || fail "no reward line"
grep -qx "UnlockedLevel = int 2" "$work/prefs" || fail "the unlocked level is not on disk"
grep -qx "VideoPlayed = int 1" "$work/prefs" || fail "the played video is not on disk"
echo "reward-kill: passed"
