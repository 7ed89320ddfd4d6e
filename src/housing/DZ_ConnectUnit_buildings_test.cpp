// The messages of items on cells (228, 232), of headquarters buildings
// (235, 240-243) and of battle objects (250, 251).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_ZoneUnit.h"
#include "housing/KDraw.h"
#include "platform/gb_text.h"
#include "shell/tables/item_table.h"
#include "shell/tables/npc_table.h"
#include "testkit/battle_fixture.h"
#include "testkit/chat_window.h"
#include "testkit/world_bodies.h"

namespace {

// A headquarters battle of kind Kind on map Map (grid 0..100 on the map, cost
// 5 everywhere), the headquarters list and the notice ticker.
struct HqMessages : ::testing::Test {
  std::unique_ptr<BattleFixture> Battle;
  void Start(uint8_t Kind, int32_t Map) {
    Battle.reset();
    Battle = std::make_unique<BattleFixture>(Kind, Map);
    F().FMapId = Map;
    F().FGridMax = 100;
    for (int x = 0; x <= 100; ++x)
      for (int y = 0; y <= 100; ++y) {
        F().FTerrain[x][y][0] = 1;
        F().FTerrain[x][y][3] = 5;
      }
  }
  void SetUp() override {
    HqBuildings = std::make_unique<TMirt_KBuildingNPC>();
    HqLayout = std::make_unique<TMirt_KDraw>();
    MakeChatWindow();
    Start(5, 9603);
  }
  void TearDown() override {
    Battle.reset();
    HqBuildings.reset();
    HqLayout.reset();
    FreeChatWindow();
    ItemTable[0] = TItemRecord();
    ItemTable[7] = TItemRecord();
    ItemCodeMap[40421] = 0;
    NpcIdMap[50021] = NpcIdMap[50023] = 0;
    NpcTableA[3] = TNpcRecord();
  }
  TDZ_Fight& F() { return Battle->Fight(); }
  // A building record in use at Index with its own id.
  BuildingRd& Building(int32_t Index, uint16_t Kind, uint16_t X, uint16_t Y, int32_t W, int32_t H) {
    BuildingRd& b = F().FBuildings[Index];
    b.Present = 1;
    b.Kind = Kind;
    b.Serial = 7;
    b.Id = 200000000 + 100000 * Index + 7;
    b.X = X;
    b.Y = Y;
    b.Width = W;
    b.Height = H;
    b.Hp = 35;
    F().FBuildingCount = std::max(F().FBuildingCount, Index + 1);
    return b;
  }
  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    for (const auto& n : QueuedNotices()) out.push_back(n.Text);
    return out;
  }
};

std::string Entry(int32_t Id, uint8_t Value) { return BodyBuilder().I32(Id).U8(Value).Text(); }

}  // namespace

TEST_F(HqMessages, ZoneListReloadsByMapWithOwnerAndHealth) {
  Start(5, 9705);
  auto& zone = HqBuildings->ZoneLists[10];
  zone[0] = BuildingRecord{45023, 103, 20, 20, 0, 0, 2, 2, 0};
  zone[1] = BuildingRecord{45001, 1, 30, 30, 0, 2, 1, 1, 0};  // destroyed in the list
  HqBuildings->ZoneCounts[10] = 2;
  // The footprint the battle's set-up laid (the list reloads keep it).
  BuildingRd& ruin = Building(1, 45001, 30, 30, 1, 1);
  ruin.Present = 0;
  DZReceiveMessage(240, BodyBuilder().U8(2).Bytes(Entry(200000103, 10)).Bytes(Entry(200100001, 0)).Text());
  EXPECT_EQ(F().FBuildingCount, 2);
  const BuildingRd& tower = F().FBuildings[0];
  EXPECT_EQ(tower.Kind, 45023);
  EXPECT_EQ(tower.Camp, 2);
  EXPECT_EQ(tower.Hp, 10);
  EXPECT_EQ(HqBuildings->ZoneLists[0][0].State, 4);  // the heavy damage picture
  EXPECT_EQ(F().FBuildings[1].State, 2);
  EXPECT_EQ(F().FTerrain[30][30][3], 1);
  EXPECT_EQ(F().FCampsDirty, 1);
  // Any other map: nothing at all.
  Start(5, 9614);
  DZReceiveMessage(240, BodyBuilder().U8(2).Bytes(Entry(200000103, 10)).Text());
  EXPECT_EQ(F().FBuildingCount, 0);
}

TEST_F(HqMessages, HealthDestroysTowersButLeavesTrapsStanding) {
  BuildingRd& tower = Building(0, 45023, 20, 20, 2, 2);
  BuildingRd& trap = Building(1, 46001, 30, 30, 1, 1);
  F().FTowerCount = 0;
  DZReceiveMessage(242, Entry(trap.Id, 0) + Entry(tower.Id, 0));
  EXPECT_EQ(trap.ShotState, 2);
  EXPECT_EQ(trap.State, 0);
  EXPECT_EQ(F().FTerrain[30][30][3], 5);
  EXPECT_EQ(tower.State, 2);
  EXPECT_EQ(F().FTowerCount, 0);
  EXPECT_EQ(F().FTerrain[19][19][3], 1);
  EXPECT_EQ(HqBuildings->ZoneLists[0][0].State, 2);
  // An id that is not the record's changes nothing; a shot answer needs
  // only the record in use.
  BuildingRd& other = Building(2, 45024, 40, 40, 1, 1);
  DZReceiveMessage(242, Entry(other.Id + 1, 0));
  EXPECT_EQ(other.Hp, 35);
  DZReceiveMessage(243, BodyBuilder().I32(other.Id + 1).U8(0).U8(12).U8(13).Text());
  EXPECT_EQ(other.TargetX, 12);
  EXPECT_EQ(other.TargetY, 13);
  // An index beyond the records ends the message.
  DZReceiveMessage(242, Entry(200000000 + 100000 * 1600, 0));
  DZReceiveMessage(241, BodyBuilder().U16(40000).Text());
  EXPECT_EQ(F().FLinkedBuildingNo, 40000);
}

TEST_F(HqMessages, HostFlagResetsShotsAndCampTwoTargets) {
  Building(0, 45023, 20, 20, 1, 1).ShotState = 2;
  Human& c = Battle->CampTwo(0, 100000001, 50, 50);
  c.FTargetIndex = 4;
  c.FTargetMode = 2;
  c.FAction = 3;
  DZReceiveMessage(235, std::string(1, '\x01'));
  EXPECT_EQ(F().FHostFlag, 1);
  EXPECT_EQ(F().FBuildings[0].ShotState, 0);
  EXPECT_EQ(c.FTargetIndex, -1);
  EXPECT_EQ(c.FTargetMode, 0);
  EXPECT_EQ(c.FAction, 0);
  DZReceiveMessage(235, std::string(1, '\x02'));
  EXPECT_EQ(F().FHostFlag, 0);
}

TEST_F(HqMessages, ObjectsAreSetAndLoseLife) {
  Start(8, 990000);
  NpcIdMap[50021] = 3;
  NpcTableA[3].Int37 = 100;
  ObjectRd& gate = F().FObjects[2];
  gate.ObjPresent = 1;
  gate.ObjKind = 107;
  gate.ObjNpcRow = 3;
  gate.ObjId = 200200000 + 50021;
  SetObjectFootprint(2, 20, 32, 3, 2);
  ObjectRd& post = F().FObjects[3];
  post.ObjPresent = 1;
  post.ObjKind = 201;
  post.ObjNpcRow = 3;
  post.ObjId = 200300000 + 50023;
  SetObjectFootprint(3, 50, 50, 1, 1);
  DZReceiveMessage(251, Entry(gate.ObjId, 50));
  EXPECT_EQ(gate.ObjState, 1);
  EXPECT_EQ(gate.ObjLife, 50);
  DZReceiveMessage(251, Entry(gate.ObjId, 0) + Entry(post.ObjId, 0));
  EXPECT_EQ(gate.ObjState, 2);
  EXPECT_EQ(F().FGateDown, 1);
  EXPECT_EQ(F().FTerrain[18][31][3], 99);  // the gate's footprint is kept
  EXPECT_EQ(F().FTerrain[50][50][3], 1);
  // 250 sets without comparing ids; life 0 is destroyed, cells untouched.
  DZReceiveMessage(250, BodyBuilder().I32(200500000).U8(2).U8(0).Text());
  EXPECT_EQ(F().FObjects[5].ObjPresent, 1);
  EXPECT_EQ(F().FObjects[5].ObjState, 2);
  EXPECT_EQ(F().FObjects[5].ObjMark, 2);
  EXPECT_EQ(F().FCampsDirty, 1);
}

TEST_F(HqMessages, ItemsOnCellsAndTheirPickUp) {
  ItemTable[7].FullCharges = 3;
  ItemTable[7].Name.Assign(GB("守护神"));
  ItemTable[0].Name.Assign(GB("未知"));
  ItemCodeMap[40421] = 7;
  DZReceiveMessage(228, BodyBuilder().U8(10).U8(11).U16(40421).U8(12).U8(13).U16(5).Text());
  EXPECT_EQ(F().Cell(10, 11).ObjectKind, 40421);
  EXPECT_EQ(F().Cell(10, 11).ObjectCharges, 3);
  EXPECT_EQ(F().FObjectiveCellX, 10);
  EXPECT_EQ(F().FObjectiveCellY, 11);
  EXPECT_EQ(F().FCellItemsChanged, 1);
  // Code 0 empties the cell; a cell above 250 ends the list there.
  F().FCellItemsChanged = 0;
  DZReceiveMessage(228, BodyBuilder().U8(12).U8(13).U16(0).U8(251).U8(1).U16(5).Text());
  EXPECT_EQ(F().Cell(12, 13).ObjectKind, 0);
  EXPECT_EQ(F().FCellItemsChanged, 0);
  // Another player's pick-up outside kinds 11 and 13: no notice, cell empty.
  Human& other = Battle->CampOne(1, 2002, 10, 11);
  other.FName.Set("Tom");
  DZReceiveMessage(232, BodyBuilder().I32(2002).U8(10).U8(11).Text());
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(F().Cell(10, 11).ObjectKind, 0);
  EXPECT_EQ(F().FObjectiveCellX, 0);
  // Kind 11: a guardian names who took it; an empty cell the unknown row.
  F().FBattleKind = 11;
  F().Cell(10, 11).ObjectKind = 40421;
  DZReceiveMessage(232, BodyBuilder().I32(2002).U8(10).U8(11).Text());
  DZReceiveMessage(232, BodyBuilder().I32(2002).U8(10).U8(11).Text());
  DZReceiveMessage(232, BodyBuilder().I32(9999).U8(10).U8(11).Text());  // no such fighter
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Tom " + GB("捡到 守护神"), GB("捡到未知")}));
}
