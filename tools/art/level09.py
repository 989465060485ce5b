#!/usr/bin/env python3
"""Level 9's art on the kit's level base (kit/level.py): the tables below,
its own drawings (level09_art.py) and its texts (texts/level09.json).

The story: locked in a chocolate factory after closing time, you make your
way out in its delivery van. The lobby (main1) with its doormat and the
poster of the sweets box; the corridor (main2) with the hall door, the safe
and the tool cabinet; the loading bay (main3) with the van; the production
hall (main4) with a chocolate spill, the workshop and cold-store doors and
the cabinet of the screw code; the storeroom (main5) with its boxes, the
wiring panel and the security screen; the cold store (main6) with a taped
carton; the office (main7) with its dice chart and the machine's manual;
the machine room (main8) with the chocolate machine; the washroom (main9)
with its basin and the key box; the workshop (main10) with the screw box.
"""

import sys

sys.dont_write_bytecode = True
from kit.level import *  # noqa: E402,F401,F403
import level09_art as art  # noqa: E402

L = Level("level09", "L9_", art)
loose, stand, way, glint = L.loose, L.stand, L.way, L.glint

# The answers the clues and the hint pages draw, from level.json.
ANSWER = {name: row.get("answer", row.get("target")) for name, row in L.puzzle.items()}
PAIRS = 4


def spot(name, at, badge, w=130, h=100):
    """A close-up spot; one a prop's later picture brings (the hatch under the
    spill) starts its sparkle itself, so they all do."""
    return L.spot(name, at, w, h, badge, itself=True)


def mini(shapes, k, dx=8, dy=8):
    return placed(shapes, dx, dy, k)


BADGES = {
    "zoom1": lambda: mini(art.tray_picture(ANSWER["Symbol48_143"]), 0.3, 12, 8),
    "zoom2": lambda: [rect(20, 20, 90, 60, art.SAFE_CASE["fill"], art.SAFE_CASE["edge"], 3, r=8)] +
    sum([locks.face(1, 36 + 20 * i, 50, 10, WHITE) for i in range(4)], []),
    "zoom3": lambda: [rect(25, 15, 80, 70, art.COCOA_CASE["fill"], art.COCOA_CASE["edge"], 3, r=8)] +
    [rect(32 + 17 * (i % 4), 22 + 15 * (i // 4), 14, 12, "#e8d8b8", r=2) for i in range(16)],
    # The cabinet stands under its spot as play left it (cabinetview).
    "zoom4": lambda: [],
    "zoom5": lambda: mini(art.clue_grid(ANSWER["Symbol46_142"]), 0.2, 32, 6),
    "zoom6": lambda: [rect(20, 20, 90, 60, art.TRAY_CASE["fill"], art.TRAY_CASE["edge"], 3, r=8)] +
    [rect(28 + 25 * (i % 3), 26 + 25 * (i // 3), 22, 22, art.COCOA, art.COCOA_D, 1, r=3) for i in range(5)],
    "zoom7": lambda: [rect(20, 20, 90, 60, art.DICE_CASE["fill"], art.DICE_CASE["edge"], 3, r=8)] +
    sum([art.dice(1, 36 + 20 * i, 50, 8) for i in range(4)], []),
    "zoom8": lambda: [rect(25, 14, 80, 72, art.STEEL, art.STEEL_D, 3, r=6)] +
    [circle(x, y, 5, METAL, IRON, 1.5) for x in (35, 95) for y in (24, 76)] +
    [text("!", 25, 28, 36, 80, bold=True, color="#9e3516")],
    "zoom9": lambda: [rect(15, 15, 100, 70, "#2a2f3a", INK, 3, r=8), rect(22, 22, 86, 50, "#0b1016", r=4)],
    "zoom10": lambda: mini(manual(), 0.19, 4, 16),
    "zoom11": lambda: [rect(20, 20, 90, 60, art.SCREW_CASE["fill"], art.SCREW_CASE["edge"], 3, r=8)] +
    [text("1", 22 + 21 * i, 34, 20, 24, bold=True, color=WHITE) for i in range(4)],
    "zoom12": lambda: [rect(25, 20, 80, 60, art.KEYBOX_CASE["fill"], art.KEYBOX_CASE["edge"], 3, r=8),
                       circle(48, 50, 12, WHITE), circle(82, 50, 12, WHITE)],
}


def manual():
    """The chocolate machine's manual on the office desk (clue 7), open: the
    machine on its left page, its panel's four wheels set to the code on the
    right, in the panel's copper (shapes from its top left, 640 x 380)."""
    w, h = 640, 380
    s = [rect(8, 12, w, h, "#00000045", r=14), rect(0, 0, w, h, art.COCOA_D, INK, 4, r=14),
         rect(14, 14, w / 2 - 16, h - 28, art.CREAM, art.CREAM_D, 2, r=6),
         rect(w / 2 + 2, 14, w / 2 - 16, h - 28, art.CREAM, art.CREAM_D, 2, r=6), line(w / 2, 14, w / 2, h - 14, art.CREAM_D, 3)]
    s += placed(art.machine_icon(), w / 4, h / 2 - 20, 1.3)
    s += [line(50, y, w / 2 - 40, y, art.CREAM_D, 3) for y in (h - 70, h - 50)]
    wheels_ = art.clue_wheels(ANSWER["Symbol17_122"], lambda k, x, y: locks.digit(k, x, y, 56, INK), art.MACHINE_CASE)
    return s + placed(wheels_, w / 2 + 22, h / 2 - 70, 0.6)


def cabinet_view(w=130, h=100):
    """The cabinet of the screw code (zoom4), under its spot: shut, white,
    its sign of four unknown places; opened, the screw box's four drums
    set to the code, as its close-up shows them."""
    cx, cy = w / 2, h / 2
    shut = [rect(cx - 40, cy - 36, 80, 72, "#e8ecee", art.STEEL_D, 3, r=6), line(cx, cy - 36, cx, cy + 36, art.STEEL_D, 2),
            rect(cx - 26, cy - 30, 52, 16, art.SCREW_CASE["fill"], art.SCREW_CASE["edge"], 1.5, r=3)] + \
        [text("?", cx - 24 + 12 * i, cy - 31, 12, 12, bold=True, color=WHITE) for i in range(4)]
    opened = [rect(cx - 44, cy - 36, 88, 72, art.SCREW_CASE["inner"], art.SCREW_CASE["edge"], 3, r=6),
              rect(cx - 54, cy - 36, 12, 72, "#e8ecee", art.STEEL_D, 2, r=3), rect(cx + 42, cy - 36, 12, 72, "#e8ecee", art.STEEL_D, 2, r=3)]
    for i, k in enumerate(ANSWER["screw_137"]):
        x = cx - 30 + 20 * i
        opened += [rect(x - 8, cy - 14, 16, 28, "#f2e6c8", BRASS_D, 1.5, r=3)] + locks.digit(k, x, cy, 16)
    return props.state_view([shut, opened])


def closeup_spot(name, at, w=130, h=100):
    return spot(name, at, BADGES[name](), w, h)


# ---- what stands where: each room's scenery and its rows, in drawing order

FORWARD = (1100, 420)  # the way on, at the right edge
BACK = (32, 300)  # the way back, at the left edge
THROUGH = (592, 470)  # the way back out through the door that led in, at the bottom

ROOMS = {
    "main1": [
        closeup_spot("zoom1", (130, 130), 150, 110),
        stand("Symbol31_12", "Symbol31_12", (510, 470)),
        way("main2", "right", FORWARD),
        stand("Symbol7copy3_69", "Symbol7copy3_69"),
    ],
    "main2": [
        way("main1", "left", BACK),
        stand("Symbol49_79", "Symbol49_79", (150, 170)),
        stand("door1", "Symbol45_73", (440, 150)),
        stand("Symbol10copy4_76", "Symbol10copy4_76", (690, 190)),
        way("main3", "right", FORWARD),
    ],
    "main3": [
        way("main2", "left", BACK),
        stand("truck", "Symbol8copy3_83", (500, 190)),
    ],
    "main4": [
        way("main2", "down", (250, 470)),  # beside the dust on the floor
        stand("door2", "doorcopy3_98", (200, 130)),
        stand("cabinetview", "CabinetView", (530, 160)),
        closeup_spot("zoom4", (530, 160)),
        stand("door3", "doorcopy_87", (800, 130)),
        stand("dust", "Symbol40_90", (380, 440)),
        way("main5", "right", FORWARD),
    ],
    "main5": [
        way("main4", "left", BACK),
        stand("Symbol47_116", "Symbol47_116", (150, 140)),
        stand("Symbol34_112", "Symbol34_112", (390, 140)),
        closeup_spot("zoom8", (640, 160)),
        closeup_spot("zoom9", (820, 150), 150, 110),
        loose(4, (1030, 380), 1.3),
        way("main9", "right", FORWARD),
    ],
    "main6": [
        way("main4", "down", THROUGH),
        stand("box", "Symbol1copy8_119", (520, 300)),
        way("main7", "right", FORWARD),
    ],
    "main7": [
        way("main6", "left", BACK),
        deco(art.clue_dice(ANSWER["Symbol39_144"]), at=(160, 130)),
        closeup_spot("zoom10", (820, 190), 130, 96),
        way("main8", "right", FORWARD),
    ],
    "main8": [
        way("main7", "left", BACK),
        deco(art.pipe(920, 200, 990, 200, art.STEEL, art.STEEL_D, 14)),
        stand("Symbol17_122", "Symbol17_122", (480, 100)),
        stand("con", "Coupling", (1000, 200)),
        stand("choco", "Symbol20_124", (440, 310)),
    ],
    "main9": [
        way("main5", "left", BACK),
        stand("tap", "Symbol5_125", (400, 120)),
        stand("finalkey_135", "finalkey_135", (820, 290)),
        loose(10, (250, 480), 1.2),
        loose(9, (1080, 480), 1.2),
    ],
    "main10": [
        way("main4", "down", THROUGH),
        closeup_spot("zoom11", (800, 200), 150, 110),
    ],
}

# Each close-up: the room whose wall it shows and what lies on it.
CLOSEUPS = {
    "zoom1": ("main1", [deco(art.tray_picture(ANSWER["Symbol48_143"]), at=(430, 110))]),
    "zoom2": ("main2", [deco(locks.recess(410, 160, 460, 220)), stand("Symbol51_80", "Symbol51_80", (410, 160))]),
    "zoom3": ("main2", [deco(locks.recess(460, 100, 360, 360)), stand("Symbol46_142", "Symbol46_142", (460, 100)),
                        deco(art.cell_legend(), at=(880, 100))]),
    "zoom4": ("main4", [stand("Symbol11copy3_97", "Symbol11copy3_97", (410, 120))]),
    "zoom5": ("main4", [deco(art.clue_grid(ANSWER["Symbol46_142"]), at=(476, 110))]),
    "zoom6": ("main5", [deco(locks.recess(450, 140, 380, 280)), stand("Symbol48_143", "Symbol48_143", (450, 140))]),
    "zoom7": ("main5", [deco(locks.recess(410, 110, 460, 320)), stand("Symbol39_144", "Symbol39_144", (410, 110))]),
    "zoom8": ("main5", [stand("screw", "screwcopy_102", (330, 100))]),
    "zoom9": ("main5", [stand("tv_101", "tv_101", (360, 110))]),
    "zoom10": ("main7", [deco(manual(), at=(320, 100))]),
    "zoom11": ("main10", [deco(locks.recess(410, 150, 460, 240)), stand("screw_137", "screw_137", (410, 150))]),
    "zoom12": ("main9", [deco(locks.recess(440, 150, 400, 240)), stand("Symbol8_63", "Symbol8_63", (440, 150))]),
}


# ---- what each hint picture marks
# Each spot of the rules: the object its rules wait for, or the prop or the
# close-up button that leads to the clue or puzzle they wait for.
SPOT_MEANS = {
    2: "Symbol31_12", 3: "zoom1", 4: "Symbol10copy4_76", 5: "Symbol49_79", 6: "zoom4", 7: "zoom5",
    8: "Symbol47_116", 9: "Symbol34_112", 10: "zoom8", 11: "zoom9", 12: "box", 13: "zoom10",
    14: "object9", 15: "object10", 16: "finalkey_135", 17: "zoom11", 26: "object4", 27: "object12",
}
# Each scene glow, in the scene where its rule runs: a way between rooms; in
# a close-up, what to tap there.
GLOW_MEANS = {
    ("main1", 40): "main2", ("main2", 42): "main1", ("main2", 55): "main4", ("main2", 41): "main3",
    ("main3", 43): "main2", ("main4", 45): "main2", ("main4", 44): "main5", ("main4", 56): "main6",
    ("main4", 57): "main10", ("main5", 47): "main4", ("main5", 46): "main9", ("main6", 49): "main4",
    ("main6", 48): "main7", ("main7", 51): "main6", ("main7", 50): "main8", ("main8", 52): "main7",
    ("main9", 53): "main5", ("main10", 54): "main4",
    # Glow 1 is the same picture in both close-ups that use it: the clue
    # cabinet to open, or the safe's lock, standing in the same place.
    ("zoom4", 1): "Symbol11copy3_97", ("zoom2", 1): "Symbol51_80",
    ("zoom11", 7): "object8",
}

SOUNDS = sounds(tempo=96, volume=0.4, notes=[["C5", 1], ["E5", 1], ["G5", 1], ["E5", 1], ["F5", 2], ["D5", 2]],
                pads=[["C3 G3", 4], ["F2 C3", 4]], clicks=(850, 1300, 1900), whoosh=200, fit=(("C5", "G5"), 650))


# ---- the symbols

def shared():
    """The vignette, items, ways, spots and buttons the scenes place."""
    L.vignette()
    L.basics(art.ICONS, doorways=[("Doorway", props.doorway(110, 180))])
    L.title()


def level_props():
    L.add("Symbol31_12", art.doormat(loose(1, (0, 0)), glint))
    L.add("Symbol7copy3_69", art.intro_note())
    doorway = L("Doorway")
    L.add("Symbol45_73", art.door(150, 270, 1, ("main4", doorway, (20, 70)), "hit1", glint))
    L.add("doorcopy3_98", art.door(150, 290, 3, ("main10", doorway, (20, 90)), "hit2", glint, wood="#7a6a5a"))
    L.add("doorcopy_87", art.door(150, 290, 6, ("main6", doorway, (20, 90)), "hit3", glint, wood="#6e8a9a"))
    L.add("Symbol49_79", art.wall_box(200, 170, closeup_spot("zoom2", (35, 35)), [loose(3, (100, 90))],
                                      art.SAFE_CASE))
    L.add("Symbol10copy4_76", art.wall_box(220, 200, closeup_spot("zoom3", (45, 50)), [loose(2, (110, 100))],
                                           art.COCOA_CASE))
    L.add("Symbol47_116", art.wall_box(200, 170, closeup_spot("zoom6", (35, 35)), [loose(6, (100, 90))],
                                       art.TRAY_CASE))
    L.add("Symbol34_112", art.wall_box(200, 170, closeup_spot("zoom7", (35, 35)), [loose(5, (100, 90))],
                                       art.DICE_CASE))
    L.add("finalkey_135", art.key_box(closeup_spot("zoom12", (35, 35)), loose(11, (0, 0)), glint))
    L.add("Symbol40_90", art.spill(closeup_spot("zoom5", (200, 14), 120, 90), glint))
    L.add("Symbol5_125", art.washbasin(loose(12, (0, 0), 1.2), glint))
    L.add("Symbol1copy8_119", art.carton(loose(7, (0, 0)), glint))
    L.add("Symbol8copy3_83", art.delivery_van(glint))
    L.add("Coupling", dict(art.coupling(), children=[glint((0, 0), (1, 1))]))
    # The bar the machine makes is clue 1: the safe's shapes in order.
    L.add("Symbol20_124", art.choco_line(ANSWER["Symbol51_80"]))


def drum(name, pictures, draw, hand=True):
    L.add(name, art.drum_symbol(pictures, draw, hand))
    return L(name)


def wheels(drum_name, answer_len=4, at=(80, 110), step=100, frames=(1, 1)):
    return [child("N%d" % (i + 1), drum_name, (at[0] + step * i, at[1]), frames=list(frames))
            for i in range(answer_len)]


def puzzles():
    L.add("CabinetView", cabinet_view())
    # Puzzle 1: the corridor safe, four drums of shapes.
    shapes = drum("ShapeDrum", 5, lambda k: locks.face(k, 0, 0, 26))
    # (Its box, drawn as nothing, is where the close-up's glow marks it.)
    L.add("Symbol51_80", dict(locks.lock_case(460, 220, wheels(shapes), glint=glint, **art.SAFE_CASE),
                              shapes=[rect(0, 0, 460, 220)]))
    # Puzzle 3: the workshop screw box, four drums of digits; opened, the
    # Screw Driver lies inside.
    digits9 = drum("DigitDrum9", 9, lambda k: locks.digit(k, 0, 0, 48))
    box = deco([rect(20, 20, 420, 200, DARK, r=12)], frames=[4, 5])
    L.add("screw_137", locks.lock_case(460, 240, wheels(digits9, at=(80, 120)),
                                       extra=[box, loose(8, (230, 120), 1.4, frames=[5, 5])],
                                       glint=glint, **art.SCREW_CASE))
    # Clue 3 wears the screw box's look: its cabinet shows the same drums.
    L.add("Symbol11copy3_97", art.clue_cabinet(ANSWER["screw_137"], digits9, glint))
    # Puzzle 4: the shelf box, four dice turned by the buttons under them.
    dice = drum("DiceDrum", 6, lambda k: art.dice(k, 0, 0, 26), hand=False)
    buttons = [props.inline("M%d" % (i + 1), locks.step_button("up", 64), (48 + 100 * i, 210), frames=[1, 1])
               for i in range(4)]
    L.add("Symbol39_144", locks.lock_case(460, 320, wheels(dice, at=(80, 110)) + buttons, glint=glint,
                                          **art.DICE_CASE))
    # Puzzle 7: the chocolate machine's panel, four copper drums of digits,
    # dead until the drive nut is tightened.
    digits6 = drum("DigitDrum6", 6, lambda k: locks.digit(k, 0, 0, 48))
    L.add("Symbol17_122", locks.lock_case(440, 200, wheels(digits6, at=(70, 100)), glint=glint, **art.MACHINE_CASE))
    # Puzzle 6: the key box, two big buttons.
    btns = [props.inline("N%d" % n, art.number_button(n), (60 + 160 * (n - 1), 60), frames=[1, 1]) for n in (1, 2)]
    L.add("Symbol8_63", locks.lock_case(400, 240, btns, glint=glint, **art.KEYBOX_CASE))
    # Puzzle 2: the tool cabinet's grid of sixteen tiles.
    L.add("Cell", art.cell_symbol(72))
    L.add("Symbol46_142", locks.lock_case(360, 360, locks.board_of(L("Cell"), ["N%d" % n for n in range(1, 17)], 4,
                                                                   (24, 24), (80, 80)), glint=glint,
                                          **art.COCOA_CASE))
    # Puzzle 5: the sweets tray, five chocolates and a gap on two rows.
    L.add("Sweet", art.sweets_slot(100))
    places = locks.board_of(L("Sweet"), ["N%d" % n for n in range(1, 7)], 3, (30, 30), (110, 120))
    for i, c in enumerate(places):
        c["start"] = i + 1  # as the tray stands when it arms
    L.add("Symbol48_143", locks.lock_case(380, 280, places, glint=glint, **art.TRAY_CASE))
    # The wiring panel (the pairs): sockets N1-N4 on the left, plugs on the
    # right in their own order.
    left, right, top, pitch = 110, 510, 75, 70
    sockets, plugs = [], []
    for k in range(1, PAIRS + 1):
        row = art.PLUG_ORDER.index(k)
        L.add("Socket%d" % k, art.socket_symbol(k, (right - left, pitch * (row - (k - 1)))))
        sockets.append(stand("N%d" % k, "Socket%d" % k, (left, top + pitch * (k - 1))))
        L.add("Plug%d" % k, art.plug_symbol(k))
        plugs.append(stand("M%d" % k, "Plug%d" % k, (right, top + pitch * row)))
    L.add("screwcopy_102", art.wiring_panel(sockets, plugs, glint))
    # The security screen shows the key box's presses once the wiring is mended.
    L.add("tv_101", art.screen(ANSWER["Symbol8_63"], art.number_button_shapes))


def page_wheels(answer, draw, page, look):
    """A page with a wheel lock's answer: its faces in order, left to right
    (as the lock, without numerals)."""
    x, y, w, h = hints.PAGE
    mid = hints.page_middle() - 20
    x0 = x + w / 2 - 120 * (len(answer) - 1) / 2
    s = [rect(x + 60, mid - 90, w - 120, 220, look["fill"], look["edge"], 4, r=16)]
    for i, k in enumerate(answer):
        cx = x0 + 120 * i
        s += [rect(cx - 44, mid - 60, 88, 110, "#f2e6c8", BRASS_D, 3, r=10)] + draw(k, cx, mid - 5)
    return fr(s, page)


def page_presses(order, page):
    """The key box's presses in order, each with its place in a gold disc."""
    x, y, w, h = hints.PAGE
    mid = hints.page_middle()
    step = 100
    x0 = x + w / 2 - step * (len(order) - 1) / 2
    s = []
    for i, n in enumerate(order):
        cx = x0 + step * i
        s += placed(art.number_button_shapes(n), cx, mid, 0.7) + [circle(cx - 32, mid - 40, 16, GOLD, GOLD_D, 2),
                                                                 text(str(i + 1), cx - 50, mid - 52, 20, 36,
                                                                      bold=True, color=INK)]
    return fr(s, page)


def page_placed(shapes, sw, sh, page):
    """A clue's own drawing (sw x sh) scaled into the middle of the page."""
    x, y, w, h = hints.PAGE
    k = min((w - 80) / sw, (h - 110) / sh, 1.0)
    return fr(placed(shapes, x + (w - sw * k) / 2, y + 64 + (h - 64 - sh * k) / 2, k), page)


def page_wires(page):
    """The wiring panel as it is when mended: each socket joined to its plug."""
    x, y, w, h = hints.PAGE
    pitch = 66
    left, right, top = x + 170, x + w - 170, hints.page_middle() - pitch * (PAIRS - 1) / 2
    s = [rect(left - 60, top - 40, right - left + 120, pitch * 3 + 80, "#2f3a48", "#46546a", 4, r=12)]
    for k in range(1, PAIRS + 1):
        row = art.PLUG_ORDER.index(k)
        y0, y1 = top + pitch * (k - 1), top + pitch * row
        colour, _ = art.WIRE_COLOURS[k]
        d = "M%g %gC%g %g %g %g %g %g" % (left, y0, left + 100, y0, right - 100, y1, right, y1)
        s += [{"path": d, "stroke": INK, "sw": 12}, {"path": d, "stroke": colour, "sw": 8}]
        s += art.plug_mark(k, left, y0) + art.plug_mark(k, right, y1)
    return fr(s, page)


def kit_level():
    """level.json as the kit's hint drawing reads it: runs written out, rows
    that give no hint left out, and each glow number drawn once (glow 1 of
    the close-ups marks the same place in both)."""
    runs = L.level.get("hintRuns", {})
    chains = {}
    for scene, rows in L.level["hints"].items():
        out = []
        for row in rows:
            if isinstance(row, str):
                assert row.startswith("run "), row
                out += runs[row[4:]]
            else:
                out.append(row)
        chains[scene] = [[c, h] for c, h in out if not (h.startswith("show ") and ";" not in h) and
                         h not in ("way back", "none")]
    seen = {}
    for scene, rows in chains.items():
        kept = []
        for cond, hint in rows:
            w = hint.split(";")[-1].split()
            here = hint[5:].split(";")[0].strip() if hint.startswith("show ") else scene
            if w[0] == "glow":
                n = int(w[1])
                if n in seen and seen[n] != here:
                    a = hints.target_box(L.S, hints.scene_symbol(L.level, here), GLOW_MEANS[(here, n)])
                    b = hints.target_box(L.S, hints.scene_symbol(L.level, seen[n]), GLOW_MEANS[(seen[n], n)])
                    ca, cb = ((a[0] + a[2]) / 2, (a[1] + a[3]) / 2), ((b[0] + b[2]) / 2, (b[1] + b[3]) / 2)
                    assert abs(ca[0] - cb[0]) < 40 and abs(ca[1] - cb[1]) < 60, (n, here, seen[n], ca, cb)
                    continue
                seen[n] = here
            kept.append([cond, hint])
        chains[scene] = kept
    paths, drawn = [], set()
    for row in L.level["hintPaths"]:
        if row[2] not in drawn:
            drawn.add(row[2])
            paths.append(row[:3])
    return dict(L.level, hints=chains, hintPaths=paths)


def hint_pages():
    """The puzzle hint pages, each in the puzzle's own look: 1 the sweets tray
    (zoom6), 2 the dice (zoom7), 3 the wiring (zoom8), 4 the screw box
    (zoom11), 5 the machine panel (main8), 6 the safe (zoom2), 7 the tool
    cabinet's grid (zoom3), 8 the key box (zoom12)."""
    sym = L.hint_card(8)
    tray = ANSWER["Symbol48_143"]
    sym["shapes"] += page_placed(art.clue_tray(tray), 3 * 106 + 50, 2 * 106 + 50, 1)
    sym["shapes"] += page_wheels(ANSWER["Symbol39_144"], lambda k, cx, cy: art.dice(k, cx, cy, 34), 2, art.DICE_CASE)
    sym["shapes"] += page_wires(3)
    sym["shapes"] += page_wheels(ANSWER["screw_137"], lambda k, cx, cy: locks.digit(k, cx, cy, 56), 4, art.SCREW_CASE)
    sym["shapes"] += page_wheels(ANSWER["Symbol17_122"], lambda k, cx, cy: locks.digit(k, cx, cy, 56), 5,
                                 art.MACHINE_CASE)
    sym["shapes"] += page_wheels(ANSWER["Symbol51_80"], lambda k, cx, cy: locks.face(k, cx, cy, 32), 6, art.SAFE_CASE)
    grid = ANSWER["Symbol46_142"]
    sym["shapes"] += page_placed(art.clue_grid(grid), 72 * 4 + 40, 72 * 4 + 40, 7)
    sym["shapes"] += page_presses(ANSWER["Symbol8_63"], 8)
    return sym


if __name__ == "__main__":
    L.main([shared, level_props, puzzles], {room: (art.SCENERY[room], rows) for room, rows in ROOMS.items()},
           CLOSEUPS, start=dict(backdrop=art.start_art(), end=("#f2e2c4", "#9a6440"),
                                corners=lambda cx, cy: art.logo(cx, cy + 2, 0.36, GOLD)),
           pages=hint_pages, hinted=kit_level, spot_means=SPOT_MEANS, glow_means=GLOW_MEANS, sounds=SOUNDS)
