"""Level 2's own drawings: the castle museum at night. The castle on its hill
(the start menu), each room's scenery, the item icons this level adds (the
Button, the Diamond, the Shield, the Fuse, the Screw Driver, the Axe), the
props only this level has (the log pile, the treasure pedestal and its two
stone discs, the chained chest, the screwed plate, the fuse box, the knights,
the great gate) and the faces of its locks, which its clues draw too.
level02.py says what stands where; the kit draws the rest.

Drawing is in stage pixels (1280 x 720). The engine draws the inventory bar
below y 576 and the display keeps the top 100 px and the right column; rooms
keep what matters inside.
"""

import math

from kit.draw import *  # noqa: F401,F403
from kit import locks
from kit.props import on_top
from kit.room import (Surfaces, courses, stripes, boards, flagstones, planks, room_shell, beam_light, glow, lamp,
                      window)

NIGHT, NIGHT_L = "#1f2a36", "#3d4f63"
MOON = "#f5f0d8"
RUBY, RUBY_D = "#c2413a", "#7a2420"
SAPPHIRE, SAPPHIRE_D = "#3f7fd0", "#234a80"
EMERALD, EMERALD_D = "#3fa86a", "#22603c"
AMBER, AMBER_D = "#f2c14e", "#a8801c"

# Each room's surfaces, for its close-ups too: the castle's stone in many moods.
LOOKS = {
    "main1": Surfaces(wall=("#b3a48d", "#8f816c"), floor=("#7a6b5a", "#574c40"),
                      texture=lambda h: courses(0, h, 58, 170), lines="#7c705f", floor_texture=flagstones),
    "main2": Surfaces(wall=("#7d4e57", "#5c3840"), floor=("#6e4d36", "#4c3524"), texture=lambda h: stripes(h, 48),
                      lines="#6c4249", floor_texture=boards),
    "main3": Surfaces(wall=("#7a6652", "#5a4b3d"), floor=("#5e5143", "#40372d"), texture=lambda h: planks(0, h, 80),
                      lines="#5a4a3b", floor_texture=boards),
    "main4": Surfaces(wall=("#6f7f6a", "#52604e"), floor=("#5a4a3a", "#3e3328"), texture=lambda h: "",
                      lines="#5d6b59", floor_texture=boards),
    "main5": Surfaces(wall=("#6f7d8c", "#535e6b"), floor=("#5d646d", "#40464d"),
                      texture=lambda h: courses(0, h, 46, 128), lines="#5b6775", floor_texture=flagstones),
    "main6": Surfaces(wall=("#b09a70", "#8c7854"), floor=("#6b5a44", "#4a3e2f"), texture=lambda h: planks(0, h, 110),
                      lines="#8f7b57", floor_texture=boards),
    "main7": Surfaces(wall=("#8f6f62", "#6b5249"), floor=("#5f5550", "#433b37"),
                      texture=lambda h: courses(0, h, 40, 120), lines="#74584d", floor_texture=flagstones),
    "main8": Surfaces(wall=("#4f6e6e", "#3b5454"), floor=("#5e4434", "#402e23"), texture=lambda h: planks(0, h, 64),
                      lines="#43605f", floor_texture=boards),
    "main9": Surfaces(wall=("#b8a07e", "#927c5e"), floor=("#786650", "#544737"),
                      texture=lambda h: courses(0, h, 64, 200), lines="#98825f", floor_texture=flagstones),
    "main10": Surfaces(wall=("#8b8070", "#685f53"), floor=("#6a6156", "#4a443c"),
                       texture=lambda h: courses(0, h, 40, 110), lines="#6f665a", floor_texture=flagstones),
    "main11": Surfaces(wall=(NIGHT, NIGHT_L), floor=("#7a7f88", "#565b63"), texture=lambda h: "",
                       lines=NIGHT_L, floor_texture=flagstones),
    "main12": Surfaces(wall=("#857a96", "#665c78"), floor=("#5d566a", "#423c4c"),
                       texture=lambda h: courses(0, h, 54, 150), lines="#6e6482", floor_texture=flagstones),
    "main13": Surfaces(wall=("#5f6670", "#474d55"), floor=("#55585e", "#3b3e43"),
                       texture=lambda h: courses(0, h, 80, 240), lines="#4b5159", floor_texture=flagstones),
}


def shell(room, **kw):
    return room_shell(LOOKS[room], **kw)


# ---- item icons, around (0, 0), about 56 px across

def button():
    """A push-button knob: a red cap on a brass collar."""
    return [ellipse(0, 12, 24, 10, BRASS_D), rect(-24, 2, 48, 10, BRASS, BRASS_D, 2),
            ellipse(0, 2, 24, 10, BRASS, BRASS_D, 2), rect(-17, -16, 34, 18, RUBY, RUBY_D, 2),
            ellipse(0, -16, 17, 8, "#e0605a", RUBY_D, 2), ellipse(-5, -18, 6, 3, "#ffffff90")]


def diamond(c=SAPPHIRE, d=SAPPHIRE_D):
    """A cut gem: crown and pavilion with its facets."""
    return [poly([(-26, -8), (-14, -22), (14, -22), (26, -8), (0, 26)], tint(c, 0.25), d, 3),
            poly([(-26, -8), (26, -8), (0, 26)], c, d, 2), line(-14, -22, -8, -8, d, 2), line(14, -22, 8, -8, d, 2),
            line(0, -22, -8, -8, d, 1.5), line(0, -22, 8, -8, d, 1.5), line(-8, -8, 0, 26, d, 1.5),
            line(8, -8, 0, 26, d, 1.5), poly([(-10, -18), (-4, -18), (-8, -12)], "#ffffffb0")]


def shield(scale=1.0):
    """A heater shield: blue field, a gold cross, a steel rim."""
    k = scale
    out = "M%g %g L%g %g L%g %g Q%g %g %g %g Q%g %g %g %g Z" % (
        -24 * k, -26 * k, 24 * k, -26 * k, 24 * k, 0, 24 * k, 20 * k, 0, 30 * k, -24 * k, 20 * k, -24 * k, 0)
    return [path(out, SAPPHIRE, METAL, 4 * k), rect(-4 * k, -22 * k, 8 * k, 46 * k, GOLD),
            rect(-19 * k, -10 * k, 38 * k, 8 * k, GOLD), path(out, None, IRON, 1.5 * k)]


def fuse():
    """A cartridge fuse: a glass tube with its wire between brass caps."""
    return [rect(-16, -10, 32, 20, "#d8eef2", "#7aa4ae", 2, r=4), line(-16, 0, 16, 0, "#b05a2a", 2),
            rect(-28, -12, 14, 24, BRASS, BRASS_D, 2, r=3), rect(14, -12, 14, 24, BRASS, BRASS_D, 2, r=3),
            rect(-10, -7, 14, 4, "#ffffff90", r=2)]


def screwdriver():
    return [rect(-28, -7, 26, 14, CORAL, CORAL_D, 2, r=6), rect(-6, -3, 28, 6, METAL, IRON, 1.5),
            rect(22, -5, 6, 10, IRON, r=1), line(-24, -2, -8, -2, "#f5a08a", 2)]


def axe():
    return [rect(-4, -26, 8, 56, WOOD, WOOD_D, 2, r=3),
            path("M2 -24 Q24 -28 28 -6 Q18 -12 2 -8 Z", METAL, IRON, 2), line(24, -22, 27, -8, WHITE, 1.5)]


# ---- faces of the locks (the clues draw the very same faces)

# Puzzle 1's and the Button lock's buttons; the colour buttons of puzzle 2.
GEM_COLOURS = [(RUBY, RUBY_D), (SAPPHIRE, SAPPHIRE_D), (EMERALD, EMERALD_D), (AMBER, AMBER_D)]
GEM_NAMES = ["red", "blue", "green", "yellow"]


def arrow_face(k, cx=0, cy=0, r=30, c=INK):
    """Face k of the compass tiles: an arrow pointing up (1), then a turn of
    45 degrees clockwise for each face after it (2 up-right ... 8 up-left)."""
    a = math.radians(-90 + 45 * (k - 1))
    ux, uy = math.cos(a), math.sin(a)
    px, py = -uy, ux
    tip = (cx + ux * r, cy + uy * r)
    base = (cx - ux * r * 0.9, cy - uy * r * 0.9)
    neck = (cx + ux * r * 0.15, cy + uy * r * 0.15)
    return [line(base[0], base[1], neck[0], neck[1], c, r * 0.3),
            poly([tip, (neck[0] + px * r * 0.55, neck[1] + py * r * 0.55),
                  (neck[0] - px * r * 0.55, neck[1] - py * r * 0.55)], c)]


def pips(k, cx=0, cy=0, r=30, c=INK):
    """Face k of the Button lock: k dots, as on a die."""
    d = r * 0.45
    spots = {1: [(0, 0)], 2: [(-d, -d), (d, d)], 3: [(-d, -d), (0, 0), (d, d)],
             4: [(-d, -d), (d, -d), (-d, d), (d, d)]}[k]
    return [circle(cx + x, cy + y, r * 0.2, c) for x, y in spots]


def tile_symbol(pictures, draw, size=96, fill="#2f3e4e", edge=GOLD, ink=GOLD):
    """A square tile turned by a tap: picture k shows face k (draw(k, cx, cy, ink))."""
    s = {"frames": pictures, "stop": list(range(1, pictures + 1)), "hand": True, "childrenPointer": False,
         "shapes": [rect(4, 6, size, size, "#00000055", r=14), rect(0, 0, size, size, fill, edge, 4, r=14),
                    rect(8, 8, size - 16, size - 16, None, "#f5f3ee30", 2, r=10),
                    hit(0, 0, max(size, MIN_HIT), max(size, MIN_HIT))]}
    for k in range(1, pictures + 1):
        s["shapes"] += fr(draw(k, size / 2, size / 2, ink), k)
    return s


def number_dial(r=44):
    """The key box's dials: ten faces, 1 to 10."""
    return locks.dial(10, lambda k: locks.digit(k, 0, 0, 40 if k < 10 else 34), r=r)


def gem_button(k, r=42):
    """Puzzle 2's buttons: a gem of colour k on a brass mount; 1 up, 2 pressed."""
    c, d = GEM_COLOURS[k - 1]
    up = [circle(r, r + 5, r, "#00000055"), circle(r, r, r, BRASS, BRASS_D, 4), circle(r, r, r - 10, c, d, 3),
          circle(r - 10, r - 10, 7, "#ffffff90")]
    down = [circle(r, r + 5, r, "#00000088"), circle(r, r + 4, r - 2, shade(BRASS, 0.75), BRASS_D, 4),
            circle(r, r + 4, r - 12, shade(c, 0.7), d, 3)]
    return {"frames": 2, "stop": [1, 2], "hand": True, "childrenPointer": False,
            "shapes": fr(up, 1) + fr(down, 2) + [hit(0, 0, 2 * r, 2 * r)]}


def face_button(k, draw, r=42, fill=SLATE, ink=GOLD):
    """A round push button showing face k (a number, dots); 1 up, 2 pressed."""
    up = [circle(r, r + 5, r, "#00000055"), circle(r, r, r, fill, WHITE, 4)] + draw(k, r, r, ink)
    down = [circle(r, r + 5, r, "#00000088"), circle(r, r + 4, r - 2, shade(fill, 0.75), METAL, 4)] + \
        draw(k, r, r + 4, shade(ink, 0.8))
    return {"frames": 2, "stop": [1, 2], "hand": True, "childrenPointer": False,
            "shapes": fr(up, 1) + fr(down, 2) + [hit(0, 0, 2 * r, 2 * r)]}


def digit_face(size):
    return lambda k, cx, cy, ink: [text(str(k), cx - 40, cy - size * 0.68, size, 80, bold=True, color=ink)]


# ---- lock chests: the controls on the lid, the lid lifting off what lies inside

def lock_chest(w, h, controls, inside, frames=5, wood=DWOOD, band=BRASS, extra=(), glint=None):
    """A strongbox that is a puzzle: on picture 1 its lid (with the controls)
    stands shut; over 2 to the picture before the last it lifts away; the last
    picture shows the box open with what lies inside. Its sparkle holder
    (glint(at, frames)) sits in the lid's top right corner while it is shut."""
    last = frames
    box = [rim(0, 0, w, h, 12), rect(0, 0, w, h, wood, shade(wood, 0.55), 4, r=12),
           rect(0, h - 18, w, 18, shade(wood, 0.7), r=6)]
    open_in = deco([rect(18, 18, w - 36, h - 40, DARK, shade(wood, 0.5), 3, r=8),
                    rect(18, 18, w - 36, 14, "#00000060", r=6)], frames=[2, last])
    lid = child("lid", None, (0, 0), frames=[1, last - 1], pointer=False,
                keys=[[1, {"y": 0, "alpha": 1}], [2, {"y": 0, "alpha": 1}],
                      [last - 1, {"y": -60, "alpha": 0.1, "tween": 1}]],
                shapes=[rect(0, 0, w, h - 10, grad(0, 0, 0, h, tint(wood, 0.12), wood), shade(wood, 0.55), 4, r=12),
                        rect(0, 24, w, 12, band, BRASS_D, 2), rect(0, h - 46, w, 12, band, BRASS_D, 2),
                        rect(16, 44, w - 32, h - 100, "#1d232b60", "#f5f3ee40", 2, r=10)])
    kids = [deco(box), open_in] + [dict(c, frames=[last, last]) for c in inside] + [lid] + \
        [dict(c, frames=[1, 1]) for c in controls] + list(extra) + on_top(glint, (w - 30, 30), (1, 1))
    return {"frames": frames, "stop": [1, last], "children": kids}


def safe_door(w, h, controls, inside, frames=15, glint=None):
    """A wall safe that is a puzzle: its door, with the controls on it, swings
    open over 2 to the picture before the last; the last shows what is inside."""
    last = frames
    body = [rect(w * 0.04 + 8, 14, w, h, "#00000055", r=18), rim(0, 0, w, h, 16),
            rect(0, 0, w, h, IRON, "#3b4148", 5, r=16)]
    inner = deco([rect(20, 20, w - 40, h - 40, DARK, "#3b4148", 3, r=10),
                  rect(20, h * 0.62, w - 40, 8, "#4a525a")], frames=[2, last])
    door = child("hatch", None, (0, 0), frames=[1, last - 1], pointer=False,
                 keys=[[1, {"sx": 1}], [2, {"sx": 1}], [last - 1, {"sx": 0.1, "tween": 1}]],
                 shapes=[rect(0, 0, w, h, grad(0, 0, 0, h, "#8f98a3", "#6a737c"), "#3b4148", 5, r=16),
                         rect(14, 14, w - 28, h - 28, None, "#f5f3ee40", 2, r=10),
                         rect(w - 34, h / 2 - 30, 16, 60, METAL, "#3b4148", 2, r=6)])
    open_door = deco([rect(0, 0, w * 0.1, h, "#6a737c", "#3b4148", 4, r=6)], frames=[last, last])
    kids = [deco(body), inner] + [dict(c, frames=[last, last]) for c in inside] + [door, open_door] + \
        [dict(c, frames=[1, 1]) for c in controls] + on_top(glint, (w - 26, 26), (1, 1))
    return {"frames": frames, "stop": [1, last], "children": kids}


# ---- openers of this level: doors in the wall, the display case, the study cabinet

def wall_door(w, h, way, frames=5, colour=WOOD, handle="mc", glint=None):
    """An oak door in an arch that opens to the next room: picture 1 shut
    (all of it the handle), it swings over 2 to the picture before the last,
    and on the last the way on (a doorway named after the room) shows in it."""
    last = frames
    arch = "M0 %g V%g Q0 0 %g 0 Q%g 0 %g %g V%g Z" % (h, w / 2, w / 2, w, w, w / 2, h)
    frame = "M-14 %g V%g Q-14 -14 %g -14 Q%g -14 %g %g V%g Z" % (h, w / 2, w / 2, w + 14, w + 14, w / 2, h)
    kids = [deco([path(frame, "#6f675c", "#4a443c", 4), path(arch, DARK)]),
            child(handle, None, (0, 0), hand=True, childrenPointer=False, frames=[1, 1], shapes=[hit(0, 0, w, h)]),
            dict(way, frames=[last, last]),
            child("leaf", None, (0, 0), frames=[1, last - 1], pointer=False,
                  keys=[[1, {"sx": 1}], [2, {"sx": 1}], [last - 1, {"sx": 0.1, "tween": 1}]],
                  shapes=[path(arch, grad(0, 0, 0, h, tint(colour, 0.1), colour), WOOD_D, 4),
                          tex("".join("M%g %gV%g" % (x, w / 3 if abs(x - w / 2) < w / 4 else w / 2, h)
                                      for x in range(int(w / 5), int(w), int(w / 5))), WOOD_D, 2),
                          rect(0, h * 0.3, w, 10, IRON), rect(0, h * 0.72, w, 10, IRON),
                          circle(w - 26, h * 0.55, 10, None, BRASS, 4), rect(w - 30, h * 0.55 + 8, 8, 16, INK, r=2)]),
            deco([path(arch, None, RIM, 2)], frames=[1, 1]),
            deco([rect(-4, w * 0.3, w * 0.12, h - w * 0.3, shade(colour, 0.75), WOOD_D, 3, r=3)], frames=[last, last])]
    kids += on_top(glint, (w - 26, h * 0.55), (1, 1))  # on the ring, while shut
    return {"frames": frames, "stop": [1, last], "children": kids}


def display_case(w, h, inside, frames=20, handle="mc", glint=None):
    """The gallery's display case: a glass lid on a wooden plinth that lifts
    up over 2 to 19; open on 20, what lay under the glass can be taken."""
    last = frames
    plinth = [rim(0, 40, w, h - 40, 6), rect(0, 40, w, h - 40, WOOD, WOOD_D, 3, r=6),
              rect(14, 56, w - 28, h - 70, None, WOOD_D, 2, r=4), rect(-8, 30, w + 16, 16, DWOOD, WOOD_D, 2, r=4)]
    cushion = [rect(20, 10, w - 40, 24, "#8e2f3a", "#5c1d25", 2, r=8)]
    glass = child("glass", None, (0, 0), frames=[1, last - 1], pointer=False,
                  keys=[[1, {"x": 0}], [2, {"x": 0}], [last - 1, {"x": w + 30, "tween": 1}]],
                  shapes=[rect(6, -70, w - 12, 104, "#cfe6f240", "#e8f4f8", 3, r=6),
                          poly([(30, -60), (60, -60), (30, 20)], "#ffffff40"), rect(0, -76, w, 10, BRASS, BRASS_D, 2)])
    lifted = deco([rect(w + 36, -70, w - 12, 104, "#cfe6f230", "#e8f4f8", 3, r=6),
                   rect(w + 30, -76, w, 10, BRASS, BRASS_D, 2)], frames=[last, last])
    kids = [deco(plinth + cushion),
            child(handle, None, (0, 0), hand=True, childrenPointer=False, frames=[1, 1], shapes=[hit(0, -76, w, h + 76)])]
    kids += [deco(placed(diamond(), c["at"][0], c["at"][1], 0.9), frames=[1, last - 1]) for c in inside]
    kids += [dict(c, frames=[last, last]) for c in inside] + [glass, lifted] + on_top(glint, (w - 30, -40), (1, 1))
    return {"frames": frames, "stop": [1, last], "children": kids}


def study_cabinet(w, h, shut_panel, open_panel, inside=(), frames=24, open_at=20, handle="mc", glint=None):
    """The study's wall cabinet: its doors swing open over 2 to 19; picture 20
    shows the panel inside with its plate still on (shut_panel), picture 24 the
    same panel with the plate off (open_panel). Both panels are children lists."""
    half = w / 2
    body = [rim(0, 0, w, h, 8), rect(0, 0, w, h, DWOOD, WOOD_D, 4, r=8), rect(14, 14, w - 28, h - 28, "#2a2019", r=4)]

    def leaf(x, sign):
        return child("leaf%d" % (1 if sign > 0 else 2), None, (x, 0), frames=[1, open_at - 1], pointer=False,
                     keys=[[1, {"sx": 1}], [2, {"sx": 1}], [open_at - 1, {"sx": 0.12, "tween": 1}]],
                     shapes=[rect(0 if sign > 0 else -half, 0, half, h, grad(0, 0, 0, h, "#7a5236", DWOOD), WOOD_D, 3),
                             rect((14 if sign > 0 else -half + 14), 18, half - 28, h - 36, None, WOOD_D, 2, r=6),
                             circle((half - 16) if sign > 0 else -half + 16, h / 2, 8, BRASS, BRASS_D, 2)])
    opened = deco([rect(-half * 0.12, 0, half * 0.12, h, "#6a4630", WOOD_D, 2),
                   rect(w, 0, half * 0.12, h, "#6a4630", WOOD_D, 2)], frames=[open_at, frames])
    kids = [deco(body),
            child(handle, None, (0, 0), hand=True, childrenPointer=False, frames=[1, 1], shapes=[hit(0, 0, w, h)])]
    kids += [dict(c, frames=[open_at, open_at + 3]) for c in shut_panel]
    kids += [dict(c, frames=[frames, frames]) for c in open_panel]
    kids += [dict(c, frames=[open_at, frames]) for c in inside]
    kids += [leaf(0, 1), leaf(w, -1), opened] + on_top(glint, (w / 2, h / 2), (1, 1))
    return {"frames": frames, "stop": [1, open_at, frames], "children": kids}


def fuse_box(w, h, frames=15, open_at=10, handle="mc", zone_name="hit1", fuse_icon=None, glint=None):
    """The great hall's fuse box: shut on 1 (all of it the handle), its door
    swings open over 2 to 9; on 10 the empty fuse clips wait (the drop zone);
    over 11 to 14 the Fuse slides in, and on 15 it sits there with the power
    lamp lit."""
    last = frames
    cx, cy = w / 2, h / 2 + 20
    body = [rect(10, 14, w, h, "#00000055", r=14), rim(0, 0, w, h, 12), rect(0, 0, w, h, "#6b7480", "#3b4148", 5, r=12),
            rect(20, 20, w - 40, h - 40, "#2a3038", r=8)]
    inner = [rect(cx - 110, cy - 36, 220, 72, "#1a1f26", METAL, 3, r=10),
             rect(cx - 92, cy - 22, 24, 44, BRASS, BRASS_D, 2, r=4), rect(cx + 68, cy - 22, 24, 44, BRASS, BRASS_D, 2, r=4),
             line(cx - 60, cy, cx + 60, cy, "#f5f3ee30", 2)]
    lamp_off = [circle(cx, 70, 22, "#3a2020", INK, 3), circle(cx, 70, 12, "#6e2a24")]
    lamp_on = [circle(cx, 70, 36, "#6cc04a40"), circle(cx, 70, 22, LEAF, LEAF_D, 3), circle(cx - 6, 64, 6, "#ffffffa0")]
    fuse_in = child("fuseIn", None, (cx, cy), frames=[open_at + 1, last], pointer=False,
                    keys=[[open_at + 1, {"y": cy + 120, "sx": 2.6, "sy": 2.6}],
                          [last - 1, {"y": cy, "sx": 2.6, "sy": 2.6, "tween": 1}]],
                    shapes=fuse_icon() if fuse_icon else [])
    door = child("cover", None, (0, 0), frames=[1, open_at - 1], pointer=False,
                 keys=[[1, {"sx": 1}], [2, {"sx": 1}], [open_at - 1, {"sx": 0.08, "tween": 1}]],
                 shapes=[rect(0, 0, w, h, grad(0, 0, 0, h, "#a3acb6", "#7d8590"), "#3b4148", 5, r=12),
                         poly([(cx - 26, 90), (cx + 10, 90), (cx - 10, 150), (cx + 26, 150), (cx - 20, 230),
                               (cx - 4, 164), (cx - 34, 164)], GOLD, GOLD_D, 3),
                         rect(w - 40, h / 2 - 26, 18, 52, METAL, "#3b4148", 2, r=6)])
    open_door = deco([rect(-w * 0.08, 0, w * 0.08, h, "#7d8590", "#3b4148", 3, r=4)], frames=[open_at, last])
    kids = [deco(body), deco(inner + lamp_off, frames=[1, last - 1]), deco(inner + lamp_on, frames=[last, last]),
            fuse_in,
            zone(zone_name, (cx - 130, cy - 60, 260, 120), (open_at, open_at)),
            door, open_door,
            child(handle, None, (0, 0), hand=True, childrenPointer=False, frames=[1, 1], shapes=[hit(0, 0, w, h)])]
    # Shut, on its handle; opened, on the empty clips the Fuse goes into.
    kids += on_top(glint, (w - 31, h / 2), (1, 1)) + on_top(glint, (cx, cy), (open_at, open_at))
    return {"frames": frames, "stop": [1, open_at, last], "children": kids}


# ---- drop targets of this level

def log_pile(diamond_obj, message, frames=50, glint=None):
    """The storeroom's pile of logs (the Axe's target): on 1 three great logs
    bar a crate; over 2 to 49 they split and fall aside; on 50 the crate lies
    open with the Diamond in it. `hit1` covers the pile until then."""
    last = frames
    crate = [rect(110, 120, 160, 110, WOOD, WOOD_D, 3, r=4), line(110, 150, 270, 150, WOOD_D, 2),
             line(110, 200, 270, 200, WOOD_D, 2)]
    opened = [rect(118, 128, 144, 40, DARK, r=3)]
    logs = []
    for i, (x, y) in enumerate([(0, 150), (40, 80), (10, 10)]):
        side = -1 if i % 2 else 1
        logs.append(child("log%d" % (i + 1), None, (x, y), frames=[1, last - 1], pointer=False,
                          keys=[[1, {"x": x, "y": y, "rotation": 0}], [2, {"x": x, "y": y, "rotation": 0}],
                                [last - 1, {"x": x + side * 260, "y": 190, "rotation": side * 30, "tween": 1}]],
                          shapes=[rect(0, 0, 360, 64, grad(0, 0, 0, 64, "#a8754e", "#6e4a30"), WOOD_D, 3, r=30),
                                  ellipse(330, 32, 26, 30, "#d9b07e", WOOD_D, 3),
                                  circle(330, 32, 14, None, "#a8754e", 2), circle(330, 32, 6, None, "#a8754e", 2),
                                  line(30, 20, 250, 18, "#5e3b26", 2), line(60, 44, 280, 46, "#5e3b26", 2)]))
    split = deco([rect(-60, 200, 160, 50, "#8a5a3b", WOOD_D, 3, r=24), rect(300, 205, 160, 46, "#8a5a3b", WOOD_D, 3, r=22),
                  ellipse(80, 225, 18, 22, "#d9b07e", WOOD_D, 2), ellipse(440, 228, 16, 20, "#d9b07e", WOOD_D, 2)],
                 frames=[last, last])
    kids = [deco([shadow(190, 236, 220, 18)] + crate),
            deco(opened, frames=[last, last]), dict(diamond_obj, frames=[last, last]), split] + logs + [
        deco([rim(0, 10, 400, 204, 30)], frames=[1, 1]),
        zone("hit1", (-10, 0, 420, 240), (1, last - 1)),
        message] + on_top(glint, (200, 112), (1, last - 1))
    return {"frames": frames, "stop": [1, last], "children": kids}


def pedestal(w=400, h=130, frames=5, glint=None):
    """The treasury's pedestal (the Diamonds' target): four empty cut sockets on
    1; the Diamonds set in over 2 to 4 and shine on 5."""
    last = frames
    sockets = [(w / 2 + (i - 1.5) * 84, 56) for i in range(4)]
    base = [rect(6, 12, w, h, "#00000055", r=12), rim(0, 0, w, h, 10),
            rect(0, 0, w, h, grad(0, 0, 0, h, "#c9b79c", "#8f816c"), "#5e5444", 4, r=10),
            rect(-16, h - 20, w + 32, 24, "#7d7364", "#5e5444", 3, r=6)]
    kids = [deco(base + [sh for cx, cy in sockets for sh in
                         [circle(cx, cy, 32, "#3b3026", GOLD, 3),
                          poly([(cx - 16, cy - 6), (cx - 8, cy - 14), (cx + 8, cy - 14), (cx + 16, cy - 6), (cx, cy + 16)],
                               None, "#f2c14e90", 2)]])]
    for i, (cx, cy) in enumerate(sockets):
        kids.append(child(None, None, (cx, cy), frames=[2, last], pointer=False,
                          keys=[[2, {"sx": 0.2, "sy": 0.2, "alpha": 0}],
                                [last - 1, {"sx": 1, "sy": 1, "alpha": 1, "tween": 1}]],
                          shapes=placed(diamond(), 0, 0, 0.8)))
    kids.append(deco([circle(cx, cy, 40, "#9fd0ff30") for cx, cy in sockets], frames=[last, last]))
    kids.append(zone("hit1", (-16, -20, w + 32, h + 40), (1, last - 1)))
    kids += on_top(glint, (w / 2, h - 28), (1, last - 1))
    return {"frames": frames, "stop": [1, last], "children": kids}


def stone_disc(r=96, inside=(), frames=15, roll=(0, 190)):
    """A round stone door in the treasury wall that turns and rolls aside (by
    `roll`) over 2 to 14; on 15 its niche stands open with what is in it."""
    last = frames
    rx, ry = roll
    niche = [circle(0, 0, r + 12, "#4a4f56", "#33373d", 4), circle(0, 0, r - 4, DARK)]
    disc = child("disc", None, (0, 0), frames=[1, last - 1], pointer=False,
                 keys=[[1, {"x": 0, "rotation": 0}], [2, {"x": 0, "rotation": 0}],
                       [last - 1, {"x": rx, "y": ry, "rotation": 240, "tween": 1}]],
                 shapes=[circle(0, 0, r, grad(0, -r, 0, r, "#a3a9b0", "#6c737b"), "#3b4148", 5),
                         circle(0, 0, r * 0.62, None, "#3b4148", 3)] +
                 [line(r * 0.62 * math.cos(a), r * 0.62 * math.sin(a), r * 0.95 * math.cos(a), r * 0.95 * math.sin(a),
                       "#3b4148", 3) for a in [i * math.pi / 4 for i in range(8)]] +
                 [poly(star_points(0, 0, r * 0.36, r * 0.16, 4), GOLD, GOLD_D, 2)])
    rolled = deco([circle(rx, ry, r, grad(0, ry - r, 0, ry + r, "#a3a9b0", "#6c737b"), "#3b4148", 5),
                   circle(rx, ry, r * 0.62, None, "#3b4148", 3),
                   poly(star_points(rx, ry, r * 0.36, r * 0.16, 4), GOLD, GOLD_D, 2)], frames=[last, last])
    kids = [deco(niche), rolled] + [dict(c, frames=[last, last]) for c in inside] + [disc]
    return {"frames": frames, "stop": [1, last], "children": kids}


def chained_chest(screwdriver_obj, w=260, h=170, frames=5, glint=None):
    """The workshop's chest (the Cutting Plier's target): a chain and padlock
    hold its lid on 1; over 2 to 4 the chain falls and the lid lifts; on 5 the
    Screw Driver lies in it."""
    last = frames
    body = [shadow(w / 2, h + 6, w * 0.6, 14), rim(0, 40, w, h - 40, 8),
            rect(0, 40, w, h - 40, grad(0, 40, 0, h, "#8a5a3b", "#5e3b26"), WOOD_D, 4, r=8),
            rect(0, 70, w, 12, IRON), rect(0, h - 36, w, 12, IRON)]
    lid = child("lid", None, (0, 40), frames=[1, last - 1], pointer=False,
                keys=[[1, {"y": 40, "sy": 1}], [2, {"y": 40, "sy": 1}], [last - 1, {"y": 0, "sy": -0.4, "tween": 1}]],
                shapes=[path("M0 0 V-30 Q%g -60 %g -30 V0 Z" % (w / 2, w), grad(0, -60, 0, 0, "#a06c48", "#7a4e30"), WOOD_D, 4)])
    # Open, the lid stands up behind the chest, its inside towards the player.
    open_lid = deco([path("M0 40 V-40 Q%g -70 %g -40 V40 Z" % (w / 2, w), grad(0, -70, 0, 40, "#7a4e30", "#4e3020"),
                          WOOD_D, 4),
                     path("M10 34 V-34 Q%g -60 %g -34 V34 Z" % (w / 2, w - 10), None, "#a06c4860", 2),
                     rect(0, -8, w, 10, IRON), rect(0, 22, w, 10, IRON),
                     rect(12, 44, w - 24, 30, DARK, r=4)], frames=[last, last])
    chain = child("chain", None, (0, 0), frames=[1, last - 1], pointer=False,
                  keys=[[1, {"y": 0, "alpha": 1}], [2, {"y": 0, "alpha": 1}], [last - 1, {"y": 60, "alpha": 0, "tween": 1}]],
                  shapes=[line(w * 0.3, 0, w * 0.3, h - 20, IRON, 10), line(w * 0.3, 0, w * 0.3, h - 20, "#9aa4ad", 4),
                          line(w * 0.7, 0, w * 0.7, h - 20, IRON, 10), line(w * 0.7, 0, w * 0.7, h - 20, "#9aa4ad", 4),
                          rect(w / 2 - 26, 80, 52, 46, GOLD, GOLD_D, 3, r=8), path("M%g 80 V64 Q%g 44 %g 64 V80" % (
                              w / 2 - 16, w / 2, w / 2 + 16), None, METAL, 6), circle(w / 2, 100, 6, INK),
                          line(w * 0.3, 100, w / 2 - 26, 100, IRON, 8), line(w / 2 + 26, 100, w * 0.7, 100, IRON, 8)])
    kids = [deco(body), lid, open_lid, dict(screwdriver_obj, frames=[last, last]), chain,
            zone("hit1", (-10, -20, w + 20, h + 30), (1, last - 1))] + on_top(glint, (w / 2, 80), (1, last - 1))
    return {"frames": frames, "stop": [1, last], "children": kids}


def screwed_plate(w=520, h=300, frames=5, glint=None):
    """The plate screwed over the back of the study cabinet (the Screw
    Driver's target): four screws hold it on 1; over 2 to 4 they turn out and
    the plate drops away; on 5 it is gone and the panel behind shows."""
    last = frames
    screws = [(28, 28), (w - 28, 28), (28, h - 28), (w - 28, h - 28)]
    plate = child("sheet", None, (0, 0), frames=[1, last - 1], pointer=False,
                  keys=[[1, {"y": 0, "rotation": 0, "alpha": 1}], [2, {"y": 0, "rotation": 0, "alpha": 1}],
                        [last - 1, {"y": 300, "rotation": 8, "alpha": 0.2, "tween": 1}]],
                  shapes=[rect(8, 12, w, h, "#00000055", r=12),
                          rect(0, 0, w, h, grad(0, 0, 0, h, "#b6bec6", "#858e98"), "#3b4148", 5, r=12),
                          tex("M40 90H%gM40 150H%gM40 210H%g" % (w - 40, w - 40, w - 40), "#9aa4ad", 3)] +
                  [sh for x, y in screws for sh in [circle(x, y, 14, METAL, IRON, 3), line(x - 9, y - 9, x + 9, y + 9, IRON, 3)]])
    kids = [plate, zone("hit1", (0, 0, w, h), (1, last - 1))] + on_top(glint, (w - 28, 28), (1, last - 1))
    return {"frames": frames, "stop": [1, last], "children": kids}


def button_sockets(w, h, controls, frames=5, glint=None):
    """The chapel's altar panel (the Buttons' target and then puzzle 4): four
    empty sockets on 1; on 2 the four Buttons sit in them as a button lock
    (the controls); over 3 to 4 it glows and on 5 it is done."""
    cx = [w / 2 + (i - 1.5) * 100 for i in range(4)]
    base = [rect(8, 12, w, h, "#00000055", r=16), rim(0, 0, w, h, 14),
            rect(0, 0, w, h, grad(0, 0, 0, h, "#b9aecb", "#8a7fa0"), "#4e4660", 5, r=14),
            rect(20, 20, w - 40, h - 40, None, "#f5f3ee50", 2, r=10)]
    holes = [sh for x in cx for sh in [circle(x, h / 2 + 10, 40, "#2a2434", GOLD, 3), circle(x, h / 2 + 10, 24, "#15121a")]]
    done = child("glow", None, (0, 0), frames=[3, frames], pointer=False,
                 keys=[[3, {"alpha": 0.2}], [4, {"alpha": 1, "tween": 1}]],
                 shapes=[rect(0, 0, w, h, "#6cc04a60", LEAF_D, 5, r=14)] + locks.tick(w / 2, h / 2 + 10, 54))
    kids = [deco(base + holes), deco([], frames=[1, 1])] + [dict(c, frames=[2, 2]) for c in controls] + [
        done, zone("hit1", (0, 0, w, h), (1, 1))] + on_top(glint, (w - 26, 26), (1, 2))  # its drop, then its lock
    return {"frames": frames, "stop": [1, 2, frames], "children": kids}


def niche_door(w, h, inside, frames=15):
    """The chapel's niche: a carved stone slab that slides up over 2 to 14; on
    15 the niche stands open with what it holds."""
    last = frames
    arch = "M0 %g V%g Q0 0 %g 0 Q%g 0 %g %g V%g Z" % (h, w / 2, w / 2, w, w, w / 2, h)
    kids = [deco([path("M-16 %g V%g Q-16 -16 %g -16 Q%g -16 %g %g V%g Z" % (h + 10, w / 2, w / 2, w + 16, w + 16, w / 2, h + 10),
                       "#6e6482", "#4e4660", 4), path(arch, DARK), rect(10, h * 0.7, w - 20, 10, "#4e4660")])]
    kids += [dict(c, frames=[last, last]) for c in inside]
    kids.append(child("slab", None, (0, 0), frames=[1, last - 1], pointer=False,
                      keys=[[1, {"y": 0}], [2, {"y": 0}], [last - 1, {"y": -h + 20, "alpha": 0.3, "tween": 1}]],
                      shapes=[path(arch, grad(0, 0, 0, h, "#a89dba", "#7d7292"), "#4e4660", 4),
                              circle(w / 2, h * 0.4, w * 0.22, None, "#4e4660", 4),
                              poly(star_points(w / 2, h * 0.4, w * 0.16, w * 0.07, 6), "#c9bfdb", "#4e4660", 2)]))
    return {"frames": frames, "stop": [1, last], "children": kids}


def knight(hit_name, w=200, h=400, frames=2, glint=None):
    """A suit of armour on its plinth (a Shield's target): on 1 its left arm
    holds out an empty strap (the outline of a shield); on 2 it holds the
    Shield."""
    cx = w / 2
    armour = [shadow(cx, h - 4, 110, 14), rect(cx - 80, h - 50, 160, 50, STONE, IRON, 3, r=6),
              rect(cx - 26, 250, 22, h - 300, METAL, IRON, 3, r=6), rect(cx + 4, 250, 22, h - 300, METAL, IRON, 3, r=6),
              path("M%g 120 Q%g 110 %g 120 L%g 260 L%g 260 Z" % (cx - 56, cx, cx + 56, cx + 46, cx - 46),
                   grad(0, 110, 0, 260, "#c3ccd3", "#858e98"), IRON, 3),
              rect(cx - 48, 240, 96, 22, "#858e98", IRON, 3, r=6),
              circle(cx, 78, 42, grad(0, 36, 0, 120, "#c3ccd3", "#858e98"), IRON, 3),
              rect(cx - 30, 70, 60, 10, INK, r=4), line(cx, 36, cx, 120, IRON, 2),
              path("M%g 40 Q%g 0 %g 14" % (cx, cx + 30, cx + 56), None, CORAL, 8),
              rect(cx + 50, 130, 20, 100, METAL, IRON, 3, r=8), line(cx + 60, 60, cx + 60, h - 56, "#6b5844", 6),
              poly([(cx + 60, 40), (cx + 52, 64), (cx + 68, 64)], METAL, IRON, 2),
              rect(cx - 100, 140, 44, 24, METAL, IRON, 3, r=10)]
    empty = [path("M%g 150 L%g 150 L%g 210 Q%g 260 %g 280 Q%g 260 %g 210 Z" % (
        cx - 140, cx - 60, cx - 60, cx - 60, cx - 100, cx - 140, cx - 140), "#1d232b40", "#f2c14e", 3),
        text("?", cx - 130, 176, 44, 60, bold=True, color="#f2c14ea0")]
    held = placed(shield(), cx - 100, 210, 2.4)
    kids = [deco([rim(cx - 60, 36, 120, 230, 40)] + armour), deco(empty, frames=[1, 1]), deco(held, frames=[2, 2]),
            zone(hit_name, (-50, 30, w + 40, h - 30), (1, 1))] + on_top(glint, (w / 2 - 100, 230), (1, 1))
    return {"frames": frames, "stop": [1, frames], "children": kids}


def great_gate(w=420, h=340, frames=5):
    """The castle's great gate (the exit): two iron-bound leaves under an
    arch, shut on 1, swinging open over 2 to 4 onto the moonlit hill; open on 5."""
    last = frames
    half = w / 2
    arch = "M0 %g V%g Q0 0 %g 0 Q%g 0 %g %g V%g Z" % (h, half * 0.8, half, w, w, half * 0.8, h)
    view = [path(arch, grad(0, 0, 0, h, "#233a58", "#4f6a8a")), circle(w * 0.7, 90, 30, MOON),
            poly([(0, h), (0, h * 0.7), (w * 0.3, h * 0.6), (w * 0.6, h * 0.72), (w, h * 0.62), (w, h)], "#2e4a3a"),
            poly([(w * 0.4, h), (w * 0.48, h * 0.72), (w * 0.54, h * 0.72), (w * 0.7, h)], "#8a8060")]

    def leaf(x, sign):
        k = sign
        outline = "M0 %g V%g Q0 0 %g 0 L%g %g Z" % (h, half * 0.8, k * half, k * half, h)
        shapes = [path(outline, grad(0, 0, 0, h, "#7a5236", "#4e3320"), WOOD_D, 4)]
        for y in (h * 0.55, h * 0.82):
            shapes.append(rect(0 if sign > 0 else -half, y, half, 16, IRON, "#3b4148", 2))
        shapes += [line(k * half * 0.35, h * 0.3, k * half * 0.35, h, WOOD_D, 2),
                   line(k * half * 0.7, h * 0.12, k * half * 0.7, h, WOOD_D, 2),
                   circle(k * (half - 30), h * 0.45, 14, None, BRASS, 5)]
        return child("leaf%d" % (1 if sign > 0 else 2), None, (x, 0), frames=[1, last - 1], pointer=False,
                     keys=[[1, {"sx": 1}], [2, {"sx": 1}], [last - 1, {"sx": 0.08, "tween": 1}]], shapes=shapes)
    frame = deco([path(arch, None, "#3b4148", 34), path(arch, None, "#7d8590", 26),
                  tex("".join("M%g %gL%g %g" % (half + (half + 13) * math.cos(a), half * 0.8 - (half * 0.8 + 13) * math.sin(a) * 1.0,
                                               half + (half - 13) * math.cos(a), half * 0.8 - (half * 0.8 - 13) * math.sin(a))
                              for a in [i * math.pi / 8 for i in range(1, 8)]), "#3b4148", 3)])
    kids = [deco(view), leaf(0, 1), leaf(w, -1), frame, deco([path(arch, None, RIM, 2)], frames=[1, 1]),
            deco([path(arch, None, "#fff6cc90", 4)], frames=[last, last])]
    return {"frames": frames, "stop": [1, last], "children": kids}


def fuse_lamp():
    """The power lamp over the fuse box: red on 1 (no power), green on 2."""
    return {"frames": 2, "stop": [1, 2], "pointer": False, "shapes": [
        rect(-34, -34, 68, 100, "#3b4148", INK, 3, r=10),
        circle(0, 0, 22, "#7a2420", INK, 3, frames=[1, 1]), circle(0, 0, 12, RUBY, frames=[1, 1]),
        circle(0, 0, 36, "#6cc04a40", frames=[2, 2]), circle(0, 0, 22, LEAF, LEAF_D, 3, frames=[2, 2]),
        circle(-6, -6, 6, "#ffffffa0", frames=[2, 2]),
        poly([(-6, 34), (8, 34), (0, 46), (10, 46), (-8, 62), (-2, 50), (-12, 50)], GOLD, GOLD_D, 1.5)]}


def fuse_box_badge(w=160, h=140):
    """What the fuse box's close-up spot shows in the room: the grey box with its bolt."""
    return [rect(30, 14, w - 60, h - 28, "#7d8590", "#3b4148", 4, r=8),
            poly([(w / 2 - 10, 30), (w / 2 + 8, 30), (w / 2 - 2, 62), (w / 2 + 14, 62), (w / 2 - 12, 110),
                  (w / 2 - 4, 76), (w / 2 - 18, 76)], GOLD, GOLD_D, 2)]


def weapon_rack(axe_obj, w=240, h=260):
    """The armoury's rack: spears and a sword on pegs, and a place for the Axe."""
    s = [shadow(w / 2, h + 4, w * 0.55, 12), rect(0, 0, w, 24, DWOOD, WOOD_D, 3, r=4),
         rect(0, h - 24, w, 24, DWOOD, WOOD_D, 3, r=4), rect(10, 0, 14, h, WOOD, WOOD_D, 2),
         rect(w - 24, 0, 14, h, WOOD, WOOD_D, 2)]
    for x in (50, 90):
        s += [line(x, h - 30, x, 20, "#6b5844", 6), poly([(x, 0), (x - 9, 30), (x + 9, 30)], METAL, IRON, 2)]
    s += [line(200, h - 30, 200, 70, METAL, 8), rect(186, 60, 28, 10, BRASS, BRASS_D, 2),
          rect(196, 30, 8, 32, DWOOD)]
    return {"children": [deco(s), dict(axe_obj, at=[148, h / 2])]}


# ---- clues

def clue_frame(w, h, fill="#f2e6c8", frame=BRASS):
    """A picture frame on the wall, its painting a clue."""
    return [rect(8, 12, w, h, "#00000055", r=6), rect(-14, -14, w + 28, h + 28, frame, BRASS_D, 4, r=8),
            rect(-4, -4, w + 8, h + 8, None, "#f5f3ee70", 2, r=6), rect(0, 0, w, h, fill, shade(frame, 0.6), 3, r=4)]


def dial_plate(cx, cy, shapes, r=44):
    """A key box dial's face drawn for a clue: the dial's cream disc with its face."""
    return [circle(cx, cy + 4, r, "#00000040"), circle(cx, cy, r, "#f2e6c8", BRASS_D, 5)] + list(shapes)


def key_code_clue(code, w=430, h=170):
    """The gallery painting for the key box: its five dials, in order, as they
    must stand (a key in the corner says which lock)."""
    s = clue_frame(w, h)
    step = (w - 60) / len(code)
    for i, k in enumerate(code):
        cx = 30 + step * (i + 0.5)
        s += dial_plate(cx, 92, locks.digit(k, cx, 92, 40 if k < 10 else 34), r=36)
        s += locks.badge(locks.numeral(i + 1), cx, 146)
    s += placed([circle(-14, 0, 11, None, GOLD_D, 6), rect(-4, -4, 32, 8, GOLD_D), rect(18, 4, 5, 10, GOLD_D)],
                w / 2 - 8, 28, 0.8)
    return s


def tiles_clue(faces, draw, w, h, icons=(), fill=SLATE, ink=GOLD, tile=76, top=40, framed=True):
    """A clue that draws a tile lock's answer: each tile as it must stand, in
    order, with its numeral; `icons` are shapes saying which lock it is."""
    s = clue_frame(w, h) if framed else []
    step = (w - 40) / len(faces)
    for i, k in enumerate(faces):
        x = 20 + step * (i + 0.5) - tile / 2
        s += [rect(x + 3, top + 5, tile, tile, "#00000055", r=10), rect(x, top, tile, tile, fill, ink, 3, r=10)]
        s += draw(k, x + tile / 2, top + tile / 2, ink)
        s += locks.badge(locks.numeral(i + 1), x + tile / 2, top + tile + 22)
    return s + list(icons)


def order_clue(items_shapes, w, h, top=50):
    """A row of things to press in order, with arrows between them: items_shapes
    are shapes drawn around (0, 0), one per press."""
    s = []
    n = len(items_shapes)
    step = (w - 40) / n
    for i, sh in enumerate(items_shapes):
        cx = 20 + step * (i + 0.5)
        s += placed(sh, cx, top)
        if i:
            ax = cx - step / 2
            s += [poly([(ax - 8, top - 10), (ax + 6, top), (ax - 8, top + 10)], INK)]
    return s


def stained_glass(colours, w=260, h=300):
    """The great hall's window: four panes, I to IV from the left, of the
    colours of puzzle 2's gems in the order to press them."""
    s = [rect(-18, -18, w + 36, h + 36, "#6f675c", "#4a443c", 4, r=12),
         path("M0 %g V%g Q0 0 %g 0 Q%g 0 %g %g V%g Z" % (h, w / 2, w / 2, w, w, w / 2, h), "#1d232b", INK, 3)]
    pane_w = (w - 50) / 4
    for i, (c, d) in enumerate(colours):
        x = 10 + i * (pane_w + 10)
        s += [rect(x, 120, pane_w, 110, c, d, 3, r=6), poly([(x + 8, 128), (x + 22, 128), (x + 8, 170)], "#ffffff50")]
        s += locks.badge(locks.numeral(i + 1), x + pane_w / 2, 256)
    s += [circle(w / 2, 64, 40, "#f5f3ee20", "#f2c14e", 3), poly(star_points(w / 2, 64, 26, 11), GOLD, GOLD_D, 2)]
    return s


# ---- scenery: each room's look, its structure and what stands on its floor

def torch_sconce(x, y):
    return glow(x, y - 10, 110, "#ffcf7a") + [rect(x - 6, y, 12, 40, DWOOD, WOOD_D, 2, r=3),
                                               rect(x - 14, y + 34, 28, 10, IRON, r=3),
                                               poly([(x, y - 34), (x + 12, y - 8), (x, y + 2), (x - 12, y - 8)], CORAL,
                                                    CORAL_D, 2), poly([(x, y - 20), (x + 5, y - 6), (x - 5, y - 6)], GOLD)]


def banner(x, y, w, h, c, d, mark=None):
    s = [rect(x - 10, y - 8, w + 20, 10, BRASS, BRASS_D, 2, r=4),
         poly([(x, y), (x + w, y), (x + w, y + h), (x + w / 2, y + h - 30), (x, y + h)], c, d, 3)]
    if mark:
        s += mark
    return s


def scenery_main1():
    """The entrance hall: the ticket desk, a rope barrier, banners and torches."""
    return shell("main1", wall_extra=[
        *banner(90, 110, 110, 220, "#8e2f3a", "#5c1d25", [poly(star_points(145, 190, 30, 13), GOLD, GOLD_D, 2)]),
        *torch_sconce(640, 170), *torch_sconce(1040, 170)],
        floor_extra=[shadow(830, 470, 190, 16),
                     rect(680, 330, 300, 130, grad(0, 330, 0, 460, "#8a5a3b", "#5e3b26"), WOOD_D, 4, r=6),
                     rect(668, 318, 324, 20, DWOOD, WOOD_D, 3, r=4), rect(700, 360, 260, 70, None, WOOD_D, 2, r=4),
                     rect(870, 250, 90, 70, "#f2e6c8", BRASS_D, 3, r=4),
                     line(885, 270, 945, 270, INK, 3), line(885, 290, 930, 290, INK, 3),
                     rect(60, 410, 10, 110, BRASS, BRASS_D, 2), rect(240, 410, 10, 110, BRASS, BRASS_D, 2),
                     {"path": "M65 420 Q155 470 245 420", "stroke": "#8e2f3a", "sw": 8}])


def scenery_main2():
    """The portrait gallery: dark red walls, a moulding, a bench."""
    return shell("main2", wall_extra=[rect(0, 96, 1280, 10, BRASS_D), rect(0, 380, 1280, 14, "#4c2a30")],
                 floor_extra=[shadow(900, 520, 130, 12), rect(800, 456, 210, 30, DWOOD, WOOD_D, 3, r=6),
                              rect(820, 486, 16, 40, DWOOD), rect(974, 486, 16, 40, DWOOD),
                              ellipse(640, 600, 500, 60, "#5c1d2540")])


def scenery_main3():
    """The storeroom: plank walls, sacks and a small high window."""
    return shell("main3", wall_extra=window(330, 130, 120, 60, sky=("#2f4a6e", "#1f2a36"), frame=DWOOD) + [
        rect(560, 120, 40, 300, "#5a4a3b", "#3f3428", 2)],
        floor_extra=[shadow(1000, 500, 80, 10), ellipse(1000, 470, 60, 46, "#b8a27a", "#7a6a4a", 3),
                     ellipse(960, 490, 50, 36, "#c9b48a", "#7a6a4a", 3)])


def bookcase(x, y, w, h, seed=0):
    s = [rect(x, y, w, h, DWOOD, WOOD_D, 4, r=4)]
    shelf_h = (h - 20) / 4
    colours = ["#8e2f3a", "#2f5e8e", "#3f7a29", "#a8801c", "#6d4f8e", "#7a4e30"]
    for r in range(4):
        sy = y + 10 + r * shelf_h
        s.append(rect(x + 10, sy + shelf_h - 8, w - 20, 8, WOOD))
        bx = x + 14
        i = seed + r
        while bx < x + w - 24:
            bw = 14 + (i * 7) % 12
            bh = shelf_h - 18 - (i * 5) % 14
            s.append(rect(bx, sy + shelf_h - 8 - bh, bw, bh, colours[i % 6], INK, 1.5))
            bx += bw + 3
            i += 1
    return s


def scenery_main4():
    """The library: bookcases, a reading lamp."""
    return shell("main4", wall_extra=bookcase(80, 100, 120, 330, 0) + bookcase(1000, 100, 140, 330, 3) +
                 lamp(640, 96, 110), floor_extra=[ellipse(640, 560, 420, 70, "#2f5e3040")])


def scenery_main5():
    """The treasury: blue stone, velvet ropes, a red carpet to the back door."""
    return shell("main5", floor_extra=[poly([(560, 430), (720, 430), (860, 720), (420, 720)], "#8e2f3a", "#5c1d25", 3)])


def scenery_main6():
    """The workshop: a pegboard of tools and a workbench."""
    tools = []
    for i in range(5):
        x = 170 + i * 60
        tools += [line(x, 150, x, 220, IRON, 6), circle(x, 146, 8, None, IRON, 3)]
    return shell("main6", wall_extra=[rect(130, 120, 330, 140, "#c9b48a", "#8f7b57", 3, r=6)] + tools,
                 floor_extra=[shadow(260, 470, 170, 14), rect(110, 330, 300, 26, WOOD, WOOD_D, 3, r=4),
                              rect(130, 356, 20, 110, DWOOD), rect(370, 356, 20, 110, DWOOD)])


def scenery_main7():
    """The armoury: shields on the wall, a banner, a stand of helmets."""
    marks = []
    for x in (720, 880, 1040):
        marks += [circle(x, 150, 46, grad(0, 104, 0, 196, "#c3ccd3", "#7d8590"), IRON, 4), circle(x, 150, 12, IRON),
                  line(x - 60, 210, x + 60, 90, "#6b5844", 6), line(x + 60, 210, x - 60, 90, "#6b5844", 6)]
    return shell("main7", wall_extra=marks)


def scenery_main8():
    """The study: panelled walls, a desk with a candle, a globe."""
    return shell("main8", wall_extra=window(150, 130, 150, 170, sky=("#26405e", "#1f2a36"), frame=DWOOD) + [
        circle(250, 180, 14, MOON)],
        floor_extra=[shadow(940, 500, 170, 14), rect(820, 380, 260, 24, WOOD, WOOD_D, 3, r=4),
                     rect(840, 404, 20, 90, DWOOD), rect(1040, 404, 20, 90, DWOOD),
                     rect(930, 330, 14, 50, "#f5f0d8", "#c9b79c", 2), poly([(937, 300), (945, 322), (929, 322)], GOLD),
                     circle(160, 430, 50, "#3f7fd0", SAPPHIRE_D, 3), rect(154, 480, 12, 40, BRASS),
                     rect(124, 516, 72, 10, BRASS, BRASS_D, 2)])


def scenery_main9():
    """The great hall: sandstone, banners, a long table."""
    return shell("main9", wall_extra=[*torch_sconce(470, 150)],
        floor_extra=[shadow(640, 560, 380, 20), ellipse(640, 600, 460, 70, "#8e2f3a50")])


def scenery_main10():
    """The tower stair: a round room, steps curling up to the right."""
    steps = []
    for i in range(4):
        x = 820 + i * 60
        y = 386 - i * 44
        steps.append(rect(x, y, 150, 44, "#8b8070", "#5a5248", 3))
    return shell("main10", wall_extra=[rect(700, 90, 40, 340, "#7a7062", "#5a5248", 2)] + steps +
                 window(120, 130, 70, 110, sky=("#26405e", "#1f2a36"), frame="#5a5248"),
                 floor_extra=[shadow(490, 482, 300, 16)])


def scenery_main11():
    """The tower top: the night sky, the moon, battlements."""
    stars = [poly(star_points(x, y, 5, 2, 4), "#f5f0d8") for x, y in
             [(120, 140), (300, 110), (520, 160), (760, 120), (960, 170), (1120, 140), (420, 240), (860, 250)]]
    merlons = [rect(x, 300, 90, 130, "#7a7f88", "#565b63", 3) for x in range(0, 1280, 150)]
    return shell("main11", wall_extra=glow(980, 200, 180, "#f5f0d8") + [circle(980, 200, 52, MOON, "#d9d2b0", 3),
                                                                         circle(960, 190, 10, "#e0d8b8")] + stars + [
        rect(0, 370, 1280, 60, "#7a7f88", "#565b63", 3)] + merlons, skirt="#565b63")


def scenery_main12():
    """The chapel: a tall window, candles, pews."""
    return shell("main12", wall_extra=[
        path("M640 330 V190 Q640 120 700 120 Q760 120 760 190 V330 Z", grad(0, 120, 0, 330, "#6d4f8e", "#3f7fd0"),
             "#4e4660", 5), line(700, 120, 700, 330, "#4e4660", 4), line(640, 230, 760, 230, "#4e4660", 4)],
        floor_extra=[shadow(390, 540, 250, 14), rect(150, 470, 480, 70, grad(0, 470, 0, 540, "#a89dba", "#6e6482"),
                                                          "#4e4660", 4, r=6),
                     rect(130, 460, 520, 16, "#b9aecb", "#4e4660", 3, r=4),
                     rect(120, 400, 12, 60, "#f5f0d8", "#c9b79c", 2), poly([(126, 378), (133, 396), (119, 396)], GOLD),
                     rect(648, 400, 12, 60, "#f5f0d8", "#c9b79c", 2), poly([(654, 378), (661, 396), (647, 396)], GOLD),
])


def scenery_main13():
    """The gate hall: dark stone, torches either side of the gate."""
    return shell("main13", wall_extra=torch_sconce(360, 180) + torch_sconce(920, 180),
                 floor_extra=[poly([(520, 430), (760, 430), (840, 720), (440, 720)], "#6b6256", "#4a443c", 3)])


# ---- the start menu: the castle on its hill at night

def start_night():
    """The night sky with the moon and stars, the hill; the castle is drawn apart."""
    sky = [rect(0, 0, 1280, 720, grad(0, 0, 0, 720, "#141c26", "#3d4f63"))] + glow(1060, 130, 220, "#f5f0d8") + [
        circle(1060, 130, 56, MOON, "#d9d2b0", 3), circle(1040, 118, 12, "#e0d8b8"), circle(1078, 150, 8, "#e0d8b8")]
    sky += [poly(star_points(x, y, 6, 2.4, 4), "#f5f0d8") for x, y in
            [(90, 80), (240, 150), (380, 60), (700, 90), (860, 170), (1200, 260), (160, 260), (930, 60)]]
    hill = [poly([(0, 560), (220, 480), (520, 470), (800, 500), (1080, 470), (1280, 520), (1280, 720), (0, 720)],
                 grad(0, 470, 0, 720, "#2e4a3a", "#1a2a22"))]
    return sky + hill


def start_castle():
    """The castle on the hill: towers with lit windows and flags, its gate."""
    body = "#4a525c"
    castle = [rect(90, 260, 110, 240, body, "#2a3038", 3), rect(330, 220, 120, 280, body, "#2a3038", 3),
              rect(170, 330, 200, 170, "#59616c", "#2a3038", 3)]
    for x0, w in ((90, 110), (330, 120), (170, 200)):
        top = {90: 260, 330: 220, 170: 330}[x0]
        castle += [rect(x0 + i, top - 24, 18, 26, body, "#2a3038", 2) for i in range(0, w - 10, 30)]
    castle += [path("M230 500 V430 Q270 390 310 430 V500 Z", "#1a1410", "#2a3038", 3),
               rect(125, 320, 24, 34, "#ffd98a", r=10), rect(370, 280, 24, 34, "#ffd98a", r=10),
               rect(375, 360, 24, 34, "#ffd98a", r=10), rect(205, 370, 20, 28, "#ffd98a", r=8),
               line(145, 236, 145, 176, INK, 3), poly([(145, 176), (145, 204), (180, 190)], CORAL),
               line(390, 196, 390, 136, INK, 3), poly([(390, 136), (390, 164), (425, 150)], GOLD)]
    return castle
