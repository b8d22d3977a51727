// A sliced image keeps its picture's corners at their size and stretches only the edges and the
// middle, with the borders read from slices.json beside the picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/app.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/window/offscreen.h"
#include "support/scratch.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// A 12x12 picture: 4-pixel corners red (top left), green (top right), blue (bottom left),
// yellow (bottom right); edges grey; the middle white.
void writePicture(const fs::path& file) {
  // The three bands of each axis are pixels 0 to 3, 4 to 7 and 8 to 11.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 12, 12, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const bool left = x < 4, right = x >= 8, top = y < 4, bottom = y >= 8;
      // Grey is the default, so what neither the middle nor a corner claims is an edge.
      std::uint32_t c = 0xFF808080u;
      if (!left && !right && !top && !bottom) c = 0xFFFFFFFFu;
      if (left && top) c = 0xFFFF0000u;
      if (right && top) c = 0xFF00FF00u;
      if (left && bottom) c = 0xFF0000FFu;
      if (right && bottom) c = 0xFFFFFF00u;
      // Rows are pitch bytes apart, which may be more than 12 pixels' worth, so the row is found
      // in bytes before the pixel is indexed.
      reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch)[x] = c;
    }
  ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

TEST(SlicedSprite, CornersKeepTheirSizeAndPlaceWhileTheMiddleStretches) {
  const fs::path assets = testsupport::scratchFolderOfTest("assets");
  // The folders must exist before the picture and the JSON are written, as neither write creates
  // them.
  fs::create_directories(assets / "sprites" / "ui");
  writePicture(assets / "sprites" / "ui" / "frame.png");
  // The key is the picture's name without its extension. The temporary stream closes at the end of
  // the statement, so the borders are on disk before the engine looks for them.
  std::ofstream(assets / "sprites" / "ui" / "slices.json") << R"({"frame": [4, 4, 4, 4]})";

  Engine e;
  e.setResources(std::make_shared<Resources>(assets.string()));
  e.app().screenWidth = 320;
  e.app().screenHeight = 180;
  SceneObject& root = e.createObject("Canvas");
  rectOf(root);
  // At a scale of 1 a canvas unit is a pixel, so the 4-pixel borders stay 4 pixels on screen.
  root.addComponent<Canvas>().constantScaleFactor = 1;
  SceneObject& panel = e.createObject("Panel", &root);
  rectOf(panel).place({0.5f, 0.5f}, {0, 0}, {200, 100});  // drawn at x 60..260, y 40..140
  auto& image = panel.addComponent<Image>();
  image.sprite = "ui/frame";
  image.type = ImageType::Sliced;
  e.step(1.0 / 60);

  window::OffscreenRenderer out;
  std::string error;
  ASSERT_TRUE(out.open(320, 180, error)) << error;
  out.draw(e);
  const auto pixels = out.pixels();
  auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * 320 + x)] & 0xFFFFFFu; };
  // The probe at (66, 41) tells slicing from plain stretching: it lies 6 pixels into the panel,
  // past a 4-pixel corner. Stretched from 12 to 200 pixels, the corner would be about 67 wide and
  // the probe red.
  struct Probe {
    int x, y;
    std::uint32_t rgb;
    const char* what;
  } probes[] = {
      {61, 41, 0xFF0000, "top left corner"},
      {258, 41, 0x00FF00, "top right corner"},
      {61, 138, 0x0000FF, "bottom left corner"},
      {258, 138, 0xFFFF00, "bottom right corner"},
      {66, 41, 0x808080, "top edge, just past the corner"},
      {160, 90, 0xFFFFFF, "middle"},
      {61, 90, 0x808080, "left edge"},
      {160, 138, 0x808080, "bottom edge"},
  };
  for (const auto& p : probes) EXPECT_EQ(at(p.x, p.y), p.rgb) << p.what;
}

}  // namespace
