#!/usr/bin/env python3
"""Draws the UI sprites (panels, buttons, icons, the game's logo) as RGBA PNGs.

Shapes are signed-distance fields sampled per pixel with a one-pixel soft edge, so the art stays
crisp when the canvas scales it. Sprites drawn as nine slices (corners kept, edges and middle
stretched) have their borders in slices.json beside them, in pixels: left, bottom, right, top.
Run from the repository root; writes under assets/sprites/ui/.
"""
import json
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
            for dist, colour in layers:
                k = cover(dist(px, py))
                if k <= 0:
                    continue
                cr, cg, cb, ca = colour(px, py) if callable(colour) else colour
                k *= ca / 255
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


SLICES = {}


def sprite(name, size, layers, border=None):
    write_png(os.path.join(OUT, name + ".png"), size, render(size, layers))
    if border is not None:
        SLICES[name] = border


def segment(px, py, ax, ay, bx, by):
    """Distance to the segment from (ax, ay) to (bx, by)."""
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy or 1)
    t = max(0.0, min(1.0, t))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def convex(points):
    """Distance (negative inside) to a convex polygon; exact enough near its edges."""
    cx = sum(p[0] for p in points) / len(points)
    cy = sum(p[1] for p in points) / len(points)
    edges = []
    for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
        nx, ny = by - ay, ax - bx
        length = math.hypot(nx, ny)
        nx, ny = nx / length, ny / length
        if (cx - ax) * nx + (cy - ay) * ny > 0:
            nx, ny = -nx, -ny
        edges.append((ax, ay, nx, ny))
    return lambda x, y: max((x - ax) * nx + (y - ay) * ny for ax, ay, nx, ny in edges)


def polyline(points):
    return lambda x, y: min(segment(x, y, *points[i], *points[i + 1]) for i in range(len(points) - 1))


def vertical(top, bottom, y0, y1):
    """A colour running from top at y0 to bottom at y1."""
    def colour(_x, y):
        t = max(0.0, min(1.0, (y - y0) / (y1 - y0)))
        return tuple(a + (b - a) * t for a, b in zip(top, bottom))
    return colour


def rounded_button(name, rim, face, light):
    """A 64-pixel button face: a darker rim, the face, a soft light band on its upper half."""
    sprite(name, (64, 64), [
        (lambda x, y: box(x, y, 32, 32, 30, 30, 12), rim),
        (lambda x, y: box(x, y, 32, 31, 28, 27, 10), vertical(light, face, 6, 40)),
    ], border=(20, 20, 20, 20))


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
    rounded_button("button_green", (40, 120, 60, 255), (70, 176, 90, 255), (110, 214, 126, 255))
    rounded_button("button_red", (128, 30, 40, 255), (204, 62, 72, 255), (236, 112, 116, 255))
    rounded_button("button_blue", (30, 66, 132, 255), (62, 120, 206, 255), (108, 164, 236, 255))
    sprite("badge_red", (32, 32), [
        (lambda x, y: circle(x, y, 16, 16, 15), (150, 20, 30, 255)),
        (lambda x, y: circle(x, y, 16, 16, 13), (235, 60, 60, 255)),
    ])
    # Dialog panel: a deep blue card with a light rim and a lighter band under its top edge.
    sprite("panel", (96, 96), [
        (lambda x, y: box(x, y, 48, 48, 47, 47, 22), (108, 128, 196, 255)),
        (lambda x, y: box(x, y, 48, 48, 44, 44, 19), vertical((46, 60, 106, 255), (26, 34, 64, 250), 8, 60)),
    ], border=(30, 30, 30, 30))
    # Tooltip bubble: light grey so the template's colour tints it; a soft darker rim.
    sprite("tooltip_bubble", (64, 64), [
        (lambda x, y: box(x, y, 32, 32, 31, 31, 14), (190, 196, 214, 255)),
        (lambda x, y: box(x, y, 32, 32, 29, 29, 12), (255, 255, 255, 255)),
    ], border=(22, 22, 22, 22))
    sprite("tab", (96, 48), [
        (lambda x, y: box(x, y, 48, 28, 46, 26, 12), (70, 92, 150, 255)),
        (lambda x, y: box(x, y, 48, 28, 43, 23, 10), (110, 140, 210, 255)),
    ], border=(18, 18, 18, 18))
    sprite("bar", (64, 24), [
        (lambda x, y: box(x, y, 32, 12, 31, 11, 10), (150, 100, 20, 255)),
        (lambda x, y: box(x, y, 32, 12, 29, 9, 8), vertical((255, 226, 120, 255), (240, 160, 40, 255), 3, 21)),
    ], border=(12, 10, 12, 10))
    sprite("tick", (48, 48), [
        (lambda x, y: polyline([(10, 25), (20, 35), (38, 13)])(x, y) - 5.5, (30, 90, 40, 255)),
        (lambda x, y: polyline([(10, 25), (20, 35), (38, 13)])(x, y) - 3.5, (120, 230, 120, 255)),
    ])
    # A soft round glow, white so the template's colour tints it.
    sprite("glow", (128, 128), [
        (lambda x, y: -1, lambda x, y: (255, 255, 255, 255 * max(0.0, 1 - math.hypot(x - 64, y - 64) / 62) ** 2)),
    ])
    # The coach marks' pointing hand, its finger up at the control it shows.
    def hand(x, y):
        return min(segment(x, y, 30, 11, 30, 34) - 7, box(x, y, 34, 45, 15, 13, 7),
                   segment(x, y, 18, 42, 12, 31) - 5, segment(x, y, 39, 31, 39, 36) - 5.5,
                   segment(x, y, 46, 33, 46, 38) - 5)
    sprite("hand", (64, 64), [
        (lambda x, y: hand(x, y) - 2.5, (58, 42, 26, 255)),
        (hand, (255, 243, 214, 255)),
    ])
    icons(s, c)
    logo()
    with open(os.path.join(OUT, "slices.json"), "w") as f:
        json.dump({k: list(v) for k, v in sorted(SLICES.items())}, f, indent=1)
        f.write("\n")


def icons(s, c):
    """The reward icons of the tooltips and reward lists."""
    sprite("icon_fragment", (s, s), [
        (lambda x, y: diamond(x, y, c, c, 18, 28), (80, 40, 130, 255)),
        (lambda x, y: diamond(x, y, c, c, 15, 25), (176, 110, 240, 255)),
        (lambda x, y: max(diamond(x, y, c, c, 15, 25), x - c), (214, 170, 255, 255)),
    ])
    sprite("icon_video", (s, s), [
        (lambda x, y: box(x, y, c, c, 28, 21, 7), (40, 50, 90, 255)),
        (lambda x, y: box(x, y, c, c, 25, 18, 5), (90, 140, 230, 255)),
        (convex([(25, 20), (25, 44), (44, 32)]), (255, 255, 255, 255)),
    ])
    sprite("icon_soon", (s, s), [
        (lambda x, y: circle(x, y, c, c, 27), (60, 70, 100, 255)),
        (lambda x, y: circle(x, y, c, c, 24), (226, 232, 246, 255)),
        (lambda x, y: segment(x, y, c, c, c, 15) - 2.5, (60, 70, 100, 255)),
        (lambda x, y: segment(x, y, c, c, c + 12, c + 6) - 2.5, (60, 70, 100, 255)),
    ])
    sprite("icon_gift", (s, s), [
        (lambda x, y: box(x, y, c, c + 6, 24, 20, 4), (160, 40, 60, 255)),
        (lambda x, y: box(x, y, c, c + 6, 21, 17, 3), (230, 80, 100, 255)),
        (lambda x, y: box(x, y, c, c + 6, 4, 20, 1), (255, 214, 90, 255)),
        (lambda x, y: box(x, y, c, 20, 26, 5, 2), (255, 214, 90, 255)),
        (lambda x, y: abs(circle(x, y, c - 8, 12, 6)) - 2, (255, 214, 90, 255)),
        (lambda x, y: abs(circle(x, y, c + 8, 12, 6)) - 2, (255, 214, 90, 255)),
    ])
    for name, dark, light in (("icon_key_epic", (90, 40, 140, 255), (200, 140, 255, 255)),
                              ("icon_key_common", (90, 100, 120, 255), (214, 222, 236, 255))):
        sprite(name, (s, s), [
            (lambda x, y: abs(circle(x, y, 20, 22, 11)) - 5, dark),
            (lambda x, y: segment(x, y, 28, 30, 52, 54) - 5, dark),
            (lambda x, y: segment(x, y, 44, 46, 50, 40) - 4, dark),
            (lambda x, y: abs(circle(x, y, 20, 22, 11)) - 3, light),
            (lambda x, y: segment(x, y, 28, 30, 52, 54) - 3, light),
            (lambda x, y: segment(x, y, 44, 46, 50, 40) - 2, light),
        ])
    stone = [(12, 38), (20, 16), (40, 10), (54, 30), (44, 52), (22, 54)]
    sprite("icon_stone", (s, s), [
        (lambda x, y: convex(stone)(x, y) - 2, (46, 70, 100, 255)),
        (lambda x, y: convex(stone)(x, y) + 1, (110, 164, 206, 255)),
        (convex([(20, 30), (24, 18), (38, 14), (34, 28)]), (200, 234, 255, 220)),
    ])
    sprite("icon_medal", (s, s), [
        (lambda x, y: segment(x, y, 22, 4, 30, 30) - 5, (60, 100, 200, 255)),
        (lambda x, y: segment(x, y, 42, 4, 34, 30) - 5, (200, 60, 70, 255)),
        (lambda x, y: circle(x, y, c, 40, 18), (170, 110, 20, 255)),
        (lambda x, y: circle(x, y, c, 40, 15), (250, 200, 60, 255)),
        (lambda x, y: abs(circle(x, y, c, 40, 9)) - 1.5, (190, 130, 30, 255)),
    ])
    sprite("icon_pack", (s, s), [
        (lambda x, y: box(x, y, c, c + 4, 26, 22, 5), (110, 70, 30, 255)),
        (lambda x, y: box(x, y, c, c + 4, 23, 19, 4), (214, 150, 80, 255)),
        (lambda x, y: box(x, y, c, c + 4, 23, 3, 1), (150, 96, 44, 255)),
        (lambda x, y: box(x, y, c, c - 4, 5, 9, 2), (255, 226, 120, 255)),
    ])


# Capital letters of the logo as strokes in a box one unit high (y down), with their widths.
def _arc(cx, cy, rx, ry, start, end, steps=18):
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
             cy - ry * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]


LETTERS = {
    "A": (0.8, [[(0, 1), (0.4, 0), (0.8, 1)], [(0.18, 0.64), (0.62, 0.64)]]),
    "U": (0.7, [[(0, 0), (0, 0.62)] + _arc(0.35, 0.62, 0.35, 0.36, 180, 360) + [(0.7, 0)]]),
    "R": (0.7, [[(0, 1), (0, 0), (0.4, 0)] + _arc(0.4, 0.26, 0.27, 0.26, 90, -90) + [(0, 0.52)],
                [(0.3, 0.52), (0.72, 1)]]),
    "C": (0.72, [_arc(0.4, 0.5, 0.38, 0.5, 42, 318, 28)]),
    "L": (0.6, [[(0, 0), (0, 1), (0.62, 1)]]),
    "S": (0.66, [_arc(0.33, 0.255, 0.3, 0.255, 25, 270) + _arc(0.33, 0.745, 0.31, 0.255, 90, -155)]),
    "H": (0.7, [[(0, 0), (0, 1)], [(0.7, 0), (0.7, 1)], [(0, 0.5), (0.7, 0.5)]]),
}


def logo():
    """The game's name as a logo: bold slanted capitals in a gold gradient with a dark rim, over
    two crossing streaks of light (the clash) and a soft aura around the letters."""
    word, cap, gap, shear = "AURACLASH", 96.0, 0.26, 0.2
    w, h = 980, 250
    half = 0.105 * cap  # half the stroke width
    total = sum(LETTERS[ch][0] for ch in word) + gap * (len(word) - 1) + shear
    left, top = (w - total * cap) / 2, (h - cap) / 2
    strokes, x0 = [], left
    for ch in word:
        width, lines = LETTERS[ch]
        for line in lines:
            pts = [(x0 + (x + shear * (1 - y)) * cap, top + y * cap) for x, y in line]
            xs, ys = [p[0] for p in pts], [p[1] for p in pts]
            strokes.append((min(xs), min(ys), max(xs), max(ys), pts))
        x0 += (width + gap) * cap
    reach = 80  # how far the aura is drawn

    def text(px, py):
        best = 1e9
        for bx0, by0, bx1, by1, pts in strokes:
            if px < bx0 - reach or px > bx1 + reach or py < by0 - reach or py > by1 + reach:
                continue
            for i in range(len(pts) - 1):
                best = min(best, segment(px, py, *pts[i], *pts[i + 1]))
        return best - half

    def streak(ax, ay, bx, by, thick):
        def dist(px, py):
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
            return math.hypot(px - ax - t * dx, py - ay - t * dy) - thick * (1 - (2 * t - 1) ** 2)
        return dist

    cyan = streak(70, 205, 910, 45, 13)
    magenta = streak(110, 40, 870, 210, 9)
    out = bytearray(w * h * 4)
    gold = vertical((255, 236, 140), (240, 128, 36), top, top + cap)
    for y in range(h):
        for x in range(w):
            px, py = x + 0.5, y + 0.5
            d = text(px, py)
            layers = [
                ((90, 200, 255), 0.55 * math.exp(-max(d, 0) / 9) if d > 0 else 0),
                ((110, 220, 255), cover(cyan(px, py)) * 0.85),
                ((255, 90, 200), cover(magenta(px, py)) * 0.75),
                ((48, 16, 8), cover(d - 5)),
                (gold(px, py), cover(d)),
                ((255, 250, 220), cover(d + half * 0.55) * 0.35 * max(0.0, 1 - (py - top) / (cap * 0.5))),
            ]
            r = g = b = a = 0.0
            for (cr, cg, cb), k in layers:
                if k <= 0:
                    continue
                na = k + a * (1 - k)
                r, g, b = ((cr * k + r * a * (1 - k)) / na, (cg * k + g * a * (1 - k)) / na,
                           (cb * k + b * a * (1 - k)) / na)
                a = na
            i = (y * w + x) * 4
            out[i:i + 4] = bytes((round(r), round(g), round(b), round(a * 255)))
    write_png(os.path.join(OUT, "logo.png"), (w, h), out)


if __name__ == "__main__":
    main()
