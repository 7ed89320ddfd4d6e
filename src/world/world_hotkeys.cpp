// The own man's hot key: Alt+J arms the lightness jump for the next click.
#include "chat/notice.h"
#include "frame/wb_controlform.h"
#include "platform/app.h"
#include "shell/key_owners.h"
#include "ui/hot_keys.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

// Answers Pass while a leap cannot be armed, including under a modal form or a picking cursor.
// Past those checks it answers Stop, even when power is lacking and only the notice is shown.
THotKeyResult ArmLeapKey(uint16_t, uint8_t) {
  const bool picking = MouseCursor && MouseCursor->FPicking;
  if (!wb_Mans || !wb_Mans->CanLeap() || (MenuHandler && MenuHandler->FModal) || picking)
    return THotKeyResult::Pass;
  if (!Twb_ManManager::HasLeapPower()) {
    Notice("内力不足");
    return THotKeyResult::Stop;
  }
  wb_Mans->ArmLeap();
  // Focus moves to the control form after arming, if both exist.
  if (ControlForm && MenuHandler) MenuHandler->FocusControl(ControlForm.get());
  return THotKeyResult::Stop;
}

}  // namespace

void World::RegisterHotKeys(THotKeyTable& Keys) {
  Keys.Register({"leap", THotKeyRow::AltJ, 'J', 'J', ssAlt, ArmLeapKey});
}
