#include "social/family/children.h"
#include "social/family/child_windows.h"

#include <gtest/gtest.h>

#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "testkit/chat_window.h"
#include "testkit/toolkit_harness.h"

namespace {

class ChildPress : public ::testing::Test {
protected:
  ChildPress() {
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 1234;
  }
  ~ChildPress() override {
    KidsMenu.reset();
    OwnRole.reset();
  }
  ToolkitHarness H;
};

}  // namespace

TEST_F(ChildPress, OnlyTheOwnChildOpensTheMenuOnce) {
  TDorv_ChildMan other(4321 + TDorv_ChildMan::IdOffset);
  other.Press();
  EXPECT_FALSE(KidsMenu);

  TDorv_ChildMan own(1234 + TDorv_ChildMan::IdOffset);
  TestWindow modal(0, 0, 10, 10);
  MenuHandler->AddForm(&modal);
  MenuHandler->SetModal(true, &modal);
  own.Press();
  EXPECT_FALSE(KidsMenu);
  MenuHandler->SetModal(false, nullptr);

  own.FState = 7;
  own.Press();
  ASSERT_TRUE(KidsMenu);
  EXPECT_TRUE(MenuHandler->IsRegistered(KidsMenu.get()));
  H.Tick();
  EXPECT_TRUE(KidsMenu->FVisible);
  ASSERT_EQ(QueuedNotices().size(), 1u);
  EXPECT_EQ(QueuedNotices()[0].Text, GB("请先停止小孩做技能状态"));
  TDorv_KidsMenu* menu = KidsMenu.get();
  own.Press();  // the menu is open: nothing more
  EXPECT_EQ(KidsMenu.get(), menu);
  EXPECT_EQ(QueuedNotices().size(), 1u);
}
