// The sect battle's match choice, match list and battle screen, filled as
// message 50 fills them and pressed where the player presses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contests/WCGForm.h"
#include "contests/service_windows.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "testkit/own_man.h"
#include "testkit/service_fixture.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// A 9-byte match record: match, opener, three counts, started.
std::string MatchRecord(uint8_t Match, int32_t Opener, uint8_t A, uint8_t B, uint8_t C, uint8_t Started = 0) {
  // The bytes go out low first, so 3003 (0x0BBB) becomes BB 0B 00 00. The cast to unsigned lets a
  // negative opener such as -1 be written as FF FF FF FF.
  std::string r(1, char(Match));
  for (int i = 0; i < 4; ++i) r += char(uint32_t(Opener) >> (8 * i));
  return r + char(A) + char(B) + char(C) + char(Started);
}

// Puts players 3003 and 7007 on the map as possible openers and drives the windows through
// MenuHandler. The opener cases below use 1001, the own player. The windows live in globals, so a
// helper that makes one replaces any window left there.
class SectBattleWindows : public ServiceFixture {
protected:
  SectBattleWindows() {
    // The clock moves only when a test moves it, so countdown steps do not depend on how fast the
    // test runs.
    TickClock = 200000;
    for (int32_t id : {3003, 7007}) {
      Twb_Man* man = wb_Mans->GetMan(wb_Mans->AddMan(id));
      man->FPlayer = &PlayerRecord(id);
      man->FPlayer->SetName("P" + std::to_string(id));
    }
    // Reading Sent() also empties it, so anything the setup sent cannot show up in a test's first
    // expectation.
    Sent();
  }
  // These globals would outlive the test; they are freed here because this body runs before the
  // base fixture is torn down.
  ~SectBattleWindows() override {
    Zov_RankPop.reset();
    Zov_SelFamousFight_Num.reset();
    Zov_FamousFight.reset();
  }
  void Frame() {
    MenuHandler->BeginFrame();
    MenuHandler->Paint();
    MenuHandler->FlushQueues();
  }
  // The mouse position is set before the first frame so that its hit tests already see the point.
  // The second frame lets the result of the press settle before the test looks.
  void Press(int32_t X, int32_t Y) {
    MenuHandler->FMouseX = X;
    MenuHandler->FMouseY = Y;
    Frame();
    MenuHandler->MouseDown(0, 0, X, Y);
    MenuHandler->MouseUp(0, 0, X, Y);
    Frame();
  }
  // The returned reference dies with the window: after a press that closes the window, check only
  // the global pointer.
  Tzov_SelFamousFight_Num& Choice(const std::string& Body) {
    Zov_SelFamousFight_Num = std::make_unique<Tzov_SelFamousFight_Num>();
    MenuHandler->AddForm(Zov_SelFamousFight_Num.get());
    Zov_SelFamousFight_Num->LoadMatches(Body);
    return *Zov_SelFamousFight_Num;
  }
  void PressOption(const Tzov_SelFamousFight_Num& W, int32_t Option) {
    // Options are 18 pixels apart, starting 40 below the top, and the press lands 8 into the row:
    // option 2 is pressed at FTop + 66.
    Press(W.FLeft + 22, W.FTop + 40 + 18 * (Option - 1) + 8);
  }
  void PressListRow(int32_t N) {
    // A failed assertion here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(Zov_RankPop);
    // Row 6 is pressed at FTop + 4 + 100 + 6, which is FTop + 110.
    Press(Zov_RankPop->FLeft + 15, Zov_RankPop->FTop + 4 + 20 * (N - 1) + 6);
  }
  Tzov_FamousFight& Screen(int32_t Opener) {
    Zov_FamousFight = std::make_unique<Tzov_FamousFight>();
    MenuHandler->AddForm(Zov_FamousFight.get());
    Zov_FamousFight->OpenerId = Opener;
    // This is the 05 that follows the sub-code in the battle screen's expected messages.
    Zov_FamousFight->Match = 5;
    Zov_FamousFight->Show();
    return *Zov_FamousFight;
  }
};

}  // namespace

TEST_F(SectBattleWindows, MatchesWithOpenersOnTheMapFillTheirRowsOnly) {
  Tzov_SelFamousFight_Num& choice = Choice(MatchRecord(3, 3003, 1, 2, 3) + MatchRecord(7, 7007, 0, 0, 1, 1));
  for (int32_t n = 1; n <= 10; ++n)
    EXPECT_EQ(choice.FMatches[n].OpenerName.empty(), n != 3 && n != 7) << n;
  // The member count is the sum of the record's three counts, 1 + 2 + 3.
  EXPECT_EQ(choice.FMatches[3].MemberCount, 6);
  EXPECT_EQ(choice.FMatches[7].Started, 1);
  // No man 9999 was added, so the id is stored but no name can be found for it.
  choice.LoadMatches(MatchRecord(3, 3003, 1, 2, 3) + MatchRecord(7, 9999, 1, 0, 0));
  EXPECT_TRUE(choice.FMatches[7].OpenerName.empty()) << "an opener who is not here leaves the row empty";
  EXPECT_EQ(choice.FMatches[7].OpenerId, 9999);

  // Each record breaks one limit: 100 + 100 + 56 is one more than a byte holds, matches end at 10,
  // an opener id may not be negative, and 8 bytes are one short of a record.
  struct Case {
    const char* Name;
    std::string Bad;
  } bad[] = {{"256 members", MatchRecord(4, 3003, 100, 100, 56)},
             {"match 11", MatchRecord(11, 3003, 1, 0, 0)},
             {"negative opener", MatchRecord(4, -1, 1, 0, 0)},
             {"cut record", MatchRecord(4, 3003, 1, 0, 0).substr(0, 8)}};
  for (const Case& c : bad) {
    // A good record for match 2 goes first, to show that the error does not undo what was already
    // loaded.
    EXPECT_THROW(choice.LoadMatches(MatchRecord(2, 3003, 1, 0, 0) + c.Bad), ERangeError) << c.Name;
    EXPECT_EQ(choice.FMatches[2].OpenerId, 3003) << c.Name << ": the records before it stay";
    EXPECT_EQ(choice.FMatches[4].OpenerId, 0) << c.Name;
    // Row 3 was filled by the load before this loop, so a zero here proves the clearing.
    EXPECT_EQ(choice.FMatches[3].OpenerId, 0) << c.Name << ": the table was cleared first";
  }
  // The largest sum that still fits, 100 + 100 + 55.
  choice.LoadMatches(MatchRecord(4, 3003, 100, 100, 55));
  EXPECT_EQ(choice.FMatches[4].MemberCount, 255);
}

TEST_F(SectBattleWindows, TheListChoosesAnOpenedMatchToJoin) {
  Tzov_SelFamousFight_Num& choice = Choice(MatchRecord(4, 3003, 1, 0, 0) + MatchRecord(6, 7007, 1, 0, 0, 1));
  Frame();
  EXPECT_EQ(MenuHandler->FModalForm, &choice) << "modal every frame";
  // The choice is still 1 from creation and no match 1 exists, so joining gives a notice and sends
  // nothing.
  PressOption(choice, 2);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("尚未有人开启名门之战！")});
  EXPECT_TRUE(Sent().empty());

  choice.FListButton->MouseDown(0, 0, 0);
  Frame();
  ASSERT_TRUE(Zov_RankPop && Zov_RankPop->FVisible);
  // List rows follow the match number, not the filled rows: with only matches 4 and 6 loaded,
  // match 6 is still row 6.
  PressListRow(6);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("该场次已开战")});
  EXPECT_EQ(choice.FTag, 1) << "a started match keeps the choice";
  // The direct MouseDown had no MouseUp after it, so the button's state is put back by hand before
  // it is pressed again.
  choice.FListButton->FState = 0;
  choice.FListButton->MouseDown(0, 0, 0);
  Frame();
  PressListRow(4);
  EXPECT_EQ(choice.FTag, 4);
  EXPECT_FALSE(Zov_RankPop) << "a valid choice closes the list";
  PressOption(choice, 2);
  // The last byte is the match chosen in the list.
  EXPECT_EQ(Sent(), std::vector<std::string>{"31 17 04"});
  EXPECT_FALSE(Zov_SelFamousFight_Num);
}

TEST_F(SectBattleWindows, OpeningANewMatchSendsAndCloses) {
  // With no records every row is empty; opening a match needs none, and its message carries no
  // match number.
  Tzov_SelFamousFight_Num& choice = Choice("");
  PressOption(choice, 1);
  EXPECT_EQ(Sent(), std::vector<std::string>{"31 16"});
  EXPECT_FALSE(Zov_SelFamousFight_Num);
  EXPECT_EQ(MenuHandler->FModalForm, nullptr);
}

TEST_F(SectBattleWindows, CountdownStepsOnceAFrameAndStopsAtZero) {
  Tzov_FamousFight& screen = Screen(3003);
  screen.Seconds = 61;
  screen.CountdownTick = TickClock;
  EXPECT_EQ(Tzov_FamousFight::FormatCountdown(61), GB("离开战时间剩余:1分1秒"));
  // Five seconds pass, yet the one frame takes 61 only to 60.
  TickClock = TickClock + 5000;
  Frame();
  EXPECT_EQ(screen.Seconds, 60) << "one step a frame however long the wait";
  TickClock = TickClock + 1001;
  Frame();
  EXPECT_EQ(screen.Seconds, 59);
  EXPECT_EQ(Tzov_FamousFight::FormatCountdown(60), GB("离开战时间剩余:1分0秒"));
  // Two more waits of over a second: the first takes 1 to 0, the second must not go on to -1.
  screen.Seconds = 1;
  TickClock = TickClock + 1001;
  Frame();
  TickClock = TickClock + 1001;
  Frame();
  EXPECT_EQ(screen.Seconds, 0);
  EXPECT_TRUE(Zov_FamousFight) << "nothing else happens at 0";
}

TEST_F(SectBattleWindows, OpenerAndJoinerCloseAndChooseDifferently) {
  // Leaving sends nothing without a camp, 19 with one, and 1B ending in 01 for the opener; the
  // start further down sends 1B ending in 02.
  struct Case {
    const char* Name;
    int32_t Opener;
    uint8_t Camp;
    std::vector<std::string> Sent;
  } cases[] = {
      {"joiner without a camp", 3003, 0, {}},
      {"joiner with a camp", 3003, 2, {"31 19 05"}},
      {"opener", 1001, 0, {"31 1B 05 01"}},
  };
  for (const Case& c : cases) {
    Tzov_FamousFight& screen = Screen(c.Opener);
    screen.Camp = c.Camp;
    // The press destroys the window, so screen must not be used after this line.
    screen.FLeaveButton->MouseDown(0, 0, 0);
    EXPECT_EQ(Sent(), c.Sent) << c.Name;
    EXPECT_FALSE(Zov_FamousFight) << c.Name;
    Frame();
  }

  Tzov_FamousFight& joiner = Screen(3003);
  Frame();
  EXPECT_EQ(joiner.Camp, 0);
  EXPECT_EQ(joiner.FStartButton->FWidth, 0) << "gone from a joiner's screen";
  joiner.FFieldButtons[1]->MouseDown(0, 0, 0);
  // Button index 2 is camp 3. Choosing it sends nothing yet; the join press sends the 03.
  joiner.FCampButtons[2]->MouseDown(0, 0, 0);
  joiner.FJoinButton->MouseDown(0, 0, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{"31 18 05 03"}) << "a joiner's battlefield press sends nothing";
  joiner.FLeaveButton->MouseDown(0, 0, 0);
  // Drops whatever leaving sent, so the opener's checks start from an empty list.
  Sent();
  Frame();

  Tzov_FamousFight& opener = Screen(1001);
  Frame();
  EXPECT_EQ(opener.Camp, 1) << "the opener is in camp 1 before any message";
  EXPECT_EQ(opener.FJoinButton->FWidth, 0);
  opener.SelectField(1750);
  EXPECT_TRUE(Sent().empty()) << "the battlefield is already 三叉林";
  opener.FFieldButtons[1]->MouseDown(0, 0, 0);
  // Field button 1 stands for code 1751, 0x06D7, sent low byte first as D7 06.
  EXPECT_EQ(Sent(), std::vector<std::string>{"31 1A 05 D7 06"});
  opener.FStartButton->MouseDown(0, 0, 0);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("其他阵营人数不足")});
  EXPECT_TRUE(Sent().empty());
  // One member in camp 3 is enough to let the start through, which was refused while only the
  // opener's camp was filled.
  EXPECT_TRUE(opener.PlaceMember(7007, 3));
  opener.FStartButton->FState = 0;
  opener.FStartButton->MouseDown(0, 0, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{"31 1B 05 02"});
  EXPECT_FALSE(Zov_FamousFight);
}
