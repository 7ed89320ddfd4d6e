/*
 * Keeps one global CartManager for tests, from creation to release.
 */
#include "testkit/cart_view_fixture.h"

#include <memory>

#include "travel/carts.h"
#include "travel/vehicle_answers.h"

void PutCartManager() {
  Travel::InstallVehicleState();  // as travel's handlers install it
  CartManager = std::make_unique<TDorv_CartManager>();
}

void SetCartInsideView(bool Shown) {
  // Without a manager the call is silently lost, so PutCartManager comes first.
  if (CartManager) CartManager->FInsideView = Shown ? 1 : 0;
}

void FreeCartManager() { CartManager.reset(); }
