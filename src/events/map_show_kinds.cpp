// The events' kinds of map object: the riddle lanterns of the lantern
// festival and the scattered coins.
#include <optional>

#include "events/map_shows.h"
#include "scene/map_object_kinds.h"
#include "scene/map_object_owners.h"
#include "scene/wb_mapctrl.h"

namespace {

TMapObjectKind GuessLights() {
  TMapObjectKind kind;
  kind.Name = "guess lights";
  kind.Owner = "events";
  kind.Order = 60;
  kind.CollectScene = [](Twb_MapCtrl& Map) {
    if (GuessLightHandler) GuessLightHandler->CollectVisible(Map.FViewLeft, Map.FViewTop);
  };
  kind.Rule = [](TMapObject* Object) -> std::optional<TMapDrawRule> {
    if (!dynamic_cast<TDorv_GuessLight*>(Object)) return std::nullopt;
    return TMapDrawRule{.Modes = OnScene, .Drawn = GuessLightHandler != nullptr, .Labelled = true};
  };
  return kind;
}

// The scattered coins, which let themselves go one frame after the last
// landed.
TMapObjectKind CashGift() {
  TMapObjectKind kind;
  kind.Name = "cash gift";
  kind.Owner = "events";
  kind.Order = 70;
  kind.MapOverlay = [](Twb_MapCtrl& Map) {
    if (!LetCashGift) return;
    LetCashGift->Tick();
    LetCashGift->Draw(Map.FViewLeft, Map.FViewTop);
  };
  return kind;
}

}  // namespace

void Events::RegisterMapObjects(TMapObjectKinds& Kinds) {
  Kinds.Register(GuessLights());
  Kinds.Register(CashGift());
}
