#include "social/org/headquarters_handlers.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "chat/notice.h"
#include "engine/wb_bounded.h"
#include "housing/KDraw.h"
#include "housing/hq_windows.h"
#include "items/dorv_itemform.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "social/org/headquarters_news.h"
#include "trade/bank.h"
#include "ui/form_slot.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// A price as the messages carry it: a signed 64-bit integer of 8 raw bytes.
int64_t BodyPrice(const std::string& Body, size_t Offset) {
  const std::string bytes = BodyBytes(Body, Offset, 8);
  return RecordReader(bytes).I64();
}

// 1: [index][bid records], the bidding list; an open list stays as it is.
void OnHeadquartersBids(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (Dorv_OrgCompetePrice) return;
  const uint8_t index = BodyByte(Body, 1);
  Dorv_OrgCompetePrice = std::make_unique<TDorv_OrgCompetePrice>();
  if (MenuHandler) MenuHandler->AddForm(Dorv_OrgCompetePrice.get());
  Dorv_OrgCompetePrice->Open(index, BodyRest(Body, 2));
}

// 2: [index][result][price:8], the outcome of the own bid.
void OnBidResult(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t index = BodyByte(Body, 1);
  if (index < 1 || index > 8) return;
  const uint8_t result = BodyByte(Body, 2);
  const int64_t price = BodyPrice(Body, 3);
  Notice(GB("竞标「") + HeadquartersName(index) + GB("」") + GB(result == 1 ? "成功" : "失败") +
         GB("，目前最高标价：") + std::to_string(price));
}

// 3: [index][price:8], the own organisation's bid was overtaken and paid back.
void OnBidOvertaken(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t index = BodyByte(Body, 1);
  if (index < 1 || index > 8) return;
  const int64_t price = BodyPrice(Body, 2);
  Notice(GB("组织竞标「") + HeadquartersName(index) + GB("」") + GB("被取代，退回标价钱：") +
         std::to_string(price));
}

// 4: the headquarters' material totals. An open transfer window of any mode
// takes only the totals; otherwise the donation window opens.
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

// 5: [mode] then its records. Mode 1: the own character starts arranging
// the headquarters: the work window opens, the numbers allowed ([kind]
// [amount:2] each) go to its categories, the stored layout becomes the
// working list. Mode 2: [player id:4], another player arranges.
void OnLayoutStarted(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  switch (BodyByte(Body, 1)) {
    case 1: {
      TMirt_ZoneWorkForm& window = MadeAndRegistered(ZoneWorkForm);
      const size_t n = BodyRecords(Body, 2, 3);
      for (size_t i = 0; i < n; ++i) window.SetAvailable(BodyByte(Body, 2 + 3 * i), BodyWord(Body, 3 + 3 * i));
      if (HqBuildings) HqBuildings->BeginEditing();
      // The altar maps arrange without the scroll buttons.
      if (TMirt_KDraw::IsAltarMap(TMirt_KDraw::OwnMap())) {
        window.ScrollUpButton->SetVisible(false);
        window.ScrollDownButton->SetVisible(false);
      }
      if (SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::HqMap) SceneCtrl->FSceneMode = TSceneMode::HqLayoutEditing;
      if (HqLayout) HqLayout->SelectBuildingKind(0);
      if (MouseCursor) MouseCursor->CancelMode();
      break;
    }
    case 2: {
      const int32_t id = BodyInt32(Body, 2);
      const int index = PlayerManager ? PlayerManager->IndexOf(id) : -1;
      const Twb_Player* player = index >= 0 ? PlayerManager->GetPlayer(index) : nullptr;
      if (!player) return;
      Notice(player->GetName() + GB("正在布置总坛"));
      if (SceneCtrl) SceneCtrl->FSceneMode = TSceneMode::HqMap;
      break;
    }
    default: break;
  }
}

// 6: [result], the layout the own character sent: 1 taken; 2 refused, and
// the layout is asked again.
void OnLayoutResult(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  switch (BodyByte(Body, 1)) {
    case 1: Notice("布置总坛成功"); break;
    case 2:
      Notice("布置总坛失败");
      RequestHQLayoutEdit();
      break;
    default: break;
  }
}

// Material kinds a headquarters map's storage does not list.
bool StorageKindHidden(uint8_t Kind) {
  switch (Kind) {
    case 2: case 12: case 13: case 42: case 75: case 76: case 79: return true;
    default: return Kind >= 81 && Kind <= 90;
  }
}

// 7: [map:2][4 bytes not read] then [kind][first:2][second:2] each, the
// storage of the own man's map; the headquarters maps hide some kinds.
void OnZoneStorage(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint16_t map = BodyWord(Body, 1);
  const uint16_t own = wb_Mans && wb_Mans->MyRole ? wb_Mans->MyRole->NowMap : 0;
  if (map != own) return;
  const bool headquarters = map >= 9606 && map <= 9613;
  // The storage window lists what the message holds, replacing its rows.
  TMirt_ZoneStoreForm& window = MadeAndRegistered(ZoneStoreForm);
  window.Entries.clear();
  const size_t n = BodyRecords(Body, 7, 5);
  for (size_t i = 0; i < n && window.Entries.size() < TMirt_ZoneStoreForm::MaxEntries; ++i) {
    const size_t at = 7 + 5 * i;
    const uint8_t kind = BodyByte(Body, at);
    if (headquarters && StorageKindHidden(kind)) continue;
    window.AddEntry(kind, BodyWord(Body, at + 1), BodyWord(Body, at + 3));
  }
  window.FillList();
}

// 8: repeated [kind][x][y], the zone's buildings placed afresh.
void OnZoneBuildings(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (HqBuildings) {
    HqBuildings->ClearZoneBuildings();
    const size_t n = BodyRecords(Body, 1, 3);
    for (size_t i = 0; i < n; ++i)
      HqBuildings->PlaceBuilding(BodyByte(Body, 1 + 3 * i), BodyByte(Body, 2 + 3 * i), BodyByte(Body, 3 + 3 * i));
    HqBuildings->PlaceFixedBuildings();
  }
  if (HqLayout) HqLayout->RebuildBlockGrid();
}

// 9: [not read][flag]: 1 refuses the box; otherwise the box menu of the
// headquarters layout opens.
void OnStorageBoxMenu(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (BodyByte(Body, 2) == 1) {
    Notice("你无权使用此柜");
    return;
  }
  MadeAndRegistered(BoxSelectMenu);
}

// 10: [not read][flag] then [code:2][key:2][bag][count] each, the contents
// of a storage box; flag 1 refuses, and the contents are still listed. The
// bank's slots keep the first SlotLimit records.
void OnStorageBoxContents(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (BodyByte(Body, 2) == 1) Notice("你无权使用此柜");
  TVW_BankHandle& bank = GetBankHandle();
  const size_t n = std::min(BodyRecords(Body, 3, 6), size_t(TVW_BankHandle::StackLimit));
  int32_t pieces = 0;
  for (size_t i = 0; i < n; ++i) {
    const size_t at = 3 + 6 * i;
    TVW_BankHandle::TStack& stack = bank.FStacks[i];
    stack.ItemId = BodyWord(Body, at);
    stack.Durability = BodyWord(Body, at + 2);
    stack.Charges = BodyByte(Body, at + 4);
    stack.Count = BodyByte(Body, at + 5);
    pieces += stack.Count;
  }
  bank.FStackCount = int32_t(n);
  BankPieceCount = pieces;
  if (BankPieceCount == 0) {
    // An empty box takes down the list of the box opened before it.
    Notice("您没有任何物品");
    bank.HideStoredItems();
  } else {
    bank.ShowStoredItems();
  }
}

// 11: the bank's pending item went into the box and leaves the bags.
void OnStorageBoxDeposit(Twb_StageCtrl&, uint8_t, const std::string&) {
  if (!VW_BankHandle) return;
  const TBankPiece item = VW_BankHandle->FPendingItem;
  std::string text = GB("您已经成功存入") + ItemName(item.ItemId);
  CutGbText(text, 78);
  Notice(text);
  // The pending piece's byte is the charges the fee was asked with: the
  // piece leaves the bags by its charges, in the plain state, as a bank
  // deposit does.
  if (OwnRole) OwnRole->RemoveItem(item.ItemId, item.Durability, item.Charges, 0);
}

// 173/10: the war news record after the sub-code.
void OnWarNews(Twb_StageCtrl&, uint8_t, const std::string& Body) { ShowOrgsNews(BodyRest(Body, 1)); }

}  // namespace

void Social::RegisterHeadquartersHandlers(ReceiveTable& Table) {
  SubcodeTable& headquarters = Table.Split(180, "RecvHeadquarters");
  // Only 1-12 carry anything for the client.
  headquarters.Ignore(0, 0);
  headquarters.Ignore(13, 255);
  headquarters.Register(1, 1, "RecvHeadquarters", OnHeadquartersBids);
  headquarters.Register(2, 2, "RecvHeadquarters", OnBidResult);
  headquarters.Register(3, 3, "RecvHeadquarters", OnBidOvertaken);
  headquarters.Register(4, 4, "OnHeadquartersMaterials", OnHeadquartersMaterials);
  headquarters.Register(5, 5, "RecvHeadquarters", OnLayoutStarted);
  headquarters.Register(6, 6, "RecvHeadquarters", OnLayoutResult);
  headquarters.Register(7, 7, "RecvHeadquarters", OnZoneStorage);
  headquarters.Register(8, 8, "RecvHeadquarters", OnZoneBuildings);
  headquarters.Register(9, 9, "RecvHeadquarters", OnStorageBoxMenu);
  headquarters.Register(10, 10, "RecvHeadquarters", OnStorageBoxContents);
  headquarters.Register(11, 11, "RecvHeadquarters", OnStorageBoxDeposit);
  headquarters.Register(12, 12, "RecvHeadquarters", [](Twb_StageCtrl&, uint8_t, const std::string&) {
    Notice("您已经成功提出");
  });
  Table.Subcodes(173).Register(10, 10, "RecvOrgDiplomacy", OnWarNews);
}
