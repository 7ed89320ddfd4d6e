/*
 * Drives the shared list window directly or through the list pop-ups, and checks what each choice
 * sends, shows or changes. The usual path is SetBounds, then rows and handlers, then ShowList,
 * then a click at a point computed from the row. Rows are numbered from 1 for clicks and handlers,
 * but from 0 in LockedRows and RemoveRow. Requests() and Notices() hand over what has gathered
 * since their last call, so a bare Requests() discards earlier traffic before the next check. The
 * window, the child manager and the choice forms are globals, so each test undoes what it
 * installs.
 */
#include "frame/dorv_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/ComChoose.h"
#include "items/item_list_popup.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "social/family/children.h"
#include "ui/server_lists.h"
#include "ui/wb_cursor.h"
#include "world/man_helpers.h"
#include "world/wb_party.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/own_man.h"
#include "testkit/wire_frames.h"
#include "ui/wb_deleterole.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_scroll.h"

namespace {

// Owns the global list window for one test. The menu handler is given a raw pointer, so every form
// is taken out of it before being destroyed.
class ListWindow : public ItemWindowsFixture {
protected:
  ListWindow() {
    Dorv_Form = std::make_unique<TDorv_Form>();
    MenuHandler->AddForm(Dorv_Form.get());
  }
  ~ListWindow() override {
    // The tool choices can create these two forms during a test. Most tests make neither, hence
    // the null checks.
    if (ComChooseForm2) MenuHandler->RemoveForm(ComChooseForm2.get());
    ComChooseForm2.reset();
    if (ComChooseForm1) MenuHandler->RemoveForm(ComChooseForm1.get());
    ComChooseForm1.reset();
    MenuHandler->RemoveForm(Dorv_Form.get());
    Dorv_Form.reset();
  }
  TDorv_Form& W() { return *Dorv_Form; }
  // RowPoint takes the slot on screen and the row's index from 0. With the list scrolled to top
  // index 5, row 7 is index 6 in slot 7 - 1 - 5 = 1. A row scrolled out of view has no valid slot.
  void Click(int32_t Row) {
    const TPoint p = W().RowPoint(Row - 1 - W().TopRow(), Row - 1);
    W().MouseDown(0, p.X + 1, p.Y + 1);
  }
  // Appends to the rows already there, so a test that wants a fresh list closes the window first.
  void Rows(int32_t N) {
    for (int32_t i = 0; i < N; ++i) W().AddLine("row" + std::to_string(i + 1));
  }
};

TEST_F(ListWindow, FixedRowsShareTheHeightAndAShownListKeepsItsPlace) {
  W().SetBounds(100, 50, 300, 238);
  Rows(3);
  std::vector<int32_t> chosen;
  W().OnChoose = [&](int32_t Row) { chosen.push_back(Row); };
  W().ShowList(1);
  EXPECT_EQ(W().LineHeight, 42);
  EXPECT_EQ(W().TextTop, 80);
  EXPECT_EQ(W().BackPicture, "cwugon2") << "a list that names no picture shows the window's own";
  // A list already shown refuses new bounds and keeps its rows; a hidden one takes them. Tests
  // that lay out a second list therefore call Close before SetBounds.
  W().SetBounds(0, 0, 10, 10);
  EXPECT_EQ(W().FLeft, 100);
  EXPECT_EQ(W().Rows.size(), 3u);
  Click(2);
  EXPECT_EQ(chosen, std::vector<int32_t>{2});
  EXPECT_FALSE(W().FVisible) << "closes on choice";
}

TEST_F(ListWindow, LockedRowsChooseNothingAndAMissOrAnUnassignedChoiceDoesNothing) {
  W().SetBounds(100, 50, 300, 400);
  Rows(12);
  int32_t chosen = 0;
  W().OnChoose = [&](int32_t Row) { chosen = Row; };
  W().RowsLocked = 1;
  // Index 2 is row 3. RowsLocked switches the checking of locks on; the entry alone marks which
  // row is barred.
  W().LockedRows[2] = 1;
  W().ShowList(1);
  Click(3);
  EXPECT_EQ(chosen, 0);
  EXPECT_TRUE(W().FVisible);
  // The point (5, 5) lies outside a window placed at (100, 50), so no row is hit and Chosen stays
  // at -1.
  W().MouseDown(0, 5, 5);
  EXPECT_EQ(W().Chosen, -1);
  Click(11);
  EXPECT_EQ(chosen, 11);
  W().Close();
  EXPECT_EQ(W().RowsLocked, 0) << "closing clears the locks";
}

TEST_F(ListWindow, ScrolledRowsCountFromTheTopShownAndCloseOnChoiceCanBeOff) {
  // Height 317: the down arrow's top lies 215 below the up arrow's.
  W().SetBounds(280, 120, 290, 317);
  Rows(30);
  int32_t chosen = 0;
  W().OnChoose = [&](int32_t Row) { chosen = Row; };
  W().CloseOnChoose = 0;
  W().ShowList(2);
  EXPECT_EQ(W().TextTop, 90);
  EXPECT_EQ(W().LineHeight, 20);
  EXPECT_EQ(W().ShownSlots(), 9) << "(215 - 15 - 4) / 20";
  // Five steps bring the top index to 5, so the click on row 7 lands in the second slot and must
  // still report 7, not 2.
  for (int i = 0; i < 5; ++i) W().ScrollBar->LineDown();
  Click(7);
  EXPECT_EQ(chosen, 7);
  EXPECT_TRUE(W().FVisible);
  // Index 6 is row 7. With 29 rows left the top index drops from 5 to 4.
  W().RemoveRow(6);
  EXPECT_EQ(W().Rows.size(), 29u);
  EXPECT_EQ(W().ScrollBar->FTopIndex, 4) << "the list moves up a row";
}

// What a builder sets before ShowList and after it: the scroll bar's
// offset moves the rows, ShowList lays them out afresh, and later a text top
// counts in the fixed mode only and a line height changes the page but not
// the rows drawn.
TEST_F(ListWindow, ShowListLaysTheRowsOutAfreshAndTheScrollBarOffsetStays) {
  W().SetBounds(280, 120, 290, 317);
  Rows(30);
  W().SetTextTop(40);
  // The arrow stays at 267 instead of going 300 to the left, and the text top of 40 set just
  // before is not kept.
  W().OffsetScrollBar(-300, 5);
  EXPECT_EQ(W().ScrollBar->FUpButton->FLeft, 267) << "the up arrow would leave the window";
  EXPECT_EQ(W().TextTop, 0);
  W().ShowList(2);
  EXPECT_EQ(W().TextTop, 90);
  W().SetTextTop(58);
  EXPECT_EQ(W().TextTop, 90) << "no text top in the scrolled mode";
  W().SetLineHeight(40);
  // The page becomes 196 / 40 = 4 rows, while the slots drawn stay at 196 / 20 = 9.
  EXPECT_EQ(W().ScrollBar->FPageRows, (215 - 15 - 4) / 40);
  EXPECT_EQ(W().ShownSlots(), 9);
  W().Close();

  W().SetBounds(280, 120, 290, 317);
  Rows(30);
  // From its usual place the up arrow moves from 267 to 265 and from 70 to 42. The rows start 20
  // below it, at 62, and the longer track leaves 224 / 20 = 11 slots.
  W().OffsetScrollBar(-2, -28);
  EXPECT_EQ(W().ScrollBar->FUpButton->FLeft, 265);
  EXPECT_EQ(W().ScrollBar->FUpButton->FTop, 42);
  EXPECT_EQ(W().ScrollBar->FDownButton->FTop, 285) << "the bottom stays";
  W().ShowList(2);
  EXPECT_EQ(W().TextTop, 62);
  EXPECT_EQ(W().ShownSlots(), 11) << "(285 - 42 - 15 - 4) / 20";
  W().Close();

  // The fixed mode takes no line height or text top set before showing.
  W().SetBounds(100, 50, 300, 238);
  Rows(3);
  W().LineHeight = 30;
  W().ShowList(1);
  EXPECT_EQ(W().LineHeight, 42);
  EXPECT_EQ(W().TextTop, 80);
}

TEST_F(ListWindow, ARightClickIgnoresLocksAndCallsOnlyItsOwnHandler) {
  W().SetBounds(100, 50, 300, 238);
  Rows(3);
  std::vector<std::string> calls;
  W().OnChoose = [&](int32_t Row) { calls.push_back("left " + std::to_string(Row)); };
  W().OnRightChoose = [&](int32_t Row) { calls.push_back("right " + std::to_string(Row)); };
  W().RowsLocked = 1;
  // Index 1 is row 2, the very row right-clicked below, so a lock that was honoured would leave
  // the call list empty.
  W().LockedRows[1] = 1;
  W().ExtraMode = 2;
  W().ShowList(1);
  EXPECT_EQ(W().ExtraMode, 0) << "ShowList clears the display mode set before it";
  W().SetTextTop(50);
  EXPECT_EQ(W().RowPoint(0, 0).Y, 50 + 50) << "a text top set after showing moves the rows";
  const TPoint p = W().RowPoint(1, 1);
  W().RightMouseDown(0, p.X + 1, p.Y + 1);
  EXPECT_EQ(calls, std::vector<std::string>{"right 2"});
  EXPECT_FALSE(W().FVisible) << "the right-click close flag is set by default";
}

// Each button has its own close flag: a list may close on a left choice and
// stay open behind the number a right choice asks for, or the reverse.
TEST_F(ListWindow, ARightClickClosesTheWindowByItsOwnFlag) {
  const struct {
    uint8_t Left, Right;
  } cases[] = {{1, 0}, {0, 1}, {0, 0}};
  for (const auto& c : cases) {
    // A case with the right flag at 0 leaves the window open, and an open window would refuse the
    // next case's bounds.
    W().Close();
    W().SetBounds(100, 50, 300, 238);
    EXPECT_TRUE(W().CloseOnRightChoose) << "set by every reset";
    Rows(3);
    int32_t chosen = 0;
    W().OnRightChoose = [&](int32_t Row) { chosen = Row; };
    W().CloseOnChoose = c.Left;
    W().CloseOnRightChoose = c.Right;
    W().ShowList(1);
    const TPoint p = W().RowPoint(2, 2);
    W().RightMouseDown(0, p.X + 1, p.Y + 1);
    EXPECT_EQ(chosen, 3);
    EXPECT_EQ(W().FVisible, c.Right == 0) << int(c.Left) << int(c.Right);
  }
}

TEST_F(ListWindow, ToolBoxSpendsTheBoxThenItsToolsAct) {
  Item(48033, 20, "工具箱");
  Put(3, 4, 48033);
  // Tells the window which slot holds the box; choosing a profession uses that box up and refills
  // the list with the profession's tools.
  W().FSourceSlot = 4;
  W().OnProfessionChosen(5);
  EXPECT_EQ(Requests().size(), 1u) << "the box is used";
  EXPECT_EQ(W().Title, GB("工具种类"));
  EXPECT_EQ(W().Rows, std::vector<std::string>{"1." + GB("烤炉")});
  W().OnToolChosen(1);
  EXPECT_TRUE(Requests().empty()) << "the oven does nothing";

  // Calling the handlers directly bypasses the click that would close the window, so each round
  // closes it by hand.
  W().Close();
  W().OnProfessionChosen(6);
  Requests();
  EXPECT_EQ(W().Rows[0], "1." + GB("十字搞"));
  W().OnToolChosen(1);
  // This tool is kept in FWorkTool, while the ones chosen below go to FWorkTool2.
  EXPECT_EQ(OwnRole->FWorkTool, 45007);
  W().Close();
  W().OnProfessionChosen(11);
  Requests();
  W().OnToolChosen(2);
  // CC AF 00 00 is 45004 with its low byte first, the same code that FWorkTool2 then holds.
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("5F CC AF 00 00 3C")});
  EXPECT_EQ(OwnRole->FWorkTool2, 45004u);
  W().Close();
  W().OnProfessionChosen(2);
  Requests();
  W().OnToolChosen(1);
  ASSERT_TRUE(ComChooseForm2);
  // The cast compares the low 16 bits: 45011 is above 32767 and would read as -20525 in a signed
  // 16-bit value.
  EXPECT_EQ(uint16_t(ComChooseForm2->FCategory), 45011);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("5F D3 AF 00 00 3C")});
  // The sewing kit asks for the armour class first.
  W().Close();
  W().OnProfessionChosen(4);
  Requests();
  W().OnToolChosen(1);
  ASSERT_TRUE(ComChooseForm1);
  // Showing the form is queued, so the queues must run before its visibility can be tested.
  MenuHandler->FlushQueues();
  EXPECT_TRUE(ComChooseForm1->FVisible);
  EXPECT_EQ(ComChooseForm1->FCategory, 25);
  EXPECT_EQ(OwnRole->FWorkTool2, 45006u);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("5F CE AF 00 00 3C")});
}

TEST_F(ListWindow, EquipmentChoiceSendsTheItemUsedAndThePiece) {
  Item(11001, 5, "剑");
  W().RowItems = {TListItemRef{11001, 500, 9}};
  W().ListTag = 37160;
  W().OnEquipChosen(1);
  ASSERT_TRUE(OKCancelForm->FVisible);
  OKCancelForm->OKClick();
  // After the two leading bytes come the list's tag 37160 (28 91), the piece's code 11001 (F9 2A),
  // its key 500 (F4 01) and the byte 9, the words low byte first.
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("A3 15 28 91 F9 2A F4 01 09")});
  W().OnEquipChosen(2);
  EXPECT_TRUE(Requests().empty()) << "no second row";
}

TEST_F(ListWindow, GodListsListTheShrinesWithAGodAndRefuseTheTopLevel) {
  // No other shrine is given a Kind here, and shrines without one get no row.
  StageCtrl->FShrines[1].Kind = 3;
  StageCtrl->FShrines[1].Devotion = 40;
  StageCtrl->FShrines[1].Level = 9;
  W().ShowGodDevotion();
  ASSERT_EQ(W().Rows.size(), 1u);
  EXPECT_EQ(W().Rows[0], GuardianGodName(3) + "    40/100");
  Click(1);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("31 AC A4 91 02")});
  W().ShowGodLevel();
  EXPECT_EQ(W().Rows[0], GuardianGodName(3) + "    9/10");
  Click(1);
  // The devotion and level lists send the same request but for one byte, A4 against DA.
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("31 AC DA 91 02")});
  // A shrine at the limit is still listed; the refusal comes when its row is chosen, as a notice
  // in place of a request.
  StageCtrl->FShrines[1].Level = 10;
  W().ShowGodLevel();
  Click(1);
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("守护神等级已达上限")});
}

TEST_F(ListWindow, BoxRowsStopAtTheFirstEmptyContent) {
  TItemRecord& box = Item(58500, 20, "宝箱");
  Item(31001, 20, "药");
  for (int i = 0; i < 15; ++i) {
    // Each content takes four bytes: the item code low byte first, 0x7919 = 31001, then the count.
    // Entry 14 starts at byte 56 and gives the row "x15".
    box.Carried472[4 * i] = 0x19;  // 31001
    box.Carried472[4 * i + 1] = 0x79;
    box.Carried472[4 * i + 2] = uint8_t(i + 1);
  }
  W().FillBoxItems(2, 58500);
  EXPECT_EQ(W().Rows.size(), 15u);
  EXPECT_EQ(W().Rows[14], GB("药") + "x15");
  W().Close();
  // Zeroing the first code alone empties the list, although the fourteen entries behind it are
  // still filled.
  box.Carried472[0] = box.Carried472[1] = 0;
  W().SetBounds(0, 0, 100, 100);
  W().FillBoxItems(2, 58500);
  EXPECT_TRUE(W().Rows.empty());
}

}  // namespace

TEST_F(ListWindow, TheChildWorkChoiceArmsTheWorkSpotPick) {
  ChildManager = std::make_unique<TDorv_ChildManager>();
  ChildManager->FOwnChild = ChildManager->GetChild(ChildManager->AddChild(TDorv_ChildMan::ChildIdOf(OwnPlayerId())));
  ASSERT_TRUE(ChildManager->FOwnChild);
  // The pop-ups open in whatever window this global points to. It is cleared at the end because
  // the fixture destroys the window.
  ServerListWindow = &W();
  OpenServerListPopup(255, 112, std::string());
  ASSERT_TRUE(W().FVisible);
  Click(5);  // stop working: no pick
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("A4 11")});
  EXPECT_EQ(ChildManager->FWorkKind, 0);
  EXPECT_EQ(MouseCursor->FPicking, 0);
  // Mining is work kind 3, picked with cursor 64.
  OpenServerListPopup(255, 112, std::string());
  Click(2);
  EXPECT_EQ(ChildManager->FWorkKind, 3);
  EXPECT_EQ(MouseCursor->FPicking, 1);
  EXPECT_EQ(MouseCursor->FShape, 64);
  // Ends the pick begun by the mining choice, so that FPicking is 0 again before the next refusal
  // is checked.
  MouseCursor->CancelMode();
  // A child at work takes no other work, but can be stopped.
  ChildManager->FOwnChild->Working = 1;
  // Clears the 3 left by mining; otherwise the check after the next click could not tell a refusal
  // from an old value.
  ChildManager->FWorkKind = 0;
  OpenServerListPopup(255, 112, std::string());
  Click(1);
  EXPECT_EQ(ChildManager->FWorkKind, 0);
  EXPECT_EQ(MouseCursor->FPicking, 0);
  OpenServerListPopup(255, 112, std::string());
  Click(5);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("A4 11")});
  // Without an own child nothing happens.
  ChildManager->FOwnChild = nullptr;
  OpenServerListPopup(255, 112, std::string());
  Click(5);
  EXPECT_TRUE(Requests().empty());
  ChildManager.reset();
  ServerListWindow = nullptr;
}

TEST_F(ListWindow, TheMidwifesServicesAskTheirConditions) {
  ServerListWindow = &W();
  ChildManager = std::make_unique<TDorv_ChildManager>();
  constexpr int32_t Husband = 2002;
  const auto choose = [&](int32_t Row) {
    OpenServerListPopup(255, 110, std::string());
    Click(Row);
  };
  // A refusal must give exactly this one notice and send nothing. Reading the notices also empties
  // them for the next step.
  const auto refused = [&](int32_t Row, const char* Text) {
    choose(Row);
    EXPECT_EQ(Notices(), std::vector<std::string>{GB(Text)}) << Row;
    EXPECT_TRUE(Requests().empty()) << Row;
  };
  OwnRole->FGender = 1;
  refused(1, "别闹了！");
  refused(3, "别闹了！");
  OwnRole->FGender = 2;
  refused(4, "目前没有怀孕");
  OwnRole->FPregnantSince = 45000.5;
  OwnRole->FSpouseId = Husband;
  // One short of the 500000 needed. There is no team yet either, so this notice also shows that
  // the money is checked before the husband.
  OwnRole->FMoney = 499999;
  refused(1, "生育教养费用不足");
  OwnRole->FMoney = 500000;
  refused(1, "必须跟老公一起组队陪产");
  // The husband leads a team of three here. Once 3003 leaves, the couple alone passes.
  Twb_Group& team = PutTeam(Husband, {OwnPlayerId(), 3003});
  refused(1, "太多人陪产");
  team.RemoveMember(3003);
  choose(1);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("A4 01")});
  // A team without the husband is refused just like no team at all. Row 4 is then accepted in this
  // same team, so it does not ask for him.
  PutTeam(3003, {OwnPlayerId()});
  refused(1, "必须跟老公一起组队陪产");
  choose(4);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("A4 03")});
  choose(3);
  ASSERT_TRUE(OKCancelForm->FVisible);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("确定取消怀孕状态？"));
  EXPECT_TRUE(Requests().empty()) << "only once confirmed";
  OKCancelForm->OKClick();
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("A4 02")});

  // Giving the child away: the guardian only, confirmed twice.
  refused(5, "小孩必须带在身边");
  // With a child present the refusal moves on to the guardian check, which compares GuardianId
  // with the own player's id.
  ChildManager->FOwnChild = ChildManager->GetChild(ChildManager->AddChild(TDorv_ChildMan::ChildIdOf(OwnPlayerId())));
  ChildManager->FRecord.GuardianId = Husband;
  refused(5, "你不是监护人");
  ChildManager->FRecord.GuardianId = OwnPlayerId();
  choose(5);
  ASSERT_TRUE(OKCancelForm->FVisible);
  OKCancelForm->OKClick();
  ASSERT_TRUE(DeleteRoleForm);
  EXPECT_EQ(DeleteRoleForm->FKind, 7);
  EXPECT_TRUE(Requests().empty()) << "the password confirmation sends it";

  // The fixture's destructor does not know this form, so the test itself takes it out of the
  // handler before destroying it.
  MenuHandler->RemoveForm(DeleteRoleForm.get());
  DeleteRoleForm.reset();
  ChildManager.reset();
  ServerListWindow = nullptr;
}

// Without the ships' owner there is no harbour or market: the harbour menu's
// rows do nothing, a market ship's OK and its leave only close the list.
TEST_F(ListWindow, WithoutTheShipRowsTheHarbourMenuDoesNothingAndTheMarketButtonsClose) {
  // The table is global, so it is put back at the end for the tests that run later.
  const TShipListRows installed = ShipListRows;
  ShipListRows = {};
  Rows(1);
  W().ShowList(1);
  W().ChooseMenuRow(105, 1);
  EXPECT_TRUE(W().FVisible);
  W().BuyShipClick();
  EXPECT_FALSE(W().FVisible);
  // The first button closed the list, so it is shown again to test the second.
  W().ShowList(1);
  W().BackToShipyard();
  EXPECT_FALSE(W().FVisible);
  ShipListRows = installed;
}
