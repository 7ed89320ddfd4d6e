// The pet shark end to end: the headless stage on the test clock against
// the local test gateway playing "shark_rooms", the own man on the sample
// scene 1201. The pet dealer, pressed where the map draws him, offers the
// shark's services as rows: they open the care window (training refused while hungry, the
// feeding request, then training once fed) and the room list, which the
// server fills; the room window seats the player as host. The gateway checks
// every request's bytes. The guardian god's token item opens its window on
// the god record the server sent.
#include <gtest/gtest.h>

#include <string>

#include "games/luck/shark_games.h"
#include "pets/god_windows.h"
#include "pets/shark_rooms.h"
#include "pets/shark_windows.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "shell/wb_newrole.h"
#include "shell/wb_stage.h"
#include "testkit/gateway_process.h"
#include "testkit/test_paths.h"
#include "testkit/npc_scene_loopback.h"
#include "ui/b_sgame.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"

namespace {

std::string SharkRoomsScenario() {
  return Files::ReadAll(Files::FromNativePath(TestSourceDir() + "devtools/gateway/scenarios/shark_rooms.json"));
}

constexpr uint16_t GodTwoToken = 37187;  // the token of guardian god kind 2

class SharkRoomsLoopback : public NpcSceneLoopback {
protected:
  void SetUp() override {
    NpcSceneLoopback::SetUp();
    UseSampleScripts();
    GameSet = std::make_unique<Twb_GameSet>();
    UseSampleItems();
  }
  void TearDown() override {
    for (Twb_Form* f : {static_cast<Twb_Form*>(Gorp_SharkMenu.get()), static_cast<Twb_Form*>(Gorp_SharkPoint.get()),
                        static_cast<Twb_Form*>(Gorp_SharkRaceMenu.get()), static_cast<Twb_Form*>(Zov_God_Angel.get()),
                        static_cast<Twb_Form*>(Zov_God_Angel_Point.get())})
      if (f && MenuHandler) MenuHandler->RemoveForm(f);
    Gorp_SharkPoint.reset();
    Gorp_SharkMenu.reset();
    Gorp_SharkRaceMenu.reset();
    Zov_God_Angel.reset();
    Zov_God_Angel_Point.reset();
    TrainShark.reset();
    NpcSceneLoopback::TearDown();
    GameSet.reset();
  }
  void PressButton(const Twb_GrBasic& Button) {
    Later(300);
    PressMiddle(Button);
  }
};

}  // namespace

TEST_F(SharkRoomsLoopback, CareTrainingAndTheRoomList) {
  GatewayProcess gateway(SharkRoomsScenario());
  ASSERT_TRUE(EnteredWorld(gateway, 1201)) << gateway.Output();
  ASSERT_TRUE(RunUntil([] { return StageCtrl->FShark.SharkId == 7 && StageCtrl->FShrines[0].Kind != 0 && Flushed(); }))
      << gateway.Output();

  // Hungry: the care window opens, training is refused.
  ASSERT_TRUE(AskNpc(PetDealer, SharkCareRow));
  ASSERT_TRUE(RunUntil([] { return Gorp_SharkMenu != nullptr; })) << gateway.Output();
  TGorp_SharkMenu& care = *Gorp_SharkMenu;
  ASSERT_TRUE(RunUntil([&] { return care.FVisible && Flushed(); }));
  EXPECT_EQ(care.FTexts[5], "9");
  PressButton(*care.FButtons[0]);
  EXPECT_TRUE(Noticed("鲨鱼肚子饿了，无法进行！"));
  WriteFrame("shark_care_window.png");
  // The points button opens the point window over it.
  PressButton(*care.FButtons[3]);
  ASSERT_TRUE(Gorp_SharkPoint && Gorp_SharkPoint->FVisible);
  EXPECT_EQ(Gorp_SharkPoint->FAvailable, 3);
  WriteFrame("shark_point_window.png");
  PressButton(*Gorp_SharkPoint->FCancelButton);
  ASSERT_TRUE(RunUntil([] { return !Gorp_SharkPoint->FVisible && Flushed(); }));

  // Fed (9F 0C): the server answers satiety 11, and training goes (9F 09).
  PressButton(*care.FButtons[1]);
  ASSERT_TRUE(OKCancelForm->FVisible);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("喂食一次需花费10000两。"));
  PressMiddle(*OKCancelForm->FOKButton);
  EXPECT_TRUE(care.FFeeding->FPlaying);
  ASSERT_TRUE(RunUntil([&] { return care.FTexts[5] == "11" && Flushed(); })) << gateway.Output();
  PressButton(*care.FButtons[0]);
  ASSERT_TRUE(RunUntil([&] { return TrainShark && !care.FVisible && Flushed(); })) << gateway.Output();
  SceneCtrl->EndMiniGame();
  ASSERT_TRUE(RunUntil([] { return !TrainShark && Flushed(); })) << gateway.Output();

  // The room list (9F 13), filled by the server with table 2.
  ASSERT_TRUE(AskNpc(PetDealer, FishFightRoomsRow));
  ASSERT_TRUE(RunUntil([] { return Gorp_SharkRaceMenu != nullptr; })) << gateway.Output();
  TGorp_SharkRaceMenu& list = *Gorp_SharkRaceMenu;
  ASSERT_TRUE(RunUntil([&] { return list.FRoomCount == 1 && Flushed(); })) << gateway.Output();
  EXPECT_TRUE(list.FVisible);
  EXPECT_EQ(list.FTable[2][1].Text, "Hero");
  EXPECT_EQ(list.FTable[2][2].Text, GB("青岚币") + "1000");
  EXPECT_EQ(list.FTable[2][3].Text, "1/3");
  WriteFrame("shark_room_list.png");
  PressButton(*list.FLeaveButton);
  // The server seats the player as host of table 2.
  ASSERT_TRUE(RunUntil([&] { return list.FRoomWindow && list.FRoomWindow->FVisible && Flushed(); }))
      << gateway.Output();
  TGorp_SmallMenu& room = *list.FRoomWindow;
  EXPECT_TRUE(room.FHost);
  EXPECT_EQ(room.FRows[0][0].Text, "Hero(" + GB("桌长") + ")");
  EXPECT_EQ(SceneCtrl->FRaceValue, 1000);
  WriteFrame("shark_room_window.png");
  PressButton(*room.FCloseButton);
  // The guardian god of shrine 1, which message 169 brought with the shark,
  // shown by its token item of bag 3 used from the inventory; then its
  // point window.
  const Twb_StageCtrl::TShrineRecord& god = StageCtrl->FShrines[0];
  EXPECT_EQ(god.Kind, 2);
  EXPECT_EQ(god.Devotion, 85);
  EXPECT_EQ(god.Effects[5], 53);
  UseFromBag3(GodTwoToken);
  ASSERT_TRUE(Zov_God_Angel && Zov_God_Angel->FVisible);
  EXPECT_EQ(StageCtrl->FCurShrine, 1);
  WriteFrame("guardian_god_window.png");
  PressButton(*Zov_God_Angel->FButtons[6]);
  ASSERT_TRUE(Zov_God_Angel_Point);
  PressButton(*Zov_God_Angel_Point->FPlus[0]);
  WriteFrame("guardian_god_points.png");
  EXPECT_EQ(Zov_God_Angel_Point->FFree, 3);
  PressButton(*Zov_God_Angel_Point->FCloseButton);
  ASSERT_FALSE(Zov_God_Angel_Point);
  ASSERT_TRUE(RunUntil([] { return Flushed(); }));
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}
