// Feeds the fuzz bytes to the advanced-skill controller's readers of server
// bodies. The first byte picks the reader: the work result, the practice
// result or the defence boosts. Whatever the body, the changed record is one
// of the 16, a record takes only a level from the body's level byte, and the
// boosts change only by whole (index, value) pairs.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "items/ComChoose.h"
#include "role/wb_role.h"
#include "skills/advanced/HighLevelSkill.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  static bool made = [] {
    OwnRole = std::make_unique<Twb_Role>();
    HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
    return true;
  }();
  (void)made;
  for (int i = 0; i < Twb_Role::HighSkillCount; ++i)
    OwnRole->FHighSkills[i] = {uint8_t(i % 4), uint8_t(i % 11 + 1), 500, 0};
  Tpelk_HighLevelSkill& h = *HighLevelSkill;
  h.FGainedSkill = 0;
  ComposePractising = (Data[0] >> 7) != 0;
  h.FResourceKind = uint8_t(Data[0] >> 4 & 3);
  for (uint8_t& b : h.FDefenceBoosts) b = 0;
  const std::string body(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  switch (Data[0] % 3) {
    case 0: h.HandleWorkResult(body); break;
    case 1: h.HandlePracticeResult(body); break;
    default: {
      h.SetDefenceBoosts(body);
      uint8_t expected[4] = {};
      for (size_t i = 0; i + 1 < body.size(); i += 2)
        if (uint8_t(body[i]) >= 1 && uint8_t(body[i]) <= 4)
          expected[uint8_t(body[i]) - 1] = uint8_t(body[i + 1]);
      for (int i = 0; i < 4; ++i) Check(h.FDefenceBoosts[i] == expected[i]);
      return 0;
    }
  }
  Check(h.FGainedSkill <= Twb_Role::HighSkillCount);
  for (const THighSkillSlot& s : OwnRole->FHighSkills) Check(s.Level == 500 || s.Level <= 255);
  return 0;
}
