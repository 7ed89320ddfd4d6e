// The porter window (pieces for the porter's trips to the bank or the
// safe-deposit box, or stored in the safe-deposit box for a fee) and its
// NPC storage twin.
#include <algorithm>
#include <string>

#include "chat/notice.h"
#include "engine/wb_bounded.h"
#include "frame/dorv_form.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "items/wb_itemform.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "skills/advanced/HighLevelSkill.h"
#include "trade/bank.h"
#include "items/item_transfer.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

// Lets the player hand bag pieces to the porter, the safe-deposit box or a storage NPC. A left
// click records one piece in FPending, a right click gathers the page's matching stacks in
// FEntries, and BankClickLeft tells the later steps which it was. The porter window first asks the
// server for the fee; FeeAnswered then opens the dialogs that lead to ConfirmStore, which sends.
// The NPC window has no fee step and prompts at once. The hire itself lives in HighLevelSkill,
// which may be null, and outlasts the window.
std::unique_ptr<Tpelk_SaveStuffForm> Pelk_SaveStuffForm;
std::unique_ptr<Tzov_SaveStuffForm> Zov_SaveStuffForm;

namespace {

// Pieces in one porter trip: CellLeft rounds larger amounts down to a multiple of this, and
// ConfirmStore sends a trip only from this many pieces up.
constexpr int32_t PorterTrip = 50;
constexpr uint32_t MoneyKeptByPorter = 1000;
// The most pieces one storing offers: the counts go out in one byte.
constexpr int32_t MostOffered = 255;

std::string Word(uint16_t Value) { return Twb_MsgSender::WordToLEBytes2(Value); }

// Five bytes, low byte first: id 2001, durability 30 and charges 5 give D1 07 1E 00 05. The caller
// appends the count, one byte wide for plain box storage and two for a trip or the NPC.
std::string SavedPieceFields(const Rpelk_SavingStuff& Piece) {
  return Word(Piece.ItemId) + Word(Piece.Durability) + char(Piece.Charges);
}

int32_t PorterPlacesUsed() {
  if (!HighLevelSkill) return 0;
  int32_t used = 0;
  for (const Tpelk_HighLevelSkill::TPorterSlot& place : HighLevelSkill->FPorterSlots) used += place.ItemId != 0;
  return used;
}

// ConfirmStore fills the lowest empty place and DismissPorterState clears them together, so an
// empty first place stands for no place used.
bool FirstPorterPlaceEmpty() { return !HighLevelSkill || HighLevelSkill->FPorterSlots[0].ItemId == 0; }

// The porter's hire ends before it began: no destination, no rounds.
void ClearPorterStart() {
  if (!HighLevelSkill) return;
  HighLevelSkill->FPorterStart = 0;
  // Target 0 is what PorterHired and Carrying read as no hire. The places already filled stay as
  // they are; DismissPorterState is what empties them.
  HighLevelSkill->FPorterTarget = 0;
}

void CancelPorter() {
  if (MsgSender) MsgSender->SendCancelPorter();
}

std::string StoreFeeQuestion(const std::string& Name, int64_t Fee) {
  return Name + " " + GB("此物品储存的费用共要") + std::to_string(Fee) + GB("元") + GB("请问您愿意储存吗");
}

// The piece in a cell, or an empty slot.
TBagSlot CellPiece(const TBagPagesForm& Window, const TVW_BankItemImage& Cell) {
  const int32_t slot = Window.SlotOf(Cell);
  // A cell can stand for a place outside the bag. It then reads as an empty slot with ItemId 0,
  // which the click handlers turn away.
  if (!OwnRole || slot < 0 || slot >= Twb_Role::BagPlaces) return TBagSlot{};
  return OwnRole->GetBag(Window.FPage)[slot];
}

}  // namespace

// Target 1 is the bank and 2 the safe-deposit box, as PorterStoreChoice sets them and ConfirmStore
// reads them.
bool PorterHired() { return HighLevelSkill && HighLevelSkill->FPorterTarget != 0; }

void DismissPorterState() {
  if (!HighLevelSkill) return;
  ClearPorterStart();
  for (Tpelk_HighLevelSkill::TPorterSlot& place : HighLevelSkill->FPorterSlots) place = {};
}

void PorterStoreChoice(int32_t Row) {
  // The porter's state is the advanced skills': made when first needed.
  if (!HighLevelSkill) HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  if (Row == 1) {
    HighLevelSkill->FPorterTarget = 1;
  } else if (Row == 2) {
    // Returns before the target is touched, so an earlier choice stands and no window opens.
    if (!HighLevelSkill->FHasStrongBox) return Notice("你没有保险箱");
    HighLevelSkill->FPorterTarget = 2;
  } else {
    return;
  }
  // A window still open is used again. The global slot owns it, while MenuHandler is given a bare
  // pointer.
  if (!Pelk_SaveStuffForm) {
    Pelk_SaveStuffForm = std::make_unique<Tpelk_SaveStuffForm>();
    if (MenuHandler) MenuHandler->AddForm(Pelk_SaveStuffForm.get());
  }
  Pelk_SaveStuffForm->Open(1);
}

// --- Porter window --------------------------------------------------------------------

Tpelk_SaveStuffForm::Tpelk_SaveStuffForm() : TBagPagesForm("frm004", 625, 414, true) {
  for (TVW_BankItemImage* cell : FCells)
    cell->FOnCell = [this](TVW_BankItemImage& Cell, bool Left) {
      if (Left)
        CellLeft(Cell);
      else
        CellRight(Cell);
    };
  FCloseButton->OnMouseDown = [this] { CloseClick(); };
}

void Tpelk_SaveStuffForm::Open(int32_t Mode) {
  FPorterMode = uint8_t(Mode);
  UpdateScrollRanges();
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

// Both conditions count: a window opened in mode 1 stops carrying as soon as ClearPorterStart sets
// the target to 0.
bool Tpelk_SaveStuffForm::Carrying() const { return FPorterMode == 1 && PorterHired(); }

// True means the player has already been given the reason, so callers just return. The waist pack
// is refused only while it still holds items.
bool Tpelk_SaveStuffForm::Refused(uint16_t ItemId) {
  if (GameSet && GameSet->IsUnstorableItem(false, ItemId)) {
    Notice("此物品不可储存");
    return true;
  }
  if (ItemId == Twb_ItemForm::WaistPack && OwnRole && OwnRole->HasWaistBagItems()) {
    Notice("请先卸下霹雳腰包上的东西");
    return true;
  }
  if (ItemRow(ItemId).UseType == 10 || !CanTransferItem(ItemId, 1)) {
    Notice("此物品不可储存");
    return true;
  }
  return false;
}

// Groups the page's pieces of one id and returns how many it counted, noting the lowest charges on
// the way. Three pieces of charges 1, five of 2, two of 3 and four of 4, all of one durability,
// give four entries, 14 pieces and lowest charges 1.
int32_t Tpelk_SaveStuffForm::CollectStacks(uint16_t ItemId, int32_t Page) {
  // Each right click collects afresh, one entry per id, durability and
  // charges: entries of an earlier click or of another item never mix in.
  FEntries.clear();
  FLowestCharges = NoCharges;
  // FBagTop is indexed with Page - 1 below, so a page outside 1 to 4 must stop here.
  if (!OwnRole || Page < 1 || Page > 4) return 0;
  const TBagSlot* bag = OwnRole->GetBag(Page);
  int32_t pieces = 0;
  for (int32_t s = 0; s < OwnRole->FBagTop[Page - 1] && s < Twb_Role::BagPlaces; ++s) {
    const TBagSlot& slot = bag[s];
    if (uint16_t(slot.ItemId) != ItemId) continue;
    FLowestCharges = std::min(FLowestCharges, slot.Charges);
    auto entry = std::find_if(FEntries.begin(), FEntries.end(), [&](const Rpelk_SavingStuff& e) {
      return e.ItemId == ItemId && e.Durability == slot.Durability && e.Charges == slot.Charges;
    });
    if (entry == FEntries.end()) {
      if (FEntries.size() >= size_t(EntryLimit)) break;
      FEntries.push_back({ItemId, slot.Durability, slot.Charges, 0, 0, std::string()});
      // push_back may move the vector's storage, so the iterator is taken anew before its count is
      // raised.
      entry = FEntries.end() - 1;
    }
    ++entry->Count;
    ++pieces;
  }
  return pieces;
}

void Tpelk_SaveStuffForm::CellLeft(TVW_BankItemImage& Cell) {
  if (Carrying() && PorterPlacesUsed() > 2) return Notice("脚夫要送物品已超过上限3个物品");
  const TBagSlot piece = CellPiece(*this, Cell);
  // The mask drops the top bit of State, so a piece counts as on the shortcut bar whether or not
  // that bit is set. These pieces are passed over without a notice.
  if (piece.ItemId == 0 || (piece.State & 0x7F) == ShortcutBarState ||
      CheckItemActivated(uint16_t(piece.ItemId), piece.Durability, piece.Charges))
    return;
  FPending.ItemId = uint16_t(piece.ItemId);
  FPending.Durability = piece.Durability;
  FPending.Charges = piece.Charges;
  if (Refused(FPending.ItemId)) return;
  // Whole trips only: 137 pieces become 100, while 50 or fewer stay as they are.
  if (Carrying() && FPieces > PorterTrip) FPieces = FPieces / PorterTrip * PorterTrip;
  BankClickLeft = true;
  if (MsgSender) MsgSender->SendStrongBoxItem(FPending.ItemId, FPending.Durability, FPending.Charges);
}

void Tpelk_SaveStuffForm::CellRight(TVW_BankItemImage& Cell) {
  if (Carrying()) return;
  const TBagSlot piece = CellPiece(*this, Cell);
  if (piece.ItemId == 0 || (piece.State & 0x7F) == ShortcutBarState || Refused(uint16_t(piece.ItemId))) return;
  BankClickLeft = false;
  FPending.ItemId = uint16_t(piece.ItemId);
  // Held to 255 because EntriesPayload writes each count as one byte.
  FPieces = std::min(CollectStacks(uint16_t(piece.ItemId), FPage), MostOffered);
  // The fee is asked with the lowest charges found on the page, not with those of the piece
  // clicked.
  if (MsgSender) MsgSender->SendStrongBoxItem(uint16_t(piece.ItemId), piece.Durability, FLowestCharges);
}

// The fee is kept in FPending because the total is worked out only once a count is known. Carrying
// and a left click go straight to the confirmation; a right click asks for a number first and goes
// on through CountEntered.
void Tpelk_SaveStuffForm::FeeAnswered(uint16_t ItemId, int32_t Fee) {
  FPending.Fee = Fee;
  FPending.Name = ItemName(ItemId);
  if (Carrying()) {
    if (OKCancelForm)
      OKCancelForm->ShowConfirm(FPieces, FPending.Name + GB("请问您愿意储存吗"),
                                [this](bool OK, int32_t N) { ConfirmStore(OK, N); }, TDialogOwner(*this));
    return;
  }
  if (BankClickLeft) {
    if (OKCancelForm)
      OKCancelForm->ShowConfirm(1, StoreFeeQuestion(FPending.Name, Fee),
                                [this](bool OK, int32_t N) { ConfirmStore(OK, N); }, TDialogOwner(*this));
    return;
  }
  if (TextInputForm)
    TextInputForm->ShowNumberInput(GB("您将存入") + FPending.Name + GB("  请输入数量 1..") + std::to_string(FPieces), 0,
                                   [this](bool OK, int32_t N) { CountEntered(OK, N); }, TDialogOwner(*this));
}

void Tpelk_SaveStuffForm::CountEntered(bool OK, int32_t N) {
  // The number dialog held the modal state, so the window takes it back before any return,
  // including a cancelled or refused count.
  if (MenuHandler) MenuHandler->SetModal(true, this);
  if (!OK || N <= 0) return;
  if (N > FPieces) return Notice(GB("您没有那么多 ") + FPending.Name + GB(" 请重新输入"));
  if (OKCancelForm)
    OKCancelForm->ShowConfirm(N, StoreFeeQuestion(FPending.Name, int64_t(N) * FPending.Fee),
                              [this](bool Answer, int32_t Tag) { ConfirmStore(Answer, Tag); }, TDialogOwner(*this));
}

// Takes from the entries in the order collected until N is met: 4 wanted from entries of 3 and 5
// gives 3 and 1. An N of 0 or less gives an empty string, which ConfirmStore does not send.
std::string Tpelk_SaveStuffForm::EntriesPayload(int32_t N) const {
  std::string payload;
  int32_t wanted = N;
  for (const Rpelk_SavingStuff& entry : FEntries) {
    if (wanted <= 0) break;
    if (entry.Count == 0) continue;
    const int32_t taken = std::min(entry.Count, wanted);
    payload += SavedPieceFields(entry) + char(uint8_t(taken));
    wanted -= taken;
  }
  return payload;
}

void Tpelk_SaveStuffForm::ConfirmStore(bool OK, int32_t N) {
  if (!OK) {
    // With a piece already given to the porter, refusing another one leaves the hire and the
    // window as they are. Otherwise the refusal ends the hire and closes the window.
    if (!FirstPorterPlaceEmpty()) return;
    ClearPorterStart();
    if (HighLevelSkill && HighLevelSkill->FPorterOffered) CancelPorter();
    return Dispose();
  }
  const int64_t fee = int64_t(N) * FPending.Fee;
  const int64_t money = OwnRole ? int64_t(OwnRole->FMoney) : 0;
  if (fee > money) {
    ClearPorterStart();
    Notice("您的钱不够喔");
    CancelPorter();
    return Dispose();
  }
  if (Carrying()) {
    // A carrying porter must leave the player 1000 after the fee: 1000 in hand and a fee of 1
    // leave 999 and end the hire. Unlike the refusal above, this one keeps the window open.
    if (money - fee < int64_t(MoneyKeptByPorter)) {
      ClearPorterStart();
      Notice("您的钱不够喔");
      return CancelPorter();
    }
    const std::string payload = SavedPieceFields(FPending) + Word(uint16_t(FPieces));
    HighLevelSkill->FPorterStart = TickClock;
    for (Tpelk_HighLevelSkill::TPorterSlot& place : HighLevelSkill->FPorterSlots) {
      if (place.ItemId != 0) continue;
      // An id above 32767 turns negative here, 59201 into -6335, but stays different from 0, so
      // the place still counts as used.
      place = {int16_t(FPending.ItemId), int16_t(FPending.Durability), FPending.Charges};
      break;
    }
    if (FPieces >= PorterTrip && MsgSender) {
      if (HighLevelSkill->FPorterTarget == 1)
        MsgSender->SendBankItemMove(0, int16_t(FPending.ItemId), uint16_t(FPieces), FPending.Charges,
                                    FPending.Durability);
      else
        MsgSender->SendPorterStore(payload);
      Notice("脚夫正在帮你存放东西");
    }
    return;
  }
  const std::string payload =
      BankClickLeft ? SavedPieceFields(FPending) + char(uint8_t(std::clamp(N, 0, MostOffered))) : EntriesPayload(N);
  if (MsgSender && !payload.empty()) MsgSender->SendPorterStore(payload);
}

void Tpelk_SaveStuffForm::Dispose() {
  if (Pelk_SaveStuffForm.get() != this) return;
  if (!MenuHandler) return Pelk_SaveStuffForm.reset();
  MenuHandler->SetModal(false, this);
  // Ownership passes to MenuHandler instead of being reset on the spot, since the call may come
  // from the window's own button handler. Nothing may touch the window's members after this.
  MenuHandler->DisposeForm(Pelk_SaveStuffForm.release());
}

void Tpelk_SaveStuffForm::CloseClick() {
  BankClickLeft = false;
  if (PorterHired()) {
    // One filled place is enough for the hire to outlast the window. With none, the porter's state
    // is cleared and the server is told to cancel.
    if (!FirstPorterPlaceEmpty()) {
      Notice("脚夫运送物品设定完成 雇用成功");
    } else {
      DismissPorterState();
      CancelPorter();
      Notice("脚夫运送物品尚未设定完成 雇用失败");
    }
  }
  Dispose();
}

void Tpelk_SaveStuffForm::Paint() {
  if (FVisible) DrawMenuPicture(FPicture, FLeft, FTop, true);
}

// --- NPC storage ----------------------------------------------------------------------

void Tzov_SaveStuffForm::CellLeft(TVW_BankItemImage& Cell) {
  const TBagSlot piece = CellPiece(*this, Cell);
  if ((piece.State & 0x7F) == ShortcutBarState || piece.ItemId == 0 ||
      CheckItemActivated(uint16_t(piece.ItemId), piece.Durability, piece.Charges))
    return;
  FPending.ItemId = uint16_t(piece.ItemId);
  FPending.Durability = piece.Durability;
  FPending.Charges = piece.Charges;
  FPending.Name = ItemName(FPending.ItemId);
  if (Refused(FPending.ItemId)) return;
  BankClickLeft = true;
  // No fee is asked of the server, so the confirmation opens at once. ConfirmStore sends a single
  // piece for a left click whatever number the dialog hands back.
  if (OKCancelForm)
    OKCancelForm->ShowConfirm(FPieces, FPending.Name + GB("请问您愿意储存吗"),
                              [this](bool OK, int32_t N) { ConfirmStore(OK, N); }, TDialogOwner(*this));
}

void Tzov_SaveStuffForm::CellRight(TVW_BankItemImage& Cell) {
  // While the porter's own window is open for a hire, right clicks here do nothing.
  if (PorterHired() && Pelk_SaveStuffForm && Pelk_SaveStuffForm->FPorterMode == 1) return;
  const TBagSlot piece = CellPiece(*this, Cell);
  if ((piece.State & 0x7F) == ShortcutBarState || piece.ItemId == 0 || Refused(uint16_t(piece.ItemId))) return;
  BankClickLeft = false;
  FPieces = std::min(CollectStacks(uint16_t(piece.ItemId), FPage), MostOffered);
  FPending.Name = ItemName(uint16_t(piece.ItemId));
  std::string prompt = GB("您将存入") + FPending.Name;
  // The name is cut before the hint and number are added, so a long name cannot push the number
  // out: 72 bytes up to the name, 88 with the hint.
  CutGbText(prompt, 72);
  prompt += GB("  请输入数量 1..");
  CutGbText(prompt, 88);
  if (TextInputForm)
    TextInputForm->ShowNumberInput(prompt + std::to_string(FPieces), 0,
                                   [this](bool OK, int32_t N) { CountEntered(OK, N); }, TDialogOwner(*this));
}

void Tzov_SaveStuffForm::CountEntered(bool OK, int32_t N) {
  if (MenuHandler) MenuHandler->SetModal(true, this);
  if (!OK || N <= 0) return;
  if (N > FPieces) return Notice(GB("您没有那么多 ") + FPending.Name + GB(" 请重新输入"));
  if (OKCancelForm)
    OKCancelForm->ShowConfirm(N, FPending.Name + " " + GB("请问您愿意储存吗"),
                              [this](bool Answer, int32_t Tag) { ConfirmStore(Answer, Tag); }, TDialogOwner(*this));
}

void Tzov_SaveStuffForm::ConfirmStore(bool OK, int32_t N) {
  if (!OK) return;
  std::string entries;
  if (BankClickLeft) {
    entries = SavedPieceFields(FPending) + Word(1);
  } else {
    for (const Rpelk_SavingStuff& entry : FEntries)
      if (entry.Count != 0) entries += SavedPieceFields(entry) + Word(uint16_t(std::clamp(N, 0, MostOffered)));
  }
  if (entries.empty() || !Commute) return;
  // Without Dorv_Form the NPC byte is 0. It is added as a single char, so even a 0 stays part of
  // the message.
  const uint8_t npc = Dorv_Form ? Dorv_Form->FNpcByte : 0;
  Commute->QueueMessage(std::string("1y") + char(npc) + entries);
}

void Tzov_SaveStuffForm::CloseClick() {
  BankClickLeft = false;
  if (Zov_SaveStuffForm.get() != this) return;
  if (!MenuHandler) return Zov_SaveStuffForm.reset();
  MenuHandler->SetModal(false, this);
  MenuHandler->DisposeForm(Zov_SaveStuffForm.release());
}
