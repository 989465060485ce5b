"""The art kit: what every level's art script is built from.

    shapes    the palette and the shapes, and moving them (shared with the shell's art)
    panels    the panel card and the pills' look (shared with the shell's art)
    draw      placing children, pictures, textures, colour helpers
    texts     the game's languages and a level's texts (JSON under texts/)
    geometry  the stage and the inventory strip (assets/common/inventory.json)
    room      room shells: wall, floor, light, shadows, scenery, close-up backdrops
    items     item icons, the item picture symbol, loose objects
    props     buttons, edge arrows and doorways, close-up badges, sparkle holders,
              messages, openers, drop targets, reveals, notes and clue boards
    locks     puzzle faces and boards: dials, gauges, button panels, keypads,
              toggles, cell grids, sliding tiles, cards, dot patterns, counters
    hints     the hint overlays of the room clip, made from level.json
    library   a level's library: its symbols, sounds and texts, written reproducibly

It imports nothing outside itself: the shell's art takes the shapes, cards
and pills from here. See README.md beside this package for how a level
script is written.
"""
