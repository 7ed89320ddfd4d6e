/*
 * Drives the three appearance windows through their controls' own callbacks and checks the stored
 * values, the button states and the exact bytes sent. The windows live in global slots, so the
 * fixture supplies an own character and empties the slots after each test. Role flags and figure
 * have to be set before a window is made, because its constructor picks the ranges from them.
 */
#include "role/face_off.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/wb_shortcutimage.h"
#include "role/wb_role.h"
#include "testkit/own_man.h"
#include "testkit/skill_window_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// Figure 2 gives the own man the ordinary ranges; the merchant test replaces it before opening.
class FaceOffWindows : public SkillWindowFixture {
protected:
  FaceOffWindows() {
    Twb_Man& man = PutOwnMan(100, 0, 0, 1001);
    man.FPlayer = &PlayerRecord(1001);
    man.FPlayer->FFigure = 2;
  }
  // Runs before the base fixture's destructor. The slots are globals and would otherwise carry a
  // window into the next test.
  ~FaceOffWindows() override {
    FaceOffForm.reset();
    ChildFaceOffForm.reset();
    StallStyleForm.reset();
    wb_Mans.reset();
  }
  Ttul_FaceOffForm& OpenOwn(uint8_t Face, uint8_t Look, uint8_t Mode) {
    FaceOffForm = std::make_unique<Ttul_FaceOffForm>();
    MenuHandler->AddForm(FaceOffForm.get());
    FaceOffForm->Open(Face, Look, Mode);
    return *FaceOffForm;
  }
};

}  // namespace

TEST_F(FaceOffWindows, ButtonsStepOverLookFiveAndStopAtTheSexsEnds) {
  // A female face with a male look shows that each code picks its range by its own sex.
  Ttul_FaceOffForm& form = OpenOwn(128, 4, 0);
  EXPECT_FALSE(form.FFirstMinus->FEnabled);
  EXPECT_TRUE(form.FFirstPlus->FEnabled);
  form.FSecondPlus->OnMouseDown();
  EXPECT_EQ(form.FLook, 6);
  form.FSecondMinus->OnMouseDown();
  EXPECT_EQ(form.FLook, 4);
  for (int i = 0; i < 4; ++i) form.FFirstPlus->OnMouseDown();
  EXPECT_EQ(form.FFace, 132);
  EXPECT_FALSE(form.FFirstPlus->FEnabled);
  // The callback is called directly, past the disabled state, so this tests the handler's own
  // limit.
  form.FFirstPlus->OnMouseDown();
  EXPECT_EQ(form.FFace, 132);
  // The female looks skip 131 the same way.
  form.FLook = 130;
  form.FSecondPlus->OnMouseDown();
  EXPECT_EQ(form.FLook, 132);
}

TEST_F(FaceOffWindows, TheSliderNeverShowsLookFiveAndSetsTheButtons) {
  Ttul_FaceOffForm& form = OpenOwn(1, 1, 0);
  // Look 5 of 1..8 lies at 248 + 4 x 51 div 7 = 277.
  form.FSecondThumb->FLeft = 277;
  form.FSecondThumb->OnChange();
  EXPECT_EQ(form.FLook, 4);
  // At the right end the value is 1 + 51 * 7 / 51 = 8, the maximum, so the drag must disable plus.
  form.FSecondThumb->FLeft = TFaceOffBase::SecondRight;
  form.FSecondThumb->OnChange();
  EXPECT_EQ(form.FLook, 8);
  EXPECT_FALSE(form.FSecondPlus->FEnabled);
  EXPECT_TRUE(form.FSecondMinus->FEnabled);
  EXPECT_EQ(TFaceOffBase::PositionOf(8, 248, 299, 1, 8), 299);
}

TEST_F(FaceOffWindows, ARebornCharacterSeesFourteenLooksAndSendsThemElevenHigher) {
  // Set before opening: the constructor reads it for the range and Open for the stored look.
  OwnRole->FTransmigrated = 1;
  Ttul_FaceOffForm& form = OpenOwn(1, 23, 3);  // a stored reborn look reads as 1
  EXPECT_EQ(form.FLook, 1);
  EXPECT_EQ(form.LookMax(1), 14);
  form.FLook = 12;
  form.FOKButton->OnMouseDown();
  // The bytes after 91 are look, face and mode: 12 + 11 = 23 is 17 in hex.
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("91 17 01 01")});  // mode 3 goes as 1
  EXPECT_FALSE(FaceOffForm);
  Flush();

  // Cancelling in mode 3 clears the flag set above and sends nothing.
  OpenOwn(1, 1, 3).FCancelButton->OnMouseDown();
  EXPECT_EQ(OwnRole->FTransmigrated, 0);
  EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(FaceOffWindows, MerchantsChooseAmongMerchantCodes) {
  // Has to precede OpenOwn, as the merchant ranges are fixed at creation.
  wb_Mans->MyRole->FPlayer->FFigure = 12;
  Ttul_FaceOffForm& form = OpenOwn(11, 11, 1);
  EXPECT_FALSE(form.FFirstMinus->FEnabled);
  EXPECT_FALSE(form.FSecondMinus->FEnabled);
  EXPECT_EQ(form.FaceMax(11), 14);
  // The window shows look 11, yet a female argument gives the female limit.
  EXPECT_EQ(form.LookMax(140), 145);
  form.FSecondMinus->OnMouseDown();
  EXPECT_EQ(form.FLook, 11);
}

TEST_F(FaceOffWindows, TheStallWindowKeepsPlusEnabledUntilPressedAtTheEnd) {
  StallStyleForm = std::make_unique<TZov_FaceOffForm2>();
  MenuHandler->AddForm(StallStyleForm.get());
  StallStyleForm->Open(9, 16);
  StallStyleForm->FFirstPlus->OnMouseDown();
  EXPECT_EQ(StallStyleForm->FCarpet, 10);
  EXPECT_TRUE(StallStyleForm->FFirstPlus->FEnabled);
  // The second press finds the carpet at 10 already: it changes no value and only disables the
  // button.
  StallStyleForm->FFirstPlus->OnMouseDown();
  EXPECT_EQ(StallStyleForm->FCarpet, 10);
  EXPECT_FALSE(StallStyleForm->FFirstPlus->FEnabled);
  StallStyleForm->FOKButton->OnMouseDown();
  // 2D is the stall sub-code 45, followed by carpet 10 and style 16 as single bytes.
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("A0 2D 0A 10")});
  Flush();
  EXPECT_TRUE(StallStyleForm);  // hidden and kept
  EXPECT_FALSE(StallStyleForm->FVisible);
  // The handler was given a plain pointer, so the window is taken off it before the fixture frees
  // it.
  MenuHandler->RemoveForm(StallStyleForm.get());
}

TEST_F(FaceOffWindows, TheChildWindowSendsModeTwoAndIsKept) {
  ChildFaceOffForm = std::make_unique<TZov_FaceOffForm>();
  MenuHandler->AddForm(ChildFaceOffForm.get());
  ChildFaceOffForm->Open(2, 3, 2);
  ChildFaceOffForm->FOKButton->OnMouseDown();
  // Look 3 comes before face 2, the reverse of Open's arguments; the last byte is the mode.
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("91 03 02 02")});
  Flush();
  EXPECT_TRUE(ChildFaceOffForm);
  MenuHandler->RemoveForm(ChildFaceOffForm.get());
}

TEST_F(FaceOffWindows, TheBarsFaceChangeItemOpensModeOneUnlessTheLeaderItemIsCarried) {
  OwnRole->AddItem(40759, 0, 1, 20);  // on the bar
  TShortcutSlot& entry = OwnRole->FShortcuts[2];
  // 40759 does not fit a signed 16-bit field and is stored as -24777, so the later check converts
  // it back to unsigned.
  entry.ItemId = static_cast<int16_t>(uint16_t{40759});
  entry.Charges = 1;
  entry.Set = 1;
  // While this item is carried, the click gives one notice and opens no window.
  OwnRole->AddItem(40785, 0, 1, 0);
  Twb_ShortCutImage cell(nullptr, 2);
  cell.RightMouseDown(0, 0, 0);
  EXPECT_FALSE(FaceOffForm);
  ASSERT_EQ(TakeNotices().size(), 1u);
  EXPECT_EQ(uint16_t(entry.ItemId), 40759);  // refused: the entry stays

  OwnRole->RemoveItem(40785, 0, 1, 0);
  entry.ItemId = static_cast<int16_t>(uint16_t{40759});
  entry.Charges = 1;
  cell.RightMouseDown(0, 0, 0);
  ASSERT_TRUE(FaceOffForm);
  EXPECT_EQ(FaceOffForm->FMode, 1);
  // Opening empties the bar entry but does not use up the item: one is still owned.
  EXPECT_EQ(entry.ItemId, 0);
  EXPECT_EQ(OwnRole->CountItem(40759), 1);
  int bag = 0, place = 0;  // the piece left the bar's state
  EXPECT_FALSE(OwnRole->FindShortcutItemSlot(40759, 0, 1, bag, place));
}
