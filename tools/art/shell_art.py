#!/usr/bin/env python3
"""Builds the shell's art library and its texts.

Writes assets/shell/library.json (what the game loads) and merges the shell's
"shell.*" strings (shell_texts.py) into every assets/strings/<id>.json, leaving
the other keys as they are. Run it again after changing the art:

    python3 tools/art/shell_art.py

Drawing is in stage pixels (1280 x 720). Panels are placed at (0, 0) and drawn
where they sit on the stage, so their dimming backdrop covers the whole stage.
Buttons are placed at their top left (pills) or their centre (round buttons).
"""

import json
import math
import os
import sys

sys.dont_write_bytecode = True

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from shell_texts import LANGS, TEXTS  # noqa: E402
from shell_draw import *  # noqa: E402,F401,F403
from shell_draw import _n  # noqa: E402
import shell_levels  # noqa: E402
import shell_popups  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# ---- the maker's logo -------------------------------------------------------------

LOGO_FRAMES = 72


def feather(length, width, fill, edge):
    l, h = length, width / 2
    return [path(f"M 0 {-h:g} C {l * 0.3:g} {-h * 2.2:g} {l * 0.75:g} {-h * 1.6:g} {l:g} 0 "
                 f"C {l * 0.7:g} {h * 1.4:g} {l * 0.3:g} {h * 1.6:g} 0 {h:g} Z", fill, edge, 2.5)]


def ostrel_logo():
    kids = []

    def piece(name, shapes, tracks, at=(0, 0)):
        tr = dict(tracks)
        tr.setdefault("x", [(1, at[0])])
        tr.setdefault("y", [(1, at[1])])
        kids.append({"name": name, "frames": [1, LOGO_FRAMES], "shapes": shapes,
                     "keys": keys(tr, 1, LOGO_FRAMES)})

    # A soft glow that opens first, then the badge.
    piece("glow", [circle(0, 0, 150, "#3fb6a80a"), circle(0, 0, 126, "#3fb6a80e"),
                   circle(0, 0, 110, "#3fb6a812")],
          {"alpha": [(1, 0), (4, 0), (22, 1)], "scale": [(1, 0.5), (4, 0.5), (26, 1)]})
    piece("badge", [circle(0, 0, 92, lin(0, -92, 0, 92, DUSK, SLATE), SLATE_D, 3)],
          {"alpha": [(1, 0), (2, 0), (12, 1)],
           "scale": [(1, 0.3), (2, 0.3), (14, 1.06), (22, 1.0, ease_in_out)]})
    piece("ring", [circle(0, 0, 100, None, GOLD, 4)],
          {"alpha": [(1, 0), (6, 0), (16, 1)],
           "scale": [(1, 0.82), (6, 0.82), (20, 1.0)]})
    # The wing: three feathers fanning open from the shoulder.
    shoulder = (0, 14)
    for i, (length, rot, fill, edge) in enumerate(
            [(94, -64, GOLD, GOLD_D), (82, -40, BRASS, BRASS_D), (68, -16, CORAL, CORAL_D)]):
        start = 12 + 4 * i
        piece(f"feather{i + 1}", feather(length, 26 - 3 * i, fill, edge),
              {"alpha": [(1, 0), (start, 0), (start + 6, 1)],
               "rotation": [(1, rot - 55), (start, rot - 55), (start + 14, rot + 5),
                            (start + 22, rot, ease_in_out)]},
              at=shoulder)
    # The bird's body and head, facing left.
    body = ("M -60 -12 C -50 -34 -22 -34 -12 -18 C 4 6 30 28 58 52 C 26 48 -6 38 -26 20 "
            "C -38 10 -48 0 -54 -4 Z")
    piece("body", [path(body, WHITE, METAL, 2.5),
                   poly([(-60, -12), (-74, -4), (-56, -2)], GOLD, GOLD_D, 2),
                   circle(-38, -18, 4, INK)],
          {"alpha": [(1, 0), (8, 0), (18, 1)],
           "scale": [(1, 0.8), (8, 0.8), (20, 1.0)],
           "x": [(1, 16), (8, 16), (22, 6)], "y": [(1, 6)]})
    # The name, then the line and "GAMES".
    piece("name", [text("Ostrel", -220, 0, 68, 440, bold=True, color=WHITE)],
          {"alpha": [(1, 0), (30, 0), (42, 1)], "y": [(1, 136), (30, 136), (44, 116)]})
    piece("rule", [rect(-90, -2, 180, 4, GOLD, r=2)],
          {"alpha": [(1, 0), (40, 0), (42, 1)], "sx": [(1, 0), (40, 0), (54, 1)]}, at=(0, 218))
    piece("games", [text("G  A  M  E  S", -220, 0, 24, 440, bold=True, color=GOLD)],
          {"alpha": [(1, 0), (44, 0), (56, 1)], "y": [(1, 238), (44, 238), (58, 230)]})
    return {"frames": LOGO_FRAMES, "stop": "end", "children": kids}


def logo_backdrop():
    return {"shapes": [rect(0, 0, W, H, vgrad(0, H, "#26333f", "#161e27"))]}


# ---- boot screens -------------------------------------------------------------------


def boot_backdrop():
    s = [rect(0, 0, W, H, vgrad(0, H, "#2b3a4a", "#17202a"))]
    # Faint arches, like doors far away.
    for cx, hgt, a in ((220, 420, "08"), (1060, 460, "08"), (420, 300, "05"), (860, 320, "05")):
        w2 = hgt * 0.32
        s.append(path(f"M {cx - w2:g} {H:g} V {H - hgt + w2:g} C {cx - w2:g} {H - hgt - w2 * 0.3:g} "
                      f"{cx + w2:g} {H - hgt - w2 * 0.3:g} {cx + w2:g} {H - hgt + w2:g} V {H:g} Z",
                      f"#f5f3ee{a}"))
    # The emblem: an arched door with a golden keyhole.
    s += [
        circle(640, 212, 120, "#3fb6a810"),
        path("M 588 300 V 204 C 588 140 692 140 692 204 V 300 Z",
             lin(0, 150, 0, 300, DUSK, SLATE), GOLD, 4),
        circle(640, 224, 12, GOLD),
        poly([(633, 228), (647, 228), (652, 264), (628, 264)], GOLD),
        rect(560, 296, 160, 8, GOLD, r=4),
    ]
    # The wordmark: "bris" in white and "vane" in gold, meeting at the centre.
    s += [
        text("bris", 0, 334, 104, 640, "right", True, "#0b1016"),
        text("vane", 640, 334, 104, 640, "left", True, "#0b1016"),
        text("bris", 0, 328, 104, 640, "right", True, WHITE),
        text("vane", 640, 328, 104, 640, "left", True, GOLD),
    ]
    # Loading caption over three quiet dots.
    s.append(key("shell.boot.loading", 340, 500, 24, 600, color="#f5f3eecc"))
    for i, a in enumerate(("ff", "aa", "55")):
        s.append(circle(616 + 24 * i, 556, 6, f"#3fb6a8{a}"))
    return {"shapes": s}


def version_text():
    return {"field": {"text": "v1.0.0", "size": 18, "width": 240, "align": "right",
                      "color": "#f5f3eeaa"}}


NR_X, NR_Y, NR_W, NR_H = EDGE, H - EDGE - 220, 300, 220


def outer_frame():
    return {"shapes": [
        rect(0, 6, NR_W, NR_H, "#00000050", r=16),
        rect(0, 0, NR_W, NR_H, "#1f2a36e6", GOLD, 3, r=16),
        poly(star_points(NR_W - 14, 14, 12, 5), GOLD, GOLD_D, 1.5),
    ]}


def new_dummy():
    # A placeholder cover of the promoted game: a moonlit tower and its caption.
    w, h = NR_W - 32, 114
    s = [
        rect(0, 0, w, h, vgrad(0, h, "#2a5d6b", DUSK), SLATE_D, 2, r=10),
        circle(214, 30, 14, "#f5f3eedd"),
        circle(220, 26, 12, "#336776"),
        poly([(0, 86), (40, 62), (90, 74), (140, 56), (200, 72), (w, 60), (w, 88), (0, 88)], SLATE),
        rect(104, 30, 30, 58, STONE, SLATE_D, 2),
        poly([(100, 32), (119, 12), (138, 32)], CORAL, CORAL_D, 2),
        rect(114, 46, 10, 14, GOLD, r=4),
        path(f"M 0 88 H {w} V {h - 10} Q {w} {h} {w - 10} {h} H 10 Q 0 {h} 0 {h - 10} Z",
             "#1f2a36f0"),
    ]
    for x, y in ((30, 22), (60, 40), (170, 18), (250, 48)):
        s.append(circle(x, y, 1.8, WHITE))
    return {"shapes": s, "children": [
        localised("txt2", "shell.newgame", 0, 101 - 20 * LINE / 2, 20, w, bold=True)]}


def new_release_button():
    w, h = NR_W - 32, 64
    top, fill, edge, color = PILL_KINDS["gold"]
    return {"hand": True, "childrenPointer": False,
            "shapes": [rect(0, 5, w, h, "#00000055", r=h / 2),
                       rect(0, 0, w, h, vgrad(0, h, top, fill), edge, 3, r=h / 2)],
            "children": [localised("txt1", "shell.newrelease", 0, text_top(h / 2, 24), 24, w,
                                   bold=True, color=INK)]}


# ---- home screen ----------------------------------------------------------------------

FLOOR_Y = 560


def home_backdrop():
    s = [rect(0, 0, W, FLOOR_Y, vgrad(0, FLOOR_Y, "#b7a589", WALL))]
    # Quiet wallpaper stripes and the shadow under the ceiling.
    for x in range(0, W, 96):
        s.append(rect(x + 60, 0, 36, 392, "#ffffff10"))
    s.append(rect(0, 0, W, 28, "#00000022"))
    # The lamp's warm light on the wall.
    s += [
        circle(300, 210, 220, "#f2c14e14"),
        circle(300, 200, 130, "#f2c14e1c"),
        poly([(262, 156), (338, 156), (440, 392), (160, 392)], "#fff2c41a"),
    ]
    # A painting under the lamp: hills at dusk.
    s += [
        rect(170, 226, 184, 128, DWOOD, WOOD_D, 3, r=4),
        rect(184, 240, 156, 100, vgrad(240, 100, "#5b7f95", "#c9a27a")),
        circle(300, 272, 14, "#f7d77f"),
        poly([(184, 340), (184, 306), (232, 282), (276, 310), (312, 292), (340, 306), (340, 340)],
             "#4d6a5c"),
        poly([(184, 340), (220, 318), (266, 330), (306, 316), (340, 330), (340, 340)], "#3d5549"),
    ]
    # Wainscot, rail and skirting in warm wood.
    s += [rect(0, 400, W, FLOOR_Y - 400, vgrad(400, 160, "#94623f", "#7a4d31"))]
    for x in range(16, W, 160):
        s.append(rect(x, 424, 128, 108, None, "#6b4329", 3, r=6))
    s += [rect(0, 392, W, 14, DWOOD, WOOD_D, 2), rect(0, FLOOR_Y - 14, W, 14, DWOOD, WOOD_D, 2)]
    # The door on the right, shut, with a brass knob and keyhole.
    dx, dy, dw, dh = 936, 206, 188, FLOOR_Y - 220
    s += [
        rect(dx - 16, dy - 16, dw + 32, dh + 30, DWOOD, WOOD_D, 3, r=4),
        rect(dx, dy, dw, dh, lin(dx, 0, dx + dw, 0, "#9c6a47", WOOD), WOOD_D, 3),
        rect(dx + 22, dy + 24, dw - 44, 120, None, "#6e4630", 3, r=6),
        rect(dx + 22, dy + 168, dw - 44, 130, None, "#6e4630", 3, r=6),
        circle(dx + dw - 24, dy + 158, 10, lin(0, dy + 148, 0, dy + 168, "#e0bd66", BRASS),
               BRASS_D, 2),
        circle(dx + dw - 24, dy + 184, 4, INK),
        rect(dx + dw - 26, dy + 184, 4, 10, INK),
        rect(dx + 56, dy - 12, 76, 4, "#00000030"),
    ]
    # A wall clock beside the door: time is always short in an escape room.
    s += [circle(1208, 254, 30, "#00000026"),
          circle(1206, 250, 30, WHITE, DWOOD, 4),
          line(1206, 250, 1206, 230, INK, 3), line(1206, 250, 1220, 258, INK, 3),
          circle(1206, 250, 3.5, CORAL)]
    for i in range(12):
        a_ = math.radians(i * 30)
        s.append(circle(1206 + 23 * math.sin(a_), 250 - 23 * math.cos(a_), 1.6, SLATE))
    # The floor: planks and a round rug in front of the play button.
    s += [rect(0, FLOOR_Y, W, H - FLOOR_Y, vgrad(FLOOR_Y, H - FLOOR_Y, FLOOR, "#4f4033"))]
    for i, y in enumerate((600, 646, 696)):
        s.append(line(0, y, W, y, "#00000026", 2))
        for x in range(120 + 90 * i, W, 260):
            s.append(line(x, y - (40 if i == 0 else 46), x, y, "#00000020", 2))
    s += [ellipse(640, 640, 262, 54, "#00000030"),
          ellipse(640, 632, 252, 50, vgrad(582, 100, DUSK, SLATE), SLATE_D, 3),
          ellipse(640, 632, 226, 38, None, "#f2c14e55", 2)]
    # The lamp hangs from the ceiling in front of the wall.
    s += [
        line(300, 0, 300, 110, WOOD_D, 3),
        circle(300, 166, 14, "#fff2c4"),
        path("M 252 162 Q 256 120 300 112 Q 344 120 348 162 Z",
             lin(252, 0, 348, 0, "#e0bd66", BRASS), BRASS_D, 3),
        rect(250, 158, 100, 8, BRASS_D, r=4),
    ]
    # The sign that carries the title.
    s += [
        line(470, 0, 490, 84, WOOD_D, 3), line(810, 0, 790, 84, WOOD_D, 3),
        circle(490, 86, 5, BRASS, BRASS_D, 2), circle(790, 86, 5, BRASS, BRASS_D, 2),
        rect(400, 84, 480, 174, "#00000040", r=18),
        rect(396, 76, 488, 176, vgrad(76, 176, "#6a4430", "#4a2e1e"), WOOD_D, 3, r=18),
        rect(410, 90, 460, 148, None, "#c9a24a88", 2, r=12),
    ]
    return {"shapes": s}


def counter_plate(icon):
    return {"shapes": [rect(0, 4, 208, 56, "#00000040", r=28),
                       rect(0, 0, 208, 56, "#1f2a36e0", "#f5f3ee55", 2, r=28)],
            "children": [{"at": [28, 28], "shapes": icon}]}


def counter_text(default):
    return {"field": {"text": default, "size": 28, "bold": True, "width": 100, "align": "left",
                      "color": WHITE}}


TILE_W, TILE_H = 184, 136


def tile_base(frames=None):
    return [rect(-TILE_W / 2, -TILE_H / 2 + 5, TILE_W, TILE_H, "#00000055", r=20, frames=frames),
            rect(-TILE_W / 2, -TILE_H / 2, TILE_W, TILE_H, vgrad(-TILE_H / 2, TILE_H, DUSK, SLATE),
                 WHITE, 3, r=20, frames=frames)]


LABEL_SIZE = 20
LABEL_Y = TILE_H / 2 - 14 - LABEL_SIZE * LINE


def spin_button():
    icon_y = -10
    clock = [circle(0, 0, 15, SLATE, WHITE, 2.5), line(0, 0, 0, -9, WHITE, 2.5),
             line(0, 0, 7, 3, WHITE, 2.5)]
    badge = [circle(0, 0, 12, CORAL, CORAL_D, 2), text("!", -8, -18 * LINE / 2, 18, 16, bold=True)]
    return {"frames": 2, "hand": True, "childrenPointer": False,
            "shapes": tile_base() + [rect(-TILE_W / 2, -TILE_H / 2, TILE_W, TILE_H, hit=True)],
            "children": [
                # Picture 2: a spin is there to take; the wheel glows.
                {"at": [0, icon_y], "frames": 2,
                 "shapes": [circle(0, 0, 54, "#f2c14e30"), circle(0, 0, 46, "#f2c14e50")]},
                {"name": "wheel", "at": [0, icon_y], "shapes": wheel_shapes()},
                # Picture 1: no spin yet; a dimmed wheel and a small clock.
                {"at": [0, icon_y], "frames": 1, "shapes": [circle(0, 0, 40, "#2f3e4e99")]},
                {"at": [36, icon_y - 32], "frames": 1, "shapes": clock},
                {"at": [36, icon_y - 32], "frames": 2, "shapes": badge},
                localised("sptxt", "shell.home.spin", -TILE_W / 2 + 4, LABEL_Y, LABEL_SIZE,
                          TILE_W - 8, bold=True),
            ]}


def gift_button():
    y = -16
    s = tile_base() + [
        rect(-28, y - 4, 56, 40, lin(0, y - 4, 0, y + 36, "#ee7a57", CORAL), CORAL_D, 3, r=3),
        rect(-33, y - 18, 66, 16, "#ee7a57", CORAL_D, 3, r=3),
        rect(-6, y - 18, 12, 54, GOLD, GOLD_D, 2),
        path(f"M 0 {y - 18} C -8 {y - 38} -30 {y - 36} -22 {y - 22} C -18 {y - 18} -8 {y - 18} 0 {y - 18} Z",
             GOLD, GOLD_D, 2.5),
        path(f"M 0 {y - 18} C 8 {y - 38} 30 {y - 36} 22 {y - 22} C 18 {y - 18} 8 {y - 18} 0 {y - 18} Z",
             GOLD, GOLD_D, 2.5),
        poly(star_points(44, y - 28, 8, 3), "#fff2c4"),
        poly(star_points(-46, y + 2, 6, 2.4), "#fff2c4"),
        key("shell.home.gift", -TILE_W / 2 + 4, LABEL_Y, LABEL_SIZE, TILE_W - 8, bold=True),
        rect(-TILE_W / 2, -TILE_H / 2, TILE_W, TILE_H, hit=True),
    ]
    return {"hand": True, "childrenPointer": False, "shapes": s}


# Round buttons sit this far in, so their outline keeps the stage margin.
BTN_IN = EDGE + 34
PLATE_W, PLATE_Y = 208, EDGE + 4  # counter plates: the earn buttons' hit areas fit under them
KEY_X = W - EDGE - 2 - PLATE_W
COIN_X = KEY_X - 24 - PLATE_W


def home_children():
    r = 10
    kids = [
        {"symbol": "ShellHomeBackdrop", "frames": r},
        localised("txt1", "shell.home.title", 400, 98, 64, 480, bold=True, color=GOLD),
        localised("txt2", "shell.home.tagline", 400, 194, 26, 480, color=WHITE),
        # Counters top right: coins, then keys; each with its earn button.
        {"symbol": "ShellCoinPlate", "at": [COIN_X, PLATE_Y]},
        {"symbol": "ShellKeyPlate", "at": [KEY_X, PLATE_Y]},
        {"name": "txtCoins", "symbol": "ShellCounterCoins",
         "at": [COIN_X + 58, PLATE_Y + 28 - 28 * LINE / 2]},
        {"name": "txtCoins2", "symbol": "ShellCounterKeys",
         "at": [KEY_X + 58, PLATE_Y + 28 - 28 * LINE / 2]},
        round_btn("earncoin_mc", COIN_X + PLATE_W - 30, PLATE_Y + 28, icon_plus(), r=20,
                  kind="teal"),
        round_btn("earncoin_mc2", KEY_X + PLATE_W - 30, PLATE_Y + 28, icon_plus(), r=20,
                  kind="teal"),
        # Top left: settings, support, news.
        round_btn("set_mc", BTN_IN, BTN_IN, icon_cog()),
        round_btn("support", BTN_IN + 84, BTN_IN, icon_mail()),
        round_btn("news_btn", BTN_IN + 168, BTN_IN, icon_news(), children=[
            {"name": "exm", "at": [24, -24], "visible": False,
             "shapes": [circle(0, 0, 10, CORAL, WHITE, 2.5)]}]),
        # The play button.
        pill("play_mc", 470, 420, 340, 100, "shell.home.play", size=44),
        # The offline note under it: offline by settings, or no connection (the game shows one).
        localised("offlinemode", "shell.home.offline", 432, 606, 18, 416, color=WHITE),
        localised("nonetmode", "shell.home.nonet", 432, 606, 18, 416, color=WHITE, visible=False),
        # Bottom left: the lucky wheel and the gift box.
        {"name": "spwheel", "symbol": "ShellSpinButton",
         "at": [EDGE + 2 + TILE_W / 2, H - EDGE - TILE_H / 2 - 6]},
        {"name": "bonus", "symbol": "ShellGiftButton",
         "at": [EDGE + 2 + TILE_W * 1.5 + 20, H - EDGE - TILE_H / 2 - 6]},
    ]
    # The next gift's tag: one visual over both screens, so hiding it holds.
    home_at = [_n(EDGE + 2 + TILE_W * 1.5 + 20 - 52), H - EDGE - TILE_H - 6 - 48]
    select_at = [shell_levels.BTN_IN + 168 - 32 - 104, shell_levels.BOTTOM_Y - 34 - 40]
    kids.append({"name": "mcGiftBox", "symbol": "ShellGiftBoxTag", "frames": [r, r + 1],
                 "keys": [[r, {"x": home_at[0], "y": home_at[1]}], [r + 1, {"x": select_at[0], "y": select_at[1]}]]})
    # Bottom right: download, more games, share, invite.
    row = [("downlolad_btn1", icon_download()), ("moregames_mc", icon_more_games()),
           ("sharebtn", icon_share()), ("inviteshare", icon_invite())]
    for i, (name, icon) in enumerate(row):
        kids.append(round_btn(name, W - BTN_IN - 84 * (len(row) - 1 - i), H - BTN_IN - 6, icon))
    for k in kids:
        k.setdefault("frames", r)
    return kids


def resume_popup():
    x, y, w, h = 360, 180, 560, 360
    return panel(x, y, w, h, "shell.resume.title", "teal",
                 shapes=[body_text("shell.resume.text", 346, x + 40, w - 80)],
                 children=[icon_child(pause_icon(), 640, 298),
                           pill("continu", 640 - 140, 444, 280, 72, "shell.continue")],
                 close=False)


def pause_panel():
    x, y, w, h = 340, 90, 600, 540
    return panel(x, y, w, h, "shell.pause.title", "gold",
                 children=[localised("pause_text", "shell.pause.text", x + 50, y + 88, 26, w - 100),
                           {"name": "promo_mc", "symbol": "ShellPromoBox", "at": [460, y + 172]},
                           pill("MC", 640 - 140, y + h - 36 - 72, 280, 72, "shell.pause.resume")],
                 close=False)


def link_panel():
    x, y, w, h = 340, 180, 600, 360
    link = [circle(0, 0, 38, DUSK, WHITE, 2),
            path("M -4 -14 H -15 V 15 H 14 V 4", stroke=WHITE, sw=4),
            path("M -2 2 L 16 -16 M 4 -16 H 16 V -4", stroke=GOLD, sw=4)]
    return panel(x, y, w, h, "shell.link.title", "teal",
                 children=[icon_child(link, 640, 298),
                           localised("txt1", "shell.link.text", x + 50, 350, 26, w - 100),
                           label_pill("no", 640 - 12 - 200, 448, 200, 68, "shell.no", "slate",
                                      label="notxt"),
                           label_pill("yes", 640 + 12, 448, 200, 68, "shell.yes", label="yestxt")],
                 close=False)


# The settings panel: page 1 holds the switches and the entries, page 2 a copy
# of the contact panel. Page 1's card and controls live on picture 1 only.
SET_X, SET_Y, SET_W, SET_H = 160, 78, 960, 564
SW_H = 68  # the two switch rows
BTN_H, BTN_GAP = 64, 20
COL_W = (SET_W - 80 - 2 * BTN_GAP) / 3


def switch_symbol(label, k, icon):
    """A sound switch: picture 1 on, picture 2 off; the whole row takes the tap."""
    w, h = SET_W - 80, SW_H
    s = [rect(0, 4, w, h, "#00000044", r=18),
         rect(0, 0, w, h, "#1f2a36a0", "#f5f3ee44", 2, r=18)]
    # The icon is a part of its own: a row read from the right turns the
    # switch over, but not its picture.
    badge = {"name": "icon", "at": [40, h / 2], "pointer": False,
             "shapes": [circle(0, 0, 24, DUSK, WHITE, 2)] + icon}
    tx, ty = w - 76, h / 2
    s += [rect(tx - 44, ty - 22, 88, 44, TEAL, TEAL_D, 3, r=22, frames=1),
          circle(tx + 22, ty, 16, WHITE, METAL, 2, frames=1),
          rect(tx - 44, ty - 22, 88, 44, STONE, SLATE_D, 3, r=22, frames=2),
          circle(tx - 22, ty, 16, WHITE, METAL, 2, frames=2),
          rect(0, 0, w, h, hit=True)]
    return {"frames": 2, "hand": True, "childrenPointer": False, "shapes": s,
            "children": [badge, localised(label, k, 80, text_top(h / 2, 26), 26, w - 80 - 150, bold=True,
                                          align="left")]}


def localised_button(name, k, x, y, w, h, kind="teal", size=22, **extra):
    """A button that is itself a localised text: the game switches its picture
    to the language, and its pill is drawn under the label on every picture."""
    d = localised(name, k, x, y, size, w, bold=True, color=PILL_KINDS[kind][3], hand=True,
                  childrenPointer=False, shapes=pill_shapes(w, h, kind), **extra)
    d["text"]["at"] = [0, _n(text_top(h / 2, size))]
    return d


def settings_panel():
    x, y, w, h = SET_X, SET_Y, SET_W, SET_H
    base, title = shell_popups.titled_card(x, y, w, h, "gold", "txt1", "shell.settings.title",
                                           frames=1)
    left = x + 40
    cols = [left + i * (COL_W + BTN_GAP) for i in range(3)]
    row1 = y + 88
    row2 = row1 + SW_H + 12
    row_a = row2 + SW_H + 20
    row_b = row_a + BTN_H + 16
    head = row_b + BTN_H + 18
    row_c = head + 20 * LINE + 12
    wide = (SET_W - 80 - BTN_GAP - 96) / 2
    kids = [
        title,
        {"name": "btnSound", "symbol": "ShellMusicSwitch", "at": [left, row1], "frames": 1},
        {"name": "btnMute", "symbol": "ShellSoundSwitch", "at": [left, row2], "frames": 1},
        localised_button("languag", "shell.lang.title", cols[0], row_a, COL_W, BTN_H, frames=1),
        localised_button("privacy", "shell.privacy.title", cols[1], row_a, COL_W, BTN_H, frames=1),
        localised_button("contact", "shell.mail.title", cols[2], row_a, COL_W, BTN_H, frames=1),
        localised_button("rateus", "shell.rate.title", 640 - BTN_GAP / 2 - COL_W, row_b, COL_W, BTN_H,
                         "gold", frames=1),
        localised_button("playbtn", "shell.settings.help", 640 + BTN_GAP / 2, row_b, COL_W, BTN_H,
                         "slate", frames=1),
        localised("txt101", "shell.settings.services", left, head, 20, SET_W - 80,
                  color="#f5f3eecc", frames=1),
        localised_button("gplayLogin", "shell.settings.signin", left, row_c, wide, BTN_H, frames=1),
        localised_button("switchAcc", "shell.settings.switch", left, row_c, wide, BTN_H, "slate",
                         frames=1, visible=False),
        localised_button("LoadcloudSave", "shell.settings.cloud", left + wide + BTN_GAP, row_c, wide,
                         BTN_H, "slate", frames=1),
        dict(round_btn("leader_mc", x + w - 40 - 36, row_c + BTN_H / 2, icon_trophy(), kind="teal"),
             frames=1),
        dict(close_btn(x + w - 40, y + 36, "clos"), frames=1),
        {"name": "mailpop", "symbol": "Shell_mailpop", "frames": 2},
    ]
    return {"frames": 2, "shapes": on(1, [rect(0, 0, W, H, DIM)] + base), "children": kids}


def music_switch():
    note = [circle(-7, 10, 8, WHITE), rect(-1, -16, 5, 27, WHITE),
            poly([(4, -16), (16, -10), (16, -4), (4, -9)], WHITE)]
    return switch_symbol("txt1", "shell.settings.music", note)


def sound_switch():
    speaker = [poly([(-14, -6), (-6, -6), (6, -16), (6, 16), (-6, 6), (-14, 6)], WHITE),
               path("M 11 -8 Q 17 0 11 8", stroke=WHITE, sw=3)]
    return switch_symbol("contact", "shell.settings.sound", speaker)


def mail_panel():
    """The contact panel: mail, then the maker's four social pages."""
    x, y, w, h = 340, 150, 600, 430
    kids = [localised("txt", "shell.mail.text", x + 50, y + 96, 26, w - 100),
            label_pill("mailostrel", 640 - 170, y + 206, 340, 76, "shell.mail.button", size=28,
                       icon=icon_mail()),
            close_btn(x + w - 40, y + 36, "btnClose")]
    for i, (name, kind) in enumerate((("fbostrel", "fb"), ("tweetostrel", "bird"),
                                      ("instaostrel", "insta"), ("Wappostrel", "wapp"))):
        kids.append(social_btn(name, 640 + (i - 1.5) * 100, y + 356, kind))
    return panel(x, y, w, h, "shell.mail.title", "teal", children=kids, close=False)


def rate_panel():
    x, y, w, h = 340, 160, 600, 400
    stars = []
    for i in range(5):
        stars.append(poly(star_points(640 + (i - 2) * 76, 292, 30, 13), GOLD, GOLD_D, 3))
    return panel(x, y, w, h, "shell.rate.title", "gold",
                 shapes=stars + [body_text("shell.rate.text", 348, x + 50, w - 100)],
                 children=[pill("ratebtn", 640 - 140, 464, 280, 68, "shell.rate.button")])


def coin_pile():
    out = []
    for dx, dy in ((-30, 12), (30, 12), (0, 0), (0, -22)):
        out.append(icon_child(coin_shapes(24), dx, dy))
    return out


REF_X, REF_Y, REF_W, REF_H = 360, 130, 560, 460


def referral_panel():
    """`refferalRewrdPopUp`: a friend's credit. `cointxt` shows it counted in
    bonuses, `txtCoins` the balance it goes to; `coin1` carries it there."""
    x, y, w, h = REF_X, REF_Y, REF_W, REF_H
    pile = {"at": [640 - 150, y + 210], "pointer": False, "shapes": [circle(0, 0, 56, "#f2c14e22")],
            "children": coin_pile()}
    kids = [pile,
            {"name": "cointxt", "at": [640 - 80, _n(y + 210 - 44 * LINE / 2)], "shapes": [], "pointer": False,
             "field": {"text": "1X10=10", "size": 44, "bold": True, "width": 260, "align": "left", "color": GOLD}},
            {"at": [640 - 110, y + 278], "pointer": False, "shapes": plate(220, 64) + moved(coin_shapes(20), 36, 32)},
            {"name": "txtCoins", "at": [640 - 50, _n(y + 278 + 32 - 28 * LINE / 2)], "shapes": [], "pointer": False,
             "field": {"text": "50", "size": 28, "bold": True, "width": 140, "align": "left", "color": WHITE}},
            pill("claimBtn", 640 - 140, y + h - 36 - 68, 280, 68, "shell.collect", "gold"),
            close_btn(x + w - 40, y + 36, "closeBtn"),
            {"name": "coin1", "symbol": "ShellReferralCoin", "at": [0, 0]}]
    return panel(x, y, w, h, "shell.referral.title", "gold",
                 shapes=[body_text("shell.referral.text", y + 92, x + 40, w - 80, 22)],
                 children=kids, close=False)


def referral_coin():
    """`coin1`: still on picture 1; from picture 2 a coin flies from the credit
    to the balance, and picture 14 hands over."""
    n = 14
    track = {"x": [(2, 640 - 150), (13, 640 - 74)], "y": [(2, REF_Y + 210), (13, REF_Y + 310)],
             "scale": [(2, 1.3), (13, 0.8)]}
    return {"frames": n, "stop": [1], "pointer": False,
            "children": [{"at": [640 - 150, REF_Y + 210], "frames": [2, 13], "shapes": coin_shapes(22),
                          "keys": keys(track, 2, 13)}]}


def invite_panel():
    x, y, w, h = 340, 150, 600, 420
    return panel(x, y, w, h, "shell.invite.title", "teal",
                 shapes=[body_text("shell.invite.text", 326, x + 40, w - 80)],
                 children=[icon_child([circle(0, 0, 38, DUSK, WHITE, 2)] + icon_invite(), 640, 272),
                           icon_child(coin_shapes(22), 594, 428),
                           {"name": "coinbox", "at": [626, 428 - 34 * LINE / 2],
                            "symbol": "ShellInviteCoins"},
                           pill("invitebtn", 640 - 140, 478, 280, 68, "shell.invite.button")])


def cloud_alert():
    """`cloud_alert`: 1 the player asked to load, 2 the cloud holds more; each
    state with its own `txt2`."""
    ok = [path("M -10 -8 L 0 2 L 10 -8 M 0 2 V -20", stroke=TEAL, sw=4)]
    alert = [circle(26, -16, 13, CORAL, CORAL_D, 2),
             text("!", 16, -16 - 18 * LINE / 2, 18, 20, bold=True)]
    s = cloud_shapes()
    for sh in ok:
        sh["frames"] = 1
    for sh in alert:
        sh["frames"] = 2
    tx, tw = 64, SYNC_W - 80 - 76
    return {"frames": 2, "pointer": False, "shapes": s + ok + alert,
            "children": [localised("txt2", "shell.sync.asked", tx, text_top(0, 22), 22, tw, align="left",
                                   frames=1),
                         localised("txt2", "shell.sync.ahead", tx, text_top(0, 22), 22, tw, align="left",
                                   frames=2)]}


SYNC_X, SYNC_Y, SYNC_W, SYNC_H = 250, 100, 780, 540


def sync_column(side, x, y, w):
    """One side of the choice: its heading, levels, coins and keys."""
    cloud = side == "cloud"
    head = ("txt3", "shell.sync.cloud") if cloud else ("txt4", "shell.sync.device")
    rows = ((("txt5", "lvl_count") if cloud else ("txt6", "lvl_count_local"), "shell.sync.levels"),
            (("txt7", "coin_count") if cloud else ("txt8", "coin_count_local"), "shell.sync.coins"),
            (("ktxt1", "key_count") if cloud else ("ktxt2", "key_count_local"), "shell.sync.keys"))
    kids = [localised(head[0], head[1], x, y + 14, 26, w, bold=True, color=GOLD)]
    for i, ((label, number), k) in enumerate(rows):
        ry = y + 64 + i * 50
        kids.append(localised(label, k, x + 24, ry, 22, w * 0.6 - 24, align="left"))
        kids.append({"name": number, "at": [_n(x + w * 0.6), ry], "shapes": [],
                     "field": {"text": "0", "size": 24, "bold": True, "width": _n(w * 0.4 - 24),
                               "align": "right", "color": WHITE}})
    return kids


def sync_confirm():
    """`alert`: the question before a choice is carried out."""
    x, y, w, h = 370, 210, 540, 320
    base, title = shell_popups.titled_card(x, y, w, h, "gold", "txt1", "shell.sync.sure")
    sure = {"name": "sure_txt", "symbol": "ShellSyncSure", "at": [x + 40, y + 104]}
    return {"shapes": [rect(SYNC_X, SYNC_Y, SYNC_W, SYNC_H, "#000000aa", r=16)] + base,
            "children": [title, sure,
                         label_pill("no", 640 - 12 - 200, y + h - 32 - 64, 200, 64, "shell.no", "slate",
                                    label="txt1"),
                         label_pill("yes", 640 + 12, y + h - 32 - 64, 200, 64, "shell.yes", label="txt1")]}


def sync_sure():
    w = 460
    return {"frames": 2, "pointer": False,
            "children": [localised("txt2", "shell.sync.sure.device", 0, 0, 24, w, frames=1),
                         localised("txt2", "shell.sync.sure.cloud", 0, 0, 24, w, frames=2)]}


def sync_panel():
    """`SYNC_POP`: the cloud copy and this device side by side, a button under
    each, and the confirmation box over them."""
    x, y, w, h = SYNC_X, SYNC_Y, SYNC_W, SYNC_H
    base, title = shell_popups.titled_card(x, y, w, h, "teal", "txt1", "shell.sync.title")
    cw = (w - 80 - 24) / 2
    cy = y + 168
    cols = [rect(x + 40, cy, cw, 226, "#1f2a36a0", "#f5f3ee33", 2, r=14),
            rect(x + 40 + cw + 24, cy, cw, 226, "#1f2a36a0", "#f5f3ee33", 2, r=14)]
    px, py = x + 64 + 2 * cw - 34, cy + 12
    icons = moved(cloud_shapes(), x + 40 + cw - 40, cy + 30, 0.45) + \
        [rect(px, py, 20, 32, None, WHITE, 2.5, r=4), line(px + 7, py + 26, px + 13, py + 26, WHITE, 2.5)]
    by = y + h - 36 - 68
    kids = [title,
            {"name": "cloud_alert", "symbol": "ShellCloudAlert", "at": [x + 76, y + 120]}]
    kids += sync_column("cloud", x + 40, cy, cw)
    kids += sync_column("device", x + 64 + cw, cy, cw)
    kids += [label_pill("LoadcloudSave", x + 40 + (cw - 260) / 2, by, 260, 68, "shell.sync.load"),
             label_pill("LoadlocalSave", x + 64 + cw + (cw - 260) / 2, by, 260, 68, "shell.sync.keep", "slate"),
             close_btn(x + w - 40, y + 36, "btnClose"),
             {"name": "alert", "symbol": "ShellSyncConfirm", "visible": False}]
    return {"shapes": [rect(0, 0, W, H, DIM)] + base + cols + icons, "children": kids}


def notice_panel():
    """`RS_POP`: the notice that slides down from above the screen; its one
    text follows the language by itself."""
    w, h = 660, 80
    x = 640 - w / 2
    return {"pointer": False, "childrenPointer": False,
            "shapes": [rect(x, 5, w, h, "#00000066", r=h / 2), rect(x, 0, w, h, "#1f2a36f4", TEAL, 3, r=h / 2)] +
            moved(cloud_shapes(), x + 56, h / 2, 0.55) +
            [key("shell.notice.account", x + 96, text_top(h / 2, 22), 22, w - 130, "left", True)]}


SAVE_W = 320  # room for the longest "saving" (German), clear of the counters
SAVE_FRAMES = 12


def save_indicator():
    """`saveMc`: a small note at the top. Its `mc` rests on picture 1 and
    moves its arrow from picture 2 while the record goes up; `failed` says the
    save did not go."""
    ty = 32 - 22 * LINE / 2
    ups = []
    for f in range(1, SAVE_FRAMES + 1):
        dy = 0 if f == 1 else -((f - 2) % 6)
        ups.append({"at": [44, 33 + dy], "frames": f,
                    "shapes": [path("M -8 0 L 0 -8 L 8 0 M 0 -8 V 8", stroke=TEAL, sw=3.5)]})
    mc = {"name": "mc", "innerFrames": SAVE_FRAMES,
          "shapes": [key("shell.save.saving", 84, ty, 22, SAVE_W - 104, "left", True)],
          "children": [{"at": [44, 32], "scale": 0.75, "shapes": cloud_shapes()}] + ups}
    cross = [path("M -6 -6 L 6 6 M 6 -6 L -6 6", stroke=CORAL, sw=4)]
    failed = {"name": "failed", "visible": False, "pointer": False,
              "children": [{"at": [44, 32], "scale": 0.75, "shapes": cloud_shapes()},
                           {"at": [44, 33], "shapes": cross},
                           localised("txt", "shell.save.failed", 84, ty, 22, SAVE_W - 104, bold=True,
                                     align="left")]}
    return {"shapes": [rect(0, 5, SAVE_W, 64, "#00000055", r=32),
                       rect(0, 0, SAVE_W, 64, "#1f2a36f0", "#f5f3ee66", 2, r=32)],
            "children": [mc, failed]}


def exit_panel():
    """The exit panel: `skp` asks to quit the game, `skip1` (while a level is
    open) to leave the room; the promotion box sits between them and the buttons."""
    x, y, w, h = 340, 90, 600, 540
    cap_y = y + 92
    return panel(x, y, w, h, "shell.exit.title", "gold",
                 children=[localised("skp", "shell.exit.text", x + 50, cap_y, 28, w - 100, bold=True),
                           localised("skip1", "shell.exit.level", x + 50, cap_y, 26, w - 100, bold=True,
                                     visible=False),
                           {"name": "promo_mc", "symbol": "ShellPromoBox", "at": [460, y + 172]},
                           label_pill("exit_btn", 640 - 12 - 220, y + h - 36 - 68, 220, 68,
                                      "shell.exit.button", "coral"),
                           label_pill("enter_inside", 640 + 12, y + h - 36 - 68, 220, 68, "shell.cancel")],
                 close=False)


# Panels, bottom to top; all live over every position and start hidden: the
# game shows each when its moment comes. A None maker: the symbol is made
# elsewhere under its own name.
PANELS = [
    ("pauseMc", pause_panel), ("BonusBox", None), ("key_converter_popup", None),
    ("beginner_pop", None), ("Daily_Gift", None), ("RewardBox", None), ("ratemepanel", None), ("socialPopUps", None),
    ("mcHint11PuzzleContainer", None), ("mcSkipPuzzleContainer", None), ("mcSkipyes", None),
    ("mcWalkthrough", None), ("skipvideocontainer", None), ("GliterMC", None), ("glitterpopup", None),
    ("settMC", settings_panel), ("languagePanel", None), ("Titlecontinue5", None),
    ("download_popup", None), ("level_load_popup", None), ("level_delete_popup", None),
    ("nointernet_popup", None), ("privacy", None), ("mailpop", mail_panel),
    ("rateuspanel", rate_panel), ("refferalRewrdPopUp", referral_panel), 
    ("mcEarnCoins", None), ("Invitepopup", invite_panel), ("spinmc", None), ("mcGiftNotFound", None),
    ("adspanel", None), ("rewardpop", None), ("promoyes", link_panel), ("loginpopup", None),
    ("RT_POP", None), ("SYNC_POP", sync_panel),
    ("GL", None), ("saveMc", None), ("RS_POP", notice_panel), ("NG", None),
    ("popupMc", resume_popup),
    # Told once over whatever shows: the save files' own news.
    ("save_notice_popup", None),
    # The walkthrough button's note, the desktop's share sheet and the note of
    # a link that could not be opened, over whatever asked for them.
    ("walk_note", None), ("share_sheet", None), ("link_notice", None),
    # Back opens it over whatever shows, the resume popup and the new-game
    # popup included; staying leaves that one as it was under it.
    ("exit_panel", exit_panel),
]
# Symbols of panels that are not named "Shell_" + their instance name.
PANEL_SYMBOLS = {"saveMc": "ShellSaveIndicator", "Titlecontinue5": "ShellLangContinue",
                 # The layer the new-game popup module is shown on.
                 "NG": "ShellEmptyHolder"}


# ---- the library ----------------------------------------------------------------------


def shell_root():
    kids = [
        {"symbol": "ShellLogoBackdrop", "frames": 1},
        {"name": "Ostrel", "symbol": "OstrelLogo", "at": [640, 268], "frames": 1},
        {"symbol": "ShellBootBackdrop", "frames": [2, 8]},
        {"name": "vtxt", "symbol": "ShellVersionText", "at": [W - EDGE - 240, H - EDGE - 24],
         "frames": [2, 8]},
        {"name": "OuterFrame", "symbol": "ShellOuterFrame", "at": [NR_X, NR_Y], "frames": [2, 8]},
        {"name": "NewDummy", "symbol": "ShellNewDummy", "at": [NR_X + 16, NR_Y + 16],
         "frames": [2, 8]},
        {"name": "OutMc", "symbol": "ShellEmptyHolder", "at": [NR_X + 16, NR_Y + 16],
         "frames": [2, 8]},
        {"name": "newReleaseButton", "symbol": "ShellNewReleaseButton",
         "at": [NR_X + 16, NR_Y + NR_H - 16 - 64], "frames": [2, 8]},
    ]
    kids += home_children()
    kids += shell_levels.select_children()
    # The level select's gift timer, beside its gift button; shown by the game.
    kids.append({"name": "GiftTimer", "symbol": "ShellGiftTimer", "frames": 11,
                 "at": [shell_levels.BTN_IN + 168 + 64, shell_levels.BOTTOM_Y], "visible": False})
    kids += shell_levels.page_children()
    for name, _ in PANELS:
        sym = PANEL_SYMBOLS.get(name, "Shell_" + name)
        place = {"name": name, "symbol": sym, "frames": [1, 15], "visible": False}
        if name == "saveMc":
            place["at"] = [W / 2 - SAVE_W / 2, EDGE]
        if name == "Titlecontinue5":
            place["at"] = [_n(shell_popups.CONT_X), shell_popups.CONT_Y]
        kids.append(place)
    return {
        "frames": 15,
        "labels": {"declaration": 2, "ganalytics": 4, "admob": 5, "promote": 6, "coremob": 7,
                   "native": 8, "title1": 10, "gameselection": 11, "game page": 12},
        "children": kids,
    }


def library():
    symbols = {
        "ShellRoot": shell_root(),
        "OstrelLogo": ostrel_logo(),
        "ShellLogoBackdrop": logo_backdrop(),
        "ShellBootBackdrop": boot_backdrop(),
        "ShellVersionText": version_text(),
        "ShellOuterFrame": outer_frame(),
        "ShellNewDummy": new_dummy(),
        # Holds the promotion's artwork when it has loaded; empty in the art.
        "ShellEmptyHolder": {},
        "ShellNewReleaseButton": new_release_button(),
        "ShellHomeBackdrop": home_backdrop(),
        "ShellCoinPlate": counter_plate(coin_shapes(22)),
        "ShellKeyPlate": counter_plate([circle(0, 0, 22, "#c9a24a33")] + key_shapes()),
        "ShellCounterCoins": counter_text("50"),
        "ShellCounterKeys": counter_text("0"),
        "ShellSpinButton": spin_button(),
        "ShellGiftButton": gift_button(),
        "ShellCloudAlert": cloud_alert(),
        "ShellSyncConfirm": sync_confirm(),
        "ShellSyncSure": sync_sure(),
        "ShellReferralCoin": referral_coin(),
        "ShellInviteCoins": {"field": {"text": "10", "size": 34, "bold": True, "width": 120,
                                       "align": "left", "color": GOLD}},
        "ShellSaveIndicator": save_indicator(),
        "ShellMusicSwitch": music_switch(),
        "ShellSoundSwitch": sound_switch(),
    }
    symbols.update(shell_levels.symbols())
    symbols.update(shell_popups.symbols())
    for name, make in PANELS:
        make = make or shell_popups.PANEL_MAKERS.get(name)
        if make:
            symbols["Shell_" + name] = make()
    for name, _ in PANELS:
        assert PANEL_SYMBOLS.get(name, "Shell_" + name) in symbols, name
    templates = dict(TEMPLATES, **shell_levels.LEVEL_TEMPLATE)
    return {"name": "shell", "version": 1, "templates": templates, "symbols": symbols,
            "sounds": SOUNDS}


# ---- sounds ----------------------------------------------------------------------------

SOUNDS = {
    # Calm menu loop in D: a held chord a bar, a slow plucked tune over it.
    "bgSnd": {"kind": "music", "tempo": 72, "volume": 0.5,
              "pads": [["D3 A3 F#4", 4], ["B2 F#3 D4", 4], ["G2 D3 B3", 4], ["A2 E3 C#4", 4]],
              "notes": [["F#5", 1], ["A5", 1], ["D6", 2], ["C#6", 1], ["B5", 1], ["A5", 2],
                        ["B5", 1], ["D6", 1], ["G5", 2], ["A5", 1], ["E5", 1], ["C#5", 2]]},
    # Bright, bouncy congratulation loop in C.
    "congg_1": {"kind": "music", "tempo": 112, "volume": 0.55,
                "pads": [["C3 G3 E4", 4], ["F3 A3 C4", 4], ["G3 B3 D4", 4], ["C3 G3 E4", 4]],
                "notes": [["C5", 0.5], ["E5", 0.5], ["G5", 0.5], ["C6", 0.5], ["G5", 0.5],
                          ["E5", 0.5], ["G5", 1],
                          ["A5", 0.5], ["C6", 0.5], ["A5", 0.5], ["F5", 0.5], ["A5", 1], ["C6", 1],
                          ["B5", 0.5], ["G5", 0.5], ["D5", 0.5], ["G5", 0.5], ["B5", 1], ["D6", 1],
                          ["C6", 1], ["G5", 0.5], ["E5", 0.5], ["C5", 2]]},
    "clickingSnd": {"kind": "click", "frequency": 1500, "durationMs": 28, "volume": 0.5},
    "coinsnd1": {"kind": "coin", "volume": 0.6},
    # The wheel's pegs ticking past the pointer.
    "spinwheelrotate": {"kind": "chime", "notes": ["E6"] * 24, "spacingMs": 85, "decayMs": 22,
                        "durationMs": 2200, "partials": [[1, 1], [2.4, 0.3]], "volume": 0.4},
    # A popup opening: a short rising bubble.
    "rrpop": {"kind": "tone", "frequency": 320, "endFrequency": 900, "durationMs": 110,
              "attackMs": 3, "decayMs": 40, "sustain": 0.6, "releaseMs": 60, "volume": 0.55},
    "spingift": {"kind": "chime", "notes": ["C5", "E5", "G5", "C6", "E6"], "spacingMs": 90,
                 "decayMs": 520, "durationMs": 1500, "volume": 0.6},
    # Coins flying to the counter: quick bright glints.
    "coinsmovement": {"kind": "chime", "notes": ["B5", "E6", "B5", "E6", "G#6", "E6", "B6"],
                      "spacingMs": 65, "decayMs": 150, "durationMs": 1000,
                      "partials": [[1, 1], [2, 0.3], [3, 0.1]], "volume": 0.5},
    # Applause: a wide wash of bright noise that swells and fades.
    "clapping": {"kind": "whoosh", "durationMs": 2200, "fromHz": 1500, "toHz": 1100,
                 "resonance": 0.6, "seed": 7, "volume": 0.5, "pan": -0.3, "panTo": 0.3},
    "coincollect": {"kind": "coin", "frequency": "E6", "secondFrequency": "B6", "gapMs": 60,
                    "durationMs": 520, "volume": 0.6},
}


# ---- output --------------------------------------------------------------------------------


def dumps(v, indent=0):
    """JSON with short lists and objects kept on one line."""
    flat = json.dumps(v, ensure_ascii=False, separators=(", ", ": "))
    if len(flat) + indent <= 100 or not isinstance(v, (list, dict)) or not v:
        return flat
    pad, inner = " " * indent, " " * (indent + 1)
    if isinstance(v, list):
        items = [inner + dumps(x, indent + 1) for x in v]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    items = [inner + json.dumps(k, ensure_ascii=False) + ": " + dumps(x, indent + 1)
             for k, x in v.items()]
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"


def write_library():
    out = os.path.join(ROOT, "assets", "shell", "library.json")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    text_ = dumps(library()) + "\n"
    tmp = out + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text_)
    os.replace(tmp, out)
    return out


def write_strings():
    assert len(LANGS) == 25
    for k, row in TEXTS.items():
        assert k.startswith("shell."), k
        assert len(row) == 25, (k, len(row))
    folder = os.path.join(ROOT, "assets", "strings")
    for i, lang in enumerate(LANGS):
        p = os.path.join(folder, lang + ".json")
        table = {}
        if os.path.exists(p):
            with open(p, encoding="utf-8") as f:
                table = json.load(f)
        # The shell's keys are all written here: one no longer in TEXTS goes.
        table = {k: v for k, v in table.items() if not k.startswith("shell.") or k in TEXTS}
        for k, row in TEXTS.items():
            table[k] = row[i]
        tmp = p + ".tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            json.dump(table, f, ensure_ascii=False, indent=1, sort_keys=True)
            f.write("\n")
        os.replace(tmp, p)


if __name__ == "__main__":
    print(write_library())
    write_strings()
