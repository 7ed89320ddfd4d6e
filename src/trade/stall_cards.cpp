// The stored-value card market: the offers of message 169/102, the market
// window's choices and the sale window's checks; both windows queue their
// requests as raw strings.
#include <algorithm>
#include <cstdio>
#include <string>

#include "chat/notice.h"
#include "chat/note_text.h"
#include "chat/wb_noteform.h"
#include "engine/CommonUtils.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/ascii_text.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "shell/tables/item_table.h"
#include "text/ChineseCharactersConvert.h"
#include "trade/mall.h"
#include "trade/stall_windows.h"
#include "ui/form_slot.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

// Shows the stored-value cards on offer and lets the player buy one, put one up for sale or
// withdraw their own. OnCardOffers rebuilds the market's list from a server message, clicks in the
// market or sale window become raw requests of byte 155 and a subcode, and OnCardResult turns the
// answer into a notice without touching either window. Both windows live in the global slots here,
// made on demand by MadeAndRegistered and given up through DisposeFormSlot. Close must therefore
// be the last use a method makes of its own window.
std::unique_ptr<Tzov_MonthCard_info_type> Zov_MonthCard_info_type;
std::unique_ptr<Tzov_InputPriceForm> Zov_InputPriceForm;

namespace {

// The market's own notices go in colour 2; the server's results and the
// item-name ones in 0.
void CardNotice(const char* Utf8, int Colour = 2) {
  // Without a NoteForm the notice is dropped.
  if (NoteForm) NoteForm->AddNotice(GB(Utf8), Colour);
}

// Label click areas on the screen: sell, cancel, buy, mall.
constexpr TRect CardLabelAreas[4] = {{330, 454, 420, 472}, {463, 454, 514, 472}, {538, 454, 626, 472},
                                     {643, 454, 748, 472}};

}  // namespace

// Reads one record at fixed offsets from Offset. The caller has to make sure that a whole record
// lies there, which OnCardOffers does by counting only complete ones.
TCardOffer TCardOffer::Read(const std::string& Body, size_t Offset) {
  TCardOffer o;
  o.SellerId = BodyInt32(Body, Offset);
  o.Points = BodyWord(Body, Offset + 4);
  o.Days = BodyWord(Body, Offset + 6);
  o.Price = BodyInt32(Body, Offset + 8);
  o.WantedCount = BodyWord(Body, Offset + 12);
  o.WantedId = BodyWord(Body, Offset + 14);
  o.WantedDurability = BodyWord(Body, Offset + 16);
  o.WantedCharges = BodyByte(Body, Offset + 18);
  // The name has 16 bytes of room whatever its length byte says.
  const size_t length = std::min<size_t>(BodyByte(Body, Offset + 19), 16);
  o.SellerName = BodyBytes(Body, Offset + 20, length);
  // The name's room starts at 20 and takes 16 bytes, so Kind stays at 36 even when the name is
  // shorter.
  o.Kind = BodyByte(Body, Offset + 36);
  return o;
}

Tzov_MonthCard_info_type::Tzov_MonthCard_info_type() {
  SetBounds(280, 40, 500, 450);
  SetBorderWidth(8);
  LoadFrameStyle2();
  FPicture = MenuPictureNumber("cser_1");
  auto* close = new Twb_Button(this);
  close->FPicture = MenuPictureNumber("cls002");
  close->SetBounds(470, 0, 16, 16);
  close->OnMouseDown = [this] { Close(); };
  auto* up = new Twb_Button(this);
  up->FPicture = MenuPictureNumber("scr007");
  up->SetBounds(455, 32, 12, 12);
  up->OnMouseDown = [this] { ScrollUp(); };
  auto* down = new Twb_Button(this);
  down->FPicture = MenuPictureNumber("scr008");
  down->SetBounds(455, 370, 12, 12);
  down->OnMouseDown = [this] { ScrollDown(); };
  FThumb = new Twb_ScrollButton(this);
  FThumb->FPicture = MenuPictureNumber("cser_2");
  FThumb->FOrientation = 1;
  FThumb->SetBounds(453, 42, 15, 27);
  FThumb->SetMinPos(42);
  FThumb->SetMaxPos(345);
  // OnChange follows the thumb during a drag, while OnRelease puts it exactly where the resulting
  // top row belongs.
  FThumb->OnChange = [this] { ThumbDragged(); };
  FThumb->OnRelease = [this] { SyncThumb(); };
  SetVisible(false);
}

void Tzov_MonthCard_info_type::ClearRows() {
  FOffers.clear();
  UpdateRowCount();
  if (MenuHandler) MenuHandler->FocusControl(this);
}

// Offers beyond OfferLimit are dropped silently. FRowCount is not refreshed here, so
// UpdateRowCount must follow the last offer added.
void Tzov_MonthCard_info_type::AddOffer(const TCardOffer& Offer) {
  if (FOffers.size() < OfferLimit) FOffers.push_back(Offer);
}

// FRowCount is the number of rows on screen, used for both painting and hit tests. The lower bound
// covers an offset left over from a longer list: 3 offers at offset 5 would give -2 and become 0,
// which keeps Paint from indexing past the list.
void Tzov_MonthCard_info_type::UpdateRowCount() {
  FRowCount = std::clamp(int32_t(FOffers.size()) - FTopOffset, 0, ShownRows);
}

void Tzov_MonthCard_info_type::ScrollUp() {
  if (FTopOffset >= 1) --FTopOffset;
  UpdateRowCount();
  SyncThumb();
}

// Stops once the last offer is on the bottom row. When the list fits on one page the right side is
// 0 or negative, so the offset stays at 0.
void Tzov_MonthCard_info_type::ScrollDown() {
  if (FTopOffset < int32_t(FOffers.size()) - ShownRows) ++FTopOffset;
  UpdateRowCount();
  SyncThumb();
}

// Changes the offset without calling SyncThumb, so the thumb isn't moved under the mouse in the
// middle of a drag.
void Tzov_MonthCard_info_type::ThumbDragged() {
  // With every row shown the thumb stands for no offset.
  const int32_t top = FThumb->TopRowAtThumb(int32_t(FOffers.size()), ShownRows);
  if (top < 0) return;
  FTopOffset = top;
  UpdateRowCount();
}

void Tzov_MonthCard_info_type::SyncThumb() {
  FThumb->PlaceForTopRow(FTopOffset, int32_t(FOffers.size()), ShownRows);
}

// Opens the sale window, or reuses the one already open, with the card number field focused. The
// market stays open behind it until the sale is sent.
void Tzov_MonthCard_info_type::SellClick() {
  MadeAndRegistered(Zov_InputPriceForm).FocusField(0);
}

// Looks for the player's own offer in the whole list, whatever row is selected, and takes the
// first match. Its Kind chooses between subcodes 66 and 60, and is read before Close gives the
// list up.
void Tzov_MonthCard_info_type::CancelSaleClick() {
  const int32_t own = OwnManId();
  const auto offer = std::find_if(FOffers.begin(), FOffers.end(), [own](const TCardOffer& o) { return o.SellerId == own; });
  if (offer == FOffers.end()) return CardNotice("你并未贩卖储值卡");
  if (MsgSender) MsgSender->SendRaw(std::string{char(155), char(offer->Kind == 1 ? 66 : 60)});
  Close();
}

// FSelected is an index into FOffers, not a screen row, so scrolling doesn't change which card is
// bought. It is checked against the current size because the list may have been replaced since the
// click that set it.
void Tzov_MonthCard_info_type::BuyClick() {
  if (FOffers.empty()) return;
  if (FSelected < 0 || size_t(FSelected) >= FOffers.size()) return CardNotice("请选择欲购买的储值卡");
  const TCardOffer& o = FOffers[size_t(FSelected)];
  const int32_t pieces = OwnRole ? OwnRole->CountFreeItemsLike(o.WantedId, o.WantedDurability, o.WantedCharges) : 0;
  const int64_t money = OwnRole ? int64_t(OwnRole->FMoney) : 0;
  // An offer that wants no item has a WantedCount of 0 and passes the item test. Without OwnRole
  // both holdings count as 0, so anything with a price is refused.
  if (int64_t(o.Price) > money || pieces < o.WantedCount || o.SellerId <= 0)
    return CardNotice("金额或所需物品数量不足");
  if (MsgSender) MsgSender->SendRaw(std::string{char(155), char(o.Kind == 1 ? 67 : 61)} + IntToLEBytes4(o.SellerId));
  Close();
}

void Tzov_MonthCard_info_type::MallClick() {
  MadeAndRegistered(Gorp_store).Open();
  Close();
}

void Tzov_MonthCard_info_type::Close() {
  if (MouseCursor) MouseCursor->CancelMode();
  DisposeFormSlot(Zov_MonthCard_info_type, this);
}

// Rows are 21 apart but only 17 high, edges included, and a click in the gap hits nothing. With
// FTop at 40, row 0 covers 120 to 136 and row 1 starts at 141, so 138 gives -1.
int32_t Tzov_MonthCard_info_type::RowAt(int32_t X, int32_t Y) const {
  for (int32_t i = 0; i < FRowCount; ++i) {
    const int32_t y = FTop + 80 + 21 * i;
    if (X >= FLeft + 45 && X <= FLeft + 450 && Y >= y && Y <= y + 16) return i;
  }
  return -1;
}

// The number shown is the place on screen, not in the list: at offset 5 the top row still reads
// "1." in front of the sixth offer's name.
std::string Tzov_MonthCard_info_type::RowText(int32_t I) const {
  const size_t r = size_t(FTopOffset + I);
  if (I < 0 || r >= FOffers.size()) return std::string();
  return std::to_string(I + 1) + "." + TrimBlanks(FOffers[r].SellerName);
}

void Tzov_MonthCard_info_type::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawMenuPicture(MenuPictureNumber("cser_3"), FLeft + 24, FTop + 40, true);
  DrawControlText(2, FLeft + 200, FTop + 15, 0, 0x07FF, 0, 200, 20, GB("储值交易"), true);
  if (FOffers.empty()) {
    DrawControlText(0, FLeft + 180, FTop + 130, 1, 0xF81F, 0, 200, 20, GB("尚未有储值卡交易"), true);
  } else {
    static const char* const Heads[] = {"卖家名称", "点数", "天数", "所需价格", "+物品"};
    static const int32_t HeadX[] = {84, 210, 270, 330, 410};
    for (int i = 0; i < 5; ++i) DrawControlText(0, FLeft + HeadX[i], FTop + 55, 1, 0xFE04, 0, 192, 20, GB(Heads[i]), true);
  }
  static const char* const Labels[] = {"贩卖储值卡", "取消贩卖", "购买储值卡", "点数兑换宝物"};
  for (int i = 0; i < 4; ++i) {
    DrawControlText(0, 332 + 104 * i, 456, 1, 0x07E0, 0, 192, 20, GB(Labels[i]), true);
    DrawMenuPictureRect(MenuPictureNumber("Life07"), 332 + 104 * i, 474, TRect{0, 0, 86, 2}, true);
  }
  const int32_t hovered = MenuHandler ? RowAt(MenuHandler->FMouseX, MenuHandler->FMouseY) : -1;
  for (int32_t i = 0; i < FRowCount; ++i) {
    const TCardOffer& o = FOffers[size_t(FTopOffset + i)];
    const int32_t y = FTop + 80 + 21 * i;
    // The hover is compared by screen row and the selection by list index, so the selected colour
    // travels with its offer when the list scrolls.
    const bool hot = i == hovered, chosen = FTopOffset + i == FSelected;
    const TColor565 colour = hot || chosen ? 0xFFE0 : 0xFFFF, back = hot ? 0xF800 : 0;
    DrawControlText(0, FLeft + 40, y, 0, colour, back, 192, 20, RowText(i), back == 0);
    // Right-aligns the digits at Edge by allowing 8 pixels for each: 150 with an edge of 224
    // starts at 200. The unit follows after a blank, so units line up down the column.
    const auto number = [&](int32_t Value, const char* Unit, int32_t Edge) {
      const std::string digits = std::to_string(Value);
      DrawControlText(0, FLeft + Edge - 8 * int32_t(digits.size()), y, 0, colour, back, 192, 20,
                      digits + " " + GB(Unit), back == 0);
    };
    number(o.Points, "点", 224);
    number(o.Days, "天", 284);
    number(o.Price, "两", 374);
    if (o.WantedId < 1) {
      DrawControlText(0, FLeft + 424, y, 0, colour, back, 192, 20, GB("无"), back == 0);
    } else if (hot) {
      const std::string wanted = ItemName(o.WantedId) + "x" + std::to_string(o.WantedCount) + GB("个");
      DrawControlText(0, FLeft + 416, y, 0, colour, back, 80, 20, wanted, back == 0);
      // The same text is drawn again above the list, with 280 to wrap in where the row's column
      // has only 80.
      DrawControlText(0, FLeft + 316, FTop + 20, 1, 0x07E0, 0, 280, 20, wanted, true);
    } else {
      // Drawn only off the hovered row, and white on the selected one too.
      DrawControlText(0, FLeft + 416, y, 0, 0xFFFF, back, 192, 20, GB("需要"), true);
    }
  }
}

void Tzov_MonthCard_info_type::MouseDown(uint8_t, int32_t X, int32_t Y) {
  // The order must match CardLabelAreas and the labels in Paint, since the index of the area hit
  // picks the action.
  void (Tzov_MonthCard_info_type::*const actions[4])() = {
      &Tzov_MonthCard_info_type::SellClick, &Tzov_MonthCard_info_type::CancelSaleClick,
      &Tzov_MonthCard_info_type::BuyClick, &Tzov_MonthCard_info_type::MallClick};
  for (int i = 0; i < 4; ++i) {
    const TRect& a = CardLabelAreas[i];
    // The label areas are screen positions and are tested before the rows. Returning at once
    // matters because the action may have closed this window, after which its members must not be
    // used.
    if (X >= a.Left && X <= a.Right && Y >= a.Top && Y <= a.Bottom) return (this->*actions[i])();
  }
  const int32_t row = RowAt(X, Y);
  if (row >= 0) FSelected = FTopOffset + row;
}

Tzov_InputPriceForm::Tzov_InputPriceForm() {
  SetBounds(350, 80, 300, 400);
  FPicture = MenuPictureNumber("ash004");
  struct TField {
    int32_t Left, Top, Width, Limit;
    const char* Picture;
  };
  // The order fixes what each index means in OkClick and FocusField: card number, password, item
  // name, count, money. The limits of 5 and 7 characters just fit the largest values accepted,
  // 65000 and 6000000, and keep the later std::stol calls in range.
  static const TField fields[5] = {{130, 45, 140, 16, "yes003"}, {130, 80, 140, 16, "yes003"},
                                   {60, 196, 198, 20, "cwugon26"}, {100, 254, 140, 5, "yes003"},
                                   {100, 310, 140, 7, "yes003"}};
  for (int32_t i = 0; i < 5; ++i) {
    auto* editor = new Twb_Editor(this);
    editor->SetBounds(fields[i].Left, fields[i].Top, fields[i].Width, 32);
    SetUpEditor(*editor, fields[i].Limit);
    editor->FPicture = MenuPictureNumber(fields[i].Picture);
    editor->SetBackColor(0);
    FEditors[i] = editor;
  }
  const bool simplified = IsSimplifiedChinese(false);
  FOKButton = new Twb_Button(this);
  FOKButton->FPicture = MenuPictureNumber(simplified ? "flw002s" : "flw002");
  FOKButton->SetBounds(56, 358, 48, 20);
  FOKButton->OnMouseDown = [this] { OkClick(); };
  FCancelButton = new Twb_Button(this);
  FCancelButton->FPicture = MenuPictureNumber(simplified ? "flw003s" : "flw003");
  FCancelButton->SetBounds(178, 358, 48, 20);
  FCancelButton->OnMouseDown = [this] { Close(); };
  // The role is looked at only while the window is being built, so a change of FGameMaster shows
  // in the next window made.
  if (OwnRole && OwnRole->FGameMaster) {
    FResendButton = new Twb_Button(this);
    FResendButton->FPicture = MenuPictureNumber("flw002");
    FResendButton->SetBounds(0, 0, 48, 20);
    FResendButton->OnMouseDown = [this] { ResendLastCardSale(); };
  }
  SetVisible(false);
}

// Static, because the window that built the request is closed as soon as it is sent; a later
// window can then still resend it.
std::string Tzov_InputPriceForm::FLastSale;

// The role is tested again at the click, as it may differ from the one the button was made for.
void Tzov_InputPriceForm::ResendLastCardSale() {
  if (OwnRole && OwnRole->FGameMaster && !FLastSale.empty() && MsgSender) MsgSender->SendRaw(FLastSale);
}

// Makes the form modal again as well as moving the focus, so it serves both for opening the window
// and for returning to a field after a refusal. An N outside 0 to 4 is ignored.
void Tzov_InputPriceForm::FocusField(int32_t N) {
  if (N < 0 || N > 4 || !MenuHandler) return;
  MenuHandler->FocusControl(FEditors[N]);
  MenuHandler->SetModal(true, this);
}

// Checks the fields one after another and stops at the first fault, with the focus on the field to
// correct and nothing sent. Only when every check has passed is the request built and are both
// windows closed.
void Tzov_InputPriceForm::OkClick() {
  std::string number = FEditors[0]->FText;
  const std::string password = FEditors[1]->FText, name = FEditors[2]->FText;
  const std::string count = FEditors[3]->FText, money = FEditors[4]->FText;
  const auto fail = [this](const char* Text, int32_t Field, int Colour = 2) {
    if (Text) CardNotice(Text, Colour);
    FocusField(Field);
  };
  if (number.empty()) return fail("请输入正确数字", 0);
  // At least 9 characters are needed here; a 16-character card number further requires exactly 16,
  // which is checked below.
  if (password.size() <= 8) return fail("请输入正确数字", 1);
  const TItemRecord* wanted = nullptr;
  if (!name.empty()) {
    const int row = FindItemRowByName(name);
    // Row 0 is treated as not found, just like a negative result.
    if (row <= 0) return fail("无此样物品,请输入正确的物品名称", 2, 0);
    wanted = &ItemTable[row];
    const uint8_t trade = wanted->UseType;
    if (trade != 1 && trade != 2 && trade != 10 && trade != 11) return fail("此样物品不能交易", 2, 0);
  }
  // Item name and count must come as a pair, and at least one of item or money must be asked for.
  // Money alone is fine, and so is an item alone.
  if (!count.empty() && name.empty()) return fail("请输入物品名称", 2);
  if (!name.empty() && count.empty()) return fail("请输入正确数字", 3);
  if (count.empty() && money.empty()) return fail("请输入正确数字", 4);
  if (!count.empty()) {
    // The digit test has to come before std::stol, which throws on text that doesn't start with a
    // number. The comma clears the field first and then returns through fail.
    if (!IsAllDigits(count)) return FEditors[3]->SetText(""), fail(nullptr, 3);
    if (std::stol(count) >= 65001) return FEditors[3]->SetText(""), fail("交易数量不能超过 65000", 3);
  }
  if (!money.empty()) {
    if (!IsAllDigits(money)) return FEditors[4]->SetText(""), fail(nullptr, 4);
    if (std::stol(money) >= 6000001) return FEditors[4]->SetText(""), fail("交易金额不能超过 6000000", 4);
  }
  if (number.size() >= 2 && number.size() <= 10) {
    // A short number is its two letters and the rest as eight digits; a
    // rest that is no number is refused like the other number faults.
    const std::string rest = TrimBlanks(number.substr(2));
    // At most eight digits keeps std::stoi in range and the padded number at exactly ten
    // characters: "AB123" becomes "AB00000123".
    if (!IsAllDigits(rest) || rest.size() > 8) return fail("请输入正确数字", 0);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%.8d", std::stoi(rest));
    number = number.substr(0, 2) + digits;
    // The padded form is written back, so the editor holds the number that is sent.
    FEditors[0]->SetText(number);
  } else if (number.size() != 16 || password.size() != 16) {
    // Reached by numbers of 1, 11 to 15 or more than 16 characters, and by a 16-character number
    // whose password is not 16 long.
    return fail("请输入正确数字", 0);
  }
  const bool withItem = wanted && !count.empty();
  // A padded ten-character number goes out under subcode 59, a 16-character one under 65. A
  // missing price or item is sent as zeros rather than left out, so the parts after the password
  // keep their widths and places.
  const std::string request = std::string{char(155), char(number.size() <= 10 ? 59 : 65)} +
                              IntToLEBytes4(OwnManId()) + number + password +
                              IntToLEBytes4(money.empty() ? 0 : int32_t(std::stol(money))) +
                              WordToLEBytes2(withItem ? int32_t(std::stol(count)) : 0) +
                              WordToLEBytes2(withItem ? wanted->Code : 0) + WordToLEBytes2(0) +
                              char(withItem ? wanted->FullCharges : 0);
  if (OwnRole && OwnRole->FGameMaster) FLastSale = request;
  if (MsgSender) MsgSender->SendRaw(request);
  // From here on only the global slot is used and no member of this form, because Close has given
  // it up.
  Close();
  if (Zov_MonthCard_info_type) Zov_MonthCard_info_type->Close();
}

void Tzov_InputPriceForm::Close() { DisposeFormSlot(Zov_InputPriceForm, this); }

void Tzov_InputPriceForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(0, FLeft + 30, FTop + 20, 0, 0x001F, 0, 336, 12, GB("请确定身上或钱庄尚有足够空间"), true);
  DrawControlText(0, FLeft + 30, FTop + 56, 0, 0x001F, 0, 336, 12, GB("储值卡卡号"), true);
  DrawControlText(0, FLeft + 30, FTop + 90, 0, 0x001F, 0, 336, 12, GB("储值卡密码"), true);
  static const struct {
    int32_t X, Y;
    const char* Text;
  } texts[] = {{30, 140, "《请输入购买此储值卡所需价格》"}, {116, 170, "物品名称"}, {140, 234, "X"},
               {52, 264, "数量"}, {140, 290, "+"}, {52, 320, "金额"}};
  for (const auto& t : texts) DrawControlText(0, FLeft + t.X, FTop + t.Y, 0, 0x841, 0, 360, 12, GB(t.Text), true);
}

// Makes the market window if there is none, so the message itself can bring it up. The first byte
// is skipped and the rest divided into whole records, with an incomplete tail ignored. An empty
// body leaves the present list as it is, while a body of one byte clears it.
void OnCardOffers(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (Body.empty()) return;
  Tzov_MonthCard_info_type& market = MadeAndRegistered(Zov_MonthCard_info_type);
  market.ClearRows();
  const size_t n = (Body.size() - 1) / TCardOffer::Size;
  for (size_t i = 0; i < n; ++i) market.AddOffer(TCardOffer::Read(Body, 1 + TCardOffer::Size * i));
  market.UpdateRowCount();
}

// Results count from 1, so sale result 2 shows the second text of Sale. A result outside its
// table, an unknown subcode or a body under two bytes gives no notice.
void OnCardResult(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  static const char* const Sale[] = {"储值卡贩卖成功", "帐号或密码错误", "卡号已用过", "储值卡贩卖失败", "卖卡数量超过1张"};
  static const char* const Cancel[] = {"取消贩卖储值卡成功", "取消贩卖储值卡失败"};
  static const char* const Buy[] = {"购买储值卡成功", "购买储值卡失败", "储值卡卡号"};
  if (Body.size() < 2) return;
  const uint8_t sub = BodyByte(Body, 0), result = BodyByte(Body, 1);
  if (sub == CardSaleSubCode && result >= 1 && result <= 5) CardNotice(Sale[result - 1], 0);
  if (sub == CardCancelSubCode && result >= 1 && result <= 2) CardNotice(Cancel[result - 1], 0);
  if (sub == CardPurchaseSubCode && result >= 1 && result <= 3) CardNotice(Buy[result - 1], 0);
}
