/*
 * Draws a cell of the shortcut bar and turns the mouse on it into the information panel, a use of
 * the item or a request to return pieces. The cell keeps no copy of the entry: painting and clicks
 * look it up in the own role by FTag, so a change there shows at the next paint. MouseEnter starts
 * a rest timer that Paint reads, because the panel is opened while painting and not by an event. A
 * double click stores the meant piece in ControlForm and ItemForm before the number dialog opens,
 * and the answer goes back to ControlForm.
 */
#include "items/wb_shortcutimage.h"

#include <string>

#include "chat/notice.h"
#include "frame/wb_controlform.h"
#include "items/shortcut_use.h"
#include "items/wb_iteminfo.h"
#include "items/wb_itemform.h"
#include "items/item_use_table.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "ui/wb_dialogs.h"

namespace {

// Maps where no piece is returned from the shortcut pages.
bool ReturnBarredOnMap(int32_t Map) {
  return (Map >= 1741 && Map <= 1743) || Map == 1750 || Map == 1751 || Map == 6457;
}

// Null without an own role or for a tag outside the role's slots, so callers test the result
// before reading it.
const TShortcutSlot* EntryOf(int32_t Tag) {
  if (!OwnRole || Tag < 0 || Tag >= Twb_Role::ShortcutSlots) return nullptr;
  return &OwnRole->FShortcuts[Tag];
}

}  // namespace

Twb_ShortCutImage::Twb_ShortCutImage(Twb_GrBasic* Parent, int32_t Index) : Twb_Image(Parent) {
  FTag = Index;
  FEmpty = 1;
}

void Twb_ShortCutImage::Paint() {
  const TPoint origin = ParentOrigin();
  const int32_t x = origin.X + FLeft, y = origin.Y + FTop;
  const TShortcutSlot* entry = EntryOf(FTag);
  const uint16_t code = entry ? uint16_t(entry->ItemId) : 0;
  FEmpty = 1;
  if (code != 0) {
    if (FDragging) {
      if (MenuHandler) MenuHandler->FDragIcon = code;
    } else {
      DrawItemIcon(code, x, y);
    }
    FEmpty = 0;
  }
  FPicture = code;
  // FEmpty is 0 here only if code is not 0, which also proves that entry is not null.
  if (!FEmpty && FHovering && TickClock - FEnterTick > 400) {
    FHovering = false;
    if (ItemInfoForm) ItemInfoForm->ShowItemInfo(code, uint16_t(entry->Durability), entry->Charges, x, y, -1);
  }
}

void Twb_ShortCutImage::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (!FDragging && MouseInside(Handler)) Handler.FHovered = this;
}

void Twb_ShortCutImage::MouseEnter() {
  Twb_Image::MouseEnter();
  // A repeated enter while the timer runs must not restart it.
  if (FHovering) return;
  FEnterTick = TickClock;
  FHovering = true;
}

void Twb_ShortCutImage::MouseLeave() {
  Twb_Image::MouseLeave();
  FHovering = false;
  // Hides whichever pop-up is current, not just one this cell opened; the form itself is not
  // freed.
  if (MenuHandler && MenuHandler->FPopup) {
    MenuHandler->FPopup->SetVisible(false);
    MenuHandler->FPopup = nullptr;
  }
}

void Twb_ShortCutImage::DblClick() {
  const int32_t map = SceneCtrl ? SceneCtrl->FMapNo : 0;
  if (ReturnBarredOnMap(map) || !ControlForm || !OwnRole) return;
  if (ItemUses().Hooks.InExclusiveMode()) return;
  const TShortcutSlot* entry = EntryOf(FTag);
  if (!entry || entry->ItemId == 0) return;
  const uint16_t code = uint16_t(entry->ItemId);
  ControlForm->FReturnItemCode = code;
  // The inventory window keeps which piece is meant: of an item of special
  // kind 1 only the pieces like this one come back.
  if (ItemForm) {
    ItemForm->FQuickId = code;
    ItemForm->FQuickDurability = entry->Durability;
    ItemForm->FQuickCharges = entry->Charges;
  }
  // The limit must count the same pieces that can come back: for special kind 1 those equal in
  // durability and charges, otherwise every piece of the code.
  ControlForm->FReturnMaximum =
      GetSpecialItemKind(code) == 1
          ? OwnRole->CountShortcutPieces(entry->ItemId, entry->Durability, entry->Charges)
          : OwnRole->CountShortcutItem(code);
  int row = 0;
  const std::string name = GetItemRecord(code, row).Name.Text();
  const std::string prompt = GB("请输入要放置「") + name + GB("」的物品到装备栏的数量") + "(1.." +
                             std::to_string(ControlForm->FReturnMaximum) + ")";
  if (!TextInputForm) return;
  Twb_ControlForm* panel = ControlForm.get();
  TextInputForm->ShowNumberInput(
      prompt, 0, [panel](bool OK, int32_t Count) { panel->ShortcutReturnCountAnswered(OK, Count); },
      TDialogOwner(*panel));
}

void Twb_ShortCutImage::RightMouseDown(uint8_t, int32_t, int32_t) { UseShortcutEntry(FTag); }
