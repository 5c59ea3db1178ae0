"""Figures of small cubes for the pictures: people, dragons, animals, furniture and trains.

Models are built facing +y (towards the lower left of the picture); `turned` faces one towards +x.
"""
from catalog_art.voxels import Model

SKIN = (226, 178, 140)


def turned(model):
    """The same model facing +x instead of +y."""
    result = Model(model.scale)
    result.cubes = {(y, x, z): colour for (x, y, z), colour in model.cubes.items()}
    return result


def person(shirt, trousers, hair=(70, 46, 30), skin=SKIN, shoes=(50, 44, 40), arms_up=False):
    """A block person 20 cubes tall at 1/8 block each: legs, body, arms and a head with eyes."""
    m = Model(1 / 8)
    m.box(0, 1, 0, 3, 4, 2, shoes)
    m.box(3, 1, 0, 6, 4, 2, shoes)
    m.box(0, 1, 2, 3, 4, 7, trousers)
    m.box(3, 1, 2, 6, 4, 7, trousers)
    m.box(0, 1, 7, 6, 4, 14, shirt)
    if arms_up:
        m.box(-2, 1, 10, 0, 4, 19, shirt)
        m.box(6, 1, 10, 8, 4, 19, shirt)
        m.box(-2, 1, 19, 0, 4, 21, skin)
        m.box(6, 1, 19, 8, 4, 21, skin)
    else:
        m.box(-2, 1, 9, 0, 4, 14, shirt)
        m.box(6, 1, 9, 8, 4, 14, shirt)
        m.box(-2, 1, 7, 0, 4, 9, skin)
        m.box(6, 1, 7, 8, 4, 9, skin)
    m.box(0, 0, 14, 6, 6, 20, skin)
    m.box(0, 0, 19, 6, 6, 20, hair)
    m.box(0, 0, 16, 6, 1, 20, hair)  # the back of the head
    for x in (1, 4):
        m.cubes[(x, 5, 16)] = (250, 250, 250)
        m.cubes[(x + 1, 5, 16)] = (40, 60, 120)
    m.box(2, 5, 15, 4, 6, 15, (170, 100, 90))
    return m


def knight(armour, tabard, plume, sword=(210, 214, 224)):
    """A person in plate: a closed helmet with a visor slit, a tabard over the chest, a plume and a
    raised sword."""
    m = person(armour, armour, hair=armour, skin=armour, shoes=tuple(c * 2 // 3 for c in armour))
    m.box(1, 3, 8, 5, 4, 13, tabard)
    m.box(2, 4, 10, 4, 5, 12, tuple(min(255, c + 50) for c in tabard))  # the crest on the tabard
    m.box(0, 5, 16, 6, 6, 17, (30, 30, 36))  # the visor's slit
    m.box(2, 2, 20, 4, 4, 23, plume)
    m.box(2, 0, 21, 4, 2, 22, plume)
    m.box(6, 1, 7, 8, 4, 9, (90, 70, 50))  # the sword's grip in the right hand
    m.box(6, 0, 9, 8, 5, 10, (200, 170, 60))
    m.box(6, 2, 10, 8, 3, 22, sword)
    m.box(-3, 3, 7, -2, 8, 13, tabard)  # a shield on the left arm
    m.box(-3, 5, 9, -2, 6, 11, (240, 220, 120))
    return m


def astronaut(suit=(236, 238, 242), trim=(230, 120, 40)):
    m = person(suit, suit, hair=suit, skin=suit, shoes=(90, 94, 104))
    m.box(0, 5, 15, 6, 6, 18, (40, 90, 150))  # the visor
    m.box(1, 5, 17, 3, 6, 18, (150, 200, 240))
    m.box(0, 1, 12, 6, 4, 13, trim)
    m.box(1, -1, 8, 5, 1, 13, (200, 204, 212))  # the air pack
    return m


def dragon(body, belly, wing, horn=(236, 226, 200), eye=(255, 220, 60), wings_up=True, scale=1 / 2):
    """A dragon 26 cubes long: body, neck and horned head forward along +y, wings out to the sides and a
    tapering tail."""
    m = Model(scale)
    m.box(-3, 0, 4, 3, 8, 9, body)
    m.box(-2, 1, 3, 2, 7, 4, belly)
    for leg_x in (-3, 2):
        for leg_y in (1, 6):
            m.box(leg_x, leg_y, 0, leg_x + 1, leg_y + 2, 4, body)
    m.box(-1, 8, 7, 1, 10, 11, body)
    m.box(-1, 10, 9, 1, 12, 13, body)
    m.box(-2, 12, 11, 2, 17, 15, body)  # the head
    m.box(-1, 16, 11, 1, 18, 13, belly)  # the snout
    m.box(-2, 14, 15, -1, 15, 17, horn)
    m.box(1, 14, 15, 2, 15, 17, horn)
    m.cubes[(-2, 15, 13)] = eye
    m.cubes[(1, 15, 13)] = eye
    for i in range(8):  # the tail, thinning
        z = 5 - i // 3
        m.box(-1 + (i > 3), -1 - i, z, 1, -i, z + 2 - (i > 5), body)
    for spine in range(0, 8, 2):
        m.cubes[(0, spine, 9)] = horn
    rise = 1 if wings_up else 0
    for side in (-1, 1):
        for span in range(1, 9):
            x = 3 + span - 1 if side > 0 else -3 - span
            z = 8 + span * rise // 2
            length = 7 - span // 2
            m.box(x, 1, z, x + 1, 1 + length, z + 1, wing)
            m.cubes[(x, 1 + length - 1, z + 1)] = body
    return m


def cow():
    m = Model(1 / 8)
    white, brown = (240, 236, 228), (96, 64, 44)
    m.box(0, 0, 4, 6, 10, 9, white)
    for x, y in ((0, 2), (3, 5), (1, 7), (4, 1)):
        m.box(x, y, 8, x + 2, y + 2, 9, brown)
        m.box(x, y, 6, x + 2, y + 2, 7, brown)
    for x in (0, 4):
        for y in (0, 8):
            m.box(x, y, 0, x + 2, y + 2, 4, white)
    m.box(1, 10, 6, 5, 14, 10, brown)
    m.box(1, 13, 6, 5, 14, 8, (236, 170, 170))
    m.box(1, 12, 9, 2, 13, 11, (220, 220, 210))
    m.box(4, 12, 9, 5, 13, 11, (220, 220, 210))
    return m


def sheep():
    m = Model(1 / 8)
    wool, face = (236, 236, 232), (180, 160, 140)
    m.box(0, 0, 4, 6, 9, 9, wool)
    for x in (0, 4):
        for y in (0, 7):
            m.box(x + 1, y, 0, x + 2, y + 1, 4, face)
    m.box(1, 8, 6, 5, 12, 10, face)
    return m


def chicken():
    m = Model(1 / 8)
    m.box(0, 0, 2, 3, 4, 5, (246, 246, 240))
    m.box(0, 3, 4, 3, 5, 7, (246, 246, 240))
    m.box(1, 5, 5, 2, 6, 6, (240, 170, 40))
    m.box(1, 4, 7, 2, 5, 8, (220, 40, 40))
    m.box(1, 1, 0, 2, 2, 2, (240, 170, 40))
    return m


# Furniture at 1/4 block a cube: four cubes make one block.
WOOD, DARK_WOOD = (170, 120, 74), (110, 74, 48)


def sofa(cloth, length=8):
    m = Model(1 / 4)
    m.box(0, 0, 0, length, 4, 2, cloth)
    m.box(0, 0, 2, length, 1, 5, cloth)
    m.box(0, 0, 2, 1, 4, 4, cloth)
    m.box(length - 1, 0, 2, length, 4, 4, cloth)
    for x in range(1, length - 1, 3):
        m.box(x, 1, 2, x + 3 if x + 3 < length else length - 1, 4, 3, tuple(min(255, c + 24) for c in cloth))
    return m


def table(length=6, width=4, top=WOOD, legs=DARK_WOOD, height=3):
    m = Model(1 / 4)
    m.box(0, 0, height, length, width, height + 1, top)
    for x in (0, length - 1):
        for y in (0, width - 1):
            m.box(x, y, 0, x + 1, y + 1, height, legs)
    return m


def chair(wood=WOOD, seat=None):
    m = Model(1 / 4)
    for x in (0, 2):
        for y in (0, 2):
            m.box(x, y, 0, x + 1, y + 1, 2, wood)
    m.box(0, 0, 2, 3, 3, 3, seat or wood)
    m.box(0, 0, 3, 3, 1, 6, wood)
    return m


def lamp(shade_colour=(250, 220, 150)):
    m = Model(1 / 4)
    m.box(1, 1, 0, 3, 3, 1, DARK_WOOD)
    m.box(1, 1, 1, 2, 2, 7, (60, 56, 52))
    m.box(0, 0, 7, 3, 3, 10, shade_colour)
    return m


def bookshelf(height=8, width=6):
    m = Model(1 / 4)
    m.box(0, 0, 0, width, 2, height, DARK_WOOD)
    book_colours = [(180, 50, 50), (50, 90, 170), (60, 140, 70), (210, 170, 60), (120, 60, 140), (230, 230, 220)]
    for shelf in range(1, height - 1, 2):
        for x in range(width):
            m.cubes[(x, 2, shelf)] = book_colours[(x * 7 + shelf * 3) % len(book_colours)]
        m.box(0, 2, shelf + 1, width, 3, shelf + 2, DARK_WOOD)
    return m


def bed(blanket, length=8):
    m = Model(1 / 4)
    m.box(0, 0, 0, 4, length, 2, DARK_WOOD)
    m.box(0, 0, 2, 4, length, 3, (244, 244, 240))
    m.box(0, 2, 3, 4, length, 4, blanket)
    m.box(0, 0, 3, 4, 2, 4, (250, 250, 250))
    m.box(0, 0, 2, 4, 1, 6, DARK_WOOD)
    return m


def wardrobe(wood=WOOD):
    m = Model(1 / 4)
    m.box(0, 0, 0, 6, 3, 10, wood)
    m.box(3, 2, 1, 4, 3, 10, DARK_WOOD)  # the gap between the doors
    m.box(2, 3, 5, 3, 4, 6, (220, 200, 120))
    m.box(4, 3, 5, 5, 4, 6, (220, 200, 120))
    return m


def potted_plant(leaf=(70, 150, 60)):
    m = Model(1 / 4)
    m.box(1, 1, 0, 3, 3, 2, (180, 90, 60))
    m.box(0, 0, 2, 4, 4, 5, leaf)
    m.box(1, 1, 5, 3, 3, 7, leaf)
    return m


def rug(colour, border, length=10, width=8):
    m = Model(1 / 4)
    m.box(0, 0, 0, length, width, 1, border)
    m.box(1, 1, 0, length - 1, width - 1, 1, colour)
    return m


def counter(length=8, top=(220, 220, 214), front=(120, 160, 170)):
    m = Model(1 / 4)
    m.box(0, 0, 0, length, 3, 4, front)
    m.box(0, 0, 4, length, 3, 5, top)
    for x in range(1, length, 4):
        m.box(x, 3, 2, x + 2, 4, 3, (210, 210, 210))
    return m


def fridge():
    m = Model(1 / 4)
    m.box(0, 0, 0, 4, 4, 11, (236, 240, 244))
    m.box(0, 3, 7, 4, 4, 8, (180, 186, 196))
    m.box(3, 4, 3, 4, 5, 6, (160, 166, 176))
    m.box(3, 4, 8, 4, 5, 10, (160, 166, 176))
    return m


def rail(length, along="x"):
    """Rails on sleepers, `length` blocks, at 1/4 block a cube."""
    m = Model(1 / 4)
    for i in range(length * 4):
        if i % 2 == 0:
            m.box(i, 0, 0, i + 1, 4, 1, DARK_WOOD)
        m.box(i, 0, 1, i + 1, 1, 2, (150, 150, 160))
        m.box(i, 3, 1, i + 1, 4, 2, (150, 150, 160))
    return m if along == "x" else turned(m)


def locomotive(paint=(40, 110, 60), trim=(214, 176, 60)):
    """A steam engine along +x, 6 blocks long: boiler, chimney, cab, wheels and a buffer beam."""
    m = Model(1 / 4)
    black, red = (40, 40, 44), (180, 40, 36)
    m.box(0, 0, 2, 24, 4, 3, black)  # the frame
    for x in (3, 9, 15):
        for y in (-1, 4):
            m.box(x, y, 0, x + 4, y + 1, 4, red)
            m.box(x + 1, y, 1, x + 3, y + 1, 3, black)
    m.box(8, 0, 3, 23, 4, 8, paint)  # the boiler
    m.box(8, 0, 7, 23, 4, 8, tuple(min(255, c + 30) for c in paint))
    for x in (11, 16, 21):
        m.box(x, 0, 3, x + 1, 4, 8, trim)
    m.box(19, 1, 8, 21, 3, 12, black)  # the chimney
    m.box(18, 0, 12, 22, 4, 13, black)
    m.box(13, 1, 8, 15, 3, 10, trim)  # the dome
    m.box(0, 0, 3, 8, 4, 12, paint)  # the cab
    m.box(1, -1, 7, 7, 0, 10, (170, 210, 230))
    m.box(1, 4, 7, 7, 5, 10, (170, 210, 230))
    m.box(-1, -1, 12, 9, 5, 13, black)
    m.box(23, -1, 1, 24, 5, 3, red)  # the buffer beam
    m.box(24, 1, 3, 25, 3, 5, (250, 240, 170))  # the lamp
    return m


def carriage(paint=(150, 40, 40), roof=(60, 60, 66)):
    m = Model(1 / 4)
    black = (40, 40, 44)
    m.box(0, 0, 2, 20, 4, 3, black)
    for x in (2, 14):
        for y in (-1, 4):
            m.box(x, y, 0, x + 4, y + 1, 3, black)
    m.box(0, 0, 3, 20, 4, 10, paint)
    for x in range(2, 18, 4):
        m.box(x, -1, 6, x + 3, 0, 9, (200, 226, 240))
        m.box(x, 4, 6, x + 3, 5, 9, (200, 226, 240))
    m.box(-1, -1, 10, 21, 5, 11, roof)
    m.box(0, -1, 4, 20, 0, 5, (214, 176, 60))
    m.box(0, 4, 4, 20, 5, 5, (214, 176, 60))
    return m


def smoke(puffs):
    """Puffs of smoke rising behind a chimney: (dx, dz, size) in cubes."""
    m = Model(1 / 4)
    for dx, dz, size in puffs:
        shade_ = 230 - size * 6
        m.box(dx, 1, dz, dx + size, 1 + size, dz + size, (shade_, shade_, shade_ + 6))
    return m
