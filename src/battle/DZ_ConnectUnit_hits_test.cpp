// The target list requests 216/223, 246, 242, 241 and 243.
#include <gtest/gtest.h>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/battle_test_support.h"
#include "net/wb_msgsender.h"
#include "role/wb_role.h"
#include "testkit/battle_fixture.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/wire_frames.h"

namespace {

// Builds the expected bytes from the same mask as the request, so it must be called while the
// battle under test is the current one.
std::string Masked(int32_t V) { return Le4(int32_t(uint32_t(V) ^ DZFieldMask())); }

// Keeps a battle with the own fighter at (5, 5) and a queue of built requests. Own points into the
// current battle, so Start sets it again each time it replaces the battle.
struct HitLists : ::testing::Test {
  ScopedRequestBuilder Requests;
  std::unique_ptr<BattleFixture> Battle;
  Human* Own = nullptr;
  void SetUp() override {
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = kOwnId;
    // These marks are global and may be left over from another test; a set one could silence 216
    // or 223.
    DZActionTooSoon = false;
    DZActionStamped = false;
    Start(1);
  }
  void TearDown() override {
    Battle.reset();
    OwnRole.reset();
  }
  void Start(uint8_t Kind) {
    // Destroys the old battle first; assigning alone would build the new one while the old still
    // exists.
    Battle.reset();
    Battle = std::make_unique<BattleFixture>(Kind, 0, std::vector<std::string>(12, "............"));
    // Highest index of the 12 by 12 map; the reach test refuses cells beyond it.
    F().FGridMax = 11;
    Own = &Battle->CampOne(0, kOwnId, 5, 5);
    // A plain attack aimed at (6, 5), area level 0: that cell alone.
    Own->FAction = 3;
    Own->FTargetX = Own->FThirdX = 6;
    Own->FTargetY = Own->FThirdY = 5;
  }
  TDZ_Fight& F() { return Battle->Fight(); }
  // Fighters on the aimed cell, merged, the cell marked by the own action.
  void Hit(std::initializer_list<Human*> Targets) {
    for (Human* t : Targets) {
      t->FCellX = 6;
      t->FCellY = 5;
    }
    // The requests walk the merged list, so it is rebuilt after the targets are placed. The cell
    // mark is needed as well: for the own fighter the geometry alone is not enough.
    F().MergeActorLists();
    F().Cell(6, 5).InEffectArea = 1;
  }
  // Empties the queue, so each check sees just what was sent since the last one.
  std::vector<std::string> Sent() {
    std::vector<std::string> sent = Requests.Queued();
    Requests.Clear();
    return sent;
  }
};

}  // namespace

TEST_F(HitLists, FightersHitAreListedMaskedAndOwnCampCompanionsOnlyCounted) {
  Human& creature = Battle->CampTwo(0, 100000201, 6, 5);
  Human& proxy = Battle->CampTwo(1, 100100202, 6, 5);
  proxy.FCharId = 38179;  // another camp's companion enters its owner
  proxy.FLinkId = 4004;
  Hit({&creature, &proxy});
  const uint8_t s = DZSessionValue();
  DZSendRequest(223, 0, 0);
  std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // DF is 223. Behind it come the masked own id and the count of 2, hidden with the session byte.
  EXPECT_EQ(sent[0].substr(0, 6), "\xDF" + Masked(kOwnId) + char(2 ^ s));
  EXPECT_EQ(sent[0].substr(6, 8), Masked(100000201) + Masked(4004));
  // Code, masked id and count (5), two entries (8), sequence (4), session byte (1).
  EXPECT_EQ(sent[0].size(), 1u + 5 + 8 + 4 + 1);
  EXPECT_EQ(uint8_t(sent[0].back()), s);
  // Healing reaches the own camp: its companion is counted without an entry.
  Human& ally = Battle->CampOne(1, 3003, 6, 5);
  // The companion now shares the healer's camp while the creature is in camp 3. So two are
  // counted, the ally and the companion, but the ally alone has an entry.
  proxy.FCamp = 1;
  creature.FCamp = 3;
  Own->FAction = 6;
  Hit({&ally});
  DZSendRequest(223, 0, 0);
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(uint8_t(sent[0][5]), 2 ^ s);
  EXPECT_EQ(sent[0].substr(6, 4), Masked(3003));
  EXPECT_EQ(sent[0].size(), 1u + 5 + 4 + 4 + 1);
  // Waiting while the too-soon mark is set; nothing in kinds 15 and 19.
  DZActionTooSoon = true;
  DZSendRequest(216, 0, 0);
  EXPECT_TRUE(Sent().empty());
  DZActionTooSoon = false;
  for (uint8_t kind : {15, 19}) {
    F().FBattleKind = kind;
    DZSendRequest(223, 0, 0);
    EXPECT_TRUE(Sent().empty()) << int(kind);
  }
}

TEST_F(HitLists, AGunInTheOwnHandSetsItsRangeLevelBeforeTheHitsAreTaken) {
  const struct {
    uint16_t Weapon;
    uint8_t Range, Action;
  } cases[] = {
      {14901, 2, 3}, {14904, 11, 3}, {14906, 12, 3}, {14907, 2, 6},
      {14908, 12, 3}, {14909, 11, 3}, {14911, 11, 3},
      {14900, 9, 3}, {14912, 9, 3},  // no firearms: the range stays
  };
  for (const auto& c : cases) {
    Own->FWeaponId = c.Weapon;
    // 9 is a marker: it survives for 14900 and 14912 and is replaced for the weapons between them.
    Own->FRangeLevel = 9;
    // Set again on each pass because weapon 14907 turns the action into 6, which would carry over
    // to the next case.
    Own->FAction = 3;
    DZSendRequest(223, 0, 0);
    Sent();
    EXPECT_EQ(Own->FRangeLevel, c.Range) << c.Weapon;
    EXPECT_EQ(Own->FAction, c.Action) << c.Weapon;
  }
}

TEST_F(HitLists, ObjectsStopAfterSixAndTowersListOne) {
  Own->FCamp = 1;
  F().FObjectCount = 8;
  for (int32_t i = 0; i < 8; ++i) {
    ObjectRd& o = F().FObjects[i];
    o.ObjPresent = 1;
    o.ObjId = 500 + i;
    o.ObjInArea = 1;
    o.ObjMark = 2;
  }
  // With the first object out, 501 to 506 fill the six places and 507 is left over, although it
  // lies in the area too.
  F().FObjects[0].ObjState = 2;  // destroyed
  DZSendRequest(246, 0, 0);
  std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // Code byte, the nine bytes of the header and six ids; the first id therefore starts at offset
  // 10.
  ASSERT_EQ(sent[0].size(), 1u + 9 + 6 * 4);
  EXPECT_EQ(sent[0].substr(10, 4), Le4(501));
  // A tower (mode 3) lists the first fighter on its target cell only.
  Start(2);
  Human& a = Battle->CampTwo(0, 100000201, 7, 7);
  // Shares the cell with a but comes later in the merged list, so it must not be reported.
  Human& b = Battle->CampTwo(1, 100100202, 7, 7);
  (void)b;
  F().MergeActorLists();
  F().FBuildingCount = 1;
  BuildingRd& tower = F().FBuildings[0];
  tower.Present = 1;
  tower.Kind = 46001;
  tower.Id = 77;
  // Any shot state from 2 to 5 would do; outside that range the request would carry no fighter.
  tower.ShotState = 3;
  tower.Camp = 1;
  tower.TargetX = tower.TargetY = 7;
  DZSendRequest(241, 3, 0);
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 5), "\xF1" + Le4(77));
  // Compares everything behind the header, so a second id would fail the test.
  EXPECT_EQ(sent[0].substr(10), Le4(a.FId));
  // 243 in kind 12 carries nothing; elsewhere the building's state bytes.
  DZSendRequest(243, 3, 0);
  // The bytes after the id are shot state 3 and the target cell (7, 7).
  EXPECT_EQ(Sent(), std::vector<std::string>{"\xF3" + Le4(77) + char(3) + char(7) + char(7)});
  F().FBattleKind = 12;
  DZSendRequest(243, 3, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{"\xF3"});
}
