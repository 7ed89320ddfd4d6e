// The child menu's item pages: 3 equipment, 4 selling, 5 putting items on
// the child, 6 taking them back. The grids mirror the bags when the page
// opens; the server's answers change the bags themselves.
#include <string>

#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/disguise.h"
#include "role/face_off.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "social/family/child_menu.h"
#include "social/family/children.h"
#include "items/item_transfer.h"
#include "ui/bounds.h"
#include "ui/dorv_grid.h"
#include "ui/form_slot.h"
#include "ui/picture_button.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_scroll.h"

namespace {

// These numbers go out as the first argument of SendChildCommand. Each action builds its own
// payload behind them, mostly from PiecePayload, so a number and its payload layout have to be
// changed together.
constexpr uint8_t kPutOnChildRequest = 8, kTakeFromChildRequest = 9;
constexpr uint8_t kEquipRequest = 10, kTakeOffRequest = 11, kSellRequest = 15;
// Equipping and taking off share this pause. After a request at tick 1000, a click at 1499 is
// ignored and one at 1500 goes through.
constexpr uint32_t kEquipPauseMs = 500;
constexpr uint16_t kBigBasket = 58413, kBasket = 58415;  // the child's load items
constexpr uint8_t kLoadItemCharges = 200;
constexpr uint16_t kFaceChangeItem = 40759, kActivityItem = 58011;
constexpr uint16_t kFirstDisguise = 58012, kLastDisguise = 58016;
constexpr uint8_t kChildItemPlace = 10;
constexpr uint8_t kNoShortcutSlot = 255;
// The sell request names its item count in one byte.
constexpr int32_t kSellListLimit = 255;
// The player's item counts of page 6: a single piece, a counted move.
constexpr int32_t kTakeSingleLimit = 300, kTakeCountLimit = 500;
// The text input form is shared with other prompts. Count prompts cut its editor to 3 characters,
// and the answer handlers put it back to 16.
constexpr int32_t kCountDigits = 3, kTextLength = 16;
constexpr TColor565 kBagTextColour = 0xFFFF;

// The equipment slots shown on page 3, in grid order, and where.
constexpr int32_t kShownSlots[TDorv_ChildMenu::SlotGridCount] = {1, 2, 3, 4, 6, 7, 8, 9};
// Row g is the place of the slot kShownSlots[g], so both tables must keep the same order and
// length.
constexpr int32_t kSlotAt[TDorv_ChildMenu::SlotGridCount][2] = {
    {318, 126}, {367, 129}, {375, 217}, {321, 246}, {323, 185}, {395, 174}, {394, 257}, {388, 297}};

// The slot grid (0-7) of an answer's slot (the message's number minus 1):
// numbers 1-4 their own grid, 5 and 6 the grid captioned 6, 7-9 the grid
// before; -1 for a number outside 1-9.
int32_t SlotGridOfAnswer(int32_t Slot) {
  // For example, Slot 4 and Slot 5 (numbers 5 and 6) both give grid 4, Slot 6 (number 7) gives
  // grid 5 and Slot 8 (number 9) gives grid 7. Callers must test for -1 before indexing
  // FSlotGrids.
  const int32_t n = Slot + 1;
  if (n < 1 || n > 9) return -1;
  if (n <= 4) return n - 1;
  if (n <= 6) return 4;
  return n - 2;
}

// Packs one piece in a fixed order: code, durability, charges. Equip and take-off requests append
// a slot byte, the sell request puts a route code and a count in front, and transfers simply join
// the pieces.
std::string PiecePayload(uint16_t Code, uint16_t Durability, uint8_t Charges) {
  return Twb_MsgSender::WordToLEBytes2(Code) + Twb_MsgSender::WordToLEBytes2(Durability) + char(Charges);
}

int32_t ItemWeight(uint16_t Code) { return ItemRow(Code).Weight; }

// Without game settings no item counts as unstorable, so the pages go on working and just skip
// this refusal.
bool IsUnstorableForChild(uint16_t Code) { return GameSet && GameSet->IsUnstorableItem(true, Code); }

// Page 5's load check allows 50 over the limit the child's basket gives.
int32_t PutOnLoadLimit() {
  const int32_t limit = ChildLoadLimit();
  // 300 becomes 350 and 200 becomes 250, but the limit without a basket stays at 50: the extra is
  // granted only together with a basket.
  return limit == 300 || limit == 200 ? limit + 50 : 50;
}

// Maps where some quest items may not come out of the child's bag.
bool IsSpecialTakeMap(uint16_t Map) { return Map == 1744 || Map == 1755 || (Map >= 1706 && Map <= 1721); }

// With AnyCharges set, the Charges argument is ignored. The basket check of page 6 uses this to
// count baskets whatever charges they hold.
int32_t CountOnPage(const std::vector<TGridItemEntry>& Page, uint16_t Code, bool AnyCharges, uint8_t Charges) {
  int32_t n = 0;
  for (const TGridItemEntry& e : Page)
    if (e.Code == Code && (AnyCharges || e.Charges == Charges)) ++n;
  return n;
}

// Pieces of a code and charges over every page of a grid.
int32_t CountInGrid(const TDorv_Grid& Grid, uint16_t Code, uint8_t Charges) {
  int32_t n = 0;
  for (const std::vector<TGridItemEntry>& page : Grid.FPages) n += CountOnPage(page, Code, false, Charges);
  return n;
}

// Each filled entry is a single piece, since its Count field carries the durability on these
// pages. The item's weight is therefore added once per entry and not multiplied by Count.
int32_t GridWeight(const TDorv_Grid& Grid) {
  int32_t weight = 0;
  for (const std::vector<TGridItemEntry>& page : Grid.FPages)
    for (const TGridItemEntry& e : page)
      if (e.Code != 0) weight += ItemWeight(e.Code);
  return weight;
}

// Emptied cells stay in the page as entries with code 0, so the size of a page says nothing about
// how many pieces it holds.
int32_t FilledEntries(const TDorv_Grid& Grid) {
  int32_t n = 0;
  for (const std::vector<TGridItemEntry>& page : Grid.FPages)
    for (const TGridItemEntry& e : page) n += e.Code != 0;
  return n;
}

// A one-page list grid of Rows x Columns cells at (Left, Top) with the bag
// grids' scroll bar (its held background "vscrBG1") BarLeft from its left.
TDorv_Grid* MakeListGrid(Twb_Form* Window, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                         int32_t Rows, int32_t Columns, int32_t BarLeft) {
  auto* grid = new TDorv_Grid(Window);
  grid->SetBounds(Left, Top, Width, Height);
  grid->SetupCells(Rows, Columns, 0, 2);
  grid->CreateScrollBar(MakeBounds(BarLeft, 0, 27, 168), "scr001", MakeBounds(BarLeft + 4, 5, 18, 20), "scr002",
                        MakeBounds(BarLeft + 4, 144, 18, 20), "scr003", MakeBounds(BarLeft + 1, 28, 24, 20), 120,
                        uint8_t(Rows));
  grid->FScrollBar->FTrackPicture = -1;
  grid->FScrollBar->SetBackPicture("vscrBG1");
  grid->FScrollBar->FTrackWidth = 26;
  grid->FScrollBar->FBackPicLength = 112;
  // Pieces leave a list by right-click, not by dragging. Page 4's bag grid is the one grid built
  // without this lock, which is what lets its items be dragged onto the sell list.
  grid->FDragLocked = 1;
  return grid;
}

}  // namespace

int32_t ChildLoadLimit() {
  if (!ChildManager) return 50;
  // The larger basket is tested first because the limits do not add up: a child with both kinds
  // gets 300, not 500. A basket with charges other than 200 does not count here.
  if (ChildManager->CountBagItems(kBigBasket, kLoadItemCharges) >= 1) return 300;
  if (ChildManager->CountBagItems(kBasket, kLoadItemCharges) >= 1) return 200;
  return 50;
}

// --- Building and opening ---------------------------------------------------------

void TDorv_ChildMenu::BuildBagPage() {
  struct TFrame {
    int32_t Left, Top, Width, Height;
    const char* Background;
    int32_t CloseLeft, CloseTop;
  };
  static const TFrame frames[4] = {{240, 30, 523, 458, "frm004", 435, 67},
                                   {200, 70, 500, 379, "sghost01", 472, 12},
                                   {100, 50, 619, 418, "home15", 560, 56},
                                   {100, 50, 619, 418, "home15", 560, 56}};
  // Pages 3 to 6 use rows 0 to 3. Any other page number would index outside the table, so this
  // method may run for the item pages only.
  const TFrame& f = frames[FPageMode - 3];
  SetBounds(f.Left, f.Top, f.Width, f.Height);
  FPicture = MenuPictureNumber(f.Background);
  Twb_Button* close = new Twb_CloseButton(this);
  close->FPicture = MenuPictureNumber("cls002");
  close->SetBounds(f.CloseLeft, f.CloseTop, 16, 16);
  close->FVisible = 1;
  close->OnMouseDown = [this] { Close(); };

  // All four pages have a left grid, but page 3 returns before a right grid is made. FRightGrid
  // stays null there, just as FSlotGrids stays null on the other pages, which is why the handlers
  // test the page before touching either.
  FLeftGrid = new TDorv_Grid(this);
  if (FPageMode == 3) {
    FLeftGrid->SetBounds(76, 159, 202, 185);
    FLeftGrid->SetupChildBagCells();
    FLeftGrid->FDragLocked = 1;
    // The grid hands over a field it calls Count. On these pages it holds the piece's durability
    // and is passed on as such.
    FLeftGrid->OnCellRightClick = [this](uint16_t Code, uint16_t Count, uint8_t Charges, uint8_t,
                                         uint16_t Index, const std::string&) {
      EquipFromBag(Code, Count, Index, Charges);
    };
    for (int32_t g = 0; g < SlotGridCount; ++g) {
      auto* slot = FSlotGrids[g] = new TDorv_Grid(this);
      slot->SetBounds(kSlotAt[g][0], kSlotAt[g][1], 36, 36);
      slot->SetCaption(std::to_string(kShownSlots[g]));
      slot->SetupCells(1, 1, 0, uint8_t(2 + g));
      slot->FDragLocked = 1;
      slot->OnCellRightClick = [this](uint16_t Code, uint16_t Count, uint8_t Charges, uint8_t, uint16_t,
                                      const std::string&) { TakeOffEquipment(Code, Count, Charges); };
      // FEquipment is indexed by slot number, not by grid: grid 4 reads entry 6 and grid 7 reads
      // entry 9. Without a child manager an empty piece is used and the slot stays blank.
      const TChildPiece piece = ChildManager ? ChildManager->FEquipment[kShownSlots[g]] : TChildPiece{};
      if (piece.Code != 0) slot->PutItemAt(piece.Code, piece.Durability, piece.Charges, 0, 1, 0, 1);
    }
    return;
  }
  if (FPageMode == 4) {
    FLeftGrid->SetBounds(30, 120, 202, 185);
    FLeftGrid->SetPicture("market03");
    FLeftGrid->SetupChildBagCells();
    FLeftGrid->OnCellRightClick = [this](uint16_t Code, uint16_t Count, uint8_t Charges, uint8_t,
                                         uint16_t Index, const std::string&) {
      AddToSellList(Code, Count, Index, Charges);
    };
    FRightGrid = MakeListGrid(this, 330, 120, 85, 164, 4, 2, 85);
    FRightGrid->SetPicture("advskl02");
    // The answer is the reverse of RefuseUnstorable, so a refused piece gives false. Dragging and
    // right-clicking thus pass the same test and show the same notice.
    FRightGrid->OnDropCheck = [this](uint16_t Code, uint16_t, uint8_t, uint8_t, uint16_t, const std::string&) {
      return !RefuseUnstorable(Code);
    };
    FRightGrid->OnCellRightClick = [this](uint16_t Code, uint16_t Count, uint8_t Charges, uint8_t,
                                          uint16_t Index, const std::string&) {
      RemoveFromSellList(Code, Count, Index, Charges);
    };
    PictureButton(this, 160, 310, 56, 30, "Buy002")->OnMouseDown = [this] { SellConfirm(); };
    PictureButton(this, 290, 310, 56, 30, "Buy003")->OnMouseDown = [this] { SellClear(); };
    return;
  }
  FLeftGrid->SetBounds(77, 121, 202, 185);
  if (FPageMode == 5)
    FLeftGrid->SetupCells(0, 0, 0, 0);
  else
    FLeftGrid->SetupChildBagCells();
  FLeftGrid->FDragLocked = 1;
  FLeftGrid->OnCellRightClick = [this](uint16_t Code, uint16_t Count, uint8_t Charges, uint8_t,
                                       uint16_t Index, const std::string&) {
    PickForTransfer(Code, Count, Index, Charges);
  };
  // Pages 5 and 6 work alike: a right-click on the left picks a piece, a right-click here puts it
  // back. Both change the grids alone, and no request goes out before TransferConfirm.
  FRightGrid = MakeListGrid(this, 330, 121, 202, 185, 4, 5, 205);
  FRightGrid->OnCellRightClick = [this](uint16_t Code, uint16_t Count, uint8_t Charges, uint8_t,
                                        uint16_t Index, const std::string&) {
    UnpickForTransfer(Code, Count, Index, Charges);
  };
  PictureButton(this, 170, 332, 74, 32, "pad020")->OnMouseDown = [this] { TransferConfirm(); };
  PictureButton(this, 377, 332, 74, 32, "pad021")->OnMouseDown = [this] { TransferClear(); };
}

// Takes a snapshot that the later checks build on, so it has to run before the first pick;
// otherwise they would start from zero. Listing pieces does not change these values. On page 5 the
// weight already listed is added separately.
void TDorv_ChildMenu::NoteReceivingSide() {
  if (FPageMode == 5) {
    FOpenLoad = ChildManager ? ChildManager->GetBagWeight() : 0;
    FOpenCount = ChildManager ? ChildManager->CountUsedSlots() : 0;
  } else if (FPageMode == 6) {
    FOpenLoad = OwnRole ? OwnRole->FLoad : 0;
    FOpenCount = OwnRole ? OwnRole->CountAllItems() : 0;
  }
}

// --- Page 3: equipment ------------------------------------------------------------

void TDorv_ChildMenu::EquipFromBag(uint16_t Code, uint16_t Durability, uint16_t Index, uint8_t Charges) {
  // FEquipSent is needed because FEquipTime starts at 0, which would otherwise look like a request
  // made at tick 0 and could block the first click.
  if (FPageMode != 3 || (FEquipSent && TickClock - FEquipTime < kEquipPauseMs)) return;
  if (Code == kFaceChangeItem) {
    // Look and body are copied before Close, as the menu is gone once closed. Afterwards the child
    // pointer serves only as a test for whether there was a child at all.
    const TDorv_ChildMan* child = ChildManager ? ChildManager->FOwnChild : nullptr;
    const uint8_t look = child ? child->Look : 0, body = child ? child->Body : 0;
    // Closed first: closing ends the modal state the appearance window takes.
    Close();
    if (child) MadeAndRegistered(ChildFaceOffForm).Open(look, body, 2);
    return;
  }
  // The slot from the item table decides first. The special codes below are reached only by items
  // whose slot lies outside 1 to 9, and an item that matches none of the cases does nothing.
  const uint8_t slot = ItemRow(Code).EquipSlot;
  if (slot >= 1 && slot <= 9) {
    if (MsgSender) MsgSender->SendChildCommand(kEquipRequest, PiecePayload(Code, Durability, Charges) + char(slot));
    // The bag record is just marked here and the grid stays as it is. The piece leaves the grid
    // when EquipmentPutOn handles the answer.
    if (ChildManager) ChildManager->SetBagItemState(Code, Durability, TChildBagSlot::ToPutOn, Charges);
    FEquipTime = TickClock;
    FEquipSent = true;
    // Stored counting from 1, because 0 means that no place is remembered: the page with index 2
    // is kept as tab 3. Together with the cell it tells EquipmentPutOn which copy to remove when
    // several are alike.
    FEquipTab = uint8_t(FLeftGrid->CurrentPage() + 1);
    FEquipCell = Index;
    return;
  }
  if (Code == kActivityItem) {
    // Code, Charges and Durability are by-value parameters, so they stay usable after the menu has
    // closed. Members must not be read from here on.
    Close();
    if (MsgSender) MsgSender->SendActivityItemOnTarget(std::string{char(1), char(0), char(Charges)});
    if (ChildManager) ChildManager->FindBagItem(1, Code, Charges, Durability);
    return;
  }
  if (Code >= kFirstDisguise && Code <= kLastDisguise) {
    Close();
    OpenDisguiseList(Code, Charges, kNoShortcutSlot, kChildItemPlace);
  }
}

void TDorv_ChildMenu::TakeOffEquipment(uint16_t Code, uint16_t Durability, uint8_t Charges) {
  if (FPageMode != 3 || (FEquipSent && TickClock - FEquipTime < kEquipPauseMs) || !ChildManager) return;
  const int32_t limit = ChildLoadLimit();
  // The plain limit applies here, without the extra 50 of page 5. With a limit of 50 and a bag
  // weighing 45, a piece of weight 5 passes and one of weight 6 is refused.
  if (ChildManager->GetBagWeight() + ItemWeight(Code) > limit) return Notice("负重不足");
  if (ChildManager->CountUsedSlots() + 1 > limit + 8) return Notice("空间不足");
  const uint8_t slot = ItemRow(Code).EquipSlot;
  if (slot < 1 || slot > 9) return;
  if (MsgSender) MsgSender->SendChildCommand(kTakeOffRequest, PiecePayload(Code, Durability, Charges) + char(slot));
  // No bag place is noted, unlike when equipping: the answer names a slot, and EquipmentTakenOff
  // reads the piece from that slot's grid.
  FEquipTime = TickClock;
  FEquipSent = true;
}

void TDorv_ChildMenu::EquipmentPutOn(uint16_t Code, uint16_t Durability, int32_t Slot, uint8_t Charges) {
  const int32_t g = SlotGridOfAnswer(Slot);
  // Must come before the dereference below, since the slot grids exist on page 3 alone and g may
  // be -1.
  if (FPageMode != 3 || g < 0) return;
  TDorv_Grid& slotGrid = *FSlotGrids[g];
  // Without a remembered place (an earlier answer cleared it) nothing leaves
  // the bag grid: the piece it would name is not known.
  if (FEquipTab != 0) FLeftGrid->RemoveItem(Code, Durability, Charges, FEquipTab, FEquipCell);
  if (const TGridItemEntry* held = slotGrid.Entry(0, 0); held && held->Code != 0) {
    // A copy is needed because held points into the grid that RemoveItem is about to change. The
    // old piece has to leave before the new one is put into the single cell.
    const TGridItemEntry former = *held;
    slotGrid.RemoveItem(former.Code, former.Count, former.Charges, 1, 0);
    // The former piece goes to the tab the new one came from, where a cell has just been freed.
    // Without a remembered tab the grid is left to place it.
    if (FEquipTab != 0)
      FLeftGrid->AddItemToPage(FEquipTab, former.Code, former.Count, former.Charges, 1);
    else
      FLeftGrid->AddItem(former.Code, former.Count, former.Charges, 0, 1);
  }
  slotGrid.PutItemAt(Code, Durability, Charges, 0, 1, 0, 1);
  // The place is good for one answer. If it were kept, a later answer could take an unrelated
  // piece out of the same cell.
  FEquipTab = 0;
  FEquipCell = 0;
}

void TDorv_ChildMenu::EquipmentTakenOff(int32_t Slot) {
  const int32_t g = SlotGridOfAnswer(Slot);
  if (FPageMode != 3 || g < 0) return;
  const TGridItemEntry* held = FSlotGrids[g]->Entry(0, 0);
  // An empty slot ends the call, so a repeated answer for the same slot does not add a second copy
  // to the bag grid.
  if (!held || held->Code == 0) return;
  const TGridItemEntry former = *held;
  FSlotGrids[g]->RemoveItem(former.Code, former.Count, former.Charges, 1, 0);
  FLeftGrid->AddItem(former.Code, former.Count, former.Charges, 0, 1);
}

// --- Page 4: selling ------------------------------------------------------------------

bool TDorv_ChildMenu::RefuseUnstorable(uint16_t Code) {
  // A 256th item would not fit the request's count byte: it is refused as
  // an unstorable one is.
  if (IsUnstorableForChild(Code) || (FRightGrid && FilledEntries(*FRightGrid) >= kSellListLimit)) {
    // The notice belongs to the test, so callers just return and must not show one of their own.
    Notice("此物品不可存放");
    return true;
  }
  return false;
}

void TDorv_ChildMenu::AddToSellList(uint16_t Code, uint16_t Durability, uint16_t Index, uint8_t Charges) {
  // The test comes before the removal so that a refused piece stays in the bag grid. Only the
  // grids change here; the bag itself is marked in SellConfirm.
  if (FPageMode != 4 || RefuseUnstorable(Code)) return;
  FLeftGrid->RemoveItem(Code, Durability, Charges, FLeftGrid->CurrentPage() + 1, Index);
  FRightGrid->AddItemToPage(1, Code, Durability, Charges, 1);
}

void TDorv_ChildMenu::RemoveFromSellList(uint16_t Code, uint16_t Durability, uint16_t Index, uint8_t Charges) {
  if (FPageMode != 4) return;
  FRightGrid->RemoveItem(Code, Durability, Charges, 1, Index);
  FLeftGrid->AddItem(Code, Durability, Charges, 0, 1);
}

void TDorv_ChildMenu::SellClear() {
  // Page numbers in grid calls count from 1 while FPages counts from 0: page 1 here is the
  // FPages[0] that SellConfirm reads.
  if (FPageMode == 4) FRightGrid->MovePageItems(1, *FLeftGrid);
}

void TDorv_ChildMenu::SellConfirm() {
  if (FPageMode != 4) return;
  std::string pieces;
  int32_t count = 0;
  for (const TGridItemEntry& e : FRightGrid->FPages[0]) {
    // The count is sent as one byte, and 256 would wrap to 0. Entries beyond 255 are neither
    // marked nor sent, so the marks match the payload.
    if (e.Code == 0 || count >= kSellListLimit) continue;
    if (ChildManager) ChildManager->SetBagItemState(e.Code, e.Count, TChildBagSlot::ForSale, e.Charges);
    pieces += PiecePayload(e.Code, e.Count, e.Charges);
    ++count;
  }
  // A route map of 0 counts as not set yet, so this has to run before the value is read below.
  if (SceneCtrl && SceneCtrl->FRouteMap == 0 && ChildManager) ChildManager->SetRouteMap();
  const uint16_t routeMap = SceneCtrl ? SceneCtrl->FRouteMap : 0;
  // The lookup starts from the route map (7000 in place of 9804), 0 and the stored third code.
  // What the three variables hold after the call is stored as the new route, and the first also
  // opens the sell request.
  uint16_t first = routeMap == 9804 ? 7000 : routeMap;
  uint16_t second = 0, third = ChildManager ? ChildManager->FRouteCodes[2] : 0;
  TChild_Route::GetMapRoutes(first, second, third);
  if (ChildManager) {
    ChildManager->FRouteCodes[0] = first;
    ChildManager->FRouteCodes[1] = second;
    ChildManager->FRouteCodes[2] = third;
    ChildManager->FRouteStep = 0;
  }
  // An empty list sends nothing, yet the route above is still renewed and the menu still closes.
  if (count > 0 && MsgSender)
    MsgSender->SendChildCommand(kSellRequest, Twb_MsgSender::WordToLEBytes2(first) + char(count) + pieces);
  if (ChildManager && ChildManager->FOwnChild && ChildRoute) ChildRoute->GetRoute(first, ChildManager->FOwnChild->Route);
  Close();
}

// --- Pages 5 and 6: moving items ------------------------------------------------------

void TDorv_ChildMenu::PickForTransfer(uint16_t Code, uint16_t Durability, uint16_t Index, uint8_t Charges) {
  if (FPageMode != 5 && FPageMode != 6) return;
  const int32_t tab = FLeftGrid->CurrentPage() + 1;
  const int32_t weight = ItemWeight(Code);
  // Moves exactly the clicked cell. It is used when one piece is available and no count has to be
  // asked for.
  const auto move = [&] {
    FLeftGrid->RemoveItem(Code, Durability, Charges, tab, Index);
    FRightGrid->AddItemToPage(1, Code, Durability, Charges, 1);
  };
  int32_t available = 0;
  if (FPageMode == 5) {
    if (CheckItemActivated(Code, Durability, Charges)) return;
    available = OwnRole ? OwnRole->CountFreeItemsWithCharges(Code, Charges) : 0;
    if (available == 1) {
      const int32_t limit = ChildLoadLimit();
      if (IsUnstorableForChild(Code)) return Notice("此物品不可存放");
      // For example, with a limit of 200 the check allows 250: a bag of 180 at opening and 60
      // already listed leave room for a piece of weight 10, but not 11.
      if (GridWeight(*FRightGrid) + FOpenLoad + weight > PutOnLoadLimit()) return Notice("负重不足");
      if (FOpenCount + 1 > limit + 8) return Notice("空间不足");
      return move();
    }
    if (available < 1) return;
    // The player's own bags do not change while pieces are being picked, so those already listed
    // are taken off: 5 owned and 2 listed leave 3 to ask for.
    available -= CountInGrid(*FRightGrid, Code, Charges);
  } else {
    const uint16_t map = SceneCtrl ? SceneCtrl->FMapNo : 0;
    if (IsSpecialTakeMap(map) && Code >= 58404 && Code <= 58406) return Notice("特殊场景,不能取出此物品");
    // Counted from the grid, which has already lost the listed pieces, so nothing is subtracted as
    // on page 5.
    available = CountInGrid(*FLeftGrid, Code, Charges);
    // Baskets go one at a time, however many there are. This sends them through the load check
    // below instead of the count prompt.
    if (available >= 1 && (Code == kBigBasket || Code == kBasket)) available = 1;
    if (available == 1) {
      // The baskets carry the child's load: the last one stays while the
      // rest would be too heavy without it.
      const int32_t childWeight = GridWeight(*FLeftGrid);
      const std::vector<TGridItemEntry>& third = FLeftGrid->FPages[2];
      const int32_t bigBaskets = CountOnPage(third, kBigBasket, true, 0);
      const int32_t baskets = CountOnPage(third, kBasket, true, 0);
      // The weight still includes the basket itself. The last large basket stays if the rest
      // weighs over 50 with no small one present, or over 150 with one: at 120 it may go when a
      // small basket remains, at 160 it may not. The last small basket stays above 50 unless a
      // large one is there.
      if ((Code == kBigBasket && bigBaskets < 2 && ((baskets == 0 && childWeight > 50) || childWeight > 150)) ||
          (Code == kBasket && baskets < 2 && childWeight > 50 && bigBaskets == 0))
        return Notice("取出后负重将不足,请先取出其它物品");
      if (!OwnRole || OwnRole->GetMaxLoad() < FOpenLoad + weight) return Notice("负重不足");
      if (FOpenCount + 1 > kTakeSingleLimit) return Notice("空间不足");
      return move();
    }
  }
  // The whole record is replaced: nothing of an earlier prompt stays.
  FPending = TPendingMove{Code, Charges, uint8_t(tab)};
  // The answer arrives later through a callback, so the limit is kept beside the pending move. The
  // clicked cell is not kept: the answer takes matching pieces from the start of the tab.
  FPickAvailable = available;
  std::string prompt;
  if (FPageMode == 5) {
    const int32_t limit = ChildLoadLimit();
    if (limit == 300 || limit == 200)
      Notice(GB("小孩剩余负重:") + std::to_string(limit - (ChildManager ? ChildManager->GetBagWeight() : 0)), 2);
    prompt = GB("请输入要存放於小孩身上「");
  } else {
    prompt = GB("请输入要取出「");
  }
  if (!TextInputForm) return;
  TextInputForm->ShowNumberInput(
      prompt + ItemName(Code) + GB("」") + GB("物品的数量") + "(1.." + std::to_string(available) + ")", 0,
      [this](bool OK, int32_t Count) { PickCountAnswer(OK, Count); }, TDialogOwner(*this));
  TextInputForm->FEditor->SetMaxLength(kCountDigits);
}

void TDorv_ChildMenu::PickCountAnswer(bool OK, int32_t Count) {
  // Done before any return, so that a cancelled or refused prompt also gives the shared editor its
  // normal length back.
  if (TextInputForm) TextInputForm->FEditor->SetMaxLength(kTextLength);
  // Cancel answers -1, which is no count: nothing is said.
  if (!OK || (FPageMode != 5 && FPageMode != 6)) return;
  // The range in the prompt is only text, and three digits allow up to 999, so the number is
  // checked again here.
  if (Count <= 0 || Count > FPickAvailable) return Notice("请输入正确数量");
  const TPendingMove m = FPending;
  if (FPageMode == 5) {
    if (IsUnstorableForChild(m.Code)) return Notice("此物品不可存放");
    if (GridWeight(*FRightGrid) + FOpenLoad + Count * ItemWeight(m.Code) > PutOnLoadLimit())
      return Notice("负重不足");
    if (FOpenCount + Count > ChildLoadLimit() + 8) return Notice("空间不足");
  } else if (FOpenCount + 1 > kTakeCountLimit) {
    return Notice("空间不足");
  }
  // Guards the index below, because FPending starts with tab 0, which names no page.
  if (m.Tab < 1 || size_t(m.Tab) > FLeftGrid->FPages.size()) return;
  int32_t left = Count;
  for (TGridItemEntry& e : FLeftGrid->FPages[m.Tab - 1]) {
    if (left == 0) break;
    if (e.Code != m.Code || e.Charges != m.Charges || e.Shown != 1) continue;
    // Copied because the cell is blanked before the piece is added on the other side. Each piece
    // keeps its own durability, which may differ among pieces that match by code and charges.
    const TGridItemEntry piece = e;
    // Blanking instead of erasing keeps the page's length and cell positions, so the running loop
    // stays valid.
    e = TGridItemEntry{};
    FRightGrid->AddItemToPage(1, piece.Code, piece.Count, piece.Charges, 1);
    --left;
  }
}

void TDorv_ChildMenu::UnpickForTransfer(uint16_t Code, uint16_t Durability, uint16_t Index, uint8_t Charges) {
  if (FPageMode != 5 && FPageMode != 6) return;
  if (IsUnstorableForChild(Code)) return Notice("此物品不可存放");
  const int32_t back = CountInGrid(*FRightGrid, Code, Charges);
  // A single piece goes straight back. With more of the same code and charges, the player is asked
  // how many.
  if (back == 1) {
    FRightGrid->RemoveItem(Code, Durability, Charges, 1, Index);
    FLeftGrid->AddItem(Code, Durability, Charges, 0, 1);
    return;
  }
  // The whole record is replaced: nothing of an earlier prompt stays.
  FPending = TPendingMove{Code, Charges, 1};
  FUnpickAvailable = back;
  if (!TextInputForm) return;
  // The wording is the reverse of PickForTransfer, because here the piece travels the other way.
  const std::string prompt = FPageMode == 5 ? GB("请输入要取出「") : GB("请输入要存放於小孩身上「");
  TextInputForm->ShowNumberInput(
      prompt + ItemName(Code) + GB("」") + GB("物品的数量") + "(1.." + std::to_string(back) + ")", 0,
      [this](bool OK, int32_t Count) { UnpickCountAnswer(OK, Count); }, TDialogOwner(*this));
  TextInputForm->FEditor->SetMaxLength(kCountDigits);
}

void TDorv_ChildMenu::UnpickCountAnswer(bool OK, int32_t Count) {
  if (TextInputForm) TextInputForm->FEditor->SetMaxLength(kTextLength);
  if (!OK || (FPageMode != 5 && FPageMode != 6)) return;
  if (Count <= 0 || Count > FUnpickAvailable) return Notice("请输入正确数量");
  int32_t left = Count;
  // The list has one page, so the tab in FPending is not needed. Matching pieces are taken from
  // the front until the count is used up.
  for (TGridItemEntry& e : FRightGrid->FPages[0]) {
    if (left == 0) break;
    if (e.Code != FPending.Code || e.Charges != FPending.Charges) continue;
    const TGridItemEntry piece = e;
    e = TGridItemEntry{};
    FLeftGrid->AddItem(piece.Code, piece.Count, piece.Charges, 0, 1);
    --left;
  }
}

void TDorv_ChildMenu::TransferClear() {
  if (FPageMode == 5 || FPageMode == 6) FRightGrid->MovePageItems(1, *FLeftGrid);
}

void TDorv_ChildMenu::TransferConfirm() {
  if (FPageMode != 5 && FPageMode != 6) return;
  std::string pieces;
  for (const TGridItemEntry& e : FRightGrid->FPages[0])
    if (e.Code != 0) pieces += PiecePayload(e.Code, e.Count, e.Charges);
  // The pieces are joined without a count in front, unlike in the sell request. An empty list
  // sends nothing but still closes the page.
  if (!pieces.empty() && MsgSender)
    MsgSender->SendChildCommand(FPageMode == 5 ? kPutOnChildRequest : kTakeFromChildRequest, pieces);
  Close();
}

// --- Painting -----------------------------------------------------------------------

void TDorv_ChildMenu::PaintBagPage() {
  const TPoint o = GetClientOrigin();
  // The background has to be drawn first, as the texts, scroll pictures and grids go on top of it.
  DrawMenuPicture(FPicture, o.X, o.Y, false);
  // Positions are given relative to the window and shifted by its origin here. Font 2, used for
  // titles, gets a line height of 24, the other 16.
  const auto text = [&](int32_t Font, int32_t X, int32_t Y, const char* Text) {
    DrawControlText(Font, o.X + X, o.Y + Y, 0, kBagTextColour, 0, 300, Font == 2 ? 24 : 16, GB(Text), true);
  };
  const int32_t scroll = MenuPictureNumber("itmscrl");
  switch (FPageMode) {
    case 3:
      text(0, 105, 345, "(请按滑鼠右键装备)");
      FLeftGrid->Paint();
      break;
    case 4:
      text(2, 200, 35, "贩卖物品");
      text(0, 354, 100, "欲卖物品");
      DrawMenuPicture(scroll, o.X + 415, o.Y + 120, true);
      FLeftGrid->Paint();
      FRightGrid->Paint();
      break;
    // Pages 5 and 6 share this layout. Only the captions differ, since the giving and receiving
    // sides are swapped.
    default:
      text(2, 265, 43, FPageMode == 5 ? "放置物品" : "取出物品");
      text(0, 123, 75, FPageMode == 5 ? "本身物品" : "小孩物品");
      text(0, 407, 75, FPageMode == 5 ? "小孩" : "本身");
      DrawMenuPicture(scroll, o.X + 282, o.Y + 120, true);
      DrawMenuPicture(scroll, o.X + 538, o.Y + 120, true);
      FLeftGrid->Paint();
      FRightGrid->Paint();
      break;
  }
}
