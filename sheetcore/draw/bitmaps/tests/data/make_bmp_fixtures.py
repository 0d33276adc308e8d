#!/usr/bin/python3
"""Writes the BMP fixtures of the reader tests and, for each, the pixels Pillow decodes from it.

Every fixture NAME.bmp (or NAME.dib, an image without its file header) gets NAME.rgb: width
and height as two little-endian 32-bit numbers, then red, green, blue of each pixel, top row
first, as Pillow reads the image (for a .dib, the same image with its file header)."""
import io
import struct
import sys
from pathlib import Path

from PIL import Image

W, H = 7, 5
OUT = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).parent


def rgb(x, y):
    return ((x * 37 + y * 11) % 256, (x * 5 + y * 53) % 256, (x * y * 29 + 7) % 256)


def stride(bits, width=W):
    return (bits * width + 31) // 32 * 4


def file_header(size, offset):
    return struct.pack('<2sIHHI', b'BM', size, 0, 0, offset)


def info_header(bits, compression=0, colours=0, height=H, size_image=0):
    return struct.pack('<IiiHHIIiiII', 40, W, height, 1, bits, compression, size_image, 2835, 2835,
                       colours, 0)


def core_header(bits):
    return struct.pack('<IHHHH', 12, W, H, 1, bits)


def packed_rows(bits, value, top_down=False):
    """Rows bottom-up (or top-down); value(x, y) gives the pixel's bytes or its index."""
    out = bytearray()
    order = range(H) if top_down else range(H - 1, -1, -1)
    for y in order:
        row = bytearray()
        if bits < 8:
            acc, n = 0, 0
            for x in range(W):
                acc = (acc << bits) | value(x, y)
                n += bits
                if n == 8:
                    row.append(acc)
                    acc, n = 0, 0
            if n:
                row.append(acc << (8 - n))
        else:
            for x in range(W):
                v = value(x, y)
                row += bytes((v,)) if isinstance(v, int) else v
        row += bytes(stride(bits) - len(row))
        out += row
    return bytes(out)


def palette(n):
    return [((i * 67) % 256, (i * 151 + 30) % 256, (i * 29 + 200) % 256) for i in range(n)]


def table(entries, quad=True):
    return b''.join(bytes((b, g, r, 0)) if quad else bytes((b, g, r)) for r, g, b in entries)


def index(n):
    return lambda x, y: (x + 3 * y) % n


def bgr(x, y):
    r, g, b = rgb(x, y)
    return bytes((b, g, r))


def bgra(x, y):
    r, g, b = rgb(x, y)
    return bytes((b, g, r, 0x5A))


def v555(x, y):
    r, g, b = rgb(x, y)
    return struct.pack('<H', (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3))


def v565(x, y):
    r, g, b = rgb(x, y)
    return struct.pack('<H', (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3))


def with_file_header(headers, rows):
    offset = 14 + len(headers)
    return file_header(offset + len(rows), offset) + headers + rows


def paletted(bits, n, core=False, top_down=False):
    head = core_header(bits) if core else info_header(bits, colours=n, height=-H if top_down else H)
    return with_file_header(head + table(palette(n), quad=not core), packed_rows(bits, index(n), top_down))


MASKS_565 = struct.pack('<III', 0xF800, 0x07E0, 0x001F)
MASKS_8888 = struct.pack('<III', 0x00FF0000, 0x0000FF00, 0x000000FF)

FIXTURES = {
    'info_1bit': paletted(1, 2),
    'info_4bit': paletted(4, 16),
    'info_8bit': paletted(8, 256),
    'info_8bit_few_colours': paletted(8, 11),
    'info_16bit': with_file_header(info_header(16), packed_rows(16, v555)),
    'info_24bit': with_file_header(info_header(24), packed_rows(24, bgr)),
    'info_32bit': with_file_header(info_header(32), packed_rows(32, bgra)),
    'bitfields_16bit': with_file_header(info_header(16, 3) + MASKS_565, packed_rows(16, v565)),
    'bitfields_32bit': with_file_header(info_header(32, 3) + MASKS_8888, packed_rows(32, bgra)),
    'core_1bit': paletted(1, 2, core=True),
    'core_4bit': paletted(4, 16, core=True),
    'core_8bit': paletted(8, 256, core=True),
    'core_24bit': with_file_header(core_header(24), packed_rows(24, bgr)),
    'top_down_24bit': with_file_header(info_header(24, height=-H), packed_rows(24, bgr, top_down=True)),
    'top_down_8bit': paletted(8, 256, top_down=True),
}
# Pillow's own writer for the common forms.
for mode, name in (('RGB', 'pillow_24bit'), ('P', 'pillow_8bit'), ('1', 'pillow_1bit')):
    img = Image.new('RGB', (W, H))
    img.putdata([rgb(x, y) for y in range(H) for x in range(W)])
    img = img.convert(mode) if mode != 'RGB' else img
    buf = io.BytesIO()
    img.save(buf, 'BMP')
    FIXTURES[name] = buf.getvalue()
HEADERLESS = ('info_24bit', 'info_8bit', 'core_4bit')


def expected(data):
    img = Image.open(io.BytesIO(data)).convert('RGB')
    return struct.pack('<II', *img.size) + img.tobytes()


for name, data in FIXTURES.items():
    (OUT / f'{name}.bmp').write_bytes(data)
    (OUT / f'{name}.rgb').write_bytes(expected(data))
for name in HEADERLESS:
    (OUT / f'{name}_bare.dib').write_bytes(FIXTURES[name][14:])
    (OUT / f'{name}_bare.rgb').write_bytes(expected(FIXTURES[name]))
