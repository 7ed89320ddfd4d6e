// Feeds the fuzz bytes to the own character as the bodies of the full state
// (29), the world entry (30) and the named state (159), chosen by the first
// byte. A body that ends early or holds a value out of range stops with the
// error the handler drops; whatever it holds, the bag counts stay in step
// with the slots and every top stays inside its bag.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/errors.h"
#include "role/wb_role.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  OwnRole = std::make_unique<Twb_Role>();
  Twb_Role& role = *OwnRole;
  const std::string body(reinterpret_cast<const char*>(Data + 1), Size - 1);
  try {
    switch (Data[0] % 3) {
      case 0: role.LoadFullState(body); break;
      case 1: role.LoadEnterState(body); break;
      default: role.LoadNamedState(body); break;
    }
  } catch (const EReadError&) {
  } catch (const ERangeError&) {
  }
  int32_t total = 0;
  for (int bag = 1; bag <= Twb_Role::BagCount; ++bag) {
    const int32_t top = role.FBagTop[bag - 1];
    Check(top >= 0 && top <= Twb_Role::BagPlaces);
    int32_t held = 0;
    for (int place = 0; place < top; ++place) held += role.GetBag(bag)[place].ItemId != 0;
    Check(held == role.FBagItemCount[bag - 1]);
    total += held;
  }
  Check(total == role.FItemCount);
  Check(role.FLotteryValue >= 0);
  OwnRole.reset();
  return 0;
}
