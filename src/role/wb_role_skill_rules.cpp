// The level tests of learned martial arts and the medicine action.
#include <algorithm>
#include <iterator>

#include "chat/wb_noteform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu.h"
#include "world/wb_man.h"

namespace {

constexpr int32_t kHealingArts[2] = {1906, 1322};
constexpr int32_t kTargetCursor = 6;
constexpr uint8_t kMedicineKind = 9;

void Notice(const std::string& Text) {
  if (NoteForm) NoteForm->AddNotice(Text, 0);
}

std::string ArtName(int32_t Id) { return KFManager ? KFManager->GetKFName(Id, 0) : std::string(); }

// The pick of the medicine action: the character under the mouse gets the
// request.
void PickMedicineTarget() {
  const auto* man =
      MenuHandler ? dynamic_cast<const Twb_Man*>(MenuHandler->HoveredObject.MapObject()) : nullptr;
  if (man && MsgSender) MsgSender->SendUseInnerForce(kMedicineKind, man->FId);
}

}  // namespace

int32_t Twb_Role::GetSkillLevel(int32_t ArtId) const {
  for (const TWugonSlot& art : FArts)
    if (art.Id != 0 && art.Id == ArtId) return art.Level;
  return 0;
}

bool Twb_Role::HasArt(int32_t ArtId) const {
  return std::any_of(std::begin(FArts), std::end(FArts),
                     [ArtId](const TWugonSlot& Art) { return Art.Id != 0 && Art.Id == ArtId; });
}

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
  MouseCursor->BeginTargetPick(PickMedicineTarget);
}
