"""An isometric block-world painter: the pictures' scenes are worlds of textured blocks seen from above at
2:1, drawn back to front, with plants, small models made of finer cubes, a sky and fog into it.

A block is 2A pixels wide and 2A tall on screen; world x runs to the lower right, y to the lower left and
z up, so the viewer looks along (-1, -1, -1) and a larger x + y + z is nearer.
"""
import random

from PIL import Image, ImageChops, ImageDraw

from catalog_art import textures
from catalog_art.textures import mix, shade

LEFT_LIGHT, RIGHT_LIGHT = 0.8, 0.62  # how much light the two visible sides get against the top
SEE_THROUGH = {"glass", "water", "leaves"}
GLOWING = {"lava", "hull_lamp", "gold"}  # keep their own colours in the dark


class World:
    """Blocks by position, plants standing in cells and models placed in the world."""

    def __init__(self, texture_set=textures.DEFAULT):
        self.texture_set = texture_set
        self.blocks = {}
        self.plants = {}
        self.models = []

    def set(self, x, y, z, material):
        self.blocks[(x, y, z)] = material

    def fill(self, x0, y0, z0, x1, y1, z1, material):
        """Fills the box of cells from the first corner up to, not including, the second."""
        for x in range(x0, x1):
            for y in range(y0, y1):
                for z in range(z0, z1):
                    self.blocks[(x, y, z)] = material

    def remove(self, x0, y0, z0, x1, y1, z1):
        for x in range(x0, x1):
            for y in range(y0, y1):
                for z in range(z0, z1):
                    self.blocks.pop((x, y, z), None)

    def plant(self, x, y, z, kind):
        self.plants[(x, y, z)] = kind

    def place(self, model, x, y, z):
        """Puts a model with its lowest back corner at world (x, y, z); positions may be fractional."""
        self.models.append((model, x, y, z))

    def top(self, x, y):
        """The height of the first free cell above the highest block of a column (0 when it is empty)."""
        heights = [z for (bx, by, z) in self.blocks if bx == x and by == y]
        return max(heights) + 1 if heights else 0


class Model:
    """A figure of small cubes of plain colour, `scale` blocks each: characters, creatures, vehicles."""

    def __init__(self, scale):
        self.scale = scale
        self.cubes = {}

    def box(self, x0, y0, z0, x1, y1, z1, colour):
        for x in range(x0, x1):
            for y in range(y0, y1):
                for z in range(z0, z1):
                    self.cubes[(x, y, z)] = colour


class Painter:
    """Draws worlds onto pictures at one block size, keeping every face picture it has made."""

    def __init__(self, half_width=16):
        self.a = half_width
        self._faces = {}
        self._plants = {}

    # Face pictures: 2A × 2A with the face in place, so a block's three faces share one top-left corner.
    def _face_polygons(self, a):
        return {
            "top": [(a, 0), (2 * a, a / 2), (a, a), (0, a / 2)],
            "left": [(0, a / 2), (a, a), (a, 2 * a), (0, 1.5 * a)],
            "right": [(a, a), (2 * a, a / 2), (2 * a, 1.5 * a), (a, 2 * a)],
        }

    def _face_maps(self, a, n):
        # Output pixel to texel, for Image.transform's affine map; the texture is padded by one texel.
        k = n / a
        return {
            "top": (k / 2, k, 1 - n / 2, -k / 2, k, 1 + n / 2),
            "left": (k, 0, 1, -k / 2, k, 1 - n / 2),
            "right": (k, 0, 1 - n, k / 2, k, 1 - 1.5 * n),
        }

    def _finish(self, picture, face, a, recolour):
        mask = Image.new("L", picture.size, 0)
        ImageDraw.Draw(mask).polygon(self._face_polygons(a)[face], fill=255, outline=255)
        pixels = picture.load()
        for y in range(picture.height):
            for x in range(picture.width):
                r, g, b, alpha = pixels[x, y]
                pixels[x, y] = recolour((r, g, b)) + (alpha,)
        alpha = Image.new("L", picture.size)
        alpha.putdata([min(m, p) for m, p in zip(mask.getdata(), picture.getchannel("A").getdata())])
        picture.putalpha(alpha)
        return picture

    def block_faces(self, material, variant, texture_set, light=None, fog=0.0):
        light = light or Light()
        key = (material, variant, texture_set.name, light.key(), fog)
        if key not in self._faces:
            a, n = self.a, textures.SIZE
            faces = {}
            for face, brightness in (("top", 1.0), ("left", LEFT_LIGHT), ("right", RIGHT_LIGHT)):
                texels = textures.texture(material, "top" if face == "top" else "side", variant, texture_set)
                padded = Image.new("RGBA", (n + 2, n + 2))
                padded.putdata([_edged(texels, min(n - 1, max(0, x - 1)), min(n - 1, max(0, y - 1)))
                                for y in range(n + 2) for x in range(n + 2)])
                picture = padded.transform((2 * a, 2 * a), Image.AFFINE, self._face_maps(a, n)[face], Image.NEAREST)
                brightness *= 0.97 + 0.02 * variant
                lit = Light(fog_colour=light.fog_colour) if material in GLOWING else light
                faces[face] = self._finish(picture, face, a, lambda rgb, b=brightness: lit.apply(rgb, b, fog))
            self._faces[key] = faces
        return self._faces[key]

    def cube_faces(self, colour, size, light, fog):
        """Plain faces of a small cube `size` pixels half-wide, for models."""
        key = ("cube", colour, size, light.key(), fog)
        if key not in self._faces:
            faces = {}
            for face, brightness in (("top", 1.0), ("left", LEFT_LIGHT), ("right", RIGHT_LIGHT)):
                rgb = light.apply(colour, brightness, fog)
                picture = Image.new("RGBA", (2 * size, 2 * size), (0, 0, 0, 0))
                ImageDraw.Draw(picture).polygon(self._face_polygons(size)[face], fill=rgb + (255,),
                                                outline=rgb + (255,))
                faces[face] = picture
            self._faces[key] = faces
        return self._faces[key]

    def plant_picture(self, kind, light, fog):
        key = (kind, light.key(), fog)
        if key not in self._plants:
            sprite = _draw_plant(kind, self.a)
            if kind != "torch":
                pixels = sprite.load()
                for y in range(sprite.height):
                    for x in range(sprite.width):
                        r, g, b, alpha = pixels[x, y]
                        if alpha:
                            pixels[x, y] = light.apply((r, g, b), 1.0, fog) + (alpha,)
            self._plants[key] = sprite
        return self._plants[key]

    def draw(self, picture, world, origin, light=None):
        """Draws `world` onto `picture` with world (0, 0, 0) at pixel `origin`, in `light`."""
        light = light or Light()
        a = self.a
        ox, oy = origin
        width, height = picture.size

        def opaque(position):
            material = world.blocks.get(position)
            return material is not None and material not in SEE_THROUGH

        items = []
        for (x, y, z), material in world.blocks.items():
            sx, sy = ox + (x - y) * a - a, oy + (x + y) * a / 2 - (z + 1) * a
            if sx > width or sy > height or sx < -2 * a or sy < -2 * a:
                continue
            hidden = lambda p: opaque(p) or (material in SEE_THROUGH and world.blocks.get(p) == material)
            faces = [face for face, p in (("top", (x, y, z + 1)), ("left", (x, y + 1, z)), ("right", (x + 1, y, z)))
                     if not hidden(p)]
            if faces:
                items.append((x + y + z + 1.5, 0, (x, y, z), (material, faces, round(sx), round(sy))))
        torches = []
        for (x, y, z), kind in world.plants.items():
            sx, sy = ox + (x - y) * a, oy + (x + y + 1) * a / 2 - z * a
            items.append((x + y + z + 1.5, 1, (x, y, z), (kind, round(sx), round(sy))))
            if kind == "torch":
                torches.append((sx, sy - a))
        for index, (model, mx, my, mz) in enumerate(world.models):
            k = model.scale
            for (x, y, z), colour in model.cubes.items():
                if (x, y, z + 1) in model.cubes and (x, y + 1, z) in model.cubes and (x + 1, y, z) in model.cubes:
                    continue
                wx, wy, wz = mx + x * k, my + y * k, mz + z * k
                sx = ox + (wx - wy) * a - a * k
                sy = oy + (wx + wy) * a / 2 - (wz + k) * a
                items.append((wx + wy + wz + 1.5 * k, 2, (index, x, y, z), (colour, k, round(sx), round(sy))))
        items.sort(key=lambda item: (item[0], item[1], item[2]))

        for depth, kind, position, data in items:
            fog = light.fog_at(depth)
            if kind == 0:
                material, faces, sx, sy = data
                pictures = self.block_faces(material, _variant(position), world.texture_set, light, fog)
                for face in faces:
                    picture.paste(pictures[face], (sx, sy), pictures[face])
            elif kind == 1:
                plant, sx, sy = data
                sprite = self.plant_picture(plant, light, fog)
                picture.paste(sprite, (sx - sprite.width // 2, sy - sprite.height), sprite)
            else:
                colour, k, sx, sy = data
                pictures = self.cube_faces(colour, max(1, round(a * k)), light, fog)
                for face in ("top", "left", "right"):
                    picture.paste(pictures[face], (sx, sy), pictures[face])
        if light.is_dark():
            _glow(picture, torches, a)


class Light:
    """What a picture is drawn in: a tint faces are multiplied by (dark blue at night), and fog that
    fades cells whose x + y + z is below `fog_far` towards `fog_colour` over `fog_range`."""

    def __init__(self, tint=(1.0, 1.0, 1.0), fog_colour=(0, 0, 0), fog_far=None, fog_range=34.0, fog_max=0.55):
        self.tint = tint
        self.fog_colour = fog_colour
        self.fog_far = fog_far
        self.fog_range = fog_range
        self.fog_max = fog_max

    def key(self):
        return self.tint, self.fog_colour

    def is_dark(self):
        return sum(self.tint) < 2.4

    def fog_at(self, depth):
        if self.fog_far is None:
            return 0.0
        amount = max(0.0, min(1.0, (self.fog_far - depth) / self.fog_range)) * self.fog_max
        return round(amount * 8) / 8  # a few levels, so face pictures are shared

    def apply(self, rgb, brightness, fog):
        lit = tuple(max(0, min(255, int(c * brightness * t))) for c, t in zip(rgb, self.tint))
        return mix(lit, self.fog_colour, fog) if fog else lit


def _glow(picture, lights, a):
    """Warm pools of light around torches, added onto the darkness."""
    layer = Image.new("RGB", picture.size, (0, 0, 0))
    draw = ImageDraw.Draw(layer)
    for x, y in lights:
        for step in range(6, 0, -1):
            r = a * step * 0.6
            level = 14 * (7 - step)
            draw.ellipse([x - r, y - r * 0.7, x + r, y + r * 0.7], fill=(level, level * 3 // 4, level // 3))
    picture.paste(ImageChops.add(picture.convert("RGB"), layer))


def _edged(texels, x, y):
    """A texel, a shade darker on the face's rim, so neighbouring blocks of one material stay apart."""
    texel = texels[y][x]
    if x in (0, textures.SIZE - 1) or y in (0, textures.SIZE - 1):
        return shade(texel, 0.9)
    return texel


def _variant(position):
    x, y, z = position
    return ((x * 73856093) ^ (y * 19349663) ^ (z * 83492791)) % 4


def _draw_plant(kind, a):
    """A plant as a small sprite standing on the middle of its cell: 8 texels wide, each a/4 pixels."""
    texel = max(1, a // 4)
    rng = random.Random(kind)
    grid = [[None] * 8 for _ in range(8)]
    if kind == "grass":
        for x in (1, 3, 4, 6):
            for y in range(8 - rng.randint(2, 4), 8):
                grid[y][x] = (70 + rng.randint(0, 30), 150 + rng.randint(0, 30), 54)
    elif kind == "wheat":
        for x in (0, 2, 3, 5, 7):
            top = rng.randint(0, 2)
            for y in range(top, 8):
                grid[y][x] = (224, 186, 70) if y < top + 3 else (128, 150, 56)
    elif kind == "sprout":
        for x in (1, 4, 6):
            for y in range(5, 8):
                grid[y][x] = (96, 176, 64)
    elif kind in ("red_flower", "yellow_flower", "blue_flower"):
        petal = {"red_flower": (214, 48, 52), "yellow_flower": (246, 210, 56), "blue_flower": (90, 130, 236)}[kind]
        for y in range(4, 8):
            grid[y][4] = (70, 140, 50)
        grid[6][3] = (70, 140, 50)
        for x, y in ((4, 2), (3, 3), (5, 3), (4, 4)):
            grid[y][x] = petal
        grid[3][4] = (250, 230, 120)
    elif kind == "torch":
        for y in range(3, 8):
            grid[y][4] = (120, 84, 48)
        grid[2][4] = (255, 210, 80)
        grid[1][4] = (255, 150, 40)
    elif kind == "mushroom":
        for x in range(2, 7):
            grid[4][x] = (200, 40, 40)
        for x in range(3, 6):
            grid[3][x] = (220, 60, 56)
        grid[4][3] = grid[3][5] = (250, 240, 240)
        for y in range(5, 8):
            grid[y][4] = (236, 226, 210)
    else:
        raise ValueError("no such plant: " + kind)
    sprite = Image.new("RGBA", (8 * texel, 8 * texel), (0, 0, 0, 0))
    draw = ImageDraw.Draw(sprite)
    for y in range(8):
        for x in range(8):
            if grid[y][x]:
                draw.rectangle([x * texel, y * texel, (x + 1) * texel - 1, (y + 1) * texel - 1], fill=grid[y][x])
    if kind == "torch":
        glow = Image.new("RGBA", sprite.size, (0, 0, 0, 0))
        ImageDraw.Draw(glow).ellipse([texel, 0, 7 * texel, 4 * texel], fill=(255, 200, 80, 70))
        sprite = Image.alpha_composite(glow, sprite)
    return sprite
