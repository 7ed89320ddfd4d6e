// The child menu's item pages: equipping the child, selling through it,
// and moving items between the player and the child.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gb_text.h"
#include "role/disguise.h"
#include "role/face_off.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "social/family/child_menu.h"
#include "social/family/children.h"
#include "social/family/kids_menu.h"
#include "testkit/chat_window.h"
#include "testkit/child_world.h"
#include "testkit/scoped_item_table.h"
#include "testkit/toolkit_harness.h"
#include "ui/dorv_grid.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"

namespace {

// The items of these pages and where they are filed.
struct BagPageItems {
  // The two basket codes are the same numbers child_menu_info.cpp looks up when it picks the load
  // limit, so a change to one of them has to be made in both files.
  static constexpr uint16_t Hat = 13001, Cap = 13002, Wood = 44152, Pebble = 44153;
  static constexpr uint16_t Basket = 58415, BigBasket = 58413, Unstorable = 40322;
  static constexpr uint16_t FaceItem = 40759, GiftItem = 58011, Disguise = 58013, QuestItem = 58404;
  static constexpr uint8_t ClothKind = 2, GoodsKind = 20, MaterialKind = 34;
  // Baskets are put in the bag with this charge count because the status page also looks up its
  // carriers together with 200 charges.
  static constexpr uint8_t Full = 200;

  // The low byte comes first: Hat, 13001 or 0x32C9, becomes the bytes C9 32. The braced string
  // keeps zero bytes, so Word(0) is still two characters long.
  static std::string Word(uint16_t V) { return std::string{char(V & 0xFF), char(V >> 8)}; }
  // A piece is five bytes: two for the code, two for the durability and one for the charges. The
  // length check of the full sell list counts on that size.
  static std::string Piece(uint16_t Code, uint16_t Durability, uint8_t Charges) {
    return Word(Code) + Word(Durability) + char(Charges);
  }
  static std::string Request(uint8_t SubCode, const std::string& Payload) {
    return std::string{char(0xA4), char(SubCode)} + Payload;
  }
};

// The receive table's handlers read the stage controller, which comes
// before the world's request queue.
struct BagPagesStageFirst {
  // As a base class this is built before the fixture's members and destroyed after them, so the
  // controller outlives the world and the receive table.
  BagPagesStageFirst() { StageCtrl = std::make_unique<Twb_StageCtrl>(); }
  ~BagPagesStageFirst() { StageCtrl.reset(); }
};

class ChildBagPages : public ::testing::Test, protected BagPagesStageFirst, protected BagPageItems {
protected:
  // The body runs once the harness, item table and world members exist, because it files item rows
  // and adds a child under the world's own id.
  ChildBagPages() {
    InstallGameSeams();
    RegisterAllHandlers(Table);
    GameSet = std::make_unique<Twb_GameSet>();
    TextInputForm = std::make_unique<Twb_TextInputForm>();
    // The weights here are only starting values. Tests change them with SetWeight, and the next
    // test files its rows afresh through its own fixture.
    Row(Hat, ClothKind, 6).EquipSlot = 1;
    Row(Cap, ClothKind, 2).EquipSlot = 1;
    Row(Wood, MaterialKind, 1);
    Row(Pebble, MaterialKind, 0);
    Row(Basket, GoodsKind, 0).FullCharges = Full;
    Row(BigBasket, GoodsKind, 0).FullCharges = Full;
    Row(Unstorable, GoodsKind, 1);
    Row(FaceItem, GoodsKind, 1);
    Row(GiftItem, GoodsKind, 1);
    Row(Disguise, GoodsKind, 1);
    Row(QuestItem, GoodsKind, 1);
    Own = ChildManager->GetChild(ChildManager->AddChild(TDorv_ChildMan::ChildIdOf(ChildWorld::OwnId)));
    OwnRole->FStrength = 100;  // carries 500
    W.MoveTo(1300);
  }
  // The forms are released here, while the harness, the world and the stage controller still
  // exist; members and base classes are destroyed only after this body has run.
  ~ChildBagPages() override {
    ChildMenu.reset();
    KidsMenu.reset();
    ChildFaceOffForm.reset();
    CutBBInfoForm.reset();
    TextInputForm.reset();
    GameSet.reset();
  }
  // Files an item under the next free row from 300 up and points the code map at it, so the first
  // item gets row 300 and the second 301. The row is reset before it is filled, and the returned
  // reference lets the caller set further fields such as EquipSlot or FullCharges.
  TItemRecord& Row(uint16_t Code, uint8_t Kind, uint8_t Weight) {
    const uint16_t row = uint16_t(300 + FRows++);
    ItemCodeMap[Code] = row;
    ItemTable[row] = TItemRecord{};
    ItemTable[row].Code = Code;
    ItemTable[row].Kind = Kind;
    ItemTable[row].Weight = Weight;
    return ItemTable[row];
  }
  // Expects a code that Row has already filed. The weight belongs to the item's table row, so the
  // change applies to every piece of that code, whoever holds it.
  static void SetWeight(uint16_t Code, uint8_t Weight) { ItemTable[ItemCodeMap[Code]].Weight = Weight; }
  // Any page opened before is destroyed first, so a reference from an earlier call must not be
  // used after this one. The returned reference itself dies as soon as the page closes.
  TDorv_ChildMenu& OpenPage(int32_t Page) {
    ChildMenu.reset();
    EXPECT_TRUE(OpenChildMenuPage(Page));
    H.Tick();
    return *ChildMenu;
  }
  // Returns the queued requests that start with A4 or 98 and empties the whole queue, other
  // requests included. Each call therefore reports only what was sent since the one before.
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const std::string& r : W.Requests.Queued())
      if (!r.empty() && (uint8_t(r[0]) == 0xA4 || uint8_t(r[0]) == 0x98)) out.push_back(r);
    W.Requests.Clear();
    return out;
  }
  // Reading the notices also removes them, so a second call in a row returns nothing. Tests use
  // this to discard a notice they do not check.
  static std::vector<std::string> Notices() {
    std::vector<std::string> out;
    for (const auto& n : QueuedNotices()) out.push_back(n.Text);
    QueuedNotices().clear();
    return out;
  }
  // Counts entries on all tabs of the grid, not just the one shown, so a piece filed on the wrong
  // tab is still found.
  static int32_t CountIn(const TDorv_Grid& Grid, uint16_t Code) {
    int32_t n = 0;
    for (const auto& page : Grid.FPages)
      for (const TGridItemEntry& e : page) n += e.Code == Code;
    return n;
  }
  // The first entry of Code on the grid's current page; -1 none.
  static int32_t IndexOf(TDorv_Grid& Grid, uint16_t Code) {
    // Only the shown tab is searched, so a test has to call ShowTab before it clicks an item from
    // another tab.
    const auto& page = Grid.FPages[size_t(Grid.CurrentPage())];
    for (size_t i = 0; i < page.size(); ++i)
      if (page[i].Code == Code) return int32_t(i);
    return -1;
  }
  // A right-click on the entry of Code as the grid reports it.
  static void RightClick(TDorv_Grid& Grid, uint16_t Code) {
    const int32_t index = IndexOf(Grid, Code);
    ASSERT_GE(index, 0) << Code;
    // The entry is copied because the handler may move it to the other grid or close the whole
    // page, after which neither the entry nor the grid may be touched.
    const TGridItemEntry e = Grid.FPages[size_t(Grid.CurrentPage())][size_t(index)];
    Grid.OnCellRightClick(e.Code, e.Count, e.Charges, e.Movable, uint16_t(index), std::string());
  }
  // A press on the child menu's button under a window point, as the window
  // manager hands it on (the buttons' pictures are not in the test archive,
  // so the pointer cannot find them).
  static void PressButtonAt(int32_t X, int32_t Y) {
    ASSERT_TRUE(ChildMenu);
    for (int32_t i = 0; i < ChildMenu->FChildren.Count(); ++i) {
      auto* button = dynamic_cast<Twb_Button*>(ChildMenu->FChildren.Items(i));
      // The left and top edges belong to the button, the right and bottom ones do not. The
      // function returns straight from the press, since the handler may destroy the menu whose
      // children are being walked.
      if (button && button->FVisible && X >= button->FLeft && X < button->FLeft + button->FWidth &&
          Y >= button->FTop && Y < button->FTop + button->FHeight)
        return button->MouseDown(0, X, Y);
    }
    FAIL() << "no button at " << X << "," << Y;
  }
  // Tabs are numbered from 1 here and from 0 in the grid: tab 4 sets FTag to 3, the same index as
  // FBag[3], where the selling test finds its wood.
  static void ShowTab(TDorv_Grid& Grid, int32_t Tab) { Grid.FTag = Tab - 1; }
  // The count is entered as text, so a test can also answer with a number outside the offered
  // range.
  static void AnswerPrompt(const std::string& Count) {
    TextInputForm->FEditor->FText = Count;
    TextInputForm->OKClick();
  }
  void Receive(const std::string& Body) { Table.Dispatch(*StageCtrl, 191, Body); }
  // Builds an eleven-byte answer: the sub-code, the child's id in four bytes with the low byte
  // first, the five-byte piece and the slot. Durability 9 and charges 3 are fixed, so a bag piece
  // meant to match must be added with the same values.
  std::string EquipAnswer(uint8_t Sub, uint16_t Code, uint8_t Slot) const {
    std::string body(1, char(Sub));
    const int32_t id = Own->Id;
    for (int k = 0; k < 4; ++k) body += char((uint32_t(id) >> (8 * k)) & 0xFF);
    return body + Piece(Code, 9, 3) + char(Slot);
  }

  // The declaration order matters: the harness is built first and destroyed last, and the item
  // table is in place before the world and until after it is gone.
  ToolkitHarness H;
  ScopedItemTable Items;
  ChildWorld W;
  ReceiveTable Table;
  TDorv_ChildMan* Own = nullptr;
  int FRows = 0;
};

}  // namespace

// Each case pairs a kids menu entry with the page mode it must open, for example entry 11 with
// page 6.
TEST_F(ChildBagPages, TheKidsMenuShowsTheBagWithoutGapsOnTheEquipSellAndTakeOutPages) {
  struct Case {
    int32_t Entry, Page;
  } cases[] = {{2, 3}, {3, 4}, {11, 6}};
  for (const Case& c : cases) {
    ChildMenu.reset();
    ChildManager->ClearBag();
    // A gap before the hat: the bag grid reads as many places as hold an item.
    ChildManager->FBag[0][5] = TChildBagSlot{Hat, 9, 3, 0};
    KidsMenu = std::make_unique<TDorv_KidsMenu>();
    MenuHandler->AddForm(KidsMenu.get());
    KidsMenu->Open();
    KidsMenu->Choose(c.Entry);
    ASSERT_TRUE(ChildMenu) << c.Entry;
    EXPECT_EQ(ChildMenu->FPageMode, c.Page);
    // The hat was filed at place 5 and is now at place 0 of the bag itself, so the gap is closed
    // in the child's data and not only in the grid's view of it.
    EXPECT_EQ(ChildManager->FBag[0][0].Code, Hat) << c.Entry;
    EXPECT_EQ(CountIn(*ChildMenu->FLeftGrid, Hat), 1) << c.Entry;
  }
}

// The clicks come at 0, 400 and 500 ms. The one at 400 is swallowed, and the one at exactly 500
// counts again.
TEST_F(ChildBagPages, TwoRightClicksWithinHalfASecondSendOneEquipRequest) {
  ChildManager->AddBagItem(Hat, 9, 3);
  ChildManager->AddBagItem(Hat, 9, 3);
  OpenPage(3);
  // The bag grid's first cell: window 240,30, grid 76,159, cell inset 4.
  H.Move(240 + 76 + 10, 30 + 159 + 10);
  H.Frame();
  H.Press(1);
  H.Release(1);
  H.Advance(400);
  H.Press(1);
  H.Release(1);
  // Reading the requests here also empties the queue, so the size checked after the third click
  // covers that click alone.
  EXPECT_EQ(Sent(), std::vector<std::string>{Request(10, Piece(Hat, 9, 3) + char(1))});
  EXPECT_EQ(ChildManager->FBag[0][0].State, TChildBagSlot::ToPutOn);
  EXPECT_EQ(ChildManager->FBag[0][1].State, 0);
  H.Advance(100);
  H.Press(1);
  EXPECT_EQ(Sent().size(), 1u);
  // The first hat is still marked as waiting for its answer, so the new request has to pick the
  // second of two identical pieces.
  EXPECT_EQ(ChildManager->FBag[0][1].State, TChildBagSlot::ToPutOn);
  EXPECT_TRUE(ChildMenu);  // an equip request leaves the page open
}

// Answer 71 puts a piece on and 72 takes it off. Slots 5 and 6 share the grid captioned 6, while 0
// and 10 lie outside the slots and must change nothing.
TEST_F(ChildBagPages, EquipAnswersFillTheSlotGridOfTheirNumber) {
  struct Case {
    uint8_t Slot;
    const char* Caption;  // nullptr: no slot grid changes
  } cases[] = {{1, "1"}, {4, "4"}, {5, "6"}, {6, "6"}, {7, "7"}, {9, "9"}, {0, nullptr}, {10, nullptr}};
  for (const Case& c : cases) {
    TDorv_ChildMenu& page = OpenPage(3);
    Receive(EquipAnswer(71, Hat, c.Slot));
    for (TDorv_Grid* grid : page.FSlotGrids) {
      // The null test has to come first, since comparing a caption with a null pointer is
      // undefined.
      const bool target = c.Caption && grid->FCaption == c.Caption;
      EXPECT_EQ(grid->Entry(0, 0)->Code, target ? Hat : 0) << int(c.Slot) << " grid " << grid->FCaption;
    }
    // Taken off again, the piece joins the bag grid on its kind's tab.
    Receive(EquipAnswer(72, Hat, c.Slot));
    for (TDorv_Grid* grid : page.FSlotGrids) EXPECT_EQ(grid->Entry(0, 0)->Code, 0) << int(c.Slot);
    EXPECT_EQ(CountIn(*page.FLeftGrid, Hat), c.Caption ? 1 : 0) << int(c.Slot);
    // Bag and worn pieces are both emptied, or the page opened for the next case would start with
    // this case's hat.
    ChildManager->ClearBag();
    for (TChildPiece& worn : ChildManager->FEquipment) worn = TChildPiece{};
  }
}

// Two identical hats lie in the bag, so code, durability and charges cannot tell them apart; only
// the place remembered from the click can.
TEST_F(ChildBagPages, AnEquipAnswerTakesOnlyTheRememberedCell) {
  ChildManager->AddBagItem(Hat, 9, 3);
  ChildManager->AddBagItem(Hat, 9, 3);
  // Worn places count from 1 and slot grids from 0: the piece in FEquipment[1] appears in
  // FSlotGrids[0].
  ChildManager->FEquipment[1] = TChildPiece{Cap, 4, 1};
  TDorv_ChildMenu& page = OpenPage(3);
  TDorv_Grid& bag = *page.FLeftGrid;
  ASSERT_EQ(page.FSlotGrids[0]->Entry(0, 0)->Code, Cap);
  // The last number is the cell index, so this click is on the second hat while the first stays
  // untouched.
  bag.OnCellRightClick(Hat, 9, 3, 1, 1, std::string());
  Receive(EquipAnswer(71, Hat, 1));
  // The second hat went on; the cap came back to the hat's tab.
  EXPECT_EQ(bag.Entry(0, 0)->Code, Hat);
  EXPECT_EQ(bag.Entry(0, 1)->Code, Cap);
  EXPECT_EQ(page.FSlotGrids[0]->Entry(0, 0)->Code, Hat);
  EXPECT_EQ(page.FEquipTab, 0);
  // A repeated answer names no bag place: the bag grid keeps its hat, and
  // the hat it displaces joins it.
  Receive(EquipAnswer(71, Hat, 1));
  EXPECT_EQ(bag.Entry(0, 0)->Code, Hat);
  EXPECT_EQ(CountIn(bag, Hat), 2);
}

// With the basket the limit is 200: 195 + 5 passes and 195 + 6 is refused. Without it the limit is
// 50, so 44 + 6 passes and 45 + 6 does not. For room, one wood and 55 pebbles leave space for the
// hat, but one wood and 56 pebbles do not.
TEST_F(ChildBagPages, TakingOffNeedsRoomInTheChildsLoadAndBag) {
  struct Case {
    bool Basket;
    uint8_t BagWeight, PieceWeight;
    int32_t Fillers;      // weightless pieces in the bag
    const char* Notice;   // nullptr: requested
  } cases[] = {
      {true, 195, 6, 0, "负重不足"},  {true, 195, 5, 0, nullptr},     {false, 45, 6, 0, "负重不足"},
      {false, 44, 6, 0, nullptr},     {false, 0, 6, 56, "空间不足"},  {false, 0, 6, 55, nullptr},
  };
  for (const Case& c : cases) {
    ChildManager->ClearBag();
    ChildManager->FEquipment[1] = TChildPiece{Hat, 9, 3};
    SetWeight(Hat, c.PieceWeight);
    SetWeight(Basket, c.BagWeight);
    // Both possible fillers get the case's weight, but only one of them is put in the bag, so
    // BagWeight is the weight of the whole bag.
    SetWeight(Wood, c.BagWeight);
    ChildManager->AddBagItem(c.Basket ? Basket : Wood, 0, Full);
    for (int32_t k = 0; k < c.Fillers; ++k) ChildManager->AddBagItem(Pebble, 0, 1);
    TDorv_ChildMenu& page = OpenPage(3);
    // A second passes between cases so that the half-second gap between requests cannot swallow
    // the next click.
    H.Advance(1000);
    page.FSlotGrids[0]->OnCellRightClick(Hat, 9, 3, 1, 0, std::string());
    const std::string what = std::to_string(c.BagWeight) + "+" + std::to_string(c.PieceWeight);
    if (c.Notice) {
      EXPECT_EQ(Notices(), std::vector<std::string>{GB(c.Notice)}) << what;
      EXPECT_TRUE(Sent().empty()) << what;
    } else {
      EXPECT_TRUE(Notices().empty()) << what;
      EXPECT_EQ(Sent(), std::vector<std::string>{Request(11, Piece(Hat, 9, 3) + char(1))}) << what;
    }
  }
}

// The three items share the third tab and leave the equip page in different ways: one opens the
// face form, one sends a request at once and one opens the disguise form.
TEST_F(ChildBagPages, ItemsThatAreNoEquipmentCloseThePage) {
  Own->Look = 130;
  Own->Body = 5;
  ChildManager->AddBagItem(FaceItem, 0, 1);
  ShowTab(*OpenPage(3).FLeftGrid, 3);
  RightClick(*ChildMenu->FLeftGrid, FaceItem);
  EXPECT_FALSE(ChildMenu);
  ASSERT_TRUE(ChildFaceOffForm);
  EXPECT_EQ(ChildFaceOffForm->FMode, 2);
  // The names cross over here: the child's Look arrives as the form's FFace, and its Body as the
  // form's FLook.
  EXPECT_EQ(ChildFaceOffForm->FFace, 130);
  EXPECT_EQ(ChildFaceOffForm->FLook, 5);
  EXPECT_EQ(MenuHandler->FModalForm, ChildFaceOffForm.get());

  ChildManager->AddBagItem(GiftItem, 0, 7);
  ShowTab(*OpenPage(3).FLeftGrid, 3);
  RightClick(*ChildMenu->FLeftGrid, GiftItem);
  EXPECT_FALSE(ChildMenu);
  // The last byte is the piece's charge count, 7, the value it was added to the bag with.
  const std::string gift = std::string{char(0x98), char(0xB0), 1, 0, 7};
  EXPECT_EQ(Sent(), std::vector<std::string>{gift});
  // The piece leaves the bag as soon as the request is queued, without waiting for an answer.
  EXPECT_EQ(ChildManager->CountBagItems(GiftItem, 7), 0);

  ChildManager->AddBagItem(Disguise, 0, 4);
  ShowTab(*OpenPage(3).FLeftGrid, 3);
  RightClick(*ChildMenu->FLeftGrid, Disguise);
  EXPECT_FALSE(ChildMenu);
  ASSERT_TRUE(CutBBInfoForm);
  EXPECT_EQ(CutBBInfoForm->FCategory, 2);
  EXPECT_EQ(CutBBInfoForm->FPlace, 10);
  EXPECT_EQ(MenuHandler->FModalForm, CutBBInfoForm.get());
}

// The request holds the first route code, 121, then a one-byte count and five bytes for each
// piece. With nothing on the list no request goes out, yet the child is still sent on its route.
TEST_F(ChildBagPages, SellingMarksTheItemsAndSendsTheChildOnItsRoute) {
  struct Case {
    int32_t Woods;
    std::string Request;  // empty: none
  } cases[] = {{0, ""}, {2, Request(15, Word(121) + char(2) + Piece(Wood, 0, 1) + Piece(Wood, 0, 1))}};
  for (const Case& c : cases) {
    ChildManager->ClearBag();
    // The step starts at 2 so that the later check for 0 proves that confirming the sale resets
    // it.
    ChildManager->FRouteStep = 2;
    SceneCtrl->FRouteMap = 0;
    for (int32_t k = 0; k < c.Woods; ++k) ChildManager->AddBagItem(Wood, 0, 1);
    ChildManager->AddBagItem(Unstorable, 0, 1);
    TDorv_ChildMenu& page = OpenPage(4);
    ShowTab(*page.FLeftGrid, 3);
    RightClick(*page.FLeftGrid, Unstorable);
    EXPECT_EQ(Notices(), std::vector<std::string>{GB("此物品不可存放")});
    EXPECT_EQ(CountIn(*page.FRightGrid, Unstorable), 0);
    ShowTab(*page.FLeftGrid, 4);
    for (int32_t k = 0; k < c.Woods; ++k) RightClick(*page.FLeftGrid, Wood);
    EXPECT_EQ(CountIn(*page.FRightGrid, Wood), c.Woods);
    PressButtonAt(170, 320);  // OK, "Buy002"
    EXPECT_FALSE(ChildMenu);
    const std::vector<std::string> sent = Sent();
    EXPECT_EQ(sent, c.Request.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Request});
    // Wood is filed on the fourth tab, index 3. Without wood that place is empty and its state
    // stays 0.
    EXPECT_EQ(ChildManager->FBag[3][0].State, c.Woods ? TChildBagSlot::ForSale : 0);
    EXPECT_EQ(ChildManager->FRouteCodes[0], 121);
    EXPECT_EQ(ChildManager->FRouteCodes[1], 642);
    EXPECT_EQ(ChildManager->FRouteCodes[2], 691);
    EXPECT_EQ(ChildManager->FRouteStep, 0);
    EXPECT_EQ(Own->Route.Map, 1000);
    EXPECT_EQ(Own->Route.Point[0].X, 100);
  }
}

// The request gives the number of pieces in a single byte, which cannot go beyond 255. The bag
// holds 256 woods, so exactly one has to stay behind.
TEST_F(ChildBagPages, TheSellListHoldsAtMost255Items) {
  for (int32_t k = 0; k < 256; ++k) ChildManager->AddBagItem(Wood, 0, 1);
  TDorv_ChildMenu& page = OpenPage(4);
  ShowTab(*page.FLeftGrid, 4);
  for (int32_t k = 0; k < 255; ++k) RightClick(*page.FLeftGrid, Wood);
  EXPECT_TRUE(Notices().empty());
  RightClick(*page.FLeftGrid, Wood);
  // A full list is refused with the same text as an item that cannot be stored.
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("此物品不可存放")});
  EXPECT_EQ(CountIn(*page.FLeftGrid, Wood), 1);
  EXPECT_TRUE(page.RefuseUnstorable(Wood));  // a dragged one too
  // A piece taken back makes room again.
  RightClick(*page.FRightGrid, Wood);
  EXPECT_FALSE(page.RefuseUnstorable(Wood));
  RightClick(*page.FLeftGrid, Wood);
  page.SellConfirm();
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // Two bytes of header, then the route code and the count in three, then 255 pieces of five
  // bytes: 1280 in all. The count is therefore at offset 4.
  EXPECT_EQ(sent[0].size(), 2u + 3u + 255u * 5u);
  EXPECT_EQ(uint8_t(sent[0][4]), 255);
}

// Without a basket 40 + 10 passes and 40 + 11 is refused. With one the limit here is 250, not the
// 200 that applies to taking a piece off. For room, 57 pieces on the child still leave space for
// one more and 58 do not.
TEST_F(ChildBagPages, PuttingASinglePieceOnTheChildChecksItsLoadAndRoom) {
  struct Case {
    uint16_t ChildHolds;  // Basket or Wood, weighing ChildWeight
    uint8_t ChildWeight, PieceWeight;
    int32_t Fillers;
    uint16_t Piece;
    const char* Notice;  // nullptr: the piece moves
  } cases[] = {
      {Wood, 40, 11, 0, Pebble, "负重不足"},    {Wood, 40, 10, 0, Pebble, nullptr},
      {Basket, 240, 10, 0, Pebble, nullptr},     {Basket, 240, 11, 0, Pebble, "负重不足"},
      {Wood, 0, 0, 57, Pebble, "空间不足"},      {Wood, 0, 0, 56, Pebble, nullptr},
      {Wood, 0, 0, 0, Unstorable, "此物品不可存放"},
  };
  for (const Case& c : cases) {
    ChildManager->ClearBag();
    OwnRole->ClearAllItems();
    SetWeight(c.ChildHolds, c.ChildWeight);
    SetWeight(c.Piece, c.PieceWeight);
    ChildManager->AddBagItem(c.ChildHolds, 0, Full);
    for (int32_t k = 0; k < c.Fillers; ++k) ChildManager->AddBagItem(Cap, 0, 1);
    // Caps normally weigh 2, so 56 of them would come to 112 and overload a child limited to 50.
    // Weightless caps leave room as the only thing these cases test.
    SetWeight(Cap, 0);
    OwnRole->AddItem(c.Piece, 0, 1, 0);
    TDorv_ChildMenu& page = OpenPage(5);
    ShowTab(*page.FLeftGrid, c.Piece == Unstorable ? 3 : 4);
    RightClick(*page.FLeftGrid, c.Piece);
    const std::string what = std::to_string(c.ChildWeight) + "+" + std::to_string(c.PieceWeight);
    EXPECT_EQ(Notices(), c.Notice ? std::vector<std::string>{GB(c.Notice)} : std::vector<std::string>{}) << what;
    // The two counts together show that the piece is in exactly one grid, neither lost nor
    // doubled.
    EXPECT_EQ(CountIn(*page.FRightGrid, c.Piece), c.Notice ? 0 : 1) << what;
    EXPECT_EQ(CountIn(*page.FLeftGrid, c.Piece), c.Notice ? 1 : 0) << what;
  }
}

// The basket weighs 20 and raises the limit to 200, which gives the 180 left in the notice.
// Holding more than one wood is what brings up the question; a single piece moves without it.
TEST_F(ChildBagPages, ACountedPutAsksHowManyAndSendsThoseChosen) {
  SetWeight(Basket, 20);
  ChildManager->AddBagItem(Basket, 0, Full);
  for (int32_t k = 0; k < 3; ++k) OwnRole->AddItem(Wood, 0, 1, 0);
  TDorv_ChildMenu& page = OpenPage(5);
  ShowTab(*page.FLeftGrid, 4);
  H.Frame();
  const std::string name = ItemName(Wood);
  // With three woods the range is 1 to 3, so 0 and 4 fall just outside it and must move nothing.
  for (const char* answer : {"0", "4", "2"}) {
    RightClick(*page.FLeftGrid, Wood);
    ASSERT_EQ(QueuedNotices().size(), 1u);
    EXPECT_EQ(QueuedNotices()[0].Text, GB("小孩剩余负重:180"));
    EXPECT_EQ(QueuedNotices()[0].Colour, 2);
    QueuedNotices().clear();
    EXPECT_EQ(TextInputForm->FPrompt, GB("请输入要存放於小孩身上「") + name + GB("」物品的数量") + "(1..3)");
    AnswerPrompt(answer);
    // The accepted answer leaves the loop before the checks that expect a refusal.
    if (std::string(answer) == "2") break;
    EXPECT_EQ(Notices(), std::vector<std::string>{GB("请输入正确数量")}) << answer;
    EXPECT_EQ(CountIn(*page.FRightGrid, Wood), 0) << answer;
  }
  EXPECT_EQ(CountIn(*page.FRightGrid, Wood), 2);
  EXPECT_EQ(CountIn(*page.FLeftGrid, Wood), 1);
  // Two of the three are chosen already: one is left to ask about. Cancel
  // says nothing and moves nothing.
  RightClick(*page.FLeftGrid, Wood);
  EXPECT_NE(TextInputForm->FPrompt.find("(1..1)"), std::string::npos);
  // Drops the remaining-load notice raised by the click, so that the next check sees only what
  // Cancel does.
  Notices();
  TextInputForm->CancelClick();
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(CountIn(*page.FRightGrid, Wood), 2);
  // Moving back: the right grid holds two, so the count is asked again;
  // Cancel says nothing there either.
  RightClick(*page.FRightGrid, Wood);
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入要取出「") + name + GB("」物品的数量") + "(1..2)");
  TextInputForm->CancelClick();
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(CountIn(*page.FRightGrid, Wood), 2);
  RightClick(*page.FRightGrid, Wood);
  AnswerPrompt("1");
  EXPECT_EQ(CountIn(*page.FRightGrid, Wood), 1);
  PressButtonAt(180, 340);  // OK, "pad020"
  EXPECT_FALSE(ChildMenu);
  // Two woods were chosen and one was moved back, so the request carries one piece.
  EXPECT_EQ(Sent(), std::vector<std::string>{Request(8, Piece(Wood, 0, 1))});
}

// The baskets are weightless, so Rest is the child's entire load. With no other basket 50 passes
// and 51 is refused. When the small one remains, 120 passes and 151 does not; when the big one
// remains, 151 passes.
TEST_F(ChildBagPages, TheLastBasketStaysWhileTheRestWouldBeTooHeavy) {
  struct Case {
    uint16_t Taken;
    bool OtherBasket;
    uint8_t Rest;  // the weight of the child's other pieces
    bool Refused;
  } cases[] = {{BigBasket, true, 120, false}, {BigBasket, true, 151, true}, {BigBasket, false, 50, false},
               {BigBasket, false, 51, true},  {Basket, false, 51, true},    {Basket, true, 151, false}};
  for (const Case& c : cases) {
    ChildManager->ClearBag();
    ChildManager->AddBagItem(c.Taken, 0, Full);
    if (c.OtherBasket) ChildManager->AddBagItem(c.Taken == Basket ? BigBasket : Basket, 0, Full);
    SetWeight(Wood, c.Rest);
    ChildManager->AddBagItem(Wood, 0, 1);
    TDorv_ChildMenu& page = OpenPage(6);
    ShowTab(*page.FLeftGrid, 3);
    RightClick(*page.FLeftGrid, c.Taken);
    const std::string what = std::to_string(c.Taken) + " " + std::to_string(c.Rest);
    EXPECT_EQ(Notices(), c.Refused ? std::vector<std::string>{GB("取出后负重将不足,请先取出其它物品")}
                                   : std::vector<std::string>{})
        << what;
    EXPECT_EQ(CountIn(*page.FRightGrid, c.Taken), c.Refused ? 0 : 1) << what;
  }
}

// The player carries up to 500, so a load of 499 takes the one-weight wood and 500 does not. A
// single piece is refused at 300 held pieces. The quest item is held back on map 1710 but not on
// 1300.
TEST_F(ChildBagPages, TakingOutChecksThePlayersLoadRoomAndMap) {
  struct Case {
    uint16_t Map, Piece;
    uint16_t Load;
    int32_t Carried;  // pieces the player holds
    const char* Notice;
  } cases[] = {
      {1300, Wood, 499, 0, nullptr}, {1300, Wood, 500, 0, "负重不足"}, {1300, Wood, 0, 300, "空间不足"},
      {1300, Wood, 0, 299, nullptr}, {1710, QuestItem, 0, 0, "特殊场景,不能取出此物品"},
      {1300, QuestItem, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    W.MoveTo(c.Map);
    ChildManager->ClearBag();
    OwnRole->ClearAllItems();
    for (int32_t k = 0; k < c.Carried; ++k) OwnRole->AddItem(Pebble, 0, 1, 0);
    // The load is set after the pebbles are added, so the case's value stands whatever adding them
    // did to it.
    OwnRole->FLoad = c.Load;
    ChildManager->AddBagItem(c.Piece, 0, 1);
    TDorv_ChildMenu& page = OpenPage(6);
    ShowTab(*page.FLeftGrid, c.Piece == Wood ? 4 : 3);
    RightClick(*page.FLeftGrid, c.Piece);
    const std::string what = std::to_string(c.Load) + " " + std::to_string(c.Carried);
    EXPECT_EQ(Notices(), c.Notice ? std::vector<std::string>{GB(c.Notice)} : std::vector<std::string>{}) << what;
    EXPECT_EQ(CountIn(*page.FRightGrid, c.Piece), c.Notice ? 0 : 1) << what;
  }
}

TEST_F(ChildBagPages, ACountedTakeOutAsksHowManyAndSendsThoseChosen) {
  for (int32_t k = 0; k < 3; ++k) ChildManager->AddBagItem(Wood, 0, 1);
  ChildManager->AddBagItem(Pebble, 0, 1);
  TDorv_ChildMenu& page = OpenPage(6);
  ShowTab(*page.FLeftGrid, 4);
  H.Frame();
  RightClick(*page.FLeftGrid, Wood);
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入要取出「") + ItemName(Wood) + GB("」物品的数量") + "(1..3)");
  // Unlike putting items on the child, taking them out shows no remaining-load notice before the
  // question.
  EXPECT_TRUE(Notices().empty());
  AnswerPrompt("0");
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("请输入正确数量")});
  EXPECT_EQ(CountIn(*page.FRightGrid, Wood), 0);
  RightClick(*page.FLeftGrid, Wood);
  AnswerPrompt("3");
  EXPECT_EQ(CountIn(*page.FRightGrid, Wood), 3);
  RightClick(*page.FRightGrid, Wood);
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入要存放於小孩身上「") + ItemName(Wood) + GB("」物品的数量") + "(1..3)");
  AnswerPrompt("1");
  RightClick(*page.FLeftGrid, Pebble);
  // The clear button puts everything back; OK then sends what is chosen.
  page.TransferClear();
  // Before the clear the right grid held two woods and a pebble. Both kinds must be back on the
  // left, or the final request would carry more than the one pebble.
  EXPECT_EQ(CountIn(*page.FRightGrid, Wood) + CountIn(*page.FRightGrid, Pebble), 0);
  RightClick(*page.FLeftGrid, Pebble);
  page.TransferConfirm();
  EXPECT_FALSE(ChildMenu);
  EXPECT_EQ(Sent(), std::vector<std::string>{Request(9, Piece(Pebble, 0, 1))});
}

// With 500 pieces held the question still appears, and the refusal comes only after a valid count
// is entered. Two woods are needed, since a single one would skip the question.
TEST_F(ChildBagPages, ACountOverThePlayersItemLimitIsRefused) {
  for (int32_t k = 0; k < 2; ++k) ChildManager->AddBagItem(Wood, 0, 1);
  for (int32_t k = 0; k < 500; ++k) OwnRole->AddItem(Pebble, 0, 1, 0);
  TDorv_ChildMenu& page = OpenPage(6);
  ShowTab(*page.FLeftGrid, 4);
  RightClick(*page.FLeftGrid, Wood);
  AnswerPrompt("1");
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("空间不足")});
  EXPECT_EQ(CountIn(*page.FRightGrid, Wood), 0);
}

TEST_F(ChildBagPages, ABagItemDraggedOntoTheSellListPassesTheSameFilter) {
  ChildManager->AddBagItem(Unstorable, 0, 1);
  ChildManager->AddBagItem(Wood, 0, 1);
  TDorv_ChildMenu& page = OpenPage(4);
  TDorv_Grid& bag = *page.FLeftGrid;
  TDorv_Grid& list = *page.FRightGrid;
  H.Frame();
  // Drops as the dragged cell reports them: the bag's first cell onto the
  // list's first, then back.
  const auto drop = [](TDorv_Grid& From, TDorv_Grid& To) {
    // The drop is handed directly to the source grid, so no pointer movement is needed. The first
    // cell shows whatever the current tab holds, which is why ShowTab comes before each drop from
    // the bag.
    From.CellDropped(*From.FCells[0][0], THoveredRef(To.FCells[0][0]));
  };
  ShowTab(bag, 3);
  drop(bag, list);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("此物品不可存放")});
  EXPECT_EQ(CountIn(list, Unstorable), 0);
  ShowTab(bag, 4);
  drop(bag, list);
  EXPECT_EQ(CountIn(list, Wood), 1);
  EXPECT_EQ(CountIn(bag, Wood), 0);
  // The list's items leave it only by right-click.
  drop(list, bag);
  EXPECT_EQ(CountIn(list, Wood), 1);
  RightClick(list, Wood);
  EXPECT_EQ(CountIn(bag, Wood), 1);
}
