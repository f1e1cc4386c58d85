#!/usr/bin/env bash
# The game's command line, end to end: exit codes and one-line messages.
# Usage: cli_test.sh PATH/TO/tidebite
set -u
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passed=0

check() {  # name, expected code, command...
  local name="$1" want="$2"; shift 2
  "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [[ $got -ne $want ]]; then
    echo "FAIL $name: exit $got, wanted $want"; cat "$work/out" "$work/err"; failures=$((failures + 1))
  else
    passed=$((passed + 1))
  fi
}
expect_in() {  # name, file, text
  if ! grep -qF -- "$3" "$work/$2"; then
    echo "FAIL $1: \"$3\" not in $2:"; cat "$work/$2"; failures=$((failures + 1))
  else
    passed=$((passed + 1))
  fi
}
one_line() {  # name, file
  if [[ $(wc -l <"$work/$2") -ne 1 ]]; then
    echo "FAIL $1: expected one line in $2:"; cat "$work/$2"; failures=$((failures + 1))
  else
    passed=$((passed + 1))
  fi
}

check version 0 "$game" --version
expect_in version out "tidebite "
check help 0 "$game" --help
expect_in help out "--headless"

check unknown-option 2 "$game" --bogus
one_line unknown-option err
check bad-seed 2 "$game" --seed abc --headless
one_line bad-seed err
check negative-seed 2 "$game" --seed -3 --headless
expect_in negative-seed err "tidebite: --seed: takes a whole number from 0 up, not \"-3\" (see --help)"
check bad-window 2 "$game" --windowed 12by7
one_line bad-window err
check bad-setting 2 "$game" --headless --set frame_tme=1
expect_in bad-setting err "unknown setting \"frame_tme\""
check bad-setting-value 2 "$game" --headless --set frame_time=fast
one_line bad-setting-value err

printf 'wait 2\nprint scene\nprefs set Level 3\nsave\nquit\n' >"$work/start.script"
check start-scene 0 "$game" --headless --prefs "$work/prefs" --script "$work/start.script"
expect_in start-scene out "scene MainMenu"
expect_in start-scene err "Main Menu"
expect_in start-scene-saved prefs "Level = int 3"

printf 'frames 1\nprint active Nowhere\n' >"$work/bad.script"
check bad-target 1 "$game" --headless --prefs "$work/prefs" --script "$work/bad.script"
expect_in bad-target err "bad.script:2: no object at Nowhere"
check missing-script 2 "$game" --headless --prefs "$work/prefs" --script "$work/none.script"

printf 'print scene\n' | "$game" --headless --prefs "$work/prefs" --script - >"$work/out" 2>"$work/err"
expect_in stdin-script out "scene Start"

echo "cli: $passed passed, $failures failed"
[[ $failures -eq 0 ]]
