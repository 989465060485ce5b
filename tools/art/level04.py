#!/usr/bin/env python3
"""Level 4's art on the kit's level base (kit/level.py): the tables below,
its own drawings (level04_art.py) and its texts (texts/level04.json).

The story: you are shut in at the old windmill. The mill yard (main1) with
the granary door and the mill door and a rain barrel; the granary with its
board of tiles and the chest of drawers (main2); the workshop with the clay
jar, the wall fan, the toolbox and the tool cabinet (main3); the millstone
room with its control box and the screwed plate (main4); the miller's
kitchen where the Paper is kept (main5); the back yard with the store door,
the chart and the plaque (main6); the loft with the key cupboard and the
Diamond chest (main7); the garden with the vegetable patch and the shed's
shape lock (main8); and the gate out with its three locks (main9).
"""

import sys

sys.dont_write_bytecode = True
from kit.level import *  # noqa: E402,F401,F403
import level04_art as art  # noqa: E402

L = Level("level04", "L4_", art)
loose, stand, way, glint, shut_glint = L.loose, L.stand, L.way, L.glint, L.shut_glint

# Item N's icon: picture N of the item symbol, and every loose object giving
# it. The five Keys each have their own metal, so two never look alike; the
# gate's three are gold.
ITEMS = {1: art.shovel, 2: lambda: art.key_of(METAL, IRON), 3: items.pliers,
         4: lambda: art.key_of("#d08a52", "#7a4526"), 5: art.diamond, 6: lambda: art.key_of("#8fc0a8", "#3f6e5a"),
         7: items.key, 8: art.hammer, 9: art.barrel_opener, 10: art.screwdriver, 11: art.paper,
         12: lambda: art.diamond("#f2a0c8", "#a03b6e"), 13: art.magnet, 14: lambda: art.key_of("#6c737c", INK)}

# The hints as the overlays read them: a rule that only shows a scene (or
# leaves the Paper) draws nothing of its own, and a hand path is drawn once
# per picture.
HINTED = dict(L.level, hints={scene: [r for r in rules if r[1].startswith(("spot", "item", "glow", "page", "way"))
                                      or (r[1].startswith("show ") and ";" in r[1])]
                              for scene, rules in L.level["hints"].items()},
              hintPaths=[row for i, row in enumerate(L.level["hintPaths"])
                         if row[2] not in [r[2] for r in L.level["hintPaths"][:i]]])

# The answers the clues and the hint pages draw, from level.json.
ANSWER = {name: row.get("answer", row.get("target")) for name, row in L.puzzle.items()}
TILES = [int(c) for r in ANSWER["Symbol26_91"] for c in r]

# Each lock's own colours, shared with its clue so the two read as one.
DRAWER = dict(fill="#8a5a3b", edge="#3b2416", inner="#6e4a30")  # zoom4: the chest of drawers
TOOLBOX = dict(fill="#b0413e", edge="#6e2624", inner="#8e3b3b")  # zoom6: the red toolbox
CABINET = dict(fill="#3f8a80", edge="#25544e", inner="#2f6e66")  # zoom7: the tool cabinet
POSTBOX = dict(fill="#4e6a9a", edge="#2a3b5e", inner="#3d5580")  # zoom13: the post box
CONTROL = dict(fill=IRON, edge="#3b4148", inner="#4a525a")  # zoom8: the millstone's control box
SHED = dict(fill="#5e8a4a", edge="#2f4a26", inner="#4a7038")  # main8: the shed's shape lock
GRANARY = dict(fill="#6e5438", edge="#3b2416", inner="#8a6a44")  # main2: the tile board


# ---- how a row of a table places something

def spot(name, at, badge, size=(130, 110), **kw):
    return L.spot(name, at, size[0], size[1], badge, **kw)


def numerals(n, x0, y, step, fill=SLATE):
    return [sh for i in range(n) for sh in locks.badge(locks.numeral(i + 1), x0 + step * i, y, fill)]


# ---- what a spot shows of its close-up (drawn from the spot's top left)

def badge(kind, w=130, h=110):
    cx, cy = w / 2, h / 2
    return {
        "barrel": [ellipse(cx, cy + 46, 50, 10, SHADOW), rect(cx - 42, cy - 48, 84, 94, "#8a5a3b", WOOD_D, 3, r=14),
                   rect(cx - 45, cy - 28, 90, 10, IRON), rect(cx - 45, cy + 18, 90, 10, IRON),
                   ellipse(cx, cy - 46, 42, 10, "#6e4a30", WOOD_D, 2)],
        "keyhole": [circle(cx, cy - 6, 14, INK), poly([(cx - 8, cy), (cx + 8, cy), (cx + 12, cy + 26), (cx - 12, cy + 26)], INK)],
        "fan": [circle(cx, cy, 36, "#2a3038", METAL, 4), circle(cx, cy, 22, None, METAL, 2),
                line(cx - 36, cy, cx + 36, cy, METAL, 2), line(cx, cy - 36, cx, cy + 36, METAL, 2)],
        "toolbox": [rect(cx - 46, cy - 20, 92, 52, TOOLBOX["fill"], TOOLBOX["edge"], 3, r=6),
                    rect(cx - 18, cy - 34, 36, 16, None, TOOLBOX["edge"], 5, r=6)] +
        [rect(cx - 30 + 22 * i, cy - 8, 16, 26, "#f2e6c8", INK, 1.5, r=3) for i in range(3)],
        "cabinet": [rect(cx - 40, cy - 40, 80, 80, CABINET["fill"], CABINET["edge"], 3, r=6)] +
        [circle(cx - 27 + 18 * i, cy, 7, "#f2e6c8", BRASS_D, 2) for i in range(4)],
        "control": [rect(cx - 44, cy - 36, 88, 72, IRON, INK, 3, r=6)] +
        [circle(cx - 30 + 15 * (i % 5), cy - 10 + 22 * (i // 5), 6, SLATE, WHITE, 1.5) for i in range(10)],
        "plaque": [rect(cx - 46, cy - 30, 92, 60, "#f2e6c8", BRASS_D, 3, r=6)] + art.sun(cx - 20, cy, 14) +
        art.moon(cx + 20, cy, 14),
        "cupboard": [rect(cx - 36, cy - 36, 72, 72, "#7a4a2e", WOOD_D, 3, r=6), circle(cx + 20, cy, 7, BRASS, BRASS_D, 2)],
        "postbox": [rect(cx - 34, cy - 40, 68, 80, POSTBOX["fill"], POSTBOX["edge"], 3, r=10),
                    rect(cx - 22, cy - 26, 44, 8, INK, r=3)] +
        [rect(cx - 24 + 13 * i, cy - 6, 8, 30, "#2a3038", None, r=2) for i in range(4)],
        "painting": [rect(cx - 44, cy - 34, 88, 68, DWOOD, WOOD_D, 3, r=4), rect(cx - 36, cy - 26, 72, 52, "#8cc0de"),
                     rect(cx - 36, cy + 8, 72, 18, "#6cc04a")],
        "well": [ellipse(cx, cy + 10, 40, 12, "#2a3038", IRON, 3), rect(cx - 40, cy + 10, 80, 26, STONE, IRON, 3),
                 poly([(cx - 46, cy - 20), (cx, cy - 40), (cx + 46, cy - 20)], "#a0523a", "#6e2624", 3)],
    }[kind]


# ---- what stands under a spot, drawn as play has left it (level.json's
# reveal rows pick the picture); it stays, in its last state, once the spot
# is hidden

def drawers_view(w=130, h=110):
    """The chest of drawers (zoom4): shut with its three dials; opened, the
    Plier inside; the Plier taken, open and empty."""
    cx, cy = w / 2, h / 2
    case = [rect(cx - 44, cy - 34, 88, 70, DRAWER["fill"], DRAWER["edge"], 3, r=6)]
    inside = case + [rect(cx - 36, cy - 26, 72, 54, DARK, DRAWER["inner"], 2, r=4),
                     rect(cx - 52, cy - 34, 10, 70, DRAWER["inner"], DRAWER["edge"], 2, r=3)]
    return props.state_view([
        case + [circle(cx - 24 + 24 * i, cy, 9, "#f2e6c8", BRASS_D, 2) for i in range(3)],
        inside + placed(items.pliers(), cx, cy + 2, 0.8),
        inside])


def plate_view(w=130, h=110):
    """The screwed plate (zoom9): four screws; unscrewed, the plate lies
    below the toolbox's red code it covered."""
    cx, cy = w / 2, h / 2
    code = [rect(cx - 44, cy - 34, 88, 56, TOOLBOX["fill"], TOOLBOX["edge"], 3, r=6)]
    for i, k in enumerate(ANSWER["Symbol11_97"]):
        x = cx - 26 + 26 * i
        code += [rect(x - 10, cy - 26, 20, 28, "#f2e6c8", BRASS_D, 1.5, r=3)] + locks.digit(k, x, cy - 12, 18)
    return props.state_view([
        [rect(cx - 44, cy - 32, 88, 64, METAL, IRON, 3, r=4)] +
        [sh for dx in (-34, 34) for dy in (-22, 22) for sh in (circle(cx + dx, cy + dy, 5, IRON),
                                                               line(cx + dx - 3, cy + dy - 3, cx + dx + 3, cy + dy + 3, INK, 1.5))],
        code + [poly([(cx - 48, cy + 30), (cx + 40, cy + 26), (cx + 48, cy + 40), (cx - 40, cy + 44)], METAL, IRON, 2)]])


def chest_view(w=130, h=110):
    """The Diamond chest (zoom12): its two holes, each Diamond seated once it
    is put in; solved, the lid up on the Key; the Key taken, open and empty."""
    cx, cy = w / 2, h / 2
    body = [rect(cx - 46, cy - 28, 92, 60, "#6e4a30", WOOD_D, 3, r=8), rect(cx - 48, cy - 4, 96, 8, BRASS)]
    holes = [circle(cx - 20, cy - 14, 9, "#1a1410", GOLD, 2), circle(cx + 20, cy - 14, 9, "#1a1410", GOLD, 2)]
    blue = placed(art.diamond(), cx - 20, cy - 14, 0.36)
    pink = placed(art.diamond("#f2a0c8", "#a03b6e"), cx + 20, cy - 14, 0.36)
    opened = [rect(cx - 46, cy - 40, 92, 16, "#4a2f1e", WOOD_D, 3, r=6), rect(cx - 44, cy - 24, 88, 26, "#20160f", WOOD_D, 2, r=4),
              rect(cx - 46, cy + 2, 92, 30, "#6e4a30", WOOD_D, 3, r=8), rect(cx - 48, cy + 2, 96, 8, BRASS)]
    return props.state_view([body + holes, body + holes + blue, body + holes + pink, body + holes + blue + pink,
                             opened + placed(items.key(), cx, cy - 12, 0.7), opened])


# ---- the clues: each wears its lock's look and draws its faces in order

def dial_row(code, x0, y, step, r, look, size=None):
    """Small dials as a clue draws them: each shows its face, with its numeral."""
    s = []
    for i, k in enumerate(code):
        cx = x0 + step * i
        s += [circle(cx, y + 4, r, "#00000055"), circle(cx, y, r, "#f2e6c8", BRASS_D, 4),
              poly([(cx, y - r - 10), (cx - 7, y - r), (cx + 7, y - r)], CORAL)]
        s += locks.digit(k, cx, y, size or r * (0.9 if k < 10 else 0.75))
        s += locks.badge(locks.numeral(i + 1), cx, y + r + 22, look["edge"])
    return s


def clue_drawers():
    """main5, on the kitchen wall: the chest of drawers' three dials, framed in its wood."""
    w, h = 300, 190
    return deco(props.board(w, h, DRAWER["fill"], DRAWER["edge"]) + [rect(14, 14, w - 28, h - 28, DRAWER["inner"], r=8)] +
                dial_row(ANSWER["draw1_88"], 70, 80, 80, 30, DRAWER), at=(140, 150))


def clue_gauges():
    """main6, the chart by the store door: the post box's four gauges, in its blue."""
    w, h = 250, 250
    s = props.board(w, h, POSTBOX["fill"], POSTBOX["edge"]) + [rect(12, 12, w - 24, h - 24, POSTBOX["inner"], r=8)]
    for i, k in enumerate(ANSWER["Symbol11copy4_138"]):
        s += art.gauge_bar(k, 8, 24 + 54 * i, 24, 40, 150)
        s += locks.badge(locks.numeral(i + 1), 44 + 54 * i, 228, POSTBOX["edge"])
    return deco(s, at=(170, 130))


def clue_pattern():
    """main7, a sampler on the loft wall: the granary board, wheat where a tile turns."""
    cols, cell, pitch = 5, 34, 40
    w, h = 40 + pitch * cols, 40 + pitch * 4
    s = props.board(w, h, GRANARY["fill"], GRANARY["edge"])
    for n, pic in enumerate(TILES):
        x, y = 24 + pitch * (n % cols), 24 + pitch * (n // cols)
        s += [rect(x, y, cell, cell, "#fff2c8" if pic == 2 else "#c8a878", "#3b2416", 2, r=4)]
        if pic == 2:
            s += art.wheat(x + cell / 2, y + cell / 2, 0.5)
    return deco(s, at=(150, 150))


def sky_order(order, x0, y, step, r):
    s = []
    for i, k in enumerate(order):
        cx = x0 + step * i
        s += [circle(cx, y + 4, r, "#00000055"), circle(cx, y, r, SLATE, WHITE, 3)] + art.sky_face(k, cx, y, r * 0.8)
        s += [circle(cx - r * 0.8, y - r * 0.9, 14, GOLD, GOLD_D, 2),
              text(str(i + 1), cx - r * 0.8 - 20, y - r * 0.9 - 12, 18, 40, bold=True, color=INK)]
        if i:
            s += [poly([(cx - step / 2 - 8, y - 10), (cx - step / 2 + 6, y), (cx - step / 2 - 8, y + 10)], GOLD_D)]
    return s


def clue_sky():
    """zoom10, the brass plaque by the well: the chest's buttons in the order to press them."""
    w, h = 760, 240
    return deco(props.board(w, h, "#f2e6c8", BRASS_D) + [rect(20, 20, w - 40, h - 40, None, BRASS_D, 2, r=8)] +
                sky_order(ANSWER["box"], 110, 120, 135, 48), at=(260, 110))


def button_order(order, x0, y, step, r):
    """Numbered buttons in the order to press them, each with its place."""
    s = []
    for i, k in enumerate(order):
        cx = x0 + step * i
        s += [circle(cx, y + 4, r, "#00000055"), circle(cx, y, r, SLATE, WHITE, 3),
              text(str(k), cx - 40, y - r * 0.66, r * 1.1, 80, bold=True, color=GOLD),
              circle(cx - r * 0.8, y - r * 0.9, 13, GOLD, GOLD_D, 2),
              text(str(i + 1), cx - r * 0.8 - 20, y - r * 0.9 - 12, 17, 40, bold=True, color=INK)]
    return s


def clue_buttons():
    """The solved granary board: the control box's five presses, in order."""
    return button_order(ANSWER["Symbol11copy3_109"], 85, 180, 75, 30)


def clue_drums():
    """Behind the screwed plate: the toolbox's three drums, in its red."""
    w, h = 460, 240
    s = [rect(50, 40, w, h, TOOLBOX["fill"], TOOLBOX["edge"], 5, r=14), rect(64, 54, w - 28, h - 28, TOOLBOX["inner"], r=10)]
    for i, k in enumerate(ANSWER["Symbol11_97"]):
        cx = 50 + 110 + 120 * i
        s += [rect(cx - 44, 80, 88, 110, "#f2e6c8", BRASS_D, 4, r=10)] + locks.digit(k, cx, 135, 62)
        s += locks.badge(locks.numeral(i + 1), cx, 222, TOOLBOX["edge"])
    return s


def clue_cabinet():
    """Inside the key cupboard: a card in the tool cabinet's teal, its four dials."""
    w, h = 420, 260
    return deco([rect(30, 40, w, h, CABINET["fill"], CABINET["edge"], 5, r=12), rect(44, 54, w - 28, h - 28, CABINET["inner"], r=8)] +
                dial_row(ANSWER["Symbol11copy2_102"], 30 + 75, 140, 90, 36, CABINET))


def paper_clue():
    """The Paper itself (iner1): the shed lock's shapes in the order to press them."""
    order = ANSWER["Symbol2_130"]
    s = [rect(300, 96, 680, 420, "#00000040", r=10), rect(290, 86, 680, 420, "#f5f3ee", BRASS_D, 4, r=10),
         poly([(910, 86), (970, 146), (910, 146)], "#d8c8a6", BRASS_D, 2)]
    s += [line(330, y, 930, y, "#c9d4e080", 2) for y in range(170, 500, 40)]
    for i, k in enumerate(order):
        cx, cy = 390 + 120 * i, 300
        s += [circle(cx, cy + 4, 48, "#00000040"), circle(cx, cy, 48, "#f2e6c8", BRASS_D, 4)] + art.shape_face(k, cx, cy, 34)
        s += [circle(cx - 38, cy - 44, 15, GOLD, GOLD_D, 2), text(str(i + 1), cx - 58, cy - 57, 19, 40, bold=True, color=INK)]
        if i:
            s += [poly([(cx - 66, cy - 10), (cx - 52, cy), (cx - 66, cy + 10)], BRASS_D)]
    return s


# ---- what stands where: each room's scenery and its rows, in drawing order

ROOMS = {
    "main1": (art.scenery_main1, [
        stand("doorcopy_11", "doorcopy_11", (200, 150)),
        deco(props.board(250, 46, DWOOD, WOOD_D), at=(745, 104)),
        child(None, L("Symbol11_85"), (745, 111), pointer=False),
        stand("milldoorcopy2_20", "milldoorcopy2_20", (770, 160)),
        spot("zoom1", (420, 300), badge("barrel", 150, 140), (150, 140)),
        loose(1, (820, 510), 1.2),
        way("main5", "left", (32, 300)), way("main8", "right", (1100, 420)),
        stand("Symbol7copy3_83", "Symbol7copy3_83"),
    ]),
    "main2": (art.scenery_main2, [
        stand("Symbol26_91", "Symbol26_91", (400, 110)),
        stand("drawersview", "DrawersView", (150, 260)),
        spot("zoom4", (150, 260), []),
        way("main1", "down", (592, 476)), way("main3", "right", (1100, 420)),
    ]),
    "main3": (art.scenery_main3, [
        stand("self", "Symbol31_105", (140, 120)),
        spot("zoom5", (460, 130), badge("fan")),
        spot("zoom6", (720, 300), badge("toolbox")),
        spot("zoom7", (900, 150), badge("cabinet")),
        way("main2", "left", (32, 420)),
    ]),
    "main4": (art.scenery_main4, [
        spot("zoom8", (280, 180), badge("control")),
        stand("plateview", "PlateView", (840, 170)),
        spot("zoom9", (840, 170), []),
        way("main1", "down", (592, 476)),
    ]),
    "main5": (art.scenery_main5, [
        clue_drawers(),
        stand("Symbol2_112", "Symbol2_112", (480, 300)),
        loose(9, (830, 350), 1.2), loose(10, (300, 500), 1.2),
        spot("zoom14", (820, 130), badge("painting")),
        way("main6", "left", (32, 300)), way("main1", "right", (1100, 420)),
    ]),
    "main6": (art.scenery_main6, [
        clue_gauges(),
        stand("door1", "milldoorcopy_117", (520, 140)),
        spot("zoom10", (840, 150), badge("plaque")),
        spot("zoom15", (860, 340), badge("well")),
        way("main9", "left", (32, 300)), way("main5", "right", (1100, 420)),
    ]),
    "main7": (art.scenery_main7, [
        clue_pattern(),
        spot("zoom11", (560, 300), badge("cupboard")),
        stand("chestview", "ChestView", (860, 300)),
        spot("zoom12", (860, 300), []),
        way("main6", "down", (592, 470)),
    ]),
    "main8": (art.scenery_main8, [
        stand("soil", "Symbol43_127", (140, 420)),
        stand("Symbol2_130", "Symbol2_130", (500, 140)),
        loose(13, (1130, 500), 1.2),
        way("main1", "left", (32, 260)),
    ]),
    "main9": (art.scenery_main9, [
        stand("gate", "Symbol41_137", (440, 120)),
        spot("zoom13", (960, 260), badge("postbox")),
        way("main6", "right", (1100, 420)),
    ]),
}

# Each close-up: the room whose wall it shows, what lies on it, and shapes under it all.
CLOSEUPS = {
    "zoom1": ("main1", [stand("parel", "Symbol4_15", (470, 130)), stand("ttx", "Msg_parel", (90, 200))], []),
    "zoom2": ("main1", [stand("door2", "door_142", (500, 124))], []),
    "zoom3": ("main1", [stand("door3", "milldoor_144", (500, 124))], []),
    "zoom4": ("main2", [deco(locks.recess(320, 110, 640, 340)), stand("draw1_88", "draw1_88", (320, 110))], []),
    "zoom5": ("main3", [stand("fan", "Symbol6_93", (430, 90))], []),
    "zoom6": ("main3", [deco(locks.recess(340, 110, 600, 340)), stand("Symbol11_97", "Symbol11_97", (340, 110))], []),
    "zoom7": ("main3", [deco(locks.recess(280, 100, 720, 360)), stand("Symbol11copy2_102", "Symbol11copy2_102", (280, 100))], []),
    "zoom8": ("main4", [deco(locks.recess(290, 96, 700, 370)), stand("Symbol11copy3_109", "Symbol11copy3_109", (290, 96))], []),
    "zoom9": ("main4", [stand("plate", "Symbol10_108", (360, 110))], []),
    "zoom10": ("main6", [clue_sky()], []),
    "zoom11": ("main7", [stand("self1", "Symbol26copy_125", (400, 110))], []),
    "zoom12": ("main7", [stand("box", "Symbol11copy_119", (320, 120))], []),
    "zoom13": ("main9", [deco(locks.recess(300, 112, 680, 350)), stand("Symbol11copy4_138", "Symbol11copy4_138", (300, 112))], []),
    "zoom14": ("main5", [deco(art.painting())], []),
    "zoom15": ("main6", [deco(art.well())], []),
}


# ---- what each hint picture marks
# Each spot of the rules: the object its rules wait for, or the close-up spot
# that leads to the clue, the lock or the target they wait for.
SPOT_MEANS = {
    1: "zoom1", 2: "zoom2", 3: "zoom3", 4: "zoom4", 5: "zoom5", 6: "zoom6", 7: "zoom7", 8: "zoom8", 9: "zoom9",
    10: "zoom10", 11: "zoom11", 12: "zoom12", 13: "zoom13", 14: "object1", 15: "object5", 16: "object9",
    17: "object10", 18: "Symbol2_112", 19: "object13", 20: "object12", 21: "object72",
}
# Each scene glow, in the scene where its rule runs: the way towards the room
# where the rule's goal lies, or the object the close-up holds.
GLOW_MEANS = {
    ("main1", 1): "main8", ("main1", 2): "main5", ("main1", 3): "main2", ("main1", 4): "main4",
    ("main2", 5): "main3", ("main2", 6): "main1", ("main3", 7): "main2", ("main4", 8): "main1",
    ("main5", 9): "main6", ("main5", 10): "main1", ("main6", 11): "main9", ("main6", 12): "main7",
    ("main6", 13): "main5", ("main7", 14): "main6", ("main8", 15): "main1", ("main9", 16): "main6",
    ("zoom1", 17): "object2", ("zoom2", 18): "main2", ("zoom3", 19): "main4", ("zoom4", 20): "object3",
    ("zoom5", 21): "object4", ("zoom6", 22): "object6", ("zoom7", 23): "object7", ("zoom8", 24): "object8",
    ("zoom12", 25): "object71", ("zoom13", 26): "object14",
}

# The mill's sounds: a lilting tune in D, a wooden knock for a drop.
SOUNDS = sounds(tempo=88, volume=0.4, notes=[["D4", 1], ["F#4", 1], ["A4", 1], ["B4", 1], ["A4", 2], ["F#4", 2]],
                pads=[["D3 A3", 4], ["G2 D3", 4]], fit=(("D5", "A5"), 700))


# ---- the symbols

def shared():
    """Items, buttons, spots, dials and messages the scenes place."""
    L.basics(ITEMS, doorways=[("Doorway", props.doorway(120, 200))])
    L.title()
    # The mill's sign: the one localised text in the rooms.
    L.add("Symbol11_85", {"variants": "level04.sign", "text": {"size": 23, "bold": True, "color": "#f2e6c8",
                                                               "width": 250, "align": "center"}})
    # The bubbles are wide enough for the longest language in two lines.
    L.add("Msg_soil", props.message("level04.cap.msg_soil", w=440, dx=40, dy=-40))
    L.add("Msg_door2", props.message("level04.cap.msg_door2", w=440))
    L.add("Msg_door3", props.message("level04.cap.msg_door3", w=440))
    L.add("Msg_parel", props.message("level04.cap.msg_parel", w=440))
    L.vignette()
    L.add("DrawersView", drawers_view())
    L.add("PlateView", plate_view())
    L.add("ChestView", chest_view())
    L.add("DigitDial9", locks.dial(9, lambda k: locks.digit(k)))
    L.add("DigitDial10", locks.dial(10, lambda k: locks.digit(k, size=64 if k < 10 else 50)))
    L.add("Drum9", locks.drum(9, lambda k: locks.digit(k, size=56)))
    L.add("Gauge8", locks.gauge(8, colour=TEAL))
    L.add("Tile", art.tile_symbol())


def mirror_of(door, spot_child):
    """A door drawn a second time in the room it opens from: no hit zone and
    no sparkle of its own (it takes no drop), the close-up spot over it while
    shut, the way through it once open."""
    kids = [c for c in door["children"] if c.get("name") not in ("hit1", "hit2", "glint")]
    return dict(door, children=kids + [dict(spot_child, frames=[1, 4])])


def level_props():
    L.add("Symbol7copy3_83", props.note("level04.note.title", "level04.note.text", "level04.note.ok"))
    # The doors: the granary's, the mill's (both seen close and from the yard) and the store's.
    granary = ("#b07a4a", 190, 300)
    mill = ("#6e4a30", 200, 300)
    # Each door's keyhole plate in the metal of the Key that opens it.
    iron, copper, green = (METAL, IRON), ("#d08a52", "#7a4526"), ("#8fc0a8", "#3f6e5a")
    L.add("door_142", props.door(280, 340, granary[0], exit=("main2", L("Doorway"), (80, 110)), hit_name="hit2",
                                 message=("tx", L("Msg_door2"), (-50, 110)), glint=glint, plate=iron))
    L.add("milldoor_144", props.door(280, 340, mill[0], exit=("main4", L("Doorway"), (80, 110)), hit_name="hit2",
                                     message=("tx", L("Msg_door3"), (-50, 110)), glint=glint, plate=copper))
    L.add("doorcopy_11", mirror_of(props.door(granary[1], granary[2], granary[0], exit=("main2", L("Doorway"), (35, 70)),
                                              plate=iron),
                                   spot("zoom2", (30, 80), badge("keyhole"))))
    L.add("milldoorcopy2_20", mirror_of(props.door(mill[1], mill[2], mill[0], exit=("main4", L("Doorway"), (40, 70)),
                                                   plate=copper),
                                        spot("zoom3", (35, 80), badge("keyhole"))))
    L.add("milldoorcopy_117", props.door(200, 290, "#7a6a5a", exit=("main7", L("Doorway"), (40, 60)), hit_name="hit1",
                                         glint=glint, plate=green))
    # The other drop targets.
    L.add("Symbol4_15", art.barrel(loose(2, (230, 30), 1.3), None, glint))
    L.add("Symbol6_93", art.fan(loose(4, (330, 100), 1.3), glint))
    L.add("Symbol31_105", art.clay_jar(loose(5, (130, 190), 1.1), glint))
    L.add("Symbol43_127", art.soil(loose(12, (150, 84), 1.1), ("tx", L("Msg_soil"), (40, -60)), glint))
    L.add("Symbol10_108", art.screwed_plate(clue_drums(), glint))
    L.add("Symbol26copy_125", art.key_cupboard(clue_cabinet(), glint))
    view = [rect(0, 0, 400, 340, grad(0, 0, 0, 340, "#f2a870", "#6e9a56")),
            poly([(0, 240), (140, 190), (260, 220), (400, 180), (400, 340), (0, 340)], "#4f7a3e"),
            poly([(150, 340), (200, 240), (220, 240), (270, 340)], "#b8a888")]
    lit = [circle(200, 100, 40, "#fff2b0a0")]
    gate = props.gate(400, 340, view, lit, frames=16, hit_name="hit1", glint=glint)
    # Its three keyholes on the lock plate: three Keys, one each.
    bars = next(i for i, c in enumerate(gate["children"]) if c.get("name") == "hit1")
    gate["children"].insert(bars, deco([sh for i in range(3) for sh in
                                        (circle(318 + 14 * i, 166, 5, INK), rect(316 + 14 * i, 168, 4, 12, INK))],
                                       frames=[1, 1]))
    L.add("Symbol41_137", gate)
    # The Diamond chest: its sockets, then its sun and moon buttons.
    L.add("Symbol11copy4_120", art.socket_symbol(art.diamond))
    L.add("Socket2", art.socket_symbol(lambda: art.diamond("#f2a0c8", "#a03b6e")))
    sky_buttons = [props.inline("N%d" % k, art.sky_button(k, 52), (110 + 316 * (k - 1), 206), frames=[3, 3])
                   for k in (1, 2)]
    L.add("Symbol11copy_119", art.diamond_chest(L("Symbol11copy4_120"), L("Socket2"),
                                                sky_buttons, loose(71, (320, 100), 1.5), glint))
    # The opener in the kitchen dresser that holds the Paper.
    L.add("Symbol2_112", props.drawer(260, 90, "#8a5a3b", [loose(11, (130, 38), 1.0)], glint=shut_glint))


def lock(w, h, controls, look, reward, extra=(), frames=5):
    """A lock in its case and colours: its controls on picture 1, its reward
    (the object it holds) on the last, over the completion."""
    rows = [deco([rect(20, 20, w - 40, h - 40, DARK, "#00000080", 3, r=14)], frames=[frames, frames])]
    rows += [dict(reward, frames=[frames, frames])] if reward else []
    return locks.lock_case(w, h, locks.on_first(controls), [deco(list(extra), frames=[1, 1])] + rows, frames=frames,
                           glint=glint, **look)


def puzzles():
    # The chest of drawers (zoom4): three digit dials; the Plier.
    L.add("draw1_88", lock(640, 340, [stand("N%d" % (i + 1), "DigitDial9", (160 + 160 * i, 150)) for i in range(3)],
                           DRAWER, loose(3, (320, 170), 1.6), numerals(3, 160, 258, 160, DRAWER["edge"])))
    # The toolbox (zoom6): three drums; a Key.
    L.add("Symbol11_97", lock(600, 340, [stand("N%d" % (i + 1), "Drum9", (180 + 120 * i, 150)) for i in range(3)],
                              TOOLBOX, loose(6, (300, 170), 1.6), numerals(3, 180, 262, 120, TOOLBOX["edge"])))
    # The tool cabinet (zoom7): four dials of 1 to 10; a gate Key.
    L.add("Symbol11copy2_102", lock(720, 360, [stand("N%d" % (i + 1), "DigitDial10", (135 + 150 * i, 160)) for i in range(4)],
                                    CABINET, loose(7, (360, 180), 1.6), numerals(4, 135, 270, 150, CABINET["edge"])))
    # The post box (zoom13): four gauges; a Key.
    L.add("Symbol11copy4_138", lock(680, 350, [stand("N%d" % (i + 1), "Gauge8", (140 + 120 * i, 30)) for i in range(4)],
                                    POSTBOX, loose(14, (340, 175), 1.6), numerals(4, 172, 318, 120, POSTBOX["edge"])))
    # The control box (zoom8): ten numbered buttons; the Hammer.
    L.add("Symbol11copy3_109", lock(700, 370, locks.button_row(range(1, 11), ["N%d" % n for n in range(1, 11)], (60, 70),
                                                             step=(120, 130), cols=5, r=46),
                                    CONTROL, loose(8, (350, 185), 1.6)))
    # The shed's shape lock (main8): five shape buttons; a gate Key, after a longer opening.
    L.add("Symbol2_130", lock(420, 200, [props.inline("N%d" % k, art.shape_button(k, 34), (34 + 72 * (k - 1), 66))
                                         for k in range(1, 6)], SHED, loose(72, (210, 100), 1.3), frames=15))
    # The granary board (main2): twenty tiles; solved, it shows the control box's code.
    board = lock(470, 360, locks.board_of(L("Tile"), ["N%d" % n for n in range(1, 21)], 5, (24, 30), (78, 78)),
                 GRANARY, None)
    board["children"].append(deco([rect(20, 20, 430, 320, "#1f2a36", GOLD, 3, r=14)] + clue_buttons(),
                                  frames=[5, 5]))
    board["actions"] = {"5": ["set Clue3_saw"]}
    L.add("Symbol26_91", board)


def inner_view():
    # The Paper read up close, on the kitchen table.
    L.add("Iner1", {"shapes": closeup_back(art.LOOKS["main5"]) + placed(paper_clue(), 0, 26),
                    "children": [stand("closeBtn1", "Close", (928, 84))]})


def page_order(faces, page, r=46, fill=SLATE, edge=WHITE):
    """A page with a sequence's answer: the buttons in the order to press
    them (each face drawn by faces[i](cx, cy)) in the lock's own colours,
    each with its place."""
    x, y, w, h = hints.PAGE
    mid = hints.page_middle()
    step = min(150, (w - 120) / max(1, len(faces) - 1))
    x0 = x + w / 2 - step * (len(faces) - 1) / 2
    s = []
    for i, draw in enumerate(faces):
        cx = x0 + step * i
        s += [circle(cx, mid + 4, r, "#00000055"), circle(cx, mid, r, fill, edge, 4)] + draw(cx, mid) + [
            circle(cx - r * 0.8, mid - r * 0.95, 16, GOLD, GOLD_D, 2),
            text(str(i + 1), cx - r * 0.8 - 20, mid - r * 0.95 - 13, 20, 40, bold=True, color=INK)]
    return fr(s, page)


def hint_pages():
    """The puzzle hint pages, each the answer in the puzzle's own pictures:
    1 the granary board, 2 the shed's shapes, 3 the drawers' dials, 4 the
    toolbox's drums, 5 the cabinet's dials, 6 the control box's presses, 7 the
    post box's gauges, 8 the chest's sun and moon."""
    x, y, w, h = hints.PAGE
    mid = hints.page_middle()
    sym = L.hint_card(8)
    sym["shapes"] += hints.page_grid(TILES, 5, 1, mark=lambda cx, cy: art.wheat(cx + 35, cy + 28, 0.55))
    sym["shapes"] += page_order([lambda cx, cy, k=k: art.shape_face(k, cx, cy, 32) for k in ANSWER["Symbol2_130"]], 2,
                                fill="#f2e6c8", edge=BRASS_D)
    sym["shapes"] += hints.page_dials(ANSWER["draw1_88"], lambda k, cx, cy: locks.digit(k, cx, cy), 3)
    sym["shapes"] += hints.page_dials(ANSWER["Symbol11_97"], lambda k, cx, cy: locks.digit(k, cx, cy), 4)
    sym["shapes"] += hints.page_dials(ANSWER["Symbol11copy2_102"],
                                      lambda k, cx, cy: locks.digit(k, cx, cy, 64 if k < 10 else 50), 5)
    sym["shapes"] += page_order([lambda cx, cy, k=k: locks.digit(k, cx, cy, 50, GOLD)
                                 for k in ANSWER["Symbol11copy3_109"]], 6)
    gauges = []
    for i, k in enumerate(ANSWER["Symbol11copy4_138"]):
        gx = x + w / 2 - 230 + 130 * i
        gauges += art.gauge_bar(k, 8, gx, mid - 120, 60, 190) + locks.badge(locks.numeral(i + 1), gx + 30, mid + 126)
    sym["shapes"] += fr(gauges, 7)
    sym["shapes"] += page_order([lambda cx, cy, k=k: art.sky_face(k, cx, cy, 36) for k in ANSWER["box"]], 8)
    return sym


def no_home(clip):
    # The room clip's home button: the mill's rooms have none to press, so it draws nothing.
    clip["children"].insert(0, child("Home_btn", None, (0, 0), pointer=False, shapes=[]))


if __name__ == "__main__":
    # The level's own menu: the windmill on its hill at dusk.
    L.main([shared, level_props, puzzles], ROOMS, CLOSEUPS, views=inner_view,
           start=dict(backdrop=art.start_dusk(), corners=None, end=("#ffd7a0", "#6e9a56")),
           pages=hint_pages, hinted=lambda: HINTED, spot_means=SPOT_MEANS, glow_means=GLOW_MEANS, sounds=SOUNDS,
           clip=no_home)
