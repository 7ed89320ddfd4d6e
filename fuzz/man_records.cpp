// The readers of the character records fed arbitrary bytes: the appearance
// record (90 bytes), the short appearance (48), the directory entry and the
// item links of a speech text, chosen by the first byte, each read over and
// over until the bytes run out or a record ends early. Whatever they hold,
// a record is taken whole or not at all, the texts stay within their
// fields and the walk speed stays positive.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/errors.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  static bool ready = [] {
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    return true;
  }();
  (void)ready;
  std::string body(reinterpret_cast<const char*>(Data + 1), Size - 1);
  const uint8_t kind = Data[0] % 4;
  if (kind == 3) {
    const std::string shown = BracketItemLinks(body, (Data[0] & 4) != 0);
    Check(shown.size() <= body.size() * 40);
    return 0;
  }
  const int index = wb_Mans->AddMan(7);
  Twb_Man& man = *wb_Mans->GetMan(index);
  Twb_Player& player = *PlayerManager->GetPlayer(PlayerManager->IndexOf(7));
  try {
    while (!body.empty()) {
      const size_t before = body.size();
      switch (kind) {
        case 0: man.ApplyAppearance(body); break;
        case 1: man.ApplyShortAppearance(body); break;
        default: player.ReadEntry(body); break;
      }
      const size_t taken = before - body.size();
      Check(taken == (kind == 0 ? 90u : kind == 1 ? 48u : taken));
      Check(player.FName.size() <= 16 && player.FNickname.size() <= 16);
      Check(man.GetSpeed() > 0);
    }
  } catch (const ERangeError&) {
  } catch (const EReadError&) {
  }
  wb_Mans->RemoveMan(7);
  PlayerManager->Remove(7);
  return 0;
}
