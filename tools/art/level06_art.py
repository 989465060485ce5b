"""Level 6's own drawings: the lake woods. The trail seen from the car park
(the start menu), each place's scenery (a forest clearing, a stone bridge
over a brook, the orchard, the hedge garden, the flower garden, the
vegetable patch, the lakeside hut, the boathouse, the camp and the lake
shore), the item icons, the props only this level has (the mushroom chest,
the hedgehog and its leaf pile, the apple tree with its basket, the big
leaf, the well, the sun and moon arch, the flower boxes, the caterpillar and
the buds, the soil mound, the cupboard, the locker, the campfire, the tent,
the trail gate, the water barrel, the lake and its diver, the ball box, the
stick, the wallet and the diving cylinder) and the faces of its locks, which
its clues draw too. level06.py says what stands where; the kit draws the
rest.

Drawing is in stage pixels (1280 x 720). The engine draws the inventory bar
below y 576 and the display keeps the top 100 px and the right column; rooms
keep what matters inside.
"""

import math

from kit.draw import *  # noqa: F401,F403
from kit import locks
from kit.room import Surfaces, boards, planks, courses, glow, cloud

# ---- the palette of the woods

GRASS, GRASS_D = "#7cb552", "#4f7d33"
MOSS, MOSS_D = "#5f9a45", "#3c6a2b"
LEAF_G, LEAF_GD = "#3f8a3e", "#245a27"
PINE, PINE_D = "#2f6b4a", "#1d4632"
BARK, BARK_D = "#7a5235", "#4e3322"
SOIL, SOIL_D = "#6b4a31", "#44301f"
STONE_L, STONE_D = "#a3a9ad", "#6c7378"
WATER, WATER_D = "#4f9fc9", "#2b6e96"
RED, RED_D = "#d2453a", "#8a2620"
APPLE, APPLE_D = "#d8402f", "#8f2318"
CREAM = "#f2e6c8"

# Each place's surfaces, for its close-ups too.
LOOKS = {
    "main1": Surfaces(wall=("#a9d7c4", "#7fbf9a"), floor=(GRASS, GRASS_D)),
    "main2": Surfaces(wall=("#9fb7c9", "#7f95a6"), floor=("#8d9aa3", "#5f6b73"),
                      texture=lambda h: courses(0, h, 52, 150), lines="#6f808c"),
    "main3": Surfaces(wall=("#cde3a6", "#a8cc7a"), floor=("#9cc25e", "#6d9440")),
    "main4": Surfaces(wall=("#c4b4dc", "#9d8cba"), floor=("#6f9e52", "#4b7337")),
    "main5": Surfaces(wall=("#e8c4a8", "#c99878"), floor=("#a4c46a", "#76964a"),
                      texture=lambda h: courses(0, h, 44, 120), lines="#b88464"),
    "main6": Surfaces(wall=("#d9c9a0", "#b7a071"), floor=(SOIL, SOIL_D), texture=lambda h: planks(0, h, 90),
                      lines="#a08a5c"),
    "main7": Surfaces(wall=("#b9d9e8", "#8cbcd6"), floor=("#c8b48a", "#9c865c")),
    "main8": Surfaces(wall=("#5f8c8c", "#466c6c"), floor=("#7a5a40", "#553e2c"), texture=lambda h: planks(0, h, 64),
                      lines="#4d7474", floor_texture=boards),
    "main9": Surfaces(wall=("#f0a868", "#b86a48"), floor=("#6e7a44", "#4a532c")),
    "main10": Surfaces(wall=("#bfe3f2", "#86c2de"), floor=("#d8c690", "#b09a66")),
}


# ---- scenery pieces

def sky_band(top, bottom, h=440, sun=None, clouds=()):
    s = [rect(0, 0, 1280, h, grad(0, 0, 0, h, top, bottom))]
    if sun:
        s += glow(sun[0], sun[1], 160, "#fff6cc") + [circle(sun[0], sun[1], 38, "#fff3b0", "#f2c14e", 3)]
    for c in clouds:
        s += cloud(*c)
    return s


def ground(y, top, bottom, tufts=True, seed=0):
    s = [rect(0, y, 1280, 720 - y, grad(0, y, 0, 720, top, bottom))]
    if tufts:
        d = []
        for i in range(26):
            x = (i * 97 + seed * 53) % 1280
            yy = y + 30 + ((i * 61 + seed * 17) % (680 - y - 40))
            d.append("M%d %dl6 -16l4 16l6 -12l3 12" % (x, yy))
        s.append(tex("".join(d), shade(top, 0.75), 2))
    return s


def hills(y, colours):
    s = []
    for i, c in enumerate(colours):
        yy = y - 60 + 28 * i
        s.append(path("M0 %d Q200 %d 420 %d T860 %d T1280 %d V%d H0 Z" % (
            yy, yy - 70 + 20 * i, yy, yy - 10, yy - 50 + 10 * i, y + 10), c))
    return s


def tree(x, base, h=300, leaf=LEAF_G, dark=LEAF_GD, trunk=BARK):
    """A round broadleaf tree, its trunk's foot at (x, base)."""
    r = h * 0.28
    cy = base - h + r
    return [ellipse(x, base + 4, r * 0.8, 12, "#00000030"),
            rect(x - h * 0.05, cy, h * 0.1, base - cy, trunk, shade(trunk, 0.6), 2, r=4),
            circle(x - r * 0.7, cy + r * 0.3, r * 0.75, dark), circle(x + r * 0.7, cy + r * 0.35, r * 0.72, dark),
            circle(x, cy, r, leaf, dark, 3), circle(x - r * 0.55, cy + r * 0.2, r * 0.6, leaf),
            circle(x + r * 0.55, cy + r * 0.25, r * 0.58, leaf), circle(x - r * 0.3, cy - r * 0.35, r * 0.3, tint(leaf, 0.2))]


def pine(x, base, h=260, c=PINE, d=PINE_D):
    w = h * 0.42
    s = [rect(x - 8, base - 30, 16, 30, BARK_D)]
    for i in range(3):
        top = base - h + i * h * 0.22
        s.append(poly([(x, top), (x + w * (0.55 + 0.2 * i), top + h * 0.42), (x - w * (0.55 + 0.2 * i), top + h * 0.42)],
                      c, d, 2))
    return s


def bush(x, y, r=50, c=MOSS, d=MOSS_D):
    return [ellipse(x, y + r * 0.5, r * 1.4, 10, "#00000030"), circle(x - r * 0.7, y, r * 0.75, c, d, 2),
            circle(x + r * 0.7, y + 4, r * 0.7, c, d, 2), circle(x, y - r * 0.3, r, c, d, 2)]


def rock(x, y, w=80, h=46, c=STONE_L, d=STONE_D):
    return [ellipse(x, y + h * 0.45, w * 0.55, 8, "#00000030"),
            path("M%g %g Q%g %g %g %g Q%g %g %g %g Z" % (x - w / 2, y + h / 2, x - w / 2, y - h / 2, x, y - h / 2,
                                                         x + w / 2, y - h / 2, x + w / 2, y + h / 2), c, d, 2)]


def fence(x0, x1, y, h=80, c="#c9a777", d="#8a6a44"):
    s = [rect(x0, y - h * 0.7, x1 - x0, 10, c, d, 2), rect(x0, y - h * 0.3, x1 - x0, 10, c, d, 2)]
    for x in range(int(x0), int(x1), 60):
        s.append(path("M%d %d V%d L%d %d L%d %d V%d Z" % (x, y, y - h + 12, x + 10, y - h, x + 20, y - h + 12, y), c, d, 2))
    return s


def hedge(x, y, w, h, c="#3f7a36", d="#27522a"):
    s = [rect(x, y, w, h, c, d, 3, r=18)]
    for i in range(int(w / 46)):
        for j in range(int(h / 46)):
            s.append(circle(x + 24 + 46 * i + (12 if j % 2 else 0), y + 22 + 46 * j, 14, shade(c, 1.12) if (i + j) % 2 else shade(c, 0.9)))
    return s


def water(y0, y1, x0=0, x1=1280):
    s = [rect(x0, y0, x1 - x0, y1 - y0, grad(0, y0, 0, y1, tint(WATER, 0.25), WATER_D))]
    d = []
    for i in range(14):
        x = x0 + 40 + (i * 173) % max(1, (x1 - x0 - 120))
        y = y0 + 16 + (i * 37) % max(1, (y1 - y0 - 24))
        d.append("M%d %dq15 -8 30 0t30 0" % (x, y))
    s.append(tex("".join(d), "#ffffff70", 2))
    return s


def flower(x, y, c, r=12):
    """A flower head: five petals round a gold middle."""
    s = []
    for k in range(5):
        a = math.radians(-90 + 72 * k)
        s.append(circle(x + math.cos(a) * r * 0.9, y + math.sin(a) * r * 0.9, r * 0.62, c, shade(c, 0.65), 1.5))
    return s + [circle(x, y, r * 0.45, GOLD, GOLD_D, 1.5)]


def stem_flower(x, y, c, h=60, r=14):
    return [line(x, y, x, y - h, LEAF_GD, 4), ellipse(x + 8, y - h * 0.45, 10, 5, LEAF_G)] + flower(x, y - h, c, r)


# ---- item icons, around (0, 0), about 56 px across

MUSH = [("#d2453a", "#8a2620"), ("#9a6a3e", "#5e3b22"), ("#f0c23a", "#a8801c"), ("#8e5cc0", "#55327e")]


def mushroom(k):
    """Mushroom k: its own cap colour (red, brown, yellow, purple), white spots."""
    c, d = MUSH[k - 1]
    return [path("M-8 4 Q-10 22 -6 26 H6 Q10 22 8 4 Z", "#f4ecd8", "#b8a888", 2),
            path("M-26 6 Q-26 -24 0 -24 Q26 -24 26 6 Z", c, d, 2.5),
            circle(-12, -8, 4, "#fff8ee"), circle(4, -15, 3.5, "#fff8ee"), circle(13, -3, 3, "#fff8ee")]


def apple():
    return [path("M0 -14 Q-24 -24 -24 2 Q-22 26 0 22 Q22 26 24 2 Q24 -24 0 -14 Z", APPLE, APPLE_D, 2.5),
            line(0, -14, 3, -26, BARK_D, 3), ellipse(10, -22, 8, 4, LEAF_G, LEAF_GD, 1.5),
            ellipse(-10, -6, 5, 8, "#ffffff60")]


KEY_COLOURS = {6: (GOLD, GOLD_D), 11: ("#b9c2ca", "#5b636b"), 15: ("#d08a4a", "#7a4a22"), 23: ("#e9e6da", "#8a8574"),
               26: ("#6fb8e0", "#2b6e96")}


def key(c, d):
    return [circle(-16, 0, 12, None, d, 9), circle(-16, 0, 12, None, c, 5), rect(-5, -4, 34, 8, c, d, 2, r=3),
            rect(18, 4, 6, 10, c, d, 2), rect(10, 4, 5, 7, c, d, 2)]


def knife():
    return [rect(-28, -6, 22, 12, BARK, BARK_D, 2, r=5), path("M-6 -6 H20 Q30 -6 30 0 L-6 6 Z", METAL, IRON, 2),
            line(-2, -2, 22, -2, "#ffffffa0", 1.5)]


def magnet():
    return [path("M-20 -20 V4 Q-20 24 0 24 Q20 24 20 4 V-20 H8 V4 Q8 12 0 12 Q-8 12 -8 4 V-20 Z", RED, RED_D, 2.5),
            rect(-20, -24, 12, 10, METAL, IRON, 2), rect(8, -24, 12, 10, METAL, IRON, 2)]


def leaf_icon():
    return [path("M-26 18 Q-26 -22 24 -24 Q22 20 -26 18 Z", LEAF_G, LEAF_GD, 2.5), line(-22, 14, 18, -18, LEAF_GD, 2),
            line(-6, 2, -8, -10, LEAF_GD, 1.5), line(4, -6, 8, 4, LEAF_GD, 1.5)]


def stick():
    return [path("M-28 18 L24 -20 L28 -16 L-24 22 Z", BARK, BARK_D, 2), line(-4, 0, -10, -10, BARK_D, 3)]


def shovel_head():
    return [path("M-18 -22 H18 V8 Q18 26 0 28 Q-18 26 -18 8 Z", METAL, IRON, 2.5), rect(-6, -30, 12, 10, IRON, INK, 2),
            line(-10, -14, -10, 12, "#ffffff80", 2)]


def shovel():
    return [rect(-3, -30, 6, 36, BARK, BARK_D, 1.5), rect(-11, -34, 22, 6, BARK, BARK_D, 1.5, r=3),
            path("M-13 4 H13 V16 Q13 28 0 30 Q-13 28 -13 16 Z", METAL, IRON, 2)]


BALLS = [("#e4572e", "#9a3415"), ("#3f7fd0", "#234a80"), ("#6cc04a", "#3f7a2a"), ("#f2c14e", "#a8801c")]


def ball(k):
    """Ball k (items 16 to 19): red, blue, green, yellow, with a white band."""
    c, d = BALLS[k - 1]
    return [circle(0, 0, 24, c, d, 2.5), path("M-24 0 Q0 -12 24 0 Q0 12 -24 0 Z", "#ffffffc0"),
            circle(-8, -10, 5, "#ffffff80")]


def flask(full=False):
    s = [path("M-6 -26 H6 V-10 L22 18 Q24 26 16 26 H-16 Q-24 26 -22 18 L-6 -10 Z", "#e6f4f8d0", "#6f9aa8", 2.5)]
    if full:
        s.append(path("M-14 6 H14 L21 18 Q22 24 16 24 H-16 Q-22 24 -21 18 Z", WATER, WATER_D, 1.5))
    return s + [rect(-8, -30, 16, 6, BARK, BARK_D, 1.5, r=2), line(-4, -6, -14, 14, "#ffffffa0", 2)]


def cylinder():
    return [rect(-14, -22, 28, 48, "#e4a02e", "#8a5e14", 2.5, r=12), rect(-6, -30, 12, 10, METAL, IRON, 2),
            rect(-10, -4, 20, 6, "#ffffff50"), circle(0, -30, 5, IRON)]


def wallet():
    return [rect(-26, -16, 52, 34, "#7a4a2e", "#4a2c1a", 2.5, r=6), rect(-26, -16, 52, 10, "#8a5a3b", "#4a2c1a", 2, r=6),
            circle(18, 2, 4, GOLD, GOLD_D, 1.5), line(-20, 10, 10, 10, "#4a2c1a", 1.5)]


def goggle():
    return [rect(-26, -3, 52, 6, INK), circle(-12, 0, 12, "#9fd6ef", INK, 4), circle(12, 0, 12, "#9fd6ef", INK, 4),
            circle(-16, -4, 3, "#ffffffc0"), circle(8, -4, 3, "#ffffffc0")]


def masks():
    def one(x):
        return [path("M%g -10 Q%g -18 %g -10 L%g 8 Q%g 18 %g 8 Z" % (x - 12, x, x + 12, x + 10, x, x - 10),
                     "#ffd36e", "#a8801c", 2), circle(x, 2, 4, IRON)]
    return one(-13) + one(13) + [path("M-13 12 Q0 30 13 12", None, "#3fb6a8", 3)]


# ---- faces of the locks (the clues and the hint pages draw the same ones)

def digit_face(k, cx=0, cy=0, size=56, c=INK):
    return locks.digit(k, cx, cy, size, c)


def shape8(k, cx=0, cy=0, r=30, c=INK):
    """Face k of the gate's wheels: 1 circle, 2 triangle, 3 square, 4 star,
    5 moon, 6 heart, 7 diamond, 8 cross."""
    if k <= 5:
        return locks.face(k, cx, cy, r, c)
    if k == 6:
        return [path("M%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g Z" % (
            cx, cy + r * 0.75, cx - r * 1.1, cy - r * 0.05, cx - r * 0.5, cy - r * 0.95, cx, cy - r * 0.35,
            cx + r * 0.5, cy - r * 0.95, cx + r * 1.1, cy - r * 0.05, cx, cy + r * 0.75), c)]
    if k == 7:
        return [poly([(cx, cy - r * 0.85), (cx + r * 0.6, cy), (cx, cy + r * 0.85), (cx - r * 0.6, cy)], c)]
    t = r * 0.24
    return [rect(cx - r * 0.75, cy - t, r * 1.5, 2 * t, c), rect(cx - t, cy - r * 0.75, 2 * t, r * 1.5, c)]


def roman_face(k, cx=0, cy=0, size=44, c=INK):
    return [text(locks.numeral(k), cx - 60, cy - size * 0.68, size, 120, bold=True, color=c)]


def letter_face(k, cx=0, cy=0, size=54, c=INK):
    return [text("ABCDEFGH"[k - 1], cx - 40, cy - size * 0.68, size, 80, bold=True, color=c)]


def pips_face(k, cx=0, cy=0, r=30, c=INK):
    """k dots: up to four in a row, then a second row."""
    top = min(k, 4)
    rows = [top] if k <= 4 else [4, k - 4]
    s = []
    for j, n in enumerate(rows):
        y = cy + (0 if len(rows) == 1 else (-r * 0.32 if j == 0 else r * 0.32))
        for i in range(n):
            s.append(circle(cx + (i - (n - 1) / 2) * r * 0.5, y, r * 0.17, c))
    return s


VEG_NAMES = ["carrot", "tomato", "cabbage", "pumpkin"]


def veg_face(k, cx=0, cy=0, r=30, c=None):
    """Face k of the tool chest: 1 carrot, 2 tomato, 3 cabbage, 4 pumpkin."""
    if k == 1:
        return [poly([(cx - r * 0.35, cy - r * 0.4), (cx + r * 0.35, cy - r * 0.4), (cx, cy + r * 0.8)], "#ef8a2c",
                     "#a4541a", 2),
                poly([(cx, cy - r * 0.4), (cx - r * 0.35, cy - r * 0.85), (cx + r * 0.1, cy - r * 0.5),
                      (cx + r * 0.35, cy - r * 0.85)], LEAF_G, LEAF_GD, 1.5)]
    if k == 2:
        return [circle(cx, cy + r * 0.08, r * 0.62, "#e2382c", "#8a1f18", 2),
                poly(star_points(cx, cy - r * 0.52, r * 0.3, r * 0.1, 5), LEAF_G, LEAF_GD, 1)]
    if k == 3:
        return [circle(cx, cy, r * 0.68, "#8fcf6a", "#4f8a34", 2), path("M%g %g Q%g %g %g %g" % (
            cx - r * 0.5, cy, cx, cy - r * 0.6, cx + r * 0.5, cy), None, "#4f8a34", 2),
            line(cx, cy - r * 0.5, cx, cy + r * 0.6, "#4f8a34", 2)]
    return [ellipse(cx, cy + r * 0.1, r * 0.75, r * 0.55, "#f09a2c", "#a4541a", 2),
            line(cx, cy - r * 0.4, cx, cy + r * 0.62, "#a4541a", 1.5),
            rect(cx - r * 0.08, cy - r * 0.7, r * 0.16, r * 0.3, LEAF_GD)]


FLOWERS = ["#e4572e", "#f2c14e", "#3f7fd0", "#e87fc0", "#ffffff", "#8e5cc0"]  # red, yellow, blue, pink, white, purple


def flower_face(k, cx=0, cy=0, r=30):
    return flower(cx, cy, FLOWERS[k - 1], r * 0.6)


def sun_face(cx=0, cy=0, r=30):
    s = [circle(cx, cy, r * 0.45, GOLD, GOLD_D, 2)]
    for i in range(8):
        a = math.radians(45 * i)
        s.append(line(cx + math.cos(a) * r * 0.58, cy + math.sin(a) * r * 0.58, cx + math.cos(a) * r * 0.85,
                      cy + math.sin(a) * r * 0.85, GOLD_D, 4))
    return s


def moon_face(cx=0, cy=0, r=30):
    tx, ty, by = cx + r * 0.25, cy - r * 0.75, cy + r * 0.75
    return [path("M%g %g Q%g %g %g %g Q%g %g %g %g Z" % (tx, ty, cx - r * 1.05, cy, tx, by, cx - r * 0.25, cy, tx, ty),
                 "#e9e6da", "#8a8574", 2)]


def sun_moon(k, cx=0, cy=0, r=30):
    return sun_face(cx, cy, r) if k == 1 else moon_face(cx, cy, r)


# ---- controls

def face_button(pictures_shapes, r=40, fill=SLATE, edge=WHITE, sink=5):
    """A round push button showing `pictures_shapes` (drawn around its centre):
    picture 1 up, 2 pressed; drawn from its top left (2r x 2r)."""
    up = [circle(r, r + 4, r, "#00000055"), circle(r, r, r, fill, edge, 4)] + placed(pictures_shapes, r, r)
    down = [circle(r, r + 4, r, "#00000088"), circle(r, r + sink, r - 2, shade(fill, 0.75), shade(edge, 0.8), 4)] + \
        placed(pictures_shapes, r, r + sink, 0.94)
    return {"frames": 2, "stop": [1, 2], "hand": True, "childrenPointer": False,
            "shapes": fr(up, 1) + fr(down, 2) + [hit(0, 0, max(2 * r, MIN_HIT), max(2 * r, MIN_HIT))]}


def dim(sh):
    """A shape drawn faint: the faces either side of a drum's window."""
    if "text" in sh:
        return dict(sh, color="#f5f3ee80")
    d = dict(sh)
    if d.get("fill"):
        d["fill"] = "#f5f3ee60"
    if d.get("stroke"):
        d["stroke"] = "#f5f3ee60"
    return d


def wheel(pictures, draw, w=92, h=132, fill="#f2e6c8", body=("#8f98a3", "#59616a")):
    """A combination drum seen edge on, drawn from its centre: face k in the
    window, the faces before and after it dimmed above and below."""
    s = {"frames": pictures, "stop": list(range(1, pictures + 1)), "hand": True, "childrenPointer": False,
         "shapes": [rect(-w / 2 + 4, -h / 2 + 8, w, h, "#00000055", r=14),
                    rect(-w / 2, -h / 2, w, h, grad(0, -h / 2, 0, h / 2, body[0], body[1]), INK, 3, r=14),
                    rect(-w / 2 + 8, -32, w - 16, 64, fill, BRASS_D, 3, r=8),
                    hit(-max(w, MIN_HIT) / 2, -max(h, MIN_HIT) / 2, max(w, MIN_HIT), max(h, MIN_HIT))]}
    for k in range(1, pictures + 1):
        s["shapes"] += fr(draw(k, 0, 0), k)
        for dy, j in ((-50, (k - 2) % pictures + 1), (50, k % pictures + 1)):
            s["shapes"] += fr([dim(sh) for sh in placed(draw(j, 0, 0), 0, dy, 0.42)], k)
    return s


# Each lock's own colours: fill, edge, inner; its clue wears them too.
CASES = {
    "digits": ("#7a5235", "#4e3322", "#9a6a45"),
    "shapes": (IRON, "#3b4148", "#4a525a"),
    "veg": ("#4f7d33", "#2f4f1f", "#6a9a48"),
    "roman": ("#2f4a6e", "#1b2c44", "#41628c"),
    "letters": ("#2f7a78", "#1b4a48", "#3f9896"),
    "pips": ("#c0702a", "#7a4214", "#d88a44"),
}


def wheel_lock(w, h, n, wheel_symbol, inside, case, glint=None, step=None, y=None, frames=5):
    """A wheel lock: its case in the lock's colours, n wheels (`N1`...) in a
    row with their numerals, and what it holds on its last picture."""
    fill, edge, inner = CASES[case]
    step = step or min(130, (w - 80) / n)
    x0 = w / 2 - step * (n - 1) / 2
    yy = y or h / 2 - 10
    wheels = [child("N%d" % (i + 1), wheel_symbol, (x0 + step * i, yy)) for i in range(n)]
    numerals = deco([sh for i in range(n) for sh in place_badge(i + 1, x0 + step * i, yy + 96, case)], frames=[1, 1])
    extra = [numerals] + [dict(c, frames=[frames, frames]) for c in inside]
    return locks.lock_case(w, h, locks.on_first(wheels), extra, frames=frames, fill=fill, edge=edge, inner=inner,
                           glint=glint)


def clue_plate(faces, case, w=None, h=130, numbered=True, pitch=110, r=34):
    """A clue in a lock's colours: the faces its wheels want, in order, each
    with the wheel's numeral under it. faces: shapes drawn around (0, 0)."""
    fill, edge, inner = CASES[case]
    n = len(faces)
    w = w or pitch * n + 40
    s = [rect(6, 8, w, h, "#00000045", r=14), rect(0, 0, w, h, fill, edge, 5, r=14)]
    x0 = w / 2 - pitch * (n - 1) / 2
    for i, f in enumerate(faces):
        cx = x0 + pitch * i
        s += [rect(cx - r - 6, 18, 2 * r + 12, 2 * r + 12, CREAM, BRASS_D, 3, r=10)] + placed(f, cx, 18 + r + 6)
        if numbered:
            s += place_badge(i + 1, cx, h - 18, case)
    return s


def place_badge(i, cx, cy, case):
    """Which wheel a clue's face is for: its numeral in a disc, in digits
    where the wheels themselves show numerals."""
    label = str(i) if case == "roman" else locks.numeral(i)
    return locks.badge(label, cx, cy, CASES[case][1])


# ---- the props

def mush_socket(k):
    """Where Mushroom k goes in the chest: empty on picture 1, the mushroom
    dropping in over 2 to 10 (its resting picture)."""
    return {"frames": 10, "stop": [1, 10], "pointer": False,
            "children": [child(None, None, (0, 0), frames=[2, 10], pointer=False,
                               keys=[[2, {"x": 0, "y": -40, "alpha": 0}], [8, {"x": 0, "y": 0, "alpha": 1, "tween": 1}]],
                               shapes=placed(mushroom(k), 0, 0, 1.15))]}


def mush_chest(sockets, buttons, inside, glint):
    """The mushroom chest of main1 (`mash`): four hollows on its lid, one per
    Mushroom colour (picture 1); the four Mushrooms in place become its four
    buttons (picture 2); its lid lifts (3 to 19) on the Apple (20)."""
    w, h = 320, 210
    hole = [(50 + 73 * i, 130) for i in range(4)]
    lid = [rect(-6, 0, w + 12, 74, WOOD, WOOD_D, 3, r=10), rect(10, 12, w - 20, 50, None, WOOD_D, 2, r=6),
           rect(w / 2 - 20, 60, 40, 18, BRASS, BRASS_D, 2, r=4)]
    body = [rim(0, 40, w, h - 40, 10), rect(0, 40, w, h - 40, "#8a5a3b", WOOD_D, 4, r=10)] + \
        [line(0, 40 + 34 * i, w, 40 + 34 * i, WOOD_D, 2) for i in range(1, 5)]
    hollows = []
    for k, (x, y) in enumerate(hole, start=1):
        c, d = MUSH[k - 1]
        hollows += [circle(x, y, 32, "#2a1d14", c, 5), circle(x, y, 24, None, "#00000060", 3)]
    kids = [deco(body),
            deco([rect(12, 44, w - 24, 60, DARK)], frames=[3, 20])] + [dict(c, frames=[20, 20]) for c in inside] + [
        deco(hollows, frames=[1, 2]),
        child(None, None, (0, 0), frames=[1, 19], pointer=False, shapes=lid,
              keys=[[1, {"x": 0, "y": 0, "sy": 1}], [3, {"x": 0, "y": 0, "sy": 1}],
                    [18, {"x": 0, "y": -30, "sy": 0.35, "tween": 1}]]),
        deco([rect(-6, 6, w + 12, 40, shade(WOOD, 0.8), WOOD_D, 3, r=10)], frames=[20, 20])]
    kids += [dict(c, frames=[1, 1]) for c in sockets] + [dict(c, frames=[2, 2]) for c in buttons]
    kids += [zone("hit1", (0, 0, w, h), (1, 1))] + [glint((w - 24, 24), (1, 2))]
    return {"frames": 20, "stop": [1, 2, 20], "children": kids}


def hedgehog(glint):
    """`app`: a hungry hedgehog (picture 1); the Apple at its nose (2 to 4);
    munching happily (5)."""
    spikes = "M10 100 " + " ".join("L%d %d L%d %d" % (22 + 18 * i, 28 - (i % 2) * 10 + abs(i - 5) * 4,
                                                    31 + 18 * i, 52 + abs(i - 5) * 3) for i in range(9)) + " L180 100 Z"
    body = [ellipse(100, 104, 92, 12, "#00000035"), path(spikes, "#6a4a30", "#3e2a1a", 3),
            ellipse(96, 80, 80, 30, "#8a6440", "#3e2a1a", 2),
            path("M150 60 Q200 66 206 88 Q190 102 150 98 Z", "#d9b48a", "#6a4a30", 2.5), circle(204, 88, 6, INK),
            rect(60, 96, 14, 12, "#5a3a24", r=4), rect(130, 96, 14, 12, "#5a3a24", r=4)]
    awake = fr([circle(176, 74, 5, INK), circle(178, 72, 1.6, WHITE)], 1, 4)
    happy = fr([path("M170 74 Q176 68 182 74", None, INK, 3), circle(188, 90, 6, "#f2a0a0")], 5)
    apple_at = child(None, None, (226, 78), frames=[2, 5], pointer=False, shapes=placed(apple(), 0, 0, 0.8),
                     keys=[[2, {"x": 226, "y": 40, "alpha": 0}], [4, {"x": 226, "y": 78, "alpha": 1, "tween": 1}]])
    return {"frames": 5, "stop": [1, 5], "shapes": body + awake + happy, "children": [apple_at,
                                                      zone("hit2", (-10, 10, 250, 110), (1, 4)),
                                                      glint((110, 50), (1, 4))]}


def leaf_pile(inside):
    """`pat`: a heap of autumn leaves the hedgehog scatters (2 to 12), leaving
    what lay under it (13)."""
    heap = [ellipse(90, 66, 96, 14, "#00000030"), path("M0 66 Q20 4 90 0 Q160 4 180 66 Z", "#a8502a", "#6a3018", 2)]
    cols = ["#d98a3a", "#c0602a", "#e2b040", "#b85a2a", "#d07a30"]
    for i in range(18):
        x, y = 22 + (i * 37) % 136, 12 + (i * 23) % 46
        c = cols[i % 5]
        tip = 14 if i % 2 else -14
        heap.append(path("M%d %d Q%d %d %d %d Q%d %d %d %d Z" % (x - 16, y + 6, x, y - 10 + tip / 2, x + 16, y + 6 + tip,
                                                              x, y + 16, x - 16, y + 6), c, shade(c, 0.6), 1.5))
    return {"frames": 13, "stop": [1, 13], "children": [dict(c, frames=[2, 13]) for c in inside] + [
        child(None, None, (0, 0), frames=[1, 12], pointer=False, shapes=heap,
              keys=[[1, {"x": 0, "y": 0, "alpha": 1}], [2, {"x": 0, "y": 0, "alpha": 1}],
                    [12, {"x": 170, "y": -20, "alpha": 0, "tween": 1}]])]}


def garden_gate(w, h, view, exit_child, hit_name, glint, frames=15, colour="#9a7048"):
    """A wooden garden gate in a hedge arch: shut (1), its two leaves swinging
    open (2 to the one before the last), open on the way on (last)."""
    last = frames
    leaf_w = w / 2
    boards = lambda x0: [rect(x0 + 8 + 26 * i, 14, 20, h - 28, colour, shade(colour, 0.6), 2, r=4)
                         for i in range(int((leaf_w - 16) / 26))] + [
        rect(x0 + 4, 40, leaf_w - 8, 14, shade(colour, 0.8), shade(colour, 0.55), 2),
        rect(x0 + 4, h - 60, leaf_w - 8, 14, shade(colour, 0.8), shade(colour, 0.55), 2)]
    kids = [deco([rim(0, 0, w, h, 4), rect(0, 0, w, h, "#1e2a1a")] + list(view) + [rect(0, 0, w, h, None, "#5a3e24", 6)]),
            child(exit_child[0], exit_child[1], exit_child[2], frames=[last, last]),
            child(None, None, (0, 0), frames=[1, last - 1], pointer=False, shapes=boards(0),
                  keys=[[1, {"x": 0, "sx": 1}], [2, {"x": 0, "sx": 1}], [last - 1, {"x": 0, "sx": 0.1, "tween": 1}]]),
            child(None, None, (w, 0), frames=[1, last - 1], pointer=False, shapes=boards(-leaf_w),
                  keys=[[1, {"x": w, "sx": 1}], [2, {"x": w, "sx": 1}], [last - 1, {"x": w, "sx": 0.1, "tween": 1}]]),
            deco([rect(w / 2 - 26, h / 2 - 30, 52, 60, BRASS, BRASS_D, 3, r=8), circle(w / 2, h / 2 - 6, 7, INK),
                  rect(w / 2 - 3, h / 2 - 2, 6, 16, INK)], frames=[1, 1]),
            zone(hit_name, (0, 0, w, h), (1, last - 1))] + [glint((w / 2, h / 2 - 60), (1, last - 1))]
    return {"frames": frames, "stop": [1, last], "children": kids}


def lamp_tablet(buttons, lamps_row, exit_child, glint):
    """The lamp lock of main2: a carved tablet in the ruin's wall, eight
    numbered buttons and eight lamps (1); it sinks into the ground (2 to
    19) and leaves the arch open (20)."""
    w, h = 560, 320
    arch = [rect(0, 0, w, h, "#2a2620"), path("M40 %d V150 Q40 30 %d 30 Q%d 30 %d 150 V%d Z" % (h, w / 2, w - 40, w - 40, h),
                                              grad(0, 30, 0, h, "#9fd0a0", "#5f9a55"))]
    tablet = [rim(0, 0, w, h, 14), rect(0, 0, w, h, grad(0, 0, 0, h, "#b9bfc4", "#8a9096"), "#5c6268", 5, r=14),
              rect(22, 22, w - 44, 60, "#3b4148", "#2a2f34", 3, r=10), rect(22, 98, w - 44, h - 120, None, "#6c7378", 3, r=12)]
    return {"frames": 20, "stop": [1, 20], "children": [
        deco(arch), child(exit_child[0], exit_child[1], exit_child[2], frames=[20, 20]),
        child(None, None, (0, 0), frames=[1, 19], pointer=False, shapes=tablet,
              keys=[[1, {"x": 0, "y": 0, "alpha": 1}], [2, {"x": 0, "y": 0, "alpha": 1}],
                    [18, {"x": 0, "y": h - 20, "alpha": 0.2, "tween": 1}]])] +
        locks.on_first(buttons + lamps_row) + [glint((w - 40, h - 40), (1, 1))]}


def apple_tree(inside, glint):
    """`tree`: the old apple tree with a basket on a rope and a birdhouse on
    its trunk. Five Apples weigh the basket down (2 to 17), pulling the
    birdhouse door open; what was inside sits on its perch (18)."""
    t = [ellipse(190, 402, 150, 16, "#00000035"), path("M150 400 Q160 250 130 170 L180 170 Q200 260 230 400 Z", BARK, BARK_D, 3),
         path("M170 200 Q260 170 330 190", None, BARK, 14), path("M170 200 Q260 170 330 190", None, BARK_D, 2)]
    t += [circle(80, 120, 70, LEAF_GD), circle(300, 130, 64, LEAF_GD), circle(190, 90, 100, LEAF_G, LEAF_GD, 3),
          circle(90, 140, 60, LEAF_G), circle(290, 150, 56, LEAF_G), circle(160, 40, 40, tint(LEAF_G, 0.15))]
    t += [circle(x, y, 9, APPLE, APPLE_D, 2) for x, y in ((120, 80), (250, 60), (300, 140), (70, 150), (200, 130))]
    house = [rect(130, 250, 64, 60, "#c9a777", "#8a6a44", 2, r=4), poly([(124, 254), (162, 222), (200, 254)], RED, RED_D, 2),
             rect(154, 310, 16, 8, "#8a6a44")]
    door = [circle(162, 278, 15, "#5a3e24", "#3e2a1a", 2)]
    rope = line(318, 190, 318, 250, "#c9b07a", 3)
    basket = [path("M276 250 H360 L350 300 H286 Z", "#c9a05a", "#7a5a2a", 3)] + \
        [line(284 + 10 * i, 254, 290 + 8 * i, 298, "#7a5a2a", 1.5) for i in range(8)]
    apples_in = [circle(296 + 16 * i, 248, 9, APPLE, APPLE_D, 2) for i in range(5)]
    return {"frames": 18, "stop": [1, 18], "children": [
        deco(t + house),
        deco(door, frames=[1, 9]), deco([circle(162, 278, 15, "#1a120c")], frames=[10, 18]),
        child(None, None, (0, 0), frames=[1, 18], pointer=False, shapes=[rope] + basket,
              keys=[[1, {"x": 0, "y": 0}], [4, {"x": 0, "y": 0}], [17, {"x": 0, "y": 60, "tween": 1}]]),
        child(None, None, (0, 0), frames=[2, 18], pointer=False, shapes=apples_in,
              keys=[[2, {"x": 0, "y": -30, "alpha": 0}], [4, {"x": 0, "y": 0, "alpha": 1, "tween": 1}],
                    [17, {"x": 0, "y": 60, "tween": 1}]])] +
        [dict(c, frames=[18, 18]) for c in inside] +
        [zone("hit1", (266, 230, 104, 80), (1, 17)), glint((318, 276), (1, 17))]}


def big_leaf_plant(inside, glint):
    """`leaf`: a plant with leaves as big as a tray; the Knife cuts one (2 to
    4), which lies on the grass (5)."""
    def leaf_shape(x, y, w, h, c=LEAF_G):
        return path("M%g %g Q%g %g %g %g Q%g %g %g %g Z" % (x, y, x - w, y - h * 0.5, x, y - h, x + w, y - h * 0.5, x, y),
                    c, LEAF_GD, 2.5)
    stems = [line(100, 230, 60, 120, LEAF_GD, 6), line(100, 230, 150, 100, LEAF_GD, 6), line(100, 230, 100, 60, LEAF_GD, 6)]
    base = [ellipse(100, 232, 80, 10, "#00000035")] + stems + [leaf_shape(60, 130, 40, 110), leaf_shape(100, 70, 36, 80, MOSS)]
    cut = child(None, None, (0, 0), frames=[1, 4], pointer=False, shapes=[leaf_shape(150, 110, 44, 110)],
                keys=[[1, {"x": 0, "y": 0, "alpha": 1}], [2, {"x": 0, "y": 0, "alpha": 1}],
                      [4, {"x": 10, "y": 90, "alpha": 0.2, "tween": 1}]])
    return {"frames": 5, "stop": [1, 5], "children": [deco(base), cut] + [dict(c, frames=[5, 5]) for c in inside] +
            [zone("hit4", (10, 0, 190, 240), (1, 4)), glint((150, 60), (1, 4))]}


def stone_well(inside, glint):
    """`well`: the stone well: open water (1), a Leaf floating on it (2), the
    Magnet let down on the rope (3 to 9), the Key it brought up on the rim (10)."""
    w = 200
    posts = [rect(14, 0, 14, 150, BARK, BARK_D, 2), rect(w - 28, 0, 14, 150, BARK, BARK_D, 2),
             poly([(0, 10), (w / 2, -40), (w, 10)], RED, RED_D, 3), rect(28, 30, w - 56, 10, BARK_D)]
    wall = [ellipse(w / 2, 150, w / 2, 24, "#1b3a4a", "#5c6268", 4), rect(0, 150, w, 90, STONE_L, STONE_D, 4),
            tex(courses(150, 240, 30, 50, 0, w), STONE_D, 2), ellipse(w / 2, 240, w / 2, 14, "#00000030")]
    water_top = [ellipse(w / 2, 152, w / 2 - 14, 16, WATER, WATER_D, 2)]
    floating = [path("M70 154 Q100 136 132 150 Q104 166 70 154 Z", LEAF_G, LEAF_GD, 2)]
    rope_magnet = child(None, None, (0, 0), frames=[3, 9], pointer=False,
                        shapes=[line(w / 2, 36, w / 2, 110, "#c9b07a", 3)] + placed(magnet(), w / 2, 126, 0.6),
                        keys=[[3, {"x": 0, "y": -40, "alpha": 1}], [6, {"x": 0, "y": 40, "tween": 1}],
                              [9, {"x": 0, "y": -20, "tween": 1}]])
    return {"frames": 10, "stop": [1, 2, 10], "children": [
        deco(posts + wall + water_top), deco(floating, frames=[2, 10]), rope_magnet] +
        [dict(c, frames=[10, 10]) for c in inside] +
        [zone("hit2", (0, 100, w, 140), (1, 9)), glint((w / 2, 200), (1, 9))]}


def sun_moon_arch(w, h, buttons, exit_child, glint, actions=None):
    """The sun and moon lock: a stone arch with an oak double door and its
    lock plate of two buttons (1); the doors swing open (2 to 14) on the way
    on (15)."""
    arch = "M0 %d V%d Q0 0 %g 0 Q%d 0 %d %d V%d Z" % (h, w / 2, w / 2, w, w, w / 2, h)
    inner = "M30 %d V%d Q30 30 %g 30 Q%d 30 %d %d V%d Z" % (h, w / 2, w / 2, w - 30, w - 30, w / 2, h)
    leaf_w = (w - 60) / 2
    door = lambda: [rect(0, 0, leaf_w, h - 30, "#8a5a3b", WOOD_D, 3)] + [
        line(leaf_w * f, 4, leaf_w * f, h - 34, WOOD_D, 2) for f in (0.33, 0.66)]
    kids = [deco([rim(0, 0, w, h, 4), path(arch, STONE_L, STONE_D, 4), path(inner, "#1e2a1a"),
                  tex(courses(0, h, 40, 70, 0, w), "#7d858c", 2), path(inner, grad(0, 30, 0, h, "#f0d7b8", "#9fc680"))]),
            child(exit_child[0], exit_child[1], exit_child[2], frames=[15, 15]),
            child(None, None, (30, 30), frames=[1, 14], pointer=False, shapes=door(),
                  keys=[[1, {"x": 30, "y": 30, "sx": 1}], [2, {"x": 30, "y": 30, "sx": 1}],
                        [14, {"x": 30, "y": 30, "sx": 0.1, "tween": 1}]]),
            child(None, None, (w - 30, 30), frames=[1, 14], pointer=False, shapes=placed(door(), -leaf_w, 0),
                  keys=[[1, {"x": w - 30, "y": 30, "sx": 1}], [2, {"x": w - 30, "y": 30, "sx": 1}],
                        [14, {"x": w - 30, "y": 30, "sx": 0.1, "tween": 1}]]),
            deco([rect(w / 2 - 110, h / 2 - 50, 220, 110, "#3b3026", GOLD, 4, r=14)], frames=[1, 1])]
    kids += locks.on_first(buttons) + [glint((w / 2 + 96, h / 2 - 40), (1, 1))]
    sym = {"frames": 15, "stop": [1, 15], "children": kids}
    if actions:
        sym["actions"] = actions
    return sym


def flower_box(buttons, clue, glint):
    """A planter with six flower buttons (1); its front opens (2 to 4) on a
    slate that shows the gate's wheels (5)."""
    w, h = 300, 250
    box = [rim(0, 0, w, h, 10), rect(0, 0, w, h, "#a86a44", "#6a3e24", 4, r=10),
           rect(14, 14, w - 28, h - 28, "#7a4a2e", "#6a3e24", 2, r=8)]
    front = child(None, None, (0, 0), frames=[1, 4], pointer=False,
                  shapes=[rect(0, 0, w, h, "#a86a44", "#6a3e24", 4, r=10), rect(14, 14, w - 28, h - 28, "#b87a52", None, r=8)],
                  keys=[[1, {"x": 0, "y": 0, "sy": 1}], [2, {"x": 0, "y": 0, "sy": 1}],
                        [4, {"x": 0, "y": h, "sy": 0.05, "tween": 1}]])
    soil = [rect(-8, -24, w + 16, 30, SOIL, SOIL_D, 3, r=10)] + [
        sh for i in range(7) for sh in (line(24 + 42 * i, -14, 24 + 42 * i, -34, LEAF_GD, 3),
                                        ellipse(30 + 42 * i, -34, 8, 4, LEAF_G, LEAF_GD, 1))]
    return {"frames": 5, "stop": [1, 5], "children": [deco(box), deco(clue, frames=[5, 5]), front,
                                                      deco(soil)] + locks.on_first(buttons) +
            [glint((w - 30, 40), (1, 1))], "actions": {"5": ["set Clue2_saw"]}}


def caterpillar():
    """`worm`: a caterpillar that crawls along the garden wall (2 to 10)."""
    body = [circle(18 * i, 0, 13, "#8fcf3a" if i % 2 else "#6cae2a", "#3f7a1a", 2) for i in range(5)] + \
        [circle(86, -4, 15, "#9fdc4a", "#3f7a1a", 2), circle(92, -8, 3, INK), line(86, -18, 80, -30, INK, 2),
         line(92, -18, 98, -30, INK, 2)]
    return {"frames": 10, "stop": [1, 10], "pointer": False, "children": [
        child(None, None, (0, 0), pointer=False, shapes=body,
              keys=[[1, {"x": 0, "y": 0}], [2, {"x": 0, "y": 0}], [10, {"x": 300, "y": 0, "tween": 1}]])]}


def bud():
    """`b1`, `b2`: a rose bud (1) that opens (2) into a bloom (3)."""
    stem = [line(0, 0, 0, 60, LEAF_GD, 5), ellipse(10, 36, 12, 6, LEAF_G, LEAF_GD, 1.5)]
    return {"frames": 3, "stop": [1, 3], "pointer": False, "shapes": stem + fr([ellipse(0, -4, 10, 16, "#d23a6a", "#8a1f40", 2)], 1) +
            fr(flower(0, -6, "#e45a8a", 12), 2) + fr(flower(0, -8, "#ff6f9f", 20), 3)}


def wheel_gate(w, h, wheels, spot, exit_child, glint):
    """The garden gate of main5: iron bars between stone posts, the lock bar
    of six wheels and its close-up spot above them (1); the leaves swing open
    (2 to 14) on the way on (15)."""
    bars = lambda x0, ww: [rect(x0 + 14 + 34 * i, 10, 12, h - 20, IRON, "#3b4148", 2, r=4) for i in range(int((ww - 20) / 34))]
    half = w / 2
    kids = [deco([rim(0, 0, w, h, 4), rect(0, 0, w, h, "#1e2a1a"),
                  path("M0 %d V120 Q%g 40 %d 120 V%d Z" % (h, w / 2, w, h), grad(0, 40, 0, h, "#cfe8b0", "#7fb060"))]),
            child(exit_child[0], exit_child[1], exit_child[2], frames=[15, 15]),
            child(None, None, (0, 0), frames=[1, 14], pointer=False, shapes=bars(0, half),
                  keys=[[1, {"x": 0, "sx": 1}], [2, {"x": 0, "sx": 1}], [14, {"x": 0, "sx": 0.1, "tween": 1}]]),
            child(None, None, (w, 0), frames=[1, 14], pointer=False, shapes=placed(bars(0, half), -half, 0),
                  keys=[[1, {"x": w, "sx": 1}], [2, {"x": w, "sx": 1}], [14, {"x": w, "sx": 0.1, "tween": 1}]]),
            deco([rect(-10, 200, w + 20, 150, IRON, "#3b4148", 4, r=14), rect(6, 214, w - 12, 122, "#4a525a", r=10)],
                 frames=[1, 1])]
    kids += locks.on_first(wheels + [spot]) + [glint((w - 30, 226), (1, 1))]
    return {"frames": 15, "stop": [1, 15], "children": kids}


def soil_mound(inside, glint):
    """`soil`: a mound of fresh soil (1); the Shovel digs it away (2 to 4),
    leaving a hole with what was buried (5)."""
    heap = [path("M0 110 Q30 20 110 14 Q190 20 220 110 Z", SOIL, SOIL_D, 3)] + [
        circle(40 + 30 * i, 70 + (i % 3) * 10, 5, SOIL_D) for i in range(6)]
    return {"frames": 5, "stop": [1, 5], "children": [
        deco([ellipse(110, 112, 120, 14, "#00000035")]),
        deco([ellipse(110, 96, 80, 22, "#2a1a10", SOIL_D, 3)], frames=[2, 5])] + [dict(c, frames=[5, 5]) for c in inside] + [
        child(None, None, (110, 110), frames=[1, 4], pointer=False, shapes=placed(heap, -110, -110),
              keys=[[1, {"x": 110, "y": 110, "sy": 1}], [2, {"x": 110, "y": 110, "sy": 1}],
                    [4, {"x": 110, "y": 110, "sy": 0.15, "tween": 1}]]),
        zone("hit1", (0, 0, 220, 120), (1, 4)), glint((110, 60), (1, 4))]}


def stick_view(inside, glint):
    """`stick` in the Stick's inspect view: the Stick (1); the Shovel Head
    fitted on its end (2 to 4); the Shovel to take (5)."""
    big = placed(stick(), 0, 0, 5)
    head = child(None, None, (150, -110), frames=[2, 4], pointer=False, shapes=placed(shovel_head(), 0, 0, 3),
                 keys=[[2, {"x": 260, "y": -200, "alpha": 0}], [4, {"x": 150, "y": -110, "alpha": 1, "tween": 1}]])
    return {"frames": 5, "stop": [1, 5], "children": [deco(big, frames=[1, 4]), head] +
            [dict(c, frames=[5, 5]) for c in inside] +
            [zone("hit1", (-160, -140, 320, 280), (1, 4)), glint((120, -90), (1, 4))]}


def wallet_view(clue, glint):
    """The Wallet up close (a tap opener, `mc`): shut (1), opening (2 to 4),
    open on the card it keeps (5)."""
    w, h = 520, 320
    inside = [rect(0, 0, w, h, "#6a3e24", "#3e2414", 5, r=20), rect(20, 20, w - 40, h - 40, "#8a5a3b", None, r=14)]
    flap = child(None, None, (0, 0), frames=[1, 4], pointer=False,
                 shapes=[rect(0, 0, w, h, "#7a4a2e", "#3e2414", 5, r=20), rect(18, 18, w - 36, h - 36, None, "#5a341e", 3, r=14),
                         circle(w - 40, h / 2, 16, GOLD, GOLD_D, 3)],
                 keys=[[1, {"x": 0, "sx": 1}], [2, {"x": 0, "sx": 1}], [4, {"x": 0, "sx": 0.06, "tween": 1}]])
    return {"frames": 5, "stop": [1, 5], "children": [
        deco([rim(0, 0, w, h, 20)] + inside), deco(clue, frames=[5, 5]), flap,
        child("mc", None, (0, 0), frames=[1, 1], hand=True, childrenPointer=False, shapes=[hit(0, 0, w, h)]),
        glint((w - 40, h / 2), (1, 1))]}


def locker(inside, glint):
    """`self`: a green metal locker with a keyhole (1); its door swings (2 to
    4) on what it keeps (5)."""
    w, h = 180, 300
    door = [rect(0, 0, w, h, "#5f8a5a", "#3a5a38", 4, r=6)] + [rect(30, 24 + 14 * i, w - 60, 6, "#3a5a38", r=3) for i in range(4)] + [
        rect(w - 40, h / 2 - 20, 20, 40, METAL, IRON, 2, r=4), circle(w - 30, h / 2 - 6, 5, INK), rect(w - 32, h / 2 - 4, 4, 12, INK)]
    return {"frames": 5, "stop": [1, 5], "children": [
        deco([rim(0, 0, w, h, 6), rect(0, 0, w, h, "#1a2420", "#3a5a38", 4, r=6), rect(10, h / 2 + 40, w - 20, 8, METAL)]),
        ] + [dict(c, frames=[2, 5]) for c in inside] + [
        child(None, None, (0, 0), frames=[1, 4], pointer=False, shapes=door,
              keys=[[1, {"x": 0, "sx": 1}], [2, {"x": 0, "sx": 1}], [4, {"x": 0, "sx": 0.1, "tween": 1}]]),
        deco([rect(0, 0, w * 0.1, h, "#4a6e46", "#3a5a38", 3)], frames=[5, 5]),
        zone("hit1", (-10, -10, w + 20, h + 20), (1, 4)), glint((w - 30, h / 2 - 40), (1, 4))]}


def campfire(inside, glint):
    """`fire`: a campfire burning (1); the water puts it out in steam (2 to
    4); cold ashes and what lay in the fire (5)."""
    logs = [rect(20, 90, 160, 22, BARK, BARK_D, 2, r=10), rect(40, 78, 130, 20, "#8a6040", BARK_D, 2, r=10)] + [
        ellipse(100 + 70 * math.cos(math.radians(a)), 110 + 18 * math.sin(math.radians(a)), 14, 9, STONE_L, STONE_D, 2)
        for a in range(0, 360, 40)]
    flames = [path("M60 86 Q56 40 82 10 Q84 46 100 30 Q104 0 124 -10 Q118 40 140 50 Q150 70 140 86 Z", "#f2863a", "#c0502a", 2),
              path("M80 86 Q78 56 96 40 Q100 60 112 52 Q120 70 118 86 Z", "#fcd25a", "#f2a03a", 2)]
    steam = child(None, None, (0, 0), frames=[2, 4], pointer=False,
                  shapes=[circle(80, 40, 26, "#f5f3eec0"), circle(120, 20, 30, "#f5f3eeb0"), circle(100, -10, 22, "#f5f3ee90")],
                  keys=[[2, {"x": 0, "y": 20, "alpha": 0.3}], [4, {"x": 0, "y": -40, "alpha": 1, "tween": 1}]])
    ashes = [ellipse(100, 96, 60, 12, "#5a5048"), ellipse(90, 92, 30, 6, "#7a7068")]
    return {"frames": 5, "stop": [1, 5], "children": [
        deco([ellipse(100, 118, 100, 14, "#00000035")] + logs), deco(flames, frames=[1, 2]), deco(ashes, frames=[3, 5])] +
        [dict(c, frames=[5, 5]) for c in inside] + [steam,
        zone("hit1", (0, -10, 200, 140), (1, 4)), glint((150, 30), (1, 4))]}


def tent(inside, glint):
    """A tent whose flap (`mc`) is tapped open (2 to 9) on what it keeps (10)."""
    w, h = 280, 230
    body = [ellipse(w / 2, h + 4, w / 2 + 10, 12, "#00000035"), poly([(0, h), (w / 2, 0), (w, h)], "#d8843a", "#8a4a1a", 4),
            line(w / 2, 0, w / 2, h, "#8a4a1a", 2)]
    door = [poly([(w / 2 - 70, h), (w / 2, 60), (w / 2 + 70, h)], "#1a120c")]
    flap = child(None, None, (w / 2, 60), frames=[1, 9], pointer=False,
                 shapes=[poly([(-70, h - 60), (0, 0), (70, h - 60)], "#e89a4a", "#8a4a1a", 3), line(0, 0, 0, h - 60, "#8a4a1a", 2)],
                 keys=[[1, {"x": w / 2, "y": 60, "sx": 1}], [2, {"x": w / 2, "y": 60, "sx": 1}],
                       [9, {"x": w / 2 - 60, "y": 60, "sx": 0.15, "tween": 1}]])
    return {"frames": 10, "stop": [1, 10], "children": [deco(body + door)] + [dict(c, frames=[2, 10]) for c in inside] + [
        flap, child("mc", None, (0, 0), frames=[1, 1], hand=True, childrenPointer=False,
                    shapes=[hit(w / 2 - 80, 50, 160, h - 50)]), glint((w / 2, 140), (1, 1))]}


def trail_gate(w, h, beyond, glint):
    """`gate4`: the trail gate home, chained and padlocked (1); the padlock
    falls and the gate swings wide (2 to 29) on the path beyond (30)."""
    last = 30
    half = w / 2
    leaf = lambda: [rect(0, 0, half, h, "#7a5235", "#4e3322", 4)] + [
        rect(10, 14 + 40 * i, half - 20, 28, "#8a6240", "#4e3322", 2, r=4) for i in range(int((h - 28) / 40))] + [
        line(10, h - 20, half - 10, 20, "#4e3322", 8)]
    lock = child(None, None, (half, h / 2), frames=[1, 12], pointer=False,
                 shapes=[rect(-60, -10, 120, 14, IRON, INK, 2, r=6), rect(-24, 0, 48, 44, BRASS, BRASS_D, 3, r=8),
                         path("M-14 0 V-16 Q-14 -30 0 -30 Q14 -30 14 -16 V0", None, METAL, 7), circle(0, 20, 6, INK)],
                 keys=[[1, {"x": half, "y": h / 2, "alpha": 1}], [2, {"x": half, "y": h / 2, "alpha": 1}],
                       [12, {"x": half, "y": h, "alpha": 0, "tween": 1}]])
    return {"frames": last, "stop": [1, last], "children": [
        deco([rim(-20, -40, w + 40, h + 40, 4), rect(-20, -40, 24, h + 40, BARK_D), rect(w - 4, -40, 24, h + 40, BARK_D),
              rect(-30, -50, w + 60, 24, BARK, BARK_D, 3, r=6), rect(0, 0, w, h, "#1e2a1a")] + list(beyond)),
        child(None, None, (0, 0), frames=[1, last - 1], pointer=False, shapes=leaf(),
              keys=[[1, {"x": 0, "sx": 1}], [12, {"x": 0, "sx": 1}], [last - 1, {"x": 0, "sx": 0.08, "tween": 1}]]),
        child(None, None, (w, 0), frames=[1, last - 1], pointer=False, shapes=placed(leaf(), -half, 0),
              keys=[[1, {"x": w, "sx": 1}], [12, {"x": w, "sx": 1}], [last - 1, {"x": w, "sx": 0.08, "tween": 1}]]),
        lock, zone("hit2", (0, 0, w, h), (1, last - 1)), glint((half, h / 2 + 20), (1, last - 1))]}


def water_barrel(inside, glint):
    """`jug`: a rain barrel with a tap over a stand (1); the Flask set under
    the tap fills (2 to 9); the Flask with Water on the stand (10)."""
    barrel = [ellipse(90, 250, 100, 12, "#00000035"), rect(20, 20, 140, 180, "#8a5a3b", WOOD_D, 4, r=18),
              rect(14, 50, 152, 12, IRON, INK, 2, r=4), rect(14, 150, 152, 12, IRON, INK, 2, r=4),
              ellipse(90, 22, 70, 12, WATER, WATER_D, 3), rect(150, 120, 40, 12, METAL, IRON, 2, r=4),
              rect(178, 120, 12, 26, METAL, IRON, 2, r=3), rect(150, 226, 70, 14, BARK, BARK_D, 2, r=4),
              rect(160, 240, 10, 12, BARK_D), rect(200, 240, 10, 12, BARK_D)]
    filling = child(None, None, (184, 198), frames=[2, 9], pointer=False, shapes=placed(flask(True), 0, 0, 0.9),
                    keys=[[2, {"x": 184, "y": 198, "alpha": 0.4}], [9, {"x": 184, "y": 198, "alpha": 1, "tween": 1}]])
    stream = deco([line(184, 146, 184, 190, WATER, 5)], frames=[2, 8])
    return {"frames": 10, "stop": [1, 10], "children": [deco(barrel), filling, stream] +
            [dict(c, frames=[10, 10]) for c in inside] +
            [zone("hit1", (0, 0, 230, 260), (1, 9)), glint((90, 100), (1, 9))]}


def lake_dive(inside, glint):
    """`lake`: the deep water off the pier, a buoy marking it (1); the masks
    go down and a diver's bubbles rise (2 to 19); the Key brought up lies on
    the pier (20)."""
    w, h = 420, 180
    buoy = [line(250, 60, 250, 110, "#ffffff", 2), circle(250, 60, 18, CORAL, "#8a2a14", 3), rect(234, 56, 32, 8, WHITE)]
    bubbles = child(None, None, (250, 120), frames=[2, 19], pointer=False,
                    shapes=[circle(0, 0, 8, None, "#ffffffd0", 3), circle(18, -30, 6, None, "#ffffffc0", 3),
                            circle(-12, -56, 10, None, "#ffffffb0", 3), circle(10, -84, 5, None, "#ffffffa0", 2)],
                    keys=[[2, {"x": 250, "y": 150, "alpha": 0}], [6, {"x": 250, "y": 120, "alpha": 1, "tween": 1}],
                          [12, {"x": 240, "y": 110, "tween": 1}], [19, {"x": 250, "y": 80, "alpha": 0.2, "tween": 1}]])
    return {"frames": 20, "stop": [1, 20], "children": [
        deco(buoy, frames=[1, 19]), bubbles] +
        [dict(c, frames=[20, 20]) for c in inside] +
        [zone("hit2", (160, 20, w - 160, h - 20), (1, 19)), glint((250, 60), (1, 19))]}


def ball_box(sockets, inside, glint):
    """`box` in zoom8: a sea chest with four round holes, each ringed in the
    colour of its Ball (1); the Balls in, its lid lifts (2 to 4) on what it
    keeps (5)."""
    w, h = 600, 300
    holes = []
    for k in range(1, 5):
        c, d = BALLS[k - 1]
        cx = 90 + 140 * (k - 1)
        holes += [circle(cx, 190, 48, "#1a120c", c, 7), circle(cx, 190, 38, None, "#00000070", 4)]
    lid = [rect(-8, 0, w + 16, 90, "#5e7a8a", "#34505e", 4, r=14), rect(20, 18, w - 40, 54, None, "#34505e", 3, r=10),
           rect(w / 2 - 30, 78, 60, 24, BRASS, BRASS_D, 3, r=6)]
    kids = [deco([rim(0, 60, w, h - 60, 14), rect(0, 60, w, h - 60, "#6e8c9c", "#34505e", 5, r=14),
                  line(10, h - 40, w - 10, h - 40, "#34505e", 3)]),
            deco(holes, frames=[1, 4]), deco([rect(16, 80, w - 32, 120, DARK)], frames=[2, 5])]
    kids += [dict(c, frames=[5, 5]) for c in inside] + [dict(c, frames=[1, 4]) for c in sockets]
    kids += [child(None, None, (0, 0), frames=[1, 4], pointer=False, shapes=lid,
                   keys=[[1, {"x": 0, "y": 0, "sy": 1}], [2, {"x": 0, "y": 0, "sy": 1}],
                         [4, {"x": 0, "y": 14, "sy": 0.5, "tween": 1}]]),
             deco([rect(-8, 14, w + 16, 50, "#5e7a8a", "#34505e", 4, r=14)], frames=[5, 5]),
             zone("hit1", (0, 0, w, h), (1, 4)), glint((w - 40, 40), (1, 4))]
    return {"frames": 5, "stop": [1, 5], "children": kids}


def ball_socket(k):
    """Where Ball k goes in the sea chest: empty (1), the Ball rolling in (2 to 10)."""
    return {"frames": 10, "stop": [1, 10], "pointer": False,
            "children": [child(None, None, (0, 0), frames=[2, 10], pointer=False, shapes=placed(ball(k), 0, 0, 1.5),
                               keys=[[2, {"x": 0, "y": -60, "alpha": 0}], [8, {"x": 0, "y": 0, "alpha": 1, "tween": 1}]])]}


def cylinder_view(inside, glint):
    """`pipe` in the Diving Cylinder's inspect view: the cylinder and its
    hose (1); the Goggle clipped on (2 to 4); the Oxygen Masks to take (5)."""
    big = placed(cylinder(), 0, 0, 6) + [path("M60 -150 Q180 -180 200 -60", None, INK, 12),
                                          path("M60 -150 Q180 -180 200 -60", None, "#3fb6a8", 7)]
    clip = child(None, None, (200, -40), frames=[2, 4], pointer=False, shapes=placed(goggle(), 0, 0, 2.5),
                 keys=[[2, {"x": 300, "y": -140, "alpha": 0}], [4, {"x": 200, "y": -40, "alpha": 1, "tween": 1}]])
    return {"frames": 5, "stop": [1, 5], "children": [deco(big, frames=[1, 4]), clip] +
            [dict(c, frames=[5, 5]) for c in inside] +
            [zone("hit1", (-100, -190, 330, 360), (1, 4)), glint((200, -60), (1, 4))]}


# ---- each place's scenery (behind its props)

def scenery_main1():
    """A forest clearing in the morning: pines behind, the hedge with its gate."""
    s = sky_band("#a9d7e8", "#e0f0d8", sun=(980, 150), clouds=((260, 160, 1.0), (700, 120, 0.8)))
    s += hills(430, ["#8fbf8a", "#6fa46a"])
    for x, h in ((60, 300), (180, 360), (330, 280), (1180, 330), (1260, 260)):
        s += pine(x, 430, h)
    s += hedge(780, 150, 420, 290)
    s += ground(420, GRASS, GRASS_D)
    s += [path("M640 720 Q700 560 900 470 L960 470 Q780 560 760 720 Z", "#c9b07a60")]  # a trodden path to the gate
    return s


def scenery_main2():
    """The old stone bridge over a brook: the ruined wall with the tablet,
    the brook in front with its stepping stones."""
    s = sky_band("#b9cfe0", "#e8eef0", clouds=((200, 150, 0.9), (1000, 120, 1.1)))
    s += hills(420, ["#9ab8a0", "#7fa488"])
    s += [rect(260, 110, 760, 330, "#9aa3aa", "#6c7378", 4, r=8), tex(courses(110, 440, 48, 130, 260, 1020), "#7d858c", 2),
          poly([(260, 110), (300, 80), (360, 110)], "#9aa3aa"), poly([(900, 110), (960, 70), (1020, 110)], "#9aa3aa")]
    s += ground(430, "#8aa070", "#5f7448")
    s += water(470, 570)
    return s


def scenery_main3():
    """The orchard: a sunny meadow, a low hedge, the hill behind."""
    s = sky_band("#9fd3f0", "#eef6d8", sun=(640, 130), clouds=((1000, 160, 1.0),))
    s += hills(420, ["#b6d68a", "#98c06a"])
    s += tree(1250, 430, 260)
    s += hedge(880, 300, 390, 130, "#4f8a3a", "#2f5a22")
    s += ground(420, "#9cc25e", "#6d9440", seed=3)
    return s


def scenery_main4():
    """The hedge garden at dusk: tall hedges either side of the arch."""
    s = sky_band("#8e7cc0", "#f0c4b0", clouds=((240, 150, 0.8),))
    s += [circle(1040, 150, 30, "#f5f0d8")]
    s += hedge(0, 120, 460, 330) + hedge(820, 120, 460, 330)
    s += ground(440, "#6f9e52", "#4b7337", seed=5)
    s += [path("M560 720 L600 470 H700 L760 720 Z", "#d8c49a"), path("M600 470 H700", None, "#b8a478", 3)]
    return s


def scenery_main5():
    """The walled flower garden: a terracotta wall, the gate in its middle."""
    s = sky_band("#a8d8f0", "#f4ecd8", sun=(180, 140))
    s += [rect(0, 150, 1280, 290, grad(0, 150, 0, 440, "#e0ad88", "#c98a64")), tex(courses(150, 440, 44, 120), "#b07454", 2),
          rect(0, 138, 1280, 18, "#b8785a", "#8a5038", 2)]
    s += ground(440, "#a4c46a", "#76964a", seed=7)
    return s


def scenery_main6():
    """The vegetable patch by the shed: plank wall, brown beds."""
    s = sky_band("#bfe0f0", "#f4f0dc", clouds=((900, 140, 1.0),))
    s += [rect(0, 130, 1280, 300, grad(0, 130, 0, 430, "#c9a777", "#a4845a")), tex(planks(130, 430, 90), "#8a6a44", 2),
          poly([(0, 130), (640, 60), (1280, 130)], "#9a6a45", "#6a4a30", 3)]
    s += ground(430, SOIL, SOIL_D, tufts=False)
    s += [path("M0 470 H1280", None, "#00000030", 3)]
    return s


def scenery_main7():
    """The lakeside path: the fisherman's hut, the lake glinting beyond."""
    s = sky_band("#9fd0ee", "#e8f4f8", sun=(1060, 120), clouds=((300, 130, 1.0),))
    s += water(330, 440)
    s += [rect(220, 140, 560, 300, "#9a7a5a", "#5e4430", 4), tex(planks(140, 440, 56, 220, 780), "#6e5238", 2),
          poly([(190, 150), (500, 60), (810, 150)], "#6e4a3a", "#4a2e22", 4),
          rect(300, 200, 120, 100, "#cfe6f2", "#5e4430", 5), rect(560, 250, 140, 190, "#4a3424", "#3a2a1c", 4)]
    s += ground(430, "#c8b48a", "#9c865c", tufts=False)
    s += [rect(160, 430, 700, 30, "#a88a5a", "#6e5238", 3)]
    # The sea chest on the porch, a lifebuoy on the wall, an upturned boat and an oar on the sand.
    s += [rect(420, 350, 160, 84, "#2f4a6e", "#1b2c44", 4, r=10), rect(420, 350, 160, 24, "#41628c", "#1b2c44", 3, r=10),
          circle(740, 200, 30, None, CORAL, 14), circle(740, 200, 30, None, WHITE, 4),
          path("M860 540 Q970 470 1080 540 Z", "#c0603a", "#7a3a20", 3), line(870, 536, 1070, 536, "#7a3a20", 3),
          line(900, 560, 1060, 600, "#b08a5a", 8), ellipse(1066, 602, 18, 9, "#b08a5a", "#6e522e", 2),
          ellipse(970, 548, 120, 10, "#00000030")]
    return s


def scenery_main8():
    """The boathouse: teal planks, a rowing boat on the rack, the water door."""
    s = [rect(0, 0, 1280, 440, grad(0, 0, 0, 440, "#5f8c8c", "#466c6c")), tex(planks(0, 440, 64), "#3f6464", 2)]
    s += [rect(960, 140, 170, 260, grad(0, 140, 0, 400, "#9fd0ee", WATER), "#2f4a4a", 6)]
    s += [path("M80 120 Q300 170 520 120 L500 140 Q300 190 100 140 Z", "#c0603a", "#7a3a20", 3)]
    s += [rect(0, 440, 1280, 280, grad(0, 440, 0, 720, "#7a5a40", "#553e2c")), tex(boards(440), "#4a3424", 2)]
    return s


def scenery_main9():
    """The camp at sunset: pines black against the orange sky, the gate."""
    s = sky_band("#f0a868", "#f8d8a0", sun=(640, 330))
    s += hills(430, ["#7a5a6a", "#5a4a5a"])
    for x, h in ((40, 320), (150, 260), (1080, 300), (1220, 340)):
        s += pine(x, 430, h, "#2a3a3a", "#1a2424")
    s += ground(430, "#6e7a44", "#4a532c", seed=9)
    return s


def scenery_main10():
    """The lake shore: blue water to the far hills, a sandy bank, the pier."""
    s = sky_band("#8cc8ee", "#e8f6fa", clouds=((220, 130, 1.1), (760, 100, 0.8)))
    s += hills(330, ["#7fa8a0", "#6a948c"])
    s += water(320, 720, 420, 1280)
    s += [path("M0 330 H440 Q380 450 470 560 V720 H0 Z", grad(0, 330, 0, 720, "#e0d09a", "#b09a66"))]
    s += [rect(560, 420, 440, 26, "#b08a5a", "#6e522e", 3)] + [rect(580 + 90 * i, 446, 12, 70, "#6e522e") for i in range(5)]
    return s


def start_lake():
    """The start menu: the lake at dawn between pines."""
    s = sky_band("#f0b890", "#f8e8c8", h=720, sun=(640, 300))
    s += hills(420, ["#8a9ab8", "#6a7a98"])
    s += water(420, 720)
    s += [path("M0 500 Q200 470 390 530 Q330 640 300 720 H0 Z", grad(0, 480, 0, 720, MOSS, MOSS_D)),
          path("M1280 500 Q1080 470 900 530 Q960 640 990 720 H1280 Z", grad(0, 480, 0, 720, MOSS, MOSS_D))]
    for x, h in ((60, 420), (200, 340), (1100, 380), (1240, 440)):
        s += pine(x, 560, h, "#2a4a3a", "#1a3024")
    return s
