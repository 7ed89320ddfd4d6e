// Feeds the fuzz bytes to message 93 and to the important-notice strip's
// standing text (188 'B'). The first byte chooses. Whatever the bytes, the
// pick-up box keeps at most 50 entries packed at its front, only range
// errors leave a handler, and the strip's queue scrolls on without
// reading outside its texts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "chat/important_mes.h"
#include "platform/errors.h"
#include "platform/tick_clock.h"
#include "role/effect_manager.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "trade/bank.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  OwnRole = std::make_unique<Twb_Role>();
  EffectManager = std::make_unique<TEffectManager>();
  BackHandle = std::make_unique<TVW_BackHandle>();
  ImportantMes = std::make_unique<Tpelk_ImportantMes>(0);
}

void CheckBox(const TVW_BackHandle& Box) {
  Check(Box.FCount >= 0 && Box.FCount <= TVW_BackHandle::EntryCount);
  for (int place = 1; place <= TVW_BackHandle::EntryCount; ++place) {
    const bool used = Box.FEntries[place].Key != 0 && Box.FEntries[place].ItemId != 0;
    Check(used == (place <= Box.FCount));
  }
  // The window's rows stay in step with the entries (one row says none).
  Check(Box.FWindow->FList->FRows.size() <= size_t(Box.FCount > 0 ? Box.FCount : 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  SetUpOnce();
  const std::string body(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  if (Data[0] % 4 == 0) {
    ImportantMes->ShowImportantText(body);
    for (int frame = 0; frame < 64; ++frame) {
      TickClock += 600;
      ImportantMes->DrawTicker();
    }
    return 0;
  }
  // Through the receive table, as the drain hands it over.
  static Twb_StageCtrl stage;
  try {
    stage.Dispatch(93, body);
  } catch (const ERangeError&) {
  }
  CheckBox(*BackHandle);
  return 0;
}
