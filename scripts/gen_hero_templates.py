#!/usr/bin/env python3
"""Writes the fighter collection's screen and dialog templates under assets/ui/: the fighter shop
and its card, the rank-up and rank-information dialogs, the unlock celebration, the fragment
shortage dialog, the card-reveal dialog and the fighter gift popup.

Run from the repository root:  python3 scripts/gen_hero_templates.py
The output is committed; edit this script (not the JSON) and run it again. Layout is on the
1280x720 canvas; references in the components are paths below each template's root.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "ui")

BG = "#141B33"
PANEL = "#222C52"
PANEL_RIM = "#3B4A80"
DIM = "#000000C0"
GOLD = "#FFD75A"
SOFT = "#AEB8E0"
RANKS = ["e", "D", "C", "B", "A", "AA", "S", "SS", "SSS"]


# ------------------------------------------------------------------------------ building blocks

def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=0):
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
            "sizeDelta": [-2 * inset, -2 * inset]}


def node(name, r=None, comps=(), children=(), active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["rect"] = r if r is not None else rect()
    if comps:
        n["components"] = list(comps)
    if children:
        n["children"] = list(children)
    return n


def image(color=None, sprite=None, raycast=False, **extra):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    c["raycastTarget"] = raycast
    c.update(extra)
    return c


def fill(color, sprite=None):
    return image(color, sprite, imageType="Filled", fillMethod="Horizontal", fillAmount=0.5)


def text(t, size=24, align="MiddleCenter", color=None):
    # Every label shrinks to fit: the same rectangle holds six languages.
    c = {"type": "Text", "text": t, "fontSize": size, "alignment": align, "bestFit": True}
    if color:
        c["color"] = color
    return c


def click(component, method, argument=None, target=None):
    call = {"component": component, "method": method}
    if target is not None:
        call["target"] = target
    if argument is not None:
        call["argument"] = argument
    return {"type": "Button", "onClick": [call]}


def panel(name, r, children=(), color=PANEL, comps=(), active=True):
    """A flat panel with a one-unit lighter rim."""
    return node(name, r, [image(PANEL_RIM, raycast=True)] + list(comps),
                [node("Face", stretch(3), [image(color)])] + list(children), active)


def label(name, t, r, size=24, align="MiddleCenter", color=None):
    return node(name, r, [text(t, size, align, color)])


def button(name, r, sprite, on_click=None, children=(), active=True, extra=()):
    comps = [image(sprite=sprite, raycast=True)]
    if on_click:
        comps.append(on_click)
    else:
        comps.append({"type": "Button"})
    return node(name, r, comps + list(extra), children, active)


def skeleton(name, r, data, look=None, skin=None, start=None, active=True):
    comps = [{"type": "UiSkeleton", "skeletonData": data}]
    if skin:
        comps[0]["initialSkin"] = skin
    if start:
        comps[0]["startingAnimation"] = start
    if look:
        comps.append({"type": "SkeletonLook", "look": look})
    return node(name, r, comps, active=active)


def preview(name, r, play_skills=False):
    """A fighter preview: HeroUIManager over its skeleton."""
    return node(name, r, [{"type": "HeroUIManager", "skeleton": "./Skeleton", "animHero": "idle_3_1",
                           "isPlayAnimSkill": play_skills}],
                [skeleton("Skeleton", stretch(), "skeletons/fighter")])


def bindings(entries):
    return {"type": "LocalizeMonoList",
            "localizeMonos": [{"textsLocalize": p, "key": k, "typeText": t} for p, k, t in entries]}


def dialog_root(name, component, entries, children, dim=DIM):
    return {"template": 1, "name": name, "layer": 5, "rect": stretch(),
            "components": [image(dim, raycast=True), component, bindings(entries)], "children": children}


def resolve(base, ref):
    """A reference written "./X" (or "./../X") from its own object, as a path below the root."""
    parts = [p for p in base.split("/") if p]
    for step in ref[2:].split("/"):
        if step == "..":
            parts.pop()
        elif step:
            parts.append(step)
    return "/".join(parts)


def relative_refs(n, base=""):
    def fix(v):
        if isinstance(v, str) and v.startswith("./"):
            return resolve(base, v)
        if isinstance(v, list):
            return [fix(x) for x in v]
        if isinstance(v, dict):
            return {k: fix(x) for k, x in v.items()}
        return v
    n["components"] = [fix(c) for c in n.get("components", [])]
    if not n["components"]:
        del n["components"]
    for c in n.get("children", []):
        relative_refs(c, (base + "/" if base else "") + c["name"])


def write(path, tree):
    relative_refs(tree)
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(tree, f, indent=1, ensure_ascii=False)
        f.write("\n")


# ------------------------------------------------------------------------------ the shop's card

def shop_item():
    w, h = 120, 160
    return {"template": 1, "name": "ShopItem", "layer": 5, "rect": rect(size=(w, h)),
            "components": [
                {"type": "ShopItem", "img_fighter": "Background/Portrait", "imgBackground": "Background",
                 "imgRank": "Rank", "img_progressFragment": "Progress/Fill",
                 "sprite_progress": ["heroes/bar_full", "heroes/bar_fill"], "txt_progress": "Progress/Value",
                 "txtLevel": "Level", "objLock": "Lock", "obj_progress": "Progress", "objArrowUpgrade": "Arrow"},
                click("ShopItem", "OnClickCard")],
            "children": [
                node("Background", stretch(), [image(sprite="heroes/card_e", raycast=True)],
                     [node("Portrait", rect((0, 12), (96, 104)), [image("#FFFFFF", preserveAspect=True)])]),
                node("Rank", rect((-40, 58), (38, 38)), [image(sprite="heroes/rank_e")]),
                node("Lock", rect((0, 14), (48, 48)), [image(sprite="heroes/lock")], active=False),
                node("Arrow", rect((42, -18), (30, 30)), [image(sprite="heroes/arrow_up")], active=False),
                node("Progress", rect((0, -64), (104, 20)), [image("#0B1020")], [
                    node("Fill", stretch(2), [fill("#FFFFFF", "heroes/bar_fill")]),
                    label("Value", "0/10", stretch(4), 16),
                ]),
                label("Level", "", rect((0, -40), (104, 22)), 16),
            ]}


# ------------------------------------------------------------------------------ the fighter shop

def selector(k, y):
    return node("Slot%d" % k, rect((0, y), (120, 64)), [{"type": "SelectHeroShop", "id": k,
                                                          "tfSelect": "./Frame", "objSelected": "./Frame/Selected",
                                                          "btnSelect": "./Frame"}], [
        node("Frame", stretch(), [image(sprite="heroes/button_blue", raycast=True), {"type": "Button"}], [
            node("Selected", stretch(-4), [image(GOLD + "60")], active=False),
            label("Label", "P%d" % k, stretch(), 30),
        ]),
    ])


def marker(k):
    return node("MarkerP%d" % k, rect((0, 0), (46, 30)), [image(GOLD)], [label("Label", "P%d" % k, stretch(), 20, color="#1B1B1B")],
                active=False)


def stat_row(name, y, title_key_text):
    return node(name, rect((0, y), (380, 36)), children=[
        label("Title", title_key_text, rect((-95, 0), (180, 36)), 22, "MiddleLeft", SOFT),
        label("Value", "", rect((95, 0), (180, 36)), 24, "MiddleRight"),
    ])


def feature_row(k):
    col, row = k % 2, k // 2
    x = -92 + col * 184
    y = 62 - row * 74
    return node("Feature%d" % k, rect((x, y), (176, 66)), [
        {"type": "LevelStats", "txtDesc": "./Desc", "objLock": "./Lock", "objUnlock": "./Reached",
         "imgBG": "./Background", "imgIcon": "./Icon"},
        click("UnlockStats", "OnBtnFeature", k, "./../..")], [
        node("Background", stretch(), [image("#2E3A66", raycast=True)]),
        node("Reached", stretch(), [image("#3C7A4A60")], active=False),
        node("Icon", rect((-58, 0), (46, 46)), [image("#FFFFFF")]),
        label("Desc", "", rect((22, 0), (120, 56)), 20, "MiddleCenter"),
        node("Lock", rect((64, 18), (26, 26)), [image(sprite="heroes/lock")]),
    ])


def shop_view():
    info = panel("Infor", rect((-216, 92), (404, 356), (1, 0.5)), comps=[{
        "type": "InforHero", "txtHp": "./Stats/Hp/Value", "txtSpeed": "./Stats/Speed/Value",
        "txtAttack": "./Stats/Damage/Value", "txtKI": "./Stats/Ki/Value", "txtHpTitle": "./Stats/Hp/Title",
        "txtSpeedTitle": "./Stats/Speed/Title", "txtAttackTitle": "./Stats/Damage/Title", "txtKITitle": "./Stats/Ki/Title",
        "txtLevel": "./Level", "txtRank": "./RankText", "imgRank": "./Rank", "imgSkill_1": "./Skill1/Icon",
        "imgSkill_2": "./Skill2/Icon", "txtSkill_1": "./Skill1/Name", "txtSkill_2": "./Skill2/Name",
        "objEffect": ["./Stats/Hp/Up", "./Stats/Speed/Up", "./Stats/Damage/Up"],
        "sprite_progress": ["heroes/bar_full", "heroes/bar_fill"], "txt_progress": "./Fragments/Value",
        "img_progressFragment": "./Fragments/Fill"}], children=[
        node("Rank", rect((-156, 140), (52, 52)), [image(sprite="heroes/rank_e")]),
        label("RankText", "", rect((20, 152), (300, 30)), 24, "MiddleLeft"),
        label("Level", "", rect((20, 124), (300, 28)), 22, "MiddleLeft"),
        node("Stats", rect((0, 32), (380, 150)), children=[
            stat_row("Hp", 54, "HP"), stat_row("Speed", 18, ""), stat_row("Damage", -18, ""), stat_row("Ki", -54, "ENERGY"),
        ]),
        node("Skill1", rect((0, -72), (380, 48)), children=[
            node("Icon", rect((-162, 0), (44, 44)), [image(sprite="heroes/skill_beam")]),
            label("Name", "", rect((30, 0), (310, 44)), 22, "MiddleLeft"),
        ]),
        node("Skill2", rect((0, -122), (380, 48)), children=[
            node("Icon", rect((-162, 0), (44, 44)), [image(sprite="heroes/skill_ultimate")]),
            label("Name", "", rect((30, 0), (310, 44)), 22, "MiddleLeft"),
        ]),
        node("Fragments", rect((14, -158), (340, 20)), [image("#0B1020")], [
            node("Fill", stretch(2), [fill("#FFFFFF", "heroes/bar_fill")]),
            label("Value", "0/10", stretch(4), 15),
            node("Badge", rect((-184, 0), (22, 22)), [image(sprite="heroes/icon_fragment")]),
        ]),
    ])
    # The up arrows beside the stats that grow with the next level.
    stats_block = next(c for c in info["children"] if c["name"] == "Stats")
    for stat in stats_block["children"][:3]:
        stat["children"].append(node("Up", rect((196, 0), (20, 20)), [image(sprite="heroes/arrow_up")], active=False))

    stats = panel("Features", rect((10, 92), (380, 356)), comps=[{
        "type": "UnlockStats", "spriteBG": ["", ""], "sprHp": "heroes/icon_hp", "sprSpeed": "heroes/icon_speed",
        "sprKi": "heroes/icon_ki", "sprDamage": "heroes/icon_damage", "objFeatureUnlock": "./Announcement",
        "imgIconFeatureUnlock": "./Announcement/Icon", "txtTitleFeatureUnlock": "./Announcement/Title",
        "txtInfoFeatureUnlock": "./Announcement/Info", "imgProgress": "./Progress/Fill", "txtProgress": "./Progress/Value",
        "levelStats": ["./Rows/Feature%d" % k for k in range(6)]}], children=[
        label("Title", "LEVEL", rect((0, 152), (360, 32)), 26, "MiddleCenter", GOLD),
        node("Progress", rect((0, 122), (340, 22)), [image("#0B1020")], [
            node("Fill", stretch(2), [fill("#63D471")]),
            label("Value", "1/51", stretch(4), 17),
        ]),
        node("Rows", rect((0, -34), (370, 230)), children=[feature_row(k) for k in range(6)]),
        panel("Announcement", stretch(), color="#1B2547", comps=[click("UnlockStats", "CloseFeature", target="./..")],
              active=False, children=[
                  node("Icon", rect((0, 86), (84, 84)), [image("#FFFFFF")]),
                  label("Title", "", rect((0, 10), (350, 42)), 30, "MiddleCenter", GOLD),
                  label("Info", "", rect((0, -44), (350, 60)), 24),
                  label("Hint", "OK", rect((0, -130), (200, 40)), 24, "MiddleCenter", SOFT),
              ]),
    ])

    hero = node("Hero", rect((-350, 92), (300, 356)), children=[
        label("Name", "", rect((0, 156), (320, 42)), 32, "MiddleCenter", GOLD),
        preview("Preview", rect((0, -16), (220, 290)), play_skills=True),
        skeleton("Fx", rect((0, -10), (320, 320)), "heroes/looks/upgrade_fx", look="upgradeFx"),
        button("BtnInfoRank", rect((126, 112), (50, 50)), "heroes/button_violet", click("ShopView", "OnShowInfoRank"),
               [label("Label", "i", stretch(), 30)]),
        node("RankUpVideo", rect((-126, 112), (46, 38)), [image(sprite="heroes/icon_video")], active=False),
    ])

    def price_button(name, pos, sprite, icon, value="0", active=True, caption=False):
        dy = -8 if caption else 0
        children = [node("Icon", rect((-64, dy), (38, 38)), [image(sprite=icon)]),
                    label("Price", value, rect((22, dy), (128, 46)), 28)]
        if caption:
            children.append(label("Caption", "", rect((0, 22), (192, 22)), 17, "MiddleCenter", "#FFF3C0"))
        return button(name, rect(pos, (206, 68)), sprite, None, children, active)

    actions = node("Actions", rect((0, -136), (1280, 80)), children=[
        # Unlocked fighters.
        button("BtnSelect", rect((-530, 0), (190, 68)), "ui/button_green", None,
               [label("Label", "Select", stretch(6), 26)], active=False),
        price_button("BtnUpgrade", (-320, 0), "heroes/button_blue", "ui/icon_coin", caption=True),
        node("BtnRankup", rect((-110, 0), (190, 68)), [image(sprite="heroes/button_violet", raycast=True), {"type": "Button"}], [
            label("Label", "EVOLVE", rect((0, 11), (180, 32)), 22),
            node("Stones", rect((0, -19), (150, 22)), [image("#0B1020")], [
                node("Fill", stretch(2), [fill("#B496FF")]),
                label("Value", "0/10", stretch(3), 14),
            ]),
            node("Ready", rect((84, 26), (30, 30)), [image(sprite="heroes/arrow_up")], active=False),
        ], active=False),
        # Locked fighters.
        price_button("BtnBuy", (-530, 0), "ui/button_green", "ui/icon_gem"),
        node("BtnBuyFragment", rect((-320, 0), (206, 68)), [image(sprite="heroes/button_unlock", raycast=True),
                                                            {"type": "Button"}], [
            label("Label", "UNLOCK", stretch(6), 22),
        ]),
        node("Fragments", rect((-320, 48), (200, 18)), [image("#0B1020")], [
            node("Fill", stretch(2), [fill("#FFFFFF", "heroes/bar_fill")]),
            label("Value", "0/10", stretch(4), 14),
        ]),
        price_button("BtnUnlockTicket", (-530, 0), "ui/button_green", "ui/icon_ticket_spin", "10", active=False),
        button("BtnUnlockAds", rect((-530, 0), (206, 68)), "ui/button_green", None, [
            node("Icon", rect((-68, 0), (44, 34)), [image(sprite="heroes/icon_video")]),
            label("Label", "UNLOCK", rect((24, 0), (140, 56)), 22),
        ], active=False),
        button("BtnUnlockIAP", rect((-530, 0), (206, 68)), "ui/button_green", None, [
            label("Price", "4.99$", stretch(), 28)], active=False),
        button("BtnTrial", rect((-110, 0), (190, 68)), "heroes/button_unlock_highlight", None,
               [label("Label", "TRY", stretch(6), 24)], active=False),
        node("ObjSelect", rect((100, 0), (10, 10)), active=False),
    ])

    roster = node("Roster", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 4],
                             "sizeDelta": [0, 172]},
                  [image("#0E1428", raycast=True), {"type": "Mask", "showMaskGraphic": True},
                   {"type": "SnapCarousel", "content": "./Content", "snapSpeed": 10}],
                  [node("Content", rect((0, 0), (2100, 168), (0.5, 0.5), (0.5, 0.5)))])

    selectors = node("Selectors", rect((68, 92), (124, 250), (0, 0.5)), children=[
        selector(1, 80), selector(2, 0), selector(3, -80),
    ])

    back = button("BtnBack", rect((48, -112), (92, 52), (0, 1)), "heroes/button_unlock", click("ShopView", "OnBack"),
                  [label("Label", "Back", stretch(3), 18)])

    # The coach mark lifts the upgrade button above its shade while it runs.
    coach = node("CoachMarks", stretch(), children=[
        node("Upgrade", stretch(), [image("#00000090", raycast=True), {
            "type": "TutorialView1", "viewname": "ShopView", "tfShowTuts": ["Actions/BtnUpgrade"],
            "tfShowTutParrents": ["Actions"], "indexTransform": [2], "objMessages": ["CoachMarks/Upgrade/Message"],
            "tfParent": "CoachMarks/Upgrade/Lifted", "timeDelay": [0.3]}], [
            node("Message", rect((-320, -50), (440, 76)), [image("#1B2547")], [
                label("Label", "", stretch(8), 22)], active=False),
            node("Lifted", stretch()),
        ], active=False),
    ])

    return {"template": 1, "name": "ShopView", "layer": 5, "rect": stretch(), "components": [
        {"type": "ShopView", "tfButtonBack": "BtnBack", "tfInfor": "Infor", "tfHeroSelect": "Selectors",
         "obj_fragment": "Actions/Fragments", "txt_fragment": "Actions/Fragments/Value",
         "img_progressFragment": "Actions/Fragments/Fill", "sprite_progress": ["heroes/bar_full", "heroes/bar_fill"],
         "btnBuy": "Actions/BtnBuy", "txtGemUnlock": "Actions/BtnBuy/Price", "btnBuyFragment": "Actions/BtnBuyFragment",
         "txtButtonUnlockFragment": "Actions/BtnBuyFragment/Label", "imgButtonUnlockFragment": "Actions/BtnBuyFragment",
         "sprite_unlock_default": "heroes/button_unlock", "sprite_unlock_highlight": "heroes/button_unlock_highlight",
         "btnUnlockTicket": "Actions/BtnUnlockTicket", "txtTicketUnlock": "Actions/BtnUnlockTicket/Price",
         "btnUnlockAds": "Actions/BtnUnlockAds", "btnUnlockIAP": "Actions/BtnUnlockIAP",
         "txtUnlockIAP": "Actions/BtnUnlockIAP/Price", "btnUpgrade": "Actions/BtnUpgrade",
         "txtCostUpgrade": "Actions/BtnUpgrade/Price", "imgUpgradeCurrency": "Actions/BtnUpgrade/Icon",
         "iconCurrencys": ["ui/icon_coin", "ui/icon_gem"], "btnRankup": "Actions/BtnRankup",
         "objRankUp": "Actions/BtnRankup/Ready", "objRankUpVideo": "Hero/RankUpVideo",
         "txtStoneRankUp": "Actions/BtnRankup/Stones/Value", "imgStoneProgress": "Actions/BtnRankup/Stones/Fill",
         "objButtonSelect": "Actions/ObjSelect", "btnSelect": "Actions/BtnSelect", "txtBtnSelect": "Actions/BtnSelect/Label",
         "selectHeroShops": ["Selectors/Slot1", "Selectors/Slot2", "Selectors/Slot3"],
         "rtfP1": "Markers/MarkerP1", "rtfP2": "Markers/MarkerP2", "rtfP3": "Markers/MarkerP3",
         "btnTrial": "Actions/BtnTrial", "txtName": "Hero/Name", "inforHero": "Infor", "heroUI": "Hero/Preview",
         "stats": "Features", "fxUpgrade": "Hero/Fx", "objBlackPanel": "BlackPanel", "magnetic": "Roster",
         "tutorialView": "CoachMarks/Upgrade", "shopItemTemplate": "ui/Shop/ShopItem", "cardSpacing": 136},
        bindings([
            ("BtnBack/Label", "Dialog.Back", "AbcAbc"),
            ("Actions/BtnRankup/Label", "Other.Evolve", "ABC"),
            ("Actions/BtnUpgrade/Caption", "Heroes.Upgrade", "ABC"),
            ("Actions/BtnUnlockAds/Label", "Heroes.Unlock", "ABC"),
            ("Actions/BtnTrial/Label", "Heroes.Try", "ABC"),
            ("Features/Title", "Heroes.Level", "ABC"),
            ("CoachMarks/Upgrade/Message/Label", "Heroes.TutUpgrade", "Abc"),
        ])], "children": [
        node("Background", stretch(), [image(BG)]),
        node("CurrencyBarSlot", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, 0],
                                 "sizeDelta": [0, 80]}, [image("#0E1428")]),
        back, selectors, hero, stats, info, actions, roster,
        node("Markers", stretch(), children=[marker(1), marker(2), marker(3)]),
        coach,
        node("BlackPanel", stretch(), [image("#00000001", raycast=True)], active=False),
    ]}


# ------------------------------------------------------------------------------ the rank dialogs

def close_button(component, method, pos=(410, 230), anchor=(0.5, 0.5)):
    return button("BtnClose", rect(pos, (60, 60), anchor), "heroes/button_unlock", click(component, method),
                  [label("Label", "X", stretch(), 30)])


def rankup_side(name, x, current):
    return panel(name, rect((x, 56), (380, 300)), comps=[{
        "type": "InforRankup", "heroui": "./Preview", "imgRank": "./Rank", "txtLevel": "./Level",
        "txtDamage": "./Stats/Damage/Value", "txtKI": "./Stats/Ki/Value", "txtHP": "./Stats/Hp/Value",
        "txtSpeed": "./Stats/Speed/Value", "isCurrentRank": current}], children=[
        preview("Preview", rect((-118, -16), (120, 230))),
        node("Rank", rect((-150, 118), (48, 48)), [image(sprite="heroes/rank_e")]),
        label("Level", "", rect((60, 112), (240, 34)), 22, "MiddleCenter"),
        node("Stats", rect((76, -16), (216, 200)), children=[
            node(n, rect((0, y), (216, 40)), children=[
                label("Title", t, rect((-56, 0), (104, 40)), 17, "MiddleLeft", SOFT),
                label("Value", "", rect((50, 0), (116, 40)), 17, "MiddleRight"),
            ]) for n, y, t in (("Hp", 66, "HP"), ("Damage", 22, ""), ("Ki", -22, "KI"), ("Speed", -66, ""))
        ]),
    ])


def popup_rankup():
    content = panel("Content", rect((0, -34), (900, 560)), children=[
        label("Title", "EVOLVE", rect((0, 244), (600, 50)), 36, "MiddleCenter", GOLD),
        close_button("PopupRankup", "OnBack", (414, 244)),
        rankup_side("Current", -226, True),
        node("Arrow", {**rect((0, 56), (56, 56)), }, [image(sprite="heroes/arrow_up")]),
        rankup_side("Next", 226, False),
        # Gems and fragments at once.
        node("ByGems", rect((-226, -186), (380, 130)), [image("#2A3566")], [
            node("Stones", rect((0, 40), (320, 24)), [image("#0B1020")], [
                node("Fill", stretch(2), [fill("#B496FF")]),
                label("Value", "0/10", stretch(4), 17),
                node("Icon", rect((-176, 0), (26, 26)), [image(sprite="heroes/icon_fragment")]),
                node("Ready", rect((176, 0), (26, 26)), [image(sprite="heroes/arrow_up")], active=False),
            ]),
            button("BtnRankup", rect((0, -22), (260, 70)), "heroes/button_violet", click("PopupRankup", "OnRankup"), [
                node("Icon", rect((-96, 0), (40, 40)), [image(sprite="ui/icon_gem")]),
                label("Price", "0", rect((-36, 0), (80, 50)), 28),
                label("Label", "EVOLVE", rect((62, 0), (130, 50)), 22),
            ]),
        ]),
        # A series of videos.
        node("ByVideo", rect((226, -186), (380, 130)), [image("#2A3566")], [
            node("Progress", rect((0, 40), (320, 24)), [image("#0B1020")], [
                node("Fill", stretch(2), [fill("#63D471")]),
                label("Caption", "", rect((-56, 0), (196, 16)), 15, "MiddleLeft"),
                label("Count", "0", rect((118, 0), (70, 16)), 15, "MiddleRight"),
            ]),
            node("Ready", rect((-40, -22), (240, 80)), [image(GOLD + "48")], active=False),
            button("BtnRankUpVideo", rect((-40, -22), (230, 70)), "ui/button_green", None, [
                node("Icon", rect((-76, 0), (46, 36)), [image(sprite="heroes/icon_video")]),
                label("Label", "EVOLVE", rect((24, 0), (150, 50)), 22),
            ]),
            node("Remaining", rect((132, -22), (112, 80)), children=[
                label("Caption", "", rect((0, 18), (112, 40)), 13, "MiddleCenter", SOFT),
                label("Value", "10", rect((0, -22), (112, 30)), 24),
            ]),
        ]),
    ])
    return dialog_root("PopupRankup", {
        "type": "PopupRankup", "heroCurrent": "Content/Current", "heroNext": "Content/Next",
        "imgStoneRequire": "Content/ByGems/Stones/Icon", "imgProgressStone": "Content/ByGems/Stones/Fill",
        "txtStoneRequire": "Content/ByGems/Stones/Value", "objUP": "Content/ByGems/Stones/Ready",
        "txtGemRequire": "Content/ByGems/BtnRankup/Price", "btnRankUpVideo": "Content/ByVideo/BtnRankUpVideo",
        "txtVideoCount": "Content/ByVideo/Progress/Count", "txtVideoRemaining": "Content/ByVideo/Remaining/Value",
        "objAnimVideoReady": "Content/ByVideo/Ready", "imgVideoProgress": "Content/ByVideo/Progress/Fill"},
        [("Content/Title", "Other.Evolve", "ABC"), ("Content/ByGems/BtnRankup/Label", "Other.Evolve", "ABC"),
         ("Content/ByVideo/BtnRankUpVideo/Label", "Other.Evolve", "ABC"),
         ("Content/ByVideo/Progress/Caption", "Heroes.VideosToGo", "Abc"),
         ("Content/ByVideo/Remaining/Caption", "Life.VideosToday", "Abc"),
         ("Content/Current/Stats/Damage/Title", "Heroes.Damage", "Abc"),
         ("Content/Current/Stats/Speed/Title", "Heroes.Speed", "Abc"),
         ("Content/Next/Stats/Damage/Title", "Heroes.Damage", "Abc"),
         ("Content/Next/Stats/Speed/Title", "Heroes.Speed", "Abc")],
        [node("TopBarSlot", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, 0],
                             "sizeDelta": [0, 80]}), content])


def rank_page(j):
    skins = ["default", "blue", "red", "gold", "shadow"]
    return node("Page%d" % j, rect((420 * j, 0), (380, 420)), [{
        "type": "InforRankPage", "heroUI": "./Card/Preview", "imgLock": "./Card/Lock", "imgrank": "./Badge/Icon",
        "objMe": "./Card", "objRank": "./Badge"}], [
        panel("Card", rect((0, -10), (340, 380)), children=[
            node("Preview", rect((0, -24), (210, 280)), [{"type": "HeroUIManager", "skeleton": "./Skeleton",
                                                        "animHero": "idle_3_1"}],
                 [skeleton("Skeleton", stretch(), "skeletons/fighter", skin=skins[j], start="idle_3_1")]),
            node("Lock", stretch(3), [image("#0A0E1CB0")], [
                node("Icon", rect((0, 0), (96, 96)), [image(sprite="heroes/lock")])], active=False),
        ]),
        node("Badge", rect((0, 196), (72, 72)), children=[node("Icon", rect((0, 0), (72, 72)), [image(sprite="heroes/rank_e")])]),
    ])


def infor_rank_dialog():
    content = panel("Content", rect((0, 0), (1000, 600)), children=[
        label("Name", "", rect((0, 262), (700, 50)), 36, "MiddleCenter", GOLD),
        button("BtnBack", rect((-120, -44), (64, 64), (1, 1)), "heroes/button_unlock", None,
               [label("Label", "X", stretch(), 30)]),
        node("Viewport", rect((0, -30), (940, 500)), [image("#00000000"), {"type": "Mask", "showMaskGraphic": False}], [
            node("Strip", rect((0, 0), (420, 480)), children=[rank_page(j) for j in range(5)]),
        ]),
        button("BtnPrev", rect((-448, -30), (64, 96)), "heroes/button_blue", None, [label("Label", "<", stretch(), 40)]),
        button("BtnNext", rect((448, -30), (64, 96)), "heroes/button_blue", None, [label("Label", ">", stretch(), 40)]),
    ])
    return dialog_root("InforRankDialog", {
        "type": "InforRankDialog", "heroes": ["Content/Viewport/Strip/Page%d" % j for j in range(5)],
        "rectTf": "Content/Viewport/Strip", "btnNext": "Content/BtnNext", "btnPrev": "Content/BtnPrev",
        "btnBack": "Content/BtnBack", "txtName": "Content/Name"}, [], [content])


# ------------------------------------------------------------------------------ the celebration

def popup_unlock():
    info = panel("Info", rect((1179, -50), (360, 330)), comps=[
        {"type": "ClipAnimation", "defaultClip": "ShowInfo", "clips": [{"name": "ShowInfo", "length": 0.4}]}], children=[
        node("Rank", rect((-130, 120), (56, 56)), [image(sprite="heroes/rank_e")]),
        label("RankText", "", rect((36, 124), (240, 40)), 26, "MiddleLeft"),
        label("Level", "", rect((0, 74), (320, 34)), 24),
        node("Stats", rect((0, -50), (320, 200)), children=[
            node(n, rect((0, y), (320, 40)), children=[
                label("Title", t, rect((-80, 0), (150, 40)), 22, "MiddleLeft", SOFT),
                label("Value", "", rect((80, 0), (150, 40)), 24, "MiddleRight"),
            ]) for n, y, t in (("Damage", 66, ""), ("Hp", 22, "HP"), ("Ki", -22, "KI"), ("Speed", -66, ""))
        ]),
    ])
    return dialog_root("PopupUnlock", {
        "type": "PopupUnlock", "spriteRank": ["heroes/rank_" + r for r in RANKS], "heroUI": "Char/Preview",
        "skeletonFx": "Fx", "txtName": "Name", "btnBack": "BtnBack", "anim_showinfo": "Info",
        "tfChar": "Char", "tfInfo": "Info", "infoShownX": 330, "txtDmg": "Info/Stats/Damage/Value",
        "txtHp": "Info/Stats/Hp/Value", "txtKI": "Info/Stats/Ki/Value", "txtSpeed": "Info/Stats/Speed/Value",
        "txtRank": "Info/RankText", "txtLevel": "Info/Level", "imgRank": "Info/Rank"},
        [("BtnBack/Label", "Dialog.OK", "ABC"), ("Info/Stats/Damage/Title", "Heroes.Damage", "Abc"),
         ("Info/Stats/Speed/Title", "Heroes.Speed", "Abc")],
        [
            skeleton("Fx", rect((-11, -60), (560, 560)), "heroes/looks/upgrade_fx", look="upgradeFx"),
            node("Char", rect((-11, -123), (300, 400)), children=[preview("Preview", stretch())]),
            label("Name", "", rect((0, 270), (1100, 64)), 44, "MiddleCenter", GOLD),
            info,
            button("BtnBack", rect((330, -262), (240, 72)), "ui/button_green", None, [label("Label", "OK", stretch(), 30)],
                   active=False),
        ], dim="#05081AF0")


# ------------------------------------------------------------------------------ fragment shortage

def message_shop_view_dialog():
    content = panel("Content", rect((0, 0), (680, 420)), children=[
        label("Title", "FRAGMENTS", rect((0, 168), (500, 50)), 34, "MiddleCenter", GOLD),
        button("BtnClose", rect((300, 168), (60, 60)), "heroes/button_unlock", None, [label("Label", "X", stretch(), 30)]),
        label("Msg", "", rect((0, 70), (600, 110)), 26),
        node("Progress", rect((0, -16), (460, 30)), [image("#0B1020")], [
            node("Fill", stretch(3), [fill("#FFFFFF", "heroes/bar_fill")]),
            label("Value", "0/10", stretch(5), 20),
            node("Icon", rect((-250, 0), (32, 32)), [image(sprite="heroes/icon_fragment")]),
        ]),
        button("BtnOK", rect((-150, -128), (260, 80)), "ui/button_green", None, [
            label("Label", "", stretch(8), 26),
            node("Note", rect((118, 30), (30, 30)), [image(sprite="ui/badge_red")], active=False),
        ]),
        button("BtnConvert", rect((150, -128), (260, 80)), "heroes/button_blue", None, [label("Label", "", stretch(8), 26)]),
    ])
    return dialog_root("MessageShopViewDialog", {
        "type": "MessageShopViewDialog", "msg": "Content/Msg", "txtValue": "Content/Progress/Value",
        "imgProgress": "Content/Progress/Fill", "objChestNote": "Content/BtnOK/Note", "btnBack": "Content/BtnClose",
        "btnOK": "Content/BtnOK", "btnConvert": "Content/BtnConvert"},
        [("Content/Title", "Heroes.Fragment", "ABC"), ("Content/BtnOK/Label", "Menu.Chests", "AbcAbc"),
         ("Content/BtnConvert/Label", "Menu.Convert", "AbcAbc")], [content])


# ------------------------------------------------------------------------------ card reveal

def summary_card(k):
    col, row = k % 6, k // 6
    return node("Slot%d" % k, rect((-360 + col * 144, 70 - row * 180), (128, 172)), [{
        "type": "Popup.ShowReward.CardItem2", "txtName": "./Name", "txtValue": "./Value", "imgIcon": "./Icon",
        "imgBackground": "./Background", "imgIconFrag": "./Fragment", "imgMoney": "./Money",
        "spriteCoin": "ui/icon_coin", "spriteGem": "ui/icon_gem", "spriteEpicKey": "heroes/icon_key_epic",
        "spriteCommonKey": "heroes/icon_key_common", "spriteTicketSpin": "ui/icon_ticket_spin"}], [
        node("Background", stretch(), [image(sprite="heroes/card_e")]),
        node("Icon", rect((0, 26), (84, 90)), [image("#FFFFFF", preserveAspect=True)]),
        node("Money", rect((0, 26), (64, 64)), [image(sprite="ui/icon_coin", preserveAspect=True)]),
        node("Fragment", rect((40, -10), (26, 26)), [image(sprite="heroes/icon_fragment")]),
        label("Name", "", rect((0, -38), (124, 34)), 13),
        label("Value", "", rect((0, -68), (124, 22)), 17, "MiddleCenter", GOLD),
    ], active=False)


def popup_show_reward():
    card = node("Card", rect((0, 20), (300, 420)), [{
        "type": "Popup.ShowReward.CardItem", "skeleton": "./Skeleton",
        "skinsRank": ["card_" + r for r in RANKS] + ["card_coin", "card_gem"],
        "anims": ["idle", "open", "open_coin", "open_end", "open_sl", "open_show", "open_show_coin"],
        "txtName": "./Name", "txtAddValue": "./Value", "imgIcon": "./Hero/Portrait", "imgCoin": "./Coin/Icon",
        "spriteCoin": "ui/icon_coin", "spriteGem": "ui/icon_gem", "spriteEpicKey": "heroes/icon_key_epic",
        "spriteCommonKey": "heroes/icon_key_common", "spriteTicketSpin": "ui/icon_ticket_spin",
        "imgProgress": "./Progress/Fill", "txtPogress": "./Progress/Value",
        "spritesProgress": ["heroes/bar_full", "heroes/bar_fill"], "objProgress": "./Progress",
        "objArrow": "./Progress/Arrow", "objCoin": "./Coin", "objHero": "./Hero", "open_card": "footstep"}], [
        skeleton("Skeleton", stretch(), "heroes/looks/reward_card", look="rewardCard", start="idle"),
        node("Hero", stretch(), children=[node("Portrait", rect((0, 34), (200, 216)), [image("#FFFFFF", preserveAspect=True)])]),
        node("Coin", stretch(), children=[node("Icon", rect((0, 40), (120, 120)), [image(sprite="ui/icon_coin")])]),
        label("Name", "", rect((0, 172), (280, 40)), 26),
        label("Value", "", rect((0, -110), (280, 44)), 34, "MiddleCenter", GOLD),
        # The fragment bar lies in the dark strip the card's face paints low down (centred 151 below the
        # card's middle, 54 high, 233 wide); its count sits inside the fill's rectangle, the arrow on the face.
        node("Progress", rect((0, -151), (200, 34)), [image("#0B1020")], [
            node("Fill", stretch(3), [fill("#FFFFFF", "heroes/bar_fill")]),
            label("Value", "", stretch(3), 20),
            node("Arrow", rect((118, 0), (24, 24)), [image(sprite="heroes/arrow_up")], active=False),
        ], active=False),
    ])
    summary = panel("AllReward", rect((0, 0), (920, 520)), active=False, children=[
        label("Title", "REWARDS", rect((0, 222), (600, 50)), 36, "MiddleCenter", GOLD),
        node("Slots", rect((0, 0), (900, 360)), children=[summary_card(k) for k in range(12)]),
        button("BtnOK", rect((0, -216), (240, 68)), "ui/button_green", click("Popup.ShowReward.PopupShowReward", "OnClose"),
               [label("Label", "OK", stretch(), 28)]),
    ])
    return dialog_root("PopupShowReward", {
        "type": "Popup.ShowReward.PopupShowReward", "btnVideoAds": "VideoAds", "btnNextCard": "Tap", "cardItem": "Card",
        "btnClose": "BtnClose", "objAllReward": "AllReward",
        "cardsItem2": ["AllReward/Slots/Slot%d" % k for k in range(12)], "txtNoThanks": "NoThanks",
        "btnNoThanks": "NoThanks", "txtTapTap": "TapHint", "txtItemsRemaining": "Remaining/Value",
        "objItemsRemaining": "Remaining", "sprite_NotVideo": "heroes/button_unlock", "sprite_HasVideo": "ui/button_green",
        "imgButtonVideo": "VideoAds"},
        [("TapHint", "Heroes.TapToOpen", "Abc"), ("Remaining/Caption", "Heroes.CardsLeft", "Abc"),
         ("VideoAds/Label", "Heroes.ExtraCard", "Abc"), ("NoThanks", "Heroes.NoThanks", "Abc"),
         ("AllReward/Title", "Menu.Rewards", "ABC"), ("AllReward/BtnOK/Label", "Dialog.OK", "ABC")],
        [
            node("Tap", stretch(), [image("#00000001", raycast=True), {"type": "Button"}]),
            card,
            label("TapHint", "", rect((0, -250), (500, 40)), 26, "MiddleCenter", SOFT),
            node("Remaining", rect((420, 220), (220, 80)), children=[
                label("Caption", "", rect((0, 18), (220, 30)), 20, "MiddleCenter", SOFT),
                label("Value", "0", rect((0, -18), (220, 40)), 34, "MiddleCenter", GOLD),
            ]),
            button("VideoAds", rect((0, -300), (300, 72)), "heroes/button_unlock", None, [
                node("Icon", rect((-110, 0), (46, 36)), [image(sprite="heroes/icon_video")]),
                label("Label", "", rect((24, 0), (230, 56)), 24),
            ], active=False),
            node("NoThanks", rect((0, -250), (320, 40)), [text("", 24, "MiddleCenter", SOFT), image("#00000001", raycast=True),
                                                          {"type": "Button"}], active=False),
            summary,
            close_button("Popup.ShowReward.PopupShowReward", "OnClose", (-60, -60), (1, 1)),
        ])


# ------------------------------------------------------------------------------ the gift popup

def popup_unlock_by_ads():
    return {"template": 1, "name": "PopupUnlockByAds", "layer": 5, "rect": stretch(), "components": [
        image("#05081AE0", raycast=True),
        {"type": "PopupUnlockHeroByAds", "anim": "Content", "heroUI": "Content/Preview", "txtName": "Content/Name",
         "btnUnlock": "Content/BtnUnlock", "objAds": "Content/BtnUnlock/Ads", "objExit": "Content/BtnExit"},
        bindings([("Content/Title", "Heroes.GiftTitle", "Abc"), ("Content/BtnUnlock/Label", "Heroes.Unlock", "ABC")]),
    ], "children": [
        panel("Content", rect((0, 0), (640, 600)), comps=[
            {"type": "ClipAnimation", "playAutomatically": True, "defaultClip": "PopupUnlockByAdsOpen",
             "clips": [{"name": "PopupUnlockByAdsOpen", "length": 0.8}, {"name": "PopupUnlockByAdsClose", "length": 0.4}]}],
              children=[
            # Clear of the close control at the top right.
            label("Title", "", rect((0, 250), (480, 50)), 32, "MiddleCenter", GOLD),
            preview("Preview", rect((0, 20), (240, 330))),
            label("Name", "", rect((0, -178), (600, 50)), 34),
            button("BtnUnlock", rect((0, -248), (320, 80)), "ui/button_green", None, [
                label("Label", "", rect((24, 0), (220, 60)), 28),
                node("Ads", rect((-122, 0), (46, 36)), [image(sprite="heroes/icon_video")]),
            ]),
            button("BtnExit", rect((282, 262), (60, 60)), "heroes/button_unlock",
                   click("PopupUnlockHeroByAds", "Off"), [label("Label", "X", stretch(), 30)], active=False),
        ]),
    ]}


def main():
    write("Shop/ShopItem", shop_item())
    write("Views/ShopView", shop_view())
    write("Dialogs/PopupRankup", popup_rankup())
    write("Dialogs/InforRankDialog", infor_rank_dialog())
    write("Dialogs/PopupUnlock", popup_unlock())
    write("Dialogs/MessageShopViewDialog", message_shop_view_dialog())
    write("Dialogs/PopupShowReward", popup_show_reward())
    write("Popup/PopupUnlockByAds", popup_unlock_by_ads())


if __name__ == "__main__":
    main()
