#!/usr/bin/env python3
"""Writes the ten level-group templates of the world map, assets/ui/Map/Map1.json … Map10.json.

Each group holds its chapter's fifteen level nodes on a winding road of three rows (left to
right, back, and left to right again), boss levels 4, 9 and 14 at the ends of the rows, 1.3 times
larger and with their reward mark. A node is named "Lv{level}_{enemy}" ("_Boss" added on boss
levels) after the level's first enemy in the battle-map table, and labelled "{chapter}-{level}"
counted from 1 (bosses show their art instead). Run from the repository root after changing the
battle-map table or the road's layout.
"""
import colorsys
import json
import os
import re

OUT = os.path.join("assets", "ui", "Map")
BATTLE_MAP = os.path.join("assets", "DataTable", "ConfigBattleMap.json")

LEVELS = 15
COLUMNS = [-480, -240, 0, 240, 480]
ROWS = [126, 0, -126]
NODE = 72
BOSS_SIZE = 1.3


def is_boss(level):
    return level % 5 == 4


def node_position(level):
    row, column = divmod(level, 5)
    if row % 2 == 1:
        column = 4 - column
    return COLUMNS[column], ROWS[row]


def tint(chapter, alpha):
    r, g, b = colorsys.hsv_to_rgb((0.58 + chapter * 0.097) % 1.0, 0.55, 0.45)
    return "#%02X%02X%02X%02X" % (round(r * 255), round(g * 255), round(b * 255), alpha)


def rect(position, size):
    return {"anchoredPosition": list(position), "sizeDelta": list(size)}


def star_row(name, y, size, sprite, path):
    stars = []
    for i, x in enumerate((-size - 2, 0, size + 2)):
        stars.append({
            "name": "S%d" % i,
            "rect": rect((x, 0), (size, size)),
            "components": [{"type": "Image", "sprite": sprite, "raycastTarget": False}],
        })
    return {"name": name, "rect": rect((0, y), (3 * size + 4, size)), "children": stars}, [
        "%s/%s/S%d" % (path, name, i) for i in range(3)]


def level_node(chapter, level, enemy):
    boss = is_boss(level)
    name = "Lv%d_%d%s" % (level, enemy, "_Boss" if boss else "")
    path = "Nodes/" + name
    easy, easy_paths = star_row("Stars", -48, 22, "campaign/star", path)
    hard, hard_paths = star_row("HardStars", -66, 16, "campaign/star_hard", path)
    children = [
        {
            "name": "Label",
            "active": not boss,
            "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [{"type": "Text", "text": "%d-%d" % (chapter + 1, level + 1), "fontSize": 22,
                            "alignment": "MiddleCenter", "color": "#FFFFFF"}],
        },
        easy,
        hard,
    ]
    node = {
        "type": "SelectLevelNode",
        "levelId": level,
        "charId": enemy,
        "spriteNormal": "campaign/node",
        "spriteBoss": "campaign/node_boss",
        "imgLevel": path,
        "imgStars": easy_paths,
        "imgHardStars": hard_paths,
        "txtLevel": path + "/Label",
        "btnNode": path,
        "isLevelBoss": boss,
        "boosSize": BOSS_SIZE,
    }
    if boss:
        children.append({
            "name": "Reward",
            "rect": rect((28, 28), (30, 30)),
            "components": [{"type": "Image", "sprite": "campaign/boss_reward", "raycastTarget": False}],
        })
        node["objReward"] = path + "/Reward"
    out = {
        "name": name,
        "rect": rect(node_position(level), (NODE, NODE)),
        "components": [
            {"type": "Image", "sprite": "campaign/node_boss" if boss else "campaign/node"},
            {"type": "Button", "onClick": [{"target": path, "component": "SelectLevelNode", "method": "OnClick"}]},
            node,
        ],
        "children": children,
    }
    if boss:
        out["transform"] = {"scale": [BOSS_SIZE, BOSS_SIZE, 1]}
    return out, path


def road_dots():
    """Two small dots between each pair of neighbouring levels."""
    dots = []
    for level in range(LEVELS - 1):
        (ax, ay), (bx, by) = node_position(level), node_position(level + 1)
        for k in (1, 2):
            t = k / 3
            dots.append({
                "name": "Dot%d_%d" % (level, k),
                "rect": rect((round(ax + (bx - ax) * t), round(ay + (by - ay) * t)), (12, 12)),
                "components": [{"type": "Image", "sprite": "campaign/path_dot", "raycastTarget": False}],
            })
    return dots


def group(chapter, enemies):
    nodes, paths = [], []
    for level in range(LEVELS):
        node, path = level_node(chapter, level, enemies[level])
        nodes.append(node)
        paths.append(path)
    return {
        "template": 1,
        "name": "Levels_Map_%d" % chapter,
        "layer": 5,
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{
            "type": "SelectLevelGroup",
            "mapId": chapter,
            "levelNodes": paths,
            "enemyIds": enemies,
            "vtScaleTablet": [0.8, 0.8, 0.8],
            "tfMapScale": "Nodes",
        }],
        "children": [
            {
                "name": "Backdrop",
                "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                "components": [{"type": "Image", "color": tint(chapter, 0x66), "raycastTarget": False}],
            },
            {"name": "Road", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
             "children": road_dots()},
            {"name": "Nodes", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
             "children": nodes},
        ],
    }


def dumps(value):
    """JSON with two-space indents and lists of plain values on one line, as the authored templates."""
    text = json.dumps(value, indent=2)
    return re.sub(r"\[\s*([^\[\]{}]*?)\s*\]",
                  lambda m: "[" + ", ".join(item.strip() for item in m.group(1).split(",")) + "]", text)


def main():
    with open(BATTLE_MAP) as f:
        maps = json.load(f)["maps"]
    os.makedirs(OUT, exist_ok=True)
    for chapter, chapter_map in enumerate(maps):
        enemies = [level["npc1"] for level in chapter_map["level"]]
        with open(os.path.join(OUT, "Map%d.json" % (chapter + 1)), "w") as f:
            f.write(dumps(group(chapter, enemies)) + "\n")


if __name__ == "__main__":
    main()
