#pragma once
// The stick-figure pose library: which key poses an animation passes through, read from JSON
// (assets/poses/fighter.json), so a fighter's look changes without code.
//
// A pose is a set of joint angles in degrees. Limb angles are relative to their parent with 0
// pointing straight down and positive angles turning towards the way the fighter faces; the
// torso's lean is from the vertical, positive leaning forward. Lengths are fractions of the
// figure's standing height.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace battle::look {

using engine::Color;
using engine::Vec2;

struct Pose {
  /// Hip offset: x forward of the feet point, y the height of the lowest foot above the ground
  /// (0 stands on it; negative sinks the hip, for a fighter lying down).
  Vec2 hip{0, 0};
  float lean = 0;  ///< torso from the vertical
  float head = 0;  ///< head tilt relative to the torso
  float frontUpperArm = 10, frontForearm = 20;
  float backUpperArm = -10, backForearm = 20;
  float frontThigh = 5, frontShin = -5;
  float backThigh = -5, backShin = -5;
  float aura = 0;      ///< 0..1: energy aura around the body
  float handGlow = 0;  ///< 0..1: an energy ball in the front hand
  float beam = 0;      ///< 0..1: how far the beam reaches from the front hand
  float spin = 0;      ///< whole-body rotation (knock-back tumbles)
};

/// Linear blend of every field.
Pose blend(const Pose& a, const Pose& b, float t);

struct PoseAnimation {
  std::string name;
  bool loop = false;
  struct Key {
    float time;  ///< 0..1, normalised
    Pose pose;
  };
  std::vector<Key> keys;  ///< sorted by time, at least one
  /// The pose at normalised time t (wrapped for loops, clamped otherwise), eased between keys.
  Pose sample(float t) const;
};

struct SkinColors {
  Color body{0.95f, 0.95f, 0.98f, 1};
  Color outline{0.08f, 0.08f, 0.12f, 1};
  Color accent{1, 0.8f, 0.2f, 1};  ///< belt, head band
  Color aura{1, 0.85f, 0.3f, 1};
};

class PoseLibrary {
 public:
  using Json = nlohmann::json;
  /// Reads the library; false with an error naming the entry when the data is bad.
  bool load(const Json& data, std::string& error);
  bool loaded() const { return !animations_.empty(); }

  /// The animation an animation name plays: exact names first, then prefixes, then the
  /// library's own names; none when nothing matches.
  const PoseAnimation* find(const std::string& animationName) const;
  /// find(), falling back to the default animation.
  const PoseAnimation& resolve(const std::string& animationName) const;
  Pose pose(const std::string& animationName, float normalisedTime) const;

  /// A skin's colours: from the table when named there, else derived from the name.
  SkinColors skin(const std::string& skinName) const;

  const std::map<std::string, PoseAnimation>& animations() const { return animations_; }
  float limb(const std::string& part) const;  ///< segment length by name ("upperArm", "shin", …)
  /// A skeleton's standing height in world units at a scale of 1.
  float worldHeight() const { return worldHeight_; }

 private:
  // The steps of load(), in order; each reads one member of the document.
  bool readLimbs(const Json& data, std::string& error);
  bool readWorldHeight(const Json& data, std::string& error);
  bool readPoses(const Json& data, std::map<std::string, Pose>& named, std::string& error) const;
  bool readAnimations(const Json& data, const std::map<std::string, Pose>& named, std::string& error);
  bool readDefault(const Json& data, std::string& error);
  bool readNames(const Json& data, std::string& error);
  bool readPrefixes(const Json& data, std::string& error);
  bool readSkins(const Json& data, std::string& error);

  std::map<std::string, PoseAnimation> animations_;
  std::map<std::string, std::string> names_;
  std::vector<std::pair<std::string, std::string>> prefixes_;
  std::map<std::string, SkinColors> skins_;
  std::map<std::string, float> limbs_;
  std::string default_ = "idle";
  float worldHeight_ = 110;
  PoseAnimation fallback_{"", true, {{0, Pose{}}}};
};

}  // namespace battle::look
