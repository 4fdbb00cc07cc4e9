"""What people have put into the backgrounds: pagodas, pavilions, canal houses, bridges, boats and lanterns.

Each is drawn at a natural size about the middle of its foot, and placed with `Canvas.at`.
"""

from collections import namedtuple

from scenery import box, glow, lerp, line, mix, oval, polar, polygon, spline, steps, taper
from style import GOLD, GOLD_DEEP

LAMP, LAMP_CORE, LAMP_EDGE = "#ffb04a", "#ffe7a6", "#e2702a"


class Fabric(namedtuple("Fabric", "roof edge timber wall")):
    """The colours of a building: its tiles, the light on their edges, its woodwork, and its plaster or stone."""

    def hazed(self, air, distance):
        return Fabric(*(mix(colour, air, distance) for colour in self))


def roof(canvas, y, reach, ridge, height, fabric):
    """A hipped roof with upswept corners, whose eaves lie at `y`; `reach` and `ridge` are half widths."""
    def eave(u):
        return u * reach, y - abs(u) ** 4 * reach * 0.17

    def rafter(u):
        x, foot = eave(u)
        return [(lerp(u * ridge, x, t ** 1.5), lerp(y - height, foot, t) + abs(u) * height * 0.75 * t * t * (1 - t))
                for t in steps(10)]
    eaves = [eave(2 * t - 1) for t in steps(24)]
    canvas.fill(polygon(eaves + [(reach * 0.62, y + 3.2), (-reach * 0.62, y + 3.2)]),
                mix(fabric.timber, fabric.roof, 0.55))
    canvas.fill(polygon(rafter(-1) + eaves + rafter(1)[::-1]),
                canvas.linear(mix(fabric.roof, fabric.edge, 0.25), fabric.roof))
    canvas.stroke("".join(line(rafter(2 * t - 1)) for t in steps(round(reach / 2))), fabric.edge, 0.4, 0.3)
    canvas.stroke(line(eaves) + line(rafter(-1)[::-1] + rafter(1)), fabric.edge, 0.75, 0.9)


def window(canvas, x, y, width, height, fabric, lit=True):
    """A lattice of paper panes, centred on `x`, with its top at `y`."""
    frame, left = box(x - width / 2, y, width, height), x - width / 2
    if lit:
        glow(canvas, x, y + height / 2, max(width, height) * 1.5, LAMP, 0.3)
    canvas.fill(frame, canvas.radial(LAMP_CORE, LAMP, LAMP_EDGE, radius=0.8) if lit else fabric.roof)
    bars = [line([(left + width * t, y), (left + width * t, y + height)]) for t in steps(max(2, round(width / 3.5)))]
    bars += [line([(left, y + height * t), (left + width, y + height * t)]) for t in (0.25, 0.75)]
    canvas.stroke("".join(bars), fabric.timber, 0.5)
    canvas.stroke(frame, fabric.timber, 1)


def railing(canvas, y, reach, height, colour):
    posts = (line([(lerp(-reach, reach, t), y), (lerp(-reach, reach, t), y - height)]) for t in steps(round(reach / 2)))
    canvas.stroke("".join(posts) + line([(-reach, y - height * 0.8), (reach, y - height * 0.8)]), colour, 0.7)
    canvas.fill(box(-reach - 1, y - 0.6, 2 * reach + 2, 1.6), colour)


def finial(canvas, y, height, colour):
    rings = (oval(0, y - height * lerp(0.1, 0.6, t), height * lerp(0.13, 0.05, t), height * 0.04) for t in steps(4))
    canvas.fill(taper([(0, y + 1), (0, y - height)], 1.8, 0.3), colour)
    canvas.fill("".join(rings), colour)


def pagoda(canvas, storeys, fabric):
    """About 90 wide, and 27 tall to the storey."""
    canvas.fill(box(-38, -3, 76, 13) + box(-32, -9, 64, 7), canvas.linear(fabric.wall, fabric.roof))
    railing(canvas, -2, 37, 5, mix(fabric.wall, fabric.edge, 0.35))
    y = -9
    for storey in range(storeys):
        half, height, last = lerp(24, 13, storey / storeys), lerp(19, 15, storey / storeys), storey == storeys - 1
        canvas.fill(box(-half, y - height, 2 * half, height),
                    canvas.linear(mix(fabric.timber, fabric.roof, 0.6), fabric.timber, towards=(1, 0)))
        for across, width in ((-0.64, 0.26), (0, 0.5), (0.64, 0.26)):
            window(canvas, across * half, y - height + 5, width * half, height - 7, fabric)
        railing(canvas, y, half + 5, 5, mix(fabric.timber, fabric.roof, 0.4))
        roof(canvas, y - height, half + 20, 1 if last else half - 2, 19 if last else 10, fabric)
        for side in (-1, 1):
            tip = (side * (half + 19), y - height - 1)
            glow(canvas, *tip, 6, LAMP, 0.5)
            canvas.fill(oval(*tip, 1.2, 1.6), LAMP_CORE)
        y -= height + 9
    finial(canvas, y - 9, 26, fabric.edge)


def pavilion(canvas, fabric):
    """An open summer house under a double roof, about 90 wide and 85 tall, with a lantern burning inside."""
    glow(canvas, 0, -22, 60, LAMP, 0.3)
    glow(canvas, 0, -22, 30, LAMP, 0.7, 24)
    canvas.fill(box(-36, -3, 72, 7) + box(-31, -6, 62, 4), fabric.wall)
    canvas.fill("".join(box(x - 1.4, -38, 2.8, 32) for x in (-25, -11, 11, 25)) + box(-26, -34, 52, 2), fabric.timber)
    railing(canvas, -6, 28, 8, fabric.timber)
    lantern(canvas, 0, -25, 4, 6)
    roof(canvas, -39, 45, 15, 13, fabric)
    canvas.fill(box(-14, -59, 28, 7), fabric.timber)
    window(canvas, 0, -57, 22, 4, fabric)
    roof(canvas, -60, 31, 0.5, 19, fabric)
    finial(canvas, -78, 10, fabric.edge)


def lantern(canvas, x, y, radius, cord=0):
    """A red silk lantern with a tassel, centred on (x, y)."""
    glow(canvas, x, y, radius * 5, "#ff6a30", 0.36)
    canvas.stroke(line([(x, y), (x, y - radius - cord)]), "#7a4a30", 0.3 + radius * 0.04)
    with canvas.at(x, y, radius / 10):
        canvas.fill(oval(0, 0, 10, 8.6), canvas.radial((0, "#ffe09a"), (0.35, "#ff8f40"), (0.75, "#dc3526"),
                                                       (1, "#8f1519"), centre=(0.5, 0.55), radius=0.56))
        canvas.stroke("".join(oval(0, 0, across, 8.6) for across in (2, 5.5, 8.2)), "#8f1519", 0.3, 0.55)
        canvas.fill(box(-4, -9.8, 8, 2.2) + box(-4, 7.6, 8, 2.2), canvas.linear(GOLD_DEEP, GOLD, GOLD_DEEP,
                                                                               towards=(1, 0)))
        canvas.stroke("M0 10v4" + "".join(f"M{u * 0.5} 14L{u} 23" for u in (-1.6, -0.8, 0, 0.8, 1.6)), "#d8402c", 0.6)
        canvas.fill(oval(0, 13.4, 1.2), GOLD)


def lantern_string(canvas, start, end, sag, count, radius):
    def cord(t):
        return lerp(start[0], end[0], t), lerp(start[1], end[1], t) + sag * 4 * t * (1 - t)
    canvas.stroke(line([cord(t) for t in steps(24)]), "#6a4a38", 0.8)
    for x, y in map(cord, steps(count + 1)[1:-1]):
        lantern(canvas, x, y + radius * 1.5, radius, radius * 0.5)


def sky_lantern(canvas, x, y, size):
    glow(canvas, x, y, size * 4, LAMP, 0.3)
    with canvas.at(x, y, size / 10, canvas.spread(10)):
        canvas.fill("M-4.5 8L-7 -4Q-7 -10 0 -10Q7 -10 7 -4L4.5 8Z", canvas.linear("#d4552a", LAMP, LAMP_CORE))
        canvas.fill(oval(0, 8, 4.5, 1.4), "#fff6d6")


def river_lantern(canvas, lake, x, y, size):
    """A candle afloat in a paper lotus."""
    lake.glitter(x, size * 1.3, LAMP, y, y + size * 4, 18)
    glow(canvas, x, y - size * 0.6, size * 3.6, LAMP, 0.4)
    for angle in (-72, 72, -45, 45, -20, 20, 0):
        with canvas.at(x, y, size / 10, angle):
            canvas.fill("M0 0Q-7 -6 0 -13Q7 -6 0 0Z", canvas.linear("#f0603c", LAMP, LAMP_CORE), 0.92)


def stone_lantern(canvas, fabric):
    """A garden lamp, about 100 tall."""
    stone = canvas.linear(mix(fabric.wall, fabric.edge, 0.45), fabric.wall, fabric.roof, towards=(1, 0))
    glow(canvas, 0, -58, 120, LAMP, 0.26)
    glow(canvas, 0, 2, 90, LAMP, 0.22, 18)
    for piece in ("M-19 2v-7l8 -5h22l8 5v7Z", "M-8 -10q3 -15 0 -30h16q-3 15 0 30Z", "M-9 -39l-10 -6v-4h38v4l-10 6Z",
                  box(-13, -70, 26, 21), oval(0, -91, 4, 4.5) + "M-2 -94l2 -6l2 6Z"):
        canvas.fill(piece, stone)
    window(canvas, 0, -66, 16, 14, fabric)
    canvas.fill("M-30 -75Q-12 -73 -4 -87h8Q12 -73 30 -75Q27 -68 18 -68h-36Q-27 -68 -30 -75Z", stone)
    canvas.stroke("M-29 -73Q-26 -68 -18 -68h36Q26 -68 29 -73M-18 -49h36", LAMP, 0.8, 0.7)


def coping(canvas, left, right, y, fabric):
    """The little tiled roof along the top of a wall."""
    canvas.fill(f"M{left - 6} {y - 7}q4 3 9 2H{right - 3}q5 1 9 -2l-3 8H{left - 3}Z", fabric.roof)
    canvas.stroke(f"M{left - 6} {y - 7}q4 3 9 2H{right - 3}q5 1 9 -2", fabric.edge, 0.6, 0.8)
    canvas.fill("".join(oval(lerp(left - 1, right + 1, t), y + 1, 1.1) for t in steps(round((right - left) / 3))),
                fabric.roof)
    canvas.fill(box(left, y + 1, right - left, 7), canvas.linear((0, fabric.roof, 0.5), (1, fabric.roof, 0)))


def plaster(canvas, outline, reach, height, fabric):
    """A limewashed wall, streaked by the rain and darker toward the water."""
    canvas.fill(outline, canvas.linear(fabric.wall, mix(fabric.wall, fabric.roof, 0.5)))
    with canvas.inside(outline):
        for _ in range(14):
            glow(canvas, canvas.spread(reach), -canvas.between(0, height), canvas.between(3, 10), fabric.roof, 0.2,
                 canvas.between(14, 40))


def quay(canvas, reach, fabric):
    """The courses of stone, 14 tall, that a house stands on."""
    canvas.fill(box(-reach, -14, 2 * reach, 14), fabric.roof)
    for course in range(3):
        joints = sorted([-reach, reach] + [canvas.spread(reach) for _ in range(round(reach / 7))])
        for left, right in zip(joints, joints[1:]):
            canvas.fill(box(left, -14 + course * 4.6, max(0, right - left - 0.6), 4), fabric.wall,
                        canvas.between(0.25, 0.5) - course * 0.08)


def gable_house(canvas, height, fabric):
    """A canal house 90 wide that turns its stepped gable to the water."""
    stages = [(45, height - 32), (30, height - 16), (14, height)]
    plaster(canvas, "".join(box(-half, -top, 2 * half, top) for half, top in stages), 45, height, fabric)
    for (outer, top), (inner, _) in zip(stages, stages[1:]):
        coping(canvas, -outer, -inner - 2, -top, fabric)
        coping(canvas, inner + 2, outer, -top, fabric)
    coping(canvas, -14, 14, -height, fabric)
    for x, lit in ((-19, True), (19, canvas.random.random() < 0.5)):
        window(canvas, x, 50 - height, 12, 16, fabric, lit)
        coping(canvas, x - 7, x + 7, 45 - height, fabric)
    window(canvas, 0, -44, 18, 29, fabric)
    roof(canvas, -50, 22, 14, 7, fabric)
    for side in (-1, 1):
        lantern(canvas, side * 19, -41, 3.6, 4)
    quay(canvas, 48, fabric)


def tea_house(canvas, fabric):
    """Two storeys, 110 wide and 125 tall, with a lit gallery hung with lanterns."""
    plaster(canvas, box(-48, -100, 96, 100), 48, 60, fabric)
    canvas.fill(box(-46, -100, 92, 36), mix(fabric.timber, fabric.roof, 0.4))
    for x in (-33, -11, 11, 33):
        window(canvas, x, -93, 16, 21, fabric, lit=x != 11)
    for x in (-24, 24):
        window(canvas, x, -43, 22, 16, fabric, lit=x > 0)
    roof(canvas, -55, 60, 47, 11, fabric)
    railing(canvas, -66, 50, 9, fabric.timber)
    roof(canvas, -101, 64, 38, 24, fabric)
    coping(canvas, -36, 36, -124, fabric)
    for x, y in ((-55, -93), (55, -93), (-52, -46), (0, -44), (52, -46)):
        lantern(canvas, x, y, 4, 6)
    quay(canvas, 54, fabric)


def moon_bridge(canvas, fabric):
    """A humped stone bridge, 240 long, whose arch makes a full circle with its reflection."""
    deck = spline([(-120, -8), (-70, -26), (-28, -46), (0, -50), (28, -46), (70, -26), (120, -8)], 4)
    arches = "H78a13 15 0 0 0 -26 0H36a36 38 0 0 0 -72 0H-52a13 15 0 0 0 -26 0"
    body = f"{line(deck)}V0{arches}H-120Z"
    canvas.fill(body, canvas.linear(fabric.wall, mix(fabric.wall, fabric.roof, 0.7)))
    joints = "".join(line([polar(0, 0, 38, -180 * t), polar(0, 0, 43, -180 * t)]) for t in steps(18))
    canvas.stroke(joints + "M43 0a43 43.5 0 0 0 -86 0", fabric.roof, 0.5, 0.6)
    canvas.stroke(line(deck), fabric.edge, 1, 0.8)
    canvas.stroke(line([(x, y - 6) for x, y in deck]) + "".join(line([(x, y), (x, y - 8)]) for x, y in deck),
                  fabric.wall, 1.2)


def boat(canvas, hull, rim):
    """A sampan 100 long, with a woven canopy, a boatman at his pole and a lamp at the bow."""
    canvas.fill("M-52 -12Q-30 -4 0 -5T50 -14Q42 -2 30 0H-34Q-45 -3 -52 -12Z", hull)
    canvas.fill("M-20 -4Q-21 -21 -8 -21H10Q21 -21 21 -5Z", hull)
    canvas.fill("M9 -5Q9 -18 14 -18Q19 -17 19.5 -5.5Z", canvas.linear(LAMP_EDGE, LAMP_CORE))
    canvas.stroke("M-52 -12Q-30 -4 0 -5T50 -14M-19 -12Q-17 -21 -8 -21H10M-11 -5q-1 -12 4 -16M-2 -5q-1 -12 4 -16", rim,
                  0.5, 0.6)
    canvas.fill("M-40 -8l1 -11l-2 -1l3 -10q3 -2 5 0l6 6l-1 1.5l-5 -3l1 7l2 12h-3l-3 -9l-1.5 8Z", hull)
    canvas.fill(oval(-35.5, -32, 2.2) + "M-43 -32l7.5 -5.5l7.5 4.5Z", hull)
    canvas.stroke("M-20 -44L-46 0M40 -9Q42 -30 52 -32", hull, 0.9)
    canvas.stroke("M-43 -32l7.5 -5.5l7.5 4.5", rim, 0.5, 0.8)
    lantern(canvas, 52, -25, 3.4, 3.5)
