"""Pictures and histograms of the image viewer's fixtures, computed with numpy alone.

Input (argv[1]), one case a line:
  name kind model wmin wmax gmin_rgb gmax_rgb ncolours rows cols v...     (kind 1: one matrix)
  name 3 model wmin wmax gmin gmax ncolours rows cols a... b... c...      (three matrices)
  hist name bins depth count bytes...                                     (histogram of bytes)
Values are column-major. Output (argv[2]): per picture case "name W H" then R G B of each pixel
row by row; per histogram case "name" then the counts.
"""
import sys

import numpy as np


def to_byte(x):
    y = np.floor(np.asarray(x, dtype=np.float64) + 0.5)
    r = np.fmod(y, 256.0)
    return (r.astype(np.int64) & 0xFF).astype(np.int64)


def luminance(r, g, b):
    return np.floor((299.0 * r + 587.0 * g + 114.0 * b) * 0.001 + 0.5).astype(np.int64)


def unpack(c):
    return c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF


def grey_palette(wmin, wmax, gmin, gmax, n):
    wmin, wmax = float(np.float32(wmin)), float(np.float32(wmax))
    lo, hi = int(np.floor(wmin + 0.5)), int(np.floor(wmax + 0.5))
    c0, c1 = np.array(unpack(gmin)), np.array(unpack(gmax))
    i = np.arange(256)
    k = np.floor((i - lo) * float(n) / (wmax - wmin)) if wmax > wmin else np.zeros(256)
    ramp = (np.floor(k[:, None] * (c1 - c0)[None, :] / max(n - 1, 1) + c0[None, :] + 0.5).astype(np.int64)) & 0xFF
    pal = np.where((i < lo)[:, None], c0[None, :], np.where((i < hi)[:, None], ramp, c1[None, :]))
    return pal


def hsv_rgb(h, s, v):
    s, v = s / 255.0, v / 255.0
    h = np.where(h == 360, 0.0, h)
    f = h / 60.0
    i = np.floor(f)
    f = f - i
    p, q, t = v * (1 - s), v * (1 - s * f), v * (1 - s * (1 - f))
    sector = np.where((i >= 0) & (i <= 4), i, 5).astype(int)
    table = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)]
    out = []
    for ch in range(3):
        x = np.choose(sector, [row[ch] for row in table])
        out.append(np.where(s == 0, v, x))
    return [to_byte(c * 255) for c in out]


def hls_level(m1, m2, h):
    h = np.where(h > 360, h - 360, np.where(h < 0, h + 360, h))
    return np.select([h < 60, h < 180, h < 240], [m1 + (m2 - m1) * h / 60, m2, m1 + (m2 - m1) * (240 - h) / 60], m1)


def hls_rgb(h, l, s):
    l, s = l / 255.0, s / 255.0
    m2 = np.where(l <= 0.5, l * (1 + s), l + s - l * s)
    m1 = 2 * l - m2
    out = [hls_level(m1, m2, h + 120), hls_level(m1, m2, h), hls_level(m1, m2, h - 120)]
    return [to_byte(np.where(s == 0, l, c) * 255) for c in out]


def colour_planes(model, p1, p2, p3):
    if model == 2:
        return hsv_rgb(p1, p2, p3)
    if model == 3:
        return hls_rgb(p1, p2, p3)
    return [to_byte(p1), to_byte(p2), to_byte(p3)]


def window_map(c, wmin, wmax):
    wmin, wmax = float(np.float32(wmin)), float(np.float32(wmax))
    if wmin == 0.0 and wmax == 255.0:
        return c
    lo, hi = int(np.floor(wmin + 0.5)), int(np.floor(wmax + 0.5))
    width = wmax - wmin
    mid = np.clip(np.floor((c - lo) * 255.0 / width + 0.5), 0, 255).astype(np.int64) if width else np.zeros_like(c)
    return np.where(c < lo, 0, np.where(c > hi, 255, mid))


def picture(fields):
    kind, model = int(fields[1]), int(fields[2])
    wmin, wmax = float(fields[3]), float(fields[4])
    gmin, gmax, n = int(fields[5]), int(fields[6]), int(fields[7])
    rows, cols = int(fields[8]), int(fields[9])
    values = np.array([float(v) for v in fields[10:]])
    if kind == 1:
        m = values.reshape(cols, rows).T
        if model == 4:
            index = to_byte(m)
            rgb = grey_palette(wmin, wmax, gmin, gmax, n)[index]
            return rgb
        w = cols // 3
        planes = colour_planes(model, m[:, :w], m[:, w:2 * w], m[:, 2 * w:])
    else:
        count = rows * cols
        a, b, c = (values[k * count:(k + 1) * count].reshape(cols, rows).T for k in range(3))
        if model == 4:
            index = luminance(to_byte(a), to_byte(b), to_byte(c))
            return grey_palette(wmin, wmax, gmin, gmax, n)[index]
        planes = colour_planes(model, a, b, c)
    return np.stack([window_map(p, wmin, wmax) for p in planes], axis=-1)


def main():
    out = []
    for line in open(sys.argv[1]):
        fields = line.split()
        if not fields:
            continue
        if fields[0] == "hist":
            bins = int(fields[2])
            data = np.array([int(v) for v in fields[5:]])
            counts, _ = np.histogram(data, bins=bins, range=(0, 255))
            out.append(fields[1] + " " + " ".join(str(int(c)) for c in counts))
            continue
        rgb = picture(fields)
        h, w = rgb.shape[0], rgb.shape[1]
        out.append("%s %d %d %s" % (fields[0], w, h, " ".join(str(int(v)) for v in rgb.reshape(-1))))
    with open(sys.argv[2], "w") as f:
        f.write("\n".join(out) + "\n")


main()
