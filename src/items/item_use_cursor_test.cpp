// Inventory item use for cursor, placement and travel items: which refusals
// leave the inventory open, the planting checks in order, the thrown items'
// blocking states and the travel test the scroll skips on the arena map.
#include "items/item_use.h"

#include <memory>

#include <gtest/gtest.h>

#include "battle/DZ_Fight_Unit.h"
#include "frame/wb_controlform.h"
#include "items/wb_itemform.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/Mirt_Draw.h"
#include "scene/game_input.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "shell/tables/item_table.h"
#include "shell/tables/place_names.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/own_man.h"
#include "testkit/wire_frames.h"
#include "ui/dorv_textinput.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/ItemNpc.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// Drives the dispatcher through real right presses on inventory cells and reads back the notices,
// the hide queue, the cursor and the sent requests. The objects the tests create are globals, so
// the fixture clears them after each test.
class CursorItemUse : public ItemWindowsFixture {
protected:
  ~CursorItemUse() override {
    DZ_Fight.reset();
    ItemNpcManager.reset();
    // Taken off the menu handler before it is freed, so the handler keeps no pointer to a dead
    // form.
    if (Dorv_TextInputForm) MenuHandler->RemoveForm(Dorv_TextInputForm.get());
    Dorv_TextInputForm.reset();
    MenuHandler->FHideQueue.clear();
  }
  void Press(int Bag, int Cell) {
    // Emptied first, so Hidden tells about this press and not an earlier one.
    MenuHandler->FHideQueue.clear();
    ItemForm->FTag = Bag;
    // The tab was set directly, so the cells' scroll ranges are brought up to date before the
    // press picks a slot.
    ItemForm->RefreshScrollRanges();
    ItemForm->FCells[Cell]->RightMouseDown(0, 0, 0);
  }
  bool Hidden() const { return !MenuHandler->FHideQueue.empty(); }
  Twb_Man& Own() { return *wb_Mans->MyRole; }
};

TEST_F(CursorItemUse, CampFireRefusals) {
  Item(45028, 30);
  Put(3, 0, 45028);
  SceneCtrl->FSceneMode = TSceneMode::Town;
  Press(3, 0);
  // Reading the notices also empties them, which is why each step expects exactly its own text.
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("此地不能生火")});
  EXPECT_FALSE(Hidden());
  SceneCtrl->FSceneMode = TSceneMode::OpenMap;
  OwnRole->FBoatId = 4;
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("目前状态无法生火")});
  EXPECT_FALSE(Hidden());
  OwnRole->FBoatId = 0;
  ItemNpcManager = std::make_unique<TDorv_ItemNpcManager>();
  // A type 1 object of the own role is the camp fire that blocks a second one. This refusal does
  // close the inventory, unlike the two before it.
  ItemNpcManager->AddItem(OwnRole->FId, 1, 300, 300, 0, 0);
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你已经有一个营火堆")});
  EXPECT_TRUE(Hidden());
  EXPECT_EQ(MouseCursor->FPicking, 0);
  ItemNpcManager.reset();
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("找个好地方，起个火烤肉去罗")});
  EXPECT_EQ(MouseCursor->FPicking, 1);
  EXPECT_TRUE(Hidden());
}

// The camp fire from the bag: the press arms the pick, a left click on the
// map lights the fire at the clicked point (within 100 px of the own man on
// one axis), a click too far away refuses, and a right click lights none.
TEST_F(CursorItemUse, TheCampFireIsLitWhereTheMapIsClicked) {
  InstallGameSeams();
  InstallGameInput();
  MirtDraw = std::make_unique<TMirt_Draw>();
  MirtDraw->FWidth = 100;  // 300 x 300 free cells
  MirtDraw->FHeight = 100;
  SceneCtrl->FSceneMode = TSceneMode::OpenMap;
  PutOwnMan(1201, 400, 300);
  Item(45028, 30);
  Put(3, 0, 45028);
  const auto click = [](uint8_t Button, int32_t X, int32_t Y) {
    // The queued hiding is carried out and the hovered control forgotten first, so the click lands
    // on the map and not on the inventory window.
    MenuHandler->FlushQueues();
    MenuHandler->FHovered = THoveredRef();
    MenuHandler->MouseMove(0, X, Y);
    MenuHandler->MouseDown(Button, 0, X, Y);
    MenuHandler->MouseUp(Button, 0, X, Y);
  };
  // The own man stands at 400, 300. The click at 550, 300 is 150 away on one axis but 0 on the
  // other and is accepted; 550, 450 is 150 away on both and is refused. The right click is only 50
  // away, so its missing request is due to the button, not the distance.
  struct Case {
    uint8_t Button;
    int32_t X, Y;
    const char* Refusal;
    bool Sent;
  } cases[] = {{mbLeft, 550, 300, nullptr, true},
               {mbLeft, 550, 450, "距离太远", false},
               {mbRight, 450, 300, nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.X * 1000 + c.Y);
    Press(3, 0);
    ASSERT_EQ(MouseCursor->FPicking, 1);
    // Drops the notice of the press itself, so the check after the click sees just the click's
    // own.
    Notices();
    click(c.Button, c.X, c.Y);
    EXPECT_EQ(MouseCursor->FPicking, 0);
    EXPECT_EQ(MouseCursor->FShape, 0);
    EXPECT_EQ(Notices(), c.Refusal ? std::vector<std::string>{GB(c.Refusal)} : std::vector<std::string>{});
    // The request carries the clicked point low byte first: X 550 is 26 02 and Y 300 is 2C 01.
    const std::string lit = Hex("98 10") + std::string{char(c.X & 0xFF), char(c.X >> 8), char(c.Y & 0xFF),
                                                       char(c.Y >> 8)};
    EXPECT_EQ(Requests(), c.Sent ? std::vector<std::string>{lit} : std::vector<std::string>{});
  }
  MirtDraw.reset();
}

TEST_F(CursorItemUse, PlantingChecksInOrder) {
  Item(44232, 30);
  Put(3, 0, 44232);
  // One below the required level. Raising it to 5 lets the press reach the next check, which
  // proves their order.
  OwnRole->FLifeSkills[8].Level = 4;
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("农夫技能等级必须5级以上")});
  OwnRole->FLifeSkills[8].Level = 5;
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你不是组织成员")});
  EXPECT_EQ(MouseCursor->FPicking, 0);
  // A planting refusal closes the inventory even though no pick was armed.
  EXPECT_TRUE(Hidden());
}

TEST_F(CursorItemUse, ThrownItemsByBlockingState) {
  Item(58107, 30);
  Put(3, 0, 58107);
  // The same item is pressed twice with just the riding state changed, so the refusal can come
  // from nothing else.
  Own().FRiding = 1;
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("骑马不能进行雪球pk")});
  EXPECT_EQ(MouseCursor->FPicking, 0);
  EXPECT_TRUE(Hidden());
  Own().FRiding = 0;
  Press(3, 0);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(MouseCursor->FPicking, 1);
  EXPECT_EQ(MouseCursor->FShape, 57);
}

TEST_F(CursorItemUse, TheScrollSkipsTheTravelTestInTheArenaBattle) {
  for (const uint16_t code : {48022, 58117}) Item(code, 30);
  Put(3, 0, 48022);
  Put(3, 1, 58117, 0, 3);
  Own().NowMap = 1624;
  // Both items are pressed in the same battle on the same map, so their different outcomes come
  // from the code alone. The first must not even create the place input.
  DZ_Fight = std::make_unique<TDZ_Fight>();
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("战斗中无法使用此物品")});
  EXPECT_FALSE(Dorv_TextInputForm);
  Press(3, 1);
  ASSERT_TRUE(Dorv_TextInputForm);
  EXPECT_TRUE(Dorv_TextInputForm->FVisible);
  EXPECT_TRUE(Hidden());
}

// Each travel item answers its place input with its own teleport value:
// 48022 with 3, the scroll 58117 with 1.
TEST_F(CursorItemUse, EachTravelItemSendsItsOwnTeleportValue) {
  for (const uint16_t code : {48022, 58117}) Item(code, 30);
  Put(3, 0, 48022, 0, 3);
  Put(3, 1, 58117, 0, 3);
  for (const auto& [cell, value] : {std::pair{0, 3}, std::pair{1, 1}}) {
    SCOPED_TRACE(cell);
    // Throws away requests left from before, so the count below covers this item's teleport alone.
    Requests();
    Press(3, cell);
    ASSERT_TRUE(Dorv_TextInputForm && Dorv_TextInputForm->FVisible);
    // The typed text has to be a known place name, or the answer would have nothing to send.
    Dorv_TextInputForm->FEditor->FText = GB(TeleportPlaceNames[4]);
    Dorv_TextInputForm->OK();
    const std::vector<std::string> sent = Requests();
    // Asserted rather than expected, because the next line reads the first element.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].back(), char(value));
  }
}

TEST_F(CursorItemUse, TheSeekingItemAsksForAPlayerOnline) {
  Item(48021, 30);
  Put(3, 0, 48021, 0, 6);
  PlayerRecord(2002).SetName("abc");
  DZ_Fight = std::make_unique<TDZ_Fight>();
  // Cleared so that an empty prompt after the press proves that no question was asked.
  TextInputForm->FPrompt.clear();
  Press(3, 0);
  EXPECT_TRUE(TextInputForm->FPrompt.empty()) << "in battle the press goes on";
  DZ_Fight.reset();
  Requests();
  Press(3, 0);
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入要寻找的人"));
  EXPECT_TRUE(Hidden());
  // An unknown name gives a notice and leaves the item for the next try.
  TextInputForm->FOnText(true, "nobody");
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("此人目前不在线上")});
  // The record is named abc, so this also shows that upper and lower case are treated alike.
  TextInputForm->FOnText(true, "ABC");
  // After the two command bytes comes the player id 2002 (0x07D2) as D2 07 00 00, low byte first,
  // and then the item's charges, 6. The item is gone from the bag once the request is sent.
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("A3 0E D2 07 00 00 06")});
  EXPECT_EQ(OwnRole->CountItem(48021), 0);
}

}  // namespace
