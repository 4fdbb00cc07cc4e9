"""The buttons: round ones that carry a glyph, and plaques. Each is a glossy face sunk in a gold rim.

Colour tells what a round button is for: red closes, refuses or calls for attention, jade acts on the game or agrees,
and night blue leads to settings and side screens.
"""

from icons import (BEVEL, BLUE, BRONZE, GLOSS, GLYPHS, GREEN, RED, RIM, around, box, clipped, disc, edged, embossed,
                   fill, line, mirrored, shadowed, sprite)
from style import GOLD, GOLD_LIGHT, JADE, JADE_DEEP, LACQUER_DEEP, blur, linear, place

ROUND_BUTTONS = {
    "but_exit": ("cross", RED),
    "but_negate": ("cross", RED),
    "but_cart": ("cart", RED),
    "but_confirm": ("tick", GREEN),
    "but_move": ("compass", GREEN),
    "but_pan": ("frame", GREEN),
    "but_hint": ("bulb", GREEN),
    "but_restart": ("restart", GREEN),
    "but_shuffle": ("shuffle", GREEN),
    "but_skip": ("skip", GREEN),
    "arrow_left": ("left", GREEN),
    "arrow_right": ("right", GREEN),
    "but_config": ("gear", BLUE),
    "but_audio_on": ("sound", BLUE),
    "but_audio_off": ("silence", BLUE),
    "but_credits": ("info", BLUE),
    "but_moregames": ("gamepad", BLUE),
    "but_help": ("question", BLUE),
    "but_home": ("house", BLUE),
    "but_share": ("share", BLUE),
    "but_login": ("person", BLUE),
    "but_social": ("people", BLUE),
    "but_leaderboard": ("podium", BLUE),
    "but_achievements": ("medal", BLUE),
}

RED_SLAB = linear("slab", "#c92a25", "#a81d23", "#8e191f", LACQUER_DEEP)
JADE_SLAB = linear("slab", "#22a377", JADE, "#0c5e48", JADE_DEEP)
PLAIN_RIM = edged(disc(0, 0, 21.4), RIM, width=1)


def round_button(glyph, face, rim=PLAIN_RIM):
    setting = fill(disc(0, 0, 19.3), BEVEL) + fill(disc(0, 0, 18.3), face) + line(disc(0, 0, 18.1), 0.7, "#000", 0.45)
    gloss = fill("M-16.7 -3A17 17 0 0 1 16.7 -3Q0 2 -16.7 -3Z", GLOSS, 0.75)
    reflection = line("M-10.5 12.6A16.4 16.4 0 0 0 10.5 12.6", 0.9, "#fff", 0.13)
    return sprite(48, 48, place(24, 23.4, shadowed("drop", rim), setting, gloss, reflection,
                                place(0, -0.2, embossed(GLYPHS[glyph]), scale=0.97)))


def video_button():
    """Its rim is a rosette, so that the offer stands out among the plain rings."""
    petal = disc(0, -18.2, 3.4)
    return round_button("screen", RED, around(20, line(petal, 1, BRONZE)) + around(20, fill(petal, "#f8d25e")))


def lobed(width, height, lobe):
    """An outline about the origin whose corners are each two lobes, like a begonia's petals."""
    x, y, arc = width / 2, height / 2, f"a{lobe} {lobe} 0 0 1"
    corners = [f"{arc} {dx * lobe} {dy * lobe}" * 2 for dx, dy in ((1, 1), (-1, 1), (-1, -1), (1, -1))]
    return (f"M{x - 2 * lobe} {-y}{corners[0]}V{y - 2 * lobe}{corners[1]}"
            f"H{2 * lobe - x}{corners[2]}V{2 * lobe - y}{corners[3]}Z")


def plaque(outline, height, slab, rim):
    """A slab in a gold moulding `rim` wide, which straddles the outline."""
    hollow = blur("hollow", 1.6) + f'<g filter="url(#hollow)">{line(outline, rim + 3, "#000", 0.5)}</g>'
    gloss = fill(box(-200, -height / 2, 400, height * 0.47), GLOSS, 0.4)
    return (shadowed("drop", edged(outline, "url(#slab)", width=rim + 1.2), drop=1.1, softness=0.7) + slab
            + clipped("face", outline, gloss, hollow, line(outline, rim + 1.6, BEVEL)) + line(outline, rim, RIM))


def cloud():
    """A curl of cloud with its tail to the right, about 36 by 20."""
    outline = ("M-10 8C-18 8 -18 -3 -11 -3C-11 -12 2 -13 4 -5C10 -7 13 -2 12 2C15 3 18 2 21 0C19 7 12 9 5 7"
               "C1 11 -6 11 -10 8Z")
    curls = "M4 -5C5 1 -2 3.5 -4.6 0C-6.4 -3 -2.6 -5.6 -1 -3M-11 -3C-7.6 -2 -8 3 -11.4 2.6M5 7C2.6 6 2 4.4 2.4 3"
    return edged(outline, width=1.3) + line(curls, 1.1, "#7a4f14")


def play_button():
    outline = ("M-58 -28H58C66 -28 70 -24 70 -19C78 -18 80 -12 79 -8Q80 -3 84 0Q80 3 79 8C80 12 78 18 70 19"
               "C70 24 66 28 58 28H-58C-66 28 -70 24 -70 19C-78 18 -80 12 -79 8Q-80 3 -84 0Q-80 -3 -79 -8"
               "C-80 -12 -78 -18 -70 -19C-70 -24 -66 -28 -58 -28Z")
    inlay = f'<g transform="scale(0.915 0.8)">{line(outline, 0.9, GOLD_LIGHT, 0.55)}</g>'
    clouds = shadowed("lift", mirrored(place(42, 0.5, cloud(), scale=0.95)))
    return sprite(176, 68, place(88, 33, plaque(outline, 56, RED_SLAB, 3.8), inlay, clouds,
                                 place(0, -0.4, embossed(GLYPHS["play"]), scale=1.45)))


def lobed_button(width, height, slab, *ornament):
    rim, lobe = (3.2, 8) if height > 60 else (2.4, 5.5)
    across, down = width - rim - 4, height - rim - 5
    return sprite(width, height, place(width / 2, height / 2 - 0.8,
                                       plaque(lobed(across, down, lobe), down, slab, rim), *ornament))


def pictures():
    buttons = {name: round_button(glyph, face) for name, (glyph, face) in ROUND_BUTTONS.items()}
    studs = mirrored(place(38, 0, edged("M-5 0L0 -4L5 0L0 4Z", RIM, width=1), fill(disc(-10, 0, 1.4), GOLD)))
    buttons.update(
        but_video=video_button(),
        but_play=play_button(),
        but_buy=lobed_button(120, 52, JADE_SLAB, studs, place(0.5, -0.2, embossed(GLYPHS["unlocked"]), scale=1.25)),
        plate=lobed_button(260, 84, RED_SLAB, line(lobed(243, 66, 6.5), 0.8, GOLD_LIGHT, 0.45)),
        plate_small=lobed_button(130, 44, JADE_SLAB),
    )
    return {f"sprites/ui/{name}": picture for name, picture in buttons.items()}
