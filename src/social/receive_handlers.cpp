// Receive handlers of sects and the social services, and the composition of
// the folder's handlers: teams and organisations register from org/. What is
// not built yet has its named placeholder, and so has its range of message
// 151. Message 191 founds and dissolves sects (1, 21) and gives the sect
// titles (50); 174 asks the spouse's divorce request (11) and the devotion
// question (17); 180 the headquarters materials (4). Message 185 is the
// table of services/, with the master and apprentice rows of family/.
#include <algorithm>
#include <cstring>
#include <string>

#include "chat/wb_noteform.h"
#include "frame/wb_commandform.h"
#include "items/ComChoose.h"
#include "items/dorv_itemform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_newrole.h"
#include "shell/wb_stage.h"
#include "social/org/receive_handlers.h"
#include "social/services/service_messages.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_faction.h"
#include "world/wb_org.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

namespace {

Twb_Player* FindPlayer(int32_t Id) {
  return PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(Id)) : nullptr;
}

void OnSectTitles(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (PlayerManager) PlayerManager->SetSectTitles(Body.substr(1));
}

// Message 191 sub-code 1: [1][master:4][sect:2][byte][name], a sect founded.
void OnSectFounded(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t master = BodyInt32(Body, 1);
  const uint16_t sect = BodyWord(Body, 5);
  const std::string name = BodyRest(Body, 8);
  if (FactionManager) FactionManager->AddSect(master, int16_t(sect), name);
  if (Twb_Player* player = FindPlayer(master)) {
    player->FSectId = sect;
    player->SetSectName(name);
  }
}

// Message 191 sub-code 21: [21][sect:2][reason], the master leaves (1, 6)
// or the sect is dissolved (any other reason).
void OnSectMasterGone(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int16_t sect = int16_t(BodyWord(Body, 1));
  const uint8_t reason = BodyByte(Body, 3);
  if (!FactionManager) return;
  if (reason == 6 && PlayerManager) PlayerManager->ClearSect(FactionManager->GetMaster(sect), 0);
  if (reason == 1 || reason == 6)
    FactionManager->ClearMaster(sect);
  else
    FactionManager->Remove(sect);
}

// Sub-code 4: the headquarters' material totals. An open transfer window of
// any mode takes only the totals; otherwise the donation window opens.
void OnHeadquartersMaterials(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const std::string totals = BodyRest(Body, 1);
  if (Dorv_ItemForm) {
    Dorv_ItemForm->SetTotals(totals);
    return;
  }
  Dorv_ItemForm = std::make_unique<TDorv_ItemForm>(1);
  if (MenuHandler) MenuHandler->AddForm(Dorv_ItemForm.get());
  Dorv_ItemForm->Open(totals);
}


// Message 174 sub-code 11: [11][requester:4], the spouse asks for a divorce;
// sub-code 17: [17][player:4], the question whether one would die for love.
// Both are asked only for a player of the directory.
void OnDivorceRequest(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyInt32(Body, 1);
  const Twb_Player* player = FindPlayer(id);
  if (!player || !OKCancelForm || !CommandForm) return;
  Twb_CommandForm* menu = CommandForm.get();
  OKCancelForm->ShowConfirm(
      id, player->GetName() + GB("提出离婚的要求，你答应吗？"),
      [menu](bool OK, int32_t Requester) { menu->DivorceRequestAnswered(OK, Requester); },
      TDialogOwner(*menu));
}

void OnDevotionQuestion(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!FindPlayer(BodyInt32(Body, 1)) || !OKCancelForm || !CommandForm) return;
  Twb_CommandForm* menu = CommandForm.get();
  OKCancelForm->ShowConfirm(
      0, GB("你是否肯为了爱你眼前的人而死？"),
      [menu](bool OK, int32_t Tag) { menu->DevotionAnswered(OK, Tag); }, TDialogOwner(*menu));
}

}  // namespace

void Social::RegisterHandlers(ReceiveTable& Table) {
  RegisterFamily190(Table.Subcodes(190));
  // The sub-coded messages of teams and organisations, filled by the org
  // folder's handlers.
  Table.Split(47, "RecvSocialUpdate");
  Table.Split(173, "RecvOrgDiplomacy");
  RegisterOrgHandlers(Table);
  for (int code : {124, 179})
    Table.Placeholder(static_cast<uint8_t>(code), "OnCode" + std::to_string(code));
  // Message 174, the weddings: the divorce request (11) and the devotion
  // question (17) so far.
  SubcodeTable& weddings = Table.Split(174, "OnCode174");
  weddings.Placeholder(0, 10, "OnCode174");
  weddings.Register(11, 11, "OnDivorceRequest", OnDivorceRequest);
  weddings.Placeholder(12, 16, "OnCode174");
  weddings.Register(17, 17, "OnDevotionQuestion", OnDevotionQuestion);
  weddings.Placeholder(18, 255, "OnCode174");
  SubcodeTable& headquarters = Table.Split(180, "OnCode180");
  headquarters.Placeholder(0, 3, "OnCode180");
  headquarters.Register(4, 4, "OnHeadquartersMaterials", OnHeadquartersMaterials);
  headquarters.Placeholder(5, 255, "OnCode180");
  SubcodeTable& sects = Table.Split(191, "OnCode191");
  sects.Placeholder(0, 0, "OnCode191");
  sects.Register(1, 1, "OnSectFounded", OnSectFounded);
  sects.Placeholder(2, 20, "OnCode191");
  sects.Register(21, 21, "OnSectMasterGone", OnSectMasterGone);
  sects.Placeholder(22, 49, "OnCode191");
  sects.Register(50, 50, "OnSectTitles", OnSectTitles);
  sects.Placeholder(51, 255, "OnCode191");
  RegisterServiceMessages(Table);
  // Message sending.
  Table.Subcodes(151).Placeholder(1, 10, "OnCode151");
  // Results of the social requests; 3-5 and 7-9 are the mail results.
  SubcodeTable& results = Table.Subcodes(26);
  results.Placeholder(0, 2, "HandleResultMessage");
  results.Placeholder(6, 6, "HandleResultMessage");
  results.Placeholder(10, 40, "HandleResultMessage");
  // 41: the composition was refused; the automatic loop stops.
  results.Register(41, 41, "HandleResultMessage", [](Twb_StageCtrl&, uint8_t, const std::string&) {
    if (NoteForm) NoteForm->AddNotice(GB("等级或原料不够,无法合成"), 0);
    if (ComChooseForm2) ComChooseForm2->FAutoOn = false;
  });
  results.Placeholder(42, 255, "HandleResultMessage");
}
