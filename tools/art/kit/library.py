"""A level's library: its symbols, its sounds and the texts its art shows,
written so that running the script again gives the same bytes."""

import json
import os
import re

from kit import texts as _texts
from kit.draw import child
from kit.texts import ROOT


def write_json(path, value, compact=False):
    """JSON as the game reads it: compact for libraries, one key a line
    (sorted) for strings files; always ending in a newline."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        if compact:
            json.dump(value, f, ensure_ascii=False, separators=(",", ":"))
        else:
            json.dump(value, f, ensure_ascii=False, indent=1, sort_keys=True)
        f.write("\n")


def text_keys(value):
    """The localised text keys a library uses (variants and keyed texts)."""
    return set(re.findall(r'"(?:variants|key)": ?"([^"]+)"', json.dumps(value, ensure_ascii=False)))


def read_level(name):
    with open(os.path.join(ROOT, "levels", name, "level.json"), encoding="utf-8") as f:
        return json.load(f)


class Library:
    """What a level script fills: `S` its symbols (by full name), `sounds`.
    `name` is the library's id (`level01`), `prefix` its symbols' (`L1_`);
    its texts are tools/art/texts/<name>.json, its folder levels/<name>/."""

    def __init__(self, name, prefix):
        self.name, self.prefix = name, prefix
        self.texts = _texts.load(name)
        self.level = read_level(name)
        self.S = {}
        self.sounds = {}
        self.folder = os.path.join(ROOT, "levels", name)

    def __call__(self, short):
        """The full name of one of the level's symbols: lib("Wagon") is "L1_Wagon"."""
        return self.prefix + short

    # The instances every level places the same way.
    def item_of(self, n):
        """The item object N gives (level.json's objects table, else item N)."""
        for a, b, item in self.level.get("objects", []):
            if a <= n <= b:
                return item
        return n

    def loose(self, n, at, scale=1, **kw):
        """object<N>, the loose item it gives, at `at`."""
        return child("object%d" % n, self("Obj%d" % self.item_of(n)), at, scale=scale, **kw)

    def stand(self, name, short, at=(0, 0), **kw):
        """One of the level's symbols, placed under its instance name."""
        return child(name, self(short), at, **kw)

    def way(self, room, direction, at, **kw):
        """The edge arrow to another room."""
        return child(room, self("Arrow_" + direction), at, **kw)

    def glint(self, at, frames=None):
        """The sparkle holder a prop or an object carries (level.json's `glint` row)."""
        from kit.props import sparkle_holder
        return sparkle_holder("glint", self("Gliter"), at, frames=frames)

    def add(self, short, symbol):
        name = self(short)
        assert name not in self.S, "two symbols named " + name
        self.S[name] = symbol
        return name

    def write(self):
        lib = {"name": self.name, "symbols": self.S, "sounds": self.sounds}
        write_json(os.path.join(self.folder, "library.json"), lib, compact=True)
        # Only the texts the art shows go into the strings files.
        used = {k for k in text_keys(lib) if k.startswith(self.name + ".")}
        missing = used - set(self.texts)
        assert not missing, "texts missing from tools/art/texts/%s.json: %s" % (self.name, sorted(missing))
        unused = set(self.texts) - used
        assert not unused, "texts nothing shows, in tools/art/texts/%s.json: %s" % (self.name, sorted(unused))
        _texts.write_strings(os.path.join(self.folder, "strings"), self.texts, used)
        return self.folder
