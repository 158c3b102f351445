#!/usr/bin/env python3
"""Writes the course scenes of levels 4 to 15 from the table of courses below, and
the ground of the hand-made levels 1 to 3.

    python3 tools/levelgen/levelgen.py            # writes content/scenes/Level1_1.json .. Level15_1.json
                                                  # and their ground, content/terrain/Level1.png .., and
                                                  # what the level table makes (leveltable.py)
    python3 tools/levelgen/levelgen.py --check    # fails if a written file differs from the table
    python3 tools/levelgen/levelgen.py --verbose  # also prints where each target lies

The shared objects of a level (sky, sun, terrain, cliff, spawner, intro camera
points, camera rig, sound manager, HUD) are copied from Level3_1.json, so every
level keeps the same player set-up; the table varies the sky, the ground and
the course. Each ring and stunt marker is put on the path that flight.py flies
through the course, so the course can be flown as laid out; pilotcheck.py
checks that the autopilot reckons it so too. The ground is a valley shaped round
that path (valley.py), so nothing of the course is inside it.

Levels 1 to 3 keep their hand-laid course and tutorial: their scene is read,
and only the valley round the path flown through it, the sky, the launch cliff,
the meadow and the finish posts, rocks and trees standing on it are written.
"""

import argparse
import copy
import json
import math
import os
import random
import sys

import flight
import leveltable
import pilotcheck
import valley

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCENES = os.path.join(ROOT, "content", "scenes")
TEMPLATE = "Level3_1"
SHARED = ["Sky", "Sun", "Terrain", "Cliff", "Spawner", "Introcamset", "Camerarig", "Ingamesoundmanger"]

RING_SCALE = 22.0          # the torus; its trigger is 0.8 of it across
RING_HALF = 0.4 * RING_SCALE
MARKER_SCALE = 12.0
MARKER_HALF = 0.5 * MARKER_SCALE
FINISH_SIZE = (40.0, 30.0, 4.0)
TERRAIN_SIZE = 4000.0
TERRAIN_CORNER = (-2000.0, -500.0)   # x, z of the grid's corner
LANDING_SLAB = 6.0         # thickness of a meadow's "Ground"
TERRAIN_RESOLUTION = 129   # grid samples per side, as the other levels' ground
DRAWN_SINK = 0.05          # a hand-made level's meadow is the ground drawn this far under the grass
MEADOW_MARGIN = TERRAIN_SIZE / (TERRAIN_RESOLUTION - 1)  # one grid step: the ring round it the ground meets
TERRAINS = os.path.join(ROOT, "content", "terrain")
INTRO_SECONDS = 5.0        # launch to flight (camera path and jump)
SLIDE_SPEED = 10.0         # m/s pushed along a meadow
TURN_SHARE = 0.75          # of the sharpest turn the autopilot takes on, for one target
MAX_HEADING = 60.0         # degrees off the spawn heading (the flight allows 80)
TARGET_LIFT = 1.0          # metres a target sits above the path flown
REACH = 3.0                # a target counts as flown through this close to its middle
DIVE_SLACK = 2.0           # degrees steeper than the model's dive that the course after it allows for
STUNT_WAY = 100.0          # metres a stunt flies on unsteered: added to the gap after a used marker

# Sky, light, fog and terrain tint per time of day; the sky's cloud deck (share of the sky,
# sunlit tops, thick undersides) and the haze lying in the valley (per metre at fogLift
# metres over the valley floor under the path, thinning by e every fogFalloff metres up).
PALETTES = {
    "dawn": dict(top="#3d5a8a", horizon="#f2c49b", ground="#6f6a70", ambient="#7a6e78", fog="#e8c8b0",
                 fogStart=250, fogDensity=0.0004, sun=[14, -60, 0], sunColor="#ffd2a0", sunIntensity=0.9,
                 tint=[1.0, 0.94, 0.88],
                 clouds=0.35, cloudColor="#fff0e0", cloudShade="#9a8a98", heightFog=0.0015, fogLift=30, fogFalloff=50),
    "noon": dict(top="#2a62b8", horizon="#cfe0f0", ground="#808890", ambient="#707a88", fog="#c8dcef",
                 fogStart=400, fogDensity=0.0003, sun=[62, 20, 0], sunColor="#fffaf0", sunIntensity=1.05,
                 tint=[1.0, 1.0, 1.0],
                 clouds=0.3, cloudColor="#ffffff", cloudShade="#b8c4d4", heightFog=0.0004, fogLift=0, fogFalloff=80),
    "overcast": dict(top="#7e8894", horizon="#c2c7cc", ground="#80868c", ambient="#8a9098", fog="#b4bac0",
                     fogStart=150, fogDensity=0.0008, sun=[50, -20, 0], sunColor="#e4e8ec", sunIntensity=0.7,
                     tint=[0.86, 0.92, 0.88],
                     clouds=0.82, cloudColor="#d4d9de", cloudShade="#868d96", heightFog=0.0012, fogLift=20, fogFalloff=80),
    "dusk": dict(top="#2b2d5a", horizon="#f08a4b", ground="#5a4a50", ambient="#6a5a66", fog="#d88a60",
                 fogStart=250, fogDensity=0.0005, sun=[9, 70, 0], sunColor="#ffb070", sunIntensity=0.85,
                 tint=[1.02, 0.9, 0.82],
                 clouds=0.4, cloudColor="#ffc090", cloudShade="#6a5068", heightFog=0.0015, fogLift=20, fogFalloff=60),
    "mist": dict(top="#9fb4c8", horizon="#dfe7ee", ground="#9aa4ae", ambient="#8d98a4", fog="#d6dee6",
                 fogStart=90, fogDensity=0.0011, sun=[35, -10, 0], sunColor="#f4f4f0", sunIntensity=0.8,
                 tint=[0.9, 0.98, 0.95],
                 clouds=0.6, cloudColor="#f2f4f6", cloudShade="#a8b2bc", heightFog=0.0025, fogLift=20, fogFalloff=60),
    "alpine": dict(top="#1f4f9e", horizon="#d9e6f2", ground="#8a96a4", ambient="#7c8aa0", fog="#dce8f4",
                   fogStart=350, fogDensity=0.0003, sun=[48, 35, 0], sunColor="#ffffff", sunIntensity=1.1,
                   tint=[0.95, 1.0, 1.04], snowLine=0.5,
                   clouds=0.25, cloudColor="#ffffff", cloudShade="#b0bccc", heightFog=0.0005, fogLift=0, fogFalloff=80),
    "storm": dict(top="#3a4048", horizon="#7d858e", ground="#50555a", ambient="#5a6068", fog="#6e767e",
                  fogStart=120, fogDensity=0.0010, sun=[45, 30, 0], sunColor="#c8ccd4", sunIntensity=0.6,
                  tint=[0.8, 0.86, 0.84],
                  clouds=0.95, cloudColor="#8a9098", cloudShade="#3a4048", heightFog=0.002, fogLift=20, fogFalloff=70),
    "sunset": dict(top="#3a2a5e", horizon="#ff7a3a", ground="#4a3a40", ambient="#6e5060", fog="#e07850",
                   fogStart=200, fogDensity=0.0006, sun=[5, -75, 0], sunColor="#ff9050", sunIntensity=0.8,
                   tint=[1.05, 0.86, 0.8],
                   clouds=0.4, cloudColor="#ffb080", cloudShade="#6a4058", heightFog=0.001, fogLift=10, fogFalloff=60),
    "desert": dict(top="#4a86c8", horizon="#f0d8b0", ground="#a08868", ambient="#8a7a68", fog="#e8d4b4",
                   fogStart=300, fogDensity=0.0004, sun=[55, 40, 0], sunColor="#fff0d0", sunIntensity=1.1,
                   tint=[1.2, 0.98, 0.72], snowLine=0.95,
                   clouds=0.12, cloudColor="#fff8ec", cloudShade="#d0c0b0", heightFog=0.0004, fogLift=0, fogFalloff=60),
    "twilight": dict(top="#141c3c", horizon="#5a6a9a", ground="#303440", ambient="#4e5674", fog="#4a5680",
                     fogStart=180, fogDensity=0.0007, sun=[12, 120, 0], sunColor="#a8b8ff", sunIntensity=0.6,
                     tint=[0.8, 0.86, 1.0],
                     clouds=0.35, cloudColor="#8a94c0", cloudShade="#30384e", heightFog=0.0012, fogLift=20, fogFalloff=60),
    # Crisp mid-autumn after rain: a cool clear sky, a blue-grey haze, broken white cloud.
    "autumn": dict(top="#3c6cb4", horizon="#d6e0ea", ground="#707070", ambient="#6c7688", fog="#c6d2de",
                   fogStart=260, fogDensity=0.00045, sun=[40, -45, 0], sunColor="#fff2dc", sunIntensity=1.0,
                   tint=[1.0, 0.96, 0.92],
                   clouds=0.5, cloudColor="#ffffff", cloudShade="#8c96a8", heightFog=0.0012, fogLift=15, fogFalloff=60),
    # Late autumn at sundown: a low amber sun, a warm haze, thin gold cloud.
    "golden": dict(top="#34427e", horizon="#ffb660", ground="#7a6458", ambient="#80706a", fog="#f2b878",
                   fogStart=220, fogDensity=0.0005, sun=[12, 25, 0], sunColor="#ffc878", sunIntensity=1.0,
                   tint=[1.1, 0.94, 0.76],
                   clouds=0.25, cloudColor="#ffd898", cloudShade="#946a70", heightFog=0.001, fogLift=20, fogFalloff=60),
    # The first levels: friendly, green, a clear sky.
    "spring": dict(top="#3a7fd6", horizon="#d4e8f6", ground="#7c9478", ambient="#74848c", fog="#d0e4f2",
                   fogStart=380, fogDensity=0.00028, sun=[48, -30, 0], sunColor="#fff6e2", sunIntensity=1.05,
                   tint=[0.9, 1.08, 0.8], snowLine=0.6,
                   clouds=0.3, cloudColor="#ffffff", cloudShade="#b4c4d8", heightFog=0.0006, fogLift=10, fogFalloff=60),
    "meadow": dict(top="#4488d8", horizon="#dceaf2", ground="#82967a", ambient="#76868a", fog="#d6e6ee",
                   fogStart=380, fogDensity=0.00028, sun=[40, 25, 0], sunColor="#fff2d8", sunIntensity=1.05,
                   tint=[0.94, 1.08, 0.8], snowLine=0.6,
                   clouds=0.4, cloudColor="#ffffff", cloudShade="#b0c0d4", heightFog=0.0006, fogLift=10, fogFalloff=60),
    "summer": dict(top="#2f72cc", horizon="#cfe3f2", ground="#7a9078", ambient="#70808c", fog="#cde0ee",
                   fogStart=360, fogDensity=0.0003, sun=[55, -50, 0], sunColor="#fffaec", sunIntensity=1.1,
                   tint=[0.94, 1.05, 0.84], snowLine=0.62,
                   clouds=0.3, cloudColor="#ffffff", cloudShade="#b8c6d8", heightFog=0.0005, fogLift=10, fogFalloff=60),
}

# Each level's ground, so that a picture tells the levels apart: grass in the valley, the
# drier cover higher up, the bare rock of its walls, snow, where rock takes over (rockSlope:
# 1 - normal.y) and the share of the height range above which flat ground is snow.
def _ground(grass, dry, rock, snow="#dfe4ec", rockSlope=0.3, snowLine=None):
    g = dict(grassColor=grass, dryColor=dry, rockColor=rock, snowColor=snow, rockSlope=rockSlope)
    if snowLine is not None:
        g["snowLine"] = snowLine
    return g


GROUNDS = {
    # spring: fresh meadows under grey limestone
    1: _ground("#5c9a38", "#88a84c", "#a3a29a", rockSlope=0.34),
    2: _ground("#5a9636", "#7ea046", "#9c9b94", rockSlope=0.33),
    3: _ground("#6a9c34", "#9aa850", "#bcb2a0", rockSlope=0.32),  # late spring: cream limestone
    # summer: darker grass, warm rock
    4: _ground("#4a7a2e", "#6e8236", "#967a62", rockSlope=0.3),
    5: _ground("#4e7c2c", "#7c8436", "#a88458", rockSlope=0.3),  # noon: ochre rock
    6: _ground("#426e30", "#5e7034", "#86705c", rockSlope=0.29),
    # dusk, mist, alpine: turf, scree and snow above the tree line
    7: _ground("#5a6a40", "#8a8676", "#6c6862", rockSlope=0.26, snowLine=0.55),
    8: _ground("#566a48", "#8c8c80", "#74747a", rockSlope=0.26, snowLine=0.5),
    9: _ground("#6a7a5a", "#a4a49e", "#7a7a7e", "#eef2f8", rockSlope=0.24, snowLine=0.3),  # snow low down
    # storm, sunset, desert: red sandstone, dry grass
    10: _ground("#76703c", "#947c48", "#a4563c", rockSlope=0.27),  # storm over red sandstone
    11: _ground("#8a7a44", "#a88c52", "#a0583a", rockSlope=0.26),
    12: _ground("#a08a50", "#c0a064", "#b4623c", rockSlope=0.24),
    # twilight, autumn, golden: autumn grass and larches, dark rock with snow caps
    13: _ground("#6a6a3c", "#8a6a34", "#64605c", rockSlope=0.28, snowLine=0.58),
    14: _ground("#6c7a34", "#9a5a2c", "#6e5446", rockSlope=0.28, snowLine=0.8),  # olive and rust under umber rock
    15: _ground("#a89444", "#d0a040", "#b89c74", "#f6f0e6", rockSlope=0.27, snowLine=0.42),  # pale gold rock, first snow
}


class Course:
    """One level's course.

    `pattern` lists the course in the order it is flown, one token each:
      R      a ring on the glide          L<m>   a ring m metres under the glide (dive for it)
      M      a stunt marker that is used  m      a spare stunt marker
      S      a save point                 P<g / P>g  a rock pillar g metres left / right of the path
      F      the finish (last)
    Rings and used markers (the targets) are spread evenly from `first` to `last`
    (z), with room after each used marker for the stunt; the others sit halfway
    between the targets around them. The path's middle line bends by `bends`,
    terms (amplitude m, wavelength m, phase deg) of a sum of sines over z, growing
    to full size over the first kilometre; rings sit up to `jitter` m off it,
    alternately left and right, and no target asks for a sharper turn than the
    autopilot takes on. `plateau` (first target token, targets it spans, depth
    under the path, trees) adds a meadow under a stretch of the path.
    The ground is a valley whose floor lies `depth` m under the path and `width` m
    to each side of it, its walls in ridges (`ridges` 0..1) of `frequency` per side.
    `finish` is "air" (a gate above the front of the landing meadow) or "ramp"
    (land on the meadow, slide over a ramp into the gate).
    """

    def __init__(self, level, palette, seed, pattern, first, last, bends=(), jitter=0.0, ridges=0.5,
                 frequency=3.0, depth=110.0, width=170.0, finish="air", slide=80.0, meadow=(260.0, 600.0),
                 meadow_trees=0, meadow_rocks=0, plateau=None, pillar_radius=9.0):
        self.level = level
        self.palette = palette
        self.seed = seed
        self.tokens = pattern.split()
        self.first, self.last = first, last
        self.bends = bends
        self.jitter = jitter
        self.ridges, self.frequency = ridges, frequency
        self.depth, self.width = depth, width   # the valley floor under the path, half its width
        self.finish = finish
        self.slide = slide
        self.meadow = meadow            # width, length
        self.meadow_trees, self.meadow_rocks = meadow_trees, meadow_rocks
        self.plateau = plateau
        self.pillar_radius = pillar_radius

    def centre(self, z):
        # The bends grow over the first kilometre, from the straight launch.
        grow = min(1.0, max(0.0, z) / 1000.0)
        return grow * sum(a * math.sin(2 * math.pi * z / w + math.radians(p)) for a, w, p in self.bends)


# Levels 4 to 15. Targets: rings and stunts from the HUD tables, plus spares.
COURSES = [
    Course(4, "dawn", 11, "R M R R S M R R L15 m F", 300, 2000,
           bends=[(40, 2400, 0)], jitter=8, ridges=0.35, frequency=2.5, depth=130, width=190,
           finish="ramp", slide=70, meadow_trees=3),
    Course(5, "noon", 23, "R M R R S R M R L15 R m F", 280, 2050,
           bends=[(-70, 2200, 10)], jitter=12, ridges=0.5, frequency=3, depth=125, width=185,
           meadow_trees=4, meadow_rocks=2),
    Course(6, "overcast", 37, "R M R R S M R R L15 R m F", 280, 2100,
           bends=[(90, 1800, 0)], jitter=14, ridges=0.6, frequency=3.5, depth=120, width=180,
           finish="ramp", slide=60, meadow_trees=4, meadow_rocks=3, pillar_radius=8),
    Course(7, "dusk", 41, "R M R P>40 R M S R R M R P<35 L15 R m F", 280, 2150,
           bends=[(-110, 1900, 0), (25, 700, 40)], jitter=12, ridges=0.55, frequency=3, depth=115, width=175,
           meadow_trees=5, meadow_rocks=3),
    Course(8, "mist", 53, "R M R P<30 R M R S R M R P>30 L15 R m F", 280, 2150,
           bends=[(120, 2000, 30)], jitter=14, ridges=0.4, frequency=2.5, depth=110, width=170,
           meadow_trees=5, meadow_rocks=4, plateau=(5, 4, 28, 5)),
    Course(9, "alpine", 67, "R M R P>28 R M R S R M R P<26 R L15 R m F", 280, 2150,
           bends=[(-140, 2100, 20), (30, 800, 0)], jitter=15, ridges=0.85, frequency=3.5, depth=105, width=165,
           finish="ramp", slide=60, meadow_trees=5, meadow_rocks=4),
    Course(10, "storm", 71, "R M R P<24 R M R S R M R P>22 R M R P<24 S L15 R m F", 260, 2200,
           bends=[(150, 1700, 0)], jitter=16, ridges=0.7, frequency=4, depth=100, width=160,
           meadow_trees=6, meadow_rocks=4, pillar_radius=10),
    Course(11, "sunset", 83, "R M R P>22 R M R S R M P<20 R R M R P>20 S L15 R m F", 260, 2200,
           bends=[(-150, 2000, 30), (25, 900, 0)], jitter=16, ridges=0.6, frequency=3, depth=95, width=160,
           meadow_trees=6, meadow_rocks=5, plateau=(9, 4, 26, 6)),
    Course(12, "desert", 97, "R M R P<20 R M R P>20 S R M R P<18 R M R R S L15 R m F", 260, 2200,
           bends=[(160, 1900, 0), (-25, 900, 60)], jitter=18, ridges=0.3, frequency=2, depth=95, width=155,
           finish="ramp", slide=50, meadow_rocks=8, pillar_radius=11),
    Course(13, "twilight", 101, "R M R P>18 R M R S R M R P<18 R M R P>16 R M R S L12 R m F", 250, 2200,
           bends=[(-180, 1900, 15)], jitter=18, ridges=0.75, frequency=3.5, depth=90, width=150,
           meadow_trees=7, meadow_rocks=4),
    Course(14, "autumn", 113, "R M R P<16 R M R P>16 S R M R P<16 R M R R M P>14 R S L12 R m F", 250, 2200,
           bends=[(170, 2100, 0), (30, 950, 30)], jitter=18, ridges=0.55, frequency=3, depth=85, width=150,
           meadow_trees=8, meadow_rocks=5, plateau=(11, 4, 24, 6), pillar_radius=10),
    Course(15, "golden", 127, "R M R P>14 R M R P<14 S R M R P>12 R M R P<12 R M R S L12 P>12 R m R F", 250, 2200,
           bends=[(-180, 1900, 0), (30, 900, 20)], jitter=20, ridges=0.8, frequency=4, depth=80, width=145,
           meadow_trees=8, meadow_rocks=6, pillar_radius=11),
]


class Handmade:
    """A level whose course (rings, markers, save points, finish, tutorial) is laid by hand in
    its scene: only its ground, sky and what stands on the ground are written here.

    The flown path is the flight model's through the scene's targets in the order of
    their z, with a stunt at each of the first markers the level's table asks for. The
    meadow spans `meadow` (z0, z1, width) round the finish's x, its grass 15 m under
    the finish over a "ramp" finish, 27 m under an "air" gate, as levels 4-15 lay
    theirs; the ground round it rises to its edge (`skirt`). A ramp and the rocks and
    trees on the meadow keep their place and stand on its grass.
    """

    def __init__(self, level, palette, seed, finish, meadow, depth=135.0, width=210.0, ridges=0.35,
                 frequency=2.5, skirt=0.35):
        self.level, self.palette, self.seed = level, palette, seed
        self.finish = finish
        self.meadow = meadow
        self.depth, self.width = depth, width
        self.ridges, self.frequency = ridges, frequency
        self.skirt = skirt


HANDMADE = [
    Handmade(1, "spring", 5, "air", meadow=(2010.0, 3010.0, 320.0), depth=140, width=260, ridges=0.3),
    Handmade(2, "meadow", 17, "air", meadow=(2010.0, 3010.0, 320.0), depth=135, width=240, ridges=0.35),
    Handmade(3, "summer", 29, "ramp", meadow=(2150.0, 3050.0, 320.0), depth=130, width=220, ridges=0.4),
]


# --- Laying out the course --------------------------------------------------


class Layout:
    """What a course puts where, in world coordinates, with the flight through it."""

    def __init__(self):
        self.rings = []       # (position, heading)
        self.markers = []     # position
        self.saves = []       # (position, heading)
        self.pillars = []     # (x, z, radius, top)
        self.finish = None    # position
        self.ramp = None      # position of its centre
        self.meadow = None    # dict: x, z0, z1, width, top
        self.plateau = None   # dict: x, z0, z1, width, top, trees
        self.trees = []       # (x, y, z, height)
        self.rocks = []       # (x, y, z, size)
        self.trail = []
        self.time = 0.0       # estimated time on the clock at the finish
        self.log = []         # one line per target, for --verbose
        self.passes = []      # per target: where and how the flight passed it


def lay_out(course):
    rng = random.Random(course.seed)
    tokens = course.tokens
    if tokens[-1] != "F":
        raise ValueError("level %d: the pattern must end with the finish" % course.level)
    target_ix = [i for i, t in enumerate(tokens) if t[0] in "RLM"]
    stunts = sum(1 for a in target_ix[:-1] if tokens[a][0] == "M")
    gap = (course.last - course.first - stunts * STUNT_WAY) / (len(target_ix) - 1)
    zs = {target_ix[0]: float(course.first)}
    for a, b in zip(target_ix, target_ix[1:]):
        zs[b] = zs[a] + gap + STUNT_WAY * (tokens[a][0] == "M")
    side = 1
    lateral = {}
    for n, i in enumerate(target_ix):
        off = 0.0
        after_stunt = n > 0 and tokens[target_ix[n - 1]][0] == "M"
        if tokens[i][0] in "RL" and course.jitter and not after_stunt:
            off = side * course.jitter * (0.5 + 0.5 * rng.random())
            side = -side
        lateral[i] = course.centre(zs[i]) + off

    out = Layout()
    f = flight.Flight()
    for i in target_ix:
        t = tokens[i]
        x, z = lateral[i], zs[i]
        half = MARKER_HALF if t[0] == "M" else RING_HALF
        # A target asks for no sharper turn than the autopilot takes on from the heading
        # it is flown at, nor a heading past MAX_HEADING; the lag of the turn is then flown out.
        turn = TURN_SHARE * pilotcheck.max_turn(z - f.z, f.speed, half)
        low = f.x + math.tan(math.radians(max(-MAX_HEADING, f.heading - turn))) * (z - f.z)
        high = f.x + math.tan(math.radians(min(MAX_HEADING, f.heading + turn))) * (z - f.z)
        x = max(low, min(high, x))
        for _ in range(40):
            plain = f.copy()
            px, py, pz = plain.fly_to((x, -1e9, z), half, dive=False)
            if math.hypot(px - x, pz - z) <= REACH:
                break
            x = max(low, min(high, px))
        else:
            raise ValueError("level %d: no reachable place for %s near z = %.0f" % (course.level, t, z))
        # A target sits a little above the path flown: the autopilot reckons the way
        # to a target as straight, so it sees the glide reach a turned-to target higher.
        y = py + TARGET_LIFT
        if t[0] == "L":
            y -= float(t[1:])
        if y < py - 0.1:
            start = f.position
            f.fly_to((x, y, z), half, dive=True)
            # The autopilot may start that dive later and come out steeper, and reckons
            # itself through the target's middle on the straight line there: the course
            # after it is laid for the steeper and lower of these, which a shallower or
            # higher glide dives to meet.
            need = math.degrees(math.atan2(start[1] - y, math.hypot(x - start[0], z - start[2])))
            f.angle = min(flight.DIVE_FLOOR, max(f.angle + DIVE_SLACK, need))
            f.y = min(f.y, y)
        else:
            f = plain
        (ax, _, az), (bx, _, bz) = f.trail[-2:]
        heading = math.degrees(math.atan2(bx - ax, bz - az))
        out.passes.append(dict(token=t, target=(x, y, z), half=half, pos=f.position, heading=f.heading,
                               angle=f.angle, speed=f.speed))
        out.log.append("  %-4s x %7.1f  y %6.1f  z %7.1f   dive angle %4.1f  at %5.1f s"
                       % (t, x, y, z, f.angle, f.time + INTRO_SECONDS))
        if t[0] == "M":
            out.markers.append((x, y, z))
            f.stunt()
            out.passes[-1]["resume"] = dict(pos=f.position, heading=f.heading, speed=f.speed)
        else:
            out.rings.append(((x, y, z), heading))

    # The finish and the landing meadow.
    # The finish lies straight on from the last target, so the way in needs no turn.
    reach_z = course.last + (320.0 if course.finish == "air" else 300.0)
    fx = f.x + math.tan(math.radians(max(-MAX_HEADING, min(MAX_HEADING, f.heading)))) * (reach_z - f.z)
    end = f.copy()
    if course.finish == "air":
        gx, gy, gz = end.fly_to((fx, -1e9, reach_z), FINISH_SIZE[1] / 2, dive=False)
        # The gate stands on the meadow, so one who lands short slides into it.
        top = gy - 12.0
        out.finish = (gx, top + FINISH_SIZE[1] / 2, gz)
        width, length = course.meadow
        out.meadow = dict(x=gx, z0=gz - 90.0, z1=gz - 90.0 + length, width=width, top=top)
        f = end
        out.time = f.time + INTRO_SECONDS
    else:
        lx, ly, lz = end.fly_to((fx, -1e9, reach_z), RING_HALF, dive=False)
        top = ly
        width, length = course.meadow
        out.meadow = dict(x=lx, z0=lz - 160.0, z1=lz - 160.0 + length, width=width, top=top)
        ramp_z = lz + course.slide
        out.ramp = (lx, top - 1.023, ramp_z)
        out.finish = (lx, top + FINISH_SIZE[1] / 2, ramp_z + 23.1)
        f = end
        out.time = f.time + INTRO_SECONDS + (course.slide + 23.0) / SLIDE_SPEED + 1.75
    out.trail = f.trail

    # Passive pieces on the flown path, halfway between the targets around them.
    def between(i):
        before = max([j for j in target_ix if j < i], default=None)
        after = min([j for j in target_ix if j > i], default=None)
        z0 = zs[before] if before is not None else 0.0
        z1 = zs[after] if after is not None else out.finish[2]
        return 0.5 * (z0 + z1)

    for i, t in enumerate(tokens):
        if t[0] not in "mSP":
            continue
        z = between(i)
        x, y, _ = flight.point_at_z(out.trail, z)
        heading = flight.heading_at_z(out.trail, z)
        if t == "m":
            out.markers.append((x, y + TARGET_LIFT, z))
        elif t == "S":
            out.saves.append(((x, y, z), heading))
        else:
            gap = float(t[2:])
            sign = 1.0 if t[1] == ">" else -1.0
            r = course.pillar_radius * (0.8 + 0.4 * rng.random())
            h = math.radians(heading)
            # The path's right-hand side is +x when flying toward +z.
            d = gap + r
            cx, cz = x + sign * d * math.cos(h), z - sign * d * math.sin(h)
            out.pillars.append((cx, cz, r, y + 40.0 + 40.0 * rng.random()))

    if course.plateau:
        start, count, depth, trees = course.plateau
        ix = [j for j in target_ix if j >= start][: count + 1]
        z0, z1 = zs[ix[0]], zs[ix[-1]]
        pts = [p for p in out.trail if z0 <= p[2] <= z1]
        top = min(p[1] for p in pts) - depth
        mid = pts[len(pts) // 2]
        out.plateau = dict(x=mid[0], z0=z0, z1=z1, width=160.0, top=top)
        place_trees(out, rng, out.plateau, trees, keep_off=pts, top_limit=top + depth - 12.0)

    place_meadow_pieces(course, out, rng)
    check_clear(course, out)
    return out


def place_trees(out, rng, area, count, keep_off, top_limit):
    """Trees on a meadow, at least 14 m beside the path over it, no higher than `top_limit`."""
    placed = 0
    for _ in range(400):
        if placed == count:
            return
        x = area["x"] + (rng.random() - 0.5) * (area["width"] - 24.0)
        z = area["z0"] + 20.0 + rng.random() * (area["z1"] - area["z0"] - 40.0)
        height = min(20.0 + 10.0 * rng.random(), top_limit - area["top"])
        if height < 10.0:
            return
        if any(math.hypot(x - px, z - pz) < 14.0 + 0.6 * height for px, _, pz in keep_off):
            continue
        if any(math.hypot(x - tx, z - tz) < 16.0 for tx, _, tz, _ in out.trees):
            continue
        out.trees.append((x, area["top"], z, height))
        placed += 1


def place_meadow_pieces(course, out, rng):
    m = out.meadow
    # The way over the meadow: the glide down to it, then the slide to the finish.
    way = [p for p in out.trail if p[2] >= m["z0"] - 20.0]
    if out.ramp:
        lx, _, lz = way[-1]
        fx, _, fz = out.finish
        way += [(lx + (fx - lx) * k / 20.0, m["top"], lz + (fz - lz) * k / 20.0) for k in range(21)]
    place_trees(out, rng, m, course.meadow_trees, keep_off=way, top_limit=m["top"] + 40.0)
    placed = 0
    for _ in range(400):
        if placed == course.meadow_rocks:
            break
        size = 14.0 + 14.0 * rng.random()
        x = m["x"] + (rng.random() - 0.5) * (m["width"] - size - 10.0)
        z = m["z0"] + 30.0 + rng.random() * (m["z1"] - m["z0"] - 60.0)
        if any(math.hypot(x - px, z - pz) < 12.0 + size for px, _, pz in way):
            continue
        if any(math.hypot(x - tx, z - tz) < 10.0 + size for tx, _, tz, _ in out.trees + out.rocks):
            continue
        out.rocks.append((x, m["top"], z, size))
        placed += 1


def check_pilot(course, out, tables):
    """The autopilot reckons every target in reach and uses every stunt window."""
    rings_needed = tables["Assigncirclecount"][course.level - 1]
    stunts_needed = tables["Assignstuntcount"][course.level - 1]
    p = out.passes
    for a, b in zip(p, p[1:]):
        a = a.get("resume", a)  # the autopilot steers again after a stunt
        if not pilotcheck.turn_circle_clear(a["pos"], a["heading"], a["speed"], b["target"], b["half"]):
            raise ValueError("level %d: the autopilot reckons %s at z = %.0f inside its turn"
                             % (course.level, b["token"], b["target"][2]))
    rings_before = stunts_made = 0
    for n, a in enumerate(p):
        if a["token"][0] != "M":
            rings_before += 1
            continue
        later = stunts_needed - stunts_made - 1
        ahead = []
        for b in p[n + 1:]:
            if b["token"][0] == "M":
                if later <= 0:
                    continue
                later -= 1
                ahead.append(("stunt", b["target"], b["half"]))
            else:
                ahead.append(("ring", b["target"], b["half"]))
        kept, rings = pilotcheck.rings_kept_by_stunt_now(a["pos"], a["heading"], a["angle"], a["speed"], ahead,
                                                         flight.SPEED_AFTER_STUNT)
        if kept < min(rings, rings_needed - rings_before):
            raise ValueError("level %d: a stunt at marker z = %.0f keeps only %d of the %d rings ahead, as the "
                             "autopilot reckons it" % (course.level, a["target"][2], kept, rings))
        stunts_made += 1
    if stunts_made < stunts_needed or rings_before < rings_needed:
        raise ValueError("level %d: the course has fewer targets than its table row" % course.level)


def check_clear(course, out):
    """Pillars stand clear of the flown path and of the straight ways between targets."""
    trail = out.trail
    for (cx, cz, r, top) in out.pillars:
        near = min(math.hypot(px - cx, pz - cz) for px, py, pz in trail if py < top + 5.0)
        if near < r + 8.0:
            raise ValueError("level %d: a pillar at (%.0f, %.0f) is %.1f m from the path"
                             % (course.level, cx, cz, near - r))


# --- Ground -----------------------------------------------------------------


def make_valley(course, out):
    """The ground round the course, levelled under its meadows."""
    flats = []
    for area in filter(None, [out.meadow, out.plateau]):
        w = area["width"] / 2
        flats.append((area["x"] - w, area["x"] + w, area["z0"], area["z1"], area["top"] - LANDING_SLAB - 0.5))
    return valley.Valley(course.seed, out.trail, TERRAIN_CORNER, TERRAIN_SIZE, TERRAIN_RESOLUTION, course.depth,
                         course.width, course.ridges, course.frequency, flats)


# --- Scene objects ----------------------------------------------------------


def r2(v):
    return round(v, 2)


def vec(*v):
    return [r2(c) for c in v]


def renderer(mesh, color, texture=None, scale=None, emission=None):
    m = {"color": color}
    if texture:
        m["texture"] = texture
    if scale:
        m["textureScale"] = scale
    if emission is not None:
        m["emission"] = emission
    return {"type": "MeshRenderer", "mesh": mesh, "material": m}


# The course's colours: the most saturated things on screen, the same in every level.
RING_COLOR, MARKER_COLOR, SAVE_COLOR = "#ffcf30", "#b450f0", "#3cb4ff"


def restyle_target(o):
    """A course target's look by its tag; its colliders, place and size stay as they are. A ring
    is drawn by a child ("Glow"), so that the next ring's pulse scales the picture, not the trigger."""
    o["components"] = [k for k in o["components"] if k["type"] != "MeshRenderer"]
    tag = o.get("tag")
    if tag == "Checkpoint":
        o["children"] = [c for c in o.get("children", []) if c.get("name") != "Glow"]
        o["children"].append({"name": "Glow", "components": [renderer("course_ring", RING_COLOR, emission=0.7)]})
    elif tag == "Stunts":
        o["components"].insert(0, renderer("stunt_marker", MARKER_COLOR, emission=0.75))
    elif tag == "Savepoint":
        o["components"].insert(0, renderer("save_frame", SAVE_COLOR, emission=0.55))
    return o


def ring_object(n, pos, heading):
    return restyle_target({
        "name": "Ring%d" % n, "tag": "Checkpoint", "position": vec(*pos), "euler": vec(0, heading, 0),
        "scale": [RING_SCALE] * 3,
        "components": [{"type": "BoxCollider", "isTrigger": True, "size": [0.8, 0.8, 0.1]}],
    })


def marker_object(n, pos):
    return restyle_target({
        "name": "Stuntmarker%d" % n, "tag": "Stunts", "position": vec(*pos), "scale": [MARKER_SCALE] * 3,
        "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 0.5}],
    })


def save_object(n, pos, heading):
    return restyle_target({
        "name": "Savepoint%d" % n, "tag": "Savepoint", "position": vec(*pos), "euler": vec(0, heading, 0),
        "scale": [24, 24, 1.5],
        "components": [{"type": "BoxCollider", "isTrigger": True}],
    })


def course_object(children):
    """The course; its rings pulse in turn as each becomes the next one to fly through."""
    return {"name": "Course", "components": [{"type": "Nextringpulse"}], "children": children}


def finish_object(pos, ground):
    """The finish gate; its posts stand on the meadow `ground` metres below the gate's middle."""
    w, h, d = FINISH_SIZE
    post_half = 0.5 * (ground + h / 2)
    post_y = h / 2 - post_half
    post = lambda name, x: {
        "name": name, "position": vec(x, post_y, 0), "scale": vec(1.2, post_half, 1.2),
        "components": [renderer("finish_post", "#ffffff", emission=0.3)]}
    return {
        "name": "Finish", "tag": "Finishpoint", "position": vec(*pos),
        "components": [{"type": "BoxCollider", "isTrigger": True, "size": [w, h, d]}],
        "children": [
            post("Leftpost", -21), post("Rightpost", 21),
            {"name": "Banner", "position": [0, 13, 0], "scale": [43, 4, 0.5],
             "components": [renderer("box", "#ffffff", "checker", [12, 1], emission=0.35)]},
        ],
    }


GRASS_PATCH = 16.0         # metres across one patch of tufts
GRASS_DISTANCE = 240       # metres: tufts further away are not drawn (High; Medium a share, Low none)


GRASS_LIGHT = 1.7          # upright blades catch less of a high sun than the ground they stand on


def grass_tint(level):
    """The tufts' colour: the level's grass (autumn's half dry), lifted so that they average
    the ground's brightness: dark roots, light tips, no dark speckle over a sunny meadow."""
    hexes = [GROUNDS[level]["grassColor"]] + ([GROUNDS[level]["dryColor"]] if level in AUTUMN_FLOORS else [])
    rgb = [sum(int(h[1 + 2 * i:3 + 2 * i], 16) for h in hexes) / len(hexes) / 255.0 for i in range(3)]
    return [r2(c * GRASS_LIGHT) for c in rgb] + [1.0]


def grass_object(area, ramp, level):
    """Tufts over the whole of a meadow's grass, clear of the ramp, for the look only: one
    field the game lays out itself (deterministically, from its seed) and draws at once."""
    zc = 0.5 * (area["z0"] + area["z1"])
    clear = [[r2(ramp[0] - area["x"]), r2(ramp[2] - zc), 6.0, 8.0]] if ramp else []
    field = {"type": "GrassField", "size": [r2(area["width"]), r2(area["z1"] - area["z0"])], "patch": GRASS_PATCH,
             "seed": level * 7919 + int(area["z0"]), "drawDistance": GRASS_DISTANCE,
             "material": {"color": grass_tint(level)}}
    if clear:
        field["clear"] = clear
    return {"name": "Grass", "position": vec(area["x"], area["top"], zc), "components": [field]}


def meadow_look(level, width, length):
    """The meadow slab's top in its level's own ground: tinted by the grass, or autumn's own colours."""
    tile = [r2(width / 40), r2(length / 40)]
    if level in AUTUMN_FLOORS:
        return renderer("box", "#ffffff", "autumn_floor", tile)
    grass = GROUNDS[level]["grassColor"].lstrip("#")
    tint = [r2(min(1.0, int(grass[i:i + 2], 16) / 255.0 * 1.12)) for i in (0, 2, 4)] + [1.0]
    return renderer("box", tint, "meadow_floor", tile)


def landing_object(name, area, bottom, ramp=None, level=None, in_ground=False):
    """A meadow: the "Ground" slab to land and slide on, on a rock table that crashes; tufts on its grass.
    `in_ground`: the terrain itself is drawn as the meadow, just under the slab's top, so the
    slab and its table keep only their colliders and the meadow has no edge."""
    slab = LANDING_SLAB
    top = area["top"]
    length = area["z1"] - area["z0"]
    zc = 0.5 * (area["z0"] + area["z1"])
    ground = [{"type": "BoxCollider"}]
    mesa = [{"type": "BoxCollider"}]
    if not in_ground:
        ground.append(meadow_look(level, area["width"], length))
        mesa.append(renderer("box", "#9a8e80", "rock", [r2(area["width"] / 40), r2((top - bottom) / 40)]))
    children = [
        {"name": "Ground", "layer": 8, "position": vec(area["x"], top - slab / 2, zc),
         "scale": vec(area["width"], slab, length), "components": ground},
        {"name": "Mesa", "tag": "Obstacle", "position": vec(area["x"], 0.5 * (top - slab + bottom), zc),
         "scale": vec(area["width"] - 4.0, top - slab - bottom, length - 4.0), "components": mesa},
    ]
    if ramp:
        children.append({
            "name": "Ramp", "layer": 8, "position": vec(*ramp), "euler": [-20, 0, 0], "scale": [12, 12.0, 16.0],
            "components": [{"type": "BoxCollider", "size": [1, 0.6667, 1]}],
            "children": [{"name": "Mesh", "scale": [1, 0.6667, 1],
                          "components": [renderer("box", "#c8b07a", "chevrons", [2, 4])]}],
        })
    if level is not None:
        children.append(grass_object(area, ramp, level))
    return {"name": name, "children": children}


def lifted_rock(level, gain):
    """The level's own rock colour, brightened by `gain` (textures and light darken it again)."""
    rock = GROUNDS[level]["rockColor"].lstrip("#")
    return [r2(min(1.0, int(rock[i:i + 2], 16) / 255.0 * gain)) for i in (0, 2, 4)] + [1.0]


def pillar_object(n, x, z, r, top, bottom, level):
    """A rock pillar in the level's own rock."""
    height = top - bottom
    return {
        "name": "Pillar%d" % n, "tag": "Obstacle", "position": vec(x, bottom + height / 2, z),
        "scale": vec(2 * r, height / 2, 2 * r),
        "components": [renderer("cylinder", lifted_rock(level, 1.3), "rock", [2, r2(height / 30)]),
                       {"type": "CapsuleCollider"}],
    }


def tree_object(n, x, y, z, height, level=1):
    trunk = 0.4 * height
    crown = 0.8 * height
    return restyle_tree({
        "name": "Tree%d" % n, "tag": "Obstacle", "position": vec(x, y, z),
        "children": [
            {"name": "Trunk", "position": vec(0, trunk / 2, 0), "scale": vec(1.2, trunk / 2, 1.2),
             "components": [{"type": "CapsuleCollider"}]},
            {"name": "Crown", "position": vec(0, height - crown / 2, 0), "scale": vec(0.6 * crown, crown, 0.6 * crown),
             "components": [{"type": "SphereCollider", "radius": 0.5}]},
        ],
    }, n, level)


def rock_object(n, x, y, z, size, level=1):
    return restyle_rock({
        "name": "Rock%d" % n, "tag": "Obstacle", "position": vec(x, y + 0.3 * size, z),
        "scale": vec(size, 0.8 * size, size),
        "components": [{"type": "SphereCollider", "radius": 0.5}],
    }, n, level)


# What grows in each level, so that the groups differ at a glance: the tree meshes in the
# order they are handed out, the foliage tint (the meshes' own greens are multiplied by it),
# and how many trees and boulders stand round the valley floor away from the course.
def _vegetation(trees, tint, count, rocks, treeline=1.0):
    return dict(trees=trees, tint=tint, count=count, rocks=rocks, treeline=treeline)


VEGETATION = {
    1: _vegetation(["conifer1", "conifer2", "broadleaf1", "conifer3"], "#d8f0c8", 220, 30),
    2: _vegetation(["conifer2", "broadleaf1", "conifer1", "broadleaf2"], "#e0f0c8", 240, 30),
    3: _vegetation(["conifer3", "conifer1", "broadleaf2"], "#d8eec8", 240, 36),
    4: _vegetation(["broadleaf1", "conifer1", "broadleaf2", "conifer2"], "#c8dcb0", 300, 30),
    5: _vegetation(["broadleaf2", "conifer3", "broadleaf1", "conifer1"], "#c0d8a8", 320, 30),
    6: _vegetation(["conifer2", "broadleaf1", "conifer3", "broadleaf2"], "#b8d0a8", 300, 36),
    7: _vegetation(["conifer1", "conifer3"], "#b8c8b0", 120, 60, treeline=0.45),
    8: _vegetation(["conifer2", "conifer1"], "#c0ccc0", 110, 70, treeline=0.4),
    9: _vegetation(["conifer3", "conifer2"], "#c8d4c8", 90, 80, treeline=0.35),
    10: _vegetation(["broadleaf2", "conifer3"], "#a8b098", 60, 70),
    11: _vegetation(["broadleaf1"], "#d8c890", 45, 80),
    12: _vegetation(["broadleaf2"], "#e0c880", 30, 90),
    13: _vegetation(["conifer1", "larch1", "autumnleaf1", "conifer2"], "#d8d0c8", 180, 50, treeline=0.5),
    14: _vegetation(["autumnleaf1", "autumnleaf2", "broadleaf1", "autumnleaf2"], "#ffd0c0", 320, 40, treeline=0.6),
    15: _vegetation(["larch2", "conifer3", "larch1", "larch3"], "#fff4d8", 200, 50, treeline=0.45),
}
# Levels whose meadows are painted in autumn's own colours rather than tinted by their grass.
AUTUMN_FLOORS = {14}
ROCK_TINTS = {1: "#d8d8d4", 4: "#e0d4c8", 7: "#c8c8cc", 10: "#f0b090", 13: "#c8c0b8"}


def rock_tint(level):
    return ROCK_TINTS[max(k for k in ROCK_TINTS if k <= level)]


def restyle_tree(tree, n, level):
    """A tree's look: its colliders (Trunk, Crown) keep their shapes, a generated mesh shows it."""
    kids = {c["name"]: c for c in tree["children"]}
    crown = kids["Crown"]
    height = crown["position"][1] + crown["scale"][1] / 2
    for c in tree["children"]:
        c["components"] = [k for k in c["components"] if k["type"] != "MeshRenderer"]
    veg = VEGETATION[level]
    mesh = veg["trees"][(n - 1) % len(veg["trees"])]
    width = 1.5 * crown["scale"][0]
    tree["children"] = [c for c in tree["children"] if c["name"] != "Mesh"]
    tree["children"].append({"name": "Mesh", "euler": vec(0, (n * 67) % 360, 0), "scale": vec(width, height, width),
                             "components": [renderer(mesh, veg["tint"])]})
    return tree


def restyle_rock(rock, n, level):
    """A boulder's look: a generated rock whose foot is the sphere collider's lowest 0.3 of its size."""
    rock["components"] = [k for k in rock["components"] if k["type"] != "MeshRenderer"]
    rock["children"] = [{"name": "Mesh", "position": vec(0, -0.375, 0), "euler": vec(0, (n * 53) % 360, 0),
                         "scale": vec(1.0, 1.25, 1.0),
                         "components": [renderer("rock%d" % ((n - 1) % 3 + 1), rock_tint(level))]}]
    return rock


def decor(mesh, color):
    """A renderer of scenery only: Low and Medium quality draw a share of these (the _Decor flag)."""
    r = renderer(mesh, color)
    r["material"]["floats"] = {"_Decor": 1}
    return r


def scenery_object(level, ground, trail, rng_seed, avoid):
    """Trees and boulders by the hundred round the valley floor and its lower slopes, for the
    look only (no colliders): they stand at least 70 m beside the flown path, on ground no
    steeper than the rock's slope, under the level's tree line."""
    rng = random.Random(rng_seed)
    veg = VEGETATION[level]
    slope_limit = GROUNDS[level]["rockSlope"]
    span = ground.high - ground.low
    z_first, z_last = trail[0][2], trail[-1][2] + 200.0
    children = []

    def steepness(x, z):
        d = 6.0
        gx = (ground.height_at(x + d, z) - ground.height_at(x - d, z)) / (2 * d)
        gz = (ground.height_at(x, z + d) - ground.height_at(x, z - d)) / (2 * d)
        return 1.0 - 1.0 / math.sqrt(1.0 + gx * gx + gz * gz)

    def spot(min_off, max_off):
        for _ in range(30):
            z = z_first + rng.random() * (z_last - z_first)
            px, _, _ = valley.Valley._path_at(z, trail)
            x = px + (1 if rng.random() < 0.5 else -1) * (min_off + rng.random() * (max_off - min_off))
            if any(math.hypot(x - ax, z - az) < ar for ax, az, ar in avoid):
                continue
            y = ground.height_at(x, z)
            if steepness(x, z) > slope_limit * 0.8:
                continue
            if (y - ground.low) / span > veg["treeline"]:
                continue
            return x, y, z
        return None

    for i in range(veg["count"]):
        p = spot(70.0, 420.0)
        if not p:
            continue
        x, y, z = p
        h = 14.0 + 16.0 * rng.random()
        mesh = veg["trees"][i % len(veg["trees"])]
        w = h * (0.55 + 0.2 * rng.random())
        children.append({"name": "Tree%d" % (i + 1), "position": vec(x, y - 0.5, z),
                         "euler": vec(0, r2(rng.random() * 360), 0), "scale": vec(w, h, w),
                         "components": [decor(mesh, veg["tint"])]})
    for i in range(veg["rocks"]):
        p = spot(60.0, 450.0)
        if not p:
            continue
        x, y, z = p
        size = 6.0 + 14.0 * rng.random() ** 2
        children.append({"name": "Rock%d" % (i + 1), "position": vec(x, y - 0.15 * size, z),
                         "euler": vec(0, r2(rng.random() * 360), 0), "scale": vec(size, size * 0.8, size),
                         "components": [decor("rock%d" % (i % 3 + 1), rock_tint(level))]})
    return {"name": "Scenery", "children": children}


def floor_line(ground, z_end=2500.0):
    """The valley floor under the path as a line over z (height at z = 0, rise per metre),
    fitted from the launch to `z_end`: the base of the haze lying in the valley."""
    pts = []
    for r, (_, py, _) in enumerate(ground._rows):
        z = ground.corner[1] + ground.size * r / (ground.n - 1)
        if 0.0 <= z <= z_end:
            pts.append((z, py - ground.depth))
    n = len(pts)
    mz = sum(z for z, _ in pts) / n
    my = sum(y for _, y in pts) / n
    slope = sum((z - mz) * (y - my) for z, y in pts) / sum((z - mz) ** 2 for z, _ in pts)
    return my - slope * mz, slope


def dress(objects, pal, ground, level):
    """Sky, sun and terrain of a level from its palette and ground; the launch cliff down into that ground.
    `objects`: the level's objects by name."""
    sky = objects["Sky"]["components"]
    sky[0].update(topColor=pal["top"], horizonColor=pal["horizon"], groundColor=pal["ground"],
                  clouds=pal["clouds"], cloudColor=pal["cloudColor"], cloudShade=pal["cloudShade"])
    sky[1].update(ambient=pal["ambient"], fogColor=pal["fog"], fogStart=pal["fogStart"],
                  fogDensity=pal["fogDensity"], heightFog=pal["heightFog"],
                  fogFalloff=pal["fogFalloff"])
    base, slope = floor_line(ground)
    sky[1].update(fogBase=r2(base + pal["fogLift"]), fogSlope=round(slope, 4))
    objects["Sun"]["euler"] = pal["sun"]
    objects["Sun"]["components"][0].update(color=pal["sunColor"], intensity=pal["sunIntensity"])
    terrain = objects["Terrain"]
    terrain["position"] = vec(TERRAIN_CORNER[0], ground.low, TERRAIN_CORNER[1])
    recipe = terrain["components"][0]
    for field in ["seed", "resolution", "frequency", "octaves", "ridges", "slope", "drawnFlats"]:
        recipe.pop(field, None)
    recipe.update(heightmap="terrain/Level%d.png" % level, size=TERRAIN_SIZE,
                  heightScale=r2(ground.high - ground.low), snowLine=pal.get("snowLine", 0.72))
    ground_colours = dict(GROUNDS[level])
    recipe["snowLine"] = ground_colours.pop("snowLine", recipe["snowLine"])
    recipe.update(ground_colours)
    # The ground's colours are its own now; the sky's light does the rest.
    recipe["material"]["color"] = [1.0, 1.0, 1.0, 1.0]
    cliff = objects["Cliff"]
    (cx, cy, cz), (sx, sy, sz) = cliff["position"], cliff["scale"]
    # Its top is the launch's (to the decimetre), whatever ground it was last cut to.
    cliff_top = round(cy + sy / 2, 1)
    bottom = ground.lowest_under(cx - sx / 2, cx + sx / 2, cz - sz / 2, cz + sz / 2) - 15.0
    cliff["position"][1] = r2(0.5 * (cliff_top + bottom))
    cliff["scale"][1] = r2(cliff_top - bottom)
    # Its look: a rock outcrop in the level's rock colour, the launch deck on its front edge
    # (the box collider stays the shape the player stands on).
    cliff["components"] = [k for k in cliff["components"] if k["type"] != "MeshRenderer"]
    cliff["components"].append(renderer("outcrop", lifted_rock(level, 1.15)))
    sx, sy, sz = cliff["scale"]
    cliff["children"] = [{"name": "Launchdeck", "position": [0, 0.5, 0.5],
                          "scale": [round(1 / sx, 7), round(1 / sy, 7), round(1 / sz, 7)],
                          "components": [renderer("launch_deck", "#ffffff")]}]


def build_scene(course, template, tables):
    out = lay_out(course)
    check_pilot(course, out, tables)
    ground = make_valley(course, out)
    # How deep a standing object reaches: into the ground round its foot.
    def foot(x0, x1, z0, z1):
        return ground.lowest_under(x0, x1, z0, z1) - 15.0
    pal = PALETTES[course.palette]
    shared = {o["name"]: copy.deepcopy(o) for o in template["objects"] if o.get("name") in SHARED}
    hud = [copy.deepcopy(o) for o in template["objects"] if o.get("prefab") == "HUD"]
    if len(shared) != len(SHARED) or len(hud) != 1:
        raise ValueError("%s.json lacks a shared object" % TEMPLATE)

    dress(shared, pal, ground, course.level)
    course_children = [ring_object(n + 1, p, h) for n, (p, h) in enumerate(out.rings)]
    course_children += [marker_object(n + 1, p) for n, p in enumerate(sorted(out.markers, key=lambda p: p[2]))]
    course_children += [save_object(n + 1, p, h) for n, (p, h) in enumerate(out.saves)]
    course_children.append(finish_object(out.finish, out.finish[1] - out.meadow["top"]))

    obstacles = [pillar_object(n + 1, x, z, r, top, foot(x - r, x + r, z - r, z + r), course.level)
                 for n, (x, z, r, top) in enumerate(out.pillars)]
    obstacles += [tree_object(n + 1, *t, level=course.level) for n, t in enumerate(out.trees)]
    obstacles += [rock_object(n + 1, *r, level=course.level) for n, r in enumerate(out.rocks)]

    objects = [shared[n] for n in ["Sky", "Sun", "Terrain", "Cliff", "Spawner", "Introcamset", "Camerarig"]]
    for name, area, ramp in [("Meadow", out.meadow, out.ramp), ("Plateau", out.plateau, None)]:
        if area:
            w = area["width"] / 2
            objects.append(landing_object(name, area, foot(area["x"] - w, area["x"] + w, area["z0"], area["z1"]), ramp,
                                          course.level))
    objects.append(course_object(course_children))
    objects.append({"name": "Obstacles", "children": obstacles})
    avoid = [(x, z, r + 40.0) for x, z, r, _ in out.pillars]
    for area in (out.meadow, out.plateau):
        if area:
            avoid.append((area["x"], 0.5 * (area["z0"] + area["z1"]), 0.5 * (area["z1"] - area["z0"]) + 40.0))
    objects.append(scenery_object(course.level, ground, out.trail, course.seed, avoid))
    objects.append(shared["Ingamesoundmanger"])
    objects += hud
    summary = dict(log=out.log, level=course.level, rings=len(out.rings), markers=len(out.markers), saves=len(out.saves),
                   pillars=len(out.pillars), trees=len(out.trees), rocks=len(out.rocks),
                   finish=course.finish, time=out.time, plateau=bool(out.plateau))
    return {"objects": objects}, ground.png(), summary


# --- Hand-made courses ------------------------------------------------------


def handmade_trail(level, course, tables):
    """The flight model's path through a hand-laid course, launch to finish."""
    stunts = tables["Assignstuntcount"][level - 1]
    targets = [c for c in course["children"] if c.get("tag") in ("Checkpoint", "Stunts")]
    finish = [c for c in course["children"] if c.get("tag") == "Finishpoint"][0]
    f = flight.Flight()
    log = []
    for t in sorted(targets, key=lambda c: c["position"][2]) + [finish]:
        marker = t["tag"] == "Stunts"
        half = {"Stunts": MARKER_HALF, "Checkpoint": RING_HALF}.get(t["tag"], FINISH_SIZE[1] / 2)
        x, y, z = f.fly_to(tuple(t["position"]), half, dive=True)
        tx, ty, tz = t["position"]
        log.append("  %-12s x %7.1f  y %6.1f  z %7.1f   flown %+5.1f m across, %+5.1f m up  at %5.1f s"
                   % (t["name"], tx, ty, tz, x - tx, y - ty, f.time + INTRO_SECONDS))
        if marker and stunts > 0:
            f.stunt()
            stunts -= 1
    return f, finish, log


def build_handmade(level, scene, tables):
    objects = scene["objects"]
    by_name = {o.get("name"): o for o in objects}
    course = by_name["Course"]
    f, finish, log = handmade_trail(level.level, course, tables)
    fx, fy, fz = finish["position"]
    z0, z1, width = level.meadow
    top = fy - FINISH_SIZE[1] / 2 - (0.0 if level.finish == "ramp" else 12.0)
    meadow = dict(x=fx, z0=z0, z1=z1, width=width, top=top)
    w = width / 2
    flats = [(fx - w, fx + w, z0, z1, top - LANDING_SLAB - 0.5)]
    # The meadow is the ground itself, drawn just under the grass (under it the heights the
    # slab's collider stands in stay deep); the grid ring round it rises to a metre under
    # the grass, as the ground round the slab did at its edge, so the two meet without a step.
    edge = w + MEADOW_MARGIN
    ring = (fx - edge, fx + edge, z0 - MEADOW_MARGIN, z1 + MEADOW_MARGIN, top - 1.0)
    ground = valley.Valley(level.seed, f.trail, TERRAIN_CORNER, TERRAIN_SIZE, TERRAIN_RESOLUTION, level.depth,
                           level.width, level.ridges, level.frequency, flats,
                           # up to a metre under the grass round the meadow
                           skirt=(level.skirt, LANDING_SLAB - 0.5), surfaces=[ring])
    dress(by_name, PALETTES[level.palette], ground, level.level)
    by_name["Terrain"]["components"][0]["drawnFlats"] = [vec(fx - w, z0, fx + w, z1, top - DRAWN_SINK)]

    # The old ramp, loose or on the meadow, keeps its place on the grass.
    old = by_name.get("Meadow", {}).get("children", []) + [by_name.get("Ramp", {})]
    ramp = next((o["position"] for o in old if o.get("name") == "Ramp"), None)
    if ramp:
        ramp = (ramp[0], top - 1.023, ramp[2])
    bottom = ground.lowest_under(fx - w, fx + w, z0, z1) - 15.0
    landing = landing_object("Meadow", meadow, bottom, ramp, level.level, in_ground=True)
    first = min(i for i, o in enumerate(objects) if o.get("name") in ("Meadow", "Ground"))
    objects[:] = [o for o in objects if o.get("name") not in ("Meadow", "Ground", "Ramp")]
    objects.insert(first, landing)

    course["children"] = [finish_object(finish["position"], fy - top) if c is finish else restyle_target(c)
                          for c in course["children"]]
    course.update({k: v for k, v in course_object([]).items() if k == "components"})
    for o in by_name["Obstacles"]["children"]:
        x, _, z = o["position"]
        on = fx - w <= x <= fx + w and z0 <= z <= z1
        foot = top if on else ground.height_at(x, z)
        # A rock's middle sits 0.3 of its size over its foot, a tree's root at its foot.
        o["position"][1] = r2(foot + (0.3 * o["scale"][0] if o["name"].startswith("Rock") else 0.0))
    for n, o in enumerate(by_name["Obstacles"]["children"]):
        if o["name"].startswith("Tree"):
            restyle_tree(o, n + 1, level.level)
        elif o["name"].startswith("Rock"):
            restyle_rock(o, n + 1, level.level)
    scenery = scenery_object(level.level, ground, f.trail, level.seed, [(fx, 0.5 * (z0 + z1), 0.5 * (z1 - z0) + 40.0)])
    objects[:] = [o for o in objects if o.get("name") != "Scenery"]
    objects.insert(objects.index(by_name["Obstacles"]) + 1, scenery)
    summary = dict(level=level.level, rings=sum(1 for c in course["children"] if c.get("tag") == "Checkpoint"),
                   markers=sum(1 for c in course["children"] if c.get("tag") == "Stunts"),
                   saves=sum(1 for c in course["children"] if c.get("tag") == "Savepoint"), pillars=0,
                   trees=sum(1 for o in by_name["Obstacles"]["children"] if o["name"].startswith("Tree")),
                   rocks=sum(1 for o in by_name["Obstacles"]["children"] if o["name"].startswith("Rock")),
                   finish=level.finish, time=f.time + INTRO_SECONDS, plateau=False, log=log)
    return scene, ground.png(), summary


# --- Writing ----------------------------------------------------------------


def dumps(value, indent=0):
    """JSON with short arrays and small objects on one line, everything else one entry a line."""
    flat = json.dumps(value)
    if len(flat) + indent <= 100 or not isinstance(value, (dict, list)):
        return flat
    pad = " " * (indent + 1)
    if isinstance(value, list):
        return "[\n" + ",\n".join(pad + dumps(v, indent + 1) for v in value) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dumps(v, indent + 1) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def read_scene(level):
    with open(os.path.join(SCENES, "Level%d_1.json" % level)) as fh:
        return json.load(fh)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="compare with the scenes on disk, write nothing")
    parser.add_argument("--only", type=int, action="append", help="just this level (repeatable)")
    parser.add_argument("--verbose", action="store_true", help="print where each target lies")
    args = parser.parse_args()
    # Levels 4-15 take their shared objects from the template as it was before this run.
    with open(os.path.join(SCENES, TEMPLATE + ".json")) as fh:
        template = json.load(fh)
    rows = leveltable.load()
    tables = leveltable.hud_tables(rows)
    courses = sorted([h.level for h in HANDMADE] + [c.level for c in COURSES])
    if courses != [row["level"] for row in rows]:
        raise ValueError("the level table has levels %s, the courses levels %s: every row needs its course"
                         % ([row["level"] for row in rows], courses))
    stale = []
    print("level  rings markers saves pillars trees rocks  finish  clock at finish (reckoned)")
    jobs = [(h.level, lambda h=h: build_handmade(h, read_scene(h.level), tables)) for h in HANDMADE]
    jobs += [(c.level, lambda c=c: build_scene(c, template, tables)) for c in COURSES]
    for level, build in jobs:
        if args.only and level not in args.only:
            continue
        scene, png, s = build()
        files = [(os.path.join(SCENES, "Level%d_1.json" % level), (dumps(scene) + "\n").encode()),
                 (os.path.join(TERRAINS, "Level%d.png" % level), png)]
        print("%5d  %5d %7d %5d %7d %5d %5d  %-6s  %5.1f s%s" % (
            s["level"], s["rings"], s["markers"], s["saves"], s["pillars"], s["trees"], s["rocks"],
            s["finish"], s["time"], "  (plateau)" if s["plateau"] else ""))
        if args.verbose:
            print("\n".join(s["log"]))
        write(files, args.check, stale)
    if not args.only:
        write(leveltable.files(rows), args.check, stale)
    if stale:
        print("out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


def write(files, check, stale):
    """Writes each (path, bytes), or with `check` adds those that differ on disk to `stale`."""
    for path, data in files:
        if check:
            try:
                with open(path, "rb") as fh:
                    if fh.read() != data:
                        stale.append(path)
            except FileNotFoundError:
                stale.append(path)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as fh:
                fh.write(data)


if __name__ == "__main__":
    sys.exit(main())
