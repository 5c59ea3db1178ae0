"""The add-ons' screenshots: each function builds one world, frames it and returns the picture, as a
player's capture of the add-on in the game would look, with the hotbar and hearts on top."""
import math

from PIL import Image

from catalog_art import hud, models, sky, textures
from catalog_art import worldgen as wg
from catalog_art.voxels import Light, Painter, World

SIZE = (1280, 720)
_painters = {}

BUILDER_BAR = ["grass", "dirt", "stone", "cobble", "planks", "log", "glass", "bricks", "leaves"]


def _painter(half_width):
    if half_width not in _painters:
        _painters[half_width] = Painter(half_width)
    return _painters[half_width]


def _shoot(world, camera, sky_name, seed, hotbar=BUILDER_BAR, selected=0, sun=None, clouds=0, stars=0,
           planet=None, fog=True, backdrop=None, light=None):
    """Sky (or a plain backdrop), the world in fog towards the horizon colour, then the overlay."""
    picture = backdrop.copy() if backdrop else sky.paint(SIZE, sky_name, seed, sun, clouds, stars, planet)
    fx, fy, fz = camera.focus
    light = light or Light(sky.TINTS[sky_name], sky.horizon(sky_name), fx + fy + fz - 12 if fog else None)
    _painter(camera.a).draw(picture, world, camera.origin, light)
    hud.draw(picture, hotbar, world.texture_set, selected)
    return picture


def _camera(half_width, focus, horizon=None):
    return wg.Camera(SIZE, half_width, focus, horizon)


def _land(world, camera, seed, base=5, amplitude=6, cell=18, water=None, rise=0.0, surface=None, ground=5,
          mountains="stone"):
    """Rolling ground under the camera, climbing towards the horizon by `rise` a cell behind the focus."""
    fx, fy, _ = camera.focus
    heights = {}
    for x, y in camera.columns(ground=ground):
        behind = max(0.0, (fx + fy - 14) - (x + y))
        heights[(x, y)] = max(1, int(base + wg.noise(seed, x, y, cell) * amplitude + behind * rise))

    def default_surface(x, y, h):
        if water is not None and h < water:
            return "sand"
        if h > base + amplitude + 6:
            return "snow"
        if h > base + amplitude + 2:
            return mountains
        return "grass"

    wg.ground(world, heights, surface or default_surface, water_level=water)
    return heights


def _greenery(world, heights, seed, trees=0.02, plants=0.1, low=0, high=99, pines=False,
              keep_clear=lambda x, y: False):
    kinds = ["grass", "grass", "grass", "red_flower", "yellow_flower", "blue_flower"]
    for (x, y), h in sorted(heights.items()):
        if not low <= h <= high or world.blocks.get((x, y, h - 1)) not in ("grass", "snow") or keep_clear(x, y):
            continue
        roll = wg.chance(seed, x, y)
        if roll < trees:
            (wg.pine if pines else wg.tree)(world, x, y, h, height=4 + int(roll * 1000) % 3)
        elif roll < trees + plants and (x, y, h) not in world.blocks:
            world.plant(x, y, h, kinds[int(roll * 10007) % len(kinds)])


def _level(world, heights, x0, y0, x1, y1, z, top="grass", under="dirt"):
    """Flattens a rectangle of ground to height z, filling below with earth and clearing above."""
    for x in range(x0, x1):
        for y in range(y0, y1):
            base = min(heights.get((x, y), z), z) - 2
            for zz in range(max(0, base), z):
                world.set(x, y, zz, top if zz == z - 1 else under)
            world.remove(x, y, z, x + 1, y + 1, z + 12)
            world.plants.pop((x, y, heights.get((x, y), z)), None)
            heights[(x, y)] = z


# The castle map: one keep on its hill, seen five ways.
def _castle(world, x, y, z):
    wg.wall(world, x, y, x + 15, y, z)
    wg.wall(world, x, y, x, y + 15, z)
    wg.wall(world, x + 15, y, x + 15, y + 15, z)
    wg.wall(world, x, y + 15, x + 15, y + 15, z)
    for tx, ty in ((x - 2, y - 2), (x + 13, y - 2), (x - 2, y + 13), (x + 13, y + 13)):
        wg.tower(world, tx, ty, z, size=5, height=9, flag="wool_red")
    wg.tower(world, x + 5, y + 5, z, size=6, height=15, wall="bricks", top="stone", flag="wool_blue")
    world.remove(x + 7, y + 15, z, x + 9, y + 16, z + 3)  # the gate
    for gx in range(x + 7, x + 9):
        for gy in range(y + 16, y + 20):
            world.set(gx, gy, z - 1, "dark_planks")  # the drawbridge


def _castle_ground(world, camera, seed, trees=0.015):
    heights = _land(world, camera, seed, base=5, amplitude=5, water=5, rise=0.12)
    x, y, z = 24, 24, 9
    for cx in range(x - 5, x + 21):
        for cy in range(y - 5, y + 21):
            if (cx, cy) in heights:
                inner = x - 3 <= cx < x + 19 and y - 3 <= cy < y + 19
                if not inner and not x + 7 <= cx < x + 9:
                    _level(world, heights, cx, cy, cx + 1, cy + 1, 5, top="sand")
                    world.set(cx, cy, 5, "water")
                    world.set(cx, cy, 6, "water")
                else:
                    _level(world, heights, cx, cy, cx + 1, cy + 1, z, top="grass", under="stone")
    for gx in range(x + 7, x + 9):
        for gy in range(y + 20, y + 30):
            if (gx, gy) in heights:
                _level(world, heights, gx, gy, gx + 1, gy + 1, max(6, heights[(gx, gy)]), top="gravel")
    _castle(world, x, y, z)
    _greenery(world, heights, seed, trees=trees, plants=0.12, low=6,
              keep_clear=lambda cx, cy: x - 6 <= cx < x + 22 and y - 6 <= cy < y + 31)
    return heights


def castle_overview():
    world = World()
    camera = _camera(12, (32, 32, 9), horizon=150)
    _castle_ground(world, camera, 11)
    return _shoot(world, camera, "day", 1, sun=((1080, 70), 26, (255, 246, 190)), clouds=6, selected=3)


def castle_gate():
    world = World()
    camera = _camera(20, (33, 42, 9), horizon=90)
    _castle_ground(world, camera, 11, trees=0.02)
    return _shoot(world, camera, "morning", 2, sun=((180, 60), 30, (255, 236, 190)), clouds=4, selected=4)


def castle_gate_night():
    world = World()
    camera = _camera(24, (30, 40, 9), horizon=70)
    _castle_ground(world, camera, 11)
    for k, (kx, ky) in enumerate(((31.2, 41.5), (32.6, 43.2), (30.4, 45))):
        knight = models.knight((150, 154, 164), ((150, 40, 40), (40, 70, 150), (60, 120, 60))[k], (230, 230, 230))
        world.place(knight, kx, ky, 8 if ky < 44 else world.top(int(kx), int(ky)))
    for tx, ty in ((30, 46), (33, 46), (30, 50), (33, 50)):
        world.plant(tx, ty, world.top(tx, ty), "torch")
    return _shoot(world, camera, "night", 3, sun=((1100, 80), 22, (236, 240, 255)), stars=220, selected=7)


def castle_village_sunset():
    world = World()
    camera = _camera(16, (26, 52, 8), horizon=200)
    heights = _castle_ground(world, camera, 11, trees=0.012)
    for i, (hx, hy) in enumerate(((12, 44), (20, 50), (12, 54), (23, 58), (32, 54))):
        if all((hx + dx, hy + dy) in heights for dx in range(-1, 6) for dy in range(-1, 7)):
            z = max(6, heights[(hx + 2, hy + 2)])
            _level(world, heights, hx - 1, hy - 1, hx + 6, hy + 7, z)
            wg.house(world, hx, hy, z, wall=("planks", "bricks", "planks")[i % 3])
    return _shoot(world, camera, "sunset", 4, sun=((200, 150), 34, (255, 190, 110)), clouds=5, selected=5)


def _room(world, width, depth, height, floor="planks", wall="bricks", window_every=4):
    """A cut-away room: a floor and the two back walls, windows along them."""
    world.fill(0, 0, 0, width, depth, 1, floor)
    world.fill(-1, -1, 0, 0, depth, height, wall)
    world.fill(0, -1, 0, width, 0, height, wall)
    for i in range(2, width - 1, window_every):
        world.fill(i, -1, 2, i + 2, 0, 4, "glass")
    for i in range(2, depth - 1, window_every):
        world.fill(-1, i, 2, 0, i + 2, 4, "glass")


def _interior(world, camera, hotbar, backdrop=(40, 28, 26), selected=4):
    """A room on a plain dark backdrop (a gradient would band on the screenshots' palette)."""
    return _shoot(world, camera, "night", 0, hotbar=hotbar, selected=selected,
                  backdrop=Image.new("RGB", SIZE, backdrop), light=Light(tint=(0.96, 0.9, 0.82)))


def castle_great_hall():
    world = World()
    _room(world, 14, 12, 7, floor="cobble", wall="stone")
    for x in range(1, 13):
        world.set(x, 5, 1, "wool_red")
        world.set(x, 6, 1, "wool_red")
    world.fill(6, 0, 1, 8, 2, 2, "gold")  # the throne
    world.fill(6, 0, 2, 8, 1, 4, "gold")
    for bx in (2, 10):
        world.fill(bx, -1, 3, bx + 2, 0, 6, "wool_blue")  # banners on the back wall
        world.fill(bx, -1, 5, bx + 2, 0, 6, "gold")
    world.place(models.table(length=24, width=6, top=models.DARK_WOOD), 2, 8, 1)
    for cx in range(3, 13, 2):
        world.place(models.chair(), cx, 7.1, 1)
    for tx, ty in ((1, 1), (12, 1), (1, 10)):
        world.plant(tx, ty, 1, "torch")
    world.place(models.knight((150, 154, 164), (150, 40, 40), (240, 200, 60)), 6.6, 2.2, 1)
    camera = _camera(30, (7, 6, 2))
    return _interior(world, camera, ["cobble", "stone", "gold", "wool_red", "wool_blue", "planks", "log",
                                     "glass", "bricks"], backdrop=(32, 28, 34), selected=3)


# Sky islands: no ground, only islands in the air.
def _island(world, cx, cy, top, radius, seed, grass="grass", trees=True, keep_clear=lambda x, y: False):
    cells = []
    for dx, dy in wg.disc(radius):
        x, y = cx + dx, cy + dy
        edge = (dx * dx + dy * dy) ** 0.5 / max(1, radius)
        depth = int((1 - edge) * radius * 1.2 + wg.chance(seed, x, y) * 2) + 1
        bump = int(wg.noise(seed, x, y, 5) * 2)
        for z in range(top - depth, top + bump):
            below = top + bump - 1 - z
            if below == 0:
                material = grass
            elif below < 3:
                material = "dirt"
            else:
                material = "gold" if wg.chance(seed + z, x, y) < 0.04 else "stone"  # a vein of ore now and then
            world.set(x, y, z, material)
        cells.append((x, y, top + bump))
    if trees:
        for x, y, z in cells:
            roll = wg.chance(seed + 5, x, y)
            if keep_clear(x, y):
                continue
            if roll < 0.025 and abs(x - cx) < radius - 1 and abs(y - cy) < radius - 1:
                wg.tree(world, x, y, z, height=4)
            elif roll < 0.25 and (x, y, z) not in world.blocks:
                world.plant(x, y, z, ("grass", "red_flower", "yellow_flower", "grass")[int(roll * 97) % 4])
    return cells


def _bridge(world, x0, y0, x1, z, along="x"):
    for i in range(min(x0, x1), max(x0, x1) + 1):
        x, y = (i, y0) if along == "x" else (y0, i)
        world.set(x, y, z, "planks")
        side = (x, y + 1) if along == "x" else (x + 1, y)
        if i % 3 == 0:
            world.set(side[0], side[1], z + 1, "log")


def _waterfall(world, x, y, top, bottom):
    """Water pouring off an island's edge, two blocks wide, into the air below."""
    for z in range(bottom, top):
        world.set(x, y, z, "water")
        world.set(x + 1, y, z, "water")


def sky_islands_day():
    world = World()
    _island(world, 20, 20, 14, 7, 21)
    _island(world, 36, 18, 18, 5, 22)
    _island(world, 22, 38, 10, 6, 23)
    _island(world, 40, 36, 15, 8, 24)
    _island(world, 8, 32, 20, 4, 25)
    _bridge(world, 27, 20, 31, 15)
    _waterfall(world, 44, 42, 16, 6)
    camera = _camera(16, (28, 28, 10))
    return _shoot(world, camera, "day", 5, sun=((1040, 90), 28, (255, 246, 190)), clouds=9, selected=8, fog=False)


def sky_islands_sunset():
    world = World()
    _island(world, 24, 24, 14, 9, 31, keep_clear=lambda x, y: 19 <= x < 29 and 19 <= y < 31)
    _island(world, 42, 22, 19, 5, 32)
    _island(world, 20, 44, 9, 5, 33)
    _bridge(world, 33, 23, 37, 15)
    wg.house(world, 22, 22, 15, wall="planks")
    _waterfall(world, 31, 31, 15, 4)
    camera = _camera(18, (28, 30, 10))
    return _shoot(world, camera, "sunset", 6, sun=((1050, 360), 36, (255, 180, 110)), clouds=6, selected=4, fog=False)


def sky_islands_farm():
    world = World()
    cells = _island(world, 22, 22, 12, 10, 41, trees=False)
    for x, y, z in cells:
        if 16 <= x < 24 and 18 <= y < 27:
            world.set(x, y, z - 1, "farmland")
            world.plant(x, y, z, "wheat" if (x + y) % 4 else "sprout")
        elif x == 24 and 18 <= y < 27:
            world.set(x, y, z - 1, "water")
    world.place(models.person((60, 120, 180), (60, 60, 120)), 26, 24, 13)
    world.place(models.chicken(), 27.5, 20, 13)
    _island(world, 42, 30, 16, 6, 42)
    _bridge(world, 32, 24, 37, 13)
    camera = _camera(22, (24, 24, 11))
    return _shoot(world, camera, "day", 7, sun=((200, 80), 26, (255, 246, 190)), clouds=7, selected=2, fog=False,
                  hotbar=["farmland", "dirt", "hay", "water", "planks", "log", "grass", "leaves", "glass"])


def sky_islands_night():
    world = World()
    _island(world, 20, 24, 14, 8, 51)
    _island(world, 38, 20, 18, 6, 52)
    _island(world, 34, 40, 10, 7, 53)
    wg.tower(world, 36, 18, 19, size=4, height=8, wall="planks", top="dark_planks")
    for x, y in ((18, 22), (22, 27), (33, 40), (37, 22)):
        top = max(z for (bx, by, z) in world.blocks if (bx, by) == (x, y)) + 1
        world.plant(x, y, top, "torch")
    _bridge(world, 27, 23, 32, 15)
    camera = _camera(16, (28, 28, 10))
    return _shoot(world, camera, "night", 8, sun=((200, 100), 22, (236, 240, 255)), stars=260, selected=5, fog=False)


# The pastel pack: ordinary scenes drawn through its texture set.
def _village(world, camera, seed, houses):
    heights = _land(world, camera, seed, base=5, amplitude=3, water=5, rise=0.3)
    for i, (hx, hy) in enumerate(houses):
        if all((hx + dx, hy + dy) in heights for dx in range(-1, 6) for dy in range(-1, 7)):
            z = max(6, heights[(hx + 2, hy + 2)])
            _level(world, heights, hx - 1, hy - 1, hx + 6, hy + 7, z)
            wg.house(world, hx, hy, z, wall=("planks", "bricks", "wool_white", "planks")[i % 4],
                     roof=("dark_planks", "wool_red", "dark_planks", "wool_blue")[i % 4])
    _greenery(world, heights, seed, trees=0.012, plants=0.18, low=6,
              keep_clear=lambda x, y: any(hx - 4 <= x < hx + 9 and hy - 4 <= y < hy + 11 for hx, hy in houses))
    return heights


PASTEL_BAR = ["wool_pink", "wool_teal", "wool_yellow", "wool_purple", "grass", "planks", "bricks", "leaves", "glass"]


def pastel_village():
    world = World(textures.PASTEL)
    camera = _camera(16, (30, 30, 7), horizon=100)
    _village(world, camera, 61, [(22, 22), (31, 24), (24, 32), (34, 34), (16, 30)])
    return _shoot(world, camera, "morning", 9, sun=((1060, 80), 26, (255, 240, 220)), clouds=6, hotbar=PASTEL_BAR)


def pastel_cottage():
    world = World(textures.PASTEL)
    camera = _camera(28, (26, 27, 8), horizon=40)
    heights = _village(world, camera, 62, [(23, 24)])
    for x in range(20, 31):
        for y in range(31, 33):
            if (x, y) in heights:
                _level(world, heights, x, y, x + 1, y + 1, heights[(x, y)], top="gravel")
    return _shoot(world, camera, "day", 10, sun=((1100, 80), 26, (255, 246, 220)), clouds=4, hotbar=PASTEL_BAR,
                  selected=5)


def pastel_showcase():
    """Every block of the pack on a stepped stand, as texture packs show themselves."""
    world = World(textures.PASTEL)
    camera = _camera(30, (14, 16, 4), horizon=50)
    heights = _land(world, camera, 63, base=2, amplitude=2)
    _greenery(world, heights, 63, trees=0.008, plants=0.2, keep_clear=lambda x, y: 2 <= x < 26 and 2 <= y < 28)
    _level(world, heights, 4, 4, 24, 24, 3, top="quartz", under="quartz")
    blocks = ["grass", "dirt", "stone", "cobble", "sand", "log", "planks", "bricks", "leaves", "glass", "gold",
              "snow", "wool_pink", "wool_teal", "wool_yellow", "wool_purple", "hay", "gravel", "wool_blue", "quartz"]
    for i, material in enumerate(blocks):
        row, column = divmod(i, 5)
        x, y = 6 + column * 3, 6 + row * 4
        for z in range(3, 4 + row % 2):
            world.set(x, y, z, "quartz")
        world.set(x, y, 4 + row % 2, material)
    return _shoot(world, camera, "day", 11, sun=((1100, 80), 26, (255, 246, 220)), clouds=5, hotbar=PASTEL_BAR,
                  selected=2)


# Knights: the skins on parade.
KNIGHTS = [((170, 174, 186), (160, 40, 40), (240, 240, 240)), ((90, 94, 104), (40, 70, 160), (240, 200, 60)),
           ((214, 180, 80), (240, 240, 240), (200, 40, 40)), ((60, 60, 66), (90, 30, 110), (30, 30, 30)),
           ((190, 196, 204), (40, 130, 80), (250, 250, 250))]


def knights_parade():
    world = World()
    camera = _camera(48, (18.5, 21, 6), horizon=30)
    heights = _land(world, camera, 71, base=4, amplitude=2)
    _level(world, heights, 6, 6, 34, 30, 5, top="cobble", under="stone")
    wg.wall(world, 6, 17, 33, 17, 5, height=6)
    wg.tower(world, 11, 14, 5, size=5, height=9, flag="wool_red")
    for x in range(12, 28, 3):
        world.fill(x, 18, 7, x + 1, 19, 10, "wool_blue")  # banners down the wall
    for i, (armour, tabard, plume) in enumerate(KNIGHTS):
        world.place(models.knight(armour, tabard, plume), 13.6 + i * 1.7, 20.6, 5)
    for tx in (12, 24):
        world.plant(tx, 19, 5, "torch")
    world.fill(25, 19, 5, 26, 21, 6, "planks")  # crates by the wall
    world.set(25, 19, 6, "planks")
    world.fill(10, 21, 5, 11, 22, 7, "hay")  # a practice target
    return _shoot(world, camera, "day", 12, sun=((1100, 70), 26, (255, 246, 190)), clouds=4, selected=6)


def knights_camp():
    world = World()
    camera = _camera(32, (25, 26, 6), horizon=70)
    heights = _land(world, camera, 72, base=5, amplitude=2, rise=0.4)
    _greenery(world, heights, 72, trees=0.015, plants=0.2, keep_clear=lambda x, y: 12 <= x < 38 and 12 <= y < 38)
    for tx, ty, cloth in ((17, 18, "wool_red"), (26, 15, "wool_blue"), (16, 28, "wool_yellow")):
        z = heights[(tx + 2, ty + 2)]
        _level(world, heights, tx - 1, ty - 1, tx + 6, ty + 7, z)
        for layer in range(3):
            world.fill(tx + layer, ty, z + layer, tx + 5 - layer, ty + 6, z + layer + 1, cloth)
        world.remove(tx + 2, ty + 5, z, tx + 3, ty + 6, z + 2)
        world.fill(tx + 2, ty, z + 3, tx + 3, ty + 1, z + 5, "log")  # the pole
        world.set(tx + 2, ty - 1, z + 4, cloth)
    world.fill(24, 24, heights[(24, 24)], 25, 25, heights[(24, 24)] + 1, "cobble")  # the camp fire
    world.plant(24, 24, heights[(24, 24)] + 1, "torch")
    for i, (armour, tabard, plume) in enumerate(KNIGHTS[:4]):
        x, y = (22.2, 26.3, 25.3, 21.8)[i], (25.5, 23.2, 27.1, 22.4)[i]
        knight = models.knight(armour, tabard, plume)
        world.place(models.turned(knight) if i % 2 else knight, x, y, heights[(int(x), int(y))])
    return _shoot(world, camera, "morning", 13, sun=((160, 90), 30, (255, 236, 190)), clouds=5, selected=1)


# Lava parkour: jumps over a lava sea.
PARKOUR_BAR = ["basalt", "gold", "quartz", "glass", "wool_red", "wool_yellow", "bricks", "cobble", "lava"]


def _lava_sea(world, camera, seed):
    """Lava two blocks down with rocks of basalt standing out of it, none along the far edge, where they
    would hang against the sky."""
    columns = list(camera.columns(ground=6))
    far = min(x + y for x, y in columns) + 8
    for x, y in columns:
        n = wg.noise(seed, x, y, 10)
        world.set(x, y, 1, "basalt")
        if n > 0.7 and x + y >= far:
            world.fill(x, y, 2, x + 1, y + 1, 4 + int((n - 0.7) * 12), "basalt")
        else:
            world.set(x, y, 2, "lava")


def _platform(world, x, y, z, material, pillar=True):
    world.set(x, y, z, material)
    if pillar:
        world.fill(x, y, 3, x + 1, y + 1, z, "basalt")


def parkour_start():
    world = World()
    camera = _camera(32, (23, 25, 7), horizon=40)
    _lava_sea(world, camera, 81)
    world.fill(14, 21, 2, 21, 29, 6, "basalt")
    world.fill(14, 21, 6, 21, 29, 7, "quartz")
    world.fill(14, 21, 7, 15, 22, 11, "gold")  # the start gate
    world.fill(14, 27, 7, 15, 28, 11, "gold")
    world.fill(14, 21, 11, 15, 28, 12, "wool_red")
    steps = [(22, 25, 7, "wool_red"), (24, 24, 8, "wool_yellow"), (26, 26, 8, "wool_red"), (28, 24, 9, "wool_yellow"),
             (30, 22, 10, "gold"), (32, 24, 10, "glass"), (34, 23, 11, "wool_red")]
    for x, y, z, material in steps:
        _platform(world, x, y, z, material)
    world.place(models.person((220, 60, 40), (50, 50, 60), arms_up=True), 23, 24.6, 9.4)
    world.place(models.person((60, 160, 220), (40, 40, 50)), 19, 24.5, 7)
    world.place(models.person((90, 200, 90), (40, 40, 50)), 17, 26.5, 7)
    for x in (16, 20):
        world.plant(x, 22, 7, "torch")
    return _shoot(world, camera, "dusk", 14, stars=60, hotbar=PARKOUR_BAR, selected=1)


def parkour_pillars():
    world = World()
    camera = _camera(22, (28, 28, 9), horizon=60)
    _lava_sea(world, camera, 82)
    for i in range(14):
        x, y = 16 + i * 2 + (i % 3), 20 + (i * 5) % 9
        _platform(world, x, y, 6 + i // 2, ("wool_red", "wool_yellow", "gold", "quartz")[i % 4])
    world.place(models.person((220, 60, 40), (50, 50, 60), arms_up=True), 27.5, 27.3, 12.5)
    return _shoot(world, camera, "dusk", 15, stars=80, hotbar=PARKOUR_BAR, selected=0)


def parkour_finish():
    world = World()
    camera = _camera(24, (28, 26, 11), horizon=40)
    _lava_sea(world, camera, 83)
    world.fill(25, 21, 2, 33, 29, 12, "basalt")
    world.fill(25, 21, 12, 33, 29, 13, "gold")
    wg.tower(world, 27, 23, 13, size=4, height=4, wall="quartz", top="gold", flag="wool_yellow")
    for i in range(6):
        _platform(world, 18 + i, 31 - i % 2, 6 + i, ("wool_red", "glass")[i % 2])
    world.place(models.person((60, 160, 220), (40, 40, 50), arms_up=True), 30, 27.5, 13)
    for x, y in ((25, 21), (32, 21), (25, 28), (32, 28)):
        world.plant(x, y, 13, "torch")
    return _shoot(world, camera, "night", 16, stars=200, hotbar=PARKOUR_BAR, selected=2)


def parkour_overview():
    world = World()
    camera = _camera(12, (34, 34, 8), horizon=60)
    _lava_sea(world, camera, 84)
    for i in range(30):
        t = i / 29
        x, y = int(12 + t * 42), int(34 + 10 * math.sin(t * 7))
        _platform(world, x, y, 5 + int(t * 12), ("wool_red", "wool_yellow", "quartz")[i % 3])
    world.fill(54, 30, 2, 60, 36, 18, "basalt")
    world.fill(54, 30, 18, 60, 36, 19, "gold")
    return _shoot(world, camera, "dusk", 17, stars=100, hotbar=PARKOUR_BAR, selected=4)


# Furniture: rooms, close up.
FURNITURE_BAR = ["planks", "dark_planks", "wool_white", "wool_red", "wool_teal", "glass", "bricks", "quartz", "log"]


def living_room():
    world = World()
    _room(world, 12, 11, 7, floor="planks", wall="wool_white")
    world.place(models.rug((170, 60, 60), (230, 200, 130)), 3, 3, 1)
    world.place(models.sofa((60, 120, 140), length=12), 3, 0.1, 1)
    world.place(models.turned(models.sofa((60, 120, 140), length=6)), 0.1, 4, 1)
    world.place(models.table(length=5, width=3, height=2), 5, 4.5, 1)
    world.place(models.lamp(), 9.5, 0.2, 1)
    world.place(models.turned(models.bookshelf(height=12, width=8)), 0.1, 7, 1)
    world.place(models.potted_plant(), 10.5, 7, 1)
    world.place(models.person((200, 160, 60), (60, 60, 100)), 7, 7, 1)
    camera = _camera(32, (6, 5, 2))
    return _interior(world, camera, FURNITURE_BAR, selected=4)


def kitchen():
    world = World()
    _room(world, 12, 10, 7, floor="quartz", wall="bricks")
    world.place(models.counter(length=24), 1, 0.1, 1)
    world.place(models.turned(models.counter(length=12)), 0.1, 2, 1)
    world.place(models.turned(models.fridge()), 0.1, 5.5, 1)
    world.place(models.table(length=8, width=6), 5, 5, 1)
    for cx, cy in ((5.2, 4.1), (6.8, 4.1), (5.2, 6.6), (6.8, 6.6)):
        world.place(models.chair(seat=(200, 60, 60)), cx, cy, 1)
    world.place(models.potted_plant((90, 170, 70)), 10.3, 1, 1)
    camera = _camera(32, (6, 5, 2))
    return _interior(world, camera, FURNITURE_BAR, backdrop=(30, 30, 38), selected=7)


def bedroom():
    world = World()
    _room(world, 11, 11, 7, floor="dark_planks", wall="wool_teal")
    world.place(models.rug((230, 230, 220), (120, 90, 150), length=8, width=6), 3, 4, 1)
    world.place(models.bed((120, 90, 170)), 3, 0.1, 1)
    world.place(models.bed((200, 120, 60)), 5.5, 0.1, 1)
    world.place(models.wardrobe(), 8, 0.1, 1)
    world.place(models.turned(models.bookshelf(height=8, width=6)), 0.1, 6, 1)
    world.place(models.lamp((180, 220, 250)), 0.3, 2.5, 1)
    world.place(models.potted_plant(), 9.5, 8, 1)
    camera = _camera(32, (5.5, 5, 2))
    return _interior(world, camera, FURNITURE_BAR, backdrop=(28, 24, 40), selected=2)


# Steam railways: trains across the land.
RAIL_BAR = ["iron", "planks", "gravel", "cobble", "log", "bricks", "glass", "gold", "stone"]


def _railway(world, heights, y, x0, x1, z):
    """A raised gravel bed along x at height z with rails on it, cutting through or bridging the ground."""
    for x in range(x0, x1):
        for dy in range(-1, 2):
            if (x, y + dy) in heights:
                ground = heights[(x, y + dy)]
                if ground <= z:
                    for zz in range(max(0, ground - 1), z):
                        world.set(x, y + dy, zz, "gravel" if zz == z - 1 else "stone" if ground >= z - 2 else "cobble")
                _level(world, heights, x, y + dy, x + 1, y + dy + 1, z, top="gravel", under="stone")
    world.place(models.rail(x1 - x0), x0, y - 0.5, z)


def _train(world, x, y, z, paint=(40, 110, 60), carriages=2, carriage_paint=(150, 40, 40)):
    world.place(models.locomotive(paint), x, y - 0.5, z + 0.25)
    world.place(models.smoke([(20, 14, 3), (17, 17, 4), (13, 20, 5), (8, 23, 6)]), x, y - 0.5, z + 0.25)
    for i in range(carriages):
        world.place(models.carriage(carriage_paint), x - 5.5 * (i + 1), y - 0.5, z + 0.25)


def railway_plains():
    world = World()
    camera = _camera(18, (30, 30, 6), horizon=130)
    heights = _land(world, camera, 91, base=5, amplitude=3)
    _railway(world, heights, 31, 0, 70, 6)
    _greenery(world, heights, 91, trees=0.012, plants=0.15, keep_clear=lambda x, y: 28 <= y <= 34)
    _train(world, 30, 31, 6)
    return _shoot(world, camera, "day", 18, sun=((1080, 70), 26, (255, 246, 190)), clouds=6, hotbar=RAIL_BAR)


def railway_station():
    world = World()
    camera = _camera(26, (28, 28, 6), horizon=60)
    heights = _land(world, camera, 92, base=5, amplitude=2)
    _railway(world, heights, 29, 0, 70, 6)
    world.fill(18, 25, 5, 38, 28, 7, "cobble")  # the platform
    world.fill(18, 25, 7, 38, 28, 8, "quartz")
    for x in range(19, 38, 4):
        world.fill(x, 25, 8, x + 1, 26, 12, "iron")
    world.fill(17, 24, 12, 39, 28, 13, "dark_planks")  # the canopy
    wg.house(world, 22, 18, 8, width=10, depth=6, height=4, wall="bricks", corner="cobble", roof="dark_planks")
    world.place(models.person((60, 90, 170), (40, 40, 60)), 27, 26.2, 8)
    world.place(models.person((200, 60, 80), (60, 50, 40)), 30.5, 26.5, 8)
    _greenery(world, heights, 92, trees=0.015, plants=0.15, keep_clear=lambda x, y: 14 <= x < 42 and 16 <= y <= 32)
    _train(world, 31, 29, 6, paint=(30, 60, 130))
    return _shoot(world, camera, "morning", 19, sun=((200, 60), 26, (255, 236, 190)), clouds=4, hotbar=RAIL_BAR,
                  selected=1)


def railway_bridge():
    world = World()
    camera = _camera(16, (30, 30, 8), horizon=150)
    heights = {}
    for x, y in camera.columns(ground=6):
        valley = abs((x - y) - 2) < 9
        heights[(x, y)] = 2 if valley else int(7 + wg.noise(93, x, y, 14) * 5)
    wg.ground(world, heights, lambda x, y, h: "sand" if h <= 3 else "grass", water_level=4)
    for x in range(0, 70):
        y = 30
        for dy in range(-1, 2):
            world.set(x, y + dy, 9, "planks" if (x - y - 2) ** 2 < 81 else "gravel")
        if abs((x - y) - 2) < 9 and x % 4 == 0:
            world.fill(x, y - 1, 2, x + 1, y + 2, 9, "cobble")
    for x, y in [(x, y) for x, y in heights if abs(x - 30) < 40 and y in (29, 30, 31)]:
        world.remove(x, y, 10, x + 1, y + 1, 20)
        world.plants.pop((x, y, heights[(x, y)]), None)
    world.place(models.rail(70), 0, 29.5, 10)
    _greenery(world, heights, 93, trees=0.02, plants=0.1, pines=True, keep_clear=lambda x, y: 27 <= y <= 33)
    _train(world, 28, 30, 10, paint=(120, 30, 30), carriages=3, carriage_paint=(40, 80, 50))
    return _shoot(world, camera, "day", 20, sun=((200, 80), 26, (255, 246, 190)), clouds=7, hotbar=RAIL_BAR,
                  selected=3)


def railway_snow():
    world = World()
    camera = _camera(16, (30, 30, 9), horizon=120)
    heights = _land(world, camera, 94, base=6, amplitude=8, cell=12, rise=0.5,
                    surface=lambda x, y, h: "snow" if h > 7 or wg.chance(94, x, y) < 0.6 else "grass")
    _railway(world, heights, 31, 0, 70, 9)
    _greenery(world, heights, 94, trees=0.015, plants=0.0, pines=True, keep_clear=lambda x, y: 28 <= y <= 34)
    _train(world, 32, 31, 9, paint=(30, 30, 34), carriages=2, carriage_paint=(30, 90, 140))
    return _shoot(world, camera, "morning", 21, clouds=3, hotbar=RAIL_BAR, selected=2)


def railway_night():
    world = World()
    camera = _camera(22, (30, 30, 6), horizon=90)
    heights = _land(world, camera, 95, base=5, amplitude=2)
    _railway(world, heights, 31, 0, 70, 6)
    for x in range(14, 50, 6):
        world.fill(x, 33, 6, x + 1, 34, 9, "iron")
        world.plant(x, 33, 9, "torch")
    _greenery(world, heights, 95, trees=0.015, plants=0.1, keep_clear=lambda x, y: 28 <= y <= 35)
    _train(world, 27, 31, 6, paint=(40, 110, 60), carriages=2)
    return _shoot(world, camera, "night", 22, sun=((1080, 90), 22, (236, 240, 255)), stars=240, hotbar=RAIL_BAR,
                  selected=0)


# Harvest valley: fields, a barn and animals.
FARM_BAR = ["farmland", "hay", "planks", "dirt", "water", "log", "wool_white", "leaves", "grass"]


def _field(world, heights, x0, y0, x1, y1, z, crop="wheat"):
    _level(world, heights, x0, y0, x1, y1, z)
    for x in range(x0, x1):
        for y in range(y0, y1):
            if (x - x0) % 5 == 2:
                world.set(x, y, z - 1, "water")
            else:
                world.set(x, y, z - 1, "farmland")
                world.plant(x, y, z, crop if (x * 7 + y) % 11 else "sprout")


def _barn(world, x, y, z):
    wg.house(world, x, y, z, width=7, depth=8, height=5, wall="wool_red", corner="planks", roof="dark_planks",
             door_side="x")
    for dz in range(2):
        for dy in range(2):
            world.set(x + 8, y + 1 + dy, z + dz, "hay")


def farm_fields():
    world = World()
    camera = _camera(18, (30, 30, 6), horizon=140)
    heights = _land(world, camera, 101, base=5, amplitude=2)
    _field(world, heights, 20, 26, 31, 38, 6)
    _field(world, heights, 33, 26, 42, 36, 6, crop="sprout")
    _level(world, heights, 22, 14, 34, 24, 6)
    _barn(world, 23, 15, 6)
    for i, (ax, ay) in enumerate(((34, 16), (36, 19), (33, 21))):
        world.place((models.cow, models.sheep, models.cow)[i](), ax, ay, 6)
    _greenery(world, heights, 101, trees=0.015, plants=0.15, keep_clear=lambda x, y: 18 <= x < 44 and 12 <= y < 40)
    return _shoot(world, camera, "day", 23, sun=((1080, 70), 26, (255, 246, 190)), clouds=6,
                  hotbar=FARM_BAR)


def farm_yard():
    world = World()
    camera = _camera(34, (25, 25, 6), horizon=50)
    heights = _land(world, camera, 102, base=5, amplitude=1)
    _level(world, heights, 16, 16, 34, 34, 6)
    for i in range(17, 33):  # a fence round the yard: posts with rails between
        for x, y in ((i, 17), (i, 32), (17, i), (32, i)):
            world.set(x, y, 6, "log" if i % 3 == 0 else "dark_planks")
    _field(world, heights, 26, 21, 31, 28, 6)
    world.fill(18, 20, 6, 20, 22, 8, "hay")
    world.place(models.sheep(), 21.5, 23, 6)
    world.place(models.sheep(), 23, 25.5, 6)
    world.place(models.chicken(), 24.5, 21.5, 6)
    world.place(models.chicken(), 20.8, 26.5, 6)
    world.place(models.person((200, 60, 40), (70, 90, 150), hair=(200, 150, 60)), 24, 27.5, 6)
    return _shoot(world, camera, "morning", 24, sun=((160, 60), 28, (255, 236, 190)), clouds=4,
                  hotbar=FARM_BAR, selected=1)


# Hide and seek: a village at dusk with players tucked away.
def hide_and_seek_village():
    world = World()
    camera = _camera(28, (27, 27, 7), horizon=60)
    houses = [(17, 17), (26, 14), (15, 26)]
    _village(world, camera, 111, houses)
    world.fill(26, 26, 6, 28, 28, 7, "cobble")  # the well
    world.set(27, 27, 6, "water")
    world.fill(29, 30, 6, 31, 31, 7, "hay")
    world.fill(22, 32, 6, 25, 34, 9, "leaves")  # a hedge
    world.place(models.person((230, 200, 40), (40, 40, 50), arms_up=True), 26.6, 28.4, 6)  # the seeker counts
    world.place(models.person((40, 160, 90), (50, 50, 60)), 29.3, 29.1, 6)  # behind the hay
    world.place(models.turned(models.person((160, 60, 170), (50, 50, 60))), 22.3, 21.5, 6)  # round a corner
    world.place(models.person((220, 110, 40), (50, 50, 60)), 23.2, 31.2, 6)  # in the hedge
    for tx, ty in ((24, 24), (31, 26)):
        world.plant(tx, ty, 6, "torch")
    return _shoot(world, camera, "dusk", 25, stars=40, selected=2,
                  hotbar=["leaves", "hay", "planks", "cobble", "glass", "log", "wool_green", "grass", "dirt"])


# Dragon tamers: dragons over the mountains.
DRAGON_BAR = ["basalt", "gold", "stone", "hay", "wool_red", "wool_purple", "log", "leaves", "lava"]


def dragons_mountains():
    world = World()
    camera = _camera(16, (30, 30, 8), horizon=210)
    heights = _land(world, camera, 121, base=4, amplitude=14, cell=14, mountains="stone")
    _greenery(world, heights, 121, trees=0.015, plants=0.05, pines=True, high=12)
    world.place(models.dragon((50, 140, 80), (200, 210, 120), (30, 100, 60)), 22, 24, 18)
    world.place(models.turned(models.dragon((170, 50, 40), (240, 190, 100), (120, 30, 30), wings_up=False)),
                40, 38, 14)
    return _shoot(world, camera, "day", 26, sun=((1080, 70), 26, (255, 246, 190)), clouds=8, hotbar=DRAGON_BAR)


def dragons_volcano():
    world = World()
    camera = _camera(18, (28, 28, 8), horizon=170)
    heights = {}
    for x, y in camera.columns(ground=6):
        r = ((x - 26) ** 2 + (y - 26) ** 2) ** 0.5
        cone = 18 - r * 1.3
        heights[(x, y)] = max(3, int(cone if r > 4 else 12) + int(wg.noise(122, x, y, 6) * 3))
    wg.ground(world, heights, lambda x, y, h: "basalt" if h > 6 else "gravel", under="basalt", deep="basalt")
    for (x, y), h in heights.items():
        if ((x - 26) ** 2 + (y - 26) ** 2) ** 0.5 <= 4:
            world.set(x, y, h - 1, "lava")
    world.fill(33, 30, heights[(33, 30)], 36, 33, heights[(33, 30)] + 1, "hay")  # the nest
    world.place(models.dragon((110, 50, 150), (220, 170, 230), (70, 30, 110)), 30, 18, 16)
    world.place(models.dragon((60, 60, 70), (150, 150, 160), (40, 40, 50), scale=1 / 4), 34.5, 30.5,
                heights[(33, 30)] + 1)
    return _shoot(world, camera, "dusk", 27, stars=60, hotbar=DRAGON_BAR, selected=1)


def dragons_roost():
    world = World()
    camera = _camera(20, (25, 25, 19), horizon=170)
    heights = _land(world, camera, 123, base=5, amplitude=4)
    _greenery(world, heights, 123, trees=0.02, plants=0.1, keep_clear=lambda x, y: 20 <= x < 32 and 20 <= y < 32)
    base = heights[(24, 24)]
    wg.tower(world, 22, 22, base, size=6, height=14, wall="cobble", top="stone")
    world.place(models.dragon((200, 150, 40), (250, 230, 150), (170, 100, 30)), 22.5, 18, base + 15.5)
    world.place(models.knight((170, 174, 186), (150, 40, 40), (240, 240, 240)), 27.5, 28, base + 0)
    return _shoot(world, camera, "sunset", 28, sun=((180, 200), 34, (255, 190, 110)), clouds=5, hotbar=DRAGON_BAR,
                  selected=3)


# The orbital station: modules in space, a garden dome and a base on the moon.
SPACE_BAR = ["hull", "hull_lamp", "solar", "glass", "iron", "quartz", "moon", "gold", "grass"]


def _module(world, x, y, z, length, along="x"):
    for i in range(length):
        for a in range(3):
            for b in range(3):
                px, py = (x + i, y + a) if along == "x" else (x + a, y + i)
                world.set(px, py, z + b, "hull_lamp" if b == 1 and a != 1 and i % 3 == 1 else "hull")


def _solar_wing(world, x, y, z, span, along="y"):
    for i in range(span):
        for w in range(3):
            px, py = (x + w, y + i) if along == "y" else (x + i, y + w)
            world.set(px, py, z, "solar" if i % 4 else "iron")


def station_overview():
    world = World()
    _module(world, 10, 24, 14, 30)
    _module(world, 24, 8, 14, 30, along="y")
    world.fill(22, 22, 12, 29, 29, 19, "hull")
    world.fill(23, 23, 19, 28, 28, 20, "glass")
    _solar_wing(world, 12, 10, 15, 12)
    _solar_wing(world, 12, 29, 15, 12)
    _solar_wing(world, 36, 10, 15, 12)
    _solar_wing(world, 36, 29, 15, 12)
    world.place(models.astronaut(), 30, 33, 17)
    camera = _camera(14, (26, 26, 14))
    return _shoot(world, camera, "space", 29, stars=300, planet=((1050, 560), 300, (70, 120, 200)),
                  hotbar=SPACE_BAR, fog=False)


def station_dome():
    world = World()
    world.fill(0, 0, 0, 16, 16, 1, "hull")
    world.fill(1, 1, 1, 15, 15, 2, "dirt")
    world.fill(1, 1, 2, 15, 15, 3, "grass")
    for dx, dy in ((3, 4), (10, 3), (5, 11), (12, 10)):
        wg.tree(world, dx, dy, 3, height=3, crown=2)
    for x in range(1, 15):
        for y in range(1, 15):
            if (x * 5 + y * 3) % 7 == 0 and (x, y, 3) not in world.blocks:
                world.plant(x, y, 3, ("red_flower", "yellow_flower", "blue_flower", "grass")[(x + y) % 4])
    for z in range(1, 9):  # the glass, back walls only, so the garden shows
        for i in range(16):
            world.set(i, -1, z, "glass")
            world.set(-1, i, z, "glass")
    world.place(models.astronaut(), 7, 7, 3)
    world.place(models.astronaut(trim=(60, 160, 230)), 9.5, 8.5, 3)
    camera = _camera(30, (8, 8, 3))
    return _shoot(world, camera, "space", 30, stars=300, planet=((200, 600), 260, (200, 120, 70)), hotbar=SPACE_BAR,
                  fog=False, selected=8)


def moon_base():
    world = World()
    camera = _camera(24, (30, 30, 5), horizon=200)
    heights = {}
    craters = ((22, 38), (42, 26), (18, 22))
    for x, y in camera.columns(ground=5):
        crater = min(((x - cx) ** 2 + (y - cy) ** 2) ** 0.5 for cx, cy in craters)
        rim = 1 if 3.5 <= crater < 5 else -2 if crater < 3.5 else 0
        heights[(x, y)] = 4 + int(wg.noise(131, x, y, 10) * 2) + rim
    wg.ground(world, heights, lambda x, y, h: "moon", under="moon", deep="moon")
    _level(world, heights, 24, 24, 38, 38, 5, top="iron", under="moon")
    _module(world, 25, 26, 5, 10)
    _module(world, 25, 29, 5, 7, along="y")
    world.fill(25, 26, 8, 28, 29, 10, "glass")  # the lookout dome
    world.remove(25, 26, 8, 26, 27, 10)
    for dz in range(12):  # the rocket: a body, a gold nose and fins, on its pad
        width = 0 if dz >= 10 else 1
        world.fill(34 - width, 33 - width, 5 + dz, 35 + width, 34 + width, 6 + dz, "gold" if dz >= 9 else "hull")
    for fx, fy in ((32, 33), (36, 33), (34, 31), (34, 35)):
        world.fill(fx, fy, 5, fx + 1, fy + 1, 8, "wool_red")
    world.fill(32, 31, 4, 37, 36, 5, "iron")
    world.place(models.astronaut(), 30.5, 34, 5)
    world.place(models.turned(models.astronaut(trim=(60, 160, 230))), 28, 36.5, heights[(28, 36)])
    return _shoot(world, camera, "space", 31, stars=300, planet=((1020, 120), 100, (70, 120, 200)), hotbar=SPACE_BAR,
                  selected=6, fog=False)


def station_dock():
    world = World()
    _module(world, 6, 20, 14, 34)
    world.fill(20, 16, 10, 30, 28, 20, "hull")
    world.remove(21, 21, 12, 30, 28, 18)
    world.fill(21, 16, 11, 29, 17, 19, "hull_lamp")
    world.fill(24, 23, 12, 27, 26, 13, "iron")
    world.fill(25, 24, 13, 26, 27, 17, "hull")  # a shuttle in the bay
    world.fill(24, 24, 13, 27, 25, 14, "gold")
    _solar_wing(world, 30, 10, 16, 24, along="y")
    world.place(models.astronaut(), 27, 27, 12)
    camera = _camera(18, (24, 24, 14))
    return _shoot(world, camera, "space", 32, stars=300, planet=((240, 560), 320, (120, 180, 120)),
                  hotbar=SPACE_BAR, selected=1, fog=False)
