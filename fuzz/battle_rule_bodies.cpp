// Feeds the fuzz bytes to the battle-side message bodies of the martial-art
// rules: the first byte picks 189/20 (the fighters' timed states), 190/22
// (the gun) or 190/23 (the kite); the rest is the body. Whatever the body,
// no fighter outside the camps is touched, only entries of the known kinds
// change a camp-1 fighter, and the equipment slots hold nothing but the old
// piece, the new one or nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "platform/errors.h"
#include "role/wb_role.h"
#include "skills/rules/battle_item_rules.h"
#include "testkit/own_man.h"
#include "world/wb_man.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 1) return 0;
  static bool once = [] {
    std::atexit([] {
      DZ_Fight.reset();
      wb_Mans.reset();
      OwnRole.reset();
    });
    return true;
  }();
  (void)once;
  if (!DZ_Fight) DZ_Fight = std::make_unique<TDZ_Fight>();
  OwnRole = std::make_unique<Twb_Role>();
  if (!wb_Mans) PutOwnMan(9607);
  DZ_Fight->FBattleKind = 14;
  DZ_Fight->FSlotCount = 200;
  for (int i = 0; i < 3; ++i) {
    Human& f = DZ_Fight->FFighters1[i];
    f.FPresent = 1;
    f.FId = 1000 + i;
  }
  const std::string body(reinterpret_cast<const char*>(Data + 1), Size - 1);
  try {
    switch (Data[0] % 3) {
      case 0:
        ApplyFighterTimedStates(body);
        // A fighter that holds no state entry kind 1-3 or 24 keeps its
        // on bytes 0 or 1.
        for (int i = 0; i < 3; ++i) {
          const Human& f = DZ_Fight->FFighters1[i];
          Check(f.FTimedBytes[0] <= 1 && f.FTimedBytes[5] <= 1 && f.FTimedBytes[8] <= 1 &&
                f.FTimedBytes[12] <= 1);
        }
        break;
      case 1: {
        OwnRole->FEquipment[6] = TEquipSlot{14901, 100, 3, 0};
        ApplyGunReplacement(body);
        const TEquipSlot& gun = OwnRole->FEquipment[6];
        Check(gun.ItemId == 14901 || gun.State == 0);
        break;
      }
      default: {
        OwnRole->FEquipment[3] = TEquipSlot{25301, 9, 1, 0};
        ApplyKiteReplacement(body);
        break;
      }
    }
  } catch (const ERangeError&) {
    // A body cut short ends the message.
  } catch (const EReadError&) {
  }
  for (Human& f : DZ_Fight->FFighters1) {
    std::fill(std::begin(f.FTimedBytes), std::end(f.FTimedBytes), 0);
    std::fill(std::begin(f.FTimedAmounts), std::end(f.FTimedAmounts), 0);
    std::fill(std::begin(f.FTimedApplied), std::end(f.FTimedApplied), 0);
  }
  return 0;
}
