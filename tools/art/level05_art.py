"""Level 5's own drawings: the hermit's forest garden. Its item icons, the
scenery of each glade, and the props only this level has (the crow on the
gate, the well, the flower planter, the giant leaf, the spring, the nailed
crate, the hermit's hut, the hollow stump, the stone deer, the stone gate,
the standing stone, the flowers to cut, the Magnet up close), its locks and
their clues. level05.py says what stands where; the kit draws the rest.

Drawing is in stage pixels (1280 x 720). The engine draws the inventory bar
below y 576 and the display keeps the top 100 px and the right column.
"""

from kit.draw import *  # noqa: F401,F403
from kit import items, locks
from kit.room import Surfaces, courses, flagstones, glow, cloud, room_shell

# ---- colours of the garden

MOSS, MOSS_D, MOSS_L = "#6f9a4f", "#446b30", "#94c06c"
BARK, BARK_D = "#6b4a32", "#3e2a1c"
CLAY, CLAY_D = "#c0673e", "#7c3a1f"
WATER, WATER_D, WATER_L = "#5aa6d8", "#2f6f9e", "#a8d8f2"
ROCK, ROCK_D = "#8d9290", "#5c6260"
SOIL, SOIL_D = "#5a4030", "#3a281c"
CRYSTAL, CRYSTAL_D = "#b48be0", "#6a45a0"
GEM, GEM_D = "#7fe0f0", "#2f8fa8"
GLOWING = "#9cf06c"

# The four Flowers: item -> (petals, edge). Each has its own shape too, so
# the order clue reads without telling colours apart.
FLOWER = {6: ("#e0484f", "#8e2430"), 7: ("#f2c14e", GOLD_D), 8: ("#4f86dc", "#2a4f8e"), 9: ("#f5f3ee", "#8a929a")}
# The order the planter takes them, and the hole each goes into (f4 first).
FLOWER_ORDER = [7, 8, 6, 9]
FLOWER_SLOT = {9: "f1", 6: "f2", 8: "f3", 7: "f4"}


# ---- each glade's surfaces, for its close-ups too

def leaves(h, seed=0):
    """Leaf marks over a hedge or the forest behind it."""
    d = []
    for i in range(90):
        x = (i * 137 + seed * 61) % 1280
        y = 20 + (i * 89 + seed * 37) % max(40, int(h) - 40)
        d.append("M%d %dq8 -10 16 0q-8 10 -16 0" % (x, y))
    return "".join(d)


def trunks(h):
    return "".join("M%d 0V%d" % (x, h) for x in (90, 300, 520, 760, 980, 1190))


LOOKS = {
    "main1": Surfaces(wall=("#7fa86a", "#587f46"), floor=("#8c7a50", "#5e5034"), texture=lambda h: leaves(h),
                      lines="#4f7a3a", floor_texture=lambda y: flagstones(y, 720, 6)),
    "main2": Surfaces(wall=("#7fa6a8", "#4f7677"), floor=("#8e9a7a", "#5a6650"), texture=lambda h: leaves(h, 3),
                      lines="#3f5e5f", floor_texture=None),
    "main3": Surfaces(wall=("#a8a78f", "#7b7a66"), floor=("#6e6752", "#4a4536"),
                      texture=lambda h: courses(0, h, 54, 160), lines="#6a6956", floor_texture=flagstones),
    "main4": Surfaces(wall=("#8f8fb0", "#5e6184"), floor=("#6f7a52", "#4b5536"), texture=lambda h: "",
                      lines="#50547a", floor_texture=None),
}
LOOKS["main5"] = LOOKS["main6"] = LOOKS["main1"]
LOOKS["main7"] = LOOKS["main8"] = LOOKS["main2"]
LOOKS["main9"] = LOOKS["main10"] = LOOKS["main3"]


def shell(room, **kw):
    return room_shell(LOOKS[room], skirt=None, **kw)


# ---- item icons, about 56 px across, centred on (0, 0)

def shovel():
    return [line(-22, 22, 10, -10, WOOD, 6), line(-22, 22, 10, -10, WOOD_D, 1.5),
            rect(-28, 20, 12, 6, DWOOD, r=2),
            poly([(6, -16), (18, -28), (30, -20), (24, -4), (14, -4)], METAL, IRON, 2.5)]


def worm():
    return [{"path": "M-24 10C-18 -8 -8 -8 -4 4C0 16 10 16 14 0C18 -16 26 -12 26 -4", "stroke": "#9c4f5c", "sw": 11},
            {"path": "M-24 10C-18 -8 -8 -8 -4 4C0 16 10 16 14 0C18 -16 26 -12 26 -4", "stroke": "#e8909c", "sw": 7},
            circle(25, -5, 2, INK)]


def crystal(c=CRYSTAL, d=CRYSTAL_D):
    return [poly([(0, -28), (14, -10), (10, 26), (-10, 26), (-14, -10)], c, d, 2.5),
            poly([(0, -28), (4, -8), (0, 26), (-10, 26), (-14, -10)], tint(c, 0.35)),
            line(0, -28, 0, 26, d, 1.5), line(-14, -10, 14, -10, d, 1.5)]


def pot_liquid():
    return [ellipse(0, -10, 16, 6, GLOWING, "#4f8a36", 2),
            poly([(-18, -10), (18, -10), (14, 22), (-14, 22)], CLAY, CLAY_D, 2.5),
            rect(-20, -14, 40, 7, tint(CLAY, 0.2), CLAY_D, 2, r=3),
            circle(-4, -20, 4, "#c8ff9c"), circle(6, -26, 3, "#c8ff9c")]


def flower(k, r=1.0):
    """Flower k's bloom on its stem (the item, the slot in the planter, the clue)."""
    p, e = FLOWER[k]
    s = [line(0, 4 * r, 0, 30 * r, LEAF_D, 4 * r),
         {"path": "M0 %gQ%g %g %g %gQ%g %g 0 %g" % (22 * r, -14 * r, 18 * r, -16 * r, 8 * r, -4 * r, 8 * r, 18 * r),
          "fill": LEAF, "stroke": LEAF_D, "sw": 1.5}]
    cy = -8 * r
    if k == 6:  # five round petals
        s += [circle(12 * r * c, cy + 12 * r * sn, 9 * r, p, e, 2)
              for c, sn in ((0, -1), (0.95, -0.31), (0.59, 0.81), (-0.59, 0.81), (-0.95, -0.31))]
        s += [circle(0, cy, 6 * r, GOLD, GOLD_D, 1.5)]
    elif k == 7:  # a star of pointed petals
        s += [poly(star_points(0, cy, 21 * r, 9 * r, 6), p, e, 2), circle(0, cy, 6 * r, "#e08a2e", GOLD_D, 1.5)]
    elif k == 8:  # a bell, hanging open
        s += [{"path": "M%g %gC%g %g %g %g %g %gL%g %gL%g %gL%g %gZ" % (
            -14 * r, cy + 10 * r, -16 * r, cy - 16 * r, 16 * r, cy - 16 * r, 14 * r, cy + 10 * r,
            7 * r, cy + 4 * r, 0, cy + 12 * r, -7 * r, cy + 4 * r), "fill": p, "stroke": e, "sw": 2}]
    else:  # a daisy of many thin petals
        s += [ellipse(11 * r * c, cy + 11 * r * sn, 6 * r, 6 * r, p, e, 1.5)
              for c, sn in ((1, 0), (0.71, 0.71), (0, 1), (-0.71, 0.71), (-1, 0), (-0.71, -0.71), (0, -1),
                            (0.71, -0.71))]
        s += [circle(0, cy, 7 * r, GOLD, GOLD_D, 1.5)]
    return s


def flute():
    return [line(-26, 20, 24, -18, "#c89a5a", 9), line(-26, 20, 24, -18, "#8a6030", 1.5),
            circle(-8, 6, 2.5, INK), circle(0, 0, 2.5, INK), circle(8, -6, 2.5, INK), circle(16, -12, 2.5, INK),
            rect(-30, 18, 8, 8, "#8a6030", r=2)]


def rope():
    return [circle(0, 0, 22, None, "#8a6a3a", 7), circle(0, 0, 22, None, "#d8b878", 4),
            circle(0, 0, 12, None, "#8a6a3a", 7), circle(0, 0, 12, None, "#d8b878", 4),
            {"path": "M20 8Q30 20 22 28", "stroke": "#d8b878", "sw": 4}]


def bottle(full=False):
    glass = "#cfe6ee" if not full else "#dff0f6"
    s = [rect(-6, -28, 12, 12, glass, "#6f8f9a", 2, r=2), rect(-8, -30, 16, 5, DWOOD, r=2),
         {"path": "M-6 -16C-16 -12 -16 -6 -16 0V24Q-16 28 -12 28H12Q16 28 16 24V0C16 -6 16 -12 6 -16Z",
          "fill": glass, "stroke": "#6f8f9a", "sw": 2.5}]
    if full:
        s.append({"path": "M-14 2H14V24Q14 26 12 26H-12Q-14 26 -14 24Z", "fill": WATER})
        s.append(line(-8, -2, 8, -2, WATER_L, 2))
    s.append(line(-10, 6, -10, 20, "#ffffffb0", 3))
    return s


def knife():
    return [poly([(-4, -4), (22, -28), (26, -24), (4, 4)], METAL, IRON, 2),
            line(-2, -2, 20, -22, "#ffffff90", 1.5),
            poly([(-4, -4), (4, 4), (-18, 26), (-26, 18)], DWOOD, WOOD_D, 2)]


def magnet():
    return [{"path": "M-20 -20V4C-20 30.7 20 30.7 20 4V-20", "stroke": "#5a1f1f", "sw": 16},
            {"path": "M-20 -20V4C-20 30.7 20 30.7 20 4V-20", "stroke": "#d8434b", "sw": 12},
            rect(-26, -28, 12, 10, METAL, IRON, 2), rect(14, -28, 12, 10, METAL, IRON, 2)]


def diamond():
    return [poly([(-22, -8), (-12, -20), (12, -20), (22, -8), (0, 24)], GEM, GEM_D, 2.5),
            poly([(-22, -8), (22, -8), (0, 24)], tint(GEM, 0.25), GEM_D, 1.5),
            line(-12, -20, -6, -8, GEM_D, 1.5), line(12, -20, 6, -8, GEM_D, 1.5),
            poly([(-8, -17), (-2, -17), (-6, -10)], "#ffffffc0")]


def rope_magnet():
    return [circle(-8, -8, 16, None, "#8a6a3a", 6), circle(-8, -8, 16, None, "#d8b878", 3),
            {"path": "M6 -2Q16 8 12 12", "stroke": "#d8b878", "sw": 4}] + placed(magnet(), 12, 16, 0.55)


ICONS = {1: shovel, 2: worm, 3: crystal, 4: pot_liquid, 5: items.key,
         6: lambda: flower(6), 7: lambda: flower(7), 8: lambda: flower(8), 9: lambda: flower(9),
         10: flute, 11: rope, 12: lambda: bottle(True), 13: knife, 14: magnet, 15: items.crowbar,
         16: lambda: bottle(False), 17: diamond, 18: rope_magnet}


# ---- scenery

def tree(x, y, h, r=70, c=MOSS):
    return [rect(x - 12, y - h, 24, h, BARK, BARK_D, 2), circle(x, y - h - r * 0.3, r, c, MOSS_D, 3),
            circle(x - r * 0.6, y - h + r * 0.1, r * 0.6, tint(c, 0.1), MOSS_D, 2),
            circle(x + r * 0.6, y - h + r * 0.15, r * 0.55, shade(c, 0.9), MOSS_D, 2)]


def grass_tufts(pts, c=MOSS_D):
    return tex("".join("M%d %dl-6 -14M%d %dl0 -18M%d %dl6 -14" % (x, y, x + 6, y, x + 12, y) for x, y in pts), c, 3)


def sky_strip(h=120, top="#a8d0e6", bottom="#e6f0e8"):
    return [rect(0, 0, 1280, h, grad(0, 0, 0, h, top, bottom))] + cloud(300, 60, 0.8) + cloud(900, 40, 0.6)


def scenery_main1():
    """The herb garden: a hedge under a strip of sky, a flagstone path, the gate
    in the hedge on the right, herb beds along the foot of the hedge."""
    hedge_top = "".join("M%d 130q30 -26 60 0" % x for x in range(-20, 1300, 60))
    return sky_strip() + shell("main1", wall_extra=[
        rect(0, 126, 1280, 10, "#587f46"), tex(hedge_top, "#7fa86a", 14),
        ellipse(200, 424, 190, 22, "#4f7a3a"), ellipse(760, 424, 160, 18, "#4f7a3a")],
        floor_extra=[grass_tufts([(40, 470), (330, 560), (620, 470), (820, 560), (1040, 480), (1200, 560)]),
                     shadow(660, 452, 120, 14), shadow(430, 548, 110, 12), shadow(180, 546, 120, 12),
                     shadow(970, 440, 120, 12)])


def scenery_main2():
    """The brook: tall trunks before a blue-green wood, the brook across the
    bank, stones and ferns."""
    brook = [{"path": "M0 520C200 500 400 540 640 520C880 500 1040 500 1280 530V580H0Z", "fill": WATER, "stroke": WATER_D,
              "sw": 3},
             tex("M80 540q30 -6 60 0M420 548q30 -6 60 0M820 530q30 -6 60 0M1100 546q30 -6 60 0", WATER_L, 3)]
    return shell("main2", wall_extra=[rect(x - 18, 0, 36, 430, BARK, BARK_D, 3) for x in (90, 520, 1190)] +
                 [circle(x, 40, 120, "#5f8a6a", "#3f5e5f", 3) for x in (90, 520, 1190)],
                 floor_extra=brook + [grass_tufts([(40, 470), (300, 480), (700, 470), (860, 480)]),
                                      ellipse(300, 500, 30, 12, ROCK, ROCK_D, 2),
                                      ellipse(980, 500, 24, 10, ROCK, ROCK_D, 2)])


def scenery_main3():
    """The deer shrine: the garden's old stone wall, moss on its courses, a
    flagstone court."""
    moss = [ellipse(x, y, rx, 10, "#7f9a5a80") for x, y, rx in
            [(120, 110, 60), (380, 260, 40), (820, 120, 70), (1000, 300, 50), (640, 70, 50)]]
    return shell("main3", wall_extra=moss + [rect(0, 96, 1280, 14, "#6a6956")],
                 floor_extra=[shadow(600, 452, 200, 16), shadow(960, 456, 130, 14), shadow(220, 330, 100, 10)])


def scenery_main4():
    """The stone circle at dusk: a violet sky, far hills, old stones in a ring on
    the heath."""
    stones = []
    for x, h in [(80, 160), (420, 120), (1060, 150), (1220, 110)]:
        stones += [poly([(x - 30, 430), (x - 24, 430 - h), (x + 18, 430 - h - 10), (x + 30, 430)], "#7b7f8e",
                        "#4f5366", 3)]
    return shell("main4", wall_extra=[circle(980, 120, 40, "#fff2c8", "#e6c87a", 3)] + glow(980, 120, 160, "#fff2c8") + [
        poly([(0, 380), (220, 320), (480, 360), (760, 300), (1040, 350), (1280, 310), (1280, 430), (0, 430)],
             "#6a7090")] + stones,
        floor_extra=[grass_tufts([(60, 470), (420, 560), (760, 480), (980, 560), (1180, 470)], "#3f4a2a"),
                     shadow(250, 470, 120, 14), shadow(740, 456, 260, 16)])


def scenery_side(room):
    """The glades no way leads to: their look alone."""
    return shell(room)


# ---- props (picture 1 waiting, an animation from 2, the last picture done)

def soil(worm_obj, glint):
    """A mound of loose earth; the Shovel digs it over (2-16) and the Worm lies
    in the hole (17)."""
    mound = child(None, None, (0, 0), frames=[1, 16], pointer=False,
                  keys=[[1, {"sy": 1}], [6, {"sy": 1}], [16, {"sy": 0.3, "y": 60, "tween": 1}]],
                  shapes=[ellipse(115, 70, 105, 40, SOIL, SOIL_D, 3), ellipse(115, 60, 80, 24, "#6e5040"),
                          tex("M60 66l10 -4M140 50l12 4M100 80l8 -6M170 74l-10 -4", "#3a281c", 3),
                          line(150, 40, 146, 20, LEAF, 3), line(146, 22, 136, 16, LEAF, 3)])
    spade = child(None, None, (0, 0), frames=[2, 16], pointer=False,
                  keys=[[2, {"x": 150, "y": -40}], [6, {"x": 120, "y": 20, "tween": 1}],
                        [10, {"x": 160, "y": -30, "tween": 1}], [14, {"x": 130, "y": 10, "tween": 1}],
                        [16, {"x": 200, "y": -20, "tween": 1}]],
                  shapes=placed(shovel(), 0, 0, 1.8))
    hole = deco([ellipse(115, 76, 90, 30, "#2a1c12", SOIL_D, 3), ellipse(200, 64, 34, 20, SOIL, SOIL_D, 2),
                 ellipse(36, 70, 24, 14, SOIL, SOIL_D, 2)], frames=[16, 17])
    return target(17, [mound, hole, spade, dict(worm_obj, frames=[17, 17])], (0, 20, 230, 100), "hit1",
                  glint=glint, glint_at=(115, 56))


def target(frames, parts, box, hit_name, glint=None, glint_at=None, hit_frames=None):
    """A drop target: its parts, its hit zone over `hit_frames` (1 to the
    picture before the last) and its sparkle holder over the same pictures."""
    hf = hit_frames or (1, frames - 1)
    x, y, w, h = box
    kids = list(parts) + [zone(hit_name, box, hf)]
    if glint:
        kids.append(glint(glint_at or (x + w / 2, y + h / 2), hf))
    return {"frames": frames, "stop": [1, frames], "children": kids}


def crow_gate(way, glint):
    """The garden gate in the hedge with a crow on it that will not let anyone
    by; it takes the Worm and flies off (2-70), the gate swings open (80-91)
    and the way to the brook shows (92)."""
    gate = child(None, None, (40, 0), frames=[1, 91], pointer=False,
                 keys=[[1, {"sx": 1}], [80, {"sx": 1}], [91, {"sx": 0.15, "tween": 1}]],
                 shapes=[rect(0, 60, 150, 250, "#00000020"), rect(0, 70, 150, 16, WOOD, WOOD_D, 2),
                         rect(0, 200, 150, 16, WOOD, WOOD_D, 2)] +
                 [rect(8 + 28 * i, 56, 20, 250, "#a8774e", WOOD_D, 2, r=4) for i in range(5)] +
                 [line(0, 86, 150, 200, WOOD_D, 8), rect(120, 150, 14, 26, IRON, INK, 2, r=3)])
    beyond = deco([rect(40, 60, 150, 250, grad(0, 60, 0, 310, "#cfe8c0", "#8fbf6a")),
                   poly([(80, 310), (110, 200), (130, 200), (170, 310)], "#d8c48e")], frames=[1, 92])
    posts = deco([rect(20, 30, 24, 290, DWOOD, WOOD_D, 3, r=3), rect(186, 30, 24, 290, DWOOD, WOOD_D, 3, r=3),
                  circle(32, 28, 14, DWOOD, WOOD_D, 3), circle(198, 28, 14, DWOOD, WOOD_D, 3)])
    body = [ellipse(0, 0, 34, 24, "#2a2f3a", INK, 3), circle(26, -18, 16, "#2a2f3a", INK, 3),
            poly([(40, -20), (62, -14), (40, -10)], "#e0a030", INK, 2), circle(30, -22, 4, WHITE), circle(31, -22, 2, INK),
            poly([(-30, -4), (-62, 6), (-30, 10)], "#2a2f3a", INK, 2), line(-4, 22, -8, 36, "#e0a030", 3),
            line(8, 22, 10, 36, "#e0a030", 3)]
    wing = {"path": "M-20 -6Q0 -40 26 -8Q4 4 -20 -6Z", "fill": "#3a4050", "stroke": INK, "sw": 2}
    flight = [[20, {"x": 80, "y": 10}], [30, {"x": 90, "y": -10, "tween": 1}],
              [70, {"x": 420, "y": -260, "scale": 0.5, "tween": 1}]]
    crow = child(None, None, (80, 10), frames=[1, 70], pointer=False, keys=[[1, {"x": 80, "y": 10}]] + flight,
                 shapes=body)
    rest = child(None, None, (80, 10), frames=[1, 1], pointer=False, shapes=[wing])
    beak = child(None, None, (80, 10), frames=[2, 20], pointer=False, shapes=placed(worm(), 58, -14, 0.45))
    flap = child(None, None, (80, 10), frames=[21, 70], pointer=False, keys=[[21, {"x": 80, "y": 10}]] + flight[1:],
                 shapes=[{"path": "M-10 -10Q-20 -70 30 -60Q20 -30 -10 -10Z", "fill": "#3a4050", "stroke": INK,
                          "sw": 2}])
    open_gate = deco([rect(40, 60, 24, 250, "#a8774e", WOOD_D, 2, r=4)], frames=[92, 92])
    return target(92, [beyond, gate, open_gate, posts, crow, rest, beak, flap, dict(way, frames=[92, 92])],
                  (10, -30, 210, 350), "hit2", glint=glint, glint_at=(115, 180))


def well(key_obj, glint):
    """A stone well under a little roof; the Rope with Magnet goes down (2-18)
    and comes up with the Key (18-34), which waits on the rim (35)."""
    s = [rect(20, 20, 14, 200, DWOOD, WOOD_D, 2), rect(176, 20, 14, 200, DWOOD, WOOD_D, 2),
         poly([(0, 30), (105, -20), (210, 30), (200, 40), (105, -6), (10, 40)], "#8a4a2e", "#5a2a1a", 3),
         rect(30, 60, 150, 10, DWOOD, WOOD_D, 2, r=4)]
    wall = [ellipse(105, 176, 95, 24, "#2a2a2a", ROCK_D, 3),
            {"path": "M10 176V250Q105 290 200 250V176Q105 210 10 176Z", "fill": ROCK, "stroke": ROCK_D, "sw": 3},
            tex("M20 214Q105 244 190 214M10 236h40M90 240h40M160 232h40M60 262h40M130 264h40", ROCK_D, 2)]
    cord = child(None, None, (105, 70), frames=[2, 34], pointer=False,
                 keys=[[2, {"sy": 0.2}], [18, {"sy": 1.6, "tween": 1}], [34, {"sy": 0.4, "tween": 1}]],
                 shapes=[line(0, 0, 0, 80, "#d8b878", 4)])
    hook = child(None, None, (105, 96), frames=[2, 34], pointer=False,
                 keys=[[2, {"y": 96}], [18, {"y": 200, "tween": 1}], [34, {"y": 110, "tween": 1}]],
                 shapes=placed(magnet(), 0, 0, 0.6))
    key_up = child(None, None, (105, 200), frames=[19, 34], pointer=False,
                   keys=[[19, {"y": 214}], [34, {"y": 126, "tween": 1}]], shapes=placed(items.key(), 0, 0, 0.8))
    rope_rest = deco([line(105, 70, 105, 120, "#d8b878", 4)] + placed(magnet(), 105, 130, 0.6), frames=[35, 35])
    return target(35, [deco(s), deco(wall), cord, hook, key_up, rope_rest, dict(key_obj, frames=[35, 35])],
                  (0, 40, 210, 240), "hit3", glint=glint, glint_at=(105, 190))


def flower_slot(k):
    """A hole of the planter (f1 to f4): empty (1), the Flower going in (2-14),
    planted (15); each hole is drawn with the Flower it takes."""
    return {"frames": 15, "stop": [1, 15], "pointer": False,
            "shapes": [ellipse(0, 36, 14, 6, "#2a1c12", SOIL_D, 2)],
            "children": [child(None, None, (0, 0), frames=[2, 15], pointer=False,
                               keys=[[2, {"y": -50, "alpha": 0.3}], [14, {"y": 0, "alpha": 1, "tween": 1}]],
                               shapes=flower(k, 0.9))]}


def planter(slots, pot_obj, glint):
    """A big terracotta planter of dry earth; the Water Bottle waters it (2-64)
    and four holes open (65: f4, f3, f2, f1 from the left, planted in that
    order); with the four Flowers in, a little pot of glowing liquid rises from
    the earth (66-84) and waits in front (85)."""
    body = [poly([(0, 70), (200, 70), (178, 220), (22, 220)], CLAY, CLAY_D, 3),
            rect(-10, 56, 220, 26, tint(CLAY, 0.15), CLAY_D, 3, r=8),
            tex("M30 110H170M36 150H164M44 190H156", shade(CLAY, 0.85), 2)]
    dry = deco([ellipse(100, 64, 98, 14, "#8a7050", SOIL_D, 2), tex("M40 62l16 4l10 -4M120 60l14 6l12 -4", "#5a4632", 2)],
               frames=[1, 85])
    wet = child(None, None, (0, 0), frames=[2, 85], pointer=False,
                keys=[[2, {"alpha": 0}], [60, {"alpha": 1, "tween": 1}]],
                shapes=[ellipse(100, 64, 98, 14, SOIL, SOIL_D, 2)])
    bottle_pour = child(None, None, (150, -40), frames=[2, 62], pointer=False,
                        keys=[[2, {"rotation": 0}], [12, {"rotation": -70, "tween": 1}], [54, {"rotation": -70}],
                              [62, {"rotation": 0, "alpha": 0, "tween": 1}]],
                        shapes=placed(bottle(True), 0, 0, 1.4))
    drops = deco([circle(110, 10, 5, WATER), circle(100, 34, 4, WATER), circle(120, 46, 4, WATER)], frames=[14, 54])
    holes = [dict(s, frames=[65, 65]) for s in slots]
    planted = deco(sum([placed(flower(k, 0.9), x, 28) for k, x in zip(FLOWER_ORDER, (40, 80, 120, 160))], []),
                   frames=[66, 85])
    halo = child(None, None, (0, 0), frames=[66, 84], pointer=False,
                 keys=[[66, {"alpha": 0}], [76, {"alpha": 1, "tween": 1}], [84, {"alpha": 0.2, "tween": 1}]],
                 shapes=[circle(100, 20, 90, "#c8ff9c40")])
    rising = child(None, None, (100, 60), frames=[70, 84], pointer=False,
                   keys=[[70, {"y": 60, "alpha": 0}], [84, {"y": 150, "alpha": 1, "tween": 1}]],
                   shapes=placed(pot_liquid(), 0, 0, 1.2))
    return target(85, [deco(body), dry, wet, bottle_pour, drops] + holes + [planted, halo, rising,
                                                                            dict(pot_obj, frames=[85, 85])],
                  (-10, 0, 220, 220), "hit4", glint=glint, glint_at=(100, 120))


def giant_leaf(diamond_obj, glint):
    """A giant leaf on its stalk; the Knife cuts it (2-24), the Diamond it hid
    lies at the foot of the stalk (25)."""
    blade = {"path": "M100 40C200 20 230 150 180 230C140 280 60 280 30 220C-10 140 20 50 100 40Z",
             "fill": MOSS, "stroke": MOSS_D, "sw": 4}
    veins = tex("M100 60C110 120 110 180 100 260M100 120L160 90M100 170L170 160M100 120L40 100M100 180L34 170",
                MOSS_D, 3)
    leaf = child(None, None, (0, 0), frames=[1, 24], pointer=False,
                 keys=[[1, {"rotation": 0}], [10, {"rotation": 0}], [24, {"x": 140, "y": 180, "rotation": 60,
                                                                          "alpha": 0, "tween": 1}]],
                 shapes=[blade, veins])
    stalk = deco([{"path": "M100 300Q96 260 100 220", "stroke": "#4f7a3a", "sw": 10}])
    stub = deco([ellipse(100, 298, 60, 12, "#3a5a2a")])
    blade_cut = child(None, None, (180, 120), frames=[2, 12], pointer=False,
                      keys=[[2, {"x": 200, "y": 100}], [12, {"x": 40, "y": 200, "tween": 1}]],
                      shapes=placed(knife(), 0, 0, 1.6))
    return target(25, [stub, stalk, dict(diamond_obj, frames=[25, 25]), leaf, blade_cut], (10, 30, 220, 270),
                  "hit1", glint=glint, glint_at=(110, 140))


def spring(full_obj, glint):
    """A spring spouting from a mossy rock into a little pool; the Bottle fills
    under the spout (2-19) and stands full beside the pool (20)."""
    rock = [poly([(20, 40), (90, 0), (180, 20), (200, 160), (150, 200), (30, 190)], ROCK, ROCK_D, 3),
            ellipse(70, 40, 40, 12, "#7f9a5a"), rect(120, 90, 50, 14, "#8a929a", ROCK_D, 2, r=4)]
    pool = [ellipse(120, 250, 90, 26, WATER, WATER_D, 3), ellipse(110, 246, 50, 10, WATER_L)]
    stream = deco([rect(164, 96, 10, 150, WATER + "c0"), ellipse(170, 246, 14, 5, WATER_L)])
    filling = child(None, None, (168, 220), frames=[2, 19], pointer=False,
                    keys=[[2, {"y": 220}], [19, {"y": 220}]], shapes=placed(bottle(False), 0, 0, 1.2))
    level = child(None, None, (168, 250), frames=[2, 19], pointer=False,
                  keys=[[2, {"sy": 0.05}], [19, {"sy": 1, "tween": 1}]],
                  shapes=[rect(-16, -28, 32, 28, WATER + "d0")])
    return target(20, [deco(rock), deco(pool), stream, filling, level, dict(full_obj, frames=[20, 20])],
                  (10, 0, 200, 280), "hit2", glint=glint, glint_at=(110, 120))


def crate(rope_obj, glint):
    """A crate with its lid nailed down; the Crowbar prises the lid off (2-29)
    and the Rope lies inside (30)."""
    box = [rect(0, 30, 160, 120, "#9a6a42", WOOD_D, 3, r=4), tex("M0 70H160M0 110H160", WOOD_D, 3),
           line(10, 40, 150, 140, "#7a4e2e", 6)]
    inside = deco([rect(8, 30, 144, 20, "#2a1c12")], frames=[16, 30])
    lid = child(None, None, (0, 30), frames=[1, 29], pointer=False,
                keys=[[1, {"rotation": 0}], [10, {"rotation": 0}], [24, {"x": 130, "y": -40, "rotation": 40,
                                                                         "tween": 1}], [29, {"alpha": 0, "tween": 1}]],
                shapes=[rect(-6, -14, 172, 20, "#b07a4e", WOOD_D, 3, r=4)] +
                [circle(x, -4, 4, IRON, INK, 1.5) for x in (10, 80, 150)])
    bar = child(None, None, (150, 10), frames=[2, 24], pointer=False,
                keys=[[2, {"rotation": 0}], [12, {"rotation": -20, "tween": 1}], [24, {"x": 220, "y": -30,
                                                                                       "alpha": 0, "tween": 1}]],
                shapes=placed(items.crowbar(), 0, 0, 1.5))
    return target(30, [deco(box), inside, dict(rope_obj, frames=[30, 30]), lid, bar], (-6, 10, 172, 140), "hit3",
                  glint=glint, glint_at=(80, 80))


def hut(spot5, way, glint):
    """The hermit's hut: its round shutter carved with a flute; the Flute opens
    the shutter (2), where the lamp panel (zoom5) waits; with the lamps solved
    the door swings open (3-59) on the path to the shrine (60)."""
    body = [rect(10, 120, 200, 220, "#b08a5a", "#6e5236", 3), tex("M10 170H210M10 220H210M10 270H210", "#8a6a44", 2),
            poly([(-20, 130), (110, 20), (240, 130)], "#c8a45a", "#7a6030", 4),
            tex("M0 120L110 30L220 120M30 110L110 46L190 110", "#a8883e", 3)]
    doorway = deco([rect(120, 220, 70, 120, DARK), rect(120, 220, 70, 120, "#cfe8c090")], frames=[3, 60])
    door = child(None, None, (120, 220), frames=[1, 59], pointer=False,
                 keys=[[1, {"sx": 1}], [3, {"sx": 1}], [59, {"sx": 0.12, "tween": 1}]],
                 shapes=[rect(0, 0, 70, 120, "#7a5232", WOOD_D, 3, r=3), circle(56, 64, 5, BRASS, BRASS_D, 2)])
    win = [circle(65, 200, 40, "#2a2019", "#6e5236", 5)]
    shutter = deco([circle(65, 200, 36, "#8a6a44", WOOD_D, 3)] + placed(flute(), 65, 200, 0.9), frames=[1, 1])
    inside = deco([circle(65, 200, 36, "#3a2c20")], frames=[2, 60])
    lit = deco([rect(35, 184, 60, 34, "#a8843e", "#5e4620", 2, r=5)] +
               [circle(43 + 11 * i, 194, 4, "#c8ff9c") for i in range(5)], frames=[60, 60])
    path = deco([poly([(150, 340), (190, 340), (260, 420), (210, 420)], "#d8c48e", "#a89060", 2)], frames=[60, 60])
    return target(60, [deco(body), doorway, door, deco(win), shutter, inside, dict(spot5, frames=[2, 59]), lit, path,
                       dict(way, frames=[60, 60])],
                  (0, 40, 220, 300), "hit4", glint=glint, glint_at=(65, 200), hit_frames=(1, 1))


def stump(flute_obj):
    """A hollow stump with a bark door; the six-button slab opens it (2-14) on
    the Flute (15)."""
    s = [poly([(10, 180), (20, 30), (120, 30), (130, 180)], BARK, BARK_D, 3), ellipse(70, 30, 50, 14, "#a8835a", BARK_D, 3),
         tex("M40 60V170M70 50V175M100 60V170", BARK_D, 2), ellipse(70, 30, 32, 8, None, BARK_D, 2)]
    hollow = deco([rect(38, 70, 64, 90, "#2a1c12", r=24)])
    door = child(None, None, (38, 70), frames=[1, 14], pointer=False,
                 keys=[[1, {"sx": 1}], [2, {"sx": 1}], [14, {"sx": 0.1, "tween": 1}]],
                 shapes=[rect(0, 0, 64, 90, "#7a5232", BARK_D, 3, r=24), tex("M16 10V80M32 6V84M48 10V80", BARK_D, 2)])
    return {"frames": 15, "stop": [1, 15], "children": [deco(s), hollow, dict(flute_obj, frames=[15, 15]), door]}


def deer(way, glint):
    """A stone deer on its plinth before an arch in the wall, an empty socket
    on its brow; the Crystal goes in and lights it (2-40), the deer wakes and
    leaps away over the wall (40-139) and the way through the arch shows (140)."""
    arch = deco([{"path": "M120 330V120Q120 40 190 40Q260 40 260 120V330Z", "fill": "#d8e8c0", "stroke": "#6a6956",
                  "sw": 6}, poly([(170, 330), (210, 330), (230, 200), (196, 200)], "#c8b480")])
    hide, edge = "#b7b9b0", "#6f716a"
    stag = [rect(40, 180, 16, 92, hide, edge, 2, r=6), rect(128, 180, 16, 92, hide, edge, 2, r=6),
            rect(62, 186, 14, 86, shade(hide, 0.9), edge, 2, r=6), rect(108, 186, 14, 86, shade(hide, 0.9), edge, 2, r=6),
            ellipse(92, 170, 72, 38, hide, edge, 3), poly([(20, 150), (4, 140), (14, 170)], hide, edge, 2),
            {"path": "M130 160C140 120 150 100 166 86L190 96C178 116 168 140 160 176Z", "fill": hide, "stroke": edge,
             "sw": 3},
            {"path": "M160 70C176 60 200 64 214 80C220 90 214 100 204 100L174 104C160 100 154 82 160 70Z",
             "fill": hide, "stroke": edge, "sw": 3},
            poly([(166, 70), (156, 52), (176, 64)], hide, edge, 2),
            tex("M172 64L164 36L150 22M164 36L176 18M186 62L194 34L210 24M194 34L190 14", "#8a8c84", 6),
            circle(196, 82, 4, INK), circle(180, 66, 8, "#3a3c38", edge, 2)]
    step = [[40, {"x": 0, "y": 0}], [90, {"x": -40, "y": -90, "tween": 1}],
            [139, {"x": -20, "y": -160, "alpha": 0, "tween": 1}]]
    plinth = deco([rect(10, 268, 200, 40, "#9a9c94", "#6f716a", 3, r=6)])
    statue = child(None, None, (0, 0), frames=[1, 139], pointer=False, keys=[[1, {"x": 0}]] + step, shapes=stag)
    # The Crystal and its light move with the deer (their shapes drawn where it stands).
    gem = child(None, None, (0, 0), frames=[2, 139], pointer=False,
                keys=[[2, {"x": 0, "y": 86, "alpha": 0}], [20, {"x": 0, "y": 0, "alpha": 1, "tween": 1}]] + step,
                shapes=placed(crystal(), 180, 66, 0.3))
    shine = child(None, None, (0, 0), frames=[20, 60], pointer=False,
                  keys=[[20, {"alpha": 0}], [34, {"alpha": 1, "tween": 1}], [40, {"x": 0}],
                        [60, {"x": -30, "alpha": 0, "tween": 1}]],
                  shapes=[circle(180, 66, 40, "#e8d8ff80")])
    return target(140, [arch, plinth, statue, gem, shine, dict(way, frames=[140, 140])], (10, 20, 230, 290), "hit1", glint=glint,
                  glint_at=(180, 66))


def stone_gate(glint):
    """The way out: a stone gate in the garden wall with three empty sockets;
    the three Diamonds fill them (2-12) and the slab rises (12-42) on the
    meadow beyond (43)."""
    frame = [rect(-20, -20, 380, 370, "#8f8e78", "#5e5d4c", 5, r=10), rect(0, 0, 340, 330, DARK)]
    beyond = deco([rect(0, 0, 340, 330, grad(0, 0, 0, 330, "#bfe0f0", "#a8d08a")),
                   poly([(120, 330), (160, 180), (180, 180), (220, 330)], "#d8c48e")] + cloud(240, 60, 0.5))
    sockets = [(100, 60), (170, 40), (240, 60)]
    rise = [[12, {"y": 0}], [42, {"y": -300, "tween": 1}]]
    slab = child(None, None, (0, 0), frames=[1, 42], pointer=False, keys=[[1, {"y": 0}]] + rise,
                 shapes=[rect(0, 0, 340, 330, grad(0, 0, 0, 330, "#b0ae96", "#8a8874"), "#5e5d4c", 4, r=4),
                         tex("M0 110H340M0 220H340M170 0V110M90 110V220M250 110V220M170 220V330", "#6e6d5a", 3)] +
                 [poly([(x - 20, y - 6), (x - 12, y - 16), (x + 12, y - 16), (x + 20, y - 6), (x, y + 20)], "#3a3a30",
                       "#f2e6c870", 3) for x, y in sockets])
    gems = child(None, None, (0, 0), frames=[2, 42], pointer=False, keys=[[2, {"y": 0, "alpha": 0.2}],
                                                                        [10, {"y": 0, "alpha": 1, "tween": 1}]] + rise,
                 shapes=sum([placed(diamond(), x, y, 0.75) for x, y in sockets], []))
    top = deco([rect(-20, -40, 380, 30, "#7b7a66", "#5e5d4c", 4, r=6)])
    return target(43, [deco(frame), beyond, slab, gems, top], (0, 0, 340, 330), "hit2", glint=glint, glint_at=(170, 60))


def crowbar_cabinet(spot8, crowbar_obj):
    """A little wall cabinet with the tile board's close-up on its door
    (1-4); the board solved, it stands open with the Crowbar in it (5)."""
    kids = [deco([rim(0, 0, 180, 180, 6), rect(0, 0, 180, 180, DWOOD, WOOD_D, 4, r=8)]),
            deco([rect(12, 12, 156, 156, "#2a1c12", r=4)], frames=[5, 5]),
            deco([rect(0, 0, 24, 180, shade(DWOOD, 0.8), WOOD_D, 3)], frames=[5, 5]),
            dict(crowbar_obj, frames=[5, 5], scale=1.6),
            dict(spot8, frames=[1, 4])]
    # Its box is what the hint marks: the way to the board, then the Crowbar.
    return {"frames": 5, "stop": [1, 2, 3, 4, 5], "shapes": [hit(0, 0, 180, 180)], "children": kids}


def standing_stone(diamond_obj, glint):
    """A standing stone with a carved basin; the Pot with Liquid is poured in
    (2-29), and a Diamond gleams in the basin (30)."""
    stone = [poly([(30, 330), (20, 60), (80, 0), (170, 10), (210, 80), (200, 330)], "#8c8fa0", "#55586a", 4),
             tex("M70 60l20 30l-10 40M150 120l-20 40l14 40M90 220l30 30", "#65687a", 3),
             rect(40, 200, 150, 20, "#7a7d8e", "#55586a", 3, r=6),
             ellipse(115, 200, 60, 14, "#3a3c48", "#55586a", 3)]
    liquid = child(None, None, (0, 0), frames=[12, 30], pointer=False,
                   keys=[[12, {"alpha": 0}], [26, {"alpha": 1, "tween": 1}]],
                   shapes=[ellipse(115, 200, 54, 10, GLOWING, "#4f8a36", 2)])
    pour = child(None, None, (180, 140), frames=[2, 26], pointer=False,
                 keys=[[2, {"rotation": 0}], [10, {"rotation": -80, "tween": 1}], [22, {"rotation": -80}],
                       [26, {"alpha": 0, "tween": 1}]],
                 shapes=placed(pot_liquid(), 0, 0, 1.4))
    return target(30, [deco(stone), liquid, pour, dict(diamond_obj, frames=[30, 30])], (20, 0, 190, 330), "hit1",
                  glint=glint, glint_at=(115, 160))


def chest(crystal_obj, glint):
    """A small chest on a stump; the Key opens it (2-4) on the Crystal (5)."""
    base = [rect(100, 260, 280, 60, BARK, BARK_D, 4, r=8), ellipse(240, 260, 150, 20, "#a8835a", BARK_D, 3),
            rect(120, 120, 240, 140, "#7a4e2e", WOOD_D, 4, r=6), tex("M120 170H360M120 220H360", WOOD_D, 3),
            rect(120, 120, 240, 140, None, BRASS, 3, r=6)]
    inside = deco([rect(130, 120, 220, 30, "#2a1c12")], frames=[2, 5])
    lid = child(None, None, (120, 120), frames=[1, 4], pointer=False,
                keys=[[1, {"y": 120}], [2, {"y": 120}], [4, {"y": 60, "alpha": 0, "tween": 1}]],
                shapes=[{"path": "M0 0V-40Q120 -90 240 -40V0Z", "fill": "#8a5a3b", "stroke": WOOD_D, "sw": 4},
                        rect(100, -12, 40, 30, BRASS, BRASS_D, 3, r=4), rect(116, -4, 8, 14, INK, r=2)])
    open_lid = deco([{"path": "M120 120V60Q240 20 360 60V120", "fill": "#6a4228", "stroke": WOOD_D, "sw": 4}],
                    frames=[5, 5])
    return target(5, [deco(base), inside, open_lid, dict(crystal_obj, frames=[5, 5]), lid],
                  (100, 40, 280, 240), "hit1", glint=glint, glint_at=(240, 140))


def flower_to_cut(k, frames, cut_obj, glint):
    """Flower k growing in a tuft of grass; the Knife cuts its stem (2 to the
    picture before the last) and the cut Flower lies on the grass (last)."""
    tuft = deco([ellipse(200, 330, 150, 26, "#4f7a3a"), grass_tufts([(100, 330), (160, 336), (250, 334), (300, 330)])])
    growing = child(None, None, (200, 170), frames=[1, frames - 1], pointer=False,
                    keys=[[1, {"rotation": 0}], [int(frames / 2), {"rotation": 0}],
                          [frames - 1, {"rotation": 80, "y": 260, "alpha": 0.2, "tween": 1}]],
                    shapes=placed(flower(k), 0, 0, 4.2))
    stub = deco([line(200, 330, 200, 300, LEAF_D, 12)], frames=[int(frames / 2), frames])
    blade = child(None, None, (330, 260), frames=[2, int(frames / 2)], pointer=False,
                  keys=[[2, {"x": 330, "y": 260}], [int(frames / 2), {"x": 90, "y": 300, "tween": 1}]],
                  shapes=placed(knife(), 0, 0, 2.2))
    return target(frames, [tuft, stub, growing, blade, dict(cut_obj, frames=[frames, frames])], (60, 20, 280, 320),
                  "hit1", glint=glint, glint_at=(200, 140))


def big_magnet(rope_obj, glint):
    """The Magnet up close; the Rope is tied to it (2-4) and the Rope with
    Magnet waits to be taken (5)."""
    mag = placed(magnet(), 160, 150, 5.5)
    knot = child(None, None, (0, 0), frames=[2, 4], pointer=False,
                 keys=[[2, {"alpha": 0}], [4, {"alpha": 1, "tween": 1}]],
                 shapes=[circle(160, 10, 30, None, "#d8b878", 10), line(160, 40, 160, -60, "#d8b878", 10)])
    return target(5, [deco(mag, frames=[1, 4]), knot, dict(rope_obj, frames=[5, 5])], (0, -20, 320, 320), "hit1",
                  glint=glint, glint_at=(160, 150))


# ---- locks and their clues

BRASS_CASE = dict(fill="#a8843e", edge="#5e4620", inner="#7a5e2c")  # the hut's lamp panel
STONE_CASE = dict(fill="#8f8e78", edge="#4e4d3e", inner="#6e6d5a")  # the brook slab, the wheel altar
MOSS_TILE = ("#5a6a4a", "#9cb07a")  # the tile board: picture 1
LIT_TILE = ("#c8e890", "#5f8a3a")  # picture 2: a tile turned to its leaf


def lamp_symbol():
    """A lamp of the lamp panel: dark (1); pressed, it lights and holds the
    room until it fades (2-20), then goes dark again."""
    return {"frames": 20, "stop": [1], "pointer": False, "actions": {"2": ["lock"], "20": ["unlock"]},
            "shapes": [circle(0, 0, 24, INK), circle(0, 0, 20, "#3a4048", "#1d232b", 2, frames=[1, 1])] +
            fr([circle(0, 0, 34, "#9cf06c50"), circle(0, 0, 20, "#c8ff9c", LEAF_D, 2),
                circle(-6, -6, 6, "#ffffffc0")], 2, 16) +
            fr([circle(0, 0, 20, "#6a9a4a", LEAF_D, 2)], 17, 20)}


def number_button(n, r, fill, edge, ink):
    return [circle(0, 4, r, "#00000055"), circle(0, 0, r, fill, edge, 4),
            text(str(n), -40, -r * 0.66, r * 1.05, 80, bold=True, color=ink)]


def tile_symbol(size=58):
    """A tile of the tile board: moss stone (1), turned to its bright leaf (2)."""
    off = [rect(0, 0, size, size, MOSS_TILE[0], MOSS_TILE[1], 2, r=8)]
    on = [rect(0, 0, size, size, LIT_TILE[0], LIT_TILE[1], 3, r=8)] + leaf_mark(size / 2, size / 2, size / 62)
    return locks.two_state(size, size, off, on)


def leaf_mark(cx, cy, k):
    return [{"path": "M%g %gC%g %g %g %g %g %gC%g %g %g %g %g %gZ" % (
        cx, cy + 20 * k, cx - 22 * k, cy + 4 * k, cx - 8 * k, cy - 18 * k, cx, cy - 22 * k,
        cx + 8 * k, cy - 18 * k, cx + 22 * k, cy + 4 * k, cx, cy + 20 * k), "fill": "#6cc04a", "stroke": "#3f7a29",
        "sw": 2}, line(cx, cy + 20 * k, cx, cy - 14 * k, "#3f7a29", 2)]


def wheel_symbol():
    """A wheel of the altar: a stone disc showing face k in its window (1-5)."""
    s = {"frames": 5, "stop": [1, 2, 3, 4, 5], "pointer": False,
         "shapes": [circle(0, 6, 58, "#00000055"), circle(0, 0, 58, "#b0ae96", "#4e4d3e", 5),
                    circle(0, 0, 44, "#f2e6c8", "#6e6d5a", 3), poly([(0, -72), (-10, -58), (10, -58)], CORAL)]}
    for k in range(1, 6):
        s["shapes"] += fr(locks.face(k, 0, 0, 32), k)
    return s


def crank_symbol():
    """The crank under a wheel: its handle turns a fifth with each press (1-5)."""
    s = {"frames": 5, "stop": [1, 2, 3, 4, 5], "hand": True, "childrenPointer": False,
         "shapes": [circle(0, 4, 32, "#00000055"), circle(0, 0, 32, SLATE, WHITE, 3), hit(-34, -34, 68, 68)]}
    import math
    for k in range(1, 6):
        a = math.radians(-90 + 72 * (k - 1))
        x, y = 22 * math.cos(a), 22 * math.sin(a)
        s["shapes"] += fr([line(0, 0, x, y, GOLD, 8), circle(x, y, 8, GOLD, GOLD_D, 2), circle(0, 0, 8, GOLD_D)], k)
    return s


def order_row(shapes_list, w, y, step):
    """Shapes drawn in a row across a card of width w, centred, with gold
    arrows between them: the order to press things in."""
    n = len(shapes_list)
    x0 = w / 2 - step * (n - 1) / 2
    s = []
    for i, sh in enumerate(shapes_list):
        cx = x0 + step * i
        s += placed(sh, cx, y)
        if i:
            s.append(poly([(cx - step / 2 - 8, y - 10), (cx - step / 2 + 8, y), (cx - step / 2 - 8, y + 10)], GOLD_D))
    return s


def lamp_clue():
    """The lamp panel's order, 4 3 2 1 5, on a brass plate like the panel's,
    each button with its lamp lit above it."""
    w, h = 760, 240
    btn = [number_button(n, 34, "#5e4620", "#f2e6c8", "#f2e6c8") +
           [circle(0, -62, 16, "#c8ff9c", LEAF_D, 2), circle(0, -62, 24, "#9cf06c40")] for n in (4, 3, 2, 1, 5)]
    return [rect(6, 8, w, h, "#00000045", r=18)] + locks.case_shapes(w, h, **BRASS_CASE) + order_row(btn, w, 150, 140)


def slab_clue():
    """The brook slab's order, 6 5 1 2 4 3, cut into a flat stone like the slab."""
    w, h = 820, 200
    btn = [number_button(n, 32, "#5a5a4c", "#f2e6c8", GOLD) for n in (6, 5, 1, 2, 4, 3)]
    return [rect(6, 8, w, h, "#00000045", r=18)] + locks.case_shapes(w, h, **STONE_CASE) + order_row(btn, w, 100, 128)


def tiles_clue(pattern, cell=54, pitch=60):
    """The tile board as it opens, sewn into a green cloth: a leaf on every
    tile to turn."""
    n = 5
    w = h = pitch * n + 60
    s = [rect(6, 8, w, h, "#00000045", r=14), rect(0, 0, w, h, "#3f5a36", "#22331c", 5, r=14),
         rect(10, 10, w - 20, h - 20, None, "#c8e89060", 2, r=10)]
    for i, row in enumerate(pattern):
        for j, c in enumerate(row):
            x, y = 30 + pitch * j, 30 + pitch * i
            if c == "2":
                s += [rect(x, y, cell, cell, LIT_TILE[0], LIT_TILE[1], 3, r=7)] + leaf_mark(x + cell / 2, y + cell / 2,
                                                                                          cell / 62)
            else:
                s += [rect(x, y, cell, cell, MOSS_TILE[0], MOSS_TILE[1], 2, r=7)]
    return s


def flower_order_clue():
    """The planter's order painted on a board: the four Flowers over their
    holes, numbered 1 to 4 from the left, over a planter like the garden's."""
    w, h = 700, 340
    s = [rect(6, 8, w, h, "#00000045", r=14), rect(0, 0, w, h, "#f2e6c8", BRASS_D, 5, r=14)]
    s += [poly([(170, 230), (530, 230), (500, 320), (200, 320)], CLAY, CLAY_D, 3),
          rect(150, 214, 400, 24, tint(CLAY, 0.15), CLAY_D, 3, r=8)]
    for i, k in enumerate(FLOWER_ORDER):
        cx = 200 + 100 * i
        s += placed(flower(k), cx, 130, 2.4)
        s += [circle(cx, 40, 22, GOLD, GOLD_D, 2), text(str(i + 1), cx - 30, 24, 28, 60, bold=True, color=INK)]
    return s


def wheels_clue(answer):
    """The wheels as they open, carved on a stone like the altar's: each wheel's
    face with its numeral."""
    w, h = 720, 260
    s = [rect(6, 8, w, h, "#00000045", r=18)] + locks.case_shapes(w, h, **STONE_CASE)
    for i, k in enumerate(answer):
        cx = 120 + 160 * i
        s += [circle(cx, 110, 58, "#b0ae96", "#4e4d3e", 5), circle(cx, 110, 44, "#f2e6c8", "#6e6d5a", 3),
              poly([(cx, 38), (cx - 10, 52), (cx + 10, 52)], CORAL)] + locks.face(k, cx, 110, 32)
        s += locks.badge(locks.numeral(i + 1), cx, 212, "#4e4d3e")
    return s


# ---- the start menu: the garden gate from the forest path

def start_glade():
    sky = [rect(0, 0, 1280, 480, grad(0, 0, 0, 480, "#9cc8e0", "#e8f0e0"))] + glow(1080, 110, 200) + [
        circle(1080, 110, 40, "#fff2b0", "#f7d77f", 3)] + cloud(600, 100, 0.9) + cloud(200, 70, 0.7)
    land = [poly([(0, 430), (240, 380), (520, 410), (820, 370), (1280, 400), (1280, 720), (0, 720)],
                 grad(0, 370, 0, 720, "#8fcf67", "#4f8a36")),
            poly([(560, 720), (620, 520), (660, 520), (760, 720)], "#d8c48e")]
    hedge = [rect(0, 300, 1280, 150, "#587f46"), tex("".join("M%d 304q30 -26 60 0" % x for x in range(-20, 1300, 60)),
                                                     "#7fa86a", 14)]
    gate = [rect(560, 240, 24, 220, DWOOD, WOOD_D, 3), rect(700, 240, 24, 220, DWOOD, WOOD_D, 3),
            rect(584, 270, 116, 190, grad(0, 270, 0, 460, "#cfe8c0", "#8fbf6a"))] + \
        [rect(590 + 22 * i, 280, 16, 180, "#a8774e", WOOD_D, 2, r=4) for i in range(5)]
    trees = tree(120, 470, 200, 110) + tree(1180, 480, 220, 120, "#5f8f46")
    return sky + hedge + land + gate + trees
