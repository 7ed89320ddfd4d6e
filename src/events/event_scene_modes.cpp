// The events' say in the scene's input routing: the event map is one of the
// map windows a press hides while a map is shown.
#include <utility>

#include "events/Gorp_MapForm.h"
#include "scene/scene_modes.h"

namespace Events {

void RegisterSceneModes(TSceneModeTable& Table) {
  TInputOwner eventMap;
  eventMap.IsMapWindow = [](const Twb_GrBasic* Hovered) {
    return GorpMapForm && Hovered == GorpMapForm.get();
  };
  Table.RegisterInputOwner("event map", std::move(eventMap));
}

}  // namespace Events
