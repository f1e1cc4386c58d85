"""Makes the game's models: assets/models/*.glb (four predators, two swimmers,
three fish), each a flat-shaded low-poly mesh skinned to a small armature
with its animations.

    blender -b --python tools/models/make_models.py

Shapes are built here in the game's frame (+z ahead, +y up, metres) and
turned into Blender's (+z up) only when handed over, so the numbers read as
they do in the scenes. Colours are materials' base colours: the loader takes
each primitive's colour from its material, which keeps them exact (no vertex
colour space conversion on the way).
"""
import math
import os
import sys

import bpy
from mathutils import Quaternion, Vector

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "models")
FPS = 24


def to_blender(p):
    x, y, z = p
    return (x, -z, y)


class Shape:
    """Triangles with a colour each and, per vertex, a weighting onto bones."""

    def __init__(self):
        self.tris = []  # (a, b, c, colour, bone or None)
        self.bone = None

    def tri(self, a, b, c, colour):
        self.tris.append((a, b, c, tuple(colour), self.bone))

    def quad(self, a, b, c, d, colour):
        self.tri(a, b, c, colour)
        self.tri(a, c, d, colour)

    def box(self, c, h, colour):
        cx, cy, cz = c
        hx, hy, hz = h
        p = [(cx - hx, cy - hy, cz - hz), (cx + hx, cy - hy, cz - hz), (cx + hx, cy + hy, cz - hz),
             (cx - hx, cy + hy, cz - hz), (cx - hx, cy - hy, cz + hz), (cx + hx, cy - hy, cz + hz),
             (cx + hx, cy + hy, cz + hz), (cx - hx, cy + hy, cz + hz)]
        for a, b, cc, d in ((0, 1, 2, 3), (5, 4, 7, 6), (4, 0, 3, 7), (1, 5, 6, 2), (3, 2, 6, 7), (4, 5, 1, 0)):
            self.quad(p[a], p[b], p[cc], p[d], colour)

    def ellipsoid(self, c, r, colour, slices=8, stacks=6):
        def at(i, j):
            theta = math.pi * j / stacks
            phi = 2 * math.pi * i / slices
            return (c[0] + r[0] * math.sin(theta) * math.cos(phi), c[1] + r[1] * math.cos(theta),
                    c[2] + r[2] * math.sin(theta) * math.sin(phi))
        for j in range(stacks):
            for i in range(slices):
                a, b, cc, d = at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)
                if j > 0:
                    self.tri(a, b, cc, colour)
                if j < stacks - 1:
                    self.tri(a, cc, d, colour)

    def loft(self, rings, sides, paint):
        """A body along +z through rings (z, rx, ry[, centre y]), capped."""
        def point(ring, s):
            a = 2 * math.pi * s / sides
            cy = ring[3] if len(ring) > 3 else 0.0
            return (ring[1] * math.cos(a), cy + ring[2] * math.sin(a), ring[0])

        def face(a, b, c):
            mid = tuple((a[k] + b[k] + c[k]) / 3 for k in range(3))
            self.tri(a, b, c, paint(mid))
        for r0, r1 in zip(rings, rings[1:]):
            for s in range(sides):
                a, b, c, d = point(r0, s), point(r0, s + 1), point(r1, s + 1), point(r1, s)
                face(a, b, c)
                face(a, c, d)
        for cap in (rings[0], rings[-1]):
            mid = (0.0, cap[3] if len(cap) > 3 else 0.0, cap[0])
            for s in range(sides):
                face(mid, point(cap, s), point(cap, s + 1))


def fresh_scene():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.fps = FPS
    return scene


def make_armature(name, bones):
    """bones: (name, parent, head, tail) in the game's frame."""
    data = bpy.data.armatures.new(name + "_rig")
    rig = bpy.data.objects.new(name + "_rig", data)
    bpy.context.scene.collection.objects.link(rig)
    bpy.context.view_layer.objects.active = rig
    bpy.ops.object.mode_set(mode="EDIT")
    for bone, parent, head, tail in bones:
        eb = data.edit_bones.new(bone)
        eb.head = to_blender(head)
        eb.tail = to_blender(tail)
        eb.roll = 0.0
        if parent:
            eb.parent = data.edit_bones[parent]
    bpy.ops.object.mode_set(mode="OBJECT")
    return rig


def make_mesh(name, shape, rig, weigh):
    """weigh(position, bone of the triangle) -> [(bone, weight)]."""
    colours = []
    verts, faces, face_mat, vweights = [], [], [], []
    for a, b, c, colour, bone in shape.tris:
        if colour not in colours:
            colours.append(colour)
        base = len(verts)
        for p in (a, b, c):
            verts.append(to_blender(p))
            vweights.append(weigh(p, bone))
        faces.append((base, base + 1, base + 2))
        face_mat.append(colours.index(colour))
    mesh = bpy.data.meshes.new(name)
    mesh.from_pydata(verts, [], faces)
    for i, colour in enumerate(colours):
        mat = bpy.data.materials.new(f"{name}_{i}")
        mat.use_nodes = True
        bsdf = mat.node_tree.nodes["Principled BSDF"]
        bsdf.inputs["Base Color"].default_value = (colour[0], colour[1], colour[2], 1.0)
        bsdf.inputs["Roughness"].default_value = 1.0
        mesh.materials.append(mat)
    for poly, m in zip(mesh.polygons, face_mat):
        poly.material_index = m
        poly.use_smooth = False
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.scene.collection.objects.link(obj)
    for bone in rig.data.bones:
        obj.vertex_groups.new(name=bone.name)
    for i, pairs in enumerate(vweights):
        for bone, w in pairs:
            if w > 0:
                obj.vertex_groups[bone].add([i], w, "REPLACE")
    obj.parent = rig
    mod = obj.modifiers.new("rig", "ARMATURE")
    mod.object = rig
    return obj


def along(chain):
    """Weights that blend between neighbouring bones of a chain by z: chain is
    [(bone, z)] from front to back."""
    def weigh(p, _bone):
        z = p[2]
        if z >= chain[0][1]:
            return [(chain[0][0], 1.0)]
        for (b0, z0), (b1, z1) in zip(chain, chain[1:]):
            if z1 <= z <= z0:
                t = (z0 - z) / (z0 - z1)
                return [(b0, 1.0 - t), (b1, t)]
        return [(chain[-1][0], 1.0)]
    return weigh


def animate(rig, name, seconds, keys):
    """keys(t in [0, 1]) -> {bone: (axis, degrees)} or {bone: [(axis, degrees), ...]}.
    Keyed every frame and looping (the last key equals the first)."""
    action = bpy.data.actions.new(name)
    rig.animation_data_create()
    rig.animation_data.action = action
    frames = max(2, round(seconds * FPS))
    for f in range(frames + 1):
        t = f / frames
        pose = keys(t)
        for pb in rig.pose.bones:
            # Keys turn about axes of the game's frame; a pose bone turns in
            # its own rest frame.
            rest = rig.data.bones[pb.name].matrix_local.to_3x3().inverted()
            q = Quaternion()
            turns = pose.get(pb.name, [])
            if turns and not isinstance(turns, list):
                turns = [turns]
            for axis, degrees in turns:
                q = q @ Quaternion(rest @ Vector(to_blender(axis)), math.radians(degrees))
            pb.rotation_mode = "QUATERNION"
            pb.rotation_quaternion = q
            pb.keyframe_insert("rotation_quaternion", frame=f + 1)
    for fc in action.fcurves:
        for kp in fc.keyframe_points:
            kp.interpolation = "LINEAR"
    track = rig.animation_data.nla_tracks.new()
    track.name = name
    track.strips.new(name, 1, action)
    rig.animation_data.action = None


def export(name):
    path = os.path.join(OUT, name + ".glb")
    bpy.ops.object.select_all(action="SELECT")
    bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", use_selection=True, export_yup=True,
                              export_animations=True, export_nla_strips=True, export_skins=True,
                              export_morph=False, export_texcoords=False, export_colors=False,
                              export_materials="EXPORT", export_force_sampling=True, export_def_bones=False,
                              export_current_frame=False, export_extras=False, export_lights=False,
                              export_cameras=False)
    print("wrote", path)


# --- predators -----------------------------------------------------------------

PREDATORS = [
    # back, belly, fin, length, girth, dorsal, stripes, hammer, eye patch
    ((0.50, 0.55, 0.60), (0.92, 0.92, 0.92), (0.42, 0.46, 0.52), 3.0, 0.45, 0.65, False, False, False),
    ((0.45, 0.40, 0.30), (0.85, 0.80, 0.70), (0.38, 0.33, 0.25), 3.4, 0.42, 0.55, True, False, False),
    ((0.40, 0.48, 0.55), (0.85, 0.88, 0.90), (0.33, 0.40, 0.47), 3.2, 0.36, 0.75, False, True, False),
    ((0.08, 0.08, 0.10), (0.95, 0.95, 0.95), (0.06, 0.06, 0.08), 3.6, 0.55, 1.05, False, False, True),
]


def predator(index):
    back, belly, fin, L, g, dorsal, stripes, hammer, patch = PREDATORS[index]
    fresh_scene()
    tail_z = -0.25 * L
    jaw_z = 0.36 * L
    spine = [("head", 0.3 * L), ("body", 0.0), ("tail1", tail_z * 0.5), ("tail2", tail_z), ("tail3", tail_z - 0.2 * L)]
    bones = [("body", None, (0, 0, 0.0), (0, 0, tail_z * 0.5)),
             ("head", "body", (0, 0, 0.0), (0, 0, 0.3 * L)),
             ("jaw", "head", (0, -0.1 * g, jaw_z - 0.05 * L), (0, -0.1 * g, jaw_z + 0.05 * L)),
             ("tail1", "body", (0, 0, tail_z * 0.5), (0, 0, tail_z)),
             ("tail2", "tail1", (0, 0, tail_z), (0, 0, tail_z - 0.2 * L)),
             ("tail3", "tail2", (0, 0, tail_z - 0.2 * L), (0, 0, tail_z - 0.35 * L))]
    rig = make_armature(f"shark{index}", bones)

    def paint(p):
        c = belly if p[1] < -0.15 * g else back
        if stripes and p[1] >= -0.15 * g and math.fmod(abs(p[2]) * 3.0, 1.0) < 0.35:
            c = tuple(v * 0.6 for v in c)
        if patch and p[2] > 0.25 * L and p[1] > 0.05 * g and abs(p[0]) > 0.5 * g:
            c = belly
        return c

    s = Shape()
    s.loft([(tail_z - 0.18 * L, 0.04, 0.08), (tail_z + 0.02, 0.13 * g, 0.2 * g), (-0.05 * L, 0.7 * g, 0.8 * g),
            (0.15 * L, g, g), (0.32 * L, 0.75 * g, 0.7 * g, 0.05 * g), (0.45 * L, 0.25 * g, 0.25 * g, 0.05 * g)],
           8, paint)
    s.tri((0, 0.8 * g, 0.2 * L), (0, 0.8 * g + dorsal, -0.02 * L), (0, 0.75 * g, -0.08 * L), fin)
    s.tri((0.8 * g, -0.3 * g, 0.2 * L), (1.9 * g, -0.8 * g, 0.0), (0.7 * g, -0.35 * g, 0.05 * L), fin)
    s.tri((-0.8 * g, -0.3 * g, 0.2 * L), (-1.9 * g, -0.8 * g, 0.0), (-0.7 * g, -0.35 * g, 0.05 * L), fin)
    s.box((0.55 * g, 0.2 * g, 0.36 * L), (0.04, 0.05, 0.05), (0.02, 0.02, 0.02))
    s.box((-0.55 * g, 0.2 * g, 0.36 * L), (0.04, 0.05, 0.05), (0.02, 0.02, 0.02))
    if hammer:
        s.box((0, 0.05 * g, 0.43 * L), (1.4 * g, 0.1 * g, 0.12 * L), back)
    s.tri((0, 0, tail_z - 0.15 * L), (0, 1.3 * g, tail_z - 0.32 * L), (0, 0.1, tail_z - 0.05 * L), fin)
    s.tri((0, 0, tail_z - 0.15 * L), (0, -0.9 * g, tail_z - 0.28 * L), (0, -0.1, tail_z - 0.05 * L), fin)
    s.bone = "jaw"
    s.loft([(jaw_z - 0.12 * L, 0.55 * g, 0.15 * g, -0.45 * g), (jaw_z + 0.08 * L, 0.2 * g, 0.08 * g, -0.35 * g)], 6,
           lambda p: belly)
    for i in range(-2, 3):
        s.tri((0.1 * i * g, -0.35 * g, jaw_z), (0.1 * i * g + 0.04, -0.35 * g, jaw_z),
              (0.1 * i * g + 0.02, -0.2 * g, jaw_z), (1, 1, 1))

    chain = along(spine)
    make_mesh(f"shark{index}", s, rig, lambda p, bone: [(bone, 1.0)] if bone else chain(p, bone))

    up, side = (0, 1, 0), (1, 0, 0)

    def swim(t):
        # A wave that runs back along the body, growing towards the tail.
        w = 2 * math.pi * t
        return {"head": (up, -4 * math.sin(w)), "body": (up, 3 * math.sin(w - 0.6)),
                "tail1": (up, 8 * math.sin(w - 1.2)), "tail2": (up, 12 * math.sin(w - 1.8)),
                "tail3": (up, 16 * math.sin(w - 2.4))}

    def bite(t):
        # Jaws open wide, snap shut, open a little again.
        w = 2 * math.pi * t
        opening = 32 * max(0.0, math.sin(w)) + 8 * max(0.0, -math.sin(w))
        return {"jaw": (side, opening), "head": (side, -8 * math.sin(w) if t < 0.5 else 0.0),
                "tail1": (up, 8 * math.sin(2 * w)), "tail2": (up, 12 * math.sin(2 * w - 0.6))}

    def turn(direction):
        def keys(t):
            # Bent into the turn, the tail still beating.
            w = 2 * math.pi * t
            return {"head": (up, 12 * direction), "body": (up, -6 * direction),
                    "tail1": (up, -14 * direction + 8 * math.sin(w - 1.2)),
                    "tail2": (up, -16 * direction + 12 * math.sin(w - 1.8)),
                    "tail3": (up, -10 * direction + 16 * math.sin(w - 2.4))}
        return keys

    animate(rig, "Swim", 1.0, swim)
    animate(rig, "Bite", 0.6, bite)
    animate(rig, "TurnLeft", 1.0, turn(-1))
    animate(rig, "TurnRight", 1.0, turn(1))
    export(f"shark{index}")


def crocodile():
    """Character 3: a crocodile, long and low, on the predators' rig (the same
    bones and clips, so it plays as they do): a flat body with a ridged back,
    a long snout and lower jaw, the legs tucked along its sides and a long
    tail that sways from side to side."""
    back, belly, ridge = (0.30, 0.38, 0.18), (0.78, 0.74, 0.50), (0.20, 0.26, 0.12)
    L = 3.6
    fresh_scene()
    tail_z = -0.2 * L
    jaw_z = 0.36 * L
    spine = [("head", 0.28 * L), ("body", 0.0), ("tail1", tail_z * 0.6), ("tail2", tail_z - 0.12 * L),
             ("tail3", tail_z - 0.28 * L)]
    bones = [("body", None, (0, 0, 0.0), (0, 0, tail_z * 0.6)),
             ("head", "body", (0, 0, 0.0), (0, 0, 0.28 * L)),
             ("jaw", "head", (0, -0.06, jaw_z - 0.08 * L), (0, -0.06, jaw_z + 0.08 * L)),
             ("tail1", "body", (0, 0, tail_z * 0.6), (0, 0, tail_z - 0.12 * L)),
             ("tail2", "tail1", (0, 0, tail_z - 0.12 * L), (0, 0, tail_z - 0.28 * L)),
             ("tail3", "tail2", (0, 0, tail_z - 0.28 * L), (0, 0, tail_z - 0.42 * L))]
    rig = make_armature("shark3", bones)

    def paint(p):
        if p[1] < -0.06:
            return belly
        # Dark bands across the tail.
        if p[2] < tail_z and math.fmod(abs(p[2]) * 2.2, 1.0) < 0.4:
            return ridge
        return back

    s = Shape()
    # Raised so its back and eyes ride at the water line (the body swims a
    # quarter metre under it).
    s.loft([(tail_z - 0.45 * L, 0.02, 0.03, 0.1), (tail_z - 0.2 * L, 0.1, 0.1, 0.12),
            (tail_z, 0.22, 0.16, 0.12), (-0.05 * L, 0.42, 0.22, 0.1), (0.12 * L, 0.44, 0.22, 0.1),
            (0.24 * L, 0.26, 0.16, 0.12), (0.32 * L, 0.2, 0.12, 0.12), (0.5 * L, 0.1, 0.06, 0.1)], 8, paint)
    # The ridge of scutes along the back and the tail.
    for i in range(14):
        z = 0.2 * L - i * 0.12 * L * 0.6
        h = 0.06 if z > tail_z else 0.09
        s.box((0, 0.3 + (0.02 if z > tail_z else -0.04), z), (0.04, h, 0.06), ridge)
    # Eyes on the top of the head, and nostrils at the snout's end.
    for x in (-0.1, 0.1):
        s.box((x, 0.27, 0.3 * L), (0.05, 0.05, 0.06), (0.85, 0.75, 0.2))
        s.box((x * 0.4, 0.17, 0.49 * L), (0.02, 0.02, 0.02), (0.05, 0.05, 0.05))
    # Legs tucked back along the sides.
    for x in (-1, 1):
        for z, length in ((0.14 * L, 0.5), (-0.08 * L, 0.6)):
            s.box((x * 0.46, 0.02, z - 0.2), (0.08, 0.06, length / 2), back)
            s.box((x * 0.5, 0.0, z - 0.2 - length / 2), (0.1, 0.04, 0.08), ridge)
    s.bone = "jaw"
    s.loft([(jaw_z - 0.16 * L, 0.2, 0.06, -0.02), (jaw_z + 0.14 * L, 0.09, 0.04, 0.02)], 6, lambda p: belly)
    for i in range(6):
        z = jaw_z - 0.1 * L + i * 0.04 * L
        for x in (-1, 1):
            s.tri((x * 0.09, 0.06, z), (x * 0.09, 0.06, z + 0.04), (x * 0.09, 0.12, z + 0.02), (1, 1, 1))

    chain = along(spine)
    make_mesh("shark3", s, rig, lambda p, bone: [(bone, 1.0)] if bone else chain(p, bone))
    up, side = (0, 1, 0), (1, 0, 0)

    def swim(t):
        # The long tail sways from side to side; the head hardly moves.
        w = 2 * math.pi * t
        return {"head": (up, -2 * math.sin(w)), "body": (up, 4 * math.sin(w - 0.6)),
                "tail1": (up, 14 * math.sin(w - 1.2)), "tail2": (up, 20 * math.sin(w - 1.8)),
                "tail3": (up, 26 * math.sin(w - 2.4))}

    def bite(t):
        w = 2 * math.pi * t
        opening = 40 * max(0.0, math.sin(w)) + 6 * max(0.0, -math.sin(w))
        return {"jaw": (side, opening), "head": (side, -10 * math.sin(w) if t < 0.5 else 0.0),
                "tail1": (up, 12 * math.sin(2 * w)), "tail2": (up, 18 * math.sin(2 * w - 0.6))}

    def turn(direction):
        def keys(t):
            w = 2 * math.pi * t
            return {"head": (up, 10 * direction), "body": (up, -6 * direction),
                    "tail1": (up, -16 * direction + 12 * math.sin(w - 1.2)),
                    "tail2": (up, -18 * direction + 18 * math.sin(w - 1.8)),
                    "tail3": (up, -12 * direction + 24 * math.sin(w - 2.4))}
        return keys

    animate(rig, "Swim", 1.2, swim)
    animate(rig, "Bite", 0.6, bite)
    animate(rig, "TurnLeft", 1.2, turn(-1))
    animate(rig, "TurnRight", 1.2, turn(1))
    export("shark3")


# --- swimmers ------------------------------------------------------------------

def swimmer(woman):
    name = "swimmer_woman" if woman else "swimmer_man"
    fresh_scene()
    skin = (0.93, 0.74, 0.60)
    suit = (0.85, 0.15, 0.25) if woman else (0.15, 0.30, 0.75)
    hair = (0.85, 0.65, 0.20) if woman else (0.25, 0.15, 0.08)
    # Lies face down, head towards +z, arms reaching ahead.
    bones = [("hips", None, (0, 0, -0.15), (0, 0, -0.3)),
             ("chest", "hips", (0, 0, -0.15), (0, 0, 0.3)),
             ("head", "chest", (0, 0, 0.4), (0, 0, 0.7)),
             ("arm.L", "chest", (0.22, 0, 0.3), (0.27, 0, 0.55)),
             ("forearm.L", "arm.L", (0.27, 0, 0.55), (0.27, 0, 0.83)),
             ("arm.R", "chest", (-0.22, 0, 0.3), (-0.27, 0, 0.55)),
             ("forearm.R", "arm.R", (-0.27, 0, 0.55), (-0.27, 0, 0.83)),
             ("leg.L", "hips", (0.1, 0, -0.3), (0.1, 0, -0.7)),
             ("shin.L", "leg.L", (0.1, 0, -0.7), (0.1, 0, -1.1)),
             ("leg.R", "hips", (-0.1, 0, -0.3), (-0.1, 0, -0.7)),
             ("shin.R", "leg.R", (-0.1, 0, -0.7), (-0.1, 0, -1.1))]
    rig = make_armature(name, bones)
    s = Shape()
    s.bone = "chest"
    s.box((0, 0, 0.1), (0.2, 0.11, 0.3), skin)
    s.bone = "hips"
    s.box((0, 0, -0.15), (0.21, 0.12, 0.2 if woman else 0.12), suit)
    s.bone = "head"
    s.ellipsoid((0, 0.05, 0.55), (0.12, 0.13, 0.14), skin)
    s.ellipsoid((0, 0.12, 0.48 if woman else 0.53), (0.13, 0.08, 0.22 if woman else 0.12), hair, 8, 4)
    for sign, side in ((1, "L"), (-1, "R")):
        s.bone = "arm." + side
        s.box((0.27 * sign, 0, 0.41), (0.05, 0.05, 0.14), skin)
        s.bone = "forearm." + side
        s.box((0.27 * sign, 0, 0.69), (0.045, 0.045, 0.14), skin)
        s.bone = "leg." + side
        s.box((0.1 * sign, 0, -0.5), (0.07, 0.07, 0.2), skin)
        s.bone = "shin." + side
        s.box((0.1 * sign, 0, -0.9), (0.06, 0.06, 0.2), skin)
    make_mesh(name, s, rig, lambda p, bone: [(bone, 1.0)])

    side, up, ahead = (1, 0, 0), (0, 1, 0), (0, 0, 1)

    def crawl(t):
        # Each arm turns a full circle about the shoulder, half a stroke
        # apart; the body rolls towards the pulling arm; the legs flutter.
        w = 2 * math.pi * t
        kick = 14 * math.sin(3 * w)
        return {"arm.L": (side, 360 * t), "arm.R": (side, 360 * t + 180),
                "forearm.L": (side, 20 * max(0.0, math.sin(w))), "forearm.R": (side, 20 * max(0.0, -math.sin(w))),
                "chest": (ahead, 15 * math.sin(w)), "head": (ahead, 20 * math.sin(w)),
                "leg.L": (side, kick), "leg.R": (side, -kick),
                "shin.L": (side, 8 + 6 * math.sin(3 * w - 0.8)), "shin.R": (side, 8 - 6 * math.sin(3 * w - 0.8))}

    def breast(t):
        # Arms sweep out and back, then tuck and shoot forward; the legs
        # draw up and kick out and together.
        w = 2 * math.pi * t
        sweep = 50 * max(0.0, math.sin(w))
        tuck = 60 * max(0.0, math.sin(w - 1.2))
        frog = 45 * max(0.0, math.sin(w + 1.5))
        return {"arm.L": [(up, sweep), (side, 20 * max(0.0, math.sin(w)))],
                "arm.R": [(up, -sweep), (side, 20 * max(0.0, math.sin(w)))],
                "forearm.L": (up, -tuck), "forearm.R": (up, tuck),
                "head": (side, -15 * max(0.0, math.sin(w))), "chest": (side, -6 * max(0.0, math.sin(w))),
                "leg.L": [(up, -frog * 0.6), (side, -frog * 0.3)], "leg.R": [(up, frog * 0.6), (side, -frog * 0.3)],
                "shin.L": (side, -frog * 1.6), "shin.R": (side, -frog * 1.6)}

    def struggle(t):
        # Upright-ish and thrashing: head up, arms beating the water.
        w = 2 * math.pi * t
        return {"chest": (side, -25), "head": (side, -30 + 8 * math.sin(2 * w)),
                "arm.L": [(ahead, -40 + 50 * math.sin(2 * w)), (side, -40)],
                "arm.R": [(ahead, 40 - 50 * math.sin(2 * w + 1.0)), (side, -40)],
                "forearm.L": (side, 30 * math.sin(2 * w)), "forearm.R": (side, 30 * math.sin(2 * w + 1.0)),
                "leg.L": (side, 30 * math.sin(2 * w)), "leg.R": (side, -30 * math.sin(2 * w)),
                "shin.L": (side, 25), "shin.R": (side, 25)}

    animate(rig, "Crawl", 1.2, crawl)
    animate(rig, "Breast", 1.2, breast)
    animate(rig, "Struggle", 0.5, struggle)
    export(name)


# --- fish ----------------------------------------------------------------------

FISH = [((0.95, 0.55, 0.10), (1.0, 0.9, 0.8), 0.14), ((0.20, 0.60, 0.90), (0.9, 0.95, 0.3), 0.22),
        ((0.70, 0.75, 0.80), (0.95, 0.95, 1.0), 0.14)]


def fish(species):
    main, side_colour, tall = FISH[species]
    name = "fish" if species == 0 else f"fish{species}"
    fresh_scene()
    bones = [("body", None, (0, 0, 0.2), (0, 0, 0.0)), ("tail", "body", (0, 0, 0.0), (0, 0, -0.18)),
             ("fin", "tail", (0, 0, -0.18), (0, 0, -0.35))]
    rig = make_armature(name, bones)
    s = Shape()
    s.loft([(-0.18, 0.03, 0.04), (0.0, 0.07, tall), (0.15, 0.05, tall * 0.7), (0.25, 0.01, 0.02)], 6,
           lambda p: main if math.fmod(p[2] * 20 + 10, 2) < 1 else side_colour)
    s.tri((0, 0, -0.16), (0, tall, -0.35), (0, -tall, -0.35), main)
    make_mesh(name, s, rig, along([("body", 0.1), ("tail", -0.05), ("fin", -0.2)]))
    up = (0, 1, 0)

    def swim(t):
        w = 2 * math.pi * t
        return {"body": (up, 5 * math.sin(w)), "tail": (up, 18 * math.sin(w - 1.0)), "fin": (up, 25 * math.sin(w - 2.0))}

    animate(rig, "Swim", 0.5, swim)
    export(name)


# --- the places' props ----------------------------------------------------------


def make_static(name, shape):
    """A mesh with no armature: it stands where the scene puts it."""
    colours = []
    verts, faces, face_mat = [], [], []
    for a, b, c, colour, _bone in shape.tris:
        if colour not in colours:
            colours.append(colour)
        base = len(verts)
        verts += [to_blender(p) for p in (a, b, c)]
        faces.append((base, base + 1, base + 2))
        face_mat.append(colours.index(colour))
    mesh = bpy.data.meshes.new(name)
    mesh.from_pydata(verts, [], faces)
    for i, colour in enumerate(colours):
        mat = bpy.data.materials.new(f"{name}_{i}")
        mat.use_nodes = True
        bsdf = mat.node_tree.nodes["Principled BSDF"]
        bsdf.inputs["Base Color"].default_value = (colour[0], colour[1], colour[2], 1.0)
        bsdf.inputs["Roughness"].default_value = 1.0
        mesh.materials.append(mat)
    for poly, m in zip(mesh.polygons, face_mat):
        poly.material_index = m
        poly.use_smooth = False
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.scene.collection.objects.link(obj)
    return obj


def placed(shape, kind, centre, size, colour, yaw, tilt):
    """A box or a ball of the given full size, tilted about x then z, turned
    by yaw (positive turns right, as the scenes' rotations) and moved to its
    centre."""
    first = len(shape.tris)
    half = tuple(v / 2 for v in size)
    if kind == "box":
        shape.box((0, 0, 0), half, colour)
    else:
        # Small things (lamps, buoys) need fewer facets than a headland.
        small = max(size) < 3.0
        shape.ellipsoid((0, 0, 0), half, colour, slices=6 if small else 8, stacks=4)
    tx, tz, ty = (math.radians(a) for a in (tilt[0], tilt[1], yaw))

    def move(p):
        x, y, z = p
        y, z = y * math.cos(tx) - z * math.sin(tx), y * math.sin(tx) + z * math.cos(tx)
        x, y = x * math.cos(tz) - y * math.sin(tz), x * math.sin(tz) + y * math.cos(tz)
        x, z = x * math.cos(ty) + z * math.sin(ty), -x * math.sin(ty) + z * math.cos(ty)
        return (x + centre[0], y + centre[1], z + centre[2])
    for i in range(first, len(shape.tris)):
        a, b, c, col, bone = shape.tris[i]
        shape.tris[i] = (move(a), move(b), move(c), col, bone)


def place_props():
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import props
    for place, layout in props.layouts().items():
        for layer in props.LAYERS:
            parts = layout.parts[layer]
            if not parts:
                continue
            name = f"props_{place}" if layer == "solid" else f"props_{place}_{layer}"
            fresh_scene()
            s = Shape()
            for kind, centre, size, colour, yaw, tilt in parts:
                placed(s, kind, centre, size, colour, yaw, tilt)
            make_static(name, s)
            export(name)


def main():
    os.makedirs(OUT, exist_ok=True)
    if "--props" in sys.argv:
        place_props()
        return
    if "--crocodile" in sys.argv:
        crocodile()
        return
    for i in range(3):
        predator(i)
    crocodile()
    swimmer(False)
    swimmer(True)
    for i in range(3):
        fish(i)
    place_props()


main()
sys.exit(0)
