// The screens' number forms: rounded up from the decimal the float stands for, never pushed up by
// the float's error (0.15f is 0.150000006 in binary).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ui/inventory/InventoryFormat.h"

namespace lf {
namespace {

namespace fmt = inventory_format;

TEST(InventoryFormatTest, PercentagesRoundUpFromTheExactDecimal) {
  struct Case {
    float fraction;
    const char* shown;
  };
  const Case cases[] = {
      {0.15f, "15%"}, {0.125f, "13%"}, {0.07f, "7%"},  {0.29f, "29%"},   {0.1f, "10%"}, {0.001f, "1%"},
      {0.0f, "0%"},   {1.0f, "100%"},  {1.5f, "150%"}, {0.5801f, "59%"}, {-0.05f, "-5%"},
  };
  for (const Case& c : cases) EXPECT_EQ(fmt::Percent(c.fraction), c.shown) << c.fraction;
  // The float error the rule is about: the naive form pushes 0.15 up.
  EXPECT_EQ(std::ceil(0.15f * 100.0f), 16.0f);
}

TEST(InventoryFormatTest, WholeNumbersRoundUpAndOddValuesGiveZero) {
  struct Case {
    float value;
    long long ceiled;
  };
  const Case cases[] = {{15.0f, 15}, {15.2f, 16}, {14.999f, 15}, {0.0f, 0}, {-2.5f, -2}, {1e-30f, 1}, {120.0f, 120}};
  for (const Case& c : cases) EXPECT_EQ(fmt::CeilExact(c.value), c.ceiled) << c.value;
  EXPECT_EQ(fmt::CeilExact(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(fmt::CeilExact(std::numeric_limits<float>::infinity()), 0);
}

TEST(InventoryFormatTest, CurrentOfMaxAndFormats) {
  EXPECT_EQ(fmt::CurrentOfMax(37.2f, 120.0f), "38/120");
  EXPECT_EQ(fmt::CurrentOfMax(0.0f, 99.5f), "0/100");
  EXPECT_EQ(fmt::Format("{0} : {1}", "Points", "3"), "Points : 3");
  EXPECT_EQ(fmt::Format("+ {0}", "health"), "+ health");
  EXPECT_EQ(fmt::Format("{0}{0}", "ab"), "abab");
  EXPECT_EQ(fmt::Format("no keys", "x"), "no keys");
}

}  // namespace
}  // namespace lf
