"""Land and buildings for the block worlds: noise, the ground a camera sees, trees, houses and towers."""


def _hash(seed, i, j):
    h = (i * 374761393 + j * 668265263 + seed * 1442695041) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return (h ^ (h >> 16)) / 0xFFFFFFFF


def noise(seed, x, y, cell, octaves=3):
    """Smooth value noise in [0, 1]: random values on a lattice every `cell` cells, blended between,
    with finer octaves added at half the weight each."""
    total, amplitude, weight = 0.0, 1.0, 0.0
    for octave in range(octaves):
        step = max(1.0, cell / (1 << octave))
        gx, gy = x / step, y / step
        ix, iy = int(gx // 1), int(gy // 1)
        fx, fy = gx - ix, gy - iy
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        s = seed + octave * 7919
        top = _hash(s, ix, iy) + (_hash(s, ix + 1, iy) - _hash(s, ix, iy)) * fx
        bottom = _hash(s, ix, iy + 1) + (_hash(s, ix + 1, iy + 1) - _hash(s, ix, iy + 1)) * fx
        total += (top + (bottom - top) * fy) * amplitude
        weight += amplitude
        amplitude *= 0.5
    return total / weight


def chance(seed, x, y):
    """A repeatable coin for a cell."""
    return _hash(seed + 101, x, y)


class Camera:
    """Where the world's `focus` point shows on a `size` picture at `half_width` pixels a half block;
    the ground ends at a horizon line `horizon` pixels from the top, so the sky shows above it."""

    def __init__(self, size, half_width, focus, horizon=None):
        self.size = size
        self.a = half_width
        self.focus = focus
        fx, fy, fz = focus
        width, height = size
        self.origin = (width / 2 - (fx - fy) * half_width, height / 2 - (fx + fy) * half_width / 2 + fz * half_width)
        self.horizon = horizon

    def columns(self, ground=0, margin=3):
        """The (x, y) columns whose ground at height `ground` shows in the picture, below the horizon."""
        a = self.a
        ox, oy = self.origin
        width, height = self.size
        low_u, high_u = int((-ox) / a) - margin, int((width - ox) / a) + margin  # u = x - y
        far = self.horizon if self.horizon is not None else -4 * a
        low_v = int((far - oy + ground * a) * 2 / a)  # v = x + y
        high_v = int((height - oy + ground * a) * 2 / a) + margin
        for v in range(low_v, high_v + 1):
            for u in range(low_u, high_u + 1):
                if (u + v) % 2 == 0:
                    yield (u + v) // 2, (v - u) // 2


def ground(world, heights, surface, water_level=None, under="dirt", deep="stone", soil_depth=3):
    """Fills columns up to their heights, only as deep as the neighbours in front leave sides open;
    `surface(x, y, h)` names the top block, and below `water_level` the columns are covered by water."""
    for (x, y), h in heights.items():
        front = min(heights.get((x + 1, y), 0), heights.get((x, y + 1), 0))
        for z in range(max(0, min(front, h - 1)), h):
            below = h - 1 - z
            world.set(x, y, z, surface(x, y, h) if below == 0 else under if below <= soil_depth else deep)
        if water_level is not None and h < water_level:
            world.set(x, y, water_level - 1, "water")


def disc(radius):
    """The cells of a round patch, as (dx, dy) around its centre."""
    reach = int(radius)
    return [(dx, dy) for dx in range(-reach, reach + 1) for dy in range(-reach, reach + 1)
            if dx * dx + dy * dy <= radius * radius + radius * 0.8]


def tree(world, x, y, z, height=4, leaves="leaves", log="log", crown=2):
    """A trunk with a rounded crown of leaves around its top."""
    for dz in range(height):
        world.set(x, y, z + dz, log)
    top = z + height
    for dz, radius in ((-2, crown), (-1, crown), (0, crown - 1), (1, crown - 1 if crown > 2 else 0)):
        for dx, dy in disc(radius):
            if (dx, dy) != (0, 0) or dz >= 0:
                world.set(x + dx, y + dy, top + dz, leaves)


def pine(world, x, y, z, height=7):
    """A narrow conifer: a trunk in alternating wide and narrow rings of needles to a point."""
    for dz in range(height - 1):
        world.set(x, y, z + dz, "log")
    for layer in range(height - 2):
        radius = 1 if layer >= height - 4 or layer % 2 else 2
        for dx, dy in disc(radius):
            if (dx, dy) != (0, 0):
                world.set(x + dx, y + dy, z + 2 + layer, "leaves")
    world.set(x, y, z + height - 1, "leaves")


def house(world, x, y, z, width=5, depth=5, height=4, wall="planks", corner="log", roof="dark_planks", door_side="y"):
    """A cottage: log corners, walls with windows, a door on its front and a stepped roof."""
    for dx in range(width):
        for dy in range(depth):
            world.set(x + dx, y + dy, z - 1, "cobble")
    for dz in range(height):
        for dx in range(width):
            for dy in range(depth):
                edge_x, edge_y = dx in (0, width - 1), dy in (0, depth - 1)
                if not (edge_x or edge_y):
                    continue
                material = corner if edge_x and edge_y else wall
                if dz == 1 and not (edge_x and edge_y) and (dx + dy) % 2 == 0:
                    material = "glass"
                world.set(x + dx, y + dy, z + dz, material)
    if door_side == "y":
        world.remove(x + width // 2, y + depth - 1, z, x + width // 2 + 1, y + depth, z + 2)
    else:
        world.remove(x + width - 1, y + depth // 2, z, x + width, y + depth // 2 + 1, z + 2)
    for step in range((depth + 1) // 2 + 1):
        for dx in range(-1, width + 1):
            for dy in (step - 1, depth - step):
                if -1 <= dy <= depth:
                    world.set(x + dx, y + dy, z + height + step, roof)
        if step > 0:
            for dy in range(step, depth - step):
                for dx in (0, width - 1):
                    world.set(x + dx, y + dy, z + height + step - 1, wall)
    for dz in range(2, (depth + 1) // 2 + 3):  # the chimney, through the roof's back slope
        world.set(x + width // 2 + 1, y + 1, z + height + dz, "bricks")


def tower(world, x, y, z, size=5, height=12, wall="cobble", top="stone", flag=None):
    """A square tower, hollow, with a crenellated top and slit windows; a flag of wool on a pole."""
    for dz in range(height):
        for dx in range(size):
            for dy in range(size):
                if dx in (0, size - 1) or dy in (0, size - 1):
                    slit = dz % 4 == 2 and (dx == size // 2 or dy == size // 2)
                    world.set(x + dx, y + dy, z + dz, "glass" if slit else wall)
    for dx in range(-1, size + 1):
        for dy in range(-1, size + 1):
            world.set(x + dx, y + dy, z + height, top)
            if (dx in (-1, size) or dy in (-1, size)) and (dx + dy) % 2 == 0:
                world.set(x + dx, y + dy, z + height + 1, wall)
    if flag:
        pole_x, pole_y = x + size // 2, y + size // 2
        for dz in range(1, 5):
            world.set(pole_x, pole_y, z + height + dz, "log")
        for dz in (3, 4):
            for dx in (1, 2):
                world.set(pole_x + dx, pole_y, z + height + dz, flag)


def wall(world, x0, y0, x1, y1, z, height=5, material="cobble"):
    """A straight wall along x or y with a walkway and battlements."""
    for x in range(min(x0, x1), max(x0, x1) + 1):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            for dz in range(height):
                world.set(x, y, z + dz, material)
            if (x + y) % 2 == 0:
                world.set(x, y, z + height, material)
