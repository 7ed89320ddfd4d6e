// The bank: the account message and its stacks, the take-out and storing
// windows with their fee questions, the answers of the item moves, the
// remittance, the pick-up box, the porter and NPC storage windows and the
// treasure box.
#include "trade/bank.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/wb_noteform.h"
#include "frame/dorv_form.h"
#include "items/wb_itemform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/bank_bodies.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/menu_pictures.h"
#include "testkit/tab_strips.h"
#include "testkit/wire_frames.h"
#include "ui/dorv_textinput.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_scroll.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

namespace {

using Strings = std::vector<std::string>;
using namespace BankBodies;

// Drives the bank as the running client does: Receive dispatches server messages through the
// handler table, presses reach the windows through MenuHandler, and the tests compare the requests
// and notices that come out. Reading Requests or Notices also empties them, which is why some
// calls drop the result. PickUpBox and Porter build on this fixture for their own windows. The
// windows, balances and click mode are globals, so the destructor clears them. Expected requests
// are written as hex bytes, with numbers low byte first.
class Bank : public ItemWindowsFixture {
protected:
  static constexpr uint16_t Sabre = 2001, Blade = 10012, Stick = 9000, Jewel = 59201;
  Bank() {
    RegisterAllHandlers(FTable);
    for (uint16_t code : {Sabre, Blade, Stick}) Item(code, 1).FullCharges = 9;
    Item(Jewel, 34).Weight = 10;
    Item(48012, 20);
    OwnRole->FMoney = 1000;
    OwnRole->FStrength = 40;
    TickClock = 500000;
    // The inventory is not open at the banker.
    ItemForm->SetVisible(false);
  }
  ~Bank() override {
    VW_BankHandle.reset();
    Pelk_SaveStuffForm.reset();
    Zov_SaveStuffForm.reset();
    Pelk_JewelBox.reset();
    BackHandle.reset();
    Dorv_TextInputForm.reset();
    Dorv_Form.reset();
    MenuHandler->FlushQueues();
    // These totals are plain globals that do not go away with the bank handle, so they are zeroed
    // by hand for the next test.
    BankBalance = BankPieceCount = BankFee = BankQuantityLimit = 0;
    BankClickLeft = false;
  }
  void Receive(uint8_t Code, const std::string& Body) { FTable.Dispatch(*StageCtrl, Code, Body); }
  // A press (Button 0) or right press (1) at a screen point, after a frame.
  void PressAt(int32_t X, int32_t Y, int Button = 0) {
    Frame(X, Y);
    MenuHandler->MouseDown(Button, 0, X, Y);
    MenuHandler->MouseUp(Button, 0, X, Y);
  }
  void PressOn(const Twb_GrBasic& Control, int Button = 0) {
    const TRect r = Control.ScreenRect();
    PressAt(r.Left + 3, r.Top + 3, Button);
  }
  // Row counts from the first row shown, not from the start of the list. A row past the last one
  // lands on the empty part of the list, which is how the tests press no row.
  void PressRow(const TVW_BankListBox& List, int32_t Row, int Button = 0) {
    const TRect r = List.ScreenRect();
    PressAt(r.Left + 24, r.Top + 13 + Row * List.RowHeight(), Button);
  }
  // The stored stacks' window with these stacks, the click pause over.
  TVW_BankListBox& ShowStacks(const std::vector<TStack>& Stacks) {
    // Mode 1 has to be set before the account arrives, because the message opens the stacks'
    // window only in that mode.
    GetBankHandle().FMode = 1;
    Receive(40, AccountBody(100, Stacks));
    TickClock += 1001;
    return *VW_BankReciveObjForm->FList;
  }
  TVW_BankItemForm& ItemWindow() {
    GetBankHandle().OpenItemWindow();
    return *VW_BankItemForm;
  }
  // A negative N stands for an empty field, so Answer(true, -1) is OK pressed with nothing typed.
  void Answer(bool OK, int32_t N) {
    TextInputForm->FEditor->SetText(N < 0 ? "" : std::to_string(N));
    if (OK)
      TextInputForm->OKClick();
    else
      TextInputForm->CancelClick();
  }

  ReceiveTable FTable;
};

std::vector<uint16_t> StackIds() {
  std::vector<uint16_t> ids;
  // The table has a fixed size, so only the first FStackCount records belong to the account.
  for (int32_t i = 0; i < VW_BankHandle->FStackCount; ++i) ids.push_back(VW_BankHandle->FStacks[size_t(i)].ItemId);
  return ids;
}

// --- Account ---------------------------------------------------------------------------

TEST_F(Bank, TheAccountSortsStacksByTheTextOfTheirIdsAndKeepsEqualRecordsOnce) {
  GetBankHandle();
  // Compared as text, 100, 1000 and 10012 all come before 9000. The repeated record counts once,
  // so the pieces add up to 2 + 1 + 1 + 4 = 8, not 12.
  Receive(40, AccountBody(300, {{9000, 0, 0, 2}, {10012, 0, 0, 1}, {1000, 1, 0, 1}, {100, 1, 0, 4}, {100, 1, 0, 4}}));
  EXPECT_EQ(StackIds(), (std::vector<uint16_t>{100, 1000, 10012, 9000}));
  EXPECT_EQ(BankBalance, 300);
  EXPECT_EQ(BankPieceCount, 8);
  EXPECT_EQ(VW_BankHandle->FStacks[0].Count, 4);
  // More stacks than the table holds: the first keys in list order stay.
  std::vector<TStack> many;
  // As text, 10 follows 1 directly and 999 comes after every other id up to 1005, so it is among
  // those cut when the table is full.
  for (uint16_t id = 1; id <= 1005; ++id) many.push_back({id, 0, 0, 1});
  Receive(40, AccountBody(0, many));
  ASSERT_EQ(VW_BankHandle->FStackCount, TVW_BankHandle::StackLimit);
  const std::vector<uint16_t> ids = StackIds();
  EXPECT_EQ(ids[0], 1);
  EXPECT_EQ(ids[1], 10);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 999), 0) << "the text 999 sorts last";
}

TEST_F(Bank, TheAccountOpensWhatTheServiceAsked) {
  Receive(40, AccountBody(50, {{Sabre, 1, 2, 3}}));
  EXPECT_FALSE(VW_BankHandle) << "no handle: nothing";
  GetBankHandle().FMode = 0;
  Receive(40, AccountBody(0, {}));
  EXPECT_EQ(Notices(), Strings{GB("您在钱庄没有任何存款")});
  EXPECT_FALSE(VW_BankHandle);
  // The empty account has just freed the handle, so a fresh one is made before the next message.
  GetBankHandle().FMode = 0;
  Receive(40, AccountBody(50, {}));
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入金额 1..50"));
  GetBankHandle().FMode = 1;
  Receive(40, AccountBody(50, {}));
  EXPECT_EQ(Notices(), Strings{GB("您没有任何物品")});
  // No new handle is made here: the reply without items left the handle and its mode 1 in place,
  // so this account opens the window.
  Receive(40, AccountBody(50, {{Sabre, 1, 2, 3}}));
  ASSERT_EQ(MenuHandler->FModalForm, VW_BankReciveObjForm.get());
  EXPECT_EQ(VW_BankReciveObjForm->FList->FRows.size(), 1u);
}

// --- Taking out ------------------------------------------------------------------------

TEST_F(Bank, ARowClickTakesOnePieceAfterTheFirstSecond) {
  GetBankHandle().FMode = 1;
  Receive(40, AccountBody(100, {{Blade, 7, 3, 5}}));
  TVW_BankListBox& list = *VW_BankReciveObjForm->FList;
  PressRow(list, 0);
  EXPECT_TRUE(Requests().empty()) << "within the visit's first second";
  TickClock += 1001;
  PressRow(list, 0);
  // After 22, the byte 01 means taking out. Then come id 10012 as 1C 27, the count 1 in two bytes,
  // the charges 3 and the durability 7.
  EXPECT_EQ(Requests(), Strings{Hex("22 01 1C 27 01 00 03 07 00")});
  // The pause is over again, so the missing row is the reason that nothing is sent.
  TickClock += 1001;
  PressRow(list, 3);
  EXPECT_TRUE(Requests().empty()) << "no row";
}

// The count has two bytes in the request, so 65535 is the highest sent, and 65536 would wrap to 0.
// The typed count is not held against the 5 in the stack. The item hints are off while the number
// is asked and come back with the answer.
TEST_F(Bank, ACountedTakeOutSendsOnlyCountsOfSixteenBits) {
  TVW_BankListBox& list = ShowStacks({{Blade, 0, 0, 5}});
  struct Case {
    int32_t Typed;
    std::string Sent;
  } cases[] = {{5, Hex("22 01 1C 27 05 00 00 00 00")},
               {65535, Hex("22 01 1C 27 FF FF 00 00 00")},
               {65536, ""},
               {0, ""},
               {-1, ""}};
  for (const Case& c : cases) {
    PressRow(list, 0, 1);
    ASSERT_EQ(MenuHandler->FModalForm, TextInputForm.get()) << c.Typed;
    EXPECT_EQ(TextInputForm->FPrompt, GB("请输入欲提领之数量"));
    EXPECT_FALSE(list.FItemHints);
    Answer(true, c.Typed);
    EXPECT_EQ(Requests(), c.Sent.empty() ? Strings{} : Strings{c.Sent}) << c.Typed;
    EXPECT_TRUE(list.FItemHints);
    EXPECT_EQ(MenuHandler->FModalForm, VW_BankReciveObjForm.get());
  }
  // A right click on no row still asks; its answer sends nothing.
  PressRow(list, 5, 1);
  ASSERT_EQ(MenuHandler->FModalForm, TextInputForm.get());
  Answer(true, 2);
  EXPECT_TRUE(Requests().empty());
}

TEST_F(Bank, TheListPagesByEighteenRows) {
  std::vector<TStack> stacks;
  for (uint16_t id = 1; id <= 20; ++id) stacks.push_back({uint16_t(100 + id), 0, 0, 1});
  TVW_BankListBox& list = ShowStacks(stacks);
  // Picture buttons are hit on their pictures, which the test has not.
  VW_BankReciveObjForm->FDownButton->OnMouseDown();
  EXPECT_EQ(list.FTopRow, 18);
  VW_BankReciveObjForm->FDownButton->OnMouseDown();
  EXPECT_EQ(list.FTopRow, 18) << "20 rows: one page down only";
  // With the list starting at 18, row 1 on the screen is index 18 + 1 = 19, the last of the 20
  // stacks.
  PressRow(list, 1);
  EXPECT_EQ(Requests(), Strings{Hex("22 01") + Twb_MsgSender::WordToLEBytes2(VW_BankHandle->FStacks[19].ItemId) +
                                Hex("01 00 00 00 00")});
}

TEST_F(Bank, APortableBankChargeGoesOnlyWithARowHit) {
  Put(3, 0, 48012, 1, 5);
  wb_Mans->MyRole->FBankItemOn = 1;
  // The mark and the slot name the piece in the third bag's first place as the portable bank in
  // use. It is charged by a request of its own, sent ahead of the take-out.
  wb_Mans->MyRole->FBankItemSlot = 0;
  TVW_BankListBox& list = ShowStacks({{Blade, 0, 0, 5}});
  PressRow(list, 4);
  EXPECT_TRUE(Requests().empty()) << "no row, no charge";
  TickClock += 1001;
  PressRow(list, 0);
  const Strings sent = Requests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1], Hex("22 01 1C 27 01 00 00 00 00"));
  // The bag gone: both windows close with the notice.
  OwnRole->FBag3[0] = TBagSlot{};
  Notices();
  // The missing piece is found while a frame runs, not when the slot is emptied, so the frame is
  // needed before the checks.
  Frame(0, 0);
  EXPECT_EQ(Notices(), Strings{GB("方便袋随身钱庄已损坏")});
  EXPECT_FALSE(VW_BankHandle);
  EXPECT_FALSE(VW_BankReciveObjForm);
  EXPECT_EQ(wb_Mans->MyRole->FBankItemOn, 0);
}

// --- Storing ---------------------------------------------------------------------------

TEST_F(Bank, ALeftClickStoresOnePieceAfterItsFee) {
  // The first two pieces share id and durability and differ in charges, and the third has another
  // durability. The limit is therefore 2, and the piece sent shows which charges were chosen.
  Put(1, 0, Sabre, 30, 5);
  Put(1, 1, Sabre, 30, 3);
  Put(1, 2, Sabre, 31, 1);
  TVW_BankItemForm& window = ItemWindow();
  PressOn(*window.FCells[0]);
  // The fee request after 71 names the clicked piece: id 2001 as D1 07, durability 30 as 1E 00 and
  // charges 5. The storing request further down puts the charges ahead of the durability.
  EXPECT_EQ(Requests(), Strings{Hex("71 D1 07 1E 00 05")});
  EXPECT_EQ(BankQuantityLimit, 2) << "pieces of that id and durability";
  Receive(136, StorageFeeBody(Sabre, 30, 5, 10));
  ASSERT_EQ(MenuHandler->FModalForm, OKCancelForm.get());
  EXPECT_EQ(OKCancelForm->FAnswerTag, 1);
  EXPECT_EQ(OKCancelForm->FPrompt, ItemName(Sabre) + " " + GB("此物品储存的费用共要10元请问您愿意储存吗"));
  OKCancelForm->OKClick();
  // The lower charges went first in the selection.
  EXPECT_EQ(Requests(), Strings{Hex("22 00 D1 07 01 00 03 1E 00")});
  EXPECT_TRUE(VW_BankHandle->FSelection.empty());
  EXPECT_EQ(MenuHandler->FModalForm, &window);
}

TEST_F(Bank, ARightClickAsksACountAndStoresRunsOfEqualCharges) {
  Put(1, 0, Sabre, 30, 5);
  Put(1, 1, Sabre, 30, 3);
  Put(1, 2, Sabre, 30, 5);
  Put(1, 3, Sabre, 30, 255);
  Put(3, 0, 48012, 1, 5);
  wb_Mans->MyRole->FBankItemOn = 1;
  TVW_BankItemForm& window = ItemWindow();
  PressOn(*window.FCells[0], 1);
  EXPECT_EQ(Requests(), Strings{Hex("71 D1 07 1E 00 03")}) << "the lowest charges below 255";
  Receive(136, StorageFeeBody(Sabre, 30, 3, 10));
  EXPECT_EQ(TextInputForm->FPrompt, GB("您将存入") + ItemName(Sabre) + GB("  请输入数量 1..4"));
  // One more than the four pieces offered gives the notice and no confirmation, so the piece is
  // clicked again below.
  Answer(true, 5);
  EXPECT_EQ(Notices(), Strings{GB("您没有那么多 ") + ItemName(Sabre) + GB(" 请重新输入")});
  PressOn(*window.FCells[0], 1);
  Receive(136, StorageFeeBody(Sabre, 30, 3, 10));
  // Drops the second click's fee request, so that only the storing requests are counted later.
  Requests();
  Answer(true, 4);
  ASSERT_EQ(MenuHandler->FModalForm, OKCancelForm.get());
  EXPECT_EQ(OKCancelForm->FAnswerTag, 4);
  OKCancelForm->OKClick();
  // The selection puts a piece of lower charges first, any other second:
  // 3, 255, 5, 5 give three runs, the bag's charge before the last.
  const Strings sent = Requests();
  // Three runs and one charge of the portable bank make four requests. The charge is the third, so
  // the last run, two pieces of charges 5, is found at index 3.
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0], Hex("22 00 D1 07 01 00 03 1E 00"));
  EXPECT_EQ(sent[1], Hex("22 00 D1 07 01 00 FF 1E 00"));
  EXPECT_EQ(sent[3], Hex("22 00 D1 07 02 00 05 1E 00"));
}

TEST_F(Bank, AFeeBeyondThirtyTwoBitsIsTooMuchMoney) {
  // Four pieces at 2^30 make exactly 2^32. A total wrapped to 0 would be covered by the 1000 in
  // hand, so the notice shows that the full sum was compared.
  for (int place = 0; place < 4; ++place) Put(1, place, Sabre, 30, 5);
  TVW_BankItemForm& window = ItemWindow();
  PressOn(*window.FCells[0], 1);
  Receive(136, StorageFeeBody(Sabre, 30, 5, 0x40000000));
  Requests();
  Answer(true, 4);
  ASSERT_EQ(MenuHandler->FModalForm, OKCancelForm.get());
  OKCancelForm->OKClick();  // 4 x 2^30 wraps to 0 in 32 bits
  EXPECT_EQ(Notices(), Strings{GB("您的钱不够喔")});
  EXPECT_TRUE(Requests().empty());
  EXPECT_TRUE(VW_BankHandle->FSelection.empty());
}

TEST_F(Bank, ARightClickWithoutAStorablePieceLeavesNothingForTheNextClick) {
  Put(1, 0, Stick, 1, 255);
  Put(1, 1, Sabre, 30, 5);
  TVW_BankItemForm& window = ItemWindow();
  PressOn(*window.FCells[0], 1);
  EXPECT_TRUE(Requests().empty()) << "charges 255 are never chosen";
  PressOn(*window.FCells[1]);
  // A single selected piece shows that the right click before it left nothing behind.
  ASSERT_EQ(VW_BankHandle->FSelection.size(), 1u);
  EXPECT_EQ(VW_BankHandle->FSelection[0].ItemId, Sabre);
}

TEST_F(Bank, PiecesOnTheShortcutBarAndPastTheBagShowNothingToClick) {
  Put(1, 0, Sabre, 30, 5, 20);
  OwnRole->FBagTop[0] = Twb_Role::BagPlaces;
  TVW_BankItemForm& window = ItemWindow();
  PressOn(*window.FCells[0]);
  EXPECT_TRUE(window.FCells[0]->FEmpty);
  // With five cells to a row, top row 102 starts at slot 510, and the last cell, number 19, stands
  // for slot 529.
  window.FTopRow[1] = 102;  // cells of slots 510 to 529
  PressOn(*window.FCells[19]);
  EXPECT_TRUE(Requests().empty());
}

// The bag's later places come into the grid by the bar's down arrow, drawn
// 4 pixels above its foot: a bag of 25 shows slot 20 in row 3 after one
// press, and pressing it asks that piece's fee.
TEST_F(Bank, TheBarsDownArrowBringsTheBagsLaterPlacesIn) {
  // The first 20 places hold another item, so a grid that had not scrolled would name the blade's
  // id in the request. After one row, cell 15 is slot 5 + 15 = 20, the first sabre.
  for (int place = 0; place < 20; ++place) Put(1, place, Blade, 30, 5);
  for (int place = 20; place < 25; ++place) Put(1, place, Sabre, 30, 5);
  TVW_BankItemForm& window = ItemWindow();
  const TRect bar = window.FScrollBar->ScreenRect();
  PressAt(bar.Left + 10, bar.Bottom - 10);
  EXPECT_EQ(window.FTopRow[1], 1);
  PressOn(*window.FCells[15]);
  EXPECT_EQ(Requests(), Strings{Hex("71 D1 07 1E 00 05")});
}

TEST_F(Bank, StoredAndTakenOutPiecesChangeTheBags) {
  // Stored: a piece on the shortcut bar goes when no free one is left.
  Put(1, 0, Sabre, 30, 5);
  Put(1, 1, Sabre, 30, 5, 20);
  // The chest outlasts the storing of an ordinary sabre and is emptied only when item 58099 itself
  // is stored.
  OwnRole->AddToChest(31001, 3);
  Item(58099, 20);
  Receive(39, ItemMovedBody(0, Sabre, 30, 3, 700, 5));
  EXPECT_EQ(OwnRole->CountItem(Sabre), 0);
  EXPECT_EQ(OwnRole->FMoney, 700u);
  EXPECT_FALSE(OwnRole->IsChestEmpty());
  Receive(39, ItemMovedBody(0, 58099, 0, 0, 700, 0));
  EXPECT_TRUE(OwnRole->IsChestEmpty());
  // Taken out: its money is not used, the chat line is cut, '#' again.
  TItemRecord& longName = Item(Blade, 1, "钢刀钢刀钢刀钢刀钢刀");
  longName.FullCharges = 9;
  Requests();
  Receive(39, ItemMovedBody(1, Blade, 4, 2, 5, 0));
  EXPECT_EQ(OwnRole->CountItem(Blade), 2);
  // A piece taken out enters the bag with the full charges of its item record, which is why the
  // record just made anew is given 9 again.
  EXPECT_EQ(OwnRole->FBag1[0].Charges, 9);
  EXPECT_EQ(OwnRole->FMoney, 700u);
  // Hex 23 is the '#' that asks for the account, so the stored stacks are fetched again after a
  // take-out.
  EXPECT_EQ(Requests(), Strings{Hex("23")});
}

// --- Money -----------------------------------------------------------------------------

TEST_F(Bank, DepositsRemittancesAndTheirResults) {
  GetBankHandle().AskDeposit();
  TextInputForm->FEditor->SetText("abc");
  TextInputForm->OKClick();
  EXPECT_TRUE(Requests().empty());
  GetBankHandle().AskDeposit();
  TextInputForm->FEditor->SetText("300");
  TextInputForm->OKClick();
  // The byte after 21 names the kind of move: 00 a deposit, 01 a withdrawal, 02 a remittance. The
  // amount follows in four bytes, 300 being 2C 01 00 00.
  EXPECT_EQ(Requests(), Strings{Hex("21 00 2C 01 00 00")});
  Receive(38, MoneyBody(0, 300, 700));
  EXPECT_EQ(OwnRole->FMoney, 700u);
  EXPECT_EQ(Notices(), Strings{GB("您已经成功存入300元")});
  EXPECT_FALSE(VW_BankHandle);

  // The remittance: no number (-1) and 0 send nothing.
  for (int32_t typed : {-1, 0, 5}) {
    GetBankHandle().AskRemitName();
    ASSERT_TRUE(Dorv_TextInputForm);
    Dorv_TextInputForm->FEditor->SetText("Lin");
    Dorv_TextInputForm->OK();
    ASSERT_EQ(MenuHandler->FModalForm, TextInputForm.get());
    Answer(true, typed);
  }
  EXPECT_EQ(Requests(), Strings{Hex("21 02 05 00 00 00") + "Lin"});
  Receive(38, MoneyBody(2, 5, 695, "Lin"));
  EXPECT_EQ(Notices(), Strings{GB("你已成功汇款给") + "Lin  5" + GB("元，目前余额：") + "695"});
}

// The amounts typed into the shared text input are read as decimals: a
// hexadecimal, a sign or a blank sends nothing; a negative withdrawal goes
// as typed, for the server to judge.
TEST_F(Bank, TypedAmountsAreDecimalOnly) {
  const auto type = [](const char* Text) {
    for (const char* c = Text; *c; ++c) MenuHandler->CharInput(uint8_t(*c));
    // The dialog's buttons have no pictures here to be hit: pressed as such.
    TextInputForm->FOKButton->MouseDown(0, 0, 0);
  };
  for (const char* typed : {"$1F", "0x10", "+12", " 12", "12 "}) {
    GetBankHandle().AskDeposit();
    type(typed);
    EXPECT_TRUE(Requests().empty()) << typed;
  }
  GetBankHandle().AskDeposit();
  // 31 is the value that $1F stands for in hexadecimal. Its request going through shows that the
  // refusals above come from the notation, not from the amount.
  type("31");
  EXPECT_EQ(Requests(), Strings{Hex("21 00 1F 00 00 00")});

  // No account message has come in this test, so the balance is set by hand.
  BankBalance = 50;
  for (const char* typed : {"$10", "0x10"}) {
    GetBankHandle().AskWithdraw();
    type(typed);
    EXPECT_TRUE(Requests().empty()) << typed;
  }
  GetBankHandle().AskWithdraw();
  type("-5");
  // -5 goes out as a signed 32-bit number, low byte first: FB FF FF FF.
  EXPECT_EQ(Requests(), Strings{Hex("21 01 FB FF FF FF")});
}

// --- Pick-up box -----------------------------------------------------------------------

class PickUpBox : public Bank {
protected:
  PickUpBox() { BackHandle = std::make_unique<TVW_BackHandle>(); }
  void List(int Count) {
    std::vector<TPickUpEntry> entries;
    // Key and count both follow i, so a request or row shows which entry it came from: the third
    // entry has key 13 and count 3.
    for (int i = 1; i <= Count; ++i) entries.push_back({uint32_t(10 + i), Sabre, i});
    Receive(93, PickUpListBody(1, entries));
  }
};

TEST_F(PickUpBox, RefreshesNeedTwentyFreePlacesAndAMinute) {
  // A refresh asks for 20 entries (14 in hex) and the first opening for 50 (32 in hex). 30 held
  // plus 20 still fit into 50, while 31 do not.
  List(31);
  BackHandle->TryRefresh();
  EXPECT_EQ(Notices(), Strings{GB("背包已有物品,暂时无法刷新")});
  EXPECT_TRUE(Requests().empty());
  List(30);
  EXPECT_EQ(BackHandle->SecondsToRefresh(), 0) << "before the first refresh";
  BackHandle->TryRefresh();
  EXPECT_EQ(Requests(), Strings{Hex("C1 01 03 14")});
  // Half a second of the minute is left, and the countdown rounds it up to 1. The 501 ticks
  // further down carry the clock just past 60 seconds.
  TickClock += 59500;
  EXPECT_EQ(BackHandle->SecondsToRefresh(), 1) << "the last second shows 1";
  BackHandle->TryRefresh();
  EXPECT_EQ(Notices(), Strings{GB("还未到刷新时间")});
  TickClock += 501;
  BackHandle->TryRefresh();
  EXPECT_EQ(Requests(), Strings{Hex("C1 01 03 14")});
}

TEST_F(PickUpBox, ARowClickTakesItsEntryOnceInTwoSeconds) {
  BackHandle->Open();
  EXPECT_EQ(Requests(), Strings{Hex("C1 01 03 32")}) << "the first opening refreshes";
  List(5);
  TVW_ListBoxBack& list = *BackHandle->FWindow->FList;
  ASSERT_EQ(list.FRows.size(), 5u);
  PressRow(list, 2);
  // Only one second has passed, so the second press is dropped and the single request names key
  // 13, the third row's entry.
  TickClock += 1000;
  PressRow(list, 3);
  EXPECT_EQ(Requests(), Strings{Hex("C1 01 02 0D 00 00 00 03")});
  Receive(93, PickUpTakeBody(13));
  EXPECT_EQ(BackHandle->FCount, 4);
  // FEntries is counted from 1 while the rows count from 0. With key 13 gone, places 3 and 4 hold
  // keys 14 and 15, and the list's fourth row shows the count 5 of key 15.
  EXPECT_EQ(BackHandle->FEntries[3].Key, 14u);
  EXPECT_EQ(BackHandle->FEntries[4].Key, 15u);
  EXPECT_EQ(list.FRows.size(), 4u);
  EXPECT_EQ(list.FRows[3], list.FRows[3].substr(0, 15) + " X 5");
  TickClock += 2001;
  PressRow(list, 4);
  EXPECT_TRUE(Requests().empty()) << "no row";
  BackHandle->Close();
  BackHandle->Open();
  EXPECT_TRUE(Requests().empty()) << "later openings only show the list";
}

// --- Porter and NPC storage ------------------------------------------------------------

class Porter : public Bank {
protected:
  Tpelk_SaveStuffForm& Open(int32_t Mode, uint8_t Target) {
    // The target is set before any click because the window carries only in mode 1 with a target
    // other than 0. Open(0, 0) gives plain storage.
    HighLevelSkill->FPorterTarget = Target;
    Pelk_SaveStuffForm = std::make_unique<Tpelk_SaveStuffForm>();
    MenuHandler->AddForm(Pelk_SaveStuffForm.get());
    Pelk_SaveStuffForm->Open(Mode);
    return *Pelk_SaveStuffForm;
  }
};

TEST_F(Porter, AFourthPieceIsRefusedAndTheMoneyKeepsAThousand) {
  Put(1, 0, Sabre, 30, 5);
  Tpelk_SaveStuffForm& window = Open(1, 1);
  for (int i = 0; i < 3; ++i) HighLevelSkill->FPorterSlots[i] = {int16_t(Blade), 1, 1};
  PressOn(*window.FCells[0]);
  EXPECT_EQ(Notices(), Strings{GB("脚夫要送物品已超过上限3个物品")});
  EXPECT_TRUE(Requests().empty());
  // Two places stay used, so the same press now gets past the limit and asks the fee.
  HighLevelSkill->FPorterSlots[2] = {};
  PressOn(*window.FCells[0]);
  EXPECT_EQ(Requests(), Strings{Hex("99 27 D1 07 1E 00 05")});
  window.FeeAnswered(Sabre, 1);
  window.FPieces = 1;
  window.FPending.Fee = 1;
  OwnRole->FMoney = 1000;
  // Called directly instead of through the dialog, with a single piece at a fee of 1, to land just
  // below the 1000 that must remain.
  window.ConfirmStore(true, 1);  // 999 left
  EXPECT_EQ(Notices().front(), GB("您的钱不够喔"));
  EXPECT_EQ(Requests(), Strings{Hex("9E 26")});
  EXPECT_FALSE(PorterHired());
}

TEST_F(Porter, ClosingWithNoPlaceUsedCancelsTheHire) {
  Tpelk_SaveStuffForm& window = Open(1, 2);
  window.FCloseButton->OnMouseDown();
  EXPECT_EQ(Requests(), Strings{Hex("9E 26")});
  EXPECT_EQ(Notices().back(), GB("脚夫运送物品尚未设定完成 雇用失败"));
  EXPECT_FALSE(PorterHired());
  EXPECT_FALSE(Pelk_SaveStuffForm);
}

TEST_F(Porter, StorageModeSendsTheEntriesUpToTheCountWanted) {
  int place = 0;
  // The pieces lie in the bag in order of charges: 3 + 5 + 2 + 4 = 14 pieces in four entries.
  for (auto [charges, count] : {std::pair{1, 3}, {2, 5}, {3, 2}, {4, 4}})
    for (int i = 0; i < count; ++i) Put(1, place++, Sabre, 30, uint8_t(charges));
  Tpelk_SaveStuffForm& window = Open(0, 0);
  PressOn(*window.FCells[0], 1);
  EXPECT_EQ(Requests(), Strings{Hex("99 27 D1 07 1E 00 01")});
  EXPECT_EQ(window.FPieces, 14);
  window.FeeAnswered(Sabre, 2);
  Answer(true, 4);
  ASSERT_EQ(MenuHandler->FModalForm, OKCancelForm.get());
  EXPECT_EQ(OKCancelForm->FPrompt, ItemName(Sabre) + " " + GB("此物品储存的费用共要8元请问您愿意储存吗"));
  OKCancelForm->OKClick();
  // Four wanted pieces take all three of charges 1 and one of charges 2. The entries after that
  // are not sent.
  EXPECT_EQ(Requests(), Strings{Hex("99 25 D1 07 1E 00 01 03 D1 07 1E 00 02 01")});
  // Another item's click starts afresh: no entries of the sabre stay.
  Put(1, place, Blade, 2, 7);
  // The blade went into place 14, still among the first 20 cells, so the window need not be
  // scrolled. CellRight is called directly on that cell.
  window.CellRight(*window.FCells[size_t(place)]);
  ASSERT_EQ(window.FEntries.size(), 1u);
  EXPECT_EQ(window.FEntries[0].ItemId, Blade);
}

TEST_F(Porter, TheNpcStorageSendsEveryEntryWithTheCountTyped) {
  Put(1, 0, Sabre, 30, 1);
  Put(1, 1, Sabre, 30, 2);
  Dorv_Form = std::make_unique<TDorv_Form>();
  Dorv_Form->FNpcByte = 2;
  Zov_SaveStuffForm = std::make_unique<Tzov_SaveStuffForm>();
  MenuHandler->AddForm(Zov_SaveStuffForm.get());
  Zov_SaveStuffForm->Open(0);
  PressOn(*Zov_SaveStuffForm->FCells[0], 1);
  // The NPC's window asks for the number straight from the click, without the fee request that the
  // porter's window sends first.
  EXPECT_TRUE(Requests().empty()) << "no fee";
  Answer(true, 2);
  OKCancelForm->OKClick();
  EXPECT_EQ(Requests(), Strings{"1y" + Hex("02 D1 07 1E 00 01 02 00 D1 07 1E 00 02 02 00")});
  PressOn(*Zov_SaveStuffForm->FCells[0]);
  OKCancelForm->OKClick();
  // A left click sends one piece. The NPC's byte 02 follows 1y, and the count takes two bytes
  // here, 01 00.
  EXPECT_EQ(Requests(), Strings{"1y" + Hex("02 D1 07 1E 00 01 01 00")});
  EXPECT_TRUE(Zov_SaveStuffForm) << "the window stays";
}

// --- Treasure box ----------------------------------------------------------------------

TEST_F(Bank, TheTreasureBoxRefusesAFullEntryAFullBoxAndAHeavyTake) {
  Put(4, 0, Jewel, 1, 1);
  Pelk_JewelBox = std::make_unique<Tpelk_JewelBox>();
  MenuHandler->AddForm(Pelk_JewelBox.get());
  std::string contents;
  for (int i = 0; i < 30; ++i)
    contents += Twb_MsgSender::WordToLEBytes2(uint16_t(Jewel + i)) + char(i == 0 ? 5 : 1);
  Pelk_JewelBox->Open(contents + Twb_MsgSender::WordToLEBytes2(Jewel + 40) + char(1));
  EXPECT_EQ(Pelk_JewelBox->FEntries, 30) << "at most 30 kinds";
  EXPECT_EQ(Pelk_JewelBox->FRowsShown, 6);
  Pelk_JewelBox->GridItemClick(Jewel);
  EXPECT_EQ(Notices(), Strings{GB("已超过存放上限")});
  // This kind is not in the box yet, so it would need an entry of its own, and all 30 are taken.
  Pelk_JewelBox->GridItemClick(Jewel + 50);
  EXPECT_EQ(Notices(), Strings{GB("聚宝盒空间已满")});
  // Taking 1 of 5 pieces of weight 10 needs room for all 5.
  OwnRole->FLoad = uint16_t(OwnRole->GetMaxLoad() - 45);
  Pelk_JewelBox->FChosen = 0;
  Pelk_JewelBox->TakeEntered(true, 1);
  EXPECT_EQ(Notices(), Strings{GB("负重不足")});
  // Room for exactly 50 is enough for five pieces of weight 10, where the 45 above were not. The
  // request still names one piece, with id 59201 as 41 E7.
  OwnRole->FLoad = uint16_t(OwnRole->GetMaxLoad() - 50);
  Pelk_JewelBox->TakeEntered(true, 1);
  EXPECT_EQ(Requests(), Strings{Hex("9E 42 41 E7 01")});
}

// The storage window's bag tabs overlap: the chosen bag's tab lies over
// both neighbours, the others from tab 4 down.
TEST_F(Bank, TheChosenBagsTabLiesOverItsNeighbours) {
  const ScopedMenuPictures pictures({}, TabStripPictures());
  Surface frame{800, 600};
  BackSurface = &frame;
  TVW_BankItemForm& window = ItemWindow();
  const TRect tab = window.FTabs[3]->ScreenRect();
  PressAt((tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2);
  // The tabs are read from the drawn surface, so a frame must run after the press for the new
  // choice to show.
  Frame(0, 0);
  EXPECT_EQ(TabOverlapPixels(frame, window.FTabs),
            (std::vector<uint16_t>{TabStripColour(1, false), TabStripColour(2, false), TabStripColour(4, true)}));
  // The surface is a local of this test, so the global pointer is cleared before it goes out of
  // scope.
  BackSurface = nullptr;
}

}  // namespace
