#!/usr/bin/env python3
"""Draws the sprites of the fighter-progression screens: the talent buttons and their nine
icons, the casino's prize wheel, pointer and slot faces, the conversion slots and tabs, the
fragment-shop tiles, the spin-ticket bundle and the lucky cards.

Same technique as gen_ui_sprites.py (signed-distance shapes with a soft one-pixel edge), whose
helpers it uses; the wheel is painted per pixel by its slice. Run from the repository root;
writes under assets/sprites/collection/.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_sprites import box, circle, cover, diamond, render, write_png  # noqa: E402
from gen_campaign_sprites import hue, ring, segment, star_shape, two_tone_box  # noqa: E402

OUT = os.path.join("assets", "sprites", "collection")

INK = (28, 24, 48, 255)
WHITE = (255, 255, 255, 255)
GOLD = (255, 205, 70, 255)
GOLD_DARK = (186, 124, 20, 255)


def save(name, size, layers):
    write_png(os.path.join(OUT, name + ".png"), size, render(size, layers))


def polygon(px, py, points):
    """Signed distance to a closed polygon (negative inside)."""
    d = float("inf")
    inside = False
    n = len(points)
    for i in range(n):
        ax, ay = points[i]
        bx, by = points[(i + 1) % n]
        vx, vy = bx - ax, by - ay
        wx, wy = px - ax, py - ay
        t = max(0.0, min(1.0, (wx * vx + wy * vy) / (vx * vx + vy * vy)))
        d = min(d, math.hypot(wx - vx * t, wy - vy * t))
        if (ay > py) != (by > py) and px < ax + (py - ay) * vx / vy:
            inside = not inside
    return -d if inside else d


# ------------------------------------------------------------------------ talent icons (64 x 64)

def icon_layers(kind, c):
    """The glyph of talent `kind` in colour c, centred in 64 x 64."""
    if kind == 0:  # strength: a heart
        return [(lambda x, y: min(circle(x, y, 24, 26, 11), circle(x, y, 40, 26, 11),
                                  polygon(x, y, [(14, 31), (50, 31), (32, 52)])), c)]
    if kind == 1:  # recover: a cross in a ring
        return [(lambda x, y: ring(x, y, 32, 32, 20, 3), c),
                (lambda x, y: min(box(x, y, 32, 32, 5, 14, 2), box(x, y, 32, 32, 14, 5, 2)), c)]
    if kind == 2:  # earnings: a stack of coins
        return [(lambda x, y, k=k: box(x, y, 32, 44 - k * 9, 16, 4.5, 4), c) for k in range(4)]
    if kind == 3:  # damage booster: a blade
        return [(lambda x, y: segment(x, y, 18, 46, 46, 18, 4), c),
                (lambda x, y: segment(x, y, 16, 36, 28, 48, 3), c),
                (lambda x, y: circle(x, y, 14, 50, 4), c)]
    if kind == 4:  # HP booster: a shield
        return [(lambda x, y: polygon(x, y, [(16, 16), (48, 16), (48, 32), (32, 52), (16, 32)]), c),
                (lambda x, y: min(box(x, y, 32, 30, 3, 9, 1), box(x, y, 32, 30, 9, 3, 1)), INK)]
    if kind == 5:  # energy: a bolt
        return [(lambda x, y: polygon(x, y, [(36, 8), (18, 36), (30, 36), (26, 56), (46, 26), (34, 26)]), c)]
    if kind == 6:  # special cooldown: an hourglass
        return [(lambda x, y: polygon(x, y, [(18, 12), (46, 12), (34, 32), (46, 52), (18, 52), (30, 32)]), c),
                (lambda x, y: box(x, y, 32, 12, 16, 2.5, 1), c), (lambda x, y: box(x, y, 32, 52, 16, 2.5, 1), c)]
    if kind == 7:  # ultimate cooldown: a star
        return [(lambda x, y: star_shape(x, y, 32, 33, 22, 9), c)]
    return [(lambda x, y: circle(x, y, 32, 32, 19), c),  # power: a burst
            (lambda x, y: star_shape(x, y, 32, 32, 27, 14, points=8), c),
            (lambda x, y: circle(x, y, 32, 32, 8), WHITE)]


TALENT_HUES = [0.0, 0.33, 0.13, 0.03, 0.58, 0.16, 0.75, 0.85, 0.08]


def talent_art():
    for k in range(9):
        save("talent_icon_%d" % k, (64, 64), icon_layers(k, hue(TALENT_HUES[k], 0.7, 1.0)))
        save("talent_icon_%d_locked" % k, (64, 64), icon_layers(k, (96, 100, 124, 255)))
    for name, rim, face in (("talent_bg", (70, 84, 150, 255), (38, 46, 92, 255)),
                            ("talent_bg_click", GOLD_DARK, (120, 84, 20, 255))):
        save(name, (96, 96), [(lambda x, y: circle(x, y, 48, 48, 46), rim), (lambda x, y: circle(x, y, 48, 48, 40), face)])
    save("level_badge", (32, 32), [(lambda x, y: circle(x, y, 16, 16, 15), GOLD), (lambda x, y: circle(x, y, 16, 16, 12), GOLD_DARK)])


# ------------------------------------------------------------------------------------ buttons

def buttons():
    colours = {
        "button_gold": (GOLD_DARK, GOLD),
        "button_grey": ((80, 80, 92, 255), (140, 140, 150, 255)),
        "button_blue": ((30, 80, 160, 255), (70, 150, 240, 255)),
        "button_violet": ((90, 40, 150, 255), (160, 90, 230, 255)),
        "button_green": ((30, 120, 50, 255), (80, 200, 100, 255)),
    }
    for name, (rim, face) in colours.items():
        save(name, (220, 72), two_tone_box(110, 38, 106, 32, 14, 4, 3, rim, face))
    save("close", (56, 56), [(lambda x, y: circle(x, y, 28, 28, 26), (200, 66, 76, 255)),
                             (lambda x, y: segment(x, y, 19, 19, 37, 37, 3.5), WHITE),
                             (lambda x, y: segment(x, y, 37, 19, 19, 37, 3.5), WHITE)])
    save("tab_on", (200, 56), two_tone_box(100, 30, 96, 24, 10, 3, 2, GOLD_DARK, GOLD))
    save("tab_off", (200, 56), two_tone_box(100, 30, 96, 24, 10, 3, 2, (40, 50, 90, 255), (70, 84, 140, 255)))
    save("video", (48, 48), [(lambda x, y: box(x, y, 24, 24, 20, 15, 5), (220, 60, 60, 255)),
                             (lambda x, y: polygon(x, y, [(19, 15), (19, 33), (33, 24)]), WHITE)])


# -------------------------------------------------------------------------------- the wheels

SLICE_COLOURS = [hue(0.58, 0.55, 0.95), hue(0.78, 0.5, 0.9), hue(0.58, 0.55, 0.95), hue(0.78, 0.5, 0.9),
                 hue(0.58, 0.55, 0.95), hue(0.78, 0.5, 0.9), hue(0.58, 0.55, 0.95), hue(0.12, 0.7, 1.0)]


def wheel(name, size, colours):
    """An eight-slice wheel; slice k is centred at 45 k degrees clockwise from the top, so that
    turning the wheel to z = 45 k (counter-clockwise on screen) brings slice k under the pointer."""
    w = h = size
    c = size / 2
    out = bytearray(w * h * 4)
    for yy in range(h):
        for xx in range(w):
            px, py = xx + 0.5 - c, yy + 0.5 - c
            r = math.hypot(px, py)
            ang = math.degrees(math.atan2(px, -py)) % 360  # 0 at the top, growing clockwise
            k = int(((ang + 22.5) % 360) // 45)
            edge = c - 1.5
            a = cover(r - edge)
            if a <= 0:
                continue
            col = colours[k]
            if r > edge - size * 0.05:
                col = GOLD if r < edge - size * 0.012 else GOLD_DARK
            elif abs(((ang + 22.5) % 45) - 22.5) > 21.7 and r > size * 0.08:
                col = (250, 240, 220, 255)
            if r < size * 0.09:
                col = GOLD_DARK if r > size * 0.07 else GOLD
            i = (yy * w + xx) * 4
            out[i:i + 4] = bytes((col[0], col[1], col[2], round(255 * a)))
    write_png(os.path.join(OUT, name + ".png"), (w, h), out)


def wheel_art():
    wheel("wheel", 440, SLICE_COLOURS)
    wheel("wheel_small", 320, [hue(0.1 + 0.05 * (k % 2), 0.6, 1.0) for k in range(8)])
    save("pointer", (60, 72), [(lambda x, y: polygon(x, y, [(8, 6), (52, 6), (30, 66)]), GOLD_DARK),
                               (lambda x, y: polygon(x, y, [(14, 10), (46, 10), (30, 56)]), (230, 60, 60, 255))])
    save("fighter_random", (72, 72), [(lambda x, y: box(x, y, 36, 36, 26, 32, 6), (60, 50, 110, 255)),
                                      (lambda x, y: box(x, y, 36, 36, 22, 28, 5), (120, 100, 210, 255)),
                                      (lambda x, y: ring(x, y, 36, 30, 9, 3.5) if y < 34 or x > 36 else 99, WHITE),
                                      (lambda x, y: box(x, y, 38, 44, 3, 5, 1), WHITE),
                                      (lambda x, y: circle(x, y, 38, 55, 3.2), WHITE)])
    save("ticket_bundle", (160, 120), [
        (lambda x, y, k=k: box(x, y, 64 + 14 * k, 64 - 8 * k, 46, 28, 6), hue(0.13, 0.6 - 0.1 * k, 1.0)) for k in range(3)
    ] + [(lambda x, y: star_shape(x, y, 92, 48, 14, 6), (200, 60, 60, 255))])
    save("panel_glow", (128, 128), [(lambda x, y: circle(x, y, 64, 64, 62), (255, 220, 120, 60)),
                                    (lambda x, y: circle(x, y, 64, 64, 40), (255, 230, 150, 90))])


# ---------------------------------------------------------------------------- cards and tiles

def cards():
    save("slot_empty", (150, 190), [(lambda x, y: box(x, y, 75, 95, 72, 92, 12), (90, 104, 170, 255)),
                                    (lambda x, y: box(x, y, 75, 95, 66, 86, 9), (30, 38, 74, 255)),
                                    (lambda x, y: min(box(x, y, 75, 95, 4, 20, 2), box(x, y, 75, 95, 20, 4, 2)), (90, 104, 170, 255))])
    save("slot_frame", (160, 200), [(lambda x, y: abs(box(x, y, 80, 100, 76, 96, 14)) - 3, GOLD)])
    save("card_select", (40, 40), [(lambda x, y: circle(x, y, 20, 20, 18), (60, 180, 90, 255)),
                                   (lambda x, y: segment(x, y, 11, 21, 18, 28, 3), WHITE),
                                   (lambda x, y: segment(x, y, 18, 28, 30, 13, 3), WHITE)])
    save("arrow", (96, 64), [(lambda x, y: polygon(x, y, [(6, 22), (56, 22), (56, 8), (90, 32), (56, 56), (56, 42), (6, 42)]), GOLD)])
    save("tile", (180, 240), [(lambda x, y: box(x, y, 90, 120, 88, 118, 14), (60, 72, 130, 255)),
                              (lambda x, y: box(x, y, 90, 120, 82, 112, 11), (28, 34, 66, 255))])
    save("tile_sold", (180, 240), [(lambda x, y: box(x, y, 90, 120, 88, 118, 14), (70, 70, 80, 255)),
                                   (lambda x, y: box(x, y, 90, 120, 82, 112, 11), (40, 40, 48, 255))])
    save("sold_stamp", (120, 56), [(lambda x, y: abs(box(x, y, 60, 28, 56, 24, 8)) - 3, (230, 70, 70, 255))])
    save("price_bg", (150, 46), [(lambda x, y: box(x, y, 75, 23, 73, 21, 10), (20, 24, 44, 220))])
    save("card_back", (150, 200), [(lambda x, y: box(x, y, 75, 100, 72, 97, 12), GOLD_DARK),
                                   (lambda x, y: box(x, y, 75, 100, 66, 91, 9), (90, 40, 140, 255)),
                                   (lambda x, y: diamond(x, y, 75, 100, 34, 48), (150, 90, 210, 255)),
                                   (lambda x, y: star_shape(x, y, 75, 100, 22, 9), GOLD)])
    save("card_front", (150, 200), [(lambda x, y: box(x, y, 75, 100, 72, 97, 12), GOLD),
                                    (lambda x, y: box(x, y, 75, 100, 66, 91, 9), (36, 44, 84, 255))])
    save("tick", (44, 44), [(lambda x, y: circle(x, y, 22, 22, 20), GOLD),
                            (lambda x, y: segment(x, y, 12, 23, 19, 30, 3.5), INK),
                            (lambda x, y: segment(x, y, 19, 30, 33, 14, 3.5), INK)])
    save("stone_slot", (110, 130), [(lambda x, y: box(x, y, 55, 65, 52, 62, 10), (80, 94, 160, 255)),
                                    (lambda x, y: box(x, y, 55, 65, 47, 57, 8), (30, 38, 74, 255))])
    save("panel", (64, 64), [(lambda x, y: box(x, y, 32, 32, 31, 31, 12), (40, 50, 96, 255)),
                             (lambda x, y: box(x, y, 32, 32, 28, 28, 10), (26, 32, 64, 255))])
    save("bar_back", (120, 16), [(lambda x, y: box(x, y, 60, 8, 59, 7, 7), (10, 12, 24, 255))])


# Sprites drawn in nine slices have their borders beside them, in pixels: left, bottom, right, top.
SLICES = {"panel": (24, 24, 24, 24)}


def main():
    os.makedirs(OUT, exist_ok=True)
    talent_art()
    buttons()
    wheel_art()
    cards()
    with open(os.path.join(OUT, "slices.json"), "w") as f:
        json.dump({k: list(v) for k, v in sorted(SLICES.items())}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
