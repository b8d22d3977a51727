/*
 * Hands out ids from one process-wide table in which an index is reused but its generation moves
 * on, so an id kept after its object has gone no longer matches.
 */
#include "engine/handle.h"

#include <vector>

namespace engine::registry {
namespace {
struct Slots {
  std::vector<std::uint32_t> generation{0};  // slot 0 is never used
  std::vector<bool> live{false};
  std::vector<std::uint32_t> freeList;
};
Slots& slots() {
  static Slots s;
  return s;
}
}  // namespace

ObjectId issue() {
  Slots& s = slots();
  std::uint32_t index;
  if (!s.freeList.empty()) {
    index = s.freeList.back();
    s.freeList.pop_back();
  } else {
    index = static_cast<std::uint32_t>(s.generation.size());
    s.generation.push_back(0);
    s.live.push_back(false);
  }
  // Slot 5 issued at generation 1 and retired comes back at 2, so the old id fails alive().
  // Wrapping skips 0, which marks an id never issued.
  std::uint32_t gen = s.generation[index] + 1;
  if (gen == 0) gen = 1;
  s.generation[index] = gen;
  s.live[index] = true;
  return {index, gen};
}

void retire(ObjectId id) {
  Slots& s = slots();
  if (!id.valid() || id.index >= s.generation.size()) return;
  // Stops stale or repeated retires, which would otherwise put an index on the free list twice.
  if (s.generation[id.index] != id.generation || !s.live[id.index]) return;
  s.live[id.index] = false;
  s.freeList.push_back(id.index);
}

bool alive(ObjectId id) {
  const Slots& s = slots();
  return id.valid() && id.index < s.generation.size() && s.live[id.index] &&
         s.generation[id.index] == id.generation;
}

}  // namespace engine::registry
