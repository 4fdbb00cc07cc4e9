"""The four flowers and the four seasons, in the coordinates of the 43 x 57 face.

Any two of a family match, so each family shares a panel and a corner mark: the flowers a rose panel marked with a
blossom, the seasons a sky-blue panel marked with the turning yin and yang.
"""

from style import linear, place
from tile_ink import (AMBER, BARK, BLUE, GREEN, INK, PAPER, RED, around, darker, disc, face_box, group, lighter, line,
                      mirrored, petal, shape, sweep)

ROSE, PINK, VIOLET, ORANGE, LEAF, SEA = "#c2205f", "#f4679a", "#7a35b5", "#e8641a", "#3f9e36", "#1470b4"
PANEL_INSET = 3.5

PANEL_DEFINITIONS = (f'<clipPath id="panel">{face_box(PANEL_INSET, "#000")}</clipPath>'
                     + linear("blush", "#ffd9e0", "#fff1e8") + linear("sky", "#a9dcf7", "#eaf8fb"))


def panel(wash, colour, mark, drawing):
    corner = shape("M3.5 5.6Q3.5 3.5 5.6 3.5H17V10Q17 17 10 17H3.5Z", colour)
    return (face_box(PANEL_INSET, f"url(#{wash})") + group('clip-path="url(#panel)"', drawing)
            + face_box(PANEL_INSET, "none", colour, 1.2) + corner + place(9.8, 9.8, mark))


def leaf(x, y, length, width, angle, colour=GREEN):
    return place(x, y, shape(petal(length, width), colour, darker(colour, 0.3), 0.4),
                 line(f"M0 -1V{-length * 0.75:g}", lighter(colour, 0.55), 0.5), rotate=angle)


def plum_blossom():
    """Of radius 10 about the origin."""
    return (around(5, disc(0, -5.7, 4.3, RED, darker(RED, 0.3), 0.5)) + around(5, disc(0, -4.4, 3, "#ee4f55"))
            + disc(0, 0, 3, "#ee4f55") + around(10, line("M0 0V-4.2", PAPER, 0.45), disc(0, -4.6, 0.65, "#ffe27a"))
            + disc(0, 0, 1.7, AMBER))


def plum():
    boughs = (([(6, 56), (20, 46), (12, 36), (29, 22)], [5.5, 3, 2]), ([(28, 23), (34, 16), (32, 7)], [2.4, 0.8]),
              ([(13, 48), (30, 49), (36, 38)], [3, 2, 0.8]), ([(17, 38), (9, 32), (8, 23)], [2.2, 0.7]))
    buds = "".join(disc(x, y, 1.9, RED, darker(RED, 0.3), 0.4) for x, y in ((32, 7.6), (8, 23), (36.2, 37.4)))
    blossoms = "".join(place(x, y, plum_blossom(), scale=size, rotate=angle)
                       for x, y, size, angle in ((26.5, 21.5, 1.05, 12), (13.5, 36, 0.76, -20), (29.5, 44.5, 0.7, 30)))
    return "".join(shape(sweep(*bough), BARK) for bough in boughs) + buds + blossoms


def orchid_blossom():
    """Of radius 14 about the origin."""
    def lobe(angle, length, width, colour):
        return place(0, 0, shape(petal(length, width), colour, darker(VIOLET, 0.3), 0.5),
                     shape(petal(length * 0.7, width * 0.25), lighter(VIOLET, 0.75)), rotate=angle)
    sepals = "".join(lobe(angle, 14.5, 7, VIOLET) for angle in (0, 138, -138))
    wings = "".join(lobe(angle, 14.5, 10.5, lighter(VIOLET, 0.22)) for angle in (72, -72))
    lip = shape("M0 -2.6C3 -2.6 4.4 0 3.8 2.6C3.4 5 1.4 6 0 7.6C-1.4 6 -3.4 5 -3.8 2.6C-4.4 0 -3 -2.6 0 -2.6Z", PAPER)
    freckles = mirrored(disc(1.7, 3.2, 0.55, ROSE)) + disc(0, 4.8, 0.55, ROSE)
    return sepals + wings + lip + disc(0, 0.2, 2, AMBER) + freckles


def orchid():
    blades = (([(20, 55), (15, 36), (4, 33)], GREEN), ([(21, 55), (28, 36), (39, 37)], GREEN),
              ([(20, 55), (13, 43), (5, 47)], LEAF), ([(21, 55), (29, 44), (38, 49)], LEAF))
    return (line("M20.5 54Q19 38 23 26", GREEN, 1.5)
            + "".join(shape(sweep(course, [1.5, 7, 0]), colour) for course, colour in blades)
            + place(23, 26, orchid_blossom(), scale=1.02, rotate=8))


def chrysanthemum():
    rust = "#a8480c"
    whorls = ((18, 14.5, 3.9, "#f08a12"), (14, 11.2, 3.7, "#fbb321"), (10, 7.4, 3.3, "#ffdb55"))

    def whorl(count, length, width, colour):
        floret = f"M0 0V{width / 2 - length:g}"
        return around(count, line(floret, rust, width)) + around(count, line(floret, colour, width - 1))
    head = "".join(whorl(*ring) for ring in whorls) + disc(0, 0, 2.6, rust)
    return (line("M23 30Q20 44 22 55", GREEN, 1.8) + leaf(21, 51, 17, 7.5, -58) + leaf(21.5, 52, 17.5, 7.5, 60, LEAF)
            + place(23, 27, head))


def lotus():
    def lobe(angle, length, colour):
        return place(0, 0, shape(petal(length, 10), colour, darker(ROSE, 0.1), 0.6),
                     shape(petal(length * 0.72, 4.6), lighter(colour, 0.6)), rotate=angle)
    bloom = (mirrored(lobe(80, 16.5, "#e23e7c"), lobe(22, 23, "#e23e7c"), lobe(48, 21, PINK)) + lobe(0, 24.5, PINK))
    pad = (shape("M0 0L-4 4.6C-20 3.6 -20 -4.6 0 -4.8C20 -4.6 20 4.6 2 4.8Z", GREEN, darker(GREEN, 0.3))
           + line("M-11 1L0 0L11 1.4M-9 -2.4L0 0L9 -2.4", lighter(GREEN, 0.5), 0.5))
    return place(21.5, 46.5, pad) + line("M21.5 38V46.5", LEAF, 1.8) + place(21.5, 38, bloom)


def spring():
    """A butterfly over new shoots."""
    wings = mirrored(
        shape("M0 0C7 -1 14 3 11.6 9C10 13.4 2.4 13 0 3Z", "#a5d63a", darker(GREEN, 0.35), 1),
        shape("M0 0C2 -8 10 -14 15.4 -12C17.6 -7 14 2.4 0 1.6Z", LEAF, darker(GREEN, 0.35), 1),
        shape("M2.6 -1C5 -6 9 -9.6 12.6 -9.6C13 -5.6 10 -1.2 2.6 -1Z", "#e6f57a"), disc(10, -6.2, 1.5, GREEN),
        disc(7, 7, 2.2, PAPER), disc(7, 7, 1.2, ROSE), line("M0 -4Q1 -10 4 -12", INK, 0.6), disc(4, -12, 0.8, INK))
    butterfly = wings + place(0, 9.5, shape(petal(14, 3.2), INK)) + disc(0, -4.2, 1.7, INK)
    shoots = "".join(leaf(x, 54, size, 3.8, -32, LEAF) + leaf(x, 54, size, 3.8, 30)
                     for x, size in ((10, 8), (21.5, 9.5), (33, 8)))
    return shoots + place(21.5, 31.5, butterfly, scale=0.98, rotate=-6)


def summer():
    """The sun over the sea."""
    rays = around(12, shape("M-2.5 -9Q-1.6 -12 0 -15.4Q1.6 -12 2.5 -9Z", AMBER, darker(ORANGE, 0.1), 0.45))
    sun = rays + disc(0, 0, 9, RED, "#ffe27a", 0.9) + disc(-0.9, -0.9, 6.6, "#e8432c")
    wave = disc(0, 0, 7, SEA, PAPER, 0.8) + disc(0, 0, 4.6, "none", lighter(SEA, 0.6), 0.8)
    rows = ((46, (3.5, 15.5, 27.5, 39.5)), (50.5, (9.5, 21.5, 33.5)), (55, (3.5, 15.5, 27.5, 39.5)))
    return place(22.5, 27.5, sun) + "".join(place(x, y + 1.5, wave) for y, columns in rows for x in columns)


def maple_leaf(colour):
    """Seven toothed lobes that reach 21 from the origin."""
    lobe = "M0 1L3.6 -8L5 -12L3.2 -11.6L3.2 -15.6L1.8 -15L0 -21L-1.8 -15L-3.2 -15.6L-3.2 -11.6L-5 -12L-3.6 -8Z"

    def lobes(*body):
        return "".join(place(0, 0, *body, rotate=angle, scale=size) for angle, size in
                       ((0, 1), (42, 0.9), (-42, 0.9), (84, 0.72), (-84, 0.72), (128, 0.45), (-128, 0.45)))
    return (line("M0 0Q0 8 2.6 13", BARK, 1.3) + lobes(line(lobe, darker(colour, 0.45), 1.1))
            + lobes(shape(lobe, colour)) + lobes(line("M0 0V-16", "#ffd66b", 0.7)))


def autumn():
    return (place(32, 9.5, maple_leaf(AMBER), scale=0.3, rotate=140)
            + place(20.8, 35.5, maple_leaf("#dd4a14"), scale=1.08, rotate=10))


def winter():
    """A snowflake over a drift."""
    arm = "M0 0V-15M-3.4 -13L0 -10L3.4 -13M0 -5.6L4.85 -2.8"
    flake = (around(6, line(arm, PAPER, 3.7)) + around(6, line(arm, BLUE, 2)) + disc(0, 0, 2.2, PAPER, BLUE, 1))
    drift = shape("M0 50Q11 44 22 50Q33 45 43 48V57H0Z", "#ffffff", lighter(SEA, 0.45), 0.6)
    snow = "".join(disc(x, y, 1.1, "#ffffff") for x, y in ((24, 7.5), (34, 10), (30, 14), (7.5, 42)))
    return drift + snow + place(21.8, 30.5, flake)


def flower(number):
    mark = around(5, disc(0, -3, 2.15, PAPER)) + disc(0, 0, 1.6, AMBER, ROSE, 0.6)
    return panel("blush", ROSE, mark, (plum, orchid, chrysanthemum, lotus)[number - 1]())


def season(number):
    yin = shape("M0 -4.5A4.5 4.5 0 0 1 0 4.5A2.25 2.25 0 0 1 0 0A2.25 2.25 0 0 0 0 -4.5Z", INK)
    mark = disc(0, 0, 5.1, PAPER) + yin + disc(0, -2.25, 0.8, INK) + disc(0, 2.25, 0.8, PAPER)
    return panel("sky", SEA, mark, (spring, summer, autumn, winter)[number - 1]())
