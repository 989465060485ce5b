"""Locks and puzzle boards with faces a player can read.

A lock is a case (`lock_case`) holding its controls; its last pictures are
the completion (the case turns green with a tick and fades), so every
puzzle clip follows the engine's [lock, release, last] = [2, 4, 5]. The
controls are named by the caller (`N1`...`N24`, `M1`...; see each
template); their pictures:

    dial, drum      picture k shows face k (a digit, a shape), all stops
    gauge           picture k lights k of its steps
    step button     1 up, 2 pressed
    push button     1 up, 2 pressed (sunk), for sequence locks
    lamp            1 off, 2 lit
    keypad key      1 up, 2 pressed; its display is a text field
    toggle, cell    1 off, 2 on
    sliding slot    picture k shows tile k, the last picture the gap
    card            1 face down, 2 face up
    pattern dot     1 unlit, 2 lit, drawn around its origin (where the
                    engine's lines meet it, on the layer it makes)

Faces (`face`, `digit`) are shared with the clues, so a clue draws the
very picture the control shows.
"""

import math

from kit.draw import *  # noqa: F401,F403
from kit.props import inline, push_button

# ---- faces: what a control shows, drawn around (cx, cy)

FACE_NAMES = ["circle", "triangle", "square", "star", "moon"]


def face(k, cx=0, cy=0, r=34, c=INK):
    """Shape k: 1 a circle, 2 a triangle, 3 a square, 4 a star, 5 a moon."""
    if k == 1:
        return [circle(cx, cy, r * 0.7, c)]
    if k == 2:
        return [poly([(cx, cy - r * 0.8), (cx + r * 0.8, cy + r * 0.6), (cx - r * 0.8, cy + r * 0.6)], c)]
    if k == 3:
        return [rect(cx - r * 0.6, cy - r * 0.6, r * 1.2, r * 1.2, c)]
    if k == 4:
        return [poly(star_points(cx, cy, r * 0.85, r * 0.36), c)]
    return [circle(cx, cy, r * 0.7, c), circle(cx + r * 0.32, cy - r * 0.2, r * 0.6, "#f2e6c8")]


def digit(k, cx=0, cy=0, size=64, c=INK):
    """The number k, centred on (cx, cy)."""
    return [text(str(k), cx - 40, cy - size * 0.68, size, 80, bold=True, color=c)]


def numeral(n):
    return ["I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"][n - 1]


def badge(label, cx, cy, fill=SLATE):
    """Which control a clue is for: its Roman numeral in a little disc."""
    return [circle(cx, cy, 17, fill, INK, 2), text(label, cx - 30, cy - 13, 19, 60, bold=True, color=WHITE)]


def tick(cx, cy, r=70):
    """Done: a white disc with a green tick."""
    return [circle(cx, cy + 5, r, "#00000040"), circle(cx, cy, r, WHITE, LEAF_D, 5),
            {"path": "M%d %dl%d %dl%d %d" % (cx - r * 0.45, cy, r * 0.3, r * 0.32, r * 0.55, r * -0.62),
             "stroke": LEAF_D, "sw": 16}]


# ---- the case

CASE, CASE_EDGE, CASE_INNER = IRON, "#3b4148", "#4a525a"


def recess(x, y, w, h):
    """A lock set into the wall: its recess and the shadow it casts."""
    return [rect(x + 8, y + 14, w, h, "#00000055", r=22), rect(x - 14, y - 14, w + 28, h + 28, None, "#00000040", 6, r=28)]


def case_shapes(w, h, fill=CASE, edge=CASE_EDGE, inner=CASE_INNER, r=20):
    return [rect(0, 0, w, h, fill, edge, 6, r=r), rect(20, 20, w - 40, h - 40, inner, r=r - 6)]


def lock_case(w, h, controls, extra=(), frames=5, done_from=2, fill=CASE, edge=CASE_EDGE, inner=CASE_INNER,
              r=20, stops=None, glint=None):
    """A puzzle clip: the case, its controls (children living on picture 1),
    what else shows on it, its sparkle holder (glint(at, frames), in the top
    right corner while it is unsolved) and the completion from `done_from`:
    a green cover with a tick that fades in over the next pictures."""
    done = child(None, None, (0, 0), frames=[done_from, frames], pointer=False,
                 keys=[[done_from, {"alpha": 1}], [done_from + 2, {"alpha": 0.2, "tween": 1}]],
                 shapes=[rect(0, 0, w, h, LEAF, LEAF_D, 6, r=r), ] + tick(w / 2, h / 2))
    holder = [glint((w - 34, 34), (1, done_from - 1))] if glint else []
    return {"frames": frames, "stop": list(stops or [1, frames]),
            "children": [deco(case_shapes(w, h, fill, edge, inner, r)), done] + list(controls) + list(extra) + holder}


def on_first(children):
    """Controls that live on picture 1 only (the completion covers them)."""
    return [dict(c, frames=[1, 1]) for c in children]


# ---- stepped controls

def dial(pictures, draw, r=60):
    """A round dial turned by a tap: picture k shows draw(k) in its window,
    a coral pointer on top."""
    s = {"frames": pictures, "stop": list(range(1, pictures + 1)), "hand": True, "childrenPointer": False,
         "shapes": [circle(0, 6, r, "#00000055"), circle(0, 0, r, "#f2e6c8", BRASS_D, 6), hit(-r, -r, 2 * r, 2 * r),
                    poly([(0, -r - 14), (-10, -r), (10, -r)], CORAL)]}
    for k in range(1, pictures + 1):
        s["shapes"] += fr(draw(k), k)
    return s


def drum(pictures, draw, w=96, h=140):
    """A combination wheel: a drum seen edge on, its face k in the window
    between the faces before and after it (dimmed), drawn from its centre."""
    s = {"frames": pictures, "stop": list(range(1, pictures + 1)), "hand": True, "childrenPointer": False,
         "shapes": [rect(-w / 2 + 4, -h / 2 + 8, w, h, "#00000055", r=14),
                    rect(-w / 2, -h / 2, w, h, grad(0, -h / 2, 0, h / 2, "#8f98a3", "#59616a"), INK, 3, r=14),
                    rect(-w / 2 + 8, -34, w - 16, 68, "#f2e6c8", BRASS_D, 3, r=8),
                    hit(-max(w, MIN_HIT) / 2, -max(h, MIN_HIT) / 2, max(w, MIN_HIT), max(h, MIN_HIT))]}
    for k in range(1, pictures + 1):
        s["shapes"] += fr(draw(k), k)
        for dy, j in ((-52, (k - 2) % pictures + 1), (52, k % pictures + 1)):
            s["shapes"] += fr([dict(sh, color="#f5f3ee80") if "text" in sh else dict(sh, fill="#f5f3ee60")
                               for sh in draw_small(draw, j, dy)], k)
    return s


def draw_small(draw, k, dy):
    """A face drawn half size, dy below the centre (the faces either side of a drum's window)."""
    return placed(draw(k), 0, dy, 0.45)


def gauge(steps, w=64, h=220, colour=GOLD, off="#2a3038"):
    """A stepped gauge: a column of `steps` segments, picture k lit up to
    segment k from the bottom, its number under it."""
    gap = 6
    seg = (h - 24 - gap * (steps - 1)) / steps
    s = {"frames": steps, "stop": list(range(1, steps + 1)), "hand": True, "childrenPointer": False,
         "shapes": [rect(4, 6, w, h + 40, "#00000055", r=12), rect(0, 0, w, h + 40, CASE, INK, 3, r=12),
                    hit(0, 0, max(w, MIN_HIT), h + 40)]}
    for k in range(1, steps + 1):
        for i in range(steps):
            y = h - 12 - seg - i * (seg + gap)
            s["shapes"].append(rect(10, y, w - 20, seg, colour if i < k else off, INK, 2, r=4, frames=[k, k]))
        s["shapes"].append(text(str(k), 0, h - 2, 30, w, bold=True, color=WHITE, frames=[k, k]))
    return s


def step_button(kind="up", size=64):
    """A button that steps a control (`M<k>` driving `N<k>`): an arrow up or
    down, or a plus; picture 1 up, picture 2 pressed."""
    c = size / 2
    glyph = {"up": [(c - 14, c + 8), (c, c - 10), (c + 14, c + 8)],
             "down": [(c - 14, c - 8), (c, c + 10), (c + 14, c - 8)]}
    mark = ([poly(glyph[kind], GOLD, GOLD_D, 2)] if kind in glyph else
            [rect(c - 14, c - 4, 28, 8, GOLD, r=3), rect(c - 4, c - 14, 8, 28, GOLD, r=3)])
    up = [rect(0, 4, size, size, "#00000055", r=14), rect(0, 0, size, size, SLATE, WHITE, 3, r=14)] + mark
    down = [rect(0, 4, size, size, "#00000088", r=14), rect(2, 5, size - 4, size - 4, shade(SLATE, 0.75), METAL, 3, r=13)] + \
        [dict(sh, **({"poly": [v + 3 if i % 2 else v for i, v in enumerate(sh["poly"])]} if "poly" in sh else {}))
         for sh in mark]
    return {"frames": 2, "stop": [1, 2], "hand": True, "childrenPointer": False,
            "shapes": fr(up, 1) + fr(down, 2) + [hit(0, 0, max(size, MIN_HIT), max(size, MIN_HIT))]}


# ---- button locks (sequences) and lamps

def button_row(labels, names, at, step=(130, 130), cols=3, r=50, pressed=True, **kw):
    """Round numbered push buttons laid out in rows from `at`: children named
    `names` (one per label). pressed: each has its second picture, sunk."""
    return [inline(name, push_button(label, r=r, pressed=pressed, **kw),
                   (at[0] + step[0] * (i % cols), at[1] + step[1] * (i // cols)))
            for i, (label, name) in enumerate(zip(labels, names))]


def lamp(r=14, colour=LEAF):
    """A lamp: picture 1 off (dark glass), picture 2 lit (with its glow)."""
    return {"frames": 2, "stop": [1, 2], "pointer": False,
            "shapes": [circle(0, 0, r + 4, INK), circle(0, 0, r, "#3a4048", "#1d232b", 2, frames=[1, 1]),
                       circle(0, 0, r + 10, colour + "40", frames=[2, 2]),
                       circle(0, 0, r, tint(colour, 0.3), shade(colour, 0.6), 2, frames=[2, 2]),
                       circle(-r * 0.3, -r * 0.3, r * 0.3, "#ffffffa0", frames=[2, 2])]}


def lamps(names, at, step=40, r=14, colour=LEAF):
    """A row of lamps (inline children named `names`), e.g. one per press of a
    sequence or one over each button."""
    return [inline(n, lamp(r, colour), (at[0] + step * i, at[1])) for i, n in enumerate(names)]


# ---- keypads

def keypad(digits_names, display="display", clear="clear", enter="enter", at=(0, 0), key=84, gap=14,
           digits=(1, 2, 3, 4, 5, 6, 7, 8, 9, 0)):
    """A keypad: a display (a text field the engine writes, named `display`),
    then 1-9 in three rows with clear, 0 and enter under them. digits_names:
    {digit: instance name}. Returns its children, from `at`."""
    x0, y0 = at
    width = 3 * key + 2 * gap
    kids = [child(display, None, (x0, y0), pointer=False,
                  shapes=[rect(0, 0, width, 64, "#101820", INK, 3, r=10), rect(6, 6, width - 12, 52, None, "#3fb6a860", 2, r=7)],
                  field={"text": "", "size": 38, "bold": True, "width": width - 24, "align": "right",
                         "color": "#7ff0c0", "at": [12, 8]})]

    def key_btn(name, x, y, label_shapes, fill=SLATE):
        up = [rect(0, 4, key, key, "#00000055", r=14), rect(0, 0, key, key, fill, WHITE, 3, r=14)]
        down = [rect(0, 4, key, key, "#00000088", r=14), rect(2, 5, key - 4, key - 4, shade(fill, 0.7), METAL, 3, r=13)]
        pressed = [dict(s, at=[s["at"][0], s["at"][1] + 4]) if "at" in s else s for s in label_shapes]
        return child(name, None, (x, y), innerFrames=2, stop=[1, 2], hand=True, childrenPointer=False,
                     shapes=fr(up + label_shapes, 1) + fr(down + pressed, 2) + [hit(0, 0, key, key)])

    top = y0 + 64 + gap
    order = list(digits[:9])
    for i, d in enumerate(order):
        x, y = x0 + (key + gap) * (i % 3), top + (key + gap) * (i // 3)
        kids.append(key_btn(digits_names[d], x, y, [text(str(d), 0, key / 2 - 28, 40, key, bold=True, color=GOLD)]))
    y = top + 3 * (key + gap)
    kids.append(key_btn(clear, x0, y, [line(key / 2 - 14, key / 2 - 14, key / 2 + 14, key / 2 + 14, WHITE, 6),
                                        line(key / 2 + 14, key / 2 - 14, key / 2 - 14, key / 2 + 14, WHITE, 6)], CORAL_D))
    kids.append(key_btn(digits_names[digits[9]], x0 + key + gap, y,
                        [text(str(digits[9]), 0, key / 2 - 28, 40, key, bold=True, color=GOLD)]))
    kids.append(key_btn(enter, x0 + 2 * (key + gap), y,
                        [{"path": "M%g %gl10 10l18 -20" % (key / 2 - 14, key / 2), "stroke": WHITE, "sw": 7}], TEAL_D))
    return kids


def keypad_size(key=84, gap=14):
    """The box a keypad takes: w, h."""
    return 3 * key + 2 * gap, 64 + gap + 4 * key + 3 * gap


# ---- boards of cells: toggles, grids, sliding tiles, cards, dots

def two_state(w, h, off, on, extra=()):
    """A tappable cell of a board: picture 1 off, picture 2 on."""
    return {"frames": 2, "stop": [1, 2], "hand": True, "childrenPointer": False,
            "shapes": list(extra) + fr(off, 1) + fr(on, 2) + [hit(0, 0, max(w, MIN_HIT), max(h, MIN_HIT))]}


def toggle_switch(w=64, h=96):
    """A lever switch: down and dark when off, up and lit when on."""
    plate = [rect(0, 0, w, h, SLATE, INK, 3, r=12), rect(w / 2 - 6, 16, 12, h - 32, INK, r=6)]
    off = [circle(w / 2, h - 28, 18, METAL, IRON, 3), circle(w / 2, h / 2, 5, "#3a4048")]
    on = [circle(w / 2, 28, 18, GOLD, GOLD_D, 3), circle(w / 2, h / 2, 5, LEAF)]
    return two_state(w, h, off, on, plate)


def grid_cell(size=80, on_colour=GOLD, mark=None):
    """A cell of a grid: an empty tile, or lit (with a mark, a star by default)."""
    base = [rect(0, 0, size, size, "#3d4f63", "#9aa4ad", 2, r=8)]
    lit = [rect(3, 3, size - 6, size - 6, on_colour + "55", on_colour, 3, r=7)] + (
        mark if mark is not None else [poly(star_points(size / 2, size / 2, size * 0.34, size * 0.15), on_colour, GOLD_D, 2)])
    return two_state(size, size, [], lit, base)


def board_of(symbol, names, cols, at, pitch, frames=(1, 1)):
    """Children on a grid: one per name, `cols` wide, from `at`, `pitch` (dx, dy)
    apart; each from a symbol name or drawn in place from a definition."""
    out = []
    for i, n in enumerate(names):
        xy = (at[0] + pitch[0] * (i % cols), at[1] + pitch[1] * (i // cols))
        if isinstance(symbol, str):
            out.append(child(n, symbol, xy, frames=list(frames)))
        else:
            out.append(inline(n, symbol, xy, frames=list(frames)))
    return out


def sliding_slot(tiles, size=110, draw=None):
    """A place of a sliding board: picture k shows tile k (its number, or
    draw(k) drawn from the tile's centre), the last picture the gap."""
    draw = draw or (lambda k: digit(k, 0, 0, 56, INK))
    n = tiles + 1
    s = {"frames": n, "stop": list(range(1, n + 1)), "hand": True, "childrenPointer": False,
         "shapes": [rect(0, 0, size, size, "#1a1f26", r=10), hit(0, 0, max(size, MIN_HIT), max(size, MIN_HIT))]}
    for k in range(1, tiles + 1):
        s["shapes"] += fr([rect(2, 6, size - 4, size - 4, "#00000055", r=10),
                           rect(2, 2, size - 4, size - 4, grad(0, 0, 0, size, "#f2e6c8", "#d8c8a6"), BRASS_D, 3, r=10)] +
                          moved_to(draw(k), size / 2, size / 2), k)
    return s


def moved_to(shapes, dx, dy):
    return placed(shapes, dx, dy)


def card(face_shapes, w=110, h=150, back=DUSK):
    """A card of a pairs game: 1 face down (its back), 2 face up.
    face_shapes are drawn from its centre."""
    faces = moved_to(face_shapes, w / 2, h / 2)
    return {"frames": 2, "stop": [1, 2], "hand": True, "childrenPointer": False,
            "shapes": [rect(3, 6, w, h, "#00000055", r=12), hit(0, 0, max(w, MIN_HIT), max(h, MIN_HIT))] +
            fr([rect(0, 0, w, h, back, WHITE, 3, r=12), rect(10, 10, w - 20, h - 20, None, GOLD, 2, r=8),
                poly(star_points(w / 2, h / 2, 22, 9), "#f2c14e80")], 1) +
            fr([rect(0, 0, w, h, WHITE, INK, 3, r=12)] + faces, 2)}


def pattern_pad(dot_names, at=(0, 0), pitch=150, colour=GOLD):
    """A 3 x 3 dot pattern: a dark well under each dot and the nine dots
    (named dot_names[0..8], row by row; the engine reads a dot's row and
    column from the digits its name ends in, e.g. N11 to N33), 1 unlit, 2 lit.
    Each dot is drawn around its own origin, which is where the engine's
    lines start and end; it draws them on a layer of its own over the pad."""
    x0, y0 = at
    dot = two_state(64, 64, [circle(0, 0, 14, METAL, IRON, 3)],
                    [circle(0, 0, 28, colour + "50"), circle(0, 0, 18, colour, GOLD_D, 3)],
                    [circle(0, 0, 30, "#1a1f26", "#9aa4ad", 2)])
    dot["shapes"] = [dict(sh, rect=[-32, -32, 64, 64]) if sh.get("hit") else sh for sh in dot["shapes"]]
    return [inline(n, dot, (x0 + pitch * (i % 3), y0 + pitch * (i // 3))) for i, n in enumerate(dot_names)]


# ---- counters

def counter(top, w=120, h=90, colour=GOLD):
    """A counter's face: picture k shows k - 1 (0 to top), large on a dark plate."""
    n = top + 1
    s = {"frames": n, "stop": list(range(1, n + 1)), "pointer": False,
         "shapes": [rect(4, 6, w, h, "#00000055", r=12), rect(0, 0, w, h, "#101820", CASE, 4, r=12)]}
    for k in range(n):
        s["shapes"].append(text(str(k), 0, h / 2 - 34, 50, w, bold=True, color=colour, frames=[k + 1, k + 1]))
    return s


# ---- clues styled like their lock

def clue_card(w, h, like="paper", r=10):
    """The card a clue is drawn on. like: "paper" (a note), or "case" (the grey
    metal of the locks, with the inner panel), so a clue reads as belonging to
    the lock it shares its look with."""
    if like == "case":
        return [rect(6, 8, w, h, "#00000045", r=r + 4)] + case_shapes(w, h, r=r + 4)
    return [rect(6, 8, w, h, "#00000045", r=r), rect(0, 0, w, h, "#f2e6c8", BRASS_D, 5, r=r)]

