#include "social/org/headquarters_handlers.h"

#include <cstring>
#include <string>

#include "chat/notice.h"
#include "housing/KDraw.h"
#include "items/dorv_itemform.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "social/org/headquarters_news.h"
#include "ui/wb_menu_type.h"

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

// 173/10: the war news record after the sub-code.
void OnWarNews(Twb_StageCtrl&, uint8_t, const std::string& Body) { ShowOrgsNews(BodyRest(Body, 1)); }

}  // namespace

void Social::RegisterHeadquartersHandlers(ReceiveTable& Table) {
  SubcodeTable& headquarters = Table.Split(180, "RecvHeadquarters");
  headquarters.Placeholder(0, 0, "RecvHeadquarters");
  headquarters.Register(1, 1, "RecvHeadquarters", OnHeadquartersBids);
  headquarters.Register(2, 2, "RecvHeadquarters", OnBidResult);
  headquarters.Register(3, 3, "RecvHeadquarters", OnBidOvertaken);
  headquarters.Register(4, 4, "OnHeadquartersMaterials", OnHeadquartersMaterials);
  // 5 the own layout or another's, 7 the storage, 9-11 the storage boxes:
  // their windows belong to the headquarters layout and the bank.
  headquarters.Placeholder(5, 5, "RecvHeadquarters");
  headquarters.Register(6, 6, "RecvHeadquarters", OnLayoutResult);
  headquarters.Placeholder(7, 7, "RecvHeadquarters");
  headquarters.Register(8, 8, "RecvHeadquarters", OnZoneBuildings);
  headquarters.Placeholder(9, 11, "RecvHeadquarters");
  headquarters.Register(12, 12, "RecvHeadquarters", [](Twb_StageCtrl&, uint8_t, const std::string&) {
    Notice("您已经成功提出");
  });
  Table.Subcodes(173).Register(10, 10, "RecvOrgDiplomacy", OnWarNews);
}
