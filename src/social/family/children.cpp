#include "social/family/children.h"

#include "chat/wb_noteform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"

std::unique_ptr<TDorv_KidsMenu> KidsMenu;
std::unique_ptr<TDorv_ChildManager> ChildManager;

void TDorv_ChildMan::Press() {
  if (!MenuHandler || MenuHandler->FModal) return;
  if (!OwnRole || FId != OwnRole->FId + IdOffset || KidsMenu) return;
  KidsMenu = std::make_unique<TDorv_KidsMenu>();
  MenuHandler->AddForm(KidsMenu.get());
  MenuHandler->ShowForm(KidsMenu.get());
  if (FState == 7 && NoteForm) NoteForm->AddNotice(GB("请先停止小孩做技能状态"), 0);
}

void TDorv_ChildManager::PlaceOwnChild(uint16_t Map, int32_t Speed) {
  FPlaced = 1;
  FMap = Map;
  FSpeed = Speed;
}

void TDorv_ChildManager::Reset() {
  FPlaced = 0;
  FMap = 0;
}
std::unique_ptr<TChild_Route> ChildRoute;
