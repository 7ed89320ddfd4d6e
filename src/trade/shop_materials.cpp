// The headquarters raw material purchase: four quantities set by plus and
// minus in steps of 10000, their price tested against the money and bought
// with one request.
#include <algorithm>
#include <limits>
#include <string>

#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "trade/shop.h"
#include "ui/form_slot.h"
#include "ui/picture_button.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"

std::unique_ptr<TMirt_ZoneStoreResForm> Mirt_ZoneStoreResForm;

namespace {

// The materials in the window's order: stone, charcoal, steel, wood.
struct TMirt_Material {
  const char* Name;
  uint8_t Code;  // its byte in the purchase request
};
// The row number k indexes this table, the prices, FQuantity and the buttons alike, so their
// orders must agree. The request codes do not follow the rows: charcoal is row 1 with code 4.
constexpr TMirt_Material MirtMaterials[TMirt_ZoneStoreResForm::Materials] = {
    {"石头", 2}, {"炭火", 4}, {"钢铁", 3}, {"木材", 1}};
// The unit price of each material.
constexpr uint8_t TMirt_MaterialPrices[TMirt_ZoneStoreResForm::Materials] = {1, 1, 1, 1};
constexpr uint8_t MaterialPurchaseSubCode = 15;
constexpr TColor565 HeaderColour = 0x07FF, NameColour = 0xFFE0, ValueColour = 0xFFFF;

// X and Y count from the window's corner, so the text follows the window.
void MaterialText(const TMirt_ZoneStoreResForm& Window, int32_t X, int32_t Y, TColor565 Colour,
                  const std::string& Text) {
  DrawControlText(0, Window.FLeft + X, Window.FTop + Y, 0, Colour, 0, 200, 20, Text, true);
}

}  // namespace

TMirt_ZoneStoreResForm::TMirt_ZoneStoreResForm() {
  SetBorderWidth(8);
  LoadFrameStyle2();
  SetBounds(290, 85, 260, 350);
  FPicture = MenuPictureNumber("add010");
  FEnabled = 1;
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->SetBounds(223, 5, 16, 16);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->FVisible = 1;
  FCloseButton->FEnabled = 1;
  FCloseButton->OnMouseDown = [this] { CloseClick(); };
  FBuyButton = PictureButton(this, 95, 280, 56, 30, "Buy002");
  FBuyButton->OnMouseDown = [this] { BuyClick(); };
  for (int32_t k = 0; k < Materials; ++k) {
    FPlusButtons[size_t(k)] = PictureButton(this, 120, 33 + 20 * k, 12, 12, "scr007");
    // k is captured by value because the handler runs long after the loop has ended.
    FPlusButtons[size_t(k)]->OnMouseDown = [this, k] { ChangeQuantity(k, true); };
    FMinusButtons[size_t(k)] = PictureButton(this, 200, 33 + 20 * k, 12, 12, "scr008");
    FMinusButtons[size_t(k)]->OnMouseDown = [this, k] { ChangeQuantity(k, false); };
  }
}

void TMirt_ZoneStoreResForm::ShowModal() {
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

// Sums in 64 bits so that ChangeQuantity can see a total past 32 bits. A negative quantity counts
// as 0; converted directly to unsigned it would become a huge number.
uint64_t TMirt_ZoneStoreResForm::GetTotal() const {
  uint64_t total = 0;
  for (int32_t k = 0; k < Materials; ++k)
    total += uint64_t(TMirt_MaterialPrices[k]) * uint64_t(std::max(FQuantity[size_t(k)], 0));
  return total;
}

void TMirt_ZoneStoreResForm::ChangeQuantity(int32_t Row, bool Up) {
  if (Row < 0 || Row >= Materials) return;
  int32_t& quantity = FQuantity[size_t(Row)];
  if (Up) {
    // A step past what the quantity or the total can hold is refused.
    if (quantity > std::numeric_limits<int32_t>::max() - Step) return;
    // The step is made first because GetTotal reads FQuantity, and taken back if the total is too
    // large. Two rows at 2147480000 make 4294960000; another 10000 gives 4294970000, past
    // 4294967295, and is refused.
    quantity += Step;
    if (GetTotal() > std::numeric_limits<uint32_t>::max()) {
      quantity -= Step;
      return;
    }
  } else {
    // A quantity of 10000 or less goes straight to 0, so it never turns negative.
    quantity = quantity > Step ? quantity - Step : 0;
  }
  // The cast loses nothing: a step up was just tested against the 32-bit range and a step down
  // does not raise the total.
  FTotal = uint32_t(GetTotal());
}

void TMirt_ZoneStoreResForm::BuyClick() {
  if (!OwnRole) return;
  // With too little money the window stays open and keeps its quantities.
  if (OwnRole->FMoney < FTotal) return Notice(GB("金钱不足"));
  std::string payload;
  // Only rows with a quantity are sent, 5 bytes each: the code, then the quantity in little-endian
  // order. Stone 20000 gives 02 20 4E 00 00. With nothing chosen the payload is empty, yet the
  // request still goes out.
  for (int32_t k = 0; k < Materials; ++k)
    if (FQuantity[size_t(k)] != 0)
      payload += char(MirtMaterials[k].Code) + Twb_MsgSender::IntToLEBytes4(FQuantity[size_t(k)]);
  if (MsgSender) MsgSender->SendHeadquartersCommand(MaterialPurchaseSubCode, 0, payload);
  // Must stay the last step, since it gives up the window this method runs on.
  Finish();
}

void TMirt_ZoneStoreResForm::CloseClick() { Finish(); }

// Shared end of buying and closing, so the map effect ends either way.
void TMirt_ZoneStoreResForm::Finish() {
  if (SceneCtrl) SceneCtrl->EndEffect();
  // Closed from its own button: unregistered now, freed at the next flush.
  DisposeFormSlot(Mirt_ZoneStoreResForm, this);
}

// Reads the quantities, the stored total and the money on each draw, so a change needs no refresh;
// FTotal must be kept current by ChangeQuantity.
void TMirt_ZoneStoreResForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  MaterialText(*this, 20, 15, HeaderColour, GB("材料   价格      数量"));
  for (int32_t k = 0; k < Materials; ++k) {
    MaterialText(*this, 20, 40 + 20 * k, NameColour, GB(MirtMaterials[k].Name));
    MaterialText(*this, 85, 40 + 20 * k, ValueColour, std::to_string(TMirt_MaterialPrices[k]));
    MaterialText(*this, 140, 40 + 20 * k, ValueColour, std::to_string(FQuantity[size_t(k)]));
  }
  MaterialText(*this, 20, 130, HeaderColour, GB("总价:  ") + std::to_string(FTotal));
  MaterialText(*this, 20, 160, HeaderColour, GB("身上金钱:  ") + std::to_string(OwnRole ? OwnRole->FMoney : 0));
}
