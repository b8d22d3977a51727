#!/usr/bin/env python3
"""Writes the templates of the arena hub, the tournament bracket, the PvP lobby (with its row and
item templates) and the leaderboard's managers, laid out on the 1280x720 canvas.

Run from the repository root:  python3 scripts/gen_arena_templates.py
The output is committed; edit this script (not the JSON) and run it again.
"""
import json
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# --------------------------------------------------------------------------- tree helpers

BG = "#161C36"
PANEL = "#222B50"
PANEL_DARK = "#1A2142"
GOLD = "#FFD966"
WHITE = "#FFFFFF"
MUTED = "#AFB8DA"
GREEN = "#2FA34A"
BLUE = "#3B5BA8"
RED = "#A83B4B"


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=None):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot or anchor),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=(0, 0, 0, 0)):
    left, bottom, right, top = inset
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [(left - right) / 2, (bottom - top) / 2], "sizeDelta": [-(left + right), -(bottom + top)]}


def node(name, r, components=(), children=(), active=True):
    n = {"name": name, "rect": r}
    if not active:
        n["active"] = False
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def image(color=PANEL, sprite=None, raycast=True, **extra):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def text(value="", size=24, align="MiddleCenter", color=WHITE, **extra):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color}
    c.update(extra)
    return c


def click(component, method, argument=None, target=""):
    b = {"target": target, "component": component, "method": method}
    if argument is not None:
        b["argument"] = argument
    return {"type": "Button", "onClick": [b]}


def label(name="Label", value="", size=24, color=WHITE, align="MiddleCenter", r=None):
    return node(name, r or stretch(), [text(value, size, align, color)])


def button(name, r, color, component, method, caption_size=26, argument=None, caption="", target=""):
    return node(name, r, [image(color), click(component, method, argument, target)],
                [label(value=caption, size=caption_size)])


def arrow(name, r, caption, size=40):
    """A button the screen wires itself at set-up."""
    return node(name, r, [image("#3A4575"), {"type": "Button"}], [label(value=caption, size=size)])


def binding(path, key, case="AbcAbc"):
    return {"textsLocalize": path, "key": key, "typeText": case}


def template(name, root_rect, components, children):
    t = {"template": 1, "name": name, "layer": 5, "rect": root_rect, "components": components, "children": children}
    return t


def write(path, data):
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def header(component, title_key, bindings):
    """The currency bar's slot, the back button and the title; the bar itself is added by code."""
    bindings += [binding("Header/Back/Label", "Dialog.Back"), binding("Header/Title", title_key, "ABC")]
    return node("Header", rect((0, 0), (0, 72), (0.5, 1)) | {"anchorMin": [0, 1], "anchorMax": [1, 1]},
                [image("#0E1328", raycast=False)], [
                    button("Back", rect((16, -12), (120, 48), (0, 1)), "#4A5680", component, "OnBack", 24),
                    node("Title", rect((150, -12), (190, 48), (0, 1)), [text("", 26, "MiddleLeft", GOLD)]),
                ])


# ------------------------------------------------------------------------------ arena hub

def boss_trios():
    """Each chapter's boss leads, flanked by the two bosses of the chapters before it."""
    fighters = json.load(open(os.path.join(ROOT, "DataTable", "ConfigFighter.json")))["records"]
    bosses = [i for i, r in enumerate(fighters) if r["name_show"].startswith("BOSS")]
    return [{"npc": bosses[m], "npc2": bosses[max(m - 1, 0)], "npc3": bosses[max(m - 2, 0)]} for m in range(len(bosses))]


def arena_view():
    b = []
    tabs = []
    for i, (name, key) in enumerate([("Story", "Arena.Story"), ("Tournament", "Tournament.Title"), ("Boss", "Arena.Boss")]):
        b.append(binding("Tabs/%s/Label" % name, key))
        tabs.append(node(name, rect((-240 + 240 * i, 0), (228, 60)), [
            image("#2E3866"), {"type": "Toggle", "group": "Tabs", "graphic": "Tabs/%s/On" % name}], [
            # Off until its toggle turns on: the toggle switches this graphic.
            node("On", stretch(), [image("#5B78D8", raycast=False, enabled=False)]),
            label(size=26),
        ]))
    trios = boss_trios()

    story = node("Story", stretch(), [], [
        node("Picture", rect((-300, 10), (360, 360)), [image("#2A3360", raycast=False)], [
            node("Chapter", rect((0, 0), (300, 300)), [image(WHITE, "arena/boss_1", raycast=False)]),
        ]),
        node("Title", rect((260, 150), (560, 60)), [text("", 40, "MiddleCenter", GOLD)]),
        node("Desc", rect((260, 40), (560, 150)), [text("", 26, "MiddleCenter", MUTED)]),
        button("Play", rect((260, -140), (300, 84)), GREEN, "ArenaView", "OnNextStory", 36),
    ], active=True)
    b += [binding("Panel/Story/Title", "Arena.Story", "ABC"), binding("Panel/Story/Desc", "Arena.StoryDesc", "Abc"),
          binding("Panel/Story/Play/Label", "Menu.Play", "ABC")]

    tournament = node("Tournament", stretch(), [], [
        node("Trophy", rect((-300, 10), (300, 300)), [image(WHITE, "tournament/champion_frame", raycast=False)], [
            node("Crest", rect((0, 0), (190, 190)), [image(WHITE, "chars/fighter_14", raycast=False)]),
        ]),
        node("Title", rect((260, 150), (560, 60)), [text("", 40, "MiddleCenter", GOLD)]),
        node("Desc", rect((260, 40), (560, 150)), [text("", 26, "MiddleCenter", MUTED)]),
        button("Play", rect((260, -140), (300, 84)), GREEN, "ArenaView", "OnNextTournament", 36),
    ], active=False)
    b += [binding("Panel/Tournament/Title", "Tournament.Title", "ABC"),
          binding("Panel/Tournament/Desc", "Arena.TournamentDesc", "Abc"),
          binding("Panel/Tournament/Play/Label", "Menu.Play", "ABC")]

    boss = node("Boss", stretch(), [], [
        node("BossPicture", rect((-300, 30), (300, 300)), [image(WHITE, "arena/boss_1", raycast=False)], [
            node("Lock", rect((0, 0), (96, 96)), [image(WHITE, "arena/lock", raycast=False)], active=False),
        ]),
        arrow("PrevBoss", rect((-500, 30), (64, 110)), "<"),
        arrow("NextBoss", rect((-100, 30), (64, 110)), ">"),
        node("Chapter", rect((-300, -160), (320, 50)), [text("", 30, "MiddleCenter", GOLD)]),
        node("Difficulty", rect((300, 175), (420, 64)), [], [
            arrow("Easy", rect((-170, 0), (64, 60)), "<", 34),
            node("Label", rect((0, 0), (260, 60)), [image("#2E3866", raycast=False), text("", 30)]),
            arrow("Hard", rect((170, 0), (64, 60)), ">", 34),
        ]),
        node("Reward", rect((300, 50), (460, 150)), [image(PANEL_DARK, raycast=False)], [
            node("Title", rect((0, 52), (440, 40)), [text("", 24, "MiddleCenter", MUTED)]),
            node("Ticket", stretch(), [], [
                node("Icon", rect((-150, -15), (64, 64)), [image(WHITE, "ui/icon_ticket_spin", raycast=False)]),
                node("Amount", rect((-90, -15), (80, 50), pivot=(0, 0.5)), [text("x1", 30, "MiddleLeft")]),
                node("Note", rect((40, -15), (190, 50), pivot=(0, 0.5)), [text("", 22, "MiddleLeft", MUTED)]),
            ]),
            node("Gem", stretch(), [], [
                node("Icon", rect((-150, -15), (64, 64)), [image(WHITE, "ui/icon_gem", raycast=False)]),
                node("Count", rect((-90, -15), (100, 50), pivot=(0, 0.5)), [text("0/3", 30, "MiddleLeft")]),
                node("Rate", rect((40, -15), (190, 50), pivot=(0, 0.5)), [text("", 22, "MiddleLeft", MUTED)]),
            ], active=False),
        ]),
        node("Tickets", rect((300, -65), (460, 44)), [text("", 26, "MiddleCenter", GOLD)]),
        button("Fight", rect((300, -160), (300, 84)), RED, "ArenaView", "OnNext3vs3", 36),
    ], active=False)
    b += [binding("Panel/Boss/Reward/Title", "Arena.Reward", "Abc"),
          binding("Panel/Boss/Reward/Ticket/Note", "Arena.FirstWin", "Abc"),
          binding("Panel/Boss/Fight/Label", "Arena.Fight", "ABC")]

    children = [
        node("Background", stretch(), [image(BG, raycast=False)]),
        header("ArenaView", "Menu.Arena", b),
        node("Tabs", rect((0, -96), (720, 64), (0.5, 1)), [{"type": "ToggleGroup"}], tabs),
        node("Panel", rect((0, -40), (1180, 480)), [image(PANEL, raycast=False)], [story, tournament, boss]),
    ]
    view = {
        "type": "ArenaView", "objTitle": "Header/Title", "rtfPanel": "Panel", "rtfToggle": "Tabs",
        "npc3vs3s": trios,
        "toggles": ["Tabs/Story", "Tabs/Tournament", "Tabs/Boss"],
        "panelStory": "Panel/Story", "panelTournament": "Panel/Tournament", "panel3vs3": "Panel/Boss",
        "txtDif3vs3": "Panel/Boss/Difficulty/Label", "btnPreDif": "Panel/Boss/Difficulty/Easy",
        "btnNextDif": "Panel/Boss/Difficulty/Hard", "imgBoss": "Panel/Boss/BossPicture",
        "sprBosss": ["arena/boss_%d" % (m + 1) for m in range(len(trios))],
        "objLock": "Panel/Boss/BossPicture/Lock", "btnPreBoss": "Panel/Boss/PrevBoss", "btnNextBoss": "Panel/Boss/NextBoss",
        "txtChapter": "Panel/Boss/Chapter",
        "objTicket": "Panel/Boss/Reward/Ticket", "objGem": "Panel/Boss/Reward/Gem",
        "txtRewardCount": "Panel/Boss/Reward/Gem/Count", "txtRewardRate": "Panel/Boss/Reward/Gem/Rate",
        "txt3vs3Ticket": "Panel/Boss/Tickets", "img3vs3Next": "Panel/Boss/Fight",
    }
    return template("ArenaView", stretch(), [view, {"type": "LocalizeMonoList", "localizeMonos": b}], children)


# ------------------------------------------------------------------------- tournament view

SLOT = 48
LEFT_X = [-575, -440, -305, -150]  # slot centres of rounds 0..3 on the left half


def slot_ys(round_index):
    """Centres of one half's slots of a round, top to bottom (round 0: eight slots)."""
    ys = [189 - 54 * i for i in range(8)]
    for _ in range(round_index):
        ys = [(ys[2 * i] + ys[2 * i + 1]) / 2 for i in range(len(ys) // 2)]
    return ys


def tournament_view():
    b = []
    rounds = []
    sprites_bg = ["tournament/slot_empty", "tournament/slot_filled"]
    for r in range(4):
        slots = 16 >> r
        half = slots // 2
        ys = slot_ys(r) if r < 3 else [0]
        nodes = []
        for k in range(slots):
            left = k < half
            y = ys[k % half] if r < 3 else 0
            x = LEFT_X[r] if left else -LEFT_X[r]
            # The advance line points from the slot toward the next round.
            line_x = SLOT / 2 + 14 if left else -(SLOT / 2 + 14)
            nodes.append(node("Slot%d" % k, rect((x, y), (SLOT, SLOT)), [
                image(WHITE, sprites_bg[0], raycast=False),
                {"type": "TounamentNode", "eround": r, "imgBg": "", "imgIcon": "Icon", "imgLine": "Line",
                 "spriteBgs": sprites_bg}], [
                node("Icon", rect((0, 0), (SLOT - 10, SLOT - 10)), [image(WHITE, raycast=False)], active=False),
                node("Line", rect((line_x, 0), (24, 6)), [image(GOLD, raycast=False)], active=False),
            ]))
        rounds.append(node("Round%d" % r, stretch(), [
            {"type": "TounamentRoundUI", "nodes": ["Slot%d" % k for k in range(slots)]}], nodes))
    round_labels = []
    for r, key in enumerate(["Tournament.Round", "Tournament.Quarter", "Tournament.Semi", "Tournament.Final"]):
        for side, sign in (("L", 1), ("R", -1)):
            if r == 3 and side == "R":
                continue
            x = 0 if r == 3 else sign * LEFT_X[r]
            # Two lines where a language's round name is long.
            round_labels.append(node("%s%d" % (side, r), rect((x, 238 if r < 3 else -48), (128 if r < 3 else 260, 40)),
                                     [text("", 16, "MiddleCenter", MUTED)]))
            b.append(binding("Bracket/Labels/%s%d" % (side, r), key, "Abc"))

    bracket = node("Bracket", rect((0, 5), (1280, 500)), [], [
        node("Labels", stretch(), [], round_labels),
        *rounds,
        node("Champion", rect((0, 110), (150, 150)), [image(WHITE, "tournament/champion_frame", raycast=False)], [
            node("Icon", rect((0, 0), (104, 104)), [image(WHITE, raycast=False)], active=False),
        ]),
        node("Cover", stretch(), [image("#10142A80")], active=False),
    ])
    b.append(binding("Bottom/Restart/Label", "Tournament.Restart", "ABC"))
    b.append(binding("Bottom/Play/Label", "Menu.Play", "ABC"))
    b.append(binding("Bottom/Shop/Label", "Menu.Fighters", "AbcAbc"))
    b.append(binding("Bottom/Help/Label", "Tournament.HelpButton", "AbcAbc"))
    bottom = node("Bottom", rect((0, 20), (1280, 90), (0.5, 0)), [], [
        button("Help", rect((-510, 0), (220, 64)), "#4A5680", "TounamentView", "OnHelp", 22),
        button("Shop", rect((-280, 0), (200, 64)), BLUE, "TounamentView", "OnShopHero", 22),
        node("Round", rect((20, 0), (340, 64)), [text("", 30, "MiddleCenter", GOLD)]),
        button("Play", rect((360, 0), (260, 76)), GREEN, "TounamentView", "OnPlay", 34),
        node("Restart", rect((360, 0), (300, 76)), [image(BLUE), click("TounamentView", "OnRestart")],
             [label(size=28)], active=False),
    ])

    b += [binding("Win/Panel/Title", "Tournament.Champion", "ABC"),
          binding("Win/Panel/Message", "Tournament.ChampionReward", "Abc"),
          binding("Win/Panel/X2/Label", "Tournament.DoubleVideo", "Abc"),
          binding("Win/Panel/NoThanks/Label", "Tournament.NoThanks", "Abc")]
    win = node("Win", stretch(), [image("#000000B8")], [
        node("Panel", rect((0, 0), (620, 420)), [image("#26324D")], [
            node("Title", rect((0, 160), (580, 60)), [text("", 44, "MiddleCenter", GOLD)]),
            node("Message", rect((0, 95), (580, 60)), [text("", 26, "MiddleCenter", MUTED)]),
            node("Gem", rect((-50, 10), (96, 96)), [image(WHITE, "ui/icon_gem", raycast=False)]),
            node("Amount", rect((70, 10), (160, 70)), [text("x200", 44, "MiddleLeft")]),
            node("X2", rect((0, -90), (360, 76)), [image(GREEN), click("TounamentView", "OnX2Reward")], [label(size=28)]),
            node("NoThanks", rect((0, -170), (260, 56)), [image("#4A5680"), click("TounamentView", "OnNoThank")],
                 [label(size=24)], active=False),
        ]),
    ], active=False)

    b += [binding("Help/Panel/Title", "Tournament.HelpTitle", "Abc"), binding("Help/Panel/Body", "Tournament.HelpBody", "Abc"),
          binding("Help/Panel/Close/Label", "Dialog.Close", "Abc")]
    help_popup = node("Help", stretch(), [image("#000000B8")], [
        node("Panel", rect((0, 0), (760, 460)), [image("#26324D")], [
            node("Title", rect((0, 180), (700, 60)), [text("", 38, "MiddleCenter", GOLD)]),
            node("Body", rect((0, 10), (680, 270)), [text("", 26, "MiddleCenter")]),
            button("Close", rect((0, -180), (220, 64)), BLUE, "TounamentView", "OnCloseHelp", 26),
        ]),
    ], active=False)

    children = [
        node("Background", stretch(), [image(BG, raycast=False)]),
        header("TounamentView", "Tournament.Title", b),
        node("Content", stretch(), [], [bracket]),
        bottom, win, help_popup,
    ]
    view = {
        "type": "TounamentView", "iconWiner": "Content/Bracket/Champion/Icon",
        "tounaments": ["Content/Bracket/Round%d" % r for r in range(4)],
        "icon_default": ["tournament/slot_locked_%d" % r for r in range(4)],
        "btnPlay": "Bottom/Play", "btnRestart": "Bottom/Restart", "btnShop": "Bottom/Shop",
        "objBlock": "Content/Bracket/Cover", "txtRound": "Bottom/Round", "tfContent2": "Content",
        "txtTitle": "Header/Title", "objWin": "Win", "objNoThanks": "Win/Panel/NoThanks", "btnX2Reward": "Win/Panel/X2",
        "btnNoThanks": "Win/Panel/NoThanks", "txtValueGem": "Win/Panel/Amount", "imgGemReward": "Win/Panel/Gem",
        "objPopupHelp": "Help", "btnHep": "Bottom/Help",
    }
    # Paths of the round components are below the template's root.
    for r, n in enumerate(rounds):
        n["components"][0]["nodes"] = ["Content/Bracket/Round%d/Slot%d" % (r, k) for k in range(16 >> r)]
        for child in n["children"]:
            comp = child["components"][1]
            for key, tail in (("imgBg", ""), ("imgIcon", "/Icon"), ("imgLine", "/Line")):
                comp[key] = "Content/Bracket/Round%d/%s%s" % (r, child["name"], tail)
    for bnd in b:
        if bnd["textsLocalize"].startswith("Bracket/"):
            bnd["textsLocalize"] = "Content/" + bnd["textsLocalize"]
    return template("TournamentView", stretch(), [view, {"type": "LocalizeMonoList", "localizeMonos": b}], children)


# ---------------------------------------------------------------------------- PvP lobby

def card(prefix, r, name_size=28, with_rank=True):
    """A PVPPlayerInfo card: portrait, flag, name, points (and rank)."""
    comp = {"type": "PVPPlayerInfo", "imgIcon": prefix + "/Portrait", "imgFlag": prefix + "/Flag",
            "txtName": prefix + "/Name", "txtPvpPoint": prefix + "/Points/Value"}
    children = [
        node("Portrait", rect((0, 60), (150, 150)), [image(WHITE, raycast=False)]),
        node("Flag", rect((58, 118), (48, 32)), [image(WHITE, raycast=False)]),
        node("Name", rect((0, -40), (300, 44)), [text("", name_size)]),
        node("Points", rect((0, -86), (300, 36)), [], [
            node("Caption", rect((-70, 0), (150, 36)), [text("", 22, "MiddleRight", MUTED)]),
            node("Value", rect((20, 0), (140, 36), pivot=(0, 0.5)), [text("", 26, "MiddleLeft", GOLD)]),
        ]),
    ]
    if with_rank:
        comp["txtRank"] = prefix + "/Rank/Value"
        children.append(node("Rank", rect((0, -122), (300, 36)), [], [
            node("Caption", rect((-70, 0), (150, 36)), [text("", 22, "MiddleRight", MUTED)]),
            node("Value", rect((20, 0), (140, 36), pivot=(0, 0.5)), [text("", 26, "MiddleLeft", WHITE)]),
        ]))
    return comp, children


def chose_side(prefix, x, flip):
    comp = {"type": "PvpChoseHeroUI", "imgFighter": prefix + "/Fighter", "sprHidden": "pvp/random_npc",
            "imgFlag": prefix + "/Flag",
            "txtName": prefix + "/Name", "txtPvpPoint": prefix + "/Points", "txtDM": prefix + "/Stats/DM",
            "txtHP": prefix + "/Stats/HP", "txtSP": prefix + "/Stats/SP", "txtKI": prefix + "/Stats/KI"}
    stats = [node(s, rect((-70 + 140 * (i % 2), 18 - 40 * (i // 2)), (130, 36)), [text(s + ":", 22, "MiddleLeft")])
             for i, s in enumerate(["DM", "HP", "SP", "KI"])]
    return node(prefix.split("/")[-1], rect((x, 0), (320, 520)), [image(PANEL_DARK, raycast=False), comp], [
        node("Fighter", rect((0, 110), (240, 240)), [image(WHITE, raycast=False)]),
        node("Flag", rect((100 if not flip else -100, 215), (54, 36)), [image(WHITE, raycast=False)]),
        node("Name", rect((0, -40), (300, 44)), [text("", 28)]),
        node("Points", rect((0, -80), (300, 36)), [text("", 24, "MiddleCenter", MUTED)]),
        node("Stats", rect((0, -160), (300, 90)), [], stats),
    ])


def pvp_view():
    b = [binding("Main/List/Title", "Pvp.Leaderboard", "ABC"),
         binding("Main/Side/Card/Points/Caption", "Pvp.Points", "Abc"),
         binding("Main/Side/Card/Rank/Caption", "Pvp.Rank", "Abc"),
         binding("Main/Side/Edit/Label", "Pvp.EditProfile", "Abc"),
         binding("Main/Side/Fight/Label", "Pvp.Fight", "ABC"),
         binding("Main/Side/Fight/Video/Label", "Pvp.Video", "ABC")]
    card_comp, card_children = card("Main/Side/Card", None)
    side = node("Side", rect((390, -10), (420, 560)), [image(PANEL, raycast=False)], [
        node("Card", rect((0, 90), (400, 340)), [card_comp], card_children),
        button("Edit", rect((0, -130), (260, 56)), "#4A5680", "PvpView", "OnEditProfile", 24),
        node("Fight", rect((0, -215), (300, 84)), [image(RED), click("PvpView", "OnFight")], [
            node("Label", rect((-30, 0), (200, 84)), [text("", 34)]),
            node("Tickets", rect((90, 0), (80, 84)), [text("(5)", 28, "MiddleCenter", GOLD)]),
            node("Video", rect((95, 0), (90, 40)), [image("#E8A33A", raycast=False)], [label(size=18)], active=False),
        ]),
    ])
    list_view = node("List", rect((-200, -10), (760, 560)), [image(PANEL, raycast=False)], [
        node("Title", rect((0, 250), (700, 44)), [text("", 28, "MiddleCenter", GOLD)]),
        node("Scroll", rect((0, -24), (740, 500)), [
            image(PANEL_DARK), {"type": "Mask", "showMaskGraphic": True},
            {"type": "ScrollRect", "content": "Main/List/Scroll/Content", "horizontal": False, "vertical": True},
            {"type": "RecyclingList", "vertical": True, "spacing": 4, "paddingStart": 4, "paddingEnd": 4}], [
            node("Content", rect((0, 0), (0, 500), (0.5, 1)) | {"anchorMin": [0, 1], "anchorMax": [1, 1]}, []),
        ]),
    ])

    find_player, find_player_children = card("Find/Panel/Player", None, with_rank=True)
    find_npc, find_npc_children = card("Find/Panel/Npc", None, with_rank=True)
    b += [binding("Find/Panel/Player/Points/Caption", "Pvp.Points", "Abc"),
          binding("Find/Panel/Player/Rank/Caption", "Pvp.Rank", "Abc"),
          binding("Find/Panel/Npc/Points/Caption", "Pvp.Points", "Abc"),
          binding("Find/Panel/Npc/Rank/Caption", "Pvp.Rank", "Abc")]
    find = node("Find", stretch(), [image("#000000C8"),
                                     {"type": "PopupPvpFind", "playerInfo": "Find/Panel/Player", "npcInfo": "Find/Panel/Npc",
                                      "sprRandomNPC": "pvp/random_npc"}], [
        node("Panel", rect((0, 0), (1000, 460)), [image("#26324D")], [
            node("Player", rect((-280, 10), (400, 340)), [find_player], find_player_children),
            node("Vs", rect((0, 40), (160, 120)), [text("VS", 80, "MiddleCenter", GOLD)]),
            node("Npc", rect((280, 10), (400, 340)), [find_npc], find_npc_children),
        ]),
    ], active=False)

    b += [binding("Chose/Title", "Pvp.ChooseFighter", "Abc")]
    chose = node("Chose", stretch(), [image("#0B0F22"),
                                       {"type": "PopupPvpChoseHero", "imgCounDown": "Chose/CountDown",
                                        "sprCountDowns": ["pvp/count_%d" % i for i in range(10)],
                                        "playerUI": "Chose/Player", "npcUI": "Chose/Npc", "tfParentHeroItem": "Chose/Grid"}], [
        node("Title", rect((0, -28), (600, 48), (0.5, 1)), [text("", 34, "MiddleCenter", GOLD)]),
        chose_side("Chose/Player", -460, False),
        chose_side("Chose/Npc", 460, True),
        node("CountDown", rect((0, 170), (84, 120)), [image(WHITE, raycast=False)], active=False),
        node("Grid", rect((0, -110), (430, 260)), [
            {"type": "GridLayoutGroup", "cellSize": [80, 80], "spacing": [6, 6], "constraint": "FixedColumnCount",
             "constraintCount": 5, "childAlignment": "UpperCenter"}], []),
    ], active=False)

    b += [binding("Profile/Panel/Title", "Pvp.EditProfile", "Abc"),
          binding("Profile/Panel/NameCaption", "Pvp.YourName", "Abc"),
          binding("Profile/Panel/PortraitCaption", "Pvp.Portrait", "Abc"),
          binding("Profile/Panel/Close/Label", "Dialog.Close", "Abc")]
    profile = node("Profile", stretch(), [image("#000000C8"),
                                           {"type": "PopupPvpEditProfile", "inputFieldName": "Profile/Panel/Name",
                                            "txtPlaceholder": "Profile/Panel/Name/Placeholder",
                                            "tfContent": "Profile/Panel/Portraits"}], [
        node("Panel", rect((0, 0), (980, 660)), [image("#26324D")], [
            node("Title", rect((0, 295), (900, 50)), [text("", 34, "MiddleCenter", GOLD)]),
            node("NameCaption", rect((-330, 240), (220, 44)), [text("", 24, "MiddleRight", MUTED)]),
            node("Name", rect((60, 240), (520, 52)), [image("#10142A"),
                                                      {"type": "InputField", "characterLimit": 16,
                                                       "textComponent": "Profile/Panel/Name/Text",
                                                       "placeholder": "Profile/Panel/Name/Placeholder"}], [
                node("Placeholder", stretch((14, 0, 14, 0)), [text("", 26, "MiddleLeft", "#7F89B0")]),
                node("Text", stretch((14, 0, 14, 0)), [text("", 26, "MiddleLeft")]),
            ]),
            node("PortraitCaption", rect((0, 185), (900, 40)), [text("", 24, "MiddleCenter", MUTED)]),
            node("Portraits", rect((0, -70), (900, 460)), [
                {"type": "GridLayoutGroup", "cellSize": [70, 70], "spacing": [6, 6], "constraint": "FixedColumnCount",
                 "constraintCount": 11, "childAlignment": "UpperCenter"}], []),
            button("Close", rect((400, 295), (150, 50)), BLUE, "PopupPvpEditProfile", "OnBack", 24, target="Profile"),
        ]),
    ], active=False)

    children = [
        node("Background", stretch(), [image(BG, raycast=False)]),
        node("Main", stretch(), [], [list_view, side]),
        header("PvpView", "Menu.Pvp", b),
        find, chose, profile,
    ]
    view = {
        "type": "PvpView", "listView": "Main/List/Scroll", "pvpPlayerInfo": "Main/Side/Card",
        "popupPvpFind": "Find", "popupPvpChoseHero": "Chose", "popupPvpEditProfile": "Profile",
        "objBack": "Header/Back", "objTop": "Header/Title", "tfMain": "Main", "tfFind": "Find/Panel", "tfChose": "Chose",
        "tabletScale": 0.8, "txtTournamentTicket": "Main/Side/Fight/Tickets", "objVideoAds": "Main/Side/Fight/Video",
    }
    return template("PvpView", stretch(), [view, {"type": "LocalizeMonoList", "localizeMonos": b}], children)


def flb_item():
    h = 64
    return template("FLBItem", rect((0, 0), (0, h), (0.5, 1)) | {"anchorMin": [0, 1], "anchorMax": [1, 1]}, [
        image("#2A3460", raycast=False),
        {"type": "RecyclingCell", "identifier": "FLBItem"},
        {"type": "FLBItem", "imgBg": "", "imgRank": "Badge", "imgFlag": "Flag", "imgIcon": "Portrait",
         "txtRank": "Rank", "txtScore": "Score", "txtName": "Name",
         "sttBgs": ["pvp/medal_1", "pvp/medal_2", "pvp/medal_3"], "bgSprites": [], "bgSpriteDF": "", "sizeH": h},
    ], [
        node("Badge", rect((40, 0), (52, 52), (0, 0.5), (0.5, 0.5)), [image(WHITE, raycast=False)], active=False),
        # Inside the badge's square, so the badge is the number's background.
        node("Rank", rect((40, 0), (48, 44), (0, 0.5), (0.5, 0.5)), [text("", 26, "MiddleCenter")]),
        node("Portrait", rect((110, 0), (54, 54), (0, 0.5), (0.5, 0.5)), [image(WHITE, raycast=False)]),
        node("Flag", rect((168, 0), (42, 28), (0, 0.5), (0.5, 0.5)), [image(WHITE, raycast=False)]),
        node("Name", rect((200, 0), (330, 52), (0, 0.5), (0, 0.5)), [text("", 26, "MiddleLeft")]),
        node("Score", rect((-20, 0), (160, 52), (1, 0.5), (1, 0.5)), [text("", 26, "MiddleRight", GOLD)]),
    ])


def chose_item():
    return template("PvpChoseHeroItem", rect((0, 0), (80, 80)), [
        image("#2A3460"), {"type": "PvpChoseHeroItem", "imgBG": "", "imgIcon": "Icon", "objSelected": "Selected",
                           "objLock": "Lock"},
        click("PvpChoseHeroItem", "OnButtonClick"),
    ], [
        node("Icon", rect((0, 0), (72, 72)), [image(WHITE, raycast=False)]),
        node("Selected", stretch(), [image("#FFD96660", raycast=False)], [
            node("Mark", rect((26, 26), (22, 22)), [image(GOLD, raycast=False)]),
        ], active=False),
        node("Lock", rect((0, 0), (40, 40)), [image(WHITE, "arena/lock", raycast=False)], active=False),
    ])


def icon_item():
    return template("PvpIconItem", rect((0, 0), (70, 70)), [
        image("#2A3460"), {"type": "PvpIconItem", "imgBG": "", "imgIcon": "Icon", "objSelected": "Selected"},
        click("PvpIconItem", "OnButtonClick"),
    ], [
        node("Icon", rect((0, 0), (62, 62)), [image(WHITE, raycast=False)]),
        node("Selected", stretch(), [image("#FFD96660", raycast=False)], [
            node("Mark", rect((22, 22), (20, 20)), [image(GOLD, raycast=False)]),
        ], active=False),
    ])


def leaderboard_managers():
    """The leaderboard and its country side. The geolocation address is a setting: empty, no
    look-up is sent; set "url" to an https service that answers {"country": "xx"} to use one."""
    return {"template": 1, "name": "LeaderBoard", "components": [
        {"type": "FLeaderBoardManager", "initScoreMin": 300, "initScoreMax": 3000},
        {"type": "FlagManager", "url": ""},
    ]}


# ------------------------------------------------------------------------- victory popups

def reward_icon(name, x, sprite):
    return node(name, rect((x, 10), (150, 150)), [image("#1A2142", raycast=False)], [
        node("Icon", rect((0, 16), (84, 84)), [image(WHITE, sprite, raycast=False)]),
        node("Amount", rect((0, -50), (140, 40)), [text("", 30, "MiddleCenter", GOLD)]),
    ], active=False)


def reward_popup(name, component, home_buttons, extra_bindings=(), extra_children=(), extra_fields=None):
    """The boss and PvP victory popups: the title, the reward icons, the coin video offer, No
    thanks, and the final buttons."""
    b = [binding("Content/Title", "Result.Victory", "ABC"),
         binding("Content/GetCoin/Label", "Result.GetCoins", "Abc"),
         binding("Content/NoThanks/Label", "Tournament.NoThanks", "Abc")] + list(extra_bindings)
    buttons = []
    for i, (child, key, method, color) in enumerate(home_buttons):
        x = 0 if len(home_buttons) == 1 else -140 + 280 * i
        buttons.append(button(child, rect((x, 0), (240, 76)), color, component, method, 30))
        b.append(binding("Content/Buttons/%s/Label" % child, key, "ABC"))
    children = [
        node("Title", rect((0, 190), (640, 70)), [text("", 52, "MiddleCenter", GOLD)]),
        *extra_children,
        reward_icon("Ticket", -170, "ui/icon_ticket_spin"),
        reward_icon("Gem", 0, "ui/icon_gem"),
        reward_icon("Coin", 170, "ui/icon_coin"),
        # The label and the amount side by side, each in its own box (a long label shrinks, never
        # runs into the amount; "x10000" of the last chapter still fits).
        node("GetCoin", rect((0, -120), (480, 76)), [image(GREEN), click(component, "OnGetCoin")], [
            node("Video", rect((-200, 0), (52, 52)), [image(WHITE, "ui/icon_video", raycast=False)]),
            node("Label", rect((-40, 0), (250, 70)), [text("", 26, bestFit=True, minFontSize=16)]),
            node("Amount", rect((165, 0), (130, 70)), [text("", 28, "MiddleCenter", GOLD, bestFit=True, minFontSize=18)]),
        ]),
        node("NoThanks", rect((0, -200), (260, 56)), [image("#4A5680"), click(component, "OnNothank")],
             [label(size=24)], active=False),
        node("Buttons", rect((0, -160), (600, 80)), [], buttons, active=False),
    ]
    fields = {"type": component, "objTicket": "Content/Ticket", "txtTicket": "Content/Ticket/Amount",
              "objGem": "Content/Gem", "txtGem": "Content/Gem/Amount", "objCoin": "Content/Coin",
              "txtCoin": "Content/Coin/Amount", "objGetCoin": "Content/GetCoin", "txtGetCoin": "Content/GetCoin/Amount",
              "objNothank": "Content/NoThanks", "objGroupButton": "Content/Buttons", "isSkipDevice": True}
    fields.update(extra_fields or {})
    return template(name, stretch(), [image("#000000C8"), fields, {"type": "LocalizeMonoList", "localizeMonos": b}], [
        node("Content", rect((0, 0), (760, 520)), [image("#26324D")], children),
    ])


def popup_win_3vs3():
    return reward_popup("PopupWin3vs3", "PopupWin3vs3",
                        [("Home", "Result.Home", "OnHome", BLUE), ("Replay", "Result.Replay", "OnReplay", RED)])


def popup_win_pvp():
    points = node("Points", rect((0, 130), (600, 44)), [text("", 30, "MiddleCenter", WHITE, richText=True)])
    return reward_popup("PopupWinPVP", "PopupWinPVP", [("Home", "Result.Home", "OnHome", BLUE)],
                        extra_children=[points], extra_fields={"txtPVPPoin": "Content/Points"})


def popup_win_tournament():
    c = "PopupWinTournament"
    b = [binding("Content/Title", "Result.Victory", "ABC"),
         binding("Content/Message", "Result.TournamentGems", "Abc"),
         binding("Content/X2/Label", "Tournament.DoubleVideo", "Abc"),
         binding("Content/NoThanks/Label", "Tournament.NoThanks", "Abc"),
         binding("Content/Next/Label", "Tutorial.Next", "ABC")]
    children = [
        node("Title", rect((0, 170), (640, 70)), [text("", 52, "MiddleCenter", GOLD)]),
        node("Message", rect((0, 105), (640, 50)), [text("", 26, "MiddleCenter", MUTED)]),
        node("Gem", rect((-56, 15), (100, 100)), [image(WHITE, "ui/icon_gem", raycast=False)]),
        node("Amount", rect((10, 15), (170, 70), pivot=(0, 0.5)), [text("", 48, "MiddleLeft")]),
        node("X2", rect((0, -90), (400, 76)), [image(GREEN), click(c, "OnX2")], [
            node("Video", rect((-160, 0), (52, 52)), [image(WHITE, "ui/icon_video", raycast=False)]),
            node("Label", rect((25, 0), (300, 70)), [text("", 26)]),
        ]),
        node("NoThanks", rect((0, -175), (260, 56)), [image("#4A5680"), click(c, "OnNext")], [label(size=24)], active=False),
        node("Next", rect((0, -175), (260, 76)), [image(BLUE), click(c, "OnNext")], [label(size=30)], active=False),
    ]
    fields = {"type": c, "txtCoinReward": "Content/Amount", "imgCoin": "Content/Gem", "objX2": "Content/X2",
              "objNOThank": "Content/NoThanks", "objNext": "Content/Next", "isSkipDevice": True}
    return template(c, stretch(), [image("#000000C8"), fields, {"type": "LocalizeMonoList", "localizeMonos": b}], [
        node("Content", rect((0, 0), (720, 480)), [image("#26324D")], children),
    ])


# ------------------------------------------------------------------- chapter star track

def star_cell(i, x):
    base = "RewardStar/Panel/Cells/Cell%d" % i

    def claim_button(name, y, color, method, gem_path):
        return node(name, rect((0, y), (132, 96)), [image(color), click("RewardStar", method, i, target="RewardStar")], [
            node("Target", stretch((-5, -5, -5, -5)), [image("#FFD96640", raycast=False)], active=False),
            node("Icon", rect((-30, 6), (48, 48)), [image(WHITE, "ui/icon_gem", raycast=False)]),
            node("Amount", rect((26, 6), (70, 44)), [text("", 28, "MiddleCenter", WHITE)]),
            node("Lock", stretch(), [image("#10142AB0", raycast=False)], [
                node("Icon", rect((0, 0), (44, 44)), [image(WHITE, "campaign/lock", raycast=False)]),
            ], active=False),
            node("Tick", rect((44, 30), (40, 40)), [image(WHITE, "campaign/tick", raycast=False)], active=False),
        ])

    comp = {"type": "CellRewardStar", "btnFree": base + "/Free", "btnIAP": base + "/Premium",
            "rewardGem": base + "/Free/Amount", "rewardGemIap": base + "/Premium/Amount",
            "imgTick": base + "/Free/Tick", "imgtickIap": base + "/Premium/Tick",
            "imgProcess": base + "/Bar/Fill", "sprProcesYelow": "campaign/track_open", "sprProcesBlue": "campaign/track_closed",
            "txtProcess": base + "/Progress", "imgLockButtonFree": base + "/Free/Lock",
            "imgLockButtonIap": base + "/Premium/Lock", "txtMocStar": base + "/Need/Count",
            "objTargetFree": base + "/Free/Target", "objTargetIap": base + "/Premium/Target", "txtCelll": base + "/Hint"}
    return node("Cell%d" % i, rect((x, -6), (150, 430)), [image(PANEL_DARK, raycast=False), comp], [
        node("Need", rect((0, 188), (140, 40)), [], [
            node("Star", rect((-26, 0), (34, 34)), [image(WHITE, "campaign/star", raycast=False)]),
            node("Count", rect((20, 0), (60, 36)), [text("", 26, "MiddleLeft", GOLD)]),
        ]),
        node("Bar", rect((0, 152), (136, 16)), [image("#0E1328", raycast=False)], [
            node("Fill", stretch(), [image(WHITE, "campaign/track_closed", raycast=False, imageType="Filled", fillMethod="Horizontal",
                                           fillOrigin=0, fillAmount=0)]),
        ]),
        node("Progress", rect((0, 126), (140, 30)), [text("", 20, "MiddleCenter", MUTED)]),
        claim_button("Free", 52, BLUE, "OnClaimFree", base),
        claim_button("Premium", -72, "#8A4FC8", "OnCollect", base),
        node("Hint", rect((0, -170), (140, 90)), [text("", 16, "MiddleCenter", MUTED, bestFit=True, minFontSize=11)]),
    ])


def star_track_panel():
    """The world map's star-track panel: a child of SelectMapView, off until its button opens it."""
    xs = [-395 + 160 * i for i in range(6)]
    b = [binding("RewardStar/Panel/Title", "StarTrack.Title", "ABC"),
         binding("RewardStar/Panel/Rows/Free", "StarTrack.Free", "Abc"),
         binding("RewardStar/Panel/Rows/Premium", "StarTrack.Premium", "Abc"),
         binding("RewardStar/Panel/Buy/Caption", "StarTrack.BuyPremium", "Abc")]
    panel = node("RewardStar", stretch(), [
        image("#000000C8"),
        {"type": "RewardStar", "rewardStarSKU": "auraclash.startrack.first", "rewardStarUSD": "$1.99",
         "rewardStarSKU2": "auraclash.startrack", "rewardStarUSD2": "$2.99",
         "CellReward": ["RewardStar/Panel/Cells/Cell%d" % i for i in range(6)], "map": "",
         "txtBuyIap": "RewardStar/Panel/Buy/Price", "btnBuyIap": "RewardStar/Panel/Buy"},
        {"type": "LocalizeMonoList", "localizeMonos": b}], [
        node("Panel", rect((0, -10), (1160, 600)), [image("#26324D")], [
            node("Title", rect((0, 262), (700, 56)), [text("", 38, "MiddleCenter", GOLD)]),
            node("Rows", stretch(), [], [
                node("Free", rect((-525, 40), (100, 60)), [text("", 22, "MiddleCenter", WHITE, bestFit=True, minFontSize=12)]),
                node("Premium", rect((-525, -84), (100, 60)), [text("", 22, "MiddleCenter", WHITE, bestFit=True, minFontSize=12)]),
            ]),
            node("Cells", stretch(), [], [star_cell(i, x) for i, x in enumerate(xs)]),
            node("Buy", rect((330, -258), (380, 64)), [image("#8A4FC8"), click("RewardStar", "UnlockPorvil", target="RewardStar")], [
                node("Caption", rect((-60, 0), (240, 60)), [text("", 22, "MiddleCenter", WHITE, bestFit=True, minFontSize=14)]),
                node("Price", rect((120, 0), (120, 60)), [text("", 24, "MiddleCenter", GOLD, bestFit=True, minFontSize=14)]),
            ]),
            button("Close", rect((540, 262), (64, 56)), RED, "RewardStar", "OnClose", 30, caption="X", target="RewardStar"),
        ]),
    ], active=False)
    return panel


def patch_world_map(panel):
    """Writes the panel as the world map's last child (replacing the one written before) and its
    reference, leaving the rest of the hand-laid template as it is."""
    path = os.path.join(ROOT, "ui", "Views", "SelectMapView.json")
    src = open(path, encoding="utf-8").read()
    marker = ',\n    {\n      "name": "RewardStar"'
    tail = "\n  ]\n}\n"
    if marker in src:
        src = src[:src.index(marker)] + tail
    assert src.endswith(tail), "the world map's children must close the template"
    body = json.dumps(panel, indent=2, ensure_ascii=False)
    # Short lists on one line, as the hand-laid part writes them.
    body = re.sub(r"\[\s+([^\[\]{}]*?)\s+\]", lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", body)
    body = "\n".join("    " + line for line in body.split("\n"))
    src = src[:-len(tail)] + ",\n" + body + tail
    if '"rewardStar": "RewardStar"' not in src:
        src = src.replace('      "txtStars": "Header/StarTrack/Count",\n',
                          '      "txtStars": "Header/StarTrack/Count",\n      "rewardStar": "RewardStar",\n', 1)
    open(path, "w", encoding="utf-8").write(src)


# ------------------------------------------------------------------- pre-battle boosters

BOOSTER_ICONS = ["campaign/booster_dmg", "campaign/booster_hp", "campaign/booster_ki"]


def booster_dialog():
    c = "BoosterDialog"
    b = [binding("Content/Rewards/Caption", "Booster.Rewards", "Abc"),
         binding("Content/TournamentLabel", "Booster.TournamentReward", "Abc"),
         binding("Content/StarInfo", "Booster.Stars", "Abc"),
         binding("Content/Boosters/Caption", "Booster.Boosters", "Abc"),
         binding("Content/Boosters/Booster2/Label", "Other.FullKi", "Abc"),
         binding("Content/Back/Label", "Dialog.Back", "Abc"),
         binding("Content/Fight/Label", "Booster.Fight", "ABC")]
    boosters = [node("Caption", rect((0, 74), (600, 36)), [text("", 24, "MiddleCenter", MUTED)])]
    for i, sprite in enumerate(BOOSTER_ICONS):
        path = "Content/Boosters/Booster%d" % i
        boosters.append(node("Booster%d" % i, rect((-210 + 210 * i, -10), (190, 120)), [image(PANEL_DARK, raycast=False)], [
            node("Icon", rect((-50, 10), (72, 72)), [image(WHITE, sprite, raycast=False)]),
            node("Label", rect((40, 24), (100, 50)), [text("", 20, "MiddleCenter", WHITE, bestFit=True, minFontSize=12)]),
            node("Buy", rect((40, -28), (96, 44)), [image(GREEN), click(c, "AdsBoost", i)], [label(value="+", size=30)]),
            node("Tick", rect((40, -28), (44, 44)), [image(WHITE, "campaign/tick", raycast=False)], active=False),
        ]))
    rewards = [node("Caption", rect((-250, 0), (150, 44)), [text("", 24, "MiddleRight", MUTED)])]
    for i, (name, sprite) in enumerate([("Coin", "ui/icon_coin"), ("Gem", "ui/icon_gem"), ("Hero", "ui/icon_fragment")]):
        rewards.append(node(name, rect((-100 + 150 * i, 0), (140, 56)), [], [
            node("Icon", rect((-40, 0), (48, 48)), [image(WHITE, sprite, raycast=False)]),
            node("Amount", rect((25, 0), (80, 44)), [text("", 26, "MiddleLeft", GOLD)]),
        ]))
    children = [
        node("Level", rect((0, 230), (640, 60)), [text("", 40, "MiddleCenter", GOLD)]),
        node("LevelTournament", rect((0, 230), (640, 60)), [text("", 40, "MiddleCenter", GOLD)], active=False),
        node("TournamentLabel", rect((0, 170), (640, 44)), [text("", 24, "MiddleCenter", MUTED)], active=False),
        node("StarInfo", rect((0, 170), (640, 44)), [text("", 22, "MiddleCenter", MUTED)]),
        node("Rewards", rect((0, 110), (640, 60)), [], rewards),
        node("Boosters", rect((0, -40), (680, 200)), [], boosters),
        button("Back", rect((-200, -220), (200, 70)), "#4A5680", c, "OnBack", 26),
        node("Fight", rect((150, -220), (320, 84)), [image(RED), click(c, "OnNext")], [
            node("Label", rect((-40, 0), (200, 80)), [text("", 34)]),
            node("Lives", rect((100, 0), (110, 60)), [], [
                node("Icon", rect((-28, 0), (40, 40)), [image(WHITE, "ui/icon_dogtag", raycast=False)]),
                node("Cost", rect((22, 0), (60, 50)), [text("", 28, "MiddleCenter", GOLD)]),
            ]),
        ]),
    ]
    fields = {"type": c, "objButtons": ["Content/Boosters/Booster%d/Buy" % i for i in range(3)],
              "objTicks": ["Content/Boosters/Booster%d/Tick" % i for i in range(3)],
              "txtLevel": "Content/Level", "txtLevelTournament": "Content/LevelTournament",
              "objLabelRewardTournament": "Content/TournamentLabel", "txtLifeSpend": "Content/Fight/Lives/Cost",
              "txtRewardCoin": "Content/Rewards/Coin/Amount", "txtRewardGem": "Content/Rewards/Gem/Amount",
              "txtRewardHero": "Content/Rewards/Hero/Amount", "txtBoosterDMG": "Content/Boosters/Booster0/Label",
              "txtBoosterHp": "Content/Boosters/Booster1/Label", "objInfoStar": "Content/StarInfo",
              "objRewardHero": "Content/Rewards/Hero", "objRewardCoin": "Content/Rewards/Coin",
              "objRewardGem": "Content/Rewards/Gem", "objLabelReward": "Content/Rewards/Caption",
              "objLayoutReward": "Content/Rewards"}
    return template(c, stretch(), [image("#000000C8"), fields, {"type": "LocalizeMonoList", "localizeMonos": b}], [
        node("Content", rect((0, 0), (780, 560)), [image("#26324D")], children),
    ])


def buy_booster_dialog():
    c = "BuyBoosterDialog"
    b = [binding("Content/Video/Label", "Booster.Video", "Abc")]
    children = [
        node("Icon", rect((-250, 140), (110, 110)), [image(WHITE, BOOSTER_ICONS[0], raycast=False)]),
        node("Name", rect((40, 170), (420, 56)), [text("", 36, "MiddleLeft", GOLD, bestFit=True, minFontSize=20)]),
        node("Name2", rect((40, 115), (420, 44)), [text("", 28, "MiddleLeft", WHITE)]),
        node("Desc", rect((0, 10), (560, 120)), [text("", 24, "MiddleCenter", MUTED)]),
        node("Gem", rect((-135, -130), (240, 80)), [image(BLUE), {"type": "Button"}], [
            node("Icon", rect((-50, 0), (48, 48)), [image(WHITE, "ui/icon_gem", raycast=False)]),
            node("Cost", rect((25, 0), (110, 60)), [text("", 30, "MiddleCenter", WHITE)]),
        ]),
        node("Video", rect((135, -130), (240, 80)), [image(GREEN), {"type": "Button"}], [
            node("Icon", rect((-80, 0), (48, 48)), [image(WHITE, "ui/icon_video", raycast=False)]),
            node("Label", rect((25, 0), (160, 70)), [text("", 24, "MiddleCenter", WHITE, bestFit=True, minFontSize=14)]),
        ]),
        node("Back", rect((-34, -34), (60, 60), (1, 1), (0.5, 0.5)), [image(RED), {"type": "Button"}], [label(value="X", size=30)]),
    ]
    fields = {"type": c, "txtBoosterName": "Content/Name", "txtBoosterName2": "Content/Name2", "txtCostGem": "Content/Gem/Cost",
              "txtBoosterDesc": "Content/Desc", "btnBack": "Content/Back", "btnGem": "Content/Gem", "btnVideo": "Content/Video",
              "imgIcon": "Content/Icon", "sprites": BOOSTER_ICONS}
    return template(c, stretch(), [image("#000000C8"), fields, {"type": "LocalizeMonoList", "localizeMonos": b}], [
        node("Content", rect((0, 0), (660, 440)), [image("#26324D")], children),
    ])


def main():
    write("ui/Views/ArenaView", arena_view())
    write("ui/Views/TournamentView", tournament_view())
    write("ui/Views/PvpView", pvp_view())
    write("ui/Pvp/FLBItem", flb_item())
    write("ui/Pvp/PvpChoseHeroItem", chose_item())
    write("ui/Pvp/PvpIconItem", icon_item())
    write("Managers/LeaderBoard", leaderboard_managers())
    write("ui/Dialogs/PopupWin3vs3", popup_win_3vs3())
    write("ui/Dialogs/PopupWinPVP", popup_win_pvp())
    write("ui/Dialogs/PopupWinTournament", popup_win_tournament())
    patch_world_map(star_track_panel())
    write("ui/Dialogs/BoosterDialog", booster_dialog())
    write("ui/Dialogs/BuyBoosterDialog", buy_booster_dialog())


if __name__ == "__main__":
    main()
