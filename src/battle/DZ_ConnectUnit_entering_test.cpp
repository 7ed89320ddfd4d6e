// Computer-controlled fighters and mercenaries entering (233, 234) and
// their behaviour modes and levels changing (247, 248).
#include <gtest/gtest.h>

#include "battle/DZ_AiUnit.h"
#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/battle_test_support.h"
#include "world/pets.h"
#include "platform/app.h"
#include "role/wb_role.h"
#include "shell/tables/npc_table.h"
#include "testkit/battle_bodies.h"
#include "testkit/npc_battle.h"
#include "testkit/own_man.h"
#include "world/wb_man.h"

namespace {

using B = TNpcBehaviour;

// Keeps the low eight bits of V, so Byte(255) is the single byte FF whether char is signed or not.
std::string Byte(int V) { return std::string(1, char(V)); }
// Low byte first, the order DZReadWord16 takes: Word(300) gives 2C 01.
std::string Word(int V) { return Byte(V & 0xFF) + Byte(V >> 8); }

// One 233 entry of 18 bytes. The fixed 3 and 4 after the facing come back as FState and FMoveRange
// in the first test. Life 0 stands for no life of its own: the fighter then takes the 300 of its
// table row.
std::string Enters(int32_t Id, int Camp, int X, int Y, int Facing, int32_t Owner, int32_t Life = 0) {
  return Le4(Id) + Byte(Camp) + Byte(X) + Byte(Y) + Byte(Facing) + Byte(3) + Byte(4) + Le4(Owner) + Le4(Life);
}
// One 234 entry of 17 bytes. Unlike Enters it takes no cell from the test, so the cells expected
// below come from the start-cell search.
std::string MercenaryEnters(int32_t Id, int32_t Owner, int Level, int32_t Life, int Mode) {
  return Le4(Id) + Byte(2) + Byte(5) + Le4(Owner) + Word(Level) + Le4(Life) + Byte(Mode);
}

constexpr uint16_t kKind = 7001, kHorse = 40120, kHireling = 7002;

// Gives each test a fresh battle and three kinds that lead to one table row, so a fighter of any
// of them starts out as "Wolf" unless an owner's horse or mercenary supplies the name.
struct Entering : ::testing::Test {
  void SetUp() override {
    Battle = std::make_unique<NpcBattle>();
    for (uint16_t kind : {kKind, kHorse, kHireling}) {
      TNpcRecord& row = NpcTableA[NpcBattle::NpcRow];
      // The loop fills the same row three times, so its Id ends as 7002; the three entries of
      // NpcIdMap are what lead the kinds to it.
      row.Id = kind;
      row.Name.Assign("Wolf");
      row.Int29 = 300;
      row.Int37 = 400;
      NpcIdMap[kind] = NpcBattle::NpcRow;
    }
  }
  void TearDown() override {
    // The id map is global and outlives the fixture, so the entries are zeroed to keep the kinds
    // from leaking into later tests.
    for (uint16_t kind : {kKind, kHorse, kHireling}) NpcIdMap[kind] = 0;
    Battle.reset();
    wb_Mans.reset();
  }
  TDZ_Fight& F() { return Battle->F; }
  std::unique_ptr<NpcBattle> Battle;
};

}  // namespace

TEST_F(Entering, AFighterReplacesTheRecordAndLeavesItsOldCells) {
  Human& old = Battle->Creature(4, 60001, 8, 8);
  old.FTargetIndex = 0;
  // Without this precondition the check for 0 after the message would prove nothing: the old
  // creature must really hold (8, 8) first.
  ASSERT_EQ(F().Cell(8, 8).FOccupancy[2], 99);
  // Slot 4 is already taken by id 60001, so the message has to clear that fighter's cell before it
  // fills the record anew.
  DZReceiveMessage(233, Enters(CampTwoId(4, kKind), 2, 10, 11, 2, 0));
  const Human& f = F().FFighters2[4];
  EXPECT_EQ(F().Cell(8, 8).FOccupancy[2], 0);
  EXPECT_EQ(f.FCharId, kKind);
  EXPECT_EQ(f.FLife, 300);
  EXPECT_EQ(f.FMaxLife, 400);
  EXPECT_EQ(f.FName.Str(), "Wolf");
  EXPECT_EQ(f.FCellX, 10);
  EXPECT_EQ(f.FCellY, 11);
  EXPECT_EQ(f.FState, 3);
  EXPECT_EQ(f.FMoveRange, 4);
  EXPECT_EQ(f.FTargetIndex, -1);
  EXPECT_EQ(f.FHomeX, F().Cell(10, 11).FPixelX - 81 - F().FViewX);
  // Its behaviour is set up and copied.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.FBehaviour), 32),
            std::string(reinterpret_cast<const char*>(F().FBehaviourBlocks[4]), 32));
  EXPECT_EQ(f.FBehaviour[B::SearchRange], 20);
  EXPECT_EQ(F().FCampsDirty, 1);
  // The message named its cell, so no cell report goes out; the next test has the 227 sent when a
  // cell had to be searched.
  EXPECT_TRUE(Battle->Sent().empty());
}

TEST_F(Entering, AFighterWithoutACellTakesAStartCellOfItsSideOrStays) {
  // No cell of side 2 on the map: it stays at (0, 0) and reports nothing.
  DZReceiveMessage(233, Enters(CampTwoId(1, kKind), 2, 0, 0, 0, 0));
  // Column and row 0 in the message mean that it names no cell.
  EXPECT_EQ(F().FFighters2[1].FCellX, 0);
  EXPECT_EQ(F().FFighters2[1].FCellY, 0);
  EXPECT_TRUE(Battle->Sent().empty());
  // The last index picks the layer that holds the side number. Of the two marked cells (9, 15) is
  // expected, although (12, 3) has the lower row: the lower column wins.
  F().FTerrain[12][3][1] = 2;
  F().FTerrain[9][15][1] = 2;
  DZReceiveMessage(233, Enters(CampTwoId(2, kKind), 2, 0, 0, 0, 0));
  EXPECT_EQ(F().FFighters2[2].FCellX, 9);
  EXPECT_EQ(F().FFighters2[2].FCellY, 15);
  ASSERT_EQ(Battle->SentCodes(), std::vector<int>{227});
  const std::string report = Battle->Sent()[0];
  // The reported column is at offset 5 and the row at offset 6, behind the code byte.
  EXPECT_EQ(uint8_t(report[5]), 9);
  EXPECT_EQ(uint8_t(report[6]), 15);
}

TEST_F(Entering, AHorseIsNamedAfterItsOwnersHorseAndTakesTheBodysLife) {
  // Owner 2002 exists as a man on the map, not as a fighter, so the horse's name has to come from
  // there.
  Twb_Man& man = PutOwnMan(100, 0, 0, 2002);
  man.FHorse = std::make_unique<Twb_Horse>(&man);
  man.FHorse->SetName("Blaze");
  DZReceiveMessage(233, Enters(CampTwoId(3, kHorse), 2, 4, 4, 0, 2002, 77));
  // The name comes from the owner's horse and the life from the body: 77 replaces the row's 300.
  EXPECT_EQ(F().FFighters2[3].FName.Str(), "Blaze");
  EXPECT_EQ(F().FFighters2[3].FLife, 77);
  EXPECT_EQ(F().FFighters2[3].FLinkId, 2002);
  // Nobody's horse keeps the row's name.
  DZReceiveMessage(233, Enters(CampTwoId(5, kHorse), 2, 6, 4, 0, 0, 12));
  EXPECT_EQ(F().FFighters2[5].FName.Str(), "Wolf");
}

TEST_F(Entering, AMercenarySearchesAStartCellOfItsOwnersSideAtMostTwo) {
  Human& owner = Battle->Own();
  // Camp 3 is above the highest side searched for, so the search runs for side 2 and finds (14,
  // 6), while the mercenary itself still joins camp 3.
  owner.FCamp = 3;
  F().FTerrain[14][6][1] = 2;
  Twb_Man& man = PutOwnMan(100, 0, 0, NpcBattle::OwnId);
  man.FMercenary = std::make_unique<Twb_Car>(&man);
  man.FMercenary->SetName("Hired");
  DZReceiveMessage(234, MercenaryEnters(CampTwoId(6, kHireling), NpcBattle::OwnId, 10, 900, 4));
  const Human& m = F().FFighters2[6];
  EXPECT_EQ(m.FCamp, 3);
  EXPECT_EQ(m.FCellX, 14);
  EXPECT_EQ(m.FCellY, 6);
  EXPECT_EQ(m.FMaxLife, 600);
  // The life of the body is taken as it is, even above the maximum of 600.
  EXPECT_EQ(m.FLife, 900);
  EXPECT_EQ(m.FName.Str(), "Hired");
  EXPECT_EQ(m.FOwnerIndex, 0);
  // Owner and mercenary point at each other: owner index 0 is the own fighter, and its
  // FMercenarySlot is the mercenary's slot 6.
  EXPECT_EQ(owner.FMercenarySlot, 6);
  EXPECT_EQ(m.FBehaviour[B::Passive], 1);  // mode 4
  EXPECT_EQ(Battle->SentCodes(), std::vector<int>{227});
  // Another player's mercenary reports nothing; one without an owner in
  // camp 1 gets no cell.
  Battle->ClearSent();
  Battle->Player(1, 2002, 3, 3);
  DZReceiveMessage(234, MercenaryEnters(CampTwoId(7, kHireling), 2002, 1, 10, 0));
  EXPECT_EQ(F().FFighters2[7].FOwnerIndex, 1);
  EXPECT_TRUE(Battle->Sent().empty());
  // Id 3003 has no fighter here. The record is still put in use, but with owner index -1 and no
  // cell.
  DZReceiveMessage(234, MercenaryEnters(CampTwoId(8, kHireling), 3003, 1, 10, 0));
  EXPECT_EQ(F().FFighters2[8].FPresent, 1);
  EXPECT_EQ(F().FFighters2[8].FOwnerIndex, -1);
  EXPECT_EQ(F().FFighters2[8].FCellX, 0);
}

TEST_F(Entering, ModeChangesSetTheRecordUpAgain) {
  Human& f = Battle->Creature(2, kKind, 9, 9);
  // 247 for another fighter of the same record: the mode stays, the
  // behaviour is still set up afresh.
  f.FBehaviourMode = 0;
  // A value the set-up would not leave behind, so the 1 expected below shows that the behaviour
  // was written again.
  f.FBehaviour[B::Reach] = 99;
  // The id leads to slot 2 but carries kind 60002 instead of 7001, so its mode 4 must not be taken
  // over.
  DZReceiveMessage(247, Le4(CampTwoId(2, 60002)) + Byte(4));
  EXPECT_EQ(f.FBehaviourMode, 0);
  EXPECT_EQ(f.FBehaviour[B::Reach], 1);
  DZReceiveMessage(247, Le4(f.FId) + Byte(4));
  EXPECT_EQ(f.FBehaviourMode, 4);
  EXPECT_EQ(f.FBehaviour[B::Passive], 1);
  // 248: a lower level leaves the life above the new maximum; entries that
  // match nothing change nothing.
  f.FLife = 5000;
  // Two entries of seven bytes: id, level word, mode. The second names slot 3, which is empty and
  // must stay so.
  DZReceiveMessage(248, Le4(f.FId) + Word(2) + Byte(7) + Le4(CampTwoId(3, kKind)) + Word(9) + Byte(1));
  EXPECT_EQ(f.FLevel, 2);
  EXPECT_EQ(f.FMaxLife, 200);
  EXPECT_EQ(f.FLife, 5000);
  EXPECT_EQ(f.FBehaviourMode, 7);
  EXPECT_EQ(F().FFighters2[3].FPresent, 0);
}

TEST_F(Entering, BadIdsAndShortBodiesStopTheMessage) {
  DZReceiveMessage(233, Le4(-5) + Byte(2));
  // The id works out to 125007001, which at 100000 ids to a slot names slot 250.
  DZReceiveMessage(233, Le4(100000000 + 250 * 100000 + kKind) + Byte(2));
  DZReceiveMessage(248, Le4(-1) + Word(1) + Byte(1));
  // A body cut after the camp: the fighter is in, without a cell.
  DZReceiveMessage(233, Le4(CampTwoId(9, kKind)) + Byte(2));
  EXPECT_EQ(F().FFighters2[9].FPresent, 1);
  EXPECT_EQ(F().FFighters2[9].FCamp, 2);
  // A cell beyond the grid (column or row 251 and up) is refused before the
  // record is touched; the highest cell of the grid is taken.
  DZReceiveMessage(233, Le4(CampTwoId(8, kKind)) + Byte(2) + Byte(251) + Byte(10) + Byte(0));
  DZReceiveMessage(233, Le4(CampTwoId(7, kKind)) + Byte(2) + Byte(10) + Byte(255) + Byte(0));
  EXPECT_EQ(F().FFighters2[8].FPresent, 0);
  EXPECT_EQ(F().FFighters2[7].FPresent, 0);
  DZReceiveMessage(233, Le4(CampTwoId(6, kKind)) + Byte(2) + Byte(250) + Byte(250) + Byte(0));
  EXPECT_EQ(F().FFighters2[6].FPresent, 1);
  EXPECT_EQ(F().FFighters2[6].FCellX, 250);
}

// The own fighter's mercenary list (command 21) opened, Row pressed with
// the mouse.
void PressMercenaryRow(TDZ_Fight& Fight, int Row) {
  // Sets up the open menu directly instead of clicking through it, so each call starts from the
  // same state, even after an earlier press has closed the list.
  TableStructure& button = Fight.FButtons[21];
  button.FLeft = button.FTop = 100;
  button.FChoiceCount = 10;
  Fight.FFighters1[0].FReadiness = 43;
  Fight.FCmd.FMenuOpen = 1;
  Fight.FCmd.FMenuLevel = 2;
  Fight.FCmd.FCommand = 21;
  Fight.FCmd.FListLeftOffset = Fight.FCmd.FListTopOffset = 0;
  // Rows start 15 below the button's top and are 20 high; the last 10 aims at the middle. Row 3 is
  // pressed at y = 100 + 15 + 40 + 10 = 165.
  DZ->MouseDown(100 + 50, 100 + 15 + (Row - 1) * 20 + 10, mbLeft);
}

TEST_F(Entering, MercenaryOrdersReachTheMercenaryAndNotACompanionOfTheSameOwner) {
  OwnRole->FCurMercenary = 1;
  // The companion sits in slot 2, ahead of the mercenary in slot 6, and has the same owner. A
  // search by owner alone would meet it first.
  DZReceiveMessage(233, Enters(CampTwoId(2, kKind), 1, 8, 8, 0, NpcBattle::OwnId));
  DZReceiveMessage(234, MercenaryEnters(CampTwoId(6, kHireling), NpcBattle::OwnId, 10, 900, 4));
  Human& companion = F().FFighters2[2];
  Human& mercenary = F().FFighters2[6];
  ASSERT_EQ(companion.FLinkId, NpcBattle::OwnId);
  const uint8_t companionMode = companion.FBehaviourMode;
  // Row 3 gives mode 2, one less than the row number.
  PressMercenaryRow(F(), 3);
  EXPECT_EQ(mercenary.FBehaviourMode, 2);
  EXPECT_EQ(companion.FBehaviourMode, companionMode);
  PressMercenaryRow(F(), 9);  // the player takes the mercenary over
  EXPECT_EQ(mercenary.FManual, 1);
  EXPECT_EQ(companion.FManual, 0);
  // Once the mercenary has left, its orders reach nobody.
  DZReceiveMessage(230, Le4(mercenary.FId));
  PressMercenaryRow(F(), 2);
  EXPECT_EQ(companion.FBehaviourMode, companionMode);
  // -1 also shows that the companion left behind is not taken for a mercenary.
  EXPECT_EQ(F().OwnMercenaryIndex(), -1);
}
