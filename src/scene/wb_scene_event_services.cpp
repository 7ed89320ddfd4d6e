// The NPC services 100-237 of the map scripts: the entries of events,
// campaigns and luck games, mostly short requests of the '1' family after
// checks of the player's standing.
#include "scene/effect_services.h"

TEffectEnd RunNpcServiceFrom100(int32_t Service, const TServiceCall& Call) {
  (void)Call;
  switch (Service) {
    default: return TEffectEnd::Now;
  }
}
