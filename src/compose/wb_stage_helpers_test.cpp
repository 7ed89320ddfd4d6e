// The stage helpers: flag sets, names, masking, the money button file and
// the champion record.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/wb_file.h"
#include "platform/gb_text.h"
#include "platform/files.h"
#include "shell/wb_stage.h"
#include "testkit/stage_fixture.h"
#include "testkit/world_bodies.h"
#include "tools/account/wb_ctrl_expand.h"
#include "trade/mall.h"
#include "ui/wb_menu_controls.h"
#include "world/wb_org.h"

namespace {

using StageHelpers = StageFixture;

TEST_F(StageHelpers, FlagSetsUseTheBitOfNModEight) {
  Stage->SetFlagB(6400, true);
  EXPECT_EQ(Stage->FFlagsB[799], 1);
  EXPECT_TRUE(Stage->TestFlagB(6400));
  EXPECT_FALSE(Stage->TestFlagB(6401));
  Stage->SetFlagB(6401, true);  // above the size: ignored
  Stage->SetFlagA(8, true);
  Stage->SetFlagA(9, true);
  EXPECT_EQ(Stage->FFlagsA[0], 1);
  EXPECT_EQ(Stage->FFlagsA[1], 2);
  Stage->SetFlagA(8, false);
  EXPECT_EQ(Stage->FFlagsA[0], 0);
  EXPECT_THROW(Stage->TestFlagC(0), std::exception);
  Stage->ClearLoginTables();
  EXPECT_FALSE(Stage->TestFlagB(6400));
}

TEST_F(StageHelpers, NamesAndMasks) {
  EXPECT_EQ(Twb_StageCtrl::ShortenName("abcdefg"), "abcde");
  EXPECT_EQ(Twb_StageCtrl::ShortenName("abc"), "abc");
  EXPECT_EQ(Twb_StageCtrl::MaskText("a b"), "a$b");
  EXPECT_EQ(Twb_StageCtrl::MaskText(std::string("a\0b", 3)), "a!b");
  // A pair that is no BIG5 shape: the first byte 0x81 is masked "$", the
  // second 0x30 (48) "%".
  EXPECT_EQ(Twb_StageCtrl::MaskText("\x81\x30"), "$%");
  EXPECT_EQ(Twb_StageCtrl::MaskText("ab\xB0"), "");
  EXPECT_FALSE(Stage->IsNameAllowed("a b"));
  EXPECT_TRUE(Stage->IsNameAllowed("Hero"));
}

// The world stage puts up the two money buttons and keeps their places in
// the character's file: a new file gets the first places, a file with three
// records gives the first two, a drag's end writes them back.
TEST_F(StageHelpers, MoneyButtonsKeepTheirPlacesInTheFile) {
  Stage->FOwnId = 42;
  Files::CreateDirectory(DataFolder + "prlfile");
  const std::string file = DataFolder + "prlfile\\MoneyBtn42.prl";
  EnterWorld();
  ASSERT_TRUE(Stage->FMoneyButtons[0] && Stage->FMoneyButtons[1]);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Stage->FMoneyButtons[i]->FTag, i);
    EXPECT_TRUE(Stage->FMoneyButtons[i]->FVisible);
    EXPECT_EQ(Stage->FMoneyButtons[i]->FWidth, 44);
  }
  EXPECT_EQ(Files::ReadAll(file), BodyBuilder().I32(660).I32(5).I32(710).I32(5).Text());

  Files::WriteAllAtomic(file, BodyBuilder().I32(1).I32(2).I32(3).I32(4).I32(5).I32(6).Text());
  Stage->LoadMoneyButtons();
  EXPECT_EQ(Stage->FMoneyButtons[1]->FLeft, 3);
  EXPECT_EQ(Stage->FMoneyButtons[1]->FTop, 4);

  Twb_DragButton& mall = *Stage->FMoneyButtons[0];
  mall.MouseDown(0, 0, 0);
  mall.MouseDrag(0, 122, 222);
  mall.MouseUp(0, 0, 0);
  EXPECT_EQ(Files::ReadAll(file), BodyBuilder().I32(100).I32(200).I32(3).I32(4).Text());
  EXPECT_FALSE(Gorp_store);  // a drag is no press
}

// A spoiled place file, its words at their largest or smallest values: each
// button is put where it lies wholly on the screen, and the frames and the
// mouse work with it there.
TEST_F(StageHelpers, MoneyButtonPlacesFromASpoiledFileStayOnTheScreen) {
  Stage->FOwnId = 42;
  Files::CreateDirectory(DataFolder + "prlfile");
  Files::WriteAllAtomic(DataFolder + "prlfile\\MoneyBtn42.prl",
                        BodyBuilder().I32(INT32_MAX).I32(INT32_MAX).I32(INT32_MIN).I32(INT32_MIN).Text());
  EnterWorld();
  for (int i = 0; i < 3; ++i) Stage->Tick();
  ASSERT_TRUE(Stage->FMoneyButtons[0] && Stage->FMoneyButtons[1]);
  EXPECT_EQ(Stage->FMoneyButtons[0]->ScreenRect(), (TRect{756, 556, 800, 600}));
  EXPECT_EQ(Stage->FMoneyButtons[1]->ScreenRect(), (TRect{0, 0, 44, 44}));
}

TEST_F(StageHelpers, MoneyButtonsOpenTheirWindows) {
  EnterWorld();
  Stage->FMoneyButtons[0]->MouseDown(0, 0, 0);
  Stage->FMoneyButtons[0]->MouseUp(0, 0, 0);
  ASSERT_TRUE(Gorp_store);
  EXPECT_TRUE(Gorp_store->FVisible);
  EXPECT_FALSE(Stage->IsBusyWindowOpen());  // the mall holds nobody
  Stage->FMoneyButtons[1]->MouseDown(0, 0, 0);
  Stage->FMoneyButtons[1]->MouseUp(0, 0, 0);
  ASSERT_TRUE(MonthCardForm);
  EXPECT_TRUE(MonthCardForm->FVisible);
}

TEST_F(StageHelpers, ChampionRecord) {
  OrgManager = std::make_unique<Twb_OrgManager>();
  OrgManager->GetOrg(OrgManager->Add(7))->FName = "Clan";
  Twb_RankUnion rank;
  rank.Read(BodyBuilder().I32(5).I32(7).U8(2).ByteText("Champ").Text());
  EXPECT_EQ(rank.FName, "Champ");
  EXPECT_EQ(rank.FOrgName, "Clan");
  rank.Read(BodyBuilder().I32(-1).Text());
  EXPECT_EQ(rank.FName, "");
  EXPECT_EQ(rank.FOrgId, 0);
  OrgManager.reset();
}

}  // namespace
