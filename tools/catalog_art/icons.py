"""The add-ons' icons: a small block model of what each add-on brings, on a rounded tile of its colours."""
from PIL import Image, ImageDraw, ImageFilter

from catalog_art import models, textures
from catalog_art import worldgen as wg
from catalog_art.voxels import Painter, World

SIZE = 256
SUPERSAMPLE = 2
_painter = Painter(half_width=24)


def tile(emblem, top, bottom, planet=None):
    """The icon: `emblem` (an RGBA picture) fitted into a rounded tile shading from `top` to `bottom`,
    with a soft shadow under it; `planet` (a colour) rises behind it from the lower left."""
    big = SIZE * SUPERSAMPLE
    background = Image.new("RGBA", (big, big))
    draw = ImageDraw.Draw(background)
    for y in range(big):
        draw.line([(0, y), (big, y)], fill=textures.mix(top, bottom, y / (big - 1)) + (255,))
    glow = Image.new("L", (big, big), 0)
    ImageDraw.Draw(glow).ellipse([big * 0.1, big * 0.02, big * 0.9, big * 0.7], fill=60)
    background.paste((255, 255, 255, 255), (0, 0), glow.filter(ImageFilter.GaussianBlur(big / 10)))
    if planet:
        draw.ellipse([-big * 0.35, big * 0.55, big * 0.65, big * 1.55], fill=planet + (255,))
        draw.ellipse([-big * 0.2, big * 0.62, big * 0.8, big * 1.62], fill=textures.shade(planet, 0.55) + (255,))

    box = emblem.getbbox()
    emblem = emblem.crop(box)
    scale = min(big * 0.8 / emblem.width, big * 0.78 / emblem.height)
    emblem = emblem.resize((max(1, round(emblem.width * scale)), max(1, round(emblem.height * scale))),
                           Image.NEAREST if scale > 1 else Image.LANCZOS)
    x, y = (big - emblem.width) // 2, (big - emblem.height) // 2 + big // 40
    shadow = Image.new("L", (big, big), 0)
    shadow.paste(emblem.getchannel("A"), (x + big // 50, y + big // 30))
    shadow = shadow.filter(ImageFilter.GaussianBlur(big / 40)).point(lambda v: v * 45 // 100)
    background.paste((0, 0, 0, 255), (0, 0), shadow)
    background.paste(emblem, (x, y), emblem)

    mask = Image.new("L", (big, big), 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, big - 1, big - 1], round(big * 0.2), fill=255)
    icon = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    icon.paste(background, (0, 0), mask)
    return icon.resize((SIZE, SIZE), Image.LANCZOS)


def _render(world, focus=(0, 0, 0)):
    """The world drawn on a clear picture large enough for any emblem."""
    picture = Image.new("RGBA", (1400, 1400), (0, 0, 0, 0))
    a = _painter.a
    fx, fy, fz = focus
    _painter.draw(picture, world, (700 - (fx - fy) * a, 700 - (fx + fy) * a / 2 + fz * a))
    return picture


def _chunk(world, size, depth=2, top="grass"):
    """A square of ground cut out of the world, as emblems stand on."""
    for x in range(size):
        for y in range(size):
            for z in range(depth):
                world.set(x, y, z, top if z == depth - 1 else "dirt" if z == depth - 2 else "stone")


def castle():
    world = World()
    _chunk(world, 9)
    wg.wall(world, 1, 1, 7, 1, 2, height=3)
    wg.wall(world, 1, 1, 1, 7, 2, height=3)
    wg.wall(world, 7, 1, 7, 7, 2, height=3)
    wg.wall(world, 1, 7, 7, 7, 2, height=3)
    for tx, ty in ((0, 0), (6, 0), (0, 6), (6, 6)):
        wg.tower(world, tx, ty, 2, size=3, height=5, flag="wool_red")
    wg.tower(world, 3, 3, 2, size=3, height=8, wall="bricks", flag="wool_blue")
    world.remove(4, 7, 2, 5, 8, 4)
    return tile(_render(world), (70, 90, 190), (30, 36, 90))


def sky_islands():
    world = World()
    for dx, dy in wg.disc(4):
        depth = 5 - int((dx * dx + dy * dy) ** 0.5)
        for z in range(6 - depth, 6):
            world.set(dx, dy, z, "grass" if z == 5 else "dirt" if z >= 4 else "stone")
    wg.tree(world, -1, -1, 6, height=3, crown=2)
    world.plant(2, 1, 6, "red_flower")
    world.plant(1, 3, 6, "yellow_flower")
    for z in range(0, 6):
        world.set(3, 2, z, "water")
    for dx, dy in wg.disc(1.2):
        world.set(5 + dx, -4 + dy, 8, "grass")
        world.set(5 + dx, -4 + dy, 7, "dirt")
    return tile(_render(world), (110, 190, 250), (60, 120, 220))


def pastel_blocks():
    world = World(textures.PASTEL)
    world.set(0, 0, 0, "wool_pink")
    world.set(1, 0, 0, "grass")
    world.set(0, 1, 0, "wool_teal")
    world.set(1, 1, 0, "bricks")
    world.set(0, 0, 1, "wool_yellow")
    world.set(1, 0, 1, "wool_purple")
    world.set(0, 1, 1, "leaves")
    world.set(0, 0, 2, "planks")
    return tile(_render(world), (255, 214, 226), (190, 170, 240))


def knight_skins():
    world = World()
    knight = models.knight((200, 204, 214), (170, 40, 40), (250, 220, 80))
    bust = models.Model(knight.scale)
    bust.cubes = {(x, y, z): c for (x, y, z), c in knight.cubes.items() if z >= 9 and -2 <= x < 8}
    world.place(bust, 0, 0, 0)
    return tile(_render(world), (200, 60, 60), (90, 20, 30))


def lava_leap():
    world = World()
    for dx, dy in wg.disc(4):
        world.set(dx, dy, 0, "basalt")
        world.set(dx, dy, 1, "lava")
    for x, y, top, material in ((-2, 1, 3, "wool_red"), (0, -1, 4, "wool_yellow"), (2, -2, 5, "gold")):
        world.fill(x, y, 1, x + 1, y + 1, top, "basalt")
        world.set(x, y, top, material)
    world.place(models.person((220, 60, 40), (50, 50, 60), arms_up=True), -0.6, 0.3, 5.4)
    return tile(_render(world), (255, 150, 40), (170, 30, 20))


def cozy_furniture():
    world = World()
    world.place(models.rug((170, 60, 60), (230, 200, 130), length=12, width=12), 0, 0, 0)
    world.place(models.sofa((70, 140, 150), length=7), 0.4, 0.3, 0.25)
    world.place(models.lamp(), 2.3, 0.3, 0.25)
    world.place(models.potted_plant(), 0.2, 2.2, 0.25)
    world.place(models.table(length=4, width=3, height=2), 1.2, 1.8, 0.25)
    return tile(_render(world), (250, 200, 130), (190, 110, 60))


def steam_railways():
    world = World()
    world.place(models.rail(7), -0.5, -0.5, 0)
    world.place(models.locomotive((40, 110, 60)), 0, -0.5, 0.25)
    world.place(models.smoke([(20, 14, 3), (17, 17, 4), (13, 20, 5)]), 0, -0.5, 0.25)
    return tile(_render(world), (120, 200, 140), (30, 100, 80))


def harvest_valley():
    world = World()
    for x in range(5):
        for y in range(5):
            world.set(x, y, 0, "dirt")
            world.set(x, y, 1, "water" if x == 2 else "farmland")
            if x != 2:
                world.plant(x, y, 2, "wheat")
    world.fill(4, 0, 2, 5, 1, 3, "hay")
    world.set(0, 4, 2, "hay")
    return tile(_render(world), (250, 220, 90), (210, 140, 40))


def hide_and_seek():
    world = World()
    for dx, dy in wg.disc(2):
        for z in range(3):
            if z < 2 or abs(dx) + abs(dy) < 2:
                world.set(dx, dy, z, "leaves")
    eyes = models.Model(1 / 4)
    for x in (0, 3):
        eyes.box(x, 0, 0, x + 2, 1, 2, (250, 250, 250))
        eyes.cubes[(x + 1, 0, 0)] = (30, 30, 40)
    world.place(eyes, -0.6, 2.8, 1.2)
    world.place(models.person((230, 200, 40), (40, 40, 50), arms_up=True), 2.8, 0.2, 0)
    return tile(_render(world), (150, 110, 220), (60, 40, 120))


def dragon_tamers():
    world = World()
    world.place(models.dragon((60, 150, 90), (210, 220, 130), (30, 100, 60)), 0, 0, 0)
    return tile(_render(world), (60, 190, 180), (20, 70, 90))


def retro_pixels():
    world = World(textures.RETRO)
    for x in range(2):
        for y in range(2):
            world.set(x, y, 0, "dirt")
            world.set(x, y, 1, "grass")
    world.set(0, 0, 2, "gold")
    return tile(_render(world), (60, 60, 70), (20, 20, 26))


def orbital_station():
    world = World()
    for i in range(7):
        for a in range(2):
            for b in range(2):
                world.set(i, a + 2, b, "hull_lamp" if i % 3 == 1 and b == 1 else "hull")
                world.set(a + 2, i, b, "hull")
    world.fill(2, 2, 2, 4, 4, 3, "glass")
    for i in range(5):
        for w in range(2):
            world.set(-1 - i, 2 + w, 1, "solar")
            world.set(7 + i, 2 + w, 1, "solar")
    return tile(_render(world, focus=(3, 3, 1)), (40, 40, 110), (8, 8, 30), planet=(70, 130, 210))
