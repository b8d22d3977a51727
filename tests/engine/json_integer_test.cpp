// The one checked conversion of stored numbers to integers: what fits is taken, everything else
// leaves the field as it was. Before it, a float beyond the range was cast (undefined; a release
// build made a wallet of -2,147,483,642 coins) and a wide integer wrapped.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/json.h"
#include "engine/log.h"

namespace {

using engine::IntegerFit;

TEST(JsonInteger, TakesWhatFitsAndRefusesTheRest) {
  const struct {
    const char* json;
    IntegerFit asInt;
    int intValue;  ///< when it fits
    IntegerFit asUnsigned;
  } cases[] = {
      {"42", IntegerFit::Fits, 42, IntegerFit::Fits},
      {"-7", IntegerFit::Fits, -7, IntegerFit::OutOfRange},
      {"2147483647", IntegerFit::Fits, 2147483647, IntegerFit::Fits},
      {"-2147483648", IntegerFit::Fits, -2147483647 - 1, IntegerFit::OutOfRange},
      {"2147483648", IntegerFit::OutOfRange, 0, IntegerFit::Fits},
      {"1099511627776", IntegerFit::OutOfRange, 0, IntegerFit::OutOfRange},
      {"18446744073709551615", IntegerFit::OutOfRange, 0, IntegerFit::OutOfRange},
      {"12.9", IntegerFit::Fits, 12, IntegerFit::Fits},
      {"-12.9", IntegerFit::Fits, -12, IntegerFit::OutOfRange},
      {"2147483647.5", IntegerFit::Fits, 2147483647, IntegerFit::Fits},
      {"2147483648.0", IntegerFit::OutOfRange, 0, IntegerFit::Fits},
      {"1e300", IntegerFit::OutOfRange, 0, IntegerFit::OutOfRange},
      {"-1e300", IntegerFit::OutOfRange, 0, IntegerFit::OutOfRange},
      {"\"12\"", IntegerFit::NotANumber, 0, IntegerFit::NotANumber},
      {"true", IntegerFit::NotANumber, 0, IntegerFit::NotANumber},
      {"null", IntegerFit::NotANumber, 0, IntegerFit::NotANumber},
  };
  for (const auto& c : cases) {
    const engine::Json j = engine::Json::parse(c.json);
    int i = 99;
    EXPECT_EQ(engine::toInteger(j, i), c.asInt) << c.json;
    EXPECT_EQ(i, c.asInt == IntegerFit::Fits ? c.intValue : 99) << c.json;
    std::uint32_t u = 99;
    EXPECT_EQ(engine::toInteger(j, u), c.asUnsigned) << c.json;
  }
  // The widest type's bounds are exact too.
  std::int64_t wide = 0;
  EXPECT_EQ(engine::toInteger(engine::Json(9223372036854775807.0), wide), IntegerFit::OutOfRange);
  EXPECT_EQ(engine::toInteger(engine::Json(-9223372036854775808.0), wide), IntegerFit::Fits);
  EXPECT_EQ(wide, INT64_MIN);
}

TEST(JsonInteger, ReadFieldKeepsTheDefaultAndNamesTheField) {
  const engine::Json j =
      engine::Json::parse(R"({"zeni": 1e300, "gems": 5, "list": [1, 2.5, 3], "bad": [1, 1e20]})");
  engine::LogCapture log;
  int zeni = 3, gems = 0;
  EXPECT_FALSE(engine::readField(j, "zeni", zeni));
  EXPECT_EQ(zeni, 3);
  EXPECT_TRUE(log.contains(engine::LogKind::Warning, "\"zeni\""));
  EXPECT_TRUE(engine::readField(j, "gems", gems));
  EXPECT_EQ(gems, 5);
  std::vector<int> list, bad{7};
  EXPECT_TRUE(engine::readField(j, "list", list));
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(engine::readField(j, "bad", bad));
  EXPECT_EQ(bad, std::vector<int>{7});
  std::string text = "kept";
  EXPECT_FALSE(engine::readField(j, "gems", text));
  EXPECT_EQ(text, "kept");
}

}  // namespace
