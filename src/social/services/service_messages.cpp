#include "social/services/service_messages.h"

#include <algorithm>
#include <string>

#include "chat/wb_noteform.h"
#include "frame/dorv_form.h"
#include "items/item_list_popup.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "role/wb_infoform.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/rules/battle_item_rules.h"
#include "social/family/teaching_messages.h"
#include "ui/server_lists.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

void ServiceNotice(const char* Text) {
  if (NoteForm) NoteForm->AddNotice(GB(Text), 0);
}

// 29: [id:4][kind][value] records; kinds 1 and 2 the two forcing marks, 3
// hides another character and sets the fighter's special state, 4-10 the
// seven shown statuses (and another fighter's statuses).
void RecvShownStates(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  constexpr size_t Record = 6;
  const size_t n = BodyRecords(Body, 1, Record);
  for (size_t i = 0; i < n; ++i) {
    const int32_t id = BodyInt32(Body, 1 + Record * i);
    const uint8_t kind = BodyByte(Body, 5 + Record * i);
    const uint8_t value = BodyByte(Body, 6 + Record * i);
    const uint8_t on = value == 1 ? 1 : 0;
    if (id < 0) return;
    Twb_Man* man = wb_Mans ? wb_Mans->FindMan(id) : nullptr;
    if (!man) continue;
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

// 31 the memory point's result; 32 (a body past the sub-code longer than 5
// bytes) the teleport question; 33 (exactly 5) the battle-entry animation.
void RecvServiceOther(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  if (sub == 31) {
    const uint8_t result = BodyByte(Body, 1);
    if (result == 1) ServiceNotice("已成功记忆这个地点");
    if (result == 2) ServiceNotice("无法记忆这个地点");
  } else if (sub == 32 && Body.size() > 6) {
    const uint16_t map = BodyWord(Body, 1);
    if (map == 0) return ServiceNotice("无记忆任何点");
    std::string place;
    Twb_SceneCtrl::GetPlaceName(map, place);
    const std::string question =
        place.empty() ? GB("确定要传送到上一个记忆点吗？") : GB("确定要传送到〈") + place + GB("〉");
    if (!OKCancelForm) return;
    OKCancelForm->ShowConfirm(2, question, [](bool OK, int32_t) {
      if (OK) {
        if (MsgSender) MsgSender->SendTeleportCommand(34, 2);
      } else if (OwnRole) {
        OwnRole->FTeleportPending = 0;
      }
    });
  } else if (sub == 33 && Body.size() == 6) {
    // The own character's window manager goes modal only while his
    // animation runs, so that a start that fails leaves nothing modal.
    const int32_t id = BodyInt32(Body, 1);
    const uint8_t state = BodyByte(Body, 5);
    static const int8_t kinds[4] = {3, 0, 1, 2};
    Twb_Man* man = wb_Mans ? wb_Mans->FindMan(id) : nullptr;
    if (man && !man->FFightAnim && state < 4) man->SetFightAnimation(1, uint8_t(kinds[state]));
    if (id == Stage.FOwnId && man && man->FFightAnim && MenuHandler) MenuHandler->SetModal(true, nullptr);
  }
}

// The 7-byte item records of 35, 36 and 38 from Offset.
struct TBoxItem {
  uint16_t Code, Durability;
  uint8_t Charges;
  uint16_t Count;
};
TBoxItem BoxItem(const std::string& Body, size_t At) {
  return {BodyWord(Body, At), BodyWord(Body, At + 2), BodyByte(Body, At + 4), BodyWord(Body, At + 5)};
}

void RecvSafeBoxDeposit(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t money = BodyInt32(Body, 1);
  if (!OwnRole) return;
  OwnRole->FMoney = uint32_t(money);
  // Every record takes pieces out of the bags, which hold at most
  // BagPlaces: records past that many are none of the player's, and each
  // would search the bags again.
  const size_t n = std::min<size_t>(BodyRecords(Body, 5, 7), Twb_Role::BagPlaces);
  for (size_t i = 0; i < n; ++i) {
    const TBoxItem item = BoxItem(Body, 5 + 7 * i);
    OwnRole->RemoveItems(item.Code, item.Durability, item.Charges, 0, item.Count);
  }
}

constexpr size_t kWithdrawRows = 5000;

void RecvSafeBoxContents(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  Stage.FWithdrawList.clear();
  const size_t n = std::min(BodyRecords(Body, 1, 7), kWithdrawRows);
  for (size_t i = 0; i < n; ++i) {
    const TBoxItem item = BoxItem(Body, 1 + 7 * i);
    Twb_StageCtrl::TStoredItemRecord row;
    row.Code = item.Code;
    row.Durability = item.Durability;
    row.Charges = item.Charges;
    row.Count = item.Count;
    row.Name = ItemName(item.Code).substr(0, 20);
    Stage.FWithdrawList.push_back(row);
  }
  TServerListWindow* list = ServerListWindow;
  if (!list) return;
  // The box's contents replace whatever list is open: left open, the
  // window would keep its rows and its size and append these unseen, and a
  // choice of an old row would withdraw the box's row of that number.
  if (list->Shown) list->Close();
  list->SetBounds(280, 85, 382, 324);
  list->BackPicture = "get003";
  list->Title = GB("请选择欲提领物品");
  for (size_t i = 0; i < Stage.FWithdrawList.size(); ++i) {
    const Twb_StageCtrl::TStoredItemRecord& row = Stage.FWithdrawList[i];
    if (row.Count == 0) continue;
    if (!list->AddLine(StoredItemLine(row.Name, row.Count))) break;
    list->RowValues.push_back(row.Code);
  }
  // The list stays open behind the strongbox's code window and the number
  // asked, which hand it the modal state back; the pieces' arrival closes it.
  list->CloseOnChoose = 0;
  list->CloseOnRightChoose = 0;
  if (Dorv_Form) {
    TDorv_Form* form = Dorv_Form.get();
    list->OnChoose = [form](int32_t Row) {
      if (StrongboxRows.TakeChoice) StrongboxRows.TakeChoice(*form, Row);
    };
    list->OnRightChoose = [form](int32_t Row) {
      if (StrongboxRows.TakeAmount) StrongboxRows.TakeAmount(*form, Row);
    };
    list->OnHover = [form](int32_t Row) { form->StoredItemHover(Row); };
  }
  list->ShowList(2);
}

// 38: the pieces withdrawn; the chosen row loses the counts received.
void RecvSafeBoxWithdraw(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  const size_t n = BodyRecords(Body, 1, 7);
  int32_t taken = 0;
  for (size_t i = 0; i < n; ++i) {
    const TBoxItem item = BoxItem(Body, 1 + 7 * i);
    if (OwnRole) OwnRole->AddItems(item.Code, item.Durability, item.Charges, 0, item.Count);
    // The box gave them, whatever the bags took.
    taken += item.Count;
  }
  const int32_t index = Stage.StoredRow;
  if (taken > 0 && index >= 1 && size_t(index) <= Stage.FWithdrawList.size()) {
    Twb_StageCtrl::TStoredItemRecord& row = Stage.FWithdrawList[size_t(index - 1)];
    // An entry already empty has no row to change.
    const bool shown = row.Count != 0;
    const size_t line = size_t(Stage.WithdrawRowOfEntry(index) - 1);
    const int32_t left = int32_t(row.Count) - taken;
    row.Count = uint16_t(std::max(0, left));
    TServerListWindow* list = ServerListWindow;
    if (list && shown && line < list->Rows.size() && line < list->RowValues.size()) {
      if (left > 0) {
        list->Rows[line] = StoredItemLine(row.Name, row.Count);
      } else {
        list->Rows.erase(list->Rows.begin() + std::ptrdiff_t(line));
        list->RowValues.erase(list->RowValues.begin() + std::ptrdiff_t(line));
      }
    }
  }
  if (ServerListWindow) ServerListWindow->Close();
}

void RecvSafeBoxRent(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t fee = BodyInt32(Body, 1);
  if (!OKCancelForm) return;
  OKCancelForm->ShowConfirm(fee, GB("保险箱的月租费将到期 你是否要续缴月租费") + std::to_string(fee) + GB("元"),
                            [](bool OK, int32_t Fee) {
                              if (StageCtrl) StageCtrl->OnMonthlyRentAnswer(OK, Fee);
                            });
}

// 45: [level][action], the resistance to poison starts (1) or ends (2).
void RecvPoisonResistance(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t level = BodyByte(Body, 1);
  const uint8_t action = BodyByte(Body, 2);
  if (!InfoForm) return;
  std::string& text = level == 0 ? InfoForm->FPoisonResist : InfoForm->FItemPoisonResist;
  if (action == 1) {
    if (text.empty()) ServiceNotice(level == 0 ? "抗一般毒药效状态" : "抗物品毒药效状态");
    text = level == 0 ? GB("抗一般毒") : GB("抗") + std::to_string(level) + GB("等级物品毒");
  } else if (action == 2) {
    if (!text.empty()) ServiceNotice(level == 0 ? "抗一般毒药效结束" : "抗物品毒药效结束");
    text.clear();
  }
}

void RecvItemList(Twb_StageCtrl&, uint8_t, const std::string& Body) { OpenItemListPopup(0, 8, BodyRest(Body, 1)); }

}  // namespace

void OnConfessionAnswer(bool OK, int32_t Id) {
  if (Id == -1 || !MsgSender) return;
  MsgSender->SendConfessionAnswer(OK, Id);
}

void Social::RegisterServiceMessages(ReceiveTable& Table) {
  SubcodeTable& services = Table.Split(185, "RecvServiceMessage");
  // The carts (0-11) and the map events (41-44) register their rows from
  // their own folders.
  RegisterMasterRows(services);
  services.Register(29, 29, "RecvShownStates", RecvShownStates);
  services.Register(31, 33, "RecvServiceOther", RecvServiceOther);
  services.Register(35, 35, "RecvSafeBoxDeposit", RecvSafeBoxDeposit);
  services.Register(36, 36, "RecvSafeBoxContents", RecvSafeBoxContents);
  services.Register(38, 38, "RecvSafeBoxWithdraw", RecvSafeBoxWithdraw);
  services.Register(39, 39, "RecvSafeBoxRent", RecvSafeBoxRent);
  services.Register(45, 45, "RecvServiceMessage", RecvPoisonResistance);
  services.Register(48, 48, "RecvServiceOther", RecvItemList);
  RegisterMasterMessages(Table);
}
