// Message 50's dispatcher and the quiz contest: the question, verdict,
// results, points, sign-up and event-flag rows, the contest window and the
// points and prize windows.
#include <gtest/gtest.h>

#include <cmath>

#include "events/StitchQA.h"
#include "events/quiz_points.h"
#include "frame/wb_commandform.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "role/wb_role.h"
#include "testkit/font_fixtures.h"
#include "testkit/msg50_bodies.h"
#include "testkit/own_man.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

namespace {

// The bodies go through the same dispatcher as the other rows. The contest window does not exist
// until a question arrives, so most tests begin by asking one.
class Quiz : public Msg50Fixture {
protected:
  // A question; the own man stops for it and reports where he stands.
  void AskQuestion() {
    Receive(QuizQuestionBody(GB("题目"), {GB("甲"), GB("乙"), GB("丙"), GB("丁")}));
    // Stopping the own man sends a request of its own; it is taken away here so that later checks
    // see only the contest's requests.
    TakeRequests();
  }
  // A press in the middle of answer line Line.
  void PressLine(int32_t Line) {
    StitchQA->MouseDown(0, StitchQA->FLeft + 100, StitchQA->FTop + 160 + 35 * Line);
  }
};

}  // namespace

TEST_F(Quiz, BodiesOfUnhandledSubCodesDoNothing) {
  // Each code comes once bare and once with eight more bytes, because a row that read fields would
  // throw on the first or act on the second.
  for (const uint8_t code : {30, 73, 131, 200}) {
    EXPECT_NO_THROW(Receive(std::string(1, char(code)))) << int(code);
    EXPECT_NO_THROW(Receive(std::string(1, char(code)) + std::string(8, '\xFF'))) << int(code);
  }
  EXPECT_TRUE(TakeNotices().empty());
  EXPECT_FALSE(StitchQA);
  // Not even a sub-code can be read, which is an error, unlike an unknown one.
  EXPECT_THROW(Receive(""), ERangeError);
}

TEST_F(Quiz, AQuestionCutAfterTheThirdAnswerShowsWhatWasRead) {
  AskQuestion();
  // The handler shows the window first and stores each text as it is read, so what came before the
  // cut replaces the old question and the rest of the old one stays.
  const std::string cut = Msg50Body(12).LenText("Q").LenText("a").LenText("b").LenText("c").Str();
  EXPECT_THROW(Receive(cut), ERangeError);
  ASSERT_TRUE(StitchQA);
  EXPECT_TRUE(StitchQA->FVisible);
  EXPECT_TRUE(MenuHandler->IsRegistered(StitchQA.get()));
  EXPECT_EQ(StitchQA->FQuestion, "Q");
  EXPECT_EQ(StitchQA->FLines[2], "c");
  EXPECT_EQ(StitchQA->FLines[3], GB("丁"));  // the fourth was never read
}

TEST_F(Quiz, QuestionsAndAnswersAreCutToTheirPlaces) {
  // The question has room for 100 bytes and an answer for 30; an empty answer is allowed and gives
  // an empty line.
  Receive(QuizQuestionBody(std::string(120, 'q'), {std::string(40, 'a'), "b", "", "d"}));
  EXPECT_EQ(StitchQA->FQuestion, std::string(100, 'q'));
  EXPECT_EQ(StitchQA->FLines[0], std::string(30, 'a'));
  EXPECT_EQ(StitchQA->FLines[2], "");
}

TEST_F(Quiz, ConfirmSendsTheMarkedAnswerAndHides) {
  AskQuestion();
  StitchQA->ConfirmClick();  // nothing marked
  // With no line marked the answer byte is 0x0B, which cannot be confused with an answer's number.
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{std::string("\x31\x09\x0B", 3)});
  // Confirming has hidden the window, so a new question is needed before a line can be pressed.
  AskQuestion();
  PressLine(1);
  StitchQA->FConfirmButton->MouseDown(0, 0, 0);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{std::string("\x31\x09\x02", 3)});
  EXPECT_FALSE(StitchQA->FVisible);
  EXPECT_EQ(StitchQA->FSelected, 1);
  // A press beside the lines marks nothing.
  StitchQA->MouseDown(0, StitchQA->FLeft + 10, StitchQA->FTop + 160);
  EXPECT_EQ(StitchQA->FSelected, 1);
}

TEST_F(Quiz, VerdictsAndSignUpReplies) {
  const struct {
    std::string Body;
    const char* Notice;  // nullptr: none
  } cases[] = {
      {Msg50Body(13).Byte(1), "答对了"},
      {Msg50Body(13).Byte(2), "答错了"},
      {Msg50Body(13).Byte(3), nullptr},
      {Msg50Body(17).Byte(1), "「智力大挑战活动」，报名成功"},
      {Msg50Body(17).Byte(2), "非报名时间！"},
      {Msg50Body(17).Byte(3), "已经报名..."},
      {Msg50Body(17).Byte(4), nullptr},
  };
  for (const auto& c : cases) {
    Receive(c.Body);
    // Taking the notices also empties them, so each case sees only its own.
    EXPECT_EQ(TakeNotices(), c.Notice ? std::vector<std::string>{GB(c.Notice)} : std::vector<std::string>{})
        << int(uint8_t(c.Body[1]));
  }
  // The money follows in some replies only.
  OwnRole->FMoney = 5000;
  // The body ends after the reply byte, so the money must stay.
  Receive(Msg50Body(17).Byte(2));
  EXPECT_EQ(OwnRole->FMoney, 5000u);
  Receive(Msg50Body(17).Byte(1).Int32(4000));
  EXPECT_EQ(OwnRole->FMoney, 4000u);
}

TEST_F(Quiz, ResultsFillTheWindowAndConfirmThenCloses) {
  // Results only fill a window that a question has made; they never make one.
  Receive(QuizResultsBody(7, 3, 70));  // no window: ignored
  EXPECT_FALSE(StitchQA);
  AskQuestion();
  // Hidden as after a confirmed answer, to show that the results bring it back.
  StitchQA->SetVisible(false);
  Receive(QuizResultsBody(7, 3, 70));
  EXPECT_TRUE(StitchQA->FVisible);
  EXPECT_EQ(StitchQA->FEnded, 1);
  EXPECT_EQ(StitchQA->FQuestion, GB("「智力大挑战活动结束」"));
  // The rate is 7 * 100 / (7 + 3) = 70. The total 70 in the first line is a separate field that
  // merely has the same value.
  const char* lines[] = {"累计答对70题", "本次活动一共答对7题", "本次活动一共答错3题", "本次活动答对率70_"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(StitchQA->FLines[i], GB(lines[i]));
  // With nothing answered the handler divides by 1 and shows 0 instead of dividing by zero.
  Receive(QuizResultsBody(0, 0, 0));
  EXPECT_EQ(StitchQA->FLines[3], GB("本次活动答对率0_"));
  // Once the contest has ended, confirm destroys the window and sends nothing, while during a
  // question it hides the window and sends the answer.
  StitchQA->ConfirmClick();
  EXPECT_FALSE(StitchQA);
  EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(Quiz, QuitAndBusyButtons) {
  AskQuestion();
  OwnRole->FInQuizEvent = 1;
  StitchQA->FBusyButton->MouseDown(0, 0, 0);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("「智力大挑战活动尚未结束」")});
  EXPECT_TRUE(TakeRequests().empty());
  StitchQA->FQuitButton->MouseDown(0, 0, 0);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{"\x31\x20"});
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("结束「智力大挑战活动」")});
  EXPECT_EQ(OwnRole->FInQuizEvent, 0);
  EXPECT_FALSE(StitchQA);
  // The window is gone, so the manager must not keep pointing to it.
  EXPECT_EQ(MenuHandler->FModalForm, nullptr);
}

TEST_F(Quiz, TheQuitWarningAreaAroundTheQuitButton) {
  AskQuestion();
  const int32_t x = StitchQA->FLeft, y = StitchQA->FTop;
  // The area is 200 by 110 pixels: from 370 to 569 across and from -30 to 79 down, both ends
  // included. Each false case lies one pixel outside one side.
  const struct {
    int32_t X, Y;
    bool Near;
  } cases[] = {{x + 370, y - 30, true}, {x + 569, y + 79, true}, {x + 369, y, false},
               {x + 570, y, false},     {x + 400, y - 31, false}, {x + 400, y + 80, false}};
  for (const auto& c : cases) EXPECT_EQ(StitchQA->NearQuitButton(c.X, c.Y), c.Near) << c.X << "," << c.Y;
}

TEST_F(Quiz, TheEventFlagActsOnlyOnTheQuizMaps) {
  // 1000 is the one map in the list without the event.
  for (const int32_t map : {1000, 1300, 2800, 3300, 8100}) {
    PutOwnMan(uint16_t(map), 100, 100, 1001);
    // State 1 never clears the flag, so without this the 1 of an earlier map would hide a failure.
    OwnRole->FInQuizEvent = 0;
    Receive(Msg50Body(45).Byte(1));
    EXPECT_EQ(OwnRole->FInQuizEvent, map == 1000 ? 0 : 1) << map;
  }
  PutOwnMan(1000, 100, 100, 1001);
  // The flag is still set from map 8100, and an unknown state leaves it so.
  Receive(Msg50Body(45).Byte(3));
  EXPECT_EQ(OwnRole->FInQuizEvent, 1);
  // State 2 clears the flag on any map; only the start depends on where the own man stands.
  Receive(Msg50Body(45).Byte(2));
  EXPECT_EQ(OwnRole->FInQuizEvent, 0);
}

TEST_F(Quiz, ThePointsCommandAsksAndTheMenuShowsOrExchanges) {
  Receive(Msg50Body(15).Int32(12).Int32(1000));  // no window: ignored
  CommandForm->RunCommand(8019);  // tab 6 cell 19
  ASSERT_TRUE(Inquire_QA);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{"\x31\x0A"});
  EXPECT_EQ(MenuHandler->FModalForm, Inquire_QA.get());
  // Cut after the right count: the count stays, the points are not read.
  EXPECT_THROW(Receive(Msg50Body(15).Int32(9).Byte(1)), ERangeError);
  EXPECT_EQ(Inquire_QA->FRightCount, 9);
  Receive(Msg50Body(15).Int32(12).Int32(1000));
  EXPECT_EQ(Inquire_QA->FRightCount, 12);
  EXPECT_EQ(Inquire_QA->FPoints, 1000);
  const int32_t x = Inquire_QA->FLeft, y = Inquire_QA->FTop;
  // The first line switches the window to the totals; the second, at 75, opens the exchange while
  // the menu is still shown.
  Inquire_QA->MouseDown(0, x + 20, y + 50);
  EXPECT_EQ(Inquire_QA->FMode, 1);
  Inquire_QA->MouseDown(0, x + 20, y + 75);  // the totals take no press
  EXPECT_FALSE(QA_Exchange);

  // Closed and opened again to get back from the totals to the menu.
  Inquire_QA->Close();
  CommandForm->RunCommand(8019);
  Receive(Msg50Body(15).Int32(12).Int32(1000));
  // With an exchange window open the second line does nothing.
  QA_Exchange = std::make_unique<Tzov_QA_Exchange>();
  // The coordinates come from the window closed above, so the new one has to open at the same
  // place.
  Inquire_QA->MouseDown(0, x + 20, y + 75);
  EXPECT_TRUE(Inquire_QA);
  QA_Exchange.reset();
  Inquire_QA->MouseDown(0, x + 20, y + 75);
  EXPECT_FALSE(Inquire_QA);
  ASSERT_TRUE(QA_Exchange);
  // The points read by the first window are handed over to the exchange window.
  EXPECT_EQ(QA_Exchange->FPoints, 1000);
  EXPECT_TRUE(MenuHandler->IsRegistered(QA_Exchange.get()));
  EXPECT_TRUE(QA_Exchange->FVisible);
}

namespace {

// Starts with 1000 points and the window's first tier, which costs 100 a piece, so up to 10 can be
// bought until a test chooses another tier.
class PrizeExchange : public Quiz {
protected:
  PrizeExchange() {
    QA_Exchange = std::make_unique<Tzov_QA_Exchange>();
    MenuHandler->AddForm(QA_Exchange.get());
    QA_Exchange->SetPoints(1000);
  }
  Tzov_QA_Exchange& W() { return *QA_Exchange; }
  // The arrows are pressed at fixed frame coordinates, not relative to the window, so these
  // helpers work only while it stands where it opens.
  void Up() { W().MouseDown(0, 325, 425); }
  void Down() { W().MouseDown(0, 325, 437); }
  // A press on the tier box of Tier.
  void ChooseTier(int32_t Tier) {
    // Six boxes to a row: tier 14 is row 2, column 2, pressed at 185 across and 84 down from the
    // window's corner.
    const int32_t r = Tier / 6, c = Tier % 6;
    W().MouseDown(0, W().FLeft + 35 + 75 * c, W().FTop + 44 + 20 * r);
  }
};

}  // namespace

TEST_F(PrizeExchange, TheUpArrowStopsAtWhatThePointsBuy) {
  ChooseTier(2);
  EXPECT_EQ(W().FTier, 2);
  // Tier 2 costs 400, so 1000 points buy two, and the third and fourth presses change nothing.
  for (int i = 0; i < 4; ++i) Up();
  EXPECT_EQ(W().FCount, 2);
  EXPECT_EQ(W().FCountEditor->FText, "2");
  W().CheckCount();
  EXPECT_EQ(W().FSpent, 800);  // 200 left
  Down();
  Down();
  // The third press finds the count at 0 already and must not take it below.
  Down();
  EXPECT_EQ(W().FCount, 0);
  EXPECT_EQ(W().FCountEditor->FText, "0");
  ChooseTier(14);
  EXPECT_EQ(W().FTier, 14);
  W().MouseDown(0, W().FLeft + 29, W().FTop + 44);  // left of every box
  EXPECT_EQ(W().FTier, 14);
}

TEST_F(PrizeExchange, TheCountStopsAtWhatTheEditorShows) {
  // Enough points that the cost does not limit the count; only the four digits of the editor do.
  W().SetPoints(2000000000);
  W().FCount = 9998;
  W().FCountEditor->SetText("9998");
  Up();
  Up();
  EXPECT_EQ(W().FCount, 9999);
  EXPECT_EQ(W().FCountEditor->FText, "9999");
}

TEST_F(PrizeExchange, ACountThePointsCannotPayOrNotAllDigitsReadsZero) {
  // The first two fail on a character that is no digit, the minus sign included; the third is a
  // number but costs 1100.
  for (const char* text : {"1a", "-1", "11"}) {  // 11 x 100 > 1000
    W().FCountEditor->SetText(text);
    W().CheckCount();
    EXPECT_EQ(W().FCountEditor->FText, "0") << text;
    EXPECT_EQ(W().FCount, 0) << text;
  }
  // An empty text passes, so IsDigits alone does not show that there is a number to read.
  EXPECT_TRUE(Tzov_QA_Exchange::IsDigits(""));
  // With points below zero a count of 0 must still come out as nothing spent.
  W().SetPoints(-5);
  W().FCountEditor->SetText("0");
  W().CheckCount();
  EXPECT_EQ(W().FSpent, 0);
}

TEST_F(PrizeExchange, ExchangeSendsTheTiersCostAndTheCount) {
  // At count 0 the player is only told to choose a number; the window stays open for the presses
  // below.
  W().ExchangeClick();
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("未选择需兑换的数量！")});
  EXPECT_TRUE(TakeRequests().empty());
  Up();
  Up();
  Up();
  W().FExchangeButton->MouseDown(0, 0, 0);
  // After the two leading bytes come two little-endian words: the cost of one piece, 0x64 or 100,
  // not the total of 300, and the count 3. The length 6 keeps the zero bytes.
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{std::string("\x31\x0B\x64\x00\x03\x00", 6)});
  EXPECT_FALSE(QA_Exchange);
}

// The chosen tier's cost stands on one line on its red back, however many
// digits it has. The player opens the points window, presses its exchange
// line and then the last tier box (2000 points), each through the window
// manager.
TEST_F(Quiz, TheChosenCostStaysOnOneLine) {
  LoadedFonts fonts;
  Surface frame{800, 600};
  // A global pointer to a local surface, so it has to be cleared before the test returns.
  BackSurface = &frame;
  // Goes through a whole frame like a player's press: move, paint, press, release. The queues are
  // flushed last so that windows opened or closed by the press are settled before the next step.
  const auto frameAndPress = [&](int32_t X, int32_t Y) {
    MenuHandler->MouseMove(0, X, Y);
    MenuHandler->BeginFrame();
    MenuHandler->Paint();
    MenuHandler->MouseDown(0, 0, X, Y);
    MenuHandler->MouseUp(0, 0, X, Y);
    MenuHandler->FlushQueues();
  };
  CommandForm->RunCommand(8019);
  // 5000 points, so that the tier of 2000 can be paid.
  Receive(Msg50Body(15).Int32(12).Int32(5000));
  MenuHandler->FlushQueues();
  ASSERT_TRUE(Inquire_QA);
  frameAndPress(Inquire_QA->FLeft + 20, Inquire_QA->FTop + 75);
  ASSERT_TRUE(QA_Exchange);
  Tzov_QA_Exchange& window = *QA_Exchange;
  frameAndPress(window.FLeft + 35 + 75 * 2, window.FTop + 44 + 20 * 2);
  ASSERT_EQ(window.FTier, 14);
  // Wiped so that the pixels counted below come from the next paint alone.
  frame.Fill(0);
  MenuHandler->BeginFrame();
  MenuHandler->Paint();
  const int32_t x = window.FLeft + 30, y = window.FTop + 360;
  const auto costPixels = [&](int32_t Left, int32_t Right, int32_t Top) {
    int n = 0;
    for (int32_t py = Top; py < Top + 16; ++py)
      for (int32_t px = Left; px < Right; ++px) n += frame.Pixel(px, py) == 0xF800 || frame.Pixel(px, py) == 0xFFFF;
    return n;
  };
  // Digits are 8 pixels wide, so the fourth digit of 2000 covers 24 to 31.
  EXPECT_GT(costPixels(x + 24, x + 32, y), 0) << "the fourth digit beside the third";
  EXPECT_EQ(costPixels(x, x + 32, y + 16), 0) << "no second line";
  window.Close();
  MenuHandler->FlushQueues();
  BackSurface = nullptr;
}
