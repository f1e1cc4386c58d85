#!/usr/bin/env bash
# Progress that must survive what ends a game from outside: a full stderr, a
# kill -9 while the result card is up after a win, and a closed terminal,
# Ctrl-C or a polite kill (each saves and quits).
# Usage: kept_progress_test.sh PATH/TO/tidebite
set -u
game="$1"
work=$(mktemp -d)
pid=""
trap '[[ -n "$pid" ]] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $1"; failures=$((failures + 1)); }

# The driver reads its script from a pipe kept open: after the last line
# the game waits for more, until it is killed or told to quit.
start_game() {  # prefs, log, more options...
  local prefs="$1" log="$2"; shift 2
  rm -f "$work/script"; mkfifo "$work/script"
  "$game" --headless --prefs "$prefs" --log "$log" --script - "$@" <"$work/script" >"$work/out" 2>/dev/null &
  pid=$!
  exec 3>"$work/script"
}
wait_for() {  # file, text: true once the text is in the file, false if the game ended first
  for _ in $(seq 1 600); do
    grep -qF -- "$2" "$1" 2>/dev/null && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}
end_game() {  # signal: the game's exit code (124: it did not end within 10 s)
  kill -"$1" "$pid"
  for _ in $(seq 1 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$pid" 2>/dev/null && { kill -9 "$pid"; { wait "$pid"; } 2>/dev/null; pid=""; exec 3>&-; return 124; }
  { wait "$pid"; } 2>/dev/null
  local code=$?
  pid=""
  exec 3>&-
  return $code
}

# 1. stderr on a full disk, with a save folder blocked by a file: the failed
# saves' lines must not end the game; the log file says once that stderr is
# lost, and the run ends as a run whose every save failed does (exit 3).
printf 'x' >"$work/blocked"
printf 'wait 1\nprefs set Level 2\nsave\nwait 1\nquit\n' >"$work/full.script"
"$game" --headless --prefs "$work/blocked/tidebite/prefs" --log "$work/full.log" --script "$work/full.script" \
  >/dev/null 2>/dev/full
code=$?
[[ $code -eq 3 ]] || fail "full-stderr: exit $code, wanted 3 (every save failed)"
[[ $(grep -c "the log cannot be written to stderr (No space left on device)" "$work/full.log") -eq 1 ]] ||
  fail "full-stderr: the log file says once that stderr is lost"
grep -q "more saves of $work/blocked/tidebite/prefs failed the same way" "$work/full.log" ||
  fail "full-stderr: the failed saves are still counted"

# 2. A win is on disk while its result card is up: the autopilot's road to a
# won level 1, replayed, then the card stands for six seconds and the game
# is killed.
"$game" --headless --prefs "$work/auto.prefs" --autoplay 1 --seed 5 --record "$work/auto.rec" >/dev/null 2>&1 ||
  fail "win-kill: the autopilot's recording"
start_game "$work/win.prefs" "$work/win.log" --seed 5
{ cat "$work/auto.rec"; printf 'wait 0.5\nprint scene\nwait 6\nprint scene\n'; } >&3
wait_for "$work/out" "scene GameOver" || fail "win-kill: no result card"
wait_for "$work/out" $'scene GameOver\nscene GameOver' || true
end_game 9
for line in "UnlockedLevel = int 2" "LevelCondition = int 2" "Stars_0_1 = int" "Best_0_1 = int"; do
  grep -q "^$line" "$work/win.prefs" || fail "win-kill: \"$line\" is not on disk"
done

# 3. SIGHUP (a terminal closed), SIGINT (Ctrl-C) and SIGTERM save what is in
# memory and end the game with code 0, whether it stands between two lines
# of its script or runs frames.
for signal in HUP INT TERM; do
  for waiting in between running; do
    start_game "$work/$signal-$waiting.prefs" "$work/$signal-$waiting.log"
    printf 'prefs set Level 7\nprint prefs Level\n' >&3
    [[ $waiting == running ]] && printf 'wait 100000\n' >&3
    wait_for "$work/out" "prefs Level 7" || fail "$signal-$waiting: the script did not run"
    sleep 0.3
    end_game "$signal"
    code=$?
    [[ $code -eq 0 ]] || fail "$signal-$waiting: exit $code, wanted 0"
    grep -q "^Level = int 7" "$work/$signal-$waiting.prefs" 2>/dev/null || fail "$signal-$waiting: not saved"
  done
done

echo "kept_progress: $failures failed"
[[ $failures -eq 0 ]]
