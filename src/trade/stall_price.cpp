// The stall's price window and price entry of both variants: the store
// listed with the prices, a left press edits a row's price, a right press
// takes a priced row off sale; each price sent waits in the variant's
// pending list for its answer.
#include <algorithm>
#include <cstdint>
#include <string>

#include "chat/notice.h"
#include "engine/CommonUtils.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "text/CVCode.h"
#include "text/ChineseCharactersConvert.h"
#include "trade/stall_parts.h"
#include "trade/stall_windows.h"
#include "ui/b_listbox.h"
#include "ui/picture_button.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"

namespace {

// PriceRowColour has the same value as the stocking window's PricedRowColour, so a priced item
// looks alike in both lists. Change the two together.
constexpr TColor565 PriceRowColour = 0xF800, PriceTitleColour = 0x0015, PriceHelpColour = 0x07E0;
constexpr TColor565 PriceLabelColour = 0xFFFF, CaptionColour = 0x0841;

// The wanted item's table name, empty for none.
std::string WantedName(int16_t WantedId) { return WantedId == 0 ? std::string() : ItemName(uint16_t(WantedId)); }

// Empty text fails here, so a caller for whom an empty field is allowed has to test for that
// first, as OkClick does for the count and the money.
bool SameDigits(const std::string& Text) { return !Text.empty() && IsAllDigits(Text); }

}  // namespace

// The constructor lays out the window and wires the list's presses and hover to the row methods.
// The list stays empty until Show calls Reload.
TSetItemPriceForm::TSetItemPriceForm(TStallVariant Variant) : FVariant(Variant) {
  SetBounds(300, 50, 317, 449);
  FPicture = MenuPictureNumber("lote04");
  FEnabled = 1;
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->SetBounds(291, 10, 16, 16);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetCursor(9);
  FCloseButton->FVisible = 1;
  FCloseButton->FEnabled = 1;
  FCloseButton->OnMouseDown = [this] { CloseThis(); };
  // No pictures are set: the list keeps its defaults.
  FList = new TB_ListBox(this);
  FList->MoveTo(29, 80);
  FList->OnRowPress = [this](int32_t Row) { EditRowPrice(Row); };
  FList->OnRowRightPress = [this](int32_t Row) { AskCancelPrice(Row); };
  // The list reports the row under the mouse only while it lights it up.
  FList->FHoverHighlight = true;
  FList->OnHover = [this](int32_t Row) { ShowRowHint(Row); };
}

void TSetItemPriceForm::Show() {
  // Loading on every Show drops the copies of an earlier opening, so the rows start from the store
  // as it is now.
  Reload();
  ShowStallWindowModal(*this, nullptr);
}

void TSetItemPriceForm::Reload() {
  // With no row remembered, the next hover counts as a change and its hint is built again.
  FHoveredRow = -1;
  FList->Clear();
  // FindRow searches the whole array without looking at the list's count, so copies left from a
  // longer list would still be found if they were not blanked.
  FRows.fill(TStallEntry{});
  if (!OwnRole) return;
  for (const auto& slot : OwnRole->FStallItems) {
    // Empty slots are skipped, so a row number is not a slot number. With slots 0 and 2 in use,
    // slot 2 becomes row 1. FRows holds the copy that belongs to each row.
    if (!slot || slot->ItemId == 0 || FList->FCount >= TStallInOutItemForm::Rows) continue;
    const int32_t row = int32_t(FList->AddItem(ItemName(uint16_t(slot->ItemId)) + " X " + std::to_string(slot->Count)));
    FRows[size_t(row)] = *slot;
    if (StallEntryHasPrice(*slot)) FList->SetColor(row, PriceRowColour);
  }
}

// An item is told apart by id and durability together, so the same item at two durabilities has
// two rows. The result is -1 when neither matches.
int32_t TSetItemPriceForm::FindRow(int16_t ItemId, int16_t Durability) const {
  for (size_t i = 0; i < FRows.size(); ++i)
    if (FRows[i].ItemId == ItemId && FRows[i].Durability == Durability) return int32_t(i);
  return -1;
}

void TSetItemPriceForm::ApplyPendingPrice(int16_t ItemId, int16_t Durability) {
  const int32_t row = FindRow(ItemId, Durability);
  const int pending = FindPendingPrice(FVariant, ItemId, Durability);
  if (row < 0 || pending < 0) return;
  // The price that was sent is copied from the pending list into the row, since SendPrice leaves
  // the row untouched. The pending entry is not removed here. Colour 0 takes the red off a row
  // whose new price is none.
  const TStallPendingPrice& price = StallPendingPrices[size_t(FVariant)][size_t(pending)];
  TStallEntry& copy = FRows[size_t(row)];
  copy.WantedId = price.WantedId;
  copy.WantedCount = price.WantedCount;
  copy.Money = price.Money;
  FList->SetColor(row, StallEntryHasPrice(copy) ? PriceRowColour : 0);
}

void TSetItemPriceForm::EditRowPrice(int32_t Row) {
  if (Row < 0 || Row >= int32_t(FList->FCount) || Row >= int32_t(FRows.size()) || !OwnRole) return;
  const TStallEntry& copy = FRows[size_t(Row)];
  // The limit is on kinds with a price, so it applies when an unpriced row would add one. Changing
  // the price of a row already on sale is still possible at the limit.
  if (FVariant == TStallVariant::B && !StallEntryHasPrice(copy) &&
      OwnRole->CountPricedStallItems() >= GetSellableKindLimit(OwnRole->FTradeLevel))
    return Notice(GB("可贩卖的物品种类已达上限，请先取消一样可贩卖的物品"));
  // Open has to come first: the form InputPriceForm returns for this variant is used below without
  // a null test.
  if (FVariant == TStallVariant::B)
    TB_InputPriceForm::Open();
  else
    TK_InputPriceForm::Open();
  InputPriceForm(FVariant)->Show(
      Row, GB("《请输入") + ItemName(uint16_t(copy.ItemId)) + GB("的单价》"),
      [this](int32_t R, int16_t WantedId, uint16_t WantedCount, int32_t Money) {
        PriceEntered(R, WantedId, WantedCount, Money);
      },
      WantedName(copy.WantedId), copy.WantedCount, copy.Money);
}

void TSetItemPriceForm::AskCancelPrice(int32_t Row) {
  if (Row < 0 || Row >= int32_t(FList->FCount) || Row >= int32_t(FRows.size())) return;
  const TStallEntry& copy = FRows[size_t(Row)];
  // A row without a price has nothing to cancel, so a right press on it does nothing.
  if (!StallEntryHasPrice(copy) || !OKCancelForm) return;
  const std::string end = FVariant == TStallVariant::K ? std::string("_") : GB("？");
  // The row number travels through the dialog as its tag and comes back to CancelPriceAnswered,
  // which checks its range again.
  OKCancelForm->ShowConfirm(Row, GB("确定要取消贩卖") + ItemName(uint16_t(copy.ItemId)) + end,
                            [this](bool Ok, int32_t Tag) { CancelPriceAnswered(Ok, Tag); }, TDialogOwner(*this));
}

void TSetItemPriceForm::CancelPriceAnswered(bool Ok, int32_t Row) {
  // This stands before the early return so that the window becomes modal again after a refusal as
  // well as after a consent.
  if (MenuHandler) MenuHandler->SetModal(true, this);
  if (!Ok || Row < 0 || Row >= int32_t(FRows.size())) return;
  // Taking an item off sale is an ordinary price request with item, count and money all zero.
  SendPrice(FRows[size_t(Row)], 0, 0, 0);
}

void TSetItemPriceForm::PriceEntered(int32_t Row, int16_t WantedId, uint16_t WantedCount, int32_t Money) {
  if (Row < 0 || Row >= int32_t(FRows.size())) return;
  const TStallEntry& copy = FRows[size_t(Row)];
  // A count means nothing without a wanted item. Forcing it to 0 keeps a leftover count from
  // looking like a change in the next comparison.
  const uint16_t count = WantedId != 0 ? WantedCount : 0;
  // OK on an unchanged price sends nothing and leaves no pending entry: a row at 500 money entered
  // again as 500 ends here, while 600 goes on.
  if (WantedId == copy.WantedId && count == copy.WantedCount && Money == copy.Money) return;
  SendPrice(copy, WantedId, count, Money);
}

// The payload is twelve bytes: id, durability, wanted id and wanted count of two bytes each, then
// four of money, low byte first. Money 500 goes out as F4 01 00 00. The row keeps its old price
// until ApplyPendingPrice is called.
void TSetItemPriceForm::SendPrice(const TStallEntry& Row, int16_t WantedId, uint16_t WantedCount, int32_t Money) {
  SendStallRequest(StallRequests(FVariant).Price,
                   Twb_MsgSender::WordToLEBytes2(uint16_t(Row.ItemId)) +
                       Twb_MsgSender::WordToLEBytes2(uint16_t(Row.Durability)) +
                       Twb_MsgSender::WordToLEBytes2(uint16_t(WantedId)) + Twb_MsgSender::WordToLEBytes2(WantedCount) +
                       Twb_MsgSender::IntToLEBytes4(Money));
  // The B list keeps one price per item, the K list queues them in order.
  if (FVariant == TStallVariant::B) RemovePendingPrice(FVariant, Row.ItemId, Row.Durability);
  AddPendingPrice(FVariant, TStallPendingPrice{Row.ItemId, Row.Durability, WantedId, WantedCount, Money});
}

void TSetItemPriceForm::ShowRowHint(int32_t Row) {
  // Repeated reports of the same row stop here, so the panel and texts are built once per change
  // of row. Leaving the list is also a change and hides the popup.
  if (Row == FHoveredRow) return;
  FPriceLabel.clear();
  FPriceText.clear();
  FHoveredRow = Row;
  if (Row < 0 || Row >= int32_t(FList->FCount) || Row >= int32_t(FRows.size())) {
    if (MenuHandler) MenuHandler->ShowPopup(nullptr);
    return;
  }
  const TInputPriceForm* entry = InputPriceForm(FVariant);
  // While the price entry is open, no panel is put up and the price texts stay empty.
  if (entry && entry->FVisible) return;
  const TStallEntry& copy = FRows[size_t(Row)];
  ShowStallItemInfo(copy, FList->ScreenRect().Left - 150, MenuHandler ? MenuHandler->FMouseY : FTop);
  FPriceText = StallPriceText(copy);
  // An unpriced row says so, whereas the stocking window leaves its label empty.
  FPriceLabel = FPriceText.empty() ? GB("尚未设定") : GB("单价=");
}

void TSetItemPriceForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  StallText(*this, 85, 20, PriceTitleColour, GB("《设定价格》"), 2);
  StallText(*this, 20, 60, PriceHelpColour, GB("滑鼠左键=设定价格，滑鼠右键=取消贩卖"));
  StallText(*this, 30, 400, PriceLabelColour, FPriceLabel);
  StallText(*this, 30, 420, PriceLabelColour, FPriceText);
}

void TSetItemPriceForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // The window claims the hover before its children are painted, so it cannot overwrite a claim
  // one of them makes. Painting them last also keeps the background from covering them.
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// --- Price entry ------------------------------------------------------------------------

TInputPriceForm::TInputPriceForm(TStallVariant Variant) : FVariant(Variant) {
  SetBounds(350, 150, 250, 350);
  FPicture = MenuPictureNumber("ash001");
  FEnabled = 1;
  FTitle = GB("《请输入单价》");
  FNameEditor = StallEditor(this, 40, 85, 198, 32, "cwugon26", 20);
  // Four digits keep a typed count at 9999 or less and seven keep the money at 9,999,999, well
  // inside the types OkClick converts them to.
  FCountEditor = StallEditor(this, 78, 140, 158, 32, "yes003", 4);
  FMoneyEditor = StallEditor(this, 78, 200, 158, 32, "yes003", 7);
  FOkButton = PictureButton(this, 30, 250, 74, 30, "pad020");
  FOkButton->OnMouseDown = [this] { OkClick(); };
  FCancelButton = PictureButton(this, 150, 250, 74, 30, "pad021");
  // Cancel closes the window without running the callback, so the row's price is left alone.
  FCancelButton->OnMouseDown = [this] { CloseThis(); };
}

void TInputPriceForm::Show(int32_t Row, const std::string& Title, TPriceEntered Callback,
                           const std::string& WantedName, uint16_t WantedCount, int32_t Money) {
  FCallback = std::move(Callback);
  FRow = Row;
  FTitle = Title;
  // As written: the test asks about the display setting's opposite.
  FNameEditor->SetText(IsSimplifiedChinese(false) ? Big5ToGB(WantedName) : WantedName);
  // A row without a price opens with 0 in both number fields. OkClick accepts that as no count and
  // no money.
  FCountEditor->SetText(std::to_string(WantedCount));
  FMoneyEditor->SetText(std::to_string(Money));
  ShowStallWindowModal(*this, FNameEditor);
}

// Each failed check returns before CloseThis, so the window stays open with the texts as typed.
// With all three fields empty the callback gets zeros, which is how a price is taken away from
// here.
void TInputPriceForm::OkClick() {
  const std::string name = FNameEditor->FText, count = FCountEditor->FText, money = FMoneyEditor->FText;
  int16_t wantedId = 0;
  if (!name.empty()) {
    const int row = FindItemRowByName(name);
    if (row <= 0) return Notice(GB("无此样物品,请输入正确的物品名称"));
    const TItemRecord& item = ItemTable[row];
    const uint8_t tradeClass = item.UseType;
    // These are the same four trade classes that StallKindAllowed accepts for the goods
    // themselves.
    if (tradeClass != 1 && tradeClass != 2 && tradeClass != 10 && tradeClass != 11)
      return Notice(GB("此样物品不能交易"));
    if (count.empty()) return Notice(GB("请输入物品数量"));
    if (!SameDigits(count) || StallDigitsValue(count) == 0) return Notice(GB("请输入大于1的整数"));
    // Ids are kept signed, so a code above 32767 turns negative: 58257 becomes -7279. Casting back
    // to uint16_t, as the name lookups do, restores it.
    wantedId = int16_t(item.Code);
  }
  // The editors hold at most 4 and 7 digits.
  if (!count.empty() && !SameDigits(count)) return Notice(GB("请输入大于1的整数"));
  const uint16_t countValue = count.empty() ? 0 : uint16_t(std::min<uint32_t>(StallDigitsValue(count), 65535));
  // A count of 0 without a name passes, since the field is filled with 0 on opening; 3 without a
  // name is refused.
  if (countValue > 0 && name.empty()) return Notice(GB("请输入物品名称"));
  if (!money.empty() && !SameDigits(money)) return Notice(GB("请输入大于1的整数"));
  // The cap comes before the cast, because a value above INT32_MAX would otherwise become negative
  // money.
  const int32_t moneyValue = money.empty() ? 0 : int32_t(std::min<uint32_t>(StallDigitsValue(money), INT32_MAX));
  // Callback and row are copied to locals because closing may end this form, after which its
  // members must not be read.
  const TPriceEntered callback = FCallback;
  const int32_t row = FRow;
  CloseThis();
  if (callback) callback(row, wantedId, countValue, moneyValue);
}

void TInputPriceForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  // The title is centred at 8 pixels per byte: 14 bytes are 112 pixels wide, so it starts at (250
  // - 112) / 2 = 69.
  StallText(*this, (250 - 8 * int32_t(FTitle.size())) / 2, 20, CaptionColour, FTitle, 0, 25);
  StallText(*this, 58, 40, CaptionColour, GB("没有价格=取消贩卖"));
  StallText(*this, 100, 60, CaptionColour, GB("物品名称"), 0, 10);
  StallText(*this, 120, 120, CaptionColour, "X");
  StallText(*this, 33, 148, CaptionColour, GB("数量"));
  StallText(*this, 120, 175, CaptionColour, "+");
  StallText(*this, 33, 210, CaptionColour, GB("金钱"));
}

void TInputPriceForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
