#!/usr/bin/env python3
"""Writes the battle's screens and their art: the HUD (both panels from gen_fight_assets, the
joystick, the eight buttons with their lock looks and cooldown clocks, the notices, the "fight" and
"ok" caption, the pause and push buttons, the result banners), the pause screen, the revive offer,
the PvP leave popup and the tutorial's lesson overlay; the skill-button sprites the hero table
names, the controls' icons and the caption skeleton.

Run from the repository root: python3 scripts/gen_battle_ui.py
"""
import json
import math
import os

from gen_fight_assets import ASSETS, HEROES, hub, save
from gen_ui_sprites import box, circle, convex, polyline, render, segment, vertical, write_png

# ---------------------------------------------------------------------------------- layout
# One table of the touch buttons: the button name the game declares, the sprite, the keyboard
# key of the window's map, the centre from the screen's bottom-right corner and the size.
BUTTONS = [
    ("ATK", "battle/btn_atk", "J", (-170, 160), 170),
    ("BLOCK", "battle/btn_block", "Space", (-345, 95), 116),
    ("CHARGE", "battle/btn_charge", "O", (-330, 240), 112),
    ("TELEPORT", "battle/btn_teleport", "I", (-185, 335), 104),
    ("KI", "battle/btn_ki", "K", (-70, 340), 100),
    ("SURGE", "UI/SkillButton/vey_beam", "L", (-480, 130), 120),
    ("ULTRA", "UI/SkillButton/vey_ultimate", "U", (-490, 285), 126),
]
JOYSTICK = ((200, 175), 250)  # centre from the bottom-left corner, size
LOCKED = {"KI": "battle/btn_ki_locked", "TELEPORT": "battle/btn_teleport_locked",
          "SURGE": "UI/SkillButton/vey_beam_locked", "ULTRA": "UI/SkillButton/vey_ultimate_locked"}
LOCK_FIELD = {"ULTRA": "lockUltra", "SURGE": "lockSurge", "KI": "lockKi", "TELEPORT": "lockFlash"}
COOLDOWN_FIELD = {"SURGE": "coolDownSurge", "ULTRA": "coolDownUltra"}


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


STRETCH = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def text(name, r, size, colour="#FFFFFF", align="MiddleCenter", value="", best=True, minimum=12):
    comp = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": colour}
    if best:
        comp.update({"bestFit": True, "minFontSize": minimum})
    return {"name": name, "rect": r, "components": [comp]}


def img(name, r, sprite="", colour="#FFFFFF", raycast=False, extra=None, children=None, kind=None):
    comp = {"type": "Image", "sprite": sprite, "color": colour, "raycastTarget": raycast}
    if kind:
        comp.update(kind)
    node = {"name": name, "rect": r, "components": [comp] + (extra or [])}
    if children:
        node["children"] = children
    return node


def button(name, r, sprite, component, method, label_key=None, children=None, label_size=28, colour="#FFFFFF",
           label_inset=(10, 10)):
    """A button calling component.method; with no method its owner wires it in code. The label
    keeps label_inset (left, right) pixels clear, for an icon or a count beside it."""
    kids = list(children or [])
    if label_key is not None:
        left, right = label_inset
        box = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-(left + right), -8]}
        if left != right:
            box["anchoredPosition"] = [(left - right) / 2, 0]
        kids.insert(0, text("Label", box, label_size))
    click = {"type": "Button"}
    if method:
        click["onClick"] = [{"component": component, "method": method}]
    kind = {"imageType": "Sliced"} if sprite else None
    return img(name, r, sprite, colour, raycast=True, kind=kind, extra=[click], children=kids)


# ------------------------------------------------------------------------------------- HUD

def skill_button(name, sprite, key, pos, size):
    path = "Controls/Right/" + name
    extra = [{"type": "VirtualButton", "button": name}]
    if name in LOCK_FIELD:
        extra.append({"type": "LockInput", "touchButtonSprite": path, "normalSprite": sprite,
                      "spriteLock": LOCKED[name]})
    children = []
    if name in COOLDOWN_FIELD:
        extra.append({"type": "CoolDownSkill", "objCoolDown": path + "/CoolDown", "imgCoolDown": path + "/CoolDown",
                      "txtCoolDown": path + "/CoolDown/Seconds"})
        children.append(img("CoolDown", STRETCH, "battle/cooldown", "#000000B0",
                            kind={"imageType": "Filled", "fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 0},
                            children=[text("Seconds", STRETCH, 30, "#FFFFFF", best=False)]))
    # The window's key for the button, small on its rim.
    children.append(img("Key", rect((0.5, 0), (0, 6), (46, 26), (0.5, 0)), "battle/key_cap",
                        children=[text("Label", STRETCH, 16, "#1B2033", value=key, minimum=9)]))
    return img(name, rect((1, 0), pos, (size, size)), sprite, extra=extra, children=children)


def controls():
    (jx, jy), jsize = JOYSTICK
    joystick = img("Joystick", rect((0, 0), (jx, jy), (jsize, jsize)), "battle/joystick_base",
                   extra=[{"type": "VirtualJoystick", "radius": jsize * 0.4, "handle": "Controls/Left/Joystick/Knob"}],
                   children=[img("Knob", rect(size=(108, 108)), "battle/joystick_knob")])
    left = {"name": "Left", "rect": STRETCH, "children": [
        joystick,
        img("Key", rect((0, 0), (jx, jy - jsize / 2 - 4), (150, 26), (0.5, 1)), "battle/key_cap",
            children=[text("Label", STRETCH, 16, "#1B2033", value="W A S D", minimum=9)]),
    ]}
    right = {"name": "Right", "rect": STRETCH, "children": [skill_button(*b) for b in BUTTONS]}
    # A tap anywhere: behind every other control.
    screen = {"name": "ScreenTab", "rect": STRETCH, "components": [{"type": "VirtualButton", "button": "SCREEN_TAB"}]}
    notice = text("Notice", rect((0.5, 0.5), (0, 150), (900, 64)), 38, "#FFE680", best=False)
    notice["active"] = False
    return {
        "name": "Controls", "rect": STRETCH,
        "components": [{"type": "InputNote", "lockUltra": "Controls/Right/ULTRA", "lockSurge": "Controls/Right/SURGE",
                        "lockKi": "Controls/Right/KI", "lockFlash": "Controls/Right/TELEPORT",
                        "txtNoti": "Controls/Notice", "coolDownSurge": "Controls/Right/SURGE",
                        "coolDownUltra": "Controls/Right/ULTRA"}],
        "children": [screen, left, right, notice],
    }


def banner(name, key_colour):
    node = img(name, rect((0.5, 0.5), (0, 40), (760, 170)), "battle/banner", key_colour,
               children=[text("Label", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-120, -30]}, 88,
                              "#FFFFFF", minimum=30)])
    node["active"] = False
    return node


def hud_template():
    caption = {"name": "Caption", "rect": STRETCH, "active": False,
               "components": [{"type": "UiSkeleton", "skeletonData": "Battle/Caption"}]}
    pause = img("MenuBtn", rect((0.5, 1), (0, -44), (76, 76)), "battle/btn_pause", raycast=True,
                extra=[{"type": "Button", "onClick": [{"component": "InGameGUI", "method": "OnPause"}]}])
    pause["active"] = False
    push = img("PushBtn", rect((1, 0), (-330, 420), (150, 150)), "battle/btn_push")
    push["active"] = False
    return {
        "template": 1,
        "name": "InGameGUI",
        "layer": 5,
        "rect": {},
        # Below the screens of the UI root (0): the pause screen, the help and the revive offer
        # draw over the fight.
        "components": [
            {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1,
             "screenMatchMode": "Expand", "sortOrder": -10},
            {"type": "InGameGUI", "p1Hub": "P1Hub", "p2Hub": "P2Hub", "skePlay": "Caption", "winImg": "WinImg",
             "loseImg": "LoseImg", "menuBtn": "MenuBtn", "pushBtn": "PushBtn", "tfControl": "Controls",
             "tfControlLeft": ["Controls/Left"], "tfControlRight": ["Controls/Right"],
             "tfAllUI": ["Controls", "MenuBtn", "P1Hub/Member1", "P1Hub/Member2"]},
            {"type": "LocalizeMonoList", "localizeMonos": [
                {"textsLocalize": "WinImg/Label", "key": "Battle.Victory", "typeText": "ABC"},
                {"textsLocalize": "LoseImg/Label", "key": "Battle.Defeat", "typeText": "ABC"}]},
        ],
        "children": [controls(), hub("P1"), hub("P2"), pause, push, caption,
                     banner("WinImg", "#F2C94C"), banner("LoseImg", "#9AA3B5")],
    }


# ---------------------------------------------------------------------- pause, revive, leave

def dim():
    return {"type": "Image", "color": "#000000B0"}


def pause_view():
    return {
        "template": 1, "name": "PauseView", "layer": 5, "rect": STRETCH,
        "components": [dim(), {"type": "PauseView"}, {"type": "LocalizeMonoList", "localizeMonos": [
            {"textsLocalize": "Content/Title", "key": "Battle.Paused", "typeText": "ABC"},
            {"textsLocalize": "Content/Resume/Label", "key": "Battle.Resume", "typeText": "Abc"},
            {"textsLocalize": "Content/Help/Label", "key": "Battle.Help", "typeText": "Abc"},
            {"textsLocalize": "Content/Exit/Label", "key": "Battle.Leave", "typeText": "Abc"}]}],
        "children": [img("Content", rect(size=(560, 470)), "ui/panel", kind={"imageType": "Sliced"}, raycast=True,
                         children=[
                             text("Title", rect(pos=(0, 175), size=(480, 70)), 44, "#FFE680"),
                             button("Resume", rect(pos=(0, 70), size=(380, 92)), "ui/button_green", "PauseView",
                                    "OnResume", ""),
                             button("Help", rect(pos=(0, -40), size=(380, 92)), "ui/button_blue", "PauseView",
                                    "OnHelp", ""),
                             button("Exit", rect(pos=(0, -150), size=(380, 92)), "ui/button_red", "PauseView",
                                    "OnExit", ""),
                         ])],
    }


def popup_pause_pvp():
    return {
        "template": 1, "name": "PopupPausePvp", "layer": 5, "rect": STRETCH,
        "components": [dim(), {"type": "PopupPausePVP"}, {"type": "LocalizeMonoList", "localizeMonos": [
            {"textsLocalize": "Content/Title", "key": "Battle.LeaveTitle", "typeText": "ABC"},
            {"textsLocalize": "Content/Message", "key": "Battle.LeaveQuestion", "typeText": "Abc"},
            {"textsLocalize": "Content/Yes/Label", "key": "Dialog.Yes", "typeText": "Abc"},
            {"textsLocalize": "Content/No/Label", "key": "Dialog.No", "typeText": "Abc"}]}],
        "children": [img("Content", rect(size=(640, 380)), "ui/panel", kind={"imageType": "Sliced"}, raycast=True,
                         children=[
                             text("Title", rect(pos=(0, 135), size=(560, 64)), 40, "#FFE680"),
                             text("Message", rect(pos=(0, 25), size=(560, 130)), 30),
                             button("Yes", rect(pos=(-140, -120), size=(240, 88)), "ui/button_red", "PopupPausePVP",
                                    "OnYes", ""),
                             button("No", rect(pos=(140, -120), size=(240, 88)), "ui/button_green", "PopupPausePVP",
                                    "OnNo", ""),
                         ])],
    }


def popup_revive():
    first = {"name": "Tutorial", "rect": STRETCH, "children": [
        text("Hint", rect(pos=(0, -40), size=(560, 60)), 28, "#BFE6FF"),
        button("Free", rect(pos=(0, -135), size=(380, 96)), "ui/button_green", "PopupRevive", None, ""),
    ]}
    normal = {"name": "Normal", "rect": STRETCH, "children": [
        button("Video", rect(pos=(-150, -100), size=(270, 96)), "ui/button_blue", "PopupRevive", None, "",
               children=[img("Icon", rect((0, 0.5), (36, 0), (52, 52)), "ui/icon_video")], label_size=26,
               label_inset=(70, 10)),
        button("Gem", rect(pos=(150, -100), size=(270, 96)), "ui/button_green", "PopupRevive", None, None,
               children=[img("Icon", rect((0, 0.5), (44, 0), (52, 52)), "ui/icon_gem"),
                         text("Price", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, 0],
                                        "anchoredPosition": [20, 0]}, 34, value="100")]),
        button("Token", rect(pos=(150, -100), size=(270, 96)), "ui/button_green", "PopupRevive", "OnFreeRevival", "",
               children=[text("Count", rect((1, 1), (-14, -4), (70, 34), (1, 1)), 26, "#FFE680", value="x0")],
               label_size=26, label_inset=(10, 90)),
    ]}
    return {
        "template": 1, "name": "PopupRevive", "layer": 5, "rect": STRETCH,
        "components": [dim(), {"type": "PopupRevive", "imgProgress": "Content/Timer/Sweep",
                               "btnNoThank": "Content/NoThanks", "btnRevive": "Content/Normal/Video",
                               "btnReviveGem": "Content/Normal/Gem", "txtGem": "Content/Normal/Gem/Price",
                               "btnFree": "Content/Tutorial/Free", "objTutorial": "Content/Tutorial",
                               "objNormal": "Content/Normal", "txtFreeRevival": "Content/Normal/Token/Count",
                               "btnFreeRevival": "Content/Normal/Token", "txtDesc": "Content/Desc",
                               "txtTitle": "Content/Title"},
                       {"type": "LocalizeMonoList", "localizeMonos": [
                           {"textsLocalize": "Content/Tutorial/Hint", "key": "Battle.ReviveFirst", "typeText": "Abc"},
                           {"textsLocalize": "Content/Tutorial/Free/Label", "key": "Battle.ReviveFree", "typeText": "Abc"},
                           {"textsLocalize": "Content/Normal/Video/Label", "key": "Battle.ReviveVideo", "typeText": "Abc"},
                           {"textsLocalize": "Content/Normal/Token/Label", "key": "Battle.ReviveToken", "typeText": "Abc"},
                           {"textsLocalize": "Content/NoThanks/Label", "key": "Battle.NoThanks", "typeText": "Abc"}]}],
        "children": [img("Content", rect(size=(700, 520)), "ui/panel", kind={"imageType": "Sliced"}, raycast=True,
                         children=[
                             text("Title", rect(pos=(0, 205), size=(600, 66)), 44, "#FFE680"),
                             img("Timer", rect(pos=(0, 90), size=(150, 150)), "battle/revive_back", children=[
                                 img("Sweep", STRETCH, "battle/revive_ring", "#7EE07A",
                                     kind={"imageType": "Filled", "fillMethod": "Radial360", "fillOrigin": 2,
                                           "fillAmount": 1}),
                                 img("Heart", rect(size=(70, 70)), "battle/revive_heart")]),
                             text("Desc", rect(pos=(0, -2), size=(620, 64)), 28),
                             first, normal,
                             button("NoThanks", rect(pos=(0, -212), size=(260, 62)), "", "PopupRevive",
                                    None, "", label_size=26, colour="#00000060"),
                         ])],
    }


# ------------------------------------------------------------------------- tutorial overlay

def tutorial_template():
    def ring(name, anchor, pos, size):
        node = img(name, rect(anchor, pos, (size * 1.35, size * 1.35)), "battle/highlight_ring", "#FFE680",
                   children=[img("Hand", rect((0.5, 0), (size * 0.2, -size * 0.25), (64, 64), (0.5, 1)), "ui/hand")])
        node["active"] = False
        return node

    (jx, jy), jsize = JOYSTICK
    highlights = [ring("Joystick", (0, 0), (jx, jy), jsize)]
    highlights += [ring(name, (1, 0), pos, size) for name, _, _, pos, size in BUTTONS]
    # The first team portrait of the player's panel (P1Hub/Member1, 76 wide, from the top left).
    switch = ring("Switch", (0, 1), (78, -188), 76)
    keys = {"ATK": "Attack", "BLOCK": "Block", "CHARGE": "Charge", "TELEPORT": "Teleport", "KI": "Ki",
            "SURGE": "Surge", "ULTRA": "Ultra"}
    lesson = {
        "type": "TutorialScene", "targetMoveDistance": 70,
        "objMoveJoystic": "Layer/Joystick", "objMoveJoysticHint": "Tutorial.LessonMove",
        "objChangeHero": "Layer/Switch", "objChangeHeroHint": "Tutorial.LessonSwitch",
        "objFxSelectChange": "Layer/Switch", "objLock": "Lock", "objAlert": "Layer/Alert",
        "objTargetNPC": "Marker", "txtMoveHere": "Marker/Text", "txtLesson": "Layer/Lesson/Text",
        "rtfPanel": "Layer", "rtfBlockControl": "Layer/Buttons",
        "localizeMonos": [{"textsLocalize": "Layer/Alert/Label", "key": "Tutorial.LessonFight", "typeText": "Abc"}],
    }
    fields = {"ATK": "objATK", "BLOCK": "objBlock", "CHARGE": "objCharge", "TELEPORT": "objTeleport", "KI": "objKi",
              "SURGE": "objSurge", "ULTRA": "objUltra"}
    for name, field in fields.items():
        lesson[field] = "Layer/Buttons/" + name
        lesson[field + "Hint"] = "Tutorial.Lesson" + keys[name]
    alert = img("Alert", rect((0.5, 0.5), (0, 60), (780, 150)), "battle/banner", "#F2C94C",
                children=[text("Label", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-110, -30]}, 40,
                               "#FFFFFF", minimum=18)])
    alert["active"] = False
    marker = {"name": "Marker", "rect": rect(size=(180, 150), pivot=(0.5, 0)), "active": False, "children": [
        img("Arrow", rect((0.5, 0), (0, 90), (64, 64), (0.5, 0)), "battle/marker_arrow"),
        text("Text", rect((0.5, 0), (0, 150), (260, 44), (0.5, 0)), 30, "#FFE680"),
    ]}
    return {
        "template": 1, "name": "TutorialScene", "layer": 5, "rect": {},
        "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1,
                        "screenMatchMode": "Expand", "sortOrder": -5},
                       lesson],
        "children": [
            {"name": "Lock", "rect": STRETCH, "children": [
                img("Top", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 36]}, "",
                    "#00000055"),
                img("Bottom", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 24]}, "",
                    "#00000055")]},
            {"name": "Layer", "rect": STRETCH, "children": [
                {"name": "Buttons", "rect": STRETCH, "children": highlights[1:]},
                highlights[0], switch, alert,
                img("Lesson", rect((0.5, 1), (0, -198), (660, 96)), "ui/panel", kind={"imageType": "Sliced"},
                    children=[text("Text", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -16]}, 30,
                                   minimum=14)]),
            ]},
            marker,
        ],
    }


# --------------------------------------------------------------------------------- sprites

def sprite(path, size, layers):
    full = os.path.join(ASSETS, "sprites", path + ".png")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    write_png(full, size, render(size, layers))


def ring_d(x, y, c, r, w):
    return abs(circle(x, y, c, c, r)) - w


ICONS = {
    # Each icon: layers in a 100-pixel box, white strokes drawn over the button's face.
    "atk": lambda: [(lambda x, y: min(box(x, y, 50, 54, 22, 18, 8), box(x, y, 36, 34, 7, 10, 5),
                                      box(x, y, 50, 32, 7, 11, 5), box(x, y, 64, 34, 7, 10, 5),
                                      box(x, y, 28, 56, 8, 12, 6)), None)],
    "block": lambda: [(convex([(28, 26), (50, 18), (72, 26), (68, 60), (50, 80), (32, 60)]), None)],
    "charge": lambda: [(lambda x, y: min(polyline([(34, 70), (50, 48), (66, 70)])(x, y),
                                         polyline([(34, 52), (50, 30), (66, 52)])(x, y)) - 6, None)],
    "teleport": lambda: [(lambda x, y: min(ring_d(x, y, 50, 24, 5), segment(x, y, 50, 50, 74, 26) - 5,
                                           circle(x, y, 74, 26, 8)), None)],
    "ki": lambda: [(lambda x, y: min(circle(x, y, 58, 50, 16), segment(x, y, 24, 42, 40, 46) - 4,
                                     segment(x, y, 22, 58, 40, 54) - 4), None)],
    "beam": lambda: [(lambda x, y: min(box(x, y, 58, 50, 28, 8, 8), circle(x, y, 30, 50, 15)), None)],
    "ultimate": lambda: [(convex([(50, 16), (60, 40), (86, 42), (66, 58), (72, 84), (50, 70), (28, 84), (34, 58),
                                  (14, 42), (40, 40)]), None)],
}


def round_button(path, size, face, rim, icon, locked=False, badge=None):
    k = size / 100.0
    c = size / 2
    dark = tuple(int(v * 0.55) for v in face[:3]) + (255,)
    layers = [
        (lambda x, y: circle(x, y, c, c, c - 1), rim),
        (lambda x, y: circle(x, y, c, c, c - 6 * k), vertical(face, dark, 0, size)),
    ]
    ink = (120, 120, 130, 255) if locked else (255, 255, 255, 240)
    for dist, _ in ICONS[icon]():
        layers.append((lambda x, y, d=dist: d(x / k, y / k) * k, ink))
    if locked:
        layers.append((lambda x, y: circle(x, y, c, c, c - 6 * k), (20, 20, 30, 120)))
        # A padlock on the lower right.
        layers.append((lambda x, y: box(x, y, c + 26 * k, c + 28 * k, 12 * k, 9 * k, 3 * k), (230, 200, 90, 255)))
        layers.append((lambda x, y: abs(circle(x, y, c + 26 * k, c + 17 * k, 7 * k)) - 2.5 * k, (230, 200, 90, 255)))
    if badge:
        layers.append((lambda x, y: circle(x, y, c + 30 * k, c - 30 * k, 13 * k), badge))
    sprite(path, (size, size), layers)


def hero_colour(index):
    hue = (index * 0.137) % 1.0
    r, g, b = [max(0, min(1, abs((hue * 6 + o) % 6 - 3) - 1)) for o in (0, 4, 2)]
    return (int(60 + 150 * r), int(60 + 150 * g), int(60 + 150 * b), 255)


def skill_sprites():
    """Every skill-button sprite the hero table names: the beam and the ultra of each hero, plain
    and per rank, each normal, locked (not enough energy) and locked by level."""
    written = set()
    for index, row in enumerate(HEROES):
        face = hero_colour(index)
        for field, icon in (("btnSurgeSprite", "beam"), ("btnUltraSprite", "ultimate")):
            sets = [row[field]] + list(row.get(field + "s", []))
            for rank, looks in enumerate(sets):
                tint = face if rank == 0 else tuple(min(255, int(v * (0.85 + 0.1 * rank))) for v in face[:3]) + (255,)
                rim = (250, 220, 120, 255) if rank > 1 else (230, 236, 250, 255)
                for look, locked, badge in (("normal", False, None), ("locked", True, None),
                                            ("locked_LV", True, (220, 60, 60, 255))):
                    path = looks[look]
                    if path in written:
                        continue
                    written.add(path)
                    round_button(path, 112, tint, rim, icon, locked, badge)


def control_sprites():
    blue, red, green, gold = (70, 120, 210, 255), (200, 70, 70, 255), (70, 170, 100, 255), (220, 160, 50, 255)
    rim = (230, 236, 250, 255)
    round_button("battle/btn_atk", 150, red, rim, "atk")
    round_button("battle/btn_block", 112, blue, rim, "block")
    round_button("battle/btn_charge", 112, gold, rim, "charge")
    round_button("battle/btn_teleport", 112, (120, 90, 200, 255), rim, "teleport")
    round_button("battle/btn_teleport_locked", 112, (120, 90, 200, 255), rim, "teleport", locked=True)
    round_button("battle/btn_ki", 112, green, rim, "ki")
    round_button("battle/btn_ki_locked", 112, green, rim, "ki", locked=True)
    sprite("battle/joystick_base", (160, 160), [
        (lambda x, y: circle(x, y, 80, 80, 78), (200, 210, 235, 90)),
        (lambda x, y: circle(x, y, 80, 80, 72), (20, 26, 48, 110)),
        (lambda x, y: ring_d(x, y, 80, 56, 1.5), (200, 210, 235, 110)),
    ])
    sprite("battle/joystick_knob", (96, 96), [
        (lambda x, y: circle(x, y, 48, 48, 46), (230, 236, 250, 230)),
        (lambda x, y: circle(x, y, 48, 48, 40), vertical((200, 214, 245, 255), (120, 140, 190, 255), 8, 88)),
    ])
    sprite("battle/btn_pause", (80, 80), [
        (lambda x, y: circle(x, y, 40, 40, 38), (230, 236, 250, 230)),
        (lambda x, y: circle(x, y, 40, 40, 33), (30, 40, 70, 230)),
        (lambda x, y: min(box(x, y, 31, 40, 5, 15, 2), box(x, y, 49, 40, 5, 15, 2)), (255, 255, 255, 255)),
    ])
    round_button("battle/btn_push", 150, (230, 120, 40, 255), (255, 230, 150, 255), "charge")
    sprite("battle/key_cap", (46, 26), [
        (lambda x, y: box(x, y, 23, 13, 22, 12, 6), (235, 238, 246, 220)),
    ])
    sprite("battle/cooldown", (64, 64), [(lambda x, y: circle(x, y, 32, 32, 31), (255, 255, 255, 255))])
    sprite("battle/banner", (256, 96), [
        (lambda x, y: box(x, y, 128, 48, 126, 44, 20), (255, 255, 255, 255)),
        (lambda x, y: box(x, y, 128, 48, 118, 36, 14), vertical((60, 50, 30, 235), (20, 16, 10, 235), 12, 84)),
    ])
    sprite("battle/revive_back", (150, 150), [
        (lambda x, y: circle(x, y, 75, 75, 73), (20, 26, 48, 255)),
        (lambda x, y: ring_d(x, y, 75, 62, 9), (60, 70, 100, 255)),
    ])
    sprite("battle/revive_ring", (150, 150), [(lambda x, y: ring_d(x, y, 75, 62, 9), (255, 255, 255, 255))])

    def heart(x, y):
        return min(circle(x, y, 26, 28, 15), circle(x, y, 44, 28, 15), convex([(12, 36), (58, 36), (35, 62)])(x, y))
    sprite("battle/revive_heart", (70, 70), [(lambda x, y: heart(x, y) - 2, (120, 20, 30, 255)),
                                             (heart, (240, 70, 80, 255))])
    sprite("battle/highlight_ring", (128, 128), [
        (lambda x, y: ring_d(x, y, 64, 56, 5), (255, 255, 255, 255)),
        (lambda x, y: ring_d(x, y, 64, 60, 2), (255, 255, 255, 120)),
    ])
    sprite("battle/marker_arrow", (64, 64), [
        (convex([(10, 14), (54, 14), (32, 56)]), (120, 70, 10, 255)),
        (convex([(16, 18), (48, 18), (32, 48)]), (255, 214, 70, 255)),
    ])


def caption_skeleton():
    save("Battle/Caption.json", {
        "name": "caption", "skins": ["default"], "defaultSkin": "default",
        "animations": [{"name": "fight", "duration": 1.3, "pose": "fight"},
                       {"name": "ok", "duration": 1.6, "pose": "ok"}]})


def main():
    save("ui/InGame/InGameGUI.json", hud_template())
    save("ui/InGame/TutorialScene.json", tutorial_template())
    save("ui/Views/PauseView.json", pause_view())
    save("ui/Popup/PopupRevive.json", popup_revive())
    save("ui/Popup/PopupPausePvp.json", popup_pause_pvp())
    caption_skeleton()
    control_sprites()
    skill_sprites()


if __name__ == "__main__":
    main()
