"""The shapes every picture of the game is made of, and the palette.

Shared by the shell's art, the common UI and the levels. Everything is in
stage pixels (1280 x 720); a shape is the dict the symbol libraries read
(runtime/symbols.h). Icons are drawn around (0, 0).
"""

import math

W, H = 1280, 720
EDGE = 32  # controls keep this far from the stage edges
MIN_HIT = 56  # every tappable thing has at least this much hit area


# Palette (see the art guide).
BG, SLATE, DUSK = "#1f2a36", "#2f3e4e", "#3d4f63"
WOOD, DWOOD, STONE, WALL = "#8a5a3b", "#5e3b26", "#7d8590", "#c9b79c"
FLOOR, METAL, BRASS = "#6b5844", "#9aa4ad", "#c9a24a"
GOLD, TEAL, CORAL, LEAF = "#f2c14e", "#3fb6a8", "#e4572e", "#6cc04a"
WHITE, INK = "#f5f3ee", "#1d232b"
# Darker edges of the palette colours (the one outline of each shape).
SLATE_D, WOOD_D, GOLD_D = "#18212b", "#3b2416", "#a8801c"
TEAL_D, CORAL_D, LEAF_D, BRASS_D = "#25786e", "#9e3516", "#3f7a29", "#8a6d2a"

LINE = 1.36  # Noto Sans line height per pixel of text size


# ---- shapes -----------------------------------------------------------------


def _n(v):
    """Numbers rounded for a compact file."""
    if isinstance(v, float):
        r = round(v, 1)
        return int(r) if r == int(r) else r
    return v


def _paint(d, fill=None, stroke=None, sw=None, frames=None, hit=False):
    if fill is not None:
        d["fill"] = fill
    if stroke is not None:
        d["stroke"] = stroke
        d["sw"] = sw if sw is not None else 3
    if frames is not None:
        d["frames"] = frames
    if hit:
        d["hit"] = True
        d["fill"] = "#000000"
    return d


def lin(x1, y1, x2, y2, c1, c2):
    return {"linear": [_n(x1), _n(y1), _n(x2), _n(y2)], "stops": [[0, c1], [1, c2]]}


def vgrad(y, h, top, bottom):
    return lin(0, y, 0, y + h, top, bottom)


def rect(x, y, w, h, fill=None, stroke=None, sw=None, r=None, frames=None, hit=False):
    d = {"rect": [_n(x), _n(y), _n(w), _n(h)]}
    if r:
        d["r"] = _n(r)
    return _paint(d, fill, stroke, sw, frames, hit)


def circle(cx, cy, r, fill=None, stroke=None, sw=None, frames=None, hit=False):
    return _paint({"circle": [_n(cx), _n(cy), _n(r)]}, fill, stroke, sw, frames, hit)


def ellipse(cx, cy, rx, ry, fill=None, stroke=None, sw=None, frames=None):
    return _paint({"ellipse": [_n(cx), _n(cy), _n(rx), _n(ry)]}, fill, stroke, sw, frames)


def poly(pts, fill=None, stroke=None, sw=None, frames=None):
    flat = [_n(float(c)) for p in pts for c in p]
    return _paint({"poly": flat}, fill, stroke, sw, frames)


# The path commands the game draws (runtime/shape.cpp); it stops a path at any
# other, so a drawing that uses one would be cut short without a word.
PATH_COMMANDS = set("MmLlHhVvCcSsQqTtZz")


def path(d, fill=None, stroke=None, sw=None, frames=None):
    bad = sorted({c for c in d if c.isalpha() and c not in PATH_COMMANDS and c not in "eE"})
    if bad:
        raise ValueError("path command %s is not drawn by the game: %s" % ("".join(bad), d[:60]))
    return _paint({"path": d}, fill, stroke, sw, frames)


def line(x1, y1, x2, y2, stroke, sw=2, frames=None):
    d = {"line": [_n(x1), _n(y1), _n(x2), _n(y2)], "stroke": stroke, "sw": sw}
    if frames is not None:
        d["frames"] = frames
    return d


def text(t, x, y, size, w=0, align="center", bold=False, color=WHITE, frames=None, is_key=False):
    d = {"key" if is_key else "text": t, "at": [_n(x), _n(y)], "size": size}
    if w:
        d["width"] = _n(w)
        d["align"] = align
    if bold:
        d["bold"] = True
    d["color"] = color
    if frames is not None:
        d["frames"] = frames
    return d

def text_top(cy, size, lines=1):
    """Top of a text block whose middle is at cy."""
    return cy - size * LINE * lines / 2


def circle_path(cx, cy, r, reverse=False):
    """A circle as four cubic curves, for rings cut out of a path."""
    k = 0.5523 * r
    if not reverse:
        return (f"M {cx + r:g} {cy:g} C {cx + r:g} {cy + k:g} {cx + k:g} {cy + r:g} {cx:g} {cy + r:g} "
                f"C {cx - k:g} {cy + r:g} {cx - r:g} {cy + k:g} {cx - r:g} {cy:g} "
                f"C {cx - r:g} {cy - k:g} {cx - k:g} {cy - r:g} {cx:g} {cy - r:g} "
                f"C {cx + k:g} {cy - r:g} {cx + r:g} {cy - k:g} {cx + r:g} {cy:g} Z")
    return (f"M {cx + r:g} {cy:g} C {cx + r:g} {cy - k:g} {cx + k:g} {cy - r:g} {cx:g} {cy - r:g} "
            f"C {cx - k:g} {cy - r:g} {cx - r:g} {cy - k:g} {cx - r:g} {cy:g} "
            f"C {cx - r:g} {cy + k:g} {cx - k:g} {cy + r:g} {cx:g} {cy + r:g} "
            f"C {cx + k:g} {cy + r:g} {cx + r:g} {cy + k:g} {cx + r:g} {cy:g} Z")


def star_points(cx, cy, outer, inner, n=5, turn=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(turn + i * 180 / n)
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def top_rounded(x, y, w, h, r):
    """A band whose top corners follow a card's rounded corners."""
    return (f"M {x:g} {y + h:g} V {y + r:g} Q {x:g} {y:g} {x + r:g} {y:g} H {x + w - r:g} "
            f"Q {x + w:g} {y:g} {x + w:g} {y + r:g} V {y + h:g} Z")


def moved(shapes, dx, dy, s=1.0):
    """Copies of shapes scaled by s about (0, 0), then moved by (dx, dy); for icons
    that must be shapes of the symbol itself (localised texts have no children)."""
    import re

    def px(v):
        return _n(float(v) * s + dx)

    def py(v):
        return _n(float(v) * s + dy)

    def path_moved(d):
        out, cmd, args = [], None, []
        tokens = re.findall(r"[A-Za-z]|-?\d*\.?\d+(?:e-?\d+)?", d)
        i = 0
        while i < len(tokens):
            t = tokens[i]
            if t.isalpha():
                assert t in "MLHVCQZ", "path command " + t + " is not moved"
                cmd = t
                out.append(t)
                i += 1
                continue
            if cmd == "H":
                out.append(f"{px(t):g}")
                i += 1
            elif cmd == "V":
                out.append(f"{py(t):g}")
                i += 1
            else:
                out.append(f"{px(t):g} {py(tokens[i + 1]):g}")
                i += 2
        return " ".join(out)

    res = []
    for sh in shapes:
        sh = dict(sh)
        if "rect" in sh:
            x, y, w, h = sh["rect"]
            sh["rect"] = [px(x), py(y), _n(w * s), _n(h * s)]
            if "r" in sh:
                sh["r"] = _n(sh["r"] * s)
        elif "circle" in sh:
            x, y, r = sh["circle"]
            sh["circle"] = [px(x), py(y), _n(r * s)]
        elif "ellipse" in sh:
            x, y, rx, ry = sh["ellipse"]
            sh["ellipse"] = [px(x), py(y), _n(rx * s), _n(ry * s)]
        elif "poly" in sh:
            p = sh["poly"]
            sh["poly"] = [px(v) if i % 2 == 0 else py(v) for i, v in enumerate(p)]
        elif "line" in sh:
            x1, y1, x2, y2 = sh["line"]
            sh["line"] = [px(x1), py(y1), px(x2), py(y2)]
        elif "path" in sh:
            sh["path"] = path_moved(sh["path"])
        else:
            raise ValueError("cannot move " + str(sh))
        if "sw" in sh:
            sh["sw"] = _n(sh["sw"] * s)
        fill = sh.get("fill")
        if isinstance(fill, dict):
            x1, y1, x2, y2 = fill["linear"]
            sh["fill"] = dict(fill, linear=[px(x1), py(y1), px(x2), py(y2)])
        res.append(sh)
    return res
