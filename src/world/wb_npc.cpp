#include "world/wb_npc.h"

#include <memory>

#include "contests/WCGForm.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "scene/game_input.h"
#include "ui/wb_menu.h"
#include "world/wb_man.h"

namespace {

// The two non-player characters of the match server.
void MatchServerNpc(const Twb_NPC& Npc, uint16_t Map) {
  if (Map == 15049) {
    if (MsgSender) MsgSender->SendMatchServerNpc();
    return;
  }
  if (WCGForm && WCGForm->FVisible) return;
  if (WCGSelParty || (Pop5 && Pop5->FVisible)) return;
  if (Npc.FNpcNo == 41246) {
    if (!WCGForm) {
      WCGForm = std::make_unique<TZov_WCGForm>();
      if (MenuHandler) MenuHandler->AddForm(WCGForm.get());
    }
    WCGForm->Open();
  } else if (Npc.FNpcNo == 41247) {
    if (!Pop5) {
      Pop5 = std::make_unique<Tzov_Pop_5>();
      if (MenuHandler) MenuHandler->AddForm(Pop5.get());
    }
    Pop5->ShowPage(5, 255);
  }
}

}  // namespace

void Twb_NPC::MapPress(int32_t, int32_t) {
  if (SceneBusy() || !EventPackIdle()) return;
  const Twb_Man* own = OwnMan();
  const uint16_t map = own ? own->NowMap : 0;
  const bool modal = MenuHandler && MenuHandler->FModal;
  if (Commute && Commute->FUseMatchSocket && (map == 15044 || map == 15049))
    MatchServerNpc(*this, map);
  else if (!modal && OwnUnconscious() > 70)
    ShowRoutingNotice("昏迷中......");
  else if (!modal)
    DoSelect();
}
std::unique_ptr<Twb_NPCManager> NPCManager;
std::unique_ptr<TDorv_ItemNpcManager> ItemNpcManager;

Twb_NPC& Twb_NPCManager::AddNpc(int32_t Id) {
  for (auto& npc : FNpcs)
    if (npc->FId == Id) {
      npc = std::make_unique<Twb_NPC>();
      npc->FId = Id;
      return *npc;
    }
  FNpcs.push_back(std::make_unique<Twb_NPC>());
  FNpcs.back()->FId = Id;
  return *FNpcs.back();
}

Twb_NPC* Twb_NPCManager::FindById(int32_t Id) const {
  for (const auto& npc : FNpcs)
    if (npc->FId == Id) return npc.get();
  return nullptr;
}

int32_t Twb_NPCManager::IndexOfNpc(uint16_t Code, int32_t Map) const {
  for (size_t i = 0; i < FNpcs.size(); ++i)
    if (FNpcs[i]->FNpcNo == Code && (Map == -1 || FNpcs[i]->FMapId == Map)) return int32_t(i);
  return -1;
}

Twb_NPC* Twb_NPCManager::GetNpc(int32_t Index) const {
  return Index >= 0 && size_t(Index) < FNpcs.size() ? FNpcs[size_t(Index)].get() : nullptr;
}
