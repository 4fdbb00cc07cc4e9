"""The inks and the strokes with which the tiles are painted. Angles are degrees, clockwise from straight up."""

import math

from style import BRUSH_FONT, DISPLAY_FONT, place

FACE_WIDTH, FACE_HEIGHT, FACE_RADIUS = 43, 57, 4.2
MIDDLE_X, MIDDLE_Y = FACE_WIDTH / 2, FACE_HEIGHT / 2

RED, GREEN, BLUE, INK = "#c81e28", "#0b7a43", "#17489e", "#12213f"
AMBER, BARK, PAPER = "#f0a91e", "#5a3520", "#fffaea"


def mix(colour, other, share):
    """`colour` with a share (0 to 1) of `other` stirred in."""
    channels = zip(bytes.fromhex(colour[1:]), bytes.fromhex(other[1:]))
    return "#" + bytes(round(own + (added - own) * share) for own, added in channels).hex()


def lighter(colour, share):
    return mix(colour, "#ffffff", share)


def darker(colour, share):
    return mix(colour, "#000000", share)


def paint(fill, edge, width):
    outline = f' stroke="{edge}" stroke-width="{width:g}" stroke-linejoin="round" stroke-linecap="round"'
    return f'fill="{fill}"' + (outline if edge else "")


def shape(path, fill, edge=None, width=0.5):
    return f'<path d="{path}" {paint(fill, edge, width)}/>'


def line(path, colour, width):
    return shape(path, "none", colour, width)


def disc(x, y, radius, fill, edge=None, width=0.5):
    return f'<circle cx="{x:g}" cy="{y:g}" r="{radius:g}" {paint(fill, edge, width)}/>'


def box(x, y, width, height, radius, fill, edge=None, edge_width=0.5):
    return (f'<rect x="{x:g}" y="{y:g}" width="{width:g}" height="{height:g}" rx="{radius:g}" '
            f'{paint(fill, edge, edge_width)}/>')


def face_box(inset, fill, edge=None, edge_width=0.5):
    """The face's own outline, drawn `inset` further in."""
    radius = max(FACE_RADIUS - inset * 0.6, 1)
    return box(inset, inset, FACE_WIDTH - 2 * inset, FACE_HEIGHT - 2 * inset, radius, fill, edge, edge_width)


def group(attributes, *body):
    return f'<g {attributes}>{"".join(body)}</g>'


def faded(opacity, *body):
    return group(f'opacity="{opacity:g}"', *body)


def mirrored(*body):
    """The drawing and its reflection in the line x = 0."""
    return "".join(body) + group('transform="scale(-1 1)"', *body)


def around(count, *body, start=0):
    """The drawing `count` times, turned evenly about the origin."""
    return "".join(place(0, 0, *body, rotate=start + 360 * turn / count) for turn in range(count))


def petal(length, width):
    """The path of a pointed leaf that grows upward from the origin."""
    bulge, low, high = width * 0.66, -length * 0.25, -length * 0.7
    return f"M0 0C{bulge:g} {low:g} {bulge:g} {high:g} 0 {-length:g}C{-bulge:g} {high:g} {-bulge:g} {low:g} 0 0Z"


def bezier(controls, t):
    """The value at `t` (0 to 1) of a Bezier curve of any order, over real or complex numbers."""
    while len(controls) > 1:
        controls = [start + (end - start) * t for start, end in zip(controls, controls[1:])]
    return controls[0]


def sweep(points, widths, steps=24):
    """The path of a brush stroke: `points` control its course and `widths` its thickness, both as Bezier curves."""
    course = [complex(*point) for point in points]
    left, right = [], []
    for t in (step / steps for step in range(steps + 1)):
        heading = bezier(course, t + 0.001) - bezier(course, t - 0.001)
        across = heading / abs(heading) * 1j * bezier(widths, t) / 2
        left.append(bezier(course, t) + across)
        right.append(bezier(course, t) - across)
    return "M" + "L".join(f"{point.real:.2f} {point.imag:.2f}" for point in left + right[::-1]) + "Z"


def polar(radius, angle):
    return radius * math.sin(math.radians(angle)), -radius * math.cos(math.radians(angle))


def glyph(character, x, y, width, height, colour, weight=2.4):
    """A brush character in a square of type centred on (x, y), thickened by `weight` percent of its size."""
    # Placed by hand: the renderer misplaces anchored text under an uneven scale.
    return (f'<text transform="translate({x:g} {y:g}) scale({width / 100:g} {height / 100:g})" x="-50" y="35.5" '
            f'{BRUSH_FONT} font-size="100" {paint(colour, colour, weight)}>{character}</text>')


def label(text, x, baseline, size, colour, weight=2, spacing=0):
    """Latin letters or figures centred on x; `weight` and `spacing` are in percent of the size."""
    return place(x, baseline, f'<text x="{spacing / 2:g}" {DISPLAY_FONT} font-size="100" letter-spacing="{spacing:g}" '
                              f'text-anchor="middle" {paint(colour, colour, weight)}>{text}</text>', scale=size / 100)
