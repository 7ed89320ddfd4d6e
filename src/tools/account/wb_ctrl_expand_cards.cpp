// The stored-value card windows and the gift choice of a gift card.
#include <cstdio>

#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/native_windows.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "text/ChineseCharactersConvert.h"
#include "tools/account/payment_addresses.h"
#include "tools/account/account_form_parts.h"
#include "tools/account/wb_ctrl_expand.h"
#include "ui/server_lists.h"
#include "ui/wb_menu_type.h"

std::unique_ptr<Twb_MonthCardForm> MonthCardForm;
std::unique_ptr<Twb_SaveMonthCardForm> SaveMonthCardForm;
std::unique_ptr<Twb_MonthCardForm2> MonthCardForm2;
std::unique_ptr<Twb_ShoesOrDrug> ShoesOrDrug;

using namespace AccountForms;

namespace {

// The order is shared with MonthCardOptionAddresses, FOptionAnchors and FOptionRects: option n
// stands at index n - 1 in each. Options 1 to 3 depend on bit 16 of PaymentOptions, 4 and 5 on bit
// 32.
const char* const MonthCardOptionTexts[Twb_MonthCardForm::OptionCount] = {
    "·ATM购点", "·新手看这边", "·ATM订单查询", "·MyCard线上购卡        (市话、手机、ADSL等)",
    "·海外地区购卡"};
const char* const MonthCardNotes[4] = {"注意事项：", "1.使用ATM机制储值，最多可享8折优惠。",
                                       "2.My Card每周一上午8点至9点30分为例行维护时间，将无法进行储值。",
                                       "3.点选购点时，网页视窗可能会盖过游戏画面。"};
const char* const CardDataWrongText = "卡片资料错误，请重新输入";

// The two gifts of each list.
const char* const GiftList1[2] = {"逃跑鞋", "防昏丹"};
const char* const GiftList2[2] = {"迷宫记录器", "逃跑鞋"};

// Any list other than 1 means GiftList2, and any gift other than 2 means the first entry, so no
// argument can index outside the tables.
const char* GiftName(uint8_t List, int32_t Gift) {
  return (List == 1 ? GiftList1 : GiftList2)[Gift == 2 ? 1 : 0];
}

// Cut or filled with blanks to 10 bytes.
std::string CardTen(std::string Text) {
  Text.resize(10, ' ');
  return Text;
}

// A decimal number with nothing else (blanks around it trimmed).
bool ReadCardNumber(const std::string& Text, int32_t& Value) {
  // Value is written only on success; blank text, a lone sign, an inner blank or any letter gives
  // false and leaves it as it was.
  const size_t first = Text.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const size_t last = Text.find_last_not_of(' ');
  const std::string digits = Text.substr(first, last - first + 1);
  size_t i = digits[0] == '-' || digits[0] == '+' ? 1 : 0;
  if (i == digits.size()) return false;
  int64_t v = 0;
  for (; i < digits.size(); ++i) {
    if (digits[i] < '0' || digits[i] > '9') return false;
    v = v * 10 + (digits[i] - '0');
    // Testing after each digit keeps the 64-bit sum far from overflow however long the text is.
    // The magnitude is tested before the sign is applied, so both 2147483648 and -2147483648 are
    // refused.
    if (v > INT32_MAX) return false;
  }
  Value = int32_t(digits[0] == '-' ? -v : v);
  return true;
}

std::string CardDigits8(int32_t Number) {
  char text[16];
  // The precision pads with zeros to 8 digits: 1234 becomes "00001234". A minus sign comes on top
  // of the 8, and the longest int32_t needs 12 bytes with its terminator, so the 16 bytes suffice.
  std::snprintf(text, sizeof text, "%.8d", Number);
  return text;
}

void StartCardLoginWait() {
  if (!StageCtrl) return;
  // The flag and its start time are set together, so that the wait is measured from now.
  // Twb_SaveMonthCardForm::ShowAgain clears the flag again.
  StageCtrl->FConnecting = 1;
  StageCtrl->FConnectStart = TickClock;
}

// The list pop-up of a card batch; its choice is confirmed through the
// shared OK/Cancel dialog.
void CardPopup(uint8_t SubKind, const std::string& Text) {
  // The dialog has to exist before the list opens, since the choice made in the list is confirmed
  // through it.
  if (!OKCancelForm) {
    OKCancelForm = std::make_unique<Twb_OKCancelForm>();
    if (MenuHandler) MenuHandler->AddForm(OKCancelForm.get());
  }
  OpenServerListPopup(255, SubKind, Text);
}

}  // namespace

// --- The stored-value card window ----------------------------------------------------

Twb_MonthCardForm::Twb_MonthCardForm() : Twb_PromptForm(115, 76, 570, 449, "lote06") {
  FRefreshButton = AddButton<Twb_Button>("mcdfresh", 310, 245);
  FRefreshButton->SetBounds(310, 245, 66, 28);
  FRefreshButton->OnMouseDown = [this] { Refresh(); };
  FCloseButton = AddButton<Twb_ModalButton>("cls002", 534, 5);
  FCloseButton->SetBounds(534, 5, 16, 16);
  FAtmButton = AddButton<Twb_ModalButton2>("Mcd001", 30, 70);
  FAtmButton->SetBounds(30, 70, 128, 64);
  FAtmButton->FTag = 1;
  FAtmButton->FTransparent = 0;
  FAtmButton->OnMouseDown = [this] { ClickAtmCard(); };
  FMycardButton = AddButton<Twb_ModalButton2>("Mcd003", 30, 160);
  FMycardButton->SetBounds(30, 160, 128, 64);
  FMycardButton->FTag = 4;
  FMycardButton->FTransparent = 0;
  FMycardButton->OnMouseDown = [this] { ClickMycard(); };
  FCardEditor = FramedEditor<Twb_Editor>(this, "cwugon26", 340, 90, 152, 32, 18);
  FPasswordEditor = FramedEditor<Twb_PasswdEditor>(this, "cwugon26", 340, 160, 152, 32, 18);
  FOKButton = AddButton<Twb_ModalButton>("yes001", 360, 206);
  FOKButton->OnMouseDown = [this] { Submit(); };
  FCancelButton = AddButton<Twb_Button>("yes002", 420, 206);
  FCancelButton->OnMouseDown = [this] { CloseWindow(); };
  // Options 1 to 3 sit beside the ATM button and 4 and 5 beside the MyCard button, at
  // window-relative tops 76, 92, 108, 166 and 200. Option 4 is 32 pixels high and ends at 198,
  // which is why option 5 gets 18 more. The rectangles add FLeft and FTop once, here, so they hold
  // only while the window stays where it was built; option 1 covers x 285 to 465 and y 152 to 168.
  for (int32_t n = 1; n <= OptionCount; ++n) {
    const int32_t base = n <= 3 ? 60 : 150;
    TPoint& a = FOptionAnchors[n - 1];
    a.X = 170;
    // Option 4 takes two lines.
    a.Y = base + ((n - 1) % 3) * 16 + 16 + (n == 5 ? 18 : 0);
    FOptionRects[n - 1] = TRect{FLeft + a.X, FTop + a.Y, FLeft + a.X + 180,
                                FTop + a.Y + (n == 4 ? 32 : 16)};
  }
  SetVisible(false);
}

void Twb_MonthCardForm::Activate() { FocusOn(FAtmButton); }

void Twb_MonthCardForm::Refresh() { RefreshPaymentAccount(FFirstRefresh); }

void Twb_MonthCardForm::ClickAtmCard() {
  if ((PaymentOptions & 16) != 0)
    OpenOptionPage(1);
  else
    Notice("ATM 充值功能暂时未开放");
}

void Twb_MonthCardForm::ClickMycard() {
  if ((PaymentOptions & 32) != 0)
    OpenOptionPage(4);
  else
    Notice("Mycard 充值功能暂时未开放");
}

std::string Twb_MonthCardForm::OptionTitle(int32_t Option) {
  // Only option 4 contains a blank; the others return everything after the dot. A number outside 1
  // to OptionCount gives an empty title.
  if (Option < 1 || Option > OptionCount) return std::string();
  const std::string text = GB(MonthCardOptionTexts[Option - 1]);
  const size_t blank = text.find(' ');
  // After the two-byte dot, as many bytes as the blank's position counted
  // from 1.
  return text.substr(2, blank == std::string::npos ? std::string::npos : blank + 1);
}

void Twb_MonthCardForm::OpenOptionPage(int32_t Option) {
  if (Option < 1 || Option > OptionCount) return;
  // There is no page to show while the option's address is empty.
  if (MonthCardOptionAddresses[Option - 1][0] == 0) return;
  NativeWebPage page;
  page.Caption = ToDisplayText(OptionTitle(Option));
  page.Address = MonthCardOptionAddresses[Option - 1];
  CurrentNativeWindows().OpenWebPage(page);
}

void Twb_MonthCardForm::Submit() {
  // Both texts are copied before the editors are emptied. The editors are emptied after a refusal
  // as well, so the player types both again.
  const std::string card = FCardEditor->FText, password = FPasswordEditor->FText;
  if (CardTextFitsServer(card) && CardTextFitsServer(password))
    SendCardCode(card, password);
  else if (MessageForm)
    MessageForm->ShowText(GB(CardDataWrongText));
  FCardEditor->Clear();
  FPasswordEditor->Clear();
}

void Twb_MonthCardForm::CloseWindow() {
  FCardEditor->Clear();
  FPasswordEditor->Clear();
  // The window is only hidden and stays in MonthCardForm, so a later opening finds the same
  // object, with FFirstRefresh as the last refresh left it.
  if (!MenuHandler) return;
  MenuHandler->SetModal(false, this);
  MenuHandler->HideForm(this);
}

void Twb_MonthCardForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawText(2, FLeft + 213, FTop + 20, 180, White, GB("设定储值点数"));
  DrawText(0, FLeft + 340, FTop + 70, 192, White, GB("请输入储值卡卡号"));
  DrawText(0, FLeft + 340, FTop + 150, 192, White, GB("请输入储值卡密码"));
  const uint32_t points = OwnRole ? OwnRole->FGamePoints : 0;
  DrawText(0, FLeft + 190, FTop + 260, 280, Cyan, GB("点数:") + std::to_string(points));
  for (int32_t n = 1; n <= OptionCount; ++n)
    DrawText(0, FLeft + FOptionAnchors[n - 1].X, FTop + FOptionAnchors[n - 1].Y, 180,
             n == FHoverOption ? Red : Cyan, GB(MonthCardOptionTexts[n - 1]));
  DrawText(0, FLeft + 190, FTop + 315, 520, Yellow, GB("本游戏支持：【Vexto】"));
  for (int32_t j = 1; j <= 4; ++j)
    DrawText(0, FLeft + 34, FTop + 320 + 20 * j, 520, Yellow, GB(MonthCardNotes[j - 1]));
}

void Twb_MonthCardForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // The hover is worked out anew before the base class takes its turn, so that Paint can colour
  // the option in the same pass. MouseDown relies on this result too. The loop stops at the first
  // rectangle hit.
  FHoverOption = -1;
  for (int32_t n = 1; n <= OptionCount && FHoverOption < 0; ++n)
    if (FOptionRects[n - 1].Contains(Handler.FMouseX, Handler.FMouseY)) FHoverOption = n;
  Twb_PromptForm::PaintAndHitTest(Handler);
}

void Twb_MonthCardForm::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  Twb_PromptForm::MouseDown(Shift, X, Y);
  // The clicked option is the one found by the last PaintAndHitTest, not one computed from X and
  // Y. A closed payment group answers with its notice and opens no page.
  if (FHoverOption < 1) return;
  if (FHoverOption <= 3 && (PaymentOptions & 16) == 0) return Notice("ATM 充值功能暂时未开放");
  if (FHoverOption >= 4 && (PaymentOptions & 32) == 0) return Notice("Mycard 充值功能暂时未开放");
  OpenOptionPage(FHoverOption);
}

// --- The expired-account window -----------------------------------------------------

int32_t CardRoute(const std::string& Card10, int32_t& Number) {
  // The prefix is compared without regard to case, and the first match wins. GD253101 gives 2 but
  // GD253100 gives 3; GH426200 to GH475595 give 4, while GH426199 drops through to 6. A known
  // prefix with a rest that is not a number, such as GFAB, also gives 6.
  std::string prefix = Card10.substr(0, 2);
  for (char& c : prefix)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  const bool numbered = ReadCardNumber(Card10.size() > 2 ? Card10.substr(2) : std::string(), Number);
  // ReadCardNumber leaves its output alone on failure, so the zero promised to the caller has to
  // be set here.
  if (!numbered) Number = 0;
  if (numbered && prefix == "GF") return 1;
  if (numbered && prefix == "GD") return Number > 253100 ? 2 : 3;
  if (numbered && prefix == "GH" && Number > 426199 && Number < 475596) return 4;
  if (numbered && (prefix == "TD" || prefix == "JF" || prefix == "TE")) return 5;
  return 6;
}

Twb_SaveMonthCardForm::Twb_SaveMonthCardForm() : Twb_PromptForm(250, 150, 254, 240, "add002") {
  FCardEditor = FramedEditor<Twb_Editor>(this, "yes003", 48, 80, 132, 32, 16);
  FPasswordEditor = FramedEditor<Twb_PasswdEditor>(this, "yes003", 48, 134, 132, 32, 16);
  FOKButton = AddButton<Twb_ModalButton>("yes001", 35, 186);
  FOKButton->OnMouseDown = [this] { Submit(); };
  FCancelButton = AddButton<Twb_ModalButton>("yes002", 148, 186);
  FCancelButton->OnMouseDown = [] {
    if (StageCtrl) StageCtrl->QuitGame();
  };
  LinkEditorPair(FCardEditor, FPasswordEditor);
  // Enter in the password editor submits just as the OK button does. It is assigned after the
  // pairing, so this handler is the one that stays.
  FPasswordEditor->OnEnter = [this](uint16_t&, uint8_t) { Submit(); };
  SetVisible(false);
}

void Twb_SaveMonthCardForm::ShowAgain() {
  FCardEditor->Clear();
  FPasswordEditor->Clear();
  FocusOn(FCardEditor);
  // Ends the login wait that an unrecognised card or a confirmed gift choice started, as the
  // player is back at typing a card.
  if (StageCtrl) StageCtrl->FConnecting = 0;
}

void Twb_SaveMonthCardForm::Submit() {
  const std::string card = FCardEditor->FText, password = FPasswordEditor->FText;
  // One entry over 10 bytes is enough to skip the routing: both texts go out unpadded, with gift
  // 0, and the window is not released.
  if (card.size() > 10 || password.size() > 10) {
    // Kept: the OK button hides it, another card may follow.
    if (MsgSender) MsgSender->SendCardTopUp(card, password, 0);
    return;
  }
  // From here on both texts are exactly 10 bytes. The pop-up routes rebuild the card from its
  // number: "gd1234" takes route 3 and becomes "GD00001234", then "@#@" and the padded password.
  const std::string card10 = CardTen(card), password10 = CardTen(password);
  int32_t number = 0;
  switch (CardRoute(card10, number)) {
    case 1: CardPopup(135, "GF" + CardDigits8(number) + "@#@" + password10); break;
    case 3: CardPopup(134, "GD" + CardDigits8(number) + "@#@" + password10); break;
    case 4:
      Made(ShoesOrDrug).Open(card10, password10, 2);
      break;
    case 5:
      Made(MonthCardForm2).ShowAgain();
      break;
    // An unrecognised card starts the login wait and then shares the send of route 2; route 2
    // itself sends without starting the wait here.
    case 6: StartCardLoginWait(); [[fallthrough]];
    case 2:
      if (MsgSender) MsgSender->SendCardTopUp(card10, password10, 0);
      break;
    default: break;
  }
  // Reached by every routed card, so it must stay last: the window lets go of itself here, and
  // whatever opened above works from its own copies of the texts.
  Release(SaveMonthCardForm, this);
}

void Twb_SaveMonthCardForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawText(0, FLeft + 34, FTop + 20, 180, Ink, GB("帐号已到期，请重新储值"));
  DrawText(0, FLeft + 34, FTop + 70, 192, Ink, GB("请输入储值卡卡号"));
  DrawText(0, FLeft + 34, FTop + 124, 192, Ink, GB("请输入储值卡密码"));
}

// --- The other-account window -------------------------------------------------------

Twb_MonthCardForm2::Twb_MonthCardForm2() : Twb_PromptForm(250, 150, 254, 240, "add002") {
  FAccountEditor = FramedEditor<Twb_Editor>(this, "yes003", 48, 80, 132, 32, 10);
  FPasswordEditor = FramedEditor<Twb_PasswdEditor>(this, "yes003", 48, 134, 132, 32, 10);
  FOKButton = AddButton<Twb_ModalButton>("yes001", 35, 186);
  FCancelButton = AddButton<Twb_ModalButton>("yes002", 148, 186);
  FCancelButton->OnMouseDown = [this] { Close(); };
  LinkEditorPair(FAccountEditor, FPasswordEditor);
  SetVisible(false);
}

void Twb_MonthCardForm2::ShowAgain() {
  FAccountEditor->Clear();
  FPasswordEditor->Clear();
  FocusOn(FAccountEditor);
}

void Twb_MonthCardForm2::Close() { Release(MonthCardForm2, this); }

void Twb_MonthCardForm2::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawText(0, FLeft + 34, FTop + 20, 180, Ink, GB("设定受储值玩家资料"));
  DrawText(0, FLeft + 34, FTop + 70, 192, Ink, GB("请输入受储值人帐号"));
  DrawText(0, FLeft + 34, FTop + 124, 192, Ink, GB("请输入受储值人密码"));
}

// --- The gift choice -------------------------------------------------------------------

Twb_ShoesOrDrug::Twb_ShoesOrDrug() : Twb_PromptForm(300, 200, 194, 133, "add009") {
  FOKButton = AddButton<Twb_ModalButton>("yes001", 30, 89);
  FOKButton->OnMouseDown = [this] { Confirm(); };
  FCancelButton = AddButton<Twb_ModalButton>("yes002", 112, 89);
  FCancelButton->OnMouseDown = [this] { Back(); };
  SetVisible(false);
}

// Keeps its own copies of card and password, because the window they were typed in is released
// right after this call. Each opening starts again at gift 1.
void Twb_ShoesOrDrug::Open(const std::string& Card, const std::string& Password, uint8_t ListKind) {
  FCard = Card;
  FPassword = Password;
  FListKind = ListKind;
  FChoice = 1;
  FocusOn(FOKButton);
  if (MenuHandler) MenuHandler->SetModal(true, this);
}

void Twb_ShoesOrDrug::Confirm() {
  // The wait starts before the send, as for an unrecognised card. FChoice is 1 or 2 here, while
  // the sends without a gift pass 0.
  StartCardLoginWait();
  if (MsgSender) MsgSender->SendCardTopUp(FCard, FPassword, uint8_t(FChoice));
}

void Twb_ShoesOrDrug::Back() {
  // The expired-account window comes back with empty editors, so the card has to be typed again.
  Made(SaveMonthCardForm).ShowAgain();
}

int32_t Twb_ShoesOrDrug::GiftAt(int32_t X, int32_t Y) const {
  for (int32_t i = 1; i <= 2; ++i) {
    // Counts 8 pixels a byte plus 2, the same width and rows Paint uses, so the two must change
    // together. A name of three Chinese characters has 6 GB bytes and is 50 pixels wide, covering
    // x 40 to 89. The rows are y 40 to 55 and 60 to 75; the gap between them hits nothing.
    const int32_t width = int32_t(GB(GiftName(FListKind, i)).size()) * 8 + 2;
    const int32_t top = 20 + 20 * i;
    if (X >= 40 && X < 40 + width && Y >= top && Y < top + 16) return i;
  }
  return 0;
}

void Twb_ShoesOrDrug::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  Twb_PromptForm::MouseDown(Shift, X, Y);
  // GiftAt wants window-relative points: with the window at (300, 200), a click at (345, 265)
  // becomes (45, 65) and picks gift 2. A click beside the names keeps the current choice.
  const int32_t gift = GiftAt(X - FLeft, Y - FTop);
  if (gift != 0) FChoice = gift;
}

void Twb_ShoesOrDrug::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawText(0, FLeft + 40, FTop + 20, 192, Ink, GB("请点选赠送道具"));
  // Without a handler the point is (-1, -1), which lies outside both names, so neither is drawn as
  // hovered.
  const int32_t mx = MenuHandler ? MenuHandler->FMouseX - FLeft : -1;
  const int32_t my = MenuHandler ? MenuHandler->FMouseY - FTop : -1;
  for (int32_t i = 1; i <= 2; ++i) {
    // The chosen gift is left out here and drawn once after the loop, in red, so it shows no hover
    // colours.
    if (i == FChoice) continue;
    const std::string text = GB(GiftName(FListKind, i));
    const bool hovered = GiftAt(mx, my) == i;
    DrawText(0, FLeft + 40, FTop + 20 + 20 * i, int32_t(text.size()) * 8 + 2,
             hovered ? TColor565(0x001F) : Ink, text, hovered ? TColor565(0x07E0) : TColor565(0));
  }
  const std::string chosen = GB(GiftName(FListKind, FChoice));
  DrawText(0, FLeft + 40, FTop + 20 + 20 * FChoice, int32_t(chosen.size()) * 8 + 2, Red, chosen);
}
