"""Placing things: children of a symbol, the pictures a shape lives on,
stroked textures, and colour helpers. Re-exports the palette and shapes,
so a level script needs `from kit.draw import *` and its templates."""

from kit.shapes import *  # noqa: F401,F403
from kit.shapes import _n  # noqa: F401

IRON = "#5b636b"
RIM = "#f5f3eeb0"  # the thin light outline that marks what may be tapped
SHADOW = "#00000048"
DARK = "#20160f"  # the inside of an opening: a doorway, an open box


def hit(x, y, w, h):
    """An invisible hit area (what takes the tap)."""
    return rect(x, y, w, h, hit=True)


def fr(shapes, a, b=None):
    """Copies of shapes drawn only on pictures a to b (a alone by default)."""
    return [dict(s, frames=[a, b or a]) for s in shapes]


def child(name, symbol=None, at=(0, 0), **kw):
    """A child instance: named (the engine finds it by name) or not, made from a
    symbol or drawn inline (shapes=..., children=...); kw are its fields
    (frames, keys, visible, pointer, hand, scale...)."""
    c = {"name": name, "at": [round(at[0], 1), round(at[1], 1)]} if name else {"at": list(at)}
    if symbol:
        c["symbol"] = symbol
    c.update(kw)
    return c


def deco(shapes, at=(0, 0), **kw):
    """Scenery drawn over the parent's shapes: takes no touches."""
    d = {"at": list(at), "pointer": False, "shapes": shapes}
    d.update(kw)
    return d


def zone(name, box, frames=None):
    """A named hit zone (`hit1`, `mc`...): an invisible box that takes the tap."""
    kw = {"frames": list(frames)} if frames else {}
    return child(name, None, (0, 0), shapes=[hit(*box)], **kw)


def tex(d, colour, sw=2):
    """A texture: one stroked path (a whole wall of planks costs one shape)."""
    return {"path": d, "stroke": colour, "sw": sw}


def grad(x1, y1, x2, y2, c1, c2):
    return {"linear": [x1, y1, x2, y2], "stops": [[0, c1], [1, c2]]}


def shade(c, k=0.82):
    """c darkened by k."""
    r, g, b = int(c[1:3], 16), int(c[3:5], 16), int(c[5:7], 16)
    return "#%02x%02x%02x" % (int(r * k), int(g * k), int(b * k))


def tint(c, k=0.3):
    """c mixed with near-white by k (0 = c)."""
    r, g, b = int(c[1:3], 16), int(c[3:5], 16), int(c[5:7], 16)
    return "#%02x%02x%02x" % (int(r + (245 - r) * k), int(g + (243 - g) * k), int(b + (238 - b) * k))


def rim(x, y, w, h, r=8, grow=3):
    """The light outline around something that may be tapped."""
    return rect(x - grow, y - grow, w + 2 * grow, h + 2 * grow, None, RIM, 2, r=r + grow)


def shadow(cx, cy, rx, ry=None):
    """A soft shadow on the floor under something."""
    return ellipse(cx, cy, rx, ry or max(8, rx * 0.14), SHADOW)



def placed(shapes, dx, dy, s=1.0):
    """Copies of shapes scaled by s about (0, 0), then moved by (dx, dy): an
    icon or a face drawn around (0, 0) put somewhere else, texts included."""
    out = []
    for sh in shapes:
        if "text" in sh or "key" in sh:
            d = dict(sh, at=[_n(sh["at"][0] * s + dx), _n(sh["at"][1] * s + dy)], size=_n(sh["size"] * s))
            if "width" in d:
                d["width"] = _n(d["width"] * s)
            out.append(d)
        else:
            out += moved([sh], dx, dy, s)
    return out
