/*
 * Drives the equipment, order and art rules of the own role through a fixture and compares the
 * outcome with the messages sent, the notices shown and the state of slots and bags. A test
 * prepares item records, fills bags or worn slots directly, calls the role and then plays the
 * server's part by calling the settling methods itself. The tick clock, the battle object, the
 * command menu and the skill object are shared globals, so tests move or create them on purpose
 * and clear what they made. Battle rules are chosen by the kind given to BattleFixture.
 */
#include <gtest/gtest.h>

#include "battle/DZ_Fight_Unit.h"
#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/tables/sect_constants.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/battle_fixture.h"
#include "testkit/own_role_fixture.h"
#include "testkit/wire_frames.h"

namespace {

class Equipment : public OwnRoleFixture {
protected:
  // 600 ticks is more than the gap of 500 that Equip demands between two calls.
  void Advance() { TickClock += 600; }
};

TEST_F(Equipment, GunIsWornOnlyWhenLoaded) {
  Item(14901, 1, 6);
  // The two durabilities differ by one, but only the second reaches the bits that hold the shot
  // count.
  for (auto [durability, worn] : {std::pair{uint16_t(0x0103), false}, {uint16_t(0x0104), true}}) {
    R().FEquipment[6] = TEquipSlot{};
    ClearSent();
    Put(1, 0, 14901, durability);
    // Needed in both rounds, since the refused first call also started the time gap.
    Advance();
    R().Equip(6, 1, 0);
    EXPECT_EQ(R().FEquipment[6].ItemId != 0, worn) << durability;
    if (!worn) {
      EXPECT_EQ(LastNotice(), GB("这把枪尚未装填子弹 无法装备"));
      EXPECT_TRUE(Sent().empty());
    } else {
      // After the leading 15 come the slot, the id with its low byte first (35 3A is 0x3A35, or
      // 14901), the durability 0x0104 and the charges.
      EXPECT_EQ(Sent(), std::vector<std::string>{Hex("15 06 35 3A 04 01 01")});
      EXPECT_EQ(R().FEquipment[6].State, 18);
      EXPECT_EQ(R().FBag1[0].ItemId, 0);
      EXPECT_EQ(R().FItemCount, 0);
    }
  }
}

TEST_F(Equipment, PutOnSwapsTheOldPieceAndWaitsForThePendingOne) {
  Item(11001, 1, 6);
  Item(11002, 1, 6);
  R().FEquipment[6] = TEquipSlot{11001, 50, 2, 0};
  Put(1, 3, 11002, 60, 3);
  R().Equip(6, 1, 3);
  // The old piece is taken off first, then the new one goes on.
  EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("16 06"), Hex("15 06 FA 2A 3C 00 03")}));
  // The old piece lies in place 3, the place the new one came from.
  EXPECT_EQ(R().FBag1[3].ItemId, 11001);
  EXPECT_EQ(R().FBag1[3].State, 2);
  // A second click within 500 ms sends nothing; after that the pending
  // slot still takes nothing.
  ClearSent();
  Put(1, 4, 11001, 1);
  R().Equip(6, 1, 4);
  Advance();
  R().Equip(6, 1, 4);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(R().FEquipment[6].ItemId, 11002);
  // The server confirms: the slot settles, the bag piece that came off too.
  HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  HighLevelSkill->FBonus[Tpelk_HighLevelSkill::SunAttack] = 99;  // stale
  R().SettleEquip(6, 11002, 60, 3);
  EXPECT_EQ(R().FEquipment[6].State, 0);
  EXPECT_EQ(HighLevelSkill->FBonus[Tpelk_HighLevelSkill::SunAttack], 0);  // summed again
  R().SettleUnequip(6);
  EXPECT_EQ(R().FBag1[3].State, 0);
  // The object is global and would otherwise reach into the tests that follow.
  HighLevelSkill.reset();
}

TEST_F(Equipment, SilentRefusalsAndTheRequirementNotice) {
  Item(11001, 1, 6);
  Put(1, 0, 11001, 1, 1, 17);  // busy piece
  R().Equip(6, 1, 0);
  // Without this step the time gap would refuse the next call and hide the reason under test.
  Advance();
  // With the piece free again, the next refusal can come only from the wrong slot.
  R().FBag1[0].State = 0;
  R().Equip(5, 1, 0);  // the item fits slot 6 only
  Advance();
  R().Equip(6, 3, 0);  // bag 3 never
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Notices().empty());
  Advance();
  // Bag, state and slot are all right this time, so the call gets as far as the requirement check.
  ItemTable[ItemCodeMap[11001]].ReqGender = 2;
  R().FGender = 1;
  R().Equip(6, 1, 0);
  EXPECT_EQ(LastNotice(), GB("条件不足，无法装备"));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(Equipment, TournamentAndSectContestRules) {
  Item(12020, 1, 2);  // tournament-banned
  Item(11128, 1, 6);  // sect weapon
  Item(20001, 2, 1);
  // Sect 15 is one of the contest sects, so the stricter contest rules apply to it.
  OwnSect(15);
  R().FEquipment[2] = TEquipSlot{20001, 1, 1, 0};
  R().FEquipment[6] = TEquipSlot{11128, 1, 1, 0};
  R().FEquipment[1] = TEquipSlot{20001, 1, 1, 0};
  {
    BattleFixture battle(10);
    Put(1, 0, 12020);
    // Piece 12020 falls under both rules, being on the tournament list and no sect weapon. The
    // battle kind decides which notice appears.
    R().Equip(2, 1, 0);
    EXPECT_EQ(LastNotice(), GB("门派竞技中无法使用此装备"));
    // A sect-15 character takes off the weapon only.
    R().Unequip(1);
    EXPECT_EQ(LastNotice(), GB("门派竞技中无法卸下此装备"));
    EXPECT_EQ(R().FEquipment[1].ItemId, 20001);
    // Taking the weapon off rebuilds the battle's choice lists.
    battle.Fight().FButtons[21].FChoiceCount = 0;
    R().Unequip(6);
    EXPECT_EQ(R().FEquipment[6].ItemId, 0);
    EXPECT_EQ(Sent(), std::vector<std::string>{Hex("16 06")});
    // The count was set to 0 just before, so 10 proves that the lists were built again.
    EXPECT_EQ(battle.Fight().FButtons[21].FChoiceCount, 10);
  }
  {
    BattleFixture battle(6);
    // The refused Equip in the first battle started the time gap; Unequip neither starts nor
    // checks it.
    Advance();
    R().Equip(2, 1, 0);
    EXPECT_EQ(LastNotice(), GB("武林大会中无法使用此装备"));
  }
}

TEST_F(Equipment, BattleEffectsKeepTheEquipment) {
  Item(11180, 1, 6);
  R().FEquipment[6] = TEquipSlot{11180, 1, 1, 0};
  BattleFixture battle(1);
  // A single flag, at whatever index, is enough to hold the weapon.
  battle.Fight().FElementalEffects[2] = 1;
  R().Unequip(6);
  EXPECT_EQ(LastNotice(), GB("属性武器效果尚未结束,无法卸下此装备"));
  // Cleared first, because the elemental check comes before the clay doll check and would answer
  // in its place.
  battle.Fight().FElementalEffects[2] = 0;
  battle.Fight().FClayDollEffect = 3;
  R().Unequip(6);
  EXPECT_EQ(LastNotice(), GB("绝学泥偶效用仍在,不得使用此指令"));
  EXPECT_EQ(R().FEquipment[6].ItemId, 11180);
  battle.Fight().FClayDollEffect = 0;
  // Creating an art: the weapon stays unless the art is of class 18.
  battle.Fight().FBattleKind = 9;
  CommandForm = std::make_unique<Twb_CommandForm>();
  // The worn weapon is of class 11 as well, which does not help: only class 18 lets it come off.
  CommandForm->FArtWeaponClass = 11;
  R().Unequip(6);
  EXPECT_EQ(LastNotice(), GB("自创武功时不能卸下武器"));
  EXPECT_TRUE(Sent().empty());
  CommandForm.reset();
}

TEST_F(Equipment, TakeOffSendsNothingWhileTheBagsAreFull) {
  Item(20001, 2, 1);
  R().FEquipment[1] = TEquipSlot{20001, 5, 1, 0};
  // The count alone makes the bags full for AddItem; no place is really filled.
  R().FItemCount = Twb_Role::BagPlaces;
  R().Unequip(1);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(R().FEquipment[1].ItemId, 20001);
  R().FItemCount = 0;
  // The same call succeeds once there is room, so the count was the only obstacle.
  R().Unequip(1);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("16 01")});
  EXPECT_EQ(R().FEquipment[1].ItemId, 0);
  EXPECT_EQ(R().FBag1[0].ItemId, 20001);
  EXPECT_EQ(R().FBag1[0].State, 2);
}

TEST_F(Equipment, ServerAnswersAndOrders) {
  Item(20001, 2, 1);
  Item(20002, 2, 5);
  Item(11128, 1, 6);
  Item(12122, 1, 6);
  // A refused put-on returns the pending piece.
  R().FEquipment[1] = TEquipSlot{20001, 5, 1, 18};
  R().ReturnPendingEquipment(20001, 5, 1);
  EXPECT_EQ(R().FEquipment[1].ItemId, 0);
  EXPECT_EQ(R().FBag1[0].ItemId, 20001);
  // Order 10 leaves slots 5 and 6 on.
  R().FEquipment[1] = TEquipSlot{20001, 6, 1, 0};
  R().FEquipment[5] = TEquipSlot{20002, 1, 1, 0};
  R().FEquipment[6] = TEquipSlot{11128, 1, 1, 0};
  R().ApplyUnequipOrder(10);
  EXPECT_EQ(R().FEquipment[1].ItemId, 0);
  EXPECT_EQ(R().FEquipment[5].ItemId, 20002);
  EXPECT_EQ(R().FEquipment[6].ItemId, 11128);
  // One piece came back from the refused put-on and one from order 10; their durabilities, 5 and
  // 6, tell them apart.
  EXPECT_EQ(R().CountItem(20001), 2);
  // Order 12 takes the hand weapon off, then deletes every hand weapon.
  Put(1, 5, 12122);
  R().ApplyUnequipOrder(12);
  EXPECT_EQ(R().FEquipment[6].ItemId, 0);
  EXPECT_EQ(R().CountItem(11128) + R().CountItem(12122), 0);
  // The two pieces of 20001 remain, so both hand weapons were also taken out of the count.
  EXPECT_EQ(R().FItemCount, 2);
  // A sect weapon the server puts on leaves the bags.
  Put(1, 7, 11128, 3, 1);
  // Durability 3 and charges 1 must equal those of the bag piece, or RemoveItem would not find it.
  R().ForceEquip(11128, 3, 6, 1);
  EXPECT_EQ(R().FEquipment[6].ItemId, 11128);
  EXPECT_EQ(R().CountItem(11128), 0);
}

TEST_F(Equipment, FixedListsAndSuits) {
  EXPECT_TRUE(Twb_Role::IsTournamentBannedItem(14910));
  EXPECT_TRUE(Twb_Role::IsTournamentBannedItem(58405));
  EXPECT_FALSE(Twb_Role::IsTournamentBannedItem(0));
  // Each sect's items, the later ones of a list too.
  InitSectItemLists();
  // None of these four codes is in the fixed lists or runs, so the hits have to come from
  // SectItemLists.
  for (uint16_t code : {24064, 24116, 24127, 24129})
    EXPECT_TRUE(Twb_Role::IsTournamentBannedItem(code)) << code;
  EXPECT_FALSE(Twb_Role::IsTournamentBannedItem(24071));
  EXPECT_TRUE(Twb_Role::IsSectWeapon(27123));
  EXPECT_FALSE(Twb_Role::IsSectWeapon(27124));
  // Gives 20056 to 20061 and then 27133. Only the first and the last belong to suit 1, which makes
  // two matches instead of seven.
  for (int s = 1; s <= 7; ++s) R().FEquipment[s].ItemId = int16_t(s < 7 ? 20055 + s : 27133);
  EXPECT_FALSE(R().WearsFullSuit(1));
  const int16_t suit[7] = {20056, 22065, 23042, 24039, 25054, 26069, 27133};
  for (int s = 1; s <= 7; ++s) R().FEquipment[s].ItemId = suit[s - 1];
  EXPECT_TRUE(R().WearsFullSuit(1));
  EXPECT_FALSE(R().WearsFullSuit(2));
}

TEST_F(Equipment, SectRulesForArts) {
  BattleFixture battle(1);
  struct Case {
    uint16_t Sect;
    int32_t Art;
    bool Allowed;
  } cases[] = {{19, 1905, true}, {19, 2001, false}, {19, 0, true},   {15, 3831, false},
               {15, 1001, false}, {15, 2001, true},  {23, 3800, true}, {23, 2001, false},
               {21, 1001, true}};
  for (const Case& c : cases) {
    OwnSect(c.Sect);
    EXPECT_EQ(R().IsArtAllowedForSect(c.Art), c.Allowed) << c.Sect << " " << c.Art;
  }
  battle.Fight().FBattleKind = 10;
  OwnSect(23);
  // The same art was refused to sect 23 in the table above; battle kind 10 lifts the limit.
  EXPECT_TRUE(R().IsArtAllowedForSect(2001));
  // Sects 12, 15, 26 and 32 stop at the first special art.
  OwnSect(15);
  R().FReadiedArts[0] = 1001;
  R().FReadiedArts[1] = 3832;
  R().FReadiedArts[2] = 1101;
  R().CheckReadiedArtsForSect();
  // Art 1001 belongs to the closed sect 10, so entry 0 is emptied and the loop goes on. Entry 1
  // holds a special art, is emptied and ends the loop, so 1101 in entry 2 sends nothing.
  EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("61 00 00 00"), Hex("61 01 00 00")}));
}

}  // namespace
