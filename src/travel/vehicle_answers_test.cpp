// The vehicle state the map, the men and the menus ask: the travel folder's
// answers follow the boat and cart managers while they live, and nothing
// installed, or a freed manager, answers "nothing aboard".
#include "travel/vehicle_answers.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/tick_clock.h"
#include "travel/carts.h"
#include "travel/ships.h"
#include "world/vehicle_state.h"

namespace {

// Fills a boat manager and a cart manager with known values and reads them back through the
// vehicle state, first with no answers installed and then with the travel folder's. SetUp and
// TearDown both clear what is installed, so a test that wants the travel answers installs them
// itself. ExpectNothingAboard is the shared baseline, checked while full managers go unasked and
// again after both are freed.
class VehicleAnswers : public ::testing::Test {
protected:
  void SetUp() override {
    // Another fixture of this program may have installed the game's seams.
    InstallVehicleState(nullptr);
    TickClock = 50000;
    BoatManager = std::make_unique<TDorv_BoatManager>();
    BoatManager->OwnShipId = 5;
    // The two boats differ in kind and position, so an answer taken from the wrong boat fails the
    // test.
    BoatManager->AddBoat(5, 7, "", 300, 400, 10, 10);
    BoatManager->AddBoat(6, 2, "", 900, 800, 10, 10);
    BoatManager->AtSea = 1;
    BoatManager->OnDeck = 1;
    BoatManager->FOwnShip = 1;
    BoatManager->SailedDistance = 650;
    BoatManager->FInSeaZone = true;
    BoatManager->SeaAreaName = "east";
    // The zone answer is the sum of zone and camera: 1000 + 20 = 1020 and 2000 + 30 = 2030.
    BoatManager->FZoneX = 1000, BoatManager->FCameraX = 20;
    BoatManager->FZoneY = 2000, BoatManager->FCameraY = 30;
    CartManager = std::make_unique<TDorv_CartManager>();
    auto cart = std::make_unique<TDorv_Cart>();
    // Filled before the move below, which leaves the local pointer empty. Only seat 3 gets a
    // passenger, so that seat 4 can be asked as an empty one.
    cart->FId = 104, cart->FX = 1500, cart->FY = 700, cart->FSeats[3] = 2002;
    CartManager->FCarts[0] = std::move(cart);
    CartManager->FUsed = 1;
    CartManager->FInsideView = 1;
    // Ten off cart 104's position on both axes, to tell the own cart's answer from that of a cart
    // looked up by id.
    CartManager->FOwnCartX = 1490, CartManager->FOwnCartY = 690;
  }
  void TearDown() override {
    InstallVehicleState(nullptr);
    CartManager.reset();
    BoatManager.reset();
  }
  // Asks for ship 6, cart 104 and seat 3, which SetUp fills, so an empty answer cannot come from a
  // wrong id.
  static void ExpectNothingAboard(TVehicleState& State) {
    EXPECT_FALSE(State.ShipsPresent());
    EXPECT_FALSE(State.AtSea());
    EXPECT_FALSE(State.OnDeck());
    EXPECT_FALSE(State.HasOwnShip());
    EXPECT_FALSE(State.CommandsOwnShip());
    EXPECT_FALSE(State.IsOwnShipMoving());
    EXPECT_EQ(State.OwnShipId(), 0);
    EXPECT_EQ(State.CurrentShipKind(), 0);
    EXPECT_EQ(State.ShipKind(6), 0);
    EXPECT_EQ(State.ShipPosition(6), std::nullopt);
    EXPECT_EQ(State.SailedDistance(), 0);
    EXPECT_FALSE(State.SeaZone().has_value());
    EXPECT_FALSE(State.CartSceneShown());
    EXPECT_FALSE(State.CartKnown(104));
    EXPECT_EQ(State.CartPosition(104), std::nullopt);
    EXPECT_EQ(State.OwnCartPosition(), std::nullopt);
    EXPECT_EQ(State.CartPassenger(104, 3), 0);
    // No recipients is a string of one zero byte, not an empty string.
    EXPECT_EQ(State.CartChatRecipients(), std::string(1, '\0'));
  }
};

}  // namespace

TEST_F(VehicleAnswers, WithNothingInstalledTheManagersAreNotAsked) {
  ExpectNothingAboard(VehicleState());
  // The commands change nothing either.
  VehicleState().PlaceShip(6, 1, 2);
  // Still the X from SetUp, not the 1 just commanded.
  EXPECT_EQ(BoatManager->GetBoat(BoatManager->IndexOfBoat(6))->X, 900);
}

TEST_F(VehicleAnswers, InstalledTheyAnswerAsTheManagersWhileTheManagersLive) {
  Travel::InstallVehicleState();
  TVehicleState& state = VehicleState();
  EXPECT_TRUE(state.ShipsPresent());
  EXPECT_TRUE(state.AtSea());
  EXPECT_TRUE(state.OnDeck());
  EXPECT_TRUE(state.HasOwnShip());
  EXPECT_TRUE(state.CommandsOwnShip());
  EXPECT_EQ(state.OwnShipId(), 5);
  EXPECT_EQ(state.CurrentShipKind(), 7);
  EXPECT_EQ(state.ShipKind(6), 2);
  // No boat 8 was added: an unknown ship has kind 0 and no position.
  EXPECT_EQ(state.ShipKind(8), 0);
  EXPECT_EQ(state.ShipPosition(6), (TPoint{900, 800}));
  EXPECT_EQ(state.ShipPosition(8), std::nullopt);
  EXPECT_FALSE(state.IsOwnShipMoving());
  // Only the velocity changes between the two checks, so it alone decides whether the ship is
  // moving.
  BoatManager->OwnShip->VelocityX = 3;
  EXPECT_TRUE(state.IsOwnShipMoving());
  EXPECT_EQ(state.SailedDistance(), 650);
  state.ResetSailedDistance();
  EXPECT_EQ(BoatManager->SailedDistance, 0);
  const std::optional<TSeaZonePosition> zone = state.SeaZone();
  ASSERT_TRUE(zone.has_value());
  EXPECT_EQ(zone->Name, "east");
  EXPECT_EQ((TPoint{zone->X, zone->Y}), (TPoint{1020, 2030}));
  // Placing a ship must move its destination along with its position, or the old destination would
  // remain.
  state.PlaceShip(6, 1200, 1100);
  const TDorv_Boat& placed = *BoatManager->GetBoat(BoatManager->IndexOfBoat(6));
  EXPECT_EQ((TPoint{placed.X, placed.Y}), (TPoint{1200, 1100}));
  EXPECT_EQ((TPoint{placed.DestX, placed.DestY}), (TPoint{1200, 1100}));

  EXPECT_TRUE(state.CartSceneShown());
  EXPECT_TRUE(state.CartKnown(104));
  EXPECT_FALSE(state.CartKnown(105));
  EXPECT_EQ(state.CartPosition(104), (TPoint{1500, 700}));
  EXPECT_EQ(state.OwnCartPosition(), (TPoint{1490, 690}));
  EXPECT_EQ(state.CartPassenger(104, 3), 2002);
  EXPECT_EQ(state.CartPassenger(104, 4), 0);

  // Freed managers leave the answers of nothing aboard.
  BoatManager.reset();
  CartManager.reset();
  // Asks through the reference taken while the managers lived.
  ExpectNothingAboard(state);
}
