#!/usr/bin/env python3
"""Writes the live-operations templates: the quests panel (inside the main menu's template, with
the menu's battle-pass button), its row, the medal's fly effect, the gifts dialog with its three
tabs, the free-gift and online-gift dialogs, and the battle-pass screen with its 20 nodes.

Layouts are for the 1280x720 canvas. Run from the repository root; rewrites its own templates and
only the "QuestsPanel" object, the "Left/BattlePass" button and their text bindings in
assets/ui/Views/MenuView.json.
"""
import json
import os

UI = os.path.join("assets", "ui")

STRETCH = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def rect(pos=(0, 0), size=(100, 100), anchor=None, pivot=None):
    r = {}
    if anchor is not None:
        r["anchorMin"] = list(anchor)
        r["anchorMax"] = list(anchor)
    if pivot is not None:
        r["pivot"] = list(pivot)
    r["anchoredPosition"] = list(pos)
    r["sizeDelta"] = list(size)
    return r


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


def image(sprite=None, color=None, raycast=True, **extra):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def text(t="", size=24, align="MiddleCenter", color="#FFFFFF"):
    return {"type": "Text", "text": t, "fontSize": size, "alignment": align, "color": color}


def button(component, method, target="", argument=None):
    b = {"target": target, "component": component, "method": method}
    if argument is not None:
        b["argument"] = argument
    return {"type": "Button", "onClick": [b]}


def label(name, t, size, pos=(0, 0), dims=(100, 40), align="MiddleCenter", color="#FFFFFF", anchor=None):
    return node(name, rect(pos, dims, anchor), [text(t, size, align, color)])


def fill_label(t, size=24, color="#FFFFFF"):
    """A button's caption: inset from the edges (a corner dot stays clear of it), shrunk to fit."""
    label = text(t, size, "MiddleCenter", color)
    label.update({"bestFit": True, "minFontSize": 12})
    return node("Label", dict(STRETCH, sizeDelta=[-24, 0]), [label])


def corner_dot(name="Note"):
    """A notification dot centred on a button's top-right corner, outside its caption."""
    return node(name, {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
                       "sizeDelta": [22, 22]}, [image("ui/badge_red", raycast=False)], active=False)


def close_button(component, method, pos, target=""):
    return node("Close", rect(pos, (56, 56)), [image(color="#C8424C"), button(component, method, target)],
                [fill_label("X", 30)])


def bind(path, key, case="ABC"):
    return {"textsLocalize": path, "key": key, "typeText": case}


def write(path, tree):
    tree = dict({"template": 1}, **tree)
    full = os.path.join(UI, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(tree, f, indent=1, ensure_ascii=False)
        f.write("\n")


def scroll(name, at, pos, size, horizontal=False, content_width=0, spacing=8, children=()):
    """A scroll view at root-relative path `at` + name: a masked viewport whose content a vertical
    layout fills (or, horizontal, a content of a fixed width whose children place themselves)."""
    if horizontal:
        content = node("Content", rect((0, 0), (content_width, size[1]), (0, 0.5), (0, 0.5)), [], children)
    else:
        content = node("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                   "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
                       [{"type": "VerticalLayoutGroup", "spacing": spacing, "padding": [0, 0, 4, 4],
                         "childAlignment": "UpperCenter"},
                        {"type": "ContentSizeFitter", "fitHeight": True}], children)
    return node(name, rect(pos, size), [
        image(color="#00000001"), {"type": "Mask", "showMaskGraphic": False},
        {"type": "ScrollRect", "content": at + name + "/Content", "horizontal": horizontal, "vertical": not horizontal}],
        [content])


# --------------------------------------------------------------------------------- quests

ROW_W, ROW_H = 1000, 92


def daily_task_item():
    return {
        "name": "DailyTaskItem", "layer": 5,
        "rect": rect((0, 0), (ROW_W, ROW_H)),
        "components": [
            {"type": "LayoutElement", "preferredWidth": ROW_W, "preferredHeight": ROW_H},
            {"type": "DailyTaskItem", "LBL_TASK_DESCRIPTION": "Description", "LBL_TASK_PROGRESS": "Progress",
             "imgProgress": "Bar/Fill", "LBL_REWARD": "Reward", "img_Reward": "MedalIcon", "LBL_CLAIM": "Claim/Label",
             "BTN_CLAIM": "Claim", "imgButton": "Claim", "imgCurrency": "CurrencyIcon", "LBL_MEDAL": "Medals"},
        ],
        "children": [
            node("Background", dict(STRETCH), [image("liveops/row_bg", raycast=False)]),
            label("Description", "", 22, (-210, 16), (540, 44), "MiddleLeft"),
            node("Bar", rect((-300, -22), (360, 18)), [image(color="#0D1226", raycast=False)], [
                node("Fill", dict(STRETCH), [image("rewards/bar_enough", raycast=False, imageType="Filled",
                                                   fillMethod="Horizontal", fillAmount=0)]),
            ]),
            label("Progress", "0/0", 18, (-60, -22), (100, 28), "MiddleLeft", "#D6E0FF"),
            node("CurrencyIcon", rect((46, 0), (42, 42)), [image("ui/icon_coin", raycast=False)]),
            label("Reward", "0", 24, (122, 0), (100, 40), "MiddleLeft", "#FFE680"),
            node("MedalIcon", rect((200, 0), (42, 42)), [image("liveops/medal", raycast=False)]),
            label("Medals", "x0", 22, (262, 0), (80, 40), "MiddleLeft", "#FFE680"),
            node("Claim", rect((400, 0), (170, 60)), [image("liveops/button_go"), {"type": "Button"}],
                 [fill_label("GO", 24)]),
        ],
    }


def milestone(i, x):
    return node("Milestone%d" % i, rect((x, 0), (68, 68)),
                [image(color="#00000001"), button("DailyTaskPanel", "OnGetRewardProgress", "QuestsPanel/Window/Daily", i)], [
                    node("Pulse", rect((0, 0), (84, 84)), [image("rewards/glow", raycast=False)], active=False),
                    node("Icon", rect((0, 0), (60, 60)), [image("liveops/milestone", raycast=False)]),
                    node("Done", rect((20, -20), (30, 30)), [image("campaign/tick", raycast=False)], active=False),
                    label("Medals", str(30 * (i + 1)), 18, (0, -44), (60, 24), color="#AFC3FF"),
                ])


def quests_panel():
    bar_left, bar_width, bar_y = -330, 780, 210
    miles = [milestone(i, bar_left + bar_width * (i + 1) / 5) for i in range(5)]
    base = "QuestsPanel/Window/"
    daily = node("Daily", dict(STRETCH), [
        {"type": "DailyTaskPanel", "rowTemplate": "ui/Quests/DailyTaskItem", "tfParent": base + "Daily/List/Content",
         "sprite_Medal": "liveops/medal", "spriteButtonDoing": "liveops/button_go",
         "spriteButtonCollect": "liveops/button_collect", "spriteButtonDefault": "liveops/button_done",
         "spriteCoin": "ui/icon_coin", "spriteGem": "ui/icon_gem", "txtTimerReset": base + "Daily/Timer",
         "txtProgress": base + "Daily/MedalCount", "imgProgress": base + "Daily/MedalBar/Fill",
         "imgIconProgress": [base + "Daily/MedalBar/Milestone%d/Icon" % i for i in range(5)],
         "spriteIconProgressDefault": ["liveops/milestone"] * 5,
         "spriteIconProgressComplete": ["liveops/milestone_open"] * 5,
         "objProgressComplete": [base + "Daily/MedalBar/Milestone%d/Done" % i for i in range(5)],
         "animRewardProgress": [base + "Daily/MedalBar/Milestone%d/Pulse" % i for i in range(5)],
         "tfMedal": base + "Daily/MedalIcon", "fxClaimMedal": "ui/Fx/FxClaimMedal"},
    ], [
        node("MedalIcon", rect((-480, bar_y), (60, 60)), [image("liveops/medal", raycast=False)]),
        label("MedalCount", "0/150", 24, (-405, bar_y), (100, 40), "MiddleLeft", "#FFE680"),
        node("MedalBar", rect((bar_left + bar_width / 2, bar_y), (bar_width, 22)), [image(color="#0D1226", raycast=False)], [
            node("Fill", dict(STRETCH), [image("rewards/bar_short", raycast=False, imageType="Filled",
                                               fillMethod="Horizontal", fillAmount=0)]),
        ] + [dict(m, rect=rect((m["rect"]["anchoredPosition"][0] - (bar_left + bar_width / 2), 0), (68, 68)))
             for m in miles]),
        label("Timer", "", 20, (0, 140), (700, 30), "MiddleCenter", "#AFC3FF"),
        scroll("List", base + "Daily/", (0, -94), (1040, 426)),
    ])
    achievements = node("Achievements", dict(STRETCH), [
        {"type": "Achievement", "rowTemplate": "ui/Quests/DailyTaskItem", "tfParent": base + "Achievements/List/Content",
         "sprite_Medal": "liveops/medal", "spriteButtonDefault": "liveops/button_done",
         "spriteButtonCollect": "liveops/button_collect", "spriteButtonDoing": "liveops/button_go",
         "spriteCoin": "ui/icon_coin", "spriteGem": "ui/icon_gem"},
    ], [scroll("List", base + "Achievements/", (0, -40), (1040, 530))], active=False)

    def tab(name, x, note):
        return node(name, rect((x, 0), (220, 56)), [image("liveops/tab_off"), {"type": "Toggle", "graphic": base + "Tabs/" + name + "/On",
                                                                             "group": base + "Tabs"}], [
            node("On", dict(STRETCH), [image("liveops/tab_on", raycast=False, enabled=False)]),
            fill_label("", 21),
            corner_dot(note),
        ])

    window = node("Window", rect((0, -24), (1100, 640)), [image(color="#1B2344")], [
        label("Title", "", 32, (-430, 282), (220, 50), "MiddleLeft", "#FFE680"),
        node("Tabs", rect((10, 282), (460, 60)), [{"type": "ToggleGroup"}], [
            tab("TabDaily", -115, "Note"), tab("TabAchievements", 115, "Note"),
        ]),
        close_button("QuestsDialog", "OnBack", (516, 282), "QuestsPanel"),
        daily, achievements,
    ])
    panel = node("QuestsPanel", dict(STRETCH), [
        {"type": "QuestsDialog", "toggle": [base + "Tabs/TabDaily", base + "Tabs/TabAchievements"],
         "objDailyQuests": base + "Daily", "objAchivement": base + "Achievements", "objBgBlack": "QuestsPanel/BgBlack",
         "QuestTaskPanel": base + "Daily", "QuestAchivement": base + "Achievements",
         "OBJ_DAILY_TASK_NOTE": base + "Tabs/TabDaily/Note", "OBJ_ACHIRMENT": base + "Tabs/TabAchievements/Note"},
    ], [node("BgBlack", dict(STRETCH), [image(color="#000000C8")]), window], active=False)
    bindings = [bind(base + "Title", "Menu.Quests"), bind(base + "Tabs/TabDaily/Label", "Quest.TabDaily", "Abc"),
                bind(base + "Tabs/TabAchievements/Label", "Quest.TabAchievements", "Abc")]
    return panel, bindings


def patch_menu(panel, bindings):
    path = os.path.join(UI, "Views", "MenuView.json")
    with open(path, encoding="utf-8") as f:
        menu = json.load(f)
    menu["children"] = [panel if c["name"] == "QuestsPanel" else c for c in menu["children"]]
    left = next(c for c in menu["children"] if c["name"] == "Left")
    left["rect"]["sizeDelta"] = [210, 492]
    left["children"] = [c for c in left["children"] if c["name"] != "BattlePass"] + [
        node("BattlePass", {"anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [0, -432], "sizeDelta": [210, 60],
                            "pivot": [0, 1]},
             [image(color="#B8862E"), {"type": "Button", "onClick": [{"component": "MenuView", "method": "OnBattlePass"}]}],
             [node("Label", dict(STRETCH, pivot=[0.5, 0.5], anchoredPosition=[0, 0]), [text("", 24)])]),
    ]
    mono = next(c for c in menu["components"] if c["type"] == "LocalizeMonoList")
    ours = {b["textsLocalize"] for b in bindings} | {"Left/BattlePass/Label"}
    mono["localizeMonos"] = [m for m in mono["localizeMonos"] if m["textsLocalize"] not in ours] + \
        [{"textsLocalize": "Left/BattlePass/Label", "key": "Menu.BattlePass", "typeText": "AbcAbc"}] + bindings
    with open(path, "w", encoding="utf-8") as f:
        json.dump(menu, f, indent=1, ensure_ascii=False)


def fx_claim_medal():
    return {"name": "FxClaimMedal", "layer": 5, "rect": {"sizeDelta": [48, 48]},
            "components": [image("liveops/medal", raycast=False), {"type": "Fx_ClampItem", "icon": ""}]}


# --------------------------------------------------------------------------------- gifts

CURRENCY_ICON = {"ZENIE": "ui/icon_coin", "GEM": "ui/icon_gem", "KEY_COMMON": "rewards/key_common",
                 "KEY_EPIC": "rewards/key_epic", "STONE": "rewards/stone"}
GIFT_STATES = ["liveops/gift_bg_collected", "liveops/gift_bg_timer", "liveops/gift_bg_ready", "liveops/gift_bg_wait"]
# The online chain and its video twins: a currency and a base amount each (coins and gems grow
# with the chapter reached).
ONLINE_CHAIN = [("ZENIE", 500), ("GEM", 10), ("KEY_COMMON", 1), ("ZENIE", 1500), ("STONE", 2)]
VIDEO_CHAIN = [("ZENIE", 1000), ("GEM", 20), ("STONE", 1), ("KEY_EPIC", 1), ("GEM", 30)]


def online_gift(name, at, x, y, currency, value, video, arrow):
    path = at + name + "/"
    props = {"type": "ItemOnlineReward", "currencyType": currency, "baseValue": value, "isVideo": video,
             "imageBG": at + name, "spritesBG": GIFT_STATES, "sprite1": "liveops/arrow_on", "sprite2": "liveops/arrow_off",
             "objCollect": path + "Collect", "objTimer": path + "Timer", "txtTimer": path + "Timer/Text",
             "txtValue": path + "Value", "objAnim": path + "Anim"}
    children = [
        node("Anim", rect((0, 22), (80, 80)), [], [node("Icon", rect((0, 0), (72, 72)), [image(CURRENCY_ICON[currency], raycast=False)])]),
        label("Value", "x0", 24, (0, -32), (130, 32), color="#FFE680"),
        node("Timer", rect((0, -62), (124, 30)), [image(color="#0D122699", raycast=False)], [
            node("Clock", rect((-40, 0), (24, 24)), [image("liveops/clock", raycast=False)]),
            label("Text", "04:00", 20, (14, 0), (80, 28)),
        ]),
        node("Collect", rect((0, -62), (124, 32)), [image("ui/button_green", raycast=False)], [fill_label("", 17)], active=False),
    ]
    if video:
        children.append(node("Video", rect((-8, -8), (40, 30), (1, 1), (1, 1)), [image("liveops/video", raycast=False)]))
    if arrow:
        props["imgArrow"] = path + "Arrow"
        children.append(node("Arrow", rect((100, 0), (32, 32)), [image("liveops/arrow_off", raycast=False)]))
    return node(name, rect((x, y), (140, 170)), [image(GIFT_STATES[3]), props,
                                                 {"type": "Button", "onClick": [{"target": at + name, "component": "ItemOnlineReward",
                                                                                 "method": "OnTap"}]}], children)


def online_content(name, at, timer_y=-272):
    path = at + name + "/"
    xs = [-400, -200, 0, 200, 400]
    online = [online_gift("Online%d" % i, path + "Chain/", xs[i], 0, c, v, False, i < 4) for i, (c, v) in enumerate(ONLINE_CHAIN)]
    video = [online_gift("Video%d" % i, path + "Twins/", xs[i], 0, c, v, True, i < 4) for i, (c, v) in enumerate(VIDEO_CHAIN)]
    content = node(name, dict(STRETCH), [
        {"type": "NoelGiftDialog", "itemOnlineRewards": [g_path for g_path in (path + "Chain/Online%d" % i for i in range(5))],
         "itemOnlineRewardsVideo": [path + "Twins/Video%d" % i for i in range(5)], "txtTimer": path + "Timer",
         "tfContent": path + "Chain"},
    ], [
        label("Hint", "", 22, (0, 196), (900, 34), color="#D6E0FF"),
        node("Chain", rect((0, 82), (1000, 170)), [], online),
        label("TwinHint", "", 20, (0, -22), (900, 30), color="#AFC3FF"),
        node("Twins", rect((0, -130), (1000, 170)), [], video),
        label("Timer", "", 20, (0, timer_y), (700, 30), color="#AFC3FF"),
    ])
    bindings = [bind(path + "Hint", "Gifts.OnlineHint", "Abc"), bind(path + "TwinHint", "Gifts.VideoHint", "Abc")]
    for chain, prefix in (("Chain", "Online"), ("Twins", "Video")):
        for i in range(5):
            bindings.append(bind(path + "%s/%s%d/Collect/Label" % (chain, prefix, i), "Chest.Collect"))
    return content, bindings


FREE_GIFTS = [  # currency, amount, videos a gift takes, videos a day, paid once a day
    ("ZENIE", 500, 1, 5, False), ("GEM", 20, 3, 3, True), ("KEY_COMMON", 1, 2, 5, True), ("STONE", 1, 1, 5, False),
]


def free_gift(i, at, x, y):
    currency, value, cost, daily, once = FREE_GIFTS[i]
    name = "Gift%d" % i
    path = at + name + "/"
    return node(name, rect((x, y), (220, 280)), [
        image("liveops/free_bg"),
        {"type": "FreeGiftItem", "currencyItem": currency, "_Value": value, "key": "freegift_%d" % i,
         "keyDaily": "daily_freegift_%d" % i, "max_value_daily": daily, "cost": cost, "isSaveValue": once,
         "txtValue": path + "Value", "txtRemaining": path + "Remaining", "costProgress": path + "Cost/Text",
         "imgBG": at + name, "sprite_enable": "liveops/free_bg", "sprite_black": "liveops/free_bg_black",
         "objAnim": path + "Shine"},
        {"type": "Button", "onClick": [{"target": at + name, "component": "FreeGiftItem", "method": "OnShowReward"}]},
    ], [
        # The glow in a holder of its own: behind the icon, not a picture laid over the amount.
        node("Shine", rect((0, 56), (170, 170)), [], [node("Glow", dict(STRETCH), [image("rewards/glow", raycast=False)])]),
        node("Icon", rect((0, 56), (96, 96)), [image(CURRENCY_ICON[currency], raycast=False)]),
        label("Value", "x0", 28, (0, -22), (200, 36), color="#FFE680"),
        node("Cost", rect((0, -64), (150, 34)), [image(color="#0D122699", raycast=False)], [
            node("Video", rect((-44, 0), (36, 27)), [image("liveops/video", raycast=False)]),
            label("Text", "0/1", 20, (16, 0), (80, 30)),
        ]),
        label("Remaining", "", 17, (0, -108), (210, 30), color="#D6E0FF"),
    ])


def free_content(name, at, timer_y=-272):
    path = at + name + "/"
    xs = [-375, -125, 125, 375]
    gifts = [free_gift(i, path, xs[i], -10) for i in range(4)]
    content = node(name, dict(STRETCH), [
        {"type": "AchievementDialog", "freeGifts": [path + "Gift%d" % i for i in range(4)], "txtTimer": path + "Timer"},
    ], [label("Hint", "", 22, (0, 196), (900, 34), color="#D6E0FF")] + gifts + [
        label("Timer", "", 20, (0, timer_y), (700, 30), color="#AFC3FF")])
    return content, [bind(path + "Hint", "Gifts.FreeHint", "Abc")]


# 28 calendar entries, a week a row; the fourth week repeats after the fourth.
CALENDAR = [
    ("COIN", 500, 0), ("GEM", 20, 0), ("COMMON_KEY", 1, 0), ("COIN", 1000, 0), ("STONE", 2, 0), ("GEM", 30, 0), ("HERO_0", 1, 0),
    ("COIN", 1000, 0), ("GEM", 30, 0), ("EPIC_KEY", 1, 0), ("COIN", 2000, 0), ("STONE", 2, 1), ("GEM", 50, 0), ("RANDOM_HERO", 1, 0),
    ("COIN", 1500, 0), ("GEM", 40, 0), ("COMMON_KEY", 2, 0), ("COIN", 3000, 0), ("STONE", 3, 1), ("GEM", 60, 0), ("HERO_0", 1, 0),
    ("COIN", 2000, 0), ("GEM", 50, 0), ("EPIC_KEY", 1, 0), ("COIN", 4000, 0), ("STONE", 2, 2), ("GEM", 80, 0), ("RANDOM_HERO", 1, 0),
]
CALENDAR_ICONS = ["ui/icon_coin", "ui/icon_gem", "rewards/key_common", "rewards/key_epic", "liveops/fighter",
                  "liveops/fighter_random", "rewards/stone"]


def day_cell(i, at, x, y):
    name = "Day%d" % (i + 1)
    path = at + name + "/"
    return node(name, rect((x, y), (140, 200)), [
        image("liveops/cell_bg"), {"type": "Button"},
        {"type": "DailyItemUI", "btnGet": at + name, "imgIcon": path + "Icon", "txtValue": path + "Value",
         "objHero0": path + "Hero", "txtHeroName": path + "Hero/Name", "objTarget": path + "Today", "objDone": path + "Done",
         "objAds": path + "Video", "txtTimer": path + "Label"},
    ], [
        label("Label", "Day %d" % (i + 1), 20, (0, 78), (130, 30), color="#FFE680"),
        node("Icon", rect((0, 8), (80, 80)), [image(CALENDAR_ICONS[0], raycast=False)]),
        label("Value", "x0", 22, (0, -50), (130, 30)),
        node("Hero", rect((0, -6), (130, 150)), [], [
            node("Portrait", rect((0, 16), (92, 92)), [image("liveops/fighter", raycast=False)]),
            label("Name", "", 17, (0, -48), (130, 26), color="#D6C2FF"),
        ], active=False),
        node("Today", dict(STRETCH), [image("liveops/cell_today", raycast=False)], active=False),
        node("Done", dict(STRETCH), [image("liveops/cell_done", raycast=False)], [
            node("Tick", rect((0, 8), (56, 56)), [image("campaign/tick", raycast=False)]),
        ], active=False),
        node("Video", rect((0, 76), (48, 36)), [image("liveops/video", raycast=False)], active=False),
    ])


def daily_content(name, at):
    path = at + name + "/"
    cells = [day_cell(i, path + "Week/", -450 + 150 * i, 0) for i in range(7)]
    content = node(name, dict(STRETCH), [
        {"type": "PopupDailyGift",
         "dailyItems": [{"typeItem": t, "value": v, "itemLevel": lvl} for t, v, lvl in CALENDAR],
         "dailyItemUIs": [path + "Week/Day%d" % (i + 1) for i in range(7)], "spriteItem": CALENDAR_ICONS,
         "heroPortrait": "liveops/fighter",
         "localizeMonos": [bind(path + "Hint", "Gifts.DailyHint", "Abc"), bind(path + "Tomorrow", "Gifts.TomorrowHint", "Abc")]},
    ], [
        label("Hint", "", 22, (0, 196), (900, 34), color="#D6E0FF"),
        node("Week", rect((0, -10), (1060, 210)), [], cells),
        label("Tomorrow", "", 20, (0, -200), (900, 30), color="#AFC3FF"),
    ], active=False)
    return content, []


def tab_toggle(name, x, at, group):
    return node(name, rect((x, 0), (200, 56)), [image("liveops/tab_off"), {"type": "Toggle", "graphic": at + name + "/On",
                                                                        "group": group}], [
        node("On", dict(STRETCH), [image("liveops/tab_on", raycast=False, enabled=False)]),
        fill_label("", 21),
        corner_dot(),
    ])


def gifts_dialog():
    c = "Content/"
    online, online_binds = online_content("Online", c)
    free, free_binds = free_content("Free", c)
    free["active"] = False
    daily, _ = daily_content("Daily", c)
    tabs = node("Tabs", rect((40, 272), (640, 60)), [{"type": "ToggleGroup"}], [
        tab_toggle("TabOnline", -210, c + "Tabs/", c + "Tabs"), tab_toggle("TabFree", 0, c + "Tabs/", c + "Tabs"),
        tab_toggle("TabDaily", 210, c + "Tabs/", c + "Tabs")])
    binds = [bind(c + "Title", "Menu.Gifts"), bind(c + "Tabs/TabOnline/Label", "Gifts.Online", "Abc"),
             bind(c + "Tabs/TabFree/Label", "Gifts.Free", "Abc"), bind(c + "Tabs/TabDaily/Label", "Gifts.Daily", "Abc")]
    return {
        "name": "OnlineAndFreeDialog", "layer": 5, "rect": dict(STRETCH),
        "components": [
            image(color="#000000B8"),
            {"type": "OnlineAndFreeDialog", "noelGiftDialog": c + "Online", "achievementDialog": c + "Free",
             "popupDaily": c + "Daily", "toggles": [c + "Tabs/TabOnline", c + "Tabs/TabFree", c + "Tabs/TabDaily"],
             "objNotiOnline": c + "Tabs/TabOnline/Note", "objNotiFree": c + "Tabs/TabFree/Note",
             "objNotiDaily": c + "Tabs/TabDaily/Note", "tfContent": "Content"},
            {"type": "LocalizeMonoList", "localizeMonos": binds + online_binds + free_binds},
        ],
        "children": [node("Content", rect((0, -20), (1100, 620)), [image(color="#1B2344")], [
            label("Title", "", 32, (-440, 272), (200, 50), "MiddleLeft", "#FFE680"),
            tabs, close_button("OnlineAndFreeDialog", "OnClose", (516, 272)), online, free, daily,
        ])],
    }


def free_gift_dialog():
    c = "Content/"
    free, binds = free_content("Free", c, -250)
    return {
        "name": "AchievementDialog", "layer": 5, "rect": dict(STRETCH),
        "components": [image(color="#000000B8"),
                       {"type": "AchievementDialog", "freeGifts": [c + "Free/Gift%d" % i for i in range(4)],
                        "txtTimer": c + "Free/Timer"},
                       {"type": "LocalizeMonoList", "localizeMonos": [bind(c + "Title", "Gifts.FreeTitle")] + binds}],
        "children": [node("Content", rect((0, -20), (1100, 580)), [image(color="#1B2344")], [
            label("Title", "", 32, (0, 252), (600, 50), color="#FFE680"),
            close_button("AchievementDialog", "OnBack", (516, 252)),
            # The gifts work on the dialog's own component; the content's twin stays off.
            dict(free, components=[]),
        ])],
    }


def online_gift_dialog():
    c = "Content/"
    online, binds = online_content("Online", c, -262)
    props = online["components"][0]
    return {
        "name": "NoelGiftDialog", "layer": 5, "rect": dict(STRETCH),
        "components": [image(color="#000000B8"), props,
                       {"type": "LocalizeMonoList", "localizeMonos": [bind(c + "Title", "Gifts.OnlineTitle")] + binds}],
        "children": [node("Content", rect((0, -20), (1100, 620)), [image(color="#1B2344")], [
            label("Title", "", 32, (0, 272), (600, 50), color="#FFE680"),
            close_button("NoelGiftDialog", "OnBack", (516, 272)),
            dict(online, components=[]),
        ])],
    }


# --------------------------------------------------------------------------------- battle pass

GIFT_ICONS = ["ui/icon_coin", "ui/icon_gem", "rewards/key_common", "rewards/key_epic", "liveops/chest_common",
              "liveops/chest_epic", "ui/icon_ticket_spin", "rewards/stone", "rewards/fragment"]


def pass_nodes():
    """The 20 nodes' rewards: the free column grows slowly, the premium one pays more and chests."""
    free_cycle = [("COIN", 1000, 0), ("GEM", 20, 0), ("COMMON_KEY", 1, 0), ("STONE", 2, -1), ("TICKET", 1, 0)]
    pass_cycle = [("GEM", 50, 0), ("COMMON_CHEST", 1, 0), ("FRAGMENT", 5, 0), ("EPIC_KEY", 1, 0), ("EPIC_CHEST", 1, 0)]
    nodes = []
    for i in range(20):
        g, v, st = free_cycle[i % 5]
        pg, pv, pst = pass_cycle[i % 5]
        grow = 1 + i // 5
        nodes.append({"freeGift": {"gift": g, "value": v * grow if g in ("COIN", "GEM") else v, "step": st},
                      "passGift": {"gift": pg, "value": pv * grow if pg in ("GEM", "FRAGMENT") else pv, "step": pst}})
    return nodes


NODE_X0, NODE_STEP, TRACK_W, TRACK_H = 150, 150, 3080, 470
# The reward cards above and below the track; their claim buttons sit outside them, inside the view.
CARD_Y = 120


def reward_card(name, path, sprite, premium):
    kind = "Pass" if premium else "Free"
    children = [
        node("Icon", rect((0, 18), (64, 64)), [image("ui/icon_coin", raycast=False)]),
        label("Value", "x0", 22, (0, -28), (120, 30), color="#FFE680"),
        node("Claimed", dict(STRETCH), [image("liveops/cell_done", raycast=False)], [
            node("Tick", rect((0, 6), (50, 50)), [image("campaign/tick", raycast=False)])], active=False),
    ]
    if premium:
        children.append(node("Lock", rect((38, 38), (40, 40)), [image("campaign/lock", raycast=False)]))
    children += [
        # Outside the card, away from the track: above the premium card, below the free one.
        node("Claim", rect((0, 84 if premium else -84), (124, 38)), [image("ui/button_green"), {"type": "Button"}],
             [fill_label("", 18)], active=False),
        corner_dot(),
    ]
    return node(name, rect((0, CARD_Y if premium else -CARD_Y), (130, 130)), [image(sprite, raycast=False)], children)


def pass_node(i, at):
    name = "Node%d" % i
    path = at + name + "/"
    return node(name, rect((NODE_X0 + NODE_STEP * i, 0), (130, TRACK_H), (0, 0.5)), [
        {"type": "BattlePassNode", "rtfNode": at + name, "objPassLock": path + "Pass/Lock", "imgStar": path + "Star",
         "spStarNormal": "liveops/star_off", "spStarHighlight": "liveops/star_on", "imgPassItem": path + "Pass/Icon",
         "imgFreeItem": path + "Free/Icon", "txtItemPassValue": path + "Pass/Value", "txtItemFreeValue": path + "Free/Value",
         "txtPassClaim": path + "Pass/Claim/Label", "txtFreeClaim": path + "Free/Claim/Label",
         "btnPassClaim": path + "Pass/Claim", "btnFreeClaim": path + "Free/Claim", "objPassClaimed": path + "Pass/Claimed",
         "objFreeClaimed": path + "Free/Claimed", "objNotiPass": path + "Pass/Note", "objNotiFree": path + "Free/Note"},
    ], [
        reward_card("Pass", path, "liveops/node_card_pass", True),
        node("Star", rect((0, 0), (60, 60)), [image("liveops/star_off", raycast=False)], [
            label("Number", str(i + 1), 20, (0, -2), (50, 30), color="#1B2344")]),
        reward_card("Free", path, "liveops/node_card", False),
    ])


def popup(name, at, body_key, buttons, extra=()):
    path = at + name + "/"
    row = []
    n = len(buttons)
    for k, (bname, key, method, arg, colour) in enumerate(buttons):
        click = {"target": "", "component": "BattlePassView", "method": method}
        if arg is not None:
            click["argument"] = arg
        row.append(node(bname, rect(((k - (n - 1) / 2) * 220, -90), (200, 64)), [image(color=colour), {"type": "Button", "onClick": [click]}],
                        [fill_label("", 24)]))
    window = node("Window", rect((0, 0), (620, 330)), [image(color="#1B2344")],
                  [label("Text", "", 24, (0, 50), (560, 150), color="#FFFFFF")] + list(extra) + row)
    binds = [bind(path + "Window/Text", body_key, "Abc")] + [bind(path + "Window/" + b[0] + "/Label", b[1], "ABC") for b in buttons]
    return node(name, dict(STRETCH), [image(color="#000000C0")], [window], active=False), binds


def battle_pass_view():
    track_at = "Track/Content/"
    nodes = [pass_node(i, track_at) for i in range(20)]
    last_x = NODE_X0 + NODE_STEP * 19
    track_children = [
        node("BarBack", rect((0, 0), (last_x, 14), (0, 0.5), (0, 0.5)), [image(color="#0D1226", raycast=False)]),
        node("BarFill", rect((0, 0), (0, 14), (0, 0.5), (0, 0.5)), [image(color="#F5B83A", raycast=False)]),
    ] + nodes + [
        node("NextNode", rect((NODE_X0, 40), (30, 40), (0, 0.5)), [image("campaign/marker", raycast=False)], active=False),
    ]
    skip, skip_binds = popup("PopupBuySkip", "", "BattlePass.SkipText",
                             [("Yes", "BattlePass.Skip", "OnBuySkipPass", None, "#3FA55A"),
                              ("No", "Other.Cancel", "HideBuySkip", None, "#5A6482")],
                             [node("Cost", rect((0, -10), (160, 44)), [], [
                                 node("Gem", rect((-40, 0), (40, 40)), [image("ui/icon_gem", raycast=False)]),
                                 label("Value", "200", 26, (20, 0), (80, 40), "MiddleLeft", "#FFE680")])])
    medal, medal_binds = popup("PopupGoGetMedal", "", "BattlePass.GetMedalsText",
                               [("Go", "Heroes.Go", "OnGoGetMedal", True, "#3A72D8"),
                                ("No", "Other.Close", "OnGoGetMedal", False, "#5A6482")])
    bought, bought_binds = popup("PopupBuySuccessed", "", "BattlePass.BuySuccess",
                                 [("Ok", "Other.OK", "HideBuySuccessed", None, "#3FA55A")])
    header = [
        node("Back", rect((44, -36), (56, 56), (0, 1)), [image("campaign/back"), button("BattlePassView", "OnBack")]),
        label("Title", "", 24, (205, -36), (250, 50), "MiddleLeft", "#FFE680", (0, 1)),
    ]
    info = node("Info", rect((0, -134), (1280, 100), (0.5, 1)), [], [
        node("TimeLeft", rect((-505, 0), (250, 76)), [image(color="#0D1226")], [
            label("Caption", "", 18, (0, 18), (240, 26), color="#AFC3FF"),
            label("Timer", "", 26, (0, -12), (240, 34), color="#FFFFFF"),
        ]),
        node("Next", rect((-75, 0), (560, 90)), [], [
            label("Caption", "", 18, (40, 30), (420, 26), "MiddleLeft", "#AFC3FF"),
            node("Target", rect((-230, -4), (70, 70)), [image("liveops/star_on", raycast=False)], [
                label("Text", "1", 22, (0, -2), (60, 30), color="#1B2344")]),
            node("BarBack", rect((-180, -8), (334, 26), (0.5, 0.5), (0, 0.5)), [image(color="#0D1226", raycast=False)], [
                node("Fill", rect((0, 0), (0, 26), (0, 0.5), (0, 0.5)), [image("rewards/bar_short", raycast=False)]),
                label("Text", "0/50", 18, (167, 0), (160, 26), anchor=(0, 0.5)),
            ]),
            node("Medal", rect((190, -8), (40, 40)), [image("liveops/medal", raycast=False)]),
        ]),
        node("Skip", rect((330, 0), (170, 64)), [image(color="#5B4BA8"), button("BattlePassView", "ShowBuySkip")], [
            node("Gem", rect((-58, 0), (34, 34)), [image("ui/icon_gem", raycast=False)]),
            node("Label", rect((18, 0), (120, 56)), [text("", 20)]),
        ]),
        node("GetMedals", rect((520, 0), (190, 64)), [image(color="#3A72D8"), button("BattlePassView", "ShowGoGetMedal")], [
            node("Medal", rect((-68, 0), (34, 34)), [image("liveops/medal", raycast=False)]),
            node("Label", rect((18, 0), (140, 56)), [text("", 19)]),
        ]),
    ])
    rows = node("Rows", rect((90, -450), (164, 470), (0, 1)), [], [
        node("Premium", rect((0, CARD_Y), (156, 130)), [image(color="#3A2A10")], [
            node("Crown", rect((0, 36), (56, 42)), [image("liveops/crown", raycast=False)]),
            label("Label", "", 20, (0, 0), (150, 28), color="#FFE680"),
            node("Buy", rect((0, -40), (146, 44)), [image(color="#D8902A"), button("BattlePassView", "OnBuyPass")], [
                node("Price", dict(STRETCH, sizeDelta=[-8, 0]), [text("", 20)])]),
        ]),
        node("Free", rect((0, -CARD_Y), (156, 130)), [image(color="#1E2A50")], [
            label("Label", "", 22, (0, 0), (150, 34), color="#D6E0FF")]),
    ])
    track = scroll("Track", "", (85, -95), (1100, TRACK_H), horizontal=True, content_width=last_x + 110, children=track_children)
    track["rect"] = rect((85, -95), (1100, TRACK_H))
    n = "Track/Content/"
    binds = [bind("Title", "BattlePass.Title"), bind("Info/TimeLeft/Caption", "BattlePass.EndsIn", "ABC"),
             bind("Info/Next/Caption", "BattlePass.NextReward", "Abc"), bind("Info/Skip/Label", "BattlePass.Skip", "ABC"),
             bind("Info/GetMedals/Label", "BattlePass.GetMedals", "Abc"), bind("Rows/Premium/Label", "BattlePass.Premium", "ABC"),
             bind("Rows/Free/Label", "BattlePass.Free", "ABC")] + skip_binds + medal_binds + bought_binds
    return {
        "name": "BattlePassView", "layer": 5, "rect": dict(STRETCH),
        "components": [
            {"type": "BattlePassView", "giftNodes": pass_nodes(), "spriteGifts": GIFT_ICONS,
             "battlePassNodes": [n + "Node%d" % i for i in range(20)], "txtTargetCurrentNode": "Info/Next/Target/Text",
             "txtCurrentNodeProgress": "Info/Next/BarBack/Text", "rtfCurrenNodeProgress": "Info/Next/BarBack/Fill",
             "rtfProgress": n + "BarFill", "rtfBGProgress": n + "BarBack", "tfNextNode": n + "NextNode",
             "txtTimer": "Info/TimeLeft/Timer", "scrollbar": "Track", "btnBuyPass": "Rows/Premium/Buy",
             "txtPremiumPassCost": "Rows/Premium/Buy/Price", "skuPremiumPass": "auraclash.premiumpass",
             "usdPremiumPass": "$4.99", "objPopupBuySkip": "PopupBuySkip", "objPopupGoGetMedal": "PopupGoGetMedal",
             "objPopupBuySuccessed": "PopupBuySuccessed", "tfBack": "Back", "tfTimeLeft": "Info/TimeLeft",
             "posBack": [90, -36], "posTimeLeft": [-460, 0]},
            {"type": "LocalizeMonoList", "localizeMonos": binds},
        ],
        "children": [
            node("Background", dict(STRETCH), [image(color="#141B33", raycast=False)]),
            node("CurrencyBarSlot", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, 0],
                                     "sizeDelta": [0, 72]}, [image(color="#0E1426", raycast=False)]),
        ] + header + [info, rows, track, skip, medal, bought],
    }


def main():
    panel, bindings = quests_panel()
    patch_menu(panel, bindings)
    write("Quests/DailyTaskItem", daily_task_item())
    write("Fx/FxClaimMedal", fx_claim_medal())
    write("Dialogs/OnlineAndFreeDialog", gifts_dialog())
    write("Dialogs/AchievementDialog", free_gift_dialog())
    write("Dialogs/NoelGiftDialog", online_gift_dialog())
    write("Views/BattlePassView", battle_pass_view())


if __name__ == "__main__":
    main()
