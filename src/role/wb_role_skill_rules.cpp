// The level tests of learned martial arts, their updates, and the medicine
// action.
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/role_helpers.h"
#include "role/wb_role.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/kungfu/art_name.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

constexpr int32_t kHealingArts[2] = {1906, 1322};
constexpr uint8_t kMedicineKind = 9;


// The pick of the medicine action: the character under the mouse gets the
// request, unless he is one that cannot be picked.
void PickMedicineTarget() {
  // The hovered object is read at the moment of the pick, not when StartHealing began; anything
  // but a Twb_Man makes the cast null and the pick is dropped without notice.
  const auto* man =
      MenuHandler ? dynamic_cast<const Twb_Man*>(MenuHandler->FHovered.MapObject()) : nullptr;
  if (!man || !MsgSender) return;
  const int32_t id = man->GetPickId();
  if (id != -1) MsgSender->SendUseInnerForce(kMedicineKind, id);
}

}  // namespace

// 0 can mean not learned or learned at level 0; HasArt tells them apart.
int32_t Twb_Role::GetSkillLevel(int32_t ArtId) const {
  for (const TWugonSlot& art : FArts)
    if (art.Id != 0 && art.Id == ArtId) return art.Level;
  return 0;
}

bool Twb_Role::HasArt(int32_t ArtId) const {
  return std::any_of(std::begin(FArts), std::end(FArts),
                     [ArtId](const TWugonSlot& Art) { return Art.Id != 0 && Art.Id == ArtId; });
}

// Take an art at level 210 and a Level of 100: mode 1 is false, mode 2 true, and mode 3 false
// because of its ceiling of 200. An art not learned passes mode 1 for whatever Level.
bool Twb_Role::CheckSkillLevel(int32_t ArtId, int32_t Level, int32_t Mode) const {
  const bool learned = HasArt(ArtId);
  const int32_t level = GetSkillLevel(ArtId);
  switch (Mode) {
    case 1: return !learned || level < Level;
    case 2: return learned && level >= Level;
    case 3: return learned && level >= Level && level <= 200;
    default: return false;
  }
}

void Twb_Role::StartHealing() {
  const bool readied = std::any_of(std::begin(FReadiedArts), std::end(FReadiedArts), [](uint16_t Art) {
    return Art == kHealingArts[0] || Art == kHealingArts[1];
  });
  if (!readied) {
    // The wording is ours; it names the two healing arts.
    Notice(GB("请先运用") + ArtName(kHealingArts[0]) + GB("或") + ArtName(kHealingArts[1]));
    return;
  }
  if (FShen <= 0) {
    Notice(GB("神不足"));
    return;
  }
  if (FJing <= 0) {
    Notice(GB("精不足"));
    return;
  }
  if (!MouseCursor) return;
  MouseCursor->SetShape(kTargetCursor);
  // Nothing is sent yet; the request leaves from PickMedicineTarget once a character is picked.
  MouseCursor->BeginTargetPick(PickMedicineTarget);
}

void Twb_Role::SetArt(uint16_t Id, uint16_t Level, int32_t Exp) {
  if (Id == 0) return;
  // Level and experience both 0 mean the art is lost.
  if (Level == 0 && Exp == 0) {
    RemoveArt(Id);
    return;
  }
  bool found = false;
  for (TWugonSlot& art : FArts)
    if (art.Id == Id) {
      art.Level = Level;
      art.Exp = Exp;
      found = true;
    }
  // A new art goes to index FArtCount, so the used entries must lie without gaps at the front;
  // with the list full the art is dropped.
  if (found || FArtCount >= ArtCount) return;
  FArts[FArtCount] = TWugonSlot{0, Level, Exp, Id};
  ++FArtCount;
}

void Twb_Role::RemoveArt(uint16_t Id) {
  if (Id == 0) return;
  const auto art = std::find_if(std::begin(FArts), std::end(FArts),
                                [Id](const TWugonSlot& Art) { return Art.Id == Id; });
  if (art == std::end(FArts)) return;
  std::move(art + 1, std::end(FArts), art);
  FArts[ArtCount - 1] = TWugonSlot{};
  if (FArtCount > 0) --FArtCount;
  for (uint16_t& readied : FReadiedArts)
    if (readied == Id) readied = 0;
  // Worn pieces are tested after the art is gone, so those that needed it come off.
  for (uint8_t slot = 1; slot <= EquipSlots; ++slot)
    if (FEquipment[slot].ItemId != 0 && !MeetsItemRequirements(uint16_t(FEquipment[slot].ItemId)))
      Unequip(slot);
}

// Closes gaps and keeps the order: ids 5, 0, 7 become 5, 7, 0. FArtCount is not touched.
void Twb_Role::PackArts() {
  int kept = 0;
  for (int i = 0; i < ArtCount; ++i)
    if (FArts[i].Id != 0) {
      if (i != kept) {
        FArts[kept] = FArts[i];
        FArts[i] = TWugonSlot{};
      }
      ++kept;
    }
}

