// The own fighter's commands, the action shapes and the choice lists.
#include <gtest/gtest.h>

#include "battle/DZ_AiUnit.h"
#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/MyImage.h"
#include "engine/wb_file.h"
#include "battle/battle_test_support.h"
#include "contests/WCGForm.h"
#include "battle/war_tables.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "testkit/battle_fixture.h"
#include "testkit/data_folder.h"
#include "testkit/table_writers.h"
#include "testkit/chat_window.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/wire_frames.h"

namespace {

// Drives the own fighter's battle commands the way the menu does and checks what follows. Start
// lays out a battle of a given kind with the own fighter near the middle and the command menu
// open; Run presses one button on it. The outcome is read from the fighter, the command state, the
// queued notices and the requests sent. Later tests call the shape rules and the list builder
// directly. OwnRole is a global that outlives a battle, so what a test writes there carries over
// from one Start to the next.
struct OwnCommands : ::testing::Test {
  ScopedRequestBuilder Requests;
  std::unique_ptr<BattleFixture> Battle;
  Human* Own = nullptr;
  void SetUp() override {
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = kOwnId;
    MakeChatWindow();
    OwnRole->FJing = OwnRole->FShen = OwnRole->FMaxJing = OwnRole->FMaxShen = 500;
    OwnRole->FNeili = 100;
    Start(1);
  }
  // StageCtrl is made by one test only, but is dropped here so that its halving flag cannot reach
  // the next one.
  void TearDown() override {
    Battle.reset();
    FreeChatWindow();
    OwnRole.reset();
    StageCtrl.reset();
  }
  // Can be called again inside a test to change the battle kind. That replaces the fighters too:
  // changes made to Own before the call are lost, and references into the earlier battle dangle.
  void Start(uint8_t Kind) {
    // The old battle goes first. Assigning alone would construct the new one while the old still
    // exists and run the old destructor last.
    Battle.reset();
    Battle = std::make_unique<BattleFixture>(Kind, 0, std::vector<std::string>(12, "............"));
    TDZ_Fight& f = Battle->Fight();
    f.FGridMax = 11;
    Own = &Battle->CampOne(0, kOwnId, 5, 5);
    Own->FReadiness = 43;
    Own->FMoveRange = 3;
    f.FCmd.FMenuOpen = 1;
    f.FCmd.FMenuLevel = 1;
    for (int c = 1; c <= 34; ++c) f.FButtons[c].FChoiceCount = 1;
  }
  TDZ_Fight& F() { return Battle->Fight(); }
  // The queue of notices is emptied first, so Notice tells only about this press. Requests are
  // left alone and pile up until Sent takes them.
  void Run(uint8_t Command) {
    QueuedNotices().clear();
    F().FCmd.FHoverButton = Command;
    F().RunCommand(true);
  }
  std::string Notice() const { return QueuedNotices().empty() ? "" : QueuedNotices().back().Text; }
  std::vector<std::string> Sent() {
    std::vector<std::string> sent = Requests.Queued();
    Requests.Clear();
    return sent;
  }
};

}  // namespace

TEST_F(OwnCommands, DefendSendsItsNumberAndRunsOutsideGroupBattlesWithoutTheReadyFlag) {
  DZ->FBattleId = 0x0102;
  Own->FReady = 0;
  Run(7);
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 6), Hex("DE E9 03 00 00 07"));
  EXPECT_EQ(Own->FAction, 7);
  EXPECT_EQ(F().FCmd.FCommand, 0);  // the command state ended
  EXPECT_EQ(F().FCmd.FMenuOpen, 0);
  // In a group battle a fighter that is not ready does nothing.
  Start(5);
  // In kind 5 with this role field at 1 the ready flag decides: the fighter Start made is not
  // ready, so nothing is sent until FReady is 1.
  OwnRole->FBattleKind = 1;
  Run(7);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Own->FAction, 0);
  Own->FReady = 1;
  Run(7);
  EXPECT_EQ(Sent().size(), 1u);
  OwnRole->FBattleKind = 0;
}

TEST_F(OwnCommands, ChargingGivesWayAtFiftyPointsAndGunsRefuseThePlainAttack) {
  Own->FCharging = 1;
  Run(8);
  EXPECT_EQ(Notice(), GB("门技集气状态中.."));
  EXPECT_TRUE(Sent().empty());
  Own->FSectPoints = 50;
  Run(8);
  EXPECT_EQ(Own->FCharging, 0);
  EXPECT_EQ(Sent().size(), 1u);
  Start(1);
  OwnRole->FEquipment[6].ItemId = 14902;
  Run(2);
  EXPECT_EQ(Notice(), GB("火枪,无法用于(一般攻击)"));
  EXPECT_EQ(F().FCmd.FCommand, 0);
  // Within the reload time the gun is not ready.
  KTime timer;
  timer.FStamp = EncodeDateTime(CurrentClock().Now());
  timer.FSeconds = 5;
  Own->FGunTimer = &timer;
  Run(3);
  EXPECT_EQ(Notice(), GB("火枪准备中"));
  // The stamp counts in days, so 6.0 / 86400 moves it six seconds back, past the five seconds of
  // reloading.
  timer.FStamp -= 6.0 / 86400;
  OwnRole->FEquipment[6].Durability = 0x03;  // no ammunition bits
  Run(3);
  EXPECT_EQ(Notice(), GB("已无弹药,请装填.."));
  OwnRole->FEquipment[6].Durability = 0x04;
  Run(3);
  EXPECT_TRUE(QueuedNotices().empty());
  EXPECT_EQ(Own->FArtCode, 397501);  // the gun's own art and range
  EXPECT_EQ(Own->FRangeLevel, 5);
  // The timer is a local of this test while the fighter lives on until TearDown, so the pointer is
  // taken away first.
  Own->FGunTimer = nullptr;
}

TEST_F(OwnCommands, TheUniqueArtDrawsItsFormByLevel) {
  OwnRole->SetArt(5508, 190, 1);
  F().FButtons[27].FChoices[1].FArtId = 5508;
  F().FButtons[27].FChoices[1].FLevel = 190;
  Own->FNeili = 300;  // the art's costs: 215 neili and 6200 evil aura
  OwnRole->FEvilAura = 10000;
  // The form is drawn at random, so several seeds are tried and a range is checked. The code is
  // the art number times 100 plus the form: 5508 gives 550807 to 550809, forms 7 to 9.
  for (uint32_t seed : {1u, 2u, 3u, 77u, 1234u}) {
    RandSeed = seed;
    F().FCmd.FMenuOpen = 1;
    Run(27);
    EXPECT_GE(Own->FArtCode, 550807) << seed;
    EXPECT_LE(Own->FArtCode, 550809) << seed;
    EXPECT_EQ(Own->FArtLevel, 190);
  }
}

TEST_F(OwnCommands, RestInTheTournamentIgnoresJingAndShen) {
  OwnRole->FJing = 10;
  Run(9);
  EXPECT_EQ(Notice(), GB("精或神不足无法休息"));
  EXPECT_TRUE(Sent().empty());
  // Start does not rebuild the role, so jing is still 10: the shortage that stopped the rest in
  // kind 1 no longer matters in kind 11.
  Start(11);
  Own->FRoleNo = 1;
  Run(9);
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Own->FActionDone, 9);
}

TEST_F(OwnCommands, EscapeNeedsAnEscapeCellOrTheLightBodyArt) {
  Run(10);
  EXPECT_EQ(Notice(), GB("此处非逃离点"));
  EXPECT_TRUE(Sent().empty());
  OwnRole->FReadiedArts[7] = 1005;
  OwnRole->SetArt(1005, 20, 1);
  F().FCmd.FMenuOpen = 1;
  Run(10);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("F9")});
  // With the art gone again only the terrain can allow the escape: layer 2 of the fighter's own
  // cell, (5, 5), marks the point.
  OwnRole->FReadiedArts[7] = 0;
  F().FTerrain[5][5][2] = 1;
  Run(10);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("F9")});
}

TEST_F(OwnCommands, ListsOpenAndTheMercenaryRowsCancelOrHandOver) {
  OwnRole->FCurMercenary = 1;
  F().FButtons[21].FChoiceCount = 10;
  Run(21);
  EXPECT_EQ(F().FCmd.FMenuLevel, 2);
  EXPECT_EQ(F().FCmd.FCommand, 21);
  Human& mercenary = Battle->CampTwo(4, 100400077, 7, 7);
  Own->FMercenarySlot = 4;  // as the mercenary's entry sets it
  F().FCmd.FHoverChoice = 9;
  F().ChooseListEntry();
  EXPECT_EQ(mercenary.FManual, 1);
  F().FCmd.FCommand = 21;
  F().FCmd.FHoverChoice = 3;
  F().ChooseListEntry();
  EXPECT_EQ(mercenary.FBehaviourMode, 2);
  EXPECT_EQ(OwnRole->GetMercenaryMode(), 2) << "the mercenary window shows the mode chosen";
  // The last row cancels.
  F().FCmd.FCommand = 21;
  F().FCmd.FHoverChoice = 10;
  // Turned off so that the cancel can be seen to give the turn back.
  F().FOwnTurn = 0;
  F().ChooseListEntry();
  EXPECT_EQ(F().FCmd.FCommand, 0);
  EXPECT_EQ(F().FOwnTurn, 1);
}

TEST_F(OwnCommands, ThePlainAttackMarksTheBlockAroundTheFighter) {
  for (int x = 0; x <= 11; ++x)
    for (int y = 0; y <= 11; ++y) F().Cell(x, y).FStepDist = 0;
  // Hovering (6, 6), a diagonal neighbour of the fighter at (5, 5), puts the effect area there;
  // (5, 6) belongs to the block too but stays out of that area.
  F().FHoverCellX = 6;
  F().FHoverCellY = 6;
  Run(2);
  EXPECT_EQ(F().FCmd.FCommand, 2);
  EXPECT_EQ(Own->FArtCode, 801201);
  // The block around the own cell, less what the cost range leaves
  // unreached (one diagonal cell of the block); nothing beyond it.
  int marked = 0;
  for (int x = 0; x <= 11; ++x)
    for (int y = 0; y <= 11; ++y) {
      const bool block = std::abs(x - 5) <= 1 && std::abs(y - 5) <= 1;
      if (!block) { EXPECT_FALSE(F().Cell(x, y).InAttackRange) << x << " " << y; }
      marked += block && F().Cell(x, y).InAttackRange;
      if (block && !F().Cell(x, y).InAttackRange) { EXPECT_GT(F().Cell(x, y).FRangeDist, 99); }
    }
  EXPECT_EQ(marked, 8);
  EXPECT_TRUE(F().Cell(6, 6).InAttackRange);
  EXPECT_TRUE(F().Cell(6, 6).InEffectArea);
  EXPECT_FALSE(F().Cell(5, 6).InEffectArea);
  // The cancel clears the marks.
  F().CancelCommand();
  EXPECT_FALSE(F().Cell(6, 6).InAttackRange);
}

TEST_F(OwnCommands, LightBodyReachByClassAndLevelHalvedByTheFlag) {
  // The reach jumps rather than growing evenly: class 5 gets 4 at level 80, 6 at 99 and 8 at 100.
  // Levels 0 and 601 fall outside the range and reach nothing.
  EXPECT_EQ(TDZ_Fight::LightBodyReach(5, 100), 8);
  EXPECT_EQ(TDZ_Fight::LightBodyReach(5, 99), 6);
  EXPECT_EQ(TDZ_Fight::LightBodyReach(5, 80), 4);
  EXPECT_EQ(TDZ_Fight::LightBodyReach(2, 20), 2);
  EXPECT_EQ(TDZ_Fight::LightBodyReach(0, 61), 3);
  EXPECT_EQ(TDZ_Fight::LightBodyReach(5, 0), 0);
  EXPECT_EQ(TDZ_Fight::LightBodyReach(5, 601), 0);
  // An art above 9998 counts as class 1: level 76 reaches 4, halved to 2.
  OwnRole->FReadiedArts[7] = 10005;
  OwnRole->SetArt(10005, 76, 1);
  F().LightBodyStep();
  EXPECT_EQ(Own->FJumpRange, 4);
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  StageCtrl->FJumpHalving = 1;
  F().LightBodyStep();
  EXPECT_EQ(Own->FJumpRange, 2);
}

// --- Action shapes -------------------------------------------------------------

TEST_F(OwnCommands, RangeLevelsOfArtLevels) {
  struct Case {
    int32_t Level, Mode, Range;
  };
  // The pairs sit on both sides of a step: mode 0 rises from 1 to 2 at level 3 and from 7 to 8 at
  // level 129, mode 1 does so at levels 1 and 180. Level 0 in mode 1 still gives 1.
  for (const Case& c : {Case{2, 0, 1}, Case{3, 0, 2}, Case{128, 0, 7}, Case{129, 0, 8},
                        Case{0, 1, 1}, Case{1, 1, 2}, Case{179, 1, 7}, Case{180, 1, 8}})
    EXPECT_EQ(TDZ_Fight::RangeLevelOfArt(c.Level, c.Mode), c.Range) << c.Level << " " << c.Mode;
}

TEST_F(OwnCommands, ShapesOfParticularArtsItemsAndBuildings) {
  F().FCmd.FCommand = 3;
  Own->FArtCode = 101901;
  Own->FArtLevel = 40;  // range level 6
  // The first argument picks the camp, 0 for the own one and 1 for camp 2, the second the
  // fighter's index in it. This art widens the plain shape: range level 6 becomes 10, with area 4.
  F().SelectActionShape(0, 0);
  EXPECT_EQ(Own->FActionKind, 5);
  EXPECT_EQ(Own->FRangeLevel, 10);
  EXPECT_EQ(Own->FAreaLevel, 4);
  // A form change: the item's art and level, kind 0 at range level 8.
  F().FTransformItem = 58607;
  Own->FArtCode = 120101;
  F().SelectActionShape(0, 0);
  EXPECT_EQ(Own->FArtCode, 550801);
  EXPECT_EQ(Own->FArtLevel, 250);
  EXPECT_EQ(Own->FActionKind, 0);
  EXPECT_EQ(Own->FRangeLevel, 8);
  EXPECT_EQ(F().FTransformArt, 120101);
  // Left set, the item would override the arts of the cases below as well.
  F().FTransformItem = 0;
  // Art 2613 at level 9 doubles its range in kind 12, not in kind 11.
  F().FBattleKind = 12;
  F().FCmd.FCommand = 5;
  Own->FArtCode = 261301;
  Own->FArtLevel = 9;  // range level 4
  F().SelectActionShape(0, 0);
  EXPECT_EQ(Own->FRangeLevel, 8);
  EXPECT_EQ(Own->FAreaLevel, 1);
  F().FBattleKind = 11;
  Own->FRoleNo = 5;
  F().SelectActionShape(0, 0);
  EXPECT_EQ(Own->FRangeLevel, 7);
  EXPECT_EQ(Own->FAreaLevel, 1);
  // A building fighter of camp 2 reaches far.
  Human& tower = Battle->CampTwo(0, 100000000 + 44005, 9, 9);
  tower.FCharId = 44005;
  tower.FArtLevel = 50;
  F().SelectActionShape(1, 0);
  EXPECT_EQ(tower.FRangeLevel, 17);
  EXPECT_EQ(tower.FAreaLevel, 0);
}

// One table of the own fighter's shape rules: by battle kind and role, by
// the art and its level, by the command and its row, for a gun in hand and
// for the war window of kind 19. Every case starts from art 120101 at level
// 40 (range level 6) under command 5 in kind 1, with range level 9 left over.
TEST_F(OwnCommands, TheOwnShapeFollowsKindRoleArtCommandGunAndWarWindow) {
  // One row of the table: first what is set up, then the five results expected. Role goes to
  // FRoleNo and Special to FSpecialRole, which are separate rules; Row is the chosen list row of a
  // command such as 17.
  struct Case {
    const char* What;
    uint8_t Kind = 1, Role = 0, Special = 0, Command = 5, Row = 0;
    int32_t Art = 120101;
    uint16_t Level = 40;
    bool SectFlag = false, Item = false;
    uint16_t Gun = 0;
    uint8_t Hover = 0, War = 0;  // war window state; its skill comes from Skill*
    int32_t SkillCode = 0;
    uint8_t SkillTarget = 0;
    int32_t ActionKind, Range, Area, ArtOut, LevelOut;
  };
  auto c = [](const char* What) {
    Case k{};
    k.What = What;
    return k;
  };
  std::vector<Case> cases;
  // Takes the case by value, so a block can change its k and add it again; what was set before
  // stays in force for the next case. An ArtOut or LevelOut of 0 means unchanged, so art 120101 at
  // level 40 is expected back as it went in.
  auto add = [&](Case k, int32_t ActionKind, int32_t Range, int32_t Area, int32_t ArtOut = 0, int32_t LevelOut = 0) {
    k.ActionKind = ActionKind, k.Range = Range, k.Area = Area;
    k.ArtOut = ArtOut ? ArtOut : k.Art;
    k.LevelOut = LevelOut ? LevelOut : k.Level;
    cases.push_back(k);
  };
  auto kr = [&](const char* What, uint8_t Kind, uint8_t Role) {
    Case k = c(What);
    k.Kind = Kind, k.Role = Role;
    return k;
  };
  // Kinds 11 and 13: the role decides the kind and the range, the level is 100.
  add(kr("kind 11 role 5", 11, 5), 10, 7, 1, 0, 100);
  add(kr("kind 11 role 24", 11, 24), 10, 7, 1, 0, 100);
  add(kr("kind 11 role 30", 11, 30), 0, 5, 1, 0, 100);
  add(kr("kind 11 role 33", 11, 33), 0, 5, 1, 0, 100);
  add(kr("kind 11 role 36", 11, 36), 4, 5, 1, 0, 100);
  // Kind and range vary independently: role 25 has the action kind of role 36 but the range of
  // role 24.
  add(kr("kind 11 role 25", 11, 25), 4, 7, 1, 0, 100);
  add(kr("kind 13 role 10", 13, 10), 4, 4, 1, 0, 100);
  add(kr("kind 13 role 14", 13, 14), 10, 6, 1, 0, 100);
  add(kr("kind 13 role 20", 13, 20), 4, 4, 1, 0, 100);
  add(kr("kind 13 role 22", 13, 22), 10, 7, 1, 0, 100);
  {
    Case k = kr("kind 11, hidden weapon: no area", 11, 5);
    k.Command = 4;
    add(k, 10, 7, 0, 0, 100);
    k.What = "kind 11, art 3926 under hidden weapon: area 1";
    k.Art = 392601;
    add(k, 10, 7, 1, 0, 100);
    k = kr("kind 13, art 2613: area 1 without doubling", 13, 14);
    k.Art = 261301;
    add(k, 10, 6, 1, 0, 100);
  }
  add(kr("kind 19 without the window keeps the range", 19, 0), 8, 9, 1);
  // Arts 1905, 1906, 1322, 1314: the sect or the server's flag widens them.
  auto art = [&](const char* What, int32_t Art, uint16_t Level, bool Flag) {
    Case k = c(What);
    k.Art = Art, k.Level = Level, k.SectFlag = Flag;
    return k;
  };
  add(art("1905 at 70 without the flag", 190501, 70, false), 0, 0, 0);
  // Without the flag the level opens 1906 somewhere between 60 and 70, while 1905 at the same 70
  // gets nothing.
  add(art("1906 at 70 without the flag", 190601, 70, false), 0, 7, 1);
  add(art("1906 at 60 without the flag", 190601, 60, false), 0, 0, 0);
  add(art("1314 at 130 without the flag", 131401, 130, false), 0, 0, 0);
  // With the flag the area grows with the level in these four cases: level 5 gives 0, 40 gives 2,
  // 100 gives 3 and 120 gives 4.
  add(art("1322 at 100 with the flag", 132201, 100, true), 0, 7, 3);
  add(art("1314 at 5 with the flag", 131401, 5, true), 0, 3, 0);
  add(art("1905 at 40 with the flag", 190501, 40, true), 0, 6, 2);
  add(art("1906 at 120 with the flag", 190601, 120, true), 0, 7, 4);
  // Commands 19, 17 and its rows, 3, 20, 4.
  auto cmd = [&](const char* What, uint8_t Command, uint8_t Row, int32_t Art) {
    Case k = c(What);
    k.Command = Command, k.Row = Row, k.Art = Art;
    return k;
  };
  // Level 40 has range level 6, and the 4 expected is half of that plus one.
  add(cmd("sealing points halve the range", 19, 0, 130101), 0, 4, 0);
  // The row matters as much as the art: art 1000 reaches out in row 2 and art 3921 in row 1, while
  // the other row of each gives range 0.
  add(cmd("inner art row 1, art 1000", 17, 1, 100001), 0, 0, 0);
  add(cmd("inner art row 2, art 1000", 17, 2, 100001), 0, 4, 0);
  add(cmd("inner art row 2, art 3921", 17, 2, 392101), 0, 0, 0);
  add(cmd("inner art row 1, art 3921", 17, 1, 392101), 0, 4, 0);
  add(cmd("inner art row 1, art 3909", 17, 1, 390901), 0, 0, 0);
  add(cmd("special attack: area as far as the range", 3, 0, 120101), 0, 6, 6);
  add(cmd("unique art: area as far as the range", 27, 0, 120101), 0, 6, 6);
  {
    Case k = cmd("special attack with 2613 in kind 12 does not double", 3, 0, 261301);
    k.Kind = 12;
    add(k, 0, 6, 6);
    // Here 6 doubled would be 12, so the limit of 8 shows; under command 3 above the range stays
    // 6.
    k = cmd("2613 in kind 12 doubles up to 8", 5, 0, 261301);
    k.Kind = 12;
    add(k, 0, 8, 1);
    k.What = "3306 in kind 15 is the bomb";
    k.Kind = 15, k.Art = 330601;
    add(k, 5, 1, 0, 800901, 300);
  }
  add(cmd("taming has no area", 20, 0, 120101), 0, 6, 0);
  add(cmd("hidden weapon has no area", 4, 0, 120101), 0, 6, 0);
  {
    Case k = c("level 8 has no area");
    k.Level = 8;
    add(k, 0, 3, 0);
    k = c("art 101901 widens");
    k.Art = 101901;
    add(k, 5, 10, 4);
    k.What = "art 101901 with an item pending keeps the plain shape";
    // A pending item suppresses both the widening and the area: 10 and 4 fall back to 6 and 0.
    k.Item = true;
    add(k, 0, 6, 0);
  }
  // Kind 15 and the roles of kind 5.
  add(kr("kind 15 is the bomb", 15, 0), 5, 1, 0, 800901, 300);
  {
    Case k = kr("kind 5 role 1", 5, 0);
    k.Special = 1;
    add(k, 1, 2, 2, 100601, 10);
    k.What = "kind 5 role 2";
    k.Special = 2;
    add(k, 1, 8, 8, 100601, 300);
    k.What = "kind 5 role 3 is plain";
    k.Special = 3;
    add(k, 0, 6, 1);
    k.What = "role 1 outside kind 5 is plain";
    k.Kind = 1, k.Special = 1;
    add(k, 0, 6, 1);
  }
  // A gun in hand while button 3 is hovered.
  {
    Case k = c("gun 14904 reaches 11");
    k.Gun = 14904, k.Hover = 3, k.Command = 3;
    add(k, 0, 11, 1, 397701, 1);
    k.What = "gun 14907 fires as kind 8 at level 10";
    k.Gun = 14907;
    add(k, 8, 2, 1, 398001, 10);
    k.What = "a gun without button 3 keeps the art";
    // The weapon stays in hand, but the hovered button and the command are no longer 3, so art
    // 120101 is kept.
    k.Gun = 14904, k.Hover = 5, k.Command = 5;
    add(k, 0, 6, 1);
  }
  // Kind 19 with the war window viewing the own hero.
  {
    Case k = kr("war window state 1: the hero's plain attack", 19, 0);
    k.War = 1;
    add(k, 8, 6, 1);
    k.What = "war window state 2: skill 4110 has no area";
    // The skill code times 100 plus 1 becomes the art, 4110 giving 411001, while the level stays
    // 40. Range 4 is the one set in the skill slot. The target kind picks the action kind: 2 gives
    // 1, 3 gives 8 and 0 gives 4.
    k.War = 2, k.SkillCode = 4110, k.SkillTarget = 2;
    add(k, 1, 4, 0, 411001);
    k.What = "war window state 2: skill 4100 takes its area";
    k.SkillCode = 4100, k.SkillTarget = 3;
    add(k, 8, 4, 3, 410001);
    k.What = "war window state 2: a target-0 skill";
    k.SkillCode = 4100, k.SkillTarget = 0;
    add(k, 4, 4, 3, 410001);
  }
  constexpr int32_t HeroKind = 5;
  for (const Case& k : cases) {
    // A new battle for every case, started before the fields are set because it replaces Own. The
    // role outlives it, so the flag and the weapon are written each time, also when they are 0.
    Start(k.Kind);
    Own->FRoleNo = k.Role;
    Own->FSpecialRole = k.Special;
    Own->FArtCode = k.Art;
    Own->FArtLevel = k.Level;
    // Only the kind 19 case without a window expects this 9 back; in the others a different result
    // shows that the range was really written.
    Own->FRangeLevel = 9;
    Own->FActionItem = k.Item ? 18001 : 0;
    OwnRole->FContestFlag = k.SectFlag;
    OwnRole->FEquipment[6].ItemId = k.Gun;
    F().FCmd.FCommand = k.Command;
    F().FCmd.FSubChoice = k.Row;
    F().FCmd.FHoverButton = k.Hover;
    if (k.War) {
      ClearDotaHeroSlots();
      for (TDotaHeroKind& h : DotaHeroKinds) h = {};
      // Hero kinds count from 1 and the table from 0, so kind 5 is entry 4. Skills[0][0] likewise
      // goes with FSelectedSkill 1 and Level 1 below; its 3 is the area expected for skill 4100.
      DotaHeroKinds[HeroKind - 1].AttackEffect = 6;
      DotaHeroKinds[HeroKind - 1].Skills[0][0].EffectNumber = 3;
      DotaHeroSlots[1].PlayerId = OwnCharacterId();
      DotaHeroSlots[1].Status.HeroKind = HeroKind;
      Warkind19Form = std::make_unique<Tzov_Warkind_19_Form>();
      Warkind19Form->FViewedSlot = 1;
      Warkind19Form->FMode = k.War;
      Warkind19Form->FSelectedSkill = 1;
      TWarkind19SkillSlot& s = Warkind19Form->FSkills[1];
      s.SkillCode = k.SkillCode, s.TargetKind = k.SkillTarget, s.Range = 4, s.Level = 1;
    }
    F().SelectActionShape(0, 0);
    EXPECT_EQ(Own->FActionKind, k.ActionKind) << k.What;
    EXPECT_EQ(Own->FRangeLevel, k.Range) << k.What;
    EXPECT_EQ(Own->FAreaLevel, k.Area) << k.What;
    EXPECT_EQ(Own->FArtCode, k.ArtOut) << k.What;
    EXPECT_EQ(Own->FArtLevel, k.LevelOut) << k.What;
    // The form is global, and the cases without a war state rely on it being absent.
    Warkind19Form.reset();
  }
  ClearDotaHeroSlots();
  for (TDotaHeroKind& h : DotaHeroKinds) h = {};
  OwnRole->FEquipment[6].ItemId = 0;
}

// The camp-2 fighter's shape: buildings reach far, the companion takes the
// own fighter's levels, and the action and level decide the area.
TEST_F(OwnCommands, TheCampTwoShapeFollowsTheFighterAndItsAction) {
  // The first row is the base: level 50, action 2, no owner, giving range 2 and area 0. The rows
  // after it change the level, action, character, owner or item to show what moves the result.
  // Level alone brings an area at 60 and range 8 at 180.
  struct Case {
    const char* What;
    int32_t CharId;
    uint16_t Level;
    uint8_t Action;
    int32_t Owner;
    bool Item;
    int32_t Range, Area;
  } cases[] = {
      {"a plain fighter at level 50", 30001, 50, 2, -1, false, 2, 0},
      {"level 60 gives an area", 30001, 60, 2, -1, false, 2, 1},
      {"level 180 reaches 8", 30001, 180, 2, -1, false, 8, 1},
      {"a hidden weapon gives an area", 30001, 50, 4, -1, false, 2, 1},
      {"a special attack spreads as far as it reaches", 30001, 100, 3, -1, false, 4, 4},
      {"a pending item keeps no area", 30001, 100, 3, -1, true, 4, 0},
      {"a tally building reaches 17", 41395, 50, 2, -1, false, 17, 0},
      {"building 44999 reaches 17", 44999, 50, 2, -1, false, 17, 0},
      {"44008 takes art 380601 at level 1", 44008, 50, 2, -1, false, 2, 0},
      {"the companion takes the own levels", 38520, 50, 2, -1, false, 6, 0},
      {"the proxy with an owner has an area", 38179, 50, 2, 0, false, 2, 1},
      {"the proxy without an owner has none", 38179, 50, 2, -1, false, 2, 0},
  };
  for (const Case& c : cases) {
    Start(1);
    Human& f = Battle->CampTwo(0, 100000000 + c.CharId, 9, 9);
    f.FCharId = c.CharId;
    f.FArtCode = 120101;
    f.FArtLevel = c.Level;
    f.FAction = c.Action;
    // Index 0 is a real owner and -1 stands for none; a check for non-zero would confuse the two.
    f.FOwnerIndex = c.Owner;
    f.FActionItem = c.Item ? 18001 : 0;
    F().SelectActionShape(1, 0);
    EXPECT_EQ(f.FRangeLevel, c.Range) << c.What;
    EXPECT_EQ(f.FAreaLevel, c.Area) << c.What;
    if (c.CharId == 44008) {
      EXPECT_EQ(f.FArtCode, 380601) << c.What;
      EXPECT_EQ(f.FArtLevel, 1) << c.What;
    }
    if (c.CharId == 38520) EXPECT_EQ(f.FBehaviour[TNpcBehaviour::Reach], 6) << c.What;
  }
}

// --- Choice lists -------------------------------------------------------------

TEST_F(OwnCommands, ChoiceListsFollowTheSlotsAndTheWeapon) {
  // Each slot feeds a button: here 11 goes to 27, 6 to 19, 14 to 4 and 5 to 17. Slot 0 asks for a
  // blade and none is in hand, so button 3 stays empty.
  OwnRole->FReadiedArts[11] = 5511;  // a unique art, bare-handed: command 27
  OwnRole->FReadiedArts[0] = 1201;   // a blade slot without a blade: unused
  OwnRole->FReadiedArts[6] = 1301;   // sealing points, bare-handed
  OwnRole->FReadiedArts[14] = 1301;  // hidden weapon
  OwnRole->FReadiedArts[5] = 2001;   // inner art
  OwnRole->SetArt(5511, 120, 1);
  F().BuildSkillCommandLists();
  EXPECT_EQ(F().FButtons[27].FChoiceCount, 1);
  EXPECT_EQ(F().FButtons[27].FChoices[1].FArtId, 5511);
  EXPECT_EQ(F().FButtons[27].FChoices[1].FLevel, 120);
  EXPECT_EQ(F().FButtons[3].FChoiceCount, 0);
  EXPECT_EQ(F().FButtons[19].FChoiceCount, 1);
  EXPECT_EQ(F().FButtons[4].FChoiceCount, 1);
  EXPECT_EQ(F().FButtons[17].FChoiceCount, 7);  // always seven rows
  EXPECT_EQ(F().FButtons[21].FChoiceCount, 10);
  EXPECT_EQ(F().FSceneRefresh, 1);
  // One entry for an art readied twice.
  OwnRole->FReadiedArts[11] = 1301;
  F().BuildSkillCommandLists();
  EXPECT_EQ(F().FButtons[19].FChoiceCount, 1);
  EXPECT_EQ(F().FButtons[3].FChoiceCount, 1);
}

TEST_F(OwnCommands, TheSectContestKeepsOnlyTheSectsGroups) {
  Start(10);
  // The second argument is the sect. Art 1901 is open to sect 19 and 1201 to sect 12, but 1201 is
  // open to 23 as well, so the rule is more than matching the leading digits.
  EXPECT_TRUE(IsArtBarredInSectContest(1201, 19));
  EXPECT_FALSE(IsArtBarredInSectContest(1901, 19));
  EXPECT_TRUE(IsArtBarredInSectContest(1501, 12));
  EXPECT_FALSE(IsArtBarredInSectContest(1201, 12));
  EXPECT_FALSE(IsArtBarredInSectContest(1201, 23));
  Start(1);
  // The function is given no battle and answers for the current one: the pair barred in kind 10 is
  // free in kind 1.
  EXPECT_FALSE(IsArtBarredInSectContest(1201, 19));
}

TEST_F(OwnCommands, TournamentRolesPutTheirArtInEveryList) {
  Start(11);
  Own->FRoleNo = 3;
  F().BuildSkillCommandLists();
  // The role's art goes into row 0, which the count leaves out: the rows of a list count from 1,
  // so this list is still empty.
  EXPECT_EQ(F().FButtons[2].FChoiceCount, 0);
  EXPECT_EQ(F().FButtons[2].FChoices[0].FArtId, ZOV_NpcMartial[3].Number);
  EXPECT_EQ(F().FButtons[2].FChoices[0].FLevel, 100);
  // Outside the table no role art is written.
  Own->FRoleNo = 40;
  // Cleared by hand, or the art written for role 3 could still be there and pass for a new one.
  F().FButtons[2].FChoices[0].FArtId = 0;
  F().BuildSkillCommandLists();
  EXPECT_EQ(F().FButtons[2].FChoices[0].FArtId, 0);
}

TEST_F(OwnCommands, TheInnerArtOrdersRunAsTheMenuShowsThem) {
  // The art's battle-use bits allow orders 2 and 5; its first category
  // (which shares no bit with them) has no say.
  ScopedDataFolder data;
  TKFAttrRecord inner;
  inner.Id = 1500;
  inner.Category1 = 0x01;
  // 0x12 is binary 10010. Order n owns bit n - 1, so bits 1 and 4 allow orders 2 and 5. The
  // category's 0x01 would stand for order 1, which is expected to be refused.
  inner.BattleUseMask = 0x12;
  WriteFixtureFile(DataFolder + "dat\\KFAtr.dat", KFAttrFileBytes({inner}));
  WriteFixtureFile(DataFolder + "dat\\KFName.dat", KFNameFileBytes({}));
  WriteFixtureFile(DataFolder + "dat\\KFLearn.dat", KFLearnFileBytes({}));
  KFManager = std::make_unique<TVW_KFManager>();
  TableStructure& list = F().FButtons[17];
  list.FChoiceCount = 7;  // six orders and the cancel
  for (int i = 1; i <= 7; ++i) list.FChoices[i].FArtId = 1500;
  list.FChoices[1].FLevel = 20;
  for (int order = 1; order <= 6; ++order) {
    Run(17);
    ASSERT_EQ(F().FCmd.FCommand, 17) << order;
    const TCommandMenuEntry shown = CommandMenuEntry(17, order, 7, F().InnerArtOrderMask(), false, false, "");
    F().FCmd.FHoverChoice = uint8_t(order);
    F().ChooseListEntry();
    // An order that runs closes the menu and a refused one leaves it open, which is the sign used
    // here.
    const bool ran = F().FCmd.FMenuOpen == 0;
    EXPECT_EQ(ran, order == 2 || order == 5) << order;
    EXPECT_EQ(shown.Enabled, ran) << order;
    F().CancelCommand();
    F().FCmd.FMenuOpen = 1;
    F().FCmd.FMenuLevel = 1;
  }
  // An art the table does not hold allows none.
  for (int i = 1; i <= 7; ++i) list.FChoices[i].FArtId = 1600;
  EXPECT_EQ(F().InnerArtOrderMask(), 0);
  // The manager is global while the data folder is scoped to this test, so it is dropped before
  // the folder goes.
  KFManager.reset();
}
