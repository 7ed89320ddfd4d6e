// Receive handlers of sects and the social services, and the composition of
// the folder's handlers: teams and organisations register from org/, the
// results, mail and short-message answers from services/. What is not built
// yet has its named placeholder. Message 191 founds and dissolves sects (1, 21) and gives the sect
// titles (50); 174 asks the spouse's divorce request (11) and the devotion
// question (17); 185 the player master's teaching list, its study reply, the
// marks shown over characters (29) and the travel animation (33); 180 the
// headquarters materials (4).
#include <algorithm>
#include <cstring>
#include <string>

#include "frame/wb_commandform.h"
#include "items/dorv_itemform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_newrole.h"
#include "shell/wb_stage.h"
#include "social/org/receive_handlers.h"
#include "social/services/receive_handlers.h"
#include "skills/rules/battle_item_rules.h"
#include "skills/windows/StudyWugon.h"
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

// Message 185 sub-code 12, the teaching list of the player master the own
// character goes to study with: repeated [art id:2][maximum level:2]. Other
// uses of the list belong to the master and apprentice windows.
void RecvTeachingList(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!CommandForm || !CommandForm->FMasterPickPending) return;
  const std::string list = Body.substr(1);
  std::vector<std::pair<int32_t, int32_t>> offered;
  const size_t n = BodyRecords(list, 0, 4);
  for (size_t i = 0; i < n; ++i) offered.emplace_back(BodyWord(list, 4 * i), BodyWord(list, 4 * i + 2));
  OpenStudyWindow(1, 0, OwnRole ? OwnRole->FMasterName : std::string(), offered);
}

// Message 185 sub-code 30, one study step under the player master: the five
// numbers of the body as the study reply text; ignored without a window.
void RecvStudyReply(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!StudyWugon) return;
  std::string text;
  text += std::to_string(BodyWord(Body, 1)) + "@";
  text += std::to_string(BodyWord(Body, 3)) + "@";
  text += std::to_string(uint32_t(BodyId(Body, 5))) + "@";
  text += std::to_string(BodyWord(Body, 9)) + "@";
  text += std::to_string(BodyWord(Body, 11)) + "@";
  StudyWugon->ApplyStudyReply(text);
}

// Records of an id, a mark kind and its value (1 on): kinds 1 and 2 the two
// forcing marks, 3 hides another character and sets the fighter's special
// state, 4-10 the seven shown statuses (and another fighter's statuses).
void OnShownMarks(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  constexpr size_t Record = 6;
  const size_t n = BodyRecords(Body, 1, Record);
  for (size_t i = 0; i < n; ++i) {
    const int32_t id = BodyInt32(Body, 1 + Record * i);
    const uint8_t kind = BodyByte(Body, 5 + Record * i);
    const uint8_t on = BodyByte(Body, 6 + Record * i) == 1 ? 1 : 0;
    if (id < 0) return;
    Twb_Man* man = wb_Mans ? wb_Mans->FindMan(id) : nullptr;
    if (!man) continue;
    const uint8_t value = BodyByte(Body, 6 + Record * i);
    if (kind == 1 || kind == 2) {
      man->FShownStates[7 + kind - 1] = on;
    } else if (kind == 3) {
      if (!man->IsOwnMan()) man->FHidden = on;
      SetFighterSpecialState(id, value);
    } else if (kind >= 4 && kind <= 10) {
      man->FShownStates[kind - 4] = on;
      if (!man->IsOwnMan()) SetFighterStatus(id, value, uint8_t(kind + 17));
    }
  }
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

Twb_Man* ManOnMap(int32_t Id) {
  if (!wb_Mans) return nullptr;
  return wb_Mans->GetMan(wb_Mans->IndexOf(Id));
}

// Message 185 sub-code 33, exactly [id:4][b]: the travel animation of a
// character on the map starts (b 0 kind 3, 1 kind 0, 2 kind 1, 3 kind 2).
// The own character's window manager goes modal only while his animation
// runs, so that a start that fails leaves nothing modal.
void OnTravelAnimation(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  if (Body.size() != 6) return;
  const int32_t id = BodyInt32(Body, 1);
  const uint8_t b = BodyByte(Body, 5);
  static const int8_t kinds[4] = {3, 0, 1, 2};
  Twb_Man* man = ManOnMap(id);
  if (man && !man->FFightAnim && b < 4) man->SetFightAnimation(1, uint8_t(kinds[b]));
  if (id == Stage.FOwnId && man && man->FFightAnim && MenuHandler)
    MenuHandler->SetModal(true, nullptr);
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
  for (int code : {119, 124, 145, 179})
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
  SubcodeTable& services = Table.Split(185, "OnCode185");
  services.Register(12, 12, "RecvTeachingList", RecvTeachingList);
  services.Register(29, 29, "OnShownMarks", OnShownMarks);
  services.Register(30, 30, "RecvStudyReply", RecvStudyReply);
  services.Register(33, 33, "OnTravelAnimation", OnTravelAnimation);
  RegisterServiceHandlers(Table);
}
