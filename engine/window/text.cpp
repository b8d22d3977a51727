#include "engine/window/text.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/log.h"
#include "engine/window/rich_text.h"

namespace engine::window {

namespace {

// Main face, then fallbacks in the order they are tried.
struct FontWanted {
  const char* fileName;
  long index;
};
const std::vector<std::vector<FontWanted>>& wantedFaces() {
  static const std::vector<std::vector<FontWanted>> faces = {
      {{"DejaVuSans.ttf", 0}},
      {{"Loma.ttf", 0}, {"Garuda.ttf", 0}, {"Norasi.ttf", 0}},
      // Index 0 of the collection is the Japanese face.
      {{"NotoSansCJK-Regular.ttc", 0}, {"NotoSansCJKjp-Regular.otf", 0}},
  };
  return faces;
}

std::string findFile(const std::vector<std::string>& folders, const std::string& name) {
  namespace fs = std::filesystem;
  for (const auto& folder : folders) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) continue;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
      if (it->path().filename() == name && it->is_regular_file(ec)) return it->path().string();
    }
  }
  return {};
}

bool isSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }
// Scripts written without spaces may break between any two characters.
bool breaksAnywhere(char32_t cp) { return (cp >= 0x0E00 && cp <= 0x0E7F) || (cp >= 0x2E80 && cp <= 0xFFEF); }

}  // namespace

TextRenderer::~TextRenderer() {
  for (auto& [key, g] : glyphs_) {
    if (g.texture) SDL_DestroyTexture(g.texture);
    if (g.pixels) SDL_FreeSurface(g.pixels);
  }
  for (auto& f : faces_)
    for (auto& [key, font] : f.sizes) TTF_CloseFont(font);
  if (!faces_.empty()) TTF_Quit();
}

bool TextRenderer::open(SDL_Renderer* renderer, const std::vector<std::string>& folders) {
  if (!faces_.empty()) return isOpen();
  if (TTF_Init() != 0) {
    log::error(std::string("text: SDL_ttf failed to start: ") + TTF_GetError());
    return false;
  }
  renderer_ = renderer;
  for (const auto& choices : wantedFaces()) {
    Face face;
    for (const auto& want : choices) {
      face.file = findFile(folders, want.fileName);
      face.index = want.index;
      if (!face.file.empty()) break;
    }
    faces_.push_back(std::move(face));
  }
  if (faces_[0].file.empty()) {
    log::error("text: DejaVuSans.ttf not found under the font folders; texts are not drawn");
    return false;
  }
  return true;
}

std::vector<std::string> TextRenderer::fontFiles() const {
  std::vector<std::string> out;
  for (const auto& f : faces_) out.push_back(f.file);
  return out;
}

TTF_Font* TextRenderer::font(int faceIndex, int px, bool bold) {
  if (faceIndex < 0 || faceIndex >= static_cast<int>(faces_.size())) return nullptr;
  Face& face = faces_[static_cast<size_t>(faceIndex)];
  if (face.file.empty()) return nullptr;
  int key = px * 2 + (bold ? 1 : 0);
  if (auto it = face.sizes.find(key); it != face.sizes.end()) return it->second;
  TTF_Font* f = TTF_OpenFontIndex(face.file.c_str(), px, face.index);
  if (!f) {
    log::warning("text: cannot open " + face.file + ": " + TTF_GetError());
    face.file.clear();  // do not retry a broken file every frame
    return nullptr;
  }
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  face.sizes[key] = f;
  return f;
}

int TextRenderer::faceFor(char32_t cp) {
  if (auto it = faceOf_.find(cp); it != faceOf_.end()) return it->second;
  int found = -1;
  for (int i = 0; i < static_cast<int>(faces_.size()) && found < 0; ++i)
    if (TTF_Font* f = font(i, 16, false); f && TTF_GlyphIsProvided32(f, cp)) found = i;
  faceOf_[cp] = found;
  return found;
}

const TextRenderer::Glyph* TextRenderer::glyph(int faceIndex, int px, bool bold, char32_t cp) {
  std::uint64_t key = (static_cast<std::uint64_t>(faceIndex) << 56) | (static_cast<std::uint64_t>(bold) << 55) |
                      (static_cast<std::uint64_t>(px) << 32) | static_cast<std::uint64_t>(cp);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  Glyph g;
  if (TTF_Font* f = font(faceIndex, px, bold)) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = advance;
    // The rendered surface starts at the glyph's left edge when it overhangs the pen (combining marks).
    g.offsetX = std::min(0, minx);
    if (!isSpace(cp)) {
      if (SDL_Surface* s = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255})) {
        g.texture = SDL_CreateTextureFromSurface(renderer_, s);
        g.width = s->w;
        g.height = s->h;
        if (g.texture) SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
        g.pixels = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
      }
    }
  }
  return &glyphs_.emplace(key, g).first->second;
}

std::vector<TextRenderer::Line> TextRenderer::layOut(std::string_view text, float maxWidth, const TextLayout& layout) {
  std::vector<Line> lines(1);
  std::vector<TextRun> runs =
      layout.richText ? parseRichText(text) : std::vector<TextRun>{TextRun{std::string(text), {}, {}, false}};
  // Where the current line may break: index into glyphs and the pen x there.
  size_t breakAt = 0;
  bool haveBreak = false;
  float pen = 0;

  auto finishLine = [&](Line& l) {
    for (const auto& p : l.glyphs) l.width = std::max(l.width, p.x + static_cast<float>(p.glyph->advance));
  };
  auto newLine = [&](int ascent, float height) {
    finishLine(lines.back());
    lines.push_back({});
    lines.back().ascent = ascent;
    lines.back().height = height;
    pen = 0;
    haveBreak = false;
  };

  for (const auto& run : runs) {
    int px = std::max(1, static_cast<int>(std::lround(run.size.value_or(layout.size) * layout.scale)));
    Color color = run.color.value_or(layout.color);
    color.a *= layout.color.a;
    TTF_Font* main = font(0, px, run.bold);
    int ascent = main ? TTF_FontAscent(main) : px;
    float height = main ? static_cast<float>(TTF_FontLineSkip(main)) : static_cast<float>(px);
    Line* line = &lines.back();
    line->ascent = std::max(line->ascent, ascent);
    line->height = std::max(line->height, height);

    for (size_t i = 0; i < run.text.size();) {
      char32_t cp = nextCodePoint(run.text, i);
      if (cp == '\r') continue;
      if (cp == '\n') {
        newLine(ascent, height);
        line = &lines.back();
        continue;
      }
      int face = faceFor(cp);
      const Glyph* g = glyph(face < 0 ? 0 : face, px, run.bold, face < 0 ? U'\uFFFD' : cp);
      float advance = static_cast<float>(g->advance);
      if (layout.wrap && maxWidth > 0 && pen + advance > maxWidth && !line->glyphs.empty() && !isSpace(cp)) {
        // Move the glyphs after the last break to a new line; with no break, break here.
        std::vector<Placed> carry;
        if (haveBreak && breakAt < line->glyphs.size()) {
          carry.assign(line->glyphs.begin() + static_cast<std::ptrdiff_t>(breakAt), line->glyphs.end());
          line->glyphs.resize(breakAt);
        }
        while (!line->glyphs.empty() && line->glyphs.back().glyph->texture == nullptr) line->glyphs.pop_back();
        newLine(ascent, height);
        line = &lines.back();
        float shift = carry.empty() ? 0 : carry.front().x;
        for (auto& p : carry) {
          p.x -= shift;
          line->glyphs.push_back(p);
          line->ascent = std::max(line->ascent, p.ascent);
        }
        pen = carry.empty() ? 0 : carry.back().x + static_cast<float>(carry.back().glyph->advance);
      }
      if (isSpace(cp) && line->glyphs.empty() && lines.size() > 1) continue;  // no leading space after a wrap
      line->glyphs.push_back({g, pen, 0, color, ascent});
      pen += advance;
      if (isSpace(cp)) {
        breakAt = line->glyphs.size();
        haveBreak = true;
      } else if (breaksAnywhere(cp)) {
        breakAt = line->glyphs.size();
        haveBreak = true;
      }
    }
  }
  finishLine(lines.back());
  return lines;
}

Vec2 TextRenderer::measure(std::string_view text, float maxWidth, const TextLayout& layout) {
  if (!isOpen()) return {};
  Vec2 size;
  for (const auto& l : layOut(text, maxWidth, layout)) {
    size.x = std::max(size.x, l.width);
    size.y += l.height;
  }
  return size;
}

void TextRenderer::draw(Painter& painter, std::string_view text, RectF box, const TextLayout& layout) {
  if (!isOpen() || text.empty()) return;
  auto lines = layOut(text, box.w, layout);
  float total = 0;
  for (const auto& l : lines) total += l.height;
  float y = box.y;
  if (layout.vertical == VAlign::Middle) y += (box.h - total) * 0.5f;
  if (layout.vertical == VAlign::Bottom) y += box.h - total;
  for (const auto& l : lines) {
    float x = box.x;
    if (layout.horizontal == HAlign::Center) x += (box.w - l.width) * 0.5f;
    if (layout.horizontal == HAlign::Right) x += box.w - l.width;
    x = std::round(x);
    float top = std::round(y);
    for (const auto& p : l.glyphs) {
      if (!p.glyph->texture) continue;
      // Baselines line up across runs of different sizes.
      float gy = top + static_cast<float>(l.ascent - p.ascent);
      painter.drawTexture(p.glyph->texture, nullptr,
                          {x + p.x + static_cast<float>(p.glyph->offsetX), gy, static_cast<float>(p.glyph->width),
                           static_cast<float>(p.glyph->height)},
                          p.color, p.glyph->pixels);
    }
    y += l.height;
  }
}

}  // namespace engine::window
