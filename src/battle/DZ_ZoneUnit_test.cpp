// The safe and buffer areas and the particular cells of battle maps.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/DZ_ZoneUnit.h"
#include "platform/gb_text.h"
#include "testkit/battle_fixture.h"
#include "testkit/chat_window.h"
#include "world/wb_man.h"

namespace {

// Ties the chat window to a scope, so each test starts with its own window. Texts copies the
// queued notices without removing them, which is why the tests below compare the whole sequence
// told so far and not just the latest text.
struct Notes {
  Notes() { MakeChatWindow(); }
  ~Notes() { FreeChatWindow(); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& n : QueuedNotices()) out.push_back(n.Text);
    return out;
  }
};

// One line of the table below: a battle kind, a map and a row, with the answers expected from
// InSafeArea and InBufferArea.
struct AreaCase {
  uint8_t Kind;
  int32_t Map;
  int32_t Row;
  bool Safe, Buffer;
};

}  // namespace

// The rows sit on both sides of each limit. On map 9607 in kind 5, row 150 is in neither area, 151
// only in the buffer and 153 in both, so a safe row counts as a buffer row too.
TEST(SafeAreas, RowsByKindAndMap) {
  const AreaCase cases[] = {
      {5, 9607, 150, false, false}, {5, 9607, 151, false, true}, {5, 9607, 153, true, true},
      {5, 9606, 149, true, true},   {5, 9610, 145, false, true}, {5, 9605, 90, true, true},
      {15, 1234, 88, false, true},  {15, 1234, 87, false, false}, {13, 500, 89, false, true},
      // The headquarters maps have areas only in kind 5.
      {11, 9606, 200, false, false}, {12, 9607, 200, false, false}, {12, 9601, 200, false, false},
      {1, 0, 200, false, false},
  };
  // Each case gets a fresh battle, and the streamed kind, map and row tell which table line
  // failed.
  for (const AreaCase& c : cases) {
    BattleFixture battle(c.Kind, c.Map);
    battle.Fight().FMapId = c.Map;
    EXPECT_EQ(InSafeArea(c.Row), c.Safe) << int(c.Kind) << " " << c.Map << " " << c.Row;
    EXPECT_EQ(InBufferArea(c.Row), c.Buffer) << int(c.Kind) << " " << c.Map << " " << c.Row;
  }
}

namespace {

// Kind Kind on map 9607 (safe above 152, buffer above 150); the own fighter
// of camp Camp at row OwnRow offers cells of rows 140-160 in its move range.
struct ZoneMoves {
  // The order of these members matters: the window exists before the battle and outlives it, and F
  // and Own refer into Battle, so they must come after it.
  Notes Notices;
  BattleFixture Battle;
  TDZ_Fight& F;
  Human& Own;
  ZoneMoves(uint8_t Kind, uint8_t Camp, uint8_t OwnRow)
      : Battle(Kind, 9607), F(Battle.Fight()), Own(Battle.CampOne(0, 7, OwnRow, 20, Camp)) {
    F.FMapId = 9607;
    F.FCmd.FCommand = 1;
  }
  // Marks row X in the move range and lets the zone rules take it back.
  bool Offered(int32_t X) {
    // The mark is set by hand first, so a false result can only come from RestrictMoveCell
    // clearing it.
    F.Cell(X, 20).InMoveRange = 1;
    RestrictMoveCell(X, 20);
    return F.Cell(X, 20).InMoveRange != 0;
  }
};

}  // namespace

// Camp 2 defends here. The first fighter stands at 155, above the limit of 152, and may go
// anywhere; the second stands at 145 and is refused row 154 but not 151.
TEST(SafeAreas, DefendersKeepTheSafeAreaOnlyWhileInsideIt) {
  ZoneMoves inside(5, 2, 155);
  EXPECT_TRUE(inside.Offered(154));
  EXPECT_TRUE(inside.Offered(145));
  EXPECT_EQ(inside.F.FZoneNoticePending, 0);

  ZoneMoves left(5, 2, 145);
  EXPECT_TRUE(left.Offered(151));  // the buffer band stays open to defenders
  EXPECT_FALSE(left.Offered(154));
  // RestrictMoveCell raises the pending flag, and NotifyZoneOnMove turns it into one notice and
  // clears it. The restriction therefore has to run before the notification.
  EXPECT_EQ(left.F.FZoneNoticePending, 1);
  NotifyZoneOnMove(154, 20);
  EXPECT_EQ(left.Notices.Texts(), std::vector<std::string>{GB("无法进入安全区域")});
  EXPECT_EQ(left.F.FZoneNoticePending, 0);
  NotifyZoneOnMove(154, 20);  // one removal, one notice
  EXPECT_EQ(left.Notices.Texts().size(), 1u);
}

TEST(SafeAreas, KindElevenRemovesSilentlyAndKindFifteenNeverRemoves) {
  {
    // The inner scope ends this battle and its window before the kind 15 one is built.
    ZoneMoves eleven(11, 2, 80);  // safe above 89 on an ordinary map
    eleven.F.FMapId = 500;
    EXPECT_FALSE(eleven.Offered(95));
    NotifyZoneOnMove(95, 20);
    EXPECT_TRUE(eleven.Notices.Texts().empty());
  }
  // Even an attacker of camp 1 keeps both the safe row 95 and the buffer row 88 in kind 15, and no
  // notice becomes pending.
  ZoneMoves fifteen(15, 1, 80);
  fifteen.F.FMapId = 500;
  EXPECT_TRUE(fifteen.Offered(95));
  EXPECT_TRUE(fifteen.Offered(88));
  EXPECT_EQ(fifteen.F.FZoneNoticePending, 0);
}

// A defender with FTallyHolder set loses the buffer row that the defender in the earlier test
// kept, and is told so in a text of its own. An attacker is refused both bands and gets the safe
// area text even for buffer row 151.
TEST(SafeAreas, AttackersAndTallyHoldersStayOutOfTheBufferBand) {
  {
    ZoneMoves holder(5, 2, 140);
    holder.Own.FTallyHolder = 1;
    EXPECT_FALSE(holder.Offered(151));
    NotifyZoneOnMove(151, 20);
    EXPECT_EQ(holder.Notices.Texts(), std::vector<std::string>{GB("持有虎符者无法进入缓冲区域")});
  }
  ZoneMoves attacker(5, 1, 140);
  EXPECT_FALSE(attacker.Offered(151));
  EXPECT_FALSE(attacker.Offered(153));
  NotifyZoneOnMove(151, 20);
  EXPECT_EQ(attacker.Notices.Texts(), std::vector<std::string>{GB("无法进入安全区域")});
}

TEST(SafeAreas, LeavingTheSafeAreaIsToldEveryTimeAndAimsIntoItOnce) {
  ZoneMoves z(15, 2, 95);  // safe above 89 on an ordinary map
  z.F.FMapId = 500;
  // The cell is marked directly instead of through Offered, so no zone rule runs and no removal is
  // pending. The fighter stands at 95, and row 80 lies outside both areas.
  z.F.Cell(80, 20).InMoveRange = 1;
  NotifyZoneOnMove(80, 20);
  NotifyZoneOnMove(80, 20);
  z.F.FCmd.FCommand = 2;
  NotifyZoneOnMove(80, 20);  // not a move
  const std::string leave = GB("你已离开安全区域,将不再受到保护");
  EXPECT_EQ(z.Notices.Texts(), (std::vector<std::string>{leave, leave}));

  // The flag is raised by hand. Aiming at row 80 leaves it up, the first aim at 94 spends it, and
  // the second finds nothing pending: two leave notices plus one make three.
  z.F.FRangeNoticePending = 1;
  NotifyZoneOnAim(80);  // outside the safe area: kept
  NotifyZoneOnAim(94);
  NotifyZoneOnAim(94);
  EXPECT_EQ(z.Notices.Texts().back(), GB("安全区域范围攻击无效"));
  EXPECT_EQ(z.Notices.Texts().size(), 3u);
}

TEST(SafeAreas, AnAimThatStartsSeeingATargetInTheSafeAreaToldAtOnce) {
  // The own fighter of camp 1 stands at 145, outside the safe area, and the enemy at 155 inside
  // it. The hover cell, its attack mark and command 2 together make the enemy a target that
  // UpdateTargetFlags can see.
  ZoneMoves z(5, 1, 145);
  z.Battle.CampOne(1, 9, 155, 20, 2);  // an enemy inside the safe area
  z.F.Cell(155, 20).InAttackRange = 1;
  z.F.FHoverCellX = 155;
  z.F.FHoverCellY = 20;
  z.F.FCmd.FCommand = 2;
  z.F.FRangeNoticePending = 1;
  z.F.UpdateTargetFlags();
  EXPECT_EQ(z.F.FSeeThroughRanges, 1);
  EXPECT_EQ(z.Notices.Texts(), std::vector<std::string>{GB("安全区域范围攻击无效")});
  // Seeing it still is no change: nothing more is told.
  z.F.FRangeNoticePending = 1;
  // The pending flag is up again for this call, so a count of 1 shows that the flag alone does not
  // bring a second notice.
  z.F.UpdateTargetFlags();
  EXPECT_EQ(z.Notices.Texts().size(), 1u);
}

TEST(SpecialCells, EscapeAndTeleportPointsByKindAndMap) {
  {
    BattleFixture battle(23, 1711400);
    battle.Fight().FMapId = 1711400;
    EXPECT_TRUE(IsEscapeCell(44, 33));
    EXPECT_FALSE(IsEscapeCell(43, 33));
    EXPECT_TRUE(IsTeleportCell(41, 56));
  }
  BattleFixture battle(28, 1739000);
  TDZ_Fight& f = battle.Fight();
  // The cell tests read FMapId when called, so the same battle can be moved from map to map below.
  f.FMapId = 1739000;
  // The last argument picks the list: 1 for teleport points, 2 for escape points, as the painter
  // reads them. The same cells fail for kind 27, so the kind passed in counts as well as the map.
  EXPECT_TRUE(IsPairListedCell(15, 17, 28, 2));
  EXPECT_TRUE(IsPairListedCell(45, 34, 28, 1));
  EXPECT_FALSE(IsPairListedCell(45, 34, 28, 2));
  EXPECT_FALSE(IsPairListedCell(15, 17, 27, 2));
  EXPECT_FALSE(IsPairListedCell(45, 34, 27, 1));
  f.FMapId = 1734600;
  EXPECT_TRUE(IsTeleportCell25(42, 55));
  EXPECT_FALSE(IsTeleportCell25(43, 55));
  f.FMapId = 1733400;
  EXPECT_TRUE(IsStripCell(80, 87));
  EXPECT_FALSE(IsStripCell(81, 87));
}

TEST(SpecialCells, ObstaclesAndClosedCoreCells) {
  {
    BattleFixture battle(13, 9603);
    TDZ_Fight& f = battle.Fight();
    f.FMapId = 9603;
    // The grid limit must be set before the cells are blocked: row 88 lies beyond 80 and has to
    // keep its cost of 0.
    f.FGridMax = 80;
    BlockSpecialMapCells();
    EXPECT_EQ(f.FTerrain[20][51][3], 99);
    EXPECT_EQ(f.FTerrain[20][52][3], 0);
    EXPECT_EQ(f.FTerrain[88][48][3], 0);  // beyond the grid in use
  }
  BattleFixture battle(5, 9608);
  TDZ_Fight& f = battle.Fight();
  f.FMapId = 9608;
  EXPECT_TRUE(IsClosedHqCell(86, 104));
  EXPECT_FALSE(IsClosedHqCell(87, 105));
  EXPECT_TRUE(IsClosedHqCell(119, 93));
  EXPECT_FALSE(IsClosedHqCell(85, 104));
  // Cell (86, 104) was closed a moment ago; only the kind has changed.
  f.FBattleKind = 13;
  EXPECT_FALSE(IsClosedHqCell(86, 104));
}

TEST(SpecialCells, KindNineteenCellsFollowTheGateGuards) {
  // The kind 19 rules depend on the own man's map, so the manager, a man and his NowMap must be in
  // place before the battle starts.
  wb_Mans = std::make_unique<Twb_ManManager>();
  wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(1));
  wb_Mans->MyRole->NowMap = 17002;
  {
    BattleFixture battle(19, 0);
    Human& guard = battle.CampTwo(4, 100400000, 60, 60);
    guard.FCharId = 60329;
    guard.FLife = 10;
    EXPECT_FALSE(IsMarkedTargetCell19(59, 48));
    // Slot 85 holds the guard's fighter index, the 4 given to CampTwo. The cells are held while
    // the slot points to a fighter with id 60329 and life left; the steps below break these
    // conditions one at a time.
    DZ->FSpecialFighters[85] = 4;
    EXPECT_TRUE(IsMarkedTargetCell19(59, 48));
    EXPECT_TRUE(IsMarkedTargetCell19(96, 80));  // always marked
    EXPECT_TRUE(IsClosedGateCell19(71, 57));
    EXPECT_FALSE(IsClosedGateCell19(71, 71));
    guard.FLife = 0;
    EXPECT_FALSE(IsMarkedTargetCell19(59, 48));
    EXPECT_FALSE(IsClosedGateCell19(71, 57));
    guard.FLife = 10;
    guard.FCharId = 60330;  // another kind in the slot does not hold the cells
    EXPECT_FALSE(IsMarkedTargetCell19(59, 48));
    DZ->FSpecialFighters[85] = -1;
  }
  {
    BattleFixture battle(19, 0);
    Human& guard = battle.CampTwo(2, 100200000, 60, 60);
    guard.FCharId = 60330;
    guard.FLife = 10;
    DZ->FSpecialFighters[86] = 2;
    // Standing at row 80 closes rows 71 and 60 to the own fighter, while row 80 on his own side
    // stays open.
    battle.CampOne(0, 1, 80, 60);  // east of row 71: the west side is closed
    EXPECT_TRUE(IsClosedGateCell19(71, 70));
    EXPECT_TRUE(IsClosedGateCell19(60, 65));
    EXPECT_FALSE(IsClosedGateCell19(80, 65));
    DZ->FSpecialFighters[86] = -1;
  }
  BattleFixture other(20, 0);
  EXPECT_FALSE(IsMarkedTargetCell19(96, 80));  // kind 19 only
  wb_Mans.reset();
}

TEST(SpecialCells, TheBossRagesAtAFifthOfItsLife) {
  BattleFixture battle(3, 0);
  Human& boss = battle.CampTwo(1, 100100000, 30, 30);
  boss.FCharId = 60393;
  boss.FMaxLife = 1000;
  // A fifth of 1000 is 200, so 201 must not start the rage and 200 must.
  boss.FLife = 201;
  CheckBossRage(1);
  EXPECT_NE(boss.FBehaviourMode, 7);
  boss.FLife = 200;
  CheckBossRage(1);
  EXPECT_EQ(boss.FBehaviourMode, 7);
  // The rage's record is set up anew and copied into the fighter.
  EXPECT_EQ(std::memcmp(boss.FBehaviour, battle.Fight().FBehaviourBlocks[1], sizeof boss.FBehaviour), 0);
  const uint8_t first = boss.FBehaviour[0];
  // The shared block now differs from the fighter's copy, so a plain second copy would show up as
  // first + 1.
  battle.Fight().FBehaviourBlocks[1][0] = uint8_t(first + 1);
  CheckBossRage(1);  // once only
  EXPECT_EQ(boss.FBehaviour[0], first);
}
