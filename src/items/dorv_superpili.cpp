// The storage bag window.
#include "items/dorv_superpili.h"

#include <cstdio>

#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "items/item_transfer.h"
#include "ui/bounds.h"
#include "ui/dorv_grid.h"
#include "ui/form_slot.h"
#include "ui/picture_button.h"
#include "ui/wb_dialogs.h"

// Owns the window while it is open; CloseClick gives the slot up.
std::unique_ptr<TDorv_SuperPiLi> SuperPiLi;

namespace {

constexpr uint16_t WaistPack = 40943;
constexpr int32_t MaxUsedSlots = 300;
constexpr uint8_t StoreSubCode = 173, TakeSubCode = 174;

// Five bytes, low byte first, in the layout Fill reads: code 40943 (0x9FEF) becomes EF 9F,
// followed by the durability and the charges.
std::string Record(uint16_t Code, uint16_t Durability, uint8_t Charges) {
  return {char(Code & 0xFF), char(Code >> 8), char(Durability & 0xFF), char(Durability >> 8),
          char(Charges)};
}

// A list grid of 4 rows of 5 cells with its scroll bar, at (Left, 118).
TDorv_Grid* ListGrid(Twb_Form* Window, int32_t Left, uint8_t Mode) {
  auto* grid = new TDorv_Grid(Window);
  grid->SetBounds(Left, 118, 202, 185);
  grid->SetPicture("market03");
  grid->SetupCells(4, 5, 0, Mode);
  grid->CreateScrollBar(MakeBounds(205, 0, 27, 168), "scr001", MakeBounds(209, 5, 18, 20), "scr002",
                        MakeBounds(209, 144, 18, 20), "scr003", MakeBounds(206, 28, 24, 20), 120, 4);
  return grid;
}

}  // namespace

// StoreListCanDrop still lets codes 58404 to 58406 through, whatever this answers.
bool IsUnstorable(uint16_t Code) {
  const uint8_t transferClass = ItemTable[ItemCodeMap[Code]].UseType;
  return transferClass == 4 || transferClass == 8 || transferClass == 12 || Code == WaistPack;
}

// A mode other than 2 counts as 1. In mode 1 pieces go from the bags on the left to the list on
// the right to be stored; in mode 2 from the stored pieces on the left to the list on the right to
// be taken out. The right grid is what ConfirmClick sends in both.
TDorv_SuperPiLi::TDorv_SuperPiLi(uint8_t Mode) : FMode(Mode == 2 ? 2 : 1) {
  SetBounds(170, 80, 520, 361);
  FPicture = MenuPictureNumber("cwugon3");
  FEnabled = 1;
  FVisible = 1;
  if (FMode == 1) {
    FLeftGrid = new TDorv_Grid(this);
    FLeftGrid->SetBounds(23, 118, 202, 185);
    FLeftGrid->SetPicture("market03");
    FLeftGrid->SetupCells(0, 0, 0, 0);
    FRightGrid = ListGrid(this, 264, 2);
    FLeftGrid->OnCanAccept = [](uint16_t, int32_t) { return true; };
    FLeftGrid->OnCellRightClick = [this](uint16_t Code, uint16_t Count, uint8_t Charges, uint8_t,
                                         uint16_t Index, const std::string&) {
      BagRightClick(Code, Count, Charges, Index);
    };
    FRightGrid->OnCanAccept = [this](uint16_t Code, int32_t) { return StoreListCanDrop(Code); };
    // The accept test sees only the code; this second one also gets durability and charges, which
    // the activation check needs.
    FRightGrid->OnDropCheck = [this](uint16_t Code, uint16_t Count, uint8_t Charges, uint8_t,
                                     uint16_t, const std::string&) {
      return StoreListDrop(Code, Count, Charges);
    };
    FRightGrid->OnCellRightClick = [this](uint16_t Code, uint16_t Count, uint8_t Charges, uint8_t,
                                          uint16_t Index, const std::string&) {
      StoreListRightClick(Code, Count, Charges, Index);
    };
  } else {
    // The two list grids differ in mode, so pieces move between them.
    FLeftGrid = ListGrid(this, 23, 2);
    FRightGrid = ListGrid(this, 264, 3);
    FLeftGrid->OnCellRightClick = [this](uint16_t Code, uint16_t Count, uint8_t Charges, uint8_t,
                                         uint16_t Index, const std::string&) {
      StoredRightClick(Code, Count, Charges, Index);
    };
    FRightGrid->OnCanAccept = [this](uint16_t Code, int32_t) { return TakeListCanDrop(Code); };
    FRightGrid->OnCellRightClick = [this](uint16_t Code, uint16_t Count, uint8_t Charges, uint8_t,
                                          uint16_t Index, const std::string&) {
      TakeListRightClick(Code, Count, Charges, Index);
    };
  }
  FConfirmButton = PictureButton(this, 175, 300, 48, 20, "yes001");
  FConfirmButton->OnClick = [this](int32_t) { ConfirmClick(); };
  FReturnAllButton = PictureButton(this, 300, 300, 48, 20, "yes002");
  FReturnAllButton->OnClick = [this](int32_t) { ReturnAllClick(); };
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->SetBounds(490, 15, 16, 16);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->FVisible = 1;
  FCloseButton->FEnabled = 1;
  FCloseButton->OnClick = [this](int32_t) { CloseClick(); };
  FSortButton = PictureButton(this, 236, 100, 12, 12, "scr009");
  FSortButton->SetCaption("s");
  FSortButton->OnClick = [this](int32_t) { FLeftGrid->SortItems(); };
  // The weight tests of mode 2 add the listed pieces to FLoad, so it is brought up to date when
  // the window opens.
  if (OwnRole) OwnRole->FLoad = uint16_t(OwnRole->GetLoad());
}

void TDorv_SuperPiLi::Fill(const std::string& Data) {
  // The bag holds Capacity pieces: a longer list is cut there, so the free
  // count never goes below 0.
  for (size_t at = 0; at + RecordSize <= Data.size() && FStoredKeys.size() < size_t(Capacity);
       at += RecordSize) {
    // The bytes are made unsigned first: where char is signed, a byte from 0x80 up would otherwise
    // spread its sign into the high bits. An incomplete record at the end is ignored.
    const uint16_t code = uint16_t(uint8_t(Data[at]) | uint8_t(Data[at + 1]) << 8);
    const uint16_t durability = uint16_t(uint8_t(Data[at + 2]) | uint8_t(Data[at + 3]) << 8);
    const uint8_t charges = uint8_t(Data[at + 4]);
    char key[16];
    // Fixed widths keep the keys unambiguous: code 40943, durability 50, charges 2 give
    // 4094300050002. These 13 digits are the longest possible, so the buffer has room.
    std::snprintf(key, sizeof key, "%.5d%.5d%.3d", code, durability, charges);
    FStoredKeys.push_back(key);
    // In mode 1 the stored pieces are not shown; their keys only count towards the space used.
    if (FMode == 2) FLeftGrid->AddBagItem(1, code, durability, charges, 0);
  }
  FFreeSpace = Capacity - int32_t(FStoredKeys.size());
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

// Removed pieces leave entries with code 0 behind, so the size of the page would count too many.
// The page list may also be empty.
int32_t TDorv_SuperPiLi::Pending() const {
  int32_t n = 0;
  if (FRightGrid && !FRightGrid->FPages.empty())
    for (const TGridItemEntry& e : FRightGrid->FPages[0])
      if (e.Code != 0) n += 1;
  return n;
}

int32_t TDorv_SuperPiLi::TakeListWeight() const {
  int32_t weight = 0;
  if (FRightGrid && !FRightGrid->FPages.empty())
    for (const TGridItemEntry& e : FRightGrid->FPages[0])
      if (e.Code != 0) weight += ItemTable[ItemCodeMap[e.Code]].Weight;
  return weight;
}

// The free space is shown in mode 1 only; in mode 2 it keeps the value Fill gave it.
void TDorv_SuperPiLi::UpdateFreeSpace() {
  if (FMode == 1) FFreeSpace = Capacity - int32_t(FStoredKeys.size()) - Pending();
}

bool TDorv_SuperPiLi::StoreListCanDrop(uint16_t Code) {
  // Pieces waiting in the list already use up space: the last free place can be filled, the next
  // piece is refused.
  if (int32_t(FStoredKeys.size()) + Pending() >= Capacity) {
    Notice("数量过多");
    return false;
  }
  if (IsUnstorable(Code) && (Code < 58404 || Code > 58406)) {
    Notice("此物品不可存放");
    return false;
  }
  return true;
}

bool TDorv_SuperPiLi::StoreListDrop(uint16_t Code, uint16_t Durability, uint8_t Charges) {
  return !CheckItemActivated(Code, Durability, Charges);
}

void TDorv_SuperPiLi::BagRightClick(uint16_t Code, uint16_t Durability, uint8_t Charges,
                                    int32_t Index) {
  // Both tests come before the removal, since a refusal after it would leave the piece in neither
  // grid.
  if (!StoreListCanDrop(Code) || !StoreListDrop(Code, Durability, Charges)) return;
  // CurrentPage counts from 0, RemoveItem from 1.
  FLeftGrid->RemoveItem(Code, Durability, Charges, FLeftGrid->CurrentPage() + 1, Index);
  FRightGrid->AddItemToPage(1, Code, Durability, Charges, 1);
  UpdateFreeSpace();
}

void TDorv_SuperPiLi::StoreListRightClick(uint16_t Code, uint16_t Durability, uint8_t Charges,
                                          int32_t Index) {
  FRightGrid->RemoveItem(Code, Durability, Charges, 1, Index);
  // Goes back through AddItem, without naming a page as the list grids do, because the bag grid
  // files pieces by kind.
  FLeftGrid->AddItem(Code, Durability, Charges, 0, 1);
  UpdateFreeSpace();
}

bool TDorv_SuperPiLi::TakeListCanDrop(uint16_t Code) {
  if (!OwnRole) return false;
  const int32_t weight = TakeListWeight() + ItemTable[ItemCodeMap[Code]].Weight;
  // Reaching the limit exactly is allowed: with a maximum of 100, a load of 60 and 30 in the list,
  // a piece of 10 passes and one of 11 does not.
  if (OwnRole->GetMaxLoad() < OwnRole->FLoad + weight) {
    Notice("负重不足");
    return false;
  }
  // Bags 1-4 and every entry of the right grid's page, emptied ones too.
  const int32_t entries = FRightGrid->FPages.empty() ? 0 : int32_t(FRightGrid->FPages[0].size());
  // With 290 slots used and 9 entries the new piece makes 300 and fits; with 10 entries it makes
  // 301 and is refused.
  if (OwnRole->CountUsedSlots(1) + entries + 1 > MaxUsedSlots) {
    Notice("空间不足");
    return false;
  }
  return true;
}

// The click moves the piece itself, so it tests weight and space before touching either grid.
// Unlike the drag test it counts only the filled entries of the list.
void TDorv_SuperPiLi::StoredRightClick(uint16_t Code, uint16_t Durability, uint8_t Charges,
                                       int32_t Index) {
  if (!OwnRole) return;
  const int32_t weight = TakeListWeight() + ItemTable[ItemCodeMap[Code]].Weight;
  if (OwnRole->GetMaxLoad() < OwnRole->FLoad + weight) return Notice("身上负重已满");
  if (OwnRole->CountUsedSlots(0) + Pending() >= MaxUsedSlots) return Notice("空间不足");
  FLeftGrid->RemoveItem(Code, Durability, Charges, 1, Index);
  FRightGrid->AddItemToPage(1, Code, Durability, Charges, 1);
}

void TDorv_SuperPiLi::TakeListRightClick(uint16_t Code, uint16_t Durability, uint8_t Charges,
                                         int32_t Index) {
  FRightGrid->RemoveItem(Code, Durability, Charges, 1, Index);
  FLeftGrid->AddItemToPage(1, Code, Durability, Charges, 1);
}

// All listed pieces go in one message, five bytes each; an empty list sends nothing and just
// closes the window.
void TDorv_SuperPiLi::ConfirmClick() {
  std::string records;
  if (!FRightGrid->FPages.empty())
    for (const TGridItemEntry& e : FRightGrid->FPages[0])
      if (e.Code != 0) records += Record(e.Code, e.Count, e.Charges);
  if (!records.empty() && MsgSender) {
    MsgSender->SendActivityCommand(FMode == 1 ? StoreSubCode : TakeSubCode, records);
    if (FMode == 2 && OwnRole) {
      bool left = false;
      // Pieces moved to the right have left code 0 here, so a code other than 0 means something
      // stays stored. The role's flag is set at once, without waiting for an answer.
      for (const TGridItemEntry& e : FLeftGrid->FPages[0]) left = left || e.Code != 0;
      OwnRole->FSackNotEmpty = left ? 1 : 0;
    }
  }
  // Must stay last: it gives up the slot that owns this window.
  CloseClick();
}

void TDorv_SuperPiLi::ReturnAllClick() {
  if (FMode == 1) {
    FRightGrid->MovePageItems(1, *FLeftGrid);
    UpdateFreeSpace();
    return;
  }
  // The list grid of the stored pieces files nothing by kind: the pieces go
  // back to its one page.
  if (FRightGrid->FPages.empty()) return;
  // Going by index works because a removed piece leaves an emptied entry in place, so the later
  // ones do not shift.
  for (size_t i = 0; i < FRightGrid->FPages[0].size(); ++i) {
    const TGridItemEntry e = FRightGrid->FPages[0][i];
    if (e.Code == 0) continue;
    TakeListRightClick(e.Code, e.Count, e.Charges, int32_t(i));
  }
}

void TDorv_SuperPiLi::CloseClick() {
  DisposeFormSlot(SuperPiLi, this);
}

void TDorv_SuperPiLi::Paint() {
  // Drags between the grids do not pass through the click handlers that update the number, so it
  // is worked out again at each paint.
  UpdateFreeSpace();
  const int32_t x = FLeft, y = FTop;
  DrawMenuPicture(FPicture, x, y, true);
  struct TStrip {
    int32_t SourceLeft, SourceTop, SourceRight, SourceBottom, Left, Top;
  };
  // Each strip copies a part of the window picture to another place in the window: the first takes
  // the 220 x 25 piece at (27, 125) and draws it at (27, 85). They go over the background but
  // before the grids, which they would otherwise cover.
  static const TStrip strips[8] = {
      {27, 125, 247, 150, 27, 85},   {27, 125, 247, 150, 27, 110},  {27, 195, 247, 230, 27, 157},
      {27, 271, 247, 311, 27, 225},  {270, 125, 487, 150, 270, 85}, {270, 125, 487, 150, 270, 110},
      {270, 195, 487, 230, 270, 157}, {270, 271, 487, 311, 270, 225}};
  for (const TStrip& s : strips)
    DrawMenuPictureRect(FPicture, x + s.Left, y + s.Top,
                        MakeRect(s.SourceLeft, s.SourceTop, s.SourceRight, s.SourceBottom), true);
  FLeftGrid->Paint();
  FRightGrid->Paint();
  const TColor565 white = 0xFFFF;
  if (FMode == 1) {
    DrawControlText(2, x + 330, y + 50, 0, white, 0, 400, 24, GB("存放物品"), true);
    DrawControlText(0, x + 330, y + 101, 0, white, 0, 400, 16,
                    GB("剩余空间：") + std::to_string(FFreeSpace), true);
  } else {
    DrawControlText(2, x + 106, y + 50, 0, white, 0, 400, 24,
                    ItemTable[ItemCodeMap[StorageBagItem]].Name.Text(), true);
    DrawControlText(2, x + 330, y + 50, 0, white, 0, 400, 24, GB("取出物品"), true);
  }
}

// The window claims the mouse before its children are painted, so a child under the pointer can
// take the hover over from it. The right and bottom edges are excluded; a hidden window neither
// paints nor takes the mouse.
void TDorv_SuperPiLi::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (Handler.FMouseX >= FLeft && Handler.FMouseX < FLeft + FWidth && Handler.FMouseY >= FTop &&
      Handler.FMouseY < FTop + FHeight)
    Handler.FHovered = this;
  PaintChildren(Handler);
}
