#include "events/command_choices.h"

#include <memory>

#include "chat/wb_noteform.h"
#include "platform/gb_text.h"
#include "role/disguise.h"
#include "role/wb_role.h"
#include "ui/wb_menu.h"

void ShowCastrateInfo() {
  if (!OwnRole) return;
  if (OwnRole->FGender != 1) {
    if (NoteForm) NoteForm->AddNotice(GB("女生无法使用此功能"), 0);
    return;
  }
  if (OwnRole->FCastrated == 1) {
    if (NoteForm) NoteForm->AddNotice(GB("你已自宫过了"), 0);
    return;
  }
  if (!CastrateInfo) {
    CastrateInfo = std::make_unique<Tpelk_CastrateInfo>();
    if (MenuHandler) MenuHandler->AddForm(CastrateInfo.get());
  }
  CastrateInfo->Open();
}
