// The window under Xvfb: a test scene with a canvas, texts and a fighter, drawn and saved as PNG.
#include <map>

#include "battle/look/fighter_look.h"
#include "engine/anim/skeleton.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/window/frame_drawer.h"
#include "engine/window/text.h"
#include "window/window_support.h"

namespace {

using namespace engine;
using namespace engine::window;

// Anchors the new child at its parent's middle, so `centre` is an offset from the parent's centre
// in canvas units, with y pointing up. `image` and `text` both build on this, and nested boxes add
// their offsets together.
SceneObject& box(Engine& e, SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size) {
  auto& o = e.createObject(name, &parent);
  rectOf(o).place({0.5f, 0.5f}, centre, size);
  return o;
}

// Puts an `Image` on a fresh `box` and returns the component, not the object, so callers can go on
// to set the fill fields.
Image& image(Engine& e, SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size, Color c,
             std::string sprite = "") {
  auto& img = box(e, parent, name, centre, size).addComponent<Image>();
  img.color = c;
  img.sprite = std::move(sprite);
  return img;
}

Text& text(Engine& e, SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size,
           std::string content, int fontSize, TextAlignment align = TextAlignment::MiddleCenter) {
  auto& t = box(e, parent, name, centre, size).addComponent<Text>();
  t.setText(std::move(content));
  t.fontSize = fontSize;
  t.alignment = align;
  return t;
}

// A battle-like screen laid out on a 1280 x 720 reference canvas.
void buildScene(Engine& e) {
  auto& root = e.createObject("HUD");
  rectOf(root);
  auto& canvas = root.addComponent<Canvas>();
  canvas.referenceResolution = {1280, 720};
  // Both window sizes used with this scene, 1280 x 720 and 640 x 360, have the reference's
  // proportions. Width and height therefore ask for the same scale (1 and 0.5), and the pixel
  // checks don't depend on this weight.
  canvas.matchWidthOrHeight = 0.5f;

  // Created before the bars because it lies behind them: later siblings are drawn on top, and the
  // red check on the HP bar relies on that.
  image(e, root, "Panel", {-440, 300}, {360, 90}, {0.1f, 0.15f, 0.35f, 0.85f});
  // The bar spans x from -600 to -280. At 0.7 the fill is 224 units wide and ends at -376, so the
  // test samples -590 as filled and -300 as empty, where the panel shows through.
  auto& hp = image(e, root, "HpBar", {-440, 310}, {320, 24}, {0.9f, 0.15f, 0.15f, 1});
  hp.type = ImageType::Filled;
  hp.fillMethod = FillMethod::Horizontal;
  hp.fillAmount = 0.7f;
  auto& ki = image(e, root, "KiBar", {-440, 280}, {320, 16}, {1, 0.85f, 0.1f, 1});
  ki.type = ImageType::Filled;
  ki.fillMethod = FillMethod::Horizontal;
  ki.fillOrigin = 1;
  ki.fillAmount = 0.4f;

  image(e, root, "Surge", {520, -260}, {110, 110}, Color::white(), "ui/Battle/btn_surge");
  // Same centre and size as "Surge" and created after it, so the translucent black sector darkens
  // part of the button instead of hiding it.
  auto& cool = image(e, root, "SurgeCooldown", {520, -260}, {110, 110}, {0, 0, 0, 0.6f});
  cool.type = ImageType::Filled;
  cool.fillMethod = FillMethod::Radial360;
  cool.fillAmount = 0.65f;
  image(e, root, "Attack", {390, -290}, {100, 100}, Color::white(), "ui/Battle/btn_attack");
  auto& power = image(e, root, "Power", {600, 0}, {30, 200}, {0.2f, 0.9f, 0.3f, 1});
  power.type = ImageType::Filled;
  power.fillMethod = FillMethod::Vertical;
  power.fillAmount = 0.5f;

  // Inline tags override the component's own values for part of the string: the digit asks for
  // size 44 while the rest keeps 32.
  text(e, root, "Round", {0, 310}, {400, 60}, "<color=#ffcc00>ROUND</color> <size=44>1</size>", 32);
  // Latin, Thai and Japanese share one string, so a single text has to cope with three scripts. It
  // still counts as one of the two texts the test expects.
  text(e, root, "Greeting", {0, -320}, {900, 40}, "Fight! สวัสดี こんにちは", 26);

  // Only the part inside the mask shows.
  auto& window = box(e, root, "Window", {-450, -200}, {200, 60});
  // The mask covers x from -550 to -350. "Wide" is centred 150 to the right of the window's centre
  // and is 500 wide, so unclipped it would run from -550 to -50. The test samples -320, which lies
  // in the part that must be cut away.
  window.addComponent<Mask>();
  window.addComponent<Image>().color = {0.3f, 0.3f, 0.3f, 1};
  image(e, window, "Wide", {150, 0}, {500, 40}, {1, 0, 1, 1});

  auto& faded = box(e, root, "Faded", {-450, 0}, {160, 80});
  // The group sits on a parent without a graphic of its own, so its alpha can only show through
  // the white child.
  faded.addComponent<CanvasGroup>().alpha = 0.4f;
  image(e, faded, "White", {0, 0}, {160, 80}, Color::white());
}

// The battle's world behind the HUD: a camera, a scrolling ground, two fighters (in the game's
// look unless told otherwise), a beam and sparks.
void buildWorld(Engine& e, bool gameLook = true) {
  // Only the look differs between the two modes; the objects and their positions are the same,
  // which lets the plain-figure test reuse this world.
  if (gameLook) battle::look::install(e);
  auto& cam = e.createObject("Main Camera");
  cam.setTag("MainCamera");
  auto& camera = cam.addComponent<OrthographicCamera>();
  // The size is half the visible height, so 360 units fill the window; at 720 pixels that is two
  // pixels per unit. With the camera at y 120 the view runs from -60 to 300, and world y 0 falls
  // on pixel row 600.
  camera.setSize(180);
  // In 8-bit channels this rounds to 92, 143, 219, the 0x5C8FDB the scene test compares exactly.
  // Change both together.
  camera.backgroundColor = {0.36f, 0.56f, 0.86f, 1};
  cam.transform().setPosition({0, 120, 0});

  auto& ground = e.createObject("Ground");
  // Centred at -30 and 60 high, the ground has its top edge at y 0, where the fighters stand. Its
  // 760 units overlap both sides of the 640 visible in a 16:9 window.
  ground.transform().setPosition({0, -30, 0});
  auto& gs = ground.addComponent<SpriteRenderer>();
  gs.setSprite("Map/ground_meadow");
  gs.setSize({760, 60});
  gs.setSortingOrder(-10);
  gs.material().textureOffset = {0.25f, 0};

  auto& hero = e.createObject("Hero");
  hero.transform().setPosition({-70, 0, 0});
  auto& a = hero.addComponent<AnimatedSkeleton>();
  a.setSkeletonDataAsset("skeletons/fighter");
  a.setInitialSkin("red");
  a.setStartingAnimation("Atk_Combo_0", true);
  // The scene test still expects a skeleton count of two with the after-image switched on.
  a.setAfterImage(true);

  auto& rival = e.createObject("Rival");
  rival.transform().setPosition({90, 0, 0});
  rival.transform().setLocalScale({-1, 1, 1});  // faces left
  auto& b = rival.addComponent<AnimatedSkeleton>();
  b.setSkeletonDataAsset("skeletons/fighter");
  b.setInitialSkin("blue");
  b.setStartingAnimation("buff_power_2_2_2", true);

  auto& beam = e.createObject("Beam").addComponent<LineRenderer>();
  // The beam passes well above the fighters' heads and starts right of the sky sample. Moving it,
  // or the sparks, can cover pixels that the tests expect to be plain sky.
  beam.setPositions({{-200, 160, 0}, {-20, 170, 0}});
  beam.setWidth(10, 4);
  beam.setColor({0.5f, 0.9f, 1, 1}, {1, 1, 1, 1});

  auto& sparks = e.createObject("Sparks");
  sparks.transform().setPosition({20, 90, 0});
  auto& ps = sparks.addComponent<ParticleSystem>();
  ps.emissionRate = 40;
  // At constant speed a spark travels at most 120 * 0.5 = 60 units, or 120 pixels at this zoom,
  // before it dies.
  ps.particleLifetime = 0.5f;
  ps.startSpeed = 120;
  ps.startSize = 6;
  ps.color = {1, 0.85f, 0.3f, 1};
}

// Each test gets a fresh engine and window. Members are destroyed in reverse order, so the window
// goes first, while the engine it was opened with still exists; keep `e` declared before `w`.
struct WindowFixture : ::testing::Test {
  Engine e;
  WindowBackend w;
  // Returns void because ASSERT_TRUE can only be used in a function without a return value.
  void open(int width, int height) {
    WindowOptions o;
    o.hidden = true;
    o.softwareRenderer = true;
    o.width = width;
    o.height = height;
    std::string error;
    ASSERT_TRUE(w.open(e, o, error)) << error;
  }
};

TEST_F(WindowFixture, TestSceneDrawsAndSavesAScreenshotOfTheWindowSize) {
  // GTEST_SKIP returns from the function it stands in, so this is a macro placed in the test body
  // itself, ahead of `open`, which would fail without a display.
  SKIP_WITHOUT_DISPLAY();
  open(1280, 720);
  buildWorld(e);
  buildScene(e);
  // Fixed steps keep the animation time independent of the machine's speed. Five of them span 1/12
  // second, enough for about three sparks at 40 per second.
  for (int i = 0; i < 5; ++i) e.step(1.0 / 60);
  std::string path = window_test::outputPath("scene.png");
  ASSERT_TRUE(w.screenshotNow(e, path)) << w.lastScreenshotError();

  window_test::Png png;
  ASSERT_TRUE(window_test::readPng(path, png));
  EXPECT_EQ(png.width, 1280);
  EXPECT_EQ(png.height, 720);
  EXPECT_GT(png.colours.size(), 30u);
  // The drawer's counts are read after the screenshot. The HUD holds ten images and two texts, so
  // this is a loose lower bound, while texts and skeletons are checked exactly.
  EXPECT_GT(w.drawer().stats().widgets, 8);
  EXPECT_EQ(w.drawer().stats().texts, 2);
  EXPECT_EQ(w.drawer().stats().skeletons, 2);

  // Canvas (0, 0) is the screen centre; y grows upwards on the canvas, downwards in the picture.
  auto at = [&](float cx, float cy) {
    // Canvas units equal pixels only because this window has the reference size. For example,
    // (-590, 310) becomes pixel (50, 50).
    return png.at(static_cast<int>(640 + cx), static_cast<int>(360 - cy));
  };
  // The bar's own colour is about (230, 38, 38). The panel behind it has little red even when
  // blended with the sky, so it can't pass for the filled part.
  auto red = [](std::uint32_t c) { return ((c >> 16) & 0xFF) > 180 && ((c >> 8) & 0xFF) < 80; };
  EXPECT_TRUE(red(at(-590, 310))) << std::hex << at(-590, 310);  // the filled part of the HP bar
  EXPECT_FALSE(red(at(-300, 310)));                              // past its 70 %
  const std::uint32_t background = at(-500, 150);                // the camera's sky
  EXPECT_EQ(background, 0x5C8FDBu) << std::hex << background;
  EXPECT_NE(at(-450, -200), background);  // inside the mask
  EXPECT_EQ(at(-320, -200), background);  // the wide image, cut off by the mask
}

TEST_F(WindowFixture, WithoutTheGamesLookSkeletonsStandAsTheEnginesPlainFigureWhereTheyAre) {
  SKIP_WITHOUT_DISPLAY();
  open(1280, 720);
  buildWorld(e, false);
  e.step(1.0 / 60);
  std::string path = window_test::outputPath("plain-skeletons.png");
  ASSERT_TRUE(w.screenshotNow(e, path)) << w.lastScreenshotError();
  window_test::Png png;
  ASSERT_TRUE(window_test::readPng(path, png));
  EXPECT_EQ(w.drawer().stats().skeletons, 2);
  // Two pixels to the unit, the camera 120 units up: the hero stands at pixel (500, 600), 200
  // pixels tall; the rival, facing left, at (820, 600).
  const std::uint32_t sky = png.at(640, 100);
  // With the feet on row 600 and the head's top near row 400, these rows lie 90, 65 and 110 units
  // above the ground. The last is just over the head, so a figure drawn too tall fails as well as
  // a missing one.
  for (int x : {500, 820}) {
    EXPECT_NE(png.at(x, 420), sky) << "head of the figure at x " << x;
    EXPECT_NE(png.at(x, 470), sky) << "body of the figure at x " << x;
    EXPECT_EQ(png.at(x, 380), sky) << "above the figure at x " << x;
  }
}

TEST_F(WindowFixture, TheCanvasScalesToAnyWindowSize) {
  SKIP_WITHOUT_DISPLAY();
  open(640, 360);
  buildScene(e);
  e.step(1.0 / 60);
  std::string path = window_test::outputPath("scene-small.png");
  ASSERT_TRUE(w.screenshotNow(e, path)) << w.lastScreenshotError();
  window_test::Png png;
  ASSERT_TRUE(window_test::readPng(path, png));
  EXPECT_EQ(png.width, 640);
  // Half the window, half the layout: the HP bar's filled part sits at half the distance.
  std::uint32_t c = png.at(320 - 295, 180 - 155);
  // The HP bar sample (-590, 310) halves to (-295, 155), which is pixel (25, 25) here.
  EXPECT_GT((c >> 16) & 0xFF, 180u) << std::hex << c;
}

TEST_F(WindowFixture, ScreenshotsOnlyAsPng) {
  SKIP_WITHOUT_DISPLAY();
  open(320, 180);
  // Must exist before the refused screenshot, so that the error is logged while it is capturing.
  LogCapture logs;
  EXPECT_FALSE(w.screenshotNow(e, window_test::outputPath("shot.bmp")));
  EXPECT_TRUE(logs.contains(LogKind::Error, "must end in .png"));
  // The extension is acceptable here, so this covers the other failure: a folder that can't be
  // written to must give false as well.
  EXPECT_FALSE(w.screenshotNow(e, "/nonexistent-folder/shot.png"));
}

}  // namespace

namespace {

// What the window hands the engine, call by call.
struct RecordingSink final : InputSink {
  struct Touch {
    int id;
    Vec2 at;
    bool down;
  };
  std::vector<Touch> touches;
  int pointerCalls = 0;
  // Only the latest value per name is kept, so a release overwrites its press. Reading an absent
  // name with [] inserts false or 0, which is why the tests first check that a press arrived
  // before checking its release.
  std::map<std::string, bool, std::less<>> buttons, keys;
  std::map<std::string, float, std::less<>> axes;
  void setButton(std::string_view name, bool down) override { buttons[std::string(name)] = down; }
  void setAxis(std::string_view name, float value) override { axes[std::string(name)] = value; }
  void setKey(std::string_view name, bool down) override { keys[std::string(name)] = down; }
  void setBackKey(bool) override {}
  void movePointer(Vec2) override { ++pointerCalls; }
  void setPointer(Vec2, bool) override { ++pointerCalls; }
  // Touches are kept as a list rather than by id, because the tests check the order of calls and
  // how ids are reused.
  void setTouch(int id, Vec2 at, bool down) override { touches.push_back({id, at, down}); }
  void addText(std::string_view) override {}
};

// SDL gives finger positions as fractions of the window from 0 to 1, with y downwards.
// SDL_PushEvent copies the event, so the local variable may go out of scope.
void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  SDL_PushEvent(&e);
}

// The fields not set stay zero, including the repeat flag, so a key-down reads as a fresh press.
void pushKey(Uint32 type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&e);
}

void pushFocusLost() {
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
}

TEST_F(WindowFixture, KeysDriveWhatTheGameBoundThemToAndLetGoWhenFocusLeaves) {
  SKIP_WITHOUT_DISPLAY();
  open(320, 180);
  Input::of(e).setKeyBindings(KeyBindings().button("J", "Fire").axis("Left", "Horizontal", -1));
  // Opening a window can leave events of its own behind. Pumping first brings pending ones into
  // the queue, then the flush drops them, so that `feed` starts from the events pushed below.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  RecordingSink sink;
  pushKey(SDL_KEYDOWN, SDLK_j);
  pushKey(SDL_KEYDOWN, SDLK_LEFT);
  pushKey(SDL_KEYDOWN, SDLK_k);  // bound to nothing: a key by name only
  w.feed(sink, 0);
  EXPECT_TRUE(sink.buttons["Fire"]);
  EXPECT_FLOAT_EQ(sink.axes["Horizontal"], -1);
  EXPECT_TRUE(sink.keys["J"] && sink.keys["Left"] && sink.keys["K"]);
  // The unbound K and the axis key Left must not turn up as buttons.
  EXPECT_EQ(sink.buttons.size(), 1u);

  // No key-up events are pushed, so the releases can only come from the window's own record of
  // what is held.
  pushFocusLost();
  w.feed(sink, 0);
  EXPECT_FALSE(sink.buttons["Fire"]);
  EXPECT_FLOAT_EQ(sink.axes["Horizontal"], 0);
  EXPECT_FALSE(sink.keys["J"] || sink.keys["Left"] || sink.keys["K"]);
}

TEST_F(WindowFixture, EachFingerIsATouchOfItsOwnSoJoystickAndButtonWorkTogether) {
  SKIP_WITHOUT_DISPLAY();
  open(1280, 720);
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  RecordingSink sink;
  // The joystick thumb goes down and drags; a button is pressed meanwhile, then the thumb lifts.
  pushFinger(SDL_FINGERDOWN, 501, 0.1f, 0.8f);
  pushFinger(SDL_FINGERDOWN, 502, 0.9f, 0.75f);
  pushFinger(SDL_FINGERMOTION, 501, 0.15f, 0.7f);
  pushFinger(SDL_FINGERUP, 501, 0.15f, 0.7f);
  pushFinger(SDL_FINGERDOWN, 501, 0.2f, 0.5f);  // the same SDL id again: a new touch
  w.feed(sink, 0);

  ASSERT_EQ(sink.touches.size(), 5u);
  const auto& t = sink.touches;
  int thumb = t[0].id, button = t[1].id;
  EXPECT_NE(thumb, button);
  EXPECT_NE(thumb, -1);  // the mouse's id
  EXPECT_NE(button, -1);
  EXPECT_TRUE(t[0].down && t[1].down && t[2].down);
  EXPECT_EQ(t[2].id, thumb);
  EXPECT_EQ(t[3].id, thumb);
  EXPECT_FALSE(t[3].down);
  // Compared with the button's id only, since that finger is still down. The thumb's first touch
  // has ended, so its id may be used again.
  EXPECT_NE(t[4].id, button);
  EXPECT_TRUE(t[4].down);
  // Screen pixels with y up: 0.8 of the way down is 144 pixels above the bottom.
  EXPECT_NEAR(t[0].at.x, 128, 1);
  EXPECT_NEAR(t[0].at.y, 144, 1);
  EXPECT_EQ(sink.pointerCalls, 0);  // the engine drives its pointer from the first touch

  // Focus leaving lifts every finger still down.
  pushFocusLost();
  // `t` refers to this same vector, so its entries are gone from here on. Clearing leaves just the
  // calls caused by the lost focus.
  sink.touches.clear();
  w.feed(sink, 0);
  // Finger 502 and the second touch of 501 are still down. The first touch of 501 has already been
  // lifted and must not be released twice.
  ASSERT_EQ(sink.touches.size(), 2u);
  EXPECT_FALSE(sink.touches[0].down || sink.touches[1].down);
  EXPECT_NE(sink.touches[0].id, sink.touches[1].id);
}

}  // namespace
