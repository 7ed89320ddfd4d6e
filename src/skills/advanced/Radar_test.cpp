#include "skills/advanced/Radar.h"

#include <gtest/gtest.h>

#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/advanced/PermitWorkerForm.h"
#include "testkit/menu_pictures.h"
#include "testkit/own_role_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_pictures.h"
#include "world/ItemNpc.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

namespace {

class ResourceRadar : public OwnRoleFixture {
protected:
  void SetUp() override {
    OwnRoleFixture::SetUp();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
  }
  void TearDown() override {
    if (Radar) Radar->CloseForm();
    if (PermitWorkerForm) PermitWorkerForm->CloseForm();
    MenuHandler->FlushQueues();
    MenuHandler.reset();
    MouseCursor.reset();
    GroupManager.reset();
    ItemNpcManager.reset();
    CommandForm.reset();
    OwnRoleFixture::TearDown();
  }
  // Message 189 as the stage hands it over; a stage makes a connection and
  // request builder of its own, so the test's are kept aside meanwhile.
  void Message(const std::string& Hex189) {
    auto keptConnection = std::move(Commute);
    auto keptSender = std::move(MsgSender);
    auto stage = std::make_unique<Twb_StageCtrl>();
    MsgSender = std::move(keptSender);
    ReceiveTable table;
    RegisterAllHandlers(table);
    table.Dispatch(*stage, 189, Hex(Hex189.c_str()));
    keptSender = std::move(MsgSender);
    stage.reset();
    Commute = std::move(keptConnection);
    MsgSender = std::move(keptSender);
  }
  // Paints the radar at the tick T.
  void PaintAt(uint32_t T) {
    TickClock = T;
    Radar->Paint();
  }
};

}  // namespace

TEST_F(ResourceRadar, BlinksTheDirectionTwelveTimesThenSweeps) {
  Message("01 01 03 03 2A 00");  // level 3, right, area 42
  ASSERT_TRUE(Radar);
  EXPECT_EQ(Radar->FLeft, 690);
  EXPECT_EQ(Radar->FTop, 344);
  EXPECT_EQ(Radar->FAreaId, 42);
  EXPECT_EQ(Radar->FLevel, 3);
  EXPECT_EQ(Radar->FDirectionX, 55);
  EXPECT_EQ(Radar->FDirectionY, 29);
  EXPECT_EQ(Radar->FDirectionFrame, (TRect{123, 0, 164, 41}));
  EXPECT_FALSE(Radar->FClaimButton->FVisible);
  uint32_t t = TickClock;
  PaintAt(t + 400);  // not more than 400 ms: no blink
  EXPECT_EQ(Radar->FBlinks, 0);
  for (int i = 1; i <= 12; ++i) {
    t += 401;
    PaintAt(t);
    EXPECT_EQ(Radar->FBlinks, i);
  }
  // The sweep of level 3 steps after more than 200 ms.
  PaintAt(t + 200);
  EXPECT_EQ(Radar->FSweepFrame, 0);
  PaintAt(t + 201);
  EXPECT_EQ(Radar->FSweepFrame, 1);
  // A second result reuses the window and keeps the blink count.
  Tpelk_Radar* first = Radar.get();
  Message("01 01 00 07 2B 00");
  EXPECT_EQ(Radar.get(), first);
  EXPECT_EQ(Radar->FBlinks, 12);
  EXPECT_EQ(Radar->FAreaId, 43);
  EXPECT_EQ(Radar->FDirectionX, 4);
}

TEST_F(ResourceRadar, LevelsDecideTheButtonsTheSweepAndTheBeep) {
  Message("01 01 04 01 2A 00");
  Radar->FBlinks = Tpelk_Radar::BlinkCount;
  const uint32_t opened = Radar->FOpened;
  PaintAt(opened + 299000);
  EXPECT_FALSE(Radar->FGiveUpButton->FVisible);
  EXPECT_FALSE(Radar->FClaimButton->FVisible);
  PaintAt(opened + 300000);
  EXPECT_FALSE(Radar->FGiveUpButton->FVisible);
  PaintAt(opened + 300001);
  EXPECT_TRUE(Radar->FGiveUpButton->FVisible);

  // A level message of 0: the claim and give-up buttons from the next frame;
  // the sweep steps after 50 ms and the beep comes after 80 ms.
  Message("05 00");
  const uint32_t t = TickClock;
  Radar->FLastStep = Radar->FLastSound = t;
  Radar->FOpened = t;
  PaintAt(t + 50);
  EXPECT_TRUE(Radar->FClaimButton->FVisible);
  EXPECT_TRUE(Radar->FGiveUpButton->FVisible);
  const uint8_t frame = Radar->FSweepFrame;
  EXPECT_EQ(Radar->FLastSound, t);
  PaintAt(t + 81);
  EXPECT_EQ(Radar->FSweepFrame, (frame + 1) % 6);
  EXPECT_EQ(Radar->FLastSound, t + 81);
  EXPECT_FALSE(Tpelk_Radar::LevelStyle(0)->Throttle);
  EXPECT_TRUE(Tpelk_Radar::LevelStyle(1)->Throttle);
  EXPECT_EQ(Tpelk_Radar::LevelStyle(6), nullptr);

  Radar->FClaimButton->OnClick(0);
  Radar->FGiveUpButton->OnClick(0);
  EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("A0 02 2A 00 01"), Hex("A0 02 2A 00 02")}));
  EXPECT_TRUE(Radar);  // neither button closes it
}

TEST_F(ResourceRadar, RefusalsAndALevelWithoutRadar) {
  Message("05 00");  // no radar: ignored
  EXPECT_FALSE(Radar);
  Message("01 02");
  EXPECT_EQ(LastNotice(), GB("已经没有资源可探勘了"));
  Message("01 03");
  EXPECT_EQ(LastNotice(), GB("你目前的资源区已经有3个了 不能在探勘了"));
  EXPECT_FALSE(Radar);
  // A frame of a direction byte far outside the sheet draws clipped.
  Message("01 01 02 FF 01 00");
  EXPECT_EQ(Radar->FDirectionFrame.Left, 41 * 255);
  PaintAt(TickClock + 401);
}

TEST_F(ResourceRadar, PermitListFillsFourSlotsAndNamesTheKnownPlayers) {
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  PlayerManager->GetPlayer(PlayerManager->Add(11))->SetName("Ann");
  PlayerManager->GetPlayer(PlayerManager->Add(13))->SetName("Cy");
  ItemNpcManager = std::make_unique<TDorv_ItemNpcManager>();
  const int32_t index = ItemNpcManager->AddItem(42, 21, 100, 100, 1, 1);
  // Area 42, five ids: the fifth is cut off; 12 and 14 are unknown.
  Message("09 2A 00 0B 00 00 00 0C 00 00 00 0D 00 00 00 0E 00 00 00 0F 00 00 00");
  ASSERT_TRUE(PermitWorkerForm);
  const TDorv_ItemNpc* area = ItemNpcManager->GetItem(index);
  ASSERT_TRUE(area);
  EXPECT_EQ(area->Workers[0], 11);
  EXPECT_EQ(area->Workers[1], 12);
  EXPECT_EQ(area->Workers[2], 13);
  EXPECT_EQ(area->Workers[3], 14);
  EXPECT_EQ(PermitWorkerForm->FNames, (std::vector<std::string>{"Ann", "Cy"}));
  EXPECT_EQ(MenuHandler->FModalForm, PermitWorkerForm.get());
  // A second list appends to the open window.
  Message("09 2A 00 0B 00 00 00");
  EXPECT_EQ(PermitWorkerForm->FNames.size(), 3u);
}

TEST_F(ResourceRadar, AuthorisingIsRefusedInATeamAndClosesEitherWay) {
  MouseCursor = std::make_unique<Twb_Cursor>();
  GroupManager = std::make_unique<Twb_GroupManager>();
  Twb_Group team(7, "t");
  GroupManager->FOwnGroup = &team;
  Message("09 2A 00");
  PermitWorkerForm->StartAuthorise();
  EXPECT_EQ(LastNotice(), GB("组队中 无法授权"));
  EXPECT_FALSE(MouseCursor->FPicking);
  EXPECT_NE(MouseCursor->FShape, 6);
  EXPECT_FALSE(PermitWorkerForm);
  GroupManager->FOwnGroup = nullptr;
  Message("09 2A 00");
  PermitWorkerForm->StartAuthorise();
  EXPECT_TRUE(MouseCursor->FPicking);
  EXPECT_FALSE(PermitWorkerForm);
}

// The buttons' pictures follow the player's choice of characters, whatever
// the system locale.
TEST_F(ResourceRadar, ButtonPicturesFollowThePlayersCharacters) {
  const ScopedMenuPictures pictures({"AppRes", "AppRes_s", "CanSer", "CanSer_s", "home03", "home03s"});
  ItemNpcManager = std::make_unique<TDorv_ItemNpcManager>();
  ItemNpcManager->AddItem(42, 21, 100, 100, 1, 1);
  const struct {
    int32_t Type;
    uint32_t Locale;
    const char *Claim, *GiveUp, *Authorise;
  } cases[] = {{0, 1028, "AppRes_s", "CanSer_s", "home03s"}, {1, 2052, "AppRes", "CanSer", "home03"}};
  for (const auto& c : cases) {
    const ScopedChineseChoice choice(c.Type, c.Locale);
    Message("01 01 03 03 2A 00");
    Message("09 2A 00 0B 00 00 00");
    ASSERT_TRUE(Radar && PermitWorkerForm);
    EXPECT_EQ(Radar->FClaimButton->FPicture, MenuPictureNumber(c.Claim)) << c.Type;
    EXPECT_EQ(Radar->FGiveUpButton->FPicture, MenuPictureNumber(c.GiveUp)) << c.Type;
    EXPECT_EQ(PermitWorkerForm->FAuthoriseButton->FPicture, MenuPictureNumber(c.Authorise)) << c.Type;
    Radar->CloseForm();
    PermitWorkerForm->CloseForm();
    MenuHandler->FlushQueues();
  }
}
