#pragma once
// A scheduled cart or ferry on the map, at its least: boarding it belongs to
// the carts' own work.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/map_object.h"

// The scheduled carts and ferries of the map, at their least.
class TDorv_CartManager {
public:
  void Tick() {}
  // Adds the carts near the view to the map control's draw list.
  void AddToDrawList(int32_t, int32_t) {}
  // The cart-ride scene is shown, and with it the scene's objects.
  uint8_t FInsideView = 0;
  uint8_t FInteriorDrawn = 0;
  // The map position of the vehicle the own character rides, kept up to
  // date while he rides one.
  int32_t FOwnCartX = 0, FOwnCartY = 0;
  // The carts and ferries of the map by slot (0-99): each one's id and the
  // passengers of its seats 1-20 (0 an empty seat). Nothing fills them
  // until the carts keep their seats.
  struct TCartSeats {
    int32_t Id = 0;
    int32_t Passengers[21] = {};  // [1..20]
  };
  std::vector<TCartSeats> FCarts;
  // The recipients of chat while riding: a count byte and the 4-byte ids of
  // the passengers of the own vehicle, seat by seat, but the own character
  // and those not on the map; the count byte 0 alone when he rides no known
  // vehicle.
  std::string BuildPassengerIds() const;
  // The slot of the cart with this id, -1 when none.
  int32_t IndexOfCart(int32_t Id) const;
  // The passenger of seat 1-20 of the cart in a slot; 0 for an empty seat,
  // a slot without a cart or a seat outside 1-20.
  int32_t GetPassenger(int32_t Slot, int32_t Seat) const;
  // Message 185 sub-codes 0-11 (the body with its sub-code byte): the
  // carts' and ferries' answers. At its least the last body is kept.
  void HandleMessage(const std::string& Body) { FLastCartMessage = Body; }
  std::string FLastCartMessage;
};
extern std::unique_ptr<TDorv_CartManager> CartManager;

// The cart-ride scene is shown (false without the cart directory).
inline bool CartSceneShown() { return CartManager && CartManager->FInsideView; }

class TDorv_Cart : public TMapObject {
public:
  TDorv_Cart() = default;
  int32_t FKind = 0;
  void Click() {}
  // Boarded when the own man has no cart, drives his own, or the cart is of
  // kind 1.
  void MapPress(int32_t X, int32_t Y) override;
};
