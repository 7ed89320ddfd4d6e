/*
 * Lets the player choose up to three wedding gifts from a copy of the four bag tabs and sends the
 * choice to the server. Open fills the copy from OwnRole; the bag cells and gift cells then move
 * items with PutGift and ReturnGift, which change only the gift cells and the Use mark of the
 * copied slots, not the role's bag. Use is 1 for an item on offer, 2 for one chosen as a gift and
 * 3 for one that cannot be chosen. Mode 1 sets a first choice, while mode 2 starts from a listed
 * set and sends only when it has changed.
 */
#include "social/family/wedding_gifts.h"

#include <algorithm>
#include <vector>

#include "chat/notice.h"
#include "items/wb_iteminfo.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "shell/tables/item_table.h"
#include "text/ChineseCharactersConvert.h"
#include "items/item_transfer.h"
#include "ui/dorv_menu.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_scroll.h"

std::unique_ptr<TDorv_WedGift> Dorv_WedGift;

namespace {

constexpr uint32_t GiftHintDelayMs = 400;
constexpr size_t GiftRecordSize = 5;
constexpr uint16_t InvitationCard = 40386;
// Codes of tab 3 never shown in the bag copy.
constexpr uint16_t HiddenTab3First = 47037, HiddenTab3Last = 47072;
// The cards a booking brings, told when the mode 1 window closes.
constexpr int32_t CardsPerBooking = 50;

// Each entry of the included list expands to one array element. The search is linear, so the
// entries need no order.
const uint16_t GiftRefusedCodes[] = {
#define REFUSED_GIFT_CODE(code) code,
#include "social/family/gift_refused_codes.def"
#undef REFUSED_GIFT_CODE
    0};  // closes the list; 0 is never an item

bool IsSpecialItemCode(uint16_t Code) {
  // Code 0 is ruled out first, because it would otherwise match the closing element.
  return Code != 0 && std::find(std::begin(GiftRefusedCodes), std::end(GiftRefusedCodes), Code) !=
                          std::end(GiftRefusedCodes);
}

bool IsFixedRefusedCode(uint16_t Code) {
  return Code == 13017 || Code == 18070 || Code == 18071 || (Code >= 18112 && Code <= 18115) ||
         (Code >= 24060 && Code <= 24070) || (Code >= 58404 && Code <= 58406);
}

std::string GiftSuffixed(const std::string& Name) { return IsSimplifiedChinese(false) ? Name + "s" : Name; }

}  // namespace

// --- Cells ------------------------------------------------------------------------------

TDorv_WedGift* TWedCell::Window() const { return dynamic_cast<TDorv_WedGift*>(FParent); }

// Only starts the clock; the hint itself is shown from Paint through Hint once the delay has
// passed.
void TWedCell::MouseEnter() {
  Twb_Image::MouseEnter();
  FHoverTime = TickClock;
  FHovering = 1;
}

void TWedCell::MouseLeave() {
  Twb_Image::MouseLeave();
  FHovering = 0;
  if (MenuHandler) MenuHandler->ShowPopup(nullptr);
}

void TWedCell::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  // A press cancels a hint still waiting; it can come back only after the mouse enters the cell
  // again.
  FHovering = 0;
  Twb_Image::MouseDown(Shift, X, Y);
}

// Called on every paint of a filled cell. Entered at tick 1000, the cell shows nothing at 1400 and
// the hint at 1401. Clearing FHovering makes it appear once for each entry.
void TWedCell::Hint(uint16_t Code, uint16_t Durability, uint8_t Charges) {
  if (FEmpty || !FHovering || TickClock - FHoverTime <= GiftHintDelayMs) return;
  FHovering = 0;
  const TRect r = ScreenRect();
  if (ItemInfoForm) ItemInfoForm->ShowItemInfo(Code, Durability, Charges, r.Left, r.Top, -1);
}

TDorv_WedImage::TDorv_WedImage(TDorv_WedGift* Window, int32_t Column, int32_t Row)
    : TWedCell(Window), FColumn(Column), FRow(Row) {
  FVisible = 1;
  FEnabled = 1;
  FEmpty = 1;
  OnDragDrop = [Window](Twb_GrBasic* Sender, const THoveredRef& Target) {
    Window->OnItemDropped(Sender, Target);
  };
}

// A cell has no fixed slot: the index follows the shown tab and its scroll row. With scroll row 2,
// the cell in row 1, column 3 stands for slot 3 * Columns + 3. Without a window it gives -1, which
// Slot answers with null.
int32_t TDorv_WedImage::SlotIndex() const {
  const TDorv_WedGift* w = Window();
  if (!w) return -1;
  return (w->FScrollRow[w->FShownTab - 1] + FRow) * TDorv_WedGift::Columns + FColumn;
}

void TDorv_WedImage::Paint() {
  if (FDragging) return;
  // The cell counts as empty until every test below is passed. MouseUp and Hint go by this mark,
  // so an item that is not drawn can be neither chosen nor described.
  SetEmpty(true);
  TDorv_WedGift* w = Window();
  const TGiftBagSlot* s = w ? w->Slot(w->FShownTab, SlotIndex()) : nullptr;
  if (!s || s->Code == 0 || s->Use != 1 || (s->State & 0x7F) >= 16 ||
      (w->FShownTab == 3 && s->Code >= HiddenTab3First && s->Code <= HiddenTab3Last))
    return;
  SetEmpty(false);
  FPicture = s->Code;
  const TRect r = ScreenRect();
  DrawItemIcon(s->Code, r.Left, r.Top);
  Hint(s->Code, s->Durability, s->Charges);
}

void TDorv_WedImage::MouseUp(uint8_t Shift, int32_t X, int32_t Y) {
  // The base handler may lead to the window being closed, and this cell with it. The token tells
  // whether the cell still exists before a member is touched.
  const std::weak_ptr<const void> life = LifeToken();
  Twb_Image::MouseUp(Shift, X, Y);
  if (life.expired() || FEmpty) return;
  TDorv_WedGift* w = Window();
  if (!w) return;
  // OnItemDropped has noted the gift cell the item was dropped on, so it goes there and not to the
  // first empty one. The note is cleared even when PutGift refuses, or the next plain click would
  // still use it.
  if (w->FPendingGift != TDorv_WedGift::NoGift) {
    w->PutGift(w->FPendingGift, w->FShownTab, SlotIndex());
    w->FPendingGift = TDorv_WedGift::NoGift;
    return;
  }
  // A plain click fills the first empty gift cell. The loop ends after one try, so a refused item
  // gives one notice, and with all three cells filled nothing happens.
  for (int32_t g = 0; g < TDorv_WedGift::Gifts; ++g)
    if (w->FGiftCells[g]->FItemCode == 0) {
      w->PutGift(g, w->FShownTab, SlotIndex());
      return;
    }
}

TDorv_WedGiftImage::TDorv_WedGiftImage(TDorv_WedGift* Window, int32_t Number) : TWedCell(Window) {
  // The tag counts from 1 while the window's gift indexes count from 0, hence the FTag - 1 in
  // MouseUp.
  FTag = Number;
  FVisible = 1;
  FEnabled = 1;
  FEmpty = 1;
}

// Durability and charges are zeroed as well, so an empty cell is sent as five zero bytes. FTab
// keeps its old value, which PutGift overwrites before the cell is filled again.
void TDorv_WedGiftImage::Clear() {
  FItemCode = 0;
  FDurability = 0;
  FCharges = 0;
}

void TDorv_WedGiftImage::Paint() {
  if (FDragging) return;
  SetEmpty(FItemCode == 0);
  FPicture = FItemCode;
  if (FItemCode == 0) return;
  const TRect r = ScreenRect();
  DrawItemIcon(FItemCode, r.Left, r.Top);
  Hint(FItemCode, FDurability, FCharges);
}

void TDorv_WedGiftImage::MouseUp(uint8_t Shift, int32_t X, int32_t Y) {
  const std::weak_ptr<const void> life = LifeToken();
  Twb_Image::MouseUp(Shift, X, Y);
  if (life.expired() || FItemCode == 0) return;
  if (TDorv_WedGift* w = Window()) w->ReturnGift(FTag - 1);
}

// --- Window -----------------------------------------------------------------------------

TDorv_WedGift::TDorv_WedGift() {
  SetBounds(210, 25, 567, 448);
  FPicture = MenuPictureNumber(GiftSuffixed("mag001"));
  for (int32_t t = 1; t <= Tabs; ++t) {
    auto* tab = new Twb_TabButton(this);
    // Tabs are 56 wide but stand 50 apart, so neighbours overlap by 6 pixels; the paint order
    // decides which one lies on top.
    tab->SetBounds(18 + 50 * t, 160, 56, 20);
    tab->FTag = t;
    tab->FPicture = MenuPictureNumber(GiftSuffixed("tab00" + std::to_string(t)));
    tab->OnClick = [this, t](int32_t) { SelectTab(t); };
    FTabs[t - 1] = tab;
  }
  for (int32_t c = 0; c < Columns; ++c)
    for (int32_t r = 0; r < Rows; ++r) {
      auto* cell = new TDorv_WedImage(this, c, r);
      cell->SetBounds(70 + 40 * c, 184 + 40 * r, 36, 36);
      // Stored row by row, although the loops run column by column.
      FCells[r * Columns + c] = cell;
    }
  static const int32_t GiftX[Gifts] = {94, 162, 230};
  for (int32_t g = 0; g < Gifts; ++g) {
    FGiftCells[g] = new TDorv_WedGiftImage(this, g + 1);
    FGiftCells[g]->SetBounds(GiftX[g], 103, 36, 36);
  }
  FScrollBar = new Twb_ScrollBar(this);
  FScrollBar->SetBounds(271, 180, 26, 166);
  SetUpBagGridBar(*FScrollBar);
  FScrollBar->FVisible = 1;
  FScrollBar->OnChange = [this] { ScrollChanged(); };
  FOkButton = new Twb_Button(this);
  FOkButton->FPicture = MenuPictureNumber("yes001");
  FOkButton->SetBounds(112, 363, 48, 20);
  FOkButton->OnMouseDown = [this] { OnOk(); };
  FCancelButton = new Twb_Button(this);
  FCancelButton->FPicture = MenuPictureNumber("yes002");
  FCancelButton->SetBounds(208, 363, 48, 20);
  FCancelButton->OnMouseDown = [this] { OnCancel(); };
  // Must come last, since it marks the tab buttons and sets the scroll bar, which have to exist by
  // then.
  SelectTab(1);
}

// The item kind decides the tab; 0 means that it fits none of the four, and Open then leaves such
// a gift out.
int32_t TDorv_WedGift::TabOfItem(uint16_t Code) {
  const uint8_t kind = ItemRow(Code).Kind;
  if (IsWedGiftBag1Kind(kind)) return 1;
  if (IsWedGiftBag2Kind(kind)) return 2;
  if (IsWedGiftBag3Kind(kind)) return 3;
  if (IsWedGiftBag4Kind(kind)) return 4;
  return 0;
}

// Tab counts from 1 and Index from 0. Anything outside gives null, so callers can pass an
// unchecked index such as -1.
TGiftBagSlot* TDorv_WedGift::Slot(int32_t Tab, int32_t Index) {
  if (Tab < 1 || Tab > Tabs || Index < 0 || Index >= TabSlots) return nullptr;
  return &FSlots[Tab - 1][Index];
}

// The order matters: the listed gifts are read and counted, LoadBags resets the whole copy, and
// only then are the gifts placed in it. Placed earlier, they would be wiped.
void TDorv_WedGift::Open(uint8_t Mode, const std::string& Data) {
  FMode = Mode;
  if (Mode == 2)
    for (size_t m = 0; m < size_t(Gifts) && (m + 1) * GiftRecordSize <= Data.size(); ++m) {
      const size_t at = m * GiftRecordSize;
      // Low byte first: the bytes 31 75 in hex make 0x7531, which is 30001. A record is code,
      // durability and one byte of charges, and an incomplete one ends the loop.
      FOrigCodes[m] = uint16_t(uint8_t(Data[at]) | uint8_t(Data[at + 1]) << 8);
      FOrigDurability[m] = uint16_t(uint8_t(Data[at + 2]) | uint8_t(Data[at + 3]) << 8);
      FOrigCharges[m] = uint8_t(Data[at + 4]);
    }
  int32_t listed[Tabs] = {};
  // Each listed gift needs a slot in the copy besides those the bag already fills, so it is
  // counted into its tab.
  for (int32_t m = 0; m < Gifts; ++m)
    if (const int32_t t = FOrigCodes[m] ? TabOfItem(FOrigCodes[m]) : 0) ++listed[t - 1];
  // The copy holds 310 slots a tab, whatever the bag and the list add up to.
  for (int32_t t = 0; t < Tabs; ++t)
    FCount[t] = int16_t(std::clamp((OwnRole ? OwnRole->FBagTop[t] : 0) + listed[t], 0, int32_t(TabSlots)));
  LoadBags();
  for (int32_t m = 0; m < Gifts; ++m) {
    const int32_t t = FOrigCodes[m] ? TabOfItem(FOrigCodes[m]) : 0;
    if (t == 0) continue;
    for (int32_t s = 0; s < FCount[t - 1]; ++s) {
      TGiftBagSlot& slot = FSlots[t - 1][s];
      // Takes the first hole, be it inside the bag's range or in the room added for the listed
      // gifts.
      if (slot.Code != 0) continue;
      slot = TGiftBagSlot{FOrigCodes[m], FOrigDurability[m], FOrigCharges[m], 0, 1};
      // Gift m goes back into gift cell m, so the listed order is kept. The slot was just created
      // with Use 1, and PutGift turns that into 2.
      PutGift(m, t, s);
      break;
    }
  }
  ComputeScrollRanges();
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

void TDorv_WedGift::LoadBags() {
  for (int32_t t = 0; t < Tabs; ++t) {
    const TBagSlot* bag = nullptr;
    if (OwnRole)
      bag = t == 0 ? OwnRole->FBag1 : t == 1 ? OwnRole->FBag2 : t == 2 ? OwnRole->FBag3 : OwnRole->FBag4;
    const int32_t top = OwnRole ? std::clamp(OwnRole->FBagTop[t], 0, int32_t(TabSlots)) : 0;
    for (int32_t s = 0; s < TabSlots; ++s) {
      TGiftBagSlot& slot = FSlots[t][s];
      // Reset before the checks, so slots past the top, empty ones and all slots without a role
      // end up blank.
      slot = TGiftBagSlot();
      if (s >= top || !bag || bag[s].ItemId == 0) continue;
      slot.Code = uint16_t(bag[s].ItemId);
      slot.Durability = bag[s].Durability;
      slot.Charges = bag[s].Charges;
      slot.State = bag[s].State;
      // States 0 and 128 leave the item on offer; any other state gives 3, and the bag cells draw
      // only slots with Use 1.
      slot.Use = slot.State == 0 || slot.State == 128 ? 1 : 3;
    }
  }
}

void TDorv_WedGift::ComputeScrollRanges() {
  for (int32_t t = 0; t < Tabs; ++t) {
    // Rounds up to whole rows. The maximum is rows - 1, so even the last row can be scrolled to
    // the top: with five columns, 11 slots make 3 rows and a maximum of 2.
    const int32_t rows = (FCount[t] + Columns - 1) / Columns;
    FScrollMax[t] = std::max(rows - 1, 0);
    FScrollRow[t] = std::clamp(FScrollRow[t], 0, FScrollMax[t]);
  }
  FScrollBar->SetParams(0, FScrollMax[FShownTab - 1], FScrollRow[FShownTab - 1]);
}

void TDorv_WedGift::SelectTab(int32_t Tab) {
  if (Tab < 1 || Tab > Tabs) return;
  // Set before the ranges are computed, because the scroll bar takes the maximum and position of
  // the shown tab.
  FShownTab = Tab;
  for (int32_t t = 0; t < Tabs; ++t) FTabs[t]->SetSelected(t + 1 == Tab);
  ComputeScrollRanges();
}

// The position is kept for each tab, so going back to a tab shows the rows where it was left.
void TDorv_WedGift::ScrollChanged() { FScrollRow[FShownTab - 1] = FScrollBar->FPosition; }

// Only notes the target; the item itself is placed by the bag cell's MouseUp.
void TDorv_WedGift::OnItemDropped(Twb_GrBasic*, const THoveredRef& Target) {
  for (int32_t g = 0; g < Gifts; ++g)
    if (Target.Is(FGiftCells[g])) FPendingGift = uint8_t(g);
}

// One matching rule is enough to refuse. The invitation card is refused by its own rule only in
// tab 3.
bool TDorv_WedGift::IsRefusedGift(uint16_t Code, int32_t Tab) {
  return !CanTransferItem(Code, 0) || (Tab == 3 && Code == InvitationCard) ||
         IsSpecialItemCode(Code) || IsFixedRefusedCode(Code);
}

bool TDorv_WedGift::PutGift(int32_t Gift, int32_t Tab, int32_t Index) {
  TGiftBagSlot* s = Slot(Tab, Index);
  if (Gift < 0 || Gift >= Gifts || !s) return false;
  TDorv_WedGiftImage* cell = FGiftCells[Gift];
  // A filled gift cell is not replaced; its item must be returned first.
  if (cell->FItemCode != 0) return false;
  cell->FTab = uint8_t(Tab);
  if (IsRefusedGift(s->Code, Tab)) {
    Notice("此物品不能当奖品");
    return false;
  }
  cell->FItemCode = s->Code;
  cell->FDurability = s->Durability;
  cell->FCharges = s->Charges;
  // The slot keeps its data and only drops out of the bag view, so ReturnGift can find it again.
  s->Use = 2;
  return true;
}

void TDorv_WedGift::ReturnGift(int32_t Gift) {
  if (Gift < 0 || Gift >= Gifts) return;
  TDorv_WedGiftImage* cell = FGiftCells[Gift];
  for (int32_t s = 0; s < TabSlots; ++s) {
    TGiftBagSlot* slot = Slot(cell->FTab, s);
    // The gift cell remembers the tab but not the slot, so the slot is found by its contents.
    // Among identical items it does not matter which is released, and the loop stops after one so
    // that a twin chosen as another gift stays marked.
    if (slot && slot->Code == cell->FItemCode && slot->Durability == cell->FDurability &&
        slot->Charges == cell->FCharges && slot->Use == 2) {
      slot->Use = 1;
      break;
    }
  }
  cell->Clear();
}

// Always gives three records of five bytes, 15 in all, with an empty cell as code 0. The position
// of a record tells which gift it is.
std::string TDorv_WedGift::GiftRecords() const {
  std::string out;
  for (const TDorv_WedGiftImage* cell : FGiftCells)
    out += WordToLEBytes2(cell->FItemCode) + WordToLEBytes2(cell->FDurability) + char(cell->FCharges);
  return out;
}

bool TDorv_WedGift::AllGiftsEmpty() const {
  return std::all_of(std::begin(FGiftCells), std::end(FGiftCells),
                     [](const TDorv_WedGiftImage* c) { return c->FItemCode == 0; });
}

void TDorv_WedGift::Send(uint8_t SubCode) {
  if (MsgSender) MsgSender->SendFamily8A(std::string(1, char(SubCode)) + GiftRecords());
}

void TDorv_WedGift::AskNoGift() {
  if (!OKCancelForm) return;
  OKCancelForm->ShowConfirm(
      0, GB("确定结婚当天不送任何礼品给来宾？"),
      [this](bool OK, int32_t) {
        // Yes sends three empty records and closes. No keeps the window open and takes the focus
        // and the modal state back.
        if (OK) {
          Send(SetSubCode);
          return Close();
        }
        if (MenuHandler) {
          MenuHandler->FocusControl(this);
          MenuHandler->SetModal(true, this);
        }
      },
      TDialogOwner(*this));
}

void TDorv_WedGift::OnOk() {
  // Comes before the mode is looked at, so an emptied set in mode 2 also raises the question and
  // is then sent with SetSubCode.
  if (AllGiftsEmpty()) return AskNoGift();
  if (FMode == 1) {
    Send(SetSubCode);
    return Close();
  }
  // Mode 2: the gift set changed when a listed code is left over after
  // taking out each current gift once; codes compare as decimal texts.
  std::vector<std::string> listed;
  // Empty gifts take part as "0". Listed 30001, 0, 0 against a current 30001, 30002, 0 leaves one
  // "0" over and is sent, while the same codes in another order leave nothing.
  for (uint16_t code : FOrigCodes) listed.push_back(std::to_string(code));
  for (const TDorv_WedGiftImage* cell : FGiftCells) {
    const auto it = std::find(listed.begin(), listed.end(), std::to_string(cell->FItemCode));
    // Removes a single match, so a code listed twice but now chosen once still leaves one over.
    if (it != listed.end()) listed.erase(it);
  }
  if (!listed.empty()) Send(ChangeSubCode);
  Close();
}

void TDorv_WedGift::OnCancel() {
  // In mode 1 an empty choice has to be confirmed even on cancel. With gifts chosen, or in mode 2,
  // cancel closes without sending them.
  if (FMode == 1 && AllGiftsEmpty()) return AskNoGift();
  Close();
}

void TDorv_WedGift::Close() {
  // The notice belongs to mode 1 and appears on every way of closing there, after OK as well as
  // after cancel.
  if (FMode == 1) {
    std::string text = GB("收到%d封喜帖，可以利用「寄喜帖」指令发给亲朋好友");
    text.replace(text.find("%d"), 2, std::to_string(CardsPerBooking));
    Notice(text);
  }
  // Stays the last step, as the window gives itself up here and no member may be used afterwards.
  DisposeFormSlot(Dorv_WedGift, this);
}

void TDorv_WedGift::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

void TDorv_WedGift::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // The window claims the hover first, and a cell or button under the mouse painted later can take
  // it over.
  if (MouseInside(Handler)) Handler.FHovered = this;
  // The other tabs first, the shown one on top, then the cells, the bar
  // and the buttons; what is drawn later wins the hit test.
  for (Twb_TabButton* tab : FTabs)
    if (tab->FTag != FShownTab) tab->PaintAndHitTest(Handler);
  FTabs[FShownTab - 1]->PaintAndHitTest(Handler);
  for (TDorv_WedImage* cell : FCells) cell->PaintAndHitTest(Handler);
  for (TDorv_WedGiftImage* cell : FGiftCells) cell->PaintAndHitTest(Handler);
  FScrollBar->PaintAndHitTest(Handler);
  FOkButton->PaintAndHitTest(Handler);
  FCancelButton->PaintAndHitTest(Handler);
}
