#!/usr/bin/env python3
"""Draws the fighter collection's sprites: rank badges with their letters, card backgrounds by
rank (and greyed for locked fighters), soul stones by tier, and the small icons of the shop and
its dialogs. Shapes are signed-distance fields, as in gen_ui_sprites.py, whose PNG writer and
shapes this script shares.

Run from the repository root; writes under assets/sprites/heroes/.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_sprites import box, circle, write_png, render  # noqa: E402

OUT = os.path.join("assets", "sprites", "heroes")

RANKS = ["e", "D", "C", "B", "A", "AA", "S", "SS", "SSS"]
# Rank colours, weakest first: grey, green, teal, blue, violet, magenta, orange, red, gold.
RANK_COLOURS = [
    (140, 146, 160), (86, 178, 96), (48, 170, 170), (64, 120, 220), (150, 86, 220),
    (210, 70, 170), (240, 140, 40), (226, 60, 60), (250, 200, 60),
]
STONE_COLOURS = [(48, 170, 170), (64, 120, 220), (150, 86, 220), (210, 70, 170), (240, 140, 40),
                 (226, 60, 60), (250, 200, 60)]


def shade(c, k):
    return tuple(max(0, min(255, int(v * k))) for v in c)


def seg(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy or 1)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def strokes(lines, width):
    """Distance to a set of polylines drawn with round ends."""
    def d(px, py):
        best = 1e9
        for line in lines:
            for (ax, ay), (bx, by) in zip(line, line[1:]):
                best = min(best, seg(px, py, ax, ay, bx, by))
        return best - width / 2
    return d


def polygon(points):
    """Signed distance to a convex or concave polygon (even-odd inside test)."""
    def d(px, py):
        inside = False
        best = 1e9
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            best = min(best, seg(px, py, ax, ay, bx, by))
            if (ay > py) != (by > py) and px < (bx - ax) * (py - ay) / (by - ay) + ax:
                inside = not inside
        return -best if inside else best
    return d


def arc(cx, cy, rx, ry, a0, a1, n=10):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


# Letters on a unit cell (x right, y down), as polylines.
GLYPHS = {
    "E": [[(0.8, 0), (0, 0), (0, 1), (0.8, 1)], [(0, 0.5), (0.65, 0.5)]],
    "D": [[(0, 0), (0, 1)], [(0, 0), (0.4, 0)] + arc(0.4, 0.5, 0.45, 0.5, -90, 90) + [(0, 1)]],
    "C": [arc(0.5, 0.5, 0.48, 0.5, -45, -315, 14)],
    "B": [[(0, 0), (0, 1)], [(0, 0), (0.45, 0)] + arc(0.45, 0.25, 0.3, 0.25, -90, 90) + [(0, 0.5)],
          [(0, 0.5), (0.5, 0.5)] + arc(0.5, 0.75, 0.35, 0.25, -90, 90) + [(0, 1)]],
    "A": [[(0, 1), (0.45, 0), (0.9, 1)], [(0.2, 0.62), (0.7, 0.62)]],
    "S": [arc(0.45, 0.25, 0.4, 0.25, -30, -270, 10) + arc(0.45, 0.75, 0.4, 0.25, -90, 150, 10)],
}


def letters(text, cx, cy, height, width_px):
    """Strokes of a text centred at (cx, cy), each letter `height` tall."""
    glyph_w = height * 0.62
    gap = height * 0.16
    total = len(text) * glyph_w + (len(text) - 1) * gap
    scale = min(1.0, width_px / total)
    glyph_w, gap, height = glyph_w * scale, gap * scale, height * scale
    total = len(text) * glyph_w + (len(text) - 1) * gap
    x0, y0 = cx - total / 2, cy - height / 2
    lines = []
    for k, ch in enumerate(text):
        gx = x0 + k * (glyph_w + gap)
        for line in GLYPHS[ch]:
            lines.append([(gx + u * glyph_w, y0 + v * height) for u, v in line])
    return lines, max(2.0, height * 0.16)


def hexagon(cx, cy, r):
    return polygon([(cx + r * math.cos(math.radians(90 + 60 * i)), cy + r * math.sin(math.radians(90 + 60 * i)))
                    for i in range(6)])


def sprite(name, size, layers):
    write_png(os.path.join(OUT, name + ".png"), size, render(size, layers))


def rank_badges():
    s, c = 64, 32
    for rank, colour in zip(RANKS, RANK_COLOURS):
        text = rank.upper()
        lines, width = letters(text, c, c + 1, 26, 40)
        sprite("rank_" + rank, (s, s), [
            (hexagon(c, c, 31), shade(colour, 0.45) + (255,)),
            (hexagon(c, c, 27), colour + (255,)),
            (hexagon(c, c - 3, 21), shade(colour, 1.18) + (120,)),
            (strokes(lines, width + 3), (30, 24, 40, 200)),
            (strokes(lines, width), (255, 255, 255, 255)),
        ])


def card(name, colour, locked=False):
    w, h = 128, 160
    base = (96, 100, 112) if locked else colour
    sprite(name, (w, h), [
        (lambda x, y: box(x, y, 64, 80, 63, 79, 14), shade(base, 0.4) + (255,)),
        (lambda x, y: box(x, y, 64, 80, 59, 75, 11), shade(base, 0.8) + (255,)),
        (lambda x, y: box(x, y, 64, 58, 55, 49, 9), shade(base, 1.05) + (255,)),
        (lambda x, y: box(x, y, 64, 140, 55, 12, 6), shade(base, 0.55) + (255,)),
    ])


def stones():
    s, c = 64, 32
    for tier, colour in enumerate(STONE_COLOURS):
        outline = [(c, 4), (56, 22), (48, 58), (16, 58), (8, 22)]
        facet = [(c, 10), (48, 24), (c, 30), (16, 24)]
        sprite("stone_%d" % tier, (s, s), [
            (polygon(outline), shade(colour, 0.45) + (255,)),
            (polygon([(c, 8), (52, 23), (45, 54), (19, 54), (12, 23)]), colour + (255,)),
            (polygon(facet), shade(colour, 1.35) + (220,)),
            (lambda x, y: circle(x, y, 24, 18, 3), (255, 255, 255, 200)),
        ])


def icons():
    s, c = 64, 32
    sprite("lock", (48, 48), [
        (strokes([arc(24, 20, 10, 11, 180, 360, 12)], 6), (70, 74, 90, 255)),
        (lambda x, y: box(x, y, 24, 32, 15, 12, 4), (70, 74, 90, 255)),
        (lambda x, y: box(x, y, 24, 32, 12, 9, 3), (200, 204, 216, 255)),
        (lambda x, y: circle(x, y, 24, 31, 3), (70, 74, 90, 255)),
    ])
    sprite("arrow_up", (40, 40), [
        (polygon([(20, 2), (38, 20), (27, 20), (27, 38), (13, 38), (13, 20), (2, 20)]), (30, 120, 50, 255)),
        (polygon([(20, 6), (33, 18), (24, 18), (24, 35), (16, 35), (16, 18), (7, 18)]), (110, 230, 100, 255)),
    ])
    # Bar fills are cut to their share, so they are plain: a rounded end would be cut with them.
    sprite("bar_full", (8, 8), [(lambda x, y: -1, (250, 196, 52, 255))])
    sprite("bar_fill", (8, 8), [(lambda x, y: -1, (70, 170, 250, 255))])
    heart = lambda x, y: min(circle(x, y, 23, 25, 12), circle(x, y, 41, 25, 12),
                             polygon([(12, 31), (52, 31), (32, 54)])(x, y))
    sprite("icon_hp", (s, s), [(heart, (226, 60, 70, 255))])
    sprite("icon_speed", (s, s), [
        (polygon([(38, 4), (14, 36), (30, 36), (24, 60), (50, 26), (34, 26)]), (250, 210, 60, 255))])
    sprite("icon_ki", (s, s), [
        (lambda x, y: circle(x, y, c, c, 26), (40, 120, 220, 120)),
        (lambda x, y: circle(x, y, c, c, 18), (90, 190, 250, 255)),
        (lambda x, y: circle(x, y, c - 4, c - 5, 7), (230, 250, 255, 255)),
    ])
    sprite("icon_damage", (s, s), [
        (strokes([[(14, 50), (50, 14)]], 9), (200, 206, 220, 255)),
        (strokes([[(10, 40), (24, 54)]], 7), (150, 100, 50, 255)),
        (strokes([[(8, 56), (13, 51)]], 7), (150, 100, 50, 255)),
    ])
    for name, colour in (("icon_key_common", (190, 140, 70)), ("icon_key_epic", (170, 100, 240))):
        sprite(name, (s, s), [
            (lambda x, y: abs(circle(x, y, 20, 24, 11)) - 4, colour + (255,)),
            (strokes([[(30, 30), (54, 54)], [(44, 44), (50, 38)], [(50, 50), (56, 44)]], 7), colour + (255,)),
        ])
    sprite("icon_video", (s, s), [
        (lambda x, y: box(x, y, c, c, 28, 20, 8), (200, 50, 60, 255)),
        (polygon([(25, 20), (44, 32), (25, 44)]), (255, 255, 255, 255)),
    ])
    sprite("icon_fragment", (32, 32), [
        (polygon([(16, 2), (28, 12), (22, 30), (8, 26), (4, 10)]), (80, 60, 140, 255)),
        (polygon([(16, 6), (25, 13), (20, 26), (10, 23), (7, 12)]), (180, 150, 255, 255)),
    ])
    for name, colour in (("button_unlock", (110, 118, 140)), ("button_unlock_highlight", (240, 150, 40)),
                         ("button_blue", (60, 120, 210)), ("button_violet", (140, 80, 210))):
        sprite(name, (s, s), [
            (lambda x, y: box(x, y, c, c, 30, 30, 12), shade(colour, 0.55) + (255,)),
            (lambda x, y: box(x, y, c, c - 1, 28, 27, 10), colour + (255,)),
        ])


def portraits():
    """Stand-ins where a fighter's own art is missing: a silhouette and two skill icons."""
    w, h = 96, 104
    sprite("portrait_default", (w, h), [
        (lambda x, y: box(x, y, 48, 52, 47, 51, 10), (40, 48, 84, 255)),
        (lambda x, y: circle(x, y, 48, 38, 17), (120, 132, 176, 255)),
        (lambda x, y: box(x, y, 48, 92, 30, 22, 14), (120, 132, 176, 255)),
    ])
    s, c = 64, 32
    sprite("skill_beam", (s, s), [
        (lambda x, y: box(x, y, c, c, 30, 30, 10), (40, 70, 140, 255)),
        (strokes([[(12, 44), (52, 20)]], 10), (120, 220, 255, 255)),
        (lambda x, y: circle(x, y, 14, 43, 8), (230, 250, 255, 255)),
    ])
    sprite("skill_ultimate", (s, s), [
        (lambda x, y: box(x, y, c, c, 30, 30, 10), (110, 50, 130, 255)),
        (lambda x, y: circle(x, y, c, c, 17), (250, 170, 60, 255)),
        (lambda x, y: circle(x, y, c, c, 9), (255, 240, 200, 255)),
    ])


def main():
    os.makedirs(OUT, exist_ok=True)
    portraits()
    rank_badges()
    for rank, colour in zip(RANKS, RANK_COLOURS):
        card("card_" + rank, colour)
        card("card_locked_" + rank, colour, locked=True)
    card("card_coin", (220, 170, 50))
    card("card_gem", (60, 190, 230))
    stones()
    icons()


if __name__ == "__main__":
    main()
