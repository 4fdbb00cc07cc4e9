"""The ten backgrounds, each 800 x 600 and painted from back to front with the vocabulary of the scenery modules.

Screens crop them about the centre, at the widest to y 128..472, so every scene has its subject within that band. The
board covers about x 130..670 and y 110..490: what is bright or busy stays at the sides.
"""

import math

import scenery as air
import scenery_buildings as built
import scenery_land as land
import scenery_ornament as ornament
import scenery_plants as plants
from scenery import HEIGHT, WIDTH, Canvas, lerp, mix
from scenery_buildings import LAMP, Fabric
from scenery_land import Lake, Stone
from scenery_plants import Foliage
from style import GOLD, GOLD_LIGHT, NIGHT, NIGHT_DEEP, NIGHT_LIGHT

BARK = Foliage("#0e141e", "#3c4654", "#7f8c98")
PLUM_BARK = Foliage("#26141c", "#7a5048", "#b8845c")
NEEDLES = Foliage("#03161a", "#0c423c", "#3c9478")
PLUM_PETALS = Foliage("#b02648", "#f08aa0", "#ffeef0")
PLUM_CROWN = Foliage("#6a2c50", "#cc6888", "#ffd0d4")
JADE = Stone("#0c5c5c", "#0f3c4e", "#6fd8b0", "#04222f")
AZURE = Stone("#103f70", "#2a6f82", "#5cb4d0", "#061f3c")
TEMPLE = Fabric(roof="#0a1a28", edge="#d8b060", timber="#8c2220", wall="#2c4450")


def karst_river():
    """A fisherman under a full moon, on a river that winds between limestone towers."""
    canvas, haze = Canvas(1), "#3a7391"
    stone = Stone("#0a2a40", "#2a5f7c", "#5fa3b4", "#04141f")
    air.sky(canvas, 400, "#051328", "#0e3154", "#2f6788")
    air.stars(canvas, 240, 320)
    air.moon(canvas, 704, 172, 31)
    air.wisps(canvas, 680, 200, 130, "#a9cddb", 0.4)
    air.wisps(canvas, 300, 110, 190, "#5f93b3", 0.18)
    land.far_towers(canvas, 400, 105, 190, stone.hazed("#2c6385", 0.85), 16)
    air.mist(canvas, 378, 34, haze, 0.6)
    land.far_towers(canvas, 400, 55, 165, stone.hazed("#245878", 0.55))
    air.mist(canvas, 396, 20, haze, 0.6)
    canvas.soften(0.5)
    lake = Lake(canvas, 400, "#2a5d7c", "#04152a", clarity=0.75)
    air.mist(canvas, 400, 9, haze, 0.7)
    canvas.reseed(12)
    with lake.standing(414):
        land.massif(canvas, 196, 205, 414, 78, stone.hazed(haze, 0.2))
        land.massif(canvas, 628, 255, 414, 74, stone.hazed(haze, 0.2), 3)
    air.mist(canvas, 408, 14, haze, 0.5)
    with lake.standing(438):
        land.massif(canvas, 62, 112, 438, 125, stone, 5)
        land.massif(canvas, 786, 205, 438, 100, stone, lit=-1)
        for knots in ([(-10, 420), (100, 424), (230, 438)], [(630, 438), (720, 428), (810, 420)]):
            bank = land.hill(canvas, knots, 439, "#0a2836", "#061a26", roughness=2)
            plants.thicket(canvas, bank[:-6], 17, "#0a2836")
        for x, height in ((34, 44), (142, 32), (772, 40)):
            plants.small_tree(canvas, x, 428, height, "#04141f", Foliage("#061c28", "#103c4a", "#34727c"))
        with canvas.at(84, 426, 0.62):
            built.pavilion(canvas, TEMPLE)
    lake.glitter(704, 34, "#f4efcf", 441)
    lake.glitter(84, 14, LAMP, 442, 500, 30)
    with lake.standing(468), canvas.at(672, 468, 0.8, facing=-1):
        built.boat(canvas, "#040f19", "#8fb8c4")
    rushes = Foliage("#020b12", "#082230", "#1c4c5c")
    plants.reeds(canvas, 30, 610, 80, 175, 40, rushes, "#6f9cab")
    plants.reeds(canvas, 790, 610, 60, 110, 20, rushes, "#6f9cab")
    air.vignette(canvas, NIGHT_DEEP, 0.55)
    return canvas


def bamboo_grove():
    """Stepping stones lead past a stone lantern into a misty grove."""
    canvas, haze = Canvas(2), "#1e5e50"
    green, boulder = Foliage("#02120f", "#0b3c2c", "#58a874"), Stone("#0e3028", haze, "#4c8a6c", "#03130f")
    air.sky(canvas, 460, "#082c28", "#134a40", haze)
    air.glow(canvas, 170, 110, 360, "#c4e8a8", 0.55)
    for distance, count, girth, base, clearing in ((0.78, 34, 4, 440, 0), (0.56, 17, 6.5, 462, 70)):
        shade = mix("#05241f", haze, distance)
        for x in (t * WIDTH + canvas.spread(16) for t in air.steps(count)):
            if abs(x - 410) > clearing:
                plants.bamboo(canvas, x, base, girth * canvas.between(0.7, 1.2), canvas.spread(26) + (400 - x) * 0.07,
                              Foliage(shade, shade, mix(shade, haze, 0.6)), 0.3, 190)
        air.mist(canvas, base - 15, 60, haze, 0.8)
    bank = land.hill(canvas, [(-10, 425), (200, 440), (420, 448), (620, 436), (810, 420)], HEIGHT + 9, "#19513f",
                     "#0c3529", "#03140f")
    plants.thicket(canvas, bank[:70], 26, "#174c3e")
    plants.thicket(canvas, bank[95:], 26, "#174c3e")
    air.mist(canvas, 440, 26, "#2f7a66", 0.5)
    air.glow(canvas, 380, 510, 240, "#7fbf80", 0.2, 50)
    air.shafts(canvas, 110, -60, (44, 51, 58, 66, 76), 760, "#d9f5bd", 0.15)
    canvas.soften(0.9)
    for t in air.steps(11):
        nearness = t ** 1.9
        x = 410 + 46 * math.sin(t * 5.6) + canvas.spread(14 * t)
        land.flagstone(canvas, x, lerp(454, 590, nearness), lerp(9, 50, nearness),
                       Stone("#1d4c3e", haze, "#457f64", "#041a14").hazed(haze, 0.75 * (1 - t)))
    canvas.reseed(21)
    for x in (44, 98, 150, 205, 612, 660, 748):
        base = 490 + canvas.spread(12)
        plants.bamboo(canvas, x, base, canvas.between(8, 11), (400 - x) * 0.1 + canvas.spread(22),
                      green.hazed("#0d382e", 0.55), 0.55, 260)
        plants.reeds(canvas, x, base + 4, 12, 34, 14, green.hazed("#0a2e24", 0.7))
    land.rock(canvas, 712, 506, 62, 42, boulder, lit=-1)
    with canvas.at(708, 468, 1.15):
        built.stone_lantern(canvas, Fabric("#071c18", "#a9c08a", "#2a2414", "#27493c"))
    for knots in ([(-10, 500), (120, 512), (240, 556), (320, 610)], [(490, 610), (590, 530), (680, 500), (810, 496)]):
        bank = land.hill(canvas, knots, HEIGHT + 12, "#082a20", "#020f0b", roughness=3)
        for x, y in bank[::9]:
            plants.reeds(canvas, x, y + 6, 10, 26, 7, green.hazed("#082a20", 0.75))
    for x, girth, lean in ((14, 21, 14), (66, 16, 46), (112, 12, -22), (794, 22, -16), (768, 13, 24)):
        plants.bamboo(canvas, x, 610, girth, lean, green, 0.6, 330)
    for x, y, length, side in ((-10, 60, 150, 1), (-10, 150, 100, 1), (810, 70, 160, -1), (810, 170, 110, -1)):
        plants.bamboo_spray(canvas, x, y, length, side, green.hazed(green.dark, 0.7), 54)
    for x, reach, height in ((30, 110, 66), (150, 56, 30), (770, 120, 58)):
        land.rock(canvas, x, 606, reach, height, boulder, lit=-1)
    air.fireflies(canvas, 14, 20, 300, 780, 540, "#f2e28a")
    air.vignette(canvas, "#010c0a", 0.6)
    return canvas


def lotus_pond():
    """Lotuses and fireflies under a willow, with a pavilion on the far shore."""
    canvas, haze = Canvas(3), "#1f6470"
    green, pink = Foliage("#032022", "#0f5c4c", "#5cbf94"), Foliage("#d23c72", "#f5a0b8", "#fff6ea")
    air.sky(canvas, 310, "#04152a", "#0a3348", "#27737a")
    air.stars(canvas, 190, 260)
    air.crescent(canvas, 716, 166, 19)
    air.wisps(canvas, 560, 196, 220, "#5fa9a9", 0.2)
    land.hill(canvas, [(-10, 226), (110, 206), (260, 256), (400, 240), (520, 262), (660, 222), (810, 244)], 310,
              "#103e52", haze, roughness=9)
    land.hill(canvas, [(-10, 262), (150, 270), (330, 288), (520, 284), (700, 262), (810, 270)], 310, "#0c3646",
              "#1a5866")
    plants.thicket(canvas, [(-60, 309), (860, 309)], 15, "#0f3f4c")
    canvas.soften(0.5)
    lake = Lake(canvas, 310, "#15505e", "#021219", clarity=0.7)
    air.mist(canvas, 310, 11, "#38858a", 0.5)
    with lake.standing(326):
        plants.thicket(canvas, [(690, 320), (840, 320)], 30, "#0b303a")
        plants.small_tree(canvas, 776, 320, 68, "#061c24", green.hazed("#0b3440", 0.55))
        with canvas.at(618, 326, 0.46):
            built.moon_bridge(canvas, Fabric("#0a2a36", "#6fb0ac", "#0a2a36", "#4a8c90"))
        land.hill(canvas, [(655, 326), (720, 319), (810, 316)], 327, "#0b303a", "#07222b", roughness=1)
        with canvas.at(712, 320, 0.78):
            built.pavilion(canvas, TEMPLE)
    lake.glitter(712, 18, LAMP, 328, 410, 40)
    for t in sorted(canvas.random.random() for _ in range(90)):
        x = 400 + canvas.random.choice((-1, 1)) * lerp(420, 70, canvas.random.random() ** 1.7)
        plants.lily_pad(canvas, x, lerp(345, 600, t ** 1.5), lerp(8, 40, t ** 1.5) * canvas.between(0.7, 1.1),
                        green.hazed("#0c3c48", 0.65 - 0.4 * t))
    canvas.reseed(31)
    plants.willow(canvas, -5, 230, 330, 30, green.hazed("#06242e", 0.3))
    plants.lotus_bud(canvas, 26, 340, 0.9, 500, green, pink)
    plants.lotus_bud(canvas, 782, 388, 0.85, 540, green, pink)
    for x, y, reach, tilt in ((8, 402, 58, 14), (128, 452, 50, -10), (796, 446, 56, -16), (664, 488, 48, 8)):
        plants.lotus_leaf(canvas, x, y, reach, tilt, y + 110, green.hazed("#06282e", 0.3))
    plants.lotus_flower(canvas, 80, 396, 1.1, 6, 560, green, pink)
    plants.lotus_flower(canvas, 724, 448, 1, -8, 590, green, pink)
    for x, y, reach, tilt in ((44, 496, 76, 8), (758, 528, 80, -9), (176, 574, 64, -6), (630, 590, 60, 7)):
        plants.lotus_leaf(canvas, x, y, reach, tilt, y + 130, green)
    plants.lotus_flower(canvas, 92, 580, 0.8, -10, 640, green, pink)
    air.fireflies(canvas, 18, 10, 230, 170, 520)
    air.fireflies(canvas, 16, 630, 250, 790, 520)
    air.fireflies(canvas, 10, 170, 300, 630, 570)
    air.vignette(canvas, "#010c12", 0.55)
    return canvas


def plum_dusk():
    """A pagoda above a sea of hills at sunset, seen past a flowering plum."""
    canvas, haze = Canvas(4), "#8a4466"
    air.sky(canvas, 380, (0, "#15112f"), (0.42, "#35204f"), (0.75, "#74375f"), (1, "#c2605e"))
    air.stars(canvas, 120, 210, "#ffe6f0")
    air.glow(canvas, 84, 345, 330, "#ff9a58", 0.6, 170)
    air.glow(canvas, 84, 330, 70, "#ffd38a", 0.7)
    canvas.fill(air.oval(84, 330, 29), canvas.linear("#fff0bd", "#ffab66"))
    for x, y, reach, colour, opacity in ((120, 306, 150, "#ffb98a", 0.4), (440, 262, 230, "#c9708a", 0.26),
                                         (660, 170, 190, "#9a5488", 0.24)):
        air.wisps(canvas, x, y, reach, colour, opacity, 6)
    ornament.geese(canvas, 128, 276, 7, "#341a3c")
    ridges = [(0.88, (338, 352, 318, 340, 304, 332, 300)), (0.7, (372, 356, 380, 352, 376, 346, 362)),
              (0.5, (384, 410, 396, 420, 392, 404, 380)), (0.28, (446, 428, 458, 470, 448, 460, 430))]
    for distance, heights in ridges:
        colour, knots = mix("#160e2a", "#7c3f63", distance), list(zip(range(-20, 900, 140), heights))
        valley = mix(colour, haze, 0.2 + distance * 0.5)
        crest = land.hill(canvas, knots, HEIGHT, (0, colour), (0.36, valley), roughness=11)
        if distance < 0.6:
            plants.forest(canvas, crest, 130, 24 - 24 * distance, colour)
        air.mist(canvas, max(heights) + 22, 22, mix(haze, "#c8748a", distance * 0.6), 0.35)
    canvas.soften(0.45)
    canvas.reseed(41)
    crest = land.hill(canvas, [(470, 560), (580, 492), (660, 432), (730, 424), (810, 432)], HEIGHT, "#1b1029",
                      "#37204a")
    air.glow(canvas, 716, 320, 130, LAMP, 0.14, 190)
    with canvas.at(716, 424, 1.16):
        built.pagoda(canvas, 7, Fabric("#170f26", "#e59a78", "#6e1c28", "#2e1c38"))
    plants.forest(canvas, crest[:75] + crest[-25:], 36, 42, "#1b1029")
    for x, base, height in ((664, 452, 44), (774, 456, 52), (706, 486, 46), (626, 496, 38), (760, 512, 44)):
        plants.small_tree(canvas, x, base, height, "#120b20", PLUM_CROWN.hazed("#37204a", 0.35))
    air.mist(canvas, 530, 36, "#5c3260", 0.6)
    crest = land.hill(canvas, [(-10, 505), (150, 540), (380, 582), (600, 572), (810, 540)], HEIGHT + 9, "#120b20",
                      "#0b0716")
    plants.forest(canvas, crest, 70, 46, "#120b20")
    canvas.reseed(44)
    plants.plum(canvas, [(-14, 196), (50, 150), (104, 140), (160, 92), (262, 72)], 13, PLUM_BARK, PLUM_PETALS, 10)
    plants.plum(canvas, [(-10, 190), (36, 204), (70, 232), (116, 236)], 7, PLUM_BARK, PLUM_PETALS, 5)
    plants.falling_petals(canvas, 34, 10, 200, 300, 540, PLUM_PETALS)
    air.vignette(canvas, "#0b0716", 0.5)
    return canvas


def snowy_peaks():
    """A lit shelter and a laden pine below high peaks, in falling snow."""
    canvas, haze = Canvas(5), "#34507f"
    ice = Stone("#4a679c", haze, "#d3e2f5", "#253a66")
    snow, boulder = ("#e6eefc", "#7f9aca"), Stone("#9db4dc", haze, "#dbe6f8", "#14244a")
    air.sky(canvas, 380, "#070f28", "#14285a", "#3c5a8c")
    air.stars(canvas, 150, 260)
    air.moon(canvas, 78, 168, 19, "#f6faff", "#cfdcf0", "#a9c4f0")
    for x, top, reach in ((340, 256, 190), (480, 224, 200), (-10, 250, 150), (590, 232, 150)):
        land.snow_peak(canvas, x, top, 410, reach, ice.hazed("#2f4a7a", 0.68), lit=-1)
    canvas.reseed(53)
    for x, top, reach, distance in ((176, 232, 210, 0.4), (712, 138, 250, 0.05), (806, 230, 170, 0.15)):
        land.snow_peak(canvas, x, top, 430, reach, ice.hazed(haze, distance), lit=-1)
    air.mist(canvas, 395, 40, "#46639a", 0.6)
    for colour, height, knots in (("#29426f", 17, [(-10, 366), (180, 388), (400, 404), (620, 386), (810, 360)]),
                                  ("#182b52", 26, [(-10, 400), (200, 418), (420, 427), (620, 416), (810, 400)])):
        plants.forest(canvas, land.hill(canvas, knots, 430, colour, colour, roughness=3), 260, height, colour)
        air.mist(canvas, knots[2][1] + 6, 16, "#46639a", 0.4)
    canvas.soften(0.4)
    Lake(canvas, 430, "#2c4576", "#0c1838", clarity=0.7)
    air.mist(canvas, 431, 6, "#6a86ba", 0.5)
    canvas.reseed(55)
    land.hill(canvas, [(380, 590), (540, 516), (660, 458), (740, 448), (810, 454)], HEIGHT, "#8fa8d2",
                      "#3d578a", "#24386a", roughness=2)
    for x, base, height in ((786, 462, 128), (760, 452, 82), (648, 472, 66), (616, 488, 46)):
        air.glow(canvas, x + height * 0.12, base + 2, height * 0.45, "#24386a", 0.7, height * 0.07)
        plants.snowy_fir(canvas, x, base, height, "#0c1c38", snow)
    air.glow(canvas, 706, 464, 80, LAMP, 0.45, 18)
    with canvas.at(708, 452, 0.86):
        built.pavilion(canvas, Fabric("#a9bee2", "#f2f7ff", "#8c2220", "#4a5f8c"))
    land.hill(canvas, [(-10, 478), (120, 492), (330, 550), (560, 572), (810, 548)], HEIGHT, "#7f9ac8", "#35507f",
              "#1b2c58", roughness=3)
    plants.pine(canvas, [(18, 520), (44, 450), (24, 380), (50, 310), (44, 256)], 26,
                [(0.36, 96, 6), (0.52, -40, -4), (0.62, 84, -8), (0.8, -42, -2), (0.84, 52, 0)], BARK,
                NEEDLES.hazed("#14285a", 0.35), snow)
    land.hill(canvas, [(-10, 506), (50, 508), (170, 556), (330, 604)], HEIGHT + 9, "#9db4dc", "#2b4273", roughness=3)
    for x, base, reach, height in ((66, 528, 30, 20), (104, 540, 17, 10), (690, 572, 40, 24), (642, 578, 20, 11)):
        plants.reeds(canvas, x + reach * 0.8, base, 7, 44, 8, BARK.hazed("#14244a", 0.7))
        land.rock(canvas, x, base, reach, height, boulder, lit=-1)
        air.glow(canvas, x, base, reach * 1.6, "#4f6a9e", 1, 6)
    air.snowfall(canvas, 260)
    air.vignette(canvas, "#050b20", 0.6)
    return canvas


def water_village():
    """A canal between lantern-hung houses, closed by a moon bridge."""
    canvas, haze = Canvas(6), "#2b4866"
    fabric = Fabric("#080f1b", "#62809f", "#3f1a16", "#5f7490")
    air.sky(canvas, 390, "#060f22", "#112748", "#3a5573")
    air.stars(canvas, 170, 280)
    air.glow(canvas, 400, 385, 330, "#d98a5a", 0.25, 110)
    air.wisps(canvas, 430, 190, 240, "#5c7ca3", 0.18)
    land.hill(canvas, [(-10, 270), (170, 262), (330, 312), (480, 288), (640, 250), (810, 276)], 392, "#132845", haze,
              roughness=10)
    with canvas.at(492, 290, 0.27):
        built.pagoda(canvas, 5, fabric.hazed("#132845", 0.85))
    plants.thicket(canvas, [(150, 390), (650, 390)], 36, "#1b3350")
    for _ in range(15):
        built.sky_lantern(canvas, canvas.between(170, 700), canvas.between(30, 240), canvas.between(1.6, 4.4))
    canvas.soften(0.45)
    lake = Lake(canvas, 390, "#1f3a58", "#040c1a", clarity=0.8)
    air.mist(canvas, 388, 10, "#46607f", 0.5)
    with lake.standing(404):
        with canvas.at(400, 404, 0.9):
            built.moon_bridge(canvas, fabric.hazed("#1a304c", 0.3))
        for x, y in ((338, 366), (376, 350), (424, 350), (462, 366)):
            built.lantern(canvas, x, y, 2.2)
    rows = [(410, 0.62, 0.6, 272, 536), (422, 0.86, 0.4, 212, 596), (438, 1.2, 0.2, 140, 668), (462, 1.6, 0, 42, 764)]
    for index, (waterline, scale, distance, *places) in enumerate(rows):
        with lake.standing(waterline):
            for side, x in enumerate(places):
                with canvas.at(x, waterline, scale, facing=1 - 2 * side):
                    if (index + side) % 2:
                        built.gable_house(canvas, 130 + 10 * index, fabric.hazed("#1a304c", distance))
                    else:
                        built.tea_house(canvas, fabric.hazed("#1a304c", distance))
        for x in places:
            lake.glitter(x, 20 * scale, LAMP, waterline + 3, waterline + 90 * scale, 20)
    with lake.standing(522), canvas.at(590, 522, 1.05, facing=-1):
        built.boat(canvas, "#040a14", "#b98a5c")
    for x, y, size in ((176, 520, 8), (250, 556, 10), (318, 506, 6), (420, 570, 9)):
        built.river_lantern(canvas, lake, x, y, size)
    plants.willow(canvas, 806, -170, 250, 20, Foliage("#04121a", "#0c2f34", "#2a6258"))
    built.lantern_string(canvas, (-30, 150), (250, -20), 44, 4, 11)
    air.vignette(canvas, "#030914", 0.55)
    return canvas


def menu_distance(canvas):
    """The title screen's night sky, with the last of the light behind the farthest mountains."""
    air.sky(canvas, 440, (0, "#040f26"), (0.45, "#0a2a4e"), (0.78, "#18546e"), (1, "#6fae9c"))
    air.stars(canvas, 260, 340)
    air.glow(canvas, 400, 420, 320, "#ffd58a", 0.7, 105)
    canvas.reseed(70)
    land.far_towers(canvas, 440, 50, 170, AZURE.hazed("#3c8490", 0.8), 15, 0.4)
    air.mist(canvas, 428, 22, "#a9c9a4", 0.5)
    land.far_towers(canvas, 440, 8, 150, AZURE.hazed("#25687e", 0.55), 9, 0.4)
    air.mist(canvas, 438, 12, "#8fbfa8", 0.45)
    canvas.soften(0.5)
    air.moon(canvas, 702, 140, 52, "#fff4cc", "#f0cd84", "#7fc4d8")


def menu_shores(canvas, lake):
    """Azure cliffs with a waterfall and, before them, jade rocks that carry a pavilion and a pagoda."""
    canvas.reseed(71)
    with lake.standing(452):
        land.tower(canvas, 126, 190, 452, 124, AZURE, gilding=GOLD, bluntness=0.5)
        land.tower(canvas, 196, 312, 452, 76, AZURE, gilding=GOLD, bluntness=0.48)
        land.tower(canvas, 92, 252, 452, 42, AZURE, gilding=GOLD)
        land.tower(canvas, 156, 262, 452, 42, AZURE, gilding=GOLD)
        land.waterfall(canvas, 124, 272, 458, 12, "#d5f2ee")
        land.massif(canvas, 636, 318, 452, 92, AZURE, 2, lit=-1, gilding=GOLD, bluntness=0.46)
        land.massif(canvas, 806, 226, 452, 96, AZURE, 2, lit=-1, gilding=GOLD, bluntness=0.5)
    for left in (0, 620):
        air.mist(canvas, 424, 30, "#4a9ca2", 0.55, left, left + 190)
    air.glow(canvas, 124, 450, 64, "#b5e2dc", 0.8, 22)
    canvas.reseed(73)
    with lake.standing(478):
        land.massif(canvas, 8, 240, 478, 108, JADE, 3, gilding=GOLD, bluntness=0.52)
        with canvas.at(198, 404, 0.56):
            built.pavilion(canvas, TEMPLE)
        land.terrace(canvas, 198, 405, 478, 25, JADE, GOLD)
        with canvas.at(720, 374, 0.82):
            built.pagoda(canvas, 5, TEMPLE)
        land.terrace(canvas, 724, 378, 478, 54, JADE, GOLD)
        for x, top, reach in ((664, 404, 56), (790, 398, 64), (712, 430, 50), (228, 438, 36)):
            land.tower(canvas, x, top, 478, reach, JADE, lit=-1, gilding=GOLD)
        for knots in ([(-10, 466), (140, 470), (280, 478)], [(566, 478), (690, 470), (810, 466)]):
            plants.thicket(canvas, land.hill(canvas, knots, 479, "#082c36", "#061c28", roughness=2), 14, "#082c36")
        for x, base, height in ((66, 468, 46), (246, 474, 28), (632, 472, 36), (752, 468, 48), (766, 379, 30)):
            plants.small_tree(canvas, x, base, height, "#10141e", PLUM_CROWN)


def menu():
    """Gilded blue-green mountains round a lake, with cranes crossing the moon.

    The sky between the plum bough (left of x 210) and the cranes (right of x 600) is left clear, down to y 150, for
    the title menu's logo and the mode menu's title at every screen ratio.
    """
    canvas = Canvas(7)
    menu_distance(canvas)
    lake = Lake(canvas, 440, "#2f7382", "#04162a", clarity=0.8)
    air.mist(canvas, 440, 7, "#9cc7ae", 0.5)
    lake.glitter(400, 70, "#ffe2a0", count=90)
    menu_shores(canvas, lake)
    with lake.standing(490), canvas.at(532, 490, 0.6, facing=-1):
        built.boat(canvas, "#06141f", GOLD)
    for x, y, size in ((284, 502, 6), (236, 544, 8), (604, 520, 7), (680, 562, 10), (742, 512, 6)):
        built.river_lantern(canvas, lake, x, y, size)
    ornament.scroll_cloud(canvas, 750, 189, 0.64, -1, "#3a7f92", "#123f5c", "#ecd08a")
    ornament.crane(canvas, 694, 158, 0.6, -1, -10)
    ornament.crane(canvas, 642, 116, 0.42, -1, -6, wings_up=False)
    canvas.reseed(76)
    plants.plum(canvas, [(-14, 140), (48, 122), (104, 114), (150, 96), (184, 92)], 13, PLUM_BARK, PLUM_PETALS, 11, 5.2)
    built.lantern(canvas, 52, 182, 15, 48)
    built.lantern(canvas, 100, 156, 10.5, 33)
    plants.falling_petals(canvas, 10, 120, 130, 200, 240, PLUM_PETALS)
    air.vignette(canvas, NIGHT_DEEP, 0.45)
    return canvas


def levels():
    """Gold-lined ranges that fade into mist, all in one quiet blue-green, behind the level cards."""
    canvas, haze = Canvas(8), "#16485a"
    stone = Stone("#062434", "#123f52", "#2c7a7c", "#041a26")
    air.sky(canvas, HEIGHT, "#05142a", "#0a2c48", haze, "#0e3446")
    air.stars(canvas, 130, 330)
    ranges = [(0.6, 440, ((70, 222), (720, 240), (290, 306), (520, 318))),
              (0.35, 530, ((790, 310), (0, 320), (180, 384), (620, 392), (400, 430))),
              (0, 660, ((60, 440), (750, 452), (280, 530), (540, 540)))]
    for distance, base, summits in ranges:
        for x, top in summits:
            land.swell(canvas, x, top, base, 130 + (base - top) * 0.5, stone.hazed("#123f56", distance),
                       mix(GOLD, haze, distance * 0.8))
        air.mist(canvas, base - 30, 40, haze, 0.5)
    ornament.scroll_cloud(canvas, 56, 176, 0.6, 1, "#123f58", "#0b2c46", "#66745a")
    ornament.scroll_cloud(canvas, 748, 196, 0.6, -1, "#14455c", "#0c324a", "#66745a")
    air.vignette(canvas, NIGHT_DEEP, 0.6)
    return canvas


def splash():
    """Stars and two currents of gold cloud round the glow that the logo lies in."""
    canvas = Canvas(9)
    air.sky(canvas, HEIGHT, "#030c1c", "#071d38", "#04121f")
    air.glow(canvas, 400, 240, 520, NIGHT_LIGHT, 0.8, 360)
    air.glow(canvas, 400, 235, 300, "#3c9cb4", 0.3, 180)
    air.stars(canvas, 260, 640)
    air.stars(canvas, 60, 640, GOLD_LIGHT)
    ornament.streamer(canvas, [(-80, 350), (110, 420), (330, 408), (560, 446), (880, 372)], 13, GOLD)
    ornament.streamer(canvas, [(-60, 190), (110, 128), (330, 92), (560, 104), (700, 150), (870, 130)], 9, GOLD)
    clouds = [(36, 372, 0.7, 1, 0.55), (770, 400, 0.66, -1, 0.55), (764, 150, 0.55, -1, 0.55),
              (104, 414, 1.1, 1, 0), (702, 436, 0.95, -1, 0), (700, 176, 0.66, 1, 0.1), (96, 152, 0.62, -1, 0.15)]
    for x, y, scale, facing, distance in clouds:
        ornament.scroll_cloud(canvas, x, y, scale, facing, mix("#16446a", NIGHT, distance), "#081f3a",
                              mix(GOLD, NIGHT, distance))
    air.vignette(canvas, "#020812", 0.6)
    return canvas


def loading():
    """A gold lotus on a dark, patterned sea."""
    canvas = Canvas(10)
    ornament.wave_pattern(canvas, 50, "#081e35", "#0d2843")
    air.glow(canvas, 400, 300, 300, "#081e35", 1, 220)
    air.vignette(canvas, "#020812", 0.9)
    ornament.emblem(canvas, 400, 300, "#071a2e")
    return canvas


def pictures():
    games = [karst_river, bamboo_grove, lotus_pond, plum_dusk, snowy_peaks, water_village]
    scenes = {f"game_{index}": scene for index, scene in enumerate(games)}
    scenes.update(menu=menu, levels=levels, splash=splash, loading=loading)
    return {f"sprites/bg_{name}": scene().svg() for name, scene in scenes.items()}
