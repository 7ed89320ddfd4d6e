// The skills' answers of message family 190: the study window of the kept
// NPC (1), the scaled skill levels (3), the fighter's special states (18)
// and the gun and kite replacements (22, 23).
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "role/wb_role.h"
#include "shell/message_body.h"
#include "shell/tables/npc_table.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "skills/rules/battle_item_rules.h"
#include "skills/windows/StudyWugon.h"
#include "chat/notice.h"
#include "platform/gb_text.h"

namespace {

std::string KeptNpcName() {
  if (!OwnRole || OwnRole->FMasterNpc <= 0 || OwnRole->FMasterNpc > 65535) return std::string();
  const int row = FindNpcRecord(uint16_t(OwnRole->FMasterNpc));
  return row > 0 ? NpcTableA[row].Name.Text() : std::string();
}

}  // namespace

void Skills::RegisterFamily190(SubcodeTable& Message190) {
  Message190.Register(1, 1, "OnFamily190", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (StudyWugon) return;
    const std::string data = Body.substr(1);
    if (data.empty()) {
      Notice(GB("未记录武功无法开启抄本"));
      return;
    }
    // One entry per two bytes of the body; a book records no more arts than
    // a character can hold, the rest of a longer body is not offered.
    std::vector<std::pair<int32_t, int32_t>> offered;
    const size_t n = std::min<size_t>(BodyRecords(data, 0, 2), Twb_Role::ArtCount);
    for (size_t i = 0; i < n; ++i) offered.emplace_back(BodyWord(data, 2 * i), 100);
    OpenStudyWindow(2, 0, KeptNpcName(), offered);
  });
  Message190.Register(3, 3, "OnFamily190", [](Twb_StageCtrl&, uint8_t, const std::string&) {
    if (OwnRole) OwnRole->ScaleSkillLevels(4, 5);
  });
  Message190.Register(18, 18, "DowngradeFighterSpecialStates",
                      [](Twb_StageCtrl&, uint8_t, const std::string&) { DowngradeFighterSpecialStates(); });
  Message190.Register(22, 22, "ApplyGunReplacement", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    ApplyGunReplacement(Body.substr(1));
  });
  Message190.Register(23, 23, "ApplyKiteReplacement", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    ApplyKiteReplacement(Body.substr(1));
  });
}
