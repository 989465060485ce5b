#!/usr/bin/env python3
"""Level 1's art on the kit's level base (kit/level.py): the tables below,
its own drawings (level01_art.py) and its texts (texts/level01.json).

The story: you wake in a farmyard shed (main1). A wagon is missing its hitch
pin, the shed door is locked; an archer statue (main2) wants 25 arrows; a
lever stone and a blocked cave (main3); the cage gate out (main4); a crate
(main5); a hall of cabinets (main6); a study with the three-dial lock (main7);
the workshop with the button lock, the four-dial lock and the star board
(main8). Side rooms main9 to main12 hold only scenery.
"""

import sys

sys.dont_write_bytecode = True
from kit.level import *  # noqa: E402,F401,F403
import level01_art as art  # noqa: E402

L = Level("level01", "L1_", art)

# Item N's icon: picture N of the item symbol, and every loose object giving it.
ITEMS = {1: items.pin, 2: items.barrel, 3: items.arrow, 4: items.key, 5: items.iron_key, 6: items.star,
         7: items.crowbar, 8: items.matchbox, 9: items.pliers, 10: items.bomb, 11: items.torch}


# ---- how a row of a table places something

loose, stand, way, glint = L.loose, L.stand, L.way, L.glint


def spot(name, at, badge, big=False, badge_at=(0, 0)):
    """A close-up spot with what it shows of the close-up drawn inside it, so
    both go when the spot is hidden and its magnifier badge stays on top."""
    w, h = (150, 120) if big else (110, 90)
    return L.spot(name, at, w, h, placed(art.badge_shapes(badge), *badge_at))


def workshop_loose():
    """The workshop's loose Crowbar, Match Box, Plier and five Arrows, in each of
    its close-ups too, along the edges, clear of the controls and the back button."""
    at = [(130, 200), (130, 320), (130, 440), (1090, 200), (1090, 320), (1090, 440), (420, 532), (860, 532)]
    return [loose(n, xy, scale=1.3) for n, xy in zip((7, 8, 9, 49, 50, 51, 52, 53), at)]


def press_clue(place, number):
    return art.press_plate(place, number, props.say("level01.cap.press%d" % place, 390, 194, 500, size=34))


# ---- what stands where: each room's scenery and its rows, in drawing order

ROOMS = {
    "main1": (art.scenery_main1, [
        stand("paral", "Wagon", (100, 300)),
        stand("door1", "Door1", (860, 110)),
        spot("zoom1", (500, 450), "wheel", big=True, badge_at=(15, 0)),
        loose(3, (690, 500)), loose(31, (320, 150)),
        way("main2", "right", (1100, 420)),
        stand("Home_btn", "Home", (32, 116)),
        stand("note", "Note"),
    ]),
    "main2": (art.scenery_main2, [
        stand("man1", "Archer", (450, 110)),
        stand("chest", "Chest", (140, 340)),
        spot("zoom2", (820, 200), "note"),
        loose(33, (920, 480)), loose(34, (380, 500)),
        way("main1", "left", (32, 240)), way("main3", "right", (1100, 420)), way("main9", "up", (1000, 120)),
    ]),
    "main3": (art.scenery_main3, [
        stand("stone", "Stone", (110, 150)),
        stand("cave", "Cave", (700, 150)),
        stand("chest", "Barrel1", (520, 330)),
        loose(36, (1000, 480)), loose(37, (460, 520)),
        way("main2", "left", (32, 430)), way("main10", "right", (1100, 420)),
    ]),
    "main4": (art.scenery_main4, [
        stand("cage", "Cage", (490, 116)),
        spot("zoom12", (140, 300), "exit"),
        way("main3", "down", (592, 480)),
    ]),
    "main5": (art.scenery_main5, [
        stand("box", "Crate", (440, 260)),
        stand("cupboard", "Cupboard", (140, 200)),
        spot("zoom3", (800, 140), "note"),
        spot("zoom13", (960, 280), "sack"),
        spot("zoom14", (140, 440), "stone"),
        loose(38, (780, 500)), loose(39, (1000, 500)), loose(40, (360, 160)),
        way("main3", "up", (592, 110)), way("main6", "right", (1100, 420)), way("main11", "left", (32, 300)),
    ]),
    "main6": (art.scenery_main6, [
        stand("cabinet", "Cabinet", (120, 200)),
        stand("hatch", "Hatch", (880, 150)),
        spot("zoom4", (400, 140), "note"),
        spot("zoom5", (580, 140), "code"),
        spot("zoom15", (420, 420), "plant"),
        loose(42, (800, 480)), loose(43, (300, 520)), loose(44, (1020, 500)),
        way("main5", "left", (32, 420)), way("main12", "down", (592, 460)),
    ]),
    "main7": (art.scenery_main7, [
        stand("safe1", "Rev7", (680, 220)),
        deco(art.shape_lock_clue({1: 3}, locks.badge, locks.face), at=(180, 118)),
        stand("drawer1", "Drawer", (120, 360)),
        stand("drawer2", "Drawer2", (300, 360)),
        spot("zoom6", (980, 160), "stars"),
        loose(46, (1000, 500)),
        way("main6", "down", (592, 470)),
    ]),
    "main8": (art.scenery_main8, [
        deco(art.shape_lock_clue({2: 2, 3: 4}, locks.badge, locks.face), at=(40, 120)),
        stand("rev9", "Rev9", (380, 130)),
        stand("rev10", "Rev10", (610, 130)),
        stand("rev11", "Rev11", (840, 130)),
        spot("zoom8", (980, 330), "note"),
        loose(7, (140, 350)), loose(8, (300, 350)), loose(9, (460, 350)),
        loose(49, (760, 380)), loose(50, (820, 500)), loose(51, (160, 500)), loose(52, (420, 520)),
        loose(53, (1040, 480)),
        way("main1", "down", (592, 470)),
    ]),
    "main9": (art.scenery_main9, [way("main2", "down", (592, 470))]),
    "main10": (art.scenery_main10, [way("main3", "left", (32, 300))]),
    "main11": (art.scenery_main11, [way("main5", "right", (1100, 420))]),
    "main12": (art.scenery_main12, [way("main6", "up", (592, 110))]),
}

# Each close-up: the room whose wall it shows, what lies on it, and shapes under
# it all (a shadow).
CLOSEUPS = {
    "zoom1": ("main1", [stand("wheel", "Wheel", (490, 140)), loose(5, (920, 380), 1.4), loose(3, (220, 400), 1.3),
                        loose(31, (900, 180), 1.3)], [shadow(640, 452, 170, 16)]),
    "zoom2": ("main2", [press_clue(1, 6), loose(33, (300, 420), 1.3), loose(34, (980, 420), 1.3)], []),
    "zoom3": ("main5", [press_clue(2, 1), loose(38, (300, 420), 1.3), loose(39, (980, 420), 1.3),
                        loose(40, (980, 200), 1.3)], []),
    "zoom4": ("main6", [press_clue(3, 3), loose(42, (300, 420), 1.3), loose(43, (980, 420), 1.3),
                        loose(44, (980, 200), 1.3)], []),
    "zoom5": ("main6", [deco(art.four_dial_code([5, 4, 3, 2], locks.badge, locks.digit)),
                        loose(42, (160, 420), 1.3), loose(43, (1120, 420), 1.3), loose(44, (160, 220), 1.3)], []),
    "zoom6": ("main7", [art.star_chart((6, 9, 17, 20), props.say("level01.cap.light_stars", 280, 160, 720, 28, GOLD)),
                        loose(46, (160, 420), 1.3)], []),
    "zoom7": ("main7", [deco(locks.recess(320, 100, 640, 360)), stand("lock", "Lock3", (320, 100)),
                        loose(46, (160, 420), 1.3)], []),
    "zoom8": ("main8", [press_clue(4, 4)] + workshop_loose(), []),
    "zoom9": ("main8", [deco(locks.recess(320, 100, 640, 360)), stand("panel", "Panel", (320, 100))] +
              workshop_loose(), []),
    "zoom10": ("main8", [deco(locks.recess(280, 100, 720, 360)), stand("lock", "Lock4", (280, 100))] +
               workshop_loose(), []),
    "zoom11": ("main8", [deco(locks.recess(270, 108, 740, 360)), stand("star", "StarBoard", (270, 108))] +
               workshop_loose(), []),
    "zoom12": ("main4", [deco(art.exit_sign())], []),
    "zoom13": ("main5", [deco(art.flour_sack())], []),
    "zoom14": ("main5", [deco(art.boulder())], []),
    "zoom15": ("main6", [deco(art.potted_plant())], []),
}


# ---- what each hint picture marks
# Each spot of the rules: the object its rules wait for, or the close-up
# button that leads to the clue or puzzle they wait for.
SPOT_MEANS = {
    1: "zoom1", 2: "zoom2", 3: "zoom3", 4: "zoom4", 5: "zoom5", 6: "zoom6", 7: "object61",
    8: "zoom8", 9: "zoom9", 10: "zoom10", 11: "zoom11",
    21: "object31", 22: "object3", 23: "object33", 24: "object34", 25: "object32",
    26: "object36", 27: "object37", 28: "object35",
    29: "object38", 30: "object39", 31: "object40", 32: "object41", 33: "object6",
    34: "object42", 35: "object43", 36: "object44", 37: "object45",
    38: "object46", 39: "object47", 40: "object48",
    41: "object49", 42: "object50", 43: "object51", 44: "object52", 45: "object53",
    46: "object7", 47: "object8", 48: "object9", 49: "object2",
}
# Each scene glow, in the scene where its rule runs: the spot, or the exit
# towards the room where the rule's goal lies.
GLOW_MEANS = {
    ("zoom1", 1): "object5", ("zoom1", 2): "object1",
    ("main6", 3): "hatch", ("main6", 50): "main7", ("main6", 51): "main5",
    ("iner1", 4): "matchbox", ("iner1", 5): "object11",
    ("main1", 41): "main2", ("main1", 42): "main8",
    ("main2", 43): "main3", ("main2", 44): "main1", ("main2", 55): "object4",
    ("main3", 45): "main5", ("main3", 46): "main2", ("main3", 56): "main4",
    ("main4", 47): "main3", ("main5", 48): "main6", ("main5", 49): "main3",
    ("main7", 52): "main6", ("main8", 53): "main1",
}

SOUNDS = sounds(tempo=96, volume=0.4, notes=[["A3", 1], ["C4", 1], ["E4", 1], ["D4", 1], ["C4", 2], ["E4", 2]],
                pads=[["A2 E3", 4], ["F2 C3", 4]])


# ---- the symbols

def shared():
    """Items, buttons, spots, dials and messages the scenes place."""
    L.basics(ITEMS)
    L.add("Spot", props.spot_btn(150, 120, L("Gliter")))
    L.add("SpotS", props.spot_btn(110, 90, L("Gliter")))
    L.add("Dial3", locks.dial(5, lambda k: locks.face(k)))
    L.add("Dial4", locks.dial(6, lambda k: locks.digit(k)))
    L.add("Home", props.home_btn())
    L.title()
    L.add("Msg_pin", props.message("level01.cap.msg_pin"))
    # The door's bubble sits lower and to the left, clear of the display's coins.
    L.add("Msg_door", props.message("level01.cap.msg_door", dx=-250, dy=40))
    L.add("Msg_archer", props.message("level01.cap.msg_archer"))
    # The room message of main3: the lever (2..25), the cave (26..50).
    L.add("Msg_lever", props.message("level01.cap.msg_lever"))
    # The cave's bubble sits over it, clear of the display's column of buttons.
    L.add("Msg_cave", props.message("level01.cap.msg_cave"))
    L.vignette()


def level_props():
    L.add("Wagon", art.wagon(loose(2, (150, 18)), ("tx", L("Msg_pin"), (60, -110)), glint))
    L.add("Door1", props.door(200, 330, exit=("main8", L("Arrow_up"), (52, 150)),
                              message=("tx", L("Msg_door"), (-60, -40)), glint=glint))
    L.add("Note", props.note("level01.note.title", "level01.note.text", "level01.note.ok"))
    L.add("Wheel", art.wheel(loose(1, (150, 150), 1.4),
                             props.say("level01.cap.nut_loose", -160, 304, 620, color=WHITE), glint))
    L.add("Archer", art.archer(loose(4, (40, 280)), ("tx", L("Msg_archer"), (180, -6)), glint))
    L.add("Chest", props.cabinet(200, 130, WOOD, [loose(32, (100, 70), frames=[2, 5])], glint=glint))
    # The stone's and the cave's bubbles: each its own, where the room's one was.
    L.add("Stone", art.lever_stone(way("main5", "down", (112, 250)), ("tx", L("Msg_lever"), (270, -30)), glint))
    L.add("Cave", art.cave(way("main4", "up", (72, 120)), ("tx", L("Msg_cave"), (-40, -40)), glint))
    L.add("Barrel1", props.cabinet(150, 150, "#7a4a2e", [loose(35, (75, 75), frames=[2, 5])], glint=glint))
    view, lit = art.country(364)
    L.add("Cage", props.gate(300, 364, view, lit, glint=glint))
    L.add("Crate", art.crate(loose(6, (130, 120)), glint))
    L.add("Cupboard", props.cabinet(180, 200, "#6d7f5a", [loose(41, (90, 100), frames=[2, 5])], glint=glint))
    L.add("Cabinet", props.cabinet(170, 210, "#7a6a9a", [loose(45, (85, 105), frames=[2, 5])], glint=glint))
    L.add("Hatch", props.cabinet(220, 260, DWOOD, [way("main7", "up", (62, 100), frames=[5, 5])], knob=True,
                                 glint=glint, way_through=True))
    L.add("Drawer", props.cabinet(160, 110, WOOD, [loose(47, (80, 55), frames=[2, 5])], glint=glint))
    L.add("Drawer2", props.cabinet(160, 110, WOOD, [loose(48, (80, 55), frames=[2, 5])], glint=glint))
    L.add("Rev7", art.study_safe(loose(61, (120, 100)), stand("zoom7", "Spot", (45, 40))))
    # The workshop's three boxes: each shows on its door what its puzzle is.
    L.add("Rev9", props.reveal_box("zoom9", L("Spot"), [loose(62, (100, 85))], decor=[
        deco([circle(50 + 50 * (i % 3), 60 + 50 * (i // 3), 16, SLATE, WHITE, 2) for i in range(6)], frames=[1, 1])]))
    L.add("Rev10", props.reveal_box("zoom10", L("Spot"), [loose(63, (100, 85))], decor=[
        deco([circle(45 + 37 * i, 85, 16, "#f5f3ee", BRASS_D, 2) for i in range(4)], frames=[1, 1])]))
    L.add("Rev11", props.reveal_box("zoom11", L("Spot"), [loose(10, (70, 85)), loose(54, (140, 85))], frames=3,
                                    mid=[poly(star_points(50 + 33 * i, 85, 14, 6), GOLD, GOLD_D, 2) for i in range(4)],
                                    decor=[deco([poly(star_points(50 + 33 * i, 85, 14, 6), DARK, "#9aa4ad", 2)
                                                 for i in range(4)], frames=[1, 1])]))
    L.add("MatchDrawer", art.match_drawer(loose(11, (280, 130), scale=2, rotation=90), glint))


def puzzles():
    # Puzzle 1: the three-dial shape lock, in its own brass.
    shape = art.SHAPE_LOCK
    L.add("Lock3", locks.lock_case(640, 360, locks.on_first(
        [stand("N%d" % (i + 1), "Dial3", (160 + 160 * i, 170)) for i in range(3)]),
        [deco([sh for i in range(3) for sh in locks.badge(locks.numeral(i + 1), 160 + 160 * i, 278, shape["edge"])],
              frames=[1, 1])], fill=shape["fill"], edge=shape["edge"], inner=shape["inner"], glint=glint))
    # Puzzle 2: six numbered buttons, pressed 6, 1, 3, 4; each sinks as it is pressed.
    L.add("Panel", locks.lock_case(640, 360, locks.on_first(
        locks.button_row(range(1, 7), ["N%d" % n for n in range(1, 7)], (140, 70))), glint=glint))
    # Puzzle 4: four digit dials, grey iron.
    L.add("Lock4", locks.lock_case(720, 360, locks.on_first(
        [stand("N%d" % (i + 1), "Dial4", (120 + 160 * i, 170)) for i in range(4)]),
        [deco([sh for i in range(4) for sh in locks.badge(locks.numeral(i + 1), 120 + 160 * i, 278)], frames=[1, 1])],
        glint=glint))
    # Puzzle 3: the star board: 4 sockets for the Stars (1), then 24 tiles (2), opening (3..5).
    L.add("Tile", {"frames": 2, "stop": [1, 2], "hand": True, "childrenPointer": False,
                   "shapes": [rect(0, 0, 80, 66, "#3d4f63", "#9aa4ad", 2, r=8), hit(0, 0, 80, 66)] +
                   fr([poly(star_points(40, 33, 28, 12), GOLD, GOLD_D, 2)], 2)})
    # Picture 1 is a tray with a hollow for each Star; picture 2 the board of tiles.
    L.add("StarBoard", {"frames": 5, "stop": [1, 2, 5], "children": [
        deco([rect(0, 0, 740, 360, BG, GOLD, 5, r=18)], frames=[2, 5]),
        art.star_tray(caption=props.say("level01.cap.place_stars", 20, 44, 700, 30, "#f2e6c8")),
        child(None, None, (0, 0), frames=[3, 5], pointer=False,
              keys=[[3, {"alpha": 0.3}], [4, {"alpha": 1, "tween": 1}]],
              shapes=[rect(0, 0, 740, 360, LEAF, LEAF_D, 6, r=18), ] + locks.tick(370, 180)),
        zone("hit1", (0, 0, 740, 360), (1, 1)),
    ] + locks.board_of(L("Tile"), ["N%d" % n for n in range(1, 25)], 6, (90, 50), (95, 74), frames=(2, 2)) +
        [glint((712, 30), (1, 2))]})


def hint_pages():
    """The puzzle hint pages, each in the puzzle's own pictures: 1 the buttons
    (zoom9), 2 the four dials (zoom10), 3 the three dials (zoom7), 4 the star
    board's tiles (zoom11)."""
    answer = {row[0]: row[2]["answer"] for row in L.level["puzzles"]}
    sym = L.hint_card(4)
    sym["shapes"] += hints.page_sequence(answer["zoom9"], 1)
    sym["shapes"] += hints.page_dials(answer["zoom10"], lambda k, x, y: locks.digit(k, x, y), 2)
    sym["shapes"] += hints.page_dials(answer["zoom7"], lambda k, x, y: locks.face(k, x, y), 3)
    sym["shapes"] += hints.page_grid(answer["zoom11"], 6, 4)
    return sym


def inner_view():
    # The Match Box up close, on a wooden table top.
    L.add("Iner1", {"shapes": art.table_top() + vignette("a0"),
                    "children": [stand("matchbox", "MatchDrawer", (360, 200)), stand("closeBtn1", "Close", (950, 130))]})


if __name__ == "__main__":
    # The level's own menu: the shed seen from the yard.
    L.main([shared, level_props, puzzles], ROOMS, CLOSEUPS, views=inner_view,
           start=dict(backdrop=art.start_yard(), end=("#fff6cc", "#9fe07c")),
           pages=hint_pages, spot_means=SPOT_MEANS, glow_means=GLOW_MEANS, sounds=SOUNDS)
