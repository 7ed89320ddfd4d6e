/*
 * Shows the entries of the pet windows' lists in single cells and turns the mouse on a cell into
 * an item panel, a selection, a feeding or a withdrawal. ReadEntry looks the entry up afresh from
 * the cell's place and its window's scroll position, so Paint and the shop press work on the list
 * as it stands at that moment. The paint kind picks the list and the left press, the list kind the
 * right press; MakePetItemCell sets both alike. MouseEnter starts the hover clock, Paint opens the
 * panel once the delay has passed, and MouseLeave or a press on a grid cell drops the wait.
 */
#include "pets/pet_item_cell.h"

#include "engine/wb_db.h"
#include "items/wb_iteminfo.h"
#include "pets/pet_bag_windows.h"
#include "pets/pet_status_window.h"
#include "world/pets.h"
#include "pets/pet_shop_windows.h"
#include "pets/pet_trade_window.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "items/item_transfer.h"
#include "ui/wb_menu_type.h"

namespace {

constexpr int32_t CellSize = 36;
// Cells per row of the flat lists, used to turn a row and a column into one index. They have to
// agree with the columns the windows lay out, or a cell shows a neighbour's entry.
constexpr int32_t BagRowWidth = 5, FodderRowWidth = 4, TradeRowWidth = 2, ShopRowWidth = 5;

bool IndexWithin(int32_t Value, int32_t Count) { return Value >= 0 && Value < Count; }

}  // namespace

Ttul_PetItemImage::Ttul_PetItemImage(Twb_GrBasic* Parent) : Twb_Image(Parent) {
  FVisible = 1;
  FEnabled = 1;
  FEmpty = 1;
}

Ttul_PetItemImage* MakePetItemCell(Twb_GrBasic* Window, int32_t Left, int32_t Top, int32_t Column,
                                   int32_t Row, uint8_t Kind, int32_t Group) {
  auto* cell = new Ttul_PetItemImage(Window);
  cell->SetBounds(Left, Top, CellSize, CellSize);
  cell->FColumn = Column;
  cell->FRow = Row;
  cell->FListKind = Kind;
  cell->FPaintKind = Kind;
  cell->FGroup = Group;
  return cell;
}

bool Ttul_PetItemImage::ReadEntry(TEntry& Entry) const {
  Entry = TEntry{};
  switch (FPaintKind) {
    case ShopKind: {
      const int32_t first = Tul_PetStoreForm ? Tul_PetStoreForm->FFirstRow : 0;
      // Scrolled to row 2, the cell in row 1, column 3 reads entry (2 + 1) x 5 + 3 = 18.
      const int32_t at = (first + FRow) * ShopRowWidth + FColumn;
      // The range is checked before the cast to size_t, which would turn a negative index into a
      // huge one.
      if (!Tul_PetStore || !IndexWithin(at, Ttul_PetStore::Capacity)) return false;
      const Ttul_PetStore::TPetShopEntry& e = Tul_PetStore->FEntries[size_t(at)];
      Entry = {uint16_t(e.Code), uint16_t(e.Durability), 0, e.Price};
      break;
    }
    case FodderKind: {
      const int32_t first = PetForm ? PetForm->FFirstRow : 0;
      const int32_t at = (first + FRow) * FodderRowWidth + FColumn;
      if (!PetForm || !IndexWithin(at, Ttul_PetForm::FodderCapacity)) return false;
      const auto& e = PetForm->FFodder[size_t(at)];
      Entry = {uint16_t(e.Code), uint16_t(e.Durability), e.Charges, e.Value};
      break;
    }
    case TradeKind: {
      const int32_t first = PetTradeForm ? PetTradeForm->FFirstRow : 0;
      const int32_t at = (first + FRow) * TradeRowWidth + FColumn;
      if (!PetTradeForm || !IndexWithin(at, Ttul_PetTradeForm::ListCapacity)) return false;
      const Rtul_ItemType& e = PetTradeForm->FItems[size_t(at)];
      // A pet offered in the trade is no item: nothing shows.
      if (Ttul_PetTradeForm::IsPetCode(e.Item)) return false;
      Entry = {e.Item, e.Durability, e.Charges, 0};
      break;
    }
    case BagKind: {
      // Bag cells work in a window that implements TPetBagPages; under another parent the cast
      // gives null and the cell stays blank. The bag number is read from the parent at each call,
      // so changing the tab needs no change to the cells.
      const auto* pages = dynamic_cast<const TPetBagPages*>(FParent);
      if (!pages || !OwnRole) return false;
      const int32_t bag = FParent->FTag;
      if (bag < 1 || bag > 4) return false;
      const int32_t slot = (pages->FirstRowOfPage(bag) + FRow) * BagRowWidth + FColumn;
      if (!IndexWithin(slot, Twb_Role::BagPlaces) || !IsBagSlotUsable(bag, slot)) return false;
      const TBagSlot& piece = OwnRole->GetBag(bag)[slot];
      Entry = {uint16_t(piece.ItemId), piece.Durability, piece.Charges, -1};
      break;
    }
    case ChosenKind: {
      const auto* choice = dynamic_cast<const Ttul_ItemSelectForm*>(FParent);
      if (!choice || !IndexWithin(FRow, 4) || !IndexWithin(FColumn, 6)) return false;
      const Rtul_ItemType& e = choice->FChosen[FRow][FColumn];
      Entry = {e.Item, e.Durability, e.Charges, -1};
      break;
    }
    case PetGridKind: {
      const auto* bank = dynamic_cast<const Tzov_PetBankForm*>(FParent);
      if (!bank) return false;
      const int32_t row = bank->FPetScrollPosition + FRow;
      if (!IndexWithin(FColumn, Tzov_PetBankForm::PetColumns) || !IndexWithin(row, Tzov_PetBankForm::PetRows)) return false;
      const Rtul_ItemType& e = bank->FPetGrid[FColumn][row];
      Entry = {e.Item, e.Durability, e.Charges, -1};
      break;
    }
    case ErrandLeftKind:
    case ErrandRightKind: {
      if (!PetLifeSkillForm || PetLifeSkillForm->FMode == Tzov_PetLifeSkillForm::Search) return false;
      const Tzov_PetLifeSkillForm& errand = *PetLifeSkillForm;
      if (!IndexWithin(FColumn, Tzov_PetLifeSkillForm::Columns)) return false;
      const TPetErrandEntry* e = nullptr;
      if (FPaintKind == ErrandRightKind) {
        const int32_t row = errand.FRightScroll + FRow;
        if (IndexWithin(row, Tzov_PetLifeSkillForm::BagRows)) e = &errand.FChosenList[FColumn][row];
      } else {
        const int32_t row = errand.FLeftScroll + FRow;
        // Buy reads the shop with its 80 rows, the other modes the bag with 34, so row 50 is valid
        // in the first and leaves e null in the rest.
        if (errand.FMode == Tzov_PetLifeSkillForm::Buy) {
          if (IndexWithin(row, Tzov_PetLifeSkillForm::ShopRows)) e = &errand.FShopList[FColumn][row];
        } else if (IndexWithin(row, Tzov_PetLifeSkillForm::BagRows)) {
          e = &errand.FBagList[FColumn][row];
        }
      }
      if (!e) return false;
      Entry = {e->Code, e->Durability, e->Charges, -1};
      break;
    }
    default: return false;
  }
  return Entry.Code != 0;
}

void Ttul_PetItemImage::Paint() {
  if (FDragging) return;
  // Relies on the order of the enum: BagKind and the kinds after it are the grids. Their FEmpty
  // and FPicture are reset before the lookup, so a place that was just emptied does not keep its
  // old picture.
  const bool grid = FPaintKind >= BagKind;
  if (grid) {
    FEmpty = 1;
    FPicture = 0;
  }
  TEntry entry;
  const bool shown = ReadEntry(entry);
  if (!shown) return;
  if (grid) {
    FEmpty = 0;
    FPicture = entry.Code;
  }
  const TPoint origin = ParentOrigin();
  if (ItemPicDB) ItemPicDB->DrawIcon(origin.X + FLeft, origin.Y + FTop, entry.Code, entry.Durability, true);
  // Clearing the flag opens the panel once per rest instead of at each paint. With the clock
  // started at 1000, the first paint after 1400 opens it.
  if (FHovered == 1 && TickClock - FHoverStart > HoverDelayMs) {
    FHovered = 0;
    if (ItemInfoForm) ItemInfoForm->ShowItemInfo(entry.Code, entry.Durability, entry.Charges, FLeft, FTop, entry.Value);
  }
}

void Ttul_PetItemImage::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (!FDragging && MouseInside(Handler)) Handler.FHovered = this;
}

void Ttul_PetItemImage::MouseEnter() {
  Twb_Image::MouseEnter();
  // A clock that already runs is left alone, so a repeated enter does not put the panel off.
  if (FHovered == 0) {
    FHoverStart = TickClock;
    FHovered = 1;
  }
}

void Ttul_PetItemImage::MouseLeave() {
  Twb_Image::MouseLeave();
  FHovered = 0;
  if (MenuHandler) MenuHandler->ShowPopup(nullptr);
}

void Ttul_PetItemImage::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  if (FPaintKind == ShopKind) {
    if (!Tul_PetStoreForm) return;
    const int32_t at = (Tul_PetStoreForm->FFirstRow + FRow) * ShopRowWidth + FColumn;
    TEntry entry;
    if (at <= 99 && ReadEntry(entry)) Tul_PetStoreForm->SelectEntry(at);
    return;
  }
  // Fodder and trade cells fall through here and ignore the left press. For the grids the press
  // also cancels a panel still waiting for its delay.
  if (FPaintKind >= BagKind) {
    Twb_Image::MouseDown(Shift, X, Y);
    FHovered = 0;
  }
}

void Ttul_PetItemImage::RightMouseDown(uint8_t, int32_t, int32_t) {
  if (FListKind == FodderKind) {
    if (PetForm) {
      // The entry number is a byte: from 256 on no fodder is fed.
      const int32_t at = (PetForm->FFirstRow + FRow) * FodderRowWidth + FColumn;
      if (IndexWithin(at, 256)) PetForm->Feed(uint8_t(at));
    }
  } else if (FListKind == TradeKind) {
    auto* trade = dynamic_cast<Ttul_PetTradeForm*>(FParent);
    // A locked own offer takes no press at all.
    if (trade && trade->FEditable == 0) return;
    if (trade) trade->WithdrawItem((trade->FFirstRow + FRow) * TradeRowWidth + FColumn);
  }
  // Reached for all list kinds, also when nothing was fed or withdrawn; the locked trade offer
  // above is the one way past it.
  if (MenuHandler) MenuHandler->SetModal(false, dynamic_cast<Twb_Form*>(FParent));
}
