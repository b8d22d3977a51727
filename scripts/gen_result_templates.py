#!/usr/bin/env python3
"""Writes the VS screen and the campaign result popups:
assets/ui/Views/PrepareFightView.json, assets/ui/Popup/PopupWin.json, assets/ui/Popup/PopupLose.json.

The VS screen holds three fighter slots a side (a skeleton idling over its rank aura, and the
fighter's name) around the "VS" mark. The popups are full-screen panels on the battle HUD; both
carry the small piggy-bank panel. Run from the repository root after changing a layout.
"""
import json
import os

FULL = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def rect(x, y, w, h):
    return {"anchoredPosition": [x, y], "sizeDelta": [w, h]}


def text(name, r, value, size, color="#FFFFFF", align="MiddleCenter", active=True):
    node = {"name": name, "rect": r,
            "components": [{"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color,
                            "bestFit": True, "minFontSize": max(12, size // 2)}]}
    if not active:
        node["active"] = False
    return node


def image(name, r, sprite=None, color=None, children=None, sliced=False, active=True):
    comp = {"type": "Image", "raycastTarget": False}
    if sprite:
        comp["sprite"] = sprite
    if color:
        comp["color"] = color
    if sliced:
        comp["imageType"] = "Sliced"
    node = {"name": name, "rect": r, "components": [comp]}
    if children:
        node["children"] = children
    if not active:
        node["active"] = False
    return node


def button(name, r, sprite, component, method, label, size=28, extra=None):
    children = [text("Label", FULL, label, size)] if label else []
    if extra:
        children = extra + children
    return {"name": name, "rect": r,
            "components": [{"type": "Image", "sprite": sprite, "imageType": "Sliced"},
                           {"type": "Button", "onClick": [{"component": component, "method": method}]}],
            "children": children}


# ------------------------------------------------------------------------------ VS screen

def vs_slot(side, name, x, y, enemy):
    at = side + "/" + name + "/"
    return {"name": name, "rect": rect(x, y, 240, 300),
            "components": [{"type": "VsSlot", "objChar": side + "/" + name, "ravenetChar": at + "Char/Skeleton",
                            "fxHero": at + "Char/Aura", "txtName": at + "Name"}],
            "children": [
                {"name": "Char", "rect": rect(0, 20, 240, 260), "children": [
                    {"name": "Aura", "rect": FULL, "components": [{"type": "FxHero"}]},
                    {"name": "Skeleton", "rect": FULL,
                     "transform": {"scale": [-1 if enemy else 1, 1, 1]},
                     "components": [{"type": "UiSkeleton", "skeletonData": "skeletons/fighter"}]},
                ]},
                image("Plate", rect(0, -130, 230, 40), "ui/panel", "#101830E0", sliced=True),
                text("Name", rect(0, -130, 220, 36), "", 22),
            ]}


def prepare_fight_view():
    left = [vs_slot("Left", "P1_%d" % i, -500 + i * 140, 40 - i * 60, False) for i in range(3)]
    right = [vs_slot("Right", "P2_%d" % i, 500 - i * 140, 40 - i * 60, True) for i in range(3)]
    # The front fighter is drawn last.
    return {
        "template": 1, "name": "PrepareFightView", "layer": 5, "rect": FULL,
        "components": [
            {"type": "Image", "color": "#120A1EFF"},
            {"type": "PrepareFightView", "p1UIs": ["Left/P1_0", "Left/P1_1", "Left/P1_2"],
             "p2UIs": ["Right/P2_0", "Right/P2_1", "Right/P2_2"]},
        ],
        "children": [
            {"name": "Backdrop", "rect": FULL, "children": [
                image("BandLeft", {"anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]}, color="#1E3C8C60"),
                image("BandRight", {"anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, color="#8C1E2860"),
            ]},
            {"name": "Left", "rect": FULL, "children": list(reversed(left))},
            {"name": "Right", "rect": FULL, "children": list(reversed(right))},
            text("Vs", rect(0, 40, 200, 160), "VS", 120, "#FFD24A"),
        ],
    }


# ------------------------------------------------------------------------------ popups

def piggy_panel(x, y):
    return {"name": "Piggy", "rect": rect(x, y, 300, 130),
            "components": [{"type": "Image", "sprite": "ui/panel", "imageType": "Sliced", "color": "#2A1E40F0"},
                           {"type": "PiggyPanel", "objBigyy": "Content/Piggy", "ProcessSlider": "Content/Piggy/Bar",
                            "txtPiggyBank": "Content/Piggy/Bar/Count", "txtcurrentScore": "Content/Piggy/Start",
                            "txtMaxScore": "Content/Piggy/Full", "imgPiggy": "Content/Piggy/Jar", "sprRankPiggy": ["rewards/piggy_1", "rewards/piggy_2",
                                                                "rewards/piggy_3"],
                            "checkNote": "Content/Piggy/FullBadge"},
                           {"type": "Button", "onClick": [{"component": "PIGGY_OWNER", "method": "OnPiggyBank"}]}],
            "children": [
                image("Jar", rect(-100, 16, 80, 80), "rewards/piggy_1"),
                text("Title", rect(40, 38, 190, 34), "PIGGY", 22, "#FFE680"),
                {"name": "Bar", "rect": rect(40, 0, 190, 24),
                 "components": [{"type": "Image", "color": "#0D1226", "raycastTarget": False},
                                {"type": "Slider", "fillRect": "Content/Piggy/Bar/Fill", "minValue": 0, "maxValue": 1, "value": 0,
                                 "interactable": False}],
                 "children": [image("Fill", FULL, color="#F0A8D0"), text("Count", FULL, "0", 18)]},
                text("Start", rect(-20, -34, 100, 26), "0", 16, "#C8CFF0", "MiddleLeft"),
                text("Full", rect(90, -34, 100, 26), "0", 16, "#C8CFF0", "MiddleRight"),
                image("FullBadge", rect(130, 50, 36, 36), "ui/tick", active=False),
            ]}


def wallet(owner):
    # On a plate of its own: the HUD's health bars lie under it. Each "+" opens its shop tab.
    def more(name, x, method):
        return button(name, rect(x, 318, 40, 40), "ui/button_green", owner, method, "+", 28)
    return [
        image("WalletPlate", rect(-400, 318, 420, 60), "ui/panel", "#0D1226F0", sliced=True),
        image("CoinIcon", rect(-580, 318, 44, 44), "ui/icon_coin"),
        text("Coin", rect(-500, 318, 100, 40), "0", 26, align="MiddleLeft"),
        more("MoreCoins", -424, "OnShowCoinPacks"),
        image("GemIcon", rect(-370, 318, 44, 44), "ui/icon_gem"),
        text("Diamond", rect(-290, 318, 100, 40), "0", 26, align="MiddleLeft"),
        more("MoreGems", -214, "OnShowGemPacks"),
    ]


def localize(pairs):
    # Titles in capitals, every other label as the sheet writes its first letter.
    return {"type": "LocalizeMonoList",
            "localizeMonos": [{"textsLocalize": path, "key": key,
                               "typeText": "ABC" if path.endswith("Title") and "Piggy" not in path else "Abc"}
                              for path, key in pairs]}


def coach_mark(name, viewname, control, parent, index, message_at):
    """An overlay that lifts one control above its mask with a message; OnShow runs it."""
    path = "CoachMarks/" + name
    return {"name": name, "active": False, "rect": FULL,
            "components": [{"type": "Image", "color": "#000000A6"},
                           {"type": "TutorialView1", "viewname": viewname, "tfShowTuts": [control],
                            "tfShowTutParrents": [parent], "indexTransform": [index],
                            "objMessages": [path + "/Message"], "tfParent": path, "isHandChild": True,
                            "tfhands": [path + "/Hand"], "timeDelay": [0.3]}],
            "children": [
                {"name": "Message", "active": False, "rect": rect(message_at[0], message_at[1], 640, 90),
                 "components": [{"type": "Image", "color": "#FFF4D6", "raycastTarget": False}],
                 "children": [text("Label", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-32, -12]},
                                   "", 26, "#2A2238")]},
                image("Hand", rect(0, 0, 44, 44), "ui/hand", active=False),
            ]}


def with_owner(node, owner):
    return json.loads(json.dumps(node).replace("PIGGY_OWNER", owner))


def popup_win():
    stars = [image("S%d" % i, rect(-120 + i * 120, 150 + (20 if i == 1 else 0), 96, 96), "campaign/star")
             for i in range(3)]
    offer = {"name": "Offer", "rect": rect(0, -150, 700, 110), "children": [
        button("BtnX2", rect(-150, 0, 300, 96), "ui/button_green", "PopupWin", "OnX2", "",
               extra=[image("Video", rect(-120, 0, 44, 44), "ui/icon_video"),
                      text("Multiplier", rect(-40, 14, 110, 44), "x2", 34, "#FFE680"),
                      image("CoinIcon", rect(40, -20, 30, 30), "ui/icon_coin"),
                      text("XCoin", rect(100, -20, 110, 34), "0", 24)]),
        button("BtnNoThank", rect(170, 0, 260, 96), "ui/button_blue", "PopupWin", "OnNoThank", "No, thanks", 26),
    ]}
    end = {"name": "End", "rect": rect(0, -150, 800, 110), "active": False, "children": [
        button("BtnHome", rect(-285, 0, 170, 90), "ui/button_blue", "PopupWin", "OnHome", "Home", 26),
        button("BtnUpgrade", rect(-95, 0, 170, 90), "ui/button_blue", "PopupWin", "OnUpgrade", "Upgrade", 26,
               extra=[image("Note", rect(70, 34, 28, 28), "ui/badge_red", active=False)]),
        button("BtnReplay", rect(95, 0, 170, 90), "ui/button_blue", "PopupWin", "OnReplay", "Replay", 26),
        button("BtnNext", rect(285, 0, 170, 90), "ui/button_green", "PopupWin", "OnNext", "Next", 28),
    ]}
    content = {"name": "Content", "rect": rect(0, -10, 860, 560),
               "components": [{"type": "Image", "sprite": "ui/panel", "imageType": "Sliced"}],
               "children": [
                   text("Title", rect(0, 238, 600, 64), "VICTORY", 52, "#FFE680"),
                   {"name": "Stars", "rect": rect(0, 0, 400, 10), "children": stars},
                   {"name": "Rewards", "rect": rect(-140, 20, 400, 120), "children": [
                       {"name": "Coin", "rect": rect(0, 30, 400, 56), "children": [
                           image("Icon", rect(-110, 0, 52, 52), "ui/icon_coin"),
                           text("Value", rect(40, 0, 220, 52), "0", 36, align="MiddleLeft")]},
                       {"name": "Gem", "rect": rect(0, -34, 400, 56), "children": [
                           image("Icon", rect(-110, 0, 52, 52), "ui/icon_gem"),
                           text("Value", rect(40, 0, 220, 52), "0", 36, align="MiddleLeft")]},
                   ]},
                   with_owner(piggy_panel(230, 20), "PopupWin"),
                   button("BragoG5", rect(330, 238, 150, 56), "ui/button_blue", "PopupWin", "OnBragoG5", "Hero Pack", 22),
                   offer,
                   end,
               ]}
    return {
        "template": 1, "name": "PopupWin", "rect": FULL,
        "components": [
            {"type": "Image", "color": "#000000B8"},
            {"type": "PopupWin", "txtCoin": "Coin", "txtDiamond": "Diamond",
             "imgStarsWin": ["Content/Stars/S0", "Content/Stars/S1", "Content/Stars/S2"],
             "txtCoinReward": "Content/Rewards/Coin/Value", "txtGemReward": "Content/Rewards/Gem/Value",
             "objGemReward": "Content/Rewards/Gem", "txtNext": "Content/Offer/BtnX2/Multiplier",
             "txtXCoin": "Content/Offer/BtnX2/XCoin", "objIconVideo": "Content/Offer/BtnX2/Video",
             "btnX2": "Content/Offer/BtnX2", "btnNoThank": "Content/Offer/BtnNoThank", "objOffer": "Content/Offer",
             "objEnd": "Content/End", "objUpgradeHeroNote": "Content/End/BtnUpgrade/Note",
             "objBragoG5": "Content/BragoG5",
             "piggy": "Content/Piggy", "tutorialGamePlay": "CoachMarks/GamePlay",
             "tutorialTalent": "CoachMarks/Talent"},
            localize([("Content/Title", "Result.Victory"), ("Content/Offer/BtnNoThank/Label", "Battle.NoThanks"),
                      ("CoachMarks/GamePlay/Message/Label", "Result.CoachGamePlay"),
                      ("CoachMarks/Talent/Message/Label", "Result.CoachTalent"),
                      ("Content/End/BtnHome/Label", "Result.Home"), ("Content/End/BtnUpgrade/Label", "Result.Upgrade"),
                      ("Content/End/BtnReplay/Label", "Result.Replay"), ("Content/End/BtnNext/Label", "Result.Next"),
                      ("Content/Piggy/Title", "Result.PiggyBank"), ("Content/BragoG5/Label", "Menu.HeroPack")]),
        ],
        "children": wallet("PopupWin") + [content, {"name": "CoachMarks", "rect": FULL, "children": [
            # Below the end row, right of the hand that points at Home.
            coach_mark("GamePlay", "TutorialGamePlay", "Content/End/BtnHome", "Content/End", 0, (120, -268)),
            coach_mark("Talent", "GoTalent", "Content/End/BtnHome", "Content/End", 0, (120, -268))]}],
    }


def popup_lose():
    # Clear of the piggy panel on its right; the badges sit on the corners, off the labels.
    row = {"name": "Help", "rect": rect(-180, 10, 480, 200), "children": [
        button("BtnUpgrade", rect(-120, 50, 220, 80), "ui/button_blue", "PopupLose", "OnUpgrade", "Upgrade", 24,
               extra=[image("Note", rect(110, 40, 26, 26), "ui/badge_red", active=False)]),
        button("BtnSpin", rect(120, 50, 220, 80), "ui/button_blue", "PopupLose", "OnSpin", "Casino", 24,
               extra=[image("Note", rect(110, 40, 26, 26), "ui/badge_red", active=False)]),
        button("BtnTalent", rect(-120, -50, 220, 80), "ui/button_blue", "PopupLose", "OnTalents", "Talents", 24),
        button("BtnConvert", rect(120, -50, 220, 80), "ui/button_blue", "PopupLose", "OnConvert", "Convert", 24),
    ]}
    content = {"name": "Content", "rect": rect(0, -10, 860, 560),
               "components": [{"type": "Image", "sprite": "ui/panel", "imageType": "Sliced"}],
               "children": [
                   # Low enough that a Thai mark above the line stays inside the panel.
                   text("Title", rect(0, 228, 600, 64), "DEFEAT", 52, "#FF8080"),
                   text("Hint", rect(0, 170, 760, 50), "", 26, "#C8CFF0"),
                   row,
                   with_owner(piggy_panel(230, 10), "PopupLose"),
                   # A row that centres what it holds: a new player's popup has no Home button.
                   {"name": "End", "rect": rect(0, -190, 800, 110),
                    "components": [{"type": "HorizontalLayoutGroup", "spacing": 60, "childAlignment": "MiddleCenter"}],
                    "children": [
                       button("BtnHome", rect(-140, 0, 220, 90), "ui/button_blue", "PopupLose", "OnHome", "Home", 26),
                       button("BtnReplay", rect(140, 0, 220, 90), "ui/button_green", "PopupLose", "OnReplay", "Replay",
                              28),
                   ]},
               ]}
    return {
        "template": 1, "name": "PopupLose", "rect": FULL,
        "components": [
            {"type": "Image", "color": "#000000B8"},
            {"type": "PopupLose", "rtfSpin": "Content/Help/BtnSpin", "rtfShop": "Content/Help/BtnUpgrade",
             "rtfTalent": "Content/Help/BtnTalent", "objHome": "Content/End/BtnHome",
             "noteSpin": "Content/Help/BtnSpin/Note", "noteUpgrade": "Content/Help/BtnUpgrade/Note",
             "imgTalent": "Content/Help/BtnTalent", "piggy": "Content/Piggy", "tutorialView": "CoachMarks/Upgrade"},
            localize([("Content/Title", "Result.Defeat"), ("Content/Hint", "Result.GetStronger"),
                      ("CoachMarks/Upgrade/Message/Label", "Result.CoachUpgrade"),
                      ("Content/Help/BtnUpgrade/Label", "Result.Upgrade"), ("Content/Help/BtnSpin/Label", "Result.Casino"),
                      ("Content/Help/BtnTalent/Label", "Other.Talents"), ("Content/Help/BtnConvert/Label", "Result.Convert"),
                      ("Content/End/BtnHome/Label", "Result.Home"), ("Content/End/BtnReplay/Label", "Result.Replay"),
                      ("Content/Piggy/Title", "Result.PiggyBank")]),
        ],
        "children": [content, {"name": "CoachMarks", "rect": FULL, "children": [
            coach_mark("Upgrade", "PopupLose", "Content/Help/BtnUpgrade", "Content/Help", 0, (0, 200))]}],
    }


def write(path, value):
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(value, indent=2, ensure_ascii=False) + "\n")


def main():
    write(os.path.join("assets", "ui", "Views", "PrepareFightView.json"), prepare_fight_view())
    write(os.path.join("assets", "ui", "Popup", "PopupWin.json"), popup_win())
    write(os.path.join("assets", "ui", "Popup", "PopupLose.json"), popup_lose())


if __name__ == "__main__":
    main()
