#!/usr/bin/env python3
"""Makes the application's icon in the desktop's icon sizes from its square sprite, for installing under
share/icons/hicolor/: OUTPUT_DIR/<N>x<N>/apps/<NAME>.png for each size N.

Each pixel of a smaller picture is the area-weighted mean of the source pixels it covers, the colours
weighted by their alpha so that clear pixels lend no colour to an edge. The build runs this when the sprite
or this script change (cmake/Install.cmake). By hand: tools/make_icons.py SPRITE OUTPUT_DIR NAME SIZE...
It needs only the standard library, reading and writing 8-bit RGBA PNG files, which tools/make_sprites.py
writes.
"""
import argparse
import os
import struct
import tempfile
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
RGBA = 4


def _chunks(data):
    offset = len(SIGNATURE)
    while offset < len(data):
        (length,) = struct.unpack(">I", data[offset:offset + 4])
        kind = data[offset + 4:offset + 8]
        yield kind, data[offset + 8:offset + 8 + length]
        offset += 12 + length


def _paeth(left, up, up_left):
    estimate = left + up - up_left
    a, b, c = abs(estimate - left), abs(estimate - up), abs(estimate - up_left)
    if a <= b and a <= c:
        return left
    return up if b <= c else up_left


def _unfilter(raw, width, height):
    """The rows of an 8-bit RGBA picture, undoing each row's PNG filter."""
    stride = width * RGBA
    rows = []
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = row[i - RGBA] if i >= RGBA else 0
            up = previous[i]
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                row[i] = (row[i] + _paeth(left, up, previous[i - RGBA] if i >= RGBA else 0)) & 0xFF
            elif kind != 0:
                raise ValueError(f"unknown PNG row filter {kind}")
        rows.append(row)
        previous = row
    return rows


def read_png(path):
    with open(path, "rb") as picture:
        data = picture.read()
    if not data.startswith(SIGNATURE):
        raise ValueError(f"{path} is not a PNG file")
    header, compressed = None, b""
    for kind, body in _chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 6, 0):
        raise ValueError(f"{path} must be 8-bit RGBA without interlacing")
    return width, height, _unfilter(zlib.decompress(compressed), width, height)


def write_png(path, size, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    data = (SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    handle, temporary = tempfile.mkstemp(prefix="." + os.path.basename(path) + ".", dir=os.path.dirname(path))
    with os.fdopen(handle, "wb") as out:
        out.write(data)
    os.chmod(temporary, 0o644)
    os.replace(temporary, path)


def _spans(source, target):
    """For each target pixel, the source pixels it covers and how much of each, in source pixels."""
    scale = source / target
    spans = []
    for t in range(target):
        start, end = t * scale, (t + 1) * scale
        spans.append([(s, min(end, s + 1) - max(start, s)) for s in range(int(start), min(source, int(end) + 1))
                      if min(end, s + 1) > max(start, s)])
    return spans


def resized(width, rows, size):
    """The square picture `rows` shrunk (or copied) to `size` across."""
    spans = _spans(width, size)
    result = []
    for y_span in spans:
        row = bytearray(size * RGBA)
        for x, x_span in enumerate(spans):
            red = green = blue = alpha = area = 0.0
            for sy, wy in y_span:
                source = rows[sy]
                for sx, wx in x_span:
                    weight = wx * wy
                    a = source[sx * RGBA + 3] * weight
                    red += source[sx * RGBA] * a
                    green += source[sx * RGBA + 1] * a
                    blue += source[sx * RGBA + 2] * a
                    alpha += a
                    area += weight
            if alpha > 0:
                row[x * RGBA:x * RGBA + 3] = bytes(min(255, round(c / alpha)) for c in (red, green, blue))
            row[x * RGBA + 3] = min(255, round(alpha / area))
        result.append(row)
    return result


def main():
    parser = argparse.ArgumentParser(description="Makes the application's icon in the desktop's sizes.")
    parser.add_argument("sprite", help="the square 8-bit RGBA PNG to make them from")
    parser.add_argument("output", metavar="OUTPUT_DIR", help="the hicolor theme folder to write into")
    parser.add_argument("name", help="the icon's name, the application identifier")
    parser.add_argument("sizes", metavar="SIZE", type=int, nargs="+")
    arguments = parser.parse_args()
    width, height, rows = read_png(arguments.sprite)
    if width != height:
        raise SystemExit(f"{arguments.sprite} is {width}x{height}: an icon must be square")
    for size in arguments.sizes:
        if not 0 < size <= width:
            raise SystemExit(f"an icon of {size} pixels cannot be made from {width} without blurring it")
        write_png(os.path.join(arguments.output, f"{size}x{size}", "apps", arguments.name + ".png"), size,
                  resized(width, rows, size))


if __name__ == "__main__":
    main()
