"""The grounds that the game writes on: panels, the level card and its tags, HUD boxes, and stretchable strips."""

from icons import (BRONZE, GILT, GLOSS, RIM, box, clipped, disc, edged, fill, flipped, line, mirrored, shadowed,
                   sprite)
from style import (GOLD, GOLD_DEEP, GOLD_LIGHT, JADE, JADE_DEEP, JADE_LIGHT, LACQUER, NIGHT, NIGHT_DEEP, NIGHT_LIGHT,
                   linear, place, radial, svg)

DIVIDER_Y = 64  # Where a panel's title band ends.
FRET_INSET, FRET_STEP = 14, 4  # From the picture's edge to a panel's inner line, and the pitch of its corner knots.


def waves(outline, colour, opacity, radius=15):
    """Fills the outline with overlapping scales of concentric arcs, the old pattern for a calm sea.

    With a radius that is a multiple of 5 it repeats in whole pixels at every zoom level, and so compresses well.
    """
    scale = fill(disc(0, 0, radius), "#000") + "".join(line(disc(0, 0, radius * ring / 4), 0.8) for ring in range(1, 5))
    rows = (place(radius * (2 * column + row % 2), radius * row / 2, scale) for row in range(5) for column in (0, 1))
    return (f'<pattern id="scales" width="{2 * radius}" height="{radius}" patternUnits="userSpaceOnUse">'
            f'{"".join(rows)}</pattern><mask id="waves">{fill(outline, "url(#scales)")}</mask>'
            f'<g mask="url(#waves)">{fill(outline, colour, opacity)}</g>')


def fretwork(width, height):
    """A fine line around a panel, knotted at each corner."""
    x, y = FRET_INSET - width / 2, FRET_INSET - height / 2
    quarter = (line(f"M{x} 0V{y + 4 * FRET_STEP}M0 {y}H{x + 4 * FRET_STEP}", 0.8, "#9c8348")
               + place(x, y, line("M0 4V2H3V3H2V0H4M0 0H1V1H0Z", 1.3 / FRET_STEP, GOLD), scale=FRET_STEP))
    return place(width / 2, height / 2, mirrored(quarter, flipped(quarter, x=1, y=-1)))


def title_band(width):
    reach = width / 2 - 30
    wing = (fill(f"M27 -0.8L{reach} -0.25V0.25L27 0.8Z", GOLD) + fill(disc(reach, 0, 1.2), GOLD)
            + line("M28 0C22 0 21 -4 15.5 -4C10.5 -4 10.5 2.6 14.6 2.6C17.4 2.6 17.4 -0.8 15.2 -0.8", 1.1, GOLD))
    jewel = edged("M-7 0L0 -5L7 0L0 5Z", GILT, width=1) + fill("M-3.4 0L0 -2.4L3.4 0L0 2.4Z", LACQUER)
    glow = radial("band", (0, "#2f7cb5", 0.3), (0.5, "#2f7cb5", 0.12), (1, "#2f7cb5", 0), centre=(0.5, 1), radius=0.9)
    band = box(8, 8, width - 16, DIVIDER_Y - 8)
    divider = place(width / 2, DIVIDER_Y, mirrored(wing), jewel)
    return fill(band, NIGHT_DEEP, 0.7) + glow + fill(band, "url(#band)") + divider


def panel(width, height, *ornament):
    frame = box(7, 7, width - 14, height - 14, 8)
    return sprite(width, height, linear("sheet", NIGHT, (0.25, "#0f3353"), (0.65, NIGHT), "#06192c"),
                  shadowed("drop", edged(frame, "url(#sheet)", width=5.2), drop=1, softness=1.5, opacity=0.7),
                  waves(frame, "#8fc8f0", 0.04), *ornament, clipped("inside", frame, line(frame, 6, BRONZE)),
                  line(frame, 4, RIM), line(box(6, 6, width - 12, height - 12, 9), 0.7, GOLD_LIGHT, 0.7),
                  fretwork(width, height))


def card():
    frame, inset = box(3, 2.4, 144, 134, 8), box(7.5, 27, 135, 84, 4)
    return sprite(150, 140, linear("jade", JADE, (0.25, "#0c5b46"), (0.8, "#0a4f3e"), JADE_DEEP),
                  radial("well", "#084536", "#03241f", radius=0.75),
                  shadowed("drop", edged(frame, "url(#jade)", width=3.2), drop=0.8, softness=0.6),
                  clipped("inside", frame, fill(box(0, 0, 150, 15), GLOSS, 0.45), line(frame, 3.6, BRONZE)),
                  fill(inset, "url(#well)"), waves(inset, JADE_LIGHT, 0.05, radius=10), line(inset, 0.7, GOLD, 0.5),
                  line(frame, 2.2, RIM))


def pill():
    return sprite(66, 18, linear("pale", "#fff8d6", GOLD_LIGHT, "#ecca72"),
                  edged(box(1, 1, 64, 16, 8), "url(#pale)", GOLD_DEEP, 1.4))


def new_ribbon():
    ribbon = "M2 4Q28 1.5 54 4L50 13.5L54 23.5Q28 26 2 23.5L6 13.5Z"
    hems = line("M6 5.7Q28 3.6 50 5.7M6 21.8Q28 23.9 50 21.8", 0.7, LACQUER, 0.8)
    return sprite(56, 28, shadowed("drop", edged(ribbon, width=1.3)), hems)


def hud_box(width):
    capsule = box(2, 2, width - 4, 31.4, 15.7)
    return sprite(width, 36, linear("dark", (0, NIGHT_DEEP, 0.95), (1, NIGHT, 0.95)),
                  shadowed("drop", line(capsule, 2.4, BRONZE), drop=0.5, softness=0.45), fill(capsule, "url(#dark)"),
                  clipped("inside", capsule, fill(box(0, 0, width, 16), GLOSS, 0.35)), line(capsule, 1.4, RIM))


def row():
    strip = box(0.5, 0.5, 319, 35, 8)
    return svg(320, 36, fill(strip, "#020a12", 0.5), line(strip, 0.8, NIGHT_LIGHT, 0.7))


def banner():
    return svg(800, 36, linear("dark", "#081d32", NIGHT_DEEP), fill(box(0, 0, 800, 36), "url(#dark)"),
               fill(box(0, 0, 800, 1.25), GOLD))


def swatch(colour):
    return svg(8, 8, fill(box(0, 0, 8, 8), colour))


def pictures():
    grounds = {
        "panel": panel(500, 320, title_band(500)),
        "panel_wide": panel(720, 330, title_band(720)),
        "panel_small": panel(300, 230),
        "card": card(),
        "pill": pill(),
        "new": new_ribbon(),
        "hud_box": hud_box(124),
        "hud_box_small": hud_box(84),
        "row": row(),
        "banner": banner(),
        "shade": swatch("#020a12"),
        "bar": swatch(GOLD),
    }
    return {f"sprites/ui/{name}": picture for name, picture in grounds.items()}
