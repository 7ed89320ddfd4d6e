// Receive handlers of sects and the social services, and the composition of
// the folder's handlers: teams and organisations register from org/, the
// player-founded sects (191's sect rows and 124) from sect/, the child rows
// of message 191 (RecvSectAndChild) and the weddings (174) from family/, the
// partner messages (179) from services/. What is not built yet has its
// named placeholder, and so has its range of message 151. 185 gives the
// player master's teaching list, its study reply, the
// marks shown over characters (29) and the travel animation (33); 180 the
// headquarters materials (4).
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
#include "social/family/receive_handlers.h"
#include "social/family/wedding_handlers.h"
#include "social/org/receive_handlers.h"
#include "social/sect/receive_handlers.h"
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


}  // namespace

void Social::RegisterHandlers(ReceiveTable& Table) {
  RegisterFamily190(Table.Subcodes(190));
  // The sub-coded messages of teams and organisations, filled by the org
  // folder's handlers.
  Table.Split(47, "RecvSocialUpdate");
  Table.Split(173, "RecvOrgDiplomacy");
  RegisterOrgHandlers(Table);
  RegisterServiceHandlers(Table);
  for (int code : {119, 124, 145})
    Table.Placeholder(static_cast<uint8_t>(code), "OnCode" + std::to_string(code));
  RegisterWeddingHandlers(Table);
  SubcodeTable& headquarters = Table.Split(180, "OnCode180");
  headquarters.Placeholder(0, 3, "OnCode180");
  headquarters.Register(4, 4, "OnHeadquartersMaterials", OnHeadquartersMaterials);
  headquarters.Placeholder(5, 255, "OnCode180");
  // Message 191: the sect rows are the sect folder's, the child rows the
  // family folder's; the rest wait.
  SubcodeTable& sectsAndChildren = Table.Split(191, "RecvSectAndChild");
  sectsAndChildren.Placeholder(0, 255, "RecvSectAndChild");
  RegisterSectHandlers(Table);
  RegisterChildHandlers(sectsAndChildren);
  SubcodeTable& services = Table.Split(185, "OnCode185");
  services.Register(12, 12, "RecvTeachingList", RecvTeachingList);
  services.Register(29, 29, "OnShownMarks", OnShownMarks);
  services.Register(30, 30, "RecvStudyReply", RecvStudyReply);
  services.Register(33, 33, "OnTravelAnimation", OnTravelAnimation);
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
