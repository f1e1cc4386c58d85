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
absent() {  # name, file, text
  if grep -qF -- "$3" "$work/$2"; then
    echo "FAIL $1: \"$3\" in $2:"; cat "$work/$2"; failures=$((failures + 1))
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
expect_in help-lists-settings out "--list-settings"
check list-settings 0 "$game" --list-settings
expect_in list-settings out "frame_time (float, default "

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

check script-is-a-folder 1 "$game" --headless --prefs "$work/prefs" --script "$work"
expect_in script-is-a-folder err "tidebite: the script $work cannot be read: it is a folder"
printf 'wait 1e9\n' >"$work/long.script"
check wait-past-the-limit 1 "$game" --headless --prefs "$work/prefs" --script "$work/long.script"
expect_in wait-past-the-limit err "long.script:1: usage: wait SECONDS"

printf 'print scene\n' | "$game" --headless --prefs "$work/prefs" --script - >"$work/out" 2>"$work/err"
expect_in stdin-script out "scene Start"

# "Rate" and "Privacy" in a headless run name the address and start no
# opener, not even one found first on PATH.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "$@" >"%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
printf 'prefs set isGdprDone 1\nwait 2\nclick @MainMenu.RateUsClicked\nclick @MainMenu.PolicyClicked\nquit\n' >"$work/open.script"
check headless-open 0 env PATH="$work/bin:$PATH" "$game" --headless --prefs "$work/prefs" --script "$work/open.script"
expect_in headless-open err "would open 'market://"
expect_in headless-open err "would open 'https://"
if [[ -e $work/opened ]]; then
  echo "FAIL headless-open-nothing: the opener ran with $(cat "$work/opened")"; failures=$((failures + 1))
else
  passed=$((passed + 1))
fi

# A player's run without a display (or in a build without the window): one
# line saying what to do, exit 1, and nothing written anywhere in a fresh home.
mkdir -p "$work/home"
check no-display 1 env -i PATH="$PATH" HOME="$work/home" "$game"
one_line no-display err
expect_in no-display err "xvfb-run scripts/play"
expect_in no-display err "--headless --script FILE"
if [[ -n $(find "$work/home" -mindepth 1 -print -quit) ]]; then
  echo "FAIL no-display-writes-nothing:"; find "$work/home"; failures=$((failures + 1))
else
  passed=$((passed + 1))
fi

# An XDG_DATA_HOME that is a file: exit 3, the folder named once, the failed saves counted once.
printf 'x' >"$work/blocked"
printf 'prefs set Level 1\nsave\nprefs set Level 2\nsave\nquit\n' >"$work/twice.script"
check every-save-failed 3 env XDG_DATA_HOME="$work/blocked" "$game" --headless --script "$work/twice.script"
expect_in every-save-failed err "the save cannot be kept in the folder $work/blocked/tidebite: $work/blocked is a file"
expect_in every-save-failed-count err "3 more saves of $work/blocked/tidebite/prefs failed the same way"
[[ $(grep -c prefs: "$work/err") -eq 2 ]] || { echo "FAIL every-save-failed: not two prefs lines"; cat "$work/err"; failures=$((failures + 1)); }
# A null device of the test's own (never the system's: an old build renamed it aside).
if mknod "$work/null" c 1 3 2>/dev/null; then
  check null-device-saves-nothing 0 "$game" --headless --prefs "$work/null" --script "$work/twice.script"
  expect_in null-device-saves-nothing err "$work/null is not a regular file; it is left alone"
  [[ -c "$work/null" ]] || { echo "FAIL null-device-saves-nothing: the node was replaced"; failures=$((failures + 1)); }
else
  echo "skip null-device-saves-nothing: mknod is not allowed here"
fi

# Two copies on one save: the first holds it, the second plays without saving.
mkfifo "$work/first.in"
"$game" --headless --prefs "$work/shared" --script - <"$work/first.in" >"$work/first.out" 2>"$work/first.err" &
first=$!
exec 3>"$work/first.in"
printf 'prefs set First 1
save
' >&3
for _ in $(seq 100); do grep -qs "First = int 1" "$work/shared" && break; sleep 0.05; done
printf 'prefs set Second 2
save
quit
' >"$work/second.script"
check second-copy 4 "$game" --headless --prefs "$work/shared" --script "$work/second.script"
expect_in second-copy err "another copy of the game is using $work/shared; this one runs without saving"
printf 'prefs set First 3
quit
' >&3
exec 3>&-
wait "$first"
expect_in first-copy-kept shared "First = int 3"
if grep -q Second "$work/shared"; then echo "FAIL second-copy: its progress was written"; failures=$((failures + 1)); fi

# Runs that lose their output end with a code that says which (each was 0):
# a save that is a link to nothing (3), a recording cut short (5).
ln -s "$work/gone/prefs" "$work/dangling"
check dangling-save 3 "$game" --headless --prefs "$work/dangling" --script "$work/twice.script"
expect_in dangling-save err "is a link that leads nowhere"
if [[ -w /dev/full ]]; then
  check recording-cut 5 "$game" --headless --prefs "$work/cut-prefs" --record /dev/full --script "$work/twice.script"
  expect_in recording-cut err "tidebite: the recording /dev/full could not be written whole"
fi
# --autoplay without --headless (before: a window that played nothing) says
# it plays headless, and plays.
SDL_VIDEODRIVER=offscreen "$game" --autoplay 1 --seed 5 --prefs "$work/auto-prefs" >"$work/out" 2>"$work/err"
expect_in autoplay-in-window err "--autoplay plays headless"
expect_in autoplay-in-window out "autoplay level=1 character=0 outcome="
# A recording's header that would replay unseeded is refused.
printf '\n# tidebite-record 1\n# seed 5\nframes 1\n' >"$work/low-header.rec"
check low-header 2 "$game" --headless --prefs "$work/prefs" --script "$work/low-header.rec"
expect_in low-header err "line is line 2; a recording starts with it"
printf '# tidebite-record 1\n# seed -1\nframes 1\n' >"$work/negative-seed.rec"
check negative-header-seed 2 "$game" --headless --prefs "$work/prefs" --script "$work/negative-seed.rec"
one_line negative-header-seed err

echo "cli: $passed passed, $failures failed"
[[ $failures -eq 0 ]]
