// The escort agency's and the post office's flows and the job messages:
// consignment with its fee and receiver, collecting, the job menus, the job
// lists, delivering, rewards and failures.
#include "trade/jobs.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "chat/notice.h"
#include "engine/wb_bounded.h"
#include "scene/talk_form.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "shell/game_seams.h"
#include "world/pets.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "shell/tables/item_table.h"
#include "items/item_transfer.h"
#include "trade/shop.h"
#include "ui/dorv_textinput.h"
#include "ui/form_slot.h"
#include "ui/map_object.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

// Each handle carries one flow from menu to server answer, and a null pointer means that no such
// flow is open. Dialogue callbacks and message handlers look here first, so resetting a handle is
// what cancels its pending answers.
std::unique_ptr<TVW_BodyGaurdHandle> VW_BodyGaurdHandle;
std::unique_ptr<TVW_PostOfficeHandle> VW_PostOfficeHandle;

namespace {

constexpr uint16_t JobsLastItemRow = 30000;
constexpr uint8_t JobShortcutState = 20, JobWornState = 2;
constexpr int64_t LeastConsignFee = 100;
constexpr size_t MaxNameBytes = 255;

// Throws on a value below zero, so the casts to uint32_t made by the callers cannot turn a
// negative amount into a huge one.
int32_t JobAmount(const std::string& Body, size_t Offset) {
  const int32_t value = BodyInt32(Body, Offset);
  if (value < 0) throw ERangeError("negative amount");
  return value;
}

// Called before an arriving item is put in the bag, listed or removed, so a code whose table row
// is above 30000 ends the message with an exception.
void CheckJobItemRow(uint16_t Code) {
  if (GetItemRow(Code) > JobsLastItemRow) throw ERangeError("item row");
}

// The consignor's name in a goods line: 11 bytes or more are cut to 10,
// short of a character the cut would split, and marked "..".
std::string GoodsOwnerText(std::string Name) {
  if (Name.size() < 11) return Name;
  CutGbText(Name, 10);
  return Name + "..";
}

// The inventory key is allowed or blocked by the command menu's flag.
void AllowItemWindow(bool Allowed) {
  if (CommandForm) CommandForm->FItemWindowAllowed = Allowed ? 1 : 0;
}

// The dialogue window, made when first needed, as the scene's dialogues do.
Twb_TalkForm& AgencyTalk() {
  // The menus call this first and then use TalkForm directly; without the call that pointer could
  // still be null.
  if (!TalkForm) TalkForm = std::make_unique<Twb_TalkForm>();
  return *TalkForm;
}

void CloseAgencyTalk() {
  if (TalkForm) TalkForm->Close();
}

// The first piece of a group in bag 3, then bag 5.
bool FindInBags(bool (*Wanted)(uint16_t), uint16_t& Code, int16_t& Durability, uint8_t& Charges) {
  // Stops at the first match, so a piece in bag 3 wins over one in bag 5. When nothing matches, or
  // there is no own role, the three outputs keep their former values; callers must look at the
  // result before using them.
  if (!OwnRole) return false;
  for (int32_t bag : {3, 5}) {
    const int32_t top = OwnRole->BagLength(bag);
    const TBagSlot* slots = OwnRole->GetBag(bag);
    for (int32_t s = 0; s < top; ++s)
      if (slots[s].ItemId != 0 && Wanted(uint16_t(slots[s].ItemId))) {
        Code = uint16_t(slots[s].ItemId);
        Durability = int16_t(slots[s].Durability);
        Charges = slots[s].Charges;
        return true;
      }
  }
  return false;
}

// Letters belong to the post office flow, so carrying one does not count as holding an escort job
// here.
bool IsAgencyJobItem(uint16_t Code) {
  const TJobItemGroup group = JobItemGroup(Code);
  return group != TJobItemGroup::None && group != TJobItemGroup::Letter;
}

bool IsLetter(uint16_t Code) { return JobItemGroup(Code) == TJobItemGroup::Letter; }

bool IsValuableMarker(uint16_t Code) {
  return Code == TVW_BodyGaurdHandle::ValuableCart || Code == TVW_BodyGaurdHandle::ValuableGuard;
}

// A window of a flow loses the modal state and goes.
template <class Form>
void CloseFlowWindow(std::unique_ptr<Form>& Slot) {
  // An empty slot is left alone, so callers need not know whether the window was ever opened.
  if (Slot) DisposeFormSlot(Slot, Slot.get());
}

// One piece of a failed job leaves: a free one, else one on the shortcut
// bar, else a worn one, else the equipped one; false when none is held.
bool RemoveFailedJobPiece(uint16_t Code, uint16_t Durability, uint8_t Charges) {
  // The || chain stops at the first removal that succeeds, so one call takes at most one piece.
  // OwnRole must not be null here; the loop in OnJobFailed tests it before each call.
  return OwnRole->RemoveItem(Code, Durability, Charges, 0) ||
         OwnRole->RemoveItem(Code, Durability, Charges, JobShortcutState) ||
         OwnRole->RemoveItem(Code, Durability, Charges, JobWornState) ||
         OwnRole->TakeOffEquippedItem(Code, Durability, Charges);
}

// Returns 1 when both are equal, 2 when the role has more than Value and 0 when it has less. With
// Value 100 and 99 owned the result is 0, which the job checks treat as not enough.
int32_t Compare(int64_t Value, int64_t Own) {
  if (Value == Own) return 1;
  return Value < Own ? 2 : 0;
}

}  // namespace

// Values up to 1000 get an extra space in front: 1000 is written with a space before it, 1001
// without.
std::string JobLine(int32_t Value) {
  return GB("报酬") + (Value < 1001 ? " " : "") + std::to_string(Value) + " " + GB("元的工作");
}

// --- Escort handler ------------------------------------------------------------------

TVW_BodyGaurdHandle::TVW_BodyGaurdHandle(uint8_t AKind) : Kind(AKind), FLife(TDialogOwner::Token()) {}

TVW_BodyGaurdHandle::~TVW_BodyGaurdHandle() = default;

// The three lists run in parallel, one index describing one piece, so they must be cleared and
// filled together.
void TVW_BodyGaurdHandle::EmptyPieces() {
  ConsignCodes.clear();
  ConsignDurabilities.clear();
  ConsignCharges.clear();
}

// The pointer may rest on the cart itself or on the man it follows; in the second case his
// follower is taken. Without a menu handler or a cart the answer is false.
bool TVW_BodyGaurdHandle::HoveredEscortCart() {
  TMapObject* object = MenuHandler ? MenuHandler->FHovered.MapObject() : nullptr;
  const Twb_Car* cart = dynamic_cast<const Twb_Car*>(object);
  if (const Twb_Man* man = dynamic_cast<const Twb_Man*>(object); !cart && man) cart = man->FFollower.get();
  return cart && (cart->FKind == 0 || cart->FKind == 6);
}

// In the three comparisons a negative Value gives 2 without reading the role, and a missing role
// counts as owning 0, so a positive requirement is then not met.
int32_t TVW_BodyGaurdHandle::CompareBattleExp(int64_t Value) {
  return Value < 0 ? 2 : Compare(Value, OwnRole ? OwnRole->FBattleExpLow : 0);
}
int32_t TVW_BodyGaurdHandle::CompareFame(int64_t Value) {
  return Value < 0 ? 2 : Compare(Value, OwnRole ? OwnRole->FFame : 0);
}
int32_t TVW_BodyGaurdHandle::CompareWorldExp(int64_t Value) {
  return Value < 0 ? 2 : Compare(Value, OwnRole ? OwnRole->FWorldExp : 0);
}

// Mode 0 searches the bags and returns 0 for no marker, 1 for the cart marker and 2 for the guard
// marker. Mode 1 looks at the hovered object instead and returns 2 or 0. Other modes return 0.
int32_t TVW_BodyGaurdHandle::CheckValuableJob(int32_t Mode) {
  if (Mode == 1) return HoveredEscortCart() ? 2 : 0;
  if (Mode != 0) return 0;
  uint16_t code = 0;
  int16_t durability = 0;
  uint8_t charges = 0;
  if (!FindInBags(IsValuableMarker, code, durability, charges)) return 0;
  return code == ValuableGuard ? 2 : 1;
}

// A comparison result of 0 means the role falls short, so owning exactly the required amount
// passes. The first failed check shows its notice and ends the test.
bool TVW_BodyGaurdHandle::CanTakeValuableJob() {
  if (CompareBattleExp(100000) == 0) return Notice("实战经验不足100000,无法运送贵重镖"), false;
  if (CompareFame(100) == 0) return Notice("名声不足100,无法运送贵重镖"), false;
  if (CompareWorldExp(100) == 0) return Notice("江湖历练不足100,无法运送贵重镖"), false;
  if (CheckValuableJob(0) == 1) return Notice("目前没有贵重镖可供运送..."), false;
  return true;
}

// Records the found piece in the JobItem fields, which DeliverJobItem sends and OnJobReward later
// uses to remove the same piece from the bag.
bool TVW_BodyGaurdHandle::FindJobItem() {
  return FindInBags(IsAgencyJobItem, JobItemCode, JobItemDurability, JobItemCharges);
}

void TVW_BodyGaurdHandle::ShowValuableJobMenu() {
  if (FindJobItem()) return Notice("您的身上已经有打工物品");
  AgencyTalk().ClearTalk();
  TalkForm->SetSpeaker(GB("镖局老板"));
  TalkForm->SetAnswers({GB("镖局镖车"), GB("镖局护卫"), GB("取消")});
  TalkForm->SetQuestion(GB("请问您要从事甚么类型的工作"));
  // The answer may arrive after this handle is gone. The callback therefore compares the plain
  // pointer with the global before using it, and a stale answer does nothing. The other dialogue
  // callbacks of this class follow the same pattern.
  TVW_BodyGaurdHandle* self = this;
  TalkForm->OpenChoice([self](int32_t Answer) {
    if (VW_BodyGaurdHandle.get() == self) self->OnValuableJobAnswer(Answer);
    return true;
  });
}

void TVW_BodyGaurdHandle::OnValuableJobAnswer(int32_t Answer) {
  if (Answer == 0 || Answer == 1) {
    // The cart answer gives job kind 6 and the guard answer 5, the reverse of their order in the
    // menu.
    JobKind = Answer == 0 ? 6 : 5;
    if (MsgSender) MsgSender->SendEscortJobKind(JobKind);
  } else if (Answer == 2) {
    // This destroys the object the method runs on, so nothing after it may touch a member.
    VW_BodyGaurdHandle.reset();
  }
}

void TVW_BodyGaurdHandle::ShowJobMenu() {
  if (FindJobItem()) {
    Notice("您的身上已经有打工物品");
    // CloseAll can destroy this handle, so the method must return with it.
    return CloseAll();
  }
  AgencyTalk().ClearTalk();
  TalkForm->SetSpeaker(GB("镖局老板"));
  TalkForm->SetAnswers({GB("镖局包裹"), GB("镖局镖车"), GB("镖局护卫"), GB("取消")});
  TalkForm->SetQuestion(GB("请问您要从事甚么类型的工作"));
  TVW_BodyGaurdHandle* self = this;
  TalkForm->OpenChoice([self](int32_t Answer) {
    if (VW_BodyGaurdHandle.get() == self) self->OnJobMenuAnswer(Answer);
    return true;
  });
}

void TVW_BodyGaurdHandle::OnJobMenuAnswer(int32_t Answer) {
  if (Answer < 0 || Answer > 2) {
    if (Answer == 4) CloseAgencyTalk();
    return;
  }
  // Answers 0, 1 and 2 (parcel, cart, guard) become job kinds 2, 3 and 4. The kind is kept because
  // OnJobClick sends it again with the chosen reward.
  JobKind = uint8_t(Answer + 2);
  if (MsgSender) MsgSender->SendEscortJobKind(JobKind);
}

void TVW_BodyGaurdHandle::ShowJobList() {
  TVW_BodyGaurdListCanSendForm& window = MadeAndRegistered(VW_BodyGaurdListCanSendForm);
  window.ListBox->Clear();
  // One line is added for each entry of Jobs in the same order, since OnJobClick uses the clicked
  // line as an index into Jobs.
  for (int32_t value : Jobs) window.ListBox->AddLine(JobLine(value));
  CloseAgencyTalk();
  if (MenuHandler) {
    MenuHandler->ShowForm(&window);
    MenuHandler->FocusControl(&window);
    MenuHandler->SetModal(true, &window);
  }
}

void TVW_BodyGaurdHandle::OnJobClick(int32_t Line) {
  // Clicks outside the list and entries with a reward of 0 are ignored, and the window stays open
  // for another choice.
  if (Line < 0 || size_t(Line) >= Jobs.size() || Jobs[size_t(Line)] == 0) return;
  if (MsgSender) MsgSender->SendHireEntry(JobKind, Jobs[size_t(Line)]);
  // Comes after the request because it can destroy this handle, and with it JobKind and Jobs.
  CloseAll();
}

void TVW_BodyGaurdHandle::DeliverJobItem() {
  if (FindJobItem()) {
    // The handle is kept after sending: OnJobReward still needs the JobItem fields to take the
    // delivered piece out of the bag.
    if (MsgSender) MsgSender->SendEscortGoods(int16_t(JobItemCode), uint16_t(JobItemDurability), JobItemCharges);
    return;
  }
  Notice("您的身上没有打工物品");
  VW_BodyGaurdHandle.reset();
}

// Works on the global handle, and Kind picks the window to close: 1 the consignment, 2 the goods
// list, 3 the job list. Kind 4 leaves the handle alive, while the others reset it. The inventory
// key is allowed again on each path, even when no handle exists.
void TVW_BodyGaurdHandle::CloseAll() {
  if (VW_BodyGaurdReciveObjForm) VW_BodyGaurdReciveObjForm->GoodsMode = false;
  if (!VW_BodyGaurdHandle) return AllowItemWindow(true);
  switch (VW_BodyGaurdHandle->Kind) {
    case 1:
      VW_BodyGaurdHandle->EmptyPieces();
      CloseFlowWindow(VW_BodyGaurdItemForm);
      break;
    case 2: CloseFlowWindow(VW_BodyGaurdReciveObjForm); break;
    case 3: CloseFlowWindow(VW_BodyGaurdListCanSendForm); break;
    case 4: return AllowItemWindow(true);
    default: break;
  }
  VW_BodyGaurdHandle.reset();
  AllowItemWindow(true);
}

// --- Consignment ---------------------------------------------------------------------

void TVW_BodyGaurdHandle::OpenConsign() {
  EmptyPieces();
  TVW_BodyGaurdItemForm& window = MadeAndRegistered(VW_BodyGaurdItemForm);
  if (!MenuHandler) return;
  MenuHandler->ShowForm(&window);
  window.UpdateScrollRange();
  MenuHandler->FocusControl(&window);
  MenuHandler->SetModal(true, &window);
}

// Checks the clicked piece, then takes one of two ways. In click mode 1 that single piece goes
// straight to the fee question. Otherwise matching pieces are collected from the bag and the
// player is asked how many to send, with OnCountAnswer going on from there.
void TVW_BodyGaurdHandle::SelectPiece(int32_t Bag, uint16_t Code, uint16_t Durability, uint8_t Charges) {
  if (!CanTransferItem(Code, 0)) return Notice("此物品不可托送");
  PieceCode = Code;
  PieceDurability = int16_t(Durability);
  // CheckItemActivated shows its own notice, so a switched-on item is refused here without another
  // one.
  if (CheckItemActivated(Code, Durability, Charges)) return;
  if (ClickMode == 1) {
    Count = 1;
    EmptyPieces();
    InsertConsignPiece(Code, Durability, Charges);
    return ConfirmConsign();
  }
  CollectPieces(Bag);
  if (!TextInputForm) return;
  TVW_BodyGaurdHandle* self = this;
  TextInputForm->ShowNumberInput(GB("请输入要托") + ItemName(Code) + GB("的数量") + "1-" + std::to_string(Count), 0,
                                 [self](bool OK, int32_t N) {
                                   if (VW_BodyGaurdHandle.get() == self) self->OnCountAnswer(OK, N);
                                 },
                                 TDialogOwner(FLife));
}

void TVW_BodyGaurdHandle::InsertConsignPiece(uint16_t Code, uint16_t Durability, uint8_t Charges) {
  // Pieces beyond MaxPieces are dropped without a notice.
  if (ConsignCodes.size() >= MaxPieces) return;
  // Pieces of fewer charges than the first go in front; the others behind
  // it, so that equal charges stand together for the requests.
  size_t at = ConsignCodes.size();
  // Charges arriving as 5, 3, 5, 3 build up as 5, then 3 5, then 3 5 5, then 3 3 5 5. The front
  // piece thus has the fewest charges of the list.
  if (!ConsignCodes.empty()) at = Charges < ConsignCharges.front() ? 0 : 1;
  ConsignCodes.insert(ConsignCodes.begin() + ptrdiff_t(at), Code);
  ConsignDurabilities.insert(ConsignDurabilities.begin() + ptrdiff_t(at), Durability);
  ConsignCharges.insert(ConsignCharges.begin() + ptrdiff_t(at), Charges);
}

// Gathers the pieces that share code and durability with the clicked one. Charges may differ,
// which is why SendConsign has to split them into runs.
void TVW_BodyGaurdHandle::CollectPieces(int32_t Bag) {
  EmptyPieces();
  if (!OwnRole || Bag < 1 || Bag > 4) return;
  const int32_t top = OwnRole->BagLength(Bag);
  const TBagSlot* slots = OwnRole->GetBag(Bag);
  for (int32_t s = 0; s < top; ++s)
    if (uint16_t(slots[s].ItemId) == PieceCode && int16_t(slots[s].Durability) == PieceDurability)
      InsertConsignPiece(PieceCode, slots[s].Durability, slots[s].Charges);
  // Capped before the cast, since a plain cast to uint8_t would turn 300 pieces into 44.
  Count = uint8_t(std::min(ConsignCodes.size(), size_t(255)));
}

void TVW_BodyGaurdHandle::OnCountAnswer(bool OK, int32_t Answer) {
  // The item window gets the modal state back first, whatever the answer, because the player may
  // return to it after a cancelled or zero count.
  if (VW_BodyGaurdItemForm && MenuHandler) MenuHandler->SetModal(true, VW_BodyGaurdItemForm.get());
  if (!OK) return EmptyPieces();
  if (Answer < 1) return;
  // Asking for more than was collected sends what there is: 20 asked with 8 held becomes 8.
  Count = uint8_t(std::min(Answer, int32_t(Count)));
  ConfirmConsign();
}

int64_t TVW_BodyGaurdHandle::ConsignFee() const {
  const int64_t value = ItemRow(PieceCode).Price;
  // Five percent of the price, rounded down, with a least fee of 100 for each piece before
  // multiplying by the count. A price of 3990 gives 199, so three pieces cost 597; a price of 1000
  // gives 50, raised to 100, so three cost 300.
  const int64_t fee = std::max(int64_t(std::trunc(double(value) * 0.05)), LeastConsignFee);
  return fee * Count;
}

void TVW_BodyGaurdHandle::ConfirmConsign() {
  const int64_t total = ConsignFee();
  // Tested before the item window is closed, so a player short of money keeps the window and can
  // choose again.
  if (!OwnRole || int64_t(OwnRole->FMoney) < total) return Notice("您的钱不够喔");
  CloseFlowWindow(VW_BodyGaurdItemForm);
  AgencyTalk().ClearTalk();
  // The agency master asks, whoever spoke last: the portable escort menu
  // comes here far from any agency.
  TalkForm->SetNpcById(AgencyMasterNpc);
  TalkForm->SetSpeaker(GB("镖局老板"));
  TalkForm->SetAnswers({GB("是"), GB("否")});
  TalkForm->SetQuestion(GB("总共要") + std::to_string(total) + GB("元") + GB("请问您愿意托镖吗?"));
  TVW_BodyGaurdHandle* self = this;
  TalkForm->OpenChoice([self](int32_t Answer) {
    if (VW_BodyGaurdHandle.get() == self) self->OnConfirmAnswer(Answer);
    return true;
  });
}

void TVW_BodyGaurdHandle::OnConfirmAnswer(int32_t Answer) {
  // Any answer but the first ends the flow, and the collected pieces go with the handle. After a
  // yes the handle must live on, as it holds the pieces until the name is entered.
  if (Answer != 0) {
    AllowItemWindow(true);
    CloseAgencyTalk();
    VW_BodyGaurdHandle.reset();
    return;
  }
  if (!Dorv_TextInputForm) {
    Dorv_TextInputForm = std::make_unique<TDorv_TextInputForm>(2);
    if (MenuHandler) MenuHandler->AddForm(Dorv_TextInputForm.get());
    TVW_BodyGaurdHandle* self = this;
    Dorv_TextInputForm->ShowInput(GB("请输入对方姓名"),
                                  [self](bool OK, const std::string& Name) {
                                    if (VW_BodyGaurdHandle.get() == self) self->OnNameAnswer(OK, Name);
                                  },
                                  TDialogOwner(FLife));
  }
  CloseAgencyTalk();
}

void TVW_BodyGaurdHandle::OnNameAnswer(bool OK, const std::string& Name) {
  // Done before the answer is looked at, so the inventory key works again whether the name was
  // given or cancelled.
  AllowItemWindow(true);
  if (!OK) {
    VW_BodyGaurdHandle.reset();
    return;
  }
  SendConsign(Name);
}

void TVW_BodyGaurdHandle::SendConsign(const std::string& Name) {
  if (Name.empty()) {
    Notice("姓名不可为空白");
    VW_BodyGaurdHandle.reset();
    return;
  }
  // The name goes behind one length byte: a longer one cannot be sent.
  if (Name.size() > MaxNameBytes || ConsignCodes.empty()) {
    VW_BodyGaurdHandle.reset();
    return;
  }
  if (TalkForm && TalkForm->FVisible) CloseAgencyTalk();
  // The confirmed count may be smaller than the number collected; the pieces at the front of the
  // lists are then the ones sent.
  const size_t n = std::min(size_t(Count), ConsignCodes.size());
  // Each request covers a run of neighbours with equal charges. Charges 3 3 5 5 make two requests
  // of two pieces, and with a count of 3 the second carries one. Code and durability are the same
  // throughout the lists, so charges alone decide a run. Equal charges that are not neighbours go
  // out in separate requests.
  for (size_t i = 0; i < n;) {
    size_t run = 1;
    while (i + run < n && ConsignCharges[i + run] == ConsignCharges[i]) ++run;
    if (MsgSender)
      MsgSender->SendEscortConsign(Name, int16_t(ConsignCodes[i]), uint16_t(ConsignDurabilities[i]),
                                   uint8_t(ConsignCharges[i]), uint8_t(run));
    i += run;
  }
  CloseAll();
}

void TVW_BodyGaurdHandle::RequestGoods() {
  if (MsgSender) MsgSender->SendEscortQuery();
  // From here on CloseAll has to close the goods window that OnEscortGoodsList opens, and Kind 2
  // selects it.
  Kind = 2;
}

// --- Post office ---------------------------------------------------------------------

TVW_PostOfficeHandle::TVW_PostOfficeHandle() { VW_PostOfficeWorkForm = std::make_unique<TVW_PostOfficeWorkForm>(); }

// The constructor makes the work window and this closes it, so resetting the handle also removes
// the window. Reset an old handle before making a new one; otherwise the old destructor would
// close the new window.
TVW_PostOfficeHandle::~TVW_PostOfficeHandle() { CloseFlowWindow(VW_PostOfficeWorkForm); }

// Searches bag 3 alone, unlike the escort search, which goes on to bag 5. The Letter fields it
// fills are sent by DeliverLetter and read again by OnJobReward.
bool TVW_PostOfficeHandle::FindLetter() {
  if (!OwnRole) return false;
  const int32_t top = OwnRole->BagLength(3);
  const TBagSlot* slots = OwnRole->GetBag(3);
  for (int32_t s = 0; s < top; ++s)
    if (slots[s].ItemId != 0 && IsLetter(uint16_t(slots[s].ItemId))) {
      LetterCode = uint16_t(slots[s].ItemId);
      LetterDurability = int16_t(slots[s].Durability);
      LetterCharges = slots[s].Charges;
      return true;
    }
  return false;
}

void TVW_PostOfficeHandle::ShowJobList() {
  if (FindLetter()) return Notice("您的身上已经有打工物品");
  if (!VW_PostOfficeWorkForm) return;
  TVW_PostOfficeWorkForm& window = *VW_PostOfficeWorkForm;
  window.ListBox->Clear();
  CloseAgencyTalk();
  if (MenuHandler) {
    // The same window serves repeated lists while the handle lives, so it is registered only when
    // it is not registered yet.
    if (!MenuHandler->IsRegistered(&window)) MenuHandler->AddForm(&window);
    MenuHandler->ShowForm(&window);
  }
  for (int32_t value : Jobs) window.ListBox->AddLine(JobLine(value));
}

void TVW_PostOfficeHandle::DeliverLetter() {
  if (FindLetter()) {
    // The handle stays until the reward arrives, because OnJobReward removes the letter by these
    // fields.
    if (MsgSender) MsgSender->SendPostOfficeJob(LetterCode, uint16_t(LetterDurability), LetterCharges);
    return;
  }
  Notice("您的身上没有打工物品");
  VW_PostOfficeHandle.reset();
}

// --- Messages ------------------------------------------------------------------------

namespace {

// Reads five bytes: the code at 0, the durability at 2 and the charges at 4. The row check stands
// before AddItem so that a bad code never reaches the bag.
void JobItemArrived(const std::string& Body) {
  const uint16_t code = BodyWord(Body, 0), durability = BodyWord(Body, 2);
  const uint8_t charges = BodyByte(Body, 4);
  CheckJobItemRow(code);
  if (OwnRole) OwnRole->AddItem(code, durability, charges, 0);
}

void JobItemNotice(uint16_t Code) { Notice(GB("获得打工物品") + ItemRow(Code).Description.Text()); }

}  // namespace

void OnWorkItemGot(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  JobItemArrived(Body);
  JobItemNotice(BodyWord(Body, 0));
}

void OnJobItemGot(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  JobItemArrived(Body);
  const int32_t money = JobAmount(Body, 5);
  // The message carries the new total, not the sum gained or paid, so it replaces the role's
  // money.
  if (OwnRole) OwnRole->FMoney = uint32_t(money);
  VW_BodyGaurdHandle.reset();
  JobItemNotice(BodyWord(Body, 0));
}

void OnJobReward(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  // All three amounts are read first, so a negative one throws before a window, bag or total has
  // changed.
  const int32_t money = JobAmount(Body, 0), worldExp = JobAmount(Body, 4), fame = JobAmount(Body, 8);
  CloseAgencyTalk();
  if (VW_BodyGaurdHandle) {
    // The piece's description lives in the handle, so the removal must come before the reset. The
    // post office part below keeps the same order.
    if (OwnRole)
      OwnRole->RemoveItem(VW_BodyGaurdHandle->JobItemCode, uint16_t(VW_BodyGaurdHandle->JobItemDurability),
                          VW_BodyGaurdHandle->JobItemCharges, 0);
    VW_BodyGaurdHandle.reset();
  }
  if (VW_PostOfficeHandle) {
    if (OwnRole)
      OwnRole->RemoveItem(VW_PostOfficeHandle->LetterCode, uint16_t(VW_PostOfficeHandle->LetterDurability),
                          VW_PostOfficeHandle->LetterCharges, 0);
    VW_PostOfficeHandle.reset();
  }
  if (!OwnRole) return;
  Twb_Role& role = *OwnRole;
  // The amounts are new totals and the notices show the gain, so they must come before the
  // assignments: a total of 1500 over 1200 owned is announced as 300. The int64_t casts let a loss
  // appear as a negative number.
  Notice(GB("获得金钱") + std::to_string(int64_t(money) - int64_t(role.FMoney)));
  Notice(GB("获得江湖历练") + std::to_string(int64_t(worldExp) - int64_t(role.FWorldExp)));
  Notice(GB("获得名声") + std::to_string(int64_t(fame) - int64_t(role.FFame)));
  role.FMoney = uint32_t(money);
  role.FFame = uint32_t(fame);
  role.FWorldExp = uint32_t(worldExp);
}

void OnEscortGoodsList(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!VW_BodyGaurdHandle) return;
  TVW_BodyGaurdHandle& handle = *VW_BodyGaurdHandle;
  // A second list replaces the window of the first, so its lines always belong to the current
  // Goods.
  CloseFlowWindow(VW_BodyGaurdReciveObjForm);
  VW_BodyGaurdReciveObjForm = std::make_unique<TVW_BodyGaurdReciveObjForm>();
  TVW_BodyGaurdReciveObjForm& window = *VW_BodyGaurdReciveObjForm;
  window.GoodsMode = true;
  window.ListBox->Clear();
  handle.Goods.clear();
  size_t at = 0;
  // Stops at the end of the body or at MaxGoods entries, leaving later records unread.
  while (at < Body.size() && handle.Goods.size() < TVW_BodyGaurdHandle::MaxGoods) {
    const uint8_t n = BodyByte(Body, at);
    TVW_BodyGaurdSelfBoj goods;
    goods.Name = BodyBytes(Body, at + 1, n);
    goods.ItemCode = BodyWord(Body, at + 1 + n);
    goods.Durability = BodyWord(Body, at + 3 + n);
    goods.Charges = BodyByte(Body, at + 5 + n);
    // A record is a length byte, the name and five bytes of item data. With a four-byte name the
    // code is at 5, the durability at 7, the charges at 9, and the next record starts at 10.
    at += 6 + size_t(n);
    CheckJobItemRow(goods.ItemCode);
    handle.Goods.push_back(goods);
    std::string line = ItemName(goods.ItemCode);
    // Short item names are padded to 25 bytes so that the owners' names start in one column.
    if (line.size() < 25) line.resize(25, ' ');
    line += GoodsOwnerText(goods.Name);
    window.ListBox->AddLine(line);
  }
  CloseAgencyTalk();
  if (!MenuHandler) return;
  MenuHandler->AddForm(&window);
  MenuHandler->ShowForm(&window);
  MenuHandler->FocusControl(&window);
  MenuHandler->SetModal(true, &window);
}

void OnEscortConsigned(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = JobAmount(Body, 0);
  const uint16_t code = BodyWord(Body, 4);
  const int32_t money = JobAmount(Body, 9);
  // The money total is taken over even when the code is 0 or the player is unknown; those cases
  // skip just the notice.
  if (OwnRole) OwnRole->FMoney = uint32_t(money);
  if (code == 0 || !PlayerManager) return;
  const int index = PlayerManager->IndexOf(id);
  const Twb_Player* player = index >= 0 ? PlayerManager->GetPlayer(index) : nullptr;
  // The own name is left out, so a consignor gets no notice about goods he sent himself.
  if (player && player->GetName() != OwnManName()) Notice(player->GetName() + GB("托镖给您"));
}

void OnEscortGoodsTaken(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const size_t n = BodyRecords(Body, 0, 5);
  // Records are five bytes long: the third starts at 10, with its durability at 12 and its charges
  // at 14.
  for (size_t i = 0; i < n; ++i)
    if (OwnRole) OwnRole->AddItem(BodyWord(Body, 5 * i), BodyWord(Body, 5 * i + 2), BodyByte(Body, 5 * i + 4), 0);
  Notice("您已成功领取物品");
}

void OnJobList(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  std::vector<int32_t> values;
  const size_t n = std::min(BodyRecords(Body, 1, 4), TVW_BodyGaurdHandle::MaxJobs);
  // The first byte routes the list: 1 goes to the post office and 2 to 6 to the escort agency. A
  // list whose handle is gone is dropped before its amounts are read.
  if (sub == 1) {
    if (!VW_PostOfficeHandle) return;
    for (size_t i = 0; i < n; ++i) values.push_back(JobAmount(Body, 1 + 4 * i));
    VW_PostOfficeHandle->Jobs = std::move(values);
    return VW_PostOfficeHandle->ShowJobList();
  }
  if (sub < 2 || sub > 6 || !VW_BodyGaurdHandle) return;
  for (size_t i = 0; i < n; ++i) values.push_back(JobAmount(Body, 1 + 4 * i));
  // An empty list keeps the values shown before.
  if (!values.empty()) VW_BodyGaurdHandle->Jobs = std::move(values);
  VW_BodyGaurdHandle->ShowJobList();
}

void OnJobFailed(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  // Each six-byte record holds the code, durability, charges and, in its last byte, how many
  // pieces to remove.
  const size_t n = BodyRecords(Body, 0, 6);
  for (size_t i = 0; i < n; ++i) {
    const size_t at = 6 * i;
    const uint16_t code = BodyWord(Body, at), durability = BodyWord(Body, at + 2);
    const uint8_t charges = BodyByte(Body, at + 4), count = BodyByte(Body, at + 5);
    CheckJobItemRow(code);
    // A piece that is not there leaves the role as it was, and so would
    // every later one: the record's removals end at the first.
    for (int32_t k = 0; k < count && OwnRole; ++k)
      if (!RemoveFailedJobPiece(code, durability, charges)) break;
    // The failure notice follows from the item's group and appears once for a record, however many
    // pieces were actually removed.
    switch (JobItemGroup(code)) {
      case TJobItemGroup::Parcel: Notice("代送镖局包裹失败！", 2); break;
      case TJobItemGroup::EscortGoods: Notice("保镖失败！", 2); break;
      case TJobItemGroup::Letter: Notice("代送驿站信件失败！", 2); break;
      case TJobItemGroup::Protection: Notice("保护雇主失败！", 2); break;
      case TJobItemGroup::None: break;
    }
  }
  // Called once after all records rather than for each piece, and skipped while no handler is set.
  if (PetFodderChanged) PetFodderChanged();
}
