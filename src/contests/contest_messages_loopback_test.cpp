// The contest messages end to end: the headless stage on the test clock
// against the local test gateway playing "contests" on map 1000. The match
// account, a failed registration and a sign-up result arrive with the
// champion-king register, whose rows the player joins (one by its
// password); the prize box withdraws two of a prize and goes with the next
// map arrival; the prize form sends the place's three prizes while the sect
// tournament window, opened by a press on its herald, shows its schedule. Frames of each window are left in
// the build folder.
#include <gtest/gtest.h>

#include <string>

#include "contests/king_windows.h"
#include "contests/tournament_windows.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "scene/Mirt_Effect.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/contest_npcs.h"
#include "testkit/gateway_process.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/npc_scene_loopback.h"
#include "testkit/test_paths.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

std::string ContestsScenario() {
  return Files::ReadAll(Files::FromNativePath(TestSourceDir() + "devtools/gateway/scenarios/contests.json"));
}

class ContestsLoopback : public NpcSceneLoopback {
protected:
  void SetUp() override {
    NpcSceneLoopback::SetUp();
    UseSampleScripts();  // the sect tournament's herald of the sample map 1000
    GameSet = std::make_unique<Twb_GameSet>();
    MrgWriter grounds;
    grounds.Add("1000", PackGroundEntry(BuildGroundFile(GroundFileFields(60, 40))));
    grounds.Write(DataFolder + "pic\\MapMrg5.mrg");
    UseSampleItems();
  }
  void TearDown() override {
    JoinRaceForm.reset();
    KingForm.reset();
    KingBox.reset();
    PrizeForm.reset();
    FactionRaceForm.reset();
    NpcSceneLoopback::TearDown();
    GameSet.reset();
  }
  // The answer typed into the shared input, then a press on its OK button.
  void Type(const std::string& Text) {
    Later(20);
    ASSERT_TRUE(TextInputForm && TextInputForm->FVisible);
    for (const char c : Text) MenuHandler->CharInput(uint8_t(c));
    PressMiddle(*TextInputForm->FOKButton);
    Later(300);
    Frame();
    Later(20);
  }
};

}  // namespace

TEST_F(ContestsLoopback, RegistrationChampionKingPrizesAndASchedule) {
  GatewayProcess gateway(ContestsScenario());
  ASSERT_TRUE(EnteredWorld(gateway, 1000)) << gateway.Output();

  ASSERT_TRUE(RunUntil([] { return KingForm && Flushed(); })) << gateway.Output();
  ASSERT_TRUE(JoinRaceForm);
  EXPECT_TRUE(JoinRaceForm->FVisible);
  EXPECT_EQ(JoinRaceForm->FAccountLabel->FCaption, "ACC0000001");
  EXPECT_EQ(JoinRaceForm->FPasswordLabel->FCaption, "PWD0000001");
  EXPECT_EQ(MessageForm->FPrompt, GB("报名失败！"));
  EXPECT_TRUE(Noticed("报名成功"));
  // The message box over the registration window closed, then the window's
  // OK.
  PressMiddle(*MessageForm->FCloseButton);
  Later(300);
  Frame();
  MenuHandler->FlushQueues();
  WriteFrame("contests_registration.png");
  PressMiddle(*JoinRaceForm->FOKButton);
  Later(300);
  Frame();
  EXPECT_FALSE(JoinRaceForm->FVisible);
  EXPECT_EQ(MenuHandler->FFocused, nullptr);
  EXPECT_EQ(MenuHandler->FModalForm, nullptr);

  // The sect tournament window of sect 12, opened by a press on its herald.
  GameSet->FOptions[64] = 1;  // names shown: the press finds him by his name
  ASSERT_TRUE(PressName(Npc(SectTournamentHerald)));
  ASSERT_TRUE(RunUntil([] { return FactionRaceForm && FactionRaceForm->FVisible; })) << gateway.Output();

  // The register: row 1 joins at once, row 2 asks for its password.
  THOX_KingForm& king = *KingForm;
  MenuHandler->FocusControl(&king);
  const int32_t rowX = king.FLeft + 100, row1 = king.FTop + 80 + 5;
  MenuHandler->MouseMove(0, rowX, row1 + 21);
  WriteFrame("contests_king_register.png");
  Press(rowX, row1);
  Press(rowX, row1 + 21);
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入密码"));
  Type("12");
  ASSERT_TRUE(RunUntil([] { return KingBox && Flushed(); })) << gateway.Output();

  // The prize box: two of the first prize.
  THOX_KingBox& box = *KingBox;
  EXPECT_EQ(box.FItemCount, 3);
  WriteFrame("contests_king_prize_box.png");
  Press(box.FLeft + 60, box.FTop + 80 + 5);
  EXPECT_EQ(TextInputForm->FPrompt, GB("  请输入数量 1..5"));
  Type("2");

  // The map arrival closes the box; the prize form and the schedule come.
  ASSERT_TRUE(RunUntil([] {
    return !KingBox && PrizeForm && FactionRaceForm && !FactionRaceForm->FLines.empty() && Flushed();
  })) << gateway.Output();
  EXPECT_EQ(FactionRaceForm->FLines.front(), GB("个人预定赛程"));
  MenuHandler->FocusControl(FactionRaceForm.get());
  WriteFrame("contests_schedule.png");
  MenuHandler->FocusControl(PrizeForm.get());
  WriteFrame("contests_prize_form.png");
  EXPECT_EQ(PrizeForm->FChoices[0]->FCode, 12170);
  PressMiddle(*PrizeForm->FConfirmButton);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}

