/*
 * Runs the window in which two players trade lottery characters and money. The left half holds the
 * player's own offer and takes clicks; the right half only displays the partner's, filled through
 * the setters. A click on an own line or on the money caption opens the number dialog, whose
 * answer is checked against what the player has, shown and sent. Confirming locks the own half and
 * enables its trade button, so the order is offer, confirm, trade. FillOwnCounts has to run first,
 * because the owned counts start at 0 and a larger offer is refused.
 */
#include "chat/notice.h"
#include "events/lottery_words.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "text/ChineseCharactersConvert.h"
#include "role/wb_role.h"
#include "ui/b_listbox.h"
#include "ui/form_slot.h"
#include "ui/ui_colours.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

std::unique_ptr<TB_ChangeWordForm> ChangeWordForm;

namespace {

constexpr TColor565 TradeDarkText = 2113;
enum : uint8_t { TradeConfirmStep = 7, TradeTradeStep = 8, TradeCancelStep = 9 };

std::string TradeLine(int32_t Row, int32_t Count) { return LotteryWordName(Row) + "x " + std::to_string(Count); }

// The pressed frame of a two-frame strip.
void ShowTradePressed(TB_Image& Image) { Image.FSourceRect = TRect{Image.FWidth, 0, 2 * Image.FWidth, Image.FHeight}; }

}  // namespace

TB_ChangeWordForm::TB_ChangeWordForm() {
  SetBounds(150, 50, 500, 399);
  SetBorderWidth(8);
  FPicture = MenuPictureNumber("clrball3");
  FMoneyBox = MenuPictureNumber("clrball5");
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(480, 5, 16, 16);
  FCloseButton->SetCursor(9);
  FCloseButton->OnMouseDown = [this] { CloseClicked(); };
  const bool simplified = IsSimplifiedChinese(false);
  for (int32_t side = 0; side < 2; ++side) {
    const int32_t b = 226 * side;
    TB_Image* confirm = FConfirmImages[side] = new TB_Image(this);
    confirm->FPicture = MenuPictureNumber(simplified ? "clrball7" : "clrball6");
    confirm->SetBounds(b + 50, 332, 70, 30);
    confirm->SetHint(GB("确定"));
    confirm->FTag = side;
    confirm->OnMouseDown = [this](int32_t Side) { ConfirmClicked(Side); };
    TB_Image* trade = FTradeImages[side] = new TB_Image(this);
    trade->FPicture = MenuPictureNumber(simplified ? "clrball2" : "clrball1");
    trade->SetBounds(b + 140, 332, 70, 30);
    trade->SetHint(GB("交易"));
    trade->FTag = side;
    // Stays off until ConfirmClicked enables it, so the trade code cannot go out from the button
    // before the confirm code.
    trade->FEnabled = 0;
    trade->OnMouseDown = [this](int32_t Side) { TradeClicked(Side); };
    TB_ListBox* list = FLists[side] = new TB_ListBox(this);
    list->SetBackground("clrball4", 0, 0, 181, 201);
    list->SetScrollTrack("cwugon21", 180, 0, 15, 200);
    list->SetUpButton("cwugon22", 180, 0, 15, 15);
    list->SetDownButton("cwugon23", 180, 185, 15, 15);
    list->SetThumb("cwugon24", 180, 15, 13, 13);
    list->MoveTo(b + 39, 37);
    // Lines are added in row order, so a list index is also the index into FOwned and FOffered.
    for (int32_t r = 0; r < LotteryRows; ++r) list->AddItem(TradeLine(r, 0));
    list->SetHint(GB("请点选项目输入数量"));
    list->SetShowHint(true);
    const auto label = [this](int32_t Left, int32_t Top, int32_t Width, const std::string& Text) {
      TB_Label* l = new TB_Label(this);
      l->SetAutoSize(false);
      l->SetBounds(Left, Top, Width, 24);
      l->SetFontColor(TradeDarkText);
      l->SetCaption(Text);
      return l;
    };
    FNameLabels[side] = label(250 * side + 20, 20, 160, "");
    FMoneyLabels[side] = label(b + 100, 285, 160, "0");
    FMoneyCaptions[side] = label(b + 48, 284, 177, GB("金钱"));
    FMoneyCaptions[side]->OnClick = [this](int32_t, int32_t) { AskMoney(); };
  }
  if (const Twb_Man* own = OwnMan()) FNameLabels[0]->SetCaption(own->GetName());
  FLists[0]->OnRowPress = [this](int32_t Row) { AskCount(Row); };
  // The partner's half must not react to the mouse; its trade button is already off from the loop.
  FConfirmImages[1]->FEnabled = 0;
  FMoneyCaptions[1]->FEnabled = 0;
  FLists[1]->FEnabled = 0;
}

void TB_ChangeWordForm::EnsureCreated() { MadeAndRegistered(ChangeWordForm); }

void TB_ChangeWordForm::Show() {
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->SetFormVisible(this, true);
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

// Static because it disposes of the window it may be called from; a caller inside the window must
// touch no member afterwards.
void TB_ChangeWordForm::Close() {
  if (ChangeWordForm) DisposeFormSlot(ChangeWordForm, ChangeWordForm.get());
}

// Reads triples of character (from 1) and count, low byte first: 03 04 00 sets FOwned[2] to 4.
// Rows missing from the body end at 0, and one or two leftover bytes are ignored.
void TB_ChangeWordForm::FillOwnCounts(const std::string& Body) {
  for (uint16_t& owned : FOwned) owned = 0;
  for (size_t at = 0; at + 3 <= Body.size(); at += 3) {
    const uint8_t character = uint8_t(Body[at]);
    if (character == 0) break;
    if (character > LotteryRows) continue;
    // The uint8_t casts keep a byte of 0x80 or more from being sign-extended: FF 00 gives 255.
    FOwned[character - 1] = uint16_t(uint8_t(Body[at + 1]) | uint8_t(Body[at + 2]) << 8);
  }
}

void TB_ChangeWordForm::SetPartnerName(int32_t Id) {
  if (!wb_Mans) return;
  if (const Twb_Man* man = wb_Mans->FindMan(Id)) FNameLabels[1]->SetCaption(man->GetName());
}

void TB_ChangeWordForm::SetMoney(int32_t Side, int32_t Amount) { FMoneyLabels[Side]->SetCaption(std::to_string(Amount)); }

void TB_ChangeWordForm::ClearList(int32_t Side) {
  for (int32_t r = 0; r < LotteryRows; ++r) FLists[Side]->SetText(r, TradeLine(r, 0));
}

void TB_ChangeWordForm::SetPartnerCount(int32_t Row, int32_t Count) { FLists[1]->SetText(Row, TradeLine(Row, Count)); }

void TB_ChangeWordForm::MarkConfirmed(int32_t Side) { ShowTradePressed(*FConfirmImages[Side]); }

void TB_ChangeWordForm::MarkTraded(int32_t Side) { ShowTradePressed(*FTradeImages[Side]); }

// The limit in the prompt is text only; CountEntered enforces it. The row is not handed on either:
// the answer applies to the line selected in the list at that time.
void TB_ChangeWordForm::AskCount(int32_t Row) {
  if (Row < 0 || Row >= LotteryRows || !TextInputForm) return;
  TextInputForm->ShowNumberInput(GB("请输入《") + LotteryWordName(Row) + GB("》") + GB("字的数量") + "(0~" +
                                     std::to_string(FOwned[Row]) + ")",
                                 0, [this](bool OK, int32_t Number) { CountEntered(OK, Number); },
                                 TDialogOwner(*this));
}

void TB_ChangeWordForm::CountEntered(bool OK, int32_t Number) {
  if (!OK || Number < 0) return;
  const int32_t row = FLists[0]->FSelected;
  if (row < 0 || row >= LotteryRows) return;
  if (FOwned[row] < Number) return Notice(GB("数字已超过上限"));
  // Counts above 32767 turn negative here, but the low 16 bits survive and the bytes below come
  // out right: 40000 is sent as 40 9C.
  FOffered[row] = int16_t(Number);
  TB_ListRow line = FLists[0]->GetItem(row);
  line.Text = TradeLine(row, Number);
  FLists[0]->SetItem(row, line);
  // Each change sends the whole offer, leaving out rows at 0. Taking the last row back to 0
  // therefore sends an empty body.
  std::string body;
  for (int32_t r = 0; r < LotteryRows; ++r) {
    if (FOffered[r] == 0) continue;
    body += char(r + 1);
    body += char(FOffered[r] & 0xFF);
    body += char(FOffered[r] >> 8 & 0xFF);
  }
  if (MsgSender) MsgSender->SendChangeWord(body);
}

void TB_ChangeWordForm::AskMoney() {
  if (!TextInputForm) return;
  TextInputForm->ShowNumberInput(GB("请输入金钱(0~") + std::to_string(OwnRole ? OwnRole->FMoney : 0) + ")", 0,
                                 [this](bool OK, int32_t Number) { MoneyEntered(OK, Number); }, TDialogOwner(*this));
}

void TB_ChangeWordForm::MoneyEntered(bool OK, int32_t Number) {
  if (!OK || Number < 0) return;
  // Negative numbers are already gone, so the cast keeps the value. With 1000 owned, 1000 passes
  // and 1001 is refused; without an own role even 0 is refused.
  if (!OwnRole || OwnRole->FMoney < uint32_t(Number)) return Notice(GB("数字已超过上限"));
  SetMoney(0, Number);
  if (MsgSender) MsgSender->SendChangeWordValue(Number);
}

// Nothing in this window undoes the lock, so a confirmed offer stays as it is until the window is
// made anew.
void TB_ChangeWordForm::ConfirmClicked(int32_t Side) {
  ShowTradePressed(*FConfirmImages[Side]);
  if (MsgSender) MsgSender->SendChangeWordCode(TradeConfirmStep);
  FConfirmImages[Side]->FEnabled = 0;
  FTradeImages[Side]->FEnabled = 1;
  FLists[Side]->FEnabled = 0;
  FMoneyCaptions[Side]->FEnabled = 0;
}

void TB_ChangeWordForm::TradeClicked(int32_t Side) {
  ShowTradePressed(*FTradeImages[Side]);
  if (MsgSender) MsgSender->SendChangeWordCode(TradeTradeStep);
  FTradeImages[Side]->FEnabled = 0;
}

void TB_ChangeWordForm::CloseClicked() {
  // The cancel code goes out before the window is disposed of. Close alone tells the server
  // nothing.
  if (MsgSender) MsgSender->SendChangeWordCode(TradeCancelStep);
  Close();
}

void TB_ChangeWordForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawMenuPicture(FMoneyBox, FLeft + 42, FTop + 284, true);
  DrawMenuPicture(FMoneyBox, FLeft + 268, FTop + 284, true);
}

void TB_ChangeWordForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
