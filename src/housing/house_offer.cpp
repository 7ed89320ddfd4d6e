// The rental and land sale offer window: another player's offer and the
// player's answer.
#include <cstdint>
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "housing/home_handle.h"
#include "housing/house_windows.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/form_slot.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

// Shows another player's rental or land sale offer in a modal window and sends back a yes or no.
// Opening it fills in the terms and the buttons answer with them; on yes, the own money and
// tenancy change at once if the money suffices, ahead of the server's word. HomeHandle's
// FOfferKind is read anew at each step instead of being stored with the offer, so it must be set
// before Open and stay unchanged until the answer is dealt with.
std::unique_ptr<Tpelk_TradeAnsForm> PelkTradeAnsForm;

namespace {

std::string OfferLe16(uint32_t Value) { return {char(Value & 0xFF), char((Value >> 8) & 0xFF)}; }
std::string OfferLe32(uint32_t Value) { return OfferLe16(Value) + OfferLe16(Value >> 16); }

// Without a HomeHandle an offer counts as a rental.
bool LandSale() { return HomeHandle && HomeHandle->FOfferKind == 1; }

void OfferText(int32_t X, int32_t Y, TColor565 Colour, const std::string& Gb, int32_t Width = 168) {
  DrawControlText(0, X, Y, 0, Colour, 0, Width, 12, Gb, true);
}

}  // namespace

Tpelk_TradeAnsForm::Tpelk_TradeAnsForm() : Twb_PromptForm(300, 200, 194, 133, "add001", true) {
  const bool simplified = IsSimplifiedChinese(false);
  FOkButton = AddButton<Twb_Button>(simplified ? "flw002s" : "flw002", 24, 150);
  FCancelButton = AddButton<Twb_Button>(simplified ? "flw003s" : "flw003", 106, 150);
  FOkButton->OnMouseDown = [this] { Accept(); };
  FCancelButton->OnMouseDown = [this] { Decline(); };
}

void Tpelk_TradeAnsForm::Open(int16_t Map, int32_t Offerer, uint8_t Plot, int32_t Price) {
  if (LandSale()) {
    OfferAddress = PlotTableRow(PlotTableIndex(uint16_t(Map), Plot)).Address;
    OfferPlot = Plot;
  } else if (HomeHandle) {
    // A rental names only the house's map, so HomeHandle works out the town map and plot first;
    // the address lookup needs both. A land sale brings its plot along.
    HomeHandle->SetHouseFromMap(uint16_t(Map));
    OfferAddress = PlotTableRow(PlotTableIndex(HomeHandle->FTownMap, HomeHandle->FPlotNo)).Address;
  }
  OfferMap = Map;
  OffererId = Offerer;
  // An offerer the directory does not hold leaves the name as it was.
  if (const Twb_Player* player = PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(Offerer)) : nullptr)
    OffererName = player->GetName();
  OfferPrice = Price;
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

// Answer is 1 for yes and 2 for no. The map comes first, a land sale adds its plot byte, then
// offerer, price and answer follow: 12 bytes for land, 11 for a rental.
void Tpelk_TradeAnsForm::SendAnswer(uint8_t Answer) {
  if (!MsgSender) return;
  const std::string terms = OfferLe32(uint32_t(OffererId)) + OfferLe32(uint32_t(OfferPrice)) + char(Answer);
  if (LandSale())
    MsgSender->SendHouse1B(OfferLe16(uint16_t(OfferMap)) + char(OfferPlot) + terms);
  else
    MsgSender->SendHouse0C(OfferLe16(uint16_t(OfferMap)) + terms);
}

void Tpelk_TradeAnsForm::CloseWindow() { DisposeFormSlot(PelkTradeAnsForm, this); }

void Tpelk_TradeAnsForm::Decline() {
  SendAnswer(2);
  CloseWindow();
}

void Tpelk_TradeAnsForm::Accept() {
  CloseWindow();
  SendAnswer(1);
  // The server's answer follows; meanwhile the money and, for a rental, the
  // tenancy are taken as granted when the money suffices.
  if (!OwnRole || uint32_t(OfferPrice) > OwnRole->FMoney) return;
  // The check above guards this unsigned subtraction, which would wrap if the price were larger
  // than the money. The yes has been sent even when the money falls short.
  OwnRole->FMoney -= uint32_t(OfferPrice);
  if (LandSale() || !HomeHandle) return;
  // The offer's map may be either floor of the house, so both are compared; a land sale has
  // already returned.
  for (Rpelk_EmptySpace& record : HomeHandle->FPlots)
    if (record.FloorMap[0] == uint16_t(OfferMap) || record.FloorMap[1] == uint16_t(OfferMap))
      record.TenantId = uint32_t(OwnRole->FId);
}

void Tpelk_TradeAnsForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  const int32_t x = FLeft, y = FTop;
  const std::string price = std::to_string(OfferPrice) + GB(" 两");
  OfferText(x + 22, y + 18, 0x001F, GB("~房屋租卖确定表格~"), 216);
  OfferText(x + 15, y + 39, 0x001F, GB("房主"));
  OfferText(x + 85, y + 39, 0x001F, OffererName);
  if (LandSale()) {
    OfferText(x + 15, y + 64, 0x001F, GB("租卖价钱"));
    OfferText(x + 85, y + 85, 0x001F, price);
    OfferText(x + 28, y + 136, 0x001F, GB("欲买此地请点选确定"));
    return;
  }
  OfferText(x + 15, y + 64, 0x001F, GB("地址"));
  OfferText(x + 20, y + 85, 0xF800, OfferAddress);
  OfferText(x + 15, y + 108, 0x001F, GB("租卖价钱"));
  OfferText(x + 85, y + 108, 0x001F, price);
  OfferText(x + 33, y + 136, 0x001F, GB("欲租贷请点选确定"));
}

void Tpelk_TradeAnsForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // A battle drops the offer unanswered.
  if (DZ_Fight) return CloseWindow();
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
