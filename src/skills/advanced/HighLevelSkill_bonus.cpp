// The elemental attack and defence totals of the own character's equipment
// and their drawing in the item window.
#include <algorithm>
#include <cstdio>

#include "battle/DZ_Fight_Unit.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "skills/advanced/HighLevelSkill.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

namespace {

using H = Tpelk_HighLevelSkill;
// Both tables run sun, moon, star, so one index picks the same element in either; the enhancement
// nibbles, the pill slots and the boosts all rely on that order.
constexpr H::TBonus kAttacks[3] = {H::SunAttack, H::MoonAttack, H::StarAttack};
constexpr H::TBonus kDefences[3] = {H::SunDefence, H::MoonDefence, H::StarDefence};

const TItemRecord& Item(uint16_t Code) {
  int row = 0;
  return GetItemRecord(Code, row);
}

// The three effect slots of an item as (code, value).
void Effects(uint16_t Code, int32_t (&Kinds)[3], int32_t (&Values)[3]) {
  const TItemRecord& r = Item(Code);
  Kinds[0] = r.Attr1Kind, Kinds[1] = r.Attr2Kind, Kinds[2] = r.Attr3Kind;
  Values[0] = r.Attr1Value, Values[1] = r.Attr2Value, Values[2] = r.Attr3Value;
}

// OwnRole is dereferenced without a test, so a caller must already have returned when there is
// none, as both sums do.
bool Carries(uint16_t Code) { return OwnRole->CompareItemCount(Code, 0, 1); }

}  // namespace

void Tpelk_HighLevelSkill::SumEquipBonuses(uint8_t Subtract) {
  // Only the totals ahead of IceAttack start again from zero; the ice pair is left to
  // SumIceBonuses, which clears it itself, so the two sums can run in either order.
  std::fill(FBonus, FBonus + IceAttack, 0);
  if (!OwnRole) return;
  for (int slot = 1; slot <= Twb_Role::EquipSlots; ++slot) {
    const TEquipSlot& e = OwnRole->FEquipment[slot];
    const uint16_t code = uint16_t(e.ItemId);
    // Code 0 is an empty slot; an item of special kind 1 is passed over with its effects and its
    // enhancement word.
    if (code == 0 || GetSpecialItemKind(code) == 1) continue;
    int32_t kinds[3], values[3];
    Effects(code, kinds, values);
    for (int i = 0; i < 3; ++i) {
      const int32_t v = values[i];
      switch (kinds[i]) {
        case 2101: FBonus[SunAttack] += v; break;
        case 2102: FBonus[SunDefence] += v; break;
        case 2201: FBonus[MoonAttack] += v; break;
        case 2202: FBonus[MoonDefence] += v; break;
        case 2301: FBonus[StarAttack] += v; break;
        case 2302: FBonus[StarDefence] += v; break;
        // One effect can raise three elements: 2601 with value 10 adds 10 to each attack here and
        // SumIceBonuses adds 10 to the ice attack, while 2401 stays out of the ice total.
        case 2401: case 2601: for (TBonus b : kAttacks) FBonus[b] += v; break;
        case 2402: case 2602: for (TBonus b : kDefences) FBonus[b] += v; break;
        case 47: FBonus[Total47] += v; break;
        case 48: FBonus[Total48] += v; break;
        default: break;
      }
    }
    // Durability serves here as the packed enhancement word, read only for use type 11. Subtract
    // concerns this word alone: the effects above and the flat bonuses below are added whatever
    // its value.
    if (Item(code).UseType == 11) AddEnhancementBonuses(code, e.Durability, Subtract);
  }
  const auto addDefences = [this](int32_t V) {
    for (TBonus b : kDefences) FBonus[b] += V;
  };
  if (OwnRole->WearsFullSuit(1)) addDefences(400);
  if (OwnRole->WearsFullSuit(2)) addDefences(30);
  if (Carries(58396)) FBonus[SunDefence] += 100;
  if (Carries(58397)) FBonus[MoonDefence] += 100;
  if (Carries(58398)) FBonus[StarDefence] += 100;
  // The carried items stack: 58404, 58405 and 58406 together add 200 + 250 + 300 = 750 to each
  // defence.
  if (Carries(58404)) addDefences(200);
  if (Carries(58405)) addDefences(250);
  if (Carries(58406)) addDefences(300);
  // The art and pill shares come after the slot loop because subtracting clamps the totals at 0
  // there; added earlier, they could be swallowed by an item's deduction.
  AddArtAndPillBonuses();
}

void Tpelk_HighLevelSkill::AddEnhancementBonuses(uint16_t Code, uint16_t W, uint8_t Subtract) {
  // The word holds L in bits 12-15, E in bits 8-11, F in bits 4-7 and the mode in bits 2-3. On a
  // bag 1 item 0x5128 has mode 2, L 5 and E 1: moon attack 15 and sun attack 5.
  const uint32_t mode = (W >> 2) & 3, top = W >> 12;
  const bool strong = top >= 7;
  const uint32_t L = top & 15, E = (W >> 8) & 15, F = (W >> 4) & 15;
  const int bag = Twb_Role::BagOfKind(Item(Code).Kind);
  const bool attack = bag == 1;
  // Bag 1 items feed the attacks and bag 2 items the defences; an item of another bag leaves the
  // totals untouched.
  if (!attack && bag != 2) return;
  const TBonus* t = attack ? kAttacks : kDefences;
  const auto change = [&](TBonus B, int32_t V) { FBonus[B] += Subtract == 1 ? -V : V; };
  // Values 1, 2, 3 of a nibble name the sun, moon and star totals.
  const auto series = [&](uint32_t N, uint32_t First, int32_t V) {
    // With First 4 the nibbles 4, 5 and 6 pick sun, moon and star. A nibble outside the three
    // changes nothing, which keeps the index within the table.
    if (N >= First && N < First + 3) change(t[N - First], V);
  };
  // The modes build on each other: 1 reads L, 2 also E, 3 also F. A top nibble of 7 or more drops
  // the L steps but leaves E and F in force.
  if (mode >= 1 && !strong) {
    series(L, 1, 5);
    series(L, 4, 15);
  }
  if (mode >= 2) series(E, 1, 5);
  if (mode == 3) {
    series(F, 1, 5);
    // These values raise both halves of one element, so the tables are named directly instead of
    // through t.
    if (attack && F >= 6 && F <= 8) {
      change(kAttacks[F - 6], 20);
      change(kDefences[F - 6], 100);
    }
  }
  // The clamp runs after each item, not once at the end, so the slot order can matter: 3 less 5
  // becomes 0, and a later item's 10 then counts in full.
  if (Subtract == 1)
    for (int b = SunAttack; b <= StarDefence; ++b) FBonus[b] = std::max(FBonus[b], 0);
}

void Tpelk_HighLevelSkill::AddArtAndPillBonuses() {
  if (!OwnRole) return;
  const auto addDefences = [this](int32_t V) {
    for (TBonus b : kDefences) FBonus[b] += V;
  };
  // Entry 13 is the art readied for parry, entry 5 for internal force.
  const uint16_t parry = OwnRole->FReadiedArts[13];
  if (parry == 3827 || parry == 4010 || (parry >= 4018 && parry <= 4021) || parry == 4247) {
    const int32_t level = OwnRole->GetSkillLevel(parry);
    // The parry art counts from level 101 and gains 1 for every two levels: 101 and 102 give 1,
    // 103 gives 2, 200 gives 50.
    if (level > 100) addDefences((level - 101) / 2 + 1);
  }
  const uint16_t force = OwnRole->FReadiedArts[5];
  // The force art gives its whole level to each defence, with no threshold.
  if (force == 2202 || force == 3843 || (force >= 4023 && force <= 4032))
    addDefences(OwnRole->GetSkillLevel(force));
  // A pill slot holds the tick its pill began at, or 0 when none runs. The fourth slot belongs to
  // the ice defence and is counted in SumIceBonuses.
  for (int p = 0; p < 3; ++p)
    if (FPillSlots[p] != 0) FBonus[kDefences[p]] += 200;
  for (int p = 0; p < 3; ++p) FBonus[kDefences[p]] += 100 * FDefenceBoosts[p];
}

void Tpelk_HighLevelSkill::SumIceBonuses() {
  FBonus[IceAttack] = FBonus[IceDefence] = 0;
  if (!OwnRole) return;
  for (int slot = 1; slot <= Twb_Role::EquipSlots; ++slot) {
    const uint16_t code = uint16_t(OwnRole->FEquipment[slot].ItemId);
    if (code == 0) continue;
    int32_t kinds[3], values[3];
    Effects(code, kinds, values);
    for (int i = 0; i < 3; ++i) {
      if (kinds[i] == 2501 || kinds[i] == 2601) FBonus[IceAttack] += values[i];
      if (kinds[i] == 2502 || kinds[i] == 2602) FBonus[IceDefence] += values[i];
    }
  }
  if (Carries(37147)) FBonus[IceDefence] += 100;
  if (FPillSlots[3] != 0) FBonus[IceDefence] += 200;
  // The enhancement words get a pass of their own because it can return early; by now the effects
  // of all slots are counted, including those of items skipped below for their special kind.
  for (int slot = 1; slot <= Twb_Role::EquipSlots; ++slot) {
    const TEquipSlot& e = OwnRole->FEquipment[slot];
    const uint16_t code = uint16_t(e.ItemId);
    const int special = code == 0 ? 0 : GetSpecialItemKind(code);
    if (code == 0 || (special >= 1 && special <= 3)) continue;
    // These pieces end the whole pass: later slots and the boost count not.
    if (code == 11179 || code == 12180 || code == 13104 || code == 14094 || code == 15118 ||
        code == 18119)
      return;
    const uint32_t w = e.Durability;
    // Slot 6 is the only one that feeds the ice attack; the others feed the ice defence.
    const TBonus target = slot == 6 ? IceAttack : IceDefence;
    // In slot 3 the word 0xBCB0 gives 5 for the top nibble 11, 5 for the next nibble 12 and 5 for
    // the third nibble 11, so 15 ice defence.
    if (w >> 12 == 11) FBonus[target] += 5;
    if (w >> 12 == 12) FBonus[target] += 15;
    if (((w >> 8) & 15) == 12) FBonus[target] += 5;
    if (((w >> 4) & 15) == 11) FBonus[target] += 5;
    if (((w >> 4) & 15) == 12 && slot == 6) {
      FBonus[IceAttack] += 20;
      FBonus[IceDefence] += 100;
    }
  }
  FBonus[IceDefence] += 50 * FDefenceBoosts[3];
}

void Tpelk_HighLevelSkill::SetDefenceBoosts(const std::string& Pairs) {
  // Each pair is an index from 1 to 4 and its count. An odd last byte is ignored, and a boost that
  // no pair names keeps its earlier count.
  for (size_t i = 0; i + 1 < Pairs.size(); i += 2) {
    const uint8_t index = uint8_t(Pairs[i]);
    if (index >= 1 && index <= 4) FDefenceBoosts[index - 1] = uint8_t(Pairs[i + 1]);
  }
}

int32_t Tpelk_HighLevelSkill::ArtBonusByLevel(uint16_t Art) {
  const int32_t L = OwnRole ? OwnRole->GetSkillLevel(Art) : 0;
  static constexpr int32_t kStrong[5] = {150, 210, 240, 270, 300};
  static constexpr int32_t kPlain[5] = {50, 70, 80, 90, 100};
  const int32_t* v = Art == 4127 || Art == 4130 ? kStrong : kPlain;
  // The bands join without a gap from 70 to 200; a level outside them, or no own role, gives 0.
  if (L >= 70 && L <= 100) return v[0];
  if (L >= 101 && L <= 130) return v[1];
  if (L >= 131 && L <= 160) return v[2];
  if (L >= 161 && L <= 199) return v[3];
  if (L == 200) return v[4];
  return 0;
}

// The extras are worked out from the fight on each call and stored nowhere, so nothing has to be
// undone when a formation or the battle ends.
Tpelk_HighLevelSkill::TShownExtras Tpelk_HighLevelSkill::BattleShownExtras() {
  TShownExtras extras;
  if (!DZ_Fight) return extras;
  const Human& own = DZ_Fight->FFighters1[0];
  if (own.FPresent == 0) return extras;
  // The placed formation's code is (art * 100 + 1); its formation byte grows
  // as the server counts the formation (9 complete) and is cleared with it.
  const int32_t grade = own.FFormation;
  // With art 4127 at level 70 and grade 9 the armour gains 150 + 3 * 9 = 177.
  switch (own.FPlacedCode) {
    case 412701: extras.Armour = ArtBonusByLevel(4127) + 3 * grade; break;
    case 412801: extras.Defence = ArtBonusByLevel(4128) + grade; break;
    case 413001: extras.Weapon = ArtBonusByLevel(4130) + 3 * grade; break;
    default: break;
  }
  return extras;
}

void Tpelk_HighLevelSkill::DrawBonusTotals(int32_t X, int32_t Y, uint8_t Compact, uint8_t Layout) {
  if (!OwnRole) return;
  const auto line = [](const char* Label, int32_t Value, int LabelWidth, int ValueWidth) {
    const std::string label = GB(Label);
    char value[16];
    // An int32 needs at most 11 characters and the terminator, so 16 bytes are enough; the width
    // only pads, and a longer number is printed whole.
    std::snprintf(value, sizeof value, "%*d", ValueWidth, int(Value));
    std::string text = label;
    // The label is padded by bytes, as the original formatting counts them.
    if (int(text.size()) < LabelWidth) text.append(size_t(LabelWidth) - text.size(), ' ');
    return text + value;
  };
  const auto draw = [](int32_t DX, int32_t DY, TColor565 Colour, const std::string& Text) {
    DrawControlText(0, DX, DY, 0, Colour, 0, 200, 16, Text, true);
  };
  // The ice pair sits on a row of its own, or after the strength pair on
  // the strength row where the window has no row for it; either way no
  // text lies over another.
  const int32_t columns[3] = {X + 82, X + 154, X + 227};
  int32_t rowA = 0, rowB = 0, strength = 0, ice = 0, iceLeft = X + 82;
  if (Layout == 1) {
    // The ice pair shares the strength row here, so it starts at the third column: X + 227 and X +
    // 299, past the strength pair at X + 82 and X + 154.
    rowA = Y + 75, rowB = Y + 103, strength = Y + 316, ice = Y + 316, iceLeft = columns[2];
  } else if (Compact != 0) {
    rowA = Y + 82, rowB = Y + 110, strength = Y + 361, ice = Y + 338;
  } else {
    // The element rows take the bottom; the ice and strength rows take the
    // top rows they leave.
    rowA = Y + 338, rowB = Y + 366, strength = Y + 110, ice = Y + 82;
  }
  const char* attackLabels[3] = {"日攻", "月攻", "星攻"};
  const char* defenceLabels[3] = {"日防", "月防", "星防"};
  // The extras go into the drawn numbers only; FBonus and the role's strengths keep their values.
  // The ice defence gets no share of extras.Defence.
  const TShownExtras extras = BattleShownExtras();
  for (int i = 0; i < 3; ++i) {
    draw(columns[i], rowA, 31, line(attackLabels[i], FBonus[kAttacks[i]], 4, 4));
    draw(columns[i], rowB, 31,
         line(defenceLabels[i], FBonus[kDefences[i]] + extras.Defence, 4, 4));
  }
  draw(X + 82, strength, 0xF800, line("攻", OwnRole->FWeaponStrength + extras.Weapon, 2, 5));
  draw(X + 154, strength, 0xF800, line("防", OwnRole->FArmourStrength + extras.Armour, 2, 5));
  draw(iceLeft, ice, 31, line("冰攻", FBonus[IceAttack], 4, 4));
  draw(iceLeft + columns[1] - columns[0], ice, 31, line("冰防", FBonus[IceDefence], 4, 4));
}
