// Feeds the fuzz bytes to the luck windows with all of them open: the first
// byte chooses the message (even: a message 50 body with a sub-code of 96 to
// 120 from the second byte; odd: the slot machine's spin result 190/16 with
// the next two bytes), the rest is its body; then the windows draw a few
// frames on the tick clock. Whatever the bytes, the lamps stay on their
// rings, the targets name a cell or none, a spinning reel stops at 46..54,
// nothing reads or writes outside the poke board (the sanitizers watch) and
// the box ranking keeps at most 20 records.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "chat/wb_noteform.h"
#include "events/msg50_events.h"
#include "games/luck/ZOV_HappyPoke.h"
#include "games/luck/slot_machine.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "ui/form_slot.h"
#include "ui/wb_menu_type.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

struct World {
  Twb_StageCtrl Stage;
  World() {
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    NoteForm = std::make_unique<Twb_NoteForm>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 1001;
    Stage.FOwnId = 1001;
  }
};

// Every luck window open, made again when a message closed it.
void OpenWindows(uint8_t Kind) {
  if (!Dorv_Laba) MadeAndRegistered(Dorv_Laba).Open(1 + Kind % 10);
  if (!ZovLaba) MadeAndRegistered(ZovLaba).Open();
  if (!QN_Online_Laba) MadeAndRegistered(QN_Online_Laba).Open();
  if (!WJD_Laba) MadeAndRegistered(WJD_Laba).Open();
  if (!WJD_KeyKing) MadeAndRegistered(WJD_KeyKing).Open();
  if (!HappyPoke) MadeAndRegistered(HappyPoke).Open();
}

void CheckRing(const TLuckRing* Ring, int32_t Cells) {
  if (!Ring) return;
  Check(Ring->FLamp >= 1 && Ring->FLamp <= Cells);
  Check(Ring->FTarget <= Cells);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static World world;
  if (Size < 2) return 0;
  OpenWindows(Data[0] >> 1);
  try {
    if (Data[0] % 2 == 0) {
      std::string body(reinterpret_cast<const char*>(Data) + 1, Size - 1);
      body[0] = char(96 + uint8_t(body[0]) % 25);
      HandleMsg50Events(world.Stage, body);
    } else if (Dorv_Laba && Size >= 3) {
      Dorv_Laba->ShowSpinResult(uint16_t(Data[1] | Data[2] << 8));
    }
  } catch (const std::exception&) {
    // A body cut short ends the handling of that message only.
  }
  for (int32_t frame = 0; frame < 4; ++frame) {
    TickClock += 450;
    MenuHandler->BeginFrame();
    MenuHandler->Paint();
  }
  MenuHandler->FlushQueues();
  CheckRing(ZovLaba.get(), 22);
  CheckRing(QN_Online_Laba.get(), 22);
  CheckRing(WJD_Laba.get(), 18);
  if (Dorv_Laba && Dorv_Laba->FSpinning && !Dorv_Laba->FAnnounced)
    for (const TDorv_Laba::TReel& reel : Dorv_Laba->FReels) Check(reel.Target >= 46 && reel.Target <= 54);
  Check(world.Stage.FBoxRanking.size() <= size_t(BoxRankingRows));
  NoteForm->FNotices.clear();
  return 0;
}
