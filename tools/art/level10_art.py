"""Level 10's own drawings: the haunted manor at midnight. Each room's
scenery, the item icons of this level (the Diamonds, the Buttons, the
Flowers, the Keys, the Candles, the Severed Heart...), the props only this
level has (the grandfather clock, the cobweb, the crate, the pipe, the
cupboard with the daisy holes, the rug, the front door with its carved box)
and the faces of its locks, which its clues draw too. level10.py says what
stands where; the kit draws the rest.

Drawing is in stage pixels (1280 x 720). The engine draws the inventory bar
below y 576 and the display keeps the top 100 px and the right column down
to y 360; rooms keep what matters inside.
"""

import math

from kit.draw import *  # noqa: F401,F403
from kit.room import Surfaces, boards, courses, flagstones, planks, stripes, room_shell, glow, window

RED, RED_D = "#d2463c", "#7a2420"
BLUE, BLUE_D = "#3f7fd0", "#234a80"
GREEN, GREEN_D = "#3fa86a", "#22603c"
YELLOW, YELLOW_D = "#f2d04e", "#a8801c"
PURPLE, PURPLE_D = "#9a5cd2", "#4e3275"
ORANGE, ORANGE_D = "#f08a2a", "#94511a"
WAX, WAX_D = "#f4ecd6", "#b8a880"
PAPER, PAPER_D = "#f2e6c8", "#a8906a"
GEM, GEM_D = "#6fd0f0", "#2a7fa8"
RUBY, RUBY_D = "#f05a78", "#8f2240"
FLAME = "#ffb83a"
MOON = "#eef3d8"

LOOKS = {
    "main1": Surfaces(wall=("#5a4466", "#3f2f4a"), floor=("#6e4d36", "#4c3524"), texture=lambda h: stripes(h, 48),
                      lines="#6a5278", floor_texture=boards),
    "main2": Surfaces(wall=("#3f5e52", "#2c453c"), floor=("#5e4331", "#3f2c20"), texture=lambda h: planks(0, h, 80),
                      lines="#4d6e61", floor_texture=boards),
    "main3": Surfaces(wall=("#6e6a64", "#4e4a45"), floor=("#55524d", "#3a3834"),
                      texture=lambda h: courses(0, h, 48, 140), lines="#5a5650", floor_texture=flagstones),
    "main4": Surfaces(wall=("#7a6248", "#584532"), floor=("#6a4e36", "#483425"), texture=lambda h: planks(0, h, 64, seed=3),
                      lines="#6a523a", floor_texture=boards),
}


def shell(room, **kw):
    return room_shell(LOOKS[room], **kw)


# ---- the faces of the locks, shared with the clues

# The clock's four Button colours (the clock's buttons 1 to 4), and the
# colour of each dial of the hall door's lock: dial k belongs to the button
# whose hour it must show.
CLOCK_COLOURS = [(RED, RED_D), (BLUE, BLUE_D), (GREEN, GREEN_D), (YELLOW, YELLOW_D)]


def clock_face(hour, r=60, rim=BRASS_D, sw=6, numbers=True):
    """A clock face around (0, 0) with its one hand on `hour` (1 to 12;
    None: no hand)."""
    s = [circle(0, 5, r, "#00000055"), circle(0, 0, r, "#f6efdc", rim, sw)]
    for h in range(1, 13):
        a = math.radians(h * 30 - 90)
        x, y = math.cos(a) * r * 0.78, math.sin(a) * r * 0.78
        if numbers and r >= 50:
            s.append(text(str(h), x - 20, y - r * 0.13 - 2, r * 0.2, 40, bold=True, color=INK))
        else:
            s.append(circle(x, y, max(2, r * 0.05), INK))
    if hour is None:
        return s + [circle(0, 0, max(4, r * 0.09), INK)]
    a = math.radians(hour * 30 - 90)
    s += [line(0, 0, math.cos(a) * r * 0.6, math.sin(a) * r * 0.6, CORAL_D, max(3, r * 0.1)),
          poly([(math.cos(a) * r * 0.72, math.sin(a) * r * 0.72),
                (math.cos(a + 0.35) * r * 0.5, math.sin(a + 0.35) * r * 0.5),
                (math.cos(a - 0.35) * r * 0.5, math.sin(a - 0.35) * r * 0.5)], CORAL, CORAL_D, 2),
          circle(0, 0, max(4, r * 0.09), INK)]
    return s


# Arrows of the hall safe's tiles: picture k points k - 1 eighths of a turn
# clockwise from up.
def arrow_face(k, r=40, c=INK):
    a = math.radians((k - 1) * 45 - 90)
    ca, sa = math.cos(a), math.sin(a)

    def p(u, v):  # u along the arrow, v across it
        return (u * ca - v * sa, u * sa + v * ca)
    return [poly([p(r * 0.85, 0), p(r * 0.15, r * 0.55), p(r * 0.15, r * 0.22), p(-r * 0.8, r * 0.22),
                  p(-r * 0.8, -r * 0.22), p(r * 0.15, -r * 0.22), p(r * 0.15, -r * 0.55)], c)]


# The attic cabinet's seven symbols (puzzle 5): picture k shows symbol k.
def symbol_face(k, r=36, c=INK, bg="#f6efdc"):
    if k == 1:
        return [circle(0, 0, r * 0.7, c)]
    if k == 2:
        return [poly([(0, -r * 0.8), (r * 0.8, r * 0.6), (-r * 0.8, r * 0.6)], c)]
    if k == 3:
        return [rect(-r * 0.6, -r * 0.6, r * 1.2, r * 1.2, c)]
    if k == 4:
        return [poly(star_points(0, 0, r * 0.85, r * 0.36), c)]
    if k == 5:
        return [circle(0, 0, r * 0.7, c), circle(r * 0.34, -r * 0.2, r * 0.6, bg)]
    if k == 6:
        return heart(r * 0.8, c)
    return [rect(-r * 0.2, -r * 0.75, r * 0.4, r * 1.5, c), rect(-r * 0.75, -r * 0.2, r * 1.5, r * 0.4, c)]


def heart(r, c, edge=None, sw=None):
    d = "M0 %g C%g %g %g %g 0 %g C%g %g %g %g 0 %g Z" % (
        r * 0.95, -r * 1.4, r * 0.1, -r * 0.6, -r * 1.0, -r * 0.35, r * 0.6, -r * 1.0, r * 1.4, r * 0.1, r * 0.95)
    return [path(d, c, edge, sw)]


# The attic window's seven colours (puzzle 6): picture k shows colour k.
PANE_COLOURS = [("#f5f3ee", "#9aa4ad"), (RED, RED_D), (ORANGE, ORANGE_D), (YELLOW, YELLOW_D), (GREEN, GREEN_D),
                (BLUE, BLUE_D), (PURPLE, PURPLE_D)]
PANE_NAMES = ["white", "red", "orange", "yellow", "green", "blue", "purple"]

# The library cabinet's mosaic tiles (puzzle 3): 1 bare stone, 2 gold, 3 teal.
TILE_COLOURS = [("#4a525a", "#2a3038"), (GOLD, GOLD_D), (TEAL, TEAL_D)]

# The vases of the crate's flower panel (puzzle 4), one per single Flower
# (items 4 to 7) and per button.
VASE_COLOURS = [(RED, RED_D), (BLUE, BLUE_D), (YELLOW, YELLOW_D), (PURPLE, PURPLE_D)]


def vase(c, d, k=1.0):
    return [path("M%g %g Q%g %g %g %g L%g %g Q%g %g %g %g Z" % (-16 * k, -10 * k, -30 * k, 30 * k, -12 * k, 40 * k,
                                                                    12 * k, 40 * k, 30 * k, 30 * k, 16 * k, -10 * k), c, d, 2.5),
            rect(-18 * k, -16 * k, 36 * k, 8 * k, d, r=3 * k)]


def bloom(cx, cy, c, d, r=9):
    return [line(cx, cy, cx, cy + 26, LEAF_D, 3)] + \
        [circle(cx + math.cos(i * 1.2566) * r * 0.8, cy + math.sin(i * 1.2566) * r * 0.8, r * 0.6, c, d, 1.5)
         for i in range(5)] + [circle(cx, cy, r * 0.45, GOLD, GOLD_D, 1)]


def vase_with(n, c, d, k=1.0):
    """A vase holding n flowers of its own colour, fanned out so each one
    can be counted (the clue's painting)."""
    s = []
    for i in range(n):
        a = (i - (n - 1) / 2) * 0.42
        fx, fy = math.sin(a) * 64 * k, -14 * k - math.cos(a) * 64 * k
        s += [line(0, -10 * k, fx, fy, LEAF_D, 3)] + bloom(fx, fy, c, d, 8 * k)[1:]
    return s + vase(c, d, k)


# ---- item icons, around (0, 0), about 56 px across

def diamond(c=GEM, d=GEM_D, k=1.0):
    return [poly([(-22 * k, -8 * k), (-12 * k, -20 * k), (12 * k, -20 * k), (22 * k, -8 * k), (0, 24 * k)], c, d, 2.5),
            line(-22 * k, -8 * k, 22 * k, -8 * k, d, 1.5),
            poly([(-8 * k, -8 * k), (0, 24 * k), (8 * k, -8 * k)], None, d, 1.5),
            poly([(-12 * k, -20 * k), (-6 * k, -8 * k), (0, -20 * k), (6 * k, -8 * k), (12 * k, -20 * k)], None, d, 1.5),
            poly([(-10 * k, -17 * k), (-4 * k, -10 * k), (-14 * k, -10 * k)], "#ffffffa0")]


def brass_button(r=22):
    return [circle(0, 3, r, "#00000040"), circle(0, 0, r, BRASS, BRASS_D, 3), circle(0, 0, r * 0.7, None, BRASS_D, 2)] + \
        [circle(x, y, r * 0.12, INK) for x, y in ((-6, -6), (6, -6), (-6, 6), (6, 6))] + \
        [ellipse(-r * 0.4, -r * 0.5, r * 0.28, r * 0.14, "#ffffff80")]


def daisy():
    """The white Flower (item 3, a pair)."""
    return [line(0, 4, 0, 30, LEAF_D, 4), ellipse(8, 20, 8, 4, LEAF, LEAF_D, 1.5)] + \
        [ellipse(math.cos(i * 0.785) * 12, -6 + math.sin(i * 0.785) * 12, 8, 5, WHITE, "#9aa4ad", 1.5)
         for i in range(8)] + [circle(0, -6, 7, GOLD, GOLD_D, 2)]


def flower(c, d):
    """A single Flower (items 4 to 7), a tulip in its vase's colour."""
    return [line(0, 0, 0, 30, LEAF_D, 4), path("M0 22 Q-16 10 -18 2 Q-6 6 0 16", LEAF, LEAF_D, 1.5),
            path("M-14 -20 L-14 -2 Q-14 8 0 8 Q14 8 14 -2 L14 -20 L7 -10 L0 -22 L-7 -10 Z", c, d, 2.5)]


def key(c=BRASS, d=BRASS_D, bow="ring"):
    s = [rect(-3, -6, 6, 36, c, d, 2, r=2), rect(3, 18, 10, 5, c, d, 1.5), rect(3, 26, 8, 5, c, d, 1.5)]
    if bow == "ring":
        s += [circle(0, -16, 13, c, d, 2.5), circle(0, -16, 6, "#00000000", d, 2)]
    elif bow == "clover":
        s += [circle(-8, -16, 8, c, d, 2), circle(8, -16, 8, c, d, 2), circle(0, -24, 8, c, d, 2), circle(0, -16, 4, d)]
    else:
        s += [poly([(0, -30), (13, -16), (0, -4), (-13, -16)], c, d, 2.5), circle(0, -16, 4, d)]
    return s


def knife():
    return [poly([(-4, -28), (6, -28), (8, 4), (-4, 4)], METAL, IRON, 2), line(0, -24, 0, 0, "#ffffff80", 2),
            rect(-7, 4, 16, 26, WOOD, WOOD_D, 2, r=4), circle(1, 12, 2, BRASS), circle(1, 22, 2, BRASS)]


def crowbar():
    return [path("M-18 26 L12 -18 Q18 -28 26 -22", None, IRON, 9), path("M-18 26 L12 -18 Q18 -28 26 -22", None, CORAL, 5),
            path("M-18 26 L-24 20", None, IRON, 7)]


def matchbox():
    return [rect(-24, -14, 48, 28, "#3f6fb0", "#234a80", 2.5, r=3), rect(-18, -8, 36, 16, "#f2e6c8", r=2),
            poly(star_points(0, 0, 7, 3), CORAL), rect(-24, 10, 48, 4, "#8a5a3b")]


def pencil():
    return [poly([(-6, -22), (6, -22), (6, 16), (0, 28), (-6, 16)], YELLOW, YELLOW_D, 2),
            poly([(-6, 16), (6, 16), (0, 28)], "#e8c9a0", WOOD_D, 1.5), poly([(-2, 24), (2, 24), (0, 28)], INK),
            rect(-6, -28, 12, 7, "#e0708a", "#8f3a4e", 1.5, r=2)]


def candle(c=WAX, d=WAX_D, h=40, lit=False):
    s = [rect(-10, -h / 2, 20, h, c, d, 2.5, r=3), ellipse(0, -h / 2, 10, 3, tint(c, 0.4), d, 1.5),
         line(0, -h / 2, 0, -h / 2 - 8, INK, 2), path("M-10 %g Q-6 %g -10 %g" % (-h / 2 + 4, -h / 2 + 12, -h / 2 + 18), None, d, 2),
         ellipse(0, h / 2, 16, 5, METAL, IRON, 2)]
    if lit:
        y = -h / 2 - 6
        s += [path("M0 %g Q-7 %g 0 %g Q7 %g 0 %g Z" % (y, y - 8, y - 20, y - 8, y), FLAME, CORAL, 1.5)]
    return s


def spanner():
    """An open-ended spanner: its shaft, and a round head with the jaws cut
    out at the top."""
    r, cy, jaw = 12, -22, 4.5
    a0 = math.atan2(-math.sqrt(r * r - jaw * jaw), jaw)
    steps = 16
    span = 2 * math.pi - 2 * (a0 + math.pi / 2)  # all round but the jaws
    rim = [(r * math.cos(a0 + span * i / steps), cy + r * math.sin(a0 + span * i / steps)) for i in range(steps + 1)]
    return [rect(-4, -14, 8, 40, METAL, IRON, 2, r=3),
            poly(rim + [(-jaw, cy - 2), (jaw, cy - 2)], METAL, IRON, 2.5)]


def scroll():
    return [rect(-20, -16, 40, 32, PAPER, PAPER_D, 2), rect(-24, -22, 8, 44, "#c9a24a", BRASS_D, 2, r=4),
            rect(16, -22, 8, 44, "#c9a24a", BRASS_D, 2, r=4), line(-12, -6, 12, -6, PAPER_D, 2),
            line(-12, 2, 10, 2, PAPER_D, 2), rect(-4, -18, 8, 36, RED, RED_D, 1, r=2)]


def severed_heart(k=1.0):
    return heart(24 * k, "#b3263a", "#5e0f1a", 3) + [
        path("M%g %g Q%g %g %g %g" % (-6 * k, -20 * k, -10 * k, -30 * k, -2 * k, -34 * k), None, "#7a2a3a", 5 * k),
        path("M%g %g Q%g %g %g %g" % (6 * k, -20 * k, 12 * k, -30 * k, 18 * k, -28 * k), None, "#5a6aa8", 4 * k),
        ellipse(-9 * k, -8 * k, 5 * k, 3 * k, "#ffffff60")]


def fire_stick():
    return [line(-18, 22, 14, -16, WOOD_D, 7), line(-18, 22, 14, -16, "#c89a5a", 4),
            circle(16, -19, 7, RED, RED_D, 2)]


def red_candle():
    return candle(RED, RED_D, 30)


# ---- scenery

def moon_window(x, y, w=150, h=180):
    """An arched window with the full moon in a night sky."""
    return [rect(x - 10, y - 10, w + 20, h + 20, "#2a2019", None, r=w / 2),
            rect(x, y, w, h, grad(0, y, 0, y + h, "#1a2a4a", "#3a5a7a"), None, r=w / 2 - 6),
            circle(x + w * 0.62, y + h * 0.32, 22, MOON), circle(x + w * 0.62, y + h * 0.32, 40, "#eef3d820"),
            line(x + w / 2, y, x + w / 2, y + h, "#2a2019", 6), line(x, y + h * 0.55, x + w, y + h * 0.55, "#2a2019", 6)]


def candelabra(cx, y):
    s = [rect(cx - 4, y, 8, 60, BRASS, BRASS_D, 2), ellipse(cx, y + 62, 22, 6, BRASS, BRASS_D, 2),
         path("M%g %g Q%g %g %g %g Q%g %g %g %g" % (cx - 48, y + 10, cx - 48, y - 14, cx - 24, y - 14, cx, y - 14, cx, y + 10),
              None, BRASS_D, 5),
         path("M%g %g Q%g %g %g %g Q%g %g %g %g" % (cx, y + 10, cx, y - 14, cx + 24, y - 14, cx + 48, y - 14, cx + 48, y + 10),
              None, BRASS_D, 5)]
    for dx in (-48, 0, 48):
        s += placed(candle(WAX, WAX_D, 26, lit=True), cx + dx, y - 4 - (14 if dx == 0 else 0), 0.8)
    return glow(cx, y - 10, 120, "#ffb83a") + s


def cobwebs(x, y, k=1.0, flip=False):
    m = -1 if flip else 1
    s = []
    for i in range(5):
        a = math.radians(i * 22.5)
        s.append(line(x, y, x + m * math.cos(a) * 110 * k, y + math.sin(a) * 110 * k, "#d8dde3a0", 1.5))
    for r in (36, 66, 96):
        pts = [(x + m * math.cos(math.radians(i * 22.5)) * r * k, y + math.sin(math.radians(i * 22.5)) * r * k)
               for i in range(5)]
        s += [line(a[0], a[1], b[0], b[1], "#d8dde3a0", 1.5) for a, b in zip(pts, pts[1:])]
    return s


def portrait(x, y, w, h):
    return [rect(x - 12, y - 12, w + 24, h + 24, BRASS, BRASS_D, 4, r=4),
            rect(x, y, w, h, grad(0, y, 0, y + h, "#3a3040", "#1a1620")),
            ellipse(x + w / 2, y + h * 0.42, w * 0.2, h * 0.22, "#c9b08a"),
            rect(x + w * 0.22, y + h * 0.62, w * 0.56, h * 0.38, "#2a2a38"),
            circle(x + w * 0.43, y + h * 0.4, 3, INK), circle(x + w * 0.57, y + h * 0.4, 3, INK)]


def scenery_main1():
    return shell("main1", wall_extra=moon_window(560, 100, 120, 150) + portrait(370, 120, 90, 110) +
                 cobwebs(0, 0) + cobwebs(1280, 0, flip=True))


def scenery_main2():
    shelves = []
    for i in range(3):
        y = 150 + 80 * i
        shelves += [rect(700, y + 60, 160, 10, WOOD_D)] + \
            [rect(706 + 14 * j, y + 12 + (j * 7) % 16, 12, 48 - (j * 7) % 16,
                  [RED_D, BLUE_D, GREEN_D, "#6e3a5a", BRASS_D][j % 5]) for j in range(11)]
    return shell("main2", wall_extra=[rect(690, 140, 180, 260, "#2a1e16")] + shelves + cobwebs(1280, 0, flip=True, k=1.2))


def scenery_main3():
    return shell("main3", horizon=440, wall_extra=[rect(0, 60, 1280, 14, "#3a3834")] +
                 [rect(60 + 200 * i, 74, 18, 366, "#4a3a2a") for i in range(6)] + cobwebs(0, 74, 0.8),
                 skirt=None)


def scenery_main4():
    roof = [poly([(0, 0), (380, 0), (0, 260)], "#3a2c20"), poly([(1280, 0), (900, 0), (1280, 260)], "#3a2c20"),
            line(0, 260, 380, 0, "#2a2019", 10), line(1280, 260, 900, 0, "#2a2019", 10)]
    return shell("main4", wall_extra=roof + moon_window(960, 120, 110, 130) + cobwebs(380, 0, 0.7))


def start_manor():
    """The start menu: the manor on its hill under the full moon."""
    s = [rect(0, 0, 1280, 720, grad(0, 0, 0, 720, "#0d1630", "#2a3a5a")), circle(1000, 150, 70, MOON),
         circle(1000, 150, 120, "#eef3d818"), circle(1000, 150, 180, "#eef3d80c")]
    for i in range(40):
        s.append(circle((i * 197) % 1280, (i * 71) % 400, 1.5 + (i % 3) * 0.6, "#f5f3ee90"))
    s += [path("M0 620 Q320 520 640 560 Q960 600 1280 520 L1280 720 L0 720 Z", "#0a0f1c"),
          poly([(120, 560), (120, 330), (200, 250), (280, 330), (280, 560)], "#121a2c"),
          poly([(900, 560), (900, 300), (980, 220), (1060, 300), (1060, 560)], "#121a2c")]
    for x in (150, 230, 930, 1010):
        s.append(rect(x, 380, 26, 40, "#f2c14e90", r=12))
    return s
