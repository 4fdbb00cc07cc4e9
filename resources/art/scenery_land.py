"""Land and water for the backgrounds: limestone towers, snow peaks, hills, rocks, waterfalls and mirroring lakes."""

import math
from collections import namedtuple
from contextlib import contextmanager

from scenery import (HEIGHT, WIDTH, along, box, flick, glow, lens, lerp, line, mix, oval, polar, polygon, roughen,
                     shifted, spline, steps, taper)


class Stone(namedtuple("Stone", "top foot light shade")):
    """The colours of a mountain: at its top, at its misty foot, of its lit side and of its clefts and shrubs."""

    def hazed(self, air, distance):
        return Stone(*(mix(colour, air, distance) for colour in self))


def flanks(canvas, x, top, base, reach, bluntness):
    """The shape of a tower, as a function from (-1..1 across it, 0..1 down it) to a point."""
    edges, sag, lean = {side: canvas.noise(4) for side in (-1, 1)}, canvas.noise(), canvas.spread(0.16)
    swells = 3 + (base - top) / 70

    def point(across, down):
        rough = lerp(edges[-1](down * swells), edges[1](down * swells), (across + 1) / 2)
        half = 0.6 * down ** (1 - bluntness) + 0.4 * down ** 4 + 0.115 * rough * min(1, down * 6) ** 0.6
        return (x + reach * (across * half + lean * down),
                lerp(top, base, down) + reach * 0.07 * sag(across * half * 7) * (1 - down))
    return point


def shrubs(canvas, spots, size, paint):
    clumps = (oval(x + canvas.spread(size * 2), y + canvas.spread(size * 0.8), size * canvas.between(0.5, 1.2),
                   size * canvas.between(0.4, 0.8)) for x, y in spots for _ in range(6))
    canvas.fill("".join(clumps), paint)


def tower(canvas, x, top, base, reach, stone, lit=1, detail=1, bluntness=0.56, gilding=None):
    """One limestone tower, lit from the side `lit`, with the long broken strokes of an ink painting down its face."""
    point, depths = flanks(canvas, x, top, base, reach, bluntness), [t ** 1.6 for t in steps(70)]
    outline = [point(-1, down) for down in depths[::-1]] + [point(1, down) for down in depths[1:]]
    canvas.fill(polygon(outline), canvas.fade(top, base, (0.08, stone.top), (0.95, stone.foot)))

    def dying(colour):
        return canvas.fade(top, base, (0, colour, 1), (0.4, colour, 0.6), (0.88, colour, 0))

    for side, colour, inset in ((lit, stone.light, 0.3), (lit, stone.light, 0.72), (-lit, stone.shade, 0.4)):
        wander = canvas.noise(5)
        inner = [point(side * min(1, inset + 0.36 * wander(down * 6)), down) for down in depths]
        canvas.fill(polygon([point(side, down) for down in depths] + inner[::-1]), dying(colour), 0.3)
    for _ in range(round(detail * reach * 0.2)):
        across, start, length = canvas.spread(0.92), canvas.between(0.02, 0.6), canvas.between(0.12, 0.36)
        crease = roughen(canvas, [point(across, start + length * t) for t in steps(12)], 1.8, 3)
        colour = stone.light if across * lit > canvas.spread(0.8) + 0.2 else stone.shade
        canvas.fill(flick(crease, canvas.between(0.9, 2.6)), dying(colour), 0.5)
    if gilding:
        canvas.stroke(line(outline), dying(gilding), 0.8, 0.9)
    spots = [point(canvas.spread(0.95), canvas.between(0, 0.62) ** 3) for _ in range(round(detail * reach * 0.2))]
    shrubs(canvas, spots, 0.8 + reach / 100, canvas.fade(top, base, (0, mix(stone.top, stone.shade, 0.6)),
                                                        (0.8, mix(stone.foot, stone.shade, 0.25))))


def massif(canvas, x, top, base, reach, stone, shoulders=4, **manner):
    """A tower with lesser ones leaning on it, each rising dark out of the mist of the one behind."""
    tower(canvas, x, top, base, reach, stone, **manner)
    side = canvas.random.choice((-1, 1))
    for index in range(shoulders):
        drop, side = lerp(0.2, 0.72, index / shoulders) + canvas.spread(0.05), -side
        tower(canvas, x + side * reach * canvas.between(0.3, 0.5 + drop * 0.5), lerp(top, base, drop), base,
              reach * lerp(0.7, 0.45, drop), stone, **manner)


def far_towers(canvas, base, lowest, highest, stone, count=13, bluntness=0.52):
    """A skyline of towers right across the picture, lower in the middle so that it reads as a valley."""
    places = steps(count)
    canvas.random.shuffle(places)
    for t in places:
        height = lerp(lowest, highest, abs(2 * t - 1)) * canvas.between(0.6, 1.15)
        tower(canvas, t * WIDTH + canvas.spread(24), base - height, base, 28 + height * canvas.between(0.38, 0.6),
              stone, detail=0, bluntness=bluntness)


def swell(canvas, x, top, base, reach, stone, gilding):
    """A smooth mountain with contour lines inlaid in gold, in the manner of a lacquer screen."""
    lumps, skew = canvas.noise(3), canvas.spread(0.25)

    def contour(share):
        return [(x + reach * (u + skew * (1 - u * u)),
                 base - (base - top) * share * (1 - u * u) ** 2.4 * (1 + 0.24 * lumps(u * 5 + share)))
                for u in (2 * t - 1 for t in steps(90))]
    canvas.fill(polygon(contour(1)), canvas.fade(top, base, (0, stone.top), (0.7, stone.foot), (1, stone.foot, 0)))
    gold = canvas.fade(top, base, (0, gilding, 1), (0.75, gilding, 0))
    for share, opacity in ((1, 0.55), (0.88, 0.2), (0.76, 0.16), (0.64, 0.14)):
        canvas.stroke(line(contour(share)), gold, 0.8, opacity)


def hill(canvas, knots, base, *colours, roughness=5):
    """Ground under a skyline through `knots`; returns the skyline, for things to stand on."""
    crest = roughen(canvas, spline(knots, 40), roughness, len(knots) * 2.5)
    canvas.fill(polygon([(crest[0][0], base), *crest, (crest[-1][0], base)]),
                canvas.fade(min(y for _, y in knots), base, *colours))
    return crest


def jagged(canvas, start, end, roughness, depth=5):
    """A broken line between two points, made by displacing midpoints."""
    if depth == 0:
        return [start, end]
    reach = roughness * (abs(end[0] - start[0]) + abs(end[1] - start[1]))
    middle = ((start[0] + end[0]) / 2 + canvas.spread(reach), (start[1] + end[1]) / 2 + canvas.spread(reach * 0.7))
    return jagged(canvas, start, middle, roughness, depth - 1) + jagged(canvas, middle, end, roughness, depth - 1)[1:]


def snow_peak(canvas, x, top, base, reach, stone, lit=1):
    """A pyramid of snow, split by a ridge into a lit face and a shaded one, each scored by gullies."""
    summit, height = (x, top), base - top
    bright, dark = (jagged(canvas, summit, (x + side * reach, base), 0.075) for side in (lit, -lit))
    ridge = jagged(canvas, summit, (x + lit * reach * canvas.between(-0.1, 0.25), base), 0.17)
    light, shade, rock = (canvas.fade(top, base, (0.1, colour), (0.92, stone.foot))
                          for colour in (stone.light, stone.top, stone.shade))
    outline = polygon(bright + dark[::-1])
    canvas.fill(outline, light)
    with canvas.inside(outline):
        canvas.fill(polygon([*ridge, (x - lit * reach * 2, base), (x - lit * reach, top - 20)]), shade)
        for edge, heading, paint, count in ((bright, -0.25, shade, 9), (ridge, 0.6, shade, 7), (dark, 0.1, rock, 9),
                                            (ridge, -0.6, rock, 14)):
            for index in range(count):
                start = along(edge, lerp(0.06, 0.75, (index + canvas.random.random()) / count))
                length = canvas.between(0.3, 1) * (height * 0.12 + (start[1] - top) * 0.6)
                end = (start[0] + lit * length * (heading + canvas.spread(0.2)), start[1] + length)
                elbow = (lerp(start[0], end[0], 0.3) - lit * length * 0.17, start[1] + length * 0.4)
                canvas.fill(polygon(jagged(canvas, start, end, 0.1, 3) + jagged(canvas, end, elbow, 0.1, 2)), paint,
                            0.8)


def rock(canvas, x, base, reach, height, stone, lit=1):
    """A boulder whose top catches the light."""
    knots = [(-1, 0), (-0.85, -0.5), (-0.45, -0.9), (0.1, -1), (0.6, -0.78), (0.88, -0.35), (1, 0)]
    crest = roughen(canvas, spline([(x + (across + canvas.spread(0.1)) * reach, base + up * height)
                                    for across, up in knots]), height * 0.1, 9)
    crest[0], crest[-1] = (crest[0][0], base), (crest[-1][0], base)
    canvas.fill(polygon(crest), canvas.linear(stone.light, stone.top, stone.shade))
    with canvas.inside(polygon(crest)):
        for share, opacity in ((0.1, 0.55), (0.3, 0.5), (0.55, 0.4)):
            face = roughen(canvas, shifted(crest, -lit * reach * share * 0.6, height * share), height * 0.14, 10)
            canvas.fill(polygon(face), stone.shade, opacity)


def flagstone(canvas, x, y, reach, stone):
    lumps = canvas.noise(2)
    rim = [polar(0, 0, reach * (1 + 0.3 * lumps(t * 6) * math.sin(math.pi * t)), 360 * t) for t in steps(40)]
    top = [(x + u, y + v * 0.22) for u, v in rim]
    canvas.fill(polygon(shifted(top, 0, reach * 0.09)), stone.shade)
    canvas.fill(polygon(top), canvas.linear(stone.light, stone.top))


def terrace(canvas, x, top, base, reach, stone, gilding):
    """A rock with a level top, `reach` to either side, for a building to stand on."""
    height = base - top
    edges = [roughen(canvas, spline([(x + side * (reach + out * height), top + down * height) for out, down in
                                     ((-0.06, 0), (0.07, 0.12), (0.15, 0.4), (0.34, 0.66), (0.55, 1))]), 3.5, 8)
             for side in (-1, 1)]
    outline = [*edges[0][::-1], *edges[1]]
    canvas.fill(polygon(outline), canvas.linear(stone.top, stone.foot))
    with canvas.inside(polygon(outline)):
        for t in (canvas.random.random() for _ in range(round(reach / 4))):
            crease = [(lerp(x0, x1, t), y) for (x0, y), (x1, _) in zip(*edges)][canvas.random.randint(1, 9):]
            colour = stone.light if canvas.between(0.2, 1) < t else stone.shade
            canvas.fill(flick(roughen(canvas, crease, 2, 3), canvas.between(1, 5)), colour, 0.2)
    canvas.stroke(line(outline), canvas.fade(top, base, (0, gilding, 0.9), (0.9, gilding, 0)), 0.8)
    for colour, drop in ((mix(stone.top, stone.shade, 0.6), 3), (mix(stone.top, stone.light, 0.2), 0.5)):
        hanging = [(x + reach * (2 * t - 1), top + drop + 9 * canvas.random.random() ** 3) for t in steps(reach // 2)]
        shrubs(canvas, hanging, 1.9, colour)


def waterfall(canvas, x, top, base, width, colour):
    paint = canvas.fade(top, base, (0, colour, 0), (0.12, colour, 1), (0.8, colour, 0.7), (1, colour, 0.2))
    canvas.fill(taper([(x, top), (x, base)], width * 0.6, width * 1.5), paint, 0.35)
    for _ in range(22):
        across, start = canvas.spread(width * 0.5), canvas.between(0, 0.8) ** 1.5
        thread = [(x + across * lerp(0.6, 1.5, t), lerp(top, base, t))
                  for t in (lerp(start, min(1, start + 0.5), u) for u in steps(8))]
        canvas.fill(flick(thread, canvas.between(0.5, 1.4)), paint, 0.7)
    glow(canvas, x, base - 8, width * 5, colour, 0.45, width * 2)


class Lake:
    """Water from `horizon` down. It mirrors all that was painted before it, and whatever is then stood in it."""

    def __init__(self, canvas, horizon, far, near, clarity=0.6):
        self.canvas, self.horizon, self.far, self.near = canvas, horizon, far, near
        self.surface = box(-8, horizon, WIDTH + 16, HEIGHT - horizon + 8)
        self.shore, self.blur = canvas.clip(self.surface), canvas.blur(2.2, 1, horizon)
        self.waterlines = [horizon]
        canvas.parts = ['<g id="mirrored0">', *canvas.parts, "</g>", self]
        canvas.fill(self.surface, canvas.linear((0, far, 1 - clarity), (1, near, 1 - clarity * 0.45)))
        self._ripple()

    def __str__(self):
        """The reflections; written last of all, when everything that stands in the water is known."""
        images = "".join(f'<use xlink:href="#mirrored{index}" transform="matrix(1 0 0 -1 0 {2 * waterline})"/>'
                         for index, waterline in enumerate(self.waterlines))
        return f'<g clip-path="{self.shore}"><g filter="{self.blur}">{images}</g></g>'

    @contextmanager
    def standing(self, waterline):
        self.waterlines.append(waterline)
        with self.canvas.group(f'id="mirrored{len(self.waterlines) - 1}"'):
            yield

    def glitter(self, x, reach, colour, top=None, bottom=HEIGHT, count=110):
        """The broken path that a light lays on the water."""
        canvas, top = self.canvas, top or self.horizon
        glow(canvas, x, lerp(top, bottom, 0.45), reach * 1.6, colour, 0.12, (bottom - top) * 0.6)
        for _ in range(count):
            t, aside = canvas.random.random() ** 1.4, canvas.random.gauss(0, 0.42)
            glint = lens(x + aside * reach * (0.5 + t), lerp(top + 1, bottom, t),
                         reach * canvas.between(0.1, 0.45) * (0.5 + t), 0.6 + t)
            canvas.fill(glint, colour, max(0.08, (0.8 - 0.5 * t) * (1 - abs(aside))))

    def _ripple(self):
        canvas = self.canvas
        for _ in range(150):
            t = canvas.random.random() ** 1.5
            wave = lens(canvas.between(0, WIDTH), lerp(self.horizon + 2, HEIGHT, t),
                        canvas.between(16, 50) * (1 + 1.6 * t), 1 + 3 * t)
            colour = mix(self.far, self.near, canvas.between(0, 0.5) + t * 0.5)
            canvas.fill(wave, colour, canvas.between(0.2, 0.55))
