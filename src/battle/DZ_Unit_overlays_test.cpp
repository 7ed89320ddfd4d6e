// The fighter overlays: who sees which texts, the label lines, the marks and
// pictures, the rising numbers and what the pass clears as it draws; and
// what the fighter step draws over a body (auras, the own flash, a timed
// effect).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "shell/tables/role_tables.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/gb_text.h"
#include "role/role_helpers.h"
#include "scene/wb_scene.h"
#include "shell/tables/staff_ids.h"
#include "shell/wb_gameset.h"
#include "testkit/battle_fixture.h"
#include "testkit/own_man.h"
#include "world/wb_player.h"

namespace {

// A battle controller that keeps what the overlays draw.
class OverlayWatch : public TDZ {
public:
  struct TFrame {
    int32_t Row, Col, Width, Height, X, Y;
    bool Additive;
  };
  struct TNumber {
    int32_t X, Y;
    uint8_t Mode;
    std::string Text;
    int32_t Style;
  };
  std::vector<TOverlayText> Texts;
  std::vector<TFrame> Frames;
  std::vector<TNumber> Numbers;
  int32_t Shields = 0;

  void DrawOverlayText(const TOverlayText& T) override { Texts.push_back(T); }
  void DrawOverlayFrame(TMyImage*, int32_t Row, int32_t Col, int32_t, int32_t Width, int32_t Height, int32_t X,
                        int32_t Y, bool Additive) override {
    Frames.push_back({Row, Col, Width, Height, X, Y, Additive});
  }
  void DrawOverlayPicture(Twb_Mem8bit*, int32_t, int32_t) override { ++Shields; }
  void DrawHitNumber(int32_t X, int32_t Y, uint8_t Mode, const std::string& Text, int32_t Style) override {
    Numbers.push_back({X, Y, Mode, Text, Style});
  }
  void Clear() { Texts.clear(), Frames.clear(), Numbers.clear(), Shields = 0; }
  // The first text drawn with these bytes (GB), nullptr when none.
  const TOverlayText* Find(const std::string& Gb) const {
    for (const TOverlayText& t : Texts)
      if (t.Text == Gb) return &t;
    return nullptr;
  }
};

// The watching controller in place of the program's for one test.
struct WatchedController {
  std::unique_ptr<TDZ> Saved = std::move(DZ);
  OverlayWatch* Watch;
  WatchedController() {
    auto watch = std::make_unique<OverlayWatch>();
    Watch = watch.get();
    DZ = std::move(watch);
  }
  ~WatchedController() { DZ = std::move(Saved); }
};

// A battle of Kind with the own man 1001 as camp-1 fighter 0 and further
// fighters; fighter i stands at (100 + 200 i, 300) on the screen.
class Overlays : public ::testing::Test {
protected:
  WatchedController Controller;
  OverlayWatch& W = *Controller.Watch;
  std::unique_ptr<BattleFixture> Battle;

  TDZ_Fight& Start(uint8_t Kind, int32_t Map, std::vector<int32_t> Ids) {
    Battle = std::make_unique<BattleFixture>(Kind, Map);
    PutOwnMan(7702, 0, 0, 1001);
    TDZ_Fight& fight = Battle->Fight();
    for (size_t i = 0; i < Ids.size(); ++i) Battle->CampOne(int32_t(i), Ids[i], uint8_t(1 + i), 1);
    fight.FSlotCount = uint8_t(Ids.size());
    fight.MergeActorLists();
    fight.FViewX = fight.FViewY = 0;
    fight.FMapId = Map;
    for (size_t i = 0; i < Ids.size(); ++i) {
      Human& r = fight.FAllFighters[i];
      r.FCharId = Ids[i] > 100000000 ? 0 : Ids[i];
      r.FHomeX = 100 + 200 * int32_t(i);
      r.FHomeY = 300;
      r.FLife = r.FMaxLife = 100;
      r.FCamp = 1;
      r.FName.Set("n" + std::to_string(i));
    }
    return fight;
  }
  TDZ_Fight& Fight() { return Battle->Fight(); }
};

TEST_F(Overlays, IdentifiersOnlyForObserversAndTheTypedId) {
  TDZ_Fight& fight = Start(1, 0, {1001, 2002, 3003});
  DZ->DrawOverlays();
  for (const auto& t : W.Texts) EXPECT_EQ(t.Text.rfind("ID:", 0), std::string::npos) << t.Text;
  EXPECT_TRUE(W.Find("n1") && W.Find("n2"));
  // An observer who typed 3003 sees that fighter alone: its id and name.
  const int32_t observerId = ObserverIdRange.First;
  fight.FFighters1[0].FId = observerId;
  fight.FAllFighters[0].FId = observerId;
  fight.FTargetIdInput = 3003;
  W.Clear();
  DZ->DrawOverlays();
  ASSERT_TRUE(W.Find("ID:3003"));
  EXPECT_EQ(W.Find("ID:3003")->X, 500 + 130 - 4 * 7);
  EXPECT_EQ(W.Find("ID:3003")->Y, 300 + 100 - 73);
  EXPECT_FALSE(W.Find("ID:2002"));
  EXPECT_FALSE(W.Find("n1"));
  EXPECT_TRUE(W.Find("n2"));
}

TEST_F(Overlays, StealthHidesOthersAndMarksTheOwnPlayer) {
  TDZ_Fight& fight = Start(1, 0, {1001, 2002});
  fight.FAllFighters[0].FWatchAction = 1;
  fight.FAllFighters[1].FWatchAction = 1;
  fight.FAllFighters[1].FStatus[3] = 1;
  fight.FCtrlHeld = 1;
  DZ->DrawOverlays();
  const OverlayWatch::TOverlayText* mark = W.Find(GB("隐身中"));
  ASSERT_TRUE(mark);
  EXPECT_EQ(mark->Colour, 0x001F);
  EXPECT_EQ(mark->X, 100 + 130 - 20);
  EXPECT_TRUE(W.Find("n0"));
  EXPECT_FALSE(W.Find("n1"));
  int32_t lifeLabels = 0;  // the own fighter's, none over the stealthed enemy
  for (const auto& t : W.Texts) lifeLabels += t.Text == "100/100";
  EXPECT_EQ(lifeLabels, 1);
  // Seeing stealth shows the enemy's name and labels.
  fight.FFighters1[0].FSeeHidden = 1;
  W.Clear();
  DZ->DrawOverlays();
  EXPECT_TRUE(W.Find("n1"));
  EXPECT_TRUE(W.Find(StatusName(3)));
}

TEST_F(Overlays, NameLinesOfKinds26And13) {
  Start(26, 0, {1001, 2002});
  if (!PlayerManager) PlayerManager = std::make_unique<Twb_PlayerManager>();
  PlayerRecord(2002).FTag = "red";
  DZ->DrawOverlays();
  ASSERT_TRUE(W.Find("[red]"));
  EXPECT_EQ(W.Find("[red]")->Y, 400 - 151);
  std::vector<int32_t> masked;  // every player, the own one too
  for (const auto& t : W.Texts)
    if (t.Text == GB("蒙面人")) masked.push_back(t.X);
  EXPECT_EQ(masked, (std::vector<int32_t>{230 - 24, 430 - 24}));
  EXPECT_FALSE(W.Find("n1"));

  // Kind 13 on map 9605: side 1 shows the kills left, side 3 only its role.
  Battle.reset();
  W.Clear();
  TDZ_Fight& kind13 = Start(13, 9605, {1001, 2002});
  kind13.FAllFighters[0].FTeamLook = 2;
  kind13.FAllFighters[0].FKillsLeft = 7;
  kind13.FAllFighters[1].FTeamLook = 3;
  kind13.FAllFighters[1].FCamp = 3;
  DZ->DrawOverlays();
  int32_t killLines = 0;
  for (const auto& t : W.Texts)
    if (t.Text == GB("剩余人斩量:") + "7") {
      ++killLines;
      EXPECT_EQ(t.Mode, 0);
      EXPECT_EQ(t.Colour, 0x001F);
      EXPECT_EQ(t.Back, 0x07E0);
      EXPECT_EQ(t.X, 230 - 4 - 40);
      EXPECT_EQ(t.Y, 400 - 164);
    }
  EXPECT_EQ(killLines, 1);
  EXPECT_TRUE(W.Find(GB(Eminent_Fight[2].Name)));
  EXPECT_TRUE(W.Find(GB(Eminent_Fight[3].Name)));
}

TEST_F(Overlays, WinAndLoseMarksOfMode22Blink) {
  TDZ_Fight& fight = Start(1, 0, {1001, 2002, 3003});
  fight.FOwnSide = 1;
  fight.FResultShown = 1;
  fight.FResultCode = 22;
  fight.FAllFighters[1].FCamp = 2;
  fight.FAllFighters[2].FLife = 1;  // own side but beaten
  fight.FBattleClock = 4;
  DZ->DrawOverlays();
  std::vector<std::pair<int32_t, std::string>> marks;
  for (const auto& t : W.Texts)
    if (t.Text == GB("胜") || t.Text == GB("负")) marks.push_back({t.X, t.Text});
  const std::vector<std::pair<int32_t, std::string>> expected = {
      {230 - 8, GB("胜")}, {430 - 8, GB("负")}, {630 - 8, GB("负")}};
  EXPECT_EQ(marks, expected);
  fight.FBattleClock = 5;
  W.Clear();
  DZ->DrawOverlays();
  EXPECT_FALSE(W.Find(GB("胜")) || W.Find(GB("负")));
}

TEST_F(Overlays, StatusLinesAndTheGuardians) {
  TDZ_Fight& fight = Start(11, 0, {1001});
  Human& r = fight.FAllFighters[0];
  fight.FCtrlHeld = 1;
  r.FStatus[2] = 1;
  r.FStatus[23] = 300;  // no text, but it takes its line
  r.FStatus[24] = 1;
  fight.FGoalHolder1 = fight.FGoalHolder2 = 1001;
  DZ->DrawOverlays();
  ASSERT_TRUE(W.Find(StatusName(2)) && W.Find(StatusName(24)));
  EXPECT_EQ(W.Find(StatusName(2))->Y, 400 - 30);   // kind 11 lines start 30 up
  EXPECT_EQ(W.Find(StatusName(24))->Y, 400 - 30 + 34);
  for (const auto& t : W.Texts) EXPECT_EQ(t.Text.find(GB("重创")), std::string::npos);
  // Both guardians: red text on the left, green on the right, a tally each.
  std::vector<std::pair<int32_t, uint16_t>> guards;
  for (const auto& t : W.Texts)
    if (t.Text == GB("守 护 神")) guards.push_back({t.X, t.Colour});
  const std::vector<std::pair<int32_t, uint16_t>> expected = {{230 - 52, 0xF800}, {230 - 12, 0x07E0}};
  EXPECT_EQ(guards, expected);
  int32_t tigers = 0;
  for (const auto& f : W.Frames) tigers += f.Width == 29 && f.Y == 400 - 166;
  EXPECT_EQ(tigers, 2);
}

TEST_F(Overlays, FloatingTextColoursByPhase) {
  TDZ_Fight& fight = Start(1, 0, {1001});
  Human& r = fight.FAllFighters[0];
  struct Case {
    uint8_t Phase;
    uint16_t First, Fourth;
  };
  const Case cases[] = {{1, 0xF800, 0xFC00}, {4, 0x0000, 0x8410}, {20, 0xFFFF, 0x07E0},
                        {33, 0xFFE0, 0x07FF}, {36, 0xFFFF, 0x07E0}};
  r.FArtLabel.Set("one");
  r.FArtLabel2.Set("four");
  r.FArtLabel2X = 50, r.FArtLabel2Y = 60;
  for (const Case& c : cases) {
    r.FArtLabelShown = r.FArtLabel2Shown = c.Phase;
    W.Clear();
    DZ->DrawOverlays();
    ASSERT_TRUE(W.Find("one") && W.Find("four")) << int(c.Phase);
    EXPECT_EQ(W.Find("one")->Colour, c.First) << int(c.Phase);
    EXPECT_EQ(W.Find("four")->Colour, c.Fourth) << int(c.Phase);
    EXPECT_EQ(W.Find("four")->Mode, 0);
    EXPECT_EQ(W.Find("four")->X, 20);
    EXPECT_EQ(W.Find("four")->Y, 30);
  }
  r.FArtLabelShown = 0;
  W.Clear();
  DZ->DrawOverlays();
  EXPECT_FALSE(W.Find("one"));
}

// In the sect-battle arenas a computer fighter's title is replaced by the
// title table's row of its code div 100; elsewhere, for players and for
// codes without a row, the title stays as the fighter has it.
TEST_F(Overlays, ArenaTitlesComeFromTheTitleTable) {
  TDZ_Fight& fight = Start(1, 0, {1001, 100000002});
  auto savedScene = std::move(SceneCtrl);
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  Human& player = fight.FAllFighters[0];
  Human& npc = fight.FAllFighters[1];
  auto title = [&](Human& R, int32_t Code, int32_t Scene) {
    SceneCtrl->FMapNo = Scene;
    R.FArtNameStep = 1;
    R.FArtNameCode = Code;
    R.FArtNameText.Set("old");
    W.Clear();
    DZ->DrawOverlays();
    return R.FArtNameText.Str();
  };
  EXPECT_EQ(title(npc, 299, 1750), GB("江湖名宿"));
  EXPECT_TRUE(W.Find(GB("江湖名宿")));
  EXPECT_EQ(title(npc, 100, 1751), GB("名门高手"));
  EXPECT_EQ(title(npc, 299, 1752), "old");
  EXPECT_EQ(title(npc, 9900, 1750), "old") << "no row for the key";
  EXPECT_EQ(title(player, 299, 1750), "old") << "players keep their titles";
  npc.FArtNameStep = 0, player.FArtNameStep = 0;
  SceneCtrl = std::move(savedScene);
}

TEST_F(Overlays, RiseNumbersEndAtStep28AndTheLifeTrail) {
  TDZ_Fight& fight = Start(1, 0, {1001, 2002});
  Human& r = fight.FAllFighters[0];
  r.FNumberStep = 28, r.FNumber = 40;
  r.FNumber2Step = 3, r.FNumber2 = 9;
  fight.FFighters1[1].FNumberStep = 5, fight.FFighters1[1].FNumber = 8;
  r.FLifeChanged = 1;
  r.FLifeTrail[0] = 30;
  r.FLifeTrail[2] = -12;
  r.FNumberSplit = 20;
  DZ->DrawOverlays();
  EXPECT_EQ(r.FNumberStep, 0);
  EXPECT_EQ(r.FNumber, 0);
  EXPECT_EQ(fight.FFighters1[1].FNumberStep, 0);  // every camp-1 record
  EXPECT_EQ(r.FNumber2Step, 3);
  std::vector<std::tuple<int32_t, int32_t, int, std::string, int32_t>> own;
  for (const auto& n : W.Numbers)
    if (n.X < 300) own.emplace_back(n.X, n.Y, n.Mode, n.Text, n.Style);
  const std::vector<std::tuple<int32_t, int32_t, int, std::string, int32_t>> expected = {
      {200, 400 - 84 - 45, 0, "40", 5},
      {200, 400 - 9 - 30, 0, "9", 12},
      {203, 400 - 65, 0, "15", 4},  // split in halves
      {203, 400 - 40, 0, "15", 4},
      {200 - 12, 400 - 6 - 65, 1, "-", 3},  // the miss sign shifted by the number's width
      {200, 400 - 6 - 65, 0, "-12", 3},
  };
  EXPECT_EQ(own, expected);
}

// The player's alignment option keeps the miss sign in line with the own
// numbers; without it the sign stands left of them by their width.
TEST_F(Overlays, TheMissSignFollowsTheAlignOption) {
  std::unique_ptr<Twb_GameSet> saved = std::move(GameSet);
  GameSet = std::make_unique<Twb_GameSet>();
  for (const auto& [align, signX] : {std::pair{0, 200 - 12}, std::pair{1, 200}}) {
    SCOPED_TRACE(align);
    Battle.reset();
    TDZ_Fight& fight = Start(1, 0, {1001});
    Human& r = fight.FAllFighters[0];
    r.FLifeChanged = 1;
    r.FLifeTrail[2] = -12;
    GameSet->FAlignOwnNumbers = uint8_t(align);
    W.Clear();
    DZ->DrawOverlays();
    std::vector<std::tuple<int32_t, int, std::string>> drawn;
    for (const auto& n : W.Numbers) drawn.emplace_back(n.X, n.Mode, n.Text);
    const std::vector<std::tuple<int32_t, int, std::string>> expected = {{signX, 1, "-"}, {200, 0, "-12"}};
    EXPECT_EQ(drawn, expected);
  }
  GameSet = std::move(saved);
}

TEST_F(Overlays, MarkedCellsOfKind11) {
  TDZ_Fight& fight = Start(11, 0, {1001});
  fight.FSuspendDrawing = 1;  // the cells are drawn all the same
  fight.FGoalCell1X = 5, fight.FGoalCell1Y = 6;
  fight.FTerrain[5][6][0] = 1;
  TCellRd& cell = fight.Cell(5, 6);
  cell.FOnScreen = 1;
  cell.ObjectKind = 40421;
  cell.FCursorX = 200, cell.FCursorY = 100;
  DZ->DrawOverlays();
  ASSERT_EQ(W.Frames.size(), 1u);
  EXPECT_EQ(W.Frames[0].X, 233);
  EXPECT_EQ(W.Frames[0].Y, 50);
  EXPECT_TRUE(W.Texts.empty());
  cell.ObjectKind = 0;  // taken: nothing
  W.Clear();
  DZ->DrawOverlays();
  EXPECT_TRUE(W.Frames.empty());
}

TEST_F(Overlays, OwnFlashPlaysEightFramesAndHoldsTheLast) {
  TDZ_Fight& fight = Start(1, 0, {1001});
  fight.FDrawList[0] = TBattleDrawEntry{0, 0, 0};
  fight.FOwnFlashFrame = 1;
  for (int32_t n = 0; n < 9; ++n) DZ->DrawDepthFighter(0);
  std::vector<int32_t> rows;
  for (const auto& f : W.Frames)
    if (f.Width == 150) rows.push_back(f.Row);
  EXPECT_EQ(rows, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 8}));
  ASSERT_FALSE(W.Frames.empty());
  EXPECT_EQ(W.Frames[0].X, 230 - 70);
  EXPECT_EQ(W.Frames[0].Y, 400 - 70);
  EXPECT_EQ(fight.FOwnFlashFrame, 8);
}

TEST_F(Overlays, AurasOfASummonedFighterComeFromItsOwner) {
  TDZ_Fight& fight = Start(1, 0, {1001, 100000007});
  fight.FDrawList[0] = TBattleDrawEntry{0, 0, 1};
  Human& owner = fight.FAllFighters[0];
  Human& summoned = fight.FAllFighters[1];
  summoned.FCharId = 38179;
  summoned.FOwnerIndex = 0;
  summoned.FEffectF = summoned.FEffectG = 9;  // its own are not shown
  owner.FEffectF = 3;
  owner.FEffectG = 4;
  struct Case {
    uint8_t Hold, OwnerDead;
    std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> Frames;  // row, width, x, y
  };
  const int32_t x = 430, y = 400;
  const Case cases[] = {
      {0, 0, {{3, 150, x - 75, y - 110}, {4, 160, x - 80, y - 120}}},
      {7, 0, {{3, 150, x - 80, y - 130}, {4, 160, x - 80, y - 120}}},
      {8, 0, {{4, 160, x - 80, y - 120}}},
      {0, 1, {{3, 150, x - 75, y - 110}}},  // a dead owner shows no aura B
  };
  for (const Case& c : cases) {
    owner.FHoldState = c.Hold;
    owner.FDead = c.OwnerDead;
    W.Clear();
    DZ->DrawDepthFighter(0);
    std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> frames;
    for (const auto& f : W.Frames) frames.emplace_back(f.Row, f.Width, f.X, f.Y);
    EXPECT_EQ(frames, c.Frames) << int(c.Hold) << " " << int(c.OwnerDead);
  }
}

TEST_F(Overlays, TimedEffectEndsOnceAndStepsItsFrames) {
  TDZ_Fight& fight = Start(1, 0, {1001});
  fight.FDrawList[0] = TBattleDrawEntry{0, 0, 0};
  KTime timer;
  timer.FPeriodOn = 1;
  timer.FSeconds = 3600;
  timer.FStamp = EncodeDateTime(CurrentClock().Now());
  timer.FFrame = 20;  // out of range: starts again at 0
  // The stopwatch is the camp record's; the merged copy drawn holds none.
  fight.FFighters1[0].FChargeTimer = &timer;
  DZ->DrawDepthFighter(0);
  EXPECT_EQ(timer.FPeriodOn, 1);
  EXPECT_LE(timer.FFrame, 1);
  timer.FStamp -= 2.0 / 24;  // two hours ago: ended
  DZ->DrawDepthFighter(0);
  EXPECT_EQ(timer.FPeriodOn, 0);
  fight.FFighters1[0].FChargeTimer = nullptr;
}

}  // namespace

namespace {

TEST_F(Overlays, TheOwnGunsReloadBarGrowsWithItsSeconds) {
  ScopedTestClock clock;
  TDZ_Fight& fight = Start(1, 0, {1001, 2002});
  KTime timer;
  timer.FStamp = EncodeDateTime(CurrentClock().Now());
  struct Case {
    int32_t Index;
    uint16_t Weapon;
    int64_t AfterMs;
    std::vector<std::tuple<int32_t, int32_t, int32_t>> Bars;  // width, x, y
  };
  const Case cases[] = {
      {0, 14903, 2600, {{21, 212, 292}}},  // 3 s rounded: 26 pixels from x 5
      {0, 14911, 30000, {{35, 212, 292}}}, // capped at 40
      {0, 14912, 0, {}},                   // not a gun
      {1, 14903, 0, {}},                   // another player's gun
  };
  for (const Case& c : cases) {
    clock->Advance(c.AfterMs);
    Human& r = fight.FAllFighters[c.Index];
    r.FWeaponId = c.Weapon;
    // The stopwatch is the camp record's; the merged copy drawn holds none.
    Human& live = fight.FFighters1[c.Index];
    live.FGunTimer = &timer;
    W.Clear();
    DZ->DrawOverlays();
    std::vector<std::tuple<int32_t, int32_t, int32_t>> bars;
    for (const auto& f : W.Frames)
      if (f.Height == 4) bars.emplace_back(f.Width, f.X, f.Y);
    EXPECT_EQ(bars, c.Bars) << c.Index << " " << c.Weapon;
    live.FGunTimer = nullptr;
  }
}

}  // namespace
