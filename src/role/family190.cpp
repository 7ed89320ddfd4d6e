// The own character's answers of message family 190: a food, drink or
// proficiency bonus ended (24-29).
#include <string>

#include "chat/notice.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"

namespace {

// The texts of the effects whose period can end.
const char* const EffectTexts[] = {"", "", "法国面包饱食度时效已过", "矿泉水饮水度时效已过"};

}  // namespace

void Roles::RegisterFamily190(SubcodeTable& Message190) {
  Message190.Register(24, 29, "OnBonusEnded", [](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
    Stage.OnBonusEnded(uint8_t(Body[0]));
  });
}

void Twb_StageCtrl::OnBonusEnded(uint8_t SubCode) {
  switch (SubCode) {
    case 27:
      Notice(GB(EffectTexts[2]));
      if (HighLevelSkill) HighLevelSkill->FBreadFlag = 0;
      return;
    case 28:
      Notice(GB(EffectTexts[3]));
      if (HighLevelSkill) HighLevelSkill->FWaterFlag = 0;
      return;
    case 24:
    case 25:
    case 26:
    case 29:
      if (HighLevelSkill) HighLevelSkill->FProficiencyBonus = 0;
      Notice(GB("你的熟练度加倍加成状态 已经结束了"));
      return;
    default: return;
  }
}
