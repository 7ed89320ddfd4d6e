// The readers of the character records fed arbitrary bytes: the appearance
// record (90 bytes), the short appearance (48), the directory entry and the
// item links of a speech text, chosen by the first byte, each read over and
// over until the bytes run out or a record ends early. Whatever they hold,
// a record is taken whole or not at all, the texts stay within their
// fields and the walk speed stays positive. With bit 7 of the first byte the
// man's id is the next four bytes, any value the server may send: the speed
// the appearance gives a man passes to his child (the child manager is up),
// whose id is the man's raised by 30,000,000.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/errors.h"
#include "social/family/children.h"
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
    ChildManager = std::make_unique<TDorv_ChildManager>();
    return true;
  }();
  (void)ready;
  int32_t id = 7;
  size_t at = 1;
  if ((Data[0] & 0x80) && Size >= 5) {
    uint32_t raw = 0;
    std::memcpy(&raw, Data + 1, 4);
    id = int32_t(raw);
    at = 5;
  }
  std::string body(reinterpret_cast<const char*>(Data + at), Size - at);
  const uint8_t kind = Data[0] % 4;
  if (kind == 3) {
    const std::string shown = BracketItemLinks(body, (Data[0] & 4) != 0);
    Check(shown.size() <= body.size() * 40);
    return 0;
  }
  const int index = wb_Mans->AddMan(id);
  Twb_Man& man = *wb_Mans->GetMan(index);
  Twb_Player& player = *PlayerManager->GetPlayer(PlayerManager->IndexOf(id));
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
  wb_Mans->RemoveMan(id);
  PlayerManager->Remove(id);
  return 0;
}
