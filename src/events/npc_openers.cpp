// The events' window a character press opens: a riddle lantern's question,
// with the item group its picture gives.
#include <memory>
#include <string>

#include "events/Gorp_NormalForm.h"
#include "ui/wb_menu_type.h"
#include "world/npc_openers.h"
#include "world/wb_npc.h"

namespace {

void OpenLanternQuestion(const Twb_NPC& Npc) {
  TGorp_NormalForm::Close();
  NormalForm = std::make_unique<TGorp_NormalForm>(2);
  if (MenuHandler) MenuHandler->AddForm(NormalForm.get());
  NormalForm->ShowQuestion(std::string());
  NormalForm->ShowItemGroup((Npc.PictureId() - 41379) % 3 + 1);
}

}  // namespace

void Events::RegisterNpcOpeners(TNpcOpeners& Openers) {
  Openers.Register(TNpcOpener::LanternQuestion, "lantern question", OpenLanternQuestion);
}
