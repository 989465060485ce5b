"""The stage and the inventory strip.

The strip's geometry has one definition, assets/common/inventory.json, read
by the engine and by the art: `slots` (the first place's top left x and y,
the places' size and the gap between them; the strip shows five) and
`arrows` (the page arrows' centres, `left` for `upbtn` and `right` for
`downbtn`, and their size).
"""

import json
import os

from kit.texts import ROOT

W, H = 1280, 720
EDGE = 32  # controls keep this far from the stage edges
MIN_HIT = 56  # every tappable thing has at least this much hit area
HUD_TOP = 100  # the in-level display keeps the top of the stage
STRIP_TOP = 576  # the inventory bar starts here


class Inventory:
    def __init__(self, path=None):
        path = path or os.path.join(ROOT, "assets", "common", "inventory.json")
        with open(path, encoding="utf-8") as f:
            d = json.load(f)
        s, a = d["slots"], d["arrows"]
        self.count = 5
        self.x, self.y, self.size, self.gap = s["x"], s["y"], s["size"], s["gap"]
        self.upbtn, self.downbtn = tuple(a["left"]), tuple(a["right"])
        self.arrow_size = (a["w"], a["h"])

    def place(self, p):
        """The centre of place p (0 = the first)."""
        return (self.x + self.size / 2 + (self.size + self.gap) * p, self.y + self.size / 2)

    @property
    def places(self):
        return [tuple(int(v) if v == int(v) else v for v in self.place(p)) for p in range(self.count)]

    def strip(self, margin=12):
        """The box around every place: x, y, w, h."""
        w = self.count * self.size + (self.count - 1) * self.gap
        return (self.x - margin, self.y - margin, w + 2 * margin, self.size + 2 * margin)


INVENTORY = Inventory()
