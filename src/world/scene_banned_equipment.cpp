/*
 * Looks an equipment code up in a table of inclusive ranges, whoever the man is.
 */
#include "world/scene_banned_equipment.h"

namespace {

struct TBannedRun {
  uint16_t Low, High;
};

constexpr TBannedRun kBanned[] = {
#define SCENE_BANNED(First, Last) {First, Last},
#include "world/scene_banned_equipment.def"
#undef SCENE_BANNED
    {0, 0}};  // closes the list; code 0 is no piece

}  // namespace

bool IsSceneBannedEquipment(const Twb_Man&, uint16_t Code) {
  // Without this test code 0 would match the closing run and count as banned.
  if (Code == 0) return false;
  for (const TBannedRun& run : kBanned)
    if (Code >= run.Low && Code <= run.High) return true;
  return false;
}
