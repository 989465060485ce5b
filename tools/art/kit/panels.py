"""The game's cards and pills: a panel's card with its band, the look of the
pill buttons. The shell's panels and every level's start card and buttons
are drawn with these, so they are the same everywhere."""

from kit.shapes import *  # noqa: F401,F403

PILL_KINDS = {
    "teal": ("#5cc9bb", TEAL, TEAL_D, WHITE),
    "slate": (DUSK, SLATE, WHITE, WHITE),
    "gold": ("#f7d77f", GOLD, GOLD_D, INK),
    "coral": ("#ee7a57", CORAL, CORAL_D, WHITE),
}


def pill_shapes(w, h, kind="teal", hit=True):
    """A pill drawn from its top left, with its shadow and a hit area of at least 56 x 56."""
    top, fill, edge, _ = PILL_KINDS[kind]
    s = [rect(0, 5, w, h, "#00000055", r=h / 2),
         rect(0, 0, w, h, vgrad(0, h, top, fill), edge, 3, r=h / 2)]
    if hit:
        hw, hh = max(w, MIN_HIT), max(h, MIN_HIT)
        s.append(rect((w - hw) / 2, (h - hh) / 2, hw, hh, hit=True))
    return s


def card(x, y, w, h, title, band="gold", band_h=72):
    """A panel's card; `title` is the text key drawn in its band, and with
    none the band is left for a named localised title."""
    band_fill = vgrad(y, band_h, "#f7d77f", GOLD) if band == "gold" else vgrad(y, band_h, "#5cc9bb", TEAL)
    band_edge = GOLD_D if band == "gold" else TEAL_D
    ink = INK if band == "gold" else WHITE
    s = [
        rect(x, y + 10, w, h, "#00000066", r=16),
        rect(x, y, w, h, vgrad(y, h, "#364759", SLATE), None, r=16),
        path(top_rounded(x, y, w, band_h, 16), band_fill),
        line(x + 2, y + band_h, x + w - 2, y + band_h, band_edge, 3),
    ]
    if title:
        s.append(text(title, x + 80, text_top(y + band_h / 2, 34), 34, w - 160, bold=True, color=ink, is_key=True))
    s.append(rect(x, y, w, h, None, SLATE_D, 3, r=16))
    return s
