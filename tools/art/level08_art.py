"""Level 8's own drawings: the detective's flat seen from the street (the
start menu), each room's scenery, its items, and the props only this level
has (the desk fan, the newspaper, the flower pot, the lamps, the circuit
under the floor, the scanner and its steel door, the phone, the knife and
the tape, and the clues the locks want). level08.py says what stands where;
the kit draws the rest (room shells, openers, locks, hints).

Drawing is in stage pixels (1280 x 720). The engine draws the inventory bar
below y 576 and the display keeps the top 100 px and the right column; rooms
keep what matters inside.
"""

import math

from kit.draw import *  # noqa: F401,F403
from kit import locks
from kit.props import inline, target
from kit.room import Surfaces, planks, courses, stripes, boards, flagstones, room_shell, glow, lamp, window

# Each room's surfaces, for its close-ups too.
LOOKS = {
    # The study: bottle-green striped paper over dark boards.
    "main1": Surfaces(wall=("#5f7f6e", "#46604f"), floor=("#5e3b26", "#432a1b"), texture=lambda h: stripes(h, 48),
                      lines="#547263", floor_texture=boards),
    # The hall: cool grey plaster, flagstones.
    "main2": Surfaces(wall=("#a3adb6", "#7c8792"), floor=("#6e747c", "#4d535a"),
                      texture=lambda h: planks(0, h, 200, seed=2), lines="#8e99a3", floor_texture=flagstones),
    # The kitchen: cream tiles, a warm floor.
    "main3": Surfaces(wall=("#e8dcc0", "#cbbb98"), floor=("#8a5a3b", "#5e3b26"),
                      texture=lambda h: courses(0, h, 40, 40), lines="#d2c39f", floor_texture=flagstones),
    # The bedroom: dusky plum paper, boards.
    "main4": Surfaces(wall=("#8a6a7a", "#6e5262"), floor=("#6b5844", "#4a3c2e"), texture=lambda h: stripes(h, 72),
                      lines="#7d5f6e", floor_texture=boards),
    # The case room: dark wood panels, boards.
    "main5": Surfaces(wall=("#7a5a45", "#5e4332"), floor=("#4a3c2e", "#33291f"),
                      texture=lambda h: planks(0, h, 110, seed=4), lines="#664a38", floor_texture=boards),
    # The print lab: steel-blue panels, pale tiles.
    "main6": Surfaces(wall=("#5b7386", "#43596b"), floor=("#9aa4ad", "#6f7881"),
                      texture=lambda h: planks(0, h, 160, seed=1), lines="#4e6476", floor_texture=flagstones),
    # The box room: old brick, worn boards.
    "main7": Surfaces(wall=("#9a6a55", "#7a5040"), floor=("#6e5a46", "#4d3f31"),
                      texture=lambda h: courses(0, h, 30, 80), lines="#7e5444", floor_texture=boards),
}


def shell(room, **kw):
    return room_shell(LOOKS[room], **kw)


# ---- faces the locks show and their clues repeat

# The colour dials' colours, in face order (1 to 6).
COLOURS = ["#e4572e", "#f2c14e", "#6cc04a", "#3f8fd6", "#8e5cc2", "#f5f3ee"]
COLOUR_EDGE = ["#9e3516", "#a8801c", "#3f7a29", "#24609a", "#5e3a86", "#9aa4ad"]


def colour_face(k, cx=0, cy=0, r=36):
    return [circle(cx, cy, r, COLOURS[k - 1], COLOUR_EDGE[k - 1], 4)]


def number_face(k, cx=0, cy=0, size=52):
    return locks.digit(k, cx, cy, size)


def shape_face(k, cx=0, cy=0, r=40):
    return locks.face(k, cx, cy, r)


PIPS = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)], 4: [(-1, -1), (1, -1), (-1, 1), (1, 1)],
        5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)], 6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}


def die_face(k, cx=0, cy=0, r=34, fill=WHITE, ink=INK):
    """A die showing k: a white rounded square with k pips."""
    s = [rect(cx - r, cy - r, 2 * r, 2 * r, fill, ink, 3, r=r * 0.3)]
    for px, py in PIPS[k]:
        s.append(circle(cx + px * r * 0.52, cy + py * r * 0.52, r * 0.17, ink))
    return s


# ---- the items: each drawn around (0, 0), about 56 px across

def flower():
    petals = [circle(10 * math.cos(a), -12 + 10 * math.sin(a), 8, "#e86a9a", "#a83a66", 2)
              for a in [i * math.pi * 2 / 5 - math.pi / 2 for i in range(5)]]
    return [line(0, -4, 0, 28, LEAF_D, 4), ellipse(-9, 12, 9, 4, LEAF, LEAF_D, 1.5), ellipse(9, 18, 9, 4, LEAF, LEAF_D, 1.5)] + \
        petals + [circle(0, -12, 6, GOLD, GOLD_D, 2)]


def phone(lit=False):
    screen = "#7ff0c0" if lit else "#1a2630"
    s = [rect(-17, -28, 34, 56, "#2f3e4e", INK, 3, r=7), rect(-13, -22, 26, 38, screen, INK, 1.5, r=3),
         circle(0, 22, 3, METAL)]
    if lit:
        s += [rect(-9, -16, 18, 4, "#12302a", r=2), rect(-9, -8, 12, 4, "#12302a", r=2)]
    return s


def mobile_phone():
    return phone(False)


def mobile():
    return phone(True)


def cloth(wet=False):
    base, edge = ("#5b8fd6", "#2f5e9a") if wet else ("#f2e6c8", "#b9a684")
    s = [poly([(-26, -16), (20, -22), (26, 14), (-20, 22)], base, edge, 3)]
    if wet:
        s += [path("M-14 26 Q-18 34 -14 36 Q-10 34 -14 26 Z", "#9fd0e8", "#2f5e9a", 1.5),
              path("M6 24 Q2 32 6 34 Q10 32 6 24 Z", "#9fd0e8", "#2f5e9a", 1.5),
              line(-16, -6, 14, -10, "#9fd0e8", 3)]
    else:
        s += [rect(-12, -8, 8, 8, "#3f8fd6"), rect(-2, -9, 8, 8, "#e4572e"), rect(8, -10, 8, 8, "#3f8fd6"),
              rect(-10, 2, 8, 8, "#e4572e"), rect(0, 1, 8, 8, "#f5f3ee", "#b9a684", 1), rect(10, 0, 8, 8, "#e4572e")]
    return s


def wire():
    return [{"path": "M-24 -14 C-4 -30 4 2 -12 8 C-26 14 -8 30 10 20 C22 14 20 -4 26 -10", "stroke": "#b86a2a", "sw": 6},
            {"path": "M-24 -14 C-4 -30 4 2 -12 8 C-26 14 -8 30 10 20 C22 14 20 -4 26 -10", "stroke": "#e8a060", "sw": 2},
            rect(-30, -20, 10, 12, INK, r=2), rect(22, -16, 10, 12, INK, r=2)]


def battery():
    return [rect(-24, -16, 48, 32, "#3f8fd6", INK, 3, r=5), rect(-24, 2, 48, 14, "#24465a", r=4),
            rect(14, -12, 6, 8, GOLD, GOLD_D, 1), rect(4, -12, 6, 8, GOLD, GOLD_D, 1),
            text("+", -22, -16, 18, 30, bold=True, color=WHITE)]


def knob():
    return [rect(-6, 6, 12, 18, DWOOD, WOOD_D, 2, r=3), circle(0, -4, 18, WOOD, WOOD_D, 3),
            circle(-5, -9, 6, "#b07a52")]


def button_icon(c, edge):
    def draw():
        return [circle(0, 3, 24, "#00000055"), circle(0, 0, 24, c, edge, 4), circle(0, 0, 14, None, "#ffffff70", 3),
                circle(-7, -7, 4, "#ffffffa0")]
    return draw


BUTTONS = {9: ("#e4572e", "#9e3516"), 10: ("#6cc04a", "#3f7a29"), 11: ("#3f8fd6", "#24609a")}


def hammer():
    return [rect(-4, -14, 8, 44, WOOD, WOOD_D, 2, r=3), rect(-22, -26, 40, 16, METAL, IRON, 3, r=3),
            poly([(18, -26), (28, -22), (28, -14), (18, -10)], METAL, IRON, 2)]


def screwdriver():
    return [rect(-5, -6, 10, 34, "#e4572e", "#9e3516", 2, r=4), rect(-2, -30, 4, 26, METAL, IRON, 1.5),
            rect(-4, -32, 8, 4, IRON)]


def knife(print_=False):
    s = [poly([(-28, 6), (10, -10), (28, -12), (18, 2), (-26, 12)], "#d8dee4", IRON, 2.5),
         rect(-34, 4, 30, 12, DWOOD, WOOD_D, 2, r=4)]
    if print_:
        s += fingerprint(-19, 10, 5, "#1d232b80")
    return s


def kitchen_knife():
    return knife()


def magnifier_icon():
    return [line(8, 8, 26, 26, DWOOD, 8), circle(-4, -4, 18, "#cfe6f2a0", BRASS_D, 5), circle(-10, -10, 5, "#ffffffc0")]


def fingerprint(cx, cy, r, c=INK, sw=1.5):
    """A fingerprint: nested loops in a small oval."""
    s = []
    for k in range(1, 5):
        rr = r * k / 4
        x0, x1, yb, yt = cx - rr * 0.8, cx + rr * 0.8, cy + rr * 0.7, cy - rr * 1.5
        s.append({"path": "M%g %g C%g %g %g %g %g %g" % (x0, yb, x0, yt, x1, yt, x1, yb), "stroke": c, "sw": sw})
    return s


def powder():
    return [rect(-16, -10, 32, 34, "#2f3e4e", INK, 3, r=6), rect(-18, -20, 36, 12, METAL, IRON, 2, r=3),
            rect(-12, -2, 24, 18, "#f5f3ee", None, r=3)] + fingerprint(0, 8, 8, INK, 1.3)


def brush():
    return [rect(-3, -4, 6, 32, DWOOD, WOOD_D, 1.5, r=3), rect(-6, -10, 12, 8, METAL, IRON, 1.5),
            path("M-6 -10 Q-14 -24 0 -32 Q14 -24 6 -10 Z", "#3b3026", INK, 2)]


def pocket_knife():
    return [rect(-26, -6, 40, 16, "#e4572e", "#9e3516", 3, r=8), rect(-16, -1, 8, 6, WHITE, r=1),
            rect(-12, -3, 2, 10, WHITE), poly([(12, -4), (30, -14), (26, -4), (14, 2)], "#d8dee4", IRON, 2)]


# Sticky tape: amber and see-through, as on its roll.
TAPE, TAPE_D, TAPE_SHEEN = "#f2d27ad8", "#a8801c", "#fff8dcc0"


def tape_strip(print_=False):
    """A strip of sticky tape: amber, its two ends torn in teeth, a sheen
    along it and one corner curling up."""
    teeth = [(-28, -12), (-23, -7), (-28, -2), (-23, 3), (-28, 8), (-24, 12)]
    right = [(28, 12), (23, 7), (28, 2), (23, -3), (28, -8), (24, -12)]
    s = [poly([(x + 2, y + 3) for x, y in teeth + right], "#00000030"),
         poly(teeth + right, TAPE, TAPE_D, 2), line(-20, -6, 20, -6, TAPE_SHEEN, 3),
         poly([(24, -12), (28, -8), (18, -4)], "#fff2c0", TAPE_D, 1.5)]
    if print_:
        s += fingerprint(0, 3, 9, "#1d232b", 1.6)
    return s


def tape():
    return tape_strip()


def tape_print():
    return tape_strip(True)


def cellotape():
    """The roll: amber tape wound on a card core, its loose end hanging."""
    return [circle(0, 0, 24, TAPE, TAPE_D, 3), circle(0, 0, 18, None, TAPE_SHEEN, 2), circle(0, 0, 12, "#d8c8a6", "#8a7a5a", 3),
            circle(0, 0, 6, DARK), poly([(18, 14), (30, 24), (25, 29), (13, 18)], TAPE, TAPE_D, 1.5)]


ICONS = {1: flower, 2: mobile_phone, 3: cloth, 4: None, 5: wire, 6: battery, 7: knob, 8: None,
         9: button_icon(*BUTTONS[9]), 10: button_icon(*BUTTONS[10]), 11: button_icon(*BUTTONS[11]), 12: hammer,
         13: screwdriver, 14: kitchen_knife, 15: magnifier_icon, 16: powder, 17: brush, 18: pocket_knife,
         19: lambda: cloth(True), 20: mobile, 21: tape_print, 22: tape, 23: cellotape}


# ---- the start menu: the flat's block seen from the street at night

def start_street():
    """A night street: the block of flats with one lit window (the
    detective's, its blind half down), a street lamp, a parked car's shape."""
    sky = [rect(0, 0, 1280, 470, grad(0, 0, 0, 470, "#141c26", "#3d4f63"))] + \
        [circle(x, y, r, WHITE) for x, y, r in [(160, 80, 2), (300, 130, 3), (980, 60, 2), (1120, 140, 2), (760, 40, 2)]] + \
        [circle(1060, 110, 34, "#f2e6c8"), circle(1074, 100, 30, "#141c26")]
    block = [rect(40, 140, 380, 340, grad(0, 140, 0, 480, "#6e5a46", "#4a3c2e"), "#2a2019", 3)]
    for r in range(3):
        for c in range(3):
            x, y = 70 + 115 * c, 170 + 95 * r
            lit = (r, c) == (1, 1)
            block += [rect(x, y, 80, 64, "#ffd98a" if lit else "#1f2a36", INK, 3, r=3)]
            if lit:
                block += [rect(x, y, 80, 28, "#c9a24a"), line(x, y + 28, x + 80, y + 28, INK, 2),
                          circle(x + 52, y + 46, 9, "#3b3026")]
    block += [rect(180, 430, 80, 50, DWOOD, WOOD_D, 3), rect(30, 130, 400, 14, STONE, IRON, 2)]
    ground = [rect(0, 470, 1280, 250, grad(0, 470, 0, 720, "#3b4148", "#20262c")),
              rect(0, 470, 1280, 14, "#5b636b"), tex("".join("M%d 600h60" % x for x in range(40, 1280, 140)), "#f2e6c860", 6)]
    post = [rect(1150, 250, 12, 230, INK), poly([(1130, 250), (1182, 250), (1170, 230), (1142, 230)], IRON, INK, 2),
            circle(1156, 256, 10, "#fff2b0")] + glow(1156, 270, 140, "#fff2b0")
    return sky + block + ground + post


# ---- the rooms' scenery (the kit adds the vignette over it, under the props)

def rug(x, y, w, h, c="#8e3b3b"):
    return [rect(x, y, w, h, c, shade(c, 0.65), 3, r=10), rect(x + 14, y + 10, w - 28, h - 20, None, GOLD_D, 3, r=6)]


def scenery_main1():
    """The study: a desk under a window, a bookshelf, an armchair, a floor rug;
    the shelf of dice (the clue) is a prop of its own."""
    return shell("main1", wall_extra=window(560, 130, 170, 130, sky=("#1f2a36", "#3d4f63")) + [
        # The desk along the left wall.
        rect(110, 360, 540, 20, DWOOD, WOOD_D, 3, r=4), rect(120, 380, 24, 120, DWOOD, WOOD_D, 2),
        rect(616, 380, 24, 120, DWOOD, WOOD_D, 2), rect(420, 380, 200, 70, WOOD, WOOD_D, 3, r=4),
        rect(500, 408, 40, 10, BRASS, BRASS_D, 2, r=4)] + glow(300, 160, 150, "#fff6cc"),
        floor_extra=rug(300, 470, 520, 80) + [shadow(380, 505, 280, 12), shadow(855, 440, 110, 8)])


def scenery_main2():
    """The hall: a hall table, a mirror, a runner rug and a hanging lamp."""
    return shell("main2", wall_extra=[
        rect(690, 130, 150, 170, BRASS, BRASS_D, 4, r=70), rect(704, 144, 122, 142, "#cfe6f2", "#8fb8d4", 2, r=60),
        poly([(720, 250), (780, 160), (800, 170), (740, 262)], "#ffffff50"),
        rect(650, 320, 240, 16, DWOOD, WOOD_D, 3, r=4), rect(664, 336, 14, 110, DWOOD, WOOD_D, 2),
        rect(862, 336, 14, 110, DWOOD, WOOD_D, 2)] + glow(430, 180, 170, "#fff6cc"),
        floor_extra=rug(260, 480, 760, 70, "#3b6e8e") + [shadow(770, 450, 140, 10)], skirt="#5b636b")


def scenery_main3():
    """The kitchen: a window over the sill, the counter along the back, a
    kettle, a hanging rail of pans."""
    return shell("main3", wall_extra=window(150, 120, 190, 140, sky=("#2f3e4e", "#5b7386")) + [
        rect(130, 276, 230, 18, WHITE, "#b9b3a6", 2, r=4),
        # The counter.
        rect(380, 290, 450, 18, "#5b636b", INK, 3, r=4), rect(390, 308, 430, 122, "#d8c8a6", "#9a8a6a", 3),
        line(590, 308, 590, 430, "#9a8a6a", 3),
        # A rail of pans.
        line(430, 160, 760, 160, IRON, 5)] +
        [sh for i, x in enumerate((470, 560, 650, 730)) for sh in
         (line(x, 160, x, 176, IRON, 3), circle(x, 196, 18 + 3 * (i % 2), "#7d8590", INK, 2))],
        floor_extra=[shadow(600, 440, 240, 10)], skirt="#9a8a6a")


def scenery_main4():
    """The bedroom: a bed under the wall safe, two nightstands with lamps, a
    wardrobe by the door."""
    bed = [rect(380, 300, 400, 40, DWOOD, WOOD_D, 3, r=8), rect(390, 330, 380, 120, "#f2e6c8", "#b9a684", 3, r=12),
           rect(390, 380, 380, 70, "#6e8e9e", "#46606e", 3, r=10), rect(410, 340, 110, 40, WHITE, "#b9b3a6", 2, r=14),
           rect(640, 340, 110, 40, WHITE, "#b9b3a6", 2, r=14)]
    stand2 = [rect(800, 340, 120, 110, WOOD, WOOD_D, 3, r=6), line(800, 380, 920, 380, WOOD_D, 2),
              rect(846, 300, 28, 40, "#c9a24a", BRASS_D, 2), poly([(822, 300), (898, 300), (884, 250), (836, 250)],
                                                                  "#e8d8b0", "#b9a684", 2)]
    stand1 = [rect(150, 340, 170, 110, WOOD, WOOD_D, 3, r=6), line(150, 404, 320, 404, WOOD_D, 2),
              rect(221, 300, 28, 40, "#c9a24a", BRASS_D, 2), poly([(194, 300), (276, 300), (262, 248), (208, 248)],
                                                                  "#e8d8b0", "#b9a684", 2)] + glow(235, 270, 80, "#fff6cc")
    return shell("main4", wall_extra=bed + stand1 + stand2, floor_extra=[shadow(580, 455, 240, 12), shadow(860, 452, 70, 6),
                                                                shadow(230, 452, 80, 6)])


def scenery_main5():
    """The case room: a long desk with a green lamp, a coat rack by the door."""
    return shell("main5", wall_extra=[
        rect(380, 300, 420, 18, DWOOD, WOOD_D, 3, r=4), rect(390, 318, 20, 120, DWOOD, WOOD_D, 2),
        rect(770, 318, 20, 120, DWOOD, WOOD_D, 2),
        rect(775, 262, 10, 38, BRASS), path("M745 264 Q780 232 815 264 Z", "#3f7a29", LEAF_D, 2)] +
        glow(780, 272, 70, "#fff6cc"),
        floor_extra=[shadow(590, 445, 230, 10), shadow(880, 445, 110, 8)])


def scenery_main6():
    """The print lab: a steel workbench, a shelf of jars, ceiling strip lights."""
    jars = [rect(x, 200, 30, 40, c, INK, 2, r=6) for x, c in [(930, "#e4572e90"), (970, "#3f8fd690"), (1010, "#6cc04a90")]]
    return shell("main6", wall_extra=[
        rect(0, 106, 1280, 10, "#f5f3ee80"), rect(910, 240, 150, 10, METAL, IRON, 2)] + jars + [
        rect(370, 330, 140, 14, METAL, IRON, 3, r=3), rect(380, 344, 10, 100, IRON), rect(490, 344, 10, 100, IRON)],
        floor_extra=[shadow(440, 450, 80, 8), shadow(620, 440, 140, 10), shadow(960, 440, 90, 8)], skirt="#43596b")


def scenery_main7():
    """The box room: stacked crates, a shelf, a bare bulb, a small window."""
    return shell("main7", wall_extra=window(980, 130, 120, 100, sky=("#1f2a36", "#2f3e4e")) + [
        rect(400, 290, 240, 12, WOOD, WOOD_D, 3, r=3), rect(410, 302, 10, 40, WOOD_D), rect(620, 302, 10, 40, WOOD_D)] +
        glow(560, 170, 170, "#fff6cc"),
        floor_extra=[rect(1000, 330, 120, 110, "#a0724a", WOOD_D, 3), tex("M1000 385h120M1060 330v110", WOOD_D, 2),
                     rect(1020, 260, 90, 70, "#b08458", WOOD_D, 3), shadow(1060, 445, 80, 8), shadow(940, 445, 90, 8)])


# ---- small pictures: what a close-up spot shows of its close-up (drawn
# inside the spot's box, from its top left; the magnifier sits over the top
# right corner, so they keep left and low)

def dials_badge(n, draw, w=150, h=120):
    """A lock's dials, small, each on its first face."""
    step = min(34, (w - 24) / n)
    x0 = w / 2 - step * (n - 1) / 2
    s = [rect(10, 34, w - 20, 62, "#5b636b", INK, 3, r=10)]
    for i in range(n):
        cx = x0 + step * i
        s += [circle(cx, 65, step * 0.42, "#f2e6c8", BRASS_D, 2)] + draw(1, cx, 65, step * 0.3)
    return s


def fan_badge():
    return [rect(66, 92, 20, 18, IRON), circle(76, 62, 32, "#cfe6f240", METAL, 4)] + \
        [poly([(76, 62), (76 + 26 * math.cos(a), 62 + 26 * math.sin(a)), (76 + 26 * math.cos(a + 0.6), 62 + 26 * math.sin(a + 0.6))],
              "#9aa4ad") for a in (0.3, 2.4, 4.5)] + [circle(76, 62, 6, INK)]


def paper_badge():
    return [rect(22, 38, 100, 66, "#f5f3ee", "#b9b3a6", 2, r=3), rect(30, 46, 40, 8, INK)] + \
        [rect(30, 60 + 9 * i, 84, 4, "#9aa4ad") for i in range(4)]


def grid_badge():
    s = [rect(34, 26, 84, 84, "#3d4f63", INK, 2, r=6)]
    for i in range(25):
        s.append(rect(38 + 16 * (i % 5), 30 + 16 * (i // 5), 13, 13, "#f2e6c8", r=2))
    return s


def note_badge(lines=3):
    return [rect(28, 30, 94, 74, "#f2e6c8", BRASS_D, 2, r=4)] + [rect(38, 44 + 14 * i, 70, 5, "#9a8a6a") for i in range(lines)]


def lamp_badge():
    return [poly([(46, 64), (106, 64), (94, 24), (58, 24)], "#e8d8b0", "#b9a684", 2), rect(70, 64, 12, 30, BRASS),
            rect(52, 94, 48, 14, BRASS, BRASS_D, 2, r=4)]


def switches_badge():
    return [rect(18, 34, 114, 70, SLATE, INK, 3, r=8)] + \
        [sh for i in range(5) for sh in (rect(28 + 20 * i, 46, 14, 46, INK, r=6), circle(35 + 20 * i, 80, 7, METAL))]


def board_badge():
    return [rect(22, 30, 106, 80, "#8e6a4a", WOOD_D, 4, r=4), rect(30, 38, 90, 64, "#c9a06a")] + \
        [rect(36, 44, 36, 26, WHITE, "#b9b3a6", 1.5), rect(80, 52, 34, 28, WHITE, "#b9b3a6", 1.5),
         circle(54, 44, 4, CORAL), circle(97, 52, 4, CORAL)]


def circuit_badge():
    return [rect(20, 34, 110, 72, "#1f5a3a", "#0f3a24", 3, r=6)] + \
        [circle(42 + 33 * i, 70, 12, "#0f3a24", GOLD, 2) for i in range(3)] + [line(30, 52, 120, 52, GOLD, 2)]


def scanner_badge():
    return [rect(38, 22, 76, 90, "#2f3e4e", INK, 3, r=10), rect(50, 34, 52, 52, "#12302a", "#3fb6a8", 2, r=6)] + \
        fingerprint(76, 62, 14, "#3fb6a8", 2) + [circle(76, 100, 5, CORAL)]


def steel_door_badge(w=150, h=270):
    return [rect(22, 22, w - 44, h - 40, grad(0, 22, 0, h, "#9aa4ad", "#6f7881"), IRON, 4, r=6),
            rect(36, 40, w - 72, h - 80, None, "#5b636b", 3, r=4), circle(w - 40, h / 2, 7, CORAL)]


def chalk_badge():
    return [rect(18, 32, 114, 76, "#2a3a30", DWOOD, 4, r=4),
            {"path": "M32 60 Q44 46 56 60 Q68 74 80 60 M32 84 Q50 72 70 86 Q90 96 110 80", "stroke": "#f5f3eec0", "sw": 3},
            rect(30, 98, 30, 5, "#f5f3ee", r=2)]


def dice_badge():
    return [rect(14, 40, 122, 60, "#5b636b", INK, 3, r=10)] + die_face(1, 42, 70, 15) + die_face(1, 75, 70, 15) + \
        die_face(1, 108, 70, 15)


# ---- openers

def door_opener(w, h, colour, exit_child, glint=None, frames=5):
    """A room door that a tap opens (picture 1 shut, the last open): the leaf
    swings away over 2 to 4; open, the way through (exit_child: the doorway
    named after the room it leads to) stands in the light beyond, and a tap
    on the opened leaf shuts it again."""
    last = frames
    top_h = (h - 110) / 2
    low_y = 26 + top_h + 44
    kids = [deco([rim(-12, -12, w + 24, h + 22, 2), rect(-12, -12, w + 24, h + 22, DWOOD, WOOD_D, 4), rect(0, 0, w, h, DARK)]),
            deco([rect(0, 0, w, h, "#9fc6e044")], frames=[last, last]),
            child("mc", None, (0, 0), frames=[1, last - 1], hand=True, childrenPointer=False, shapes=[hit(0, 0, w, h)]),
            child(None, None, (0, 0), frames=[1, last - 1], pointer=False,
                  keys=[[1, {"sx": 1}], [last - 1, {"sx": 0.14, "tween": 1}]],
                  shapes=[rect(0, 0, w, h, colour, shade(colour, 0.6), 3), rect(24, 26, w - 48, top_h, None, shade(colour, 0.6), 3, r=8),
                          rect(24, low_y, w - 48, h - 30 - low_y, None, shade(colour, 0.6), 3, r=8),
                          circle(w - 26, h / 2 + 6, 9, BRASS, BRASS_D, 2)]),
            # Open: the leaf stands against its hinge; a tap on it (or on the
            # frame beside it) shuts the door, never one in the way through.
            child("mc", None, (0, 0), frames=[last, last], hand=True, childrenPointer=False,
                  shapes=[rect(0, 0, w * 0.16, h, shade(colour, 0.8), shade(colour, 0.6), 3),
                          hit(w * 0.16 - max(w * 0.16 + 8, MIN_HIT), 0, max(w * 0.16 + 8, MIN_HIT), h)]),
            dict(exit_child, frames=[last, last])]
    kids += [glint((w - 30, h / 2 - 30), (1, 1))] if glint else []
    return {"frames": frames, "stop": [1, last], "children": kids}


def lift(cover, under, frames=45, rise=40, w=120, h=80, mc_box=None, glint=None):
    """A cover that lifts when tapped (a lift: no flag), showing what lies under
    it while it is up (2 to the picture before the last), then it drops back
    and the prop comes round to picture 1. `cover` is drawn from the
    cover's own box (w x h) top left; `under` the object beneath it."""
    up = 8
    down = frames - 6
    x, y, bw, bh = mc_box or (0, 0, w, h)
    return {"frames": frames, "stop": [1], "children": [
        child("mc", None, (0, 0), hand=True, childrenPointer=False, shapes=[hit(x, y, bw, bh)]),
        dict(under, frames=[2, frames - 1]),
        child(None, None, (0, 0), pointer=False,
              keys=[[1, {"y": 0}], [2, {"y": 0}], [up, {"y": -rise, "tween": 1}], [down, {"y": -rise}],
                    [frames, {"y": 0, "tween": 1}]],
              shapes=list(cover))] + ([glint((w / 2, h / 2), (1, 1))] if glint else [])}


# ---- boxes that a puzzle opens

def puzzle_box(w, h, fill, edge, spot_child, inside, front=(), inner="#2a2019", front_kids=()):
    """A box a lock keeps shut (the box kind): picture 1 shut with the lock's
    close-up spot on its front, 5 open with what it held. front: scenery on
    the shut front."""
    kids = [deco([rim(0, 0, w, h, 12), rect(6, 10, w, h, "#00000055", r=12), rect(0, 0, w, h, fill, edge, 4, r=12)] +
                 list(front), frames=[1, 4]),
            deco([rect(0, 0, w, h, fill, edge, 4, r=12), rect(14, 14, w - 28, h - 28, inner, shade(edge, 0.8), 3, r=8),
                  rect(-w * 0.1, 0, w * 0.12, h, shade(fill, 0.8), edge, 3, r=6)], frames=[5, 5])]
    kids += [dict(c, frames=[1, 4]) for c in front_kids]
    kids += [dict(c, frames=[5, 5]) for c in inside]
    kids.append(dict(spot_child, frames=[1, 4]))
    return {"frames": 5, "stop": [1, 2, 3, 4, 5], "children": kids}


# ---- drop targets of the rooms

def keyhole(cx, cy, c=INK):
    return [circle(cx, cy - 4, 6, c), poly([(cx - 4, cy), (cx + 4, cy), (cx + 6, cy + 14), (cx - 6, cy + 14)], c)]


def drawer_parts(w, h, colour, out, first, last, front_extra=()):
    """A drawer front that slides out (down the stage) by `out` over pictures
    first to last - 1, and the tray it pulls out; the tray is open on `last`."""
    tray = child(None, None, (0, 0), pointer=False, frames=[first, last],
                 keys=[[first, {"y": 0}], [last - 1, {"y": out, "tween": 1}], [last, {"y": out}]],
                 shapes=[rect(0, -out, w, out + 6, "#2a2019", shade(colour, 0.5), 3, r=4),
                         rect(8, -out + 8, w - 16, out - 10, "#3b3026", r=3)])
    front = child(None, None, (0, 0), pointer=False,
                  keys=[[1, {"y": 0}], [first, {"y": 0}], [last - 1, {"y": out, "tween": 1}], [last, {"y": out}]],
                  shapes=[rect(0, 0, w, h, colour, shade(colour, 0.6), 3, r=6)] + list(front_extra))
    well = deco([rim(0, 0, w, h, 6), rect(0, 0, w, h, "#2a2019", shade(colour, 0.5), 4, r=6)])
    return [well, tray, front]


def locked_drawer(w, h, colour, inside, glint=None, out=150, frames=5):
    """draw1: a locked drawer; the Key turns in its lock and it slides out over
    2 to 4; open (5) it shows what it kept."""
    parts = drawer_parts(w, h, colour, out, 2, frames,
                         [rect(w / 2 - 18, h / 2 - 18, 36, 36, BRASS, BRASS_D, 2, r=6)] + keyhole(w / 2, h / 2 - 4))
    parts += [dict(c, frames=[frames, frames]) for c in inside]
    return target(frames, parts, (0, 0, w, h), hit_name="hit1", hit_frames=(1, 1), glint=glint)


def knob_drawer(w, h, colour, inside, glint=None, out=150, frames=40):
    """draw2: a desk drawer that lost its knob (two screw holes): the Knob
    comes and screws on (2 to 9); with it on (10) a tap on it (`mc`) pulls the
    drawer out (11 to 39); open (40) it shows what it kept."""
    holes = [circle(w / 2 - 10, h / 2, 3, INK), circle(w / 2 + 10, h / 2, 3, INK)]
    parts = drawer_parts(w, h, colour, out, 11, frames, holes)
    kn = child(None, None, (w / 2, h / 2), pointer=False, frames=[2, frames],
               keys=[[2, {"y": h / 2 - 90, "alpha": 0.2}], [8, {"y": h / 2, "alpha": 1, "tween": 1}], [10, {"y": h / 2}],
                     [11, {"y": h / 2}], [frames - 1, {"y": h / 2 + out, "tween": 1}], [frames, {"y": h / 2 + out}]],
               shapes=[circle(0, 4, 16, "#00000055"), circle(0, 0, 16, WOOD, WOOD_D, 3), circle(-4, -4, 5, "#b07a52")])
    handle = child("mc", None, (0, 0), frames=[10, 10], hand=True, childrenPointer=False, shapes=[hit(0, 0, w, h)])
    parts += [kn, handle] + [dict(c, frames=[frames, frames]) for c in inside]
    sym = target(frames, parts, (0, 0, w, h), hit_name="hit1", hit_frames=(1, 1), glint=glint)
    sym["stop"] = [1, 10, frames]
    if glint:
        sym["children"].append(glint((w / 2, h / 2), (10, 10)))
    return sym


def floor_boards(w, h, broken=False):
    s = [rect(0, 0, w, h, "#6b5844", WOOD_D, 3, r=4)]
    for i in range(1, 5):
        s.append(line(0, h * i / 5, w, h * i / 5, WOOD_D, 2))
    if not broken:
        # One board sits loose: raised nails and a crack.
        s += [rect(w * 0.3, h * 0.4, w * 0.4, h * 0.2, "#7a6450", WOOD_D, 2), circle(w * 0.32, h * 0.5, 3, METAL),
              circle(w * 0.68, h * 0.5, 3, METAL), {"path": "M%g %g l12 6 l10 -6 l14 5" % (w * 0.4, h * 0.5), "stroke": INK, "sw": 2}]
    return s


def mat_prop(spot_child, knife_child, w=300, h=110, frames=39, glint=None):
    """mat: a rug on the floor. Tapped (1), it rolls back (2 to 4) over floor
    boards with one board loose (5); the Hammer knocks the board out (6 to 34)
    and a hatch shows with the circuit's close-up spot (35); once the circuit
    is solved the hatch stands open with the Knife inside (39)."""
    rugs = child(None, None, (0, 0), pointer=False, frames=[1, 4],
                 keys=[[1, {"sx": 1, "x": 0}], [4, {"sx": 0.18, "x": w * 0.82, "tween": 1}]],
                 shapes=rug(0, 0, w, h))
    rolled = deco([rect(w - 40, -6, 44, h + 12, "#8e3b3b", "#5e2626", 3, r=20),
                   line(w - 18, -4, w - 18, h + 4, "#5e2626", 2)], frames=[5, frames])
    boards = deco(floor_boards(w - 40, h), frames=[5, 5])
    hammer_ = child(None, None, (w * 0.5, h * 0.2), pointer=False, frames=[6, 34],
                   keys=[[6, {"rotation": -40, "y": -60}], [12, {"rotation": 10, "y": h * 0.2, "tween": 1}],
                         [18, {"rotation": -40, "y": -60, "tween": 1}], [24, {"rotation": 10, "y": h * 0.2, "tween": 1}],
                         [34, {"rotation": 0, "y": -30, "alpha": 0, "tween": 1}]],
                   shapes=placed(hammer(), 0, 0, 1.6))
    broken = child(None, None, (0, 0), pointer=False, frames=[6, 34], keys=[[6, {"alpha": 1}], [24, {"alpha": 1}],
                                                                          [30, {"alpha": 0, "tween": 1}]],
                   shapes=floor_boards(w - 40, h))
    hatch = deco([rect(0, 0, w - 40, h, "#4a3c2e", WOOD_D, 3, r=4), rect(20, 10, w - 80, h - 20, "#1d232b", IRON, 4, r=6),
                  rect(30, 18, w - 100, h - 36, "#1f5a3a", "#0f3a24", 2, r=4)], frames=[24, frames])
    opened = deco([rect(20, 10, w - 80, h - 20, DARK, IRON, 4, r=6), rect(20, -50, w - 80, 56, "#4a3c2e", WOOD_D, 3, r=4)],
                  frames=[36, frames])
    handle = child("mc", None, (0, 0), frames=[1, 1], hand=True, childrenPointer=False, shapes=[hit(0, 0, w, h)])
    kids = [handle, boards, broken, hatch, opened, rugs, rolled, hammer_,
            dict(spot_child, frames=[35, 35]), dict(knife_child, frames=[frames, frames])]
    if glint:
        kids += [glint((w / 2, h / 2), (1, 1)), glint((w / 2 - 20, h / 2), (5, 5))]
    return {"frames": frames, "stop": [1, 5, 35, frames], "children": kids}


def bucket(inside, glint=None, w=150, h=130, frames=5):
    """draw3: a metal bin whose lid is padlocked (its drop zone hit2): the Key
    opens it (2 to 4); open (5) it shows the two things inside."""
    body = deco([shadow(w / 2, h + 4, w * 0.55), poly([(0, 20), (w, 20), (w - 14, h), (14, h)], grad(0, 20, 0, h, "#b9c2ca", "#7d8590"),
                                                      IRON, 4)] +
                [line(12 + k * (w - 24) / 4, 28, 20 + k * (w - 40) / 4, h - 6, "#6f7881", 2) for k in range(1, 4)] +
                [rect(w * 0.4, 20, w * 0.2, 6, IRON)])
    lid = child(None, None, (0, 20), pointer=False, frames=[1, frames - 1],
                keys=[[1, {"rotation": 0, "y": 20}], [frames - 1, {"rotation": -70, "y": -10, "tween": 1}]],
                shapes=[rect(-6, -16, w + 12, 18, METAL, IRON, 3, r=6), rect(w / 2 - 16, -28, 32, 14, IRON, INK, 2, r=6)])
    lock = deco([rect(w / 2 - 16, 6, 32, 28, BRASS, BRASS_D, 3, r=5), {"path": "M%g 8 v-10 q14 -16 28 0 v10" % (w / 2 - 14),
                                                                        "stroke": METAL, "sw": 5}] + keyhole(w / 2, 22), frames=[1, 1])
    opened = deco([rect(6, 14, w - 12, 14, "#2a3038", IRON, 2, r=4), rect(w - 20, -30, 30, 60, METAL, IRON, 3, r=6)],
                  frames=[frames, frames])
    parts = [body, opened, lid, lock] + [dict(c, frames=[frames, frames]) for c in inside]
    return target(frames, parts, (0, 0, w, h), hit_name="hit2", hit_frames=(1, 1), glint=glint)


def bell_jar(under, w=110, h=120, glint=None):
    """The lab's glass bell jar on its stand (a lift): tapped, it rises and
    shows what lies under it, then comes down again."""
    cover = [path("M10 %g V40 Q10 0 %g 0 Q%g 0 %g 40 V%g Z" % (h, w / 2, w - 10, w - 10, h), "#cfe6f250", WHITE, 3),
             circle(w / 2, -6, 8, METAL, IRON, 2), poly([(24, 30), (36, 16), (40, 80), (28, 90)], "#ffffff40")]
    base = deco([rect(-6, h - 4, w + 12, 14, DWOOD, WOOD_D, 3, r=4)])
    sym = lift(cover, under, w=w, h=h, glint=glint)
    sym["children"].insert(0, base)
    return sym


def hat(under, w=130, h=70, glint=None):
    """The hall table's bowler hat (a lift)."""
    cover = [ellipse(w / 2, h - 10, w / 2, 12, "#2a2a30", INK, 3), path("M22 %g Q20 6 %g 6 Q%g 6 %g %g Z" % (h - 10, w / 2, w - 20, w - 22, h - 10),
                                                                      "#33333a", INK, 3),
             rect(24, h - 30, w - 48, 10, "#8e3b3b")]
    return lift(cover, under, w=w, h=h, rise=70, glint=glint)


def pot_lid(under, w=130, h=70, glint=None):
    """The kitchen's saucepan on the counter, its lid a lift."""
    pan = deco([rect(8, 26, w - 16, h - 26, "#7d8590", INK, 3, r=8), rect(-20, 36, 30, 10, INK, r=4),
                rect(w - 10, 36, 30, 10, INK, r=4)])
    cover = [ellipse(w / 2, 24, w / 2 - 4, 12, METAL, IRON, 3), circle(w / 2, 10, 8, INK)]
    sym = lift(cover, under, w=w, h=h, rise=60, mc_box=(0, 0, w, h), glint=glint)
    sym["children"].insert(0, pan)
    return sym


def pot_shapes(cx, base, w=110, h=80):
    return [shadow(cx, base + 2, w * 0.6), poly([(cx - w / 2, base - h), (cx + w / 2, base - h), (cx + w * 0.38, base), (cx - w * 0.38, base)],
                                                grad(0, base - h, 0, base, "#c8683e", "#8a4426"), "#5e2c18", 3),
            rect(cx - w / 2 - 6, base - h - 12, w + 12, 16, "#b85a32", "#5e2c18", 3, r=4),
            ellipse(cx, base - h - 4, w / 2 - 4, 6, "#3b2a1e")]


def planted(cx, top, n=4, spread=22, k=1.0):
    """Four flowers standing in the soil of a pot."""
    s = []
    for i in range(n):
        x = cx + (i - (n - 1) / 2) * spread
        s += placed(flower(), x, top - 26 * k, k)
    return s


def pot_view(battery_child, w=120, h=90):
    """potview: the kitchen's flower pot on the sill: empty (1); once the four
    Flowers are in it (2) it holds them, the Mobile Battery at its foot."""
    base = h + 40
    return {"frames": 2, "stop": [1, 2], "children": [
        deco(pot_shapes(w / 2, base, w, h)),
        deco(planted(w / 2, base - h - 4), frames=[2, 2]),
        dict(battery_child, frames=[2, 2])]}


def flower_pot(battery_child, glint=None, w=300, h=220, frames=5):
    """flow: the flower pot up close, four holes in its soil: the Flowers go in
    (2 to 4); planted (5), the Mobile Battery that was buried shows."""
    base = h + 140
    holes = [ellipse(w / 2 + (i - 1.5) * 56, base - h - 4, 14, 6, "#1a120c") for i in range(4)]
    body = deco(pot_shapes(w / 2, base, w, h) + holes)
    rising = child(None, None, (0, 0), pointer=False, frames=[2, frames],
                   keys=[[2, {"y": -160, "alpha": 0.3}], [4, {"y": 0, "alpha": 1, "tween": 1}]],
                   shapes=planted(w / 2, base - h - 4, 4, 56, 2.0))
    parts = [body, rising, dict(battery_child, frames=[frames, frames])]
    return target(frames, parts, (0, 20, w, base - 20), hit_name="hit1", glint=glint, glint_at=(w / 2, base - h))


def table_lamp(inside, glint=None, w=240, h=330, frames=5):
    """A table lamp whose base plate is screwed on (lamp1, lamp2): the Screw
    Driver takes the four screws out (2 to 4); open (5) the hollow base shows
    what was hidden in it."""
    base_y = h - 90
    shade_ = deco([poly([(20, 130), (w - 20, 130), (w - 60, 0), (60, 0)], "#e8d8b0", "#b9a684", 3),
                   rect(w / 2 - 10, 130, 20, base_y - 130, BRASS, BRASS_D, 2)] + glow(w / 2, 80, 120, "#fff6cc"))
    socket = deco([rect(20, base_y, w - 40, 90, "#2a2019", BRASS_D, 4, r=10)])
    plate = child(None, None, (0, 0), pointer=False, frames=[1, frames - 1],
                  keys=[[1, {"y": 0, "alpha": 1}], [frames - 1, {"y": 60, "alpha": 0.1, "tween": 1}]],
                  shapes=[rect(20, base_y, w - 40, 90, grad(0, base_y, 0, h, "#d8b860", "#a8801c"), BRASS_D, 4, r=10)] +
                  [sh for x in (44, w - 44) for y in (base_y + 20, base_y + 70) for sh in
                   (circle(x, y, 8, METAL, IRON, 2), line(x - 5, y, x + 5, y, INK, 2))])
    parts = [shade_, socket] + [dict(c, frames=[frames, frames]) for c in inside] + [plate]
    return target(frames, parts, (20, base_y, w - 40, 90), hit_name="hit1", glint=glint)


def desk_fan(cloth_child, glint=None, frames=30):
    """fan: the study's desk fan, its cord cut (1). The Wire mends the cord and
    the fan spins up (2 to 9) until its motor runs hot and smokes (10); the Wet
    Cloth cools it (11 to 29) and its grille swings open (30) on the Cloth
    that was stuffed behind it."""
    cx, cy, r = 640, 245, 130
    stand = deco([shadow(cx, 460, 170), rect(cx - 110, 420, 220, 36, "#3d4f63", INK, 4, r=14),
                  rect(cx - 18, cy + r - 20, 36, 420 - cy - r + 20, "#5b636b", INK, 3),
                  rect(cx - 60, cy - 40, 120, 80, "#5b636b", INK, 3, r=20)])
    cut = deco([{"path": "M%d 440 C%d 480 %d 490 %d 490" % (cx + 110, cx + 160, cx + 190, cx + 220), "stroke": INK, "sw": 8},
                {"path": "M%d 490 l16 -8 M%d 490 l14 10" % (cx + 220, cx + 220), "stroke": "#e8a060", "sw": 3}], frames=[1, 1])
    mended = deco([{"path": "M%d 440 C%d 480 %d 490 %d 490 C%d 490 %d 480 %d 490" % (cx + 110, cx + 160, cx + 190, cx + 220,
                                                                                      cx + 250, cx + 280, cx + 330),
                    "stroke": INK, "sw": 8},
                   rect(cx + 214, 482, 16, 16, "#b86a2a", INK, 2, r=3)], frames=[2, frames])
    blades = child(None, None, (cx, cy), pointer=False, frames=[1, 9],
                   keys=[[1, {"rotation": 0}], [2, {"rotation": 0}], [9, {"rotation": 900, "tween": 1}]],
                   shapes=[poly([(0, 0), (r * 0.9 * math.cos(a), r * 0.9 * math.sin(a)),
                                 (r * 0.9 * math.cos(a + 0.7), r * 0.9 * math.sin(a + 0.7))], "#9aa4ad", IRON, 2)
                           for a in (0.2, 2.3, 4.4)])
    blur = deco([circle(cx, cy, r * 0.9, "#9aa4ad70"), circle(cx, cy, r * 0.5, "#9aa4ad50")], frames=[10, 29])
    grille = child(None, None, (cx - r, cy - r), pointer=False, frames=[1, frames],
                   keys=[[1, {"sx": 1}], [14, {"sx": 1}], [28, {"sx": 0.12, "tween": 1}], [frames, {"sx": 0.12}]],
                   shapes=[circle(r, r, r, None, METAL, 8)] + [circle(r, r, r * k, None, "#9aa4adb0", 3) for k in (0.75, 0.5, 0.25)] +
                   [line(r, 0, r, 2 * r, "#9aa4adb0", 3), line(0, r, 2 * r, r, "#9aa4adb0", 3), circle(r, r, 18, INK, METAL, 3)])
    hot = deco([circle(cx, cy, 30, "#e4572e", "#9e3516", 3)] + glow(cx, cy, 90, "#e4572e") +
               [circle(cx + 70 + 20 * i, cy - 160 - 30 * i, 20 + 8 * i, "#9aa4ad90") for i in range(3)], frames=[10, 20])
    wet = child(None, None, (cx - 90, cy - 60), pointer=False, frames=[11, 26],
                keys=[[11, {"y": cy - 260, "alpha": 0.3}], [16, {"y": cy - 60, "alpha": 1, "tween": 1}], [22, {"alpha": 1}],
                      [26, {"alpha": 0, "tween": 1}]],
                shapes=placed(cloth(True), 90, 60, 3))
    hollow = deco([circle(cx, cy, r - 10, DARK)], frames=[24, frames])
    parts = [stand, cut, mended, hollow, dict(cloth_child, frames=[frames, frames]), blades, blur, grille, hot, wet]
    return target(frames, parts, (cx - r, cy - r, 2 * r, 460 - cy + r), hit_name="hit1", hit_frames=(1, frames - 1),
                  stops=[1, 10, frames], glint=glint, glint_at=(cx, cy))


def code_row(answer, draw, cx, cy, step, r, numerals=True, fill="#f2e6c8", edge=BRASS_D):
    """A lock's answer as a row of its own faces, each with its numeral."""
    s = []
    x0 = cx - step * (len(answer) - 1) / 2
    for i, k in enumerate(answer):
        x = x0 + step * i
        s += [circle(x, cy, r, fill, edge, 4)] + draw(k, x, cy, r * 0.62)
        if numerals:
            s += locks.badge(locks.numeral(i + 1), x, cy + r + 22)
    return s


def newspaper(code, phone_child=None, w=640, h=360, frames=35, glint=None):
    """paper: the evening paper, folded on the side table (1). Tapped it opens
    (2). The Mobile laid on it (3 to 34) lights its torch, and in the light the
    detective's invisible ink shows the eight-wheel lock's numbers (35)."""
    folded = deco([rect(w / 2 - 160, 100, 320, 220, "#f5f3ee", "#b9b3a6", 3, r=4), rect(w / 2 - 140, 120, 170, 26, INK)] +
                  [rect(w / 2 - 130 + 22 * i, 128, 14, 10, "#f5f3ee", r=2) for i in range(7)] +
                  [rect(w / 2 - 140, 160 + 14 * i, 280, 6, "#9aa4ad") for i in range(9)], frames=[1, 1])
    sheet = [rect(0, 0, w, h, "#f5f3ee", "#b9b3a6", 3, r=4), line(w / 2, 0, w / 2, h, "#d8d0c0", 2),
             rect(24, 20, w - 48, 40, INK)] + [rect(60 + 38 * i, 30, 26, 20, "#f5f3ee", r=3) for i in range(14)]
    for col in range(4):
        for i in range(14):
            sheet.append(rect(24 + col * 150, 80 + 19 * i, 130 - (i % 4) * 10, 7, "#b9b3a6"))
    opened = deco(sheet, frames=[2, frames])
    light = child(None, None, (w / 2, h / 2 + 10), pointer=False, frames=[14, frames],
                  keys=[[14, {"sx": 0.1, "sy": 0.1, "alpha": 0}], [24, {"sx": 1, "sy": 1, "alpha": 1, "tween": 1}]],
                  shapes=[ellipse(0, 0, w / 2 - 20, 130, "#dfe8ff"), ellipse(0, 0, w / 2 - 60, 100, "#eef3ff")])
    ink = child(None, None, (0, 0), pointer=False, frames=[22, frames],
                keys=[[22, {"alpha": 0}], [34, {"alpha": 1, "tween": 1}]],
                shapes=code_row(code, lambda k, x, y, r: number_face(k, x, y, 38), w / 2, h / 2 - 20, 68, 28,
                                fill="#f2e6c8", edge=CASES["Symbol5copy3_188"][0]))
    mob = child(None, None, (w / 2, h - 44), pointer=False, frames=[3, frames],
                keys=[[3, {"y": h + 160, "alpha": 0.4}], [12, {"y": h - 44, "alpha": 1, "tween": 1}]],
                shapes=placed(mobile(), 0, 0, 1.2))
    handle = child("mc", None, (0, 0), frames=[1, 1], hand=True, childrenPointer=False,
                   shapes=[hit(w / 2 - 160, 100, 320, 220)])
    kids = [handle, folded, opened, light, ink, mob]
    if glint:
        kids += [glint((w / 2, 230), (1, 2))]
    return {"frames": frames, "stop": [1, 2, frames], "children": kids}


def scanner(frames=55, glint=None, w=280, h=360):
    """scan: the print scanner by the steel door: a dark glass pad (1); the
    Tape with the print goes on it (2 to 10), a light sweeps it (11 to 44) and
    it turns green (45 on), its tick lit (55)."""
    body = deco([rect(8, 14, w, h, "#00000055", r=24), rect(0, 0, w, h, grad(0, 0, 0, h, "#3d4f63", "#2f3e4e"), INK, 5, r=24),
                 rect(40, 40, w - 80, w - 80, "#12302a", "#3fb6a8", 4, r=16)] + fingerprint(w / 2, w / 2 - 10, 60, "#3fb6a840", 4) +
                [circle(w / 2 - 40, h - 50, 12, "#5e2626", INK, 2), circle(w / 2 + 40, h - 50, 12, "#2a3a30", INK, 2)])
    red = deco([circle(w / 2 - 40, h - 50, 12, CORAL, CORAL_D, 2)] + glow(w / 2 - 40, h - 50, 30, "#e4572e"), frames=[1, 44])
    tape_ = child(None, None, (w / 2, w / 2 - 10), pointer=False, frames=[2, frames],
                  keys=[[2, {"y": h + 120, "alpha": 0.3}], [10, {"y": w / 2 - 10, "alpha": 1, "tween": 1}]],
                  shapes=placed(tape_print(), 0, 0, 3.4))
    beam = child(None, None, (40, 40), pointer=False, frames=[11, 44],
                 keys=[[11, {"y": 40}], [22, {"y": w - 50, "tween": 1}], [33, {"y": 40, "tween": 1}], [44, {"y": w - 50, "tween": 1}]],
                 shapes=[rect(0, 0, w - 80, 8, "#7ff0c0"), rect(0, -10, w - 80, 28, "#7ff0c040")])
    green = deco([circle(w / 2 + 40, h - 50, 12, LEAF, LEAF_D, 2)] + glow(w / 2 + 40, h - 50, 30, "#6cc04a") +
                 [rect(40, 40, w - 80, w - 80, "#6cc04a40", LEAF, 4, r=16)], frames=[45, frames])
    done = deco(locks.tick(w / 2, w / 2 - 10, 50), frames=[frames, frames])
    parts = [body, red, tape_, beam, green, done]
    sym = target(frames, parts, (40, 40, w - 80, w - 80), hit_name="hit1", hit_frames=(1, 1), glint=glint)
    # The print read, the steel door is shown (its animation takes over there).
    sym["actions"] = {str(frames - 1): ["show zoom18"]}
    return sym


def steel_door(frames=80, w=400, h=360):
    """Symbol56_154: the flat's steel door with its lamp: shut (1, the lamp
    red); once the scanner read the print it slides open (2 to 79) on the
    stairwell beyond, the lamp green; open (80)."""
    beyond = deco([rect(0, 0, w, h, grad(0, 0, 0, h, "#fff2c8", "#d8c8a6")), rect(0, h * 0.6, w, h * 0.4, "#9a8a6a")] +
                  [rect(40 + 70 * i, h * 0.6 - 40 * i, 260, 40, "#b9a684", "#8a7a5a", 2) for i in range(3)] +
                  glow(w / 2, h * 0.3, 200, "#fff6cc"))
    frame_ = deco([rect(-30, -30, w + 60, h + 30, None, IRON, 30), rect(-44, -44, w + 88, h + 44, None, "#3b4148", 6, r=6)])
    leaf = child(None, None, (0, 0), pointer=False, frames=[1, frames],
                 keys=[[1, {"x": 0}], [2, {"x": 0}], [frames - 1, {"x": w - 30, "tween": 1}], [frames, {"x": w - 30}]],
                 shapes=[rect(0, 0, w, h, grad(0, 0, w, 0, "#9aa4ad", "#6f7881"), IRON, 5),
                         rect(30, 30, w - 60, h - 60, None, "#5b636b", 4, r=6), rect(w - 70, h / 2 - 60, 30, 120, METAL, IRON, 3, r=8)])
    lamp_red = deco([circle(w + 70, 60, 16, CORAL, CORAL_D, 3)] + glow(w + 70, 60, 40, "#e4572e"), frames=[1, 1])
    lamp_green = deco([circle(w + 70, 60, 16, LEAF, LEAF_D, 3)] + glow(w + 70, 60, 40, "#6cc04a"), frames=[2, frames])
    panel = deco([rect(w + 44, 90, 52, 70, "#2f3e4e", INK, 3, r=8)] + fingerprint(w + 70, 126, 14, "#3fb6a8", 2))
    return {"frames": frames, "stop": [1, frames], "children": [beyond, leaf, frame_, lamp_red, lamp_green, panel]}


def unlocked_phone(w=300, h=450):
    """The Mobile as it lies unlocked in its view (the phone, its screen lit
    as the Mobile's icon shows it), drawn from the view's top left."""
    x0, y0 = 640 - w / 2, 104
    return [rect(x0 + 10, y0 + 16, w, h, "#00000060", r=40), rect(x0, y0, w, h, "#1d232b", INK, 5, r=40),
            rect(x0 + 20, y0 + 60, w - 40, h - 120, "#7ff0c0", "#3fb6a8", 3, r=12),
            rect(x0 + w / 2 - 30, y0 + 24, 60, 10, "#3d4f63", r=5), circle(x0 + w / 2, y0 + h - 32, 14, None, "#5b636b", 3)] + \
        [rect(x0 + 50, y0 + 100 + 44 * i, (w - 100) * (1 - 0.25 * (i % 2)), 18, "#12302a", r=9) for i in range(3)] + \
        [rect(x0 + 50 + 56 * (i % 4), y0 + 250 + 56 * (i // 4), 40, 40, "#24465a", "#12302a", 2, r=10) for i in range(8)]


def mobile_object(name, glint=None, w=300, h=450):
    """The unlocked phone as the object it is to take (the Mobile): all of
    it takes the tap, and it carries its sparkle holder."""
    x0, y0 = 640 - w / 2, 104
    kids = [glint((640, y0 + h / 2))] if glint else []
    return child(name, None, (0, 0), hand=True, childrenPointer=False,
                 shapes=unlocked_phone(w, h) + [hit(x0, y0, w, h)], children=kids)


def phone_clip(dots, mobile_child, glint=None, frames=15, w=300, h=450):
    """cell: the Mobile Phone up close, face down (1): a tap on its back
    cover (`mc`) slides it off (2 to 4) onto an empty battery slot (5, the
    drop zone hit1). The Mobile Battery goes in (6 to 9) and the phone turns
    over to its lock screen of nine dots (10); the right pattern unlocks it
    (11 to 14), and the working Mobile lies there whole, ready to take (15):
    taken, the view is empty."""
    x0, y0 = 640 - w / 2, 104
    body = deco([rect(x0 + 10, y0 + 16, w, h, "#00000060", r=40), rect(x0, y0, w, h, "#2f3e4e", INK, 5, r=40)], frames=[1, 9])
    cam = deco([circle(x0 + 60, y0 + 60, 18, "#1a2630", METAL, 4)], frames=[1, 5])
    slot = deco([rect(x0 + 40, y0 + 120, w - 80, 220, "#1a1410", "#f2c14e90", 4, r=12),
                 text("+", x0 + 46, y0 + 126, 30, 40, bold=True, color="#f2c14e90"),
                 rect(x0 + w / 2 - 40, y0 + 110, 80, 12, GOLD_D, r=3)], frames=[2, 9])
    cover = child(None, None, (0, 0), pointer=False, frames=[1, 4],
                  keys=[[1, {"x": 0, "alpha": 1}], [4, {"x": 420, "alpha": 0.2, "tween": 1}]],
                  shapes=[rect(x0 + 8, y0 + 8, w - 16, h - 16, grad(0, y0, 0, y0 + h, "#46596e", "#2f3e4e"), INK, 3, r=34),
                          rect(x0 + w / 2 - 50, y0 + h - 80, 100, 14, "#5b7386", r=7), circle(x0 + 60, y0 + 60, 18, "#1a2630", METAL, 4)])
    cell_ = child(None, None, (0, 0), pointer=False, frames=[6, 9],
                  keys=[[6, {"y": -300, "alpha": 0.3}], [8, {"y": 0, "alpha": 1, "tween": 1}]],
                  shapes=placed(battery(), x0 + w / 2, y0 + 230, 3.6))
    front = deco([rect(x0 + 10, y0 + 16, w, h, "#00000060", r=40), rect(x0, y0, w, h, "#1d232b", INK, 5, r=40),
                  rect(x0 + 20, y0 + 60, w - 40, h - 120, grad(0, y0, 0, y0 + h, "#24465a", "#12302a"), "#3fb6a8", 3, r=12),
                  rect(x0 + w / 2 - 30, y0 + 24, 60, 10, "#3d4f63", r=5), circle(x0 + w / 2, y0 + h - 32, 14, None, "#5b636b", 3)],
                 frames=[10, 14])
    unlock = child(None, None, (0, 0), pointer=False, frames=[11, 14], keys=[[11, {"alpha": 0}], [13, {"alpha": 1, "tween": 1}]],
                   shapes=[rect(x0 + 20, y0 + 60, w - 40, h - 120, "#6cc04a80", LEAF, 3, r=12)] +
                   locks.tick(640, y0 + h / 2, 60))
    handle = child("mc", None, (0, 0), frames=[1, 1], hand=True, childrenPointer=False, shapes=[hit(x0, y0, w, h)])
    zone_ = child("hit1", None, (0, 0), frames=[5, 5], shapes=[hit(x0 + 40, y0 + 120, w - 80, 220)])
    kids = [body, cam, slot, cell_, cover, front, unlock, handle, zone_] + [dict(d, frames=[10, 10]) for d in dots] + \
        [dict(mobile_child, frames=[15, 15])]
    if glint:
        kids += [glint((640, y0 + 250), (1, 1)), glint((640, y0 + 230), (5, 5))]
    return {"frames": frames, "stop": [1, 5, 10, frames], "children": kids}


def knife_clip(tape_child, glint=None, frames=75):
    """knife: the Knife up close on a felt mat (1). FingerPrint power dusts its
    handle (2 to 14, 15 grey); the Brush sweeps it (16 to 39) and a faint
    print shows (40); the Magnifier (41 to 59) makes it plain (60); the Tape
    lifts it (61 to 74) and lies beside the knife with the print on it (75)."""
    mat_ = deco([rect(190, 150, 860, 330, "#2f5a4a", "#1f3a30", 4, r=20)])
    blade = deco(placed(knife(), 640, 300, 9))
    hx, hy = 640 - 19 * 9, 300 + 10 * 9  # the handle's middle
    dust = child(None, None, (0, 0), pointer=False, frames=[2, frames - 1],
                 keys=[[2, {"alpha": 0}], [12, {"alpha": 1, "tween": 1}], [16, {"alpha": 1}], [36, {"alpha": 0.45, "tween": 1}],
                       [61, {"alpha": 0.45}], [72, {"alpha": 0, "tween": 1}]],
                 shapes=[ellipse(hx, hy, 150, 60, "#9aa4ad"), ellipse(hx - 40, hy - 10, 70, 30, "#b9c2ca")])
    jar = child(None, None, (hx + 60, hy - 160), pointer=False, frames=[2, 14],
                keys=[[2, {"rotation": 0, "alpha": 0}], [5, {"alpha": 1, "tween": 1}], [9, {"rotation": 120, "tween": 1}],
                      [14, {"rotation": 120, "alpha": 0, "tween": 1}]], shapes=placed(powder(), 0, 0, 2.2))
    brush_ = child(None, None, (hx, hy - 60), pointer=False, frames=[16, 39],
                   keys=[[16, {"x": hx - 120, "alpha": 0}], [20, {"x": hx + 100, "alpha": 1, "tween": 1}], [26, {"x": hx - 100, "tween": 1}],
                         [32, {"x": hx + 100, "tween": 1}], [39, {"x": hx, "alpha": 0, "tween": 1}]],
                   shapes=placed(brush(), 0, 0, 2.4))
    mark = child(None, None, (hx, hy), pointer=False, frames=[24, frames - 1],
                 keys=[[24, {"alpha": 0}], [39, {"alpha": 0.45, "tween": 1}], [41, {"alpha": 0.45}], [58, {"alpha": 1, "tween": 1}],
                       [63, {"alpha": 1}], [72, {"alpha": 0, "tween": 1}]],
                 shapes=fingerprint(0, 0, 40, INK, 3))
    lens = child(None, None, (hx, hy - 10), pointer=False, frames=[41, 59],
                 keys=[[41, {"x": hx + 300, "alpha": 0}], [48, {"x": hx, "alpha": 1, "tween": 1}], [56, {"x": hx}],
                       [59, {"x": hx + 300, "alpha": 0, "tween": 1}]],
                 shapes=placed(magnifier_icon(), 0, 0, 3.4))
    strip = child(None, None, (hx, hy), pointer=False, frames=[61, 74],
                  keys=[[61, {"y": hy - 200, "alpha": 0}], [66, {"y": hy, "alpha": 1, "tween": 1}], [69, {"y": hy}],
                        [74, {"x": 900, "y": 400, "tween": 1}]],
                  shapes=placed(tape(), 0, 0, 3.6))
    parts = [mat_, blade, dust, mark, jar, brush_, lens, strip, dict(tape_child, frames=[frames, frames])]
    sym = target(frames, parts, (240, 180, 800, 260), hit_name="hit1", hit_frames=(1, frames - 1),
                 stops=[1, 15, 40, 60, frames], glint=glint, glint_at=(hx, hy))
    return sym


def tape_roll(strip_child, glint=None, frames=32):
    """tap: the Cellotape up close, its end stuck fast (1); the Pocket Knife
    lifts the end and cuts a strip (2 to 31), which lies ready (32)."""
    roll = deco([shadow(560, 470, 200), circle(560, 300, 170, TAPE, TAPE_D, 6), circle(560, 300, 96, "#d8c8a6", "#8a7a5a", 6),
                 circle(560, 300, 60, DARK), circle(560, 300, 140, None, TAPE_SHEEN, 3)])
    end = child(None, None, (0, 0), pointer=False, frames=[1, frames],
                keys=[[1, {"alpha": 1}], [14, {"alpha": 1}], [22, {"alpha": 0, "tween": 1}]],
                shapes=[poly([(700, 390), (760, 440), (740, 460), (680, 410)], TAPE, TAPE_D, 2)])
    blade = child(None, None, (760, 420), pointer=False, frames=[2, 31],
                  keys=[[2, {"x": 960, "y": 300, "alpha": 0}], [8, {"x": 760, "y": 420, "alpha": 1, "tween": 1}],
                        [16, {"x": 720, "y": 460, "tween": 1}], [24, {"x": 900, "y": 470, "tween": 1}],
                        [31, {"x": 980, "y": 360, "alpha": 0, "tween": 1}]],
                  shapes=placed(pocket_knife(), 0, 0, 2.6))
    parts = [roll, end, blade, dict(strip_child, frames=[frames, frames])]
    return target(frames, parts, (390, 130, 340, 340), hit_name="hit1", hit_frames=(1, frames - 1), glint=glint,
                  glint_at=(560, 300))


# ---- the locks

PCB, PCB_EDGE, PCB_INNER = "#1f5a3a", "#0f3a24", "#17482e"


def circuit(dial_symbol, sockets, glint=None, w=640, h=360, frames=9):
    """cir: the circuit board in the floor hatch: three empty button sockets
    (1; s9, s10, s11, each seating its Button over 2 to 5); with all three in,
    the board lights (2 to 4) and its three dials show (5, N1 to N3, each on a
    dark window until then); solved, it turns green with a tick (6 to 9)."""
    board = deco([rect(8, 14, w, h, "#00000055", r=20), rect(0, 0, w, h, PCB, PCB_EDGE, 6, r=20),
                  rect(20, 20, w - 40, h - 40, PCB_INNER, r=14)] +
                 [line(40, 60 + 40 * i, w - 40, 60 + 40 * i, "#2f7a50", 3) for i in range(3)])
    dark = deco([rect(60, 180, w - 120, 150, "#0b1016", PCB_EDGE, 4, r=14)], frames=[1, 4])
    lights = child(None, None, (0, 0), pointer=False, frames=[2, frames],
                   keys=[[2, {"alpha": 0}], [4, {"alpha": 1, "tween": 1}]],
                   shapes=[circle(60 + 40 * i, 160, 7, LEAF, LEAF_D, 2) for i in range(3)] +
                   [rect(60, 180, w - 120, 150, "#f2e6c820", GOLD, 3, r=14)])
    x0 = w / 2 - 170
    dials = [child("N%d" % (i + 1), dial_symbol, (x0 + 170 * i, 255), frames=[5, 5]) for i in range(3)]
    marks = deco([sh for i in range(3) for sh in locks.badge(locks.numeral(i + 1), x0 + 170 * i + 78, 205)], frames=[5, 5])
    done = child(None, None, (0, 0), frames=[6, frames], pointer=False,
                 keys=[[6, {"alpha": 0}], [8, {"alpha": 1, "tween": 1}]],
                 shapes=[rect(0, 0, w, h, LEAF, LEAF_D, 6, r=20)] + locks.tick(w / 2, h / 2))
    zone_ = child("hit1", None, (0, 0), frames=[1, 1], shapes=[hit(0, 0, w, h)])
    kids = [board, dark, lights, zone_] + list(sockets) + dials + [marks, done]
    if glint:
        kids += [glint((w - 40, 40), (1, 1)), glint((w - 40, 40), (5, 5))]
    return {"frames": frames, "stop": [1, 5, frames], "children": kids}


def socket(name, item, at, r=46):
    """A Button's socket on the circuit: an empty ring in the Button's colour
    (1); the Button drops in (2 to 4) and sits there (5)."""
    c, edge = BUTTONS[item]
    ring = [circle(0, 4, r, "#00000060"), circle(0, 0, r, "#0b1016", c, 5)]
    btn = child(None, None, (0, 0), pointer=False, frames=[2, 5],
                keys=[[2, {"y": -120, "alpha": 0.2}], [4, {"y": 0, "alpha": 1, "tween": 1}]],
                shapes=placed(button_icon(c, edge)(), 0, 0, 1.6))
    return child(name, None, at, innerFrames=5, stop=[1, 5], pointer=False, shapes=ring, children=[btn])


def cell_faces(size=70):
    """The faces of a cell of the cell grid, from its top left: plain (1),
    blue (2), red (3)."""
    return {1: [rect(4, 4, size - 8, size - 8, "#f2e6c8", "#b9a684", 2, r=6)],
            2: [rect(4, 4, size - 8, size - 8, "#3f8fd6", "#24609a", 3, r=6), circle(size / 2, size / 2, 8, "#9fd0e8")],
            3: [rect(4, 4, size - 8, size - 8, "#e4572e", "#9e3516", 3, r=6), rect(size / 2 - 8, size / 2 - 8, 16, 16, "#f2a08a", r=2)]}


def grid_cell3(size=70):
    """A cell of the cell grid: plain (1), blue (2), red (3), as the Cloth's
    embroidery shows them; a press moves it on, and red stays red."""
    base = [rect(0, 0, size, size, "#3d4f63", "#9aa4ad", 2, r=8)]
    shapes = list(base)
    for k, f in cell_faces(size).items():
        shapes += fr(f, k)
    return {"frames": 3, "stop": [1, 2, 3], "hand": True, "childrenPointer": False,
            "shapes": shapes + [hit(0, 0, max(size, MIN_HIT), max(size, MIN_HIT))]}


CELL_COLOURS = {1: ("#f2e6c8", "#b9a684"), 2: ("#3f8fd6", "#24609a"), 3: ("#e4572e", "#9e3516")}


def cell_legend(case, cell=56, pitch=76):
    """The plate beside the cell grid, in its case's colours: the order a
    cell steps through its faces, plain, blue, red, and no further."""
    fill, edge, inner = case
    w, h = cell + 28, pitch * 2 + cell + 28
    s = [rect(4, 6, w, h, "#00000045", r=12)] + [rect(0, 0, w, h, fill, edge, 5, r=12), rect(8, 8, w - 16, h - 16, inner, r=8)]
    for k in range(1, 4):
        y = 14 + pitch * (k - 1)
        s += [rect(14, y, cell, cell, "#3d4f63", "#9aa4ad", 2, r=8)] + placed(cell_faces(cell)[k], 14, y)
        if k < 3:
            s += [poly([(w / 2 - 9, y + cell + 3), (w / 2 + 9, y + cell + 3), (w / 2, y + pitch - 3)], GOLD, GOLD_D, 1.5)]
    return s


def cloth_grid(target_rows, cx, cy, cell=64, gap=8):
    """The Cloth's embroidery: the grid's 25 cells in their colours."""
    n = len(target_rows)
    size = n * cell + (n - 1) * gap
    x0, y0 = cx - size / 2, cy - size / 2
    s = []
    for r, row in enumerate(target_rows):
        for c, k in enumerate(row):
            f, e = CELL_COLOURS[int(k)]
            x, y = x0 + c * (cell + gap), y0 + r * (cell + gap)
            s += [rect(x, y, cell, cell, f, e, 3, r=6)]
            s += [{"path": "M%g %gl%g %g M%g %gl%g %g" % (x + 8, y + 8, cell - 16, cell - 16, x + cell - 8, y + 8, 16 - cell, cell - 16),
                   "stroke": shade(f, 0.8), "sw": 2}]
    return s


def dot_pad():
    """What the phone's dots look like: the kit's dots, their reference points
    where the engine's lines meet them."""
    return locks.pattern_pad(["N11", "N12", "N13", "N21", "N22", "N23", "N31", "N32", "N33"], at=(540, 229), pitch=100,
                             colour="#7ff0c0")


def seg_distance(px, py, a, b):
    (ax, ay), (bx, by) = a, b
    L2 = (bx - ax) ** 2 + (by - ay) ** 2
    t = 0 if not L2 else max(0, min(1, ((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / L2))
    return math.hypot(px - ax - t * (bx - ax), py - ay - t * (by - ay))


def pattern_clue(path_, cx, cy, pitch=110):
    """The phone pattern: the nine dots and the path through them, an arrow
    on each line the way it is drawn, each dot numbered in the order it is
    reached (a dot reached twice has both numbers), the first dot ringed."""
    def pos(name):
        r, c = int(name[1]), int(name[2])
        return cx + (c - 2) * pitch, cy + (r - 2) * pitch
    names = [path_[i:i + 3] for i in range(0, len(path_), 3)]
    k = pitch / 110
    s = [rect(cx - 1.7 * pitch, cy - 1.7 * pitch, 3.4 * pitch, 3.4 * pitch, "#12302a", "#3fb6a8", 4, r=18 * k)]
    for r in (1, 2, 3):
        for c in (1, 2, 3):
            x, y = cx + (c - 2) * pitch, cy + (r - 2) * pitch
            s += [circle(x, y, 18 * k, "#1a2630", "#9aa4ad", 2)]
    for i in range(len(names) - 1):
        (x1, y1), (x2, y2) = pos(names[i]), pos(names[i + 1])
        s.append(line(x1, y1, x2, y2, "#00ff00", 8 * k))
    for i in range(len(names) - 1):
        (x1, y1), (x2, y2) = pos(names[i]), pos(names[i + 1])
        d = math.hypot(x2 - x1, y2 - y1)
        ux, uy = (x2 - x1) / d, (y2 - y1) / d
        mx, my = (x1 + x2) / 2 + ux * 8 * k, (y1 + y2) / 2 + uy * 8 * k
        a = 13 * k
        s.append(poly([(mx + ux * a, my + uy * a), (mx - ux * a - uy * a, my - uy * a + ux * a),
                       (mx - ux * a + uy * a, my - uy * a - ux * a)], "#0b3a1a", "#00ff00", 2))
    order = {}
    for i, n in enumerate(names):
        order.setdefault(n, []).append(i + 1)
    for n, steps in order.items():
        x, y = pos(n)
        for j, step in enumerate(steps):
            bx, by = x - 30 * k + 34 * k * j, y - 34 * k
            s += [circle(bx, by, 16 * k, GOLD, GOLD_D, 2),
                  text(str(step), bx - 20 * k, by - 14 * k, 20 * k, 40 * k, bold=True, color=INK)]
    sx, sy = pos(names[0])
    s += [circle(sx, sy, 26 * k, None, GOLD, 5), circle(sx, sy, 12 * k, "#00ff00")]
    return s


# ---- the clues, each in the look of its lock

# The locks' cases: fill, edge, inner panel.
CASES = {
    "Symbol5_182": ("#a8801c", "#5e4a14", "#c9a24a"),       # the brass phone box
    "Symbol12_190": ("#25786e", "#134a44", "#3f9a8e"),      # the teal cash box
    "Symbol5copy3_188": ("#6e3b4e", "#3e1f2b", "#8a5a6a"),  # the wall safe
    "Symbol24_192": (IRON, "#3b4148", "#4a525a"),           # the lab's switch panel
    "Symbol22_191": ("#5e3b26", "#2a1a10", "#7a5038"),      # the tool chest
    "Symbol36_171": ("#3f6a2e", "#22401a", "#5a8a44"),      # the green locker
    "cir": (PCB, PCB_EDGE, PCB_INNER),
}


def case_card(lock, w, h):
    fill, edge, inner = CASES[lock]
    return [rect(6, 8, w, h, "#00000045", r=18), rect(0, 0, w, h, fill, edge, 6, r=18),
            rect(16, 16, w - 32, h - 32, inner, r=12)]


def dial_card(lock, answer, draw, step=110, r=44, at=(0, 0)):
    """A card in a lock's case colours with its answer in its own dials."""
    n = len(answer)
    w, h = step * n + 40, 2 * r + 100
    s = case_card(lock, w, h) + code_row(answer, draw, w / 2, r + 34, step, r)
    return placed(s, at[0], at[1])


def evidence_board(card_a, card_b):
    """zoom14: the cork board of the case: two cards pinned up, one in the
    phone box's brass, one in the circuit's green."""
    s = [rect(150, 106, 980, 366, "#8e6a4a", WOOD_D, 8, r=8), rect(166, 122, 948, 334, "#c9a06a")]
    s += [circle(220 + 120 * i, 440 - 20 * (i % 2), 4, "#9a7a4a") for i in range(8)]
    s += card_a + card_b
    s += [circle(400, 150, 9, CORAL, CORAL_D, 2), circle(880, 150, 9, CORAL, CORAL_D, 2),
          {"path": "M400 150 Q640 200 880 150", "stroke": "#c0392b", "sw": 3}]
    return s


def switch_face(on, cx, cy, w=54, h=90):
    """A switch as the panel shows it: lever up and lit (on, face 2) or down and dark (face 1)."""
    s = [rect(cx - w / 2, cy - h / 2, w, h, SLATE, INK, 3, r=10), rect(cx - 5, cy - h / 2 + 14, 10, h - 28, INK, r=5)]
    if on:
        s += [circle(cx, cy - h / 2 + 24, 16, GOLD, GOLD_D, 3), circle(cx, cy, 4, LEAF)]
    else:
        s += [circle(cx, cy + h / 2 - 24, 16, METAL, IRON, 3), circle(cx, cy, 4, "#3a4048")]
    return s


def switch_card(answer, at=(0, 0), step=80):
    w, h = step * len(answer) + 40, 190
    s = case_card("Symbol24_192", w, h)
    for i, k in enumerate(answer):
        x = 20 + step / 2 + step * i
        s += switch_face(k == 2, x, 78) + locks.badge(locks.numeral(i + 1), x, 152)
    return placed(s, at[0], at[1])


def wiring_sheet(answer):
    """zoom10: the lab's wiring sheet pinned on the case room wall: the switch
    panel with its five levers as they must stand."""
    s = [rect(300, 104, 680, 370, "#e8f0f8", "#8fa8c0", 4, r=6)] + \
        [line(320, 124 + 30 * i, 960, 124 + 30 * i, "#c8d8e8", 1) for i in range(12)] + \
        [line(340 + 40 * i, 114, 340 + 40 * i, 464, "#c8d8e8", 1) for i in range(16)]
    return s + switch_card(answer, at=(440, 170), step=80)


def chalk_board(answer):
    """zoom19: the box room's chalk board: the tool chest's four shapes in order."""
    s = [rect(230, 104, 820, 370, "#2a3a30", DWOOD, 12, r=6), rect(250, 124, 780, 330, "#33473a")]
    for i, k in enumerate(answer):
        cx = 360 + 187 * i
        s += [dict(sh, fill=None, stroke="#f5f3ee", sw=6) if "fill" in sh else sh for sh in shape_face(k, cx, 250, 62)]
        s += [text(locks.numeral(i + 1), cx - 40, 340, 40, 80, bold=True, color="#f5f3ee")]
    s += [rect(300, 462, 120, 12, "#f5f3ee", r=4)]
    return s


def dice_shelf(answer):
    """main1's shelf of dice: the green locker's three faces, with numerals, on
    a little shelf in the locker's green."""
    w = 250
    fill, edge, inner = CASES["Symbol36_171"]
    s = [rect(0, 70, w, 14, fill, edge, 3, r=4), rect(10, 84, 14, 20, edge), rect(w - 24, 84, 14, 20, edge)]
    for i, k in enumerate(answer):
        cx = 45 + 80 * i
        s += die_face(k, cx, 40, 28) + locks.badge(locks.numeral(i + 1), cx, 100, fill)
    return s


def colour_note(answer):
    """zoom6: the note in the kitchen drawer, in the teal cash box's colours:
    its three colours in order."""
    s = [rect(330, 120, 620, 340, "#f2e6c8", BRASS_D, 5, r=8)]
    s += placed(case_card("Symbol12_190", 460, 220), 410, 170)
    s += code_row(answer, colour_face, 640, 260, 140, 50)
    return s


def tile_front(names, at, cell=20, gap=3):
    """The hall cupboard's front: its 25 tiles (N1 to N25) as the grid in its
    close-up shows them, all plain: they are only its picture."""
    tile = {"frames": 3, "stop": [1, 2, 3], "pointer": False,
            "shapes": [rect(0, 0, cell, cell, "#f2e6c8", "#b9a684", 1.5, r=3)]}
    return [inline(n, tile, (at[0] + (cell + gap) * (i % 5), at[1] + (cell + gap) * (i // 5)), pointer=False)
            for i, n in enumerate(names)]
