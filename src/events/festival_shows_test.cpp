// The festival shows: the timed quiz window, the riddle lanterns, the
// firework shells, the scattered coins, the character fireworks and the
// area map window.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

#include "events/map_shows.h"
#include "events/Gorp_MapForm.h"
#include "events/StitchQA.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/fire_shells.h"
#include "scene/ground_items.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_particles.h"
#include "scene/wb_scene.h"
#include "scene/world_map.h"
#include "testkit/data_folder.h"
#include "testkit/effect_fixture.h"
#include "testkit/font_fixtures.h"
#include "testkit/le_fields.h"
#include "testkit/own_man.h"
#include "testkit/quiz_bank_writer.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

TQuizRecord Record(const std::string& Question, const std::string& A1, const std::string& A2 = "b",
                   const std::string& A3 = "c", const std::string& A4 = "d") {
  return TQuizRecord{Question, {A1, A2, A3, A4}};
}

// Sixty plain records "q1".."q60", each right answer "r<n>".
std::vector<TQuizRecord> PlainBank() {
  std::vector<TQuizRecord> bank;
  for (int n = 1; n <= 60; ++n) bank.push_back(Record("q" + std::to_string(n), "r" + std::to_string(n)));
  return bank;
}

class FestivalShows : public EffectFixture {
protected:
  FestivalShows() {
    TickClock = 100000;
    RandSeed = 11;
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    TakeRequests();
  }
  ~FestivalShows() override {
    DorvStitchQA.reset();
    GuessLightHandler.reset();
    LetCashGift.reset();
    for (auto& slot : CharFireworks.FLaunchers) slot.reset();
    CharFireworks.FActive = 0;
    MenuHandler.reset();
    TickClock = 0;
  }
  // A press on the middle of answer line Line, then the answer button.
  void Answer(int32_t Line) {
    if (Line >= 0) DorvStitchQA->MouseDown(0, DorvStitchQA->FLeft + 100, DorvStitchQA->FTop + 160 + 35 * Line);
    DorvStitchQA->AnswerClick();
  }
  ScopedDataFolder Data;
};

// --- The timed quiz ------------------------------------------------------------------

TEST_F(FestivalShows, AnswerPositionsFollowTheCharactersValues) {
  DorvStitchQA = std::make_unique<TDorv_StitchQA>();
  DorvStitchQA->FKind = 1;
  const struct {
    int32_t MaxQi;
    uint32_t Money;
    uint8_t Variant, Position;
  } cases[] = {
      {0, 0, 1, 3},  // (21987 mod 5) + 1
      {0, 0, 4, 3},  // 5 gives way to (865 mod 3) + 2
      {0, 0, 10, 4},
      {0, 0, 0, 0},  {0, 0, 11, 0},  // variants outside 1-10
      {1, 0, 1, 4},  {0, 1, 1, 4},   // kind 1 counts the money
      // The sum wraps to a negative seed whose remainder is negative: no line.
      {INT32_MIN, 0, 1, 0},
  };
  for (const auto& c : cases) {
    OwnRole->FMaxJing = OwnRole->FMaxShen = 0;
    OwnRole->FMaxQi = c.MaxQi;
    OwnRole->FMoney = c.Money;
    EXPECT_EQ(DorvStitchQA->AnswerSlot(c.Variant), c.Position) << c.MaxQi << " " << int(c.Variant);
  }
  DorvStitchQA->FKind = 2;  // the lantern riddle leaves the money out
  OwnRole->FMaxQi = 0;
  OwnRole->FMoney = 1;
  EXPECT_EQ(DorvStitchQA->AnswerSlot(1), 3);
}

TEST_F(FestivalShows, TenRightStitchAnswersSendTheTenPositionsAWrongThirdSendsTwo) {
  WriteQuizBank(Data.Path(), 1, PlainBank());
  const std::string variants = Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  const uint8_t positions[10] = {3, 2, 1, 3, 4, 3, 2, 3, 4, 4};
  StartTimedQuiz(1, variants);
  ASSERT_TRUE(DorvStitchQA);
  EXPECT_TRUE(MenuHandler->IsRegistered(DorvStitchQA.get()));
  ASSERT_EQ(DorvStitchQA->FQuestions.size(), 10u);
  std::set<std::string> asked;
  for (int k = 0; k < 10; ++k) {
    const TQuizRecord& q = DorvStitchQA->FQuestions[size_t(k)];
    asked.insert(q.Question);
    // The right answer shows at its position.
    EXPECT_EQ(q.Answers[positions[k] - 1], "r" + q.Question.substr(1)) << k;
    EXPECT_EQ(DorvStitchQA->FSeconds, 15);
    Answer(positions[k] - 1);
    if (k < 9) { EXPECT_TRUE(TakeRequests().empty()); }
  }
  EXPECT_EQ(asked.size(), 10u);  // ten different records
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Bytes({0x94, 0x0E, 3, 2, 1, 3, 4, 3, 2, 3, 4, 4})});
  EXPECT_FALSE(DorvStitchQA);

  StartTimedQuiz(1, variants);
  Answer(positions[0] - 1);
  Answer(positions[1] - 1);
  Answer(positions[2] % 4);  // wrong
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Bytes({0x94, 0x0E, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0})});
  EXPECT_FALSE(DorvStitchQA);
  // No answer chosen is a wrong answer.
  StartTimedQuiz(1, variants);
  Answer(-1);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Bytes({0x94, 0x0E, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})});
}

TEST_F(FestivalShows, AStitchBankWithoutTenFittingRecordsGivesUpAtOnce) {
  // Every record's right answer is "none of the above", which only a
  // question whose right place is 4 takes; these variants give other places.
  std::vector<TQuizRecord> bank;
  for (int n = 1; n <= 60; ++n) bank.push_back(Record("q", GB("以上皆非")));
  WriteQuizBank(Data.Path(), 1, bank);
  StartTimedQuiz(1, Bytes({1, 2, 3, 4, 6, 7, 8, 1, 2, 3}));
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Bytes({0x94, 0x0E, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})});
  EXPECT_FALSE(DorvStitchQA);
  // A record passed over for one question still serves a later one it
  // fits, and "all of the above" in the last place fits any other place.
  bank.assign(9, Record("q", "r"));
  bank.push_back(Record("last", GB("以上皆非")));
  WriteQuizBank(Data.Path(), 1, bank);
  StartTimedQuiz(1, Bytes({1, 2, 3, 4, 6, 7, 8, 1, 2, 5}));
  ASSERT_TRUE(DorvStitchQA);
  EXPECT_EQ(DorvStitchQA->FQuestions.back().Question, "last");
  DorvStitchQA->Close();
  bank.assign(10, Record("q", GB("以上皆非"), "b", "c", GB(" 以上皆是 ")));
  WriteQuizBank(Data.Path(), 1, bank);
  StartTimedQuiz(1, Bytes({1, 2, 3, 4, 6, 7, 8, 1, 2, 3}));
  ASSERT_TRUE(DorvStitchQA);
  EXPECT_EQ(DorvStitchQA->FQuestions.size(), 10u);
  DorvStitchQA->Close();
  TakeRequests();
  // So does a missing bank, and a kind-1 start without ten variants.
  StartTimedQuiz(3, Bytes({1, 0, 1}));
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Bytes({0x98, 93, 5})});
  WriteQuizBank(Data.Path(), 1, PlainBank());
  StartTimedQuiz(1, Bytes({1, 2}));
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Bytes({0x94, 0x0E, 0, 0})});
}

TEST_F(FestivalShows, SingleQuestionKindsOrderTheirAnswersAndReplyWithTheLine) {
  WriteQuizBank(Data.Path(), 5,
                {Record("q1", "R", "B2", "B3", "B4"), Record("q2", "R", "B2", "B3", GB("以上皆非"))});
  WriteQuizBank(Data.Path(), 3, {Record("q1", "R", "B2", "B3", "B4")});
  const struct {
    uint8_t Kind;
    std::string Data;
    std::array<std::string, 4> Shown;
    int32_t Line;
    std::string Reply;
  } cases[] = {
      // Kind 5 carries the position itself; its own orders for the others.
      {5, Bytes({1, 0, 2}), {"B4", "R", "B2", "B3"}, 1, Bytes({0x98, 172, 2})},
      {5, Bytes({1, 0, 3}), {"B3", "B4", "R", "B2"}, 0, Bytes({0x98, 172, 1})},
      // "None of the above" last keeps its place: 3, 2, 4.
      {5, Bytes({2, 0, 1}), {"R", "B3", "B2", GB("以上皆非")}, -1, Bytes({0x98, 172, 11})},
      // Kind 3: variant 1 of seed 0 is position 3.
      {3, Bytes({1, 0, 1}), {"", "", "R", ""}, 2, Bytes({0x98, 93, 3})},
  };
  for (const auto& c : cases) {
    StartTimedQuiz(c.Kind, c.Data);
    ASSERT_TRUE(DorvStitchQA);
    ASSERT_EQ(DorvStitchQA->FQuestions.size(), 1u);
    for (int i = 0; i < 4; ++i)
      if (!c.Shown[size_t(i)].empty()) { EXPECT_EQ(DorvStitchQA->FQuestions[0].Answers[i], c.Shown[size_t(i)]) << i; }
    EXPECT_EQ(DorvStitchQA->FSeconds, 20);
    Answer(c.Line);
    EXPECT_EQ(TakeRequests(), std::vector<std::string>{c.Reply});
    EXPECT_FALSE(DorvStitchQA);
  }
}

TEST_F(FestivalShows, TheCountdownGivesUpAfterTheAnswerTime) {
  WriteQuizBank(Data.Path(), 3, {Record("q1", "R")});
  StartTimedQuiz(3, Bytes({1, 0, 1}));
  ASSERT_TRUE(DorvStitchQA);
  for (int s = 0; s < 19; ++s) {
    TickClock += 1001;
    DorvStitchQA->Paint();
  }
  EXPECT_EQ(DorvStitchQA->FSeconds, 1);
  EXPECT_TRUE(TakeRequests().empty());
  TickClock += 1001;
  DorvStitchQA->Paint();
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Bytes({0x98, 93, 5})});
  EXPECT_EQ(Notices().back(), GB("时间到！请多加练习..."));
}

TEST_F(FestivalShows, BankCountsThatTheFileCannotHoldMakeAnEmptyBank) {
  const std::vector<TQuizRecord> two = {Record("q1", "a"), Record("q2", "b")};
  const struct {
    std::optional<int32_t> Count;
    size_t Records;
  } cases[] = {{{}, 2}, {1, 1}, {3, 0}, {-1, 0}, {INT32_MAX, 0}};
  for (const auto& c : cases) {
    const std::vector<TQuizRecord> bank = ReadQuizBank(QuizBankFileBytes(two, 0x21, c.Count), 0x21);
    EXPECT_EQ(bank.size(), c.Records) << c.Count.value_or(-99);
    if (!bank.empty()) { EXPECT_EQ(bank[0].Question, "q1"); }
  }
  // A length byte beyond its slot is cut to the slot.
  std::string bytes = QuizBankFileBytes({Record("q", "a")}, 0);
  bytes[4 + 101] = char(200);
  EXPECT_EQ(ReadQuizBank(bytes, 0)[0].Answers[0].size(), 30u);
  EXPECT_TRUE(ReadQuizBank("\x01", 0).empty());
}

// --- The riddle lanterns -------------------------------------------------------------

class Lanterns : public FestivalShows {
protected:
  Lanterns() {
    std::vector<TQuizRecord> bank;
    for (int n = 1; n <= 6; ++n) bank.push_back(Record("riddle" + std::to_string(n), "answer" + std::to_string(n)));
    WriteQuizBank(Data.Path(), 2, bank);
    SceneCtrl->FMapNo = TDorv_GuessLightHandler::FestivalMap;
    GuessLightHandler = std::make_unique<TDorv_GuessLightHandler>();
  }
  TDorv_GuessLight& L(int32_t N) { return *GuessLightHandler->Lantern(N); }
};

TEST_F(Lanterns, TheRiddleNumbersOpenAndCloseTheLanternsInOrder) {
  ASSERT_EQ(GuessLightHandler->FBank.size(), 6u);
  L(3).FOpen = 0;
  GuessLightHandler->SetQuestions(Bytes({5, 0, 0, 0}));
  EXPECT_EQ(L(1).FOpen, 1);
  EXPECT_EQ(L(1).FQuestionNo, 5);
  EXPECT_EQ(L(1).FRiddle, "riddle5");
  EXPECT_EQ(L(2).FOpen, 0);
  EXPECT_EQ(L(2).FRiddle, GB("已被答过！"));
  EXPECT_EQ(L(3).FOpen, 0);  // beyond the data: unchanged
  // A lone last byte is no riddle; a number beyond the bank has no text;
  // more than twenty numbers stop at lantern 20.
  GuessLightHandler->SetQuestions(Bytes({9, 0, 7}));
  EXPECT_EQ(L(1).FQuestionNo, 9);
  EXPECT_EQ(L(1).FRiddle, "");
  EXPECT_EQ(L(2).FRiddle, GB("已被答过！"));
  std::string many;
  for (int n = 0; n < 25; ++n) many += Bytes({1, 0});
  EXPECT_NO_THROW(GuessLightHandler->SetQuestions(many));
  EXPECT_EQ(L(20).FRiddle, "riddle1");
  // Lantern bytes outside 1-20 change nothing.
  GuessLightHandler->SetQuestion(Bytes({21, 2, 0}));
  GuessLightHandler->CloseLantern(0);
  GuessLightHandler->SetAnswered(Bytes({0, 1, 0, 0, 0, 1, 0}));
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(L(n).FRiddle, "riddle1") << n;
  GuessLightHandler->CloseLantern(4);
  EXPECT_EQ(L(4).FOpen, 0);
  GuessLightHandler->SetQuestion(Bytes({4, 2, 0}));
  EXPECT_EQ(L(4).FOpen, 1);
  EXPECT_EQ(L(4).FRiddle, "riddle2");
}

TEST_F(Lanterns, AClickAsksTheRiddleAndTheAnswerGoesBackWithTheLantern) {
  GuessLightHandler->SetQuestions(Bytes({3, 0, 0, 0}));
  L(2).Click();  // answered already
  EXPECT_TRUE(TakeRequests().empty());
  L(1).Click();
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Bytes({0x94, 0x0F, 1})});
  // Another lantern's variants open nothing.
  GuessLightHandler->OpenRiddle(Bytes({2, 1}));
  EXPECT_FALSE(DorvStitchQA);
  GuessLightHandler->OpenRiddle(Bytes({1, 1}));
  ASSERT_TRUE(DorvStitchQA);
  EXPECT_EQ(DorvStitchQA->FKind, 2);
  EXPECT_EQ(DorvStitchQA->FSeconds, 10);
  EXPECT_EQ(DorvStitchQA->FQuestions[0].Question, "riddle3");
  EXPECT_EQ(GuessLightHandler->FBusy, 1);
  L(1).Click();  // nothing while the riddle is open
  EXPECT_TRUE(TakeRequests().empty());
  Answer(2);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Bytes({0x94, 0x10, 1, 3})});
  EXPECT_EQ(GuessLightHandler->FBusy, 0);
  // Off the festival map no lantern is drawn or asked.
  SceneCtrl->FMapNo = 2801;
  L(1).Click();
  EXPECT_TRUE(TakeRequests().empty());
  MapCtrl = std::make_unique<Twb_MapCtrl>();
  GuessLightHandler->CollectVisible(0, 300);
  EXPECT_EQ(MapCtrl->FDrawCount, 0);
  SceneCtrl->FMapNo = TDorv_GuessLightHandler::FestivalMap;
  GuessLightHandler->CollectVisible(0, 300);
  EXPECT_EQ(MapCtrl->FDrawCount, 8);  // lanterns 1-8 lie within 895 of the view's left
  MapCtrl.reset();
}

TEST_F(Lanterns, ASolvedLanternShowsItsAnswerAndTheOwnWinnerHearsOfThePrize) {
  GuessLightHandler->SetQuestions(Bytes({4, 0}));
  const int32_t own = OwnRole->FId;
  GuessLightHandler->SetAnswered(Bytes({1}) + std::string(reinterpret_cast<const char*>(&own), 4) + Bytes({0, 0}));
  EXPECT_EQ(L(1).FOpen, 0);
  EXPECT_EQ(L(1).FRiddle, "riddle4");
  EXPECT_EQ(L(1).FAnswer, "answer4");
  ASSERT_FALSE(Notices().empty());
  EXPECT_EQ(Notices().back().substr(0, GB("获得奖品：").size()), GB("获得奖品："));
  GuessLightHandler->SetAnswered(Bytes({1, 1, 2}));  // cut short: nothing
  TDorv_GuessLightHandler::FreeAll();
  EXPECT_FALSE(GuessLightHandler);
}

// --- Firework shells -----------------------------------------------------------------

TEST_F(FestivalShows, AKindFourShellFirstRisesSixteenLessGravityPlusDepth) {
  const struct {
    uint16_t Angle;
    int32_t Dx, Dy;
  } cases[] = {{0, 15, -16}, {90, 0, -8}, {180, -15, -16}, {270, 0, -23}};
  for (const auto& c : cases) {
    TDorv_Fire shell(1, 4, 100, 200);
    shell.FStep += shell.FStepBonus;
    EXPECT_EQ(shell.FStep, 15);
    EXPECT_EQ(shell.FLift, 1);
    shell.FAngle = c.Angle;
    shell.FX0 = 100;
    shell.FY0 = 200;
    shell.Move();
    // 15 x (1/15 + 1) up, half a pixel of gravity down, half the depth.
    EXPECT_EQ(shell.FX - 100, c.Dx) << c.Angle;
    EXPECT_EQ(shell.FY - 200, c.Dy) << c.Angle;
  }
}

TEST_F(FestivalShows, ShellsBounceAtHalfSpeedUntilTheyRestButKeepSparkling) {
  TDorv_Fire shell(2, 3, 500, 500);
  shell.FStep = 8;
  shell.FLift = 20;
  std::vector<int32_t> steps{shell.FStep};
  for (int t = 0; t < 2000 && shell.FStep != 0; ++t) {
    TickClock += 31;
    shell.Tick(10);
    if (shell.FStep != steps.back()) steps.push_back(shell.FStep);
  }
  EXPECT_EQ(steps, (std::vector<int32_t>{8, 4, 2, 1, 0}));
  const int32_t x = shell.FX, y = shell.FY;
  std::set<int32_t> frames;
  for (int t = 0; t < 20; ++t) {
    TickClock += 31;
    shell.Tick(10);
    frames.insert(shell.FSrcRect.Left / 20);
    EXPECT_EQ(shell.FX, x);
    EXPECT_EQ(shell.FY, y);
  }
  EXPECT_GT(frames.size(), 1u);
}

TEST_F(FestivalShows, TheLastFrameComesOnlyLateInTheSlotsLife) {
  TDorv_Fire shell(1, 1, 0, 0);
  for (int i = 0; i < 300; ++i) {
    shell.PickFrame(74);
    EXPECT_LT(shell.FFrame, 15);
  }
  // At age 90 the last frame comes unless random(17) draws 0.
  for (int i = 0; i < 300; ++i) {
    const uint32_t seed = RandSeed;
    const int32_t frame = Random(15);
    const bool last = Random(17) > 0;
    RandSeed = seed;
    shell.PickFrame(90);
    EXPECT_EQ(shell.FFrame, last ? 15 : frame);
  }
}

// --- Scattered coins -----------------------------------------------------------------

class Coins : public FestivalShows {
protected:
  Coins() { GdItemManager = std::make_unique<Twb_GdItemManager>(); }
  ~Coins() override { GdItemManager.reset(); }
  std::string Rec(uint16_t Code, uint16_t X, uint16_t Y) {
    return Bytes({uint8_t(Code), uint8_t(Code >> 8), uint8_t(X), uint8_t(X >> 8), uint8_t(Y), uint8_t(Y >> 8)});
  }
  // Frames of 20 ms until the launcher let itself go.
  int32_t Run() {
    int32_t frames = 0;
    while (LetCashGift && frames < 5000) {
      TickClock += 20;
      LetCashGift->Tick();
      LetCashGift->Draw(0, 0);
      ++frames;
    }
    return frames;
  }
  bool OnGround(uint16_t Code, uint16_t X, uint16_t Y) const {
    return GdItemManager->FindItem(Code, 0, X, Y, 200, 0) >= 0;
  }
};

TEST_F(Coins, ACoinFallsSixHundredPixelsOntoItsPointAndLandsAsAGroundItem) {
  for (const uint8_t style : {1, 0, 9}) {
    LetCashGift = std::make_unique<TDorv_LetCashGift>();
    LetCashGift->Start(style, Rec(31001, 500, 700) + Rec(31002, 300, 400) + Rec(31003, 900, 650));
    ASSERT_EQ(LetCashGift->FCount, 3);
    std::set<std::pair<int32_t, int32_t>> starts;
    for (int i = 0; i < 3; ++i) {
      const TDorv_CashGift& p = *LetCashGift->FCoins[size_t(i)];
      EXPECT_EQ(p.FKind, i + 1);  // coin, ingot, bundle
      starts.insert({p.FX, p.FY});
    }
    // Each starts above one of the points; a point above 600 starts at 0.
    EXPECT_EQ(starts, (std::set<std::pair<int32_t, int32_t>>{{500, 100}, {300, 0}, {900, 50}}));
    EXPECT_EQ(LetCashGift->FCoins[0]->FSX, 500);
    EXPECT_EQ(LetCashGift->FCoins[0]->FSY, 700);
    Run();
    EXPECT_FALSE(LetCashGift) << int(style);
    EXPECT_TRUE(OnGround(31001, 500, 700));
    EXPECT_TRUE(OnGround(31002, 300, 400));
    EXPECT_TRUE(OnGround(31003, 900, 650));
    GdItemManager = std::make_unique<Twb_GdItemManager>();
  }
}

TEST_F(Coins, LeapingItemsSnapToTheirLandingPointWhenTheArcComesDown) {
  LetCashGift = std::make_unique<TDorv_LetCashGift>();
  LetCashGift->Start(2, Rec(41001, 800, 900));
  TDorv_CashGift& p = *LetCashGift->FCoins[0];
  EXPECT_EQ(p.FKind, 4);
  EXPECT_EQ(p.FTX, 800);
  EXPECT_EQ(p.FTY, 900);
  while (p.FPhase == 0) {
    TickClock += 20;
    p.Tick();
  }
  EXPECT_EQ(p.FPhase, 2);
  EXPECT_EQ(p.FX, p.FSX);
  const uint32_t leap = TickClock;
  while (p.FPhase == 2) {
    TickClock += 20;
    p.Tick();
  }
  EXPECT_NEAR(double(TickClock - leap), 1666.7, 20);
  EXPECT_EQ(p.FX, 800);
  EXPECT_EQ(p.FY, 900);
}

TEST_F(Coins, ALongSlantedFlightEndsOnItsPointWhenTheTripsTimeIsOver) {
  // Raw positions whose x + y stays odd at every frame once y has arrived:
  // the even-sum step held the piece one pixel beside its point for good.
  LetCashGift = std::make_unique<TDorv_LetCashGift>();
  LetCashGift->Start(1, Rec(31001, 0, 65280));
  TDorv_CashGift& p = *LetCashGift->FCoins[0];
  p.FX = p.FFromX = 1;
  p.FY = p.FFromY = 2267;
  p.FSpeed = 76;
  p.FStartTick = TickClock;
  const double tripMs = std::sqrt(63013.0 * 63013.0 + 1) * 2000 / 76;
  while (p.FPhase == 0 && double(TickClock - p.FStartTick) < 2 * tripMs) {
    TickClock += 1000;
    p.Tick();
  }
  EXPECT_EQ(p.FPhase, 1);
  EXPECT_LE(double(TickClock - p.FStartTick), tripMs + 1000);
  EXPECT_EQ(p.FX, 0);
  EXPECT_EQ(p.FY, 65280);
}

TEST_F(Coins, EmptyLongAndInterruptedShows) {
  LetCashGift = std::make_unique<TDorv_LetCashGift>();
  LetCashGift->Start(1, "");
  EXPECT_EQ(Run(), 1);  // ends on its first frame
  LetCashGift = std::make_unique<TDorv_LetCashGift>();
  std::string many;
  for (uint16_t i = 0; i < 70; ++i) many += Rec(31001, uint16_t(100 + i), 700);
  LetCashGift->Start(1, many + "\x01\x02");
  EXPECT_EQ(LetCashGift->FCount, 60);
  // A map change frees the pieces: none lands, the launcher ends.
  TickClock += 20;
  LetCashGift->Tick();
  LetCashGift->FreeAll();
  Run();
  EXPECT_FALSE(LetCashGift);
  EXPECT_EQ(GdItemManager->FindItem(31001, 0, 100, 700, 200, 0), -1);
}

// --- Character fireworks -------------------------------------------------------------

TEST_F(FestivalShows, TextsSplitIntoGroupsOfEightBytes) {
  const std::string hao = GB("好");
  const struct {
    std::string Text;
    uint8_t Style, Colour;
    std::vector<int16_t> Widths;
    uint8_t Shown;
  } cases[] = {
      {"AB", 1, 3, {20}, 3},
      {"ABCDEFGHI", 1, 6, {80, 10}, 6},
      {"ABCDEFG" + hao, 1, 2, {70, 18}, 2},  // a pair at bytes 8-9 opens the second
      {"AB" + hao, 2, 2, {56}, 5},            // the large font, always colour 5
      {"A", 1, 9, {10}, 1},                   // a colour outside 1-6 is 1
      {std::string(100, 'x'), 1, 1, std::vector<int16_t>(12, 80), 1},
  };
  for (const auto& c : cases) {
    const int32_t slot = StartCharFirework(c.Style, 1000, 1000, c.Colour, c.Text);
    ASSERT_EQ(slot, 1);
    const TDorv_LetCharFire& f = *CharFireworks.FLaunchers[1];
    EXPECT_EQ(f.FGroupWidths, c.Widths) << c.Text;
    EXPECT_EQ(f.FColour, c.Shown) << c.Text;
    EXPECT_EQ(f.FGroupCount, c.Widths.size());
    CharFireworks.FLaunchers[1].reset();
  }
}

TEST_F(FestivalShows, ATextFireworkShowsItsGroupsTenTimesThenFreesItsSlot) {
  LoadedFonts fonts;
  ParticleSystem = std::make_unique<TParticleSystem>();
  for (int n = 1; n <= 10; ++n) ASSERT_EQ(StartCharFirework(1, 1000, 1000, 2, "ABCDEFGHI"), n);
  EXPECT_EQ(StartCharFirework(1, 1000, 1000, 2, "full"), 0);
  const TDorv_LetCharFire* first = CharFireworks.FLaunchers[1].get();
  ASSERT_GT(first->FShells.size(), 0u);
  EXPECT_EQ(first->FLaunchOrder.size(), size_t(first->FGroupEnds[0] + 1));
  int32_t frames = 0, freedAt = -1, lastShow = 0;
  while (CharFireworks.FLaunchers[1] && frames < 5000) {
    TickClock += 20;
    ParticleSystem->Paint(0, 0);
    ++frames;
    if (!CharFireworks.FLaunchers[1]) break;
    const TDorv_LetCharFire& f = *CharFireworks.FLaunchers[1];
    EXPECT_GE(f.FShowCount, lastShow);
    lastShow = f.FShowCount;
    // No shell goes before the tenth switch.
    if (f.FShowCount < 10) {
      for (const auto& s : f.FShells) ASSERT_TRUE(s);
    } else if (freedAt < 0) {
      freedAt = frames;
    }
  }
  EXPECT_FALSE(CharFireworks.FLaunchers[1]);
  EXPECT_GT(freedAt, 0);
  // Four frames of 300 ms a switch: about twelve seconds of showing.
  EXPECT_GT(frames * 20, 2000 + 10 * 1200);
  // The slots came back: a new firework finds one.
  while (CharFireworks.FActive && frames < 10000) {
    TickClock += 20;
    ParticleSystem->Paint(0, 0);
    ++frames;
  }
  EXPECT_EQ(StartCharFirework(1, 1000, 1000, 2, "again"), 1);
  ParticleSystem.reset();
}

TEST_F(FestivalShows, ATextWithoutLitCellsEndsAndGivesItsSlotBack) {
  const struct {
    uint8_t Style;
    const char* Text;
  } cases[] = {{1, "        x"},  // eight blanks first
               {1, ""},
               {2, ""}};  // no group at all
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    ParticleSystem = std::make_unique<TParticleSystem>();
    ASSERT_EQ(StartCharFirework(c.Style, 1000, 1000, 2, c.Text), 1);
    for (int n = 0; n < 400 && CharFireworks.FLaunchers[1]; ++n) {
      TickClock += 20;
      ParticleSystem->Paint(0, 0);
    }
    EXPECT_FALSE(CharFireworks.FLaunchers[1]);
    CharFireworks.FLaunchers[1].reset();
    ParticleSystem.reset();
  }
}

// --- The area map --------------------------------------------------------------------

TEST_F(FestivalShows, AreaMapPointsByMapAndPosition) {
  TGorp_MapForm form;
  const struct {
    int32_t Map, X, Y;
    bool Covered;
    TAreaPoint Point;
  } cases[] = {
      {1345, 5000, 5000, true, {40, 355, 1}},  // a fixed point
      {2802, 1000, 2000, true, {624, 636, 2}},  // scaled, halves to even
      {1351, 100, 100, true, {39, 270, 1}},
      {8, 10, 10, true, {16, 366, 2}},
      {8204, 10, 10, true, {1239, 206, 4}},
      {1331, 0, 0, false, {}},
      {3330, 0, 0, true, {}},  // sub-area 30 lies beyond the table
      {2815, 0, 0, false, {464, 156, 2}},  // placed, though the window is not asked
      {9, 0, 0, false, {}},
      {8210, 0, 0, false, {}},
      {1500, 0, 0, true, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TGorp_MapForm::IsAreaMap(c.Map), c.Covered) << c.Map;
    const TAreaPoint p = form.Locate(2, c.Map, c.X, c.Y);
    EXPECT_EQ(p.X, c.Point.X) << c.Map;
    EXPECT_EQ(p.Y, c.Point.Y) << c.Map;
    EXPECT_EQ(p.Region, c.Point.Region) << c.Map;
  }
}

TEST_F(FestivalShows, TheAreaMapOpensOnTheOwnPlaceWithItsTeamInTheSameRegion) {
  PutOwnMan(2802, 1000, 2000);
  MapForm = std::make_unique<TMirt_MapForm>();
  MapForm->FMarkerCount = 3;
  MapForm->FMarkers[0] = {2845, 0, 0};  // entry 7 of the same region
  MapForm->FMarkers[1] = {3310, 0, 0};  // another region
  MapForm->FMarkers[2] = {2815, 0, 0};  // not covered
  GorpMapForm = std::make_unique<TGorp_MapForm>();
  GorpMapForm->Open();
  EXPECT_EQ(GorpMapForm->OwnX, 624);
  EXPECT_EQ(GorpMapForm->OwnY, 636);
  EXPECT_EQ(GorpMapForm->Region, 2);
  EXPECT_EQ(GorpMapForm->RegionWidth, 820);
  EXPECT_EQ(GorpMapForm->TeamPoints[0], (TPoint{415, 365}));
  EXPECT_EQ(GorpMapForm->TeamPoints[1], (TPoint{}));
  EXPECT_EQ(GorpMapForm->TeamPoints[2], (TPoint{}));
  // The view of region 2 stays within 0..20 across, 0 down.
  EXPECT_EQ(GorpMapForm->ViewX, 20);
  EXPECT_EQ(GorpMapForm->ViewY, 0);
  for (const int32_t d : {1, 1, 1, 1, 2, 2, 3, 4}) {
    GorpMapForm->Scroll(d);
    EXPECT_GE(GorpMapForm->ViewX, 0);
    EXPECT_LE(GorpMapForm->ViewX, 20);
    EXPECT_EQ(GorpMapForm->ViewY, 0);
  }
  GorpMapForm.reset();
  MapForm.reset();
}

}  // namespace
