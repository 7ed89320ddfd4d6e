// Formations: the patterns, the member count, the formation commands and
// the messages 226, 236 and 238.
#include <gtest/gtest.h>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/battle_test_support.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "world/wb_man.h"
#include "testkit/battle_fixture.h"
#include "testkit/chat_window.h"
#include "testkit/data_folder.h"
#include "testkit/own_man.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/wire_frames.h"

namespace {

std::string Le2(int32_t V) { return Twb_MsgSender::WordToLEBytes2(V); }

struct Formations : ::testing::Test {
  ScopedDataFolder Data;  // the command buttons keep their positions there
  ScopedRequestBuilder Requests;
  BattleFixture Battle{1, 0, std::vector<std::string>(12, "............")};
  Human* Own = nullptr;
  void SetUp() override {
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = kOwnId;
    MakeChatWindow();
    F().FGridMax = 11;
    Own = &Battle.CampOne(0, kOwnId, 5, 5);
    F().FSlotCount = F().FSlotCount1;
  }
  void TearDown() override {
    FreeChatWindow();
    OwnRole.reset();
    wb_Mans.reset();
  }
  TDZ_Fight& F() { return Battle.Fight(); }
  // The formation cells around (5, 5) as rows y 3..7 of columns x 3..7.
  std::vector<std::string> Cells() {
    std::vector<std::string> rows;
    for (int32_t y = 3; y <= 7; ++y) {
      std::string row;
      for (int32_t x = 3; x <= 7; ++x) row += F().Cell(x, y).InFormation ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  }
  // Fighter Index at (X, Y), bare-handed with an art of family Family
  // readied, its character on the map.
  Human& Member(int32_t Index, int32_t Id, uint8_t X, uint8_t Y, int32_t Formation, int32_t Family) {
    Human& m = Battle.CampOne(Index, Id, X, Y);
    PutOwnMan(100, 0, 0, Id);
    m.FReadiedFormation = Formation;
    m.FSlotArts[11] = uint16_t(Family * 100 + 1);
    F().FSlotCount = F().FSlotCount1;
    return m;
  }
  std::vector<std::string> Sent() {
    std::vector<std::string> sent = Requests.Queued();
    Requests.Clear();
    return sent;
  }
  std::vector<std::string> Notices() const {
    std::vector<std::string> texts;
    for (const auto& n : QueuedNotices()) texts.push_back(n.Text);
    return texts;
  }
};

}  // namespace

TEST_F(Formations, ThePatternTurnsWithTheFacing) {
  Own->FFormationArt = 111301;
  Own->FFacing = 0;
  MarkRangeCells(4, 0);
  // (X-2,Y) (X,Y) (X+2,Y) (X-1,Y+1) (X+1,Y+1) (X-2,Y+2) (X+2,Y+2)
  EXPECT_EQ(Cells(), (std::vector<std::string>{".....", ".....", "#.#.#", ".#.#.", "#...#"}));
  EXPECT_EQ(F().FFormationsChanged, 1);
  EXPECT_EQ(F().Cell(5, 5).FormationSize, 7);
  EXPECT_EQ(F().Cell(5, 5).FormationFamily, 11);
  // Laid out anew facing 4, it mirrors through the centre (cells of the
  // same art are kept while it stays laid out).
  F().LeaveFormation();
  Own->FFormationArt = 111301;
  Own->FFacing = 4;
  MarkRangeCells(4, 0);
  EXPECT_EQ(Cells(), (std::vector<std::string>{"#...#", ".#.#.", "#.#.#", ".....", "....."}));
  // Facing 2 and 6 turn it sideways.
  Own->FFacing = 2;
  EXPECT_EQ(F().IsInFormationShape(3, 3, 0), 1);  // P[4 - 0][0]
  EXPECT_EQ(F().IsInFormationShape(3, 5, 0), 0);  // P[4][2]
  Own->FFacing = 8;
  EXPECT_EQ(F().IsInFormationShape(5, 5, 0), 0);
  // Giving it up clears the camp's cells and says so (236).
  Sent();
  F().LeaveFormation();
  EXPECT_EQ(Cells(), std::vector<std::string>(5, "....."));
  EXPECT_EQ(Sent(), std::vector<std::string>{"\xEC" + Le4(0) + char(DZSessionValue())});
}

TEST_F(Formations, MembersCountAloneOnTheirCellsAndTheSizeMustMatchExactly) {
  // Art 361101: size 3, family 36, bare hands; cells (5,5), (4,6), (6,6).
  constexpr int32_t art = 361101;
  OwnRole->FReadiedArts[10] = 3611;  // the readied formation art
  OwnRole->FReadiedArts[11] = 3601;  // bare hands
  Own->FFormationArt = art;
  MarkRangeCells(4, 0);
  Member(1, 2001, 4, 6, art, 36);
  Member(2, 2002, 6, 6, art, 36);
  F().RecountFormations();
  EXPECT_EQ(Own->FReadiedFormation, art);
  EXPECT_EQ(Own->FFormationCount, 3);
  EXPECT_EQ(Own->FFormationComplete, 1);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("E8 01") + char(DZSessionValue()) + Le4(2001) + Le4(2002)});
  // A fourth on the first member's cell: the two there count for nobody.
  Member(3, 2003, 4, 6, art, 36);
  F().RecountFormations();
  EXPECT_EQ(Own->FFormationCount, 2);
  EXPECT_EQ(Own->FFormationComplete, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("E8 00") + char(DZSessionValue())});
  // A second layout of the camp gives the fourth a cell of its own: four
  // members of a formation of three is not complete either.
  Human& lead = Member(4, 2004, 9, 5, art, 36);
  lead.FFormationArt = art;
  MarkRangeCells(4, 4);
  F().FFighters1[3].FCellX = 8;
  F().FFighters1[3].FCellY = 6;
  F().RecountFormations();
  EXPECT_EQ(Own->FFormationCount, 5);
  EXPECT_EQ(Own->FFormationComplete, 0);
  // A member without the family's art does not count.
  F().FFighters1[2].FSlotArts[11] = 1101;
  F().RecountFormations();
  EXPECT_EQ(Own->FFormationCount, 4);
}

TEST_F(Formations, MessagesLayOutPlaceAndCancel) {
  F().FCells[0][0].InFormation = 0;
  // 236 for the own fighter: laid out, room checked.
  Own->FMoveRange = 3;
  const std::string body = Le4(kOwnId) + Le4(361101);
  DZReceiveMessage(236, body);
  EXPECT_EQ(Own->FFormationArt, 361101);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("布阵成功")});
  EXPECT_EQ(F().FCamp1Moved, 1);
  // Without room (all but one cell off the map) it fails and says so.
  QueuedNotices().clear();
  DZReceiveMessage(236, Le4(kOwnId) + Le4(0));
  EXPECT_EQ(Own->FFormationArt, 0);
  for (int32_t x = 0; x <= 11; ++x)
    for (int32_t y = 0; y <= 11; ++y) F().FTerrain[x][y][0] = x == 5 && y == 5;
  Sent();
  DZReceiveMessage(236, body);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("空间不足,布阵失败")});
  EXPECT_EQ(Own->FFormationArt, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{"\xEC" + Le4(0) + char(DZSessionValue())});
  // 238: slot 11's 3800 is kept as 2307; a readied formation other than the
  // laid-out one gives it up, the same one keeps it.
  Own->FFormationArt = 361101;
  DZReceiveMessage(238, Le4(kOwnId) + Le2(1) + Le2(2) + Le2(3) + Le2(3800) + Le2(3611));
  EXPECT_EQ(Own->FSlotArts[11], 2307);
  EXPECT_EQ(Own->FReadiedFormation, 361101);
  EXPECT_EQ(Own->FFormationArt, 361101);
  EXPECT_TRUE(Sent().empty());
  DZReceiveMessage(238, Le4(kOwnId) + Le2(1) + Le2(2) + Le2(3) + Le2(4) + Le2(1019));
  EXPECT_EQ(Own->FFormationArt, 0);
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(Formations, PlacedFormationsStartCompleteAndCancel) {
  const auto entry = [](int32_t Id, uint8_t Kind, uint8_t Byte1, uint8_t Byte2) {
    return Le4(Id) + char(Kind) + char(Byte1) + char(Byte2);
  };
  // Kind 0 without a placed formation: the clearing goes on, the next entry
  // in the body (kind 1) starts one.
  Own->FLastFormationKind = 3;
  DZReceiveMessage(226, entry(kOwnId, 0, 0, 0) + entry(kOwnId, 1, 9, 4));
  EXPECT_EQ(Own->FLastFormationKind, 3);
  EXPECT_EQ(Own->FPlacedCode, 412701);
  EXPECT_EQ(Own->FFormationFormed, 1);
  EXPECT_EQ(Own->FFormationB, 4);
  EXPECT_EQ(Notices(), (std::vector<std::string>{GB("取消布阵"), GB("阵型成立")}));
  EXPECT_EQ(F().Cell(5, 5).ArtMarks[0], 1);
  // Kind 0 then kind 2 in one body cancels and restarts.
  DZReceiveMessage(226, entry(kOwnId, 0, 0, 0) + entry(kOwnId, 2, 0, 0));
  EXPECT_EQ(Own->FLastFormationKind, 1);
  EXPECT_EQ(Own->FPlacedCode, 412801);
  EXPECT_EQ(F().Cell(5, 5).ArtMarks[0], 0);
  EXPECT_EQ(F().Cell(5, 5).ArtMarks[1], 1);
  // Kind 2 again with one placed: only the bytes change.
  DZReceiveMessage(226, entry(kOwnId, 2, 9, 7));
  EXPECT_EQ(F().Cell(5, 5).ArtMarks[1], 1);
  EXPECT_EQ(Own->FFormation, 9);
  EXPECT_EQ(Own->FFormationB, 7);
  // A record no longer in use still matches by id and camp.
  Own->FPresent = 0;
  DZReceiveMessage(226, entry(kOwnId, 0, 0, 0));
  EXPECT_EQ(Own->FPlacedCode, 0);
  // A short trailing piece ends where its bytes end.
  Own->FPresent = 1;
  DZReceiveMessage(226, entry(kOwnId, 3, 0, 0).substr(0, 5));
  EXPECT_EQ(Own->FPlacedCode, 412901);
}

TEST_F(Formations, TheFormationCommandLaysOutOrPlacesASpecialArt) {
  F().FButtons[16].FChoiceCount = 1;
  F().FButtons[16].FChoices[1].FArtId = 3611;
  F().FormationCommand();
  EXPECT_EQ(Own->FFormationArt, 361101);
  std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(uint8_t(sent[0][0]), 231);
  EXPECT_EQ(sent[1], "\xEC" + Le4(361101) + char(DZSessionValue()));
  // A special art: the laid-out formation goes, the art is placed (direct 236).
  F().FButtons[16].FChoices[1].FArtId = 4128;
  F().FormationCommand();
  EXPECT_EQ(Own->FFormationArt, 0);
  sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1], "\xEC" + Le4(412801) + char(DZSessionValue()) + char(1));
  // The same art placed again takes it back (code 0).
  Own->FPlacedCode = 412801;
  F().FormationCommand();
  EXPECT_EQ(Sent(), std::vector<std::string>{"\xEC" + Le4(0) + char(DZSessionValue()) + char(1)});
}

TEST_F(Formations, ABlockingObstacleOutOfReachTakesNoFormationCell) {
  // Art 361101 lays (5,5), (4,6) and (6,6); a rock lies on (4,6).
  Own->FMoveRange = 3;
  PlaceObstacle(2, 0, 4, 6);
  DZReceiveMessage(236, Le4(kOwnId) + Le4(361101));
  EXPECT_FALSE(F().Cell(4, 6).InFormation);
  EXPECT_TRUE(F().Cell(6, 6).InFormation);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("空间不足,布阵失败")});
}

TEST_F(Formations, AMemberWhoseCharacterIsNotOnTheMapDoesNotCount) {
  // Art 361101: size 3 on (5,5), (4,6), (6,6), bare hands.
  OwnRole->FReadiedArts[10] = 3611;
  OwnRole->FReadiedArts[11] = 3601;
  Own->FMoveRange = 3;
  std::string arts;
  for (int32_t k = 1; k <= 2; ++k) {
    const int32_t id = 2000 + k;
    Battle.CampOne(k, id, uint8_t(2 + 2 * k), 6);  // (4, 6) and (6, 6)
    PutOwnMan(100, 0, 0, id);
    arts += Le4(id) + Le2(0) + Le2(0) + Le2(0) + Le2(3601) + Le2(3611);
  }
  F().FSlotCount = F().FSlotCount1;
  wb_Mans->RemoveMan(2002);
  DZReceiveMessage(238, arts);
  DZReceiveMessage(236, Le4(kOwnId) + Le4(361101));
  Sent();
  F().Step();
  EXPECT_EQ(Own->FFormationCount, 2);
  EXPECT_EQ(Own->FFormationComplete, 0);
  EXPECT_TRUE(Sent().empty());
  // Its character comes back; the next readied-arts message recounts.
  PutOwnMan(100, 0, 0, 2002);
  DZReceiveMessage(238, arts);
  F().Step();
  EXPECT_EQ(Own->FFormationCount, 3);
  EXPECT_EQ(Own->FFormationComplete, 1);
}

// Members that were never drawn (the view lies elsewhere) count with the
// weapon their map character holds: here a sword for a sword formation.
TEST_F(Formations, MembersOffScreenCountWithTheirCharactersWeapon) {
  constexpr uint16_t sword = 40777, swordRow = 29995;
  ItemCodeMap[sword] = swordRow;
  ItemTable[swordRow] = TItemRecord();
  ItemTable[swordRow].Kind = 2;
  // Art 212301: size 3 on (5,5), (4,6), (6,6), family 21, swords.
  OwnRole->FReadiedArts[10] = 2123;
  OwnRole->FReadiedArts[2] = 2101;
  OwnRole->FEquipment[6].ItemId = sword;
  Own->FMoveRange = 3;
  std::string arts;
  for (int32_t k = 1; k <= 2; ++k) {
    const int32_t id = 2000 + k;
    Battle.CampOne(k, id, uint8_t(2 + 2 * k), 6);  // (4, 6) and (6, 6)
    PutOwnMan(100, 0, 0, id).FEquip[2].ItemId = sword;
    arts += Le4(id) + Le2(2101) + Le2(0) + Le2(0) + Le2(0) + Le2(2123);
  }
  F().FSlotCount = F().FSlotCount1;
  DZReceiveMessage(238, arts);
  DZReceiveMessage(236, Le4(kOwnId) + Le4(212301));
  Sent();
  F().Step();
  EXPECT_EQ(F().FFighters1[1].FWeaponId, 0);  // the painter's copy stays empty
  EXPECT_EQ(Own->FFormationCount, 3);
  EXPECT_EQ(Own->FFormationComplete, 1);
  bool reported = false;
  for (const std::string& r : Sent()) reported |= r.rfind(Hex("E8 01"), 0) == 0;
  EXPECT_TRUE(reported);
  ItemCodeMap[sword] = 0;
  ItemTable[swordRow] = TItemRecord();
}
