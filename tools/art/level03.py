#!/usr/bin/env python3
"""Level 3's art on the kit's level base (kit/level.py): the tables below,
its own drawings (level03_art.py) and its texts (texts/level03.json).

The story: the inventor's laboratory has sealed itself. The entrance hall
(main1) has the front door and two cupboards with Batteries; the store room
(main2) a locker with a Key, the door to the machine room and a covered
keypad; the machine room (main3) the battery machine whose screen gives a
dial code, and the colour lock; the chemistry room (main4) a Key on the
bench, the number lock and the door to the optics room (main5), where the
five-digit keypad, the glass tube and the lens projector stand; the archive
(main6) keeps its rolled plans behind a barred gate, and the shape lock's
box in the wall beside it, where it can be reached from the start.
"""

import sys

sys.dont_write_bytecode = True
from kit.level import *  # noqa: E402,F401,F403
import level03_art as art  # noqa: E402

L = Level("level03", "L3_", art)
loose, stand, way, glint, shut_glint = L.loose, L.stand, L.way, L.glint, L.shut_glint
ANSWER = {name: row.get("answer") or [int(c) for c in row["code"]] for name, row in L.puzzle.items()}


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

def spot(name, at, badge):
    """A close-up spot; a prop's later picture brings some, so each starts its sparkle itself."""
    return L.spot(name, at, 150, 120, badge, itself=True)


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
        stand("door4", "Symbol41_108", (410, 160)),
        stand("Symbol26copy4_110", "Symbol26copy4_110", (700, 190)),
        stand("Symbol42copy_107", "Symbol42copy_107", (950, 250)),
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

SOUNDS = sounds(tempo=84, volume=0.4, notes=[["E4", 1], ["G4", 1], ["B4", 1], ["A4", 1], ["G4", 2], ["D4", 2]],
                pads=[["E2 B2", 4], ["C3 G3", 4]], clicks=(900, 1300, 2400), whoosh=220, close=("A4", "D4", 160),
                fit=(("D5", "A5"), 700))


# ---- the symbols

def shared():
    """Items, buttons, spots, dials and messages the scenes place."""
    L.basics(ITEMS)
    L.add("DialNumbers", locks.dial(10, lambda k: art.number_face(k)))
    L.add("DialColours", locks.dial(6, lambda k: art.colour_face(k)))
    L.add("DialShapes", locks.dial(5, lambda k: art.shape_face(k)))
    # The battery machine's message sits above it, clear of the display.
    L.add("Msg_wait", props.message("level03.cap.msg_wait"))
    L.vignette()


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
    # The archive: the barred alcove of plans the Key opens, the shape lock's box
    # beside it (its spot never behind the bars), and a drawer of old papers.
    L.add("Spot_box", L.spot_symbol(150, 120, art.dials_badge("shapes"), itself=True))
    L.add("Symbol26copy4_110", props.reveal_box("zoom7", L("Spot_box"), [loose(7, (100, 85))], frames=5))
    L.add("Symbol41_108", props.gate(240, 260, art.plans_alcove(240, 260), frames=5, hit_name="hit2", glint=glint))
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




def hint_pages():
    """The puzzle hint pages, each in the puzzle's own look: 1 the covered
    keypad's code (zoom1), 2 the colour dials (zoom2), 3 the number dials
    (zoom4), 4 the five-digit code (zoom5), 5 the shape dials (zoom7)."""
    sym = L.hint_card(5)
    sym["shapes"] += code_page(ANSWER["Symbol11_112"], 1)
    sym["shapes"] += hints.page_dials(ANSWER["Symbol37copy_90"], lambda k, x, y: art.colour_face(k, x, y, 40), 2)
    sym["shapes"] += hints.page_dials(ANSWER["Symbol37_96"], lambda k, x, y: art.number_face(k, x, y, 50), 3, step=140)
    sym["shapes"] += code_page(ANSWER["Symbol19copy4_105"], 4)
    sym["shapes"] += hints.page_dials(ANSWER["Symbol44_145"], lambda k, x, y: art.shape_face(k, x, y, 34), 5)
    return sym


def no_home(clip):
    """The room clip carries a Home_btn that the level gives no part: nothing
    to see or tap, so no button that does nothing is ever shown."""
    clip["children"].append(child("Home_btn", None, (0, 0), pointer=False, shapes=[]))


if __name__ == "__main__":
    L.main([shared, level_props, puzzles], ROOMS, CLOSEUPS,
           start=dict(backdrop=art.start_garden(), end=("#2f3e4e", "#e6a66b")),
           pages=hint_pages, spot_means=SPOT_MEANS, glow_means=GLOW_MEANS, sounds=SOUNDS, clip=no_home)
