"""The canvas that the backgrounds are painted on, its geometry, and the air: sky, moon, mist and lights.

A scene is painted from back to front by plain functions that take the canvas first. Lengths are design pixels and
angles are degrees, clockwise from the right. Glows and mists are gradients, as a blur is slow to render.
"""

import math
import random
from contextlib import contextmanager

import style

WIDTH, HEIGHT = 800, 600


class Canvas:
    """Collects the shapes of one picture and the gradients they use, and owns the picture's seeded randomness."""

    def __init__(self, seed):
        self.random = random.Random(seed)
        self.parts = []
        self._names = {}

    def svg(self):
        definitions = "".join(markup.replace("@", name) for markup, name in self._names.items())
        return style.svg(WIDTH, HEIGHT, f"<defs>{definitions}</defs>", *map(str, self.parts))

    def reseed(self, seed):
        """Keeps what follows the same, however the things painted before it are changed."""
        self.random.seed(seed)

    def between(self, low, high):
        return self.random.uniform(low, high)

    def spread(self, reach):
        return self.random.uniform(-reach, reach)

    def noise(self, octaves=4):
        """A new smooth random function of one number, within about -1..1, with one swell to the unit."""
        knots = [self.spread(1) for _ in range(256)]

        def octave(t):
            cell = math.floor(t)
            return lerp(knots[cell % 256], knots[(cell + 1) % 256], (1 - math.cos((t - cell) * math.pi)) / 2)
        return lambda t: sum(octave(t * 2.1 ** n + 37.3 * n) * 0.5 ** n for n in range(octaves)) * 0.7

    def define(self, markup):
        """Keeps one copy of a definition whose id is written as @, and returns the id that it is given."""
        return self._names.setdefault(markup, f"d{len(self._names)}")

    def linear(self, *colours, towards=(0, 1)):
        return f"url(#{self.define(style.linear('@', *colours, towards=towards))})"

    def radial(self, *colours, **placement):
        return f"url(#{self.define(style.radial('@', *colours, **placement))})"

    def fade(self, top, bottom, *colours):
        """A gradient between two heights, whatever the shape that it paints."""
        name = self.define(f'<linearGradient id="@" gradientUnits="userSpaceOnUse" x1="0" x2="0" y1="{top:.1f}" '
                           f'y2="{bottom:.1f}">{style.stops(colours)}</linearGradient>')
        return f"url(#{name})"

    def fill(self, path, paint, opacity=1):
        self.parts.append(f'<path d="{path}" fill="{paint}" fill-opacity="{opacity:.2f}"/>')

    def stroke(self, path, paint, width, opacity=1):
        self.parts.append(f'<path d="{path}" fill="none" stroke="{paint}" stroke-width="{width:.2f}" '
                          f'stroke-opacity="{opacity:.2f}" stroke-linecap="round" stroke-linejoin="round"/>')

    @contextmanager
    def group(self, attributes):
        self.parts.append(f"<g {attributes}>")
        yield
        self.parts.append("</g>")

    def at(self, x, y, scale=1, rotate=0, facing=1):
        """Paints about a new origin; `facing` -1 swaps left and right."""
        return self.group(f'transform="translate({x:.2f} {y:.2f}) scale({scale * facing:.3f} {scale:.3f}) '
                          f'rotate({rotate:.1f})"')

    def blur(self, across, down, top=0):
        """A filter that blurs what lies below `top`. It keeps it opaque, or the edges of the picture would fade."""
        name = self.define(f'<filter id="@" filterUnits="userSpaceOnUse" x="-8" y="{top - 8}" width="{WIDTH + 16}" '
                           f'height="{HEIGHT - top + 16}" color-interpolation-filters="sRGB">'
                           f'<feGaussianBlur stdDeviation="{across} {down}"/><feComponentTransfer>'
                           '<feFuncA type="discrete" tableValues="1"/></feComponentTransfer></filter>')
        return f"url(#{name})"

    def soften(self, deviation):
        """Puts all that is painted so far a little out of focus: it recedes, and its JPEG is far smaller."""
        self.parts = [f'<g filter="{self.blur(deviation, deviation)}">', *self.parts, "</g>"]

    def clip(self, path):
        name = self.define(f'<clipPath id="@"><path d="{path}"/></clipPath>')
        return f"url(#{name})"

    def inside(self, path):
        return self.group(f'clip-path="{self.clip(path)}"')


def lerp(start, end, t):
    return start + (end - start) * t


def steps(count):
    """`count` + 1 even values from 0 to 1."""
    return [index / count for index in range(count + 1)]


def mix(first, second, t):
    channels = (lerp(int(first[i:i + 2], 16), int(second[i:i + 2], 16), t) for i in (1, 3, 5))
    return "#" + "".join(f"{round(channel):02x}" for channel in channels)


def polar(x, y, length, angle):
    return x + length * math.cos(math.radians(angle)), y + length * math.sin(math.radians(angle))


def along(points, t):
    return points[round(t * (len(points) - 1))]


def spline(knots, detail=10):
    """Points of the Catmull-Rom curve through `knots`, `detail` to each span."""
    def blend(a, b, c, d, t):
        return b + t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a))) / 2
    padded = [knots[0], *knots, knots[-1]]
    return [tuple(blend(*axis, t) for axis in zip(*padded[span:span + 4]))
            for span in range(len(knots) - 1) for t in steps(detail)[:-1]] + [knots[-1]]


def roughen(canvas, points, reach, swells):
    across, down = canvas.noise(), canvas.noise()
    return [(x + reach * across(t * swells), y + reach * down(t * swells))
            for t, (x, y) in zip(steps(len(points) - 1), points)]


def shifted(points, right, down):
    return [(x + right, y + down) for x, y in points]


def line(points):
    return "M" + " ".join(f"{x:.2f} {y:.2f}" for x, y in points)


def polygon(points):
    return line(points) + "Z"


def box(x, y, width, height):
    return f"M{x:.2f} {y:.2f}h{width:.2f}v{height:.2f}h{-width:.2f}Z"


def oval(x, y, across, down=None):
    arc = f"a{across:.2f} {down or across:.2f} 0 0 1"
    return f"M{x - across:.2f} {y:.2f}{arc} {2 * across:.2f} 0{arc} {-2 * across:.2f} 0Z"


def lens(x, y, reach, thickness):
    """A level sliver, pointed at both ends."""
    return (f"M{x - reach:.1f} {y:.2f}q{reach:.1f} {-thickness:.2f} {2 * reach:.1f} 0"
            f"q{-reach:.1f} {thickness:.2f} {-2 * reach:.1f} 0Z")


def brush(points, width):
    """The outline of a stroke along `points`, `width(t)` wide at the share t of its length."""
    left, right = [], []
    for index, (x, y) in enumerate(points):
        (x0, y0), (x1, y1) = points[max(index - 1, 0)], points[min(index + 1, len(points) - 1)]
        angle, half = math.degrees(math.atan2(y1 - y0, x1 - x0)), width(index / (len(points) - 1)) / 2
        left.append(polar(x, y, half, angle - 90))
        right.append(polar(x, y, half, angle + 90))
    return polygon(left + right[::-1])


def taper(points, start, end=0):
    return brush(points, lambda t: lerp(start, end, t))


def flick(points, width):
    """A stroke that swells in the middle and is pointed at both ends."""
    return brush(points, lambda t: width * 4 * t * (1 - t))


def sky(canvas, horizon, *colours):
    canvas.fill(box(-8, -8, WIDTH + 16, HEIGHT + 16), canvas.fade(0, horizon, *colours))


def glow(canvas, x, y, across, colour, opacity, down=None):
    falloff = [(t, colour, round((1 - t * t) ** 2 * math.exp(-2.2 * t * t), 3)) for t in steps(10)]
    canvas.fill(oval(x, y, across, down), canvas.radial(*falloff), opacity)


def vignette(canvas, colour, opacity):
    """Darkens the corners, where the controls sit."""
    paint = canvas.radial((0.55, colour, 0), (0.75, colour, 0.3), (1, colour, 1), radius=0.75)
    canvas.fill(box(0, 0, WIDTH, HEIGHT), paint, opacity)


def stars(canvas, count, lowest, colour="#e6f1ff"):
    for _ in range(count):
        x, y, size = canvas.between(0, WIDTH), canvas.between(0, lowest), canvas.random.random() ** 5
        brightness = canvas.between(0.4, 1) * (1 - (y / lowest) ** 2)
        if size > 0.75:
            glow(canvas, x, y, 5, colour, 0.25 * brightness)
        canvas.fill(oval(x, y, 0.35 + 0.7 * size), colour, brightness)


def moon(canvas, x, y, radius, light="#fff8dc", shade="#ecd9a4", halo="#bfe0e6"):
    glow(canvas, x, y, radius * 6.5, halo, 0.26)
    glow(canvas, x, y, radius * 2.2, light, 0.5)
    canvas.fill(oval(x, y, radius), canvas.radial((0.3, light), (1, shade), centre=(0.62, 0.36), radius=0.8))
    seas = [(-0.35, -0.3, 0.42), (0.12, -0.42, 0.3), (0.4, -0.1, 0.3), (-0.52, 0.15, 0.36), (-0.15, 0.38, 0.3),
            (0.55, 0.22, 0.18)]
    for right, down, size in seas:
        glow(canvas, x + right * radius, y + down * radius, size * radius * 1.35, mix(shade, "#807870", 0.2), 0.34)


def crescent(canvas, x, y, radius, light="#fff3cf"):
    glow(canvas, x, y, radius * 5, light, 0.13)
    with canvas.at(x, y, radius, rotate=28):
        canvas.fill(oval(0, 0, 1), light, 0.03)
        canvas.fill("M0 -1A1 1 0 0 1 0 1A0.58 1 0 0 0 0 -1Z", light)


def mist(canvas, y, depth, colour, opacity, left=0, right=WIDTH):
    """A drifting bank of soft puffs about the height `y`."""
    for t in steps(max(2, round((right - left) / 110))):
        glow(canvas, lerp(left, right, t) + canvas.spread(40), y + canvas.spread(depth * 0.45),
             canvas.between(100, 190), colour, opacity * canvas.between(0.5, 1), depth * canvas.between(0.5, 1.1))


def wisps(canvas, x, y, reach, colour, opacity, count=5):
    """Long thin clouds, lit from above, that thin out to nothing at their ends."""
    paint = canvas.linear((0, colour, 1), (1, colour, 0.05))
    for _ in range(count):
        middle, level = x + canvas.spread(reach * 0.55), y + canvas.spread(reach * 0.12)
        length, billow = reach * canvas.between(0.45, 0.9), canvas.noise(3)
        swell = [(middle + length * (2 * t - 1), (4 * t * (1 - t)) ** 2 * length * 0.045, t) for t in steps(60)]
        top = [(across, level - height * (1 + 0.9 * billow(t * 7))) for across, height, t in swell]
        canvas.fill(polygon(top + [(across, level + height * 0.6) for across, height, _ in swell[::-1]]), paint,
                    opacity)


def shafts(canvas, x, y, angles, length, colour, opacity):
    """Beams of light that fan out from a point."""
    for angle in angles:
        with canvas.at(x, y, rotate=angle):
            glow(canvas, length * 0.35, 0, length * 0.65, colour, opacity, canvas.between(10, 26))


def fireflies(canvas, count, left, top, right, bottom, colour="#d9f27a"):
    for _ in range(count):
        x, y, size = canvas.between(left, right), canvas.between(top, bottom), canvas.between(0.35, 1.1)
        glow(canvas, x, y, 11 * size, colour, 0.3)
        glow(canvas, x, y, 3.5 * size, colour, 0.9)
        canvas.fill(oval(x, y, size), "#fffbd8")


def snowfall(canvas, count):
    for _ in range(count):
        x, y, nearness = canvas.between(0, WIDTH), canvas.between(0, HEIGHT), canvas.random.random() ** 4
        glow(canvas, x, y, 1 + 2.6 * nearness, "#f2f8ff", canvas.between(0.4, 0.9))
