/*
 * Drives the auto-practice choice window with simulated presses and checks which learned arts its
 * three columns list, what a press selects or refuses, and what the OK and close buttons send and
 * store. A test teaches some arts or presets a stored choice, opens the window, then reads the
 * window's fields, the captured requests and notices, and CommandForm. The windows and CommandForm
 * live in global slots, so the fixture sets them up and clears them around each test.
 */
#include "skills/windows/ThreeTurnRoleWugon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "skills/windows/DrillWugon.h"
#include "testkit/menu_pictures.h"
#include "testkit/skill_window_fixture.h"
#include "testkit/tab_strips.h"
#include "testkit/wire_frames.h"
#include "ui/wb_menu_type.h"

namespace {

class AutoPracticeChoice : public SkillWindowFixture {
protected:
  AutoPracticeChoice() : SkillWindowFixture({{5500, "绝学一"}, {4023, "绝内一"}, {3827, "格档一"}}) {
    CommandForm = std::make_unique<Twb_CommandForm>();
    OwnRole->FTransmigrated = 1;
    // The choosing test reads this value back as FAutoPracticeSince after OK.
    TickClock = 5000;
    BackSurface = &Frame;
  }
  // The windows go first, and Flush runs while CommandForm and the back surface are still there.
  // BackSurface points at the member Frame, so it is cleared before that member is destroyed.
  ~AutoPracticeChoice() override {
    ThreeTurnRoleWugon.reset();
    DrillWugon.reset();
    Flush();
    CommandForm.reset();
    BackSurface = nullptr;
  }
  // The OK and close buttons' pictures, so that a press finds them where
  // they are drawn.
  ScopedMenuPictures Pictures{{}, [] {
                                auto strips = SolidButtonStrips({"famark24"}, 70, 30);
                                for (auto& strip : SolidButtonStrips({"cls002"}, 16, 16)) strips.push_back(strip);
                                return strips;
                              }()};
  Surface Frame{800, 600};
  // Rows start 70 below the window's top and are 20 apart; the extra 10 and 5 land inside the row,
  // not on its edge. Press(0, 1) hits FLeft + 30, FTop + 95.
  void Press(int32_t Column, int32_t Row) {
    static constexpr int32_t kLeft[3] = {20, 208, 396};
    ThreeTurnRoleWugon->MouseDown(0, ThreeTurnRoleWugon->FLeft + kLeft[Column] + 10,
                                  ThreeTurnRoleWugon->FTop + 70 + 20 * Row + 5);
  }
};

}  // namespace

TEST_F(AutoPracticeChoice, ColumnsTakeTheirArtsFromTheirMinimumLevels) {
  // Levels sit on both sides of a limit: 341 is left out and 342 listed in the first column, 269
  // left out and 270 listed in the third. 1001 appears in no column, however high its level.
  Learn(5500, 341);
  Learn(5501, 342);
  Learn(5509, 349);  // one of the seven that need 350
  Learn(5503, 350);
  Learn(4027, 138);
  Learn(3827, 269);
  Learn(4247, 270);
  Learn(1001, 999);
  OpenAutoPracticeChoice();
  ASSERT_TRUE(ThreeTurnRoleWugon);
  EXPECT_EQ(ThreeTurnRoleWugon->Ids[0], (std::vector<uint16_t>{5501, 5503}));
  EXPECT_EQ(ThreeTurnRoleWugon->Ids[1], std::vector<uint16_t>{4027});
  EXPECT_EQ(ThreeTurnRoleWugon->Ids[2], std::vector<uint16_t>{4247});
  EXPECT_EQ(MenuHandler->FModalForm, ThreeTurnRoleWugon.get());
}

TEST_F(AutoPracticeChoice, ACastratedCharacterNeverSeesTheBarredArts) {
  OwnRole->FCastrated = 1;
  // The next test lists 4023 at 200 and 3827 at 300 without the flag, so here it is FCastrated
  // that removes them.
  for (uint16_t id : {2202, 3827, 4018, 4021, 4023, 4028, 4031, 4029, 4247}) Learn(id, 300);
  OpenAutoPracticeChoice();
  EXPECT_EQ(ThreeTurnRoleWugon->Ids[1], std::vector<uint16_t>{4029});
  EXPECT_EQ(ThreeTurnRoleWugon->Ids[2], std::vector<uint16_t>{4247});
}

TEST_F(AutoPracticeChoice, ChoosingSendingAndKeepingTheChoice) {
  // 500 is refused in the first column while 499 can still be chosen.
  Learn(5500, 500);
  Learn(5501, 499);
  Learn(4023, 200);
  Learn(3827, 300);
  OpenAutoPracticeChoice();
  // At the column's limit: listed, refused.
  Press(0, 0);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("该武功等级已达上限..")});
  EXPECT_EQ(ThreeTurnRoleWugon->Selections[0], TZov_ThreeTurnRoleWugon::NoSelection);
  Press(0, 1);
  Press(1, 0);
  Press(2, 0);
  // A second click on the chosen art clears its column only.
  Press(1, 0);
  EXPECT_EQ(ThreeTurnRoleWugon->Selections[0], 1);
  EXPECT_EQ(ThreeTurnRoleWugon->Selections[1], TZov_ThreeTurnRoleWugon::NoSelection);
  EXPECT_EQ(ThreeTurnRoleWugon->Selections[2], 0);
  PressMiddleOf(*ThreeTurnRoleWugon->OkButton);
  // After the two leading bytes come three ids, low byte first: 7D 15 is 5501, 00 00 the cleared
  // column, F3 0E is 3827.
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("31 5B 7D 15 00 00 F3 0E")});
  EXPECT_EQ(CommandForm->FAutoPracticeArts[0], 5501);
  EXPECT_EQ(CommandForm->FAutoPracticeArts[2], 3827);
  EXPECT_EQ(CommandForm->FAutoPracticeSince, 5000u);
  EXPECT_FALSE(ThreeTurnRoleWugon);
  EXPECT_TRUE(DrillWugon);
  DrillWugon->Close();
  Flush();

  // The stored choice is selected again; the close button sends nothing.
  OpenAutoPracticeChoice();
  EXPECT_EQ(ThreeTurnRoleWugon->Selections[0], 1);
  EXPECT_EQ(ThreeTurnRoleWugon->Selections[2], 0);
  PressMiddleOf(*ThreeTurnRoleWugon->CloseButton);
  EXPECT_FALSE(ThreeTurnRoleWugon);
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_EQ(CommandForm->FAutoPracticeArts[0], 5501);
  EXPECT_TRUE(DrillWugon);
}

TEST_F(AutoPracticeChoice, NothingChosenSendsZerosAndClearsTheStoredChoice) {
  // This art was never learned, so no row can be selected for it. The 77 makes the reset to 0
  // visible.
  CommandForm->FAutoPracticeArts[0] = 5500;
  CommandForm->FAutoPracticeSince = 77;
  OpenAutoPracticeChoice();
  PressMiddleOf(*ThreeTurnRoleWugon->OkButton);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("31 5B 00 00 00 00 00 00")});
  EXPECT_EQ(CommandForm->FAutoPracticeArts[0], 0);
  EXPECT_EQ(CommandForm->FAutoPracticeSince, 0u);
}
