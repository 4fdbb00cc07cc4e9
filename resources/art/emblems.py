"""The pictures that stand for the game: its logo and icon, the two mode cards, the spinner and the maker's badge."""

from style import (GOLD, GOLD_DEEP, GOLD_LIGHT, IVORY_DEEP, IVORY_LIGHT, JADE, JADE_DEEP, JADE_LIGHT, LACQUER,
                   LACQUER_LIGHT, NIGHT, NIGHT_DEEP, NIGHT_LIGHT, blur, linear, place, radial, svg)
from tile_ink import (FACE_HEIGHT, FACE_WIDTH, INK, RED, around, box, disc, faded, group, label, line, mirrored, petal,
                      shape, sweep)
from tiles import DEFINITIONS, DEPTH_X, DEPTH_Y, HEIGHT, WIDTH, shadow, tile

OUTLINE = "#2a0d08"

PAINTS = "".join([
    DEFINITIONS, blur("soft", 2),
    linear("gold", GOLD_LIGHT, GOLD, "#b07c26", "#f0cc70", towards=(0.3, 1)),
    linear("lacquer", "#d23a30", LACQUER, "#7d151a"),
    radial("lamp", (0, "#ffd978", 0.55), (0.55, "#ffc850", 0.2), (1, "#ffc850", 0)),
    radial("night", "#1f5f8f", NIGHT_LIGHT, NIGHT, centre=(0.5, 0.38), radius=0.65),
    radial("baize", JADE, "#0b5744", "#04271f", centre=(0.5, 0.38), radius=0.65),
])

# The logo's own alphabet, 60 high with the baseline at y = 0. Each stroke is a course and its widths, as in `sweep`.
LETTERS = {
    "M": [([(13, -68), (13, -25), (-3, 3)], [14, 14, 5]), ([(14, -65), (26, -42), (35, -12)], [12, 19, 3]),
          ([(57, -65), (46, -42), (35, -12)], [10, 12, 3]), ([(58, -68), (57, -30), (62, -1)], [15, 10, 17])],
    "A": [([(23, -55), (15, -24), (2, -1)], [9, 8, 9]), ([(24, -56), (33, -26), (44, -1)], [12, 10, 15]),
          ([(9, -14), (22, -17), (37, -16)], [7, 7, 8])],
    "H": [([(7, -57), (9, -28), (6, 0)], [16, 8, 15]), ([(38, -57), (36, -28), (39, 0)], [16, 8, 15]),
          ([(7, -26), (22, -30), (38, -30)], [10, 8, 10])],
    "J": [([(14, -57), (13, -15), (26, 23), (-24, 14)], [16, 9, 22, 2])],
    "N": [([(6, -57), (8, -28), (5, 0)], [13, 7, 13]), ([(7, -56), (21, -27), (39, -1)], [14, 14, 12]),
          ([(41, -57), (38, -28), (40, 0)], [13, 7, 11])],
    "G": [([(50, -57), (30, -72), (6, -59), (6, -31)], [15, 7, 13, 15]),
          ([(6, -32), (6, -4), (28, 1), (48, -10)], [15, 15, 10, 9]),
          ([(45, -31), (44, -10), (49, 11)], [13, 15, 5]), ([(28, -29), (41, -32), (55, -31)], [6, 10, 10])],
}
WORD = (("M", 26), ("A", 103), ("H", 161), ("J", 207), ("N", 296), ("G", 348))
COIN_X, COIN_Y = 263, -28


def dropped(*body, opacity=0.5):
    """The soft shadow of some dark shapes."""
    return group(f'opacity="{opacity}" filter="url(#soft)"', place(0.5, 2, *body))


def loose_tile(name, x, y, scale=1, rotate=0):
    """A tile centred on (x, y), with a shadow."""
    centred = place(-WIDTH / 2, -HEIGHT / 2, dropped(box(0, 1, WIDTH, HEIGHT - 1, 9, "#000")), tile(name))
    return place(x, y, centred, scale=scale, rotate=rotate)


def sparkle(x, y, radius):
    return place(x, y, shape("M0 -10Q1 -1 10 0Q1 1 0 10Q-1 1 -10 0Q-1 -1 0 -10Z", "#fffbe0"), scale=radius / 10)


def cloud(fill, edge):
    """A lucky cloud, about 90 wide, that trails off to the right."""
    body = ("M-22 12C-36 12 -36 -7 -23 -7C-23 -22 -1 -25 4 -12C13 -18 25 -12 24 -2C36 -4 42 6 58 1"
            "C50 13 36 9 26 11C12 17 -6 12 -22 12Z")
    curls = ("M4 -12C8 -2 -2 5 -9 1C-15 -3 -11 -12 -5 -9C-3 -8 -3 -5 -6 -5"
             "M-23 -7C-16 -6 -15 4 -21 5C-25 5 -26 1 -23 0M24 -2C23 6 12 7 11 1C11 -3 16 -4 17 -1")
    return shape(body, fill, edge, 1.8) + line(curls, edge, 1.5)


def plaque(half_width, half_height):
    """A lacquer name board with notched corners, about the origin."""
    w, h = half_width, half_height
    path = (f"M{6 - w} {-h}H{w - 6}q0 5 6 5q2 {h - 8} 6 {h - 5}q-4 3 -6 {h - 5}q-6 0 -6 5H{6 - w}"
            f"q0 -5 -6 -5q-2 {8 - h} -6 {5 - h}q4 -3 6 {5 - h}q6 0 6 -5Z")
    return dropped(shape(path, "#000")) + line(path, OUTLINE, 5) + shape(path, "url(#lacquer)", "url(#gold)", 2.2)


def gilt_label(text, x, baseline, size, spacing):
    return (label(text, x, baseline + size * 0.04, size, OUTLINE, 17, spacing)
            + label(text, x, baseline, size, GOLD_LIGHT, 3, spacing))


def word_shape(colour, spread):
    """MAHJONG in one colour, grown by `spread` all round. Its O is a coin."""
    def letter(name):
        return "".join(shape(sweep(*stroke), colour, colour, 2 * spread) for stroke in LETTERS[name])
    return ("".join(place(x, 0, letter(name)) for name, x in WORD)
            + disc(COIN_X, COIN_Y, 21.5, "none", colour, 10 + 2 * spread))


def gilt_word():
    """The word cast in gold: outline, thickness, then a face with a bright and a dark bevel."""
    depths = [(step * 0.4, step) for step in range(6, 0, -1)]
    outline = "".join(place(x, y, word_shape(OUTLINE, 4.2)) for x, y in [depths[0], depths[3], (0, 0)])
    sides = "".join(place(x, y, word_shape("#8f4a12" if y < 4 else "#6b2f0c", 1)) for x, y in depths)
    metal = linear("cast", "#fff6c4", (0.3, "#ffdf6e"), (0.52, "#f7bd35"), (0.6, "#e59a1c"), (0.8, "#ffd45a"), GOLD)
    bevel = ('<filter id="bevel" color-interpolation-filters="sRGB">'
             '<feOffset in="SourceAlpha" dx="1.1" dy="1.4" result="lowered"/>'
             '<feOffset in="SourceAlpha" dx="-1.2" dy="-1.4" result="raised"/>'
             '<feFlood flood-color="#b86a10"/><feComposite in2="raised" operator="out" result="shade"/>'
             '<feFlood flood-color="#fffde8"/><feComposite in2="lowered" operator="out"/>'
             '<feComposite in2="shade"/><feComposite in2="SourceGraphic" operator="atop"/></filter>')
    face = group('filter="url(#bevel)"', group('mask="url(#word)"', box(10, -78, 404, 106, 0, "url(#cast)")))
    heart = place(COIN_X, COIN_Y, disc(0, 0, 15.6, JADE, OUTLINE, 1.6),
                  around(8, shape(petal(13, 6), JADE_LIGHT), start=22.5),
                  around(8, shape(petal(13.4, 6), IVORY_LIGHT, JADE_DEEP, 0.8)), disc(0, 0, 4, RED, GOLD_LIGHT, 1.2))
    return (metal + bevel + f'<mask id="word">{word_shape("#fff", 1)}</mask>' + dropped(outline)
            + outline + sides + face + heart)


def logo():
    hand = (("flower4", -2), ("characters8", 2), ("bamboo1", -1), ("circle1", 1), ("dragon1", 0))
    fan = "".join(place(0, 0, loose_tile(name, 0, -152, scale=1.08), rotate=slot * 16.5) for name, slot in hand)
    clouds = mirrored(place(136, 85, cloud("url(#jade)", GOLD), scale=0.95))
    return svg(420, 200, PAINTS, place(211, 193, fan), place(210, 0, clouds),
               place(-3, 163.5, gilt_word()), place(210, 84, plaque(70, 14), gilt_label("TOVALY", 0, 8.2, 23, 22)),
               sparkle(31, 96, 9), sparkle(279, 117, 7), sparkle(396, 103, 6))


def sea_pattern():
    """Rows of overlapping waves in faint gold, enough to fill a card."""
    wave = disc(0, 0, 20, "#000") + "".join(disc(0, 0, radius, "none", "#fff", 1) for radius in (20, 14, 8))
    waves = "".join(place(column * 40 + row % 2 * 20 - 10, row * 11, wave) for row in range(20) for column in range(7))
    return f'<mask id="waves">{waves}</mask>' + group('mask="url(#waves)"', faded(0.13, box(8, 8, 204, 178, 12, GOLD)))


def card(ground, *scene):
    """A lacquer card in a gold rim. The game writes the mode's name in the dark band at its foot."""
    band = shape("M6 186H214V219Q214 234 199 234H21Q6 234 6 219Z", NIGHT_DEEP) + line("M6 186H214", GOLD, 1.6)
    corners = place(110, 0, mirrored(line("M60 14H86V24H96V14H90V20H96V50", GOLD, 1.3)))
    rim = box(4.5, 4.5, 211, 231, 15.5, "none", "url(#gold)", 4.4) + box(7, 7, 206, 226, 13, "none", OUTLINE, 1)
    return svg(220, 240, PAINTS, box(1, 1, 218, 238, 19, OUTLINE), box(5, 5, 210, 230, 15, f"url(#{ground})"),
               sea_pattern(), disc(110, 100, 96, "url(#lamp)"), corners, band, rim, *scene)


def stacked_layer(level, cells):
    """Tiles at (column, row, name), with the shadows that they cast, as the game would draw them."""
    spots = [(column * FACE_WIDTH - level * DEPTH_X, row * FACE_HEIGHT - level * DEPTH_Y, name)
             for column, row, name in cells]
    return ("".join(place(x, y, shadow()) for x, y, _ in spots)
            + "".join(place(x, y, tile(name)) for x, y, name in spots))


def classic_card():
    layers = ([(0, 0, "wind1"), (1, 0, "circle4"), (2, 0, "bamboo6"), (3, 0, "dragon2"),
               (0, 1, "season3"), (1, 1, "characters5"), (2, 1, "circle5"), (3, 1, "flower4")],
              [(1.1, 0.55, "circle1"), (2.1, 0.55, "bamboo1")])
    return card("baize", place(19, 38, *(stacked_layer(*layer) for layer in enumerate(layers)), scale=1.03))


def memory_card():
    def spot(column, row):
        return 50 + 60 * column, 60 + 76 * row
    backs = "".join(loose_tile("back", *spot(*cell)) for cell in ((0, 0), (2, 0), (1, 1), (2, 1)))
    pair = "".join(disc(*spot(*cell), 46, "url(#lamp)") + loose_tile("bamboo1", *spot(*cell), scale=1.16, rotate=tilt)
                   for cell, tilt in (((1, 0), 6), ((0, 1), -7)))
    return card("night", backs, pair, sparkle(20, 104, 8), sparkle(141, 24, 8), sparkle(82, 98, 6))


def die(pips):
    """A die 30 wide about the origin; `pips` are (column, row), each from -1 to 1."""
    return (box(-15, -15, 32, 33, 7, IVORY_DEEP, OUTLINE, 1.6) + box(-14.2, -14.2, 28, 28, 6, IVORY_LIGHT)
            + "".join(disc(7.4 * x, 7.4 * y, 2.9, RED if (x, y) == (0, 0) else INK) for x, y in pips))


def puzzle_piece():
    path = "M-14 -14H-4C-10 -26 10 -26 4 -14H14V-4C26 -10 26 10 14 4V14H4C9 3 -9 3 -4 14H-14V4C-3 9 -3 -9 -14 -4Z"
    return (place(1.2, 2.2, shape(path, JADE_DEEP, OUTLINE, 1.6)) + shape(path, JADE_LIGHT, OUTLINE, 1.4)
            + line("M-11 -8V-11H-7M-2.4 -19Q-1 -21 1.4 -20.4", "#d9fff0", 1.3))


def promo_badge():
    seal = (around(20, disc(0, -41, 7.4, OUTLINE)) + around(20, disc(0, -41, 6, GOLD), disc(0, -42, 3, GOLD_LIGHT))
            + disc(0, 0, 42, "url(#gold)") + disc(0, 0, 38, "url(#night)", OUTLINE, 1.2)
            + faded(0.16, around(12, shape("M0 0L-4.8 -37H4.8Z", GOLD_LIGHT))))
    five = [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)]
    name = plaque(46, 17) + gilt_label("TOVALY", 0, -0.8, 17, 10) + gilt_label("GAMES", 0, 12.8, 15, 18)
    return svg(112, 100, PAINTS, place(56, 50, seal), place(70, 34, puzzle_piece(), scale=0.8, rotate=14),
               place(41, 33, die(five), scale=0.82, rotate=-14), sparkle(55, 17, 4.5), place(56, 66, name))


def preloader():
    """Two golden brush strokes that chase each other round a jade blossom."""
    comet = shape(sweep([(0, -21), (-26.5, -21), (-28.5, 15), (-7, 20.4)], [6.6, 6, 2, 0]), "url(#inlay)")
    blossom = (disc(0, 0, 13, JADE, GOLD, 1.2) + around(8, shape(petal(10.6, 4.4), IVORY_LIGHT, JADE_DEEP, 0.6))
               + disc(0, 0, 3, LACQUER_LIGHT, GOLD_LIGHT, 0.9))
    return svg(56, 56, PAINTS, place(28, 28, disc(0, 0, 27, NIGHT_DEEP, GOLD_DEEP, 1),
                                     around(2, comet, disc(0, -21, 3.4, GOLD_LIGHT)), blossom))


def icon():
    return svg(64, 64, PAINTS, box(1.5, 1.5, 61, 61, 13, "url(#night)", "url(#gold)", 2),
               disc(32, 32, 29, "url(#lamp)"), loose_tile("back", 23.5, 31, scale=0.62, rotate=-15),
               loose_tile("dragon1", 37.5, 33, scale=0.76, rotate=8))


def pictures():
    return {"sprites/logo": logo(), "sprites/icon": icon(), "sprites/ui/preloader": preloader(),
            "sprites/ui/mode_classic": classic_card(), "sprites/ui/mode_memory": memory_card(),
            "sprites/ui/promo_badge": promo_badge()}
