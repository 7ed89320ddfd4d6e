// The placements at the clicked point and the answers of the firework-text,
// wish and bounty inputs, from the shortcut bar (an entry marked on the
// cursor) and from the inventory (none marked).
#include "items/item_placement.h"

#include <gtest/gtest.h>

#include "frame/wb_commandform.h"
#include "engine/wb_file.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/Mirt_Draw.h"
#include "testkit/data_folder.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/own_man.h"
#include "testkit/wire_frames.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/ItemNpc.h"
#include "world/wb_player.h"

namespace {

class Placement : public ItemWindowsFixture {
protected:
  Placement() {
    MirtDraw = std::make_unique<TMirt_Draw>();
    MirtDraw->FWidth = 100;  // 300 x 300 free cells
    MirtDraw->FHeight = 100;
  }
  ~Placement() override {
    MirtDraw.reset();
    ItemNpcManager.reset();
  }
  // The ground object writes its archives into a folder of this test's own,
  // so tests running side by side never replace each other's files.
  ScopedDataFolder FFolder;
  // The click at map point (X, Y) (the map view at its origin).
  void Click(int32_t X, int32_t Y) {
    MenuHandler->FMouseX = X;
    MenuHandler->FMouseY = Y;
  }
  // A pending pick of Shape as the cursor holds it; Entry marked (255 none).
  void Pending(int32_t Shape, uint8_t Entry) {
    MouseCursor->SetShape(Shape);
    MouseCursor->FPicking = 1;
    MouseCursor->FShortcutSlot = Entry;
  }
  std::string Placed(uint8_t SubCode, uint16_t X, uint16_t Y) {
    return Hex("98") + char(SubCode) + std::string{char(X & 0xFF), char(X >> 8), char(Y & 0xFF), char(Y >> 8)};
  }
};

TEST_F(Placement, GroundSpacingAndDistance) {
  struct Case {
    const char* Name;
    void (*Place)();
    int32_t X, Y;
    int32_t BlockedRow;  // a cell row offset blocked below the point, 0 none
    const char* Refusal;  // nullptr: sent
    uint8_t SubCode;
  } cases[] = {
      {"pumpkin, cell 3 rows lower blocked", PlacePumpkin, 400, 300, 3, "此地不能种南瓜", 0},
      {"pumpkin, 150 px right", PlacePumpkin, 550, 300, 0, "距离太远", 0},
      {"camp fire, 150 px right", PlaceCampFire, 550, 300, 0, nullptr, 16},
      {"camp fire, 150 right and 150 down", PlaceCampFire, 550, 450, 0, "距离太远", 0},
      {"peace tree, 100 px up", PlacePeaceTree, 400, 200, 0, nullptr, 90},
      {"peace tree, 4 rows lower blocked", PlacePeaceTree, 400, 300, 4, nullptr, 90},
  };
  for (const Case& c : cases) {
    MirtDraw->FCellBits.assign(MirtDraw->FCellBits.size(), 0);
    if (c.BlockedRow) MirtDraw->SetCellBlocked(c.X, c.Y + 16 * c.BlockedRow, true);
    Pending(54, 255);
    Click(c.X, c.Y);
    c.Place();
    if (c.Refusal) {
      EXPECT_EQ(Notices(), std::vector<std::string>{GB(c.Refusal)}) << c.Name;
      EXPECT_TRUE(Requests().empty()) << c.Name;
      EXPECT_EQ(MouseCursor->FShape, 0) << c.Name;  // the cursor mode ends
    } else {
      EXPECT_TRUE(Notices().empty()) << c.Name;
      EXPECT_EQ(Requests(), std::vector<std::string>{Placed(c.SubCode, uint16_t(c.X), uint16_t(c.Y))})
          << c.Name;
    }
  }
}

TEST_F(Placement, APlacedObjectRefusesItsSpacing) {
  ItemNpcManager = std::make_unique<TDorv_ItemNpcManager>();
  ItemNpcManager->AddItem(2002, 6, 375, 381, 0, 0);  // a sand castle centred on the point
  Click(400, 300);
  PlaceSandCastle();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("沙堡之间不能太靠近")});
  EXPECT_TRUE(Requests().empty());
}

TEST_F(Placement, TheSnowmanEndsTheBarsCursorOnly) {
  TShortcutSlot& entry = OwnRole->FShortcuts[3];
  entry.ItemId = int16_t(uint16_t(58106));
  entry.Set = 1;
  Click(410, 310);
  Pending(59, 3);
  PlaceSnowman();
  EXPECT_EQ(Requests().size(), 1u);
  EXPECT_EQ(entry.ItemId, 0);
  EXPECT_EQ(MouseCursor->FShape, 0);
  EXPECT_EQ(MouseCursor->FPicking, 0);

  Pending(59, 255);
  PlaceSnowman();
  EXPECT_EQ(Requests().size(), 1u);
  EXPECT_EQ(MouseCursor->FShape, 59);  // from the inventory the mode stays
}

TEST_F(Placement, TheFireworkTextCancelledPutsThePieceBack) {
  TShortcutSlot& entry = OwnRole->FShortcuts[2];
  MouseCursor->FShortcutSlot = 2;
  FireworkTextAnswered(false, "");
  EXPECT_EQ(uint16_t(entry.ItemId), 37012);
  EXPECT_EQ(entry.Durability, 0);
  EXPECT_EQ(entry.Charges, 200);
  EXPECT_EQ(entry.Set, 1);

  entry = TShortcutSlot{};
  MouseCursor->FShortcutSlot = 255;
  FireworkTextAnswered(false, "");
  EXPECT_EQ(entry.ItemId, 0);
  FireworkTextAnswered(true, "");
  EXPECT_TRUE(CommandForm->FFireworkText.empty());
}

TEST_F(Placement, WishTexts) {
  TextInputForm->FEditor->FMaxLength = 32;
  WishTextAnswered(true, std::string("\xA1\x40\xA1\x40  "));
  EXPECT_TRUE(CommandForm->FWishText.empty());
  EXPECT_EQ(MouseCursor->FShape, 0);
  const std::string wish(40, 'w');
  WishTextAnswered(true, wish);
  EXPECT_EQ(CommandForm->FWishText, wish.substr(0, 32));
  EXPECT_EQ(MouseCursor->FShape, 58);
  EXPECT_EQ(MouseCursor->FPicking, 1);
  EXPECT_EQ(TextInputForm->FEditor->FMaxLength, 16);
}


TEST_F(Placement, TheBountyTarget) {
  OwnRole->FBountyItem = {48036, 5, 1};
  BountyTargetAnswered(true, "Nobody");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Nobody" + GB("不在线上...")});
  EXPECT_TRUE(Requests().empty());
  Twb_Player& target = PlayerRecord(2002);
  target.SetName("Target");
  BountyTargetAnswered(true, "Target");
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("9E 57 D2 07 00 00 A4 BB 05 00 01")});
  BountyTargetAnswered(false, "Target");
  EXPECT_TRUE(Requests().empty());
}

}  // namespace
