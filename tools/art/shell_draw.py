"""Drawing helpers shared by the shell's art: palette, shapes, icons, button
templates, keyframed animation and panel cards.

Everything is in stage pixels (1280 x 720). Icons are drawn around (0, 0).
"""

import math

from shell_texts import TEXTS
from kit.shapes import *  # noqa: F401,F403  (the palette and shapes live in the kit)
from kit.shapes import _n, _paint  # noqa: F401
from kit import panels
from kit.panels import PILL_KINDS, pill_shapes  # noqa: F401  (the pills and cards the levels share)


def key(k, x, y, size, w=0, align="center", bold=False, color=WHITE, frames=None):
    assert k in TEXTS, k
    return text(k, x, y, size, w, align, bold, color, frames, is_key=True)


# ---- icons (centred on 0, 0, about 40 px) -------------------------------------


def icon_cog(c=WHITE):
    pts = []
    teeth = 8
    for i in range(teeth):
        a0 = 2 * math.pi * i / teeth
        for da, r in ((-0.2, 15), (-0.13, 21), (0.13, 21), (0.2, 15)):
            pts.append((r * math.cos(a0 + da), r * math.sin(a0 + da)))
    return [poly(pts, c), circle(0, 0, 6.5, SLATE)]


def icon_download(c=WHITE):
    return [
        poly([(-5, -19), (5, -19), (5, -3), (13, -3), (0, 11), (-13, -3), (-5, -3)], c),
        path("M -17 5 V 16 H 17 V 5", stroke=c, sw=4),
    ]


def icon_more_games():
    return [
        rect(-17, -17, 15, 15, TEAL, r=4),
        rect(2, -17, 15, 15, GOLD, r=4),
        rect(-17, 2, 15, 15, CORAL, r=4),
        rect(2, 2, 15, 15, LEAF, r=4),
    ]


def icon_share(c=WHITE):
    return [
        line(-11, 0, 11, -11, c, 3.5),
        line(-11, 0, 11, 11, c, 3.5),
        circle(-11, 0, 6.5, c),
        circle(11, -11, 6.5, c),
        circle(11, 11, 6.5, c),
    ]


def icon_invite(c=WHITE):
    return [
        circle(-5, -8, 8, c),
        path("M -20 16 C -20 2 10 2 10 16 Z", c),
        rect(12, -9, 12, 4, GOLD, r=2),
        rect(16, -13, 4, 12, GOLD, r=2),
    ]


def icon_mail(c=WHITE):
    return [
        rect(-18, -13, 36, 26, c, r=4),
        path("M -16 -10 L 0 3 L 16 -10", stroke=SLATE, sw=3),
    ]


def icon_news(c=WHITE):
    return [
        poly([(-17, -6), (-7, -6), (11, -16), (11, 16), (-7, 6), (-17, 6)], c),
        rect(-13, 6, 6, 10, c, r=2),
        path("M 15 -7 Q 20 0 15 7", stroke=c, sw=3),
    ]


def icon_plus(c=WHITE):
    return [rect(-10, -2.5, 20, 5, c, r=2.5), rect(-2.5, -10, 5, 20, c, r=2.5)]


def coin_shapes(r=20):
    s = r / 20
    return [
        circle(0, 2 * s, r, GOLD_D),
        circle(0, 0, r, lin(0, -r, 0, r, "#f7d77f", GOLD), GOLD_D, 2.5),
        circle(0, 0, 13 * s, None, "#d9a632", 2),
        poly(star_points(0, 0, 7 * s, 3 * s), "#d9a632"),
    ]


def key_shapes(c=GOLD, edge=GOLD_D):
    return [
        rect(-4, -3.5, 26, 7, c, edge, 2, r=2),
        rect(14, 2, 4, 8, c, edge, 2),
        rect(8, 2, 4, 6, c, edge, 2),
        path(circle_path(-11, 0, 10) + " " + circle_path(-11, 0, 4.5, reverse=True), c, edge, 2.5),
    ]


def cloud_shapes(fill=WHITE, edge=METAL):
    d = ("M -30 14 C -44 14 -44 -6 -28 -6 C -28 -22 -6 -28 2 -14 C 8 -26 30 -22 28 -4 "
         "C 42 -4 42 14 28 14 Z")
    return [path(d, fill, edge, 2.5)]


def pause_icon(c=GOLD, edge=GOLD_D, bars=INK):
    return [circle(0, 0, 34, c, edge, 3), rect(-12, -15, 8, 30, bars, r=3), rect(4, -15, 8, 30, bars, r=3)]


def door_icon():
    return [
        rect(-26, -38, 52, 76, DWOOD, WOOD_D, 3, r=4),
        poly([(-20, -32), (14, -26), (14, 34), (-20, 32)], lin(-20, 0, 14, 0, "#a06c48", WOOD), WOOD_D, 2.5),
        circle(8, 4, 3.5, BRASS),
    ]


# ---- templates and buttons -----------------------------------------------------

TEMPLATES = {
    # The game's primary and secondary buttons: a pill with a centred label.
    "shell_pill": {
        "params": {"w": 240, "h": 64, "r": 32, "key": "", "size": 26, "ty": 14,
                   "top": "#5cc9bb", "fill": TEAL, "edge": TEAL_D, "color": WHITE,
                   "hx": 0, "hy": 0, "hw": 240, "hh": 64},
        "symbol": {
            "hand": True,
            "childrenPointer": False,
            "shapes": [
                {"rect": [0, 5, "$w", "$h"], "r": "$r", "fill": "#00000055"},
                {"rect": [0, 0, "$w", "$h"], "r": "$r",
                 "fill": {"linear": [0, 0, 0, "$h"], "stops": [[0, "$top"], [1, "$fill"]]},
                 "stroke": "$edge", "sw": 3},
                {"key": "$key", "at": [0, "$ty"], "width": "$w", "align": "center",
                 "size": "$size", "bold": True, "color": "$color"},
                {"rect": ["$hx", "$hy", "$hw", "$hh"], "fill": "#000000", "hit": True},
            ],
        },
    },
    # Round icon buttons, drawn around their centre; the icon is a child.
    "shell_round": {
        "params": {"r": 32, "top": DUSK, "fill": SLATE, "edge": WHITE, "hx": -32, "hw": 64},
        "symbol": {
            "hand": True,
            "childrenPointer": False,
            "shapes": [
                {"circle": [0, 4, "$r"], "fill": "#00000055"},
                {"circle": [0, 0, "$r"], "fill": {"linear": [0, -32, 0, 32],
                                                  "stops": [[0, "$top"], [1, "$fill"]]},
                 "stroke": "$edge", "sw": 3},
                {"rect": ["$hx", "$hx", "$hw", "$hw"], "fill": "#000000", "hit": True},
            ],
        },
    },
    # The round coral close button of every panel, drawn around its centre.
    "shell_close": {
        "params": {},
        "symbol": {
            "hand": True,
            "childrenPointer": False,
            "shapes": [
                {"circle": [0, 3, 24], "fill": "#00000055"},
                {"circle": [0, 0, 24], "fill": CORAL, "stroke": CORAL_D, "sw": 3},
                {"line": [-8, -8, 8, 8], "stroke": WHITE, "sw": 5},
                {"line": [8, -8, -8, 8], "stroke": WHITE, "sw": 5},
                {"rect": [-32, -32, 64, 64], "fill": "#000000", "hit": True},
            ],
        },
    },
}

def pill(name, x, y, w, h, k, kind="teal", size=26, **extra):
    top, fill, edge, color = PILL_KINDS[kind]
    hw, hh = max(w, MIN_HIT), max(h, MIN_HIT)
    d = {"name": name, "at": [_n(x), _n(y)], "use": "shell_pill",
         "with": {"w": w, "h": h, "r": _n(h / 2), "key": k, "size": size,
                  "ty": _n(float(text_top(h / 2, size))), "top": top, "fill": fill,
                  "edge": edge, "color": color, "hx": _n((w - hw) / 2), "hy": _n((h - hh) / 2),
                  "hw": hw, "hh": hh}}
    d.update(extra)
    return d


def round_btn(name, cx, cy, icon, r=32, kind="slate", children=()):
    top, fill, edge = {"slate": (DUSK, SLATE, WHITE), "teal": ("#5cc9bb", TEAL, TEAL_D)}[kind]
    hr = max(r, MIN_HIT / 2 + 4)  # a square hit area a little larger than the drawing
    return {"name": name, "at": [cx, cy], "use": "shell_round",
            "with": {"r": r, "top": top, "fill": fill, "edge": edge, "hx": -hr, "hw": 2 * hr},
            "children": [{"shapes": icon}] + list(children)}


def close_btn(cx, cy, name="closebtn"):
    return {"name": name, "at": [cx, cy], "use": "shell_close"}


def localised(name, k, x, y, size, w, bold=False, color=WHITE, align="center", **extra):
    """A localised text child: one picture per language, switched by the game.

    extra goes into the child as it is: "visible": False, "pointer": False (a
    label over a control that must not take its taps), "shapes" drawn under the
    text on every picture, "hand" for a localised button.
    """
    assert k in TEXTS, k
    d = {"name": name, "at": [_n(x), _n(y)], "variants": k,
         "text": {"size": size, "width": _n(w), "align": align, "color": color}}
    if bold:
        d["text"]["bold"] = True
    d.update(extra)
    return d


def localised_plate(name, k, x, y, size, w, shapes, bold=False, color=WHITE, align="center", **extra):
    """A localised text drawn on shapes of its own (a card, a note): placed at
    (0, 0) so the shapes keep their stage positions; the text sits at (x, y)."""
    d = localised(name, k, 0, 0, size, w, bold, color, align, shapes=shapes, **extra)
    d["text"]["at"] = [_n(x), _n(y)]
    return d


def label_pill(name, x, y, w, h, k, kind="teal", size=26, label="txt", icon=None, **extra):
    """A pill button whose label is a localised child (named `label`) the game
    switches by language; an icon, when given, sits at its left end."""
    color = PILL_KINDS[kind][3]
    kids = []
    tx, tw = 0, w
    if icon:
        kids.append({"at": [h / 2 + 8, h / 2], "shapes": icon})
        tx, tw = h - 4, w - h - 4 - h / 4
    kids.append(localised(label, k, tx, text_top(h / 2, size), size, tw, bold=True, color=color))
    d = {"name": name, "at": [_n(x), _n(y)], "hand": True, "childrenPointer": False,
         "shapes": pill_shapes(w, h, kind), "children": kids}
    d.update(extra)
    return d


def plate(w, h, fill="#1f2a36e0", edge="#f5f3ee55"):
    """The dark counter plate the coin and key counts sit on."""
    return [rect(0, 4, w, h, "#00000040", r=h / 2), rect(0, 0, w, h, fill, edge, 2, r=h / 2)]


# ---- keyframed animation --------------------------------------------------------


def ease_out(t):
    return 1 - (1 - t) ** 3


def ease_in_out(t):
    return 3 * t * t - 2 * t * t * t


def keys(tracks, first, last, step=2):
    """Keyframes for a child from eased tracks.

    tracks: {prop: [(frame, value), (frame, value, ease), ...]}; a value holds
    before its first frame and after its last. Sampled every `step` pictures
    while something moves, so linear tweens between samples follow the ease.
    """
    def value(track, f):
        if f <= track[0][0]:
            return track[0][1]
        for a, b in zip(track, track[1:]):
            if a[0] <= f <= b[0]:
                t = (f - a[0]) / (b[0] - a[0])
                e = b[2] if len(b) > 2 else ease_out
                return a[1] + (b[1] - a[1]) * e(t)
        return track[-1][1]

    frames = {first, last}
    for track in tracks.values():
        for a, b in zip(track, track[1:]):
            frames.update(range(a[0], b[0] + 1, step))
            frames.add(b[0])
        frames.add(track[0][0])
    out = []
    for f in sorted(fr for fr in frames if first <= fr <= last):
        k = {p: round(value(t, f), 3) for p, t in tracks.items()}
        if out:
            k["tween"] = 1
        out.append([f, k])
    return out


# ---- panels -----------------------------------------------------------------------------

DIM = "#0b1016b3"


def card(x, y, w, h, title, band="gold", band_h=72):
    """The kit's panel card, its title one of the shell's texts."""
    assert not title or title in TEXTS, title
    return panels.card(x, y, w, h, title, band, band_h)


def band_ink(band):
    return INK if band == "gold" else WHITE


def panel(x, y, w, h, title, band, shapes=(), children=(), dim=True, close=True):
    s = ([rect(0, 0, W, H, DIM)] if dim else []) + card(x, y, w, h, title, band) + list(shapes)
    kids = list(children)
    if close:
        kids.append(close_btn(x + w - 40, y + 36))
    return {"shapes": s, "children": kids}


def body_text(k, top, x, w, size=26):
    return key(k, x, top, size, w, color=WHITE)


def icon_child(shapes, cx, cy, name=""):
    d = {"at": [cx, cy], "shapes": shapes}
    if name:
        d["name"] = name
    return d


def wheel_shapes(r=34, frames=None):
    cols = [TEAL, GOLD, CORAL, LEAF, TEAL, GOLD, CORAL, "#5b8fd6"]
    s = [circle(0, 3, r + 5, "#00000055", frames=frames),
         circle(0, 0, r + 5, lin(0, -r, 0, r, "#e0bd66", BRASS), BRASS_D, 3, frames=frames)]
    for i, c in enumerate(cols):
        a0, a1 = 2 * math.pi * i / 8 - math.pi / 2, 2 * math.pi * (i + 1) / 8 - math.pi / 2
        pts = [(0, 0)] + [(r * math.cos(a0 + (a1 - a0) * k / 6), r * math.sin(a0 + (a1 - a0) * k / 6))
                          for k in range(7)]
        s.append(poly(pts, c, frames=frames))
    s += [circle(0, 0, r, None, WOOD_D, 2, frames=frames),
          circle(0, 0, 9, WHITE, METAL, 2, frames=frames),
          poly([(-9, -r - 12), (9, -r - 12), (0, -r + 6)], WHITE, INK, 2, frames=frames)]
    return s


# ---- more icons (centred on 0, 0, about 40 px) ---------------------------------------


def icon_home(c=WHITE):
    return [poly([(-19, -1), (0, -18), (19, -1), (14, -1), (14, 16), (-14, 16), (-14, -1)], c),
            rect(-4, 4, 8, 12, SLATE, r=2),
            rect(9, -16, 5, 9, c)]


def icon_chevron(right=True, c=WHITE, sw=6):
    d = "M -6 -14 L 8 0 L -6 14" if right else "M 6 -14 L -8 0 L 6 14"
    return [path(d, stroke=c, sw=sw)]


def icon_trophy():
    return [
        path("M -12 -16 C -26 -16 -26 2 -10 4", stroke=GOLD_D, sw=4),
        path("M 12 -16 C 26 -16 26 2 10 4", stroke=GOLD_D, sw=4),
        path("M -14 -18 H 14 V -6 C 14 6 6 10 0 10 C -6 10 -14 6 -14 -6 Z",
             lin(0, -18, 0, 10, "#f7d77f", GOLD), GOLD_D, 2.5),
        rect(-3, 9, 6, 6, GOLD, GOLD_D, 2),
        rect(-11, 14, 22, 6, BRASS, GOLD_D, 2, r=2),
        poly(star_points(0, -5, 6, 2.6), "#fff2c4"),
    ]


def icon_scroll(c=WHITE):
    """Credits: a sheet with a star and lines of names."""
    return [
        rect(-14, -18, 28, 36, c, r=4),
        poly(star_points(0, -8, 6, 2.6), GOLD),
        rect(-8, 2, 16, 3, SLATE, r=1.5),
        rect(-8, 8, 16, 3, SLATE, r=1.5),
        rect(-5, 14, 10, 3, SLATE, r=1.5),
    ]


def icon_gift():
    return [
        rect(-15, -4, 30, 20, lin(0, -4, 0, 16, "#ee7a57", CORAL), CORAL_D, 2.5, r=2),
        rect(-18, -11, 36, 9, "#ee7a57", CORAL_D, 2.5, r=2),
        rect(-3.5, -11, 7, 27, GOLD, GOLD_D, 1.5),
        path("M 0 -11 C -5 -22 -17 -21 -12 -13 C -10 -11 -5 -11 0 -11 Z", GOLD, GOLD_D, 2),
        path("M 0 -11 C 5 -22 17 -21 12 -13 C 10 -11 5 -11 0 -11 Z", GOLD, GOLD_D, 2),
    ]


def icon_tick(c=WHITE, sw=4, s=1.0):
    return [path(f"M {-8 * s:g} {0:g} L {-2 * s:g} {6 * s:g} L {9 * s:g} {-6 * s:g}", stroke=c, sw=sw)]


def icon_trash(c=WHITE):
    return [rect(-8, -5, 16, 15, c, r=2),
            rect(-10, -9, 20, 3.5, c, r=1.5),
            rect(-3, -12, 6, 3, c, r=1),
            line(-3, -1, -3, 6, SLATE, 2), line(3, -1, 3, 6, SLATE, 2)]


def icon_hourglass(c=GOLD):
    return [rect(-8, -11, 16, 3, c, r=1.5), rect(-8, 8, 16, 3, c, r=1.5),
            poly([(-6, -8), (6, -8), (1, 0), (6, 8), (-6, 8), (-1, 0)], None, c, 2),
            poly([(-3, 7), (3, 7), (0, 3)], c)]


def icon_lightbulb():
    return [
        circle(0, -6, 14, lin(0, -20, 0, 8, "#fff2c4", GOLD), GOLD_D, 2.5),
        rect(-7, 6, 14, 8, METAL, SLATE_D, 2, r=2),
        rect(-5, 14, 10, 4, STONE, SLATE_D, 1.5, r=2),
        path("M -4 -4 Q 0 -12 4 -4", stroke=GOLD_D, sw=2),
    ]


def icon_shield():
    return [path("M 0 -20 L 16 -13 V 0 C 16 10 8 16 0 20 C -8 16 -16 10 -16 0 V -13 Z",
                 lin(0, -20, 0, 20, "#5cc9bb", TEAL), TEAL_D, 2.5),
            path("M -7 0 L -2 5 L 8 -6", stroke=WHITE, sw=3.5)]


def icon_heart(c=CORAL, edge=CORAL_D):
    return [path("M 0 16 C -22 2 -20 -16 -8 -16 C -3 -16 0 -11 0 -9 C 0 -11 3 -16 8 -16 "
                 "C 20 -16 22 2 0 16 Z", c, edge, 2.5)]


def icon_video(c=WHITE):
    return [rect(-17, -12, 26, 24, c, r=5), poly([(11, -4), (19, -9), (19, 9), (11, 4)], c),
            poly([(-8, -6), (3, 0), (-8, 6)], SLATE)]


def icon_globe(c=WHITE, sw=2.5):
    return [circle(0, 0, 17, None, c, sw), ellipse(0, 0, 7, 17, None, c, sw),
            line(-17, 0, 17, 0, c, sw), path("M -14 -9 Q 0 -4 14 -9", stroke=c, sw=sw),
            path("M -14 9 Q 0 4 14 9", stroke=c, sw=sw)]


def icon_warning():
    return [poly([(0, -19), (20, 16), (-20, 16)], GOLD, GOLD_D, 3),
            rect(-2.5, -7, 5, 13, INK, r=2.5), circle(0, 11, 2.8, INK)]


# The maker's social pages. Our own simple drawings in each service's colour, so
# a player knows them at a glance.
SOCIAL = {"fb": "#3b5b9a", "bird": "#2a9fe0", "wapp": "#2fb463"}


def icon_fb():
    return [path("M 3 18 V 2 H 9 L 10 -5 H 3 V -9 C 3 -12 4 -13 7 -13 H 10 V -19 "
                 "C 8 -19.5 6 -19.5 4 -19.5 C -2 -19.5 -5 -16 -5 -10 V -5 H -10 V 2 H -5 V 18 Z",
                 WHITE)]


def icon_bird():
    return [path("M -17 9 C -9 14 4 13 10 4 C 14 -2 15 -7 15 -10 C 17 -11 18 -13 19 -15 "
                 "C 17 -14 15 -14 14 -14 C 12 -17 7 -18 4 -15 C 1 -13 1 -9 2 -7 "
                 "C -5 -7 -11 -11 -15 -15 C -17 -10 -15 -5 -11 -3 C -13 -3 -14 -3 -15 -4 "
                 "C -15 0 -12 3 -8 4 C -10 5 -12 5 -14 5 C -12 8 -9 9 -7 9 "
                 "C -10 11 -14 11 -17 9 Z", WHITE)]


def icon_camera():
    return [rect(-16, -16, 32, 32, None, WHITE, 4, r=9), circle(0, 0, 7.5, None, WHITE, 4),
            circle(9.5, -9.5, 2.6, WHITE)]


def icon_wapp():
    return [path("M -15 17 L -12 8 C -18 -2 -12 -17 1 -17 C 11 -17 17 -9 17 0 "
                 "C 17 11 5 19 -6 14 Z", None, WHITE, 3.5),
            path("M -6 -7 C -7 -3 -3 5 4 7 C 6 7 8 5 7 3 L 4 2 L 2 4 C -1 3 -3 0 -4 -2 "
                 "L -2 -4 L -3 -7 C -4 -8 -5 -8 -6 -7 Z", WHITE)]


def social_btn(name, cx, cy, kind):
    """Round social buttons, in each service's colour."""
    if kind == "insta":
        face = circle(0, 0, 32, lin(-24, 24, 24, -24, "#f2a33a", "#c0368c"), WHITE, 3)
        icon = icon_camera()
    else:
        col = {"fb": SOCIAL["fb"], "bird": SOCIAL["bird"], "wapp": SOCIAL["wapp"]}[kind]
        face = circle(0, 0, 32, col, WHITE, 3)
        icon = {"fb": icon_fb, "bird": icon_bird, "wapp": icon_wapp}[kind]()
    return {"name": name, "at": [cx, cy], "hand": True, "childrenPointer": False,
            "shapes": [circle(0, 4, 32, "#00000055"), face] + icon +
                      [rect(-MIN_HIT / 2 - 4, -MIN_HIT / 2 - 4, MIN_HIT + 8, MIN_HIT + 8, hit=True)]}


def round_icon(shapes, cx, cy, r=44, name="", scale=1.4):
    """A picture in a ring, the way panels show what they are about."""
    return icon_child([circle(0, 0, r + 10, "#f5f3ee0c"), circle(0, 0, r, DUSK, WHITE, 2)] +
                      moved(shapes, 0, 0, scale * r / 44), cx, cy, name)


def on(frames, shapes):
    """Copies of shapes drawn only on the given picture or [from, to] range."""
    return [dict(sh, frames=frames) for sh in shapes]
