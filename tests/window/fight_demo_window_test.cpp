// The demo fight in a window: two fighters on the stage with both side panels, drawn at 1280x720.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "battle/demo/fight_demo.h"
#include "battle/fighter/base_character.h"
#include "battle/look/fighter_look.h"
#include "support/fight_fixture.h"
#include "window/window_support.h"

namespace {

class FightDemoWindow : public testing_support::FightFixture {};

TEST_F(FightDemoWindow, TwoFightersMeetUnderTheirPanels) {
  SKIP_WITHOUT_DISPLAY();
  engine::window::WindowBackend w;
  engine::window::WindowOptions o;
  o.hidden = true;
  o.softwareRenderer = true;
  o.width = 1280;
  o.height = 720;
  std::string error;
  ASSERT_TRUE(w.open(engine, o, error)) << error;
  battle::look::install(engine);
  battle::Arena a = battle::buildFightDemo(engine, 3);
  ASSERT_TRUE(a);
  const float apart = a.npc->transform().position().x - a.player->transform().position().x;
  engine::Backend* drawing = engine.backend();
  engine.setBackend(nullptr);  // the fight runs undrawn; the screenshot draws its last frame
  seconds(2.5);
  engine.setBackend(drawing);
  EXPECT_LT(a.npc->transform().position().x - a.player->transform().position().x, apart) << "they walked in";
  EXPECT_TRUE(a.player->HP() < a.player->maxHP || a.npc->HP() < a.npc->maxHP) << "and struck";
  const std::string path = window_test::outputPath("fight_demo.png");
  ASSERT_TRUE(w.screenshotNow(engine, path)) << w.lastScreenshotError();
  window_test::Png png;
  ASSERT_TRUE(window_test::readPng(path, png));
  EXPECT_EQ(png.width, 1280);
  EXPECT_EQ(png.height, 720);
  // Both HP bars (the generated bar yellow) at the top corners.
  EXPECT_EQ(png.at(300, 43), 0xffd84au);
  EXPECT_EQ(png.at(1060, 43), 0xffd84au) << "the NPC's bar is full at its far end";
  w.close();
}

}  // namespace
