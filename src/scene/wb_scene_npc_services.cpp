// The NPC services 0-99 of the map scripts: one small function per service,
// its checks in the order of its row, its refusals ending the effect at once.
#include "scene/effect_services.h"

TEffectEnd RunNpcServiceBelow100(int32_t Service, const TServiceCall& Call) {
  (void)Call;
  switch (Service) {
    default: return TEffectEnd::Now;
  }
}
