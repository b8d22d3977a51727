#!/usr/bin/env python3
"""Writes the templates of the fighter-progression screens as JSON object trees: the talents
dialog, the conversion dialog with its stone panel, the spin-ticket offer, the casino screen,
the fragment shop's panel and tile, the fighter card dialog and the battle HUD's lucky-card and
free-wheel panels.

Layout is for the 1280 x 720 canvas. Run from the repository root; the sprites come from
gen_collection_sprites.py and the shared art already under assets/sprites/.
"""
import json
import math
import os

from gen_hero_templates import relative_refs  # "./X" references, written from their own object

UI = os.path.join("assets", "ui")

GOLD = "#FFE680"
PALE = "#AFC3FF"
PANEL = "#1E2748"
HEADER = "#2B376A"
DIM = "#000000B8"


# ----------------------------------------------------------------------------------- helpers

def rect(pos=(0, 0), size=(100, 100), anchor=None, pivot=None, stretch=False):
    if stretch:
        return {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": list(size) if size != (100, 100) else [0, 0]}
    r = {"anchoredPosition": list(pos), "sizeDelta": list(size)}
    if anchor:
        r["anchorMin"] = list(anchor)
        r["anchorMax"] = list(anchor)
    if pivot:
        r["pivot"] = list(pivot)
    return r


def node(name, r, components=None, children=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["rect"] = r
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def image(sprite=None, color=None, ray=True, **extra):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if not ray:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def text(value, size=24, align="MiddleCenter", color=None, wrap=None):
    # Every label shrinks to fit its box: the six languages differ in length.
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "bestFit": True}
    if color:
        c["color"] = color
    if wrap is not None:
        c["wrap"] = wrap
    return c


def button(component, method, argument=None, target=""):
    call = {"target": target, "component": component, "method": method}
    if argument is not None:
        call["argument"] = argument
    return {"type": "Button", "onClick": [call]}


def label(name, value, size=24, pos=(0, 0), box=(100, 40), align="MiddleCenter", color=None, active=True):
    return node(name, rect(pos, box), [text(value, size, align, color)], active=active)


def fill(name, value, size=24, color=None, inset=(-12, 0)):
    return node(name, rect(size=inset, stretch=True), [text(value, size, "MiddleCenter", color)])


def pic(name, sprite, pos=(0, 0), size=(64, 64), active=True, **extra):
    return node(name, rect(pos, size), [image(sprite, ray=False, **extra)], active=active)


def big_button(name, pos, size, sprite, component, method, caption_children, argument=None, active=True, target=""):
    return node(name, rect(pos, size), [image(sprite), button(component, method, argument, target)], caption_children, active)


def loc(path, key, style="Abc"):
    return {"textsLocalize": path, "key": key, "typeText": style}


def localize(entries):
    return {"type": "LocalizeMonoList", "localizeMonos": entries}


def template(name, components, children, layer=5, r=None, active=True):
    t = {"template": 1, "name": name, "layer": layer,
         "rect": r or {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         "components": components, "children": children}
    if not active:
        # Built hidden: the host switches it on at its moment.
        t["active"] = False
    return t


def write(path, tree):
    relative_refs(tree)
    full = os.path.join(UI, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(tree, f, indent=1, ensure_ascii=False)
        f.write("\n")


def coach_mark(viewname, steps, message_pos=(0, -250)):
    """A coach-mark overlay: steps are (control path, parent path, sibling index); one message."""
    return node("CoachMark", rect(stretch=True), [
        image(color="#000000A6"),
        {"type": "TutorialView1", "viewname": viewname,
         "tfShowTuts": [s[0] for s in steps], "tfShowTutParrents": [s[1] for s in steps],
         "indexTransform": [s[2] for s in steps], "objMessages": ["CoachMark/Message"] * len(steps),
         "tfParent": "CoachMark", "isHandChild": True, "timeDelay": [0.3] * len(steps),
         "tfhands": ["CoachMark/Hand"] * len(steps)},
    ], [
        node("Message", rect(message_pos, (640, 90)), [image(color="#FFF4D6", ray=False)],
             [node("Label", rect(size=(-24, 0), stretch=True), [text("", 26, "MiddleCenter", "#2A2238")])], active=False),
        node("Hand", rect(size=(44, 44)), [image(color="#FFD54F", ray=False)], active=False),
    ], active=False)


def back_button(component, method, pos=(56, -44)):
    return node("Back", rect(pos, (60, 60), anchor=(0, 1)), [image("campaign/back"), button(component, method)])


def progress_bar(name, pos, size, font=16):
    return node(name, rect(pos, size), [image("collection/bar_back", ray=False)], [
        node("Fill", rect(stretch=True), [image("rewards/bar_short", ray=False, imageType="Filled",
                                                fillMethod="Horizontal", fillAmount=0)]),
        node("Text", rect(stretch=True), [text("0/0", font, "MiddleCenter")]),
    ])


# ------------------------------------------------------------------------------------ talents

TALENTS = ["STRENGTH", "RECOVER", "PATROL_EARNINGS", "DMG_BOOSTER", "HP_BOOSTER", "ENERGY", "SKILL_SPECIAL",
           "SKILL_ULTIMATE", "POWER"]


def talent_node(i):
    col, row = i % 3, i // 3
    path = "Content/Nodes/Node%d" % i
    return node("Node%d" % i, rect((-170 + 170 * col, 170 - 170 * row), (136, 136)), [
        image("collection/talent_bg"), {"type": "Button"},
        {"type": "TalentNode", "talent": TALENTS[i], "btnTalent": path, "spBgNormal": "collection/talent_bg",
         "spBgClick": "collection/talent_bg_click", "spIconNormal": "collection/talent_icon_%d" % i,
         "spIconLock": "collection/talent_icon_%d_locked" % i, "imgBg": path, "imgIcon": path + "/Icon",
         "txtLevel": path + "/Level", "objLock": path + "/Lock"},
    ], [
        pic("Icon", "collection/talent_icon_%d_locked" % i, size=(80, 80)),
        pic("Lock", "campaign/lock", (42, -42), (38, 38)),
        label("Level", "1", 30, (0, -50), (80, 36), color="#FFE680"),
    ])


def popup_talent():
    nodes = node("Nodes", rect((-250, -30), (520, 520)), None, [talent_node(i) for i in range(9)])
    upgrade = big_button("Upgrade", (300, -222), (300, 96), "collection/button_gold", "PopupTalent", "OnUpgrade", [
        node("Coin", rect((-56, 0), (48, 48)), [image("ui/icon_coin", ray=False)]),
        node("Price", rect((50, 0), (148, 60)), [text("1000", 34, "MiddleLeft", "#FFFFFF")]),
    ])
    result = node("Result", rect((300, 70), (470, 330)), [image("collection/panel", ray=False, imageType="Sliced")], [
        node("Bg", rect((-150, 70), (120, 120)), [image("collection/talent_bg", ray=False)]),
        pic("Icon", "collection/talent_icon_0", (-150, 70), (76, 76)),
        node("Level", rect((-104, 24), (44, 44)), [image("collection/level_badge", ray=False)],
             [node("Text", rect(stretch=True), [text("1", 22, "MiddleCenter")])]),
        label("Title", "", 30, (60, 100), (300, 50), "MiddleLeft", GOLD),
        label("Old", "0", 32, (-10, 30), (130, 50), "MiddleRight", PALE),
        pic("Arrow", "collection/arrow", (90, 30), (60, 40)),
        label("New", "0", 36, (190, 30), (140, 50), "MiddleLeft", "#8CFF9C"),
        label("Info", "", 24, (0, -100), (430, 90), "MiddleCenter"),
    ], active=False)
    content = node("Content", rect(size=(1200, 680)), [image(color=PANEL)], [
        node("Header", rect((0, 0), (0, 84), anchor=None, pivot=(0.5, 1)) | {"anchorMin": [0, 1], "anchorMax": [1, 1]},
             [image(color=HEADER, ray=False)]),
        label("Title", "TALENTS", 40, (0, 298), (600, 60), color=GOLD),
        node("Close", rect((-56, -44), (56, 56), anchor=(1, 1)), [image("collection/close"), button("PopupTalent", "Close")]),
        nodes,
        label("Upgraded", "Upgraded 0 times", 26, (300, -136), (460, 44), color=PALE),
        upgrade,
        result,
    ])
    tree = template("PopupTalent", [
        image(color=DIM),
        {"type": "PopupTalent", "tfButtonBack": "Content/Close", "tfContent": "Content", "btnUpgrade": "Content/Upgrade",
         "objCoin": "Content/Upgrade/Coin", "txtCoinUpgrade": "Content/Upgrade/Price",
         "txtUpgradeNoti": "Content/Upgraded", "matBtnUpgradeNormal": "collection/button_gold",
         "matBtnUpgradeGray": "collection/button_grey", "objTalentUpgrade": "Content/Result",
         "imgBGTalentUpgrade": "Content/Result/Bg", "imgIconTalentUpgrade": "Content/Result/Icon",
         "txtTitleTalentUpgrade": "Content/Result/Title", "txtLevelTalentUpgrade": "Content/Result/Level/Text",
         "txtInfoTalentUpgrade": "Content/Result/Info", "txtOldValueTalentUpgrade": "Content/Result/Old",
         "txtValueTalentUpgrade": "Content/Result/New",
         "talentNodes": ["Content/Nodes/Node%d" % i for i in range(9)], "tutorial": "CoachMark",
         "spinMaxTime": 0.5, "spinMinTime": 0.12, "maxRound": 5},
        localize([loc("Content/Title", "Other.Talents", "ABC"), loc("CoachMark/Message/Label", "Menu.TutTalent")]),
    ], [content, coach_mark("PopupTalent", [("Content/Upgrade", "Content", 5)], (300, 20))])
    write("Dialogs/PopupTalent", tree)


# ----------------------------------------------------------------------------------- convert

def card_hero(i):
    col, row = i % 5, i // 5
    path = "Content/Fragment/Grid/Card%d" % i
    return node("Card%d" % i, rect((-248 + 124 * col, 150 - 152 * row), (118, 146)), [
        image("collection/tile"), button("PopupConvert", "OnSelectCard", i),
        {"type": "CardHero", "index_fighter": i, "imgAvatar": path + "/Avatar", "imgBackground": path,
         "txtName": path + "/Name", "objSelect": path + "/Select", "imgRank": path + "/Rank",
         "img_progressFragment": path + "/Bar/Fill", "txt_progress": path + "/Bar/Text",
         "sprite_progress": ["rewards/bar_enough", "rewards/bar_short"]},
    ], [
        node("Avatar", rect((0, 26), (78, 78)), [image("heroes/portrait_default", ray=False)]),
        node("Rank", rect((-40, 54), (32, 32)), [image(color="#00000000", ray=False)]),
        label("Name", "", 14, (0, -32), (114, 36)),
        progress_bar("Bar", (0, -60), (100, 16), 13),
        pic("Select", "collection/card_select", (40, 54), (32, 32), active=False),
    ])


def card_convert(name, pos, target):
    path = "Content/Fragment/" + name
    return node(name, rect(pos, (170, 210)), [
        image("collection/slot_empty"), button("PopupConvert", "OnSelectCardConvert", target),
        {"type": "CardConvert", "objIcon": path + "/Avatar", "objTextName": path + "/Name",
         "objFragment": path + "/Count", "objActive": path + "/Frame", "sprite_default": "collection/slot_empty",
         "imgBG": path, "img_progressFragment": path + "/Count", "txt_progress": path + "/Count/Text",
         "imgAvatar": path + "/Avatar", "txtName": path + "/Name", "imgRank": path + "/Rank"},
    ], [
        node("Avatar", rect((0, 20), (120, 120)), [image("heroes/portrait_default", ray=False)], active=False),
        node("Rank", rect((-58, 78), (40, 40)), [image(color="#00000000", ray=False)], active=False),
        label("Name", "", 18, (0, -66), (166, 30), active=False),
        node("Count", rect((54, -30), (54, 32)), [image(color="#0D1226C0", ray=False)],
             [node("Text", rect(stretch=True), [text("x1", 20, "MiddleCenter", GOLD)])], active=False),
        pic("Frame", "collection/slot_frame", size=(182, 226), active=False),
    ])


def stone_tile(i, path, owner_method=True):
    comps = [image("collection/stone_slot")]
    if owner_method:
        comps.append(button("ItemStone", "OnClickButton", target=path))
    comps.append({"type": "ItemStone", "ID": i, "imgAvatar": path + "/Icon", "imgBackground": path,
                  "txtValue": path + "/Value", "objSelect": path + "/Select", "spriteReset": "collection/stone_slot",
                  "txtName": path + "/Name", "imgStar": path + "/Star"})
    return comps, [
        pic("Icon", "rewards/stone", (0, 14), (64, 64)),
        pic("Star", "campaign/star", (-36, 44), (24, 24)),
        label("Value", "0", 22, (24, -16), (50, 30), "MiddleRight"),
        label("Name", "", 16, (0, -46), (106, 26)),
        pic("Select", "collection/slot_frame", size=(112, 140), active=False),
    ]


def stone_panel():
    base = "Content/Stones/"
    tiles = []
    for i in range(7):
        comps, kids = stone_tile(i, base + "Inventory/Tile%d" % i)
        tiles.append(node("Tile%d" % i, rect((-450 + 150 * i, 0), (110, 130)), comps, kids))

    def op_slot(name, group, pos):
        comps, kids = stone_tile(-1, base + group + "/" + name, owner_method=False)
        return node(name, rect(pos, (110, 130)), comps, kids)

    merge = node("Merge", rect((0, 60), (1100, 260)), None, [
        op_slot("Give1", "Merge", (-330, 20)), op_slot("Give2", "Merge", (-180, 20)),
        pic("State", "collection/arrow", (-20, 20), (96, 64)),
        op_slot("Get", "Merge", (140, 20)),
        big_button("Action", (380, 40), (240, 84), "collection/button_gold", "MergeSplitStone", "OnMerge", target="Content/Stones", caption_children=[
            node("Gem", rect((-88, 0), (36, 36)), [image("ui/icon_gem", ray=False)]),
            node("Price", rect((-40, 0), (56, 50)), [text("30", 28, "MiddleCenter")]),
            node("Label", rect((52, 0), (124, 50)), [text("MERGE", 24, "MiddleCenter")]),
        ]),
        label("Tip", "", 22, (0, -100), (1000, 60), color=PALE),
    ])
    split = node("Split", rect((0, 60), (1100, 260)), None, [
        op_slot("Give", "Split", (-330, 20)),
        pic("State", "collection/arrow", (-170, 20), (96, 64)),
        op_slot("Get1", "Split", (-10, 20)), op_slot("Get2", "Split", (140, 20)),
        big_button("Action", (380, 40), (240, 84), "collection/button_gold", "MergeSplitStone", "OnSplit", target="Content/Stones", caption_children=[
            node("Gem", rect((-88, 0), (36, 36)), [image("ui/icon_gem", ray=False)]),
            node("Price", rect((-40, 0), (56, 50)), [text("40", 28, "MiddleCenter")]),
            node("Label", rect((52, 0), (124, 50)), [text("SPLIT", 24, "MiddleCenter")]),
        ]),
        label("Tip", "", 22, (0, -100), (1000, 60), color=PALE),
    ], active=False)
    return node("Stones", rect((0, -40), (1160, 560)), [
        {"type": "MergeSplitStone", "itemStones": [base + "Inventory/Tile%d" % i for i in range(7)],
         "groupObjects": [base + "Merge", base + "Split"],
         "mergeItems": [base + "Merge/Give1", base + "Merge/Give2"], "mergeItemTarget": base + "Merge/Get",
         "txtGemMerge": base + "Merge/Action/Price", "txtDescMerge": base + "Merge/Tip",
         "imgMergeState": base + "Merge/State", "splitItem": base + "Split/Give",
         "splitItemsTarget": [base + "Split/Get1", base + "Split/Get2"], "txtGemSplit": base + "Split/Action/Price",
         "txtDescSplit": base + "Split/Tip", "imgSplitState": base + "Split/State", "baseGem": 30},
    ], [
        merge, split,
        label("Caption", "", 24, (-420, -120), (300, 40), "MiddleLeft", GOLD),
        node("Inventory", rect((0, -200), (1100, 140)), None, tiles),
    ], active=False)


def popup_convert():
    grid = node("Grid", rect((280, 40), (620, 460)), None, [card_hero(i) for i in range(15)])
    fragment = node("Fragment", rect((0, -40), (1160, 560)), None, [
        card_convert("SlotA", (-460, 110), False),
        pic("Arrow", "collection/arrow", (-330, 110), (70, 48)),
        card_convert("SlotB", (-200, 110), True),
        label("Note", "", 20, (-330, -40), (420, 70), color=PALE),
        big_button("Gems", (-440, -150), (230, 84), "collection/button_gold", "PopupConvert", "OnConvertGold", [
            node("Icon", rect((-70, 0), (40, 40)), [image("ui/icon_gem", ray=False)]),
            node("Price", rect((20, 0), (130, 56)), [text("0", 32, "MiddleCenter")]),
        ]),
        big_button("Video", (-210, -150), (230, 84), "collection/button_blue", "PopupConvert", "OnConvertVideo", [
            node("Icon", rect((-80, 0), (40, 40)), [image("collection/video", ray=False)]),
            node("Label", rect((22, 0), (160, 56)), [text("FREE", 26, "MiddleCenter")]),
        ]),
        grid,
    ])
    tabs = []
    for i, key in enumerate(["Convert.Title", "Other.Merge", "Other.Split"]):
        tabs.append(node("Tab%d" % i, rect((-300 + 230 * i, 0), (220, 56)), [
            image("collection/tab_off"), {"type": "Toggle", "isOn": i == 0, "graphic": "Content/Tabs/Tab%d/On" % i},
        ], [
            pic("On", "collection/tab_on", size=(220, 56)),
            node("Label", rect(stretch=True, size=(-12, 0)), [text(key, 22, "MiddleCenter")]),
        ]))
    content = node("Content", rect(size=(1200, 690)), [image(color=PANEL)], [
        node("Header", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, 0],
                        "sizeDelta": [0, 84]}, [image(color=HEADER, ray=False)]),
        label("Title", "CONVERT", 36, (-360, 303), (420, 56), "MiddleLeft", GOLD),
        node("Back", rect((-56, -44), (56, 56), anchor=(1, 1)), [image("collection/close"), {"type": "Button"}]),
        node("Tabs", rect((260, 250), (700, 60)), None, tabs),
        fragment,
        stone_panel(),
        node("Block", rect(stretch=True), [image(color="#00000001")], active=False),
    ])
    fr = "Content/Fragment/"
    steps = [(fr + "SlotA", "Content/Fragment", 0), (fr + "Grid/Card0", "Content/Fragment/Grid", 0),
             (fr + "SlotB", "Content/Fragment", 2), (fr + "Grid/Card1", "Content/Fragment/Grid", 1),
             (fr + "Gems", "Content/Fragment", 4)]
    tree = template("PopupConvert", [
        image(color=DIM),
        {"type": "PopupConvert", "cardHero": [fr + "Grid/Card%d" % i for i in range(15)], "btnBack": "Content/Back",
         "cardConvert1": fr + "SlotA", "cardConvert2": fr + "SlotB", "btnConvertVideo": fr + "Video",
         "btnConvertGold": fr + "Gems", "txtNote": fr + "Note", "imgIcon": fr + "Gems/Icon",
         "txtCoinConvert": fr + "Gems/Price", "txtVideoConvert": fr + "Video/Label", "tfButtonBack": "Content/Back",
         "panelBlock": "Content/Block", "tfPagination": "Content/Tabs", "tfScrollViewFragment": fr + "Grid",
         "tfTheFragment": "Content/Fragment", "tfBack": "Content/Back", "tutorialView": "CoachMark",
         "toggles": ["Content/Tabs/Tab%d" % i for i in range(3)], "txtTitle": "Content/Title",
         "objFragment": "Content/Fragment", "stonePanel": "Content/Stones"},
        localize([loc("Content/Tabs/Tab0/Label", "Convert.Title", "ABC"), loc("Content/Tabs/Tab1/Label", "Other.Merge", "ABC"),
                  loc("Content/Tabs/Tab2/Label", "Other.Split", "ABC"),
                  loc("Content/Stones/Merge/Action/Label", "Other.Merge", "ABC"),
                  loc("Content/Stones/Split/Action/Label", "Other.Split", "ABC"),
                  loc("Content/Stones/Caption", "Other.ChooseSoul"),
                  loc("CoachMark/Message/Label", "Convert.Tutorial")]),
    ], [content, coach_mark("tutorial_convert", steps, (0, -290))])
    write("Dialogs/PopupConvert", tree)


# ---------------------------------------------------------------------------- spin-ticket offer

def popup_ticket_spin():
    content = node("Content", rect(size=(560, 460)), [image(color=PANEL)], [
        label("Title", "SPIN TICKETS", 36, (0, 184), (440, 56), color=GOLD),
        node("Close", rect((250, 200), (56, 56)), [image("collection/close"), button("PopupTicketSpin", "OnBack")]),
        pic("Bundle", "collection/ticket_bundle", (0, 50), (240, 180)),
        label("Amount", "x5", 44, (0, -70), (200, 60)),
        big_button("Buy", (0, -160), (260, 84), "collection/button_green", "PopupTicketSpin", "OnBuy",
                   [node("Price", rect(stretch=True, size=(-16, 0)), [text("$0.99", 32, "MiddleCenter")])]),
    ])
    tree = template("PopupTicketSpin", [
        image(color=DIM),
        {"type": "PopupTicketSpin", "btnBuy": "Content/Buy", "txtCost": "Content/Buy/Price",
         "sku": "auraclash.spintickets.pack5", "Usd": "$0.99"},
        localize([loc("Content/Title", "Heroes.TicketSpin", "ABC")]),
    ], [content])
    write("Dialogs/PopupTicketSpin", tree)


# -------------------------------------------------------------------------------------- casino

def wheel_slots(prefix, radius, count=8, value_size=26, picture=(56, 56)):
    """Slot k sits 45 k degrees clockwise from the top, matching the wheel's art."""
    slots = []
    for k in range(count):
        a = math.radians(45 * k)
        x, y = round(radius * math.sin(a)), round(radius * math.cos(a))
        # Picture and amount stay apart while the wheel rocks them by up to 10 degrees.
        slots.append(node("Slot%d" % k, rect((x, y), (100, 100)), None, [
            pic("Picture", "ui/icon_gem", (0, 22), picture),
            label("Value", "0", value_size, (0, -36), (70, 30)),
        ]))
    return slots


def stat(caption, pos):
    """A stat of the prize fighter: its caption and, beside it, the value the screen writes."""
    return node(caption, rect(pos, (124, 28)), None, [
        label("Caption", caption, 18, (-34, 0), (56, 28), "MiddleLeft", PALE),
        label("Value", "", 20, (24, 0), (76, 28), "MiddleLeft"),
    ])


def casino_view():
    spin_group = node("Spin", rect((0, 0), (620, 620)), None, [
        node("Wheel", rect((0, 0), (440, 440)), [image("collection/wheel", ray=False)], wheel_slots("Spin/Wheel", 150)),
        pic("Pointer", "collection/pointer", (0, 236), (50, 60)),
    ])
    mid = node("Mid", rect((0, -40), (1280, 600)), None, [
        node("SpinGroup", rect((-40, 0), (620, 620)), None, [spin_group]),
        node("Buttons", rect((420, -40), (340, 470)), None, [
            big_button("Coins", (0, 170), (300, 84), "collection/button_gold", "CasinoView", "FreeSpin", [
                node("Coin", rect((-96, 0), (40, 40)), [image("ui/icon_coin", ray=False)]),
                node("Price", rect((20, 0), (180, 56)), [text("5000", 32, "MiddleCenter")]),
            ]),
            node("FreeGroup", rect((0, 70), (300, 84)), None, [
                big_button("Free", (0, 0), (300, 84), "collection/button_green", "CasinoView", "FreeSpin2",
                           [node("Label", rect(stretch=True, size=(-16, 0)), [text("FREE", 30, "MiddleCenter")])]),
            ]),
            node("FreeWait", rect((0, 70), (300, 84)), [image("collection/button_grey", ray=False)], [
                node("Timer", rect(stretch=True, size=(-16, 0)), [text("", 24, "MiddleCenter")]),
            ], active=False),
            big_button("Video", (0, -30), (300, 84), "collection/button_blue", "CasinoView", "AdsSpin", [
                node("Ready", rect(stretch=True), None, [
                    node("Icon", rect((-100, 0), (44, 44)), [image("collection/video", ray=False)]),
                    node("Label", rect((22, 0), (200, 56)), [text("FREE", 28, "MiddleCenter")]),
                ]),
                node("NotReady", rect(stretch=True), None, [
                    node("Timer", rect(stretch=True, size=(-16, 0)), [text("", 24, "MiddleCenter")]),
                ], active=False),
            ]),
            label("Remaining", "0/5", 22, (0, -92), (200, 30), color=PALE),
            big_button("TenResults", (0, -170), (300, 84), "collection/button_violet", "CasinoView", "SpinByGem", [
                node("Label", rect((-50, 0), (120, 56)), [text("x10", 30, "MiddleCenter")]),
                node("Gem", rect((34, 0), (36, 36)), [image("ui/icon_gem", ray=False)]),
                node("Price", rect((104, 0), (90, 56)), [text("450", 28, "MiddleLeft")]),
            ]),
        ]),
        node("Quessa", rect((-450, 0), (280, 480)), [image("collection/panel", ray=False, imageType="Sliced")], [
            label("Best", "", 22, (0, 208), (260, 34), color=GOLD),
            label("Name", "", 26, (0, 172), (270, 36)),
            node("Portrait", rect((0, 70), (160, 160)), [image("heroes/portrait_default", ray=False, preserveAspect=True)]),
            stat("HP", (-66, -34)), stat("DMG", (66, -34)), stat("KI", (-66, -66)), stat("SPD", (66, -66)),
            node("Get", rect((0, -130), (240, 80)), None, [
                label("Progress", "", 22, (0, 10), (240, 40)),
            ]),
            big_button("GetButton", (0, -150), (220, 76), "collection/button_green", "CasinoView", "UnlockQuessa", [
                node("Ticket", rect((-60, 0), (40, 40)), [image("ui/icon_ticket_spin", ray=False)]),
                node("Price", rect((20, 0), (100, 50)), [text("10", 30, "MiddleCenter")]),
            ], active=False),
        ]),
    ])
    ids = "Mid/"
    tree = template("CasinoView", [
        image(color="#121A36"),
        {"type": "CasinoView", "tfMid": "Mid", "RewardImageSprites": [
            "ui/icon_coin", "ui/icon_gem", "rewards/key_epic", "rewards/key_common", "ui/icon_ticket_spin",
            "collection/fighter_random"],
         "RotateObject": ids + "SpinGroup/Spin/Wheel",
         "RewardImages": [ids + "SpinGroup/Spin/Wheel/Slot%d/Picture" % k for k in range(8)],
         "RewardTexts": [ids + "SpinGroup/Spin/Wheel/Slot%d/Value" % k for k in range(8)],
         "FreeButton": ids + "Buttons/Coins", "AdsButton": ids + "Buttons/Video",
         "FreeButton2": ids + "Buttons/FreeGroup/Free", "tfButtonBack": "Header/Back",
         "videoReaddy": ids + "Buttons/Video/Ready", "videoNotReaddy": ids + "Buttons/Video/NotReady",
         "txtTimeCountdown": ids + "Buttons/Video/NotReady/Timer", "txtRemaining": ids + "Buttons/Remaining",
         "objFREE": ids + "Buttons/FreeGroup", "objFREE_WAIT": ids + "Buttons/FreeWait",
         "txtTimerOneday": ids + "Buttons/FreeWait/Timer", "txtDmg": ids + "Quessa/DMG/Value", "txtHP": ids + "Quessa/HP/Value",
         "txtKI": ids + "Quessa/KI/Value", "txtSpeed": ids + "Quessa/SPD/Value", "txtNameHero": ids + "Quessa/Name",
         "txtValueTicketCurrent": ids + "Quessa/Get/Progress", "txtValueTicketUnlock": ids + "Quessa/GetButton/Price",
         "rtfSpin": ids + "SpinGroup", "rtfTitle": "Header/Title", "objQuessa": ids + "Quessa",
         "objGetQuessa": ids + "Quessa/Get", "objBtnGetQuessa": ids + "Quessa/GetButton",
         "txtCoinSpin": ids + "Buttons/Coins/Price", "imgHero": ids + "Quessa/Portrait"},
        localize([loc("Header/Title", "Menu.Casino", "ABC"), loc(ids + "Buttons/FreeGroup/Free/Label", "Menu.Free", "ABC"),
                  loc(ids + "Buttons/Video/Ready/Label", "Menu.Free", "ABC"), loc(ids + "Quessa/Best", "Other.BestPrize", "ABC")]),
    ], [
        node("CurrencyBarSlot", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, 0],
                                 "sizeDelta": [0, 72]}, [image(color="#0D1226")]),
        node("Header", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -72],
                        "sizeDelta": [0, 64]}, None, [
            node("Back", rect((59, -2), (60, 60), anchor=(0, 0.5)), [image("campaign/back"), button("CasinoView", "OnBack")]),
            node("Title", rect((100, -2), (400, 48), anchor=(0, 0.5), pivot=(0, 0.5)), [text("LUCKY WHEEL", 30, "MiddleLeft", GOLD)]),
        ]),
        mid,
    ])
    write("Views/CasinoView", tree)


# ------------------------------------------------------------------------------ fragment shop

def icon_shop():
    tree = template("IconShop", [
        image("collection/tile"),
        {"type": "iconShop", "img_fighter": "Portrait", "imgBackground": "Card", "imgRank": "Rank", "txtName": "Name",
         "txtPrice": "Buy/Price", "sprIconBuy": ["collection/video", "ui/icon_gem"],
         "sprBgBuy": ["collection/button_blue", "collection/button_gold"], "sprDoneBuy": "collection/button_grey",
         "imgIconBuy": "Buy/Gem", "bgBuyl": "Buy", "BtnBuy": "Buy", "imgBg": "Card",
         "img_progressFragment": "Bar/Fill", "txt_progress": "Bar/Text",
         "sprite_progress": ["rewards/bar_enough", "rewards/bar_short"], "objArrUpgrade": "Ready",
         "soudOut": "Sold", "bgCell": "", "sprSoudOut": ["collection/tile", "collection/tile_sold"],
         "typeAds": "Buy/Video", "description": "ShopFragment"},
    ], [
        node("Card", rect((0, 40), (150, 150)), [image(color="#3B4A8A", ray=False)]),
        node("Portrait", rect((0, 40), (130, 130)), [image(color="#00000000", ray=False)]),
        node("Rank", rect((-56, 96), (38, 38)), [image(color="#00000000", ray=False)]),
        label("Name", "", 18, (0, -48), (170, 28)),
        progress_bar("Bar", (0, -74), (150, 18), 14),
        pic("Ready", "campaign/tick", (82, -74), (24, 24), active=False),
        node("Buy", rect((0, -106), (160, 44)), [image("collection/button_blue"), {"type": "Button"}], [
            node("Video", rect((-52, 0), (30, 30)), [image("collection/video", ray=False)]),
            node("Gem", rect((-52, 0), (30, 30)), [image("ui/icon_gem", ray=False)], active=False),
            node("Price", rect((14, 0), (110, 40)), [text("Free", 22, "MiddleCenter")]),
        ]),
        pic("Sold", "collection/sold_stamp", (0, 40), (130, 60), active=False),
    ], r={"anchoredPosition": [0, 0], "sizeDelta": [180, 240]})
    write("Shop/IconShop", tree)


def module_shop():
    tree = template("ModuleShop", [
        image("collection/panel", imageType="Sliced"),
        {"type": "ModuleShop", "tileTemplate": "ui/Shop/IconShop", "constent": "Tiles", "txtTimerReset": "Footer/Timer",
         "btnReset": "Footer/Reset", "priceReset": 100, "description": "ModuleShop"},
    ], [
        node("Tiles", rect((0, 30), (1140, 250)), [{"type": "HorizontalLayoutGroup", "spacing": 10,
                                                    "childAlignment": "MiddleCenter"}]),
        node("Footer", rect((0, -150), (1100, 64)), None, [
            node("Timer", rect((-200, 0), (360, 50)), [text("", 26, "MiddleCenter", PALE)]),
            big_button("Reset", (260, 0), (260, 64), "collection/button_violet", "ModuleShop", "OnResetShop", [
                node("Gem", rect((-80, 0), (34, 34)), [image("ui/icon_gem", ray=False)]),
                node("Price", rect((20, 0), (140, 50)), [text("100", 28, "MiddleCenter")]),
            ]),
        ]),
    ], r={"anchoredPosition": [0, 0], "sizeDelta": [1160, 420]})
    write("Shop/ModuleShop", tree)


# ------------------------------------------------------------------------ fighter card, HUD panels

RANKS = ["e", "D", "C", "B", "A", "AA", "S", "SS", "SSS"]


def reward_card(name, r):
    """The animated reward card of the card-reveal dialog, with its face parts."""
    return node(name, r, [{
        "type": "Popup.ShowReward.CardItem", "skeleton": "./Skeleton",
        "skinsRank": ["card_" + k for k in RANKS] + ["card_coin", "card_gem"],
        "anims": ["idle", "open", "open_coin", "open_end", "open_sl", "open_show", "open_show_coin"],
        "txtName": "./Name", "txtAddValue": "./Value", "imgIcon": "./Hero/Portrait", "imgCoin": "./Coin/Icon",
        "spriteCoin": "ui/icon_coin", "spriteGem": "ui/icon_gem", "spriteEpicKey": "heroes/icon_key_epic",
        "spriteCommonKey": "heroes/icon_key_common", "imgProgress": "./Progress/Fill", "txtPogress": "./Progress/Value",
        "spritesProgress": ["heroes/bar_full", "heroes/bar_fill"], "objProgress": "./Progress",
        "objArrow": "./Progress/Arrow", "objCoin": "./Coin", "objHero": "./Hero", "open_card": "footstep"}], [
        node("Skeleton", rect(stretch=True), [{"type": "UiSkeleton", "skeletonData": "heroes/looks/reward_card",
                                                "startingAnimation": "idle"},
                                               {"type": "SkeletonLook", "look": "rewardCard"}]),
        node("Hero", rect(stretch=True), None, [node("Portrait", rect((0, 34), (200, 216)), [image(color="#FFFFFF", ray=False, preserveAspect=True)])]),
        node("Coin", rect(stretch=True), None, [node("Icon", rect((0, 40), (120, 120)), [image("ui/icon_coin", ray=False)])]),
        label("Name", "", 26, (0, 172), (280, 40)),
        label("Value", "", 34, (0, -110), (280, 44), color=GOLD),
        node("Progress", rect((0, -160), (240, 24)), [image(color="#0B1020", ray=False)], [
            node("Fill", rect(stretch=True, size=(-4, -4)), [image("heroes/bar_fill", ray=False, imageType="Filled",
                                                              fillMethod="Horizontal", fillAmount=0)]),
            node("Value", rect(stretch=True, size=(-8, -4)), [text("", 17)]),
            pic("Arrow", "heroes/arrow_up", (134, 0), (26, 26), active=False),
        ], active=False),
    ])


def popup_show_card_hero():
    tree = template("PopupShowCardHero", [
        image(color=DIM),
        {"type": "PopupShowCardHero", "cardItem": "Card", "btnClose": "Close", "btnVideoX2": "VideoX2", "objTaptap": "TapHint"},
        localize([loc("TapHint", "Heroes.TapToClose", "Abc")]),
    ], [
        node("Close", rect(stretch=True), [image(color="#00000001"), {"type": "Button"}]),
        reward_card("Card", rect((0, 30), (300, 420))),
        big_button("VideoX2", (0, -250), (260, 76), "collection/button_blue", "PopupShowCardHero", "OnX2", [
            node("Icon", rect((-80, 0), (44, 44)), [image("collection/video", ray=False)]),
            node("Label", rect((24, 0), (150, 56)), [text("X2", 32, color=GOLD)]),
        ], active=False),
        label("TapHint", "", 24, (0, -330), (600, 36), color=PALE, active=False),
    ])
    write("Dialogs/PopupShowCardHero", tree)


def lucky_card(i):
    path = "Cards/Card%d" % i
    face = lambda name, value_pos: node(name, rect(stretch=True), [  # noqa: E731
        {"type": "Popup.LuckyCard.CardItemCurrency", "txtValue": "./Value", "imgIcon": "./Icon"}], [
        node("Icon", rect((0, 20), (110, 110)), [image("heroes/portrait_default", ray=False)]),
        label("Value", "x2", 30, value_pos, (130, 40)),
    ], active=False)
    return node("Card%d" % i, rect((-360 + 180 * i, 20), (150, 200)), [
        image("collection/card_back"),
        {"type": "Popup.LuckyCard.CardItem", "imgBackground": path, "spriteBG": ["collection/card_back", "collection/card_front"],
         "btnVideoAds": path + "/Video", "btnFree": path + "/Free",
         "typeReward": [path + "/Faces/Currency", path + "/Faces/Fragment"], "objLock": path + "/Faces", "objTick": path + "/Faces/Tick",
         "state": "FREE"},
    ], [
        node("Faces", rect(stretch=True), None, [
            face("Currency", (0, -60)), face("Fragment", (0, -60)),
            pic("Tick", "collection/tick", (54, 78), (36, 36)),
        ], active=False),
        big_button("Free", (0, -124), (150, 52), "collection/button_green", "Popup.LuckyCard.CardItem", "OnOpenCard",
                   [node("Label", rect(stretch=True, size=(-12, 0)), [text("OPEN", 22)])], target=path),
        big_button("Video", (0, -124), (150, 52), "collection/button_blue", "Popup.LuckyCard.CardItem", "OnOpenCard", [
            node("Icon", rect((-50, 0), (30, 30)), [image("collection/video", ray=False)]),
            node("Label", rect((16, 0), (96, 44)), [text("OPEN", 22)]),
        ], target=path, active=False),
    ])


def popup_lucky_card():
    n = 5
    tree = template("PopupLuckyCard", [
        image(color=DIM),
        {"type": "Popup.LuckyCard.PopupLuckyCard", "cardItems": ["Cards/Card%d" % i for i in range(n)], "txtNote": "Note",
         "btnClose": "Close", "txtBest": "Best",
         "txtOpen": ["Cards/Card%d/Free/Label" % i for i in range(n)] + ["Cards/Card%d/Video/Label" % i for i in range(n)]},
        localize([loc("Title", "Lucky.Title", "ABC"), loc("Note", "Lucky.Note"), loc("Close/Label", "Dialog.Close", "ABC")]),
    ], [
        label("Title", "LUCKY CARDS", 40, (0, 270), (600, 56), color=GOLD),
        label("Best", "", 26, (0, 216), (600, 40), color=PALE),
        node("Cards", rect((0, 0), (1000, 300)), None, [lucky_card(i) for i in range(n)]),
        label("Note", "Pick a card", 26, (0, -210), (700, 40)),
        big_button("Close", (0, -276), (240, 70), "collection/button_violet", "Popup.LuckyCard.PopupLuckyCard", "OnClose",
                   [node("Label", rect(stretch=True, size=(-12, 0)), [text("CLOSE", 28)])], active=False),
    ], active=False)
    write("Popup/PopupLuckyCard", tree)


def popup_free_spin():
    slots = []
    for k in range(8):
        a = math.radians(45 * k)
        x, y = round(112 * math.sin(a)), round(112 * math.cos(a))
        slots.append(node("Slot%d" % k, rect((x, y), (90, 80)), [{
            "type": "Popup.ShowReward.CardItem2", "txtName": "./Name", "txtValue": "./Value", "imgIcon": "./Icon",
            "imgBackground": "./Background", "imgIconFrag": "./Fragment", "imgMoney": "./Money",
            "spriteCoin": "ui/icon_coin", "spriteGem": "ui/icon_gem", "spriteEpicKey": "heroes/icon_key_epic",
            "spriteCommonKey": "heroes/icon_key_common"}], [
            node("Background", rect(stretch=True), [image(color="#00000000", ray=False)]),
            node("Icon", rect((0, 14), (40, 40)), [image(color="#00000000", ray=False)]),
            pic("Money", "ui/icon_coin", (0, 14), (40, 40)),
            node("Fragment", rect((20, 0), (20, 20)), [image(color="#00000000", ray=False)]),
            label("Name", "", 12, (0, 40), (80, 16)),
            label("Value", "", 18, (0, -22), (84, 26)),
        ]))
    tree = template("PopupFreeSpin", [
        image(color=DIM),
        {"type": "PopupFreeSpin", "RotateObject": "Content/Wheel", "configHero": list(range(8)),
         "cardItem": ["Content/Wheel/Slot%d" % k for k in range(8)], "btnClose": "Content/Cancel",
         "btnVideo": "Content/Video", "txtFree": "Content/Video/Label", "txtCancel": "Content/Cancel/Label",
         "txtRemaining": "Content/Remaining/Caption", "txtRemainingValue": "Content/Remaining/Value"},
        localize([loc("Content/Title", "FreeSpin.Title", "ABC")]),
    ], [
        node("Content", rect(size=(760, 560)), [image(color=PANEL)], [
            label("Title", "FREE SPIN", 36, (0, 236), (500, 52), color=GOLD),
            node("Wheel", rect((-150, -10), (320, 320)), [image("collection/wheel_small", ray=False)], slots),
            pic("Pointer", "collection/pointer", (-150, 168), (40, 48)),
            big_button("Video", (210, 40), (260, 80), "collection/button_blue", "PopupFreeSpin", "OnVideo", [
                node("Icon", rect((-90, 0), (44, 44)), [image("collection/video", ray=False)]),
                node("Label", rect((22, 0), (170, 56)), [text("FREE", 28)]),
            ]),
            node("Remaining", rect((210, -40), (260, 36)), None, [
                label("Caption", "", 20, (-40, 0), (170, 32), "MiddleRight", PALE),
                label("Value", "0/5", 22, (90, 0), (70, 32), "MiddleLeft", GOLD),
            ]),
            big_button("Cancel", (210, -140), (220, 64), "collection/button_grey", "PopupFreeSpin", "OnBack",
                       [node("Label", rect(stretch=True, size=(-12, 0)), [text("CANCEL", 24)])]),
        ]),
    ], active=False)
    write("Popup/PopupFreeSpin", tree)


def main():
    popup_talent()
    popup_convert()
    popup_ticket_spin()
    casino_view()
    icon_shop()
    module_shop()
    popup_show_card_hero()
    popup_lucky_card()
    popup_free_spin()


if __name__ == "__main__":
    main()
