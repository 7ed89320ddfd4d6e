// Feeds the fuzz bytes to message 182 of the self-created martial arts as
// its body, the first byte folded onto the sub-codes 0 to 27. Whatever the
// body, the self-created art table holds exactly as many records as its
// count says, the battle art list holds at most 255 whole entries and its
// count matches, and the windows a body opens close again cleanly.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "battle/DZ_Unit.h"
#include "engine/wb_file.h"
#include "frame/wb_commandform.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "shell/wb_stage.h"
#include "skills/created/BuildLight.h"
#include "skills/created/KFDemo.h"
#include "skills/created/MainWugon.h"
#include "skills/created/created_art_messages.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/windows/DrillWugon.h"
#include "testkit/chat_window.h"
#include "testkit/data_folder.h"
#include "testkit/own_man.h"
#include "testkit/table_writers.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

Twb_StageCtrl& World() {
  static Twb_StageCtrl* stage = [] {
    static ScopedDataFolder data;
    // The stage makes a connection of its own; nothing is sent here.
    auto* made = new Twb_StageCtrl();
    MsgSender.reset();
    Commute.reset();
    WriteFixtureFile(DataFolder + "dat\\KFAtr.dat", KFAttrFileBytes({}));
    WriteFixtureFile(DataFolder + "dat\\KFName.dat", KFNameFileBytes({}));
    WriteFixtureFile(DataFolder + "dat\\KFLearn.dat", KFLearnFileBytes({}));
    KFManager = std::make_unique<TVW_KFManager>();
    InstallGameSeams();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    OKCancelForm = std::make_unique<Twb_OKCancelForm>();
    Dorv_OKCancelForm = std::make_unique<TDorv_OKCancelForm>();
    MakeChatWindow();
    CommandForm = std::make_unique<Twb_CommandForm>();
    MouseCursor = std::make_unique<Twb_Cursor>();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    DZ = std::make_unique<TDZ>();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 1001;
    PutOwnMan(100);
    PlayerRecord(2002);
    return made;
  }();
  return *stage;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  Twb_StageCtrl& stage = World();
  std::string body(reinterpret_cast<const char*>(Data), Size);
  body[0] = char(uint8_t(Data[0]) % 28);
  stage.FResume.Kind = uint8_t(Size & 1);
  CommandForm->FArtToModify = uint16_t(Size);
  try {
    HandleMsg182(stage, body);
  } catch (const std::exception&) {
    // A body cut short: the receive drain drops it.
  }
  Check(stage.FCreatedArtCount >= 0 &&
        size_t(stage.FCreatedArtCount) == KFManager->CreatedArts().size());
  Check(KFManager->ArtValueCount <= 255 && KFManager->ArtValueCount == KFManager->ArtValues.size());
  if (KFManager->ArtValueCount == 255) {
    KFManager->ArtValues.clear();
    KFManager->ArtValueCount = 0;
  }
  // Every window a body opened closes again.
  if (KFDemo) KFDemo->Close();
  EditLight.reset();
  CloseLightBuilder();
  if (MainWugon) MainWugon->Close();
  if (DrillWugon) DrillWugon->Close();
  MenuHandler->FlushQueues();
  QueuedNotices().clear();
  Check(!MainWugon && !LightForm && !BuildLight && !EditLight);
  return 0;
}
