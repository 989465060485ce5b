#!/usr/bin/env python3
"""Level 5's art on the kit's level base (kit/level.py): the tables below,
its own drawings (level05_art.py) and its texts (texts/level05.json).

The story: you are shut in a hermit's walled forest garden. The herb garden
(main1) with its earth mound, its well, a big planter and a crow on the gate;
the brook beyond the gate (main2) with a giant leaf, a spring, a nailed crate,
a hollow stump under a stone slab of six buttons, and the hermit's hut with
its flute shutter and lamp panel; the deer shrine behind the hut (main3),
where the stone gate out waits for three Diamonds and a stone deer guards
the arch; the stone circle at dusk (main4) with its standing stone and the
wheel altar. The glades main5 to main10 hold only their look; no way leads
there.
"""

import sys

sys.dont_write_bytecode = True
from kit.level import *  # noqa: E402,F401,F403
import level05_art as art  # noqa: E402

L = Level("level05", "L5_", art)
loose, stand, way, glint = L.loose, L.stand, L.way, L.glint

# The answers the clues and the hint pages draw, from level.json.
ANSWER = {name: row.get("answer", row.get("target")) for name, row in L.puzzle.items()}


def spot(name, at, badge, w=110, h=90):
    """A close-up spot; one a prop's later picture brings (the lamp panel's in
    the opened shutter) starts its sparkle itself, so they all do."""
    return L.spot(name, at, w, h, badge, itself=True)


def mini(shapes, w, h, k):
    """A clue or a lock drawn small inside a spot (w x h drawn at scale k)."""
    return placed(shapes, 8, 8, k)


BADGES = {
    "zoom1": lambda: mini(art.tiles_clue(ANSWER["Symbol4_200"]), 110, 90, 0.21),
    "zoom2": lambda: props.note_badge(mark="6 5 1"),
    "zoom3": lambda: [rect(20, 44, 70, 36, "#7a4e2e", WOOD_D, 3, r=4), rect(20, 30, 70, 18, "#8a5a3b", WOOD_D, 3, r=6),
                      rect(48, 38, 14, 14, BRASS, BRASS_D, 2, r=2)],
    "zoom4": lambda: placed(art.flower(6), 55, 45, 1.2),
    "zoom5": lambda: [rect(14, 14, 82, 62, "#a8843e", "#5e4620", 3, r=8)] +
    [circle(28 + 14 * i, 34, 5, "#3a4048") for i in range(5)] + [circle(28 + 14 * i, 58, 6, "#5e4620") for i in range(5)],
    "zoom6": lambda: [rect(12, 20, 86, 52, "#a8843e", "#5e4620", 3, r=8),
                      text("4 3 2", 12, 32, 22, 86, bold=True, color="#f2e6c8")],
    "zoom7": lambda: placed(art.flower(7), 55, 45, 1.2),
    "zoom8": lambda: [rect(14, 14, 82, 62, "#6e6d5a", "#4e4d3e", 3, r=6)] +
    [rect(20 + 15 * (i % 5), 18 + 11 * (i // 5), 12, 9, art.LIT_TILE[0] if ANSWER["Symbol4_200"][i // 5][i % 5] == "2"
          else art.MOSS_TILE[0]) for i in range(25)],
    "zoom9": lambda: [rect(10, 12, 80, 66, "#f2e6c8", BRASS_D, 3, r=6)] +
    sum([placed(art.flower(k), 22 + 19 * i, 44, 0.55) for i, k in enumerate(art.FLOWER_ORDER)], []),
    "zoom10": lambda: [circle(55, 45, 32, "#b0ae96", "#4e4d3e", 4), circle(55, 45, 24, "#f2e6c8", "#6e6d5a", 2)] +
    locks.face(3, 55, 45, 16),
    "zoom11": lambda: placed(art.flower(8), 55, 45, 1.2),
    "zoom12": lambda: placed(art.flower(9), 55, 45, 1.2),
}


def closeup_spot(name, at):
    return spot(name, at, BADGES[name]())


# ---- what stands where: each room's scenery and its rows, in drawing order

FORWARD = (1100, 420)  # every way on lies here, so one hint picture marks it in each room
BACK = (32, 300)  # and every way back here

ROOMS = {
    "main1": (art.scenery_main1, [
        closeup_spot("zoom1", (80, 160)),
        closeup_spot("zoom2", (420, 170)),
        closeup_spot("zoom3", (200, 300)),
        stand("soil", "Symbol32_11", (60, 440)),
        stand("pot", "Symbol97_28", (330, 320)),
        stand("well", "Symbol78_16", (580, 180)),
        closeup_spot("zoom4", (600, 476)),
        stand("bird", "Symbol31copy_38", (FORWARD[0] - 230, FORWARD[1] - 300)),
        loose(1, (830, 510)),
        stand("Symbol7copy3_146", "Symbol7copy3_146"),
    ]),
    "main2": (art.scenery_main2, [
        # The sunbeams light the glade behind what stands in it, so they never
        # lie over a close-up spot.
        stand("rgdrgddrg_177", "rgdrgddrg_177"),
        way("main1", "left", BACK),
        stand("leaf", "Symbol85_160", (110, 200)),
        stand("water", "Symbol88_155", (350, 210)),
        closeup_spot("zoom6", (390, 106)),
        stand("Symbol40copy3_157", "Symbol40copy3_157", (515, 112)),
        stand("vol", "Symbol56_158", (590, 280)),
        closeup_spot("zoom7", (750, 262)),
        stand("parel", "Symbol59copy_151", (740, 380)),
        stand("house", "Symbol41_164", (FORWARD[0] - 180, FORWARD[1] - 310)),
    ]),
    "main3": (art.scenery_main3, [
        way("main2", "left", BACK),
        stand("Symbol73_178", "Symbol73_178", (130, 110)),
        closeup_spot("zoom10", (150, 320)),
        spot("zoom9", (330, 140), BADGES["zoom9"](), w=100),
        stand("door", "Symbol116_183", (470, 140)),
        stand("deer", "Symbol83_182", (FORWARD[0] - 260, FORWARD[1] - 270)),
        closeup_spot("zoom11", (640, 482)),
        loose(13, (330, 505)), loose(14, (890, 512)),
    ]),
    "main4": (art.scenery_main4, [
        way("main3", "left", BACK),
        stand("stone", "Symbol106_186", (130, 130)),
        stand("Symbol2_188", "Symbol2_188", (440, 130)),
        closeup_spot("zoom12", (420, 470)),
        loose(16, (1080, 500)),
    ]),
}
for n in range(5, 11):
    ROOMS["main%d" % n] = (lambda n=n: art.scenery_side("main%d" % n), [way("main1", "right", FORWARD)])

# Each close-up: the room whose wall it shows and what lies on it.
CLOSEUPS = {
    "zoom1": ("main1", [deco(art.tiles_clue(ANSWER["Symbol4_200"]), at=(460, 60))]),
    "zoom2": ("main1", [deco(art.slab_clue(), at=(230, 150))]),
    "zoom3": ("main1", [stand("box", "Symbol42_20", (400, 100))]),
    "zoom4": ("main1", [stand("flow1", "Symbol95_25", (440, 96))]),
    "zoom5": ("main2", [deco(locks.recess(320, 112, 640, 340)), stand("Symbol57_197", "Symbol57_197", (320, 112))]),
    "zoom6": ("main2", [deco(art.lamp_clue(), at=(260, 140))]),
    "zoom7": ("main2", [stand("flow2", "Symbol93_163", (440, 96))]),
    "zoom8": ("main3", [deco(locks.recess(453, 96, 374, 374)), stand("Symbol4_200", "Symbol4_200", (453, 96))]),
    "zoom9": ("main3", [deco(art.flower_order_clue(), at=(290, 90))]),
    "zoom10": ("main3", [deco(art.wheels_clue(ANSWER["Symbol2_188"]), at=(280, 130))]),
    "zoom11": ("main3", [stand("flow3", "Symbol89_180", (440, 96))]),
    "zoom12": ("main4", [stand("flow4", "Symbol91_185", (440, 96))]),
    "zoom13": ("main9", []),
    "zoom14": ("main5", []),
    "zoom15": ("main6", []),
}


# ---- what each hint picture marks
# Each spot of the rules: the object its rules wait for, or the close-up
# button that leads to the clue or puzzle they wait for.
SPOT_MEANS = {
    1: "zoom1", 2: "zoom2", 3: "zoom3", 4: "zoom4", 42: "object1", 43: "object2", 44: "object5", 45: "object4",
    5: "zoom5", 6: "zoom6", 7: "zoom7", 30: "object10", 31: "object11", 32: "object17", 33: "object12",
    8: "Symbol73_178", 9: "zoom9", 10: "zoom10", 11: "zoom11", 34: "object13", 35: "object14",
    12: "zoom12", 36: "object16", 37: "object22", 41: "object21",
}
# Each scene glow, in the scene where its rule runs: the way on (1) or back
# (2) of the rooms, which lie at one place in every room; in a close-up or
# the inner view, the object to take there.
GLOW_MEANS = {
    ("main1", 1): "main2", ("main2", 1): "main3", ("main3", 1): "main4",
    ("main2", 2): "main1", ("main3", 2): "main2", ("main4", 2): "main3",
    ("zoom3", 10): "object3", ("zoom4", 11): "object6", ("zoom7", 12): "object7", ("zoom12", 13): "object9",
    ("zoom11", 14): "object8", ("iner1", 15): "object18",
}

SOUNDS = sounds(tempo=84, volume=0.4, notes=[["D4", 1], ["F4", 1], ["A4", 2], ["G4", 1], ["F4", 1], ["E4", 2]],
                pads=[["D3 A3", 4], ["A2 E3", 4]], clicks=(900, 1400, 2000), whoosh=220, close=("A4", "D4", 180),
                fit=(("D5", "A5"), 700))


# ---- the symbols

def shared():
    """The vignette, items, ways, spots and buttons the scenes place."""
    L.vignette()
    L.basics(art.ICONS)
    L.title()


def level_props():
    L.add("Symbol32_11", art.soil(loose(2, (115, 74)), glint))
    L.add("Symbol31copy_38", art.crow_gate(way("main2", "right", (230, 300)), glint))
    L.add("Symbol78_16", art.well(loose(5, (150, 178)), glint))
    slots = []
    for k in art.FLOWER_ORDER:
        name = art.FLOWER_SLOT[k]
        L.add("Symbol100_32_" + name, art.flower_slot(k))
    for k, x in zip(art.FLOWER_ORDER, (40, 80, 120, 160)):
        slots.append(stand(art.FLOWER_SLOT[k], "Symbol100_32_" + art.FLOWER_SLOT[k], (x, 28)))
    L.add("Symbol97_28", art.planter(slots, loose(4, (100, 150)), glint))
    L.add("Symbol85_160", art.giant_leaf(loose(17, (100, 270)), glint))
    L.add("Symbol88_155", art.spring(loose(12, (60, 240)), glint))
    L.add("Symbol59copy_151", art.crate(loose(11, (80, 56)), glint))
    L.add("Symbol41_164", art.hut(closeup_spot("zoom5", (10, 155)), way("main3", "right", (180, 310)), glint))
    L.add("Symbol56_158", art.stump(loose(10, (70, 115))))
    L.add("Symbol83_182", art.deer(way("main4", "right", (260, 270)), glint))
    L.add("Symbol116_183", art.stone_gate(glint))
    L.add("Symbol73_178", art.crowbar_cabinet(closeup_spot("zoom8", (35, 45)), loose(15, (90, 90))))
    L.add("Symbol106_186", art.standing_stone(loose(21, (115, 196)), glint))
    L.add("Symbol42_20", art.chest(loose(3, (240, 180), 1.4), glint))
    for name, k, frames, obj in (("Symbol95_25", 6, 20, 6), ("Symbol93_163", 7, 20, 7), ("Symbol89_180", 8, 15, 8),
                                 ("Symbol91_185", 9, 20, 9)):
        L.add(name, art.flower_to_cut(k, frames, loose(obj, (200, 320), 1.6), glint))
    L.add("Symbol75_203", art.big_magnet(loose(18, (160, 150), 3), glint))
    L.add("Symbol7copy3_146", props.note("level05.note.title", "level05.note.text", "level05.note.ok"))
    # Sunbeams through the trees over the brook: they take no touches, so
    # every press reaches what lies beneath.
    L.add("rgdrgddrg_177", {"pointer": False, "childrenPointer": False, "shapes": [
        poly([(140, 0), (260, 0), (520, 430), (360, 430)], "#fff6cc14"),
        poly([(620, 0), (700, 0), (880, 430), (760, 430)], "#fff6cc10"),
        poly([(980, 0), (1040, 0), (1140, 300), (1060, 300)], "#fff6cc0c")]})


def puzzles():
    # Puzzle 1: the hut's lamp panel, in brass: five lamps over five buttons.
    L.add("Symbol51_198", art.lamp_symbol())
    bc = art.BRASS_CASE
    buttons = [props.inline("N%d" % n, props.push_button(n, r=44, fill="#5e4620", edge="#f2e6c8", ink="#f2e6c8",
                                                         size=44), (60 + 110 * (n - 1), 176)) for n in range(1, 6)]
    lamps = [stand("M%d" % n, "Symbol51_198", (104 + 110 * (n - 1), 100)) for n in range(1, 6)]
    L.add("Symbol57_197", locks.lock_case(640, 340, locks.on_first(lamps + buttons), glint=glint, **bc))
    # Puzzle 2: the brook slab, six stone buttons pressed 6 5 1 2 4 3; solved
    # from picture 3.
    sc = art.STONE_CASE
    slab = [props.inline("N%d" % n, props.push_button(n, r=28, fill="#5a5a4c", edge="#f2e6c8", ink=GOLD, size=30),
                         (17 + 62 * (n - 1), 22)) for n in range(1, 7)]
    L.add("Symbol40copy3_157", locks.lock_case(400, 100, locks.on_first(slab), done_from=3, r=14, glint=glint,
                                               stops=[1, 2, 5], **sc))
    # Puzzle 3: the tile board, 25 tiles of moss stone.
    L.add("Tile", art.tile_symbol())
    L.add("Symbol4_200", locks.lock_case(374, 374, locks.board_of(L("Tile"), ["N%d" % n for n in range(1, 26)], 5,
                                                                   (30, 30), (64, 64), frames=(1, 1)),
                                         glint=glint, **sc))
    # Puzzle 4: the wheel altar: four stone wheels, each turned by the crank
    # under it; solved, the wheels shine and a drawer slides out with a Diamond.
    L.add("Wheel", art.wheel_symbol())
    L.add("Crank", art.crank_symbol())
    wheels = [stand("M%d" % n, "Wheel", (81 + 126 * (n - 1), 100), frames=[1, 1]) for n in range(1, 5)]
    cranks = [stand("N%d" % n, "Crank", (81 + 126 * (n - 1), 222), frames=[1, 1]) for n in range(1, 5)]
    answer = ANSWER["Symbol2_188"]
    done = deco(sum([[circle(81 + 126 * i, 100, 58, "#b0ae96", "#4e4d3e", 5),
                      circle(81 + 126 * i, 100, 44, "#fff6cc", "#6e6d5a", 3)] + locks.face(k, 81 + 126 * i, 100, 32)
                     for i, k in enumerate(answer)], []), frames=[2, 15])
    shine = child(None, None, (0, 0), frames=[2, 15], pointer=False,
                  keys=[[2, {"alpha": 0}], [8, {"alpha": 1, "tween": 1}], [15, {"alpha": 0.4, "tween": 1}]],
                  shapes=[rect(0, 0, 540, 300, "#fff6cc30", r=18)])
    drawer = child(None, None, (0, 0), frames=[2, 15], pointer=False,
                   keys=[[2, {"y": 0}], [14, {"y": 40, "tween": 1}]],
                   shapes=[rect(190, 186, 160, 60, "#6e6d5a", "#4e4d3e", 4, r=8), rect(200, 196, 140, 40, DARK, r=4)])
    L.add("Symbol2_188", {"frames": 15, "stop": [1, 15], "children": [
        deco([rect(6, 10, 540, 300, "#00000045", r=22)] + locks.case_shapes(540, 300, **sc)),
        done, shine, drawer] + wheels + cranks + [loose(22, (270, 256), frames=[15, 15]),
                                                  glint((506, 34), (1, 1))]})


def inner_view():
    # The Magnet up close, on the moss.
    L.add("Iner1", {"shapes": [rect(0, 0, 1280, 720, grad(0, 0, 0, 720, "#4f7a3a", "#2f4a22"))] + vignette("a0"),
                    "children": [stand("mag", "Symbol75_203", (480, 160)), stand("closeBtn1", "Close", (950, 130))]})


def page_presses(order, page, fill, edge, ink, lamp=False):
    """A page with a button lock's answer: its buttons in the order to press
    them, each with its place in a gold disc, drawn like the lock's own."""
    x, y, w, h = hints.PAGE
    mid = hints.page_middle() + 10
    step = 100
    x0 = x + w / 2 - step * (len(order) - 1) / 2
    s = []
    for i, n in enumerate(order):
        cx = x0 + step * i
        s += placed(art.number_button(n, 38, fill, edge, ink), cx, mid)
        if lamp:
            s += [circle(cx, mid - 66, 14, "#c8ff9c", LEAF_D, 2)]
        s += [circle(cx - 30, mid + 48, 16, GOLD, GOLD_D, 2),
              text(str(i + 1), cx - 48, mid + 36, 20, 36, bold=True, color=INK)]
    return fr(s, page)


def hint_pages():
    """The puzzle hint pages, each in the puzzle's own look: 1 the wheels
    (main4), 2 the brook slab (main2), 3 the lamp panel (zoom5), 4 the tile
    board (zoom8)."""
    sym = L.hint_card(4)
    sym["shapes"] += hints.page_dials(ANSWER["Symbol2_188"], lambda k, x, y: locks.face(k, x, y, 32), 1)
    sym["shapes"] += page_presses(ANSWER["Symbol40copy3_157"], 2, "#5a5a4c", "#f2e6c8", GOLD)
    sym["shapes"] += page_presses(ANSWER["Symbol57_197"], 3, "#5e4620", "#f2e6c8", "#f2e6c8", lamp=True)
    grid = [int(c) for row in ANSWER["Symbol4_200"] for c in row]
    sym["shapes"] += hints.page_grid(grid, 5, 4, cell=(50, 50), pitch=(58, 58),
                                     mark=lambda cx, cy: art.leaf_mark(cx + 25, cy + 25, 0.7))
    return sym


def hinted():
    """The hints as the overlays read them: the ways on and back lie at one
    place in every room, so each glow picture is drawn once, from the first
    room it is used in."""
    rules = hints.hint_rules(L.level)
    first = {}
    for kind, n, here in rules:
        if kind == "glow":
            first.setdefault(n, here)
    for kind, n, here in rules:
        if kind == "glow" and here != first[n]:
            a = hints.target_box(L.S, hints.scene_symbol(L.level, here), GLOW_MEANS[(here, n)])
            b = hints.target_box(L.S, hints.scene_symbol(L.level, first[n]), GLOW_MEANS[(first[n], n)])
            assert a == b, "glow %d marks %s in %s but %s in %s" % (n, a, here, b, first[n])
    seen = set()
    single = {}
    for scene, rows in L.level["hints"].items():
        kept = []
        for cond, hint in rows:
            w = hint.split(";")[-1].split()
            if w[0] == "glow":
                n = int(w[1])
                here = hint[5:].split(";")[0].strip() if hint.startswith("show ") else scene
                if n in seen and first[n] != here:
                    continue
                seen.add(n)
            kept.append([cond, hint])
        single[scene] = kept
    paths, drawn = [], set()
    for row in L.level["hintPaths"]:
        if row[2] not in drawn:
            drawn.add(row[2])
            paths.append(row[:3])
    return dict(L.level, hints=single, hintPaths=paths)


if __name__ == "__main__":
    L.main([shared, level_props, puzzles], ROOMS, CLOSEUPS, views=inner_view,
           start=dict(backdrop=art.start_glade(), end=("#e8f6d0", "#7fc06a"),
                      corners=(lambda cx, cy: placed(art.flower(7), cx, cy - 2, 0.6),
                               lambda cx, cy: placed(art.flower(8), cx, cy - 2, 0.6))),
           pages=hint_pages, hinted=hinted, spot_means=SPOT_MEANS, glow_means=GLOW_MEANS, sounds=SOUNDS)
