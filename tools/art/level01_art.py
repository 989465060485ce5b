"""Level 1's own drawings: the farmyard shed seen from the yard (the start
menu), each room's scenery, and the props only this level has (the wagon,
the archer, the lever stone, the cave, the crate, the spare wheel, the
Match Box's drawer). level01.py says what stands where; the kit draws the
rest (room shells, openers, locks, buttons, items, hints).

Drawing is in stage pixels (1280 x 720). The engine draws the inventory bar
below y 576 and the display keeps the top 100 px and the right column; rooms
keep what matters inside.
"""

import math

from kit.draw import *  # noqa: F401,F403
from kit import items, props
from kit.room import (Surfaces, planks, courses, stripes, boards, flagstones, room_shell, floor, beam_light, glow,
                      window, lamp, cloud, sky)

# Each room's surfaces, for its close-ups too.
LOOKS = {
    "main1": Surfaces(wall=("#cdb08a", "#a88660"), floor=("#7a6048", "#5a4634"), texture=lambda h: planks(0, h),
                      lines="#8a6a4a", floor_texture=boards),
    "main2": Surfaces(wall=("#c3ccd3", "#9aa6b0"), floor=("#7a838d", "#58616b"), texture=lambda h: courses(0, h),
                      lines="#7f8b96", floor_texture=flagstones),
    "main3": Surfaces(wall=("#8d959e", "#6c737c"), floor=("#6d6152", "#4f463b"),
                      texture=lambda h: courses(0, h, 60, 180), lines="#59606a", floor_texture=flagstones),
    "main4": Surfaces(wall=("#a2978a", "#7f7468"), floor=("#5c5146", "#3f372f"),
                      texture=lambda h: courses(0, h, 52, 150), lines="#675d52", floor_texture=flagstones),
    "main5": Surfaces(wall=("#97917f", "#767160"), floor=("#5e5649", "#433d33"),
                      texture=lambda h: courses(0, h, 40, 96), lines="#5e5a4c", floor_texture=boards),
    "main6": Surfaces(wall=("#b9aa92", "#9c8d76"), floor=("#6e5f4c", "#4f4436"), lines="#7f715c",
                      floor_texture=boards),
    "main7": Surfaces(wall=("#7d6b80", "#5f5063"), floor=("#5a4545", "#3f3030"), texture=stripes, lines="#6d5c70",
                      floor_texture=boards),
    "main8": Surfaces(wall=("#8b98a4", "#6d7a86"), floor=("#5a5f66", "#3f4349"),
                      texture=lambda h: planks(0, h, 90, seed=2), lines="#5b6772", floor_texture=flagstones),
}


def shell(room, **kw):
    return room_shell(LOOKS[room], **kw)


# ---- the start menu: the shed from the yard on a sunny day

BARN_RED, BARN_RED_D = "#a0523a", "#6e2624"
HAY, HAY_D, HAY_L = "#e6cc7e", "#9c8650", "#f2dc96"


def hay_bale(x, y, w=120, h=70):
    return [rect(x, y, w, h, grad(0, y, 0, y + h, HAY, "#c2a45a"), HAY_D, 3, r=10),
            tex("M%d %dv%dM%d %dv%d" % (x + w * 0.3, y, h, x + w * 0.7, y, h), "#8a6a3a", 4),
            tex("M%d %dh%dM%d %dh%d" % (x + 10, y + h * 0.35, w - 20, x + 10, y + h * 0.7, w - 20), "#b8994e", 2)]


def straws(pts, colour="#d9b866"):
    return tex("".join("M%d %dl%d %d" % p for p in pts), colour, 3)


def barn_front():
    """The shed's front: board walls under a gambrel roof, the hayloft door with hay in
    it, the big double door, its right leaf ajar on the dark, hay-strewn inside."""
    x0, x1, eave, base = 80, 380, 270, 550
    gable = [(x0, eave), (120, 190), (230, 126), (340, 190), (x1, eave)]

    def top(x):  # the gable's edge above x
        for (ax, ay), (bx, by) in zip(gable, gable[1:]):
            if ax <= x <= bx:
                return ay + (by - ay) * (x - ax) / (bx - ax)
        return eave
    boards = "".join("M%d %dV%d" % (x, top(x) + 6, base) for x in range(104, x1, 24))
    s = [ellipse(230, base + 4, 190, 16, SHADOW),
         poly([(x0, base)] + gable + [(x1, base)], grad(0, 126, 0, base, "#b0744c", WOOD), WOOD_D, 3),
         tex(boards, "#74492f", 2),
         # Roof edges with their trim, and a weathervane on the ridge.
         tex("M56 286L112 180L230 110L348 180L404 286", BARN_RED_D, 26),
         tex("M56 286L112 180L230 110L348 180L404 286", BARN_RED, 18),
         line(230, 110, 230, 62, INK, 3), poly([(206, 74), (254, 74), (262, 70), (254, 66), (206, 66)], INK),
         poly([(200, 64), (212, 70), (200, 76)], INK),
         # The hayloft door, open, hay spilling over its sill.
         rect(196, 172, 68, 72, "#20160f", WHITE, 5, r=2),
         poly([(200, 244), (204, 214), (222, 200), (244, 202), (260, 220), (262, 244)], HAY, HAY_D, 2),
         straws([(212, 238, -6, 14), (236, 240, 2, 16), (252, 238, 8, 12)]),
         # The big doorway: dark inside, a glimpse of hay and a lantern's glow.
         rect(144, 352, 172, 198, "#20160f"),
         circle(286, 420, 46, "#fff6cc18"), circle(286, 420, 26, "#fff6cc22"),
         rect(280, 408, 12, 18, "#fff2b0", INK, 2, r=3),
         poly([(232, 550), (246, 500), (280, 478), (316, 484), (316, 550)], "#c9a85a", HAY_D, 2),
         rect(138, 346, 184, 6, IRON, r=2),
         rect(141, 349, 178, 204, None, WHITE, 6),
         # Left leaf shut, right leaf swung out towards us, both with a white X.
         rect(144, 352, 86, 198, WOOD, WOOD_D, 3), tex("M144 352L230 550M230 352L144 550", WHITE, 7),
         rect(144, 352, 86, 198, None, WHITE, 5),
         poly([(316, 352), (372, 366), (372, 536), (316, 550)], grad(316, 0, 372, 0, "#74492f", "#9a6442"), WOOD_D, 3),
         tex("M316 352L372 536M372 366L316 550", WHITE, 6),
         poly([(316, 352), (372, 366), (372, 536), (316, 550)], None, WHITE, 4),
         circle(222, 452, 5, BRASS, BRASS_D, 2),
         # Corner boards.
         rect(x0 - 4, eave - 4, 12, base - eave + 4, WHITE, "#b9b3a6", 2),
         rect(x1 - 8, eave - 4, 12, base - eave + 4, WHITE, "#b9b3a6", 2)]
    # A little hay at the threshold and out into the yard.
    s += [poly([(186, 552), (210, 536), (250, 530), (300, 540), (330, 556), (250, 566)], HAY, HAY_D, 2),
          straws([(170, 580, 18, -4), (340, 574, 16, 6), (300, 596, -14, 4), (214, 590, 12, 8)])]
    return s


def start_yard():
    """Sky, hills, the yard with its path, the shed on the left, hay and a fence on the right."""
    sky = [rect(0, 0, 1280, 480, grad(0, 0, 0, 480, "#7fb6d8", "#e4eff0"))] + glow(1110, 120, 210) + [
        circle(1110, 120, 44, "#fff2b0", "#f7d77f", 3)] + cloud(560, 120, 1.0) + cloud(900, 70, 0.7) + \
        cloud(150, 60, 0.8)
    land = [poly([(0, 440), (180, 392), (420, 420), (700, 380), (980, 412), (1280, 376), (1280, 480), (0, 480)],
                 "#a8c79a"),
            poly([(0, 470), (300, 430), (640, 452), (960, 424), (1280, 446), (1280, 720), (0, 720)],
                 grad(0, 424, 0, 720, "#8fcf67", "#4f8a36")),
            tex("M40 640l-6-16M46 640l0-20M52 640l6-16M560 700l-6-16M566 700l0-20M572 700l6-16"
                "M1180 690l-6-16M1186 690l0-20M1192 690l6-16M900 650l-6-14M906 650l0-18M912 650l6-14", LEAF_D, 3),
            poly([(150, 566), (310, 566), (420, 720), (20, 720)], grad(0, 566, 0, 720, "#d9c48e", "#b8a470")),
            tex("M140 640H300M90 690H330", "#a8946a", 3)]
    # Right of the card: a round haystack, bales, a fence and a tree.
    tree = [rect(1168, 300, 24, 170, DWOOD, WOOD_D, 2), circle(1180, 270, 80, "#59a83b", LEAF_D, 3),
            circle(1140, 240, 48, LEAF, LEAF_D, 2), circle(1214, 236, 40, "#7ccc58", LEAF_D, 2)]
    fence = [rect(x, 430, 12, 90, "#b0744c", WOOD_D, 2, r=2) for x in range(900, 1280, 70)] + [
        rect(880, 446, 400, 10, "#b0744c", WOOD_D, 2), rect(880, 484, 400, 10, "#b0744c", WOOD_D, 2)]
    stack = [ellipse(1040, 580, 130, 16, SHADOW),
             {"path": "M930 576C920 470 970 400 1040 396C1110 400 1160 470 1150 576Z",
              "fill": grad(0, 396, 0, 576, HAY_L, "#c2a45a"), "stroke": HAY_D, "sw": 3},
             tex("M960 500q40-14 80-6q40 8 80-4M946 540q50-12 94-4q46 8 96-6M990 440q30-10 50-4q24 6 46-2",
                 "#b8994e", 3),
             line(1040, 396, 1040, 372, DWOOD, 4)]
    bales = [ellipse(1000, 664, 120, 12, SHADOW)] + hay_bale(900, 592) + hay_bale(1030, 600) + \
        hay_bale(964, 536, 110, 62) + [straws([(880, 676, 14, -6), (1160, 672, 16, 4), (1110, 690, -12, 6)])]
    return sky + land + tree + fence + barn_front() + stack + bales




# ---- the rooms' scenery (the kit adds the vignette over it, under the props)

def scenery_main1():
    """The shed: board walls between posts, a window whose light falls on the floor,
    a hay pile, a lantern, a shelf under the Arrow on the wall."""
    hay = [poly([(560, 442), (590, 380), (640, 352), (700, 346), (760, 370), (800, 442)], "#d9b866", "#a8883a", 3),
           tex("M600 420l20-40M640 430l10-60M690 436l0-70M730 430l-8-54M770 432l-14-40", "#b89a4a", 3)]
    return shell("main1", wall_extra=[
        rect(0, 96, 1280, 24, DWOOD, WOOD_D, 2), rect(34, 96, 28, 334, DWOOD, WOOD_D, 2),
        rect(808, 96, 28, 334, DWOOD, WOOD_D, 2)] + window(460, 130) + [
        rect(240, 184, 170, 12, WOOD, WOOD_D, 2, r=3), poly([(256, 196), (270, 196), (256, 222)], DWOOD),
        poly([(394, 196), (380, 196), (394, 222)], DWOOD)] + lamp(720, 120, 150),
        floor_extra=beam_light([(470, 262), (610, 262), (860, 600), (560, 600)]) + [
        ellipse(700, 520, 150, 36, "#fff6cc1c"), shadow(300, 482, 200, 14), shadow(680, 444, 140, 10),
        rect(848, 440, 224, 10, SHADOW)] + hay)


def scenery_main2():
    """The statue court: stone walls, the archer in an arched alcove, a ladder up
    to the hayloft behind the up arrow, a shrub, sunlight across the wall."""
    rungs = "".join("M1012 %dH1084" % y for y in range(160, 440, 44))
    return shell("main2", wall_extra=beam_light([(110, 96), (380, 96), (600, 430), (300, 430)]) + [
        {"path": "M466 432V256Q466 146 600 146Q734 146 734 256V432Z", "fill": grad(0, 146, 0, 430, "#4f5b68", "#707c88"),
         "stroke": "#6d7884", "sw": 5},
        rect(990, 96, 116, 40, "#3b3026", WOOD_D, 3), rect(1004, 126, 12, 316, WOOD, WOOD_D, 2),
        rect(1080, 126, 12, 316, WOOD, WOOD_D, 2), tex(rungs, WOOD, 8)],
        floor_extra=[shadow(590, 482, 140, 14), shadow(240, 474, 116, 10), shadow(820, 442, 80, 10),
                     rect(752, 384, 136, 56, "#8a8f96", "#5b636b", 3, r=6),
                     circle(786, 368, 34, "#59a83b", LEAF_D, 3), circle(846, 362, 38, LEAF, LEAF_D, 3),
                     circle(816, 338, 34, "#7ccc58", LEAF_D, 3)], skirt="#7f8b96")


def scenery_main3():
    """The cave mouth: open sky, a grassy hill, the cliff the cave cuts into, a gravel floor."""
    tufts = "".join("M%d %dl-6-16M%d %dl0-20M%d %dl6-16" % (x, y, x + 6, y, x + 12, y)
                    for x, y in [(60, 560), (380, 470), (690, 540), (940, 470), (1180, 560)])
    return ([rect(0, 0, 1280, 400, grad(0, 0, 0, 400, "#94bfd9", "#dfe9e6"))] + glow(170, 120, 220) + [
        poly([(0, 330), (220, 250), (420, 290), (640, 240), (900, 280), (1280, 230), (1280, 400), (0, 400)], "#b4c3c9"),
        poly([(0, 400), (0, 250), (140, 196), (330, 214), (520, 300), (600, 400)], grad(0, 196, 0, 400, "#93a77f", "#6f8560"),
             "#5d7050", 3),
        poly([(560, 400), (600, 250), (660, 140), (760, 100), (920, 84), (1080, 112), (1200, 170), (1280, 190),
              (1280, 400)], grad(0, 84, 0, 400, "#8d959e", "#646b74"), "#525962", 3),
        tex("M700 180l40 30l-10 40M1000 150l-30 50l20 40M1120 230l40 60M640 330l30 40", "#525962", 3)] +
        floor(400, "#86786a", "#5a4f43") + [line(0, 400, 1280, 400, "#5a4f43", 3), tex(tufts, "#6f8560", 3)] +
        [ellipse(x, y, rx, rx * 0.5, "#9a8e80", "#6e6358", 2) for x, y, rx in
         [(90, 470, 14), (360, 560, 10), (760, 470, 12), (1060, 560, 16), (1200, 460, 10)]] +
        [shadow(220, 412, 130, 12), shadow(820, 424, 160, 14), shadow(595, 482, 90, 10)])


def lantern(cx, cy):
    return glow(cx, cy, 150) + [rect(cx - 14, cy - 20, 28, 40, "#fff2b0", INK, 3, r=4),
                                poly([(cx - 20, cy - 20), (cx, cy - 36), (cx + 20, cy - 20)], INK)]


def scenery_main4():
    """The gate yard: high stone walls, gate posts with lanterns, ivy, cobbles."""
    ivy = [circle(x, y, r, c, LEAF_D, 2) for x, y, r, c in
           [(40, 130, 30, "#59a83b"), (90, 110, 26, LEAF), (60, 180, 22, LEAF), (30, 240, 18, "#59a83b"),
            (1240, 390, 30, "#59a83b"), (1200, 410, 22, LEAF)]]
    return shell("main4", wall_extra=ivy + [
        rect(436, 110, 58, 330, STONE, IRON, 3), rect(786, 110, 58, 330, STONE, IRON, 3),
        rect(426, 96, 428, 26, "#8f98a3", IRON, 3), tex(courses(122, 430, 52, 58, 436, 494), IRON, 2),
        tex(courses(122, 430, 52, 58, 786, 844), IRON, 2)] + lantern(465, 160) + lantern(815, 160),
        floor_extra=[shadow(640, 506, 190, 14), rect(188, 392, 14, 58, WOOD, WOOD_D, 2), shadow(195, 452, 30, 6)],
        skirt="#675d52")


def scenery_main5():
    """The cellar: brick walls, stairs up into daylight behind the up arrow, a shelf
    under the Arrow on the wall, a candle sconce, board floor."""
    steps = "".join("M566 %dH714" % y for y in range(130, 250, 24))
    return shell("main5", wall_extra=[
        rect(558, 96, 164, 160, grad(0, 96, 0, 256, "#f2e6c8", "#4a4238"), "#4f4a40", 4),
        tex(steps, "#6e6450", 4), rect(316, 194, 240, 12, WOOD, WOOD_D, 2, r=3),
        poly([(332, 206), (346, 206), (332, 230)], DWOOD), poly([(540, 206), (526, 206), (540, 230)], DWOOD),
        rect(456, 164, 26, 30, "#6f7f90", "#46525e", 2, r=6), rect(494, 170, 22, 24, "#8a6a4a", WOOD_D, 2, r=6)] +
        glow(1010, 200, 170) + [rect(1000, 200, 20, 30, BRASS, BRASS_D, 2, r=3), rect(1005, 176, 10, 26, "#f5f3ee"),
                                 circle(1010, 168, 6, GOLD)],
        floor_extra=[shadow(570, 504, 150, 12), shadow(230, 404, 100, 10), shadow(1015, 372, 50, 8),
                     shadow(195, 534, 50, 8)], skirt="#5e5a4c")


def scenery_main6():
    """The hall: panelled dado, faint wallpaper, a tall window throwing light on a rug."""
    dado = "".join("M%d 286h132v124h-132Z" % x for x in range(14, 1280, 160))
    return shell("main6", wall_extra=[
        tex("".join("M%d 96V260" % x for x in range(20, 1280, 36)), "#ad9e86", 2),
        rect(0, 260, 1280, 170, grad(0, 260, 0, 430, "#8a6a4a", "#6e5238")), tex(dado, "#5e4530", 3),
        rect(0, 254, 1280, 12, DWOOD, WOOD_D, 2)] + window(734, 120, 104, 200),
        floor_extra=beam_light([(734, 330), (838, 330), (960, 600), (640, 600)]) + [
        rect(330, 468, 460, 92, "#8e3b3b", "#5e2626", 3, r=10), rect(346, 480, 428, 68, None, GOLD_D, 3, r=6),
        shadow(205, 414, 96, 10), shadow(990, 414, 124, 10)])


def scenery_main7():
    """The study: striped paper over a dark dado, a desk holding the two drawers with
    a lamp on it, a bookcase, the safe set into the wall."""
    books = []
    for row, y in enumerate((152, 252, 352)):
        x = 512
        for i in range(7):
            w = 14 + (i * 5 + row * 3) % 9
            books.append(rect(x, y + (i % 3) * 6, w, 80 - (i % 3) * 6, ["#8e3b3b", "#3b6e8e", "#6e8e3b", "#c9a24a",
                                                                       "#5e3b26"][(i + row) % 5], INK, 1.5))
            x += w + 2
    return shell("main7", wall_extra=[
        rect(0, 320, 1280, 110, grad(0, 320, 0, 430, "#4a3830", "#3a2b25")), rect(0, 314, 1280, 10, DWOOD, WOOD_D, 2),
        rect(500, 136, 150, 296, DWOOD, WOOD_D, 4), rect(508, 144, 134, 280, "#2a1d15")] + books + [
        rect(508, 232, 134, 12, WOOD), rect(508, 332, 134, 12, WOOD),
        rect(662, 202, 276, 236, "#3a2b25", WOOD_D, 4, r=6)] + glow(160, 300, 200) + [
        poly([(128, 300), (192, 300), (176, 270), (144, 270)], "#3fb6a8", TEAL_D, 2), rect(156, 300, 8, 40, BRASS),
        rect(138, 334, 44, 8, BRASS, BRASS_D, 2, r=3)],
        floor_extra=[rect(100, 342, 380, 16, WOOD, WOOD_D, 3, r=3), rect(106, 358, 368, 122, DWOOD, WOOD_D, 3),
                     shadow(290, 484, 200, 10), shadow(1000, 536, 50, 8)])


def lin_wood(y, h):
    return grad(0, y, 0, y + h, "#a06c48", WOOD)


def scenery_main8():
    """The workshop: board walls, a hanging lamp over a sturdy bench with a low shelf,
    a stool, a concrete floor."""
    return shell("main8", wall_extra=lamp(360, 96, 290) + [rect(980, 326, 110, 100, "#00000020", r=10)],
                 floor_extra=[shadow(340, 530, 300, 12), shadow(760, 484, 56, 8),
                              rect(60, 380, 560, 24, lin_wood(380, 24), WOOD_D, 3, r=3),
                              line(64, 382, 616, 382, "#b07a52", 2), rect(72, 404, 536, 28, DWOOD, WOOD_D, 2),
                              rect(80, 432, 20, 94, DWOOD, WOOD_D, 2), rect(580, 432, 20, 94, DWOOD, WOOD_D, 2),
                              rect(100, 484, 480, 12, DWOOD, WOOD_D, 2),
                              rect(714, 410, 92, 14, WOOD, WOOD_D, 2, r=4),
                              line(726, 424, 716, 482, DWOOD, 7), line(794, 424, 804, 482, DWOOD, 7)],
                 skirt="#4f5a64")


# ---- the side rooms: scenery only

def bale(x, y, w=170, h=100):
    return [rect(x, y, w, h, grad(0, y, 0, y + h, "#e6cc7e", "#c2a45a"), "#9c8650", 3, r=12),
            tex("M%d %dv%dM%d %dv%d" % (x + w * 0.3, y, h, x + w * 0.7, y, h), "#8a6a3a", 5),
            tex("M%d %dh%dM%d %dh%d" % (x + 14, y + h * 0.35, w - 28, x + 14, y + h * 0.7, w - 28), "#b8994e", 2)]


def scenery_main9():
    """The hayloft: rafters under the roof, a round loft window, bales of hay."""
    return shell("main1", wall_extra=[
        poly([(0, 96), (640, 96), (0, 300)], "#8a6a4a55"), poly([(1280, 96), (640, 96), (1280, 300)], "#8a6a4a55"),
        line(0, 300, 640, 96, DWOOD, 18), line(1280, 300, 640, 96, DWOOD, 18), rect(630, 96, 20, 334, DWOOD, WOOD_D, 2),
        circle(640, 220, 64, grad(0, 156, 0, 284, "#cfe6f2", "#8fb8d4"), DWOOD, 10),
        line(576, 220, 704, 220, DWOOD, 6), line(640, 156, 640, 284, DWOOD, 6)],
        floor_extra=beam_light([(590, 270), (690, 270), (820, 600), (460, 600)]) +
        [shadow(300, 434, 220, 12), shadow(980, 434, 220, 12)] + bale(120, 330) + bale(300, 330) + bale(210, 232) +
        bale(840, 330) + bale(1010, 330) + [tex("M420 520l30-8M470 560l24 10M800 540l-26-6M880 500l20 14M540 610l30-4",
                                                 "#d9b866", 4)])


def scenery_main10():
    """The well: a stone well under its little roof, a bucket on the rope, a yard wall."""
    return sky() + [rect(0, 250, 1280, 180, grad(0, 250, 0, 430, "#a2978a", "#7f7468")),
                    tex(courses(250, 430, 45, 130), "#675d52", 2), rect(0, 244, 1280, 12, "#8f98a3", IRON, 2)] + \
        floor(430, "#7a838d", "#58616b", flagstones(430), "#4a525b") + [
        shadow(640, 470, 220, 18), rect(460, 160, 20, 250, WOOD, WOOD_D, 3), rect(800, 160, 20, 250, WOOD, WOOD_D, 3),
        poly([(420, 176), (640, 96), (860, 176)], "#a0523a", "#6e2624", 4), line(470, 196, 810, 196, DWOOD, 8),
        line(640, 196, 640, 300, INK, 3), rect(616, 296, 48, 40, "#8a6a4a", WOOD_D, 3, r=4),
        ellipse(640, 380, 180, 44, "#2a3038", IRON, 4),
        rect(460, 380, 360, 90, grad(0, 380, 0, 470, "#9aa2ab", "#6c737c"), None),
        tex(courses(380, 470, 30, 72, 460, 820), IRON, 2), rect(460, 380, 360, 90, None, IRON, 4),
        ellipse(640, 380, 180, 44, None, "#b6bdc4", 5)]


def scenery_main11():
    """The pantry: tiled walls, shelves of jars and pots, a string of onions."""
    jars = []
    for row, y in enumerate((218, 318)):
        for i in range(7):
            x = 250 + 120 * i + 30 * row
            c = ["#c98b3b", "#8e3b3b", "#6e8e3b", "#d9b866", "#5b8fd6", "#b0413e", "#7a6a9a"][(i + 2 * row) % 7]
            jars += [rect(x, y, 50, 52, c + "cc", INK, 2, r=10), rect(x + 6, y - 10, 38, 12, "#8a6a4a", WOOD_D, 2, r=3)]
    return shell("main5", wall_extra=[
        rect(0, 96, 1280, 334, grad(0, 96, 0, 430, "#d6ccb6", "#b4a58a")),
        tex("".join("M%d 96V430" % x for x in range(40, 1280, 40)) + "".join("M0 %dH1280" % y for y in range(136, 430, 40)),
            "#a39478", 2),
        rect(200, 270, 880, 16, WOOD, WOOD_D, 2, r=3), rect(200, 370, 880, 16, WOOD, WOOD_D, 2, r=3)] + jars + [
        line(150, 110, 150, 300, "#c9a24a", 3)] + [circle(150 + 10 * (i % 2) - 5, 140 + 28 * i, 14, "#c98b3b", WOOD_D, 2)
                                                   for i in range(6)],
        floor_extra=[shadow(640, 440, 460, 10)], skirt="#5e5a4c")


def scenery_main12():
    """The garden: sky, a hedge, trees, flower beds either side of a path to the house."""
    trees = []
    for x, y, r in [(200, 250, 90), (1080, 240, 100), (380, 300, 60)]:
        trees += [rect(x - 12, y, 24, 430 - y, DWOOD, WOOD_D, 2), circle(x, y - 20, r, "#59a83b", LEAF_D, 3),
                  circle(x - r * 0.4, y - r * 0.5, r * 0.6, LEAF, LEAF_D, 2)]
    flowers = [circle(x, y, 9, c, INK, 1.5) for i, (x, y) in enumerate(
        (160 + 60 * k, 470 + 30 * (k % 2)) for k in range(6)) for c in [[CORAL, GOLD, "#f5f3ee"][i % 3]]] + \
        [circle(x, y, 9, c, INK, 1.5) for i, (x, y) in enumerate(
            (860 + 60 * k, 470 + 30 * (k % 2)) for k in range(6)) for c in [[GOLD, CORAL, "#b98ce0"][i % 3]]]
    return sky(330) + [
        rect(0, 250, 1280, 100, "#4f8a36"), tex("".join("M%d 250q20-26 40 0" % x for x in range(0, 1280, 40)),
                                                 LEAF_D, 3)] + trees + [
        rect(0, 330, 1280, 390, grad(0, 330, 0, 720, "#7ab84f", "#4f8a36")),
        poly([(600, 330), (680, 330), (900, 720), (380, 720)], "#d9c48e"),
        tex("M590 380H690M560 440H720M520 520H760M470 620H810", "#b8a470", 3), rect(120, 450, 380, 70, "#6e4a30", WOOD_D, 3, r=10),
        rect(780, 450, 380, 70, "#6e4a30", WOOD_D, 3, r=10)] + flowers


# ---- the level's own props: drop targets drawn for their story (the kit adds
# the hit zone and the message child)

def wagon(barrel, message, glint):
    """The wagon without its hitch pin, tilted on its wheels (picture 1); the pin
    drops in (2 to 12), the wagon rights itself and shows the barrel it carries."""
    return props.target(35, [
        child("body", None, (0, 0), pointer=False,
              keys=[[1, {"rotation": -8, "y": 10}], [2, {"rotation": -8, "y": 10}],
                    [30, {"rotation": 0, "y": 0, "tween": 1}]],
              shapes=[rim(0, 40, 300, 80, 6), rect(0, 40, 300, 80, WOOD, WOOD_D, 3, r=6),
                      line(0, 70, 300, 70, WOOD_D, 2), line(12, 52, 288, 52, "#a9734f", 2),
                      circle(60, 130, 37, None, RIM, 2), circle(60, 130, 34, DWOOD, WOOD_D, 4),
                      circle(60, 130, 8, IRON), circle(240, 130, 37, None, RIM, 2),
                      circle(240, 130, 34, DWOOD, WOOD_D, 4), circle(240, 130, 8, IRON),
                      rect(300, 76, 70, 12, IRON, r=4), circle(372, 82, 12, None, IRON, 5)]),
        child("pin", None, (372, 20), frames=[2, 35], pointer=False,
              keys=[[2, {"y": 10}], [12, {"y": 66, "tween": 1}]], shapes=[rect(-4, 0, 8, 40, METAL, IRON, 2)]),
        deco([circle(372, 82, 18, None, CORAL, 3)], frames=[1, 1]),
        dict(barrel, frames=[35, 35])], (-10, 0, 400, 180), message=message, glint=glint, glint_at=(372, 82))


def wheel(pin, caption, glint):
    """The spare wheel on the wagon's side (zoom1): its nut is loose but too small
    to grip by hand; once the pliers turn it, the wheel rolls away and shows the
    hitch pin behind it. Its caption sits on a plate under it."""
    return props.target(15, [
        dict(pin, frames=[15, 15]),
        child("rim", None, (150, 150), frames=[1, 14], pointer=False,
              keys=[[1, {"rotation": 0, "x": 150}], [14, {"rotation": 200, "x": -90, "tween": 1}]],
              shapes=[circle(0, 0, 140, DWOOD, WOOD_D, 8), circle(0, 0, 100, None, WOOD, 6)] +
              [line(0, 0, 100 * math.cos(a), 100 * math.sin(a), WOOD, 8) for a in
               [i * math.pi / 4 for i in range(8)]] +
              [poly([(22 * math.cos(a), 22 * math.sin(a)) for a in
                     [i * math.pi / 3 for i in range(6)]], METAL, IRON, 3)]),
        deco([rect(-170, 296, 640, 42, "#1f2a36d8", "#f5f3ee55", 2, r=21)], frames=[1, 1]),
        dict(caption, frames=[1, 1])], (0, 0, 300, 300), glint=glint)


def archer(key, message, glint):
    """The archer statue with an empty quiver (25 on it); the arrows fill it
    (8 on), its hand turns and lets the key it held drop."""
    return props.target(20, [
        deco([rim(40, 330, 200, 40, 6), rim(110, 200, 60, 140, 10), circle(140, 170, 39, None, RIM, 2),
              rect(40, 330, 200, 40, STONE, IRON, 3, r=6), rect(110, 200, 60, 140, "#8f98a3", IRON, 3, r=10),
              circle(140, 170, 36, "#aab2bb", IRON, 3), rect(70, 210, 40, 16, "#8f98a3", IRON, 2, r=6),
              {"path": "M78 150Q24 230 78 310", "stroke": DWOOD, "sw": 7}, line(78, 150, 78, 310, WHITE, 1.5)]),
        child("quiver", None, (190, 200), pointer=False, shapes=[rect(0, 0, 40, 110, DWOOD, WOOD_D, 3, r=8)]),
        deco([line(200 + 6 * i, 200, 196 + 6 * i, 170, DWOOD, 3) for i in range(5)], frames=[8, 20]),
        deco([text("25", 190, 240, 22, 40, bold=True, color=GOLD)], frames=[1, 1]),
        child("hand", None, (60, 240), pointer=False,
              keys=[[1, {"rotation": 0}], [2, {"rotation": 0}], [19, {"rotation": -40, "tween": 1}]],
              shapes=[rect(-30, -14, 60, 28, "#aab2bb", IRON, 2, r=12)]),
        dict(key, frames=[20, 20])], (20, 120, 240, 260), message=message, glint=glint, glint_at=(210, 250))


def lever_stone(exit, message, glint):
    """The stone slab over the way down, its lever on the right: the lever
    springs back until a weight (the barrel) holds it, and the slab lifts.
    message: its own words for a wrong item (name, symbol, at)."""
    return props.target(5, [
        deco([rim(0, 0, 220, 260, 10), rect(0, 0, 220, 260, DARK, INK, 3, r=10)]),
        dict(exit, frames=[5, 5]),
        child("slab", None, (0, 0), pointer=False, keys=[[1, {"y": 0}], [2, {"y": 0}], [4, {"y": -230, "tween": 1}],
                                                         [5, {"y": -230}]],
              shapes=[rect(0, 0, 220, 260, STONE, IRON, 4, r=10), line(30, 60, 120, 90, IRON, 3),
                      line(100, 170, 190, 150, IRON, 3)]),
        deco([rect(240, 200, 120, 20, DWOOD, WOOD_D, 3, r=4), poly([(290, 220), (310, 220), (300, 250)], IRON)]),
        child("weight", None, (300, 170), frames=[2, 5], pointer=False, shapes=items.barrel())], (0, 0, 380, 260),
        message=message, glint=glint, glint_at=(330, 200))


def cave(exit, message, glint):
    """The cave blocked by rocks: the bomb rolls in (2 to 11) and waits for its
    fuse; the fire stick lights it (12 to 26), the blast clears the way (27 on)."""
    rocks = [circle(40, 180, 50, STONE, IRON, 3), circle(120, 170, 60, "#8f98a3", IRON, 3),
             circle(200, 190, 46, STONE, IRON, 3), circle(90, 100, 44, "#8f98a3", IRON, 3),
             circle(170, 110, 40, STONE, IRON, 3)]
    return props.target(45, [
        deco([ellipse(120, 140, 144, 134, None, RIM, 2), ellipse(120, 140, 140, 130, "#15100c", INK, 4)]),
        dict(exit, frames=[45, 45]),
        child("rocks", None, (0, 0), frames=[1, 30], pointer=False, shapes=rocks),
        child("bomb", None, (120, 230), frames=[2, 30], pointer=False, shapes=items.bomb(),
              keys=[[2, {"y": 320}], [11, {"y": 230, "tween": 1}]]),
        child("flame", None, (136, 206), frames=[12, 26], pointer=False, shapes=items.torch()),
        child("blast", None, (120, 180), frames=[27, 36], pointer=False,
              keys=[[27, {"sx": 0.2, "sy": 0.2}], [36, {"sx": 1.6, "sy": 1.6, "tween": 1}]],
              shapes=[poly(star_points(0, 0, 120, 60, 9), GOLD, CORAL, 4), circle(0, 0, 50, "#fff6cc")])],
        (-20, 0, 280, 280), hit_name="hit2", stops=[1, 11, 45], message=message, glint=glint, glint_at=(120, 150))


def country(h=380):
    """Beyond the gate: open country in the sun, a path leading away."""
    view = [rect(0, 0, 300, h, grad(0, 0, 0, h, "#bfe3f2", "#fff6cc"), None),
            circle(210, 90, 34, "#fff2b0"), poly([(0, 250), (90, 200), (200, 236), (300, 190), (300, h), (0, h)],
                                                 "#8fd06a"),
            poly([(0, 300), (150, 262), (300, 290), (300, h), (0, h)], LEAF),
            poly([(110, h), (140, 290), (160, 290), (200, h)], "#d9c48e")]
    return view, [circle(210, 90, 52, "#fff6cc66")]


def crate(star, glint):
    """A crate nailed shut (big nail heads: it wants a crowbar); its lid comes
    off over 2 to 19 and shows the star inside."""
    return props.target(20, [
        deco([rim(0, 40, 260, 180, 2), rect(0, 40, 260, 180, "#2a2019", WOOD_D, 4)]),
        dict(star, frames=[20, 20]),
        child("lid", None, (0, 40), frames=[1, 19], pointer=False,
              keys=[[1, {"y": 40, "rotation": 0}], [2, {"y": 40, "rotation": 0}],
                    [19, {"y": -60, "rotation": -30, "tween": 1}]],
              shapes=[rect(0, 0, 260, 180, WOOD, WOOD_D, 4), tex("M0 60H260M0 120H260", WOOD_D, 2),
                      line(0, 0, 260, 180, WOOD_D, 6), line(260, 0, 0, 180, WOOD_D, 6)] +
              [circle(16 + 228 * (i % 2), 16 + 148 * (i // 2), 8, METAL, IRON, 2) for i in range(4)] +
              [circle(130, 90, 8, METAL, IRON, 2)])], (0, 20, 260, 220), glint=glint, glint_at=(130, 130))


def match_drawer(fire_stick, glint, handle="mc"):
    """The Match Box seen from inside (iner1): its sleeve slides off (40 pictures)
    and shows the fire stick; three chevrons say which way it slides."""
    return {"frames": 40, "stop": [1, 40], "children": [
        deco([rect(0, 0, 560, 260, "#f2d7a0", "#6e2624", 4, r=10)]),
        dict(fire_stick, frames=[40, 40]),
        child("sleeve", None, (0, 0), pointer=False, keys=[[1, {"x": 0}], [2, {"x": 0}], [39, {"x": 470, "tween": 1}],
                                                           [40, {"x": 470}]],
              shapes=[rect(-10, -10, 580, 280, "#b0413e", "#6e2624", 4, r=10), rect(40, 60, 480, 140, None, "#f2d7a0", 3, r=8),
                      tex("M210 100l30 30l-30 30M260 100l30 30l-30 30M310 100l30 30l-30 30", WHITE, 12)]),
        child(handle, None, (0, 0), hand=True, childrenPointer=False, frames=[1, 1], shapes=[hit(-10, -10, 580, 280)]),
        glint((280, 130), (1, 1)),
    ]}


def table_top():
    """The inner view's backdrop: the Match Box up close on a wooden table top."""
    return [rect(0, 0, 1280, 720, grad(0, 0, 0, 720, "#8a5a3b", "#5e3b26")),
            tex("M0 140H1280M0 300H1280M0 460H1280M0 620H1280M420 140v160M900 300v160M300 460v160"
                "M1000 620v100M700 0v140", WOOD_D, 3)] + glow(640, 330, 480) + [
        rect(372, 222, 560, 260, "#00000055", r=12)]


# ---- clues: each shows exactly what its puzzle needs, in the puzzle's own faces

def press_plate(place, number, caption):
    """A clue of the button lock: which press (in words, and as pips filled up
    to it) and the button's number."""
    shapes = [rect(398, 182, 500, 300, "#00000050", r=18), rect(390, 170, 500, 300, "#f2e6c8", BRASS_D, 6, r=18)] + [
        circle(412 + 456 * (i % 2), 192 + 256 * (i // 2), 6, METAL, IRON, 2) for i in range(4)] + [
        rect(560, 250, 160, 160, SLATE, INK, 4, r=24), text(str(number), 560, 272, 96, 160, bold=True, color=GOLD)] + [
        circle(595 + 30 * i, 436, 10, GOLD if i < place else "#f2e6c8", BRASS_D, 3) for i in range(4)]
    return deco(shapes, children=[caption])


def four_dial_code(code, badge, digit):
    """The four-dial lock's code, dial by dial; its heading is a small drawing of
    that lock: four dials in a grey case."""
    s = [rect(308, 162, 680, 320, "#00000050", r=18), rect(300, 150, 680, 320, "#f2e6c8", BRASS_D, 6, r=18),
         rect(580, 172, 120, 48, IRON, "#3b4148", 3, r=8)] + [
        circle(598 + 28 * i, 196, 9, "#f5f3ee", BRASS_D, 2) for i in range(4)]
    for i, k in enumerate(code):
        cx = 385 + 170 * i
        s += [circle(cx, 320, 60, "#f5f3ee", BRASS_D, 5)] + digit(k, cx, 320) + \
            badge(["I", "II", "III", "IV"][i], cx, 420)
    return s


def star_chart(lit, caption):
    """The star board, 6 x 4, with the tiles to light."""
    s = [rect(288, 162, 720, 320, "#00000050", r=18), rect(280, 150, 720, 320, BG, GOLD, 5, r=18)]
    for n in range(1, 25):
        r, c = (n - 1) // 6, (n - 1) % 6
        x, y = 370 + 95 * c, 206 + 64 * r
        s.append(rect(x, y, 80, 56, "#3d4f63", "#9aa4ad", 2, r=8))
        if n in lit:
            s.append(poly(star_points(x + 40, y + 28, 24, 10), GOLD, GOLD_D, 2))
    return deco(s, children=[caption])


# The three-disc shape lock of the study has its own look, brass, shared by its
# safe, its case and both its clue boards, so its numerals never read as the
# four-dial lock's (grey iron, digits).
SHAPE_LOCK = dict(fill="#8a6d2a", edge="#5c4818", inner="#6e5622")


def shape_lock_clue(known, badge, face, w=300, h=150):
    """A clue board of the shape lock: the lock's brass face with its three
    discs and their numerals; `known` {disc: shape} shows those discs' shapes,
    the others stay blank (another clue tells them)."""
    L = SHAPE_LOCK
    s = [rect(6, 8, w, h, "#00000045", r=14), rect(0, 0, w, h, L["fill"], L["edge"], 5, r=14),
         rect(12, 12, w - 24, h - 24, L["inner"], r=10)]
    for i in range(3):
        cx = w / 2 + (i - 1) * 92
        s += badge(["I", "II", "III"][i], cx, 34, L["edge"])
        k = known.get(i + 1)
        s += [circle(cx, 96, 36, "#f2e6c8" if k else "#f2e6c860", BRASS_D, 4)]
        if k:
            s += face(k, cx, 96, 32)
    return s


def study_safe(star, spot):
    """The study's safe (a reveal of the shape lock): brass, three discs on its
    door and the lock's spot; open, the Star inside."""
    L = SHAPE_LOCK
    return {"frames": 2, "stop": [1, 2], "children": [
        deco([rim(0, 0, 240, 200, 12), rect(0, 0, 240, 200, L["fill"], L["edge"], 4, r=12),
              rect(20, 20, 200, 160, L["inner"])]),
        deco([rect(20, 20, 200, 160, DARK), rect(200, 20, 24, 160, L["fill"])], frames=[2, 2]),
        deco([circle(60 + 60 * i, 100, 24, "#f2e6c8", BRASS_D, 3) for i in range(3)], frames=[1, 1]),
        dict(star, frames=[2, 2]),
        dict(spot, frames=[1, 1]),
    ]}


def star_tray(w=740, h=360, caption=None):
    """Where the four Stars go (the star board before they are placed): a
    wooden tray with four star-shaped hollows, lit from above, and a line
    that says so. Picture 1 only."""
    s = [rect(0, 0, w, h, grad(0, 0, 0, h, "#a06c48", WOOD), WOOD_D, 5, r=18),
         rect(18, 18, w - 36, h - 36, grad(0, 18, 0, h - 18, "#4a3020", "#5e3b26"), "#3b2416", 3, r=12),
         rect(26, 26, w - 52, h - 52, None, "#f2c14e70", 3, r=10)]
    for i in range(4):
        cx = 220 + 100 * i
        s += [circle(cx, 210, 46, "#00000040"),
              poly(star_points(cx, 212, 42, 18), "#1a1008", "#f2c14e", 3),
              poly(star_points(cx, 208, 34, 14), None, "#f2c14e50", 2)]
    return deco(s, frames=[1, 1], children=[dict(caption, frames=[1, 1])] if caption else [])


# ---- the side close-ups: scenery only

def exit_sign():
    """The exit sign by the gate: a door with an arrow out of it, on its post."""
    return [shadow(640, 500, 90, 12), rect(620, 380, 40, 120, WOOD, WOOD_D, 4),
            rect(448, 162, 400, 240, "#00000050", r=18), rect(440, 150, 400, 240, LEAF, LEAF_D, 6, r=18),
            rect(470, 180, 340, 180, None, "#f5f3ee90", 3, r=10), rect(500, 195, 110, 150, None, WHITE, 9, r=6),
            rect(560, 258, 150, 34, WHITE, r=6), poly([(700, 226), (790, 275), (700, 324)], WHITE)]


def flour_sack():
    """A flour sack, its neck tied; a little flour spilt."""
    return [shadow(640, 474, 170, 20), ellipse(560, 474, 90, 14, "#f5f3eecc"),
            {"path": "M520 470C470 380 500 262 582 222L596 196H684L698 222C780 262 810 380 760 470Z",
             "fill": grad(0, 190, 0, 470, "#e4d6b6", "#b9a67e"), "stroke": "#7a6646", "sw": 5},
            {"path": "M596 196Q640 150 684 196", "fill": "#d8c8a6", "stroke": "#7a6646", "sw": 4},
            rect(584, 198, 112, 18, DWOOD, WOOD_D, 2, r=6),
            tex("M560 300Q640 330 720 300M548 380Q640 410 732 380", "#9c8a64", 3),
            ellipse(640, 350, 36, 44, None, "#9c8a64", 4)]


def boulder():
    """A boulder with a long scratch across it, moss at its foot."""
    return [shadow(640, 474, 230, 22),
            poly([(430, 470), (450, 320), (540, 220), (690, 200), (800, 250), (850, 380), (830, 470)],
                 grad(0, 200, 0, 470, "#9aa2ab", "#6c737c"), IRON, 5),
            poly([(540, 220), (690, 200), (800, 250), (700, 240), (600, 250)], "#b6bdc4"),
            tex("M520 290L610 330L680 322L770 380", INK, 5), tex("M522 296L610 338L680 330L768 388", "#c9ced4", 2),
            ellipse(470, 466, 60, 14, LEAF_D), ellipse(800, 468, 50, 12, LEAF_D)]


def potted_plant():
    leaves = ["M640 330Q540 280 500 170Q610 200 640 330Z", "M640 330Q740 280 780 170Q670 200 640 330Z",
              "M640 330Q580 220 620 110Q690 200 640 330Z", "M640 330Q520 330 460 270Q560 250 640 330Z",
              "M640 330Q760 330 820 270Q720 250 640 330Z"]
    return [shadow(640, 476, 120, 16)] + [
        {"path": d, "fill": LEAF if i % 2 else "#59a83b", "stroke": LEAF_D, "sw": 4} for i, d in enumerate(leaves)] + [
        tex("M640 330Q600 240 560 200M640 330Q680 240 720 200M640 330V160", LEAF_D, 3),
        poly([(548, 340), (732, 340), (708, 470), (572, 470)], grad(548, 0, 732, 0, "#c4553f", "#8e3426"), "#6e2624", 4),
        rect(536, 322, 208, 30, "#c4553f", "#6e2624", 4, r=6)]


# ---- what the room spots show (drawn over the spot, from its top left)

def badge_shapes(kind):
    return {
        "wheel": [circle(60, 40, 34, DWOOD, WOOD_D, 4), circle(60, 40, 8, IRON)],
        "note": props.note_badge(),
        "code": [rect(10, 10, 90, 70, SLATE, GOLD, 3, r=6), text("# # # #", 10, 30, 22, 90, bold=True, color=GOLD)],
        "plant": [circle(55, 45, 30, "#6cc04a", LEAF_D, 3)],
        "stars": [rect(10, 10, 90, 70, BG, GOLD, 3, r=6)] + [poly(star_points(30 + 25 * i, 45, 9, 4), GOLD)
                                                            for i in range(3)],
        "exit": [rect(10, 20, 90, 60, LEAF, LEAF_D, 3, r=6), rect(24, 32, 22, 36, None, WHITE, 4, r=2),
                 rect(36, 45, 34, 10, WHITE), poly([(66, 38), (86, 50), (66, 62)], WHITE)],
        "sack": [{"path": "M30 80C18 58 24 34 46 26L50 18H62L66 26C88 34 94 58 82 80Z", "fill": "#d8c8a6",
                  "stroke": "#7a6646", "sw": 3}, rect(46, 20, 20, 6, DWOOD)],
        "stone": [poly([(18, 76), (24, 44), (46, 26), (74, 26), (92, 50), (94, 76)], STONE, IRON, 3),
                  line(36, 50, 76, 62, INK, 3)],
    }[kind]
