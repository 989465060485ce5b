"""The download popup `download_popup`: page 1 lists the five level packs,
each row with its label, status, bar, count and its download and delete
buttons, and the box for deleting completed levels; page 2 says how
downloads work. Drawn where it sits on the stage, like every panel.
"""

from shell_draw import *  # noqa: F401,F403
from shell_draw import _n
from shell_pack_texts import PACK_RANGES

X, Y, PW, PH = 200, 40, 880, 640
ROW_TOP, ROW_H, ROW_GAP = Y + 126, 70, 6
BAR_X, BAR_W, BAR_H = X + 320, 250, 16
PAGES = 2


def pack_size(k):
    a, b = PACK_RANGES[k - 1]
    return b - a + 1


def pack_status():
    """`down_text<k>`: 1 download offered, 2 every file there, 3 pressed or
    downloading; its `mc` speaks the language."""
    w = 250
    kinds = (("shell.pack.offered", "#f5f3eebb"), ("shell.pack.done", "#9ee07c"),
             ("shell.pack.running", GOLD))
    kids = []
    for f, (k, color) in enumerate(kinds, start=1):
        kids.append(dict(localised("mc", k, 0, 0, 18, w, color=color, align="left", bold=f > 1),
                         frames=[f, f]))
    dots = [circle(-14, 12, 5, "#f5f3ee55", frames=1), circle(-14, 12, 5, LEAF, frames=2),
            circle(-14, 12, 5, GOLD, frames=3)]
    return {"frames": 3, "pointer": False, "shapes": dots, "children": kids}


def pack_bar(size):
    """`loader<k>`: one picture a level of the pack; the first shows it empty
    (no file, or one), the last full."""
    s = [rect(0, 0, BAR_W, BAR_H, "#0b1016", "#f5f3ee44", 2, r=BAR_H / 2)]
    for f in range(2, size + 1):
        s.append(rect(2, 2, _n((BAR_W - 4) * f / size), BAR_H - 4, vgrad(0, BAR_H, "#7fd8cc", TEAL),
                      r=(BAR_H - 4) / 2, frames=f))
    return {"frames": size, "pointer": False, "shapes": s}


def row_button(name, cx, cy, fill, edge, icon):
    return {"name": name, "at": [cx, cy], "hand": True, "childrenPointer": False,
            "shapes": [circle(0, 3, 26, "#00000055"), circle(0, 0, 26, fill, edge, 3)] + icon +
                      [rect(-MIN_HIT / 2 - 2, -MIN_HIT / 2 - 2, MIN_HIT + 4, MIN_HIT + 4, hit=True)]}


def pack_row(k):
    top = ROW_TOP + (k - 1) * (ROW_H + ROW_GAP)
    cy = top + ROW_H / 2
    size = pack_size(k)
    # The row's frame is a part of its own, so that a right-to-left reading
    # mirrors the row within it.
    frame = {"name": f"row{k}", "at": [0, 0], "pointer": False,
             "shapes": [rect(X + 32, top, PW - 64, ROW_H, "#1f2a36c0", "#f5f3ee30", 2, r=14)]}
    count_x = BAR_X + BAR_W + 4
    kids = [
        localised(f"p_txt{k}", f"shell.pack.levels{k}", X + 60, top + 3, 23, 240, bold=True, align="left"),
        {"name": f"down_text{k}", "symbol": "ShellPackStatus", "at": [X + 78, top + 42]},
        {"name": f"loader{k}", "symbol": f"ShellPackBar{size}", "at": [BAR_X, _n(cy - BAR_H / 2)]},
        # The count and the pack's size read as one: "3 / 10".
        {"name": f"txt{k}", "at": [count_x, _n(text_top(cy, 22))],
         "shapes": [text(f"/ {size}", 48, 0, 22, 60, "left", True, "#f5f3eeaa")],
         "field": {"text": "0", "size": 22, "bold": True, "width": 44, "align": "right", "color": WHITE}},
        dict(row_button(f"delete_btn{k}", X + PW - 136, _n(cy), CORAL, WHITE,
                        [dict(sh, stroke=CORAL) if sh.get("stroke") == SLATE else sh
                         for sh in moved(icon_trash(WHITE), 0, 1, 1.1)]), visible=False),
        row_button(f"down_btn{k}", X + PW - 70, _n(cy), TEAL, WHITE, moved(icon_download(), 0, 1, 0.75)),
    ]
    return dict(frame, frames=[1, 1]), [dict(c, frames=[1, 1]) for c in kids]


def download_popup():
    x, y, w, h = X, Y, PW, PH
    band_ink = WHITE
    shapes = [rect(0, 0, W, H, DIM)] + card(x, y, w, h, None, "teal")
    kids = [
        localised("h_txt1", "shell.download.title", x + 80, text_top(y + 36, 34), 34, w - 160, bold=True,
                  color=band_ink, frames=[1, 1]),
        localised("h_txt2", "shell.download.about", x + 80, text_top(y + 36, 34), 34, w - 160, bold=True,
                  color=band_ink, frames=[2, 2]),
        localised("conform_txt1", "shell.download.text", x + 40, y + 86, 22, w - 80, color="#f5f3eecc",
                  frames=[1, 1]),
        localised("conform_txt2", "shell.download.abouttext", x + 90, y + 250, 24, w - 180, frames=[2, 2]),
        localised("txt7", "shell.download.aboutdelete", x + 90, y + 370, 24, w - 180, frames=[2, 2]),
        localised("txt8", "shell.download.aboutbox", x + 90, y + 460, 22, w - 180, color="#f5f3eecc",
                  frames=[2, 2]),
    ]
    frames = []
    for k in range(1, 6):
        f, c = pack_row(k)
        frames.append(f)
        kids += c
    box_y = ROW_TOP + 5 * (ROW_H + ROW_GAP) + 28
    kids += [
        {"name": "chk_box", "at": [X + 76, box_y], "symbol": "ShellCheckBox", "frames": [1, 1]},
        localised("txt6", "shell.download.deletedone", X + 108, _n(text_top(box_y, 20)), 20, PW - 180,
                  align="left", color="#f5f3eecc", frames=[1, 1]),
        # The no-internet note, laid over page 1's note while the network is gone.
        localised_plate("txtInfo1", "shell.download.offline", x + 40, _n(text_top(y + 100, 20)), 20, w - 80,
                        [rect(x + 32, y + 80, w - 64, 40, "#3a2a22f2", CORAL, 2, r=20)], bold=True,
                        visible=False, frames=[1, 1]),
        # Its place when no level host is set: nothing can be fetched, connected or not.
        localised_plate("txtInfo2", "shell.download.nohost", x + 40, _n(text_top(y + 100, 20)), 20, w - 80,
                        [rect(x + 32, y + 80, w - 64, 40, "#3a2a22f2", CORAL, 2, r=20)], bold=True,
                        visible=False, frames=[1, 1]),
        dict(round_btn("nextBtn", 640 + 80, y + h - 40, icon_chevron(True), r=24), frames=[1, 1]),
        dict(round_btn("prevBtn", 640 - 80, y + h - 40, icon_chevron(False), r=24), frames=[2, 2]),
        close_btn(x + w - 40, y + 36, "closeBtn"),
    ]
    for p in range(1, PAGES + 1):
        for i in range(PAGES):
            dot = WHITE if i == p - 1 else "#f5f3ee55"
            shapes.append(circle(640 - 12 + 24 * i, y + h - 40, 7, dot, frames=p))
    kids.insert(4, dict(round_icon(icon_cloud_down(), 640, y + 160, 52, scale=1.0), frames=[2, 2]))
    # The rows' frames under everything else of the page.
    return {"frames": PAGES, "shapes": shapes, "children": frames + kids}


def icon_cloud_down():
    return [path("M -30 14 C -44 14 -44 -6 -28 -6 C -28 -22 -6 -28 2 -14 C 8 -26 30 -22 28 -4 "
                 "C 42 -4 42 14 28 14 Z", WHITE, METAL, 2.5),
            poly([(-4, -12), (4, -12), (4, 0), (11, 0), (0, 11), (-11, 0), (-4, 0)], TEAL)]


def symbols():
    out = {"ShellPackStatus": pack_status()}
    for size in sorted({pack_size(k) for k in range(1, 6)}):
        out[f"ShellPackBar{size}"] = pack_bar(size)
    return out
