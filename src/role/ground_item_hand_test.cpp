#include <gtest/gtest.h>

#include <algorithm>

#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "frame/wb_controlform.h"
#include "items/wb_itemform.h"
#include "platform/app.h"
#include "role/wb_role.h"
#include "scene/game_input.h"
#include "scene/ground_items.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/toolkit_harness.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

// A town scene with the fonts, the item pictures and the window manager of
// the toolkit harness; item 31 is named "AB" (the harness's font draws
// the half-width characters).
class GroundItemHand : public ::testing::Test {
protected:
  GroundItemHand() {
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FSceneMode = TSceneMode::Town;
    MapCtrl = std::make_unique<Twb_MapCtrl>();
    ControlForm = std::make_unique<Twb_ControlForm>();
    ItemCodeMap[31] = 100;
    ItemTable[100].Code = 31;
    ItemTable[100].Kind = 20;
    ItemTable[100].Name.Assign("AB");
    Item.FX = 200;
    Item.FY = 150;
    Item.FItemId = 31;
  }
  ~GroundItemHand() override {
    ItemTable[100] = TItemRecord{};
    ItemCodeMap[31] = 0;
    ControlForm.reset();
    MapCtrl.reset();
    SceneCtrl.reset();
  }
  // Pixels of Colour in the 16 x 15 box from (Left, 142).
  int CountInBox(int32_t Left, uint16_t Colour) const {
    int n = 0;
    for (int32_t y = 142; y < 157; ++y)
      for (int32_t x = Left; x < Left + 16; ++x) n += H.Pixel(x, y) == Colour;
    return n;
  }
  // The name drawn under the item with the switch on, red from x 188.
  int RedInNameBox() const { return CountInBox(188, 0xF800); }
  ToolkitHarness H;
  Twb_GroundItem Item;
};

TEST_F(GroundItemHand, TheNameSwitchDrawsTheNameUnderTheItemAndItsBoxIsHovered) {
  // The mouse on the name (box 188..203 x 142..156), away from the picture.
  H.Move(195, 155);
  for (uint8_t on : {0, 1}) {
    ControlForm->FShowGaugeNumbers = on;
    H.Back.Fill(0);
    MenuHandler->FHovered = nullptr;
    Item.PaintOnMap(0, 0);
    EXPECT_EQ(MenuHandler->FHovered.MapObject() == &Item, on == 1) << int(on);
    EXPECT_EQ(RedInNameBox() > 0, on == 1) << int(on);
  }
  // The hovered item's own label (green, centred from x 192) only while
  // the switch is off: with it on the name is there already.
  for (uint8_t on : {0, 1}) {
    ControlForm->FShowGaugeNumbers = on;
    H.Back.Fill(0);
    Item.PaintLabel();
    EXPECT_EQ(CountInBox(192, 0x07E0) > 0, on == 0) << int(on);
  }
  ControlForm->FShowGaugeNumbers = 1;
  // On the disguise map no name is shown.
  SceneCtrl->FMapNo = 6461;
  H.Back.Fill(0);
  MenuHandler->FHovered = nullptr;
  Item.PaintOnMap(0, 0);
  EXPECT_EQ(RedInNameBox(), 0);
  EXPECT_EQ(MenuHandler->FHovered.MapObject(), nullptr);
}

TEST_F(GroundItemHand, PickingUpTheWaistPackGivesTheItemWindowItsWaistBagLayout) {
  ItemForm = std::make_unique<Twb_ItemForm>();
  OwnRole = std::make_unique<Twb_Role>();
  wb_Mans = std::make_unique<Twb_ManManager>();
  wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(7));
  OwnRole->FStrength = 100;
  for (uint16_t code : {uint16_t(31), uint16_t(40943)}) {
    Item.FItemId = code;
    EXPECT_TRUE(Item.PickUp(wb_Mans->MyRole));
    EXPECT_EQ(ItemForm->FLayoutMode, code == 40943 ? 1 : 2) << code;
  }
  EXPECT_EQ(ItemForm->FGridTop, 126);
  // Picked up by someone else, it changes nothing.
  ItemForm->FLayoutMode = 2;
  EXPECT_FALSE(Item.PickUp(nullptr));
  EXPECT_EQ(ItemForm->FLayoutMode, 2);
  wb_Mans.reset();
  OwnRole.reset();
  ItemForm.reset();
}

// The world stage's mouse on a town scene: a press on a lying item picks it
// up with the mouse, and from then on each frame of the map shows it centred
// on the mouse, drawn over the map and not at its place; let go away from the
// own man, it lies at its place again.
TEST_F(GroundItemHand, ACarriedItemFollowsTheMouseInEveryFrame) {
  constexpr uint16_t GroundColour = 0x1234;
  ScopedItemRow row(32, 101, 32, "gd032");
  std::vector<uint16_t> ground(36 * 36, GroundColour);
  ground[0] = 0;  // the corner is see-through
  ItemArchiveBuilder().Ground("gd032", ground).Write("pic\\items.mrg");
  ItemPicDB->SetArchives(DataFolder + "pic\\items.mrg");
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  StageCtrl->FStage = TStage::World;
  GdItemManager = std::make_unique<Twb_GdItemManager>();
  Twb_GroundItem* item = GdItemManager->AddItem(32, 0, 200, 150, 0);
  InstallGameInput();
  Twb_MenuHandler& m = *MenuHandler;
  // The frame picture the map is drawn into, the program's own back at the end.
  struct ScopedFrame {
    ScopedFrame() : Saved(std::move(BackBuffer)) {
      BackBuffer = std::make_unique<Twb_PlainPic>();
      BackBuffer->SetSize(800, 600);
    }
    ~ScopedFrame() { BackBuffer = std::move(Saved); }
    std::unique_ptr<Twb_PlainPic> Saved;
  } scopedFrame;
  auto pixel = [](int32_t X, int32_t Y) { return BackBuffer->ScanLine(Y)[X]; };
  auto frame = [] {
    MenuHandler->BeginFrame();
    for (int32_t y = 0; y < 600; ++y) std::fill_n(BackBuffer->ScanLine(y), 800, TColor565(0));
    MapCtrl->Paint();
  };
  // The picture's see-through corner and two pixels inside it, for a centre
  // (X, Y).
  auto drawnAt = [&pixel](int32_t X, int32_t Y) {
    return pixel(X - 18, Y - 18) == 0 && pixel(X - 17, Y - 17) == GroundColour &&
           pixel(X + 17, Y + 17) == GroundColour;
  };

  H.Move(205, 155);
  frame();
  ASSERT_EQ(m.FHovered.MapObject(), item);
  m.MouseDown(mbLeft, 0, 205, 155);
  ASSERT_EQ(MouseCursor->FCarried, item);
  for (const auto& [x, y] : {std::pair{205, 155}, std::pair{400, 300}, std::pair{600, 420}}) {
    H.Move(x, y);
    frame();
    EXPECT_TRUE(drawnAt(x, y)) << x << "," << y;
    if (x != 205) {
      EXPECT_EQ(pixel(200, 150), 0) << "not at its place";
    }
    // Drawn without a hit test: what lies under it takes the release.
    EXPECT_TRUE(m.FHovered.Empty());
  }
  m.MouseUp(mbLeft, 0, 600, 420);
  EXPECT_EQ(MouseCursor->FCarried, nullptr);
  frame();
  EXPECT_TRUE(drawnAt(200, 150));
  EXPECT_EQ(pixel(600, 420), 0);
  EXPECT_EQ(MapCtrl->FCarriedGroundItem, nullptr);

  RemoveGameInput();
  GdItemManager.reset();
  StageCtrl.reset();
}

}  // namespace
