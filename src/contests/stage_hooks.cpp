// The contest windows the world's exit frees.
#include "contests/WCGForm.h"
#include "contests/king_windows.h"
#include "shell/world_stage_hooks.h"
#include "ui/wb_menu_type.h"

void Contests::RegisterWorldStageHooks(TWorldStageHooks& Hooks) {
  Hooks.WorldWindows.Add({"Warkind19Form", 0, 180, {}, FreeWindowSlot(Warkind19Form)});
}

namespace {

// The mode-19 war display stands in for the control panel on the war maps.
void ShowWarDisplay() {
  if (!Warkind19Form) {
    Warkind19Form = std::make_unique<Tzov_Warkind_19_Form>();
    if (MenuHandler) MenuHandler->AddForm(Warkind19Form.get());
  }
  Warkind19Form->SetVisible(true);
}

void FreeWarDisplay() {
  if (Warkind19Form) {
    if (MenuHandler) MenuHandler->RemoveForm(Warkind19Form.get());
    Warkind19Form.reset();
  }
}

}  // namespace

void Contests::RegisterStageEvents(TStageEvents& Events) {
  Events.WarFrameShown.Add("war display shown", 0, ShowWarDisplay);
  Events.WarFrameLeft.Add("war display freed", 0, FreeWarDisplay);
  // The champion-king prizes are withdrawn where the list came.
  Events.MapChange.Add("king prizes closed", MapChangeMark::WarFrameSet + 20, [](int32_t, int32_t) {
    if (KingBox) KingBox->Close();
  });
  // The first task's prompt does not follow the player off the map.
  Events.MapChange.Add("first task prompt closed", MapChangeMark::WarFrameSet + 30, [](int32_t, int32_t) {
    if (Pop5 && (Pop5->FPage == 3 || Pop5->FPage == 4)) Pop5->Close();
  });
}
