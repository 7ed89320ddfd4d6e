// Boarding and leaving the public vehicles: the checks of a press on a
// vehicle, the alight question and request, and the two vehicle buttons.
#include <cstdint>
#include <string>

#include "frame/command_table.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "role/wb_wugonform.h"
#include "scene/B_Weather.h"
#include "scene/effect_services.h"
#include "scene/wb_scene.h"
#include "travel/carts.h"
#include "travel/service_windows.h"
#include "travel/ship_windows.h"
#include "ui/toolkit_game.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"
#include "world/wb_party.h"

namespace {

constexpr int32_t AlightQuestionTag = 185;

void BoardNotice(const char* Utf8) {
  if (ToolkitGame) ToolkitGame->Notice(GB(Utf8));
}

// Each button is tested by itself, so one that does not exist leaves the other still switched.
void ShowVehicleButtons(bool Shown) {
  if (CartSwitchButton) CartSwitchButton->SetVisible(Shown);
  if (CartLeaveButton) CartLeaveButton->SetVisible(Shown);
}

// The members of the own team in team order, its leader first; empty
// without a team.
std::vector<int32_t> OwnTeamIds() {
  std::vector<int32_t> ids;
  const Twb_Group* team = OwnTeam();
  if (!team) return ids;
  // FMembers does not hold the leader, so FCount is the team's size less one; HasSeatsFor counts
  // the same way.
  ids.push_back(team->FLeaderId);
  for (int32_t i = 0; i < team->FCount && i < Twb_Group::kMembers; ++i) ids.push_back(team->FMembers[i]);
  return ids;
}

bool CarriesTicketFor(int32_t Route) {
  if (!OwnRole) return false;
  // Any one of these four items is accepted whatever the route; otherwise the route's own item is
  // needed, 38003 for route 3.
  for (uint16_t pass : {38101, 38102, 38103, 38104})
    if (OwnRole->CompareItemCount(pass, 0, 1)) return true;
  return OwnRole->CompareItemCount(uint16_t(38000 + Route), 0, 1);
}

void AskAlightQuestion(const TDorv_Cart& Cart) {
  if (!OKCancelForm) return;
  // The hundreds of the id tell ferries apart: 503 / 100 is 5, a ferry, while 103 / 100 is 1, a
  // carriage.
  const bool ferry = Cart.FId / 100 == 5 || Cart.FId / 100 == 6;
  OKCancelForm->ShowConfirm(AlightQuestionTag, GB(ferry ? "确定要在此站下船？" : "确定要在此站下车？"),
                            [](bool OK, int32_t) {
                              // The answer comes later, so the callback captures nothing and
                              // ConfirmAlight looks the vehicle up again.
                              if (CartManager) CartManager->ConfirmAlight(OK);
                            });
}

}  // namespace

bool TDorv_Cart::HasSeatsFor() const {
  int32_t free = 0;
  for (int32_t seat = 1; seat <= 20; ++seat) free += FSeats[seat] == 0;
  if (free == 0) return false;
  const Twb_Group* team = OwnTeam();
  // The whole team rides: the leader and every member need a seat.
  return !team || free >= team->FCount + 1;
}

void TDorv_Cart::Click() {
  if (!OwnRole || !CartManager) return;
  if (Commands().Shown(TFeatureWindow::Casino)) {
    BoardNotice("请先离开娱乐场");
    return;
  }
  // Neither docked nor moving: every press is refused here, a rider's too.
  if (!FDocked && !FMoving) {
    BoardNotice("还未靠站请稍候");
    return;
  }
  if (OwnRole->FCartId == 0 && FMoving) {
    BoardNotice("龙马公车，绝对安全");
    return;
  }
  const Twb_Man* own = OwnMan();
  if (!own) return;
  const int64_t dx = own->FPosX - FX, dy = own->FPosY - FY;
  // The squares are summed in 64 bits and compared without a root. The limit itself passes: 300
  // across and 400 down give 250,000, which is not more than 500 * 500.
  if (dx * dx + dy * dy > 500 * 500) {
    BoardNotice("距离太远无法上车");
    return;
  }
  if (FDocked && !FMoving) {
    if (!FRunOpen) {
      BoardNotice(IsFerry() ? "此艘船已到终点站，请搭下一班" : "此班车已到终点站，请搭下一班");
      return;
    }
    // A rider can only be asked to alight from his own vehicle; his press on another docked one
    // does nothing.
    if (OwnRole->FCartId != 0) {
      if (OwnRole->FCartId == FId) AskAlightQuestion(*this);
      return;
    }
    if (OwnRole->HasEscortGoods() || CartManager->TeamHasFollower()) {
      BoardNotice("很抱歉，运镖不能搭马车");
    } else if (own->FHorse) {
      BoardNotice("带马不能上马车");
    } else if (!HasSeatsFor()) {
      BoardNotice("座位已满");
    } else if (CartManager->FBoardingPending) {
      // The answer to the last request is awaited.
    } else if (CarriesTicketFor(FRoute)) {
      // A boarding window that already exists is left as it is, so repeated presses do not open a
      // second one.
      if (!Dorv_CartGoal) {
        Dorv_CartGoal = std::make_unique<TDorv_CartGoal>();
        if (MenuHandler) MenuHandler->AddForm(Dorv_CartGoal.get());
        Dorv_CartGoal->Open(uint16_t(FId), FRoute, FStation);
      }
    } else {
      BoardNotice("身上无此路线的车票");
    }
    return;
  }
  // Past this line the vehicle is the own one, moving and undocked, so what follows only opens its
  // interior.
  if (OwnRole->FCartId != FId || !FMoving || FDocked) return;
  CartManager->FInteriorDrawn = 1;
  CartManager->FInsideView = 1;
  CartManager->SeatPassengers();
  if (IsFerry()) CartManager->SetFerryView(1);
  if (CartLeaveButton) CartLeaveButton->SetCaption(GB(IsFerry() ? "下船" : "下车"));
  ShowVehicleButtons(true);
  UpdateMapWeather(7);
  if (WeatherManager) WeatherManager->FMapHasWeather = MapHasWeather(7);
}

// Without a team the list is empty and the answer false; members that FindMan does not find are
// passed over.
bool TDorv_CartManager::TeamHasFollower() const {
  if (!wb_Mans) return false;
  for (int32_t id : OwnTeamIds()) {
    const Twb_Man* man = wb_Mans->FindMan(id);
    if (man && man->FFollower) return true;
  }
  return false;
}

// Without an own role the loop never runs and the result is 21 as well.
int32_t TDorv_CartManager::OwnSeat(int32_t Slot) const {
  for (int32_t seat = 1; OwnRole && seat <= 20; ++seat)
    if (GetPassenger(Slot, seat) == OwnRole->FId) return seat;
  return 21;
}

void TDorv_CartManager::AskAlight() {
  const TDorv_Cart* cart = GetCart(OwnRole ? IndexOfCart(OwnRole->FCartId) : -1);
  if (!cart) return;
  if (cart->FMoving || !cart->FDocked) {
    BoardNotice("还未靠站请稍候");
    return;
  }
  AskAlightQuestion(*cart);
}

void TDorv_CartManager::ConfirmAlight(bool OK) {
  if (!OK || !OwnRole) return;
  const int32_t slot = IndexOfCart(OwnRole->FCartId);
  const TDorv_Cart* cart = GetCart(slot);
  if (!cart) return;
  SendAlight(slot);
  ShowVehicleButtons(false);
  FInsideView = 0;
  ViewOwnCart();
  // The vehicle may have left while the question was open, hence the test for moving.
  if (BoatMenuTemp && cart->FMoving) ClosePassengerPanel();
}

// Alone, the payload is five bytes: 2, the vehicle id in two, the station and the seat. A team's
// has 4 in front and, after the station, the own id and seat, then an id and seat for each member
// found seated.
void TDorv_CartManager::SendAlight(int32_t Slot) {
  const TDorv_Cart* cart = GetCart(Slot);
  if (!cart || !MsgSender || !OwnRole) return;
  const std::vector<int32_t> team = OwnTeamIds();
  std::string payload(1, char(team.empty() ? 2 : 4));
  payload += WordToLEBytes2(uint16_t(cart->FId)) + char(cart->FStation);
  if (team.empty()) {
    payload += char(OwnSeat(Slot));
  } else {
    payload += IntToLEBytes4(OwnRole->FId) + char(OwnSeat(Slot));
    // Free seats hold 0, so an id of 0 would match every one of them and has to be skipped.
    for (int32_t id : team)
      for (int32_t seat = 1; seat <= 20; ++seat)
        if (id != 0 && cart->FSeats[seat] == id) payload += IntToLEBytes4(id) + char(seat);
  }
  MsgSender->SendServiceCommand(payload);
}

bool TDorv_CartManager::LeaveInsideView() {
  if (!FInsideView) return false;
  FInsideView = 0;
  ViewOwnCart();
  // Ids above 500 are those of routes 5 and 6; Click passed 1 to SetFerryView for a ferry on the
  // way in.
  if (OwnRole && OwnRole->FCartId > 500) SetFerryView(2);
  return true;
}
