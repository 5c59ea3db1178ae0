"""The block textures of the pictures: 8 × 8 pixel faces drawn from seeded noise, one look per material.

A texture set recolours every material at once, which is what a texture pack does to the game; the
catalog's texture packs show their scenes through their own set.
"""
import colorsys
import random

SIZE = 8  # texels across a block face


def _clamp(value):
    return max(0, min(255, int(round(value))))


def shade(colour, factor):
    return tuple(_clamp(c * factor) for c in colour[:3]) + tuple(colour[3:])


def mix(a, b, t):
    return tuple(_clamp(x + (y - x) * t) for x, y in zip(a, b))


class TextureSet:
    """Maps a material's base colours to the set's colours; the default set leaves them as they are."""

    def __init__(self, name, recolour=None):
        self.name = name
        self._recolour = recolour or (lambda colour: colour)

    def colour(self, rgb):
        return self._recolour(rgb)


def _pastel(rgb):
    h, l, s = colorsys.rgb_to_hls(*(c / 255 for c in rgb))
    l = 0.62 + l * 0.33
    s = min(1.0, 0.35 + s * 0.4)
    return tuple(_clamp(c * 255) for c in colorsys.hls_to_rgb((h + 0.02) % 1.0, l, s))


def _retro(rgb):
    # Four levels a channel, as the old consoles had.
    return tuple(_clamp(round(c / 85) * 85) for c in rgb)


DEFAULT = TextureSet("default")
PASTEL = TextureSet("pastel", _pastel)
RETRO = TextureSet("retro", _retro)


def _noise(rng, base, spread):
    return tuple(_clamp(c + rng.uniform(-spread, spread)) for c in base)


def _grid(fill):
    return [[fill(x, y) for x in range(SIZE)] for y in range(SIZE)]


# Each painter returns an 8 × 8 grid of RGBA texels for one face ("top" or "side") of its material.
def _speckled(base, spread, dots=None, dot_chance=0.0, alpha=255):
    def paint(rng, face, colour):
        b = colour(base)
        d = colour(dots) if dots else None

        def texel(x, y):
            c = d if d and rng.random() < dot_chance else b
            return _noise(rng, c, spread) + (alpha,)

        return _grid(texel)

    return paint


def _grass(rng, face, colour):
    green, dirt = colour((96, 168, 64)), colour((134, 96, 67))
    if face == "top":
        return _grid(lambda x, y: _noise(rng, green, 14) + (255,))
    drips = [rng.randint(1, 3) for _ in range(SIZE)]
    return _grid(lambda x, y: _noise(rng, green if y < drips[x] else dirt, 12) + (255,))


def _log(rng, face, colour):
    bark, wood = colour((102, 76, 46)), colour((176, 142, 92))
    if face == "top":
        def ring(x, y):
            r = max(abs(x - 3.5), abs(y - 3.5))
            return _noise(rng, bark if r > 3 else shade(wood, 0.85 if int(r) % 2 else 1.0), 6) + (255,)

        return _grid(ring)
    return _grid(lambda x, y: _noise(rng, shade(bark, 0.8 if x % 3 == 0 else 1.0), 8) + (255,))


def _planks(rng, face, colour):
    wood = colour((170, 126, 78))
    seams = {y: rng.randint(0, SIZE - 1) for y in range(SIZE)}

    def texel(x, y):
        if y % 4 == 3 or x == seams[y - y % 4]:
            return shade(wood, 0.72) + (255,)
        return _noise(rng, wood, 7) + (255,)

    return _grid(texel)


def _bricks(rng, face, colour):
    brick, mortar = colour((160, 66, 50)), colour((196, 186, 170))

    def texel(x, y):
        # Two courses a face, the joints of the second half a brick along.
        if y % 4 == 3 or x == (0 if y < 4 else 4):
            return _noise(rng, mortar, 6) + (255,)
        return _noise(rng, brick, 10) + (255,)

    return _grid(texel)


def _cobble(rng, face, colour):
    stone = colour((122, 122, 126))
    cells = [(rng.uniform(0, SIZE), rng.uniform(0, SIZE)) for _ in range(6)]

    def texel(x, y):
        ds = sorted((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 for cx, cy in cells)
        edge = ds[1] - ds[0] < 2.2
        return _noise(rng, shade(stone, 0.66 if edge else 1.0), 8) + (255,)

    return _grid(texel)


def _panel(base, light=None):
    def paint(rng, face, colour):
        b = colour(base)
        lamp = colour(light) if light else None

        def texel(x, y):
            if x in (0, SIZE - 1) or y in (0, SIZE - 1):
                return shade(b, 0.78) + (255,)
            if lamp and 2 <= x <= 5 and 3 <= y <= 4:
                return lamp + (255,)
            if (x, y) in ((1, 1), (6, 1), (1, 6), (6, 6)):
                return shade(b, 0.6) + (255,)
            return _noise(rng, b, 3) + (255,)

        return _grid(texel)

    return paint


def _glass(rng, face, colour):
    frame = colour((200, 230, 240))

    def texel(x, y):
        if x in (0, SIZE - 1) or y in (0, SIZE - 1):
            return frame + (235,)
        if x == y or x == y + 1:
            return (255, 255, 255, 150)
        return colour((170, 215, 235)) + (70,)

    return _grid(texel)


def _water(rng, face, colour):
    blue = colour((52, 110, 200))
    return _grid(lambda x, y: _noise(rng, shade(blue, 1.25) if (x + 2 * y) % 7 == 0 else blue, 6) + (210,))


def _lava(rng, face, colour):
    hot, glow, crust = colour((250, 120, 20)), colour((255, 214, 70)), colour((170, 40, 16))

    def texel(x, y):
        r = rng.random()
        return _noise(rng, glow if r < 0.2 else crust if r > 0.85 else hot, 10) + (255,)

    return _grid(texel)


def _leaves(rng, face, colour):
    green = colour((58, 132, 48))
    return _grid(lambda x, y: _noise(rng, shade(green, 0.62) if rng.random() < 0.22 else green, 18) + (255,))


def _farmland(rng, face, colour):
    soil = colour((92, 62, 38))
    if face == "top":
        return _grid(lambda x, y: _noise(rng, shade(soil, 0.72) if x % 3 == 0 else soil, 8) + (255,))
    return _speckled((134, 96, 67), 12)(rng, face, colour)


def _hay(rng, face, colour):
    straw, band = colour((214, 178, 66)), colour((150, 96, 40))
    if face == "top":
        return _grid(lambda x, y: _noise(rng, straw if (x + y) % 3 else shade(straw, 0.85), 10) + (255,))
    return _grid(lambda x, y: _noise(rng, band if y in (2, 5) else straw, 10) + (255,))


def _wool(base):
    def paint(rng, face, colour):
        b = colour(base)
        return _grid(lambda x, y: _noise(rng, shade(b, 0.92) if (x + y) % 2 else b, 6) + (255,))

    return paint


PAINTERS = {
    "grass": _grass,
    "dirt": _speckled((134, 96, 67), 12, (96, 70, 50), 0.15),
    "stone": _speckled((128, 128, 130), 8, (100, 100, 104), 0.2),
    "cobble": _cobble,
    "sand": _speckled((222, 204, 150), 8, (200, 180, 128), 0.15),
    "snow": _speckled((240, 246, 252), 5, (214, 226, 240), 0.1),
    "gravel": _speckled((136, 128, 122), 18, (96, 90, 88), 0.3),
    "water": _water,
    "lava": _lava,
    "log": _log,
    "planks": _planks,
    "dark_planks": lambda rng, face, colour: _planks(rng, face, lambda c: shade(colour(c), 0.62)),
    "leaves": _leaves,
    "bricks": _bricks,
    "glass": _glass,
    "farmland": _farmland,
    "hay": _hay,
    "basalt": _speckled((58, 54, 60), 10, (36, 34, 40), 0.25),
    "quartz": _speckled((236, 232, 226), 4),
    "gold": _speckled((238, 196, 60), 12, (255, 240, 150), 0.15),
    "hull": _panel((214, 220, 228)),
    "hull_lamp": _panel((214, 220, 228), (120, 230, 255)),
    "solar": _panel((40, 70, 150)),
    "iron": _panel((110, 114, 122)),
    "moon": _speckled((150, 150, 160), 14, (110, 110, 122), 0.25),
    "wool_red": _wool((190, 52, 48)),
    "wool_blue": _wool((56, 88, 190)),
    "wool_yellow": _wool((236, 196, 52)),
    "wool_white": _wool((232, 232, 226)),
    "wool_green": _wool((90, 160, 60)),
    "wool_purple": _wool((128, 70, 170)),
    "wool_pink": _wool((236, 140, 170)),
    "wool_black": _wool((40, 40, 46)),
    "wool_teal": _wool((40, 150, 150)),
}

def texture(material, face, variant, texture_set):
    """An 8 × 8 RGBA grid; the same arguments always give the same texels."""
    rng = random.Random(f"{material}/{face}/{variant}/{texture_set.name}")
    return PAINTERS[material](rng, face, texture_set.colour)
