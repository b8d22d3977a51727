#!/usr/bin/env python3
"""Writes the ten data tables under assets/DataTable/ from the roster and tuning below.

Run from the repository root:  python3 scripts/gen_data_tables.py
The output is committed; edit this script (not the JSON) and run it again. The draws of the
campaign line-ups use a fixed seed, so the output only changes when this file does.
"""
import json
import os
import random

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "DataTable")

RANKS = ["e", "D", "C", "B", "A", "AA", "S", "SS", "SSS"]
CHAPTERS = 10
LEVELS = 15
BOSS_LEVELS = (4, 9, 14)

# --- the roster: 15 original fighters ---------------------------------------------------
# key, name, ranks per rank-up step, skins per step (their look), beam skill, ultimate skill
HEROES = [
    ("vey", "Vey Ardent", ["e", "D", "C"], ["ember_tunic", "ember_blaze", "ember_kiln"],
     "Cinder Lance", "Ashfall Crown"),
    ("orrin", "Orrin Slate", ["e", "D", "C"], ["slate_grey", "slate_mossed", "slate_basalt"],
     "Quarry Pulse", "Monolith Drop"),
    ("sable", "Sable Wren", ["D", "C", "B"], ["wren_indigo", "wren_dusk", "wren_midnight"],
     "Nightquill Volley", "Umbral Murmuration"),
    ("tarn", "Tarn Kestrel", ["D", "C", "B"], ["kestrel_teal", "kestrel_squall", "kestrel_stormcrest"],
     "Gale Spindle", "Skyrend Dive"),
    ("mirela", "Mirela Vost", ["C", "B", "A"], ["vost_frost", "vost_rime", "vost_aurora"],
     "Rime Needle", "Glacier Bloom"),
    ("juno", "Juno Brask", ["C", "B", "A", "AA"], ["brask_copper", "brask_brass", "brask_gilded", "brask_furnace"],
     "Piston Beam", "Foundry Heart"),
    ("idris", "Idris Calloway", ["C", "B", "A", "AA"], ["calloway_fern", "calloway_bramble", "calloway_oak", "calloway_elder"],
     "Thornwhip Ray", "Canopy Wrath"),
    ("pell", "Pell Marrow", ["B", "A", "AA", "S"], ["marrow_violet", "marrow_hexed", "marrow_lantern", "marrow_wraith"],
     "Hex Ribbon", "Grave Lantern"),
    ("quill", "Quill Aster", ["B", "A", "AA", "S"], ["aster_gold", "aster_comet", "aster_nova", "aster_zenith"],
     "Comet Script", "Starfall Ledger"),
    ("rook", "Rook Ambergast", ["B", "A", "AA", "S"], ["ambergast_resin", "ambergast_fossil", "ambergast_sunstone", "ambergast_relic"],
     "Resin Cannon", "Fossil Tide"),
    ("nessa", "Nessa Thorne", ["A", "AA", "S", "SS", "SSS"],
     ["thorne_crimson", "thorne_briar", "thorne_rosewall", "thorne_bloodbloom", "thorne_everrose"],
     "Briar Pulse", "Rosewall Tempest"),
    ("hale", "Hale Dunmore", ["A", "AA", "S", "SS", "SSS"],
     ["dunmore_sand", "dunmore_dune", "dunmore_sirocco", "dunmore_mirage", "dunmore_sunscour"],
     "Dune Lash", "Sirocco Engine"),
    ("cass", "Cass Veridian", ["A", "AA", "S", "SS", "SSS"],
     ["veridian_jade", "veridian_verdigris", "veridian_patina", "veridian_emerald", "veridian_prism"],
     "Jade Arc", "Verdigris Nova"),
    ("odo", "Odo Flint", ["AA", "S", "SS", "SSS", "SSS"],
     ["flint_charcoal", "flint_spark", "flint_tinder", "flint_wildfire", "flint_starforge"],
     "Tinder Spark", "Flintstorm"),
    ("zephra", "Zephra Noor", ["AA", "S", "SS", "SSS", "SSS"],
     ["noor_storm", "noor_squall", "noor_tempest", "noor_cyclone", "noor_skyeye"],
     "Tempest Coil", "Eye of the Squall"),
]

# How each hero is unlocked: currency and the campaign total level it needs.
UNLOCK = [
    ("GEM", 0), ("ADS", 0), ("GEM", 3), ("FRAGMENT", 5), ("GEM", 8),
    ("ADS", 10), ("GEM", 14), ("FRAGMENT", 18), ("GEM", 22), ("GEM", 27),
    ("FRAGMENT", 32), ("GEM", 38), ("TICKET_SPIN", 44), ("GEM", 50), ("IAP", 60),
]

LEVEL_CAPS = [30, 40, 50, 55, 60]
KI_CAPS = [150, 200, 250, 300, 350]
STONES = [10, 20, 30, 40, 50]


def hero_row(i, entry):
    key, name, ranks, skins, surge, ultra = entry
    max_rank = len(ranks) - 1
    steps = range(max_rank + 1)
    ultra_level = 5 if i < 5 else (8 if i < 10 else 10)
    features = [
        {"feature": "Ultimate skill", "idOption": "Ultimate_Skill", "percent": 0.0, "isAllHeroes": False,
         "Level_Require": ultra_level},
        {"feature": "Damage +10%", "idOption": "Damge", "percent": 0.1, "isAllHeroes": False, "Level_Require": 12},
        {"feature": "HP +10%", "idOption": "HP", "percent": 0.1, "isAllHeroes": False, "Level_Require": 20},
        {"feature": "Speed +5%", "idOption": "Speed", "percent": 0.05, "isAllHeroes": False, "Level_Require": 28},
        {"feature": "KI +10%", "idOption": "KI", "percent": 0.1, "isAllHeroes": False, "Level_Require": 36},
        {"feature": "Every hero's damage +2%", "idOption": "Damge", "percent": 0.02, "isAllHeroes": True,
         "Level_Require": 45},
    ]

    def button(kind, s=None):
        base = f"UI/SkillButton/{key}_{kind}" + ("" if s is None else f"_{s}")
        return {"normal": base, "locked": base + "_locked", "locked_LV": base + "_level"}

    return {
        "name": name,
        "saveKey": f"hero.{key}",
        "levelData": f"{key}_r0",
        "skin_name": skins,
        "useLevelDataWithRank": True,
        "levelDataWithRanks": [f"{key}_r{s}" for s in steps],
        "feature_atlevel": features,
        "spriteLocked": f"UI/MenuAvatar/{key}_locked",
        "spriteLocked2": f"UI/MenuAvatar/{key}_locked_wide",
        "sprite_avatar": [f"UI/MenuAvatar/{key}_{s}" for s in steps],
        "sprite_avatar2": [f"UI/MenuAvatar/{key}_wide_{s}" for s in steps],
        "sprite_avata2Fake": f"UI/MenuAvatar/{key}_wide_0",
        "SkillSurgeName": surge,
        "SkillUltraName": ultra,
        "btnSurgeSprite": button("beam"),
        "btnUltraSprite": button("ultimate"),
        "useIconSkillWithRank": max_rank >= 3,
        "btnSurgeSprites": [button("beam", s) for s in steps],
        "btnUltraSprites": [button("ultimate", s) for s in steps],
        "ranks": ranks,
        "MaxLevel": LEVEL_CAPS[max_rank],
        # One page of the rank information per rank-up step: pages are (MaxLevel_UpRank + 1) / 10.
        "MaxLevel_UpRank": (max_rank + 1) * 10 - 1,
        "MaxRank_CanUp": max_rank,
        "isUnockDefault": i == 0,
        "isFirstRankUpByVideo": i in (1, 3, 5),
        "keyStoreVideoCount": f"hero.{key}.video",
        "rankup": {
            "MAX_LEVELUP": LEVEL_CAPS[: max_rank + 1],
            "MAX_KI": KI_CAPS[: max_rank + 1],
            "StoneRequire": STONES[: max_rank + 1],
        },
    }


def upgrade_row():
    max_level = max(LEVEL_CAPS)
    costs = []
    for level in range(max_level):
        # The coin value is recomputed from the hero's rank at every query; this is the rank-e price.
        costs.append({"cost": [{"LevelRequire": min(max(0, (level - 9) * 2), 120), "value": 500 * level,
                                "currencyType": "ZENIE"}]})
    gem_unlock = [{"LevelRequire": need, "value": 0, "currencyType": cur} for cur, need in UNLOCK]
    fragment_unlock = [{"LevelRequire": need, "value": 10, "currencyType": "FRAGMENT"} for _, need in UNLOCK]
    return {"LevelRankUp": 10, "upgradeCosts": costs, "gem_unlock": gem_unlock, "fragment_unlock": fragment_unlock}


# --- the opponents ---------------------------------------------------------------------------
GRUNTS = [  # name, rank, skin, tuning asset
    ("ENEMY Scrap Drone", "e", "drone_rust", "enemy_scrap_drone"),
    ("ENEMY Mire Stalker", "e", "stalker_bog", "enemy_mire_stalker"),
    ("ENEMY Cinder Imp", "D", "imp_smoulder", "enemy_cinder_imp"),
    ("ENEMY Frost Wisp", "D", "wisp_pale", "enemy_frost_wisp"),
    ("ENEMY Iron Sentinel", "C", "sentinel_iron", "enemy_iron_sentinel"),
    ("ENEMY Dusk Raider", "B", "raider_dusk", "enemy_dusk_raider"),
]
ELITES_A = [
    ("ENEMY Warden Elite", "B", "warden_bronze", "enemy_warden_elite"),
    ("ENEMY Vault Golem", "A", "golem_vault", "enemy_vault_golem"),
]
ELITES_B = [
    ("ENEMY Ashen Duelist", "AA", "duelist_ash", "enemy_ashen_duelist"),
    ("ENEMY Storm Herald", "S", "herald_storm", "enemy_storm_herald"),
]
BOSSES = [  # one per chapter, the leader of its last level
    ("BOSS Gravemonger", "B", "gravemonger_moss", "boss_gravemonger"),
    ("BOSS Tidebreaker Hulk", "B", "hulk_tide", "boss_tidebreaker"),
    ("BOSS Cinder Matriarch", "A", "matriarch_cinder", "boss_cinder_matriarch"),
    ("BOSS Hollow King", "A", "king_hollow", "boss_hollow_king"),
    ("BOSS Glasswing Tyrant", "AA", "tyrant_glass", "boss_glasswing"),
    ("BOSS Ninefold Wyrm", "AA", "wyrm_ninefold", "boss_ninefold_wyrm"),
    ("BOSS Iron Choir", "S", "choir_iron", "boss_iron_choir"),
    ("BOSS Pale Regent", "SS", "regent_pale", "boss_pale_regent"),
    ("BOSS Eclipse Warden", "SS", "warden_eclipse", "boss_eclipse_warden"),
    ("BOSS Last Meridian", "SSS", "meridian_last", "boss_last_meridian"),
]


def hero_fighter(entry, step):
    key, name, ranks, skins, _, _ = entry
    step = min(step, len(ranks) - 1)
    return {"name_show": name, "rank": ranks[step], "skin_name": skins[step], "level_data": f"{key}_r{step}"}


def plain_fighter(entry):
    name, rank, skin, asset = entry
    return {"name_show": name, "rank": rank, "skin_name": skin, "level_data": asset}


def fighter_rows():
    rows = [hero_fighter(h, 0) for h in HEROES]                 # 0-14: heroes, first step
    rows += [plain_fighter(g) for g in GRUNTS]                  # 15-20
    rows += [hero_fighter(h, 1) for h in HEROES]                # 21-35: second step
    rows += [hero_fighter(h, 2) for h in HEROES]                # 36-50: third step
    rows += [plain_fighter(e) for e in ELITES_A]                # 51-52 (no tournament team starts there)
    rows += [hero_fighter(h, len(h[2]) - 1) for h in HEROES]    # 53-67: top step
    rows += [plain_fighter(b) for b in BOSSES]                  # 68-77
    rows += [plain_fighter(e) for e in ELITES_B]                # 78-79
    return rows


def hero_rank_list(rows):
    return [{"heroId": i, "heroRank": RANKS.index(r["rank"])} for i, r in enumerate(rows)
            if "ENEMY" not in r["name_show"] and "BOSS" not in r["name_show"]]


# --- the campaign ------------------------------------------------------------------------------
BACKDROPS = [
    (0, "Ember Quarry", "map_ember_quarry"), (1, "Sunken Causeway", "map_sunken_causeway"),
    (2, "Glasswing Dunes", "map_glasswing_dunes"), (3, "Frostfen Ruins", "map_frostfen_ruins"),
    (4, "Copperworks Yard", "map_copperworks"), (5, "Thornwood Hollow", "map_thornwood"),
    (6, "Lantern Necropolis", "map_lantern_necropolis"), (7, "Starfall Observatory", "map_starfall"),
    (8, "Stormcrown Spire", "map_stormcrown"), (9, "Meridian Gate", "map_meridian_gate"),
]


def campaign(rows):
    rnd = random.Random(20261227)
    grunts = list(range(15, 21))
    elites = [51, 52, 78, 79]
    bosses = list(range(68, 78))
    heroes = [i for i, r in enumerate(rows) if "ENEMY" not in r["name_show"] and "BOSS" not in r["name_show"]]
    rank_of = {i: RANKS.index(r["rank"]) for i, r in enumerate(rows)}
    # Rows of one hero at different rank-up steps share a tuning asset prefix: one per team.
    who = {i: r["level_data"].split("_r")[0] for i, r in enumerate(rows)}

    def pick(pool, n, team):
        chosen = []
        for row in rnd.sample(pool, len(pool)):
            if len(chosen) == n:
                break
            if all(who[row] != who[t] for t in team + chosen):
                chosen.append(row)
        return chosen

    maps = []
    for c in range(CHAPTERS):
        levels = []
        for l in range(LEVELS):
            s = c * LEVELS + l
            target = round(s / (CHAPTERS * LEVELS - 1) * 8)
            near = [h for h in heroes if abs(rank_of[h] - target) <= 1]
            if l == 14:
                team = [bosses[c]]
            elif l in BOSS_LEVELS:
                team = [elites[min(len(elites) - 1, c // 3)]]
            elif c < 2 and l < 4:
                # The opening levels mix in grunts so a new player meets weak opponents first.
                team = pick([g for g in grunts if rank_of[g] <= max(1, target)], 2, [])
            else:
                team = []
            team += pick(near, 3 - len(team), team)
            levels.append({"npc1": team[0], "npc2": team[1], "npc3": team[2]})
        maps.append({"level": levels})
    return maps


# --- AI levels: 30 rows from the weakest (0) to the strongest (29) ----------------------------
def lerp(a, b, t):
    return a + (b - a) * t


def ai_rows():
    rows = []
    for i in range(30):
        t = i / 29

        def rate(a, b):
            return int(round(lerp(a, b, t)))

        rows.append({
            "id": i, "diffcult": i // 10,
            "melee_range": round(lerp(150, 180, t), 1),
            "defend_move_range": round(lerp(260, 340, t), 1),
            "strong_atk_range": round(lerp(320, 420, t), 1),
            "defend_rate": rate(5, 70), "counter_atk_rate": rate(5, 60),
            "counter_strong_atk_rate": rate(5, 55), "counter_counter_rate": rate(0, 45),
            "counter_block_rate": rate(0, 40), "block_counter_rate": rate(5, 60),
            "melee_rate": rate(40, 85), "atk_combo_rate": rate(70, 45), "atk_strong_rate": rate(20, 35),
            "counter_tate": rate(0, 30), "stop_atk_rate": rate(60, 10),
            "dash_counter_rate": rate(0, 60), "dash_atk_combo_rate": rate(0, 40),
            "dash_atk_strong_rate": rate(0, 35), "dash_atk_counter_rate": rate(0, 30),
            "normal_skill_rate": rate(20, 45), "super_skill_rate": rate(5, 35),
            "ultra_skill_rate": rate(2, 30), "charge_rate": rate(30, 60), "transorm_rate": rate(0, 30),
            "action_delay": round(lerp(0.9, 0.15, t), 2), "idle_time": round(lerp(1.2, 0.2, t), 2),
        })
    return rows


# --- game modes: id = game mode + 4 x difficulty ------------------------------------------------
MODES = ["ARCADE", "STORY", "SURVIVAL", "TRAINING", "TOURNAMENT", "BOSS", "PVP"]
MODE_REWARD = [200, 150, 250, 0, 500, 400, 300]
MODE_RULE = [
    "Beat one opponent after another. Each win brings a stronger one.",
    "Fight through the chapters of the campaign and collect stars.",
    "Stay standing as long as you can: your HP does not refill between fights.",
    "Practise freely against a dummy that never fights back.",
    "Sixteen teams, four rounds, one champion.",
    "Three against three: beat the boss's whole team.",
    "Climb the league against other players' teams.",
]
DIFFICULTY = ["EASY", "MEDIUM", "HARD", "HELL"]


def game_mode_rows():
    rows = []
    # The seven modes at the easy difficulty every mode uses (ids 0-6); ids 4-6 are the tournament,
    # boss and PvP rows, which the classic modes' medium keys would also reach.
    for mode in range(7):
        rows.append({"id": mode, "name": MODES[mode], "reward": MODE_REWARD[mode], "limit_time": 99,
                     "trainer_img": f"UI/Trainer/{MODES[mode].lower()}", "rule": MODE_RULE[mode], "difficult": 0})
    # The classic modes at the harder difficulties whose keys no other mode shares.
    for diff in range(1, 4):
        for mode in range(4):
            key = mode + diff * 4
            if key < 7:
                continue
            rows.append({"id": key, "name": MODES[mode], "reward": MODE_REWARD[mode] * (diff + 1),
                         "limit_time": 99 - 15 * diff, "trainer_img": f"UI/Trainer/{MODES[mode].lower()}",
                         "rule": MODE_RULE[mode] + f" Difficulty: {DIFFICULTY[diff].lower()}.", "difficult": diff})
    return rows


# --- daily missions and achievements ---------------------------------------------------------
DAILY = [  # mission, go-to screen, localization key, target, reward (medals and amount), currency
    ("LOGIN", "TEST1", "Quest.Daily.Login", 1, 10, "ZENIE"),
    ("STORY_MODE_NORMAL", "CAMPAIGN", "Quest.Daily.StoryNormal", 3, 20, "ZENIE"),
    ("STORY_MODE_HARD", "CAMPAIGN", "Quest.Daily.StoryHard", 2, 25, "GEM"),
    ("TOURNAMENT", "TOURNAMENT", "Quest.Daily.Tournament", 1, 20, "ZENIE"),
    ("CASINO", "CASINO", "Quest.Daily.Casino", 2, 15, "ZENIE"),
    ("CHEST_COMMON", "CHEST", "Quest.Daily.ChestCommon", 1, 15, "ZENIE"),
    ("ONLINE_GIFT", "ONLINE_REWARD", "Quest.Daily.OnlineGift", 2, 15, "ZENIE"),
    ("UPGRADE_HERO", "HEROES", "Quest.Daily.UpgradeHero", 2, 20, "ZENIE"),
    ("CONVERT_CARD", "CONVERT", "Quest.Daily.ConvertCard", 1, 15, "GEM"),
    ("REVIVE", "CAMPAIGN", "Quest.Daily.Revive", 1, 10, "ZENIE"),
    ("ALL", "TEST1", "Quest.Daily.All", 8, 30, "GEM"),
]
DAILY_MILESTONES = [  # at 30, 60, 90, 120 and 150 medals
    {"itemType": "ZENIE", "value": 500, "itemLevel": 0},
    {"itemType": "STONE", "value": 1, "itemLevel": -1},
    {"itemType": "GEM", "value": 30, "itemLevel": 0},
    {"itemType": "ZENIE", "value": 1500, "itemLevel": 0},
    {"itemType": "STONE", "value": 2, "itemLevel": 3},
]

ACHIEVEMENTS = [  # mission, go-to screen, text key ("*" stands for the target), stage targets, stage rewards, currency
    ("STORY_MODE_NORMAL", "CAMPAIGN", "Quest.Achievement.StoryNormal", [10, 50, 150, 400, 1000], [20, 40, 80, 150, 300], "GEM"),
    ("TOURNAMENT", "TOURNAMENT", "Quest.Achievement.Tournament", [5, 20, 60, 150], [30, 60, 120, 250], "GEM"),
    ("CASINO", "CASINO", "Quest.Achievement.Casino", [10, 50, 200], [2000, 8000, 25000], "ZENIE"),
    ("UNLOCK_HERO", "USING_HERO", "Quest.Achievement.UnlockHero", [3, 6, 10, 15], [50, 100, 200, 400], "GEM"),
    ("CONVERT_CARD", "CONVERT", "Quest.Achievement.ConvertCard", [5, 25, 100], [1500, 6000, 20000], "ZENIE"),
    ("USINGMONNEY", "USING_HERO", "Quest.Achievement.SpendCoins", [5000, 20000, 100000, 500000, 2000000], [20, 40, 80, 150, 300], "GEM"),
    ("USINGDIAMO", "CHEST", "Quest.Achievement.SpendGems", [100, 500, 2000, 8000], [3000, 10000, 30000, 80000], "ZENIE"),
    ("USING_EPIC_CHEST", "CHEST", "Quest.Achievement.EpicChest", [5, 20, 60], [40, 100, 250], "GEM"),
    ("PLAY_MODE_PVP", "MODE_PVP", "Quest.Achievement.Pvp", [5, 25, 100, 300], [30, 80, 200, 500], "GEM"),
    ("PLAY_MODE_BOSS", "MODE_BOSS", "Quest.Achievement.Boss", [3, 15, 50], [40, 100, 250], "GEM"),
    ("QUEST_EVOLVE", "EVOVLE", "Quest.Achievement.Talents", [5, 20, 50], [2500, 10000, 30000], "ZENIE"),
]
ACHIEVEMENT_GIFTS = [
    {"itemType": "GEM", "value": 50, "itemLevel": 0},
    {"itemType": "KEY_COMMON", "value": 1, "itemLevel": 0},
    {"itemType": "KEY_EPIC", "value": 1, "itemLevel": 0},
]


def daily_rows():
    return [{"eView": v, "idMission": m, "desciption": d, "target": t, "reward": r, "targets": [], "rewards": [],
             "txtQuestAchivement": "", "reward_type": c} for m, v, d, t, r, c in DAILY]


def achievement_rows():
    return [{"eView": v, "idMission": m, "desciption": "", "target": 0, "reward": 0, "targets": ts, "rewards": rs,
             "txtQuestAchivement": txt, "reward_type": c} for m, v, txt, ts, rs, c in ACHIEVEMENTS]


# --- star rewards: six cells per chapter, 90 stars at most ------------------------------------
STAR_CELLS = [15, 30, 45, 60, 75, 90]


def star_rewards():
    out = []
    for c in range(CHAPTERS):
        cells = []
        for k, stars in enumerate(STAR_CELLS):
            free = 10 + 5 * k + 5 * c
            cells.append({"itemType": "GEM", "starUnlock": stars, "valueGemFree": free, "valueGemIap": free * 3})
        out.append({"map": c, "Reward": cells})
    return out


# --- talents ------------------------------------------------------------------------------------
def steps(first, step, count, digits=2):
    return [round(first + step * k, digits) for k in range(count)]


TALENTS = [
    ("STRENGTH", [50, 100, 160, 230, 310, 400, 500, 610, 730, 860]),  # flat HP
    ("RECOVER", steps(0.05, 0.05, 5)),                                # revive share added to 0.3
    ("PATROL_EARNINGS", steps(0.05, 0.05, 10)),                       # campaign coins factor
    ("DMG_BOOSTER", steps(0.02, 0.02, 10)),                           # added to the 1.2 booster factor
    ("HP_BOOSTER", steps(0.02, 0.02, 10)),                            # added to the 1.3 booster factor
    ("ENERGY", [5, 10, 15, 20, 25, 30, 35, 40, 45, 50]),              # flat KI
    ("SKILL_SPECIAL", steps(0.2, 0.2, 10, 1)),                        # seconds off skill cool-downs
    ("SKILL_ULTIMATE", steps(0.05, 0.05, 10)),                        # shown in the dialogs
    ("POWER", steps(0.02, 0.02, 10)),                                 # damage + base x value
]


def talent_table():
    return {"upgradeCoinBase": 1000, "upCoinRate": 0.15, "autoName": True,
            "talentDatas": [{"name": n, "talent": n, "values": v} for n, v in TALENTS]}


# --- writing ---------------------------------------------------------------------------------------
def has_rows(value):
    return isinstance(value, list) and bool(value) and all(isinstance(v, dict) for v in value)


def nested(value):
    return isinstance(value, dict) and any(has_rows(v) for v in value.values())


def dump_value(value, indent):
    """Objects holding rows are written a member per line and rows a row per line; a row that
    itself holds rows is opened up the same way."""
    pad = "  " * indent
    if nested(value) or (isinstance(value, dict) and indent == 0):
        inner = ",\n".join(f"{pad}  {json.dumps(k)}: {dump_value(v, indent + 1)}" for k, v in value.items())
        return "{\n" + inner + "\n" + pad + "}"
    if has_rows(value):
        inner = ",\n".join(f"{pad}  {dump_value(v, indent + 1)}" for v in value)
        return "[\n" + inner + "\n" + pad + "]"
    return json.dumps(value, ensure_ascii=False)


def write(name, table):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
        f.write(dump_value(table, 0) + "\n")


def main():
    fighters = fighter_rows()
    write("ConfigBattleMap", {"primaryKeyName": "id",
                              "records": [{"id": i, "name": n, "prefab": p} for i, n, p in BACKDROPS],
                              "maps": campaign(fighters)})
    write("ConfigFighter", {"primaryKeyName": "name_show", "records": fighters, "set": False,
                            "listHeroRank": hero_rank_list(fighters)})
    write("ConfigHeroData", {"primaryKeyName": "name", "records": [hero_row(i, h) for i, h in enumerate(HEROES)]})
    write("ConfigHeroUpgrade", {"primaryKeyName": "", "records": [upgrade_row()]})
    write("ConfigAI", {"primaryKeyName": "id", "records": ai_rows()})
    write("ConfigGameMode", {"primaryKeyName": "id", "records": game_mode_rows()})
    write("ConfigDailyMission", {"primaryKeyName": "idMission", "records": daily_rows(),
                                 "dailyTaskRewards": DAILY_MILESTONES})
    write("ConfigTalentData", talent_table())
    write("ConfigAchivement", {"primaryKeyName": "idMission", "records": achievement_rows(),
                               "dailyTaskRewards": ACHIEVEMENT_GIFTS})
    write("ConfigStarReward", {"primaryKeyName": "map", "records": [], "MapId": star_rewards()})


if __name__ == "__main__":
    main()
