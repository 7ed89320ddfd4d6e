// Results, mail notices and the service windows end to end: the headless
// stage plays the gateway scenario "results_mail_services" after the world
// entry on scene 1201. The results of 26 and the mail notices act on what
// the gateway gives; then the mercenary keeper hires, the command menu's
// mercenary command changes the action mode, the jail keeper's list scrolls
// and rescues, and the bounty hunter posts a bounty and asks for the licence.
// Every request is checked byte for byte by the gateway; frames of the
// windows are written under the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "chat/wb_birdbutton.h"
#include "engine/groleuse.h"
#include "frame/wb_commandform.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "social/services/bounty_hunter.h"
#include "social/services/jail_list.h"
#include "social/services/mercenary_form.h"
#include "testkit/gateway_process.h"
#include "testkit/main_role.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "ui/tul_textinput.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "world/wb_npc.h"

namespace {

class ResultsMailServicesLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    GameSet = std::make_unique<Twb_GameSet>();  // the world entry sends its switches
    UseSampleItems();
    // The mercenaries' figures lie in the creature archive; the figure
    // drawing reads the role palettes when made.
    Files::ForceDirectories(DataFolder + "role");
    for (const char* name : {"NPC.mrg", "boy01.pal", "boy02.pal", "girl.pal"})
      ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + "role/" + name),
                                  DataFolder + "role\\" + name))
          << name;
    MakeMainRole();
  }
  void TearDown() override {
    VW_PrizeHunterHandle.reset();
    WindowLoopback::TearDown();
    MainRole.reset();
  }
  // How many slots of a bag hold Code.
  static int Carried(int Bag, uint16_t Code) {
    const TBagSlot* slots = OwnRole->GetBag(Bag);
    const int top = std::clamp(OwnRole->FBagTop[Bag - 1], 0, Twb_Role::BagPlaces);
    return int(std::count_if(slots, slots + top, [Code](const TBagSlot& s) { return uint16_t(s.ItemId) == Code; }));
  }
  // A map-script effect of Type with its parameter, from Source.
  static void Effect(uint8_t Type, int32_t Param, TEffectSource Source = {}) {
    SceneCtrl->ClearEffects();
    TMirt_Effect* effect = SceneCtrl->AddEffect(Source);
    effect->FType = Type;
    effect->NumB = Param;
    SceneCtrl->RunEffect();
  }
  void PressButton(const Twb_GrBasic& Button) { Press(Button.ScreenRect()); }
  // Ms later, a frame, and the tick that hides the windows the frame's
  // buttons closed.
  void FrameLater(uint32_t Ms) {
    Later(Ms);
    Frame();
    Later(0);
  }
  static bool Shown(const Twb_GrBasic* Window) { return Window && Window->FVisible; }
};

TEST_F(ResultsMailServicesLoopback, ResultsMailMercenariesJailAndBounty) {
  GatewayProcess gateway(GatewayScenario("results_mail_services"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  // The money comes with the world entry (123).
  ASSERT_TRUE(RunUntil([] { return OwnRole->FMoney == 500; })) << gateway.Output();

  // The items arrive, with the mail notice of flag 250 behind them: its
  // answer brings the results.
  ASSERT_TRUE(RunUntil([] { return Carried(3, 40322) == 2; })) << gateway.Output();
  EXPECT_EQ(Carried(3, 31001), 1);
  EXPECT_EQ(Carried(4, 44152), 1);
  ASSERT_TRUE(RunUntil([] { return Noticed("简讯发送成功  剩余点数:30点"); })) << gateway.Output();
  EXPECT_EQ(Carried(3, 40322), 0);
  EXPECT_EQ(Carried(3, 31001), 1) << "only the tickets go";
  EXPECT_EQ(Carried(4, 44152), 1);
  EXPECT_TRUE(Noticed("字花已过期"));
  EXPECT_TRUE(Noticed("合成成功"));
  EXPECT_TRUE(Noticed("客服中心 GM5寄信给你"));
  EXPECT_FALSE(Noticed("客服中心 GM3寄信给你")) << "flag 250 only answers with the mailbox switch";
  ASSERT_TRUE(MailBird());
  EXPECT_EQ(MailBird()->FNewMail, 1);

  // The mercenary keeper: the hire page of the ten kinds; the third hired
  // as "Ah".
  Effect(27, 1);
  ASSERT_TRUE(Shown(MercenaryForm.get()));
  Ttul_MercenaryForm& mercenaries = *MercenaryForm;
  ASSERT_EQ(mercenaries.FPage, 1);
  ASSERT_EQ(mercenaries.FEntries.size(), 10u);
  EXPECT_EQ(mercenaries.PositionText(), "1/10");
  PressButton(*mercenaries.FNextButton);
  FrameLater(300);
  PressButton(*mercenaries.FNextButton);
  FrameLater(300);
  ASSERT_EQ(mercenaries.FCurrent, 2);
  EXPECT_EQ(mercenaries.PositionText(), "3/10");
  WriteFrame("services_mercenary_hire.png");
  PressButton(*mercenaries.FOKButton);
  ASSERT_TRUE(OKCancelForm->FVisible);
  PressMiddle(*OKCancelForm->FOKButton);
  ASSERT_TRUE(TextInputForm->FVisible);
  TextInputForm->FEditor->SetText("Ah");
  PressMiddle(*TextInputForm->FOKButton);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_FALSE(mercenaries.FVisible) << "hidden until the server's list";

  // 183/3 lists the one mercenary on the requested page: no arrow to press.
  ASSERT_TRUE(RunUntil([&] { return mercenaries.FVisible && mercenaries.FEntries.size() == 1; }))
      << gateway.Output();
  EXPECT_EQ(mercenaries.FEntries[0].Name, "Ah");
  EXPECT_FALSE(mercenaries.FPrevButton->FEnabled);
  EXPECT_FALSE(mercenaries.FNextButton->FEnabled);
  WriteFrame("services_mercenary_list.png");
  PressButton(*mercenaries.FCancelButton);
  FrameLater(300);
  EXPECT_FALSE(mercenaries.FVisible);

  // Following the own man (the server's state says which slot follows),
  // the command menu's mercenary command shows it on page 0.
  OwnRole->FCurMercenary = 1;
  CommandForm->RunCommand(2019);
  ASSERT_TRUE(mercenaries.FVisible);
  ASSERT_EQ(mercenaries.FPage, 0);
  EXPECT_EQ(mercenaries.Shown().Name, "Ah");
  EXPECT_EQ(mercenaries.Shown().Kind, 43003);
  WriteFrame("services_mercenary_own.png");
  Press(mercenaries.FLeft + 345, mercenaries.FTop + 355);  // "更改行动模式"
  Ttul_ListForm& modes = *mercenaries.FModeList;
  ASSERT_TRUE(modes.FVisible);
  WriteFrame("services_mercenary_modes.png");
  {
    // The hovered action: its red text on a black ground.
    const int32_t left = mercenaries.FLeft + 340, top = mercenaries.FTop + 350;
    int red = 0, green = 0, black = 0;
    for (int32_t y = top; y < top + 20; ++y)
      for (int32_t x = left; x < left + 100; ++x) {
        red += FFrame.Pixel(x, y) == 0xF800;
        green += FFrame.Pixel(x, y) == 0x07E0;
        black += FFrame.Pixel(x, y) == 0;
      }
    EXPECT_GT(red, 0);
    EXPECT_GT(black, red) << "the caption stands on its black ground";
    EXPECT_EQ(green, 0);
  }
  Press(modes.FLeft + 135, modes.FTop + 43 + 21 + 5);  // mode 5, the second of the right column
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  FrameLater(150);
  EXPECT_TRUE(modes.FVisible) << "the close button's pressed time first";
  FrameLater(150);
  EXPECT_FALSE(modes.FVisible);
  mercenaries.Dismiss();

  // The keeper of jail 10 asks for the list of jail map 2446. Which byte of
  // the NPC table row holds the jail number is not known, so nothing loads
  // it: the test gives the keeper its number.
  const int32_t keeperIndex = NPCManager->AddNpc(40, 12000, "Keeper");
  NPCManager->GetNpc(keeperIndex)->FJailNo = 10;
  Effect(19, 32, {TEffectSource::Npc, 40});
  ASSERT_TRUE(RunUntil([] { return Shown(PureListForm.get()) && PureListForm->FCount == 12; }))
      << gateway.Output();
  Ttul_PureListForm& jail = *PureListForm;
  EXPECT_EQ(jail.FJailMap, 2446);
  EXPECT_EQ(jail.FVisibleRows, 10);
  EXPECT_EQ(jail.FNames[0], "Tiger");
  EXPECT_EQ(jail.FTimes[0], GB(" 4月15日巳时7刻"));
  WriteFrame("services_jail_list.png");
  PressButton(*jail.FDownButton);
  FrameLater(300);
  EXPECT_EQ(jail.FFirst, 1);
  PressButton(*jail.FDownButton);
  FrameLater(300);
  EXPECT_EQ(jail.FFirst, 2);
  PressButton(*jail.FDownButton);
  FrameLater(300);
  EXPECT_EQ(jail.FFirst, 2) << "twelve prisoners in ten rows: the first row stops at 2";
  WriteFrame("services_jail_list_scrolled.png");
  // The top row now shows the third prisoner, 2002.
  Press(jail.FLeft + 20, jail.FTop + 80 + 5);
  ASSERT_TRUE(OKCancelForm->FVisible);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("是否花费十万银两救出") + "Wolf02");
  PressMiddle(*OKCancelForm->FOKButton);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_TRUE(jail.FVisible) << "the list stays for the server's answer";
  PressButton(*jail.FCloseButton);
  FrameLater(300);
  ASSERT_FALSE(jail.FVisible);

  // The bounty hunter: "Tiger" for 500, the money just enough.
  Effect(19, 15);
  ASSERT_TRUE(TextInputForm->FVisible);
  TextInputForm->FEditor->SetText("Tiger");
  PressMiddle(*TextInputForm->FOKButton);
  ASSERT_TRUE(VW_PrizeHunterHandle && VW_PrizeHunterHandle->FAmountInput->FVisible);
  Twb_TextInputForm& amount = *VW_PrizeHunterHandle->FAmountInput;
  amount.FEditor->SetText("500");
  WriteFrame("services_bounty_amount.png");
  PressMiddle(*amount.FOKButton);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  // The licence: no PK value, none carried.
  Effect(19, 16);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}

}  // namespace
