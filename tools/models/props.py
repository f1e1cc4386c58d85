"""The props of each place of the sea, as layouts: what make_models.py
turns into assets/models/props_<place>.glb (the solid things),
props_<place>_lights.glb (lamps, drawn bright by the scene's tint) and
props_<place>_glow.glb (light drawn out on the water, drawn see-through).
One model file a layer, so a place costs the renderer three draws.

Everything stands outside the swim area ("Boundary", |x|, |z| < 65) and
beyond every swimmer's circuit, in world metres of the play scene (+z
north, +y up, the water at y 4.6); the scene places the models at the
origin. They carry no body and no collider: nothing in play can touch them.
This file needs no Blender: `python3 tools/models/props.py` checks the
layouts and counts their parts.
"""
import math

WATER_Y = 4.6
# Nothing may stand closer to the middle than this on both axes' larger one.
CLEAR = 68.0
LAYERS = ("solid", "lights", "glow")


class Props:
    """Boxes and balls (centre, full size, colour, yaw, tilt about x and z)
    in three layers, and the labels that stand over them."""

    def __init__(self, place):
        self.place = place
        self.parts = {layer: [] for layer in LAYERS}
        self.labels = []

    def shape(self, kind, what, pos, size, colour, yaw=0.0, tilt=(0.0, 0.0), layer="solid"):
        x, _, z = pos
        a = math.radians(yaw)
        for sx in (-0.5, 0.5):
            for sz in (-0.5, 0.5):
                dx, dz = sx * size[0], sz * size[2]
                cx, cz = x + dx * math.cos(a) + dz * math.sin(a), z - dx * math.sin(a) + dz * math.cos(a)
                if max(abs(cx), abs(cz)) < CLEAR:
                    raise SystemExit(f"{self.place}: {what} at {pos} reaches into the play area")
        self.parts[layer].append((kind, tuple(pos), tuple(size), tuple(colour[:3]), yaw, tilt))

    def box(self, what, pos, size, colour, yaw=0.0, tilt=(0.0, 0.0), layer="solid"):
        self.shape("box", what, pos, size, colour, yaw, tilt, layer)

    def ball(self, what, pos, size, colour, yaw=0.0, tilt=(0.0, 0.0), layer="solid"):
        self.shape("ball", what, pos, size, colour, yaw, tilt, layer)

    def light(self, what, pos, size, colour):
        # A lamp is a point of light at these distances: a box, turned to
        # show a corner, is enough.
        self.box(what, pos, size, colour, yaw=45.0, layer="lights")

    def glow(self, what, pos, size, colour, yaw=0.0):
        self.box(what, pos, size, colour, yaw=yaw, layer="glow")

    def label(self, text, pos):
        self.labels.append((text, tuple(pos)))


def buoy_ring(p, colour, band, radius=72.0, step=36.0, light=None):
    """Buoys along the swim area's edge, a square of them."""
    n = int(2 * radius / step)
    for i in range(n + 1):
        t = -radius + i * step
        for x, z in ((t, -radius), (t, radius), (-radius, t), (radius, t)):
            if abs(t) == radius and (x, z) in ((t, -radius), (t, radius)):
                continue  # the corners once
            p.ball("Buoy", (x, WATER_Y + 0.3, z), (1.2, 1.3, 1.2), colour)
            p.box("Buoy Band", (x, WATER_Y + 0.55, z), (1.25, 0.3, 1.25), band)
            if light:
                p.light("Buoy Light", (x, WATER_Y + 1.4, z), (0.45, 0.45, 0.45), light)


def rock(p, pos, size, colour, yaw=0.0):
    p.ball("Rock", pos, size, colour, yaw=yaw)


def lighthouse(p, x, z, base_y, lit, bands=((0.95, 0.95, 0.93, 1), (0.78, 0.12, 0.1, 1))):
    h = 3.2
    for i in range(6):
        w = 4.2 - i * 0.35
        p.box("Tower", (x, base_y + h * (i + 0.5), z), (w, h, w), bands[i % 2])
    top = base_y + 6 * h
    p.box("Gallery", (x, top + 0.3, z), (3.6, 0.6, 3.6), (0.15, 0.15, 0.18, 1))
    p.light("Lamp", (x, top + 1.6, z), (2.0, 2.2, 2.0), lit)
    p.box("Cap", (x, top + 3.0, z), (2.4, 0.8, 2.4), (0.2, 0.2, 0.22, 1))
    return top + 1.6


def beach():
    p = Props("beach")
    sand, wet = (0.95, 0.84, 0.62, 1), (0.78, 0.68, 0.5, 1)
    p.box("Sand", (0, WATER_Y - 0.1, 118), (360, 1.4, 40), sand)
    p.box("Wet Sand", (0, WATER_Y - 0.35, 97), (360, 1.2, 6), wet)
    p.box("Dunes", (0, WATER_Y + 2.5, 140), (360, 6, 14), (0.9, 0.8, 0.58, 1))
    # Green hills behind the dunes, and a headland of cliffs to the east.
    for i, x in enumerate(range(-160, 170, 40)):
        p.ball("Hill", (x, WATER_Y + 2, 165 + (i % 2) * 8), (70, 24 + (i * 7) % 14, 30), (0.36, 0.55, 0.3, 1))
    p.ball("Cliff", (110, WATER_Y, 100), (40, 30, 50), (0.62, 0.52, 0.42, 1))
    for i, x in enumerate(range(-140, 150, 22)):
        p.box("Grass", (x + 6 * math.sin(i), WATER_Y + 3.4, 138), (9, 2.5, 6), (0.45, 0.6, 0.3, 1), yaw=i * 17)
    # The lifeguard tower on its legs, facing the water.
    tx, tz = 22, 104
    # Built half as large again as life, so it reads across the water.
    for dx in (-1.6, 1.6):
        for dz in (-1.6, 1.6):
            p.box("Tower Leg", (tx + dx * 1.5, WATER_Y + 3.75, tz + dz * 1.5), (0.5, 7.5, 0.5), (0.95, 0.95, 0.95, 1))
    p.box("Tower Hut", (tx, WATER_Y + 9.3, tz), (6.6, 3.9, 6.6), (0.86, 0.18, 0.14, 1))
    p.box("Tower Roof", (tx, WATER_Y + 11.7, tz), (8.1, 0.8, 8.1), (0.98, 0.98, 0.96, 1))
    p.box("Tower Flag", (tx + 3.3, WATER_Y + 14.2, tz), (2.7, 1.5, 0.15), (1.0, 0.82, 0.1, 1))
    p.box("Tower Pole", (tx + 2.0, WATER_Y + 13.5, tz), (0.25, 4.5, 0.25), (0.9, 0.9, 0.9, 1))
    # Umbrellas and towels along the sand.
    colours = [(0.95, 0.3, 0.3, 1), (0.2, 0.55, 0.95, 1), (1.0, 0.8, 0.2, 1), (0.3, 0.8, 0.5, 1), (0.95, 0.5, 0.8, 1)]
    for i, x in enumerate((-70, -48, -30, -8, 40, 58, 80)):
        z = 108 + (i % 3) * 5
        p.box("Umbrella Pole", (x, WATER_Y + 2.2, z), (0.3, 4.4, 0.3), (0.95, 0.95, 0.95, 1))
        p.ball("Umbrella", (x, WATER_Y + 4.4, z), (6.0, 1.8, 6.0), colours[i % len(colours)])
        p.box("Towel", (x + 2.2, WATER_Y + 0.45, z - 1), (1.6, 0.1, 3), colours[(i + 2) % len(colours)])
    # Rocks running out into the water on the west.
    for i, (x, z, s) in enumerate(((-92, 86, 7), (-86, 78, 5), (-95, 70, 6), (-80, 92, 4))):
        rock(p, (x, WATER_Y, z), (s * 1.3, s * 0.8, s), (0.5, 0.46, 0.42, 1), yaw=i * 37)
    buoy_ring(p, (0.92, 0.16, 0.12, 1), (0.98, 0.98, 0.96, 1))
    p.label("North Beach", (-10, 13, 104))
    p.label("Lifeguard Tower", (tx, 14, tz))
    return p


def reef():
    p = Props("reef")
    corals = [(0.95, 0.45, 0.5, 1), (1.0, 0.62, 0.3, 1), (0.75, 0.4, 0.85, 1), (0.95, 0.85, 0.4, 1), (0.35, 0.8, 0.75, 1)]
    k = 0
    for side in range(4):
        for j in range(5):
            t = -80 + j * 36 + (side * 7) % 11
            d = 76 + (j * 13 + side * 5) % 14
            x, z = [(t, d), (d, -t), (-t, -d), (-d, t)][side]
            s = 3 + (j * 7 + side) % 4
            p.ball("Coral", (x, WATER_Y - 1.0 + (j % 3) * 0.6, z), (s * 1.4, s * 0.7, s), corals[k % len(corals)], yaw=k * 23)
            k += 1
    # The sandbar island to the north, with palms.
    p.ball("Island", (18, WATER_Y - 3.0, 104), (90, 9, 36), (0.97, 0.9, 0.7, 1))
    p.ball("Island Green", (22, WATER_Y - 1.0, 110), (50, 6, 18), (0.3, 0.6, 0.3, 1))
    for i, (x, z, lean) in enumerate(((-8, 98, 12), (6, 104, -8), (20, 96, 15), (34, 106, -12), (46, 99, 9))):
        h = 13 + i % 2 * 3
        p.box("Palm Trunk", (x, WATER_Y + h / 2, z), (0.7, h, 0.7), (0.55, 0.4, 0.25, 1), tilt=(0, lean))
        top_x = x - math.sin(math.radians(lean)) * h / 2
        for a in range(0, 360, 72):
            p.box("Palm Leaf", (top_x, WATER_Y + h + 0.2, z), (6.5, 0.25, 1.3), (0.2, 0.62, 0.25, 1), yaw=a + i * 20, tilt=(0, 14))
    # Dark volcanic rocks to the east.
    for i, (x, z, s) in enumerate(((95, 30, 8), (90, 44, 5), (100, 12, 6))):
        rock(p, (x, WATER_Y, z), (s * 1.2, s * 1.1, s), (0.36, 0.33, 0.3, 1), yaw=i * 51)
    buoy_ring(p, (1.0, 0.82, 0.1, 1), (0.1, 0.1, 0.12, 1))
    p.label("The Reef", (18, 16, 100))
    return p


def harbour():
    p = Props("harbour")
    stone, dark = (0.42, 0.4, 0.42, 1), (0.16, 0.14, 0.16, 1)
    p.box("Quay", (0, WATER_Y + 0.6, 108), (360, 4, 30), stone)
    sheds = [(0.5, 0.26, 0.22, 1), (0.3, 0.36, 0.44, 1), (0.46, 0.42, 0.3, 1)]
    for i, x in enumerate(range(-120, 130, 30)):
        h = 9 + (i * 5) % 6
        p.box("Shed", (x, WATER_Y + 2.6 + h / 2, 116), (24, h, 12), sheds[i % 3])
        for wx in (-7, 0, 7):
            p.box("Window", (x + wx, WATER_Y + 5.5, 109.9), (2.2, 1.6, 0.2), (0.9, 0.65, 0.3), layer="lights")
    lamp, glow = (1.0, 0.78, 0.36), (1.0, 0.7, 0.3)
    # The lamps stand large: at a hundred metres a life-size lamp is a pixel.
    for x in range(-100, 110, 20):
        p.box("Lamp Post", (x, WATER_Y + 4.6, 94.5), (0.3, 4, 0.3), dark)
        p.light("Lamp", (x, WATER_Y + 6.8, 94.5), (1.8, 1.8, 1.8), lamp)
        # The lamp's light drawn out on the water towards the eye.
        p.glow("Lamp Glow", (x, WATER_Y + 0.35, 82), (2.2, 0.04, 24), glow)
    # The pier reaching out from the quay on its piles.
    px = -36
    p.box("Pier", (px, WATER_Y + 1.3, 83), (5, 0.5, 24), (0.45, 0.32, 0.2, 1))
    for z in range(72, 95, 6):
        for dx in (-2.2, 2.2):
            p.box("Pile", (px + dx, WATER_Y, z), (0.5, 3, 0.5), (0.25, 0.18, 0.12, 1))
    # Boats at their moorings.
    hulls = [(0.85, 0.85, 0.82, 1), (0.15, 0.32, 0.6, 1), (0.7, 0.18, 0.14, 1), (0.2, 0.45, 0.3, 1)]
    for i, (x, z, yaw) in enumerate(((-48, 80, 8), (-24, 78, -6), (-4, 84, 80), (20, 82, 95), (48, 80, 70))):
        p.box("Hull", (x, WATER_Y + 0.4, z), (3.2, 1.6, 9), hulls[i % 4], yaw=yaw)
        p.box("Cabin", (x, WATER_Y + 1.8, z), (2.4, 1.4, 3), (0.92, 0.9, 0.84, 1), yaw=yaw)
        p.box("Mast", (x, WATER_Y + 5, z), (0.2, 7, 0.2), dark, yaw=yaw)
        p.light("Mast Light", (x, WATER_Y + 8.6, z), (0.4, 0.4, 0.4), (1.0, 0.2, 0.16))
    # The breakwater and its lighthouse to the east.
    p.box("Breakwater", (84, WATER_Y + 0.2, 60), (10, 3, 90), stone)
    lamp_y = lighthouse(p, 84, 22, WATER_Y + 1.7, (1.0, 0.9, 0.5))
    p.glow("Light Glow", (84, WATER_Y + 0.32, 8), (2.4, 0.04, 26), (1.0, 0.8, 0.4))
    buoy_ring(p, (0.18, 0.5, 0.2, 1), (0.95, 0.95, 0.9, 1), light=(0.2, 1.0, 0.27))
    p.label("Harbour", (-36, 13, 90))
    return p


def storm():
    p = Props("storm")
    rocky = (0.2, 0.21, 0.24, 1)
    for i in range(14):
        a = i * 2 * math.pi / 14 + 0.3
        r = 100 + (i * 7) % 12
        x, z = r * math.sin(a), r * math.cos(a)
        s = 5 + (i * 5) % 6
        rock(p, (x, WATER_Y + 0.4, z), (s * 1.4, s * 1.2, s), rocky, yaw=i * 41)
    p.ball("Headland", (-60, WATER_Y - 2, 96), (40, 14, 24), (0.14, 0.15, 0.17, 1))
    lamp_y = lighthouse(p, -60, 94, WATER_Y + 4.5, (1.0, 0.95, 0.65), bands=((0.7, 0.72, 0.74, 1), (0.55, 0.1, 0.08, 1)))
    p.glow("Lamp Glow", (-60, WATER_Y + 0.35, 80), (3.0, 0.04, 22), (1.0, 0.95, 0.7))
    # A wreck on the rocks to the east.
    p.box("Wreck Hull", (88, WATER_Y + 0.6, 30), (5, 3, 16), (0.3, 0.22, 0.18, 1), yaw=30, tilt=(0, 24))
    p.box("Wreck Mast", (87, WATER_Y + 5, 31), (0.35, 9, 0.35), (0.22, 0.16, 0.12, 1), tilt=(18, 30))
    buoy_ring(p, (0.75, 0.14, 0.12, 1), (0.1, 0.1, 0.1, 1), light=(1.0, 0.12, 0.1))
    p.label("Lighthouse Rock", (-60, lamp_y + 6, 94))
    return p


PLACES = {"beach": beach, "reef": reef, "harbour": harbour, "storm": storm}


def layouts():
    return {name: make() for name, make in PLACES.items()}


if __name__ == "__main__":
    for name, p in layouts().items():
        counts = ", ".join(f"{len(p.parts[layer])} {layer}" for layer in LAYERS)
        print(f"{name}: {counts}; labels {[t for t, _ in p.labels]}")
