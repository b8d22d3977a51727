/*
 * Draws the battle's two captions as slanted stroke letters, with no font or image. The painter
 * reads the name and normalised time of track 0, takes the opacity from alphaAt and the size from
 * swellAt, and then lays the word down several times through drawWord, which looks each letter up
 * in a glyph table. Nothing is remembered between frames, so the picture follows from the
 * skeleton's time and frame alone.
 */
#include "battle/look/caption_painter.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton.h"

namespace battle::look {

namespace {

using engine::Vec2;

/// A letter as strokes on a grid 4 wide and 6 high (y up), and its advance.
struct Glyph {
  char c;
  float advance;
  std::vector<std::vector<Vec2>> strokes;
};

const std::vector<Glyph>& glyphs() {
  static const std::vector<Glyph> g = {
      {'F', 4.6f, {{{0, 0}, {0, 6}, {4, 6}}, {{0, 3.2f}, {3, 3.2f}}}},
      {'I', 2.0f, {{{0.5f, 0}, {0.5f, 6}}}},
      {'G',
       5.0f,
       {{{4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2.8f}, {2.2f, 2.8f}}}},
      {'H', 5.0f, {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3.1f}, {4, 3.1f}}}},
      {'T', 5.0f, {{{0, 6}, {4, 6}}, {{2, 6}, {2, 0}}}},
      {'K', 4.8f, {{{0, 0}, {0, 6}}, {{4, 6}, {0, 2.4f}}, {{1.3f, 3.4f}, {4, 0}}}},
      {'O', 5.0f, {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}}},
      {'.', 1.8f, {{{0.4f, 0.2f}, {0.4f, 0.25f}}}},
      {'!', 2.0f, {{{0.5f, 6}, {0.5f, 1.8f}}, {{0.5f, 0.2f}, {0.5f, 0.25f}}}},
  };
  return g;
}

const Glyph* glyph(char c) {
  for (const Glyph& g : glyphs())
    if (g.c == c) return &g;
  return nullptr;
}

float width(std::string_view word) {
  float w = 0;
  for (char c : word)
    if (const Glyph* g = glyph(c)) w += g->advance;
  // For K.O. the advances add up to 4.8 + 1.8 + 5 + 1.8 = 13.4, which makes the word 12.4 units
  // wide.
  return w - 1.0f;  // no gap after the last letter
}

/// The word centred on `centre`, one grid unit `unit` pixels, slanted forward.
void drawWord(engine::ShapePainter& shapes, std::string_view word, Vec2 centre, float unit, float stroke,
              engine::Color ink) {
  float x = centre.x - width(word) * unit / 2;
  const float y = centre.y - 3 * unit;
  constexpr float kSlant = 0.18f;
  for (char c : word) {
    const Glyph* g = glyph(c);
    if (!g) continue;
    for (const auto& line : g->strokes)
      for (size_t i = 0; i + 1 < line.size(); ++i) {
        // The slant moves a point right by 0.18 of its height: the top of a letter, at 6, shifts
        // by 1.08 units and the baseline stays put.
        const Vec2 a{x + (line[i].x + kSlant * line[i].y) * unit, y + line[i].y * unit};
        const Vec2 b{x + (line[i + 1].x + kSlant * line[i + 1].y) * unit, y + line[i + 1].y * unit};
        shapes.capsule(a, b, stroke, ink);
      }
    x += g->advance * unit;
  }
}

}  // namespace

// Fades in over the first 12 percent and out over the last 20, so 0.06 and 0.9 both give one half.
float CaptionPainter::alphaAt(float t) {
  if (t <= 0 || t >= 1) return 0;
  if (t < 0.12f) return t / 0.12f;
  if (t > 0.8f) return (1 - t) / 0.2f;
  return 1;
}

// Shrinks from 1.8 to 1 over the first 15 percent (1.4 at 0.075), then wavers within 4 percent of
// full size.
float CaptionPainter::swellAt(float t) {
  if (t < 0.15f) return 1.8f - 0.8f * (t / 0.15f);
  return 1 + 0.04f * std::sin(t * 12.0f);
}

void CaptionPainter::paint(engine::ShapePainter& shapes, const engine::SkeletonDrawing& d) {
  const std::string name = d.skeleton.animationName(0);
  if (name.empty()) return;
  const auto t = static_cast<float>(d.skeleton.normalizedTime(0));
  const float alpha = alphaAt(t);
  if (alpha <= 0) return;
  const float height = d.frameHeight > 0 ? d.frameHeight : 720 * d.scale;
  const Vec2 centre{d.origin.x, d.origin.y + height * 0.56f};
  const float unit = height * 0.045f * swellAt(t);
  // Any other non-empty animation name shows FIGHT!.
  const bool knockOut = name == "ok";
  shapes.pushAlpha(alpha);
  if (knockOut) {
    // A ring of rays behind the letters, turning slowly.
    shapes.setAdditive(true);
    constexpr int kRays = 18;
    for (int i = 0; i < kRays; ++i) {
      const float a = static_cast<float>(i) * 6.2831853f / kRays + t * 0.8f;
      const Vec2 dir{std::cos(a), std::sin(a)};
      const float r0 = unit * 4.5f, r1 = unit * (i % 2 ? 11.0f : 14.0f);
      // A ray is 1.2 units wide at its base, and its tip has alpha 0, so it dissolves outwards.
      shapes.fillTriangle(
          {centre.x + dir.x * r0 - dir.y * unit * 0.6f, centre.y + dir.y * r0 + dir.x * unit * 0.6f},
          {centre.x + dir.x * r0 + dir.y * unit * 0.6f, centre.y + dir.y * r0 - dir.x * unit * 0.6f},
          {centre.x + dir.x * r1, centre.y + dir.y * r1}, {1, 0.8f, 0.3f, 0.55f}, {1, 0.8f, 0.3f, 0.55f},
          {1, 0.5f, 0.1f, 0});
    }
    // The letters need normal blending; added to the background, their dark outline would hardly
    // show.
    shapes.setAdditive(false);
  }
  const std::string_view word = knockOut ? "K.O." : "FIGHT!";
  const engine::Color outline{0.12f, 0.05f, 0.02f, 1};
  const engine::Color ink = knockOut ? engine::Color{1, 0.32f, 0.18f, 1} : engine::Color{1, 0.86f, 0.25f, 1};
  // Back to front: a shifted outline as shadow, the outline, the ink and a thin highlight. The
  // outline's stroke of 1.6 units against the ink's 1.0 leaves a rim of 0.3 on either side.
  drawWord(shapes, word, {centre.x + unit * 0.25f, centre.y - unit * 0.25f}, unit, unit * 1.6f, outline);
  drawWord(shapes, word, centre, unit, unit * 1.6f, outline);
  drawWord(shapes, word, centre, unit, unit * 1.0f, ink);
  drawWord(shapes, word, {centre.x - unit * 0.12f, centre.y + unit * 0.12f}, unit, unit * 0.35f,
           {1, 1, 0.9f, 0.8f});
  shapes.popAlpha();
}

}  // namespace battle::look
