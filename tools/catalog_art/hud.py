"""The game's own overlay on a screenshot: the hotbar of blocks at the bottom and the hearts above it."""
from PIL import Image, ImageDraw

from catalog_art.voxels import Painter

SLOT = 60
HEART = ["0110110", "1111111", "1111111", "0111110", "0011100", "0001000"]
_icons = Painter(half_width=14)


def draw(picture, materials, texture_set, selected=0, hearts=10, half_hearts=0):
    """Nine slots centred at the bottom holding `materials` in order; one is selected."""
    width, height = picture.size
    overlay = Image.new("RGBA", picture.size, (0, 0, 0, 0))
    draw_overlay = ImageDraw.Draw(overlay)
    left = (width - 9 * SLOT) // 2
    top = height - SLOT - 14
    draw_overlay.rectangle([left - 4, top - 4, left + 9 * SLOT + 3, top + SLOT + 3], fill=(20, 20, 24, 150))
    for slot in range(9):
        x = left + slot * SLOT
        colour = (250, 250, 250, 255) if slot == selected else (150, 150, 156, 200)
        draw_overlay.rectangle([x + 2, top + 2, x + SLOT - 3, top + SLOT - 3], outline=colour,
                               width=3 if slot == selected else 2)
    _hearts(draw_overlay, left, top - 30, hearts, half_hearts)
    picture.paste(overlay, (0, 0), overlay)
    for slot, material in enumerate(materials[:9]):
        faces = _icons.block_faces(material, 0, texture_set)
        x = left + slot * SLOT + (SLOT - 28) // 2
        for face in ("top", "left", "right"):
            picture.paste(faces[face], (x, top + (SLOT - 28) // 2), faces[face])


def _hearts(draw, left, top, full, half):
    pixel = 3
    for index in range(10):
        x0 = left + index * 8 * pixel
        for row, line in enumerate(HEART):
            for column, bit in enumerate(line):
                if bit != "1":
                    continue
                lit = index < full or (index == full and half and column < 3)
                fill = (222, 40, 52, 255) if lit else (60, 24, 28, 200)
                x, y = x0 + column * pixel, top + row * pixel
                draw.rectangle([x, y, x + pixel - 1, y + pixel - 1], fill=fill)
