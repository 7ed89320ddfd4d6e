/*
 * Checks the battle connection from both ends: requests built by DZSendRequest and server messages
 * handed to DZReceiveMessage. BattleFixture provides the battle and its fighter records; a test
 * then sets fields, sends or receives, and compares the fields or the queued bytes. The first
 * group covers the small field readers, the trace log and the session value that later request
 * checks reuse. Role, scene, event and form objects are globals, so tests that create them also
 * reset them, or state would leak into the next test.
 */
#include "battle/DZ_ConnectUnit.h"

#include <gtest/gtest.h>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "scene/Mirt_EventClass.h"
#include "platform/random.h"
#include "net/wb_msgsender.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_game.h"
#include "testkit/battle_bodies.h"
#include "testkit/battle_fixture.h"
#include "testkit/chat_window.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/temp_folder.h"
#include "testkit/working_folder.h"
#include "testkit/wire_frames.h"

// --- Fields ------------------------------------------------------------------

TEST(BattleFields, ReadersAndWriters) {
  // Four bytes are read as a signed number. Three are too few and give 0, not a partial value,
  // while a byte past the fourth is ignored.
  EXPECT_EQ(DZReadInt32(std::string(4, '\xFF')), -1);
  EXPECT_EQ(DZReadInt32(std::string(3, '\xFF')), 0);
  EXPECT_EQ(DZReadInt32(Hex("78 56 34 12 99")), 0x12345678);
  // One byte is too short for a word and gives 0; 78 56 is low byte first, 0x5678 = 22136.
  EXPECT_EQ(DZReadWord16(Hex("78")), 0);
  EXPECT_EQ(DZReadWord16(Hex("78 56")), 22136);
  // Being nonzero is not enough: 02 reads as false. Only the first byte counts in 01 00, and an
  // empty field raises, unlike the number readers, which give 0.
  EXPECT_FALSE(DZReadBool(Hex("02")));
  EXPECT_TRUE(DZReadBool(Hex("01 00")));
  EXPECT_THROW(DZReadBool(""), ERangeError);
  EXPECT_EQ(DZBoolToStr(true), Hex("01"));
  EXPECT_EQ(DZBoolToStr(false), Hex("00"));
  // A field that runs over the end is cut to what is there: from offset 2 only 03 is left of the
  // four bytes asked for. At the end it is empty, which the number readers turn into 0 and
  // DZReadBool into an exception.
  EXPECT_EQ(DZField(Hex("01 02 03"), 2, 4), Hex("03"));
  EXPECT_EQ(DZField(Hex("01 02 03"), 3, 4), "");
  EXPECT_EQ(DZReadByte(Hex("01 02"), 1), 2);
  EXPECT_THROW(DZReadByte(Hex("01 02"), 2), ERangeError);
}

TEST(BattleFields, StatusFlagsByTheirBits) {
  // Indexed by status, each entry is the bit that carries it, with -1 for a status without a bit.
  // Bits 0 to 6 serve twice: status 5 and status 21 both sit on bit 0.
  const int bits[28] = {-1, 4, 7, 9, 3, 0, 8, 2, 5, 1, 10, 11, 12, 13, 15, -1,
                        14, -1, -1, -1, -1, 0, 1, 2, 3, 4, 5, 6};
  // With a single bit set, the flag must be true just for the statuses mapped to that bit, so a
  // wrong table entry shows up with its status and bit.
  for (int status = 0; status < 28; ++status)
    for (int bit = 0; bit < 16; ++bit)
      EXPECT_EQ(DZStatusFlag(status, 1 << bit), bits[status] == bit) << status << " " << bit;
  // Status 15 has no bit, so even a full mask gives false; 28 lies past the table and is refused
  // rather than read. Status 27 is bit 6, hence 64.
  EXPECT_FALSE(DZStatusFlag(15, 0xFFFF));
  EXPECT_FALSE(DZStatusFlag(28, -1));
  EXPECT_TRUE(DZStatusFlag(27, 64));
  EXPECT_TRUE(DZStatusFlag(5, 1));
  EXPECT_TRUE(DZStatusFlag(21, 1));
}

TEST(BattleFields, PickUpGate) {
  // Without a battle the gate is closed.
  EXPECT_FALSE(IsCellReportAllowed());
  OwnRole = std::make_unique<Twb_Role>();
  {
    // On this map the gate is open until the role carries item 58994.
    BattleFixture battle(14, 1739700);
    EXPECT_TRUE(IsCellReportAllowed());
    OwnRole->AddItem(58994, 0, 0, 0);
    EXPECT_FALSE(IsCellReportAllowed());
  }
  {
    // The role still holds the item from the block above, so the open gate here comes from the
    // other map number alone.
    BattleFixture battle(14, 1739701);
    EXPECT_TRUE(IsCellReportAllowed());
  }
  OwnRole.reset();
}

TEST(BattleFields, TraceOnlyForTheGameMasterIdsWithTheSwitchOn) {
  HeadlessApp app;
  Form1 = std::make_unique<TForm1>(app, std::vector<std::string>{});
  OwnRole = std::make_unique<Twb_Role>();
  BattleFixture battle;
  TDZ_Fight& fight = battle.Fight();
  // The trace needs three things at once: a listed id in the first camp-1 record, the game master
  // mark on the role and the report switch on the form. They are added one by one, then the id is
  // taken away again.
  fight.FFighters1[0].FId = BattleTraceIds[1];
  EXPECT_FALSE(DZTraceAllowed());
  OwnRole->FGameMaster = 1;
  EXPECT_FALSE(DZTraceAllowed());
  Form1->FGmReportOn = 1;
  EXPECT_TRUE(DZTraceAllowed());
  fight.FFighters1[0].FId = 99;
  EXPECT_FALSE(DZTraceAllowed());
  OwnRole.reset();
  // The form was built on the local app, so it is released before app goes out of scope.
  Form1.reset();
}

TEST(BattleFields, TraceLinesAppendTextAndTime) {
  // The fixed clock makes the time in the expected lines constant. The log has a relative name, so
  // the working folder is moved to a temporary one.
  ScopedTestClock clock;
  TempFolder folder;
  ScopedWorkingFolder working(folder.Native());
  WriteBattleTrace("1001 250");
  WriteBattleTrace("npc:100100007  3  4");
  EXPECT_EQ(Files::ReadAll("ab198.txt"), "1001 250 9:05:03\r\nnpc:100100007  3  4 9:05:03\r\n");
  // An unwritable log drops the line without raising.
  Files::DeleteFile("ab198.txt");
  // A folder under the log's own name keeps it from being opened as a file.
  Files::CreateDirectory("ab198.txt");
  EXPECT_NO_THROW(WriteBattleTrace("lost"));
}

TEST(BattleFields, SessionValuesFollowTheBattleId) {
  BattleFixture battle;
  DZ->FBattleId = 0x1234;
  // The session value folds the low and high byte of the battle id with 0x5A: 0x34 ^ 0x12 = 0x26,
  // and 0x26 ^ 0x5A = 0x7C. The field mask is that byte repeated four times.
  EXPECT_EQ(DZSessionValue(), 0x34 ^ 0x12 ^ 0x5A);
  EXPECT_EQ(DZFieldMask(), 0x7C7C7C7Cu);
  DZSetResultCode(battle.Fight(), 22);
  EXPECT_EQ(battle.Fight().FResultCode, 22);
  // The check value is kept in 16 bits: 22 * 40503 + 4660 = 895726, which wraps to 43758. It
  // depends on the battle id, so FBattleId has to be set before the result code.
  EXPECT_EQ(battle.Fight().FEscapeCheck, uint16_t(22 * 40503 + 0x1234));
}

// --- Requests -------------------------------------------------------------------

namespace {

struct RequestCase : ::testing::Test {
  ScopedRequestBuilder Requests;
  void SetUp() override { OwnRole = std::make_unique<Twb_Role>(); }
  void TearDown() override { OwnRole.reset(); }
  // Reading empties the queue, so each call shows just the requests made since the one before.
  std::vector<std::string> Sent() {
    std::vector<std::string> sent = Requests.Queued();
    Requests.Clear();
    return sent;
  }
};

}  // namespace

TEST_F(RequestCase, NothingWithoutABattleOrOutsideTheRange) {
  DZSendRequest(222, 0, 0);
  EXPECT_TRUE(Sent().empty());
  BattleFixture battle;
  // A battle exists now, so the silence comes from the codes themselves.
  for (uint8_t code : {209, 250, 213, 221, 248}) DZSendRequest(code, 0, 0);
  EXPECT_TRUE(Sent().empty());
  // An index outside camp 2 sends nothing and raises nothing.
  DZSendRequest(222, 1, 250);
  DZSendRequest(222, 1, -1);
  EXPECT_TRUE(Sent().empty());
}

// The request is the code, the fighter's id low byte first, its FActionDone, a four-byte counter
// and the session value. The counter goes from 1 to 2 between the first two requests, and
// FActionDone is read at the time of sending.
TEST_F(RequestCase, SimpleCommandCarriesSequenceAndSessionValue) {
  BattleFixture battle;
  DZ->FBattleId = 0x0102;
  Human& own = battle.CampOne(0, 0x0A0B0C0D, 1, 1);
  own.FActionDone = 4;
  DZSendRequest(222, 0, 0);
  own.FActionDone = 5;
  DZSendRequest(222, 0, 0);
  // The second argument 1 switches from the own fighter to the camp-2 record whose index is the
  // third argument.
  Human& driven = battle.CampTwo(3, CampTwoId(3, 77), 5, 5);
  driven.FActionDone = 9;
  DZSendRequest(222, 1, 3);
  const uint8_t session = 0x02 ^ 0x01 ^ 0x5A;
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0], Hex("DE 0D 0C 0B 0A 04 01 00 00 00") + char(session));
  EXPECT_EQ(sent[1], Hex("DE 0D 0C 0B 0A 05 02 00 00 00") + char(session));
  // The comparison stops before the counter, leaving the id and action byte of the driven fighter.
  EXPECT_EQ(sent[2].substr(0, 6), Hex("DE") + Twb_MsgSender::IntToLEBytes4(CampTwoId(3, 77)) + Hex("09"));
  // Kind 14: a leaving kind 58120 stays silent.
  battle.Fight().FBattleKind = 14;
  driven.FId = CampTwoId(3, 58120);
  DZSendRequest(222, 1, 3);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(RequestCase, OneRequestPerReadyInAGroupBattle) {
  // The player defends (Ctrl+G) once the server filled the gauge (223),
  // first without, then after the ready message (198).
  OwnRole->FId = 42;
  struct Case {
    uint8_t Kind;
    uint8_t GroupFlag;
    bool WaitsForReady;
  };
  // Message 223 puts the own FReadiness at 43. The menu fields are set by hand so that the key
  // press finds an open menu.
  auto defend = [](BattleFixture& Battle) {
    DZReceiveMessage(223, "");
    Battle.Fight().FCmd.FMenuOpen = Battle.Fight().FCmd.FMenuLevel = 1;
    DZ->KeyDown(VK_CONTROL);
    DZ->KeyDown('G');
    DZ->KeyUp(VK_CONTROL);
  };
  // Only the first case has to wait for the ready message: kind 11 is exempt even with the group
  // flag set, and kind 1 runs without the flag.
  for (const Case& c : {Case{5, 1, true}, Case{11, 1, false}, Case{1, 0, false}}) {
    OwnRole->FBattleKind = c.GroupFlag;
    {
      // The inner scope ends this battle first, so the second round starts on fresh records.
      BattleFixture battle(c.Kind);
      battle.CampOne(0, 42, 93, 1);
      defend(battle);
      EXPECT_EQ(Sent().size(), c.WaitsForReady ? 0u : 1u) << int(c.Kind);
    }
    BattleFixture battle(c.Kind);
    Human& own = battle.CampOne(0, 42, 93, 1);
    // The 7 is a marker: the ready message sets the state to 1, so finding 7 after the request
    // proves that the saved state was put back.
    own.FSavedState = 7;
    DZReceiveMessage(198, ReadyBody());
    ASSERT_EQ(own.FState, 1);
    defend(battle);
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u) << int(c.Kind);
    EXPECT_EQ(uint8_t(sent[0][0]), 222);
    // The restore step runs before the ready test, only in a group battle;
    // the ready is spent.
    EXPECT_EQ(own.FState, c.WaitsForReady ? 7 : 1) << int(c.Kind);
    EXPECT_EQ(own.FReady, 0);
  }
  OwnRole->FBattleKind = 0;
}

TEST_F(RequestCase, EscapeOnlyFromTheEscapeRowInKind15) {
  MakeChatWindow();
  BattleFixture battle(15);
  // Cell x 92 is one short of the escape line. The refused request also takes FEscaped back to 0
  // and queues a notice; from x 93 the bare code F9 goes out.
  Human& own = battle.CampOne(0, 42, 92, 1);
  battle.Fight().FEscaped = 1;
  DZSendRequest(249, 0, 0);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(battle.Fight().FEscaped, 0);
  ASSERT_FALSE(QueuedNotices().empty());
  EXPECT_EQ(QueuedNotices().back().Text, GB("此处非逃离点"));
  own.FCellX = 93;
  DZSendRequest(249, 0, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("F9")});
  // On the supply scenes nothing goes out.
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  // The fighter still stands at x 93, where the request has just worked, so the silence comes from
  // the map number.
  SceneCtrl->FMapNo = 1751;
  DZSendRequest(249, 0, 0);
  EXPECT_TRUE(Sent().empty());
  SceneCtrl.reset();
  FreeChatWindow();
}

// --- Receiver ------------------------------------------------------------------

TEST(BattleReceiver, NothingWithoutABattle) {
  EXPECT_NO_THROW(DZReceiveMessage(214, CampChangesBody({{5, 3}})));
}

TEST(BattleReceiver, EveryCodeMarksTheListsAndClearsTheCampFlags) {
  BattleFixture battle;
  TDZ_Fight& fight = battle.Fight();
  for (int code : {198, 199, 209, 211, 218, 240, 251, 252, 253, 0, 100}) {
    // Lengths of 0, 1, 3 and 7 bytes also cover bodies that end inside a field.
    for (const std::string& body : {std::string(), Hex("01"), Hex("01 02 03"), std::string(7, '\x05')}) {
      // The flags start at the opposite of what is expected, so a message that left them alone
      // would fail.
      fight.FListsDirty = 0;
      fight.FCampsDirty = 1;
      fight.FDecisionDue = 1;
      DZReceiveMessage(uint8_t(code), body);
      EXPECT_EQ(fight.FListsDirty, 1) << code;
      EXPECT_EQ(fight.FCampsDirty, 0) << code;
      EXPECT_EQ(fight.FDecisionDue, 0) << code;
    }
  }
}

TEST(BattleReceiver, CampChangesStopAtACampTwoIndexBeyondTheCamp) {
  BattleFixture battle;
  TDZ_Fight& fight = battle.Fight();
  Human& a = battle.CampOne(0, 11, 1, 1);
  Human& b = battle.CampOne(1, 12, 2, 2);
  Human& c = battle.CampTwo(4, CampTwoId(4, 9), 3, 3);
  // The highest camp handed out, 5, becomes FMaxCamp, and the one player moved to camp 3 is
  // counted in FCamp3Players.
  DZReceiveMessage(214, CampChangesBody({{11, 3}, {CampTwoId(4, 9), 5}}));
  EXPECT_EQ(a.FCamp, 3);
  EXPECT_EQ(c.FCamp, 5);
  EXPECT_EQ(fight.FMaxCamp, 5);
  EXPECT_EQ(fight.FCampsDirty, 1);
  EXPECT_EQ(fight.FDecisionDue, 1);
  EXPECT_EQ(fight.FCamp3Players, 1);
  // A following message without a handler clears both flags again.
  DZReceiveMessage(253, "");
  EXPECT_EQ(fight.FCampsDirty, 0);
  // Entries are applied one at a time. The look-up of index 250 raises, the receiver ends the
  // message there, and the first entry stays applied while the third is not reached.
  DZReceiveMessage(214, CampChangesBody({{12, 4}, {CampTwoId(250, 1), 6}, {11, 7}}));
  EXPECT_EQ(b.FCamp, 4);  // before the bad index
  EXPECT_EQ(a.FCamp, 3);  // after it: not applied
  EXPECT_EQ(fight.FCampsDirty, 0);
  int32_t camp = 0;
  // Called directly, the look-up lets the range error through. An index within the camp whose
  // record holds another id gives a null pointer instead, so callers must handle both.
  EXPECT_THROW(DZFindFighter(fight, CampTwoId(250, 1), camp), ERangeError);
  EXPECT_EQ(DZFindFighter(fight, CampTwoId(4, 8), camp), nullptr);  // another id at the index
  EXPECT_EQ(DZFindFighter(fight, 12, camp), &b);
  EXPECT_EQ(camp, 1);
}

TEST(BattleReceiver, ReadySetsTheOwnStateAndTheReadyFlagInGroupBattles) {
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FId = 42;
  OwnRole->FBattleKind = 1;
  struct Case {
    uint8_t Kind;
    uint8_t Ready;
  };
  // Kind 11 gets the state but not the ready flag, in spite of the role's group flag. Kind 15 also
  // clears the pending action; the other two keep their 3.
  for (const Case& c : {Case{5, 1}, Case{11, 0}, Case{15, 1}}) {
    BattleFixture battle(c.Kind);
    Human& own = battle.CampOne(0, 42, 1, 1);
    own.FAction = 3;
    DZReceiveMessage(198, ReadyBody());
    EXPECT_EQ(own.FState, 1);
    EXPECT_EQ(own.FReady, c.Ready) << int(c.Kind);
    EXPECT_EQ(own.FAction, c.Kind == 15 ? 0 : 3);
  }
  {
    BattleFixture battle(5);
    Human& own = battle.CampOne(0, 43, 1, 1);  // not the own character
    DZReceiveMessage(198, ReadyBody());
    EXPECT_EQ(own.FState, 0);
  }
  OwnRole.reset();
}

TEST(BattleReceiver, CellMarkMessages) {
  BattleFixture battle;
  TDZ_Fight& fight = battle.Fight();
  // One block marks 4 by 4 cells from its corner: (20, 10) is entry 0 and (23, 13) entry 15. List
  // numbers start at 1 but FMarkCounts at 0, so list 2 is counted in FMarkCounts[1].
  DZReceiveMessage(210, MarkBlocksBody({{20, 10}}));
  EXPECT_EQ(fight.FMarkCounts[1], 16);
  EXPECT_EQ(fight.FindCellMark(2, 20, 10), 0);
  EXPECT_EQ(fight.FindCellMark(2, 23, 13), 15);
  EXPECT_EQ(fight.FMarks2[15].FValue, 5);
  DZReceiveMessage(210, MarkOneBody(52, 53));
  DZReceiveMessage(210, MarkOneBody(52, 54));
  EXPECT_EQ(fight.FMarks1[0].FValue, 41131);
  EXPECT_EQ(fight.FMarks1[1].FValue, 41132);
  // Clearing the unmarked (7, 7) changes nothing. (8, 8) is added as the third mark, and removing
  // (52, 53) closes the gap, which leaves two marks with (8, 8) at index 1.
  DZReceiveMessage(210, MarkToggleBody({{{7, 7}, false}, {{8, 8}, true}, {{52, 53}, false}}));
  EXPECT_EQ(fight.FMarkCounts[0], 2);
  EXPECT_EQ(fight.FindCellMark(1, 8, 8), 1);
  // The cut leaves the sub-code, one whole value and half of the next; the half value is not
  // stored. Values are written without raising the list's count.
  DZReceiveMessage(210, MarkValuesBody({9, 0}).substr(0, 1 + 6));  // 4 bytes and 2 over
  EXPECT_EQ(fight.FMarks3[0].FValue, 9);
  EXPECT_EQ(fight.FMarks3[1].FValue, 0);
  EXPECT_EQ(fight.FMarkCounts[2], 0);
  battle.CampOne(3, 77, 4, 4).FMaxLife = 10;
  fight.FSlotCount = 50;
  // The fighter is found by its id 77, not by its slot number 3.
  DZReceiveMessage(210, MaxLifeBody(77, 900));
  EXPECT_EQ(fight.FFighters1[3].FMaxLife, 900);
  // A sub-code 1 without its x byte ends quietly.
  DZReceiveMessage(210, MarkOneBody(60, 61).substr(0, 2));
  EXPECT_EQ(fight.FMarkCounts[0], 2);
}

TEST(BattleReceiver, PeakQueryIsAnsweredAtOnce) {
  ScopedRequestBuilder requests;
  BattleFixture battle;
  battle.Fight().FPeakLevel = 6;
  DZReceiveMessage(237, PeakQueryBody());
  // The answer is the message's own code, ED, followed by the peak level.
  EXPECT_EQ(requests.Queued(), std::vector<std::string>{Hex("ED 06")});
}

TEST_F(RequestCase, ResultBytesAreMaskedAndTheEndModeTurnsAWinIntoZero) {
  BattleFixture battle;
  DZ->FBattleId = 0x0102;
  const uint8_t session = 0x02 ^ 0x01 ^ 0x5A;
  EventPack = std::make_unique<TMirt_EventPack>();
  struct Case {
    uint8_t Code;
    uint16_t Result;
    uint8_t EndMode;
    uint8_t Plain;
  };
  int32_t cleared = 0;
  // The same result means different things to the two codes: 6 gives 0 for 229 but 1 for 230. End
  // mode 1 turns the 2 that 230 sends for result 1 into 0.
  for (const Case& c : {Case{229, 11, 0, 0}, Case{229, 2, 0, 1}, Case{229, 6, 0, 0},
                        Case{230, 1, 0, 2}, Case{230, 1, 1, 0}, Case{230, 3, 0, 0},
                        Case{230, 6, 0, 1}, Case{230, 12, 0, 0}}) {
    battle.Fight().FResultCode = c.Result;
    battle.Fight().FEndRules[0][16] = c.EndMode;
    // Set again for each case, so that every clearing can be counted.
    EventPack->FWaitResult = 1;
    DZSendRequest(c.Code, 0, 0);
    cleared += EventPack->FWaitResult == 0 ? 1 : 0;
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 7u);
    EXPECT_EQ(uint8_t(sent[0][0]), c.Code);
    // The result byte is masked with the session value, which also travels unmasked as the last
    // byte; the same exclusive-or brings the plain result back.
    EXPECT_EQ(uint8_t(sent[0][1]) ^ session, c.Plain) << int(c.Code) << " " << c.Result;
    EXPECT_EQ(uint8_t(sent[0][6]), session);
  }
  // The pending battle event goes with a plain 0 (229) or 1 (230) outside end
  // mode 1: 229 of 11 and 6, 230 of 6.
  EXPECT_EQ(cleared, 3);
  // Random results: 4..7 for 229, 3..6 for 230, from the seeded generator.
  battle.Fight().FResultCode = 5;
  battle.Fight().FEndRules[0][16] = 0;
  // Seeding before each request repeats the same draw r from 0 to 3: 229 sends 4 + r and 230 sends
  // 3 + r, hence first - 1.
  RandSeed = 99;
  const int32_t first = 4 + Random(4);
  RandSeed = 99;
  DZSendRequest(229, 0, 0);
  EXPECT_EQ(uint8_t(Sent()[0][1]) ^ session, first);
  RandSeed = 99;
  DZSendRequest(230, 0, 0);
  EXPECT_EQ(uint8_t(Sent()[0][1]) ^ session, first - 1);
  EventPack.reset();
}

TEST_F(RequestCase, FormationReportsAndTheChosenArt) {
  BattleFixture battle(1, 0, std::vector<std::string>(8, "........"));
  DZ->FBattleId = 0x0102;
  const char session = char(0x02 ^ 0x01 ^ 0x5A);
  TDZ_Fight& f = battle.Fight();
  f.FGridMax = 7;
  Human& lead = battle.CampOne(0, 11, 1, 1);
  lead.FFormationArt = 0x01020304;
  lead.FReadiedFormation = 5;
  Human& along = battle.CampOne(1, 12, 2, 2);
  along.FReadiedFormation = 5;
  Human& off = battle.CampOne(2, 13, 3, 3);  // not on a formation cell
  off.FReadiedFormation = 5;
  Human& other = battle.CampOne(3, 14, 4, 4);  // another formation
  other.FReadiedFormation = 6;
  // Fighter 12 is the only partner that passes both tests: 13 has the right formation but no
  // formation cell, 14 has the cell but another formation.
  f.Cell(1, 1).InFormation = f.Cell(2, 2).InFormation = f.Cell(4, 4).InFormation = 1;
  DZSendRequest(232, 0, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("E8 00") + session});
  // With 1 the partners' ids follow the session value; the leader's own id is not among them. With
  // 0 the request ends at the session value.
  DZSendRequest(232, 1, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("E8 01") + session + Hex("0C 00 00 00")});
  // The art number goes out low byte first, so 0x01020304 becomes 04 03 02 01.
  DZSendRequest(236, 0, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("EC 04 03 02 01") + session});
  DZSendRequest(232, 1, 250);
  EXPECT_TRUE(Sent().empty());
}
