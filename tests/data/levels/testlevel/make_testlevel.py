#!/usr/bin/env python3
"""Writes the room engine's test level (library.json here) and the small
common UI the room tests hand out as the shell's (tests/room/data/common_ui.json).

The level: two rooms, a close-up with a back button, an inner view of an
item you can look into, a stack of 25 coins, a drawer and a lid that open, a door
that says it is locked, a lamp with a delayed clue, and a two-stage machine
that is the way out. level.json is written by hand; this script only draws.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "..", ".."))

WALL, FLOOR, WOOD, DARKWOOD = "#c9b79c", "#6b5844", "#8a5a3b", "#5e3b26"
STONE, METAL, BRASS, GOLD = "#7d8590", "#9aa4ad", "#c9a24a", "#f2c14e"
DEEP, SLATE, DUSK = "#1f2a36", "#2f3e4e", "#3d4f63"
TEAL, CORAL, LEAF, WHITE, INK = "#3fb6a8", "#e4572e", "#6cc04a", "#f5f3ee", "#1d232b"


def rect(x, y, w, h, fill=None, stroke=None, sw=None, r=None, frames=None, hit=False):
    s = {"rect": [x, y, w, h]}
    if r:
        s["r"] = r
    if fill:
        s["fill"] = fill
    if stroke:
        s["stroke"] = stroke
        s["sw"] = sw or 2
    if frames:
        s["frames"] = frames
    if hit:
        s["hit"] = True
    return s


def circle(x, y, r, fill=None, stroke=None, sw=2, frames=None, hit=False):
    s = {"circle": [x, y, r]}
    if fill:
        s["fill"] = fill
    if stroke:
        s["stroke"] = stroke
        s["sw"] = sw
    if frames:
        s["frames"] = frames
    if hit:
        s["hit"] = True
    return s


def poly(points, fill, stroke=None, sw=2, frames=None):
    s = {"poly": [c for p in points for c in p], "fill": fill}
    if stroke:
        s["stroke"] = stroke
        s["sw"] = sw
    if frames:
        s["frames"] = frames
    return s


def text(t, x, y, size=24, color=WHITE, bold=False, width=None, align=None, frames=None):
    s = {"text": t, "at": [x, y], "size": size, "color": color}
    if bold:
        s["bold"] = True
    if width:
        s["width"] = width
    if align:
        s["align"] = align
    if frames:
        s["frames"] = frames
    return s


def child(name, symbol=None, at=(0, 0), **kw):
    c = {"name": name, "at": list(at)}
    if symbol:
        c["symbol"] = symbol
    c.update(kw)
    return c


# ---- item art, centred on 0,0 (the same drawing in the room, the slot and in flight)

def key_art():
    return [circle(-18, 0, 14, None, BRASS, 6), rect(-4, -4, 34, 8, BRASS, "#8a6d2a", 1),
            rect(20, 4, 5, 9, BRASS), rect(28, 4, 5, 12, BRASS)]


def gear_art():
    import math
    pts = []
    for i in range(16):
        a = math.pi * 2 * i / 16
        r = 28 if i % 2 == 0 else 20
        pts.append((round(r * math.cos(a), 1), round(r * math.sin(a), 1)))
    return [poly(pts, METAL, "#5b636b", 2), circle(0, 0, 7, DEEP)]


def coin_art():
    return [circle(0, 0, 20, GOLD, "#b8891f", 3), circle(0, 0, 12, None, "#b8891f", 2)]


def matchbox_art():
    return [rect(-30, -18, 60, 36, "#b0413e", "#6e2624", 3, r=4), rect(-22, -10, 44, 20, "#f2d7a0", None)]


def firestick_art():
    return [rect(-4, -6, 8, 34, WOOD, DARKWOOD, 2), poly([(0, -30), (10, -10), (0, -4), (-10, -10)], CORAL, "#a8361a")]


ITEM_ART = [key_art, gear_art, coin_art, matchbox_art, firestick_art]


def items_symbol():
    shapes = []
    for i, art in enumerate(ITEM_ART, start=1):
        for s in art():
            s = dict(s)
            s["frames"] = [i, i]
            shapes.append(s)
    return {"frames": len(ITEM_ART) + 1, "shapes": shapes}


def object_symbol(art):
    # The drawing plus a hit area of at least 56 px; the object takes the tap itself.
    return {"hand": True, "childrenPointer": False,
            "shapes": [circle(0, 0, 32, "#000000", hit=True)] + art()}


def button(w, h, label, fill=TEAL, stroke="#2a8a7f"):
    return {"hand": True, "childrenPointer": False,
            "shapes": [rect(0, 0, w, h, fill, stroke, 3, r=h // 2),
                       text(label, 0, h / 2 - 16, 26, WHITE, True, w, "center")]}


def arrow_button(direction):
    # A room-change arrow, 72 x 120.
    if direction == "left":
        pts = [(56, 20), (16, 60), (56, 100)]
    elif direction == "down":
        pts = [(18, 30), (48, 66), (78, 30)]
    else:
        pts = [(16, 20), (56, 60), (16, 100)]
    w, h = (96, 96) if direction == "down" else (72, 120)
    return {"hand": True, "childrenPointer": False,
            "shapes": [rect(0, 0, w, h, DEEP, GOLD, 3, r=14), poly(pts, GOLD, "#b8891f", 2)]}


def room_back(wall, floor):
    return [rect(0, 0, 1280, 560, wall), rect(0, 556, 1280, 164, floor),
            rect(0, 552, 1280, 8, DARKWOOD)]


def library():
    syms = {}
    syms["TL_Items"] = items_symbol()
    syms["TL_KeyObj"] = object_symbol(key_art)
    syms["TL_GearObj"] = object_symbol(gear_art)
    syms["TL_CoinObj"] = object_symbol(coin_art)
    syms["TL_MatchObj"] = object_symbol(matchbox_art)
    syms["TL_StickObj"] = object_symbol(firestick_art)
    syms["TL_Play"] = button(260, 72, "Play")
    syms["TL_Continue"] = button(260, 72, "Continue", SLATE, WHITE)
    syms["TL_Left"] = arrow_button("left")
    syms["TL_Right"] = arrow_button("right")
    syms["TL_Back"] = arrow_button("down")
    syms["TL_Title"] = {"variants": "testlevel.title", "text": {"size": 44, "bold": True, "color": WHITE,
                                                               "width": 1280, "align": "center"}}
    syms["TL_Home"] = {"hand": True, "childrenPointer": False, "shapes": [
        rect(0, 0, 64, 64, SLATE, WHITE, 2, r=12),
        poly([(12, 34), (32, 14), (52, 34)], GOLD), rect(20, 34, 24, 18, GOLD)]}

    # A message: a speech bubble that says the door is locked (pictures 2 to 24).
    syms["TL_Locked"] = {"frames": 24, "stop": [1], "shapes": [
        rect(-20, -80, 220, 60, WHITE, INK, 2, r=14, frames=[2, 24]),
        text("It's locked.", -20, -68, 26, INK, True, 220, "center", frames=[2, 24])]}

    # The door: locked (1), swinging (2-4), open with the way to room 2 (5).
    syms["TL_Door"] = {"frames": 5, "stop": [1, 5], "actions": {"2": ["sound creak"]},
                       "shapes": [rect(-10, -10, 200, 330, DARKWOOD, "#3b2416", 3),
                                  rect(0, 0, 180, 310, INK)],
                       "children": [
                           child("panel", frames=[1, 4], keys=[[1, {"sx": 1}], [4, {"sx": 0.2, "tween": 1}]],
                                 shapes=[rect(0, 0, 180, 310, WOOD, DARKWOOD, 3),
                                         rect(22, 26, 136, 110, None, DARKWOOD, 3, r=8),
                                         rect(22, 170, 136, 110, None, DARKWOOD, 3, r=8),
                                         circle(156, 160, 10, BRASS, "#8a6d2a")]),
                           child("main2", "TL_Right", (54, 95), frames=[5, 5]),
                           child("hit1", frames=[1, 4], shapes=[rect(-20, -20, 220, 350, "#000000", hit=True)]),
                           child("tx", "TL_Locked", (-10, 60)),
                       ]}

    # The drawer: an opener; its handle mc pulls it out; the Gear lies inside.
    syms["TL_Drawer"] = {"frames": 5, "stop": [1, 5], "shapes": [
        rect(0, 0, 220, 200, WOOD, DARKWOOD, 3), rect(0, 200, 16, 30, DARKWOOD), rect(204, 200, 16, 30, DARKWOOD)],
        "children": [
            child("box", frames=[1, 5], keys=[[1, {"y": 20}], [5, {"y": 120, "tween": 1}]],
                  shapes=[rect(14, 0, 192, 80, "#a0714f", DARKWOOD, 3), rect(30, 10, 160, 20, INK, frames=None)]),
            child("object2", "TL_GearObj", (110, 150), frames=[5, 5]),
            child("mc", frames=[1, 5], keys=[[1, {"y": 20}], [5, {"y": 120, "tween": 1}]], hand=True,
                  childrenPointer=False,
                  shapes=[rect(70, 44, 80, 40, "#000000", hit=True), rect(80, 52, 60, 16, BRASS, "#8a6d2a", 2, r=8)]),
        ]}

    # The lamp: a drop target for the Fire Stick; lit on picture 2.
    syms["TL_Lamp"] = {"frames": 2, "stop": [1, 2], "shapes": [
        rect(30, 120, 40, 60, DARKWOOD), rect(0, 176, 100, 16, DARKWOOD),
        poly([(10, 120), (50, 40), (90, 120)], "#e8d9b0", "#8a7a50", 2),
        circle(50, 70, 60, "#f2c14e55", frames=[2, 2]),
        rect(-20, 20, 140, 180, "#000000", hit=True)]}

    syms["TL_Safe"] = {"hand": True, "childrenPointer": False, "shapes": [
        rect(0, 0, 150, 120, STONE, "#4d545c", 3, r=8), circle(100, 60, 22, METAL, "#4d545c", 3),
        rect(20, 30, 40, 60, "#5b636b", None), rect(-10, -10, 170, 140, "#000000", hit=True)]}

    syms["TL_Main1"] = {"shapes": room_back(WALL, FLOOR) + [
        text("Room 1", 1100, 660, 28, WHITE, True),
        rect(40, 130, 200, 120, "#2f3e4e", BRASS, 3, r=6)],
        "children": [
            child("door", "TL_Door", (860, 220)),
            child("drawer", "TL_Drawer", (160, 330)),
            child("zoom1", "TL_Safe", (520, 140)),
            child("lamp", "TL_Lamp", (640, 350)),
            child("clueText", at=(60, 150), visible=False,
                  shapes=[text("7 3 1", 0, 10, 40, GOLD, True, 160, "center")]),
            child("Home_btn", "TL_Home", (40, 616)),
        ]}

    coins = []
    # Five rows of five, clear of the table, the machine and the way back.
    spots = [(160 + 100 * c + (40 if r % 2 else 0), 150 + 65 * r) for r in range(5) for c in range(5)]
    numbers = [3] + list(range(31, 55))
    for n, (x, y) in zip(numbers, spots):
        coins.append(child("object%d" % n, "TL_CoinObj", (x, y)))

    # The machine: wants the Gear (1 -> 2..5 -> 6), then all 25 coins (6 -> 7..10 -> 11, the way out).
    syms["TL_Machine"] = {"frames": 11, "stop": [1, 6, 11], "shapes": [
        rect(0, 0, 260, 320, METAL, "#4d545c", 3, r=10), rect(30, 30, 200, 110, DEEP, None, r=6),
        circle(130, 85, 40, None, "#5b636b", 6, frames=[1, 1]),
        circle(130, 85, 40, GOLD, "#b8891f", 3, frames=[6, 10]),
        rect(100, 180, 60, 14, INK, None, frames=[1, 10]),
        text("GEAR", 30, 150, 22, INK, True, 200, "center", frames=[1, 1]),
        text("25 COINS", 30, 150, 22, INK, True, 200, "center", frames=[6, 6]),
        rect(40, 210, 180, 90, LEAF, "#3f7a2a", 3, r=8, frames=[11, 11]),
        text("EXIT", 40, 238, 30, WHITE, True, 180, "center", frames=[11, 11])],
        "children": [
            child("cog", "TL_Items", (130, 85), frames=[2, 5], start=2,
                  keys=[[2, {"rotation": 0}], [5, {"rotation": 90, "tween": 1}]]),
            child("hit1", shapes=[rect(-20, -20, 300, 360, "#000000", hit=True)]),
        ]}

    syms["TL_Table"] = {"shapes": [rect(0, 0, 220, 20, WOOD, DARKWOOD, 3), rect(20, 20, 16, 90, DARKWOOD),
                                   rect(184, 20, 16, 90, DARKWOOD)]}

    syms["TL_Main2"] = {"shapes": room_back("#b9c4cc", "#5a6470") + [text("Room 2", 1100, 660, 28, WHITE, True)],
                        "children": [child("main1", "TL_Left", (32, 260)),
                                     child("machine", "TL_Machine", (900, 180)),
                                     child("table", "TL_Table", (330, 470)),
                                     child("object4", "TL_MatchObj", (440, 445))] + coins}

    syms["TL_Zoom1"] = {"shapes": [rect(0, 0, 1280, 720, DEEP), rect(340, 80, 600, 420, STONE, "#4d545c", 6, r=16),
                                   rect(380, 120, 520, 340, INK, None, r=10),
                                   text("Safe", 340, 90, 28, WHITE, True, 600, "center")],
                        "children": [child("object1", "TL_KeyObj", (640, 300), scale=2),
                                     child("backbtn", "TL_Back", (592, 472))]}

    # The match box seen from inside: its lid slides open (handle mc) onto the Fire Stick.
    syms["TL_Lid"] = {"frames": 8, "stop": [1, 8], "shapes": [
        rect(0, 0, 520, 260, "#f2d7a0", "#6e2624", 4, r=10)],
        "children": [
            child("object5", "TL_StickObj", (260, 130), frames=[8, 8], rotation=90),
            child("mc", frames=[1, 8], keys=[[1, {"x": 0}], [8, {"x": 430, "tween": 1}]], hand=True,
                  childrenPointer=False,
                  shapes=[rect(-10, -10, 540, 280, "#b0413e", "#6e2624", 4, r=10),
                          text("Slide", 0, 110, 30, WHITE, True, 520, "center")]),
        ]}

    syms["TL_Close"] = {"hand": True, "childrenPointer": False, "shapes": [
        circle(32, 32, 32, CORAL, "#a8361a", 3), {"line": [20, 20, 44, 44], "stroke": WHITE, "sw": 5},
        {"line": [44, 20, 20, 44], "stroke": WHITE, "sw": 5}]}

    syms["TL_Iner1"] = {"shapes": [rect(0, 0, 1280, 720, "#1f2a36ee"), text("Match Box", 0, 130, 36, WHITE, True,
                                                                            1280, "center")],
                        "children": [child("lid", "TL_Lid", (380, 200)), child("closeBtn1", "TL_Close", (940, 150))]}

    syms["TL_Start"] = {"shapes": [rect(0, 0, 1280, 720, DEEP), rect(440, 90, 400, 300, DARKWOOD, "#3b2416", 4),
                                   rect(460, 110, 360, 280, INK)],
                        "children": [child("title", "TL_Title", (0, 420)),
                                     child("play_btn", "TL_Play", (510, 500)),
                                     child("continue_btn", "TL_Continue", (510, 590))]}

    syms["TL_End"] = {"shapes": [rect(0, 0, 1280, 720, DEEP), text("Escaped!", 0, 300, 44, GOLD, True, 1280, "center")]}

    def mark():
        return {"frames": 2, "shapes": [rect(0, 0, 40, 40, WHITE, INK, 2, r=6),
                                        poly([(8, 20), (16, 32), (34, 8), (16, 26)], LEAF, frames=[2, 2])]}

    syms["TL_Mark"] = mark()
    syms["TL_Banner"] = {"frames": 3, "shapes": [rect(0, 0, 600, 64, GOLD, "#b8891f", 3, r=16)],
                         "children": [child("txt", shapes=[
                             text("Missions", 0, 14, 30, INK, True, 600, "center", frames=None)])]}
    syms["TL_Missions"] = {"shapes": [rect(0, 0, 1280, 720, "#00000088"),
                                      rect(340, 150, 600, 380, SLATE, DEEP, 3, r=16)],
                           "children": [
                               child("mpan", at=(340, 150), children=[child("Tbtn", "TL_Banner")]),
                               child("Mission1", at=(390, 250), children=[child("a1", "TL_Mark")]),
                               child("txt", at=(450, 254), shapes=[text("Find the gear", 0, 0, 26, WHITE)]),
                               child("Mission2", at=(390, 330), children=[child("a1", "TL_Mark")]),
                               child("txt1", at=(450, 334), shapes=[text("Escape the room", 0, 0, 26, WHITE)]),
                               child("btclose", "TL_Close", (876, 420)),
                           ]}

    sounds = {
        "bgSound": {"kind": "music", "tempo": 120, "volume": 0.4,
                    "notes": [["C4", 1], ["E4", 1], ["G4", 1], ["E4", 1]], "pads": [["C3 G3", 4]]},
        "but": {"kind": "click"},
        "but1": {"kind": "click", "frequency": 1400},
        "but2": {"kind": "click", "frequency": 2200},
        "short": {"kind": "whoosh", "durationMs": 250},
        "close": {"kind": "tone", "frequency": "G4", "endFrequency": "C4", "durationMs": 180},
        "itemcollect": {"kind": "coin"},
        "fit": {"kind": "chime", "notes": ["C5", "G5"], "durationMs": 700},
        "creak": {"kind": "tone", "frequency": 180, "endFrequency": 120, "durationMs": 400, "wave": "triangle"},
    }
    return {"name": "testlevel", "symbols": syms, "sounds": sounds}


def common_ui():
    syms = {}
    syms["CU_Btn"] = {"frames": 2, "hand": True, "childrenPointer": False, "shapes": [
        rect(0, 0, 64, 64, SLATE, WHITE, 2, r=14), rect(20, 20, 24, 24, TEAL, frames=[1, 1]),
        rect(20, 20, 24, 24, CORAL, frames=[2, 2])]}
    bar = {"frames": 100, "shapes": [rect(0, 0, 200, 20, DEEP, WHITE, 2, r=10)]}
    for f in range(1, 101):
        bar["shapes"].append(rect(2, 2, 2 * f - 4 if f > 2 else 1, 16, LEAF, frames=[f, f]))
    syms["CU_Bar"] = bar
    syms["CU_Field"] = {"field": {"text": "", "size": 22, "bold": True, "color": WHITE}}
    syms["fGamePlayUI"] = {"children": [
        child("pausebtn", "CU_Btn", (32, 32)),
        child("mutebtn", "CU_Btn", (112, 32)),
        child("soundbtn", "CU_Btn", (192, 32)),
        child("task_mc", "CU_Btn", (272, 32)),
        child("lbar", "CU_Bar", (540, 52)),
        child("hint_btn", "CU_Btn", (1184, 112)),
        child("earnbtn1", at=(1060, 32), children=[child("txtCoins", "CU_Field", (10, 18))],
              shapes=[rect(0, 0, 188, 64, SLATE, GOLD, 2, r=14)]),
        child("textbox", at=(540, 520), visible=False, shapes=[rect(0, 0, 200, 44, DEEP, GOLD, 2, r=10)],
              children=[child("name_txt", "CU_Field", (12, 8))]),
    ]}
    syms["fgameCong"] = {"shapes": [rect(340, 160, 600, 400, SLATE, GOLD, 3, r=16)],
                         "children": [child("txtCoins", "CU_Field", (380, 200))]}
    return {"name": "commonui-test", "symbols": syms, "sounds": {"glSound_1": {"kind": "chime"}}}


def write(path, value):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write(os.path.join(HERE, "library.json"), library())
    write(os.path.join(ROOT, "tests", "room", "data", "common_ui.json"), common_ui())
