/*
 * Turns the sub-codes of message 174 into window openings, notices and changes to the own role's
 * money, spouse and partner data. A table at the end maps each sub-code to a handler, which gets
 * the whole body and reads its fields from offset 1. Player ids are looked up at the moment of
 * arrival, so a handler must cope with a player who is not known here. Windows live in one global
 * each, and a handler tests that global before making a new one. Questions with a yes or no answer
 * go through the shared confirm dialog and come back to the command form.
 */
#include "social/family/wedding_handlers.h"

#include <algorithm>
#include <string>
#include <utility>

#include "chat/notice.h"
#include "frame/wb_commandform.h"
#include "platform/ascii_text.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "scene/wb_mapctrl.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "shell/wb_game.h"
#include "social/family/wedding_booking.h"
#include "social/family/wedding_gifts.h"
#include "social/family/wedding_invitations.h"
#include "social/family/wedding_proposal.h"
#include "social/family/wedding_record.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"
#include "world/wb_player.h"

namespace {

constexpr uint32_t WedBookingDeposit = 2000;
constexpr int32_t WeddingPetKind = 52016;
// A full wedding starts the map show at step 0; the short show enters the same counter here.
constexpr int16_t WedShortShowStep = 65;
constexpr size_t WedSpouseNameMost = 16;
constexpr uint8_t WedBonusLineKind = 11;

// These values are the sub-codes on the wire, so they must stay as the server sends them.
enum : uint8_t {
  WedBookingList = 1,
  WedBooked = 2,
  WedGiftsSet = 3,
  WedInvitationsSent = 4,
  WedProposal = 5,
  WedMarried = 6,
  WedRefused = 7,
  WedInvited = 8,
  WedGiftList = 9,
  WedCard = 10,
  WedDivorceAsked = 11,
  WedDivorceAnswer = 12,
  WedShortShow = 13,
  WedSpouseName = 14,
  WedPartnerName = 15,
  WedViewList = 16,
  WedLoveQuestion = 17,
  WedIntroducerBonus = 18,
  WedBonusExchange = 19,
};

// Null means there is no player list yet or the lookup found nobody; callers test for it before
// using a name.
const Twb_Player* WeddingPlayer(int32_t Id) {
  return PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(Id)) : nullptr;
}

std::string WeddingOwnName() {
  const Twb_Man* own = OwnMan();
  return own ? own->GetName() : std::string();
}

// An open calendar wins: a second list is ignored, so a pick not yet sent is not lost. Mode 1
// comes from sub-code 1, mode 2 from sub-code 16.
void WedOpenBooking(uint8_t Mode, const std::string& Body) {
  if (Dorv_BookWedding) return;
  const std::string list = BodyRest(Body, 1);
  BodyInt32(list, 0);  // a list without its base time is dropped whole
  Dorv_BookWedding = std::make_unique<TDorv_BookWedding>();
  // The global owns the window and the menu handler gets only a raw pointer. Registration comes
  // before Load because Load already takes the focus and goes modal.
  if (MenuHandler) MenuHandler->AddForm(Dorv_BookWedding.get());
  Dorv_BookWedding->Load(Mode, list);
}

void WedOnBooked(const std::string& Body) {
  if (BodyWord(Body, 1) == 0) return Notice("预约失败");
  Notice("预约成功");
  // Leaving here skips the deposit as well as the gift window, so the shown money changes only on
  // the path that goes on to ask for gifts. There 5000 becomes 3000, while 1500 or exactly 2000
  // becomes 0.
  if (Dorv_WedGift || (CommandForm && CommandForm->FWeddingBooked == 1)) return;
  // The shown money stops at 0 rather than wrapping.
  if (OwnRole)
    OwnRole->FMoney = OwnRole->FMoney > WedBookingDeposit ? OwnRole->FMoney - WedBookingDeposit : 0;
  Notice("请提供三样礼品给婚礼当天的来宾抽奖(身上有喜帖才能抽奖)");
  Dorv_WedGift = std::make_unique<TDorv_WedGift>();
  if (MenuHandler) MenuHandler->AddForm(Dorv_WedGift.get());
  Dorv_WedGift->Open(1, std::string());
}

void WedOnGiftsSet(const std::string& Body) {
  static const char* const Results[5] = {nullptr, "设定抽奖礼品成功", "设定抽奖礼品失败", "没预约",
                                         "婚礼已经结束"};
  const uint8_t result = BodyByte(Body, 1);
  // The range test keeps the null entry 0 and anything past the table from being used; such a
  // result shows nothing.
  if (result >= 1 && result <= 4) Notice(Results[result]);
}

void WedOnInvitationsSent(const std::string& Body) {
  const uint8_t kind = BodyByte(Body, 1);
  const std::string names = BodyRest(Body, 2);
  if (kind == 1) {
    // One list at a time: an open result window is loaded again.
    if (!Dorv_RcvInvit) {
      Dorv_RcvInvit = std::make_unique<TDorv_RcvInvit>();
      if (MenuHandler) MenuHandler->AddForm(Dorv_RcvInvit.get());
    }
    return Dorv_RcvInvit->Load(names);
  }
  // Any kind other than 1 carries names that failed. They join the open result window, or without
  // one become a single general notice that leaves the names out.
  if (Dorv_RcvInvit)
    Dorv_RcvInvit->AddFailures(names);
  else
    Notice("发送喜帖失败");
}

void WedOnProposal(const std::string& Body) {
  // The proposer's id is stored before the window opens. When the proposer is not known the window
  // still opens, with an empty question.
  const int32_t id = BodyId(Body, 1);
  const Twb_Player* proposer = WeddingPlayer(id);
  const std::string question = proposer ? WeddingOwnName() + GB("，你愿意和") + proposer->GetName() +
                                              GB("白头偕老，不离不弃，携手共渡一辈子吗？")
                                        : std::string();
  if (Dorv_AskMarry) return;
  Dorv_AskMarry = std::make_unique<TDorv_AskMarry>();
  if (MenuHandler) MenuHandler->AddForm(Dorv_AskMarry.get());
  Dorv_AskMarry->FProposerId = id;
  Dorv_AskMarry->Open(question);
}

// Looks in the list of people on the map, not the player list, because the pet kind is read from
// there.
bool WithWeddingPet(int32_t Id) {
  const Twb_Man* man = wb_Mans ? wb_Mans->GetMan(wb_Mans->IndexOf(Id)) : nullptr;
  return man && man->PetKind() == WeddingPetKind;
}

void WedOnMarried(const std::string& Body) {
  const int32_t first = BodyId(Body, 1), second = BodyId(Body, 5);
  const Twb_Player* a = WeddingPlayer(first);
  const Twb_Player* b = WeddingPlayer(second);
  // Both partners must be known, otherwise neither the show nor the notice happens.
  if (!a || !b) return;
  if (MapCtrl) {
    MapCtrl->FShowStep = 0;
    MapCtrl->FShowOn = 1;
    MapCtrl->FPresetFirst = 1;
  }
  Notice(GB("恭喜") + a->GetName() + GB("与") + b->GetName() + GB("结婚"));
  // The extra celebration needs just one of the two to have the wedding pet.
  if (MapCtrl && (WithWeddingPet(first) || WithWeddingPet(second))) MapCtrl->FCelebrationOn = 1;
}

void WedOnRefused(const std::string& Body) {
  // Two four-byte ids at offsets 1 and 5 put the free text at 9.
  const Twb_Player* a = WeddingPlayer(BodyId(Body, 1));
  const Twb_Player* b = WeddingPlayer(BodyId(Body, 5));
  const std::string text = BodyRest(Body, 9);
  if (a && b) Notice(a->GetName() + GB("与") + b->GetName() + GB("拒绝结成连理，") + text);
}

void WedOnInvited(const std::string& Body) {
  const int32_t id = BodyId(Body, 1);
  BodyWord(Body, 5);
  BodyWord(Body, 7);
  if (const Twb_Player* sender = WeddingPlayer(id)) Notice(sender->GetName() + GB("寄喜帖给你"));
}

void WedOnGiftList(const std::string& Body) {
  // An open gift window keeps its contents, whichever mode it was opened in; the list is then
  // dropped.
  if (Dorv_WedGift) return;
  Dorv_WedGift = std::make_unique<TDorv_WedGift>();
  if (MenuHandler) MenuHandler->AddForm(Dorv_WedGift.get());
  Dorv_WedGift->Open(2, BodyRest(Body, 1));
}

void WedOnCard(const std::string& Body) {
  if (Dorv_ReadInvit) return;
  const std::string record = BodyBytes(Body, 1, TWeddingRecord::Size);
  Dorv_ReadInvit = std::make_unique<TDorv_ReadInvit>();
  if (MenuHandler) MenuHandler->AddForm(Dorv_ReadInvit.get());
  Dorv_ReadInvit->Load(record);
}

// The spouse asks for a divorce; the command menu answers.
void WedOnDivorceRequest(const std::string& Body) {
  const int32_t id = BodyInt32(Body, 1);
  const Twb_Player* player = WeddingPlayer(id);
  if (!player || !OKCancelForm || !CommandForm) return;
  Twb_CommandForm* menu = CommandForm.get();
  // The callback holds a raw pointer to the command form, so it may run only while that form
  // exists; the last argument names the form as the dialog's owner.
  OKCancelForm->ShowConfirm(
      id, player->GetName() + GB("提出离婚的要求，你答应吗？"),
      [menu](bool OK, int32_t Requester) { menu->DivorceRequestAnswered(OK, Requester); },
      TDialogOwner(*menu));
}

void WedOnDivorceAnswer(const std::string& Body) {
  const int32_t first = BodyId(Body, 1), second = BodyId(Body, 5);
  const uint8_t result = BodyByte(Body, 9);
  // Done before the players are looked up, so a partner who is not known here stops only the
  // notice.
  if (result == 1 && OwnRole) OwnRole->FSpouseName.clear();
  const Twb_Player* a = WeddingPlayer(first);
  const Twb_Player* b = WeddingPlayer(second);
  if (!a || !b) return;
  if (result == 1)
    Notice(a->GetName() + GB("与") + b->GetName() + GB("同意离婚"));
  else
    Notice("不同意离婚");
}

void WedOnShortShow() {
  if (!MapCtrl) return;
  MapCtrl->FShowStep = WedShortShowStep;
  MapCtrl->FShowOn = 1;
}

void WedOnNameOfPair(const std::string& Body, bool Spouse) {
  if (!OwnRole) return;
  // The limit counts bytes: 16 hold eight two-byte GB characters.
  const std::string name = BodyRest(Body, 1).substr(0, WedSpouseNameMost);
  (Spouse ? OwnRole->FSpouseName : OwnRole->FPartnerName) = name;
  // A blank name means there is no such person, so the matching id is zeroed too; any other name
  // leaves the id alone.
  if (Trim(name).empty()) (Spouse ? OwnRole->FSpouseId : OwnRole->FPartnerId) = 0;
}

// Whether one would die for love; the command menu answers.
void WedOnLoveQuestion(const std::string& Body) {
  // The player only has to be known; the id is not passed on, and the dialog gets 0 instead.
  if (!WeddingPlayer(BodyInt32(Body, 1)) || !OKCancelForm || !CommandForm) return;
  Twb_CommandForm* menu = CommandForm.get();
  OKCancelForm->ShowConfirm(
      0, GB("你是否肯为了爱你眼前的人而死？"),
      [menu](bool OK, int32_t Tag) { menu->DevotionAnswered(OK, Tag); }, TDialogOwner(*menu));
}

void WedOnIntroducerBonus(const std::string& Body) {
  const uint8_t kind = BodyByte(Body, 1);
  const int32_t first = BodyId(Body, 2), second = BodyId(Body, 6);
  const Twb_Player* a = WeddingPlayer(first);
  const Twb_Player* b = WeddingPlayer(second);
  std::string text = a ? a->GetName() + GB("推荐优质玩家") : std::string();
  // Without the second player the text is replaced whole, even if the first name was already in
  // it.
  if (!b)
    text = GB("推荐介绍人成功，对方获得回馈红利 1 点");
  else
    text += b->GetName() + GB("，获得回馈红利 1 点");
  if (kind == 1) return ChatLine(text, WedBonusLineKind, -1, false);
  const Twb_Man* own = OwnMan();
  // For other kinds only the player with the first id sees the refusal; everyone else gets
  // nothing.
  if (own && own->FId == first) Notice("你不是新玩家或尚未储值或已推荐过");
}

void WedOnBonusExchange(const std::string& Body) {
  const uint8_t result = BodyByte(Body, 1);
  const std::string points = std::to_string(BodyWord(Body, 2));
  // The remaining points are shown on failure too, since the word follows the result byte in both
  // cases.
  if (result != 1) return Notice(GB("红利点数不足，剩余红利点数：") + points);
  Notice(GB("兑换成功，剩余红利点数：") + points);
  Notice("玩家可至灯笼中的装备，点选”其它”查看及核对物品");
}

}  // namespace

void Social::RegisterWeddingHandlers(ReceiveTable& Table) {
  using TWeddingHandler = void (*)(const std::string& Body);
  static const std::pair<uint8_t, TWeddingHandler> Rows[] = {
      {WedBookingList, [](const std::string& B) { WedOpenBooking(1, B); }},
      {WedBooked, WedOnBooked},
      {WedGiftsSet, WedOnGiftsSet},
      {WedInvitationsSent, WedOnInvitationsSent},
      {WedProposal, WedOnProposal},
      {WedMarried, WedOnMarried},
      {WedRefused, WedOnRefused},
      {WedInvited, WedOnInvited},
      {WedGiftList, WedOnGiftList},
      {WedCard, WedOnCard},
      {WedDivorceAsked, WedOnDivorceRequest},
      {WedDivorceAnswer, WedOnDivorceAnswer},
      {WedShortShow, [](const std::string&) { WedOnShortShow(); }},
      {WedSpouseName, [](const std::string& B) { WedOnNameOfPair(B, true); }},
      {WedPartnerName, [](const std::string& B) { WedOnNameOfPair(B, false); }},
      {WedViewList, [](const std::string& B) { WedOpenBooking(2, B); }},
      {WedLoveQuestion, WedOnLoveQuestion},
      {WedIntroducerBonus, WedOnIntroducerBonus},
      {WedBonusExchange, WedOnBonusExchange},
  };
  // Sub-codes 0 and above 21 are ignored; 20 and 21, the introducer inputs
  // of the bonus window, are trade's.
  SubcodeTable& weddings = Table.Split(174, "RecvWedding");
  // Each row registers a range of one sub-code. The handler is copied into the lambda by name
  // because a structured binding cannot be captured directly before C++20.
  for (const auto& [subCode, handler] : Rows)
    weddings.Register(
        subCode, subCode, "RecvWedding",
        [handler = handler](Twb_StageCtrl&, uint8_t, const std::string& Body) { handler(Body); });
}
