"""The base of a level's art script: what every level draws the same way.

A level's script, tools/art/levelNN.py (its own drawings in levelNN_art.py,
its texts in texts/levelNN.json), writes levels/levelNN/library.json and
levels/levelNN/strings/; level.json is written by hand next to them. Run it
again after changing the art (`python3 tools/art/levelNN.py`, or build.py
for all of them, which finds the level scripts by name).

The script makes its `Level`, fills the tables (its items, what stands where
in each room and close-up, what each hint picture marks, its sounds), draws
what only it has, and hands them to `Level.main`, which adds the rest in
the order every library keeps: the level's own symbols (`basics` gives the
items, the edge arrows, the sparkle and the close button), the rooms and
the close-ups, its inner views, the start menu, the end and the missions,
the hint pages and the room clip.

    import sys

    sys.dont_write_bytecode = True
    from kit.level import *  # noqa: E402,F401,F403
    import level02_art as art  # noqa: E402

    L = Level("level02", "L2_", art)
    ...
    if __name__ == "__main__":
        L.main([shared, level_props, puzzles], ROOMS, CLOSEUPS, start=..., pages=hint_pages, ...)

`from kit.level import *` gives what a script draws with: the shapes and
placing (kit.draw), `hints`, `items`, `locks`, `props`, `closeup_back`,
`vignette`, and `Level` and `sounds` from here.
"""

from kit.draw import *  # noqa: F401,F403
from kit import hints, items, locks, props  # noqa: F401
from kit.library import Library
from kit.room import closeup_back, vignette  # noqa: F401

ARROWS = ("left", "right", "up", "down")
BACK_AT = (592, 476)  # a close-up's way back, the down arrow at the bottom
MISSION_ROWS = (262, 352)  # the top of each mission's row on the missions panel


def sounds(tempo, volume, notes, pads, clicks=(None, 1400, 2200), whoosh=250, close=("G4", "C4", 180),
           fit=(("C5", "G5"), 700)):
    """A level's sound table under the names the engine plays: its tune
    (`bgSound`: tempo, volume, notes and pads), the three clicks (`but`,
    `but1`, `but2`; None is the click's own pitch), the whoosh of a way
    (`short`, its length in ms), the close tone (from, to, ms), the coin of
    a taken item and the chime of a fit (its notes, ms)."""
    out = {"bgSound": {"kind": "music", "tempo": tempo, "volume": volume, "notes": notes, "pads": pads}}
    for name, frequency in zip(("but", "but1", "but2"), clicks):
        out[name] = {"kind": "click", "frequency": frequency} if frequency else {"kind": "click"}
    out["short"] = {"kind": "whoosh", "durationMs": whoosh}
    out["close"] = {"kind": "tone", "frequency": close[0], "endFrequency": close[1], "durationMs": close[2]}
    out["itemcollect"] = {"kind": "coin"}
    out["fit"] = {"kind": "chime", "notes": list(fit[0]), "durationMs": fit[1]}
    return out


class Level(Library):
    """A level's library with what every level script does: `art` is the
    level's own drawings (its `LOOKS`, each room's surfaces, for the
    close-ups' backdrops)."""

    def __init__(self, name, prefix, art):
        super().__init__(name, prefix)
        self.art = art
        self.number = int(name[len("level"):])
        # The level's puzzles by name (level.json's puzzle rows).
        self.puzzle = {row[2]["name"]: row[2] for row in self.level.get("puzzles", [])}

    # ---- what a row of a table places (and Library's loose, stand, way, glint)

    def shut_glint(self, at, frames=None):
        """An opener's sparkle holder: only while it is shut (what it holds carries its own)."""
        return self.glint(at, (1, 1))

    def spot(self, name, at, w, h, badge=(), itself=False, **kw):
        """A close-up spot `w` x `h` with what it shows of the close-up (`badge`)
        drawn inside it, so both go when the spot is hidden and its magnifier
        stays on top. itself: its sparkle starts itself while the glow is on
        (a spot a prop's later picture brings)."""
        return props.inline(name, self.spot_symbol(w, h, badge, itself), at, **kw)

    def spot_symbol(self, w, h, badge=(), itself=False):
        """The symbol of such a spot."""
        symbol = props.spot_btn(w, h, self("Gliter"), badge=list(badge))
        return dict(symbol, actions=props.glow_itself()) if itself else symbol

    # ---- the symbols every level has

    def basics(self, icons, arrows=ARROWS, arrow=props.arrow_btn, doorways=()):
        """Item N's object (`ObjN`) and picture (`Items`) from `icons`, the edge
        arrows (`Arrow_<direction>`, drawn by `arrow`), the level's doorways
        ((name, symbol) pairs), the sparkle (`Gliter`) and the close button."""
        for i, icon in icons.items():
            self.add("Obj%d" % i, items.object_symbol(icon, self.glint))
        self.add("Items", items.items_symbol(icons))
        for d in arrows:
            self.add("Arrow_" + d, arrow(d))
        for short, symbol in doorways:
            self.add(short, symbol)
        self.add("Gliter", props.sparkle_symbol())
        self.add("Close", props.close_btn())

    def title(self):
        """The start card's title (one line across the card)."""
        self.add("Title", props.start_title(self.name + ".title"))

    def vignette(self):
        """The one vignette every room's scenery wears, under its props."""
        self.add("Vignette", {"pointer": False, "shapes": vignette()})

    # ---- the scenes

    def scenes(self, rooms, closeups, back_at=BACK_AT):
        """`MainN` for each room of `rooms` (room: (scenery, rows)) and `ZoomN`
        for each close-up of `closeups` (label: (room, rows), or (room, rows,
        shapes under them all)), on its room's backdrop, with its way back."""
        for room, (scenery, rows) in rooms.items():
            # One shared vignette over each room's scenery, under its props.
            self.add("Main" + room[4:], {"shapes": scenery(),
                                         "children": [child(None, self("Vignette"), pointer=False)] + rows})
        for label, (room, rows, *under) in closeups.items():
            # The backdrop is one symbol per room, shared by all its close-ups.
            back = self("Back_" + room)
            self.S.setdefault(back, {"pointer": False, "shapes": closeup_back(self.art.LOOKS[room])})
            under = list(under[0]) if under else []
            self.add("Zoom" + label[4:], {"children": [child(None, back, pointer=False)] +
                                          ([deco(under)] if under else []) + rows +
                                          [self.stand("backbtn", "Arrow_down", back_at)]})

    # ---- the start menu, the end, the missions

    def start_end_missions(self, backdrop, end, corners=props.star_corners, under=(), missions=MISSION_ROWS):
        """The level's start menu (its `backdrop` and `under`, the card with
        its caption, the title and Play and Continue), the end (a gradient
        from `end`'s first colour at the top to its second) and the missions
        panel (its rows' tops `missions`)."""
        if self("Title") not in self.S:
            self.title()
        self.add("Start", props.start_menu(backdrop, "%s.cap.level%d" % (self.name, self.number), self("Title"),
                                           corners=corners, under=under))
        self.add("End", {"shapes": [rect(0, 0, W, H, grad(0, 0, 0, H, *end))]})
        self.add("Mark", props.mission_mark())
        self.add("Banner", props.missions_banner(self.name + ".missions.title"))
        keys = ["%s.mission%d" % (self.name, n) for n in range(1, len(missions) + 1)]
        self.add("Missions", props.missions_panel(keys, self("Banner"), self("Mark"), self("Close"), missions))

    # ---- the hints

    def hint_card(self, pages):
        """The hint pages' card for pages 1 to `pages` (add each page's drawing with fr(shapes, page))."""
        return hints.page_card(pages, self("Close"))

    def hint_art(self, pages, spot_means, glow_means, hinted=None):
        """The puzzle hint pages (`pages()` makes them, on `hint_card`), which
        are the pages the hint rules ask for, and the room clip with its
        overlays, drawn from the hints as `hinted()` gives them (level.json's
        by default). Returns the clip."""
        level = hinted() if hinted else self.level
        card = pages()
        asked = sorted({n for kind, n, _ in hints.hint_rules(level) if kind == "page"})
        assert asked == list(range(1, card["frames"] + 1)), \
            "the hint rules ask for pages %s, the card has %d" % (asked, card["frames"])
        self.add("HintPages", card)
        clip = hints.clip(self.S, level, self.prefix, spot_means, glow_means)
        self.add("Clip", clip)
        return clip

    # ---- all of it

    def build(self, symbols, rooms, closeups, start, pages, spot_means, glow_means, sounds, views=None,
              hinted=None, clip=None, back_at=BACK_AT):
        """The level's library: its own `symbols` (functions run in order),
        the scenes from `rooms` and `closeups`, then `views` (the level's
        other scenes), the start menu, end and missions (`start`:
        start_end_missions' arguments), the hint art (`pages`, `hinted` as
        hint_art takes them; `clip`, when given, is called with the clip
        symbol to add what only this level's clip has) and the `sounds`."""
        for step in symbols:
            step()
        self.scenes(rooms, closeups, back_at)
        if views:
            views()
        self.start_end_missions(**start)
        made = self.hint_art(pages, spot_means, glow_means, hinted)
        if clip:
            clip(made)
        self.sounds = sounds
        return self

    def main(self, *args, **kw):
        """Builds the library (build's arguments) and writes it."""
        print("wrote", self.build(*args, **kw).write())
