// Feeds the fuzz bytes to the gathering, farming and tool messages (100-103,
// 105, 106, 108, 109) with a work tool and a gathered item in the bags.
// Input: records of a choice byte (folded onto those codes), a 16-bit length
// n and n body bytes (cut short at the end). Whatever the bytes, the
// tool-failure flag follows the last tool result alone, and only a range
// error leaves a handler.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "items/ComChoose.h"
#include "platform/errors.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/chat_window.h"
#include "testkit/own_man.h"
#include "testkit/request_builder_fixture.h"
#include "trade/jobs.h"

namespace {

constexpr uint8_t Codes[] = {100, 101, 102, 103, 105, 106, 108, 109};

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

struct World {
  World() {
    InstallGameSeams();
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    Requests = std::make_unique<ScopedRequestBuilder>();
    RegisterAllHandlers(Table);
    MakeChatWindow();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->SetId(1001);
    StageCtrl->FOwnId = 1001;
    PutOwnMan(101);
    MirtWork = std::make_unique<TMirt_Work>();
  }
  std::unique_ptr<ScopedRequestBuilder> Requests;
  ReceiveTable Table;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // Kept to the end of the run: the handlers' globals outlive every input.
  static World& world = *new World;
  OwnRole->SetSlotItem(3, 45251, 80, 9, 0);
  size_t pos = 0;
  while (pos + 3 <= Size) {
    const uint8_t code = Codes[Data[pos] % sizeof Codes];
    const size_t length = Data[pos + 1] | size_t(Data[pos + 2]) << 8;
    pos += 3;
    const size_t take = length < Size - pos ? length : Size - pos;
    const std::string body(reinterpret_cast<const char*>(Data + pos), take);
    pos += take;
    const bool failedBefore = ToolUseFailed;
    try {
      world.Table.Dispatch(*StageCtrl, code, body);
    } catch (const ERangeError&) {
      // A body shorter than its fields: the drain drops the message.
    }
    if (code == 106) Check(ToolUseFailed == (body.size() > 5 && uint8_t(body[5]) == 2));
    else Check(ToolUseFailed == failedBefore);
  }
  world.Requests->Clear();
  QueuedNotices().clear();
  return 0;
}
