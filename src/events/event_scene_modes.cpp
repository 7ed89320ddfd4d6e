// The events' say in the scene's input routing: the event map is one of the
// map windows a press hides while a map is shown, and the area map the
// world map shows in its place on the maps it covers.
#include <memory>
#include <utility>

#include "events/Gorp_MapForm.h"
#include "scene/scene_modes.h"
#include "ui/wb_menu_type.h"

namespace Events {

void RegisterSceneModes(TSceneModeTable& Table) {
  TInputOwner eventMap;
  eventMap.IsMapWindow = [](const Twb_GrBasic* Hovered) {
    return GorpMapForm && Hovered == GorpMapForm.get();
  };
  eventMap.ShowAreaMap = [](int32_t Map) {
    if (!GorpMapForm) {
      GorpMapForm = std::make_unique<TGorp_MapForm>();
      if (MenuHandler) MenuHandler->AddForm(GorpMapForm.get());
    }
    if (!TGorp_MapForm::IsAreaMap(Map)) return false;
    GorpMapForm->Open();
    return true;
  };
  eventMap.HideAreaMap = [](Twb_MenuHandler& M) {
    if (GorpMapForm && GorpMapForm->FVisible) M.HideForm(GorpMapForm.get());
  };
  eventMap.FreeAreaMap = [] { GorpMapForm.reset(); };
  Table.RegisterInputOwner("event map", std::move(eventMap));
}

}  // namespace Events
