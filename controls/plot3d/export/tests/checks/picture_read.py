#!/usr/bin/python3
"""Opens a picture with Pillow and prints, one a line, its format, size, mode, palette length,
the number of pixels that differ from the top-left pixel and the RGB colours at the given x,y
points (x from the left, y from the top)."""
import sys

from PIL import Image

im = Image.open(sys.argv[1])
im.load()
print("format", im.format)
print("size", im.size[0], im.size[1])
print("mode", im.mode)
print("palette", len(im.getpalette()) // 3 if im.mode == "P" and im.getpalette() else 0)
rgb = im.convert("RGB")
corner = rgb.getpixel((0, 0))
print("differing", sum(1 for p in rgb.getdata() if p != corner))
for arg in sys.argv[2:]:
    print("at", *rgb.getpixel(tuple(int(v) for v in arg.split(","))))
