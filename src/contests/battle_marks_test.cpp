// The special battles' markers, grids, event values, tallies, mark lists
// and the war-god event through code 169, with and without a battle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/MyImage.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/battle_fixture.h"
#include "testkit/contest_bodies.h"
#include "testkit/msg50_bodies.h"
#include "testkit/own_man.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// Feeds hand-built bodies of message 169 through a ReceiveTable filled by
// Contests::RegisterHandlers, then reads back what the handlers left in the battle, the
// controller, the panel and the own role. Two fixtures share the work: this one dispatches to a
// bare stage of its own, the later one to the StageCtrl of Msg50Fixture. Several tests send a
// message first without a battle and again after a BattleFixture is built, so the place of that
// object in a test decides what is expected. Much of the state sits in globals, which the
// destructors release between tests.
class BattleMarks : public ::testing::Test {
protected:
  BattleMarks() { Contests::RegisterHandlers(Table); }
  // The war-god test leaves its people in these two globals, which outlive the fixture object;
  // without the resets a later test would start with them.
  ~BattleMarks() override {
    wb_Mans.reset();
    PlayerManager.reset();
  }
  void Receive169(const std::string& Body) { Table.Dispatch(Stage, 169, Body); }
  Twb_StageCtrl Stage;
  ReceiveTable Table;
};

TEST_F(BattleMarks, TalliesAddUpAndTheLeaderIsTheLastOneAheadOfItsNeighbour) {
  Receive169(TallyBody(15, 60721, 8));  // no battle: no tally
  {
    BattleFixture battle(14, 1713200);
    // Id 11 comes twice, so 4 and 6 add up to 10 in slot 0; ids 12 and 13 open slots 1 and 2 in
    // the order they arrive.
    Receive169(TallyBody(11, 60721, 4));
    Receive169(TallyBody(11, 60721, 6));
    Receive169(TallyBody(12, 60721, 3));
    Receive169(TallyBody(13, 60721, 5));
    Receive169(TallyBody(14, 60724, 50));  // no tally
    // The list index is the code less 60720: 60721 fills list 1 here and 60720 fills list 0
    // further down. Code 60724 would give index 4, past the last of the four lists.
    const TKindScoreList(&tallies)[4] = battle.Fight().FKindScoreLists;
    EXPECT_EQ(tallies[1].Ids[0], 11);
    EXPECT_EQ(tallies[1].Scores[0], 10);
    EXPECT_EQ(tallies[1].Ids[2], 13);
    // The 5 of id 13 is set against the 3 beside it and not against the 10 of id 11, so the last
    // comparison decides the leader.
    EXPECT_EQ(tallies[1].LeadingId, 13);  // 10, 3, 5: not the highest
    // The other three lists being empty shows that 60724 was dropped and not filed under a
    // neighbouring index.
    for (const TKindScoreList& other : {tallies[0], tallies[2], tallies[3]}) EXPECT_EQ(other.Ids[0], 0);
  }
  // The next battle starts with empty tallies.
  BattleFixture next(14, 1713200);
  // Totals stay in the int32 range: past its end a total does not turn
  // negative and lose the lead.
  Receive169(TallyBody(21, 60720, 2147483000));
  // 2147483000 + 1000 is 353 past the int32 maximum, so the total stops at 2147483647; wrapped
  // round it would be negative and the 5 of id 22 would lead.
  Receive169(TallyBody(21, 60720, 1000));
  Receive169(TallyBody(22, 60720, 5));
  EXPECT_EQ(next.Fight().FKindScoreLists[0].Scores[0], 2147483647);
  EXPECT_EQ(next.Fight().FKindScoreLists[0].LeadingId, 21);
  Receive169(TallyBody(22, 60720, -2147483647));
  // The same limit downwards: 5 - 2147483647 is -2147483642, and a further -1000 would pass the
  // minimum.
  Receive169(TallyBody(22, 60720, -1000));
  // Written as a subtraction because 2147483648 does not fit an int, so the minimum has no plain
  // int literal.
  EXPECT_EQ(next.Fight().FKindScoreLists[0].Scores[1], -2147483647 - 1);
  // List 1 was the one filled in the first battle, and no 60721 came in this one, so anything
  // found here would be a leftover.
  EXPECT_EQ(next.Fight().FKindScoreLists[1].Ids[0], 0);
  EXPECT_EQ(next.Fight().FKindScoreLists[1].LeadingId, 0);
}

TEST_F(BattleMarks, TheSecondMarkListKeepsItsOrderWhenAMarkGoes) {
  BattleFixture battle(28, 1736603);
  TDZ_Fight& f = battle.Fight();
  // After the sub-code come the action (0 adds, 1 removes), the row and the column; the last byte
  // is the one that shows up in FMarkX.
  for (uint8_t x : {3, 4, 5}) Receive169(Msg50Body(202).Byte(0).Byte(9).Byte(x));
  ASSERT_EQ(f.FMarkCounts[1], 3);
  // The columns 3, 4, 5 become 5, 4: the last record is copied into the freed slot 0, slot 1 is
  // not touched and slot 2 is marked unused.
  Receive169(Msg50Body(202).Byte(1).Byte(9).Byte(3));
  EXPECT_EQ(f.FMarkCounts[1], 2);
  EXPECT_EQ(f.FMarks2[0].FMarkX, 5);  // the last took the place
  EXPECT_EQ(f.FMarks2[0].FValue, 37283);
  EXPECT_EQ(f.FMarks2[2].FUsed, 0);
  // The corner cell holds no mark: the unused records there are no marks.
  Receive169(Msg50Body(202).Byte(1).Byte(0).Byte(0));
  // Had the 0,0 of the message matched a zeroed record, the count would have dropped to 1.
  EXPECT_EQ(f.FMarkCounts[1], 2);
  EXPECT_EQ(f.FMarks2[1].FMarkX, 4);
  // Sub-code 207 with 6 empties the whole list, the records as well as the count.
  Receive169(Msg50Body(207).Byte(6));
  EXPECT_EQ(f.FMarkCounts[1], 0);
  EXPECT_EQ(f.FMarks2[0].FUsed, 0);
}

TEST_F(BattleMarks, TheWarGodsMarkMovesToTheNewOne) {
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  PlayerRecord(7);
  PlayerRecord(8);
  Twb_Man& first = PutOwnMan(1000, 0, 0, 7);
  // AddMan returns the index that GetMan takes. The reference first is still read after this call,
  // so the test relies on adding a man not moving the records already there.
  Twb_Man& second = *wb_Mans->GetMan(wb_Mans->AddMan(8));
  Receive169(Msg50Body(207).Byte(7).Int32(7));
  EXPECT_EQ(first.FFlashEffects[7].Active, 1);
  // Here the old and the new holder are the same man: unmarking the old one after marking the new
  // one would leave nobody marked.
  Receive169(Msg50Body(207).Byte(7).Int32(7));
  EXPECT_EQ(first.FFlashEffects[7].Active, 1);  // already marked: kept
  Receive169(Msg50Body(207).Byte(7).Int32(8));
  EXPECT_EQ(first.FFlashEffects[7].Active, 0);
  EXPECT_EQ(second.FFlashEffects[7].Active, 1);
  EXPECT_EQ(PlayerManager->FWarGodId, 8);
}

// The handlers that reach the panel, the command menu and the own
// character.
class BattleValues : public Msg50Fixture {
protected:
  BattleValues() { Contests::RegisterHandlers(Table); }
  // DZ is a global, and one of the tests below creates it by hand, so it is released here to keep
  // its values out of the next test.
  ~BattleValues() override { DZ.reset(); }
  void Receive169(const Msg50Body& Body) { Table.Dispatch(*StageCtrl, 169, Body); }
  ReceiveTable Table;
};

TEST_F(BattleValues, MarkersMoveAndOnlyASecondOneCountsAsAChange) {
  Receive169(Msg50Body(25).Word(7).Word(9));  // no battle: the stage keeps it
  EXPECT_EQ(StageCtrl->FBattleMarkers[0].Code, 40941);
  EXPECT_EQ(StageCtrl->FBattleMarkers[0].X, 7);
  BattleFixture battle(11, 1201);
  TDZ_Fight& f = battle.Fight();
  // This object is planted by hand and was in no message, so its removal shows that the handler
  // sweeps the grid and does not merely undo the markers it listed before.
  f.Cell(20, 30).ObjectKind = 40941;
  f.Cell(20, 30).ObjectSide = 2;
  f.Cell(200, 30).ObjectKind = 40941;  // beyond the cleared rows and columns
  Receive169(Msg50Body(25).Word(7).Word(9));
  EXPECT_EQ(f.Cell(20, 30).ObjectKind, 0);
  EXPECT_EQ(f.Cell(20, 30).ObjectSide, 0);
  EXPECT_EQ(f.Cell(200, 30).ObjectKind, 40941);
  EXPECT_EQ(f.Cell(7, 9).ObjectKind, 40941);
  EXPECT_EQ(f.Cell(7, 9).ObjectX, 7);
  EXPECT_EQ(f.Cell(7, 9).ObjectY, 9);
  EXPECT_EQ(f.FCellItemsChanged, 0);
  // With one pair the change flag stayed 0; with two pairs it becomes 1. The earlier marker at 7,9
  // is swept away first.
  Receive169(Msg50Body(25).Word(1).Word(2).Word(3).Word(4));
  EXPECT_EQ(f.Cell(7, 9).ObjectKind, 0);
  EXPECT_EQ(f.Cell(3, 4).ObjectKind, 40941);
  EXPECT_EQ(f.FCellItemsChanged, 1);
  EXPECT_EQ(StageCtrl->FBattleMarkers[2].Code, 0);
  // A thirteenth marker ends the message before the grid changes.
  Msg50Body thirteen(25);
  // The pairs run from 0,0 to 12,12. The stage has room for twelve, so 11,11 is still stored in
  // the last record, 12,12 throws, and the cell at 3,4 keeps its marker from the message before.
  for (uint16_t i = 0; i < 13; ++i) thirteen.Word(i).Word(i);
  EXPECT_THROW(Receive169(thirteen), ERangeError);
  EXPECT_EQ(StageCtrl->FBattleMarkers[11].X, 11);
  EXPECT_EQ(f.Cell(3, 4).ObjectKind, 40941);
  Receive169(Msg50Body(26).Byte(0).Word(3).Word(4));
  EXPECT_EQ(f.Cell(3, 4).ObjectKind, 0);
  // Message 25 had already set the flag, so it is put back by hand; the 1 expected below can then
  // come from this message alone.
  f.FCellItemsChanged = 0;
  Receive169(Msg50Body(26).Byte(1).Word(5).Word(6));
  EXPECT_EQ(f.Cell(5, 6).ObjectKind, 40941);
  EXPECT_EQ(f.FCellItemsChanged, 1);
}

TEST_F(BattleValues, TheOwnGridEndsTheMessageBeyondItsSize) {
  BattleFixture battle(15, 1201);
  TDZ_Fight& f = battle.Fight();
  battle.CampOne(1, 7001, 12, 13);
  PlayerRecord(7001);
  // The body holds triples of row, column and value. Index 150 is the last one inside the grid, so
  // the first two triples are stored before 151 throws, and they stay.
  EXPECT_THROW(Receive169(Msg50Body(58).Byte(1).Byte(2).Byte(5).Byte(150).Byte(150).Byte(6).Byte(151).Byte(0).Byte(7)),
               ERangeError);
  EXPECT_EQ(OwnRole->FContestGrid[1][2][1], 5);
  EXPECT_EQ(OwnRole->FContestGrid[150][150][1], 6);
  Receive169(Msg50Body(55).Int32(7001).Byte(40).Byte(41).Byte(3));
  EXPECT_EQ(OwnRole->FContestGrid[40][41][0], 3);
  const Human& striker = f.FFighters1[1];
  EXPECT_EQ(striker.FAction, 3);
  EXPECT_EQ(striker.FArtCode, 112901);
  EXPECT_EQ(striker.FTargetX, 12);  // from its own cell
  EXPECT_EQ(striker.FTargetY, 13);
  // The message gives the row before the column, so the bytes 40, 41 become X 41 and Y 40.
  EXPECT_EQ(striker.FAimX, 41);
  EXPECT_EQ(striker.FAimY, 40);
  // Sub-code 57 moves the value 3 from layer 0 of the own grid into the battle's cell effects and
  // empties the own cell.
  Receive169(Msg50Body(57).Byte(40).Byte(41));
  EXPECT_EQ(f.FCellEffects[40][41][0], 3);
  EXPECT_EQ(f.FCellEffects[40][41][1], 1);
  EXPECT_EQ(OwnRole->FContestGrid[40][41][0], 0);
  Receive169(Msg50Body(60).Byte(1).Byte(2));
  EXPECT_EQ(OwnRole->FContestGrid[1][2][1], 0);
  for (const Msg50Body& beyond : {Msg50Body(55).Int32(7001).Byte(151).Byte(0).Byte(9),
                                  Msg50Body(57).Byte(0).Byte(200), Msg50Body(60).Byte(151).Byte(151)})
    EXPECT_THROW(Receive169(beyond), ERangeError);
  // The battle's grid does have a column 200, so a 0 here shows that the own grid's limit stopped
  // the message before the battle was written to.
  EXPECT_EQ(f.FCellEffects[0][200][1], 0);
}

TEST_F(BattleValues, TheControllersValuesWithOrWithoutABattle) {
  DZ = std::make_unique<TDZ>();
  Receive169(Msg50Body(32).Int32(11).Int32(12));
  Receive169(Msg50Body(130).Byte(3).Byte(4));
  Receive169(Msg50Body(200).Word(900));
  Receive169(Msg50Body(149).Byte(0).Int32(1).Int32(2).Int32(3));  // needs a battle
  Receive169(Msg50Body(152).Word(77));                           // needs a battle
  EXPECT_EQ(DZ->FScoreA, 11);
  EXPECT_EQ(DZ->FScoreB, 12);
  EXPECT_EQ(DZ->FEventCount1, 3);
  EXPECT_EQ(DZ->FEventCount2, 4);
  EXPECT_EQ(DZ->FEventValue9, 900);
  EXPECT_EQ(DZ->FEventValues[1], 0);
  EXPECT_EQ(DZ->FEventCount3, 0);
  BattleFixture battle(14, 1736603);
  TDZ_Fight& f = battle.Fight();
  Receive169(Msg50Body(149).Byte(0).Int32(1).Int32(2).Int32(3));
  EXPECT_EQ(DZ->FEventValues[3], 3);
  Receive169(Msg50Body(215).Byte(0).Int32(4).Int32(5).Int32(6));
  // The leading byte is 1 instead of 0, so 7, 8 and 9 are ignored and FEventValues[1] keeps the 4
  // from the line before.
  Receive169(Msg50Body(215).Byte(1).Int32(7).Int32(8).Int32(9));  // another kind
  EXPECT_EQ(DZ->FEventValues[1], 4);
  Receive169(Msg50Body(152).Word(77));
  EXPECT_EQ(DZ->FEventCount3, 77);
  // The byte after each number picks its field: 1 stores 5 in A and 2 stores 6 in B, while the 7
  // sent with 3 reaches neither.
  Receive169(Msg50Body(27).Int32(5).Byte(1).Int32(6).Byte(2).Int32(7).Byte(3));
  EXPECT_EQ(f.FEventValueA, 5);
  EXPECT_EQ(f.FEventValueB, 6);
  Receive169(Msg50Body(48).Byte(1).Byte(2).Word(30));
  Receive169(Msg50Body(48).Byte(3).Byte(4).Word(40));
  Receive169(Msg50Body(49).Byte(1).Byte(2));
  // Slot 0 held 1,2 until sub-code 49 freed it by those two values; the new entry goes there and
  // not behind slot 1.
  Receive169(Msg50Body(48).Byte(5).Byte(6).Word(50));  // into the freed slot
  EXPECT_EQ(f.FEventSlots[0].A, 5);
  EXPECT_EQ(f.FEventSlots[0].V, 50);
  EXPECT_EQ(f.FEventSlots[1].V, 40);
  // The sixteen bytes fill rows 1 to 8 in pairs, so row 1 starts with 1 and row 8 ends with 16.
  // The leading 1 selects table B, and table A stays empty.
  Receive169(Msg50Body(190).Byte(1).Bytes(std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10", 16)));
  EXPECT_EQ(f.FEventMarksB[1][0], 1);
  EXPECT_EQ(f.FEventMarksB[8][1], 16);
  EXPECT_EQ(f.FEventMarksA[1][0], 0);
}

TEST_F(BattleValues, TheOwnEventStateSetsThePaceInABattle) {
  TickClock = 5000;
  Receive169(Msg50Body(70).Byte(8));
  EXPECT_EQ(OwnRole->FTimedEffect[0], 8);
  // The stamp is kept as two bytes, low one first: 5000 is 136 + 19 * 256. The shift binds tighter
  // than the bitwise or, so no brackets are needed.
  EXPECT_EQ(OwnRole->FTimedEffect[1] | OwnRole->FTimedEffect[2] << 8, 5000);
  BattleFixture battle(15, 1201);
  TDZ_Fight& f = battle.Fight();
  Receive169(Msg50Body(70).Byte(8));
  EXPECT_EQ(f.FFighters1[0].FMoveRange, 7);
  EXPECT_GE(f.FActionValue, 7);
  EXPECT_LT(f.FActionValue, 7.1L);
  Receive169(Msg50Body(70).Byte(11));
  EXPECT_EQ(f.FFighters1[0].FMoveRange, 4);
  EXPECT_EQ(f.FEventMode, 2);
  EXPECT_EQ(f.FEventActive, 1);
  Receive169(Msg50Body(70).Byte(13));
  EXPECT_EQ(OwnRole->FTimedEffect[0], 0);
}

TEST_F(BattleValues, TheBattleOptionNamesCommand34) {
  // Without a battle the option is read back from the command form; in a battle, option 2 also
  // changes the caption of button 34.
  Receive169(Msg50Body(189).Byte(1));
  EXPECT_EQ(CommandForm->FBattleSwitch, 1);
  BattleFixture battle(26, 1201);
  Receive169(Msg50Body(189).Byte(2));
  EXPECT_EQ(battle.Fight().FButtons[34].FCaption.Str(), GB("全体(L)"));
}

// The battle option and the spar invitation are two values: an invitation
// leaves command 34's icon, an option leaves the invitation's answer.
TEST_F(BattleValues, TheBattleOptionAndTheSparInvitationKeepTheirOwnValues) {
  PlayerRecord(7).FName = "Ann";
  Dorv_OKCancelForm = std::make_unique<TDorv_OKCancelForm>();
  MenuHandler->AddForm(Dorv_OKCancelForm.get());
  BattleFixture battle(1, 1201);
  TDZ_Fight& f = battle.Fight();
  battle.CampOne(0, 1001, 3, 3).FReady = 1;
  // The menu is opened by hand and button 34 shown, so that DrawCommandUi has the command's icon
  // to draw.
  f.FCmd.FMenuOpen = 1;
  f.FCmd.FMenuLevel = 1;
  f.FButtons[34].FShown = 1;
  DZ->FPicTable2 = std::make_unique<TMyImage>("Table2", 1, TPictureSearch{});
  DZ->FPicM9_004 = std::make_unique<TMyImage>("M9_004", 1, TPictureSearch{});
  Receive169(Msg50Body(189).Byte(2));
  Receive169(Msg50Body(33).Int32(7));  // a one-to-one spar offered
  DZ->FPicTable2->DrawCommandUi();
  EXPECT_EQ(DZ->FPicM9_004->FSrcRect.Top, 66) << "the icon of option 2";
  Receive169(Msg50Body(189).Byte(1));
  // Empties the requests sent so far, so the comparison below sees the answer alone.
  TakeRequests();
  Dorv_OKCancelForm->OKClick();
  // The id 7 is sent as four bytes, low one first. The length 7 is given because the zero bytes
  // would otherwise end the string early.
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{std::string("\x9B\x15\x07\x00\x00\x00\x01", 7)})
      << "the one-to-one answer";
  // The handler was given a raw pointer, so the form is taken off it before the form is destroyed.
  MenuHandler->RemoveForm(Dorv_OKCancelForm.get());
  Dorv_OKCancelForm.reset();
}

TEST_F(BattleValues, TheSecondMarkListOnAnotherMapOnlyCountsAsAChange) {
  BattleFixture battle(14, 1201);
  TDZ_Fight& f = battle.Fight();
  Receive169(Msg50Body(202).Byte(0).Byte(9).Byte(3));
  EXPECT_EQ(f.FMarkCounts[1], 0);
  EXPECT_EQ(f.FCellItemsChanged, 1);
}

TEST_F(BattleValues, TheWarGodsRankingEffectsAndOwnValue) {
  TickClock = 9000;
  PlayerRecord(7001).SetName(GB("甲"));
  PlayerRecord(7003).SetName(GB("丙"));
  Receive169(Msg50Body(207).Byte(2).Word(5));  // outside a battle of kind 28: nothing
  EXPECT_EQ(ControlForm->FOwnRankScore, 0);
  BattleFixture battle(28, 1739000);
  TDZ_Fight& f = battle.Fight();
  Human& listed = battle.CampOne(1, 7004, 3, 3);
  // Four pairs of id and score arrive, but the panel ranks three. Id 7002 has no player record,
  // yet it keeps its row, so 7003 stands at index 2 and does not move up.
  Receive169(Msg50Body(207).Byte(1).Int32(7001).Word(30).Int32(7002).Word(20).Int32(7003).Word(10).Int32(7004).Word(5));
  EXPECT_EQ(ControlForm->FRanking[0].Name, GB("甲"));
  EXPECT_EQ(ControlForm->FRanking[0].Score, 30);
  EXPECT_TRUE(ControlForm->FRanking[1].Name.empty());  // not in the directory
  EXPECT_EQ(ControlForm->FRanking[2].Id, 7003);
  EXPECT_EQ(listed.FMarked28, 1);  // beyond the three, still marked
  Receive169(Msg50Body(207).Byte(2).Word(5));
  EXPECT_EQ(ControlForm->FOwnRankScore, 5);
  TakeNotices();
  Receive169(Msg50Body(207).Byte(4).Byte(5));
  Receive169(Msg50Body(207).Byte(4).Byte(12));
  EXPECT_EQ(TakeNotices(), (std::vector<std::string>{GB("效果:无敌"), GB("效果:铁甲")}));
  EXPECT_EQ(DZ->FBuffTimes[1], 9000u);
  EXPECT_EQ(DZ->FBuffTimes[6], 9000u);
  // Slot 2 still being 0 shows that the two effects stamped their own times and not the whole
  // table.
  EXPECT_EQ(DZ->FBuffTimes[2], 0u);
  (void)f;
}

}  // namespace
