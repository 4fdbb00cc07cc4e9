"""The decorative things in the backgrounds: scrolled clouds, birds, the wave pattern and the gold emblem."""

import math

from scenery import HEIGHT, WIDTH, brush, flick, glow, lerp, line, mix, oval, polar, shifted, spline, steps, taper
from style import GOLD, GOLD_DEEP, GOLD_LIGHT, IVORY_LIGHT, LACQUER_LIGHT

# The lobes of a scrolled cloud from back to front: centre, radius, and which way the curl turns.
CLOUD_LOBES = [(-4, -21, 17, 1), (20, -14, 14, -1), (-28, -9, 14, 1), (38, -2, 10, -1), (-45, 2, 9, 1),
               (13, 2, 13, -1), (-14, 3, 14, 1)]
CLOUD_TAIL = ("M-30 4C0 -6 40 -6 62 2C82 9 100 -2 124 -3C142 -4 152 1 166 -2C150 7 138 1 124 3C102 6 92 18 64 15"
              "C40 12 30 22 4 20C-10 19 -24 16 -30 4Z")
CLOUD_STREAKS = "M30 9C48 3 60 11 76 10S104 1 122 0M22 25C42 24 48 19 66 21S92 20 104 14M-84 12C-70 8 -60 17 -36 17"


def scroll_cloud(canvas, x, y, scale, facing, top, bottom, edge):
    """A cloud of good omen: a head of curled lobes and a long tail, outlined in `edge`."""
    body, pen = canvas.linear(top, bottom), 0.75 / scale ** 0.6
    with canvas.at(x, y, scale, facing=facing):
        canvas.fill(CLOUD_TAIL, body)
        canvas.stroke(CLOUD_TAIL, edge, pen)
        canvas.stroke(CLOUD_STREAKS, edge, pen * 0.7, 0.6)
        for across, down, radius, turn in CLOUD_LOBES:
            curl = [polar(across, down, radius * lerp(1, 0.1, t ** 0.85), 90 + turn * (640 * t - 30))
                    for t in steps(60)]
            canvas.fill(oval(across, down, radius), body)
            canvas.stroke(oval(across, down, radius), edge, pen)
            canvas.fill(brush(curl, lambda t: pen * lerp(0.5, 1.5, t)), edge)


def streamer(canvas, knots, reach, colour):
    """A band of fine lines that part and meet again, like a current of air."""
    centre = spline(knots, 24)
    for share in (-1, -0.4, 0.3, 1):
        thread = [(x, y + share * reach * math.sin(t * 7 + share * 0.6))
                  for t, (x, y) in zip(steps(len(centre) - 1), centre)]
        canvas.fill(flick(thread, 0.9), colour, 0.5 - 0.25 * abs(share))


def wing(canvas, leading, trailing, white, black):
    """Feathers from the curve `leading` to the curve `trailing`, black near the body as a crane's are."""
    roots, tips = spline(leading, 8), spline(trailing, 8)
    for length, width in ((1, 5.6), (0.55, 6.4)):
        for t, (x0, y0), (x1, y1) in zip(steps(len(roots) - 1), roots, tips):
            quill = [(lerp(x0, x1, u * length), lerp(y0, y1, u * length)) for u in steps(8)]
            feather = brush(quill, lambda u: width * (1 - u ** 4) ** 0.7 * min(1, 0.4 + u * 3))
            canvas.fill(feather, black if length == 1 and t < 0.5 else white)
            canvas.stroke(feather, "#7d93a8", 0.25, 0.6)
    canvas.fill(flick(roots, 5), white)


def crane(canvas, x, y, scale, facing=1, rotate=0, wings_up=True):
    """A red-crowned crane in flight, about 130 from bill to toes."""
    white, black, grey = IVORY_LIGHT, "#2c364c", "#c5d2dc"
    with canvas.at(x, y, scale, rotate, facing):
        if wings_up:
            wing(canvas, [(8, -2), (17, -20), (15, -38)], [(-8, -6), (-6, -36), (16, -66)], grey, black)
        else:
            wing(canvas, [(8, -2), (12, -18), (4, -34)], [(-12, -4), (-18, -30), (-8, -60)], grey, black)
        canvas.stroke("M-16 4L-38 9L-60 11l-6 2M-16 5L-37 12L-58 16l-6 3", "#b8a888", 1)
        canvas.fill("M-14 -3L-32 0l5 2l-5 3l16 2Z", white)
        canvas.fill("M-24 2C-12 -8 8 -8 20 -3C16 7 -6 12 -24 2Z", canvas.linear((0.4, white), (1, grey)))
        neck = spline([(12, -1), (26, -3), (39, -7), (51, -8)])
        canvas.fill(taper(neck, 7, 3), white)
        canvas.fill(taper(shifted(neck[12:], 0, 1), 3.4, 2), black)
        canvas.fill(oval(52, -8.4, 3.8, 2.3), white)
        canvas.fill("M55 -9.4L67 -7.4L55 -7Z", GOLD)
        canvas.fill(oval(53.2, -10, 2.2, 1.1), LACQUER_LIGHT)
        if wings_up:
            wing(canvas, [(8, -2), (2, -22), (-12, -38)], [(-17, 0), (-32, -22), (-38, -62)], white, black)
        else:
            wing(canvas, [(9, 0), (9, 16), (-2, 31)], [(-15, 1), (-23, 23), (-20, 56)], white, black)


def geese(canvas, x, y, count, colour):
    """A far skein, led from (x, y) and trailing off to the right."""
    for index in range(count):
        lift = canvas.between(2, 6)
        with canvas.at(x + index * 11 + canvas.spread(3), y + index * (4 if index % 2 else -2), 1 - index * 0.05, -10):
            canvas.fill(f"M0 1.2Q-3 -2 -7 {1 - lift:.1f}Q-2 -3.5 0 -0.6Q2 -4 7 {-lift:.1f}Q3 -2 0 1.2Z", colour)


def wave_pattern(canvas, radius, ground, crest):
    """Rows of overlapping fans, the old pattern for a calm sea, set symmetrically about the picture's middle."""
    rings = canvas.radial(*((t, mix(ground, crest, t * (index % 2))) for index, t in enumerate(steps(7))))
    for row in range(round(2 * HEIGHT / radius) + 3):
        for column in range(round(WIDTH / radius / 2) + 1):
            canvas.fill(oval((2 * column + row % 2) * radius, row * radius / 2, radius), rings)


def emblem(canvas, x, y, ground):
    """A gold lotus in a beaded ring, about 100 across."""
    gold = canvas.fade(-50, 50, GOLD_LIGHT, GOLD, mix(GOLD, GOLD_DEEP, 0.6))
    glow(canvas, x, y, 130, GOLD, 0.13)
    with canvas.at(x, y):
        canvas.fill(oval(0, 0, 50), ground)
        canvas.stroke(oval(0, 0, 50), gold, 1.8)
        canvas.stroke(oval(0, 0, 41), gold, 0.7)
        canvas.fill("".join(oval(*polar(0, 0, 45.2, 10 * index), 1) for index in range(36)), gold)
        petal = "M0 0C-13 -10 -11 -28 0 -40C11 -28 13 -10 0 0Z"
        for angle, size in ((-76, 0.78), (76, 0.78), (-39, 0.9), (39, 0.9), (0, 1.05)):
            with canvas.at(0, 14, size, angle):
                canvas.stroke(petal, ground, 3)
                canvas.fill(petal, canvas.linear(GOLD_LIGHT, GOLD, GOLD_DEEP))
        canvas.stroke("M-20 22q5 -3 10 0t10 0t10 0t10 0M-10 29q5 3 10 0t10 0", gold, 1.2)
        for side in (-1, 1):
            canvas.fill(taper([(side * 72, 0), (side * 170, 0)], 1.2), GOLD, 0.7)
            canvas.fill(line([(side * 58, 0), (side * 63, -3.5), (side * 68, 0), (side * 63, 3.5)]), GOLD)
