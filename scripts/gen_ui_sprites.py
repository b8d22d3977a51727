#!/usr/bin/env python3
"""Draws the simple UI sprites of the currency bar and the reward icons as small RGBA PNGs.

Shapes are signed-distance fields sampled per pixel with a one-pixel soft edge, so the art stays
crisp when the canvas scales it. Run from the repository root; writes under assets/sprites/ui/.
"""
import math
import os
import struct
import zlib

OUT = os.path.join("assets", "sprites", "ui")


def write_png(path, size, pixels):
    w, h = size
    raw = b"".join(b"\x00" + bytes(pixels[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def box(px, py, cx, cy, hw, hh, r):
    """Distance to a rounded box centred at (cx, cy) with half sizes hw, hh and corner radius r."""
    qx, qy = abs(px - cx) - hw + r, abs(py - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def diamond(px, py, cx, cy, hw, hh):
    return (abs(px - cx) / hw + abs(py - cy) / hh - 1) * min(hw, hh) * 0.7


def cover(d):
    return max(0.0, min(1.0, 0.5 - d))


def render(size, layers):
    """layers: (distance function, (r, g, b, a)) painted in order, each over the ones before."""
    w, h = size
    out = bytearray(w * h * 4)
    for y in range(h):
        for x in range(w):
            px, py = x + 0.5, y + 0.5
            r = g = b = a = 0.0
            for dist, (cr, cg, cb, ca) in layers:
                k = cover(dist(px, py)) * ca / 255
                if k <= 0:
                    continue
                na = k + a * (1 - k)
                r = (cr * k + r * a * (1 - k)) / na
                g = (cg * k + g * a * (1 - k)) / na
                b = (cb * k + b * a * (1 - k)) / na
                a = na
            i = (y * w + x) * 4
            out[i:i + 4] = bytes((round(r), round(g), round(b), round(a * 255)))
    return out


def sprite(name, size, layers):
    write_png(os.path.join(OUT, name + ".png"), size, render(size, layers))


def main():
    os.makedirs(OUT, exist_ok=True)
    s = 64
    c = s / 2
    # Counter frame: a dark pill with a thin light rim, stretched behind each counter.
    sprite("counter_frame", (192, 64), [
        (lambda x, y: box(x, y, 96, 32, 95, 28, 26), (120, 140, 200, 255)),
        (lambda x, y: box(x, y, 96, 32, 93, 26, 24), (22, 28, 52, 235)),
    ])
    sprite("icon_coin", (s, s), [
        (lambda x, y: circle(x, y, c, c, 28), (176, 118, 20, 255)),
        (lambda x, y: circle(x, y, c, c, 25), (250, 196, 52, 255)),
        (lambda x, y: abs(circle(x, y, c, c, 16)) - 2, (196, 138, 28, 255)),
        (lambda x, y: box(x, y, c - 6, c - 8, 3, 6, 3), (255, 236, 150, 200)),
    ])
    sprite("icon_gem", (s, s), [
        (lambda x, y: diamond(x, y, c, c, 26, 29), (30, 120, 170, 255)),
        (lambda x, y: diamond(x, y, c, c, 22, 25), (90, 220, 250, 255)),
        (lambda x, y: diamond(x, y, c - 6, c - 7, 7, 8), (225, 250, 255, 220)),
    ])
    sprite("icon_dogtag", (s, s), [
        (lambda x, y: box(x, y, c, c + 2, 19, 26, 10), (120, 84, 40, 255)),
        (lambda x, y: box(x, y, c, c + 2, 16, 23, 8), (226, 172, 96, 255)),
        (lambda x, y: circle(x, y, c, 14, 4), (120, 84, 40, 255)),
        (lambda x, y: box(x, y, c, c + 8, 9, 2, 1), (150, 104, 52, 255)),
        (lambda x, y: box(x, y, c, c + 15, 9, 2, 1), (150, 104, 52, 255)),
    ])
    sprite("icon_ticket_spin", (s, s), [
        (lambda x, y: max(box(x, y, c, c, 28, 18, 4), -circle(x, y, 4, c, 7), -circle(x, y, 60, c, 7)),
         (200, 60, 120, 255)),
        (lambda x, y: max(box(x, y, c, c, 25, 15, 3), -circle(x, y, 4, c, 10), -circle(x, y, 60, c, 10)),
         (250, 120, 170, 255)),
        (lambda x, y: abs(circle(x, y, c, c, 8)) - 1.5, (255, 240, 250, 255)),
    ])
    sprite("button_green", (s, s), [
        (lambda x, y: box(x, y, c, c, 30, 30, 12), (40, 120, 60, 255)),
        (lambda x, y: box(x, y, c, c - 1, 28, 27, 10), (80, 190, 100, 255)),
    ])
    sprite("badge_red", (32, 32), [
        (lambda x, y: circle(x, y, 16, 16, 15), (150, 20, 30, 255)),
        (lambda x, y: circle(x, y, 16, 16, 13), (235, 60, 60, 255)),
    ])


if __name__ == "__main__":
    main()
