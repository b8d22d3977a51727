#!/usr/bin/env python3
"""Tests of check_layers.py over small trees written to a fresh temporary folder per test."""
import os
import shutil
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import check_layers  # noqa: E402

LAYERS = "core=engine services=core shell=services battle=shell modes=battle heroes=modes shop=heroes preview=battle"


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(tempfile.mkdtemp(prefix=f"auraclash-layers-{os.getpid()}-{self._testMethodName}-"))
        self.addCleanup(shutil.rmtree, self.root, ignore_errors=True)
        self.write("CMakeLists.txt", f"set(auraclash_layers {LAYERS})\n")

    def write(self, rel, text):
        path = self.root / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")

    def reset(self):
        """Leaves only the build file, so each case of a table stands alone."""
        for path in self.root.iterdir():
            if path.is_dir():
                shutil.rmtree(path)

    def faults(self):
        return check_layers.check(self.root)

    def test_one_include_by_folder(self):
        above, sdl = "lies above it", "includes SDL"
        # (file, its include, what the fault says; None where the include holds)
        cases = [
            ("engine/ui/button.h", '"core/data/data_manager.h"', above),
            ("engine/ui/button.h", '"engine/object.h"', None),
            ("core/data/a.cpp", '"services/ads/ads_manager.h"', above),
            ("core/data/a.cpp", '"engine/engine.h"', None),
            ("services/ads/a.cpp", '"shell/ui/view.h"', above),
            ("services/ads/a.cpp", '"core/data/data_manager.h"', None),
            ("shell/menu/a.cpp", '"battle/fight.h"', above),
            ("battle/a.cpp", '"modes/arcade.h"', above),
            ("battle/a.cpp", '"shell/ui/view.h"', None),
            ("modes/a.cpp", '"preview/stage.h"', above),
            ("shop/a.cpp", '"heroes/collection.h"', None),
            ("shop/a.cpp", '"core/game/game_manager.h"', None),
            ("heroes/a.cpp", '"shop/offer.h"', above),
            ("preview/a.cpp", '"battle/fight.h"', None),
            ("preview/a.cpp", '"modes/arcade.h"', above),
            ("core/util/a.cpp", '"tests/support/paths.h"', above),
            ("app/main.cpp", '"shop/offer.h"', None),
            ("tests/core/a_test.cpp", '"preview/stage.h"', None),
            ("core/util/a.cpp", "<nlohmann/json.hpp>", None),
            ("core/util/a.cpp", '"neighbour.h"', None),
            ("engine/window/window_backend.cpp", "<SDL.h>", None),
            ("tests/window/window_support.h", "<SDL_image.h>", None),
            ("engine/render/sprite.cpp", "<SDL.h>", sdl),
            ("shell/ui/view.cpp", "<SDL2/SDL_ttf.h>", sdl),
            ("app/main.cpp", '"SDL_mixer.h"', sdl),
        ]
        for rel, target, fault in cases:
            with self.subTest(file=rel, include=target):
                self.reset()
                self.write(rel, f"// one include\n#include {target}\n")
                found = self.faults()
                if fault:
                    self.assertEqual(len(found), 1, found)
                    self.assertTrue(found[0].startswith(f"{rel}:2: "), found)
                    self.assertIn(fault, found[0])
                else:
                    self.assertEqual(found, [])

    def test_a_cycle_between_cores_modules_names_each_include_on_it(self):
        self.write("core/time/a.cpp", '#include "core/profile/b.h"\n')
        self.write("core/profile/b.h", '#include "core/data/c.h"\n')
        self.write("core/data/c.h", '#include "core/time/a.h"\n#include "core/util/d.h"\n')
        self.write("core/util/d.h", "#pragma once\n")
        found = self.faults()
        self.assertEqual(
            sorted(f.split(": ")[0] for f in found),
            ["core/data/c.h:1", "core/profile/b.h:1", "core/time/a.cpp:1"],
        )
        self.assertTrue(all("data <-> profile <-> time" in f for f in found), found)

        # The same includes in one direction only hold.
        self.write("core/data/c.h", '#include "core/util/d.h"\n')
        self.assertEqual(self.faults(), [])

    def test_comments_and_disabled_lines_are_not_includes(self):
        self.write("core/util/a.cpp", '// #include "shell/ui/view.h"\nint x; // see #include "shell/x.h"\n')
        self.assertEqual(self.faults(), [])

    def test_the_layer_list_must_be_well_formed(self):
        for bad in ["core=engine services", "core=services services=core", "core=nowhere"]:
            with self.subTest(layers=bad):
                self.write("CMakeLists.txt", f"set(auraclash_layers {bad})\n")
                with self.assertRaises(SystemExit):
                    self.faults()
        self.write("CMakeLists.txt", "project(x)\n")
        with self.assertRaises(SystemExit):
            self.faults()


if __name__ == "__main__":
    unittest.main()
