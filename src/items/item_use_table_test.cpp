/*
 * Checks routing and the registration rules on small local tables, then looks into the program's
 * shared table. The local tables are built from rows whose handlers give a fixed answer, so a
 * result shows which row was reached and what it returned.
 */
#include "items/item_use_table.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/errors.h"

namespace {

TItemUse Row(std::string Name, uint16_t First, uint16_t Last, TItemUseStage Stage, bool Takes) {
  TItemUse use;
  use.Name = std::move(Name);
  use.Owner = "test";
  use.First = First;
  use.Last = Last;
  use.Stage = Stage;
  // Takes stands for the handler's decision: true ends the press, false passes it on.
  use.Inventory = [Takes](const TInventoryUse&) { return Takes; };
  return use;
}

// Only the code is filled in, because the table looks at nothing else and the handlers made by Row
// ignore the press.
TInventoryUse Press(uint16_t Code) {
  TInventoryUse press;
  press.Code = Code;
  return press;
}

}  // namespace

TEST(ItemUseTable, RoutesACodeOnlyAtTheStageItsRowNames) {
  TItemUseTable table;
  table.Register(Row("window", 100, 102, TItemUseStage::FeatureWindows, true));
  table.Register(Row("passes on", 200, 200, TItemUseStage::FeatureWindows, false));
  TItemUse bar;
  bar.Name = "bar only";
  // One code is a range with equal ends. The inventory stage and handler both stay unset, which
  // Register accepts because the bar pair is complete.
  bar.First = bar.Last = 300;
  bar.BarStage = TShortcutStage::Windows;
  bar.Bar = [](const TShortcutUse&) { return TShortcutEnd::KindBranch; };
  table.Register(std::move(bar));

  EXPECT_TRUE(table.Use(TItemUseStage::FeatureWindows, Press(100)));
  EXPECT_TRUE(table.Use(TItemUseStage::FeatureWindows, Press(102)));
  // An unregistered code, or a code at another stage, is left to the chain.
  EXPECT_FALSE(table.Use(TItemUseStage::FeatureWindows, Press(103)));
  EXPECT_FALSE(table.Use(TItemUseStage::BonusWindows, Press(100)));
  EXPECT_EQ(table.Find(TItemUseStage::Crafting, 100), nullptr);
  // A row that passes the press on is found, and answers false.
  ASSERT_NE(table.Find(TItemUseStage::FeatureWindows, 200), nullptr);
  EXPECT_FALSE(table.Use(TItemUseStage::FeatureWindows, Press(200)));
  // The bar asks only the rows of its own stage.
  EXPECT_EQ(table.FindOnBar(TShortcutStage::Windows, 100), nullptr);
  const TItemUse* onBar = table.FindOnBar(TShortcutStage::Windows, 300);
  ASSERT_NE(onBar, nullptr);
  EXPECT_EQ(onBar->Bar(TShortcutUse{}), TShortcutEnd::KindBranch);
  EXPECT_EQ(table.Find(TItemUseStage::FeatureWindows, 300), nullptr);
}

TEST(ItemUseTable, ACodeTakenTwiceAtAStageOrANameUsedTwiceIsAnError) {
  TItemUseTable table;
  table.Register(Row("window", 100, 102, TItemUseStage::FeatureWindows, true));
  // Sharing just the end code 102 is enough to be refused.
  EXPECT_THROW(table.Register(Row("other", 102, 110, TItemUseStage::FeatureWindows, true)), Exception);
  // Neither codes nor stage clash here; the repeated name alone is the error.
  EXPECT_THROW(table.Register(Row("window", 500, 500, TItemUseStage::Crafting, true)), Exception);
  // A handler without a stage could not be reached by its stage, so the half-filled pair is
  // refused.
  EXPECT_THROW(table.Register(Row("no use", 600, 600, TItemUseStage::None, true)), Exception);
  // The same code at another stage is another place in the chain.
  EXPECT_NO_THROW(table.Register(Row("crafting", 101, 101, TItemUseStage::Crafting, true)));
  // Only "window" and "crafting" remain, which shows that the three refused rows left nothing
  // behind.
  EXPECT_EQ(table.List().size(), 2u);
}

TEST(ItemUseTable, TheProgramsTableHoldsEveryFeaturesRowsAndHooks) {
  // Runs the real registration if nothing has yet, so a clash between the features' own rows
  // throws and fails the test here.
  const std::vector<std::string> rows = ItemUses().List();
  // The trailing space makes the prefix match cover the whole owner: "pets " would not match an
  // owner that merely begins with "pets".
  for (const char* owner : {"trade ", "pets ", "games/luck ", "events "})
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                            [owner](const std::string& Line) { return Line.rfind(owner, 0) == 0; }))
        << owner;
  EXPECT_NE(ItemUses().Find(TItemUseStage::Crafting, 45030), nullptr);
  EXPECT_NE(ItemUses().FindOnBar(TShortcutStage::Windows, 58006), nullptr);
}
