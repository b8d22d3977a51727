#pragma once
// Small generic helpers over collections and dictionaries, and the one random generator that
// is shared under a lock.
#include <cstdint>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/random.h"

namespace core {

class CollectionUtil {
 public:
  /// Uniform in [minNum, maxNum); minNum when they are equal. minNum > maxNum is a caller
  /// error: std::invalid_argument, thrown after the lock is released.
  static int RandomInt(int minNum, int maxNum);
  /// Reseeds the shared generator (tests and replays) until the next run seed. It follows the
  /// run's seed (engine::seedRandomStreams) on its own.
  static void SetSeed(std::uint64_t seed);

  /// A uniformly chosen element in enumeration order; the default value when empty.
  template <typename C>
  static typename C::value_type GetRandom(const C& collection) {
    if (collection.empty()) return typename C::value_type{};
    auto it = collection.begin();
    std::advance(it, RandomInt(0, static_cast<int>(collection.size())));
    return *it;
  }
  template <typename C>
  static typename C::value_type GetRandom(C* collection) {
    return collection ? GetRandom(*collection) : typename C::value_type{};
  }

  /// `count` distinct elements, in the collection's own order. A count above the size is
  /// clamped to the size (every element, in order).
  template <typename C>
  static std::vector<typename C::value_type> GetRandom(const C& collection, int count) {
    using T = typename C::value_type;
    const int size = static_cast<int>(collection.size());
    if (size == 0 || count <= 0) return {};
    if (count > size) count = size;
    if (count == 1) return {GetRandom(collection)};
    if (count == size) return std::vector<T>(collection.begin(), collection.end());
    std::vector<bool> picked(static_cast<size_t>(size), false);
    for (int chosen = 0; chosen < count;) {
      int at = RandomInt(0, size);
      if (!picked[static_cast<size_t>(at)]) {
        picked[static_cast<size_t>(at)] = true;
        ++chosen;
      }
    }
    std::vector<T> out;
    out.reserve(static_cast<size_t>(count));
    size_t i = 0;
    for (const auto& item : collection)
      if (picked[i++]) out.push_back(item);
    return out;
  }
  template <typename C>
  static std::vector<typename C::value_type> GetRandom(C* collection, int count) {
    return collection ? GetRandom(*collection, count) : std::vector<typename C::value_type>{};
  }

  /// True as soon as one element satisfies the predicate.
  template <typename C, typename P>
  static bool Contains(const C& source, P&& predicate) {
    for (const auto& item : source)
      if (predicate(item)) return true;
    return false;
  }

  /// The value under key, or the default value; never adds the key.
  template <typename D, typename K>
  static typename D::mapped_type Get(const D& dictionary, const K& key) {
    auto it = dictionary.find(key);
    return it == dictionary.end() ? typename D::mapped_type{} : it->second;
  }
  /// Replaces the value of an existing key, otherwise adds the pair.
  template <typename D, typename K, typename V>
  static void Set(D& dictionary, K&& key, V&& value) {
    dictionary.insert_or_assign(std::forward<K>(key), std::forward<V>(value));
  }

  template <typename C>
  static bool IsNullOrEmpty(C* collection) {
    return collection == nullptr || collection->empty();
  }
  template <typename C>
  static bool IsNullOrEmpty(const C& collection) {
    return collection.empty();
  }
};

}  // namespace core
