// The shark race, the training and the catching game on the test clock:
// their messages, motion rules, requests and ends.
#include "games/luck/shark_games.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/wb_graph.h"
#include "games/tables/Gorp_game.h"
#include "pets/shark_rooms.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "shell/wb_stage.h"
#include "testkit/chat_window.h"
#include "testkit/data_folder.h"
#include "testkit/le_fields.h"
#include "testkit/picture_fill.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/shark_pictures.h"
#include "testkit/wire_frames.h"
#include "ui/b_sgame.h"
#include "ui/wb_menu_type.h"

namespace {

using Strings = std::vector<std::string>;

// Pads with spaces to 17 bytes, the name column of the result lines: "Fin" gets 14. Name may hold
// at most 17 bytes, since a longer one wraps the unsigned count and the string constructor throws.
std::string Padded(const std::string& Name) { return Name + std::string(17 - Name.size(), ' '); }

// Copies the eight bytes of the double as they lie in memory, so NaN, infinity and extreme values
// reach the message reader unchanged.
std::string Raw(double V) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &V, 8);
  return s;
}
// One racer of the set-up: lane, id, colour, speed.
std::string Racer(uint8_t Lane, int32_t Id, uint8_t Colour, double Speed) {
  // A record takes 14 bytes: lane 1, id 4, colour 1, speed 8. The test of the short set-up cuts
  // one after 9 bytes, which is inside the speed.
  return std::string(1, char(Lane)) + Le32(Id) + char(Colour) + Raw(Speed);
}
// One racer's progress for message 32, 15 bytes: id 4, speed 8, section 1, progress 2. Several are
// joined into one body.
std::string Step(int32_t Id, double Speed, uint8_t Section, uint16_t Progress) {
  return Le32(Id) + Raw(Speed) + char(Section) + Le16(Progress);
}
// One entry of the results message 33. The order of the entries gives the places, so the record
// carries no rank.
std::string Standing(int32_t Id, uint16_t Wins, uint16_t Losses) { return Le32(Id) + Le16(Wins) + Le16(Losses); }

// Runs the three games against the global controllers, with the clock moved by hand and a fixed
// random seed. The stage controller belongs to the fixture, is lent to the global StageCtrl while
// a test runs and comes back in TearDown.
class SharkScreens : public testing::Test {
protected:
  void SetUp() override {
    InstallGameSeams();  // the pets' race room names the racers
    WriteSharkPictures();
    MakeChatWindow();
    // With a set clock and a set seed, launches and drops repeat from run to run.
    TickClock = 100000;
    RandSeed = 4242;
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    // The pointer starts outside the 800 x 600 picture, because a game's tick can read it from
    // here as well as from MouseMove. The catching test places it before its tick.
    MenuHandler->FMouseX = -100;
    MenuHandler->FMouseY = -100;
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 1001;
    // FStage is empty from here until TearDown moves the controller back.
    StageCtrl = std::move(FStage);
    StageCtrl->FShark.Look = 2;
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override {
    // The games go first, while the back buffer, the role, the scene and the menu handler they
    // were run with still exist.
    TrainShark.reset();
    SharkGame.reset();
    SharkRace.reset();
    Gorp_SharkRaceMenu.reset();
    BackBuffer.reset();
    // Back into the member, so that the controller is destroyed after FRequests by the reverse
    // order of the declarations.
    FStage = std::move(StageCtrl);
    OwnRole.reset();
    SceneCtrl.reset();
    MenuHandler.reset();
    FreeChatWindow();
  }
  // Empties the queue as it reads it, so each call yields what was sent since the last one. Tests
  // also call it just to drop the requests of a game's start.
  Strings Requests() {
    Strings queued = FRequests.Queued();
    FRequests.Clear();
    return queued;
  }
  // Gives an empty string when no notice is queued, so a comparison fails instead of reading past
  // the end.
  static std::string LastNotice() { return QueuedNotices().empty() ? std::string() : QueuedNotices().back().Text; }
  // Five racers in lanes 1-5, the own (1001) in lane 3.
  TGorp_SharkRace& FiveRacers() {
    // A second call destroys the race of the first, and references to that one must not be used
    // afterwards.
    SharkRace = std::make_unique<TGorp_SharkRace>();
    // Message 28 starts with one scene byte for each of the three sections, then the racers'
    // records follow: 3 + 5 x 14 = 73 bytes here.
    SharkRace->HandleMessage(28, std::string("\x01\x02\x03", 3) + Racer(1, 2001, 1, 20) + Racer(2, 2002, 2, 20) +
                                     Racer(3, 1001, 3, 20) + Racer(4, 2004, 4, 20) + Racer(5, 2005, 1, 20));
    return *SharkRace;
  }
  // Moves the clock alone. Nothing reacts until the test calls a tick, a spawn or a paint.
  static void Later(uint32_t Ms) { TickClock += Ms; }
  static void Paint() {
    FillPicture(*BackBuffer, 0);
    SceneCtrl->MiniGameDraw();
  }

  // Declared first, so it is set up before the other members and removed after them.
  ScopedDataFolder FData;
  // Made before the request queues (it sets up its own connection) and
  // freed after them.
  std::unique_ptr<Twb_StageCtrl> FStage = std::make_unique<Twb_StageCtrl>();
  ScopedRequestBuilder FRequests;
};

// --- race ---------------------------------------------------------------------------------

TEST_F(SharkScreens, TheSetUpLaysTheLanesAndTheFirstProgressLaunchesOnCentreLines) {
  TGorp_SharkRace& race = FiveRacers();
  ASSERT_EQ(race.FRacerCount, 5);
  EXPECT_EQ(race.FOwnIndex, 2);
  // The lanes lie 45 px apart, from 123 for lane 1 to 303 for lane 5.
  const int32_t tops[5] = {123, 168, 213, 258, 303};
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(race.FRacerUnits[size_t(i)]->FY, tops[i]);
  EXPECT_EQ(race.FRacerUnits[2]->FSpeedScale, 40.0);
  EXPECT_EQ(race.FRacers[0].Section, 1) << "the first section's scene";
  race.HandleMessage(32, Step(1001, 20, 1, 10));
  EXPECT_EQ(race.FPhase, 3);
  // FPosY is 9 below the lane's top of 213 here and 3 below 123 for the first racer: the offset
  // differs between racers.
  EXPECT_EQ(race.FRacerUnits[2]->FPosY, 222);
  EXPECT_EQ(race.FRacerUnits[0]->FPosY, 126);
  EXPECT_EQ(race.FScene, 1);
}

TEST_F(SharkScreens, RanksShareEqualPlacesAndIgnoreThoseWhoGaveUp) {
  TGorp_SharkRace& race = FiveRacers();
  // Message 31 carries the id of a racer who gives up. 2005 stays in the list but no longer counts
  // when the others are ranked.
  race.HandleMessage(31, Le32(2005));
  EXPECT_EQ(LastNotice(), GB("放弃比赛！")) << "a racer without a seat name";
  // The section weighs more than the progress: 2004 with 900 in section 1 is behind 1001 with 50
  // in section 2. The two equal leaders share place 1, so 1001 gets 3, and 2005, although
  // farthest, pushes nobody down.
  race.HandleMessage(32, Step(2001, 30, 2, 100) + Step(2002, 30, 2, 100) + Step(1001, 30, 2, 50) +
                             Step(2004, 30, 1, 900) + Step(2005, 30, 3, 10));
  const uint8_t ranks[5] = {1, 1, 3, 4, 1};
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(race.FRacers[size_t(i)].Rank, ranks[i]) << i;
  EXPECT_EQ(race.FOwnRank, 3);
  // Own section 2, progress 300: 1500 to go, shown rounded up as 2000.
  race.HandleMessage(32, Step(1001, 30, 2, 300));
  // The figures fit 1000 a section with 600 progress to a section: 3000 - 1000 - 300 x 1000 / 600
  // = 1500. Rounding goes to the next step of 500, so an exact 1500 also moves on, to 2000.
  EXPECT_EQ(race.FDistance, 2000);
  race.HandleMessage(32, Step(1001, 30, 1, 460));  // 3000 - 767 = 2233
  EXPECT_EQ(race.FDistance, 2500);
  // An unknown id ends the message: nothing after it is applied.
  race.HandleMessage(32, Step(1001, 30, 2, 1) + Step(77, 30, 2, 2) + Step(2001, 30, 3, 3));
  EXPECT_EQ(race.FRacers[2].Progress, 1);
  EXPECT_EQ(race.FRacers[0].Section, 2);
  EXPECT_EQ(race.FDistance, 2500) << "not recomputed";
}

TEST_F(SharkScreens, ProgressDuringTheCountdownSkipsTheStart) {
  TGorp_SharkRace& race = FiveRacers();
  race.Tick();
  race.HandleMessage(32, Step(1001, 20, 1, 0));
  ASSERT_EQ(race.FPhase, 3);
  // 400 ticks of 20 ms are 8 seconds, longer than a countdown from 5 would need.
  for (int32_t t = 0; t < 400; ++t) {
    Later(20);
    race.Tick();
  }
  EXPECT_EQ(race.FPhase, 3) << "the start callback never runs";
  EXPECT_EQ(race.FCountdown->FValue, 5);
  // The factor tells the two ways of starting apart: 90 after a progress message, 200 when the
  // countdown itself starts the race.
  EXPECT_EQ(race.FRacerUnits[0]->FSpeedFactor, 90);
  // Without progress the countdown starts the race at 0.
  TGorp_SharkRace& other = FiveRacers();
  // The loop ends as soon as phase 1 is left; the 300 ticks, 6 seconds, only bound it. The earlier
  // reference is dead by now, as the first race has been replaced.
  for (int32_t t = 0; t < 300 && other.FPhase == 1; ++t) {
    Later(20);
    other.Tick();
  }
  EXPECT_EQ(other.FPhase, 2);
  EXPECT_EQ(other.FRacerUnits[0]->FFrameInterval, 650u);
  EXPECT_EQ(other.FRacerUnits[0]->FSpeedFactor, 200);
}

TEST_F(SharkScreens, WithTheOwnSharkStoppedTheOthersAreAimedRelativeToIt) {
  TGorp_SharkRace& race = FiveRacers();
  race.HandleMessage(32, Step(1001, 100, 1, 400) + Step(2002, 100, 1, 0));
  TGorp_GameUnit& own = *race.FRacerUnits[2];
  // Stops at the first tick that finds the own shark at rest. The bound of 2000 ticks keeps a
  // shark that never stops from hanging the test.
  for (int32_t t = 0; t < 2000 && !own.FStopped; ++t) {
    Later(30);
    race.Tick();
  }
  ASSERT_TRUE(own.FStopped);
  // The limit is 85 + 253 = 338, with the half of 507 cut down.
  EXPECT_LT(own.FX, 85 + (630 - 123) / 2);
  race.HandleMessage(32, Step(1001, 100, 1, 400) + Step(2001, 115, 1, 440) + Step(2002, 100, 2, 0) +
                             Step(2004, 92, 1, 390));
  // The sharks swim to the left, so a lead of 440 - 400 = 40 puts the goal 40 px left of the own
  // shark, and the 10 that 2004 lags puts its goal 10 px to the right.
  EXPECT_EQ(race.FRacerUnits[0]->FGoalX, own.FPosX - 40);
  EXPECT_EQ(race.FRacerUnits[0]->FSpeedScale, 15.0);
  // The scale is the speed difference, 115 - 100 = 15, and 666 agrees with 10000 / 15 cut down.
  EXPECT_EQ(race.FRacerUnits[0]->FSpeedFactor, 666);
  EXPECT_EQ(race.FRacerUnits[3]->FGoalX, own.FPosX + 10);
  EXPECT_EQ(race.FRacerUnits[3]->FSpeedFactor, 10000) << "a difference of 10 or less";
  EXPECT_EQ(race.FRacerUnits[1]->FGoalX, -38) << "a section ahead";
  EXPECT_EQ(race.FRacerUnits[1]->FSpeedFactor, 90);
  // It swims out to the left and stays drawn at the edge with nothing left.
  for (int32_t t = 0; t < 3000; ++t) {
    Later(30);
    race.Tick();
  }
  EXPECT_EQ(race.FRacerUnits[1]->FPosX, -38);
  // FPosX follows the swim past the edge to -38, while FX, the place of drawing, is held at 97.
  EXPECT_EQ(race.FRacerUnits[1]->FX, 97);
  // Nothing is compared here: the paint passes if it gets through a shark that has no part left to
  // show.
  Paint();
}

// The names come from the pets' race room; without it installed, none.
TEST_F(SharkScreens, RacersAreNamelessWithoutThePetsRaceRoom) {
  Gorp_SharkRaceMenu = std::make_unique<TGorp_SharkRaceMenu>();
  Gorp_SharkRaceMenu->FRoomWindow = std::make_unique<TGorp_SmallMenu>();
  Gorp_SharkRaceMenu->FRoomWindow->FRecord.FSeats[0] = {1001, "Fin", 0, 0, 1};
  // The scene creates the game by number: 57 the training, 58 the catching, 59 the race.
  SceneCtrl->StartMiniGame(59);
  ASSERT_TRUE(SharkRace);
  std::string (*const installed)(int32_t) = SharkRoomSeatName;
  SharkRoomSeatName = nullptr;
  SharkRace->HandleMessage(28, std::string("\x01\x02\x03", 3) + Racer(1, 1001, 1, 20));
  // Put back before the checks, because the pointer is global and the second set-up below needs
  // it. Names are looked up when a set-up arrives, so the racer stays nameless until then.
  SharkRoomSeatName = installed;
  EXPECT_EQ(SharkRace->FRacers[0].Name, "");
  SharkRace->HandleMessage(28, std::string("\x01\x02\x03", 3) + Racer(1, 1001, 1, 20));
  EXPECT_EQ(SharkRace->FRacers[0].Name, "Fin");
}

TEST_F(SharkScreens, ResultsListTheRanksAndThePrizeThenAskForTheEnd) {
  Gorp_SharkRaceMenu = std::make_unique<TGorp_SharkRaceMenu>();
  Gorp_SharkRaceMenu->FRoomWindow = std::make_unique<TGorp_SmallMenu>();
  std::array<TSharkRoomSeat, 5>& seats = Gorp_SharkRaceMenu->FRoomWindow->FRecord.FSeats;
  seats[0] = {1001, "Fin", 0, 0, 1};
  seats[1] = {2002, "Jaws", 0, 0, 1};
  // At 20 bytes this name is wider than the 17 of the column. It must appear whole and without
  // padding.
  seats[2] = {2003, "ABCDEFGHIJKLMNOPQRST", 0, 0, 1};
  SceneCtrl->FRaceSlot = 2;
  SceneCtrl->FRaceValue = 100;
  SceneCtrl->StartMiniGame(59);
  ASSERT_TRUE(SharkRace);
  EXPECT_EQ(Requests(), Strings{Hex("8A 0F")});
  TGorp_SharkRace& race = *SharkRace;
  race.HandleMessage(28, std::string("\x01\x02\x03", 3) + Racer(1, 2002, 1, 20) + Racer(2, 1001, 2, 20) +
                             Racer(3, 2003, 3, 20));
  EXPECT_EQ(race.FRacers[2].Name, "ABCDEFGHIJKLMNOPQRST");
  // The biter comes first and the bitten second: Jaws (2002) bites Fin (1001).
  race.HandleMessage(37, Le32(2002) + Le32(1001));
  EXPECT_EQ(LastNotice(), GB("Fin 遭 Jaws咬伤速度减慢"));
  EXPECT_TRUE(race.FBiteAni->FPlaying);
  // The unknown 999 is passed over and takes no place, so 1001 is second. This differs from
  // message 32, where an unknown id ends the reading.
  race.HandleMessage(33, Standing(2003, 5, 1) + Standing(999, 1, 1) + Standing(1001, 2, 3) + Standing(2002, 0, 7));
  EXPECT_EQ(race.FPhase, 4);
  EXPECT_EQ(race.FScene, 4);
  // One line for each racer, an empty line, then the prize. Its 300 is three times the stake of
  // 100, with three racers in the race.
  const Strings lines{GB("第一名  ") + "ABCDEFGHIJKLMNOPQRST" + "  5" + GB("胜") + "1" + GB("负"),
                      GB("第二名  ") + Padded("Fin") + "  2" + GB("胜") + "3" + GB("负"),
                      GB("第三名  ") + Padded("Jaws") + "  0" + GB("胜") + "7" + GB("负"), "",
                      GB("恭喜第一名获得娱乐币  300两")};
  EXPECT_EQ(race.FResultLines, lines);
  EXPECT_EQ(race.FRacerUnits[2]->FSpeedScale, 20 * 5 + 20.0) << "the winner swims faster";
  Paint();
  // Exactly 7000 ms are not enough. The end is asked for once more than that has passed, hence the
  // single millisecond below.
  Later(7000);
  race.Tick();
  EXPECT_EQ(SceneCtrl->FMiniGameEndAsked, 0);
  Later(1);
  race.Tick();
  EXPECT_EQ(SceneCtrl->FMiniGameEndAsked, 1) << "asked, not ended inside the race's own tick";
  EXPECT_TRUE(SharkRace);
  EXPECT_EQ(SharkRaceResultLine(4, "Bruce", 1, 2),
            GB("第四名  ") + "Bruce" + std::string(12, ' ') + "  1" + GB("胜") + "2" + GB("负"));
  // Without a stake there is no prize line.
  SceneCtrl->FRaceSlot = 0;
  // New results replace the old lines. The list keeps its length of three racers plus two, with
  // empty strings for the racers not named and for the prize.
  race.HandleMessage(33, Standing(2002, 1, 1));
  EXPECT_EQ(race.FResultLines, (Strings{GB("第一名  ") + Padded("Jaws") + "  1" + GB("胜") + "1" + GB("负"), "", "", "", ""}));
}

TEST_F(SharkScreens, ABadSetUpIsHeldToFiveRacersAndKnownScenes) {
  // Six records: the sixth is left, as the race has five racers.
  std::string body = std::string("\x01\x09\x02", 3);
  // The counter serves as lane and colour too, so colours 4 and 5 test both sides of the last one
  // that has a picture.
  for (int32_t k = 1; k <= 6; ++k) body += Racer(uint8_t(k), 3000 + k, uint8_t(k), std::nan(""));
  SharkRace = std::make_unique<TGorp_SharkRace>();
  TGorp_SharkRace& race = *SharkRace;
  race.HandleMessage(28, body);
  ASSERT_EQ(race.FRacerCount, 5);
  EXPECT_EQ(race.FRacerUnits.size(), 5u);
  EXPECT_EQ(race.FRacers[0].Speed, 0.0) << "not a number counts as 0";
  EXPECT_FALSE(race.FRacerUnits[4]->FPicture) << "colour 5: no picture";
  EXPECT_TRUE(race.FRacerUnits[3]->FPicture);
  // A short set-up changes nothing.
  EXPECT_ANY_THROW(race.HandleMessage(28, std::string("\x01\x02\x03", 3) + Racer(1, 1, 1, 1).substr(0, 9)));
  // The record that breaks off throws before anything is taken over, so the earlier racers stay as
  // they were.
  EXPECT_EQ(race.FRacerCount, 5);
  EXPECT_EQ(race.FRacers[0].Id, 3001);
  // Section 2's scene 9 keeps the scene shown; the goals still apply.
  race.HandleMessage(32, Step(3001, INFINITY, 1, 0));
  EXPECT_EQ(race.FScene, 1);
  EXPECT_EQ(race.FRacers[0].Speed, 0.0);
  // Both speeds are finite, but their difference of 2e308 exceeds the range of a double and
  // becomes infinite. The ticks and the paint at the end must cope with that.
  race.HandleMessage(32, Step(3001, 1e308, 2, 50) + Step(3002, -1e308, 2, 10));
  EXPECT_EQ(race.FScene, 1);
  EXPECT_EQ(race.FRacerUnits[1]->FGoalX, 715 - 10);
  race.HandleMessage(32, Step(3001, 5, 7, 50));
  EXPECT_EQ(race.FScene, 1) << "a section outside 1-3";
  for (int32_t t = 0; t < 100; ++t) {
    Later(30);
    race.Tick();
  }
  Paint();
}

// --- training ----------------------------------------------------------------------------

TEST_F(SharkScreens, TrainingLaunchesBombsByTheCountdownAndPausesAtTheLimit) {
  SceneCtrl->StartMiniGame(57);
  ASSERT_TRUE(TrainShark);
  TGorp_TrainShark& t = *TrainShark;
  t.FShark->FStopped = 1;  // out of the way: no touches
  t.FClosed = 1;
  // Holds whether each bomb was visible after the previous tick, so that a launch is noticed in
  // the tick in which it happens.
  std::array<uint8_t, TGorp_TrainShark::Bombs> shown{};
  // The clock stands still in this loop, so the countdown keeps its first value, and with it the
  // limit of 6 bombs and the speed of 2.
  for (int32_t k = 0; k < 300; ++k) {
    t.Tick();
    int32_t visible = 0;
    for (size_t i = 0; i < t.FBombs.size(); ++i) {
      const auto& bomb = t.FBombs[i];
      if (bomb->FVisible && !shown[i]) { EXPECT_EQ(bomb->FX, 85) << "a new bomb enters at the left edge"; }
      shown[i] = bomb->FVisible;
      if (!bomb->FVisible) continue;
      ++visible;
      EXPECT_EQ(bomb->FSpeed, 2);
      EXPECT_GE(bomb->FY, 45);
      EXPECT_LE(bomb->FY, 374);
    }
    EXPECT_LE(visible, 6);
  }
  EXPECT_EQ(t.FActiveBombs, 6);
  for (int32_t i = 6; i < TGorp_TrainShark::Bombs; ++i) EXPECT_FALSE(t.FBombs[size_t(i)]->FVisible);
  // At the limit nothing launches, even with fewer bombs shown.
  t.FBombs[0]->FVisible = 0;
  // The limit goes by FActiveBombs, which is still 6 although one bomb was hidden by hand.
  for (int32_t k = 0; k < 200; ++k) t.SpawnBombs();
  EXPECT_FALSE(t.FBombs[0]->FVisible);
  // 10 s left: 16 bombs at 4 px.
  t.FCountdown->FValue = 10;
  // The count and the visible flags are cleared together, since launching goes by the count and
  // does not derive it from the flags.
  t.FActiveBombs = 0;
  for (const auto& bomb : t.FBombs) bomb->FVisible = 0;
  for (int32_t k = 0; k < 150; ++k) t.SpawnBombs();
  EXPECT_EQ(t.FActiveBombs, 16);
  for (int32_t i = 0; i < 16; ++i)
    if (t.FBombs[size_t(i)]->FVisible) { EXPECT_EQ(t.FBombs[size_t(i)]->FSpeed, 4); }
}

TEST_F(SharkScreens, TrainingCountsTouchesOutsideTheBiteAndSendsTheResult) {
  SceneCtrl->StartMiniGame(57);
  Requests();
  TGorp_TrainShark& t = *TrainShark;
  TGorp_GameUnit& shark = *t.FShark;
  ASSERT_TRUE(shark.FPicture) << "the blue shark";
  // The hit box leaves the picture's top and bottom 10 px.
  // A 28 x 25 bomb at Dy below the picture's top: one reaching only into
  // the top 10 px (rows 0-8 for Dy -16) is no hit.
  const struct {
    // At -15 the bomb's bottom edge lies exactly 10 px below the picture's top, and that already
    // counts. On the lower side 39 is the last hit.
    int32_t Dy;
    bool Hit;
  } boxes[] = {{-16, false}, {-15, true}, {0, true}, {39, true}, {40, false}};
  for (const auto& b : boxes)
    EXPECT_EQ(t.HitsShark(MakeRect(shark.FX + 10, shark.FY + b.Dy, shark.FX + 38, shark.FY + b.Dy + 25)), b.Hit)
        << b.Dy;
  // Puts a bomb at rest inside the hit box, so that the next tick judges it right there.
  const auto onShark = [&](int32_t I) {
    TGorp_GameUnit& bomb = *t.FBombs[size_t(I)];
    bomb.FVisible = 1;
    bomb.FStopped = 1;
    bomb.FX = shark.FX + 20;
    bomb.FY = shark.FY + 15;
  };
  t.FBombs[0]->FVisible = 0;
  // The bite: a second right press changes nothing and touches do not count.
  t.Attack(0, 0);
  ASSERT_EQ(t.FAttacking, 1);
  const int32_t biteX = t.FBiteAni->FX;
  t.Attack(500, 400);
  EXPECT_EQ(t.FBiteAni->FX, biteX);
  onShark(39);
  t.FClosed = 0;
  t.Tick();
  EXPECT_TRUE(t.FBombs[39]->FVisible);
  EXPECT_EQ(t.FHitCount, 0);
  // Called by hand in place of the animation's end. Touches count again from here.
  t.AttackEnd();
  // Without its bite animation a press does not stop the shark for good.
  {
    // With the animation taken out nothing would call AttackEnd, so the press must not set
    // FAttacking at all. It is put back for the steps that follow.
    auto bite = std::move(t.FBiteAni);
    t.Attack(0, 0);
    EXPECT_EQ(t.FAttacking, 0);
    t.FBiteAni = std::move(bite);
  }
  t.FBombs[39]->FVisible = 0;
  for (int32_t touch = 0; touch < 3; ++touch) {
    // Uses slots 39, 38 and 37 from the far end, away from the low slots that launches fill first.
    onShark(39 - touch);
    t.FActiveBombs = 6;  // at the limit: nothing launches in this tick
    t.Tick();
    EXPECT_FALSE(t.FBombs[size_t(39 - touch)]->FVisible);
    EXPECT_EQ(t.FActiveBombs, 5);
  }
  EXPECT_EQ(t.FHitCount, 3);
  EXPECT_EQ(LastNotice(), GB("误触炸弹"));
  Strings sent = Requests();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), Hex("9F 0A")), 3);
  // Steering: only inside the area and before the end.
  t.MouseMove(600, 300);
  EXPECT_EQ(shark.FGoalX, 600);
  // 715 and 84 each lie one pixel outside, so the goal stays at 600: x is accepted from 85 to 714.
  t.MouseMove(715, 300);
  t.MouseMove(84, 300);
  EXPECT_EQ(shark.FGoalX, 600);
  t.FCountdown->FValue = 1;
  Later(1001);
  t.Tick();
  ASSERT_EQ(t.FFinished, 1);
  // The last byte is the number of touches, 3. It is the only request of this tick.
  EXPECT_EQ(Requests(), Strings{Hex("9F 0B 03")});
  t.MouseMove(300, 300);
  EXPECT_EQ(shark.FGoalX, 600);
  Paint();
  // Three seconds of the result, then the end is asked of the scene.
  Later(3000);
  t.Tick();
  EXPECT_EQ(SceneCtrl->FMiniGameEndAsked, 0);
  Later(1);
  t.Tick();
  EXPECT_EQ(SceneCtrl->FMiniGameEndAsked, 1);
  EXPECT_TRUE(TrainShark);
}

// --- catching ----------------------------------------------------------------------------

TEST_F(SharkScreens, CatchingDropsItemsByTheTimeLeftAndNeverTwoWithin100Ms) {
  SceneCtrl->StartMiniGame(58);
  ASSERT_TRUE(SharkGame);
  TGorp_SharkGame& g = *SharkGame;
  const struct {
    int32_t Left, Limit, MinSpeed;
  } phases[] = {{45, 3, 2}, {30, 4, 3}, {10, 5, 4}};
  for (const auto& p : phases) {
    for (auto& item : g.FItems) item->FVisible = 0;
    g.FCountdown->FValue = p.Left;
    uint32_t last = 0;
    for (int32_t k = 0; k < 200; ++k) {
      // The steps of 50 ms are half the shortest gap, so two drops in neighbouring steps would
      // show up. Only SpawnItems is called, so the items do not fall and the time left stays as
      // set.
      Later(50);
      const uint32_t before = g.FLastSpawn;
      g.SpawnItems();
      if (g.FLastSpawn != before) {
        EXPECT_GE(g.FLastSpawn - last, 100u);
        last = g.FLastSpawn;
      }
    }
    int32_t visible = 0;
    for (int32_t i = 0; i < TGorp_SharkGame::Items; ++i) {
      const TGorp_GameUnit& item = *g.FItems[size_t(i)];
      if (!item.FVisible) continue;
      ++visible;
      EXPECT_LT(i, p.Limit);
      EXPECT_GE(item.FSpeed, p.MinSpeed);
      // The upper bound grows with the limit: 2 + 2 + 2 x 3 = 10 with 45 s left, 4 + 2 + 2 x 5 =
      // 16 with 10 s left.
      EXPECT_LE(item.FSpeed, p.MinSpeed + 2 + 2 * p.Limit);
      EXPECT_GE(item.FX, 97);
      EXPECT_LE(item.FX + item.FWidth, 97 + 600);
      EXPECT_EQ(item.FY, 12);
    }
    EXPECT_EQ(visible, p.Limit) << p.Left;
  }
}

TEST_F(SharkScreens, CatchesSettleInThePaintByTheMouthBox) {
  SceneCtrl->StartMiniGame(58);
  Requests();
  TGorp_SharkGame& g = *SharkGame;
  TGorp_GameUnit& c = *g.FCatcher;
  const auto drop = [&](int32_t Slot, uint8_t Tag, int32_t X, int32_t Y) {
    TGorp_GameUnit& item = *g.FItems[size_t(Slot)];
    item.FVisible = 1;
    item.FStopped = 1;
    item.FTag = Tag;
    item.FWidth = 20;
    item.FHeight = 20;
    item.FX = X;
    item.FY = Y;
  };
  // Outside the mouth box (25-75 by 20-40 of the catcher): not caught.
  drop(0, 1, c.FX + 76, c.FY + 21);
  drop(1, 1, c.FX + 30, c.FY + 41);
  drop(2, 1, c.FX + 2, c.FY + 100);
  Paint();
  EXPECT_EQ(g.FScore, 0);
  EXPECT_TRUE(Requests().empty());
  // Tags 1 to 3 add 1, 3 and 5 points; tag 4 takes 10 but stops at 0, so 7 becomes 0 and 12
  // becomes 2.
  const struct {
    int32_t Before;
    uint8_t Tag;
    int32_t After;
  } catches[] = {{0, 1, 1}, {1, 2, 4}, {4, 3, 9}, {7, 4, 0}, {12, 4, 2}, {10, 4, 0}};
  for (const auto& k : catches) {
    g.FScore = k.Before;
    drop(5, k.Tag, c.FX + 30, c.FY + 25);
    // The catch is judged while drawing, so without the paint neither the score nor the request
    // would come.
    Paint();
    EXPECT_EQ(g.FScore, k.After) << int(k.Tag);
    EXPECT_FALSE(g.FItems[5]->FVisible);
    EXPECT_EQ(c.FFrame, 2);
    EXPECT_EQ(Requests(), Strings{Hex("9F 0E") + char(k.Tag)});
  }
  // The catcher follows the mouse x only inside the area.
  g.MouseMove(600, 100);
  EXPECT_EQ(c.FGoalX, 600);
  // 703 is too far right, and in the next call y 11 is too high. Both moves leave the goal alone.
  g.MouseMove(703, 100);
  g.MouseMove(600, 11);
  EXPECT_EQ(c.FGoalX, 600);
  MenuHandler->FMouseX = 600;
  MenuHandler->FMouseY = 50;
  g.Tick();
  EXPECT_GE(c.FPosX, 315 + 58 + 2) << "about 400 x 15 / 2000 = 3 px";
  EXPECT_LE(c.FPosX, 315 + 58 + 3);
  EXPECT_EQ(c.FGoalY, 322 + 68) << "only x follows the mouse";
}

TEST_F(SharkScreens, TheEndJudgesTheScoreAndSendsItByte) {
  const struct {
    int32_t Score;
    bool Won;
    // The score goes out as its low byte: 260 - 256 = 4. The win is judged on the full score, so
    // 260 still wins.
    const char* Sent;
  } ends[] = {{30, true, "9F 0F 1E"}, {29, false, "9F 0F 1D"}, {260, true, "9F 0F 04"}};
  for (const auto& e : ends) {
    SharkGame.reset();
    SceneCtrl->StartMiniGame(58);
    Requests();
    TGorp_SharkGame& g = *SharkGame;
    g.FScore = e.Score;
    g.FCountdown->FValue = 1;
    Later(1001);
    g.Tick();
    ASSERT_EQ(g.FFinished, 1);
    EXPECT_EQ(g.FWon, e.Won ? 1 : 0);
    EXPECT_EQ(Requests(), Strings{Hex(e.Sent)});
    ASSERT_TRUE(g.FEndAni);
    EXPECT_EQ(g.FEndAni->FColumns, e.Won ? 8 : 1);
    // Either ending lasts 2400 ms for one pass, 8 x 300 or 1 x 2400, which fits into the three
    // seconds before the end is asked for.
    EXPECT_EQ(g.FEndAni->FInterval, e.Won ? 300u : 2400u);
    EXPECT_EQ(g.FCatcher->FStopped, 1);
    Paint();
    Later(3001);
    g.Tick();
    EXPECT_EQ(SceneCtrl->FMiniGameEndAsked, 1);
    // The scene outlives the game, so the flag has to be cleared for the next round's check to
    // mean anything.
    SceneCtrl->FMiniGameEndAsked = 0;
  }
}

}  // namespace
