"""Level 9's own drawings: the chocolate factory after closing time. Its item
icons, the look of each room, and the props only this level has (the lobby's
doormat, the wall safes and cabinets, the doors with their coloured locks,
the chocolate spill on the hall floor, the washroom tap, the taped carton,
the delivery van, the chocolate machine with its nut and its bar, the wiring
panel, the security screen), its locks and their clues. level09.py says
what stands where; the kit draws the rest.

Drawing is in stage pixels (1280 x 720). The engine draws the inventory bar
below y 576 and the display keeps the top 100 px and the right column.
"""

import math

from kit.draw import *  # noqa: F401,F403
from kit import items, locks
from kit.room import Surfaces, courses, boards, flagstones, glow, stripes, room_shell, window, lamp

# ---- colours of the factory

COCOA, COCOA_D, COCOA_L = "#6b3f26", "#3e2314", "#9a6440"
MILK, MILK_D = "#c89a6a", "#8a6440"
CREAM, CREAM_D = "#f2e2c4", "#b89c72"
FOAM, FOAM_D = "#f4f8fb", "#9fb4c4"
WATER, WATER_D, WATER_L = "#5aa6d8", "#2f6f9e", "#a8d8f2"
STEEL, STEEL_D = "#b8c0c8", "#6b737b"
COPPER, COPPER_D = "#d08a52", "#8a4e24"
SOAP, SOAP_D = "#d77fb8", "#8e3f76"
VAN, VAN_D = "#e8e4dc", "#8a8a84"
CARD, CARD_D = "#c8a070", "#8a6840"

# The colours of the three doors' locks, and of the keys that open them.
KEY_COLOURS = {1: (GOLD, GOLD_D), 3: (STEEL, STEEL_D), 6: (COPPER, COPPER_D)}

# The looks of the locks, shared with their clues.
SAFE_CASE = dict(fill="#5b636b", edge="#2f353b", inner="#464d54")      # the corridor safe (shapes)
COCOA_CASE = dict(fill="#7a4a2e", edge="#3e2314", inner="#5a3520")     # the tool cabinet's grid
TRAY_CASE = dict(fill="#a8843e", edge="#5e4620", inner="#7a5e2c")      # the sweets tray (sliding)
DICE_CASE = dict(fill="#3d6f8e", edge="#1f3f56", inner="#2f566f")      # the shelf box (dice wheels)
MACHINE_CASE = dict(fill="#8a4e24", edge="#4a2810", inner="#6b3a18")   # the chocolate machine (copper)
SCREW_CASE = dict(fill="#5e6c80", edge="#2f3a48", inner="#46546a")     # the workshop screw box
KEYBOX_CASE = dict(fill="#4f7a5a", edge="#23402c", inner="#3a5e44")    # the washroom key box

# The grid's faces: picture 1 an empty tile, 2 to 5 a coloured shape (each
# its own shape too, so the clue reads without telling colours apart).
CELL_FACES = {2: ("#e4572e", 1), 3: ("#f2c14e", 2), 4: ("#4f86dc", 3), 5: ("#6cc04a", 4)}
# The wiring panel's pairs: socket N<k> has colour k; the plugs M<k> stand
# on the right in this order from the top.
WIRE_COLOURS = {1: ("#e4572e", 1), 2: ("#4f86dc", 3), 3: ("#f2c14e", 2), 4: ("#6cc04a", 4)}
PLUG_ORDER = [3, 1, 4, 2]


# ---- each room's surfaces, for its close-ups too

def tiles(h, w=64, hh=48):
    """Square wall tiles."""
    return "".join(["M0 %dH1280" % y for y in range(hh, int(h), hh)] + ["M%d 0V%d" % (x, h) for x in range(w, 1280, w)])


def pegboard(h):
    return "".join("M%d %dh1" % (x, y) for x in range(40, 1280, 40) for y in range(40, int(h), 40))


def grating(y0, y1=720):
    d = ["M0 %dH1280" % y for y in range(int(y0) + 30, y1, 30)]
    d += ["M%d %dL%d %d" % (640 + i * 60, y0, 640 + i * 110, y1) for i in range(-12, 13)]
    return "".join(d)


def checker(y0, y1=720):
    """Chequered lobby tiles in perspective (lines of the kit's boards)."""
    return boards(y0, y1, 12)


LOOKS = {
    "main1": Surfaces(wall=("#efdcbc", "#d6bf98"), floor=("#7a4a2e", "#4e2c18"), texture=lambda h: stripes(h, 64),
                      lines="#e2cba4", floor_texture=checker),
    "main2": Surfaces(wall=("#e0b8a8", "#c29886"), floor=("#6b4a32", "#45301f"), texture=lambda h: "",
                      lines="#b08878", floor_texture=boards),
    "main3": Surfaces(wall=("#a8b0b8", "#858d96"), floor=("#8c9096", "#60656b"),
                      texture=lambda h: courses(0, h, 60, 180), lines="#7c848c", floor_texture=None),
    "main4": Surfaces(wall=("#e4e8ea", "#c2c9ce"), floor=("#9aa89a", "#6f7d70"), texture=lambda h: tiles(h),
                      lines="#c8ced2", floor_texture=flagstones),
    "main5": Surfaces(wall=("#b8895e", "#94683f"), floor=("#5e4430", "#3e2c1e"),
                      texture=lambda h: "".join("M%d 0V%d" % (x, h) for x in range(80, 1280, 80)), lines="#8a5e3a",
                      floor_texture=boards),
    "main6": Surfaces(wall=("#c8e0ea", "#94bccc"), floor=("#9aa4ad", "#6b747c"), texture=lambda h: tiles(h, 96, 64),
                      lines="#a8ccda", floor_texture=grating),
    "main7": Surfaces(wall=("#a8c4a0", "#86a27e"), floor=("#7a6a8a", "#54486a"), texture=lambda h: stripes(h, 36),
                      lines="#98b690", floor_texture=None),
    "main8": Surfaces(wall=("#7a5240", "#583a2c"), floor=("#6b6f74", "#45494e"),
                      texture=lambda h: courses(0, h, 48, 128), lines="#6a4636", floor_texture=grating),
    "main9": Surfaces(wall=("#9ed2cc", "#76b2aa"), floor=("#e4ecee", "#b4c2c6"), texture=lambda h: tiles(h, 56, 56),
                      lines="#86c2ba", floor_texture=flagstones),
    "main10": Surfaces(wall=("#8a98ac", "#66748a"), floor=("#7a5a3e", "#523a26"), texture=pegboard,
                       lines="#4a566a", floor_texture=boards),
}


def shell(room, **kw):
    return room_shell(LOOKS[room], **kw)


# ---- item icons, about 56 px across, centred on (0, 0)

def key(n):
    c, e = KEY_COLOURS[n]
    return items.key(c, e)


def van_key():
    """The van's key: a black fob with a button and a steel blade."""
    return [rect(-28, -16, 30, 32, "#2a2f3a", INK, 2.5, r=10), circle(-13, 0, 6, "#e4572e", INK, 1.5),
            rect(0, -5, 28, 10, STEEL, STEEL_D, 2, r=2), rect(8, 3, 4, 6, STEEL_D), rect(16, 3, 4, 5, STEEL_D),
            circle(-26, -14, 5, None, METAL, 2)]


def spanner():
    """An open-ended spanner: its handle and a C-shaped jaw (a polygon, so it
    can be drawn anywhere at any size)."""
    cx, cy, r = 14, -14, 14
    gap = math.radians(-45)  # the jaw opens up and to the right
    outer = [(cx + r * math.cos(gap + a), cy + r * math.sin(gap + a))
             for a in [math.radians(d) for d in range(30, 331, 30)]]
    inner = [(cx + 6 * math.cos(gap + math.radians(40)), cy + 6 * math.sin(gap + math.radians(40))),
             (cx + 6 * math.cos(gap - math.radians(40)), cy + 6 * math.sin(gap - math.radians(40)))]
    return [line(-18, 22, 8, -4, STEEL_D, 12), line(-18, 22, 8, -4, STEEL, 8),
            poly(outer + inner[::-1], STEEL, STEEL_D, 2.5),
            circle(-20, 24, 7, STEEL, STEEL_D, 2.5), circle(-20, 24, 3, STEEL_D)]


def mop():
    """A string mop: a long handle and a bundle of strands fanning out below
    its clamp."""
    strands = [line(4, 10, 4 + dx, 32, "#8a969e", 6) for dx in (-14, -7, 0, 7, 14)] + \
        [line(4, 10, 4 + dx, 31, "#eef2f4", 3.5) for dx in (-14, -7, 0, 7, 14)]
    return [line(-16, -32, 4, 6, WOOD, 5), line(-16, -32, 4, 6, WOOD_D, 1.5)] + strands + \
        [rect(-6, 2, 20, 10, STEEL, STEEL_D, 2, r=3)]


def soap_liquid():
    return [rect(-14, -10, 28, 38, SOAP, SOAP_D, 2.5, r=6), rect(-6, -20, 12, 10, WHITE, INK, 2),
            rect(-12, -26, 22, 6, WHITE, INK, 2, r=2), line(10, -23, 18, -23, INK, 3),
            rect(-9, 2, 18, 14, "#fbe0f0", SOAP_D, 1.5, r=3), circle(0, 9, 3, SOAP_D)]


def valve():
    """A red handwheel with four spokes."""
    return [circle(0, 0, 24, None, "#9e3516", 9), circle(0, 0, 24, None, CORAL, 5),
            line(-22, 0, 22, 0, "#9e3516", 5), line(0, -22, 0, 22, "#9e3516", 5),
            circle(0, 0, 8, METAL, IRON, 2.5)]


def screwdriver():
    return [rect(-6, -28, 12, 24, "#f2c14e", GOLD_D, 2.5, r=5), rect(-4, -26, 3, 20, "#fff0b0"),
            rect(-2, -4, 4, 26, STEEL, STEEL_D, 1.5), poly([(-3, 22), (3, 22), (1, 28), (-1, 28)], STEEL_D)]


def knife():
    """A kitchen knife: a broad steel blade and a black handle with rivets."""
    return [poly([(-6, -2), (18, -30), (28, -26), (6, 6)], "#dfe6ea", IRON, 2),
            line(-2, 0, 20, -25, "#ffffff90", 1.5),
            poly([(-6, -2), (6, 6), (-16, 28), (-28, 18)], "#2a2f3a", INK, 2),
            circle(-12, 16, 2.5, METAL), circle(-5, 8, 2.5, METAL)]


def bucket(full=None):
    """A blue bucket: empty, or full of water or of soapy water."""
    s = [{"path": "M-18 -14Q0 -34 18 -14", "stroke": INK, "sw": 2.5},
         poly([(-22, -12), (22, -12), (16, 24), (-16, 24)], "#4f86dc", "#2a4f8e", 2.5),
         ellipse(0, -12, 22, 6, "#2a4f8e", "#2a4f8e", 2)]
    if full == "water":
        s.append(ellipse(0, -12, 19, 4, WATER_L))
    if full == "soap":
        s += [ellipse(0, -12, 20, 5, FOAM), circle(-10, -16, 7, FOAM, FOAM_D, 1.5), circle(2, -20, 8, FOAM, FOAM_D, 1.5),
              circle(12, -15, 6, FOAM, FOAM_D, 1.5), circle(-2, -30, 3, FOAM, FOAM_D, 1)]
    return s


ICONS = {1: lambda: key(1), 2: spanner, 3: lambda: key(3), 4: mop, 5: soap_liquid, 6: lambda: key(6), 7: valve,
         8: screwdriver, 9: knife, 10: bucket, 11: van_key, 12: lambda: bucket("soap")}


# ---- faces of the locks, drawn around (cx, cy)

def dice(k, cx=0, cy=0, s=30, c=INK):
    """A die's face: k pips (1 to 6) in a square of 2s."""
    at = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)], 4: [(-1, -1), (1, -1), (-1, 1), (1, 1)],
          5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)], 6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}[k]
    return [rect(cx - s, cy - s, 2 * s, 2 * s, WHITE, INK, 2, r=s * 0.3)] + \
        [circle(cx + dx * s * 0.55, cy + dy * s * 0.55, s * 0.17, c) for dx, dy in at]


def cell_face(k, cx=0, cy=0, r=24):
    """The grid's picture k: nothing (1) or its coloured shape."""
    if k == 1:
        return []
    colour, shape = CELL_FACES[k]
    return locks.face(shape, cx, cy, r, colour) + [dict(sh, stroke=INK, sw=2) for sh in locks.face(shape, cx, cy, r, colour)]


def sweet(k, cx=0, cy=0, size=96):
    """A tile of the sweets tray: a chocolate square with its number."""
    h = size / 2
    return [rect(cx - h + 2, cy - h + 6, size - 4, size - 4, "#00000055", r=12),
            rect(cx - h + 2, cy - h + 2, size - 4, size - 4, grad(0, cy - h, 0, cy + h, COCOA_L, COCOA), COCOA_D, 3, r=12),
            rect(cx - h + 12, cy - h + 12, size - 24, size - 24, None, "#c8946a", 2, r=8)] + \
        locks.digit(k, cx, cy, size * 0.5, CREAM)


def plug_mark(k, cx, cy, r=16):
    colour, shape = WIRE_COLOURS[k]
    return [circle(cx, cy, r + 8, "#1a1f26", "#9aa4ad", 2)] + \
        [dict(sh, stroke=INK, sw=2) for sh in locks.face(shape, cx, cy, r, colour)]


# ---- scenery

def sign(x, y, w, h, fill, edge, shapes=()):
    return [rect(x + 4, y + 6, w, h, "#00000040", r=10), rect(x, y, w, h, fill, edge, 3, r=10)] + list(shapes)


def pipe(x0, y0, x1, y1, c=COPPER, d=COPPER_D, w=18):
    return [line(x0, y0, x1, y1, d, w + 4), line(x0, y0, x1, y1, c, w), line(x0, y0, x1, y1, "#ffffff30", w / 4)]


def logo(cx, cy, k=1.0, behind="#efdcbc"):
    """The factory's sign: a chocolate bar with a bite out of it (the bite in
    the colour behind it)."""
    s = [rect(-60, -26, 120, 52, COCOA, COCOA_D, 3, r=8)] + \
        [rect(-52 + 26 * i, -18, 22, 16, COCOA_L, COCOA_D, 1.5, r=3) for i in range(4)] + \
        [rect(-52 + 26 * i, 2, 22, 16, COCOA_L, COCOA_D, 1.5, r=3) for i in range(4)] + \
        [circle(60, -26, 16, behind), circle(44, -28, 10, behind)]
    return placed(s, cx, cy, k)


def scenery_main1():
    """The lobby: cream wallpaper over a chocolate wainscot, the factory's
    sign, a reception desk, a window on the night, a chequered floor."""
    return shell("main1", wall_extra=[rect(0, 330, 1280, 100, COCOA, COCOA_D, 3), line(0, 334, 1280, 334, COCOA_L, 3)] +
                 window(880, 110, 170, 140, sky=("#2a3a5a", "#4a5a7a")) +
                 sign(440, 118, 300, 90, CREAM, COCOA_D, logo(590, 163, 0.9, CREAM)) +
                 [rect(780, 300, 300, 130, WOOD, WOOD_D, 3, r=6), rect(770, 290, 320, 18, COCOA_L, COCOA_D, 3, r=6),
                  rect(800, 330, 260, 60, None, WOOD_D, 2, r=6)] + glow(300, 90, 160),
                 skirt=COCOA_D,
                 floor_extra=[shadow(930, 446, 170, 14)])


def scenery_main2():
    """The corridor: pink plaster, a row of framed adverts, lamps."""
    ads = []
    for x, c in ((960, "#e4a0b8"),):
        ads += sign(x, 120, 110, 140, c, COCOA_D, [rect(x + 15, 150, 80, 50, COCOA, COCOA_D, 2, r=6),
                                                   circle(x + 55, 225, 14, CREAM, COCOA_D, 2)])
    return shell("main2", wall_extra=[rect(0, 380, 1280, 50, "#b08878"), line(0, 380, 1280, 380, "#d8b0a0", 3)] + ads +
                 lamp(460, 0, 40) + lamp(1000, 0, 40), skirt=COCOA_D)


def hazard(x, y, w, h):
    d = "".join("M%d %dl%d %d" % (x + i, y + h, h, -h) for i in range(-h, w, 28))
    return [rect(x, y, w, h, GOLD), {"path": d, "stroke": INK, "sw": 10}, rect(x, y, w, h, None, INK, 2)]


def scenery_main3():
    """The loading bay: concrete blocks, the roller door of the bay and its
    hazard stripes, a ramp."""
    door = [rect(480, 60, 640, 370, "#4a5058", "#2f353b", 4)] + \
        [line(480, y, 1120, y, "#3a4048", 3) for y in range(80, 430, 24)] + hazard(470, 40, 660, 22)
    return shell("main3", wall_extra=door + hazard(0, 400, 460, 18), skirt="#5e656b",
                 floor_extra=[rect(420, 430, 760, 24, "#6f747a"), shadow(800, 520, 330, 20)])


def scenery_main4():
    """The production hall: white tiles, a long steel bench under the window
    band, pipes along the ceiling."""
    return shell("main4", wall_extra=pipe(0, 70, 1280, 70, STEEL, STEEL_D, 16) + pipe(0, 96, 1280, 96) +
                 [rect(0, 420, 1280, 10, "#9aa4ad")], skirt="#7d8590",
                 floor_extra=[shadow(640, 440, 300, 12)])


def shelf(x, y, w):
    return [rect(x, y, w, 14, WOOD, WOOD_D, 2, r=3), rect(x + 12, y + 14, 10, 22, WOOD_D),
            rect(x + w - 22, y + 14, 10, 22, WOOD_D)]


def scenery_main5():
    """The storeroom: plank walls, shelves of cocoa sacks and tins."""
    sacks = []
    for x in (230, 470):
        sacks += [ellipse(x + 40, 420, 46, 14, SHADOW), poly([(x, 420), (x + 8, 330), (x + 72, 330), (x + 80, 420)],
                                                            "#c8a878", "#8a6a44", 3),
                  ellipse(x + 40, 376, 14, 22, COCOA, COCOA_D, 2), line(x + 40, 356, x + 40, 396, COCOA_D, 2)]
    # Cocoa tins, all alike, so that no one reads an order into them.
    tins = sum([[rect(700 + 44 * i, 300, 36, 46, COPPER, COPPER_D, 2, r=4),
                 rect(700 + 44 * i, 314, 36, 16, CREAM, COPPER_D, 1.5),
                 ellipse(718 + 44 * i, 322, 5, 7, COCOA)] for i in range(6)], [])
    return shell("main5", wall_extra=shelf(690, 346, 280) + tins + sacks, skirt=COCOA_D)


def scenery_main6():
    """The cold store: icy tiles, frosted racks, a fan in the wall."""
    fan = [circle(1000, 160, 80, "#dfeef4", "#6b8a9a", 5)] + \
        [ellipse(1000 + 36 * dx, 160 + 36 * dy, 30, 12, "#a8ccda", "#6b8a9a", 2) for dx, dy in
         ((1, 0), (-1, 0), (0, 1), (0, -1))] + [circle(1000, 160, 12, "#6b8a9a")]
    racks = []
    for x in (120, 300):
        racks += [rect(x, 150, 120, 280, None, "#6b8a9a", 5)] + [line(x, y, x + 120, y, "#6b8a9a", 4)
                                                                for y in (220, 290, 360)] + \
            [rect(x + 14, y - 30, 40, 28, CREAM, CREAM_D, 2, r=4) for y in (220, 290, 360)]
    frost = [circle(x, 40, 30, "#ffffff30") for x in range(60, 1280, 140)]
    return shell("main6", wall_extra=fan + racks + frost, skirt="#6b8a9a")


def scenery_main7():
    """The office: green striped paper, a desk with a lamp, a clock."""
    clock = [circle(1000, 150, 50, WHITE, INK, 4), line(1000, 150, 1000, 116, INK, 4), line(1000, 150, 1024, 160, INK, 4)]
    return shell("main7", wall_extra=clock + [rect(700, 300, 380, 130, WOOD, WOOD_D, 3, r=6),
                                              rect(690, 290, 400, 16, COCOA_L, COCOA_D, 3, r=6)] +
                 lamp(880, 0, 60), skirt=COCOA_D, floor_extra=[shadow(890, 446, 210, 14)])


def scenery_main8():
    """The machine room: dark brick, copper pipes, the big melting tank."""
    tank = [rect(140, 100, 240, 330, COPPER, COPPER_D, 5, r=30), rect(160, 130, 200, 40, "#ffffff20", r=12),
            circle(260, 270, 50, "#3a2010", COPPER_D, 5), circle(260, 270, 36, COCOA, COCOA_D, 3)]
    return shell("main8", wall_extra=pipe(380, 150, 480, 150) + pipe(0, 80, 1280, 80) +
                 tank, skirt="#3a2418")


def scenery_main9():
    """The washroom: turquoise tiles, a mirror, a towel rail."""
    mirror = [rect(800, 110, 180, 150, "#dff2f6", STEEL_D, 6, r=10), poly([(830, 250), (900, 120), (930, 120),
                                                                            (860, 250)], "#ffffff70")]
    return shell("main9", wall_extra=mirror + [line(1030, 300, 1150, 300, STEEL_D, 6),
                                               rect(1050, 300, 70, 90, "#e4a0b8", "#a86080", 2, r=4)],
                 skirt="#5e9e96")


def scenery_main10():
    """The workshop: a pegboard of tools over a long workbench."""
    tools = [line(700, 140, 700, 220, WOOD_D, 8), rect(686, 120, 28, 26, STEEL, STEEL_D, 2),
             line(780, 130, 780, 230, STEEL_D, 6), circle(780, 130, 14, None, STEEL_D, 6),
             line(860, 140, 880, 230, "#e4572e", 8), line(940, 130, 940, 220, STEEL_D, 5)]
    bench = [rect(560, 320, 620, 26, WOOD, WOOD_D, 3, r=4), rect(580, 346, 24, 84, WOOD_D),
             rect(1140, 346, 24, 84, WOOD_D)]
    return shell("main10", wall_extra=tools + bench, skirt=WOOD_D, floor_extra=[shadow(870, 440, 320, 12)])


SCENERY = {"main1": scenery_main1, "main2": scenery_main2, "main3": scenery_main3, "main4": scenery_main4,
           "main5": scenery_main5, "main6": scenery_main6, "main7": scenery_main7, "main8": scenery_main8,
           "main9": scenery_main9, "main10": scenery_main10}


# ---- props (picture 1 waiting, an animation from 2, the last picture done)

def target(frames, parts, box, hit_name, glint=None, glint_at=None, hit_frames=None, stops=None):
    """A drop target: its parts, its hit zone over `hit_frames` (1 to the
    picture before the last) and its sparkle holder over the same pictures."""
    hf = hit_frames or (1, frames - 1)
    x, y, w, h = box
    kids = list(parts) + [zone(hit_name, box, hf)]
    if glint:
        kids.append(glint(glint_at or (x + w / 2, y + h / 2), hf))
    return {"frames": frames, "stop": list(stops or [1, frames]), "children": kids}


def doormat(key_obj, glint):
    """The lobby's doormat: a tap lifts its corner (2-10), holds it up with
    the Key showing beneath (10-76) and lets it fall back (90, round to 1)."""
    frames = 90
    mat = child(None, None, (0, 70), frames=[1, frames], pointer=False,
                keys=[[1, {"y": 70, "sy": 1}], [2, {"y": 70, "sy": 1}], [10, {"y": -4, "sy": 0.3, "tween": 1}],
                      [76, {"y": -4, "sy": 0.3}], [90, {"y": 70, "sy": 1, "tween": 1}]],
                shapes=[rect(0, -70, 260, 70, "#7a5a3a", "#4a3420", 3, r=8),
                        rect(12, -60, 236, 50, None, "#a8845a", 3, r=6),
                        ] + [rect(30 + 44 * i, -48, 24, 26, None, "#c8a878", 3, r=4) for i in range(5)])
    under = deco([rect(0, 0, 260, 70, "#3a2a1e", r=8)], frames=[2, frames])
    return {"frames": frames, "stop": [1], "children": [
        deco([shadow(130, 72, 140, 10)]), under, dict(key_obj, at=[130, 36], frames=[2, frames]), mat,
        zone("mc", (0, 0, 260, 70), (1, 1)), glint((200, 36), (1, 1))]}


def intro_note(button="btn"):
    """The note left for the night shift, in pictures alone (it follows no
    language): the machine makes a bar, a key opens the van, the van drives
    out. Its button is a tick."""
    x, y, w, h = 340, 130, 600, 380
    s = [rect(0, 0, 1280, 720, "#0b1016b3"), rect(x + 6, y + 10, w, h, "#00000055", r=16),
         rect(x, y, w, h, CREAM, CREAM_D, 4, r=16), rect(x, y, w, 64, COCOA, COCOA_D, 3, r=16)]
    s += logo(x + w / 2, y + 32, 0.45, COCOA)
    # The three steps, with arrows between.
    s += placed(machine_icon(), x + 110, y + 180, 1.0)
    s += placed(van_key(), x + 300, y + 180, 1.5)
    s += placed(van_icon(), x + 490, y + 180, 0.8)
    for ax in (x + 195, x + 385):
        s += [poly([(ax - 16, y + 164), (ax + 10, y + 180), (ax - 16, y + 196)], COCOA, COCOA_D, 2)]
    tick = {"hand": True, "childrenPointer": False, "shapes": [
        rect(0, 4, 200, 72, "#00000055", r=36), rect(0, 0, 200, 72, TEAL, TEAL_D, 3, r=36),
        {"path": "M74 36l18 18l36 -36", "stroke": WHITE, "sw": 9}, hit(0, 0, 200, 72)]}
    return {"children": [deco(s), child(button, None, (x + w / 2 - 100, y + h - 104), **tick)]}


def machine_icon():
    return [rect(-60, -50, 120, 90, COPPER, COPPER_D, 4, r=12), rect(-20, 40, 40, 20, STEEL, STEEL_D, 3),
            circle(-30, -20, 10, "#ffdf80", COPPER_D, 2), circle(0, -20, 10, LEAF, COPPER_D, 2),
            rect(-50, 62, 100, 24, COCOA, COCOA_D, 3, r=5)]


def van_icon():
    return [rect(-110, -60, 150, 100, VAN, VAN_D, 4, r=10), poly([(40, -30), (90, -30), (110, 10), (110, 40), (40, 40)],
                                                                  VAN, VAN_D, 4),
            poly([(50, -22), (86, -22), (100, 6), (50, 6)], "#8fb8d4", VAN_D, 2),
            circle(-70, 44, 20, INK), circle(70, 44, 20, INK), circle(-70, 44, 8, METAL), circle(70, 44, 8, METAL),
            rect(-96, -44, 120, 36, COCOA, COCOA_D, 2, r=6)]


def door(w, h, n, exit_child, hit_name, glint, wood=WOOD):
    """A door with a lock plate in the colour of its key (n): shut on
    picture 1, it swings open over 2 to 4, and on 5 the way through it shows
    on the light beyond."""
    c, e = KEY_COLOURS[n]
    last = 5
    kids = [deco([rim(-12, -12, w + 24, h + 22, 2), rect(-12, -12, w + 24, h + 22, DWOOD, WOOD_D, 4),
                  rect(0, 0, w, h, DARK)]),
            deco([rect(0, 0, w, h, "#fff6cc30")], frames=[last, last]),
            child(exit_child[0], exit_child[1], exit_child[2], frames=[last, last]),
            child(None, None, (0, 0), frames=[1, last - 1], pointer=False,
                  keys=[[1, {"sx": 1}], [last - 1, {"sx": 0.12, "tween": 1}]],
                  shapes=[rect(0, 0, w, h, wood, WOOD_D, 3), rect(20, 24, w - 40, h * 0.36, None, WOOD_D, 3, r=8),
                          rect(20, 36 + h * 0.4, w - 40, h * 0.44, None, WOOD_D, 3, r=8),
                          rect(w - 46, h / 2 - 30, 32, 60, c, e, 3, r=6), circle(w - 30, h / 2 - 8, 6, INK),
                          rect(w - 32, h / 2 - 8, 4, 16, INK)]),
            zone(hit_name, (-10, -10, w + 20, h + 20), (1, last - 1)),
            glint((w - 30, h / 2), (1, last - 1))]
    return {"frames": last, "stop": [1, last], "children": kids}


def wall_box(w, h, spot, inside, look, glint_at=None):
    """A box that a puzzle opens (a reveal): shut on picture 1 with its
    close-up spot on it, open on picture 5 with what lies inside. look: the
    case colours of its lock, so the box reads as the lock's."""
    kids = [deco([rim(0, 0, w, h, 12), rect(6, 10, w, h, "#00000050", r=12),
                  rect(0, 0, w, h, look["fill"], look["edge"], 4, r=12),
                  rect(14, 14, w - 28, h - 28, look["inner"], r=8)]),
            deco([rect(14, 14, w - 28, h - 28, DARK, r=8), rect(w - 22, 10, 22, h - 20, look["fill"], look["edge"], 3,
                                                               r=6)], frames=[5, 5])]
    kids += [dict(c, frames=[5, 5]) for c in inside]
    kids.append(dict(spot, frames=[1, 4]))
    # Where the box lies, for the hint pictures (draws nothing).
    return {"frames": 5, "stop": [1, 5], "shapes": [rect(0, 0, w, h)], "children": kids}


def spill(spot5, glint):
    """The chocolate spill on the hall floor: sticky brown puddles over a
    painted floor hatch. The Soap Water foams it (2-9) and it waits (10); the
    Mop wipes it away (11-54) and the hatch shows, with its close-up spot (55)."""
    w, h = 520, 120
    hatch = [rect(60, 10, 400, 100, "#d8dcd8", "#7d8590", 4, r=6), rect(72, 22, 376, 76, None, "#a8b0b0", 2, r=4)] + \
        [rect(86 + 90 * i, 34, 70, 52, ["#e4572e", "#f2c14e", "#4f86dc", "#6cc04a"][i] + "60", None, r=4)
         for i in range(4)]
    blobs = [ellipse(260, 60, 250, 56, COCOA, COCOA_D, 3), ellipse(120, 40, 90, 30, COCOA_L),
             ellipse(360, 80, 110, 26, "#7a4a2e"), ellipse(60, 90, 50, 20, COCOA, COCOA_D, 2),
             ellipse(470, 30, 40, 16, COCOA, COCOA_D, 2), ellipse(200, 50, 40, 10, "#b07a50")]
    mess = child(None, None, (0, 0), frames=[1, 54], pointer=False,
                 keys=[[1, {"alpha": 1}], [11, {"alpha": 1}], [52, {"alpha": 0, "tween": 1}]], shapes=blobs)
    foam = child(None, None, (0, 0), frames=[2, 54], pointer=False,
                 keys=[[2, {"alpha": 0}], [9, {"alpha": 1, "tween": 1}], [11, {"alpha": 1}],
                       [50, {"alpha": 0, "tween": 1}]],
                 shapes=[circle(40 + 44 * i, 40 + 30 * (i % 3), 18 + 6 * (i % 2), FOAM, FOAM_D, 2) for i in range(11)])
    pour = child(None, None, (380, -60), frames=[2, 9], pointer=False,
                 keys=[[2, {"rotation": 0}], [6, {"rotation": -60, "tween": 1}], [9, {"rotation": -60, "alpha": 0,
                                                                                      "tween": 1}]],
                 shapes=placed(bucket("soap"), 0, 0, 1.6))
    swipe = [[11, {"x": 60, "y": 20}]]
    for i, f in enumerate(range(16, 52, 6)):
        swipe.append([f, {"x": 440 if i % 2 == 0 else 60, "y": 20 + 8 * i, "tween": 1}])
    mopping = child(None, None, (60, 20), frames=[11, 54], pointer=False, keys=swipe + [[54, {"alpha": 0, "tween": 1}]],
                    shapes=placed(mop(), 0, 0, 2.2))
    shine = deco([rect(60, 10, 400, 100, "#ffffff40", r=6)], frames=[53, 55])
    return target(55, [deco(hatch), mess, foam, pour, mopping, shine, dict(spot5, frames=[55, 55])], (0, 0, w, h),
                  "hit1", glint=glint, glint_at=(260, 60))


def washbasin(soap_obj, glint):
    """The washroom basin under a tap whose handle is missing. The Valve goes
    on (2, 3); the Bucket goes under the tap and fills with water (4-34, 35);
    the Soap Liquid pours in and foams it up (36-74), and the bucket of Soap
    Water waits under the tap (75)."""
    basin = [rect(20, 150, 300, 30, WHITE, STEEL_D, 3, r=10), poly([(40, 180), (300, 180), (270, 300), (70, 300)],
                                                                    "#f4f8fb", STEEL_D, 3),
             rect(150, 300, 40, 120, "#dfe6ea", STEEL_D, 3), ellipse(170, 160, 120, 10, "#cfd8dc")]
    tap_body = [rect(150, 40, 40, 20, STEEL, STEEL_D, 3, r=4), {"path": "M170 60V100Q170 120 200 120H220",
                                                                  "stroke": STEEL_D, "sw": 20},
                {"path": "M170 60V100Q170 120 200 120H220", "stroke": STEEL, "sw": 14},
                rect(160, 22, 20, 20, STEEL_D, INK, 2)]
    ring = "".join("M%g %gL%g %g" % (170 + 22 * math.cos(a), 14 + 22 * math.sin(a), 170 + 22 * math.cos(a + 0.4),
                                       14 + 22 * math.sin(a + 0.4)) for a in [i * 0.785 for i in range(8)])
    stem_bare = deco([rect(164, 6, 12, 18, STEEL_D, INK, 2), {"path": ring, "stroke": GOLD, "sw": 3}], frames=[1, 1])
    handle = child(None, None, (170, 14), frames=[2, 75], pointer=False,
                   keys=[[2, {"rotation": 0}], [4, {"rotation": 0}], [14, {"rotation": 180, "tween": 1}],
                         [36, {"rotation": 180}], [74, {"rotation": 360, "tween": 1}]],
                   shapes=placed(valve(), 0, 0, 0.9))
    stream = child(None, None, (214, 126), frames=[14, 34], pointer=False,
                   keys=[[14, {"sy": 0.1}], [18, {"sy": 1, "tween": 1}], [30, {"sy": 1}], [34, {"sy": 0.1, "tween": 1}]],
                   shapes=[rect(-4, 0, 8, 100, WATER + "d0")])
    pail = child(None, None, (214, 260), frames=[4, 74], pointer=False,
                 keys=[[4, {"y": 150, "alpha": 0}], [12, {"y": 260, "alpha": 1, "tween": 1}]],
                 shapes=placed(bucket(), 0, 0, 1.6))
    water = child(None, None, (214, 248), frames=[18, 74], pointer=False,
                  keys=[[18, {"sx": 0.2, "alpha": 0}], [34, {"sx": 1, "alpha": 1, "tween": 1}]],
                  shapes=[ellipse(0, 0, 30, 7, WATER_L)])
    bottle = child(None, None, (280, 150), frames=[36, 60], pointer=False,
                   keys=[[36, {"rotation": 0, "alpha": 0}], [40, {"alpha": 1, "tween": 1}],
                         [46, {"rotation": -110, "tween": 1}], [56, {"rotation": -110}],
                         [60, {"rotation": -110, "alpha": 0, "tween": 1}]],
                   shapes=placed(soap_liquid(), 0, 0, 1.4))
    foam = child(None, None, (214, 242), frames=[50, 74], pointer=False,
                 keys=[[50, {"sx": 0.2, "sy": 0.2}], [72, {"sx": 1, "sy": 1, "tween": 1}]],
                 shapes=[circle(-18, -6, 12, FOAM, FOAM_D, 1.5), circle(2, -14, 14, FOAM, FOAM_D, 1.5),
                         circle(20, -6, 11, FOAM, FOAM_D, 1.5)])
    return target(75, [deco(basin), deco(tap_body), stem_bare, handle, stream, pail, water, bottle, foam,
                       dict(soap_obj, at=[214, 258], frames=[75, 75])],
                  (20, 0, 300, 300), "hit1", glint=glint, glint_at=(170, 90), stops=[1, 3, 35, 75])


def fragile(cx, cy, c):
    """The handle-with-care mark: a wine glass, drawn around (cx, cy)."""
    return [poly([(cx - 22, cy - 36), (cx + 22, cy - 36), (cx + 16, cy - 8), (cx - 16, cy - 8)], c),
            ellipse(cx, cy - 8, 16, 8, c), line(cx, cy - 4, cx, cy + 26, c, 6), line(cx - 16, cy + 28, cx + 16, cy + 28, c, 6)]


def carton(valve_obj, glint):
    """A carton taped shut in the cold store; the Knife slits the tape (2-4)
    and the flaps open on the Valve (5)."""
    w, h = 240, 170
    body = [rect(6, 10, w, h, "#00000050", r=6), rect(0, 0, w, h, CARD, CARD_D, 3, r=6),
            line(0, 50, w, 50, CARD_D, 2)] + fragile(w / 2, 110, "#9e3516")
    tape = deco([rect(w / 2 - 22, 0, 44, 60, "#e8d8a8c0", "#b8a878", 2)], frames=[1, 3])
    slit = deco([line(w / 2, 4, w / 2, 56, INK, 3)], frames=[3, 4])
    cut = child(None, None, (w / 2 + 30, -30), frames=[2, 4], pointer=False,
                keys=[[2, {"y": -40}], [4, {"y": 40, "tween": 1}]], shapes=placed(knife(), 0, 0, 1.4))
    open_flaps = deco([rect(0, 0, w, 50, "#2a1c12"), poly([(0, 0), (-40, -50), (w / 2 - 10, -50), (w / 2, 0)], CARD,
                                                           CARD_D, 3),
                       poly([(w / 2, 0), (w / 2 + 10, -50), (w + 40, -50), (w, 0)], CARD, CARD_D, 3)], frames=[5, 5])
    return target(5, [deco(body), tape, slit, cut, open_flaps, dict(valve_obj, at=[w / 2, 20], frames=[5, 5])],
                  (0, -10, w, h + 10), "hit1", glint=glint, glint_at=(w / 2, 80))


def delivery_van(glint):
    """The delivery van in the bay, its cab door locked. The Van Key starts it:
    the lights come on (2-20), the roller door rolls up and the van drives out
    (20-67); the bay stands empty with daylight beyond (68)."""
    w, h = 560, 300
    body = [rect(0, 40, 380, 220, VAN, VAN_D, 4, r=14), poly([(380, 100), (480, 100), (540, 180), (540, 260), (380, 260)],
                                                             VAN, VAN_D, 4),
            poly([(395, 112), (470, 112), (520, 180), (395, 180)], "#8fb8d4", VAN_D, 3),
            rect(30, 70, 320, 100, COCOA, COCOA_D, 3, r=10)] + logo(190, 120, 1.2, COCOA) + \
        [circle(110, 262, 40, INK), circle(440, 262, 40, INK), circle(110, 262, 16, METAL), circle(440, 262, 16, METAL),
         rect(396, 196, 30, 40, STEEL, STEEL_D, 2, r=5), circle(411, 210, 5, INK), rect(409, 210, 4, 14, INK),
         rect(530, 200, 16, 30, "#ffdf80", GOLD_D, 2, r=4)]
    drive = [[34, {"x": 0, "y": 0, "sx": 1, "sy": 1, "alpha": 1}],
             [67, {"x": 200, "y": 40, "sx": 0.3, "sy": 0.3, "alpha": 0, "tween": 1}]]
    van = child(None, None, (0, 0), frames=[1, 67], pointer=False, keys=[[1, {"x": 0}]] + drive, shapes=body)
    lights = child(None, None, (0, 0), frames=[2, 67], pointer=False,
                   keys=[[2, {"alpha": 0}], [12, {"alpha": 1, "tween": 1}]] + drive,
                   shapes=[poly([(546, 206), (700, 160), (700, 280), (546, 226)], "#fff6cc60"),
                           rect(530, 200, 16, 30, "#fffbe6", GOLD, 2, r=4)])
    # The bay's roller door behind the van rolls up on the night outside.
    night = deco([rect(-20, -130, 640, 370, grad(0, -130, 0, 240, "#1f2a4a", "#4a5a7a")),
                  circle(480, -60, 24, "#fff2c8")], frames=[1, 68])
    roller = child(None, None, (-20, -130), frames=[1, 68], pointer=False,
                   keys=[[1, {"sy": 1}], [18, {"sy": 1}], [34, {"sy": 0.05, "tween": 1}]],
                   shapes=[rect(0, 0, 640, 370, "#4a5058", "#2f353b", 4)] +
                   [line(0, y, 640, y, "#3a4048", 3) for y in range(20, 370, 24)])
    return target(68, [night, roller, van, lights], (380, 100, 170, 170), "hit1", glint=glint, glint_at=(411, 216))


def coupling():
    """The machine's drive nut (`con`): loose, with the shape of the spanner
    that fits it dashed beside it (1), or tightened (2)."""
    nut = [poly([(-26, -15), (0, -30), (26, -15), (26, 15), (0, 30), (-26, 15)], STEEL, STEEL_D, 3),
           circle(0, 0, 11, STEEL_D, INK, 2)]
    ghost = [dict(sh, fill="#f2c14e40" if sh.get("fill") else None, stroke="#f2c14e") for sh in
             placed(spanner(), 46, 4, 0.9)]
    loose = fr(nut + ghost, 1)
    tight = fr(nut + [circle(30, -26, 10, LEAF, LEAF_D, 2)], 2)
    return {"frames": 2, "stop": [1, 2], "shapes": [rect(-44, -44, 120, 88, "#2a1c12", COPPER_D, 3, r=12)] + loose +
            tight + [rect(-44, -44, 120, 88, hit=False)]}


def chocolate_bar(shapes_row, cx, cy, k=1.0):
    """The bar the machine makes, its squares embossed with the safe's shapes."""
    s = [rect(-150, -52, 300, 104, COCOA, COCOA_D, 4, r=12)]
    for i, f in enumerate(shapes_row):
        x = -112 + 75 * i
        s += [rect(x - 32, -40, 64, 80, COCOA_L, COCOA_D, 2, r=8)] + locks.face(f, x, 0, 28, CREAM) + \
            [dict(sh, stroke=COCOA_D, sw=2) for sh in locks.face(f, x, 0, 28, CREAM)]
    return placed(s, cx, cy, k)


def choco_line(answer, glint=None):
    """The machine's moulding line (`choco`): the nozzle pours chocolate into a
    mould (2-30), the mould rides the belt (30-58), the bar tips out and
    stands up on the tray (58-73), its shapes to read (74)."""
    frames = 74
    belt = [rect(0, 200, 520, 30, "#3a4048", INK, 3, r=14)] + [circle(20 + 60 * i, 215, 10, METAL, IRON, 2)
                                                              for i in range(9)]
    nozzle = [rect(40, 0, 90, 70, COPPER, COPPER_D, 4, r=10), poly([(65, 70), (105, 70), (92, 100), (78, 100)],
                                                                    COPPER, COPPER_D, 3)]
    drip = child(None, None, (85, 100), frames=[4, 28], pointer=False,
                 keys=[[4, {"sy": 0.1}], [10, {"sy": 1, "tween": 1}], [24, {"sy": 1}], [28, {"sy": 0.1, "tween": 1}]],
                 shapes=[rect(-6, 0, 12, 70, COCOA)])
    ride = [[1, {"x": 40}], [30, {"x": 40}], [58, {"x": 300, "tween": 1}], [60, {"x": 300}]]
    mould = child(None, None, (40, 160), frames=[1, 60], pointer=False, keys=ride,
                  shapes=[rect(0, 0, 110, 40, STEEL, STEEL_D, 3, r=6)])
    filled = child(None, None, (40, 160), frames=[8, 60], pointer=False,
                   keys=[[8, {"x": 40, "alpha": 0}], [26, {"alpha": 1, "tween": 1}]] + ride[1:],
                   shapes=[rect(8, 6, 94, 28, COCOA, COCOA_D, 2, r=4)])
    tray = deco([rect(290, 232, 230, 18, STEEL_D, INK, 2, r=6)])
    bar = child(None, None, (405, 130), frames=[58, frames], pointer=False,
                keys=[[58, {"sx": 0.2, "sy": 0.2, "alpha": 0}], [73, {"sx": 0.68, "sy": 0.68, "alpha": 1, "tween": 1}]],
                shapes=chocolate_bar(answer, 0, 0))
    lamp_on = child(None, None, (0, 0), frames=[2, frames], pointer=False,
                    keys=[[2, {"alpha": 0}], [6, {"alpha": 1, "tween": 1}]],
                    shapes=[circle(110, 30, 10, LEAF, LEAF_D, 2)])
    frame_ = [rect(20, 230, 16, 40, IRON), rect(484, 230, 16, 40, IRON), rect(30, -20, 110, 30, COPPER_D, r=6)]
    kids = [deco(frame_), deco(belt), deco(nozzle), deco([circle(110, 30, 10, "#3a4048", INK, 2)]), lamp_on, drip, mould, filled, tray, bar]
    return {"frames": frames, "stop": [1, frames], "children": kids}


def clue_cabinet(answer, drum_symbol, glint):
    """The first-aid-style cabinet on the hall wall (clue 3): a tap opens its
    doors (2-4) on the four wheels of the workshop's screw box, set to the
    code, left to right as the box has them (5)."""
    w, h = 460, 300
    inside = [rect(0, 0, w, h, SCREW_CASE["inner"], SCREW_CASE["edge"], 5, r=14)]
    kids = [deco([rect(8, 12, w, h, "#00000050", r=14)] + inside)]
    for i, k in enumerate(answer):
        x = 80 + 100 * i
        kids.append(child(None, drum_symbol, (x, 150), frames=[5, 5], pointer=False, start=k))
    doors = []
    for side in (0, 1):
        x0 = 0 if side == 0 else w / 2
        doors.append(child(None, None, (x0 if side == 0 else w, 0), frames=[1, 4], pointer=False,
                           keys=[[1, {"sx": 1}], [4, {"sx": 0.1, "tween": 1}]],
                           shapes=[rect(0 if side == 0 else -w / 2, 0, w / 2, h, "#e8ecee", STEEL_D, 4, r=10),
                                   rect(w / 2 - 24 if side == 0 else -w / 2 + 10, h / 2 - 30, 14, 60, STEEL, STEEL_D,
                                        2, r=6)]))
    sign_ = deco([rect(w / 2 - 70, 24, 140, 50, SCREW_CASE["fill"], SCREW_CASE["edge"], 3, r=8)] +
                 [rect(w / 2 - 58 + 30 * i, 32, 26, 34, "#f2e6c8", BRASS_D, 2, r=4) for i in range(4)] +
                 [text("?", w / 2 - 58 + 30 * i, 33, 24, 26, bold=True, color=INK) for i in range(4)] +
                 [rim(0, 0, w, h, 12)], frames=[1, 1])
    kids += doors + [sign_, zone("mc", (0, 0, w, h), (1, 1)), glint((w / 2, h / 2), (1, 1))]
    return {"frames": 5, "stop": [1, 5], "children": kids}


def screen(answer, button_shapes):
    """The security screen in the storeroom (`tv_101`): dark and crackling (1)
    until the wiring is mended, then (10) it shows the key box's two buttons
    in the order to press them."""
    w, h = 560, 340
    frame = [rect(8, 12, w, h, "#00000055", r=20), rect(0, 0, w, h, "#2a2f3a", INK, 5, r=20),
             rect(24, 24, w - 48, h - 70, "#0b1016", "#46546a", 3, r=10), circle(w - 44, h - 24, 8, "#3a4048")]
    static = fr([line(40, y, w - 40, y, "#3a4048", 3) for y in range(44, h - 50, 18)] +
                [circle(w / 2, h / 2 - 22, 36, "#0b1016", "#5e6c80", 6),
                 line(w / 2 - 25, h / 2 - 47, w / 2 + 25, h / 2 + 3, "#5e6c80", 6)], 1, 9)
    lit = fr([rect(24, 24, w - 48, h - 70, "#10281c", LEAF, 3, r=10), circle(w - 44, h - 24, 8, LEAF)], 10)
    step = 80
    x0 = w / 2 - step * (len(answer) - 1) / 2
    for i, n in enumerate(answer):
        lit += fr(placed(button_shapes(n), x0 + step * i, 130, 0.62) +
                  [circle(x0 + step * i, 200, 14, GOLD, GOLD_D, 2),
                   text(str(i + 1), x0 + step * i - 20, 188, 18, 40, bold=True, color=INK)], 10)
    return {"frames": 10, "stop": [1, 10], "shapes": frame + static + lit}


def wiring_panel(sockets, plugs, glint):
    """The wiring panel behind the storeroom's screwed cover (`screw`): four
    screws hold the cover (1); the Screw Driver takes it off (2) on four
    coloured sockets (N1-N4, left) and four plugs (M1-M4, right); a socket
    joined to its plug lights; all four joined, the panel hums (5)."""
    w, h = 620, 360
    base = deco([rect(8, 12, w, h, "#00000055", r=16), rect(0, 0, w, h, "#46546a", "#2f3a48", 5, r=16),
                 rect(20, 20, w - 40, h - 40, "#2f3a48", r=10)])
    cover = deco([rect(0, 0, w, h, STEEL, STEEL_D, 5, r=16), rect(30, 30, w - 60, h - 60, None, STEEL_D, 2, r=10),
                  poly([(w / 2, h / 2 - 62), (w / 2 + 70, h / 2 + 56), (w / 2 - 70, h / 2 + 56)], GOLD, INK, 5),
                  poly([(w / 2 + 8, h / 2 - 34), (w / 2 - 22, h / 2 + 14), (w / 2 - 2, h / 2 + 14),
                        (w / 2 - 10, h / 2 + 46), (w / 2 + 22, h / 2 - 2), (w / 2 + 2, h / 2 - 2)], INK)] +
                 sum([[circle(x, y, 14, METAL, IRON, 3), line(x - 9, y - 9, x + 9, y + 9, IRON, 4)]
                      for x in (40, w - 40) for y in (40, h - 40)], []), frames=[1, 1])
    done = deco([rect(20, 20, w - 40, h - 40, "#20402c", LEAF, 3, r=10)] + locks.tick(w / 2, h / 2, 60), frames=[5, 5])
    kids = [base] + [dict(c, frames=[2, 4]) for c in sockets + plugs] + [done, cover,
                                                                          zone("hit1", (0, 0, w, h), (1, 1)),
                                                                          glint((w / 2, h / 2), (1, 1))]
    return {"frames": 5, "stop": [1, 2, 5], "children": kids}


def socket_symbol(k, reach):
    """Socket N<k>: its colour and shape, unjoined (1) or joined (2) with a
    wire running to its plug `reach` (dx, dy) away."""
    colour, _ = WIRE_COLOURS[k]
    dx, dy = reach
    wire = {"path": "M0 0C%g %g %g %g %g %g" % (dx * 0.4, 0, dx * 0.6, dy, dx, dy), "stroke": colour, "sw": 8}
    return {"frames": 2, "stop": [1, 2], "hand": True, "childrenPointer": False,
            "shapes": plug_mark(k, 0, 0) + fr([dict(wire, stroke=INK, sw=12), wire] + plug_mark(k, 0, 0) +
                                             [circle(0, 0, 30, None, LEAF, 4)], 2) + [hit(-32, -32, 64, 64)]}


def plug_symbol(k):
    return {"hand": True, "childrenPointer": False,
            "shapes": [rect(-4, -8, 40, 16, "#1a1f26")] + plug_mark(k, 0, 0) + [hit(-32, -32, 64, 64)]}


def key_box(spot, key_obj, glint):
    """The green key box on the washroom wall, its close-up spot on the
    door; open (5), the van's key hangs on its hook."""
    return wall_box(200, 170, spot, [deco([line(100, 40, 100, 60, STEEL_D, 4)]), dict(key_obj, at=[100, 96])],
                    KEYBOX_CASE)


# ---- locks

def drum_symbol(pictures, draw, hand=True, w=96, h=140):
    """A combination wheel seen edge on: face k in its window, the faces
    before and after it dimmed above and below. These wheels do not turn
    round: the first face has none above it and the last none below."""
    s = {"frames": pictures, "stop": list(range(1, pictures + 1)), "hand": hand, "childrenPointer": False,
         "shapes": [rect(-w / 2 + 4, -h / 2 + 8, w, h, "#00000055", r=14),
                    rect(-w / 2, -h / 2, w, h, grad(0, -h / 2, 0, h / 2, "#8f98a3", "#59616a"), INK, 3, r=14),
                    rect(-w / 2 + 8, -34, w - 16, 68, "#f2e6c8", BRASS_D, 3, r=8),
                    hit(-max(w, MIN_HIT) / 2, -max(h, MIN_HIT) / 2, max(w, MIN_HIT), max(h, MIN_HIT))]}
    if not hand:
        s["pointer"] = False
    for k in range(1, pictures + 1):
        s["shapes"] += fr(draw(k), k)
        for dy, j in ((-52, k - 1), (52, k + 1)):
            if 1 <= j <= pictures:
                s["shapes"] += fr([dict(sh, color="#f5f3ee80") if "text" in sh else dict(sh, fill="#f5f3ee60")
                                   for sh in locks.draw_small(draw, j, dy)], k)
    return s


def cell_symbol(size=72):
    """A grid cell: an empty tile (1) or a coloured shape (2 to 5)."""
    s = {"frames": 5, "stop": [1, 2, 3, 4, 5], "hand": True, "childrenPointer": False,
         "shapes": [rect(0, 4, size, size, "#00000055", r=10), rect(0, 0, size, size, "#e8d8b8", COCOA_D, 3, r=10),
                    hit(0, 0, max(size, MIN_HIT), max(size, MIN_HIT))]}
    for k in range(2, 6):
        s["shapes"] += fr(cell_face(k, size / 2, size / 2, 26), k)
    return s


def sweets_slot(size=100):
    """A place of the sweets tray: tile k on picture k, the gap on 6."""
    s = {"frames": 6, "stop": list(range(1, 7)), "hand": True, "childrenPointer": False,
         "shapes": [rect(0, 0, size, size, "#3a2410", r=12), hit(0, 0, size, size)]}
    for k in range(1, 6):
        s["shapes"] += fr(sweet(k, size / 2, size / 2, size), k)
    return s


def number_button(n, r=60):
    """A big round button of the key box (the sequence), 1 up, 2 pressed."""
    from kit.props import push_button
    return push_button(n, r=r, fill=KEYBOX_CASE["fill"], edge=WHITE, ink=WHITE, size=64)


def number_button_shapes(n):
    r = 60
    return [circle(0, 4, r, "#00000055"), circle(0, 0, r, KEYBOX_CASE["fill"], WHITE, 4)] + \
        locks.digit(n, 0, 0, 64, WHITE)


# ---- clues

def cell_legend(cell=56, pitch=70):
    """The plate beside the grid: the order a tile steps through its faces,
    from the empty tile down to the star, and no further."""
    w, h = cell + 24, pitch * 4 + cell + 24
    s = [rect(4, 6, w, h, "#00000045", r=12)] + locks.case_shapes(w, h, r=12, **COCOA_CASE)
    for k in range(1, 6):
        y = 12 + pitch * (k - 1)
        s += [rect(12, y, cell, cell, "#e8d8b8", COCOA_D, 2, r=8)] + cell_face(k, 12 + cell / 2, y + cell / 2, 20)
        if k < 5:
            s += [poly([(w / 2 - 8, y + cell + 2), (w / 2 + 8, y + cell + 2), (w / 2, y + pitch - 2)], GOLD, GOLD_D, 1.5)]
    return s


def clue_grid(target, cell=64, pitch=72):
    """The painted grid under the spill (clue 2): the cells as the tool
    cabinet's grid must show them, in its own tiles."""
    n = len(target)
    w = pitch * n + 40
    s = [rect(6, 8, w, w, "#00000045", r=18)] + locks.case_shapes(w, w, **COCOA_CASE)
    for r_, row in enumerate(target):
        for c_, ch in enumerate(row):
            x, y = 24 + pitch * c_, 24 + pitch * r_
            s += [rect(x, y, cell, cell, "#e8d8b8", COCOA_D, 3, r=10)] + cell_face(int(ch), x + cell / 2, y + cell / 2, 24)
    return s


def clue_tray(answer, size=96, pitch=106):
    """The poster of the sweets box (clue 5): the tray's two rows as the
    sliding puzzle must end, the empty place in the corner."""
    w, h = 3 * pitch + 50, 2 * pitch + 50
    s = [rect(6, 8, w, h, "#00000045", r=18)] + locks.case_shapes(w, h, **TRAY_CASE)
    for i, k in enumerate(answer):
        x, y = 25 + pitch * (i % 3), 25 + pitch * (i // 3)
        if k == 6:
            s.append(rect(x + 2, y + 2, size - 4, size - 4, "#3a2410", r=12))
        else:
            s += sweet(k, x + size / 2, y + size / 2, size)
    return s


def tray_picture(answer, size=84, pitch=92):
    """The poster of the sweets box in the lobby (clue 5), a picture and no
    tray to play: a print in a thin frame, the tray drawn flat in its
    colours with the two rows as the sliding puzzle must end and the empty
    place in the corner, a sweets box and a bow on the paper round it."""
    tw, th = 3 * pitch + 24, 2 * pitch + 24
    w, h = tw + 120, th + 110
    x0, y0 = 60, 64
    s = [rect(8, 10, w, h, "#00000045", r=6), rect(0, 0, w, h, "#3a2418", "#1f140c", 4, r=6),
         rect(12, 12, w - 24, h - 24, "#f6efdc", "#c8b89a", 2, r=2),
         rect(x0, y0, tw, th, TRAY_CASE["fill"], TRAY_CASE["edge"], 2, r=8)]
    for i, k in enumerate(answer):
        x, y = x0 + 12 + pitch * (i % 3), y0 + 12 + pitch * (i // 3)
        if k == 6:
            s.append(rect(x, y, size, size, TRAY_CASE["inner"], r=8))
        else:
            s += [rect(x, y, size, size, COCOA, COCOA_D, 1.5, r=8)] + locks.digit(k, x + size / 2, y + size / 2, size * 0.5, CREAM)
    # The box the print advertises, and its ribbon: it is a poster.
    s += [rect(w / 2 - 60, 24, 120, 26, CREAM, COCOA_D, 2, r=4), rect(w / 2 - 8, 24, 16, 26, CORAL),
          poly([(w / 2, 37), (w / 2 - 22, 26), (w / 2 - 22, 48)], CORAL), poly([(w / 2, 37), (w / 2 + 22, 26), (w / 2 + 22, 48)], CORAL)]
    s += [circle(32 + 20 * i, h - 30, 6, c) for i, c in enumerate([COCOA, CORAL, COCOA_L])]
    return s


def clue_dice(answer):
    """The wall chart of the office (clue 4): four dice in the shelf box's
    blue, left to right (the box has no numerals, nor has its chart)."""
    w, h = 440, 170
    s = [rect(6, 8, w, h, "#00000045", r=18)] + locks.case_shapes(w, h, **DICE_CASE)
    for i, k in enumerate(answer):
        cx = 70 + 100 * i
        s += dice(k, cx, 85, 34)
    return s


def clue_wheels(answer, draw, look, w=460, h=220):
    """Four wheel faces set to a code, in a lock's own colours, left to right
    (its lock has no numerals, so neither has the clue)."""
    s = [rect(6, 8, w, h, "#00000045", r=18)] + locks.case_shapes(w, h, **look)
    for i, k in enumerate(answer):
        cx = 80 + 100 * i
        s += [rect(cx - 40, h / 2 - 50, 80, 100, "#f2e6c8", BRASS_D, 3, r=10)] + draw(k, cx, h / 2)
    return s


def start_art():
    """The start screen's backdrop: the factory at night."""
    s = [rect(0, 0, 1280, 720, grad(0, 0, 0, 720, "#1f2a4a", "#4a3a4a"))]
    s += [circle(x, y, 2, "#fff6cc") for x, y in ((120, 80), (300, 140), (980, 60), (1150, 160), (700, 50), (420, 40))]
    s += [rect(60, 300, 380, 420, COCOA, COCOA_D, 4), rect(860, 260, 360, 460, "#5a3520", COCOA_D, 4),
          rect(140, 180, 60, 140, "#4a3a3a", INK, 3), rect(960, 120, 60, 150, "#4a3a3a", INK, 3)]
    for x in range(90, 420, 80):
        s += [rect(x, 360, 44, 60, "#ffdf80", COCOA_D, 2)]
    for x in range(890, 1200, 80):
        s += [rect(x, 320, 44, 60, "#ffdf80", COCOA_D, 2)]
    s += [rect(0, 640, 1280, 80, "#2a1c12")]
    return s
