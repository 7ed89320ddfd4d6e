/*
 * Decides whether a map event's conditions hold for the own character, his pets, his sect and the
 * game clock. CheckConditions walks the event's condition numbers, copies the fields each type
 * needs into the pack's CurCondition and has MirtCheck judge that copy; the first failure ends the
 * walk, so all conditions must hold together. Check takes no argument and reads CurCondition,
 * which must therefore be filled before the call. The helpers use OwnRole without a test because
 * Check returns early when it is null.
 */
#include "scene/Mirt_EventCheck.h"

#include <algorithm>

#include "scene/Mirt_EventClass.h"
#include "frame/wb_controlform.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "world/wb_faction.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

// While this is null, CheckConditions fails every event that has a condition.
std::unique_ptr<TMirt_Check> MirtCheck;

namespace {

// Cmp of a condition: 1 >=, 2 <, 3 =, 4 <>; another value compares nothing
// (false).
bool CompareBy(int32_t Cmp, int64_t A, int64_t B) {
  switch (Cmp) {
    case 1: return A >= B;
    case 2: return A < B;
    case 3: return A == B;
    case 4: return A != B;
    default: return false;
  }
}

bool AttributeHolds(const TConditionPair& p, int32_t Op) {
  return OwnRole->CompareAttribute(p.Code, Op, p.Value);
}
bool ArtHolds(const TConditionArt& a, int32_t Op) {
  return OwnRole->CompareSkillLevel(a.ArtId, Op, a.Level);
}
bool ItemHolds(const TConditionPair& p, int32_t Op) {
  return OwnRole->CompareItemCount(p.Code, Op, p.Value);
}

// Types 1-4: every entry holds.
bool AllHold(const TMirt_Condition& c, int32_t Op) {
  for (const auto& p : c.Attributes)
    if (!AttributeHolds(p, Op)) return false;
  for (const auto& a : c.Arts)
    if (!ArtHolds(a, Op)) return false;
  for (const auto& p : c.Items)
    if (!ItemHolds(p, Op)) return false;
  // Empty lists end here, so a condition without entries holds.
  return true;
}

// Types 11-14: one entry holds.
bool AnyHolds(const TMirt_Condition& c, int32_t Op) {
  for (const auto& p : c.Attributes)
    if (AttributeHolds(p, Op)) return true;
  for (const auto& a : c.Arts)
    if (ArtHolds(a, Op)) return true;
  for (const auto& p : c.Items)
    if (ItemHolds(p, Op)) return true;
  // Empty lists give the opposite result here: with no entry to hold, the condition fails.
  return false;
}

// A bound of 255 is absent; Shift is 1 for year, month and day, whose
// bounds count from 1.
bool WithinBound(int32_t Value, uint8_t Min, uint8_t Max, int32_t Shift) {
  // Months 3 to 5 with Shift 1 accept the field values 2 to 4, since those clock fields count from
  // 0.
  if (Min != 255 && Value < int32_t(Min) - Shift) return false;
  if (Max != 255 && Value > int32_t(Max) - Shift) return false;
  return true;
}

bool InArtRange(uint16_t Id) {
  // 5506 and 5511 to 5520 lie between the ranges and do not count.
  return (Id >= 5500 && Id <= 5505) || (Id >= 5507 && Id <= 5510) || (Id >= 5521 && Id <= 5532);
}

bool CheckType31(const TMirt_Condition& c) {
  const Twb_Man* own = OwnMan();
  switch (c.Num2) {
    case 2: return OwnRole->FArtCount == 50;
    case 13:
      for (const TWugonSlot& art : OwnRole->FArts)
        if (art.Id != 0 && InArtRange(art.Id) && art.Level >= 300) return true;
      return false;
    case 14:
      return own && FactionManager && FactionManager->IsMaster(int16_t(OwnRole->GetSectId()), own->FId);
    case 15:
      // Every map piece of the map-pieces window found.
      return ControlForm && std::all_of(std::begin(ControlForm->FMazePieces),
                                        std::end(ControlForm->FMazePieces),
                                        [](uint8_t Found) { return Found != 0; });
    case 16: return own && IsMerchantCode(own->GetLook());
    default: return true;
  }
}

// Type 32 with Num2 1: the own character's sect (compared with Num4 by
// Num3, when Num3 selects a comparison) and the posts Num6 and Num5 select.
bool CheckSectPosts(const TMirt_Condition& c) {
  const int32_t sect = OwnRole->GetSectId();
  // Num3 outside 1 to 4 skips the sect comparison, whereas CompareBy alone would return false for
  // it.
  if (c.Num3 >= 1 && c.Num3 <= 4 && !CompareBy(c.Num3, sect, c.Num4)) return false;
  // Tested before the selector, so a character without a sect fails even selector 4, which asks
  // that a post is not held.
  if (sect == 0 || c.Num6 < 1 || c.Num6 > 7) return false;
  auto held = [&](int32_t Post) {
    return FactionManager && FactionManager->IsSectRecordHolder(sect, OwnRole->FId, Post);
  };
  auto anyHeld = [&](int32_t From, int32_t To) {
    for (int32_t p = From; p <= To; ++p)
      if (held(p)) return true;
    return false;
  };
  switch (c.Num5) {
    // With Num6 4, selector 1 accepts a post from 4 to 7 and selector 2 one from 1 to 4.
    case 1: return anyHeld(c.Num6, 7);
    case 2: return anyHeld(1, c.Num6);
    case 3: return held(c.Num6);
    case 4: return !held(c.Num6);
    default: return true;
  }
}

bool CheckHighSkill(const TMirt_Condition& c) {
  if (c.Num4 < 20000) return false;
  // 21005 gives group 210, so kind 1, and id 5, which is passed on as 6 because the lookup counts
  // from 1. 21011 leaves id 11 and fails.
  const int32_t group = c.Num4 / 100;
  const uint8_t kind = group == 210 ? 1 : group == 220 ? 2 : group == 230 ? 3 : 0;
  const int32_t id = c.Num4 % 100;
  if (id < 0 || id > 10) return false;
  return CompareBy(c.Num5, OwnRole->GetHighSkillLevel(kind, uint8_t(id + 1)), c.Num6);
}

}  // namespace

bool TMirt_Check::Check() const {
  if (!EventPack || !OwnRole) return true;
  const TMirt_Condition& c = EventPack->CurCondition;
  const uint8_t t = c.Type;
  // Op runs from 0 to 3 here and for types 11 to 14, unlike the 1 to 4 that CompareBy and
  // ComparePetValue receive.
  if (t >= 1 && t <= 4) return AllHold(c, t - 1);
  if (t >= 11 && t <= 14) return AnyHolds(c, t - 11);
  switch (t) {
    case 5:
      for (size_t i = 0; i < 9; ++i) {
        const int16_t want = c.Equip[i];
        const int16_t worn = OwnRole->FEquipment[ConditionEquipSlots[i]].ItemId;
        // A wanted 0 demands nothing of the slot, 1 demands that it is empty, and another value
        // must equal the item worn.
        if (want == 1 && worn != 0) return false;
        if (want != 0 && want != 1 && worn != want) return false;
      }
      return true;
    case 6: {
      if (!SceneCtrl) return true;
      const Twb_SceneCtrl& s = *SceneCtrl;
      // Each field is tested separately: months 3 to 5 with days 10 to 20 mean those days in each
      // month, not one unbroken span.
      return WithinBound(s.FYear, c.TimeMin[0], c.TimeMax[0], 1) &&
             WithinBound(s.FMonth, c.TimeMin[1], c.TimeMax[1], 1) &&
             WithinBound(s.FDay, c.TimeMin[2], c.TimeMax[2], 1) &&
             WithinBound(s.FDoubleHour, c.TimeMin[3], c.TimeMax[3], 0) &&
             WithinBound(s.FKe, c.TimeMin[4], c.TimeMax[4], 0);
    }
    case 20:
      return c.Num2 == 1 ? OwnRole->GetPetKind() != 0 : OwnRole->GetPetKind() == c.Num2;
    case 21:
      if (c.Num4 < 1 || c.Num4 > 20) return false;
      return (OwnRole->FStates[c.Num4] != 0) == (c.Num6 != 0);
    case 22:
      // Here Num1 selects the comparison and Num4 is the amount; Num2 is a pet kind, or 1 to count
      // pets of every kind.
      return CompareBy(c.Num1, c.Num2 == 1 ? OwnRole->CountPets() : OwnRole->CountPetsOfKind(c.Num2), c.Num4);
    case 23:
    case 24:
    case 25:
    case 26:
      for (const TConditionPair& p : c.Attributes)
        if (!OwnRole->ComparePetValue(p.Code, t - 22, p.Value)) return false;
      return true;
    case 29: {
      const Twb_Man* own = OwnMan();
      return own && (own->FShipId & 0xFF) != 0;
    }
    case 30: {
      const Twb_Man* own = OwnMan();
      return !own || (own->FShipId & 0xFF) == 0;
    }
    case 31: return CheckType31(c);
    case 32: return c.Num2 == 1 ? CheckSectPosts(c) : c.Num2 == 4 ? CheckHighSkill(c) : true;
    // Types 7, 15 to 19, 27 and 28 pass here, although CheckConditions copies their numbers.
    default: return true;
  }
}

bool TMirt_EventPack::CheckConditions(int32_t Event) {
  FCondIds.clear();
  const TMirt_Event* e = Events.At(Event);
  if (!e) return false;
  if (!e->Conditions.empty()) {
    // Cleared once per event, not per condition: fields that a later type does not copy keep the
    // values of an earlier one, so Check may read only the fields copied for its type.
    CurCondition.Clear();
    FHasConditions = 1;
  }
  for (const int32_t number : e->Conditions) {
    // Recorded before the tests, so after a failure the last number in the list is the condition
    // that failed.
    FCondIds.push_back(number);
    // A number outside the table fails its event.
    const TMirt_Condition* c = Conditions.At(number);
    if (!c || number >= Conditions.Count) return false;
    const uint8_t t = c->Type;
    CurCondition.Type = t;
    if ((t >= 1 && t <= 4) || (t >= 11 && t <= 14)) {
      CurCondition.Items = c->Items;
      CurCondition.Arts = c->Arts;
      CurCondition.Attributes = c->Attributes;
    } else if (t == 5) {
      std::copy(std::begin(c->Equip), std::end(c->Equip), CurCondition.Equip);
    } else if (t == 6) {
      std::copy(std::begin(c->TimeMin), std::end(c->TimeMin), CurCondition.TimeMin);
      std::copy(std::begin(c->TimeMax), std::end(c->TimeMax), CurCondition.TimeMax);
    } else if (t == 7 || (t >= 15 && t <= 22) || t == 27 || t == 28 || t == 31 || t == 32) {
      CurCondition.Num1 = c->Num1;
      CurCondition.Num2 = c->Num2;
      CurCondition.Num3 = c->Num3;
      CurCondition.Num4 = c->Num4;
      CurCondition.Num5 = c->Num5;
      CurCondition.Num6 = c->Num6;
    } else if (t >= 23 && t <= 26) {
      CurCondition.Attributes = c->Attributes;
    }
    if (!MirtCheck || !MirtCheck->Check()) return false;
  }
  return true;
}
