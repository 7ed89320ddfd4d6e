// The hot keys of map events: F11, a game master starts an event by its
// number.
#include "battle/DZ_Fight_Unit.h"
#include "scene/Mirt_EventClass.h"
#include "platform/app.h"
#include "shell/key_owners.h"
#include "shell/tables/staff_ids.h"
#include "ui/hot_keys.h"
#include "ui/wb_dialogs.h"

namespace {

THotKeyResult AskEventNumber(uint16_t, uint8_t) {
  if (!GmKeyAllowed() || !EventPack) return THotKeyResult::Pass;
  if (TextInputForm)
    TextInputForm->ShowTextInput("EvtNO:", [](bool OK, const std::string& Text) {
      if (OK && EventPack) EventPack->RunEventByNumber(Text);
    });
  // In a battle the key goes on: the battle's own keys take F11 too.
  return DZ_Fight ? THotKeyResult::Continue : THotKeyResult::Stop;
}

}  // namespace

void Events::RegisterHotKeys(THotKeyTable& Keys) {
  Keys.Register({"gm event number", THotKeyRow::F11, VK_F11, VK_F11, 0, AskEventNumber});
}
