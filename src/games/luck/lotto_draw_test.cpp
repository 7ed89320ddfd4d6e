// The lotto draw animation on the test clock: the balls land in the drawn
// order, the full result stays, a press or a battle ends it with the two
// chat lines; the ticket list beside it lists tickets without prize rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "chat/wb_noteform.h"
#include "games/luck/lotteries.h"
#include "games/luck/lotto_draw.h"
#include "platform/gb_text.h"
#include "testkit/lotto_bodies.h"
#include "testkit/own_role_fixture.h"
#include "testkit/toolkit_harness.h"
#include "ui/b_itemgrid.h"
#include "ui/b_listbox.h"

namespace {

using Lines = std::vector<std::string>;

class LottoDraw : public OwnRoleFixture {
protected:
  void TearDown() override {
    TB_LotteryAnim::Close();
    H.Tick();
    DZ_Fight.reset();
    OwnRoleFixture::TearDown();
  }
  static TB_LotteryAnim& A() { return *B_LotteryAnim; }
  void Announce(uint16_t Draw, const TLottoDrawResult& Result) {
    TB_LotteryAnim::Open();
    A().Show();
    A().SetResult(Draw, Result);
  }
  void Step() {
    H.Advance(20);
    H.Frame();
  }
  // Frames until the next ball is revealed; its index, -1 when none came.
  int NextBall() {
    const TLottoDrawResult before = A().FShown;
    for (int frame = 0; frame < 1000; ++frame) {
      Step();
      for (size_t i = 0; i < 7; ++i)
        if (A().FShown[i] != before[i]) return int(i);
    }
    return -1;
  }
  // The chat's lines of the lotto's kind, their wrapped rows joined again.
  static Lines LottoLines() {
    Lines lines;
    int32_t line = -1;
    for (int32_t i = 0; i < NoteForm->RowCount(); ++i) {
      const TNoteRow& row = NoteForm->Row(i);
      if (row.Info.Kind != 12) continue;
      if (row.Info.RawIndex == line)
        lines.back() += row.Text.substr(4);  // a continuation row, indented
      else
        lines.push_back(row.Text);
      line = row.Info.RawIndex;
    }
    return lines;
  }
  static Lines ResultLines() {
    return {GB("乐透讯息:第10期乐透彩开奖结果"), "3,12,25,31,40,49," + GB("特别号:") + "7"};
  }
  const TLottoDrawResult FResult{3, 12, 25, 31, 40, 49, 7};
  ToolkitHarness H;
};

TEST_F(LottoDraw, TheBallsLandInOrderAndTheResultStays) {
  Announce(10, FResult);
  EXPECT_TRUE(B_DataForm && B_DataForm->FVisible);
  for (int ball = 0; ball < 7; ++ball) {
    ASSERT_EQ(NextBall(), ball);
    EXPECT_EQ(A().FShown[size_t(ball)], FResult[size_t(ball)]);
  }
  EXPECT_EQ(A().FDone, 0);  // the seventh ball shows its landing for 1000 ms
  H.Advance(990);
  H.Frame();
  EXPECT_EQ(A().FDone, 0);
  Step();
  ASSERT_EQ(A().FDone, 1);
  H.Advance(3000);
  H.Frame();
  EXPECT_TRUE(A().FVisible);
  EXPECT_TRUE(LottoLines().empty());
  Step();
  EXPECT_FALSE(A().FVisible);
  EXPECT_FALSE(B_DataForm->FVisible);
  EXPECT_EQ(LottoLines(), ResultLines());
  Step();  // hidden: the lines are written once
  EXPECT_EQ(LottoLines().size(), 2u);
}

TEST_F(LottoDraw, TheBallKeepsItsFirstPictureUntilThePathsFirstPoint) {
  Announce(10, FResult);
  const TB_Animation& ball = *A().FBall;
  int frames = 0;
  while (!ball.FVisible && frames++ < 1000) Step();
  ASSERT_TRUE(ball.FVisible);
  ASSERT_EQ(ball.FPointIndex, 0);
  int still = 0;
  for (; ball.FPointIndex == 0 && still < 1000; ++still) {
    EXPECT_FALSE(ball.FPlaying);
    EXPECT_EQ(ball.FFrameIndex, 0);
    Step();
  }
  EXPECT_GT(still, 5);  // about 240 ms on its way down to the path
  // At point 0 its frames start, running backwards.
  EXPECT_TRUE(ball.FPlaying);
  EXPECT_TRUE(ball.FBackward);
}

TEST_F(LottoDraw, APressJustAfterTheHoldEndsWritesTheResultOnce) {
  Announce(10, FResult);
  for (int ball = 0; ball < 7; ++ball) ASSERT_EQ(NextBall(), ball);
  while (A().FDone == 0) Step();
  H.Move(TB_LotteryAnim::Left + 150, TB_LotteryAnim::Top + 20);
  H.Advance(3001);
  H.Frame();  // the hold ends: the lines are written and the window hidden
  ASSERT_FALSE(A().FVisible);
  ASSERT_EQ(LottoLines(), ResultLines());
  H.Press();  // before the next frame
  H.Release();
  EXPECT_EQ(LottoLines(), ResultLines());
  EXPECT_TRUE(B_LotteryAnim);
}

TEST_F(LottoDraw, APressEndsItAtOnce) {
  Announce(10, FResult);
  ASSERT_EQ(NextBall(), 0);
  H.Move(TB_LotteryAnim::Left + 150, TB_LotteryAnim::Top + 20);
  H.Frame();
  H.Press();
  H.Release();
  EXPECT_EQ(LottoLines(), ResultLines());
  EXPECT_FALSE(B_LotteryAnim);
  EXPECT_FALSE(B_DataForm);
  H.Tick();
  H.Frame();
  // The next announcement starts over from the first ball.
  Announce(11, FResult);
  EXPECT_EQ(A().FShown, TLottoDrawResult{});
  EXPECT_EQ(NextBall(), 0);
}

TEST_F(LottoDraw, ABattleHidesItAtTheNextFrame) {
  Announce(10, FResult);
  ASSERT_EQ(NextBall(), 0);
  ASSERT_EQ(NextBall(), 1);
  DZ_Fight = std::make_unique<TDZ_Fight>();
  H.Frame();
  EXPECT_EQ(LottoLines(), ResultLines());
  EXPECT_FALSE(A().FVisible);
  EXPECT_FALSE(B_DataForm->FVisible);
}

TEST_F(LottoDraw, ASecondAnnouncementStartsFromTheFirstBall) {
  Announce(10, FResult);
  ASSERT_EQ(NextBall(), 0);
  ASSERT_EQ(NextBall(), 1);
  Announce(11, {1, 2, 3, 4, 5, 6, 7});
  H.Tick();
  EXPECT_EQ(A().FBall->FTag, 0);
  EXPECT_EQ(NextBall(), 0);
  EXPECT_EQ(A().FShown[0], 1);
}

TEST_F(LottoDraw, TheTicketListHasNoPrizeRows) {
  Announce(10, FResult);
  std::string smart(53, '\0');
  for (int i = 0; i < 48; ++i) smart[5 + size_t(i)] = char(i + 1);
  B_DataForm->AddTicketList(4, 1, smart + LottoPrizeCounts({0, 0, 0, 1, 1, 1, 1, 1}));
  B_DataForm->AddTicketList(6, 0, LottoWinnersPayload({{"Ann", 1}}));
  const TB_ListBox& list = *B_DataForm->FList;
  ASSERT_EQ(list.FCount, 12);
  EXPECT_EQ(list.GetItem(3).Text, GB("其他可使用的号码数：48"));
  EXPECT_EQ(list.GetItem(9).Text, "42,43,44,45,46,47,48");
  EXPECT_EQ(list.GetItem(11).Text, "");
}

}  // namespace
