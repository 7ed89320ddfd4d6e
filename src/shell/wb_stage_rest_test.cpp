// Rest, jail and dialogue messages through the receive dispatcher.
#include <gtest/gtest.h>

#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "social/services/jail_list.h"
#include "testkit/chat_window.h"
#include "testkit/stage_fixture.h"
#include "testkit/world_bodies.h"
#include "ui/wb_dialogs.h"

namespace {

class RestAndJail : public StageFixture {
protected:
  void SetUp() override {
    StageFixture::SetUp();
    Stage->FOwnId = 1001;  // the own character id of the login reply
    EnterWorld();
    Stage->Dispatch(30, EnterWorldBody(0, 1001, "Me", 1, 10, 10));
  }
};

TEST_F(RestAndJail, RestPriceAndResult) {
  Stage->Dispatch(139, BodyBuilder().I32(500).Text());
  EXPECT_EQ(OKCancelForm->FPrompt, GB("休息要花银两 ") + "500 ," + GB("要休息吗?"));
  OKCancelForm->CancelClick();
  OwnRole->FMaxJing = 90;
  OwnRole->FMaxQi = 80;
  OwnRole->FMaxShen = 70;
  OwnRole->FMaxNeili = 60;
  Stage->Dispatch(95, BodyBuilder().U8(2).U8(1).I32(1234).Text());
  EXPECT_EQ(OwnRole->FMoney, 1234);
  EXPECT_EQ(OwnRole->FJing, 90);
  EXPECT_EQ(OwnRole->FQi, 80);
  EXPECT_EQ(OwnRole->FShen, 70);
  EXPECT_EQ(OwnRole->FNeili, 60);
  EXPECT_EQ(QueuedNotices().back().Text, GB("结束休息,你感到精神饱满."));
}

TEST_F(RestAndJail, JailList) {
  Stage->Dispatch(175, BodyBuilder().U8(1).U16(0).Text());
  ASSERT_TRUE(PureListForm);
  EXPECT_FALSE(PureListForm->FVisible);
  EXPECT_EQ(QueuedNotices().back().Text, GB("目前无任何人在监狱里..."));
  Stage->Dispatch(175, BodyBuilder().U8(1).U16(0).I32(7).I32(100).I32(1001).I32(200).Text());
  EXPECT_EQ(PureListForm->FPrisoners.size(), 2u);
  EXPECT_EQ(OwnRole->FReleaseTime, 200u);
  EXPECT_TRUE(PureListForm->FVisible);
  // A negative time ends the handler; the entries already filled stay.
  EXPECT_THROW(Stage->Dispatch(175, BodyBuilder().U8(1).U16(0).I32(8).I32(1).I32(9).I32(-1).Text()),
               std::exception);
  EXPECT_EQ(PureListForm->FPrisoners.size(), 1u);
}

}  // namespace
