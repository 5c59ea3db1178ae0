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


def rounded(size, radius, fill, bottom_shade=0):
    """A white rounded rectangle; bottom_shade pixels at the bottom are darker, so it looks raised."""
    big = size * SUPERSAMPLE
    picture = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(picture)
    r = radius * SUPERSAMPLE
    if bottom_shade:
        draw.rounded_rectangle([0, 0, big - 1, big - 1], r, fill=(178, 178, 178, 255))
        draw.rounded_rectangle([0, 0, big - 1, big - 1 - bottom_shade * SUPERSAMPLE], r, fill=fill)
    else:
        draw.rounded_rectangle([0, 0, big - 1, big - 1], r, fill=fill)
    return picture.resize((size, size), Image.LANCZOS)


def ring(size, width):
    big = size * SUPERSAMPLE
    picture = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(picture)
    draw.ellipse([0, 0, big - 1, big - 1], outline=(255, 255, 255, 255), width=width * SUPERSAMPLE)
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
    save("panel", rounded(128, 32, (255, 255, 255, 255)), border=[40, 40, 40, 40])
    save("ring", ring(256, 14))


if __name__ == "__main__":
    main()
