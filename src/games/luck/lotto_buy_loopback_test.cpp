// The lotto end to end: the headless stage plays the gateway scenario
// "lotto_buy" after the world entry on the sample scene. The lottery keeper,
// pressed where the map draws him, opens the number window through his
// first row; an own pick is chosen ball by ball through the pop-up and
// bought, and the server's answer lists its group; a full wheel of 13
// numbers is expanded by the worker over the frames and bought; a computer
// pick of 3 is asked through the count prompt; the close button hides the
// window, which lets go of the focus and the keeper's effect. The gateway
// checks every request byte for byte; frames of the five tabs are written
// under the build folder.
#include <gtest/gtest.h>

#include <string>

#include "games/luck/lotto_window.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/gateway_process.h"
#include "testkit/npc_scene_loopback.h"
#include "ui/b_listbox.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"

namespace {

// The lottery keeper of the sample scene and his number window's row.
constexpr int32_t NumberWindowRow = 1;

class LottoBuyLoopback : public NpcSceneLoopback {
protected:
  void SetUp() override {
    NpcSceneLoopback::SetUp();
    UseSampleScripts();
    GameSet = std::make_unique<Twb_GameSet>();  // the world entry sends its switches
  }
  void TearDown() override {
    B_SelectNumForm.reset();
    B_SelectNumPop.reset();
    NpcSceneLoopback::TearDown();
  }
  static TB_SelectNumForm& W() { return *B_SelectNumForm; }
  void PressButton(const Twb_GrBasic& Button) {
    Later(300);
    PressMiddle(Button);
  }
  // A slot pressed, then the number's ball of the pop-up over it.
  void Pick(const TB_Image& Slot, int32_t Number) {
    PressMiddle(Slot);
    ASSERT_TRUE(B_SelectNumPop->FVisible);
    PressMiddle(*B_SelectNumPop->FBalls[Number - 1]);
    ASSERT_FALSE(B_SelectNumPop->FVisible);
  }
};

TEST_F(LottoBuyLoopback, OwnPickFullWheelAndComputerPick) {
  GatewayProcess gateway(GatewayScenario("lotto_buy"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_TRUE(RunUntil([] { return B_SelectNumForm && B_SelectNumForm->FCurrentDraw == 10; })) << gateway.Output();
  EXPECT_FALSE(W().FVisible);  // made hidden by the message
  EXPECT_EQ(OwnRole->FMoney, 10000000u);  // from the world entry (123)

  ASSERT_TRUE(AskNpc(LotteryKeeper, NumberWindowRow));
  ASSERT_TRUE(RunUntil([] { return W().FVisible; })) << gateway.Output();
  ASSERT_EQ(MenuHandler->FModalForm, &W());
  for (int32_t n = 1; n <= 6; ++n) Pick(*W().FSlotsA[n - 1], n);
  WriteFrame("lotto_own_pick.png");
  PressButton(*W().FBuyButton);
  ASSERT_TRUE(RunUntil([] { return W().FPreview->FCount == 1; })) << gateway.Output();
  EXPECT_TRUE(Noticed("购买玩家选号成功"));
  EXPECT_TRUE(Noticed("您的玩家选号已有1组"));
  EXPECT_EQ(W().FPreview->GetItem(0).Text, "01 ,02 ,03 ,04 ,05 ,06");
  EXPECT_EQ(OwnRole->FMoney, 9000000u);

  PressMiddle(*W().FTabs[2]);
  ASSERT_EQ(W().FMode, 2);
  for (int32_t n = 1; n <= 13; ++n) Pick(*W().FSlotsA[n - 1], n);
  PressButton(*W().FExpandButton);
  EXPECT_TRUE(W().FStopButton->FVisible);
  EXPECT_EQ(W().FCountLabel->FCaption, "1716");
  while (W().FStopButton->FVisible) Frame();
  EXPECT_EQ(W().FPreview->FCount, 1716);
  EXPECT_EQ(W().FCountLabel->FCaption, "1716");
  EXPECT_EQ(W().FAmountLabel->FCaption, "3432000");
  EXPECT_EQ(W().FPreview->GetItem(1715).Text, "08 ,09 ,10 ,11 ,12 ,13");
  WriteFrame("lotto_full_wheel.png");
  PressButton(*W().FBuyButton);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  PressMiddle(*W().FTabs[3]);
  Pick(*W().FSlotsP[0], 7);
  Pick(*W().FSlotsA[0], 30);
  WriteFrame("lotto_smart_wheel.png");
  PressMiddle(*W().FTabs[4]);
  for (int32_t n = 1; n <= 8; ++n) Pick(*W().FSlotsA[n - 1], n);
  for (int32_t n = 20; n <= 24; ++n) Pick(*W().FSlotsB[n - 20], n);
  WriteFrame("lotto_combination.png");

  PressMiddle(*W().FTabs[1]);
  ASSERT_EQ(MenuHandler->FModalForm, TextInputForm.get());
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入要购买的张数(一张2000元),每一期上限为1000组"));
  for (char c : std::string("3")) MenuHandler->CharInput(uint8_t(c));
  WriteFrame("lotto_computer_pick.png");
  PressMiddle(*TextInputForm->FOKButton);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // The close button: the window goes at the next flush, with the focus,
  // the modal state and the keeper's effect.
  PressButton(*W().FCloseButton);
  ASSERT_TRUE(RunUntil([] { return !W().FVisible; }));
  EXPECT_TRUE(!MenuHandler->FFocused || !W().ContainsControl(MenuHandler->FFocused));
  EXPECT_NE(MenuHandler->FModalForm, &W());
  EXPECT_TRUE(SceneCtrl->FEffects.empty());
  EXPECT_EQ(SceneCtrl->FEffectBusy, 0);
  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}

}  // namespace
