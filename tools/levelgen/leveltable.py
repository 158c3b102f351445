"""The level table, content/levels.json, and what follows from it.

One row per level, in order: its targets (rings, stunts), its time limit in
seconds and its score. From the table come the HUD's per-level tables
(content/prefabs/HUD.json), the level scenes of the build list
(content/build.json) and the tiles of the menu's level grid
(content/parts/Menu/Leveltiles.json, each shaped as the hand-written
content/parts/Menu/Leveltile.json); the game's level count is read from it at build
time (game/state/CMakeLists.txt). levelgen.py writes these files, or with
--check compares them.
"""

import copy
import json
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TABLE = os.path.join(ROOT, "content", "levels.json")
HUD = os.path.join(ROOT, "content", "prefabs", "HUD.json")
BUILD = os.path.join(ROOT, "content", "build.json")
TILE = os.path.join(ROOT, "content", "parts", "Menu", "Leveltile.json")
TILES = os.path.join(ROOT, "content", "parts", "Menu", "Leveltiles.json")
LEVELS_PAGE = os.path.join(ROOT, "content", "parts", "Menu", "Levels.json")

# HUD field per column of the table.
HUD_FIELDS = {"rings": "Assigncirclecount", "stunts": "Assignstuntcount", "seconds": "Assigntimervalues",
              "score": "Assignscorevalues"}
LEVEL_SCENE = re.compile(r"^Level(\d+)_1$")

# The level grid: tiles of the template's shape, five a row, rows centred on the page's middle;
# past the page's Tilesperpage (Levelselection, in Levels.json) the tiles go on further pages.
GRID_COLUMNS = 5
GRID_STEP = (280, 230)
GRID_MIDDLE = (0, -30)


def load():
    """The table's rows, checked: levels 1, 2, ... in order, every column a whole number."""
    with open(TABLE) as fh:
        rows = json.load(fh)["levels"]
    for n, row in enumerate(rows, 1):
        if row.get("level") != n:
            raise ValueError("%s: row %d is for level %r; rows go 1, 2, ... in order" % (TABLE, n, row.get("level")))
        for column in HUD_FIELDS:
            if not isinstance(row.get(column), int) or row[column] < 0:
                raise ValueError("%s: level %d: '%s' needs a whole number" % (TABLE, n, column))
    return rows


def hud_tables(rows):
    """The HUD's per-level tables; entry i belongs to level i + 1."""
    return {field: [row[column] for row in rows] for column, field in HUD_FIELDS.items()}


def hud(rows):
    with open(HUD) as fh:
        prefab = json.load(fh)
    todo = [prefab]
    while todo:
        o = todo.pop()
        for c in o.get("components", []):
            if c.get("type") == "UIcontrol":
                c.update(hud_tables(rows))
                return json.dumps(prefab, indent=1)
        todo += o.get("children", [])
    raise ValueError("%s has no UIcontrol" % HUD)


def build_list(rows):
    """The other scenes keep their places; the level scenes follow them, in level order."""
    with open(BUILD) as fh:
        build = json.load(fh)
    others = [s for s in build["scenes"] if not LEVEL_SCENE.match(s)]
    build["scenes"] = others + ["Level%d_1" % row["level"] for row in rows]
    return json.dumps(build) + "\n"


def tile(template, level, position):
    t = copy.deepcopy(template)
    t["name"] = "Level%d" % level
    t["components"][0]["anchoredPosition"] = list(position)
    for c in t["components"]:
        if c["type"] == "Button":
            c["onClick"][0]["arg"] = level
    for child in t["children"]:
        if child["name"] == "Number":
            child["components"][1]["text"] = str(level)
    return t


def tiles_per_page():
    """How many tiles the level grid shows at once (0: all), as the Levels page says."""
    with open(LEVELS_PAGE) as fh:
        page = json.load(fh)
    for c in page.get("components", []):
        if c.get("type") == "Levelselection":
            per = c.get("Tilesperpage", 0)
            if not isinstance(per, int) or per < 0 or per % GRID_COLUMNS:
                raise ValueError("%s: Tilesperpage must be a whole number of rows of %d" % (LEVELS_PAGE, GRID_COLUMNS))
            return per
    raise ValueError("%s has no Levelselection" % LEVELS_PAGE)


def menu(rows):
    """The level grid's tiles, one per level, each shaped as the template tile."""
    with open(TILE) as fh:
        template = json.load(fh)
    template.pop("//", None)
    count = len(rows)
    per = tiles_per_page() or count
    lines = (min(count, per) + GRID_COLUMNS - 1) // GRID_COLUMNS
    tiles = []
    for i in range(count):
        col, line = i % per % GRID_COLUMNS, i % per // GRID_COLUMNS
        x = GRID_MIDDLE[0] + (col - (GRID_COLUMNS - 1) / 2) * GRID_STEP[0]
        y = GRID_MIDDLE[1] + ((lines - 1) / 2 - line) * GRID_STEP[1]
        tiles.append(tile(template, i + 1, (int(x) if x == int(x) else x, int(y) if y == int(y) else y)))
    note = "Made by tools/levelgen from content/levels.json and Leveltile.json: edit those, not this."
    return json.dumps({"//": note, "objects": tiles}, indent=1) + "\n"


def files(rows):
    """(path, bytes) of every file the table makes."""
    return [(HUD, hud(rows).encode()), (BUILD, build_list(rows).encode()), (TILES, menu(rows).encode())]
