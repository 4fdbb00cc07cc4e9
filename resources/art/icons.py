"""The interface's symbols: one-colour glyphs for buttons, and full-colour emblems that stand on their own.

A glyph is a stencil about 24 design pixels across, centred on the origin: white is kept and black is cut away.
`embossed` casts it in ivory. This module also has the drawing shorthand and the paints that the controls, panels and
flags share, which is what makes them one family.
"""

import math

from style import (GOLD, GOLD_DEEP, GOLD_LIGHT, IVORY, IVORY_DEEP, IVORY_LIGHT, JADE, JADE_DEEP, JADE_LIGHT, LACQUER,
                   LACQUER_DEEP, LACQUER_LIGHT, NIGHT, NIGHT_DEEP, NIGHT_LIGHT, linear, place, radial, svg)

KEEP, CUT = "#fff", "#000"
BRONZE = "#3d2506"  # The dark edge of everything gold.
RIM, BEVEL, GILT, PEARL, GLOSS = (f"url(#{name})" for name in ("rim", "bevel", "gilt", "pearl", "gloss"))
RED, GREEN, BLUE = (f"url(#{name})" for name in ("red", "green", "blue"))

PAINTS = "".join([
    linear("rim", GOLD_LIGHT, "#f0cb6c", GOLD, "#a87626", "#d3a244", towards=(0.15, 1)),
    linear("bevel", "#6b4511", "#a87626", "#f7dc8c"),
    linear("gilt", GOLD_LIGHT, "#f8d25e", "#d6962a", towards=(0.2, 1)),
    linear("pearl", IVORY_LIGHT, IVORY_LIGHT, "#f3d993"),
    linear("gloss", (0, "#fff", 0.3), (1, "#fff", 0.03)),
    radial("red", LACQUER_LIGHT, LACQUER, LACQUER_DEEP, centre=(0.5, 0.2), radius=0.9),
    radial("green", "#2fb586", JADE, JADE_DEEP, centre=(0.5, 0.2), radius=0.9),
    radial("blue", "#2f7cb5", NIGHT_LIGHT, NIGHT, centre=(0.5, 0.2), radius=0.9),
])


def sprite(width, height, *body):
    """A picture that may use the shared paints."""
    return svg(width, height, f"<defs>{PAINTS}</defs>", *body)


def fill(outline, paint=KEEP, opacity=1):
    return f'<path d="{outline}" fill="{paint}" fill-rule="evenodd" opacity="{opacity}"/>'


def line(outline, width, paint=KEEP, opacity=1):
    return (f'<path d="{outline}" fill="none" stroke="{paint}" stroke-width="{width}" stroke-linecap="round" '
            f'stroke-linejoin="round" opacity="{opacity}"/>')


def blunt(outline, width=2, paint=KEEP):
    """A filled shape grown by half of `width`, which rounds its points."""
    return line(outline, width, paint) + fill(outline, paint)


def edged(outline, paint=GILT, edge=BRONZE, width=1.6):
    return line(outline, width, edge) + fill(outline, paint)


def wire(outline, width, paint=GILT):
    """A metal rod with a dark edge."""
    return line(outline, width + 1.5, BRONZE) + line(outline, width, paint)


def disc(x, y, radius):
    return f"M{x - radius:g} {y:g}a{radius:g} {radius:g} 0 1 1 {2 * radius:g} 0" \
           f"a{radius:g} {radius:g} 0 1 1 {-2 * radius:g} 0Z"


def box(x, y, width, height, radius=0):
    arc, across, down = f"a{radius:g} {radius:g} 0 0 1", width - 2 * radius, height - 2 * radius
    return (f"M{x + radius:g} {y:g}h{across:g}{arc} {radius:g} {radius:g}v{down:g}{arc} {-radius:g} {radius:g}"
            f"h{-across:g}{arc} {-radius:g} {-radius:g}v{-down:g}{arc} {radius:g} {-radius:g}Z")


def polar(radius, degrees):
    """A point as path text, clockwise from twelve o'clock."""
    return f"{radius * math.sin(math.radians(degrees)):.2f} {-radius * math.cos(math.radians(degrees)):.2f}"


def star(outer, inner, points=5):
    return "M" + "L".join(polar(inner if i % 2 else outer, 180 * i / points) for i in range(2 * points)) + "Z"


def around(count, *body):
    return "".join(place(0, 0, *body, rotate=360 * i / count) for i in range(count))


def flipped(*body, x=-1, y=1):
    return f'<g transform="scale({x} {y})">{"".join(body)}</g>'


def mirrored(*body):
    return "".join(body) + flipped(*body)


def clipped(name, outline, *body):
    return f'<clipPath id="{name}"><path d="{outline}"/></clipPath><g clip-path="url(#{name})">{"".join(body)}</g>'


def shadowed(name, *body, drop=0.9, softness=0.6, opacity=0.6):
    """The shadow reaches about `drop` + 2 `softness` below the body."""
    return (f'<filter id="{name}" x="-30%" y="-30%" width="160%" height="160%" color-interpolation-filters="sRGB">'
            f'<feGaussianBlur in="SourceAlpha" stdDeviation="{softness}"/><feOffset dy="{drop}"/></filter>'
            f'<g filter="url(#{name})" opacity="{opacity}"><use xlink:href="#{name}-body"/></g>'
            f'<g id="{name}-body">{"".join(body)}</g>')


def embossed(glyph, paint=PEARL):
    """One glyph to a picture, raised from its ground."""
    sheet = box(-15, -15, 30, 30)
    return f'<mask id="glyph">{glyph}</mask>' + shadowed(
        "relief", f'<g mask="url(#glyph)">{fill(sheet, paint)}</g>', drop=1.1, softness=0.55, opacity=0.7)


def gear():
    tooth = blunt("M-2.4 -7.5L-1.6 -11.4H1.6L2.4 -7.5Z", 1.4)
    return around(8, tooth) + fill(disc(0, 0, 9)) + fill(disc(0, 0, 4.1), CUT)


def person(x, y, scale=1):
    """Head and shoulders, with a gap around them that parts them from whatever is behind."""
    figure = disc(0, -6, 5) + "M-9 9.5C-9 3.5 -5 1 0 1S9 3.5 9 9.5Q0 11.5 -9 9.5Z"
    return place(x, y, line(figure, 3.4, CUT), blunt(figure, 0.6), scale=scale)


def shuffle():
    def arrow(gap):
        shaft = "M-10.5 6H-8.5C-2.5 6 -3 -6 3.5 -6H6"
        return line(shaft, gap, CUT) + line(shaft, 3.2) + blunt("M6.4 -9.6L11.2 -6L6.4 -2.4Z", 1.3)
    return flipped(arrow(0), x=1, y=-1) + arrow(5.8)


SPEAKER = blunt("M-11.3 -3.4H-7L-1 -8.8V8.8L-7 3.4H-11.3Z")
BULB = "M-3.6 5.5C-3.6 2 -7 1 -7 -3A7 7 0 0 1 7 -3C7 1 3.6 2 3.6 5.5Z"
BULB_RAYS = "".join(f"M{polar(9.4, angle)}L{polar(11.2, angle)}" for angle in (-90, -45, 0, 45, 90))
CHEVRON = line("M-3 -9L6 0L-3 9", 5.2)

GLYPHS = {
    "cross": line("M-7.3 -7.3L7.3 7.3M7.3 -7.3L-7.3 7.3", 5),
    "tick": line("M-9 0.8L-3 7L9 -6.5", 5),
    "gear": gear(),
    "sound": SPEAKER + line("M3.8 -4A5.6 5.6 0 0 1 3.8 4M7.4 -7.8A11 11 0 0 1 7.4 7.8", 2.5),
    "silence": SPEAKER + line("M4.2 -3.6L11.4 3.6M11.4 -3.6L4.2 3.6", 2.7),
    "frame": around(4, line("M-9.2 -4V-9.2H-4", 3)) + fill(box(-4.2, -4.2, 8.4, 8.4, 1.6)),
    "compass": around(4, line("M0 0V-8", 3), blunt("M-4 -8.2L0 -13L4 -8.2Z", 1.3)),
    "bulb": fill(BULB) + line("M-2.7 7.8H2.7M-1.5 11H1.5", 2.3) + place(0, -3, line(BULB_RAYS, 1.9))
            + line("M-4.2 -3A4.2 4.2 0 0 1 -1 -7", 1.3, CUT),
    "cart": line("M-12 -8.5H-8.6L-5 4.6H7.5", 2.5) + blunt("M-7 -5.3H10L8 0.8H-5.5Z", 1.8)
            + fill(disc(-3.6, 9, 2.3) + disc(6, 9, 2.3)),
    "info": fill(disc(0, -8.6, 3.2)) + blunt("M-4.2 -2.4H2.1V7.8H4.6V10H-4.6V7.8H-2.1V-0.2H-4.2Z", 1.4),
    "gamepad": fill("M-6.5 -7.5H6.5C11 -7.5 12.2 -3 13 3.5C13.6 9 9.4 10 7.4 7.4L5 4.4H-5L-7.4 7.4"
                    "C-9.4 10 -13.6 9 -13 3.5C-12.2 -3 -11 -7.5 -6.5 -7.5Z")
               + line("M-8.8 -1.6H-3.4M-6.1 -4.3V1.1", 2, CUT) + fill(disc(4.5, 0, 1.7) + disc(7.8, -3, 1.7), CUT),
    "question": line("M-5.6 -5.2C-5.2 -11.8 5.8 -11.8 5.8 -5.2C5.8 -1.2 0 -1.4 0 3", 4.4) + fill(disc(0, 9.6, 2.8)),
    "restart": line(f"M{polar(9, 112)}A9 9 0 1 1 {polar(9, 40)}", 3.7)
               + blunt("M10.2 -10.4V-1.8H1.6Z", 1.5),
    "shuffle": shuffle(),
    "house": line("M-11.6 -1.6Q-6 -3.6 0 -10.6Q6 -3.6 11.6 -1.6", 3)
             + blunt("M-7.2 0.6Q-3.4 -1.6 0 -5Q3.4 -1.6 7.2 0.6V9.4H-7.2Z", 1.4)
             + fill("M-2.7 11V4.8A2.7 2.7 0 0 1 2.7 4.8V11Z", CUT),
    "share": line("M5 -7.2L-7.5 0L5 7.2", 2.4) + fill(disc(5, -7.2, 4.1) + disc(-7.8, 0, 4.1) + disc(5, 7.2, 4.1)),
    "screen": line(box(-10.5, -8.5, 21, 15, 2), 2.3) + blunt("M-2.4 -4.3L3.6 -1L-2.4 2.3Z", 1.4)
              + line("M-4.5 10.2H4.5", 2.3),
    "person": person(0, -0.8, 1.05),
    "people": person(5.8, -1.8, 0.74) + person(-3.8, 0, 0.9),
    "podium": fill(box(-3.7, -2, 7.4, 12, 0.9) + box(-11.3, 2, 6.5, 8, 0.9) + box(4.8, 4.4, 6.5, 5.6, 0.9))
              + place(0, -8.2, blunt(star(4.8, 2.2), 0.8)),
    "medal": mirrored(blunt("M-8 -11H-3L1.5 -3H-3.4Z", 0.8)) + fill(disc(0, 4.4, 9.3), CUT) + fill(disc(0, 4.4, 8))
             + place(0, 4.6, fill(star(5.5, 2.5), CUT)),
    "skip": blunt("M-9.6 -6.6L-1.6 0L-9.6 6.6Z") + blunt("M-0.8 -6.6L7.2 0L-0.8 6.6Z") + line("M9.6 -6.4V6.4", 2.9),
    "left": flipped(CHEVRON),
    "right": CHEVRON,
    "unlocked": fill(box(-11.5, -2, 17, 14, 2.4)) + line("M1.2 -1V-6.4A4.7 4.7 0 0 1 10.6 -6.4V-3.6", 3)
                + fill(disc(-3, 3.4, 2.2), CUT) + line("M-3 4V8", 2, CUT),
    "play": blunt("M-7 -10.5L11 0L-7 10.5Z", 3.4),
}


def faceted_star():
    facets = around(5, fill(f"M0 0L{polar(14, 0)}L{polar(6.9, 36)}Z", "#a5650c", 0.36),
                    fill(f"M0 0L{polar(14, 0)}L{polar(6.9, -36)}Z", "#fff", 0.2))
    return place(0, 1, edged(star(14, 6.9)), facets)


def hourglass():
    glass = "M-7 -11C-7.6 -4 -1.6 -2.6 -1.6 0S-7.6 4 -7 11H7C7.6 4 1.6 2.6 1.6 0S7.6 -4 7 -11Z"
    sand = clipped("glass", glass, fill(box(-8, -6.5, 16, 6.5), GILT), fill("M-9 11L0 4.6L9 11Z", GILT),
                   line("M0 -1V6", 0.9, GOLD_LIGHT))
    return (fill(glass, "#2b6c96") + sand + line(glass, 1.2, "#d5eef5") + line("M-4.6 -9Q-4.5 -7 -3.4 -5.4", 1, KEEP)
            + edged(box(-9.6, -13.6, 19.2, 3.2, 1.4), width=1.3) + edged(box(-9.6, 10.4, 19.2, 3.2, 1.4), width=1.3))


def stopwatch():
    bolt = "M2.4 -8L-5.2 1.4H-0.8L-2.4 8L5.2 -1.6H0.8Z"
    crown = edged(box(-1.5, -13, 3, 4)) + edged(box(-3.8, -15.6, 7.6, 3, 1.2))
    return place(0, 1.5, crown, place(0, 0, edged(box(-1.8, -14, 3.6, 4, 0.8)), rotate=45),
                 edged(disc(0, 0, 11.6)), edged(disc(0, 0, 9), RED, GOLD_DEEP, 1), blunt(bolt, 0.5, PEARL),
                 scale=0.98)


def clock():
    return (edged(disc(0, 0, 13)) + edged(disc(0, 0, 10), PEARL, GOLD_DEEP, 1.2)
            + around(12, line("M0 -8.7V-8.2", 0.8, GOLD_DEEP)) + around(4, line("M0 -8.7V-7.6", 1.3, NIGHT))
            + line("M0 -5.8V0L4.4 2.6", 2.1, NIGHT) + fill(disc(0, 0, 1.7), LACQUER))


def pair():
    tile = (edged(box(-6.5, -9.5, 14.4, 20.4, 2.4), JADE_LIGHT, NIGHT_DEEP)
            + edged(box(-6.5, -9.5, 12.8, 18.4, 2.2), IVORY, IVORY_DEEP, 0.4)
            + line(disc(0, -0.3, 3.7), 1.6, LACQUER) + fill(disc(0, -0.3, 1.5), JADE))
    return place(-6, -2, tile, rotate=-12) + place(5.2, 1.4, tile, rotate=10)


def coin():
    hole = box(-3.3, -3.3, 6.6, 6.6, 0.5)
    inscription = around(4, line("M-2.2 -8.6H2.2M-2.6 -6.5H2.6M0 -9.5V-6.5", 0.9, GOLD_DEEP))
    return (edged(disc(0, 0, 13.2) + hole) + fill(disc(0, 0, 11) + box(-4.7, -4.7, 9.4, 9.4, 0.8), "#c2841c", 0.45)
            + line(disc(0, 0, 11), 0.8, BEVEL) + inscription + line(hole, 0.7, GOLD_DEEP)
            + line(f"M{polar(12.2, -75)}A12.2 12.2 0 0 1 {polar(12.2, -15)}", 0.9, KEEP, 0.9))


def cup():
    return (mirrored(wire("M7 -9.4H12.2C12.6 -3.6 9.6 -1 5 -0.4", 1.9))
            + edged("M-1.8 2H1.8Q1.8 7.4 5.4 9H-5.4Q-1.8 7.4 -1.8 2Z")
            + edged("M-8.4 -12.6H8.4C8.8 -3 5.6 3.4 0 3.4S-8.8 -3 -8.4 -12.6Z")
            + edged(box(-7.6, 9, 15.2, 4.2, 1.2), RED) + line("M-3 11.1H3", 1.3, GOLD_LIGHT)
            + place(0, -5.4, fill(star(4.3, 1.9), GOLD_DEEP)) + line("M-6.2 -10.4Q-6.2 -5 -4.6 -2", 1.1, KEEP, 0.8))


def medal():
    ribbon = edged("M-10 -13.4H-3L4 -1H-3Z", LACQUER, LACQUER_DEEP, 1.2) + fill("M-7.4 -13.4H-5.6L1.4 -1H-0.4Z", IVORY)
    return mirrored(ribbon) + place(0, 4.4, edged(disc(0, 0, 9.2)), line(disc(0, 0, 7.1), 0.9, BEVEL),
                                    fill(star(5.6, 2.5), GOLD_DEEP))


def television():
    return (edged(box(-6, 9, 12, 3, 1.3)) + edged(box(-13.4, -11.4, 26.8, 20, 3.4))
            + edged(box(-11, -9, 22, 15.2, 1.6), RED, GOLD_DEEP, 0.9) + blunt("M-2.8 -5.4L4.2 -1.4L-2.8 2.6Z", 1.4))


def lit_bulb():
    return place(0, 1.2, place(0, -3, line(BULB_RAYS, 1.6, GOLD_LIGHT)),
                 edged("M-3.3 5H3.3V9.2L1.4 11.6H-1.4L-3.3 9.2Z", IVORY_DEEP, width=1.2),
                 line("M-3 7.4H3M-3 9.3H3", 0.7, GOLD_DEEP), edged(BULB, width=1.2),
                 line("M-1 5L-2.2 -1L0 0.4L2.2 -1L1 5", 0.8, GOLD_DEEP),
                 line("M-4.7 -3A4.7 4.7 0 0 1 -1.2 -7.5", 1.3))


def chain():
    links = wire(box(-14.5, -4.5, 13, 9, 4.5), 2.8) + wire(box(1.5, -4.5, 13, 9, 4.5), 2.8)
    return place(0, 0, links, wire("M-5.6 0H5.6", 3, IVORY), rotate=-45, scale=0.95)


def padlock():
    """A lock shaped like a ruyi cloud, 72 across, with a jade boss around its keyhole."""
    body = ("M0 -13C6 -18 16 -18 21 -13C33 -15 39 -2 33 7C38 18 29 29 18 27C14 33 6 32 0 38"
            "C-6 32 -14 33 -18 27C-29 29 -38 18 -33 7C-39 -2 -33 -15 -21 -13C-16 -18 -6 -18 0 -13Z")
    shackle = "M-15.5 -12V-24A15.5 15.5 0 0 1 15.5 -24V-12"
    scrolls = "M14 1C15 -7 27 -7 27 0C27 5 20.5 5 20.5 1M14 16C16 23 26 22 26 15.500C26 11 20.5 11.5 20.8 15"
    return (wire(shackle, 7, RIM) + line(shackle, 1.6, GOLD_LIGHT, 0.8) + edged(body, RIM, width=2)
            + place(0, 1, edged(body, GILT, BEVEL, 2.4), scale=0.87)
            + mirrored(place(0, 0.8, line(scrolls, 1.6, GOLD_LIGHT)), line(scrolls, 1.6, GOLD_DEEP))
            + edged(disc(0, 8, 13), RIM, width=1.4) + edged(disc(0, 8, 10.8), GREEN, GOLD_DEEP, 1)
            + fill("M-9 6A9.2 9.2 0 0 1 9 6Q0 3 -9 6Z", GLOSS)
            + edged("M-1.7 7.6A3.6 3.6 0 1 1 1.7 7.6L2.8 14.600H-2.8Z", NIGHT_DEEP, GOLD, 1.2))


def waiting_mark():
    """An hourglass in a ring of beads, 64 across."""
    return (edged(disc(0, 0, 32), RIM) + edged(disc(0, 0, 28.6), BLUE, BEVEL, 1.8)
            + around(32, fill(disc(0, -25.6, 0.75), GOLD)) + place(0, 0, hourglass(), scale=1.38))


EMBLEMS = {"icon_score": faceted_star, "icon_bonus": stopwatch, "icon_time": clock, "icon_pairs": pair, "coin": coin,
           "cup": cup, "medal": medal, "icon_video": television, "icon_tip": lit_bulb, "icon_link": chain}


def emblem(width, height, drawing, **shadow):
    return sprite(width, height, place(width / 2, height / 2 - 0.4, shadowed("drop", drawing, **shadow)))


def pictures():
    icons = {name: emblem(32, 32, draw(), drop=0.7, softness=0.45) for name, draw in EMBLEMS.items()}
    icons["lock"] = emblem(80, 92, place(0, 1.5, padlock()), drop=1.8, softness=1.2)
    icons["coming_soon"] = emblem(72, 72, waiting_mark(), drop=1.2, softness=1)
    return {f"sprites/ui/{name}": picture for name, picture in icons.items()}
