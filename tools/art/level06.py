#!/usr/bin/env python3
"""Level 6's art on the kit's level base (kit/level.py): the tables below,
its own drawings (level06_art.py) and its texts (texts/level06.json).

The story: a walk in the lake woods, and every gate has shut behind you.
The forest clearing with its mushroom chest, the hungry hedgehog and the
garden gate (main1); the old stone bridge with its lamp tablet and the
stepping stones that read its code (main2); the orchard with the apple tree,
the big-leaf plant, the well and the hedge gate, the carved stone and the
knife box (main3, zoom1, zoom2); the hedge garden's sun and moon arch
(main4); the walled flower garden, its two flower boxes, the caterpillar and
the wheel gate (main5, zoom3); the vegetable patch with the tool chest and
the soil mound (main6, zoom4); the lakeside hut and its sea chest (main7,
zoom5); the boathouse with its cupboard, locker, tackle box and diving
locker (main8, zoom6, zoom7); the camp at sunset with the fire, the tent,
the sign boards and the trail gate home (main9); and the lake shore with
the water barrel, the pier and the ball chest (main10, zoom8). Held items
looked at closely: the Stick (iner1), the Wallet (iner2), the Diving
Cylinder (iner3).
"""

import sys

sys.dont_write_bytecode = True
from kit.level import *  # noqa: E402,F401,F403
import level06_art as art  # noqa: E402

L = Level("level06", "L6_", art)
loose, stand, way, glint = L.loose, L.stand, L.way, L.glint

# Item N's icon: picture N of the item symbol, and every loose object giving it.
ITEMS = {1: lambda: art.mushroom(1), 2: lambda: art.mushroom(2), 3: lambda: art.mushroom(3),
         4: lambda: art.mushroom(4), 5: art.apple, 6: lambda: art.key(*art.KEY_COLOURS[6]), 7: art.apple,
         8: art.knife, 9: art.magnet, 10: art.leaf_icon, 11: lambda: art.key(*art.KEY_COLOURS[11]), 12: art.stick,
         13: art.shovel_head, 14: art.shovel, 15: lambda: art.key(*art.KEY_COLOURS[15]),
         16: lambda: art.ball(1), 17: lambda: art.ball(2), 18: lambda: art.ball(3), 19: lambda: art.ball(4),
         20: art.flask, 21: art.cylinder, 22: art.wallet, 23: lambda: art.key(*art.KEY_COLOURS[23]),
         24: lambda: art.flask(True), 25: art.goggle, 26: lambda: art.key(*art.KEY_COLOURS[26]), 27: art.masks}

# The hints as the overlays read them (runs written out).
HINTED = dict(L.level, hints={s: hints.chain_rows(L.level, r) for s, r in L.level["hints"].items()})

# The answers the clues and the hint pages draw, from level.json.
ANSWER = {name: row["answer"] for name, row in L.puzzle.items()}


def spot(name, at, badge, w=120, h=100):
    return L.spot(name, at, w, h, badge)


def controls(n, prefix="N"):
    return ["%s%d" % (prefix, k) for k in range(1, n + 1)]


# ---- the clues: each draws its lock's faces in the order the lock wants

def clue_mushrooms():
    """main1's signboard: the chest's eight presses, its Mushrooms left to right."""
    order = ANSWER["mash"]
    w, h = 360, 96
    s = [rect(40, h, 14, 60, art.BARK_D), rect(w - 54, h, 14, 60, art.BARK_D),
         rect(6, 8, w, h, "#00000040", r=12), rect(0, 0, w, h, "#c9a777", "#7a5a34", 4, r=12)]
    for i, k in enumerate(order):
        s += placed(art.mushroom(k), 30 + 43 * i, 50, 0.72)
    return deco(s)


def clue_stones():
    """main2's stepping stones: the tablet's eight buttons, left to right."""
    s = []
    for i, k in enumerate(ANSWER["Symbol20copy4_183"]):
        cx, cy = 110 + 150 * i, 520 - (i % 2) * 14
        s += art.rock(cx, cy, 104, 52, "#b9bfc4", "#6c7378") + [circle(cx, cy - 2, 22, SLATE, WHITE, 2)] + \
            locks.digit(k, cx, cy - 2, 30, GOLD)
    return deco(s)


def clue_sun_moon():
    """main4's plaque: the arch's six presses."""
    order = ANSWER["Symbol5_203"]
    w, h = 330, 90
    s = [rect(6, 8, w, h, "#00000045", r=14), rect(0, 0, w, h, "#3b3026", GOLD, 4, r=14),
         rect(w / 2 - 8, h, 16, 120, "#8a8f94", "#5c6268", 2)]
    for i, k in enumerate(order):
        s += [circle(42 + 49 * i, h / 2, 22, SLATE, WHITE, 2)] + art.sun_moon(k, 42 + 49 * i, h / 2, 24)
    return deco(s, at=(100, 250))


def clue_flowers():
    """main5's flower bed: the flower boxes' eight presses, left to right."""
    s = [rect(150, 500, 980, 64, art.SOIL, art.SOIL_D, 3, r=20)]
    for i, k in enumerate(ANSWER["Symbol6_210"]):
        s += art.stem_flower(220 + 120 * i, 548, art.FLOWERS[k - 1], 34, 18)
    return deco(s)


def clue_veg():
    """main6's vegetable bed: the tool chest's six wheels, left to right."""
    s = [rect(480, 270, 420, 80, "#5a3a24", "#3a2414", 3, r=16)]
    for i, k in enumerate(ANSWER["Symbol22copy12_221"]):
        s += art.veg_face(k, 520 + 68 * i, 310, 34)
    return deco(s)


def clue_wheels():
    """Inside each flower box: the gate's six wheels."""
    return placed(art.clue_plate([art.shape8(k, 0, 0, 24) for k in ANSWER["Symbol6copy5_217"]], "shapes",
                                 pitch=42, r=18, h=100, numbered=False), 6, 70)


def clue_knife_box():
    """zoom2's carved stone: the knife box's four wheels, in its wood."""
    return art.clue_plate([art.digit_face(k, 0, 0, 52) for k in ANSWER["Symbol22copy11_193"]], "digits", h=150,
                          pitch=130, r=44)


def clue_card_roman():
    """The card in the Wallet: the sea chest's six wheels, in its navy."""
    return art.clue_plate([art.roman_face(k, 0, 0, 30) for k in ANSWER["Symbol70_251"]], "roman", h=120,
                          pitch=70, r=30)


def clue_signs():
    """main9's sign post: two boards, each in the colours of the lock it
    opens (the diving locker's pips, the tackle box's letters)."""
    pips = art.clue_plate([art.pips_face(k, 0, 0, 32) for k in ANSWER["Symbol30copy4_259"]], "pips", pitch=76, r=28,
                          h=110)
    letters = art.clue_plate([art.letter_face(k, 0, 0, 40) for k in ANSWER["Symbol11copy3_264"]], "letters", pitch=76,
                             r=28, h=110)
    return deco([rect(170, 0, 16, 300, art.BARK, art.BARK_D, 2)] + placed(pips, 20, 20) + placed(letters, 20, 150))


# ---- what stands where: each room's scenery and its rows, in drawing order

def badge_of(symbol_shapes, w=120, h=100, s=0.3):
    return placed(symbol_shapes, w / 2, h / 2, s)


# What the close-up spots show of their close-ups (never the code itself).
STONE_BADGE = [rect(14, 22, 92, 62, "#aab0b5", "#6c7378", 3, r=20)] + [
    path("M%d 44 q6 -8 12 0 t12 0" % (24 + 24 * i), None, "#6c7378", 3) for i in range(3)] + [
    line(30, 64, 90, 64, "#6c7378", 3)]


def lock_badge(case, n, w=120, h=100):
    """A wheel lock seen from the room: its case in its colours and n blank drums."""
    fill, edge, _ = art.CASES[case]
    bw = 16 + 18 * n
    x0 = (w - bw) / 2
    return [rect(x0, 26, bw, 56, fill, edge, 3, r=8)] + [
        rect(x0 + 9 + 18 * i, 38, 12, 32, "#f2e6c8", INK, 1.5, r=3) for i in range(n)]

ROOMS = {
    "main1": (art.scenery_main1, [
        deco(clue_mushrooms()["shapes"], at=(440, 108)),
        stand("gate1", "Symbol6copy3_36", (880, 170)),
        stand("mash", "Symbol2_12", (440, 260)),
        stand("pat", "Symbol17copy2_33", (100, 450)),
        stand("app", "Symbol23_28", (50, 320)),
        loose(1, (380, 530)), loose(2, (820, 530)), loose(3, (150, 240)), loose(4, (1110, 500)),
        stand("Symbol7copy3_177", "Note"),
    ]),
    "main2": (art.scenery_main2, [
        clue_stones(),
        stand("Symbol20copy4_183", "Symbol20copy4_183", (360, 120)),
    ]),
    "main3": (art.scenery_main3, [
        stand("tree", "Symbol4_196", (30, 120)),
        stand("gate2", "Symbol6copy7_199", (930, 150)),
        stand("leaf", "Symbol26_190", (420, 250)),
        stand("well", "Symbol12_186", (660, 280)),
        spot("zoom2", (460, 112), STONE_BADGE),
        spot("zoom1", (620, 112), lock_badge("digits", 4)),
        loose(7, (140, 540)), loose(71, (290, 545)), loose(72, (430, 530)), loose(73, (600, 540)), loose(74, (930, 545)),
    ]),
    "main4": (art.scenery_main4, [
        clue_sun_moon(),
        stand("Symbol5_203", "Symbol5_203", (460, 110)),
    ]),
    "main5": (art.scenery_main5, [
        clue_flowers(),
        stand("Symbol6_210", "Symbol6_210", (70, 180)),
        stand("Symbol6copy24_115", "Symbol6copy24_115", (850, 180)),
        stand("Symbol6copy5_217", "Symbol6copy5_217", (450, 104)),
        stand("worm", "Symbol9copy4_205", (40, 130)),
        stand("b1", "Symbol42_208", (420, 400)),
        stand("b2", "Symbol42_208", (860, 400)),
    ]),
    "main6": (art.scenery_main6, [
        clue_veg(),
        # The twin of the garden's arch stands low by the path, the way back down to the garden.
        stand("Symbol5copy24_103", "Symbol5copy24_103", (200, 320), scale=0.55),
        stand("gate3", "Symbol6copy13_243", (920, 150)),
        stand("soil", "Symbol43copy_241", (520, 420)),
        spot("zoom4", (330, 150), lock_badge("veg", 6)),
        loose(12, (100, 520)),
    ]),
    "main7": (art.scenery_main7, [
        spot("zoom5", (440, 320), lock_badge("roman", 6)),
        way("main8", "right", (1100, 420)),
    ]),
    "main8": (art.scenery_main8, [
        deco([rect(120, 300, 200, 14, art.BARK, art.BARK_D, 2), rect(130, 314, 10, 40, art.BARK_D),
              rect(300, 314, 10, 40, art.BARK_D)]),
        loose(20, (220, 270)),
        stand("Symbol65_255", "Symbol65_255", (360, 150)),
        stand("self", "Symbol26copy_262", (620, 140)),
        spot("zoom7", (830, 170), lock_badge("pips", 4)),
        spot("zoom6", (830, 420), lock_badge("letters", 4)),
        way("main7", "left", (32, 300)), way("main9", "right", (1100, 420)),
    ]),
    "main9": (art.scenery_main9, [
        stand("gate4", "Symbol6copy14_275", (790, 150)),
        deco(clue_signs()["shapes"], at=(400, 110)),
        stand("Symbol72_272", "Symbol72_272", (90, 250)),
        stand("fire", "Symbol67_268", (440, 420)),
        way("main8", "left", (32, 300)), way("main10", "right", (1100, 420)),
    ]),
    "main10": (art.scenery_main10, [
        stand("jug", "Symbol12copy19_292", (150, 250)),
        stand("lake", "Symbol2copy_283", (620, 290)),
        spot("zoom8", (580, 318), badge_of([rect(-150, -80, 300, 160, "#6e8c9c", "#34505e", 8, r=14)] +
                                             [sh for k in range(4) for sh in [circle(-105 + 70 * k, 20, 24, art.BALLS[k][0], INK, 3)]],
                                             s=0.36)),
        way("main9", "left", (32, 300)),
    ]),
}

# Each close-up: the room whose look it borrows, what lies in it, and shapes under it all.
CLOSEUPS = {
    "zoom1": ("main3", [stand("Symbol22copy11_193", "Symbol22copy11_193", (420, 150))],
              [rect(420, 400, 440, 100, art.BARK, art.BARK_D, 4, r=20)]),
    "zoom2": ("main3", [deco(art.rock(640, 300, 640, 380, "#aab0b5", "#6c7378")),
                        deco(clue_knife_box(), at=(375, 200))], []),
    "zoom3": ("main5", [stand("Symbol6copy17_297", "Symbol6copy17_297", (220, 130))], []),
    "zoom4": ("main6", [stand("Symbol22copy12_221", "Symbol22copy12_221", (240, 130))], []),
    "zoom5": ("main7", [stand("Symbol70_251", "Symbol70_251", (240, 130))], []),
    "zoom6": ("main8", [stand("Symbol11copy3_264", "Symbol11copy3_264", (320, 130))], []),
    "zoom7": ("main8", [stand("Symbol30copy4_259", "Symbol30copy4_259", (320, 130))], []),
    "zoom8": ("main10", [stand("box", "Symbol22copy2_285", (340, 140))], []),
}

INNER = {
    "iner1": [stand("stick", "Symbol71_298", (640, 330))],
    "iner2": [stand("Symbol23copy_302", "Symbol23copy_302", (380, 180))],
    "iner3": [stand("pipe", "Symbol25copy4_304", (560, 350))],
}


# ---- what each hint picture marks
# Each spot of the rules: the object its rule waits for, or the prop or the
# close-up button to tap (59 and 55 mark the way towards main8).
SPOT_MEANS = {
    20: "object1", 21: "object2", 22: "object3", 23: "object4", 24: "object5", 25: "object6",
    27: "object7", 28: "object71", 29: "object72", 30: "object73", 31: "object74", 32: "object9", 2: "zoom2",
    1: "zoom1", 33: "object10", 34: "object11", 3: "zoom3", 40: "object12", 4: "zoom4", 41: "object15",
    5: "zoom5", 59: "main8", 42: "object20", 43: "Symbol65_255", 44: "object18", 60: "object22", 6: "zoom6",
    7: "zoom7", 45: "Symbol72_272", 46: "object19", 47: "object23", 55: "main8", 8: "zoom8", 50: "object24",
    51: "object26",
}
# Each scene glow, in the scene where its rule runs: the way on in a room,
# the thing to take or tap in a close-up or inner view.
GLOW_MEANS = {
    ("main1", 50): "main2", ("main2", 50): "main3", ("main3", 50): "main4", ("main4", 50): "main5",
    ("main5", 50): "main6", ("main6", 50): "main7", ("main7", 50): "main8", ("main9", 50): "main10",
    ("main8", 51): "main9", ("main10", 51): "main9",
    ("zoom1", 1): "object8", ("zoom4", 2): "object13", ("zoom5", 5): "object16", ("zoom6", 6): "object17",
    ("zoom7", 7): "object21", ("zoom8", 10): "object25", ("iner1", 21): "object14", ("iner2", 22): "mc",
    ("iner3", 25): "object27",
}

# The woods' sounds: a light pastoral tune, birdsong-bright clicks.
SOUNDS = sounds(tempo=96, volume=0.4, notes=[["G4", 1], ["B4", 1], ["D5", 2], ["C5", 1], ["A4", 1], ["B4", 2]],
                pads=[["G3 D4", 4], ["C3 G3", 4]], clicks=(None, 1500, 2400), whoosh=240, close=("A4", "D4", 180),
                fit=(("G5", "D6"), 700))


# ---- the symbols

def shared():
    """Items, buttons, spots, wheels and buttons' faces the scenes place."""
    L.basics(ITEMS, doorways=[("Doorway", props.doorway(140, 200)), ("DoorwayBack", props.doorway(140, 200, "down"))])
    L.title()
    L.vignette()
    L.add("DigitWheel", art.wheel(8, lambda k, x, y: art.digit_face(k, x, y, 50)))
    L.add("ShapeWheel", art.wheel(8, lambda k, x, y: art.shape8(k, x, y, 28)))
    L.add("VegWheel", art.wheel(4, lambda k, x, y: art.veg_face(k, x, y, 34)))
    L.add("RomanWheel", art.wheel(8, lambda k, x, y: art.roman_face(k, x, y, 34)))
    L.add("LetterWheel", art.wheel(8, lambda k, x, y: art.letter_face(k, x, y, 48)))
    L.add("PipsWheel", art.wheel(8, lambda k, x, y: art.pips_face(k, x, y, 36)))
    for k in range(1, 5):
        L.add("MushSocket%d" % k, art.mush_socket(k))
        L.add("BallSocket%d" % k, art.ball_socket(k))
    L.add("Lamp", locks.lamp(14))


def level_props():
    L.add("Note", props.note("level06.note.title", "level06.note.text", "level06.note.ok"))
    # main1: the mushroom chest, its lock of four Mushroom buttons, the hedgehog, its leaf pile, the gate.
    L.add("Symbol2_12", art.mush_chest(
        [stand("m%d" % k, "MushSocket%d" % k, (50 + 73 * (k - 1), 130)) for k in range(1, 5)],
        [props.inline("N%d" % k, art.face_button(placed(art.mushroom(k), 0, 0, 1.0), r=32), (18 + 73 * (k - 1), 98))
         for k in range(1, 5)],
        [loose(5, (160, 78))], glint))
    L.add("Symbol23_28", art.hedgehog(glint))
    L.add("Symbol17copy2_33", art.leaf_pile([loose(6, (90, 44))]))
    meadow = [path("M0 270 V120 Q130 40 260 120 V270 Z", grad(0, 60, 0, 270, "#e0f0d8", "#8fbf8a"))]
    L.add("Symbol6copy3_36", art.garden_gate(260, 270, meadow, ("main2", L("Doorway"), (60, 50)), "hit3", glint))
    # main3: the apple tree, the leaf plant, the well, the hedge gate.
    L.add("Symbol4_196", art.apple_tree([loose(9, (162, 236))], glint))
    L.add("Symbol26_190", art.big_leaf_plant([loose(10, (150, 220))], glint))
    L.add("Symbol12_186", art.stone_well([loose(11, (160, 142))], glint))
    garden = [path("M0 280 V140 Q130 50 240 140 V280 Z", grad(0, 60, 0, 280, "#f0d7b8", "#9fc680"))]
    L.add("Symbol6copy7_199", art.garden_gate(240, 280, garden, ("main4", L("Doorway"), (50, 60)), "hit3", glint,
                                              colour="#8a8a5a"))
    # main6: the soil mound, the shed's door to the lake path.
    L.add("Symbol43copy_241", art.soil_mound([loose(15, (110, 92))], glint))
    lake = [rect(0, 0, 220, 300, grad(0, 0, 0, 300, "#bfe0f0", "#4f9fc9"))]
    L.add("Symbol6copy13_243", art.garden_gate(220, 300, lake, ("main7", L("Doorway"), (40, 80)), "hit2", glint,
                                               colour="#a07a4a"))
    # iner1-3: the Stick, the Wallet, the Diving Cylinder up close.
    L.add("Symbol71_298", art.stick_view([loose(14, (0, 0), 4)], glint))
    L.add("Symbol23copy_302", art.wallet_view(placed(clue_card_roman(), 30, 90), glint))
    L.add("Symbol25copy4_304", art.cylinder_view([loose(27, (60, 0), 4)], glint))
    # main8: the cupboard, the locker.
    # Its sparkle only while it is shut: open, it has nothing more to give.
    L.add("Symbol65_255", props.cabinet(200, 270, "#4a7a8a", [loose(18, (100, 160), 1.2, frames=[2, 10])], frames=10,
                                        glint=lambda at, frames=None: glint(at, (1, 1))))
    L.add("Symbol26copy_262", art.locker([loose(22, (90, 110), 1.3)], glint))
    # main9: the campfire, the tent, the trail gate.
    L.add("Symbol67_268", art.campfire([loose(23, (100, 90))], glint))
    L.add("Symbol72_272", art.tent([loose(19, (140, 190))], glint))
    trail = [rect(0, 0, 300, 320, grad(0, 0, 0, 320, "#f8d8a0", "#f0a868")),
             path("M100 320 Q140 200 150 120 Q160 200 200 320 Z", "#d8c49a")]
    L.add("Symbol6copy14_275", art.trail_gate(300, 320, trail, glint))
    # main10: the water barrel, the lake.
    L.add("Symbol12copy19_292", art.water_barrel([loose(24, (190, 190))], glint))
    L.add("Symbol2copy_283", art.lake_dive([loose(26, (230, 110))], glint))
    # zoom8: the ball chest.
    L.add("Symbol22copy2_285", art.ball_box([stand("b%d" % k, "BallSocket%d" % k, (90 + 140 * (k - 1), 190))
                                             for k in range(1, 5)], [loose(25, (300, 150), 2)], glint))
    # main5: the caterpillar and the buds the flower boxes wake.
    L.add("Symbol9copy4_205", art.caterpillar())
    L.add("Symbol42_208", art.bud())


def puzzles():
    # The lamp tablet of main2: eight numbered buttons, a lamp lights for each right press.
    L.add("Symbol20copy4_183", art.lamp_tablet(
        [props.inline(n, art.face_button(locks.digit(i + 1, 0, 0, 44, GOLD), r=40), (70 + 112 * (i % 4), 110 + 100 * (i // 4)))
         for i, n in enumerate(controls(8))],
        [props.inline(n, locks.lamp(14), (70 + 60 * i, 52)) for i, n in enumerate(controls(8, "l"))],
        ("main3", L("Doorway"), (210, 110)), glint))
    # The sun and moon arch of main4 (mission 1 at its last picture), and its twin in main6.
    sm = lambda: [props.inline("N%d" % k, art.face_button(art.sun_moon(k, 0, 0, 34), r=40), (110 + 110 * (k - 1), 145))
                  for k in (1, 2)]
    L.add("Symbol5_203", art.sun_moon_arch(400, 380, sm(), ("main5", L("Doorway"), (130, 150)), glint,
                                           actions={"15": ["mission 1"]}))
    L.add("Symbol5copy24_103", art.sun_moon_arch(400, 380, sm(), ("main5", L("DoorwayBack"), (130, 150)), glint))
    # The flower boxes of main5 (a pair: either one opens on the gate's wheels).
    fb = lambda: [props.inline("N%d" % k, art.face_button(art.flower_face(k, 0, 0, 44), r=36),
                               (24 + 88 * ((k - 1) % 3), 40 + 90 * ((k - 1) // 3))) for k in range(1, 7)]
    L.add("Symbol6_210", art.flower_box(fb(), clue_wheels(), glint))
    L.add("Symbol6copy24_115", art.flower_box(fb(), clue_wheels(), glint))
    # The wheel gate of main5 and its close-up.
    gate_wheels = [stand("N%d" % (i + 1), "ShapeWheel", (40 + 60 * i, 275), scale=0.6) for i in range(6)]
    L.add("Symbol6copy5_217", art.wheel_gate(380, 380, gate_wheels,
                                             spot("zoom3", (130, 100), lock_badge("shapes", 6)),
                                             ("main6", L("Doorway"), (120, 140)), glint))
    L.add("Symbol6copy17_297", art.wheel_lock(840, 330, 6, L("ShapeWheel"), [], "shapes", glint))
    # The knife box (zoom1), the tool chest (zoom4), the sea chest (zoom5),
    # the tackle box (zoom6) and the diving locker (zoom7).
    L.add("Symbol22copy11_193", art.wheel_lock(440, 260, 4, L("DigitWheel"), [loose(8, (220, 120), 1.6)], "digits",
                                               glint, step=100, y=110))
    L.add("Symbol22copy12_221", art.wheel_lock(800, 330, 6, L("VegWheel"), [loose(13, (400, 150), 2)], "veg", glint))
    L.add("Symbol70_251", art.wheel_lock(800, 330, 6, L("RomanWheel"), [loose(16, (400, 150), 2)], "roman", glint))
    L.add("Symbol11copy3_264", art.wheel_lock(640, 330, 4, L("LetterWheel"), [loose(17, (320, 150), 2)], "letters",
                                              glint))
    L.add("Symbol30copy4_259", art.wheel_lock(640, 330, 4, L("PipsWheel"), [loose(21, (320, 150), 2)], "pips", glint))


def inner_views():
    # The held items up close, on a mossy stump's top.
    table = [rect(0, 0, 1280, 720, grad(0, 0, 0, 720, "#6a8a5a", "#3e5a34")),
             ellipse(640, 380, 520, 250, "#a07a50", "#6a4a30", 6), ellipse(640, 380, 440, 200, None, "#8a6440", 3),
             ellipse(640, 380, 300, 130, None, "#8a6440", 3)] + vignette("a0")
    for label, kids in INNER.items():
        L.add("Iner" + label[4:], {"shapes": table, "children": kids + [stand("closeBtn1", "Close", (1060, 120))]})


def order_page(shapes, page, per_row=8, size=70):
    """A page with a button lock's answer: the buttons in the order to press
    them, each with its place in a gold disc, in one or two rows."""
    x, y, w, h = hints.PAGE
    mid = hints.page_middle()
    rows = [shapes[i:i + per_row] for i in range(0, len(shapes), per_row)]
    s = []
    n = 0
    for j, row in enumerate(rows):
        cy = mid + (j - (len(rows) - 1) / 2) * (size + 40)
        pitch = min(size + 14, (w - 40) / len(row))
        x0 = x + w / 2 - pitch * (len(row) - 1) / 2
        for i, f in enumerate(row):
            n += 1
            cx = x0 + pitch * i
            r = pitch / 2 - 4
            s += [circle(cx, cy + 3, r, "#00000055"), circle(cx, cy, r, SLATE, WHITE, 3)] + placed(f, cx, cy, r / 34)
            s += [circle(cx - r * 0.75, cy - r * 0.85, 13, GOLD, GOLD_D, 2),
                  text(str(n), cx - r * 0.75 - 18, cy - r * 0.85 - 10, 16, 36, bold=True, color=INK)]
    return fr(s, page)


def wheel_page(faces, case, page):
    """A page with a wheel lock's answer, in the lock's colours."""
    x, y, w, h = hints.PAGE
    n = len(faces)
    pitch = min(130, (w - 60) / n)
    plate = art.clue_plate(faces, case, pitch=pitch, r=min(44, pitch / 2 - 10), h=150)
    pw = pitch * n + 40
    return fr(placed(plate, x + (w - pw) / 2, hints.page_middle() - 60), page)


def hint_pages():
    """The puzzle hint pages, each the answer in the puzzle's own pictures:
    1 the chest's Mushrooms, 2 the tablet's buttons, 3 the knife box, 4 the
    arch's sun and moon, 5 the flower boxes, 6 the gate's wheels, 7 the tool
    chest, 8 the tackle box, 9 the sea chest, 10 the diving locker."""
    sym = L.hint_card(10)
    sym["shapes"] += order_page([art.mushroom(k) for k in ANSWER["mash"]], 1)
    sym["shapes"] += order_page([locks.digit(k, 0, 0, 40, GOLD) for k in ANSWER["Symbol20copy4_183"]], 2)
    sym["shapes"] += wheel_page([art.digit_face(k, 0, 0, 52) for k in ANSWER["Symbol22copy11_193"]], "digits", 3)
    sym["shapes"] += order_page([art.sun_moon(k, 0, 0, 34) for k in ANSWER["Symbol5_203"]], 4)
    sym["shapes"] += order_page([art.flower_face(k, 0, 0, 32) for k in ANSWER["Symbol6_210"]], 5)
    sym["shapes"] += wheel_page([art.shape8(k, 0, 0, 26) for k in ANSWER["Symbol6copy17_297"]], "shapes", 6)
    sym["shapes"] += wheel_page([art.veg_face(k, 0, 0, 32) for k in ANSWER["Symbol22copy12_221"]], "veg", 7)
    sym["shapes"] += wheel_page([art.letter_face(k, 0, 0, 48) for k in ANSWER["Symbol11copy3_264"]], "letters", 8)
    sym["shapes"] += wheel_page([art.roman_face(k, 0, 0, 30) for k in ANSWER["Symbol70_251"]], "roman", 9)
    sym["shapes"] += wheel_page([art.pips_face(k, 0, 0, 36) for k in ANSWER["Symbol30copy4_259"]], "pips", 10)
    return sym


if __name__ == "__main__":
    # The level's own menu: the lake at dawn.
    L.main([shared, level_props, puzzles], ROOMS, CLOSEUPS, views=inner_views,
           start=dict(backdrop=art.start_lake(), end=("#f8d8a0", "#7fc0e0"), missions=(262, 372)),
           pages=hint_pages, hinted=lambda: HINTED, spot_means=SPOT_MEANS, glow_means=GLOW_MEANS, sounds=SOUNDS)
