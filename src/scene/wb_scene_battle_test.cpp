// The battle set-up: the request values by where the own man stands, the
// battle state from the two forms of the start message and the scripted
// battles' name records.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "engine/wb_file.h"
#include "scene/Mirt_EventClass.h"
#include "scene/Mirt_EventObj.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/TVW_Scene.h"
#include "scene/wb_scene.h"
#include "shell/tables/npc_table.h"
#include "shell/wb_stage.h"
#include "testkit/battle_files.h"
#include "testkit/battle_setup_fixture.h"
#include "testkit/data_folder.h"
#include "testkit/effect_fixture.h"
#include "testkit/own_man.h"
#include "testkit/own_ship_fixture.h"
#include "world/wb_hunter.h"
#include "world/wb_party.h"

namespace {

TEST_F(BattleSetUp, TheGroundOfARequestFollowsWhereTheOwnManStands) {
  // A scene map: the nearest battle field (field 3) of map 1201.
  SceneHandle = std::make_unique<TVW_SceneHandle>();
  SceneHandle->FBattleFields.resize(4);
  const int16_t corners[4][2] = {{400, 400}, {300, 0}, {0, 300}, {90, 110}};
  for (int i = 0; i < 4; ++i) {
    SceneHandle->FBattleFields[size_t(i)].X1 = corners[i][0];
    SceneHandle->FBattleFields[size_t(i)].Y1 = corners[i][1];
  }
  SceneHandle->FBattleFieldCount = 4;
  int32_t target = 5;
  SceneCtrl->PrepareBattle(target, 1, 7, 0, 1, 1);
  EXPECT_EQ(target, 100000005);
  EXPECT_EQ(DZ->FBattleKind, 1);
  EXPECT_EQ(DZ->FBattleNumber, 120103);
  EXPECT_EQ(DZ->FReqFlag, 1);
  EXPECT_EQ(DZ->FReqOption, 7);
  EXPECT_EQ(DZ->FReqTargetIsPlayer, 0);
  EXPECT_EQ(DZ->FReqSubKind, 1);
  EXPECT_EQ(DZ->FReqMode, 1);
  EXPECT_LT(DZ->FBattleSeed, 113465536);
  // A player target keeps its id; a headquarters map is its own ground.
  SceneCtrl->FSceneMode = TSceneMode::HqMap;
  SceneCtrl->FMapNo = 9605;
  target = 5;
  SceneCtrl->PrepareBattle(target, 1, 1, 1, 0, 1);
  EXPECT_EQ(target, 5);
  EXPECT_EQ(DZ->FBattleKind, 5);
  EXPECT_EQ(DZ->FBattleNumber, 9605);
  // Map 1801 is the sea ground whatever the mode.
  SceneCtrl->FMapNo = 1801;
  SceneCtrl->PrepareBattle(target, 1, 1, 1, 0, 1);
  EXPECT_EQ(DZ->FBattleKind, 8);
  EXPECT_EQ(DZ->FBattleNumber, 990200);
}

TEST_F(BattleSetUp, AScriptedBattleAtSeaTakesTheCaptainsShip) {
  SceneCtrl->FSceneMode = TSceneMode::HqMap;
  SceneCtrl->FMapNo = 9805;
  PutOwnShip(44, 1, 0, 0);
  struct Case {
    uint8_t Kind;
    int32_t Ground;
  };
  for (const Case c : {Case{2, 990300}, Case{1, 990300}, Case{3, 990200}}) {
    SetOwnShipKind(c.Kind);
    SceneCtrl->PrepareScriptBattle(1, 1, 0, 0, 0);
    EXPECT_EQ(DZ->FBattleKind, 8);
    EXPECT_EQ(DZ->FBattleNumber, c.Ground) << int(c.Kind);
  }
  // Map 9852 without a ship manager keeps the ground of the mode.
  FreeBoatManager();
  SceneCtrl->FMapNo = 9852;
  SceneCtrl->PrepareScriptBattle(1, 1, 0, 0, 0);
  EXPECT_EQ(DZ->FBattleKind, 5);
  EXPECT_EQ(DZ->FBattleNumber, 9852);
}

TEST_F(BattleSetUp, TheStageControllersBattlePiecesStandOnTheGrid) {
  StageCtrl->FBattlePieces[1] = {11, 5, 6};
  StageCtrl->FBattlePieces[3] = {12, 251, 1};  // beyond the grid: left out
  ASSERT_TRUE(Start(11, 999912));
  EXPECT_EQ(DZ_Fight->Cell(6, 5).FPiece, 11);
  EXPECT_EQ(DZ_Fight->FManyPieces, 0);
  StageCtrl->FBattlePieces[4] = {13, 7, 8};
  ASSERT_TRUE(Start(11, 999912));
  EXPECT_EQ(DZ_Fight->Cell(8, 7).FPiece, 13);
  EXPECT_EQ(DZ_Fight->FManyPieces, 1);
}

TEST_F(BattleSetUp, TheOpponentOfABattleOnTheMapGround) {
  NpcTableA[201].Name.Assign(GB("野狼"));
  MirtObjArray->Objects[5].Name = GB("石像");
  struct Case {
    int32_t BattleNo;
    uint16_t Object;
    uint8_t SideMode, Type;
    int32_t Groups;
    std::string Name;
  };
  const Case cases[] = {
      {300201, 0, 0, 0, 1, GB("野狼")}, {201, 5, 2, 0, 1, GB("石像")},
      {12345, 0, 0, 0, 1, ""},          // no NPC row 12345
      {201, 0, 1, 0, 0, ""},            // the map flag sets no opponent up
      {201, 0, 0, 5, 0, ""}, {201, 0, 0, 6, 0, ""}, {201, 0, 0, 8, 0, ""},
  };
  for (const Case& c : cases) {
    DZ_Fight->FGroupCount = 0;
    ASSERT_TRUE(Start(1, 120200, c.BattleNo, c.Object, c.SideMode, c.Type));
    ASSERT_EQ(DZ_Fight->FGroupCount, c.Groups) << c.BattleNo;
    if (!c.Groups) continue;
    const TNpcGroupRd& group = DZ_Fight->FGroups[0];
    EXPECT_EQ(group.FNpcCode, c.BattleNo % 100000);
    EXPECT_EQ(group.FEventObjNo, c.Object);
    EXPECT_EQ(group.FCustomNames.Str(), c.Name) << c.BattleNo;
    EXPECT_EQ(group.FMemberCount, 1);
    EXPECT_EQ(DZ_Fight->FSpawnCount, 1);
  }
  // The start values and the end rules.
  EXPECT_EQ(DZ_Fight->FHostFlag, 1);
  EXPECT_EQ(DZ_Fight->FOwnSide, 2);
  EXPECT_EQ(DZ_Fight->FSeed, 77);
  EXPECT_EQ(DZ_Fight->FEndRules[1][0], 1);
  EXPECT_EQ(DZ_Fight->FEndRules[0][1], 1);
  EXPECT_EQ(DZ_Fight->FEndRules[0][16], 9);
  // An object beyond the map's 3200 is refused and fills nothing.
  DZ_Fight->FBattleId = 1;
  EXPECT_FALSE(Start(1, 120200, 201, 3200));
  EXPECT_EQ(DZ_Fight->FBattleId, 1);
}

// A 26-byte fighter entry of a scripted battle: number, the name as a short
// string of 20 (length byte, 20 characters), level, count and a spare byte.
// The bytes past the name's length are not zero, as in a reused record.
std::string FighterEntry(uint16_t No, const char* Name, uint8_t Count, uint8_t Level = 9) {
  std::string entry(26, 'x');
  entry[0] = char(No & 0xFF);
  entry[1] = char(No >> 8);
  entry[2] = char(std::strlen(Name));
  std::memcpy(&entry[3], Name, std::strlen(Name));
  entry[23] = char(Level);
  entry[24] = char(Count);
  entry[25] = '\0';
  return entry;
}

// A 15-byte condition entry: type, int16 at 1, int32 at 3, 7 and 11.
std::string SideEntry(uint8_t Type, int16_t Word, int32_t A, int32_t B = 0, int32_t C = 0) {
  std::string entry(15, '\0');
  entry[0] = char(Type);
  std::memcpy(&entry[1], &Word, 2);
  std::memcpy(&entry[3], &A, 4);
  std::memcpy(&entry[7], &B, 4);
  std::memcpy(&entry[11], &C, 4);
  return entry;
}

TEST_F(BattleSetUp, AnEventBattleTakesItsFightersRulesAndFollowUps) {
  TMirt_Effect row = Row(2);
  TMirt_War& war = row.FBattle;
  war.FGroundFlag = 1;
  war.FGround1 = 4;
  war.FGround2 = 6;
  war.FFighters = {FighterEntry(201, "wolf", 3), FighterEntry(202, "bear of the northern", 2, 4)};
  war.FNamesA = {SideEntry(2, 0, 300), SideEntry(2, 0, 70000)};
  war.FNamesB = {SideEntry(4, 0, 0, 10, 20), SideEntry(5, 33, 500), SideEntry(2, 0, 256)};
  const int32_t n = AddRow(1, row);
  EventPack->Effects.At(n)->FBattle.WinEvent = 8;
  // A beginner alone fights the first entry only.
  OwnRole->FBattleExpLow = 100;
  ASSERT_TRUE(SceneCtrl->SetupEventBattle(55, uint16_t(n), 77, 2, 2, 120200, 1, 9, 0, 0));
  EXPECT_EQ(DZ_Fight->FGroupCount, 1);
  EXPECT_EQ(DZ_Fight->FSpawnCount, 1);
  EXPECT_EQ(DZ_Fight->FGroups[0].FCustomNames.Str(), "wolf");
  EXPECT_EQ(DZ_Fight->FHostFlag, 0) << "only 1 makes this client the host";
  EXPECT_EQ(DZ_Fight->FEventBattleNo, n);
  EXPECT_EQ(DZ_Fight->FGround1, 4);
  EXPECT_EQ(DZ_Fight->FGround2, 6);
  // Side A: the time limit 300 (70000 does not fit and is left out).
  EXPECT_EQ(DZ_Fight->FEndRules[0][5] | DZ_Fight->FEndRules[0][6] << 8, 300);
  EXPECT_EQ(DZ_Fight->FEndRules[0][16], 9);
  // Side B: the goal cell, the hurt kind and life; 256 is no byte.
  EXPECT_EQ(DZ_Fight->FEndRules[1][0], 1);
  EXPECT_EQ(DZ_Fight->FEndRules[1][7], 10);
  EXPECT_EQ(DZ_Fight->FEndRules[1][8], 20);
  EXPECT_EQ(DZ_Fight->FEndRules[1][10], 33);
  EXPECT_EQ(DZ_Fight->FEndRules[1][12] | DZ_Fight->FEndRules[1][13] << 8, 500);
  EXPECT_EQ(DZ_Fight->FEndRules[1][4], 0);
  // The won event follows: busy until it is answered.
  EXPECT_EQ(EventPack->FWinEvent, 8);
  EXPECT_EQ(EventPack->FWaitResult, 1);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{"$\x05\x02"});
  // Experienced, or in a team with members: every entry.
  OwnRole->FBattleExpLow = 600;
  ASSERT_TRUE(SceneCtrl->SetupEventBattle(55, uint16_t(n), 77, 2, 1, 120200, 1, 9, 0, 0));
  EXPECT_EQ(DZ_Fight->FGroupCount, 2);
  EXPECT_EQ(DZ_Fight->FSpawnCount, 5);
  EXPECT_EQ(DZ_Fight->FGroups[1].FCustomNames.Str(), "bear of the northern") << "all 20 characters";
  EXPECT_EQ(DZ_Fight->FGroups[1].FByte, 4);
  EXPECT_EQ(DZ_Fight->FGroups[1].FMemberCount, 2);
  EXPECT_EQ(DZ_Fight->FHostFlag, 1);
  // A member who is not the leader keeps the flag clear and says nothing.
  TakeRequests();
  PutTeam(7, {1001});
  ASSERT_TRUE(SceneCtrl->SetupEventBattle(55, uint16_t(n), 77, 2, 1, 120200, 1, 9, 0, 0));
  EXPECT_EQ(EventPack->FWaitResult, 0);
  EXPECT_TRUE(TakeRequests().empty());
  // Battle type 6 on an event map ends free; a row at 3200 is refused.
  ASSERT_TRUE(SceneCtrl->SetupEventBattle(55, uint16_t(n), 77, 2, 1, 5650, 1, 9, 6, 0));
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{"$\x05\x01"});
  EXPECT_FALSE(SceneCtrl->SetupEventBattle(55, 3200, 77, 2, 1, 120200, 1, 9, 0, 0));
}

TEST_F(BattleSetUp, NameRecordsComeFromLimByTheFilesName) {
  std::string full(52, '\0'), shortEntry(30, '\x07');
  full[0] = 1;
  full[51] = 9;
  WriteData("rol\\Lim.mrg", LimArchiveBytes({{"5601", full}, {"5602", shortEntry}}));
  LoadBattleNames(DataFolder + "\\rol\\5601.xxx");
  EXPECT_EQ(DZ->FBattleNames[0][0], 1);
  EXPECT_EQ(DZ->FBattleNames[1][25], 9);
  // A short entry gives its 30 bytes and leaves the rest.
  LoadBattleNames("a.b\\c\\5602.xxx");
  EXPECT_EQ(DZ->FBattleNames[0][0], 7);
  EXPECT_EQ(DZ->FBattleNames[1][3], 7);
  EXPECT_EQ(DZ->FBattleNames[1][25], 9);
  // No entry: nothing changes.
  LoadBattleNames("rol\\5603.xxx");
  EXPECT_EQ(DZ->FBattleNames[0][0], 7);
  EXPECT_EQ(DZ->FDataPath, DataFolder);
}

TEST_F(BattleSetUp, AScriptedBattleOfAFixedMapTakesItsSideFromTheNames) {
  std::string names(52, '\0');
  names[0] = 1;
  WriteData("rol\\Lim.mrg", LimArchiveBytes({{"5601", names}}));
  struct Case {
    int32_t Battle;
    uint8_t SideA, SideB;
  };
  // A battle without an entry keeps the records of the one before.
  for (const Case c : {Case{5700, 0, 1}, Case{5601, 1, 3}, Case{5702, 1, 3}, Case{55012, 1, 3}}) {
    TMirt_Effect row = Row(2);
    row.FBattle.FBattleId = c.Battle;
    const int32_t n = AddRow(1, row);
    SceneCtrl->StartScriptBattle(n, 0, 0, 0, 0);
    EXPECT_EQ(DZ->FBattleKind, 3);
    EXPECT_EQ(DZ->FBattleNumber, c.Battle);
    EXPECT_EQ(DZ->FReqSubKind, c.SideA) << c.Battle;
    EXPECT_EQ(DZ->FReqMode, c.SideB) << c.Battle;
  }
  // The creature of an event object of type 3 is the battle's target.
  MirtObjArray->Objects[2].ObjType = 3;
  HunterManager = std::make_unique<Twb_HunterManager>();
  HunterManager->FCaughtId = 0x0102;
  TakeRequests();
  SceneCtrl->StartScriptBattle(0, 0, 0, 0, 2);
  HunterManager.reset();
  const std::vector<std::string> sent = TakeRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][7], 2) << "target kind 2";
  EXPECT_EQ(sent[0].substr(sent[0].size() - 2), "\x02\x01");
}

}  // namespace
