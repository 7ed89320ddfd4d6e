// The items' hot key and cursor tools: any key closes the maze map while it
// is shown; the snowman, sand castle and grill picks (shapes 59, 102, 52);
// the items put on another character (shapes 70, 71).
#include <cstdlib>

#include "chat/notice.h"
#include "items/item_placement.h"
#include "items/zov_showmap.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "shell/tables/item_table.h"
#include "shell/key_owners.h"
#include "ui/cursor_tools.h"
#include "ui/hot_keys.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/ItemNpc.h"
#include "world/wb_man.h"

namespace {

constexpr int32_t SnowmanShape = 59, SandCastleShape = 102, GrillShape = 52;
// The two items aimed at another character: 58590 (kind 11 of the
// activity request) and 37380 (kind 18).
constexpr int32_t ItemOnCharacterShape = 70, ItemOnCharacterShape2 = 71;
// How far from the own man a fire can be tended, in pixels.
constexpr int64_t GrillReach = 100;

THotKeyResult CloseMazeMap(uint16_t, uint8_t) {
  if (!MenuHandler || !MenuHandler->FShowMapShown) return THotKeyResult::Pass;
  MenuHandler->FShowMapShown = 0;
  if (ShowMap) MenuHandler->HideForm(ShowMap.get());
  return THotKeyResult::Stop;
}

TDorv_ItemNpc* HoveredPlacedObject() {
  return MenuHandler ? dynamic_cast<TDorv_ItemNpc*>(MenuHandler->FHovered.MapObject())
                     : nullptr;
}

// The pick is over: shape 0 and no pick to restore.
void EndPick() {
  if (!MouseCursor) return;
  MouseCursor->SetShape(0);
  MouseCursor->FLastPickShape = 0;
}

// A placed world object under the mouse gets its use; elsewhere the object
// of Kind is placed when the own man has none yet.
bool PlaceOrUse(uint8_t Kind, void (*Place)()) {
  if (TDorv_ItemNpc* object = HoveredPlacedObject())
    object->Click();
  else if (!OwnsPlacedObject(Kind))
    Place();
  EndPick();
  return true;
}

// The grill over the fire under the mouse, from at most 100 pixels.
bool TendFire(int32_t MapX, int32_t MapY) {
  EndPick();
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  const int64_t dx = own ? int64_t(own->GetX()) - MapX : 0;
  const int64_t dy = own ? int64_t(own->GetY()) - MapY : 0;
  if (own && dx * dx + dy * dy <= GrillReach * GrillReach) {
    if (TDorv_ItemNpc* object = HoveredPlacedObject()) object->ApplyGrill();
  } else {
    Notice("距离太远");
  }
  return true;
}

// The carried item goes on the other character under the mouse with its
// full charges; its bar entry empties and one piece leaves the bags. Off a
// character the pick only ends.
bool PutItemOnCharacter(int32_t Shape) {
  if (!MouseCursor) return true;
  const uint16_t code = MouseCursor->FItemCode;
  const uint8_t entry = MouseCursor->FShortcutSlot;
  EndPick();
  Twb_Man* man =
      MenuHandler ? dynamic_cast<Twb_Man*>(MenuHandler->FHovered.MapObject()) : nullptr;
  if (!man || (wb_Mans && man == wb_Mans->MyRole)) return true;
  int row = 0;
  const uint8_t charges = GetItemRecord(code, row).FullCharges;
  man->SendItemOnMan(Shape == ItemOnCharacterShape ? 11 : 18, charges);
  if (!OwnRole) return true;
  if (entry < Twb_Role::ShortcutSlots) OwnRole->ClearShortcut(entry);
  OwnRole->RemoveItem(code, 0, charges, 0);
  return true;
}

}  // namespace

void Items::RegisterHotKeys(THotKeyTable& Keys) {
  Keys.Register({"close maze map", THotKeyRow::MazeMapShown, 0, 0, 0, CloseMazeMap});
}

void Items::RegisterCursorTools(TCursorTools& Tools) {
  Tools.Register(SnowmanShape, {"snowman", [](int32_t, int32_t) {
                                  return PlaceOrUse(SnowmanKind, PlaceSnowman);
                                },
                                nullptr});
  Tools.Register(SandCastleShape, {"sand castle", [](int32_t, int32_t) {
                                     return PlaceOrUse(SandCastleKind, PlaceSandCastle);
                                   },
                                   nullptr});
  Tools.Register(GrillShape, {"grill", TendFire, nullptr});
  Tools.Register(ItemOnCharacterShape, ItemOnCharacterShape2,
                 {"item on a character",
                  [](int32_t, int32_t) {
                    return PutItemOnCharacter(MouseCursor ? MouseCursor->FShape : 0);
                  },
                  nullptr});
}
