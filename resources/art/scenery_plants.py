"""Plants for the backgrounds: pine, fir, bamboo, plum, willow, reeds and lotus."""

import math
from collections import namedtuple

from scenery import (along, box, brush, flick, glow, lerp, line, mix, oval, polar, polygon, roughen, shifted, spline,
                     steps, taper)


class Foliage(namedtuple("Foliage", "dark middle light")):
    def hazed(self, air, distance):
        return Foliage(*(mix(colour, air, distance) for colour in self))

    def tone(self, t):
        """From dark at 0 to light at 1."""
        return mix(self.dark, self.middle, 2 * t) if t < 0.5 else mix(self.middle, self.light, 2 * t - 1)


def limb(canvas, knots, start, end, bark):
    """A gnarled length of wood with light along its upper side; returns its centre line."""
    centre, knuckles = roughen(canvas, spline(knots, 14), 1 + start * 0.14, len(knots) * 1.6), canvas.noise()

    def girth(t):
        return lerp(start, end, t ** 0.8) * (1 + 0.22 * knuckles(t * 12))
    canvas.fill(brush(centre, girth), bark.middle)
    canvas.fill(brush(shifted(centre, -start * 0.06, start * 0.07), lambda t: girth(t) * 0.66), bark.dark)
    for _ in range(round(start * 3) if start > 6 else 0):
        index = canvas.random.randrange(len(centre) - 4)
        reach = girth(index / len(centre)) * 0.33
        scar = shifted(centre[index:index + 4], canvas.spread(reach), canvas.spread(reach))
        canvas.fill(flick(roughen(canvas, scar, 1, 2), 1.1), bark.tone(canvas.between(0.3, 0.8)), 0.7)
    return centre


def needle_pad(canvas, x, y, reach, needles, snow=None):
    """One flat cloud of pine needles, built of little fans that grow lighter toward its top."""
    def dome(across):
        return reach * 0.3 * (1 - across * across)
    for row in (1, 0.66, 0.33, 0):
        fans, bodies = [], []
        for t in steps(max(2, round(reach * (0.3 - 0.1 * row)))):
            across = (2 * t - 1) * (1 - 0.35 * row) + canvas.spread(0.07)
            root = (x + across * reach, y - dome(across) * row + canvas.spread(2.2))
            length = canvas.between(7, 10)
            tips = [polar(*root, length * canvas.between(0.85, 1.1), across * 18 - lerp(8, 172, u)) for u in steps(10)]
            fans += [line([root, tip]) for tip in tips]
            bodies.append(oval(root[0], root[1] - 2.5, length * 0.75, length * 0.42))
        canvas.fill("".join(bodies), needles.tone(row * 0.4))
        canvas.stroke("".join(fans), needles.tone(0.22 + row * 0.75), 0.55)
    if snow:
        lumps, span = canvas.noise(2), [2 * t - 1 for t in steps(40)]
        top = [(x + u * reach, y - 5 - dome(u) - (1 - u ** 4) * (4 + 3 * lumps(u * reach / 16))) for u in span]
        hem = [(x + u * reach, y - 5 - dome(u) * 0.35 + (1 - u ** 4) * 5 * lumps(u * reach / 10 + 20)) for u in span]
        canvas.fill(polygon(top + hem[::-1]), canvas.linear(*snow))


def pine(canvas, trunk, girth, boughs, bark, needles, snow=None):
    """An old pine. Each bough is (share of the trunk's length where it starts, reach to the right, drop)."""
    centre = limb(canvas, trunk, girth, girth * 0.2, bark)
    pads = [(*centre[-1], 32)]
    for share, reach, drop in boughs:
        x, y = along(centre, share)
        knots = [(x, y), (x + reach * 0.35, y + drop * 0.2 - 5), (x + reach * 0.7, y + drop + 5), (x + reach, y + drop)]
        bough = limb(canvas, knots, girth * lerp(0.45, 0.22, share), 1.2, bark)
        pads.append((bough[-1][0], bough[-1][1] - 2, 17 + abs(reach) * 0.17))
        for fork in (0.4, 0.66) if abs(reach) > 75 else (0.5,):
            x, y = along(bough, fork)
            tip = (x + reach * 0.1, y - canvas.between(10, 20))
            limb(canvas, [(x, y), (x + reach * 0.02, y - 8), tip], 2.6, 1, bark)
            pads.append((*tip, 11 + abs(reach) * 0.12))
    for x, y, reach in sorted(pads, key=lambda pad: pad[1]):
        needle_pad(canvas, x, y, reach, needles, snow)


def fir(canvas, x, base, height, colour):
    """The silhouette of a distant fir."""
    tiers, edges = max(4, round(height / 5)), {-1: [], 1: []}
    for t in steps(tiers)[1:]:
        for side, edge in edges.items():
            y, reach = base - height * (1 - 0.9 * t), side * height * 0.22 * t * canvas.between(0.7, 1.2)
            edge += [(x + reach, y), (x + reach * 0.45, y - 0.5)]
    canvas.fill(polygon([(x, base - height), *edges[1], (x, base + 4), *edges[-1][::-1]]), colour)


def snowy_fir(canvas, x, base, height, colour, snow):
    """A near fir, built upward of drooping boughs that each carry a pillow of snow."""
    canvas.fill(taper([(x, base + 2), (x, base - height)], height * 0.05), colour)
    fir(canvas, x, base - height * 0.04, height * 0.94, colour)
    for t in steps(round(5 + height / 22))[::-1]:
        for angle in (38, 142, canvas.between(65, 115)):
            y, length = base - height * (0.98 - 0.7 * t + canvas.spread(0.02)), height * lerp(0.07, 0.32, t)
            length *= canvas.between(0.75, 1.1) * (1 if angle in (38, 142) else 0.6)
            bough = [polar(x, y, length * u, lerp(lerp(angle, 90, 0.45), angle, u)) for u in steps(8)]
            canvas.fill(flick(shifted(bough, 0, height * 0.025), height * 0.065), colour)
            canvas.fill(flick(roughen(canvas, bough[2:], 0.8, 4), height * lerp(0.022, 0.045, t)),
                        canvas.linear(*snow))


def forest(canvas, crest, count, height, colour):
    for _ in range(count):
        x, y = canvas.random.choice(crest)
        fir(canvas, x + canvas.spread(2), y + height * 0.25, height * canvas.between(0.55, 1.2), colour)


def thicket(canvas, crest, height, colour):
    """An unbroken line of treetops along a bank, lower toward its ends."""
    rise, crowns = canvas.noise(2), []
    left, right = crest[0][0], crest[-1][0]
    for t in steps(round((right - left) / height * 9)):
        x, y = lerp(left, right, t), along(crest, t)[1]
        top = height * (0.62 + 0.5 * rise(x / height / 1.6)) * min(1, 0.2 + 7 * t * (1 - t))
        crowns.append(box(x - height * 0.08, y - top * 0.7, height * 0.16, top * 0.7 + 2))
        crowns += [oval(x + canvas.spread(height * 0.1), y - top * canvas.between(0.55, 1),
                        height * canvas.between(0.08, 0.17), height * 0.09) for _ in range(5)]
    canvas.fill("".join(crowns), colour)


def small_tree(canvas, x, base, height, wood, leaves):
    """A tree in the middle distance: a forked trunk under flat drifts of leaf or blossom, lighter on top."""
    lean = canvas.spread(0.2)
    drifts = [(x + height * (lean + across + canvas.spread(0.06)), base - height * (up + canvas.spread(0.05)))
              for across, up in ((0, 0.88), (-0.24, 0.72), (0.26, 0.7), (-0.4, 0.5), (0.42, 0.48), (0.03, 0.62))]
    for drift in drifts:
        bough = spline([(x, base), (x + lean * height * 0.7, base - height * 0.3), drift], 5)
        canvas.fill(taper(bough, height * 0.08, 0.4), wood)
    for tone, reach in ((0.1, 0.25), (0.5, 0.21), (0.9, 0.14)):
        dabs = ((u, v - height * tone * 0.07, *polar(0, 0, height * reach * canvas.random.random() ** 0.5,
                                                     canvas.between(0, 360))) for u, v in drifts for _ in range(20))
        canvas.fill("".join(oval(u + right, v + down * 0.42, height * 0.042, height * 0.03)
                            for u, v, right, down in dabs), leaves.tone(tone))


def blade(x, y, length, angle, width, bend):
    """The outline of a leaf that is widest near its stalk and ends in a long point."""
    rib = [polar(x, y, length * t, angle + bend * t) for t in steps(8)]
    return brush(rib, lambda t: width * math.sin(math.pi * t ** 0.65) ** 1.2 if t < 1 else 0)


def bamboo_spray(canvas, x, y, length, side, leaves, leaf=30):
    """A twig that arches out to `side` and hangs its leaves in fans of three to five."""
    rise = canvas.between(0.1, 0.45) * length
    twig = spline([(x, y), (x + side * length * 0.45, y - rise), (x + side * length, y - rise * 0.8)])
    canvas.fill(taper(twig, leaf * 0.05, 0.4), leaves.tone(0.35))
    for share in (0.35, 0.58, 0.8, 1):
        heading, count = 90 - side * (share * 52 + canvas.spread(22)), canvas.random.randint(3, 5)
        for index in range(count):
            size, angle = leaf * canvas.between(0.65, 1.2), heading + (index - count / 2 + 0.5) * canvas.between(22, 32)
            root = along(twig, share - canvas.between(0, 0.07))
            canvas.fill(blade(*root, size, angle, size * 0.16, side * canvas.between(0, 14)),
                        leaves.tone(canvas.between(0.15, 0.95)))


def bamboo(canvas, x, base, girth, lean, leaves, sprays=0.5, leaf_line=300):
    """A culm that runs out of the top of the picture; above `leaf_line`, the share `sprays` of its nodes bear twigs."""
    def centre(y):
        return x + lean * ((base - y) / base) ** 1.6
    paint = canvas.linear((0, leaves.tone(0.75)), (0.18, leaves.tone(0.85)), (0.45, leaves.tone(0.4)),
                          (1, leaves.dark), towards=(1, 0))
    y, nodes = base, []
    while y > -40:
        length, half = (22 + girth * 3.4) * canvas.between(0.9, 1.1), girth * lerp(0.4, 0.5, y / base)
        with canvas.at(centre(y), y, rotate=math.degrees(math.atan2(centre(y - length) - centre(y), length))):
            joint = [(0, -length * t) for t in (0, 0.03, 0.1, 0.5, 0.9, 0.97, 1.005)]
            canvas.fill(brush(joint, lambda t: 2 * half * (1 + 0.17 * abs(2 * t - 1) ** 4)), paint)
            ring = [(half * 1.2 * (2 * t - 1), half * t * (1 - t)) for t in steps(6)]
            canvas.stroke(line(ring), leaves.dark, girth * 0.11)
            canvas.fill(flick(shifted(ring, 0, -girth * 0.11), girth * 0.1), leaves.light, 0.8)
        y -= length
        nodes.append((centre(y), y))
    for node in nodes:
        if node[1] < leaf_line and canvas.random.random() < sprays:
            bamboo_spray(canvas, *node, 26 + girth * 4, canvas.random.choice((-1, 1)), leaves, 11 + girth * 1.5)


def blossom(canvas, x, y, size, petals):
    """A five-petalled plum flower, turned a little away at random."""
    squash, tone = canvas.between(0.65, 1), canvas.between(0.55, 1)
    paint = canvas.radial((0.1, petals.dark), (0.45, petals.tone(tone - 0.25)), (0.95, petals.tone(tone)))
    with canvas.at(x, y, size / 10, canvas.between(0, 360)), canvas.group(f'transform="scale(1 {squash:.2f})"'):
        canvas.fill("".join(oval(*polar(0, 0, 5.6, 72 * index), 4.4) for index in range(5)), paint)
        anthers = [polar(0, 0, 4.2, 45 * index) for index in range(8)]
        canvas.fill("".join(oval(*anther, 0.7) for anther in anthers), "#ffe6a0")


def plum(canvas, knots, girth, bark, petals, shoots=9, size=5.5):
    """A flowering bough along `knots`, with the straight, sharply angled shoots of a plum tree."""
    bough, spots = limb(canvas, knots, girth, 1.3, bark), []

    def shoot(root, angle, length, forks):
        elbow = polar(*root, length * 0.5, angle)
        twig = limb(canvas, [root, elbow, polar(*elbow, length * 0.5, angle + canvas.spread(35))], 1.1 + length / 32,
                    0.6, bark)
        spots.extend(along(twig, canvas.between(0.2, 1)) for _ in range(round(length / 9)))
        canvas.fill(oval(*twig[-1], size * 0.33), petals.middle)
        for _ in range(forks):
            shoot(along(twig, canvas.between(0.25, 0.65)), angle + canvas.random.choice((-42, 42)), length * 0.55, 0)

    for index, t in enumerate(steps(shoots)[1:]):
        (x0, y0), (x1, y1) = along(bough, t - 0.05), along(bough, t)
        angle = math.degrees(math.atan2(y1 - y0, x1 - x0)) + (-1) ** index * canvas.between(30, 65)
        shoot((x1, y1), angle, size * canvas.between(7, 14) * (1.15 - 0.5 * t), 2)
    for x, y in spots:
        if canvas.random.random() < 0.28:
            canvas.fill(oval(x + canvas.spread(2.5), y + canvas.spread(2.5), size * 0.36), petals.tone(0.4))
        else:
            blossom(canvas, x + canvas.spread(3), y + canvas.spread(3), size * canvas.between(0.7, 1.15), petals)


def falling_petals(canvas, count, left, top, right, bottom, petals):
    for _ in range(count):
        with canvas.at(canvas.between(left, right), canvas.between(top, bottom), canvas.between(0.5, 1.1),
                       canvas.between(0, 360)):
            canvas.fill("M-3 0Q0 -3.2 3 -1Q2 2.6 -3 0Z", petals.tone(canvas.between(0.5, 1)), canvas.between(0.5, 0.9))


def willow(canvas, edge, reach, length, count, leaves):
    """Strands that hang from above the picture, longest at `edge` and shortest `reach` away from it."""
    for index in range(count):
        t, tone = canvas.random.random() ** 1.3, index / count
        x, drop, sway = edge + reach * t, length * (1 - 0.75 * t) * canvas.between(0.55, 1), canvas.between(4, 18)
        strand = spline([(x - reach * 0.14, -12), (x, drop * 0.3), (x + 4, drop * 0.7), (x + sway, drop)],
                        max(2, round(drop / 17)))
        canvas.stroke(line(strand), leaves.tone(tone * 0.7), 0.6)
        canvas.fill("".join(blade(*root, canvas.between(9, 15), 90 + (-1) ** n * canvas.between(10, 36), 2.5, 0)
                            for n, root in enumerate(strand)), leaves.tone(tone * 0.9))


def reeds(canvas, x, base, reach, height, count, leaves, plume=None):
    for index in range(count):
        root, length = x + canvas.spread(reach), height * canvas.between(0.45, 1)
        bow, colour = length * (canvas.spread(0.3) + 0.25 * (root - x) / reach), leaves.tone(0.7 * index / count)
        stalk = [(root + bow * t ** 2.4, base - length * (t - 0.12 * t ** 4)) for t in steps(14)]
        if plume and index % 4 == 0:
            canvas.fill(taper(stalk, 1.5, 0.6), colour)
            heading = -90 + math.copysign(35, bow)
            hairs = (blade(*along(stalk, canvas.between(0.85, 1)), canvas.between(9, 19), heading + canvas.spread(20),
                           1.1, math.copysign(40, bow)) for _ in range(16))
            canvas.fill("".join(hairs), plume, 0.75)
        else:
            canvas.fill(taper(stalk, 1 + height / 55), colour)


def lily_pad(canvas, x, y, reach, leaves):
    notch = canvas.between(0, 360)
    rim = [polar(0, 0, reach * (1 + 0.03 * math.sin(t * 40)), notch + 342 * t) for t in steps(36)]
    pad = [(x + u, y + v * 0.26) for u, v in [*rim, (0, 0)]]
    tone = canvas.random.choice((0.3, 0.45, 0.6))
    canvas.fill(polygon(shifted(pad, 0, reach * 0.05)), leaves.dark, 0.8)
    canvas.fill(polygon(pad), canvas.linear(leaves.tone(tone + 0.15), leaves.tone(tone - 0.15)))
    canvas.stroke(line(pad[:-1]), leaves.light, 0.5, 0.35)


def stem(canvas, x, y, base, leaves, width=2.6):
    sway = canvas.spread(14)
    stalk = spline([(x, y), (x + sway * 0.8, lerp(y, base, 0.5)), (x + sway, base)])
    canvas.fill(taper(stalk, width, width * 1.2), canvas.fade(y, base, (0, leaves.tone(0.55)), (0.8, leaves.tone(0.25)),
                                                              (1, leaves.dark, 0)))


def lotus_leaf(canvas, x, y, reach, tilt, base, leaves):
    """A raised leaf: a shallow bowl with a wavy rim, seen from a little above, veined from its navel."""
    stem(canvas, x, y, base, leaves)
    wave, phase, openness = canvas.noise(2), canvas.between(0, 6), canvas.between(0.38, 0.55)

    def rim(t):
        ruffle = math.sin(t * math.tau * 7 + phase) * 0.06 + wave(t * 7) * 0.16 * math.sin(math.pi * t)
        across, down = polar(0, 0, reach * (1 + ruffle * 0.6), t * 360)
        return across, down * openness + ruffle * reach * 0.7
    edge, navel = [rim(t) for t in steps(108)], (0, reach * 0.1)
    with canvas.at(x, y, rotate=tilt):
        canvas.fill(polygon([(u * 0.97, v + reach * 0.08) for u, v in edge]), leaves.tone(0.08))
        canvas.fill(polygon(edge), canvas.radial((0, leaves.tone(0.12)), (0.55, leaves.middle), (1, leaves.tone(0.8)),
                                                 centre=(0.5, 0.62), radius=0.62))
        veins = [spline([navel, (u * 0.5, v * 0.55 - reach * 0.02), (u, v)], 6) for u, v in edge[::6]]
        with canvas.inside(polygon(edge)):
            for first, second in zip(veins[::2], veins[1::2]):
                canvas.fill(polygon(first + second[::-1]), leaves.dark, 0.13)
        canvas.fill("".join(taper(vein, 1.1, 0.25) for vein in veins), leaves.light, 0.5)
        canvas.stroke(polygon(edge), leaves.light, 0.7, 0.7)
        canvas.fill(oval(*navel, reach * 0.05, reach * 0.03), leaves.light, 0.8)


def lotus_petal(canvas, angle, length, width, petals, tone=1):
    outline = (f"M0 0C{-width} {-length * 0.25} {-width * 0.9} {-length * 0.72} 0 {-length}"
               f"C{width * 0.9} {-length * 0.72} {width} {-length * 0.25} 0 0Z")
    ribs = "".join(f"M0 0Q{width * u:.1f} {-length * 0.5} 0 {-length}" for u in (-0.9, -0.45, 0.01, 0.45, 0.9))
    with canvas.at(0, 0, rotate=angle + canvas.spread(4)):
        canvas.fill(outline, canvas.linear((0, petals.tone(0.15)), (0.35, petals.tone(tone * 0.62)),
                                           (0.85, petals.tone(tone))))
        canvas.stroke(ribs, petals.dark, 0.3, 0.25)
        canvas.stroke(outline, petals.light, 0.45, 0.7)


def lotus_flower(canvas, x, y, scale, tilt, base, leaves, petals):
    stem(canvas, x, y, base, leaves)
    glow(canvas, x, y - 14 * scale, 80 * scale, petals.middle, 0.24)
    with canvas.at(x, y, scale, tilt):
        for angle, length in ((-100, 36), (98, 37), (-68, 41), (66, 41), (-38, 43), (40, 43), (-13, 45), (15, 44)):
            lotus_petal(canvas, angle, length, 13, petals, 0.8)
        glow(canvas, 0, -22, 20, "#ffe9a0", 0.9)
        canvas.stroke("".join(line([(0, -14), polar(0, -16, 13, lerp(-160, -20, t))]) for t in steps(16)), "#f0b73c",
                      0.8)
        canvas.fill(oval(0, -24, 6.5, 3), "#d9d264")
        for angle, length, width in ((-54, 35, 13), (56, 35, 13), (-30, 30, 12), (32, 30, 12), (0, 22, 14)):
            lotus_petal(canvas, angle, length, width, petals)


def lotus_bud(canvas, x, y, scale, base, leaves, petals):
    stem(canvas, x, y, base, leaves, 2)
    with canvas.at(x, y + 1, scale, canvas.spread(12)):
        for angle, length, width in ((0, 32, 11), (-10, 27, 8), (12, 25, 8)):
            lotus_petal(canvas, angle, length, width, petals, 0.9)
