"""The language buttons: seven national flags, each drawn on a cloth of 72 by 48 and set in a gold frame."""

from icons import BRONZE, GLOSS, RIM, box, clipped, disc, edged, fill, line, mirrored, shadowed, sprite
from style import place

WIDTH, HEIGHT = 72, 48
WHITE = "#fff"


def upright_stripes(*colours):
    """Each stripe runs on under the next, so that no seam shows between them."""
    return "".join(fill(box(WIDTH * i / len(colours), 0, WIDTH, HEIGHT), colour) for i, colour in enumerate(colours))


def level_stripes(*colours):
    return "".join(fill(box(0, HEIGHT * i / len(colours), WIDTH, HEIGHT), colour) for i, colour in enumerate(colours))


def union_jack():
    blue, red = "#012169", "#c8102e"
    saltire, cross = "M0 0L72 48M72 0L0 48", "M36 0V48M0 24H72"
    # The red saltire keeps to one side of each diagonal, which leaves the broad white uppermost at the hoist.
    pinwheel = "M36 24H72V48ZM36 24V48H0ZM36 24H0V0ZM36 24V0H72Z"
    return (level_stripes(blue) + line(saltire, 9.6, WHITE) + clipped("pinwheel", pinwheel, line(saltire, 6.4, red))
            + line(cross, 16, WHITE) + line(cross, 9.6, red))


def shield(half_width, top, bottom):
    base = f"A{half_width} {half_width} 0 0 1 {-half_width} {bottom - half_width}"
    return f"M{-half_width} {top}H{half_width}V{bottom - half_width}{base}Z"


def castle(x, y, scale, colour):
    towers = "M-2 2V-1.2H-1.1V-0.2H-0.6V-2H0.6V-0.2H1.1V-1.2H2V2H0.5V0.8H-0.5V2Z"
    return place(x, y, fill(towers, colour), scale=scale)


def spain():
    red, yellow, gold, silver, blue, ink = "#aa151b", "#f1bf00", "#c8920e", "#eeeae0", "#0b4ea2", "#5c3a0a"
    crown = (edged("M-3.4 0L-4.8 -3Q-3 -4.8 0 -4.4Q3 -4.8 4.8 -3L3.4 0Z", red, gold, 0.8)
             + line("M-3.3 -0.2H3.3", 1.2, gold) + line("M0 0V-6M-0.8 -5.4H0.8M-1.7 0L-2.4 -4M1.7 0L2.4 -4", 0.6, gold))
    lion = line("M1.6 -1.6L2.6 -1.2L2 -3.8L1.2 -4M0.9 -2.8L2.2 -2.8L3.4 -1.2L3.2 -0.6M3.2 -1.6Q4.4 -2 3.8 -3.8",
                0.8, "#8c2a72")
    quarters = (fill(box(-5, -5, 10, 13), red) + castle(-2.5, -2.3, 0.85, yellow) + fill(box(0, -5, 5, 5.4), silver)
                + lion + fill(box(-5, 0.4, 5, 8), yellow)
                + line("M-4 0.7V8M-2.9 0.7V8M-1.8 0.7V8M-0.7 0.7V8", 0.55, red)
                + line("M0.8 1.2H4.2V5.4H0.8ZL4.2 5.4M4.2 1.2L0.8 5.4M2.5 1.2V5.4M0.8 3.3H4.2", 0.35, yellow)
                + fill("M0 5.4L2 8H-2Z", silver) + edged(disc(0, 0.4, 1.2), blue, red, 0.7))
    pillar = place(8.6, 0, edged(box(-0.9, -3, 1.8, 9), silver, ink, 0.4), fill(box(-1.6, -4, 3.2, 1.1), gold),
                   fill(box(-1.6, 5.6, 3.2, 1.1), gold), fill(box(-2, 6.7, 4, 1.3), blue),
                   place(0, -4.2, crown, scale=0.34), line("M-2.2 2Q0 0 2.2 0.4", 1.2, red))
    outline = shield(5, -5, 7.8)
    return level_stripes(red, yellow, yellow, red) + place(
        24, 25.6, mirrored(pillar), clipped("arms", outline, quarters), line(outline, 0.4, ink), place(0, -5.6, crown),
        scale=0.98)


def portugal():
    green, red, yellow, blue = "#046a38", "#da291c", "#ffe000", "#002d72"
    hoops = (disc(0, 0, 11.3) + "M-11.3 0H11.3M0 -11.3V11.3M-9.6 -6Q0 -4 9.6 -6M-9.6 6Q0 4 9.6 6"
             "M-10.6 -4Q-2 5 10.6 4")
    sphere = line(hoops, 2, "#5c4a00") + line(hoops, 1.4, yellow)
    quinas = "".join(place(x, y, fill(shield(1, -1.2, 1.3), blue), fill(disc(0, 0, 0.3), WHITE))
                     for x, y in ((0, -2.9), (-2.5, 0), (0, 0), (2.5, 0), (0, 2.9)))
    castles = "".join(castle(x, y, 0.45, yellow)
                      for x, y in ((-5.3, -6.2), (0, -6.2), (5.3, -6.2), (-5.3, 0), (5.3, 0), (-3.8, 5.2), (3.8, 5.2)))
    arms = edged(shield(6.7, -7.6, 8.2), red, WHITE, 1) + fill(shield(4, -4.8, 5.2), WHITE) + quinas + castles
    return upright_stripes(green, green, red, red, red) + place(WIDTH * 2 / 5, HEIGHT / 2, sphere, arms)


def framed(flag):
    frame = box(0, 0, WIDTH, HEIGHT, 5)
    gloss = fill(f"M0 0H{WIDTH}V14Q30 15 0 23Z", GLOSS, 0.45)
    return sprite(78, 54, place(3, 2.4, shadowed("drop", edged(frame, width=3.2), drop=0.8, softness=0.55),
                                clipped("cloth", frame, flag, gloss), line(frame, 3, BRONZE), line(frame, 2.1, RIM)))


def pictures():
    flags = {
        "english": union_jack(),
        "italian": upright_stripes("#009246", WHITE, "#ce2b37"),
        "french": upright_stripes("#0042a0", WHITE, "#ed2939"),
        "spanish": spain(),
        "portuguese": portugal(),
        "german": level_stripes("#000", "#dd0000", "#ffce00"),
        "dutch": level_stripes("#ae1c28", WHITE, "#21468b"),
    }
    return {f"sprites/lang/but_{language}": framed(flag) for language, flag in flags.items()}
