// The battle message receiver fed arbitrary messages while a battle runs.
// Input: records of a code byte, a length byte n and n body bytes (cut short
// at the end of the input). Code 0 is the battle's step (the computer
// fighters walk their paths) and code 1 a frame of the battle drawn, with or
// without a step before it, so the fighter lists the messages left are
// walked and drawn. The first byte chooses the battle kind and map;
// each input starts the battle again on the one state (making a fresh 39 MB
// state per input would leave little time for the messages).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "role/wb_role.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const bool ready = [] {
    DZ = std::make_unique<TDZ>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 1001;
    OwnRole->FBattleKind = 1;  // a group battle where the kind allows it
    Commute = std::make_unique<Twb_Commute>();
    MsgSender = std::make_unique<Twb_MsgSender>(*Commute);
    std::atexit([] {
      DZ_Fight.reset();
      MsgSender.reset();
      Commute.reset();
      OwnRole.reset();
      DZ.reset();
    });
    return true;
  }();
  (void)ready;
  if (Size < 1) return 0;
  DZ->FBattleKind = Data[0] % 33;
  DZ->FBattleNumber = Data[0] & 1 ? 9602 : 21208;
  DZ->StartBattle();
  TDZ_Fight& fight = *DZ_Fight;
  fight.Reset();
  fight.FFighters1[0].FPresent = 1;
  fight.FFighters1[0].FId = 1001;
  fight.FSlotCount1 = 1;
  size_t pos = 1;
  while (pos + 2 <= Size) {
    const uint8_t code = Data[pos];
    const size_t length = Data[pos + 1];
    pos += 2;
    const size_t take = length < Size - pos ? length : Size - pos;
    if (code == 0)
      fight.Step();
    else if (code == 1)
      DrawBattleScene();
    else
      DZReceiveMessage(code, std::string(reinterpret_cast<const char*>(Data + pos), take));
    pos += take;
  }
  Commute->FPriorityQueue.clear();
  Commute->FThrottledQueue.clear();
  return 0;
}
