"""Level 4's own drawings: the old windmill on its hill at dusk (the start
menu), each room's scenery, the item icons the kit has no drawing of, and the
props only this level has (the barrel, the fan, the clay jar, the dug soil,
the screwed plate, the key cupboard, the Diamond chest, the clues). level04.py
says what stands where; the kit draws the rest (room shells, doors, the gate,
openers, locks, buttons, hints).

Drawing is in stage pixels (1280 x 720). The engine draws the inventory bar
below y 576 and the display keeps the top 100 px and the right column; rooms
keep what matters inside.
"""

from kit.draw import *  # noqa: F401,F403
from kit import locks, props
from kit.room import (Surfaces, planks, courses, stripes, boards, flagstones, room_shell, floor, beam_light, glow,
                      window, lamp, cloud, sky)

# Each room's surfaces, for its close-ups too: the mill yard's brick, the
# granary's pale boards, the workshop's stone, the whitewashed millstone
# room, the cottage's green plaster, the back yard's fieldstone, the loft's
# dark boards, the garden's hedge, the gate wall at dusk.
LOOKS = {
    "main1": Surfaces(wall=("#c08a6c", "#98644c"), floor=("#8a8378", "#625c53"),
                      texture=lambda h: courses(0, h, 34, 86), lines="#84543f", floor_texture=flagstones),
    "main2": Surfaces(wall=("#dcc594", "#b79d6a"), floor=("#9a7a52", "#6e5438"), texture=lambda h: planks(0, h, 64),
                      lines="#a58a5a", floor_texture=boards),
    "main3": Surfaces(wall=("#8d959e", "#6c737c"), floor=("#6d6152", "#4f463b"),
                      texture=lambda h: courses(0, h, 60, 180), lines="#59606a", floor_texture=boards),
    "main4": Surfaces(wall=("#e2ddd0", "#bdb5a4"), floor=("#7d8590", "#59606a"), lines="#c2baa8",
                      floor_texture=flagstones),
    "main5": Surfaces(wall=("#a9bb98", "#879a77"), floor=("#9c6a4a", "#6e4630"), texture=stripes, lines="#98aa86",
                      floor_texture=lambda h: courses(h, 720, 36, 72)),
    "main6": Surfaces(wall=("#a39786", "#7f7466"), floor=("#7d8a5a", "#56633e"),
                      texture=lambda h: courses(0, h, 52, 110), lines="#6c6256"),
    "main7": Surfaces(wall=("#7a5a44", "#5a3f2e"), floor=("#6b5844", "#4a3b2c"), texture=lambda h: planks(0, h, 90, seed=3),
                      lines="#4e3626", floor_texture=boards),
    "main8": Surfaces(wall=("#6f9a5e", "#4f7a44"), floor=("#7a5a3c", "#553e29")),
    "main9": Surfaces(wall=("#6a7890", "#4e5a70"), floor=("#8a8378", "#5e5850"),
                      texture=lambda h: courses(0, h, 48, 120), lines="#46506a", floor_texture=flagstones),
}

FLOUR, FLOUR_D = "#efe6d2", "#b8a888"
SACK, SACK_D = "#d8c8a6", "#7a6646"


def shell(room, **kw):
    return room_shell(LOOKS[room], **kw)


# ---- item icons (drawn around 0, 0, about 56 px across)

def shovel():
    return [line(-20, -24, 8, 8, DWOOD, 6), rect(-28, -30, 16, 8, DWOOD, WOOD_D, 2, r=3),
            poly([(4, 2), (22, 12), (26, 28), (12, 30), (-2, 18)], METAL, IRON, 2.5)]


def key_of(colour, edge):
    return [circle(-14, 0, 11, None, colour, 6), rect(-4, -4, 32, 8, colour, edge, 1.5), rect(18, 4, 5, 10, colour),
            rect(25, 4, 4, 7, colour)]


def diamond(c="#9fd8f2", d="#3b7ea6"):
    return [poly([(-24, -6), (-12, -20), (12, -20), (24, -6), (0, 24)], c, d, 2.5),
            line(-24, -6, 24, -6, d, 2), poly([(-12, -20), (-4, -6), (4, -6), (12, -20)], "#ffffff70"),
            line(-4, -6, 0, 24, d, 1.5), line(4, -6, 0, 24, d, 1.5)]


def hammer():
    return [line(-18, 24, 8, -6, DWOOD, 7), line(-18, 24, 8, -6, "#8a5a3b", 4),
            poly([(-6, -22), (20, -2), (28, -12), (4, -30)], METAL, IRON, 2.5)]


def barrel_opener():
    """A bung wrench: a T handle on a shaft with a flat prying blade."""
    return [rect(-26, -26, 52, 10, CORAL, CORAL_D, 2, r=4), rect(-4, -18, 8, 36, METAL, IRON, 2),
            poly([(-12, 16), (12, 16), (8, 28), (-8, 28)], METAL, IRON, 2)]


def screwdriver():
    return [rect(-26, -8, 28, 16, "#e0b03a", GOLD_D, 2, r=6), line(-20, -4, -4, -4, "#f7d77f", 2),
            rect(2, -3, 22, 6, METAL, IRON, 1.5), rect(22, -2, 6, 4, IRON)]


def paper():
    return [poly([(-20, -26), (14, -26), (22, -18), (22, 26), (-20, 26)], "#f5f3ee", BRASS_D, 2.5),
            poly([(14, -26), (14, -18), (22, -18)], "#d8c8a6", BRASS_D, 1.5)] + \
        [line(-12, y, 14, y, "#9aa4ad", 2) for y in (-10, 0, 10, 18)]


def magnet():
    return [{"path": "M-20 -16V4Q-20 24 0 24Q20 24 20 4V-16H10V4Q10 14 0 14Q-10 14 -10 4V-16Z", "fill": CORAL, "stroke": CORAL_D,
             "sw": 2.5},
            rect(-20, -26, 10, 10, METAL, IRON, 2), rect(10, -26, 10, 10, METAL, IRON, 2)]


# ---- faces the locks and their clues share

SHAPE_INK = {1: "#3b7ea6", 2: CORAL, 3: LEAF_D, 4: GOLD_D, 5: "#7a6a9a"}


def shape_face(k, cx=0, cy=0, r=34):
    """The Paper lock's faces: shape k in its own colour."""
    return locks.face(k, cx, cy, r, SHAPE_INK[k])


def sun(cx, cy, r=30):
    rays = [line(cx + r * 0.75 * c, cy + r * 0.75 * s, cx + r * c, cy + r * s, GOLD_D, 5)
            for c, s in ((1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7), (-0.7, -0.7))]
    return rays + [circle(cx, cy, r * 0.55, GOLD, GOLD_D, 3)]


def moon(cx, cy, r=30):
    return [circle(cx, cy, r * 0.75, "#c9d4f0", "#5b6f9c", 3), circle(cx + r * 0.36, cy - r * 0.22, r * 0.62, SLATE)]


def sky_face(k, cx, cy, r=30):
    """The Diamond chest's two buttons: 1 the sun, 2 the moon."""
    return sun(cx, cy, r) if k == 1 else moon(cx, cy, r)


def sky_button(k, r=46):
    """A round slate button with the sun or the moon: 1 up, 2 pressed."""
    d = 2 * r
    up = [circle(r, r + 4, r, "#00000055"), circle(r, r, r, SLATE, WHITE, 4)] + sky_face(k, r, r, r * 0.8)
    down = [circle(r, r + 4, r, "#00000088"), circle(r, r + 5, r - 2, shade(SLATE, 0.75), METAL, 4)] + \
        sky_face(k, r, r + 5, r * 0.74)
    return {"frames": 2, "stop": [1, 2], "hand": True, "childrenPointer": False,
            "shapes": fr(up, 1) + fr(down, 2) + [hit(0, 0, max(d, MIN_HIT), max(d, MIN_HIT))]}


def shape_button(k, r=46):
    """A round cream button with its shape: 1 up, 2 pressed (sunk)."""
    d = 2 * r
    up = [circle(r, r + 4, r, "#00000055"), circle(r, r, r, "#f2e6c8", BRASS_D, 4)] + shape_face(k, r, r, r * 0.7)
    down = [circle(r, r + 4, r, "#00000088"), circle(r, r + 5, r - 2, "#d8c8a6", shade(BRASS_D, 0.8), 4)] + \
        shape_face(k, r, r + 5, r * 0.64)
    return {"frames": 2, "stop": [1, 2], "hand": True, "childrenPointer": False,
            "shapes": fr(up, 1) + fr(down, 2) + [hit(0, 0, max(d, MIN_HIT), max(d, MIN_HIT))]}


def wheat(cx, cy, s=1.0, c=GOLD, d=GOLD_D):
    """A wheat ear: the granary board's second face."""
    grains = []
    for i in range(4):
        y = cy - 18 * s + i * 9 * s
        grains += [ellipse(cx - 6 * s, y, 5 * s, 8 * s, c, d, 1.5), ellipse(cx + 6 * s, y, 5 * s, 8 * s, c, d, 1.5)]
    return [line(cx, cy - 26 * s, cx, cy + 26 * s, d, 3 * s)] + grains + [ellipse(cx, cy - 24 * s, 4 * s, 7 * s, c, d, 1.5)]


def tile_symbol(size=66):
    """A tile of the granary board: 1 a plain pine tile, 2 turned over to its wheat ear."""
    base = [rect(0, 0, size, size, "#6e5438", "#3b2416", 2, r=8)]
    off = [rect(4, 4, size - 8, size - 8, "#c8a878", "#8a6a44", 2, r=6), line(12, 20, size - 12, 20, "#b0905e", 2),
           line(12, 44, size - 12, 44, "#b0905e", 2)]
    on = [rect(4, 4, size - 8, size - 8, "#fff2c8", GOLD_D, 3, r=6)] + wheat(size / 2, size / 2, size / 80)
    return locks.two_state(size, size, off, on, base)


def gauge_bar(k, steps, x, y, w=44, h=150, colour=TEAL, label=True):
    """A gauge as its clue draws it: k of `steps` segments lit, its number under it."""
    gap = 5
    seg = (h - 20 - gap * (steps - 1)) / steps
    s = [rect(x, y, w, h + (34 if label else 0), locks.CASE, INK, 3, r=10)]
    for i in range(steps):
        yy = y + h - 10 - seg - i * (seg + gap)
        s.append(rect(x + 8, yy, w - 16, seg, colour if i < k else "#2a3038", INK, 1.5, r=3))
    if label:
        s.append(text(str(k), x, y + h - 2, 28, w, bold=True, color=WHITE))
    return s


# ---- the start menu: the windmill on its hill at dusk

def windmill(cx, base, s=1.0):
    """A tower mill: a tapering white tower, a cap, four sails, a door and a window."""
    t = lambda x, y: (cx + x * s, base + y * s)  # noqa: E731
    tower = [t(-90, 0), t(-60, -300), t(60, -300), t(90, 0)]
    out = [ellipse(cx, base + 4, 150 * s, 14 * s, SHADOW),
           poly(tower, grad(0, base - 300 * s, 0, base, "#efe6d2", "#bdb29a"), "#7a6e5c", 3),
           poly([t(-72, -298), t(0, -360), t(72, -298)], "#a0523a", "#6e2624", 3),
           rect(cx - 22 * s, base - 90 * s, 44 * s, 90 * s, DWOOD, WOOD_D, 3, r=18 * s),
           rect(cx - 16 * s, base - 210 * s, 32 * s, 36 * s, "#fff2b0", INK, 3, r=4)]
    hub = t(0, -318)
    for dx, dy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
        tip = (hub[0] + 170 * s * dx, hub[1] + 170 * s * dy)
        out += [line(hub[0], hub[1], tip[0], tip[1], DWOOD, 6 * s)]
        # the sail's lattice beside its arm
        nx, ny = -dy * 0.7, dx * 0.7
        a = (hub[0] + 40 * s * dx, hub[1] + 40 * s * dy)
        out += [poly([a, tip, (tip[0] + 36 * s * nx, tip[1] + 36 * s * ny), (a[0] + 36 * s * nx, a[1] + 36 * s * ny)],
                     "#f2e6c8c0", "#6e4a30", 2)]
    return out + [circle(hub[0], hub[1], 12 * s, IRON, INK, 2)]


def start_dusk():
    hills = [poly([(0, 470), (260, 400), (520, 430), (800, 380), (1080, 420), (1280, 390), (1280, 720), (0, 720)],
                  grad(0, 380, 0, 720, "#6e9a56", "#3f5e31")),
             poly([(0, 560), (400, 520), (820, 560), (1280, 530), (1280, 720), (0, 720)], "#4f7a3e")]
    s = [rect(0, 0, 1280, 520, grad(0, 0, 0, 520, "#2f3e5e", "#e6a070"))] + glow(1080, 380, 260, "#ffd7a0") + [
        circle(1080, 380, 54, "#ffd08a", "#f2a05a", 3)] + cloud(300, 120, 0.9) + cloud(980, 90, 0.7)
    s = [dict(sh, fill=sh["fill"].replace("#f7fbfc", "#f0c8b0")) if sh.get("fill") == "#f7fbfc" else sh for sh in s]
    return s + hills + windmill(180, 520, 1.0) + [
        rect(1090, 420, 14, 130, DWOOD, WOOD_D, 2), circle(1096, 400, 60, "#4f7a3e", "#2f4a26", 3)]


# ---- the rooms' scenery (the kit adds the vignette over it, under the props)

def sacks(x, y, n=3):
    out = []
    for i in range(n):
        sx = x + i * 70
        sy = y - (i % 2) * 12
        out += [{"path": "M%d %dC%d %d %d %d %d %dL%d %dH%dL%d %dC%d %d %d %d %d %dZ" % (
            sx, sy + 90, sx - 12, sy + 60, sx - 4, sy + 24, sx + 16, sy + 14, sx + 20, sy, sx + 44, sx + 48, sy + 14,
            sx + 68, sy + 24, sx + 76, sy + 60, sx + 64, sy + 90), "fill": SACK, "stroke": SACK_D, "sw": 3},
            rect(sx + 18, sy + 4, 28, 8, DWOOD, r=3), text("W", sx, sy + 40, 26, 64, bold=True, color="#b8a888")]
    return out


def yard_barrel(x, y):
    """The rain barrel by the wall (its close-up spot stands over it)."""
    return [ellipse(x + 65, y + 130, 80, 12, SHADOW), rect(x, y, 130, 130, grad(x, 0, x + 130, 0, "#7a4a2e", "#a06c48"), WOOD_D, 3, r=16),
            rect(x - 3, y + 26, 136, 10, IRON), rect(x - 3, y + 94, 136, 10, IRON), ellipse(x + 65, y + 2, 64, 12, "#6e4a30", WOOD_D, 2)]


def cart_wheel(cx, cy, r):
    spokes = [line(cx, cy, cx + r * c, cy + r * s, DWOOD, 6) for c, s in
              ((1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7), (-0.7, -0.7))]
    return [ellipse(cx, cy + r + 4, r, 10, SHADOW), circle(cx, cy, r, None, DWOOD, 12), circle(cx, cy, r, None, WOOD_D, 2)] + \
        spokes + [circle(cx, cy, 14, WOOD, WOOD_D, 3)]


def flower_pot(x, y, c):
    return [rect(x, y, 50, 40, "#b0603a", "#6e3320", 2, r=6), circle(x + 14, y - 8, 12, c, INK, 1.5),
            circle(x + 36, y - 12, 12, c, INK, 1.5), circle(x + 25, y - 24, 12, c, INK, 1.5),
            circle(x + 25, y - 14, 6, GOLD)]


def scenery_main1():
    """The mill yard: the mill's brick front under a timber beam, two doors
    (the granary on the left, the mill itself on the right), the rain barrel
    between them, a cart wheel, flower pots, a lamp, cobbles."""
    return shell("main1", wall_extra=[
        rect(0, 96, 1280, 22, DWOOD, WOOD_D, 2), rect(600, 118, 20, 312, DWOOD, WOOD_D, 2)] +
        window(1010, 150, 110, 110) + lamp(560, 118, 150),
        floor_extra=[shadow(290, 462, 150, 12), shadow(875, 470, 150, 12)] + yard_barrel(430, 318) +
        cart_wheel(1040, 380, 70) + flower_pot(610, 420, CORAL) + flower_pot(680, 430, "#b98ce0"))


def scenery_main2():
    """The granary: pale boards, rafters, sacks of flour, a little flour dust on the floor."""
    return shell("main2", wall_extra=[
        line(0, 150, 1280, 150, DWOOD, 16), line(0, 96, 400, 250, "#8a6a4a", 12), line(1280, 96, 880, 250, "#8a6a4a", 12)] +
        beam_light([(940, 96), (1040, 96), (1150, 430), (880, 430)]),
        floor_extra=sacks(900, 360, 3) + [shadow(1010, 456, 130, 12), shadow(640, 500, 220, 12),
                                          ellipse(780, 520, 80, 14, "#efe6d260"), ellipse(330, 560, 60, 10, "#efe6d250")],
        skirt="#8a6a44")


def scenery_main3():
    """The workshop: stone walls, a pegboard of tools, a workbench, a vice."""
    pegs = "".join("M%d %dh0.1" % (x, y) for x in range(380, 660, 24) for y in range(290, 400, 24))
    return shell("main3", wall_extra=[
        rect(370, 280, 300, 130, "#b08a5e", WOOD_D, 3, r=6), tex(pegs, "#5e3b26", 5),
        line(420, 300, 420, 370, IRON, 6), rect(408, 290, 24, 16, "#8e3b3b", INK, 2, r=3),
        line(520, 300, 560, 380, METAL, 5), circle(616, 330, 20, None, IRON, 5)] + lamp(860, 96, 120),
        floor_extra=[rect(360, 430, 340, 22, WOOD, WOOD_D, 3, r=3), rect(372, 452, 18, 80, DWOOD, WOOD_D, 2),
                     rect(670, 452, 18, 80, DWOOD, WOOD_D, 2), rect(392, 500, 276, 10, DWOOD),
                     rect(600, 410, 60, 22, IRON, INK, 2, r=4), shadow(530, 540, 200, 10), shadow(240, 470, 100, 10)])


def scenery_main4():
    """The millstone room: whitewash between timbers, the great millstones on
    their bed with the wooden hopper above, the main shaft going up."""
    stones = [ellipse(640, 470, 230, 36, SHADOW), ellipse(640, 430, 220, 50, "#8f98a3", IRON, 4),
              rect(420, 400, 440, 30, "#8f98a3"), ellipse(640, 400, 220, 50, "#a4adb6", IRON, 4),
              ellipse(640, 400, 40, 10, INK), line(470, 390, 810, 410, "#7d8590", 3), line(500, 412, 780, 384, "#7d8590", 3)]
    return shell("main4", wall_extra=[
        rect(0, 96, 1280, 20, DWOOD), rect(160, 96, 22, 334, DWOOD, WOOD_D, 2), rect(1090, 96, 22, 334, DWOOD, WOOD_D, 2),
        line(182, 116, 300, 250, DWOOD, 14), line(1090, 116, 980, 250, DWOOD, 14),
        rect(630, 96, 20, 300, DWOOD, WOOD_D, 2),
        poly([(570, 260), (710, 260), (670, 330), (610, 330)], WOOD, WOOD_D, 3)],
        floor_extra=stones + [shadow(340, 470, 90, 8)], skirt="#8a8378")


def scenery_main5():
    """The miller's kitchen: striped green plaster, a dresser with plates, a
    table, a stove in the corner, red tiles."""
    plates = [circle(480 + 60 * i, 196, 22, "#f5f3ee", "#5b8fd6", 3) for i in range(5)]
    return shell("main5", wall_extra=[
        rect(450, 150, 320, 130, DWOOD, WOOD_D, 4), rect(460, 160, 300, 110, "#3b2a1e"),
        rect(460, 222, 300, 10, WOOD)] + plates + [
        rect(1000, 180, 120, 250, "#3a4048", INK, 4, r=8), rect(1020, 300, 80, 60, "#1d232b", None, r=6),
        circle(1060, 330, 16, "#e4572e80"), rect(1040, 96, 40, 84, "#3a4048", INK, 3)],
        floor_extra=[rect(440, 280, 340, 150, DWOOD, WOOD_D, 4), rect(452, 292, 316, 126, "#6e4a30"),
                     rect(720, 380, 220, 18, WOOD, WOOD_D, 3, r=3), rect(734, 398, 14, 110, DWOOD),
                     rect(912, 398, 14, 110, DWOOD), shadow(830, 512, 120, 10), shadow(610, 440, 180, 10)],
        skirt="#5e7a4e")


def scenery_main6():
    """The back yard: a fieldstone wall with ivy, the store shed's timber face
    around its door, a trough, grass underfoot."""
    ivy = [circle(x, y, r, c, LEAF_D, 2) for x, y, r, c in
           [(1180, 130, 30, "#59a83b"), (1230, 110, 26, LEAF), (1210, 180, 22, LEAF), (1250, 240, 18, "#59a83b"),
            (40, 380, 24, "#59a83b"), (70, 400, 18, LEAF)]]
    tufts = "".join("M%d %dl-6-16M%d %dl0-20M%d %dl6-16" % (x, y, x + 6, y, x + 12, y)
                    for x, y in [(120, 560), (400, 500), (760, 560), (1000, 500), (1180, 560)])
    return shell("main6", wall_extra=ivy + [
        rect(470, 110, 300, 320, "#8a5a3b", WOOD_D, 4), tex(planks(110, 430, 40, 470, 770), "#6e4a30", 2),
        poly([(450, 124), (620, 100), (790, 124)], "#a0523a", "#6e2624", 4)],
        floor_extra=[tex(tufts, "#3f5e31", 3), shadow(620, 446, 170, 12),
                     rect(160, 440, 200, 60, "#8f98a3", IRON, 3, r=10), rect(172, 446, 176, 20, "#5b8fd6")])


def scenery_main7():
    """The loft: dark boards under the sloping roof, a round window, crates."""
    return shell("main7", wall_extra=[
        poly([(0, 96), (500, 96), (0, 260)], "#3b2a1e80"), poly([(1280, 96), (780, 96), (1280, 260)], "#3b2a1e80"),
        line(0, 260, 500, 96, DWOOD, 16), line(1280, 260, 780, 96, DWOOD, 16),
        circle(640, 190, 56, grad(0, 134, 0, 246, "#f2c89a", "#a0788a"), DWOOD, 10),
        line(584, 190, 696, 190, DWOOD, 6), line(640, 134, 640, 246, DWOOD, 6)],
        floor_extra=beam_light([(600, 240), (680, 240), (760, 600), (480, 600)]) + [
            rect(180, 380, 150, 110, WOOD, WOOD_D, 3), line(180, 380, 330, 490, WOOD_D, 4),
            rect(1040, 400, 120, 90, WOOD, WOOD_D, 3), shadow(255, 494, 90, 8), shadow(1100, 494, 70, 8)])


def scenery_main8():
    """The garden: sky over a clipped hedge, the tool shed's board wall,
    flower beds and the brown earth of the vegetable patch."""
    hedge = [rect(0, 250, 1280, 180, grad(0, 250, 0, 430, "#5e8a4a", "#3f6a33")),
             tex("".join("M%d 252q22-30 44 0" % x for x in range(0, 1280, 44)), "#2f4a26", 3)]
    shed = [rect(470, 110, 400, 320, "#7a6a5a", "#4a3f34", 4), tex(planks(110, 430, 40, 470, 870), "#5a4e42", 2),
            poly([(450, 124), (670, 100), (890, 124)], "#5e6f84", "#3a4556", 4)]
    beds = [circle(x, 470 + 12 * (i % 2), 10, [CORAL, GOLD, "#f5f3ee", "#b98ce0"][i % 4], INK, 1.5)
            for i, x in enumerate(range(700, 1080, 34))]
    return sky(260, top="#8cc0de", bottom="#d9ecf0", sun=(1100, 120), clouds=((260, 150, 0.9),)) + hedge + shed + \
        floor(430, "#7a5a3c", "#553e29") + [line(0, 430, 1280, 430, "#3f2e1e", 3),
                                            tex("M60 520H420M40 580H460M80 640H400", "#4a3522", 3)] + beds


def scenery_main9():
    """The gate: the yard wall at dusk, lamps on the posts, a path out."""
    return [rect(0, 0, 1280, 430, grad(0, 0, 0, 430, "#2f3e5e", "#b07a6a"))] + \
        [rect(0, 200, 1280, 230, grad(0, 200, 0, 430, LOOKS["main9"].wall[0], LOOKS["main9"].wall[1])),
         tex(courses(200, 430, 46, 120), LOOKS["main9"].lines, 2), rect(0, 192, 1280, 14, "#8f98a3", IRON, 2),
         rect(380, 96, 60, 340, STONE, IRON, 3), rect(840, 96, 60, 340, STONE, IRON, 3)] + \
        glow(410, 130, 120, "#ffe2a0") + glow(870, 130, 120, "#ffe2a0") + \
        [circle(410, 130, 16, "#fff2b0", INK, 3), circle(870, 130, 16, "#fff2b0", INK, 3)] + \
        floor(430, "#8a8378", "#5e5850", flagstones(430), "#4a453f") + \
        [poly([(560, 430), (720, 430), (900, 720), (380, 720)], "#b8a88880"), shadow(640, 452, 220, 12)]


# ---- close-up scenery (zoom14, zoom15): things to look at

def painting():
    """zoom14: the miller's painting of the mill in summer, the sails inside
    its frame (clear of the display above)."""
    return [rect(360, 120, 560, 340, DWOOD, WOOD_D, 6, r=8), rect(390, 150, 500, 280, grad(0, 150, 0, 430, "#8cc0de", "#e4eff0")),
            poly([(390, 370), (560, 330), (740, 350), (890, 320), (890, 430), (390, 430)], "#6cc04a")] + \
        windmill(580, 405, 0.55) + [rect(580, 432, 120, 22, BRASS, BRASS_D, 2, r=4)]


def well():
    """zoom15: the old well in the back yard, a bucket on its rope; its roof
    stays clear of the display above."""
    return [rect(440, 160, 20, 260, WOOD, WOOD_D, 3), rect(820, 160, 20, 260, WOOD, WOOD_D, 3),
            poly([(400, 180), (640, 116), (880, 180)], "#a0523a", "#6e2624", 4), line(450, 200, 830, 200, DWOOD, 10),
            line(640, 200, 640, 300, INK, 3), rect(610, 296, 60, 48, "#8a6a4a", WOOD_D, 3, r=4),
            ellipse(640, 380, 220, 50, "#2a3038", IRON, 4),
            rect(420, 380, 440, 100, grad(0, 380, 0, 480, "#9aa2ab", "#6c737c"), None),
            tex(courses(380, 480, 32, 80, 420, 860), IRON, 2), rect(420, 380, 440, 100, None, IRON, 4),
            ellipse(640, 380, 220, 50, None, "#b6bdc4", 5)]


# ---- the level's own props

def barrel(key, message_at, glint):
    """The rain barrel `parel` (zoom1): its nailed lid comes off with the
    Barrel Opener (2 to 5); at 5 it stands open on dark water with a Key
    glinting at the bottom; the Magnet on its string fishes the Key up
    (6 to 30) and at 31 the Key lies on the rim."""
    w, h = 340, 290
    body = [rim(0, 40, w, h, 20), ellipse(w / 2, h + 40, w / 2 + 20, 24, SHADOW),
            rect(0, 40, w, h, grad(0, 0, w, 0, "#7a4a2e", "#a06c48"), WOOD_D, 4, r=30)] + \
        [rect(-6, y, w + 12, 18, IRON, INK, 2, r=4) for y in (84, 180, 276)] + \
        [line(x, 46, x, h + 34, WOOD_D, 2) for x in (68, 136, 204, 272)]
    water = [ellipse(w / 2, 40, w / 2, 36, "#20160f"), ellipse(w / 2, 48, w / 2 - 20, 26, "#2b4a66")]
    deep_key = [dict(sh, fill="#f2c14e80") if "fill" in sh else sh for sh in placed(key_of(METAL, IRON), w / 2, 52, 0.7)]
    lid = child(None, None, (0, 0), frames=[1, 4], pointer=False,
                keys=[[1, {"x": 0, "y": 0, "rotation": 0}], [2, {"x": 0, "y": 0}], [4, {"x": 150, "y": -60, "rotation": 20, "tween": 1}]],
                shapes=[ellipse(w / 2, 40, w / 2 + 6, 38, "#8a5a3b", WOOD_D, 4), ellipse(w / 2, 36, w / 2 - 20, 26, None, WOOD_D, 2)] +
                [circle(w / 2 + dx, 36 + dy, 7, METAL, IRON, 2) for dx, dy in ((-120, 0), (120, 0), (0, -22), (0, 22))])
    # The Magnet comes down from above the barrel on its string, dips in and
    # comes up with the Key hanging from it.
    rope = child(None, None, (0, 0), frames=[6, 30], pointer=False,
                 keys=[[6, {"y": -40, "alpha": 0}], [10, {"y": -20, "alpha": 1, "tween": 1}], [16, {"y": 10, "tween": 1}],
                       [19, {"y": 10}], [30, {"y": -30, "tween": 1}]],
                 shapes=[line(w / 2, -40, w / 2, 20, INK, 3)] + placed(magnet(), w / 2, 40, 1.0))
    caught = child(None, None, (0, 0), frames=[19, 30], pointer=False,
                   keys=[[19, {"y": 10}], [30, {"y": -30, "tween": 1}]],
                   shapes=placed(key_of(METAL, IRON), w / 2 + 6, 80, 0.8))
    kids = [deco(body), deco(water, frames=[2, 31]), deco(deep_key, frames=[5, 18]), lid, rope, caught,
            dict(key, frames=[31, 31]),
            zone("hit2", (0, 0, w, h + 40), (1, 30))] + ([glint((w / 2, 200), (1, 30))] if glint else [])
    return {"frames": 31, "stop": [1, 5, 31], "children": kids}


def fan(key, glint):
    """The wall fan `fan` (zoom5): its guard is wired shut with a twisted wire;
    the Plier cuts it (2 to 4) and the guard swings down, showing the Key on
    its hook behind the blades (5)."""
    w, h = 420, 380
    back = [rim(0, 0, w, h, 16), rect(0, 0, w, h, "#5b636b", INK, 5, r=16), circle(w / 2, h / 2, 160, "#2a3038", INK, 4)]
    blades = [poly([(w / 2, h / 2), (w / 2 + 40 * c - 30 * s, h / 2 + 40 * s + 30 * c),
                    (w / 2 + 140 * c, h / 2 + 140 * s), (w / 2 + 40 * c + 30 * s, h / 2 + 40 * s - 30 * c)],
                   "#9aa4ad", IRON, 2) for c, s in ((1, 0), (0, 1), (-1, 0), (0, -1))] + [circle(w / 2, h / 2, 24, IRON, INK, 3)]
    hook = [line(330, 40, 330, 70, INK, 4)]
    grille = child(None, None, (0, 0), frames=[1, 4], pointer=False,
                   keys=[[1, {"sy": 1}], [2, {"sy": 1}], [4, {"sy": 0.05, "tween": 1}]],
                   shapes=[circle(w / 2, h / 2, 170, None, METAL, 6)] +
                   [circle(w / 2, h / 2, r, None, METAL, 3) for r in (130, 90, 50)] +
                   [line(w / 2 - 170, h / 2, w / 2 + 170, h / 2, METAL, 3), line(w / 2, h / 2 - 170, w / 2, h / 2 + 170, METAL, 3)])
    wire = deco([line(w / 2 - 20, 8, w / 2 + 20, 36, "#c87f4a", 5), line(w / 2 + 20, 8, w / 2 - 20, 36, "#c87f4a", 5),
                 circle(w / 2, 22, 8, None, "#c87f4a", 4)], frames=[1, 1])
    cut = deco([line(w / 2 - 20, 8, w / 2 - 4, 18, "#c87f4a", 5), line(w / 2 + 20, 36, w / 2 + 6, 26, "#c87f4a", 5)],
               frames=[2, 5])
    kids = [deco(back), deco(blades), deco(hook, frames=[5, 5]), dict(key, frames=[5, 5]), grille, wire, cut,
            zone("hit1", (0, 0, w, h), (1, 4))] + ([glint((w / 2, 22), (1, 4))] if glint else [])
    return {"frames": 5, "stop": [1, 5], "children": kids}


def clay_jar(diamond, glint):
    """The workshop shelf `self` with its sealed clay jar: the Hammer breaks
    it (2 to 4) and the Diamond lies among the shards (5)."""
    w = 260
    shelf = [rect(0, 220, w, 18, WOOD, WOOD_D, 3, r=3), poly([(20, 238), (40, 238), (20, 270)], DWOOD),
             poly([(w - 20, 238), (w - 40, 238), (w - 20, 270)], DWOOD)]
    jar = child(None, None, (0, 0), frames=[1, 3], pointer=False,
                keys=[[1, {"alpha": 1}], [2, {"alpha": 1}], [3, {"alpha": 0.4, "tween": 1}]],
                shapes=[{"path": "M80 220C50 190 50 110 90 80L96 50H164L170 80C210 110 210 190 180 220Z",
                         "fill": grad(0, 50, 0, 220, "#c87f4a", "#8a4f2e"), "stroke": "#5e3320", "sw": 4},
                        rect(90, 40, 80, 16, "#8a4f2e", "#5e3320", 3, r=4),
                        {"path": "M80 150Q130 170 180 150", "stroke": "#f2e6c8", "sw": 4}])
    crack = deco([tex("M130 60L120 110L140 140L118 190", INK, 3)], frames=[2, 3])
    shards = deco([poly([(60, 220), (80, 190), (100, 220)], "#a86a40", "#5e3320", 2),
                   poly([(160, 220), (190, 196), (200, 220)], "#a86a40", "#5e3320", 2),
                   poly([(110, 220), (120, 204), (136, 220)], "#8a4f2e", "#5e3320", 2)], frames=[4, 5])
    return props.target(5, [deco(shelf), jar, crack, shards, dict(diamond, frames=[5, 5])], (40, 30, 180, 200),
                        hit_name="hit2", glint=glint, glint_at=(130, 130))


def soil(diamond, message, glint):
    """The vegetable patch `soil` (main8): hard earth with a cross scratched
    where something is buried; the Shovel digs it (2 to 4) and the Diamond
    shows in the hole (5)."""
    w, h = 300, 150
    ground = [ellipse(w / 2, h / 2 + 10, w / 2, h / 2, "#6b4a2e", "#3f2a1a", 4),
              tex("M40 70q30-10 60 0M190 100q30-10 60 0M90 120q30-8 50 0", "#4a3522", 3)]
    mark = deco([line(w / 2 - 26, 60, w / 2 + 26, 100, "#f2e6c8", 6), line(w / 2 + 26, 60, w / 2 - 26, 100, "#f2e6c8", 6)],
                frames=[1, 2])
    pile = child(None, None, (0, 0), frames=[2, 5], pointer=False,
                 keys=[[2, {"sx": 0.3, "sy": 0.3, "x": 220, "y": 40}], [4, {"sx": 1, "sy": 1, "x": 0, "y": 0, "tween": 1}]],
                 shapes=[{"path": "M206 76Q214 30 256 22Q300 20 312 70Z", "fill": "#7a5a3c", "stroke": "#3f2a1a", "sw": 3},
                         circle(236, 50, 5, "#5a3f28"), circle(270, 40, 4, "#5a3f28"), circle(292, 58, 5, "#5a3f28")])
    hole = deco([ellipse(w / 2, 84, 70, 34, "#20160f", "#3f2a1a", 3)], frames=[3, 5])
    return props.target(5, [deco(ground), mark, hole, pile, dict(diamond, frames=[5, 5])], (10, 0, w - 20, h),
                        hit_name="hit1", message=message, glint=glint, glint_at=(w / 2, 80))


def screwed_plate(code, glint):
    """The plate `plate` (zoom9): a steel plate held by four screws; the Screw
    Driver takes them out (2 to 4), the plate drops away and shows the code
    painted behind it (5)."""
    w, h = 560, 320
    back = [rim(0, 0, w, h, 10), rect(0, 0, w, h, "#3b3026", WOOD_D, 4, r=10)]
    plate = child(None, None, (0, 0), frames=[1, 4], pointer=False,
                  keys=[[1, {"y": 0, "alpha": 1}], [2, {"y": 0, "alpha": 1}], [4, {"y": 260, "alpha": 0.2, "tween": 1}]],
                  shapes=[rect(6, 6, w - 12, h - 12, grad(0, 0, w, h, "#b6bdc4", "#7d8590"), IRON, 4, r=8),
                          tex("M40 60H520M40 260H520", "#9aa4ad", 2)] +
                  [sh for x, y in ((36, 36), (w - 36, 36), (36, h - 36), (w - 36, h - 36))
                   for sh in (circle(x, y, 14, METAL, IRON, 3), line(x - 9, y - 9, x + 9, y + 9, INK, 3))])
    return props.target(5, [deco(back), deco(code, frames=[4, 5]), plate], (0, 0, w, h), hit_name="hit1",
                        glint=glint, glint_at=(w - 36, 36))


def key_cupboard(clue, glint):
    """The little cupboard `self1` (zoom11) with its keyhole, in the dark iron
    of its Key: the Key opens it
    (2 to 4) and shows the card pinned inside (5)."""
    w, h = 480, 340
    kids = [deco([rim(0, 0, w, h, 10), rect(0, 0, w, h, "#2a2019", WOOD_D, 5, r=10)]), dict(clue, frames=[4, 5]),
            child(None, None, (0, 0), frames=[1, 4], pointer=False,
                  keys=[[1, {"sx": 1}], [2, {"sx": 1}], [4, {"sx": 0.1, "tween": 1}]],
                  shapes=[rect(0, 0, w, h, "#7a4a2e", WOOD_D, 4, r=10), rect(24, 24, w - 48, h - 48, None, WOOD_D, 3, r=8),
                          circle(w - 60, h / 2, 22, "#6c737c", INK, 3)] + props.keyhole(w - 60, h / 2, 1.1)),
            deco([rect(0, 0, w * 0.1, h, "#5a3620", WOOD_D, 3)], frames=[5, 5]),
            zone("hit1", (0, 0, w, h), (1, 4))]
    return {"frames": 5, "stop": [1, 5], "children": kids + ([glint((w - 60, h / 2), (1, 4))] if glint else [])}


def socket_symbol(gem):
    """A Diamond socket of the chest (`d1`, `d2`): 1 an empty hole; played
    from 2 the Diamond drops in and settles (2 to 9), seated on 10."""
    hole = [circle(0, 4, 48, "#00000055"), circle(0, 0, 46, "#1a1410", GOLD, 4), circle(0, 0, 36, None, "#f2c14e60", 2)]
    return {"frames": 10, "stop": [1, 10], "pointer": False, "shapes": hole, "children": [
        child(None, None, (0, 0), frames=[2, 10], pointer=False,
              keys=[[2, {"sx": 2.2, "sy": 2.2, "alpha": 0.2}], [8, {"sx": 1.2, "sy": 1.2, "alpha": 1, "tween": 1}],
                    [10, {"sx": 1.2, "sy": 1.2}]],
              shapes=gem())]}


def diamond_chest(socket1, socket2, buttons, key, glint):
    """The chest `box` (zoom12): two gold-rimmed holes for the Diamonds on its
    lid (1); both seated, it brightens (2) and shows its sun and moon buttons
    on its front (3); solved, the lid lifts (4) and the Key lies inside (5)."""
    w, h = 640, 340
    body = [rim(0, 170, w, h - 170, 16), ellipse(w / 2, h + 6, w / 2, 18, SHADOW),
            rect(0, 170, w, h - 170, grad(0, 170, 0, h, "#6e4a30", "#4a2f1e"), WOOD_D, 5, r=16),
            rect(-8, 168, w + 16, 20, BRASS, BRASS_D, 3, r=6), rect(w / 2 - 30, 160, 60, 50, BRASS, BRASS_D, 3, r=8),
            circle(w / 2, 180, 7, INK), rect(w / 2 - 3, 182, 6, 14, INK)]
    lid = [rect(-10, 0, w + 20, 172, grad(0, 0, 0, 172, "#8a5a3b", "#6e4a30"), WOOD_D, 5, r=20),
           rect(10, 16, w - 20, 140, None, "#f2c14e80", 3, r=14)]
    seated = placed(diamond(), 200, 86, 1.2) + placed(diamond("#f2a0c8", "#a03b6e"), 440, 86, 1.2)
    holes = [c for (cx, cy) in ((200, 86), (440, 86)) for c in
             (circle(cx, cy + 4, 48, "#00000055"), circle(cx, cy, 46, "#1a1410", GOLD, 4))]
    open_chest = [rect(-10, 0, w + 20, 40, "#4a2f1e", WOOD_D, 4, r=12), rect(0, 40, w, 130, "#20160f", WOOD_D, 4, r=6)]
    kids = [deco(body),
            deco(lid, frames=[1, 4]),
            child("d1", socket1, (200, 86), frames=[1, 2]),
            child("d2", socket2, (440, 86), frames=[1, 2]),
            deco([rect(-10, 0, w + 20, 172, "#f2c14e30", r=20)], frames=[2, 2]),
            deco(holes + seated, frames=[3, 4]),
            deco(open_chest, frames=[5, 5]),
            dict(key, frames=[5, 5]),
            zone("hit1", (-10, 0, w + 20, h), (1, 2))] + list(buttons)
    if glint:
        kids.append(glint((w / 2, 86), (1, 3)))
    return {"frames": 5, "stop": [1, 2, 3, 5], "children": kids}


def panel(w, h, fill="#6e4a30", edge=WOOD_D):
    """A board a clue is painted on."""
    return [rect(6, 8, w, h, "#00000045", r=12), rect(0, 0, w, h, fill, edge, 5, r=12),
            rect(10, 10, w - 20, h - 20, None, "#f5f3ee40", 2, r=8)]
