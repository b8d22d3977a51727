/*
 * Reads a JSON document into animations made of timed key poses, then answers questions about them
 * by name and time. load() clears the old contents and runs its read steps in a fixed order, since
 * poses feed the animations and the default, names and prefixes are checked against the animations
 * already read. On the query side pose() goes through resolve() and find() to an animation, whose
 * sample() picks two neighbouring keys and mixes them with blend(). Reading and blending walk the
 * same field tables, so both always cover the same set of pose members.
 */
#include "battle/look/pose_library.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace battle::look {

namespace {

using Json = nlohmann::json;
using engine::clamp01;
using engine::lerp;

// Ties a JSON member to the Pose float it fills, so one loop can serve both readPose() and
// blend().
struct Field {
  const char* key;
  float Pose::*member;
};
// A Pose float missing from this table and the pair table would be refused by readPose() as
// unknown, and blend() would keep its value from the first pose.
constexpr Field kScalarFields[] = {
    {"lean", &Pose::lean},         {"head", &Pose::head}, {"aura", &Pose::aura},
    {"handGlow", &Pose::handGlow}, {"beam", &Pose::beam}, {"spin", &Pose::spin},
};
// Two floats written in JSON as one array: first is element 0, the upper segment, and second is
// element 1, the lower one.
struct PairField {
  const char* key;
  float Pose::*first;
  float Pose::*second;
};
constexpr PairField kPairFields[] = {
    {"armFront", &Pose::frontUpperArm, &Pose::frontForearm},
    {"armBack", &Pose::backUpperArm, &Pose::backForearm},
    {"legFront", &Pose::frontThigh, &Pose::frontShin},
    {"legBack", &Pose::backThigh, &Pose::backShin},
};

// Accepts finite JSON numbers. out may be overwritten even when the result is false, so callers
// must drop the value on failure.
bool number(const Json& j, float& out) {
  if (!j.is_number()) return false;
  out = j.get<float>();
  return std::isfinite(out);
}

// Applies the members of a pose object over a base pose; unknown members are errors so typos show.
bool readPose(const Json& j, const std::map<std::string, Pose>& named, Pose& pose, std::string& error) {
  if (!j.is_object()) {
    error = "a pose must be an object";
    return false;
  }
  // The base is copied before the other members are read because it replaces the whole pose;
  // copied later, it would wipe out overrides already applied. named must therefore already hold
  // the base.
  if (auto from = j.find("from"); from != j.end()) {
    auto it = from->is_string() ? named.find(from->get<std::string>()) : named.end();
    if (it == named.end()) {
      error = "unknown base pose " + from->dump();
      return false;
    }
    pose = it->second;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (key == "from") continue;
    bool done = false;
    // The hip is a Vec2, so it cannot go through the float tables and is handled by itself.
    if (key == "hip") {
      float x, y;
      if (!it->is_array() || it->size() != 2 || !number((*it)[0], x) || !number((*it)[1], y)) {
        error = "\"hip\" needs [x, y]";
        return false;
      }
      pose.hip = {x, y};
      done = true;
    }
    for (const auto& f : kScalarFields)
      if (key == f.key) {
        if (!number(*it, pose.*(f.member))) {
          error = "\"" + key + "\" needs a number";
          return false;
        }
        done = true;
      }
    for (const auto& f : kPairFields)
      if (key == f.key) {
        if (!it->is_array() || it->size() != 2 || !number((*it)[0], pose.*(f.first)) ||
            !number((*it)[1], pose.*(f.second))) {
          error = "\"" + key + "\" needs [upper, lower] angles";
          return false;
        }
        done = true;
      }
    if (!done) {
      error = "unknown pose member \"" + key + "\"";
      return false;
    }
  }
  return true;
}

// Eases t over 0..1 with zero slope at both ends, so motion slows into and out of each key. For
// example 0.25 gives 0.0625 * 2.5 = 0.156, while 0.5 stays 0.5.
float smooth(float t) {
  return t * t * (3 - 2 * t);
}

// "#rrggbb" or "#rrggbbaa".
std::optional<Color> hexColor(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // Alpha starts at 1 and keeps that value when the text has only six digits.
  float c[4] = {0, 0, 0, 1};
  // i steps over digit pairs while k counts channels. The length check above keeps k at 3 or less
  // and each pair whole: "#ff8000" gives 255, 128 and 0, so 1, 0.502 and 0.
  for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
    unsigned v = 0;
    for (char ch : text.substr(i, 2)) {
      int d = ch >= '0' && ch <= '9'   ? ch - '0'
              : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
              : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                       : -1;
      if (d < 0) return std::nullopt;
      v = v * 16 + static_cast<unsigned>(d);
    }
    c[k] = static_cast<float>(v) / 255.0f;
  }
  return Color{c[0], c[1], c[2], c[3]};
}

}  // namespace

// Angles are mixed as plain numbers, not along the shorter arc: halfway from 350 to 10 degrees is
// 180, not 0. Key poses should therefore use values that run the intended way round. t is used as
// given; sample() passes it already eased.
Pose blend(const Pose& a, const Pose& b, float t) {
  Pose p = a;
  p.hip = {lerp(a.hip.x, b.hip.x, t), lerp(a.hip.y, b.hip.y, t)};
  for (const auto& f : kScalarFields) p.*(f.member) = lerp(a.*(f.member), b.*(f.member), t);
  for (const auto& f : kPairFields) {
    p.*(f.first) = lerp(a.*(f.first), b.*(f.first), t);
    p.*(f.second) = lerp(a.*(f.second), b.*(f.second), t);
  }
  return p;
}

Pose PoseAnimation::sample(float t) const {
  if (keys.empty()) return {};
  // NaN or infinity would fail the time comparisons below, so such a time counts as the start.
  if (!std::isfinite(t)) t = 0;
  // Subtracting the floor wraps negative times too: 1.25 becomes 0.25 and -0.25 becomes 0.75. A
  // loop sampled at exactly 1 is back at 0.
  t = loop ? t - std::floor(t) : clamp01(t);
  // With one key there is nothing to blend. A one-shot animation holds its first pose until that
  // key's time, whereas a loop is then still closing from its last key.
  if (keys.size() == 1 || (!loop && t <= keys.front().time)) return keys.front().pose;
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    const Key& a = keys[i];
    const Key& b = keys[i + 1];
    if (t >= a.time && t <= b.time) {
      float span = b.time - a.time;
      // Two keys may share a time to make a sudden jump; the span test avoids dividing by zero
      // there. With keys at 0, 0.5, 0.5 and 1, the time 0.5 still shows the first of the twins,
      // and any later time starts from the second.
      return blend(a.pose, b.pose, span > 1e-6f ? smooth((t - a.time) / span) : 1.0f);
    }
  }
  const Key& last = keys.back();
  if (!loop) return last.pose;
  // A loop closes from its last key back to its first.
  const Key& first = keys.front();
  // The gap runs over the end of the cycle. With the last key at 0.8 and the first at 0.1 it is
  // 0.3 long: t = 0.9 lies 0.1 into it, and t = 0.05 lies 0.25 into it.
  float span = (1.0f - last.time) + first.time;
  float into = t >= last.time ? t - last.time : t + (1.0f - last.time);
  return blend(last.pose, first.pose, span > 1e-6f ? smooth(clamp01(into / span)) : 1.0f);
}

// Everything is reset first, so a second load never mixes with the first. The previous contents
// are gone even when this returns false.
bool PoseLibrary::load(const Json& data, std::string& error) {
  animations_.clear();
  names_.clear();
  prefixes_.clear();
  skins_.clear();
  // These lengths are the defaults and also the list of names that "limbs" may override.
  limbs_ = {{"torso", 0.30f},   {"neck", 0.04f},  {"head", 0.075f}, {"upperArm", 0.15f},
            {"forearm", 0.14f}, {"thigh", 0.24f}, {"shin", 0.24f}};
  default_ = "idle";
  worldHeight_ = 110;
  if (!data.is_object()) {
    error = "the pose library must be a JSON object";
    return false;
  }
  std::map<std::string, Pose> named;
  // The chain stops at the first failing step, so error keeps that step's message. named lives
  // only for this call, because each animation key stores its own full copy of a pose.
  return readLimbs(data, error) && readWorldHeight(data, error) && readPoses(data, named, error) &&
         readAnimations(data, named, error) && readDefault(data, error) && readNames(data, error) &&
         readPrefixes(data, error) && readSkins(data, error);
}

// A missing "limbs", or one that is not an object, keeps the defaults. Entries may be partial, but
// each must use a known name and a length above zero.
bool PoseLibrary::readLimbs(const Json& data, std::string& error) {
  auto l = data.find("limbs");
  if (l == data.end() || !l->is_object()) return true;
  for (auto it = l->begin(); it != l->end(); ++it) {
    float v;
    if (!limbs_.count(it.key()) || !number(*it, v) || v <= 0) {
      error = "limbs: bad entry \"" + it.key() + "\"";
      return false;
    }
    limbs_[it.key()] = v;
  }
  return true;
}

bool PoseLibrary::readWorldHeight(const Json& data, std::string& error) {
  auto wh = data.find("worldHeight");
  if (wh == data.end()) return true;
  float v = 0;
  if (!number(*wh, v) || v <= 0) {
    error = "\"worldHeight\" must be a positive number";
    return false;
  }
  worldHeight_ = v;
  return true;
}

bool PoseLibrary::readPoses(const Json& data, std::map<std::string, Pose>& named, std::string& error) const {
  auto poses = data.find("poses");
  if (poses == data.end()) return true;
  if (!poses->is_object()) {
    error = "\"poses\" must be an object";
    return false;
  }
  // A pose may build on another; resolve in rounds since object members come unordered.
  std::vector<std::string> pending;
  for (auto it = poses->begin(); it != poses->end(); ++it) pending.push_back(it.key());
  // Each round reads the poses whose base is ready. If a builds on b and b on c, the first round
  // reads c, the next b and the last a.
  while (!pending.empty()) {
    size_t before = pending.size();
    for (auto it = pending.begin(); it != pending.end();) {
      const Json& j = (*poses)[*it];
      auto from = j.is_object() ? j.find("from") : j.end();
      // Waits only for a base that this document defines but that has not been read yet. A base
      // found nowhere falls through to readPose(), which reports it as unknown instead of as a
      // loop.
      if (from != j.end() && from->is_string() && !named.count(from->get<std::string>()) &&
          poses->contains(from->get<std::string>())) {
        ++it;
        continue;
      }
      Pose p;
      if (!readPose(j, named, p, error)) {
        error = "poses." + *it + ": " + error;
        return false;
      }
      named[*it] = p;
      it = pending.erase(it);
    }
    // A round that removed nothing can never make progress later, so the remaining poses wait on
    // each other, or one names itself.
    if (pending.size() == before) {
      error = "poses." + pending.front() + ": its \"from\" chain loops";
      return false;
    }
  }
  return true;
}

bool PoseLibrary::readAnimations(const Json& data, const std::map<std::string, Pose>& named,
                                 std::string& error) {
  auto anims = data.find("animations");
  if (anims == data.end() || !anims->is_object() || anims->empty()) {
    error = "\"animations\" must be a non-empty object";
    return false;
  }
  for (auto it = anims->begin(); it != anims->end(); ++it) {
    PoseAnimation a;
    a.name = it.key();
    const Json& j = *it;
    std::string where = "animations." + a.name;
    if (!j.is_object() || !j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) {
      error = where + ": needs a non-empty \"keys\" array";
      return false;
    }
    if (j.contains("loop")) {
      if (!j["loop"].is_boolean()) {
        error = where + ": \"loop\" must be true or false";
        return false;
      }
      a.loop = j["loop"].get<bool>();
    }
    for (const auto& k : j["keys"]) {
      float t = 0;
      if (!k.is_object() || !k.contains("t") || !number(k["t"], t) || t < 0 || t > 1) {
        error = where + ": each key needs a time \"t\" from 0 to 1";
        return false;
      }
      // A key is a pose object with its time, and "pose" naming the pose it starts from.
      Json body = k;
      // readPose() refuses members it does not know, so the time has to leave the copy first.
      body.erase("t");
      if (body.contains("pose")) {
        if (!body["pose"].is_string()) {
          error = where + ": \"pose\" names a pose";
          return false;
        }
        // Renaming "pose" to "from" lets readPose() do the lookup, with the key's other members as
        // overrides. If a key has both, "pose" wins.
        body["from"] = body["pose"];
        body.erase("pose");
      }
      Pose p;
      if (!readPose(body, named, p, error)) {
        error = where + " at t=" + std::to_string(t) + ": " + error;
        return false;
      }
      // sample() scans neighbouring keys in order and relies on this. Equal times pass, since they
      // make a jump.
      if (!a.keys.empty() && t < a.keys.back().time) {
        error = where + ": key times must not decrease";
        return false;
      }
      a.keys.push_back({t, p});
    }
    animations_[a.name] = std::move(a);
  }
  return true;
}

bool PoseLibrary::readDefault(const Json& data, std::string& error) {
  auto d = data.find("default");
  if (d == data.end()) {
    // Without a "default" member, "idle" is used if it exists, else the first animation in name
    // order. begin() is valid because readAnimations() refuses an empty set.
    if (!animations_.count(default_)) default_ = animations_.begin()->first;
    return true;
  }
  if (!d->is_string() || !animations_.count(d->get<std::string>())) {
    error = "\"default\" must name an animation";
    return false;
  }
  default_ = d->get<std::string>();
  return true;
}

bool PoseLibrary::readNames(const Json& data, std::string& error) {
  auto n = data.find("names");
  if (n == data.end()) return true;
  if (!n->is_object()) {
    error = "\"names\" must be an object";
    return false;
  }
  for (auto it = n->begin(); it != n->end(); ++it) {
    // Checking the target here is what lets find() call at() without it throwing. The target must
    // be an animation's own name, not another alias.
    if (!it->is_string() || !animations_.count(it->get<std::string>())) {
      error = "names." + it.key() + ": must name an animation of the library";
      return false;
    }
    names_[it.key()] = it->get<std::string>();
  }
  return true;
}

bool PoseLibrary::readPrefixes(const Json& data, std::string& error) {
  auto p = data.find("prefixes");
  if (p == data.end()) return true;
  if (!p->is_array()) {
    error = "\"prefixes\" must be an array of [prefix, animation]";
    return false;
  }
  for (const auto& e : *p) {
    if (!e.is_array() || e.size() != 2 || !e[0].is_string() || !e[1].is_string() ||
        !animations_.count(e[1].get<std::string>())) {
      error = "prefixes: each entry is [prefix, animation of the library], got " + e.dump();
      return false;
    }
    // Document order is kept, and find() uses it to settle ties.
    prefixes_.emplace_back(e[0].get<std::string>(), e[1].get<std::string>());
  }
  return true;
}

bool PoseLibrary::readSkins(const Json& data, std::string& error) {
  auto s = data.find("skins");
  if (s == data.end() || !s->is_object()) return true;
  struct Part {
    const char* key;
    Color SkinColors::*member;
  };
  static constexpr Part kParts[] = {{"body", &SkinColors::body},
                                    {"outline", &SkinColors::outline},
                                    {"accent", &SkinColors::accent},
                                    {"aura", &SkinColors::aura}};
  for (auto it = s->begin(); it != s->end(); ++it) {
    // Colours a skin leaves out come from the SkinColors defaults, not from the skin named
    // "default".
    SkinColors c;
    for (const Part& part : kParts) {
      if (!it->contains(part.key)) continue;
      const Json& v = (*it)[part.key];
      auto col = v.is_string() ? hexColor(v.get<std::string>()) : std::nullopt;
      if (!col) {
        error = "skins." + it.key() + "." + part.key + ": needs a colour like \"#ffcc00\"";
        return false;
      }
      c.*(part.member) = *col;
    }
    skins_[it.key()] = c;
  }
  return true;
}

const PoseAnimation* PoseLibrary::find(const std::string& name) const {
  if (auto it = names_.find(name); it != names_.end()) return &animations_.at(it->second);
  // The longest matching prefix wins, so "Atk_Combo_3-" can refine "Atk_Combo_".
  const std::string* best = nullptr;
  // Starting at 0 and comparing with >= lets an empty prefix act as a catch-all, and makes the
  // later of two identical prefixes win.
  size_t bestLength = 0;
  for (const auto& [prefix, anim] : prefixes_)
    if (name.starts_with(prefix) && prefix.size() >= bestLength) {
      best = &anim;
      bestLength = prefix.size();
    }
  if (best) return &animations_.at(*best);
  // Tried last, so an alias or a matching prefix can redirect a name that is also an animation of
  // the library.
  if (auto it = animations_.find(name); it != animations_.end()) return &it->second;
  return nullptr;
}

const PoseAnimation& PoseLibrary::resolve(const std::string& name) const {
  if (const PoseAnimation* a = find(name)) return *a;
  if (auto it = animations_.find(default_); it != animations_.end()) return it->second;
  // Reached while no default animation exists, as before the first load; it holds a single
  // standing pose. The returned reference must not be kept across load(), which clears the
  // animations.
  return fallback_;
}

Pose PoseLibrary::pose(const std::string& name, float t) const {
  return resolve(name).sample(t);
}

SkinColors PoseLibrary::skin(const std::string& name) const {
  if (auto it = skins_.find(name); it != skins_.end()) return it->second;
  SkinColors c;
  if (auto it = skins_.find("default"); it != skins_.end()) c = it->second;
  if (name.empty() || name == "default") return c;
  // An unnamed skin still gets a stable colour of its own: a hue from the name's hash.
  std::uint32_t h = 2166136261u;
  // Unsigned char keeps bytes above 127 from turning negative, so a name hashes alike on every
  // platform; the unsigned overflow wraps by definition.
  for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
  // The hue runs from 0 to just under 6, one unit for each sixth of the colour circle. A remainder
  // of 90 gives 1.5, x = 0.5 and the colour (0.5, 1, 0).
  float hue = static_cast<float>(h % 360) / 60.0f;
  float x = 1 - std::fabs(std::fmod(hue, 2.0f) - 1);
  Color rgb = hue < 1   ? Color{1, x, 0, 1}
              : hue < 2 ? Color{x, 1, 0, 1}
              : hue < 3 ? Color{0, 1, x, 1}
              : hue < 4 ? Color{0, x, 1, 1}
              : hue < 5 ? Color{x, 0, 1, 1}
                        : Color{1, 0, x, 1};
  // Only accent and aura take the derived hue, paled towards white, the aura more so; body and
  // outline stay as in the default skin.
  c.accent = lerp(rgb, Color::white(), 0.15f);
  c.aura = lerp(rgb, Color::white(), 0.35f);
  return c;
}

float PoseLibrary::limb(const std::string& part) const {
  auto it = limbs_.find(part);
  // An unknown part gets a middling length instead of an error, so a misspelt name at a call shows
  // only in the drawing.
  return it == limbs_.end() ? 0.2f : it->second;
}

}  // namespace battle::look
