// The reel slot machine: where the reels stop for a result, the event
// kinds' levers, the bonus stage and the closing award.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/wb_db.h"
#include "games/luck/slot_machine.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "testkit/msg50_bodies.h"
#include "testkit/scoped_item_table.h"
#include "ui/wb_dialogs.h"

namespace {

// Opens the reel machine by kind or item code, hands it a result as the server would, and runs its
// reels on a hand-moved clock. The tests then read which symbols stand, what reached the bag and
// which requests the lever sent. The machine lives in the global Dorv_Laba, so a test that opens
// several drops the old one between cases, and empties the bag where counts matter. A fixed seed
// makes the random stops repeatable.
class SlotMachine : public Msg50Fixture {
protected:
  SlotMachine() {
    FSavedSeed = RandSeed;
    RandSeed = 7;
    TickClock = 1000;
    // The tickets are pieces of bag 3.
    uint16_t row = 200;
    // Each ticket needs both directions: the code map leads to a row, and the row carries the
    // code. They take rows 200 and 201.
    for (uint16_t ticket : {58216, 37279}) {
      ItemCodeMap[ticket] = row;
      ItemTable[row] = TItemRecord{};
      ItemTable[row].Code = ticket;
      ItemTable[row].Kind = 20;
      ++row;
    }
    // The count must reach past the last row used, here 202, and is never lowered.
    ItemRowCount = std::max<uint16_t>(ItemRowCount, row);
  }
  ~SlotMachine() override {
    Dorv_Laba.reset();
    RandSeed = FSavedSeed;
  }
  // Valid only while a machine is open; a test that may have closed it checks Dorv_Laba first.
  static TDorv_Laba& W() { return *Dorv_Laba; }
  // The machine opened as the effect runner or the item use opens it.
  static TDorv_Laba& OpenKind(int32_t Value) {
    Dorv_Laba = std::make_unique<TDorv_Laba>();
    MenuHandler->AddForm(Dorv_Laba.get());
    Dorv_Laba->Open(Value);
    return *Dorv_Laba;
  }
  static void PressLever() {
    // Aims 10 pixels inside the lever's corner, relative to wherever the window stands.
    const int32_t x = W().FLeft + TDorv_Laba::LeverLeft + 10, y = W().FTop + TDorv_Laba::LeverTop + 10;
    MenuHandler->MouseMove(0, x, y);
    MenuHandler->BeginFrame();
    MenuHandler->Paint();
    MenuHandler->MouseDown(0, 0, x, y);
    MenuHandler->MouseUp(0, 0, x, y);
  }
  // Frames of the test clock until the reels stand (a hang guard only).
  static void RunReels() {
    // Ends when a result is announced, when the reels stop without one, or when the machine is
    // gone, so callers check which of these happened.
    for (int32_t frame = 0; frame < 5000 && Dorv_Laba && Dorv_Laba->FAnnounced == 0 && Dorv_Laba->FSpinning; ++frame) {
      TickClock += 41;
      Dorv_Laba->Paint();
    }
  }
  // The symbols the three reels show.
  static std::vector<uint16_t> Shown() {
    std::vector<uint16_t> codes;
    // Two lookups: Current is a place on the reel's strip, and the strip holds an index into
    // FReelItems, where the code is.
    for (int32_t k = 0; k < 3; ++k) codes.push_back(W().FReelItems[W().FStrips[k][W().FReels[k].Current]].Code);
    return codes;
  }
  static int32_t InBag(uint16_t Item) { return OwnRole->CountItem(Item); }
  ScopedItemTable FItems;
  uint32_t FSavedSeed = 0;
};

TEST_F(SlotMachine, EventKindOneStopsOnItsResult) {
  struct Case {
    uint16_t Result;
    bool Line;
  };
  // Two results end on three equal symbols and two on three different ones, yet the prize is
  // awarded either way.
  for (const Case c : {Case{40332, false}, Case{58117, true}, Case{40759, false}, Case{48008, true}}) {
    OpenKind(1);
    EXPECT_EQ(W().FTitle, GB("欢喜拉霸"));
    W().ShowSpinResult(c.Result);
    EXPECT_EQ(InBag(c.Result), 1) << "the prize is in the bag before the reels stop";
    // The close button stays hidden from the result until the reels stand.
    EXPECT_FALSE(W().FCloseButton->FVisible);
    RunReels();
    ASSERT_EQ(W().FAnnounced, 1) << c.Result;
    for (const TDorv_Laba::TReel& reel : W().FReels) {
      EXPECT_GE(reel.Position, 46);
      EXPECT_LE(reel.Position, 54);
      EXPECT_EQ(reel.Offset, 0) << "the result symbol stands whole";
    }
    const std::vector<uint16_t> shown = Shown();
    if (c.Line) {
      EXPECT_EQ(shown, std::vector<uint16_t>(3, c.Result));
    }
    else
      EXPECT_EQ(std::set<uint16_t>(shown.begin(), shown.end()).size(), 3u) << c.Result;
    EXPECT_EQ(W().FStatus, GB("获得") + ItemName(c.Result));
    EXPECT_TRUE(W().FCloseButton->FVisible);
    Dorv_Laba.reset();
    // The bag is emptied so that the next case again counts exactly one prize.
    OwnRole->ClearAllItems();
  }
}

// Symbols and prize are separate: a code that no reel carries still goes into the bag, and the
// reels stop without a line.
TEST_F(SlotMachine, AResultOnNoReelShowsThreeSymbolsAndIsStillAwarded) {
  OpenKind(1);
  W().ShowSpinResult(31001);
  RunReels();
  ASSERT_EQ(W().FAnnounced, 1);
  const std::vector<uint16_t> shown = Shown();
  EXPECT_EQ(std::set<uint16_t>(shown.begin(), shown.end()).size(), 3u);
  EXPECT_EQ(InBag(31001), 1);
}

TEST_F(SlotMachine, KindFivePicksBetweenTheSymbolsOfOneResult) {
  int32_t second = 0, third = 0;
  constexpr int32_t Spins = 2000;
  for (int32_t spin = 0; spin < Spins; ++spin) {
    OpenKind(5);
    // The one result 37125 can stand as either 37270 or 37271, but the three reels must agree on
    // which.
    W().ShowSpinResult(37125);
    RunReels();
    const std::vector<uint16_t> shown = Shown();
    ASSERT_EQ(shown[0], shown[1]);
    ASSERT_EQ(shown[1], shown[2]);
    second += shown[0] == 37270;
    third += shown[0] == 37271;
    Dorv_Laba.reset();
  }
  EXPECT_EQ(second + third, Spins);
  // Over 2000 spins the share spreads by about 0.011, so 0.03 allows nearly three times that.
  EXPECT_NEAR(double(third) / Spins, 0.49, 0.03) << "the later symbol wins 49 times in 100";
  OpenKind(5);
  W().ShowSpinResult(37268);
  RunReels();
  const std::vector<uint16_t> shown = Shown();
  EXPECT_EQ(std::set<uint16_t>(shown.begin(), shown.end()).size(), 3u);
}

TEST_F(SlotMachine, TheLeverOfEachKind) {
  // Kind 1 spins by using up a ticket item, so one has to be in the bag before the lever is
  // pressed.
  OwnRole->AddItem(58216, 0, 1, 0);
  OpenKind(1);
  PressLever();
  const std::vector<std::string> use = TakeRequests();
  ASSERT_EQ(use.size(), 1u);
  EXPECT_EQ(use[0][0], '\x0B') << "the ticket's use";
  // The server's answer is played here by hand; only after it does the second press count as a
  // repeat.
  W().ShowSpinResult(40332);
  RunReels();
  PressLever();
  EXPECT_TRUE(TakeRequests().empty()) << "one spin per opening";
  Dorv_Laba.reset();

  OpenKind(4);
  PressLever();
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{"\x31\x88"});
  Dorv_Laba.reset();
  OpenKind(9);
  EXPECT_EQ(W().FTitle, GB("一路发拉霸"));
  PressLever();
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{"\x31\xB7"});
  Dorv_Laba.reset();

  // Kind 10: the item that opened it is its ticket.
  OpenKind(48015);
  EXPECT_EQ(W().FKind, 10);
  PressLever();
  // Without the item the press gives only a notice, and the same machine can still spin once the
  // item is there.
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_EQ(Notices().back(), GB("拉霸券不足!"));
  OwnRole->AddItem(48015, 0, 1, 0);
  PressLever();
  // The last two bytes are the item code, low byte first: 48015 is 0xBB8F.
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{std::string("\xA2\x32\x8F\xBB", 4)});
}

TEST_F(SlotMachine, ATicketOnTheShortcutBarLeavesItBeforeItsUse) {
  OwnRole->AddItem(58216, 0, 1, 0);
  const int32_t place = 0;
  ASSERT_EQ(uint16_t(OwnRole->FBag3[place].ItemId), 58216);
  OwnRole->SetShortcut(0, 3, place);
  // State 20 marks the bag place as lying on the shortcut bar; the press must clear both the mark
  // and the shortcut.
  ASSERT_EQ(OwnRole->FBag3[place].State, 20);
  OpenKind(1);
  PressLever();
  EXPECT_EQ(OwnRole->FShortcuts[0].ItemId, 0);
  EXPECT_NE(OwnRole->FBag3[place].State, 20);
  EXPECT_EQ(TakeRequests().size(), 1u);
}

TEST_F(SlotMachine, KindFiveClosesWhileItsEventIsClosed) {
  OwnRole->AddItem(37279, 0, 1, 0);
  OpenKind(5);
  // The event is closed after the machine opened, and the ticket is in the bag, so only the flag
  // can be what stops the lever.
  OwnRole->FSlotEventClosed = 1;
  PressLever();
  EXPECT_FALSE(Dorv_Laba);
  EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(SlotMachine, KindFourBonusStageAndTheAwardOnClosing) {
  OpenKind(4);
  W().ShowSpinResult(28283);
  // The bonus arrives while the first spin runs and waits until the reels stand. Only then do the
  // title and the symbols change.
  W().SetPendingBonus(37285);
  RunReels();
  EXPECT_EQ(W().FTitle, GB("拉霸加码送"));
  EXPECT_EQ(W().FReelItems[2].Code, 37285);
  EXPECT_EQ(W().FIdle, 1);
  PressLever();
  EXPECT_TRUE(TakeRequests().empty()) << "the bonus spins without a request";
  // The press uses up the pending bonus, so closing later cannot award it again.
  EXPECT_EQ(W().FPendingBonus, 0);
  RunReels();
  EXPECT_EQ(Shown(), std::vector<uint16_t>(3, 37285));

  // Closing with a bonus pending awards it without spinning.
  Dorv_Laba.reset();
  OwnRole->ClearAllItems();
  OpenKind(2);
  W().SetPendingBonus(58117);
  // Nothing has been spun here, so the item and the notice can come only from the closing.
  W().CloseAndAward();
  EXPECT_FALSE(Dorv_Laba);
  EXPECT_EQ(InBag(58117), 1);
  EXPECT_EQ(Notices().back(), GB("获得") + ItemName(58117));
}

TEST_F(SlotMachine, KindTenReadsItsReelsFromTheItemRowAndSpinsAgain) {
  // Row 250 has to lie below the row count.
  ItemRowCount = std::max<uint16_t>(ItemRowCount, 300);
  TItemRecord& item = ItemTable[250];
  item = TItemRecord{};
  item.Code = 48015;
  item.Name.Assign(GB("小拉霸"));
  item.UseCategory = 1;
  item.UseSubType = 3;
  // The row carries nine symbol codes in bytes 0 to 17, low byte first: 31001 is 0x7919, stored as
  // 19 79.
  for (int32_t s = 0; s < 9; ++s) {
    item.Carried472[2 * s] = uint8_t(31001 + s);
    item.Carried472[2 * s + 1] = uint8_t((31001 + s) >> 8);
  }
  // The tenth code repeats the fifth symbol, 31005, but in this place it marks the result that
  // shows no line.
  item.Carried472[18] = uint8_t(31005);
  item.Carried472[19] = uint8_t(31005 >> 8);
  ItemCodeMap[48015] = 250;
  ItemPicDB = std::make_unique<Twb_DXSurItemDB>(false);
  OpenKind(48015);
  EXPECT_EQ(W().FTitle, GB("小拉霸"));
  EXPECT_EQ(W().FReelItems[8].Code, 31009);
  // One decode for each of the nine symbols; the count is compared again after the second start.
  EXPECT_EQ(W().FReelDecodes, 9);
  W().ShowSpinResult(31003);
  RunReels();
  EXPECT_EQ(Shown(), std::vector<uint16_t>(3, 31003));
  EXPECT_EQ(InBag(31003), 0) << "the server gives an item's own prize";
  EXPECT_EQ(W().FIdle, 1);
  // The next press starts over on the same reel set: nothing decoded again.
  PressLever();
  EXPECT_EQ(W().FKind10Result, 0);
  EXPECT_EQ(W().FSpinning, 0);
  EXPECT_EQ(W().FReelDecodes, 9);
  W().ShowSpinResult(31005);
  RunReels();
  const std::vector<uint16_t> shown = Shown();
  EXPECT_EQ(std::set<uint16_t>(shown.begin(), shown.end()).size(), 3u) << "the row's result without a line";
  // Closed during a spin, a kind-10 machine announces its prize at once.
  PressLever();
  W().ShowSpinResult(31002);
  W().CloseAndAward();
  EXPECT_EQ(Notices().back(), GB("获得") + ItemName(31002));
  Dorv_Laba.reset();
  // The picture store is a global made for this test, so it is dropped after the machine that used
  // it.
  ItemPicDB.reset();
}

}  // namespace
