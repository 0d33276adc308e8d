#!/usr/bin/python3
# Makes the anymap and TIFF fixtures of the image-file tests once; the files are committed, so
# the tests need none of these tools. Writers: netpbm (pnmtopnm, pnmtoplainpnm), ImageMagick 6
# (convert-im6.q16), Pillow, tifffile and tiffcp (libtiff-tools). Run from this folder:
#   /usr/bin/python3 make_image_files.py
# The pixel patterns are the formulas below; image_files_test.cpp computes the same ones.
import struct
import subprocess

import numpy as np
import tifffile
from PIL import Image

IM = "/usr/bin/convert-im6.q16"
W, H = 4, 3          # grey and colour images
BW, BH = 10, 3       # bilevel images: two bytes a packed row


def grey(m, k=0):
    return [[((r * W + c) * 37 + 5 * k) % 12 * m // 11 for c in range(W)] for r in range(H)]


def dark(r, c):
    return (r + 2 * c) % 3 == 0


def run(*args):
    subprocess.run(args, check=True)


def plain(magic, m, planes):
    rows = []
    for r in range(H):
        rows.append(" ".join(str(p[r][c]) for c in range(W) for p in planes))
    return f"{magic}\n# hand-made\n{W} {H}\n{m}\n" + "\n".join(rows) + "\n"


def write(name, data):
    with open(name, "wb") as f:
        f.write(data.encode() if isinstance(data, str) else data)


# Hand-made plain sources, also read by the tests themselves.
for m in (1, 255, 1000, 65535, 100000):
    write(f"grey_{m}_hand.pgm", plain("P2", m, [grey(m)]))
    write(f"colour_{m}_hand.ppm", plain("P3", m, [grey(m, k) for k in range(3)]))
bits = "\n".join("".join("1" if dark(r, c) else "0" for c in range(BW)) for r in range(BH))
write("bits_hand.pbm", f"P1\n# digits without separators\n{BW} {BH}\n{bits}\n")

# netpbm: raw and plain, keeping the maximum value.
for m in (1, 255, 1000, 65535):
    for kind, ext in (("grey", "pgm"), ("colour", "ppm")):
        src = f"{kind}_{m}_hand.{ext}"
        with open(f"{kind}_{m}_netpbm_raw.{ext}", "wb") as out:
            subprocess.run(["pnmtopnm", src], stdout=out, check=True)
        with open(f"{kind}_{m}_netpbm_plain.{ext}", "wb") as out:
            subprocess.run(["pnmtoplainpnm", src], stdout=out, check=True)
with open("bits_netpbm_raw.pbm", "wb") as out:
    subprocess.run(["pnmtopnm", "bits_hand.pbm"], stdout=out, check=True)
with open("bits_netpbm_plain.pbm", "wb") as out:
    subprocess.run(["pnmtoplainpnm", "bits_hand.pbm"], stdout=out, check=True)

# ImageMagick: 8- and 16-bit, raw and plain ("-compress none").
for m, depth in ((255, 8), (65535, 16)):
    for kind, ext in (("grey", "pgm"), ("colour", "ppm")):
        src = f"{kind}_{m}_hand.{ext}"
        run(IM, src, "-depth", str(depth), f"{kind}_{m}_magick_raw.{ext}")
        run(IM, src, "-depth", str(depth), "-compress", "none", f"{kind}_{m}_magick_plain.{ext}")
run(IM, "bits_hand.pbm", "bits_magick_raw.pbm")
run(IM, "bits_hand.pbm", "-compress", "none", "bits_magick_plain.pbm")

# Pillow: raw 8-bit grey and colour, 16-bit grey (from a 32-bit grey image), packed bits.
Image.fromarray(np.array(grey(255), np.uint8), "L").save("grey_255_pillow.pgm")
Image.fromarray(np.dstack([np.array(grey(255, k), np.uint8) for k in range(3)]), "RGB").save(
    "colour_255_pillow.ppm")
Image.fromarray(np.array(grey(65535), np.int32), "I").save("grey_65535_pillow.pgm")
light = np.array([[0 if dark(r, c) else 255 for c in range(BW)] for r in range(BH)], np.uint8)
Image.fromarray(light, "L").convert("1").save("bits_pillow.pbm")

# TIFF files. Grey pattern of any size and depth; colour planes offset by k.
def tgrey(h, w, dtype, k=0):
    top = np.iinfo(dtype).max
    r, c = np.mgrid[0:h, 0:w]
    return (((r * w + c) * 37 + 5 * k) % 12 * (top // 11)).astype(dtype)


for dtype, bits in ((np.uint8, 8), (np.uint16, 16), (np.uint32, 32)):
    tifffile.imwrite(f"grey{bits}_strips.tif", tgrey(7, 5, dtype), photometric="minisblack",
                     rowsperstrip=2)
    tifffile.imwrite(f"grey{bits}_white.tif", tgrey(7, 5, dtype), photometric="miniswhite")
    tifffile.imwrite(f"rgb{bits}_contig.tif", np.dstack([tgrey(7, 5, dtype, k) for k in range(3)]),
                     photometric="rgb", planarconfig="contig")
    tifffile.imwrite(f"rgb{bits}_planar.tif", np.stack([tgrey(7, 5, dtype, k) for k in range(3)]),
                     photometric="rgb", planarconfig="separate")
bilevel = np.array([[not dark(r, c) for c in range(BW)] for r in range(BH)])
tifffile.imwrite("bits_black.tif", bilevel, photometric="minisblack")
tifffile.imwrite("bits_white.tif", bilevel, photometric="miniswhite")
tifffile.imwrite("grey8_tiles.tif", tgrey(40, 24, np.uint8), photometric="minisblack",
                 tile=(16, 16))
tifffile.imwrite("rgb16_tiles_planar.tif", np.stack([tgrey(40, 24, np.uint16, k) for k in range(3)]),
                 photometric="rgb", planarconfig="separate", tile=(16, 16))
tifffile.imwrite("grey8_big_tiles.tif", tgrey(10, 10, np.uint8), photometric="minisblack",
                 tile=(16, 16))
rgba = np.dstack([tgrey(7, 5, np.uint8, k) for k in range(4)])
tifffile.imwrite("rgba8_contig.tif", rgba, photometric="rgb", planarconfig="contig",
                 extrasamples=["unassalpha"])
tifffile.imwrite("rgba8_planar.tif", np.moveaxis(rgba, 2, 0), photometric="rgb",
                 planarconfig="separate", extrasamples=["unassalpha"])
# 8-bit indices only: a 16-bit colour map alone takes 384 KiB (the tests write one with libtiff).
i = np.arange(256, dtype=np.uint32)
cmap = np.stack([i * 257, 65535 - i * 257, (i * 1000) % 65536]).astype(np.uint16)
tifffile.imwrite("palette8.tif", tgrey(7, 5, np.uint8), photometric="palette", colormap=cmap)
tifffile.imwrite("grey8_deflate.tif", tgrey(7, 5, np.uint8), photometric="minisblack",
                 compression="zlib")
run("tiffcp", "-c", "lzw", "rgb8_contig.tif", "rgb8_lzw.tif")
run("tiffcp", "-c", "packbits", "grey16_strips.tif", "grey16_packbits.tif")
# Kinds the reader refuses.
tifffile.imwrite("two_samples.tif", np.zeros((3, 4, 2), np.uint8), photometric="minisblack",
                 planarconfig="contig")
tifffile.imwrite("cmyk.tif", np.zeros((3, 4, 4), np.uint8), photometric="separated")
tifffile.imwrite("grey_float.tif", np.zeros((3, 4), np.float64), photometric="minisblack")

# A palette file whose samples claim 32 bits: the 8-bit palette file with BitsPerSample patched.
data = bytearray(open("palette8.tif", "rb").read())
assert data[:2] == b"II"
ifd = struct.unpack_from("<I", data, 4)[0]
for e in range(struct.unpack_from("<H", data, ifd)[0]):
    at = ifd + 2 + 12 * e
    if struct.unpack_from("<H", data, at)[0] == 258:
        struct.pack_into("<H", data, at + 8, 32)
write("palette32.tif", bytes(data))
