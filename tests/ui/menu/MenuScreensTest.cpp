// The menu's screens on their own: the final screen's time form.
#include <gtest/gtest.h>

#include "ui/menu/UIFinalScreen.h"

namespace lf {
namespace {

TEST(UIFinalScreen, TimeShowsWholeHoursAndTwoDigitMinutes) {
  struct Case {
    float seconds;
    const char* expected;
  };
  const Case cases[] = {{3725.0f, "1:02"}, {59.0f, "0:00"}, {60.0f, "0:01"}, {36000.0f, "10:00"},
                        {7199.9f, "1:59"}, {-5.0f, "0:00"}, {0.0f, "0:00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(UIFinalScreen::FormatTime(c.seconds), c.expected);
  }
}

}  // namespace
}  // namespace lf
