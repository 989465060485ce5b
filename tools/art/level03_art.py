"""Level 3's own drawings: the inventor's laboratory seen from its garden
(the start menu), each room's scenery, and the props only this level has
(the battery machine, the filling tube, the lens projector, the covered
keypad and the clues the puzzles want). level03.py says what stands where;
the kit draws the rest (room shells, openers, doors, locks, items, hints).

Drawing is in stage pixels (1280 x 720). The engine draws the inventory bar
below y 576 and the display keeps the top 100 px and the right column; rooms
keep what matters inside.
"""

from kit.draw import *  # noqa: F401,F403
from kit import locks
from kit.props import inline
from kit.room import Surfaces, planks, courses, stripes, boards, flagstones, room_shell, glow, lamp, window

# Each room's surfaces, for its close-ups too.
LOOKS = {
    # The entrance hall: warm plaster over a dark dado, boards.
    "main1": Surfaces(wall=("#cdbb9c", "#aa9674"), floor=("#6b5844", "#4a3c2e"), texture=lambda h: stripes(h, 64),
                      lines="#b9a684", floor_texture=boards),
    # The store room: grey metal panels, flagstones.
    "main2": Surfaces(wall=("#a3adb6", "#7c8792"), floor=("#626a74", "#454b53"),
                      texture=lambda h: planks(0, h, 160, seed=1), lines="#86919b", floor_texture=flagstones),
    # The machine room: dark brick, a concrete floor.
    "main3": Surfaces(wall=("#7f6f66", "#5f524b"), floor=("#56595e", "#3c3e42"),
                      texture=lambda h: courses(0, h, 36, 96), lines="#4d423c", floor_texture=flagstones),
    # The chemistry room: pale green tiles, boards.
    "main4": Surfaces(wall=("#bccab4", "#94a38c"), floor=("#6e5a46", "#4d3f31"),
                      texture=lambda h: courses(0, h, 48, 48), lines="#a3b29b", floor_texture=boards),
    # The optics room: a darkened room for the projector, dusk blue.
    "main5": Surfaces(wall=("#46596e", "#33445a"), floor=("#4a4652", "#33303a"),
                      texture=lambda h: planks(0, h, 120, seed=3), lines="#3c4d61", floor_texture=boards),
    # The archive: wood panelling, dark boards.
    "main6": Surfaces(wall=("#a98a6c", "#86694f"), floor=("#5e3b26", "#432a1b"),
                      texture=lambda h: planks(0, h, 96, seed=2), lines="#8d6f53", floor_texture=boards),
}


def shell(room, **kw):
    return room_shell(LOOKS[room], **kw)


# The dial faces: the colour dials' colours, in face order (1 to 6).
COLOURS = ["#e4572e", "#f2c14e", "#6cc04a", "#3f8fd6", "#8e5cc2", "#1d232b"]
# The keypads' displays and the code clues share one look: green digits on dark glass.
LCD, LCD_EDGE, LCD_INK = "#101820", "#3fb6a8", "#7ff0c0"


def colour_face(k, cx=0, cy=0, r=36):
    return [circle(cx, cy, r, COLOURS[k - 1], INK, 3)]


def number_face(k, cx=0, cy=0, size=52):
    return locks.digit(k, cx, cy, size)


def shape_face(k, cx=0, cy=0, r=40):
    return locks.face(k, cx, cy, r)


# ---- the start menu: the laboratory seen from its garden at dusk

def start_garden():
    """A dusk sky, the laboratory's brick front with its dome and lit windows,
    a path, a hedge and a lamp post."""
    sky = [rect(0, 0, 1280, 470, grad(0, 0, 0, 470, "#2f3e4e", "#e6a66b"))] + glow(1080, 380, 240, "#ffd28a") + [
        circle(180, 90, 3, WHITE), circle(320, 60, 2, WHITE), circle(960, 70, 2, WHITE), circle(1160, 120, 3, WHITE)]
    land = [poly([(0, 470), (1280, 450), (1280, 720), (0, 720)], grad(0, 450, 0, 720, "#4f7a3a", "#2f4a24")),
            poly([(150, 720), (250, 560), (330, 560), (470, 720)], grad(0, 560, 0, 720, "#b8a98a", "#8a7d66"))]
    x0, x1, top, base = 40, 400, 250, 560
    lab = [ellipse(220, base + 4, 200, 16, SHADOW),
           rect(x0, top, x1 - x0, base - top, grad(0, top, 0, base, "#9a5a44", "#7a4434"), "#4e2a20", 3),
           tex(courses(top, base, 24, 56, x0, x1), "#5e3428", 2),
           # The dome of the observatory with its slit.
           path("M110 %d Q110 150 220 150 Q330 150 330 %d Z" % (top, top), grad(0, 150, 0, top, "#b9c2ca", "#7d8590"),
                IRON, 3),
           rect(206, 156, 28, top - 156, "#1f2a36"),
           rect(x0 - 10, top - 10, x1 - x0 + 20, 16, STONE, IRON, 2),
           # Lit windows and the door.
           rect(80, 300, 70, 90, "#ffd98a", INK, 4, r=4), line(115, 300, 115, 390, INK, 4),
           rect(290, 300, 70, 90, "#ffd98a", INK, 4, r=4), line(325, 300, 325, 390, INK, 4),
           path("M180 %d V430 Q180 396 220 396 Q260 396 260 430 V%d Z" % (base, base), DWOOD, WOOD_D, 3),
           circle(248, 480, 5, BRASS, BRASS_D, 2)]
    hedge = [circle(x, 540, 40, "#3f6a2e", "#2a4a1e", 2) for x in range(880, 1290, 60)]
    post = [rect(1096, 300, 12, 240, INK), circle(1102, 292, 20, "#fff2b0", GOLD, 3)] + glow(1102, 292, 120, "#fff2b0")
    return sky + land + lab + hedge + post


# ---- the rooms' scenery (the kit adds the vignette over it, under the props)

def scenery_main1():
    """The entrance hall: a dado rail, a portrait of the inventor, a coat stand,
    a hall lamp, a rug before the front door."""
    return shell("main1", wall_extra=[
        rect(0, 300, 1280, 130, grad(0, 300, 0, 430, "#6e4f38", "#553c2a")), rect(0, 294, 1280, 10, DWOOD, WOOD_D, 2),
        # The portrait: a bearded inventor with goggles.
        rect(520, 140, 130, 150, BRASS, BRASS_D, 4, r=4), rect(532, 152, 106, 126, "#3d4f63"),
        circle(585, 205, 30, "#e8c39e", "#8a6a4a", 2), rect(560, 230, 50, 48, "#6e8e9e"),
        circle(572, 200, 9, "#9fd0e8", INK, 3), circle(598, 200, 9, "#9fd0e8", INK, 3),
        path("M560 214 Q585 250 610 214 Z", WHITE, "#b9b3a6", 2)] + lamp(740, 96, 120),
        floor_extra=[rect(820, 470, 300, 80, "#8e3b3b", "#5e2626", 3, r=10), rect(836, 482, 268, 56, None, GOLD_D, 3, r=6),
                     # A coat stand.
                     shadow(160, 500, 60, 8), rect(154, 240, 12, 260, DWOOD, WOOD_D, 2),
                     line(160, 250, 130, 230, DWOOD, 6), line(160, 250, 190, 230, DWOOD, 6),
                     poly([(120, 236), (150, 250), (146, 330), (112, 330)], "#3b6e8e", "#24465a", 2),
                     shadow(460, 520, 150, 10)])


def scenery_main2():
    """The store room: shelves of crates and jars, a hanging bulb."""
    shelf = []
    for y in (180, 300):
        shelf += [rect(960, y, 200, 10, WOOD, WOOD_D, 2)]
    for i, (x, c) in enumerate([(970, "#c9a24a"), (1010, "#3fb6a8"), (1050, "#e4572e"), (1100, "#9aa4ad")]):
        shelf += [rect(x, 140 + 6 * (i % 2), 34, 40 - 6 * (i % 2), c, INK, 2, r=6)]
    shelf += [rect(980, 250, 70, 50, WOOD, WOOD_D, 2), rect(1060, 262, 80, 38, "#a0724a", WOOD_D, 2)]
    return shell("main2", wall_extra=shelf + lamp(420, 96, 110),
                 floor_extra=[shadow(240, 450, 120, 10), shadow(650, 462, 140, 12), shadow(1060, 440, 110, 8),
                              rect(980, 380, 150, 70, WOOD, WOOD_D, 3), tex("M980 415h150M1055 380v70", WOOD_D, 2)],
                 skirt="#5b636b")


def cable(d, c="#20160f"):
    return {"path": d, "stroke": c, "sw": 8}


def scenery_main3():
    """The machine room: pipes along the ceiling, cables from the machine, a
    switchboard, a warning stripe on the floor."""
    return shell("main3", wall_extra=[
        rect(0, 112, 1280, 18, "#8a6d4a", "#5e4530", 2), rect(0, 140, 1280, 12, METAL, IRON, 2),
        rect(880, 320, 12, 110, METAL, IRON, 2),
        cable("M420 300 C360 300 340 360 300 430"), cable("M800 300 C860 300 880 250 960 250"),
        rect(60, 160, 160, 200, "#4a525a", IRON, 4, r=8)] +
        [sh for i in range(6) for sh in (circle(100 + 40 * (i % 3), 200 + 50 * (i // 3), 12, METAL, INK, 2),
                                          line(100 + 40 * (i % 3), 200 + 50 * (i // 3), 100 + 40 * (i % 3) + 8,
                                               190 + 50 * (i // 3), INK, 4))],
        floor_extra=[rect(0, 540, 1280, 16, "#f2c14e"), tex("".join("M%d 540l16 16" % x for x in range(0, 1280, 32)),
                                                             INK, 6),
                     shadow(610, 466, 220, 14)], skirt="#4d423c")


def flask(x, y, c, h=60):
    return [poly([(x - 8, y - h), (x + 8, y - h), (x + 8, y - h * 0.55), (x + 26, y), (x - 26, y), (x - 8, y - h * 0.55)],
                 "#f5f3ee50", WHITE, 2),
            poly([(x - 20, y - 8), (x + 20, y - 8), (x + 26, y), (x - 26, y)], c)]


def scenery_main4():
    """The chemistry room: a long bench with flasks and a burner, a fume hood."""
    return shell("main4", wall_extra=[
        rect(100, 300, 620, 24, "#2f3e4e", SLATE_D, 3, r=4), rect(110, 324, 600, 106, "#5e3b26", WOOD_D, 3),
        rect(1000, 120, 130, 180, METAL, IRON, 4, r=6), rect(1012, 132, 106, 120, "#cfe6f2a0", IRON, 2)] +
        flask(480, 300, "#6cc04a") + flask(560, 300, "#e4572e", 50) + flask(640, 300, "#3f8fd6", 70) +
        [rect(420, 262, 14, 38, IRON), poly([(412, 262), (442, 262), (427, 236)], "#3f8fd6a0")],
        floor_extra=[shadow(410, 444, 320, 12), shadow(1065, 440, 80, 8)], skirt="#7f8d78")


def scenery_main5():
    """The optics room: a pull-down projection screen, a star chart, shelves of
    lenses, a lamp's pool of light."""
    stars = [poly(star_points(x, y, 6, 2.5), "#f5f3ee") for x, y in
             [(742, 150), (780, 190), (818, 140), (762, 230), (836, 214)]]
    return shell("main5", wall_extra=[
        rect(930, 100, 210, 16, IRON, INK, 2, r=6), rect(944, 116, 182, 150, "#e8e4d8", "#b9b3a6", 3),
        rect(944, 262, 182, 8, IRON), rect(1028, 270, 14, 20, IRON, r=3),
        rect(720, 120, 140, 130, "#1f2a36", BRASS_D, 4, r=6)] + stars + [
        line(742, 150, 780, 190, "#f5f3ee60", 1), line(780, 190, 818, 140, "#f5f3ee60", 1),
        line(780, 190, 762, 230, "#f5f3ee60", 1), line(780, 190, 836, 214, "#f5f3ee60", 1)] +
        glow(300, 400, 160, "#9fd0e8"),
        floor_extra=[shadow(580, 460, 120, 10), shadow(800, 500, 130, 10)], skirt="#2f3e4e")


def scenery_main6():
    """The archive: a tall bookcase, the barred alcove of plans and the shape
    lock's box in the wall beside it, a cupboard of old papers, a ladder."""
    def bookcase(x0):
        s = [rect(x0, 110, 260, 320, DWOOD, WOOD_D, 4), rect(x0 + 10, 120, 240, 300, "#2a1d15")]
        for row, y in enumerate((128, 228, 328)):
            x = x0 + 14
            for i in range(11):
                w = 14 + (i * 5 + row * 3) % 9
                s.append(rect(x, y + (i % 3) * 6, w, 84 - (i % 3) * 6,
                              ["#8e3b3b", "#3b6e8e", "#6e8e3b", "#c9a24a", "#5e3b26"][(i + row) % 5], INK, 1.5))
                x += w + 3
            s.append(rect(x0 + 10, y + 86, 240, 12, WOOD))
        return s
    return shell("main6", wall_extra=bookcase(90) + [rect(940, 200, 200, 230, "#5e3b26", WOOD_D, 4)] + [
        line(1160, 110, 1188, 430, WOOD, 8), line(1212, 110, 1240, 430, WOOD, 8)] +
        [line(1163 + 3.5 * k, 150 + 40 * k, 1215 + 3.5 * k, 150 + 40 * k, WOOD, 6) for k in range(7)],
        floor_extra=[shadow(220, 440, 150, 10), shadow(530, 440, 140, 10), shadow(1040, 440, 110, 8)], skirt=DWOOD)


def plans_alcove(w, h):
    """What the archive's gate keeps: a dark alcove with two shelves of the
    inventor's rolled plans, in the gate's box."""
    s = [rect(0, 0, w, h, "#1c140e")]
    for row, y in enumerate((h * 0.38, h - 24)):
        s.append(rect(8, y, w - 16, 10, WOOD, WOOD_D, 2))
        for i in range(4):
            x = 24 + i * (w - 48) / 4 + (row * 14)
            c = ["#3b6e8e", "#f2e6c8", "#8ab0c8", "#e6dcc0"][(i + row) % 4]
            s += [rect(x, y - 26, 40, 26, c, INK, 2, r=12), circle(x + 8, y - 13, 5, "#00000030")]
    return s


# ---- the props only this level has

def battery_socket(cx, cy):
    """An empty battery socket: the hollow a Battery stands in, + at the top."""
    return [rect(cx - 26, cy - 44, 52, 88, "#1a1410", "#f2c14e90", 3, r=10),
            text("+", cx - 20, cy - 40, 22, 40, bold=True, color="#f2c14e90")]


def battery_icon(cx, cy):
    return [rect(cx - 20, cy - 34, 40, 68, "#3f8fd6", INK, 3, r=6), rect(cx - 8, cy - 42, 16, 8, METAL, IRON, 2),
            rect(cx - 20, cy + 6, 40, 28, "#24465a", r=6), text("+", cx - 20, cy - 30, 22, 40, bold=True, color=WHITE)]


def power_sign(cx, cy):
    """A lightning bolt: the machine's power lamps beside it say "on"."""
    return [poly([(cx + 2, cy - 14), (cx - 8, cy + 2), (cx - 1, cy + 2), (cx - 4, cy + 14), (cx + 8, cy - 3),
                  (cx + 1, cy - 3)], GOLD, INK, 1.5)]


def battery_machine(message, spot, glint, w=380, h=290):
    """The battery holder `wait`: a machine with two empty sockets, a dark
    screen and four power lamps; two Batteries slide in (2 to 14), then the
    lamps light green, one colour, so they never read as the colour lock's
    code, and the screen lights and shows its close-up spot (15). A tap
    before that plays its message."""
    from kit.props import target
    body = deco([rim(0, 0, w, h, 14), rect(0, 0, w, h, grad(0, 0, 0, h, "#8f98a3", "#5b636b"), INK, 4, r=14),
                 rect(24, 24, 190, 150, "#101820", INK, 3, r=10),
                 rect(240, 24, 116, 240, "#4a525a", INK, 3, r=10)] +
                battery_socket(270, 130) + battery_socket(326, 130) +
                [circle(60 + 40 * i, 220, 14, "#2a3038", INK, 2) for i in range(4)] + power_sign(216, 220))
    # The Batteries come down into their sockets.
    cells = child(None, None, (0, 0), frames=[2, 15], pointer=False,
                  keys=[[2, {"y": -140}], [12, {"y": 0, "tween": 1}]],
                  shapes=battery_icon(270, 134) + battery_icon(326, 134))
    lit = deco([rect(24, 24, 190, 150, "#12302a", LEAF, 3, r=10)] +
               [circle(60 + 40 * i, 220, 14, LEAF, INK, 2) for i in range(4)],
               frames=[13, 15])
    parts = [body, cells, lit, dict(spot, frames=[15, 15])]
    return target(15, parts, (0, 0, w, h), hit_name="hit2", message=message, glint=glint, glint_at=(300, 60))


def screen_clue(answer):
    """What the machine's screen shows up close: the number-dial lock's three
    faces in its own dials, each with its numeral, on the lit screen."""
    s = [rect(250, 110, 780, 360, "#5b636b", INK, 6, r=24), rect(280, 140, 720, 300, "#12302a", LEAF, 4, r=16)]
    for i, k in enumerate(answer):
        cx = 440 + 200 * i
        s += [circle(cx, 270, 70, "#f2e6c8", BRASS_D, 6)] + number_face(k, cx, 270, 64) + \
            locks.badge(locks.numeral(i + 1), cx, 380)
    return s


def tube(glint, clue, w=140, h=330):
    """The glass tube `tube` on its stand: empty (1); the Liquid Bottle's liquid
    rises in it (2 to 4); full (5), it glows and shows four shapes, in order,
    each with its numeral: the shape lock's answer."""
    from kit.props import target
    glass = [rim(0, 0, w, h, 30), rect(0, h - 40, w, 40, IRON, INK, 3, r=8),
             rect(14, 0, w - 28, h - 40, "#cfe6f230", WHITE, 3, r=28),
             rect(w / 2 - 30, -24, 60, 30, METAL, IRON, 3, r=6)]
    liquid = child(None, None, (0, 0), frames=[2, 5], pointer=False,
                   keys=[[2, {"y": h - 60, "sy": 0.1}], [4, {"y": 20, "sy": 1, "tween": 1}]],
                   shapes=[rect(18, 0, w - 36, h - 64, "#6cc04ac0", r=24)])
    shine = deco([rect(18, 20, w - 36, h - 64, "#9fe07c", LEAF_D, 2, r=24)] + glow(w / 2, h / 2, 120, "#b8f0a0"),
                 frames=[5, 5])
    marks = deco(clue, frames=[5, 5])
    return target(5, [deco(glass), liquid, shine, marks], (-10, -30, w + 20, h + 30), hit_name="hit2", glint=glint,
                  glint_at=(w / 2, 60))


def tube_clue(answer, w=140):
    """The four shapes inside the full tube, top to bottom, with numerals."""
    s = []
    for i, k in enumerate(answer):
        cy = 58 + 62 * i
        s += [circle(w / 2, cy, 27, "#f5f3ee", LEAF_D, 2)] + shape_face(k, w / 2, cy, 22) + \
            locks.badge(locks.numeral(i + 1), w - 6, cy)
    return s


def projector(spot, glint, w=200, h=150):
    """The lens projector `lens`: a lamp box with an empty lens ring (1); the
    Lens goes in (2 to 4); then (5) its beam lights the screen beside it,
    which is the close-up spot of what it projects."""
    from kit.props import target
    box = deco([rim(0, 0, w, h, 12), rect(0, 0, w, h, grad(0, 0, 0, h, "#6f7f90", "#46525e"), INK, 4, r=12),
                rect(20, 20, 90, 60, "#2a3038", INK, 2, r=6), rect(w / 2 - 10, h, 20, 70, IRON),
                rect(w / 2 - 60, h + 66, 120, 14, IRON, INK, 2, r=4)])
    ring = deco([circle(w, h / 2, 46, "#1a1410", BRASS, 8), circle(w, h / 2, 30, None, "#f2c14e80", 2, frames=[1, 1])])
    glass = child(None, None, (0, 0), frames=[2, 5], pointer=False,
                  keys=[[2, {"y": -120, "alpha": 0.3}], [4, {"y": 0, "alpha": 1, "tween": 1}]],
                  shapes=[circle(w, h / 2, 32, "#bfe3f2", "#5b8aa0", 3), circle(w - 10, h / 2 - 10, 8, "#ffffffc0")])
    # The beam falls on the screen up to the right, where the spot shows.
    beam = deco([poly([(w + 30, h / 2 - 24), (264, -150), (406, -48), (w + 36, h / 2 + 20)], "#fff6cc40")],
                frames=[5, 5])
    parts = [box, ring, glass, beam, dict(spot, frames=[5, 5])]
    return target(5, parts, (0, 0, w + 50, h), hit_name="hit1", glint=glint, glint_at=(w, h / 2))


def projection(answer):
    """What the screen shows up close: the colour lock's four faces as the
    projected discs, each with its numeral."""
    s = [rect(260, 110, 760, 350, "#f5f3ee", "#b9b3a6", 6, r=10), rect(260, 110, 760, 350, "#fff6cc50")]
    for i, k in enumerate(answer):
        cx = 380 + 173 * i
        s += [circle(cx, 270, 66, "#fff6cc", "#e0d6b0", 4)] + colour_face(k, cx, 270, 52) + \
            locks.badge(locks.numeral(i + 1), cx, 382)
    return s


def code_strip(digits, at, cell=52, gap=10, size=38, known=None):
    """A code in the keypads' look: a dark glass strip of cells, the digits
    known in green, the others a dim dash. known: the places shown (all)."""
    x0, y0 = at
    n = len(digits)
    s = [rect(x0 - 12, y0 - 12, n * cell + (n - 1) * gap + 24, cell + 24, LCD, LCD_EDGE, 3, r=12)]
    for i, d in enumerate(digits):
        x = x0 + i * (cell + gap)
        s.append(rect(x, y0, cell, cell, "#1a2630", "#3fb6a860", 2, r=6))
        if known is None or i in known:
            s.append(text(str(d), x, y0 + cell / 2 - size * 0.68, size, cell, bold=True, color=LCD_INK))
        else:
            s.append(rect(x + cell / 2 - 10, y0 + cell / 2 - 3, 20, 6, "#3fb6a860", r=3))
    return s


def covered_sign(x, y, w=54, h=68):
    """The covered keypad as it stands shut (zoom1's cover): a steel plate
    with its brass handle and a little keypad, drawn from (x, y)."""
    return [rect(x, y, w, h, grad(0, y, 0, y + h, "#b9c2ca", "#7d8590"), IRON, 2, r=6),
            rect(x + w * 0.2, y + h * 0.18, w * 0.6, h * 0.14, BRASS, BRASS_D, 1.5, r=h * 0.07),
            rect(x + w * 0.3, y + h * 0.44, w * 0.4, h * 0.44, SLATE, INK, 1.5, r=3)] + \
        [rect(x + w * 0.34 + w * 0.11 * (i % 3), y + h * 0.48 + h * 0.1 * (i // 3), w * 0.08, h * 0.06, GOLD)
         for i in range(12)]


def code_card(digits, known, cell=40, gap=6, h=104):
    """The half of the covered keypad's code a room shows: a steel plate (the
    covered keypad's own) with the keypads' strip, the places not known left
    as dashes, and the covered keypad drawn beside it, shut, so the player
    knows which of the two keypads it is for."""
    n = len(digits)
    strip_w = n * cell + (n - 1) * gap
    w = strip_w + 120
    s = [rect(6, 8, w, h, "#00000045", r=10), rect(0, 0, w, h, grad(0, 0, 0, h, "#dfe4e8", "#aeb6bd"), IRON, 5, r=10),
         circle(w / 2, 14, 6, METAL, IRON, 2)]
    s += code_strip(digits, (96, h / 2 - cell / 2 + 4), cell=cell, gap=gap, size=30, known=known)
    s += covered_sign(16, h / 2 - 30)
    return s


def keypad_badge():
    """What the five-digit keypad's close-up spot shows of it: a small keypad."""
    return [rect(30, 14, 90, 92, SLATE, INK, 3, r=10), rect(38, 20, 74, 18, LCD, LCD_EDGE, 2, r=4)] + \
        [rect(40 + 24 * (i % 3), 44 + 16 * (i // 3), 18, 12, GOLD, r=3) for i in range(12)]


def covered_badge():
    """What the covered keypad's close-up spot shows of it: its steel cover."""
    return covered_sign(33, 12, 84, 96)


def dials_badge(kind):
    """What a dial lock's close-up spot shows of it: its dials, small and
    blank (what they show is only known up close, so the room draws no
    face that could be read as a code)."""
    n = 3 if kind == "numbers" else 4
    s = [rect(12, 26, 126, 70, "#5b636b", INK, 3, r=10)]
    step = 112 / n
    for i in range(n):
        cx = 18 + step / 2 + step * i
        s += [circle(cx, 61, 14, "#f2e6c8", BRASS_D, 2), poly([(cx, 44), (cx - 4, 49), (cx + 4, 49)], CORAL)]
    return s


def screen_badge():
    """The lit screen of the battery machine, small, with its digits."""
    return [rect(14, 18, 122, 84, "#12302a", LEAF, 3, r=8)] + \
        [text(t, 14 + 40 * i, 40, 26, 40, bold=True, color=LCD_INK) for i, t in enumerate("???")]


def projection_badge():
    return [rect(14, 18, 122, 84, "#f5f3ee", "#b9b3a6", 3, r=6)] + \
        [circle(36 + 26 * i, 60, 10, "#d8d0b8") for i in range(4)]


def covered_keypad(cover_glint, glint, code_next, key=56, gap=8, w=340, h=360):
    """The covered keypad (puzzle 5): picture 1 its cover, a tap on which
    (`mc`) opens it; 2 the keypad (digits N0 to N9, clear C, enter E, the
    display txt); 3 and 4 the keypad fades and the code behind it shows; 5 the
    code of the other keypad, in that keypad's look."""
    kw, kh = locks.keypad_size(key, gap)
    pad = locks.keypad({d: "N%d" % d for d in range(10)}, display="txt", clear="C", enter="E",
                       at=((w - kw) / 2, (h - kh) / 2), key=key, gap=gap)
    case = deco([rect(8, 14, w, h, "#00000055", r=22)] + locks.case_shapes(w, h))
    # The keypad's own children (the puzzle finds them by name), fading as the code shows.
    fade = [[2, {"alpha": 1}], [3, {"alpha": 1}], [4, {"alpha": 0.15, "tween": 1}]]
    keys = [dict(c, frames=[2, 4], keys=[[f, dict(k, x=c["at"][0], y=c["at"][1])] for f, k in fade]) for c in pad]
    n = len(code_next)
    strip_w = n * 46 + (n - 1) * 8
    code = child(None, None, (0, 0), frames=[3, 5], pointer=False,
                 keys=[[3, {"alpha": 0}], [5, {"alpha": 1, "tween": 1}]],
                 shapes=[rect(20, 20, w - 40, h - 40, "#2f3e4e", INK, 3, r=14)] +
                 [rect(w / 2 - 40, 60, 80, 96, SLATE, INK, 3, r=8)] +
                 [rect(w / 2 - 32 + 22 * (i % 3), 68 + 20 * (i // 4), 16, 14, GOLD, r=3) for i in range(12)] +
                 code_strip(code_next, ((w - strip_w) / 2, 210), cell=46, gap=8, size=34))
    cover = deco([rect(0, 0, w, h, grad(0, 0, 0, h, "#b9c2ca", "#7d8590"), IRON, 6, r=20), rim(0, 0, w, h, 20)] +
                 [circle(x, y, 8, METAL, IRON, 2) for x in (24, w - 24) for y in (24, h - 24)] +
                 [rect(w / 2 - 60, h / 2 - 16, 120, 32, BRASS, BRASS_D, 3, r=16),
                  rect(w / 2 - 40, h / 2 + 40, 80, 60, SLATE, INK, 2, r=6)] +
                 [rect(w / 2 - 32 + 22 * (i % 3), h / 2 + 46 + 13 * (i // 3), 16, 9, GOLD, r=2) for i in range(12)],
                 frames=[1, 1])
    handle = child("mc", None, (0, 0), frames=[1, 1], hand=True, childrenPointer=False, shapes=[hit(0, 0, w, h)])
    kids = [case] + keys + [code, cover, handle, cover_glint((w - 40, 40), (1, 1)), glint((w - 34, 34), (2, 2))]
    # Opened, it has shown the code: the clue is seen (again on every showing of the open keypad).
    return {"frames": 5, "stop": [1, 2, 5], "children": kids, "actions": {"5": ["set Clue4_saw"]}}


def plain_keypad(object_child, glint, key=56, gap=8, w=340, h=360):
    """The five-digit keypad (puzzle 4): digits N0 to N9, enter E and the
    display txt, no clear key; opened (5) it shows what it kept."""
    kw, kh = locks.keypad_size(key, gap)
    pad = [c for c in locks.keypad({d: "N%d" % d for d in range(10)}, display="txt", clear="C", enter="E",
                                   at=((w - kw) / 2, (h - kh) / 2), key=key, gap=gap) if c.get("name") != "C"]
    inside = [deco([rect(30, 30, w - 60, h - 60, DARK, INK, 3, r=12)], frames=[5, 5]), dict(object_child, frames=[5, 5])]
    return locks.lock_case(w, h, locks.on_first(pad), inside, glint=glint)


def dial_lock(n, dial_symbol, object_child, glint, w=None, h=300, step=170):
    """A dial lock of n dials (N1 to Nn) with their numerals; opened (5) it
    shows what it kept (none: it just stands open)."""
    w = w or step * n + 60
    x0 = w / 2 - step * (n - 1) / 2
    dials = [child("N%d" % (i + 1), dial_symbol, (x0 + step * i, 130)) for i in range(n)]
    marks = deco([sh for i in range(n) for sh in locks.badge(locks.numeral(i + 1), x0 + step * i, 232)], frames=[1, 1])
    inside = [deco([rect(40, 40, w - 80, h - 80, DARK, INK, 3, r=12)], frames=[5, 5])]
    if object_child:
        inside.append(dict(object_child, frames=[5, 5]))
    return locks.lock_case(w, h, locks.on_first(dials), [marks] + inside, glint=glint)
