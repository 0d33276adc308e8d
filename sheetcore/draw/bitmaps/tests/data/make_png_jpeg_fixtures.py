#!/usr/bin/python3
"""Writes the PNG and JPEG fixtures of the picture loader tests and, for each, NAME.rgb: width
and height as two little-endian 32-bit numbers, then red, green, blue of each pixel, top row
first, as Pillow decodes the file (16-bit samples cut to their high byte, alpha dropped)."""
import io
import struct
import sys
import zlib
from pathlib import Path

from PIL import Image

W, H = 13, 7
OUT = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).parent


def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))


def pack_row(values, bits):
    if bits >= 8:
        return b''.join(v.to_bytes(bits // 8, 'big') for v in values)
    out, acc, n = bytearray(), 0, 0
    for v in values:
        acc, n = acc << bits | v, n + bits
        if n == 8:
            out.append(acc)
            acc, n = 0, 0
    if n:
        out.append(acc << (8 - n))
    return bytes(out)


ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def png(samples, bits, colour_type, channels, palette=None, interlace=False, phys=None):
    """samples[y][x] is a tuple of channel values."""
    raw = bytearray()
    passes = ADAM7 if interlace else [(0, 0, 1, 1)]
    for x0, y0, dx, dy in passes:
        xs = range(x0, W, dx)
        if not len(xs):
            continue
        for y in range(y0, H, dy):
            raw += b'\0' + pack_row([c for x in xs for c in samples[y][x]], bits)
    data = b'\x89PNG\r\n\x1a\n'
    data += chunk(b'IHDR', struct.pack('>IIBBBBB', W, H, bits, colour_type, 0, 0, int(interlace)))
    if phys:
        data += chunk(b'pHYs', struct.pack('>IIB', *phys))
    if palette:
        data += chunk(b'PLTE', b''.join(bytes(c) for c in palette))
    return data + chunk(b'IDAT', zlib.compress(bytes(raw))) + chunk(b'IEND', b'')


def grey(bits):
    top = (1 << bits) - 1
    return [[((x * 7 + y * 3) % (top + 1) if bits < 16 else (x * 5003 + y * 911) % 65536,) for x in range(W)]
            for y in range(H)]


def colour(x, y):
    return ((x * 37 + y * 11) % 256, (x * 5 + y * 53) % 256, (x * y * 29 + 7) % 256)


RGB = [[colour(x, y) for x in range(W)] for y in range(H)]
RGBA = [[colour(x, y) + ((x * 19) % 256,) for x in range(W)] for y in range(H)]
PALETTE = [(200, 10, 10), (10, 200, 10), (10, 10, 200), (250, 250, 0), (0, 0, 0)]
INDICES = [[((x + 2 * y) % 5,) for x in range(W)] for y in range(H)]

PNGS = {
    'png_grey1': png(grey(1), 1, 0, 1),
    'png_grey2': png(grey(2), 2, 0, 1),
    'png_grey4': png(grey(4), 4, 0, 1),
    'png_grey8': png(grey(8), 8, 0, 1, phys=(3780, 3780, 1)),
    'png_grey16': png(grey(16), 16, 0, 1),
    'png_palette5': png(INDICES, 4, 3, 1, palette=PALETTE),
    'png_rgb': png(RGB, 8, 2, 3, phys=(2835, 5670, 1)),
    'png_rgba': png(RGBA, 8, 6, 4),
    'png_rgb_interlaced': png(RGB, 8, 2, 3, interlace=True, phys=(3, 2, 0)),
    'png_palette5_interlaced': png(INDICES, 4, 3, 1, palette=PALETTE, interlace=True),
}


def expected_png(data):
    img = Image.open(io.BytesIO(data))
    if img.mode in ('I;16', 'I;16B', 'I'):
        values = [v >> 8 for v in img.getdata()]
        rgb = bytes(c for v in values for c in (v, v, v))
    else:
        rgb = img.convert('RGB').tobytes()
    return struct.pack('<II', *img.size) + rgb


def jpeg(mode, **options):
    img = Image.new('RGB', (W * 3, H * 3))
    img.putdata([colour(x, y) for y in range(H * 3) for x in range(W * 3)])
    buf = io.BytesIO()
    img.convert(mode).save(buf, 'JPEG', quality=90, **options)
    return buf.getvalue()


def dots_per_cm(data, dots):
    """The JFIF density unit set to 2 (dots per centimetre) with the given density."""
    assert data[6:11] == b'JFIF\0'
    return data[:13] + struct.pack('>BHH', 2, dots, dots) + data[18:]


JPEGS = {
    'jpeg_grey': jpeg('L'),
    'jpeg_rgb': jpeg('RGB'),
    'jpeg_progressive': jpeg('RGB', progressive=True),
    'jpeg_72_dots_per_cm': dots_per_cm(jpeg('RGB', dpi=(72, 72)), 72),
}


def expected_jpeg(data):
    img = Image.open(io.BytesIO(data))
    return struct.pack('<II', *img.size) + img.convert('RGB').tobytes()


for name, data in PNGS.items():
    (OUT / f'{name}.png').write_bytes(data)
    (OUT / f'{name}.rgb').write_bytes(expected_png(data))
for name, data in JPEGS.items():
    (OUT / f'{name}.jpg').write_bytes(data)
    (OUT / f'{name}.rgb').write_bytes(expected_jpeg(data))
# Refused or damaged: no expected pixels.
(OUT / 'png_huge_header.png').write_bytes(
    b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 100000, 100000, 8, 0, 0, 0, 0)) +
    chunk(b'IDAT', zlib.compress(b'\0' * 64)) + chunk(b'IEND', b''))
(OUT / 'jpeg_cmyk.jpg').write_bytes(jpeg('CMYK'))
