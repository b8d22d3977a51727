#!/usr/bin/env python3
"""Draws the art of the arena, tournament and PvP screens and writes the portrait list.

- assets/sprites/chars/fighter_NN.png: one portrait per row of the fighter table (heroes at each
  rank, enemies, bosses), and assets/Managers/GameManager.json listing them as `spriteChars`;
- assets/sprites/Flags/<code>.png: one simplified flag per country of assets/dataFlag.json;
- assets/sprites/arena/: the ten boss pictures, the lock mark, the boss-mode reward marks;
- assets/sprites/pvp/: the countdown digits 9..0, the podium badges, the searching portrait;
- assets/sprites/tournament/: the bracket's slot backgrounds and the champion frame;
- assets/sprites/campaign/track_*.png: the star track's progress bars.

Shapes are signed-distance fields (scripts/gen_ui_sprites.py). Run from the repository root:
    python3 scripts/gen_arena_sprites.py
Everything is derived from the tables and this file, so the output only changes when they do.
"""
import hashlib
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ui_sprites import box, circle, diamond, render, write_png  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
SPRITES = os.path.join(ROOT, "sprites")

RANK_COLOURS = {  # frame colour per rank name
    "e": (150, 150, 160), "D": (110, 180, 110), "C": (80, 170, 210), "B": (90, 110, 230),
    "A": (170, 90, 220), "AA": (220, 80, 160), "S": (235, 150, 40), "SS": (240, 200, 60), "SSS": (255, 90, 70),
}
RANKS = ["e", "D", "C", "B", "A", "AA", "S", "SS", "SSS"]


def out(folder, name, size, layers):
    path = os.path.join(SPRITES, folder, name + ".png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    opaque = [(dist, tuple(colour) + (255,) * (4 - len(colour))) for dist, colour in layers]
    write_png(path, size, render(size, opaque))


def shade(rgb, k):
    return tuple(max(0, min(255, round(v * k))) for v in rgb)


def palette(seed_text):
    """Two colours drawn from a name: stable, and different for different names."""
    h = hashlib.sha256(seed_text.encode()).digest()

    def hsv(hue, s, v):
        i = int(hue * 6) % 6
        f = hue * 6 - int(hue * 6)
        p, q, t = v * (1 - s), v * (1 - f * s), v * (1 - (1 - f) * s)
        r, g, b = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i]
        return (round(r * 255), round(g * 255), round(b * 255))

    return hsv(h[0] / 255, 0.55 + h[1] / 1020, 0.75 + h[2] / 1100), hsv(h[3] / 255, 0.45 + h[4] / 900, 0.55 + h[5] / 800)


def star(px, py, cx, cy, r, rf=0.45):
    """Signed distance to a five-pointed star of outer radius r, one point up."""
    x, y = abs(px - cx), cy - py
    k1x, k1y = 0.809016994375, -0.587785252292
    for kx, ky in ((k1x, k1y), (-k1x, k1y)):
        d = 2.0 * max(kx * x + ky * y, 0.0)
        x, y = x - d * kx, y - d * ky
    x = abs(x)
    y -= r
    bax, bay = rf * -k1y, rf * k1x - 1.0
    h = max(0.0, min(r, (x * bax + y * bay) / (bax * bax + bay * bay)))
    dist = math.hypot(x - bax * h, y - bay * h)
    return dist if y * bax - x * bay > 0 else -dist


def triangle_up(px, py, cx, top, half, height):
    """Negative inside an upward spike with its tip at (cx, top)."""
    t = (py - top) / height
    if t < 0 or t > 1:
        return 3.0 + abs(t) * height
    return abs(px - cx) - half * t


# ------------------------------------------------------------------------------- portraits

def hero_portrait(name, key, rank, skin, size=128):
    c = size / 2
    frame = RANK_COLOURS.get(rank, (140, 140, 140))
    hair, outfit = palette(skin)
    tones = [(255, 224, 196), (241, 194, 155), (224, 172, 128), (198, 134, 90), (141, 85, 54), (250, 210, 170)]
    skin_tone = tones[int(hashlib.sha256((key + "skin").encode()).hexdigest(), 16) % len(tones)]
    style = int(hashlib.sha256(key.encode()).hexdigest(), 16) % 4
    layers = [
        (lambda x, y: box(x, y, c, c, c - 1, c - 1, 16), shade(frame, 0.55)),
        (lambda x, y: box(x, y, c, c, c - 5, c - 5, 13), shade(frame, 0.95)),
        (lambda x, y: box(x, y, c, c, c - 9, c - 9, 11), (28, 32, 56, 255)),
        # shoulders and outfit
        (lambda x, y: box(x, y, c, size - 10, 40, 26, 18), outfit + (255,)),
        (lambda x, y: box(x, y, c, size - 22, 10, 8, 4), skin_tone + (255,)),
        # head
        (lambda x, y: circle(x, y, c, c - 4, 27), skin_tone + (255,)),
    ]
    if style == 0:  # spikes
        for dx in (-22, -11, 0, 11, 22):
            layers.append((lambda x, y, dx=dx: triangle_up(x, y, c + dx, c - 50, 10, 26), hair + (255,)))
        layers.append((lambda x, y: max(circle(x, y, c, c - 10, 28), y - (c - 16)), hair + (255,)))
    elif style == 1:  # cap of hair with a fringe
        layers.append((lambda x, y: max(circle(x, y, c, c - 8, 30), y - (c - 14)), hair + (255,)))
        layers.append((lambda x, y: box(x, y, c - 12, c - 16, 12, 6, 5), hair + (255,)))
    elif style == 2:  # long hair framing the face
        layers.insert(4, (lambda x, y: box(x, y, c, c + 4, 33, 30, 16), hair + (255,)))
        layers.append((lambda x, y: max(circle(x, y, c, c - 8, 30), y - (c - 16)), hair + (255,)))
    else:  # a topknot and band
        layers.append((lambda x, y: circle(x, y, c, c - 38, 10), hair + (255,)))
        layers.append((lambda x, y: max(circle(x, y, c, c - 8, 29), y - (c - 18)), hair + (255,)))
        layers.append((lambda x, y: box(x, y, c, c - 18, 27, 3, 2), shade(frame, 1.1) + (255,)))
    # eyes and mouth
    layers += [
        (lambda x, y: circle(x, y, c - 10, c - 2, 4), (20, 20, 30, 255)),
        (lambda x, y: circle(x, y, c + 10, c - 2, 4), (20, 20, 30, 255)),
        (lambda x, y: circle(x, y, c - 9, c - 3, 1.4), (255, 255, 255, 255)),
        (lambda x, y: circle(x, y, c + 11, c - 3, 1.4), (255, 255, 255, 255)),
        (lambda x, y: box(x, y, c, c + 12, 6, 1.5, 1.5), (120, 50, 50, 255)),
    ]
    return layers


def enemy_portrait(name, rank, skin, size=128):
    c = size / 2
    frame = RANK_COLOURS.get(rank, (140, 140, 140))
    body, glow = palette(skin)
    return [
        (lambda x, y: box(x, y, c, c, c - 1, c - 1, 16), (70, 30, 30, 255)),
        (lambda x, y: box(x, y, c, c, c - 5, c - 5, 13), shade(frame, 0.8)),
        (lambda x, y: box(x, y, c, c, c - 9, c - 9, 11), (36, 22, 30, 255)),
        (lambda x, y: box(x, y, c, size - 10, 42, 26, 10), shade(body, 0.7) + (255,)),
        (lambda x, y: box(x, y, c, c - 2, 28, 30, 9), body + (255,)),
        (lambda x, y: box(x, y, c, c - 6, 22, 7, 3), (20, 16, 24, 255)),
        (lambda x, y: circle(x, y, c - 10, c - 6, 4), glow + (255,)),
        (lambda x, y: circle(x, y, c + 10, c - 6, 4), glow + (255,)),
        (lambda x, y: box(x, y, c, c + 16, 14, 2, 1), (20, 16, 24, 255)),
    ]


def boss_figure(skin, size, rank):
    """The boss: a horned, heavy silhouette with glowing eyes."""
    c = size / 2
    s = size / 128
    body, glow = palette(skin)
    frame = RANK_COLOURS.get(rank, (200, 60, 60))
    return [
        (lambda x, y: box(x, y, c, c, c - 1, c - 1, 16 * s), (40, 10, 24, 255)),
        (lambda x, y: box(x, y, c, c, c - 5 * s, c - 5 * s, 13 * s), shade(frame, 0.9)),
        (lambda x, y: box(x, y, c, c, c - 9 * s, c - 9 * s, 11 * s), (26, 12, 30, 255)),
        (lambda x, y: circle(x, y, c, c + 6 * s, 46 * s), shade(glow, 0.35) + (255,)),
        (lambda x, y: box(x, y, c, size - 12 * s, 52 * s, 30 * s, 14 * s), shade(body, 0.6) + (255,)),
        (lambda x, y: triangle_up(x, y, c - 26 * s, c - 52 * s, 9 * s, 34 * s), shade(body, 1.15) + (255,)),
        (lambda x, y: triangle_up(x, y, c + 26 * s, c - 52 * s, 9 * s, 34 * s), shade(body, 1.15) + (255,)),
        (lambda x, y: circle(x, y, c, c - 4 * s, 30 * s), body + (255,)),
        (lambda x, y: box(x, y, c, c - 6 * s, 22 * s, 5 * s, 2 * s), (10, 6, 12, 255)),
        (lambda x, y: circle(x, y, c - 11 * s, c - 6 * s, 4.5 * s), glow + (255,)),
        (lambda x, y: circle(x, y, c + 11 * s, c - 6 * s, 4.5 * s), glow + (255,)),
        (lambda x, y: box(x, y, c, c + 14 * s, 12 * s, 3 * s, 2 * s), (10, 6, 12, 255)),
    ]


# ------------------------------------------------------------------------------------ flags

def stripes(w, h, colours, vertical=False, weights=None):
    weights = weights or [1] * len(colours)
    total = sum(weights)
    layers, at = [], 0.0
    for colour, wt in zip(colours, weights):
        a, b = at / total, (at + wt) / total
        at += wt
        if vertical:
            layers.append((lambda x, y, a=a, b=b: max(a * w - x, x - b * w), colour + (255,)))
        else:
            layers.append((lambda x, y, a=a, b=b: max(a * h - y, y - b * h), colour + (255,)))
    return layers


def nordic(w, h, field, cross, inner=None):
    layers = [(lambda x, y: -1, field + (255,))]
    layers.append((lambda x, y: min(abs(x - w * 0.36) - h * 0.12, abs(y - h / 2) - h * 0.12), cross + (255,)))
    if inner:
        layers.append((lambda x, y: min(abs(x - w * 0.36) - h * 0.06, abs(y - h / 2) - h * 0.06), inner + (255,)))
    return layers


R, W, B, K, Y, G = (206, 32, 41), (250, 250, 250), (0, 56, 150), (20, 20, 20), (255, 205, 0), (0, 140, 70)


def flag_layers(code, w, h):
    c_x, c_y = w / 2, h / 2
    makers = {
        "us": lambda: stripes(w, h, [R, W] * 6 + [R]) + [
            (lambda x, y: max(x - w * 0.42, y - h * 0.54), (40, 60, 130, 255)),
            *[(lambda x, y, i=i, j=j: circle(x, y, 5 + i * 7, 5 + j * 7, 1.5), (250, 250, 250, 255))
              for i in range(5) for j in range(4)]],
        "gb": lambda: [(lambda x, y: -1, (1, 33, 105, 255)),
                       (lambda x, y: min(abs((x - c_x) * h - (y - c_y) * w), abs((x - c_x) * h + (y - c_y) * w)) / w - 5,
                        W + (255,)),
                       (lambda x, y: min(abs(x - c_x) - 7, abs(y - c_y) - 7), W + (255,)),
                       (lambda x, y: min(abs(x - c_x) - 4, abs(y - c_y) - 4), (200, 16, 46, 255))],
        "de": lambda: stripes(w, h, [K, (221, 0, 0), Y]),
        "fr": lambda: stripes(w, h, [(0, 35, 149), W, (237, 41, 57)], True),
        "it": lambda: stripes(w, h, [G, W, R], True),
        "es": lambda: stripes(w, h, [(170, 21, 27), (241, 191, 0), (170, 21, 27)], False, [1, 2, 1]),
        "pt": lambda: stripes(w, h, [(0, 102, 0), (255, 0, 0)], True, [2, 3]) + [
            (lambda x, y: circle(x, y, w * 0.4, c_y, h * 0.2), Y + (255,))],
        "br": lambda: [(lambda x, y: -1, (0, 151, 57, 255)),
                       (lambda x, y: diamond(x, y, c_x, c_y, w * 0.42, h * 0.38), (254, 221, 0, 255)),
                       (lambda x, y: circle(x, y, c_x, c_y, h * 0.2), (0, 39, 118, 255))],
        "jp": lambda: [(lambda x, y: -1, W + (255,)), (lambda x, y: circle(x, y, c_x, c_y, h * 0.3), (188, 0, 45, 255))],
        "kr": lambda: [(lambda x, y: -1, W + (255,)),
                       (lambda x, y: circle(x, y, c_x, c_y, h * 0.25), (0, 71, 160, 255)),
                       (lambda x, y: max(circle(x, y, c_x, c_y, h * 0.25), y - c_y), (205, 46, 58, 255))],
        "cn": lambda: [(lambda x, y: -1, (222, 41, 16, 255)), (lambda x, y: star(x, y, w * 0.2, h * 0.28, h * 0.17), Y + (255,))],
        "vn": lambda: [(lambda x, y: -1, (218, 37, 29, 255)), (lambda x, y: star(x, y, c_x, c_y, h * 0.3), Y + (255,))],
        "th": lambda: stripes(w, h, [(165, 25, 49), W, (45, 42, 74), W, (165, 25, 49)], False, [1, 1, 2, 1, 1]),
        "id": lambda: stripes(w, h, [R, W]),
        "ph": lambda: stripes(w, h, [(0, 56, 168), (206, 17, 38)]) + [
            (lambda x, y: x - (h / 2 - abs(y - c_y)) * 1.3, W + (255,)),
            (lambda x, y: circle(x, y, h * 0.22, c_y, h * 0.08), (252, 209, 22, 255))],
        "in": lambda: stripes(w, h, [(255, 153, 51), W, (19, 136, 8)]) + [
            (lambda x, y: abs(circle(x, y, c_x, c_y, h * 0.12)) - 1.2, (0, 0, 128, 255))],
        "ru": lambda: stripes(w, h, [W, (0, 57, 166), (213, 43, 30)]),
        "ca": lambda: stripes(w, h, [R, W, R], True, [1, 2, 1]) + [
            (lambda x, y: star(x, y, c_x, c_y + 2, h * 0.28), R + (255,))],
        "mx": lambda: stripes(w, h, [(0, 104, 71), W, (206, 17, 38)], True) + [
            (lambda x, y: circle(x, y, c_x, c_y, h * 0.13), (140, 100, 50, 255))],
        "ar": lambda: stripes(w, h, [(116, 172, 223), W, (116, 172, 223)]) + [
            (lambda x, y: circle(x, y, c_x, c_y, h * 0.11), (246, 180, 14, 255))],
        "au": lambda: [(lambda x, y: -1, (1, 33, 105, 255)),
                       (lambda x, y: max(min(abs(x - w * 0.25) - 3, abs(y - h * 0.25) - 3), max(x - w / 2, y - h / 2)),
                        (200, 16, 46, 255)),
                       (lambda x, y: star(x, y, w * 0.25, h * 0.75, h * 0.14), W + (255,)),
                       (lambda x, y: star(x, y, w * 0.75, h * 0.3, h * 0.09), W + (255,)),
                       (lambda x, y: star(x, y, w * 0.7, h * 0.72, h * 0.09), W + (255,))],
        "nl": lambda: stripes(w, h, [(174, 28, 40), W, (33, 70, 139)]),
        "be": lambda: stripes(w, h, [K, (253, 218, 36), (239, 51, 64)], True),
        "se": lambda: nordic(w, h, (0, 106, 167), (254, 204, 0)),
        "no": lambda: nordic(w, h, (186, 12, 47), W, (0, 32, 91)),
        "dk": lambda: nordic(w, h, (198, 12, 48), W),
        "fi": lambda: nordic(w, h, W, (0, 47, 108)),
        "pl": lambda: stripes(w, h, [W, (220, 20, 60)]),
        "ua": lambda: stripes(w, h, [(0, 87, 183), (255, 215, 0)]),
        "tr": lambda: [(lambda x, y: -1, (227, 10, 23, 255)),
                       (lambda x, y: max(circle(x, y, w * 0.38, c_y, h * 0.25), -circle(x, y, w * 0.43, c_y, h * 0.2)), W + (255,)),
                       (lambda x, y: star(x, y, w * 0.62, c_y, h * 0.12), W + (255,))],
        "my": lambda: stripes(w, h, [(204, 0, 1), W] * 7) + [
            (lambda x, y: max(x - w / 2, y - h * 0.57), (1, 0, 102, 255)),
            (lambda x, y: max(circle(x, y, w * 0.2, h * 0.28, h * 0.17), -circle(x, y, w * 0.24, h * 0.28, h * 0.14)),
             (255, 204, 0, 255)),
            (lambda x, y: star(x, y, w * 0.37, h * 0.28, h * 0.1), (255, 204, 0, 255))],
        "sg": lambda: stripes(w, h, [(239, 51, 64), W]) + [
            (lambda x, y: max(circle(x, y, w * 0.2, h * 0.25, h * 0.16), -circle(x, y, w * 0.25, h * 0.25, h * 0.14)),
             W + (255,))],
        "eg": lambda: stripes(w, h, [(206, 17, 38), W, K]) + [
            (lambda x, y: circle(x, y, c_x, c_y, h * 0.1), (192, 147, 0, 255))],
        "ng": lambda: stripes(w, h, [(0, 135, 81), W, (0, 135, 81)], True),
        "za": lambda: stripes(w, h, [(222, 56, 49), W, (0, 122, 77), W, (0, 35, 149)], False, [2, 0.4, 1.2, 0.4, 2]) + [
            (lambda x, y: x - (h / 2 - abs(y - c_y)) * 1.1, K + (255,))],
        "cl": lambda: stripes(w, h, [W, (213, 43, 30)]) + [
            (lambda x, y: max(x - w / 3, y - h / 2), (0, 57, 166, 255)),
            (lambda x, y: star(x, y, w / 6, h / 4, h * 0.12), W + (255,))],
        "co": lambda: stripes(w, h, [(252, 209, 22), (0, 56, 147), (206, 17, 38)], False, [2, 1, 1]),
    }
    make = makers.get(code)
    if make is None:
        return None
    return [(lambda x, y: box(x, y, c_x, c_y, c_x, c_y, 0), (0, 0, 0, 0))] + make()


# --------------------------------------------------------------------------------- glyphs

SEGMENTS = {  # seven segments: a (top), b, c, d (bottom), e, f, g (middle)
    "0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg",
    "5": "acdfg", "6": "acdefg", "7": "abc", "8": "abcdefg", "9": "abcdfg",
}


def digit_layers(d, w, h, colour):
    t = 12  # stroke half-width
    x0, x1, y0, ym, y1 = 22, w - 22, 18, h / 2, h - 18
    seg = {
        "a": lambda x, y: box(x, y, w / 2, y0, (x1 - x0) / 2, t / 2, 4),
        "g": lambda x, y: box(x, y, w / 2, ym, (x1 - x0) / 2, t / 2, 4),
        "d": lambda x, y: box(x, y, w / 2, y1, (x1 - x0) / 2, t / 2, 4),
        "f": lambda x, y: box(x, y, x0, (y0 + ym) / 2, t / 2, (ym - y0) / 2, 4),
        "b": lambda x, y: box(x, y, x1, (y0 + ym) / 2, t / 2, (ym - y0) / 2, 4),
        "e": lambda x, y: box(x, y, x0, (ym + y1) / 2, t / 2, (y1 - ym) / 2, 4),
        "c": lambda x, y: box(x, y, x1, (ym + y1) / 2, t / 2, (y1 - ym) / 2, 4),
    }
    on = [seg[s] for s in SEGMENTS[d]]
    union = lambda x, y: min(f(x, y) for f in on)  # noqa: E731
    return [
        (lambda x, y: union(x, y) - 5, (20, 16, 40, 255)),
        (union, colour),
    ]


# ----------------------------------------------------------------------------------- main

def main():
    fighters = json.load(open(os.path.join(ROOT, "DataTable", "ConfigFighter.json")))["records"]
    heroes = json.load(open(os.path.join(ROOT, "DataTable", "ConfigHeroData.json")))["records"]
    hero_keys = {h["name"]: h["saveKey"].split(".")[-1] for h in heroes}
    names = []
    for i, row in enumerate(fighters):
        name, rank, skin = row["name_show"], row["rank"], row["skin_name"]
        sprite = "fighter_%02d" % i
        if name.startswith("BOSS"):
            layers = boss_figure(skin, 128, rank)
        elif name.startswith("ENEMY"):
            layers = enemy_portrait(name, rank, skin)
        else:
            layers = hero_portrait(name, hero_keys.get(name, name), rank, skin)
        out("chars", sprite, (128, 128), layers)
        names.append("chars/" + sprite)
    os.makedirs(os.path.join(ROOT, "Managers"), exist_ok=True)
    with open(os.path.join(ROOT, "Managers", "GameManager.json"), "w") as f:
        json.dump({"spriteChars": names}, f, indent=1)
        f.write("\n")

    # The ten boss pictures of the arena: the BOSS rows of the fighter table, in order.
    bosses = [row for row in fighters if row["name_show"].startswith("BOSS")]
    for n, row in enumerate(bosses):
        out("arena", "boss_%d" % (n + 1), (256, 256), boss_figure(row["skin_name"], 256, row["rank"]))

    countries = json.load(open(os.path.join(ROOT, "dataFlag.json")))
    for entry in countries:
        code = entry["code"].lower()
        layers = flag_layers(code, 96, 64)
        if layers is None:
            raise SystemExit("no flag drawing for country code " + code)
        out("Flags", code, (96, 64), layers + [
            (lambda x, y: -(box(x, y, 48, 32, 47, 31, 3)), (0, 0, 0, 0)),
        ])

    for i in range(10):
        out("pvp", "count_%d" % i, (120, 170), digit_layers(str(9 - i), 120, 170, (255, 214, 90, 255)))
    medal = {1: ((250, 200, 40), (160, 110, 10)), 2: ((210, 215, 225), (120, 125, 140)), 3: ((220, 140, 80), (130, 70, 30))}
    for place, (light, dark) in medal.items():
        out("pvp", "medal_%d" % place, (56, 56), [
            (lambda x, y: circle(x, y, 28, 28, 26), dark + (255,)),
            (lambda x, y: circle(x, y, 28, 28, 22), light + (255,)),
            (lambda x, y: abs(circle(x, y, 28, 28, 17)) - 1.2, dark + (200,)),
        ])
    out("pvp", "random_npc", (128, 128), [
        (lambda x, y: box(x, y, 64, 64, 63, 63, 16), (60, 60, 90, 255)),
        (lambda x, y: box(x, y, 64, 64, 58, 58, 12), (30, 32, 56, 255)),
        (lambda x, y: circle(x, y, 64, 60, 27), (70, 74, 110, 255)),
        (lambda x, y: box(x, y, 64, 118, 40, 26, 18), (70, 74, 110, 255)),
        (lambda x, y: abs(circle(x, y, 64, 52, 11)) - 4 if y < 56 or x > 64 else 9, (230, 230, 255, 255)),
        (lambda x, y: box(x, y, 66, 70, 4, 6, 2), (230, 230, 255, 255)),
        (lambda x, y: circle(x, y, 66, 84, 4.5), (230, 230, 255, 255)),
    ])
    out("arena", "lock", (64, 64), [
        (lambda x, y: abs(circle(x, y, 32, 24, 13)) - 4 if y < 28 else 9, (200, 200, 210, 255)),
        (lambda x, y: box(x, y, 32, 40, 20, 16, 4), (230, 180, 60, 255)),
        (lambda x, y: circle(x, y, 32, 38, 4), (90, 60, 20, 255)),
        (lambda x, y: box(x, y, 32, 45, 2, 6, 1), (90, 60, 20, 255)),
    ])
    out("tournament", "slot_empty", (64, 64), [
        (lambda x, y: box(x, y, 32, 32, 31, 31, 10), (70, 80, 120, 255)),
        (lambda x, y: box(x, y, 32, 32, 27, 27, 8), (34, 40, 70, 255)),
    ])
    out("tournament", "slot_filled", (64, 64), [
        (lambda x, y: box(x, y, 32, 32, 31, 31, 10), (240, 190, 70, 255)),
        (lambda x, y: box(x, y, 32, 32, 27, 27, 8), (60, 50, 40, 255)),
    ])
    for r, colour in enumerate([(60, 70, 110), (70, 70, 120), (80, 70, 130), (100, 70, 130)]):
        out("tournament", "slot_locked_%d" % r, (64, 64), [
            (lambda x, y: box(x, y, 32, 32, 31, 31, 10), colour + (255,)),
            (lambda x, y: box(x, y, 32, 32, 27, 27, 8), (26, 30, 50, 255)),
            (lambda x, y: circle(x, y, 32, 32, 5), shade(colour, 1.4) + (255,)),
        ])
    out("tournament", "champion_frame", (160, 160), [
        (lambda x, y: circle(x, y, 80, 80, 78), (160, 110, 10, 255)),
        (lambda x, y: circle(x, y, 80, 80, 72), (250, 205, 60, 255)),
        (lambda x, y: circle(x, y, 80, 80, 64), (40, 34, 60, 255)),
    ])
    # The star track's progress bars: gold once the cell is open, blue while it is not.
    for name, light, dark in (("track_open", (255, 214, 90), (200, 140, 30)), ("track_closed", (90, 140, 230), (50, 80, 160))):
        out("campaign", name, (128, 16), [
            (lambda x, y: box(x, y, 64, 8, 63, 7, 6), dark + (255,)),
            (lambda x, y: box(x, y, 64, 6, 61, 4, 4), light + (255,)),
        ])


if __name__ == "__main__":
    main()
