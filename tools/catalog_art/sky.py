"""Skies behind the block worlds: a gradient, a square sun or moon, stars and blocky clouds."""
import random

from PIL import Image, ImageDraw

from catalog_art.textures import mix

# Top and horizon colours, and the colour distant blocks fade into.
SKIES = {
    "day": ((92, 150, 236), (196, 226, 252)),
    "morning": ((120, 170, 230), (250, 214, 180)),
    "sunset": ((70, 70, 150), (252, 156, 92)),
    "night": ((10, 14, 40), (40, 52, 100)),
    "space": ((4, 4, 14), (18, 16, 44)),
    "dusk": ((44, 40, 96), (170, 110, 150)),
}


# What each sky's light does to the colours of the world under it.
TINTS = {
    "day": (1.0, 1.0, 1.0),
    "morning": (1.0, 0.96, 0.9),
    "sunset": (1.0, 0.84, 0.74),
    "night": (0.4, 0.46, 0.68),
    "space": (1.0, 1.0, 1.0),
    "dusk": (0.78, 0.64, 0.72),
}


def horizon(name):
    return SKIES[name][1]


def paint(size, name, seed, sun=None, clouds=0, stars=0, planet=None):
    """The sky picture; `sun` is ((x, y), half-size, colour) in pixels, `planet` ((x, y), radius, colour)."""
    width, height = size
    top, bottom = SKIES[name]
    picture = Image.new("RGB", size)
    draw = ImageDraw.Draw(picture)
    for y in range(height):
        draw.line([(0, y), (width, y)], fill=mix(top, bottom, min(1.0, y / (height * 0.75))))
    rng = random.Random(seed)
    for _ in range(stars):
        x, y = rng.randrange(width), rng.randrange(int(height * 0.8))
        s = rng.choice((1, 1, 1, 2, 2, 3))
        light = rng.randint(170, 255)
        draw.rectangle([x, y, x + s - 1, y + s - 1], fill=(light, light, min(255, light + 20)))
    if planet:
        _planet(picture, *planet)
    if sun:
        (cx, cy), half, colour = sun
        halo = Image.new("RGBA", size, (0, 0, 0, 0))
        halo_draw = ImageDraw.Draw(halo)
        for step in range(4, 0, -1):
            grow = half + step * half // 3
            halo_draw.rectangle([cx - grow, cy - grow, cx + grow, cy + grow], fill=colour + (18,))
        picture.paste(halo, (0, 0), halo)
        draw.rectangle([cx - half, cy - half, cx + half, cy + half], fill=colour)
        inner = half * 2 // 3
        draw.rectangle([cx - inner, cy - inner, cx + inner, cy + inner], fill=mix(colour, (255, 255, 255), 0.35))
    for _ in range(clouds):
        _cloud(picture, rng, width, height)
    return picture


def _cloud(picture, rng, width, height):
    """A flat cloud of a few overlapping slabs, lit on top, 16-pixel steps like everything else."""
    unit = 16
    x = rng.randrange(-100, width)
    y = rng.randrange(20, int(height * 0.35))
    layer = Image.new("RGBA", picture.size, (0, 0, 0, 0))
    draw = ImageDraw.Draw(layer)
    slabs = [(0, 0, rng.randint(6, 12), 2)]
    for _ in range(rng.randint(2, 4)):
        sx = rng.randint(-3, slabs[0][2] - 2)
        slabs.append((sx, rng.choice((-1, 1)), rng.randint(3, 7), 2))
    for sx, sy, w, h in slabs:
        box = [x + sx * unit, y + sy * unit, x + (sx + w) * unit - 1, y + (sy + h) * unit - 1]
        draw.rectangle([box[0], box[1] + unit, box[2], box[3] + unit // 2], fill=(214, 222, 236, 220))
        draw.rectangle(box, fill=(250, 252, 255, 230))
    picture.paste(layer, (0, 0), layer)


def _planet(picture, centre, radius, colour):
    """A banded planet with a thin atmosphere, its night side to the lower right."""
    cx, cy = centre
    size = 2 * radius + 16
    c = size / 2
    body = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    draw = ImageDraw.Draw(body)
    draw.ellipse([c - radius - 7, c - radius - 7, c + radius + 7, c + radius + 7], fill=colour + (50,))
    bands = 12
    for band in range(bands):
        tint = (1.12, 0.92, 1.0)[band % 3]
        top = c - radius + band * 2 * radius / bands
        band_colour = tuple(min(255, int(v * tint)) for v in colour) + (255,)
        draw.rectangle([0, top, size, top + 2 * radius / bands + 1], fill=band_colour)
    disc = Image.new("L", (size, size), 0)
    ImageDraw.Draw(disc).ellipse([c - radius, c - radius, c + radius, c + radius], fill=255)
    halo = Image.new("L", (size, size), 0)
    ImageDraw.Draw(halo).ellipse([c - radius - 7, c - radius - 7, c + radius + 7, c + radius + 7], fill=50)
    body.putalpha(Image.composite(Image.new("L", (size, size), 255), halo, disc))
    night = Image.new("L", (size, size), 0)
    ImageDraw.Draw(night).ellipse([c - radius * 0.5, c - radius * 0.55, c + radius * 1.6, c + radius * 1.5], fill=170)
    body.paste((6, 6, 16, 255), (0, 0), Image.composite(night, Image.new("L", (size, size), 0), disc))
    picture.paste(body, (int(cx - c), int(cy - c)), body)
