// Feeds the fuzz bytes to the consignment auction's messages (55, 56, 58,
// 60 and the rank list 181/32) and the delivery jobs' messages (71-77, 107),
// with the auction open, an escort handler and a post-office handler. Input:
// records of a choice byte (0-12, folded onto those: 55, 56, 58, 60, 71,
// 72, 73, 74, 75, 76, 77, 107, 181/32), a 16-bit length n and n body bytes
// (cut short at the end). Whatever the bytes, the channels, the rank lists,
// the goods, the jobs and the list boxes keep their bounds, and a handler a
// message freed is made again.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "scene/talk_form.h"
#include "frame/wb_commandform.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/chat_window.h"
#include "testkit/data_folder.h"
#include "testkit/request_builder_fixture.h"
#include "trade/auction.h"
#include "trade/jobs.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

constexpr uint8_t Codes[] = {55, 56, 58, 60, 71, 72, 73, 74, 75, 76, 77, 107};

struct World {
  World() {
    InstallGameSeams();
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    Requests = std::make_unique<ScopedRequestBuilder>();
    RegisterAllHandlers(Table);
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    TextInputForm = std::make_unique<Twb_TextInputForm>();
    MenuHandler->AddForm(TextInputForm.get());
    MakeChatWindow();
    TalkForm = std::make_unique<Twb_TalkForm>();
    CommandForm = std::make_unique<Twb_CommandForm>();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    PlayerManager->GetPlayer(PlayerManager->Add(7))->SetName("Ann");
    OwnRole = std::make_unique<Twb_Role>();
  }
  // The auction and the agency's and post office's handlers, made again
  // when a message freed them.
  static void Open() {
    if (!VW_SellsHandle) OpenAuction();
    if (!VW_BodyGaurdHandle) VW_BodyGaurdHandle = std::make_unique<TVW_BodyGaurdHandle>(3);
    if (!VW_PostOfficeHandle) VW_PostOfficeHandle = std::make_unique<TVW_PostOfficeHandle>();
  }
  ScopedDataFolder Data;
  std::unique_ptr<ScopedRequestBuilder> Requests;
  ReceiveTable Table;
};

void CheckBox(const TVW_BodyGaurdListBox* Box) {
  if (Box) Check(Box->Lines.size() <= TVW_BodyGaurdListBox::MaxLines);
}

void CheckBounds() {
  if (VW_SellsMainForm) {
    for (const auto& list : VW_SellsMainForm->RankLists) Check(list.size() <= TVW_SellsMainForm::MaxRankLines);
    Check(VW_SellsMainForm->CombinedList.size() <= 4 * (TVW_SellsMainForm::MaxRankLines + 1));
  }
  if (VW_SellsHandle)
    for (const TChanelInfo& channel : VW_SellsHandle->Channels) Check(channel.BidderName.size() <= 16);
  if (VW_BodyGaurdHandle) {
    Check(VW_BodyGaurdHandle->Goods.size() <= TVW_BodyGaurdHandle::MaxGoods);
    Check(VW_BodyGaurdHandle->Jobs.size() <= TVW_BodyGaurdHandle::MaxJobs);
  }
  if (VW_PostOfficeHandle) Check(VW_PostOfficeHandle->Jobs.size() <= TVW_BodyGaurdHandle::MaxJobs);
  if (VW_BodyGaurdReciveObjForm) CheckBox(VW_BodyGaurdReciveObjForm->ListBox);
  if (VW_BodyGaurdListCanSendForm) CheckBox(VW_BodyGaurdListCanSendForm->ListBox);
  if (VW_PostOfficeWorkForm) CheckBox(VW_PostOfficeWorkForm->ListBox);
  Check(OwnRole->FItemCount >= 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // Kept to the end of the run: the handlers' globals outlive every input.
  static World& world = *new World;
  size_t pos = 0;
  while (pos + 3 <= Size) {
    const uint8_t choice = Data[pos] % 13;
    const size_t length = Data[pos + 1] | size_t(Data[pos + 2]) << 8;
    pos += 3;
    const size_t take = length < Size - pos ? length : Size - pos;
    const std::string bytes(reinterpret_cast<const char*>(Data + pos), take);
    pos += take;
    World::Open();
    try {
      if (choice < 12)
        world.Table.Dispatch(*StageCtrl, Codes[choice], bytes);
      else
        world.Table.Dispatch(*StageCtrl, 181, std::string(1, char(32)) + bytes);
    } catch (const std::exception&) {
      // A field cut short or out of its range: the drain drops the message.
    }
    MenuHandler->FlushQueues();
    CheckBounds();
  }
  world.Requests->Clear();
  QueuedNotices().clear();
  return 0;
}
