/*
 * Lays out and draws UI text with SDL_ttf, taking each character from the first face that has it.
 * The font files must be found by open before anything is measured or drawn; after that, fonts,
 * glyph textures, face choices and best-fit sizes are made on demand and cached. One layout
 * routine splits the text into styled runs, places glyphs from x = 0 and wraps the lines.
 * Measuring, fitting and drawing all read its result, so they agree on the breaks, and only
 * drawing applies alignment and the box position.
 */
#include "engine/window/text.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/log.h"
#include "engine/window/rich_text.h"
#include "engine/window/text_breaks.h"

namespace engine::window {

namespace {

// Main face, then fallbacks in the order they are tried.
struct FontWanted {
  const char* fileName;
  long index;
};
// Each inner list is one face with alternative files, of which the first one found is used. The
// outer position is the face index used everywhere else, and 0 is the main face.
const std::vector<std::vector<FontWanted>>& wantedFaces() {
  static const std::vector<std::vector<FontWanted>> faces = {
      {{"DejaVuSans.ttf", 0}},
      {{"Loma.ttf", 0}, {"Garuda.ttf", 0}, {"Norasi.ttf", 0}},
      // Index 0 of the collection is the Japanese face.
      {{"NotoSansCJK-Regular.ttc", 0}, {"NotoSansCJKjp-Regular.otf", 0}},
  };
  return faces;
}

// Folder order decides between several matches. The error-code overloads keep a missing or
// unreadable folder from throwing: its search ends and the next folder is tried. An empty string
// means not found.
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

// The inverse of nextCodePoint: U+0E01 becomes the bytes E0 B8 81.
void appendUtf8(std::string& s, char32_t cp) {
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool isSpace(char32_t cp) {
  // U+3000 is the full-width space of CJK text. A no-break space is not counted, so it keeps its
  // room at the end of a line.
  return cp == ' ' || cp == '\t' || cp == 0x3000;
}

}  // namespace

TextRenderer::~TextRenderer() {
  for (auto& [key, g] : glyphs_) {
    if (g.texture) SDL_DestroyTexture(g.texture);
    if (g.pixels) SDL_FreeSurface(g.pixels);
  }
  for (auto& f : faces_)
    for (auto& [key, font] : f.sizes) TTF_CloseFont(font);
  // faces_ is filled only after TTF_Init succeeded, so this balances that call. The fonts have to
  // be closed before it.
  if (!faces_.empty()) TTF_Quit();
}

bool TextRenderer::open(SDL_Renderer* renderer, const std::vector<std::string>& folders) {
  // A later call keeps the first search's result, even a failed one. Only when TTF_Init itself
  // failed is faces_ still empty, and the next call starts afresh.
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
    // Faces without a file are stored too, so that the indexes match wantedFaces; font() returns
    // null for them.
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
  // Size and weight share one key: 16 px is 32 when regular and 33 when bold.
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

// Whether a face has a character does not depend on size, so one 16 px regular font per face is
// enough to ask. A result of -1, no face at all, is cached as well.
int TextRenderer::faceFor(char32_t cp) {
  if (auto it = faceOf_.find(cp); it != faceOf_.end()) return it->second;
  int found = -1;
  for (int i = 0; i < static_cast<int>(faces_.size()) && found < 0; ++i)
    if (TTF_Font* f = font(i, 16, false); f && TTF_GlyphIsProvided32(f, cp)) found = i;
  faceOf_[cp] = found;
  return found;
}

const TextRenderer::Glyph* TextRenderer::glyph(int faceIndex, int px, bool bold, char32_t cp) {
  // The code point fills bits 0 to 31, the size starts at 32, bold is bit 55 and the face sits
  // above it. The face index must not be negative, or its sign bits would cover the other fields.
  std::uint64_t key = (static_cast<std::uint64_t>(faceIndex) << 56) |
                      (static_cast<std::uint64_t>(bold) << 55) | (static_cast<std::uint64_t>(px) << 32) |
                      static_cast<std::uint64_t>(cp);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  Glyph g;
  if (TTF_Font* f = font(faceIndex, px, bold)) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = advance;
    // The rendered surface starts at the glyph's left edge when it overhangs the pen (combining marks).
    g.offsetX = std::min(0, minx);
    // A space keeps its advance but gets no texture, and draw() passes over it.
    if (!isSpace(cp)) {
      // Rendered in white so that the tint at drawing time gives the colour, and one glyph serves
      // all colours.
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
  // Failures are cached too. The map keeps its elements in place as it grows, which the glyph
  // pointers held by a layout depend on.
  return &glyphs_.emplace(key, g).first->second;
}

int TextRenderer::faceAscent(int faceIndex, int px, bool bold) {
  TTF_Font* f = font(faceIndex, px, bold);
  return f ? TTF_FontAscent(f) : px;
}

TextRenderer::Laid TextRenderer::layOut(std::string_view text, float maxWidth, const TextLayout& layout) {
  // Every code point of every run in order, with what it draws and how lines may break there.
  struct Item {
    char32_t cp;
    size_t run;
  };
  std::vector<TextRun> runs =
      layout.richText ? parseRichText(text) : std::vector<TextRun>{TextRun{std::string(text), {}, {}, false}};
  std::vector<Item> items;
  std::u32string plain;
  for (size_t r = 0; r < runs.size(); ++r)
    for (size_t i = 0; i < runs[r].text.size();) {
      char32_t cp = nextCodePoint(runs[r].text, i);
      // Dropped from both lists, so CR LF makes one line break and items[k] still matches entry k
      // of the break data.
      if (cp == '\r') continue;
      items.push_back({cp, r});
      plain.push_back(cp);
    }
  // Breaks are sought in the joined text, so a tag in the middle of a word does not divide it for
  // line breaking.
  const BreakPoints breaks = findBreaks(plain);

  struct RunMetrics {
    int px;
    Color color;
    int ascent;
    float height;
  };
  std::vector<RunMetrics> metrics;
  for (const auto& run : runs) {
    // Rounded to whole pixels and at least 1: size 13 at scale 1.25 is 16.25, so 16.
    int px = std::max(1, static_cast<int>(std::lround(run.size.value_or(layout.size) * layout.scale)));
    Color color = run.color.value_or(layout.color);
    color.a *= layout.color.a;
    TTF_Font* main = font(0, px, run.bold);
    metrics.push_back({px, color, main ? TTF_FontAscent(main) : px,
                       main ? static_cast<float>(TTF_FontLineSkip(main)) : static_cast<float>(px)});
  }

  Laid laid;
  laid.lines.resize(1);
  auto grow = [](Line& l, const RunMetrics& m) {
    l.ascent = std::max(l.ascent, m.ascent);
    l.height = std::max(l.height, m.height);
  };
  auto finish = [](Line& l) {
    // Spaces at the end of a line take no room.
    while (!l.glyphs.empty() && l.glyphs.back().space) l.glyphs.pop_back();
    l.width = 0;
    for (const auto& p : l.glyphs) l.width = std::max(l.width, p.x + static_cast<float>(p.glyph->advance));
  };
  float pen = 0;
  // Gives the first line its height before any glyph arrives, so a text that starts with a newline
  // still has a first line of normal height. Empty text has no runs and measures zero.
  if (!runs.empty()) grow(laid.lines.back(), metrics[0]);

  for (size_t k = 0; k < items.size(); ++k) {
    const Item& it = items[k];
    const RunMetrics& m = metrics[it.run];
    const bool bold = runs[it.run].bold;
    Line* line = &laid.lines.back();
    // The new line takes its height from the newline's own run, so blank lines count, and so does
    // the one after a trailing newline.
    if (it.cp == '\n') {
      finish(*line);
      laid.lines.push_back({});
      grow(laid.lines.back(), m);
      pen = 0;
      continue;
    }
    grow(*line, m);
    const int face = faceFor(it.cp);
    // A character no face has is drawn as U+FFFD from the main face, though its own code point
    // stays in the layout.
    const Glyph* g = glyph(face < 0 ? 0 : face, m.px, bold, face < 0 ? U'\uFFFD' : it.cp);
    const float advance = static_cast<float>(g->advance);
    const bool space = isSpace(it.cp);
    // Spaces after a newline are dropped as well; only the first line keeps its indent.
    if (space && line->glyphs.empty() && laid.lines.size() > 1) continue;  // no leading space after a wrap
    // Spaces may run past the edge, since finish() trims them. The first glyph of a line is
    // accepted however wide, or a narrow box would wrap forever.
    if (layout.wrap && maxWidth > 0 && !space && !line->glyphs.empty() && pen + advance > maxWidth) {
      // Carry what follows the last break point to a new line. With none left the word breaks
      // here, or, inside a character (a Thai mark after its letter), at that character's start;
      // a line of one character stays whole.
      size_t cut = 0;
      bool wrap = true;
      // If this character may itself start a line, cut stays 0 and nothing is carried. Otherwise
      // the latest possible start is sought: when the second b of "aa bb" overflows and the first
      // b can start a line, cut is 3, leaving "aa" above and "b" carried down. Index 0 is left out
      // because cutting there would move the whole line.
      if (!breaks.lineStart[k])
        for (size_t j = line->glyphs.size(); j-- > 1;)
          if (line->glyphs[j].canStart) {
            cut = j;
            break;
          }
      // Marked even when the line then stays whole, so that fitting treats this size as too large.
      if (cut == 0 && !breaks.lineStart[k]) {
        laid.brokeWord = true;
        if (!breaks.characterStart[k]) {
          for (size_t j = line->glyphs.size(); j-- > 1 && cut == 0;)
            if (line->glyphs[j].charStart) cut = j;
          wrap = cut > 0;
        }
      }
      if (wrap) {
        std::vector<Placed> carry;
        if (cut > 0) {
          carry.assign(line->glyphs.begin() + static_cast<std::ptrdiff_t>(cut), line->glyphs.end());
          line->glyphs.resize(cut);
        }
        finish(*line);
        laid.lines.push_back({});
        line = &laid.lines.back();
        grow(*line, m);
        // Carried glyphs move to the left edge with their spacing kept: x of 30 and 38 become 0
        // and 8. The pen then goes on after the last of them.
        const float shift = carry.empty() ? 0 : carry.front().x;
        for (auto& p : carry) {
          p.x -= shift;
          line->glyphs.push_back(p);
        }
        pen = carry.empty() ? 0 : carry.back().x + static_cast<float>(carry.back().glyph->advance);
      }
    }
    // The ascent stored is that of the face that draws the glyph, which may differ from the
    // line's; draw() needs both to align them.
    line->glyphs.push_back({it.cp, g, pen, m.color, faceAscent(face < 0 ? 0 : face, m.px, bold), space,
                            breaks.lineStart[k], breaks.characterStart[k]});
    pen += advance;
  }
  finish(laid.lines.back());
  return laid;
}

Vec2 TextRenderer::measure(std::string_view text, float maxWidth, const TextLayout& layout) {
  if (!isOpen()) return {};
  Vec2 size;
  for (const auto& l : layOut(text, maxWidth, layout).lines) {
    size.x = std::max(size.x, l.width);
    size.y += l.height;
  }
  return size;
}

std::vector<std::string> TextRenderer::lineTexts(std::string_view text, float maxWidth,
                                                 const TextLayout& layout) {
  std::vector<std::string> out;
  if (!isOpen()) return out;
  // Gives the text as laid out, so tags and the spaces trimmed at wraps are missing.
  for (const auto& l : layOut(text, maxWidth, layout).lines) {
    std::string s;
    for (const auto& p : l.glyphs) appendUtf8(s, p.cp);
    out.push_back(std::move(s));
  }
  return out;
}

TextFit TextRenderer::fit(std::string_view text, RectF box, const TextLayout& layout) {
  TextFit out;
  if (!isOpen()) return out;
  TextLayout used = layout;
  if (layout.bestFit) used.size = bestFitSize(text, box, layout);
  const Laid laid = layOut(text, box.w, used);
  for (const auto& l : laid.lines) {
    out.size.x = std::max(out.size.x, l.width);
    out.size.y += l.height;
  }
  out.fontSize = used.size;
  out.lines = static_cast<int>(laid.lines.size());
  out.brokeWord = laid.brokeWord;
  constexpr float kSlack = 1;
  // The same one-pixel slack as in bestFitSize, so a size accepted there is also reported as
  // fitting. When even the smallest size was too large, this is false.
  out.fits = !laid.brokeWord && out.size.x <= box.w + kSlack && out.size.y <= box.h + kSlack;
  return out;
}

float TextRenderer::bestFitSize(std::string_view text, RectF box, const TextLayout& layout) {
  const int largest = std::max(1, static_cast<int>(std::floor(layout.size)));
  // A minimum above the wanted size is lowered to it, which leaves a single size to try.
  const int smallest = std::clamp(static_cast<int>(std::ceil(layout.minSize)), 1, largest);
  // The key holds what decides the result: text, box, scale, size range, wrapping and tags. Colour
  // and alignment are left out because they do not change the measured size. A new layout option
  // that affects size must be added here, or stale sizes would come back.
  std::string key(text);
  key += '\x1f' + std::to_string(box.w) + 'x' + std::to_string(box.h) + '@' + std::to_string(layout.scale) +
         ':' + std::to_string(largest) + '-' + std::to_string(smallest) + (layout.wrap ? "w" : "") +
         (layout.richText ? "r" : "");
  if (auto it = fitSizes_.find(key); it != fitSizes_.end()) return it->second;
  auto fitsAt = [&](int size) {
    TextLayout l = layout;
    l.size = static_cast<float>(size);
    const Laid laid = layOut(text, box.w, l);
    float w = 0, h = 0;
    for (const auto& line : laid.lines) {
      w = std::max(w, line.width);
      h += line.height;
    }
    return !laid.brokeWord && w <= box.w + 1 && h <= box.h + 1;
  };
  // The largest size that fits: sizes fit from some size downwards.
  int lo = smallest, hi = largest, best = smallest;
  // With sizes 10 to 20 where 16 is the largest that fits: 15 fits, 18 does not, 16 fits, 17 does
  // not, and best is 16. If nothing fits, best stays at the smallest size.
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    if (fitsAt(mid)) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  if (fitSizes_.size() >= 4096) fitSizes_.clear();  // counters change every second: start again
  fitSizes_.emplace(std::move(key), static_cast<float>(best));
  return static_cast<float>(best);
}

void TextRenderer::draw(Painter& painter, std::string_view text, RectF box, const TextLayout& layout) {
  if (!isOpen() || text.empty()) return;
  TextLayout used = layout;
  if (layout.bestFit) used.size = bestFitSize(text, box, layout);
  const Laid laid = layOut(text, box.w, used);
  float total = 0;
  for (const auto& l : laid.lines) total += l.height;
  float y = box.y;
  // Text taller than the box spills evenly at both ends: 30 in a box of 20 starts 5 above it.
  if (layout.vertical == VAlign::Middle) y += (box.h - total) * 0.5f;
  if (layout.vertical == VAlign::Bottom) y += box.h - total;
  for (const auto& l : laid.lines) {
    float x = box.x;
    if (layout.horizontal == HAlign::Center) x += (box.w - l.width) * 0.5f;
    if (layout.horizontal == HAlign::Right) x += box.w - l.width;
    // Advances and offsets are whole numbers, so rounding the line's start puts each of its glyphs
    // on whole pixels, provided the painter adds no shift or scale.
    x = std::round(x);
    // One baseline for the line, whichever face and size drew each glyph.
    const float baseline = std::round(y) + static_cast<float>(l.ascent);
    for (const auto& p : l.glyphs) {
      if (!p.glyph->texture) continue;
      // With a line ascent of 20 and a fallback face's 15, the glyph's box starts 5 pixels lower
      // and the baselines meet.
      const float gy = baseline - static_cast<float>(p.ascent);
      painter.drawTexture(p.glyph->texture, nullptr,
                          {x + p.x + static_cast<float>(p.glyph->offsetX), gy,
                           static_cast<float>(p.glyph->width), static_cast<float>(p.glyph->height)},
                          p.color, p.glyph->pixels);
    }
    y += l.height;
  }
}

}  // namespace engine::window
