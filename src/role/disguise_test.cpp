/*
 * Drives the disguise list and the castration warning as a player would, by opening, pressing and
 * confirming, then compares the requests, the bags and the global form slots with what is
 * expected. In the expected requests the last three bytes are the payload built by ConfirmClick:
 * category + 1, entry and charges.
 */
#include "role/disguise.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/command_choices.h"
#include "frame/wb_commandform.h"
#include "items/wb_shortcutimage.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "testkit/skill_window_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_cursor.h"
#include "ui/wb_deleterole.h"

namespace {

// Adds a CommandForm to the base fixture, as the list keeps the used item's charges there. The
// destructor body runs before the base fixture is taken down, so the forms are gone before
// whatever the base provides.
class DisguiseList : public SkillWindowFixture {
protected:
  DisguiseList() { CommandForm = std::make_unique<Twb_CommandForm>(); }
  ~DisguiseList() override {
    CutBBInfoForm.reset();
    CastrateInfo.reset();
    DeleteRoleForm.reset();
    CommandForm.reset();
  }
  // A press on the middle of the first byte of an entry's text.
  void Choose(int32_t Entry) {
    // Takes the category from the open form, so a list must have been opened first.
    const TPoint at = Tpelk_CutBBInfoForm::EntryPlace(CutBBInfoForm->FCategory, Entry);
    CutBBInfoForm->MouseDown(0, CutBBInfoForm->FLeft + at.X + 4, CutBBInfoForm->FTop + at.Y + 8);
  }
};

}  // namespace

TEST_F(DisguiseList, TheChildItemListsTheOtherSexAndSendsListSevenUsingItUp) {
  OwnRole->FGender = 1;
  OwnRole->AddItem(48018, 0, 3, 0);
  OpenDisguiseList(48018, 3, 255, 0);
  ASSERT_TRUE(CutBBInfoForm);
  EXPECT_EQ(CutBBInfoForm->FCategory, 7);
  EXPECT_EQ(Tpelk_CutBBInfoForm::EntryCount(7), 6);
  EXPECT_EQ(Tpelk_CutBBInfoForm::EntryText(7, 1), GB("女主角1"));
  EXPECT_EQ(Tpelk_CutBBInfoForm::EntryText(7, 6), GB("女主角6"));
  Choose(3);
  EXPECT_EQ(CutBBInfoForm->FSelected, 3);
  CutBBInfoForm->ConfirmClick();
  // Entry 3 of list 7 is sent as category 6, entry 10: 6 + 1 gives 07, 3 + 7 gives 0A, and 03 is
  // the charges.
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("98 96 07 0A 03")});
  EXPECT_EQ(OwnRole->CountItem(48018), 0);
  EXPECT_FALSE(CutBBInfoForm);
  Flush();

  OwnRole->FGender = 2;
  OpenDisguiseList(48018, 3, 255, 0);
  EXPECT_EQ(CutBBInfoForm->FCategory, 6);
  // The ids of list 6 leave out 5, so the seventh entry shows figure 8.
  EXPECT_EQ(Tpelk_CutBBInfoForm::PreviewId(6, 7), 8);
  Choose(7);
  CutBBInfoForm->ConfirmClick();
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("98 96 07 07 03")});
}

TEST_F(DisguiseList, OkWaitsForAChoiceAndEmptySpaceKeepsIt) {
  OpenDisguiseList(58012, 200, 255, 0);
  CutBBInfoForm->ConfirmClick();
  EXPECT_TRUE(TakeRequests().empty());
  ASSERT_TRUE(CutBBInfoForm);
  Choose(2);
  // This point is inside the window but far right of the entries of list 1, which begin at x 80.
  CutBBInfoForm->MouseDown(0, CutBBInfoForm->FLeft + 500, CutBBInfoForm->FTop + 300);
  EXPECT_EQ(CutBBInfoForm->FSelected, 2);
}

TEST_F(DisguiseList, EntriesStandInTheirColumns) {
  // The last row of a case can be checked by hand: entry 12 of list 2 is fourth in its column, 95
  // + 25 * 4 = 195.
  const struct {
    int32_t Category, Entry;
    TPoint At;
  } cases[] = {{2, 9, {190, 120}}, {2, 12, {190, 195}}, {4, 9, {230, 120}},
               {5, 1, {80, 105}},  {1, 1, {80, 120}}};
  for (const auto& c : cases)
    EXPECT_EQ(Tpelk_CutBBInfoForm::EntryPlace(c.Category, c.Entry), c.At) << c.Category << " " << c.Entry;
}

TEST_F(DisguiseList, FromTheBarTheSlotIsClearedOnTheChildNothingLeavesTheBags) {
  OwnRole->AddItem(58012, 0, 200, 0);
  // The slot holds a signed 16-bit number, in which 58012 is stored as -7524.
  OwnRole->FShortcuts[5].ItemId = static_cast<int16_t>(uint16_t{58012});
  OwnRole->FShortcuts[5].Charges = 200;
  Twb_ShortCutImage cell(nullptr, 5);
  cell.RightMouseDown(0, 0, 0);  // the bar's right press opens list 1
  ASSERT_TRUE(CutBBInfoForm);
  EXPECT_EQ(CutBBInfoForm->FCategory, 1);
  EXPECT_EQ(MouseCursor->FShortcutSlot, 5);
  EXPECT_EQ(CommandForm->FUseItemCharges, 200);
  Choose(1);
  CutBBInfoForm->ConfirmClick();
  // C8 is the full 200 charges, handed on from the shortcut slot through CommandForm.
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("98 96 02 01 C8")});
  EXPECT_EQ(OwnRole->FShortcuts[5].ItemId, 0);
  EXPECT_EQ(OwnRole->CountItem(58012), 0);
  Flush();

  OwnRole->AddItem(58013, 0, 200, 0);
  OpenDisguiseList(58013, 200, 255, 10);
  Choose(4);
  CutBBInfoForm->ConfirmClick();
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("98 B0 03 04 C8")});
  // With place 10 the request alone goes out and the item stays in the bags.
  EXPECT_EQ(OwnRole->CountItem(58013), 1);
}

TEST_F(DisguiseList, TheCastrationWarningHandsOverToThePasswordDialog) {
  // Gender 2 and an earlier castration each end in a notice without a window; the notices are
  // compared in that order.
  OwnRole->FGender = 2;
  ShowCastrateInfo();
  EXPECT_FALSE(CastrateInfo);
  OwnRole->FGender = 1;
  OwnRole->FCastrated = 1;
  ShowCastrateInfo();
  EXPECT_EQ(TakeNotices(), (std::vector<std::string>{GB("女生无法使用此功能"), GB("你已自宫过了")}));
  OwnRole->FCastrated = 0;
  ShowCastrateInfo();
  ASSERT_TRUE(CastrateInfo);
  CastrateInfo->FCancelButton->OnMouseDown();
  EXPECT_FALSE(CastrateInfo);
  EXPECT_TRUE(TakeRequests().empty());
  Flush();
  ShowCastrateInfo();
  CastrateInfo->FConfirmButton->OnMouseDown();
  EXPECT_FALSE(CastrateInfo);
  ASSERT_TRUE(DeleteRoleForm);
  EXPECT_EQ(DeleteRoleForm->FKind, 4);
}
