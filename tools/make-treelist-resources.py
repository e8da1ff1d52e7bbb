#!/usr/bin/env python3
"""Draws the tree list's own resources into dll/res: the glyph strip (five 16 x 16 images on a
magenta key: unused, collapsed button, expanded button, checked box, unchecked box) and the paste
and no-drop cursors. Run it again after changing a drawing; the files are committed."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, '..', 'dll', 'res')

MAGENTA = (255, 0, 255)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GREY = (128, 128, 128)


def glyphs():
    width, height = 80, 16
    px = [[MAGENTA] * width for _ in range(height)]

    def box(x0, y0, size, border, fill):
        for y in range(y0, y0 + size):
            for x in range(x0, x0 + size):
                edge = y in (y0, y0 + size - 1) or x in (x0, x0 + size - 1)
                px[y][x] = border if edge else fill

    # Buttons: a 9 x 9 box centred in the cell, with a minus and, collapsed, a plus.
    for image, plus in ((1, True), (2, False)):
        x0 = image * 16 + 3
        box(x0, 3, 9, GREY, WHITE)
        for x in range(x0 + 2, x0 + 7):
            px[7][x] = BLACK
        if plus:
            for y in range(5, 10):
                px[y][x0 + 4] = BLACK
    # Check boxes: a 13 x 13 box, the checked one with a tick.
    for image in (3, 4):
        box(image * 16 + 1, 1, 13, BLACK, WHITE)
    tick = [(4, 7), (5, 8), (6, 9), (7, 8), (8, 7), (9, 6), (10, 5), (11, 4)]
    for dx, y in tick:
        for t in range(2):
            px[y + t][48 + dx] = BLACK
    row = (width * 3 + 3) & ~3
    data = bytearray()
    for y in reversed(range(height)):
        line = bytearray()
        for r, g, b in px[y]:
            line += bytes((b, g, r))
        data += line + bytes(row - len(line))
    header = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    filehdr = struct.pack('<2sIHHI', b'BM', 14 + 40 + len(data), 0, 0, 14 + 40)
    return filehdr + header + bytes(data)


def cursor(shape, hotspot):
    """shape: 32 strings of 32 characters: '.' transparent, '#' black, 'o' white."""
    xor = bytearray()
    andm = bytearray()
    for y in reversed(range(32)):
        xbits = abits = 0
        for x in range(32):
            c = shape[y][x]
            xbits = (xbits << 1) | (1 if c == 'o' else 0)
            abits = (abits << 1) | (1 if c == '.' else 0)
        xor += struct.pack('>I', xbits)
        andm += struct.pack('>I', abits)
    header = struct.pack('<IiiHHIIiiII', 40, 32, 64, 1, 1, 0, len(xor) + len(andm), 0, 0, 2, 0)
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    image = header + palette + bytes(xor) + bytes(andm)
    directory = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', 32, 32, 0, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    return directory + entry + image


def arrow():
    rows = [['.'] * 32 for _ in range(32)]
    for y in range(17):
        for x in range(y + 1):
            if x > 11:
                break
            rows[y][x] = '#' if x in (0, y) or y == 16 or x == 11 else 'o'
    return rows


def paste_cursor():
    rows = arrow()
    # A plus below right of the arrow: something goes in here.
    for i in range(18, 29):
        for t in (22, 23):
            rows[i][t] = '#'
            rows[t][i] = '#'
    return [''.join(r) for r in rows]


def nodrop_cursor():
    rows = [['.'] * 32 for _ in range(32)]
    cx = cy = 15.5
    for y in range(32):
        for x in range(32):
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            if 10 <= d <= 13.5:
                rows[y][x] = '#'
            elif d < 10 and abs((x - cx) - (y - cy)) <= 2:
                rows[y][x] = '#'
            elif d < 10:
                rows[y][x] = 'o'
    return [''.join(r) for r in rows]


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, 'treelist_glyphs.bmp'), 'wb') as f:
        f.write(glyphs())
    with open(os.path.join(OUT, 'treelist_paste.cur'), 'wb') as f:
        f.write(cursor(paste_cursor(), (0, 0)))
    with open(os.path.join(OUT, 'treelist_nodrop.cur'), 'wb') as f:
        f.write(cursor(nodrop_cursor(), (15, 15)))


if __name__ == '__main__':
    main()
