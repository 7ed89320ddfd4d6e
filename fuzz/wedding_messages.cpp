// Feeds the fuzz bytes to the wedding messages (174) and the partner
// messages (179); the first byte chooses. Whatever the bytes, only range
// errors leave a handler, the booking grid's selection stays on the grid or
// none, the gift window's copy holds at most 310 slots a tab, and the
// invitation result list stays bounded with at most 12 rows shown.
#include <cstddef>
#include <cstdint>
#include <string>

#include "frame/wb_commandform.h"
#include "platform/errors.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "scene/wb_mapctrl.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "social/family/wedding_booking.h"
#include "social/family/wedding_gifts.h"
#include "social/family/wedding_invitations.h"
#include "social/family/wedding_proposal.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"
#include "world/wb_player.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  OKCancelForm = std::make_unique<Twb_OKCancelForm>();
  TextInputForm = std::make_unique<Twb_TextInputForm>();
  CommandForm = std::make_unique<Twb_CommandForm>();
  OwnRole = std::make_unique<Twb_Role>();
  GameSet = std::make_unique<Twb_GameSet>();
  GameSet->Option(11) = 1;
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  wb_Mans = std::make_unique<Twb_ManManager>();
  for (int32_t id : {1, 2, 7})
    PlayerManager->GetPlayer(PlayerManager->Add(id))->SetName("P" + std::to_string(id));
  wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(1));
  wb_Mans->AddMan(7);
  MapCtrl = std::make_unique<Twb_MapCtrl>();
}

template <class Form>
void Drop(std::unique_ptr<Form>& Slot) {
  if (!Slot) return;
  MenuHandler->RemoveForm(Slot.get());
  Slot.reset();
}

void CheckWindows() {
  if (Dorv_BookWedding) {
    const TDorv_BookWedding& w = *Dorv_BookWedding;
    Check(w.FSelDay < TDorv_BookWedding::Days || w.FSelDay == TDorv_BookWedding::NoSlot);
    Check(w.FSelRow < TDorv_BookWedding::Rows || w.FSelRow == TDorv_BookWedding::NoSlot);
  }
  if (Dorv_WedGift)
    for (int16_t count : Dorv_WedGift->FCount) Check(count >= 0 && count <= TDorv_WedGift::TabSlots);
  if (Dorv_RcvInvit) {
    Check(Dorv_RcvInvit->FNames.size() <= TDorv_RcvInvit::MostRows);
    Check(Dorv_RcvInvit->FShownRows <= TDorv_RcvInvit::ShownMost);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  SetUpOnce();
  const std::string body(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  static Twb_StageCtrl stage;
  try {
    stage.Dispatch(Data[0] % 2 == 0 ? 174 : 179, body);
  } catch (const ERangeError&) {
  }
  CheckWindows();
  Drop(Dorv_BookWedding);
  Drop(Dorv_WedGift);
  Drop(Dorv_AskMarry);
  Drop(Dorv_RcvInvit);
  Drop(Dorv_ReadInvit);
  return 0;
}
