// The assistant window's hot keys: its key hook sees every key first, and
// F12 shows or hides it (the window alternates itself) (a game master's F12 first reads the settings file
// again, so a changed test setting takes effect without a restart).
#include "engine/F_IniUnit.h"
#include "platform/app.h"
#include "shell/key_owners.h"
#include "shell/tables/staff_ids.h"
#include "shell/wb_stage.h"
#include "tools/assistant/plug_in.h"
#include "tools/gm/TVW_GM_Unit.h"
#include "ui/hot_keys.h"

namespace {

THotKeyResult AssistantHook(uint16_t Key, uint8_t Shift) {
  return Form3 && Form3->KeyHook(Key, Shift) ? THotKeyResult::Stop : THotKeyResult::Pass;
}

THotKeyResult ToggleAssistant(uint16_t, uint8_t) {
  if (!StageCtrl || StageCtrl->FStage != TStage::World) return THotKeyResult::Pass;
  if (GmKeyAllowed()) LoadSettingIni();
  if (Form3) Form3->ToggleVisible(true);
  return THotKeyResult::Stop;
}

}  // namespace

void Tools::RegisterHotKeys(THotKeyTable& Keys) {
  Keys.Register({"assistant hook", THotKeyRow::AssistantHook, 0, 0, 0, AssistantHook});
  Keys.Register({"assistant", THotKeyRow::F12, VK_F12, VK_F12, 0, ToggleAssistant});
  RegisterGmHotKeys(Keys);
}
