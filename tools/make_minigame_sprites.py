#!/usr/bin/python3
"""Draws the snake mini-game's sprites into content/sprites/minigame/ (one PNG a picture, one world unit each).

Every picture is drawn from code, so the look can be changed by editing the numbers below and running the
script again: tools/make_minigame_sprites.py (Debian's python3 with python3-pil). Every run writes the same
bytes.
"""
import math
import os

from PIL import Image, ImageDraw

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sprites", "minigame")
SIZE = 64
SUPERSAMPLE = 4  # drawn large and shrunk, for smooth edges
BIG = SIZE * SUPERSAMPLE


def canvas():
    picture = Image.new("RGBA", (BIG, BIG), (0, 0, 0, 0))
    return picture, ImageDraw.Draw(picture)


def s(value):
    """A length in the picture's pixels, at the drawing's size."""
    return value * SUPERSAMPLE


def finish(picture):
    return picture.resize((SIZE, SIZE), Image.LANCZOS)


def segment(fill, shade, eyes=False):
    picture, draw = canvas()
    draw.rounded_rectangle([s(4), s(4), BIG - s(4), BIG - s(4)], s(16), fill=shade)
    draw.rounded_rectangle([s(4), s(4), BIG - s(4), BIG - s(10)], s(16), fill=fill)
    if eyes:
        for x in (22, 42):
            draw.ellipse([s(x - 7), s(20), s(x + 7), s(34)], fill=(255, 255, 255, 255))
            draw.ellipse([s(x - 2), s(24), s(x + 5), s(31)], fill=(20, 24, 30, 255))
    return finish(picture)


def food():
    picture, draw = canvas()
    draw.ellipse([s(10), s(14), BIG - s(10), BIG - s(6)], fill=(226, 58, 64, 255))
    draw.ellipse([s(18), s(22), s(28), s(32)], fill=(255, 160, 160, 255))
    draw.rounded_rectangle([s(30), s(4), s(35), s(18)], s(2), fill=(110, 72, 40, 255))
    draw.ellipse([s(35), s(6), s(52), s(16)], fill=(88, 180, 80, 255))
    return finish(picture)


def wall():
    picture, draw = canvas()
    draw.rectangle([0, 0, BIG, BIG], fill=(72, 80, 100, 255))
    for row in range(4):
        y = s(row * 16)
        offset = 0 if row % 2 == 0 else s(16)
        draw.line([0, y, BIG, y], fill=(52, 58, 74, 255), width=s(2))
        for x in range(-1, 3):
            bx = offset + x * s(32)
            draw.line([bx, y, bx, y + s(16)], fill=(52, 58, 74, 255), width=s(2))
    return finish(picture)


def badge(fill, symbol):
    picture, draw = canvas()
    draw.ellipse([s(4), s(4), BIG - s(4), BIG - s(4)], fill=(0, 0, 0, 60))
    draw.ellipse([s(4), s(2), BIG - s(4), BIG - s(6)], fill=fill)
    symbol(draw)
    return finish(picture)


def plus(draw):
    white = (255, 255, 255, 255)
    draw.rounded_rectangle([s(28), s(14), s(36), s(48)], s(3), fill=white)
    draw.rounded_rectangle([s(15), s(27), s(49), s(35)], s(3), fill=white)


def minus(draw):
    draw.rounded_rectangle([s(15), s(27), s(49), s(35)], s(3), fill=(255, 255, 255, 255))


def bolt(draw):
    draw.polygon([(s(36), s(10)), (s(18), s(36)), (s(30), s(36)), (s(26), s(54)), (s(46), s(26)), (s(34), s(26))],
                 fill=(255, 255, 255, 255))


def shield_mark(draw):
    draw.polygon([(s(32), s(12)), (s(48), s(18)), (s(46), s(36)), (s(32), s(52)), (s(18), s(36)), (s(16), s(18))],
                 fill=(255, 255, 255, 255))


def mine():
    picture, draw = canvas()
    dark = (150, 156, 170, 255)
    for i in range(8):
        angle = i * math.pi / 4
        x, y = BIG / 2 + math.cos(angle) * s(26), BIG / 2 + math.sin(angle) * s(26)
        draw.line([BIG / 2, BIG / 2, x, y], fill=dark, width=s(6))
    draw.ellipse([s(14), s(14), BIG - s(14), BIG - s(14)], fill=dark)
    draw.ellipse([s(24), s(22), s(32), s(30)], fill=(230, 80, 60, 255))
    return finish(picture)


def trap():
    picture, draw = canvas()
    draw.rounded_rectangle([s(4), s(40), BIG - s(4), BIG - s(4)], s(4), fill=(90, 90, 100, 255))
    for i in range(4):
        x = s(6 + i * 13)
        draw.polygon([(x, s(44)), (x + s(13), s(44)), (x + s(6.5), s(10))], fill=(200, 204, 214, 255))
    return finish(picture)


def speed_zone():
    picture, draw = canvas()
    draw.rectangle([0, 0, BIG, BIG], fill=(70, 170, 230, 70))
    for x in (10, 30):
        draw.polygon([(s(x), s(18)), (s(x + 14), s(32)), (s(x), s(46)), (s(x + 6), s(46)), (s(x + 20), s(32)),
                      (s(x + 6), s(18))], fill=(120, 210, 255, 200))
    return finish(picture)


def cell():
    """The playfield's floor, one cell: a faint grid."""
    picture, draw = canvas()
    draw.rectangle([0, 0, BIG, BIG], fill=(30, 38, 34, 255))
    draw.rectangle([s(1), s(1), BIG - s(1), BIG - s(1)], fill=(36, 46, 40, 255))
    return finish(picture)


def main():
    os.makedirs(OUT, exist_ok=True)
    pictures = {
        "head": segment((96, 200, 90, 255), (60, 150, 60, 255), eyes=True),
        "body": segment((120, 214, 104, 255), (74, 160, 70, 255)),
        "decoy_head": segment((190, 130, 220, 255), (140, 90, 170, 255), eyes=True),
        "decoy_body": segment((206, 160, 228, 255), (150, 110, 180, 255)),
        "food": food(),
        "wall": wall(),
        "bonus_length": badge((80, 180, 90, 255), plus),
        "bonus_speed": badge((240, 170, 40, 255), bolt),
        "shrink": badge((150, 100, 200, 255), minus),
        "shield": badge((60, 130, 220, 255), shield_mark),
        "mine": mine(),
        "trap": trap(),
        "speed_zone": speed_zone(),
        "cell": cell(),
    }
    for name, picture in pictures.items():
        picture.save(os.path.join(OUT, name + ".png"), optimize=False)


if __name__ == "__main__":
    main()
