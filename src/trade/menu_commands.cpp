// The command-menu commands of trade: the auction, the mall, the bank's
// back pack and the porter.
#include <memory>
#include <string>

#include "chat/notice.h"
#include "frame/command_table.h"
#include "frame/dorv_form.h"
#include "frame/wb_commandform_util.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/role_sync_info.h"
#include "skills/advanced/HighLevelSkill.h"
#include "trade/auction.h"
#include "trade/bank.h"
#include "trade/mall.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"


namespace {

// The mall when its catalogue is known, else the catalogue's request.
void OpenMall() {
  // The form is built only once the catalogue has arrived. Until then the command just sends the
  // request and nothing opens, so the player has to choose it again after the answer.
  if (OwnRole->FSyncInfo.FMallCatalogueReceived) {
    if (!Gorp_store) {
      Gorp_store = std::make_unique<TGorp_store>();
      // Gorp_store keeps the form and the menu handler gets a plain pointer. Adding it inside the
      // creation branch keeps later openings from listing it again.
      if (MenuHandler) MenuHandler->AddForm(Gorp_store.get());
    }
    Gorp_store->Open();
    return;
  }
  std::string request;
  TRole_SyncInfo::BuildMallCatalogueRequest(request);
  if (MsgSender) MsgSender->SendRaw(request);
}

// A missing role or figure counts as not travelling, so neither has to exist for the test.
bool BusyTravelling() {
  const Twb_Man* own = OwnMan();
  return (OwnRole && (OwnRole->FBoatId != 0 || OwnRole->FCartId != 0)) || (own && own->FHorse);
}

// The figure's look picks one of two services. A merchant figure hires a servant, noted in
// FServantHired, and returns before any porter check; all other figures go on to the porter.
void HirePorter() {
  const Twb_Man* own = OwnMan();
  if (own && IsMerchantCode(own->GetLook())) {
    if (HighLevelSkill && HighLevelSkill->FServantHired) return Notice("已经有雇用仆人了");
    if (MsgSender) MsgSender->SendOwlQuery();
    // Set without waiting for an answer, so a second command is refused at once by the test above.
    if (HighLevelSkill) HighLevelSkill->FServantHired = 1;
    return Notice("已经成功雇用仆人了");
  }
  if (PorterHired()) return Notice("脚夫雇用中...");
  // Tested before the state checks, so on a listed map this notice wins even in battle.
  if (InRanges({{2885, 2885}, {9116, 9124}, {9134, 9134}, {9140, 9141}, {9801, 9825},
                {10100, 10109}, {10200, 10201}, {10300, 10311}, {10400, 10404}},
               SceneMap()))
    return Notice("此处不可使用脚夫指令");
  const bool battle = SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::Battle;
  if (battle || (own && own->FGroup) || BusyTravelling()) return Notice("目前状态无法使用");
  if (TDorv_Form* list = CommandMenu::BeginList(300, 200, 194, 133, "add009")) {
    list->Title = GB("请选择要存放的方式");
    list->TitleColor = 31;
    list->RowColor = 2113;
    list->AddLine(GB("1.") + GB("存放钱庄"));
    list->AddLine(GB("2.") + GB("存放保险箱"));
    list->OnChoose = PorterStoreChoice;
    list->ShowList(1);
    list->SetTextTop(56);
    list->SetLineHeight(30);
  }
  // Asked for even when no list could be begun.
  if (MsgSender) MsgSender->RequestPorterInfo();
}

// For a merchant figure the flag decides only whether the notice shows; the message goes out
// either way.
void DismissPorter() {
  const Twb_Man* own = OwnMan();
  if (own && IsMerchantCode(own->GetLook())) {
    if (HighLevelSkill && HighLevelSkill->FServantHired) Notice("脚夫功能已取消");
    if (HighLevelSkill) HighLevelSkill->FServantHired = 0;
    if (MsgSender) MsgSender->SendFamily9E35();
    return;
  }
  if (!PorterHired()) return;
  // The local state is cleared first and no answer is awaited.
  DismissPorterState();
  if (MsgSender) MsgSender->SendCancelPorter();
  Notice("成功取消雇用脚夫");
}

}  // namespace

void Trade::RegisterCommands(TCommandTable& Table) {
  Table.Register(8002, "auction", [](Twb_CommandForm&) { OpenAuction(); });
  Table.Register(8023, "mall", [](Twb_CommandForm&) { OpenMall(); });
  Table.Register(8035, "back pack", [](Twb_CommandForm&) {
    // Unlike the mall, the back pack is not created here; without BackHandle the command does
    // nothing.
    if (BackHandle) BackHandle->Open();
  });
  Table.Register(2033, "hire porter", [](Twb_CommandForm&) { HirePorter(); });
  Table.Register(2034, "dismiss porter", [](Twb_CommandForm&) { DismissPorter(); });
}
