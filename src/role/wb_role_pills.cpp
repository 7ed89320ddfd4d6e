// The automatic use of the two training pills from the shortcut bar inside
// the training caves.
#include <cstdint>

#include "battle/DZ_Fight_Unit.h"
#include "chat/notice.h"
#include "frame/wb_controlform.h"
#include "net/wb_msgsender.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/gb_text.h"
#include "role/pill_timers.h"
#include "role/wb_role.h"
#include "shell/wb_gameset.h"

namespace {

constexpr int32_t kPillSeconds = 7200;

bool BarHolds(const Twb_Role& Role, uint16_t Pill) {
  for (const TShortcutSlot& slot : Role.FShortcuts)
    if (uint16_t(slot.ItemId) == Pill) return true;
  return false;
}

// Steps shared by both pills: find a page holding the pill, use it from the
// bar, start its timer and empty the slot.
void UsePill(Twb_Role& Role, uint16_t Pill, uint8_t& Switch, KTime* Timer, const char* StopText,
             const char* StartText) {
  bool found = BarHolds(Role, Pill);
  for (int turn = 0; turn < Twb_GameSet::ShortcutPageCount && !found; ++turn) {
    if (ControlForm) ControlForm->NextShortcutPage();
    found = BarHolds(Role, Pill);
  }
  if (!found) {
    Switch = 0;
    Notice(GB(StopText), 0);
    return;
  }
  int entry = -1;
  for (int k = 0; k < Twb_Role::ShortcutSlots && entry < 0; ++k)
    if (uint16_t(Role.FShortcuts[k].ItemId) == Pill) entry = k;
  if (entry < 0) return;
  const TShortcutSlot& slot = Role.FShortcuts[entry];
  if (MsgSender) MsgSender->SendUseItem(slot.ItemId, uint16_t(slot.Durability), slot.Charges, 1, 0);
  if (Timer) StartStopwatch(*Timer, kPillSeconds);
  Notice(GB(StartText), 0);
  Role.ClearShortcut(entry);
}

}  // namespace

void Twb_Role::AutoUseTrainPill() {
  UsePill(*this, 28203, FAutoTrainPill, FTimer2.get(), "停止,自动使用「练功丹」",
          "「练功丹」药效开始");
}

void Twb_Role::AutoUseInnerTrainPill() {
  UsePill(*this, 28204, FAutoInnerTrainPill, FTimer3.get(), "停止,自动使用「内力练功丹」",
          "「内力练功丹」药效开始");
}
