/*
 * Looks a light's sound name up in a table built from the .def list; the written numbers are
 * dropped, so entry order alone decides which number gets which name.
 */
#include "skills/created/light_sounds.h"

namespace {

constexpr const char* Names[] = {
#define LIGHT_SOUND(Number, Name) Name,
#include "skills/created/light_sounds.def"
#undef LIGHT_SOUND
};
static_assert(sizeof Names / sizeof Names[0] == LightSoundCount, "a name a sound");

}  // namespace

std::string LightSoundName(int32_t Number) {
  if (Number < 1 || Number > int32_t(sizeof Names / sizeof Names[0])) return std::string();
  return Names[Number - 1];
}
