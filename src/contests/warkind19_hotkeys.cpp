// Escape during a battle of kind 19 closes the war display's ability menu;
// the key goes on to the frame, which folds the interface as on any map.
#include "battle/DZ_Fight_Unit.h"
#include "contests/WCGForm.h"
#include "platform/app.h"
#include "shell/key_owners.h"
#include "ui/hot_keys.h"

namespace {

THotKeyResult CancelWarLearning(uint16_t, uint8_t) {
  if (!DZ_Fight || DZ_Fight->FBattleKind != 19) return THotKeyResult::Pass;
  if (Warkind19Form) Warkind19Form->CancelLearning();
  return THotKeyResult::Continue;
}

}  // namespace

void Contests::RegisterHotKeys(THotKeyTable& Keys) {
  Keys.Register({"war ability menu", THotKeyRow::Escape, VK_ESCAPE, VK_ESCAPE, 0, CancelWarLearning});
}
