// The chat window's hot key: Alt+Space steps its display mode.
#include "chat/wb_noteform.h"
#include "platform/app.h"
#include "shell/key_owners.h"
#include "ui/hot_keys.h"

void Chat::RegisterHotKeys(THotKeyTable& Keys) {
  Keys.Register({"chat display mode", THotKeyRow::AltSpace, VK_SPACE, VK_SPACE, ssAlt,
                 [](uint16_t, uint8_t) {
                   if (NoteForm) NoteForm->NextDisplayMode();
                   return THotKeyResult::Stop;
                 }});
}
