// The widgets and panels of the four-seat tables: the two-frame button, the
// countdown, the emote panel's hints, the text trimming and the result
// panels' lines.
#include <gtest/gtest.h>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/tables/table_games.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "testkit/data_folder.h"
#include "testkit/four_seat_pictures.h"
#include "testkit/le_fields.h"
#include "testkit/picture_fill.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

namespace {

// Gives each test a fixed clock, the pictures on disk, a mouse handler and a black 800 by 600 back
// buffer. Time moves only when a test changes TickClock.
class GorpWidgets : public testing::Test {
protected:
  void SetUp() override {
    TickClock = 50000;
    WriteFourSeatPictures();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    Clear();
  }
  // These are globals, so they are released here to keep one test's screen and mouse out of the
  // next.
  void TearDown() override {
    BackBuffer.reset();
    MenuHandler.reset();
  }
  static void Clear() {
    FillPicture(*BackBuffer, 0);
  }
  static TColor565 Pixel(int32_t X, int32_t Y) { return BackBuffer->ScanLine(Y)[X]; }
  ScopedDataFolder FData;
};

}  // namespace

// The press at 50000 is renewed at 50200. At 50400 only 200 ms have passed since then, so no click
// comes; at 50451 it is 251 ms and the click fires. The delay must therefore lie from 200 to 250
// ms.
TEST_F(GorpWidgets, APushButtonPressedTwiceWithinItsDelayClicksOnce) {
  Twb_MrgFile archive(GorpGameArchive);
  TGorp_GameBtn button(archive, true, MakeRect(0, 0, 20, 20), "Btn_feeling");
  button.SetBounds(100, 100, 20, 20);
  int32_t clicks = 0;
  button.FOnClick = [&](uint32_t) { ++clicks; };
  button.MouseDown();
  TickClock += 200;
  button.MouseDown();  // only renews the press time
  TickClock += 200;
  button.Draw();
  EXPECT_EQ(clicks, 0);
  TickClock += 51;
  button.Draw();
  // The second draw shows that the pending click was cleared by the first and is not delivered
  // again.
  button.Draw();
  EXPECT_EQ(clicks, 1);
  // A disabled button takes no press.
  button.FEnabled = 0;
  button.MouseDown();
  TickClock += 300;
  button.Draw();
  EXPECT_EQ(clicks, 1);
}

TEST_F(GorpWidgets, ATwoStateButtonShowsItsSecondFrameIdleAndItsFirstHovered) {
  Twb_MrgFile archive(GorpGameArchive);
  TGorp_GameBtn button(archive, true, MakeRect(0, 0, 20, 20), "Btn_feeling");
  button.SetBounds(100, 100, 20, 20);
  button.FKind = 2;
  ASSERT_EQ(button.FFrames.size(), 2u);
  // The second frame lies to the right of the first and is equally wide: 2 * 20 - 0 gives the
  // right edge 40.
  EXPECT_EQ(button.FFrames[1], MakeRect(20, 0, 40, 20));
  // The button covers 100 to 119 on both axes, so x 50 is outside and 105 on both axes is inside.
  MenuHandler->FMouseX = 50;
  button.PaintAndHitTest(*MenuHandler);
  EXPECT_EQ(button.FFrame, 1);
  MenuHandler->FMouseX = MenuHandler->FMouseY = 105;
  button.PaintAndHitTest(*MenuHandler);
  EXPECT_EQ(button.FFrame, 0);
  EXPECT_EQ(button.FHovered, 1);
}

TEST_F(GorpWidgets, TheCountdownStepsByModeAndCallsBackAtZero) {
  struct Case {
    uint8_t Mode;
    int32_t Start;
    uint32_t Pause;
    int32_t After;
  };
  // Mode 0 takes off whole seconds, 10 - 3 = 7, while mode 1 takes one step however long the
  // pause. A pause of exactly 1000 ms is not yet enough, and 9 seconds from 2 stop at 0 instead of
  // going negative.
  for (const Case c : {Case{0, 10, 3500, 7}, Case{1, 10, 3500, 9}, Case{0, 10, 1000, 10}, Case{0, 2, 9000, 0}}) {
    TGorp_Num num(c.Mode);
    int32_t ends = 0;
    num.FOnEnd = [&] { ++ends; };
    num.Start(c.Start);
    TickClock += c.Pause;
    num.Tick();
    EXPECT_EQ(num.FValue, c.After) << int(c.Mode) << " " << c.Pause;
    EXPECT_EQ(ends, c.After == 0 ? 1 : 0);
    EXPECT_EQ(num.FRunning, c.After == 0 ? 0 : 1);
  }
  TGorp_Num zero(0);
  int32_t ends = 0;
  zero.FOnEnd = [&] { ++ends; };
  // Starting at zero does not call back by itself; the first Tick does so, and the second finds
  // the countdown stopped.
  zero.Start(0);
  EXPECT_EQ(ends, 0);
  zero.Tick();
  EXPECT_EQ(ends, 1);
  zero.Tick();
  EXPECT_EQ(ends, 1);
}

TEST_F(GorpWidgets, TheCountdownDrawsOneOrTwoDigitsFromItsLeft) {
  TGorp_Num num(0);
  num.SetBounds(400, 200, 55, 55);
  // Segment a (the top bar) of digits 1 and 5 lies at y 7: the one has none.
  num.Start(5);
  num.Paint();
  // A single digit is drawn 27 pixels left of the given position, from x 373, so its top bar is
  // met at x 393.
  EXPECT_NE(Pixel(400 - 27 + 20, 200 + 7), 0);
  EXPECT_EQ(Pixel(400 + 20, 200 + 7), 0);
  Clear();
  // Two digits meet at the given position: the one starts at x 345 and the five at x 400.
  num.Start(15);
  num.Paint();
  EXPECT_EQ(Pixel(400 - 55 + 20, 200 + 7), 0);  // the one: no top bar
  EXPECT_NE(Pixel(400 - 55 + 42, 200 + 15), 0);  // its right bar
  EXPECT_NE(Pixel(400 + 20, 200 + 7), 0);        // the five's top bar
  Clear();
  // The value is still 15, but a stopped countdown paints nothing.
  num.FRunning = 0;
  num.Paint();
  EXPECT_EQ(Pixel(400 + 20, 200 + 7), 0);
}

TEST_F(GorpWidgets, TheEmoteHintIsCentredOverItsButtonAndKeptOnTheScreen) {
  TGorp_Feeling feeling(1);
  feeling.SetPosition(681, 419);
  ASSERT_EQ(feeling.FButtons[0]->FLeft, 684);
  // Button 1 is at (684, 423) and 20 wide. A hint of 36 starts (36 - 20) / 2 = 8 pixels further
  // left, at 676, and 20 pixels higher, at 403.
  EXPECT_EQ(feeling.HintPlace(1, 36).X, 676);
  EXPECT_EQ(feeling.HintPlace(1, 36).Y, 403);
  // Button 4 lies at x 759: a wide hint is pushed back onto the screen.
  EXPECT_EQ(feeling.HintPlace(4, 124).X, 800 - 124);
  // Near the corner the hint would start at x -49 and y -14; both are raised to 0.
  feeling.SetPosition(0, 2);
  EXPECT_EQ(feeling.HintPlace(1, 124).X, 0);
  EXPECT_EQ(feeling.HintPlace(1, 124).Y, 0);
}

TEST_F(GorpWidgets, ThePassSignLastsOneSecondAndOtherSeatsPlayAlongside) {
  TGorp_Feeling feeling(1);
  feeling.SetPosition(681, 419);
  // Emote 9 is the pass sign, which ShowEmote plays for 1000 ms; emote 1 runs for the panel's
  // longer duration of 3000 ms.
  feeling.ShowEmote(2, 9);
  feeling.ShowEmote(3, 1);
  feeling.ShowEmote(5, 1);  // no such seat
  EXPECT_TRUE(feeling.Showing(2, 9));
  EXPECT_TRUE(feeling.Showing(3, 1));
  TickClock += 1001;
  // Showing only reads the playing flag, so the elapsed time takes effect when Paint animates the
  // signs.
  feeling.Paint(*MenuHandler);
  EXPECT_FALSE(feeling.Showing(2, 9));
  EXPECT_TRUE(feeling.Showing(3, 1));
}

namespace {

// Adds an own role and a directory of four players, which the result panels need to turn ids into
// names.
class GorpPanels : public GorpWidgets {
protected:
  void SetUp() override {
    GorpWidgets::SetUp();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 1001;
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    for (const auto& [id, name] : {std::pair{1001, "Own"}, {2001, "East"}, {3001, "North"}, {4001, "West"}})
      PlayerManager->GetPlayer(PlayerManager->Add(id))->SetName(name);
  }
  void TearDown() override {
    // The tables go first, while the role, the directory and the base fixture's screen still
    // exist.
    ChessMJ.reset();
    Poker.reset();
    PlayerManager.reset();
    OwnRole.reset();
    GorpWidgets::TearDown();
  }
};

}  // namespace

TEST_F(GorpPanels, TheScoreLinesFillTwoColumnsAndTheTotalPaysTaiAndBase) {
  ChessMJ = std::make_unique<TGorp_ChessMJ>();
  ChessMJ->FTaiValue = 2;
  ChessMJ->FBaseStake = 10;
  // The test makes no panel itself; the table's construction has to have filled this global.
  TGorp_ScoreForm& panel = *GorpScoreForm;
  panel.ShowResult(1, 3, 0x41);
  EXPECT_EQ(panel.FPatterns[0].Text, GB("将帅同国 2台"));
  EXPECT_EQ((TPoint{panel.FPatterns[0].X, panel.FPatterns[0].Y}), (TPoint{10, 89}));
  EXPECT_EQ(panel.FPatterns[1].Text, GB("自    摸 1台"));
  EXPECT_EQ((TPoint{panel.FPatterns[1].X, panel.FPatterns[1].Y}), (TPoint{10, 115}));
  EXPECT_TRUE(panel.FPatterns[2].Text.empty());
  // The payment is the tai count times the tai value plus the base stake: 3 * 2 + 10 = 16.
  EXPECT_EQ(panel.FTotal, GB("总计:3台 16两"));
  EXPECT_EQ(panel.FCountdown->FValue, 15);
  panel.ShowResult(2, 13, 127);
  EXPECT_EQ((TPoint{panel.FPatterns[3].X, panel.FPatterns[3].Y}), (TPoint{160, 89}));
  EXPECT_EQ((TPoint{panel.FPatterns[6].X, panel.FPatterns[6].Y}), (TPoint{160, 167}));
  EXPECT_EQ(panel.FPatterns[6].Text, GB("自    摸 1台"));
  // An empty result must also clear the lines left by the one before.
  panel.ShowResult(3, 0, 0);
  EXPECT_EQ(panel.FKind, 3);
  EXPECT_TRUE(panel.FTotal.empty());
  for (const TGorp_StrList& line : panel.FPatterns) EXPECT_TRUE(line.Text.empty());
}

TEST_F(GorpPanels, TheCardResultCountsHalvingsAsDoublingMarksAndStopsAtAStranger) {
  Poker = std::make_unique<TGorp_Poker>();
  TGorp_PScoreForm& panel = *GorpPScoreForm;
  // Builds one loser's record in wire order: id, cards left, doubling factor, amount lost. The
  // winner's id and gain stand before the first of them.
  const auto loser = [](int32_t Id, uint8_t Left, uint8_t Doubling, int32_t Lost) {
    return Le32(Id) + std::string{char(Left), char(Doubling)} + Le32(Lost);
  };
  panel.ShowResult(Le32(1001) + Le32(300) + loser(2001, 5, 1, 50) + loser(3001, 9, 4, 180) + loser(4001, 2, 2, 70));
  EXPECT_EQ(panel.FLines[0].Text, "Own");
  EXPECT_EQ(panel.FLines[1].Text, GB("获胜"));
  EXPECT_EQ(panel.FLines2[0].Text, "        +300");
  EXPECT_EQ(panel.FLines[4].Text, "North");
  EXPECT_EQ(panel.FLines[5].Text, GB("剩余9张"));
  EXPECT_EQ(panel.FLines2[2].Text, "        -180");
  // Marks count how often the factor can be halved down to 1: 1 gives 0, 4 gives 2 and 2 gives 1.
  // Entry 0 belongs to the winner.
  EXPECT_EQ(panel.FDoubles, (std::array<int32_t, 4>{0, 0, 2, 1}));
  // A loser missing from the directory leaves the lines filled so far.
  panel.ShowResult(Le32(1001) + Le32(300) + loser(2001, 5, 8, 50) + loser(5555, 9, 4, 180));
  EXPECT_EQ(panel.FDoubles, (std::array<int32_t, 4>{0, 3, 0, 0}));
  EXPECT_TRUE(panel.FLines[4].Text.empty());
}
