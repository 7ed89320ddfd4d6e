// Feeds the fuzz bytes to message 189 as the receive table hands it over,
// with the own character on the map, the quiz window of the inner pill open
// and the slot machine there. Input: records of a sub-code byte, a 16-bit
// length n and n body bytes (cut short at the end). Whatever the bytes, the
// confession tables, the pill window's lines and the stall lines stay within
// their bounds, and the windows close again.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "events/Gorp_NormalForm.h"
#include "events/confession.h"
#include "games/luck/slot_machine.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/chat_window.h"
#include "testkit/own_man.h"
#include "testkit/request_builder_fixture.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

struct World {
  World() {
    InstallGameSeams();
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    Requests = std::make_unique<ScopedRequestBuilder>();
    RegisterAllHandlers(Table);
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    OKCancelForm = std::make_unique<Twb_OKCancelForm>();
    TextInputForm = std::make_unique<Twb_TextInputForm>();
    MenuHandler->AddForm(OKCancelForm.get());
    MenuHandler->AddForm(TextInputForm.get());
    MakeChatWindow();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->SetId(1001);
    StageCtrl->FOwnId = 1001;
    StageCtrl->FOnlineTime = 2000;
    PutOwnMan(2800);
    wb_Mans->AddMan(7001);
    Dorv_Laba = std::make_unique<TDorv_Laba>();
  }
  void OpenPillWindow(uint8_t Kind) {
    TGorp_NormalForm::Close();
    NormalForm = std::make_unique<TGorp_NormalForm>(Kind);
    MenuHandler->AddForm(NormalForm.get());
    NormalForm->SetVisible(true);
  }
  std::unique_ptr<ScopedRequestBuilder> Requests;
  ReceiveTable Table;
};

void CheckBounds() {
  Check(ConfessionBoardCount >= 0 && ConfessionBoardCount <= int32_t(ConfessionBoardEntries));
  Check(ConfessionListCount >= 0 && ConfessionListCount <= int32_t(ConfessionListEntries));
  Check(OwnRole->FStallLineCount <= Twb_Role::StallSignLines);
  for (const std::string& line : OwnRole->FStallSign) Check(line.size() <= Twb_Role::StallSignBytes);
  if (NormalForm) Check(NormalForm->FLines.size() <= 6);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // Kept to the end of the run: the handlers' globals outlive every input.
  static World& world = *new World;
  if (Size > 0) world.OpenPillWindow(Data[0] & 1 ? 4 : 3);
  size_t pos = Size > 0 ? 1 : 0;
  while (pos + 3 <= Size) {
    const uint8_t sub = Data[pos];
    const size_t length = Data[pos + 1] | size_t(Data[pos + 2]) << 8;
    pos += 3;
    const size_t take = length < Size - pos ? length : Size - pos;
    const std::string bytes(reinterpret_cast<const char*>(Data + pos), take);
    pos += take;
    try {
      world.Table.Dispatch(*StageCtrl, 189, std::string(1, char(sub)) + bytes);
    } catch (const std::exception&) {
      // A body too short or out of range: the drain drops the message.
    }
    MenuHandler->FlushQueues();
    CheckBounds();
  }
  TGorp_NormalForm::Close();
  MenuHandler->FlushQueues();
  Check(!NormalForm);
  world.Requests->Clear();
  QueuedNotices().clear();
  return 0;
}
