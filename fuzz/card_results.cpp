// Feeds the fuzz bytes to the card market's messages (169/102-105), a
// prepaid card's top-up result (146) and the begging and alms result (178),
// with a batch top-up window whose batch runs now and then.
// Input: records of a choice byte (folded onto the four kinds above), a
// 16-bit length n and n body bytes (cut short at the end). Whatever the
// bytes, the market holds at most its offer limit with names of at most 16
// bytes, the batch's result list stays bounded, and a "just asked" alms
// result (178/5) leaves jing and shen alone.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/errors.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/chat_window.h"
#include "testkit/own_man.h"
#include "testkit/request_builder_fixture.h"
#include "tools/account/plug_in_batchrecharge.h"
#include "trade/stall_windows.h"
#include "ui/wb_menu_type.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

struct World {
  World() {
    InstallGameSeams();
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    StageCtrl->FStage = TStage::World;
    Requests = std::make_unique<ScopedRequestBuilder>();
    RegisterAllHandlers(Table);
    MakeChatWindow();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->SetId(1001);
    StageCtrl->FOwnId = 1001;
    PutOwnMan(101);
    Form4 = std::make_unique<TForm4>();
  }
  std::unique_ptr<ScopedRequestBuilder> Requests;
  ReceiveTable Table;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // Kept to the end of the run: the handlers' globals outlive every input.
  static World& world = *new World;
  size_t pos = 0;
  while (pos + 3 <= Size) {
    const uint8_t choice = Data[pos] % 4;
    const size_t length = Data[pos + 1] | size_t(Data[pos + 2]) << 8;
    pos += 3;
    const size_t take = length < Size - pos ? length : Size - pos;
    std::string body(reinterpret_cast<const char*>(Data + pos), take);
    pos += take;
    uint8_t code = 146;
    if (choice == 1 || choice == 2) {
      code = 169;
      const uint8_t sub = choice == 1 ? 102 : uint8_t(103 + (body.empty() ? 0 : uint8_t(body[0]) % 3));
      if (body.empty()) body.push_back(char(sub));
      else body[0] = char(sub);
    } else if (choice == 3) {
      code = 178;
    }
    // The batch runs for every other top-up result.
    if (code == 146) Form4->SetState(Data[pos - take - 3] & 0x80 ? 2 : 0);
    const uint16_t jing = OwnRole->FJing, shen = OwnRole->FShen;
    try {
      world.Table.Dispatch(*StageCtrl, code, body);
    } catch (const ERangeError&) {
      // A body shorter than its fields: the drain drops the message.
    }
    if (code == 178 && !body.empty() && body[0] == 5) Check(OwnRole->FJing == jing && OwnRole->FShen == shen);
    Check(Form4->FResults.size() <= TForm4::ResultLimit);
    if (Zov_MonthCard_info_type) {
      Check(Zov_MonthCard_info_type->FOffers.size() <= Tzov_MonthCard_info_type::OfferLimit);
      for (const TCardOffer& o : Zov_MonthCard_info_type->FOffers) Check(o.SellerName.size() <= 16);
    }
  }
  if (Zov_MonthCard_info_type) {
    if (MenuHandler) MenuHandler->RemoveForm(Zov_MonthCard_info_type.get());
    Zov_MonthCard_info_type.reset();
  }
  world.Requests->Clear();
  QueuedNotices().clear();
  return 0;
}
