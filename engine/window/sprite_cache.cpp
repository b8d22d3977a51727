/*
 * Finds pictures by name, makes textures of them and remembers the outcome, including the lack of
 * a picture, so the disk is searched once per name. An entry gets its placeholder colour and label
 * first; if a file is then found, size and nine-slice borders are added, and the size is passed on
 * to the UI. A second map owns baked placeholder drawings and frees them when they are replaced,
 * when the map is emptied or when the cache goes.
 */
#include "engine/window/sprite_cache.h"

#include <SDL_image.h>

#include <cctype>
#include <cmath>
#include <filesystem>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/graphic.h"

namespace engine::window {

// The renderer must outlive the cache: SDL_DestroyRenderer frees its textures, which would leave
// dead pointers here.
SpriteCache::~SpriteCache() {
  for (auto& [name, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  dropBaked();
}

void SpriteCache::dropBaked() {
  for (auto& [key, b] : baked_) {
    SDL_DestroyTexture(b.texture);
    if (b.pixels) SDL_FreeSurface(b.pixels);
  }
  baked_.clear();
}

// The pointer holds until keepBaked replaces this key or empties the map.
const SpriteCache::Baked* SpriteCache::baked(const std::string& key) const {
  auto it = baked_.find(key);
  return it == baked_.end() ? nullptr : &it->second;
}

void SpriteCache::keepBaked(const std::string& key, SDL_Texture* texture, SDL_Surface* pixels) {
  // Animated sizes would grow this without end; start again.
  if (baked_.size() >= 1024) dropBaked();
  // The earlier drawing is destroyed, so the new texture and pixels must not be the ones already
  // kept under this key.
  if (auto it = baked_.find(key); it != baked_.end()) {
    SDL_DestroyTexture(it->second.texture);
    if (it->second.pixels) SDL_FreeSurface(it->second.pixels);
  }
  baked_[key] = {texture, pixels};
}

Color SpriteCache::colorFor(const std::string& name) {
  // FNV-1a over the name's bytes. std::hash would not promise the same value, and so the same
  // colour, with every library.
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  // Hue from the hash; soft saturation and high value keep placeholders calm and readable.
  float hue = static_cast<float>(h % 360) / 60.0f;
  // Saturation runs from 0.45 to 0.64 and uses higher hash bits than a plain remainder would
  // favour, so names of similar hue can still differ.
  float s = 0.45f + static_cast<float>((h >> 12) % 20) / 100.0f, v = 0.82f;
  // HSV to RGB: c is the span between the strongest and weakest channel, x the middle one, m the
  // floor added to all. With s = 0.5 and hue 1.5, c and m are 0.41 and x is 0.205, giving (0.615,
  // 0.82, 0.41).
  float c = v * s, x = c * (1 - std::fabs(std::fmod(hue, 2.0f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  return {r + m, g + m, b + m, 1};
}

std::string SpriteCache::labelFor(const std::string& name) {
  std::string leaf =
      name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
  // Leading separators vanish and repeated ones become one space: ui/icon__gold-coin turns into
  // "icon gold coin", and its 14 characters are then cut to "icon gold c.".
  std::string out;
  for (char ch : leaf) {
    if (ch == '_' || ch == '-' || ch == ' ') {
      if (!out.empty() && out.back() != ' ') out += ' ';
      continue;
    }
    out += ch;
  }
  if (out.size() > 12) out = out.substr(0, 11) + ".";
  return out;
}

namespace {

// Borders of the pictures in a folder: { "panel": [left, bottom, right, top], ... } in pixels.
void readBorder(Resources& res, const std::string& picture, SpriteCache::Entry& e) {
  const size_t slash = picture.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : picture.substr(0, slash + 1);
  const std::string leaf = slash == std::string::npos ? picture : picture.substr(slash + 1);
  const std::string table = folder + "slices";
  if (!res.exists(table)) return;
  auto json = res.loadJson(table);
  if (!json || !json->is_object()) return;
  auto it = json->find(leaf);
  if (it == json->end()) return;
  if (!it->is_array() || it->size() != 4) {
    log::warning("window: " + table + ": the borders of " + leaf +
                 " are not four numbers; it stretches whole");
    return;
  }
  for (size_t i = 0; i < 4; ++i) {
    const auto& v = (*it)[i];
    const float px = v.is_number() ? v.get<float>() : -1;
    // A border may take at most half its side, so opposite borders cannot overlap: 32 for a width
    // of 64. Even indexes are left and right. The negated test also catches NaN and the -1 given
    // to non-numbers.
    if (!(px >= 0) || px * 2 > static_cast<float>(i % 2 == 0 ? e.width : e.height)) {
      log::warning("window: " + table + ": a border of " + leaf +
                   " does not fit the picture; it stretches whole");
      // Clears borders stored in earlier rounds, so a half-read set is never used.
      for (float& b : e.border) b = 0;
      return;
    }
    e.border[i] = px;
  }
}

}  // namespace

const SpriteCache::Entry& SpriteCache::get(Engine& engine, const std::string& name) {
  // Entries are not erased while the cache lives and unordered_map keeps them in place as it
  // grows, so returned references stay valid.
  if (auto it = entries_.find(name); it != entries_.end()) return it->second;
  Entry e;
  e.placeholder = colorFor(name);
  e.label = labelFor(name);
  Resources& res = engine.resources();
  for (const std::string& candidate : {name, "sprites/" + name}) {
    if (!Resources::validPath(candidate)) continue;
    std::error_code ec;
    std::string file = res.root() + "/" + candidate + ".png";
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) {
      log::warning("window: sprite " + name + " could not be read (" + IMG_GetError() +
                   "); drawing a placeholder");
      // An unreadable file ends the search: the second path is not tried, and the placeholder is
      // cached.
      break;
    }
    e.texture = SDL_CreateTextureFromSurface(renderer_, s);
    e.width = s->w;
    e.height = s->h;
    SDL_FreeSurface(s);
    readBorder(res, candidate, e);
    if (e.texture) {
      SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
      SpriteSizes::of(engine).set(name, {static_cast<float>(e.width), static_cast<float>(e.height)});
    }
    break;
  }
  return entries_.emplace(name, std::move(e)).first->second;
}

}  // namespace engine::window
