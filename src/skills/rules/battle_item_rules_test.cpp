/*
 * Checks the battle item rules by driving them with hand-built message bodies and reading back the
 * fighters, the own equipment and the notices they leave. The small builders below pack numbers
 * into the byte layouts the rules parse, and the fixture supplies the battle, its fighters and the
 * list of shown notices. Battle, own role and men are globals, so a test sets up the battle first
 * and then changes single fields to move from case to case. One test sends its bodies through the
 * receive table instead of calling the rules, and the last one covers the battle information
 * query.
 */
#include "skills/rules/battle_item_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "net/wb_msgsender.h"
#include "testkit/battle_item_rules_fixture.h"
#include "world/pets.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "shell/tables/item_table.h"
#include "testkit/chat_window.h"
#include "testkit/own_man.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/request_builder_fixture.h"
#include "world/wb_man.h"

namespace {

// Low byte first: id 14901 is 0x3A35 and goes out as 35 3A. Two pieces in a row, the old gun and
// then the new one, make a gun body; a single piece makes a kite body.
std::string Piece(uint16_t Id, uint16_t Durability, uint8_t Charges) {
  return std::string{char(Id & 0xFF), char(Id >> 8), char(Durability & 0xFF),
                     char(Durability >> 8), char(Charges)};
}

// The cast to unsigned comes first so that a negative number splits into its two's complement
// bytes: -42 becomes D6 FF FF FF.
std::string Int32(int32_t V) {
  const uint32_t u = uint32_t(V);
  return std::string{char(u & 0xFF), char(u >> 8 & 0xFF), char(u >> 16 & 0xFF), char(u >> 24)};
}

// One 9-byte entry. Entries carry no separator or count, so a message body is just several of them
// joined with +.
std::string Entry(uint8_t Kind, int32_t Id, int32_t Value) {
  return std::string(1, char(Kind)) + Int32(Id) + Int32(Value);
}

}  // namespace

// Each category is tried on both sides of its condition. Kind 18 stands beside kind 6 because
// category 1 lets it pass, and category 7 stands for the categories without a rule.
TEST_F(BattleItemRulesTest, CategoriesRefuseByBattleKind) {
  struct Case {
    int Kind;  // -1: no battle
    uint8_t Category;
    bool Refused;
    const char* Notice;  // nullptr: none
  } cases[] = {
      {-1, 0, true, "非战斗中,无法使用"}, {5, 0, false, nullptr},
      {6, 1, true, "武林大会,无法使用"},  {18, 1, false, nullptr},
      {10, 1, true, "门派比武,无法使用"}, {32, 1, true, "模拟比武,无法使用"},
      {-1, 1, false, nullptr},            {-1, 2, false, nullptr},
      {5, 2, false, nullptr},             {14, 2, true, "非总坛战,无法使用"},
      {-1, 3, true, nullptr},             {6, 3, false, nullptr},
      {6, 4, true, "武林大会,无法使用"},  {10, 4, false, nullptr},
      {-1, 7, false, nullptr},
  };
  for (const Case& c : cases) {
    // A row with kind -1 needs the battle of the row before it gone, as in {-1, 1}, which follows
    // a row of kind 32.
    DZ_Fight.reset();
    if (c.Kind >= 0) Battle(uint8_t(c.Kind));
    EXPECT_EQ(CheckBattleModeItemBan(c.Category), c.Refused) << c.Kind << "/" << int(c.Category);
    // The whole list is compared, so a refusal that should be silent, such as category 3 outside a
    // battle, fails the test if it shows anything.
    EXPECT_EQ(Notices(), c.Notice ? Texts({c.Notice}) : std::vector<std::string>{})
        << c.Kind << "/" << int(c.Category);
  }
}

TEST_F(BattleItemRulesTest, SpecialStateStoresTwoAsZeroAndDowngradesOnes) {
  // Three slots are in use, 0 to 2. The fighter put into slot 3 has the same id 42 and must stay
  // untouched, which shows that the search ends at the count and not at the end of the array.
  Battle(14, 3);
  Fighter(0, 7);
  Human& other = Fighter(1, 42);
  Human& beyond = Fighter(3, 42);  // past the slots in use
  SetFighterSpecialState(42, 2);
  EXPECT_EQ(other.FSpecialState, 0);
  // The setter turns a 2 into 0, so the state goes to 1 here and reaches 2 through the downgrade
  // below.
  SetFighterSpecialState(42, 1);
  EXPECT_EQ(other.FSpecialState, 1);
  EXPECT_EQ(beyond.FSpecialState, 0);
  DowngradeFighterSpecialStates();
  EXPECT_EQ(other.FSpecialState, 2);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(BattleItemRulesTest, ContestKindsOnlyShowTheirNotice) {
  // Kind 18 lets category 1 items pass but refuses the fighter states.
  Battle(18);
  Human& f = Fighter(0, 42);
  EXPECT_FALSE(CheckBattleModeItemBan(1));
  SetFighterSpecialState(42, 1);
  EXPECT_EQ(f.FSpecialState, 0);
  EXPECT_EQ(Notices(), Texts({"武林大会,无法使用"}));
  // Written directly because the setter refuses in a contest kind. The downgrade then has a 1 that
  // it would turn into 2 if it did more than show its notice.
  f.FSpecialState = 1;
  DZ_Fight->FBattleKind = 32;
  DowngradeFighterSpecialStates();
  EXPECT_EQ(f.FSpecialState, 1);
  EXPECT_EQ(Notices(), Texts({"模拟比武,无法使用"}));
  // The statuses have no notices in any kind.
  SetFighterStatus(42, 1, 23);
  EXPECT_EQ(f.FStatus[23], 1);
  // The value is compared with 1 and not taken as true or false: 2 clears the status that the 1
  // above has set.
  SetFighterStatus(42, 2, 23);
  EXPECT_EQ(f.FStatus[23], 0);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(BattleItemRulesTest, NothingChangesOutsideABattle) {
  SetFighterSpecialState(42, 1);
  DowngradeFighterSpecialStates();
  ApplyFighterTimedStates(Entry(1, 42, 5));
  // The body names exactly the gun in the slot, so it would break that gun in a battle. Only the
  // absence of a battle keeps it.
  OwnRole->FEquipment[6] = TEquipSlot{14901, 100, 3, 0};
  ApplyGunReplacement(Piece(14901, 100, 3) + Piece(0, 0, 0));
  EXPECT_EQ(OwnRole->FEquipment[6].ItemId, 14901);
  EXPECT_FALSE(IsSpecialBattle());
  EXPECT_FALSE(IsInWarSafeZone());
  EXPECT_TRUE(Notices().empty());
}

// Gives the old and new guns and kites rows in the item table, so that the replacement rules find
// them as known items.
class EquipmentReplacementTest : public BattleItemRulesTest {
protected:
  void SetUp() override {
    BattleItemRulesTest::SetUp();
    for (uint16_t code : {14901, 14902, 25301, 25302}) {
      // The codes take rows 100 to 103. The size grows with push_back, so the next line subtracts
      // 1 to reach the row just made: after the first code the size is 1 and the index 100.
      rows.push_back(std::make_unique<ScopedItemRow>(code, uint16_t(100 + rows.size()), 1, "x"));
      ItemTable[100 + rows.size() - 1].Kind = 10;  // a bag-2 kind
    }
  }
  void TearDown() override {
    // The rows go before the base fixture is taken down, the reverse of the order in SetUp.
    rows.clear();
    BattleItemRulesTest::TearDown();
  }
  std::vector<std::unique_ptr<ScopedItemRow>> rows;
};

TEST_F(EquipmentReplacementTest, ABrokenGunLeavesTheSlotAndTheShownWeaponEmpty) {
  Battle(14);
  OwnRole->FEquipment[6] = TEquipSlot{14901, 100, 3, 0};
  Twb_Man& own = *wb_Mans->MyRole;
  // The shown man keeps its weapon in place 2, separate from equipment slot 6 of the role. Both
  // must follow the message, or the figure would still carry a gun the role has lost.
  own.FEquip[2] = TManEquip{14901, 100, 3};
  ApplyGunReplacement(Piece(14901, 100, 3) + Piece(0, 0, 0));
  EXPECT_EQ(OwnRole->FEquipment[6].ItemId, 0);
  EXPECT_EQ(OwnRole->CountItem(14901), 0) << "the old gun left the bags again";
  EXPECT_EQ(own.FEquip[2].ItemId, 0);
  EXPECT_EQ(Notices(), Texts({"火枪已损坏"}));

  // Same old gun, but now with a new id. The shown weapon is still empty from the first half, so
  // the new gun has to be written there in full and not merely exchanged.
  OwnRole->FEquipment[6] = TEquipSlot{14901, 100, 3, 0};
  ApplyGunReplacement(Piece(14901, 100, 3) + Piece(14902, 80, 5));
  EXPECT_EQ(OwnRole->FEquipment[6].ItemId, 14902);
  EXPECT_EQ(OwnRole->FEquipment[6].Durability, 80);
  EXPECT_EQ(OwnRole->FEquipment[6].State, 0);
  EXPECT_EQ(own.FEquip[2].ItemId, 14902);
  EXPECT_EQ(own.FEquip[2].Charges, 5);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(EquipmentReplacementTest, AKiteBreaksAlsoOutsideABattle) {
  OwnRole->FEquipment[3] = TEquipSlot{25301, 9, 1, 0};
  wb_Mans->MyRole->FEquip[1] = TManEquip{25301, 9, 1};
  // Built by count, because the literal "\0" would be read as an empty string and the body would
  // lack its one byte.
  ApplyKiteReplacement(std::string(1, '\0'));
  EXPECT_EQ(OwnRole->FEquipment[3].ItemId, 0);
  EXPECT_EQ(OwnRole->CountItem(25301), 0);
  EXPECT_EQ(wb_Mans->MyRole->FEquip[1].ItemId, 0);
  EXPECT_EQ(Notices(), Texts({"风筝已损坏"}));

  // The five-byte form: the kite is exchanged for another in both places, and no notice appears.
  OwnRole->FEquipment[3] = TEquipSlot{25301, 9, 1, 0};
  ApplyKiteReplacement(Piece(25302, 7, 2));
  EXPECT_EQ(OwnRole->FEquipment[3].ItemId, 25302);
  EXPECT_EQ(wb_Mans->MyRole->FEquip[1].ItemId, 25302);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(BattleItemRulesTest, TimedStatesWriteTheBlockOfTheirKind) {
  Battle(14, 10);
  Human& own = Fighter(0, 42);
  // The camp-2 fighter is found through its id: 112345678 belongs to index 123, which fits (id -
  // 100000000) / 100000.
  Human& camp2 = DZ_Fight->FFighters2[123];
  camp2.FPresent = 1;
  camp2.FId = 112345678;
  // Kinds 1, 2, 3 and 24 have a state of their own. Kind 9 has none: its 99 is dropped, yet the
  // message goes on, since the camp-2 entry after it still takes effect.
  ApplyFighterTimedStates(Entry(1, 42, 11) + Entry(2, 42, 22) + Entry(3, 42, 33) +
                          Entry(24, 42, 44) + Entry(9, 42, 99) + Entry(24, 112345678, 55));
  const uint8_t expected[13] = {1, 1, 33, 34, 2, 1, 35, 3, 1, 0, 59, 24, 1};
  for (int i = 0; i < 13; ++i) EXPECT_EQ(own.FTimedBytes[i], expected[i]) << "position " << i + 1;
  // Kinds 1, 2, 3 and 24 fill amounts 0 to 3 in that order. The values 11, 22, 33 and 44 differ so
  // that a mixed-up place shows.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(own.FTimedAmounts[i], 11 * (i + 1));
    EXPECT_EQ(own.FTimedApplied[i], 11 * (i + 1));
  }
  // Camp 2 writes the first state's bytes whatever the kind.
  EXPECT_EQ(camp2.FTimedBytes[2], 33);
  EXPECT_EQ(camp2.FTimedBytes[1], 24);
  EXPECT_EQ(camp2.FTimedBytes[0], 0);
  // Kind 24 lands in amount 0 here, where camp 1 uses amount 3, and the applied amount stays 0.
  EXPECT_EQ(camp2.FTimedAmounts[0], 55);
  EXPECT_EQ(camp2.FTimedApplied[0], 0);
}

TEST_F(BattleItemRulesTest, TimedStatesStopAtABadEntry) {
  Battle(14, 10);
  Human& own = Fighter(0, 42);
  // A negative id or value, a camp-2 index beyond the camp: what came
  // before stays, nothing after is read.
  for (const std::string& bad : {Entry(1, -42, 5), Entry(1, 42, -1), Entry(1, 125000000, 5)}) {
    // The same fighter serves all three passes. Without the clearing, the 6 left by the pass
    // before would satisfy the check on amount 1 even if nothing had been applied.
    std::fill(std::begin(own.FTimedAmounts), std::end(own.FTimedAmounts), 0);
    ApplyFighterTimedStates(Entry(2, 42, 6) + bad + Entry(3, 42, 9));
    EXPECT_EQ(own.FTimedAmounts[1], 6);
    EXPECT_EQ(own.FTimedAmounts[0], 0);
    EXPECT_EQ(own.FTimedAmounts[2], 0);
  }
  // An entry cut short at the end is not read.
  std::fill(std::begin(own.FTimedAmounts), std::end(own.FTimedAmounts), 0);
  // Eight of nine bytes: kind and id are complete, but the value lacks its highest byte.
  ApplyFighterTimedStates(Entry(2, 42, 6) + Entry(3, 42, 9).substr(0, 8));
  EXPECT_EQ(own.FTimedAmounts[1], 6);
  EXPECT_EQ(own.FTimedAmounts[2], 0);
}

TEST_F(BattleItemRulesTest, WarSafeZoneByMapThreshold) {
  Battle(5);
  // The own fighter is the first of camp 1. On the fixture's map the zone begins between cells 152
  // and 153.
  DZ_Fight->FFighters1[0].FCellX = 152;
  EXPECT_FALSE(IsInWarSafeZone());
  DZ_Fight->FFighters1[0].FCellX = 153;
  EXPECT_TRUE(IsInWarSafeZone());
  // Cell 147 would lie outside on the map before, where even 152 does, so the threshold must come
  // from the map id.
  wb_Mans->MyRole->SetMapId(9610);
  DZ_Fight->FFighters1[0].FCellX = 147;
  EXPECT_TRUE(IsInWarSafeZone());
  wb_Mans->MyRole->SetMapId(9614);
  // On map 9614 even a cell far beyond the other two thresholds is outside.
  DZ_Fight->FFighters1[0].FCellX = 250;
  EXPECT_FALSE(IsInWarSafeZone());
}

TEST_F(BattleItemRulesTest, SpecialBattlesByMapEventAndSect) {
  Battle(14);
  // The event code sits in the battle's own map field, while the map checked further down is that
  // of the own man.
  DZ_Fight->FMapId = 127505;
  EXPECT_TRUE(IsSpecialBattle());
  DZ_Fight->FMapId = 127511;
  EXPECT_FALSE(IsSpecialBattle());
  // The event code is still 127511, which was just answered with false, so only the man's map can
  // turn the answer.
  wb_Mans->MyRole->SetMapId(4302);
  EXPECT_TRUE(IsSpecialBattle());
  DZ_Fight->FBattleKind = 10;
  EXPECT_FALSE(IsSpecialBattle()) << "the map counts in kind 14 only";
}

// Messages 185/29 and 189/20 reach the fighters through the receive table.
TEST_F(BattleItemRulesTest, ShownMarksAndTimedStatesMessagesReachTheFighters) {
  InstallGameSeams();
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  ReceiveTable table;
  RegisterAllHandlers(table);
  Battle(14, 10);
  Human& own = Fighter(0, 1001);
  Human& other = Fighter(1, 77);
  wb_Mans->AddMan(77);
  // A record of message 185/29 has six bytes: the id in four, then kind and value in one each.
  auto record = [](int32_t Id, uint8_t Kind, uint8_t Value) {
    return Int32(Id) + char(Kind) + char(Value);
  };
  // The leading byte 29 picks the sub-message. Kinds 4 to 10 stand for statuses 21 to 27, so kind
  // 4 sets 21 and kind 5 would set 22.
  table.Dispatch(*StageCtrl, 185,
                 std::string(1, 29) + record(77, 3, 1) + record(77, 4, 1) + record(1001, 5, 1));
  EXPECT_EQ(other.FSpecialState, 1);
  EXPECT_EQ(other.FStatus[21], 1);
  EXPECT_EQ(own.FStatus[22], 0) << "the own fighter's statuses are not set so";
  table.Dispatch(*StageCtrl, 189, std::string(1, 20) + Entry(2, 77, 8));
  EXPECT_EQ(other.FTimedAmounts[1], 8);
  StageCtrl.reset();
}

// A battle information query clears the battle controller's answer slot of
// its kind before it asks; the other slots keep their answers.
TEST_F(BattleItemRulesTest, TheInformationQueryClearsItsAnswerSlot) {
  InstallGameSeams();
  ScopedRequestBuilder requests;
  DZ = std::make_unique<TDZ>();
  // Filled with a value other than 0, so that a cleared slot can be told from an untouched one.
  std::fill(std::begin(DZ->FInfoAnswers), std::end(DZ->FInfoAnswers), 7);
  MsgSender->SendBattleInfoQuery(2, 5);
  MsgSender->SendBattleInfoQuery(10, 0);
  EXPECT_EQ(DZ->FInfoAnswers[2], 0);
  EXPECT_EQ(DZ->FInfoAnswers[10], 0);
  EXPECT_EQ(DZ->FInfoAnswers[1], 7);
  // Two queries leave one request in the queue, yet both slots were cleared: the clearing does not
  // depend on a further request being queued.
  EXPECT_EQ(requests.Queued().size(), 1u);
  DZ.reset();
}
