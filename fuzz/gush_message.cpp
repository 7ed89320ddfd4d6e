// Feeds the fuzz bytes to the gush manager as the body of a gush message and
// lets the items fly until they land. Whatever the body, no more items start
// than whole 9-byte records follow the 5-byte head (at most 1,999), each of
// them lands as one ground item, and the show then ends.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/tick_clock.h"
#include "scene/ground_items.h"
#include "scene/gush_items.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string body(reinterpret_cast<const char*>(Data), Size);
  TickClock = 1000;
  GdItemManager = std::make_unique<Twb_GdItemManager>();
  GushItemMrg = std::make_unique<TGorp_GushItemMrg>();
  GushItemMrg->AddFromMessage(body);
  const size_t records = Size < 5 ? 0 : (Size - 5) / 9;
  const int32_t started = int32_t(records < 1999 ? records : 1999);
  Check(GushItemMrg->FCount == started);
  // The longest flight (92,000 pixels at 50 a second) is over within 2,000 s.
  for (int step = 0; step < 4; ++step) {
    TickClock += 2000000;
    GushItemMrg->StepAll();
  }
  Check(GdItemManager->FCount == started);
  Check(GushItemMrg->FEnded == 1);
  TGorp_GushItemMrg::FreeEndedShow();
  Check(!GushItemMrg);
  GdItemManager.reset();
  return 0;
}
