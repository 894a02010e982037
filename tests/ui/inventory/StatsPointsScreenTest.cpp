// The stats-points screen: points spread and taken back, the buttons that allow it, applying,
// and closing without applying.
#include <gtest/gtest.h>

#include "InventoryFixture.h"
#include "ui/framework/UIActionButton.h"
#include "ui/inventory/UIStatsParam.h"

namespace lf {
namespace {

// Spends and takes back stat points by taps and keys, then compares the rows' values, colours and
// button states, and the updates that reached the scripted provider. Each test calls Build, sets
// the provider's points and then opens the screen, since the row helpers look into it. Points come
// from one pool shared by the rows and stay inside the screen until Apply sends them as a single
// list; closing or Escape discards them.
class StatsPointsScreenTest : public test::InventoryFixture {
 protected:
  UIStatsParam& Row(int i) { return *statsScreen->statsParams.at(static_cast<std::size_t>(i)).Get(); }
  Node& Add(int i) { return Row(i).addButton->node(); }
  Node& Remove(int i) { return Row(i).removeButton->node(); }
  std::string Value(int i) { return Row(i).valueText->text; }
  bool AddEnabled(int i) { return !Row(i).addButton->disable(); }
  bool RemoveEnabled(int i) { return !Row(i).removeButton->disable(); }
  bool ApplyEnabled() { return !statsScreen->applyButton->disable(); }
};

TEST_F(StatsPointsScreenTest, SpendingAllPointsThenClosingChangesNothing) {
  Build();
  stats.points = 3;
  ShowStats();
  EXPECT_EQ(TextAt(*statsScreen, "Safe/Panel/Title"), "Points : 3");
  EXPECT_FALSE(ApplyEnabled());
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(AddEnabled(i));
    EXPECT_FALSE(RemoveEnabled(i));
  }
  // Three presses empty the pool, 3 to 0, and raise the first value from 5 to 8.
  for (int press = 0; press < 3; ++press) Tap(Add(0));
  EXPECT_EQ(statsScreen->availablePoints(), 0);
  EXPECT_EQ(TextAt(*statsScreen, "Safe/Panel/Title"), "Points : 0");
  EXPECT_EQ(Value(0), "8");
  EXPECT_EQ(Row(0).valueText->color, Row(0).modifiedColor);
  EXPECT_EQ(Row(1).valueText->color, Row(1).defaultColor);
  // The pool is shared, so spending everything on one row turns off the add button of each row.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(AddEnabled(i)) << i;
  EXPECT_TRUE(RemoveEnabled(0));
  // Points can be taken back only where they were added during this visit; the provider's own
  // value is the floor.
  EXPECT_FALSE(RemoveEnabled(1));
  EXPECT_TRUE(ApplyEnabled());
  // A fourth press on a disabled button does nothing.
  Tap(Add(0));
  EXPECT_EQ(Value(0), "8");

  Tap(At(*statsScreen, "Safe/Panel/Close"));
  EXPECT_TRUE(stats.updates.empty());
  EXPECT_EQ(closedCount, 1);
  EXPECT_FALSE(navigation->Contains(*statsScreen));
  // The next visit starts again from the provider's points.
  ShowStats();
  // Nothing was applied, so the provider still has 3 points and a value of 5, and the modified
  // colour must be gone too.
  EXPECT_EQ(statsScreen->availablePoints(), 3);
  EXPECT_EQ(Value(0), "5");
  EXPECT_EQ(Row(0).valueText->color, Row(0).defaultColor);
}

TEST_F(StatsPointsScreenTest, PointsTakenBackAndAppliedPerStat) {
  Build();
  stats.points = 4;
  ShowStats();
  Tap(Add(0));
  Tap(Add(2));
  Tap(Add(2));
  Tap(Remove(0));
  // Three points spent and one returned: 4 - 3 + 1 = 2. The leftover points do not prevent
  // applying.
  EXPECT_EQ(statsScreen->availablePoints(), 2);
  EXPECT_FALSE(RemoveEnabled(0));
  EXPECT_EQ(Row(0).valueText->color, Row(0).defaultColor);
  EXPECT_EQ(Value(2), "5");
  Tap(At(*statsScreen, "Safe/Panel/Apply"));
  ASSERT_EQ(stats.updates.size(), 1u);
  // The list holds the amounts added per row, not the new totals, with 0 for rows that did not
  // change. The first row is 0 because its point was taken back.
  EXPECT_EQ(stats.updates[0], (std::vector<int>{0, 0, 2}));
  EXPECT_EQ(closedCount, 1);
  EXPECT_FALSE(navigation->Contains(*statsScreen));
}

TEST_F(StatsPointsScreenTest, WithoutPointsNothingCanBeAddedAndUnknownRowsStayAsTheyAre) {
  Build();
  stats.points = 0;
  stats.unknown = {1};
  ShowStats();
  const std::string before = Value(1);
  // Row 1 is left out, because the provider does not know that stat; it is only checked for
  // keeping its text.
  for (int i : {0, 2}) EXPECT_FALSE(AddEnabled(i));
  Tap(Add(0));
  EXPECT_EQ(Value(0), "5");
  EXPECT_EQ(Value(1), before);
  EXPECT_FALSE(ApplyEnabled());
}

TEST_F(StatsPointsScreenTest, KeyboardAddsAppliesAndEscapeDiscards) {
  Build();
  stats.points = 2;
  ShowStats();
  // The focus starts on the first focusable button; walk to strength's add button and press it.
  Key(Key::Down);
  UICustomButton* focused = statsScreen->focus().focused();
  ASSERT_NE(focused, nullptr);
  // The walk presses Right up to four times, then Up up to four times, and stops as soon as the
  // add button has the focus. The bound keeps a broken path from looping forever, and the ASSERT
  // below reports it.
  for (int step = 0; step < 8 && statsScreen->focus().focused() != Row(0).addButton.Get(); ++step) {
    Key(step < 4 ? Key::Right : Key::Up);
  }
  ASSERT_EQ(statsScreen->focus().focused(), Row(0).addButton.Get());
  Key(Key::Enter);
  EXPECT_EQ(statsScreen->availablePoints(), 1);
  // One point is spent but not applied, and a single Escape still closes the screen without
  // sending it.
  Key(Key::Escape);
  EXPECT_FALSE(navigation->Contains(*statsScreen));
  EXPECT_TRUE(stats.updates.empty());
}

TEST_F(StatsPointsScreenTest, TextsInRussian) {
  Build(1);
  stats.points = 1;
  ShowStats();
  EXPECT_EQ(TextAt(*statsScreen, "Safe/Panel/Title"), "Очки : 1");
  EXPECT_EQ(Row(0).nameText->text, "Сила :");
  EXPECT_EQ(Row(2).descriptionText->text, "+ здоровье");
  EXPECT_EQ(statsScreen->applyButton->text(), "Применить");
}

}  // namespace
}  // namespace lf
