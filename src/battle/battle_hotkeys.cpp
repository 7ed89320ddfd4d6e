// The battle's hot keys: Alt+F1 ... Alt+F12 use the martial art bound to
// the function key, Ctrl+F1 ... Ctrl+F12 choose it.
#include "battle/DZ_Fight_Unit_type.h"
#include "battle/DZ_Unit.h"
#include "platform/app.h"
#include "shell/key_owners.h"
#include "ui/hot_keys.h"

void Battle::RegisterHotKeys(THotKeyTable& Keys) {
  Keys.Register({"battle art hot key", THotKeyRow::AltFunction, VK_F1, VK_F12, ssAlt,
                 [](uint16_t Key, uint8_t) {
                   if (!DZ_Fight) return THotKeyResult::Pass;
                   if (DZ) DZ->UseSkillHotkey(Key, 0);
                   return THotKeyResult::Stop;
                 }});
  Keys.Register({"battle art choice", THotKeyRow::CtrlFunction, VK_F1, VK_F12, ssCtrl,
                 [](uint16_t Key, uint8_t) {
                   if (!DZ_Fight) return THotKeyResult::Pass;
                   if (DZ) DZ->UseArtHotkey(Key);
                   return THotKeyResult::Stop;
                 }});
}
