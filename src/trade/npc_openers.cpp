// The trade's window a character's talk opens: the merchant answer makes the
// shop whose goods list the talk then asks for.
#include <memory>

#include "trade/shop.h"
#include "world/npc_openers.h"

void Trade::RegisterNpcOpeners(TNpcOpeners& Openers) {
  Openers.Register(TNpcOpener::MerchantShop, "merchant shop",
                   [](const TTalkEnd&) { MirtStore = std::make_unique<TMirt_Store>(); });
}
