/*
 * Exercises random picks, random subsets, map access and small queries over standard containers.
 * RandomInt() draws from one static generator, which SetSeed() or engine::seedRandomStreams() puts
 * at a known point, so tests that depend on the sequence reseed first. Absent input is answered
 * with a default value or an empty result, whereas a reversed range throws.
 */
#include "core/util/collection_util.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/random.h"

namespace {

using core::CollectionUtil;

TEST(CollectionUtil, RandomIntBounds) {
  CollectionUtil::SetSeed(7);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(CollectionUtil::RandomInt(0, 1), 0);
    // The lower bound can come up and the upper cannot, so -3 to 4 yields -3 up to 3, and 0 to 1
    // yields just 0.
    int r = CollectionUtil::RandomInt(-3, 4);
    EXPECT_GE(r, -3);
    EXPECT_LT(r, 4);
  }
  // Equal bounds are allowed and give the bound itself.
  EXPECT_EQ(CollectionUtil::RandomInt(5, 5), 5);
  EXPECT_THROW(CollectionUtil::RandomInt(3, 2), std::invalid_argument);
  // The lock was released: the next draw works.
  EXPECT_EQ(CollectionUtil::RandomInt(1, 2), 1);
}

// Its own generator follows each run's seed: a second session in one process replays the first,
// whatever a test reseeded in between.
TEST(CollectionUtil, RandomIntFollowsTheRunSeed) {
  // Twelve draws from a thousand values make a chance match between two seeds practically
  // impossible, which the inequality checks rely on.
  auto drawn = [] {
    std::vector<int> out;
    for (int i = 0; i < 12; ++i) out.push_back(CollectionUtil::RandomInt(0, 1000));
    return out;
  };
  engine::seedRandomStreams(5);
  const auto first = drawn();
  CollectionUtil::SetSeed(99);
  const auto reseeded = drawn();
  engine::seedRandomStreams(5);
  EXPECT_EQ(drawn(), first);
  EXPECT_NE(reseeded, first);
  engine::seedRandomStreams(6);
  EXPECT_NE(drawn(), first);
}

TEST(CollectionUtil, GetRandomOneElement) {
  std::vector<std::pair<int, int>> empty;
  // Nothing to pick from gives a value-initialised element, so a caller cannot tell it from a
  // stored {0, 0}.
  EXPECT_EQ(CollectionUtil::GetRandom(empty), (std::pair<int, int>{0, 0}));
  const std::vector<std::string>* none = nullptr;
  EXPECT_EQ(CollectionUtil::GetRandom(none), "");
  std::set<int> values{4, 8, 15};
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(values.count(CollectionUtil::GetRandom(values)));
}

TEST(CollectionUtil, GetRandomSubsetKeepsTheCollectionsOrder) {
  const std::list<int> four{10, 20, 30, 40};
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    CollectionUtil::SetSeed(seed);
    auto three = CollectionUtil::GetRandom(four, 3);
    ASSERT_EQ(three.size(), 3u);
    // The source is ascending, so a sorted result shows that its order was kept, and the set of
    // three shows that no position was taken twice.
    EXPECT_TRUE(std::is_sorted(three.begin(), three.end()));
    EXPECT_EQ(std::set<int>(three.begin(), three.end()).size(), 3u);
  }
  EXPECT_EQ(CollectionUtil::GetRandom(four, 4), (std::vector<int>{10, 20, 30, 40}));
  EXPECT_TRUE(CollectionUtil::GetRandom(four, 0).empty());
  EXPECT_TRUE(CollectionUtil::GetRandom(four, -2).empty());
  EXPECT_TRUE(CollectionUtil::GetRandom(std::vector<int>{}, 2).empty());
  EXPECT_EQ(CollectionUtil::GetRandom(four, 1).size(), 1u);
}

TEST(CollectionUtil, GetRandomWithACountAboveTheSizeReturnsEveryElement) {
  // This used to draw forever, looking for more distinct positions than exist.
  const std::vector<int> two{1, 2};
  // Five are asked for and two come back, so callers have to go by the size of the result.
  EXPECT_EQ(CollectionUtil::GetRandom(two, 5), (std::vector<int>{1, 2}));
}

TEST(CollectionUtil, DictionaryAccess) {
  std::map<std::string, std::shared_ptr<int>> byName;
  // A missing key gives the value type's default, null for a shared_ptr and 0 for an int, which
  // looks the same as a stored null or 0.
  EXPECT_EQ(CollectionUtil::Get(byName, "missing"), nullptr);
  EXPECT_TRUE(byName.empty());  // a read never adds the key
  CollectionUtil::Set(byName, "a", std::make_shared<int>(1));
  CollectionUtil::Set(byName, "a", std::make_shared<int>(2));
  ASSERT_EQ(byName.size(), 1u);
  EXPECT_EQ(*CollectionUtil::Get(byName, "a"), 2);

  std::map<std::string, int> counts{{"x", 3}};
  EXPECT_EQ(CollectionUtil::Get(counts, "y"), 0);
}

TEST(CollectionUtil, ContainsAndIsNullOrEmpty) {
  std::vector<int> v{1, 3, 5};
  int visited = 0;
  EXPECT_TRUE(CollectionUtil::Contains(v, [&](int x) {
    ++visited;
    return x == 3;
  }));
  EXPECT_EQ(visited, 2);  // stops at the first hit
  EXPECT_FALSE(CollectionUtil::Contains(v, [](int x) { return x > 5; }));
  const std::vector<int>* none = nullptr;
  // Takes a pointer as well as a container, and a null pointer counts as empty.
  EXPECT_TRUE(CollectionUtil::IsNullOrEmpty(none));
  EXPECT_TRUE(CollectionUtil::IsNullOrEmpty(std::vector<int>{}));
  EXPECT_FALSE(CollectionUtil::IsNullOrEmpty(&v));
}

}  // namespace
