// Feeds the fuzz bytes to message 185's table (every sub-code) and to
// messages 119 and 145, in a world of the own man 1001 in sect 120 and the
// players 7 and 8, with the martial-art manager's teaching block and the
// study, teaching and list windows the messages open. Input: records of a
// choice byte (0-48 a sub-code of 185, 49 message 119, 50 message 145, folded
// onto those), a 16-bit length n and n body bytes (cut short at the end).
// Whatever the bytes, the teaching block, the withdrawal list, the list
// window's rows, the master's and apprentices' names keep their bounds, and
// the windows close again.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "engine/wb_file.h"
#include "frame/wb_commandform.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/windows/StudyWugon.h"
#include "social/family/teaching_view.h"
#include "social/family/teaching_window.h"
#include "testkit/chat_window.h"
#include "testkit/data_folder.h"
#include "testkit/list_window_double.h"
#include "testkit/own_man.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/table_writers.h"
#include "trade/bank.h"
#include "ui/server_lists.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_faction.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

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
    WriteFixtureFile(DataFolder + "dat\\KFAtr.dat", KFAttrFileBytes({}));
    WriteFixtureFile(DataFolder + "dat\\KFName.dat", KFNameFileBytes({KFNameRecord(1001, "太祖长拳")}));
    WriteFixtureFile(DataFolder + "dat\\KFLearn.dat", KFLearnFileBytes({}));
    KFManager = std::make_unique<TVW_KFManager>();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    OKCancelForm = std::make_unique<Twb_OKCancelForm>();
    TextInputForm = std::make_unique<Twb_TextInputForm>();
    MenuHandler->AddForm(OKCancelForm.get());
    MenuHandler->AddForm(TextInputForm.get());
    MakeChatWindow();
    CommandForm = std::make_unique<Twb_CommandForm>();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    FactionManager = std::make_unique<Twb_FactionManager>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->SetId(1001);
    StageCtrl->FOwnId = 1001;
    PlayerRecord(7).SetName("Ann");
    PlayerRecord(8).SetName("Bob");
    PutOwnMan(101).FPlayer = &PlayerRecord(1001);
    PlayerRecord(1001).FSectId = 120;
  }
  // The windows the messages opened, closed as their buttons close them.
  void CloseWindows() {
    if (TeachingView) TeachingView->Close();
    if (TeachingWindow) TeachingWindow->Close();
    if (StudyWugon) {
      MenuHandler->RemoveForm(StudyWugon.get());
      StudyWugon.reset();
    }
    if (OKCancelForm->FVisible) OKCancelForm->CancelClick();
    if (TextInputForm->FVisible) TextInputForm->CancelClick();
    MenuHandler->FlushQueues();
    Check(!TeachingView && !TeachingWindow);
  }
  ScopedDataFolder Data;
  TListWindowDouble List;
  std::unique_ptr<ScopedRequestBuilder> Requests;
  ReceiveTable Table;
};

void CheckBounds() {
  const TTeachBlock& block = *KFManager;
  Check(block.FTeachCount <= TTeachBlock::Rows);
  Check(block.FTeacherIntro.Length() <= 100);
  Check(StageCtrl->FWithdrawList.size() <= 5000);
  for (const auto& row : StageCtrl->FWithdrawList) Check(row.Name.size() <= 20);
  // The list window stays open across messages: its rows keep its bound,
  // and no more values than rows.
  Check(ServerListWindow->Rows.size() <= TServerListWindow::MaxRows);
  Check(ServerListWindow->RowValues.size() <= ServerListWindow->Rows.size());
  Check(OwnRole->FMasterName.size() <= 16);
  for (const TApprenticeSlot& a : OwnRole->FApprentices) Check(a.Name.size() <= 16);
  if (TeachingView) Check(TeachingView->FLearnable.size() <= Tpelk_WuGonTrainInfo::LearnableRows);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // Kept to the end of the run: the handlers' globals outlive every input.
  static World& world = *new World;
  size_t pos = 0;
  while (pos + 3 <= Size) {
    const uint8_t choice = Data[pos] % 51;
    const size_t length = Data[pos + 1] | size_t(Data[pos + 2]) << 8;
    pos += 3;
    const size_t take = length < Size - pos ? length : Size - pos;
    const std::string bytes(reinterpret_cast<const char*>(Data + pos), take);
    pos += take;
    // The command menu's pending states follow the body's length, so that
    // each case of the teaching list and the introduction is reached.
    CommandForm->FStudyPending = take % 3 == 1;
    CommandForm->FViewTeachingPending = take % 3 == 2;
    try {
      if (choice <= 48)
        world.Table.Dispatch(*StageCtrl, 185, std::string(1, char(choice)) + bytes);
      else
        world.Table.Dispatch(*StageCtrl, choice == 49 ? 119 : 145, bytes);
    } catch (const std::exception&) {
      // A field cut short or a negative id: the drain drops the message.
    }
    MenuHandler->FlushQueues();
    CheckBounds();
  }
  world.CloseWindows();
  world.Requests->Clear();
  QueuedNotices().clear();
  return 0;
}
