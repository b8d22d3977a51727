#!/usr/bin/env python3
"""Writes the fight's authored data from the data tables: one tuning asset per hero level-data name
and per enemy level-data item, skeleton data per fighter id, the fighter, map, effect, camera and
HUD's side panels (written into the HUD by scripts/gen_battle_ui.py), the fighters' synthesized sounds
and the battle's sprites (backdrops, HUD parts, portraits).

Balance. The hero and enemy formulas grow differently with the campaign position, so each enemy's
base numbers are fitted at the middle of the campaign levels it appears on: there its strength
(HP x damage per hit) equals that of a hero at the par level of that position, and its HP lasts a
fixed number of its own hits. Even teams then need about a minute, and a stronger team wins most
fights. The test tests/battle/fight_balance_test.cpp checks the result through the game's own
formulas.

Run from the repository root: python3 scripts/gen_fight_assets.py
"""
import json
import math
import os
import struct
import zlib

import gen_arena_sprites
import gen_skill_assets
import gen_ui_sprites
from gen_ui_sprites import write_png as write_png_file

ROOT = os.getcwd()
ASSETS = os.path.join(ROOT, "assets")


def load(path):
    with open(os.path.join(ASSETS, path)) as f:
        return json.load(f)


def save(path, data):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


HEROES = load("DataTable/ConfigHeroData.json")["records"]
FIGHTERS = load("DataTable/ConfigFighter.json")["records"]
BATTLE_MAP = load("DataTable/ConfigBattleMap.json")

# ----------------------------------------------------------------------------------- formulas
# The game's formulas (core/fighter), enough to fit the enemies; the C++ test is the judge.


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def hero_level_factor(level):
    """B / h of getMaxHP, which is also b / d of getDamage (rounding aside)."""
    return 1 + 0.1 * level * (1 + 0.1 * level)


def hero_strength(level, rank, h=1000, d=50):
    hp = h * hero_level_factor(level) * (1 + 0.5 * rank)
    dmg = 1.5 * d * hero_level_factor(level) * (1 + 0.3 * rank)
    return hp, dmg


def is_boss(level):
    return level in (4, 9, 14)


def enemy_hp_factor(level, chapter):
    s = level + 15 * chapter
    if s <= 0:
        return None
    d = 5 if chapter < 2 else 3
    f = (0.3 if is_boss(level) else 0.15) + (s // d) * 0.1
    return 1 + f * s


def enemy_dmg_factor(level, chapter):
    n = level + 15 * chapter
    g = 0.01 * n + 0.1
    half = n < 2
    if half:
        g = 0
    if is_boss(level):
        g = 0.03 * n + 0.1
    return 2 * (g * n + 1) * (0.5 if half else 1)


def par_level(s):
    """The hero level a player typically has on campaign level s (0-149)."""
    return min(49, round(49 * (s / 149) ** 0.85))


def par_rank(s):
    return min(3, s // 40)


HITS_TO_KO = 11  # an enemy's HP in hits of its own damage
KIND_STRENGTH = {"ENEMY": 0.9, "BOSS": 1.25, "HERO": 1.0}

# ----------------------------------------------------------------------------- tuning assets

# hit slot: (hit type, direction, share of the base damage, push, stun, move time, counterable)
HIT_SLOTS = [
    ("ATK_COMBO_1", "Normal", "Horizontal", 0.85, 70, 0.35, 0.15, True, "Effects/HitSpark", "HIT_1"),
    ("ATK_COMBO_2", "Normal", "Horizontal", 0.85, 70, 0.35, 0.15, True, "Effects/HitSpark", "HIT_2"),
    ("ATK_COMBO_3", "Normal", "Vertical", 1.0, 80, 0.4, 0.15, True, "Effects/HitSpark", "HIT_1"),
    ("ATK_COMBO_4", "Hard", "Horizontal", 1.3, 260, 0.7, 0.35, True, "Effects/HitSparkHeavy", "HIT_4"),
    ("NORMAL_MOVE", "Normal", "Horizontal", 1.2, 90, 0.4, 0.2, False, "Effects/HitSpark", "HIT_2"),
    ("ULTIMATE_MOVE_0", "Hard", "Horizontal", 3.5, 320, 0.9, 0.4, False, "Effects/HitSparkHeavy", "HIT_5"),
    ("SUPER_ATK_1", "Hard", "Horizontal", 2.0, 300, 0.8, 0.4, True, "Effects/HitSparkHeavy", "HIT_5"),
    ("SUPER_ATK_PUSH", "Normal", "None", 0.8, 40, 0.3, 0.1, True, "Effects/HitSpark", "HIT_3"),
    ("DASH_ATK", "Normal", "Vertical", 1.2, 90, 0.45, 0.2, True, "Effects/HitSpark", "HIT_4"),
    ("COUNTER", "Hard", "Horizontal", 1.6, 260, 0.7, 0.35, False, "Effects/HitSparkHeavy", "HIT_5"),
    ("COUNTER_ATK", "Normal", "Horizontal", 1.0, 80, 0.4, 0.15, True, "Effects/HitSpark", "HIT_2"),
    ("ULTIMATE_MOVE_1", "Normal", "None", 0.5, 20, 0.25, 0.1, False, "Effects/HitSpark", "HIT_1"),
    ("ULTIMATE_MOVE_LOSE", "Hard", "Horizontal", 2.5, 320, 0.9, 0.4, False, "Effects/HitSparkHeavy", "HIT_5"),
    ("ULTRA_MOVE", "Broken", "Horizontal", 5.0, 360, 1.0, 0.45, False, "Effects/HitSparkHeavy", "HIT_5"),
]
COMBO_SHARES = [s[3] for s in HIT_SLOTS[:4]]  # their mean is 1: the base damage of a combo hit

# Attack animations by combo hit: (animation, length, "Hit" time) at tempo 1.
COMBO_ANIMS = [("Atk_Combo_0", 0.40, 0.15), ("Atk_Combo_7", 0.40, 0.15), ("Atk_Combo_2", 0.45, 0.18),
               ("Atk_Combo_3", 0.60, 0.25)]
SOUNDS = ["TELEPORT", "KI_CHARGE_START", "KI_CHARGE_LOOP", "JUMP", "ATK_1", "ATK_2", "ATK_3", "HIT_1", "HIT_2",
          "HIT_3", "HIT_4", "HIT_5", "NORMAL_SKILL", "FINAL_SKILL_CHARGE", "FINAL_SKILL_LAUNCH", "TRANSFORM",
          "COUNTER", "GROUND_SMASH"]


def tempo_of(name):
    """Each fighter swings a little faster or slower: 0.9 to 1.1, fixed by its name."""
    h = zlib.crc32(name.encode()) % 21
    return 0.9 + h / 100


def colour_of(name, lightness=0.6):
    h = (zlib.crc32(name.encode()) % 360) / 360.0
    r, g, b = hsl(h, 0.75, lightness)
    return "#%02x%02x%02x" % (r, g, b)


def hsl(h, s, l):
    def f(n):
        k = (n + h * 12) % 12
        a = s * min(l, 1 - l)
        return l - a * max(-1, min(k - 3, 9 - k, 1))
    return round(f(0) * 255), round(f(8) * 255), round(f(4) * 255)


def tuning(name, hero_id, max_hp, dame, speed, tempo, holvi=False):
    atk = []
    for i, (anim, length, hit) in enumerate(COMBO_ANIMS):
        end = round(length * tempo, 3)
        entry = {
            "spdMax": 180, "atkSound": ["ATK_1", "ATK_2", "ATK_1", "ATK_3"][i], "friction": 900,
            "moveTime": 0.15, "endTime": end, "changeTime": round(min(end - 0.05, (hit + 0.08) * tempo), 3),
        }
        if i == 3 and holvi:
            entry["animATK_3"] = "Atk_Combo_3-Holvi"
        atk.append(entry)
    hits = []
    for idx, kind, direction, share, push, stun, move, counter, fx, sound in HIT_SLOTS:
        hits.append({
            "index": idx, "hitType": kind, "hitDirection": direction, "dame": max(4, round(dame * share)),
            "hitFx": fx, "hitSound": sound, "pushForce": push, "friction": 4, "stunTime": stun,
            "moveTime": move, "canCounter": counter, "canBreakBlock": kind == "Broken",
        })
    none = {"prefab": "", "timeCreate": 0}
    return {
        "fighterName": name,
        "ID": hero_id,
        "animatorController": name.lower().replace(" ", "_"),
        "maxHP": max_hp,
        "def": 10,
        "coolDownSurge": 5,
        "coolDownUltra": 10,
        "moveSpd": [speed, round(speed * 0.7)],
        "kiColor": colour_of(name, 0.62),
        "ghostColor": colour_of(name, 0.75) + "a0",
        "animIdle": "idle_3_1",
        "normalMoveData": {"projectile": dict(none, timeCreate=0.25), "particleFx": {"prefab": "Effects/KiFlash",
                           "timeCreate": 0.2, "offset": [30, 20, 0]}, "endTime": 0.55, "kiCost": 20},
        "ultimateMoveData": {"projectile": dict(none, timeCreate=0.6), "endTime": 2.0, "chargeEnergyTime": 0.5,
                             "pushSpeed": 30, "kiCost": 100, "zoomSize": 150, "viewSize": 220},
        "ultraMoveData": {"projectile": dict(none, timeCreate=0.8), "anim": "Skill_Ultra_1", "endTime": 2.5,
                          "chargeEnergyTime": 0.6, "pushSpeed": 30, "kiCost": 200, "zoomSize": 140,
                          "viewSize": 230},
        "superMoveData": {"pushSound": "ATK_3", "atkSound": "HIT_5", "moveTime": 0.3, "endMoveTime": 0.6,
                          "endAtkTime": 0.75, "spdMax": 520, "friction": 2.5},
        "chargeEnergyData": {"recoverySpd": 60, "waitTime": 0.3, "tranformTime": 1.0},
        "atkData": atk,
        "counterStateData": {"spd": 150, "moveTime": 0.15, "friction": 0.9, "endTime": 0.6, "counterTime": 0.5},
        "dashStateData": {"waitTime": 0.2, "changeTime": 0.35, "endTime": 0.6, "kiCost": 25},
        "hitDataList": hits,
        "soundData": [{"soundIndex": s, "clip": "audio/fighter/" + s.lower(), "volume": 0.7, "pitch": 1,
                       "isLoop": s == "KI_CHARGE_LOOP"} for s in SOUNDS],
    }


def hero_assets():
    written = {}
    for hero_id, row in enumerate(HEROES):
        names = row["levelDataWithRanks"] if row["useLevelDataWithRank"] else [row["levelData"]]
        tier = hero_id // 5  # three tiers of five heroes
        for step, level_data in enumerate(names):
            base_hp = 950 + 60 * tier + 10 * (hero_id % 5) + 30 * step
            base_dame = 48 + 3 * tier + (hero_id % 5) + 2 * step
            speed = 210 + 8 * ((hero_id * 7) % 5)
            data = tuning(row["name"], hero_id, base_hp, base_dame, speed, tempo_of(row["name"]),
                          holvi=(hero_id == 7))
            gen_skill_assets.apply(data, row["name"], row["MaxRank_CanUp"] + 1 if row["useIconSkillWithRank"] else 1)
            save("CharacterInfo/Hero/%s.json" % level_data, data)
            written[level_data] = data
    return written


def campaign_uses():
    uses = {}
    for chapter, m in enumerate(BATTLE_MAP["maps"]):
        for level, lv in enumerate(m["level"]):
            for key in ("npc1", "npc2", "npc3"):
                item = FIGHTERS[lv[key]]["level_data"].split(",")[0]
                uses.setdefault(item, []).append((level, chapter))
    return uses


def enemy_assets():
    uses = campaign_uses()
    items = {}
    for fid, row in enumerate(FIGHTERS):
        items.setdefault(row["level_data"].split(",")[0], (fid, row))
    for item, (fid, row) in items.items():
        where = sorted(uses.get(item, [(7, 4)]), key=lambda lc: lc[0] + 15 * lc[1])
        level, chapter = where[(3 * len(where)) // 4]
        s = level + 15 * chapter
        kind = "BOSS" if "BOSS" in row["name_show"] else "ENEMY" if "ENEMY" in row["name_show"] else "HERO"
        hp_h, dmg_h = hero_strength(par_level(s), par_rank(s))
        strength = hp_h * dmg_h * KIND_STRENGTH[kind]
        hp = math.sqrt(strength * HITS_TO_KO)
        dmg = math.sqrt(strength / HITS_TO_KO)
        hp_factor = enemy_hp_factor(level, chapter) or 1
        dmg_factor = enemy_dmg_factor(level, chapter)
        base_hp = max(40, round(hp / hp_factor))
        base_dame = max(8, round(dmg / dmg_factor))
        name = row["name_show"].replace("ENEMY ", "").replace("BOSS ", "")
        speed = 190 + 10 * (zlib.crc32(item.encode()) % 5)
        data = tuning(name, 0, base_hp, base_dame, speed, tempo_of(item))
        gen_skill_assets.apply(data, name, 1)
        save("CharacterInfo/AI_%s.json" % item, data)


# ----------------------------------------------------------------------------- skeleton data

def skeleton(name, skins, tempo, holvi=False):
    anims = []
    for anim, length, hit in COMBO_ANIMS:
        anims.append({"name": anim, "duration": round(length * tempo, 3), "pose": "attack",
                      "events": [{"name": "Hit", "time": round(hit * tempo, 3)}]})
    if holvi:
        length, hit = COMBO_ANIMS[3][1], COMBO_ANIMS[3][2]
        anims.append({"name": "Atk_Combo_3-Holvi", "duration": round(length * tempo, 3), "pose": "attack",
                      "events": [{"name": "Hit", "time": round(hit * tempo, 3)}]})
    anims += gen_skill_assets.extra_animations()
    return {"name": name, "base": "skeletons/fighter", "skins": skins, "defaultSkin": skins[0], "animations": anims}


def skeleton_assets():
    for hero_id, row in enumerate(HEROES):
        save("characters/DataAssets/Players/%d.json" % hero_id,
             skeleton(row["name"], row["skin_name"], tempo_of(row["name"]), holvi=(hero_id == 7)))
    for fid, row in enumerate(FIGHTERS):
        item = row["level_data"].split(",")[0]
        skins = [row["skin_name"]]
        for hero in HEROES:  # a hero-named opponent wears its hero's skins
            if hero["name"] == row["name_show"]:
                skins = [row["skin_name"]] + [s for s in hero["skin_name"] if s != row["skin_name"]]
        save("characters/DataAssets/Enemys/%d.json" % fid, skeleton(row["name_show"], skins, tempo_of(item)))


# --------------------------------------------------------------------------------- templates

BODY = [52, 110]
EFFECTS = {
    # name: (colour, emission per s, lifetime, speed, size, spread, loop, duration, life of the instance)
    "HitSpark": ("#fff3b0", 400, 0.22, 170, 7, 360, False, 0.06, 0.35),
    "HitSparkHeavy": ("#ffb14a", 500, 0.32, 230, 10, 360, False, 0.08, 0.5),
    "BlockSpark": ("#a8e4ff", 400, 0.22, 150, 6, 120, False, 0.06, 0.35),
    "Aura": ("#ffd54a", 45, 0.55, 70, 12, 360, True, 1, 0),
    "TransformAura": ("#ffffff", 60, 0.6, 90, 14, 360, True, 1, 0),
    "SuperAura": ("#ffe680", 25, 0.6, 40, 9, 360, True, 1, 0),
    "ChargeRing": ("#fff0a0", 30, 0.4, 110, 5, 40, True, 1, 0),
    "JumpDust": ("#c9b8a0", 200, 0.35, 60, 9, 60, False, 0.08, 0.5),
    "RunDust": ("#c9b8a0", 120, 0.3, 40, 7, 40, False, 0.06, 0.4),
    "Smoke": ("#b8b0a8", 90, 0.45, 30, 10, 60, False, 0.08, 0.6),
    "GroundSmash": ("#d8c8b0", 300, 0.45, 140, 11, 120, False, 0.08, 0.6),
    "ChangeFlash": ("#ffffff", 600, 0.35, 200, 12, 360, False, 0.08, 0.5),
    "KiFlash": ("#9fe8ff", 300, 0.2, 120, 8, 70, False, 0.06, 0.3),
}
# Where the effects are fired, and which way (degrees of the object's right axis).
EFFECT_ROTATION = {"JumpDust": 90, "RunDust": 180, "Smoke": 90, "GroundSmash": 90, "ChargeRing": 90}


def effect_templates():
    for name, (colour, rate, life, speed, size, spread, loop, duration, instance) in EFFECTS.items():
        comps = [{"type": "ParticleSystem", "color": colour, "emissionRate": rate, "particleLifetime": life,
                  "startSpeed": speed, "startSize": size, "spreadDegrees": spread, "loop": loop,
                  "duration": duration, "sortingOrder": 20, "seed": zlib.crc32(name.encode()) % 1000}]
        if instance:
            comps.append({"type": "AutoDestroyFX", "lifeTime": instance})
        t = {"template": 1, "name": name, "components": comps}
        if name in EFFECT_ROTATION:
            t["transform"] = {"rotation": EFFECT_ROTATION[name]}
        save("Effects/%s.json" % name, t)


def fighter_template(side):
    player = side == "PLAYER"
    body_layer, foe_layer, atk_layer = (8, 9, 12) if player else (9, 8, 13)
    spam = {"type": "FighterEffectSpam"}
    for field, fx, offset in [("auraPrefab", "Aura", [0, 55, 0]), ("chargeKiGround1Prefab", "ChargeRing", [0, 2, 0]),
                              ("chargeKiGround2Prefab", "ChargeRing", [0, 2, 0]),
                              ("tranformAuraPrefab", "TransformAura", [0, 55, 0]), ("superAuraFx", "SuperAura", [0, 55, 0]),
                              ("jumpFXPrefab", "JumpDust", [0, -55, 0]), ("moveFXPrefab", "RunDust", [-15, -55, 0]),
                              ("smokeFXPrefab", "Smoke", [-10, -50, 0]), ("groundSmash", "GroundSmash", [0, -55, 0]),
                              ("blockFxPrefab", "BlockSpark", [0, 0, 0]), ("fxChangeHero", "ChangeFlash", [0, 0, 0])]:
        spam[field] = "Effects/" + fx
        spam[field + "Offset"] = offset
    return {
        "template": 1,
        "name": side,
        "components": [
            {"type": "PlayerControl" if player else "NpcControl", "opMask": [foe_layer]},
            {"type": "RavenetAnimator"},
            spam,
            {"type": "AudioHandle"},
            {"type": "FighterMoveController2D", "EnemyMask": [foe_layer], "colliderSize": BODY, "gravity": 1400,
             "maxForce": 560},
        ] + ([] if player else [{"type": "AIControl"}]),
        "children": [{
            "name": "BODY",
            "layer": body_layer,
            "components": [{"type": "BoxCollider", "size": BODY}, {"type": "HitboxArea"}],
            "children": [
                {"name": "SPRITE", "transform": {"position": [0, -57, 0]}, "children": [{
                    # The skeleton is authored at 1/15 of the sprite's scale.
                    "name": "Skeleton",
                    "transform": {"scale": [round(1 / 15, 6), round(1 / 15, 6), 1]},
                    "components": [{"type": "AnimatedSkeleton", "sortingOrder": 11 if player else 10},
                                   {"type": "GhostEffect", "skeletonGhost": "BODY/SPRITE/Skeleton"}],
                }]},
                {"name": "ATK_COLLIDER", "layer": atk_layer, "active": False, "transform": {"position": [44, 5, 0]},
                 "components": [{"type": "BoxCollider", "size": [56, 60]},
                                {"type": "CheckAtkCollider", "opMask": [foe_layer]}]},
                {"name": "FxHero", "components": [{"type": "FxHero"}]},
            ],
        }],
    }


MAP_LOOKS = {
    # prefab: (sky top, sky bottom, hills, ground, stage half width)
    "map_ember_quarry": ((250, 150, 90), (255, 214, 150), (150, 80, 60), (120, 84, 60), 620),
    "map_sunken_causeway": ((70, 130, 190), (170, 215, 235), (60, 110, 120), (90, 110, 100), 600),
    "map_glasswing_dunes": ((240, 190, 110), (255, 236, 190), (210, 160, 90), (200, 160, 100), 660),
    "map_frostfen_ruins": ((120, 160, 210), (220, 235, 250), (150, 170, 200), (190, 205, 220), 600),
    "map_copperworks": ((110, 90, 80), (210, 160, 110), (120, 80, 50), (100, 80, 70), 620),
    "map_thornwood": ((60, 110, 70), (170, 210, 150), (40, 80, 50), (70, 90, 50), 580),
    "map_lantern_necropolis": ((40, 30, 70), (120, 90, 150), (50, 40, 80), (60, 55, 75), 600),
    "map_starfall": ((20, 24, 60), (80, 90, 160), (40, 40, 90), (70, 70, 100), 640),
    "map_stormcrown": ((60, 70, 100), (150, 160, 190), (80, 90, 120), (90, 95, 110), 600),
    "map_meridian_gate": ((200, 120, 160), (250, 210, 200), (150, 90, 130), (140, 110, 120), 660),
}


def map_template(prefab):
    key = prefab.replace("map_", "")
    half = MAP_LOOKS[prefab][4]
    return {
        "template": 1,
        "name": prefab,
        "tag": "MAP",
        "components": [{"type": "MapInfo", "left": -half, "right": half, "sky": 560, "ground": 0,
                        "p1SpawmPoint": "P1Spawn", "p2SpawmPoint": "P2Spawn"}],
        "children": [
            {"name": "P1Spawn", "transform": {"position": [-120, 57, 0]}},
            {"name": "P2Spawn", "transform": {"position": [120, 57, 0]}},
            {"name": "Sky", "transform": {"position": [0, 280, 0]},
             "components": [{"type": "SpriteRenderer", "sprite": "battle/%s_sky" % key, "size": [2000, 800],
                             "sortingOrder": -40}, {"type": "FollowCamera", "ratio": 1.0}]},
            {"name": "Clouds", "transform": {"position": [0, 330, 0]},
             "components": [{"type": "SpriteRenderer", "sprite": "battle/%s_clouds" % key, "size": [2000, 260],
                             "sortingOrder": -35}, {"type": "FollowCamera", "ratio": 0.9},
                            {"type": "ScrollTexture", "scrollSpeed": 0.01}]},
            {"name": "Hills", "transform": {"position": [0, 120, 0]},
             "components": [{"type": "SpriteRenderer", "sprite": "battle/%s_hills" % key, "size": [2200, 300],
                             "sortingOrder": -30}, {"type": "FollowCamera", "ratio": 0.55}]},
            {"name": "Ground", "transform": {"position": [0, -60, 0]},
             "components": [{"type": "SpriteRenderer", "sprite": "battle/%s_ground" % key,
                             "size": [2 * half + 600, 120], "sortingOrder": -20}]},
        ],
    }


def camera_template():
    return {
        "template": 1,
        "name": "BattleCamera",
        "transform": {"position": [0, 160, -30]},
        "components": [{"type": "CameraFxHandle", "orthographicSizeStart": 200, "orthographicSizeMin": 180,
                        "orthographicSizeMax": 260, "smoothChangeSize": 0.35, "smoothShowP1": 0.2,
                        "smoothMove": 0.3, "smoothMoveP1": 0.15, "minCamWidth": 180, "maxCamWidth": 400}],
        "children": [{"name": "Main Camera", "tag": "MainCamera",
                      "components": [{"type": "OrthographicCamera", "size": 180, "backgroundColor": "#1a1f33"},
                                     {"type": "CameraShake", "maxShakeAmount": 0.7}]}],
    }


def rect(anchor, pos, size, pivot=None):
    r = {"anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": pos, "sizeDelta": size}
    r["pivot"] = pivot or anchor
    return r


def image(name, anchor, pos, size, sprite="", colour="#ffffff", fill=None, pivot=None, extra=None):
    comp = {"type": "Image", "sprite": sprite, "color": colour, "raycastTarget": False}
    if fill:
        comp.update({"imageType": "Filled", "fillMethod": fill[0], "fillOrigin": fill[1], "fillAmount": 1})
    node = {"name": name, "rect": rect(anchor, pos, size, pivot), "components": [comp]}
    if extra:
        node["components"] += extra
    return node


def hub(side):
    left = side == "P1"
    ax = 0 if left else 1
    sx = 1 if left else -1
    origin = 0 if left else 1
    name = "%sHub" % side
    portraits = []
    for i in range(2):
        px = sx * (40 + 84 * i)
        portraits.append({
            "name": "Member%d" % (i + 1),
            "rect": rect([ax, 1], [px, -150], [76, 76], [ax, 1]),
            "components": [{"type": "Image", "sprite": "", "color": "#00000000"},
                           {"type": "Button"},
                           {"type": "CharHub", "imgIcon": "%s/Member%d/Icon" % (name, i + 1),
                            "imgHpProgress": "%s/Member%d/Hp" % (name, i + 1), "btnSelect": "%s/Member%d" % (name, i + 1),
                            "imgVien": "%s/Member%d/Frame" % (name, i + 1), "sprVien": "battle/portrait_frame",
                            "sprVienDen": "battle/portrait_frame_dark",
                            "imgDelay": "%s/Member%d/Delay" % (name, i + 1),
                            "txtDelay": "%s/Member%d/DelayText" % (name, i + 1)}],
            "children": [
                image("Icon", [0.5, 0.5], [0, 4], [64, 64]),
                image("Frame", [0.5, 0.5], [0, 4], [76, 76], "battle/portrait_frame"),
                image("HpBack", [0.5, 0], [0, 0], [64, 8], "", "#1b1b24", pivot=[0.5, 0]),
                image("Hp", [0.5, 0], [0, 0], [64, 8], "", "#7ee07a", ("Horizontal", origin), [0.5, 0]),
                image("Delay", [0.5, 0.5], [0, 4], [64, 64], "", "#000000a0", ("Radial360", 2)),
                {"name": "DelayText", "rect": rect([0.5, 0.5], [0, 4], [64, 40], [0.5, 0.5]),
                 "components": [{"type": "Text", "text": "", "fontSize": 22, "alignment": "MiddleCenter",
                                 "color": "#ffffff"}]},
            ],
        })
    # The combo counter under the end of the HP bar: the ones digit outermost.
    digits = [image("Ones", [ax, 1], [sx * 462, -84], [36, 52], "battle/num_0", pivot=[ax, 1]),
              image("Tens", [ax, 1], [sx * 426, -84], [36, 52], "battle/num_0", pivot=[ax, 1])]
    if not left:
        digits = [image("Ones", [1, 1], [-426, -84], [36, 52], "battle/num_0", pivot=[1, 1]),
                  image("Tens", [1, 1], [-462, -84], [36, 52], "battle/num_0", pivot=[1, 1])]
    combo = {"name": "Combo", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
             "children": digits}
    return {
        "name": name,
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "Hub", "charHubs": ["%s/Member1" % name, "%s/Member2" % name],
                        "IMG_AVATAR": "%s/Avatar" % name, "IMG_HP": "%s/Bar/Hp" % name,
                        "IMG_DELAYHP": "%s/Bar/DelayHp" % name, "TXT_KI": "%s/Ki/Value" % name,
                        "IMG_KI": "%s/Ki/Fill" % name, "isShowHit": True, "hitTimer": 0.5,
                        "imgNumHits": ["%s/Combo/Ones" % name, "%s/Combo/Tens" % name],
                        "sprNums": ["battle/num_%d" % d for d in range(10)]}],
        "children": [
            image("AvatarBack", [ax, 1], [sx * 20, -16], [116, 116], "battle/avatar_frame", pivot=[ax, 1]),
            image("Avatar", [ax, 1], [sx * 28, -24], [100, 100], pivot=[ax, 1]),
            {"name": "Bar", "rect": rect([ax, 1], [sx * 140, -28], [360, 30], [ax, 1]), "children": [
                image("Back", [0.5, 0.5], [0, 0], [360, 30], "battle/bar_back"),
                image("DelayHp", [0.5, 0.5], [0, 0], [348, 20], "", "#ff6a4a", ("Horizontal", origin)),
                image("Hp", [0.5, 0.5], [0, 0], [348, 20], "", "#ffd84a", ("Horizontal", origin)),
            ]},
            {"name": "Ki", "rect": rect([ax, 1], [sx * 140, -66], [260, 22], [ax, 1]), "children": [
                image("Back", [0.5, 0.5], [0, 0], [260, 22], "battle/bar_back"),
                image("Fill", [0.5, 0.5], [0, 0], [250, 12], "", "#4ab8ff", ("Horizontal", origin)),
                {"name": "Value", "rect": rect([1 - ax, 0.5], [sx * 58, 0], [52, 26], [1 - ax, 0.5]),
                 "components": [{"type": "Text", "text": "0", "fontSize": 22, "color": "#bfe6ff",
                                 "alignment": "MiddleLeft" if left else "MiddleRight"}]},
            ]},
            combo,
        ] + portraits,
    }


# ------------------------------------------------------------------------------------ sounds

def sounds():
    def tone(wave, start, dur, freq, vol, slide=None, release=0.08):
        n = {"wave": wave, "start": start, "duration": dur, "volume": vol, "attack": 0.002, "release": release}
        if wave != "noise":
            n["frequency"] = freq
        if slide:
            n["slideTo"] = slide
        return n

    made = {
        "teleport": [tone("sine", 0, 0.18, 900, 0.4, 1800), tone("noise", 0, 0.12, 0, 0.2)],
        "ki_charge_start": [tone("saw", 0, 0.35, 140, 0.35, 420)],
        "ki_charge_loop": [tone("saw", 0, 0.6, 180, 0.25, 200, 0.02), tone("noise", 0, 0.6, 0, 0.12, None, 0.02)],
        "jump": [tone("noise", 0, 0.1, 0, 0.3), tone("sine", 0, 0.1, 160, 0.3, 90)],
        "atk_1": [tone("noise", 0, 0.09, 0, 0.35)],
        "atk_2": [tone("noise", 0, 0.11, 0, 0.4), tone("sine", 0, 0.08, 300, 0.2, 200)],
        "atk_3": [tone("noise", 0, 0.16, 0, 0.45), tone("saw", 0, 0.12, 220, 0.2, 110)],
        "hit_1": [tone("noise", 0, 0.08, 0, 0.5), tone("sine", 0, 0.1, 220, 0.6, 90)],
        "hit_2": [tone("noise", 0, 0.1, 0, 0.5), tone("sine", 0, 0.12, 190, 0.6, 70)],
        "hit_3": [tone("square", 0, 0.06, 620, 0.3, 520), tone("noise", 0, 0.05, 0, 0.2)],
        "hit_4": [tone("noise", 0, 0.14, 0, 0.6), tone("sine", 0, 0.16, 150, 0.7, 50)],
        "hit_5": [tone("noise", 0, 0.2, 0, 0.7), tone("sine", 0, 0.22, 120, 0.8, 40)],
        "normal_skill": [tone("saw", 0, 0.3, 260, 0.35, 900), tone("noise", 0.05, 0.2, 0, 0.25)],
        "final_skill_charge": [tone("saw", 0, 0.9, 110, 0.35, 440)],
        "final_skill_launch": [tone("saw", 0, 0.7, 440, 0.4, 120), tone("noise", 0, 0.6, 0, 0.35)],
        "transform": [tone("sine", 0, 0.8, 220, 0.4, 880), tone("noise", 0.2, 0.5, 0, 0.2)],
        "counter": [tone("square", 0, 0.12, 520, 0.3, 780)],
        "ground_smash": [tone("noise", 0, 0.3, 0, 0.6), tone("sine", 0, 0.3, 90, 0.7, 40)],
    }
    for i, (name, notes) in enumerate(made.items()):
        save("audio/fighter/%s.json" % name, {"sampleRate": 22050, "volume": 0.8, "seed": 20 + i, "notes": notes})


# ----------------------------------------------------------------------------------- sprites

def write_png(path, w, h, pixels):
    full = os.path.join(ASSETS, "sprites", path + ".png")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    write_png_file(full, (w, h), pixels)


def paint(w, h, fn):
    out = bytearray(w * h * 4)
    for y in range(h):
        for x in range(w):
            r, g, b, a = fn(x + 0.5, y + 0.5)
            i = (y * w + x) * 4
            out[i:i + 4] = bytes((max(0, min(255, round(r))), max(0, min(255, round(g))), max(0, min(255, round(b))),
                                  max(0, min(255, round(a)))))
    return out


def mix(c1, c2, t):
    return tuple(a + (b - a) * t for a, b in zip(c1, c2))


def smooth(d):
    return max(0.0, min(1.0, 0.5 - d))


def backdrops():
    for prefab, (top, bottom, hills, ground, _) in MAP_LOOKS.items():
        key = prefab.replace("map_", "")
        seed = zlib.crc32(key.encode())
        write_png("battle/%s_sky" % key, 8, 128, paint(8, 128, lambda x, y: mix(top, bottom, y / 128) + (255,)))

        def clouds(x, y, seed=seed):
            v = 0.0
            for k in range(3):
                f = (k + 1) * 2 * math.pi / 512
                v += math.sin(x * f * (k + 1) + seed % (7 + k)) * math.sin(y * f * 3 + k)
            a = max(0.0, min(1.0, v * 0.9 - 0.2)) * 150 * (1 - abs(y - 48) / 48)
            return (255, 255, 255, a)
        write_png("battle/%s_clouds" % key, 512, 96, paint(512, 96, clouds))

        def ridge(x, y, seed=seed):
            t = x / 1024 * 2 * math.pi
            heightline = 0.45 + 0.18 * math.sin(t * 2 + seed % 5) + 0.1 * math.sin(t * 5 + seed % 3) \
                + 0.05 * math.sin(t * 11)
            edge = y / 256 - (1 - heightline)
            if edge < 0:
                return (0, 0, 0, 0)
            shade = mix(hills, bottom, 0.25 * (1 - min(1, edge * 2)))
            return shade + (255 * smooth(-edge * 256),)
        write_png("battle/%s_hills" % key, 1024, 256, paint(1024, 256, ridge))

        def soil(x, y):
            stripe = 0.08 * math.sin(x * 0.4) * math.sin(y * 0.9)
            c = mix(ground, (30, 25, 20), 0.35 * y / 64 + stripe)
            if y < 6:
                c = mix(c, (255, 255, 255), 0.18)
            return c + (255,)
        write_png("battle/%s_ground" % key, 128, 64, paint(128, 64, soil))


SEGMENTS = {  # seven segments: a top, b top right, c bottom right, d bottom, e bottom left, f top left, g middle
    0: "abcdef", 1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afgedc", 7: "abc", 8: "abcdefg",
    9: "abcdfg",
}


def digit_sprite(n):
    w, h = 36, 52
    t = 6

    def seg(x, y, name):
        boxes = {
            "a": (18, 6, 11, t / 2), "d": (18, 46, 11, t / 2), "g": (18, 26, 11, t / 2),
            "f": (7, 16, t / 2, 9), "b": (29, 16, t / 2, 9), "e": (7, 36, t / 2, 9), "c": (29, 36, t / 2, 9),
        }
        cx, cy, hw, hh = boxes[name]
        qx, qy = abs(x - cx) - hw + 2, abs(y - cy) - hh + 2
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - 2

    def fn(x, y):
        d = min(seg(x, y, s) for s in SEGMENTS[n])
        outline = smooth(d - 2.5)
        fill = smooth(d)
        c = mix((60, 20, 0), (255, 214, 70), fill)
        return c + (255 * outline,)
    write_png("battle/num_%d" % n, w, h, paint(w, h, fn))


def rounded(x, y, cx, cy, hw, hh, r):
    qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def hud_sprites():
    for n in range(10):
        digit_sprite(n)

    def frame(light):
        def fn(x, y):
            outer = rounded(x, y, 38, 38, 36, 36, 10)
            inner = rounded(x, y, 38, 38, 31, 31, 7)
            rim = (240, 200, 90) if light else (70, 70, 80)
            return rim + (255 * smooth(outer) * (1 - smooth(inner)),)
        return fn
    write_png("battle/portrait_frame", 76, 76, paint(76, 76, frame(True)))
    write_png("battle/portrait_frame_dark", 76, 76, paint(76, 76, frame(False)))

    def avatar_frame(x, y):
        outer = rounded(x, y, 58, 58, 56, 56, 14)
        inner = rounded(x, y, 58, 58, 50, 50, 10)
        c = mix((250, 210, 100), (160, 110, 40), y / 116)
        a = smooth(outer)
        if inner < 0:
            return (20, 22, 36, 230 * a)
        return c + (255 * a,)
    write_png("battle/avatar_frame", 116, 116, paint(116, 116, avatar_frame))

    def bar(x, y):
        outer = rounded(x, y, 90, 15, 89, 14, 7)
        inner = rounded(x, y, 90, 15, 86, 11, 5)
        if inner < 0:
            return (16, 16, 24, 235)
        return (230, 230, 240, 255 * smooth(outer))
    write_png("battle/bar_back", 180, 30, paint(180, 30, bar))


def portrait(path, size, colour, accent):
    def fn(x, y):
        u, v = x / size, y / size
        bg = mix((30, 34, 60), (70, 80, 120), v)
        head = math.hypot(u - 0.5, v - 0.42) - 0.2
        shoulders = math.hypot((u - 0.5) * 0.8, (v - 1.05)) - 0.42
        band = abs(v - 0.34) < 0.04 and head < 0
        c = bg
        k = smooth(min(head, shoulders) * size)
        c = mix(c, colour, k)
        if band:
            c = accent
        return c + (255,)
    write_png(path, size, size, paint(size, size, fn))


def own_portrait(path, size, name, key, rank, skin):
    """The fighter's own face, as the portrait list of scripts/gen_arena_sprites.py draws it (at 128
    pixels), scaled to this size."""
    k = 128 / size
    layers = [(lambda x, y, d=d: d(x * k, y * k) / k, tuple(colour) + (255,) * (4 - len(colour)))
              for d, colour in gen_arena_sprites.hero_portrait(name, key, rank, skin)]
    write_png(path, size, size, gen_ui_sprites.render((size, size), layers))


def avatars():
    # A hero's menu and battle avatars, one per rank: its own face in the rank's outfit and frame
    # (the battle HUD and the collection show them; the first rank's is the fighter-table portrait).
    for row in HEROES:
        key = row["saveKey"].split(".")[-1]
        for i, skin in enumerate(row["skin_name"]):
            rank = row["ranks"][min(i, len(row["ranks"]) - 1)]
            own_portrait(row["sprite_avatar2"][i], 96, row["name"], key, rank, skin)
            own_portrait(row["sprite_avatar"][i], 64, row["name"], key, rank, skin)
    for fid, row in enumerate(FIGHTERS):
        colour = hsl((zlib.crc32(row["skin_name"].encode()) % 360) / 360, 0.55, 0.55)
        accent = hsl((zlib.crc32(row["skin_name"].encode()) % 360) / 360, 0.8, 0.4)
        portrait("battle/fighter_%d" % fid, 96, colour, accent)


def main():
    hero_assets()
    enemy_assets()
    skeleton_assets()
    effect_templates()
    gen_skill_assets.write_templates()
    save("Characters/PLAYER.json", fighter_template("PLAYER"))
    save("Characters/AI.json", fighter_template("AI"))
    for row in BATTLE_MAP["records"]:
        save("Map/%s.json" % row["prefab"], map_template(row["prefab"]))
    save("Battle/BattleCamera.json", camera_template())
    sounds()
    backdrops()
    hud_sprites()
    avatars()


if __name__ == "__main__":
    main()
