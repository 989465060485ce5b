"""Item icons, the item picture symbol and loose objects.

An item is drawn once, centred on (0, 0) and about 56 px across, and that
drawing is used in the room, in its inventory slot and in flight. The icons
here are simple and recognisable (a key is a bow, a shaft and teeth); a level
picks its items from them or adds its own in the same size.
"""

from kit.draw import *  # noqa: F401,F403


def pin():
    return [rect(-4, -22, 8, 46, METAL, IRON, 2, r=3), circle(0, -26, 9, None, IRON, 4),
            rect(-8, 16, 16, 5, IRON)]


def barrel():
    return [ellipse(0, 0, 24, 28, WOOD, WOOD_D, 3), rect(-24, -14, 48, 5, IRON), rect(-24, 10, 48, 5, IRON),
            line(-8, -26, -8, 26, WOOD_D, 2), line(8, -26, 8, 26, WOOD_D, 2)]


def arrow():
    return [line(-26, 18, 18, -16, DWOOD, 5), poly([(26, -22), (10, -16), (20, -6)], METAL, IRON, 2),
            poly([(-26, 18), (-30, 8), (-20, 12)], CORAL), poly([(-26, 18), (-16, 22), (-20, 12)], CORAL)]


def key(c=GOLD, edge=GOLD_D):
    return [circle(-14, 0, 11, None, c, 6), rect(-4, -4, 32, 8, c, edge, 1.5), rect(18, 4, 5, 10, c),
            rect(25, 4, 4, 7, c)]


def iron_key():
    return key(METAL, IRON)


def star():
    return [poly(star_points(0, 0, 26, 11), GOLD, GOLD_D, 3)]


def crowbar():
    return [{"path": "M -20 26 L 14 -14 Q 22 -24 14 -28 L 8 -26", "stroke": CORAL, "sw": 8},
            {"path": "M -20 26 L 14 -14 Q 22 -24 14 -28 L 8 -26", "stroke": CORAL_D, "sw": 2}]


def matchbox():
    return [rect(-26, -16, 52, 32, "#b0413e", "#6e2624", 3, r=4), rect(-18, -9, 36, 18, "#f2d7a0"),
            circle(-6, 0, 4, CORAL), line(-6, 0, 10, 0, DWOOD, 3)]


def pliers():
    return [line(-6, 0, -20, 26, TEAL_D, 7), line(6, 0, 20, 26, TEAL_D, 7),
            poly([(-6, 2), (-3, -26), (2, -26), (4, 2)], METAL, IRON, 2),
            poly([(6, 2), (3, -26), (-2, -26), (-4, 2)], METAL, IRON, 2), circle(0, 0, 5, IRON)]


def bomb():
    return [circle(-2, 6, 20, INK, "#000000", 2), rect(-6, -18, 10, 8, IRON),
            {"path": "M -1 -18 Q 6 -30 14 -24", "stroke": BRASS, "sw": 3}, circle(15, -25, 4, GOLD),
            circle(-9, 0, 4, "#4a5563")]


def torch():
    return [rect(-4, -6, 8, 34, WOOD, WOOD_D, 2, r=2),
            poly([(0, -30), (10, -12), (5, -4), (-5, -4), (-10, -12)], CORAL, CORAL_D, 2),
            poly([(0, -20), (4, -10), (-4, -10)], GOLD)]


def items_symbol(icons):
    """The item picture symbol (`settings.items`): picture N shows item N, and
    a last, empty picture after the highest item. icons: {id: icon function}."""
    shapes = []
    for i, art in icons.items():
        shapes += fr(art(), i)
    return {"frames": len(icons) + 1, "stop": list(range(1, len(icons) + 2)), "shapes": shapes}


def object_symbol(art, glint=None):
    """A loose object in a room: the item's icon on a light halo, so it stands
    out, with a 64 px hit area; glint(at, frames), when given, makes the
    sparkle holder it carries."""
    s = {"hand": True, "childrenPointer": False,
         "shapes": [circle(0, 0, 32, hit=True), circle(0, 0, 30, "#f5f3ee30", "#f5f3ee70", 2)] + art()}
    if glint:
        s["children"] = [glint((0, 0), None)]
    return s
