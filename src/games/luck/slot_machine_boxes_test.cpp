// The treasure boxes' buttons, auto-open and the special box, and the box
// ranking, driven by message 50's bodies and presses on the buttons.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "games/luck/slot_machine.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "testkit/msg50_bodies.h"
#include "testkit/scoped_item_table.h"
#include "ui/wb_menu_controls.h"

namespace {

// Exercises the treasure boxes and the ranking by feeding in message bodies and pressing buttons
// at screen points, then comparing the requests, notices and window state that result. The fixture
// fixes the random seed and the clock, adds two named items and releases the global windows
// afterwards. A typical box test receives list 115, presses a button, receives result 116 and
// paints until the ring stops. TakeRequests is also called between steps to discard requests that
// the next check is not about.
class TreasureBoxes : public Msg50Fixture {
protected:
  TreasureBoxes() {
    FSavedSeed = RandSeed;
    // A fixed seed makes the random dealing of the cells repeat from run to run.
    RandSeed = 3;
    TickClock = 9000;
    // These two names make up the special prize text: the item for count 10 and the word placed
    // after it.
    for (const auto& [code, row, name] : {std::tuple<uint16_t, uint16_t, const char*>{37276, 100, "金钥匙"},
                                          {37505, 101, "卡片"}}) {
      ItemCodeMap[code] = row;
      ItemTable[row] = TItemRecord{};
      ItemTable[row].Code = code;
      ItemTable[row].Name.Assign(GB(name));
    }
  }
  ~TreasureBoxes() override {
    // The windows are globals and would otherwise stay open into the next test.
    WJD_Laba.reset();
    WJD_KeyKing.reset();
    OwnRole->FTreasureKey = 0;
    RandSeed = FSavedSeed;
  }
  static std::string Record(uint8_t Kind, uint16_t Item, uint8_t Count) {
    // The builder begins with the message's number byte; cutting it off leaves the 4 bytes of a
    // record: kind, item (2) and count.
    return Msg50Body(0).Byte(Kind).Word(Item).Byte(Count).Str().substr(1);
  }
  static std::string List() {
    std::string records;
    // Items 2001 to 2018, all different, so a result names exactly one cell wherever it was dealt.
    for (int32_t i = 1; i <= 18; ++i) records += Record(1, uint16_t(2000 + i), 1);
    return records;
  }
  // A press on button 1..6 of the ordinary layout.
  static void PressButton(int32_t Button) {
    static const int32_t X[6] = {165, 306, 445, 165, 306, 445}, Y[6] = {343, 343, 343, 390, 390, 390};
    // The offsets move the point inside the button: button 1 is pressed at (185, 353).
    const int32_t x = X[Button - 1] + 20, y = Y[Button - 1] + 10;
    // A frame is painted between the move and the press, because painting is what makes the window
    // the hovered control.
    MenuHandler->MouseMove(0, x, y);
    MenuHandler->BeginFrame();
    MenuHandler->Paint();
    MenuHandler->MouseDown(0, 0, x, y);
    MenuHandler->MouseUp(0, 0, x, y);
  }
  static void RunSpin() {
    // The limit ends the loop even if the ring never stops; the clock has to move on by hand
    // between paints.
    for (int32_t frame = 0; frame < 100000 && WJD_Laba->FState == 1; ++frame) {
      TickClock += 20;
      WJD_Laba->Paint();
    }
  }
  // Spins to the record of Item as the server's result.
  void SpinTo(uint16_t Item) {
    Receive(Msg50Body(116).Bytes(Record(1, Item, 1)));
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(WJD_Laba->FState, 1);
    RunSpin();
  }
  static std::vector<uint8_t> Pressed() { return {WJD_Laba->FPressed, WJD_Laba->FPressed + 6}; }
  ScopedItemTable FItems;
  uint32_t FSavedSeed = 0;
};

TEST_F(TreasureBoxes, StartSpinAndPlayAgainOnce) {
  // Nineteen records for eighteen cells; the last has an item number of its own so that it can be
  // looked for.
  Receive(Msg50Body(115).Bytes(List() + Record(1, 9999, 1)));
  ASSERT_TRUE(WJD_Laba);
  for (const auto& cell : OwnRole->FGameTable2) EXPECT_NE(cell.Item, 9999) << "an 19th record is dropped";
  TakeRequests();
  PressButton(1);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{"1\xA3"});
  EXPECT_EQ(Pressed(), (std::vector<uint8_t>{1, 0, 0, 0, 0, 0}));
  PressButton(1);
  EXPECT_TRUE(TakeRequests().empty()) << "pressed already";
  // The result brings the spin count to 1, which is what allows the request of button 3 below.
  SpinTo(2005);
  EXPECT_EQ(WJD_Laba->FState, 2);
  EXPECT_EQ(OwnRole->FGameTable2[WJD_Laba->FLamp - 1].Item, 2005);
  PressButton(2);
  EXPECT_TRUE(TakeRequests().empty()) << "busy while a target is set";
  PressButton(3);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{"1\x9B"});
  // The second result raises the count to 2, so the next press on button 3 sends nothing.
  SpinTo(2007);
  PressButton(3);
  EXPECT_TRUE(TakeRequests().empty()) << "after the second spin";
  // Taking without auto-open closes the box with the take request.
  PressButton(5);
  EXPECT_FALSE(WJD_Laba);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{"1\x9C"});
}

TEST_F(TreasureBoxes, AutoOpenTakesAndAsksForTheNextBoxWhileKeysAndBoxesLast) {
  struct Case {
    int32_t Keys, Boxes;
    std::vector<std::string> Requests;
    const char* Note;  // nullptr: the next box is asked for
  };
  const Case cases[] = {
      {2, 1, {"1\x9C", "1\x99"}, nullptr},
      {0, 1, {"1\x9C"}, "没有足够的钥矢,取消自动开启"},
      {2, 0, {"1\x9C"}, "没有足够的宝盒,取消自动开启"},
  };
  for (const Case& c : cases) {
    OwnRole->ClearAllItems();
    // Keys go into the bag before the list, because the window counts them when the list arrives.
    for (int32_t k = 0; k < c.Keys; ++k) OwnRole->AddItem(37199, 0, 1, 0);
    for (int32_t b = 0; b < c.Boxes; ++b) OwnRole->AddItem(37197, 0, 1, 0);
    Receive(Msg50Body(115).Bytes(List()));
    PressButton(6);
    EXPECT_EQ(TakeNotices().back(), GB("「开启自动开宝盒，将优先使用究极银钥，用毕银钥后自动使用究极金钥」"));
    PressButton(1);
    SpinTo(2001);
    // Discards the start request, leaving what button 5 sends.
    TakeRequests();
    PressButton(5);
    ASSERT_TRUE(WJD_Laba);
    EXPECT_EQ(TakeRequests(), c.Requests);
    if (c.Note) {
      EXPECT_EQ(TakeNotices().back(), GB(c.Note));
      EXPECT_EQ(Pressed(), std::vector<uint8_t>(6, 0));
    } else {
      EXPECT_EQ(Pressed(), (std::vector<uint8_t>{0, 0, 0, 0, 0, 1}));
      EXPECT_EQ(WJD_Laba->FTarget, 0);
      EXPECT_EQ(WJD_Laba->FSpinCount, 0);
    }
    // Each case starts with a new window, so no pressed button is carried over.
    WJD_Laba.reset();
  }
}

TEST_F(TreasureBoxes, RaiseNeedsKeysAndTheGoldenKeyRefusesIt) {
  Receive(Msg50Body(115).Bytes(List()));
  TakeRequests();
  PressButton(4);
  EXPECT_EQ(TakeNotices().back(), GB("没有钥矢可加码"));
  EXPECT_TRUE(TakeRequests().empty());
  // The key comes after the list, so the window still counts none until message 119 makes it count
  // again.
  OwnRole->AddItem(37198, 0, 1, 0);
  Receive(Msg50Body(119));
  EXPECT_EQ(WJD_Laba->FGoldKeys, 1);
  EXPECT_EQ(TakeNotices().back(), GB("加码成功.."));
  PressButton(4);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{"1\x9D"});
  WJD_Laba.reset();
  OwnRole->FTreasureKey = 37333;
  Receive(Msg50Body(115).Bytes(List()));
  // Called directly, since the golden key's layout offers no raise button to press.
  WJD_Laba->Raise();
  WJD_Laba->ToggleAutoOpen();
  EXPECT_EQ(TakeNotices(), std::vector<std::string>(2, GB("「黄金钥匙」不能使用此功能!")));
  // The same point lies on button 4 in the ordinary layout, whose corner is (165, 390).
  EXPECT_EQ(WJD_Laba->ButtonAt(165 + 5, 390 + 5), 0) << "no raise button in the golden key's layout";
  EXPECT_EQ(WJD_Laba->ButtonAt(232 + 5, 390 + 5), 3);
}

TEST_F(TreasureBoxes, TheSpecialBoxShowsItsPrizeByCount) {
  OwnRole->FTreasureKey = 37509;
  // Item 500 is replaced on account of the count: 10 stands for 37276, whose name appears in the
  // text.
  Receive(Msg50Body(116).Bytes(Record(3, 500, 10)));
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("恭喜获得金钥匙卡片10个")}) << "noted at once without a window";
  // The cell carries count 1 although the result says 10, as the special box looks for its cell
  // with count 1; the kind, 3, has to match as well.
  std::string records = Record(3, 37276, 1);
  for (int32_t i = 0; i < 17; ++i) records += Record(3, uint16_t(3000 + i), 1);
  Receive(Msg50Body(115).Bytes(records));
  ASSERT_TRUE(WJD_Laba);
  Receive(Msg50Body(116).Bytes(Record(3, 500, 10)));
  ASSERT_EQ(WJD_Laba->FState, 1);
  EXPECT_EQ(OwnRole->FGameTable2[WJD_Laba->FTarget - 1].Item, 37276);
  EXPECT_EQ(WJD_Laba->FPrizeText, GB("恭喜获得金钥匙卡片10个"));
  // Closing with no further box notes the prize and ends the special mode.
  TakeRequests();
  // No box slot was set, so Close announces the prize and sends no request.
  WJD_Laba->Close();
  EXPECT_EQ(TakeNotices().back(), GB("恭喜获得金钥匙卡片10个"));
  EXPECT_EQ(OwnRole->FTreasureKey, 0);
  EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(TreasureBoxes, TheRankingKeepsTwentyRecordsAndScrollsFourteenRows) {
  const auto row = [](int32_t Boxes, const std::string& Name) {
    // Names are padded to 16 characters and the server's to 12 bytes, so each record has the same
    // size.
    return Msg50Body(0).Int32(1).Int32(2).Int32(Boxes).LenText(Name).Bytes(std::string(16 - Name.size(), '\0'))
        .Byte(2).Bytes("S1" + std::string(10, '\0')).Str().substr(1);
  };
  Receive(Msg50Body(120).Word(9).Bytes(row(30, "A") + row(20, "B") + row(10, "C")));
  ASSERT_TRUE(WJD_KeyKing);
  EXPECT_FALSE(MenuHandler->FModalForm == WJD_KeyKing.get());
  ASSERT_EQ(StageCtrl->FBoxRanking.size(), 3u);
  EXPECT_EQ(StageCtrl->FBoxRanking[1].Name, "B");
  EXPECT_EQ(StageCtrl->FBoxRanking[2].Boxes, 10);
  EXPECT_EQ(WJD_KeyKing->FScroll.FRowCount, 20) << "ranks 1 to 20, the names only where records came";
  EXPECT_EQ(WJD_KeyKing->FScroll.VisibleRows(), 14);
  EXPECT_EQ(WJD_KeyKing->FOwnCount, 9);
  std::string many;
  // Two records more than the ranking holds.
  for (int32_t i = 0; i < 22; ++i) many += row(100 - i, "N");
  Receive(Msg50Body(120).Word(50).Bytes(many));
  EXPECT_EQ(StageCtrl->FBoxRanking.size(), 20u);
  EXPECT_EQ(WJD_KeyKing->FOwnCount, 9) << "an open window keeps its own count";
  TChoiceScroll& scroll = WJD_KeyKing->FScroll;
  // Ten steps, but the top row stops at 20 - 14 = 6, with the thumb at its lower end.
  for (int32_t i = 0; i < 10; ++i) WJD_KeyKing->ScrollDown();
  EXPECT_EQ(scroll.FTopRow, 6);
  EXPECT_EQ(scroll.FThumb->FTop, 345);
  WJD_KeyKing->ScrollUp();
  EXPECT_EQ(scroll.FTopRow, 5);
  EXPECT_EQ(scroll.FThumb->FTop, 42 + 303 * 5 / 6);
  // The thumb goes to 42 + 151 + 1 = 194; 152 * 6 / 303 is just over 3, hence top row 3.
  scroll.FThumb->SetTop(42 + 303 / 2 + 1);
  WJD_KeyKing->ThumbDragged();
  EXPECT_EQ(scroll.FTopRow, 3);
  scroll.FThumb->SetTop(42);
  WJD_KeyKing->ThumbDragged();
  EXPECT_EQ(scroll.FTopRow, 0);
  WJD_KeyKing->Close();
  EXPECT_FALSE(WJD_KeyKing);
}

}  // namespace
