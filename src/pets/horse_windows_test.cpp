// The stable window and the horse menu: paging, the fee, entries the
// horse table does not know, lists too short to hold an entry, the horse
// drawn in its own colours, and the menu reused with its choice.
#include "pets/horse_windows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/groleuse.h"
#include "net/wb_msgsender.h"
#include "world/pets.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "role/wb_role.h"
#include "testkit/horse_bodies.h"
#include "testkit/social_service_fixture.h"
#include "testkit/sprite_writer.h"
#include "testkit/wire_frames.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

// Gives each test an own character and a confirm dialog on top of the social fixture. The horse
// windows are not made here: the stable message and OpenNameWindow make them, as in the game.
class HorseWindows : public SocialServiceFixture {
protected:
  void SetUp() override {
    SocialServiceFixture::SetUp();
    wb_Mans = std::make_unique<Twb_ManManager>();
    Own = wb_Mans->GetMan(wb_Mans->AddMan(1001));
    wb_Mans->MyRole = Own;
    OKCancelForm = std::make_unique<Twb_OKCancelForm>();
  }
  void TearDown() override {
    // The windows are globals a test may have made, so they are dropped here or the next test
    // would start with them. They go before the characters, and the base fixture goes last, the
    // reverse of SetUp.
    HorseForm.reset();
    HorseNameForm.reset();
    OKCancelForm.reset();
    wb_Mans.reset();
    SocialServiceFixture::TearDown();
  }
  // The stable list as 172/8 brings it.
  void Stable(const std::vector<THorseFields>& Horses) { Receive(172, StableListBody(Horses)); }
  // Borrowed from wb_Mans; not to be used once TearDown has reset it.
  Twb_Man* Own = nullptr;
};

// The second argument is the byte as sent, one above the kind, so Kept(4, 2) is a horse of kind 1
// in slot 4. Other fields keep their defaults.
THorseFields Kept(uint8_t Slot, uint8_t KindPlusOne) {
  THorseFields h;
  h.Slot = Slot;
  h.KindPlusOne = KindPlusOne;
  return h;
}

// Three steps forward on three horses stop at the third page, and one step back gives index 1.
TEST_F(HorseWindows, OneHorsePagesNowhere) {
  Stable({Kept(4, 2)});
  HorseForm->NextHorse();
  EXPECT_EQ(HorseForm->FCurPage, 0);
  HorseForm->PrevHorse();
  EXPECT_EQ(HorseForm->PageText(), "1/1");
  Stable({Kept(1, 2), Kept(2, 3), Kept(3, 4)});
  HorseForm->NextHorse();
  HorseForm->NextHorse();
  HorseForm->NextHorse();
  EXPECT_EQ(HorseForm->PageText(), "3/3");
  HorseForm->PrevHorse();
  EXPECT_EQ(HorseForm->FCurPage, 1);
}

// The fee of kind 1 is 1000: 999 is refused with a notice, 1000 is taken. The last byte sent, 04,
// is the horse's slot, though it is shown on page 0.
TEST_F(HorseWindows, TheTakeButtonSendsForExactlyTheFee) {
  Stable({Kept(4, 2)});
  OwnRole->FMoney = 999;
  HorseForm->FTakeButton->OnMouseDown();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("钱不够")});
  OwnRole->FMoney = 1000;
  HorseForm->FTakeButton->OnMouseDown();
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("9F 06 04")});
}

TEST_F(HorseWindows, AnUnknownKindShowsNoHorseAndIsNotTaken) {
  OwnRole->FMoney = 5000;
  // These bytes become kinds -1, 6 and 254, all outside the table. The money is ample, so a
  // refusal can only come from the kind.
  for (uint8_t kind : {0, 7, 255}) {
    Stable({Kept(2, kind)});
    EXPECT_EQ(HorseForm->ShownPicture(), -1) << int(kind);
    HorseForm->TakeHorse();
  }
  EXPECT_TRUE(Sent().empty());
  Stable({Kept(2, 6)});
  EXPECT_EQ(HorseForm->ShownPicture(), 20586);
  Own->SetLook(7);
  EXPECT_EQ(HorseForm->ShownPicture(), 20592) << "the second set under looks 6-8";
}

TEST_F(HorseWindows, AListTooShortForAnEntryHasOnePageAndNothingToTake) {
  OwnRole->FMoney = 5000;
  // One byte and 21 bytes both divide to zero entries; 21 is the longest body that still holds
  // none.
  for (size_t bytes : {size_t(1), size_t(21)}) {
    Receive(172, BodyBuilder().U8(8).Bytes(std::string(bytes, '\x02')).Text());
    ASSERT_TRUE(HorseForm);
    EXPECT_EQ(HorseForm->FCount, 0);
    EXPECT_EQ(HorseForm->FLastPage, 0) << bytes;
    HorseForm->NextHorse();
    HorseForm->TakeHorse();
    EXPECT_EQ(HorseForm->FCurPage, 0);
  }
  EXPECT_TRUE(Sent().empty());
}

// A frame with the stable window open shows the horse (kind 1, picture
// 20582, facing direction 3) in its picture's own colours, not tinted.
TEST_F(HorseWindows, TheStableShowsTheHorseInItsOwnColours) {
  constexpr uint16_t Fur = 0x4000;
  SpriteDataFolder data;
  data.AddEntry("role\\NPC.mrg", "role\\20582w.cp", MarkerCpEntry(8, 4, 4, 0, 0, Fur));
  MainRole = data.MakeComposer();
  Surface frame{800, 600};
  Surface* const saved = BackSurface;
  // BackSurface points at a local here and is put back before the checks, so no later test draws
  // on a surface that is gone.
  BackSurface = &frame;
  Stable({Kept(4, 2)});
  MenuHandler->BeginFrame();
  MenuHandler->Paint();
  BackSurface = saved;
  MainRole.reset();
  // The frame is read after painting because Paint may have advanced it. The marker index is
  // direction 3 times eight frames plus that frame.
  const uint16_t shown = MarkerColour(Fur, 3 * 8 + HorseForm->FAnimFrame);
  int32_t pixels = 0;
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) pixels += frame.Pixel(x, y) == shown;
  // The sprite is 4 by 4, so 16 pixels of the exact colour mean that none was tinted or covered.
  EXPECT_EQ(pixels, 16);
}

TEST_F(HorseWindows, TheHorseMenuKeepsItsChoiceAndDiscardsOnOK) {
  Own->SetHorse(1);
  Own->FHorse->OpenNameWindow();
  ASSERT_TRUE(HorseNameForm);
  Twb_HorseNameForm* menu = HorseNameForm.get();
  // A press on the second item's line chooses it; a press below the items
  // changes nothing.
  menu->MouseDown(0, menu->FLeft + 45, menu->FTop + 70);
  EXPECT_EQ(menu->FChosen, 1);
  menu->MouseDown(0, menu->FLeft + 45, menu->FTop + 100);
  EXPECT_EQ(menu->FChosen, 1);
  Own->FHorse->OpenNameWindow();
  EXPECT_EQ(HorseNameForm.get(), menu);
  EXPECT_EQ(menu->FChosen, 1);
  // The OK button only opens the confirm dialog; the discard command is sent once that dialog is
  // answered with OK.
  menu->FOkButton->OnMouseDown();
  ASSERT_TRUE(OKCancelForm->FOnTag.Call);
  OKCancelForm->OKClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("9F 05")});
}

}  // namespace
