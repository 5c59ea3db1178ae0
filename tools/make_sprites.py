#!/usr/bin/python3
"""Draws the interface sprites into content/sprites/ui/ (PNG plus nine-slice settings).

Every picture here is drawn from code, so the look can be changed by editing the numbers below and
running the script again: tools/make_sprites.py (Debian's python3 with python3-pil).
"""
import json
import os

from PIL import Image, ImageDraw

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sprites", "ui")
SUPERSAMPLE = 4  # drawn large and shrunk, for smooth edges


def rounded(size, radius, fill, bottom_shade=0, shade=(178, 178, 178, 255)):
    """A rounded rectangle of `fill`; bottom_shade pixels at the bottom are `shade`, so it looks raised."""
    big = size * SUPERSAMPLE
    picture = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(picture)
    r = radius * SUPERSAMPLE
    if bottom_shade:
        draw.rounded_rectangle([0, 0, big - 1, big - 1], r, fill=shade)
        draw.rounded_rectangle([0, 0, big - 1, big - 1 - bottom_shade * SUPERSAMPLE], r, fill=fill)
    else:
        draw.rounded_rectangle([0, 0, big - 1, big - 1], r, fill=fill)
    return picture.resize((size, size), Image.LANCZOS)


def ring(size, width, margin=2):
    """A white ring; the clear margin keeps its soft outer edge off the picture's border, which a radial
    fill would otherwise cut."""
    big = size * SUPERSAMPLE
    picture = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(picture)
    inset = margin * SUPERSAMPLE
    draw.ellipse([inset, inset, big - 1 - inset, big - 1 - inset], outline=(255, 255, 255, 255), width=width * SUPERSAMPLE)
    return picture.resize((size, size), Image.LANCZOS)


def logo(size):
    """The app's mark: a rounded tile shading from blue to teal with a white arrow dropping into a tray,
    for "install an add-on". Also the window's icon."""
    big = size * SUPERSAMPLE
    top, bottom = (64, 120, 255), (24, 196, 170)
    tile = Image.new("RGBA", (big, big))
    for y in range(big):
        t = y / (big - 1)
        colour = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,)
        ImageDraw.Draw(tile).line([(0, y), (big - 1, y)], fill=colour)
    mask = Image.new("L", (big, big), 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, big - 1, big - 1], round(big * 0.22), fill=255)
    picture = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    picture.paste(tile, (0, 0), mask)

    draw = ImageDraw.Draw(picture)
    white = (255, 255, 255, 255)
    u = big / 100  # drawing units: the tile is 100 across
    # The arrow: a shaft and a head pointing down into the tray.
    draw.rounded_rectangle([44 * u, 18 * u, 56 * u, 52 * u], 3 * u, fill=white)
    draw.polygon([(30 * u, 46 * u), (70 * u, 46 * u), (50 * u, 68 * u)], fill=white)
    # The tray: a thick open-topped cup under the arrow.
    stroke = round(9 * u)
    draw.line([(22 * u, 62 * u), (22 * u, 80 * u), (78 * u, 80 * u), (78 * u, 62 * u)], fill=white, width=stroke,
              joint="curve")
    for x in (22, 78):
        draw.ellipse([(x - 4.5) * u, 57.5 * u, (x + 4.5) * u, 66.5 * u], fill=white)
    return picture.resize((size, size), Image.LANCZOS)


def speaker(size, on):
    """The sound switch's icon: a white speaker with two waves coming from it when sound is on, and a
    cross beside it when it is off."""
    big = size * SUPERSAMPLE
    picture = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(picture)
    white = (255, 255, 255, 255)
    u = big / 100  # drawing units: the icon is 100 across
    draw.rounded_rectangle([10 * u, 37 * u, 30 * u, 63 * u], 3 * u, fill=white)
    draw.polygon([(27 * u, 37 * u), (52 * u, 16 * u), (52 * u, 84 * u), (27 * u, 63 * u)], fill=white)
    stroke = round(7 * u)
    if on:
        for radius in (16, 30):
            box = [(52 - radius) * u, (50 - radius) * u, (52 + radius) * u, (50 + radius) * u]
            draw.arc(box, -50, 50, fill=white, width=stroke)
    else:
        for start, end in (((66, 36), (90, 64)), ((66, 64), (90, 36))):
            draw.line([(start[0] * u, start[1] * u), (end[0] * u, end[1] * u)], fill=white, width=stroke)
            for x, y in (start, end):
                draw.ellipse([(x - 3.5) * u, (y - 3.5) * u, (x + 3.5) * u, (y + 3.5) * u], fill=white)
    return picture.resize((size, size), Image.LANCZOS)


def gradient(width, height, top, bottom):
    picture = Image.new("RGBA", (width, height))
    for y in range(height):
        t = y / (height - 1)
        colour = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,)
        for x in range(width):
            picture.putpixel((x, y), colour)
    return picture


def save(name, picture, border=None):
    picture.save(os.path.join(OUT, name + ".png"))
    settings_file = os.path.join(OUT, name + ".json")
    if border is not None:
        with open(settings_file, "w") as out:
            json.dump({"border": border}, out)
            out.write("\n")
    elif os.path.exists(settings_file):
        os.remove(settings_file)


def main():
    os.makedirs(OUT, exist_ok=True)
    save("background", gradient(8, 256, (32, 48, 84), (12, 16, 30)))
    save("button", rounded(128, 36, (255, 255, 255, 255), bottom_shade=8), border=[44, 44, 44, 44])
    # The installer's open button: muted until the add-on is stored, then green.
    save("button_muted", rounded(128, 36, (88, 98, 120, 255), bottom_shade=8, shade=(58, 64, 80, 255)),
         border=[44, 44, 44, 44])
    save("button_green", rounded(128, 36, (46, 184, 120, 255), bottom_shade=8, shade=(28, 120, 78, 255)),
         border=[44, 44, 44, 44])
    save("panel", rounded(128, 32, (255, 255, 255, 255)), border=[40, 40, 40, 40])
    save("ring", ring(256, 14))
    save("logo", logo(256))
    save("sound_on", speaker(128, True))
    save("sound_off", speaker(128, False))


if __name__ == "__main__":
    main()
