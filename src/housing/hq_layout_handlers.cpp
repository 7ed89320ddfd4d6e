// Message 180's sub-codes of the headquarters layout: arranging started and
// its result, the zone's storage window, the zone's buildings placed afresh
// and the cabinet's box menu. The social folder splits the message and
// answers the bids; the storage box's contents are the trade's.
#include "housing/hq_layout_handlers.h"

#include <string>

#include "chat/notice.h"
#include "housing/KDraw.h"
#include "housing/hq_windows.h"
#include "platform/gb_text.h"
#include "scene/wb_scene.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "ui/form_slot.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_controls.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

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

}  // namespace

void Housing::RegisterHeadquartersLayoutHandlers(ReceiveTable& Table) {
  SubcodeTable& headquarters = Table.Subcodes(180);
  headquarters.Register(5, 5, "RecvHeadquarters", OnLayoutStarted);
  headquarters.Register(6, 6, "RecvHeadquarters", OnLayoutResult);
  headquarters.Register(7, 7, "RecvHeadquarters", OnZoneStorage);
  headquarters.Register(8, 8, "RecvHeadquarters", OnZoneBuildings);
  headquarters.Register(9, 9, "RecvHeadquarters", OnStorageBoxMenu);
}
