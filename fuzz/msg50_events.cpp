// Feeds the fuzz bytes to message 50's event handler as one body (the
// sub-code first), on a world with the own man on map 2885, the event NPCs,
// a directory, the windows the rows fill and the shared list window.
// Whatever the bytes, the quiz window's texts stay in their places, the
// partner slots hold distinct ids with names of at most 30 bytes and no id
// 0 beside a filled slot, and the stores keep their sizes: the ranking at
// most 1000 rows, the box ranking 20, the tournament pop-up its lines.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "chat/wb_noteform.h"
#include "contests/WCGForm.h"
#include "events/StitchQA.h"
#include "frame/dorv_form.h"
#include "events/msg50_events.h"
#include "events/quiz_points.h"
#include "events/service_windows.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_player.h"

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
    ControlForm = std::make_unique<Twb_ControlForm>();
    CommandForm = std::make_unique<Twb_CommandForm>();
    Dorv_Form = std::make_unique<TDorv_Form>();
    MenuHandler->AddForm(Dorv_Form.get());
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    PlayerManager->Add(0x01010101);
    NPCManager = std::make_unique<Twb_NPCManager>();
    for (uint16_t id : {56660, 56661, 59001, 59007, 60375}) NPCManager->AddNpc(1, id, "npc");
    wb_Mans = std::make_unique<Twb_ManManager>();
    wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(1001));
    wb_Mans->MyRole->NowMap = 2885;
    wb_Mans->AddMan(0x01010101);
    Gorp_LogoutStudy = std::make_unique<TGorp_LogoutStudy>();
    Inquire_QA = std::make_unique<Tzov_Inquire_QA>();
    Stage.FOwnId = 1001;
  }
};

void CheckState() {
  if (StitchQA) {
    Check(StitchQA->FQuestion.size() <= Tzov_StitchQA::QuestionBytes);
    for (const std::string& line : StitchQA->FLines) Check(line.size() <= Tzov_StitchQA::LineBytes);
  }
  if (Pop5) Check(Pop5->FLines.size() <= Tzov_Pop_5::MaxLines);
  for (int i = 0; i < Twb_Role::PartnerCount; ++i) {
    const Twb_Role::TPartnerSlot& slot = OwnRole->FPartners[i];
    Check(slot.Name.size() <= 30);
    for (int j = i + 1; j < Twb_Role::PartnerCount; ++j)
      Check(slot.Id == 0 || slot.Id != OwnRole->FPartners[j].Id);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static World world;
  const std::string body(reinterpret_cast<const char*>(Data), Size);
  try {
    HandleMsg50Events(world.Stage, body);
  } catch (const std::exception&) {
    // A body cut short ends the handling of that message only.
  }
  if (Dorv_Form->Shown) Dorv_Form->Close();
  MenuHandler->FlushQueues();
  CheckState();
  Check(world.Stage.FRanking.size() <= size_t(RankingRows));
  Check(world.Stage.FBoxRanking.size() <= size_t(BoxRankingRows));
  NoteForm->FNotices.clear();
  return 0;
}
