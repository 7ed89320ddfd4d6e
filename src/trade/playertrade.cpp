// The open trade between two players and the receive handlers of its
// messages (31 invitation, 32 item echo, 33 money echo, 34 done, 35 events).
#include "trade/playertrade.h"

#include "chat/notice.h"
#include "engine/rounding.h"
#include "shell/game_seams.h"
#include "items/ComChoose.h"
#include "items/trade_state.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "shell/tables/staff_ids.h"
#include "shell/wb_gameset.h"
#include "skills/windows/DrillWugon.h"
#include "skills/windows/StudyWugon.h"
#include "trade/shop.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/man_helpers.h"
#include "world/wb_player.h"

// Owns the open trade; a null pointer means no trade, and the handlers test for it. The window has
// its own owner, PlayerTradeItemForm, so both have to be released when a trade ends. There are two
// ways out: CancelLocal gives the own offer back, while OnTradeDone takes the partner's offer and
// lets the own one go.
std::unique_ptr<TVW_PlayerTradeHandle> PlayerTradeHandle;

namespace {

constexpr uint8_t OfferOperation = 1, WithdrawOperation = 2;
// The action that answers the finish question with no.
constexpr uint8_t FinishNo = 4, FinishYes = 3;

// Without a role the own id is 0, so any other owner in an echo is taken for the partner.
int32_t OwnId() { return OwnRole ? OwnRole->FId : 0; }

std::string TraderName(int32_t Id) {
  // Tested before the player directory, so these ids get a name even when no such player is
  // listed: 351 gives "GM351". An id unknown to both gives an empty name.
  if (TradeMasterIdRange.Contains(Id)) return "GM" + std::to_string(Id);
  if (!PlayerManager) return {};
  const int index = PlayerManager->IndexOf(Id);
  if (index < 0) return {};
  const Twb_Player* player = PlayerManager->GetPlayer(index);
  return player ? player->GetName() : std::string();
}

// The first slot of List holding the piece, -1 when none.
int32_t FindSlot(const std::array<TTradeItemSlot, TVW_PlayerTradeHandle::Slots>& List, uint16_t ItemId,
                 uint16_t Durability, uint8_t Charges) {
  for (int32_t i = 0; i < TVW_PlayerTradeHandle::Slots; ++i) {
    // The slot fields are signed and the message values are not, so the comparison goes through
    // uint16_t: item 58384 is stored as -7152 and would never match without the cast. Testing for
    // 0 first keeps an empty slot from matching. Equal pieces are interchangeable, and the first
    // one found is taken.
    const TTradeItemSlot& s = List[size_t(i)];
    if (s.ItemId != 0 && uint16_t(s.ItemId) == ItemId && uint16_t(s.Durability) == Durability &&
        s.Charges == Charges)
      return i;
  }
  return -1;
}

// Fills the first empty slot; false when all are used.
bool FillSlot(std::array<TTradeItemSlot, TVW_PlayerTradeHandle::Slots>& List, uint16_t ItemId,
              uint16_t Durability, uint8_t Charges) {
  for (TTradeItemSlot& s : List)
    if (s.ItemId == 0) {
      // The casts keep the 16 bits, so reading them back as uint16_t gives the old value.
      s = TTradeItemSlot{int16_t(ItemId), int16_t(Durability), Charges, 0};
      return true;
    }
  return false;
}

// The window goes: unregistered, hidden and freed at the next flush.
void ReleaseTradeWindow() {
  if (!PlayerTradeItemForm) return;
  if (MenuHandler) {
    MenuHandler->SetModal(false, PlayerTradeItemForm.get());
    // Modality is ended first, while the global still owns the form. release() then hands the form
    // over and empties the global at once, so later coin and point echoes no longer write to a
    // window that is waiting to be freed.
    MenuHandler->DisposeForm(PlayerTradeItemForm.release());
  } else {
    PlayerTradeItemForm.reset();
  }
}

}  // namespace

bool IsTradePossible(bool NewTrade) {
  // Without the settings the option stands at its default, on.
  if (GameSet && !GameSet->AllowTrade()) return false;
  // What counts is that these objects exist, not that they are visible.
  if (StudyWugon || DrillWugon || MirtStoreForm || ComChooseForm2) return false;
  // Only a new trade is held up by the socket window; messages of a running one pass.
  // InlayWindowOpen is a hook, and while none is installed the window counts as closed.
  return !NewTrade || !(InlayWindowOpen && InlayWindowOpen());
}

// --- The trade -------------------------------------------------------------------

TVW_PlayerTradeHandle::TVW_PlayerTradeHandle() {
  // PlayerTradeHandle is assigned only after this constructor returns, so nothing called from here
  // may expect to find the new trade through it.
  PlayerTradeItemForm = std::make_unique<TVW_PlayerTradeItemForm>();
  TVW_PlayerTradeItemForm& window = *PlayerTradeItemForm;
  window.UpdateScrollRanges();
  if (MenuHandler) {
    MenuHandler->AddForm(&window);
    window.SetVisible(true);
    MenuHandler->FocusControl(&window);
    MenuHandler->SetModal(true, &window);
  } else {
    window.SetVisible(true);
  }
  FMyName = OwnManName();
}

void TVW_PlayerTradeHandle::SetNames(int32_t Inviter, int32_t Target) {
  const std::string inviter = TraderName(Inviter), target = TraderName(Target);
  FMyName = OwnManName();
  // The partner is whichever name differs from the own one: if the inviter is this player, the
  // target is shown, otherwise the inviter.
  FPartnerName = inviter != FMyName ? inviter : target;
}

void TVW_PlayerTradeHandle::AddMyItem(uint16_t ItemId, uint16_t Durability, uint8_t Charges) {
  // The slot is filled before the bag is touched, so a thirteenth piece is ignored and stays in
  // the bag.
  if (FMyItemCount >= Slots || !FillSlot(FMyItems, ItemId, Durability, Charges)) return;
  if (OwnRole) OwnRole->RemoveItem(ItemId, Durability, Charges, 0);
  ++FMyItemCount;
}

void TVW_PlayerTradeHandle::RemoveMyItem(uint16_t ItemId, uint16_t Durability, uint8_t Charges) {
  const int32_t i = FindSlot(FMyItems, ItemId, Durability, Charges);
  if (i < 0) return;
  // Clearing leaves a gap that the next offer fills. Readers must therefore go through all slots
  // and test ItemId, not stop at the count.
  FMyItems[size_t(i)] = TTradeItemSlot{};
  --FMyItemCount;
  if (OwnRole) OwnRole->AddItem(ItemId, Durability, Charges, 0);
}

void TVW_PlayerTradeHandle::AddPartnerItem(uint16_t ItemId, uint16_t Durability, uint8_t Charges) {
  // No bag changes here: the partner's pieces reach the own bags only in ApplyPartnerOffer.
  if (FPartnerItemCount >= Slots || !FillSlot(FPartnerItems, ItemId, Durability, Charges)) return;
  ++FPartnerItemCount;
}

void TVW_PlayerTradeHandle::RemovePartnerItem(uint16_t ItemId, uint16_t Durability, uint8_t Charges) {
  const int32_t i = FindSlot(FPartnerItems, ItemId, Durability, Charges);
  if (i < 0) return;
  FPartnerItems[size_t(i)] = TTradeItemSlot{};
  --FPartnerItemCount;
}

void TVW_PlayerTradeHandle::ReturnMyItems() {
  // The slots stay filled, so a second call would add the pieces again. CancelLocal calls this
  // once and then frees the trade.
  if (!OwnRole) return;
  for (const TTradeItemSlot& s : FMyItems)
    if (s.ItemId != 0) OwnRole->AddItem(uint16_t(s.ItemId), uint16_t(s.Durability), s.Charges, s.State);
}

void TVW_PlayerTradeHandle::ApplyPartnerOffer() {
  // Only the partner's side is added, because the own pieces and money already left with their
  // echoes.
  if (!OwnRole) return;
  // Both amounts are the server's: their sum is held to what the purse holds.
  OwnRole->FMoney = ClampToUInt32(int64_t(OwnRole->FMoney) + FPartnerMoney);
  for (const TTradeItemSlot& s : FPartnerItems)
    if (s.ItemId != 0) OwnRole->AddItem(uint16_t(s.ItemId), uint16_t(s.Durability), s.Charges, 0);
}

void TVW_PlayerTradeHandle::TakeMyMoney(uint32_t Amount) {
  // With 100 in the purse, an echo of 60 leaves 40 and notes 60. Another echo of 60 is then too
  // large and changes nothing, so a cancel gives back 60 and the purse is at 100 again.
  if (!OwnRole || OwnRole->FMoney < Amount) return;
  OwnRole->FMoney -= Amount;
  FMyMoneyTaken += Amount;
}

void TVW_PlayerTradeHandle::GiveBackMyMoney() {
  if (OwnRole) OwnRole->FMoney = ClampToUInt32(int64_t(OwnRole->FMoney) + int64_t(FMyMoneyTaken));
  // Zeroed so that a second call gives nothing back.
  FMyMoneyTaken = 0;
}

// The offer goes back before anything is freed, since both amounts live in this object. When this
// is the open trade the object is gone on return, so callers must not use it afterwards.
void TVW_PlayerTradeHandle::CancelLocal() {
  GiveBackMyMoney();
  ReturnMyItems();
  ReleaseTradeWindow();
  // Last: this object goes with it.
  if (PlayerTradeHandle.get() == this) PlayerTradeHandle.reset();
}

void TVW_PlayerTradeHandle::AskFinish() {
  if (!OKCancelForm) return;
  // The callback captures nothing, because the trade can be freed while the question is still
  // open; FinishAnswer looks it up again through the globals.
  OKCancelForm->ShowConfirm(FinishQuestionTag, GB("你确认要完成此交易吗？"),
                            [](bool OK, int32_t) { FinishAnswer(OK); });
}

void TVW_PlayerTradeHandle::FinishAnswer(bool OK) {
  if (OK) {
    // A yes is only sent. The trade stays open until the server's done message arrives.
    if (MsgSender) MsgSender->SendTradeStep(FinishYes);
    if (PlayerTradeItemForm && MenuHandler) MenuHandler->SetModal(true, PlayerTradeItemForm.get());
    return;
  }
  if (MsgSender) MsgSender->SendTradeStep(FinishNo);
  // A no does not wait for the server: the own offer goes back right after the step is sent.
  if (PlayerTradeHandle) PlayerTradeHandle->CancelLocal();
}

// --- Receive handlers ---------------------------------------------------------------

void OnTradeRequest(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t inviter = BodyInt32(Body, 0), target = BodyInt32(Body, 4);
  if (IsTradePossible(true)) {
    // An open trade gives back what its echoes took before it goes.
    if (PlayerTradeHandle) PlayerTradeHandle->CancelLocal();
    PlayerTradeHandle = std::make_unique<TVW_PlayerTradeHandle>();
    PlayerTradeHandle->SetNames(inviter, target);
    return;
  }
  // The invitation was not taken, so only a notice follows: the invited player reads who asked,
  // the inviter that the other is busy.
  if (target == OwnId() && PlayerManager && PlayerManager->IndexOf(inviter) >= 0) {
    const Twb_Player* player = PlayerManager->GetPlayer(PlayerManager->IndexOf(inviter));
    if (player) Notice(player->GetName() + GB("要求进行安全交易"));
  }
  if (inviter == OwnId()) Notice(GB("对方没空进行安全交易"));
}

void OnTradeItemMessage(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!IsTradePossible()) return;
  if (Body.size() < 2 || Body[0] != 1 || Body[1] != 1) return;
  TNetCommon_Read reader;
  reader.SetBuffer(Body, 3);
  // Four bytes of owner id and one of operation.
  if (!reader.HasBytes(5)) return;
  const int32_t owner = reader.ReadInteger();
  const uint8_t operation = reader.ReadByte();
  // A piece is named by four bytes; a shorter string names none.
  const std::string piece = reader.ReadString();
  if (piece.size() < 4 || !reader.HasBytes(1)) return;
  const uint8_t charges = reader.ReadByte();
  if (!PlayerTradeHandle) return;
  // Low byte first: the bytes 0x10 0xE4 give 0xE410, which is 58384. Without the uint8_t casts a
  // char above 127 could turn negative and spoil the upper bits.
  const uint16_t id = uint16_t(uint8_t(piece[0]) | uint8_t(piece[1]) << 8);
  const uint16_t durability = uint16_t(uint8_t(piece[2]) | uint8_t(piece[3]) << 8);
  TVW_PlayerTradeHandle& trade = *PlayerTradeHandle;
  const bool own = owner == OwnId();
  // An operation other than offer or withdraw changes nothing.
  if (operation == OfferOperation) {
    if (own)
      trade.AddMyItem(id, durability, charges);
    else
      trade.AddPartnerItem(id, durability, charges);
  } else if (operation == WithdrawOperation) {
    if (own)
      trade.RemoveMyItem(id, durability, charges);
    else
      trade.RemovePartnerItem(id, durability, charges);
  }
}

void OnTradeMoney(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!IsTradePossible() || !PlayerTradeHandle) return;
  const int32_t owner = BodyInt32(Body, 0), amount = BodyInt32(Body, 4);
  // The own amount leaves the purse now; the partner's is only noted until the trade is done.
  if (owner == OwnId())
    PlayerTradeHandle->TakeMyMoney(uint32_t(amount));
  else
    PlayerTradeHandle->FPartnerMoney = uint32_t(amount);
}

void OnTradeDone(Twb_StageCtrl&, uint8_t, const std::string&) {
  if (!IsTradePossible() || !PlayerTradeHandle) return;
  // Must run before the reset, which destroys the partner's lists. The trade is not ended through
  // CancelLocal, as that would return the pieces just traded away.
  PlayerTradeHandle->ApplyPartnerOffer();
  PlayerTradeHandle.reset();
  Notice(GB("交易完成"));
  ReleaseTradeWindow();
}

void OnTradeEvent(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!IsTradePossible()) return;
  const uint8_t event = BodyByte(Body, 0);
  // Events 4 and 5 carry no actor.
  const bool byPartner = event == 4 || event == 5 ? false : BodyInt32(Body, 1) != OwnId();
  switch (event) {
    case 0:
      Notice(GB("交易取消"));
      if (!PlayerTradeHandle) return;
      PlayerTradeHandle->CancelLocal();
      Notice(GB("交易取消"));
      // The OK/Cancel dialog is shared, so it is closed only when it shows the finish question;
      // the tag tells it apart. The trade is already gone here, so if the click is answered with
      // no, FinishAnswer has nothing left to give back twice.
      if (OKCancelForm && OKCancelForm->FVisible && OKCancelForm->FAnswerMode == 1 &&
          OKCancelForm->FAnswerTag == TVW_PlayerTradeHandle::FinishQuestionTag)
        OKCancelForm->CancelClick();
      return;
    case 1:
      if (PlayerTradeHandle && byPartner) Notice(GB("对方已经确认交易"));
      return;
    case 2:
      if (!PlayerTradeHandle) return;
      PlayerTradeHandle->CancelLocal();
      Notice(GB("Server取消交易"));
      return;
    case 3:
      if (byPartner) Notice(GB("对方已经取消确认交易"));
      return;
    case 4:
      // The server starts the final question; it is not asked from the window directly.
      if (PlayerTradeHandle) PlayerTradeHandle->AskFinish();
      return;
    case 5:
      if (PlayerTradeHandle) PlayerTradeHandle->FStatusText = GB("对方已经再度确认了");
      return;
    default: return;
  }
}

void SetTradeFunCoins(int32_t Owner, uint32_t Coins) {
  // Coins and points are kept in the window, not in the trade, so they vanish with it and a cancel
  // has nothing to give back for them.
  if (!IsTradePossible() || !PlayerTradeItemForm) return;
  (Owner == OwnId() ? PlayerTradeItemForm->FMyFunCoins : PlayerTradeItemForm->FPartnerFunCoins) = Coins;
}

void SetTradePoints(int32_t Owner, uint16_t Points) {
  if (!IsTradePossible() || !PlayerTradeItemForm) return;
  (Owner == OwnId() ? PlayerTradeItemForm->FMyPoints : PlayerTradeItemForm->FPartnerPoints) = Points;
}

namespace {

// Lets code that knows only TTradeState reach the trade. The leading :: is needed in the two
// setters: the member names hide the free functions, and without it each would call itself.
class TPlayerTradeAnswers : public TTradeState {
public:
  bool PlayerTradeOpen() const override { return PlayerTradeHandle != nullptr; }
  void SetTradePoints(int32_t Owner, uint16_t Points) override { ::SetTradePoints(Owner, Points); }
  void SetTradeFunCoins(int32_t Owner, uint32_t Coins) override { ::SetTradeFunCoins(Owner, Coins); }
};

// Lives as long as the program, because its address is what gets installed.
TPlayerTradeAnswers PlayerTradeAnswers;

}  // namespace

// Without the leading :: the name would find this function itself, which takes no argument.
void Trade::InstallTradeState() { ::InstallTradeState(&PlayerTradeAnswers); }
