#include "skills/advanced/StoneMaker.h"

#include <gtest/gtest.h>

#include "engine/mmxutil.h"
#include "engine/wb_graph.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "testkit/menu_pictures.h"
#include "testkit/own_role_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/dorv_grid.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_pictures.h"

namespace {

class CrystalRefining : public OwnRoleFixture {
protected:
  void SetUp() override {
    OwnRoleFixture::SetUp();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    MouseCursor = std::make_unique<Twb_Cursor>();
    OpenStoneMaker();
  }
  void TearDown() override {
    if (StoneMaker) StoneMaker->CloseForm();
    MenuHandler->FlushQueues();
    MenuHandler.reset();
    MouseCursor.reset();
    Rgb555Display = false;
    OwnRoleFixture::TearDown();
  }
  Tpelk_StoneMaker& W() { return *StoneMaker; }
  // A drop on slot S as the grid makes it, from the grid captioned From.
  bool Drop(int S, uint16_t Code, const std::string& From = "") {
    return W().FSlots[S - 1]->OnDropCheck(Code, 9, 1, 0, 0, From);
  }
};

}  // namespace

// The refine button's picture follows the player's choice of characters,
// whatever the system locale.
TEST_F(CrystalRefining, TheRefineButtonFollowsThePlayersCharacters) {
  const ScopedMenuPictures pictures({"MDanB", "MDanB_s"});
  const struct {
    int32_t Type;
    uint32_t Locale;
    const char* Picture;
  } cases[] = {{0, 1028, "MDanB_s"}, {1, 2052, "MDanB"}};
  for (const auto& c : cases) {
    const ScopedChineseChoice choice(c.Type, c.Locale);
    W().CloseForm();
    MenuHandler->FlushQueues();
    OpenStoneMaker();
    ASSERT_TRUE(StoneMaker);
    EXPECT_EQ(W().FRefineButton->FPicture, MenuPictureNumber(c.Picture)) << c.Type;
  }
}

TEST_F(CrystalRefining, EachSlotTakesItsCodes) {
  const struct {
    uint16_t Code;
    bool Slots[3];
  } cases[] = {{36040, {true, false, true}}, {36051, {false, true, true}},
               {44023, {false, false, false}}, {59231, {false, false, false}},
               {44068, {false, false, true}}, {59496, {false, false, true}},
               {44069, {false, false, false}}};
  for (const auto& c : cases)
    for (int s = 1; s <= 3; ++s)
      EXPECT_EQ(Tpelk_StoneMaker::SlotAccepts(s, c.Code), c.Slots[s - 1]) << c.Code << " " << s;
  EXPECT_FALSE(Drop(2, 36040));
  EXPECT_EQ(LastNotice(), GB("该栏位无法放置此物品"));
  EXPECT_EQ(W().FSlotCodes[1], 0);
}

TEST_F(CrystalRefining, RefiningSendsAfterFiveSecondsAndEmptiesTheSlots) {
  W().StartRefine();
  EXPECT_EQ(LastNotice(), GB("晶炼资料不足喔"));
  EXPECT_TRUE(Sent().empty());
  ASSERT_TRUE(Drop(1, 36031));
  ASSERT_TRUE(Drop(2, 36051));
  W().FSlots[0]->AddItemToPage(1, 36031, 9, 1, 1);
  W().FSlots[1]->AddItemToPage(1, 36051, 9, 1, 1);
  const uint32_t start = TickClock;
  W().StartRefine();
  EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("9E 4D")}));
  EXPECT_FALSE(W().FRefineButton->FVisible);
  EXPECT_EQ(MouseCursor->FShape, 15);
  EXPECT_TRUE(MouseCursor->FLocked);
  TickClock = start + 61;
  W().Paint();
  EXPECT_EQ(W().FFireFrame, 1);
  EXPECT_EQ(W().FSmokeRect, (TRect{0, 240, 320, 480}));
  TickClock = start + 5000;
  W().Paint();
  EXPECT_EQ(Sent().size(), 1u);
  TickClock = start + 5001;
  W().Paint();
  EXPECT_EQ(Sent().back(), Hex("9E 4E BF 8C D3 8C 00 00"));
  EXPECT_TRUE(W().FRefineButton->FVisible);
  EXPECT_FALSE(MouseCursor->FLocked);
  EXPECT_EQ(W().FSlots[0]->FPages[0][0].Code, 0);
  EXPECT_EQ(W().FSlotCodes[0], 0);
  W().Paint();
  EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(CrystalRefining, AnItemMovedBetweenSlotsIsRecordedOnce) {
  ASSERT_TRUE(Drop(1, 36031));
  // From slot 1 to the empty slot 3: slot 1 no longer holds it.
  ASSERT_TRUE(Drop(3, 36031, "StoneSlot1"));
  EXPECT_EQ(W().FSlotCodes[0], 0);
  EXPECT_EQ(W().FSlotCodes[2], 36031);
  // Onto an occupied slot from the bag: the slot takes the new code.
  ASSERT_TRUE(Drop(1, 36035));
  EXPECT_EQ(W().FSlotCodes[0], 36035);
  // A swap between slots 1 and 3 records both.
  W().FSlots[2]->OnReplaceCheck(36031, 9, 1, 1, 0, "");
  ASSERT_TRUE(Drop(3, 36035, "StoneSlot1"));
  EXPECT_EQ(W().FSlotCodes[2], 36035);
  EXPECT_EQ(W().FSlotCodes[0], 36031);
  // A right-click takes the item back to the bags.
  W().ReturnSlot3(36035, 9, 1);
  EXPECT_EQ(W().FSlotCodes[2], 0);
}

TEST_F(CrystalRefining, FramesAreKeyedClippedAndConvertedForA555Display) {
  // A 2 x 4 picture of two frames of 2 x 2: 0 is the key.
  struct Pic : Twb_MemSur {
    uint16_t Pixels[8] = {0xF800, 0, 0x07E0, 0xFFFF, 0x001F, 0x07E0, 0, 0xF81F};
    Pic() {
      Width = 2;
      Height = 4;
      Pitch = 4;
      Bits = Pixels;
    }
    ~Pic() override { Bits = nullptr; }
  } pic;
  Surface target(4, 4);
  target.Fill(0x1234);
  // Frame 1 at the bottom-right corner: one pixel lands, the rest is clipped.
  DrawRefineFrame(pic, TRect{0, 2, 2, 4}, target, 3, 3);
  const SurfaceLock lock = target.Lock();
  auto at = [&](int x, int y) { return reinterpret_cast<uint16_t*>(lock.Bits + y * lock.Pitch)[x]; };
  EXPECT_EQ(at(3, 3), 0x001F);
  EXPECT_EQ(at(2, 2), 0x1234);
  target.Unlock();
  // A frame beyond the picture draws nothing; a 5-5-5 display gets 5-5-5.
  DrawRefineFrame(pic, TRect{0, 40, 2, 42}, target, 0, 0);
  Rgb555Display = true;
  DrawRefineFrame(pic, TRect{0, 0, 2, 2}, target, 0, 0);
  const SurfaceLock again = target.Lock();
  auto at2 = [&](int x, int y) { return reinterpret_cast<uint16_t*>(again.Bits + y * again.Pitch)[x]; };
  EXPECT_EQ(at2(0, 0), Rgb565To555(0xF800));
  EXPECT_EQ(at2(1, 0), 0x1234);  // the key
  EXPECT_EQ(at2(1, 1), Rgb565To555(0xFFFF));
  target.Unlock();
}
