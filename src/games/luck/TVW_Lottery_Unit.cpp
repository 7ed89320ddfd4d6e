/*
 * Runs the window in which a player picks three lottery numbers, and applies the lottery messages
 * that come in. Open builds the window and registers it with MenuHandler; Submit checks the money
 * and the fields, sends the pick through MsgSender and closes the window through Cancel. The
 * message handlers work without the window: they change the money and bag of OwnRole and report
 * through NoteForm. VW_LotteryHandle owns the window and marks it as open.
 */
#include "games/luck/TVW_Lottery_Unit.h"

#include <algorithm>
#include <charconv>

#include "chat/wb_noteform.h"
#include "platform/gb_text.h"
#include "net/wb_msgsender.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/message_body.h"
#include "shell/wb_gameset.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

std::unique_ptr<TVW_LotteryHandle> VW_LotteryHandle;

namespace {

constexpr uint16_t LotteryYellow = 0xFFE0;
constexpr uint8_t LotteryChatKind = 8;
// The "字花频道" switch among the chat channel switches (channel 10).
constexpr size_t LotteryChannel = 9;
// Both ends are valid picks.
constexpr int32_t LowestNumber = 0, HighestNumber = 31;

void LotteryNotice(const char* Text) {
  if (NoteForm) NoteForm->AddNotice(GB(Text), 0);
}

// The decimal number the whole text is; false for an empty text or one
// that holds anything else.
bool ParseNumber(const std::string& Text, int32_t& Value) {
  if (Text.empty()) return false;
  const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
  // The end test refuses trailing characters: "1a" parses as 1 but stops before the a. A minus
  // sign is accepted, so "-1" passes here and fails the range check in Submit.
  return error == std::errc() && end == Text.data() + Text.size();
}

Twb_Editor* MakeField(TVW_LotteryHandle& Form, int32_t Left) {
  auto* editor = new Twb_Editor(&Form);
  editor->SetBounds(Left, 32, 30, 20);
  editor->SetFontColor(LotteryYellow);
  editor->FCaretPicture = MenuPictureNumber("crt007");
  editor->SetAlignment(0);
  // Two characters are enough for the highest number, 31.
  editor->SetMaxLength(2);
  // Any character may be typed; a text that is no number is refused at OK.
  editor->SetNumbersOnly(0);
  return editor;
}

Twb_Button* MakeButton(TVW_LotteryHandle& Form, const char* Picture, int32_t Left) {
  auto* button = new Twb_Button(&Form);
  // Simplified Chinese uses a picture of its own, such as "flw002s" in place of "flw002".
  const std::string name = IsSimplifiedChinese(false) ? std::string(Picture) + "s" : Picture;
  button->FPicture = MenuPictureNumber(name);
  button->SetBounds(Left, 70, 48, 20);
  return button;
}

}  // namespace

bool CarriesLotteryTicket() {
  if (!OwnRole) return false;
  // The count is clamped to the bag's size, so a wrong one cannot lead the loop outside FBag3.
  const int top = std::clamp(OwnRole->FBagTop[2], 0, Twb_Role::BagPlaces);
  for (int slot = 0; slot < top; ++slot)
    if (uint16_t(OwnRole->FBag3[slot].ItemId) == LotteryTicketItem) return true;
  return false;
}

// Walked from the top, so that a deletion that closed up the bag would skip
// nothing.
void DeleteLotteryTickets() {
  if (!OwnRole) return;
  const int top = std::clamp(OwnRole->FBagTop[2], 0, Twb_Role::BagPlaces);
  // DeleteSlotItem is given bag number 3, while FBagTop counts from 0 and has the same bag at
  // index 2.
  for (int slot = top - 1; slot >= 0; --slot)
    if (uint16_t(OwnRole->FBag3[slot].ItemId) == LotteryTicketItem) OwnRole->DeleteSlotItem(3, slot);
}

TVW_LotteryHandle::TVW_LotteryHandle() {
  SetBounds(350, 150, 200, 100);
  FPicture = MenuPictureNumber("flw001");
  FEdit1 = MakeField(*this, 33);
  FEdit2 = MakeField(*this, 78);
  FEdit3 = MakeField(*this, 122);
  // The three handlers form a ring: Tab in the last field returns to the first.
  FEdit1->OnTab = [this](uint16_t&, uint8_t) { FocusSecond(); };
  FEdit2->OnTab = [this](uint16_t&, uint8_t) { FocusThird(); };
  FEdit3->OnTab = [this](uint16_t&, uint8_t) { FocusFirst(); };
  FOkButton = MakeButton(*this, "flw002", 39);
  FOkButton->OnMouseDown = [this] { Submit(); };
  FCancelButton = MakeButton(*this, "flw003", 95);
  FCancelButton->OnMouseDown = [this] { Cancel(); };
  FPromptLabel = new Twb_FixedLabel(this);
  FPromptLabel->SetBounds(20, 55, 200, 15);
  FPromptLabel->SetFontColor(LotteryYellow);
  FPromptLabel->SetBackColor(0);
  FPromptLabel->SetCaption(GB("请输入介于0-31数字"));
  SetVisible(true);
}

void TVW_LotteryHandle::Open() {
  // A second call while the window is open changes nothing, so numbers already typed stay.
  if (VW_LotteryHandle) return;
  VW_LotteryHandle = std::make_unique<TVW_LotteryHandle>();
  if (!MenuHandler) return;
  MenuHandler->AddForm(VW_LotteryHandle.get());
  MenuHandler->SetFormVisible(VW_LotteryHandle.get(), true);
  VW_LotteryHandle->FocusFirst();
}

void TVW_LotteryHandle::FocusFirst() {
  if (MenuHandler) MenuHandler->FocusControl(FEdit1);
}
void TVW_LotteryHandle::FocusSecond() {
  if (MenuHandler) MenuHandler->FocusControl(FEdit2);
}
void TVW_LotteryHandle::FocusThird() {
  if (MenuHandler) MenuHandler->FocusControl(FEdit3);
}

void TVW_LotteryHandle::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(0, FLeft - 2, FTop + 5, 0, LotteryYellow, 0, 200, 30, GB("请输入介于0-31数字"), true);
}

void TVW_LotteryHandle::PaintAndHitTest(Twb_MenuHandler& Handler) {
  // Another window that is modal for a moment (a message box) is left be.
  if (FVisible && !Handler.FModalForm) Handler.SetModal(true, this);
  TSolidForm::PaintAndHitTest(Handler);
}

void TVW_LotteryHandle::Submit() {
  // Only checks the money; the new amount arrives with HandleLotteryTicket.
  if (!OwnRole || OwnRole->FMoney < TicketPrice) {
    LotteryNotice("钱不够");
    return;
  }
  const Twb_Editor* fields[3] = {FEdit1, FEdit2, FEdit3};
  // A field that is no number ends the attempt without a notice and leaves the window open,
  // whereas a number out of range is reported below.
  for (size_t k = 0; k < 3; ++k)
    if (!ParseNumber(fields[k]->FText, FNumbers[k])) return;
  for (const int32_t number : FNumbers)
    if (number < LowestNumber || number > HighestNumber) {
      LotteryNotice("请于每个栏位输入 0 - 31 的数字");
      return;
    }
  if (MsgSender) MsgSender->SendLotteryPick(uint8_t(FNumbers[0]), uint8_t(FNumbers[1]), uint8_t(FNumbers[2]));
  // Must stay last: without a MenuHandler, Cancel destroys this object.
  Cancel();
}

void TVW_LotteryHandle::Cancel() {
  if (MenuHandler) MenuHandler->SetFormVisible(this, false);
  else SetVisible(false);
  // Pressed from its own button: the window goes at the next flush.
  if (VW_LotteryHandle.get() != this) return;
  // release() empties VW_LotteryHandle at once, so Open can build a new window even before the old
  // one is freed.
  if (MenuHandler)
    MenuHandler->ReleaseForm(std::unique_ptr<Twb_GrBasic>(VW_LotteryHandle.release()));
  else
    VW_LotteryHandle.reset();
}

// --- Messages --------------------------------------------------------------------

void HandleLotteryTicket(Twb_StageCtrl&, const std::string& Body) {
  // The body holds the item at 0, durability at 2, charges at 4, money at 5 and period at 9, 13
  // bytes in all.
  const uint16_t item = BodyWord(Body, 0), durability = BodyWord(Body, 2);
  const uint8_t charges = BodyByte(Body, 4);
  const int32_t money = BodyInt32(Body, 5), period = BodyInt32(Body, 9);
  // Refuses the message whole before anything changes; a negative amount would turn into a huge
  // one in the unsigned FMoney.
  if (money < 0 || period < 0 || !OwnRole) return;
  OwnRole->FMoney = uint32_t(money);
  LotteryNotice("您已经成功购得字花");
  OwnRole->AddItem(item, durability, charges, 0);
  OwnRole->FLotteryValue = period;
}

void HandleLotteryDraw(Twb_StageCtrl&, const std::string& Body) {
  const int32_t money = BodyInt32(Body, 0);
  if (money < 0 || !OwnRole) return;
  // The message carries the new total, not the prize: 1500 after 1200 means 300 won. The
  // difference needs 64 bits, as FMoney is unsigned. It is taken before FMoney is overwritten.
  const int64_t winnings = int64_t(money) - int64_t(OwnRole->FMoney);
  if (winnings < INT32_MIN || winnings > INT32_MAX) return;
  OwnRole->FMoney = uint32_t(money);
  if (NoteForm) {
    if (winnings > 0)
      NoteForm->AddNotice(GB("本期字花开奖您共赢得") + std::to_string(winnings) + GB("元"), 0);
    else
      LotteryNotice("您未中奖");
  }
  // Tickets count for one draw, so they go whether or not it won and even when no notice could be
  // shown.
  DeleteLotteryTickets();
}

void HandleLotteryChat(Twb_StageCtrl&, const std::string& Body) {
  // With the channel switched off the line is dropped, not kept for later.
  if (!GameSet || !GameSet->FChannelSwitches[LotteryChannel] || !NoteForm) return;
  NoteForm->AddChatLine(GB("<字花>: ") + Body, LotteryChatKind, -1, false);
}
