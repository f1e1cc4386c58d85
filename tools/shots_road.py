#!/usr/bin/env python3
"""Plays the window build through the gallery's road and screenshots it.

  tools/shots_road.py GAME OUT LOG [--size WxH]

Called by tools/shots. The game reads driver commands from a pipe and this
steers it with what it prints back (the predator's and the next swimmer's
positions), so the road reaches the bites and the win however the swimmers
happen to lie: level 1 with the first predator, eaten to the win with the
first-run help up, the result card, then level 2 left to run out of time.
"""

import math
import os
import subprocess
import sys


class Game:
    """The game under a pipe: commands in, the driver's prints out."""

    def __init__(self, cmd, log):
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", LP_NUM_THREADS=os.environ.get("LP_NUM_THREADS", "2"))
        # Line-buffered, so each print comes back as soon as it is made.
        self.proc = subprocess.Popen(["stdbuf", "-oL"] + cmd + ["--script", "-"], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=log, text=True, bufsize=1, env=env)

    def send(self, *lines):
        for line in lines:
            self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def ask(self, command):
        """The driver's answer to a print command (its words after the first)."""
        self.send(command)
        head = command.split()[1]
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise RuntimeError(f"the game ended before answering \"{command}\"")
            if line.startswith(head + " "):
                return line.rstrip("\n")

    def pos(self, target):
        words = self.ask(f"print pos {target}").split()
        return float(words[-3]), float(words[-2]), float(words[-1])

    def active(self, target):
        return self.ask(f"print active {target}").endswith(" true")

    def text(self, target):
        line = self.ask(f"print text {target}")
        return line[line.index('"') + 1:-1]

    def scene(self):
        return self.ask("print scene").split(" ", 1)[1]

    def finish(self):
        self.send("quit")
        self.proc.stdin.close()
        return self.proc.wait(timeout=120)


SHARK = "Predators/Shark 0"


def steer(game):
    """One step towards the first swimmer still shown: turn by its bearing."""
    bx, _, bz = game.pos(SHARK)
    mx, _, mz = game.pos(SHARK + "/Mouth")
    sx, _, sz = game.pos("@Prey")
    fx, fz = mx - bx, mz - bz
    dx, dz = sx - bx, sz - bz
    # Left-handed, y up: seen from above the right of (x, z) is (z, -x).
    bearing = math.atan2(dx * fz - dz * fx, dx * fx + dz * fz)
    game.send("axis Vertical 1", f"axis Horizontal {max(-1.0, min(1.0, bearing * 2.5)):.3f}")


def remaining(game):
    return int(game.text("Canvas/Counter/Remaining") or 0)


def into_level(game):
    game.send("wait 2.5", "window click Main Menu/Consent Popup/Panel/Accept", "wait 0.3",
              "window click Main Menu/Play Button", "wait 3",
              "window click Level Selection/Character Panel/Angry Shark", "wait 1", "window ad close", "wait 0.3",
              "window click Level Selection/Level Panel 0/Levels/Level 1", "wait 4", "window ad close", "wait 0.5")
    if game.scene() != "Level1":
        raise RuntimeError("the menus did not lead into the level")


HELP_CARDS = ["Goal Help", "Dive Help", "Markers Help"]


def hunt(game, out):
    """Eats level 1's swimmers; screenshots on the way. Returns when the last is eaten."""
    game.send(f"screenshot {out}/level-start.png")
    game.send("axis Vertical 1", "axis Horizontal 1", "frames 40", f"screenshot {out}/banking.png")
    # Round until a swimmer is out of view, for its edge marker.
    turned = 40
    while not game.active("Prey Indicators/Marker 0"):
        if turned > 600:
            raise RuntimeError("no swimmer went out of view in ten seconds of turning")
        game.send("frames 6")
        turned += 6
    game.send("axis Horizontal 0.3", "frames 20", f"screenshot {out}/chase.png")
    # The first-run help's second card shows 2.75 s in; then read them all.
    game.send(f"frames {max(0, 180 - turned - 20)}")
    for card in HELP_CARDS:
        game.send(f"window click Canvas/Help Popups/{card}/OK", "frames 8")
    left, taken, frame = remaining(game), set(), 0
    while left > 0:
        frame += 3
        if frame > 60 * 60:
            raise RuntimeError("the road did not reach the last swimmer in a minute")
        steer(game)
        game.send("frames 3")
        now = remaining(game)
        if now < left:
            left = now
            game.send("frames 4")
            name = "last-bite" if left == 0 else "bite"
            if name not in taken:
                game.send(f"screenshot {out}/{name}.png")
                taken.add(name)
            continue
        if "bite" in taken and "dived" not in taken:
            dive(game, out)
            taken.add("dived")


def dive(game, out):
    """Under the surface for a moment, still steering, and back up."""
    game.send(f"window click {SHARK}/Underwater Button")
    for _ in range(20):
        steer(game)
        game.send("frames 3")
    game.send(f"screenshot {out}/dived.png", f"window click {SHARK}/Underwater Button")


def main():
    game_path, out, log_path = sys.argv[1:4]
    size = sys.argv[5] if len(sys.argv) > 5 and sys.argv[4] == "--size" else "640x360"
    prefs = os.path.join(os.path.dirname(log_path), "prefs")
    with open(log_path, "w") as log:
        game = Game([game_path, "--seed", "1", "--windowed", size, "--prefs", prefs], log)
        try:
            into_level(game)
            hunt(game, out)
            game.send("axis Vertical 0", "axis Horizontal 0", "wait 2.1", f"screenshot {out}/win-banner.png", "wait 3")
            game.send("window ad close", "wait 1", f"screenshot {out}/result-card.png")
            game.send("window click Result/Panels/Win Panel/Next", "wait 4", "window ad close", "wait 1")
            if game.scene() != "Level1":
                raise RuntimeError("Next did not lead into level 2")
            limit = game.text("Canvas/Timer/Countdown").split(":")
            game.send(f"wait {int(limit[0]) * 60 + int(limit[1]) + 1.5}", f"screenshot {out}/loss.png")
        finally:
            code = game.finish()
    if code != 0:
        raise RuntimeError(f"the game exited with {code}")


if __name__ == "__main__":
    try:
        main()
    except (RuntimeError, OSError, ValueError, subprocess.TimeoutExpired) as e:
        print(f"tools/shots: {e}", file=sys.stderr)
        sys.exit(1)
