#!/usr/bin/env bash
# A session recorded headless replays to the same end: the same prints
# (scenes in order, the predator's place), the same store, the same scene
# loads in the log.
# Usage: record_replay_test.sh PATH/TO/tidebite
set -u
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $1"; failures=$((failures + 1)); }

# Through the menus into a level by taps, clicks and an ad close; steered by
# a drag, a key and an axis; paused by the back key and resumed; then left.
cat >"$work/session.script" <<'SCRIPT'
wait 2.5
click Main Menu/Consent Popup/Panel/Accept
wait 0.3
print scene
click Main Menu/Play Button
wait 3
print scene
click Level Selection/Character Panel/Angry Shark
wait 1
ad close
wait 0.3
click Level Selection/Level Panel 0/Levels/Level 1
wait 4
print scene
ad close
print pos Predators/Shark 0
drag 200 500 200 380 1
print pos Predators/Shark 0
key down w
wait 1
key up w
axis Horizontal 0.5
wait 0.7
axis Horizontal 0
print pos Predators/Shark 0
click Canvas/Pause Button
wait 0.3
ad close
print timescale
click Canvas/Pause Panel/Panel/Resume
wait 0.5
print timescale
tap 640 360
wait 1
print pos Predators/Shark 0
key tap escape
wait 1
print scene
SCRIPT

run() {  # name, extra options...
  local name="$1"; shift
  "$game" --headless --prefs "$work/$name.prefs" "$@" >"$work/$name.out" 2>"$work/$name.err"
  echo $?
}

[[ $(run recorded --record "$work/session.rec" --script "$work/session.script") -eq 0 ]] ||
  { fail "recording run"; cat "$work/recorded.err"; }
head -1 "$work/session.rec" | grep -qx '# tidebite-record 1' || fail "the recording starts with its version line"
grep -q '^# seed [0-9][0-9]*$' "$work/session.rec" || fail "the recording says the seed it drew"
for kind in 'event key down w' 'event key up w' 'event key down escape' 'event pointer move' 'event pointer down' \
            'event pointer up' 'axis Horizontal 0.5' 'ad close' 'click ' 'frames ' 'clock '; do
  grep -q "^$kind" "$work/session.rec" || fail "the recording holds \"$kind\""
done

[[ $(run replayed --script "$work/session.rec") -eq 0 ]] || { fail "replay run"; cat "$work/replayed.err"; }
grep -q '^pos Predators/Shark 0' "$work/recorded.out" || fail "the session printed the predator's place"
diff "$work/recorded.out" "$work/replayed.out" >/dev/null || { fail "replay prints differ"; diff "$work/recorded.out" "$work/replayed.out"; }
diff "$work/recorded.prefs" "$work/replayed.prefs" >/dev/null || { fail "replay store differs"; diff "$work/recorded.prefs" "$work/replayed.prefs"; }
grep -i 'scene' "$work/recorded.err" >"$work/recorded.scenes"
grep -i 'scene' "$work/replayed.err" >"$work/replayed.scenes"
diff "$work/recorded.scenes" "$work/replayed.scenes" >/dev/null || fail "replay loaded other scenes"

# A recording of a format this build does not know is one clear line.
sed '1s/.*/# tidebite-record 99/' "$work/session.rec" >"$work/future.rec"
[[ $(run future --script "$work/future.rec") -eq 2 ]] || fail "a future format is refused with exit 2"
grep -qF "cannot be replayed: it is a recording of format \"99\"; this build replays format 1" "$work/future.err" ||
  { fail "the future-format line"; cat "$work/future.err"; }

# A recording that cannot be written is said before the run, in one line.
mkdir "$work/folder"
[[ $(run unwritable --record "$work/folder" --script "$work/session.script") -eq 2 ]] || fail "an unwritable recording exits 2"
grep -qF "cannot write the recording $work/folder" "$work/unwritable.err" || { fail "the unwritable line"; cat "$work/unwritable.err"; }

echo "record_replay: $failures failed"
[[ $failures -eq 0 ]]
