#!/usr/bin/env python3
"""Writes the shop's dialog templates under assets/ui/Dialogs/: the shop itself ("PopupIAP", with
its pack, gem, coin and chest panels and the embedded currency bar), the pack dialog
("BuyPackDialog") and the offers ("StarterPack", "PackCombo", "PackBragoG5", "PopupPackChap1",
"PopupPackMoney", "PopupRemoveAds", "PopupRemoveVideoAd", "PopupSUPEROFFER", "PopupPremiumPass").

The layouts are easier to keep consistent as code (rows of identical cards, one page per combo
offer, one button per chapter); the written files are ordinary templates. Values that the game
decides (products, prices, pack contents) are not written here: the components read them from the
shop catalogue (assets/shop/ShopOffers.json) and the content builders. Run from the repository
root after changing the layouts; the template test loads every file.
"""
import copy
import json
import os

OUT = os.path.join("assets", "ui", "Dialogs")
TOP_BAR = os.path.join("assets", "ui", "Widgets", "TopUIMenu.json")

GOLD = "#FFD66B"
TEXT = "#F2F4FF"
DIM = "#AEB6D8"
CARD = "#222D58"
CARD_DARK = "#18203F"
GREEN = "#8CF0A0"


# ------------------------------------------------------------------------------ building blocks

def rect(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    r = {"anchorMin": list(amin), "anchorMax": list(amax or amin), "pivot": list(pivot),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    return r


def fill():
    return rect((0, 0), (0, 0), (0, 0), (1, 1))


def node(name, r=None, comps=(), children=(), active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    if r is not None:
        n["rect"] = r
    if comps:
        n["components"] = list(comps)
    if children:
        n["children"] = list(children)
    return n


def image(sprite=None, color=None, raycast=None, aspect=False):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if raycast is not None:
        c["raycastTarget"] = raycast
    if aspect:
        c["preserveAspect"] = True
    return c


def text(t="", size=24, align="MiddleCenter", color=TEXT):
    return {"type": "Text", "text": t, "fontSize": size, "alignment": align, "color": color}


def click(component, method, arg=None, target=""):
    call = {"target": target, "component": component, "method": method}
    if arg is not None:
        call["argument"] = arg
    return {"type": "Button", "onClick": [call]}


def label(name, pos, size, t="", font=24, align="MiddleCenter", color=TEXT, active=True):
    return node(name, rect(pos, size), [text(t, font, align, color)], active=active)


def icon(name, pos, size, sprite, active=True):
    return node(name, rect(pos, size), [image(sprite, raycast=False, aspect=True)], active=active)


def button(name, pos, size, sprite, component, method, arg=None, caption="", font=26, children=(), active=True, target=""):
    kids = [node("Label", rect((0, 2), (-16, 0), (0, 0), (1, 1)), [text(caption, font)])] + list(children)
    return node(name, rect(pos, size), [image(sprite), click(component, method, arg, target)], kids, active)


def close_button(component, method="OnBack", pos=(0, 0), amin=(1, 1)):
    return node("Close", rect(pos, (60, 60), amin), [image("shop/button_plain"), click(component, method)],
                [node("Label", fill(), [text("X", 30)])])


def dot(name="Note", pos=(0, 0), amin=(1, 1), active=False):
    return node(name, rect(pos, (26, 26), amin), [image("ui/badge_red", raycast=False)], active=active)


def dim_root(name, component_list, children, localize=None):
    comps = [image(color="#000000C0")] + component_list
    if localize:
        comps.append({"type": "LocalizeMonoList", "localizeMonos": localize})
    return {"template": 1, "name": name, "layer": 5, "rect": fill(), "components": comps, "children": children}


def loc(path, key, case="Abc"):
    """A text binding; "Abc" keeps the authored text (first letter up), "ABC" shouts it."""
    return {"textsLocalize": path, "key": key, "typeText": case}


def skeleton(name, pos, size, data, skin, start=None):
    comp = {"type": "UiSkeleton", "skeletonData": "shop/skeletons/" + data, "initialSkin": skin}
    if start:
        comp["startingAnimation"] = start
    return node(name, rect(pos, size), [comp, {"type": "ShopSkeletonLook"}])


def write(name, template):
    path = os.path.join(OUT, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(template, f, indent=1, ensure_ascii=False)
        f.write("\n")


PACK_ICONS = ["ui/icon_coin", "ui/icon_gem", "rewards/key_common", "rewards/key_epic", "shop/icon_noads",
              "shop/icon_revival", "rewards/stone", "rewards/fragment", "ui/icon_ticket_spin"]


def contents_rows(base, rows, pos=(0, 0), width=360, row_h=48, columns=1):
    """An OfferContents block: `rows` rows of an icon and a text, in `columns` columns."""
    kids, paths = [], []
    per = (rows + columns - 1) // columns
    col_w = width // columns
    for i in range(rows):
        c, r = divmod(i, per)
        x = -width / 2 + col_w * c + 30
        y = (per - 1) * row_h / 2 - r * row_h
        kids.append(node("Row%d" % i, rect((x, y), (col_w, row_h - 4), pivot=(0, 0.5)), children=[
            node("Icon", rect((20, 0), (40, 40), (0, 0.5)), [image("ui/icon_coin", raycast=False, aspect=True)]),
            node("Text", rect((48, 0), (col_w - 56, row_h - 4), (0, 0.5), pivot=(0, 0.5)),
                 [text("", 24, "MiddleLeft", TEXT)]),
        ]))
        paths.append("%s/Row%d" % (base, i))
    comp = {"type": "OfferContents", "rows": paths, "rowIcons": [p + "/Icon" for p in paths],
            "rowTexts": [p + "/Text" for p in paths], "icons": PACK_ICONS, "iconFighter": "shop/icon_fighter"}
    return node(base.split("/")[-1], rect(pos, (width, per * row_h)), [comp], kids)


def price_pair(path_prefix, pos, buy_component, buy_method, arg=None, size=(240, 76), target=""):
    """A buy button with the store price, and the crossed-out reference price above it."""
    return [
        node("Origin", rect((pos[0], pos[1] + 58), (220, 34)), [text("", 22, "MiddleCenter", DIM)],
             [node("Strike", rect((0, 0), (110, 3)), [image(color="#E05A6A", raycast=False)])]),
        button("Buy", pos, size, "shop/button_buy", buy_component, buy_method, arg, "", 30, target=target),
    ]


# ------------------------------------------------------------------------------ the shop

def tab(i, name, icon_sprite=None, skeleton_anim=None):
    kids = [node("On", rect((0, 0), (0, 0), (0, 0), (1, 1)), [image(color="#3B4E96", raycast=False)])]
    if skeleton_anim:
        kids.append(skeleton("Icon", (0, 14), (56, 56), "shop_icon", "normal", skeleton_anim))
    else:
        kids.append(icon("Icon", (0, 14), (54, 54), icon_sprite))
    kids.append(label("Name", (0, -32), (124, 30), "", 19))
    kids.append(dot("Note", (-14, -14)))
    return node(name, rect((0, 224 - i * 112), (130, 104)),
                [image(color="#1A2347"), {"type": "Toggle", "group": "Tabs", "graphic": "Tabs/%s/On" % name}], kids)


def packs_panel():
    p = "Content/Packs/"
    supply = node("Supply", rect((-375, 0), (350, 580)), [image(color=CARD)], [
        label("Title", (0, 250), (330, 48), "", 26, color=GOLD),
        icon("Art", (0, 130), (170, 170), "shop/supply_pack"),
        node("Gems", rect((0, 10), (300, 50)), children=[icon("Icon", (-90, 0), (44, 44), "ui/icon_gem"),
                                                        label("Value", (42, 0), (200, 48), "", 30, "MiddleLeft")]),
        node("Coins", rect((0, -50), (300, 50)), children=[icon("Icon", (-90, 0), (44, 44), "ui/icon_coin"),
                                                          label("Value", (42, 0), (200, 48), "", 30, "MiddleLeft")]),
        node("Buy", rect((0, -200), (240, 76)), [image("shop/button_buy"), {"type": "Button"}],
             [node("Label", fill(), [text("", 30)])]),
        node("Previous", rect((-150, 130), (56, 56)), [image("shop/arrow_left"), {"type": "Button"}], active=False),
        node("Next", rect((150, 130), (56, 56)), [image("shop/arrow_right"), {"type": "Button"}], active=False),
        node("SoldOut", rect((0, 0), (0, 0), (0, 0), (1, 1)), [image(color="#0A0E20D8")],
             [label("Label", (0, 0), (320, 80), "", 34, color=GOLD)], active=False),
    ])
    chapter_kids = [
        icon("Art", (0, 150), (150, 150), "shop/chapter_pack"),
        node("Body", rect((0, -10), (320, 200)), children=[
            node("Row%d" % i, rect((0, 72 - i * 48), (300, 46)), children=[
                icon("Icon", (-100, 0), (40, 40), s),
                label("Value", (20, 0), (200, 44), "", 28, "MiddleLeft")])
            for i, s in enumerate(["rewards/key_epic", "ui/icon_coin", "ui/icon_gem", "shop/icon_revival"])]),
        label("None", (0, -10), (320, 120), "", 26, color=DIM, active=False),
        node("Left", rect((-140, 150), (56, 56)), [image("shop/arrow_left"), {"type": "Button"}], active=False),
        node("Right", rect((140, 150), (56, 56)), [image("shop/arrow_right"), {"type": "Button"}], active=False),
    ]
    for c in range(10):
        chapter_kids.append(node("Chapter%d" % c, rect((0, -200), (240, 76)),
                                 [image("shop/button_buy"), click("TabPacks", "OnBuyPackKey", c, "Content/Packs")], [
                                     node("Label", fill(), [text("", 30)]),
                                     label("Title", (0, 450), (330, 48), "", 26, color=GOLD)], active=False))
    chapter = node("Chapter", rect((0, 0), (350, 580)), [image(color=CARD)], chapter_kids)
    remove = node("RemoveAds", rect((375, 0), (350, 580)), [image(color=CARD)], [
        label("Title", (0, 250), (330, 48), "", 30, color=GOLD),
        icon("Art", (0, 120), (150, 150), "shop/icon_noads"),
        label("Info", (0, -30), (310, 130), "", 26, color=TEXT),
        node("Buy", rect((0, -200), (240, 76)), [image("shop/button_buy"), {"type": "Button"}],
             [node("Label", fill(), [text("", 30)])]),
        node("Bought", rect((0, 0), (0, 0), (0, 0), (1, 1)), [image(color="#0A0E20D8")],
             [label("Label", (0, 0), (320, 80), "", 34, color=GREEN)], active=False),
    ])
    comp = {
        "type": "TabPacks",
        "btnPackGem": p + "Supply/Buy", "txtCostPackGem": p + "Supply/Buy/Label",
        "txtTitlePackGem": p + "Supply/Title", "txtGemValuePackGem": p + "Supply/Gems/Value",
        "txtCoinValuePackGem": p + "Supply/Coins/Value", "imgBlockPackGem": p + "Supply/SoldOut",
        "btnPrePackGem": p + "Supply/Previous", "btnNextPackGem": p + "Supply/Next",
        "btnPackKey": [p + "Chapter/Chapter%d" % c for c in range(10)],
        "txtCostPackKey": [p + "Chapter/Chapter%d/Label" % c for c in range(10)],
        "txtTileChappter": [p + "Chapter/Chapter%d/Title" % c for c in range(10)],
        "txtChapterContent": [p + "Chapter/Body/Row%d/Value" % i for i in range(4)],
        "objChapterBody": p + "Chapter/Body", "objNoChapterPack": p + "Chapter/None",
        "btnLeft": p + "Chapter/Left", "btnRight": p + "Chapter/Right",
        "btnPackRemoveAds": p + "RemoveAds/Buy", "txtCostPackRemoveAds": p + "RemoveAds/Buy/Label",
        "imgBlockPackRemoveAds": p + "RemoveAds/Bought",
    }
    localize = [loc(p + "Supply/SoldOut/Label", "Shop.SoldOut", "ABC"), loc(p + "Chapter/None", "Shop.NoChapterPack"),
                loc(p + "RemoveAds/Title", "Menu.NoAds", "ABC"), loc(p + "RemoveAds/Info", "Shop.RemoveAdsInfo"),
                loc(p + "RemoveAds/Bought/Label", "Shop.Bought", "ABC")]
    return node("Packs", fill(), [comp], [supply, chapter, remove]), localize


def free_video_button(path, name, pos, component, method, amount_name):
    target = path.rstrip("/")
    return node(name, rect(pos, (250, 250)), [image(color=CARD)], [
        icon("Art", (0, 56), (100, 100), "shop/video"),
        label(amount_name, (0, -20), (230, 40), "", 30, color=GOLD),
        node("Button", rect((0, -82), (220, 70)), [image("shop/button_free"), click(component, method, None, target)], [
            icon("Clock", (-84, 0), (34, 34), "shop/clock"),
            node("Label", rect((4, 0), (-56, 0), (0, 0), (1, 1)), [text("", 22)]),
            dot("Note", (-8, -8))]),
    ])


def gems_panel():
    p = "Content/Gems/"
    kids = [
        icon("Banner", (-420, 70), (220, 300), "shop/banner_gems"),
        node("BannerX2", rect((-420, 70), (220, 300)), [image("shop/banner_gems_x2", raycast=False)],
             [label("Timer", (0, -175), (220, 40), "", 26, color=GOLD)], active=False),
        free_video_button(p, "Free", (-420, -200), "TabGems", "OnFreeGemVideo", "Amount"),
    ]
    places = [(-140, 150), (130, 150), (400, 150), (-5, -150), (265, -150)]
    for i, (x, y) in enumerate(places):
        kids.append(node("Pack%d" % i, rect((x, y), (220, 286)), [image("shop/pack_card"), {"type": "Button"}], [
            label("Caption", (0, 118), (210, 36), "", 22, color=GOLD),
            icon("Art", (0, 50), (110, 110), "shop/gems_%d" % (i + 1)),
            label("Value", (0, -28), (210, 40), "", 30),
            label("Bonus", (0, -68), (210, 28), "", 22, color=GREEN),
            node("Price", rect((0, -112), (190, 56)), [image("shop/button_price", raycast=False)],
                 [node("Label", fill(), [text("", 26)])]),
        ]))
    kids.append(node("Sale0", rect((-140 + 80, 150 + 128), (90, 36)), [image("shop/ribbon", raycast=False)],
                     [node("Label", fill(), [text("x2", 24)])], active=False))
    comp = {
        "type": "TabGems",
        "btnFreeGemVideo": p + "Free/Button", "sprite_bg_normal": "shop/button_plain",
        "sprite_bg_hightlight": "shop/button_free", "img_bg_btnFreeVideo": p + "Free/Button",
        "txt_btnFreeVideo": p + "Free/Button/Label", "objDongHo2": p + "Free/Button/Clock",
        "objNoteFree": p + "Free/Button/Note", "txtFreeGemVideo": p + "Free/Amount",
        "btnGemPacks": [p + "Pack%d" % i for i in range(5)],
        "txtCostGemPack": [p + "Pack%d/Price/Label" % i for i in range(5)],
        "txtValueGem": [p + "Pack%d/Value" % i for i in range(5)],
        "tfGem": p + "Free/Art",
        "imgButton": [p + "Pack%d" % i for i in range(5)],
        "sprite_button_normal": "shop/pack_card", "sprite_button_hightlight": "shop/pack_card_x2",
        "txtValueBonus": [p + "Pack%d/Bonus" % i for i in range(5)],
        "ValueBonus_Default": [0, 100, 400, 900, 2500],
        "ValueBonus_X2": [80, 600, 1600, 3400, 9000],
        "txtSaleInfor": [p + "Pack%d/Caption" % i for i in range(5)],
        "strSaleDefault": ["", "Shop.Popular", "", "Shop.BestValue", ""],
        "strSaleX2": ["Shop.DoubleGems", "Shop.DoubleGems", "Shop.DoubleGems", "Shop.DoubleGems", "Shop.DoubleGems"],
        "objSale0": p + "Sale0", "objgirl_default": p + "Banner", "objgirl_x2": p + "BannerX2",
        "txtTimerX2": p + "BannerX2/Timer",
    }
    return node("Gems", fill(), [comp], kids), []


def coins_panel():
    p = "Content/Coins/"
    cells = [(-405, 150), (-135, 150), (135, 150), (405, 150), (-405, -150), (-135, -150), (135, -150), (405, -150)]
    kids = [free_video_button(p, "Free", cells[0], "TabCoins", "OnFreeCoinVideo", "Amount")]
    for i in range(5):
        x, y = cells[i + 1]
        kids.append(node("Pack%d" % i, rect((x, y), (250, 250)), [image(color=CARD), click("TabCoins", "OnBuyCoin", i, "Content/Coins")], [
            icon("Art", (0, 56), (100, 100), "shop/coins_%d" % (i + 1)),
            label("Value", (0, -20), (230, 40), "", 30, color=GOLD),
            node("Price", rect((0, -82), (200, 62)), [image("shop/button_price", raycast=False)], [
                icon("Icon", (-62, 0), (34, 34), "ui/icon_gem"),
                node("Label", rect((16, 0), (-40, 0), (0, 0), (1, 1)), [text("", 26)])]),
        ]))
    x, y = cells[6]
    kids.append(node("Ticket", rect((x, y), (250, 250)), [image(color=CARD), click("TabCoins", "ExchangeTicket", None, "Content/Coins")], [
        icon("Art", (0, 56), (100, 100), "ui/icon_ticket_spin"),
        label("Value", (0, -20), (230, 40), "", 30, color=GOLD),
        node("Price", rect((0, -82), (200, 62)), [image("shop/button_price", raycast=False)], [
            icon("Icon", (-62, 0), (34, 34), "ui/icon_ticket_spin"),
            node("Label", rect((16, 0), (-40, 0), (0, 0), (1, 1)), [text("1", 26)])]),
    ]))
    comp = {
        "type": "TabCoins",
        "btnFreeCoinVideo": p + "Free/Button", "sprite_bg_normal": "shop/button_plain",
        "sprite_bg_hightlight": "shop/button_free", "img_bg_btnFreeVideo": p + "Free/Button",
        "txt_btnFreeVideo": p + "Free/Button/Label", "objDongHo2": p + "Free/Button/Clock",
        "objNoteFree": p + "Free/Button/Note", "txtFreeCoinVideo": p + "Free/Amount",
        "txtPackCoins": [p + "Pack%d/Value" % i for i in range(5)],
        "txtCostPacks": [p + "Pack%d/Price/Label" % i for i in range(5)],
        "txtTicketCoins": p + "Ticket/Value",
        "popup": "", "coinsPack": [2000, 5500, 12000, 26000, 60000], "costGem": [20, 50, 100, 200, 400],
    }
    return node("Coins", fill(), [comp], kids), []


def chest_card(kind, x):
    common = kind == "Common"
    p = "Content/Chest/%s/" % kind
    price_children = []
    if common:
        price_children.append(node("Gem", rect((0, -236), (230, 70)), [image("shop/button_price"), click("TabChestCommon", "OnOpenGem", None, p.rstrip("/"))], [
            icon("Icon", (-70, 0), (36, 36), "ui/icon_gem"),
            node("Label", rect((18, 0), (-50, 0), (0, 0), (1, 1)), [text("100", 28)])]))
    else:
        for name, method, price, px in (("Gem1", "OnOpenGem", "400", -118), ("Gem10", "OnOpenGemx10", "3600", 118)):
            price_children.append(node(name, rect((px, -236), (224, 70)), [image("shop/button_price"), click("TabChestEpic", method, None, p.rstrip("/"))], [
                node("Open", rect((0, 48), (224, 30)), [text("", 20, "MiddleCenter", DIM)]),
                icon("Icon", (-70, 0), (34, 34), "ui/icon_gem"),
                node("Label", rect((18, 0), (-50, 0), (0, 0), (1, 1)), [text(price, 28)])]))
    comp_type = "TabChestCommon" if common else "TabChestEpic"
    key = "rewards/key_common" if common else "rewards/key_epic"
    free_kids = [node("Button", rect((0, -134), (230, 70)), [image("shop/button_free"), click(comp_type, "OnOpenFree", None, p.rstrip("/"))], [
        icon("Video", (-82, 0), (36, 36), "shop/video", active=common),
        node("Label", rect((14 if common else 0, 0), (-48 if common else -16, 0), (0, 0), (1, 1)), [text("", 28)])])]
    if common:
        free_kids += [node("NoKey", rect((0, 0), (10, 10)), active=True),
                      node("HasKey", rect((150, -134), (80, 50)), children=[
                          icon("Icon", (-20, 0), (36, 36), key), label("Count", (20, 0), (50, 40), "", 22, "MiddleLeft")],
                           active=False)]
    else:
        free_kids.append(node("Keys", rect((150, -134), (80, 50)), children=[
            icon("Icon", (-20, 0), (36, 36), key), label("Count", (20, 0), (50, 40), "", 22, "MiddleLeft")]))
    kids = [
        label("Title", (0, 250), (480, 50), "", 32, color=GOLD),
        skeleton("Chest", (0, 70), (260, 210), "shop_chest", "common" if common else "epic"),
        label("Timer", (0, -70), (480, 36), "", 24, color=DIM),
        node("Free", rect((0, 0), (10, 10)), children=free_kids, active=False),
        node("HasKey", rect((0, 0), (10, 10)), children=[
            node("Button", rect((0, -134), (230, 70)), [image("shop/button_purple"), click(comp_type, "OnOpenKey", None, p.rstrip("/"))], [
                icon("Icon", (-76, 0), (40, 40), key),
                node("Label", rect((14, 0), (-50, 0), (0, 0), (1, 1)), [text("", 28)])]),
            node("Count", rect((150, -110), (44, 34)), [image("ui/badge_red", raycast=False)],
                 [node("Label", fill(), [text("", 20)])])], active=False),
        node("NoKey", rect((0, 0), (10, 10)), children=[
            node("Button", rect((0, -134), (230, 70)), [image("shop/button_plain"), click(comp_type, "OnOpenKey", None, p.rstrip("/"))], [
                icon("Icon", (-76, 0), (40, 40), key),
                node("Label", rect((14, 0), (-50, 0), (0, 0), (1, 1)), [text("0/1", 28, "MiddleCenter", DIM)])])],
             active=False),
    ] + price_children
    comp = {
        "type": comp_type, "iapView": "", "txtTimeSchedule": p + "Timer", "objFree": p + "Free",
        "objNokey": p + "NoKey", "objHasKey": p + "HasKey", "txtKey": p + "HasKey/Button/Label",
        "txtKey2": p + "HasKey/Count/Label", "skeletonGraphic": p + "Chest",
        "animationReferenceAsset": ["idle_ready", "idle_locked", "open", "appear"],
    }
    if common:
        comp.update({"objFreeNokey": p + "Free/NoKey", "objFreeHaskey": p + "Free/HasKey",
                     "txtFreeKey": p + "Free/HasKey/Count", "tutorialChestCommon": "CoachMarks/ChestCommon"})
    else:
        comp.update({"txtKeyFree2": p + "Free/Keys/Count", "tutorialKey": "CoachMarks/EpicKey",
                     "txtOpen1": p + "Gem1/Open", "txtOpen2": p + "Gem10/Open"})
    localize = [loc(p + "Title", "Shop.CommonChest" if common else "Shop.EpicChest", "ABC"),
                loc(p + "Free/Button/Label", "Menu.Free", "ABC")]
    return node(kind, rect((x, 0), (540, 600)), [image(color=CARD), comp], kids), localize


def coach_mark(name, viewname, show, parent, index, message_key):
    path = "CoachMarks/" + name
    return node(name, fill(), [image(color="#000000A6"), {
        "type": "TutorialView1", "viewname": viewname, "tfShowTuts": [show], "tfShowTutParrents": [parent],
        "indexTransform": [index], "objMessages": [path + "/Message"], "tfParent": path, "isHandChild": False,
        "timeDelay": [0.3]}], [
        node("Message", rect((0, 250), (620, 90)), [image(color="#FFF4D6", raycast=False)],
             [node("Label", fill(), [text("", 24, "MiddleCenter", "#2A2238")])], active=False)], active=False), \
        loc(path + "/Message/Label", message_key)


def rebase(tree, prefix):
    """Moves an embedded template's own paths below `prefix`: its references and click targets."""
    def walk(n):
        for c in n.get("components", []):
            if c["type"] == "Button":
                for call in c.get("onClick", []):
                    call["target"] = prefix + ("/" + call["target"] if call["target"] else "")
            elif c["type"] not in ("Image", "Text"):
                for k, v in c.items():
                    if k == "type":
                        continue
                    if isinstance(v, str):
                        c[k] = prefix + "/" + v if v else prefix
                    elif isinstance(v, list) and all(isinstance(e, str) for e in v):
                        c[k] = [prefix + "/" + e for e in v]
        for ch in n.get("children", []):
            walk(ch)
    walk(tree)


def popup_iap():
    packs, packs_loc = packs_panel()
    gems, _ = gems_panel()
    coins, _ = coins_panel()
    common, common_loc = chest_card("Common", -290)
    epic, epic_loc = chest_card("Epic", 290)
    chest = node("Chest", fill(), children=[common, epic])
    fragment = node("Fragment", fill())
    # Panels start switched off: each runs its own start-up only once the shop shows it.
    for panel in (packs, gems, coins, chest, fragment):
        panel["active"] = False
    content = node("Content", rect((75, -40), (1120, 620)), children=[packs, gems, coins, chest, fragment])
    tabs = node("Tabs", rect((67, -40), (130, 560), (0, 0.5)), [{"type": "ToggleGroup"}], [
        tab(0, "Packs", "shop/tab_packs"), tab(1, "Gems", skeleton_anim="gem_shine"),
        tab(2, "Coins", skeleton_anim="coin_spin"), tab(3, "Chests", "shop/tab_chest"), tab(4, "Shards", "shop/tab_shards")])
    with open(TOP_BAR, encoding="utf-8") as f:
        bar = json.load(f)
    bar.pop("template", None)
    bar.pop("layer", None)
    rebase(bar, "TopUIMenu")
    marks_common, common_mark_loc = coach_mark("ChestCommon", "TabChestCommon", "Content/Chest/Common/Free/Button",
                                               "Content/Chest/Common/Free", 0, "Shop.TutChestCommon")
    marks_key, key_mark_loc = coach_mark("EpicKey", "TabChestEpic", "Content/Chest/Epic/HasKey/Button",
                                         "Content/Chest/Epic/HasKey", 0, "Shop.TutEpicKey")
    children = [
        node("Header", rect((0, 0), (0, 80), (0, 1), (1, 1), (0.5, 1)), [image(color="#0E1430", raycast=False)]),
        content, tabs,
        node("Back", rect((48, -40), (64, 64), (0, 1)), [image("campaign/back"), click("PopupIAP", "Back")]),
        label("Title", (0, 0), (190, 56), "", 32, "MiddleLeft", GOLD),
        bar,
        node("Hand", rect((0, 0), (44, 44)), [image(color="#FFD54F", raycast=False)], active=False),
        node("CoachMarks", fill(), children=[marks_common, marks_key]),
    ]
    # The title box sits right of the back button.
    children[4]["rect"] = rect((90, -40), (200, 56), (0, 1), pivot=(0, 0.5))
    names = ["Packs", "Gems", "Coins", "Chests", "Shards"]
    comp = {
        "type": "PopupIAP",
        "panels": ["Content/" + n for n in ["Packs", "Gems", "Coins", "Chest", "Fragment"]],
        "toggles": ["Tabs/" + n for n in names],
        "txtNameTabs": ["Tabs/%s/Name" % n for n in names],
        "colorsNameTab": [GOLD, DIM],
        "txtTitle": "Title",
        "objPacksNote": "Tabs/Packs/Note", "objGemsNote": "Tabs/Gems/Note", "objCoinsNote": "Tabs/Coins/Note",
        "objChestNote": "Tabs/Chests/Note", "objCheckFragNote": "Tabs/Shards/Note",
        "objChest": "Tabs/Chests", "objGem": "Tabs/Gems", "objPack": "Tabs/Packs",
        "skeletonCoin": "Tabs/Coins/Icon", "skeletonGem": "Tabs/Gems/Icon", "skin": ["normal", "x2"],
        "tfContent": "Content", "tfButtonBack": "Back", "tfTab": "Tabs", "tfHandTutorial": "Hand",
        "rectTitle": "Title", "shopFragment": "Content/Fragment",
    }
    localize = [loc("Tabs/%s/Name" % n, k) for n, k in zip(names, ["Shop.Packs", "Shop.Gems", "Shop.Coins", "Menu.Chests", "Menu.Shards"])]
    localize += packs_loc + common_loc + epic_loc + [common_mark_loc, key_mark_loc]
    root = dim_root("PopupIAP", [comp], children, localize)
    root["components"][0] = image(color="#0B1028")
    # The panels find their shop through its path.
    for panel in (coins,):
        panel["components"][0]["popup"] = ""
    common["components"][1]["iapView"] = ""
    epic["components"][1]["iapView"] = ""
    return root


# ------------------------------------------------------------------------------ the pack dialog

def buy_pack_dialog():
    slots = []
    places = [(-300, 80), (-100, 80), (100, 80), (300, 80), (-100, -140), (100, -140)]
    row1, row2 = [], []
    for i, (x, y) in enumerate(places):
        local = (x, 0) if i < 4 else (x, 0)
        s = node("Slot%d" % i, rect(local, (180, 210)), children=[
            # The glow's burst stays above the amount, which it would otherwise cover.
            skeleton("Glow", (0, 40), (140, 140), "shop_slot", "gold", "shine"),
            icon("Icon", (0, 40), (96, 96), "ui/icon_coin"),
            node("Fragment", rect((36, 74), (40, 40)), [image("rewards/fragment", raycast=False)]),
            label("Value", (0, -66), (180, 36), "", 28),
            label("Name", (0, -104), (200, 28), "", 20, color=DIM),
        ], active=False)
        (row1 if i < 4 else row2).append(s)
        slots.append(("Content/Row1/" if i < 4 else "Content/List2/") + "Slot%d" % i)
    content = node("Content", rect((0, 0), (940, 600)), [image(color=CARD_DARK)], [
        label("Title", (0, 250), (800, 56), "", 38, color=GOLD),
        node("Row1", rect((0, 40), (900, 210)), children=row1),
        node("List2", rect((0, -180), (900, 210)), children=row2, active=False),
        button("Collect", (0, -250), (260, 76), "shop/button_buy", "BuyPackDialog", "OnCollect"),
    ])
    comp = {
        "type": "BuyPackDialog", "objList2": "Content/List2", "slots": slots,
        "skeletons": [s + "/Glow" for s in slots], "imgIcon": [s + "/Icon" for s in slots],
        "imgManhghep": [s + "/Fragment" for s in slots], "txtValue": [s + "/Value" for s in slots],
        "txtName": [s + "/Name" for s in slots],
        "sprites_icon": ["ui/icon_coin", "ui/icon_gem", "rewards/key_common", "rewards/key_epic", "shop/icon_noads",
                         "shop/icon_revival", "ui/icon_ticket_spin"],
        "skinsRank": ["gold", "cyan", "silver", "violet", "red", "rose"],
        "anims": ["shine", "shine_fast", "glow", "shine_fast", "glow", "shine"],
        "spriteHeroFallback": "rewards/fragment",
    }
    return dim_root("BuyPackDialog", [comp], [content],
                    [loc("Content/Title", "Shop.PackTitle", "ABC"), loc("Content/Collect/Label", "Reward.Claim", "ABC")])


# ------------------------------------------------------------------------------ offers

def offer_card(title_key, size, kids, component, localize=(), close_method="OnBack"):
    content = node("Content", rect((0, 0), size), [image(color=CARD_DARK)], [
        label("Title", (0, size[1] / 2 - 44), (size[0] - 160, 56), "", 36, color=GOLD)] + kids + [
        close_button(component, close_method, (-34, -34))])
    return content, [loc("Content/Title", title_key, "ABC")] + list(localize)


def starter_pack():
    content, localize = offer_card("Shop.StarterTitle", (860, 540), [
        icon("Art", (-230, 20), (220, 220), "shop/gift"),
        contents_rows("Content/Contents", 4, (150, 40), 400, 54),
        label("Info", (150, 160), (470, 64), "", 22, color=DIM),
    ] + price_pair("Content/", (150, -190), "PopupStarterPack", "OnBuy"), "PopupStarterPack",
        [loc("Content/Info", "Shop.StarterInfo")])
    comp = {"type": "PopupStarterPack", "btnBuy": "Content/Buy", "txtSku1": "Content/Buy/Label",
            "textSku2": "Content/Origin", "contents": "Content/Contents"}
    return dim_root("StarterPack", [comp], [content], localize)


def pack_combo():
    pages, page_paths = [], []
    for page in range(11):
        base = "Content/Page%d/" % page
        pages.append(node("Page%d" % page, rect((0, -20), (860, 480)), [{
            "type": "PopupPackCombo", "id": page, "btnBuy": base + "Buy", "txtSku1": base + "Buy/Label",
            "textSku2": base + "Origin", "popupCombo": "", "objFake": base + "Deal", "contents": base + "Contents"}], [
            icon("Art", (-250, 20), (200, 200), "shop/gift"),
            contents_rows(base + "Contents", 6, (130, 40), 520, 44),
            node("Deal", rect((-250, 150), (170, 44)), [image("shop/ribbon", raycast=False)],
                 [node("Label", fill(), [text("", 22)])]),
        ] + price_pair(base, (130, -170), "PopupPackCombo", "OnBuy", target="Content/Page%d" % page)))
        page_paths.append("Content/Page%d" % page)
    kids = pages + [
        node("Prev", rect((-410, -20), (64, 64)), [image("shop/arrow_left"), click("PopupCombo", "OnPrev")], active=False),
        node("Next", rect((410, -20), (64, 64)), [image("shop/arrow_right"), click("PopupCombo", "OnNext")], active=False),
    ]
    content, localize = offer_card("Shop.ComboTitle", (900, 580), kids, "PopupCombo",
                                   [loc("Content/Page%d/Deal/Label" % p, "Shop.BestDeal", "ABC") for p in range(11)])
    comp = {"type": "PopupCombo", "popups": page_paths, "rectLect": "Content/Prev", "rectRight": "Content/Next",
            "objNext": "Content/Next", "objPrev": "Content/Prev"}
    return dim_root("PackCombo", [comp], [content], localize)


def pack_fighter():
    content, localize = offer_card("Shop.FighterTitle", (860, 540), [
        node("Locked", rect((-230, 20), (240, 260)), children=[
            icon("Art", (0, 20), (200, 200), "shop/icon_fighter"),
            label("Info", (0, -120), (300, 60), "", 24, color=DIM)]),
        node("Unlocked", rect((-230, 20), (240, 260)), children=[
            icon("Art", (0, 20), (200, 200), "rewards/fragment"),
            label("Info", (0, -120), (300, 60), "", 24, color=DIM)], active=False),
        contents_rows("Content/Contents", 3, (150, 40), 400, 56),
    ] + price_pair("Content/", (150, -190), "PopupComboBragoG5", "OnBuy"), "PopupComboBragoG5",
        [loc("Content/Locked/Info", "Shop.FighterLocked"), loc("Content/Unlocked/Info", "Shop.FighterOwned")])
    comp = {"type": "PopupComboBragoG5", "objLocked": "Content/Locked", "objUnlocked": "Content/Unlocked",
            "btnBuy": "Content/Buy", "txtSku1": "Content/Buy/Label", "textSku2": "Content/Origin",
            "contents": "Content/Contents"}
    return dim_root("PackBragoG5", [comp], [content], localize)


def pack_chapter():
    arts = [icon("Chapter%d" % c, (-230, 20), (200, 200), "campaign/chapter_%d" % (c + 1), active=False) for c in range(10)]
    content, localize = offer_card("Shop.ChapterPackTitle", (860, 540), [
        node("Arts", rect((0, 0), (10, 10)), children=arts),
        contents_rows("Content/Contents", 4, (150, 40), 400, 54),
    ] + price_pair("Content/", (150, -190), "PopupPackChap1", "OnBuy"), "PopupPackChap1")
    comp = {"type": "PopupPackChap1", "objChapter": ["Content/Arts/Chapter%d" % c for c in range(10)],
            "btnBuy": "Content/Buy", "txtCost": "Content/Buy/Label", "txtCostOriginPackKey": "Content/Origin",
            "txtTitle": "Content/Title", "contents": "Content/Contents"}
    # The title is the chapter's: the dialog writes it.
    return dim_root("PopupPackChap1", [comp], [content], localize[1:])


def pack_money():
    content, localize = offer_card("Pack.SupplyPack", (760, 500), [
        icon("Art", (-200, 10), (200, 200), "shop/supply_pack"),
        node("Gems", rect((130, 70), (320, 54)), children=[icon("Icon", (-110, 0), (44, 44), "ui/icon_gem"),
                                                          label("Value", (32, 0), (220, 50), "", 32, "MiddleLeft")]),
        node("Coins", rect((130, 0), (320, 54)), children=[icon("Icon", (-110, 0), (44, 44), "ui/icon_coin"),
                                                          label("Value", (32, 0), (220, 50), "", 32, "MiddleLeft")]),
        button("Buy", (130, -160), (240, 76), "shop/button_buy", "PopupPackMoney", "OnBuyPackRemoveAds", font=30),
    ], "PopupPackMoney")
    comp = {"type": "PopupPackMoney", "btnPackGem": "Content/Buy", "txtCostPackGem": "Content/Buy/Label",
            "txtGemPackGem": "Content/Gems/Value", "txtCoinPackGem": "Content/Coins/Value",
            "txtTitlePackGem": "Content/Title"}
    return dim_root("PopupPackMoney", [comp], [content], localize[1:])


def remove_ads():
    def option(name, x, gems, method):
        kids = [icon("Art", (0, 90), (120, 120), "shop/icon_noads"),
                label("Info", (0, -10), (300, 60), "", 24)]
        if gems:
            kids.append(node("Gems", rect((0, -60), (200, 44)), children=[
                icon("Icon", (-50, 0), (40, 40), "ui/icon_gem"), label("Value", (40, 0), (120, 40), "x1000", 28, "MiddleLeft")]))
        kids.append(button("Buy", (0, -140), (220, 72), "shop/button_buy", "PopupRemoveAds", method, font=28))
        return node(name, rect((x, 0), (330, 380)), [image(color=CARD)], kids)
    content, localize = offer_card("Menu.NoAds", (820, 560), [
        node("Options", rect((0, 20), (10, 10)), children=[option("Pack1", -180, False, "OnBuyPack1"),
                                                            option("Pack2", 180, True, "OnBuyPack2")]),
        button("Videos", (0, -240), (380, 56), "shop/button_purple", "PopupRemoveAds", "OnShowRemoveVideoAd", font=22),
    ], "PopupRemoveAds", [loc("Content/Options/Pack1/Info", "Shop.NoAds"), loc("Content/Options/Pack2/Info", "Shop.NoAdsGems"),
                          loc("Content/Videos/Label", "Shop.SkipVideos")])
    comp = {"type": "PopupRemoveAds", "btnPack1": "Content/Options/Pack1/Buy", "txtPack1": "Content/Options/Pack1/Buy/Label",
            "btnPack2": "Content/Options/Pack2/Buy", "txtPack2": "Content/Options/Pack2/Buy/Label",
            "btnVideoOffer": "Content/Videos"}
    return dim_root("PopupRemoveAds", [comp], [content], localize)


def remove_video_ads():
    content, localize = offer_card("Shop.SkipVideosTitle", (760, 480), [
        icon("Art", (-220, 10), (160, 160), "shop/video"),
        label("Info", (110, 60), (440, 120), "", 26),
        node("Gems", rect((110, -30), (220, 44)), children=[
            icon("Icon", (-50, 0), (40, 40), "ui/icon_gem"), label("Value", (40, 0), (120, 40), "x1000", 28, "MiddleLeft")]),
        button("Buy", (110, -150), (240, 76), "shop/button_buy", "PopupRemoveVideoAd", "OnBuy", font=30),
    ], "PopupRemoveVideoAd", [loc("Content/Info", "Shop.SkipVideosInfo")])
    comp = {"type": "PopupRemoveVideoAd", "btnBuy": "Content/Buy", "btnClose": "Content/Close", "txtCost": "Content/Buy/Label"}
    return dim_root("PopupRemoveVideoAd", [comp], [content], localize)


def super_offer():
    content, localize = offer_card("Shop.SuperOfferTitle", (760, 500), [
        icon("Art", (-220, 0), (170, 232), "shop/banner_gems_x2"),
        label("Info", (110, 70), (440, 120), "", 26),
        label("Timer", (110, -20), (300, 44), "", 30, color=GOLD),
        button("Go", (110, -150), (240, 76), "shop/button_buy", "PopupSuperOffer", "OnGo", font=30),
    ], "PopupSuperOffer", [loc("Content/Info", "Shop.SuperOfferInfo"), loc("Content/Go/Label", "Heroes.Go", "ABC")])
    comp = {"type": "PopupSuperOffer", "txtTimer": "Content/Timer"}
    return dim_root("PopupSUPEROFFER", [comp], [content], localize)


def premium_pass():
    content, localize = offer_card("Shop.PremiumPassTitle", (760, 480), [
        icon("Art", (-220, 10), (160, 160), "shop/gift"),
        label("Info", (110, 40), (440, 140), "", 26),
        button("Buy", (110, -150), (240, 76), "shop/button_buy", "PopupPremiumPass", "OnBuy", font=30),
    ], "PopupPremiumPass", [loc("Content/Info", "Shop.PremiumPassInfo")])
    comp = {"type": "PopupPremiumPass", "btnBuy": "Content/Buy", "txtCost": "Content/Buy/Label"}
    return dim_root("PopupPremiumPass", [comp], [content], localize)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in (("PopupIAP", popup_iap), ("BuyPackDialog", buy_pack_dialog), ("StarterPack", starter_pack),
                       ("PackCombo", pack_combo), ("PackBragoG5", pack_fighter), ("PopupPackChap1", pack_chapter),
                       ("PopupPackMoney", pack_money), ("PopupRemoveAds", remove_ads),
                       ("PopupRemoveVideoAd", remove_video_ads), ("PopupSUPEROFFER", super_offer),
                       ("PopupPremiumPass", premium_pass)):
        write(name, make())


if __name__ == "__main__":
    main()
