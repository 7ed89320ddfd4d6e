// The three-number lottery: the number window's checks and its request,
// the focus and the modal state, and messages 164, 165 and 166.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/wb_noteform.h"
#include "games/luck/TVW_Lottery_Unit.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/dice_fixture.h"
#include "testkit/house_bodies.h"
#include "testkit/wire_frames.h"
#include "testkit/world_bodies.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"

namespace {

using Strings = std::vector<std::string>;

// An item kind of bag 3.
constexpr uint8_t Bag3Kind = 20;

// Gives each test a purse of 1000 and puts the window and the game settings away afterwards, so
// that no test sees what another one left.
class Lottery : public DiceFixture {
protected:
  // Item 31 shares bag 3 with the tickets, which lets the draw test tell "every ticket removed"
  // from "the bag emptied".
  Lottery() : Kinds({{LotteryTicketItem, Bag3Kind}, {31, Bag3Kind}}) { OwnRole->FMoney = 1000; }
  // The handler has to forget the window before the pointer frees it, or it would keep the address
  // of a dead form.
  ~Lottery() override {
    if (VW_LotteryHandle) MenuHandler->RemoveForm(VW_LotteryHandle.get());
    VW_LotteryHandle.reset();
    MenuHandler->FlushQueues();
    GameSet.reset();
  }
  // A refused entry leaves the window open, and the next call then fills that same window, so all
  // three fields are overwritten each time. A failed ASSERT here ends only this helper, not the
  // test that called it.
  void Type(const char* A, const char* B, const char* C) {
    TVW_LotteryHandle::Open();
    ASSERT_TRUE(VW_LotteryHandle);
    VW_LotteryHandle->FEdit1->SetText(A);
    VW_LotteryHandle->FEdit2->SetText(B);
    VW_LotteryHandle->FEdit3->SetText(C);
    VW_LotteryHandle->Submit();
    // The window's removal may still be queued, so the queues run before a caller looks at the
    // pointer.
    MenuHandler->FlushQueues();
  }
  // Bag numbers start at 1 and FBagTop at 0, so index 2 is the used length of bag 3.
  std::vector<uint16_t> Bag3() const {
    std::vector<uint16_t> items;
    for (int slot = 0; slot < OwnRole->FBagTop[2]; ++slot) items.push_back(uint16_t(OwnRole->FBag3[slot].ItemId));
    return items;
  }
  ScopedItemKinds Kinds;
};

// The request is the byte 84 and one byte for each number, so 3, 7, 31 becomes 84 03 07 1F. A
// purse of exactly 300 is enough and 299 is not. A number out of range is answered with a notice,
// while a blank field or a letter is refused without a word.
TEST_F(Lottery, TheNumbersAndTheMoney) {
  const struct {
    uint32_t Money;
    const char *A, *B, *C;
    const char* Sent;    // hex, empty for none
    const char* Noted;   // empty for none
  } cases[] = {
      {300, "3", "7", "31", "84 03 07 1F", ""},
      {299, "3", "7", "31", "", "钱不够"},
      {300, "31", "0", "00", "84 1F 00 00", ""},
      {300, "32", "1", "1", "", "请于每个栏位输入 0 - 31 的数字"},
      {300, "1", "-1", "1", "", "请于每个栏位输入 0 - 31 的数字"},
      {300, "1", "", "1", "", ""},
      {300, "1", "2", "a", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.A) + "," + c.B + "," + c.C);
    OwnRole->FMoney = c.Money;
    ClearNotices();
    Type(c.A, c.B, c.C);
    const bool sent = *c.Sent != 0;
    // Taking the requests also empties the list, so each case sees only its own.
    EXPECT_EQ(TakeRequests(), sent ? Strings{Hex(c.Sent)} : Strings{});
    EXPECT_EQ(Notices(), *c.Noted ? Strings{GB(c.Noted)} : Strings{});
    // A sent ticket closes the window; a refused one leaves it open.
    EXPECT_EQ(VW_LotteryHandle == nullptr, sent);
  }
}

TEST_F(Lottery, TabCyclesTheFieldsAndTheWindowStaysModal) {
  TVW_LotteryHandle::Open();
  TVW_LotteryHandle& window = *VW_LotteryHandle;
  EXPECT_EQ(MenuHandler->FFocused, window.FEdit1);
  // The last step expects the first field again, which proves that the cycle wraps around.
  for (Twb_Editor* next : {window.FEdit2, window.FEdit3, window.FEdit1}) {
    // A fresh key for each step, so nothing a handler does to the variable can reach the next one.
    uint16_t tab = 9;
    static_cast<Twb_Editor*>(MenuHandler->FFocused)->KeyDown(tab, 0);
    EXPECT_EQ(MenuHandler->FFocused, next);
  }
  window.PaintAndHitTest(*MenuHandler);
  EXPECT_EQ(MenuHandler->FModalForm, &window);
  // A message box made modal meanwhile is not pushed aside.
  MenuHandler->SetModal(false, &window);
  MenuHandler->SetModal(true, OKCancelForm.get());
  window.PaintAndHitTest(*MenuHandler);
  EXPECT_EQ(MenuHandler->FModalForm, OKCancelForm.get());
  // Once the box lets go, the next paint takes the modal state back.
  MenuHandler->SetModal(false, OKCancelForm.get());
  window.PaintAndHitTest(*MenuHandler);
  EXPECT_EQ(MenuHandler->FModalForm, &window);
  // Cancel: no request, no modal window, the window gone.
  window.Cancel();
  MenuHandler->FlushQueues();
  EXPECT_FALSE(VW_LotteryHandle);
  EXPECT_EQ(MenuHandler->FModalForm, nullptr);
  EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(Lottery, ABoughtTicket) {
  // Words come low byte first: 82 9D is 0x9D82, the ticket item 40322, and FF 0C is 0x0CFF = 3327,
  // which is 3 * 1024 + 7 * 32 + 31. The byte 05 is the charges, followed by the new purse and the
  // period.
  Receive(164, Hex("82 9D FF 0C 05") + Le32(700) + Le32(12));
  EXPECT_EQ(Bag3(), std::vector<uint16_t>{LotteryTicketItem});
  const uint16_t numbers = OwnRole->FBag3[0].Durability;
  EXPECT_EQ((std::vector<int>{numbers >> 10, (numbers >> 5) & 31, numbers & 31}), (std::vector<int>{3, 7, 31}));
  EXPECT_EQ(OwnRole->FBag3[0].Charges, 5);
  EXPECT_EQ(OwnRole->FMoney, 700u);
  EXPECT_EQ(OwnRole->FLotteryValue, 12);
  EXPECT_TRUE(Noticed("您已经成功购得字花"));
  // Cut short, or a negative money or period: nothing changes.
  for (const std::string& body : {Hex("82 9D FF 0C 05") + Le32(700), Hex("82 9D FF 0C 05") + Le32(uint32_t(-1)) + Le32(3),
                                  Hex("82 9D FF 0C 05") + Le32(5) + Le32(uint32_t(-3))}) {
    // The bag still has to hold one item, so the body must be checked in full before a ticket is
    // added or the purse is set.
    Receive(164, body);
    EXPECT_EQ(Bag3().size(), 1u);
    EXPECT_EQ(OwnRole->FMoney, 700u);
    EXPECT_EQ(OwnRole->FLotteryValue, 12);
  }
}

// The message carries the new purse, not the winnings, so the prize is the difference: 1250 - 1000
// = 250. An equal or smaller purse is stored as well but announced as no win.
TEST_F(Lottery, TheDrawRemovesEveryTicket) {
  const struct {
    uint32_t Before;
    int32_t After;
    const char* Noted;
  } cases[] = {{1000, 1250, "本期字花开奖您共赢得250元"}, {1000, 1000, "您未中奖"}, {1000, 900, "您未中奖"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.After);
    OwnRole->FMoney = c.Before;
    // The tickets stand on both sides of another item, so a removal that stopped at the first
    // ticket would be noticed.
    for (uint16_t item : {LotteryTicketItem, uint16_t(31), LotteryTicketItem}) OwnRole->AddItem(item, 1, 1, 0);
    ClearNotices();
    Receive(165, Le32(c.After));
    EXPECT_EQ(OwnRole->FMoney, uint32_t(c.After));
    EXPECT_EQ(Notices(), Strings{GB(c.Noted)});
    EXPECT_EQ(OwnRole->CountItem(LotteryTicketItem), 0);
    EXPECT_EQ(OwnRole->CountItem(31), 1);
    // Takes the other item out again, otherwise the next case would count two.
    OwnRole->RemoveItem(31, 1, 1, 0);
  }
  // Winnings that leave the 32-bit range, a negative or short value: no change.
  OwnRole->FMoney = 4000000000u;
  // With this purse, a new value of 5 would mean winnings of 5 - 4000000000 = -3999999995, below
  // the lowest signed 32-bit number. The message is then dropped whole, and the ticket stays in
  // the bag.
  OwnRole->AddItem(LotteryTicketItem, 1, 1, 0);
  for (const std::string& body : {Le32(5), Le32(uint32_t(-1)), Hex("01 02")}) Receive(165, body);
  EXPECT_EQ(OwnRole->FMoney, 4000000000u);
  EXPECT_EQ(OwnRole->CountItem(LotteryTicketItem), 1);
}

TEST_F(Lottery, ChatLinesOnlyWhileTheChannelIsOn) {
  GameSet = std::make_unique<Twb_GameSet>();
  const int32_t rows = NoteForm->StoredLineCount();
  // With the settings freshly made and the channel not switched on, the line is dropped and not
  // kept for later.
  Receive(166, "hello");
  EXPECT_EQ(NoteForm->StoredLineCount(), rows);
  GameSet->FChannelSwitches[9] = 1;  // "字花频道"
  Receive(166, "hello");
  EXPECT_EQ(NoteForm->StoredLineCount(), rows + 1);
  // The prefix is added on the client; the body holds the bare text.
  EXPECT_EQ(NoteForm->LastStoredLine(), GB("<字花>: ") + "hello");
  EXPECT_EQ(NoteForm->Row(NoteForm->RowCount() - 1).Info.Kind, 8);
}

}  // namespace
