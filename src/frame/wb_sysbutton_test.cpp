// The system buttons: the slide, the battle that hides them, the opaque
// hit and the windows the buttons open.
#include "frame/wb_sysbutton.h"

#include <gtest/gtest.h>

#include "battle/DZ_Fight_Unit.h"
#include "frame/wb_commandform.h"
#include "frame/wb_sysform.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_infoform.h"
#include "role/wb_infoform2.h"
#include "role/wb_role.h"
#include "role/wb_wugonform.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/chat_window.h"
#include "testkit/own_man.h"
#include "testkit/toolkit_harness.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

class SysButtonTest : public ::testing::Test {
protected:
  // The member H is constructed before this body runs, so the harness is already in place when the
  // buttons are made and registered.
  SysButtonTest() {
    CreateSysButtons();
    // Button 0 drawn with the harness's strip (20 x 10, transparent corner).
    Twb_SysButton& b = *SysButtons[0];
    // Setting the picture and the bounds together matters: the tests aim at pixels of the strip,
    // so the control must be exactly as large as one strip picture.
    b.FPicture = ToolkitHarness::Picture("strip");
    b.SetBounds(100, 100, HarnessPictures::StripWidth, HarnessPictures::StripHeight);
  }
  // The body runs before H is destroyed, so the buttons and a battle left by a test are released
  // while the harness still stands.
  ~SysButtonTest() override {
    for (auto& button : SysButtons) button.reset();
    DZ_Fight.reset();
  }
  ToolkitHarness H;
};

TEST_F(SysButtonTest, TheSlideSpeedsUpWithTimeAndReversesFromWhereItIs) {
  Twb_SysButton& b = *SysButtons[0];
  b.ToggleFolded();
  H.Advance(25);
  b.Slide();
  EXPECT_EQ(b.FSlideOffset, -2);  // 0.08 x 25
  // The slide does not restart the fold tick, so the next step is worth the whole 100 ms since the
  // toggle, not just these 75 ms. That is why each call moves further than the one before.
  H.Advance(75);
  b.Slide();
  EXPECT_EQ(b.FSlideOffset, -10);  // -2 - 0.08 x 100
  // Now 1100 ms have passed since the toggle: 0.08 x 1100 = 88.
  H.Advance(1000);
  b.Slide();
  EXPECT_EQ(b.FSlideOffset, -98);  // -10 - 88
  // The second toggle stamps a new tick but keeps the offset, so 50 ms later the step is 4 and the
  // way back starts at -98: -98 + 4 = -94.
  b.ToggleFolded();  // unfolding half way
  H.Advance(50);
  b.Slide();
  EXPECT_EQ(b.FSlideOffset, -94);
  // 5050 ms would give 404 px, far past the shown position, so the offset stops at 0. The fold
  // below does the same at the other end: 800 px is cut to -309.
  H.Advance(5000);
  b.Slide();
  EXPECT_EQ(b.FSlideOffset, 0);
  b.ToggleFolded();
  H.Advance(10000);
  b.Slide();
  EXPECT_EQ(b.FSlideOffset, Twb_SysButton::FoldedOffset);
}

TEST_F(SysButtonTest, OnlyOpaquePixelsPressAndABattleHidesThemAll) {
  Twb_SysButton& b = *SysButtons[0];
  // The button's bounds start at (100, 100), so this is the strip's first pixel; (110, 105) below
  // is pixel (10, 5), inside the opaque part. The hover is only known after a frame, because the
  // hit test runs with the painting.
  H.Move(100, 100);  // the transparent corner
  H.Frame();
  EXPECT_FALSE(MenuHandler->FHovered.Is(&b));
  H.Move(110, 105);
  H.Frame();
  EXPECT_TRUE(MenuHandler->FHovered.Is(&b));
  DZ_Fight = std::make_unique<TDZ_Fight>();
  b.ToggleFolded();
  // Without the battle these 100 ms would move the button by 8 px, so an offset of 0 shows that
  // the slide was held back too.
  H.Advance(100);
  H.Frame();
  EXPECT_FALSE(MenuHandler->FHovered.Is(&b));
  EXPECT_EQ(b.FSlideOffset, 0);  // no slide either
}

// On the headquarters war maps 9606-9613 the work areas take the place of
// the buttons; elsewhere, or without the work areas, the buttons stay.
TEST_F(SysButtonTest, TheWarMapsWorkAreasHideTheButtons) {
  Twb_SysButton& b = *SysButtons[0];
  Twb_Man& own = PutOwnMan(9606, 300, 300, 1001);
  H.Move(110, 105);
  H.Frame();
  EXPECT_TRUE(MenuHandler->FHovered.Is(&b)) << "no work areas";
  MirtWork = std::make_unique<TMirt_Work>();
  H.Frame();
  EXPECT_FALSE(MenuHandler->FHovered.Is(&b));
  // 9614 is the first number past the war maps, so the work areas exist but must no longer hide
  // the buttons.
  own.NowMap = 9614;
  H.Frame();
  EXPECT_TRUE(MenuHandler->FHovered.Is(&b));
  MirtWork.reset();
  wb_Mans.reset();
}

TEST_F(SysButtonTest, AMerchantGetsTheMerchantWindowAndIsRefusedTheArts) {
  OwnRole = std::make_unique<Twb_Role>();
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  Twb_Man& own = PutOwnMan(100);
  own.FPlayer = &PlayerRecord(own.FId);
  own.FPlayer->FFigure = 140;
  InfoForm = std::make_unique<Twb_InfoForm>();
  InfoForm2 = std::make_unique<Twb_InfoForm2>();
  WugonForm = std::make_unique<Twb_WugonForm>();
  // The casts give the three windows one common pointer type, which the braced list needs to be
  // usable in a range-for.
  for (Twb_GrBasic* w : {static_cast<Twb_GrBasic*>(InfoForm.get()),
                         static_cast<Twb_GrBasic*>(InfoForm2.get()),
                         static_cast<Twb_GrBasic*>(WugonForm.get())})
    MenuHandler->AddForm(w);
  // The presses go straight to the button, so no mouse position or painted frame is involved.
  SysButtons[1]->MouseDown(0, 0, 0);
  EXPECT_TRUE(InfoForm2->FVisible);
  EXPECT_FALSE(InfoForm->FVisible);
  SysButtons[0]->MouseDown(0, 0, 0);
  EXPECT_FALSE(WugonForm->FVisible);
  // An assertion that stops the test is needed here, as back() on an empty list is undefined.
  ASSERT_FALSE(QueuedNotices().empty());
  EXPECT_EQ(QueuedNotices().back().Text, GB("商人,不能使用此指令"));
  WugonForm.reset();
  InfoForm2.reset();
  InfoForm.reset();
  wb_Mans.reset();
  PlayerManager.reset();
  OwnRole.reset();
}

TEST_F(SysButtonTest, TheFoldButtonFoldsAllSix) {
  // One press on button 5 has to set the fold state of all six, itself included, while its own
  // picture stays at the normal frame.
  SysButtons[5]->MouseDown(0, 0, 0);
  for (const auto& b : SysButtons) EXPECT_TRUE(b->FFolded);
  EXPECT_EQ(SysButtons[5]->FFrame, 0);
}

}  // namespace
