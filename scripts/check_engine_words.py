#!/usr/bin/env python3
"""Fails when engine/ names the game, naming the file and the line.

The engine is a platform layer that knows nothing of the game; a game word in its code,
comments or file names means game knowledge leaked into it (a button name, a currency, a
fighter). The words:
  - the game's own words, in any case: fighter, hero, atk, surge, ki blast, zeni, gem, aura,
    campaign, pvp, tournament, piggy bank, squad;
  - the touch buttons' names, as the game spells them: KI, ULTRA, TELEPORT, SCREEN_TAB, and
    "BLOCK" and "CHARGE" in quotes (bare, those are ordinary words);
  - every fighter's name and skin in the game's table (assets/DataTable/ConfigHeroData.json).
A word counts only on its own: letters or digits on either side make it part of another
word ("Auraclash", "kind" and "gemstone" are not leaks; "Skill_Surge_1" is).

Usage: check_engine_words.py [ROOT]   (ROOT defaults to the checkout holding this script)
"""
import json
import re
import sys
from pathlib import Path

TEXT_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".md", ".txt", ".json", ".py", ".cmake"}
HERO_TABLE = "assets/DataTable/ConfigHeroData.json"

ANY_CASE = ["fighters?", "heroe?s?", "atk", "surge", r"ki[ _]blasts?", "zeni", "gems?", "auras?",
            "campaigns?", "pvp", "tournaments?", r"piggy[ _]banks?", "squads?"]
AS_SPELLED = ["KI", "ULTRA", "TELEPORT", "SCREEN_TAB", '"BLOCK"', '"CHARGE"']


def alone(pattern):
    return rf"(?<![A-Za-z0-9])(?:{pattern})(?![A-Za-z0-9])"


def table_names(root):
    """The fighters' names and skins from the game's table; none when it cannot be read."""
    path = root / HERO_TABLE
    try:
        records = json.loads(path.read_text(encoding="utf-8"))["records"]
    except (OSError, ValueError, KeyError, TypeError):
        return []
    names = []
    for record in records if isinstance(records, list) else []:
        if not isinstance(record, dict):
            continue
        if isinstance(record.get("name"), str) and record["name"].strip():
            names.append(record["name"].strip())
        skins = record.get("skin_name")
        if isinstance(skins, list):
            names.extend(s.strip() for s in skins if isinstance(s, str) and s.strip())
    return names


def patterns(root):
    """Two regexes: the words in any case, the words as spelled."""
    any_case = list(ANY_CASE)
    # A name of two words may be written with a space, an underscore or nothing between them.
    for name in table_names(root):
        any_case.append("[ _]?".join(re.escape(w) for w in name.split()))
    return [re.compile(alone("|".join(any_case)), re.IGNORECASE),
            re.compile(alone("|".join(re.escape(w) for w in AS_SPELLED)))]


def files(root):
    base = root / "engine"
    if base.is_dir():
        for path in sorted(base.rglob("*")):
            if path.is_file() and path.suffix in TEXT_SUFFIXES:
                yield path


def check(root):
    """The leaks found, as 'file:line: message' texts (line 0: the file's own name)."""
    found = patterns(root)
    leaks = []
    for path in files(root):
        rel = path.relative_to(root).as_posix()
        for regex in found:
            for match in regex.finditer(rel):
                leaks.append(f"{rel}:0: the file's name holds the game word {match.group(0)!r}")
        with path.open(encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                words = [m.group(0) for regex in found for m in regex.finditer(line)]
                if words:
                    listed = ", ".join(repr(w) for w in dict.fromkeys(words))
                    leaks.append(f"{rel}:{number}: game word {listed}: {line.strip()[:120]}")
    return leaks


def main(argv):
    root = Path(argv[1]).resolve() if len(argv) > 1 else Path(__file__).resolve().parent.parent
    leaks = check(root)
    for leak in leaks:
        print(leak)
    if leaks:
        print(f"check_engine_words: {len(leaks)} game word(s) in engine/; the engine must not know the game")
        return 1
    print("check_engine_words: engine/ holds no game word")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
