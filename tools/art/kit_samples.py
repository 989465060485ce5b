#!/usr/bin/env python3
"""The kit's templates, each once, on four sample sheets: what a level may
use, drawn as the game draws it. Written to tests/render/data/kit_samples.json,
where the art tests check each template's names and pictures and draw the
sheets to look at. Run again after changing the kit:

    python3 tools/art/kit_samples.py
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit.draw import *  # noqa: E402,F401,F403
from kit import items, locks, props  # noqa: E402
from kit.library import write_json  # noqa: E402
from kit.room import Surfaces, closeup_back, planks, boards  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "tests", "render", "data", "kit_samples.json")
LOOK = Surfaces(wall=("#c3ccd3", "#9aa6b0"), floor=("#7a838d", "#58616b"), texture=lambda h: planks(0, h),
                lines="#7f8b96", floor_texture=boards)


def names(prefix, n, first=1):
    return ["%s%d" % (prefix, k) for k in range(first, first + n)]


def showing(children, pictures):
    """The children, those named in `pictures` starting on the picture given
    (so a sheet shows both states of a control)."""
    return [dict(c, start=pictures[c["name"]]) if c.get("name") in pictures else c for c in children]


def glint(at, frames=None):
    return props.sparkle_holder("glint", "KS_Gliter", at, frames=frames)


def library():
    S = {"KS_Back": {"pointer": False, "shapes": closeup_back(LOOK)}}
    S["KS_Gliter"] = props.sparkle_symbol()
    back = child(None, "KS_Back", pointer=False)

    # Stepped controls: dials and drums with digits and shapes, gauges with their step buttons.
    S["KS_Dial"] = locks.dial(6, lambda k: locks.digit(k))
    S["KS_DrumDigit"] = locks.drum(10, lambda k: locks.digit(k - 1, 0, 0, 48))
    S["KS_DrumShape"] = locks.drum(5, lambda k: locks.face(k, 0, 0, 26))
    S["KS_Gauge"] = locks.gauge(5)
    S["KS_StepUp"] = locks.step_button("up")
    S["KS_StepPlus"] = locks.step_button("plus")
    S["KS_Lamp"] = locks.lamp()
    gauges = [child("N%d" % (i + 1), "KS_Gauge", (40 + 110 * i, 40)) for i in range(3)] + \
             [child("M%d" % (i + 1), "KS_StepUp", (40 + 110 * i, 320)) for i in range(3)]
    S["KS_GaugeLock"] = locks.lock_case(360, 420, locks.on_first(gauges))
    drums = [child("N%d" % (i + 1), "KS_DrumDigit", (80 + 110 * i, 110)) for i in range(3)] + \
            [child("N%d" % (i + 4), "KS_DrumShape", (80 + 110 * i, 290)) for i in range(3)]
    S["KS_DrumLock"] = locks.lock_case(380, 400, locks.on_first(drums))
    kw, kh = locks.keypad_size()
    S["KS_Keypad"] = locks.lock_case(kw + 60, kh + 60, locks.on_first(
        locks.keypad({d: "K%d" % d for d in range(10)}, at=(30, 30))))
    S["KS_Locks"] = {"children": [back, child("keypad", "KS_Keypad", (40, 60)),
                                  child("gauges", "KS_GaugeLock", (420, 60)),
                                  child("drums", "KS_DrumLock", (820, 60))]}

    # Sequence locks: numbered buttons with a pressed picture, lamps for the presses.
    seq = locks.button_row(range(1, 7), names("N", 6), (140, 60)) + locks.lamps(names("L", 4), (260, 350), 40)
    S["KS_Sequence"] = locks.lock_case(640, 400, locks.on_first(showing(seq, {"N3": 2, "L1": 2, "L2": 2})), glint=glint)
    # Boards: toggles, cell grids of 16 and 25.
    S["KS_Toggle"] = locks.toggle_switch()
    S["KS_Cell"] = locks.grid_cell(80)
    S["KS_CellS"] = locks.grid_cell(62, LEAF, mark=[])
    S["KS_Toggles"] = locks.lock_case(320, 300, locks.on_first(showing(
        locks.board_of("KS_Toggle", names("N", 6), 3, (40, 40), (90, 120)), {"N2": 2, "N4": 2})))
    S["KS_Grid4"] = locks.lock_case(420, 420, locks.on_first(showing(
        locks.board_of("KS_Cell", names("N", 16), 4, (30, 30), (92, 92)), {"N1": 2, "N6": 2, "N11": 2, "N16": 2})))
    S["KS_Grid5"] = locks.lock_case(420, 420, locks.on_first(showing(
        locks.board_of("KS_CellS", names("N", 25), 5, (35, 35), (72, 72)), {"N%d" % n: 2 for n in (3, 7, 13, 19, 23)})))
    S["KS_Boards"] = {"children": [back, child("sequence", "KS_Sequence", (40, 40), scale=0.7),
                                   child("toggles", "KS_Toggles", (520, 20), scale=0.85),
                                   child("counter", "KS_Counter", (1100, 60), start=4),
                                   child("grid4", "KS_Grid4", (200, 330), scale=0.8),
                                   child("grid5", "KS_Grid5", (820, 280))]}

    # Games: a 2 x 3 sliding board, card pairs, the dot pattern.
    S["KS_Slot"] = locks.sliding_slot(5)
    S["KS_Sliding"] = locks.lock_case(400, 280, locks.on_first(showing(
        locks.board_of("KS_Slot", names("N", 6), 3, (30, 30), (116, 116)),
        {"N1": 2, "N2": 1, "N3": 3, "N4": 4, "N5": 6, "N6": 5})))
    for k in range(1, 7):
        S["KS_Card%d" % k] = locks.card(locks.face(k, 0, 0, 40) if k <= 5 else locks.digit(7, 0, 0, 60))
    cards = showing([child("N%d" % (i + 1), "KS_Card%d" % (i % 6 + 1), (30 + 120 * (i % 4), 30 + 160 * (i // 4)))
                     for i in range(12)], {"N2": 2, "N5": 2, "N11": 2})
    S["KS_Cards"] = locks.lock_case(540, 540, locks.on_first(cards))
    dots = ["N%d%d" % (r, c) for r in (1, 2, 3) for c in (1, 2, 3)]
    pad = locks.pattern_pad(dots, (60, 60))
    S["KS_Pattern"] = locks.lock_case(420, 420, locks.on_first(showing(pad, {"N11": 2, "N12": 2, "N22": 2, "N33": 2})))
    S["KS_Counter"] = locks.counter(9)
    S["KS_Games"] = {"children": [back, child("sliding", "KS_Sliding", (40, 40)),
                                  child("cards", "KS_Cards", (440, 30), scale=0.72),
                                  child("pattern", "KS_Pattern", (840, 40))]}

    # Props: openers, a door and a gate that take items, a reveal, a place for items,
    # ways between rooms, a close-up spot, a sparkle holder, item icons.
    S["KS_Spot"] = props.spot_btn(110, 90, "KS_Gliter")
    S["KS_ArrowUp"] = props.arrow_btn("up")
    S["KS_ArrowLeft"] = props.arrow_btn("left")
    S["KS_Doorway"] = props.doorway()
    S["KS_Cabinet"] = props.cabinet(160, 180, WOOD, [], glint=glint)
    S["KS_Drawer"] = props.drawer(180, 90, WOOD, [])
    S["KS_Door"] = props.door(160, 260, exit=("main2", "KS_ArrowUp", (32, 100)), glint=glint)
    S["KS_Obj"] = items.object_symbol(items.key, glint)
    S["KS_Gate"] = props.gate(220, 260, [rect(0, 0, 220, 260, grad(0, 0, 0, 260, "#bfe3f2", "#8fd06a"))])
    S["KS_Reveal"] = props.reveal_box("zoom2", "KS_Spot", [])
    icons = [items.pin, items.barrel, items.arrow, items.key, items.iron_key, items.star, items.crowbar,
             items.matchbox, items.pliers, items.bomb, items.torch]
    S["KS_Items"] = items.items_symbol(dict(enumerate(icons, start=1)))
    S["KS_Props"] = {"children": [back,
                                  child("cabinet", "KS_Cabinet", (40, 60)),
                                  child("drawer", "KS_Drawer", (240, 150)),
                                  child("door1", "KS_Door", (460, 60)),
                                  child("cage", "KS_Gate", (660, 60)),
                                  child("rev1", "KS_Reveal", (920, 60)),
                                  props.socket_plate(420, 140, [(70 + 93 * i, 70, []) for i in range(4)]) |
                                  {"at": [40, 360]},
                                  child("zoom3", "KS_Spot", (500, 380)),
                                  child("object1", "KS_Obj", (700, 430)),
                                  child("main3", "KS_Doorway", (780, 340)),
                                  child("main4", "KS_ArrowLeft", (32, 560))] +
                     [child("item%d" % k, None, (980 + 60 * ((k - 1) % 4), 500 + 60 * ((k - 1) // 4)), scale=0.8,
                            pointer=False, shapes=icons[k - 1]()) for k in range(1, 12)]}
    return {"name": "kitsamples", "symbols": S, "sounds": {}}


if __name__ == "__main__":
    write_json(OUT, library(), compact=True)
    print("wrote", OUT)
