#pragma once
// Text with SDL_ttf: DejaVu Sans first, then a Thai and a Japanese font for code points it lacks.
// Glyphs are rendered once per (font, pixel size, code point) into white textures and tinted
// when drawn, so a text that changes every frame (a timer, a counter) costs no rasterising.
// Lines break where ICU's rules allow (text_breaks.h), never inside a word while a break exists
// elsewhere; every run of a line sits on one baseline, whichever font draws it; a text marked
// best fit shrinks, down to a minimum size, until it fits its box.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/window/painter.h"

namespace engine::window {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextLayout {
  float size = 24;  ///< font pixels, before the scale
  float scale = 1;  ///< canvas scale factor
  Color color = Color::white();
  HAlign horizontal = HAlign::Left;
  VAlign vertical = VAlign::Top;
  bool wrap = true;
  bool richText = true;
  /// Shrink from size down to minSize (font pixels before the scale, whole steps) until the text
  /// fits its box without a word broken; at minSize it is drawn however it falls.
  bool bestFit = false;
  float minSize = 10;
};

/// How a text lays out in a box.
struct TextFit {
  Vec2 size;           ///< of the laid-out text, pixels
  float fontSize = 0;  ///< the size used (below the layout's own with best fit), before the scale
  int lines = 0;
  bool brokeWord = false;  ///< a line had to break inside a word (no break point was left)
  bool fits = false;       ///< within the box (a pixel of slack), no word broken
};

class TextRenderer {
 public:
  TextRenderer() = default;
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  /// Finds the fonts under the given folders (recursively); false when not even the main font exists.
  bool open(SDL_Renderer* renderer, const std::vector<std::string>& fontFolders = {"/usr/share/fonts"});
  bool isOpen() const { return !faces_.empty() && !faces_[0].file.empty(); }
  /// The font files found, main font first (empty entries for missing fallbacks).
  std::vector<std::string> fontFiles() const;

  /// Draws the text inside box (pixels, top-left origin), wrapped and aligned.
  void draw(Painter& painter, std::string_view text, RectF box, const TextLayout& layout);
  /// Width and height of the laid-out text (wrapped at maxWidth when wrapping; <= 0: no limit).
  Vec2 measure(std::string_view text, float maxWidth, const TextLayout& layout);
  /// The layout the text gets in the box (the size best fit picks, when asked for).
  TextFit fit(std::string_view text, RectF box, const TextLayout& layout);
  /// The lines the text falls into at maxWidth, as UTF-8 (rich-text tags gone, spaces at the
  /// ends of wrapped lines dropped).
  std::vector<std::string> lineTexts(std::string_view text, float maxWidth, const TextLayout& layout);

  size_t cachedGlyphs() const { return glyphs_.size(); }
  /// Which face draws a code point: 0 main, 1 Thai, 2 Japanese; -1 none has it (a box is drawn).
  int faceFor(char32_t cp);

 private:
  struct Face {
    std::string file;
    long index = 0;  // face inside a collection file
    bool tried = false;
    std::unordered_map<int, TTF_Font*> sizes;  // by pixel size x 2 + bold
  };
  struct Glyph {
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;  // the texture's pixels, for painters that draw directly
    int width = 0, height = 0;
    int offsetX = 0;  // left edge of the texture relative to the pen
    int advance = 0;
  };
  struct Placed {
    char32_t cp;
    const Glyph* glyph;
    float x;  // pen x from the line's start
    Color color;
    int ascent;  // of the face that drew the glyph: its texture's baseline from the top
    bool space;
    bool canStart;   // a line may begin here
    bool charStart;  // begins a character (a forced break keeps marks with their letter)
  };
  struct Line {
    std::vector<Placed> glyphs;
    float width = 0;
    float height = 0;
    int ascent = 0;  // the main face's: the line's baseline from its top
  };
  struct Laid {
    std::vector<Line> lines;
    bool brokeWord = false;
  };

  TTF_Font* font(int face, int pixelSize, bool bold);
  const Glyph* glyph(int face, int pixelSize, bool bold, char32_t cp);
  int faceAscent(int face, int pixelSize, bool bold);
  Laid layOut(std::string_view text, float maxWidth, const TextLayout& layout);
  float bestFitSize(std::string_view text, RectF box, const TextLayout& layout);

  SDL_Renderer* renderer_ = nullptr;
  std::vector<Face> faces_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::unordered_map<char32_t, int> faceOf_;
  std::unordered_map<std::string, float> fitSizes_;  // best-fit answers by text, box and layout
};

}  // namespace engine::window
