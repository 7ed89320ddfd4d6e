// The sect battle's spoils shop: eight fixed items bought with the spoils
// money the server keeps; the client checks the price against what it
// shows and the server makes the sale.
#include <string>

#include "chat/notice.h"
#include "contests/service_windows.h"
#include "engine/wb_db.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "shell/tables/item_table.h"
#include "skills/rules/skill_helpers.h"
#include "ui/form_slot.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"

std::unique_ptr<Tzov_Famous_BuyItem> Zov_Famous_BuyItem;

namespace {

constexpr TColor565 ShopOrange = 0xFC00, ShopPale = 0xFD55, ShopGreen = 0x07E0, ShopBlue = 0x001F;
constexpr TColor565 ShopRed = 0xF800, ShopGrey = 0x0841, ShopWhite = 0xFFFF;
constexpr int32_t ShopStockRows = 8, ShopColumnRows = 4;
constexpr size_t ShopNameBytes = 30;

void ShopText(int32_t X, int32_t Y, int32_t Wrap, TColor565 Back, TColor565 Font, const std::string& Text,
              int32_t Style = 0) {
  DrawControlText(0, X, Y, Style, Font, Back, Wrap, 16, Text, Back == 0);
}

// Where item i (1-8) of the stock stands: its column's left edge (20 or
// 220 for the icon, 68 or 268 for the name) and its place k (1-4).
struct TStockPlace {
  bool Right;
  int32_t K;
};
TStockPlace StockPlaceOf(int32_t Item) { return {Item > ShopColumnRows, Item > ShopColumnRows ? Item - ShopColumnRows : Item}; }

int32_t ShopSpoils() { return OwnRole ? OwnRole->FSpoils : 0; }

}  // namespace

Tzov_Famous_BuyItem::Tzov_Famous_BuyItem() : Twb_Form(NoFrame{}) {
  SetBounds(220, 80, 357, 217);
  SetBorderWidth(8);
  FVisible = 1;
  FEnabled = 1;
  FBackground = MenuPictureNumber("amuse21");
  const auto button = [this](const char* Picture, int32_t Left) {
    Twb_Button* b = new Twb_Button(this);
    b->FPicture = MenuPictureNumber(Picture);
    b->SetBounds(Left, 315, 56, 30);
    b->FVisible = 1;
    b->FEnabled = 1;
    return b;
  };
  FBuyButton = button("saf001", 110);
  FBuyButton->OnMouseDown = [this] { Buy(); };
  FCancelButton = button("saf002", 265);
  FCancelButton->OnMouseDown = [this] { Close(); };
  for (int32_t i = 0; i < ShopStockRows; ++i)
    FItemNames[i] = ItemName(uint16_t(FamePurchaseList[i].Code)).substr(0, ShopNameBytes);
}

void Tzov_Famous_BuyItem::Show() {
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void Tzov_Famous_BuyItem::Close() { DisposeFormSlot(Zov_Famous_BuyItem, this); }

void Tzov_Famous_BuyItem::Buy() {
  if (FSelected < 1 || FSelected > ShopStockRows) return;
  const TFamePurchase& stock = FamePurchaseList[FSelected - 1];
  if (ShopSpoils() < stock.Price) {
    Notice(GB("战利金金额不足"));
    return;
  }
  // The bar takes the item before the server answers.
  const TItemRecord& item = ItemRow(uint16_t(stock.Code));
  AddToShortcutBar(int16_t(item.Code), 0, item.FullCharges);
  if (MsgSender) MsgSender->SendBuySpoilsItem(uint16_t(stock.Code));
  Close();
}

int32_t Tzov_Famous_BuyItem::ItemAt(int32_t X, int32_t Y) const {
  for (int32_t i = 1; i <= ShopStockRows; ++i) {
    const TStockPlace place = StockPlaceOf(i);
    const int32_t top = FTop + 53 + 35 * place.K, bytes = int32_t(FItemNames[i - 1].size());
    // The boxes' right edges leave out the column's left offset, so short
    // names have narrow boxes; kept as the shop has always measured them.
    const int32_t left = FLeft + (place.Right ? 268 : 68);
    const int32_t right = place.Right ? FLeft + 200 + 16 * bytes : FLeft + 16 * bytes;
    if (X >= left && X < right && Y >= top && Y < FTop + 70 + 35 * place.K) return i;
  }
  return 0;
}

void Tzov_Famous_BuyItem::Paint() {
  // The picture is widened to a panel of 417 x 382 from two column strips.
  const struct {
    int32_t From, To, At;
  } strips[2] = {{0, 287, 0}, {200, 357, 260}};
  for (const auto& s : strips) {
    DrawMenuPictureRect(FBackground, FLeft + s.At, FTop + 160, TRect{s.From, 55, s.To, 162}, true);
    DrawMenuPictureRect(FBackground, FLeft + s.At, FTop + 220, TRect{s.From, 55, s.To, 217}, true);
    DrawMenuPictureRect(FBackground, FLeft + s.At, FTop, TRect{s.From, 0, s.To, 162}, true);
  }
}

void Tzov_Famous_BuyItem::PaintAndHitTest(Twb_MenuHandler& Handler) {
  Paint();
  Show();
  DrawControlText(2, FLeft + 140, FTop + 25, 1, ShopOrange, 0, 242, 12, GB("名 门 之 战"), true);
  ShopText(FLeft + 50, FTop + 60, 200, 0, ShopPale, GB("物品:"), 1);
  ShopText(FLeft + 130, FTop + 60, 200, 0, ShopPale, GB("所需战利金:"), 1);
  ShopText(FLeft + 270, FTop + 300, 200, ShopGreen, ShopBlue, GB("剩余战利金:") + std::to_string(ShopSpoils()));
  const int32_t hovered = ItemAt(Handler.FMouseX, Handler.FMouseY);
  for (int32_t i = 1; i <= ShopStockRows; ++i) {
    const TStockPlace place = StockPlaceOf(i);
    const int32_t nameX = FLeft + (place.Right ? 268 : 68), y = FTop + 53 + 35 * place.K;
    if (ItemPicDB) {
      try {
        ItemPicDB->DrawIcon(FLeft + (place.Right ? 220 : 20), FTop + (place.Right ? 38 : 35) + 36 * place.K,
                            uint16_t(FamePurchaseList[i - 1].Code), 0, true);
      } catch (const std::exception&) {
        // An item the table does not reach shows no icon.
      }
    }
    const std::string& name = FItemNames[i - 1];
    const TColor565 back = i == FSelected ? ShopRed : i == hovered ? ShopGreen : 0;
    const TColor565 font = i == FSelected ? ShopGreen : i == hovered ? ShopBlue : ShopGrey;
    ShopText(nameX, y, 16 * int32_t(name.size()), back, font, name);
    ShopText(FLeft + (place.Right ? 358 : 158), y, 100, 0, ShopWhite, std::to_string(FamePurchaseList[i - 1].Price));
  }
  const int32_t described = FSelected >= 1 ? FSelected : hovered;
  if (described >= 1) {
    ShopText(FLeft + 50, FTop + 220, 200, 0, ShopBlue, GB("物品说明:"));
    ShopText(FLeft + 100, FTop + 250, 200, 0, ShopBlue,
             ItemRow(uint16_t(FamePurchaseList[described - 1].Code)).Description.Text());
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void Tzov_Famous_BuyItem::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (const int32_t item = ItemAt(X, Y)) FSelected = item;
}
