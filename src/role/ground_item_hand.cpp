// The own character's handling of a ground item: a press drags it (a stall
// item is asked for first), the release on the own man picks it up under the
// load limit, drawing tests the mouse against the picture, the hovered item
// shows its name.
#include "chat/notice.h"
#include "engine/hit_target.h"
#include "engine/wb_db.h"
#include "frame/wb_controlform.h"
#include "items/wb_itemform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/game_input.h"
#include "scene/ground_items.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

// On this map every ground item shows as item 40941.
constexpr uint16_t kDisguiseMap = 6461;
constexpr uint16_t kDisguiseItem = 40941;

bool OnDisguiseMap() { return SceneCtrl && SceneCtrl->FMapNo == kDisguiseMap; }

// The control panel's name switch (held down with Ctrl): every ground item
// shows its name under it, the hovered one no longer on its own.
bool ShowNames() { return ControlForm && ControlForm->FShowGaugeNumbers != 0; }

// The waist pack picked up: the item window takes its waist-bag layout.
constexpr uint16_t kWaistPack = 40943;

}  // namespace

void Twb_GroundItem::BeginDrag() {
  if (FState >= FirstStallState) {
    if (GdItemManager) GdItemManager->BuyFromStall(FOwnerId, uint8_t(FState - 20));
    return;
  }
  if (FState != Lying || !MouseCursor) return;
  FCarried = 1;
  MouseCursor->SetDragging(true);
  MouseCursor->FCarried = this;
  if (!ItemPicDB) return;
  if (OnDisguiseMap())
    ItemPicDB->SetDragIcon(kDisguiseItem, 0);
  else
    ItemPicDB->SetDragIcon(FItemId, FDurability);
}

void Twb_GroundItem::EndDrag() {
  FCarried = 0;
  if (MouseCursor && MouseCursor->FCarried == this) {
    MouseCursor->SetDragging(false);
    MouseCursor->FCarried = nullptr;
  }
  PickUp(MenuHandler ? MenuHandler->FHovered.MapObject() : nullptr);
}

bool Twb_GroundItem::PickUp(const TMapObject* Target) {
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (!own || Target != own) return false;
  if (FItemId == kWaistPack && ItemForm) ItemForm->ApplyLayout(1);
  if (OwnRole) {
    const int32_t load = OwnRole->GetLoad();
    OwnRole->FLoad = uint16_t(load);
    int row = 0;
    if (OwnRole->GetMaxLoad() < int64_t(load) + GetItemRecord(FItemId, row).Weight) {
      Notice(GB("负重不足"), 0);
      return false;
    }
  }
  if (MsgSender) MsgSender->SendPickUpItem(FItemId, FDurability, FCharges, FX, FY);
  if (GdItemManager) GdItemManager->MarkPickRequested(this);
  return true;
}

void Twb_GroundItem::PaintOnMap(int32_t ViewLeft, int32_t ViewTop) {
  if (FState == PickRequested || !ItemPicDB || !MenuHandler) return;
  const TSceneMode mode = SceneMode();
  const bool fullPicture =
      mode == TSceneMode::Town || mode == TSceneMode::HqMap || mode == TSceneMode::HomeGrounds;
  // On the disguise map every item shows as one picture, carried or not.
  const bool disguised = fullPicture && OnDisguiseMap();
  if (FCarried && MapCtrl) MapCtrl->FCarriedGroundItem = this;
  if (FCarried && !disguised) return;
  const uint16_t code = disguised ? kDisguiseItem : FItemId;
  const uint16_t durability = disguised ? 0 : FDurability;
  const int32_t x = FX - 18 - ViewLeft, y = FY - 18 - ViewTop;
  const int32_t mx = MenuHandler->FMouseX, my = MenuHandler->FMouseY;
  bool missed;
  if (mode == TSceneMode::OpenMap)
    missed = ItemPicDB->DrawGroundItemSmall(mx, my, x, y, FItemId, FDurability, 0);
  else if (fullPicture)
    missed = ItemPicDB->DrawGroundItem(mx, my, x, y, code, durability, 0);
  else
    return;
  if (!missed) ReportHit(this);
  if (!ShowNames() || disguised || !BackSurface || !ChineseRenderer) return;
  int row = 0;
  const std::string name = GetItemRecord(FItemId, row).Name.Text();
  const int32_t nameX = FX - ViewLeft - 12, nameY = FY - ViewTop - 8;
  ChineseRenderer->DrawText(nameX, nameY, 1, 0xF800, 0xFFFF, 468, 15, name, *BackSurface, true);
  // The name's box, 8 pixels a byte by 15, is hovered like the picture.
  if (mx >= nameX && mx < nameX + 8 * int32_t(name.size()) && my >= nameY && my < nameY + 15)
    ReportHit(this);
}

void Twb_GroundItem::PaintCarried(int32_t MouseX, int32_t MouseY) const {
  if (!ItemPicDB) return;
  // The picture the drag began with: the disguise map shows its own.
  if (OnDisguiseMap())
    ItemPicDB->DrawCarriedGroundItem(MouseX, MouseY, kDisguiseItem, 0, 0);
  else
    ItemPicDB->DrawCarriedGroundItem(MouseX, MouseY, FItemId, FDurability, 0);
}

void Twb_GroundItem::PaintLabel() {
  // The hovered item's name, centred over it at 8 pixels a name byte: green,
  // red for a piece a player placed. The disguise map shows no names.
  // With the name switch on every name is drawn already.
  if (!BackSurface || !MapCtrl || !ChineseRenderer || OnDisguiseMap() || ShowNames()) return;
  int row = 0;
  const std::string name = GetItemRecord(FItemId, row).Name.Text();
  const int32_t x = FX - MapCtrl->FViewLeft - 4 * int32_t(name.size());
  const int32_t y = FY - 8 - MapCtrl->FViewTop;
  const int32_t colour = FState < FirstStallState ? 0x07E0 : 0xF800;
  ChineseRenderer->DrawText(x, y, 0, colour, 0, 180, 18, name, *BackSurface, true);
}
