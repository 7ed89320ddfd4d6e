// The command table: a registered command runs with the menu, a placeholder
// and an unknown number do nothing, a number is taken once, and the menu's
// shared refusals come before the table.
#include <gtest/gtest.h>

#include <vector>

#include "frame/command_table.h"
#include "frame/wb_commandform_fixture.h"
#include "platform/errors.h"
#include "scene/wb_scene.h"

TEST_F(CommandMenu, TheCommandTableRoutesRegisteredCommandsAndLeavesPlaceholdersSilent) {
  TCommandTable table;
  std::vector<Twb_CommandForm*> ran;
  table.SetOwner("test");
  table.Register(8030, "recorded", [&](Twb_CommandForm& Menu) { ran.push_back(&Menu); });
  table.Placeholder(8031, "later");

  EXPECT_TRUE(table.Run(8030, M()));
  EXPECT_TRUE(table.Run(8031, M()));
  EXPECT_FALSE(table.Run(8032, M()));
  EXPECT_EQ(ran, std::vector<Twb_CommandForm*>{&M()});
  EXPECT_EQ(table.Entry(8030).Owner, "test");
  EXPECT_EQ(table.Entry(8031).Kind, CommandEntryKind::Placeholder);
  EXPECT_EQ(table.Entry(8032).Kind, CommandEntryKind::Empty);
}

TEST(CommandTable, ANumberOrWindowIsTakenOnce) {
  TCommandTable table;
  const CommandAction nothing = [](Twb_CommandForm&) {};
  table.Placeholder(1, "later");
  table.Register(1, "built", nothing);  // a command replaces its placeholder
  EXPECT_THROW(table.Register(1, "again", nothing), Exception);
  EXPECT_THROW(table.Placeholder(1, "again"), Exception);
  table.Placeholder(2, "later");
  EXPECT_THROW(table.Placeholder(2, "again"), Exception);
  EXPECT_THROW(table.Register(3, "empty", nullptr), Exception);

  table.RegisterWindow(TFeatureWindow::Casino, "casino", [] { return true; });
  EXPECT_THROW(table.RegisterWindow(TFeatureWindow::Casino, "again", [] { return true; }),
               Exception);
  EXPECT_TRUE(table.Shown(TFeatureWindow::Casino));
  // Nothing registered: not there.
  EXPECT_FALSE(table.Shown(TFeatureWindow::Quiz));
  EXPECT_EQ(table.Window(TFeatureWindow::GameKindMenu), nullptr);
}

// The client's own table: a feature's command runs only past the refusals
// every command shares (here the battle's).
TEST_F(CommandMenu, AFeaturesCommandRunsPastTheSharedRefusalsOnly) {
  ASSERT_EQ(Commands().Entry(8030).Owner, "events");
  bool ran = false;
  TCommandTable saved = Commands();
  Commands() = TCommandTable();
  Commands().Register(8030, "recorded", [&](Twb_CommandForm&) { ran = true; });
  SceneCtrl->FSceneMode = TSceneMode::Battle;
  RunCommandNo(8030);
  EXPECT_FALSE(ran);
  SceneCtrl->FSceneMode = TSceneMode::OpenMap;
  RunCommandNo(8030);
  EXPECT_TRUE(ran);
  Commands() = saved;
}
