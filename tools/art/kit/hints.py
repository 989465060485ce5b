"""The hint overlays of a level's room clip (`settings.clip`), made from its
level.json: they lie over the scenes, the inventory and the display, never
take touches, and each picture marks where the player should look; the room
puts its glow into the picture's `mcHintVis`.

A level says what each hint picture marks: `spots` {spot number: instance
in its room}, `glows` {(scene, glow number): instance in that scene}, and
draws its puzzle hint pages (`mcHintContainer`) with `page_card` and the
lock faces. The hand paths come from `hintPaths`: each row leads to the drop
target of its scene and item, or, where the item fits several there, to the
one its condition waits for (`!<that drop's hit flag>`).
"""

from kit.draw import *  # noqa: F401,F403
from kit.geometry import INVENTORY


def chain_rows(level, rules):
    """A chain's [condition, hint] rows, the rows of its runs (`hintRuns`)
    written out: "run NAME" all of them, "run NAME 1, 3-5" those named, and
    ["run NAME 2", hint] that row's condition with a hint of its own."""
    runs = level.get("hintRuns", {})

    def picked(ref):
        words = ref.split(None, 2)
        rows = runs[words[1]]
        if len(words) == 2:
            return list(rows)
        out = []
        for part in words[2].split(","):
            a, _, b = part.strip().partition("-")
            out += rows[int(a) - 1:int(b or a)]
        return out

    out = []
    for r in rules:
        if isinstance(r, str):
            out += picked(r)
        elif r[0].startswith("run "):
            out.append([picked(r[0])[0][0], r[1]])
        else:
            out.append(r)
    return out


def hint_rules(level):
    """(kind, number, scene it is drawn in) of every hint in level.json. A
    hint may be led by steps (`show SCENE;` draws it in that scene, `leave;`),
    and a rule that only shows a scene (`show SCENE`) draws nothing."""
    out = []
    for scene, rules in level["hints"].items():
        for _, hint in chain_rows(level, rules):
            here, hint = scene, hint.strip()
            left = False
            while hint.startswith(("show ", "leave")):
                step, _, hint = hint.partition(";")
                if step.startswith("show "):
                    here = step[5:].strip()
                else:
                    # An inner view left first: only hints drawn where they name.
                    left = True
                hint = hint.strip()
            assert not (left and here == scene and hint.startswith("glow")), \
                "a glow after leaving %s is drawn nowhere known" % scene
            w = hint.split()
            if not w:
                continue
            if w[0] == "spot":
                out.append(("spot", int(w[1]), w[3]))
            elif w[0] == "glow":
                out.append(("glow", int(w[1]), here))
            elif w[0] == "page":
                out.append(("page", int(w[1]), here))
    return out


def scene_symbol(level, label):
    return next(row[1] for row in level["scenes"] if row[0] == label)


def find_placed(S, sym, name, ox=0.0, oy=0.0, k=1.0, depth=0):
    """The first placement of `name` under symbol `sym` (depth first), with its
    stage position and scale: (child, x, y, scale) or None."""
    d = S.get(sym) if isinstance(sym, str) else sym
    if not d or depth > 6:
        return None
    for c in d.get("children", []):
        at = c.get("at", [0, 0])
        x, y = ox + k * at[0], oy + k * at[1]
        sc = c.get("scale", 1)
        sc = sc[0] if isinstance(sc, list) else sc
        if c.get("name") == name:
            return c, x, y, k * sc
        inner = c.get("symbol", c if "children" in c else None)
        if inner:
            got = find_placed(S, inner, name, x, y, k * sc, depth + 1)
            if got:
                return got
    return None


def shape_box(shapes, hit_only):
    xs, ys = [], []
    for sh in shapes:
        if hit_only and not sh.get("hit"):
            continue
        if "rect" in sh:
            x, y, w, h = sh["rect"]
            xs += [x, x + w]
            ys += [y, y + h]
        elif "circle" in sh:
            cx, cy, r = sh["circle"]
            xs += [cx - r, cx + r]
            ys += [cy - r, cy + r]
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def target_box(S, sym, name):
    """Where the thing named `name` lies on the scene symbol: the box of its
    handle or hit zone, else of its own hit area, in stage pixels."""
    got = find_placed(S, sym, name)
    assert got, "%s has no %s" % (sym, name)
    c, x, y, k = got
    d = S[c["symbol"]] if "symbol" in c else c
    box = None
    for zone_name in ("mc", "hit2", "hit1", "hit3", "hit4"):
        z = next((z for z in d.get("children", []) if z.get("name") == zone_name), None)
        if z:
            b = shape_box(z.get("shapes", []), True)
            if b:
                zx, zy = z.get("at", [0, 0])
                box = (b[0] + zx, b[1] + zy, b[2] + zx, b[3] + zy)
                break
    box = box or shape_box(d.get("shapes", []), True) or shape_box(d.get("shapes", []), False)
    assert box, "%s: %s has nothing to mark" % (sym, name)
    return (x + k * box[0], y + k * box[1], x + k * box[2], y + k * box[3])


def ring_mark(cx, cy, r, frames):
    """A gold ring around the spot, with a pointer towards it from above (or
    from below near the top of the stage)."""
    up = cy - r > 120
    tip = cy - r - 10 if up else cy + r + 10
    back = tip - 30 if up else tip + 30
    return [dict(sh, frames=frames) for sh in [
        circle(cx, cy, r + 6, None, "#1f2a3690", 8),
        circle(cx, cy, r, None, GOLD, 5),
        circle(cx, cy, r + 10, None, "#fff6cc90", 2),
        poly([(cx, tip), (cx - 18, back), (cx + 18, back)], GOLD, GOLD_D, 2)]]


def mark_picture(S, sym, name, n):
    x0, y0, x1, y1 = target_box(S, sym, name)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    r = min(max(max(x1 - x0, y1 - y0) / 2 + 12, 44), 110)
    return ring_mark(cx, cy, r, [n, n]), child("mcHintVis", None, (cx, cy), frames=[n, n], pointer=False,
                                               shapes=[])


def overlay_symbol(frames):
    return {"frames": frames, "stop": list(range(1, frames + 1)), "pointer": False, "childrenPointer": False,
            "shapes": [], "children": []}


def spot_overlays(S, rules, level, spot_means, glow_means):
    spots = sorted({(n, room) for kind, n, room in rules if kind == "spot"})
    glows = sorted({(n, here) for kind, n, here in rules if kind == "glow"})
    # A spot number belongs to one room.
    assert len({n for n, _ in spots}) == len(spots), spots
    bg = overlay_symbol(max(n for n, _ in spots))
    for n, room in spots:
        assert n in spot_means, "spot %d in %s means nothing yet" % (n, room)
        shapes, holder = mark_picture(S, scene_symbol(level, room), spot_means[n], n)
        bg["shapes"] += shapes
        bg["children"].append(holder)
    # A glow number used in several scenes: its picture for the first, and a
    # picture of its own labelled "N SCENE" (after the numbered ones) for each other.
    last = max(n for n, _ in glows)
    pictures, labels = [], {}
    for n, here in glows:
        if any(m == n for m, _, _ in pictures):
            last += 1
            labels["%d %s" % (n, here)] = last
            pictures.append((n, last, here))
        else:
            pictures.append((n, n, here))
    fz = overlay_symbol(last)
    if labels:
        fz["labels"] = labels
    for n, pic, here in pictures:
        assert (here, n) in glow_means, "glow %d in %s means nothing yet" % (n, here)
        shapes, holder = mark_picture(S, scene_symbol(level, here), glow_means[(here, n)], pic)
        fz["shapes"] += shapes
        fz["children"].append(holder)
    return bg, fz


def back_overlay():
    """The way out: drawn around its origin; the room puts it on the scene's
    back button (close-ups) or close button (the inner view)."""
    return {"pointer": False, "childrenPointer": False,
            "shapes": [circle(0, 0, 66, None, "#1f2a3690", 8), circle(0, 0, 60, None, GOLD, 5),
                       circle(0, 0, 70, None, "#fff6cc90", 2),
                       poly([(0, -72), (-18, -102), (18, -102)], GOLD, GOLD_D, 2)]}


def trail(x0, y0, x1, y1, frames, n=12):
    """Gold dots along a gentle arc from the inventory strip to the target."""
    mx, my = (x0 + x1) / 2, min(y0, y1) - 80
    dots = []
    for i in range(1, n):
        t = i / n
        x = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * mx + t * t * x1
        y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * my + t * t * y1
        dots.append(circle(x, y, 4 + 3 * t, GOLD, GOLD_D, 1.5, frames=frames))
    return dots


def path_target(level, row):
    """The drop a hand path row ([scene, item, picture] or [scene, item,
    picture, condition]) leads to. Where the item fits several targets of the
    scene, the row's condition says which: the one whose drop it waits for
    (`!<that drop's hit flag>`)."""
    scene, item = row[0], row[1]
    drops = [d for d in level["drops"] if d[0] == scene and item in (d[1] if isinstance(d[1], list) else [d[1]])]
    assert drops, "hand path %s: item %d fits nothing in %s" % (row, item, scene)
    if len(drops) == 1:
        return drops[0][2]
    condition = row[3] if len(row) > 3 else ""
    words = set(condition.replace("(", " ").replace(")", " ").replace("&&", " ").replace("||", " ").split())
    waiting = [d[2] for d in drops if len(d) > 3 and "hit" in d[3] and "!" + d[3]["hit"] in words]
    assert len(waiting) == 1, "hand path %s: its condition names none (or several) of %s" % (
        row, [d[2] for d in drops])
    return waiting[0]


def inventory_overlay(S, paths, level, inv=INVENTORY):
    """Pictures 7 (the item is on another page: a holder over each arrow),
    8 (the item's slot) and 9 on: the hand path to where the item is used."""
    last = max([8] + [row[2] for row in paths])
    sym = overlay_symbol(last)
    strip = [rect(*inv.strip(), None, "#f2c14e80", 3, r=18)]
    sym["shapes"] += [dict(sh, frames=[7, last]) for sh in strip]
    sym["children"] += [child("mcHintVis", None, inv.upbtn, frames=[7, 7], pointer=False, shapes=[]),
                        child("mcHintVis1", None, inv.downbtn, frames=[7, 7], pointer=False, shapes=[]),
                        child("mcHintVis1", None, (640, 560), frames=[8, 8], pointer=False, shapes=[])]
    if last >= 9:
        sym["children"] += [child("ImcHintVis%d" % (p + 1), None, inv.places[p], frames=[9, last], pointer=False,
                                  shapes=[]) for p in range(inv.count)]
    drawn = set()
    for row in paths:
        scene, pic = row[0], row[2]
        # Several items may share one path (they are all used on one target).
        if pic in drawn:
            continue
        drawn.add(pic)
        x0, y0, x1, y1 = target_box(S, scene_symbol(level, scene), path_target(level, row))
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        r = min(max(max(x1 - x0, y1 - y0) / 2 + 8, 50), 120)
        sym["shapes"] += trail(640, inv.y - 18, cx, cy, [pic, pic]) + ring_mark(cx, cy, r, [pic, pic])
        sym["children"].append(child("mcHintVis1", None, (cx, cy), frames=[pic, pic], pointer=False, shapes=[]))
    return sym


# ---- puzzle hint pages: each shows a puzzle's answer plainly, in its own pictures

PAGE = (300, 130, 680, 420)  # the card: x, y, w, h


def page_card(pages, close_symbol, box=PAGE):
    """The page symbol (`mcHintContainer`): a dimmed stage, a card with a gold
    band and a bulb, and `btnclose` on every page. Add each page's drawing
    with fr(shapes, page)."""
    x, y, w, h = box
    return {"frames": pages, "stop": list(range(1, pages + 1)), "shapes": [
        rect(0, 0, 1280, 720, "#0b1016c0"), hit(0, 0, 1280, 720),
        rect(x + 6, y + 10, w, h, "#00000055", r=16),
        rect(x, y, w, h, SLATE, BG, 3, r=16),
        rect(x, y, w, 64, GOLD, GOLD_D, 3, r=16),
        circle(x + 44, y + 32, 16, "#fff6cc", GOLD_D, 2), rect(x + 38, y + 46, 12, 8, METAL)],
        "children": [child("btnclose", close_symbol, (x + w - 44, y - 20), frames=[1, pages])]}


def page_middle(box=PAGE):
    x, y, w, h = box
    return y + 64 + (h - 64) / 2


def clip(S, level, prefix, spots, glows):
    """The room clip's symbol, its overlays added to S under the level's
    prefix: the overlays over the engine's layers, the puzzle page (the
    level's own `<prefix>HintPages`) on top."""
    assert prefix + "HintPages" in S, "draw the puzzle hint pages first"
    rules = hint_rules(level)
    S[prefix + "HintSpots"], S[prefix + "HintGlows"] = spot_overlays(S, rules, level, spots, glows)
    S[prefix + "HintBack"] = back_overlay()
    S[prefix + "HintInven"] = inventory_overlay(S, level.get("hintPaths", []), level)
    return {"children": [
        child("BGHintpath_mc", prefix + "HintSpots", visible=False),
        child("FreeZoomHintpath_mc", prefix + "HintGlows", visible=False),
        child("DownHintpath_mc", prefix + "HintBack", visible=False),
        child("InvenHintpath_mc", prefix + "HintInven", visible=False),
        child("mcHintContainer", prefix + "HintPages", visible=False),
    ]}


def page_dials(answer, draw, page, box=PAGE, step=150):
    """A page with a dial lock's answer: each dial as it stands when the lock
    opens, with its numeral; draw(k, cx, cy) draws face k."""
    from kit.locks import badge, numeral
    x, y, w, h = box
    mid = page_middle(box) - 24
    x0 = x + w / 2 - step * (len(answer) - 1) / 2
    s = []
    for i, pic in enumerate(answer):
        cx = x0 + step * i
        s += fr([circle(cx, mid + 5, 54, "#00000055"), circle(cx, mid, 54, "#f2e6c8", BRASS_D, 5),
                 poly([(cx, mid - 68), (cx - 9, mid - 55), (cx + 9, mid - 55)], CORAL)] + draw(pic, cx, mid) +
                badge(numeral(i + 1), cx, mid + 84), page)
    return s


def page_sequence(order, page, box=PAGE, first=110):
    """A page with a button lock's answer: the buttons in the order to press
    them, each with its place in a gold disc, arrows between."""
    x, y, w, h = box
    mid = page_middle(box)
    s = []
    for i, n in enumerate(order):
        cx = x + first + 150 * i
        s += fr([circle(cx, mid + 4, 52, "#00000055"), circle(cx, mid, 52, SLATE, WHITE, 4),
                 text(str(n), cx - 40, mid - 34, 54, 80, bold=True, color=GOLD),
                 circle(cx - 40, mid - 48, 18, GOLD, GOLD_D, 2),
                 text(str(i + 1), cx - 58, mid - 61, 22, 36, bold=True, color=INK)], page)
        if i:
            s += fr([poly([(cx - 90, mid - 14), (cx - 66, mid), (cx - 90, mid + 14)], GOLD)], page)
    return s


def page_grid(pictures, cols, page, lit=2, cell=(70, 56), pitch=(82, 64), box=PAGE, mark=None):
    """A page with a grid's answer: every cell, centred on the card, those
    that must show `lit` with their mark (a star by default)."""
    x, y, w, h = box
    rows = (len(pictures) + cols - 1) // cols
    left = x + (w - (cols - 1) * pitch[0] - cell[0]) / 2
    top = page_middle(box) - ((rows - 1) * pitch[1] + cell[1]) / 2
    s = []
    for n, pic in enumerate(pictures):
        cx, cy = left + pitch[0] * (n % cols), top + pitch[1] * (n // cols)
        s += fr([rect(cx, cy, cell[0], cell[1], "#3d4f63", "#9aa4ad", 2, r=8)] +
                ((mark(cx, cy) if mark else [poly(star_points(cx + cell[0] / 2, cy + cell[1] / 2, 24, 10), GOLD, GOLD_D, 2)])
                 if pic == lit else []), page)
    return s
