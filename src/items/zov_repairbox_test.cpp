// The repair box: listing by repair class, ticking within the uses left,
// paging and the repair request.
#include "items/zov_repairbox.h"

#include <gtest/gtest.h>

#include "platform/gb_text.h"
#include "platform/surface.h"
#include "shell/tables/item_table.h"
#include "testkit/font_fixtures.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_menu_type.h"

namespace {

class RepairBoxTest : public ItemWindowsFixture {
protected:
  ~RepairBoxTest() override { RepairBox.reset(); }
  // A piece of repair class Class at bag Bag's slot Place.
  void Piece(int Bag, int Place, uint16_t Code, int32_t Class, uint8_t Charges,
             uint8_t FullCharges = 100) {
    TItemRecord& r = Item(Code, Bag == 1 ? 1 : 10);
    r.Attr3Kind = Class;
    r.FullCharges = FullCharges;
    Put(Bag, Place, Code, uint16_t(Place + 1), Charges);
  }
  Tzov_RepairBox& Open(uint16_t Code, uint8_t Charges) {
    OpenRepairBox(Code, Charges);
    return *RepairBox;
  }
  // A press on display row 1-10.
  void Press(int Row) {
    RepairBox->MouseDown(0, RepairBox->FLeft + 150, RepairBox->FTop + 100 + 27 * (Row - 1) + 5);
  }
};

TEST_F(RepairBoxTest, TicksStayWithinTheUsesLeftThenTheRequestNamesThem) {
  for (int i = 0; i < 3; ++i) Piece(1, i, uint16_t(11001 + i), 2101, 50);
  Tzov_RepairBox& box = Open(48030, 2);
  EXPECT_EQ(box.FRepairClass, 2101);
  ASSERT_EQ(box.FEntries.size(), 4u);
  EXPECT_EQ(box.FEntries[1].Quality, "50" + GB("％"));
  Press(1);
  Press(2);
  Notices();
  Press(3);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("修复数量已达上限")});
  EXPECT_EQ(box.FEntries[3].Ticked, 0);
  Press(1);  // unticking is always allowed
  Press(3);
  EXPECT_EQ(box.FTickedCount, 2);
  EXPECT_TRUE(Notices().empty());
  Requests();
  box.RepairClick();
  EXPECT_EQ(Requests(), std::vector<std::string>{
                            Hex("9B 1D 9E BB 00 00 02 FA 2A 02 00 32 FB 2A 03 00 32")});
  EXPECT_EQ(RepairBox, nullptr);
}

TEST_F(RepairBoxTest, WholePiecesCannotBeTicked) {
  Piece(1, 0, 11001, 2201, 100);
  Piece(1, 1, 11002, 2201, 0, 0);  // no full charges in its row
  Tzov_RepairBox& box = Open(58537, 9);
  EXPECT_EQ(box.FUses, 1);  // the repair packs always have one use
  ASSERT_EQ(box.FEntries.size(), 3u);
  for (int row = 1; row <= 2; ++row) {
    EXPECT_EQ(box.FEntries[size_t(row)].Quality, "100" + GB("％"));
    Notices();
    Press(row);
    EXPECT_EQ(Notices(), std::vector<std::string>{GB("此物品良率完整,无须修复")});
    EXPECT_EQ(box.FTickedCount, 0);
  }
  // With nothing ticked the repair button sends nothing and keeps the box.
  Requests();
  box.RepairClick();
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(RepairBox.get(), &box);
}

TEST_F(RepairBoxTest, TenPiecesMakeOnePageElevenTwo) {
  for (int i = 0; i < 10; ++i) Piece(1, i, uint16_t(11001 + i), 2301, 10);
  EXPECT_EQ(Open(48032, 5).FPageCount, 1);
  RepairBox.reset();
  Piece(2, 0, 12001, 2302, 10);
  Tzov_RepairBox& box = Open(48032, 5);
  EXPECT_EQ(box.FPageCount, 2);
  box.PageDown();
  box.PageDown();
  EXPECT_EQ(box.FPage, 2);
  EXPECT_EQ(box.FRows[0], 11);
  EXPECT_EQ(box.FRows[1], 0);
  EXPECT_EQ(box.FEntries[11].Code, 12001);
  box.PageUp();
  box.PageUp();
  EXPECT_EQ(box.FPage, 1);
  EXPECT_EQ(box.FRows[9], 10);
}

TEST_F(RepairBoxTest, TheIceBoxTakesEachBagsOwnClass) {
  Piece(1, 0, 11001, 2501, 10);
  Piece(1, 1, 11002, 2502, 10);
  Piece(2, 0, 12001, 2502, 10);
  Piece(2, 1, 12002, 2501, 10);
  Tzov_RepairBox& box = Open(48041, 3);
  ASSERT_EQ(box.FEntries.size(), 3u);
  EXPECT_EQ(box.FEntries[1].Code, 11001);
  EXPECT_EQ(box.FEntries[2].Code, 12001);
  // Only one box at a time.
  OpenRepairBox(48030, 1);
  EXPECT_EQ(RepairBox.get(), &box);
}

// The light boxes' titles: the sun box in orange; the star box's colour
// value lies past 65534, so its title is white like the moon box's.
TEST_F(RepairBoxTest, TheTitleInksFollowTheFontColourValues) {
  LoadedFonts fonts;
  Surface frame{800, 600};
  BackSurface = &frame;
  struct Case {
    uint16_t Box;
    TColor565 Ink, NotInk;
  } cases[] = {{48030, 0xFC00, 0xFFFF}, {48031, 0xFFFF, 0xFFE0}, {48032, 0xFFFF, 0xFFE0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Box);
    Tzov_RepairBox& box = Open(c.Box, 2);
    frame.Fill(0);
    MenuHandler->BeginFrame();
    MenuHandler->Paint();
    MenuHandler->FlushQueues();
    int ink = 0, other = 0;
    for (int32_t y = box.FTop + 40; y < box.FTop + 64; ++y)
      for (int32_t x = box.FLeft + 250; x < box.FLeft + 390; ++x) {
        ink += frame.Pixel(x, y) == c.Ink;
        other += frame.Pixel(x, y) == c.NotInk;
      }
    EXPECT_GT(ink, 0);
    EXPECT_EQ(other, 0);
    box.Close();
  }
  BackSurface = nullptr;
}

}  // namespace
