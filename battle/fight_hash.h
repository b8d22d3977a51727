#pragma once
// The fight's state hash: every mutable value of a fight is fed to one hasher in a fixed order,
// so two runs that agree give the same number at every frame and the first frame they differ
// shows where a hidden state or a stray draw crept in.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/math.h"

namespace battle {

class FightHasher {
 public:
  void add(std::uint64_t v) {
    // splitmix-style mixing per word: cheap, and a change anywhere moves every later bit.
    h_ ^= v + 0x9e3779b97f4a7c15ull + (h_ << 6) + (h_ >> 2);
    h_ *= 0xbf58476d1ce4e5b9ull;
    h_ ^= h_ >> 31;
  }
  void add(std::int64_t v) { add(static_cast<std::uint64_t>(v)); }
  void add(int v) { add(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
  void add(bool v) { add(static_cast<std::uint64_t>(v ? 1 : 0)); }
  void add(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    add(static_cast<std::uint64_t>(bits));
  }
  void add(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    add(bits);
  }
  void add(engine::Vec2 v) {
    add(v.x);
    add(v.y);
  }
  void add(engine::Vec3 v) {
    add(v.x);
    add(v.y);
    add(v.z);
  }
  void add(std::string_view s) {
    std::uint64_t f = 1469598103934665603ull;  // FNV-1a of the text, then mixed as one word
    for (unsigned char c : s) f = (f ^ c) * 1099511628211ull;
    add(f);
  }
  void add(const char* s) { add(std::string_view(s)); }
  template <typename E>
  requires std::is_enum_v<E>
  void add(E e) { add(static_cast<std::uint64_t>(static_cast<std::int64_t>(e))); }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0x84222325cbf29ce4ull;
};

}  // namespace battle
