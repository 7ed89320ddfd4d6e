#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/battle_fixture.h"
#include "testkit/data_folder.h"
#include "testkit/own_role_fixture.h"
#include "testkit/toolkit_harness.h"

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

namespace {

// One entry of message 226: fighter id, placed kind, formation byte, second byte.
std::string PlacedEntry(int32_t Id, uint8_t Kind, uint8_t Formation) {
  const uint32_t u = uint32_t(Id);
  return std::string{char(u & 0xFF), char(u >> 8 & 0xFF), char(u >> 16 & 0xFF), char(u >> 24),
                     char(Kind), char(Formation), char(5)};
}

}  // namespace

TEST_F(Bonus, PlacedFormationsRaiseTheShownValuesInABattle) {
  ScopedDataFolder data;
  EXPECT_EQ(H::BattleShownExtras().Armour, 0);  // no battle
  std::optional<BattleFixture> battle;
  battle.emplace(uint8_t(1), 0);
  Human& own = battle->CampOne(0, 7, 5, 5);
  battle->Fight().FSlotCount = battle->Fight().FSlotCount1;
  const struct {
    uint8_t Kind, Formation;
    uint16_t Art, Level;
    int32_t Weapon, Armour, Defence;
  } cases[] = {
      {1, 9, 4127, 70, 0, 150 + 27, 0},   // armour: the strong band and 3 x the byte
      {2, 4, 4128, 200, 0, 0, 100 + 4},   // each defence: the plain band and the byte
      {4, 2, 4130, 131, 240 + 6, 0, 0},   // weapon: the strong band and 3 x the byte
      {1, 3, 4127, 69, 0, 9, 0},          // below level 70 only the byte counts
      {3, 9, 4129, 200, 0, 0, 0},         // art 4129's placed code shows nothing
  };
  for (const auto& c : cases) {
    R().SetArt(c.Art, c.Level, 0);
    DZReceiveMessage(226, PlacedEntry(7, c.Kind, c.Formation));
    ASSERT_EQ(own.FPlacedCode, (4126 + c.Kind) * 100 + 1);
    const H::TShownExtras e = H::BattleShownExtras();
    EXPECT_EQ(e.Weapon, c.Weapon) << int(c.Kind);
    EXPECT_EQ(e.Armour, c.Armour) << int(c.Kind);
    EXPECT_EQ(e.Defence, c.Defence) << int(c.Kind);
    // The cancel clears the code and the byte: nothing is shown any more.
    DZReceiveMessage(226, PlacedEntry(7, 0, 0));
    EXPECT_EQ(H::BattleShownExtras().Armour + H::BattleShownExtras().Defence +
                  H::BattleShownExtras().Weapon,
              0);
  }
  // A placed formation counts only while the own fighter's slot is in use.
  R().SetArt(4127, 70, 0);
  DZReceiveMessage(226, PlacedEntry(7, 1, 9));
  own.FPresent = 0;
  EXPECT_EQ(H::BattleShownExtras().Armour, 0);
  own.FPresent = 1;
  EXPECT_EQ(H::BattleShownExtras().Armour, 150 + 27);
  battle.reset();
  EXPECT_EQ(H::BattleShownExtras().Armour, 0);
}

// The item window's drawing shows the raised value: a battle armour bonus of
// 327 draws exactly what a plain armour strength of 327 draws.
TEST(BonusDrawing, TheShownArmourCarriesThePlacedFormation) {
  ToolkitHarness harness;
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->SetId(7);
  HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  // The strength row of layout 1 from the armour's label on.
  const auto armourRow = [&harness] {
    harness.Back.Fill(0);
    HighLevelSkill->DrawBonusTotals(0, 0, 0, 1);
    std::vector<uint16_t> pixels;
    for (int32_t y = 316; y < 316 + 16; ++y)
      for (int32_t x = 154; x < 154 + 72; ++x) pixels.push_back(harness.Back.Pixel(x, y));
    return pixels;
  };
  OwnRole->FArmourStrength = 327;
  const std::vector<uint16_t> plain = armourRow();
  OwnRole->FArmourStrength = 0;
  const std::vector<uint16_t> none = armourRow();
  ASSERT_NE(plain, none);
  {
    BattleFixture battle(1, 0);
    battle.CampOne(0, 7, 5, 5);
    battle.Fight().FSlotCount = battle.Fight().FSlotCount1;
    OwnRole->SetArt(4127, 200, 0);
    DZReceiveMessage(226, PlacedEntry(7, 1, 9));
    EXPECT_EQ(armourRow(), plain);
  }
  EXPECT_EQ(armourRow(), none);
  HighLevelSkill.reset();
  OwnRole.reset();
}

// In every layout of the item window each total keeps a place of its own:
// the pixels that the six element values change and those that the
// strength and ice values change never meet (a text drawn over another
// shares their places).
TEST(BonusDrawing, NoTotalIsDrawnOverAnother) {
  ToolkitHarness harness;
  OwnRole = std::make_unique<Twb_Role>();
  HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  const auto set = [](int32_t Elements, int32_t Others) {
    for (H::TBonus b : {H::SunAttack, H::MoonAttack, H::StarAttack, H::SunDefence, H::MoonDefence, H::StarDefence})
      HighLevelSkill->FBonus[b] = Elements;
    HighLevelSkill->FBonus[H::IceAttack] = HighLevelSkill->FBonus[H::IceDefence] = Others;
    OwnRole->FWeaponStrength = OwnRole->FArmourStrength = Others;
  };
  struct Case {
    uint8_t Compact, Layout;
  };
  for (const Case c : {Case{0, 1}, Case{1, 2}, Case{0, 2}}) {
    const auto drawn = [&harness, c] {
      harness.Back.Fill(0);
      HighLevelSkill->DrawBonusTotals(0, 0, c.Compact, c.Layout);
      std::vector<uint16_t> pixels;
      for (int32_t y = 0; y < 458; ++y)
        for (int32_t x = 0; x < 523; ++x) pixels.push_back(harness.Back.Pixel(x, y));
      return pixels;
    };
    set(0, 0);
    const std::vector<uint16_t> none = drawn();
    set(8888, 0);
    const std::vector<uint16_t> elements = drawn();
    set(0, 8888);
    const std::vector<uint16_t> others = drawn();
    size_t changedElements = 0, changedOthers = 0, shared = 0;
    for (size_t i = 0; i < none.size(); ++i) {
      const bool e = elements[i] != none[i], o = others[i] != none[i];
      changedElements += e;
      changedOthers += o;
      shared += e && o;
    }
    ASSERT_GT(changedElements, 0u);
    ASSERT_GT(changedOthers, 0u);
    EXPECT_EQ(shared, 0u) << "compact " << int(c.Compact) << ", layout " << int(c.Layout);
  }
  HighLevelSkill.reset();
  OwnRole.reset();
}
