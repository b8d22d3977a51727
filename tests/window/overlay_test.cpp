// The house-ad overlay: drawn over the game, closed by its close button through the window's input.
#include "engine/driver.h"
#include "engine/engine.h"
#include "engine/sdk/ads.h"
#include "engine/window/overlays.h"
#include "services/ads/ads_manager.h"
#include "window/window_support.h"

namespace {

using namespace engine;
using namespace engine::window;

// Queues a left press and its release at one window pixel. Nothing reacts until the window reads
// SDL's queue, so callers run a few frames before checking the result. Fractions of a pixel are
// cut off.
void pushClick(Vec2 p) {
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event ev{};
    ev.type = type;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    ev.button.x = static_cast<int>(p.x);
    ev.button.y = static_cast<int>(p.y);
    SDL_PushEvent(&ev);
  }
}

/// A hidden window drawn in software.
void openHidden(Engine& e, WindowBackend& w) {
  // A failed ASSERT returns from this helper alone, so tests call it inside
  // ASSERT_NO_FATAL_FAILURE to stop as well.
  WindowOptions o;
  o.hidden = true;
  o.softwareRenderer = true;
  std::string error;
  ASSERT_TRUE(w.open(e, o, error)) << error;
}

/// The overlay card's violet at its lower left, not the game behind it.
void expectCardDrawn(const window_test::Png& png, const WindowBackend& w) {
  // The layout is computed from the window's size, so the sampled point follows the card: 5 pixels
  // in from its left edge and 5 up from its bottom.
  OverlayLayout l = overlayLayout(w.width(), w.height());
  std::uint32_t card = png.at(static_cast<int>(l.card.x + 5), static_cast<int>(l.card.y + l.card.h - 5));
  // Pixels are 0xRRGGBB, so this asks for more blue than green. A violet such as 0x5030A0 passes
  // with 160 against 48, while any grey fails because the two are equal.
  EXPECT_GT(card & 0xFF, (card >> 8) & 0xFF) << std::hex << card;
}

TEST(Overlays, HouseAdIsDrawnAndItsCloseButtonClosesIt) {
  SKIP_WITHOUT_DISPLAY();
  Engine e;
  WindowBackend w;
  ASSERT_NO_FATAL_FAILURE(openHidden(e, w));
  sdk::AdSettings settings;
  settings.houseAds = {{"Aura Arena", "Train harder, fight brighter."}};
  auto& ads = e.setService(std::make_shared<sdk::AdMediation>(e, settings));
  int hidden = 0, clicked = 0;
  // Both handlers are attached before the ads start up, so the counts cover every event of the
  // run.
  ads.events(sdk::AdFormat::Interstitial).hidden.add([&](const sdk::AdInfo&) { ++hidden; });
  ads.events(sdk::AdFormat::Interstitial).clicked.add([&](const sdk::AdInfo&) { ++clicked; });
  ads.initialize();
  FixedStepDriver d(e);
  // Start-up and loading each take simulated time. The driver has to run after each of them before
  // the ad can be ready, and showAd comes last.
  d.runSeconds(1);
  ads.loadAd(sdk::AdFormat::Interstitial, "inter");
  d.runSeconds(2);
  ASSERT_TRUE(ads.isAdReady(sdk::AdFormat::Interstitial, "inter"));
  ads.showAd(sdk::AdFormat::Interstitial, "inter", "test");
  d.runFrames(3);
  ASSERT_TRUE(ads.overlay());

  std::string path = window_test::outputPath("house-ad.png");
  ASSERT_TRUE(w.screenshotNow(e, path));
  window_test::Png png;
  ASSERT_TRUE(window_test::readPng(path, png));
  EXPECT_GT(png.colours.size(), 10u);
  expectCardDrawn(png, w);
  // The clicks below are aimed with the same layout function, at the centres of the card and of
  // the close button.
  OverlayLayout l = overlayLayout(w.width(), w.height());

  // A press on the card counts as a click on the ad; the game's pointer never sees it.
  pushClick({l.card.x + l.card.w / 2, l.card.y + l.card.h / 2});
  d.runFrames(3);
  // The press and release together make one click, not two.
  EXPECT_EQ(clicked, 1);
  EXPECT_FALSE(Input::of(e).pointer().held);

  pushClick({l.close.x + l.close.w / 2, l.close.y + l.close.h / 2});
  d.runFrames(3);
  EXPECT_FALSE(ads.overlay());
  EXPECT_EQ(hidden, 1);
}

TEST(Overlays, ARewardedVideoOfTheAdManagerShowsOverTheGameAndAnswers) {
  SKIP_WITHOUT_DISPLAY();
  Engine e;
  WindowBackend w;
  ASSERT_NO_FATAL_FAILURE(openHidden(e, w));
  sdk::AdSettings settings;
  // A short show time keeps the simulated run to the end of the ad brief.
  settings.showSeconds = 1;
  auto& mediation = e.setService(std::make_shared<sdk::AdMediation>(e, settings));
  auto& ads = e.createObject("AdsManager").addComponent<services::AdsManager>();
  FixedStepDriver d(e);
  // The test itself never calls initialize or loadAd; within these 2.5 seconds the manager has to
  // get a video ready on its own.
  d.runSeconds(2.5);
  ASSERT_TRUE(ads.IsVideoReady());
  // Each answer is kept, so the comparison at the end fails on a second callback as well as on a
  // refusal or on none.
  std::vector<bool> answers;
  ads.ShowRewardBasedVideo("X2_Win", [&](bool ok) { answers.push_back(ok); });
  d.runFrames(3);
  ASSERT_TRUE(mediation.overlay());
  EXPECT_EQ(mediation.overlay()->placement, "X2_Win");

  std::string path = window_test::outputPath("rewarded-ad.png");
  ASSERT_TRUE(w.screenshotNow(e, path));
  window_test::Png png;
  ASSERT_TRUE(window_test::readPng(path, png));
  expectCardDrawn(png, w);

  // Left to run to its end, the house ad earns its reward.
  d.runSeconds(mediation.overlay()->secondsLeft + 0.5);
  // The time to run was read from the overlay while it was still up; from here on the pointer is
  // null.
  EXPECT_FALSE(mediation.overlay());
  EXPECT_EQ(answers, std::vector<bool>{true});
}

}  // namespace
