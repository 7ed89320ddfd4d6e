// Weddings end to end: the headless stage plays the gateway scenario
// "wedding" after the world entry at double-hour 3 of day 28 of month 12.
// A day is booked on the calendar, the gifts are dragged in, an invitation
// is sent by name, the result list and the card arrive, a proposal is
// accepted, a divorce agreed and a partner invitation accepted; every
// request is checked byte for byte by the gateway. The windows are written
// as pictures into the build folder.
#include <gtest/gtest.h>

#include <string>

#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "social/family/wedding_booking.h"
#include "social/family/wedding_gifts.h"
#include "social/family/wedding_invitations.h"
#include "social/family/wedding_proposal.h"
#include "testkit/gateway_process.h"
#include "testkit/window_loopback.h"
#include "testkit/world_bodies.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"

namespace {

class WeddingLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    GameSet = std::make_unique<Twb_GameSet>();  // the world entry sends its switches
  }
  // A press on a window's own area (the buttons are pressed through their
  // operations: the sample pictures have none of their frames to hit).
  void PressControl(const Twb_GrBasic& Control) {
    const TRect r = Control.ScreenRect();
    Press(r.Left + 5, r.Top + 5);
  }
  static bool Asking(const std::string& Prompt) { return OKCancelForm && OKCancelForm->FPrompt == Prompt; }
};

TEST_F(WeddingLoopback, ADayIsBookedGiftsSetInvitationsSentAndTheCoupleAnswered) {
  ScopedItemKinds rings{{12001, 5}, {12002, 5}, {40386, 18}};
  GatewayProcess gateway(GatewayScenario("wedding"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_TRUE(RunUntil([] { return StageCtrl->FOnlineTime == 100; })) << gateway.Output();
  EXPECT_EQ(OwnRole->FMoney, 5000u);  // from the world entry (123)
  GameSet->Option(11) = 1;  // partner invitations shown

  // The calendar: tomorrow's first row, the deposit agreed, OK.
  ASSERT_TRUE(RunUntil([] { return Dorv_BookWedding != nullptr; })) << gateway.Output();
  EXPECT_EQ(SceneCtrl->FDoubleHour, 3);
  EXPECT_EQ(Dorv_BookWedding->FMonthText[0] + Dorv_BookWedding->FDayText[0], "1228");
  EXPECT_EQ(Dorv_BookWedding->FMonthText[7] + Dorv_BookWedding->FDayText[7], " 1 5");
  const int32_t left = Dorv_BookWedding->FLeft + 104, top = Dorv_BookWedding->FTop + 124;
  Press(left + 72 + 10, top + 10);
  ASSERT_TRUE(Asking(GB("预约金2000两，确定要预约吗？")));
  PressMiddle(*OKCancelForm->FOKButton);
  MenuHandler->MouseMove(0, left + 2 * 72 + 10, top + 10);  // Lin's slot shows its gifts
  WriteFrame("wedding_booking.png");
  Dorv_BookWedding->OnOk();  // its button's press

  // Confirmed: the deposit taken, both rings dragged into the gift cells.
  ASSERT_TRUE(RunUntil([] { return Dorv_WedGift != nullptr; })) << gateway.Output();
  EXPECT_EQ(OwnRole->FMoney, 3000u);
  Drag(*Dorv_WedGift->FCells[0], *Dorv_WedGift->FGiftCells[0]);
  Drag(*Dorv_WedGift->FCells[1], *Dorv_WedGift->FGiftCells[1]);
  EXPECT_EQ(Dorv_WedGift->FGiftCells[1]->FItemCode, 12002);
  WriteFrame("wedding_gifts.png");
  Dorv_WedGift->OnOk();
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // The send-invitation command, Lin typed.
  TickClock += 2000;
  for (int32_t code = 8000; code < 8040; ++code)
    if (Twb_CommandForm::RemapCommand(code) == 8014) CommandForm->RunCommand(code);
  ASSERT_TRUE(Dorv_SendInvitation);
  Dorv_SendInvitation->FEditor->SetText("Lin");
  Dorv_SendInvitation->OnOk();

  // The result list and the card.
  ASSERT_TRUE(RunUntil([] { return Dorv_RcvInvit && Dorv_ReadInvit; })) << gateway.Output();
  EXPECT_EQ(Dorv_RcvInvit->FNames, (std::vector<std::string>{"Lin", "Ann"}));
  EXPECT_EQ(Dorv_ReadInvit->FName, "Hero");
  WriteFrame("wedding_invitation_card.png");
  PressControl(*Dorv_ReadInvit);
  ASSERT_TRUE(RunUntil([] { return !Dorv_ReadInvit; })) << gateway.Output();
  WriteFrame("wedding_invitation_results.png");
  Dorv_RcvInvit->Close();

  // The proposal accepted, the divorce agreed, the partner accepted.
  ASSERT_TRUE(RunUntil([] { return Dorv_AskMarry != nullptr; })) << gateway.Output();
  WriteFrame("wedding_proposal.png");
  Dorv_AskMarry->OnAccept();
  ASSERT_TRUE(RunUntil([] { return Asking("Lin" + GB("提出离婚的要求，你答应吗？")); })) << gateway.Output();
  PressMiddle(*OKCancelForm->FOKButton);
  ASSERT_TRUE(RunUntil([] { return Asking("Lin" + GB("想要邀你成为合体对象")); })) << gateway.Output();
  PressMiddle(*OKCancelForm->FOKButton);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}

}  // namespace
