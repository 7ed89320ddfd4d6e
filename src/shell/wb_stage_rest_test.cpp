// Rest, jail and dialogue messages through the receive dispatcher.
#include <gtest/gtest.h>

#include "net/wb_commute.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "social/services/jail_list.h"
#include "testkit/chat_window.h"
#include "testkit/own_man.h"
#include "testkit/stage_fixture.h"
#include "testkit/world_bodies.h"
#include "ui/wb_dialogs.h"
#include "world/wb_faction.h"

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
  OwnRole->FSatiety = 30;
  OwnRole->FThirst = 40;
  Stage->Dispatch(95, BodyBuilder().U8(2).U8(1).I32(1234).Text());
  EXPECT_EQ(OwnRole->FSatiety, 100);
  EXPECT_EQ(OwnRole->FThirst, 100);
  EXPECT_EQ(OwnRole->FMoney, 1234);
  EXPECT_EQ(OwnRole->FJing, 90);
  EXPECT_EQ(OwnRole->FQi, 80);
  EXPECT_EQ(OwnRole->FShen, 70);
  EXPECT_EQ(OwnRole->FNeili, 60);
  EXPECT_EQ(QueuedNotices().back().Text, GB("结束休息,你感到精神饱满."));
}

// A check that is not allowed names the own sect from the sect name table of
// ids 10-41, the one the name plates use.
TEST_F(RestAndJail, AJailCheckNotAllowedNamesTheOwnSect) {
  PlayerRecord(1001).FSectId = 16;
  const std::string sect = Twb_FactionManager::GetTableSectName(16);
  ASSERT_FALSE(sect.empty());
  Stage->Dispatch(175, BodyBuilder().U8(3).I32(0).U8(2).Text());
  EXPECT_EQ(MessageForm->FCaption, GB("该玩家非") + sect + GB("公敌"));
  CloseMessageBox();
  // Sect ids up to 9 are no sect: no box.
  PlayerRecord(1001).FSectId = 9;
  Stage->Dispatch(175, BodyBuilder().U8(3).I32(0).U8(2).Text());
  EXPECT_EQ(MessageForm->FCaption, "");
}

// A keeper's list (the keeper made the window in a list mode): shown, the
// own entry giving the own release time; an empty one hides the window.
TEST_F(RestAndJail, AKeepersListIsShown) {
  PureListForm = std::make_unique<Ttul_PureListForm>();
  Stage->Dispatch(175, BodyBuilder().U8(1).U16(0).Text());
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

// A list no keeper asked for makes the window in escape mode: never shown,
// it checks the own release time against the tick clock. Further off than
// 96 the escape is refused; a time already past, or no own entry, ends it
// without a word. Later lists check again.
TEST_F(RestAndJail, AListNoKeeperAskedForIsTheEscapeCheck) {
  PureListForm.reset();
  const auto list = [this](int32_t OwnRelease) {
    QueuedNotices().clear();
    Stage->Dispatch(175, BodyBuilder().U8(1).U16(0).I32(7).I32(5).I32(1001).I32(OwnRelease).Text());
  };
  list(int32_t(TickClock) + 97);
  ASSERT_TRUE(PureListForm);
  EXPECT_EQ(PureListForm->FMode, Ttul_PureListForm::EscapeMode);
  EXPECT_EQ(PureListForm->FTitle, GB("狱中玩家名单"));
  EXPECT_FALSE(PureListForm->FVisible);
  EXPECT_EQ(QueuedNotices().size(), 1u);
  EXPECT_EQ(QueuedNotices().back().Text, GB("玩家监禁时间大于三天不能逃狱"));
  list(int32_t(TickClock) - 1);
  EXPECT_TRUE(QueuedNotices().empty());
  QueuedNotices().clear();
  Stage->Dispatch(175, BodyBuilder().U8(1).U16(0).I32(7).I32(5).Text());  // no own entry: 0
  EXPECT_TRUE(QueuedNotices().empty());
  EXPECT_FALSE(PureListForm->FVisible);
}

// After a rescue the list of the keeper's jail is asked for again, whoever
// the result names.
TEST_F(RestAndJail, ARescueResultAsksForTheKeepersJailAgain) {
  PureListForm = std::make_unique<Ttul_PureListForm>();
  PureListForm->FJailMap = 2446;
  PureListForm->FRescuedName = "Tiger";
  Commute->FThrottledQueue.clear();
  Stage->Dispatch(175, BodyBuilder().U8(2).U16(0).I32(9).U8(3).Text());
  EXPECT_EQ(QueuedNotices().back().Text,
            "Tiger" + GB("不在线上") + GB("，") + GB("救人") + GB("失败") + GB("！"));
  ASSERT_FALSE(Commute->FThrottledQueue.empty());
  EXPECT_EQ(Commute->FThrottledQueue.back(), std::string("\x8B\x01\x8E\x09", 4));
}

}  // namespace
