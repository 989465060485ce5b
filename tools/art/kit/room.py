"""Room shells: a room is its wall with its structure, light, its floor, what
stands on them and the shadows they cast, then a soft vignette under the
props. A close-up's backdrop is its room's wall seen close.

A room's look is its `Surfaces`: the wall's colours (top, bottom), the wall's
texture (a function of the wall's height giving one path) and its line
colour, the floor's colours and the floor's texture (a function of the
horizon). Keep each room of a level apart from its neighbours at a glance.
"""

from kit.draw import *  # noqa: F401,F403


class Surfaces:
    def __init__(self, wall, floor, texture=None, lines=None, floor_texture=None):
        self.wall, self.floor = wall, floor
        self.texture = texture or (lambda h: "")
        self.lines = lines
        self.floor_texture = floor_texture


# ---- textures: one stroked path each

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


def stripes(h, step=40):
    """Wallpaper stripes."""
    return "".join("M%d 0V%d" % (x, h) for x in range(step, 1280, step))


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


# ---- the parts of a room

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


def cloud(cx, cy, k):
    c = "#f7fbfc"
    return [circle(cx - 40 * k, cy, 30 * k, c), circle(cx, cy - 14 * k, 40 * k, c), circle(cx + 44 * k, cy, 28 * k, c),
            rect(cx - 70 * k, cy, 142 * k, 28 * k, c, r=14 * k)]


def sky(h=400, top="#8cc0de", bottom="#e4eff0", sun=(1000, 150), clouds=((300, 170, 1.2), (820, 130, 0.9))):
    s = [rect(0, 0, 1280, h, grad(0, 0, 0, h, top, bottom))] + glow(sun[0], sun[1], 200)
    for c in clouds:
        s += cloud(*c)
    return s


# ---- whole rooms

def room_shell(look, horizon=430, wall_extra=(), floor_extra=(), skirt=DWOOD):
    """A room's wall with its structure, its floor, and what stands on them;
    the vignette comes last, under the props (`vignette_child`)."""
    s = wall(look.wall[0], look.wall[1], horizon)
    t = look.texture(horizon)
    if t:
        s.append(tex(t, look.lines, 2))
    s += list(wall_extra)
    s += floor(horizon, look.floor[0], look.floor[1], look.floor_texture(horizon) if look.floor_texture else None)
    if skirt:
        s += skirting(horizon, skirt)
    return s + list(floor_extra)


def closeup_back(look, surface=True):
    """A close-up's backdrop: its room's wall seen close, a ledge or floor, a
    soft light behind the prop and a vignette that keeps the eye in the middle."""
    s = wall(look.wall[0], shade(look.wall[1], 0.85), 720)
    t = look.texture(720)
    if t:
        s.append(tex(t, look.lines, 3))
    s += glow(640, 300, 520)
    if surface:
        s += [rect(0, 500, 1280, 220, grad(0, 500, 0, 720, look.floor[0], shade(look.floor[1], 0.8))),
              rect(0, 496, 1280, 10, shade(look.floor[0], 0.75)), line(0, 496, 1280, 496, tint(look.floor[0], 0.3), 2)]
    return s + vignette("90")
