// The treasure box (聚宝盒): up to 30 kinds of special pieces, at most 5 of
// each, kept on the server; a click on a piece of the grid puts pieces in, a
// click on a row takes them out.
#include <algorithm>
#include <string>

#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "trade/bank.h"
#include "ui/dorv_grid.h"
#include "ui/picture_button.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "ui/wb_scroll.h"

// Runs the jewel box window from one global slot: the bag grid on top lists the pieces that can go
// in, the rows below list what the box holds. The constructor fills the grid and empties the
// role's FJewelBox, so it has to run before Open, which decodes the server's contents into that
// same array. Clicks only choose an entry in FChosen and ask for a number; the answer comes back
// through DepositEntered or TakeEntered, which check it and send a request. Neither of them
// changes the counts held here.
std::unique_ptr<Tpelk_JewelBox> Pelk_JewelBox;

namespace {

constexpr int32_t RowLeft = 110, RowTop = 292, RowPitch = 21, RowRight = 294, RowHeight = 16;

// Both ranges include their ends: 59201 to 59300 and 61766 to 61810. Ids above 32767 are held as
// negative int16_t values in the slots, so callers cast to uint16_t first; 59201 is stored as
// -6335.
bool IsJewel(uint16_t Id) { return (Id >= 59201 && Id <= 59300) || (Id >= 61766 && Id <= 61810); }

std::string AskText(const std::string& Name, int32_t Most) {
  // The take prompt reads as the put one.
  return GB("您将存入") + Name + GB("  请输入数量 1..") + std::to_string(Most);
}

// Gives null without an own role or for an index outside the box, so an FChosen of -1 ends in the
// callbacks' null test instead of an array access.
Twb_Role::TJewelBoxEntry* BoxEntry(int32_t Index) {
  if (!OwnRole || Index < 0 || Index >= Twb_Role::JewelBoxEntries) return nullptr;
  return &OwnRole->FJewelBox[Index];
}

// The put and take requests carry the entry's item id:2 and the count.
std::string PiecesPayload(int16_t ItemId, int32_t Count) {
  // The count travels as one byte, so a caller has to keep it within 255; 256 would go out as 0.
  return Twb_MsgSender::WordToLEBytes2(uint16_t(ItemId)) + char(uint8_t(Count));
}

}  // namespace

Tpelk_JewelBox::Tpelk_JewelBox() {
  SetBounds(277, 24, 383, 460);
  FPicture = MenuPictureNumber("psn001");
  FVisible = 1;
  FEnabled = 1;
  FUpButton = PictureButton(this, 256, 267, 12, 12, "scr007");
  FUpButton->OnMouseDown = [this] { ScrollUp(); };
  FDownButton = PictureButton(this, 256, 425, 12, 12, "scr008");
  FDownButton->OnMouseDown = [this] { ScrollDown(); };
  FThumb = new Twb_ScrollButton(this);
  FThumb->FOrientation = 1;
  FThumb->SetBounds(257, 278, 10, 10);
  FThumb->FPicture = MenuPictureNumber("scr005");
  FThumb->SetMinPos(ThumbTop);
  FThumb->SetMaxPos(ThumbBottom);
  FThumb->FVisible = 1;
  FThumb->FEnabled = 1;
  FThumb->OnChange = [this] { ThumbDragged(); };
  FThumb->OnRelease = [this] { SyncThumb(); };
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->SetBounds(320, 30, 16, 16);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->FVisible = 1;
  FCloseButton->FEnabled = 1;
  FCloseButton->OnMouseDown = [this] { Close(); };
  FGrid = new TDorv_Grid(this);
  FGrid->SetBounds(64, 88, 272, 50);
  FGrid->SetPicture("market03");
  FGrid->SetupCells(5, 4, 0, 1);
  FGrid->CreateScrollBar(MakeBounds(245, 0, 27, 168), "scr001", MakeBounds(249, 5, 18, 20), "scr002",
                         MakeBounds(249, 144, 18, 20), "scr003", MakeBounds(246, 28, 24, 20), 120, 5);
  FGrid->OnCellClick = [this](uint16_t Code, uint16_t, uint8_t, uint8_t, uint16_t, const std::string&) {
    GridItemClick(Code);
  };
  if (OwnRole) {
    // The walk counts in an int: a bag of more than 255 used slots is walked
    // to its end.
    const int32_t top = std::clamp<int32_t>(OwnRole->FBagTop[3], 0, Twb_Role::BagPlaces);
    for (int32_t i = 0; i < top; ++i) {
      const TBagSlot& slot = OwnRole->FBag4[i];
      // Only jewels reach the grid, so GridItemClick gets no other kind of item from the bag.
      if (IsJewel(uint16_t(slot.ItemId))) FGrid->AddBagItem(1, uint16_t(slot.ItemId), slot.Durability, slot.Charges, 0);
    }
    // The entries belong to the role and outlive this window; clearing them keeps an earlier
    // visit's kinds from showing up behind a shorter list.
    for (Twb_Role::TJewelBoxEntry& entry : OwnRole->FJewelBox) entry = {};
  }
}

Tpelk_JewelBox::~Tpelk_JewelBox() = default;

// Decodes records of three bytes: item id low byte, high byte, count. The bytes 41 E7 02 (hex)
// give id 59201 with count 2. A rest shorter than three bytes is ignored.
void Tpelk_JewelBox::ReadContents(const std::string& Contents) {
  FEntries = 0;
  // At most the box's 30 kinds are kept.
  for (size_t at = 0; at + 3 <= Contents.size() && FEntries < Twb_Role::JewelBoxEntries; at += 3) {
    // Each char goes through uint8_t first; where char is signed, a byte of 0x80 or more would
    // otherwise spread its sign over the id.
    const uint16_t id = uint16_t(uint8_t(Contents[at]) | uint8_t(Contents[at + 1]) << 8);
    Twb_Role::TJewelBoxEntry* entry = BoxEntry(FEntries);
    if (!entry) break;
    *entry = {int16_t(id), uint8_t(Contents[at + 2]), ItemName(id), ItemRow(id).Weight};
    ++FEntries;
  }
}

// The contents are read first because the row count and the thumb position both come from
// FEntries. Without a menu handler the box is filled and visible but neither focused nor modal.
void Tpelk_JewelBox::Open(const std::string& Contents) {
  ReadContents(Contents);
  FRowsShown = std::min(FEntries, RowsShown);
  FTopEntry = 0;
  SyncThumb();
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void Tpelk_JewelBox::GridItemClick(uint16_t ItemId) {
  FChosen = -1;
  for (int32_t i = 0; i < Twb_Role::JewelBoxEntries; ++i) {
    Twb_Role::TJewelBoxEntry& entry = *BoxEntry(i);
    // An entry left at count 0 by a cancelled input is free again.
    if (entry.ItemId == 0 || (entry.Count == 0 && uint16_t(entry.ItemId) != ItemId)) {
      // The kind is entered with count 0 before the amount is known, because DepositEntered finds
      // the item id again through FChosen.
      entry = {int16_t(ItemId), 0, ItemName(ItemId), ItemRow(ItemId).Weight};
      FChosen = i;
      break;
    }
    if (uint16_t(entry.ItemId) == ItemId) {
      FChosen = i;
      break;
    }
  }
  // Still -1 here means that every entry holds some other kind with a count above 0.
  if (FChosen < 0) return Notice("聚宝盒空间已满");
  const Twb_Role::TJewelBoxEntry& entry = *BoxEntry(FChosen);
  FChosenCount = entry.Count;
  // The prompt offers only the remaining room: with a limit of 5 and 3 pieces stored it asks for
  // 1..2, and a full entry gets the notice instead of a prompt.
  if (FChosenCount >= MostPieces) return Notice("已超过存放上限");
  if (TextInputForm)
    TextInputForm->ShowNumberInput(AskText(entry.Name, MostPieces - FChosenCount), 0,
                                   [this](bool OK, int32_t N) { DepositEntered(OK, N); }, TDialogOwner(*this));
}

// The entry is looked up again when the input is answered, since the role may be gone by then. A
// cancelled input or a number of 0 or less ends without a notice.
void Tpelk_JewelBox::DepositEntered(bool OK, int32_t N) {
  const Twb_Role::TJewelBoxEntry* entry = BoxEntry(FChosen);
  if (!OK || N <= 0 || !entry || !OwnRole) return;
  // The bag must hold N pieces now, not just when the prompt opened; the 255 limit matches the
  // single count byte of PiecesPayload.
  if (OwnRole->CountItem(uint16_t(entry->ItemId)) < N || N > 255) return Notice("输入数量不符");
  if (MsgSender) MsgSender->SendFamily9E41(PiecesPayload(entry->ItemId, N));
}

void Tpelk_JewelBox::TakeEntered(bool OK, int32_t N) {
  const Twb_Role::TJewelBoxEntry* entry = BoxEntry(FChosen);
  if (!OK || N <= 0 || !entry || !OwnRole) return;
  if (N > entry->Count) return Notice("输入数量不符");
  // The load test counts every piece of the entry, not only those asked for.
  if (int64_t(OwnRole->GetMaxLoad()) < int64_t(entry->Count) * entry->Weight + OwnRole->FLoad)
    return Notice("负重不足");
  if (MsgSender) MsgSender->SendFamily9E42(PiecesPayload(entry->ItemId, N));
}

// Returns the visible row, not the box entry; callers add FTopEntry. Rows are 21 apart but only 16
// high, so the 5 pixels between them hit nothing: with FTop 24, row 0 covers y 316 to 331 and row
// 1 starts at 337.
int32_t Tpelk_JewelBox::RowAt(int32_t X, int32_t Y) const {
  for (int32_t i = 0; i < FRowsShown; ++i) {
    const int32_t top = FTop + RowTop + RowPitch * i;
    if (X >= FLeft + RowLeft && X < FLeft + RowRight && Y >= top && Y < top + RowHeight) return i;
  }
  return -1;
}

void Tpelk_JewelBox::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t row = RowAt(X, Y);
  if (row < 0) return;
  // With the list scrolled down by 4, a click on row 2 chooses entry 6.
  FChosen = FTopEntry + row;
  const Twb_Role::TJewelBoxEntry* entry = BoxEntry(FChosen);
  if (!entry || !TextInputForm) return;
  TextInputForm->ShowNumberInput(AskText(entry->Name, entry->Count), 0,
                                 [this](bool OK, int32_t N) { TakeEntered(OK, N); }, TDialogOwner(*this));
}

void Tpelk_JewelBox::ScrollUp() {
  if (FTopEntry > 0) --FTopEntry;
  SyncThumb();
}

void Tpelk_JewelBox::ScrollDown() {
  // With no more entries than rows the right side is 0 or negative, so the list stays at the top.
  if (FTopEntry < FEntries - RowsShown) ++FTopEntry;
  SyncThumb();
}

// The inverse of SyncThumb. The division rounds down, so several thumb positions share one top
// entry; on release SyncThumb moves the thumb to the exact place of that entry.
void Tpelk_JewelBox::ThumbDragged() {
  if (FEntries > RowsShown) FTopEntry = (FEntries - RowsShown) * (FThumb->FTop - ThumbTop) / (ThumbBottom - ThumbTop);
}

// Multiplies before dividing, as the integer fraction alone would be 0 until the last step. The
// test for a short list also keeps the divisor above 0.
void Tpelk_JewelBox::SyncThumb() {
  FThumb->FTop = FEntries <= RowsShown ? ThumbTop
                                       : ThumbTop + (ThumbBottom - ThumbTop) * FTopEntry / (FEntries - RowsShown);
}

void Tpelk_JewelBox::Close() {
  // Once the slot has let go of this window, a second Close does nothing.
  if (Pelk_JewelBox.get() != this) return;
  if (!MenuHandler) return Pelk_JewelBox.reset();
  MenuHandler->SetModal(false, this);
  // Ownership passes from the slot to the menu handler, after the modal state has been given back.
  MenuHandler->DisposeForm(Pelk_JewelBox.release());
}

void Tpelk_JewelBox::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawMenuPictureRect(FPicture, FLeft + 64, FTop + 250, TRect{50, 72, 285, 130}, true);
  DrawMenuPicture(MenuPictureNumber("advskl04"), FLeft + 96, FTop + 267, true);
}

void Tpelk_JewelBox::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
  DrawControlText(2, FLeft + 118, FTop + 58, 0, 0xFE04, 0, 180, 18, GB("使用聚宝盒"), true);
  // Uses the same hit test as MouseDown, so the highlighted row is the one a click would choose.
  const int32_t under = RowAt(Handler.FMouseX, Handler.FMouseY);
  for (int32_t i = 0; i < FRowsShown; ++i) {
    const Twb_Role::TJewelBoxEntry* entry = BoxEntry(FTopEntry + i);
    if (!entry) break;
    const bool hovered = i == under;
    DrawControlText(0, FLeft + RowLeft, FTop + RowTop + RowPitch * i, 0, hovered ? 0xFFE0 : 0xFFFF,
                    hovered ? 0xF800 : 0, 128, 20, entry->Name + " " + std::to_string(entry->Count), !hovered);
  }
}
