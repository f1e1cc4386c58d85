#!/usr/bin/env python3
"""Writes the swimmer pool and the fish of scenes/Level1.toml.

The records between the "# >>> pool" and "# <<< pool" lines of the play
scene are this tool's output: lane anchors that place each waypoint circuit,
the swimmers (each with its own circuit, kept under its lane, outside the
swimmer container) and the decorative fish. Rerun it after changing the
layout here:

    tools/layout_pool.py            # rewrites scenes/Level1.toml in place

Layout rules the play scripts impose (see docs/scenes-layout.md):
- the swimmer container holds swimmers only, all hidden at scene start;
- a waypoint counts for any walker of its tag that touches it, so no two
  circuits of one tag may come near each other: the lanes sit on a grid
  whose cells are wider than any circuit;
- a swimmer starts on its own circuit, half way along its last leg, so its
  first leg is part of the circuit too.
"""
import math
import pathlib
import random

ROOT = pathlib.Path(__file__).resolve().parent.parent
SCENE = ROOT / "scenes" / "Level1.toml"

SWIMMER_Y = 4.45
FISH_Y = 2.5

# Circuit shapes (local x, z), as in scenes/templates/path_<shape>.toml.
SHAPES = {
    "loop3": [(0, 5.5), (4.76, -2.75), (-4.76, -2.75)],
    "loop4": [(-6, -3.5), (-6, 3.5), (6, 3.5), (6, -3.5)],
    "loop5": [(0, 5), (4.76, 1.55), (2.94, -4.05), (-2.94, -4.05), (-4.76, 1.55)],
    "loop6": [(7, 0), (3.5, -3.46), (-3.5, -3.46), (-7, 0), (-3.5, 3.46), (3.5, 3.46)],
}
# Widest reach of each shape from its centre, for the spacing check.
REACH = {name: max(math.hypot(x, z) for x, z in pts) for name, pts in SHAPES.items()}


def rotate(x, z, yaw_deg):
    """A point turned by a yaw (left-handed, y up: positive yaw turns right)."""
    a = math.radians(yaw_deg)
    return x * math.cos(a) + z * math.sin(a), -x * math.sin(a) + z * math.cos(a)


def start_point(shape, centre, yaw, scale):
    """Half way along the circuit's last leg, in world space."""
    pts = SHAPES[shape]
    (x0, z0), (x1, z1) = pts[-1], pts[0]
    mx, mz = rotate((x0 + x1) / 2 * scale, (z0 + z1) / 2 * scale, yaw)
    return centre[0] + mx, centre[1] + mz


def fmt(v):
    return f"{v:.2f}".rstrip("0").rstrip(".") if v != int(v) else str(int(v))


def swimmer_lanes(rng):
    """Forty lanes on a 5 x 8 grid: cells 20 wide and 12 deep."""
    lanes = []
    xs = [-40, -20, 0, 20, 40]
    zs = [-42 + 12 * k for k in range(8)]
    # Flat shapes run along x, where the cells are widest.
    shapes = ["loop4", "loop6", "loop5", "loop3"]
    n = 0
    for row, z in enumerate(zs):
        for col, x in enumerate(xs):
            shape = shapes[(row * 2 + col) % len(shapes)]
            yaw = rng.choice([0, 180]) + rng.uniform(-6, 6)
            scale = 0.9 if shape in ("loop5", "loop3") else 1.0
            jx, jz = rng.uniform(-1.0, 1.0), rng.uniform(-0.6, 0.6)
            lanes.append((n, shape, (x + jx, z + jz), yaw, scale))
            n += 1
    return lanes


def fish_lanes(rng):
    """Twelve fish lanes on a 4 x 3 grid, deeper than the swimmers."""
    lanes = []
    n = 0
    for z in (-33, 0, 33):
        for x in (-42, -14, 14, 42):
            shape = rng.choice(["loop5", "loop6"])
            lanes.append((n, shape, (x + rng.uniform(-3, 3), z + rng.uniform(-3, 3)), rng.uniform(0, 360), 1.3))
            n += 1
    return lanes


def waypoints(shape, centre, yaw, scale):
    return [tuple(c + d for c, d in zip(centre, rotate(x * scale, z * scale, yaw))) for x, z in SHAPES[shape]]


def seg_distance(p, a, b):
    ax, az = b[0] - a[0], b[1] - a[1]
    t = max(0.0, min(1.0, ((p[0] - a[0]) * ax + (p[1] - a[1]) * az) / (ax * ax + az * az)))
    return math.hypot(p[0] - a[0] - t * ax, p[1] - a[1] - t * az)


def check_spacing(lanes, clearance):
    """No walker's leg may pass within `clearance` of another circuit's waypoint."""
    pts = [waypoints(shape, centre, yaw, scale) for _, shape, centre, yaw, scale in lanes]
    for i, mine in enumerate(pts):
        legs = list(zip(mine, mine[1:] + mine[:1]))
        for j, other in enumerate(pts):
            if i == j:
                continue
            for p in other:
                d = min(seg_distance(p, a, b) for a, b in legs)
                assert d > clearance, f"lane {i} passes {d:.2f} from a waypoint of lane {j}"


def lane_record(parent, name, centre, y, yaw, scale):
    return [
        "[[object]]",
        f'parent = "{parent}"',
        f'name = "{name}"',
        f"position = [{fmt(centre[0])}, {y}, {fmt(centre[1])}]",
        f"rotation = [0, {fmt(yaw)}, 0]",
        f"scale = [{fmt(scale)}, 1, {fmt(scale)}]",
        "",
    ]


def pool_text():
    rng = random.Random(20261223)
    out = [
        "",
        "# Where each swimmer's circuit lies: one anchor per swimmer.",
        "[[object]]",
        'name = "Swimmer Paths"',
        "",
    ]
    lanes = swimmer_lanes(rng)
    check_spacing(lanes, 2.5)
    for n, shape, centre, yaw, scale in lanes:
        out += lane_record("Swimmer Paths", f"Lane {n:02d}", centre, SWIMMER_Y, yaw, scale)
    out += [
        "# The swimmer container: swimmers only, all hidden at scene start. Level 1",
        "# draws its first swimmer from the first two, so those two swim closest to",
        "# where the predator starts.",
        "[[object]]",
        'name = "Swimmers"',
        "",
    ]
    # The two lanes nearest the start first, then the rest in grid order.
    order = sorted(lanes, key=lambda l: math.hypot(*l[2]))[:2]
    order += [l for l in lanes if l not in order]
    for k, (n, shape, centre, yaw, scale) in enumerate(order):
        woman = k % 2 == 1
        x, z = start_point(shape, centre, yaw, scale)
        out += [
            "[[instance]]",
            'template = "templates/swimmer.toml"',
            'parent = "Swimmers"',
            f'name = "Swimmer {k:02d}"',
            f'tag = "{"Prey Women" if woman else "Prey Man"}"',
            f"position = [{fmt(x)}, {SWIMMER_Y}, {fmt(z)}]",
            f'vars = {{ lane = "Lane {n:02d}", shape = "{shape}", look = "{"swimmer_woman" if woman else "swimmer_man"}" }}',
            "",
        ]
    out += ["# Decorative fish, each on its own circuit.", "[[object]]", 'name = "Fish Paths"', ""]
    flanes = fish_lanes(rng)
    check_spacing(flanes, 2.5)
    for n, shape, centre, yaw, scale in flanes:
        out += lane_record("Fish Paths", f"Lane {n:02d}", centre, FISH_Y, yaw, scale)
    out += ["[[object]]", 'name = "Fish"', ""]
    looks = ["fish", "fish1", "fish2"]
    for n, shape, centre, yaw, scale in flanes:
        x, z = start_point(shape, centre, yaw, scale)
        out += [
            "[[instance]]",
            'template = "templates/fish.toml"',
            'parent = "Fish"',
            f'name = "Fish {n:02d}"',
            f"position = [{fmt(x)}, {FISH_Y}, {fmt(z)}]",
            f'vars = {{ lane = "Lane {n:02d}", shape = "{shape}", look = "{looks[n % 3]}" }}',
            f'set = {{ "Fishes.speed" = {fmt(round(rng.uniform(1.2, 2.0), 1))} }}',
            "",
        ]
    return "\n".join(out)


def main():
    text = SCENE.read_text()
    begin, end = "# >>> pool\n", "# <<< pool\n"
    head, rest = text.split(begin, 1)
    _, tail = rest.split(end, 1)
    SCENE.write_text(head + begin + pool_text() + end + tail)


if __name__ == "__main__":
    main()
