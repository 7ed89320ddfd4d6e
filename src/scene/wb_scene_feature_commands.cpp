// The feature commands of the map scripts (effect type 27): the sub-command
// selects the feature, the second parameter carries its argument.
#include "scene/effect_services.h"

TEffectEnd RunFeatureCommandOf(int32_t Command, const TServiceCall& Call) {
  (void)Call;
  switch (Command) {
    default: return TEffectEnd::Now;
  }
}
