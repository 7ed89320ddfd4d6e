// The fighter join (219) and list (220) messages.
#include <gtest/gtest.h>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/battle_test_support.h"
#include "frame/wb_controlform.h"
#include "net/wb_commute.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/place_names.h"
#include "shell/tables/npc_table.h"
#include "shell/wb_stage.h"
#include "testkit/battle_bodies.h"
#include "testkit/battle_fixture.h"
#include "testkit/own_man.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// Below kFirstCampTwoId, so the messages treat this id as a player's and look for a camp-1 record.
constexpr int32_t kFriendId = 2002;
// ApplyCampTwoEntry has a special case for this kind: once its owner is found in camp 1, it takes
// the owner's maximum life instead of its table row's.
constexpr uint16_t kListedCreature = 38520;
constexpr int kListedCreatureRow = 9;

// Puts two characters on the map, the own one and a friend, and fills one creature row of the
// global NPC table. Ids such as 3003 are left out on purpose, so that tests can send a player
// whose character is absent.
struct FighterLists : ::testing::Test {
  void SetUp() override {
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    Twb_Man& own = PutOwnMan(100, 0, 0, kOwnId);
    own.FPlayer->SetName("Hero");
    Twb_Man* friendMan = wb_Mans->GetMan(wb_Mans->AddMan(kFriendId));
    friendMan->FPlayer->SetName("Friend");
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = kOwnId;
    OwnRole->FMaxQi = 900;
    TNpcRecord& row = NpcTableA[kListedCreatureRow];
    row.Id = kListedCreature;
    row.Name.Assign("Ghost");
    row.Int37 = 4000;
    row.Bytes47[7] = 41;  // footprint 4, size rest 1
    row.Figure = 12;
    row.Portrait = 34;
    // The handlers go from kind to row through this map; without the entry the creature would not
    // reach row 9.
    NpcIdMap[kListedCreature] = kListedCreatureRow;
  }
  void TearDown() override {
    // The table and the map are global, so a row left filled would leak into later tests.
    NpcTableA[kListedCreatureRow] = TNpcRecord();
    NpcIdMap[kListedCreature] = 0;
    OwnRole.reset();
    wb_Mans.reset();
  }
};

}  // namespace

// ApplyOwnEntry writes record 0 without asking whether it is free, so 7777 is replaced. It does
// not touch FMaxLife, which is why 777 outlasts the 9999 sent with a valid flag.
TEST_F(FighterLists, OwnEntryFillsRecordZeroEvenWhenUsedAndKeepsItsMaximumLife) {
  BattleFixture battle(1);
  TDZ_Fight& fight = battle.Fight();
  Human& own = battle.CampOne(0, 7777, 1, 1);
  own.FMaxLife = 777;
  TListFighter entry;
  entry.Id = kOwnId;
  entry.X = 3;
  entry.Y = 4;
  entry.Facing = 2;
  entry.Life = 50;
  entry.MaxLifeFlag = 1;
  entry.MaxLife = 9999;
  DZReceiveMessage(220, FighterListBody({entry}));
  EXPECT_EQ(own.FId, kOwnId);
  EXPECT_EQ(own.FName.Str(), "Hero");
  EXPECT_EQ(own.FCellX, 3);
  EXPECT_EQ(own.FCellY, 4);
  EXPECT_EQ(own.FFacing, 2);
  EXPECT_EQ(own.FLife, 50);
  EXPECT_EQ(own.FMaxLife, 777);
  EXPECT_EQ(fight.Cell(3, 4).FOccupancy[1], 0);  // the own fighter occupies nothing here
  EXPECT_EQ(DZ->FListReceived, 1);
  EXPECT_EQ(DZ->FFightersReceived, 1);
  EXPECT_EQ(fight.FCampsDirty, 1);
}

// In 26 bytes the status takes offsets 14-15, the off-grid flag 16, the link id 17-20, the
// maximum-life flag 21 and the maximum life 22-25. In 20 bytes the status is offset 14 alone, the
// flag 15 and the link id 16-19.
TEST_F(FighterLists, EntriesOfTwentySixBytesCarryAStatusWordThoseOfTwentyAByte) {
  TListFighter player;
  player.Id = kFriendId;
  player.X = 5;
  player.Y = 6;
  player.Life = 30;
  player.Status = 0x8010;  // bit 4: status 1; bit 15: status 14
  player.OffGrid = 0;
  player.LinkId = 424242;
  player.MaxLifeFlag = 1;
  player.MaxLife = 3000;
  {
    BattleFixture battle(1);
    DZReceiveMessage(220, FighterListBody({player}));
    // Record 0 is empty here, yet the player lands in record 1: the search for list entries starts
    // at 1 and leaves 0 to the own fighter.
    const Human& f = battle.Fight().FFighters1[1];
    EXPECT_EQ(f.FId, kFriendId);
    EXPECT_EQ(f.FStatus[1], 1);
    EXPECT_EQ(f.FStatus[14], 1);
    EXPECT_EQ(f.FLinkId, 424242);
    // The entry's maximum is applied last, over the one taken from the character.
    EXPECT_EQ(f.FMaxLife, 3000);
    // The cell is marked because the life of 30 is above 0; a fighter without life occupies
    // nothing.
    EXPECT_EQ(battle.Fight().Cell(5, 6).FOccupancy[1], 99);
  }
  {
    // The short entry has no maximum life: the last one completes the list.
    BattleFixture battle(1);
    DZReceiveMessage(220, FighterListBody({player}, true));
    const Human& f = battle.Fight().FFighters1[1];
    EXPECT_EQ(f.FStatus[1], 1);
    // The one-byte status carries 0x10 of 0x8010, so bit 15 is lost.
    EXPECT_EQ(f.FStatus[14], 0);
    // The link id arrives whole only if the fields after the shorter status are read one byte
    // earlier.
    EXPECT_EQ(f.FLinkId, 424242);
    EXPECT_EQ(f.FMaxLife, 100);  // the directory's maximum qi until known
    EXPECT_EQ(DZ->FListReceived, 1);
  }
}

TEST_F(FighterLists, CountZeroAndEntriesShorterThanTheirFieldsChangeNothing) {
  BattleFixture battle(1);
  TListFighter player;
  player.Id = kFriendId;
  std::string shortEntry = FighterListBody({player}, true);
  shortEntry.pop_back();
  // The explicit length 3 keeps the zero bytes, at which a plain literal would end. That body has
  // count 0 and a stray byte; shortEntry has 21 bytes, so (21 - 2) / 1 gives entries of 19, under
  // the 20 needed.
  for (const std::string& body : {FighterListBody({}), std::string("\x00\x00\x05", 3), shortEntry}) {
    DZReceiveMessage(220, body);
    EXPECT_EQ(battle.Fight().FFighters1[1].FPresent, 0);
    // The handler returns before it sets this flag, so a refused list does not count as received.
    EXPECT_EQ(DZ->FListReceived, 0);
  }
  DZReceiveMessage(219, std::string("\x00", 1));
  // (12 - 1) / 1 gives entries of 11 bytes, one under the minimum of message 219.
  DZReceiveMessage(219, PlayersJoinBody({player}, true).substr(0, 12));
  EXPECT_EQ(battle.Fight().FFighters1[0].FPresent, 0);
}

TEST_F(FighterLists, CampTwoEntryTakesItsRowAndAStaleOwnerIsForgotten) {
  BattleFixture battle(1);
  TDZ_Fight& fight = battle.Fight();
  // The maximum of 6000 tells the two sources apart: the creature's own row says 4000.
  battle.CampOne(0, kOwnId, 1, 1).FMaxLife = 6000;
  TListFighter ghost;
  ghost.Id = CampTwoId(3, kListedCreature);
  ghost.Camp = 2;
  ghost.X = 7;
  ghost.Y = 8;
  ghost.Life = 20;
  ghost.LinkId = 5555;  // nobody
  // If this index were kept, the creature would count as owned by record 0 and end with 6000
  // instead of 4000. The handler resets it to -1 before it searches for the link id.
  fight.FFighters2[3].FOwnerIndex = 0;  // stale from an earlier fighter
  DZReceiveMessage(220, FighterListBody({ghost}));
  const Human& f = fight.FFighters2[3];
  EXPECT_EQ(f.FCharId, kListedCreature);
  EXPECT_EQ(f.FName.Str(), "Ghost");
  EXPECT_EQ(f.FLook, 12);
  EXPECT_EQ(f.FFigure, 34);
  EXPECT_EQ(f.FOwnerIndex, -1);
  EXPECT_EQ(f.FMaxLife, 4000);
  EXPECT_EQ(f.FFootprint, 4);
  // The anchor is (7, 8), so the block reaches one column and one row back.
  EXPECT_EQ(fight.Cell(6, 7).FOccupancy[2], 99);  // the 2 x 2 block behind the anchor
  // Records 0-2 are empty, but the count runs up to the last one in use, 3 + 1.
  EXPECT_EQ(fight.FSlotCount2, 4);
  // With its owner on camp 1 it takes the owner's maximum life.
  TListFighter linked = ghost;
  linked.Id = CampTwoId(4, kListedCreature);
  linked.LinkId = kOwnId;
  DZReceiveMessage(220, FighterListBody({linked}));
  EXPECT_EQ(fight.FFighters2[4].FOwnerIndex, 0);
  EXPECT_EQ(fight.FFighters2[4].FMaxLife, 6000);
  // An occupied record ignores the entry.
  ghost.Life = 1;
  // f still refers to record 3. ApplyCampTwoEntry returns at once when the record is present, so
  // neither life nor any other field is taken over.
  DZReceiveMessage(220, FighterListBody({ghost}));
  EXPECT_EQ(f.FLife, 20);
}

// A refused entry is skipped inside the loop, so those after it are still read at their own
// offsets and applied.
TEST_F(FighterLists, AnEntryPlacedBeyondTheGridIsRefusedTheOthersApplied) {
  BattleFixture battle(1);
  TDZ_Fight& fight = battle.Fight();
  battle.CampOne(0, kOwnId, 1, 1);
  TListFighter beyond, inside, offGrid;
  beyond.Id = CampTwoId(3, kListedCreature);
  beyond.Camp = 2;
  beyond.X = 255;
  beyond.Y = 3;
  beyond.Life = 20;
  // The copy keeps camp and life, so the cell and the record index are all that differ from the
  // refused entry.
  inside = beyond;
  inside.Id = CampTwoId(4, kListedCreature);
  inside.X = 7;
  inside.Y = 8;
  offGrid.Id = kFriendId;
  offGrid.Camp = 1;
  offGrid.X = 251;
  // With this flag and a player's id, CellFitsTheGrid accepts any cell, because ApplyPlayerEntry
  // sets the cell to 0 before it is used to draw or occupy. A camp-2 entry gets no such exception.
  offGrid.OffGrid = 1;
  offGrid.Life = 30;
  DZReceiveMessage(220, FighterListBody({beyond, inside, offGrid}));
  EXPECT_EQ(fight.FFighters2[3].FPresent, 0);
  EXPECT_EQ(fight.FFighters2[4].FPresent, 1);
  EXPECT_EQ(fight.FFighters2[4].FCellX, 7);
  const Human& joined = fight.FFighters1[1];
  EXPECT_EQ(joined.FId, kFriendId);
  EXPECT_EQ(joined.FCellX, 0);
}

// Message 219 searches from record 0, so the own fighter is placed first to keep that record
// taken; the two players then get records 1 and 2.
TEST_F(FighterLists, JoiningPlayersStandOffTheGrid) {
  BattleFixture battle(1);
  TDZ_Fight& fight = battle.Fight();
  battle.CampOne(0, kOwnId, 1, 1);
  TListFighter friendly, stranger;
  friendly.Id = kFriendId;
  friendly.Life = 1500;
  friendly.Status = 0x10;
  stranger.Id = 3003;  // not on the map
  stranger.Life = 40;
  DZReceiveMessage(219, PlayersJoinBody({friendly, stranger}));
  const Human& f = fight.FFighters1[1];
  EXPECT_EQ(f.FId, kFriendId);
  EXPECT_EQ(f.FOffGrid, 2);
  EXPECT_EQ(f.FCellX, 0);
  EXPECT_EQ(f.FLife, 1500);
  // The maximum starts as the character's 100 and is raised to the life of 1500, so life does not
  // exceed it.
  EXPECT_EQ(f.FMaxLife, 1500);  // above the directory's 100
  EXPECT_EQ(f.FStatus[1], 1);
  EXPECT_EQ(f.FJoinOrder, 0);
  const Human& s = fight.FFighters1[2];
  // The life of 40 that was sent is dropped, since a player whose character is not on the map
  // joins with 0.
  EXPECT_EQ(s.FLife, 0);
  EXPECT_EQ(s.FName.Str(), "Hero");  // an absent player takes character 0's name
  EXPECT_EQ(s.FJoinOrder, 1);
  EXPECT_EQ(fight.FSlotCount1, 3);
}

// JoiningPlayerRecord looks for a present record with the same id before it takes a free one, so
// both entries for the friend end in record 3 and none opens a second record.
TEST_F(FighterLists, JoiningFightersTakeTheRecordOfTheirIdElseTheFirstFreeOne) {
  BattleFixture battle(1);
  TDZ_Fight& fight = battle.Fight();
  battle.CampOne(0, kOwnId, 1, 1);
  battle.CampOne(3, kFriendId, 4, 4);  // already in the battle
  TListFighter first, second, stranger;
  first.Id = second.Id = kFriendId;
  first.Life = 10;
  second.Life = 20;
  stranger.Id = 3003;
  // The camp is sent once in the header and applies to all entries, so the friend changes to camp
  // 2 as well.
  DZReceiveMessage(221, FightersJoinBody(2, {first, second, stranger}));
  EXPECT_EQ(fight.FFighters1[3].FLife, 20);  // the second entry wins
  EXPECT_EQ(fight.FFighters1[3].FCamp, 2);
  // The join order is the entry's position in the list, and the later entry, number 1, overwrote
  // 0.
  EXPECT_EQ(fight.FFighters1[3].FJoinOrder, 1);
  // The stranger takes record 1, although record 3 behind it is in use.
  EXPECT_EQ(fight.FFighters1[1].FId, 3003);  // the first free record
  EXPECT_EQ(fight.FFighters1[1].FLife, 0);   // not on the map
  EXPECT_EQ(fight.FFighters1[2].FPresent, 0);
  EXPECT_EQ(fight.FMaxCamp, 2);
  EXPECT_EQ(DZ->FFightersReceived, 1);
  EXPECT_EQ(fight.FDecisionDue, 1);
  EXPECT_EQ(fight.FSlotCount1, 4);
}

// With 11 bytes the status is one byte, so 0xFFFF arrives as 0xFF and the statuses fed by the high
// byte stay 0. With 12 or more it is a word; the extra bytes of a 16-byte entry are stepped over.
TEST_F(FighterLists, JoiningStatusesByEntrySizeAndTheShownOnes) {
  wb_Mans->GetMan(wb_Mans->IndexOf(kFriendId))->FShownStates[0] = 1;  // status 21
  wb_Mans->GetMan(wb_Mans->IndexOf(kFriendId))->FShownStates[1] = 2;  // status 22: left as it is
  TListFighter friendly;
  friendly.Id = kFriendId;
  friendly.Status = 0xFFFF;
  for (size_t size : {11, 12, 16}) {
    SCOPED_TRACE(size);
    BattleFixture battle(1);
    DZReceiveMessage(221, FightersJoinBody(1, {friendly}, size));
    const Human& f = battle.Fight().FFighters1[1];
    for (int32_t s : {3, 6, 10, 11, 12, 13, 14, 16}) EXPECT_EQ(f.FStatus[s], size == 11 ? 0 : 1) << s;
    EXPECT_EQ(f.FStatus[1], 1);
    EXPECT_EQ(f.FStatus[21], 1);
    // CopyShownStatuses runs after the word's flags are set and takes over a value of 0 or 1 only.
    EXPECT_EQ(f.FStatus[22], 1);  // the shown 2 keeps the word's flag
    EXPECT_EQ(f.FStatus[23], 0);  // the shown 0 clears it
  }
}

// For the own id message 221 skips both the status word and the maximum life. The life of 900 is
// therefore stored above the maximum of 777 without raising it.
TEST_F(FighterLists, TheOwnEntryKeepsItsStatusesAndMaximumLife) {
  BattleFixture battle(1);
  Human& own = battle.CampOne(0, kOwnId, 1, 1);
  own.FMaxLife = 777;
  // SetStatusFlags writes nothing but 0 or 1, so a 5 that survives proves it did not run.
  own.FStatus[4] = 5;
  TListFighter entry;
  entry.Id = kOwnId;
  entry.Life = 900;
  entry.Status = 0xFFFF;
  DZReceiveMessage(221, FightersJoinBody(1, {entry}));
  EXPECT_EQ(own.FLife, 900);
  EXPECT_EQ(own.FMaxLife, 777);
  EXPECT_EQ(own.FStatus[4], 5);
  EXPECT_EQ(own.FStatus[1], 0);
}

TEST_F(FighterLists, ACampTwoJoinFillsOnlyAFreeRecord) {
  BattleFixture battle(1);
  TDZ_Fight& fight = battle.Fight();
  TListFighter ghost;
  ghost.Id = CampTwoId(2, kListedCreature);
  ghost.Life = 20;
  DZReceiveMessage(221, FightersJoinBody(2, {ghost}));
  const Human& f = fight.FFighters2[2];
  EXPECT_EQ(f.FCharId, kListedCreature);
  EXPECT_EQ(f.FMaxLife, 4000);
  EXPECT_EQ(f.FFootprint, 4);
  EXPECT_EQ(f.FCamp, 2);
  ghost.Life = 1;
  // The record is still present, so JoinCampTwo returns before it writes the life of 1.
  DZReceiveMessage(221, FightersJoinBody(2, {ghost}));
  EXPECT_EQ(f.FLife, 20);
  // A count of 0 and entries under 11 bytes change nothing.
  fight.FFighters2[2].FPresent = 0;
  DZReceiveMessage(221, std::string("\x00\x02", 2) + std::string(12, '\x01'));
  // (12 - 2) / 1 gives entries of 10 bytes, one under the minimum of message 221.
  DZReceiveMessage(221, FightersJoinBody(2, {ghost}, 11).substr(0, 12));
  EXPECT_EQ(f.FLife, 20);
  EXPECT_EQ(fight.FDecisionDue, 0);
}

// Every list message calls SwapControlText before it reads its count. The inner scopes matter: it
// is the end of the battle that puts the former text back.
TEST_F(FighterLists, TheMarkedCellBattlesNameThemselvesOnThePanelUntilTheyEnd) {
  ControlForm = std::make_unique<Twb_ControlForm>();
  ControlForm->FLocationText = "Town";
  TListFighter entry;
  entry.Id = kOwnId;
  entry.X = 3;
  entry.Y = 4;
  {
    BattleFixture battle(14, 645600);
    battle.CampOne(0, kOwnId, 1, 1);
    // Each list asks again; the world's text is the one kept.
    DZReceiveMessage(220, FighterListBody({entry}));
    // If this second call saved the text again, it would keep the place name, and Town could not
    // come back.
    DZReceiveMessage(220, FighterListBody({entry}));
    EXPECT_EQ(ControlForm->FLocationText, GB(PlaceNames[379]));
  }
  EXPECT_EQ(ControlForm->FLocationText, "Town");
  {
    // The same battle kind with this other value leaves the panel's text alone, so the kind by
    // itself does not decide.
    BattleFixture battle(14, 211400);
    battle.CampOne(0, kOwnId, 1, 1);
    DZReceiveMessage(220, FighterListBody({entry}));
    EXPECT_EQ(ControlForm->FLocationText, "Town");
  }
  ControlForm.reset();
}

TEST_F(FighterLists, JoinAndListCopyTheShownStatusesAndMarkTheKind28Fighters) {
  Twb_Man& friendMan = *wb_Mans->GetMan(wb_Mans->IndexOf(kFriendId));
  friendMan.FShownStates[0] = 1;  // status 21
  friendMan.FShownStates[6] = 1;  // status 27
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  // MarkKind28 compares the fighter's id with every stored one and skips zeros, so the unused
  // places match nobody.
  StageCtrl->FKind28Ids[1] = kFriendId;
  TListFighter friendly, stranger;
  friendly.Id = kFriendId;
  friendly.Status = 0x10;
  stranger.Id = 3003;  // not on the map: nothing to copy, not marked
  // Kind 1 is the counter-check: the statuses are copied in both kinds, the mark is set in 28
  // alone.
  for (uint8_t kind : {uint8_t(28), uint8_t(1)}) {
    SCOPED_TRACE(int(kind));
    {
      BattleFixture battle(kind);
      battle.CampOne(0, kOwnId, 1, 1);
      DZReceiveMessage(219, PlayersJoinBody({friendly, stranger}));
      const Human& f = battle.Fight().FFighters1[1];
      EXPECT_EQ(f.FStatus[1], 1);
      EXPECT_EQ(f.FStatus[21], 1);
      EXPECT_EQ(f.FStatus[27], 1);
      // The shown state for status 22 is 0, which is copied as well and agrees with the word.
      EXPECT_EQ(f.FStatus[22], 0);
      EXPECT_EQ(f.FMarked28, kind == 28 ? 1 : 0);
      EXPECT_EQ(battle.Fight().FFighters1[2].FMarked28, 0);
    }
    {
      BattleFixture battle(kind);
      battle.CampOne(0, kOwnId, 1, 1);
      TListFighter placed = friendly;
      placed.X = 5;
      placed.Y = 6;
      DZReceiveMessage(220, FighterListBody({placed}));
      const Human& f = battle.Fight().FFighters1[1];
      EXPECT_EQ(f.FStatus[21], 1);
      EXPECT_EQ(f.FStatus[27], 1);
    }
  }
  // The own fighter of 219 takes its shown statuses too, and in kind 28 the
  // own entry of 220 is marked like a joining one.
  wb_Mans->MyRole->FShownStates[3] = 1;  // status 24
  StageCtrl->FKind28Ids[2] = kOwnId;
  {
    BattleFixture battle(28);
    TListFighter own;
    own.Id = kOwnId;
    // Nobody is placed in this battle, so the own entry takes the first free record, 0. Record 0
    // skips the status word, but the shown statuses are still copied.
    DZReceiveMessage(219, PlayersJoinBody({own}));
    EXPECT_EQ(battle.Fight().FFighters1[0].FStatus[24], 1);
    EXPECT_EQ(battle.Fight().FFighters1[0].FMarked28, 1);
  }
  {
    BattleFixture battle(28);
    TListFighter own;
    own.Id = kOwnId;
    DZReceiveMessage(220, FighterListBody({own}));
    EXPECT_EQ(battle.Fight().FFighters1[0].FMarked28, 1);
  }
  StageCtrl.reset();
}

// The creature first gets its row's name; a custom name stored under the same index as its record
// then replaces it. Index 4 has none and keeps Ghost.
TEST_F(FighterLists, ACampTwoEntryTakesTheCustomNameOfItsIndex) {
  BattleFixture battle(1);
  TDZ_Fight& fight = battle.Fight();
  fight.FGroups[3].FCustomNames.Set("Warden");
  TListFighter named, plain;
  named.Id = CampTwoId(3, kListedCreature);
  plain.Id = CampTwoId(4, kListedCreature);
  named.Camp = plain.Camp = 2;
  named.X = 7;
  plain.X = 9;
  DZReceiveMessage(220, FighterListBody({named, plain}));
  EXPECT_EQ(fight.FFighters2[3].FName.Str(), "Warden");
  EXPECT_EQ(fight.FFighters2[4].FName.Str(), "Ghost");
}

// FillPlayerFighter joins tag and name through MatchModeName only while Commute exists and
// FUseMatchSocket is set; otherwise the plain name is used.
TEST_F(FighterLists, OnTheMatchServerPlayersAreNamedWithTheirCharactersServerTag) {
  Commute = std::make_unique<Twb_Commute>();
  Commute->FUseMatchSocket = true;
  wb_Mans->GetMan(wb_Mans->IndexOf(kFriendId))->FServerTag = "East";
  BattleFixture battle(1);
  battle.CampOne(0, kOwnId, 1, 1);
  TListFighter friendly;
  friendly.Id = kFriendId;
  DZReceiveMessage(219, PlayersJoinBody({friendly}));
  EXPECT_EQ(battle.Fight().FFighters1[1].FName.Str(), "East Friend");
  // Commute is global, and leaving it set would put tags on the names in later tests.
  Commute.reset();
}
