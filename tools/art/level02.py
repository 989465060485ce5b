#!/usr/bin/env python3
"""Level 2's art on the kit's level base (kit/level.py): the tables below,
its own drawings (level02_art.py) and its texts (texts/level02.json).

The story: the castle museum has closed for the night with you inside. The
entrance hall (main1) and its oak door; the portrait gallery (main2) whose
two paintings give the tower locks' codes; the storeroom's logs and wall
safe (main3); the library's compass chart and gem box (main4); the treasury
with its Diamond pedestal, two stone discs and the locked door (main5); the
workshop's chained chest (main6); the armoury (main7); the study's cabinet
with the screwed plate (main8, zoom1); the great hall with its window, the
tower door and the fuse box (main9, zoom2); the tower stair with the key box
(main10); the tower top under the moon (main11); the chapel's button altar
and niche (main12); and the gate hall where two knights wait for their
Shields (main13).
"""

import sys

sys.dont_write_bytecode = True
from kit.level import *  # noqa: E402,F401,F403
import level02_art as art  # noqa: E402

L = Level("level02", "L2_", art)
loose, stand, way, glint = L.loose, L.stand, L.way, L.glint

# Item N's icon: picture N of the item symbol, and every loose object giving it.
ITEMS = {1: art.button, 2: art.diamond, 3: art.shield, 4: art.fuse, 5: art.screwdriver, 6: items.pliers,
         7: art.axe, 8: items.key}

# The answers the clues and the hint pages draw, from level.json.
ANSWER = {name: row["answer"] for name, row in L.puzzle.items()}


def doorway(room, at, **kw):
    """The way through an opened door to another room."""
    return child(room, L("Doorway"), at, **kw)


def with_glint(symbol, at):
    """A button symbol (an edge arrow, a doorway) carrying a sparkle holder."""
    return dict(symbol, children=symbol.get("children", []) + [glint(at)])


def controls(n):
    return ["N%d" % k for k in range(1, n + 1)]


def pip_button_shape(k, r=30):
    """A Button lock's button as its clue and its hint page draw it (around 0, 0)."""
    return [circle(0, 3, r, "#00000055"), circle(0, 0, r, art.SLATE, WHITE, 3)] + art.pips(k, 0, 0, r, GOLD)


def gem_shape(k, r=30):
    c, d = art.GEM_COLOURS[k - 1]
    return [circle(0, 3, r, "#00000055"), circle(0, 0, r, BRASS, BRASS_D, 3), circle(0, 0, r - 8, c, d, 3),
            circle(-r * 0.3, -r * 0.3, r * 0.18, "#ffffff90")]


def number_shape(k, r=30):
    return [circle(0, 3, r, "#00000055"), circle(0, 0, r, art.SLATE, WHITE, 3),
            text(str(k), -40, -r * 0.8, r * 1.2, 80, bold=True, color=GOLD)]


SHAPE_TILE = dict(fill=SLATE, ink=GOLD)  # puzzle 5's tiles: slate with gold shapes
COMPASS_TILE = dict(fill="#5e3b26", ink="#f2e6c8")  # puzzle 3's tiles: dark wood with cream arrows


def shape_face(k, cx, cy, ink):
    return locks.face(k, cx, cy, 34, ink)


def compass_face(k, cx, cy, ink):
    return art.arrow_face(k, cx, cy, 30, ink)


# ---- the clues: each draws its lock's faces in the order the lock wants

def clue_key_box():
    """Gallery, left painting: the key box's five dials (the Key in its corner)."""
    return deco(art.key_code_clue(ANSWER["Symbol33_151"]), at=(120, 130))


def clue_shape_chest():
    """Gallery, right painting: the tower chest's four tiles (a Diamond and a
    Button in its corner: what the chest holds)."""
    icons = placed(art.diamond(), 40, 28, 0.5) + placed(art.button(), 340, 28, 0.5)
    return deco(art.tiles_clue(ANSWER["Symbol34copy_154"], shape_face, 380, 190, icons, **SHAPE_TILE), at=(720, 130))


def clue_compass():
    """Library chart: the armoury chest's four compass tiles."""
    icons = placed(items.pliers(), 398, 176, 0.5)
    return deco(art.tiles_clue(ANSWER["Symbol36_132"], compass_face, 420, 200, icons, **COMPASS_TILE),
                at=(250, 130))


def clue_button_altar():
    """Workshop plaque: the chapel altar's seven presses, left to right."""
    order = ANSWER["hole"]
    w, h = 560, 110
    s = art.clue_frame(w, h, fill="#e6dcf0", frame="#8a7fa0") + art.order_clue(
        [pip_button_shape(k, 28) for k in order], w, h, 58)
    return deco(s, at=(540, 130))


def clue_safe():
    """Behind the study cabinet's plate: the storeroom safe's four presses."""
    w, h = 500, 280
    s = [rect(0, 0, w, h, "#f2e6c8", BRASS_D, 5, r=10)] + art.order_clue(
        [number_shape(k, 44) for k in ANSWER["Symbol4copy9_112"]], w, h, 140)
    return s


def clue_window():
    """Great hall window: the library gem box's colours, pane I first."""
    return [art.GEM_COLOURS[k - 1] for k in ANSWER["Symbol42_118"]]


# ---- what stands where: each room's scenery and its rows, in drawing order

ROOMS = {
    "main1": (art.scenery_main1, [
        stand("Symbol49copy_12", "Symbol49copy_12", (300, 150)),
        loose(1, (760, 292)),
        way("main4", "right", (1100, 420)),
        stand("Symbol7copy3_105", "Note"),
    ]),
    "main2": (art.scenery_main2, [
        clue_key_box(), clue_shape_chest(),
        stand("Symbol45_111", "Symbol45_111", (520, 400)),
        way("main1", "down", (250, 470)), way("main3", "right", (1100, 420)),
    ]),
    "main3": (art.scenery_main3, [
        stand("wood", "Symbol2copy13_114", (150, 260)),
        stand("Symbol4copy9_112", "Symbol4copy9_112", (640, 150)),
        way("main2", "left", (32, 300)),
    ]),
    "main4": (art.scenery_main4, [
        clue_compass(),
        stand("Symbol42_118", "Symbol42_118", (700, 230)),
        way("main1", "left", (32, 300)), way("main5", "right", (1100, 420)),
    ]),
    "main5": (art.scenery_main5, [
        stand("cir1", "Symbol45copy2_121", (230, 230)),
        stand("cir2", "Symbol45copy_122", (900, 230)),
        stand("door2", "Symbol49copy2_120", (540, 120)),
        stand("dia", "Symbol47_124", (440, 452)),
        way("main4", "left", (32, 300)), way("main8", "right", (1100, 420)),
    ]),
    "main6": (art.scenery_main6, [
        clue_button_altar(),
        stand("box", "Symbol6_127", (540, 330)),
        loose(11, (260, 296)),
        way("main5", "down", (860, 470)), way("main7", "right", (1100, 420)),
    ]),
    "main7": (art.scenery_main7, [
        stand("Symbol3copy_130", "Symbol3copy_130", (150, 150)),
        stand("Symbol36_132", "Symbol36_132", (600, 250)),
        way("main6", "left", (32, 300)),
    ]),
    "main8": (art.scenery_main8, [
        stand("Symbol10_135", "Symbol10_135", (480, 130)),
        way("main5", "left", (32, 300)), way("main9", "right", (1100, 420)),
    ]),
    "main9": (art.scenery_main9, [
        deco(art.stained_glass(clue_window()), at=(150, 120)),
        stand("Symbol49copy4_148", "Symbol49copy4_148", (560, 150)),
        stand("Symbol51_161", "Symbol51_161", (1070, 230)),
        deco(art.fuse_box_badge(), at=(840, 190)),  # the box stays when its spot goes
        child("zoom2", L("Spot"), (840, 190)),
        way("main8", "left", (32, 300)), way("main13", "right", (1100, 420)),
    ]),
    "main10": (art.scenery_main10, [
        stand("Symbol33_151", "Symbol33_151", (200, 262)),
        loose(12, (960, 300)),
        way("main9", "down", (850, 470)), way("main11", "right", (1100, 420)),
    ]),
    "main11": (art.scenery_main11, [
        stand("Symbol34copy_154", "Symbol34copy_154", (420, 300)),
        way("main10", "left", (32, 300)), way("main12", "right", (1100, 420)),
    ]),
    "main12": (art.scenery_main12, [
        stand("hole", "Symbol3_160", (180, 290)),
        stand("door", "Symbol56_157", (840, 160)),
        way("main11", "left", (32, 300)),
    ]),
    "main13": (art.scenery_main13, [
        stand("man1", "Symbol1copy23_162", (160, 110)),
        stand("man2", "Symbol1copy3_164", (930, 110)),
        stand("door1", "Symbol49copy3_165", (430, 110)),
        way("main9", "left", (32, 300)),
    ]),
}

# Each close-up: the room whose wall it shows, what lies on it, and shapes under
# it all.
CLOSEUPS = {
    # The back of the study cabinet: the plate screwed over the safe's code.
    "zoom1": ("main8", [deco(clue_safe(), at=(390, 150)), stand("plate", "Symbol2copy10_167", (380, 140))],
              [rect(354, 116, 572, 346, DWOOD, WOOD_D, 6, r=10)]),
    # The fuse box of the great hall.
    "zoom2": ("main9", [stand("board", "Symbol49_143", (440, 104))], []),
}


# ---- what each hint picture marks
# Each spot of the rules: the object its rules wait for, or the prop or the
# close-up button to tap.
SPOT_MEANS = {
    1: "object1", 2: "object2", 3: "object3", 4: "object4", 5: "object5", 6: "object6", 7: "object7",
    8: "object8", 11: "object11", 12: "object12", 13: "object13", 21: "object21", 22: "object22",
    23: "object23", 30: "Symbol10_135", 31: "zoom1", 33: "Symbol49copy4_148", 34: "object31",
    36: "Symbol49copy_12", 37: "zoom2",
}
# Each scene glow, in the scene where its rule runs: the way towards the room
# where the rule's goal lies (the fuse box's door in zoom2).
GLOW_MEANS = {
    ("main1", 41): "main2", ("main1", 42): "main4", ("main2", 43): "main3", ("main2", 44): "main1",
    ("main3", 45): "main2", ("main4", 46): "main5", ("main4", 47): "main1", ("main5", 48): "main8",
    ("main5", 49): "main4", ("main5", 50): "main6", ("main6", 51): "main7", ("main6", 52): "main5",
    ("main7", 53): "main6", ("main8", 54): "main9", ("main8", 55): "main5", ("main9", 56): "main13",
    ("main9", 57): "main8", ("main9", 58): "main10", ("main10", 59): "main11", ("main10", 60): "main9",
    ("main11", 61): "main12", ("main11", 62): "main10", ("main12", 63): "main11", ("main13", 64): "main9",
    ("zoom2", 32): "board",
}

# The castle's sounds: a slow minor tune, a bell for a drop.
SOUNDS = sounds(tempo=80, volume=0.4, notes=[["D4", 1], ["F4", 1], ["A4", 2], ["G4", 1], ["F4", 1], ["E4", 2]],
                pads=[["D3 A3", 4], ["A2 E3", 4]], fit=(("D5", "A5"), 700))


# ---- the symbols

def shared():
    """Items, buttons, spots, tiles and messages the scenes place."""
    # Sideways arrows are 72 x 120, up and down 96 x 96: the sparkle at the
    # plate's top corner, clear of its chevron.
    L.basics(ITEMS, arrow=lambda d: with_glint(props.arrow_btn(d), (58, 18) if d in ("left", "right") else (80, 16)),
             doorways=[("Doorway", with_glint(props.doorway(140, 200), (70, 52)))])
    # A close-up spot that a prop's later picture brings (the one in the opened
    # study cabinet) starts its sparkle itself while the glow is on.
    L.add("Spot", L.spot_symbol(160, 140, itself=True))
    # The study cabinet's spot lies over the safe's code once the plate is off:
    # its sparkle keeps to the strip below the code.
    low = L.spot_symbol(160, 140, itself=True)
    low["children"] = [dict(c, at=[80, 118]) for c in low["children"]]
    L.add("SpotLow", low)
    L.title()
    L.add("Msg_wood", props.message("level02.cap.msg_wood"))
    L.vignette()
    L.add("NumberDial", art.number_dial())
    L.add("ShapeTile", art.tile_symbol(5, shape_face, **SHAPE_TILE))
    L.add("CompassTile", art.tile_symbol(8, compass_face, **COMPASS_TILE))


def level_props():
    L.add("Note", props.note("level02.note.title", "level02.note.text", "level02.note.ok"))
    # The openers.
    L.add("Symbol49copy_12", art.wall_door(200, 280, doorway("main2", (30, 70)), glint=glint))
    L.add("Symbol45_111", art.display_case(240, 130, [loose(2, (120, 8), 0.9)], glint=glint))
    L.add("Symbol10_135", art.study_cabinet(
        300, 300,
        shut_panel=[deco([rect(40, 40, 220, 220, "#3b3026", r=6), rect(60, 70, 180, 120, METAL, IRON, 3, r=6)] +
                         [circle(60 + 180 * (i % 2) + (12 if i % 2 == 0 else -12), 82 + 96 * (i // 2), 6, IRON)
                          for i in range(4)])],
        open_panel=[deco([rect(40, 40, 220, 220, "#3b3026", r=6)] + placed(clue_safe(), 60, 70, 0.36))],
        inside=[child("zoom1", L("SpotLow"), (70, 80))], glint=glint))
    L.add("Symbol49copy4_148", art.wall_door(180, 280, doorway("main10", (20, 70)), colour="#6e4a30", glint=glint))
    L.add("Symbol49_143", dict(art.fuse_box(400, 340, fuse_icon=art.fuse, glint=glint),
                               actions={"11": ["lock"], "14": ["unlock"], "15": ["stop"]}))
    # The drop targets and what plays along.
    L.add("Symbol2copy13_114", art.log_pile(loose(21, (190, 150)), child("tx", L("Msg_wood"), (20, -130)), glint=glint))
    L.add("Symbol47_124", art.pedestal(400, 110, glint=glint))
    L.add("Symbol45copy2_121", art.stone_disc(90))
    L.add("Symbol45copy_122", art.stone_disc(90, [loose(4, (0, 0), 1.2)]))
    L.add("Symbol49copy2_120", props.door(200, 300, exit=("main6", L("Doorway"), (30, 70)), glint=glint))
    L.add("Symbol6_127", art.chained_chest(loose(5, (130, 70)), glint=glint))
    L.add("Symbol2copy10_167", art.screwed_plate(520, 300, glint=glint))
    L.add("Symbol56_157", art.niche_door(200, 280, [loose(31, (100, 190), 1.2)]))
    L.add("Symbol1copy23_162", art.knight("hit1", glint=glint))
    L.add("Symbol1copy3_164", art.knight("hit2", glint=glint))
    L.add("Symbol49copy3_165", art.great_gate(420, 340))
    # The static props.
    L.add("Symbol3copy_130", art.weapon_rack(loose(7, (0, 0), 1.3)))
    L.add("Symbol51_161", art.fuse_lamp())


def puzzles():
    # Puzzle 1: the storeroom safe, eight numbered buttons (pressed 6, 7, 1, 3).
    L.add("Symbol4copy9_112", art.safe_door(
        440, 270, [props.inline(n, art.face_button(i + 1, art.digit_face(48), 38), (44 + 92 * (i % 4), 40 + 100 * (i // 4)))
                   for i, n in enumerate(controls(8))],
        [loose(3, (220, 150), 1.4)], glint=glint))
    # Puzzle 2: the library's gem box, four coloured gems (pressed blue, yellow, green, red).
    L.add("Symbol42_118", art.lock_chest(320, 200, [props.inline(n, art.gem_button(i + 1, 34), (28 + 70 * i, 62))
                                                    for i, n in enumerate(controls(4))],
                                         [loose(22, (160, 110), 1.3)], glint=glint))
    # Puzzle 3: the armoury chest, four compass tiles.
    L.add("Symbol36_132", art.lock_chest(440, 220, [stand(n, "CompassTile", (22 + 104 * i, 58))
                                                    for i, n in enumerate(controls(4))],
                                         [loose(6, (220, 120), 1.4)], glint=glint))
    # Puzzle 5: the tower-top chest, four shape tiles.
    L.add("Symbol34copy_154", art.lock_chest(440, 220, [stand(n, "ShapeTile", (22 + 104 * i, 58))
                                                        for i, n in enumerate(controls(4))],
                                             [loose(23, (150, 120), 1.3), loose(13, (290, 120), 1.3)],
                                             wood="#4e5a66", glint=glint))
    # The five-tile lock: the key box on the tower stair, five number dials.
    L.add("Symbol33_151", art.lock_chest(580, 210, [stand(n, "NumberDial", (94 + 98 * i, 102))
                                                    for i, n in enumerate(controls(5))],
                                         [loose(8, (290, 110), 1.5)], wood="#6e4a30", glint=glint))
    # Puzzle 4: the chapel altar: the Buttons' sockets, then the button lock (dots).
    cx = [210 + (i - 1.5) * 100 for i in range(4)]
    L.add("Symbol3_160", art.button_sockets(420, 200, [props.inline(n, art.face_button(i + 1, lambda k, x, y, ink: art.pips(k, x, y, 28, ink), 36),
                                                                    (cx[i] - 36, 74))
                                                       for i, n in enumerate(controls(4))], glint=glint))


def hint_pages():
    """The puzzle hint pages, each the answer in the puzzle's own pictures:
    1 the safe's presses, 2 the key box's dials, 3 the tower chest's tiles,
    4 the compass tiles, 5 the altar's presses, 6 the gems' colours."""
    x, y, w, h = hints.PAGE
    mid = hints.page_middle()
    sym = L.hint_card(6)
    sym["shapes"] += hints.page_sequence(ANSWER["Symbol4copy9_112"], 1)
    sym["shapes"] += hints.page_dials(ANSWER["Symbol33_151"],
                                      lambda k, cx, cy: locks.digit(k, cx, cy, 48 if k < 10 else 40), 2, step=124)
    sym["shapes"] += fr(placed(art.tiles_clue(ANSWER["Symbol34copy_154"], shape_face, w - 80, 200, framed=False,
                                              tile=96, **SHAPE_TILE), x + 40, mid - 100), 3)
    sym["shapes"] += fr(placed(art.tiles_clue(ANSWER["Symbol36_132"], compass_face, w - 80, 200, framed=False,
                                              tile=96, **COMPASS_TILE), x + 40, mid - 100), 4)
    sym["shapes"] += fr(placed(art.order_clue([pip_button_shape(k, 34) for k in ANSWER["hole"]], w - 20, 120, 60),
                               x + 10, mid - 60), 5)
    sym["shapes"] += fr(placed(art.order_clue([gem_shape(k, 48) for k in ANSWER["Symbol42_118"]], w - 20, 140, 70),
                               x + 10, mid - 70), 6)
    return sym


if __name__ == "__main__":
    # The level's own menu: the castle on its hill at night.
    L.main([shared, level_props, puzzles], ROOMS, CLOSEUPS,
           start=dict(backdrop=art.start_night(), under=[deco(art.start_castle(), at=(-120, 40))],
                      end=("#26405e", "#9fd0ff")),
           pages=hint_pages, spot_means=SPOT_MEANS, glow_means=GLOW_MEANS, sounds=SOUNDS)
