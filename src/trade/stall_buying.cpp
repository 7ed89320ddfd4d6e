// The stall's buying window and sign window of both variants, the K cash-box
// withdrawal, and the helpers the stall windows share.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "chat/notice.h"
#include "engine/CommonUtils.h"
#include "engine/wb_bounded.h"
#include "engine/wb_db.h"
#include "frame/wb_controlform.h"
#include "items/wb_iteminfo.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "text/ChineseCharactersConvert.h"
#include "trade/stall_parts.h"
#include "trade/stall_windows.h"
#include "ui/picture_button.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"

namespace {

// Lets the player buy from a stall, write its five sign lines and withdraw money from its cash
// box, and supplies the text, editor and price helpers used for that. Each window follows the same
// path: Show fills it and makes it modal, a button handler checks the typed text, and an accepted
// entry goes out through SendStallRequest before the window closes. FVariant picks the request set
// for the buying and sign windows, while the withdrawal has one fixed request. The buying window
// works from the entry and limit stored by Show, so Show must run before BuyClick or Paint.
constexpr TColor565 BuyTextColour = 0x07E0, SignColour = 0x0015, CashLineColour = 0x001F;
constexpr TColor565 CashEditorText = 0xFFE0;
constexpr uint16_t WaistBag = 40943;
constexpr int32_t BagRoom = 300;
constexpr uint32_t MoneyCap = 6000000;
const char* const SignCaptions[5] = {"第一句：", "第二句：", "第三句：", "第四句：", "第五句："};

}  // namespace

// --- Shared helpers ---------------------------------------------------------------------

void StallText(const Twb_Form& Window, int32_t X, int32_t Y, TColor565 Colour, const std::string& Text,
               int32_t FontSize, int32_t LineHeight, int32_t Wrap) {
  if (Text.empty()) return;
  DrawControlText(FontSize, Window.FLeft + X, Window.FTop + Y, 0, Colour, 0, Wrap, LineHeight, Text, true);
}

// A MaxLength of 0 or less sets no limit on the editor, so a caller that passes 0 must cope with
// text of any length, as the buying window does through StallDigitsValue.
Twb_Editor* StallEditor(Twb_Form* Window, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                        const char* Picture, int32_t MaxLength) {
  auto* editor = new Twb_Editor(Window);
  editor->SetBounds(Left, Top, Width, Height);
  editor->FPicture = MenuPictureNumber(Picture);
  if (MaxLength > 0) editor->SetMaxLength(MaxLength);
  editor->FEnabled = 1;
  editor->FVisible = 1;
  return editor;
}

// Reads the leading digits and stops at the first other character, so "12a3" gives 12 and an empty
// text gives 0. Clamping after every digit keeps the 64-bit product from overflowing and makes
// "4294967296" come out as 4294967295 instead of wrapping to 0.
uint32_t StallDigitsValue(const std::string& Digits) {
  uint64_t value = 0;
  for (const char c : Digits) {
    if (c < '0' || c > '9') break;
    value = std::min<uint64_t>(value * 10 + uint64_t(c - '0'), std::numeric_limits<uint32_t>::max());
  }
  return uint32_t(value);
}

// An item without a known name drops out of the text, leaving the money part alone if there is
// one. The result is empty when the entry asks for neither.
std::string StallPriceText(const TStallEntry& Entry) {
  std::string text;
  if (Entry.WantedId != 0) {
    const std::string name = ItemName(uint16_t(Entry.WantedId));
    if (!name.empty()) text = name + " X " + std::to_string(Entry.WantedCount);
  }
  if (Entry.Money != 0)
    text = text.empty() ? GB("金钱 ") + std::to_string(Entry.Money)
                        : text + " " + GB("金钱") + " " + std::to_string(Entry.Money);
  return text;
}

void ShowStallItemInfo(const TStallEntry& Entry, int32_t X, int32_t Y) {
  if (ItemInfoForm)
    ItemInfoForm->ShowItemInfo(uint16_t(Entry.ItemId), uint16_t(Entry.Durability), Entry.Charges, X, Y, -1);
}

// --- Buying window ----------------------------------------------------------------------

TStallTradeForm::TStallTradeForm(TStallVariant Variant) : FVariant(Variant) {
  SetBounds(300, 50, 317, 449);
  FPicture = MenuPictureNumber("lote04");
  FEnabled = 1;
  // No length limit: the count is read saturating.
  FCountEditor = StallEditor(this, 30, 260, 158, 32, "yes003", 0);
  FBuyButton = PictureButton(this, 60, 380, 56, 30, "Buy002");
  FBuyButton->OnMouseDown = [this] { BuyClick(); };
  FCancelButton = PictureButton(this, 200, 380, 56, 30, "Buy003");
  FCancelButton->OnMouseDown = [this] { CloseThis(); };
}

// The limit is the smaller of what the player can pay for and what the bag and load can take. With
// 10 matching items at 3 apiece and 1000 money at 200 apiece, items allow 3 and money 5, so 3 is
// payable. The stall's own stock is not considered here; Show applies it afterwards.
int32_t TStallTradeForm::GetMaxBuyCount(const TStallEntry& Entry) {
  if (!OwnRole) return 0;
  const uint32_t wanted = Entry.WantedCount, money = uint32_t(Entry.Money);
  int64_t payable = 0;
  const auto byItems = [&] {
    const uint8_t full = ItemRow(uint16_t(Entry.WantedId)).FullCharges;
    return int64_t(OwnRole->CountFreeItemsLike(uint16_t(Entry.WantedId), 0, full)) / wanted;
  };
  // Each branch divides only by a price part known to be nonzero. An entry with no price at all
  // leaves payable at 0 and therefore can't be bought.
  if (wanted != 0 && money != 0)
    payable = std::min<int64_t>(byItems(), OwnRole->FMoney / money);
  else if (wanted != 0)
    payable = byItems();
  else if (money != 0)
    payable = OwnRole->FMoney / money;
  if (payable == 0) return 0;
  int64_t room = BagRoom - OwnRole->CountUsedSlots(1);
  const uint8_t weight = ItemRow(uint16_t(Entry.ItemId)).Weight;
  // Weightless items skip the division and are bound by slots alone. With a maximum load of 500, a
  // load of 450 and a weight of 20, there is room for 50 / 20 = 2 pieces.
  if (weight != 0) room = std::min<int64_t>(room, (int64_t(OwnRole->GetMaxLoad()) - OwnRole->GetLoad()) / weight);
  // An overloaded player or an overfull bag can make room negative, which must not reach the
  // caller as a count.
  if (room < 0) return 0;
  return int32_t(std::min(payable, room));
}

void TStallTradeForm::Show(const TStallEntry& Entry) {
  FEntry = Entry;
  FRemainingText = GB("还剩") + std::to_string(Entry.Count) + GB("个");
  FPriceText.clear();
  if (Entry.WantedId != 0) FPriceText = ItemName(uint16_t(Entry.WantedId)) + " x " + std::to_string(Entry.WantedCount);
  if (Entry.WantedId != 0 && Entry.Money != 0) FPriceText += " + ";
  if (Entry.Money != 0) FPriceText += GB("金钱") + " " + std::to_string(Entry.Money);
  FMaxCount = GetMaxBuyCount(Entry);
  // No focus is passed yet because the editor may end up hidden; it gets the focus below, once it
  // is known that something can be bought and the editor is visible.
  ShowStallWindowModal(*this, nullptr);
  if (FMaxCount > 0) {
    FMaxCount = std::min<int32_t>(FMaxCount, Entry.Count);
    FPrompt = GB("请问要买几个？(1..") + std::to_string(FMaxCount) + ")";
    FCountEditor->SetVisible(true);
    FBuyButton->SetVisible(true);
    if (MenuHandler) MenuHandler->FocusControl(FCountEditor);
  } else {
    FPrompt = GB("没有足够的金钱或物品可购买或负重不足");
    FCountEditor->SetVisible(false);
    FBuyButton->SetVisible(false);
  }
}

// A refused entry returns with the window still open so the player can correct it. A count above
// the limit is not refused but lowered: typing 50 with FMaxCount at 12 requests 12.
void TStallTradeForm::BuyClick() {
  const std::string& text = FCountEditor->FText;
  if (text.empty() || !IsAllDigits(text) || StallDigitsValue(text) == 0) return Notice(GB("请输入大于1的整数"));
  // Paying with the waist bag itself is held back while it still has items in it.
  if (uint16_t(FEntry.WantedId) == WaistBag && OwnRole && OwnRole->HasWaistBagItems())
    return Notice(GB("请先卸下霹雳腰包上的东西"));
  // Raising a negative FMaxCount to 0 before the cast matters, since as an unsigned number it
  // would become a huge limit.
  const uint32_t count = std::min<uint32_t>(StallDigitsValue(text), uint32_t(std::max(FMaxCount, 0)));
  const int32_t owner = OwnRole ? OwnRole->FStallViewOwner : 0;
  const uint8_t slot = OwnRole ? OwnRole->FStallViewSlot : 0;
  // The payload is seven bytes: four for the stall's owner, one for the slot and two for the
  // count. Owner and slot come from the role's current stall view, not from FEntry.
  SendStallRequest(StallRequests(FVariant).Buy, Twb_MsgSender::IntToLEBytes4(owner) + char(slot) +
                                                    Twb_MsgSender::WordToLEBytes2(uint16_t(count)));
  CloseThis();
}

void TStallTradeForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawMenuPicture(MenuPictureNumber("vendor01"), FLeft + 23, FTop + 23, true);
  const int32_t strip = MenuPictureNumber("vendor02");
  DrawMenuPictureRect(strip, FLeft + 10, FTop + 170, TRect{0, 0, 297, 4}, true);
  DrawMenuPictureRect(strip, FLeft + 10, FTop + 220, TRect{0, 0, 297, 4}, true);
  if (ItemPicDB) ItemPicDB->DrawLargePicture(FLeft + 30, FTop + 30, uint16_t(FEntry.ItemId), uint16_t(FEntry.Durability));
  StallText(*this, 165, 75, BuyTextColour, FRemainingText, 2, 24, 12 * int32_t(FRemainingText.size()));
  StallText(*this, 22, 190, BuyTextColour, GB("单价 ="), 0, 20, 100);
  StallText(*this, 80, 190, BuyTextColour, FPriceText, 0, 24, std::max<int32_t>(8 * int32_t(FPriceText.size()), 8));
  StallText(*this, 22, 240, BuyTextColour, FPrompt);
  // The item panel while the mouse is over the item's picture.
  if (!MenuHandler) return;
  const TRect square{FLeft + 30, FTop + 30, FLeft + 150, FTop + 150};
  const bool inside = square.Contains(MenuHandler->FMouseX, MenuHandler->FMouseY);
  // FItemPanelShown makes the panel open once on entering the picture and close once on leaving,
  // although this runs on every paint. Without it the pop-up would be cleared on every paint with
  // the mouse elsewhere, including pop-ups that others had opened.
  if (inside && !FItemPanelShown) {
    ShowStallItemInfo(FEntry, FLeft - 120, FTop);
    FItemPanelShown = true;
  } else if (!inside && FItemPanelShown) {
    MenuHandler->ShowPopup(nullptr);
    FItemPanelShown = false;
  }
}

void TStallTradeForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // The window claims the hover before its children are painted, so a claim made by a child during
  // PaintChildren replaces it.
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// --- Sign window ------------------------------------------------------------------------

TSetHawkString::TSetHawkString(TStallVariant Variant) : FVariant(Variant) {
  SetBounds(100, 50, 522, 397);
  FPicture = MenuPictureNumber("market01");
  FEnabled = 1;
  // The step of 45 must match the one in Paint, which places the captions at 90 + 45 * i beside
  // these editors at 80 + 45 * i.
  for (int32_t i = 0; i < 5; ++i)
    FEditors[size_t(i)] = StallEditor(this, 200, 80 + 45 * i, 198, 32, "cwugon26", int32_t(Twb_Role::StallSignBytes));
  FOkButton = PictureButton(this, 140, 310, 74, 30, "pad020");
  FOkButton->OnMouseDown = [this] { OkClick(); };
  FCancelButton = PictureButton(this, 300, 310, 74, 30, "pad021");
  FCancelButton->OnMouseDown = [this] { CloseThis(); };
}

void TSetHawkString::Show() {
  LoadLines();
  ShowStallWindowModal(*this, FEditors[0]);
}

// Refilling from the role on each Show discards edits that were cancelled earlier; without a role
// the lines are blank.
void TSetHawkString::LoadLines() {
  for (size_t i = 0; i < FEditors.size(); ++i) FEditors[i]->SetText(OwnRole ? OwnRole->FStallSign[i] : std::string());
}

void TSetHawkString::OkClick() {
  if (OwnRole) {
    OwnRole->FStallLineCount = uint8_t(
        std::count_if(FEditors.begin(), FEditors.end(), [](const Twb_Editor* E) { return !E->FText.empty(); }));
    for (size_t i = 0; i < FEditors.size(); ++i) {
      const std::string& text = FEditors[i]->FText;
      if (text == OwnRole->FStallSign[i]) continue;
      SendStallRequest(StallRequests(FVariant).SignLine, char(i + 1) + text);
      // Updating the stored copy keeps the next OK from sending the same line again.
      OwnRole->FStallSign[i] = std::string(GbPrefix(text, Twb_Role::StallSignBytes));
    }
  }
  CloseThis();
}

void TSetHawkString::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  StallText(*this, 150, 30, SignColour, GB("《请输入叫卖对话》"), 2, 24, 250);
  for (int32_t i = 0; i < 5; ++i) StallText(*this, 120, 90 + 45 * i, SignColour, GB(SignCaptions[i]), 0, 24, 100);
}

void TSetHawkString::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// --- K cash-box withdrawal --------------------------------------------------------------

Tzov_InputEditForm_Money::Tzov_InputEditForm_Money() {
  SetBorderWidth(8);
  SetBounds(300, 200, 194, 133);
  FPicture = MenuPictureNumber("add004");
  FEnabled = 1;
  FEditor = StallEditor(this, 18, 45, 140, 32, "yes003", 9);
  FEditor->SetFontColor(CashEditorText);
  FEditor->SetBackColor(0);
  FEditor->OnEnter = [this](uint16_t&, uint8_t) { EditorEnter(); };
  const bool simplified = IsSimplifiedChinese(false);
  FOkButton = PictureButton(this, 30, 102, 48, 20, simplified ? "flw002s" : "flw002");
  FOkButton->OnMouseDown = [this] { OkClick(); };
  FCancelButton = PictureButton(this, 112, 102, 48, 20, simplified ? "flw003s" : "flw003");
  FCancelButton->OnMouseDown = [] { Close(); };
}

// Empty text passes this test, so OkClick has to check for it first.
bool Tzov_InputEditForm_Money::IsDigitText(const std::string& Text) {
  return std::all_of(Text.begin(), Text.end(), [](char C) { return C >= '0' && C <= '9'; });
}

void Tzov_InputEditForm_Money::Show() { ShowStallWindowModal(*this, FEditor); }

void Tzov_InputEditForm_Money::EditorEnter() { OkClick(); }

// The text is copied because refuse clears the editor. Every refusal shows the window again for
// another try; one for non-digits gives no notice.
void Tzov_InputEditForm_Money::OkClick() {
  const std::string text = FEditor->FText;
  if (text.empty()) {
    Notice(GB("请输入正确数字"), 2);
    return Show();
  }
  const auto refuse = [this](const char* Message) {
    if (Message) Notice(GB(Message), 2);
    FEditor->Clear();
    Show();
  };
  if (!IsDigitText(text)) return refuse(nullptr);
  const uint64_t amount = StallDigitsValue(text);
  const uint64_t inHand = OwnRole ? OwnRole->FMoney : 0;
  // The sum is 64 bits wide, so it can't wrap. Holding 5999000, the player may take 1000 but not
  // 1001.
  if (amount + inHand > MoneyCap) return refuse("玩家金额上限已满");
  // Without ControlForm the cash box counts as empty, so any amount above 0 is refused.
  const int64_t cash = ControlForm ? ControlForm->FStallMoney : 0;
  if (int64_t(amount) > cash) return refuse("随身摊内无那么多金额！");
  if (amount == 0) return;
  SendStallRequest(StallWithdrawRequest, Twb_MsgSender::IntToLEBytes4(int32_t(amount)));
  Close();
}

void Tzov_InputEditForm_Money::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

void Tzov_InputEditForm_Money::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // These are screen coordinates, 20 right and 21 down from the origin set in the constructor, so
  // moving the window there means changing them too.
  DrawControlText(0, 320, 221, 0, CashLineColour, 0, 160, 12,
                  GB("摊位内金额:") + std::to_string(ControlForm ? ControlForm->FStallMoney : 0), true);
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
