// The fighter move messages 211 and 212 and the fighter state message 213.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/battle_test_support.h"
#include "frame/wb_controlform.h"
#include "platform/clock.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "testkit/battle_bodies.h"
#include "testkit/battle_fixture.h"
#include "testkit/chat_window.h"
#include "testkit/msg50_bodies.h"
#include "testkit/request_builder_fixture.h"

namespace {

void PutListInt32(uint8_t* At, int32_t Value) {
  for (int i = 0; i < 4; ++i) At[i] = uint8_t(uint32_t(Value) >> (8 * i));
}

// A battle of Kind on an open 20 x 20 map (FGridMax 20) with the own fighter
// at (5, 5), another player at (10, 10) and a creature at (12, 4).
struct MoveBattle {
  explicit MoveBattle(uint8_t Kind = 1) : Battle(Kind, 0, kOpen), F(Battle.Fight()) {
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 1001;
    MakeChatWindow();
    F.FBattleKind = Kind;
    F.FMapWidth = 1200;
    F.FMapHeight = 330;
    F.LayoutCells();
    F.FMaxCamp = 3;
    F.FSlotCount = 50;
    Human& own = Battle.CampOne(0, 1001, 5, 5);
    own.FCharId = 1001;
    Human& other = Battle.CampOne(1, 2002, 10, 10);
    other.FCharId = 2002;
    other.FMoveRange = 4;
    F.OccupyCells(1, 10, 0, 1, 10);
    Human& creature = Battle.CampTwo(0, CampTwoId(0, 7), 12, 4);
    creature.FCharId = 7;
    creature.FMoveRange = 4;
    F.OccupyCells(1, 12, 0, 2, 4);
  }
  ~MoveBattle() {
    FreeChatWindow();
    OwnRole.reset();
  }
  ScopedTestClock Clock;
  ScopedRequestBuilder Requests;
  BattleFixture Battle;
  TDZ_Fight& F;
};

}  // namespace

TEST(BattleMoves, OtherPlayerMovesOffItsCellOntoTheTarget) {
  MoveBattle b;
  Human& other = b.F.FFighters1[1];
  other.FReadiness = 40;
  other.FArrived = 1;
  DZReceiveMessage(211, MoveBody(2002, 10, 13));
  EXPECT_EQ(other.FCellX, 10);
  EXPECT_EQ(other.FCellY, 13);
  EXPECT_EQ(other.FReadiness, 0);
  EXPECT_EQ(other.FAction, 1);
  EXPECT_EQ(other.FArrived, 0);
  EXPECT_EQ(b.F.Cell(10, 10).FOccupancy[1], 0);
  EXPECT_EQ(b.F.Cell(10, 13).FOccupancy[1], 99);
  EXPECT_EQ(other.FScreenX, b.F.Cell(10, 13).FPixelX - 81);
  EXPECT_EQ(other.FPath[0][1], 10);  // waypoint 0: the destination
  EXPECT_EQ(other.FPath[0][0], 13);
  EXPECT_EQ(other.FPath[other.FPathIndex][0], 10);  // walked from the old cell
  EXPECT_EQ(b.F.FCamp1Moved, 1);
  // Six bytes leave the jump fields alone.
  EXPECT_EQ(other.FMoveStyle, 0);
  EXPECT_EQ(other.FMoveDistance, 0);
}

TEST(BattleMoves, OwnIdMovesNobodyButChecksTheExitCells) {
  MoveBattle b;
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  SceneCtrl->FMapNo = 1750;
  Human& own = b.F.FFighters1[0];
  own.FCellX = 117;
  own.FCellY = 113;  // camp 1's exit cell, beyond this grid
  DZReceiveMessage(211, MoveBody(1001, 6, 6));
  EXPECT_EQ(own.FCellX, 117);
  EXPECT_EQ(b.Requests.Queued(), std::vector<std::string>{std::string("\x31\x1C\x05", 3)});
  // Another character's fighter on the exit shows its name instead.
  b.Requests.Clear();
  own.FCharId = 5;
  own.FName.Set(GB("李四"));
  DZReceiveMessage(211, MoveBody(1001, 6, 6));
  EXPECT_TRUE(b.Requests.Queued().empty());
  ASSERT_EQ(QueuedNotices().size(), 1u);
  EXPECT_EQ(QueuedNotices()[0].Text, GB("李四传送至补给场"));
  SceneCtrl.reset();
}

TEST(BattleMoves, DeadMoverReleasesWithoutOccupying) {
  MoveBattle b;
  b.F.FFighters1[1].FDead = 1;
  DZReceiveMessage(211, MoveBody(2002, 11, 10));
  EXPECT_EQ(b.F.Cell(10, 10).FOccupancy[1], 0);
  EXPECT_EQ(b.F.Cell(11, 10).FOccupancy[1], 0);
  EXPECT_EQ(b.F.FFighters1[1].FCellX, 11);
}

TEST(BattleMoves, CellsBeyondTheGridAreRefused) {
  MoveBattle b;
  for (uint8_t x : {uint8_t(21), uint8_t(251), uint8_t(255)}) {
    DZReceiveMessage(211, MoveBody(2002, x, 10));
    DZReceiveMessage(212, MoveBody(CampTwoId(0, 7), 12, x));
  }
  EXPECT_EQ(b.F.FFighters1[1].FCellX, 10);
  EXPECT_EQ(b.F.FFighters2[0].FCellY, 4);
  EXPECT_EQ(b.F.Cell(10, 10).FOccupancy[1], 99);
  DZReceiveMessage(212, MoveBody(CampTwoId(250, 7), 1, 1));  // index 250: nothing
  DZReceiveMessage(211, std::string("\xD2\x07\x00\x00\x0A", 5));  // short
  EXPECT_EQ(b.F.FFighters1[1].FCellX, 10);
}

TEST(BattleMoves, CreatureJumpsWithASevenByteBody) {
  MoveBattle b;
  Human& creature = b.F.FFighters2[0];
  const TCellRd& from = b.F.Cell(12, 4);
  creature.FMoveFromX = from.FPixelX - 81;
  creature.FMoveFromY = from.FPixelY - 91;
  creature.FPathIndex = 3;
  DZReceiveMessage(212, MoveBody(CampTwoId(0, 7), 12, 6, 2));
  EXPECT_EQ(creature.FCellY, 6);
  EXPECT_EQ(creature.FMoveStyle, 2);
  EXPECT_EQ(creature.FPathIndex, 0);
  // Two cells along y: 96 px across and 32 down.
  EXPECT_EQ(creature.FMoveDistance, 101);
  EXPECT_EQ(b.F.Cell(12, 4).FOccupancy[2], 0);
  EXPECT_EQ(b.F.Cell(12, 6).FOccupancy[2], 99);
  EXPECT_EQ(b.F.FCamp2Moved, 1);
  // A wrong id at the index changes nothing.
  DZReceiveMessage(212, MoveBody(CampTwoId(0, 8), 12, 9));
  EXPECT_EQ(creature.FCellY, 6);
}

TEST(BattleStates, StateAndRangeByKind) {
  struct Case {
    uint8_t Kind;
    uint8_t RoleNo, SpecialRole;
    int WantState, WantRange, WantMaxLife;
  } cases[] = {
      {1, 0, 0, 20, 4, 0},
      {5, 0, 1, 45, 6, 0},
      {5, 0, 3, 20, 4, 0},
      {11, 13, 0, 20, 6, 0},
      {11, 37, 0, 20, 9, 0},  // a role number outside the table keeps the range
      {11, 0, 0, 20, 9, 0},
      {15, 0, 0, 20, 4, 1000},
      {13, 0, 0, 20, 9, 0},   // no campaign entry: the range stays
  };
  for (const Case& c : cases) {
    MoveBattle b(c.Kind);
    Human& other = b.F.FFighters1[1];
    other.FMoveRange = 9;
    other.FRoleNo = c.RoleNo;
    other.FSpecialRole = c.SpecialRole;
    other.FStateTicks = 77;
    DZReceiveMessage(213, StatesBody({{2002, 20, 4}}));
    EXPECT_EQ(other.FState, c.WantState) << int(c.Kind);
    EXPECT_EQ(other.FMoveRange, c.WantRange) << int(c.Kind) << " role " << int(c.RoleNo);
    EXPECT_EQ(other.FMaxLife, c.WantMaxLife) << int(c.Kind);
    EXPECT_EQ(other.FSavedState, 20);
    EXPECT_EQ(other.FStateTicks, 0);
    ASSERT_NE(other.FGunTimer, nullptr);
    EXPECT_EQ(other.FGunTimer->FSeconds, 5);
    EXPECT_NE(other.FChargeTimer, nullptr);
  }
}

TEST(BattleStates, OwnEntryRestartsTheOwnStopwatchOnly) {
  MoveBattle b;
  Human& own = b.F.FFighters1[0];
  Human& creature = b.F.FFighters2[0];
  b.Clock->Advance(900);
  DZReceiveMessage(213, StatesBody({}));
  EXPECT_EQ(own.FTimer->ElapsedMs(), 900u);
  DZReceiveMessage(213, StatesBody({{2002, 25, 3}}));
  EXPECT_EQ(own.FTimer->ElapsedMs(), 900u);
  DZReceiveMessage(213, StatesBody({{1001, 20, 4}, {CampTwoId(0, 7), 0, 2}}));
  EXPECT_EQ(own.FTimer->ElapsedMs(), 0u);
  EXPECT_EQ(own.FState, 20);
  EXPECT_EQ(own.FMoveRange, 4);
  EXPECT_EQ(creature.FTimer->ElapsedMs(), 0u);
  EXPECT_EQ(creature.FMoveRange, 2);
  // A count beyond the body ends at the first missing entry.
  std::string body = StatesBody({{2002, 30, 5}});
  body[0] = 3;
  DZReceiveMessage(213, body);
  EXPECT_EQ(b.F.FFighters1[1].FState, 30);
}

TEST(BattleStates, CreatureKindsGetFixedValues) {
  struct Case {
    uint8_t Kind;
    int32_t NpcKind;
    int WantState, WantRange, WantMaxLife, WantRangeLevel;
  } cases[] = {
      {14, 60720, 1, 3, 0, 0},  {24, 60681, 1, 3, 0, 0},   {29, 60991, 24, 3, 0, 0},
      {15, 44005, 9, 3, 100000, 0}, {13, 58130, 9, 6, 0, 6}, {13, 58070, 9, 5, 0, 6},
      {13, 58090, 9, 5, 0, 5},  {1, 60720, 9, 3, 0, 0},
  };
  for (const Case& c : cases) {
    MoveBattle b(c.Kind);
    Human& f = b.Battle.CampTwo(2, CampTwoId(2, c.NpcKind), 3, 3);
    DZReceiveMessage(213, StatesBody({{CampTwoId(2, c.NpcKind), 9, 3}}));
    EXPECT_EQ(f.FState, c.WantState) << int(c.Kind) << " " << c.NpcKind;
    EXPECT_EQ(f.FMoveRange, c.WantRange) << int(c.Kind) << " " << c.NpcKind;
    EXPECT_EQ(f.FMaxLife, c.WantMaxLife) << int(c.Kind) << " " << c.NpcKind;
    EXPECT_EQ(f.FRangeLevel, c.WantRangeLevel) << int(c.Kind) << " " << c.NpcKind;
  }
}

TEST(BattleMoves, FlightAndGoalCellsOfTheOwnFighter) {
  {
    MoveBattle b(13);
    b.F.FMapId = 9601;
    Human& own = b.F.FFighters1[0];
    own.FCamp = 2;
    own.FCellX = 27;
    own.FCellY = 70;
    DZReceiveMessage(211, MoveBody(1001, 6, 6));
    EXPECT_EQ(b.Requests.Queued(), std::vector<std::string>{std::string("\x9B\x1B", 2)});
    b.Requests.Clear();
    own.FCellY = 71;  // beyond the flight row
    DZReceiveMessage(211, MoveBody(1001, 6, 6));
    EXPECT_TRUE(b.Requests.Queued().empty());
  }
  MoveBattle b(11);
  Human& own = b.F.FFighters1[0];
  b.F.FGoalCell1X = 5;
  b.F.FGoalCell1Y = 5;
  b.F.FGoalHolder1 = 1002;  // another holder: nothing
  DZReceiveMessage(211, MoveBody(2002, 10, 11));
  EXPECT_EQ(b.F.FResultCode, 0);
  b.F.FGoalHolder1 = 1001;
  DZReceiveMessage(211, MoveBody(2002, 10, 12));
  EXPECT_EQ(b.F.FResultCode, 11);
  EXPECT_EQ(b.F.FEscapeCheck, DZEscapeCheck(11));
  EXPECT_EQ(own.FCellX, 5);
  EXPECT_EQ(b.F.FFighters1[1].FCellY, 12);
}

// The server's 50/93 block is the pairs list the fighters' roles come from.
TEST(BattleStates, TheServersPanelBlockGivesCompanionsTheirOwnersLife) {
  ControlForm = std::make_unique<Twb_ControlForm>();
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  ReceiveMsg50(*StageCtrl, Msg50Body(93).Int32(0).Int32(0).Int32(1001).Int32(4321));
  {
    MoveBattle b;
    Human& companion = b.Battle.CampTwo(3, CampTwoId(3, 60236), 3, 3);
    companion.FLinkId = 1001;
    companion.FMaxLife = 50;
    DZReceiveMessage(213, StatesBody({{CampTwoId(3, 60236), 9, 2}}));
    EXPECT_EQ(companion.FMaxLife, 4321);
  }
  StageCtrl.reset();
  ControlForm.reset();
}

TEST(BattleStates, RolesComeFromTheScenesLists) {
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  // The second of the ten pairs names the other player: role 13 (range 6 in
  // the tournament table); a later pair with the same id does not count.
  PutListInt32(&SceneCtrl->FBattleList1[8], 2002);
  PutListInt32(&SceneCtrl->FBattleList1[12], 13);
  PutListInt32(&SceneCtrl->FBattleList1[16], 2002);
  PutListInt32(&SceneCtrl->FBattleList1[20], 30);
  {
    MoveBattle b(11);
    DZReceiveMessage(213, StatesBody({{2002, 9, 2}}));
    EXPECT_EQ(b.F.FFighters1[1].FRoleNo, 13);
    EXPECT_EQ(b.F.FFighters1[1].FMoveRange, 6);
  }
  // Campaign entries (kind 13): role 22 of table B with its value; a role
  // outside the table keeps range and life.
  PutListInt32(&SceneCtrl->FBattleList2[30], 2002);
  PutListInt32(&SceneCtrl->FBattleList2[34], 22);
  SceneCtrl->FBattleList2[38] = 7;
  PutListInt32(&SceneCtrl->FBattleList2[40], 1001);
  PutListInt32(&SceneCtrl->FBattleList2[44], 40);
  {
    MoveBattle b(13);
    Human& other = b.F.FFighters1[1];
    Human& own = b.F.FFighters1[0];
    own.FMoveRange = 3;
    own.FMaxLife = 500;
    DZReceiveMessage(213, StatesBody({{2002, 9, 2}, {1001, 9, 2}}));
    EXPECT_EQ(other.FRoleNo, 22);
    EXPECT_EQ(other.FRoleValue, 7);
    EXPECT_EQ(other.FMaxLife, 1500);
    EXPECT_EQ(other.FState, 20);
    EXPECT_EQ(other.FMoveRange, 6);
    EXPECT_EQ(own.FRoleNo, 40);
    EXPECT_EQ(own.FState, 9);
    EXPECT_EQ(own.FMoveRange, 3);
    EXPECT_EQ(own.FMaxLife, 500);
  }
  SceneCtrl.reset();
}

TEST(BattleStates, ChargePictureIsMadeOnceAndItsDataCleared) {
  MoveBattle b;
  Human& other = b.F.FFighters1[1];
  DZReceiveMessage(213, StatesBody({{2002, 9, 2}}));
  TKImage* picture = other.FChargePic;
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->FPic, nullptr);  // no archive holds "014" here
  picture->FData[3] = 9;
  DZReceiveMessage(213, StatesBody({{2002, 9, 2}}));
  EXPECT_EQ(other.FChargePic, picture);
  EXPECT_EQ(picture->FData[3], 9);  // kept: only a new picture is cleared
}

TEST(BattleStates, TheOwnRangeIsHalvedUnderTheHalvingPiece) {
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  {
    MoveBattle b;
    Human& own = b.F.FFighters1[0];
    DZReceiveMessage(213, StatesBody({{1001, 30, 5}, {2002, 30, 5}}));
    EXPECT_EQ(own.FState, 30);
    EXPECT_EQ(own.FSavedState, 30);
    EXPECT_EQ(b.F.FFighters1[1].FState, 30);  // another character's fighter
    EXPECT_EQ(own.FMoveRange, 5);             // the switch is off
  }
  StageCtrl->FEquipMarker = 1;
  // Kind 5 halves it too for a fighter without a special role.
  struct Case {
    uint8_t Kind;
    bool Worn;
    uint8_t Range, Want;
  } cases[] = {{1, true, 5, 2}, {1, true, 1, 1}, {1, false, 5, 5}, {5, true, 5, 2}, {5, false, 5, 5}};
  for (const Case& c : cases) {
    MoveBattle b(c.Kind);
    if (c.Worn) OwnRole->FEquipment[6].ItemId = 27173;
    DZReceiveMessage(213, StatesBody({{1001, 30, c.Range}, {2002, 30, c.Range}}));
    EXPECT_EQ(b.F.FFighters1[0].FMoveRange, c.Want) << int(c.Kind) << " " << int(c.Range);
    EXPECT_EQ(b.F.FFighters1[1].FMoveRange, c.Range);
    if (c.Worn) { EXPECT_EQ(StageCtrl->FSavedActionByte, c.Range); }
  }
  StageCtrl.reset();
}

TEST(BattleStates, CompanionLifeAndScriptedBehaviourOfCampTwo) {
  ControlForm = std::make_unique<Twb_ControlForm>();
  ControlForm->FCompanionTable[0] = {3003, 111};
  ControlForm->FCompanionTable[2] = {1001, 999};
  ControlForm->FCompanionTable[4] = {1001, 4321};  // the last pair of the owner wins
  {
    MoveBattle b;
    Human& companion = b.Battle.CampTwo(3, CampTwoId(3, 60236), 3, 3);
    companion.FLinkId = 1001;
    companion.FMaxLife = 50;
    Human& stranger = b.Battle.CampTwo(4, CampTwoId(4, 60237), 4, 3);
    stranger.FLinkId = 5005;  // no pair: the life stays
    stranger.FMaxLife = 50;
    DZReceiveMessage(213, StatesBody({{CampTwoId(3, 60236), 9, 2}, {CampTwoId(4, 60237), 9, 2}}));
    EXPECT_EQ(companion.FMaxLife, 4321);
    EXPECT_EQ(stranger.FMaxLife, 50);
  }
  ControlForm.reset();
  // Kind 3 on map 19002: the behaviour block of the fighter's index is set
  // up and copied in, unless the controller sets the fighters up itself.
  for (uint8_t sceneOnly : {uint8_t(0), uint8_t(1)}) {
    MoveBattle b(3);
    b.F.FMapId = 19002;
    DZ->FSceneOnly = sceneOnly;
    Human& f = b.Battle.CampTwo(2, CampTwoId(2, 5000), 3, 3);
    b.F.FBehaviourBlocks[2][0] = 0x5A;
    b.F.FBehaviourBlocks[2][31] = 0xA5;
    DZReceiveMessage(213, StatesBody({{CampTwoId(2, 5000), 9, 2}}));
    EXPECT_EQ(f.FBehaviour[0], sceneOnly ? 0 : 20);  // the default sight
    EXPECT_EQ(f.FBehaviour[31], 0);
    EXPECT_EQ(b.F.FBehaviourBlocks[2][0], sceneOnly ? 0x5A : 20);
    DZ->FSceneOnly = 0;
  }
}

TEST(BattleMoves, PlacedArtMarksFollowTheMover) {
  MoveBattle b;
  Human& other = b.F.FFighters1[1];
  other.FPlacedCode = 412701;  // art 4127: kind 1
  b.F.PlaceArtMarks(1, 1);
  EXPECT_EQ(b.F.Cell(10, 10).ArtMarks[0], 1);
  EXPECT_EQ(b.F.Cell(12, 12).ArtMarks[0], 1);
  EXPECT_EQ(b.F.Cell(10, 8).ArtMarks[0], 1);
  DZReceiveMessage(211, MoveBody(2002, 10, 13));
  for (auto cell : {std::pair<int, int>{10, 10}, {10, 8}, {9, 9}, {11, 11}, {12, 12}})
    EXPECT_EQ(b.F.Cell(cell.first, cell.second).ArtMarks[0], 0) << cell.first << "," << cell.second;
  for (auto cell : {std::pair<int, int>{10, 13}, {10, 11}, {9, 12}, {11, 14}, {12, 15}})
    EXPECT_EQ(b.F.Cell(cell.first, cell.second).ArtMarks[0], 1) << cell.first << "," << cell.second;
  // A fighter of another camp keeps its marks where they are.
  other.FCamp = 2;
  DZReceiveMessage(211, MoveBody(2002, 10, 15));
  EXPECT_EQ(b.F.Cell(10, 13).ArtMarks[0], 1);
  // A code of no mark kind ends the message there.
  other.FCamp = 1;
  other.FPlacedCode = 500001;
  DZReceiveMessage(211, MoveBody(2002, 10, 16));
  EXPECT_EQ(b.F.Cell(10, 13).ArtMarks[0], 1);
  EXPECT_EQ(other.FCellY, 16);  // the move itself came first
}

TEST(BattleMoves, ArtMarksAtTheGridEdgeRecordOnlyCellsOnIt) {
  MoveBattle b;
  Human& other = b.F.FFighters1[1];
  other.FCellX = 0;
  other.FCellY = 0;
  other.FPlacedCode = 412701;
  b.F.Cell(0, 0).ArtMarks[0] = 3;  // another fighter's mark stays counted
  b.F.PlaceArtMarks(1, 1);
  EXPECT_EQ(b.F.Cell(0, 0).ArtMarks[0], 4);
  EXPECT_EQ(b.F.Cell(1, 1).ArtMarks[0], 1);
  EXPECT_EQ(b.F.Cell(2, 2).ArtMarks[0], 1);
  b.F.ClearArtMarks(1);
  EXPECT_EQ(b.F.Cell(0, 0).ArtMarks[0], 3);
  EXPECT_EQ(b.F.Cell(1, 1).ArtMarks[0], 0);
  EXPECT_EQ(b.F.Cell(2, 2).ArtMarks[0], 0);
  EXPECT_EQ(other.FPlacedCode, 0);
  b.F.ClearArtMarks(1);  // nothing placed: nothing lowered
  EXPECT_EQ(b.F.Cell(0, 0).ArtMarks[0], 3);
}

TEST(BattleMoves, ABlockedPathIsRefilledWithTheMoversCampNotItsList) {
  // A player of camp 2 stands in list 1. An enemy of camp 1 blocks the
  // straight line, a camp-mate stands beside it.
  MoveBattle b;
  Human& mover = b.F.FFighters1[1];
  b.F.ReleaseCells(1, 10, 0, 1, 10);
  mover.FCamp = 2;
  b.F.OccupyCells(1, 10, 0, 2, 10);
  b.Battle.CampOne(2, 3003, 10, 12).FCharId = 3003;
  b.F.OccupyCells(1, 10, 0, 1, 12);
  b.Battle.CampTwo(1, CampTwoId(1, 8), 11, 12).FCharId = 8;
  b.F.OccupyCells(1, 11, 0, 2, 12);
  // The line from (11, 15) is blocked by the enemy after the free (11, 14).
  DZReceiveMessage(211, MoveBody(2002, 11, 15));
  // The field is filled again around that free cell, which ends the path;
  // it counts the enemy as crowd and lets the camp-mate's cell through.
  EXPECT_EQ(mover.FPath[mover.FPathIndex][1], 11);
  EXPECT_EQ(mover.FPath[mover.FPathIndex][0], 14);
  EXPECT_EQ(b.F.Cell(11, 14).FStepDist, 99);
  EXPECT_GE(b.F.Cell(10, 12).FEnemyCrowd, 99);
  EXPECT_LT(b.F.Cell(11, 12).FEnemyCrowd, 99);
  EXPECT_LT(b.F.Cell(11, 12).FStepDist, 99);
}
