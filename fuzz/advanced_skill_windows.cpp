// Feeds the fuzz bytes to message 189 of the advanced-skill windows as its
// body, the first byte folded onto the radar, permit, repair and alchemy
// sub-codes. Whatever the body, the permit window lists at most four names
// a message, a radar level stays a byte, the repair window's recipe comes
// from the table, and every window a body opens closes again cleanly.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "events/msg189_features.h"
#include "shell/wb_stage.h"
#include "frame/wb_commandform.h"
#include "items/ComPos.h"
#include "role/wb_role.h"
#include "skills/advanced/GoldStoveForm.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/advanced/HighLevelSkillRepair.h"
#include "skills/advanced/PermitWorkerForm.h"
#include "skills/advanced/Radar.h"
#include "testkit/chat_window.h"
#include "testkit/data_folder.h"
#include "testkit/recipe_writer.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/ItemNpc.h"
#include "world/wb_player.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

constexpr uint8_t SubCodes[] = {1, 5, 9, 11, 12, 13, 14, 15, 16, 17, 34, 35, 36};

void MakeWorld() {
  static const bool made = [] {
    static ScopedDataFolder data;
    WriteRecipeFile({MakeRecipe(11001), MakeRecipe(61538, {{100, 1}})});
    ComPos = std::make_unique<TMirt_ComPos>();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    MakeChatWindow();
    CommandForm = std::make_unique<Twb_CommandForm>();
    MouseCursor = std::make_unique<Twb_Cursor>();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    PlayerManager->GetPlayer(PlayerManager->Add(11))->SetName("Ann");
    ItemNpcManager = std::make_unique<TDorv_ItemNpcManager>();
    ItemNpcManager->AddItem(42, 21, 10, 10, 1, 1);
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 7;
    OwnRole->FStrength = 50;
    HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
    return true;
  }();
  (void)made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  MakeWorld();
  std::string body(reinterpret_cast<const char*>(Data), Size);
  body[0] = char(SubCodes[uint8_t(Data[0]) % sizeof SubCodes]);
  // Some bodies meet open windows, and a repairer or an owner.
  HighLevelSkill->FInviteSent = Data[0] >> 7;
  HighLevelSkill->FInviteSelf = Data[0] >> 6 & 1;
  if (Data[0] & 0x20) {
    OpenGoldStove();
    GoldStoveForm->FProduct = 61538;
  }
  try {
    static Twb_StageCtrl& stage = *new Twb_StageCtrl;
    HandleMsg189Features(stage, body);
  } catch (const std::exception&) {
    // A body cut short: the receive drain drops it.
  }
  if (PermitWorkerForm) Check(PermitWorkerForm->FNames.size() <= 4);
  if (HighLevelSkillRepair) {
    const uint16_t product = HighLevelSkillRepair->FRecipe.ProductCode;
    Check(product == 0 || product == 11001 || product == 61538);
  }
  if (Radar) Radar->CloseForm();
  if (PermitWorkerForm) PermitWorkerForm->CloseForm();
  if (HighLevelSkillRepair) HighLevelSkillRepair->CloseWindow();
  if (GoldStoveForm) GoldStoveForm->CloseForm();
  MenuHandler->FlushQueues();
  QueuedNotices().clear();
  Check(!Radar && !PermitWorkerForm && !HighLevelSkillRepair && !GoldStoveForm);
  HighLevelSkill->FStoveRemaining = 0;
  return 0;
}
