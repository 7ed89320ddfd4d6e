#include "social/family/children.h"
#include "social/family/child_windows.h"

#include "chat/wb_noteform.h"
#include "platform/gb_text.h"
#include "role/wb_role_type.h"

std::unique_ptr<TDorv_KidsMenu> KidsMenu;
std::unique_ptr<TDorv_ChildMenu> ChildMenu;
std::unique_ptr<TDorv_ChildManager> ChildManager;

void TDorv_ChildMan::Press() {
  if (!MenuHandler || MenuHandler->FModal) return;
  if (!OwnRole || FId != ChildIdOf(OwnRoleId()) || KidsMenu) return;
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

int TDorv_ChildManager::IndexOfChild(int32_t Id) const {
  for (size_t i = 0; i < FChildren.size(); ++i)
    if (FChildren[i] && FChildren[i]->FId == Id) return int(i);
  return -1;
}

TDorv_ChildMan* TDorv_ChildManager::GetChild(int Slot) const {
  if (Slot < 0 || size_t(Slot) >= FChildren.size()) return nullptr;
  return FChildren[size_t(Slot)].get();
}

void TDorv_ChildManager::RemoveChild(int32_t Id) {
  const int slot = IndexOfChild(Id);
  if (slot >= 0) FChildren[size_t(slot)].reset();
}

void TDorv_ChildManager::ChildFollow(int32_t, int32_t, uint8_t, int32_t) {}
void TDorv_ChildManager::ChildLeap(int32_t, int32_t, int32_t) {}
void TDorv_ChildManager::OwnChildFollow(int32_t, int32_t, uint8_t) {}

void TDorv_ChildManager::SetChildSpeed(int32_t ParentId, int32_t Speed) {
  TDorv_ChildMan* child = GetChild(IndexOfChild(TDorv_ChildMan::ChildIdOf(ParentId)));
  if (child && child->FState != 5 && child->FState != 6) child->FSpeed = Speed;
}

void TDorv_ChildManager::RegisterChildOf(int32_t) {}
