"""The tiles: an ivory slab on a jade base, its 42 faces and its back, and the shadow and the selection mark.

A tile is 49 x 65: the face at the upper left, and its thickness at the right and bottom, where neighbours cover it.
Light falls from the upper left.
"""

import tile_garden
import tile_suits
from style import (GOLD, GOLD_DEEP, GOLD_LIGHT, IVORY_LIGHT, JADE, JADE_DEEP, JADE_LIGHT, blur, linear, place,
                   radial, stops, svg)
from tile_ink import (FACE_HEIGHT, FACE_RADIUS, FACE_WIDTH, MIDDLE_X, MIDDLE_Y, around, disc, face_box, faded,
                      group, line, mirrored, petal, shape)

DEPTH_X, DEPTH_Y = 6, 8
WIDTH, HEIGHT = FACE_WIDTH + DEPTH_X, FACE_HEIGHT + DEPTH_Y

FAMILIES = {
    "circle": (9, tile_suits.circles), "bamboo": (9, tile_suits.bamboos), "characters": (9, tile_suits.characters),
    "wind": (4, tile_suits.wind), "dragon": (3, tile_suits.dragon),
    "flower": (4, tile_garden.flower), "season": (4, tile_garden.season),
}
SYMBOLS = {f"{family}{number}": draw(number)
           for family, (count, draw) in FAMILIES.items() for number in range(1, count + 1)}


def side_shading(name, bottom, corner, right):
    """Runs square to the direction of the thickness, so that the light turns with the slab's rounded corner."""
    colours = [(0, corner), (0.06, bottom), (0.4, bottom), (0.455, corner), (0.5, right), (0.94, right), (1, corner)]
    return (f'<linearGradient id="{name}" gradientUnits="userSpaceOnUse" x1="0" y1="56" x2="54" y2="15.5">'
            f'{stops(colours)}</linearGradient>')


# Cuts a symbol into the face: shade inside its upper edge, a glint outside its lower one.
ENGRAVING = ('<filter id="engraved" color-interpolation-filters="sRGB">'
             '<feOffset in="SourceAlpha" dx="0.3" dy="0.45" result="lowered"/>'
             '<feFlood flood-color="#fff"/><feComposite in2="lowered" operator="in" result="glint"/>'
             '<feFlood flood-opacity="0.3"/><feComposite in2="SourceAlpha" operator="in"/>'
             '<feComposite in2="lowered" operator="out" result="shade"/>'
             '<feMerge><feMergeNode in="glint"/><feMergeNode in="SourceGraphic"/><feMergeNode in="shade"/></feMerge>'
             '</filter>')

# What a document must hold once before it can show any `tile` or `shadow`.
DEFINITIONS = "".join([
    "<defs>", ENGRAVING, tile_garden.PANEL_DEFINITIONS, blur("wide", 1.9), blur("tight", 1.1),
    linear("ivory", IVORY_LIGHT, "#fff8e4", "#fcf0d2", towards=(0.5, 1)),
    linear("ivory-bevel", "#ffffff", (0.45, "#fffdf5"), (0.6, "#e6d9b8"), "#d6c59b", towards=(1, 1)),
    radial("jade", "#1fa077", JADE, "#0a5743", centre=(0.35, 0.25), radius=0.9),
    linear("jade-bevel", "#8be0bf", (0.45, JADE_LIGHT), (0.6, "#0c5c46"), JADE_DEEP, towards=(1, 1)),
    linear("inlay", GOLD_LIGHT, GOLD, towards=(0.6, 1)),
    side_shading("ivory-side", "#b5a072", "#c4b185", "#dfd0a8"),
    side_shading("jade-side", "#0b6049", "#107457", "#1d9a72"),
    "</defs>"])


def slab(start, end):
    """The path that the face's outline sweeps between two depths, 0 being the face and 1 the tile's underside."""
    inset, r = 0.25, FACE_RADIUS
    left, top = inset + DEPTH_X * start, inset + DEPTH_Y * start
    right, bottom = FACE_WIDTH - inset + DEPTH_X * end, FACE_HEIGHT - inset + DEPTH_Y * end
    run, drop = DEPTH_X * (end - start), DEPTH_Y * (end - start)

    def arc(x, y):
        return f"a{r} {r} 0 0 1 {x * r:g} {y * r:g}"
    # The slanted edges leave the round corners at the tangents of a 3-4-5 triangle.
    return (f"M{left:g} {top + r:g}{arc(1, -1)}H{right - run - r:g}{arc(0.8, 0.4)}l{run:g} {drop:g}{arc(0.2, 0.6)}"
            f"V{bottom - r:g}{arc(-1, 1)}H{left + run + r:g}{arc(-0.8, -0.4)}l{-run:g} {-drop:g}{arc(-0.2, -0.6)}Z")


def thickness(upper, lower):
    return (shape(slab(0, 1), f"url(#{lower}-side)") + shape(slab(0, 0.52), f"url(#{upper}-side)")
            + faded(0.7, line(slab(0, 1), "#1d2a1c", 0.5)))


def polished(material, edge):
    return face_box(0.3, f"url(#{material}-bevel)", edge, 0.6) + face_box(1.7, f"url(#{material})")


def back_ornament():
    """A gold lotus medallion between two clouds, about the origin."""
    medallion = (disc(0, 0, 12.6, JADE_DEEP, GOLD, 1.1)
                 + around(8, place(0, -4, shape(petal(7, 3.6), GOLD)), start=22.5)
                 + around(8, place(0, -1.5, shape(petal(10.2, 5), "url(#inlay)", JADE_DEEP, 0.6),
                                   shape(petal(7, 1.5), GOLD_DEEP)))
                 + disc(0, 0, 2.7, GOLD_LIGHT, JADE_DEEP, 0.7))
    cloud = mirrored(line("M0 -15.2C3 -19.6 8.4 -19.6 8.4 -16.4C8.4 -14.2 5.4 -14.2 5.4 -16", GOLD, 1),
                     line("M11.6 -21.8H14.8V-18.6", GOLD, 0.9)) + place(0, -17.4, shape(petal(5, 2.6), GOLD_LIGHT))
    return medallion + around(2, cloud)


def tile(name):
    """A face's name, or "back", drawn with the tile's upper left corner at the origin."""
    if name == "back":
        return (thickness("jade", "ivory") + polished("jade", JADE_DEEP) + face_box(4, "none", "url(#inlay)", 1)
                + place(MIDDLE_X, MIDDLE_Y, back_ornament()))
    return (thickness("ivory", "jade") + polished("ivory", "#7d6b45")
            + group('filter="url(#engraved)"', SYMBOLS[name]))


def shadow():
    """What a tile at the origin casts: a tight rim round all four edges, and a wider shade to the lower right."""
    def shade(opacity, softness, shift, spread):
        return group(f'opacity="{opacity}" filter="url(#{softness})"',
                     place(shift, shift, shape(slab(0, 1), "#0d1410", "#0d1410", 2 * spread)))
    return shade(0.42, "wide", 1.0, 4.0) + shade(0.8, "tight", -0.5, 1.3)


def selection():
    """A glowing amber frame and wash. All that matters lies within the face, since neighbours may cover the rest."""
    halo = group('filter="url(#glow)"', face_box(0, "none", "#ffb400", 5))
    frame = (face_box(1.2, "none", "#9c2a00", 4.6) + face_box(1.2, "none", "url(#flame)", 3.4)
             + face_box(0.9, "none", "#fffbd6", 0.8))
    wash = radial("wash", (0, "#ffe600", 0.18), (0.55, "#ffdc00", 0.28), (1, "#ffb800", 0.6), radius=0.68)
    return blur("glow", 1.4) + wash + linear("flame", "#ffc400", "#ff7300") + face_box(0, "url(#wash)") + halo + frame


def sprite(drawing, margin=0):
    return svg(WIDTH + 2 * margin, HEIGHT + 2 * margin, DEFINITIONS, place(margin, margin, drawing))


def pictures():
    return {**{f"sprites/tiles/{name}": sprite(tile(name)) for name in [*SYMBOLS, "back"]},
            "sprites/tile_shadow": sprite(shadow(), margin=10), "sprites/tile_selection": sprite(selection(), margin=6)}
