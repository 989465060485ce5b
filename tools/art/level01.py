#!/usr/bin/env python3
"""Builds level 1 as the game loads it: levels/level01/library.json (art,
sounds) and levels/level01/strings/<id>.json. level.json is written by hand
next to them. Run again after changing the art:

    python3 tools/art/level01.py

The story: you wake in a farmyard shed (main1). A wagon is missing its hitch
pin, the shed door is locked; an archer statue (main2) wants 25 arrows; a
lever stone and a blocked cave (main3); the cage gate out (main4); a crate
(main5); a hall of cabinets (main6); a study with the three-dial lock (main7);
the workshop with the button lock, the four-dial lock and the star board
(main8). Side rooms main9 to main12 hold only scenery.

Drawing is in stage pixels (1280 x 720). The engine draws the inventory bar
below y 576 and the display keeps the top 100 px and the right column; rooms
keep what matters inside.
"""

import json
import math
import os
import re
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level01_texts import TEXTS  # noqa: E402
from shell_draw import (BG, SLATE, DUSK, WOOD, DWOOD, STONE, WALL, FLOOR, METAL, BRASS,  # noqa: E402
                        GOLD, TEAL, CORAL, LEAF, WHITE, INK, GOLD_D, WOOD_D, TEAL_D, CORAL_D,
                        LEAF_D, BRASS_D, SLATE_D, rect, circle, ellipse, poly, line, text,
                        star_points, card, pill_shapes, text_top)

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "levels", "level01")
IRON = "#5b636b"


def hit(x, y, w, h):
    return rect(x, y, w, h, hit=True)


def fr(shapes, a, b=None):
    return [dict(s, frames=[a, b or a]) for s in shapes]


def child(name, symbol=None, at=(0, 0), **kw):
    c = {"name": name, "at": [round(at[0], 1), round(at[1], 1)]} if name else {"at": list(at)}
    if symbol:
        c["symbol"] = symbol
    c.update(kw)
    return c


def deco(shapes, at=(0, 0), **kw):
    d = {"at": list(at), "pointer": False, "shapes": shapes}
    d.update(kw)
    return d


# ---- items, centred on 0, 0 (the same drawing in the room, the slot and in flight)

def art_pin():
    return [rect(-4, -22, 8, 46, METAL, IRON, 2, r=3), circle(0, -26, 9, None, IRON, 4),
            rect(-8, 16, 16, 5, IRON)]


def art_barrel():
    return [ellipse(0, 0, 24, 28, WOOD, WOOD_D, 3), rect(-24, -14, 48, 5, IRON), rect(-24, 10, 48, 5, IRON),
            line(-8, -26, -8, 26, WOOD_D, 2), line(8, -26, 8, 26, WOOD_D, 2)]


def art_arrow():
    return [line(-26, 18, 18, -16, DWOOD, 5), poly([(26, -22), (10, -16), (20, -6)], METAL, IRON, 2),
            poly([(-26, 18), (-30, 8), (-20, 12)], CORAL), poly([(-26, 18), (-16, 22), (-20, 12)], CORAL)]


def art_key(c=GOLD, edge=GOLD_D):
    return [circle(-14, 0, 11, None, c, 6), rect(-4, -4, 32, 8, c, edge, 1.5), rect(18, 4, 5, 10, c),
            rect(25, 4, 4, 7, c)]


def art_star():
    return [poly(star_points(0, 0, 26, 11), GOLD, GOLD_D, 3)]


def art_crowbar():
    return [{"path": "M -20 26 L 14 -14 Q 22 -24 14 -28 L 8 -26", "stroke": CORAL, "sw": 8},
            {"path": "M -20 26 L 14 -14 Q 22 -24 14 -28 L 8 -26", "stroke": CORAL_D, "sw": 2}]


def art_matchbox():
    return [rect(-26, -16, 52, 32, "#b0413e", "#6e2624", 3, r=4), rect(-18, -9, 36, 18, "#f2d7a0"),
            circle(-6, 0, 4, CORAL), line(-6, 0, 10, 0, DWOOD, 3)]


def art_plier():
    return [line(-6, 0, -20, 26, TEAL_D, 7), line(6, 0, 20, 26, TEAL_D, 7),
            poly([(-6, 2), (-3, -26), (2, -26), (4, 2)], METAL, IRON, 2),
            poly([(6, 2), (3, -26), (-2, -26), (-4, 2)], METAL, IRON, 2), circle(0, 0, 5, IRON)]


def art_bomb():
    return [circle(-2, 6, 20, INK, "#000000", 2), rect(-6, -18, 10, 8, IRON),
            {"path": "M -1 -18 Q 6 -30 14 -24", "stroke": BRASS, "sw": 3}, circle(15, -25, 4, GOLD),
            circle(-9, 0, 4, "#4a5563")]


def art_firestick():
    return [rect(-4, -6, 8, 34, WOOD, WOOD_D, 2, r=2),
            poly([(0, -30), (10, -12), (5, -4), (-5, -4), (-10, -12)], CORAL, CORAL_D, 2),
            poly([(0, -20), (4, -10), (-4, -10)], GOLD)]


ITEM_ART = {1: art_pin, 2: art_barrel, 3: art_arrow, 4: art_key, 5: lambda: art_key(METAL, IRON),
            6: art_star, 7: art_crowbar, 8: art_matchbox, 9: art_plier, 10: art_bomb, 11: art_firestick}


def items_symbol():
    shapes = []
    for i, art in ITEM_ART.items():
        shapes += fr(art(), i)
    return {"frames": len(ITEM_ART) + 1, "stop": list(range(1, 13)), "shapes": shapes}


def obj(n, item, at, scale=1, **kw):
    return child("object%d" % n, "L1_Obj%d" % item, at, scale=scale, **kw)


def object_symbol(art):
    # A light halo so the loose object stands out, and a 64 px hit area.
    return {"hand": True, "childrenPointer": False,
            "shapes": [circle(0, 0, 32, hit=True), circle(0, 0, 30, "#f5f3ee30", "#f5f3ee70", 2)] + art()}


# ---- buttons

def arrow_btn(direction):
    pts = {"left": [(52, 22), (20, 60), (52, 98)], "right": [(20, 22), (52, 60), (20, 98)],
           "up": [(14, 62), (48, 24), (82, 62)], "down": [(14, 30), (48, 66), (82, 30)]}[direction]
    w, h = (96, 96) if direction in ("up", "down") else (72, 120)
    return {"hand": True, "childrenPointer": False,
            "shapes": [rect(0, 4, w, h, "#00000055", r=14), rect(0, 0, w, h, "#1f2a36d8", GOLD, 3, r=14),
                       poly(pts, GOLD, GOLD_D, 2), hit(0, 0, w, h)]}


def spot_btn(w, h):
    """A close-up spot: a dashed gold frame around something worth a look."""
    return {"hand": True, "childrenPointer": False,
            "shapes": [rect(0, 0, w, h, "#f2c14e18", "#f2c14e", 3, r=12), hit(0, 0, max(w, 56), max(h, 56)),
                       circle(w - 14, 14, 12, GOLD, GOLD_D, 2), circle(w - 16, 12, 5, None, INK, 2),
                       line(w - 12, 16, w - 8, 20, INK, 2)],
            "children": [child("gliter", "L1_Gliter", (w / 2, h / 2), visible=False)]}


def gliter():
    s = {"frames": 20, "stop": [1], "pointer": False, "shapes": []}
    for f in range(2, 21):
        r = 10 + 8 * math.sin((f - 2) / 18 * math.pi)
        s["shapes"].append(dict(poly(star_points(0, 0, r, r / 3, 4), "#fff6cc", GOLD, 1), frames=[f, f]))
    return s


def pill(name, at, key, size=28):
    """The shell's teal pill (280 x 72, all of it takes the tap) with its localised label."""
    return child(name, None, at, hand=True, childrenPointer=False, shapes=pill_shapes(280, 72, "teal"),
                 children=[child("lbl", None, (0, text_top(36, size)), variants=key, pointer=False,
                                 text={"size": size, "bold": True, "color": WHITE, "width": 280,
                                       "align": "center"})])


def close_btn():
    return {"hand": True, "childrenPointer": False,
            "shapes": [circle(32, 32, 28, CORAL, CORAL_D, 3), line(20, 20, 44, 44, WHITE, 5),
                       line(44, 20, 20, 44, WHITE, 5), hit(0, 0, 64, 64)]}


# ---- rooms

def room_back(wall, floor, horizon=430):
    return [rect(0, 0, 1280, horizon, {"linear": [0, 0, 0, horizon], "stops": [[0, wall], [1, shade(wall)]]}),
            rect(0, horizon, 1280, 720 - horizon, floor), rect(0, horizon - 6, 1280, 8, DWOOD)]


def shade(c, k=0.82):
    r, g, b = int(c[1:3], 16), int(c[3:5], 16), int(c[5:7], 16)
    return "#%02x%02x%02x" % (int(r * k), int(g * k), int(b * k))


def tint(c, k=0.3):
    """c mixed with near-white by k (0 = c)."""
    r, g, b = int(c[1:3], 16), int(c[3:5], 16), int(c[5:7], 16)
    return "#%02x%02x%02x" % (int(r + (245 - r) * k), int(g + (243 - g) * k), int(b + (238 - b) * k))


def grad(x1, y1, x2, y2, c1, c2):
    return {"linear": [x1, y1, x2, y2], "stops": [[0, c1], [1, c2]]}


# ---- scenery: a room is wall, its structure, light, floor, then shadows and a soft vignette.
# Textures are one stroked path each, so a whole wall of planks costs one shape.

RIM = "#f5f3eeb0"  # the thin light outline that marks what may be tapped
SHADOW = "#00000048"


def rim(x, y, w, h, r=8, grow=3):
    return rect(x - grow, y - grow, w + 2 * grow, h + 2 * grow, None, RIM, 2, r=r + grow)


def shadow(cx, cy, rx, ry=None):
    return ellipse(cx, cy, rx, ry or max(8, rx * 0.14), SHADOW)


def tex(d, colour, sw=2):
    return {"path": d, "stroke": colour, "sw": sw}


def planks(y0, y1, step=72, x0=0, x1=1280, seed=0):
    """Vertical wall boards with a few staggered butt joints."""
    d = []
    for i, x in enumerate(range(x0 + step, x1, step)):
        d.append("M%d %dV%d" % (x, y0, y1))
        jy = y0 + (y1 - y0) * (0.3 + 0.4 * (((i + seed) * 7) % 5) / 4)
        d.append("M%d %dh%d" % (x, jy, step))
    return "".join(d)


def courses(y0, y1, row=46, brick=128, x0=0, x1=1280):
    """Stone or brick courses: bed joints and staggered head joints."""
    d = []
    k = 0
    y = y0
    while y < y1:
        yb = min(y + row, y1)
        off = (brick // 2) * (k % 2)
        for x in range(x0 + off, x1, brick):
            if x > x0:
                d.append("M%d %dV%d" % (x, y, yb))
        if yb < y1:
            d.append("M%d %dH%d" % (x0, yb, x1))
        y, k = yb, k + 1
    return "".join(d)


def boards(y0, y1=720, n=15):
    """Floor boards running into the room, towards a point above the stage."""
    d = []
    for i in range(-n, n + 1):
        xt = 640 + i * 1280 / (2 * n) * 1.1
        xb = 640 + i * 1280 / (2 * n) * 1.9
        d.append("M%d %dL%d %d" % (xt, y0, xb, y1))
    for j, f in enumerate((0.22, 0.5, 0.85)):
        y = y0 + (y1 - y0) * f * f
        for i in range(-n, n, 2):
            xx = 640 + (i + (j % 2)) * 1280 / (2 * n) * (1.1 + 0.8 * f * f)
            d.append("M%d %dh%d" % (xx, y, 1280 / (2 * n) * (1.1 + 0.8 * f * f)))
    return "".join(d)


def flagstones(y0, y1=720, n=7):
    """Flagstones in perspective: rows that grow towards the viewer."""
    d = []
    ys = [y0]
    h = 22
    while ys[-1] < y1:
        ys.append(ys[-1] + h)
        h *= 1.55
    for r, (ya, yb) in enumerate(zip(ys, ys[1:])):
        d.append("M0 %dH1280" % yb)
        for i in range(-n - 1, n + 2):
            xm = (ya + yb) / 2
            k = 1 + 0.9 * (xm - y0) / max(1, y1 - y0)
            x = 640 + (i + 0.5 * (r % 2)) * 1280 / (2 * n) * k
            d.append("M%d %dV%d" % (x, ya, yb))
    return "".join(d)


def wall(top, bottom, h=430):
    return [rect(0, 0, 1280, h, grad(0, 0, 0, h, top, bottom))]


def floor(y0, top, bottom, texture=None, line_c=None):
    s = [rect(0, y0, 1280, 720 - y0, grad(0, y0, 0, 720, top, bottom))]
    if texture:
        s.append(tex(texture, line_c or shade(bottom, 0.7), 2))
    return s


def skirting(y, c=DWOOD, h=16):
    return [rect(0, y - h, 1280, h + 2, c), line(0, y - h, 1280, y - h, tint(c, 0.25), 2)]


def beam_light(pts, c="#fff6cc"):
    """A soft shaft of light (a window's or a lamp's) falling into the room."""
    return [poly(pts, c + "1c")]


def glow(cx, cy, r, c="#fff6cc"):
    return [circle(cx, cy, r * k, c + "0e") for k in (1, 0.8, 0.62, 0.46, 0.32)]


def vignette(strength="58"):
    dark, clear = "#0b1016" + strength, "#0b101600"
    return [rect(0, 0, 1280, 150, grad(0, 0, 0, 150, dark, clear)),
            rect(0, 520, 1280, 200, grad(0, 520, 0, 720, clear, dark)),
            rect(0, 0, 170, 720, grad(0, 0, 170, 0, dark, clear)),
            rect(1110, 0, 170, 720, grad(1110, 0, 1280, 0, clear, dark))]


def window(x, y, w=160, h=130, sky=("#cfe6f2", "#8fb8d4"), frame=DWOOD):
    return [rect(x - 10, y - 10, w + 20, h + 20, shade(frame, 0.8), None, r=6),
            rect(x, y, w, h, grad(0, y, 0, y + h, sky[0], sky[1]), None, r=2),
            poly([(x + w * 0.15, y + h), (x + w * 0.55, y), (x + w * 0.8, y), (x + w * 0.4, y + h)], "#ffffff30"),
            line(x + w / 2, y, x + w / 2, y + h, frame, 6), line(x, y + h / 2, x + w, y + h / 2, frame, 6),
            rect(x - 16, y + h + 4, w + 32, 12, frame, shade(frame, 0.7), 2, r=3)]


def lamp(cx, top, y, c=BRASS):
    """A hanging lamp with its glow."""
    return glow(cx, y + 24, 190) + [line(cx, top, cx, y, INK, 3),
                                    poly([(cx - 34, y + 30), (cx - 14, y), (cx + 14, y), (cx + 34, y + 30)],
                                         shade(c, 0.8), shade(c, 0.55), 2),
                                    circle(cx, y + 32, 10, "#fff6cc", GOLD, 2)]


# Each room's surfaces, for its close-ups too: wall top and bottom, wall texture, floor.
STYLE = {
    "main1": dict(wall=("#cdb08a", "#a88660"), tex=lambda h: planks(0, h), tc="#8a6a4a", surf=("#7a6048", "#5a4634"),
                  stex=boards),
    "main2": dict(wall=("#c3ccd3", "#9aa6b0"), tex=lambda h: courses(0, h), tc="#7f8b96", surf=("#7a838d", "#58616b"),
                  stex=flagstones),
    "main3": dict(wall=("#8d959e", "#6c737c"), tex=lambda h: courses(0, h, 60, 180), tc="#59606a",
                  surf=("#6d6152", "#4f463b"), stex=flagstones),
    "main4": dict(wall=("#a2978a", "#7f7468"), tex=lambda h: courses(0, h, 52, 150), tc="#675d52",
                  surf=("#5c5146", "#3f372f"), stex=flagstones),
    "main5": dict(wall=("#97917f", "#767160"), tex=lambda h: courses(0, h, 40, 96), tc="#5e5a4c",
                  surf=("#5e5649", "#433d33"), stex=boards),
    "main6": dict(wall=("#b9aa92", "#9c8d76"), tex=lambda h: "", tc="#7f715c", surf=("#6e5f4c", "#4f4436"),
                  stex=boards),
    "main7": dict(wall=("#7d6b80", "#5f5063"), tex=lambda h: "".join("M%d 0V%d" % (x, h) for x in range(40, 1280, 40)),
                  tc="#6d5c70", surf=("#5a4545", "#3f3030"), stex=boards),
    "main8": dict(wall=("#8b98a4", "#6d7a86"), tex=lambda h: planks(0, h, 90, seed=2), tc="#5b6772",
                  surf=("#5a5f66", "#3f4349"), stex=flagstones),
}


def room_shell(room, horizon=430, wall_extra=(), floor_extra=(), skirt=DWOOD):
    """A room's wall with its structure, its floor, and what stands on them;
    the caller adds the vignette last, under the props."""
    st = STYLE[room]
    s = wall(st["wall"][0], st["wall"][1], horizon)
    t = st["tex"](horizon)
    if t:
        s.append(tex(t, st["tc"], 2))
    s += list(wall_extra)
    s += floor(horizon, st["surf"][0], st["surf"][1], st["stex"](horizon))
    if skirt:
        s += skirting(horizon, skirt)
    return s + list(floor_extra)


def closeup_back(room, surface=True):
    """A close-up's backdrop: its room's wall seen close, a ledge or floor, a
    soft light behind the prop and a vignette that keeps the eye in the middle."""
    st = STYLE[room]
    s = wall(st["wall"][0], shade(st["wall"][1], 0.85), 720)
    t = st["tex"](720)
    if t:
        s.append(tex(t, st["tc"], 3))
    s += glow(640, 300, 520)
    if surface:
        s += [rect(0, 500, 1280, 220, grad(0, 500, 0, 720, st["surf"][0], shade(st["surf"][1], 0.8))),
              rect(0, 496, 1280, 10, shade(st["surf"][0], 0.75)), line(0, 496, 1280, 496, tint(st["surf"][0], 0.3), 2)]
    return s + vignette("90")


def say(k, x, y, w, size=22, color=INK, **extra):
    """A localised caption: a child that shows the level's language."""
    assert k in TEXTS, k
    d = {"name": "cap", "at": [x, y], "variants": k, "pointer": False,
         "text": {"size": size, "width": w, "align": "center", "color": color, "bold": True}}
    d.update(extra)
    return d


def bubble(k, w=380, frames=(2, 24), dx=0, dy=0):
    """A speech bubble over pictures `frames` of a message visual. Its text is
    there from picture 1 on, kept clear until the bubble shows, so the room
    sets it to the level's language when the scene is shown."""
    h = 96
    shapes = fr([rect(dx, dy, w, h, WHITE, INK, 3, r=16),
                 poly([(dx + 40, dy + h - 2), (dx + 60, dy + h - 2), (dx + 36, dy + h + 22)], WHITE, INK, 2)], *frames)
    a, b = frames
    cap = say(k, dx + 10, dy + 18, w - 20, frames=[1, b], keys=[[1, {"alpha": 0}], [a, {"alpha": 1}]])
    return shapes, cap


def message(k, last=40, **kw):
    shapes, cap = bubble(k, frames=(2, last), **kw)
    return {"frames": last, "stop": [1], "pointer": False, "shapes": shapes, "children": [cap]}


def cabinet(w, h, colour, inside, frames=5, knob=True):
    """An opener: a cabinet whose door swings (picture 1 shut, the last open);
    `mc`, its handle, covers the front so a tap anywhere on it opens or shuts."""
    last = frames
    door = child("door", None, (0, 0), frames=[1, last - 1],
                 keys=[[1, {"sx": 1}], [max(2, last - 1), {"sx": 0.12, "tween": 1}]],
                 pointer=False,
                 shapes=[rect(0, 0, w, h, colour, shade(colour, 0.6), 3, r=6),
                         rect(12, 12, w - 24, h - 24, None, shade(colour, 0.6), 2, r=4)] +
                 ([circle(w - 20, h / 2, 8, BRASS, BRASS_D, 2)] if knob else []))
    open_door = deco([rect(0, 0, w * 0.12, h, shade(colour, 0.75), shade(colour, 0.6), 3)], frames=[last, last])
    # The handle lies under what is inside, so a tap on an item takes it.
    kids = [deco([rim(0, 0, w, h, 6), rect(0, 0, w, h, "#2a2019", shade(colour, 0.5), 4, r=6)]),
            child("mc", None, (0, 0), hand=True, childrenPointer=False, shapes=[hit(0, 0, w, h)])]
    kids += inside + [door, open_door]
    return {"frames": frames, "stop": [1, last], "children": kids}


# ---- the dial faces (puzzle 1) and digits (puzzle 4): the clues draw the very same faces

FACE_NAMES = ["circle", "triangle", "square", "star", "moon"]


def face(k, cx=0, cy=0, r=34, c=INK):
    if k == 1:
        return [circle(cx, cy, r * 0.7, c)]
    if k == 2:
        return [poly([(cx, cy - r * 0.8), (cx + r * 0.8, cy + r * 0.6), (cx - r * 0.8, cy + r * 0.6)], c)]
    if k == 3:
        return [rect(cx - r * 0.6, cy - r * 0.6, r * 1.2, r * 1.2, c)]
    if k == 4:
        return [poly(star_points(cx, cy, r * 0.85, r * 0.36), c)]
    return [circle(cx, cy, r * 0.7, c), circle(cx + r * 0.32, cy - r * 0.2, r * 0.6, "#f2e6c8")]


def dial_symbol(pictures, draw):
    s = {"frames": pictures, "stop": list(range(1, pictures + 1)), "hand": True, "childrenPointer": False,
         "shapes": [circle(0, 6, 60, "#00000055"), circle(0, 0, 60, "#f2e6c8", BRASS_D, 6), hit(-60, -60, 120, 120),
                    poly([(0, -74), (-10, -60), (10, -60)], CORAL)]}
    for k in range(1, pictures + 1):
        s["shapes"] += fr(draw(k), k)
    return s


def dial_badge(numeral, cx, cy):
    """Which dial a clue is for: its Roman numeral in a little dial."""
    return [circle(cx, cy, 17, SLATE, INK, 2), text(numeral, cx - 30, cy - 13, 19, 60, bold=True, color=WHITE)]


def lin_wood(y, h):
    return grad(0, y, 0, y + h, "#a06c48", WOOD)


def tick(cx, cy, r=70):
    return [circle(cx, cy + 5, r, "#00000040"), circle(cx, cy, r, WHITE, LEAF_D, 5),
            {"path": "M%d %dl%d %dl%d %d" % (cx - r * 0.45, cy, r * 0.3, r * 0.32, r * 0.55, r * -0.62),
             "stroke": LEAF_D, "sw": 16}]


def safe_shadow(x, y, w, h):
    """A lock set into the wall: its recess and the shadow it casts."""
    return [rect(x + 8, y + 14, w, h, "#00000055", r=22), rect(x - 14, y - 14, w + 28, h + 28, None, "#00000040", 6, r=28)]


def digit(k, cx=0, cy=0, size=64, c=INK):
    return [text(str(k), cx - 40, cy - size * 0.68, size, 80, bold=True, color=c)]


# ---- the start menu: the shed from the yard on a sunny day

CARD = (420, 236, 440, 436)  # the start card: x, y, w, h (Play and Continue sit on it)
BARN_RED, BARN_RED_D = "#a0523a", "#6e2624"
HAY, HAY_D, HAY_L = "#e6cc7e", "#9c8650", "#f2dc96"


def yard_cloud(cx, cy, k):
    c = "#f7fbfc"
    return [circle(cx - 40 * k, cy, 30 * k, c), circle(cx, cy - 14 * k, 40 * k, c), circle(cx + 44 * k, cy, 28 * k, c),
            rect(cx - 70 * k, cy, 142 * k, 28 * k, c, r=14 * k)]


def hay_bale(x, y, w=120, h=70):
    return [rect(x, y, w, h, grad(0, y, 0, y + h, HAY, "#c2a45a"), HAY_D, 3, r=10),
            tex("M%d %dv%dM%d %dv%d" % (x + w * 0.3, y, h, x + w * 0.7, y, h), "#8a6a3a", 4),
            tex("M%d %dh%dM%d %dh%d" % (x + 10, y + h * 0.35, w - 20, x + 10, y + h * 0.7, w - 20), "#b8994e", 2)]


def straws(pts, colour="#d9b866"):
    return tex("".join("M%d %dl%d %d" % p for p in pts), colour, 3)


def barn_front():
    """The shed's front: board walls under a gambrel roof, the hayloft door with hay in
    it, the big double door, its right leaf ajar on the dark, hay-strewn inside."""
    x0, x1, eave, base = 80, 380, 270, 550
    gable = [(x0, eave), (120, 190), (230, 126), (340, 190), (x1, eave)]

    def top(x):  # the gable's edge above x
        for (ax, ay), (bx, by) in zip(gable, gable[1:]):
            if ax <= x <= bx:
                return ay + (by - ay) * (x - ax) / (bx - ax)
        return eave
    boards = "".join("M%d %dV%d" % (x, top(x) + 6, base) for x in range(104, x1, 24))
    s = [ellipse(230, base + 4, 190, 16, SHADOW),
         poly([(x0, base)] + gable + [(x1, base)], grad(0, 126, 0, base, "#b0744c", WOOD), WOOD_D, 3),
         tex(boards, "#74492f", 2),
         # Roof edges with their trim, and a weathervane on the ridge.
         tex("M56 286L112 180L230 110L348 180L404 286", BARN_RED_D, 26),
         tex("M56 286L112 180L230 110L348 180L404 286", BARN_RED, 18),
         line(230, 110, 230, 62, INK, 3), poly([(206, 74), (254, 74), (262, 70), (254, 66), (206, 66)], INK),
         poly([(200, 64), (212, 70), (200, 76)], INK),
         # The hayloft door, open, hay spilling over its sill.
         rect(196, 172, 68, 72, "#20160f", WHITE, 5, r=2),
         poly([(200, 244), (204, 214), (222, 200), (244, 202), (260, 220), (262, 244)], HAY, HAY_D, 2),
         straws([(212, 238, -6, 14), (236, 240, 2, 16), (252, 238, 8, 12)]),
         # The big doorway: dark inside, a glimpse of hay and a lantern's glow.
         rect(144, 352, 172, 198, "#20160f"),
         circle(286, 420, 46, "#fff6cc18"), circle(286, 420, 26, "#fff6cc22"),
         rect(280, 408, 12, 18, "#fff2b0", INK, 2, r=3),
         poly([(232, 550), (246, 500), (280, 478), (316, 484), (316, 550)], "#c9a85a", HAY_D, 2),
         rect(138, 346, 184, 6, IRON, r=2),
         rect(141, 349, 178, 204, None, WHITE, 6),
         # Left leaf shut, right leaf swung out towards us, both with a white X.
         rect(144, 352, 86, 198, WOOD, WOOD_D, 3), tex("M144 352L230 550M230 352L144 550", WHITE, 7),
         rect(144, 352, 86, 198, None, WHITE, 5),
         poly([(316, 352), (372, 366), (372, 536), (316, 550)], grad(316, 0, 372, 0, "#74492f", "#9a6442"), WOOD_D, 3),
         tex("M316 352L372 536M372 366L316 550", WHITE, 6),
         poly([(316, 352), (372, 366), (372, 536), (316, 550)], None, WHITE, 4),
         circle(222, 452, 5, BRASS, BRASS_D, 2),
         # Corner boards.
         rect(x0 - 4, eave - 4, 12, base - eave + 4, WHITE, "#b9b3a6", 2),
         rect(x1 - 8, eave - 4, 12, base - eave + 4, WHITE, "#b9b3a6", 2)]
    # A little hay at the threshold and out into the yard.
    s += [poly([(186, 552), (210, 536), (250, 530), (300, 540), (330, 556), (250, 566)], HAY, HAY_D, 2),
          straws([(170, 580, 18, -4), (340, 574, 16, 6), (300, 596, -14, 4), (214, 590, 12, 8)])]
    return s


def start_yard():
    """Sky, hills, the yard with its path, the shed on the left, hay and a fence on the right."""
    sky = [rect(0, 0, 1280, 480, grad(0, 0, 0, 480, "#7fb6d8", "#e4eff0"))] + glow(1110, 120, 210) + [
        circle(1110, 120, 44, "#fff2b0", "#f7d77f", 3)] + yard_cloud(560, 120, 1.0) + yard_cloud(900, 70, 0.7) + \
        yard_cloud(150, 60, 0.8)
    land = [poly([(0, 440), (180, 392), (420, 420), (700, 380), (980, 412), (1280, 376), (1280, 480), (0, 480)],
                 "#a8c79a"),
            poly([(0, 470), (300, 430), (640, 452), (960, 424), (1280, 446), (1280, 720), (0, 720)],
                 grad(0, 424, 0, 720, "#8fcf67", "#4f8a36")),
            tex("M40 640l-6-16M46 640l0-20M52 640l6-16M560 700l-6-16M566 700l0-20M572 700l6-16"
                "M1180 690l-6-16M1186 690l0-20M1192 690l6-16M900 650l-6-14M906 650l0-18M912 650l6-14", LEAF_D, 3),
            poly([(150, 566), (310, 566), (420, 720), (20, 720)], grad(0, 566, 0, 720, "#d9c48e", "#b8a470")),
            tex("M140 640H300M90 690H330", "#a8946a", 3)]
    # Right of the card: a round haystack, bales, a fence and a tree.
    tree = [rect(1168, 300, 24, 170, DWOOD, WOOD_D, 2), circle(1180, 270, 80, "#59a83b", LEAF_D, 3),
            circle(1140, 240, 48, LEAF, LEAF_D, 2), circle(1214, 236, 40, "#7ccc58", LEAF_D, 2)]
    fence = [rect(x, 430, 12, 90, "#b0744c", WOOD_D, 2, r=2) for x in range(900, 1280, 70)] + [
        rect(880, 446, 400, 10, "#b0744c", WOOD_D, 2), rect(880, 484, 400, 10, "#b0744c", WOOD_D, 2)]
    stack = [ellipse(1040, 580, 130, 16, SHADOW),
             {"path": "M930 576C920 470 970 400 1040 396C1110 400 1160 470 1150 576Z",
              "fill": grad(0, 396, 0, 576, HAY_L, "#c2a45a"), "stroke": HAY_D, "sw": 3},
             tex("M960 500q40-14 80-6q40 8 80-4M946 540q50-12 94-4q46 8 96-6M990 440q30-10 50-4q24 6 46-2",
                 "#b8994e", 3),
             line(1040, 396, 1040, 372, DWOOD, 4)]
    bales = [ellipse(1000, 664, 120, 12, SHADOW)] + hay_bale(900, 592) + hay_bale(1030, 600) + \
        hay_bale(964, 536, 110, 62) + [straws([(880, 676, 14, -6), (1160, 672, 16, 4), (1110, 690, -12, 6)])]
    return sky + land + tree + fence + barn_front() + stack + bales


# ---- scenes

def library():
    S = {}
    for i, art in ITEM_ART.items():
        S["L1_Obj%d" % i] = object_symbol(art)
    S["L1_Items"] = items_symbol()
    for d in ("left", "right", "up", "down"):
        S["L1_Arrow_" + d] = arrow_btn(d)
    S["L1_Gliter"] = gliter()
    S["L1_Close"] = close_btn()
    S["L1_Spot"] = spot_btn(150, 120)
    S["L1_SpotS"] = spot_btn(110, 90)
    S["L1_Dial3"] = dial_symbol(5, lambda k: face(k))
    S["L1_Dial4"] = dial_symbol(6, lambda k: digit(k))
    S["L1_Home"] = {"hand": True, "childrenPointer": False, "shapes": [
        rect(0, 0, 64, 64, SLATE, WHITE, 2, r=14), poly([(14, 34), (32, 16), (50, 34)], GOLD),
        rect(21, 34, 22, 16, GOLD), hit(-4, -4, 72, 72)]}
    # The start card's title: up to two lines across the card.
    S["L1_Title"] = {"variants": "level01.title", "text": {"size": 40, "bold": True, "color": WHITE,
                                                           "width": CARD[2] - 40, "align": "center"}}
    S["L1_Msg_pin"] = message("level01.cap.msg_pin")
    # The door's bubble sits lower and to the left, clear of the display's coins.
    S["L1_Msg_door"] = message("level01.cap.msg_door", dx=-250, dy=40)
    S["L1_Msg_archer"] = message("level01.cap.msg_archer")
    # The room message of main3: the lever (2..25), the cave (26..50).
    lever_s, lever_t = bubble("level01.cap.msg_lever", frames=(2, 25))
    cave_s, cave_t = bubble("level01.cap.msg_cave", frames=(26, 50))
    S["L1_Msg_main3"] = {"frames": 50, "stop": [1], "pointer": False, "shapes": lever_s + cave_s,
                         "children": [lever_t, cave_t]}

    # ---- main1: the shed. Wagon (paral), door (door1), the wheel spot (zoom1).
    S["L1_Wagon"] = {
        "frames": 35, "stop": [1, 35],
        "children": [
            child("body", None, (0, 0), pointer=False,
                  keys=[[1, {"rotation": -8, "y": 10}], [2, {"rotation": -8, "y": 10}],
                        [30, {"rotation": 0, "y": 0, "tween": 1}]],
                  shapes=[rim(0, 40, 300, 80, 6), rect(0, 40, 300, 80, WOOD, WOOD_D, 3, r=6),
                          line(0, 70, 300, 70, WOOD_D, 2), line(12, 52, 288, 52, "#a9734f", 2),
                          circle(60, 130, 37, None, RIM, 2), circle(60, 130, 34, DWOOD, WOOD_D, 4),
                          circle(60, 130, 8, IRON), circle(240, 130, 37, None, RIM, 2),
                          circle(240, 130, 34, DWOOD, WOOD_D, 4), circle(240, 130, 8, IRON),
                          rect(300, 76, 70, 12, IRON, r=4), circle(372, 82, 12, None, IRON, 5)]),
            child("pin", None, (372, 20), frames=[2, 35], pointer=False,
                  keys=[[2, {"y": 10}], [12, {"y": 66, "tween": 1}]], shapes=[rect(-4, 0, 8, 40, METAL, IRON, 2)]),
            deco([circle(372, 82, 18, None, CORAL, 3)], frames=[1, 1]),
            obj(2, 2, (150, 18), frames=[35, 35]),
            child("hit1", None, (0, 0), frames=[1, 34], shapes=[hit(-10, 0, 400, 180)]),
            child("tx", "L1_Msg_pin", (60, -110)),
        ]}
    S["L1_Door1"] = {
        "frames": 5, "stop": [1, 5],
        "children": [
            deco([rim(-12, -12, 224, 352, 2), rect(-12, -12, 224, 352, DWOOD, WOOD_D, 4), rect(0, 0, 200, 330, "#20160f")]),
            deco([rect(0, 0, 200, 330, "#9fc6e044")], frames=[5, 5]),
            child("main8", "L1_Arrow_up", (52, 150), frames=[5, 5]),
            child("panel", None, (0, 0), frames=[1, 4], pointer=False,
                  keys=[[1, {"sx": 1}], [4, {"sx": 0.12, "tween": 1}]],
                  shapes=[rect(0, 0, 200, 330, WOOD, WOOD_D, 3), rect(24, 26, 152, 110, None, WOOD_D, 3, r=8),
                          rect(24, 180, 152, 120, None, WOOD_D, 3, r=8), rect(160, 150, 24, 40, BRASS, BRASS_D, 2, r=4),
                          rect(168, 164, 8, 14, INK, r=2)]),
            child("hit2", None, (0, 0), frames=[1, 4], shapes=[hit(-10, -10, 220, 350)]),
            child("tx", "L1_Msg_door", (-60, -40)),
        ]}
    S["L1_Note"] = {"children": [
        deco([rect(0, 0, 1280, 720, "#0b1016b3"), rect(340, 140, 600, 360, "#f2e6c8", BRASS_D, 4, r=16),
              rect(340, 140, 600, 70, GOLD, GOLD_D, 3, r=16)]),
        child("title", None, (340, 154), variants="level01.note.title",
              text={"size": 34, "bold": True, "color": INK, "width": 600, "align": "center"}),
        child("textt", None, (380, 240), variants="level01.note.text",
              text={"size": 26, "color": INK, "width": 520, "align": "center"}),
        pill("btn", (500, 400), "level01.note.ok", 28),
    ]}
    # The shed: board walls between posts, a window whose light falls on the floor,
    # a hay pile, a lantern, a shelf under the Arrow on the wall.
    hay = [poly([(560, 442), (590, 380), (640, 352), (700, 346), (760, 370), (800, 442)], "#d9b866", "#a8883a", 3),
           tex("M600 420l20-40M640 430l10-60M690 436l0-70M730 430l-8-54M770 432l-14-40", "#b89a4a", 3)]
    main1 = room_shell("main1", wall_extra=[
        rect(0, 96, 1280, 24, DWOOD, WOOD_D, 2), rect(34, 96, 28, 334, DWOOD, WOOD_D, 2),
        rect(808, 96, 28, 334, DWOOD, WOOD_D, 2)] + window(460, 130) + [
        rect(240, 184, 170, 12, WOOD, WOOD_D, 2, r=3), poly([(256, 196), (270, 196), (256, 222)], DWOOD),
        poly([(394, 196), (380, 196), (394, 222)], DWOOD)] + lamp(720, 120, 150),
        floor_extra=beam_light([(470, 262), (610, 262), (860, 600), (560, 600)]) + [
        ellipse(700, 520, 150, 36, "#fff6cc1c"), shadow(300, 482, 200, 14), shadow(680, 444, 140, 10),
        rect(848, 440, 224, 10, SHADOW)] + hay) + vignette()
    S["L1_Main1"] = {"shapes": main1, "children": [
        child("paral", "L1_Wagon", (100, 300)),
        child("door1", "L1_Door1", (860, 110)),
        child("zoom1", "L1_Spot", (90, 440)),
        deco([circle(60, 40, 34, DWOOD, WOOD_D, 4), circle(60, 40, 8, IRON)], at=(105, 440)),
        obj(3, 3, (690, 500)), obj(31, 3, (320, 150)),
        child("main2", "L1_Arrow_right", (1100, 420)),
        child("Home_btn", "L1_Home", (32, 116)),
        child("note", "L1_Note"),
    ]}
    # zoom1: the wagon's spare wheel; the Plier loosens its nut (wheel), the Hitch Pin lies behind.
    S["L1_Wheel"] = {
        "frames": 15, "stop": [1, 15],
        "children": [
            obj(1, 1, (150, 150), scale=1.4, frames=[15, 15]),
            child("rim", None, (150, 150), frames=[1, 14], pointer=False,
                  keys=[[1, {"rotation": 0, "x": 150}], [14, {"rotation": 200, "x": -90, "tween": 1}]],
                  shapes=[circle(0, 0, 140, DWOOD, WOOD_D, 8), circle(0, 0, 100, None, WOOD, 6)] +
                  [line(0, 0, 100 * math.cos(a), 100 * math.sin(a), WOOD, 8) for a in
                   [i * math.pi / 4 for i in range(8)]] +
                  [poly([(22 * math.cos(a), 22 * math.sin(a)) for a in
                         [i * math.pi / 3 for i in range(6)]], METAL, IRON, 3)]),
            deco([rect(-90, 296, 480, 42, "#1f2a36d8", "#f5f3ee55", 2, r=21)], frames=[1, 1]),
            say("level01.cap.nut_rusted", -80, 304, 460, color=WHITE, frames=[1, 1]),
            child("hit1", None, (0, 0), frames=[1, 14], shapes=[hit(0, 0, 300, 300)]),
        ]}

    # ---- main2: the archer (man1) who wants 25 arrows; a chest (open1); the clue spot zoom2.
    S["L1_Archer"] = {
        "frames": 20, "stop": [1, 20],
        "children": [
            deco([rim(40, 330, 200, 40, 6), rim(110, 200, 60, 140, 10), circle(140, 170, 39, None, RIM, 2),
                  rect(40, 330, 200, 40, STONE, IRON, 3, r=6), rect(110, 200, 60, 140, "#8f98a3", IRON, 3, r=10),
                  circle(140, 170, 36, "#aab2bb", IRON, 3), rect(70, 210, 40, 16, "#8f98a3", IRON, 2, r=6),
                  {"path": "M78 150Q24 230 78 310", "stroke": DWOOD, "sw": 7}, line(78, 150, 78, 310, WHITE, 1.5)]),
            child("quiver", None, (190, 200), pointer=False, shapes=[rect(0, 0, 40, 110, DWOOD, WOOD_D, 3, r=8)]),
            deco([line(200 + 6 * i, 200, 196 + 6 * i, 170, DWOOD, 3) for i in range(5)], frames=[8, 20]),
            deco([text("25", 190, 240, 22, 40, bold=True, color=GOLD)], frames=[1, 1]),
            child("hand", None, (60, 240), pointer=False,
                  keys=[[1, {"rotation": 0}], [2, {"rotation": 0}], [19, {"rotation": -40, "tween": 1}]],
                  shapes=[rect(-30, -14, 60, 28, "#aab2bb", IRON, 2, r=12)]),
            obj(4, 4, (40, 280), frames=[20, 20]),
            child("hit1", None, (0, 0), frames=[1, 19], shapes=[hit(20, 120, 240, 260)]),
            # The bubble sits high, clear of the clue spot (zoom2) to the right.
            child("tx", "L1_Msg_archer", (180, -6)),
        ]}
    S["L1_Chest"] = cabinet(200, 130, WOOD, [obj(32, 3, (100, 70), frames=[2, 5])])
    S["L1_Clue2Plate"] = None  # filled below
    # The statue court: stone walls, the archer in an arched alcove, a ladder up
    # to the hayloft behind the up arrow, a shrub, sunlight across the wall.
    rungs = "".join("M1012 %dH1084" % y for y in range(160, 440, 44))
    main2 = room_shell("main2", wall_extra=beam_light([(110, 96), (380, 96), (600, 430), (300, 430)]) + [
        {"path": "M466 432V256Q466 146 600 146Q734 146 734 256V432Z", "fill": grad(0, 146, 0, 430, "#4f5b68", "#707c88"),
         "stroke": "#6d7884", "sw": 5},
        rect(990, 96, 116, 40, "#3b3026", WOOD_D, 3), rect(1004, 126, 12, 316, WOOD, WOOD_D, 2),
        rect(1080, 126, 12, 316, WOOD, WOOD_D, 2), tex(rungs, WOOD, 8)],
        floor_extra=[shadow(590, 482, 140, 14), shadow(240, 474, 116, 10), shadow(820, 442, 80, 10),
                     rect(752, 384, 136, 56, "#8a8f96", "#5b636b", 3, r=6),
                     circle(786, 368, 34, "#59a83b", LEAF_D, 3), circle(846, 362, 38, LEAF, LEAF_D, 3),
                     circle(816, 338, 34, "#7ccc58", LEAF_D, 3)], skirt="#7f8b96") + vignette()
    S["L1_Main2"] = {"shapes": main2, "children": [
        child("man1", "L1_Archer", (450, 110)),
        child("chest", "L1_Chest", (140, 340)),
        child("zoom2", "L1_SpotS", (820, 200)),
        deco([rect(10, 10, 90, 70, "#f2e6c8", BRASS_D, 3, r=6), text("?", 10, 22, 36, 90, bold=True, color=INK)],
             at=(820, 200)),
        obj(33, 3, (920, 480)), obj(34, 3, (380, 500)),
        child("main1", "L1_Arrow_left", (32, 240)),
        child("main3", "L1_Arrow_right", (1100, 420)),
        child("main9", "L1_Arrow_up", (1000, 120)),
    ]}

    # Clue 2: one plate per close-up, its place in the order and the button's number.
    def plate(place, number):
        """Which press (in words, and as pips filled up to it) and the button's number."""
        shapes = [rect(398, 182, 500, 300, "#00000050", r=18), rect(390, 170, 500, 300, "#f2e6c8", BRASS_D, 6, r=18)] + [
            circle(412 + 456 * (i % 2), 192 + 256 * (i // 2), 6, METAL, IRON, 2) for i in range(4)] + [
            rect(560, 250, 160, 160, SLATE, INK, 4, r=24), text(str(number), 560, 272, 96, 160, bold=True, color=GOLD)] + [
            circle(595 + 30 * i, 436, 10, GOLD if i < place else "#f2e6c8", BRASS_D, 3) for i in range(4)]
        return deco(shapes, children=[say("level01.cap.press%d" % place, 390, 194, 500, size=34)])
    S.pop("L1_Clue2Plate")

    def closeup(room, kids, back=True, extra=()):
        # The backdrop is one symbol per room, shared by all its close-ups.
        S.setdefault("L1_Back_" + room, {"pointer": False, "shapes": closeup_back(room)})
        return {"children": [child(None, "L1_Back_" + room, pointer=False)] + ([deco(list(extra))] if extra else []) +
                kids + ([child("backbtn", "L1_Arrow_down", (592, 476))] if back else [])}

    S["L1_Zoom1"] = closeup("main1", [
        child("wheel", "L1_Wheel", (490, 140)),
        obj(5, 5, (920, 380), scale=1.4), obj(3, 3, (300, 420), scale=1.3), obj(31, 3, (900, 180), scale=1.3)],
        extra=[shadow(640, 452, 170, 16)])
    S["L1_Zoom2"] = closeup("main2", [plate(1, 6), obj(33, 3, (300, 420), scale=1.3),
                                                    obj(34, 3, (980, 420), scale=1.3)])

    # ---- main3: lever stone (stone), blocked cave (cave), a barrel of arrows (open2), message tx.
    S["L1_Stone"] = {
        "frames": 5, "stop": [1, 5],
        "children": [
            deco([rim(0, 0, 220, 260, 10), rect(0, 0, 220, 260, "#20160f", INK, 3, r=10)]),
            child("main5", "L1_Arrow_down", (62, 110), frames=[5, 5]),
            child("slab", None, (0, 0), pointer=False, keys=[[1, {"y": 0}], [2, {"y": 0}], [4, {"y": -230, "tween": 1}],
                                                             [5, {"y": -230}]],
                  shapes=[rect(0, 0, 220, 260, STONE, IRON, 4, r=10), line(30, 60, 120, 90, IRON, 3),
                          line(100, 170, 190, 150, IRON, 3)]),
            deco([rect(240, 200, 120, 20, DWOOD, WOOD_D, 3, r=4), poly([(290, 220), (310, 220), (300, 250)], IRON)]),
            child("weight", None, (300, 170), frames=[2, 5], pointer=False, shapes=art_barrel()),
            child("hit1", None, (0, 0), frames=[1, 4], shapes=[hit(0, 0, 380, 260)]),
        ]}
    rocks = [circle(40, 180, 50, STONE, IRON, 3), circle(120, 170, 60, "#8f98a3", IRON, 3),
             circle(200, 190, 46, STONE, IRON, 3), circle(90, 100, 44, "#8f98a3", IRON, 3),
             circle(170, 110, 40, STONE, IRON, 3)]
    S["L1_Cave"] = {
        "frames": 45, "stop": [1, 11, 45],
        "children": [
            deco([ellipse(120, 140, 144, 134, None, RIM, 2), ellipse(120, 140, 140, 130, "#15100c", INK, 4)]),
            child("main4", "L1_Arrow_up", (72, 120), frames=[45, 45]),
            child("rocks", None, (0, 0), frames=[1, 30], pointer=False, shapes=rocks),
            child("bomb", None, (120, 230), frames=[2, 30], pointer=False, shapes=art_bomb(),
                  keys=[[2, {"y": 320}], [11, {"y": 230, "tween": 1}]]),
            child("flame", None, (136, 206), frames=[12, 26], pointer=False, shapes=art_firestick()),
            child("blast", None, (120, 180), frames=[27, 36], pointer=False,
                  keys=[[27, {"sx": 0.2, "sy": 0.2}], [36, {"sx": 1.6, "sy": 1.6, "tween": 1}]],
                  shapes=[poly(star_points(0, 0, 120, 60, 9), GOLD, CORAL, 4), circle(0, 0, 50, "#fff6cc")]),
            child("hit2", None, (0, 0), frames=[1, 44], shapes=[hit(-20, 0, 280, 280)]),
        ]}
    S["L1_Barrel1"] = cabinet(150, 150, "#7a4a2e", [obj(35, 3, (75, 75), frames=[2, 5])])
    # The cave mouth: open sky, a grassy hill, the cliff the cave cuts into, a gravel floor.
    tufts = "".join("M%d %dl-6-16M%d %dl0-20M%d %dl6-16" % (x, y, x + 6, y, x + 12, y)
                    for x, y in [(60, 560), (380, 470), (690, 540), (940, 470), (1180, 560)])
    main3 = ([rect(0, 0, 1280, 400, grad(0, 0, 0, 400, "#94bfd9", "#dfe9e6"))] + glow(170, 120, 220) + [
        poly([(0, 330), (220, 250), (420, 290), (640, 240), (900, 280), (1280, 230), (1280, 400), (0, 400)], "#b4c3c9"),
        poly([(0, 400), (0, 250), (140, 196), (330, 214), (520, 300), (600, 400)], grad(0, 196, 0, 400, "#93a77f", "#6f8560"),
             "#5d7050", 3),
        poly([(560, 400), (600, 250), (660, 140), (760, 100), (920, 84), (1080, 112), (1200, 170), (1280, 190),
              (1280, 400)], grad(0, 84, 0, 400, "#8d959e", "#646b74"), "#525962", 3),
        tex("M700 180l40 30l-10 40M1000 150l-30 50l20 40M1120 230l40 60M640 330l30 40", "#525962", 3)] +
        floor(400, "#86786a", "#5a4f43") + [line(0, 400, 1280, 400, "#5a4f43", 3), tex(tufts, "#6f8560", 3)] +
        [ellipse(x, y, rx, rx * 0.5, "#9a8e80", "#6e6358", 2) for x, y, rx in
         [(90, 470, 14), (360, 560, 10), (760, 470, 12), (1060, 560, 16), (1200, 460, 10)]] +
        [shadow(220, 412, 130, 12), shadow(820, 424, 160, 14), shadow(595, 482, 90, 10)] + vignette())
    S["L1_Main3"] = {"shapes": main3, "children": [
        child("stone", "L1_Stone", (110, 150)),
        child("cave", "L1_Cave", (700, 150)),
        child("chest", "L1_Barrel1", (520, 330)),
        obj(36, 3, (1000, 480)), obj(37, 3, (460, 520)),
        child("main2", "L1_Arrow_left", (32, 430)),
        child("main10", "L1_Arrow_right", (1100, 420)),
        child("tx", "L1_Msg_main3", (380, 120)),
    ]}

    # ---- main4: the gate out (cage).
    bars = [rect(20 + 40 * i, 20, 12, 340, IRON, "#3b4148", 2, r=4) for i in range(7)]
    S["L1_Cage"] = {
        "frames": 19, "stop": [1, 19],
        "children": [
            # Beyond the gate: open country in the sun.
            deco([rim(0, 0, 300, 380, 2), rect(0, 0, 300, 380, grad(0, 0, 0, 380, "#bfe3f2", "#fff6cc"), None),
                  circle(210, 90, 34, "#fff2b0"), poly([(0, 250), (90, 200), (200, 236), (300, 190), (300, 380), (0, 380)],
                                                       "#8fd06a"),
                  poly([(0, 300), (150, 262), (300, 290), (300, 380), (0, 380)], LEAF),
                  poly([(110, 380), (140, 290), (160, 290), (200, 380)], "#d9c48e"),
                  rect(0, 0, 300, 380, None, IRON, 6)]),
            deco([circle(210, 90, 52, "#fff6cc66")], frames=[19, 19]),
            child("gate", None, (0, 0), frames=[1, 18], pointer=False,
                  keys=[[1, {"sx": 1}], [2, {"sx": 1}], [18, {"sx": 0.08, "tween": 1}]],
                  shapes=[rect(0, 0, 300, 380, "#00000030", IRON, 6)] + bars +
                  [rect(0, 170, 300, 14, IRON), rect(230, 160, 50, 60, BRASS, BRASS_D, 3, r=6),
                   rect(250, 180, 10, 22, INK, r=3)]),
            child("hit1", None, (0, 0), frames=[1, 18], shapes=[hit(0, 0, 300, 380)]),
        ]}
    # The gate yard: high stone walls, gate posts with lanterns, ivy, cobbles.
    def lantern(cx, cy):
        return glow(cx, cy, 150) + [rect(cx - 14, cy - 20, 28, 40, "#fff2b0", INK, 3, r=4),
                                    poly([(cx - 20, cy - 20), (cx, cy - 36), (cx + 20, cy - 20)], INK)]
    ivy = [circle(x, y, r, c, LEAF_D, 2) for x, y, r, c in
           [(40, 130, 30, "#59a83b"), (90, 110, 26, LEAF), (60, 180, 22, LEAF), (30, 240, 18, "#59a83b"),
            (1240, 390, 30, "#59a83b"), (1200, 410, 22, LEAF)]]
    main4 = room_shell("main4", wall_extra=ivy + [
        rect(436, 110, 58, 330, STONE, IRON, 3), rect(786, 110, 58, 330, STONE, IRON, 3),
        rect(426, 96, 428, 26, "#8f98a3", IRON, 3), tex(courses(122, 430, 52, 58, 436, 494), IRON, 2),
        tex(courses(122, 430, 52, 58, 786, 844), IRON, 2)] + lantern(465, 160) + lantern(815, 160),
        floor_extra=[shadow(640, 506, 190, 14), rect(188, 392, 14, 58, WOOD, WOOD_D, 2), shadow(195, 452, 30, 6)],
        skirt="#675d52") + vignette()
    S["L1_Main4"] = {"shapes": main4, "children": [
        child("cage", "L1_Cage", (490, 120)),
        child("zoom12", "L1_SpotS", (140, 300)),
        deco([rect(10, 20, 90, 60, LEAF, LEAF_D, 3, r=6), rect(24, 32, 22, 36, None, WHITE, 4, r=2),
              rect(36, 45, 34, 10, WHITE), poly([(66, 38), (86, 50), (66, 62)], WHITE)], at=(140, 300)),
        child("main3", "L1_Arrow_down", (592, 480)),
    ]}

    # ---- main5: the cellar: crate (box), cupboard (open3), two spots, clue spot zoom3.
    S["L1_Crate"] = {
        "frames": 20, "stop": [1, 20],
        "children": [
            deco([rim(0, 40, 260, 180, 2), rect(0, 40, 260, 180, "#2a2019", WOOD_D, 4)]),
            obj(6, 6, (130, 120), frames=[20, 20]),
            child("lid", None, (0, 40), frames=[1, 19], pointer=False,
                  keys=[[1, {"y": 40, "rotation": 0}], [2, {"y": 40, "rotation": 0}],
                        [19, {"y": -60, "rotation": -30, "tween": 1}]],
                  shapes=[rect(0, 0, 260, 180, WOOD, WOOD_D, 4), tex("M0 60H260M0 120H260", WOOD_D, 2),
                          line(0, 0, 260, 180, WOOD_D, 6), line(260, 0, 0, 180, WOOD_D, 6)] +
                  # Big nail heads: it is nailed shut and wants a crowbar.
                  [circle(16 + 228 * (i % 2), 16 + 148 * (i // 2), 8, METAL, IRON, 2) for i in range(4)] +
                  [circle(130, 90, 8, METAL, IRON, 2)]),
            child("hit1", None, (0, 0), frames=[1, 19], shapes=[hit(0, 20, 260, 220)]),
        ]}
    S["L1_Cupboard"] = cabinet(180, 200, "#6d7f5a", [obj(41, 3, (90, 100), frames=[2, 5])])
    # The cellar: brick walls, stairs up into daylight behind the up arrow, a shelf
    # under the Arrow on the wall, a candle sconce, board floor.
    steps = "".join("M566 %dH714" % y for y in range(130, 250, 24))
    main5 = room_shell("main5", wall_extra=[
        rect(558, 96, 164, 160, grad(0, 96, 0, 256, "#f2e6c8", "#4a4238"), "#4f4a40", 4),
        tex(steps, "#6e6450", 4), rect(316, 194, 240, 12, WOOD, WOOD_D, 2, r=3),
        poly([(332, 206), (346, 206), (332, 230)], DWOOD), poly([(540, 206), (526, 206), (540, 230)], DWOOD),
        rect(456, 164, 26, 30, "#6f7f90", "#46525e", 2, r=6), rect(494, 170, 22, 24, "#8a6a4a", WOOD_D, 2, r=6)] +
        glow(1010, 200, 170) + [rect(1000, 200, 20, 30, BRASS, BRASS_D, 2, r=3), rect(1005, 176, 10, 26, "#f5f3ee"),
                                 circle(1010, 168, 6, GOLD)],
        floor_extra=[shadow(570, 504, 150, 12), shadow(230, 404, 100, 10), shadow(1015, 372, 50, 8),
                     shadow(195, 534, 50, 8)], skirt="#5e5a4c") + vignette()
    S["L1_Main5"] = {"shapes": main5, "children": [
        child("box", "L1_Crate", (440, 260)),
        child("cupboard", "L1_Cupboard", (140, 200)),
        child("zoom3", "L1_SpotS", (800, 140)),
        deco([rect(10, 10, 90, 70, "#f2e6c8", BRASS_D, 3, r=6), text("?", 10, 22, 36, 90, bold=True, color=INK)],
             at=(800, 140)),
        child("zoom13", "L1_SpotS", (960, 280)),
        deco([{"path": "M30 80C18 58 24 34 46 26L50 18H62L66 26C88 34 94 58 82 80Z", "fill": "#d8c8a6",
               "stroke": "#7a6646", "sw": 3}, rect(46, 20, 20, 6, DWOOD)], at=(960, 280)),
        child("zoom14", "L1_SpotS", (140, 440)),
        deco([poly([(18, 76), (24, 44), (46, 26), (74, 26), (92, 50), (94, 76)], STONE, IRON, 3),
              line(36, 50, 76, 62, INK, 3)], at=(140, 440)),
        obj(38, 3, (780, 500)), obj(39, 3, (1000, 500)), obj(40, 3, (360, 160)),
        child("main3", "L1_Arrow_up", (592, 110)),
        child("main6", "L1_Arrow_right", (1100, 420)),
        child("main11", "L1_Arrow_left", (32, 300)),
    ]}
    S["L1_Zoom3"] = closeup("main5", [plate(2, 1), obj(38, 3, (300, 420), scale=1.3),
                                                    obj(39, 3, (980, 420), scale=1.3),
                                                    obj(40, 3, (980, 200), scale=1.3)])

    # ---- main6: the hall: cabinets (open4), the hatch (open8) to main7, clue spots zoom4 and zoom5.
    S["L1_Cabinet"] = cabinet(170, 210, "#7a6a9a", [obj(45, 3, (85, 105), frames=[2, 5])])
    S["L1_Hatch"] = cabinet(220, 260, DWOOD, [
        child("main7", "L1_Arrow_up", (62, 100), frames=[5, 5])], knob=True)
    # The hall: panelled dado, faint wallpaper, a tall window throwing light on a rug.
    dado = "".join("M%d 286h132v124h-132Z" % x for x in range(14, 1280, 160))
    main6 = room_shell("main6", wall_extra=[
        tex("".join("M%d 96V260" % x for x in range(20, 1280, 36)), "#ad9e86", 2),
        rect(0, 260, 1280, 170, grad(0, 260, 0, 430, "#8a6a4a", "#6e5238")), tex(dado, "#5e4530", 3),
        rect(0, 254, 1280, 12, DWOOD, WOOD_D, 2)] + window(734, 120, 104, 200),
        floor_extra=beam_light([(734, 330), (838, 330), (960, 600), (640, 600)]) + [
        rect(330, 468, 460, 92, "#8e3b3b", "#5e2626", 3, r=10), rect(346, 480, 428, 68, None, GOLD_D, 3, r=6),
        shadow(205, 414, 96, 10), shadow(990, 414, 124, 10)]) + vignette()
    S["L1_Main6"] = {"shapes": main6, "children": [
        child("cabinet", "L1_Cabinet", (120, 200)),
        child("hatch", "L1_Hatch", (880, 150)),
        child("zoom4", "L1_SpotS", (400, 140)),
        deco([rect(10, 10, 90, 70, "#f2e6c8", BRASS_D, 3, r=6), text("?", 10, 22, 36, 90, bold=True, color=INK)],
             at=(400, 140)),
        child("zoom5", "L1_SpotS", (580, 140)),
        deco([rect(10, 10, 90, 70, SLATE, GOLD, 3, r=6), text("# # # #", 10, 30, 22, 90, bold=True, color=GOLD)],
             at=(580, 140)),
        child("zoom15", "L1_SpotS", (420, 420)),
        deco([circle(55, 45, 30, "#6cc04a", LEAF_D, 3)], at=(420, 420)),
        obj(42, 3, (800, 480)), obj(43, 3, (300, 520)), obj(44, 3, (1020, 500)),
        child("main5", "L1_Arrow_left", (32, 420)),
        child("main12", "L1_Arrow_down", (592, 460)),
    ]}
    S["L1_Zoom4"] = closeup("main6", [plate(3, 3), obj(42, 3, (300, 420), scale=1.3),
                                                    obj(43, 3, (980, 420), scale=1.3),
                                                    obj(44, 3, (980, 200), scale=1.3)])
    # Clue 4: the four-dial lock's code, dial by dial.
    # Its heading is a small drawing of that lock: four dials in a grey case.
    clue4 = [rect(308, 162, 680, 320, "#00000050", r=18), rect(300, 150, 680, 320, "#f2e6c8", BRASS_D, 6, r=18),
             rect(580, 172, 120, 48, IRON, "#3b4148", 3, r=8)] + [
        circle(598 + 28 * i, 196, 9, "#f5f3ee", BRASS_D, 2) for i in range(4)]
    for i, k in enumerate([5, 4, 3, 2]):
        cx = 385 + 170 * i
        clue4 += [circle(cx, 320, 60, "#f5f3ee", BRASS_D, 5)] + digit(k, cx, 320) + \
            dial_badge(["I", "II", "III", "IV"][i], cx, 420)
    S["L1_Zoom5"] = closeup("main6", [deco(clue4), obj(42, 3, (160, 420), scale=1.3),
                                                    obj(43, 3, (1120, 420), scale=1.3),
                                                    obj(44, 3, (160, 220), scale=1.3)])

    # ---- main7: the study: clue 1 (dial I), the three-dial reveal (zoom7), drawers (open5, open6), clue 3 spot.
    S["L1_Drawer"] = cabinet(160, 110, WOOD, [obj(47, 3, (80, 55), frames=[2, 5])])
    S["L1_Drawer2"] = cabinet(160, 110, WOOD, [obj(48, 3, (80, 55), frames=[2, 5])])
    S["L1_Rev7"] = {"frames": 2, "stop": [1, 2], "children": [
        deco([rim(0, 0, 240, 200, 12), rect(0, 0, 240, 200, IRON, "#3b4148", 4, r=12), rect(20, 20, 200, 160, "#3b4148")]),
        deco([rect(20, 20, 200, 160, "#20160f"), rect(200, 20, 24, 160, IRON)], frames=[2, 2]),
        deco([circle(60 + 60 * i, 100, 24, "#f2e6c8", BRASS_D, 3) for i in range(3)], frames=[1, 1]),
        obj(61, 6, (120, 100), frames=[2, 2]),
        child("zoom7", "L1_Spot", (45, 40), frames=[1, 1]),
    ]}
    clue1a = [rect(6, 8, 200, 150, "#00000045", r=10), rect(0, 0, 200, 150, "#f2e6c8", BRASS_D, 5, r=10)] + \
        dial_badge("I", 100, 26) + face(3, 100, 98, 40)
    # The study: striped paper over a dark dado, a desk holding the two drawers with
    # a lamp on it, a bookcase, the safe set into the wall.
    books = []
    for row, y in enumerate((152, 252, 352)):
        x = 512
        for i in range(7):
            w = 14 + (i * 5 + row * 3) % 9
            books.append(rect(x, y + (i % 3) * 6, w, 80 - (i % 3) * 6, ["#8e3b3b", "#3b6e8e", "#6e8e3b", "#c9a24a",
                                                                       "#5e3b26"][(i + row) % 5], INK, 1.5))
            x += w + 2
    main7 = room_shell("main7", wall_extra=[
        rect(0, 320, 1280, 110, grad(0, 320, 0, 430, "#4a3830", "#3a2b25")), rect(0, 314, 1280, 10, DWOOD, WOOD_D, 2),
        rect(500, 136, 150, 296, DWOOD, WOOD_D, 4), rect(508, 144, 134, 280, "#2a1d15")] + books + [
        rect(508, 232, 134, 12, WOOD), rect(508, 332, 134, 12, WOOD),
        rect(662, 202, 276, 236, "#3a2b25", WOOD_D, 4, r=6)] + glow(160, 300, 200) + [
        poly([(128, 300), (192, 300), (176, 270), (144, 270)], "#3fb6a8", TEAL_D, 2), rect(156, 300, 8, 40, BRASS),
        rect(138, 334, 44, 8, BRASS, BRASS_D, 2, r=3)],
        floor_extra=[rect(100, 342, 380, 16, WOOD, WOOD_D, 3, r=3), rect(106, 358, 368, 122, DWOOD, WOOD_D, 3),
                     shadow(290, 484, 200, 10), shadow(1000, 536, 50, 8)]) + vignette()
    S["L1_Main7"] = {"shapes": main7, "children": [
        child("safe1", "L1_Rev7", (680, 220)),
        deco(clue1a, at=(260, 130)),
        child("drawer1", "L1_Drawer", (120, 360)),
        child("drawer2", "L1_Drawer2", (300, 360)),
        child("zoom6", "L1_SpotS", (980, 160)),
        deco([rect(10, 10, 90, 70, BG, GOLD, 3, r=6)] +
             [poly(star_points(30 + 25 * i, 45, 9, 4), GOLD) for i in range(3)], at=(980, 160)),
        obj(46, 3, (1000, 500)),
        child("main6", "L1_Arrow_down", (592, 470)),
    ]}
    # Clue 3: the star board, 6 x 4, with the tiles to light.
    clue3 = [rect(288, 162, 720, 320, "#00000050", r=18), rect(280, 150, 720, 320, BG, GOLD, 5, r=18)]
    for n in range(1, 25):
        r, c = (n - 1) // 6, (n - 1) % 6
        x, y = 370 + 95 * c, 206 + 64 * r
        lit = n in (6, 9, 17, 20)
        clue3.append(rect(x, y, 80, 56, "#3d4f63", "#9aa4ad", 2, r=8))
        if lit:
            clue3.append(poly(star_points(x + 40, y + 28, 24, 10), GOLD, GOLD_D, 2))
    S["L1_Zoom6"] = closeup("main7", [deco(clue3, children=[say("level01.cap.light_stars", 280, 160, 720, 28, GOLD)]), obj(46, 3, (160, 420), scale=1.3)])
    # Puzzle 1: the three-dial lock.
    S["L1_Lock3"] = {"frames": 5, "stop": [1, 5], "children": [
        deco([rect(0, 0, 640, 360, IRON, "#3b4148", 6, r=20), rect(20, 20, 600, 320, "#4a525a", r=14)]),
        child("door", None, (0, 0), frames=[2, 5], pointer=False,
              keys=[[2, {"alpha": 1}], [4, {"alpha": 0.2, "tween": 1}]],
              shapes=[rect(0, 0, 640, 360, LEAF, LEAF_D, 6, r=20), ] + tick(320, 180)),
        child("N1", "L1_Dial3", (160, 170), frames=[1, 1]),
        child("N2", "L1_Dial3", (320, 170), frames=[1, 1]),
        child("N3", "L1_Dial3", (480, 170), frames=[1, 1]),
        deco([sh for i, t in enumerate(["I", "II", "III"]) for sh in dial_badge(t, 160 + 160 * i, 278)], frames=[1, 1]),
    ]}
    S["L1_Zoom7"] = closeup("main7", [deco(safe_shadow(320, 100, 640, 360)), child("lock", "L1_Lock3", (320, 100)),
                                               obj(46, 3, (160, 420), scale=1.3)])

    # ---- main8: the workshop: clue 1 (dials II, III), the loose tools, three reveals, clue spot zoom8.
    clue1b = [rect(6, 8, 300, 150, "#00000045", r=10), rect(0, 0, 300, 150, "#f2e6c8", BRASS_D, 5, r=10),
              line(150, 16, 150, 134, BRASS_D, 2)] + dial_badge("II", 75, 26) + dial_badge("III", 225, 26) + \
        face(2, 75, 98, 40) + face(4, 225, 98, 40)

    def box_reveal(name, btn, inside, frames=2, mid=None, decor=()):
        kids = [deco([rim(0, 0, 200, 170, 12), rect(0, 0, 200, 170, METAL, IRON, 4, r=12),
                      rect(16, 16, 168, 138, "#4a525a", r=8)])]
        kids += list(decor)
        kids.append(deco([rect(16, 16, 168, 138, "#20160f"), rect(180, 16, 20, 138, METAL)], frames=[frames, frames]))
        if mid:
            kids.append(deco(mid, frames=[2, 2]))
        kids += [dict(c, frames=[frames, frames]) for c in inside]
        kids.append(child(btn, "L1_Spot", (25, 25), frames=[1, frames - 1], scale=1))
        return {"frames": frames, "stop": list(range(1, frames + 1)), "children": kids}
    S["L1_Rev9"] = box_reveal("rev9", "zoom9", [obj(62, 6, (100, 85))], decor=[
        deco([circle(50 + 50 * (i % 3), 60 + 50 * (i // 3), 16, SLATE, WHITE, 2) for i in range(6)], frames=[1, 1])])
    S["L1_Rev10"] = box_reveal("rev10", "zoom10", [obj(63, 6, (100, 85))], decor=[
        deco([circle(45 + 37 * i, 85, 16, "#f5f3ee", BRASS_D, 2) for i in range(4)], frames=[1, 1])])
    S["L1_Rev11"] = box_reveal("rev11", "zoom11", [obj(10, 10, (70, 85)), obj(54, 3, (140, 85))], frames=3,
                               mid=[poly(star_points(50 + 33 * i, 85, 14, 6), GOLD, GOLD_D, 2) for i in range(4)],
                               decor=[deco([poly(star_points(50 + 33 * i, 85, 14, 6), "#20160f", "#9aa4ad", 2)
                                            for i in range(4)], frames=[1, 1])])
    # The workshop: board walls, a hanging lamp over a sturdy bench with a low shelf,
    # a stool, a concrete floor.
    main8 = room_shell("main8", wall_extra=lamp(360, 96, 290) + [rect(980, 326, 110, 100, "#00000020", r=10)],
                       floor_extra=[shadow(340, 530, 300, 12), shadow(760, 484, 56, 8),
                                    rect(60, 380, 560, 24, lin_wood(380, 24), WOOD_D, 3, r=3),
                                    line(64, 382, 616, 382, "#b07a52", 2), rect(72, 404, 536, 28, DWOOD, WOOD_D, 2),
                                    rect(80, 432, 20, 94, DWOOD, WOOD_D, 2), rect(580, 432, 20, 94, DWOOD, WOOD_D, 2),
                                    rect(100, 484, 480, 12, DWOOD, WOOD_D, 2),
                                    rect(714, 410, 92, 14, WOOD, WOOD_D, 2, r=4),
                                    line(726, 424, 716, 482, DWOOD, 7), line(794, 424, 804, 482, DWOOD, 7)],
                       skirt="#4f5a64") + vignette()
    S["L1_Main8"] = {"shapes": main8,
                     "children": [
        deco(clue1b, at=(40, 120)),
        child("rev9", "L1_Rev9", (380, 130)),
        child("rev10", "L1_Rev10", (610, 130)),
        child("rev11", "L1_Rev11", (840, 130)),
        child("zoom8", "L1_SpotS", (980, 330)),
        deco([rect(10, 10, 90, 70, "#f2e6c8", BRASS_D, 3, r=6), text("?", 10, 22, 36, 90, bold=True, color=INK)],
             at=(980, 330)),
        obj(7, 7, (140, 350)), obj(8, 8, (300, 350)), obj(9, 9, (460, 350)),
        obj(49, 3, (760, 380)), obj(50, 3, (820, 500)), obj(51, 3, (160, 500)), obj(52, 3, (420, 520)),
        obj(53, 3, (1040, 480)),
        child("main1", "L1_Arrow_down", (592, 470)),
    ]}
    def workshop_loose():
        """The workshop's loose Crowbar, Match Box, Plier and five Arrows, in each of
        its close-ups too, along the edges, clear of the controls and the back button."""
        at = [(130, 200), (130, 320), (130, 440), (1090, 200), (1090, 320), (1090, 440), (420, 532), (860, 532)]
        ids = [(7, 7), (8, 8), (9, 9), (49, 3), (50, 3), (51, 3), (52, 3), (53, 3)]
        return [obj(n, item, xy, scale=1.3) for (n, item), xy in zip(ids, at)]

    S["L1_Zoom8"] = closeup("main8", [plate(4, 4)] + workshop_loose())
    # Puzzle 2: six numbered buttons, pressed 6, 1, 3, 4.
    btns = []
    for i in range(6):
        n = i + 1
        btns.append(child("N%d" % n, None, (140 + 130 * (i % 3), 70 + 130 * (i // 3)), frames=[1, 1], hand=True,
                          childrenPointer=False,
                          shapes=[circle(50, 54, 50, "#00000055"), circle(50, 50, 50, SLATE, WHITE, 4),
                                  text(str(n), 10, 18, 52, 80, bold=True, color=GOLD), hit(0, 0, 100, 100)]))
    S["L1_Panel"] = {"frames": 5, "stop": [1, 5], "children": [
        deco([rect(0, 0, 640, 360, IRON, "#3b4148", 6, r=20), rect(20, 20, 600, 320, "#4a525a", r=14)]),
        child("door", None, (0, 0), frames=[2, 5], pointer=False,
              keys=[[2, {"alpha": 1}], [4, {"alpha": 0.2, "tween": 1}]],
              shapes=[rect(0, 0, 640, 360, LEAF, LEAF_D, 6, r=20), ] + tick(320, 180)),
    ] + btns}
    S["L1_Zoom9"] = closeup("main8", [deco(safe_shadow(320, 100, 640, 360)), child("panel", "L1_Panel", (320, 100))] +
                                  workshop_loose())
    # Puzzle 4: four digit dials.
    S["L1_Lock4"] = {"frames": 5, "stop": [1, 5], "children": [
        deco([rect(0, 0, 720, 360, IRON, "#3b4148", 6, r=20), rect(20, 20, 680, 320, "#4a525a", r=14)]),
        child("door", None, (0, 0), frames=[2, 5], pointer=False,
              keys=[[2, {"alpha": 1}], [4, {"alpha": 0.2, "tween": 1}]],
              shapes=[rect(0, 0, 720, 360, LEAF, LEAF_D, 6, r=20), ] + tick(360, 180)),
    ] + [child("N%d" % (i + 1), "L1_Dial4", (120 + 160 * i, 170), frames=[1, 1]) for i in range(4)] + [
        deco([sh for i in range(4) for sh in dial_badge(["I", "II", "III", "IV"][i], 120 + 160 * i, 278)],
             frames=[1, 1])]}
    S["L1_Zoom10"] = closeup("main8", [deco(safe_shadow(280, 100, 720, 360)), child("lock", "L1_Lock4", (280, 100))] +
                                   workshop_loose())
    # Puzzle 3: the star board: 4 sockets for the Stars (1), then 24 tiles (2), opening (3..5).
    S["L1_Tile"] = {"frames": 2, "stop": [1, 2], "hand": True, "childrenPointer": False,
                    "shapes": [rect(0, 0, 80, 66, "#3d4f63", "#9aa4ad", 2, r=8), hit(0, 0, 80, 66)] +
                    fr([poly(star_points(40, 33, 28, 12), GOLD, GOLD_D, 2)], 2)}
    tiles = [child("N%d" % n, "L1_Tile", (90 + 95 * ((n - 1) % 6), 50 + 74 * ((n - 1) // 6)), frames=[2, 2])
             for n in range(1, 25)]
    S["L1_StarBoard"] = {"frames": 5, "stop": [1, 2, 5], "children": [
        deco([rect(0, 0, 740, 360, BG, GOLD, 5, r=18)]),
        deco([poly(star_points(220 + 100 * i, 200, 40, 17), "#20160f", "#9aa4ad", 3) for i in range(4)],
             frames=[1, 1]),
        child("door", None, (0, 0), frames=[3, 5], pointer=False,
              keys=[[3, {"alpha": 0.3}], [4, {"alpha": 1, "tween": 1}]],
              shapes=[rect(0, 0, 740, 360, LEAF, LEAF_D, 6, r=18), ] + tick(370, 180)),
        child("hit1", None, (0, 0), frames=[1, 1], shapes=[hit(0, 0, 740, 360)]),
    ] + tiles}
    S["L1_Zoom11"] = closeup("main8", [deco(safe_shadow(270, 108, 740, 360)), child("star", "L1_StarBoard", (270, 108))] +
                                   workshop_loose())

    # ---- side rooms and their close-ups: scenery only.
    def side(shapes, back, up=False):
        return {"shapes": shapes + vignette(),
                "children": [child(back, "L1_Arrow_up" if up else "L1_Arrow_down", (592, 110) if up else (592, 470))]}

    def sky(h=400):
        return [rect(0, 0, 1280, h, grad(0, 0, 0, h, "#8cc0de", "#e4eff0"))] + glow(1000, 150, 200) + [
            ] + cloud(300, 170, 1.2) + cloud(820, 130, 0.9)

    def cloud(cx, cy, k):
        c = "#f7fbfc"
        return [circle(cx - 40 * k, cy, 30 * k, c), circle(cx, cy - 14 * k, 40 * k, c), circle(cx + 44 * k, cy, 28 * k, c),
                rect(cx - 70 * k, cy, 142 * k, 28 * k, c, r=14 * k)]

    # The hayloft: rafters under the roof, a round loft window, bales of hay.
    bale = lambda x, y, w=170, h=100: [rect(x, y, w, h, grad(0, y, 0, y + h, "#e6cc7e", "#c2a45a"), "#9c8650", 3, r=12),
                                       tex("M%d %dv%dM%d %dv%d" % (x + w * 0.3, y, h, x + w * 0.7, y, h), "#8a6a3a", 5),
                                       tex("M%d %dh%dM%d %dh%d" % (x + 14, y + h * 0.35, w - 28, x + 14, y + h * 0.7, w - 28),
                                           "#b8994e", 2)]
    hayloft = room_shell("main1", wall_extra=[
        poly([(0, 96), (640, 96), (0, 300)], "#8a6a4a55"), poly([(1280, 96), (640, 96), (1280, 300)], "#8a6a4a55"),
        line(0, 300, 640, 96, DWOOD, 18), line(1280, 300, 640, 96, DWOOD, 18), rect(630, 96, 20, 334, DWOOD, WOOD_D, 2),
        circle(640, 220, 64, grad(0, 156, 0, 284, "#cfe6f2", "#8fb8d4"), DWOOD, 10),
        line(576, 220, 704, 220, DWOOD, 6), line(640, 156, 640, 284, DWOOD, 6)],
        floor_extra=beam_light([(590, 270), (690, 270), (820, 600), (460, 600)]) +
        [shadow(300, 434, 220, 12), shadow(980, 434, 220, 12)] + bale(120, 330) + bale(300, 330) + bale(210, 232) +
        bale(840, 330) + bale(1010, 330) + [tex("M420 520l30-8M470 560l24 10M800 540l-26-6M880 500l20 14M540 610l30-4",
                                                 "#d9b866", 4)])
    S["L1_Main9"] = side(hayloft, "main2")

    # The well: a stone well under its little roof, a bucket on the rope, a yard wall.
    well = sky() + [rect(0, 250, 1280, 180, grad(0, 250, 0, 430, "#a2978a", "#7f7468")),
                    tex(courses(250, 430, 45, 130), "#675d52", 2), rect(0, 244, 1280, 12, "#8f98a3", IRON, 2)] + \
        floor(430, "#7a838d", "#58616b", flagstones(430), "#4a525b") + [
        shadow(640, 470, 220, 18), rect(460, 160, 20, 250, WOOD, WOOD_D, 3), rect(800, 160, 20, 250, WOOD, WOOD_D, 3),
        poly([(420, 176), (640, 96), (860, 176)], "#a0523a", "#6e2624", 4), line(470, 196, 810, 196, DWOOD, 8),
        line(640, 196, 640, 300, INK, 3), rect(616, 296, 48, 40, "#8a6a4a", WOOD_D, 3, r=4),
        ellipse(640, 380, 180, 44, "#2a3038", IRON, 4),
        rect(460, 380, 360, 90, grad(0, 380, 0, 470, "#9aa2ab", "#6c737c"), None),
        tex(courses(380, 470, 30, 72, 460, 820), IRON, 2), rect(460, 380, 360, 90, None, IRON, 4),
        ellipse(640, 380, 180, 44, None, "#b6bdc4", 5)]
    S["L1_Main10"] = side(well, "main3")

    # The pantry: tiled walls, shelves of jars and pots, a string of onions.
    jars = []
    for row, y in enumerate((218, 318)):
        for i in range(7):
            x = 250 + 120 * i + 30 * row
            c = ["#c98b3b", "#8e3b3b", "#6e8e3b", "#d9b866", "#5b8fd6", "#b0413e", "#7a6a9a"][(i + 2 * row) % 7]
            jars += [rect(x, y, 50, 52, c + "cc", INK, 2, r=10), rect(x + 6, y - 10, 38, 12, "#8a6a4a", WOOD_D, 2, r=3)]
    pantry = room_shell("main5", wall_extra=[
        rect(0, 96, 1280, 334, grad(0, 96, 0, 430, "#d6ccb6", "#b4a58a")),
        tex("".join("M%d 96V430" % x for x in range(40, 1280, 40)) + "".join("M0 %dH1280" % y for y in range(136, 430, 40)),
            "#a39478", 2),
        rect(200, 270, 880, 16, WOOD, WOOD_D, 2, r=3), rect(200, 370, 880, 16, WOOD, WOOD_D, 2, r=3)] + jars + [
        line(150, 110, 150, 300, "#c9a24a", 3)] + [circle(150 + 10 * (i % 2) - 5, 140 + 28 * i, 14, "#c98b3b", WOOD_D, 2)
                                                   for i in range(6)],
        floor_extra=[shadow(640, 440, 460, 10)], skirt="#5e5a4c")
    S["L1_Main11"] = side(pantry, "main5")

    # The garden: sky, a hedge, trees, flower beds either side of a path to the house.
    trees = []
    for x, y, r in [(200, 250, 90), (1080, 240, 100), (380, 300, 60)]:
        trees += [rect(x - 12, y, 24, 430 - y, DWOOD, WOOD_D, 2), circle(x, y - 20, r, "#59a83b", LEAF_D, 3),
                  circle(x - r * 0.4, y - r * 0.5, r * 0.6, LEAF, LEAF_D, 2)]
    flowers = [circle(x, y, 9, c, INK, 1.5) for i, (x, y) in enumerate(
        (160 + 60 * k, 470 + 30 * (k % 2)) for k in range(6)) for c in [[CORAL, GOLD, "#f5f3ee"][i % 3]]] + \
        [circle(x, y, 9, c, INK, 1.5) for i, (x, y) in enumerate(
            (860 + 60 * k, 470 + 30 * (k % 2)) for k in range(6)) for c in [[GOLD, CORAL, "#b98ce0"][i % 3]]]
    garden = sky(330) + [
        rect(0, 250, 1280, 100, "#4f8a36"), tex("".join("M%d 250q20-26 40 0" % x for x in range(0, 1280, 40)),
                                                 LEAF_D, 3)] + trees + [
        rect(0, 330, 1280, 390, grad(0, 330, 0, 720, "#7ab84f", "#4f8a36")),
        poly([(600, 330), (680, 330), (900, 720), (380, 720)], "#d9c48e"),
        tex("M590 380H690M560 440H720M520 520H760M470 620H810", "#b8a470", 3), rect(120, 450, 380, 70, "#6e4a30", WOOD_D, 3, r=10),
        rect(780, 450, 380, 70, "#6e4a30", WOOD_D, 3, r=10)] + flowers
    S["L1_Main12"] = side(garden, "main6", up=True)
    # The exit sign by the gate: a door with an arrow out of it, on its post.
    S["L1_Zoom12"] = closeup("main4", [deco([
        shadow(640, 500, 90, 12), rect(620, 380, 40, 120, WOOD, WOOD_D, 4),
        rect(448, 162, 400, 240, "#00000050", r=18), rect(440, 150, 400, 240, LEAF, LEAF_D, 6, r=18),
        rect(470, 180, 340, 180, None, "#f5f3ee90", 3, r=10), rect(500, 195, 110, 150, None, WHITE, 9, r=6),
        rect(560, 258, 150, 34, WHITE, r=6), poly([(700, 226), (790, 275), (700, 324)], WHITE)])])
    # A flour sack, its neck tied; a little flour spilt.
    S["L1_Zoom13"] = closeup("main5", [deco([
        shadow(640, 474, 170, 20), ellipse(560, 474, 90, 14, "#f5f3eecc"),
        {"path": "M520 470C470 380 500 262 582 222L596 196H684L698 222C780 262 810 380 760 470Z",
         "fill": grad(0, 190, 0, 470, "#e4d6b6", "#b9a67e"), "stroke": "#7a6646", "sw": 5},
        {"path": "M596 196Q640 150 684 196", "fill": "#d8c8a6", "stroke": "#7a6646", "sw": 4},
        rect(584, 198, 112, 18, DWOOD, WOOD_D, 2, r=6),
        tex("M560 300Q640 330 720 300M548 380Q640 410 732 380", "#9c8a64", 3),
        ellipse(640, 350, 36, 44, None, "#9c8a64", 4)])])
    # A boulder with a long scratch across it, moss at its foot.
    S["L1_Zoom14"] = closeup("main5", [deco([
        shadow(640, 474, 230, 22),
        poly([(430, 470), (450, 320), (540, 220), (690, 200), (800, 250), (850, 380), (830, 470)],
             grad(0, 200, 0, 470, "#9aa2ab", "#6c737c"), IRON, 5),
        poly([(540, 220), (690, 200), (800, 250), (700, 240), (600, 250)], "#b6bdc4"),
        tex("M520 290L610 330L680 322L770 380", INK, 5), tex("M522 296L610 338L680 330L768 388", "#c9ced4", 2),
        ellipse(470, 466, 60, 14, LEAF_D), ellipse(800, 468, 50, 12, LEAF_D)])])
    # A potted plant.
    leaves = ["M640 330Q540 280 500 170Q610 200 640 330Z", "M640 330Q740 280 780 170Q670 200 640 330Z",
              "M640 330Q580 220 620 110Q690 200 640 330Z", "M640 330Q520 330 460 270Q560 250 640 330Z",
              "M640 330Q760 330 820 270Q720 250 640 330Z"]
    S["L1_Zoom15"] = closeup("main6", [deco([shadow(640, 476, 120, 16)] + [
        {"path": d, "fill": LEAF if i % 2 else "#59a83b", "stroke": LEAF_D, "sw": 4} for i, d in enumerate(leaves)] + [
        tex("M640 330Q600 240 560 200M640 330Q680 240 720 200M640 330V160", LEAF_D, 3),
        poly([(548, 340), (732, 340), (708, 470), (572, 470)], grad(548, 0, 732, 0, "#c4553f", "#8e3426"), "#6e2624", 4),
        rect(536, 322, 208, 30, "#c4553f", "#6e2624", 4, r=6)])])

    # ---- the Match Box seen from inside: its drawer slides out (40 pictures) onto the Fire Stick.
    S["L1_MatchDrawer"] = {"frames": 40, "stop": [1, 40], "children": [
        deco([rect(0, 0, 560, 260, "#f2d7a0", "#6e2624", 4, r=10)]),
        obj(11, 11, (280, 130), scale=2, rotation=90, frames=[40, 40]),
        child("sleeve", None, (0, 0), pointer=False, keys=[[1, {"x": 0}], [2, {"x": 0}], [39, {"x": 470, "tween": 1}],
                                                           [40, {"x": 470}]],
              shapes=[rect(-10, -10, 580, 280, "#b0413e", "#6e2624", 4, r=10), rect(40, 60, 480, 140, None, "#f2d7a0", 3, r=8),
                      # Slide it: three chevrons pointing the way it opens.
                      tex("M210 100l30 30l-30 30M260 100l30 30l-30 30M310 100l30 30l-30 30", WHITE, 12)]),
        child("mc", None, (0, 0), hand=True, childrenPointer=False, frames=[1, 1], shapes=[hit(-10, -10, 580, 280)]),
    ]}
    # The Match Box up close, on a wooden table top.
    S["L1_Iner1"] = {"shapes": [rect(0, 0, 1280, 720, grad(0, 0, 0, 720, "#8a5a3b", "#5e3b26")),
                                tex("M0 140H1280M0 300H1280M0 460H1280M0 620H1280M420 140v160M900 300v160M300 460v160"
                                    "M1000 620v100M700 0v140", WOOD_D, 3)] + glow(640, 330, 480) + [
                                rect(372, 222, 560, 260, "#00000055", r=12)] + vignette("a0"),
                     "children": [child("matchbox", "L1_MatchDrawer", (360, 200)),
                                  child("closeBtn1", "L1_Close", (950, 130))]}

    # ---- start, end, missions
    # The level's own menu: the shed seen from the yard, its card with the level and the
    # title, and Play and Continue where the engine finds them.
    cx, cy, cw, ch = CARD
    S["L1_Start"] = {"shapes": start_yard() + card(cx, cy, cw, ch, None, band_h=64) + [
        poly(star_points(cx + 40, cy + 32, 14, 6), GOLD_D), poly(star_points(cx + cw - 40, cy + 32, 14, 6), GOLD_D),
        line(cx + 60, 448, cx + cw - 60, 448, "#f5f3ee30", 2)],
                     "children": [say("level01.cap.level1", cx + 64, text_top(cy + 32, 30), cw - 128, 30, INK),
                                  child("title", "L1_Title", (cx + 20, cy + 82)),
                                  pill("play_btn", (500, 470), "shell.home.play"),
                                  pill("continue_btn", (500, 570), "shell.continue")]}
    S["L1_End"] = {"shapes": [rect(0, 0, 1280, 720, {"linear": [0, 0, 0, 720], "stops": [[0, "#fff6cc"],
                                                                                          [1, "#9fe07c"]]})]}
    S["L1_Mark"] = {"frames": 2, "stop": [1, 2], "shapes": [
        rect(0, 0, 44, 44, WHITE, INK, 3, r=8),
        dict(poly([(8, 22), (18, 34), (38, 8), (18, 26)], LEAF, LEAF_D, 2), frames=[2, 2])]}
    S["L1_Banner"] = {"frames": 3, "stop": [1, 2, 3],
                      "shapes": [rect(0, 0, 600, 70, c, shade(c, 0.7), 3, r=16, frames=[f, f])
                                 for f, c in enumerate([GOLD, TEAL, LEAF], start=1)],
                      "children": [child("txt", None, (0, 16), variants="level01.missions.title",
                                         text={"size": 32, "bold": True, "color": INK, "width": 600,
                                               "align": "center"})]}
    S["L1_Missions"] = {"children": [
        deco([rect(0, 0, 1280, 720, "#0b1016b3"), rect(340, 150, 600, 380, SLATE, BG, 3, r=16)]),
        child("mpan", None, (340, 150), children=[child("Tbtn", "L1_Banner")]),
        child("Mission1", None, (390, 262), children=[child("a1", "L1_Mark")]),
        child("txt", None, (450, 268), variants="level01.mission1",
              text={"size": 26, "color": WHITE, "width": 440, "align": "left"}),
        child("Mission2", None, (390, 352), children=[child("a1", "L1_Mark")]),
        child("txt1", None, (450, 358), variants="level01.mission2",
              text={"size": 26, "color": WHITE, "width": 440, "align": "left"}),
        child("btclose", "L1_Close", (896, 120)),
    ]}
    sounds = {
        "bgSound": {"kind": "music", "tempo": 96, "volume": 0.4,
                    "notes": [["A3", 1], ["C4", 1], ["E4", 1], ["D4", 1], ["C4", 2], ["E4", 2]],
                    "pads": [["A2 E3", 4], ["F2 C3", 4]]},
        "but": {"kind": "click"},
        "but1": {"kind": "click", "frequency": 1400},
        "but2": {"kind": "click", "frequency": 2200},
        "short": {"kind": "whoosh", "durationMs": 250},
        "close": {"kind": "tone", "frequency": "G4", "endFrequency": "C4", "durationMs": 180},
        "itemcollect": {"kind": "coin"},
        "fit": {"kind": "chime", "notes": ["C5", "G5"], "durationMs": 700},
    }
    # One shared vignette over each room's scenery, under its props.
    S["L1_Vignette"] = {"pointer": False, "shapes": vignette()}
    n = len(vignette())
    for i in range(1, 13):
        room = S["L1_Main%d" % i]
        assert room["shapes"][-n:] == vignette(), i
        room["shapes"] = room["shapes"][:-n]
        room["children"].insert(0, child(None, "L1_Vignette", pointer=False))
    hint_art(S)
    return {"name": "level01", "symbols": S, "sounds": sounds}


# ---- hint overlays: children of the room clip (L1_Clip), over the scenes, the
# inventory and the display. They never take touches. Each picture marks where
# the player should look; the room puts its glow into the picture's mcHintVis.

# The engine's inventory strip (room/inventory.cpp): five places of 96 px from
# x 368 at y 592, 16 px apart; the page arrows' centres left and right of it.
PLACES = [(416 + 112 * p, 640) for p in range(5)]
UPBTN, DOWNBTN = (320, 640), (960, 640)

# What each spot of the rules marks in its room: the object its rules wait
# for, or the close-up button that leads to the clue or puzzle they wait for.
SPOT_MEANS = {
    1: "zoom1", 2: "zoom2", 3: "zoom3", 4: "zoom4", 5: "zoom5", 6: "zoom6", 7: "object61",
    8: "zoom8", 9: "zoom9", 10: "zoom10", 11: "zoom11",
    21: "object31", 22: "object3", 23: "object33", 24: "object34", 25: "object32",
    26: "object36", 27: "object37", 28: "object35",
    29: "object38", 30: "object39", 31: "object40", 32: "object41", 33: "object6",
    34: "object42", 35: "object43", 36: "object44", 37: "object45",
    38: "object46", 39: "object47", 40: "object48",
    41: "object49", 42: "object50", 43: "object51", 44: "object52", 45: "object53",
    46: "object7", 47: "object8", 48: "object9", 49: "object2",
}
# What each scene glow marks in the scene where its rule runs: the spot, or
# the exit towards the room where the rule's goal lies.
GLOW_MEANS = {
    ("zoom1", 1): "object5", ("zoom1", 2): "object1",
    ("main6", 3): "hatch", ("main6", 50): "main7", ("main6", 51): "main5",
    ("iner1", 4): "matchbox", ("iner1", 5): "object11",
    ("main1", 41): "main2", ("main1", 42): "main8",
    ("main2", 43): "main3", ("main2", 44): "main1", ("main2", 55): "object4",
    ("main3", 45): "main5", ("main3", 46): "main2", ("main3", 56): "main4",
    ("main4", 47): "main3", ("main5", 48): "main6", ("main5", 49): "main3",
    ("main7", 52): "main6", ("main8", 53): "main1",
}


def hint_rules():
    """(kind, number, scene it is drawn in) of every hint in level.json."""
    with open(os.path.join(OUT, "level.json"), encoding="utf-8") as f:
        level = json.load(f)
    out = []
    for scene, rules in level["hints"].items():
        for _, hint in rules:
            here = scene
            if hint.startswith("show "):
                first, hint = hint[5:].split(";", 1)
                here, hint = first.strip(), hint.strip()
            w = hint.split()
            if w[0] == "spot":
                out.append(("spot", int(w[1]), w[3]))
            elif w[0] == "glow":
                out.append(("glow", int(w[1]), here))
            elif w[0] == "page":
                out.append(("page", int(w[1]), here))
    return out, level.get("hintPaths", []), level


def scene_symbol(level, label):
    return next(row[1] for row in level["scenes"] if row[0] == label)


def find_placed(S, sym, name, ox=0.0, oy=0.0, k=1.0, depth=0):
    """The first placement of `name` under symbol `sym` (depth first), with its
    stage position and scale: (child, x, y, scale) or None."""
    d = S.get(sym) if isinstance(sym, str) else sym
    if not d or depth > 6:
        return None
    for c in d.get("children", []):
        at = c.get("at", [0, 0])
        x, y = ox + k * at[0], oy + k * at[1]
        sc = c.get("scale", 1)
        sc = sc[0] if isinstance(sc, list) else sc
        if c.get("name") == name:
            return c, x, y, k * sc
        inner = c.get("symbol", c if "children" in c else None)
        if inner:
            got = find_placed(S, inner, name, x, y, k * sc, depth + 1)
            if got:
                return got
    return None


def shape_box(shapes, hit_only):
    xs, ys = [], []
    for sh in shapes:
        if hit_only and not sh.get("hit"):
            continue
        if "rect" in sh:
            x, y, w, h = sh["rect"]
            xs += [x, x + w]
            ys += [y, y + h]
        elif "circle" in sh:
            cx, cy, r = sh["circle"]
            xs += [cx - r, cx + r]
            ys += [cy - r, cy + r]
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def target_box(S, sym, name):
    """Where the thing named `name` lies on the scene symbol: the box of its
    handle or hit zone, else of its own hit area, in stage pixels."""
    got = find_placed(S, sym, name)
    assert got, "%s has no %s" % (sym, name)
    c, x, y, k = got
    d = S[c["symbol"]] if "symbol" in c else c
    box = None
    for zone in ("mc", "hit2", "hit1"):
        z = next((z for z in d.get("children", []) if z.get("name") == zone), None)
        if z:
            b = shape_box(z.get("shapes", []), True)
            if b:
                zx, zy = z.get("at", [0, 0])
                box = (b[0] + zx, b[1] + zy, b[2] + zx, b[3] + zy)
                break
    box = box or shape_box(d.get("shapes", []), True) or shape_box(d.get("shapes", []), False)
    assert box, "%s: %s has nothing to mark" % (sym, name)
    return (x + k * box[0], y + k * box[1], x + k * box[2], y + k * box[3])


def ring_mark(cx, cy, r, frames):
    """A gold ring around the spot, with a pointer towards it from above (or
    from below near the top of the stage)."""
    up = cy - r > 120
    tip = cy - r - 10 if up else cy + r + 10
    back = tip - 30 if up else tip + 30
    return [dict(sh, frames=frames) for sh in [
        circle(cx, cy, r + 6, None, "#1f2a3690", 8),
        circle(cx, cy, r, None, GOLD, 5),
        circle(cx, cy, r + 10, None, "#fff6cc90", 2),
        poly([(cx, tip), (cx - 18, back), (cx + 18, back)], GOLD, GOLD_D, 2)]]


def mark_picture(S, sym, name, n):
    x0, y0, x1, y1 = target_box(S, sym, name)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    r = min(max(max(x1 - x0, y1 - y0) / 2 + 12, 44), 110)
    return ring_mark(cx, cy, r, [n, n]), child("mcHintVis", None, (cx, cy), frames=[n, n], pointer=False,
                                               shapes=[])


def overlay_symbol(frames):
    return {"frames": frames, "stop": list(range(1, frames + 1)), "pointer": False, "childrenPointer": False,
            "shapes": [], "children": []}


def spot_overlays(S, rules, level):
    spots = sorted({(n, room) for kind, n, room in rules if kind == "spot"})
    glows = sorted({(n, here) for kind, n, here in rules if kind == "glow"})
    # Within each overlay a picture number belongs to one scene.
    assert len({n for n, _ in spots}) == len(spots), spots
    assert len({n for n, _ in glows}) == len(glows), glows
    bg = overlay_symbol(max(n for n, _ in spots))
    for n, room in spots:
        assert n in SPOT_MEANS, "spot %d in %s means nothing yet" % (n, room)
        shapes, holder = mark_picture(S, scene_symbol(level, room), SPOT_MEANS[n], n)
        bg["shapes"] += shapes
        bg["children"].append(holder)
    fz = overlay_symbol(max(n for n, _ in glows))
    for n, here in glows:
        assert (here, n) in GLOW_MEANS, "glow %d in %s means nothing yet" % (n, here)
        shapes, holder = mark_picture(S, scene_symbol(level, here), GLOW_MEANS[(here, n)], n)
        fz["shapes"] += shapes
        fz["children"].append(holder)
    return bg, fz


def back_overlay():
    """The way out: drawn around its origin; the room puts it on the scene's
    back button (close-ups) or close button (the inner view)."""
    return {"pointer": False, "childrenPointer": False,
            "shapes": [circle(0, 0, 66, None, "#1f2a3690", 8), circle(0, 0, 60, None, GOLD, 5),
                       circle(0, 0, 70, None, "#fff6cc90", 2),
                       poly([(0, -72), (-18, -102), (18, -102)], GOLD, GOLD_D, 2)]}


def trail(x0, y0, x1, y1, frames, n=12):
    """Gold dots along a gentle arc from the inventory strip to the target."""
    mx, my = (x0 + x1) / 2, min(y0, y1) - 80
    dots = []
    for i in range(1, n):
        t = i / n
        x = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * mx + t * t * x1
        y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * my + t * t * y1
        dots.append(circle(x, y, 4 + 3 * t, GOLD, GOLD_D, 1.5, frames=frames))
    return dots


def inventory_overlay(S, paths, level):
    """Pictures 7 (the item is on another page: a holder over each arrow),
    8 (the item's slot) and 9 on: the hand path to where the item is used."""
    last = max([8] + [pic for _, _, pic in paths])
    sym = overlay_symbol(last)
    strip = [rect(356, 580, 568, 120, None, "#f2c14e80", 3, r=18)]
    sym["shapes"] += [dict(sh, frames=[7, last]) for sh in strip]
    sym["children"] += [child("mcHintVis", None, UPBTN, frames=[7, 7], pointer=False, shapes=[]),
                        child("mcHintVis1", None, DOWNBTN, frames=[7, 7], pointer=False, shapes=[]),
                        child("mcHintVis1", None, (640, 560), frames=[8, 8], pointer=False, shapes=[])]
    if last >= 9:
        sym["children"] += [child("ImcHintVis%d" % (p + 1), None, PLACES[p], frames=[9, last], pointer=False,
                                  shapes=[]) for p in range(5)]
    uses = {(row[0], row[1]): row[2] for row in level["drops"]}
    for scene, item, pic in paths:
        target = uses[(scene, item)]
        x0, y0, x1, y1 = target_box(S, scene_symbol(level, scene), target)
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        r = min(max(max(x1 - x0, y1 - y0) / 2 + 8, 50), 120)
        sym["shapes"] += trail(640, 574, cx, cy, [pic, pic]) + ring_mark(cx, cy, r, [pic, pic])
        sym["children"].append(child("mcHintVis1", None, (cx, cy), frames=[pic, pic], pointer=False, shapes=[]))
    return sym


def page_dial(cx, cy, pic, draw, badge):
    return [circle(cx, cy + 5, 54, "#00000055"), circle(cx, cy, 54, "#f2e6c8", BRASS_D, 5),
            poly([(cx, cy - 68), (cx - 9, cy - 55), (cx + 9, cy - 55)], CORAL)] + draw(pic, cx, cy) + \
        dial_badge(badge, cx, cy + 84)


def puzzle_pages(level):
    """Page N shows the answer of puzzle hint N plainly, in the puzzle's own
    pictures: 1 the buttons (zoom9), 2 the four dials (zoom10), 3 the three
    dials (zoom7), 4 the star board's tiles (zoom11)."""
    answer = {row[0]: row[2]["answer"] for row in level["puzzles"]}
    card_x, card_y, card_w, card_h = 300, 130, 680, 420
    S = {"frames": 4, "stop": [1, 2, 3, 4], "shapes": [
        rect(0, 0, 1280, 720, "#0b1016c0"), hit(0, 0, 1280, 720),
        rect(card_x + 6, card_y + 10, card_w, card_h, "#00000055", r=16),
        rect(card_x, card_y, card_w, card_h, SLATE, BG, 3, r=16),
        rect(card_x, card_y, card_w, 64, GOLD, GOLD_D, 3, r=16),
        circle(card_x + 44, card_y + 32, 16, "#fff6cc", GOLD_D, 2), rect(card_x + 38, card_y + 46, 12, 8, METAL)]}
    mid = card_y + 64 + (card_h - 64) / 2
    # 1: press these buttons in this order.
    order = answer["zoom9"]
    for i, n in enumerate(order):
        cx = card_x + 110 + 150 * i
        S["shapes"] += fr([circle(cx, mid + 4, 52, "#00000055"), circle(cx, mid, 52, SLATE, WHITE, 4),
                           text(str(n), cx - 40, mid - 34, 54, 80, bold=True, color=GOLD),
                           circle(cx - 40, mid - 48, 18, GOLD, GOLD_D, 2),
                           text(str(i + 1), cx - 58, mid - 61, 22, 36, bold=True, color=INK)], 1)
        if i:
            S["shapes"] += fr([poly([(cx - 90, mid - 14), (cx - 66, mid), (cx - 90, mid + 14)], GOLD)], 1)
    # 2 and 3: the dials as they stand when the lock opens.
    for page, scene, draw, pics in ((2, "zoom10", lambda k, x, y: digit(k, x, y), 4),
                                    (3, "zoom7", lambda k, x, y: face(k, x, y), 3)):
        ans = answer[scene]
        step = 150
        x0 = card_x + card_w / 2 - step * (len(ans) - 1) / 2
        for i, pic in enumerate(ans):
            S["shapes"] += fr(page_dial(x0 + step * i, mid - 24, pic, draw, ["I", "II", "III", "IV"][i]), page)
    # 4: the tiles that show a star.
    tiles = answer["zoom11"]
    for n, pic in enumerate(tiles):
        x = card_x + 100 + 82 * (n % 6)
        y = mid - 124 + 64 * (n // 6)
        S["shapes"] += fr([rect(x, y, 70, 56, "#3d4f63", "#9aa4ad", 2, r=8)] +
                          ([poly(star_points(x + 35, y + 28, 24, 10), GOLD, GOLD_D, 2)] if pic == 2 else []), 4)
    S["children"] = [child("btnclose", "L1_Close", (card_x + card_w - 44, card_y - 20), frames=[1, 4])]
    return S


def hint_art(S):
    rules, paths, level = hint_rules()
    S["L1_HintSpots"], S["L1_HintGlows"] = spot_overlays(S, rules, level)
    S["L1_HintBack"] = back_overlay()
    S["L1_HintInven"] = inventory_overlay(S, paths, level)
    pages = sorted({n for kind, n, _ in rules if kind == "page"})
    assert pages == [1, 2, 3, 4], pages
    S["L1_HintPages"] = puzzle_pages(level)
    # The room clip: the overlays over the engine's layers, the puzzle page on top.
    S["L1_Clip"] = {"children": [
        child("BGHintpath_mc", "L1_HintSpots", visible=False),
        child("FreeZoomHintpath_mc", "L1_HintGlows", visible=False),
        child("DownHintpath_mc", "L1_HintBack", visible=False),
        child("InvenHintpath_mc", "L1_HintInven", visible=False),
        child("mcHintContainer", "L1_HintPages", visible=False),
    ]}


def write(path, value, compact=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        if compact:
            json.dump(value, f, ensure_ascii=False, separators=(",", ":"))
        else:
            json.dump(value, f, ensure_ascii=False, indent=1, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    lib = library()
    write(os.path.join(OUT, "library.json"), lib, compact=True)
    # Only the texts the art shows go into the strings files.
    used = {k for k in re.findall(r'"variants": ?"([^"]+)"', json.dumps(lib)) if k.startswith("level01.")}
    assert used <= set(TEXTS), sorted(used - set(TEXTS))
    langs = sorted({lang for k in used for lang in TEXTS[k]})
    for lang in langs:
        write(os.path.join(OUT, "strings", lang + ".json"),
              {k: TEXTS[k][lang] for k in sorted(used) if lang in TEXTS[k]})
    print("wrote", OUT)
