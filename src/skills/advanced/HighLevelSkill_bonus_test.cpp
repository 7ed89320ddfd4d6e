#include <gtest/gtest.h>

#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/own_role_fixture.h"

namespace {

using H = Tpelk_HighLevelSkill;

class Bonus : public OwnRoleFixture {
protected:
  void SetUp() override {
    OwnRoleFixture::SetUp();
    HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  }
  void TearDown() override {
    HighLevelSkill.reset();
    OwnRoleFixture::TearDown();
  }
  H& B() { return *HighLevelSkill; }
  // Slot holds Code (kind Kind) with the word W and one effect.
  void Wear(int Slot, uint16_t Code, uint8_t Kind, uint16_t W, int32_t Effect = 0,
            int32_t Value = 0) {
    TItemRecord& r = Item(Code, Kind, uint8_t(Slot));
    r.Attr1Kind = Effect;
    r.Attr1Value = Value;
    R().FEquipment[Slot] = {int16_t(Code), W, 1, 0};
  }
};

}  // namespace

TEST_F(Bonus, AllAttacksEffectReachesTheIceAttack) {
  Wear(6, 11001, 1, 0, 2601, 10);
  B().SumEquipBonuses();
  B().SumIceBonuses();
  EXPECT_EQ(B().FBonus[H::SunAttack], 10);
  EXPECT_EQ(B().FBonus[H::MoonAttack], 10);
  EXPECT_EQ(B().FBonus[H::StarAttack], 10);
  EXPECT_EQ(B().FBonus[H::SunDefence], 0);
  EXPECT_EQ(B().FBonus[H::IceAttack], 10);
}

TEST_F(Bonus, IceWordsBySlot) {
  B().SetDefenceBoosts(std::string("\x04\x02\x09\x05", 4));  // ice boost 2; index 9 skipped
  Wear(6, 11001, 1, 0xC0C0);
  B().SumIceBonuses();
  // Top nibble 12: 15; F = 12 on the weapon: 20 and 100; the boost: 100.
  EXPECT_EQ(B().FBonus[H::IceAttack], 35);
  EXPECT_EQ(B().FBonus[H::IceDefence], 200);
  R().FEquipment[6] = {};
  Wear(3, 20001, 10, 0xC0C0);
  B().SumIceBonuses();
  EXPECT_EQ(B().FBonus[H::IceAttack], 0);
  EXPECT_EQ(B().FBonus[H::IceDefence], 15 + 100);
  // 11179 in slot 1 ends the pass before slot 3 and the boost.
  Wear(1, 11179, 1, 0, 2502, 7);
  B().SumIceBonuses();
  EXPECT_EQ(B().FBonus[H::IceDefence], 7);
}

TEST_F(Bonus, EnhancementStepsAndSubtraction) {
  Item(11001, 1);
  Item(20001, 10);
  // Mode 3 (word bits 2-3), L 1 (sun 5), E 2 (moon 5), F 7 (moon 20 / 100).
  const uint16_t w = 0x1270 | (3 << 2);
  B().AddEnhancementBonuses(11001, w, 0);
  EXPECT_EQ(B().FBonus[H::SunAttack], 5);
  EXPECT_EQ(B().FBonus[H::MoonAttack], 25);
  EXPECT_EQ(B().FBonus[H::MoonDefence], 100);
  // A defence item takes the defences; strong words skip the base step.
  B().AddEnhancementBonuses(20001, 0x7100 | (2 << 2), 0);
  EXPECT_EQ(B().FBonus[H::SunDefence], 5);
  // Subtracting never leaves an element total below 0.
  B().AddEnhancementBonuses(11001, 0x4000 | (1 << 2), 1);
  EXPECT_EQ(B().FBonus[H::SunAttack], 0);
  EXPECT_EQ(B().FBonus[H::MoonAttack], 25);
}

TEST_F(Bonus, ArtBonusByLevelBands) {
  const struct {
    uint16_t Art;
    uint16_t Level;
    int32_t Bonus;
  } cases[] = {{4127, 69, 0}, {4127, 70, 150}, {4127, 130, 210}, {4127, 200, 300},
               {4001, 100, 50}, {4001, 161, 90}, {4001, 199, 90}, {4001, 200, 100}};
  for (const auto& c : cases) {
    R().SetArt(c.Art, c.Level, 0);
    EXPECT_EQ(H::ArtBonusByLevel(c.Art), c.Bonus) << c.Art << " " << c.Level;
  }
}
