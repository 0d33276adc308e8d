#!/usr/bin/env python3
# Writes the embedded-object fixtures: framework item bytes holding a compound file (version 3,
# every stream at least 4096 bytes so that no mini stream is needed) with the object's type
# names, a cached picture and, for the packaged file, its native data.
import struct

END, FREE, FATSECT = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD

def cfb(streams, clsid=bytes(16)):
    streams = [(n, d + bytes(max(0, 4096 - len(d)))) for n, d in streams]
    sectors = []  # data sectors after FAT (0) and directory (1)
    fat = [FATSECT, END]
    starts = []
    for _, d in streams:
        n = (len(d) + 511) // 512
        first = 2 + len(sectors)
        starts.append(first)
        for i in range(n):
            sectors.append(d[i * 512:(i + 1) * 512].ljust(512, b'\0'))
            fat.append(first + i + 1 if i + 1 < n else END)
    assert len(fat) <= 128
    fat += [FREE] * (128 - len(fat))
    def entry(name, kind, child, right, start, size, cid=bytes(16)):
        raw = name.encode('utf-16-le') + b'\0\0'
        return (raw.ljust(64, b'\0') + struct.pack('<HBBIII', len(raw), kind, 1, FREE, right, child) +
                cid + struct.pack('<I', 0) + bytes(16) + struct.pack('<III', start, size, 0))
    dirs = [entry('Root Entry', 5, 1, FREE, END, 0, clsid)]
    for i, ((name, d), start) in enumerate(zip(streams, starts)):
        dirs.append(entry(name, 2, FREE, i + 2 if i + 1 < len(streams) else FREE, start, len(d)))
    assert len(dirs) <= 4
    while len(dirs) < 4:
        dirs.append(bytes(64) + struct.pack('<HBBIII', 0, 0, 0, FREE, FREE, FREE) + bytes(16 + 4 + 16 + 12))
    header = (bytes([0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1]) + bytes(16) +
              struct.pack('<HHHHH', 0x3E, 3, 0xFFFE, 9, 6) + bytes(6) +
              struct.pack('<IIIIIIIII', 0, 1, 1, 0, 4096, END, 0, END, 0) +
              struct.pack('<I', 0) + struct.pack('<I', FREE) * 108)
    assert len(header) == 512
    return header + struct.pack('<128I', *fat) + b''.join(dirs) + b''.join(sectors)

def lp(text):
    raw = text.encode('latin-1') + b'\0'
    return struct.pack('<I', len(raw)) + raw

def comp_obj(user_type, format_name, prog_id):
    return (struct.pack('<II', 0xFFFE0001, 0x00000A03) + bytes(20) + lp(user_type) + lp(format_name) + lp(prog_id) +
            struct.pack('<I', 0x71B239F4))

def dib(width, height, pixels):  # pixels: rows top first of (r, g, b)
    stride = (width * 3 + 3) // 4 * 4
    rows = b''
    for row in reversed(pixels):
        rows += b''.join(bytes([b, g, r]) for r, g, b in row).ljust(stride, b'\0')
    return struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(rows), 0, 0, 0, 0) + rows

def ole_pres(fmt, width_hm, height_hm, data):
    return (struct.pack('<III', 0xFFFFFFFF, fmt, 4) + struct.pack('<IiIIII', 1, -1, 2, 0, width_hm, height_hm) +
            struct.pack('<I', len(data)) + data)

def framework_item(storage):
    # The item's own fields, then the storage's length and bytes.
    return struct.pack('<HHI', 1, 2, 0x55AA) + struct.pack('<I', len(storage)) + storage

WORD_CLSID = bytes.fromhex('0609020000000000c000000000000046')
picture = [[(255, 0, 0), (0, 255, 0), (0, 0, 255)], [(10, 20, 30), (40, 50, 60), (70, 80, 90)]]
document = cfb([('\x01CompObj', comp_obj('Document', 'Word.Document.8', 'Word.Document.8')),
                ('\x02OlePres000', ole_pres(8, 2000, 1000, dib(3, 2, picture))),
                ('WordDocument', b'\xec\xa5' + bytes(100))], WORD_CLSID)
open('word_object.bin', 'wb').write(framework_item(document))

text = b'hello from a packaged file\n'
native = (struct.pack('<H', 2) + b'notes.txt\0' + b'C:\\secret\\notes.txt\0' + struct.pack('<I', 0x00030000) +
          lp('C:\\Temp\\notes.txt') + struct.pack('<I', len(text)) + text)
package = cfb([('\x01CompObj', comp_obj('Package', 'Package', 'Package')),
               ('\x01Ole10Native', struct.pack('<I', len(native)) + native)])
open('package_object.bin', 'wb').write(framework_item(package))
