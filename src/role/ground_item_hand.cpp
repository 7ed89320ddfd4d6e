// The own character's handling of a ground item, at its least: a press
// carries it (a stall item is asked for first), the release on the own man
// sends the pick-up, drawing tests the mouse against the picture.
#include "engine/hit_target.h"
#include "engine/wb_db.h"
#include "net/wb_msgsender.h"
#include "role/wb_role.h"
#include "scene/game_input.h"
#include "scene/ground_items.h"
#include "scene/wb_scene.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu.h"
#include "world/wb_man.h"

void Twb_GroundItem::StartCarry() {
  if (FState >= FirstStallState) {
    if (GdItemManager) GdItemManager->BuyFromStall(FOwnerId, uint8_t(FState - 20));
    return;
  }
  if (FState != Lying || !MouseCursor) return;
  FCarried = 1;
  MouseCursor->SetDragging(true);
  MouseCursor->FCarried = this;
  MouseCursor->FCarryFlag = 1;
  if (ItemPicDB) ItemPicDB->SetDragIcon(FItemId, FDurability);
}

void Twb_GroundItem::DropCarried() {
  FCarried = 0;
  if (MouseCursor && MouseCursor->FCarried == this) {
    MouseCursor->SetDragging(false);
    MouseCursor->FCarried = nullptr;
  }
  ClaimOnTarget();
}

bool Twb_GroundItem::ClaimOnTarget() {
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (!own || !MenuHandler || MenuHandler->HoveredObject.MapObject() != own) return false;
  if (MsgSender) MsgSender->SendPickUpItem(FItemId, FDurability, FCharges, FX, FY);
  if (GdItemManager) GdItemManager->MarkPickRequested(this);
  return true;
}

void Twb_GroundItem::PaintOnMap(int32_t ViewLeft, int32_t ViewTop) {
  if (FCarried || FState == PickRequested || !ItemPicDB || !MenuHandler) return;
  const TSceneMode mode = SceneMode();
  const int32_t x = FX - 18 - ViewLeft, y = FY - 18 - ViewTop;
  const int32_t mx = MenuHandler->MouseX, my = MenuHandler->MouseY;
  bool missed;
  if (mode == TSceneMode::OpenMap)
    missed = ItemPicDB->DrawGroundItemSmall(mx, my, x, y, FItemId, FDurability, 0);
  else if (mode == TSceneMode::Town || mode == TSceneMode::HqMap ||
           mode == TSceneMode::HomeGrounds)
    missed = ItemPicDB->DrawGroundItem(mx, my, x, y, FItemId, FDurability, 0);
  else
    return;
  if (!missed) ReportHit(this);
}

void Twb_GroundItem::PaintLabel() {}
