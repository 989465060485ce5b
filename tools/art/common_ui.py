#!/usr/bin/env python3
"""Builds the common UI module's art library: assets/common/library.json.

The in-level display fGamePlayUI (pause, music and sound top left, the
missions button, level number and progress bar top centre, coins top right,
hint, glow and walkthrough in a column under them, the item name box over the
inventory bar) and the level-complete screen fgameCong. The room and the
shell find every member by name. Run again after changing the art:

    python3 tools/art/common_ui.py
"""

import json
import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit.shapes import (BG, SLATE, DUSK, GOLD, GOLD_D, TEAL, TEAL_D, CORAL, LEAF, LEAF_D,  # noqa: E402
                        WHITE, INK, METAL, rect, circle, poly, line, text, star_points, lin, moved)
from kit.geometry import INVENTORY  # noqa: E402
from shell_draw import (coin_shapes, icon_home, icon_share, icon_mail, icon_scroll, icon_more_games,  # noqa: E402
                        icon_globe, icon_chevron, icon_plus, plate)

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def hit(x, y, w, h):
    return rect(x, y, w, h, hit=True)


def round_face(r=30, fill=SLATE, top=DUSK, edge=WHITE):
    return [circle(0, 4, r, "#00000055"),
            circle(0, 0, r, {"linear": [0, -r, 0, r], "stops": [[0, top], [1, fill]]}, edge, 3),
            hit(-32, -32, 64, 64)]


def button(name, cx, cy, icon, frames=None, children=(), fill=SLATE, top=DUSK, edge=WHITE, **extra):
    d = {"name": name, "at": [cx, cy], "hand": True, "childrenPointer": False,
         "shapes": round_face(30, fill, top, edge) + icon, "children": list(children)}
    if frames:
        d["symbol"] = frames
    d.update(extra)
    return d


def field(name, x, y, size, w, color=WHITE, align="center", value="", bold=True):
    return {"name": name, "at": [x, y], "pointer": False, "shapes": [],
            "field": {"text": value, "size": size, "bold": bold, "width": w, "align": align,
                      "color": color}}


def tag(name, x, y, value):
    """A price tag: a small gold plate with its text `txt`; takes no presses."""
    return {"name": name, "at": [x, y], "pointer": False,
            "shapes": [rect(0, 0, 44, 26, GOLD, GOLD_D, 2, r=13)] + coin_mini(),
            "children": [field("txt", 14, 1, 18, 28, INK, value=value)]}


def coin_mini():
    return [circle(10, 13, 7, "#f7d77f", GOLD_D, 2)]


def pause_icon():
    return [rect(-11, -13, 8, 26, WHITE, r=2), rect(3, -13, 8, 26, WHITE, r=2)]


def note_icon(off):
    s = [circle(-6, 10, 6, WHITE), rect(-1, -14, 4, 24, WHITE), poly([(3, -14), (14, -8), (14, -2), (3, -8)], WHITE)]
    return s + ([line(-16, -16, 16, 16, CORAL, 5)] if off else [])


def speaker_icon(off):
    s = [poly([(-14, -6), (-6, -6), (4, -14), (4, 14), (-6, 6), (-14, 6)], WHITE)]
    if off:
        s += [line(8, -8, 18, 8, CORAL, 4), line(18, -8, 8, 8, CORAL, 4)]
    else:
        s += [{"path": "M 9 -7 Q 15 0 9 7", "stroke": WHITE, "sw": 3},
              {"path": "M 13 -12 Q 22 0 13 12", "stroke": WHITE, "sw": 3}]
    return s


def two_pictures(on, off):
    """A 2-picture symbol (1 = on, 2 = off) drawn around its centre."""
    return {"frames": 2, "stop": [1, 2], "hand": True, "childrenPointer": False,
            "shapes": round_face() + [dict(s, frames=[1, 1]) for s in on] + [dict(s, frames=[2, 2]) for s in off]}


def bulb_icon():
    return [circle(0, -4, 11, GOLD, GOLD_D, 2), rect(-5, 7, 10, 8, METAL, r=2)]


def sparkle_icon(lit):
    pts = star_points(0, 0, 16, 6, 4, -90)
    return [poly(pts, GOLD if lit else "#9aa4ad", GOLD_D if lit else "#5b636b", 2),
            circle(11, -11, 3, GOLD if lit else "#9aa4ad")]


def film_icon():
    return [rect(-15, -11, 30, 22, WHITE, r=3), poly([(-5, -6), (7, 0), (-5, 6)], TEAL)]


def bar():
    s = {"frames": 100, "stop": list(range(1, 101)),
         "shapes": [rect(0, 0, 300, 18, BG, WHITE, 2, r=9)]}
    for f in range(1, 101):
        w = max(4, round(296 * f / 100))
        s["shapes"].append(rect(2, 2, w, 14, {"linear": [0, 0, 0, 14], "stops": [[0, "#9ee07c"], [1, LEAF]]},
                                frames=[f, f], r=7))
    return s


NAME_BOX_X = INVENTORY.strip()[0] + INVENTORY.strip()[2] // 2 - 150


def game_play_ui():
    syms = {}
    syms["CU_Mute"] = two_pictures(note_icon(False), note_icon(True))
    syms["CU_Sound"] = two_pictures(speaker_icon(False), speaker_icon(True))
    syms["CU_Glow"] = two_pictures(sparkle_icon(True), sparkle_icon(False))
    syms["CU_Bar"] = bar()
    glow = syms.pop("CU_Glow")
    syms_glow = {"CU_Glow": glow}
    kids = [
        button("pausebtn", 64, 64, pause_icon()),
        button("mutebtn", 136, 64, [], frames="CU_Mute"),
        button("soundbtn", 208, 64, [], frames="CU_Sound"),
        button("task_mc", 280, 64, icon_scroll(WHITE), fill="#25786e", top=TEAL, edge="#d8f3ef"),
        {"name": "langbtn", "symbol": "CU_LanguageBtn", "at": [352, 64]},
        {"name": "mainmenu", "symbol": "CU_MainMenuBtn", "at": [424, 64]},
        {"name": "levelplate", "at": [490, 30], "pointer": False,
         "shapes": [rect(0, 0, 300, 34, "#1f2a36d0", "#f5f3ee55", 2, r=17)]},
        field("LevelTexT", 490, 33, 22, 300, GOLD),
        {"name": "lbar", "symbol": "CU_Bar", "at": [490, 74], "pointer": False},
        # Drawn as the shell's coin plate over a level, so a paid hint that
        # hides the shell's one leaves the counter looking the same.
        dict(coin_plate("earnbtn1", 1038, 36),
             children=coin_plate("earnbtn1", 1038, 36)["children"] +
             [field("txtCoins", 58, 9, 28, 100, WHITE, "left", "0")]),
        button("hint_btn", 1216, 148, bulb_icon(), fill="#25786e", top=TEAL, edge="#d8f3ef",
               children=[tag("jk", -52, 18, "5")]),
        dict({k: v for k, v in syms_glow["CU_Glow"].items() if k != "frames"}, name="Glow_btn", at=[1216, 228], innerFrames=2,
             children=[tag("gtxt", -52, 18, "25")]),
        button("walk_btn", 1216, 308, film_icon(), children=[tag("jk", -52, 18, "25")]),
        {"name": "coin5", "at": [1164, 166], "visible": False, "pointer": False,
         "shapes": [circle(0, 0, 14, "#f7d77f", GOLD_D, 3)]},
        {"name": "jk", "at": [1060, 64], "pointer": False, "shapes": []},
        # The item name box: over the middle of the inventory strip.
        {"name": "textbox", "at": [NAME_BOX_X, INVENTORY.y - 64], "visible": False, "pointer": False,
         "shapes": [rect(0, 0, 300, 44, "#1f2a36e8", GOLD, 2, r=22)],
         "children": [field("name_txt", 0, 8, 22, 300, WHITE)]},
    ]
    syms["fGamePlayUI"] = {"stop": [1], "pointer": True, "children": kids}
    return syms


def tile(name, x, y, w, h, icon, fill=SLATE, top=DUSK, edge=WHITE, frames=None, children=()):
    d = {"name": name, "at": [x, y], "hand": True, "childrenPointer": False,
         "shapes": [rect(0, 5, w, h, "#00000055", r=16),
                    rect(0, 0, w, h, {"linear": [0, 0, 0, h], "stops": [[0, top], [1, fill]]}, edge, 3, r=16),
                    hit(0, 0, max(w, 56), max(h, 56))] + [dict(s) for s in icon],
         "children": list(children)}
    if frames:
        d["symbol"] = frames
    return d


def icon_at(shapes, cx, cy):
    return {"at": [cx, cy], "pointer": False, "shapes": shapes}


def localised(name, key, x, y, size, w, color=WHITE, bold=True, align="center", **extra):
    d = {"name": name, "at": [x, y], "variants": key,
         "text": {"size": size, "width": w, "align": align, "color": color, "bold": bold}}
    d.update(extra)
    return d


def coin_plate(name, x, y, w=208):
    """The coin counter the game shows everywhere: the dark plate, the coin, and
    the teal plus that opens the earn panel; the whole plate takes the press."""
    return {"name": name, "at": [x, y], "hand": True, "childrenPointer": False,
            "shapes": plate(w, 56) + [hit(0, 0, w, 56)],
            "children": [{"at": [28, 28], "pointer": False, "shapes": coin_shapes(22)},
                         {"at": [w - 30, 28], "pointer": False,
                          "shapes": [circle(0, 3, 20, "#00000055"),
                                     circle(0, 0, 20, lin(0, -20, 0, 20, "#5cc9bb", TEAL), TEAL_D, 3)] +
                          icon_plus()}]}


def game_pictures():
    """Small pictures of four other games, one a picture of the more-games tile."""
    key = [circle(-12, 0, 11, None, INK, 5), rect(-2, -3, 26, 6, INK, r=2), rect(14, 3, 5, 9, INK),
           rect(20, 3, 4, 6, INK)]
    door = [rect(-16, -24, 32, 48, INK, r=4), rect(-11, -19, 22, 38, "#5e3b26", r=3), circle(6, 2, 3, GOLD)]
    lock = [{"path": "M -11 -2 L -11 -12 Q -11 -24 0 -24 Q 11 -24 11 -12 L 11 -2", "stroke": INK, "sw": 5},
            rect(-17, -4, 34, 28, INK, r=5), circle(0, 8, 4, WHITE), rect(-1.5, 8, 3, 9, WHITE)]
    gem = [poly([(0, -24), (20, -6), (0, 24), (-20, -6)], INK), poly([(0, -16), (11, -5), (0, 14), (-11, -5)], WHITE)]
    return [key, door, lock, gem]


def cong():
    syms = {}
    T = 96  # the more-games tiles
    # The tile of more games: four pictures stepped over completions, each a
    # small picture of the game it opens.
    m1 = {"frames": 4, "stop": [1, 2, 3, 4], "hand": True, "childrenPointer": False,
          "shapes": [rect(0, 4, T, T, "#00000055", r=16), rect(0, 0, T, T, SLATE, WHITE, 3, r=16), hit(0, 0, T, T)]}
    colours = [TEAL, CORAL, LEAF, GOLD]
    for f, (c, pic) in enumerate(zip(colours, game_pictures()), start=1):
        m1["shapes"] += [rect(10, 10, T - 20, T - 20, c, frames=[f, f], r=12)]
        m1["shapes"] += [dict(sh, frames=[f, f]) for sh in moved(pic, T / 2, T / 2)]
    syms["CU_More"] = m1
    # The cross-promotion tile: nine pictures, with its button Get it.
    PW = 220
    promo = {"frames": 9, "stop": list(range(1, 10)),
             "shapes": [rect(0, 4, PW, T, "#00000055", r=16), rect(0, 0, PW, T, BG, GOLD, 3, r=16)],
             "children": [{"name": "btn", "at": [88, 28], "hand": True, "childrenPointer": False,
                           "shapes": [rect(0, 0, 122, 40, TEAL, TEAL_D, 2, r=20), hit(0, -8, 122, 56)],
                           "children": [localised("lbl", "shell.promo.get", 0, 8, 18, 122, pointer=False)]}]}
    for f in range(1, 10):
        promo["shapes"] += [poly(star_points(46, 48, 30, 13, 5, -90), colours[f % 4], GOLD_D, 2, frames=[f, f])]
    syms["CU_Promo1"] = promo
    # The promotion box: offline (1) with its store button, online (2) with a holder and a heading.
    heading = {"frames": 3, "stop": [1, 2, 3], "pointer": False,
               "shapes": [rect(0, 0, 298, 40, c, frames=[f, f], r=12) for f, c in
                          enumerate([TEAL, CORAL, LEAF], start=1)],
               "children": [localised("catagory_text", "shell.promo.caption", 0, 6, 22, 298, INK)]}
    syms["CU_ProHeading"] = heading
    syms["CU_PromoBox"] = {
        "frames": 2, "stop": [1, 2],
        "shapes": [rect(0, 0, 330, 260, "#1f2a36f0", GOLD, 3, r=16, frames=[1, 1])],
        "children": [
            {"name": "offline", "frames": [1, 1], "at": [0, 0], "pointer": False,
             "shapes": [poly(star_points(165, 128, 40, 17, 5, -90), GOLD, GOLD_D, 3)]},
            # Two lines of words fit above the picture.
            localised("catagory_text", "shell.promo.caption", 12, 14, 22, 306, WHITE, frames=[1, 1]),
            {"name": "Gplay_btn", "at": [85, 184], "frames": [1, 1], "hand": True, "childrenPointer": False,
             "shapes": [rect(0, 0, 160, 56, TEAL, TEAL_D, 3, r=28), hit(0, 0, 160, 56)],
             "children": [localised("lbl", "shell.promo.get", 0, 14, 24, 160, pointer=False)]},
            {"name": "exit_promo", "at": [16, 56], "frames": [2, 2],
             "shapes": [rect(0, 0, 298, 188, "#00000033", r=8)]},
            {"name": "pro_heading", "symbol": "CU_ProHeading", "at": [16, 8], "frames": [2, 2]},
        ]}
    star = poly(star_points(0, 0, 22, 10, 5, -90), GOLD, GOLD_D, 2)
    arrow = [poly([(-12, -18), (14, 0), (-12, 18)], WHITE)]
    replay = [circle(0, 0, 15, None, WHITE, 5), rect(4, -22, 16, 16, "#3d4f63"),
              poly([(2, -24), (16, -14), (2, -6)], WHITE)]
    # The card, and inside it three parts: the level's numbers (left), the
    # promotion box (right), the more-games row, then the buttons, each with its label.
    CX, CY, CW, CH = 100, 24, 1080, 672
    L, LW = 150, 560  # the left column
    more_y = 408
    row_y = 566

    CAP_W = 130  # a tile's words beside it
    # The more-games row's four cells, three tiles with their words and the
    # promotion tile, spread evenly inside the row's frame.
    widths = [T + 8 + CAP_W, PW, T + 8 + CAP_W, T + 8 + CAP_W]
    pad = 14
    spacing = (980 - 2 * pad - sum(widths)) / 3

    def cell(k):
        return L + pad + sum(widths[:k]) + spacing * k

    def caption(name, key_, x, cy):
        """A tile's words beside it, two lines at most, centred in their room."""
        return localised(name, key_, x, cy - 24, 18, CAP_W, WHITE, pointer=False)
    kids = [
        {"name": "card", "at": [0, 0], "pointer": False,
         "shapes": [rect(0, 0, 1280, 720, "#0b1016b3"), rect(CX, CY + 8, CW, CH, "#00000066", r=16),
                    rect(CX, CY, CW, CH, SLATE, BG, 3, r=16),
                    rect(CX, CY, CW, 80, {"linear": [0, CY, 0, CY + 80], "stops": [[0, "#f7d77f"], [1, GOLD]]},
                         GOLD_D, 3, r=16)]},
        # The more-games row's frame, the span a right-to-left reading mirrors the row in.
        {"name": "moreplate", "at": [0, 0], "pointer": False,
         "shapes": [rect(L, more_y, 980, 136, "#1f2a36", "#f5f3ee33", 2, r=16)]},
        localised("heading", "shell.end.heading", CX, CY + 18, 40, CW, INK),
        {"at": [CX + 50, CY + 40], "pointer": False, "shapes": [star]},
        {"at": [CX + CW - 50, CY + 40], "pointer": False, "shapes": [star]},
        # The level and its score.
        {"name": "levelplate", "at": [L, 124], "pointer": False,
         "shapes": [rect(0, 0, LW, 124, BG, "#f5f3ee55", 2, r=16)]},
        localised("levellbl", "shell.cong.level", L, 132, 22, LW, METAL, pointer=False),
        field("leveltxt", L, 160, 56, LW, GOLD),
        {"name": "scoreplate", "at": [L, 262], "pointer": False,
         "shapes": [rect(0, 0, LW, 60, BG, "#f5f3ee55", 2, r=16)]},
        localised("scorelbl", "shell.cong.score", L + 20, 262 + 17, 22, 240, METAL, align="left", pointer=False),
        field("score1", L + LW - 220, 262 + 11, 30, 200, WHITE, "right"),
        # The balance, on the plate every screen shows it on.
        coin_plate("earnbtn1", L, 336, LW),
        field("txtCoins", L + 58, 336 + 9, 28, 200, WHITE, "left", "0"),
        {"name": "promo_mc", "symbol": "CU_PromoBox", "at": [L + 980 - 330, 124]},
        # More games: each tile and button with the words of where it leads.
        localised("morelbl", "shell.cong.moregames", L + 20, more_y + 8, 20, 940, GOLD, align="left",
                  pointer=False),
        {"name": "m1", "symbol": "CU_More", "at": [cell(0), more_y + 34]},
        caption("m1lbl", "shell.cong.another", cell(0) + T + 8, more_y + 34 + T / 2),
        {"name": "promo1", "symbol": "CU_Promo1", "at": [cell(1), more_y + 34]},
        {"name": "moreg", "at": [cell(2), more_y + 34], "hand": True, "childrenPointer": False,
         "shapes": [rect(0, 4, T, T, "#00000055", r=16), rect(0, 0, T, T, SLATE, WHITE, 3, r=16), hit(0, 0, T, T)],
         "children": [dict(icon_at([dict(sh) for sh in moved(icon_more_games(), 0, 0, 1.4)], T / 2, T / 2),
                           name="icon"),
                      caption("p1", "shell.cong.moregames", T + 8, T / 2)]},
        {"name": "moreg1", "at": [cell(3), more_y + 34], "hand": True, "childrenPointer": False,
         "shapes": [rect(0, 4, T, T, "#00000055", r=16), rect(0, 0, T, T, SLATE, WHITE, 3, r=16), hit(0, 0, T, T)],
         "children": [dict(icon_at([poly(star_points(0, 0, 26, 11, 5, -90), GOLD, GOLD_D, 2)], T / 2, T / 2),
                           name="icon"),
                      caption("lbl", "shell.cong.allgames", T + 8, T / 2)]},
    ]
    # The buttons under it, in one row, each with its label.
    row = [("CongHome", 88, [icon_at(icon_home(WHITE), 44, 36)], "shell.common.home", {}),
           ("playagnbtn2", 88, [icon_at(replay, 44, 36)], "shell.cong.replay", {}),
           ("mcNext1", 200, [dict(icon_at(arrow, 100, 36), name="icon")], "shell.common.next",
            {"fill": "#25786e", "top": "#5cc9bb", "edge": TEAL_D}),
           ("CongRate", 88, [icon_at([star], 44, 36)], "shell.cong.rate", {}),
           ("sharebtn", 88, [icon_at(icon_share(WHITE), 44, 36)], "shell.share.title", {}),
           ("support", 88, [icon_at(icon_mail(WHITE), 44, 36)], "shell.mail.title", {})]
    gap = 40
    x = 640 - (sum(w for _, w, _, _, _ in row) + gap * (len(row) - 1)) / 2
    for name, w, icon, label_key, look in row:
        lbl = localised("txt", label_key, -16, 78, 16, w + 32, WHITE, pointer=False)
        kids.append(tile(name, x, row_y, w, 72, [], children=icon + [lbl], **look))
        x += w + gap
    syms["fgameCong"] = {"stop": [1], "children": kids}
    return syms


def icon_levels(c=WHITE):
    """The level select: a small grid of level tiles."""
    return [rect(-16 + 12 * (i % 3), -16 + 12 * (i // 3), 9, 9, c, r=2) for i in range(9)]


def label(key, size=18, pointer=False, color=WHITE, w=120):
    d = {"variants": key, "text": {"size": size, "width": w, "align": "center", "color": color,
                                   "bold": True, "at": [-w / 2, 0]}}
    if not pointer:
        d["pointer"] = False
    return d


def module_buttons():
    """The module's small buttons and labels; levels place them by name."""
    syms = {}
    face = round_face()
    syms["CU_LanguageBtn"] = {"stop": [1], "hand": True, "childrenPointer": False,
                              "shapes": face + icon_globe(WHITE, 2.5)}
    # The click is taken by the inner MainMeneumc.
    syms["CU_MainMenuFace"] = {"stop": [1], "hand": True, "childrenPointer": False,
                               "shapes": face + icon_levels()}
    syms["CU_MainMenuBtn"] = {"stop": [1], "children": [
        {"name": "MainMeneumc", "symbol": "CU_MainMenuFace", "at": [0, 0]}]}
    syms["CU_RateBtn"] = {"stop": [1], "hand": True, "childrenPointer": False,
                          "shapes": face + [poly(star_points(0, 0, 16, 7, 5, -90), GOLD, GOLD_D, 2)]}
    syms["BtnMoregame"] = {"stop": [1], "hand": True, "childrenPointer": False,
                           "shapes": face + film_icon()}
    syms["CU_NextBtn"] = {"stop": [1], "hand": True, "childrenPointer": False,
                          "shapes": round_face(30, "#25786e", TEAL, "#d8f3ef") + icon_chevron(True)}
    syms["CU_PlainBtn"] = {"frames": 2, "stop": [1], "hand": True, "childrenPointer": False,
                           "shapes": face}
    for name in ("BtnHome", "CU_HomeBtn2"):
        syms[name] = {"stop": [1], "hand": True, "childrenPointer": False,
                      "shapes": face + icon_home()}
    syms["btnRateUs"] = {"stop": [1], "hand": True, "childrenPointer": False,
                         "shapes": face + [poly(star_points(0, 0, 16, 7, 5, -90), GOLD, GOLD_D, 2)]}
    # Seven localised labels: the language, levels, next and walkthrough
    # captions (two of them let presses through), two home labels and the
    # rate label, which never takes a press.
    syms["CU_LanguageLabel"] = label("shell.lang.title")
    syms["CU_LevelsLabel"] = label("shell.common.levels")
    syms["CU_NextLabel"] = label("shell.common.next", pointer=True)
    syms["CU_WalkLabel"] = label("shell.walk.title", pointer=True)
    syms["CU_HomeLabel"] = label("shell.common.home", pointer=True)
    syms["CU_HomeLabel2"] = label("shell.common.home", pointer=True)
    syms["CU_RateLabel"] = label("shell.rate.button")
    # Overlays that let presses through: the price tag and a plain one.
    syms["CU_PriceTag"] = tag("jk", 0, 0, "")
    syms["CU_Overlay"] = {"pointer": False, "shapes": []}
    # Pause overlay and share popup: not part of play.
    syms["PauseUI"] = {"stop": [1], "pointer": False, "shapes": []}
    syms["Sharepop"] = {"stop": [1], "visible": False, "shapes": []}
    return syms


def hint_visuals():
    """The hint glows and hand the rooms make by name: MHintani_mc, a soft gold
    ring that pulses (the spot glow); MHintani_mc1, the glow of an inventory
    slot or page arrow, kept inside the slot's 96 px; Hand_Mc, a pointing hand
    whose fingertip is its origin. None of them takes a touch."""
    syms = {}
    n = 12
    ring = {"frames": n, "play": True, "pointer": False, "childrenPointer": False, "shapes": []}
    slot = {"frames": n, "play": True, "pointer": False, "childrenPointer": False, "shapes": []}
    for f in range(1, n + 1):
        t = (1 - math.cos(2 * math.pi * (f - 1) / n)) / 2  # 0 .. 1 .. 0
        r = 40 + 10 * t
        a = "%02x" % int(0x50 + 0x60 * t)
        ring["shapes"] += [dict(sh, frames=[f, f]) for sh in [
            circle(0, 0, r + 8, None, "#f2c14e" + "%02x" % int(0x30 + 0x30 * t), 10),
            circle(0, 0, r, None, "#fff6cc" + a, 4),
            circle(0, 0, r - 6, None, "#f2c14e", 3)]]
        half = INVENTORY.size / 2
        slot["shapes"] += [dict(sh, frames=[f, f]) for sh in [
            rect(-half - 2 - 2 * t, -half - 2 - 2 * t, 2 * half + 4 + 4 * t, 2 * half + 4 + 4 * t, None,
                 "#f2c14e" + a, 6, r=16),
            rect(4 - half, 4 - half, 2 * half - 8, 2 * half - 8, None, "#fff6cc", 2, r=12)]]
    syms["MHintani_mc"] = ring
    syms["MHintani_mc1"] = slot
    # A hand pointing up and to the left, its fingertip at the origin.
    syms["Hand_Mc"] = {"pointer": False, "childrenPointer": False, "shapes": [
        {"path": "M 0 0 Q -4 -2 -2 6 L 10 40 Q 2 44 4 54 Q 0 62 6 70 Q 4 80 14 84 L 34 100 "
                 "Q 56 108 66 90 L 72 62 Q 74 50 62 46 L 26 38 L 12 2 Q 8 -4 0 0 Z",
         "fill": "#fde2c4", "stroke": "#8a5a3b", "sw": 3},
        {"path": "M 24 38 Q 34 40 40 48 M 30 56 Q 40 56 46 62 M 32 72 Q 42 72 48 78",
         "stroke": "#8a5a3b", "sw": 2},
        rect(58, 86, 30, 30, TEAL, TEAL_D, 3, r=6)]}
    return syms


def library():
    syms = {"CommonCode": {}}
    syms.update(module_buttons())
    syms.update(game_play_ui())
    syms.update(cong())
    syms.update(hint_visuals())
    # Shared sounds rooms play by name + "_1": the module's own button click,
    # the spot glow's chime and the hand's swish.
    sounds = {"ClickSnd1_1": {"kind": "click", "frequency": 1700, "durationMs": 30, "volume": 0.5},
              "glSound_1": {"kind": "chime", "notes": ["E5", "B5", "E6"], "spacingMs": 70, "durationMs": 600,
                            "volume": 0.45},
              "glSound1_1": {"kind": "whoosh", "durationMs": 420, "fromHz": 900, "toHz": 2600, "volume": 0.35}}
    # The room engine's own effects, played when a level brings none of the name.
    sounds.update(engine_sounds())
    return {"name": "common", "symbols": syms, "sounds": sounds}


def engine_sounds():
    return {"fx_but": {"kind": "click"},
            "fx_but1": {"kind": "click", "frequency": 1400},
            "fx_but2": {"kind": "click", "frequency": 2200},
            "fx_short": {"kind": "whoosh", "durationMs": 250},
            "fx_close": {"kind": "tone", "frequency": "G4", "endFrequency": "C4", "durationMs": 180},
            "fx_itemcollect": {"kind": "coin"},
            "fx_fit": {"kind": "chime", "notes": ["C5", "G5"], "durationMs": 700}}


if __name__ == "__main__":
    path = os.path.join(ROOT, "assets", "common", "library.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(library(), f, ensure_ascii=False, separators=(",", ":"))
        f.write("\n")
    print("wrote", path)
