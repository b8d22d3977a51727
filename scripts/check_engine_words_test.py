#!/usr/bin/env python3
"""Tests of check_engine_words.py over small trees written to a fresh temporary folder per test."""
import json
import os
import shutil
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import check_engine_words  # noqa: E402


class CheckEngineWordsTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(tempfile.mkdtemp(prefix=f"auraclash-words-{os.getpid()}-{self._testMethodName}-"))
        self.addCleanup(shutil.rmtree, self.root, ignore_errors=True)

    def write(self, rel, text):
        path = self.root / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")

    def leaks(self):
        return check_engine_words.check(self.root)

    def test_one_line_at_a_time(self):
        # (a line of engine code, whether it leaks the game)
        cases = [
            ('constexpr const char* kButtons[] = {"ATK", "BLOCK"};', True),
            ('in.setButton("KI", true);', True),
            ("// holds ULTRA until released", True),
            ('bindings.button("I", "TELEPORT");', True),
            ("if (name == SCREEN_TAB) return;", True),
            ('sink.setButton("CHARGE", down);', True),
            ('auto clip = "Skill_Surge_1";', True),
            ("// Draws a Fighter from its skeleton.", True),
            ("int heroes = 0;", True),
            ("// a KI blast erases what it touches", True),
            ("// the wallet's zeni and gems", True),
            ("float aura = 0;", True),
            ("// the window title is Auraclash", False),
            ("// what kind of stance", False),
            ("// a block of memory, charged per call", False),
            ("// the physics may teleport a body", False),
            ("// an ultra-wide window", False),
            ("int skeletons = 0;", False),
            ("// a gemstone texture", False),
        ]
        for line, leaks in cases:
            with self.subTest(line=line):
                self.write("engine/a.cpp", "// first line\n" + line + "\n")
                found = self.leaks()
                if leaks:
                    self.assertEqual(len(found), 1, line)
                    self.assertTrue(found[0].startswith("engine/a.cpp:2: game word "), found)
                else:
                    self.assertEqual(found, [])

    def test_fighter_names_and_skins_come_from_the_table(self):
        table = {"primaryKeyName": "name",
                 "records": [{"name": "Vela Quorn", "skin_name": ["quorn_ember", "quorn_frost"]}]}
        self.write("assets/DataTable/ConfigHeroData.json", json.dumps(table))
        self.write("engine/b.h", "// no names\n// for Vela Quorn\nauto s = \"quorn_frost\";\nint VelaQuorn;\n")
        self.assertEqual([f.split(": ")[0] for f in self.leaks()], ["engine/b.h:2", "engine/b.h:3", "engine/b.h:4"])

    def test_file_names_count_and_other_folders_do_not(self):
        self.write("engine/window/fighter_painter.cpp", "int x;\n")
        self.write("battle/look/fighter_look.cpp", 'auto b = "ATK";\n')
        self.write("engine/readme.md", "Nothing of the game.\n")
        self.assertEqual(self.leaks(), ["engine/window/fighter_painter.cpp:0: the file's name holds the game word 'fighter'"])

    def test_an_unreadable_table_only_drops_the_names(self):
        self.write("assets/DataTable/ConfigHeroData.json", "{ not json")
        self.write("engine/c.cpp", 'auto b = "ULTRA";\n')
        self.assertEqual(len(self.leaks()), 1)

    def test_main_says_what_it_found(self):
        self.write("engine/d.cpp", "int x;\n")
        self.assertEqual(check_engine_words.main(["check", str(self.root)]), 0)
        self.write("engine/d.cpp", 'int x; // "SURGE"\n')
        self.assertEqual(check_engine_words.main(["check", str(self.root)]), 1)


if __name__ == "__main__":
    unittest.main()
