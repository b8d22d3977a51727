// The main menu on screens of other shapes than the one it was laid out for: the canvas scales
// uniformly to fit, so no two buttons overlap, none leaves the screen, and a tap at a button's
// centre reaches that button.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runtime.h"
#include "engine/app.h"
#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace fs = std::filesystem;

namespace {

struct ScreenSize {
  int width, height;
};

// Serves both the scratch folder and the test's name. GoogleTest accepts only letters, digits and
// underscores in a parameter name, so the separator has to be a letter.
std::string nameOf(const ScreenSize& s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height);
}

class MenuLayout : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(MenuLayout, NoTwoButtonsOverlapAndEachTakesItsTap) {
  const ScreenSize size = GetParam();
  // The process id and the size keep parallel test processes and the different sizes out of each
  // other's folder. A leftover from an earlier process with the same id is removed first.
  const fs::path dir = fs::temp_directory_path() /
                       ("auraclash-menu-layout-" + std::to_string(::getpid()) + "-" + nameOf(size));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The day's login gifts taken: the calendar would open over the menu.
  std::ofstream(dir / "menu.txt") << "set-pref vask.first 1\nset-pref isCollectDailyGift 1\nset-pref "
                                     "isCollectNextDailyGiftByAds 1\nwait 6\nexpect-view MenuView\n";
  app::Options options;
  options.dataDir = dir.string();
  options.script = (dir / "menu.txt").string();
  options.language = "en";

  // Plain copies, because the checks run after the headless run has returned and must not depend
  // on its scene objects.
  struct Placed {
    std::string path;
    engine::Rect rect;
  };
  std::vector<Placed> buttons;
  std::vector<std::string> untappable;
  app::HeadlessExtras extras;
  // Both hooks capture locals by reference, which holds because the run ends within this function.
  extras.prepare = [&](engine::Engine& e) {
    e.app().screenWidth = size.width;
    e.app().screenHeight = size.height;
  };
  extras.finish = [&](engine::Engine& e) {
    engine::SceneObject* menu = e.findByPath("UIRoot/ViewManager/MenuView");
    // A missing menu gives a nonzero result instead of an empty list of buttons.
    if (!menu) return 1;
    for (engine::Button* b : menu->getComponentsInChildren<engine::Button>()) {
      engine::SceneObject& o = b->object();
      buttons.push_back({o.path(), engine::rectOf(o).worldRect()});
      engine::Vec2 at;
      // An empty answer counts as reachable; other text is kept as the reason and shown on
      // failure. The point itself is not used.
      if (std::string why = engine::UiSystem::of(e).tapPoint(o, at); !why.empty()) untappable.push_back(why);
    }
    return 0;
  };
  ::testing::internal::CaptureStdout();
  const int status = app::runHeadless(options, "", extras);
  // Ends the capture before the first assertion, so an early return cannot leave stdout
  // redirected. The folder is removed ahead of the assertions for the same reason.
  const std::string output = ::testing::internal::GetCapturedStdout();
  fs::remove_all(dir);
  ASSERT_EQ(status, 0) << output;
  // Guards the loops below, which would pass on an empty list.
  ASSERT_GT(buttons.size(), 20u);

  EXPECT_TRUE(untappable.empty()) << ::testing::PrintToString(untappable);
  const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
  for (size_t i = 0; i < buttons.size(); ++i) {
    const engine::Rect& a = buttons[i].rect;
    // Half a unit of slack absorbs rounding at the edges.
    EXPECT_TRUE(a.x >= -0.5f && a.y >= -0.5f && a.x + a.width <= w + 0.5f && a.y + a.height <= h + 0.5f)
        << buttons[i].path << " leaves the screen";
    for (size_t k = i + 1; k < buttons.size(); ++k) {
      const engine::Rect& b = buttons[k].rect;
      // The shared width: spans 10 to 110 and 100 to 200 give 110 - 100 = 10, while buttons that
      // only touch give 0 and separate ones a negative number. Both axes must exceed the slack to
      // count as an overlap.
      const float across = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
      const float up = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
      EXPECT_FALSE(across > 0.5f && up > 0.5f) << buttons[i].path << " overlaps " << buttons[k].path;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuLayout,
                         ::testing::Values(ScreenSize{900, 700}, ScreenSize{1280, 720},
                                           ScreenSize{2400, 1080}),
                         [](const auto& info) { return "At" + nameOf(info.param); });

}  // namespace
