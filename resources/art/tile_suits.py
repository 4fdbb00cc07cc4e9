"""The symbols of the three suits, the winds and the dragons, in the coordinates of the 43 x 57 face.

Corner marks stand at the upper left, the one corner that a neighbour on a higher layer never hides.
"""

from style import place
from tile_ink import (AMBER, BARK, BLUE, GREEN, INK, MIDDLE_X, MIDDLE_Y, PAPER, RED, around, box, darker, disc, glyph,
                      group, label, lighter, line, mirrored, petal, shape)


def grid(columns, rows, colours):
    """(x, y, colour) for each crossing, row by row; `colours` has one letter of R, G and B for each."""
    inks = {"R": RED, "G": GREEN, "B": BLUE}
    spots = [(x, y) for y in rows for x in columns]
    return [(x, y, inks[letter]) for (x, y), letter in zip(spots, colours)]


# For each count: the radius of a circle, and where the circles lie.
CIRCLES = {
    2: (11.2, grid([21.5], [16.2, 40.8], "GB")),
    3: (8.4, [(12.2, 12.8, BLUE), (21.5, 28.5, RED), (30.8, 44.2, GREEN)]),
    4: (8.3, grid([12.4, 30.6], [16.5, 40.5], "BGGB")),
    5: (7.5, grid([11.6, 31.4], [12.8, 44.2], "BGGB") + [(21.5, 28.5, RED)]),
    6: (7.1, grid([13.4, 29.6], [11.3, 30.7, 45.8], "GGRRRR")),
    7: (5.7, [(9.8, 9.8, GREEN), (21.5, 14.6, GREEN), (33.2, 19.4, GREEN)] + grid([14.6, 28.4], [34.8, 47.2], "RRRR")),
    8: (5.9, grid([14.2, 28.8], [9.9, 22.3, 34.7, 47.1], "BBBBBBBB")),
    9: (5.7, grid([9.5, 21.5, 33.5], [12.5, 28.5, 44.5], "BBBRRRGGG")),
}

# For each count: the length and width of a cane, and where the canes stand.
BAMBOOS = {
    2: (22.5, 9.4, grid([21.5], [16, 41], "BG")),
    3: (22.5, 8.8, [(21.5, 16, BLUE)] + grid([12, 31], [41], "GG")),
    4: (22.5, 8.8, grid([12.5, 30.5], [16, 41], "BGGB")),
    5: (22.5, 7.6, grid([9.6, 33.4], [16, 41], "GBBG") + [(21.5, 28.5, RED)]),
    6: (22.5, 7.4, grid([9.8, 21.5, 33.2], [16, 41], "GGGBBB")),
    7: (14.4, 7, [(21.5, 11.7, RED)] + grid([9.8, 21.5, 33.2], [28.5, 45.3], "GBGGBG")),
    9: (14.4, 7, grid([9.8, 21.5, 33.2], [11.7, 28.5, 45.3], "GRBGRBGRB")),
}


def rosette(radius, colour):
    """One circle about the origin. Small ones get a plainer heart, which keeps their colour strong."""
    if radius > 7:
        heart = around(6, place(0, -0.6, shape(petal(5, 2.3), lighter(colour, 0.85)))) + disc(0, 0, 1.9, AMBER, colour)
    else:
        heart = around(5, disc(0, -1.9, 1.35, PAPER)) + disc(0, 0, 1.2, AMBER)
    rings = disc(0, 0, 9.7, colour, darker(colour, 0.25), 0.6) + disc(0, 0, 6.7, "none", PAPER, 1.05)
    return place(0, 0, rings, heart, scale=radius / 10)


def great_circle():
    """The one of circles, of radius 18 about the origin."""
    return (around(20, disc(0, -15.4, 2.6, GREEN)) + disc(0, 0, 16, GREEN)
            + around(20, disc(0, -15.2, 0.85, PAPER))
            + disc(0, 0, 12.7, BLUE, PAPER, 1.1)
            + around(12, place(0, -5, shape(petal(6.7, 3.6), PAPER), shape(petal(4.9, 1.5), BLUE)))
            + around(12, disc(0, -10.9, 0.6, AMBER), start=15)
            + disc(0, 0, 6.7, RED, PAPER, 0.9)
            + around(8, shape(petal(5.3, 2), lighter(AMBER, 0.45))) + disc(0, 0, 1.6, AMBER, RED, 0.7))


def circles(count):
    if count == 1:
        return place(MIDDLE_X, MIDDLE_Y, great_circle())
    radius, spots = CIRCLES[count]
    return "".join(place(x, y, rosette(radius, colour)) for x, y, colour in spots)


def cane(length, width, colour):
    """An upright piece of bamboo about the origin: two waisted joints between three knots."""
    knot = width * 0.34
    reach, flare, waist = (length - knot) / 2, width * 0.46, width * 0.2
    joint = (f"M{-flare:g} 0Q{-waist:g} {reach / 2:g} {-flare:g} {reach:g}"
             f"H{flare:g}Q{waist:g} {reach / 2:g} {flare:g} 0Z")
    groove = line(f"M0 {knot * 0.95:g}V{reach - knot * 0.95:g}", lighter(colour, 0.8), width * 0.13)
    ring = (box(-width / 2, -knot / 2, width, knot, knot / 2, darker(colour, 0.15))
            + line(f"M{-width * 0.3:g} {-knot * 0.1:g}H{width * 0.3:g}", lighter(colour, 0.5), knot * 0.2))
    return ("".join(place(0, y, shape(joint, colour), groove) for y in (-reach, 0))
            + "".join(place(0, y, ring) for y in (-reach, 0, reach)))


def eight_canes():
    """A W over an M."""
    def gate(colour):
        return mirrored(place(5.3, -0.3, cane(21, 5.8, colour), rotate=-24), place(14.5, 0, cane(22.5, 6.2, colour)))
    return place(MIDDLE_X, 16, gate(GREEN)) + place(MIDDLE_X, 41, group('transform="scale(1 -1)"', gate(BLUE)))


def plume(length, angle):
    """A feather of the peacock's train, with its eye."""
    vane = f"M0 0C1.5 {-length * 0.4:g} 4.2 {8 - length:g} 3.7 {4 - length:g}Q3 {0.8 - length:g} 0 {-length - 0.6:g}"
    return place(0, 0, mirrored(shape(vane, GREEN), line(vane, darker(GREEN, 0.4), 0.45)),
                 line(f"M0 0V{6 - length:g}", lighter(GREEN, 0.55), 0.5),
                 disc(0, 4.1 - length, 2.4, AMBER), disc(0, 4.4 - length, 1.4, BLUE), rotate=angle)


def peacock():
    """The one of bamboos: the bird sits on a cane and lets its train hang."""
    perch = (place(18, 35.5, cane(29, 4.4, GREEN), rotate=80)
             + "".join(place(8.5, 37.5, shape(petal(size, 3.2), "#3d9c3f"), rotate=angle)
                       for size, angle in ((11, 197), (12, 168))))
    train = place(25, 25, *(plume(length, angle) for length, angle in
                            ((24, 150), (26.5, 198), (28, 166), (28.5, 182), (18, 152), (19.5, 191), (20.5, 171))))
    legs = line("M16.5 28L15.6 34.6M14 35.2L15.6 34.4L17 35M20 28L19.6 34M18.2 34.6L19.6 33.8L21 34.2", BARK, 0.9)
    body = shape("M10 10.6C10.4 7.4 15.6 7 16.6 10.6C17.4 13.4 14.8 15.6 16.4 17.6C22 16 28 20 29.5 29"
                 "C24 31.5 15 31 11.4 26C8.4 21.6 11 17.6 12.4 14.6C12.8 13.4 11.6 12.8 10 12.4Z", BLUE)
    breast = line("M12.6 18.5C11 22 12.4 25.6 15.5 27.6", lighter(BLUE, 0.5), 0.8)
    quills = "".join(place(18.5, 22.5, shape(petal(length, 4.8), RED, darker(RED, 0.4), 0.45), rotate=angle)
                     for length, angle in ((19.5, 44), (21.5, 60), (20.5, 76), (17, 93), (13, 111)))
    coverts = "".join(place(16.5, 23, shape(petal(10.5, 4.2), AMBER, darker(RED, 0.2), 0.45), rotate=angle)
                      for angle in (52, 102, 77))
    crest = "".join(place(14, 9, line("M0 0V-4", BLUE, 0.55), disc(0, -4.6, 1.1, RED), rotate=angle)
                    for angle in (-8, 26, 60))
    head = shape("M10.4 10L5.6 12L10.4 12.6Z", AMBER, BARK, 0.3) + disc(12.8, 10.6, 1, INK, PAPER, 0.7)
    return perch + train + legs + crest + body + breast + quills + coverts + head


def bamboos(count):
    if count == 1:
        return peacock()
    if count == 8:
        return eight_canes()
    length, width, spots = BAMBOOS[count]
    return "".join(place(x, y, cane(length, width, colour)) for x, y, colour in spots)


def characters(count):
    return (glyph("一二三四五六七八九"[count - 1], 26.8, 15, 24, 23, INK, weight=3.6)
            + glyph("萬", MIDDLE_X, 39.6, 35, 28, RED, weight=1.4)
            + label(count, 8, 15.4, 15.5, BLUE))


def wind(number):
    return (glyph("東南西北"[number - 1], MIDDLE_X, 34.6, 37, 37, INK)
            + label("ESWN"[number - 1], 10 if number == 3 else 8.6, 15, 15, RED))


def white_dragon():
    """An empty frame with a key pattern in its corners."""
    key = line("M0 -16.6H5.4V-12.6H9.8V-16.6H7.6M9.8 -12.6H7.6V-9.6H9.8V0", BLUE, 1.2)
    frame = box(-14.3, -21.2, 28.6, 42.4, 2, "none", BLUE, 3.6)
    return place(MIDDLE_X, MIDDLE_Y, frame, around(2, mirrored(key)))


def dragon(number):
    if number == 1:
        return glyph("中", MIDDLE_X, MIDDLE_Y, 42, 48, RED, weight=4)
    if number == 2:
        return glyph("發", MIDDLE_X, MIDDLE_Y, 36.5, 45, GREEN, weight=2)
    return white_dragon()
