#!/usr/bin/env python3
"""Draws the runner's or the inspector's icon and writes it as a .ico file.

The runner's picture: a blue rounded square (the script) with three white
text lines and an orange "run" triangle. The inspector's (--spy): the same
square with a white magnifying glass and an orange handle. It is drawn from geometry, so every size is
sharp. Each size is stored twice: 32-bit with alpha for current systems and
4-bit with a 16-colour palette for the oldest ones, which cannot show alpha.

Standard library only. Usage: make_icon.py [--spy] OUTPUT.ico
The generated files are committed as src/resources/pivral.ico and
tools/pivral-spy/spy.ico; run this script again after changing a drawing.
"""
import struct
import sys

# The two sizes the shell asks for (small and large icon); a 48 px image
# would add 11 KB to every packed script for views few users pick.
SIZES = (16, 32)
SUPERSAMPLE = 4

BLUE = (0x1F, 0x4E, 0x9C)
BLUE_DARK = (0x14, 0x33, 0x6B)
WHITE = (0xFF, 0xFF, 0xFF)
ORANGE = (0xF2, 0x8C, 0x1C)


def inside_rounded_square(x, y, margin, radius):
    lo, hi = margin, 1.0 - margin
    if not (lo <= x <= hi and lo <= y <= hi):
        return False
    cx = min(max(x, lo + radius), hi - radius)
    cy = min(max(y, lo + radius), hi - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def inside_triangle(x, y):
    # Points right; its corners in unit coordinates.
    ax, ay, bx, by, cx, cy = 0.50, 0.50, 0.50, 0.90, 0.86, 0.70
    def side(px, py, qx, qy):
        return (qx - px) * (y - py) - (qy - py) * (x - px)
    d1, d2, d3 = side(ax, ay, bx, by), side(bx, by, cx, cy), side(cx, cy, ax, ay)
    has_neg = d1 < 0 or d2 < 0 or d3 < 0
    has_pos = d1 > 0 or d2 > 0 or d3 > 0
    return not (has_neg and has_pos)


def spy_colour_at(x, y):
    """The inspector's drawing: a lens (white ring) over the square, a handle."""
    if 0.55 <= x <= 0.90 and 0.55 <= y <= 0.90 and abs((x - 0.55) - (y - 0.55)) <= 0.08:
        return ORANGE
    if not inside_rounded_square(x, y, 0.06, 0.18):
        return None
    if not inside_rounded_square(x, y, 0.11, 0.14):
        return BLUE_DARK
    distance = ((x - 0.42) ** 2 + (y - 0.42) ** 2) ** 0.5
    if 0.17 <= distance <= 0.25:
        return WHITE
    return BLUE


def runner_colour_at(x, y):
    """Colour of the unit-square point (x, y), y downwards; None = clear."""
    if inside_triangle(x, y):
        return ORANGE
    if not inside_rounded_square(x, y, 0.06, 0.18):
        return None
    if not inside_rounded_square(x, y, 0.11, 0.14):
        return BLUE_DARK  # the rim
    for top, right in ((0.22, 0.78), (0.36, 0.70), (0.50, 0.42)):
        if 0.24 <= x <= right and top <= y <= top + 0.07:
            return WHITE
    return BLUE


colour_at = runner_colour_at


def render(size):
    """Rows of (r, g, b, a), top row first."""
    rows = []
    n = SUPERSAMPLE
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0
            for sy in range(n):
                for sx in range(n):
                    c = colour_at((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size)
                    if c is not None:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            if a:
                row.append((r // a, g // a, b // a, a * 255 // (n * n)))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


# The standard 16-colour palette, as old displays have it.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
    (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


# The nearest palette colour of a blended pixel turns blue into teal and
# orange into olive; the 4-bit images pick each colour of the drawing instead.
PALETTE_INDEX = {BLUE: 12, BLUE_DARK: 4, WHITE: 15, ORANGE: 11}


def render_4(size):
    """Rows of palette indices (None = clear), one sample at each pixel centre."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            c = colour_at((px + 0.5) / size, (py + 0.5) / size)
            row.append(None if c is None else PALETTE_INDEX[c])
        rows.append(row)
    return rows


def and_mask(clear, size):
    """1 bit a pixel, set where clear(x, y); rows bottom-up, 4-byte aligned."""
    stride = ((size + 31) // 32) * 4
    out = bytearray()
    for y in reversed(range(size)):
        line = bytearray(stride)
        for x in range(size):
            if clear(x, y):
                line[x // 8] |= 0x80 >> (x % 8)
        out += line
    return bytes(out)


def bitmap_header(size, bits, colours):
    # The height counts the colour bitmap and the mask together.
    return struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, bits, 0, 0, 0, 0, colours, 0)


def image_32(rows, size):
    pixels = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            pixels += bytes((b, g, r, a))
    mask = and_mask(lambda x, y: rows[y][x][3] < 128, size)
    return bitmap_header(size, 32, 0) + bytes(pixels) + mask


def image_4(size):
    rows = render_4(size)
    palette = b''.join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    stride = ((size * 4 + 31) // 32) * 4
    pixels = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for x, index in enumerate(row):
            line[x // 2] |= (index or 0) << (4 if x % 2 == 0 else 0)
        pixels += line
    mask = and_mask(lambda x, y: rows[y][x] is None, size)
    return bitmap_header(size, 4, 16) + palette + bytes(pixels) + mask


def build_ico():
    images = []
    for size in SIZES:
        images.append((size, 16, 4, image_4(size)))
        images.append((size, 0, 32, image_32(render(size), size)))
    header = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    directory = b''
    data = b''
    for size, colours, bits, image in images:
        directory += struct.pack('<BBBBHHII', size % 256, size % 256, colours, 0, 1, bits,
                                 len(image), offset + len(data))
        data += image
    return header + directory + data


def main():
    global colour_at
    args = sys.argv[1:]
    if args[:1] == ['--spy']:
        colour_at = spy_colour_at
        args = args[1:]
    if len(args) != 1:
        sys.exit('usage: make_icon.py [--spy] OUTPUT.ico')
    with open(args[0], 'wb') as f:
        f.write(build_ico())


if __name__ == '__main__':
    main()
