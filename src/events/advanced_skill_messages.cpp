/*
 * Takes message 189 apart and hands its fields to the advanced-skill windows. The first byte picks
 * the case, and the helpers read the rest at fixed offsets that differ between sub-codes. Repair
 * placements, the radar level and the stove's start time are dropped while the window they belong
 * to is not open; the alchemy values go to OwnRole instead of a window.
 */
#include "events/advanced_skill_messages.h"

#include <vector>

#include "chat/notice.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "skills/advanced/GoldStoveForm.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/advanced/HighLevelSkillRepair.h"
#include "skills/advanced/PermitWorkerForm.h"
#include "skills/advanced/Radar.h"

namespace {

// 1: the exploring result; 1 opens the radar (level, direction, area:2).
void OnExploreResult(const std::string& Body) {
  switch (BodyByte(Body, 1)) {
    case 1:
      if (Body.size() >= 6) ShowRadar(BodyByte(Body, 2), BodyByte(Body, 3), BodyWord(Body, 4));
      break;
    case 2: Notice("已经没有资源可探勘了"); break;
    case 3: Notice("你目前的资源区已经有3个了 不能在探勘了"); break;
    default: break;
  }
}

// 9: the area:2 and up to four authorised ids:4 (more are cut off).
void OnPermitList(const std::string& Body) {
  // The sub-code and the area fill three bytes, so a body of just three passes without an id. Id i
  // starts at 3 + 4 * i, the third one at 11.
  if (Body.size() < 3) return;
  std::vector<int32_t> ids;
  const size_t n = BodyRecords(Body, 3, 4);
  for (size_t i = 0; i < n && i < Tpelk_PermitWorkerForm::WorkerSlots; ++i) ids.push_back(BodyInt32(Body, 3 + 4 * i));
  ShowPermitList(BodyWord(Body, 1), ids);
}

constexpr const char* OtherSideCancelled = "对方已取消要修复";

bool IsOwnId(int32_t Id) { return OwnRole && OwnRole->FId == Id; }

// 12-16: the other side's placements, while the repair window is open.
void OnRepairPlacement(uint8_t Sub, const std::string& Body) {
  Tpelk_HighLevelSkillRepair* w = HighLevelSkillRepair.get();
  if (!w) return;
  switch (Sub) {
    case 12:
    case 13: {
      const uint16_t code = BodyWord(Body, 1), key = BodyWord(Body, 3);
      const uint8_t charges = BodyByte(Body, 5);
      // A value other than 1 ends the whole deal: the item just decoded is not shown, and w is not
      // used again after the close.
      if (BodyByte(Body, 6) != 1) return CloseRepairDeal(OtherSideCancelled);
      if (Sub == 12)
        w->ShowPlacedItem(code, key, charges);
      else
        w->ShowCrystal(code, key, charges, true);
      return;
    }
    case 14: w->ShowCrystal(BodyWord(Body, 1), BodyWord(Body, 3), BodyByte(Body, 5), false); return;
    case 15: {
      // The action byte comes first, so the code, key, charges and the byte tested for 1 sit one
      // place later than in 12 and 13: at 2, 4, 6 and 7.
      const uint8_t action = BodyByte(Body, 1);
      const uint16_t code = BodyWord(Body, 2), key = BodyWord(Body, 4);
      const uint8_t charges = BodyByte(Body, 6);
      if (BodyByte(Body, 7) != 1) return CloseRepairDeal(OtherSideCancelled);
      w->ShowGivenItem(code, key, charges, action == 1);
      return;
    }
    case 16: w->ShowMoney(BodyInt32(Body, 1)); return;
    default: return;
  }
}

// 17: the other side's answer: 1 agreed, 2 refused or cancelled, 3 gone.
void OnRepairAnswer(const std::string& Body) {
  const int32_t id = BodyInt32(Body, 1);
  const uint8_t result = BodyByte(Body, 5);
  const bool repairer = Tpelk_HighLevelSkillRepair::IsRepairer();
  switch (result) {
    case 1:
      if (repairer) {
        Notice("对方已同意要你修复");
      } else {
        Notice("对方已同意要修复");
        if (HighLevelSkill) HighLevelSkill->FInviteSent = HighLevelSkill->FInviteSelf = 0;
      }
      return;
    case 2:
      if (!repairer) return CloseRepairDeal(OtherSideCancelled);
      // A repairer who finds his own id in the message passes null in place of the text; another
      // id brings the refusal. The other side gets the cancel text whatever the id.
      return CloseRepairDeal(IsOwnId(id) ? nullptr : "对方已拒绝要你修复");
    case 3: return CloseRepairDeal(IsOwnId(id) ? nullptr : "对方断线 停止修复");
    default: return;
  }
}

}  // namespace

void HandleMsg189Events(const std::string& Body) {
  switch (BodyByte(Body, 0)) {
    case 1: OnExploreResult(Body); break;
    case 5:
      if (Radar && Body.size() >= 2) Radar->FLevel = BodyByte(Body, 1);
      break;
    case 9: OnPermitList(Body); break;
    case 11: OpenRepairDeal(BodyInt32(Body, 1)); break;
    case 12:
    case 13:
    case 14:
    case 15:
    case 16: OnRepairPlacement(BodyByte(Body, 0), Body); break;
    case 17: OnRepairAnswer(Body); break;
    case 34:
      if (OwnRole) {
        OwnRole->FAlchemyKind = BodyByte(Body, 1);
        const uint16_t level = BodyWord(Body, 2);
        // The level arrives as a word but is kept in a byte, so it is capped: 300 becomes 255,
        // where a plain cast would give 44.
        OwnRole->FAlchemyLevel = uint8_t(level > 255 ? 255 : level);
        OwnRole->FAlchemyExp = BodyInt32(Body, 4);
      }
      break;
    case 35:
      if (GoldStoveForm) GoldStoveForm->FRunStart = TickClock;
      break;
    case 36:
      HandleGoldStoveResult(BodyWord(Body, 1), BodyWord(Body, 3), BodyByte(Body, 5),
                            BodyByte(Body, 6));
      break;
    default: break;
  }
}
