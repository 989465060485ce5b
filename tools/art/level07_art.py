"""Level 7's own drawings: the toymaker's shop after closing time. The shop
front in the snow (the start menu), each room's scenery, the item icons of
this level (the sewing Buttons, the toymaker's tools, the doll's Body, the
Scrolls, the Keys, the Tap), the props only this level has (the shelf toys,
the music box, the cupboard with its keyhole, the button box, the track
board, the wash basin, the automaton's chair, the tool tray, the card box)
and the faces of its locks, which its clues draw too. level07.py says what
stands where; the kit draws the rest.

Drawing is in stage pixels (1280 x 720). The engine draws the inventory bar
below y 576 and the display keeps the top 100 px and the right column down
to y 360; rooms keep what matters inside.
"""

import math

from kit.draw import *  # noqa: F401,F403
from kit import locks, props
from kit.room import Surfaces, boards, courses, flagstones, planks, stripes, room_shell, glow, lamp

SNOW = "#eef3f7"
RED, RED_D = "#c2413a", "#7a2420"
BLUE, BLUE_D = "#3f7fd0", "#234a80"
GREEN, GREEN_D = "#3fa86a", "#22603c"
YELLOW, YELLOW_D = "#f2c14e", "#a8801c"
PURPLE, PURPLE_D = "#8a5cc2", "#4e3275"
PINK, PINK_D = "#e0708a", "#8f3a4e"
ORANGE, ORANGE_D = "#e8893a", "#94511a"
IVORY, IVORY_D = "#efe4c8", "#a08a62"
LEATHER, LEATHER_D = "#b5763e", "#6e4420"
DOLL, DOLL_D = "#e0b487", "#8a6240"
PAPER, PAPER_D = "#f2e6c8", "#a8906a"
WATER = "#7fc3e8"

# Each room's surfaces, for its close-ups too.
LOOKS = {
    "main1": Surfaces(wall=("#d8c79f", "#b9a67f"), floor=("#8a5a3b", "#5e3b26"), texture=lambda h: stripes(h, 56),
                      lines="#c8b58c", floor_texture=boards),
    "main2": Surfaces(wall=("#b98a8f", "#93676c"), floor=("#6e4d36", "#4c3524"), texture=lambda h: stripes(h, 36),
                      lines="#a97a80", floor_texture=boards),
    "main3": Surfaces(wall=("#8c7658", "#6a5840"), floor=("#5e5143", "#40372d"), texture=lambda h: planks(0, h, 90),
                      lines="#6f5d45", floor_texture=boards),
    "main4": Surfaces(wall=("#7d9a8e", "#5f7a6f"), floor=("#7a5a40", "#52392a"), texture=lambda h: planks(0, h, 64, seed=2),
                      lines="#6b877b", floor_texture=boards),
    "main5": Surfaces(wall=("#7d8a9c", "#5d6878"), floor=("#6d6f74", "#4a4c50"),
                      texture=lambda h: courses(0, h, 52, 150), lines="#6b7788", floor_texture=flagstones),
}


def shell(room, **kw):
    return room_shell(LOOKS[room], **kw)


# ---- item icons, around (0, 0), about 56 px across

# The four coloured sewing Buttons (items 2 to 5): button k of the button box
# is item k + 1, and shows k holes, so colour and holes both tell them apart.
BUTTON_COLOURS = [(RED, RED_D), (BLUE, BLUE_D), (GREEN, GREEN_D), (YELLOW, YELLOW_D)]


def holes(k, r):
    d = r * 0.3
    return {1: [(0, 0)], 2: [(-d, 0), (d, 0)], 3: [(0, -d), (-d, d * 0.8), (d, d * 0.8)],
            4: [(-d, -d), (d, -d), (-d, d), (d, d)]}[k]


def sew_button(k, r=24):
    """Sewing Button k of the button box (1 red to 4 yellow), k holes."""
    c, d = BUTTON_COLOURS[k - 1]
    return ([circle(0, 3, r, "#00000040"), circle(0, 0, r, c, d, 3), circle(0, 0, r * 0.72, None, shade(c, 0.72), 2)] +
            [circle(x, y, r * 0.12, INK) for x, y in holes(k, r)] +
            [ellipse(-r * 0.4, -r * 0.5, r * 0.28, r * 0.14, "#ffffff70")])


def plain_button(r=24):
    """The ivory shirt Button (item 1, a stack of four)."""
    return ([circle(0, 3, r, "#00000040"), circle(0, 0, r, IVORY, IVORY_D, 3),
             circle(0, 0, r * 0.7, None, IVORY_D, 2)] +
            [circle(x, y, r * 0.11, "#6b5a40") for x, y in holes(4, r)])


def tongs():
    return [{"path": "M -3 -24 L -17 26", "stroke": IRON, "sw": 7}, {"path": "M 3 -24 L 17 26", "stroke": IRON, "sw": 7},
            {"path": "M -3 -24 L -17 26", "stroke": METAL, "sw": 3}, {"path": "M 3 -24 L 17 26", "stroke": METAL, "sw": 3},
            circle(0, -25, 7, METAL, IRON, 2), rect(-22, 20, 10, 8, IRON, r=2), rect(12, 20, 10, 8, IRON, r=2)]


def glove(left=True):
    """A leather work glove, left or right (Gloves 7 and 8 are the pair)."""
    m = -1 if left else 1
    palm = "M%g 26 L%g -2 Q%g -10 %g -10 L%g -10 Q%g -10 %g -2 L%g 26 Z" % (
        -14 * m, -16 * m, -16 * m, -12 * m, 12 * m, 16 * m, 16 * m, 14 * m)
    out = [path(palm, LEATHER, LEATHER_D, 2.5)]
    for i, h in enumerate((16, 20, 19, 14)):
        x = (-12 + 8 * i) * m
        out.append(rect(x - 3.5, -10 - h, 7, h + 4, LEATHER, LEATHER_D, 2, r=3.5))
    out.append(path("M%g 10 Q%g 4 %g -10" % (14 * m, 30 * m, 30 * m), None, LEATHER_D, 10))
    out.append(path("M%g 10 Q%g 4 %g -10" % (14 * m, 30 * m, 30 * m), None, LEATHER, 6))
    out.append(rect(-15, 18, 30, 8, tint(LEATHER, 0.3), LEATHER_D, 2, r=2))
    return out


def knife():
    return [poly([(-4, -28), (6, -28), (8, 4), (-4, 4)], METAL, IRON, 2), line(0, -24, 0, 0, "#ffffff80", 2),
            rect(-7, 4, 16, 26, WOOD, WOOD_D, 2, r=4), circle(1, 12, 2, BRASS), circle(1, 22, 2, BRASS)]


def scissor():
    return [line(-4, 6, 14, -26, METAL, 5), line(4, 6, -14, -26, METAL, 5), line(-4, 6, 14, -26, IRON, 1.5),
            circle(-11, 16, 9, None, CORAL, 5), circle(11, 16, 9, None, CORAL, 5), circle(0, 2, 3, IRON)]


def hammer():
    return [rect(-4, -8, 8, 38, WOOD, WOOD_D, 2, r=3), rect(-22, -24, 44, 16, METAL, IRON, 2, r=3),
            rect(-22, -24, 8, 16, IRON, r=2), line(-12, -22, 18, -22, "#ffffff70", 2)]


def doll_body(k=1.0):
    """The automaton's wooden body: a torso with its neck peg and arm joints."""
    return [rect(-5 * k, -30 * k, 10 * k, 10 * k, DOLL_D, r=3 * k),
            path("M%g %g Q%g %g %g %g L%g %g Q%g %g %g %g Z" % (
                -18 * k, -20 * k, 0, -26 * k, 18 * k, -20 * k, 14 * k, 26 * k, 0, 32 * k, -14 * k, 26 * k),
                DOLL, DOLL_D, 2.5 * k),
            circle(-20 * k, -14 * k, 6 * k, DOLL, DOLL_D, 2 * k), circle(20 * k, -14 * k, 6 * k, DOLL, DOLL_D, 2 * k),
            rect(-14 * k, 4 * k, 28 * k, 6 * k, "#3f6fb0", r=2 * k),
            circle(0, -8 * k, 3 * k, BRASS_D), circle(0, 14 * k, 3 * k, BRASS_D)]


def scroll(ribbon=RED, ribbon_d=RED_D):
    """A rolled paper tied with a ribbon (red: Scroll 13, blue: Scroll 14)."""
    return [rect(-24, -14, 48, 28, PAPER, PAPER_D, 2, r=4), ellipse(-24, 0, 6, 15, tint(PAPER, 0.2), PAPER_D, 2),
            ellipse(24, 0, 6, 15, tint(PAPER, 0.2), PAPER_D, 2), rect(-4, -15, 8, 30, ribbon, ribbon_d, 1.5),
            poly([(0, 14), (-9, 26), (-3, 26), (0, 20)], ribbon, ribbon_d, 1.5),
            poly([(0, 14), (9, 26), (3, 26), (0, 20)], ribbon, ribbon_d, 1.5)]


# Each Key wears the metal of its lock: copper the cupboard's, steel the
# wall safe's, gold the front door's.
COPPER, COPPER_D = "#d08a52", "#7a4526"
STEEL, STEEL_D = "#d8dde2", "#6c737c"


def key(c, edge, bow=11):
    return [circle(-16, 0, bow, None, c, 6), rect(-6, -4, 34, 8, c, edge, 1.5), rect(18, 4, 5, 10, c),
            rect(25, 4, 4, 7, c), circle(-16, 0, bow + 3, None, edge, 1.5)]


def tap():
    """A tap for the wash basin: a cross handle over its spout."""
    return [rect(-6, -8, 12, 20, METAL, IRON, 2, r=3), path("M -6 4 L -22 4 Q -28 4 -28 12 L -28 22", None, IRON, 9),
            path("M -6 4 L -22 4 Q -28 4 -28 12 L -28 22", None, METAL, 5), rect(-4, 10, 8, 14, IRON, r=2),
            rect(-18, -16, 36, 7, METAL, IRON, 2, r=3), rect(-3.5, -26, 7, 26, METAL, IRON, 2, r=3),
            circle(0, -12, 5, CORAL, CORAL_D, 1.5)]


# ---- faces of the locks (the clues draw the very same faces)

def heart(cx, cy, r, c):
    return [path("M%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g Z" % (
        cx, cy + r * 0.8, cx - r * 1.3, cy - r * 0.1, cx - r * 0.6, cy - r * 1.0, cx, cy - r * 0.35,
        cx + r * 0.6, cy - r * 1.0, cx + r * 1.3, cy - r * 0.1, cx, cy + r * 0.8), c)]


def shape_face(k, cx=0, cy=0, r=30, c=GOLD):
    """Face k of the six-button lock: 1 circle, 2 triangle, 3 square, 4 star,
    5 moon, 6 heart."""
    if k == 6:
        return heart(cx, cy, r * 0.85, c)
    if k == 5:
        return [circle(cx, cy, r * 0.7, c), circle(cx + r * 0.32, cy - r * 0.2, r * 0.6, SLATE)]
    return locks.face(k, cx, cy, r, c)


def pips(k, cx=0, cy=0, r=40, c=INK):
    """Face k of the four dials: k dots, as on a die (1 to 6)."""
    d = r * 0.42
    spots = {1: [(0, 0)], 2: [(-d, -d), (d, d)], 3: [(-d, -d), (0, 0), (d, d)],
             4: [(-d, -d), (d, -d), (-d, d), (d, d)], 5: [(-d, -d), (d, -d), (0, 0), (-d, d), (d, d)],
             6: [(-d, -d), (d, -d), (-d, 0), (d, 0), (-d, d), (d, d)]}[k]
    return [circle(cx + x, cy + y, r * 0.15, c) for x, y in spots]


CARD_FACES = [(1, RED, RED_D), (2, BLUE, BLUE_D), (3, GREEN, GREEN_D), (4, YELLOW, YELLOW_D),
              (5, PURPLE, PURPLE_D), (6, PINK, PINK_D), (7, TEAL, TEAL_D), (8, ORANGE, ORANGE_D)]


def card_face(k, r=30):
    """Face k of the memory cards (card i and card i + 8 show face i)."""
    shape, c, d = CARD_FACES[k - 1]
    if shape == 5:
        return [circle(0, 0, r * 0.75, c, d, 2), circle(r * 0.35, -r * 0.22, r * 0.62, WHITE)]
    if shape == 6:
        return heart(0, 0, r * 0.9, c)
    if shape == 7:
        return [poly([(0, -r), (r * 0.7, 0), (0, r), (-r * 0.7, 0)], c, d, 2)]
    if shape == 8:
        return [rect(-r * 0.28, -r * 0.85, r * 0.56, r * 1.7, c, d, 2, r=3),
                rect(-r * 0.85, -r * 0.28, r * 1.7, r * 0.56, c, d, 2, r=3)]
    return [dict(s, stroke=d, sw=2) for s in locks.face(shape, 0, 0, r * 1.1, c)]


# ---- the track board (sliding tiles): seven places round a ring, two inside

TRACK_W, TRACK_H = 600, 360
TRACK_PLACES = {}
for _k, _a in zip((2, 3, 4, 5, 6, 7, 1), range(7)):
    _ang = math.radians(-90 + _a * 360 / 7)
    TRACK_PLACES[_k] = (300 + 220 * math.cos(_ang), 180 + 132 * math.sin(_ang))
TRACK_PLACES[9] = (262, 160)
TRACK_PLACES[8] = (372, 204)
TILE = 84


def track_grooves(neighbours, k=1.0, dx=0, dy=0, colour="#2a1e14", width=26):
    """The grooves the tiles slide along: one between each pair of neighbours."""
    out = []
    for a, near in enumerate(neighbours, start=1):
        for b in near:
            if b > a:
                (x0, y0), (x1, y1) = TRACK_PLACES[a], TRACK_PLACES[b]
                out.append(line(dx + x0 * k, dy + y0 * k, dx + x1 * k, dy + y1 * k, colour, width * k))
    return out


def track_tile(n, size=TILE):
    """Tile n of the track board (1 to 8) drawn from its centre: a cream
    wooden block with its number."""
    h = size / 2
    return [rect(-h + 2, -h + 6, size - 4, size - 4, "#00000055", r=12),
            rect(-h + 2, -h + 2, size - 4, size - 4, grad(0, -h, 0, h, "#f2e6c8", "#d8c8a6"), BRASS_D, 3, r=12)] + \
        locks.digit(n, 0, 0, 50, INK)


def track_board_base(neighbours, w=TRACK_W, h=TRACK_H):
    """The board: painted wood with its grooves and a hollow at each place."""
    s = [rect(6, 10, w, h, "#00000050", r=26), rect(0, 0, w, h, grad(0, 0, 0, h, "#3f7fb0", "#2c5a80"), "#1d3850", 6, r=26),
         rect(14, 14, w - 28, h - 28, None, "#f2c14e70", 3, r=18)]
    s += track_grooves(neighbours, colour="#16283a", width=30) + track_grooves(neighbours, colour="#22405c", width=20)
    for x, y in TRACK_PLACES.values():
        s.append(rect(x - TILE / 2 - 4, y - TILE / 2 - 4, TILE + 8, TILE + 8, "#16283a", "#f2c14e60", 2, r=14))
    return s


def track_clue(neighbours, pictures, k=0.7):
    """The board as its picture shows it: the tile on each place (the gap left
    empty), in the board's own colours."""
    w, h = TRACK_W * k, TRACK_H * k
    s = [rect(0, 0, w, h, grad(0, 0, 0, h, "#3f7fb0", "#2c5a80"), "#1d3850", 5, r=20)]
    s += track_grooves(neighbours, k, colour="#16283a", width=30) + track_grooves(neighbours, k, colour="#22405c", width=20)
    for place, pic in enumerate(pictures, start=1):
        x, y = TRACK_PLACES[place]
        x, y = x * k, y * k
        t = TILE * k
        s.append(rect(x - t / 2 - 3, y - t / 2 - 3, t + 6, t + 6, "#16283a", "#f2c14e60", 2, r=10))
        if pic != 9:
            s += placed(track_tile(pic), x, y, k)
    return s


# ---- gauges and dials as the clues draw them

GAUGE_H = 200  # the gauges' column (their number sits under it)

def gauge_picture(lit, steps=6, w=64, h=GAUGE_H, colour=GOLD):
    """A gauge as it stands with `lit` steps lit (the lock's own gauge), from its top left."""
    gap = 6
    seg = (h - 24 - gap * (steps - 1)) / steps
    s = [rect(4, 6, w, h + 40, "#00000055", r=12), rect(0, 0, w, h + 40, locks.CASE, INK, 3, r=12)]
    for i in range(steps):
        y = h - 12 - seg - i * (seg + gap)
        s.append(rect(10, y, w - 20, seg, colour if i < lit else "#2a3038", INK, 2, r=4))
    s.append(text(str(lit), 0, h - 2, 30, w, bold=True, color=WHITE))
    return s


def dial_picture(k, cx, cy, r=60):
    """A dial of the four-dial lock showing face k, drawn around its centre."""
    return [circle(cx, cy + 6, r, "#00000055"), circle(cx, cy, r, "#f2e6c8", BRASS_D, 6),
            poly([(cx, cy - r - 14), (cx - 10, cy - r), (cx + 10, cy - r)], CORAL)] + pips(k, cx, cy, r * 0.8)


def drum(pictures, w=96, h=140):
    """A wheel of the five-wheel lock: digit k in its window on picture k,
    the digits before and after it dimmed above and below (none past the
    first or the last, as a wheel stops there)."""
    s = {"frames": pictures, "stop": list(range(1, pictures + 1)), "hand": True, "childrenPointer": False,
         "shapes": [rect(-w / 2 + 4, -h / 2 + 8, w, h, "#00000055", r=14),
                    rect(-w / 2, -h / 2, w, h, grad(0, -h / 2, 0, h / 2, "#8f98a3", "#59616a"), INK, 3, r=14),
                    rect(-w / 2 + 8, -34, w - 16, 68, "#f2e6c8", BRASS_D, 3, r=8), hit(-w / 2, -h / 2, w, h)]}
    for k in range(1, pictures + 1):
        s["shapes"] += fr(locks.digit(k), k)
        for dy, j in ((-52, k - 1), (52, k + 1)):
            if 1 <= j <= pictures:
                s["shapes"] += fr([dict(sh, color="#f5f3ee80") for sh in placed(locks.digit(j), 0, dy, 0.45)], k)
    return s


def drum_picture(k, cx, cy, w=96, h=140):
    """A wheel of the five-wheel lock showing digit k, around its centre."""
    return [rect(cx - w / 2 + 4, cy - h / 2 + 8, w, h, "#00000055", r=14),
            rect(cx - w / 2, cy - h / 2, w, h, grad(0, cy - h / 2, 0, cy + h / 2, "#8f98a3", "#59616a"), INK, 3, r=14),
            rect(cx - w / 2 + 8, cy - 34, w - 16, 68, "#f2e6c8", BRASS_D, 3, r=8)] + locks.digit(k, cx, cy)


# ---- scenery

def shelf_board(x, y, w, c=DWOOD):
    return [rect(x, y, w, 14, c, shade(c, 0.7), 2), rect(x, y + 14, w, 8, "#00000030")]


def counter(x, y, w, h):
    """The shop counter: a wooden front with panels and a darker top."""
    s = [shadow(x + w / 2, y + h, w * 0.55, 14), rect(x, y, w, h, WOOD, WOOD_D, 3),
         rect(x - 10, y - 16, w + 20, 18, DWOOD, WOOD_D, 3, r=4)]
    for i in range(3):
        px = x + 16 + i * (w - 32) / 3
        s.append(rect(px + 6, y + 18, (w - 32) / 3 - 12, h - 36, None, WOOD_D, 2, r=6))
    return s


def scenery_main1():
    """The shop: striped paper, display shelves, the counter and the window."""
    s = shell("main1")
    s += [rect(322, 112, 476, 360, "#6b4630", WOOD_D, 4, r=6), rect(334, 124, 452, 336, "#4a3020")]
    s += shelf_board(322, 238, 476) + shelf_board(322, 372, 476)
    s += [rect(1000, 126, 140, 176, DWOOD, WOOD_D, 4, r=6)]
    s += counter(810, 404, 250, 150)
    s += lamp(910, 0, 40)
    # A hanging shop sign and a rug.
    s += [ellipse(560, 530, 190, 36, "#8f3a4e"), ellipse(560, 530, 160, 26, None, "#f2c14e80", 3)]
    return s


def scenery_main2():
    """The sewing room: rose paper, a sewing machine on its table, bolts of cloth."""
    s = shell("main2")
    # the sewing table and machine
    s += [shadow(930, 470, 150, 16), rect(800, 330, 260, 18, DWOOD, WOOD_D, 3), rect(812, 348, 12, 120, DWOOD),
          rect(1036, 348, 12, 120, DWOOD), rect(812, 440, 236, 8, IRON),
          path("M 860 330 L 860 262 Q 860 246 876 246 L 990 246 Q 1006 246 1006 262 L 1006 286 L 960 286 L 960 330 Z",
               INK, "#000000", 2),
          rect(960, 300, 14, 30, METAL), circle(1010, 272, 14, METAL, IRON, 2)]
    s += lamp(910, 0, 40)
    return s


def scenery_main3():
    """The workshop: plank walls, the workbench, tools on a rack."""
    s = shell("main3")
    s += [shadow(590, 446, 220, 16), rect(390, 430, 400, 20, DWOOD, WOOD_D, 3), rect(404, 450, 16, 100, DWOOD),
          rect(760, 450, 16, 100, DWOOD), rect(404, 520, 372, 8, WOOD_D)]
    # a rack of spare parts: wheels and springs
    s += [rect(620, 130, 170, 110, "#5a4632", WOOD_D, 3, r=6)]
    for i in range(3):
        s += [circle(650 + 55 * i, 165, 18, METAL, IRON, 3), circle(650 + 55 * i, 165, 5, IRON)]
    s += [path("M 640 210 q 10 -10 20 0 q 10 10 20 0 q 10 -10 20 0 q 10 10 20 0 q 10 -10 20 0 q 10 10 20 0", None, BRASS, 4)]
    s += lamp(910, 0, 40)
    return s


def scenery_main4():
    """The doll room: green boards, a rug, a side table for the tray, a dresser."""
    s = shell("main4")
    s += [ellipse(600, 520, 260, 42, "#3f6fb0"), ellipse(600, 520, 226, 32, None, "#f2e6c880", 3)]
    s += [shadow(870, 560, 130, 14), rect(750, 486, 240, 16, DWOOD, WOOD_D, 3), rect(764, 502, 12, 60, DWOOD),
          rect(964, 502, 12, 60, DWOOD)]
    s += [shadow(240, 566, 120, 12), rect(140, 410, 200, 150, "#6b4630", WOOD_D, 3, r=6)]
    s += lamp(880, 0, 30)
    return s


def scenery_main5():
    """The hall by the front door: a coat stand, an umbrella pot, a mat."""
    s = shell("main5")
    s += [rect(480, 96, 320, 380, "#4f5866", "#3b424d", 4, r=8)]
    s += [poly([(470, 470), (810, 470), (860, 540), (420, 540)], "#8a5a3b", WOOD_D, 3)]
    s += [shadow(980, 470, 50, 10), rect(975, 140, 10, 330, DWOOD), circle(980, 140, 12, DWOOD),
          line(980, 170, 940, 200, DWOOD, 8), line(980, 170, 1020, 200, DWOOD, 8),
          path("M 930 200 L 912 330 L 960 330 Z", "#3f6fb0", BLUE_D, 2)]
    s += [shadow(250, 470, 46, 10), rect(210, 360, 80, 110, "#5a6b7a", "#3b4652", 3, r=8),
          line(230, 360, 214, 270, INK, 4), line(262, 360, 272, 280, CORAL_D, 4)]
    s += glow(640, 60, 200)
    return s


def night_street(w, h):
    """The street outside in the snow, for the shop window and the start."""
    s = [rect(0, 0, w, h, grad(0, 0, 0, h, "#1a2a44", "#3d5a7a"))]
    for i in range(30):
        x = (i * 97) % w
        y = (i * 53) % (h * 0.8)
        s.append(circle(x, y, 2 + (i % 3), "#ffffffc0"))
    s += [rect(0, h * 0.78, w, h * 0.22, SNOW)]
    return s


# ---- the start menu

def start_shop():
    """The shop front in the snow under a night sky."""
    s = [rect(0, 0, 1280, 720, grad(0, 0, 0, 720, "#15223a", "#3d5a7a"))]
    for i in range(60):
        s.append(circle((i * 149) % 1280, (i * 67) % 520, 2 + (i % 3), "#ffffffb0"))
    s += [rect(0, 620, 1280, 100, SNOW), ellipse(640, 620, 760, 30, SNOW)]
    # the shop: a gabled front with its sign, a lit window each side, the door
    s += [rect(90, 260, 300, 360, "#8f3a4e", "#5a2230", 4), poly([(70, 270), (240, 150), (410, 270)], "#5a2230"),
          rect(120, 330, 110, 130, "#fff1b8", DWOOD, 6), rect(250, 400, 110, 220, WOOD, WOOD_D, 4),
          circle(340, 510, 6, BRASS), rect(120, 290, 240, 30, GOLD, GOLD_D, 3, r=6)]
    s += glow(175, 395, 160, "#fff1b8")
    s += [rect(890, 260, 300, 360, "#3f6fb0", BLUE_D, 4), poly([(870, 270), (1040, 150), (1210, 270)], BLUE_D),
          rect(1050, 330, 110, 130, "#fff1b8", DWOOD, 6), rect(920, 400, 110, 220, WOOD, WOOD_D, 4),
          rect(920, 290, 240, 30, GOLD, GOLD_D, 3, r=6)]
    s += glow(1105, 395, 160, "#fff1b8")
    return s


# ---- the room's props: each takes the children the level places in it
# (its object, its close-up spot, its sparkle holder) from level07.py

def on_top(glint, at, frames=None):
    return [glint(at, frames)] if glint else []


def locked_cabinet(w, h, colour, spot, inside, plate=(), kind="doors", glint=None):
    """A cupboard, chest or drawer unit a puzzle opens (a box prop): shut on
    pictures 1 to 4 with its lock plate and the puzzle's close-up spot, open
    on 5 with what lies inside. kind: "doors" (two leaves), "lid" (a chest),
    "drawers" (the top drawer pulled out)."""
    edge = shade(colour, 0.6)
    body = [rect(6, 10, w, h, "#00000045", r=8), rect(0, 0, w, h, colour, edge, 3, r=8)]
    shut, opened = [], []
    if kind == "doors":
        shut = [rect(10, 10, w / 2 - 12, h - 20, None, edge, 2, r=4), rect(w / 2 + 2, 10, w / 2 - 12, h - 20, None, edge, 2, r=4),
                line(w / 2, 8, w / 2, h - 8, edge, 3)]
        opened = [rect(10, 10, w - 20, h - 20, DARK), rect(-w * 0.09, 4, w * 0.09, h - 8, shade(colour, 0.8), edge, 2),
                  rect(w, 4, w * 0.09, h - 8, shade(colour, 0.8), edge, 2), line(16, 40, w - 16, 40, METAL, 4)]
    elif kind == "lid":
        shut = [rect(-6, -14, w + 12, 34, shade(colour, 0.9), edge, 3, r=8), rect(14, 34, w - 28, h - 48, None, edge, 2, r=4)]
        opened = [rect(-6, -h * 0.55, w + 12, h * 0.55 - 6, shade(colour, 0.75), edge, 3, r=8),
                  rect(10, -h * 0.55 + 12, w - 8, h * 0.55 - 28, None, edge, 2, r=6),
                  rect(10, 8, w - 20, h - 18, DARK)]
    else:
        for i in range(3):
            y = 12 + i * (h - 24) / 3
            shut += [rect(12, y + 4, w - 24, (h - 24) / 3 - 8, None, edge, 2, r=4),
                     rect(w / 2 - 16, y + (h - 24) / 6 - 4, 32, 8, BRASS, BRASS_D, 1.5, r=4)]
        dh = (h - 24) / 3
        opened = shut[2:] + [rect(-8, 12 - dh * 0.6, w + 16, dh * 1.6, shade(colour, 0.85), edge, 3, r=4),
                             rect(4, 18 - dh * 0.6, w - 8, dh * 1.1, DARK, r=3)]
    shapes = fr(body, 1, 5) + fr(shut + list(plate), 1, 4) + fr(opened, 5)
    kids = [dict(spot, frames=[1, 4])] + [dict(c, frames=[5, 5]) for c in inside] + on_top(glint, (w / 2, h / 2), (5, 5))
    return {"frames": 5, "stop": [1, 5], "shapes": [rim(0, 0, w, h, 8)] + shapes, "children": kids}


def lidded(w, h, colour, inside, handle="mc", round_box=False, pattern=(), glint=None):
    """A basket or a hat box that opens on a press (an opener): its lid lifts
    over 2 to 4 and stands tilted on 5 with what lies inside."""
    edge = shade(colour, 0.6)
    if round_box:
        body = [ellipse(w / 2, h, w / 2, 16, shade(colour, 0.7)), rect(0, 18, w, h - 18, colour, edge, 3),
                ellipse(w / 2, h, w / 2, 14, colour, edge, 3), rect(2, 20, w - 4, h - 24, colour)]
        lid = [ellipse(w / 2, 18, w / 2 + 8, 20, shade(colour, 0.85), edge, 3), rect(-8, 14, w + 16, 14, shade(colour, 0.85)),
               ellipse(w / 2, 12, w / 2 + 8, 18, tint(colour, 0.15), edge, 3)]
    else:
        body = [path("M0 20 L%g 20 L%g %g L%g %g Z" % (w, w - 14, h, 14, h), colour, edge, 3)] + \
            [line(14 + i * (w - 28) / 6, 24, 20 + i * (w - 40) / 6, h - 4, edge, 2) for i in range(7)]
        lid = [rect(-8, 4, w + 16, 22, tint(colour, 0.15), edge, 3, r=10)]
    inner = [ellipse(w / 2, 22, w / 2 - 6, 12, DARK)] if round_box else [rect(8, 18, w - 16, 10, DARK, r=4)]
    s = [shadow(w / 2, h + 4, w * 0.55, 10)] + body + list(pattern)
    kids = [deco([rim(-8, 0, w + 16, h, 10)]), child(handle, None, (0, 0), hand=True, childrenPointer=False,
                                                    shapes=[hit(-10, -10, w + 20, h + 20)])]
    kids += [deco(inner, frames=[2, 5])] + [dict(c, frames=[5, 5]) for c in inside]
    kids.append(child(None, None, (w / 2, 20), pointer=False, frames=[1, 5],
                      keys=[[1, {"y": 20}], [2, {"y": 20}], [4, {"y": -46, "rotation": -18, "tween": 1}],
                            [5, {"y": -46, "rotation": -18}]],
                      shapes=placed(lid, -w / 2, -20)))
    kids += on_top(glint, (w / 2, h / 2), (1, 1))
    return {"frames": 5, "stop": [1, 5], "shapes": s, "children": kids}


def reveal_cupboard(w, h, spot, inside):
    """The shop's tall cupboard (the lock view): shut with its keyhole plate
    (1), the plate open on the six shape buttons once the Key turned (2),
    both doors open on what lies inside (3)."""
    edge = WOOD_D
    body = [rect(8, 12, w, h, "#00000045", r=8), rect(0, 0, w, h, "#7a4a2e", edge, 3, r=8),
            rect(-8, -16, w + 16, 22, DWOOD, edge, 3, r=4)]
    doors = [rect(12, 12, w / 2 - 16, h - 24, None, edge, 2, r=6), rect(w / 2 + 4, 12, w / 2 - 16, h - 24, None, edge, 2, r=6),
             line(w / 2, 10, w / 2, h - 10, edge, 3)]
    cx, cy = w / 2, h * 0.45
    plate = [circle(cx, cy, 42, COPPER, COPPER_D, 3), circle(cx, cy - 8, 9, INK), poly([(cx - 6, cy - 4), (cx + 6, cy - 4),
                                                                                    (cx + 3, cy + 20), (cx - 3, cy + 20)], INK)]
    panel = [rect(cx - 46, cy - 34, 92, 68, SLATE, BRASS_D, 3, r=8)] + \
        [sh for i in range(6) for sh in ([circle(cx - 28 + 28 * (i % 3), cy - 14 + 28 * (i // 3), 11, SLATE, WHITE, 1.5)] +
                                         shape_face(i + 1, cx - 28 + 28 * (i % 3), cy - 14 + 28 * (i // 3), 8))]
    opened = [rect(12, 12, w - 24, h - 24, DARK, r=4), rect(-w * 0.16, 6, w * 0.16, h - 12, "#6a3e26", edge, 2),
              rect(w, 6, w * 0.16, h - 12, "#6a3e26", edge, 2), rect(20, h * 0.62, w - 40, 10, DWOOD)]
    shapes = [rim(0, 0, w, h, 8)] + fr(body, 1, 3) + fr(doors, 1, 2) + fr(plate, 1) + fr(panel, 2) + fr(opened, 3)
    kids = [dict(spot, frames=[1, 2])] + [dict(c, frames=[3, 3]) for c in inside]
    return {"frames": 3, "stop": [1, 2, 3], "shapes": shapes, "children": kids}


def music_box(clue, handle="mc", glint=None):
    """The music box on the counter, up close: a press lifts its lid (2 to 4)
    and the lid's inside shows the clue (5). It is shut at every visit."""
    w, h = 420, 130
    s = [rect(0, 0, w, h, grad(0, 0, 0, h, "#a0522d", "#6e3418"), WOOD_D, 4, r=10),
         rect(20, 20, w - 40, h - 40, None, GOLD, 3, r=8), circle(w / 2, h / 2, 22, BRASS, BRASS_D, 3),
         rect(w - 6, h / 2 - 10, 30, 20, BRASS, BRASS_D, 2, r=4), circle(w + 30, h / 2, 14, BRASS, BRASS_D, 3)]
    lid_shut = [rect(-8, -34, w + 16, 40, "#8f4624", WOOD_D, 4, r=10), rect(8, -26, w - 16, 24, None, GOLD, 2, r=6)]
    lid_open = [rect(-8, -236, w + 16, 236, "#8f4624", WOOD_D, 4, r=12), rect(8, -224, w - 16, 210, "#f0e1c0", BRASS_D, 3, r=8)]
    kids = [deco([shadow(w / 2, h + 6, w * 0.55, 14)]),
            child(handle, None, (0, 0), hand=True, childrenPointer=False, frames=[1, 1], shapes=[hit(-10, -40, w + 60, h + 40)]),
            deco(lid_shut, frames=[1, 2]),
            child(None, None, (0, 0), pointer=False, frames=[3, 4], keys=[[3, {"sy": 0.3}], [4, {"sy": 1, "tween": 1}]],
                  shapes=lid_open),
            deco(lid_open + list(clue), frames=[5, 5])]
    kids += on_top(glint, (w / 2, h / 2), (1, 1))
    return {"frames": 5, "stop": [1, 5], "shapes": s, "children": kids}


def jack_in_box(handle="mc", glint=None):
    """A jack-in-the-box: a press turns its crank and the jester springs up."""
    w = 260
    s = [rect(0, 0, w, w, RED, RED_D, 4, r=10), rect(18, 18, w - 36, w - 36, None, GOLD, 4, r=8),
         poly(star_points(w / 2, w / 2, 50, 22), GOLD, GOLD_D, 3), rect(w - 4, w / 2 - 8, 50, 16, METAL, IRON, 2, r=6),
         rect(w + 34, w / 2 - 40, 14, 48, METAL, IRON, 2, r=6)]
    jester = [path("M -10 0 q -20 -40 0 -80 q 20 -40 0 -80", None, METAL, 8),
              circle(0, -190, 44, "#f5d6b8", DOLL_D, 3), circle(-14, -196, 5, INK), circle(14, -196, 5, INK),
              path("M -16 -176 Q 0 -162 16 -176", None, RED_D, 4), circle(0, -186, 7, RED),
              poly([(-44, -214), (-6, -250), (0, -228)], PURPLE, PURPLE_D, 2), poly([(44, -214), (6, -250), (0, -228)], GREEN, GREEN_D, 2),
              circle(-6, -252, 8, GOLD), circle(6, -252, 8, GOLD)]
    kids = [deco([shadow(w / 2, w + 6, w * 0.55, 14)]),
            child(handle, None, (0, 0), hand=True, childrenPointer=False, frames=[1, 1], shapes=[hit(-10, -20, w + 70, w + 30)]),
            deco([rect(-6, -20, w + 12, 26, RED_D, "#4a1410", 3, r=6)], frames=[1, 1]),
            child(None, None, (w / 2, 0), pointer=False, frames=[2, 5],
                  keys=[[2, {"y": 120, "sy": 0.2}], [4, {"y": 0, "sy": 1, "tween": 1}]], shapes=jester),
            deco([rect(-6, -20, w + 12, 26, RED_D, "#4a1410", 3, r=6)], frames=[2, 5],
                 keys=[[2, {"x": 0}], [3, {"x": -200, "tween": 1}]])]
    kids += on_top(glint, (w / 2, w / 2), (1, 1))
    return {"frames": 5, "stop": [1, 5], "shapes": s, "children": kids}


def shape_button(k, r=44):
    """A button of the six-button lock: face k in gold on slate, 1 up, 2 sunk."""
    d = 2 * r
    up = [circle(r, r + 4, r, "#00000055"), circle(r, r, r, SLATE, WHITE, 4)] + shape_face(k, r, r, r * 0.62)
    down = [circle(r, r + 4, r, "#00000088"), circle(r, r + 5, r - 2, shade(SLATE, 0.75), shade(WHITE, 0.8), 4)] + \
        shape_face(k, r, r + 5, r * 0.58, shade(GOLD, 0.85))
    return {"frames": 2, "stop": [1, 2], "hand": True, "childrenPointer": False,
            "shapes": fr(up, 1) + fr(down, 2) + [hit(0, 0, d, d)]}


def sew_push(k, r=40):
    """A Button of the button box as the lock's push button: 1 up, 2 sunk."""
    up = placed(sew_button(k), r, r, r / 24)
    down = placed([dict(s, fill=shade(s["fill"], 0.75)) if "fill" in s and s["fill"].startswith("#") and len(s["fill"]) == 7
                   else s for s in sew_button(k)], r, r + 4, (r - 2) / 24)
    return {"frames": 2, "stop": [1, 2], "hand": True, "childrenPointer": False,
            "shapes": fr(up, 1) + fr(down, 2) + [hit(-4, -4, 2 * r + 8, 2 * r + 8)]}


def completion(w, h, start, last, r=20):
    """The green cover with a tick that fades in over a lock from `start`."""
    return child(None, None, (0, 0), frames=[start, last], pointer=False,
                 keys=[[start, {"alpha": 1}], [start + 2, {"alpha": 0.25, "tween": 1}]],
                 shapes=[rect(0, 0, w, h, LEAF, LEAF_D, 6, r=r)] + locks.tick(w / 2, h / 2))


def keyhole_lock(buttons, hit_name="hit1", glint=None):
    """The lock behind the cupboard's plate (hole1): a copper plate with its
    keyhole (1); the Key turns in it (2 to 4) and the plate gives way to the
    six shape buttons (5); solved, it turns green (6 to 10)."""
    w, h = 600, 360
    base = [rect(8, 12, w, h, "#00000055", r=22), rect(0, 0, w, h, "#7a4a2e", WOOD_D, 6, r=22),
            rect(20, 20, w - 40, h - 40, "#5e3b26", r=16)]
    cx, cy = w / 2, h / 2
    plate = [circle(cx, cy + 6, 140, "#00000050"), circle(cx, cy, 140, COPPER, COPPER_D, 5), circle(cx, cy, 118, None, COPPER_D, 2),
             circle(cx, cy - 20, 24, INK), poly([(cx - 16, cy - 10), (cx + 16, cy - 10), (cx + 8, cy + 56), (cx - 8, cy + 56)], INK)]
    panel = [rect(60, 40, w - 120, h - 80, SLATE, BRASS_D, 4, r=16)]
    key_turn = child(None, None, (cx, cy - 20), pointer=False, frames=[2, 4],
                     keys=[[2, {"rotation": 0}], [4, {"rotation": 90, "tween": 1}]],
                     shapes=placed(key(COPPER, COPPER_D), 34, 0, 2.2))
    kids = [zone(hit_name, (cx - 150, cy - 150, 300, 300), (1, 1)), key_turn]
    kids += [dict(b, frames=[5, 5]) for b in buttons]
    kids += [completion(w, h, 6, 10, 22)] + on_top(glint, (w - 40, 40), (1, 5))
    return {"frames": 10, "stop": [1, 5, 10], "shapes": fr(base, 1, 10) + fr(plate, 1, 4) + fr(panel, 5),
            "children": kids}


def button_box(sockets, buttons, inside, hit_name="hit1", glint=None):
    """The button box on the workbench: four hollows for the coloured Buttons
    (1, each socket `b<k>` shows its Button once put in), then those Buttons
    as its push buttons (2); solved, its lid lifts (3, 4) on what it holds (5)."""
    w, h = 320, 170
    body = [rect(6, 10, w, h, "#00000050", r=12), rect(0, 0, w, h, grad(0, 0, 0, h, "#a0683e", "#6e4424"), WOOD_D, 4, r=12),
            rect(14, 14, w - 28, h - 28, None, GOLD, 2, r=8)]
    hollows = []
    for x, y in BOX_HOLES:
        hollows += [circle(x, y + 3, 33, "#00000055"), circle(x, y, 33, "#2a1a10", "#f2c14e90", 3)]
    opened = [rect(-8, -140, w + 16, 134, "#8a5430", WOOD_D, 4, r=12), rect(8, -128, w - 16, 110, None, GOLD, 2, r=8),
              rect(14, 12, w - 28, h - 26, DARK, r=8)]
    kids = [zone(hit_name, (-10, -10, w + 20, h + 20), (1, 1))]
    kids += [dict(c, frames=[1, 1]) for c in sockets] + [dict(c, frames=[2, 2]) for c in buttons]
    kids += [child(None, None, (0, 0), frames=[3, 4], pointer=False,
                   keys=[[3, {"sy": 0.3}], [4, {"sy": 1, "tween": 1}]], shapes=opened[:2])]
    kids += [dict(c, frames=[5, 5]) for c in inside] + on_top(glint, (w - 30, 30), (1, 2))
    return {"frames": 5, "stop": [1, 2, 5], "shapes": [rim(0, 0, w, h, 12)] + fr(body, 1, 5) + fr(hollows, 1, 2) +
            fr(opened, 5), "children": kids}


BOX_HOLES = [(52 + 72 * i, 85) for i in range(4)]


def automaton_chair(inside, hit_name="hit1", glint=None):
    """The automaton's little chair: empty (1), the Body slumped on it (2),
    the automaton sitting up with the Key in its hands once its tools are
    all on the tray (5)."""
    w, h = 240, 320
    chair = [shadow(w / 2, h, 120, 14), rect(30, 0, 180, 190, "#6e3a5a", "#3f1f33", 4, r=30),
             rect(48, 18, 144, 150, None, GOLD, 2, r=22), rect(10, 180, 220, 40, "#8f4a74", "#3f1f33", 4, r=10),
             rect(24, 220, 14, 100, DWOOD), rect(202, 220, 14, 100, DWOOD), rect(40, 214, 160, 10, DWOOD)]
    slump = placed(doll_body(), 120, 150, 1.8) + [circle(150, 96, 30, "#f5d6b8", DOLL_D, 3), line(140, 92, 150, 92, INK, 3),
                                                  line(156, 92, 166, 92, INK, 3)]
    awake = placed(doll_body(), 120, 140, 1.8) + [
        circle(120, 56, 34, "#f5d6b8", DOLL_D, 3), circle(108, 52, 5, INK), circle(132, 52, 5, INK),
        path("M 106 68 Q 120 80 134 68", None, RED_D, 3), path("M 86 40 Q 120 0 154 40 Z", INK),
        line(84, 120, 70, 170, DOLL, 12), line(156, 120, 170, 170, DOLL, 12),
        circle(70, 176, 9, "#f5d6b8", DOLL_D, 2), circle(170, 176, 9, "#f5d6b8", DOLL_D, 2)]
    kids = [zone(hit_name, (0, 0, w, h - 40), (1, 1))] + [dict(c, frames=[5, 5]) for c in inside]
    kids += on_top(glint, (w / 2, 170), (1, 1))
    return {"frames": 5, "stop": [1, 2, 5], "shapes": fr(chair, 1, 5) + fr(slump, 2, 4) + fr(awake, 5),
            "children": kids}


TOOLS = [6, 7, 8, 9, 10, 11]


def tool_tray(w, h, tools, k, spots, extra=(), frames=5, hit_name=None, glint=None, done_from=2):
    """A tool tray with an outline for each of the six tools: `tools` are the
    socket children (o6 to o11, shown once their tool is laid in), `spots`
    their places (x, y) in the tray."""
    s = [rect(6, 10, w, h, "#00000050", r=14), rect(0, 0, w, h, grad(0, 0, 0, h, "#8a8f96", "#5a6068"), IRON, 4, r=14),
         rect(12, 12, w - 24, h - 24, "#3b4148", r=10)]
    for (x, y), icon in zip(spots, TRAY_ICONS):
        s += [dict(sh, fill="#1d232b", stroke="#9aa4ad", sw=1.5) if ("fill" in sh) else dict(sh, stroke="#1d232b")
              for sh in placed(icon(), x, y, k)]
    kids = list(tools) + list(extra)
    if hit_name:
        kids.append(zone(hit_name, (0, 0, w, h), (1, 1)))
    fade = [[done_from, {"alpha": 0}], [frames, {"alpha": 1, "tween": 1}]] if done_from < frames else []
    kids.append(child(None, None, (0, 0), frames=[done_from, frames], pointer=False, keys=fade,
                      shapes=[rect(-4, -4, w + 8, h + 8, None, GOLD, 6, r=16), rect(0, 0, w, h, "#f2c14e30", r=14)]))
    kids += on_top(glint, (w - 30, 30), (1, 1))
    return {"frames": frames, "stop": sorted({1, frames}), "shapes": [rim(0, 0, w, h, 14)] + s, "children": kids}


TRAY_ICONS = [tongs, lambda: glove(True), lambda: glove(False), knife, scissor, hammer]


def wall_safe(inside, hit_name="hit2", glint=None):
    """A little wall safe with a keyhole in a steel plate (its Key's metal,
    no dial): the Key opens its door (2 to 4)."""
    w = h = 170
    s = [rect(-14, -14, w + 28, h + 28, "#4a525a", IRON, 4, r=10), rect(0, 0, w, h, DARK, r=6)]
    door = [rect(0, 0, w, h, METAL, IRON, 4, r=8), rect(14, 14, w - 28, h - 28, None, IRON, 2, r=6),
            rect(w / 2 - 20, h / 2 - 32, 40, 64, STEEL, STEEL_D, 3, r=8)] + props.keyhole(w / 2, h / 2 - 2, 1.2) + [
            rect(w - 24, h / 2 - 30, 12, 60, IRON, r=4)]
    kids = [child(None, None, (0, 0), frames=[1, 4], pointer=False,
                  keys=[[1, {"sx": 1}], [2, {"sx": 1}], [4, {"sx": 0.12, "tween": 1}]], shapes=door),
            zone(hit_name, (-10, -10, w + 20, h + 20), (1, 1))]
    kids += [dict(c, frames=[5, 5]) for c in inside] + on_top(glint, (w / 2, h / 2), (1, 1))
    return {"frames": 5, "stop": [1, 5], "shapes": [rim(-14, -14, w + 28, h + 28, 10)] + s, "children": kids}


def wash_basin(tap_icon, inside, hit_name="hit1", handle="mc", glint=None):
    """The workshop's wash basin with no tap (1): the Tap fitted (2), a press
    on it runs the water (3 to 19) and a rubber duck floats up with the Key (20)."""
    w = 600
    tx, ty = 300, 96  # where the tap goes
    s = [rect(160, 20, 280, 130, "#e8eef2", "#9aa4ad", 4, r=14), rect(180, 40, 240, 90, None, "#c8d2da", 2, r=10),
         circle(tx, ty, 16, "#5a6068", IRON, 3), rect(280, 300, 40, 56, "#e8eef2", "#9aa4ad", 3),
         path("M 60 170 Q 60 320 300 320 Q 540 320 540 170 Z", "#f5f8fa", "#9aa4ad", 5),
         ellipse(300, 170, 240, 30, "#d8e2ea", "#9aa4ad", 4), ellipse(300, 176, 210, 20, "#c2cdd6")]
    water = [ellipse(300, 176, 206, 18, WATER + "c0")]
    duck = [ellipse(0, 0, 40, 26, YELLOW, YELLOW_D, 3), circle(26, -26, 20, YELLOW, YELLOW_D, 3), circle(32, -30, 4, INK),
            poly([(44, -26), (62, -22), (44, -16)], ORANGE, ORANGE_D, 2)]
    kids = [zone(hit_name, (tx - 60, ty - 70, 120, 120), (1, 1)),
            child(None, None, (tx + 8, ty - 18), frames=[2, 20], pointer=False, shapes=placed(tap_icon(), 0, 0, 2.6)),
            child(handle, None, (0, 0), frames=[2, 2], hand=True, childrenPointer=False,
                  shapes=[hit(tx - 70, ty - 100, 140, 140)]),
            deco([rect(tx - 68, ty + 40, 16, 140, WATER + "d0", r=8)], frames=[3, 19]),
            child(None, None, (0, 0), frames=[3, 20], pointer=False,
                  keys=[[3, {"alpha": 0}], [12, {"alpha": 1, "tween": 1}]], shapes=water),
            child(None, None, (300, 240), frames=[8, 20], pointer=False,
                  keys=[[8, {"y": 240, "alpha": 0}], [18, {"y": 160, "alpha": 1, "tween": 1}]], shapes=duck)]
    kids += [dict(c, frames=[20, 20]) for c in inside]
    kids += on_top(glint, (tx, ty - 10), (1, 2))
    return {"frames": 20, "stop": [1, 2, 20], "shapes": [rim(60, 20, 480, 300, 20)] + s, "children": kids}


def card_box(cards, hit_name="hit1", glint=None):
    """The memory game's box: shut with four hollows for the Buttons (1),
    open on its sixteen cards (2); every pair found, it turns green (3 to 5)."""
    w, h = 900, 350
    base = [rect(8, 12, w, h, "#00000055", r=22), rect(0, 0, w, h, grad(0, 0, 0, h, "#6e3a5a", "#4a2440"), "#2e1428", 6, r=22)]
    lid = [rect(20, 20, w - 40, h - 40, None, GOLD, 3, r=16)]
    for x, y in CARD_BOX_HOLES:
        lid += [circle(x, y + 3, 34, "#00000055"), circle(x, y, 34, "#2a1a10", "#f2c14e90", 3),
                circle(x, y, 22, None, "#f2c14e40", 2)]
    for i in range(4):
        lid += placed(card_face(i + 1, 22), 160 + 190 * i, 260, 1)
    inner = [rect(20, 20, w - 40, h - 40, "#1a0f18", r=14)]
    kids = [zone(hit_name, (0, 0, w, h), (1, 1))] + [dict(c, frames=[2, 2]) for c in cards]
    kids += [completion(w, h, 3, 5, 22)] + on_top(glint, (w - 34, h - 24), (1, 2))
    return {"frames": 5, "stop": [1, 2, 5], "shapes": [rim(0, 0, w, h, 22)] + fr(base, 1, 5) + fr(lid, 1) + fr(inner, 2, 5),
            "children": kids}


CARD_BOX_HOLES = [(240 + 140 * i, 140) for i in range(4)]
# Where card N<i> lies: a place of the 8 x 2 grid, so that no card lies
# beside or under its partner.
CARD_PLACES = [3, 12, 6, 9, 15, 0, 10, 5, 13, 7, 1, 14, 4, 11, 2, 8]


def card_xy(place):
    return 45 + 104 * (place % 8), 35 + 145 * (place // 8)


def track_board(places, glint=None):
    """The track board: its nine places (children, each a tile's picture or
    the gap) on the grooves; solved, it turns green (2 to 5)."""
    kids = list(places) + [completion(TRACK_W, TRACK_H, 2, 5, 26)] + on_top(glint, (TRACK_W - 36, 36), (1, 1))
    return {"frames": 5, "stop": [1, 5], "shapes": [rim(0, 0, TRACK_W, TRACK_H, 26)] + track_board_base(TRACK_NEAR),
            "children": kids}


TRACK_NEAR = [[2, 7, 9], [1, 3, 9], [2, 4, 9], [3, 5, 8], [4, 6, 8], [5, 7, 8], [1, 6, 9], [4, 5, 6, 9], [1, 2, 3, 7, 8]]


def track_place():
    """A place of the track board: picture k shows tile k, 9 the gap."""
    s = {"frames": 9, "stop": list(range(1, 10)), "hand": True, "childrenPointer": False,
         "shapes": [hit(-TILE / 2, -TILE / 2, TILE, TILE)]}
    for k in range(1, 9):
        s["shapes"] += fr(track_tile(k), k)
    return s


# ---- clue boards

def frame_picture(w, h, inner, colour=BRASS):
    """A picture in a gilt frame, `inner` drawn from the frame's top left + 30."""
    return [rect(8, 12, w, h, "#00000050", r=6), rect(0, 0, w, h, colour, shade(colour, 0.6), 5, r=6),
            rect(20, 20, w - 40, h - 40, "#f0e1c0", shade(colour, 0.6), 3)] + placed(inner, 30, 30)


def sampler(w, h, inner):
    """An embroidered sampler in a wooden frame (cross-stitch border)."""
    s = [rect(8, 12, w, h, "#00000050", r=8), rect(0, 0, w, h, WOOD, WOOD_D, 5, r=8),
         rect(18, 18, w - 36, h - 36, "#f6efdc", "#c8b78c", 2)]
    for i in range(int((w - 60) / 24)):
        x = 30 + 24 * i
        s += [line(x, 30, x + 12, 42, PINK_D, 3), line(x + 12, 30, x, 42, PINK_D, 3),
              line(x, h - 42, x + 12, h - 30, PINK_D, 3), line(x + 12, h - 42, x, h - 30, PINK_D, 3)]
    return s + list(inner)


def blueprint(w, h, inner):
    """A workshop drawing on blue paper pinned to the planks."""
    s = [rect(8, 12, w, h, "#00000050"), rect(0, 0, w, h, "#2f5f96", "#1d3d63", 3),
         tex("".join("M%d 0V%d" % (x, h) for x in range(40, w, 40)) + "".join("M0 %dH%d" % (y, w) for y in range(40, h, 40)),
             "#ffffff22", 1)]
    s += [circle(18, 18, 7, METAL, IRON, 2), circle(w - 18, 18, 7, METAL, IRON, 2)]
    return s + list(inner)


def poster(w, h, inner):
    """A shop poster for the strength tester, on cream card."""
    s = [rect(8, 12, w, h, "#00000050", r=4), rect(0, 0, w, h, "#f6ead0", "#b89f72", 4, r=4),
         rect(14, 14, w - 28, h - 28, None, RED, 3, r=4)]
    for i in range(5):
        s.append(poly(star_points(40 + (w - 80) * i / 4, h - 36, 12, 5), GOLD, GOLD_D, 1.5))
    return s + list(inner)


def unrolled_scroll(w, h, inner, ribbon=RED):
    """A scroll opened out on the table: paper between two wooden rollers."""
    return [rect(10, 14, w, h, "#00000045", r=6), rect(0, 0, w, h, PAPER, PAPER_D, 3),
            rect(-20, -18, w + 40, 26, WOOD, WOOD_D, 3, r=13), rect(-20, h - 8, w + 40, 26, WOOD, WOOD_D, 3, r=13),
            rect(w - 60, h + 10, 14, 40, ribbon, shade(ribbon, 0.6), 1.5)] + list(inner)


def order_row(shapes_list, w, y, r, step=None):
    """Pictures in a row to be pressed in this order, each with its place in
    a gold disc and an arrow between."""
    n = len(shapes_list)
    step = step or (w / n)
    x0 = w / 2 - step * (n - 1) / 2
    out = []
    for i, sh in enumerate(shapes_list):
        cx = x0 + step * i
        out += placed(sh, cx, y)
        out += [circle(cx - r * 0.9, y - r * 0.95, 17, GOLD, GOLD_D, 2),
                text(str(i + 1), cx - r * 0.9 - 20, y - r * 0.95 - 14, 22, 40, bold=True, color=INK)]
        if i:
            out.append(poly([(cx - step / 2 - 10, y - 12), (cx - step / 2 + 8, y), (cx - step / 2 - 10, y + 12)], BRASS_D))
    return out


def table_top():
    """The toymaker's table, seen from above, for the inner views."""
    s = [rect(0, 0, 1280, 720, grad(0, 0, 0, 720, "#7a4a2e", "#4e2e1a"))]
    s.append(tex("".join("M0 %dH1280" % y for y in range(60, 720, 90)), "#00000030", 3))
    return s


# ---- scenery close-ups of the shop's shelves

def rocking_horse(k=1.0):
    return placed([path("M -150 120 Q 0 190 150 120", None, DWOOD, 16), line(-90, 40, -120, 140, DWOOD, 12),
                   line(90, 40, 120, 140, DWOOD, 12), rect(-100, -10, 200, 70, "#f2e6c8", DWOOD, 4, r=34),
                   path("M 80 0 L 120 -90 Q 150 -120 180 -90 L 160 -60 L 120 -40 L 110 10 Z", "#f2e6c8", DWOOD, 4),
                   circle(148, -82, 6, INK), path("M 96 -70 Q 70 -40 80 0", None, RED, 10),
                   rect(-40, -20, 80, 36, RED, RED_D, 3, r=8), path("M -100 10 Q -150 10 -150 60", None, ORANGE, 12)], 0, 0, k)


def teddy(k=1.0):
    c, d = "#b07a44", "#6e4420"
    return placed([circle(-70, -120, 36, c, d, 4), circle(70, -120, 36, c, d, 4), circle(0, -60, 90, c, d, 4),
                   ellipse(0, 110, 110, 120, c, d, 4), ellipse(0, 120, 66, 76, "#d8a870"),
                   circle(-110, 40, 40, c, d, 4), circle(110, 40, 40, c, d, 4), circle(-70, 210, 44, c, d, 4),
                   circle(70, 210, 44, c, d, 4), ellipse(0, -30, 40, 30, "#d8a870"), circle(0, -40, 12, INK),
                   circle(-32, -82, 9, INK), circle(32, -82, 9, INK), poly([(-30, 30), (0, 50), (30, 30), (0, 60)], RED, RED_D, 2)],
                  0, 0, k)


def shop_window(w, h):
    """The shop window seen close: toys on the sill, the snowy street beyond."""
    s = [rect(-20, -20, w + 40, h + 40, DWOOD, WOOD_D, 6, r=8)] + placed(night_street(w, h), 0, 0)
    s += [line(w / 2, 0, w / 2, h, DWOOD, 14), line(0, h / 2, w, h / 2, DWOOD, 10)]
    s += [rect(260, h * 0.55, 14, h * 0.45, INK), circle(267, h * 0.55, 22, "#fff1b8")] + glow(267, h * 0.55, 120, "#fff1b8")
    s += [rect(-30, h, w + 60, 30, WOOD, WOOD_D, 4, r=4)]
    s += placed(teddy(0.35), 120, h - 56) + placed(rocking_horse(0.4), w - 140, h - 44)
    return s
