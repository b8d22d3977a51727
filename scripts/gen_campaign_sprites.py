#!/usr/bin/env python3
"""Draws the campaign road's sprites: the world map (level nodes, stars, marker, chapter emblems,
tabs), the team dialog (fight button, boosters) and the rewards (keys, stone, piggy jars).

Same technique as gen_ui_sprites.py (signed-distance shapes with a soft one-pixel edge), whose
helpers it uses. Run from the repository root; writes under assets/sprites/campaign/ and
assets/sprites/rewards/.
"""
import colorsys
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_sprites import box, circle, diamond, render, write_png  # noqa: E402

MAP = os.path.join("assets", "sprites", "campaign")
REWARDS = os.path.join("assets", "sprites", "rewards")


def save(folder, name, size, layers):
    write_png(os.path.join(folder, name + ".png"), size, render(size, layers))


def star_shape(px, py, cx, cy, outer, inner, points=5, turn=-math.pi / 2):
    """Distance-like value to a star polygon: negative inside (good enough for soft edges)."""
    dx, dy = px - cx, py - cy
    ang = math.atan2(dy, dx) - turn
    r = math.hypot(dx, dy)
    seg = math.pi / points
    a = (ang % (2 * seg)) - seg
    t = abs(a) / seg  # 0 at a tip, 1 between tips
    edge = outer + (inner - outer) * t
    return (r - edge) * 0.8


def ring(px, py, cx, cy, r, width):
    return abs(circle(px, py, cx, cy, r)) - width


def hue(h, s, v, a=255):
    r, g, b = colorsys.hsv_to_rgb(h, s, v)
    return (round(r * 255), round(g * 255), round(b * 255), a)


def segment(px, py, ax, ay, bx, by, r):
    """Distance to a thick line segment."""
    vx, vy = bx - ax, by - ay
    wx, wy = px - ax, py - ay
    t = max(0.0, min(1.0, (wx * vx + wy * vy) / (vx * vx + vy * vy)))
    return math.hypot(wx - vx * t, wy - vy * t) - r


def two_tone_box(cx, cy, hw, hh, r, inset, lift, rim, face):
    """A rounded box whose lighter face sits `lift` pixels up inside a darker rim: a pressable bar."""
    return [
        (lambda x, y: box(x, y, cx, cy, hw, hh, r), rim),
        (lambda x, y: box(x, y, cx, cy - lift, hw - inset, hh - inset, r - 2), face),
    ]


def padlock(cx, cy, s, body, shackle):
    return [
        (lambda x, y: ring(x, y, cx, cy - 5 * s, 9 * s, 2.6 * s) if y < cy - 2 * s else 99, shackle),
        (lambda x, y: box(x, y, cx, cy + 6 * s, 13 * s, 10 * s, 3 * s), body),
        (lambda x, y: circle(x, y, cx, cy + 4 * s, 2.6 * s), (40, 30, 20, 255)),
        (lambda x, y: box(x, y, cx, cy + 9 * s, 1.2 * s, 4 * s, 1), (40, 30, 20, 255)),
    ]


def key_layers(cx, cy, metal, dark):
    return [
        (lambda x, y: ring(x, y, cx - 12, cy - 10, 11, 4.5), dark),
        (lambda x, y: ring(x, y, cx - 12, cy - 10, 11, 3), metal),
        (lambda x, y: segment(x, y, cx - 4, cy - 2, cx + 20, cy + 22, 4.5), dark),
        (lambda x, y: segment(x, y, cx - 4, cy - 2, cx + 20, cy + 22, 3), metal),
        (lambda x, y: segment(x, y, cx + 12, cy + 14, cx + 20, cy + 6, 3), metal),
        (lambda x, y: segment(x, y, cx + 17, cy + 19, cx + 24, cy + 12, 3), metal),
    ]


def pig(size, body, shade, coin):
    w, h = size
    cx, cy = w / 2, h / 2 + 6
    return [
        (lambda x, y: circle(x, y, cx, cy, 54), shade),
        (lambda x, y: circle(x, y, cx, cy - 2, 51), body),
        (lambda x, y: box(x, y, cx - 28, cy + 46, 9, 12, 4), shade),
        (lambda x, y: box(x, y, cx + 28, cy + 46, 9, 12, 4), shade),
        (lambda x, y: star_shape(x, y, cx - 30, cy - 44, 14, 7, 3, math.pi / 2), shade),
        (lambda x, y: star_shape(x, y, cx + 30, cy - 44, 14, 7, 3, math.pi / 2), shade),
        (lambda x, y: box(x, y, cx + 46, cy + 4, 12, 13, 6), shade),
        (lambda x, y: circle(x, y, cx + 49, cy + 1, 2.6), (60, 30, 40, 255)),
        (lambda x, y: circle(x, y, cx + 49, cy + 8, 2.6), (60, 30, 40, 255)),
        (lambda x, y: circle(x, y, cx + 20, cy - 18, 4.5), (40, 25, 35, 255)),
        (lambda x, y: box(x, y, cx - 6, cy - 40, 14, 3, 1.5), (60, 30, 40, 255)),
        (lambda x, y: circle(x, y, cx - 6, cy - 52, 9), coin),
        (lambda x, y: ring(x, y, cx - 6, cy - 52, 6, 1), (255, 255, 255, 140)),
        (lambda x, y: circle(x, y, cx - 22, cy - 22, 10), (255, 255, 255, 60)),
    ]


def main():
    os.makedirs(MAP, exist_ok=True)
    os.makedirs(REWARDS, exist_ok=True)

    # --- level nodes ------------------------------------------------------------------------
    save(MAP, "node", (80, 80), [
        (lambda x, y: circle(x, y, 40, 41, 37), (20, 40, 90, 255)),
        (lambda x, y: circle(x, y, 40, 39, 34), (70, 140, 230, 255)),
        (lambda x, y: circle(x, y, 40, 39, 27), (40, 90, 180, 255)),
        (lambda x, y: circle(x, y, 32, 30, 9), (255, 255, 255, 70)),
    ])
    save(MAP, "node_boss", (80, 80), [
        (lambda x, y: star_shape(x, y, 40, 41, 39, 30, 8), (90, 20, 20, 255)),
        (lambda x, y: star_shape(x, y, 40, 40, 36, 27, 8), (220, 70, 50, 255)),
        (lambda x, y: circle(x, y, 40, 40, 22), (150, 30, 30, 255)),
        (lambda x, y: box(x, y, 40, 38, 12, 10, 6), (250, 230, 210, 255)),
        (lambda x, y: circle(x, y, 35, 37, 3.2), (120, 20, 20, 255)),
        (lambda x, y: circle(x, y, 45, 37, 3.2), (120, 20, 20, 255)),
        (lambda x, y: box(x, y, 40, 49, 7, 3, 1), (250, 230, 210, 255)),
    ])
    save(MAP, "boss_reward", (40, 40), [
        (lambda x, y: box(x, y, 20, 24, 15, 11, 3), (120, 60, 20, 255)),
        (lambda x, y: box(x, y, 20, 24, 13, 9, 2), (240, 170, 60, 255)),
        (lambda x, y: box(x, y, 20, 24, 2.5, 11, 0.5), (220, 50, 60, 255)),
        (lambda x, y: box(x, y, 20, 14, 15, 4, 2), (220, 50, 60, 255)),
        (lambda x, y: circle(x, y, 15, 8, 4), (220, 50, 60, 255)),
        (lambda x, y: circle(x, y, 25, 8, 4), (220, 50, 60, 255)),
    ])
    save(MAP, "star", (32, 32), [
        (lambda x, y: star_shape(x, y, 16, 17, 15, 7), (150, 90, 10, 255)),
        (lambda x, y: star_shape(x, y, 16, 17, 12.5, 5.8), (255, 210, 60, 255)),
    ])
    save(MAP, "star_hard", (32, 32), [
        (lambda x, y: star_shape(x, y, 16, 17, 15, 7), (90, 20, 70, 255)),
        (lambda x, y: star_shape(x, y, 16, 17, 12.5, 5.8), (240, 90, 200, 255)),
    ])
    def pin(x, y, r):
        tail = max((abs(x - 24) - (60 - y) * 0.55) * 0.85, 22 - y)
        return max(min(circle(x, y, 24, 22, r), tail - (20 - r)), -circle(x, y, 24, 22, 7))
    save(MAP, "marker", (48, 64), [
        (lambda x, y: pin(x, y, 20), (170, 90, 0, 255)),
        (lambda x, y: pin(x, y, 17), (255, 200, 40, 255)),
    ])
    save(MAP, "path_dot", (16, 16), [
        (lambda x, y: circle(x, y, 8, 8, 6), (230, 230, 255, 200)),
    ])
    save(MAP, "lock", (48, 48), padlock(24, 22, 1.1, (200, 200, 210, 255), (150, 150, 165, 255)))
    save(MAP, "select_ring", (120, 120), [
        (lambda x, y: ring(x, y, 60, 60, 54, 4), (255, 220, 90, 255)),
        (lambda x, y: ring(x, y, 60, 60, 48, 1.2), (255, 255, 255, 160)),
    ])
    # Ten chapter emblems: a shield of the chapter's own colour with a peak and a sun.
    for i in range(10):
        h = (0.58 + i * 0.097) % 1.0
        save(MAP, "chapter_%d" % (i + 1), (96, 96), [
            (lambda x, y: box(x, y, 48, 48, 44, 44, 18), hue(h, 0.7, 0.35)),
            (lambda x, y: box(x, y, 48, 47, 40, 40, 15), hue(h, 0.55, 0.85)),
            (lambda x, y: circle(x, y, 66, 32, 10), hue((h + 0.12) % 1, 0.35, 1.0)),
            (lambda x, y: max(box(x, y, 48, 47, 40, 40, 15),
                              (abs(x - 36) - (y - 40)) * 0.7), hue(h, 0.6, 0.55)),
            (lambda x, y: max(box(x, y, 48, 47, 40, 40, 15),
                              (abs(x - 64) - (y - 54)) * 0.7), hue(h, 0.65, 0.45)),
        ])

    # --- tabs and buttons ---------------------------------------------------------------------
    def tab(name, top, face, rim):
        save(MAP, name, (180, 60), [
            (lambda x, y: box(x, y, 90, 31, 88, 28, 14), top),
            (lambda x, y: box(x, y, 90, 29, 85, 25, 12), face),
            (lambda x, y: abs(box(x, y, 90, 29, 85, 25, 12)) - 1.2, rim),
        ])
    tab("tab_easy", (20, 70, 40, 255), (60, 140, 80, 255), (120, 200, 140, 150))
    tab("tab_easy_on", (30, 110, 50, 255), (90, 210, 110, 255), (255, 255, 255, 230))
    tab("tab_hard", (90, 20, 30, 255), (160, 50, 60, 255), (220, 120, 130, 150))
    tab("tab_hard_on", (130, 30, 40, 255), (230, 70, 80, 255), (255, 255, 255, 230))
    save(MAP, "tab_hard_lock", (180, 60), [
        (lambda x, y: box(x, y, 90, 31, 88, 28, 14), (50, 50, 60, 255)),
        (lambda x, y: box(x, y, 90, 29, 85, 25, 12), (100, 100, 115, 255)),
    ] + padlock(155, 27, 0.9, (210, 210, 220, 255), (160, 160, 175, 255)))
    save(MAP, "star_track", (72, 72), [
        (lambda x, y: circle(x, y, 36, 37, 34), (110, 70, 10, 255)),
        (lambda x, y: circle(x, y, 36, 35, 31), (70, 50, 120, 255)),
        (lambda x, y: star_shape(x, y, 36, 36, 22, 10), (255, 210, 60, 255)),
    ])
    save(MAP, "back", (64, 64), [
        (lambda x, y: circle(x, y, 32, 33, 30), (20, 30, 60, 255)),
        (lambda x, y: circle(x, y, 32, 31, 27), (70, 110, 200, 255)),
        (lambda x, y: segment(x, y, 22, 31, 40, 17, 4.5), (255, 255, 255, 255)),
        (lambda x, y: segment(x, y, 22, 31, 40, 45, 4.5), (255, 255, 255, 255)),
    ])
    save(MAP, "button_fight", (240, 84), two_tone_box(120, 44, 118, 38, 18, 4, 3, (120, 50, 0, 255), (250, 150, 30, 255)) + [
        (lambda x, y: box(x, y, 120, 28, 108, 14, 10), (255, 200, 90, 160)),
    ])
    save(MAP, "button_fight_grey", (240, 84), two_tone_box(120, 44, 118, 38, 18, 4, 3, (50, 50, 55, 255), (120, 120, 130, 255)))
    save(MAP, "booster_dmg", (64, 64), [
        (lambda x, y: circle(x, y, 32, 32, 30), (120, 30, 20, 255)),
        (lambda x, y: segment(x, y, 20, 46, 44, 18, 5), (230, 230, 240, 255)),
        (lambda x, y: segment(x, y, 16, 36, 30, 50, 3.5), (200, 150, 60, 255)),
        (lambda x, y: circle(x, y, 16, 50, 4), (200, 150, 60, 255)),
    ])
    save(MAP, "booster_hp", (64, 64), [
        (lambda x, y: circle(x, y, 32, 32, 30), (30, 100, 40, 255)),
        (lambda x, y: min(circle(x, y, 24, 26, 10), circle(x, y, 40, 26, 10),
                          (abs(x - 32) + (y - 26)) * 0.7 - 14 if y > 24 else 99), (240, 70, 90, 255)),
    ])
    save(MAP, "booster_ki", (64, 64), [
        (lambda x, y: circle(x, y, 32, 32, 30), (30, 60, 130, 255)),
        (lambda x, y: min(segment(x, y, 36, 10, 24, 34, 3.5), segment(x, y, 24, 34, 40, 32, 3.5),
                          segment(x, y, 40, 32, 28, 56, 3.5)), (255, 230, 80, 255)),
    ])
    save(MAP, "tick", (40, 40), [
        (lambda x, y: circle(x, y, 20, 20, 18), (30, 120, 50, 255)),
        (lambda x, y: min(segment(x, y, 11, 21, 18, 28, 3), segment(x, y, 18, 28, 30, 13, 3)), (255, 255, 255, 255)),
    ])
    save(MAP, "video", (48, 36), [
        (lambda x, y: box(x, y, 24, 18, 22, 16, 6), (30, 30, 40, 255)),
        (lambda x, y: max(abs(y - 18) - (x - 17) * 0.6, x - 33), (255, 255, 255, 255)),
    ])

    # --- rewards ------------------------------------------------------------------------------
    save(REWARDS, "key_common", (64, 64), key_layers(32, 32, (200, 205, 215, 255), (80, 85, 100, 255)))
    save(REWARDS, "key_epic", (64, 64), key_layers(32, 32, (250, 190, 60, 255), (140, 70, 10, 255)))
    save(REWARDS, "stone", (64, 64), [
        (lambda x, y: diamond(x, y, 32, 32, 24, 28), (80, 20, 120, 255)),
        (lambda x, y: diamond(x, y, 32, 32, 20, 24), (190, 90, 250, 255)),
        (lambda x, y: diamond(x, y, 26, 24, 6, 7), (245, 220, 255, 220)),
    ])
    save(REWARDS, "fragment", (64, 64), [
        (lambda x, y: box(x, y, 30, 32, 20, 26, 4), (60, 40, 110, 255)),
        (lambda x, y: max(box(x, y, 30, 32, 17, 23, 3), (y - 30) - (x - 30) * 0.6), (150, 110, 240, 255)),
        (lambda x, y: max(box(x, y, 38, 34, 17, 23, 3), -((y - 30) - (x - 30) * 0.6) + 3), (120, 85, 210, 255)),
        (lambda x, y: star_shape(x, y, 30, 26, 9, 4), (255, 230, 120, 255)),
    ])
    save(REWARDS, "bar_enough", (200, 24), two_tone_box(100, 12, 99, 11, 10, 2, 1, (30, 110, 50, 255), (90, 210, 110, 255)))
    save(REWARDS, "bar_short", (200, 24), two_tone_box(100, 12, 99, 11, 10, 2, 1, (140, 80, 10, 255), (250, 170, 50, 255)))
    # A soft radial glow: many faint discs, so no ring shows.
    save(REWARDS, "glow", (200, 200), [
        ((lambda r: lambda x, y: circle(x, y, 100, 100, r))(r), (255, 236, 160, 9)) for r in range(96, 10, -6)
    ])
    for rank, (body, shade, coin) in enumerate([
            ((235, 150, 170, 255), (190, 100, 125, 255), (250, 200, 60, 255)),
            ((200, 205, 220, 255), (140, 145, 165, 255), (250, 200, 60, 255)),
            ((250, 205, 80, 255), (200, 140, 30, 255), (255, 240, 170, 255))]):
        save(REWARDS, "piggy_%d" % (rank + 1), (160, 150), pig((160, 150), body, shade, coin))


if __name__ == "__main__":
    main()
