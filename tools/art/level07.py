#!/usr/bin/env python3
"""Level 7's art on the kit's level base (kit/level.py): the tables below,
its own drawings (level07_art.py) and its texts (texts/level07.json).

The story: the toymaker's shop has shut behind you for the night. The shop
(main1) with its display shelves, its music box and the tall cupboard with
a keyhole; the sewing room (main2) with the wardrobe's five wheels, the
basket, the hat box and the pictures on the wall; the workshop (main3) with
the button box on the bench, the toy chest's track board, the drawers with
their gauges and the wash basin; the doll room (main4) where the toymaker's
automaton waits on its chair for its Body and its tools; and the hall by
the front door (main5). Rooms lie in a row: the way on is always the arrow
on the right, the way back the arrow on the left.
"""

import sys

sys.dont_write_bytecode = True
from kit.level import *  # noqa: E402,F401,F403
import level07_art as art  # noqa: E402

L = Level("level07", "L7_", art)
loose, stand, way, glint = L.loose, L.stand, L.way, L.glint

# Item N's icon: picture N of the item symbol, and every loose object giving it.
ITEMS = {1: art.plain_button, 2: lambda: art.sew_button(1), 3: lambda: art.sew_button(2),
         4: lambda: art.sew_button(3), 5: lambda: art.sew_button(4), 6: art.tongs, 7: lambda: art.glove(True),
         8: lambda: art.glove(False), 9: art.knife, 10: art.scissor, 11: art.hammer, 12: art.doll_body,
         13: lambda: art.scroll(art.RED, art.RED_D), 14: lambda: art.scroll(art.BLUE, art.BLUE_D),
         15: lambda: art.key(art.COPPER, art.COPPER_D), 16: art.tap, 17: lambda: art.key(art.STEEL, art.STEEL_D),
         18: lambda: art.key(GOLD, GOLD_D, 13)}

# The answers the clues and the hint pages draw, from level.json.
ANSWER = {name: p.get("answer") for name, p in L.puzzle.items()}
assert L.puzzle["Symbol36_180"]["neighbours"] == art.TRACK_NEAR

# The two ways out of every room stand in the same places, so the two free
# glows (4 the way on, 5 the way back) mark them in every room.
WAY_ON, WAY_BACK = (1100, 420), (32, 300)


def hinted():
    """The hints as the overlays read them: glow 4 and glow 5 are drawn once
    (every room's arrows stand where those of main1 and main5 do), and a
    rule that leaves an inner view first is drawn as the rest of it."""
    out = {}
    for scene, rules in L.level["hints"].items():
        rows = []
        for cond, hint in rules:
            hint = hint[len("leave; "):] if hint.startswith("leave; ") else hint
            w = hint.split()
            if w[0] == "glow" and (w[1], scene) not in (("4", "main1"), ("5", "main5")) and scene.startswith("main"):
                continue
            rows.append([cond, hint])
        out[scene] = rows
    paths = []
    for row in L.level["hintPaths"]:
        if not any(p[0] == row[0] and p[2] == row[2] for p in paths):
            paths.append(row[:3])
    return dict(L.level, hints=out, hintPaths=paths)


spot = L.spot


# ---- the clues: each draws its lock's own faces in the order the lock wants

def clue_gauge(which):
    """The strength tester's gauge `which` (1 or 2) as it stands when it opens."""
    lit = ANSWER["Symbol63_181"][which - 1]
    return art.gauge_picture(lit) + locks.badge(locks.numeral(which), 32, art.GAUGE_H + 72)


def clue_dials(first):
    """Two of the four dials (first, first + 1), as the lock must show them."""
    out = []
    for i in (0, 1):
        n = first + i
        cx = 120 + 220 * i
        out += art.dial_picture(ANSWER["Symbol47_182"][n - 1], cx, 110) + locks.badge(locks.numeral(n), cx, 206)
    return out


def clue_wheels():
    """The wardrobe's five wheels, on a tailor's card in the sewing room."""
    w, h = 330, 138
    s = [rect(6, 8, w, h, "#00000045", r=10), rect(0, 0, w, h, "#f6efdc", "#b89f72", 4, r=10),
         rect(10, 10, w - 20, h - 20, None, art.PINK_D, 2, r=6)]
    for i, k in enumerate(ANSWER["Symbol30_177"]):
        s += placed(art.drum_picture(k, 0, 0), 45 + 60 * i, 58, 0.55) + locks.badge(locks.numeral(i + 1), 45 + 60 * i, 114)
    return s


def clue_buttons(r=40, w=760, step=170):
    """The button box's four presses, on the red-ribboned Scroll."""
    return art.order_row([art.sew_button(k, r) for k in ANSWER["box"]], w, 150, r, step)


def clue_shapes(r=40, w=840, step=130):
    """The cupboard lock's six presses, on the blue-ribboned Scroll."""
    return art.order_row([[circle(0, 0, r, SLATE, WHITE, 3)] + art.shape_face(k, 0, 0, r * 0.62)
                          for k in ANSWER["hole1"]], w, 150, r, step)


def cards():
    return [props.inline("N%d" % i, locks.card(art.card_face((i - 1) % 8 + 1, 26), 88, 120),
                         art.card_xy(art.CARD_PLACES[i - 1])) for i in range(1, 17)]


def track_places():
    return [props.inline("N%d" % k, art.track_place(), art.TRACK_PLACES[k]) for k in range(1, 10)]


# ---- badges: what a spot shows of its close-up

def mini_track(w, h):
    return placed(art.track_clue(art.TRACK_NEAR, list(range(1, 10)), 0.15), w / 2 - 45, h / 2 - 30)


def mini_gauge(x, y):
    """A gauge as a spot shows it: its case and unlit steps, no number."""
    return [rect(x - 9, y - 30, 18, 60, locks.CASE, INK, 1.5, r=4)] + \
        [rect(x - 6, y + 20 - 9 * i, 12, 6, "#2a3038", r=1.5) for i in range(6)]


def mini_gauges(w, h):
    return mini_gauge(w / 2 - 14, h / 2 + 4) + mini_gauge(w / 2 + 14, h / 2 + 4)


def mini_cards(w, h):
    out = []
    for i in range(4):
        x, y = w / 2 - 42 + 22 * i, h / 2 - 14
        out += [rect(x - 9, y - 12, 18, 26, WHITE if i % 2 else DUSK, INK, 1.5, r=3)]
        if i % 2:
            out += placed(art.card_face(i + 1, 7), x, y + 1)
    return out


def mini_dials(w, h, faces):
    out = []
    for i, k in enumerate(faces):
        out += placed(art.dial_picture(k, 0, 0), w / 2 - 22 + 44 * i, h / 2 + 2, 0.3)
    return out


def mini_basin(w, h):
    return [ellipse(w / 2, h / 2 + 8, 40, 22, "#f5f8fa", "#9aa4ad", 2), ellipse(w / 2, h / 2, 40, 8, "#c2cdd6"),
            rect(w / 2 - 8, h / 2 + 26, 16, 20, "#e8eef2", "#9aa4ad", 1.5)]


# ---- what stands where: each room's scenery and its rows, in drawing order

ROOMS = {
    "main1": (art.scenery_main1, [
        stand("erfsdfdsvdv_20", "erfsdfdsvdv_20", (60, 150)),
        spot("zoom1", (336, 134), 104, 96, placed([rect(-22, -22, 44, 44, art.RED, art.RED_D, 2, r=4)] +
                                                  [poly(star_points(0, 0, 12, 5), GOLD)], 52, 52)),
        spot("zoom2", (452, 134), 104, 96, mini_track(104, 96)),
        spot("zoom3", (568, 134), 104, 96, mini_gauges(104, 96)),
        spot("zoom4", (684, 134), 104, 96, mini_cards(104, 96)),
        spot("zoom6", (380, 270), 120, 96, placed(art.rocking_horse(0.22), 56, 50)),
        spot("zoom7", (560, 270), 120, 96, placed(art.teddy(0.15), 60, 50)),
        spot("zoom5", (1000, 126), 140, 176, placed(art.night_street(120, 156), 10, 10)),
        spot("zoom8", (850, 298), 130, 92, placed([rect(-36, -14, 72, 34, "#8f4624", WOOD_D, 2, r=5),
                                                   rect(-38, -22, 76, 12, "#6e3418", WOOD_D, 2, r=4),
                                                   circle(0, 3, 6, BRASS)], 65, 50)),
        loose(2, (1020, 360)),
        loose(1, (560, 520)),
        way("main2", "right", WAY_ON),
        stand("Symbol7copy3_106", "Note"),
    ]),
    "main2": (art.scenery_main2, [
        stand("scsacsacsa_115", "scsacsacsa_115", (130, 120)),
        spot("zoom11", (400, 128), 150, 112, placed(art.frame_picture(150, 112, []), 11, 8, 0.85) + mini_track(150, 112)),
        spot("zoom12", (580, 128), 140, 112, [rect(14, 14, 112, 84, "#f6efdc", WOOD, 3)] + mini_dials(140, 112, (1, 1))),
        deco(clue_wheels(), at=(790, 106)),
        stand("Symbol60_118", "Symbol60_118", (390, 410)),
        stand("Symbol69_120", "Symbol69_120", (600, 410)),
        loose(21, (270, 520)),
        loose(3, (880, 520)),
        way("main1", "left", WAY_BACK), way("main3", "right", WAY_ON),
    ]),
    "main3": (art.scenery_main3, [
        spot("zoom13", (130, 130), 140, 120, mini_basin(140, 120)),
        spot("zoom16", (290, 130), 140, 110, [rect(16, 14, 108, 82, "#2f5f96", "#1d3d63", 2)] +
             [circle(52, 55, 16, None, WHITE, 2), circle(88, 55, 16, None, WHITE, 2)]),
        stand("SDSDFSFCSFS_131", "SDSDFSFCSFS_131", (840, 200)),
        stand("box", "Symbol20_133", (450, 260)),
        stand("Symbol45_125", "Symbol45_125", (120, 380)),
        loose(22, (600, 545)),
        loose(4, (880, 510)),
        way("main2", "left", WAY_BACK), way("main4", "right", WAY_ON),
    ]),
    "main4": (art.scenery_main4, [
        stand("cszcscvascv_143", "cszcscvascv_143", (130, 120)),
        stand("Symbol88_152", "Symbol88_152", (150, 430)),
        spot("zoom18", (350, 130), 110, 100, [rect(18, 12, 74, 76, "#f6ead0", "#b89f72", 2)] + mini_gauge(55, 52)),
        stand("cher", "Symbol84_149", (470, 190)),
        stand("hole2", "csacscsac_141", (780, 150)),
        stand("ffsfssfsf_169", "ffsfssfsf_169", (990, 240)),
        stand("Symbol85_154", "Symbol85_154", (755, 384)),
        loose(23, (420, 540)),
        loose(5, (1040, 530)),
        way("main3", "left", WAY_BACK), way("main5", "right", WAY_ON),
    ]),
    "main5": (art.scenery_main5, [
        stand("door", "CSZCSZC_171", (520, 110)),
        way("main4", "left", WAY_BACK),
    ]),
}

# Each close-up: the room whose wall it shows and what lies on it.
CLOSEUPS = {
    "zoom1": ("main1", [stand("fgbhgfbfgb_15", "fgbhgfbfgb_15", (545, 284), scale=0.7)]),
    "zoom2": ("main1", [stand("Symbol36copy_123", "Symbol36copy_123", (340, 104))]),
    "zoom3": ("main1", [deco(locks.recess(380, 104, 520, 360)), stand("Symbol63copy_126", "Symbol63copy_126", (380, 104))]),
    "zoom4": ("main1", [stand("Symbol6copy_161", "Symbol6copy_161", (190, 104))]),
    "zoom5": ("main1", [deco(art.shop_window(600, 316), at=(340, 118))]),
    "zoom6": ("main1", [deco([shadow(640, 462, 200, 18)] + placed(art.rocking_horse(1.0), 620, 300))]),
    "zoom7": ("main1", [deco([shadow(640, 462, 170, 18)] + placed(art.teddy(0.85), 640, 250))]),
    "zoom8": ("main1", [stand("s1", "sfsdfvsdvsdvsd_19", (410, 340))]),
    "zoom9": ("main1", [stand("hole1", "Symbol14_175", (340, 100))]),
    "zoom10": ("main2", [deco(locks.recess(330, 110, 620, 300)), stand("Symbol30_177", "Symbol30_177", (330, 110))]),
    "zoom11": ("main2", [deco(art.frame_picture(480, 312, art.track_clue(art.TRACK_NEAR, ANSWER["Symbol36_180"], 0.7)),
                              at=(400, 120))]),
    "zoom12": ("main2", [deco(art.sampler(520, 320, placed(clue_dials(1), 40, 30)), at=(380, 120))]),
    "zoom13": ("main3", [stand("sink", "Symbol32_178", (340, 96))]),
    "zoom14": ("main3", [stand("Symbol36_180", "Symbol36_180", (340, 104))]),
    "zoom15": ("main3", [deco(locks.recess(380, 104, 520, 360)), stand("Symbol63_181", "Symbol63_181", (380, 104))]),
    "zoom16": ("main3", [deco(art.blueprint(520, 320, placed(clue_dials(3), 40, 30)), at=(380, 120))]),
    "zoom17": ("main4", [deco(locks.recess(300, 110, 680, 320)), stand("Symbol47_182", "Symbol47_182", (300, 110))]),
    "zoom18": ("main4", [deco(art.poster(360, 356, placed(clue_gauge(2), 148, 30)), at=(460, 106))]),
    "zoom19": ("main4", [stand("tray", "Symbol86_183", (260, 120))]),
    "zoom20": ("main4", [stand("rec", "Symbol6_185", (190, 104))]),
}


# ---- what each hint picture marks
# Each spot of the rules: the object its rules wait for, the prop to tap or
# the close-up spot to open.
SPOT_MEANS = {
    1: "object1", 2: "object2", 3: "zoom8", 4: "zoom9", 35: "object12",
    5: "object21", 6: "object3", 7: "Symbol60_118", 8: "object13", 9: "Symbol69_120", 10: "object14", 11: "zoom11",
    12: "zoom12", 13: "zoom10", 14: "object7",
    15: "object22", 16: "object4", 17: "zoom16", 18: "zoom14", 19: "object8", 20: "zoom15", 21: "object15",
    22: "object6", 23: "zoom13",
    24: "object23", 25: "object5", 26: "Symbol88_152", 27: "zoom18", 28: "zoom17", 29: "object10", 30: "zoom20",
    31: "object9", 32: "object11", 33: "zoom19", 34: "object18",
}
# Each scene glow, in the scene where it is drawn: what to tap in a close-up,
# the way on (4) and the way back (5) in the rooms.
GLOW_MEANS = {("zoom8", 1): "s1", ("zoom13", 2): "sink", ("zoom13", 3): "object17", ("main1", 4): "main2",
              ("main5", 5): "main4"}

# The toymaker's sounds: a music-box waltz, a wooden click, a bright chime.
SOUNDS = sounds(tempo=112, volume=0.35,
                notes=[["E5", 1], ["G5", 1], ["C6", 1], ["B5", 1], ["G5", 1], ["E5", 1], ["F5", 1], ["A5", 1],
                       ["D6", 2], ["C6", 1], ["G5", 1]],
                pads=[["C4 G4", 3], ["F3 C4", 3], ["G3 D4", 3], ["C4 E4", 3]], clicks=(900, 1400, 2400), whoosh=220,
                close=("A4", "D4", 180), fit=(("E5", "B5"), 700))


# ---- the symbols

def shared():
    """Items, arrows, the sparkle, the close button and the start card's title."""
    check_ways()
    L.basics(ITEMS, arrows=("left", "right", "down"))
    L.title()
    L.vignette()
    L.add("Drum", art.drum(9))
    L.add("Dial", locks.dial(6, lambda k: art.pips(k, 0, 0, 48)))
    L.add("Gauge", locks.gauge(6, h=art.GAUGE_H))
    L.add("Plus", locks.step_button("plus", 72))


def level_props():
    L.add("Note", props.note("level07.note.title", "level07.note.text", "level07.note.ok"))
    # The tap-to-open props: the basket and the hat box (the Scrolls), the dresser drawer (the Tap).
    L.add("Symbol60_118", art.lidded(160, 100, "#c89a5a", [loose(13, (80, 40), 1.1)], glint=glint,
                                     pattern=[rect(8, 50, 144, 10, art.RED, art.RED_D, 1.5)]))
    L.add("Symbol69_120", art.lidded(150, 110, "#3f7fb0", [loose(14, (75, 46), 1.1)], round_box=True, glint=glint,
                                     pattern=[rect(0, 56, 150, 12, art.PINK, art.PINK_D, 1.5)]))
    L.add("Symbol88_152", props.drawer(180, 70, "#7a4a2e", [loose(16, (90, 28), 0.9)], glint=glint))
    # The opened-state cabinets: each shut with its lock's plate and close-up spot.
    wheel_plate = [rect(104, 96, 108, 128, "#4a525a", IRON, 3, r=8)] + \
        [sh for i in range(5) for sh in [rect(112 + 19 * i, 130, 16, 58, "#8f98a3", INK, 1.5, r=3),
                                         rect(113 + 19 * i, 150, 14, 18, "#f2e6c8")]]
    L.add("scsacsacsa_115", art.locked_cabinet(220, 340, "#8f5a6e", spot("zoom10", (108, 100), 100, 120),
                                               [loose(7, (110, 170), 1.3)], wheel_plate))
    L.add("Symbol45_125", art.locked_cabinet(240, 140, "#3f7fb0", spot("zoom14", (65, 34), 110, 84, mini_track(110, 84)),
                                             [loose(8, (120, 64), 1.2)], kind="lid"))
    L.add("SDSDFSFCSFS_131", art.locked_cabinet(200, 230, "#6b4630", spot("zoom15", (45, 10), 110, 84, mini_gauges(110, 84)),
                                                [loose(15, (100, 16), 1.2)], kind="drawers"))
    L.add("cszcscvascv_143", art.locked_cabinet(190, 260, "#55705f", spot("zoom17", (40, 80), 110, 96,
                                                                          mini_dials(110, 96, (1, 1))),
                                                [loose(10, (95, 150), 1.3)]))
    L.add("ffsfssfsf_169", art.locked_cabinet(150, 120, "#6e3a5a", spot("zoom20", (20, 26), 110, 84, mini_cards(110, 84)),
                                              [loose(9, (75, 60), 1.2)], kind="lid"))
    # The shop's cupboard: its keyhole (zoom9), then what the lock behind it frees.
    L.add("erfsdfdsvdv_20", art.reveal_cupboard(230, 300, spot("zoom9", (60, 90), 110, 90), [loose(12, (115, 170), 1.5)]))
    # The drop targets.
    L.add("CSZCSZC_171", props.door(240, 350, "#7a4a2e", hit_name="hit1", frames=27, glint=glint, plate=(GOLD, GOLD_D)))
    sockets = [child("b%d" % (k + 1), None, art.BOX_HOLES[k - 1], pointer=False, shapes=placed(art.sew_button(k), 0, 0, 1.15))
               for k in range(1, 5)]
    buttons = [props.inline("N%d" % k, art.sew_push(k, 30), (x - 30, y - 30)) for k, (x, y) in enumerate(art.BOX_HOLES, 1)]
    L.add("Symbol20_133", art.button_box(sockets, buttons, [loose(6, (160, 80), 1.3)], glint=glint))
    L.add("Symbol84_149", art.automaton_chair([loose(18, (120, 186), 1.2)], glint=glint))
    L.add("csacscsac_141", art.wall_safe([loose(11, (85, 85), 1.3)], glint=glint))
    L.add("Symbol32_178", art.wash_basin(art.tap, [loose(17, (300, 146), 1.1)], glint=glint))
    big = [(110 + 108 * i, 150) for i in range(6)]
    L.add("Symbol86_183", art.tool_tray(760, 300, [child("o%d" % n, None, xy, pointer=False, shapes=placed(icon(), 0, 0, 1.8))
                                                   for n, xy, icon in zip(art.TOOLS, big, art.TRAY_ICONS)],
                                        1.8, big, hit_name="hit1", glint=glint))
    small = [(22 + 37 * i, 50) for i in range(6)]
    L.add("Symbol85_154", art.tool_tray(230, 100, [child("o%d" % n, None, xy, pointer=False, shapes=placed(icon(), 0, 0, 0.6))
                                                   for n, xy, icon in zip(art.TOOLS, small, art.TRAY_ICONS)],
                                        0.6, small, extra=[dict(spot("zoom19", (0, 0), 230, 100, []), frames=[1, 4])], done_from=5))
    L.add("Symbol6_185", art.card_box(cards(), glint=glint))
    L.add("Symbol6copy_161", art.card_box(cards(), glint=glint))
    # The clue reveal and the toy that only plays.
    L.add("sfsdfvsdvsdvsd_19", art.music_box(placed(clue_gauge(1), 210 - 32 * 0.72, -216, 0.72), glint=glint))
    L.add("fgbhgfbfgb_15", art.jack_in_box(glint=glint))


def puzzles():
    # Puzzle 1: two gauges, each stepped by the button under it (4 and 5).
    for name in ("Symbol63_181", "Symbol63copy_126"):
        L.add(name, locks.lock_case(520, 360, locks.on_first(
            [stand("M%d" % (i + 1), "Gauge", (110 + 236 * i, 24)) for i in range(2)] +
            [stand("N%d" % (i + 1), "Plus", (106 + 236 * i, 276)) for i in range(2)]),
            [deco([sh for i in range(2) for sh in locks.badge(locks.numeral(i + 1), 70 + 236 * i, 60)], frames=[1, 1])],
            glint=glint))
    # Puzzle 2: the six shape buttons behind the cupboard's keyhole.
    L.add("Symbol14_175", art.keyhole_lock([props.inline("N%d" % k, art.shape_button(k), (100 + 150 * ((k - 1) % 3),
                                                                                         60 + 130 * ((k - 1) // 3)))
                                             for k in range(1, 7)], glint=glint))
    # Puzzle 3: the track board and its copy on the shop shelf.
    for name in ("Symbol36_180", "Symbol36copy_123"):
        L.add(name, art.track_board(track_places(), glint=glint))
    # Puzzle 4: four dials with pips.
    L.add("Symbol47_182", locks.lock_case(680, 320, locks.on_first(
        [stand("N%d" % (i + 1), "Dial", (110 + 153 * i, 140)) for i in range(4)]),
        [deco([sh for i in range(4) for sh in locks.badge(locks.numeral(i + 1), 110 + 153 * i, 250)], frames=[1, 1])],
        glint=glint))
    # The five wheels of the wardrobe.
    L.add("Symbol30_177", locks.lock_case(620, 300, locks.on_first(
        [stand("N%d" % (i + 1), "Drum", (110 + 100 * i, 130)) for i in range(5)]),
        [deco([sh for i in range(5) for sh in locks.badge(locks.numeral(i + 1), 110 + 100 * i, 240)], frames=[1, 1])],
        glint=glint))


def inner_views():
    # The two Scrolls read on the table.
    L.add("Iner1", {"shapes": art.table_top() + vignette("a0"), "children": [
        deco(art.unrolled_scroll(820, 300, placed(clue_buttons(), 30, 0), art.RED), at=(230, 170)),
        stand("closeBtn1", "Close", (1070, 110))]})
    L.add("Iner2", {"shapes": art.table_top() + vignette("a0"), "children": [
        deco(art.unrolled_scroll(900, 300, placed(clue_shapes(), 30, 0), art.BLUE), at=(190, 170)),
        stand("closeBtn1", "Close", (1090, 110))]})


def hint_pages():
    """The puzzle hint pages, each the answer in the puzzle's own pictures:
    1 the gauges, 2 the six shape buttons, 3 the five wheels, 4 the track
    board, 5 the four dials, 6 the cards' pairs, 7 the button box."""
    x, y, w, h = hints.PAGE
    mid = hints.page_middle()
    sym = L.hint_card(7)
    for i, lit in enumerate(ANSWER["Symbol63_181"]):
        sym["shapes"] += fr(placed(art.gauge_picture(lit) + locks.badge(locks.numeral(i + 1), 32, art.GAUGE_H + 72),
                                   x + w / 2 - 120 + 180 * i, mid - 130, 0.82), 1)
    sym["shapes"] += fr(placed(clue_shapes(30, w, 104), x, mid - 150, 1), 2)
    for i, k in enumerate(ANSWER["Symbol30_177"]):
        cx = x + w / 2 + (i - 2) * 118
        sym["shapes"] += fr(art.drum_picture(k, cx, mid - 16) + locks.badge(locks.numeral(i + 1), cx, mid + 84), 3)
    sym["shapes"] += fr(placed(art.track_clue(art.TRACK_NEAR, ANSWER["Symbol36_180"], 0.56), x + w / 2 - 168, mid - 112), 4)
    sym["shapes"] += hints.page_dials(ANSWER["Symbol47_182"], lambda k, cx, cy: art.pips(k, cx, cy, 44), 5)
    for i in range(1, 17):
        px, py = art.card_xy(art.CARD_PLACES[i - 1])
        cx, cy = x + 40 + px * 0.66, mid - 100 + py * 0.72
        sym["shapes"] += fr([rect(cx, cy, 58, 80, WHITE, INK, 2, r=8)] +
                            placed(art.card_face((i - 1) % 8 + 1, 18), cx + 29, cy + 40), 6)
    sym["shapes"] += fr(placed(clue_buttons(36, w, 150), x, mid - 150, 1), 7)
    return sym


def check_ways():
    """Every room's way on and way back stand where glows 4 and 5 mark them."""
    for room, (_, rows) in ROOMS.items():
        for c in rows:
            if c.get("name", "").startswith("main"):
                assert tuple(c["at"]) in (WAY_ON, WAY_BACK), (room, c["name"], c["at"])


if __name__ == "__main__":
    L.main([shared, level_props, puzzles], ROOMS, CLOSEUPS, views=inner_views,
           start=dict(backdrop=art.start_shop(), end=("#15223a", "#3d5a7a")),
           pages=hint_pages, hinted=hinted, spot_means=SPOT_MEANS, glow_means=GLOW_MEANS, sounds=SOUNDS)
