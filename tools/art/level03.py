#!/usr/bin/env python3
"""Builds level 3 as the game loads it: levels/level03/library.json (art,
sounds) and levels/level03/strings/<id>.json, from the tables below, the
level's own drawings (level03_art.py), its texts (texts/level03.json) and
the kit. level.json is written by hand next to them. Run again after
changing the art:

    python3 tools/art/level03.py

The story: the inventor's laboratory has sealed itself. The entrance hall
(main1) has the front door and two cupboards with Batteries; the store room
(main2) a locker with a Key, the door to the machine room and a covered
keypad; the machine room (main3) the battery machine whose screen gives a
dial code, and the colour lock; the chemistry room (main4) a Key on the
bench, the number lock and the door to the optics room (main5), where the
five-digit keypad, the glass tube and the lens projector stand; the archive
(main6) keeps the shape lock's box behind a barred gate.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit.draw import *  # noqa: E402,F401,F403
from kit import hints, items, locks, props  # noqa: E402
from kit.library import Library  # noqa: E402
from kit.room import closeup_back, vignette  # noqa: E402
import level03_art as art  # noqa: E402

L = Library("level03", "L3_")
loose, stand, way = L.loose, L.stand, L.way
PUZZLE = {row[2]["name"]: row[2] for row in L.level["puzzles"]}
ANSWER = {name: row.get("answer") or [int(c) for c in row["code"]] for name, row in PUZZLE.items()}


# ---- the items: a Battery, four Keys (each its own colour), the Liquid Bottle, the Lens

def battery():
    return art.battery_icon(0, 0)


def key_of(c, edge):
    return lambda: items.key(c, edge)


def bottle():
    return [rect(-7, -30, 14, 12, "#8a5a3b", WOOD_D, 2, r=3),
            path("M-7 -18 V-10 Q-22 -4 -22 10 V24 Q-22 30 -16 30 H16 Q22 30 22 24 V10 Q22 -4 7 -10 V-18 Z",
                 "#cfe6f280", WHITE, 3),
            path("M-20 6 Q0 0 20 6 V24 Q20 28 16 28 H-16 Q-20 28 -20 24 Z", "#6cc04ad0")]


def lens():
    return [circle(0, 0, 26, "#bfe3f2", "#5b8aa0", 5), circle(-8, -8, 7, "#ffffffc0"),
            rect(-6, 26, 12, 8, BRASS, BRASS_D, 2)]


ITEMS = {1: battery, 2: key_of(GOLD, GOLD_D), 3: key_of("#e4572e", "#9e3516"), 4: key_of(METAL, IRON),
         5: key_of(TEAL, TEAL_D), 6: bottle, 7: lens}


# ---- how a row of a table places something

# A sparkle that a prop's later picture brings (what an opened cupboard shows)
# was not there when the scene's props were bound: it starts itself while the
# glow is on.
GLOW_ITSELF = {"1": [{"if": "glitter_on", "do": ["unhide gliter", "play gliter 2"]}]}


def glint(at, frames=None):
    """The sparkle holder every prop and object carries (level.json's `glint` row)."""
    return dict(props.sparkle_holder("glint", L("Gliter"), at, frames=frames), actions=GLOW_ITSELF)


def shut_glint(at, frames=None):
    """An opener's sparkle holder: only while it is shut (what it held carries its own)."""
    return glint(at, (1, 1))


def spot(name, at, badge):
    """A close-up spot with what it shows of the close-up drawn inside it."""
    return props.inline(name, dict(props.spot_btn(150, 120, L("Gliter"), badge=badge), actions=GLOW_ITSELF), at)


# ---- what stands where: each room's scenery and its rows, in drawing order

ROOMS = {
    "main1": (art.scenery_main1, [
        stand("door1", "Symbol8_17", (860, 100)),
        stand("Symbol1_12", "Symbol1_12", (250, 150)),
        stand("Symbol1copy3_16", "Symbol1copy3_16", (300, 380)),
        way("main2", "right", (1100, 420)),
        stand("Symbol7copy3_68", "Note"),
    ]),
    "main2": (art.scenery_main2, [
        stand("Symbol12_77", "Symbol12_77", (150, 170)),
        stand("door2", "Symbol3_74", (560, 130)),
        spot("zoom1", (820, 150), art.covered_badge()),
        deco(art.code_card(ANSWER["Symbol11_112"], range(0, 3)), at=(770, 306)),
        way("main1", "left", (32, 420)), way("main6", "right", (1100, 420)),
    ]),
    "main3": (art.scenery_main3, [
        stand("wait", "Symbol2copy_86", (420, 150)),
        spot("zoom2", (900, 180), art.dials_badge("colours")),
        way("main2", "down", (592, 470)), way("main4", "right", (1100, 420)),
    ]),
    "main4": (art.scenery_main4, [
        spot("zoom4", (180, 140), art.dials_badge("numbers")),
        stand("Symbol42_106", "Symbol42_106", (470, 330)),
        stand("door3", "Symbol3copy_93", (800, 130)),
        loose(4, (370, 272)),
        way("main3", "left", (32, 420)),
    ]),
    "main5": (art.scenery_main5, [
        spot("zoom5", (150, 140), art.keypad_badge()),
        deco(art.code_card(ANSWER["Symbol11_112"], range(3, 6)), at=(40, 330)),
        stand("tube", "Symbol4_100", (510, 130)),
        stand("lens", "Symbol5_102", (700, 290)),
        way("main4", "down", (592, 470)),
    ]),
    "main6": (art.scenery_main6, [
        stand("Symbol26copy4_110", "Symbol26copy4_110", (540, 200)),
        stand("door4", "Symbol41_108", (500, 160)),
        stand("Symbol42copy_107", "Symbol42copy_107", (880, 250)),
        way("main2", "left", (32, 420)),
    ]),
}

# Each close-up: the room whose wall it shows, and what stands on it.
CLOSEUPS = {
    "zoom1": ("main2", [deco(locks.recess(470, 108, 340, 360)), stand("Symbol11_112", "Symbol11_112", (470, 108))]),
    "zoom2": ("main3", [deco(locks.recess(290, 130, 700, 300)), stand("Symbol37copy_90", "Symbol37copy_90", (290, 130))]),
    "zoom3": ("main3", [deco(art.screen_clue(ANSWER["Symbol37_96"]))]),
    "zoom4": ("main4", [deco(locks.recess(375, 130, 530, 300)), stand("Symbol37_96", "Symbol37_96", (375, 130))]),
    "zoom5": ("main5", [deco(locks.recess(470, 108, 340, 360)),
                        stand("Symbol19copy4_105", "Symbol19copy4_105", (470, 108))]),
    "zoom6": ("main5", [deco(art.projection(ANSWER["Symbol37copy_90"]))]),
    "zoom7": ("main6", [deco(locks.recess(290, 130, 700, 300)), stand("Symbol44_145", "Symbol44_145", (290, 130))]),
}


# ---- what each hint picture marks
# Each tap spot of the rules: the opener, object or close-up button its rules wait for.
SPOT_MEANS = {
    1: "Symbol1_12", 2: "object1", 3: "Symbol1copy3_16", 5: "Symbol12_77", 6: "object2", 7: "zoom1",
    8: "zoom3", 9: "zoom2", 10: "object4", 11: "zoom4", 12: "zoom5", 13: "zoom6", 14: "zoom7", 15: "object7",
}
# Each navigation glow, in the scene where it is drawn: the way towards the
# room the rule sends the player to, or what to take in a close-up.
GLOW_MEANS = {
    ("main1", 15): "main2",
    ("main2", 16): "main1", ("main2", 17): "main6", ("main2", 18): "main3",
    ("main3", 19): "main2", ("main3", 20): "main4",
    ("main4", 21): "main3", ("main4", 22): "main5", ("main4", 35): "main5",
    ("main5", 23): "main4",
    ("main6", 24): "main2",
    ("zoom1", 1): "Symbol11_112", ("zoom2", 2): "object3", ("zoom4", 3): "object5", ("zoom5", 4): "object6",
}

SOUNDS = {
    "bgSound": {"kind": "music", "tempo": 84, "volume": 0.4,
                "notes": [["E4", 1], ["G4", 1], ["B4", 1], ["A4", 1], ["G4", 2], ["D4", 2]],
                "pads": [["E2 B2", 4], ["C3 G3", 4]]},
    "but": {"kind": "click", "frequency": 900},
    "but1": {"kind": "click", "frequency": 1300},
    "but2": {"kind": "click", "frequency": 2400},
    "short": {"kind": "whoosh", "durationMs": 220},
    "close": {"kind": "tone", "frequency": "A4", "endFrequency": "D4", "durationMs": 160},
    "itemcollect": {"kind": "coin"},
    "fit": {"kind": "chime", "notes": ["D5", "A5"], "durationMs": 700},
}


# ---- the symbols

def shared():
    """Items, buttons, spots, dials and messages the scenes place."""
    for i, icon in ITEMS.items():
        L.add("Obj%d" % i, items.object_symbol(icon, glint))
    L.add("Items", items.items_symbol(ITEMS))
    for d in ("left", "right", "up", "down"):
        L.add("Arrow_" + d, props.arrow_btn(d))
    L.add("Gliter", props.sparkle_symbol())
    L.add("Close", props.close_btn())
    L.add("DialNumbers", locks.dial(10, lambda k: art.number_face(k)))
    L.add("DialColours", locks.dial(6, lambda k: art.colour_face(k)))
    L.add("DialShapes", locks.dial(5, lambda k: art.shape_face(k)))
    # The battery machine's message sits above it, clear of the display.
    L.add("Msg_wait", props.message("level03.cap.msg_wait"))
    L.add("Vignette", {"pointer": False, "shapes": vignette()})


def level_props():
    L.add("Note", props.note("level03.note.title", "level03.note.text", "level03.note.ok"))
    # The front door: it swings open over 2 to 20 onto the garden at dusk.
    L.add("Symbol8_17", props.door(220, 330, colour="#6e4f38", frames=21, hit_name="hit2", glint=glint))
    # The hall's wall cupboard and the locker by the desk: a Battery in each.
    L.add("Symbol1_12", props.cabinet(170, 140, "#7a6a9a", [loose(1, (85, 70), frames=[2, 15])], frames=15,
                                      glint=shut_glint))
    L.add("Symbol1copy3_16", props.cabinet(200, 110, WOOD, [loose(11, (100, 55), frames=[2, 15])], frames=15,
                                           glint=shut_glint))
    # The store room's locker with a Key, and the door to the machine room.
    L.add("Symbol12_77", props.cabinet(180, 230, "#5f7f6e", [loose(2, (90, 115), frames=[2, 15])], frames=15,
                                       glint=shut_glint))
    L.add("Symbol3_74", props.door(180, 300, colour="#5f6f7f", exit=("main3", L("Arrow_up"), (42, 110)),
                                   hit_name="hit2", glint=glint))
    # The machine room's battery holder: its screen is the number lock's clue.
    L.add("Symbol2copy_86", art.battery_machine(("tx", L("Msg_wait"), (0, -120)),
                                                spot("zoom3", (44, 34), art.screen_badge()), glint))
    # The chemistry room's door to the optics room, and a cupboard of spare flasks under the bench.
    L.add("Symbol3copy_93", props.door(180, 300, colour="#8a5a3b", exit=("main5", L("Arrow_up"), (42, 110)),
                                       hit_name="hit2", glint=glint))
    L.add("Symbol42_106", props.cabinet(180, 100, "#6d7f5a", [
        deco(art.flask(50, 86, "#e4572e", 50) + art.flask(130, 86, "#3f8fd6", 60), frames=[5, 5])], glint=shut_glint))
    # The optics room: the tube shows the shape lock's answer, the projector the colour lock's.
    L.add("Symbol4_100", art.tube(glint, art.tube_clue(ANSWER["Symbol44_145"])))
    L.add("Symbol5_102", art.projector(spot("zoom6", (260, -164), art.projection_badge()), glint))
    # The archive: the shape lock's box behind a barred gate, and a drawer of old papers.
    L.add("Spot_box", dict(props.spot_btn(150, 120, L("Gliter"), badge=art.dials_badge("shapes")), actions=GLOW_ITSELF))
    L.add("Symbol26copy4_110", props.reveal_box("zoom7", L("Spot_box"), [loose(7, (100, 85))], frames=5))
    L.add("Symbol41_108", props.gate(280, 260, (), frames=5, hit_name="hit2", glint=glint))
    L.add("Symbol42copy_107", props.cabinet(180, 120, "#7a6a5a", [
        deco([rect(30, 40 + 10 * i, 120, 50, "#f2e6c8", "#b9b3a6", 2) for i in range(3)], frames=[5, 5])],
        glint=shut_glint))


def puzzles():
    # Puzzle 5: the covered keypad; opened, it shows the other keypad's code.
    L.add("Symbol11_112", art.covered_keypad(glint, glint, ANSWER["Symbol19copy4_105"]))
    # Puzzle 4: the five-digit keypad, with the Liquid Bottle behind it.
    L.add("Symbol19copy4_105", art.plain_keypad(loose(6, (150, 180), 1.6), glint))
    # Puzzle 1: three number dials, the Key of the optics room's door behind them.
    L.add("Symbol37_96", art.dial_lock(3, L("DialNumbers"), loose(5, (265, 150), 1.6), glint))
    # Puzzle 2: four colour dials, the front door's Key behind them.
    L.add("Symbol37copy_90", art.dial_lock(4, L("DialColours"), loose(3, (350, 150), 1.6), glint))
    # Puzzle 3: four shape dials; opened, the room shows the archive with its box open.
    L.add("Symbol44_145", art.dial_lock(4, L("DialShapes"), None, glint))


def scenes():
    for room, (scenery, rows) in ROOMS.items():
        L.add("Main" + room[4:], {"shapes": scenery(), "children": [child(None, L("Vignette"), pointer=False)] + rows})
    for label, (room, kids) in CLOSEUPS.items():
        L.S.setdefault(L("Back_" + room), {"pointer": False, "shapes": closeup_back(art.LOOKS[room])})
        L.add("Zoom" + label[4:], {"children": [child(None, L("Back_" + room), pointer=False)] + kids +
                                   [stand("backbtn", "Arrow_down", (592, 476))]})


def start_end_missions():
    L.add("Title", props.start_title("level03.title"))
    L.add("Start", props.start_menu(art.start_garden(), "level03.cap.level3", L("Title"),
                                      corners=lambda cx, cy: [poly(star_points(cx, cy, 14, 6), GOLD_D)]))
    L.add("End", {"shapes": [rect(0, 0, 1280, 720, {"linear": [0, 0, 0, 720], "stops": [[0, "#2f3e4e"],
                                                                                       [1, "#e6a66b"]]})]})
    L.add("Mark", {"frames": 2, "stop": [1, 2], "shapes": [
        rect(0, 0, 44, 44, WHITE, INK, 3, r=8),
        dict(poly([(8, 22), (18, 34), (38, 8), (18, 26)], LEAF, LEAF_D, 2), frames=[2, 2])]})
    L.add("Banner", {"frames": 3, "stop": [1, 2, 3],
                     "shapes": [rect(0, 0, 600, 70, c, shade(c, 0.7), 3, r=16, frames=[f, f])
                                for f, c in enumerate([GOLD, TEAL, LEAF], start=1)],
                     "children": [child("txt", None, (0, 16), variants="level03.missions.title",
                                        text={"size": 32, "bold": True, "color": INK, "width": 600,
                                              "align": "center"})]})
    L.add("Missions", {"children": [
        deco([rect(0, 0, 1280, 720, "#0b1016b3"), rect(340, 150, 600, 380, SLATE, BG, 3, r=16)]),
        child("mpan", None, (340, 150), children=[stand("Tbtn", "Banner")]),
        child("Mission1", None, (390, 262), children=[stand("a1", "Mark")]),
        child("txt", None, (450, 268), variants="level03.mission1",
              text={"size": 26, "color": WHITE, "width": 440, "align": "left"}),
        child("Mission2", None, (390, 352), children=[stand("a1", "Mark")]),
        child("txt1", None, (450, 358), variants="level03.mission2",
              text={"size": 26, "color": WHITE, "width": 440, "align": "left"}),
        stand("btclose", "Close", (896, 120)),
    ]})


def code_page(code, page, box=hints.PAGE, cell=64, gap=12):
    """A page with a keypad's answer: the code in the keypad's display, then enter."""
    x, y, w, h = box
    n = len(code)
    strip_w = n * cell + (n - 1) * gap
    x0 = x + (w - strip_w - 100) / 2
    mid = hints.page_middle(box)
    s = art.code_strip(code, (x0, mid - cell / 2), cell=cell, gap=gap, size=46)
    ex = x0 + strip_w + 36
    s += [rect(ex, mid - 32, 64, 64, TEAL_D, WHITE, 3, r=14),
          {"path": "M%g %gl10 10l18 -20" % (ex + 18, mid), "stroke": WHITE, "sw": 7}]
    return fr(s, page)


def hint_art():
    """The room clip: the hint overlays, and the puzzle hint pages, each in the
    puzzle's own look: 1 the covered keypad's code (zoom1), 2 the colour dials
    (zoom2), 3 the number dials (zoom4), 4 the five-digit code (zoom5), 5 the
    shape dials (zoom7)."""
    pages = sorted({n for kind, n, _ in hints.hint_rules(L.level) if kind == "page"})
    assert pages == [1, 2, 3, 4, 5], pages
    sym = hints.page_card(5, L("Close"))
    sym["shapes"] += code_page(ANSWER["Symbol11_112"], 1)
    sym["shapes"] += hints.page_dials(ANSWER["Symbol37copy_90"], lambda k, x, y: art.colour_face(k, x, y, 40), 2)
    sym["shapes"] += hints.page_dials(ANSWER["Symbol37_96"], lambda k, x, y: art.number_face(k, x, y, 50), 3, step=140)
    sym["shapes"] += code_page(ANSWER["Symbol19copy4_105"], 4)
    sym["shapes"] += hints.page_dials(ANSWER["Symbol44_145"], lambda k, x, y: art.shape_face(k, x, y, 34), 5)
    L.add("HintPages", sym)
    clip = hints.clip(L.S, L.level, L.prefix, SPOT_MEANS, GLOW_MEANS)
    # The room clip carries a Home_btn that the level gives no part: nothing
    # to see or tap, so no button that does nothing is ever shown.
    clip["children"].append(child("Home_btn", None, (0, 0), pointer=False, shapes=[]))
    L.add("Clip", clip)


def library():
    shared()
    level_props()
    puzzles()
    scenes()
    start_end_missions()
    hint_art()
    L.sounds = SOUNDS
    return L


if __name__ == "__main__":
    print("wrote", library().write())
