#pragma once
// Helpers for the window tests: a hidden software-rendered window and PNG inspection.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/window/window_backend.h"
#include "support/scratch.h"

namespace window_test {

/// Skips the test when no display is there (the main test run has none; .ci/run uses Xvfb).
#define SKIP_WITHOUT_DISPLAY() \
  if (!engine::window::WindowBackend::displayAvailable()) GTEST_SKIP() << "no display; run under xvfb-run"

struct Png {
  int width = 0, height = 0;
  std::set<std::uint32_t> colours;  ///< distinct RGB values, sampled on a grid
  std::uint32_t at(int x, int y) const;
  SDL_Surface* surface = nullptr;
  ~Png() {
    if (surface) SDL_FreeSurface(surface);
  }
};

inline bool readPng(const std::string& path, Png& out) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return false;
  out.surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(raw);
  if (!out.surface) return false;
  out.width = out.surface->w;
  out.height = out.surface->h;
  for (int y = 0; y < out.height; y += 3)
    for (int x = 0; x < out.width; x += 3) out.colours.insert(out.at(x, y));
  return true;
}

inline std::uint32_t Png::at(int x, int y) const {
  const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
}

/// A file in the running test's own folder, removed when the test ends
/// (AURACLASH_KEEP_TEST_FILES=1 keeps the screenshots to look at).
inline std::string outputPath(const std::string& name) {
  return (testsupport::scratchFolderOfTest("window") / name).string();
}

}  // namespace window_test
