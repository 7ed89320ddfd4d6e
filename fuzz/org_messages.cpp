// Feeds the fuzz bytes to the team and organisation messages (42-47, 78-92,
// 133, 152, 173) and the headquarters messages (180) through the receive table, in a world of the own man 1001
// and the man 7 on the map, both in organisation 5. Input: records of a
// code choice byte (folded onto those codes), a 16-bit length n and n body
// bytes (cut short at the end), so that the 1807-byte profile of 84 fits.
// Whatever the bytes, names stay within their fields, the lists the
// messages grow keep their bounds, and the windows they open close again.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "frame/wb_commandform.h"
#include "housing/hq_windows.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "social/org/headquarters_handlers.h"
#include "social/org/headquarters_news.h"
#include "social/org/org_invite_form.h"
#include "social/org/org_member_form.h"
#include "social/org/org_online_form.h"
#include "testkit/chat_window.h"
#include "testkit/own_man.h"
#include "testkit/request_builder_fixture.h"
#include "trade/bank.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_faction.h"
#include "world/wb_man.h"
#include "world/wb_org.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

constexpr uint8_t kCodes[] = {42, 43, 44, 45, 46, 47, 78, 79, 80, 81, 82, 83, 84, 85,
                              86, 87, 88, 89, 90, 91, 92, 133, 152, 173, 180};

struct World {
  World() {
    InstallGameSeams();
    // The stage makes a connection of its own: the requests' queues replace
    // it, and nothing is sent.
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    Requests = std::make_unique<ScopedRequestBuilder>();
    RegisterAllHandlers(Table);
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    OKCancelForm = std::make_unique<Twb_OKCancelForm>();
    TextInputForm = std::make_unique<Twb_TextInputForm>();
    MenuHandler->AddForm(OKCancelForm.get());
    MenuHandler->AddForm(TextInputForm.get());
    MakeChatWindow();
    CommandForm = std::make_unique<Twb_CommandForm>();
    GameSet = std::make_unique<Twb_GameSet>();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    PartyManager = std::make_unique<Twb_PartyManager>();
    GroupManager = std::make_unique<Twb_GroupManager>();
    FactionManager = std::make_unique<Twb_FactionManager>();
    OrgManager = std::make_unique<Twb_OrgManager>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->SetId(1001);
    StageCtrl->FOwnId = 1001;
    OrgManager->Add(5);
    for (int32_t id : {1001, 7}) {
      wb_Mans->AddMan(id);
      PlayerRecord(id).SetName(id == 7 ? "Tiger" : "Own");
      PlayerRecord(id).FOrgId = 5;
    }
    wb_Mans->MyRole = wb_Mans->FindMan(1001);
  }
  // The windows the messages opened, closed as their buttons close them.
  void CloseWindows() {
    if (AskJoinOrgForm) AskJoinOrgForm->OnRefuse();
    if (OrgManOnLine) OrgManOnLine->OnClose();
    if (OKCancelForm->FVisible) OKCancelForm->CancelClick();
    if (TextInputForm->FVisible) TextInputForm->CancelClick();
    if (Dorv_OrgsNews) Dorv_OrgsNews->Close();
    if (Dorv_OrgCompetePrice) Dorv_OrgCompetePrice->Close();
    MenuHandler->FlushQueues();
    Check(!AskJoinOrgForm && !OrgManOnLine && !Dorv_OrgsNews && !Dorv_OrgCompetePrice);
  }
  std::unique_ptr<ScopedRequestBuilder> Requests;
  ReceiveTable Table;
};

void CheckBounds() {
  for (int32_t i = 0; i < OrgManager->Count(); ++i)
    if (const Twb_Organization* org = OrgManager->GetOrg(i)) Check(org->FName.size() <= 20);
  for (int32_t i = 0; i < PartyManager->FUsed; ++i)
    if (const Twb_Party* party = PartyManager->GetParty(i))
      Check(party->FName.size() <= 20 && party->FMemberCount <= Twb_Party::kMembers);
  Check(PlayerManager->FAuraList.size() <= 256);
  if (AskJoinOrgForm) {
    const TOrgProfileRecord& profile = AskJoinOrgForm->FProfile;
    Check(profile.Name.size() <= 20);
    for (const std::string& member : profile.Members) Check(member.size() <= 16);
    for (const std::string& rule : profile.RuleTexts) Check(rule.size() <= 100);
  }
  if (OrgManOnLine) {
    const size_t rows = OrgManOnLine->FNames.size();
    Check(rows <= Twb_Organization::kMostListedMembers && OrgManOnLine->FRanks.size() == rows &&
          OrgManOnLine->FTitles.size() == rows);
    Check(size_t(OrgManOnLine->FPageCount) == (rows + 8) / 9);
  }
  for (const TDorv_ScrolledListWindow* list :
       {static_cast<TDorv_ScrolledListWindow*>(Dorv_OrgsNews.get()),
        static_cast<TDorv_ScrolledListWindow*>(Dorv_OrgCompetePrice.get())})
    if (list) Check(list->FColumn1.size() == list->FColumn2.size() && list->FVisibleRows <= 11);
  if (Dorv_OrgsNews) Check(Dorv_OrgsNews->FColumn1.size() <= 34);
  if (OrgMemberForm) Check(OrgMemberForm->FItems.size() <= Twb_Organization::kMostListedMembers);
  if (ZoneStoreForm) Check(ZoneStoreForm->Entries.size() <= TMirt_ZoneStoreForm::MaxEntries);
  if (VW_BankHandle) Check(VW_BankHandle->FStackCount >= 0 && VW_BankHandle->FStackCount <= TVW_BankHandle::StackLimit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // Kept to the end of the run: the handlers' globals outlive every input.
  static World& world = *new World;
  size_t pos = 0;
  while (pos + 3 <= Size) {
    const uint8_t code = kCodes[Data[pos] % sizeof kCodes];
    const size_t length = Data[pos + 1] | size_t(Data[pos + 2]) << 8;
    pos += 3;
    const size_t take = length < Size - pos ? length : Size - pos;
    const std::string body(reinterpret_cast<const char*>(Data + pos), take);
    pos += take;
    try {
      world.Table.Dispatch(*StageCtrl, code, body);
    } catch (const std::exception&) {
      // A field cut short or a negative id: the drain drops the message.
    }
    MenuHandler->FlushQueues();
    CheckBounds();
  }
  world.CloseWindows();
  world.Requests->Clear();
  QueuedNotices().clear();
  return 0;
}
