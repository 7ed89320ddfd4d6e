// The bank visit: the money services, the account message and its stored
// stacks, the storage fee and the answers of the item moves.
#include "trade/bank.h"

#include <algorithm>
#include <cstdio>

#include "chat/notice.h"
#include "chat/wb_noteform.h"
#include "engine/CommonUtils.h"
#include "engine/wb_bounded.h"
#include "scene/talk_form.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/locale_compare.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "items/item_transfer.h"
#include "ui/dorv_textinput.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

// Runs a bank visit from the player's choice to the server's answer. A service prompts for an
// amount, name or count, checks it locally and sends a request; the answer handlers then set the
// money, the stored stacks or the fee and show the outcome. The visit's state sits in
// VW_BankHandle and in the globals beside it, and the handle's constructor and destructor make and
// let go the two bank windows. The account message must be read before stacks are shown or taken,
// because list rows are indexes into FStacks. DropBankHandle destroys the handle, so a member that
// calls it must touch nothing of its own afterwards.
std::unique_ptr<TVW_BankHandle> VW_BankHandle;
std::unique_ptr<TVW_BankReciveObjForm> VW_BankReciveObjForm;
std::unique_ptr<TVW_BankItemForm> VW_BankItemForm;
int32_t BankBalance = 0;
int32_t BankPieceCount = 0;
int32_t BankFee = 0;
bool BankClickLeft = false;
int32_t BankQuantityLimit = 0;

namespace {

constexpr uint16_t PortableBankBags[] = {48012, 48015};
// The medicine chest item: storing it empties the chest's counts.
constexpr uint16_t MedicineChestItem = 58099;
constexpr uint8_t BankChatKind = 10, RemitChatKind = 12;
constexpr size_t TakenLineBytes = 87;

void HideTalk() {
  if (TalkForm) TalkForm->FVisible = false;
}

// A window the handle made: it may be freed while one of its own presses
// runs, so it leaves the manager now and goes at the next flush.
template <class Form>
void LetGo(std::unique_ptr<Form>& Slot) {
  if (!Slot) return;
  // Without a menu handler there is no later flush to wait for, so the window is freed at once.
  if (!MenuHandler) return Slot.reset();
  MenuHandler->SetModal(false, Slot.get());
  // release() empties the slot before the window itself is gone, so code that tests the global
  // pointer sees no window from here on.
  MenuHandler->DisposeForm(Slot.release());
}

// The key text of a stored stack: id, durability, charges and count,
// separated by one, two and three at-signs.
std::string StackKey(uint16_t Id, uint16_t Durability, uint8_t Charges, uint16_t Count) {
  // The differing separators belong to the sort text, not just to the parsing. Id 12, durability
  // 300, charges 5 and count 7 give "12@300@@5@@@7".
  return std::to_string(Id) + "@" + std::to_string(Durability) + "@@" + std::to_string(Charges) + "@@@" +
         std::to_string(Count);
}

// Reverses StackKey. It expects nothing but digits and at-signs, since other characters would be
// added into the number as if they were digits.
TVW_BankHandle::TStack StackOfKey(const std::string& Key) {
  int32_t fields[4] = {};
  size_t field = 0;
  for (size_t i = 0; i < Key.size() && field < 4; ++i) {
    if (Key[i] == '@') {
      // The field advances at the last at-sign of a run, so one, two or three of them count as one
      // separator. In "12@300@@5@@@7" the fields become 12, 300, 5 and 7.
      if (i + 1 < Key.size() && Key[i + 1] != '@') ++field;
      continue;
    }
    fields[field] = fields[field] * 10 + (Key[i] - '0');
  }
  TVW_BankHandle::TStack stack;
  stack.ItemId = uint16_t(fields[0]);
  stack.Durability = uint16_t(fields[1]);
  stack.Charges = uint8_t(fields[2]);
  stack.Count = fields[3];
  return stack;
}

// Fee is the total for all pieces, not the fee per piece, and is 64 bits wide so that the caller's
// product fits.
std::string StoreQuestion(const std::string& Name, int64_t Fee) {
  return Name + " " + GB("此物品储存的费用共要") + std::to_string(Fee) + GB("元") + GB("请问您愿意储存吗");
}

}  // namespace

// --- Handle ---------------------------------------------------------------------------

TVW_BankHandle::TVW_BankHandle() {
  VW_BankReciveObjForm = std::make_unique<TVW_BankReciveObjForm>();
  VW_BankItemForm = std::make_unique<TVW_BankItemForm>();
  VW_BankItemForm->UpdateScrollRanges();
  FClickStart = TickClock.Peek();
  BankClickLeft = false;
}

TVW_BankHandle::~TVW_BankHandle() {
  LetGo(VW_BankReciveObjForm);
  LetGo(VW_BankItemForm);
}

// Making the handle also makes both windows, so a caller may count on them right after this call.
TVW_BankHandle& GetBankHandle() {
  if (!VW_BankHandle) VW_BankHandle = std::make_unique<TVW_BankHandle>();
  return *VW_BankHandle;
}

void DropBankHandle() { VW_BankHandle.reset(); }

bool HasPortableBankBag() {
  if (!OwnRole) return false;
  const TBagSlot* bag = OwnRole->GetBag(3);
  // Bags are numbered from 1 but FBagTop is indexed from 0, so bag 3 goes with FBagTop[2].
  // BagPlaces caps the walk should the top exceed the array.
  for (int32_t slot = 0; slot < OwnRole->FBagTop[2] && slot < Twb_Role::BagPlaces; ++slot)
    for (uint16_t id : PortableBankBags)
      if (uint16_t(bag[slot].ItemId) == id) return true;
  return false;
}

// Callers run this after their local checks and just before sending, so an amount refused here
// costs no charge.
void UsePortableBankCharge() {
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (own && own->FBankItemOn && OwnRole) OwnRole->UseSlotItem(3, own->FBankItemSlot, 0);
}

void TVW_BankHandle::AskDeposit() {
  HideTalk();
  // The callback holds a bare this. FLife, which ends with the handle, is passed along as the
  // dialog's owner.
  if (TextInputForm)
    TextInputForm->ShowTextInput(GB("请输入存款金额"),
                                 [this](bool OK, const std::string& Text) { DepositEntered(OK, Text); },
                                 TDialogOwner(FLife));
}

void TVW_BankHandle::DepositEntered(bool OK, const std::string& Text) {
  int32_t amount = 0;
  // Text that is no decimal number, and a negative amount, send nothing.
  if (!OK || !TryDecimalToInt(Text, amount) || amount < 0 || !OwnRole) return;
  // The cast cannot turn a negative into a huge sum, as negatives have returned above. An amount
  // of 0 passes and is sent.
  if (OwnRole->FMoney >= uint32_t(amount)) {
    UsePortableBankCharge();
    // The kinds sent are 0 deposit, 1 withdrawal and 2 remittance; OnBankMoney reads the same
    // numbers in the answer.
    if (MsgSender) MsgSender->SendBankMoney(0, amount);
    return;
  }
  Notice("您的钱不够喔");
  DropBankHandle();
}

void TVW_BankHandle::AskWithdraw() {
  HideTalk();
  if (TextInputForm)
    TextInputForm->ShowTextInput(GB("请输入金额 1..") + std::to_string(BankBalance),
                                 [this](bool OK, const std::string& Text) { WithdrawEntered(OK, Text); },
                                 TDialogOwner(FLife));
}

void TVW_BankHandle::WithdrawEntered(bool OK, const std::string& Text) {
  int32_t amount = 0;
  if (!OK || !TryDecimalToInt(Text, amount)) return;
  // BankBalance comes from the last account message, which is why the withdrawal prompt opens from
  // OnBankAccount and not before it.
  if (amount > BankBalance) {
    Notice("您的存款不足");
    return DropBankHandle();
  }
  // An amount of 0 or below is sent as typed: the server decides.
  UsePortableBankCharge();
  if (MsgSender) MsgSender->SendBankMoney(1, amount);
}

void TVW_BankHandle::AskRemitName() {
  Dorv_TextInputForm = std::make_unique<TDorv_TextInputForm>(2);
  if (MenuHandler) MenuHandler->AddForm(Dorv_TextInputForm.get());
  Dorv_TextInputForm->ShowInput(GB("请输入对方姓名"),
                                [this](bool OK, const std::string& Text) { RemitNameEntered(OK, Text); },
                                TDialogOwner(FLife));
}

void TVW_BankHandle::RemitNameEntered(bool OK, const std::string& Text) {
  if (!OK) return;
  // The name has to outlast this callback: it is sent only with the amount, which a second dialog
  // asks for.
  FRemitName = Text;
  if (Text.empty()) return Notice("姓名不可为空白");
  if (TextInputForm)
    TextInputForm->ShowNumberInput(GB("请输入汇款金额"), 0,
                                   [this](bool Answer, int32_t Amount) { RemitAmountEntered(Answer, Amount); },
                                   TDialogOwner(FLife));
}

void TVW_BankHandle::RemitAmountEntered(bool OK, int32_t Amount) {
  // The number input answers -1 for no number: that and 0 send nothing (a
  // -1 let through would go out as 0xFFFFFFFF).
  if (!OK || Amount <= 0 || !OwnRole) return;
  // Too little money keeps the handle here, whereas DepositEntered drops it.
  if (OwnRole->FMoney < uint32_t(Amount)) return Notice("您的钱不够喔");
  UsePortableBankCharge();
  if (MsgSender) MsgSender->SendBankMoneyWithText(2, Amount, FRemitName);
}

void TVW_BankHandle::OpenItemWindow() {
  if (!VW_BankItemForm || !MenuHandler) return;
  // The window may still be registered from an earlier opening, so it is added only when missing,
  // and before it takes the focus and the modal state.
  if (!MenuHandler->IsRegistered(VW_BankItemForm.get())) MenuHandler->AddForm(VW_BankItemForm.get());
  VW_BankItemForm->SetVisible(true);
  MenuHandler->FocusControl(VW_BankItemForm.get());
  MenuHandler->SetModal(true, VW_BankItemForm.get());
  HideTalk();
}

// Replaces the balance and the stacks with the message's. Each 7-byte record becomes a key text,
// the texts are sorted and equal ones merged, and the survivors are parsed back into FStacks.
void TVW_BankHandle::ReadAccount(const std::string& Body) {
  if (VW_BankReciveObjForm) VW_BankReciveObjForm->FList->Clear();
  BankBalance = BodyInt32(Body, 0);
  std::vector<std::string> keys;
  const size_t n = BodyRecords(Body, 4, 7);
  keys.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    // Records follow the 4-byte balance: the first starts at byte 4, the second at 11, the third
    // at 18.
    const size_t at = 4 + 7 * i;
    keys.push_back(StackKey(BodyWord(Body, at), BodyWord(Body, at + 2), BodyByte(Body, at + 4), BodyWord(Body, at + 5)));
  }
  LocaleSortUnique(keys);
  // More stacks than the table holds: the first ones in list order stay.
  FStackCount = int32_t(std::min(keys.size(), size_t(StackLimit)));
  // Counted afresh from the kept stacks only, so records merged or cut off above do not add to it.
  BankPieceCount = 0;
  for (int32_t i = 0; i < FStackCount; ++i) {
    FStacks[size_t(i)] = StackOfKey(keys[size_t(i)]);
    BankPieceCount += FStacks[size_t(i)].Count;
  }
}

void TVW_BankHandle::ShowStoredItems() {
  if (!VW_BankReciveObjForm) return;
  TVW_BankReciveObjForm& window = *VW_BankReciveObjForm;
  window.FList->Clear();
  if (BankPieceCount == 0) return Notice("您没有任何物品");
  // Each stack adds exactly one line, in order, so a list row is also its index in FStacks.
  // Skipping a stack here would make TakeOne and TakeCountEntered take the wrong one.
  for (int32_t i = 0; i < FStackCount && i < StackLimit; ++i) {
    const TStack& stack = FStacks[size_t(i)];
    char row[96];
    // The padding counts bytes, and a Chinese character takes two in GB: a name of four characters
    // fills 8 bytes and gets 7 blanks. Longer rows are cut at 95 bytes.
    std::snprintf(row, sizeof row, "%-15s X %d", ItemName(stack.ItemId).c_str(), stack.Count);
    window.FList->AddLine(row);
  }
  HideTalk();
  if (!MenuHandler) return;
  if (!MenuHandler->IsRegistered(&window)) MenuHandler->AddForm(&window);
  window.SetVisible(true);
  MenuHandler->FocusControl(&window);
  MenuHandler->SetModal(true, &window);
}

void TVW_BankHandle::TakeOne(int32_t Row) {
  if (Row < 0 || Row >= FStackCount) return;
  const TStack& stack = FStacks[size_t(Row)];
  // The cast keeps the id's 16 bits, though ids above 32767 turn negative: 58099 becomes -7437.
  if (stack.ItemId != 0 && MsgSender) MsgSender->SendBankItemMove(1, int16_t(stack.ItemId), 1, stack.Charges, stack.Durability);
}

void TVW_BankHandle::TakeCountEntered(bool OK, int32_t N) {
  // The count goes out in 16 bits: only 1..65535 is a count.
  if (OK && N >= 1 && N <= 0xFFFF && FPickedRow >= 0 && FPickedRow < FStackCount) {
    const TStack& stack = FStacks[size_t(FPickedRow)];
    if (stack.ItemId != 0) {
      UsePortableBankCharge();
      if (MsgSender) MsgSender->SendBankItemMove(1, int16_t(stack.ItemId), uint16_t(N), stack.Charges, stack.Durability);
    }
  }
  // Reached on cancel and on a bad count too, so that the list gets back its modal state and its
  // item hints in every case.
  if (VW_BankReciveObjForm && MenuHandler) MenuHandler->SetModal(true, VW_BankReciveObjForm.get());
  if (VW_BankReciveObjForm) VW_BankReciveObjForm->FList->FItemHints = true;
}

// First half of a deposit: a piece that may not be stored is refused locally and the selection
// dropped; otherwise the fee is asked for and OnStorageFee carries on.
void TVW_BankHandle::RequestStorageFee(uint16_t ItemId, uint16_t Durability, uint8_t Charges) {
  const uint8_t transferClass = ItemRow(ItemId).UseType;
  if ((GameSet && GameSet->IsUnstorableItem(false, ItemId)) || transferClass == 10 || transferClass == 11 ||
      !CanTransferItem(ItemId, 1)) {
    Notice("此物品不可储存");
    return ClearSelection();
  }
  FPendingItem = {ItemId, Durability, Charges};
  if (MsgSender) MsgSender->SendBankQuery(ItemId, Durability, Charges);
}

void TVW_BankHandle::HideStoredItems() {
  if (!VW_BankReciveObjForm) return;
  TVW_BankReciveObjForm& window = *VW_BankReciveObjForm;
  window.FList->Clear();
  // Hidden while still registered, so that its focus and modal state go
  // with it; then unregistered.
  if (MenuHandler) {
    MenuHandler->SetFormVisible(&window, false);
    MenuHandler->RemoveForm(&window);
  }
  // Also hides the window when there is no menu handler.
  window.SetVisible(false);
}

void TVW_BankHandle::CloseAll() {
  HideStoredItems();
  if (VW_BankItemForm && MenuHandler) {
    MenuHandler->SetModal(false, VW_BankItemForm.get());
    MenuHandler->RemoveForm(VW_BankItemForm.get());
    MenuHandler->HideForm(VW_BankItemForm.get());
  }
  HideTalk();
  // Must stay last, as it destroys the object this method runs on.
  DropBankHandle();
}

void StorageCountEntered(Twb_StageCtrl*, bool OK, int32_t N) {
  // The item window becomes modal again whatever the answer was, before any of the early returns.
  if (VW_BankItemForm && MenuHandler) MenuHandler->SetModal(true, VW_BankItemForm.get());
  if (!VW_BankHandle) return;
  TVW_BankHandle& bank = *VW_BankHandle;
  const std::string name = ItemName(bank.FPendingItem.ItemId);
  if (!OK || N <= 0) return bank.ClearSelection();
  if (N > BankQuantityLimit) {
    Notice(GB("您没有那么多 ") + name + GB(" 请重新输入"));
    return bank.ClearSelection();
  }
  if (OKCancelForm && VW_BankItemForm) {
    TVW_BankItemForm* window = VW_BankItemForm.get();
    // N travels as the dialog's tag and comes back to ConfirmStore as the count. The product is
    // taken in 64 bits: 255 pieces at 10000000 each make 2550000000, more than an int32 holds.
    OKCancelForm->ShowConfirm(N, StoreQuestion(name, int64_t(N) * BankFee),
                              [window](bool Answer, int32_t Tag) { window->ConfirmStore(Answer, Tag); },
                              TDialogOwner(*window));
  }
}

// --- Answers --------------------------------------------------------------------------

namespace {

// 38: [kind][amount:4][money:4], kinds 2 and 3 then the other player's name.
void OnBankMoney(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t kind = BodyByte(Body, 0);
  const int32_t amount = BodyInt32(Body, 1);
  const int32_t money = BodyInt32(Body, 5);
  // The money is the new total, not a difference, and is set for every kind, even one that shows
  // no message.
  if (OwnRole) OwnRole->FMoney = uint32_t(money);
  // The name starts after the kind byte and two 4-byte numbers, 1 + 4 + 4 = 9.
  std::string name = BodyRest(Body, 9);
  CutGbText(name, 64);
  switch (kind) {
    case 0: Notice(GB("您已经成功存入") + std::to_string(amount) + GB("元")); break;
    case 1: Notice(GB("您已经成功提出") + std::to_string(amount) + GB("元")); break;
    case 2:
      Notice(GB("你已成功汇款给") + name + "  " + std::to_string(amount) + GB("元，目前余额：") +
             std::to_string(money));
      break;
    case 3: ChatLine(GB("你收到") + name + GB("汇给你") + " " + std::to_string(amount) + GB("元"), RemitChatKind); break;
    default: break;
  }
  DropBankHandle();
}

// 40: [balance:4] then [id:2][durability:2][charges][count:2] records.
void OnBankAccount(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  // An account message that arrives after the visit has ended is ignored and makes no new handle.
  if (!VW_BankHandle) return;
  TVW_BankHandle& bank = *VW_BankHandle;
  bank.ReadAccount(Body);
  if (bank.FMode == 0) {
    if (BankBalance == 0) {
      Notice("您在钱庄没有任何存款");
      // bank refers to a destroyed object after this call; HideTalk does not use it.
      DropBankHandle();
      return HideTalk();
    }
    return bank.AskWithdraw();
  }
  if (bank.FMode != 1) return;
  if (BankPieceCount != 0) return bank.ShowStoredItems();
  Notice("您没有任何物品");
  if (VW_BankReciveObjForm && MenuHandler) {
    MenuHandler->RemoveForm(VW_BankReciveObjForm.get());
    VW_BankReciveObjForm->SetVisible(false);
  }
  if (VW_BankReciveObjForm) VW_BankReciveObjForm->FList->Clear();
}

// 136: [id:2][durability:2][charges][fee:4], the storage fee per piece.
void OnStorageFee(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  TVW_BankHandle& bank = GetBankHandle();
  // The piece named by the answer replaces the one asked about, so the question, the count prompt
  // and the name shown all follow the server's.
  bank.FPendingItem = {BodyWord(Body, 0), BodyWord(Body, 2), BodyByte(Body, 4)};
  BankFee = BodyInt32(Body, 5);
  const std::string name = ItemName(bank.FPendingItem.ItemId);
  // A left click stores one piece and goes straight to the question. A right click asks for the
  // count first, and StorageCountEntered then puts the question.
  if (BankClickLeft) {
    if (OKCancelForm && VW_BankItemForm) {
      TVW_BankItemForm* window = VW_BankItemForm.get();
      OKCancelForm->ShowConfirm(1, StoreQuestion(name, BankFee),
                                [window](bool OK, int32_t Tag) { window->ConfirmStore(OK, Tag); },
                                TDialogOwner(*window));
    }
    return;
  }
  if (TextInputForm && VW_BankItemForm) {
    Twb_StageCtrl* stage = &Stage;
    TextInputForm->ShowNumberInput(GB("您将存入") + name + GB("  请输入数量 1..") + std::to_string(BankQuantityLimit), 0,
                                   [stage](bool OK, int32_t N) { StorageCountEntered(stage, OK, N); },
                                   TDialogOwner(*VW_BankItemForm));
  }
}

// 39: [kind][id:2][durability:2][count:2][money:4], kind 0 then [charges].
void OnBankItemMoved(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t kind = BodyByte(Body, 0);
  const uint16_t id = BodyWord(Body, 1);
  const uint16_t durability = BodyWord(Body, 3);
  const uint16_t count = BodyWord(Body, 5);
  const std::string name = ItemName(id);
  if (kind == 0) {
    // The charges follow the money: 1 + 2 + 2 + 2 + 4 = 11.
    const uint8_t charges = BodyByte(Body, 11);
    if (OwnRole) {
      if (id == MedicineChestItem) OwnRole->ClearChest();
      // A piece on the shortcut bar goes when no free one is left; the
      // removal stops at the first piece the bags no longer hold.
      for (uint16_t i = 0; i < count; ++i)
        if (!OwnRole->RemoveItem(id, durability, charges, 0) &&
            !OwnRole->RemoveItem(id, durability, charges, ShortcutBarState))
          break;
    }
    ChatLine(GB("钱庄老板:您的") + name + GB("已经成功存入钱庄"), BankChatKind);
    if (OwnRole) OwnRole->FMoney = uint32_t(BodyInt32(Body, 7));
    return;
  }
  if (kind != 1) return;
  // The money of a piece taken out is not used: the account follows.
  std::string line = GB("钱庄老板:您已经成功提出") + name;
  CutGbText(line, TakenLineBytes);
  ChatLine(line, BankChatKind);
  // Only the storing answer is read for charges, so a piece taken out gets the full charges of its
  // item row.
  if (OwnRole) OwnRole->AddItems(id, durability, ItemRow(id).FullCharges, 0, count);
  // The stacks are not changed here. The account answer refills them and, while FMode is 1, shows
  // the list again or closes it when nothing is left.
  if (MsgSender) MsgSender->RequestBankAccount();
}

}  // namespace

namespace {

void BankServiceNotice(const char* Text) {
  if (NoteForm) NoteForm->AddNotice(GB(Text), 0);
}

// Message 185's rows of the strongbox and the porter windows.
void RecvSafeBoxApply(Twb_StageCtrl&, uint8_t, const std::string&) {
  if (!OwnRole) return;
  // Exactly 3000000 is enough; 2999999 is refused.
  if (OwnRole->FMoney <= 2999999) return BankServiceNotice("你的金钱不足 申请保险箱需要300万");
  if (!Pelk_ApplyStrongBox) {
    Pelk_ApplyStrongBox = std::make_unique<Tpelk_ApplyStrongBox>();
    if (MenuHandler) MenuHandler->AddForm(Pelk_ApplyStrongBox.get());
  }
  Pelk_ApplyStrongBox->Open(0);
}

// 37: [code:2][fee:4], the storage fee of one item, for the porter window.
void RecvPorterFee(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  // The item code starts at byte 1, after one leading byte, and the fee at byte 3. With no porter
  // window the answer is dropped.
  if (Pelk_SaveStuffForm) Pelk_SaveStuffForm->FeeAnswered(BodyWord(Body, 1), BodyInt32(Body, 3));
}

void RecvPorterOpen(Twb_StageCtrl&, uint8_t, const std::string&) {
  if (!Pelk_SaveStuffForm) {
    Pelk_SaveStuffForm = std::make_unique<Tpelk_SaveStuffForm>();
    if (MenuHandler) MenuHandler->AddForm(Pelk_SaveStuffForm.get());
  }
  // The window is made once and reused; mode 0 picks pieces for the safe-deposit box, not for the
  // porter to carry.
  Pelk_SaveStuffForm->Open(0);
}

}  // namespace

void Trade::RegisterBankHandlers(ReceiveTable& Table) {
  // The services message's sub-codes the social folder splits.
  SubcodeTable& services = Table.Subcodes(185);
  services.Register(34, 34, "RecvSafeBoxApply", RecvSafeBoxApply);
  services.Register(37, 37, "RecvPorterFee", RecvPorterFee);
  // This 40 is a sub-code of message 185 and does not clash with message 40, the account,
  // registered below.
  services.Register(40, 40, "RecvPorterOpen", RecvPorterOpen);
  Table.Register(38, "OnBankMoney", OnBankMoney);
  Table.Register(39, "OnBankItemMoved", OnBankItemMoved);
  Table.Register(40, "OnBankAccount", OnBankAccount);
  Table.Register(136, "OnStorageFee", OnStorageFee);
}
