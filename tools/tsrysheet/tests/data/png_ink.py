#!/usr/bin/python3
"""Reads an 8-bit RGB or RGBA PNG (non-interlaced) with the standard library alone and prints
its width and height, then for each box x0 y0 x1 y1 given the number of pixels in it that are
not white, or with --colour those of a colour (not white, grey or black: a trace, not a frame or
a number): png_ink.py [--colour] FILE [x0 y0 x1 y1]..."""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise SystemExit("unsupported PNG")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            up_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else up_left)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def main():
    args = sys.argv[1:]
    colour = bool(args) and args[0] == "--colour"
    if colour:
        args = args[1:]
    width, height, channels, rows = read_png(args[0])
    print(width, height)
    boxes = [int(v) for v in args[1:]]
    for b in range(0, len(boxes), 4):
        x0, y0, x1, y1 = boxes[b:b + 4]
        ink = 0
        for y in range(max(0, y0), min(height, y1)):
            row = rows[y]
            for x in range(max(0, x0), min(width, x1)):
                pixel = [row[x * channels + c] for c in range(3)]
                if (max(pixel) - min(pixel) > 64) if colour else any(v != 255 for v in pixel):
                    ink += 1
        print(ink)


if __name__ == "__main__":
    main()
