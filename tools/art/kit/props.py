"""Props: what a player taps, drops things on or reads in a room.

Every instance name a template places is one of its parameters; the
defaults are the names the engine's kinds look for (`mc` an opener's
handle, `hit1` a drop target's zone, `tx` a message, `gliter` a sparkle,
`backbtn` a close-up's way back), so a level passes the names its tables
fix. The moving parts inside a template (a door's leaf, a drawer's front)
have no names: the engine finds props by name at any depth, so a part named
like one of the level's props would be taken for it. Pictures follow the engine's props: picture 1 is the resting state, an
animation runs from 2, the last picture is the done state.
"""

import math

from kit.draw import *  # noqa: F401,F403
from kit.panels import card, pill_shapes  # noqa: F401  (the game's cards and pills, the shell's too)

# ---- ways between rooms

ARROW_POINTS = {"left": [(52, 22), (20, 60), (52, 98)], "right": [(20, 22), (52, 60), (20, 98)],
                "up": [(14, 62), (48, 24), (82, 62)], "down": [(14, 30), (48, 66), (82, 30)]}


def arrow_btn(direction):
    """An edge arrow to the next room: a dark plate with a gold chevron, all
    of it takes the tap (72 x 120 sideways, 96 x 96 up and down)."""
    pts = ARROW_POINTS[direction]
    w, h = (96, 96) if direction in ("up", "down") else (72, 120)
    return {"hand": True, "childrenPointer": False,
            "shapes": [rect(0, 4, w, h, "#00000055", r=14), rect(0, 0, w, h, "#1f2a36d8", GOLD, 3, r=14),
                       poly(pts, GOLD, GOLD_D, 2), hit(0, 0, w, h)]}


def doorway(w=140, h=220, direction="up"):
    """A way through a wall: a dark arched opening framed in gold with the
    arrow of where it leads, for rooms whose exit is a door rather than an
    edge arrow. All of it takes the tap."""
    cx, cy = w / 2, h / 2 + w / 8
    box = (96, 96) if direction in ("up", "down") else (72, 120)
    chevron = [(cx + (x - box[0] / 2) * 0.6, cy + (y - box[1] / 2) * 0.6) for x, y in ARROW_POINTS[direction]]
    arch = "M0 %g V%g Q0 0 %g 0 Q%g 0 %g %g V%g Z" % (h, w / 2, w / 2, w, w, w / 2, h)
    inner = "M8 %g V%g Q8 8 %g 8 Q%g 8 %g %g V%g" % (h, w / 2, w / 2, w - 8, w - 8, w / 2, h)
    return {"hand": True, "childrenPointer": False,
            "shapes": [path(arch, grad(0, 0, 0, h, "#0b1016", "#2a2019"), GOLD, 4),
                       path(inner, None, "#f2c14e55", 2), poly(chevron, GOLD, GOLD_D, 2),
                       hit(0, 0, max(w, MIN_HIT), max(h, MIN_HIT))]}


# ---- close-up spots and sparkles

def magnifier(cx, cy, r=12):
    """The badge that says "look closer": a gold disc with a lens and handle."""
    return [circle(cx, cy, r, GOLD, GOLD_D, 2), circle(cx - 2, cy - 2, r * 5 / 12, None, INK, 2),
            line(cx + 2, cy + 2, cx + 6, cy + 6, INK, 2)]


def spot_btn(w, h, sparkle, sparkle_name="gliter", badge=()):
    """A close-up spot: a gold frame around what it shows of its close-up
    (`badge`, shapes drawn from its top left), its magnifier badge on top in
    the top right corner, and its sparkle (the child `sparkle_name`, made from
    the symbol `sparkle`). All of it is the spot, so it is hidden with it."""
    return {"hand": True, "childrenPointer": False,
            "shapes": [rect(0, 0, w, h, "#f2c14e18", "#f2c14e", 3, r=12)] + list(badge) +
            [hit(0, 0, max(w, 56), max(h, 56))] + magnifier(w - 14, 14),
            "children": [child(sparkle_name, sparkle, (w / 2, h / 2), visible=False)]}


def sparkle_symbol(pictures=20):
    """The glow's sparkle: played from 2 it keeps glittering, round and round
    (a soft halo and a four-point star that swell and shrink, and a small
    star that winks beside them); at rest it is hidden on picture 1, which the
    loop passes through too, so it is drawn as well and the sparkle never
    blinks out."""
    s = {"frames": pictures, "pointer": False, "shapes": []}
    for f in range(1, pictures + 1):
        t = (f - 1) / (pictures - 1)
        k = math.sin(t * math.pi)
        r = 12 + 14 * k
        s["shapes"] += fr([circle(0, 0, r * 1.5, "#fff6cc%02x" % int(0x18 + 0x30 * k)),
                           poly(star_points(0, 0, r, r / 3.2, 4), "#fffbe6", GOLD, 1.5),
                           poly(star_points(r * 0.9, -r * 0.8, 7 * (1 - k) + 2, 2, 4), "#fffbe6", GOLD, 1)], f)
    return s


def glow_itself(sparkle_name="gliter"):
    """The actions of a thing whose sparkle starts itself while the glow is
    on: one that a later picture of its prop brings (what an opened cupboard
    shows) was not there when the scene's props were made."""
    return {"1": [{"if": "glitter_on", "do": ["unhide " + sparkle_name, "play " + sparkle_name + " 2"]}]}


def sparkle_holder(name, sparkle, at, sparkle_name="gliter", frames=None):
    """A sparkle holder to stand on a prop or an object: it draws nothing and
    takes no taps (the thing under it does); the glow shows its sparkle. It
    starts its sparkle itself (glow_itself), so a holder that a later
    picture of its prop brings sparkles too."""
    kw = {"frames": list(frames)} if frames else {}
    holder = child(name, None, at, pointer=False, shapes=[],
                   children=[child(sparkle_name, sparkle, (0, 0), visible=False)], **kw)
    holder["actions"] = glow_itself(sparkle_name)
    return holder


# ---- buttons

def pill(name, at, key, size=28, w=280, h=72, kind="teal", label="lbl"):
    """The shell's pill (all of it takes the tap) with its localised label."""
    return child(name, None, at, hand=True, childrenPointer=False, shapes=pill_shapes(w, h, kind),
                 children=[child(label, None, (0, text_top(h / 2, size)), variants=key, pointer=False,
                                 text={"size": size, "bold": True, "color": WHITE if kind != "gold" else INK,
                                       "width": w, "align": "center"})])


# ---- a level's start menu

START_CARD = (300, 200, 680)  # the start card's left, top and width: the longest title fits one line
START_BAND = 64  # its gold band, with the level's caption
START_TITLE = 36  # the title's size: every title is one line at the card's width


def start_title(key):
    """The level's title on its start card (a localised text, one line)."""
    return {"variants": key, "text": {"size": START_TITLE, "bold": True, "color": WHITE,
                                      "width": START_CARD[2] - 40, "align": "center"}}


def start_menu(backdrop, caption_key, title_symbol, corners=None, under=()):
    """A level's start menu: its backdrop (shapes, and `under`, children drawn
    on it), then the card: the level's caption in the gold band, the title
    and Play; Continue under Play. The card's lower part, around Continue,
    belongs to `continue_btn`, so the room hiding Continue (nothing to go on
    with) closes the card up round Play alone. Only the pill takes the tap.
    corners: a function drawing a band ornament around (cx, cy), or one for
    each end."""
    x, y, w = START_CARD
    px, play_y = x + (w - 280) / 2, y + START_BAND + 88
    cont_y = play_y + 100
    alone_h = play_y + 72 + 32 - y
    top, bottom = play_y + 84, cont_y + 72 + 32
    shapes = card(x, y, w, alone_h, None, band_h=START_BAND)
    if corners:
        left, right = corners if isinstance(corners, tuple) else (corners, corners)
        shapes += left(x + 40, y + START_BAND / 2) + right(x + w - 40, y + START_BAND / 2)
    r = 16
    body = "M%g %g H%g V%g Q%g %g %g %g H%g Q%g %g %g %g Z" % (
        x, top, x + w, bottom - r, x + w, bottom, x + w - r, bottom, x + r, x, bottom, x, bottom - r)
    edge = "M%g %g V%g Q%g %g %g %g H%g Q%g %g %g %g V%g" % (
        x, top, bottom - r, x, bottom, x + r, bottom, x + w - r, x + w, bottom, x + w, bottom - r, top)
    lower = deco([rect(x, top + 10, w, bottom - top, "#00000066", r=r), path(body, SLATE), path(edge, None, SLATE_D, 3)])
    return {"shapes": list(backdrop), "children": list(under) + [
        child("card", None, (0, 0), pointer=False, shapes=shapes),
        say(caption_key, x + 64, text_top(y + START_BAND / 2, 30), w - 128, 30, INK),
        child("title", title_symbol, (x + 20, text_top(y + START_BAND + 44, START_TITLE))),
        pill("play_btn", (px, play_y), "shell.home.play"),
        # Continue is the secondary button: slate, so it never reads as Play.
        child("continue_btn", None, (0, 0), hand=True,
              children=[lower, pill(None, (px, cont_y), "shell.continue", kind="slate")])]}


def star_corners(cx, cy):
    """The start card's band ornament: a gold star at each end."""
    return [poly(star_points(cx, cy, 14, 6), GOLD_D)]


# ---- a level's missions panel

def mission_mark():
    """A mission's check box: 1 empty, 2 ticked."""
    return {"frames": 2, "stop": [1, 2], "shapes": [
        rect(0, 0, 44, 44, WHITE, INK, 3, r=8),
        dict(poly([(8, 22), (18, 34), (38, 8), (18, 26)], LEAF, LEAF_D, 2), frames=[2, 2])]}


def missions_banner(title_key):
    """The missions panel's title band (`txt`): gold, teal or green by picture."""
    return {"frames": 3, "stop": [1, 2, 3],
            "shapes": [rect(0, 0, 600, 70, c, shade(c, 0.7), 3, r=16, frames=[f, f])
                       for f, c in enumerate([GOLD, TEAL, LEAF], start=1)],
            "children": [child("txt", None, (0, 16), variants=title_key,
                               text={"size": 32, "bold": True, "color": INK, "width": 600, "align": "center"})]}


def missions_panel(keys, banner, mark, close, rows):
    """The level's missions over the room: the `banner` symbol (`Tbtn` in
    `mpan`), then for each mission (its text key, the top of its row) its
    check box (`MissionN`'s `a1`, the `mark` symbol) and its text (`txt`,
    `txt1`...), and the close button `btclose`."""
    kids = [deco([rect(0, 0, 1280, 720, "#0b1016b3"), rect(340, 150, 600, 380, SLATE, BG, 3, r=16)]),
            child("mpan", None, (340, 150), children=[child("Tbtn", banner)])]
    for i, (k, y) in enumerate(zip(keys, rows)):
        kids += [child("Mission%d" % (i + 1), None, (390, y), children=[child("a1", mark)]),
                 child("txt%s" % (i or ""), None, (450, y + 6), variants=k,
                       text={"size": 26, "color": WHITE, "width": 440, "align": "left"})]
    return {"children": kids + [child("btclose", close, (896, 120))]}


def close_btn():
    """The round coral close button (64 x 64 from its top left)."""
    return {"hand": True, "childrenPointer": False,
            "shapes": [circle(32, 32, 28, CORAL, CORAL_D, 3), line(20, 20, 44, 44, WHITE, 5),
                       line(44, 20, 20, 44, WHITE, 5), hit(0, 0, 64, 64)]}


def home_btn():
    """The room's home button (64 x 64 from its top left)."""
    return {"hand": True, "childrenPointer": False, "shapes": [
        rect(0, 0, 64, 64, SLATE, WHITE, 2, r=14), poly([(14, 34), (32, 16), (50, 34)], GOLD),
        rect(21, 34, 22, 16, GOLD), hit(-4, -4, 72, 72)]}


def push_button(label, r=50, fill=SLATE, edge=WHITE, ink=GOLD, size=52, sink=5, pressed=True):
    """A round push button drawn from its top left (2r x 2r): picture 1 up,
    picture 2 pressed (sunk into its shadow, darker, its rim in shadow).
    pressed=False: one picture, the button up."""
    d = 2 * r
    up = [circle(r, r + 4, r, "#00000055"), circle(r, r, r, fill, edge, 4),
          text(str(label), r - 40, r - 32, size, 80, bold=True, color=ink)]
    hit_area = [hit(0, 0, max(d, MIN_HIT), max(d, MIN_HIT))]
    if not pressed:
        return {"hand": True, "childrenPointer": False, "shapes": up + hit_area}
    down = [circle(r, r + 4, r, "#00000088"), circle(r, r + sink, r - 2, shade(fill, 0.75), shade(edge, 0.8), 4),
            circle(r, r + sink, r - 10, None, "#00000040", 3),
            text(str(label), r - 40, r - 32 + sink, size, 80, bold=True, color=shade(ink, 0.85))]
    return {"frames": 2, "stop": [1, 2], "hand": True, "childrenPointer": False,
            "shapes": fr(up, 1) + fr(down, 2) + hit_area}


def inline(name, symbol, at=(0, 0), **kw):
    """A child drawn from a symbol definition in place (its pictures its own)."""
    d = {k: v for k, v in symbol.items() if k != "frames"}
    if symbol.get("frames", 1) > 1:
        d["innerFrames"] = symbol["frames"]
    d.update(kw)
    return child(name, None, at, **d)


# ---- words: captions, speech bubbles, messages

def say(k, x, y, w, size=22, color=INK, name="cap", **extra):
    """A localised caption: a child that shows the level's language."""
    d = {"name": name, "at": [x, y], "variants": k, "pointer": False,
         "text": {"size": size, "width": w, "align": "center", "color": color, "bold": True}}
    d.update(extra)
    return d


def bubble(k, w=380, frames=(2, 24), dx=0, dy=0):
    """A speech bubble over pictures `frames` of a message visual. Its text is
    there from picture 1 on, kept clear until the bubble shows, so the room
    sets it to the level's language when the scene is shown."""
    h = 96
    shapes = fr([rect(dx, dy, w, h, WHITE, INK, 3, r=16),
                 poly([(dx + 40, dy + h - 2), (dx + 60, dy + h - 2), (dx + 36, dy + h + 22)], WHITE, INK, 2)], *frames)
    a, b = frames
    cap = say(k, dx + 10, dy + 18, w - 20, frames=[1, b], keys=[[1, {"alpha": 0}], [a, {"alpha": 1}]])
    return shapes, cap


def message(k, last=40, **kw):
    """A message visual (`tx`): rests on picture 1, shows its bubble from 2."""
    shapes, cap = bubble(k, frames=(2, last), **kw)
    return {"frames": last, "stop": [1], "pointer": False, "shapes": shapes, "children": [cap]}


def messages(parts):
    """One message visual for several props: parts are (key, first, last)
    picture ranges (the room's `tx` that two props start at their pictures)."""
    shapes, kids = [], []
    for k, a, b in parts:
        s, t = bubble(k, frames=(a, b))
        shapes += s
        kids.append(t)
    return {"frames": max(b for _, _, b in parts), "stop": [1], "pointer": False, "shapes": shapes,
            "children": kids}


# ---- openers: picture 1 shut, the last open; `mc` takes the tap

def cabinet(w, h, colour, inside, frames=5, knob=True, handle="mc", glint=None, way_through=False):
    """A cabinet whose door swings open (picture 1 shut, the last open); its
    handle covers the front so a tap anywhere on it opens or shuts it. With
    `way_through` (what it opens is a way on) the open door shuts only from
    its leaf, so a tap beside the way's arrow never closes it."""
    last = frames
    door = child(None, None, (0, 0), frames=[1, last - 1],
                 keys=[[1, {"sx": 1}], [max(2, last - 1), {"sx": 0.12, "tween": 1}]],
                 pointer=False,
                 shapes=[rect(0, 0, w, h, colour, shade(colour, 0.6), 3, r=6),
                         rect(12, 12, w - 24, h - 24, None, shade(colour, 0.6), 2, r=4)] +
                 ([circle(w - 20, h / 2, 8, BRASS, BRASS_D, 2)] if knob else []))
    open_door = deco([rect(0, 0, w * 0.12, h, shade(colour, 0.75), shade(colour, 0.6), 3)], frames=[last, last])
    # The handle lies under what is inside, so a tap on an item takes it.
    kids = [deco([rim(0, 0, w, h, 6), rect(0, 0, w, h, "#2a2019", shade(colour, 0.5), 4, r=6)]),
            child(handle, None, (0, 0), hand=True, childrenPointer=False, shapes=[hit(0, 0, w, h)],
                  **({"keys": [[1, {"x": 0, "sx": 1}], [last - 1, {"x": 0, "sx": 1}],
                               [last, {"x": -16, "sx": round(56 / w, 4)}]]} if way_through else {}))]
    kids += inside + [door, open_door] + on_top(glint, (w / 2, h / 2))
    return {"frames": frames, "stop": [1, last], "children": kids}


def on_top(glint, at, frames=None):
    """The sparkle holder (made by holder(at, frames)) a prop carries, if any."""
    return [glint(at, frames)] if glint else []


def drawer(w, h, colour, inside, frames=5, pull=0.8, handle="mc", glint=None):
    """A drawer that slides out towards the viewer (down the stage) by `pull`
    of its height, showing what lies in it; the handle covers the front. Its
    sparkle shows only while it is shut: what lies in it carries its own."""
    last = frames
    out = h * pull
    box = child(None, None, (0, 0), pointer=False, frames=[2, last],
                keys=[[2, {"y": 0}], [last - 1, {"y": out, "tween": 1}], [last, {"y": out}]],
                shapes=[rect(0, -out, w, out + 6, "#2a2019", shade(colour, 0.5), 3, r=4)])
    front = child(None, None, (0, 0), pointer=False,
                  keys=[[1, {"y": 0}], [2, {"y": 0}], [last - 1, {"y": out, "tween": 1}], [last, {"y": out}]],
                  shapes=[rect(0, 0, w, h, colour, shade(colour, 0.6), 3, r=6),
                          rect(w / 2 - 24, h / 2 - 6, 48, 12, BRASS, BRASS_D, 2, r=6)])
    kids = [deco([rim(0, 0, w, h, 6), rect(0, 0, w, h, "#2a2019", shade(colour, 0.5), 4, r=6)]), box,
            child(handle, None, (0, 0), hand=True, childrenPointer=False, shapes=[hit(0, 0, w, h)]),
            front] + [dict(c, frames=[last, last]) for c in inside] + on_top(glint, (w / 2, h / 2), (1, 1))
    return {"frames": frames, "stop": [1, last], "children": kids}


def keyhole(cx, cy, s=1.0, ink=INK):
    """A keyhole around (cx, cy): a round hole over a slot that widens down,
    so a lock that takes a key says so."""
    return [circle(cx, cy - 5 * s, 6 * s, ink),
            poly([(cx - 3 * s, cy - 2 * s), (cx + 3 * s, cy - 2 * s), (cx + 5 * s, cy + 12 * s), (cx - 5 * s, cy + 12 * s)], ink)]


def door(w, h, colour=WOOD, exit=None, hit_name="hit2", message=None, frames=5, glint=None, plate=(BRASS, BRASS_D)):
    """A door that is a drop target (a key fits, its keyhole says so): shut on picture 1, it swings
    open over 2 to the last, where the way through it (`exit`: name, symbol,
    at) shows on the light beyond. message: (name, symbol, at); plate: the
    keyhole plate's colours (its key's metal)."""
    last = frames
    top_h = (h - 110) / 2
    low_y = 26 + top_h + 44
    kids = [deco([rim(-12, -12, w + 24, h + 22, 2), rect(-12, -12, w + 24, h + 22, DWOOD, WOOD_D, 4),
                  rect(0, 0, w, h, DARK)]),
            deco([rect(0, 0, w, h, "#9fc6e044")], frames=[last, last])]
    if exit:
        kids.append(child(exit[0], exit[1], exit[2], frames=[last, last]))
    kids += [child(None, None, (0, 0), frames=[1, last - 1], pointer=False,
                   keys=[[1, {"sx": 1}], [last - 1, {"sx": 0.12, "tween": 1}]],
                   shapes=[rect(0, 0, w, h, colour, WOOD_D, 3), rect(24, 26, w - 48, top_h, None, WOOD_D, 3, r=8),
                           rect(24, low_y, w - 48, h - 30 - low_y, None, WOOD_D, 3, r=8),
                           rect(w - 44, h / 2 - 22, 30, 48, plate[0], plate[1], 2, r=6)] + keyhole(w - 29, h / 2 - 2)),
             zone(hit_name, (-10, -10, w + 20, h + 20), (1, last - 1))]
    kids += on_top(glint, (w - 28, h / 2 + 5), (1, last - 1))
    if message:
        kids.append(child(*message))
    return {"frames": frames, "stop": [1, last], "children": kids}


def gate(w, h, view, lit=(), frames=19, hit_name="hit1", glint=None):
    """A barred gate that is a drop target: what lies beyond (`view`, shapes
    in the gate's box) shows through the bars, which swing away over 2 to
    the last picture; `lit` is drawn on the last picture only."""
    last = frames
    bars = [rect(20 + 40 * i, 20, 12, h - 40, IRON, "#3b4148", 2, r=4) for i in range(int((w - 20) / 40))]
    bar_y = h // 2 - 20
    kids = [deco([rim(0, 0, w, h, 2)] + list(view) + [rect(0, 0, w, h, None, IRON, 6)])]
    if lit:
        kids.append(deco(list(lit), frames=[last, last]))
    kids += [child(None, None, (0, 0), frames=[1, last - 1], pointer=False,
                   keys=[[1, {"sx": 1}], [2, {"sx": 1}], [last - 1, {"sx": 0.08, "tween": 1}]],
                   shapes=[rect(0, 0, w, h, "#00000030", IRON, 6)] + bars +
                   [rect(0, bar_y, w, 14, IRON), rect(w - 70, bar_y - 10, 50, 60, BRASS, BRASS_D, 3, r=6),
                    rect(w - 50, bar_y + 10, 10, 22, INK, r=3)]),
             zone(hit_name, (0, 0, w, h), (1, last - 1))] + on_top(glint, (w - 45, bar_y + 20), (1, last - 1))
    return {"frames": frames, "stop": [1, last], "children": kids}


# ---- drop targets, reveals

def target(frames, parts, zone_box, hit_name="hit1", stops=None, message=None, hit_frames=None, glint=None,
           glint_at=None):
    """A drop target: `parts` are its children (what waits on picture 1, what
    moves from 2, what shows on the last), then its hit zone over
    `hit_frames` (1 to the picture before the last by default), its sparkle
    holder (at `glint_at`, the zone's middle by default) and its message
    child (name, symbol, at)."""
    hf = hit_frames or (1, frames - 1)
    x, y, w, h = zone_box
    kids = list(parts) + [zone(hit_name, zone_box, hf)] + on_top(glint, glint_at or (x + w / 2, y + h / 2), hf)
    if message:
        kids.append(child(*message))
    return {"frames": frames, "stop": list(stops or [1, frames]), "children": kids}


def socket_plate(w, h, sockets, caption=None, fill="#3b3026", edge=GOLD):
    """The look of a place that takes items: a recessed tray with a dashed
    gold edge and an empty socket per item (shapes drawn at their centres by
    `sockets`: [(cx, cy, shapes)]). caption: a localised child to go with it."""
    s = [rect(4, 8, w, h, "#00000055", r=18), rect(0, 0, w, h, grad(0, 0, 0, h, shade(fill, 0.7), fill), edge, 4, r=18),
         rect(10, 10, w - 20, h - 20, None, "#f2c14e80", 2, r=12)]
    for cx, cy, shapes in sockets:
        s += [circle(cx, cy + 4, 44, "#00000055"), circle(cx, cy, 44, "#1a1410", "#f2c14e90", 3)] + list(shapes)
    return deco(s, children=[caption] if caption else [])


def reveal_box(spot_name, spot_symbol, inside, frames=2, mid=None, decor=(), w=200, h=170):
    """A metal box in the wall that a puzzle opens (a reveal): shut on
    picture 1 with the puzzle's close-up spot on it, open on the last with
    what lies inside; an optional middle picture (mid) for a stage between."""
    kids = [deco([rim(0, 0, w, h, 12), rect(0, 0, w, h, METAL, IRON, 4, r=12),
                  rect(16, 16, w - 32, h - 32, "#4a525a", r=8)])]
    kids += list(decor)
    kids.append(deco([rect(16, 16, w - 32, h - 32, DARK), rect(w - 20, 16, 20, h - 32, METAL)], frames=[frames, frames]))
    if mid:
        kids.append(deco(mid, frames=[2, 2]))
    kids += [dict(c, frames=[frames, frames]) for c in inside]
    kids.append(child(spot_name, spot_symbol, (25, 25), frames=[1, frames - 1], scale=1))
    return {"frames": frames, "stop": list(range(1, frames + 1)), "children": kids}


def state_view(pictures):
    """A thing in the room drawn as play has left it (a `reveal` row picks the
    picture: shut, opened, filled...): picture k shows pictures[k - 1],
    shapes drawn from its top left. It takes no taps; a close-up spot over it
    frames it, and it stays when that spot is hidden, in its last state."""
    n = len(pictures)
    return {"frames": n, "stop": list(range(1, n + 1)), "pointer": False,
            "shapes": [sh for k, shapes in enumerate(pictures, start=1) for sh in fr(list(shapes), k)]}


# ---- notes and clue boards

PAPER, PAPER_EDGE = "#f2e6c8", BRASS_D


def note(title_key, text_key, ok_key, box=(340, 140, 600, 360), button="btn", title="title", body="textt"):
    """A note over the room (the level's intro): a paper card with a gold
    title band, its text and an OK pill; names are the engine's note kind's."""
    x, y, w, h = box
    return {"children": [
        deco([rect(0, 0, 1280, 720, "#0b1016b3"), rect(x, y, w, h, PAPER, PAPER_EDGE, 4, r=16),
              rect(x, y, w, 70, GOLD, GOLD_D, 3, r=16)]),
        child(title, None, (x, y + 14), variants=title_key,
              text={"size": 34, "bold": True, "color": INK, "width": w, "align": "center"}),
        child(body, None, (x + 40, y + 100), variants=text_key,
              text={"size": 26, "color": INK, "width": w - 80, "align": "center"}),
        pill(button, (x + w / 2 - 140, y + h - 100), ok_key, 28),
    ]}


def board(w, h, fill=PAPER, edge=PAPER_EDGE, pins=False, r=10, sw=5, shadow=(6, 8)):
    """A clue board's card: paper (or a lock's own colours, so a clue reads
    as belonging to that lock), with its shadow and optional corner pins."""
    s = [rect(shadow[0], shadow[1], w, h, "#00000045", r=r), rect(0, 0, w, h, fill, edge, sw, r=r)]
    if pins:
        s += [circle(22 + (w - 44) * (i % 2), 22 + (h - 44) * (i // 2), 6, METAL, IRON, 2) for i in range(4)]
    return s


def note_badge(w=90, h=70, fill=PAPER, edge=PAPER_EDGE, mark="?", ink=INK):
    """What a small close-up spot shows in the room: a paper with a mark."""
    return [rect(10, 10, w, h, fill, edge, 3, r=6), text(mark, 10, 22, 36, w, bold=True, color=ink)]
