// The contests' windows a character press opens: on the match server, the
// contest window (41246) and the hall's page (41247), unless one of the
// contest windows is up already; and the pop-up a story talk's last page
// opens on the story group's page, with the talk's clock.
#include <memory>

#include "contests/WCGForm.h"
#include "ui/wb_menu_type.h"
#include "world/npc_openers.h"
#include "world/wb_npc.h"

namespace {

void OpenMatchServerWindow(const Twb_NPC& Npc) {
  if (WCGForm && WCGForm->FVisible) return;
  if (WCGSelParty || WCGHistoryForm || (Pop5 && Pop5->FVisible)) return;
  if (Npc.FNpcId == 41246) {
    if (!WCGForm) {
      WCGForm = std::make_unique<TZov_WCGForm>();
      if (MenuHandler) MenuHandler->AddForm(WCGForm.get());
    }
    WCGForm->Open();
  } else if (Npc.FNpcId == 41247) {
    if (!Pop5) {
      Pop5 = std::make_unique<Tzov_Pop_5>();
      if (MenuHandler) MenuHandler->AddForm(Pop5.get());
    }
    Pop5->ShowPage(5, 255);
  }
}

void OpenStoryContest(const TTalkEnd& End) {
  Pop5 = std::make_unique<Tzov_Pop_5>();
  if (MenuHandler) MenuHandler->AddForm(Pop5.get());
  Pop5->FOpenTick = End.OpenTick;
  Pop5->FRemaining = End.Remaining;
  Pop5->ShowPage(2, End.Group);
}

}  // namespace

void Contests::RegisterNpcOpeners(TNpcOpeners& Openers) {
  Openers.Register(TNpcOpener::MatchServer, "match server window", OpenMatchServerWindow);
  Openers.Register(TNpcOpener::StoryContest, "story contest pop-up", OpenStoryContest, [] { return Pop5 != nullptr; });
}
