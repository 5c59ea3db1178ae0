#!/usr/bin/python3
"""Draws the pictures of the AdMob stand-in's native ads into content/settings/native_ads/: a square icon
and a wide main image per advertiser, plain shapes on a gradient. The ads' texts are in
content/settings/ad_networks.json. Run again after changing the numbers: tools/make_native_ads.py (Debian's
python3 with python3-pil).
"""
import os

from PIL import Image, ImageDraw

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "settings", "native_ads")
SUPERSAMPLE = 4

# name: (top colour, bottom colour, motif)
ADVERTISERS = {
    "teapot": ((255, 176, 92), (226, 84, 64), "cup"),
    "trail": ((98, 200, 120), (28, 118, 96), "peaks"),
    "pages": ((120, 150, 255), (70, 60, 180), "book"),
    "garden": ((250, 220, 90), (120, 180, 60), "flower"),
}


def gradient(width, height, top, bottom):
    picture = Image.new("RGBA", (width, height))
    draw = ImageDraw.Draw(picture)
    for y in range(height):
        t = y / max(1, height - 1)
        draw.line([(0, y), (width - 1, y)], fill=tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,))
    return picture


def motif(draw, kind, box):
    """A simple white figure in `box` (left, top, right, bottom)."""
    left, top, right, bottom = box
    w, h = right - left, bottom - top
    white = (255, 255, 255, 255)
    if kind == "cup":
        draw.rounded_rectangle([left + w * 0.2, top + h * 0.35, left + w * 0.7, top + h * 0.85], w * 0.08, fill=white)
        draw.ellipse([left + w * 0.62, top + h * 0.45, left + w * 0.85, top + h * 0.7], outline=white,
                     width=int(w * 0.06))
        for x in (0.32, 0.45, 0.58):
            draw.line([(left + w * x, top + h * 0.12), (left + w * x, top + h * 0.28)], fill=white, width=int(w * 0.04))
    elif kind == "peaks":
        draw.polygon([(left, bottom), (left + w * 0.38, top + h * 0.2), (left + w * 0.7, bottom)], fill=white)
        draw.polygon([(left + w * 0.4, bottom), (left + w * 0.72, top + h * 0.4), (right, bottom)],
                     fill=(255, 255, 255, 200))
        draw.ellipse([left + w * 0.72, top + h * 0.05, left + w * 0.9, top + h * 0.05 + w * 0.18], fill=white)
    elif kind == "book":
        draw.polygon([(left + w * 0.1, top + h * 0.25), (left + w * 0.5, top + h * 0.35),
                      (left + w * 0.5, top + h * 0.85), (left + w * 0.1, top + h * 0.75)], fill=white)
        draw.polygon([(left + w * 0.9, top + h * 0.25), (left + w * 0.5, top + h * 0.35),
                      (left + w * 0.5, top + h * 0.85), (left + w * 0.9, top + h * 0.75)], fill=(255, 255, 255, 210))
    elif kind == "flower":
        cx, cy, r = left + w / 2, top + h * 0.42, min(w, h) * 0.14
        for dx, dy in ((0, -1), (1, 0), (0, 1), (-1, 0), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7), (-0.7, -0.7)):
            draw.ellipse([cx + dx * r * 1.4 - r, cy + dy * r * 1.4 - r, cx + dx * r * 1.4 + r, cy + dy * r * 1.4 + r],
                         fill=white)
        draw.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(255, 200, 60, 255))
        draw.line([(cx, cy + r * 2.2), (cx, bottom)], fill=white, width=int(w * 0.04))


def picture(width, height, colours, kind, square):
    big_w, big_h = width * SUPERSAMPLE, height * SUPERSAMPLE
    image = gradient(big_w, big_h, *colours)
    draw = ImageDraw.Draw(image)
    if square:
        margin = big_w * 0.18
        motif(draw, kind, (margin, margin, big_w - margin, big_h - margin))
        mask = Image.new("L", (big_w, big_h), 0)
        ImageDraw.Draw(mask).rounded_rectangle([0, 0, big_w - 1, big_h - 1], round(big_w * 0.2), fill=255)
        rounded = Image.new("RGBA", (big_w, big_h), (0, 0, 0, 0))
        rounded.paste(image, (0, 0), mask)
        image = rounded
    else:
        side = big_h * 0.8
        left = (big_w - side) / 2
        motif(draw, kind, (left, big_h * 0.1, left + side, big_h * 0.9))
    return image.resize((width, height), Image.LANCZOS)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (top, bottom, kind) in ADVERTISERS.items():
        picture(192, 192, (top, bottom), kind, True).save(os.path.join(OUT, f"{name}_icon.png"), optimize=True)
        picture(640, 336, (top, bottom), kind, False).save(os.path.join(OUT, f"{name}_image.png"), optimize=True)


if __name__ == "__main__":
    main()
