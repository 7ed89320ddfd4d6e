/*
 * Checks the inner-power window through its public calls: open, press a cell, apply. Requests and
 * notices are taken from the fixture after each Apply, so an empty result means that this Apply
 * did nothing.
 */
#include "role/wb_inpower.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "testkit/skill_window_fixture.h"
#include "testkit/wire_frames.h"

namespace {

class InpowerWindow : public SkillWindowFixture {
protected:
  // The window is a global that outlives its opening; dropping it lets the next test start without
  // one.
  ~InpowerWindow() override { InpowerForm.reset(); }
  // A press in the middle of step cell Step (1-10).
  void PickStep(int32_t Step) {
    const int32_t left = Step % 2 == 1 ? 20 : 130, top = 45 + 20 * ((Step - 1) / 2);
    // 48 and 8 are half of a cell's width and height.
    InpowerForm->MouseDown(0, InpowerForm->FLeft + left + 48, InpowerForm->FTop + top + 8);
  }
};

}  // namespace

TEST_F(InpowerWindow, APickedStepIsSentToldAndStoredOnceOnly) {
  OwnRole->FNeiliRatio = 70;
  OpenInpowerWindow();
  ASSERT_TRUE(InpowerForm);
  EXPECT_EQ(InpowerForm->FRatio, 70);
  PickStep(3);
  EXPECT_EQ(InpowerForm->FRatio, 30);
  InpowerForm->Apply();
  // 1E is 30, the ratio itself and not the step number.
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("53 1E")});
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("设定内力为三成功力")});
  EXPECT_EQ(OwnRole->FNeiliRatio, 30);
  // The role now holds 30 as well, so a second Apply has nothing to change.
  InpowerForm->Apply();
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_TRUE(TakeNotices().empty());
}

TEST_F(InpowerWindow, PressesBetweenCellsAndTheTenthStepLandWhereTheyShould) {
  OwnRole->FNeiliRatio = 50;
  OpenInpowerWindow();
  // Between the columns and below the last row.
  InpowerForm->MouseDown(0, InpowerForm->FLeft + 120, InpowerForm->FTop + 50);
  // The top row covers y 45 to 60, so 61 is the first pixel below it.
  InpowerForm->MouseDown(0, InpowerForm->FLeft + 30, InpowerForm->FTop + 61);
  EXPECT_EQ(InpowerForm->FRatio, 50);
  PickStep(10);
  EXPECT_EQ(InpowerForm->FRatio, 100);
  PickStep(1);
  EXPECT_EQ(InpowerForm->FRatio, 10);
}

TEST_F(InpowerWindow, BeforeTheRatioArrivesOkWaitsForAStep) {
  // None of these is one of the ten steps: zero, below the range and above it.
  for (const uint8_t ratio : {0, 5, 110}) {
    OwnRole->FNeiliRatio = ratio;
    OpenInpowerWindow();
    EXPECT_EQ(InpowerForm->FRatio, 0) << int(ratio);
    InpowerForm->Apply();
    EXPECT_TRUE(TakeRequests().empty()) << int(ratio);
    EXPECT_TRUE(TakeNotices().empty()) << int(ratio);
    EXPECT_EQ(OwnRole->FNeiliRatio, ratio);
  }
  PickStep(2);
  InpowerForm->Apply();
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("53 14")});
}

TEST_F(InpowerWindow, TheCommandIsRefusedToTheReservedIdsAndReusesTheWindow) {
  // 71 is a reserved id, for which no window is even made; 401 is not reserved.
  OwnRole->FId = 71;
  OpenInpowerWindow();
  EXPECT_FALSE(InpowerForm);
  OwnRole->FId = 401;
  OpenInpowerWindow();
  ASSERT_TRUE(InpowerForm);
  Twb_InpowerForm* first = InpowerForm.get();
  Flush();
  EXPECT_TRUE(first->FVisible);
  OpenInpowerWindow();
  EXPECT_EQ(InpowerForm.get(), first);
  EXPECT_TRUE(MenuHandler->IsRegistered(first));
  MenuHandler->RemoveForm(first);
}
