// The consignment auction: its messages through the receive table, the
// selection and its checks, the bid and price answers, the forced close,
// and the windows' rank list, headings, rank query and selection layout.
#include "trade/auction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "testkit/auction_bodies.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/menu_pictures.h"
#include "testkit/tab_strips.h"
#include "testkit/wire_frames.h"
#include "ui/wb_dialogs.h"
#include "world/wb_player.h"

namespace {

using Strings = std::vector<std::string>;
using AuctionBodies::BidBody;
using AuctionBodies::ChannelBody;
using AuctionBodies::CounterBody;
using AuctionBodies::RanksBody;
using AuctionBodies::ResultBody;
using AuctionBodies::TPiece;

// The piece values recur below: the sabre is put in the bags with durability 30 and charges 5, the
// coat with 1 and 1. A batch must match in code, durability and charges, so these numbers have to
// agree between the bags and the message bodies.
constexpr uint16_t AuctionSabre = 2001, AuctionCoat = 2002, AuctionGem = 3005;
constexpr int32_t AuctionBidder = 77;

// Each test starts with the auction open and an empty request log. Server messages go in through
// Receive, player actions through the windows or the handler, and the results are read from the
// handler's channels, the bag-slot states, the notices and the requests sent. The handler, the
// windows and the stage are globals, so the destructor has to undo whatever a test leaves behind.
class AuctionTest : public ItemWindowsFixture {
protected:
  AuctionTest() {
    RegisterAllHandlers(FTable);
    Item(AuctionSabre, 1, "旧刀");
    Item(AuctionCoat, 1, "布衣");
    Item(AuctionGem, 1, "宝石");
    // Messages carry a bidder's id, not the name. This entry makes 77 resolvable; the tests use
    // ids such as 12345 and 999 for bidders who are not in the directory.
    PlayerManager->GetPlayer(PlayerManager->Add(AuctionBidder))->SetName("Bidder");
    TickClock = 500000;
    OpenAuction();
    // Reading the requests also empties the log, so what the opening sent does not show up in a
    // test's first comparison.
    Requests();
  }
  ~AuctionTest() override {
    // A test may already have closed the window or lost the handler through a forced close, so the
    // window is closed only if it exists. The reset afterwards covers a handler that outlived it.
    if (VW_SellsMainForm) TVW_SellsMainForm::Close();
    VW_SellsHandle.reset();
    // The flag lives on the stage, not in the handler; left set, it would make the next test's
    // counter messages go unheeded.
    StageCtrl->FSellsForcedClose = 0;
    MenuHandler->FlushQueues();
  }
  // As the stage's drain does, an error ends only the message.
  void Receive(uint8_t Code, const std::string& Body) {
    try {
      FTable.Dispatch(*StageCtrl, Code, Body);
    } catch (const std::exception&) {
    }
  }
  // Dereferences the global, so it must not be called after Close or after a result that drops the
  // handler.
  TVW_SellsHandle& Handle() { return *VW_SellsHandle; }
  TChanelInfo& Channel(int32_t C) { return Handle().Channels[size_t(C)]; }
  TVW_SellsSelectObjForm& Selection() {
    // The button index counts from 0, so 1 opens the selection for channel 2. That is the 02 after
    // the first byte of the put-up request expected below.
    VW_SellsMainForm->PutUpButtonClick(1);
    return *VW_SellsSelectObjForm;
  }
  // Answers the shared number input.
  static void Answer(int32_t N) {
    // OKClick runs the pending question's answer at once, so a test can check the outcome on the
    // next line. A question must be open before this is called.
    TextInputForm->FEditor->SetText(std::to_string(N));
    TextInputForm->OKClick();
  }
  uint8_t State(int32_t Bag, int32_t Slot) { return OwnRole->GetBag(Bag)[Slot].State; }

  ReceiveTable FTable;
};

// --- Messages ------------------------------------------------------------------------

TEST_F(AuctionTest, AChannelMessageFillsAtMostFiveQueuedItemsAndNamesOnlyKnownBidders) {
  const TPiece q{AuctionCoat, 1, 1, 1};
  Receive(55, ChannelBody(2, {AuctionSabre, 30, 5, 1}, AuctionBidder, 3, 1000, {q, q, q, q, q}));
  EXPECT_EQ(Channel(2).Current.Name, GB("旧刀"));
  EXPECT_EQ(Channel(2).BidderName, "Bidder");
  EXPECT_EQ(Channel(2).Price, 1000);
  EXPECT_EQ(Channel(2).Queue[4].ItemCode, AuctionCoat);

  // A sixth queued item ends the message: the five stay, no rank update.
  VW_SellsMainForm->RankLists[3] = {TVW_SellsMainForm::RankLine(GB("布衣"), 2)};
  VW_SellsMainForm->ShowMyItemRanks();
  MenuHandler->FlushQueues();
  // The current item has Number 0, which would start a rank update. The line prepared with rank 2
  // is there to show that the sixth queued item stops the message before that step.
  Receive(55, ChannelBody(3, {AuctionSabre, 30, 5, 0}, 12345, 0, 10, {q, q, q, q, q, q}));
  EXPECT_EQ(Channel(3).Queue[4].ItemCode, AuctionCoat);
  EXPECT_EQ(Channel(3).BidderName, "") << "a bidder outside the directory";
  // A rank line is the name padded to 22 bytes, then the rank in 3, so the rank text starts at
  // offset 22.
  EXPECT_EQ(VW_SellsMainForm->RankLists[3][0].substr(22), "  2");
}

TEST_F(AuctionTest, BadFieldsEndTheMessageKeepingWhatCameBefore) {
  // The baseline the bad messages must leave alone. The channel, bid and counter cases carry other
  // values, so a field stored too early shows as a price other than 500 or a coat in place of the
  // sabre.
  Receive(55, ChannelBody(1, {AuctionSabre, 30, 5, 1}, AuctionBidder, 0, 500, {}));
  struct Case {
    const char* Name;
    uint8_t Code;
    std::string Body;
  } cases[] = {
      {"a channel outside 1-4", 55, ChannelBody(5, {AuctionCoat, 1, 1, 1}, AuctionBidder, 0, 9, {})},
      {"a negative price", 55, ChannelBody(1, {AuctionCoat, 1, 1, 1}, AuctionBidder, 0, -1, {})},
      {"a negative bidder id", 58, BidBody(-5, 1, 900)},
      {"a bid of a channel outside 1-4", 58, BidBody(AuctionBidder, 0, 900)},
      {"a counter of channel 9", 60, CounterBody(9, 7)},
      {"a short body", 58, BidBody(AuctionBidder, 1, 900).substr(0, 6)},
  };
  for (const Case& c : cases) {
    Receive(c.Code, c.Body);
    EXPECT_EQ(Channel(1).Price, 500) << c.Name;
    EXPECT_EQ(Channel(1).Current.ItemCode, AuctionSabre) << c.Name;
  }
}

TEST_F(AuctionTest, BidsAndCountersFollowTheServerUntilAForcedClose) {
  Receive(55, ChannelBody(1, {AuctionSabre, 30, 5, 1}, 0, 4, 1000, {}));
  Receive(58, BidBody(AuctionBidder, 1, 1200));
  EXPECT_EQ(Channel(1).BidderName, "Bidder");
  EXPECT_EQ(Channel(1).Price, 1200);
  // The channel message had set the counter to 4; an accepted bid puts it back to 0.
  EXPECT_EQ(Channel(1).Counter, 0);
  Receive(58, BidBody(999, 1, 5000));
  EXPECT_EQ(Channel(1).Price, 1200) << "a bidder outside the directory changes nothing";
  Receive(60, CounterBody(1, 7));
  EXPECT_EQ(Channel(1).Counter, 7);

  // The forced close keeps the handler for the result; counters wait.
  StageCtrl->FSellsForcedClose = 1;
  Receive(60, CounterBody(1, 9));
  EXPECT_EQ(Channel(1).Counter, 7);
  // Results 1 and 9 fall outside 4-7, so the flag stays set and the counter message after them is
  // still ignored. Result 7 then clears the flag and releases the handler.
  Receive(56, ResultBody(1, 1, AuctionSabre, 30, 5, 1, 0));
  Receive(56, ResultBody(9, 0, AuctionSabre, 30, 5, 0, 10));
  Receive(60, CounterBody(1, 9));
  EXPECT_EQ(Channel(1).Counter, 7) << "results other than 4-7 keep the flag";
  Receive(56, ResultBody(7, 0, AuctionSabre, 30, 5, 0, 0));
  EXPECT_EQ(StageCtrl->FSellsForcedClose, 0);
  EXPECT_FALSE(VW_SellsHandle) << "the kept handler goes with the result";
}

TEST_F(AuctionTest, ResultsReleaseRemoveOrAddExactlyTheirCount) {
  // Slots 0-3 hold equal pieces, slot 4 differs only in its charges. A result of count 3 frees
  // slots 0, 1 and 2 in order and leaves the equal piece in slot 3 reserved.
  for (int32_t s = 0; s < 4; ++s) Put(1, s, AuctionSabre, 30, 5, TVW_SellsHandle::ReservedState);
  Put(1, 4, AuctionSabre, 30, 4, TVW_SellsHandle::ReservedState);
  Receive(56, ResultBody(2, 0, AuctionSabre, 30, 5, 3, 0));
  EXPECT_EQ((std::vector<uint8_t>{State(1, 0), State(1, 1), State(1, 2), State(1, 3), State(1, 4)}),
            (std::vector<uint8_t>{0, 0, 0, 21, 21}));
  EXPECT_EQ(Notices(), Strings{GB("该频道的拍卖物品已满")});

  // The message carries the new total, not an amount to add: 50 becomes 7000, not 7050.
  OwnRole->FMoney = 50;
  Receive(56, ResultBody(4, 0, AuctionSabre, 30, 5, 1, 7000));
  EXPECT_EQ(OwnRole->FMoney, 7000u);
  EXPECT_EQ(OwnRole->CountItem(AuctionSabre), 4);
  EXPECT_EQ(Notices(), Strings{GB("您的旧刀已经拍卖成功")});

  Receive(56, ResultBody(9, 0, AuctionCoat, 1, 1, 2, 6000));
  EXPECT_EQ(OwnRole->CountItem(AuctionCoat), 2);
  Receive(56, ResultBody(11, 0, AuctionGem, 1, 1, 2, 5000));
  EXPECT_EQ(OwnRole->CountItem(AuctionGem), 0) << "11 changes only the money";
  EXPECT_EQ(OwnRole->FMoney, 5000u);
}

TEST_F(AuctionTest, TheRankListFillsTheChannelsListsAndPopsUp) {
  Receive(181, RanksBody({{1, AuctionSabre, 2}, {3, AuctionCoat, 0}, {3, AuctionGem, 1}}));
  MenuHandler->FlushQueues();
  const TVW_SellsMainForm& window = *VW_SellsMainForm;
  // Two headings and three rank lines. Channel 1 takes indexes 0-1, channel 3 has its heading at 2
  // and its lines at 3-4, and a channel without lines gets no heading and keeps -1.
  EXPECT_EQ(window.CombinedList.size(), 5u);
  EXPECT_EQ(window.SectionStart[1], 0);
  EXPECT_EQ(window.SectionStart[3], 2);
  EXPECT_EQ(window.SectionStart[2], -1);
  // Four GB characters of two bytes each.
  EXPECT_EQ(window.CombinedList[2].substr(0, 8), GB("第三频道"));
  EXPECT_TRUE(window.RankPopVisible());
}

// A record of a list other than 1-4 is skipped: the records after it still
// fill their lists and the pop-up shows them.
TEST_F(AuctionTest, ARankRecordOfAnUnknownListIsSkipped) {
  Receive(181, RanksBody({{2, AuctionSabre, 2}, {7, AuctionCoat, 1}, {3, AuctionGem, 1}}));
  MenuHandler->FlushQueues();
  const TVW_SellsMainForm& window = *VW_SellsMainForm;
  EXPECT_EQ(window.RankLists[2].size(), 1u);
  ASSERT_EQ(window.RankLists[3].size(), 1u);
  EXPECT_EQ(window.RankLists[3][0].substr(0, 4), GB("宝石"));
  EXPECT_EQ(window.CombinedList.size(), 4u);
  EXPECT_TRUE(window.RankPopVisible());
}

// --- Bidding and putting up ----------------------------------------------------------

TEST_F(AuctionTest, ABidMustPassTheHighestBidByMoreThanAHundred) {
  VW_SellsMainForm->BidButtonClick(0);
  EXPECT_NE(MenuHandler->FModalForm, TextInputForm.get()) << "no input on a channel without an item";
  // With the price at 1000 a bid must exceed 1100. So 1100 and 400 are refused with a notice each,
  // while 1101 (hex 044D) goes out low byte first as 4D 04 00 00 after the channel byte 01.
  Receive(55, ChannelBody(1, {AuctionSabre, 30, 5, 1}, 0, 250, 1000, {}));
  struct Case {
    int32_t Amount;
    Strings Sent;
  } cases[] = {{1100, {}}, {400, {}}, {1101, {Hex("36 01 4D 04 00 00")}}};
  for (const Case& c : cases) {
    VW_SellsMainForm->BidButtonClick(0);
    ASSERT_EQ(MenuHandler->FModalForm, TextInputForm.get());
    Answer(c.Amount);
    EXPECT_EQ(Requests(), c.Sent) << c.Amount;
  }
  EXPECT_EQ(Notices(), (Strings{GB("您的喊价太低了"), GB("您的喊价太低了")}));
}

TEST_F(AuctionTest, ThePriceIsRefusedFromTwelveMillionAndGivesEveryPieceBack) {
  for (int32_t s = 0; s < 3; ++s) Put(1, s, AuctionSabre, 30, 5);
  TVW_SellsSelectObjForm& selection = Selection();
  for (int32_t s = 0; s < 3; ++s) selection.SelectPiece(1, s);
  EXPECT_EQ(Handle().SelectedCount, 3);
  EXPECT_EQ(State(1, 2), 21);
  // The limit itself is already refused; 11999999 (hex B71AFF) below is the highest price that
  // passes.
  Handle().OnPriceAnswer(true, 12000000);
  EXPECT_EQ(Notices(), Strings{GB("数目不能太大或零")});
  EXPECT_EQ((std::vector<uint8_t>{State(1, 0), State(1, 1), State(1, 2)}), (std::vector<uint8_t>{0, 0, 0}));
  EXPECT_TRUE(Requests().empty());

  // Selecting the same slots again works only because the refusal set them back to state 0.
  for (int32_t s = 0; s < 2; ++s) selection.SelectPiece(1, s);
  Handle().OnPriceAnswer(true, 11999999);
  // '5', channel 2, the piece, count 2, the price.
  EXPECT_EQ(Requests(), Strings{Hex("35 02 D1 07 1E 00 05 02 FF 1A B7 00")});
  EXPECT_EQ(State(1, 0), 21) << "the pieces stay reserved until the result";
  // Sending empties the selection places without releasing the slots. State 21 is what a later
  // result message finds the pieces by.
  EXPECT_EQ(Handle().SelectedCount, 0);
}

TEST_F(AuctionTest, ABatchIsNamedByItsFirstOccupiedPlace) {
  Put(1, 0, AuctionSabre, 30, 5);
  Put(1, 1, AuctionSabre, 30, 5);
  Put(1, 2, AuctionCoat, 1, 1);
  TVW_SellsSelectObjForm& selection = Selection();
  selection.SelectPiece(1, 0);
  selection.SelectPiece(1, 1);
  // The piece of place [0,0] goes back; the other still names the batch.
  selection.OnCellDrop(*selection.SelectionCells[0]);
  // Place 0 is empty now, but the sabre in place 1 still sets the batch. Looking at place 0 alone
  // would take the selection for empty and let the coat in.
  selection.SelectPiece(1, 2);
  EXPECT_EQ(Notices(), Strings{GB("同一批之拍卖物品必须完全相同")});
  EXPECT_EQ(State(1, 2), 0);
  EXPECT_EQ(Handle().SelectedCount, 1);
}

TEST_F(AuctionTest, TheSelectionChecksRefuseWithTheirNotices) {
  Item(AuctionCoat, 1, "布衣").Price = -1;
  Put(1, 0, AuctionCoat, 1, 1);   // a negative value in bag 1: refused silently
  Put(3, 0, AuctionCoat, 1, 1);   // in bag 3 it may go
  Put(1, 1, AuctionSabre, 30, 5, TVW_SellsHandle::ShortcutState);
  TVW_SellsSelectObjForm& selection = Selection();
  // Both refusals must leave the selection empty, or the coat from bag 3 would be compared with a
  // batch instead of starting one.
  selection.SelectPiece(1, 0);
  selection.SelectPiece(1, 1);
  EXPECT_EQ(Handle().SelectedCount, 0);
  selection.SelectPiece(3, 0);
  EXPECT_EQ(Handle().SelectedCount, 1);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(AuctionTest, TheCountQuestionOffersWhatIsLeftOfTwentyFour) {
  for (int32_t s = 0; s < 50; ++s) Put(1, s, s < 20 ? AuctionCoat : AuctionSabre, s < 20 ? 1 : 30, s < 20 ? 1 : 5);
  TVW_SellsSelectObjForm& selection = Selection();
  selection.AskCount(1, 0);
  // Only 20 coats exist, so the answer 30 is cut to 20. That leaves 24 - 20 = 4 places, the upper
  // bound of the next question although 30 sabres are in the bag.
  Answer(30);
  ASSERT_EQ(Handle().SelectedCount, 20);
  selection.AskCount(1, 20);
  // The other batch is refused piece by piece; the question still offers
  // what the places allow.
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入要拍卖") + GB("旧刀") + GB("的数量") + "(1..4)");
  // The first six selected go down the first column.
  EXPECT_EQ(Handle().Selection[0][5].ItemCode, AuctionCoat);
  EXPECT_EQ(Handle().Selection[1][0].ItemCode, AuctionCoat);
  // The twentieth piece has index 19: column 19 / 6 = 3, row 19 % 6 = 1. Index 20, the place below
  // it, is still free.
  EXPECT_EQ(Handle().Selection[3][1].ItemCode, AuctionCoat);
  EXPECT_EQ(Handle().Selection[3][2].ItemCode, 0);
}

// --- Windows -------------------------------------------------------------------------

TEST_F(AuctionTest, ANumberZeroChannelMessageMovesTheOwnRanks) {
  TVW_SellsMainForm& window = *VW_SellsMainForm;
  // The expected ranks fit one step down per line: the gem at 0 drops out, the sabre goes from 1
  // to 0 and the last gem from 3 to 2. The coat, queued just once, takes its queue index 1; the
  // gem is queued several times, so its place cannot be told by name.
  window.RankLists[2] = {TVW_SellsMainForm::RankLine(GB("宝石"), 0), TVW_SellsMainForm::RankLine(GB("旧刀"), 1),
                         TVW_SellsMainForm::RankLine(GB("布衣"), 3), TVW_SellsMainForm::RankLine(GB("宝石"), 3)};
  window.ShowMyItemRanks();
  MenuHandler->FlushQueues();
  // The queue holds one coat at index 1 and two gems.
  Receive(55, ChannelBody(2, {AuctionSabre, 30, 5, 0}, 0, 0, 10,
                          {{AuctionGem, 1, 1, 1}, {AuctionCoat, 1, 1, 1}, {AuctionGem, 1, 1, 1}, {AuctionGem, 1, 1, 1}}));
  Strings ranks;
  for (const std::string& line : window.RankLists[2]) ranks.push_back(line.substr(22));
  EXPECT_EQ(ranks, (Strings{"  0", "  1", "  2"}));
  // One heading and the three lines left.
  EXPECT_EQ(window.CombinedList.size(), 4u);
}

TEST_F(AuctionTest, TwoRankQueriesWithinThreeSecondsSendOne) {
  TVW_SellsMainForm& window = *VW_SellsMainForm;
  window.MouseDown(0, 120, 465);
  TickClock += 2999;
  window.MouseDown(0, 120, 465);
  EXPECT_EQ(Requests(), Strings{Hex("94 13")});
  // Now 3001 ms after the first query. The refused press at 2999 did not restart the pause, or
  // this one would be refused too.
  TickClock += 2;
  window.MouseDown(0, 120, 465);
  EXPECT_EQ(Requests(), Strings{Hex("94 13")});
}

TEST_F(AuctionTest, TheScrollRangeFollowsTheBagsSlots) {
  for (int32_t s = 0; s < 23; ++s) Put(2, s, AuctionCoat, 1, 1);
  TVW_SellsSelectObjForm& selection = Selection();
  EXPECT_EQ(selection.MaxTopRow[2], 4);
  EXPECT_EQ(selection.MaxTopRow[4], 0);
}

TEST_F(AuctionTest, ClosingSendsTheCloseAndGivesTheSelectionBack) {
  Put(1, 0, AuctionSabre, 30, 5);
  Selection().SelectPiece(1, 0);
  TVW_SellsMainForm::Close();
  // Only the close goes out: the selected piece was never put up, so no result would come to free
  // its slot, and closing has to release it.
  EXPECT_EQ(Requests(), Strings{Hex("24 02")});
  EXPECT_FALSE(VW_SellsHandle);
  EXPECT_EQ(State(1, 0), 0);
}

// The selection window's bag tabs overlap: the chosen bag's tab lies over
// both neighbours.
TEST_F(AuctionTest, TheChosenBagsTabLiesOverItsNeighbours) {
  const ScopedMenuPictures pictures({}, TabStripPictures());
  Surface frame{800, 600};
  BackSurface = &frame;
  TVW_SellsSelectObjForm& selection = Selection();
  PressMiddleOf(*selection.Tabs[1]);
  Frame(0, 0);
  // Four tabs give three overlaps. With bag 2 chosen its tab shows in the first two, and between
  // bags 3 and 4 the unchosen tab 3 lies on top.
  EXPECT_EQ(TabOverlapPixels(frame, selection.Tabs),
            (std::vector<uint16_t>{TabStripColour(2, true), TabStripColour(2, true), TabStripColour(3, false)}));
  // The frame is a local, so the global pointer must be cleared before it goes out of scope.
  BackSurface = nullptr;
}

}  // namespace
