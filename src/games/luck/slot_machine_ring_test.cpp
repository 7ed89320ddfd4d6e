// The ring spin and its windows: the prize-ring slot machine, the online
// slot machine and the box pictures, driven by message 50's bodies, the
// window's presses and the test clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/luck/slot_machine.h"
#include "games/luck/treasure_pictures.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "skills/windows/ZovOkCancelForm.h"
#include "testkit/msg50_bodies.h"
#include "testkit/scoped_item_table.h"
#include "ui/wb_dialogs.h"

namespace {

// Drives the ring windows through their whole life: a received body opens one or brings a result,
// painted frames on a hand-moved clock run the animation, and presses go through the menu handler.
// The tests then compare the window's state with the requests and notices taken from the fixture.
// Taking them empties the record, so a bare TakeRequests call clears what earlier steps sent. Seed
// and clock are fixed, which makes the shuffled cells repeatable.
class LuckRing : public Msg50Fixture {
protected:
  LuckRing() {
    FSavedSeed = RandSeed;
    RandSeed = 11;
    TickClock = 5000;
  }
  // The windows sit in globals that outlive a test, so they are dropped here, before the base
  // fixture is torn down.
  ~LuckRing() override {
    ZovLaba.reset();
    QN_Online_Laba.reset();
    Zov_ShowBmp.reset();
    RandSeed = FSavedSeed;
  }
  // Frames every Step ms until the ring stops (a hang guard only); answers
  // the ms the spin took.
  static uint32_t RunSpin(TLuckRing& Ring, uint32_t Step = 10) {
    const uint32_t start = TickClock.Peek();
    // The clock must move between paints, since StepSpin measures time and does not count frames.
    for (int32_t frame = 0; frame < 100000 && Ring.FState == 1; ++frame) {
      TickClock += Step;
      Ring.Paint();
    }
    return TickClock.Peek() - start;
  }
  // OK on the gamble's confirmation panel (the fixture has no pictures to
  // hit, so the button is pressed as the window manager presses it).
  static void PressOk() {
    // A failed ASSERT leaves only this helper, not the calling test.
    ASSERT_TRUE(ZovOkCancelForm);
    ASSERT_EQ(MenuHandler->FModalForm, ZovOkCancelForm.get());
    ZovOkCancelForm->OkButton->MouseDown(0, 0, 0);
    EXPECT_FALSE(ZovOkCancelForm);
  }
  // PaintAndHitTest finds the hovered window while painting, so a frame must be painted between
  // the move and the press. That frame also advances a running spin or gamble.
  static void Press(int32_t X, int32_t Y) {
    MenuHandler->MouseMove(0, X, Y);
    MenuHandler->BeginFrame();
    MenuHandler->Paint();
    MenuHandler->MouseDown(0, 0, X, Y);
    MenuHandler->MouseUp(0, 0, X, Y);
  }
  // Builds the four bytes DealLuckCells reads; substr drops the body's leading byte.
  static std::string Record(uint8_t Kind, uint16_t Item, uint8_t Count) {
    return Msg50Body(0).Byte(Kind).Word(Item).Byte(Count).Str().substr(1);
  }
  ScopedItemTable FItems;
  uint32_t FSavedSeed = 0;
};

TEST_F(LuckRing, TheLampStepsSlowerAndStopsOnTheFirstCellOfThePrize) {
  struct Case {
    uint32_t Elapsed, Interval;
  };
  // The pairs sit on the edges of the bands: 1600 is still fast, 1601 is the first slower value.
  for (const Case c : {Case{0, 10}, Case{1600, 10}, Case{1601, 50}, Case{2401, 100}, Case{2801, 150},
                       Case{3201, 200}, Case{3401, 400}})
    EXPECT_EQ(TLuckRing::StepInterval(c.Elapsed), c.Interval) << c.Elapsed;

  // Indexes 2 and 8 are cells 3 and 9, two cells with one prize.
  OwnRole->FGameValues[2] = 28301;
  OwnRole->FGameValues[8] = 28301;
  Receive(Msg50Body(96).Byte(1));
  ASSERT_TRUE(ZovLaba);
  EXPECT_EQ(MenuHandler->FModalForm, ZovLaba.get());
  Receive(Msg50Body(97).Word(28301));
  ASSERT_EQ(ZovLaba->FState, 1);
  EXPECT_EQ(ZovLaba->FTarget, 3) << "the first cell holding the prize";
  const uint32_t took = RunSpin(*ZovLaba);
  EXPECT_GT(took, 3400u);
  // The bound is 12600 ms: 3400 before a stop is allowed, a full turn of 22 steps at 400, and 400
  // to spare because a step falls on the first frame past its interval.
  EXPECT_LE(took, 3400u + 22 * 400 + 400) << "within one more turn of the slowest steps";
  EXPECT_EQ(ZovLaba->FState, 2);
  EXPECT_EQ(ZovLaba->FLamp, 3);

  // One spin per opening; then collecting with multiplier 1.
  TakeRequests();
  // FState is 2 and FTarget still 3, so Start sends nothing.
  ZovLaba->Start();
  EXPECT_TRUE(TakeRequests().empty());
  Press(450, 300);
  EXPECT_FALSE(ZovLaba);
  // Collecting closes the window as well, so the leave request follows the collect request.
  EXPECT_EQ(TakeRequests(), (std::vector<std::string>{"1A\x03", "1B"}));
}

TEST_F(LuckRing, RefusalsAndAPrizeNoCellHolds) {
  struct Case {
    uint8_t Result;
    const char* Note;
  };
  for (const Case c : {Case{2, "点数不足"}, Case{3, "资格不符"}, Case{4, "物品种类不对"}}) {
    Receive(Msg50Body(96).Byte(c.Result));
    EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB(c.Note)});
  }
  EXPECT_FALSE(ZovLaba);
  Receive(Msg50Body(96).Byte(1));
  TakeRequests();
  ZovLaba->Start();
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{"1@"});
  Receive(Msg50Body(97).Word(0));
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("点数不足")});
  // Unlike prize 0, an unknown prize gives no notice and just starts no spin.
  Receive(Msg50Body(97).Word(777));
  EXPECT_EQ(ZovLaba->FState, 0) << "no cell holds it";
  ZovLaba->FCloseButton->OnClick(0);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{"1B"});
}

TEST_F(LuckRing, CellPicturesByPrizeValue) {
  struct Case {
    uint16_t Value;
    const char* Name;
  };
  // 34463 still falls in a range of the table, while 34464 lies outside and is named by its own
  // number.
  for (const Case c : {Case{0, "Lab0"}, Case{1, "Lab1"}, Case{3, "Lab1"}, Case{4, "Lab58181"},
                       Case{28301, "Lab28282"}, Case{34362, "Lab34110"}, Case{34463, "Lab34210"},
                       Case{34464, "Lab34464"}, Case{500, "Lab500"}})
    EXPECT_EQ(LabaCellPictureName(c.Value), c.Name) << c.Value;
}

TEST_F(LuckRing, GambleDisplayBlinksUntilTheLitChoiceIsTheMarkedOne) {
  OwnRole->FGameValues[0] = 500;
  Receive(Msg50Body(96).Byte(1));
  Receive(Msg50Body(97).Word(500));
  RunSpin(*ZovLaba);
  ASSERT_EQ(ZovLaba->FState, 2);
  // No choice marked: the display never ends.
  Receive(Msg50Body(98).Word(0).Byte(1));
  // 2000 frames of 50 ms are 100 seconds, far beyond the 3000 ms after which a marked gamble may
  // end.
  for (int32_t frame = 0; frame < 2000; ++frame) {
    TickClock += 50;
    ZovLaba->Paint();
  }
  EXPECT_EQ(ZovLaba->FState, 3);
  EXPECT_EQ(ZovLaba->FMultiplier, 1u);
  // Eight won gambles: the multiplier goes on doubling.
  ZovLaba->FState = 2;
  // StepGamble clears the pick, so each round needs a new press and a new OK. Eight wins give 1 <<
  // 8 = 256, more than a byte would hold.
  for (int32_t win = 1; win <= 8; ++win) {
    Press(370, 140);  // the left choice, confirmed on the panel
    // The side is marked by the press itself; the request goes out only after OK.
    ASSERT_EQ(ZovLaba->FPick, 1);
    PressOk();
    EXPECT_EQ(TakeRequests(), std::vector<std::string>{"1A\x01"});
    Receive(Msg50Body(98).Word(0).Byte(1));
    for (int32_t frame = 0; frame < 200 && ZovLaba->FState == 3; ++frame) {
      TickClock += 50;
      ZovLaba->Paint();
    }
    ASSERT_EQ(ZovLaba->FState, 2);
    EXPECT_EQ(ZovLaba->FMultiplier, 1u << win);
    EXPECT_GT(TickClock.Peek() - ZovLaba->FPhaseStart, 3000u);
  }
  EXPECT_EQ(TakeNotices().back(), GB("赌倍成功"));
  // A lost gamble: multiplier 0, and the collect area does nothing.
  Press(530, 140);
  PressOk();
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{"1A\x02"});
  Receive(Msg50Body(98).Word(0).Byte(0));
  for (int32_t frame = 0; frame < 200 && ZovLaba->FState == 3; ++frame) {
    TickClock += 50;
    ZovLaba->Paint();
  }
  EXPECT_EQ(ZovLaba->FMultiplier, 0u);
  EXPECT_EQ(TakeNotices().back(), GB("赌倍失败"));
  TakeRequests();
  // The point lies inside the collect area, but a multiplier of 0 keeps the window open and sends
  // nothing.
  Press(450, 300);
  EXPECT_TRUE(ZovLaba);
  EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(LuckRing, OnlineSlotMachineTwoSpinsThenLeave) {
  // Two equal records: the result stops on the first in cell order.
  std::string records;
  for (int32_t i = 0; i < 5; ++i) records += Record(1, uint16_t(1000 + i), 2);
  records += Record(1, 1002, 2);
  // Six whole records and one stray byte arrive for 22 cells, leaving 22 - 6 = 16 empty.
  Receive(Msg50Body(112).Bytes(records + "\x01"));
  ASSERT_TRUE(QN_Online_Laba);
  TQN_Online_Laba& w = *QN_Online_Laba;
  int32_t first = 0, zero = 0;
  // The cells are shuffled, so the expected stop has to be searched for. Counting down leaves the
  // lowest matching cell in first.
  for (int32_t k = 22; k >= 1; --k) {
    if (OwnRole->FGameTable1[k - 1].Item == 1002) first = k;
    zero += OwnRole->FGameTable1[k - 1].Item == 0;
  }
  EXPECT_EQ(zero, 16) << "missing records stay zero, the cut one is dropped";
  TakeRequests();
  Press(480, 330);  // the collect area while idle
  EXPECT_TRUE(TakeRequests().empty());
  w.Start();
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{"1\x80"});
  Receive(Msg50Body(113).Bytes(Record(2, 1002, 2)));
  EXPECT_EQ(w.FState, 0) << "the kind must match too";
  Receive(Msg50Body(113).Bytes(Record(1, 1002, 2)));
  EXPECT_EQ(w.FTarget, first);
  RunSpin(w);
  // The second spin has a request of its own, unlike the prize ring, which allows one spin only.
  w.Start();
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{"1\x81"});
  Receive(Msg50Body(113).Bytes(Record(1, 1004, 2)));
  EXPECT_EQ(w.FSpinCount, 2);
  RunSpin(w);
  w.Start();
  EXPECT_TRUE(TakeRequests().empty()) << "no third spin";
  Press(480, 330);
  EXPECT_FALSE(QN_Online_Laba);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{"1\x82"});
}

TEST_F(LuckRing, BoxPicturesOpenAtOneSecondAndSendTheirRequestOnce) {
  const std::string requests[4] = {"1\x7F", "1\x99", "1\x83", "1\xB1"};
  for (int32_t kind = 0; kind < 4; ++kind) {
    TreasurePictures().Open(kind);
    ASSERT_EQ(MenuHandler->FModalForm, Zov_ShowBmp.get());
    const uint32_t start = TickClock.Peek();
    TickClock = start + 1000;
    // The box opens strictly after 1000 ms.
    EXPECT_FALSE(Zov_ShowBmp->ShowsOpenBox());
    TickClock = start + 1001;
    EXPECT_TRUE(Zov_ShowBmp->ShowsOpenBox());
    std::vector<std::string> sent;
    for (uint32_t t = 1001; t <= 2600; t += 20) {
      TickClock = start + t;
      MenuHandler->BeginFrame();
      MenuHandler->Paint();
      MenuHandler->FlushQueues();
      // Requests are gathered over the whole stretch, past the window's end too, so a second
      // sending would show up in the comparison.
      for (const std::string& r : TakeRequests()) sent.push_back(r);
      if (t <= 2400) { EXPECT_TRUE(sent.empty()) << t; }
    }
    EXPECT_EQ(sent, std::vector<std::string>{requests[kind]}) << kind;
    EXPECT_FALSE(Zov_ShowBmp);
    EXPECT_EQ(MenuHandler->FModalForm, nullptr);
  }
}

}  // namespace
