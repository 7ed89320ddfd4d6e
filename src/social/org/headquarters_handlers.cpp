#include "social/org/headquarters_handlers.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "chat/notice.h"
#include "engine/wb_bounded.h"
#include "items/dorv_itemform.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "social/org/headquarters_news.h"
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
  // 5-9, the layout and the zone's storage, are the housing's; 10-12, the
  // storage box's contents, the trade's.
  Table.Subcodes(173).Register(10, 10, "RecvOrgDiplomacy", OnWarNews);
}
