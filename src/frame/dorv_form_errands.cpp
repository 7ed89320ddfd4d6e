// The own child's lists of the shared list window beside the midwife's and
// the nursery's: the guardian (191/64), the errand to buy goods (255/111:
// quantities chosen row by row, then sent with the route's start), and
// where the gathered resources go (255/120).
#include <algorithm>
#include <string>
#include <vector>

#include "chat/notice.h"
#include "frame/dorv_form.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage_type.h"
#include "skills/advanced/HighLevelSkill.h"
#include "social/family/child_menu.h"
#include "social/family/child_routes.h"
#include "social/family/children.h"
#include "ui/wb_dialogs.h"

namespace {

// Children requests (family 0xA4) of these lists.
constexpr uint8_t GuardianRequest = 4, ErrandRequest = 14, ResourcePlaceRequest = 30;
// An errand row: the item's name in 20 bytes, the quantity right-aligned
// in 10.
constexpr size_t ErrandNameBytes = 20, ErrandCountBytes = 10;
constexpr int32_t StrongBoxRow = 3;

bool ErrandOwnChild() { return ChildManager && ChildManager->FOwnChild; }

// The quantity an errand row carries; 0 for a row that holds none.
int32_t ErrandRowCount(const std::string& Row) {
  if (Row.size() <= ErrandNameBytes) return 0;
  try {
    return std::max(0, std::stoi(Row.substr(ErrandNameBytes)));
  } catch (const std::exception&) {
    return 0;
  }
}

std::string ErrandRow(const std::string& Row, int32_t Count) {
  return Row.substr(0, std::min(Row.size(), ErrandNameBytes)) + PadLeft(std::to_string(Count), ErrandCountBytes);
}

}  // namespace

void TDorv_Form::GuardianChoice(int32_t Row) {
  if (Row >= 1 && Row <= 3 && MsgSender) MsgSender->SendChildCommand(GuardianRequest, std::string(1, char(Row)));
}

void TDorv_Form::AskErrandCount(int32_t Row) {
  if (!ErrandOwnChild() || !HoldsRow(Row, RowValues.size()) || !TextInputForm) return;
  HoverHighlight = 0;
  const std::string name = CleanNameText(Rows[size_t(Row - 1)].substr(0, ErrandNameBytes));
  const int32_t code = RowValues[size_t(Row - 1)];
  TextInputForm->ShowNumberInput(
      GB("请输入购买「") + name + GB("」物品的数量"), 0,
      [this, Row, code](bool OK, int32_t Value) { ErrandCountAnswer(OK, Value, Row, code); },
      TDialogOwner(*this));
}

void TDorv_Form::ErrandCountAnswer(bool OK, int32_t Value, int32_t Row, int32_t Code) {
  HoverHighlight = 1;
  RetakeModal();
  if (!OK || !ErrandOwnChild() || !RowStillHolds(Row, Code)) return;
  const int32_t capacity = ChildLoadLimit();
  if (Value < 0 || Value > capacity) return Notice(GB("数量过多"), 0);
  // What the child carries already, and what the other rows ask for.
  const int32_t carried = ChildManager->GetBagWeight(), pieces = ChildManager->CountUsedSlots();
  int32_t weight = 0, items = 0;
  for (size_t i = 0; i < Rows.size() && i < RowValues.size(); ++i) {
    if (int32_t(i) == Row - 1) continue;
    const int32_t n = ErrandRowCount(Rows[i]);
    items += n;
    weight += n * ItemRow(uint16_t(RowValues[i])).Weight;
  }
  if (weight + Value * ItemRow(uint16_t(Code)).Weight + carried > capacity || items + pieces + Value > capacity)
    return Notice(GB("空间或负重不足"), 0);
  Rows[size_t(Row - 1)] = ErrandRow(Rows[size_t(Row - 1)], Value);
}

void TDorv_Form::SendErrand() {
  std::string entries;
  int32_t count = 0;
  for (size_t i = 0; i < Rows.size() && i < RowValues.size(); ++i) {
    const int32_t n = ErrandRowCount(Rows[i]);
    if (n == 0) continue;
    entries += WordToLEBytes2(RowValues[i]) + WordToLEBytes2(n);
    ++count;
  }
  // The entry count goes out in one byte.
  if (count > 0 && count <= 255 && ErrandOwnChild()) {
    if (SceneCtrl && SceneCtrl->FRouteMap == 0) ChildManager->SetRouteMap();
    const uint16_t city = SceneCtrl ? SceneCtrl->FRouteMap : 0;
    uint16_t first = city == 9804 ? 7000 : city, second = 0, third = ChildManager->FRouteCodes[2];
    TChild_Route::GetMapRoutes(first, second, third);
    ChildManager->FRouteCodes[0] = first;
    ChildManager->FRouteCodes[1] = second;
    ChildManager->FRouteCodes[2] = third;
    ChildManager->FRouteStep = 0;
    if (MsgSender) MsgSender->SendChildCommand(ErrandRequest, WordToLEBytes2(first) + char(count) + entries);
    if (ChildRoute) ChildRoute->GetRoute(first, ChildManager->FOwnChild->Route);
  }
  Close();
}

void TDorv_Form::ClearErrandCounts() {
  for (std::string& row : Rows) row = ErrandRow(row, 0);
}

void TDorv_Form::ResourceDestinationChoice(int32_t Row) {
  if (Row < 1 || Row > 3) return;
  if (Row == StrongBoxRow && !(HighLevelSkill && HighLevelSkill->FHasStrongBox))
    return Notice(GB("你没有保险箱"), 0);
  if (MsgSender) MsgSender->SendChildCommand(ResourcePlaceRequest, std::string(1, char(Row - 1)));
}
