// Family 189 end to end: the headless stage against the local test gateway
// on the scenario "stalls_features". Another character's stall is set up
// and taken away, five sabres go into the own stall, the bank is locked, a
// confession is accepted, a quiz question counts down and closes, the
// offline practice art is chosen and confirmed, the pill window of kind 4
// is filled by the pill record and a stone strengthening is sent. Frames of
// the stall, the quiz window, the practice list, the strengthening window
// and the pill window are written under the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/wb_db.h"
#include "events/Gorp_NormalForm.h"
#include "events/service_windows.h"
#include "frame/wb_sysbutton.h"
#include "items/wb_itemform.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "shell/world_state.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "testkit/gateway_process.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "ui/dorv_grid.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "world/ItemNpc.h"
#include "world/wb_man.h"

namespace {

constexpr uint16_t OldSabre = 2001, PracticeItem = 37368, MetalPill = 37309, StrengthCharm = 61811, Stone = 44119;
constexpr int32_t Seller = 7001;

class StallsFeaturesLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    Files::ForceDirectories(DataFolder + "dat");
    // The sample arts and the strengthening rows, read where the game
    // reads them.
    for (const char* name : {"pic/items.mrg", "dat/KFAtr.dat", "dat/KFName.dat", "Dat/SuitStone.dat"}) {
      std::string target = name;
      std::replace(target.begin(), target.end(), '/', '\\');
      ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + name), DataFolder + target)) << name;
    }
    UseSampleItems();
  }
  void TearDown() override {
    FreeItemPicDB();
    TGorp_NormalForm::Close();
    TGorp_Inlay::Close();
    TGorp_LogoutStudy::Close();
    MenuHandler->FlushQueues();
    SuitStoneCount = 0;
    WindowLoopback::TearDown();
  }
};

TEST_F(StallsFeaturesLoopback, StallConfessionQuizPracticePillAndStrengthening) {
  GatewayProcess gateway(GatewayScenario("stalls_features"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  // The martial-art tables as the sample data holds them.
  KFManager = std::make_unique<TVW_KFManager>();
  FreeWorldState();
  CreateWorldState();
  CreateItemPicDB(2, &FFrame, &FFrame);

  // 李四's stall with its two wares, the five sabres in the own stall, the
  // bank locked, and his confession asked about.
  ASSERT_TRUE(RunUntil([] { return OKCancelForm && OKCancelForm->FVisible; })) << gateway.Output();
  const Twb_Man* seller = wb_Mans->FindMan(Seller);
  ASSERT_TRUE(seller);
  EXPECT_EQ(seller->FEffectFlags & 8, 8);
  EXPECT_EQ(seller->FStallSign.Lines[0], GB("好货"));
  ASSERT_TRUE(ItemNpcManager);
  EXPECT_GE(ItemNpcManager->IndexOf(Seller, StallKind), 0);
  EXPECT_TRUE(Noticed("已将5个旧刀放入随身摊"));
  EXPECT_EQ(OwnRole->CountItem(OldSabre), 0);
  EXPECT_TRUE(Noticed("钱庄已上锁"));
  EXPECT_EQ(OwnRole->FMoneyLocked, 1);
  WriteFrame("features_stall.png");
  PressMiddle(*OKCancelForm->FOKButton);

  // His stall goes; question 5 counts down from 5 and closes.
  ASSERT_TRUE(RunUntil([] { return NormalForm && NormalForm->FKind == 1; })) << gateway.Output();
  EXPECT_EQ(ItemNpcManager->IndexOf(Seller, StallKind), -1);
  EXPECT_EQ(seller->FEffectFlags & 8, 0);
  TGorp_NormalForm& quiz = *NormalForm;
  EXPECT_EQ(quiz.FTitleText.Text, GB("第5题"));
  EXPECT_EQ(quiz.FDoubleFlag, 1);
  EXPECT_EQ(quiz.FRewardText.Text, GB("名声:20 江湖历练:20"));
  EXPECT_EQ(quiz.FCountdownText.Text, GB("倒数5"));
  WriteFrame("features_quiz.png");
  for (int second = 4; second >= 1; --second) {
    TickClock += 1001;
    Frame();
    ASSERT_TRUE(NormalForm);
    EXPECT_EQ(NormalForm->FCountdownText.Text, GB("倒数") + std::to_string(second));
  }
  for (int frame = 0; frame < 3 && NormalForm; ++frame) {
    TickClock += 1001;
    Frame();
    MenuHandler->FlushQueues();
  }
  EXPECT_FALSE(NormalForm);

  // The practice item opens the list of arts; the sabre art is chosen and
  // confirmed.
  UseFromBag3(PracticeItem);
  ASSERT_TRUE(Gorp_LogoutStudy && Gorp_LogoutStudy->FVisible);
  TGorp_LogoutStudy& study = *Gorp_LogoutStudy;
  ASSERT_EQ(study.FArtIds.size(), 1u);
  EXPECT_EQ(study.FNames[0], GB("开山刀法"));
  Press(study.FLeft + 20, study.FTop + 70);
  EXPECT_EQ(study.FSelected, 0);
  WriteFrame("features_practice.png");
  PressMiddle(*study.FConfirmButton);
  MenuHandler->FlushQueues();
  EXPECT_FALSE(Gorp_LogoutStudy);
  ASSERT_TRUE(RunUntil([] { return Noticed("离线练功设定成功"); })) << gateway.Output();

  // The metal pill with the pearl pouch: the pill window of kind 4, filled
  // by the pill record.
  UseFromBag3(MetalPill);
  ASSERT_TRUE(NormalForm);
  EXPECT_EQ(NormalForm->FKind, 4);
  ASSERT_TRUE(RunUntil([] { return NormalForm && NormalForm->FSixLinesBuilt; })) << gateway.Output();
  EXPECT_EQ(NormalForm->FLines[0].Text, GB("内丹属性:金"));
  EXPECT_EQ(NormalForm->FLines[1].Text, GB("内丹等级:5级12%"));
  EXPECT_EQ(NormalForm->FLines[3].Text, GB("增加攻50"));
  EXPECT_EQ(NormalForm->FLines[5].Text, "(+6%)");
  if (ItemForm) ItemForm->SetVisible(false);
  WriteFrame("features_pill.png");
  PressMiddle(*NormalForm->FCloseButton);
  MenuHandler->FlushQueues();

  // The stone strengthening window as the player opens it: the command
  // menu's inlay cell (tab 2, cell 28) and its list's "石头强化". The charm
  // at level 2 takes stone 44119, and the confirm sends both.
  RunMenuCell(2, 28);
  ASSERT_TRUE(Dorv_Form && Dorv_Form->Shown && Dorv_Form->Title == GB("镶嵌强化"));
  PressListRow(2);
  ASSERT_TRUE(Gorp_Inlay && Gorp_Inlay->FMode == 4);
  TGorp_Inlay& inlay = *Gorp_Inlay;
  // Before anything is put in, both cells show their frames: the frame's
  // top edge is one colour across, unlike the window's grained paper.
  WriteFrame("features_inlay_empty.png");
  for (const TDorv_Grid* target : {inlay.FItemCell, inlay.FStoneCell}) {
    const TRect r = target->ScreenRect();
    bool even = true;
    for (int32_t x = r.Left + 4; x < r.Right - 4; ++x)
      even &= FFrame.Pixel(x, r.Top + 2) == FFrame.Pixel(r.Left + 4, r.Top + 2);
    EXPECT_TRUE(even);
    EXPECT_NE(FFrame.Pixel(r.Left + 4, r.Top + 2), FFrame.Pixel(r.Left + 19, r.Top + 19));
  }
  auto pieceOf = [&inlay](uint16_t Code) -> TDorv_GridImage* {
    TDorv_Grid& bag = *inlay.FBagGrid;
    bag.FTag = 3;
    for (auto& column : bag.FCells)
      for (TDorv_GridImage* cell : column)
        if (const TGridItemEntry* e = bag.Entry(3, cell->EntryIndex()); e && e->Code == Code) return cell;
    return nullptr;
  };
  ASSERT_TRUE(pieceOf(StrengthCharm));
  Drag(*pieceOf(StrengthCharm), *inlay.FItemCell->FCells[0][0]);
  ASSERT_EQ(inlay.FItemCell->Entry(0, 0)->Code, StrengthCharm);
  EXPECT_EQ(inlay.FMaxLevel, 12);
  EXPECT_EQ(inlay.FCurrentText.Text, GB("2级:攻加30"));
  ASSERT_TRUE(pieceOf(Stone));
  Drag(*pieceOf(Stone), *inlay.FStoneCell->FCells[0][0]);
  ASSERT_EQ(inlay.FStoneCell->Entry(0, 0)->Code, Stone);
  WriteFrame("features_inlay.png");
  PressMiddle(*inlay.FConfirmButton);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
