#!/usr/bin/env python3
"""Level 8's art on the kit's level base (kit/level.py): the tables below,
its own drawings (level08_art.py) and its texts (texts/level08.json).

The story: someone has locked the player in a private detective's flat. The
study (main1) has the desk fan, the evening paper, the brass phone box and a
shelf of dice; the hall (main2) the key box, the tiled cupboard and a hat on
the hall table; the kitchen (main3) the flower pot, a locked drawer, the sink
cupboard, a saucepan and the door to the bedroom (main4), with its lamps,
nightstand, wall safe and the door to the case room (main5): the evidence
board, the wiring sheet, the desk drawer without its knob, a cash box, a
tool chest and the door to the print lab (main6), where the rug, the bin,
the switch panel, the bell jar, the scanner and the steel door of the flat
are; the box room (main7) keeps the chalk board, the green locker, the
toolbox and the Cellotape.
"""

import sys

sys.dont_write_bytecode = True
from kit.level import *  # noqa: E402,F401,F403
import level08_art as art  # noqa: E402

L = Level("level08", "L8_", art)
loose, stand, way, glint, shut_glint = L.loose, L.stand, L.way, L.glint, L.shut_glint
ANSWER = {name: row["answer"] for name, row in L.puzzle.items() if "answer" in row}
GRID = L.puzzle["puzbox_187"]["target"]
PATH = L.puzzle["cell"]["path"]


# ---- the items

GRID_CASE = ("#5e6e7e", "#2f3e4e", "#3d4f63")  # the cell grid's case, and its legend's

ITEMS = {i: (icon or (lambda: items.key(GOLD, GOLD_D))) for i, icon in art.ICONS.items()}
ITEMS[8] = items.iron_key


def spot(name, at, badge, w=150, h=120):
    """A close-up spot; a prop's later picture brings some (what an opened
    cupboard shows), so each starts its sparkle itself."""
    return L.spot(name, at, w, h, badge, itself=True)


def digits(k, x, y, r):
    return art.number_face(k, x, y, r * 1.5)


def colours(k, x, y, r):
    return art.colour_face(k, x, y, r)


def shapes(k, x, y, r):
    return art.shape_face(k, x, y, r * 1.1)


def dice(k, x, y, r):
    return art.die_face(k, x, y, r * 0.9)


# How each lock's dials are drawn, and how many faces each has.
DIALS = {"Symbol5_182": (digits, 9), "Symbol12_190": (colours, 6), "Symbol5copy3_188": (digits, 8),
         "Symbol22_191": (shapes, 5), "Symbol36_171": (dice, 6), "cir": (digits, 9)}


def badge_of(lock):
    draw, _ = DIALS[lock]
    return art.dials_badge(len(ANSWER[lock]), draw)


# ---- what stands where: each room's scenery and its rows, in drawing order

ROOMS = {
    "main1": (art.scenery_main1, [
        stand("PHONEPUZ_12", "PHONEPUZ_12", (150, 180)),
        spot("zoom1", (450, 230), art.fan_badge()),
        deco(art.dice_shelf(ANSWER["Symbol36_171"]), at=(790, 150)),
        stand("Symbol42_23", "Symbol42_23", (760, 300)),
        spot("zoom3", (640, 446), art.paper_badge(), 150, 110),
        way("main2", "right", (1100, 420)),
        stand("Symbol7copy3_92", "Note"),
    ]),
    "main2": (art.scenery_main2, [
        stand("clouthpuz_101", "clouthpuz_101", (170, 150)),
        stand("key_99", "key_99", (460, 150)),
        stand("Symbol10_104", "Symbol10_104", (705, 250)),
        way("main1", "left", (32, 420)), way("main3", "right", (1100, 420)),
    ]),
    "main3": (art.scenery_main3, [
        stand("potview", "potview", (185, 150)),
        spot("zoom5", (170, 140), [], 150, 140),
        stand("draw1", "Symbol1copy2_108", (400, 320)),
        stand("Symbol1copy_117", "Symbol1copy_117", (620, 316)),
        stand("Symbol33_116", "Symbol33_116", (650, 220)),
        stand("door_105", "door_105", (930, 120)),
        way("main2", "left", (32, 420)),
    ]),
    "main4": (art.scenery_main4, [
        spot("zoom8", (160, 230), [], 150, 100),
        spot("zoom9", (785, 230), [], 150, 100),
        stand("Symbol17copy4_120", "Symbol17copy4_120", (160, 340)),
        stand("Symbol17copy_122", "Symbol17copy_122", (480, 110)),
        stand("doorcopy_119", "doorcopy_119", (960, 120)),
        way("main3", "down", (592, 470)),
    ]),
    "main5": (art.scenery_main5, [
        spot("zoom14", (170, 130), art.board_badge()),
        spot("zoom10", (360, 140), art.note_badge()),
        stand("draw2", "Symbol17_132", (420, 330)),
        stand("Symbol1copy3_129", "Symbol1copy3_129", (540, 120)),
        stand("Symbol21_135", "Symbol21_135", (770, 310)),
        stand("door8", "door8", (1000, 120)),
        way("main4", "down", (592, 470)),
    ]),
    "main6": (art.scenery_main6, [
        stand("Symbol26_143", "Symbol26_143", (150, 130)),
        stand("Symbol9_151", "Symbol9_151", (385, 210)),
        spot("zoom18", (560, 110), art.steel_door_badge(), 150, 270),
        spot("zoom17", (730, 200), art.scanner_badge(), 150, 130),
        stand("draw3", "bucketkey_139", (890, 300)),
        stand("mat", "Symbol30_146", (160, 452)),
        way("main5", "left", (32, 420)), way("main7", "right", (1100, 420)),
    ]),
    "main7": (art.scenery_main7, [
        spot("zoom19", (160, 130), art.chalk_badge()),
        loose(23, (520, 262)),
        stand("Symbol35_175", "Symbol35_175", (680, 130)),
        stand("Symbol41_177", "Symbol41_177", (760, 340)),
        deco([rect(830, 318, 60, 24, None, INK, 8, r=8)]),
        way("main6", "left", (32, 420)),
    ]),
}

# Each close-up: the room whose wall it shows, and what stands in it.
CLOSEUPS = {
    "zoom1": ("main1", [stand("fan", "fan_17")]),
    "zoom2": ("main1", ["lock", "Symbol5_182"]),
    "zoom3": ("main1", [stand("paper", "newspaper_183", (320, 106))]),
    # The cell grid, and beside it the order its cells step through.
    "zoom4": ("main2", ["lock", "puzbox_187", deco(art.cell_legend(GRID_CASE), at=(860, 172))]),
    "zoom5": ("main3", [stand("flow", "flower_110", (490, 80))]),
    "zoom6": ("main3", [deco(art.colour_note(ANSWER["Symbol12_190"]))]),
    "zoom7": ("main4", ["lock", "Symbol5copy3_188"]),
    "zoom8": ("main4", [stand("lamp1", "Symbol6copy5_126", (520, 110))]),
    "zoom9": ("main4", [stand("lamp2", "Symbol6copy6_124", (520, 110))]),
    "zoom10": ("main5", [deco(art.wiring_sheet(ANSWER["Symbol24_192"]))]),
    "zoom11": ("main5", ["lock", "Symbol12_190"]),
    "zoom12": ("main5", [deco([rect(420, 104, 440, 370, "#f2e6c8", BRASS_D, 5, r=8)] + art.pattern_clue(PATH, 640, 289, 100))]),
    "zoom13": ("main5", ["lock", "Symbol22_191"]),
    "zoom14": ("main5", [deco(art.evidence_board(
        art.dial_card("Symbol5_182", ANSWER["Symbol5_182"], digits, at=(210, 170)),
        art.dial_card("cir", ANSWER["cir"], digits, at=(720, 170))))]),
    "zoom15": ("main6", ["lock", "Symbol24_192"]),
    "zoom16": ("main6", [stand("cir", "Symbol32_193", (320, 104))]),
    "zoom17": ("main6", [stand("scan", "Symbol32copy_165", (500, 104))]),
    "zoom18": ("main6", [stand("Symbol56_154", "Symbol56_154", (400, 104))]),
    "zoom19": ("main7", [deco(art.chalk_board(ANSWER["Symbol22_191"]))]),
    "zoom20": ("main7", ["lock", "Symbol36_171"]),
}


def lock_on_wall(name):
    """A lock set in the wall, in the middle of its close-up."""
    w = max(sh["rect"][2] for sh in L.S[L(name)]["children"][0]["shapes"] if "rect" in sh)
    h = max(sh["rect"][3] for sh in L.S[L(name)]["children"][0]["shapes"] if "rect" in sh)
    x, y = round(640 - w / 2), round(min(130, 470 - h))
    return [deco(locks.recess(x, y, w, h)), stand(name, name, (x, y))]


def walls():
    """The close-ups of a lock set in the wall (rows "lock", its name, then
    what else stands there), once the locks are drawn."""
    for label, (room, kids) in CLOSEUPS.items():
        if kids and kids[0] == "lock":
            CLOSEUPS[label] = (room, lock_on_wall(kids[1]) + kids[2:])


# The inner views: what the held item shows up close.
INNERS = {
    "iner1": [stand("cell", "phonecopy_207")],
    "iner2": [deco([rect(300, 104, 680, 450, "#f2e6c8", "#b9a684", 5, r=10),
                    rect(318, 122, 644, 414, None, "#d8c8a6", 3, r=6)] + art.cloth_grid(GRID, 640, 329))],
    "iner3": [stand("knife", "knife_212")],
    "iner4": [stand("tap", "Symbol17copy2_222")],
}


# ---- what each hint picture marks
# Each tap spot of the rules: the prop, object or close-up button its rules wait for.
SPOT_MEANS = {
    1: "zoom1", 2: "zoom2", 3: "zoom3", 21: "Symbol42_23",
    4: "zoom4", 22: "Symbol10_104", 23: "key_99",
    5: "zoom5", 6: "zoom6", 24: "Symbol33_116", 25: "door_105", 38: "object6", 39: "Symbol1copy_117",
    7: "zoom7", 8: "zoom8", 26: "Symbol17copy4_120", 27: "doorcopy_119",
    10: "zoom10", 11: "zoom11", 12: "zoom12", 13: "zoom13", 14: "zoom14", 28: "object12",
    29: "object13", 30: "door8",
    15: "zoom15", 16: "mat", 17: "zoom17", 31: "Symbol9_151", 32: "object16", 33: "object17", 34: "mat",
    19: "zoom19", 20: "zoom20", 35: "object23", 36: "Symbol41_177", 37: "object19",
}
# Each navigation glow, in the scene where it is drawn: the way towards the
# room the rule sends the player to, or what to take in a close-up.
GLOW_MEANS = {
    ("main1", 41): "main2",
    ("main2", 42): "main3", ("main2", 43): "main1",
    ("main3", 44): "door_105", ("main3", 45): "main2",
    ("main4", 46): "doorcopy_119", ("main4", 47): "main3",
    ("main5", 48): "door8", ("main5", 49): "main4",
    ("main6", 50): "main7", ("main6", 51): "main5",
    ("main7", 52): "main6", ("main7", 53): "main6",
    ("zoom3", 1): "paper", ("zoom1", 4): "object3", ("zoom8", 5): "object8",
    ("iner1", 2): "cell", ("iner1", 3): "object20", ("iner3", 6): "object21", ("iner4", 7): "object22",
}

SOUNDS = sounds(tempo=76, volume=0.4, notes=[["D4", 1], ["F4", 1], ["A4", 2], ["G4", 1], ["E4", 1], ["C4", 2]],
                pads=[["D2 A2", 4], ["A#1 F2", 4]], clicks=(900, 1300, 2400), whoosh=220, close=("A4", "D4", 160),
                fit=(("E5", "B5"), 700))


# ---- the symbols

def shared():
    """Items, buttons, spots, dials and the note the scenes place."""
    L.basics(ITEMS)
    L.add("Doorway", props.doorway(110, 200))
    for lock, (draw, faces) in DIALS.items():
        L.S.setdefault(L("Dial%d_%s" % (faces, draw.__name__)), locks.dial(faces, lambda k, d=draw: d(k, 0, 0, 34)))
    L.vignette()
    L.add("Note", props.note("level08.note.title", "level08.note.text", "level08.note.ok", box=(330, 130, 620, 390)))


def dial_of(lock):
    draw, faces = DIALS[lock]
    return L("Dial%d_%s" % (faces, draw.__name__))


def dial_lock(lock, step=150, h=300):
    """A lock of dials N1 to Nn in its case colours, with their numerals."""
    n = len(ANSWER[lock])
    w = step * n + 60
    x0 = w / 2 - step * (n - 1) / 2
    dials = [child("N%d" % (i + 1), dial_of(lock), (x0 + step * i, 130)) for i in range(n)]
    fill, edge, inner = art.CASES[lock]
    marks = deco([sh for i in range(n) for sh in locks.badge(locks.numeral(i + 1), x0 + step * i, 232)], frames=[1, 1])
    return locks.lock_case(w, h, locks.on_first(dials), [marks], fill=fill, edge=edge, inner=inner, glint=glint)


def level_props():
    # The study: the brass phone box, the sideboard with a Flower.
    L.add("PHONEPUZ_12", art.puzzle_box(220, 170, *art.CASES["Symbol5_182"][:2], spot("zoom2", (35, 25), badge_of("Symbol5_182")),
                                        [loose(2, (110, 90))]))
    L.add("Symbol42_23", props.cabinet(190, 130, "#6e4f38", [loose(1, (95, 65), frames=[2, 5])], glint=shut_glint))
    # The hall: the cupboard with the tiled front (the grid's), the key box, the hat.
    L.add("clouthpuz_101", art.puzzle_box(220, 190, "#5e6e7e", "#2f3e4e",
                                          spot("zoom4", (35, 30), [], 150, 130), [loose(9, (110, 95))],
                                          front_kids=art.tile_front(["N%d" % i for i in range(1, 26)], (54, 38))))
    L.add("key_99", props.cabinet(150, 170, "#8a5a3b", [loose(4, (75, 85), frames=[2, 5])], glint=shut_glint))
    L.add("Symbol10_104", art.hat(loose(31, (65, 48)), glint=glint))
    # The kitchen.
    L.add("potview", art.pot_view(loose(6, (122, 108))))
    L.add("Symbol1copy2_108", art.locked_drawer(200, 64, "#a0724a", [spot("zoom6", (40, 20), art.note_badge(), 120, 110)],
                                                glint=glint, out=150))
    L.add("Symbol1copy_117", props.cabinet(190, 112, "#d8c8a6", [loose(5, (95, 56), frames=[2, 5])], knob=True, glint=shut_glint))
    L.add("Symbol33_116", art.pot_lid(loose(32, (65, 40)), glint=glint))
    L.add("door_105", art.door_opener(170, 300, "#8a5a3b", child("main4", L("Doorway"), (44, 70)), glint=glint))
    # The bedroom.
    L.add("Symbol17copy4_120", props.drawer(150, 60, "#8a5a3b", [loose(7, (75, 26), 0.8)], glint=shut_glint))
    L.add("Symbol17copy_122", art.puzzle_box(220, 170, *art.CASES["Symbol5copy3_188"][:2],
                                             spot("zoom7", (35, 25), badge_of("Symbol5copy3_188")), [loose(10, (110, 90))]))
    L.add("doorcopy_119", art.door_opener(170, 300, "#6e5262", child("main5", L("Doorway"), (44, 70)), glint=glint))
    # The case room.
    L.add("Symbol17_132", art.knob_drawer(300, 64, "#7a5038", [
        deco(placed(art.switch_card(ANSWER["Symbol24_192"]), 12, 42, 0.4)),
        spot("zoom12", (192, 22), art.note_badge(), 100, 116)], glint=glint, out=160))
    L.add("Symbol1copy3_129", art.puzzle_box(200, 160, *art.CASES["Symbol12_190"][:2],
                                             spot("zoom11", (25, 20), badge_of("Symbol12_190")), [loose(11, (100, 80))]))
    L.add("Symbol21_135", art.puzzle_box(220, 130, *art.CASES["Symbol22_191"][:2],
                                         spot("zoom13", (45, 5), badge_of("Symbol22_191")),
                                         [loose(12, (60, 65)), loose(13, (160, 65))]))
    L.add("door8", art.door_opener(170, 300, "#5e4332", child("main6", L("Doorway"), (44, 70)), glint=glint))
    # The print lab.
    L.add("Symbol26_143", art.puzzle_box(200, 170, *art.CASES["Symbol24_192"][:2], spot("zoom15", (25, 25), art.switches_badge()),
                                         [loose(15, (100, 85))]))
    L.add("Symbol9_151", art.bell_jar(loose(33, (55, 80)), glint=glint))
    L.add("bucketkey_139", art.bucket([loose(16, (45, -20)), loose(17, (110, -20))], glint=glint))
    L.add("Symbol30_146", art.mat_prop(spot("zoom16", (90, -5), art.circuit_badge(), 120, 110), loose(14, (130, 55)),
                                       glint=glint))
    # The box room.
    L.add("Symbol35_175", art.puzzle_box(200, 170, *art.CASES["Symbol36_171"][:2], spot("zoom20", (25, 25), art.dice_badge()),
                                         [loose(19, (100, 85))]))
    L.add("Symbol41_177", props.cabinet(200, 110, "#c0392b", [loose(18, (100, 55), frames=[2, 5])], glint=shut_glint))


def puzzles():
    L.add("Symbol5_182", dial_lock("Symbol5_182"))
    L.add("Symbol12_190", dial_lock("Symbol12_190"))
    L.add("Symbol5copy3_188", dial_lock("Symbol5copy3_188", step=122))
    L.add("Symbol22_191", dial_lock("Symbol22_191"))
    L.add("Symbol36_171", dial_lock("Symbol36_171"))
    # The switch panel: five levers, down (1) or up (2).
    fill, edge, inner = art.CASES["Symbol24_192"]
    sw = [props.inline("N%d" % (i + 1), locks.toggle_switch(64, 110), (70 + 100 * i, 70)) for i in range(5)]
    marks = deco([sh for i in range(5) for sh in locks.badge(locks.numeral(i + 1), 102 + 100 * i, 220)], frames=[1, 1])
    L.add("Symbol24_192", locks.lock_case(600, 300, locks.on_first(sw), [marks], fill=fill, edge=edge, inner=inner, glint=glint))
    # The cell grid: 25 cells, five rows.
    cells = locks.board_of(art.grid_cell3(56), ["N%d" % i for i in range(1, 26)], 5, (24, 24), (64, 64))
    L.add("puzbox_187", locks.lock_case(360, 360, locks.on_first(cells), [], fill=GRID_CASE[0], edge=GRID_CASE[1],
                                        inner=GRID_CASE[2], glint=glint))
    # The circuit in the floor hatch.
    L.add("Symbol32_193", art.circuit(dial_of("cir"), [art.socket("s%d" % n, n, (160 + 160 * i, 100)) for i, n in
                                                       enumerate((9, 10, 11))], glint=glint))
    # The phone.
    L.add("phonecopy_207", art.phone_clip(art.dot_pad(), art.mobile_object("object20", glint), glint=glint))
    # Targets of the close-ups and inner views.
    L.add("fan_17", art.desk_fan(loose(3, (640, 250), 2), glint=glint))
    L.add("newspaper_183", art.newspaper(ANSWER["Symbol5copy3_188"], glint=glint))
    L.add("flower_110", art.flower_pot(loose(6, (-70, 320), 2), glint=glint))
    L.add("Symbol6copy5_126", art.table_lamp([loose(8, (120, 285), 1.5)], glint=glint))
    L.add("Symbol6copy6_124", art.table_lamp([], glint=glint))
    L.add("Symbol32copy_165", art.scanner(glint=glint))
    L.add("Symbol56_154", art.steel_door())
    L.add("knife_212", art.knife_clip(loose(21, (900, 420), 2.2), glint=glint))
    L.add("Symbol17copy2_222", art.tape_roll(loose(22, (860, 500), 2.2), glint=glint))


def inner_views():
    L.add("Back_inner", {"pointer": False, "shapes": [rect(0, 0, 1280, 720, grad(0, 0, 0, 720, "#2f3e4e", "#1f2a36"))]})
    for label, kids in INNERS.items():
        L.add("Iner" + label[4:], {"children": [child(None, L("Back_inner"), pointer=False)] + kids +
                                   [stand("closeBtn1", "Close", (1080, 108))]})


def dial_page(lock, page, step=130, r=48, box=hints.PAGE):
    """A page with a dial lock's answer: its faces, in its case colours."""
    draw, _ = DIALS[lock]
    x, y, w, h = box
    mid = hints.page_middle(box) - 16
    return fr(art.code_row(ANSWER[lock], draw, x + w / 2, mid, step, r), page)


def hint_pages():
    """The puzzle hint pages: 1 the phone box's digits, 2 the phone's pattern,
    3 the wall safe's eight digits, 4 the cash box's colours, 5 the tool
    chest's shapes, 6 the switches, 7 the locker's dice, 8 the cell grid, 9
    the circuit's digits."""
    sym = L.hint_card(9)
    x, y, w, h = hints.PAGE
    mid = hints.page_middle()
    sym["shapes"] += dial_page("Symbol5_182", 1)
    sym["shapes"] += fr(art.pattern_clue(PATH, x + w / 2, mid, 90), 2)
    sym["shapes"] += dial_page("Symbol5copy3_188", 3, step=78, r=30)
    sym["shapes"] += dial_page("Symbol12_190", 4)
    sym["shapes"] += dial_page("Symbol22_191", 5)
    sym["shapes"] += fr(placed(art.switch_card(ANSWER["Symbol24_192"], step=90), x + w / 2 - 245, mid - 95), 6)
    sym["shapes"] += dial_page("Symbol36_171", 7)
    sym["shapes"] += fr(art.cloth_grid(GRID, x + w / 2, mid, 52, 6), 8)
    sym["shapes"] += dial_page("cir", 9)
    return sym


if __name__ == "__main__":
    L.main([shared, level_props, puzzles, walls], ROOMS, CLOSEUPS, views=inner_views,
           start=dict(backdrop=art.start_street(), end=("#1f2a36", "#5b7386")),
           pages=hint_pages, spot_means=SPOT_MEANS, glow_means=GLOW_MEANS, sounds=SOUNDS)
