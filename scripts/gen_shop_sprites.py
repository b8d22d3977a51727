#!/usr/bin/env python3
"""Draws the shop's sprites: gem and coin piles by pack size, the free-video and price buttons,
the tab icons, the pack item icons (no ads, revival, a joining fighter), the banner of the gem
panel (normal and double-gem sale), the clock, the arrows and the sale ribbon.

Same technique as gen_ui_sprites.py (signed-distance shapes with a soft one-pixel edge), whose
helpers it uses. Run from the repository root; writes under assets/sprites/shop/.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_sprites import box, circle, diamond, render, write_png  # noqa: E402

OUT = os.path.join("assets", "sprites", "shop")


def save(name, size, layers):
    write_png(os.path.join(OUT, name + ".png"), size, render(size, layers))


def ring(px, py, cx, cy, r, width):
    return abs(circle(px, py, cx, cy, r)) - width


def segment(px, py, ax, ay, bx, by, r):
    vx, vy = bx - ax, by - ay
    wx, wy = px - ax, py - ay
    t = max(0.0, min(1.0, (wx * vx + wy * vy) / (vx * vx + vy * vy)))
    return math.hypot(wx - vx * t, wy - vy * t) - r


def triangle(px, py, a, b, c):
    """Distance-like value to a triangle (negative inside)."""
    def edge(p, q):
        ex, ey = q[0] - p[0], q[1] - p[1]
        n = math.hypot(ex, ey)
        return ((px - p[0]) * ey - (py - p[1]) * ex) / n
    d = max(edge(a, b), edge(b, c), edge(c, a))
    # Orientation: flip when the corners run the other way.
    area = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
    return d if area > 0 else max(-edge(a, b), -edge(b, c), -edge(c, a))


def gem(cx, cy, s):
    """One cut gem of half width s."""
    return [
        (lambda x, y: diamond(x, y, cx, cy, s, s * 1.12), (26, 118, 170, 255)),
        (lambda x, y: diamond(x, y, cx, cy, s * 0.82, s * 0.94), (96, 222, 252, 255)),
        (lambda x, y: diamond(x, y, cx - s * 0.26, cy - s * 0.3, s * 0.26, s * 0.3), (228, 250, 255, 230)),
    ]


def coin(cx, cy, r):
    return [
        (lambda x, y: circle(x, y, cx, cy, r), (170, 112, 18, 255)),
        (lambda x, y: circle(x, y, cx, cy, r * 0.86), (250, 198, 54, 255)),
        (lambda x, y: ring(x, y, cx, cy, r * 0.55, r * 0.07), (200, 140, 30, 255)),
        (lambda x, y: box(x, y, cx - r * 0.2, cy - r * 0.28, r * 0.1, r * 0.2, r * 0.08), (255, 238, 160, 210)),
    ]


# Where the pieces of each pile size sit, in a 128 x 128 frame (x, y, size), back to front.
PILES = [
    [(64, 70, 30)],
    [(46, 78, 24), (82, 78, 24), (64, 56, 26)],
    [(36, 86, 20), (64, 88, 22), (92, 86, 20), (50, 62, 22), (78, 62, 22), (64, 40, 22)],
    [(28, 92, 18), (52, 94, 19), (76, 94, 19), (100, 92, 18), (40, 72, 19), (64, 72, 20), (88, 72, 19),
     (52, 52, 19), (76, 52, 19), (64, 32, 19)],
    [(20, 96, 16), (42, 98, 17), (64, 99, 18), (86, 98, 17), (108, 96, 16), (30, 80, 17), (52, 80, 18),
     (76, 80, 18), (98, 80, 17), (40, 62, 17), (64, 62, 18), (88, 62, 17), (52, 44, 17), (76, 44, 17),
     (64, 26, 17)],
]


def pile(piece, places):
    layers = []
    for (x, y, s) in places:
        layers += piece(x, y, s)
    return layers


def button(name, rim, face, size=(192, 72)):
    w, h = size
    save(name, size, [
        (lambda x, y: box(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, 16), rim),
        (lambda x, y: box(x, y, w / 2, h / 2 - 3, w / 2 - 5, h / 2 - 6, 13), face),
        (lambda x, y: box(x, y, w / 2, h * 0.3, w / 2 - 14, h * 0.1, 6), tuple(min(255, c + 40) for c in face[:3]) + (90,)),
    ])


def main():
    os.makedirs(OUT, exist_ok=True)
    for i, places in enumerate(PILES):
        save("gems_%d" % (i + 1), (128, 128), pile(gem, places))
        save("coins_%d" % (i + 1), (128, 128), pile(coin, places))

    button("button_price", (30, 70, 150, 255), (70, 140, 235, 255))
    button("button_free", (150, 96, 10, 255), (250, 190, 50, 255))
    button("button_plain", (50, 58, 90, 255), (88, 100, 150, 255))
    button("button_buy", (36, 116, 56, 255), (78, 190, 98, 255))
    button("button_purple", (90, 40, 140, 255), (160, 90, 230, 255))
    # The gem pack's background, normal and doubled.
    save("pack_card", (160, 200), [
        (lambda x, y: box(x, y, 80, 100, 79, 99, 18), (60, 80, 150, 255)),
        (lambda x, y: box(x, y, 80, 100, 75, 95, 15), (34, 46, 96, 255)),
    ])
    save("pack_card_x2", (160, 200), [
        (lambda x, y: box(x, y, 80, 100, 79, 99, 18), (240, 180, 60, 255)),
        (lambda x, y: box(x, y, 80, 100, 75, 95, 15), (96, 44, 110, 255)),
        (lambda x, y: box(x, y, 80, 40, 70, 28, 12), (140, 70, 150, 160)),
    ])

    # A clock: the free video waits.
    save("clock", (48, 48), [
        (lambda x, y: circle(x, y, 24, 24, 20), (60, 70, 100, 255)),
        (lambda x, y: circle(x, y, 24, 24, 17), (235, 240, 250, 255)),
        (lambda x, y: segment(x, y, 24, 24, 24, 12, 2), (40, 46, 70, 255)),
        (lambda x, y: segment(x, y, 24, 24, 32, 28, 2), (40, 46, 70, 255)),
    ])
    # A play triangle on a film frame: free with a video.
    save("video", (48, 48), [
        (lambda x, y: box(x, y, 24, 24, 21, 16, 5), (40, 40, 60, 255)),
        (lambda x, y: box(x, y, 24, 24, 18, 13, 4), (240, 80, 90, 255)),
        (lambda x, y: triangle(x, y, (19, 15), (19, 33), (33, 24)), (255, 255, 255, 255)),
    ])
    for name, flip in (("arrow_left", -1), ("arrow_right", 1)):
        save(name, (64, 64), [
            (lambda x, y, f=flip: circle(x, y, 32, 32, 30), (30, 40, 80, 230)),
            (lambda x, y, f=flip: triangle(x, y, (32 - 10 * f, 18), (32 - 10 * f, 46), (32 + 14 * f, 32)), (255, 220, 110, 255)),
        ])
    # The sale ribbon: a red banner with cut ends.
    save("ribbon", (128, 44), [
        (lambda x, y: max(box(x, y, 64, 22, 62, 18, 4), -triangle(x, y, (0, 4), (0, 40), (12, 22)),
                          -triangle(x, y, (128, 4), (128, 40), (116, 22))), (170, 20, 40, 255)),
        (lambda x, y: max(box(x, y, 64, 22, 58, 14, 3), -triangle(x, y, (0, 4), (0, 40), (14, 22)),
                          -triangle(x, y, (128, 4), (128, 40), (114, 22))), (235, 60, 70, 255)),
    ])

    # Pack item icons.
    save("icon_noads", (64, 64), [
        (lambda x, y: box(x, y, 32, 30, 26, 20, 5), (60, 60, 80, 255)),
        (lambda x, y: box(x, y, 32, 30, 22, 16, 3), (120, 200, 250, 255)),
        (lambda x, y: box(x, y, 32, 54, 10, 3, 1), (60, 60, 80, 255)),
        (lambda x, y: ring(x, y, 32, 30, 20, 3.5), (230, 40, 50, 255)),
        (lambda x, y: segment(x, y, 18, 16, 46, 44, 3.5), (230, 40, 50, 255)),
    ])
    save("icon_revival", (64, 64), [
        (lambda x, y: min(circle(x, y, 22, 24, 13), circle(x, y, 42, 24, 13),
                          triangle(x, y, (10, 30), (54, 30), (32, 56))), (180, 30, 60, 255)),
        (lambda x, y: min(circle(x, y, 22, 24, 10), circle(x, y, 42, 24, 10),
                          triangle(x, y, (14, 30), (50, 30), (32, 52))), (250, 80, 110, 255)),
        (lambda x, y: min(box(x, y, 32, 32, 3, 10, 1), box(x, y, 32, 32, 10, 3, 1)), (255, 255, 255, 255)),
    ])
    save("icon_fighter", (64, 64), [
        (lambda x, y: circle(x, y, 32, 32, 30), (50, 60, 110, 255)),
        (lambda x, y: circle(x, y, 32, 24, 11), (250, 214, 170, 255)),
        (lambda x, y: max(circle(x, y, 32, 62, 22), y - 60), (230, 90, 60, 255)),
        (lambda x, y: max(circle(x, y, 32, 20, 13), y - 18), (60, 40, 30, 255)),
        (lambda x, y: ring(x, y, 32, 32, 29, 2), (255, 220, 110, 255)),
    ])
    # Tab icons: a gift box (packs), a chest (chests), a shard (fragments).
    save("tab_packs", (64, 64), [
        (lambda x, y: box(x, y, 32, 40, 22, 16, 3), (200, 50, 80, 255)),
        (lambda x, y: box(x, y, 32, 24, 25, 6, 2), (230, 80, 110, 255)),
        (lambda x, y: box(x, y, 32, 36, 4, 20, 1), (255, 220, 90, 255)),
        (lambda x, y: min(ring(x, y, 24, 13, 6, 2.2), ring(x, y, 40, 13, 6, 2.2)), (255, 220, 90, 255)),
    ])
    save("tab_chest", (64, 64), [
        (lambda x, y: box(x, y, 32, 40, 24, 14, 3), (120, 70, 30, 255)),
        (lambda x, y: max(circle(x, y, 32, 30, 24), y - 28), (150, 92, 46, 255)),
        (lambda x, y: min(box(x, y, 18, 38, 3, 16, 1), box(x, y, 46, 38, 3, 16, 1)), (190, 196, 210, 255)),
        (lambda x, y: box(x, y, 32, 30, 5, 6, 1), (250, 210, 90, 255)),
    ])
    save("tab_shards", (64, 64), [
        (lambda x, y: triangle(x, y, (14, 44), (30, 10), (38, 40)), (110, 90, 220, 255)),
        (lambda x, y: triangle(x, y, (34, 52), (44, 16), (54, 46)), (160, 130, 250, 255)),
    ])
    # The gem panel's banner: a heap of gems on a cushion, and its double-gem look.
    banner = [(lambda x, y: box(x, y, 110, 150, 100, 140, 24), (40, 54, 110, 255)),
              (lambda x, y: box(x, y, 110, 220, 90, 40, 20), (140, 40, 60, 255))]
    heap = [(70, 176, 26), (110, 180, 28), (150, 176, 26), (90, 142, 26), (130, 142, 26), (110, 108, 28)]
    save("banner_gems", (220, 300), banner + pile(gem, heap))
    sparks = [(lambda x, y, a=a: segment(x, y, 110 + 60 * math.cos(a), 130 + 60 * math.sin(a),
                                          110 + 96 * math.cos(a), 130 + 96 * math.sin(a), 4), (255, 220, 110, 255))
              for a in [i * math.pi / 4 for i in range(8)]]
    save("banner_gems_x2", (220, 300), [
        (lambda x, y: box(x, y, 110, 150, 100, 140, 24), (110, 30, 100, 255)),
        (lambda x, y: circle(x, y, 110, 130, 90), (200, 60, 150, 120)),
    ] + sparks + [(lambda x, y: box(x, y, 110, 220, 90, 40, 20), (240, 180, 60, 255))] + pile(gem, heap))
    # The chapter key pack's emblem: an epic key on a shield.
    save("chapter_pack", (128, 128), [
        (lambda x, y: max(box(x, y, 64, 52, 46, 40, 10), -triangle(x, y, (0, 92), (64, 126), (0, 126)),
                          -triangle(x, y, (128, 92), (64, 126), (128, 126))), (90, 50, 150, 255)),
        (lambda x, y: min(box(x, y, 64, 52, 40, 34, 8), triangle(x, y, (24, 84), (104, 84), (64, 116))), (150, 90, 220, 255)),
        (lambda x, y: ring(x, y, 50, 46, 14, 5), (255, 214, 90, 255)),
        (lambda x, y: segment(x, y, 60, 56, 90, 86, 5), (255, 214, 90, 255)),
        (lambda x, y: segment(x, y, 80, 76, 90, 66, 4), (255, 214, 90, 255)),
    ])
    # The supply pack: a crate with a gem and a coin.
    save("supply_pack", (128, 128), [
        (lambda x, y: box(x, y, 64, 80, 50, 36, 6), (120, 80, 40, 255)),
        (lambda x, y: box(x, y, 64, 80, 44, 30, 4), (176, 120, 64, 255)),
        (lambda x, y: min(box(x, y, 64, 80, 44, 4, 1), box(x, y, 64, 80, 4, 30, 1)), (120, 80, 40, 255)),
    ] + gem(46, 40, 20) + coin(84, 44, 20))
    # The starter and combo offers' art: a ribboned gift with a star.
    save("gift", (160, 160), [
        (lambda x, y: box(x, y, 80, 100, 54, 42, 6), (200, 50, 80, 255)),
        (lambda x, y: box(x, y, 80, 62, 60, 12, 4), (235, 80, 110, 255)),
        (lambda x, y: box(x, y, 80, 96, 8, 46, 2), (255, 214, 90, 255)),
        (lambda x, y: min(ring(x, y, 64, 40, 12, 4), ring(x, y, 96, 40, 12, 4)), (255, 214, 90, 255)),
    ])


if __name__ == "__main__":
    main()
