"""The level-select screen (position 11) and the level page (position 12).

The level select is a corridor of doors with a slate board in the middle that
holds the grid `TotalLevel`: pictures 1-7 are pages of 15 level buttons with
their download icons, picture 15 is the end page. The level page is a dark room
with the loading view; the level covers it once it is attached to `MC1`.
"""

from shell_draw import *  # noqa: F401,F403
from shell_draw import _n

HOME, SELECT, PAGE = 10, 11, 12

# The board that carries the grid, and the grid itself.
BOARD_X, BOARD_Y, BOARD_W, BOARD_H = 232, 128, 816, 464
BAND_H = 56
BTN_W, BTN_H = 120, 100
COLS = [640 + (c - 2) * 152 for c in range(5)]
ROWS = [BOARD_Y + BAND_H + 16 + BTN_H / 2 + r * (BTN_H + 28) for r in range(3)]
END_PAGE = 15
LEVELS = 100

# Round buttons and counters, as on the home screen.
BTN_IN = EDGE + 34
PLATE_W, PLATE_Y = 208, EDGE + 4
KEY_X = W - EDGE - 2 - PLATE_W
COIN_X = KEY_X - 24 - PLATE_W
BOTTOM_Y = H - BTN_IN - 6
COUNT_Y = _n(PLATE_Y + 28 - 28 * LINE / 2)


def page_of(n):
    return (n + 14) // 15


# ---- the corridor --------------------------------------------------------------------

# Perspective: the walls meet a back wall (hidden behind the board).
BACK_L, BACK_R, BACK_T, BACK_B = 500, 780, 220, 420


def wall_point(x, f, right=False):
    """A point on a side wall: x from the near edge, f the height above the floor (0..1)."""
    top = BACK_T * x / BACK_L
    bottom = H - (H - BACK_B) * x / BACK_L
    y = bottom - f * (bottom - top)
    return (W - x if right else x, y)


def wall_quad(x1, x2, f1, f2, right=False):
    return [wall_point(x1, f1, right), wall_point(x2, f1, right), wall_point(x2, f2, right),
            wall_point(x1, f2, right)]


def side_wall(right):
    s = []
    edge_x = 0 if not right else W
    back_x = BACK_L if not right else BACK_R
    far, near = "#8e7c63", "#b8a688"
    s.append(poly([(edge_x, 0), (back_x, BACK_T), (back_x, BACK_B), (edge_x, H)],
                  lin(edge_x, 0, back_x, 0, near, far)))
    # Wainscot and its rail.
    s.append(poly(wall_quad(0, BACK_L, 0, 0.3, right), lin(edge_x, 0, back_x, 0, "#8d5d3d", "#6a4430")))
    s.append(poly(wall_quad(0, BACK_L, 0.295, 0.32, right), DWOOD))
    # A door near us and one further down, each in its frame with a brass knob.
    for x1, x2 in ((34, 168), (200, 262)):
        s.append(poly(wall_quad(x1 - 8, x2 + 6, 0, 0.8, right), DWOOD, WOOD_D, 2))
        leaf = wall_quad(x1, x2, 0, 0.76, right)
        s.append(poly(leaf, lin(leaf[0][0], 0, leaf[1][0], 0, "#a06c48", WOOD), WOOD_D, 2))
        inset = 0.12 * (x2 - x1)
        s.append(poly(wall_quad(x1 + inset, x2 - inset, 0.42, 0.7, right), None, "#6e4630", 2))
        s.append(poly(wall_quad(x1 + inset, x2 - inset, 0.08, 0.36, right), None, "#6e4630", 2))
        kx, ky = wall_point(x2 - inset * 0.8, 0.39, right)
        s.append(circle(kx, ky, max(3, 9 - x1 / 40), BRASS, BRASS_D, 2))
    # A wall lamp between the doors: warm light on the plaster.
    lx, ly = wall_point(184, 0.62, right)
    s += [circle(lx, ly, 70, "#f2c14e14"), circle(lx, ly, 40, "#f2c14e20"),
          rect(lx - 5, ly - 4, 10, 26, BRASS_D, r=3),
          path(f"M {lx - 14:g} {ly - 2:g} Q {lx:g} {ly - 30:g} {lx + 14:g} {ly - 2:g} Z", "#fff2c4",
               BRASS_D, 2)]
    return s


def select_backdrop():
    s = [rect(0, 0, W, H, "#2b2420")]
    # Ceiling with two beams.
    s.append(poly([(0, 0), (W, 0), (BACK_R, BACK_T), (BACK_L, BACK_T)],
                  vgrad(0, BACK_T, "#4a3f35", "#6b5c4c")))
    for y in (26, 84):
        x0 = BACK_L * y / BACK_T
        s.append(poly([(x0, y), (W - x0, y), (W - x0 - 8, y + 12), (x0 + 8, y + 12)], DWOOD, WOOD_D, 2))
    # The floor: planks running to the back, and a runner down the middle.
    s.append(poly([(0, H), (BACK_L, BACK_B), (BACK_R, BACK_B), (W, H)],
                  vgrad(BACK_B, H - BACK_B, "#54442f", FLOOR)))
    for d in range(-640, 641, 80):
        s.append(line(640 + d, H, 640 + d * 140 / 640, BACK_B, "#00000030", 2))
    s.append(poly([(640 - 230, H), (640 - 60, BACK_B), (640 + 60, BACK_B), (640 + 230, H)],
                  vgrad(BACK_B, H - BACK_B, "#2a5057", "#336067")))
    for sgn in (-1, 1):
        s.append(line(640 + sgn * 208, H, 640 + sgn * 55, BACK_B, "#f2c14e66", 3))
    s += side_wall(False) + side_wall(True)
    # A soft shade over the whole corridor, so the board and the buttons lead.
    s.append(rect(0, 0, W, H, "#1f2a3630"))
    # The board: a slate card with a gold title band.
    x, y, w, h = BOARD_X, BOARD_Y, BOARD_W, BOARD_H
    s += [
        rect(x, y + 10, w, h, "#00000066", r=18),
        rect(x, y, w, h, vgrad(y, h, "#364759f6", "#2f3e4ef6"), None, r=18),
        path(top_rounded(x, y, w, BAND_H, 18), vgrad(y, BAND_H, "#f7d77f", GOLD)),
        line(x + 2, y + BAND_H, x + w - 2, y + BAND_H, GOLD_D, 3),
        rect(x, y, w, h, None, SLATE_D, 3, r=18),
    ]
    for sx in (x + 28, x + w - 28):
        s.append(poly(star_points(sx, y + BAND_H / 2, 10, 4.4), WOOD, WOOD_D, 1.5))
    return {"shapes": s}


# ---- the grid ------------------------------------------------------------------------


def level_state():
    """`Mc` of a level button: 1 new (a wooden door plate with a sparkle badge:
    not played yet, and open like every level), 2 entered (the door stands
    ajar, a teal ring), 3 completed (leaf green with a tick); its `GMC` marks
    the level chosen last."""
    hw, hh = BTN_W / 2, BTN_H / 2
    s = [
        # 1: a wooden door plate with brass screws and a round brass knob.
        rect(-hw, -hh, BTN_W, BTN_H, vgrad(-hh, BTN_H, "#a87452", WOOD), WOOD_D, 3, r=14, frames=1),
        rect(-hw + 9, -hh + 9, BTN_W - 18, BTN_H - 18, None, "#6e4630", 2, r=8, frames=1),
    ]
    for sx, sy in ((-hw + 16, -hh + 16), (hw - 16, -hh + 16), (-hw + 16, hh - 16), (hw - 16, hh - 16)):
        s.append(circle(sx, sy, 3, BRASS, BRASS_D, 1.2, frames=1))
    # The corner badge of a new level: a gold sparkle on dusk, where the other
    # states carry theirs.
    s += [circle(-hw + 6, -hh + 6, 15, DUSK, GOLD, 2.5, frames=1),
          poly(star_points(-hw + 6, -hh + 6, 10, 3.2, n=4, turn=0), "#fff2c4", GOLD_D, 1.2, frames=1)]
    # 2: entered: a dusk plate in a teal ring, with a door ajar and its light.
    s += [
        rect(-hw, -hh, BTN_W, BTN_H, vgrad(-hh, BTN_H, "#3a6670", "#24464f"), TEAL, 4, r=14, frames=2),
        rect(-hw + 6, -hh + 6, BTN_W - 12, BTN_H - 12, None, "#3fb6a866", 2, r=10, frames=2),
        circle(-hw + 6, -hh + 6, 15, TEAL, WHITE, 2.5, frames=2),
        # The badge's door stands ajar, light behind it.
        rect(-hw - 1, -hh - 3, 13, 18, "#fff2c4", frames=2),
        poly([(-hw - 1, -hh - 3), (-hw + 7, -hh - 1), (-hw + 7, -hh + 17), (-hw - 1, -hh + 15)], WOOD,
             WOOD_D, 1.2, frames=2),
        rect(-hw - 1, -hh - 3, 13, 18, None, DWOOD, 1.5, frames=2),
    ]
    # 3: completed: leaf green, with a tick badge on its corner.
    s += [
        rect(-hw, -hh, BTN_W, BTN_H, vgrad(-hh, BTN_H, "#7ccf57", "#4e9a33"), LEAF_D, 3, r=14, frames=3),
        rect(-hw + 6, -hh + 6, BTN_W - 12, BTN_H - 12, None, "#ffffff40", 2, r=10, frames=3),
        circle(-hw + 6, -hh + 6, 15, WHITE, LEAF_D, 2.5, frames=3),
    ]
    tick = [path(f"M {-hw - 2:g} {-hh + 6:g} L {-hw + 4:g} {-hh + 12:g} L {-hw + 15:g} {-hh:g}",
                 stroke=LEAF_D, sw=4, frames=3)]
    s += tick
    marker = {"name": "GMC", "at": [hw - 6, -hh + 6], "visible": False,
              "shapes": [circle(0, 0, 20, "#f2c14e40"),
                         poly(star_points(0, 1, 19, 8.5), lin(0, -18, 0, 18, "#fff2c4", GOLD), GOLD_D, 2.5)]}
    return {"frames": 3, "shapes": s, "children": [marker]}


def level_download():
    """`d<N>`: 1 no file (download), 2 queued, 3 on the device (a tap deletes
    it), 4 ships with the game (nothing to tap)."""
    arrow = [poly([(-3, -9), (3, -9), (3, -1), (8, -1), (0, 8), (-8, -1), (-3, -1)], WHITE)]
    bin_ = [dict(sh, stroke=CORAL) if sh.get("stroke") == SLATE else sh for sh in icon_trash(WHITE)]
    s = [circle(0, 2, 16, "#00000066", frames=[1, 3])]
    s += on(1, [circle(0, 0, 16, TEAL, WHITE, 2.5)] + arrow)
    s += on(2, [circle(0, 0, 16, SLATE, GOLD, 2.5)] + icon_hourglass())
    s += on(3, [circle(0, 0, 16, CORAL, WHITE, 2.5)] + bin_)
    s.append(rect(-MIN_HIT / 2, -MIN_HIT / 2, MIN_HIT, MIN_HIT, frames=[1, 3], hit=True))
    return {"frames": 4, "hand": True, "childrenPointer": False, "shapes": s}


LEVEL_TEMPLATE = {
    # One level button: the state plate `Mc` under the number `Txt` the game sets.
    "shell_level": {
        "params": {"n": "1"},
        "symbol": {
            "hand": True,
            "childrenPointer": False,
            "shapes": [rect(-BTN_W / 2, -BTN_H / 2 + 5, BTN_W, BTN_H, "#00000055", r=14),
                       rect(-BTN_W / 2, -BTN_H / 2, BTN_W, BTN_H, hit=True)],
            "children": [
                {"name": "Mc", "symbol": "ShellLevelState"},
                {"name": "Txt", "shapes": [],
                 "field": {"text": "$n", "size": 44, "bold": True, "width": BTN_W, "align": "center",
                           "color": WHITE, "at": [-BTN_W / 2, _n(-8 - 44 * LINE / 2)]}},
            ],
        },
    },
}


def arch(cx, bottom, half, top):
    """An arched doorway from its middle, half width, bottom and the top of its straight sides."""
    k = half * 1.3
    return (f"M {cx - half} {bottom} V {top} C {cx - half} {top - k} {cx + half} {top - k} {cx + half} {top} "
            f"V {bottom} Z")


def end_page_art():
    cx, cy = 640, 272
    s = [
        circle(cx, cy, 92, "#f2c14e12"), circle(cx, cy, 70, "#f2c14e1c"),
        # An open arched door with warm light beyond it.
        path(arch(cx, cy + 74, 52, cy - 20), DWOOD, WOOD_D, 3),
        path(arch(cx, cy + 74, 42, cy - 18), vgrad(cy - 76, 150, "#fff6d8", GOLD)),
        poly([(cx - 42, cy - 30), (cx - 74, cy - 46), (cx - 74, cy + 90), (cx - 42, cy + 74)],
             lin(cx - 74, 0, cx - 42, 0, WOOD, "#a06c48"), WOOD_D, 2.5),
        circle(cx - 66, cy + 28, 4, BRASS, BRASS_D, 1.5),
        poly([(cx - 42, cy + 74), (cx + 42, cy + 74), (cx + 96, cy + 100), (cx - 30, cy + 100)], "#f2c14e40"),
        rect(cx - 120, cy + 74, 240, 4, "#00000030", r=2),
    ]
    stars = ((cx + 78, cy - 62, 11), (cx - 96, cy - 40, 8), (cx + 104, cy + 8, 7), (cx + 66, cy + 50, 6))
    for x, y, r in stars:
        s.append(poly(star_points(x, y, r, r * 0.42), GOLD, GOLD_D, 1.5))
    return s


def total_level():
    kids = []
    for n in range(1, LEVELS + 1):
        i = (n - 1) % 15
        kids.append({"name": f"L{n}", "at": [COLS[i % 5], _n(ROWS[i // 5])], "frames": page_of(n),
                     "use": "shell_level", "with": {"n": str(n)}})
    for n in range(1, LEVELS + 1):
        i = (n - 1) % 15
        kids.append({"name": f"d{n}", "symbol": "ShellLevelDownload", "frames": page_of(n),
                     "at": [COLS[i % 5] + BTN_W / 2, _n(ROWS[i // 5] + BTN_H / 2)]})
    tx, tw = BOARD_X + 60, BOARD_W - 120
    kids += [
        {"frames": END_PAGE, "shapes": end_page_art()},
        # The page claims nothing the player may not have done: its title is the list's own.
        localised("mg", "shell.common.levels", BOARD_X + 80, text_top(BOARD_Y + BAND_H / 2, 34), 34,
                  BOARD_W - 160, bold=True, color=INK, frames=END_PAGE),
        localised("s", "shell.end.last", tx, 392, 36, tw, bold=True, frames=END_PAGE),
        localised("d", "shell.end.more", tx, 454, 26, tw, frames=END_PAGE),
        localised("f", "shell.end.wish", tx, 530, 30, tw, bold=True, color=GOLD, frames=END_PAGE),
    ]
    return {"frames": END_PAGE, "children": kids}


# ---- the rest of the level select ---------------------------------------------------


def promo_entry_icon(kind):
    """The little cover of each of the maker's other games."""
    if kind == "lighthouse":
        return [rect(-5, -12, 10, 22, WHITE, SLATE_D, 1.5), rect(-6, -17, 12, 6, CORAL, CORAL_D, 1.5),
                poly([(-15, 14), (15, 14), (10, 8), (-10, 8)], "#5b8fd6")]
    if kind == "clock":
        return [rect(-8, -6, 16, 22, STONE, SLATE_D, 1.5), poly([(-10, -6), (0, -18), (10, -6)], CORAL, CORAL_D, 1.5),
                circle(0, 3, 5.5, WHITE, SLATE_D, 1.5), line(0, 3, 0, -0.5, INK, 1.5), line(0, 3, 3, 4, INK, 1.5)]
    return [rect(-7, -2, 14, 16, STONE, SLATE_D, 1.5), poly([(-9, -2), (0, -10), (9, -2)], CORAL, CORAL_D, 1.5),
            line(-12, -19, 12, 5, WHITE, 3), line(12, -19, -12, 5, WHITE, 3), circle(0, -7, 2.5, INK)]


ENTRY_W, ENTRY_H = 196, 86


def promo_entry(name, k, kind, icon, x, y):
    """A promotion entry: a tile with the game's cover and its localised name
    `txt`; the whole tile takes the tap."""
    top, fill, edge, color = PILL_KINDS[kind]
    w, h = ENTRY_W, ENTRY_H
    return {"name": name, "at": [_n(x), _n(y)], "hand": True, "childrenPointer": False,
            "shapes": [rect(0, 4, w, h, "#00000055", r=16), rect(0, 0, w, h, vgrad(0, h, top, fill), edge, 2, r=16)],
            "children": [{"at": [w / 2, 28], "shapes": [circle(0, 0, 22, "#00000033")] + promo_entry_icon(icon)},
                         localised("txt", k, 6, 56, 17, w - 12, bold=True, color=color)]}


def credit_popup():
    """The credits, and under them the maker's three other games: each entry
    asks before its store page opens."""
    x, y, w, h = 320, 120, 640, 480
    gap = 14
    ex = 640 - (3 * ENTRY_W + 2 * gap) / 2
    ey = y + h - 28 - ENTRY_H
    entries = [promo_entry(name, k, kind, icon, ex + i * (ENTRY_W + gap), ey)
               for i, (name, k, kind, icon) in enumerate((
                   ("Symbol18_767", "shell.promo.game6", "teal", "lighthouse"),
                   ("Symbol19_769", "shell.promo.game15", "gold", "clock"),
                   ("Symbol20_771", "shell.promo.game4", "coral", "mill")))]
    return panel(x, y, w, h, "shell.credits.title", "gold",
                 shapes=[body_text("shell.credits.text", y + 164, x + 44, w - 88, 24),
                         key("shell.credits.more", x + 44, ey - 34, 20, w - 88, bold=True, color=GOLD)],
                 children=[round_icon(icon_scroll(), 640, y + 100, 42)] + entries)


def select_children():
    kids = [
        {"symbol": "ShellSelectBackdrop"},
        {"name": "TotalLevel", "symbol": "ShellLevelGrid"},
        localised("mcgameSelect", "shell.select.title", BOARD_X + 80,
                  text_top(BOARD_Y + BAND_H / 2, 34), 34, BOARD_W - 160, bold=True, color=INK),
        round_btn("prevBtn", 136, _n(ROWS[1]), icon_chevron(False), r=40, kind="teal"),
        round_btn("nextBtn", W - 136, _n(ROWS[1]), icon_chevron(True), r=40, kind="teal"),
        # Top left: home, settings, support, news.
        round_btn("hme", BTN_IN, BTN_IN, icon_home()),
        round_btn("settingmc", BTN_IN + 84, BTN_IN, icon_cog()),
        round_btn("support", BTN_IN + 168, BTN_IN, icon_mail()),
        round_btn("news_btn", BTN_IN + 252, BTN_IN, icon_news(), children=[
            {"name": "exm", "at": [24, -24], "visible": False,
             "shapes": [circle(0, 0, 10, CORAL, WHITE, 2.5)]}]),
        # Top right: coins and keys, each with its earn button.
        {"symbol": "ShellCoinPlate", "at": [COIN_X, PLATE_Y]},
        {"symbol": "ShellKeyPlate", "at": [KEY_X, PLATE_Y]},
        {"name": "coinTxt", "symbol": "ShellCounterCoins", "at": [COIN_X + 58, COUNT_Y]},
        {"name": "keyTxt", "symbol": "ShellCounterKeys", "at": [KEY_X + 58, COUNT_Y]},
        round_btn("earnbtn", COIN_X + PLATE_W - 30, PLATE_Y + 28, icon_plus(), r=20, kind="teal"),
        round_btn("earnbtnkey", KEY_X + PLATE_W - 30, PLATE_Y + 28, icon_plus(), r=20, kind="teal"),
        localised("earntxt", "shell.select.earn", COIN_X, PLATE_Y + 64, 18, KEY_X + PLATE_W - COIN_X,
                  color="#f5f3eecc"),
        # Bottom left: credits, leaderboard, gift box.
        round_btn("Credit", BTN_IN, BOTTOM_Y, icon_scroll()),
        round_btn("mcgameSelect1", BTN_IN + 84, BOTTOM_Y, icon_trophy()),
        round_btn("bonus", BTN_IN + 168, BOTTOM_Y, icon_gift()),
        localised("offlinemode", "shell.home.offline", 432, 606, 18, 416, color=WHITE),
        localised("nonetmode", "shell.home.nonet", 432, 606, 18, 416, color=WHITE, visible=False),
    ]
    row = [("downlolad_btn", icon_download()), ("moregames_mc", icon_more_games()),
           ("sharebtn", icon_share()), ("inviteshare", icon_invite())]
    for i, (name, icon) in enumerate(row):
        kids.append(round_btn(name, W - BTN_IN - 84 * (len(row) - 1 - i), BOTTOM_Y, icon))
    kids.append({"name": "Credit_popup", "symbol": "ShellCreditPopup", "visible": False})
    for k in kids:
        k.setdefault("frames", SELECT)
    return kids


# ---- the level page ---------------------------------------------------------------------

LOCK_FRAMES = 72
BAR_X, BAR_Y, BAR_W, BAR_H = 400, 384, 480, 26
LOCK_AT, LOCK_SCALE = (640, 226), 0.85


def page_backdrop():
    """A dark, quiet room: the wall, a rail, the floor and a pool of light in
    the middle where the loading view sits."""
    floor = 560
    s = [rect(0, 0, W, floor, vgrad(0, floor, "#26333f", "#1b2530")),
         rect(0, floor, W, H - floor, vgrad(floor, H - floor, "#151c23", "#0e1318"))]
    for x in range(-40, W, 160):
        s.append(rect(x + 8, 0, 64, 380, "#ffffff05"))
    s.append(rect(0, floor - 8, W, 8, "#0e1318"))
    for r, a in ((420, "06"), (320, "08"), (220, "0a")):
        s.append(ellipse(640, 300, r, r * 0.8, "#f2c14e" + a))
    s.append(ellipse(640, floor + 50, 300, 40, "#f2c14e0c"))
    return {"shapes": s}


def loader_bar():
    """`LoaderBar`: picture k shows k of 100 parts loaded."""
    # Over the bar, while a level comes from the network: its door on the way.
    door = door_icon() + moved([circle(0, 0, 16, TEAL, WHITE, 2.5)] + icon_download()[:1], 26, -36, 1.0)
    door[-1] = dict(door[-1], fill=WHITE)
    s = [circle(BAR_W / 2, LOCK_AT[1] - BAR_Y, 86, "#f5f3ee08")]
    s += moved(door, BAR_W / 2, LOCK_AT[1] - BAR_Y, 1.6)
    s += [rect(0, 3, BAR_W, BAR_H, "#00000055", r=BAR_H / 2),
          rect(0, 0, BAR_W, BAR_H, "#0b1016", "#f5f3ee55", 2, r=BAR_H / 2)]
    inner = BAR_W - 6
    for k in range(1, 101):
        w = max(BAR_H - 6, inner * k / 100)
        s.append(rect(3, 3, w, BAR_H - 6, vgrad(3, BAR_H - 6, "#6fd6c8", TEAL), r=(BAR_H - 6) / 2, frames=k))
    for k in range(1, 101):
        s.append(text(f"{k}%", 0, text_top(BAR_H / 2, 16), 16, BAR_W, bold=True, frames=k))
    return {"frames": 100, "shapes": s}


def lock_key():
    """The key, its tip at (0, 0), pointing up."""
    return [
        rect(-5, 0, 10, 66, lin(-5, 0, 5, 0, "#f7d77f", GOLD), GOLD_D, 2, r=2),
        rect(5, 8, 9, 6, GOLD, GOLD_D, 2),
        rect(5, 20, 6, 6, GOLD, GOLD_D, 2),
        rect(-11, 62, 22, 8, BRASS, GOLD_D, 2, r=2),
        path(circle_path(0, 90, 21) + " " + circle_path(0, 90, 8, reverse=True),
             lin(0, 69, 0, 111, "#f7d77f", GOLD), GOLD_D, 2.5),
    ]


def loader_lock():
    """`LoaderBar1`: a key rises into a padlock, turns, and the shackle springs open.

    Picture 1 is the padlock at rest with its key beside it; the game plays
    from picture 2 and loads the level at picture 71.
    """
    n = LOCK_FRAMES
    kids = []

    def piece(name, shapes, tracks, at=(0, 0)):
        tr = dict(tracks)
        tr.setdefault("x", [(1, at[0])])
        tr.setdefault("y", [(1, at[1])])
        kids.append({"name": name, "frames": [1, n], "shapes": shapes, "keys": keys(tr, 1, n)})

    piece("glow", [circle(0, 0, r, "#f2c14e0d") for r in (176, 156, 136, 116, 98)],
          {"alpha": [(1, 0), (40, 0), (54, 1)], "scale": [(1, 0.6), (40, 0.6), (58, 1.0)]}, at=(0, -10))
    shackle = ("M -50 10 V -80 C -50 -107.6 -27.6 -130 0 -130 C 27.6 -130 50 -107.6 50 -80 V -36")
    piece("shackle", [path(shackle, stroke="#5f6973", sw=24), path(shackle, stroke=METAL, sw=16),
                      path("M -44 -84 C -42 -108 -24 -122 0 -123", stroke="#d5dce2", sw=4)],
          {"y": [(1, 0), (38, 0), (44, -36), (48, -28, ease_in_out)]})
    piece("key", lock_key(),
          {"x": [(1, 124), (12, 0, ease_in_out)], "y": [(1, 4), (12, 98, ease_in_out), (24, 40, ease_in_out)],
           "rotation": [(1, 12), (12, 0, ease_in_out)], "sx": [(1, 1), (24, 1), (38, 0.34, ease_in_out)]})
    body = [
        rect(-78, -40, 156, 124, lin(0, -40, 0, 84, "#e0bd66", BRASS), BRASS_D, 3, r=18),
        rect(-66, -30, 132, 10, "#ffffff30", r=5),
        circle(0, 20, 26, "#8a6d2a55"), circle(0, 20, 22, None, BRASS_D, 3),
        poly(star_points(0, 21, 14, 6), "#fff2c4", BRASS_D, 1.5),
        rect(-8, 79, 16, 5, INK, r=2),
    ]
    for rx, ry in ((-62, -24), (62, -24), (-62, 68), (62, 68)):
        body.append(circle(rx, ry, 4, "#e0bd66", BRASS_D, 1.5))
    piece("body", body, {"rotation": [(1, 0), (38, 0), (40, -3), (42, 3), (44, 0)]})
    for i, (x, y, r) in enumerate(((-118, -80, 14), (122, -46, 12), (-112, 70, 10), (116, 96, 12))):
        sparkle = [poly(star_points(0, 0, r, r * 0.3, n=4, turn=0), "#fff2c4", GOLD_D, 1.5)]
        start = 44 + 2 * i
        piece(f"spark{i + 1}", sparkle,
              {"alpha": [(1, 0), (start, 0), (start + 6, 1)],
               "scale": [(1, 0.2), (start, 0.2), (start + 8, 1.15), (start + 12, 1.0, ease_in_out)]},
              at=(x, y))
    return {"frames": n, "stop": "end", "children": kids}


# The error view's words, by what went wrong: the network, no level host
# (offline by design), a level not there, a damaged file, a file not saved.
TROUBLE_TEXTS = ["shell.page.error", "shell.page.offline", "shell.page.missing", "shell.page.damaged",
                 "shell.page.notsaved"]
ERROR_X, ERROR_Y, ERROR_W, ERROR_H = 340, 116, 600, 444


def error_reason():
    """`why` in the error view: picture r holds the words of trouble r."""
    kids = [dict(localised("txt", k, ERROR_X + 40, ERROR_Y + 160, 26, ERROR_W - 80), frames=[r, r])
            for r, k in enumerate(TROUBLE_TEXTS, start=1)]
    return {"frames": len(TROUBLE_TEXTS), "pointer": False, "children": kids}


def error_card():
    """`txtInfo1`: the error view, a card over whatever the loading view shows."""
    x, y, w, h = ERROR_X, ERROR_Y, ERROR_W, ERROR_H
    shapes = [
        rect(x, y + 10, w, h, "#00000066", r=16),
        rect(x, y, w, h, vgrad(y, h, "#364759", SLATE), SLATE_D, 3, r=16),
        circle(640, y + 80, 44, "#e4572e22"),
    ]
    warn = moved(icon_warning(), 640, y + 80, 1.6)
    shapes += warn
    return {"name": "txtInfo1", "visible": False, "pointer": False, "shapes": shapes,
            "children": [{"name": "why", "symbol": "ShellPageTrouble"}]}


def slow_notice():
    """`weak`: a quiet note along the bottom while a slow load goes on."""
    x, y, w, h = 240, 604, 800, 56
    shapes = [rect(x, y + 4, w, h, "#00000050", r=20), rect(x, y, w, h, "#1f2a36f0", GOLD, 2, r=20)]
    shapes += moved(icon_hourglass(), x + 44, y + h / 2, 1.3)
    return localised_plate("weak", "shell.page.slow", x + 80, text_top(y + h / 2, 20), 20, w - 104, shapes,
                           align="left", visible=False)


def earn_button():
    """`earnbtn1`: the coin pill over a level; the game writes the balance into it."""
    w, h = PLATE_W, 56
    return {"hand": True, "childrenPointer": False,
            "shapes": plate(w, h, "#1f2a36e6", "#f2c14e99") + [rect(0, 0, w, h, hit=True)],
            "field": {"text": "50", "size": 28, "bold": True, "width": 100, "align": "left",
                      "color": WHITE, "at": [58, _n(h / 2 - 28 * LINE / 2)]},
            "children": [{"at": [28, 28], "shapes": coin_shapes(22)},
                         {"at": [w - 30, 28], "shapes": [circle(0, 3, 20, "#00000055"),
                                                         circle(0, 0, 20, lin(0, -20, 0, 20, "#5cc9bb", TEAL),
                                                                TEAL_D, 3)] + icon_plus()}]}


def page_children():
    kids = [
        {"symbol": "ShellPageBackdrop"},
        {"name": "LoaderBar1", "symbol": "ShellLoaderLock", "at": list(LOCK_AT), "scale": LOCK_SCALE,
         "visible": False},
        {"name": "LoaderBar", "symbol": "ShellLoaderBar", "at": [BAR_X, BAR_Y]},
        localised("loadTxt", "shell.page.loading", 340, BAR_Y + 44, 26, 600, bold=True),
        slow_notice(),
        error_card(),
        label_pill("refresBtn", 640 - 150, 452, 300, 72, "shell.page.retry", size=28, visible=False),
        dict(round_btn("Homebtn", BTN_IN, BTN_IN, icon_home()), visible=False),
        # The level's module goes in here; it covers the loading view.
        {"name": "MC1", "symbol": "ShellEmptyHolder"},
        # The home screen writes the balance into it and wires it, the level
        # shows it: it lives from the home screen through the level page.
        {"name": "earnbtn1", "symbol": "ShellLevelEarnButton", "at": [KEY_X, PLATE_Y], "visible": False,
         "frames": [HOME, PAGE]},
    ]
    for k in kids:
        k.setdefault("frames", PAGE)
    return kids


def symbols():
    return {
        "ShellSelectBackdrop": select_backdrop(),
        "ShellLevelGrid": total_level(),
        "ShellLevelState": level_state(),
        "ShellLevelDownload": level_download(),
        "ShellCreditPopup": credit_popup(),
        "ShellPageBackdrop": page_backdrop(),
        "ShellLoaderBar": loader_bar(),
        "ShellLoaderLock": loader_lock(),
        "ShellLevelEarnButton": earn_button(),
        "ShellPageTrouble": error_reason(),
    }
