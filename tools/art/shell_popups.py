"""Panels of the shell that the level select, the level page and the coins
subsystem open: the key converter, beginner or expert, the language chooser,
the download manager's notes, the earn panel and the help panels.

Like every panel they are placed at (0, 0) over all positions, start hidden
and are drawn where they sit on the stage. Several are plain cards for now
(title, picture, close button) that later work fills with their controls.
"""

import math

from shell_draw import *  # noqa: F401,F403
from shell_draw import _n
from shell_texts import TEXTS
import shell_packs


def titled_card(x, y, w, h, band, title_name, title_key, **extra):
    """A card whose title is a named localised child, for panels whose owner
    switches the title by language."""
    return (card(x, y, w, h, None, band),
            localised(title_name, title_key, x + 80, text_top(y + 36, 34), 34, w - 160, bold=True,
                      color=band_ink(band), **extra))


def counter(name, icon, x, y, default, w=200):
    """A dark plate with an icon and a count the game sets (the field `name`)."""
    count = {"name": name, "at": [x + 66, _n(y + 32 - 28 * LINE / 2)], "shapes": [],
             "field": {"text": default, "size": 28, "bold": True, "width": 100, "align": "left",
                       "color": WHITE}}
    return [{"at": [x, y], "shapes": plate(w, 64)}, icon_child(icon, x + 34, y + 32), count]


# ---- the key converter ------------------------------------------------------------------

CONVERT_FRAMES = 14
KEY_AT, COIN_AT = (414, 300), (734, 300)


def convert_coin():
    """`coin1`: a still coin on picture 1; from picture 2 a coin leaves the keys,
    flips over the arrow and drops into the coins, with a glint at the end."""
    n = CONVERT_FRAMES
    kids = []
    top = KEY_AT[1] - 62
    # It grows on its way up and flips twice (sx through 0) as it flies.
    tr = {"x": [(1, 640), (2, KEY_AT[0]), (8, 600, ease_out), (13, COIN_AT[0], ease_in_out)],
          "y": [(1, KEY_AT[1] - 56), (2, KEY_AT[1]), (8, top, ease_out), (13, COIN_AT[1], ease_in_out)],
          "sy": [(1, 1.0), (2, 0.7), (8, 1.3), (13, 0.8)],
          "sx": [(1, 1.0), (2, 0.7), (4, 0.15), (6, 1.2), (8, 1.3), (10, 0.2), (12, 0.9), (13, 0.8)],
          "alpha": [(1, 1), (12, 1), (14, 0)]}
    kids.append({"name": "coin", "frames": [1, n], "shapes": coin_shapes(22), "keys": keys(tr, 1, n, 1)})
    glint = [poly(star_points(0, 0, 26, 7, n=4, turn=0), "#fff2c4", GOLD_D, 1.5)]
    kids.append({"name": "glint", "frames": [1, n], "shapes": glint,
                 "keys": keys({"x": [(1, COIN_AT[0])], "y": [(1, COIN_AT[1])],
                               "alpha": [(1, 0), (11, 0), (12, 1), (14, 0.2)],
                               "scale": [(1, 0.3), (11, 0.3), (13, 1.2)]}, 1, n, 1)})
    return {"frames": n, "stop": "end", "pointer": False, "childrenPointer": False, "children": kids}


def key_converter():
    x, y, w, h = 340, 126, 600, 470
    arrow = [path("M -26 -12 L -12 0 L -26 12", stroke=GOLD, sw=6),
             path("M -6 -12 L 8 0 L -6 12", stroke=GOLD, sw=6),
             path("M 14 -12 L 28 0 L 14 12", stroke="#f2c14e88", sw=6)]
    key_icon = [circle(0, 0, 22, "#c9a24a33")] + key_shapes()
    kids = counter("txtKeys", key_icon, KEY_AT[0] - 34, KEY_AT[1] - 32, "0")
    kids += counter("txtCoins", coin_shapes(22), COIN_AT[0] - 34, COIN_AT[1] - 32, "50")
    kids += [
        icon_child(arrow, 640, KEY_AT[1]),
        {"name": "coin1", "symbol": "ShellConvertCoin"},
        localised("txt", "shell.keys.text", x + 50, 360, 26, w - 100),
        label_pill("convert_btn", 640 - 150, 482, 300, 72, "shell.keys.convert", "gold", size=28),
    ]
    return panel(x, y, w, h, "shell.keys.title", "gold", children=kids, close=False)


# ---- beginner or expert ---------------------------------------------------------------


def beginner_popup():
    x, y, w, h = 290, 130, 700, 440
    base, title = titled_card(x, y, w, h, "teal", "txt1", "shell.begin.title")
    expert_icon = [circle(0, 0, 22, "#c9a24a33")] + key_shapes()
    for sx in (-26, 0, 26):
        expert_icon.append(poly(star_points(sx, -24 if sx == 0 else -19, 6, 2.6), GOLD, GOLD_D, 1.2))
    cols = ((470, "beginer", "shell.begin.beginner", "teal", "txt2", "shell.begin.beginnertext",
             icon_lightbulb()),
            (810, "expert", "shell.begin.expert", "slate", "txt3", "shell.begin.experttext", expert_icon))
    kids = [title]
    for cx, btn, label, kind, txt, body, icon in cols:
        kids += [
            round_icon(icon, cx, y + 148, scale=1.3),
            pill(btn, cx - 140, y + 214, 280, 68, label, kind, size=28),
            localised(txt, body, cx - 155, y + 298, 22, 310),
        ]
    # The beginner's words in a game with no walkthrough video for level 1.
    kids.append(localised("txt4", "shell.begin.beginnerhints", 470 - 155, y + 298, 22, 310, visible=False))
    return {"shapes": [rect(0, 0, W, H, DIM)] + base + [line(640, y + 110, 640, y + h - 40, "#f5f3ee22", 2)],
            "children": kids}


# ---- the language chooser ---------------------------------------------------------------

LANG_X, LANG_Y, LANG_W, LANG_H = 64, 40, 1152, 640
LB_W, LB_H, LB_GAP = 208, 60, 12
LB_X0 = 640 - (5 * LB_W + 4 * LB_GAP) / 2
LB_Y0 = 172
CONT_W, CONT_H = 340, 72
CONT_X, CONT_Y = 640 - CONT_W / 2, LANG_Y + LANG_H - 40 - CONT_H


def language_button(i):
    """`l<N>`: language N's own name; picture 2 when it is the one chosen."""
    name = TEXTS["shell.lang.name"][i]
    idle, chosen = pill_shapes(LB_W, LB_H, "slate", hit=False), pill_shapes(LB_W, LB_H, "teal", hit=False)
    s = idle[:1] + on(1, idle[1:]) + on(2, chosen[1:])
    s += [text(name, 8, text_top(LB_H / 2, 20), 20, LB_W - 16, bold=True),
          circle(LB_W - 8, 8, 13, WHITE, TEAL_D, 2.5, frames=2),
          path(f"M {LB_W - 14} 8 L {LB_W - 9} 13 L {LB_W - 1} 3", stroke=TEAL_D, sw=3.5, frames=2),
          rect(0, 0, LB_W, LB_H, hit=True)]
    return {"frames": 2, "hand": True, "childrenPointer": False, "shapes": s}


def language_panel():
    x, y, w, h = LANG_X, LANG_Y, LANG_W, LANG_H
    kids = [icon_child(icon_globe(WHITE, 3), x + 48, y + 36),
            localised("lang_btn", "shell.lang.name", 340, y + 84, 28, 600, bold=True, color=GOLD),
            dict(close_btn(x + w - 40, y + 36, "mcClose"), visible=False)]
    for i in range(25):
        r, c = divmod(i, 5)
        kids.append({"name": f"l{i + 1}", "at": [_n(LB_X0 + c * (LB_W + LB_GAP)), LB_Y0 + r * (LB_H + 10)],
                     "symbol": f"ShellLanguage{i + 1}"})
    return {"shapes": [rect(0, 0, W, H, DIM)] + card(x, y, w, h, "shell.lang.title", "teal"),
            "children": kids}


def language_continue():
    """`Titlecontinue5`: picture N says Continue in language N."""
    s = pill_shapes(CONT_W, CONT_H, "teal")
    return {"variants": "shell.continue", "hand": True, "childrenPointer": False, "shapes": s,
            "text": {"size": 30, "bold": True, "width": CONT_W, "align": "center", "color": WHITE,
                     "at": [0, _n(text_top(CONT_H / 2, 30))]}}


# ---- the download manager's panels --------------------------------------------------------


def icon_cloud_down():
    return [path("M -30 14 C -44 14 -44 -6 -28 -6 C -28 -22 -6 -28 2 -14 C 8 -26 30 -22 28 -4 "
                 "C 42 -4 42 14 28 14 Z", WHITE, METAL, 2.5),
            poly([(-4, -12), (4, -12), (4, 0), (11, 0), (0, 11), (-11, 0), (-4, 0)], TEAL)]


def confirm_popup(title, body, yes_kind, icon, note, pack_title=None):
    """`level_load_popup` and `level_delete_popup`: the question `txt1` (with
    `pack_title`, `txt5` asks it for a pack in the same place; the game shows
    one of the two), the explanation `txt2`, the check box `chk_box` with its
    label `txt3`, the note `txt4`, then no and yes."""
    x, y, w, h = 340, 100, 600, 520
    band_h = 72
    title_top = text_top(y + band_h / 2, 30)
    kids = [localised("txt1", title, x + 40, title_top, 30, w - 80, bold=True),
            round_icon(icon, 640, 222, 40),
            localised("txt2", body, x + 50, 278, 24, w - 100),
            localised("txt4", note, x + 50, 376, 20, w - 100, color="#f5f3eecc"),
            {"name": "chk_box", "at": [x + 170, 462], "symbol": "ShellCheckBox"},
            localised("txt3", "shell.confirm.dontask", x + 200, 462 - 12, 20, 260, align="left",
                      color="#f5f3eecc"),
            label_pill("no_btn", 640 - 12 - 220, 510, 220, 68, "shell.no", "slate", label="txt"),
            label_pill("yes_btn", 640 + 12, 510, 220, 68, "shell.yes", yes_kind, label="txt")]
    if pack_title:
        kids.append(localised("txt5", pack_title, x + 40, title_top, 30, w - 80, bold=True, visible=False))
    return panel(x, y, w, h, None, "teal", children=kids, close=False)


def nointernet_popup():
    """`nointernet_popup`: no connection (`title`, `txtInfo1`), or, with no level
    host set, downloads off by the settings (`title2`, `txtInfo2`); the game
    shows the pair that is true."""
    x, y, w, h = 340, 180, 600, 360
    slash = [line(-30, -24, 30, 26, CORAL, 6)]
    c, title = titled_card(x, y, w, h, "gold", "title", "shell.nointernet.title")
    _, title2 = titled_card(x, y, w, h, "gold", "title2", "shell.download.offtitle", visible=False)
    return {"shapes": [rect(0, 0, W, H, DIM)] + c,
            "children": [title, title2,
                         round_icon(cloud_shapes() + slash, 640, 322, 46, scale=0.9),
                         localised("txtInfo1", "shell.nointernet.text", x + 40, 402, 26, w - 80),
                         localised("txtInfo2", "shell.download.nohost", x + 40, 402, 26, w - 80, visible=False),
                         close_btn(x + w - 40, y + 36, "close_btn")]}


# ---- the coins subsystem's panels ---------------------------------------------------------


def earn_tab(label_key=None):
    """`p1`, `p2`: a tab, 1 idle, 2 the tab shown."""
    w, h = 200, 60
    s = [rect(0, 4, w, h, "#00000044", r=16),
         rect(0, 0, w, h, vgrad(0, h, DUSK, SLATE), "#f5f3ee66", 2, r=16, frames=1),
         rect(0, 0, w, h, vgrad(0, h, "#5cc9bb", TEAL), TEAL_D, 3, r=16, frames=2),
         rect(0, 0, w, h, hit=True)]
    kids = []
    if label_key:
        kids.append(localised("txt", label_key, 0, text_top(h / 2, 24), 24, w, bold=True))
    return {"frames": 2, "hand": True, "childrenPointer": False, "shapes": s, "children": kids}


def progress_mark():
    """`pros1`: dots going round while a video is fetched."""
    n = 12
    s = []
    for f in range(1, n + 1):
        for i in range(8):
            a = math.radians(i * 45 + f * 30)
            alpha = "ff" if i == 0 else ("aa" if i == 1 else "44")
            s.append(circle(22 * math.cos(a), 22 * math.sin(a), 5, "#f5f3ee" + alpha, frames=f))
    return {"frames": n, "play": True, "pointer": False, "shapes": s}


def earn_panel():
    x, y, w, h = 300, 70, 680, 580
    kids = [
        {"name": "p1", "at": [640 - 210, y + 96], "symbol": "ShellEarnTabCoins"},
        {"name": "p2", "at": [640 + 10, y + 96], "symbol": "ShellEarnTabKeys"},
        localised("coin_btn", "shell.earn.coins", 640 - 210, y + 96 + text_top(30, 24), 24, 200, bold=True,
                  pointer=False),
    ]
    kids += counter("txtCoins", coin_shapes(22), 640 - 224, y + 184, "0", 208)
    kids += counter("txtCoins2", [circle(0, 0, 22, "#c9a24a33")] + key_shapes(), 640 + 16, y + 184, "0", 208)
    # The four ways to earn, two by two, on both pages.
    bw, bh, gap = 300, 64, 16
    left, right = 640 - gap / 2 - bw, 640 + gap / 2
    row1, row2 = y + 278, y + 278 + bh + 14
    kids += [
        label_pill("mcWatchVideo", left, row1, bw, bh, "shell.walk.watch", "teal", size=24,
                   icon=moved(icon_video(), 0, 0, 0.9)),
        label_pill("spwheel", right, row1, bw, bh, "shell.home.spin", "gold", size=24, label="sptxt",
                   icon=wheel_shapes(15)),
        label_pill("bonus", left, row2, bw, bh, "shell.home.gift", "coral", size=24, icon=icon_gift()),
        label_pill("inviteshare", right, row2, bw, bh, "shell.invite.button", "slate", size=24,
                   icon=icon_invite()),
        localised("txt", "shell.earn.text", x + 60, row2 + bh + 24, 22, w - 120),
        {"name": "pros1", "symbol": "ShellProgressMark", "at": [left + bw - 34, row1 + bh / 2], "visible": False},
        close_btn(x + w - 40, y + 36, "btnClose"),
    ]
    # Picture 1 is the coins page, picture 2 the keys page; both offer the same ways to earn.
    return dict(panel(x, y, w, h, "shell.earn.title", "gold", children=kids, close=False), frames=2)


def icon_skip():
    return moved(icon_chevron(True, WHITE, 7), -7, 0) + moved(icon_chevron(True, WHITE, 7), 7, 0)


def simple_card(title, band, icon, body=None, close="closebtn", box=(340, 160, 600, 400), frames=1,
                extra=(), icon_y=None, body_size=26):
    """A finished-looking card for panels whose controls come later."""
    x, y, w, h = box
    iy = icon_y if icon_y is not None else y + 150
    shapes = [rect(0, 0, W, H, DIM)] + card(x, y, w, h, title, band)
    if body:
        shapes.append(body_text(body, iy + 76, x + 50, w - 100, body_size))
    kids = ([round_icon(icon, 640, iy)] if icon else []) + list(extra)
    if close:
        kids.append(close_btn(x + w - 40, y + 36, close))
    d = {"shapes": shapes, "children": kids}
    if frames > 1:
        d["frames"] = frames
    return d


def rateme_panel():
    """Picture 1 rests; picture 2 asks, with five stars, a yes and a no."""
    x, y, w, h = 340, 120, 600, 480
    base, title = titled_card(x, y, w, h, "gold", "txt1", "shell.rateme.title")
    stars = [poly(star_points(640 + (i - 2) * 80, y + 150, 32, 14), GOLD, GOLD_D, 3) for i in range(5)]
    kids = [title, icon_child(stars, 0, 0),
            localised("txt2", "shell.rate.text", x + 50, y + 214, 26, w - 100),
            localised("txt3", "shell.rateme.moment", x + 50, y + 298, 20, w - 100, color="#f5f3eeb0"),
            label_pill("yes", 640 - 250, y + 364, 240, 72, "shell.rate.button", "gold", size=26),
            label_pill("no", 640 + 10, y + 364, 240, 72, "shell.rateme.notnow", "slate", size=26)]
    return {"frames": 2, "shapes": [rect(0, 0, W, H, DIM)] + base, "children": kids}


def social_panel():
    """`socialPopUps`: the maker's pages, one round button each; only the close
    button `mcClose` puts the popup away."""
    x, y, w, h = 340, 190, 600, 330
    shapes = [rect(0, 0, W, H, DIM)] + card(x, y, w, h, "shell.social.title", "teal")
    # The titles the game switches by language live in `popMc`.
    shapes = [sh for sh in shapes if sh.get("key") != "shell.social.title"]
    pop = {"name": "popMc", "pointer": False,
           "children": [localised("txt1", "shell.social.title", x + 80, text_top(y + 36, 34), 34, w - 160,
                                  bold=True),
                        localised("txt2", "shell.social.text", x + 50, y + 236, 26, w - 100)]}
    buttons = [social_btn(name, 640 + (i - 1.5) * 104, y + 150, kind)
               for i, (name, kind) in enumerate((("fbBtn", "fb"), ("twitBtn", "bird"), ("instaBtn", "insta"),
                                                 ("whatBtn", "wapp")))]
    return {"frames": 2, "shapes": shapes, "children": [pop] + buttons + [close_btn(x + w - 40, y + 36, "mcClose")]}


NOTE_FRAMES = 45


def glow_note():
    """`glitterpopup`: picture 1 rests; from picture 2 a note slides down, stays a
    moment and slides back up (the shell hides it at the end). Its `txton` or
    `txtoff` shows, as the shell sets."""
    w, h = 380, 64
    x, y = 640 - w / 2, 112
    sparkle = [poly(star_points(0, 0, 16, 5, n=4, turn=0), GOLD, GOLD_D, 1.5)]
    shapes = [rect(x, y + 5, w, h, "#00000055", r=32), rect(x, y, w, h, "#1f2a36f0", GOLD, 2, r=32)] + \
        moved(sparkle, x + 40, y + 32)
    track = {"y": [(2, -200), (9, 0), (36, 0), (NOTE_FRAMES, -200)]}
    note = {"name": "note", "frames": [2, NOTE_FRAMES], "shapes": shapes, "keys": keys(track, 2, NOTE_FRAMES),
            "children": [localised("txton", "shell.glow.on", x + 70, text_top(y + 32, 24), 24, w - 90, bold=True,
                                   align="left"),
                         localised("txtoff", "shell.glow.off", x + 70, text_top(y + 32, 24), 24, w - 90, bold=True,
                                   align="left")]}
    return {"frames": NOTE_FRAMES, "stop": [1, NOTE_FRAMES], "pointer": False, "children": [note]}


def glow_panel():
    """`GliterMC`: 1 buy, 2 switch on free, 3 switch off, 4 closed."""
    x, y, w, h = 340, 140, 600, 440
    kids = [round_icon(glow_icon(), 640, y + 140)]
    for page, k in ((1, "shell.glow.buy"), (2, "shell.glow.free"), (3, "shell.glow.isnow")):
        kids.append(dict(localised("txt1", k, x + 40, y + 214, 26, w - 80, bold=True), frames=[page, page]))
    kids += [
        dict(label_pill("btnConfirm", 640 - 150, y + 330, 300, 72, "shell.glow.switchon", "gold", size=28,
                        icon=moved(coin_shapes(14), 0, 0)), frames=[1, 1]),
        dict(label_pill("btnConfirm", 640 - 150, y + 330, 300, 72, "shell.glow.switchon", "teal", size=28),
             frames=[2, 2]),
        dict(label_pill("btnConfirm3", 640 - 150, y + 330, 300, 72, "shell.glow.switchoff", "slate", size=28),
             frames=[3, 3]),
        dict(close_btn(x + w - 40, y + 36, "btnClose"), frames=[1, 3]),
    ]
    d = panel(x, y, w, h, "shell.glow.title", "gold", children=kids, close=False)
    # Page 4 is the closed panel: nothing of it shows.
    d["shapes"] = [dict(sh, frames=[1, 3]) for sh in d["shapes"]]
    d["frames"] = 4
    return d


def reward_coin():
    """`coinB`: a coin that flies from the reward up to the box's balance."""
    n = 30
    track = {"x": [(2, 610), (28, 574)], "y": [(2, 284), (28, 574)], "scale": [(2, 1.4), (28, 0.9)]}
    return {"frames": n, "stop": [1, n], "pointer": False,
            "children": [{"at": [640, 330], "frames": [2, 28], "shapes": coin_shapes(22),
                          "keys": keys(track, 2, 28)}]}


def reward_claim():
    """`clm`: 1 the claim button, 2 claimed (dimmed)."""
    w, h = 300, 72
    s = on(1, pill_shapes(w, h, "gold")) + on(2, pill_shapes(w, h, "slate", hit=False))
    return {"frames": 2, "hand": True, "childrenPointer": False, "shapes": s,
            "children": [localised("clm", "shell.collect", 0, text_top(h / 2, 28), 28, w, bold=True,
                                   color=INK, frames=1),
                         localised("clm", "shell.collect", 0, text_top(h / 2, 28), 28, w, bold=True,
                                   color="#f5f3ee99", frames=2)]}


REWARD_X, REWARD_Y, REWARD_W, REWARD_H = 20, 64, 1240, 592
# The reward's own column, between the two promotion slots.
REWARD_COL_X, REWARD_COL_W = 380, 520
PROMO_SCALE = 0.78


def reward_box():
    """`RewardBox`: the reward of a room escaped for the first time. One wide
    card holds the reward in its middle and the two promotion slots at its
    sides, and hides the level-complete screen under it. It has no close:
    claiming closes it."""
    x, y, w, h = REWARD_X, REWARD_Y, REWARD_W, REWARD_H
    cx, cw = REWARD_COL_X, REWARD_COL_W
    base, title = titled_card(x, y, w, h, "gold", "txt1", "shell.reward.title")
    top = y + 16
    kids = [title,
            localised("txt2", "shell.reward.text", cx, top + 88, 24, cw, bold=True),
            {"at": [640 - 110, top + 160], "pointer": False,
             "shapes": plate(220, 88) + moved(coin_shapes(30), 50, 44)},
            {"name": "r2", "at": [640 - 20, _n(top + 160 + 44 - 44 * LINE / 2)], "shapes": [],
             "field": {"text": "5", "size": 44, "bold": True, "width": 120, "align": "left", "color": GOLD}},
            {"name": "clm", "symbol": "ShellRewardClaim", "at": [640 - 150, top + 262]},
            localised("ortxt", "shell.reward.or", cx, top + 344, 20, cw, color="#f5f3eecc"),
            localised_plate("watchAD", "shell.reward.video", 640 - 180 + 58, top + 378 + text_top(34, 22), 22,
                            210, moved(pill_shapes(360, 68, "teal"), 640 - 180, top + 378)
                            + moved(icon_video(), 640 - 180 + 34, top + 378 + 34, 0.8),
                            bold=True, hand=True, childrenPointer=False, align="left"),
            {"at": [640 + 96, top + 378], "pointer": False, "shapes": moved(coin_shapes(14), 16, 34)},
            {"name": "r3", "at": [640 + 130, _n(top + 378 + 34 - 26 * LINE / 2)], "shapes": [], "pointer": False,
             "field": {"text": "10", "size": 26, "bold": True, "width": 36, "align": "left", "color": WHITE}},
            {"name": "pros", "symbol": "ShellProgressMark", "at": [640 + 210, top + 412], "visible": False}]
    kids += counter("coinTxt", coin_shapes(20), 640 - 100, top + 462, "0", 200)
    slot_w, slot_h = 360 * PROMO_SCALE, 232 * PROMO_SCALE
    slot_y = _n(y + 72 + (h - 72 - slot_h) / 2)
    gap = (cx - x - slot_w) / 2
    kids += [
        localised("txt3", "shell.reward.small", cx, top + 534, 18, cw, color="#f5f3eea0"),
        {"name": "promo_mc1", "symbol": "ShellPromoBox", "at": [_n(x + gap), slot_y], "scale": PROMO_SCALE},
        {"name": "promo_mc", "symbol": "ShellPromoBox", "at": [_n(x + w - gap - slot_w), slot_y],
         "scale": PROMO_SCALE},
        {"name": "coinB", "symbol": "ShellRewardCoin", "at": [0, 0], "visible": False},
    ]
    return {"shapes": [rect(0, 0, W, H, DIM)] + base, "children": kids}


# ---- the reward popup of a watched video -----------------------------------------------

RPOP_X, RPOP_Y, RPOP_W, RPOP_H = 340, 100, 600, 520
RPOP_REWARD_AT = (640, 100 + 206)
RPOP_COINS_AT = (640 - 224 + 34, 100 + 300 + 32)
RPOP_KEYS_AT = (640 + 16 + 34, 100 + 300 + 32)
REWARD_FLY_FRAMES = 11


def reward_fly(icon, to):
    """`coin1`, `key1` of the reward popup: 1 rests; from 2 the reward flies from
    the offer down to its counter."""
    n = REWARD_FLY_FRAMES
    frm = RPOP_REWARD_AT
    track = {"x": [(2, frm[0]), (n, to[0], ease_in_out)], "y": [(2, frm[1]), (n, to[1], ease_in_out)],
             "scale": [(2, 1.5), (n, 0.9)]}
    return {"frames": n, "stop": [1, n], "pointer": False,
            "children": [{"at": list(frm), "frames": [2, n], "shapes": icon, "keys": keys(track, 2, n, 1)}]}


def reward_popup():
    """`rewardpop`: what a watched video earned, look 1 coins, look 2 a key, the
    balances, and the claim, its only way out."""
    x, y, w, h = RPOP_X, RPOP_Y, RPOP_W, RPOP_H
    base, title = titled_card(x, y, w, h, "gold", "txt2", "shell.rewardpop.title")
    key_icon = [circle(0, 0, 22, "#c9a24a33")] + key_shapes()
    rx, ry = RPOP_REWARD_AT
    kids = [title,
            localised("txt3", "shell.rewardpop.text", x + 50, y + 86, 24, w - 100, bold=True),
            {"at": [rx - 120, ry - 50], "pointer": False, "shapes": plate(240, 100)},
            {"at": [rx - 58, ry], "pointer": False, "frames": 1, "shapes": coin_shapes(34)},
            {"at": [rx - 64, ry], "pointer": False, "frames": 2,
             "shapes": moved([circle(0, 0, 22, "#c9a24a33")] + key_shapes(), 0, 0, 1.6)},
            {"name": "xtxt", "at": [rx - 10, _n(ry - 52 * LINE / 2)], "shapes": [], "pointer": False,
             "field": {"text": "5", "size": 52, "bold": True, "width": 110, "align": "left", "color": GOLD}}]
    kids += counter("txtCoins", coin_shapes(22), 640 - 224, y + 300, "0", 208)
    kids += counter("TtxtKey", key_icon, 640 + 16, y + 300, "0", 208)
    cw, ch = 300, 72
    cy = y + 392
    kids += [
        localised_plate("clm1", "shell.rewardpop.claim", 640 - cw / 2, cy + text_top(ch / 2, 28), 28, cw,
                        moved(pill_shapes(cw, ch, "gold"), 640 - cw / 2, cy), bold=True, color=INK, hand=True,
                        childrenPointer=False),
        localised("txt4x", "shell.rewardpop.small", x + 50, y + h - 44, 18, w - 100, color="#f5f3eea0"),
        {"name": "coin1", "symbol": "ShellRewardPopCoin", "at": [0, 0]},
        {"name": "key1", "symbol": "ShellRewardPopKey", "at": [0, 0]},
    ]
    return {"frames": 2, "shapes": [rect(0, 0, W, H, DIM)] + base, "children": kids}


# ---- ads: the note before a timed ad, and the game's own house ad ---------------------


def ad_load():
    """`AdLoadMc`: 1 an ad is coming (its dots go round), 3 hidden; it has no close."""
    x, y, w, h = 390, 230, 500, 260
    shapes = on(1, [rect(0, 0, W, H, DIM)] + card(x, y, w, h, None, "gold", 64))
    kids = [
        localised("txt1", "shell.ad.tag", x + 40, text_top(y + 32, 30), 30, w - 80, bold=True, color=INK,
                  frames=1),
        localised("txt3", "shell.ad.coming", x + 40, y + 92, 22, w - 80, frames=1),
        {"name": "pros", "symbol": "ShellProgressMark", "at": [640, y + 204], "frames": 1},
    ]
    return {"frames": 3, "shapes": shapes, "children": kids}


HOUSE_GAME = "Tidewatch Light"
HOUSE_PIC = (96, 136, 600, 400)
HOUSE_TEXT_X, HOUSE_TEXT_W = 744, 440
HOUSE_CLOSE = (W - EDGE - 32, EDGE + 32)
HOUSE_BAR = (240, 650, 800, 14)


def house_picture(w, h):
    """Our other game's cover: a lighthouse on a cliff, its beam over a night sea."""
    sea_y = h * 0.62
    s = [rect(0, 0, w, h, vgrad(0, h, "#1b3a52", "#2a5d6b"), SLATE_D, 3, r=16)]
    for sx, sy, r in ((60, 50, 2.5), (140, 90, 2), (230, 40, 2), (330, 70, 2.5), (520, 50, 2), (560, 120, 2)):
        s.append(circle(sx, sy, r, "#f5f3eecc"))
    s += [circle(w - 90, 62, 30, "#f5f3eee6"), circle(w - 78, 54, 26, "#1f4158")]
    # The beam, under the moon, then the sea and its waves.
    s.append(poly([(250, 80), (w - 6, 120), (w - 6, 230)], "#f2c14e33"))
    s.append(path(f"M 0 {sea_y:g} H {w:g} V {h - 16:g} Q {w:g} {h:g} {w - 16:g} {h:g} H 16 "
                  f"Q 0 {h:g} 0 {h - 16:g} Z", vgrad(sea_y, h - sea_y, "#23516a", "#163345")))
    for i, wy in enumerate((sea_y + 30, sea_y + 70, sea_y + 110)):
        x0 = 300 + 40 * (i % 2)
        s.append(path(f"M {x0:g} {wy:g} Q {x0 + 30:g} {wy - 12:g} {x0 + 60:g} {wy:g} "
                      f"Q {x0 + 90:g} {wy + 12:g} {x0 + 120:g} {wy:g}", None, "#f5f3ee55", 3))
    # The cliff and the tower with its lamp room and lit door.
    s.append(poly([(0, 250), (90, 230), (200, 250), (290, 300), (330, h - 40), (0, h - 40)], "#3a4652", SLATE_D, 3))
    s += [
        poly([(212, 240), (288, 240), (276, 110), (224, 110)], WHITE, METAL, 3),
        rect(226, 150, 48, 14, CORAL), rect(230, 196, 40, 14, CORAL),
        rect(218, 92, 64, 20, SLATE, SLATE_D, 2),
        rect(228, 66, 44, 28, "#f7d77f", GOLD_D, 2),
        poly([(220, 66), (250, 42), (280, 66)], CORAL, CORAL_D, 2),
        rect(242, 212, 16, 28, GOLD, GOLD_D, 2, r=6),
    ]
    return s


def house_ad():
    """`ShellHouseAd`: the game's own full-screen ad, drawn over everything.
    Picture 1 is an interstitial, 2 a rewarded video with its progress bar;
    the countdown `adTimer` and the close button `adClose` are shown by the ad
    service as the ad runs."""
    s = [rect(0, 0, W, H, vgrad(0, H, "#17222d", "#0b1016"))]
    px, py, pw, ph = HOUSE_PIC
    s += moved(house_picture(pw, ph), px, py)
    tx, tw = HOUSE_TEXT_X, HOUSE_TEXT_W
    s.append(text(HOUSE_GAME, tx, 170, 48, tw, "left", True, GOLD))
    fw, fh = 260, 60
    free_y = 440
    cx, cy = HOUSE_CLOSE
    timer = lambda at, frames: {"name": "adTimer", "at": [at[0] - 30, _n(at[1] - 28 * LINE / 2)],
                                "frames": frames, "pointer": False,
                                "shapes": [circle(30, _n(28 * LINE / 2), 30, "#1f2a36e6", WHITE, 2)],
                                "field": {"text": "5", "size": 28, "bold": True, "width": 60, "align": "center",
                                          "color": WHITE}}
    bx, by, bw, bh = HOUSE_BAR
    kids = [
        localised_plate("adTag", "shell.ad.tag", EDGE + 20, EDGE + text_top(22, 20), 20, 240,
                        [rect(EDGE, EDGE, 280, 44, "#f5f3ee1a", "#f5f3ee66", 2, r=22)], bold=True,
                        pointer=False, frames=1),
        localised_plate("adTag", "shell.ad.video", EDGE + 20, EDGE + text_top(22, 20), 20, 280,
                        [rect(EDGE, EDGE, 320, 44, "#3fb6a833", TEAL, 2, r=22)], bold=True,
                        pointer=False, frames=2),
        localised("adPitch", "shell.housead.pitch", tx, 250, 26, tw, align="left"),
        # The advertised game's store page, as an ad's button opens it.
        localised_plate("adFree", "shell.housead.free", tx + 20, free_y + text_top(fh / 2, 24), 24, fw - 40,
                        moved(pill_shapes(fw, fh, "gold", hit=False), tx, free_y), bold=True, color=INK,
                        hand=True),
        {"name": "adLinkNote", "visible": False, "pointer": False,
         "shapes": [rect(tx - 8, free_y + fh + 20, tw + 16, 64, "#1f2a36f4", GOLD, 2, r=20)],
         "children": [localised("txt1", "shell.link.cannot", tx, free_y + fh + 20 + text_top(32, 20, 2), 20, tw),
                      localised("txt2", "shell.link.unset", tx, free_y + fh + 20 + text_top(32, 20, 2), 20, tw)]},
        timer((cx, cy), 1),
        timer((bx + bw + 50, by + bh / 2), 2),
        {"at": [bx, by], "frames": 2, "pointer": False, "shapes": [rect(0, 0, bw, bh, "#f5f3ee22", "#f5f3ee55", 2, r=7)]},
        {"name": "adBar", "at": [bx + 2, by + 2], "frames": 2, "pointer": False,
         "shapes": [rect(0, 0, bw - 4, bh - 4, vgrad(0, bh - 4, "#f7d77f", GOLD), r=5)]},
        localised("adWatch", "shell.housead.watch", bx, by - 44, 22, bw, frames=2),
        localised("adEarned", "shell.housead.earned", bx, by - 44, 22, bw, bold=True, color=GOLD, frames=2,
                  visible=False),
        close_btn(cx, cy, "adClose"),
    ]
    # The backdrop takes every tap the ad does not.
    s.append(rect(0, 0, W, H, hit=True))
    return {"frames": 2, "shapes": s, "children": kids}


# ---- the sparkle ------------------------------------------------------------------------

GLITTER_FRAMES = 32
GLITTER_STARS = [(180, 140, 26), (420, 90, 18), (640, 180, 30), (880, 110, 20), (1100, 170, 26),
                 (260, 380, 20), (520, 330, 16), (760, 400, 24), (1010, 360, 18), (150, 600, 22),
                 (400, 560, 26), (650, 620, 18), (900, 580, 24), (1150, 540, 20)]


def glitter_mc():
    """`mc` of the sparkle: blank on picture 1, sparkles from the mark "a1" and
    ends, still, at the mark "a2"."""
    n = GLITTER_FRAMES
    kids = []
    for i, (sx, sy, r) in enumerate(GLITTER_STARS):
        start = 2 + (i * 5) % 14
        peak, end = start + 6, min(start + 14, n - 1)
        star = [poly(star_points(0, 0, r, r * 0.32, n=4, turn=0), "#fff2c4", GOLD_D, 1.5),
                circle(0, 0, r * 0.25, WHITE)]
        tr = {"x": [(2, sx)], "y": [(2, sy)], "alpha": [(2, 0), (start, 0), (peak, 1), (end, 0)],
              "scale": [(2, 0.2), (start, 0.2), (peak, 1.1), (end, 0.4)],
              "rotation": [(2, 0), (end, 90)]}
        kids.append({"frames": [2, n - 1], "shapes": star, "keys": keys(tr, 2, n - 1, 1)})
    return {"frames": n, "labels": {"a1": 2, "a2": n}, "play": True, "stop": [n], "pointer": False,
            "childrenPointer": False, "children": kids}


def glitter():
    """"glitter": the sparkle the shell plays once over the screen."""
    return {"pointer": False, "childrenPointer": False,
            "children": [{"name": "mc", "symbol": "ShellGlitterMc"}]}


DAILY_W, DAILY_H = 120, 118


def daily_slot(first, icon, amount):
    """A daily gift slot: 1 locked, 2 ready, 3 taken. Every slot shows a day's
    gift, its icon and amount. Only today's, the first, looks claimable: gold
    when ready. A later slot made ready is tomorrow's gift, slate with a gold
    edge and its own label. The first is labelled in every state, the others
    once taken (and the next one as tomorrow's)."""
    w, h = DAILY_W, DAILY_H
    s = [rect(0, 4, w, h, "#00000044", r=14),
         rect(0, 0, w, h, vgrad(0, h, DUSK, SLATE), "#f5f3ee44", 2, r=14, frames=1)]
    if first:
        s.append(rect(0, 0, w, h, vgrad(0, h, "#f7d77f", GOLD), GOLD_D, 3, r=14, frames=2))
    else:
        s.append(rect(0, 0, w, h, vgrad(0, h, DUSK, SLATE), GOLD, 3, r=14, frames=2))
    s.append(rect(0, 0, w, h, vgrad(0, h, "#2c7f75", "#25786e"), LEAF, 3, r=14, frames=3))
    ix, iy = 42, 44
    s += on([1, 2], moved(icon, ix, iy, 0.9))
    # Locked: the gift shows through a veil.
    s.append(rect(4, 4, w - 8, 76, "#2f3e4e99", r=10, frames=1))
    ready_ink = INK if first else GOLD
    for f, color in ((1, "#f5f3eeaa"), (2, ready_ink)):
        s.append(text(f"×{amount}", 66, text_top(iy, 26), 26, 50, "left", True, color, frames=f))
    s += on(3, [circle(w / 2, 44, 24, LEAF, "#4b8633", 2)] + moved(icon_tick(WHITE, 5), w / 2, 44))
    s.append(rect(0, 0, w, h, hit=True))
    kids = []
    if first:
        kids.append(dict(localised("txt1", "shell.daily.free", 0, h - 32, 18, w, bold=True, color=INK),
                         frames=[1, 2]))
    else:
        kids.append(dict(localised("day", "shell.daily.tomorrow", 0, h - 32, 18, w, bold=True, color=GOLD),
                         frames=[2, 2]))
    kids.append(dict(localised("txt1", "shell.daily.done", 0, h - 32, 18, w, bold=True), frames=[3, 3]))
    return {"frames": 3, "hand": True, "childrenPointer": False, "shapes": s, "children": kids}


def daily_bar():
    """`coinloader`, `keyloader`: how far the row has come, states 1 to 5."""
    w, h = 5 * DAILY_W + 4 * 10, 14
    s = [rect(0, 0, w, h, BG, "#f5f3ee55", 2, r=7)]
    for f in range(1, 6):
        s.append(rect(2, 2, round((w - 4) * f / 5), h - 4, vgrad(0, h, "#9ee07c", LEAF), r=5, frames=f))
    return {"frames": 5, "pointer": False, "shapes": s}


def daily_fly(icon, to):
    """`coin1`, `key1`: the reward flies to its balance; 1 rests."""
    n = 24
    track = {"x": [(2, 640), (n, to[0])], "y": [(2, 300), (n, to[1])], "scale": [(2, 1.6), (n, 0.9)]}
    return {"frames": n, "stop": [1, n], "pointer": False,
            "children": [{"at": [640, 300], "frames": [2, n], "shapes": icon, "keys": keys(track, 2, n)}]}


def daily_gift():
    """`Daily_Gift`: a coin row and a key row of five slots, the balances, the
    note of a slot that is not ready yet, and the two promotion slots."""
    x, y, w, h = 260, 60, 760, 600
    base, title = titled_card(x, y, w, h, "gold", "txt", "shell.bonus.title")
    key_icon = [circle(0, 0, 22, "#c9a24a33")] + key_shapes()
    x0 = 640 - (5 * DAILY_W + 4 * 10) / 2
    kids = [title,
            localised("txt0", "shell.bonus.text", x + 40, y + 84, 22, w - 80, color="#f5f3eecc")]
    kids += counter("txtCoins", coin_shapes(20), 640 - 220, y + 122, "0", 200)
    kids += counter("txtKeys", key_icon, 640 + 20, y + 122, "0", 200)
    for row, (prefix, sym, bar, by) in enumerate((("c", "ShellDailyCoin", "coinloader", y + 212),
                                                   ("k", "ShellDailyKey", "keyloader", y + 384))):
        for i in range(5):
            kids.append({"name": f"{prefix}{i + 1}", "at": [x0 + i * (DAILY_W + 10), by],
                         "symbol": sym + ("First" if i == 0 else "")})
        kids.append({"name": bar, "symbol": "ShellDailyBar", "at": [x0, by + DAILY_H + 14]})
    kids += [
        {"name": "load1", "at": [640 - 230, y + h - 62], "visible": False, "pointer": False,
         "shapes": [rect(0, 0, 460, 52, "#1f2a36f0", GOLD, 2, r=26)],
         "children": [localised("txt1", "shell.daily.later", 0, text_top(26, 22), 22, 460, bold=True)]},
        {"name": "coin1", "symbol": "ShellDailyCoinFly", "at": [0, 0]},
        {"name": "key1", "symbol": "ShellDailyKeyFly", "at": [0, 0]},
        close_btn(x + w - 40, y + 36, "btnClose"),
        {"name": "promo_mc1", "symbol": "ShellPromoBox", "at": [16, 250], "scale": 0.64},
        {"name": "promo_mc", "symbol": "ShellPromoBox", "at": [1034, 250], "scale": 0.64},
    ]
    return {"shapes": [rect(0, 0, W, H, DIM)] + base, "children": kids}


def glow_icon():
    s = icon_lightbulb()
    for a in range(8):
        r = math.radians(a * 45)
        c, si = math.cos(r), math.sin(r)
        s.append(line(30 * c, -6 + 30 * si, 38 * c, -6 + 38 * si, GOLD, 3))
    return s


def walkthrough_panel():
    """`mcWalkthrough`: 1 pay for the video, 2 not enough coins, 3 already paid."""
    x, y, w, h = 340, 96, 600, 540
    plus = [circle(0, 0, 20, LEAF, "#4b8633", 2), rect(-9, -2, 18, 4, WHITE), rect(-2, -9, 4, 18, WHITE)]
    kids = [round_icon(icon_video(), 640, y + 136)]
    for page, k in ((1, "shell.walk.text"), (2, "shell.walk.short"), (3, "shell.walk.paid")):
        kids.append(dict(localised("txt2", k, x + 40, y + 200, 24, w - 80), frames=[page, page]))
    # The price line: a label, a coin and the number the shell writes into `num`.
    kids.append({"name": "txt1", "at": [640 - 130, y + 270], "frames": [1, 2], "pointer": False,
                 "shapes": plate(260, 52),
                 "children": [localised("lbl", "shell.walk.price", 12, text_top(26, 24), 24, 120, bold=True,
                                        align="left"),
                              icon_child(coin_shapes(16), 170, 26),
                              {"name": "num", "at": [194, _n(text_top(26, 26))], "shapes": [],
                               "field": {"text": "25", "size": 26, "bold": True, "width": 60, "align": "left",
                                         "color": GOLD}}]})
    kids += counter("txtCoins", coin_shapes(20), 640 - 100, y + 338, "0", 200)
    kids += [
        dict({"name": "chk_box", "at": [x + 90, y + 432], "frames": [1, 1],
              "symbol": "ShellCheckBox"}),
        dict(localised("txt3", "shell.walk.dontshow", x + 120, y + 432 - 12, 18, 190, align="left",
                       color="#f5f3eecc"), frames=[1, 1]),
        dict(label_pill("btnConfirm", 640 + 40, y + 440, 230, 68, "shell.walk.watch", "gold", size=26),
             frames=[1, 1]),
        dict(label_pill("btnConfirm", 640 - 150, y + 440, 300, 68, "shell.earn.title", "gold", size=26),
             frames=[2, 2]),
        {"name": "btnConfirm1", "at": [640 + 150, y + 370], "hand": True, "childrenPointer": False,
         "frames": [2, 2], "shapes": plus + [rect(-28, -28, 56, 56, hit=True)]},
        dict(label_pill("btnConfirm2", 640 - 130, y + 440, 260, 68, "shell.walk.watch", "teal", size=26),
             frames=[3, 3]),
        close_btn(x + w - 40, y + 36, "btnClose"),
    ]
    d = panel(x, y, w, h, "shell.walk.title", "gold", children=kids, close=False)
    d["frames"] = 3
    return d


def check_box():
    """`chk_box`: 1 empty, 2 ticked."""
    s = [rect(-16, -16, 32, 32, DUSK, WHITE, 3, r=6),
         path("M -9 0 L -3 7 L 10 -8", stroke=LEAF, sw=4, frames=2),
         rect(-28, -28, 56, 56, hit=True)]
    return {"frames": 2, "hand": True, "shapes": s}


def hint_panel():
    """`mcHint11PuzzleContainer` holds the hint panel proper, `mcHint11Puzzle`:
    picture 1 rests (a hint that is paid never shows it), picture 2 is the
    not-enough-coins page."""
    x, y, w, h = 340, 96, 600, 540
    base, title = titled_card(x, y, w, h, "gold", "txt1", "shell.hint.short")
    plus = [circle(0, 0, 20, LEAF, "#4b8633", 2), rect(-9, -2, 18, 4, WHITE), rect(-2, -9, 4, 18, WHITE)]
    kids = [title,
            localised("txt5", "shell.hint.price", x + 40, y + 92, 26, w - 80, bold=True),
            localised("txt6", "shell.hint.have", x + 40, y + 160, 22, 170, align="right",
                      color="#f5f3eecc")]
    kids += counter("txtCoins", coin_shapes(20), 640 - 90, y + 142, "0", 200)
    kids += [{"name": "btnConfirm1", "at": [640 + 150, y + 174], "hand": True, "childrenPointer": False,
              "shapes": plus + [rect(-28, -28, 56, 56, hit=True)]},
             localised("txt7", "shell.hint.video", x + 40, y + 222, 22, w - 80),
             localised_plate("btnConfirm_ADS", "shell.walk.watch", 640 - 150, y + 292 + text_top(34, 26), 26,
                             300, moved(pill_shapes(300, 68, "teal"), 640 - 150, y + 292), bold=True,
                             hand=True, childrenPointer=False),
             {"name": "pros", "symbol": "ShellProgressMark", "at": [640 + 200, y + 326], "visible": False},
             localised("txt8", "shell.hint.other", x + 40, y + 378, 22, w - 80),
             label_pill("btnConfirm", 640 - 150, y + 440, 300, 68, "shell.earn.title", "gold", size=26),
             close_btn(x + w - 40, y + 36, "btnClose")]
    inner = {"name": "mcHint11Puzzle", "innerFrames": 2,
             "shapes": [rect(0, 0, W, H, DIM)] + base, "children": kids}
    return {"children": [inner]}


def ads_panel():
    x, y, w, h = 340, 160, 600, 400
    base, title = titled_card(x, y, w, h, "gold", "txt77", "shell.ads.title")
    slash = [line(-22, -20, 22, 20, CORAL, 5)]
    return {"shapes": [rect(0, 0, W, H, DIM)] + base,
            "children": [title, round_icon(icon_video() + slash, 640, y + 140),
                         localised("txt78", "shell.ads.text", x + 50, y + 212, 26, w - 100),
                         localised("txt79", "shell.ads.hint", x + 50, y + 300, 18, w - 100,
                                   color="#f5f3eecc"),
                         close_btn(x + w - 40, y + 36, "btnClose")]}


def spin_holder():
    """`spinmc`: the layer the game puts its spin panel (`spinPanel`) into; it
    dims the screen and keeps taps from it."""
    return {"shapes": [rect(0, 0, W, H, DIM)]}


# The spin panel: the wheel on the left, the balance, the spin button and the
# countdown on the right. Drawn where it sits on the stage.
SPIN_X, SPIN_Y, SPIN_W, SPIN_H = 220, 52, 840, 616
WHEEL_AT, WHEEL_R = (478, 396), 190
SEG_R, BADGE_R = 136, 30
SPIN_COINS = [5, 15, 10, 5, 20, 10, 5, 10]  # h1..h8, clockwise from the top
SEG_FILL = {5: (TEAL, "#2c8f84"), 10: ("#5b8fd6", "#4675b8"), 15: (CORAL, "#c04a26"), 20: (GOLD, "#d9a632")}
COL_X, COL_W = 720, 300  # the right-hand column
SPIN_BTN = (COL_X + 20, 300, 260, 84)


def wheel_segment(coins):
    """`h<k>`: the coins of a segment on a round badge, near the rim."""
    ink = INK if coins == 20 else WHITE
    s = [circle(0, 0, BADGE_R, "#1f2a36cc" if coins != 20 else "#fff2c4", WHITE if coins != 20 else GOLD_D, 2.5),
         text(str(coins), -BADGE_R, text_top(-2, 26), 26, 2 * BADGE_R, bold=True, color=ink)]
    if coins == 20:
        s += [poly(star_points(0, -BADGE_R + 2, 7, 3), GOLD, GOLD_D, 1.2)]
    return {"pointer": False, "shapes": s}


def spin_wheel():
    """`spinner1`: the wheel, turning about its centre; segment k is centred
    (k - 1) * 45 degrees clockwise from the top."""
    r = WHEEL_R
    s = [circle(0, 6, r + 16, "#00000066"),
         circle(0, 0, r + 16, lin(0, -r, 0, r, "#e0bd66", BRASS), BRASS_D, 3)]
    for k in range(8):
        coins = SPIN_COINS[k]
        fill, edge = SEG_FILL[coins]
        a0 = math.radians(k * 45 - 22.5 - 90)
        a1 = math.radians(k * 45 + 22.5 - 90)
        pts = [(0, 0)] + [(r * math.cos(a0 + (a1 - a0) * i / 10), r * math.sin(a0 + (a1 - a0) * i / 10))
                          for i in range(11)]
        s.append(poly(pts, lin(0, 0, r * math.cos((a0 + a1) / 2), r * math.sin((a0 + a1) / 2), edge, fill),
                      WOOD_D, 2))
    s.append(circle(0, 0, r, None, WOOD_D, 3))
    # Pegs between the segments, and a brass hub.
    for k in range(8):
        a = math.radians(k * 45 - 22.5 - 90)
        s.append(circle((r + 8) * math.cos(a), (r + 8) * math.sin(a), 5, WHITE, METAL, 1.5))
    s += [circle(0, 0, 34, lin(0, -34, 0, 34, "#f7d77f", BRASS), BRASS_D, 3),
          poly(star_points(0, 0, 16, 7), "#fff2c4", GOLD_D, 1.5)]
    kids = []
    for k in range(1, 9):
        a = math.radians((k - 1) * 45)
        kids.append({"name": f"h{k}", "symbol": "ShellSpinSegment" + str(SPIN_COINS[k - 1]),
                     "at": [_n(SEG_R * math.sin(a)), _n(-SEG_R * math.cos(a))], "rotation": (k - 1) * 45})
    return {"pointer": False, "shapes": s, "children": kids}


def spin_pointer():
    """`sp`: the fixed pointer over the top of the wheel; its tip reaches the
    badge of the segment under it and no other."""
    top = -WHEEL_R - 40
    tip = -SEG_R - BADGE_R + 12
    return {"pointer": False, "shapes": [
        poly([(-22, top + 4), (22, top + 4), (0, tip + 4)], "#00000066"),
        poly([(-22, top), (22, top), (0, tip)], lin(0, top, 0, tip, "#ee7a57", CORAL), CORAL_D, 3),
        circle(0, top + 6, 9, WHITE, CORAL_D, 2.5)]}


def spin_button():
    """`spinner`: 1 ready, 2 pressed; the count of spins in its badge `ssr`."""
    x, y, w, h = SPIN_BTN
    s = [rect(0, 6, w, h, "#00000055", r=h / 2, frames=1),
         rect(0, 0, w, h, vgrad(0, h, "#f7d77f", GOLD), GOLD_D, 3, r=h / 2, frames=1),
         rect(0, 5, w, h, vgrad(5, h, GOLD, "#d9a632"), GOLD_D, 3, r=h / 2, frames=2),
         rect(0, 0, w, h + 5, hit=True)]
    badge = {"name": "ssr", "at": [w - 6, 6], "pointer": False,
             "shapes": [circle(0, 0, 22, CORAL, WHITE, 3)],
             "children": [{"name": "sptxt", "at": [-22, _n(text_top(0, 24))], "shapes": [],
                           "field": {"text": "1", "size": 24, "bold": True, "width": 44, "align": "center",
                                     "color": WHITE}}]}
    label = dict(localised("spinsstxt", "shell.spin.spin", 0, text_top(h / 2, 34), 34, w - 40, bold=True,
                           color=INK), pointer=False)
    return {"frames": 2, "hand": True, "childrenPointer": False, "shapes": s,
            "children": [label, badge]}


def spin_coins():
    """`gemanimationspin`: 1 rests; from 2 the won coins fly from the result
    to the balance."""
    n = 36
    start, end = (WHEEL_AT[0], WHEEL_AT[1] + 40), (COL_X + 54, 196)
    kids = []
    for i, (dx, dy) in enumerate(((-34, 6), (0, -6), (34, 6), (-16, 20), (18, 22))):
        f0 = 8 + 3 * i
        f1 = f0 + 18
        tr = {"x": [(2, start[0] + dx), (f0, start[0] + dx), (f1, end[0], ease_in_out)],
              "y": [(2, start[1] + dy), (f0, start[1] + dy), (f1, end[1], ease_in_out)],
              "scale": [(2, 0.2), (6, 1.2), (f0, 1.0), (f1, 0.6)],
              "alpha": [(2, 0), (5, 1), (f1 - 1, 1), (f1, 0)]}
        kids.append({"frames": [2, n], "shapes": coin_shapes(18), "keys": keys(tr, 2, n, 1)})
    return {"frames": n, "stop": [1, n], "pointer": False, "childrenPointer": False, "children": kids}


def spin_result():
    """`s1`: 1 rests; playing from 1 the result pops up over the wheel and
    holds from picture 10, with the coins won in `ss1/ssb1` and the coin fly."""
    n = 12
    w, h = 300, 132
    card_ = [rect(-w / 2, -h / 2 + 6, w, h, "#00000066", r=22),
             rect(-w / 2, -h / 2, w, h, vgrad(-h / 2, h, "#364759", SLATE), GOLD, 4, r=22)]
    for sx in (-w / 2 + 22, w / 2 - 22):
        card_.append(poly(star_points(sx, -h / 2 + 22, 10, 4), GOLD, GOLD_D, 1.2))
    ss1 = {"name": "ss1", "frames": [2, n], "shapes": card_,
           "keys": keys({"x": [(2, WHEEL_AT[0])], "y": [(2, WHEEL_AT[1])],
                         "scale": [(2, 0.2), (7, 1.12), (9, 1.0, ease_in_out)],
                         "alpha": [(2, 0), (5, 1)]}, 2, n, 1),
           "children": [localised("txt", "shell.spin.won", -w / 2 + 40, -h / 2 + 14, 28, w - 80, bold=True,
                                  color=GOLD),
                        icon_child(coin_shapes(24), -30, 28),
                        {"name": "ssb1", "at": [2, _n(28 - 40 * LINE / 2)], "shapes": [],
                         "field": {"text": "5", "size": 40, "bold": True, "width": 100, "align": "left",
                                   "color": WHITE}}]}
    fly = {"name": "gemanimationspin", "symbol": "ShellSpinCoins", "frames": [10, n]}
    return {"frames": n, "stop": [n], "pointer": False, "childrenPointer": False, "children": [ss1, fly]}


def spin_glow():
    """`s2`: a glow round the wheel on its picture 2; 1 rests."""
    cx, cy = WHEEL_AT
    return {"frames": 2, "pointer": False,
            "shapes": [circle(cx, cy, WHEEL_R + 30, None, "#f2c14e55", 10, frames=2),
                       circle(cx, cy, WHEEL_R + 42, None, "#f2c14e22", 8, frames=2)]}


def spin_panel():
    """`spinPanel`: made anew by the game at every home-screen visit."""
    x, y, w, h = SPIN_X, SPIN_Y, SPIN_W, SPIN_H
    base, title = titled_card(x, y, w, h, "gold", "txt1", "shell.home.spin")
    bx, by, bw, bh = SPIN_BTN
    tb_y = 470
    digits = []
    for i, name in enumerate(("hrtxt", "mintxt", "sectxt")):
        digits.append({"name": name, "at": [20 + i * 90, _n(text_top(32, 36))], "shapes": [],
                       "field": {"text": "00", "size": 36, "bold": True, "width": 70, "align": "center",
                                 "color": WHITE}})
    colons = [text(":", 86 + i * 90, text_top(30, 36), 36, 20, bold=True, color=GOLD) for i in range(2)]
    timebox = {"name": "timebox", "at": [COL_X + 10, tb_y], "pointer": False,
               "shapes": plate(280, 64, "#0b1016e0", "#f2c14e88") + colons, "children": digits}
    nextspin = {"name": "nextspin", "at": [0, 0], "pointer": False,
                "children": [localised("txt", "shell.spin.next", COL_X, 398, 22, COL_W, color="#f5f3eecc")]}
    kids = [title,
            {"name": "s2", "symbol": "ShellSpinGlow"},
            {"name": "spinner1", "symbol": "ShellSpinWheel", "at": list(WHEEL_AT)},
            {"name": "sp", "symbol": "ShellSpinPointer", "at": list(WHEEL_AT)},
            {"at": [COL_X + 10, 164], "pointer": False, "shapes": plate(280, 64)},
            icon_child(coin_shapes(22), COL_X + 54, 196),
            {"name": "sctxt", "at": [COL_X + 90, _n(196 - 30 * LINE / 2)], "shapes": [],
             "field": {"text": "50", "size": 30, "bold": True, "width": 180, "align": "left", "color": WHITE}},
            {"name": "spinner", "symbol": "ShellSpinSpinner", "at": [bx, by]},
            nextspin,
            timebox,
            close_btn(x + w - 40, y + 36, "sbtnClose"),
            {"name": "s1", "symbol": "ShellSpinResult"}]
    return {"shapes": base, "children": kids}


def gift_box_tag():
    """`mcGiftBox`: the next gift's coins, on the gift button's corner."""
    w, h = 104, 40
    return {"pointer": False, "childrenPointer": False,
            "shapes": plate(w, h, "#1f2a36f0", GOLD) + moved(coin_shapes(13), 24, h / 2),
            "children": [{"name": "Nxt_Reward_txt", "at": [42, _n(text_top(h / 2, 22))], "shapes": [],
                          "field": {"text": "15", "size": 22, "bold": True, "width": 54, "align": "left",
                                    "color": GOLD}}]}


def gift_timer():
    """`GiftTimer`: an hourglass by the level select's gift button."""
    return {"pointer": False, "shapes": [circle(0, 3, 22, "#00000055"), circle(0, 0, 22, "#1f2a36f0", GOLD, 2)] +
            moved(icon_hourglass(), 0, 0, 1.3)}


def gift_note():
    """`mcGiftNotFound`: the gift button's note, where the daily gift comes from; it goes by itself."""
    w, h = 560, 84
    x, y = 640 - w / 2, 548
    return {"pointer": False, "childrenPointer": False,
            "shapes": [rect(x, y + 5, w, h, "#00000066", r=24), rect(x, y, w, h, "#1f2a36f4", GOLD, 2, r=24)] +
            moved(icon_gift(), x + 40, y + h / 2),
            "children": [localised("txt", "shell.daily.where", x + 74, text_top(y + h / 2, 20, 2), 20, w - 100,
                                   bold=True)]}


def note(key_, icon, y=548, w=560, h=84, name="txt", extra=(), lines=2):
    """A note at the bottom of the stage that goes by itself: an icon and its
    words (or the first of several localised texts the game picks from),
    centred for `lines` lines."""
    x = 640 - w / 2
    top = text_top(y + h / 2, 20, lines)
    kids = [localised(name, key_, x + 74, top, 20, w - 100, bold=True)]
    for n, k in extra:
        kids.append(localised(n, k, x + 74, top, 20, w - 100, bold=True, visible=False))
    return {"pointer": False, "childrenPointer": False,
            "shapes": [rect(x, y + 5, w, h, "#00000066", r=24), rect(x, y, w, h, "#1f2a36f4", GOLD, 2, r=24)] +
            moved(icon, x + 40, y + h / 2),
            "children": kids}


def walk_note():
    """`walk_note`: the walkthrough button's answer when no video is to be had here."""
    return note("shell.walk.none", icon_video(), lines=1)


def link_note():
    """`link_notice`: a link that could not be opened: `txt1` no program took it,
    `txt2` none is set; the game shows the one that is true."""
    return note("shell.link.cannot", icon_warning(), y=560, w=760, name="txt1", extra=[("txt2", "shell.link.unset")])


def share_sheet():
    """`share_sheet`: the desktop's share sheet. It shows the link to send
    (`link`, set by the game) and closes with `btnClose`."""
    x, y, w, h = 300, 200, 680, 320
    link = {"name": "link", "at": [x + 40, y + 176], "pointer": False,
            "shapes": [rect(-8, -8, w - 64, 56, "#1f2a36", GOLD, 2, r=12)],
            "field": {"text": "", "size": 22, "bold": True, "width": w - 80, "align": "center",
                      "color": GOLD}}
    return panel(x, y, w, h, "shell.share.title", "teal",
                 children=[icon_child(icon_share(WHITE), x + 48, y + 36),
                           localised("txt1", "shell.share.text", x + 40, y + 108, 24, w - 80),
                           link,
                           label_pill("btnClose", 640 - 110, y + h - 36 - 64, 220, 64, "shell.ok", label="txt")],
                 close=False)


def promo_box():
    """`promo_mc` of the pause and exit panels: 1 the offline box (a store
    button for our other game), 2 the holder a loaded promotion goes into."""
    w, h = 360, 232
    s = [rect(0, 4, w, h, "#00000044", r=14), rect(0, 0, w, h, "#1f2a36c0", "#f5f3ee44", 2, r=14)]
    # Picture 1: the cover of the other game, a moonlit tower.
    cw, ch = w - 32, 116
    cover = [
        rect(0, 0, cw, ch, vgrad(0, ch, "#2a5d6b", DUSK), SLATE_D, 2, r=10),
        circle(cw - 60, 30, 14, "#f5f3eedd"), circle(cw - 54, 26, 12, "#336776"),
        poly([(0, 92), (50, 66), (110, 80), (170, 60), (240, 76), (cw, 62), (cw, ch - 10),
              (cw - 10, ch), (10, ch), (0, ch - 10)], SLATE),
        rect(140, 34, 32, 60, STONE, SLATE_D, 2),
        poly([(136, 36), (156, 14), (176, 36)], CORAL, CORAL_D, 2),
        rect(151, 50, 10, 14, GOLD, r=4),
    ]
    s += on(1, moved(cover, 16, 44))
    kids = [
        localised("catagory_text", "shell.promo.caption", 12, text_top(22, 20), 20, w - 24, bold=True,
                  color=GOLD, frames=1),
        pill("Gplay_btn", w / 2 - 110, 168, 220, 52, "shell.promo.get", "gold", size=24, frames=1),
        {"name": "exit_promo", "at": [30, 40], "symbol": "ShellEmptyHolder", "frames": 2},
        {"name": "pro_heading", "at": [0, 0], "frames": 2, "innerFrames": 4,
         "shapes": [path(top_rounded(0, 0, w, 34, 14), c, frames=i + 1)
                    for i, c in enumerate((TEAL, CORAL, "#5b8fd6", LEAF))],
         "children": [localised("catagory_text", "shell.promo.caption", 12, text_top(17, 20), 20, w - 24,
                                bold=True)]},
    ]
    return {"frames": 2, "shapes": s, "children": kids}


# ---- the privacy notice, the sign-in invitation, the cloud-retrieve notice ------------

# The privacy popup reads through a window in its card. The strip `mc` holds
# both pages side by side, a page width apart; at its x of PRIV_STRIP_X page 1
# fills the window. The card is drawn over the strip with the window cut out,
# so the page that is not being read stays out of sight.
PRIV_X, PRIV_Y, PRIV_W, PRIV_H = 300, 52, 680, 616
WIN_X, WIN_Y, WIN_W, WIN_H = 344, 140, 592, 424
PRIV_STRIP_X, PRIV_PAGE_W = 112, 600
PAGE_PAD, PAGE_SIZE = 16, 24
CT_W, CT_H = 300, 68


def window_cut(x, y, w, h):
    """A path that runs the other way round the window, cutting it out of the
    shape it follows."""
    return f"M {x:g} {y:g} V {y + h:g} H {x + w:g} V {y:g} Z"


def privacy_pages():
    """`mc`'s pages: page 1 is the localised text itself, page 2 a text of the
    same visual, so both follow the language the strip is switched to."""
    left = WIN_X - PRIV_STRIP_X + PAGE_PAD
    d = localised("", "shell.privacy.page1", 0, 0, PAGE_SIZE, WIN_W - 2 * PAGE_PAD, align="left",
                  shapes=[key("shell.privacy.page2", left + PRIV_PAGE_W, WIN_Y + 24, PAGE_SIZE,
                              WIN_W - 2 * PAGE_PAD, "left")],
                  pointer=False)
    d["text"]["at"] = [_n(left), WIN_Y + 24]
    del d["name"], d["at"]
    return d


def privacy_strip():
    ct_x = WIN_X - PRIV_STRIP_X + PRIV_PAGE_W + (WIN_W - CT_W) / 2
    ct = localised("ct", "shell.mail.button", _n(ct_x), WIN_Y + WIN_H - 24 - CT_H, 26, CT_W,
                   bold=True, hand=True, childrenPointer=False, shapes=pill_shapes(CT_W, CT_H, "gold"))
    ct["text"]["at"] = [0, _n(text_top(CT_H / 2, 26))]
    ct["text"]["color"] = INK
    return {"children": [{"name": "pages", "symbol": "ShellPrivacyPages"}, ct]}


def privacy_popup():
    x, y, w, h = PRIV_X, PRIV_Y, PRIV_W, PRIV_H
    band = 72
    cut = window_cut(WIN_X, WIN_Y, WIN_W, WIN_H)
    r = 16
    card_path = (f"M {x + r} {y} H {x + w - r} Q {x + w} {y} {x + w} {y + r} V {y + h - r} "
                 f"Q {x + w} {y + h} {x + w - r} {y + h} H {x + r} Q {x} {y + h} {x} {y + h - r} "
                 f"V {y + r} Q {x} {y} {x + r} {y} Z " + cut)
    cover = [
        path(f"M 0 0 H {W} V {H} H 0 Z " + cut, "#141c25"),
        path(card_path, vgrad(y, h, "#364759", SLATE)),
        path(top_rounded(x, y, w, band, r), vgrad(y, band, "#5cc9bb", TEAL)),
        line(x + 2, y + band, x + w - 2, y + band, TEAL_D, 3),
    ]
    # Outlines take no taps: a closed outline would take them over its inside.
    outlines = [rect(WIN_X, WIN_Y, WIN_W, WIN_H, None, "#f5f3ee33", 2, r=6),
                rect(x, y, w, h, None, SLATE_D, 3, r=r)]
    shield = icon_child(moved(icon_shield(), 0, 0, 1.1), x + 48, y + 36)
    btn_y = WIN_Y + WIN_H + 20
    kids = [
        {"name": "mc", "symbol": "ShellPrivacyStrip", "at": [PRIV_STRIP_X, 0]},
        {"shapes": cover},
        {"shapes": outlines, "pointer": False},
        shield,
        localised("txt1", "shell.privacy.title", x + 80, text_top(y + band / 2, 34), 34, w - 160, bold=True),
        localised_button("prev", "shell.privacy.prev", WIN_X, btn_y, 240, 64, "slate", visible=False),
        localised_button("nxt", "shell.privacy.next", WIN_X + WIN_W - 240, btn_y, 240, 64),
        close_btn(x + w - 40, y + 36, "cls"),
    ]
    # Under the strip: the reading window and, for the stage, the card's place.
    return {"shapes": [rect(0, 0, W, H, "#141c25"), rect(x, y + 10, w, h, "#00000066", r=r),
                       rect(x, y, w, h, SLATE, r=r),
                       rect(WIN_X, WIN_Y, WIN_W, WIN_H, BG, r=6)],
            "children": kids}


def localised_button(name, k, x, y, w, h, kind="teal", size=24, **extra):
    d = localised(name, k, x, y, size, w, bold=True, color=PILL_KINDS[kind][3], hand=True,
                  childrenPointer=False, shapes=pill_shapes(w, h, kind), **extra)
    d["text"]["at"] = [0, _n(text_top(h / 2, size))]
    return d


def login_popup():
    x, y, w, h = 340, 150, 600, 420
    base, title = titled_card(x, y, w, h, "teal", "txt1", "shell.login.title")
    kids = [title,
            round_icon(cloud_shapes() + moved(icon_trophy(), 22, 6, 0.6), 640, y + 126, 38),
            localised("txt2", "shell.login.text", x + 50, y + 186, 26, w - 100),
            label_pill("loginBtn", 640 - 150, y + h - 36 - 68, 300, 68, "shell.settings.signin",
                       label="txt"),
            close_btn(x + w - 40, y + 36, "clbtn")]
    return {"shapes": [rect(0, 0, W, H, DIM)] + base, "children": kids}


def retrieve_progress():
    """`pros`: picture 1 rests; from picture 2 the dots go round."""
    n = 13
    s = [circle(0, 0, 30, "#f5f3ee10")]
    for i in range(8):
        a = math.radians(i * 45)
        s.append(circle(22 * math.cos(a), 22 * math.sin(a), 5, "#f5f3ee55", frames=1))
    for f in range(2, n + 1):
        for i in range(8):
            a = math.radians(i * 45 + (f - 2) * 30)
            alpha = "ff" if i == 0 else ("aa" if i == 1 else "44")
            s.append(circle(22 * math.cos(a), 22 * math.sin(a), 5, "#f5f3ee" + alpha, frames=f))
    return {"frames": n, "pointer": False, "shapes": s}


def retrieve_popup():
    x, y, w, h = 360, 190, 560, 340
    kids = [icon_child([circle(0, 0, 50, "#f5f3ee0c"), circle(0, 0, 40, DUSK, WHITE, 2)], 640, y + 140),
            {"name": "pros", "symbol": "ShellRetrieveProgress", "at": [640, y + 140]},
            localised("txt1", "shell.retrieve.text", x + 40, y + 216, 26, w - 80),
            localised("txt2", "shell.retrieve.error", x + 40, y + 216, 26, w - 80, visible=False),
            close_btn(x + w - 40, y + 36, "btnClose")]
    return {"shapes": [rect(0, 0, W, H, DIM)] + card(x, y, w, h, "shell.sync.title", "teal"),
            "children": kids}


def save_notice():
    """`save_notice_popup`: what the player is told about the save files, once
    each: `txt1` the progress came back from the last good copy, `txt2` it
    could not, `txt3` progress cannot be saved. The shell shows one of the
    three and closes the note with `ok_btn`."""
    x, y, w, h = 340, 150, 600, 420
    texts = [localised(name, k, x + 50, y + 180, 24, w - 100, visible=False)
             for name, k in (("txt1", "shell.savenote.restored"), ("txt2", "shell.savenote.lost"),
                             ("txt3", "shell.savenote.cannotsave"))]
    return panel(x, y, w, h, "shell.savenote.title", "gold",
                 children=[round_icon(icon_warning(), 640, y + 122, 40, scale=1.2)] + texts +
                          [pill("ok_btn", 640 - 120, y + h - 36 - 72, 240, 72, "shell.ok")],
                 close=False)


# Panels of this module, by instance name.
def symbols():
    out = {
        "ShellConvertCoin": convert_coin(),
        "ShellLangContinue": language_continue(),
        # The coins tab's label is the panel's own `coin_btn`, laid over the tab.
        "ShellEarnTabCoins": earn_tab(),
        "ShellEarnTabKeys": earn_tab("shell.earn.keys"),
        "ShellProgressMark": progress_mark(),
        "ShellPromoBox": promo_box(),
        "ShellPrivacyPages": privacy_pages(),
        "ShellPrivacyStrip": privacy_strip(),
        "ShellRetrieveProgress": retrieve_progress(),
        "ShellCheckBox": check_box(),
        "ShellRewardCoin": reward_coin(),
        # A day's gift: the game's 5 coins and 1 key of the first slot.
        "ShellDailyCoinFirst": daily_slot(True, coin_shapes(24), 5),
        "ShellDailyCoin": daily_slot(False, coin_shapes(24), 5),
        "ShellDailyKeyFirst": daily_slot(True, [circle(0, 0, 24, "#c9a24a33")] + key_shapes(), 1),
        "ShellDailyKey": daily_slot(False, [circle(0, 0, 24, "#c9a24a33")] + key_shapes(), 1),
        "ShellDailyBar": daily_bar(),
        "ShellDailyCoinFly": daily_fly(coin_shapes(22), (640 - 186, 60 + 154)),
        "ShellDailyKeyFly": daily_fly([circle(0, 0, 22, "#c9a24a33")] + key_shapes(), (640 + 54, 60 + 154)),
        "ShellRewardClaim": reward_claim(),
        "ShellRewardPopCoin": reward_fly(coin_shapes(22), RPOP_COINS_AT),
        "ShellRewardPopKey": reward_fly([circle(0, 0, 22, "#c9a24a33")] + key_shapes(), RPOP_KEYS_AT),
        # Made by the game when it needs them, not placed on the shell.
        "AdLoadMc": ad_load(),
        "ShellHouseAd": house_ad(),
        "ShellGlitterMc": glitter_mc(),
        "glitter": glitter(),
        "spinPanel": spin_panel(),
        "ShellSpinWheel": spin_wheel(),
        "ShellSpinPointer": spin_pointer(),
        "ShellSpinSpinner": spin_button(),
        "ShellSpinResult": spin_result(),
        "ShellSpinCoins": spin_coins(),
        "ShellSpinGlow": spin_glow(),
        "ShellGiftBoxTag": gift_box_tag(),
        "ShellGiftTimer": gift_timer(),
    }
    for coins in sorted(set(SPIN_COINS)):
        out["ShellSpinSegment" + str(coins)] = wheel_segment(coins)
    for i in range(25):
        out[f"ShellLanguage{i + 1}"] = language_button(i)
    out.update(shell_packs.symbols())
    return out


PANEL_MAKERS = {
    "key_converter_popup": key_converter,
    "beginner_pop": beginner_popup,
    "languagePanel": language_panel,
    "download_popup": shell_packs.download_popup,
    "level_load_popup": lambda: confirm_popup("shell.levelload.title", "shell.levelload.text", "teal",
                                              icon_cloud_down(), "shell.levelload.note"),
    "level_delete_popup": lambda: confirm_popup("shell.leveldelete.title", "shell.leveldelete.text", "coral",
                                                moved(icon_trash(WHITE), 0, 0, 1.6), "shell.leveldelete.note",
                                                "shell.leveldelete.pack"),
    "nointernet_popup": nointernet_popup,
    "mcEarnCoins": earn_panel,
    "BonusBox": lambda: simple_card("shell.bonus.title", "gold", icon_gift(), "shell.bonus.text",
                                    box=(340, 150, 600, 400)),
    "privacy": privacy_popup,
    "loginpopup": login_popup,
    "RT_POP": retrieve_popup,
    "ratemepanel": rateme_panel,
    "socialPopUps": social_panel,
    "glitterpopup": glow_note,
    "GliterMC": glow_panel,
    "RewardBox": reward_box,
    "Daily_Gift": daily_gift,
    "mcSkipyes": lambda: simple_card("shell.skip.title", "teal", icon_skip(), "shell.skip.text"),
    "mcWalkthrough": walkthrough_panel,
    "skipvideocontainer": lambda: simple_card("shell.skipvideo.title", "teal", icon_video(), None,
                                              box=(360, 200, 560, 300), icon_y=372),
    "spinmc": spin_holder,
    "mcGiftNotFound": gift_note,
    "walk_note": walk_note,
    "link_notice": link_note,
    "share_sheet": share_sheet,
    "mcHint11PuzzleContainer": hint_panel,
    "mcSkipPuzzleContainer": lambda: simple_card("shell.skip.title", "teal", icon_skip(), "shell.skip.text",
                                                 frames=2),
    "adspanel": ads_panel,
    "rewardpop": reward_popup,
    # The sparkle's layer: it holds the sparkle while it plays and takes no taps.
    "GL": lambda: {"pointer": False},
    "save_notice_popup": save_notice,
}
