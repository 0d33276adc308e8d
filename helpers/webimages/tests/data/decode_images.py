#!/usr/bin/env python3
"""Decodes each image file named on the command line with Pillow and prints one line per file:
mode, width, height, the JFIF unit and densities (or - -), then the RGB bytes in hex."""
import sys

from PIL import Image

for path in sys.argv[1:]:
    with Image.open(path) as im:
        im.load()
        unit = im.info.get("jfif_unit", "-")
        density = im.info.get("jfif_density", ("-", "-"))
        rgb = im.convert("RGB")
        print(im.mode, im.width, im.height, unit, density[0], density[1], rgb.tobytes().hex())
