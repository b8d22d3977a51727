#!/usr/bin/env python3
"""Draws the sprites of the live-operations screens: the quests panel (medal, row buttons,
milestone boxes), the gifts dialog (gift cards and their states, calendar cells, the fighter
gift), and the battle pass (node stars, chests, the premium crown).

Same technique as gen_ui_sprites.py (signed-distance shapes with a soft one-pixel edge), whose
helpers it uses. Run from the repository root; writes under assets/sprites/liveops/.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_campaign_sprites import ring, segment, star_shape, two_tone_box  # noqa: E402
from gen_ui_sprites import box, circle, render, write_png  # noqa: E402

OUT = os.path.join("assets", "sprites", "liveops")


def save(name, size, layers):
    write_png(os.path.join(OUT, name + ".png"), size, render(size, layers))


def medal(cx, cy, s):
    return [
        (lambda x, y: max(box(x, y, cx - 7 * s, cy - 14 * s, 6 * s, 12 * s, 1), -(y - (cy - 26 * s))), (200, 40, 60, 255)),
        (lambda x, y: max(box(x, y, cx + 7 * s, cy - 14 * s, 6 * s, 12 * s, 1), -(y - (cy - 26 * s))), (40, 90, 200, 255)),
        (lambda x, y: circle(x, y, cx, cy + 4 * s, 16 * s), (150, 90, 10, 255)),
        (lambda x, y: circle(x, y, cx, cy + 3 * s, 14 * s), (250, 200, 60, 255)),
        (lambda x, y: star_shape(x, y, cx, cy + 4 * s, 9 * s, 4 * s), (255, 245, 190, 255)),
    ]


def gift_box(cx, cy, s, body, ribbon, lid):
    return [
        (lambda x, y: box(x, y, cx, cy + 6 * s, 20 * s, 15 * s, 3 * s), body),
        (lambda x, y: box(x, y, cx, cy - 10 * s, 23 * s, 6 * s, 3 * s), lid),
        (lambda x, y: box(x, y, cx, cy + 1 * s, 4 * s, 21 * s, 1), ribbon),
        (lambda x, y: ring(x, y, cx - 8 * s, cy - 21 * s, 6 * s, 2.2 * s), ribbon),
        (lambda x, y: ring(x, y, cx + 8 * s, cy - 21 * s, 6 * s, 2.2 * s), ribbon),
    ]


def chest(cx, cy, s, wood, band, glow):
    return [
        (lambda x, y: box(x, y, cx, cy + 6 * s, 26 * s, 16 * s, 3 * s), wood[0]),
        (lambda x, y: box(x, y, cx, cy + 6 * s, 23 * s, 13 * s, 2 * s), wood[1]),
        (lambda x, y: max(circle(x, y, cx, cy - 2 * s, 26 * s), y - (cy - 4 * s)), wood[0]),
        (lambda x, y: max(circle(x, y, cx, cy - 2 * s, 23 * s), y - (cy - 6 * s)), wood[1]),
        (lambda x, y: box(x, y, cx, cy - 4 * s, 27 * s, 2.5 * s, 1), band),
        (lambda x, y: box(x, y, cx - 15 * s, cy + 2 * s, 2.5 * s, 20 * s, 1), band),
        (lambda x, y: box(x, y, cx + 15 * s, cy + 2 * s, 2.5 * s, 20 * s, 1), band),
        (lambda x, y: box(x, y, cx, cy + 1 * s, 5 * s, 6 * s, 2 * s), glow),
    ]


def card(w, h, rim, face, top):
    return [
        (lambda x, y: box(x, y, w / 2, h / 2, w / 2 - 2, h / 2 - 2, 14), rim),
        (lambda x, y: box(x, y, w / 2, h / 2, w / 2 - 6, h / 2 - 6, 11), face),
        (lambda x, y: max(box(x, y, w / 2, h / 2, w / 2 - 6, h / 2 - 6, 11), y - h * 0.32), top),
    ]


def fighter(cx, cy, s, body, rim):
    """A fighter's silhouette in a guard stance."""
    return [
        (lambda x, y: circle(x, y, cx, cy - 20 * s, 10 * s), rim),
        (lambda x, y: circle(x, y, cx, cy - 20 * s, 8 * s), body),
        (lambda x, y: segment(x, y, cx, cy - 10 * s, cx, cy + 10 * s, 7 * s), body),
        (lambda x, y: segment(x, y, cx - 2 * s, cy - 6 * s, cx - 16 * s, cy - 12 * s, 3.5 * s), body),
        (lambda x, y: segment(x, y, cx + 2 * s, cy - 6 * s, cx + 14 * s, cy + 2 * s, 3.5 * s), body),
        (lambda x, y: circle(x, y, cx - 17 * s, cy - 13 * s, 4.5 * s), body),
        (lambda x, y: circle(x, y, cx + 15 * s, cy + 2 * s, 4.5 * s), body),
        (lambda x, y: segment(x, y, cx - 2 * s, cy + 10 * s, cx - 12 * s, cy + 28 * s, 4.5 * s), body),
        (lambda x, y: segment(x, y, cx + 2 * s, cy + 10 * s, cx + 12 * s, cy + 28 * s, 4.5 * s), body),
    ]


def chevron(cx, cy, colour):
    return [
        (lambda x, y: min(segment(x, y, cx - 6, cy - 10, cx + 5, cy, 3.5), segment(x, y, cx + 5, cy, cx - 6, cy + 10, 3.5)),
         colour),
    ]


def main():
    os.makedirs(OUT, exist_ok=True)
    # --- quests ----------------------------------------------------------------------------
    save("medal", (64, 64), medal(32, 36, 1.0))
    save("button_go", (170, 60), two_tone_box(85, 31, 82, 27, 14, 3, 2, (20, 60, 130, 255), (60, 130, 230, 255)))
    save("button_collect", (170, 60), two_tone_box(85, 31, 82, 27, 14, 3, 2, (150, 80, 0, 255), (250, 170, 30, 255)))
    save("button_done", (170, 60), two_tone_box(85, 31, 82, 27, 14, 3, 2, (50, 55, 70, 255), (100, 108, 130, 255)))
    save("milestone", (72, 72), gift_box(36, 40, 1.2, (70, 80, 120, 255), (130, 140, 180, 255), (90, 100, 145, 255)))
    save("milestone_open", (72, 72), gift_box(36, 40, 1.2, (220, 60, 80, 255), (255, 220, 90, 255), (240, 90, 100, 255)))
    save("row_bg", (760, 96), [
        (lambda x, y: box(x, y, 380, 48, 378, 46, 16), (40, 52, 96, 255)),
        (lambda x, y: box(x, y, 380, 48, 375, 43, 14), (28, 36, 70, 255)),
    ])
    save("tab_on", (220, 60), two_tone_box(110, 31, 107, 27, 14, 3, 2, (150, 90, 10, 255), (250, 200, 60, 255)))
    save("tab_off", (220, 60), two_tone_box(110, 31, 107, 27, 14, 3, 2, (30, 40, 80, 255), (60, 76, 130, 255)))

    # --- gifts -----------------------------------------------------------------------------
    save("gift", (96, 96), gift_box(48, 52, 1.6, (60, 150, 230, 255), (255, 220, 90, 255), (90, 180, 250, 255)))
    states = {
        "gift_bg_collected": ((40, 90, 50, 255), (60, 130, 70, 255), (80, 160, 90, 255)),
        "gift_bg_timer": ((40, 60, 120, 255), (60, 90, 170, 255), (80, 120, 210, 255)),
        "gift_bg_ready": ((160, 100, 10, 255), (240, 170, 40, 255), (255, 210, 90, 255)),
        "gift_bg_wait": ((40, 44, 60, 255), (64, 70, 92, 255), (80, 88, 112, 255)),
    }
    for name, (rim, face, top) in states.items():
        save(name, (140, 170), card(140, 170, rim, face, top))
    save("arrow_on", (32, 32), chevron(16, 16, (255, 220, 90, 255)))
    save("arrow_off", (32, 32), chevron(16, 16, (110, 118, 150, 255)))
    save("video", (48, 36), [
        (lambda x, y: box(x, y, 24, 18, 22, 16, 6), (200, 40, 50, 255)),
        (lambda x, y: max(abs(y - 18) * 1.1 + (x - 31) * 0.9, 17 - x), (255, 255, 255, 255)),
    ])
    save("clock", (32, 32), [
        (lambda x, y: circle(x, y, 16, 16, 14), (230, 235, 250, 255)),
        (lambda x, y: circle(x, y, 16, 16, 11.5), (50, 60, 100, 255)),
        (lambda x, y: min(segment(x, y, 16, 16, 16, 8, 1.8), segment(x, y, 16, 16, 22, 18, 1.8)), (230, 235, 250, 255)),
    ])
    save("free_bg", (220, 280), card(220, 280, (40, 80, 150, 255), (50, 100, 190, 255), (70, 130, 220, 255)))
    save("free_bg_black", (220, 280), card(220, 280, (24, 26, 34, 255), (40, 42, 52, 255), (50, 52, 64, 255)))
    save("cell_bg", (150, 200), card(150, 200, (40, 50, 90, 255), (52, 66, 120, 255), (66, 84, 150, 255)))
    save("cell_today", (150, 200), [
        (lambda x, y: abs(box(x, y, 75, 100, 72, 97, 16)) - 3, (255, 220, 90, 255)),
    ])
    save("cell_done", (150, 200), [
        (lambda x, y: box(x, y, 75, 100, 69, 94, 13), (10, 14, 30, 150)),
    ])
    save("fighter", (96, 96), [
        (lambda x, y: circle(x, y, 48, 48, 44), (90, 40, 120, 255)),
        (lambda x, y: circle(x, y, 48, 48, 40), (150, 80, 200, 255)),
    ] + fighter(48, 50, 1.1, (255, 235, 200, 255), (120, 60, 150, 255)))
    save("fighter_random", (96, 96), [
        (lambda x, y: circle(x, y, 48, 48, 44), (30, 90, 110, 255)),
        (lambda x, y: circle(x, y, 48, 48, 40), (60, 160, 190, 255)),
    ] + fighter(48, 50, 1.1, (20, 50, 70, 200), (20, 50, 70, 255)) + [
        (lambda x, y: ring(x, y, 62, 34, 9, 3) if not (x < 62 and y > 34) else 99, (255, 255, 255, 255)),
        (lambda x, y: segment(x, y, 62, 43, 62, 50, 3), (255, 255, 255, 255)),
        (lambda x, y: circle(x, y, 62, 58, 3), (255, 255, 255, 255)),
    ])

    # --- battle pass -------------------------------------------------------------------------
    save("star_off", (64, 64), [
        (lambda x, y: star_shape(x, y, 32, 34, 30, 14), (30, 36, 60, 255)),
        (lambda x, y: star_shape(x, y, 32, 34, 26, 12), (80, 90, 120, 255)),
    ])
    save("star_on", (64, 64), [
        (lambda x, y: star_shape(x, y, 32, 34, 30, 14), (150, 90, 10, 255)),
        (lambda x, y: star_shape(x, y, 32, 34, 26, 12), (255, 210, 60, 255)),
        (lambda x, y: star_shape(x, y, 30, 30, 10, 4.5), (255, 245, 190, 200)),
    ])
    save("chest_common", (72, 72), chest(36, 38, 1.1, ((90, 55, 25, 255), (170, 110, 55, 255)), (150, 155, 170, 255),
                                          (230, 230, 240, 255)))
    save("chest_epic", (72, 72), chest(36, 38, 1.1, ((70, 20, 90, 255), (140, 60, 190, 255)), (250, 190, 60, 255),
                                        (255, 240, 160, 255)))
    def spikes(x, y, grow):
        """Three spikes over a band: the crown's outline, `grow` pixels wider for the rim."""
        d = 99
        for tip in (10, 32, 54):
            d = min(d, max((abs(x - tip) * 1.6 + (y - 8)) * 0.5 - 7 - grow, y - 36 - grow))
        return min(d, box(x, y, 32, 34, 26 + grow, 8 + grow, 2))
    save("crown", (64, 48), [
        (lambda x, y: spikes(x, y, 2), (150, 90, 10, 255)),
        (lambda x, y: spikes(x, y, 0), (255, 210, 60, 255)),
    ] + [((lambda t: lambda x, y: circle(x, y, t, 8, 3.5))(t), (255, 245, 190, 255)) for t in (10, 32, 54)] + [
        (lambda x, y: circle(x, y, 32, 34, 3.5), (220, 50, 70, 255)),
    ])
    save("node_card", (132, 132), card(132, 132, (40, 50, 90, 255), (52, 66, 120, 255), (66, 84, 150, 255)))
    save("node_card_pass", (132, 132), card(132, 132, (120, 70, 10, 255), (150, 95, 30, 255), (185, 125, 45, 255)))


if __name__ == "__main__":
    main()
