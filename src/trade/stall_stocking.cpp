// The stall's stocking window of both variants: the bag grid the pieces are
// put in from, the list of the stall store they are taken out of, the
// actions (prices, sign, set up, pack up; K: the cash box) and the room
// check of setting up.
#include <algorithm>
#include <string>

#include "chat/notice.h"
#include "engine/wb_bounded.h"
#include "frame/wb_controlform.h"
#include "items/wb_iteminfo.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/face_off.h"
#include "role/wb_role.h"
#include "scene/Mirt_Draw.h"
#include "scene/TVW_Scene.h"
#include "scene/game_input.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "trade/stall_parts.h"
#include "trade/stall_windows.h"
#include "ui/b_listbox.h"
#include "ui/dorv_grid.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "world/ItemNpc.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

namespace {

constexpr TColor565 PricedRowColour = 0xF800, GreenText = 0x07E0, TitleColour = 0x0015;
constexpr TColor565 LabelText = 0x001F, HoverBack = 0x07E0, HoverText = 0x0841, WhiteText = 0xFFFF;
constexpr uint16_t WaistBagItem = 40943, SackItem = 58276, BStallItem = 58257;
constexpr int32_t StoreSlots = 50;
constexpr uint16_t NoStallMap = 2465;
// The index is the action number for FLabels and RunAction alike, so a new order here needs the
// same order there. Action 5, the cash box, has its own label and text.
const char* const ActionTexts[4] = {"设定价格", "设定叫卖对话", "摆设摊位", "收起摊位"};

bool IsK(TStallVariant Variant) { return Variant == TStallVariant::K; }

// The K stall acts only while its term runs.
bool TermOver() { return !ControlForm || ControlForm->FStallPeriod <= 0; }
// This is the state held in ControlForm, apart from whether the own man's stall is standing in the
// scene. StallStands joins the two for K.
bool RentalOpen() { return ControlForm && ControlForm->FStallOpen == 1; }

// The row text: B cuts a long name to 10 bytes, K keeps it whole.
std::string StockRowText(TStallVariant Variant, const TStallEntry& Entry) {
  std::string name = ItemName(uint16_t(Entry.ItemId));
  const std::string count = std::to_string(Entry.Count);
  // Lengths are in bytes, and a GB character takes two, so five characters still fit. A name of
  // six, twelve bytes, is cut to five plus dots for B; K shows up to 20 bytes of it but adds the
  // dots as well.
  if (name.size() <= 10) return name + " X " + count;
  if (IsK(Variant)) return std::string(GbPrefix(name, 20)) + ".. x " + count;
  return std::string(GbPrefix(name, 10)) + ".. X " + count;
}

// The put-in kind test: the sack passes, the B stall item never, others
// by their trade class.
bool StallKindAllowed(uint16_t ItemId) {
  // The two fixed items are decided before the table is asked, so their own trade class has no
  // effect. PutChecks can still refuse an item that passes here because of its special kind.
  if (ItemId == SackItem) return true;
  if (ItemId == BStallItem) return false;
  const uint8_t tradeClass = ItemRow(ItemId).UseType;
  return tradeClass == 1 || tradeClass == 2 || tradeClass == 10 || tradeClass == 11;
}

// Div(-5, 16) is 0 and not -1, so positions just left of or above the origin fall into cell 0.
int32_t Div(int32_t A, int32_t B) { return A / B; }  // toward zero, as the cells are counted

}  // namespace

// The room a stall needs around (X, Y): none of the cells blocked or covered
// by a placed object, and no placed object's footprint in the way. False
// with the notice that ends the set-up.
bool StallRoomFree(TStallVariant Variant, int32_t X, int32_t Y) {
  const TSceneMode mode = SceneMode();
  if (mode == TSceneMode::OpenMap) {
    // Cells are 16 pixels here and the area reaches 140 to both sides but downward only from Y. At
    // X 1000 and Y 800 the columns run from 860 / 16 = 53 to 1140 / 16 = 71 and the rows from 50
    // to 58. A missing map object counts as blocked.
    for (int32_t col = Div(X - 140, 16); col <= Div(X + 140, 16); ++col)
      for (int32_t row = Div(Y, 16); row <= Div(Y + 140, 16); ++row)
        if (!MirtDraw || MirtDraw->IsCellBlocked(col, row) || Twb_ManManager::IsPlacedObjectCell(col, row)) {
          Notice(GB("这个地方太小了"));
          return false;
        }
  } else if (mode == TSceneMode::Town) {
    // K needs the same area as on the open map; B takes a narrower and deeper one. At X 1000, with
    // 20 pixel cells, K tests columns 43 to 57 and B 43 to 56.
    int32_t reach = 140, depth = 140;
    if (!IsK(Variant)) {
      // This one town map is closed to the B stall alone; K goes on to the cell test there.
      if (SceneCtrl && SceneCtrl->FMapNo == NoStallMap) {
        Notice(GB("此地不宜摆摊"));
        return false;
      }
      reach = 125, depth = 150;
    }
    // IsCellBlocked takes the row first on SceneHandle and the column first on MirtDraw above.
    // Swapping them would compile and test the wrong cells.
    for (int32_t col = Div(X - reach, 20); col <= Div(X + reach, 20); ++col)
      for (int32_t row = Div(Y, 20); row <= Div(Y + depth, 20); ++row)
        if (!SceneHandle || SceneHandle->IsCellBlocked(row, col)) {
          Notice(GB("这个地方太小了"));
          return false;
        }
  } else {
    Notice(GB("此地不宜摆摊"));
    return false;
  }
  // This test comes after both kinds of map and looks at the man's own point, not at the whole
  // area.
  if (ItemNpcManager && ItemNpcManager->HighWater > 0 && ItemNpcManager->IsPointBlocked(X, Y)) {
    Notice(GB("这个地方太小了"));
    return false;
  }
  return true;
}

TStallInOutItemForm::TStallInOutItemForm(TStallVariant Variant) : FVariant(Variant) {
  SetBounds(200, 70, 500, 379);
  FPicture = MenuPictureNumber("sghost01");
  FEnabled = 1;
  const int32_t spacing = IsK(Variant) ? 26 : 30;
  for (int32_t i = 0; i < 4; ++i) {
    // The labels are laid out in two columns of two, in screen coordinates taken from the bounds
    // set above. They do not follow the window if it is moved later. Label 3 of B is at left 200 +
    // 30 + 150 = 380 and top 70 + 300 + 30 = 400. K's tighter spacing ends the lower labels at
    // 416, above the cash label at 420.
    const int32_t left = FLeft + 30 + 150 * (i / 2), top = FTop + 300 + spacing * (i % 2);
    // The press area follows the text at 8 pixels per byte: four characters make 64 pixels, six
    // make 96.
    const int32_t width = 8 * int32_t(GB(ActionTexts[i]).size());
    FLabels[size_t(i)] = TRect{left, top, left + width, top + 20};
  }
  // The bag grid offers the own bags' pieces; nothing is dropped on it or
  // dragged out of it, a release puts one piece in, a right press asks.
  FGrid = new TDorv_Grid(this);
  FGrid->SetBounds(25, 100, 232, 168);
  FGrid->SetPicture("market03");
  FGrid->SetupCells(0, 0, 0, 0);
  FGrid->FDragLocked = 1;
  FGrid->OnDropCheck = [](uint16_t, uint16_t, uint8_t, uint8_t, uint16_t, const std::string&) { return false; };
  // The grid reports the charges before the index, but PutOnePiece takes the index before the
  // charges.
  FGrid->OnCellClick = [this](uint16_t Code, uint16_t Durability, uint8_t Charges, uint8_t, uint16_t Index,
                              const std::string&) { PutOnePiece(Code, Durability, Index, Charges); };
  FGrid->OnCellRightClick = [this](uint16_t Code, uint16_t Durability, uint8_t Charges, uint8_t,
                                   uint16_t Index, const std::string&) {
    AskPutPieces(Code, Durability, Index, Charges);
  };
  FList = new TB_ListBox(this);
  FList->SetBackground("clrball4", 0, 0, 181, 201);
  FList->SetScrollTrack("cwugon21", 180, 0, 15, 200);
  FList->SetUpButton("cwugon22", 180, 0, 15, 15);
  FList->SetDownButton("cwugon23", 180, 185, 15, 15);
  FList->SetThumb("cwugon24", 180, 15, 13, 13);
  FList->MoveTo(270, 80);
  // A left press moves one piece at once, while a right press asks for the number first, the same
  // as on the bag grid.
  FList->OnRowPress = [this](int32_t Row) { TakeOnePiece(Row); };
  FList->OnRowRightPress = [this](int32_t Row) { AskTakePieces(Row); };
  // The list reports the row under the mouse only while it lights it up.
  FList->FHoverHighlight = true;
  FList->OnHover = [this](int32_t Row) { ShowRowHint(Row); };
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->SetBounds(475, 10, 16, 16);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetCursor(9);
  FCloseButton->FVisible = 1;
  FCloseButton->FEnabled = 1;
  FCloseButton->OnMouseDown = [this] { CloseThis(); };
}

// These are fixed screen coordinates and need no form, so the painting, the press test and a
// caller outside use one rectangle.
TRect TStallInOutItemForm::WithdrawLabel() { return TRect{230, 420, 292, 440}; }

// While this holds, packing up is the one action offered. A K stall counts as standing when
// ControlForm has it open, even if the own man's stall is not seen standing.
bool TStallInOutItemForm::StallStands() const { return OwnStallStands() || (IsK(FVariant) && RentalOpen()); }

void TStallInOutItemForm::Show() {
  Reload();
  ShowStallWindowModal(*this, nullptr);
}

// The number dialogs take the modal state, so both answer methods call this whatever the answer
// was.
void TStallInOutItemForm::ModalAgain() {
  if (MenuHandler) MenuHandler->SetModal(true, this);
}

void TStallInOutItemForm::Reload() {
  FHoveredRow = -1;
  // The list is emptied before the store is walked, so RefreshEntry adds rows from the start
  // instead of comparing with old counts and giving pieces back to the grid.
  FList->Clear();
  FRows.fill(TStallEntry{});
  if (!OwnRole) return;
  for (const auto& slot : OwnRole->FStallItems)
    if (slot && slot->ItemId != 0) RefreshEntry(*slot, true);
}

int32_t TStallInOutItemForm::FindRow(int16_t ItemId, int16_t Durability) const {
  // The search ends at the list's count, so the blank copies behind the last row are not matched.
  for (int32_t i = 0; i < int32_t(FList->FCount) && i < Rows; ++i)
    if (FRows[size_t(i)].ItemId == ItemId && FRows[size_t(i)].Durability == Durability) return i;
  return -1;
}

int32_t TStallInOutItemForm::GetListedCount(int16_t ItemId, int16_t Durability) const {
  const int32_t row = FindRow(ItemId, Durability);
  return row < 0 ? 0 : FRows[size_t(row)].Count;
}

// Entry carries the new total and not a difference, and this is where the list and FRows are kept
// in step. A row at 5 that gets 3 with ReturnToGrid puts two single pieces back into the bag grid
// and then shows 3. This has to happen before the copy is overwritten, since the old count comes
// from it.
void TStallInOutItemForm::RefreshEntry(const TStallEntry& Entry, bool ReturnToGrid) {
  int32_t row = FindRow(Entry.ItemId, Entry.Durability);
  if (row < 0) {
    // An unknown item with count 0 has no row to remove, and a full list takes no more rows.
    if (Entry.Count == 0 || FList->FCount >= Rows) return;
    row = int32_t(FList->AddItem(StockRowText(FVariant, Entry)));
    FRows[size_t(row)] = Entry;
  } else {
    if (ReturnToGrid && Entry.Count < FRows[size_t(row)].Count)
      for (int32_t n = FRows[size_t(row)].Count - Entry.Count; n > 0; --n)
        FGrid->AddItem(uint16_t(Entry.ItemId), uint16_t(Entry.Durability), Entry.Charges, 0, 1);
    if (Entry.Count == 0) {
      FList->Delete(row);
      // The copies move up together with the list's rows; otherwise a press would act on the wrong
      // item. Deleting row 1 of three brings copy 2 to place 1. The return matters too, because
      // the number now belongs to the next item.
      std::move(FRows.begin() + row + 1, FRows.end(), FRows.begin() + row);
      FRows.back() = TStallEntry{};
      return;
    }
    FList->SetText(row, StockRowText(FVariant, Entry));
    FRows[size_t(row)] = Entry;
  }
  if (StallEntryHasPrice(FRows[size_t(row)])) FList->SetColor(row, PricedRowColour);
}

// This window and the price window each keep their own copies of the rows, so a price has to be
// applied to both. The item is looked up by id and durability, and nothing happens if the row or
// the pending price is not found.
void TStallInOutItemForm::ApplyPendingPrice(int16_t ItemId, int16_t Durability) {
  const int32_t row = FindRow(ItemId, Durability);
  const int pending = FindPendingPrice(FVariant, ItemId, Durability);
  if (row < 0 || pending < 0) return;
  const TStallPendingPrice& price = StallPendingPrices[size_t(FVariant)][size_t(pending)];
  TStallEntry& copy = FRows[size_t(row)];
  copy.WantedId = price.WantedId;
  copy.WantedCount = price.WantedCount;
  copy.Money = price.Money;
  FList->SetColor(row, StallEntryHasPrice(copy) ? PricedRowColour : 0);
}

// --- Putting in and taking out --------------------------------------------------------

bool TStallInOutItemForm::PutChecks(uint16_t ItemId, uint16_t Durability) {
  // An open K stall refuses without a word, while the checks below explain themselves. The comma
  // in their returns shows the notice first and then yields false.
  if (IsK(FVariant) && RentalOpen()) return false;
  if (OwnStallStands()) return Notice(GB("摆摊时不能做这件事")), false;
  if (IsK(FVariant) && TermOver()) return Notice(GB("摊位期限已到期！")), false;
  // The store is limited to 50 kinds, not pieces, so an item that already has a row may still be
  // added to when the store is full.
  if (FindRow(int16_t(ItemId), int16_t(Durability)) < 0 && OwnRole && OwnRole->CountStallItems() >= StoreSlots)
    return Notice(GB("随身摊内的物品种类已达上限")), false;
  // The waist bag has to be empty before it can go in, because things still worn on it would be
  // left without their bag.
  if (ItemId == WaistBagItem && OwnRole && OwnRole->HasWaistBagItems())
    return Notice(GB("请先卸下霹雳腰包上的东西")), false;
  if (!StallKindAllowed(ItemId) || GetSpecialItemKind(ItemId) == 1)
    return Notice(GB("随身摊不能摆这种东西")), false;
  return true;
}

void TStallInOutItemForm::PutOnePiece(uint16_t ItemId, uint16_t Durability, int32_t Index, uint8_t Charges) {
  if (!PutChecks(ItemId, Durability)) return;
  // One stall row stands for pieces that are alike, so a piece with fewer charges than a full one
  // is turned away.
  if (Charges != ItemRow(ItemId).FullCharges) return Notice(GB("已使用过或已受损的物品不能放入随身摊"));
  if (GetListedCount(int16_t(ItemId), int16_t(Durability)) >= MaxPieces) return Notice(GB("再也放不下这样物品"));
  SendStallRequest(StallRequests(FVariant).PutIn, Twb_MsgSender::WordToLEBytes2(ItemId) +
                                                      Twb_MsgSender::WordToLEBytes2(Durability) + char(Charges) +
                                                      Twb_MsgSender::WordToLEBytes2(1));
  // The pressed piece leaves the grid at once, found by its page and index, without waiting for an
  // answer. The list is not touched here; its count changes through RefreshEntry.
  FGrid->RemoveItem(ItemId, Durability, Charges, FGrid->CurrentPage() + 1, Index);
}

void TStallInOutItemForm::AskPutPieces(uint16_t ItemId, uint16_t Durability, int32_t, uint8_t) {
  if (!PutChecks(ItemId, Durability) || !OwnRole) return;
  // The charges of the pressed piece are ignored. The question is about the undamaged pieces of
  // the same id and durability, so a right press on a used one still works if full ones are there.
  const uint8_t full = ItemRow(ItemId).FullCharges;
  int32_t number = OwnRole->CountFreeItemsLike(ItemId, Durability, full);
  if (number <= 0) return Notice(GB("无完整的物品可放入随身摊"));
  const int32_t listed = GetListedCount(int16_t(ItemId), int16_t(Durability));
  if (listed >= MaxPieces) return Notice(GB("再也放不下这样物品"));
  // The offer is the smaller of what is free and what still fits: with 12 pieces free and room for
  // 5 the prompt says (1..5).
  number = std::min(number, MaxPieces - listed);
  // The dialog hands back nothing but the number, so the item, its charges and the limit wait in
  // these fields until PutPiecesAnswered reads them.
  FPendingItemId = int16_t(ItemId);
  FPendingDurability = int16_t(Durability);
  FPendingCharges = full;
  FPendingMax = number;
  if (!TextInputForm) return;
  TextInputForm->ShowNumberInput(GB("请输入要放入「") + ItemName(ItemId) + GB("」") + GB("的数量") + "(1.." +
                                     std::to_string(number) + ")",
                                 0, [this](bool Ok, int32_t Count) { PutPiecesAnswered(Ok, Count); },
                                 TDialogOwner(*this));
}

void TStallInOutItemForm::PutPiecesAnswered(bool Ok, int32_t Count) {
  // A number outside 1 to the limit is dropped as a whole, not cut down to fit. The grid then
  // loses exactly the number of pieces that was sent.
  if (Ok && Count > 0 && Count <= FPendingMax) {
    SendStallRequest(StallRequests(FVariant).PutIn,
                     Twb_MsgSender::WordToLEBytes2(uint16_t(FPendingItemId)) +
                         Twb_MsgSender::WordToLEBytes2(uint16_t(FPendingDurability)) + char(FPendingCharges) +
                         Twb_MsgSender::WordToLEBytes2(uint16_t(Count)));
    FGrid->RemoveMatching(uint16_t(FPendingItemId), uint16_t(FPendingDurability), FPendingCharges, Count);
  }
  ModalAgain();
}

// These are the same conditions on the stall as in PutChecks, without the ones on the item, since
// whatever is in the store may come out.
bool TStallInOutItemForm::TakeChecks() {
  if (IsK(FVariant) && RentalOpen()) return false;
  if (OwnStallStands()) return Notice(GB("摆摊时不能做这件事")), false;
  if (IsK(FVariant) && TermOver()) return Notice(GB("摊位期限已到期！")), false;
  return true;
}

void TStallInOutItemForm::TakeOnePiece(int32_t Row) {
  if (Row < 0 || Row >= Rows || Row >= FList->FCount || !TakeChecks() || !OwnRole) return;
  const TStallEntry& copy = FRows[size_t(Row)];
  // The store is searched again by id and durability because its slots can have gaps and do not
  // match the row numbers. If the item is no longer there, nothing is sent.
  const int slot = OwnRole->FindPortableStallItem(copy.ItemId, copy.Durability);
  if (slot < 0) return;
  const TStallEntry& entry = *OwnRole->FStallItems[slot];
  SendStallRequest(StallRequests(FVariant).TakeOut, Twb_MsgSender::WordToLEBytes2(uint16_t(entry.ItemId)) +
                                                        Twb_MsgSender::WordToLEBytes2(uint16_t(entry.Durability)) +
                                                        Twb_MsgSender::WordToLEBytes2(1));
}

void TStallInOutItemForm::AskTakePieces(int32_t Row) {
  if (Row < 0 || Row >= Rows || Row >= FList->FCount || !TakeChecks()) return;
  const TStallEntry& copy = FRows[size_t(Row)];
  FPendingItemId = copy.ItemId;
  FPendingDurability = copy.Durability;
  FPendingCharges = copy.Charges;
  // The limit is the count the row shows at the moment of asking; the answer is tested against it
  // and not against the store.
  FPendingMax = copy.Count;
  if (!TextInputForm) return;
  const std::string name = ItemName(uint16_t(copy.ItemId));
  const std::string prompt = IsK(FVariant) ? GB("请输入要从随身摊收回_") + name + "_"
                                           : GB("请输入要从随身摊收回「") + name + GB("」");
  TextInputForm->ShowNumberInput(prompt + GB("的数量") + "(1.." + std::to_string(copy.Count) + ")", 0,
                                 [this](bool Ok, int32_t Count) { TakePiecesAnswered(Ok, Count); },
                                 TDialogOwner(*this));
}

void TStallInOutItemForm::TakePiecesAnswered(bool Ok, int32_t Count) {
  // A take-out request is six bytes and carries no charges; putting in needs seven because of the
  // charges byte.
  if (Ok && Count > 0 && Count <= FPendingMax)
    SendStallRequest(StallRequests(FVariant).TakeOut, Twb_MsgSender::WordToLEBytes2(uint16_t(FPendingItemId)) +
                                                          Twb_MsgSender::WordToLEBytes2(uint16_t(FPendingDurability)) +
                                                          Twb_MsgSender::WordToLEBytes2(uint16_t(Count)));
  ModalAgain();
}

// --- Actions ---------------------------------------------------------------------------

void TStallInOutItemForm::RunAction(int32_t Action) {
  // A K stall whose term is over can no longer be priced, signed or set up. Packing up and drawing
  // money are left out of this check and still work.
  if (IsK(FVariant) && Action >= 0 && Action <= 2 && TermOver()) return Notice(GB("摊位期限已到期！"));
  switch (Action) {
    case 0: {
      if (OwnStallStands()) return Notice(GB("摆摊时不能做这件事"));
      if (!OwnRole || OwnRole->CountStallItems() == 0) return Notice(GB("目前随身摊内无任何物品"));
      // Open comes before the lookup because SetItemPriceForm's result is used without a null
      // test. The sign action below depends on the same order.
      if (FVariant == TStallVariant::B) {
        TB_SetItemPriceForm::Open();
      } else {
        TK_SetItemPriceForm::Open();
      }
      SetItemPriceForm(FVariant)->Show();
      return;
    }
    case 1:
      if (OwnStallStands()) return Notice(GB("摆摊时不能做这件事"));
      if (FVariant == TStallVariant::B) {
        TB_SetHawkString::Open();
      } else {
        TK_SetHawkString::Open();
      }
      SetHawkString(FVariant)->Show();
      return;
    case 2: return SetUp();
    case 3:
      if (!StallStands()) return Notice(GB("还没摆摊子"));
      // The flag is cleared here without waiting for an answer, because StallStands reads it for K
      // and would go on offering to pack up a stall already given up.
      if (IsK(FVariant) && ControlForm) ControlForm->FStallOpen = 0;
      SendStallRequest(StallRequests(FVariant).PackUp, std::string());
      return CloseThis();
    case 5:
      // A second press while the money window exists is ignored, so a number being typed there is
      // not lost.
      if (!IsK(FVariant) || zov_InputEditForm_Money) return;
      MadeAndRegistered(zov_InputEditForm_Money).Show();
      return;
    default: return;
  }
}

void TStallInOutItemForm::SetUp() {
  if (!OwnRole) return;
  if (OwnRole->FCartId != 0 || OwnRole->FBoatId != 0) return Notice(GB("此地不宜摆摊"));
  if (OwnStallStands()) return Notice(GB("摊位已经摆好了"));
  // At least one item must have a price; goods without one do not count towards a stall that can
  // open.
  if (OwnRole->CountPricedStallItems() == 0) return Notice(GB("目前随身摊内无任何可供贩卖的物品"));
  Twb_Man* own = OwnMan();
  // StallRoomFree shows its own notice on failure, so there is nothing to add here.
  if (!own || !StallRoomFree(FVariant, own->GetX(), own->GetY())) return;
  if (IsK(FVariant)) {
    // K goes on to the style window and sends no set-up request from this method, while B sends it
    // directly.
    MadeAndRegistered(StallStyleForm).Open(1, 1);
    if (MenuHandler) MenuHandler->ShowForm(StallStyleForm.get());
  } else {
    // The room was tested at the man's present position, so he is stopped before the request;
    // walking on would put the stall somewhere untested.
    own->StopMove();
    SendStallRequest(StallRequests(FVariant).SetUp, std::string());
  }
  CloseThis();
}

// --- Hint, input and drawing ----------------------------------------------------------

void TStallInOutItemForm::ShowRowHint(int32_t Row) {
  if (Row == FHoveredRow) return;
  FPriceLabel.clear();
  FPriceText.clear();
  // The row is stored before the range test, so leaving the list also counts once as a change and
  // hides the popup a single time.
  FHoveredRow = Row;
  if (Row < 0 || Row >= Rows || Row >= FList->FCount) {
    if (MenuHandler) MenuHandler->ShowPopup(nullptr);
    return;
  }
  const TSetItemPriceForm* prices = SetItemPriceForm(FVariant);
  const TSetHawkString* sign = SetHawkString(FVariant);
  // While the price or sign window is up, the information panel must not appear over it; the texts
  // have already been cleared.
  if ((prices && prices->FVisible) || (sign && sign->FVisible)) return;
  const TStallEntry& copy = FRows[size_t(Row)];
  ShowStallItemInfo(copy, FList->ScreenRect().Left - 150, MenuHandler ? MenuHandler->FMouseY : FTop);
  FPriceText = StallPriceText(copy);
  if (!FPriceText.empty()) FPriceLabel = GB("单价=");
}

void TStallInOutItemForm::MouseDown(uint8_t, int32_t X, int32_t Y) {
  // The labels are plain rectangles and not child controls, so presses are sorted here. This must
  // agree with what PaintAndHitTest draws: pack up alone while a stall stands, otherwise the first
  // three and K's cash label.
  if (StallStands()) {
    if (FLabels[3].Contains(X, Y)) RunAction(3);
    return;
  }
  for (int32_t i = 0; i < 3; ++i)
    if (FLabels[size_t(i)].Contains(X, Y)) return RunAction(i);
  if (IsK(FVariant) && WithdrawLabel().Contains(X, Y)) RunAction(5);
}

void TStallInOutItemForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  FGrid->Paint();
  // The number counts rows, that is kinds of item, and not pieces.
  StallText(*this, 325, 340, GreenText, GB("目前已存放") + std::to_string(FList->FCount) + GB("种物品"));
  StallText(*this, 105, 30, TitleColour, GB("身上"), 2);
  StallText(*this, 325, 30, TitleColour, GB("随身摊"), 2);
  StallText(*this, 270, 60, PricedRowColour, GB("红字-已设定价格可以贩卖"));
  StallText(*this, 280, 290, WhiteText, FPriceLabel);
  StallText(*this, 280, 310, WhiteText, FPriceText);
}

namespace {

void DrawActionLabel(const TRect& Label, const std::string& Text, const Twb_MenuHandler& Handler) {
  // The highlight is worked out from the mouse position in each frame, since a rectangle gets no
  // hover of its own.
  const bool inside = Label.Contains(Handler.FMouseX, Handler.FMouseY);
  if (inside) FillControlRect(Label, HoverBack);
  DrawControlText(0, Label.Left, Label.Top, 0, inside ? HoverText : LabelText, 0, 500, 20, Text, true);
}

}  // namespace

void TStallInOutItemForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  const bool stands = StallStands();
  // The comparison picks the labels: with a stall standing it is true for label 3 alone, without
  // one for 0 to 2.
  for (int32_t i = 0; i < 4; ++i)
    if (stands == (i == 3)) DrawActionLabel(FLabels[size_t(i)], GB(ActionTexts[i]), Handler);
  if (IsK(FVariant)) {
    if (!stands) DrawActionLabel(WithdrawLabel(), GB("提领金钱"), Handler);
    // The money line is drawn for K whether or not the stall stands, and shows 0 while there is no
    // ControlForm.
    DrawControlText(0, 330, 420, 0, PricedRowColour, 0, 500, 20,
                    GB("摊位内金额:") + std::to_string(ControlForm ? ControlForm->FStallMoney : 0), true);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
