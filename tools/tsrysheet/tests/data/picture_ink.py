#!/usr/bin/python3
"""The ink of pictures (any format Pillow reads): picture_ink.py FILE...
For each file one line: its width and height, the box of its dark pixels (every channel below
160) as x0 y0 x1 y1 (exclusive; 0 0 0 0 without any), and 1 when its last column holds ink."""
import sys

import numpy
from PIL import Image


def main():
    for path in sys.argv[1:]:
        dark = numpy.asarray(Image.open(path).convert("RGB")).max(axis=2) < 160
        height, width = dark.shape
        ys, xs = numpy.nonzero(dark)
        box = (xs.min(), ys.min(), xs.max() + 1, ys.max() + 1) if len(xs) else (0, 0, 0, 0)
        print(width, height, *box, int(dark[:, -1].any()))


if __name__ == "__main__":
    main()
