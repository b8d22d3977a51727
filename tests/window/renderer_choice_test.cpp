// Which renderer the window takes: the accelerated one where a GPU draws, SDL's software one
// with our own painter where OpenGL itself runs on the CPU (Mesa's llvmpipe under Xvfb).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "window/window_support.h"

namespace {

using namespace engine;
using namespace engine::window;

TEST(RendererChoice, OpenGlOnTheCpuIsToldFromAGpu) {
  struct Row {
    const char* glRenderer;
    bool software;
  };
  for (const Row& r : {
           Row{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Row{"softpipe", true}, Row{"Mesa X11 swrast", true},
           Row{"Software Rasterizer", true}, Row{"D3D12 (Microsoft Basic Render Driver)", true},
           // A GPU driver built with LLVM is still a GPU.
           Row{"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
           Row{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
           Row{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
           Row{"", false},  // not an OpenGL renderer: nothing to judge
       })
    EXPECT_EQ(isSoftwareOpenGl(r.glRenderer), r.software) << '"' << r.glRenderer << '"';
}

// The window's own choice names itself and draws what the software renderer draws.
TEST(RendererChoice, TheWindowsChoiceIsNamedAndDrawsTheScreen) {
  SKIP_WITHOUT_DISPLAY();
  auto picture = [](bool forceSoftware, std::string& name) {
    Engine e;
    auto& root = e.createObject("Canvas");
    rectOf(root);
    root.addComponent<Canvas>().referenceResolution = {1280, 720};
    auto& panel = e.createObject("Panel", &root);
    rectOf(panel).place({0.5f, 0.5f}, {-200, 100}, {300, 120});
    panel.addComponent<Image>().color = {0.9f, 0.1f, 0.1f, 1};
    WindowBackend w;
    WindowOptions o;
    o.hidden = true;
    o.softwareRenderer = forceSoftware;
    std::string error;
    EXPECT_TRUE(w.open(e, o, error)) << error;
    name = w.rendererName();
    e.step(1.0 / 60);
    const std::string path =
        window_test::outputPath(std::string("choice-") + (forceSoftware ? "forced" : "own") + "-" +
                                std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(w.screenshotNow(e, path)) << w.lastScreenshotError();
    window_test::Png png;
    EXPECT_TRUE(window_test::readPng(path, png));
    std::filesystem::remove(path);
    return std::pair{png.width > 0 ? png.at(440, 260) : 0u, w.softwareRendering()};
  };
  std::string forcedName, ownName;
  const auto forced = picture(true, forcedName);
  const auto own = picture(false, ownName);
  EXPECT_EQ(forcedName, "software (asked for)");
  EXPECT_FALSE(ownName.empty());
  EXPECT_EQ(own.second, ownName.starts_with("software")) << ownName;
  EXPECT_EQ(forced.first, 0xE61A1Au) << std::hex << forced.first;  // the panel's red
  if (own.second) EXPECT_EQ(own.first, forced.first) << ownName;
}

}  // namespace
