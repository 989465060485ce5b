#!/usr/bin/env python3
"""Level 10's art on the kit's level base (kit/level.py): the tables below,
its own drawings (level10_art.py) and its texts (texts/level10.json).

The story: the haunted manor has locked you in at midnight. The hall
(main1) with its grandfather clock, its side table, the little safe and the
two doors: the library door a Key opens, the cellar door with the four clock
dials; the library (main2) with the wall clock, the book on its lectern, the
cobweb over a niche, the mosaic cabinet and the front door with its carved
box, the way out; the cellar (main3) with the nailed crate, the dripping
pipe, the shelf, the cupboard with two daisy holes and the mosaic on the
wall; the attic (main4) beyond the library with its rug, its trunk and four
little cabinets whose locks want the clues. The hall leads to the library
(the door on the right) and the cellar (the door on the left); the library
leads on to the attic; the way back out through a door is always the
arrow down.
"""

import math
import sys

sys.dont_write_bytecode = True
from kit.level import *  # noqa: E402,F401,F403
import level10_art as art  # noqa: E402

L = Level("level10", "L10_", art)
loose, stand, glint = L.loose, L.stand, L.glint

FLOWERS = {4: art.VASE_COLOURS[0], 5: art.VASE_COLOURS[1], 6: art.VASE_COLOURS[2], 7: art.VASE_COLOURS[3]}

# Item N's icon: picture N of the item symbol, and every loose object giving it.
ITEMS = {1: art.diamond, 2: art.brass_button, 3: art.daisy,
         4: lambda: art.flower(*FLOWERS[4]), 5: lambda: art.flower(*FLOWERS[5]),
         6: lambda: art.flower(*FLOWERS[6]), 7: lambda: art.flower(*FLOWERS[7]),
         8: lambda: art.key(BRASS, BRASS_D, "ring"), 9: lambda: art.key(METAL, IRON, "clover"), 10: art.knife,
         11: art.crowbar, 12: art.matchbox, 13: lambda: art.key(GOLD, GOLD_D, "diamond"), 14: art.pencil,
         15: lambda: art.diamond(art.RUBY, art.RUBY_D), 16: art.candle, 17: art.spanner, 18: art.scroll,
         19: art.severed_heart, 20: art.fire_stick, 21: art.red_candle}

ANSWER = {name: p.get("answer") for name, p in L.puzzle.items()}
BOARD = [int(c) for row in L.puzzle["cluecolors_182"]["target"] for c in row]
COUNTS = L.puzzle["flow"]["counts"]
CLOCK_SHOWS = L.puzzle["clock"]["shows"]
# Dial k of the cellar door belongs to the clock button whose hour it shows.
DIAL_OF = [CLOCK_SHOWS.index(h) for h in ANSWER["Symbol2copy5_172"]]

WAY_BACK = (592, 470)  # out through the door that led in: the arrow down


spot = L.spot


def numbered(shapes_list, w, y, step, numerals=True):
    """Pictures in a row, each with its Roman numeral under it."""
    n = len(shapes_list)
    x0 = w / 2 - step * (n - 1) / 2
    out = []
    for i, sh in enumerate(shapes_list):
        cx = x0 + step * i
        out += placed(sh, cx, y)
        if numerals:
            out += locks.badge(locks.numeral(i + 1), cx, y + 62)
    return out


# ---- the clues

def clue_arrows(k=1.0):
    """The niche behind the cobweb: the safe's four arrows, in order."""
    return numbered([[circle(0, 0, 44, "#f6efdc", BRASS_D, 4)] + art.arrow_face(a, 36)
                     for a in ANSWER["directionpuz_169"]], 520, 80, 120)


def clue_colours():
    """The little stained-glass window in the hall: the attic lock's five panes."""
    out = []
    for i, k in enumerate(ANSWER["colo_186"]):
        c, d = art.PANE_COLOURS[k - 1]
        out += [rect(20 + 70 * i, 20, 60, 120, c, d, 4, r=6)] + locks.badge(locks.numeral(i + 1), 50 + 70 * i, 166)
    return [rect(0, 0, 380, 200, "#2a2019", BRASS_D, 5, r=12)] + out


def clue_vases(k=1.0):
    """The flower painting: the four vases with the presses of their buttons."""
    out = []
    for i, (n, (c, d)) in enumerate(zip(COUNTS, art.VASE_COLOURS)):
        cx = 80 + 170 * i
        out += placed(art.vase_with(n, c, d, 1.2), cx, 170)
    return out


def lr_face(n, r=40):
    """A button of the attic chest's lock (lrpuz_185) as it and its clue draw
    it: a slate disc with a gold arrow, left (1) or right (2)."""
    return [circle(0, 3, r, "#00000055"), circle(0, 0, r, SLATE, WHITE, 3)] + art.arrow_face(7 if n == 1 else 3, r * 0.73, GOLD)


def clue_lr():
    """The cellar's plate: the attic chest's two-button lock, in its case's
    colours, its buttons in the order to press them (it has no numerals, so
    neither has its clue)."""
    out = []
    step = 110
    x0 = 640 / 2 - step * 2
    for i, n in enumerate(ANSWER["lrpuz_185"]):
        cx = x0 + step * i
        out += placed(lr_face(n), cx, 60)
        if i:
            out.append(poly([(cx - 62, 48), (cx - 48, 60), (cx - 62, 72)], GOLD_D))
    return out


def clue_symbols(c="#3a3028", bg="#f6efdc", numerals=True):
    """The rubbing on the book's page: the cabinet's four symbols, in order."""
    return numbered([art.symbol_face(k, 34, c, bg) for k in ANSWER["symbol_187"]], 440, 70, 100, numerals)


def clue_diamonds():
    """The Scroll: the diamond panel's presses, in order."""
    out = []
    order = ANSWER["diam"]
    for i, n in enumerate(order):
        cx = 60 + 110 * i
        out += placed(art.diamond(art.GEM, art.GEM_D, 1.5), cx, 60) + \
            [text(str(n), cx - 30, 40, 34, 60, bold=True, color=INK)]
        if i:
            out.append(poly([(cx - 62, 48), (cx - 48, 60), (cx - 62, 72)], BRASS_D))
    return out


def mosaic(k=1.0):
    """The cellar wall's mosaic (4 x 4): what the library cabinet's tiles show."""
    out = [rect(-10 * k, -10 * k, 200 * k, 200 * k, "#2a2520", "#8a8070", 4)]
    for i, pic in enumerate(BOARD):
        c, d = art.TILE_COLOURS[pic - 1]
        out.append(rect(45 * k * (i % 4), 45 * k * (i // 4), 40 * k, 40 * k, c, d, 2, r=4))
    return out


# ---- badges: what a spot shows of its close-up

def mini(shapes, w, h, s):
    """Shapes drawn around (0, 0), shrunk into a spot of w x h."""
    return placed(shapes, w / 2, h / 2, s)


def badge_front_door(w, h):
    return [rect(14, 14, w - 28, h - 24, "#5e3b26", WOOD_D, 3, r=6), rect(26, 30, w - 52, h * 0.35, None, WOOD_D, 2, r=4),
            rect(26, h * 0.5, w - 52, h * 0.38, None, WOOD_D, 2, r=4),
            rect(w / 2 - 22, h * 0.42, 44, 30, "#8a5a3b", GOLD_D, 2, r=4)] + \
        placed(art.heart(8, "#b3263a"), w / 2, h * 0.42 + 15)


def badge_book(w, h):
    return [rect(w / 2 - 40, h / 2 - 22, 80, 48, "#6e3418", WOOD_D, 3, r=4), line(w / 2, h / 2 - 22, w / 2, h / 2 + 26, GOLD, 2),
            rect(w / 2 - 34, h / 2 + 26, 68, 10, WOOD_D)]


def badge_cupboard(w, h):
    return [rect(14, 12, w - 28, h - 20, "#6b4630", WOOD_D, 3, r=6), line(w / 2, 14, w / 2, h - 10, WOOD_D, 3)] + \
        placed(art.daisy()[2:], w / 2 - 24, h * 0.4, 0.8) + placed(art.daisy()[2:], w / 2 + 24, h * 0.4, 0.8) + \
        [circle(w / 2, h * 0.65, 5, INK)]


def side_table(x, y):
    """The hall's side table under its drawer (scenery)."""
    return deco([shadow(85, 145, 110, 10), rect(-20, -16, 210, 16, "#4e3020", WOOD_D, 3, r=4),
                 rect(0, 60, 12, 80, "#4e3020"), rect(158, 60, 12, 80, "#4e3020")], at=(x, y))


def art_painting():
    """The hall's flower painting, up close: four vases and their flowers."""
    w, h = 700, 340
    return [rect(-18, -18, w + 36, h + 36, BRASS, BRASS_D, 6, r=6),
            rect(0, 0, w, h, grad(0, 0, 0, h, "#f0e6cc", "#d8c8a0"))] + placed(clue_vases(), 10, 70, 1.0)


def art_niche():
    w, h = 600, 300
    return [rect(-14, -14, w + 28, h + 28, "#3a3028", "#2a2019", 6, r=16),
            rect(0, 0, w, h, "#d8cdb4", "#8a7a60", 3, r=10)] + placed(clue_arrows(), 40, 50, 1)


def art_scratches():
    """The cellar wall's plate: the attic chest lock's case, its presses on it."""
    w, h = 680, 280
    return locks.case_shapes(w, h) + placed(clue_lr(), 20, 80, 1)


# ---- rooms: scenery, then what stands there in drawing order

ROOMS = {
    "main1": (art.scenery_main1, [
        stand("door3_18", "CellarDoor", (130, 150)),
        stand("door1", "LibraryDoor", (920, 150)),
        stand("Symbol6copy5_39", "GrandClock", (340, 180)),
        stand("diruz_35", "Safe", (520, 270)),
        spot("zoom3", (700, 112), 150, 104, [rect(8, 8, 134, 88, "#f0e6cc", BRASS, 3)] + placed(clue_vases(), 13, 30, 0.2)),
        spot("zoom2", (730, 300), 130, 104, placed(clue_colours(), 17, 22, 0.25)),
        side_table(500, 450),
        stand("Symbol38copy_30", "HallDrawer", (500, 450)),
        loose(2, (290, 545)),
        loose(4, (1080, 520)),
        stand("Symbol7copy3_102", "Note"),
    ]),
    "main2": (art.scenery_main2, [
        spot("zoom5", (120, 120), 150, 290, badge_front_door(150, 290)),
        spot("zoom6", (300, 200), 120, 110, badge_book(120, 110)),
        stand("web", "Web", (450, 110)),
        spot("zoom9", (700, 110), 120, 120, mini(art.clock_face(None, 44, BRASS_D, 4, False), 120, 120, 1)),
        stand("door2", "AtticDoor", (920, 150)),
        stand("KEYCUB_107", "MosaicCabinet", (470, 330)),
        stand("Symbol8copy3_125", "LibraryBox", (270, 450)),
        loose(5, (800, 520)),
        loose(10, (480, 560)),
        loose(38, (200, 545)),
        child("main1", L("Arrow_down"), WAY_BACK),
    ]),
    "main3": (art.scenery_main3, [
        deco(mosaic(0.7), at=(330, 116)),
        stand("pipe", "Pipe", (540, 90)),
        spot("zoom10", (700, 120), 150, 100, placed(clue_lr(), 2, 32, 0.23)),
        spot("zoom12", (920, 140), 150, 250, badge_cupboard(150, 250)),
        stand("box", "Crate", (130, 300)),
        stand("self", "Shelf", (700, 300)),
        loose(12, (760, 490)),
        loose(6, (460, 545)),
        loose(7, (880, 530)),
        loose(32, (250, 545)),
        loose(33, (1060, 520)),
        child("main1", L("Arrow_down"), WAY_BACK),
    ]),
    "main4": (art.scenery_main4, [
        stand("Symbol56copy2_166", "CandleCabinet", (120, 130)),
        stand("Symbol56copy_164", "FlowerCabinet", (300, 130)),
        stand("Symbol34_152", "DiamondPanel", (490, 120)),
        stand("Symbol10copy3_160", "Chest", (720, 270)),
        stand("df_162", "Trunk", (200, 400)),
        stand("mat", "Rug", (640, 400)),
        child("main2", L("Arrow_down"), (470, 470)),  # beside the rug
    ]),
}

# Each close-up: the room whose wall it shows and what lies there.
CLOSEUPS = {
    "zoom1": ("main1", [deco(locks.recess(300, 120, 680, 300)), stand("directionpuz_169", "ArrowLock", (300, 120))]),
    "zoom2": ("main1", [deco(placed(clue_colours(), 450, 80, 1)), stand(None, "GlassShelf", (420, 330))]),
    "zoom3": ("main1", [deco(art_painting(), at=(290, 110))]),
    "zoom4": ("main1", [deco(locks.recess(240, 100, 800, 340)), stand("Symbol2copy5_172", "DialLock", (240, 100))]),
    "zoom5": ("main2", [stand("wood", "FrontDoor", (440, 100))]),
    "zoom6": ("main2", [stand("book", "Book", (300, 110))]),
    "zoom7": ("main2", [deco(locks.recess(410, 96, 460, 360)), stand("cluecolors_182", "MosaicLock", (410, 96))]),
    "zoom8": ("main2", [deco(art_niche(), at=(340, 110))]),
    "zoom9": ("main2", [stand("clock", "WallClock", (420, 110))]),
    "zoom10": ("main3", [deco(art_scratches(), at=(300, 120))]),
    "zoom11": ("main3", [stand("flow", "FlowerLock", (250, 95))]),
    "zoom12": ("main3", [stand("cub", "DaisyCupboard", (440, 70))]),
    "zoom13": ("main4", [deco(locks.recess(400, 120, 480, 300)), stand("lrpuz_185", "ArrowButtons", (400, 120))]),
    "zoom14": ("main4", [deco(locks.recess(270, 120, 740, 300)), stand("colo_186", "PaneLock", (270, 120))]),
    "zoom15": ("main4", [deco(locks.recess(300, 120, 680, 300)), stand("symbol_187", "SymbolLock", (300, 120))]),
    "zoom16": ("main4", [stand("diam", "DiamondLock", (200, 95))]),
}



# ---- what each hint picture marks

SPOT_MEANS = {
    1: "zoom1", 2: "zoom2", 3: "zoom3", 4: "zoom4", 20: "object4", 21: "Symbol6copy5_39", 22: "object2",
    23: "Symbol38copy_30",
    5: "zoom5", 6: "zoom6", 7: "zoom7", 8: "web", 9: "zoom9", 24: "object5", 25: "object10", 26: "object38",
    27: "Symbol8copy3_125",
    10: "zoom10", 11: "box", 12: "zoom12", 18: "box", 19: "object12", 28: "object7", 29: "object33", 30: "object6",
    31: "object32", 33: "pipe", 34: "self",
    13: "mat", 14: "zoom14", 15: "zoom15", 16: "zoom16", 17: "mat", 32: "df_162",
}
GLOW_MEANS = {("main1", 46): "door1", ("main1", 45): "zoom4", ("main2", 1): "main1", ("main2", 43): "door2",
              ("main3", 2): "main1", ("main4", 40): "zoom16", ("zoom2", 5): "object37", ("zoom5", 10): "wood",
              ("zoom6", 11): "book", ("zoom12", 13): "cub", ("iner1", 7): "Symbol183_190", ("iner1", 8): "Symbol183_190",
              ("iner3", 9): "can"}

SOUNDS = sounds(tempo=84, volume=0.3,
                notes=[["A4", 1], ["C5", 1], ["E5", 1], ["D#5", 2], ["E5", 1], ["A4", 1], ["B4", 1], ["C5", 2],
                       ["G#4", 2], ["A4", 2]],
                pads=[["A3 E4", 3], ["F3 C4", 3], ["E3 B3", 3], ["A3 C4", 3]], clicks=(700, 1200, 2000), whoosh=240,
                close=("E4", "A3", 200), fit=(("A4", "E5"), 800))


# ---- the props

def wall_door(w, h, colour, lock=(), frames=5):
    """A door in the wall drawn shut (picture 1 on) and open (the last)."""
    return [rim(-12, -12, w + 24, h + 22, 2), rect(-12, -12, w + 24, h + 22, DWOOD, WOOD_D, 4), rect(0, 0, w, h, DARK)]


def cellar_door():
    """The hall's cellar door (a box prop): shut, with its dial lock's spot on
    it (zoom4); open on the stairs down, the way into the cellar."""
    w, h = 180, 300
    shut = [rect(0, 0, w, h, "#5e3b26", WOOD_D, 3), rect(20, 24, w - 40, 110, None, WOOD_D, 3, r=8),
            rect(20, 160, w - 40, 120, None, WOOD_D, 3, r=8)]
    opened = [rect(0, 0, w, h, grad(0, 0, 0, h, "#0b1016", "#2a2520"))] + \
        [rect(20 + 6 * i, 150 + 30 * i, w - 40 - 12 * i, 8, "#4a4540") for i in range(5)] + \
        [rect(-12, 0, 20, h, "#4e3020", WOOD_D, 2)]
    return {"frames": 2, "stop": [1, 2], "children": [
        deco(wall_door(w, h, None)), deco(shut, frames=[1, 1]), deco(opened, frames=[2, 2]),
        dict(spot("zoom4", (30, 150), 120, 100, [rect(10, 20, 100, 60, IRON, "#3b4148", 2, r=8)] +
                  [sh for i in range(4) for sh in placed(art.clock_face(12, 11, art.CLOCK_COLOURS[DIAL_OF[i]][0], 3, False),
                                                         22 + 25 * i, 50)]), frames=[1, 1]),
        child("main3", None, (30, 40), frames=[2, 2], **{k: v for k, v in props.doorway(120, 200, "down").items()})]}


def grand_clock():
    """The hall's grandfather clock (a play-through clip): a press opens its
    case door for a few seconds on a Diamond and a Button, then it shuts."""
    w, h = 130, 300
    last = 120
    body = [shadow(w / 2, h + 2, 80, 12), rect(0, 0, w, h, "#5e3b26", WOOD_D, 3, r=6),
            rect(-8, -20, w + 16, 30, "#4e3020", WOOD_D, 3, r=8)] + \
        placed(art.clock_face(12, 44, BRASS_D, 4, False), w / 2, 54) + [rect(16, 112, w - 32, 170, DARK, WOOD_D, 2, r=4)]
    door = child(None, None, (16, 112), pointer=False, frames=[1, last],
                 keys=[[1, {"sx": 1}], [2, {"sx": 1}], [10, {"sx": 0.1, "tween": 1}], [100, {"sx": 0.1}],
                       [last, {"sx": 1, "tween": 1}]],
                 shapes=[rect(0, 0, w - 32, 170, "#7a4a2e", WOOD_D, 3, r=4), circle(w - 46, 85, 5, BRASS),
                         rect(12, 14, w - 56, 140, "#9fc6e030", "#f5f3ee50", 2, r=4)])
    pendulum = child(None, None, (w / 2, 120), pointer=False, frames=[1, last],
                     keys=[[1, {"rotation": -12}], [30, {"rotation": 12, "tween": 1}], [60, {"rotation": -12, "tween": 1}],
                           [90, {"rotation": 12, "tween": 1}], [last, {"rotation": -12, "tween": 1}]],
                     shapes=[line(0, 0, 0, 110, BRASS_D, 3), circle(0, 118, 14, BRASS, BRASS_D, 2)])
    return {"frames": last, "stop": [1], "children": [
        deco(body), pendulum,
        child("mc", None, (0, 0), hand=True, childrenPointer=False, shapes=[hit(0, 0, w, h)]),
        dict(loose(1, (w / 2 - 22, 180), 0.9), frames=[2, last - 1]),
        dict(loose(39, (w / 2 + 20, 250), 0.9), frames=[2, last - 1]),
        door, glint((w / 2, 200), (1, 1))]}


def safe():
    """The hall's little safe (a box prop): shut with its arrow lock's spot
    (zoom1), open on a Key."""
    return props.reveal_box("zoom1", L("SafeSpot"), [loose(9, (80, 70), 1.1)], frames=2, w=160, h=140)


def library_box():
    return props.cabinet(160, 90, "#3f5e52", [dict(loose(31, (80, 45), 1.1), frames=[5, 5])], glint=glint)


def trunk():
    return props.cabinet(200, 120, "#6e4a2e", [dict(loose(35, (100, 60), 1.2), frames=[5, 5])], glint=glint)


def web():
    """The cobweb over the library's niche (a drop target, Candle 21): it burns
    away over 2 to 18 and uncovers the niche, the way into zoom8."""
    w, h, last = 200, 180, 19
    niche = [rect(0, 0, w, h, "#1a1410", "#3a3028", 4, r=16)]
    strands = []
    for i in range(9):
        a = math.radians(i * 40)
        strands.append(line(w / 2, h / 2, w / 2 + math.cos(a) * 120, h / 2 + math.sin(a) * 110, "#e8edf2", 2))
    for r in (24, 46, 70, 94):
        pts = [(w / 2 + math.cos(math.radians(i * 40)) * r, h / 2 + math.sin(math.radians(i * 40)) * r * 0.92)
               for i in range(10)]
        strands += [line(a[0], a[1], b[0], b[1], "#e8edf2", 2) for a, b in zip(pts, pts[1:])]
    burning = child(None, None, (0, 0), pointer=False, frames=[1, last - 1],
                    keys=[[1, {"alpha": 1}], [2, {"alpha": 1}], [last - 1, {"alpha": 0, "tween": 1}]], shapes=strands)
    flames = deco([sh for x, y in ((60, 120), (120, 80), (150, 140)) for sh in
                   [path("M%g %g q-12 -14 0 -34 q12 20 0 34 Z" % (x, y), art.FLAME, CORAL, 1.5)]], frames=[2, last - 2])
    return props.target(last, [deco(niche), dict(spot("zoom8", (40, 40), 120, 100,
                                                      placed(clue_arrows(), 8, 28, 0.2)), frames=[last, last]),
                               burning, flames], (-20, -20, w + 40, h + 40), hit_name="hit2", glint=glint)


def mosaic_cabinet():
    """The library cabinet (a box prop): shut with its mosaic lock's spot
    (zoom7), open on the Crowbar."""
    tiles = [rect(8 + 20 * (i % 4), 8 + 20 * (i // 4), 16, 16, "#4a525a", r=2) for i in range(16)]
    return props.reveal_box("zoom7", L("MosaicSpot"), [loose(11, (100, 75), 1.2)], frames=2, w=200, h=150)


def crate():
    """The cellar's nailed crate (a drop target, the Crowbar): its boards come
    off over 2 to 34; open (35) it holds a Diamond and the flower panel,
    the way into zoom11, whose vases show the Flowers placed there; once the
    flower lock opens (40) a Key lies in it."""
    w, h = 240, 180
    boards = [rect(0, 10 + 42 * i, w, 36, "#8a6a44", "#4e3a24", 3, r=3) for i in range(4)] + \
        [circle(12 + (w - 24) * j, 28 + 42 * i, 4, IRON) for i in range(4) for j in range(2)]
    box = [shadow(w / 2, h + 4, w * 0.6, 12), rect(0, 0, w, h, "#2a2019", "#4e3a24", 4, r=4)]
    off = child(None, None, (0, 0), pointer=False, frames=[1, 34],
                keys=[[1, {"y": 0, "alpha": 1}], [2, {"y": 0, "alpha": 1}], [34, {"y": 60, "rotation": 8, "alpha": 0,
                                                                                    "tween": 1}]], shapes=boards)
    panel = [rect(20, 20, 200, 90, "#3a3028", BRASS_D, 3, r=8)]
    vases = []
    for i, k in enumerate((4, 5, 6, 7)):
        c, d = FLOWERS[k]
        vases += placed(art.vase(c, d, 0.6), 50 + 46 * i, 90)
    marks = [child("s%d" % k, None, (50 + 46 * i, 62), pointer=False, shapes=placed(art.flower(*FLOWERS[k]), 0, 0, 0.6))
             for i, k in enumerate((4, 5, 6, 7))]
    return {"frames": 40, "stop": [1, 35, 40], "children": [
        deco(box), deco(panel + vases, frames=[35, 40]), *[dict(m, frames=[35, 40]) for m in marks],
        dict(spot("zoom11", (20, 20), 200, 90, []), frames=[35, 35]),
        dict(loose(13, (120, 62), 1.0), frames=[40, 40]),
        dict(loose(34, (120, 145), 1.0), frames=[35, 40]),
        off, zone("hit1", (-10, -10, w + 20, h + 20), (1, 34)), glint((w / 2, h / 2), (1, 34))]}


def pipe():
    """The cellar's pipe (a drop target, the Spanner): the big nut on its elbow
    turns off over 2 to 19 and a Diamond drops out (20)."""
    w, h = 110, 330
    body = [rect(30, 0, 50, 200, METAL, IRON, 3), rect(30, 180, 50, 150, METAL, IRON, 3),
            rect(22, 0, 66, 20, IRON, INK, 2, r=4), rect(22, 310, 66, 20, IRON, INK, 2, r=4),
            path("M50 220 q-6 16 0 26 q6 -10 0 -26", "#7fc3e8", "#3f7fb0", 1.5)]
    nut = child(None, None, (55, 190), pointer=False, frames=[1, 19],
                keys=[[1, {"rotation": 0}], [2, {"rotation": 0}], [15, {"rotation": 240, "tween": 1}],
                      [19, {"rotation": 260, "y": 240, "tween": 1}]],
                shapes=[poly([(30 * math.cos(math.radians(a)), 30 * math.sin(math.radians(a))) for a in range(0, 360, 60)],
                             "#c9a24a", BRASS_D, 3), circle(0, 0, 10, IRON)])
    return props.target(20, [deco(body), deco([rect(30, 170, 50, 40, DARK)], frames=[20, 20]), nut,
                             dict(loose(15, (55, 280), 1.0), frames=[20, 20])],
                        (0, 150, w, 90), hit_name="hit2", glint=glint)


def shelf():
    """The cellar shelf (a drop target, Diamond 15): a red diamond-shaped
    hollow in its front; the Diamond opens the drawer under it on the Pencil."""
    w, h = 200, 110
    s = [rect(-10, -12, w + 20, 14, "#4e3020", WOOD_D, 2, r=3), rect(0, 0, w, h, "#6b4630", WOOD_D, 3, r=4),
         poly([(100 - 22, 40), (100 - 12, 28), (112, 28), (122, 40), (100, 72)], "#1a1410", art.RUBY_D, 2)]
    drawer = child(None, None, (20, 80), pointer=False, frames=[1, 5],
                   keys=[[1, {"y": 80}], [2, {"y": 80}], [4, {"y": 110, "tween": 1}], [5, {"y": 110}]],
                   shapes=[rect(0, 0, 160, 30, "#7a5236", WOOD_D, 2, r=3)])
    return props.target(5, [deco(s), deco(placed(art.diamond(art.RUBY, art.RUBY_D, 0.9), 100, 45), frames=[2, 5]),
                            drawer, dict(loose(14, (100, 132), 0.9), frames=[5, 5])],
                        (0, 0, w, h), hit_name="hit3", glint=glint)


def cabinet_box(spot_name, spot_symbol, inside, w=160, h=150):
    return props.reveal_box(spot_name, L(spot_symbol), inside, frames=2, w=w, h=h)


def candle_cabinet():
    """The attic's symbol cabinet (the zoom15 box): open on the Candle; its
    last picture marks mission 1 once the Candle was taken."""
    return cabinet_box("zoom15", "SymbolSpot", [loose(16, (80, 75), 1.1)])


def diamond_panel():
    """The attic's diamond panel (a reveal): seven empty sockets and the way
    into zoom16 (1); the Diamonds in place (2); open on the Spanner and a
    Flower (5)."""
    w, h = 190, 160
    s = [rim(0, 0, w, h, 12), rect(0, 0, w, h, "#3a3040", BRASS_D, 4, r=12)]
    sockets = [(35 + 40 * (i % 4) + (20 if i >= 4 else 0), 50 + 50 * (i // 4)) for i in range(7)]
    holes = [sh for x, y in sockets for sh in placed(art.diamond("#1a1410", BRASS_D, 0.6), x, y)]
    gems = [sh for x, y in sockets for sh in placed(art.diamond(art.GEM, art.GEM_D, 0.6), x, y)]
    opened = [rect(14, 14, w - 28, h - 28, DARK, r=8)]
    return {"frames": 5, "stop": [1, 2, 5], "children": [
        deco(s), deco(holes, frames=[1, 1]), deco(gems, frames=[2, 4]), deco(opened, frames=[5, 5]),
        dict(spot("zoom16", (10, 10), w - 20, h - 20, []), frames=[1, 2]),
        dict(loose(17, (60, 80), 1.1), frames=[5, 5]), dict(loose(40, (130, 80), 1.1), frames=[5, 5])]}


def chest():
    """The attic's low chest behind the rug (the zoom13 box): open on the Scroll."""
    return cabinet_box("zoom13", "ArrowSpot", [loose(18, (90, 50), 1.1)], w=180, h=110)


def rug():
    """The attic rug (an opener, open4, then a drop target, the Knife): a press
    rolls it back on a Diamond and a sack sewn to the boards (5); the Knife
    slits the sack (6 to 34), empty, the Diamond still there (35)."""
    w, h = 320, 110
    flat = [shadow(w / 2, h, w * 0.55, 12), rect(0, 0, w, h, "#8f2f3a", "#5a1a22", 3, r=10),
            rect(14, 14, w - 28, h - 28, None, GOLD, 2, r=6), poly(star_points(w / 2, h / 2, 28, 12, 8), GOLD, GOLD_D, 1.5)]
    rolled = [rect(w - 50, -10, 50, h + 20, "#8f2f3a", "#5a1a22", 3, r=24)]
    sack = [ellipse(90, 60, 52, 34, "#b89a68", "#6e5a38", 3), line(40, 60, 140, 60, "#6e5a38", 2)]
    cut = [ellipse(90, 60, 52, 30, "#8a7048", "#6e5a38", 3), path("M50 50 L130 70", None, DARK, 6)]
    fold = child(None, None, (0, 0), pointer=False, frames=[1, 4],
                 keys=[[1, {"sx": 1}], [2, {"sx": 1}], [4, {"sx": 0.16, "x": w * 0.84, "tween": 1}]], shapes=flat)
    blade = child(None, None, (40, 20), pointer=False, frames=[6, 34],
                  keys=[[6, {"x": 40, "y": 30}], [34, {"x": 140, "y": 70, "tween": 1}]], shapes=art.knife())
    return {"frames": 35, "stop": [1, 5, 35], "children": [
        deco([rect(0, 0, w, h, "#4a3626", "#2a2019", 2, r=6)], frames=[2, 35]),
        deco(sack, frames=[2, 34]), deco(cut, frames=[35, 35]), deco(rolled, frames=[5, 35]),
        dict(loose(36, (230, 55), 1.0), frames=[5, 35]),
        fold, blade,
        child("mc", None, (0, 0), hand=True, childrenPointer=False, frames=[1, 1], shapes=[hit(0, 0, w, h)]),
        zone("hit1", (30, 20, 130, 80), (5, 5)), glint((w / 2, h / 2), (1, 5))]}


def front_door():
    """The manor's front door, up close (the exit `wood`): a press lifts the
    lid of the carved box on it (2 to 4) on a heart-shaped hollow (5); the
    Severed Heart in it opens the door over 6 to 16 on the moonlit park (17)."""
    w, h = 400, 390
    frame = [rect(-20, -20, w + 40, h + 20, "#3a2418", WOOD_D, 5)]
    outside = [rect(0, 0, w, h, grad(0, 0, 0, h, "#1a2a4a", "#3a5a6a")), circle(280, 90, 36, art.MOON),
               path("M0 %g Q200 %g %g %g L%g %g L0 %g Z" % (h * 0.7, h * 0.6, w, h * 0.72, w, h, h), "#14202a")]
    leaf = child(None, None, (0, 0), pointer=False, frames=[1, 16],
                 keys=[[1, {"sx": 1}], [7, {"sx": 1}], [16, {"sx": 0.08, "tween": 1}]],
                 shapes=[rect(0, 0, w, h, "#5e3b26", WOOD_D, 4), rect(30, 30, w - 60, 150, None, WOOD_D, 3, r=10),
                         rect(30, 230, w - 60, 130, None, WOOD_D, 3, r=10), circle(w - 40, 210, 12, BRASS, BRASS_D, 2)])
    carved = deco([rect(120, 160, 160, 110, "#8a5a3b", GOLD_D, 4, r=10), rect(134, 174, 132, 82, "#2a1810", GOLD_D, 2, r=6)],
                  frames=[1, 6])
    hollow = deco(placed(art.heart(30, "#1a0a08", GOLD_D, 2), 200, 215), frames=[5, 5])
    placed_heart = deco(placed(art.severed_heart(1.2), 200, 215), frames=[6, 6])
    lid = child(None, None, (120, 160), pointer=False, frames=[1, 4],
                keys=[[1, {"sy": 1}], [2, {"sy": 1}], [4, {"sy": 0.1, "tween": 1}]],
                shapes=[rect(0, 0, 160, 110, "#a0704a", GOLD_D, 4, r=10)] + placed(art.heart(22, "#b3263a"), 80, 55))
    return {"frames": 17, "stop": [1, 5, 17], "children": [
        deco(frame + outside), leaf, carved, hollow, placed_heart, lid,
        child("mc", None, (120, 160), hand=True, childrenPointer=False, frames=[1, 1], shapes=[hit(0, 0, 160, 110)]),
        zone("hit1", (120, 160, 160, 110), (5, 5)), glint((200, 215), (1, 5))]}


def book():
    """The book on the library's lectern (an opener, open6, then a drop target,
    the Pencil): a press opens it on a page with faint marks (2); the Pencil
    shades it (3 to 4) and four symbols show (5)."""
    w, h = 680, 320
    lectern = [rect(250, 300, 180, 60, "#4e3020", WOOD_D, 3), poly([(0, 300), (680, 300), (640, 340), (40, 340)], "#5e3b26")]
    shut = [rect(180, 20, 320, 280, "#6e3418", WOOD_D, 5, r=8), rect(200, 40, 280, 240, None, GOLD, 3, r=6),
            poly(star_points(340, 160, 40, 16), GOLD, GOLD_D, 2)]
    opened = [rect(0, 20, 680, 280, art.PAPER, art.PAPER_D, 4, r=8), line(340, 20, 340, 300, art.PAPER_D, 3)]
    faint = placed(clue_symbols("#e6d9b8", art.PAPER, False), 370, 90, 0.66)
    shading = [rect(370, 50, 290, 220, "#5a5a60", r=6)]
    return {"frames": 5, "stop": [1, 2, 5], "children": [
        deco(lectern), deco(shut, frames=[1, 1]), deco(opened, frames=[2, 5]),
        deco(faint, frames=[2, 2]),
        deco(shading, frames=[3, 5]), deco(placed(clue_symbols("#f2e6c8", "#5a5a60"), 370, 90, 0.66), frames=[5, 5]),
        deco([text("~", 40, 80 + 40 * i, 30, 260, color=art.PAPER_D) for i in range(5)], frames=[2, 5]),
        child("mc", None, (180, 20), hand=True, childrenPointer=False, frames=[1, 1], shapes=[hit(0, 0, 320, 280)]),
        zone("hit1", (360, 40, 310, 250), (2, 2)), glint((340, 160), (1, 2))]}


def daisy_cupboard():
    """The cellar cupboard up close (`cub`): two daisy-shaped holes (1) take
    the two white Flowers (2 to 4); a keyhole shows (5); the Key opens it
    (6 to 12) on the Severed Heart (13)."""
    w, h = 400, 420
    body = [rect(0, 0, w, h, "#2a1810", WOOD_D, 5, r=8)]
    leaves = child(None, None, (0, 0), pointer=False, frames=[1, 12],
                   keys=[[1, {"sx": 1}], [6, {"sx": 1}], [12, {"sx": 0.1, "tween": 1}]],
                   shapes=[rect(0, 0, w, h, "#6b4630", WOOD_D, 5, r=8), rect(24, 24, w - 48, h - 48, None, WOOD_D, 3, r=6)])
    holes = deco([sh for x in (130, 270) for sh in
                  [poly([(x + math.cos(a) * 14, 132 + math.sin(a) * 14),
                         (x + math.cos(a + 0.35) * 32, 132 + math.sin(a + 0.35) * 32),
                         (x + math.cos(a) * 52, 132 + math.sin(a) * 52),
                         (x + math.cos(a - 0.35) * 32, 132 + math.sin(a - 0.35) * 32)], "#1a1410", "#a07850", 2)
                   for a in (i * 0.785 for i in range(8))] +
                  [circle(x, 132, 19, "#1a1410", "#a07850", 2)]], frames=[1, 1])
    daisies = deco([sh for x in (130, 270) for sh in placed(art.daisy(), x, 140, 2.6)], frames=[2, 5])
    keyhole = deco([circle(200, 300, 22, BRASS, BRASS_D, 3), circle(200, 294, 7, INK),
                    poly([(195, 298), (205, 298), (203, 314), (197, 314)], INK)], frames=[5, 5])
    return props.target(13, [deco(body), dict(loose(19, (200, 210), 1.8), frames=[13, 13]), leaves, holes, daisies,
                             keyhole],
                        (40, 60, w - 80, h - 80), hit_name="hit1", stops=[1, 5, 13], hit_frames=(1, 12), glint=glint)


def wall_clock():
    """The library's wall clock up close (`clock`): four coloured sockets (1)
    take the four Buttons (2 to 4); then its buttons (5) each turn the hand
    (`aro`) to an hour."""
    w, h = 440, 400
    face = placed(art.clock_face(None, 130, BRASS_D, 10), 220, 170)
    sockets = [(130 + 60 * i, 345) for i in range(4)]
    socket_s = [sh for (x, y), (c, d) in zip(sockets, art.CLOCK_COLOURS)
                for sh in [circle(x, y, 26, c, d, 4), circle(x, y, 16, "#1a1410")]]
    buttons_in = [sh for (x, y), (c, d) in zip(sockets, art.CLOCK_COLOURS) for sh in placed(art.brass_button(15), x, y)]
    buttons = [props.inline("N%d" % (i + 1), props.push_button("", r=26, fill=c, edge=d), (x - 26, y - 26), frames=[5, 5])
               for i, ((x, y), (c, d)) in enumerate(zip(sockets, art.CLOCK_COLOURS))]
    hand = {"frames": 12, "stop": list(range(1, 13)), "pointer": False, "shapes": []}
    for k in range(1, 13):
        a = math.radians(k * 30 - 90)
        hand["shapes"] += fr([line(0, 0, math.cos(a) * 90, math.sin(a) * 90, CORAL_D, 10),
                              poly([(math.cos(a) * 108, math.sin(a) * 108),
                                    (math.cos(a + 0.2) * 80, math.sin(a + 0.2) * 80),
                                    (math.cos(a - 0.2) * 80, math.sin(a - 0.2) * 80)], CORAL, CORAL_D, 3),
                              circle(0, 0, 14, INK)], k)
    L.add("ClockHand", hand)
    return {"frames": 5, "stop": [1, 5], "children": [
        deco([rect(-20, -20, w + 40, h + 30, "#5e3b26", WOOD_D, 5, r=30)] + face),
        deco(socket_s), deco(buttons_in, frames=[2, 4]),
        child("aro", L("ClockHand"), (220, 170), frames=[5, 5]),
        *buttons, zone("hit1", (80, 300, 280, 70), (1, 4)), glint((220, 345), (1, 4))]}


def flower_lock():
    """The flower panel up close (`flow`): four vases, each showing its Flower
    once placed (1); with all four in, a button under each vase (2)."""
    w, h = 780, 400
    s = [rect(0, 0, w, h, "#3a3028", BRASS_D, 6, r=16)]
    kids = []
    for i, k in enumerate((4, 5, 6, 7)):
        c, d = FLOWERS[k]
        cx = 120 + 180 * i
        s += placed(art.vase(c, d, 2.2), cx, 200)
        kids.append(child("s%d" % k, None, (cx, 120), pointer=False, frames=[1, 4],
                          shapes=placed(art.flower(c, d), 0, 0, 2.2)))
        kids.append(props.inline("N%d" % (i + 1), props.push_button("", r=36, fill=c, edge=d), (cx - 36, 300),
                                 frames=[2, 2]))
    done = deco([rect(0, 0, w, h, "#6cc04a40", LEAF_D, 6, r=16)] + locks.tick(w / 2, 330, 44), frames=[3, 4])
    return {"frames": 4, "stop": [1, 2, 4], "children": [deco(s)] + kids +
            [done, zone("hit1", (0, 0, w, h - 20), (1, 1)), glint((w / 2, 60), (1, 1))]}


def diamond_lock():
    """The diamond panel up close (`diam`): seven empty sockets (1) take the
    seven Diamonds (2 to 4); then each Diamond is a numbered button (5)."""
    w, h = 880, 400
    places = [(110 + 220 * (i % 4) + (110 if i >= 4 else 0), 110 + 170 * (i // 4)) for i in range(7)]
    s = [rect(0, 0, w, h, "#3a3040", BRASS_D, 6, r=16)]
    holes = [sh for x, y in places for sh in placed(art.diamond("#1a1410", BRASS_D, 2.4), x, y)]
    gems = [sh for x, y in places for sh in placed(art.diamond(art.GEM, art.GEM_D, 2.4), x, y)]
    buttons = []
    for i, (x, y) in enumerate(places):
        up = placed(art.diamond(art.GEM, art.GEM_D, 2.4), 60, 60) + [text(str(i + 1), 20, 30, 40, 80, bold=True, color=INK)]
        down = placed(art.diamond(shade(art.GEM, 0.7), art.GEM_D, 2.3), 60, 64) + \
            [text(str(i + 1), 20, 34, 40, 80, bold=True, color=INK)]
        buttons.append(child("N%d" % (i + 1), None, (x - 60, y - 60), frames=[5, 5], innerFrames=2, stop=[1, 2],
                             hand=True, childrenPointer=False,
                             shapes=fr(up, 1) + fr(down, 2) + [hit(0, 0, 120, 120)]))
    done = deco(gems + [rect(0, 0, w, h, "#6cc04a40", LEAF_D, 6, r=16)], frames=[6, 7])
    return {"frames": 7, "stop": [1, 5, 7], "children": [
        deco(s), deco(holes, frames=[1, 1]), deco(gems, frames=[2, 4]), done] + buttons +
        [zone("hit1", (0, 0, w, h - 20), (1, 4)), glint((w / 2, h / 2), (1, 4))]}


def matchbox_view():
    """The Matchbox up close (an opener, open7): a press slides its tray out
    (2 to 39) on the Fire Stick (40)."""
    w, h = 560, 300
    sleeve = [rect(0, 0, w, h, "#3f6fb0", "#234a80", 6, r=10), rect(40, 40, w - 80, h - 80, "#f2e6c8", r=8),
              poly(star_points(w / 2, h / 2, 70, 30), CORAL, CORAL_D, 3)]
    tray = child(None, None, (0, 0), pointer=False, frames=[1, 40],
                 keys=[[1, {"x": 0}], [2, {"x": 0}], [39, {"x": 360, "tween": 1}], [40, {"x": 360}]],
                 shapes=[rect(20, 20, w - 40, h - 40, "#c89a5a", WOOD_D, 4, r=6)] +
                 [line(60, 60 + 16 * i, 340, 60 + 16 * i, WOOD_D, 6) for i in range(4)])
    return {"frames": 40, "stop": [1, 40], "children": [
        tray, dict(loose(20, (w + 200, h / 2), 2.2), frames=[40, 40]), deco(sleeve),
        child("mc", None, (0, 0), hand=True, childrenPointer=False, frames=[1, 1], shapes=[hit(0, 0, w, h)]),
        glint((w / 2, h / 2), (1, 1))]}


def candle_view():
    """The Candle up close (`can`, the Fire Stick): lit, its wax melts away
    (2 to 14) on a little red Candle inside (15)."""
    w, h = 200, 380
    wax = child(None, None, (0, 0), pointer=False, frames=[1, 14],
                keys=[[1, {"sy": 1}], [2, {"sy": 1}], [14, {"sy": 0.05, "y": 370, "tween": 1}]],
                shapes=[rect(20, 0, 160, 360, art.WAX, art.WAX_D, 5, r=12), ellipse(100, 0, 80, 16, "#fffbe6", art.WAX_D, 3)])
    flame = deco([path("M100 -10 q-30 -30 0 -80 q30 50 0 80 Z", art.FLAME, CORAL, 3)], frames=[2, 14])
    return props.target(15, [deco([ellipse(100, 380, 140, 30, METAL, IRON, 4)]),
                             dict(loose(21, (100, 300), 2.0), frames=[15, 15]), wax, flame,
                             deco([line(100, 0, 100, -24, INK, 5)], frames=[1, 1])],
                        (0, -60, w, 200), hit_name="hit1", glint=glint)


def level_props():
    L.add("Note", props.note("level10.note.title", "level10.note.text", "level10.note.ok"))
    L.add("Doorway", props.doorway(120, 200, "up"))
    L.add("CellarDoor", cellar_door())
    L.add("LibraryDoor", props.door(180, 300, "#6e4a2e", exit=("main2", L("Doorway"), (30, 50)), hit_name="hit1", glint=glint))
    L.add("AtticDoor", props.door(180, 300, "#4e5a3a", exit=("main4", L("Doorway"), (30, 50)), hit_name="hit1", glint=glint))
    L.add("GrandClock", grand_clock())
    L.add("SafeSpot", props.spot_btn(110, 90, L("Gliter"), badge=[
        sh for i in range(4) for sh in placed(art.arrow_face(1, 10, GOLD), 20 + 23 * i, 45)]))
    L.add("Safe", safe())
    L.add("HallDrawer", props.drawer(170, 64, "#6e4a2e", [loose(8, (85, 24), 0.9)], glint=glint))
    L.add("LibraryBox", library_box())
    L.add("Trunk", trunk())
    L.add("Web", web())
    L.add("MosaicSpot", props.spot_btn(150, 100, L("Gliter"), badge=[
        rect(43 + 16 * (i % 4), 18 + 16 * (i // 4), 13, 13, "#9aa4ad", r=2) for i in range(16)]))
    L.add("MosaicCabinet", mosaic_cabinet())
    L.add("Crate", crate())
    L.add("Pipe", pipe())
    L.add("Shelf", shelf())
    L.add("SymbolSpot", props.spot_btn(110, 100, L("Gliter"), badge=[
        sh for i, k in enumerate((1, 2, 3, 4)) for sh in placed(art.symbol_face(k, 10, GOLD), 22 + 22 * i, 50)]))
    L.add("PaneSpot", props.spot_btn(110, 100, L("Gliter"), badge=[
        rect(18 + 15 * i, 30, 12, 40, c, d, 1.5, r=2) for i, (c, d) in enumerate(art.PANE_COLOURS[1:6])]))
    L.add("ArrowSpot", props.spot_btn(130, 60, L("Gliter"), badge=placed(art.arrow_face(7, 14, GOLD), 45, 30) +
                                      placed(art.arrow_face(3, 14, GOLD), 85, 30)))
    L.add("CandleCabinet", candle_cabinet())
    L.add("FlowerCabinet", cabinet_box("zoom14", "PaneSpot", [loose(3, (80, 75), 1.1)]))
    L.add("DiamondPanel", diamond_panel())
    L.add("Chest", chest())
    L.add("Rug", rug())
    L.add("GlassShelf", {"children": [deco([rect(0, 60, 440, 16, "#4e3020", WOOD_D, 3, r=4)]),
                                      loose(37, (220, 30), 1.4)]})
    L.add("FrontDoor", front_door())
    L.add("Book", book())
    L.add("DaisyCupboard", daisy_cupboard())
    L.add("WallClock", wall_clock())
    L.add("FlowerLock", flower_lock())
    L.add("DiamondLock", diamond_lock())
    L.add("Matchbox", matchbox_view())
    L.add("CandleView", candle_view())


# ---- the locks

def tile_symbol(pictures, draw, size=110):
    """A tile stepped by a press: picture k shows draw(k) on a cream plate."""
    s = {"frames": pictures, "stop": list(range(1, pictures + 1)), "hand": True, "childrenPointer": False,
         "shapes": [rect(0, 4, size, size, "#00000055", r=14), rect(0, 0, size, size, "#f6efdc", BRASS_D, 4, r=14),
                    hit(0, 0, size, size)]}
    for k in range(1, pictures + 1):
        s["shapes"] += fr(placed(draw(k), size / 2, size / 2), k)
    return s


def pane_symbol():
    """A pane of the attic window lock: picture k shows colour k."""
    s = {"frames": 7, "stop": list(range(1, 8)), "hand": True, "childrenPointer": False,
         "shapes": [rect(0, 4, 100, 180, "#00000055", r=8), hit(0, 0, 100, 180)]}
    for k, (c, d) in enumerate(art.PANE_COLOURS, 1):
        s["shapes"] += fr([rect(0, 0, 100, 180, c, d, 5, r=8), rect(10, 10, 30, 160, "#ffffff30", r=4)], k)
    return s


def mosaic_tile():
    s = {"frames": 3, "stop": [1, 2, 3], "hand": True, "childrenPointer": False,
         "shapes": [rect(0, 3, 72, 72, "#00000055", r=8), hit(0, 0, 72, 72)]}
    for k, (c, d) in enumerate(art.TILE_COLOURS, 1):
        s["shapes"] += fr([rect(0, 0, 72, 72, c, d, 3, r=8)], k)
    return s


def clock_dial():
    """A dial of the cellar door: picture k shows its hand on hour k."""
    s = {"frames": 12, "stop": list(range(1, 13)), "pointer": False, "shapes": []}
    for k in range(1, 13):
        s["shapes"] += fr(art.clock_face(k, 66, BRASS_D, 4), k)
    return s


def puzzles():
    L.add("ClockDial", clock_dial())
    L.add("Turn", locks.step_button("plus", 72))
    dials = []
    for i in range(4):
        cx = 130 + 180 * i
        c, d = art.CLOCK_COLOURS[DIAL_OF[i]]
        dials += [deco([circle(cx, 120, 82, c, d, 4)], frames=[1, 1]), stand("N%d" % (i + 1), "ClockDial", (cx, 120)),
                  stand("M%d" % (i + 1), "Turn", (cx - 36, 236))]
    L.add("DialLock", locks.lock_case(800, 340, locks.on_first(dials), frames=4, done_from=2, glint=glint))
    L.add("ArrowTile", tile_symbol(8, lambda k: art.arrow_face(k, 40)))
    L.add("ArrowLock", locks.lock_case(680, 300, locks.on_first(
        [stand("N%d" % (i + 1), "ArrowTile", (60 + 150 * i, 70)) for i in range(4)] +
        [deco([sh for i in range(4) for sh in locks.badge(locks.numeral(i + 1), 115 + 150 * i, 220)])]),
        frames=4, done_from=2, glint=glint))
    L.add("MosaicTile", mosaic_tile())
    L.add("MosaicLock", locks.lock_case(460, 360, locks.on_first(
        [stand("N%d" % (i + 1), "MosaicTile", (50 + 92 * (i % 4), 4 + 84 * (i // 4) + 16)) for i in range(16)]),
        frames=4, done_from=2, glint=glint))
    L.add("SymbolTile", tile_symbol(7, lambda k: art.symbol_face(k, 40)))
    L.add("SymbolLock", locks.lock_case(680, 300, locks.on_first(
        [stand("N%d" % (i + 1), "SymbolTile", (60 + 150 * i, 70)) for i in range(4)] +
        [deco([sh for i in range(4) for sh in locks.badge(locks.numeral(i + 1), 115 + 150 * i, 220)])]),
        frames=4, done_from=2, glint=glint))
    L.add("Pane", pane_symbol())
    L.add("PaneLock", locks.lock_case(740, 300, locks.on_first(
        [stand("N%d" % (i + 1), "Pane", (60 + 130 * i, 40)) for i in range(5)] +
        [deco([sh for i in range(5) for sh in locks.badge(locks.numeral(i + 1), 110 + 130 * i, 250)])]),
        frames=4, done_from=2, glint=glint))
    push = {}
    for n, a in ((1, 7), (2, 3)):
        up = placed(lr_face(n, 60), 60, 60)
        down = [circle(60, 64, 60, "#00000088"), circle(60, 65, 58, shade(SLATE, 0.75), METAL, 4)] + \
            placed(art.arrow_face(a, 44, GOLD_D), 60, 65)
        push[n] = {"frames": 2, "stop": [1, 2], "hand": True, "childrenPointer": False,
                   "shapes": fr(up, 1) + fr(down, 2) + [hit(0, 0, 120, 120)]}
    L.add("ArrowButtons", locks.lock_case(480, 300, locks.on_first(
        [props.inline("N1", push[1], (70, 90)), props.inline("N2", push[2], (290, 90))]),
        frames=4, done_from=2, glint=glint))


# ---- the inner views

def inner_views():
    table = [rect(0, 0, 1280, 720, grad(0, 0, 0, 720, "#3a2a40", "#1a1220"))] + vignette("a0")
    L.add("Iner1", {"shapes": table, "children": [stand("Symbol183_190", "Matchbox", (260, 180)),
                                                   stand("closeBtn1", "Close", (1070, 110))]})
    L.add("Iner2", {"shapes": table, "children": [
        deco([rect(10, 14, 860, 260, "#00000045", r=6), rect(0, 0, 860, 260, art.PAPER, art.PAPER_D, 3),
              rect(-20, -18, 900, 26, WOOD, WOOD_D, 3, r=13), rect(-20, 252, 900, 26, WOOD, WOOD_D, 3, r=13)] +
             placed(clue_diamonds(), 50, 70, 1), at=(210, 190)),
        stand("closeBtn1", "Close", (1090, 110))]})
    L.add("Iner3", {"shapes": table, "children": [stand("can", "CandleView", (540, 170)),
                                                   stand("closeBtn1", "Close", (1070, 110))]})


def shared():
    L.basics(ITEMS, arrows=("left", "down"))
    L.title()
    L.vignette()


# ---- hints

def hinted():
    """The hints as the overlays read them: glow 1 is drawn once (the way back
    of main4 stands where main2's does), and a hint that shows a scene first
    is drawn in that scene."""
    out = {}
    for scene, rules in L.level["hints"].items():
        rows = []
        for r in rules:
            if isinstance(r, str):
                continue
            cond, hint = r
            if hint.startswith("show ") and ";" not in hint:
                continue
            if hint.split()[0] == "glow" and hint.split()[1] == "1" and scene == "main4":
                continue
            rows.append([cond, hint])
        out[scene] = rows
    for cond, hint in L.level["hintRuns"]["goals"]:
        out.setdefault("goals", []).append([cond, hint])
    paths = []
    for row in L.level["hintPaths"]:
        if not any(p[0] == row[0] and p[2] == row[2] for p in paths):
            paths.append(row[:3])
    return dict(L.level, hints=out, hintPaths=paths)


def hint_pages():
    """The puzzle hint pages, each the answer in the lock's own pictures: 1 the
    arrows, 2 the dials, 3 the mosaic, 4 the clock's buttons, 5 the vases'
    presses, 6 the attic chest's arrows, 7 the panes, 8 the symbols, 9 the
    diamonds."""
    x, y, w, h = hints.PAGE
    mid = hints.page_middle()
    sym = L.hint_card(9)
    sym["shapes"] += fr(placed(clue_arrows(), x + w / 2 - 260, mid - 110, 1), 1)
    for i, k in enumerate(ANSWER["Symbol2copy5_172"]):
        c, d = art.CLOCK_COLOURS[DIAL_OF[i]]
        cx = x + w / 2 + (i - 1.5) * 150
        sym["shapes"] += fr([circle(cx, mid - 20, 64, c, d, 4)] + placed(art.clock_face(k, 54, BRASS_D, 4), cx, mid - 20) +
                            locks.badge(locks.numeral(i + 1), cx, mid + 80), 2)
    sym["shapes"] += fr(placed(mosaic(1.3), x + w / 2 - 117, mid - 130, 1), 3)
    for i, (c, d) in enumerate(art.CLOCK_COLOURS):
        cx = x + w / 2 + (i - 1.5) * 130
        sym["shapes"] += fr([circle(cx, mid - 10, 44, c, d, 4)] + locks.tick(cx, mid - 10, 26), 4)
    for i, n in enumerate(COUNTS):
        c, d = art.VASE_COLOURS[i]
        cx = x + w / 2 + (i - 1.5) * 140
        sym["shapes"] += fr(placed(art.vase(c, d, 1.4), cx, mid - 60) +
                            [circle(cx, mid + 50, 40, c, d, 4),
                             text("%d\u00d7" % n, cx - 40, mid + 30, 32, 80, bold=True, color=INK)], 5)
    sym["shapes"] += fr(placed(clue_lr(), x + w / 2 - 320, mid - 70, 1), 6)
    for i, k in enumerate(ANSWER["colo_186"]):
        c, d = art.PANE_COLOURS[k - 1]
        cx = x + w / 2 + (i - 2) * 110
        sym["shapes"] += fr([rect(cx - 40, mid - 110, 80, 150, c, d, 5, r=8)] + locks.badge(locks.numeral(i + 1), cx, mid + 70), 7)
    sym["shapes"] += fr(placed(clue_symbols(WHITE, SLATE), x + w / 2 - 220, mid - 80, 1.0), 8)
    sym["shapes"] += fr(placed(clue_diamonds(), x + 10, mid - 70, 0.82), 9)
    return sym


def ring_both(clip):
    # Spot 13 is given both for the rug and for the chest behind it: it rings both.
    x0, y0, x1, y1 = hints.target_box(L.S, L("Main4"), "zoom13")
    L.S[L("HintSpots")]["shapes"] += hints.ring_mark((x0 + x1) / 2, (y0 + y1) / 2, 90, [13, 13])


if __name__ == "__main__":
    L.main([shared, level_props, puzzles], ROOMS, CLOSEUPS, views=inner_views, back_at=(592, 486),
           start=dict(backdrop=art.start_manor(), end=("#0d1630", "#2a3a5a"),
                      corners=lambda cx, cy: [circle(cx, cy, 12, art.MOON)]),
           pages=hint_pages, hinted=hinted, spot_means=SPOT_MEANS, glow_means=GLOW_MEANS, sounds=SOUNDS,
           clip=ring_both)
