#!/usr/bin/env python3
"""The fight's skills as authored data: one template per skill object (exactly one skill component,
the skill layer, the "KI_BLAST" and "KI_BEAM" tags, colliders, every family value, built-in units
and the look drawn in the caster's KI colour), the unit templates the spawners copy, the charge and
rank spark effects, and each fighter's move data pointing at them (normal move, counter, beam and
ultra, with the rank-up lists of heroes whose skills grow with their rank-ups).

gen_fight_assets.py calls apply() on every tuning asset it writes and write_templates() once; run
that script, not this one: python3 scripts/gen_fight_assets.py
"""
import json
import os
import zlib

ROOT = os.getcwd()
ASSETS = os.path.join(ROOT, "assets")
SKILL_LAYER = 10


def save(path, data):
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def node(name, pos=None, comps=None, children=None, rotation=None, active=None):
    n = {"name": name}
    t = {}
    if pos is not None:
        t["position"] = pos
    if rotation is not None:
        t["rotation"] = rotation
    if t:
        n["transform"] = t
    if active is not None:
        n["active"] = active
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def look(shape, **values):
    c = {"type": "SkillLook", "shape": shape}
    c.update(values)
    return c


def template(name, comps, children=None, tag=None):
    t = {"template": 1, "name": name, "layer": SKILL_LAYER, "components": comps}
    if tag:
        t["tag"] = tag
    if children:
        t["children"] = children
    return t


# ------------------------------------------------------------------------------ templates

def blast(kind, radius, speed, shape):
    return template(kind, [
        {"type": kind, "moveSpeed": speed, "lifeTime": 2.5},
        {"type": "CircleCollider", "radius": radius},
        look(shape, radius=radius, width=radius * 1.2, length=radius * 3),
    ], tag="KI_BLAST")


def beam_points(length):
    return [node("Start", [0, 0, 0]), node("Mid", [0, 0, 0]), node("End", [length, 0, 0])]


def growing_beam(kind, height, speed, width, head, extra=None, children=None):
    comp = {"type": kind, "height": height, "moveSpeed": speed, "startPoint": "Start", "midPoint": "Mid",
            "endPoint": "End", "boxCollider2D": ""}
    comp.update(extra or {})
    kids = beam_points(5) + [node("Body", comps=[look("Beam", **{"from": "Start", "to": "End", "width": width,
                                                                 "radius": head})])]
    return template(kind, [comp, {"type": "BoxCollider", "size": [5, height], "offset": [2.5, 0]}],
                    kids + (children or []), tag="KI_BEAM")


def teska(kind, length, height, width, extra=None, collider=True):
    comp = {"type": kind, "height": height, "timeStartBall": 0.45, "tfStartBall": "Ball", "tfMain": "Main",
            "startPoint": "Main/Start", "midPoint": "Main/Mid", "endPoint": "Main/End", "hitCount": 5,
            "hitTimer": 0.15}
    main_comps = [look("Beam", **{"from": "Main/Start", "to": "Main/End", "width": width, "radius": width * 0.8})]
    if collider:
        comp["boxCollider2D"] = "Main"
        main_comps.insert(0, {"type": "BoxCollider", "size": [length, height], "offset": [length / 2, 0]})
    comp.update(extra or {})
    return template(kind, [comp], [
        node("Ball", comps=[look("Orb", radius=18)]),
        node("Main", active=False, comps=main_comps, children=beam_points(length)),
    ])


def units_fan(points):
    return [node("P%d" % i, p) for i, p in enumerate(points)]


def built_in_units(count, radius, speed, life, shape="Shot"):
    kids = []
    for i in range(count):
        name = "U%d" % i
        kids.append(node(name, comps=[{"type": "UltraSkillUnit", "height": radius, "speed": speed, "timeLeft": life,
                                       "objMain": name + "/Main", "skipDestroy": True}],
                         children=[node("Main", active=False,
                                        comps=[look(shape, radius=radius, width=radius * 0.8, length=radius * 2.5)])]))
    return kids


def unit_templates():
    shot = lambda name, radius, speed, life, length: template(name, [
        {"type": "UltraSkillUnit", "height": radius, "speed": speed, "timeLeft": life, "objMain": "Main"}],
        [node("Main", active=False, comps=[look("Shot", width=radius * 0.8, length=length)])])
    save("Skills/Units/Shot.json", shot("Shot", 14, 620, 1.6, 30))
    save("Skills/Units/Spear.json", shot("Spear", 18, 700, 1.6, 46))
    save("Skills/Units/Lance.json", shot("Lance", 30, 520, 2.0, 70))
    save("Skills/Units/Bolt.json", template("Bolt", [{"type": "UltraDarvikUnit", "height": 22, "speed": 800},
                                                     look("Bolt", width=7, length=90)]))
    save("Skills/Units/Burst.json", template("Burst", [
        {"type": "UltraSkillUnit1", "height": 50, "speed": 0, "timeLeft": 0.8, "hitCount": 3, "hitTimer": 0.15},
        look("Area", radius=50)]))
    save("Skills/Units/Monolith.json", template("Monolith", [
        {"type": "UltraSkillUnit1", "height": 60, "speed": 900, "timeLeft": 1.2, "hitCount": 1},
        look("Orb", radius=40)]))
    save("Skills/Units/Comet.json", template("Comet", [
        {"type": "UltraSkillUnit1", "height": 36, "speed": 520, "slowWhenHit": True, "slowSpeed": 60,
         "timeLeft": 1.6, "hitCount": 4, "hitTimer": 0.12},
        look("Orb", radius=30)]))


def skill_templates():
    save("Skills/KiBlast.json", blast("KiBlast", 9, 520, "Orb"))
    save("Skills/CounterKi.json", blast("CounterKi", 11, 620, "Shot"))
    # Beams.
    save("Skills/Beam/SurgeBeam.json", growing_beam("SurgeBeam", 34, 150, 26, 22, {"hitCount": 5}))
    save("Skills/Beam/SurgeBeamWide.json",
         growing_beam("SurgeBeam", 46, 170, 36, 30, {"hitCount": 6, "lockFlip": True, "slowWhenHit": True,
                                                   "slowSpeed": 40}))
    save("Skills/Beam/SurgeBeamFade.json",
         growing_beam("SurgeBeam", 30, 140, 22, 20, {"hitCount": 4, "waitAnimCompleted": True, "isCircleHit": True,
                                                   "hitStopMove": True}))
    save("Skills/Beam/UltraTovanel.json",
         growing_beam("UltraTovanel", 52, 165, 42, 34, {"tfFx": "Fx", "hitCount": 4, "hitTimer": 0.18,
                                                         "hitDataIndexNameNormal": "ULTIMATE_MOVE_1"},
                       [node("Fx", [0, 0, 0], [look("Area", radius=40)])]))
    save("Skills/Beam/SurgeTeska.json",
         teska("SurgeTeska", 420, 40, 30, {"hitDataIndexNameNormal": "ULTIMATE_MOVE_1"}))
    save("Skills/Beam/UltraTeska.json",
         teska("UltraTeska", 520, 48, 38, {"hitDataIndexNameNormal": "ULTIMATE_MOVE_1"}, collider=False))
    save("Skills/Beam/UltraTeskaTop.json",
         teska("UltraTeska", 460, 48, 38, {"targetTop": True, "hitDataIndexNameNormal": "ULTIMATE_MOVE_1"},
               collider=False))
    save("Skills/Beam/SkillLighNight.json", template("SkillLighNight", [
        {"type": "SkillLighNight", "height": 30, "startPoint": "Start", "endPoint": "End", "lightningBoltPath": "Bolt",
         "hitCount": 6, "hitTimer": 0.15}],
        [node("Start", [0, 0, 0]), node("End", [380, 0, 0]),
         node("Bolt", comps=[{"type": "LightningBoltPath", "from": "Start", "to": "End", "width": 6, "amplitude": 14,
                              "segments": 14}])]))
    save("Skills/Beam/NeedleBeam.json", template("NeedleBeam", [
        {"type": "NeedleBeam", "height": 6, "startPoint": "Start", "midPoint": "Mid", "endPoint": "End",
         "moveSpeed": 420, "midSprWidth": 10, "startSprWidth": 4, "endSprWidth": 4, "boxCollider2D": ""},
        {"type": "BoxCollider", "size": [18, 6], "offset": [9, 0]}],
        beam_points(18) + [node("Body", comps=[look("Beam", **{"from": "Start", "to": "End", "width": 5, "radius": 6,
                                                                "tint": "#fff4c8"})])]))
    save("Skills/Beam/UltraBeamKrastel.json", template("UltraBeamKrastel", [
        {"type": "UltraBeamKrastel", "tfStart": "Start", "tfEnd": "End", "box": "", "height": 430, "moveSpeed": 60,
         "delay": 0.6, "delayScale": 0.1},
        {"type": "BoxCollider", "size": [15, 430], "offset": [0, 215]}],
        [node("Start", [0, 0, 0]), node("End", [0, 430, 0]),
         node("Ray", comps=[look("Ray", **{"from": "Start", "length": 430, "width": 22})])]))
    # Direct, ball and area skills.
    save("Skills/Area/UltimateMorvel.json", template("UltimateMorvel", [
        {"type": "UltimateMorvel", "hitCount": 6, "hitTimer": 0.16}, look("Area", radius=46, aroundOwner=True)]))
    save("Skills/Area/UltraOrbis.json", template("UltraOrbis", [
        {"type": "UltraOrbis", "height": 46, "moveSpeed": 150, "delay": 0.7, "hitCount": 6, "hitTimer": 0.15,
         "hitStopMove": True, "hitDataIndexNameNormal": "ULTIMATE_MOVE_1"},
        look("Orb", radius=46)]))
    save("Skills/Area/UltraBrannoc.json", template("UltraBrannoc", [
        {"type": "UltraBrannoc", "tfFx": "Field", "timeLeft": 2.2, "hitCount": 5, "hitTimer": 0.3,
         "hitNormalName": "ULTIMATE_MOVE_1"}],
        [node("Field", comps=[look("Area", radius=300)])]))
    save("Skills/Area/UltraTenrow.json", template("UltraTenrow", [
        {"type": "UltraTenrow", "height": 70, "speed": 900, "space": 320}, look("Area", radius=70, aroundOwner=True)]))
    save("Skills/Area/UltraVorin.json", template("UltraVorin", [
        {"type": "UltraVorin", "height": 75, "speed": 320, "timeLeft": 1.4, "hitCount": 5, "hitTimer": 0.15,
         "hitNormalName": "ULTIMATE_MOVE_1"},
        look("Area", radius=75, aroundOwner=True)]))
    save("Skills/Area/UltraHolvi.json", template("UltraHolvi", [
        {"type": "UltraHolvi", "height": 95, "delay": 0.4, "hitCount": 5, "hitTimer": 0.2},
        look("Area", radius=95, aroundOwner=True)]))
    # Spawners.
    fan3 = [[30, 40, 0], [42, 10, 0], [30, -20, 0]]
    fan5 = [[20, 70, 0], [34, 40, 0], [44, 10, 0], [34, -20, 0], [20, -45, 0]]
    save("Skills/Spawner/SurgeTovanel.json", template("SurgeTovanel", [
        {"type": "SurgeTovanel", "tfUnits": ["P%d" % i for i in range(3)], "unit": "Skills/Units/Shot",
         "timeStartAttack": 0.2, "timeNextAttack": 0.12}], units_fan(fan3)))
    save("Skills/Spawner/UltraDS.json", template("UltraDS", [
        {"type": "UltraDS", "tfUnits": ["P%d" % i for i in range(5)], "unit": "Skills/Units/Spear",
         "hitName": "ULTRA_MOVE", "hitNormalName": "ULTIMATE_MOVE_1", "timeStartAttack": 0.3,
         "timeNextAttack": 0.1}], units_fan(fan5)))
    save("Skills/Spawner/UltraDreb.json", template("UltraDreb", [
        {"type": "UltraDreb", "tfUnits": ["P%d" % i for i in range(4)], "unitNormal": "Skills/Units/Shot",
         "unit": "Skills/Units/Lance", "hitName": "ULTRA_MOVE", "hitNormalName": "ULTIMATE_MOVE_1",
         "timeStartAttack": 0.25, "useHitTimerCustom": True, "hitTimerCustom": [0.1, 0.12, 0.14, 0.3]}],
        units_fan(fan5[:4])))
    save("Skills/Spawner/SurgeCaldor.json", template("SurgeCaldor", [
        {"type": "SurgeCaldor", "units": ["U%d" % i for i in range(4)], "timeStartAttack": 0.15,
         "useHitTimerCustom": True, "hitTimerCustom": [0.1, 0.1, 0.12, 0.2]}],
        built_in_units(4, 16, 640, 1.4)))
    save("Skills/Spawner/SurgeDreb.json", template("SurgeDreb", [
        {"type": "SurgeDreb", "units": ["U%d" % i for i in range(4)], "tfStart": "Rise", "speedStart": 900,
         "timeStartAttack": 0.1, "timeNextAttack": 0.12}],
        [node("Rise", active=False, comps=[look("Orb", radius=16)])] + built_in_units(4, 18, 700, 1.6, "Bolt")))
    save("Skills/Spawner/UltraDarvik.json", template("UltraDarvik", [
        {"type": "UltraDarvik", "unitCount": 5, "unit": "Skills/Units/Bolt", "hitName": "ULTRA_MOVE",
         "timeStartAttack": 0.3, "timeNextAttack": 0.14}]))
    save("Skills/Spawner/UltraQuessa.json", template("UltraQuessa", [
        {"type": "UltraQuessa", "unit1": "Skills/Units/Burst", "unit2": "Skills/Units/Monolith",
         "unit2Pos": [240, 380, 0], "unit2Delay": 0.1, "delaySpawnUnit2": 0.5, "fxEnd": "Effects/GroundSmash"}]))
    save("Skills/Spawner/UltraQuib.json", template("UltraQuib", [
        {"type": "UltraQuib", "unit1": "Skills/Units/Burst", "unit2": "Skills/Units/Comet", "unit2Pos": [30, 20, 0],
         "unit2Delay": 0.05, "delaySpawnUnit2": 0.45}]))


def effect_templates():
    """Charge effects by rank-up, and the rank sparks of ticks (particle bursts)."""
    def particles(name, colour, rate, life, speed, size, loop, duration, instance):
        comps = [{"type": "ParticleSystem", "color": colour, "emissionRate": rate, "particleLifetime": life,
                  "startSpeed": speed, "startSize": size, "spreadDegrees": 360, "loop": loop, "duration": duration,
                  "sortingOrder": 21, "seed": zlib.crc32(name.encode()) % 1000}]
        if instance:
            comps.append({"type": "AutoDestroyFX", "lifeTime": instance})
        save("Effects/%s.json" % name, {"template": 1, "name": name, "components": comps})
    for r in range(RANKS_MAX):
        particles("SkillCharge%d" % r, ["#bfe8ff", "#c8ffd0", "#fff0a0", "#ffc890", "#ffa0d0"][r], 40 + 15 * r, 0.5,
                  -60 - 20 * r, 7 + 2 * r, False, 0.6, 0.9)
        particles("RankSpark%d" % r, ["#fff3b0", "#d8ffb0", "#b0f0ff", "#e0b8ff", "#ffb0c8"][r], 380 + 40 * r, 0.22,
                  170 + 20 * r, 7 + r, False, 0.06, 0.35)


RANKS_MAX = 5  # the most rank-up steps a hero has (0 to MaxRank_CanUp)


def write_templates():
    skill_templates()
    unit_templates()
    effect_templates()


# -------------------------------------------------------------------------------- move data

# Each fighter's beam (the "SURGE" button) and ultra ("ULTRA"), by the template of its skill.
HERO_SKILLS = {
    "Vey Ardent": ("Beam/SurgeBeam", "Spawner/UltraDarvik"),
    "Orrin Slate": ("Beam/SurgeTeska", "Spawner/UltraQuessa"),
    "Sable Wren": ("Spawner/SurgeTovanel", "Spawner/UltraDreb"),
    "Tarn Kestrel": ("Spawner/SurgeCaldor", "Area/UltraTenrow"),
    "Mirela Vost": ("Spawner/SurgeDreb", "Area/UltraHolvi"),
    "Juno Brask": ("Beam/SurgeBeam", "Area/UltraOrbis"),
    "Idris Calloway": ("Beam/SkillLighNight", "Area/UltraBrannoc"),
    "Pell Marrow": ("Area/UltimateMorvel", "Beam/UltraTeska"),
    "Quill Aster": ("Beam/SurgeTeska", "Spawner/UltraDS"),
    "Rook Ambergast": ("Beam/SurgeBeamWide", "Beam/UltraTovanel"),
    "Nessa Thorne": ("Spawner/SurgeTovanel", "Area/UltraVorin"),
    "Hale Dunmore": ("Spawner/SurgeCaldor", "Beam/UltraBeamKrastel"),
    "Cass Veridian": ("Beam/SurgeBeam", "Spawner/UltraQuib"),
    "Odo Flint": ("Area/UltimateMorvel", "Spawner/UltraDarvik"),
    "Zephra Noor": ("Beam/SkillLighNight", "Beam/UltraBeamKrastel"),
}
ENEMY_SKILLS = {
    "Scrap Drone": ("Spawner/SurgeTovanel", "Spawner/UltraDS"),
    "Mire Stalker": ("Beam/SurgeBeamFade", "Area/UltraHolvi"),
    "Cinder Imp": ("Spawner/SurgeDreb", "Spawner/UltraDarvik"),
    "Frost Wisp": ("Beam/SkillLighNight", "Beam/UltraTeskaTop"),
    "Iron Sentinel": ("Beam/SurgeBeam", "Beam/UltraTovanel"),
    "Dusk Raider": ("Area/UltimateMorvel", "Area/UltraVorin"),
    "Warden Elite": ("Beam/SurgeTeska", "Area/UltraBrannoc"),
    "Vault Golem": ("Beam/SurgeBeamWide", "Spawner/UltraQuessa"),
    "Ashen Duelist": ("Spawner/SurgeCaldor", "Area/UltraTenrow"),
    "Storm Herald": ("Beam/SkillLighNight", "Beam/UltraBeamKrastel"),
    "Gravemonger": ("Beam/SurgeBeam", "Spawner/UltraDreb"),
    "Tidebreaker Hulk": ("Beam/SurgeBeamWide", "Area/UltraOrbis"),
    "Cinder Matriarch": ("Spawner/SurgeDreb", "Beam/UltraTovanel"),
    "Hollow King": ("Area/UltimateMorvel", "Spawner/UltraQuib"),
    "Glasswing Tyrant": ("Beam/SurgeTeska", "Beam/UltraTeska"),
    "Ninefold Wyrm": ("Spawner/SurgeTovanel", "Spawner/UltraDarvik"),
    "Iron Choir": ("Spawner/SurgeCaldor", "Beam/UltraBeamKrastel"),
    "Pale Regent": ("Beam/SurgeBeamWide", "Area/UltraHolvi"),
    "Eclipse Warden": ("Beam/SkillLighNight", "Area/UltraBrannoc"),
    "Last Meridian": ("Beam/SurgeBeam", "Beam/UltraTovanel"),
}
# Where each skill leaves the caster, in its own frame (x ahead), and how long its state lasts.
SPAWN = {
    "Beam/SurgeBeam": [34, 12, 0], "Beam/SurgeBeamWide": [34, 12, 0], "Beam/SurgeBeamFade": [34, 12, 0],
    "Beam/UltraTovanel": [36, 10, 0], "Beam/SurgeTeska": [20, 40, 0], "Beam/UltraTeska": [20, 40, 0],
    "Beam/UltraTeskaTop": [20, 40, 0], "Beam/SkillLighNight": [34, 14, 0], "Beam/UltraBeamKrastel": [8, -25, 0],
    "Area/UltraOrbis": [0, 110, 0], "Area/UltraTenrow": [0, 0, 0],
}
END_TIME = {"Beam/UltraBeamKrastel": 4.5, "Area/UltraBrannoc": 3.6, "Area/UltraOrbis": 4.0}
# Ultras that bring the caster next to the opponent before the skill (always instantly).
ULTRA_FLASH = {"Area/UltraVorin": 70, "Area/UltraHolvi": 60}
# Beams that glide next to the opponent first (the glide's seconds, the distance).
BEAM_GLIDE = {"Area/UltimateMorvel": (0.3, 90)}
# Ultras whose skill faces the caster's way (the others keep their own aim).
RIGHT_PROJECTILE = {"Area/UltraTenrow", "Area/UltraVorin", "Beam/UltraBeamKrastel", "Beam/UltraTovanel",
                    "Beam/UltraTeska", "Beam/UltraTeskaTop"}
# A hero whose beam charges with a finger of light from its hand.
FINGER_AURA = {"Cass Veridian"}


def entry(prefab, time_create, offset, auto=False):
    return {"prefab": prefab, "timeCreate": time_create, "offset": offset, "isAutoDestroy": auto}


def move(data, key, skill, ranks, tier):
    """Fills one tier's move data: the skill entry (by rank-up when the fighter has ranks), the
    charge effects, the aura, the animation and the times."""
    path = "Skills/" + skill
    spawn = SPAWN.get(skill, [30, 10, 0])
    time_create = data["projectile"]["timeCreate"]
    data["projectile"] = entry(path, time_create, spawn)
    data["endTime"] = END_TIME.get(skill, 3.0 if tier == "ultimate" else 3.2)
    data["prepareFx"] = [entry("Effects/SkillCharge0", 0.05, [0, 20, 0], True)]
    data["auraFx"] = [entry("Effects/SuperAura", 0.1, [0, 10, 0])]
    if ranks > 1:
        data["useDataWithRankUp"] = True
        data["projectiles"] = [entry(path, time_create, spawn) for _ in range(ranks)]
        data["prepareFx"] = [entry("Effects/SkillCharge%d" % r, 0.05, [0, 20, 0], True) for r in range(ranks)]
        base = "Skill_Ultimate" if tier == "ultimate" else "Skill_Ultra"
        data["anims"] = [base + ("_1" if r < 2 else "_2") for r in range(ranks)]
    if tier == "ultimate" and key in FINGER_AURA:
        data["auraFx"].append(entry("Skills/Beam/NeedleBeam", 0.15, [30, 14, 0]))
    if tier == "ultimate" and skill in BEAM_GLIDE:
        data["flash"] = True
        data["flashTime"], data["flashDelta"] = BEAM_GLIDE[skill]
    if tier == "ultra" and skill in ULTRA_FLASH:
        data["flash"] = True
        data["flashDelta"] = ULTRA_FLASH[skill]
    if tier == "ultra":
        data["rightProjectile"] = skill in RIGHT_PROJECTILE


def apply(data, key, ranks):
    """The skills of fighter `key` (a hero's or an enemy's shown name) on its tuning asset. With
    `ranks` > 1 (a hero with rank-ups) the skill entry, charge effect and animation are listed by
    rank-up, and the tick records carry a spark per rank-up."""
    plan = HERO_SKILLS.get(key) or ENEMY_SKILLS.get(key)
    if plan is None:
        raise KeyError("no skills for fighter '%s'" % key)
    data["normalMoveData"]["projectile"] = entry("Skills/KiBlast", 0.25, [34, 14, 0], True)
    data["counterStateData"]["projectile"] = [entry("Skills/CounterKi", 0.1, [30, 10, 0], True)]
    move(data["ultimateMoveData"], key, plan[0], ranks, "ultimate")
    move(data["ultraMoveData"], key, plan[1], ranks, "ultra")
    if ranks > 1:
        for hit in data["hitDataList"]:
            if hit["index"] in ("ULTIMATE_MOVE_1", "ULTIMATE_MOVE_LOSE"):
                hit["useFxWithRankUp"] = True
                hit["hitFxs"] = ["Effects/RankSpark%d" % r for r in range(ranks)]


def extra_animations():
    """The cast animations of the upper rank-ups, beside the ones every fighter has."""
    return [{"name": "Skill_Ultimate_2", "duration": 2.2, "pose": "beam"},
            {"name": "Skill_Ultra_2", "duration": 2.7, "pose": "ultimate"}]


if __name__ == "__main__":
    raise SystemExit("run scripts/gen_fight_assets.py: it writes the skills with the tuning assets")
