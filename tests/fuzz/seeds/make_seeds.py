#!/usr/bin/env python3
"""Writes the binary seed inputs of the fuzzers: BMP files of every bit count and header form the
loaders read, PNG files of every colour type (plain and interlaced), baseline JPEG files (grey and
colour, several samplings, with restart markers), UTF-16 INI files and the choice streams of the
settings-file edit model. The text seeds beside them are written by hand. Run from this folder; the output is deterministic."""
import math
import os
import struct
import zlib


def pixels(width, height):
    """A small picture with edges and gradients: (r, g, b, a) rows, top row first."""
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            r = (x * 255) // max(1, width - 1)
            g = (y * 255) // max(1, height - 1)
            b = 255 if (x + y) % 3 == 0 else 40
            a = 255 if x % 2 == 0 else 128
            row.append((r, g, b, a))
        rows.append(row)
    return rows


def save(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# --- BMP ------------------------------------------------------------------------------------------

def bmp(width, height, bits, core=False, top_down=False, bitfields=False, colors_used=0):
    rows = pixels(width, abs(height))
    stride = (bits * width + 31) // 32 * 4
    entries = 0
    if bits <= 8:
        entries = colors_used or (1 << bits)
    table = b""
    for i in range(entries):
        level = (i * 255) // max(1, entries - 1)
        table += bytes([level, 255 - level, (i * 37) & 255]) + (b"" if core else b"\0")
    masks = struct.pack("<III", 0xF800, 0x07E0, 0x001F) if bitfields and bits == 16 else (
        struct.pack("<III", 0xFF0000, 0xFF00, 0xFF) if bitfields else b"")
    data = b""
    order = range(len(rows)) if top_down else range(len(rows) - 1, -1, -1)
    for y in order:
        line = bytearray()
        acc, nacc = 0, 0
        for x, (r, g, b, a) in enumerate(rows[y]):
            if bits == 32:
                line += bytes([b, g, r, a])
            elif bits == 24:
                line += bytes([b, g, r])
            elif bits == 16:
                value = ((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)) if bitfields else (
                    (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3))
                line += struct.pack("<H", value)
            else:
                index = ((r + g + b) // 3 * entries // 256) % entries
                acc = (acc << bits) | index
                nacc += bits
                if nacc == 8:
                    line.append(acc)
                    acc, nacc = 0, 0
        if nacc:
            line.append((acc << (8 - nacc)) & 255)
        line += b"\0" * (stride - len(line))
        data += bytes(line)
    if core:
        header = struct.pack("<IHHHH", 12, width, abs(height), 1, bits)
    else:
        header = struct.pack("<IiiHHIIiiII", 40, width, -abs(height) if top_down else abs(height), 1, bits,
                             3 if bitfields else 0, len(data), 2835, 2835, colors_used, 0)
    offset = 14 + len(header) + len(masks) + len(table)
    return b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + header + masks + table + data


def glyph_strip():
    """The glyph picture of the bitmap-font seeds: 22 x 20, white, with dark strokes and grey blocks,
    wide enough for every seed description's code range."""
    width, height = 22, 20
    stride = (24 * width + 31) // 32 * 4
    rows = b""
    for y in range(height - 1, -1, -1):
        line = bytearray()
        for x in range(width):
            level = 255
            if x % 5 == 1 and 2 <= y < 18:
                level = 0
            elif x % 5 == 3 and 6 <= y < 12:
                level = 128
            line += bytes([level, level, level])
        line += b"\0" * (stride - len(line))
        rows += bytes(line)
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 0, 0, 0, 0)
    return b"BM" + struct.pack("<IHHI", 54 + len(rows), 0, 0, 54) + header + rows


def write_bmps(folder):
    save(folder, "bits1.bmp", bmp(13, 5, 1))
    save(folder, "bits4.bmp", bmp(7, 3, 4))
    save(folder, "bits4_used5.bmp", bmp(6, 2, 4, colors_used=5))
    save(folder, "bits8.bmp", bmp(5, 4, 8))
    save(folder, "bits8_core.bmp", bmp(5, 4, 8, core=True))
    save(folder, "bits24_core.bmp", bmp(3, 3, 24, core=True))
    save(folder, "bits16.bmp", bmp(5, 3, 16))
    save(folder, "bits16_fields.bmp", bmp(5, 3, 16, bitfields=True))
    save(folder, "bits24.bmp", bmp(5, 3, 24))
    save(folder, "bits24_topdown.bmp", bmp(4, 3, 24, top_down=True))
    save(folder, "bits32.bmp", bmp(4, 4, 32))
    save(folder, "bits32_fields.bmp", bmp(3, 2, 32, bitfields=True))


# --- PNG ------------------------------------------------------------------------------------------

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def png(width, height, color_type, depth=8, interlaced=False, palette_size=0):
    rows = pixels(width, height)
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[color_type]

    def samples(r, g, b, a):
        grey = (r + g + b) // 3
        if color_type == 0:
            return [grey * ((1 << depth) - 1) // 255]
        if color_type == 2:
            return [r, g, b] if depth == 8 else [r * 257, g * 257, b * 257]
        if color_type == 3:
            return [grey * palette_size // 256]
        if color_type == 4:
            return [grey, a] if depth == 8 else [grey * 257, a * 257]
        return [r, g, b, a] if depth == 8 else [r * 257, g * 257, b * 257, a * 257]

    def scanline(y, xs, filter_type):
        out = bytearray()
        acc, nacc = 0, 0
        for x in xs:
            for s in samples(*rows[y][x]):
                if depth == 16:
                    out += struct.pack(">H", s)
                elif depth == 8:
                    out.append(s)
                else:
                    acc = (acc << depth) | s
                    nacc += depth
                    if nacc == 8:
                        out.append(acc)
                        acc, nacc = 0, 0
        if nacc:
            out.append((acc << (8 - nacc)) & 255)
        if filter_type == 1:  # Sub, byte distance of one pixel
            bpp = max(1, channels * depth // 8)
            out = bytearray((out[i] - (out[i - bpp] if i >= bpp else 0)) & 255 for i in range(len(out)))
        return bytes([filter_type]) + bytes(out)

    raw = b""
    if interlaced:
        for x0, y0, dx, dy in ADAM7:
            xs = list(range(x0, width, dx))
            if not xs:
                continue
            for n, y in enumerate(range(y0, height, dy)):
                raw += scanline(y, xs, n % 2)
    else:
        for y in range(height):
            raw += scanline(y, range(width), y % 2)
    ihdr = struct.pack(">IIBBBBB", width, height, depth, color_type, 0, 0, 1 if interlaced else 0)
    extra = b""
    if color_type == 3:
        plte = b"".join(bytes([i * 255 // max(1, palette_size - 1), 100, 255 - i * 255 // max(1, palette_size - 1)])
                        for i in range(palette_size))
        extra = chunk(b"PLTE", plte) + chunk(b"tRNS", bytes([0, 128]))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"gAMA", struct.pack(">I", 45455)) + extra +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def write_pngs(folder):
    save(folder, "rgba8.png", png(7, 5, 6))
    save(folder, "rgba8_interlaced.png", png(9, 9, 6, interlaced=True))
    save(folder, "rgb8.png", png(5, 3, 2))
    save(folder, "rgb16.png", png(3, 2, 2, depth=16))
    save(folder, "grey1.png", png(11, 3, 0, depth=1))
    save(folder, "grey8.png", png(4, 4, 0))
    save(folder, "greyalpha8.png", png(4, 3, 4))
    save(folder, "palette4.png", png(6, 4, 3, depth=4, palette_size=9))
    save(folder, "palette8_interlaced.png", png(10, 6, 3, interlaced=True, palette_size=40))
    save(folder, "one_pixel.png", png(1, 1, 6))


# --- JPEG (baseline, Huffman tables of the standard's annex) --------------------------------------

ZIGZAG = [0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6, 7,
          14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46,
          53, 60, 61, 54, 47, 55, 62, 63]
LUMA_Q = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57, 69, 56, 14, 17,
          22, 29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92, 49, 64, 78,
          87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
CHROMA_Q = [17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99, 99, 99, 47, 66,
            99, 99, 99, 99, 99, 99] + [99] * 32
DC_LUMA = ([0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], list(range(12)))
DC_CHROMA = ([0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0], list(range(12)))
AC_LUMA = ([0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D], [
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71,
    0x14, 0x32, 0x81, 0x91, 0xA1, 0x08, 0x23, 0x42, 0xB1, 0xC1, 0x15, 0x52, 0xD1, 0xF0, 0x24, 0x33, 0x62, 0x72,
    0x82, 0x09, 0x0A, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x34, 0x35, 0x36, 0x37,
    0x38, 0x39, 0x3A, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59,
    0x5A, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x83,
    0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0xA2, 0xA3,
    0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xC2, 0xC3,
    0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xE1, 0xE2,
    0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA])
AC_CHROMA = ([0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77], [
    0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13, 0x22,
    0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xA1, 0xB1, 0xC1, 0x09, 0x23, 0x33, 0x52, 0xF0, 0x15, 0x62, 0x72, 0xD1,
    0x0A, 0x16, 0x24, 0x34, 0xE1, 0x25, 0xF1, 0x17, 0x18, 0x19, 0x1A, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x35, 0x36,
    0x37, 0x38, 0x39, 0x3A, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58,
    0x59, 0x5A, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A,
    0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A,
    0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA,
    0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA,
    0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA])


def huffman_codes(table):
    counts, values = table
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(counts[length - 1]):
            codes[values[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.n = 0

    def put(self, code, length):
        for i in range(length - 1, -1, -1):
            self.acc = (self.acc << 1) | ((code >> i) & 1)
            self.n += 1
            if self.n == 8:
                self.out.append(self.acc)
                if self.acc == 0xFF:
                    self.out.append(0)
                self.acc, self.n = 0, 0

    def flush(self):
        if self.n:
            self.put((1 << (8 - self.n)) - 1, 8 - self.n)


def magnitude(value):
    size = 0 if value == 0 else int(abs(value)).bit_length()
    bits = value if value >= 0 else value + (1 << size) - 1
    return size, bits


def fdct(block):
    out = [0.0] * 64
    for v in range(8):
        for u in range(8):
            s = 0.0
            for y in range(8):
                for x in range(8):
                    s += block[y * 8 + x] * math.cos((2 * x + 1) * u * math.pi / 16) * math.cos(
                        (2 * y + 1) * v * math.pi / 16)
            cu = 1 / math.sqrt(2) if u == 0 else 1
            cv = 1 / math.sqrt(2) if v == 0 else 1
            out[v * 8 + u] = 0.25 * cu * cv * s
    return out


def jpeg(width, height, grey=False, sampling=(1, 1), restart=0, quality=75):
    rows = pixels(width, height)
    scale = 5000 / quality if quality < 50 else 200 - 2 * quality
    tables = [[max(1, min(255, (q * scale + 50) // 100)) for q in base] for base in (LUMA_Q, CHROMA_Q)]

    def plane(c):
        out = []
        for row in rows:
            line = []
            for (r, g, b, _a) in row:
                if c == 0:
                    line.append(0.299 * r + 0.587 * g + 0.114 * b)
                elif c == 1:
                    line.append(-0.1687 * r - 0.3313 * g + 0.5 * b + 128)
                else:
                    line.append(0.5 * r - 0.4187 * g - 0.0813 * b + 128)
            out.append(line)
        return out

    comps = [0] if grey else [0, 1, 2]
    hmax, vmax = (1, 1) if grey else sampling
    factors = [(hmax, vmax)] + [(1, 1)] * (len(comps) - 1)
    planes = [plane(c) for c in comps]
    mcu_w, mcu_h = 8 * hmax, 8 * vmax
    mcus_x, mcus_y = (width + mcu_w - 1) // mcu_w, (height + mcu_h - 1) // mcu_h

    def sample(ci, bx, by, x, y):
        h, v = factors[ci]
        sx, sy = hmax // h, vmax // v
        total = 0.0
        for dy in range(sy):
            for dx in range(sx):
                px = min(width - 1, (bx * 8 + x) * sx + dx)
                py = min(height - 1, (by * 8 + y) * sy + dy)
                total += planes[ci][py][px]
        return total / (sx * sy)

    codes = [(huffman_codes(DC_LUMA), huffman_codes(AC_LUMA)), (huffman_codes(DC_CHROMA), huffman_codes(AC_CHROMA))]
    writer = BitWriter()
    scan = bytearray()
    predictors = [0] * len(comps)
    mcu_count = 0
    for my in range(mcus_y):
        for mx in range(mcus_x):
            if restart and mcu_count and mcu_count % restart == 0:
                writer.flush()
                scan += writer.out + bytes([0xFF, 0xD0 + (mcu_count // restart - 1) % 8])
                writer = BitWriter()
                predictors = [0] * len(comps)
            mcu_count += 1
            for ci in range(len(comps)):
                h, v = factors[ci]
                table = 0 if ci == 0 else 1
                q = tables[table]
                dc_codes, ac_codes = codes[table]
                for by in range(v):
                    for bx in range(h):
                        block = [sample(ci, mx * h + bx, my * v + by, x, y) - 128 for y in range(8) for x in range(8)]
                        coef = fdct(block)
                        quant = [int(round(coef[ZIGZAG[k]] / q[ZIGZAG[k]])) for k in range(64)]
                        diff = quant[0] - predictors[ci]
                        predictors[ci] = quant[0]
                        size, bits = magnitude(diff)
                        writer.put(*dc_codes[size])
                        if size:
                            writer.put(bits, size)
                        run = 0
                        for k in range(1, 64):
                            if quant[k] == 0:
                                run += 1
                                continue
                            while run > 15:
                                writer.put(*ac_codes[0xF0])
                                run -= 16
                            size, bits = magnitude(quant[k])
                            writer.put(*ac_codes[(run << 4) | size])
                            writer.put(bits, size)
                            run = 0
                        if run:
                            writer.put(*ac_codes[0x00])
    writer.flush()
    scan += writer.out

    def segment(marker, payload):
        return bytes([0xFF, marker]) + struct.pack(">H", len(payload) + 2) + payload

    out = b"\xFF\xD8" + segment(0xE0, b"JFIF\0\x01\x01\0\0\x01\0\x01\0\0") + segment(0xFE, b"fuzz seed")
    for i, t in enumerate(tables[:1] if grey else tables):
        out += segment(0xDB, bytes([i]) + bytes(t[ZIGZAG[k]] for k in range(64)))
    sof = struct.pack(">BHHB", 8, height, width, len(comps))
    for ci in range(len(comps)):
        h, v = factors[ci]
        sof += bytes([ci + 1, (h << 4) | v, 0 if ci == 0 else 1])
    out += segment(0xC0, sof)
    for cls, index, table in ((0, 0, DC_LUMA), (1, 0, AC_LUMA)) + (() if grey else ((0, 1, DC_CHROMA),
                                                                                   (1, 1, AC_CHROMA))):
        out += segment(0xC4, bytes([(cls << 4) | index]) + bytes(table[0]) + bytes(table[1]))
    if restart:
        out += segment(0xDD, struct.pack(">H", restart))
    sos = bytes([len(comps)])
    for ci in range(len(comps)):
        sos += bytes([ci + 1, 0x00 if ci == 0 else 0x11])
    out += segment(0xDA, sos + b"\x00\x3F\x00") + bytes(scan) + b"\xFF\xD9"
    return out


def write_jpegs(folder):
    save(folder, "colour444.jpg", jpeg(8, 8))
    save(folder, "colour420.jpg", jpeg(19, 11, sampling=(2, 2)))
    save(folder, "colour422_restart.jpg", jpeg(24, 9, sampling=(2, 1), restart=2))
    save(folder, "grey.jpg", jpeg(10, 7, grey=True))
    save(folder, "grey_restart.jpg", jpeg(17, 17, grey=True, restart=1, quality=95))


# --- UTF-16 INI files -----------------------------------------------------------------------------

INI_TEXT = "; skin in UTF-16\r\n[Button]\r\nbitmap=\"button.bmp\"\r\nplacement=0,0,20,20\r\n[Fader]\r\nvalue=7\r\n"


def write_inis(folder):
    save(folder, "utf16le.ini", b"\xFF\xFE" + INI_TEXT.encode("utf-16-le"))
    save(folder, "utf16be.ini", b"\xFE\xFF" + INI_TEXT.encode("utf-16-be"))
    save(folder, "utf8bom.ini", b"\xEF\xBB\xBF" + INI_TEXT.encode("utf-8"))


# --- Choice streams of the settings-file edit model -----------------------------------------------

def write_edit_choices(folder):
    """Each byte is one choice of the model (files, lines, changes, saves); any bytes make a case."""
    state = 0x2545F4914F6CDD1D
    for n, size in enumerate((48, 160, 400, 1000)):
        data = bytearray()
        for _ in range(size):
            state = (state * 6364136223846793005 + 1442695040888963407) % (1 << 64)
            data.append(state >> 56)
        save(folder, "choices%d.bin" % n, bytes(data))


if __name__ == "__main__":
    write_bmps("bmp")
    write_pngs("png")
    write_jpegs("jpeg")
    write_inis("ini")
    write_edit_choices("ini-edits")
    save("texfont", "glyphs.bmp", glyph_strip())
