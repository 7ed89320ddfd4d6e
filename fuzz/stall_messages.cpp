// Feeds the fuzz bytes to the own stall's sub-codes of message 189 (B 21-25,
// 28, 29, 31-33; K 41-45, 48, 49, 51-54, 56) with the K stocking window
// open, so that its list follows the store. Input: records of a choice byte
// (folded onto those sub-codes), a 16-bit length n and n body bytes (cut
// short at the end). Whatever the bytes, the store's counts stay within
// 1000, the sign lines within five of 20 bytes, the term within 0..INT32_MAX,
// the stocking window's rows match its list, and the windows close again.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "frame/wb_controlform.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/chat_window.h"
#include "testkit/own_man.h"
#include "testkit/request_builder_fixture.h"
#include "trade/stall_windows.h"
#include "ui/b_listbox.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"

namespace {

constexpr uint8_t StallSubCodes[] = {21, 22, 23, 24, 25, 28, 29, 31, 32, 33, 41, 42,
                                     43, 44, 45, 48, 49, 51, 52, 53, 54, 56};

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
    ControlForm = std::make_unique<Twb_ControlForm>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->SetId(1001);
    StageCtrl->FOwnId = 1001;
    PutOwnMan(101);
  }
  void OpenStocking() {
    if (K_StallInOutItemForm) return;
    K_StallInOutItemForm = std::make_unique<TK_StallInOutItemForm>();
    MenuHandler->AddForm(K_StallInOutItemForm.get());
    K_StallInOutItemForm->Show();
    MenuHandler->FlushQueues();
  }
  void CloseWindows() {
    TK_StallInOutItemForm::Close();
    TB_StallTradeForm::Close();
    TK_StallTradeForm::Close();
    MenuHandler->FlushQueues();
    Check(!K_StallInOutItemForm && !B_StallTradeForm && !K_StallTradeForm);
  }
  std::unique_ptr<ScopedRequestBuilder> Requests;
  ReceiveTable Table;
};

void CheckBounds() {
  for (const auto& entry : OwnRole->FStallItems)
    if (entry) Check(entry->Count <= 1000);
  Check(OwnRole->FStallLineCount <= Twb_Role::StallSignLines);
  for (const std::string& line : OwnRole->FStallSign) Check(line.size() <= Twb_Role::StallSignBytes);
  Check(ControlForm->FStallPeriod >= 0);
  if (K_StallInOutItemForm) Check(K_StallInOutItemForm->FList->FCount <= TStallInOutItemForm::Rows);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // Kept to the end of the run: the handlers' globals outlive every input.
  static World& world = *new World;
  world.OpenStocking();
  size_t pos = 0;
  while (pos + 3 <= Size) {
    const uint8_t sub = StallSubCodes[Data[pos] % sizeof StallSubCodes];
    const size_t length = Data[pos + 1] | size_t(Data[pos + 2]) << 8;
    pos += 3;
    const size_t take = length < Size - pos ? length : Size - pos;
    const std::string bytes(reinterpret_cast<const char*>(Data + pos), take);
    pos += take;
    try {
      world.Table.Dispatch(*StageCtrl, 189, std::string(1, char(sub)) + bytes);
    } catch (const std::exception&) {
      // A body too short for its sub-code: the drain drops the message.
    }
    MenuHandler->FlushQueues();
    CheckBounds();
  }
  world.CloseWindows();
  for (auto& entry : OwnRole->FStallItems) entry.reset();
  world.Requests->Clear();
  QueuedNotices().clear();
  return 0;
}
