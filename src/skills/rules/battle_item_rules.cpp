/*
 * Decides which items and talismans may be used in the current battle, and applies messages that
 * change fighters' states or the player's gun and kite. Most of it rests on two shared objects
 * that may be absent, DZ_Fight for the battle and OwnRole for the player, so functions test for
 * them before reading. Fighters are found by id among the camp-1 records in use, except that timed
 * states also reach the second camp. Refusals are told to the player by a notice, though some
 * checks refuse silently.
 */
#include "skills/rules/battle_item_rules.h"

#include <algorithm>

#include "battle/DZ_Fight_Unit.h"
#include "chat/notice.h"
#include "world/pets.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/game_input.h"
#include "shell/message_body.h"
#include "shell/tables/item_table.h"
#include "world/wb_man.h"

namespace {

// Returns true every time, so a check can show its notice and report the refusal in one
// expression.
bool RefuseUse(const char* Utf8) {
  Notice(Utf8);
  return true;
}

// The notice of the contest kinds in which the fighter-state messages
// change nothing; false (no notice) in every other kind.
bool ShowContestNotice(uint8_t Kind) {
  if (Kind == 6 || Kind == 18) return RefuseUse("武林大会,无法使用");
  if (Kind == 10) return RefuseUse("门派比武,无法使用");
  if (Kind == 32) return RefuseUse("模拟比武,无法使用");
  return false;
}

// The camp-1 records in use: the first FSlotCount, never past the camp.
int32_t SlotsInUse() {
  return std::min<int32_t>(DZ_Fight->FSlotCount, TDZ_Fight::kCampSlots);
}

// DZ_Fight must exist; callers test it first. A record that is no longer present is passed over
// even if its id still matches. The pointer leads into the battle's own array and must not be kept
// beyond the battle.
Human* FirstPresent(int32_t Id) {
  const int32_t n = SlotsInUse();
  for (int32_t i = 0; i < n; ++i) {
    Human& f = DZ_Fight->FFighters1[i];
    if (f.FPresent && f.FId == Id) return &f;
  }
  return nullptr;
}

struct TPiece {
  uint16_t Id = 0;
  uint16_t Durability = 0;
  uint8_t Charges = 0;
};

// A piece takes five bytes: the id in two, the durability in two and the charges in one.
TPiece ReadPiece(const std::string& Body, size_t Offset) {
  return {BodyWord(Body, Offset), BodyWord(Body, Offset + 2), BodyByte(Body, Offset + 4)};
}

// The equipment slot's old piece leaves the own character: the slot waits
// (state 18), the piece goes back into the bags and out of them, the shown
// record is emptied; then the new piece, when there is one, takes the slot
// and the shown record. False when there is no new piece.
bool ReplaceEquipment(int Slot, int Shown, const TPiece& Old, const TPiece& New) {
  // OwnRole must exist. The player's figure on the map may be missing; then the role's equipment
  // still changes and the shown record is skipped.
  Twb_Role& role = *OwnRole;
  role.FEquipment[Slot].State = 18;
  role.ReturnPendingEquipment(Old.Id, Old.Durability, Old.Charges);
  role.RemoveItem(Old.Id, Old.Durability, Old.Charges, 0);
  Twb_Man* own = OwnMan();
  if (own) own->FEquip[Shown] = TManEquip{};
  if (New.Id == 0) return false;
  role.FEquipment[Slot] = TEquipSlot{int16_t(New.Id), New.Durability, New.Charges, 0};
  if (own) own->FEquip[Shown] = TManEquip{int16_t(New.Id), int16_t(New.Durability), New.Charges};
  return true;
}

}  // namespace

// True means the item is banned. The notice stands last in each && chain, so it appears only when
// the item is really refused. Category 3 refuses outside battle without a notice, and an unknown
// category is allowed.
bool CheckBattleModeItemBan(uint8_t Category) {
  const bool battle = DZ_Fight != nullptr;
  const uint8_t kind = battle ? DZ_Fight->FBattleKind : 0;
  switch (Category) {
    case 0: return !battle && RefuseUse("非战斗中,无法使用");
    case 1:
      if (!battle) return false;
      if (kind == 6) return RefuseUse("武林大会,无法使用");
      if (kind == 10) return RefuseUse("门派比武,无法使用");
      if (kind == 32) return RefuseUse("模拟比武,无法使用");
      return false;
    case 2: return battle && kind != 5 && RefuseUse("非总坛战,无法使用");
    case 3: return !battle;
    case 4: return battle && kind == 6 && RefuseUse("武林大会,无法使用");
    default: return false;
  }
}

void SetFighterSpecialState(int32_t Id, uint8_t Value) {
  if (!DZ_Fight || ShowContestNotice(DZ_Fight->FBattleKind)) return;
  // A value of 2 is stored as 0; other values are stored as they come.
  if (Human* f = FirstPresent(Id)) f->FSpecialState = Value == 2 ? 0 : Value;
}

void SetFighterStatus(int32_t Id, uint8_t On, uint8_t Index) {
  // Index comes from the caller and selects an array element, so it is checked against the number
  // of states. Unlike the special state, this one is also changed in the contest kinds.
  if (!DZ_Fight || Index >= Twb_Role::StateCount) return;
  if (Human* f = FirstPresent(Id)) f->FStatus[Index] = On == 1 ? 1 : 0;
}

void DowngradeFighterSpecialStates() {
  if (!DZ_Fight || ShowContestNotice(DZ_Fight->FBattleKind)) return;
  const int32_t n = SlotsInUse();
  for (int32_t i = 0; i < n; ++i) {
    Human& f = DZ_Fight->FFighters1[i];
    // State 1 becomes 2 and other states stay, so a second call changes nothing more.
    if (f.FPresent && f.FSpecialState == 1) f.FSpecialState = 2;
  }
}

void ApplyGunReplacement(const std::string& Body) {
  if (!DZ_Fight || !OwnRole) return;
  // The message carries both pieces, the old one in bytes 0-4 and the new one in bytes 5-9.
  const TPiece old = ReadPiece(Body, 0), now = ReadPiece(Body, 5);
  // A new id of 0 means there is no replacement; the old gun is gone by then and the notice says
  // so.
  if (!ReplaceEquipment(6, 2, old, now)) Notice("火枪已损坏");
}

void ApplyKiteReplacement(const std::string& Body) {
  if (!OwnRole) return;
  const TEquipSlot& slot = OwnRole->FEquipment[3];
  // The message doesn't name the old kite, so it is taken from the slot. It must be copied out
  // here, because slot refers to the live record that ReplaceEquipment overwrites.
  const TPiece old{uint16_t(slot.ItemId), slot.Durability, slot.Charges};
  // The single byte 0 brings no new kite; anything else is a whole piece.
  const TPiece now = Body.size() == 1 && Body[0] == 0 ? TPiece{} : ReadPiece(Body, 0);
  if (!ReplaceEquipment(3, 1, old, now)) Notice("风筝已损坏");
}

void ApplyFighterTimedStates(const std::string& Body) {
  if (!DZ_Fight) return;
  // A record is the kind in one byte, then the id and the value in four bytes each. Record 2
  // starts at byte 18, with its id at 19 and its value at 23.
  constexpr size_t Entry = 9;
  const size_t n = BodyRecords(Body, 0, Entry);
  for (size_t i = 0; i < n; ++i) {
    const uint8_t kind = BodyByte(Body, Entry * i);
    const int32_t id = BodyInt32(Body, Entry * i + 1);
    const int32_t value = BodyInt32(Body, Entry * i + 5);
    // A negative number ends the whole message; records before it stay applied. An unknown fighter
    // or kind merely skips its own record.
    if (id < 0 || value < 0) return;
    if (id >= 100000000) {
      // Ids from 100000000 up belong to the second camp and carry their record index: 100300007
      // leaves 300007, which gives index 3. The full id must still match the record found there.
      const int32_t index = (id % 100000000) / 100000;
      if (index >= TDZ_Fight::kCampSlots) return;
      Human& f = DZ_Fight->FFighters2[index];
      if (!f.FPresent || f.FId != id) continue;
      f.FTimedBytes[2] = 33;
      f.FTimedBytes[1] = kind;
      f.FTimedBytes[0] = 0;
      f.FTimedAmounts[0] = value;
      continue;
    }
    Human* f = FirstPresent(id);
    if (!f) continue;
    // Positions 1-13 of the block at [0..12]: the code, the kind and the
    // on byte of each of the four states, and its amount slot.
    struct TSlot {
      int Code, Kind, On, Amount;
      uint8_t CodeValue;
    };
    static constexpr TSlot Slots[] = {{3, 2, 1, 1, 33}, {4, 5, 6, 2, 34}, {7, 8, 9, 3, 35},
                                      {11, 12, 13, 4, 59}};
    // Kind 24 selects the last row: byte [10] becomes 59, [11] becomes 24, [12] becomes 1, and the
    // value goes to index 3 of both amount arrays. The positions in the rows count from 1, hence
    // the - 1 below.
    const int s = kind == 1 ? 0 : kind == 2 ? 1 : kind == 3 ? 2 : kind == 24 ? 3 : -1;
    if (s < 0) continue;
    const TSlot& t = Slots[s];
    f->FTimedBytes[t.Code - 1] = t.CodeValue;
    f->FTimedBytes[t.Kind - 1] = kind;
    f->FTimedBytes[t.On - 1] = 1;
    f->FTimedAmounts[t.Amount - 1] = value;
    f->FTimedApplied[t.Amount - 1] = value;
  }
}

// A replaceable function: until another one is assigned, the answer is false, and callers need no
// null test.
bool (*PetBankHasBackpack)() = [] { return false; };

int32_t GetEquippedLightRadius() {
  // The id is stored as a signed 16-bit number, where 45307 becomes -20229; without the cast the
  // comparison would never match.
  return OwnRole && uint16_t(OwnRole->FEquipment[3].ItemId) == 45307 ? 6 : 0;
}

bool IsSpecialBattle() {
  if (!DZ_Fight) return false;
  const uint8_t kind = DZ_Fight->FBattleKind;
  if (kind == 14) {
    const Twb_Man* own = OwnMan();
    // Without the player's figure the map counts as 0, which matches none of the listed maps, and
    // the battle's own map still decides.
    const int32_t map = own ? own->NowMap : 0;
    if (map == 4802 || map == 4302 || map == 4600) return true;
    const int32_t p = DZ_Fight->FMapId;
    if ((p >= 127500 && p <= 127510) || p == 380200 || p == 380300 || p == 380900 ||
        p == 645500 || p == 645600 || p == 819100)
      return true;
  }
  return kind == 10 && OwnRole && OwnRole->GetSectId() > 100;
}

bool IsInWarSafeZone() {
  if (!DZ_Fight) return false;
  const Twb_Man* own = OwnMan();
  if (!own) return false;
  // One limit for each map from 9606 to 9613, in order: map 9608 takes Thresholds[2], which is
  // 151. The range check must come before the lookup, and the list must grow with the range.
  static constexpr uint8_t Thresholds[] = {149, 153, 151, 152, 147, 147, 151, 152};
  const int32_t map = own->NowMap;
  if (map < 9606 || map > 9613) return false;
  return DZ_Fight->FFighters1[0].FCellX >= Thresholds[map - 9606];
}

bool IsUniformEquipment(uint16_t Code) {
  static constexpr uint16_t Uniforms[] = {11177, 12178, 13102, 14092, 15116, 18117, 20086,
                                          22094, 23051, 24044, 25083, 26097, 27174};
  auto isUniform = [](uint16_t c) {
    return std::find(std::begin(Uniforms), std::end(Uniforms), c) != std::end(Uniforms);
  };
  // A code asks about that one item; 0 asks whether any worn piece is in the list. The equipment
  // slots count from 1, so the last index is EquipSlots itself.
  if (Code != 0) return isUniform(Code);
  if (!OwnRole) return false;
  for (int slot = 1; slot <= Twb_Role::EquipSlots; ++slot)
    if (OwnRole->FEquipment[slot].ItemId != 0 &&
        isUniform(uint16_t(OwnRole->FEquipment[slot].ItemId)))
      return true;
  return false;
}

bool CheckSectArtQualification() {
  if (!OwnRole || OwnRole->GetSectId() != 36) return false;
  // Level 50 in either of the two arts is enough; the sect alone is not.
  return OwnRole->GetSkillLevel(3607) >= 50 || OwnRole->GetSkillLevel(3616) >= 50;
}

bool IsBattleTalisman(uint16_t Code) { return (Code >= 58027 && Code <= 58031) || Code == 58179; }

// The first test refuses silently, the later ones with a notice. Whether the code is a talisman at
// all is not tested here; IsBattleTalisman answers that.
bool MayThrowTalisman(uint16_t Code) {
  if (!DZ_Fight || !DZ_Fight->IsOwnStateReady() || DZ_Fight->FItemBlock == 1) return false;
  if (Code == 58179 && !CheckSectArtQualification()) {
    Notice("资格不符,无法使用");
    return false;
  }
  // The zone counts in battle kind 5 alone; in other kinds the same position doesn't stop the
  // throw.
  if (DZ_Fight->FBattleKind == 5 && IsInWarSafeZone()) {
    Notice(GB("安全区内无法使用") + ItemName(Code));
    return false;
  }
  return true;
}
