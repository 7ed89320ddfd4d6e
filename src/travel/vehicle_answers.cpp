/*
 * Answers questions about ships, carts and the ship panel through the TVehicleState interface, and
 * passes a few commands on to their managers. One stateless object is installed as the answerer,
 * and each call looks at the global managers afresh. Those come and go during play: leaving the
 * sea resets BoatManager, for instance. A missing manager therefore gives a neutral answer such as
 * false, 0 or nullopt, and a command then does nothing.
 */
#include "travel/vehicle_answers.h"

#include "role/wb_role.h"
#include "travel/carts.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
#include "world/vehicle_state.h"

namespace {

// Holds no pointer or copy of its own, so nothing here goes stale when a manager is freed and made
// again.
class TManagerAnswers final : public TVehicleState {
public:
  bool ShipsPresent() const override { return BoatManager != nullptr; }
  bool AtSea() const override { return SeaModeOn(); }
  bool OnDeck() const override { return BoatManager && BoatManager->OnDeck; }
  int32_t OwnShipId() const override { return BoatManager ? BoatManager->OwnShipId : 0; }
  uint8_t CurrentShipKind() const override { return BoatManager ? BoatManager->CurrentShipKind() : 0; }
  bool HasOwnShip() const override { return BoatManager && BoatManager->OwnShip; }
  bool CommandsOwnShip() const override { return BoatManager && BoatManager->FOwnShip; }
  float SailedDistance() const override { return BoatManager ? BoatManager->SailedDistance : 0; }
  void ResetSailedDistance() override {
    if (BoatManager) BoatManager->SailedDistance = 0;
  }
  bool IsOwnShipMoving() const override { return BoatManager && BoatManager->IsOwnShipMoving(); }
  // 0 covers both a missing manager and an id with no boat.
  uint8_t ShipKind(int32_t Id) const override {
    const TDorv_Boat* boat = BoatManager ? BoatManager->GetBoat(BoatManager->IndexOfBoat(Id)) : nullptr;
    return boat ? boat->Kind : 0;
  }
  std::optional<TPoint> ShipPosition(int32_t Id) const override {
    const TDorv_Boat* boat = BoatManager ? BoatManager->GetBoat(BoatManager->IndexOfBoat(Id)) : nullptr;
    if (!boat) return std::nullopt;
    return TPoint{boat->X, boat->Y};
  }
  std::optional<TSeaZonePosition> SeaZone() const override {
    if (!BoatManager || !BoatManager->FInSeaZone) return std::nullopt;
    // The zone origin plus the camera offset: a zone X of 100 with a camera X of 30 gives 130.
    return TSeaZonePosition{BoatManager->SeaAreaName, BoatManager->FZoneX + BoatManager->FCameraX,
                            BoatManager->FZoneY + BoatManager->FCameraY};
  }
  void SendSailTo(int32_t X, int32_t Y) override {
    if (BoatManager) BoatManager->SendSailTo(X, Y);
  }
  void KeepShipsOnSceneLoad() override {
    if (BoatManager && BoatManager->AtSea) BoatManager->OnSceneLoaded();
  }
  void LeaveVehicleView() override {
    // The cart goes first. The deck view is left only when there is no cart manager or
    // LeaveInsideView returns false, so one call doesn't leave both.
    if (!(CartManager && CartManager->LeaveInsideView()) && BoatManager) BoatManager->LeaveDeckView();
  }
  void SteerOwnShip(int32_t X, int32_t Y) override {
    if (BoatManager) BoatManager->SteerOwnShip(X, Y);
  }
  void PlaceShip(int32_t Id, int32_t X, int32_t Y) override {
    if (!BoatManager) return;
    if (TDorv_Boat* boat = BoatManager->GetBoat(BoatManager->IndexOfBoat(Id))) {
      // The destination moves with the position; otherwise the boat would keep its old target
      // after being placed.
      boat->X = boat->DestX = X;
      boat->Y = boat->DestY = Y;
    }
  }
  std::vector<int32_t> PanelCrew() const override {
    std::vector<int32_t> crew;
    if (!CtrlBoat) return crew;
    // Slots count from 1 but the result from 0, so slot 1 lands in crew[0]. Ids are copied
    // unfiltered, which keeps each one in step with its slot.
    for (int32_t slot = 1; slot <= TDorv_CtrlBoat::Crew; ++slot) crew.push_back(CtrlBoat->FCrew[slot].Id);
    return crew;
  }
  int32_t PanelShipKind() const override { return CtrlBoat ? CtrlBoat->FShipKind : 0; }
  std::optional<TPoint> ShipViewPoint(int32_t OwnId, TPoint Deck) const override {
    if (!CtrlBoat || !CtrlBoat->FAnchored || !BoatManager) return std::nullopt;
    const TDorv_BoatManager& ships = *BoatManager;
    // The order of these tests matters: the player's own ship outside sea mode gives no point,
    // even on deck. After that the deck point wins over the ship's position.
    if (ships.OwnShipId == OwnId && !ships.AtSea) return std::nullopt;
    if (ships.OnDeck) return Deck;
    if (ships.OwnShip) return TPoint{ships.OwnShip->X, ships.OwnShip->Y};
    return std::nullopt;
  }

  // The leading :: reaches the free function; without it this method would call itself without
  // end.
  bool CartSceneShown() const override { return ::CartSceneShown(); }
  bool CartInteriorDrawn() const override { return CartManager && CartManager->FInteriorDrawn; }
  bool CartKnown(int32_t Id) const override { return CartManager && CartManager->IndexOfCart(Id) != -1; }
  std::optional<TPoint> CartPosition(int32_t Id) const override {
    const TDorv_Cart* cart = CartManager ? CartManager->GetCart(CartManager->IndexOfCart(Id)) : nullptr;
    if (!cart) return std::nullopt;
    return TPoint{cart->FX, cart->FY};
  }
  std::optional<TPoint> OwnCartPosition() const override {
    if (!CartManager) return std::nullopt;
    return TPoint{CartManager->FOwnCartX, CartManager->FOwnCartY};
  }
  void AskOwnCartAlight() override {
    if (CartManager && OwnRole && CartManager->IndexOfCart(OwnRole->FCartId) != -1 && CartManager->FInsideView == 1)
      CartManager->AskAlight();
  }
  int32_t CartPassenger(int32_t Id, int32_t Seat) const override {
    return CartManager ? CartManager->GetPassenger(CartManager->IndexOfCart(Id), Seat) : 0;
  }
  std::string CartChatRecipients() const override {
    return CartManager ? CartManager->BuildPassengerIds() : TVehicleState::CartChatRecipients();
  }
};

TManagerAnswers Answers;

}  // namespace

// The answerer has static storage, so the pointer handed over stays valid while the program runs.
void Travel::InstallVehicleState() { ::InstallVehicleState(&Answers); }
