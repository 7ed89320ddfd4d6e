// Attribute codes: the values the server reports by a one-byte code and the
// event conditions, recipes and item rules test by the same code.
#include <cstdint>
#include <limits>

#include "battle/DZ_Fight_Unit.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "skills/advanced/HighLevelSkill.h"
#include "social/family/children.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// Both limits are 64-bit constants so that Put compares the incoming int64_t with them before
// anything is narrowed to 32 bits.
constexpr int64_t I32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t I32Max = std::numeric_limits<int32_t>::max();

// Checks the 64-bit value against the field's range first and narrows it only afterwards. Without
// the check the cast would wrap: 256 put in a byte would become 0. When it throws, Field keeps its
// old value.
template <typename T>
void Put(T& Field, int64_t Value, int64_t Low, int64_t High) {
  if (Value < Low || Value > High) throw ERangeError("attribute value out of range");
  Field = T(Value);
}

template <typename T>
void PutByte(T& Field, int64_t Value) { Put(Field, Value, 0, 255); }
template <typename T>
void PutWord(T& Field, int64_t Value) { Put(Field, Value, 0, 65535); }
template <typename T>
void PutInt(T& Field, int64_t Value) { Put(Field, Value, I32Min, I32Max); }
// The upper bound is the largest unsigned 32-bit number, so this range, unlike PutInt's, accepts
// values above 2147483647 and rejects negative ones.
template <typename T>
void PutCardinal(T& Field, int64_t Value) { Put(Field, Value, 0, 4294967295LL); }
template <typename T>
void PutSmall(T& Field, int64_t Value) { Put(Field, Value, -32768, 32767); }

// Looks the player record up by id on each call instead of holding a pointer. The result can be
// null, so callers test it before use.
Twb_Player* OwnPlayer(int32_t Id) {
  if (!PlayerManager) return nullptr;
  return PlayerManager->GetPlayer(PlayerManager->IndexOf(Id));
}

// Both sides are 64-bit, so signed and unsigned fields compare by their true values. An unknown
// comparison code gives false whatever the operands are.
bool Compare(int64_t Field, int32_t Comparison, int64_t Value) {
  switch (Comparison) {
    case 0: return Field >= Value;
    case 1: return Field < Value;
    case 2: return Field == Value;
    case 3: return Field != Value;
    default: return false;
  }
}

// Codes only SetAttribute and CompareAttribute serve.
bool KeyOnlyCode(int Code) {
  return Code == 53 || (Code >= 85 && Code <= 129) || (Code >= 190 && Code <= 211);
}

}  // namespace

// Packs four separate key ranges into the codes 110 to 129, where the basic skill slots hold level
// and experience in pairs: 120-125 become 110-115, 130-133 become 116-119, 144-145 become 120-121
// and 155-162 become 122-129. Other keys pass through unchanged, so keys 110 and 120 both give
// code 110.
int Twb_Role::MapSkillAttributeKey(int32_t Key) {
  if (Key >= 120 && Key <= 125) return Key - 10;
  if (Key >= 130 && Key <= 133) return Key - 14;
  if (Key == 144 || Key == 145) return Key - 24;
  // The odd offset swaps parity: key 155 becomes 122, an even code and so a level, while key 156
  // becomes 123, its experience.
  if (Key >= 155 && Key <= 162) return Key - 33;
  return Key;
}

// The value lives in the player record, not in the role; with no record it reads as 0.
uint16_t Twb_Role::GetOrgId() const {
  const Twb_Player* player = OwnPlayer(FId);
  return player ? player->FOrgId : 0;
}

// The cast undoes the signed conversion in SetPartyId: an id of 40000 is written as -25536 and
// comes back here as 40000.
uint16_t Twb_Role::GetPartyId() const {
  const Twb_Player* player = OwnPlayer(FId);
  return player ? uint16_t(player->FPartyId) : 0;
}

// This setter and the two after it write to the player record and silently do nothing when there
// is none.
void Twb_Role::SetSectId(uint16_t Id) {
  if (Twb_Player* player = OwnPlayer(FId)) player->FSectId = Id;
}

void Twb_Role::SetOrgId(uint16_t Id) {
  if (Twb_Player* player = OwnPlayer(FId)) player->FOrgId = Id;
}

void Twb_Role::SetPartyId(uint16_t Id) {
  if (Twb_Player* player = OwnPlayer(FId)) player->FPartyId = int16_t(Id);
}

// Writes one field by its code and triggers no follow-up action. It returns false only for a code
// with no field here. A value outside the field's range throws from the Put helpers. Codes 65, 70
// and 75 return true even if no player record was there to take the id.
bool Twb_Role::StoreAttribute(int Code, int64_t Value) {
  if (Code >= 85 && Code <= 99) {
    PutWord(FReadiedArts[Code - 85], Value);
    return true;
  }
  // Two codes share a slot, the even one for the level and the odd one for the experience. Code
  // 107 gives (107 - 100) / 2 = 3 and is odd, so it sets the experience of slot 3.
  if (Code >= 100 && Code <= 129) {
    TBasicSkillSlot& skill = FBasicSkills[(Code - 100) / 2];
    if (Code % 2 == 0)
      PutWord(skill.Level, Value);
    else
      PutInt(skill.Exp, Value);
    return true;
  }
  // Same pairing as the basic skills, over eleven slots, but the level here is limited to a byte.
  // Code 200 sets the level of slot 5.
  if (Code >= 190 && Code <= 211) {
    TLifeSkillSlot& skill = FLifeSkills[(Code - 190) / 2];
    if (Code % 2 == 0)
      PutByte(skill.Level, Value);
    else
      PutInt(skill.Exp, Value);
    return true;
  }
  switch (Code) {
    case 21: PutWord(FMaxJing, Value); break;
    case 22: PutWord(FJing, Value); break;
    case 23: PutInt(FMaxQi, Value); break;
    case 24: PutInt(FQi, Value); break;
    case 25: PutWord(FMaxShen, Value); break;
    case 26: PutWord(FShen, Value); break;
    case 27: PutInt(FNeili, Value); break;
    case 28: PutInt(FMaxNeili, Value); break;
    case 30: PutByte(FStrength, Value); break;
    case 31: PutByte(FCourage, Value); break;
    case 32: PutByte(FInsight, Value); break;
    case 33: PutByte(FFortune, Value); break;
    case 34: PutByte(FComposure, Value); break;
    case 35: PutByte(FAgility, Value); break;
    case 36: PutByte(FConstitution, Value); break;
    case 37: PutByte(FCastrated, Value); break;
    case 40: PutWord(FLearnPoints, Value); break;
    case 41: PutInt(FAttr41, Value); break;
    case 42: PutInt(FAttr42, Value); break;
    case 43: PutCardinal(FBattleExpLow, Value); break;
    case 44: PutInt(FAttr44, Value); break;
    case 45: PutInt(FAttr45, Value); break;
    case 46: PutInt(FAttr46, Value); break;
    case 47: PutInt(FWeaponStrength, Value); break;
    case 48: PutInt(FArmourStrength, Value); break;
    case 50: PutWord(FLoad, Value); break;
    case 51: PutWord(FAttr51, Value); break;
    case 52: PutByte(FSatiety, Value); break;
    // CompareAttribute answers code 53 from GetMaxLoad(), not from this field alone.
    case 53: PutWord(FLoadBonus, Value); break;
    case 54: PutByte(FThirst, Value); break;
    case 55: PutInt(FEvilAura, Value); break;
    case 56: PutByte(FPkValue, Value); break;
    case 57: PutInt(FAttr57, Value); break;
    case 58: PutInt(FAttr58, Value); break;
    case 60: PutCardinal(FMoney, Value); break;
    case 61: PutCardinal(FFame, Value); break;
    case 64: PutByte(FGender, Value); break;
    case 65: {
      // The range check goes through a local because the setter takes a uint16_t: passing Value
      // directly would cut it to 16 bits unchecked. Codes 70 and 75 do the same.
      uint16_t id = 0;
      PutWord(id, Value);
      SetSectId(id);
      break;
    }
    case 66: PutInt(FMasterNpc, Value); break;
    case 67: PutInt(FSpouseId, Value); break;
    case 68: PutCardinal(FWorldExp, Value); break;
    case 69: PutSmall(FGoodEvil, Value); break;
    case 70: {
      uint16_t id = 0;
      PutWord(id, Value);
      SetOrgId(id);
      break;
    }
    case 73: PutByte(FSectSkillLevel, Value); break;
    case 74: PutInt(FLevel, Value); break;
    case 75: {
      uint16_t id = 0;
      PutWord(id, Value);
      SetPartyId(id);
      break;
    }
    case 80: PutSmall(FAttr80, Value); break;
    case 81: PutInt(FAttr81, Value); break;
    case 82: PutByte(FTeamwork, Value); break;
    case 83: PutInt(FAttr83, Value); break;
    case 84: PutByte(FRapport, Value); break;
    case 170: PutWord(FReadingLevel, Value); break;
    case 171: PutInt(FReadingExp, Value); break;
    case 172: PutWord(FTradeLevel, Value); break;
    case 173: PutInt(FTradeExp, Value); break;
    case 175: PutByte(FNeiliRatio, Value); break;
    case 180: PutByte(FArtCount, Value); break;
    case 230: PutByte(FFigure, Value); break;
    case 231: PutByte(FLook, Value); break;
    case 238: PutByte(FAttr238, Value); break;
    case 239: PutByte(FAttr239, Value); break;
    case 245: PutByte(FAttr245, Value); break;
    case 246: PutInt(FAttr246, Value); break;
    case 247: PutCardinal(FAttr247, Value); break;
    case 248: PutCardinal(FAttr248, Value); break;
    case 249: PutCardinal(FAttr249, Value); break;
    case 250: PutByte(FAttr250, Value); break;
    case 251: PutByte(FAttr251, Value); break;
    case 252: PutCardinal(FAttr252, Value); break;
    case 253: PutCardinal(FAttr253, Value); break;
    case 254: PutCardinal(FAttr254, Value); break;
    case 255: PutCardinal(FAttr255, Value); break;
    default: return false;
  }
  return true;
}

// Stores first and reacts afterwards, because the steps below read the fields just written. If the
// store throws, none of them run. Code is used as it comes, without the key mapping that
// SetAttribute applies.
void Twb_Role::UpdateAttribute(uint8_t Code, int64_t Value) {
  // The codes only keys reach store nothing here, but the battle windows
  // still redraw below as for any code.
  if (!KeyOnlyCode(Code)) StoreAttribute(Code, Value);
  // The name plate's colour reads the PK value of the man, not the role's.
  if (Code == 56)
    if (Twb_Man* own = OwnMan()) own->FPkValue = FPkValue;
  // Runs on the new total and may lower FLearnPoints again at once.
  if (Code == 40) ConvertLearnPoints();
  if (Code == 22) {
    // While the counter is above zero, each code 22 update uses up one count and returns, which
    // skips both the medicine check and the redraw flag. The new value has already been stored by
    // then.
    if (FJingSkipCount > 0) {
      --FJingSkipCount;
      return;
    }
    if ((FBusyMode == 1 || FBusyMode == 2) && IsJingLow(FJing)) AutoUseJingMedicine();
  }
  if (Code == 27) HelpByOwnChild();
  if (DZ_Fight) DZ_Fight->FNeedsRefresh = 1;
}

// Unlike UpdateAttribute, this only stores: no medicine, point conversion, child help or redraw
// follows. A code without a field is ignored, but a value out of range still throws.
void Twb_Role::SetAttribute(int32_t Key, int64_t Value) {
  const int code = MapSkillAttributeKey(Key);
  if (code < 0 || code > 255) return;
  StoreAttribute(code, Value);
}

// Reads the field for the mapped key into 64 bits and leaves the test to Compare. The key mapping
// is the one SetAttribute uses, so both reach the same skill slot for the same key.
bool Twb_Role::CompareAttribute(int32_t Key, int32_t Comparison, int64_t Value) const {
  const int code = MapSkillAttributeKey(Key);
  int64_t field = 0;
  if (code >= 85 && code <= 99) {
    field = FReadiedArts[code - 85];
  } else if (code >= 100 && code <= 129) {
    const TBasicSkillSlot& skill = FBasicSkills[(code - 100) / 2];
    field = code % 2 == 0 ? int64_t(skill.Level) : int64_t(skill.Exp);
  } else if (code >= 190 && code <= 211) {
    const TLifeSkillSlot& skill = FLifeSkills[(code - 190) / 2];
    field = code % 2 == 0 ? int64_t(skill.Level) : int64_t(skill.Exp);
  } else {
    switch (code) {
      case 21: field = FMaxJing; break;
      case 22: field = FJing; break;
      case 23: field = FMaxQi; break;
      case 24: field = FQi; break;
      case 25: field = FMaxShen; break;
      case 26: field = FShen; break;
      case 27: field = FNeili; break;
      case 28: field = FMaxNeili; break;
      case 30: field = FStrength; break;
      case 31: field = FCourage; break;
      case 32: field = FInsight; break;
      case 33: field = FFortune; break;
      case 34: field = FComposure; break;
      case 35: field = FAgility; break;
      case 36: field = FConstitution; break;
      case 37: field = FCastrated; break;
      case 40: field = FLearnPoints; break;
      case 41: field = FAttr41; break;
      case 42: field = FAttr42; break;
      case 43: field = FBattleExpLow; break;
      case 44: field = FAttr44; break;
      case 45: field = FAttr45; break;
      case 46: field = FAttr46; break;
      case 47: field = FWeaponStrength; break;
      case 48: field = FArmourStrength; break;
      case 50: field = FLoad; break;
      case 51: field = FAttr51; break;
      case 52: field = FSatiety; break;
      case 53: field = GetMaxLoad(); break;
      case 54: field = FThirst; break;
      case 55: field = FEvilAura; break;
      case 56: field = FPkValue; break;
      case 57: field = FAttr57; break;
      case 58: field = FAttr58; break;
      case 60: field = FMoney; break;
      case 61: field = FFame; break;
      case 64: field = FGender; break;
      case 65: field = GetSectId(); break;
      case 66: field = FMasterNpc; break;
      case 67: field = FSpouseId; break;
      case 68: field = FWorldExp; break;
      case 69: field = FGoodEvil; break;
      // Organisation and party ids come through the getters, so a role without a player record
      // compares as 0.
      case 70: field = GetOrgId(); break;
      case 73: field = FSectSkillLevel; break;
      case 74: field = FLevel; break;
      case 75: field = GetPartyId(); break;
      case 80: field = FAttr80; break;
      case 81: field = FAttr81; break;
      case 82: field = FTeamwork; break;
      case 83: field = FAttr83; break;
      case 84: field = FRapport; break;
      case 170: field = FReadingLevel; break;
      case 171: field = FReadingExp; break;
      case 172: field = FTradeLevel; break;
      case 173: field = FTradeExp; break;
      case 175: field = FNeiliRatio; break;
      case 180: field = FArtCount; break;
      case 238: field = FAttr238; break;
      case 239: field = FAttr239; break;
      case 245: field = FAttr245; break;
      case 246: field = FAttr246; break;
      case 247: field = FAttr247; break;
      case 248: field = FAttr248; break;
      case 249: field = FAttr249; break;
      case 250: field = FAttr250; break;
      case 251: field = FAttr251; break;
      case 252: field = FAttr252; break;
      case 253: field = FAttr253; break;
      case 254: field = FAttr254; break;
      case 255: field = FAttr255; break;
      // A code not listed fails each comparison, including 3 (not equal).
      default: return false;
    }
  }
  // Every field fits a signed 64-bit number, the unsigned 32-bit ones too.
  return Compare(field, Comparison, Value);
}

// An art the role lacks ranks below any level: only "less than" and "not equal" hold. Even "less
// than 0" is true for it, which it would not be for a learned art at level 0.
bool Twb_Role::CompareSkillLevel(uint16_t ArtId, int32_t Comparison, int32_t Level) const {
  const int index = FindArt(ArtId);
  if (index < 0) return Comparison == 1 || Comparison == 3;
  return Compare(FArts[index].Level, Comparison, Level);
}

bool Twb_Role::CompareItemCount(uint16_t Code, int32_t Comparison, int32_t Count,
                                bool FullCharges) const {
  return Compare(CountComparedItems(Code, FullCharges), Comparison, Count);
}

// Counts bag places and worn pieces holding the item, one for each place whatever its charges.
// With FullCharges set, only those whose charges equal the item record's full value count.
int32_t Twb_Role::CountComparedItems(uint16_t Code, bool FullCharges) const {
  const int bag = BagOfItem(Code);
  int row = 0;
  const uint8_t full = GetItemRecord(Code, row).FullCharges;
  int32_t total = 0;
  // Bag numbers start at 1 while FBagTop starts at 0, hence bag - 1. With no such bag, only the
  // equipment is counted.
  if (const TBagSlot* slots = GetBag(bag)) {
    for (int place = 0; place < FBagTop[bag - 1]; ++place) {
      const TBagSlot& slot = slots[place];
      // An id of 0 marks an empty place, so asking for code 0 counts nothing. The cast lets codes
      // above 32767 match an id held as a signed number.
      if (slot.ItemId == 0 || uint16_t(slot.ItemId) != Code) continue;
      if (FullCharges && slot.Charges != full) continue;
      // The top bit is masked off before the test, so a state of 0x82 is treated as 2.
      const int state = slot.State & 0x7F;
      // States 0 and 20 count in any bag, state 2 only in bags 1 and 2, and state 4 only in bag 3.
      const bool counted = state == 0 || state == 20 || (state == 2 && (bag == 1 || bag == 2)) ||
                           (state == 4 && bag == 3);
      total += counted;
    }
  }
  // Equipment places are numbered from 1 up to and including EquipSlots. No state is tested for
  // worn pieces.
  for (int e = 1; e <= EquipSlots; ++e)
    if (FEquipment[e].ItemId != 0 && uint16_t(FEquipment[e].ItemId) == Code &&
        (!FullCharges || FEquipment[e].Charges == full))
      ++total;
  return total;
}

// Makes at most one conversion a call: the first rule with enough points and its item at hand
// wins, and the rest wait for a later call.
void Twb_Role::ConvertLearnPoints() {
  if (!GameSet || !GameSet->AutoPointConversion() || !DZ_Fight) return;
  // Exactly 7000 ticks since the last conversion is still too soon; the difference must be
  // greater.
  if (TickClock - FLastPointConvTick <= 7000) return;
  struct Rule {
    uint16_t Item;
    int32_t Above;
    uint16_t Cost;
  };
  // Above is always Cost - 1, so a rule applies from exactly Cost points and the subtraction
  // cannot go below zero. Order matters: with 65300 points and the first item at hand, 10000 are
  // spent and 55300 remain, even if a later rule would fit too.
  static const Rule rules[] = {{58264, 9999, 10000}, {63523, 24999, 25000}, {58181, 65199, 65200},
                               {48026, 65199, 65200}};
  for (const Rule& rule : rules) {
    if (FLearnPoints <= rule.Above) continue;
    uint16_t durability = 0;
    uint8_t charges = 0;
    // A missing item moves on to the next rule and does not start the waiting time.
    if (!FindWorkItem(rule.Item, durability, charges)) continue;
    if (MsgSender) MsgSender->SendUseItem(int16_t(rule.Item), durability, charges, 1, 0);
    // Takes the cost off the local total at once, so that the next check sees the reduced points.
    FLearnPoints = uint16_t(FLearnPoints - rule.Cost);
    FLastPointConvTick = TickClock;
    return;
  }
}

// Called after code 27 has been stored, so FNeili is already the new value. It does nothing
// without an own child or a DZ_Fight object.
void Twb_Role::HelpByOwnChild() {
  if (!ChildManager || !ChildManager->FOwnChild || !DZ_Fight) return;
  switch (DZ_Fight->FBattleKind) {
    // In these battle kinds the child gives no help; any other kind goes on to the threshold test.
    case 6: case 10: case 11: case 13: case 15: case 18: case 19: case 32: return;
    default: break;
  }
  // Reaching the threshold is enough: with a threshold of 500, help comes at 500 and not at 501.
  // The 27 passed on is the same attribute code that UpdateAttribute reacts to.
  if (ChildManager->FNeiliThreshold >= FNeili)
    ChildManager->SupplyFromBag(27, FNeili, ChildManager->FNeiliThreshold);
}
