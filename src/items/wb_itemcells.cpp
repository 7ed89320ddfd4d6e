// The inventory window's cells: the grid cells, the equipment cells and the
// waist-bag cells.
#include <string>

#include "chat/notice.h"
#include "engine/wb_file.h"
#include "engine/wb_range.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "items/item_use.h"
#include "items/wb_itemform.h"
#include "items/wb_iteminfo.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "items/zov_showmap.h"
#include "shell/tables/item_table.h"
#include "items/item_use_table.h"
#include "ui/wb_cursor.h"

namespace {

// Null when the cell sits on another kind of form; callers test for that before using the window.
Twb_ItemForm* WindowOf(const Twb_GrBasic& Cell) { return dynamic_cast<Twb_ItemForm*>(Cell.FParent); }

// The piece bytes of item requests: code:2, key:2, charges:1.
std::string PieceBytes(uint16_t Code, uint16_t Durability, uint8_t Charges) {
  // Low byte first: code 23045 is 0x5A05 and goes out as 05 5A. The brace list always makes five
  // characters, zero bytes included, where building from a C string would stop at the first zero.
  return std::string{char(Code & 0xFF), char(Code >> 8), char(Durability & 0xFF),
                     char(Durability >> 8), char(Charges)};
}

// Ctrl+press: the piece goes into the chat input as a link while the input
// takes another one; some items are refused. True when the press was a
// link attempt.
bool TryChatLink(uint8_t Shift, uint16_t Code, uint16_t Durability, uint8_t Charges) {
  if (Code == 0 || (Shift & 4) == 0 || !ControlForm || !ControlForm->FChatInput) return false;
  Twb_Editor& input = *ControlForm->FChatInput;
  if (!input.FLinksAllowed) return false;
  // A refused item still answers true: the press is used up, and the caller must not go on to
  // treat it as an ordinary one.
  if (GetSpecialItemKind(Code) == 3 || HasItemAttribute(Code) || InRange(Code, 15901, 15906) ||
      InRange(Code, 37186, 37191) || InRange(Code, 37309, 37313)) {
    Notice("此类物品无法使用此功能", 0);
    return true;
  }
  // The link text starts with one zero byte. It is built with a count because the literal "\0"
  // would convert to an empty string.
  InsertItemLinkText(input, std::string(1, '\0') + PieceBytes(Code, Durability, Charges));
  return true;
}

void SendSummonQuestion(uint16_t Code, uint16_t Durability, uint8_t Charges) {
  if (MsgSender) MsgSender->SendTournamentCommand(0x35, PieceBytes(Code, Durability, Charges));
  Notice("要求召唤询问讯息已送出", 2);
}

bool IsSummonToken(uint16_t Code) { return Code == 23045 || Code == 23046; }

// Codes whose quick menu offers one piece whatever is carried.
bool OffersOnePiece(uint16_t Code) {
  return InRange(Code, 11179, 11184) || InRange(Code, 12180, 12185) || InRange(Code, 13104, 13109) ||
         InRange(Code, 14094, 14099) || InRange(Code, 15118, 15123) || InRange(Code, 15901, 15906) ||
         InRange(Code, 18119, 18124);
}

}  // namespace

// The cell's tag is only its place on screen; CellSlot adds the scrolled rows, so with two rows
// scrolled away cell 3 reads bag slot 13. A missing window, role or bag, or a slot outside the
// bag, gives a default item.
TCellItem GetCellItem(const Twb_ItemImage& Cell) {
  const Twb_ItemForm* window = WindowOf(Cell);
  if (!window || !OwnRole) return {};
  const int32_t slot = window->CellSlot(Cell.FTag);
  const TBagSlot* bag = OwnRole->GetBag(window->CurrentTab());
  if (!bag || slot < 0 || slot >= Twb_Role::BagPlaces) return {};
  const TBagSlot& s = bag[slot];
  // Durability becomes signed here and callers cast it back to uint16_t, which restores the same
  // bits: 65535 turns into -1 and back into 65535.
  return TCellItem{s.ItemId, int16_t(s.Durability), s.Charges, s.State};
}

// --- Hint timer ------------------------------------------------------------

void TItemCellBase::MouseEnter() {
  Twb_Image::MouseEnter();
  // An enter during a running wait keeps the first time, otherwise repeated enters could put the
  // hint off again and again.
  if (FHintPending) return;
  FEnterTime = TickClock;
  FHintPending = 1;
}

void TItemCellBase::MouseLeave() {
  Twb_Image::MouseLeave();
  FHintPending = 0;
  if (MenuHandler) MenuHandler->ShowPopup(nullptr);
}

// Relies on the cells calling it from their Paint, as no timer is involved: the hint comes with
// the first paint more than 400 ticks after the enter, so 400 is too early and 401 is enough.
// Clearing the flag limits it to one hint per visit. FEmpty must be up to date before the call.
void TItemCellBase::HintRule(int32_t X, int32_t Y, uint16_t Code, uint16_t Durability, uint8_t Charges) {
  if (FEmpty || !FHintPending || TickClock - FEnterTime <= 400) return;
  FHintPending = 0;
  if (ItemInfoForm) ItemInfoForm->ShowItemInfo(Code, Durability, Charges, X, Y, -1);
}

// --- Grid cells --------------------------------------------------------------

void Twb_ItemImage::Paint() {
  const TPoint origin = ParentOrigin();
  const int32_t x = origin.X + FLeft, y = origin.Y + FTop;
  const TCellItem item = GetCellItem(*this);
  const uint16_t code = uint16_t(item.Code);
  // A dragged cell only hands its icon to the menu handler and leaves early, so FEmpty and
  // FPicture keep their values from before the drag.
  if (FDragging) {
    if (MenuHandler) MenuHandler->FDragIcon = code;
    return;
  }
  // Empty until proven otherwise: a slot that holds an item but is not usable now is drawn as
  // empty, ignores double-clicks and counts as free for the drop handlers.
  SetEmpty(true);
  FPicture = 0;
  const Twb_ItemForm* window = WindowOf(*this);
  if (code != 0 && window && OwnRole &&
      OwnRole->IsSlotUsable(window->CurrentTab(), window->CellSlot(FTag))) {
    DrawItemIcon(code, x, y);
    SetEmpty(false);
    FPicture = code;
  }
  HintRule(x, y, code, uint16_t(item.Durability), item.Charges);
}

void Twb_ItemImage::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // A dragged cell stays out of the hit test, so it can't become the hovered control itself.
  if (!FDragging && MouseInside(Handler)) Handler.FHovered = this;
}

void Twb_ItemImage::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  Twb_Image::MouseDown(Shift, X, Y);
  FHintPending = 0;
  Twb_ItemForm* window = WindowOf(*this);
  if (!window) return;
  const TCellItem item = GetCellItem(*this);
  const uint16_t code = uint16_t(item.Code);
  if (MouseCursor) MouseCursor->FShortcutSlot = 255;
  // The link attempt comes first, so Ctrl+press on a summon token links it and does not use it.
  if (TryChatLink(Shift, code, uint16_t(item.Durability), item.Charges)) return;
  if (IsSummonToken(code)) {
    if (OwnRole && OwnRole->CanUseRingItem()) {
      // Key 0 with exactly 200 charges starts the pick of a person to give the token to. Anything
      // else, such as key 0 with 199 charges, sends the summon question.
      if (item.Durability != 0 || item.Charges != 200) {
        SendSummonQuestion(code, uint16_t(item.Durability), item.Charges);
      } else if (MouseCursor) {
        MouseCursor->LoadDataCursor(101, "cursor\\cur24_02.ani");
        MouseCursor->SetShape(101);
        MouseCursor->FItemCode = code;
        // The callback captures nothing and looks up CommandForm when it runs, so it depends
        // neither on this cell nor on the window hidden below.
        MouseCursor->BeginTargetPick([] {
          if (CommandForm) CommandForm->GiftTargetPicked();
        });
        Notice("请选择要赠与的对象", 2);
      }
    }
    if (MenuHandler) MenuHandler->HideForm(window);
    return;
  }
  if (code == 41004 && MenuHandler) {
    OpenMazeMap();
    MenuHandler->HideForm(window);
  }
}

// Stores the clicked piece in the window's FQuick fields, by which PutOnShortcutBar later filters
// the bag and limits the count.
void Twb_ItemImage::DblClick() {
  Twb_Image::DblClick();
  if (FEmpty) return;
  Twb_ItemForm* window = WindowOf(*this);
  if (!window || !OwnRole) return;
  const TCellItem item = GetCellItem(*this);
  const uint16_t code = uint16_t(item.Code);
  window->FQuickDurability = item.Durability;
  window->FQuickCharges = item.Charges;
  if (code == 0) return;
  if (!ControlForm || !ControlForm->FVisible || OwnRole->FCartId != 0 || OwnRole->FBoatId != 0) return;
  window->FQuickId = code;
  const int special = GetSpecialItemKind(code);
  // Special kinds 1 and 2 and items with an attribute are counted by like pieces, with durability
  // and charges given; the rest are counted by code alone.
  window->FQuickCount = special == 1 || special == 2 || HasItemAttribute(code)
                            ? OwnRole->CountFreeItemsLike(code, uint16_t(item.Durability), item.Charges)
                            : OwnRole->CountFreeItem(code);
  window->FQuickTab = uint8_t(window->CurrentTab());
  if (OffersOnePiece(code)) window->FQuickCount = 1;
  int row = 0;
  const std::string name = GetItemRecord(code, row).Name.Text();
  // The question is the name, the mark #@# and the allowed range, so seven pieces end in
  // "#@#(1..7)".
  ItemUses().Hooks.AskBonusCount(name + "#@#" + "(1.." + std::to_string(window->FQuickCount) + ")");
}

void Twb_ItemImage::RightMouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  Twb_Image::RightMouseDown(Shift, X, Y);
  UseInventoryItem(*this);
}

// --- Equipment cells -------------------------------------------------------

namespace {

constexpr const char* kSlotNames[10] = {"",     "头盔", "颈",   "衣服", "披风",
                                        "左手", "右手", "护腕", "戒子", "靴子"};

// Equipment slots count from 1 up to and including EquipSlots, so tag 0 gives null. A result other
// than null also proves that OwnRole is set.
const TEquipSlot* EquipSlotOf(int32_t Tag) {
  if (!OwnRole || Tag < 1 || Tag > Twb_Role::EquipSlots) return nullptr;
  return &OwnRole->FEquipment[Tag];
}

}  // namespace

void Twb_EquipImage::Paint() {
  const TPoint origin = ParentOrigin();
  const int32_t x = origin.X + FLeft, y = origin.Y + FTop;
  const TEquipSlot* slot = EquipSlotOf(FTag);
  const uint16_t code = slot ? uint16_t(slot->ItemId) : 0;
  SetEmpty(true);
  if (code != 0) {
    // While dragged, the icon goes to the menu handler instead of the cell, but unlike a grid cell
    // this one still refreshes its state and counts as filled.
    if (FDragging) {
      if (MenuHandler) MenuHandler->FDragIcon = code;
    } else {
      DrawItemIcon(code, x, y);
    }
    SetEmpty(false);
  } else if (MenuHandler && MenuHandler->FMouseX >= x && MenuHandler->FMouseX < x + 40 &&
             MenuHandler->FMouseY >= y && MenuHandler->FMouseY < y + 40) {
    // The mouse area is 40 by 40, slightly more than the 36 by 36 the form gives the cell. FTag
    // indexes kSlotNames, so it must stay within 0 to 9.
    DrawControlText(0, x + 2, y + 8, 0, 0xFFFF, 0xF800, 100, 15, GB(kSlotNames[FTag]), false);
  }
  FPicture = code;
  if (slot) HintRule(x, y, code, slot->Durability, slot->Charges);
}

void Twb_EquipImage::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (!FDragging && MouseInside(Handler)) Handler.FHovered = this;
}

void Twb_EquipImage::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  Twb_Image::MouseDown(Shift, X, Y);
  FHintPending = 0;
  const TEquipSlot* slot = EquipSlotOf(FTag);
  if (!slot || slot->ItemId == 0) return;
  const uint16_t code = uint16_t(slot->ItemId);
  if (TryChatLink(Shift, code, slot->Durability, slot->Charges)) return;
  if (!IsSummonToken(code) || !OwnRole->CanUseRingItem()) return;
  // Differs from the grid cells: a worn token sends the question with any key other than 0 or with
  // exactly one charge, and otherwise only reports that no target is set. The pick is not started
  // from here.
  if (slot->Durability != 0 || slot->Charges == 1) {
    SendSummonQuestion(code, slot->Durability, slot->Charges);
    if (MenuHandler && FParent) MenuHandler->HideForm(FParent);
  } else {
    Notice("尚未指定召唤对象", 0);
  }
}

void Twb_EquipImage::DblClick() {
  if (OwnRole) OwnRole->Unequip(uint8_t(FTag));
}

void Twb_EquipImage::RightMouseDown(uint8_t, int32_t, int32_t) {
  if (OwnRole) OwnRole->Unequip(uint8_t(FTag));
}

// --- Waist-bag cells ---------------------------------------------------------

void TDorv_PocketImage::Paint() {
  // Leaves before FEmpty and FPicture are touched and, unlike the other two cell kinds, hands over
  // no drag icon.
  if (FDragging) return;
  const TPoint origin = ParentOrigin();
  const int32_t x = origin.X + FLeft, y = origin.Y + FTop;
  // Waist places count from 0, unlike the equipment slots.
  const TWaistBagSlot* place =
      OwnRole && FTag >= 0 && FTag < Twb_Role::WaistBagPlaces ? &OwnRole->FWaistBag[FTag] : nullptr;
  const uint16_t code = place ? uint16_t(place->ItemId) : 0;
  SetEmpty(true);
  if (code != 0) {
    DrawItemIcon(code, x, y);
    SetEmpty(false);
  }
  FPicture = code;
  if (place) HintRule(x, y, code, place->Durability, place->Charges);
}

void TDorv_PocketImage::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (!FDragging && MouseInside(Handler)) Handler.FHovered = this;
}

void TDorv_PocketImage::DblClick() {
  if (OwnRole) OwnRole->TakeFromWaistBag(FTag);
}
