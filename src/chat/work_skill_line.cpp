/*
 * Gathers status entries from the own role and the advanced-skill state, draws them, and paces the
 * notice reminders. WorkSkillLines asks three sources in turn, each adding at most one entry, and
 * DrawWorkSkillLine paints what comes back. Gathering also changes state: an expired raise is
 * cleared on the way.
 */
#include "chat/work_skill_line.h"

#include "chat/wb_noteform.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "skills/advanced/HighLevelSkill.h"
#include "ui/wb_menu_type.h"

uint8_t WorkCodeToLifeSkill(uint16_t Code) {
  static const uint8_t RunEntries[11] = {5, 6, 7, 8, 2, 3, 4, 0, 9, 1, 10};
  if (Code < 63182 || Code > 63511) return 0;
  // 63251 is 69 past the start, run 6, entry 4; 63292 is 110 past it and wraps to run 0, entry 5.
  // The range check above keeps the run within 0 to 10.
  const int32_t run = ((Code - 63182) % 110) / 10;
  return RunEntries[run];
}

int64_t SkillPercent(int32_t Level, int32_t Experience) {
  // The arithmetic is 64-bit because experience times 100 can exceed 32 bits. Level 6 with 1000
  // experience gives 100000 / (10 * 100) = 100.
  const int64_t base = int64_t(Level) + 4;
  return int64_t(Experience) * 100 / (10 * base * base);
}

std::string TWorkSkillStatus::LevelText() const {
  std::string text = std::to_string(Level);
  // The size check also keeps the unsigned subtraction from wrapping for four digits or more.
  if (text.size() < 3) text.insert(0, 3 - text.size(), ' ');
  return text;
}

std::string TWorkSkillStatus::ValueText() const {
  return std::to_string(Value) + (Percent ? "%" : "");
}

namespace {

TWorkSkillStatus LifeLine(const TLifeSkillSlot& Slot) { return {Slot.Level, Slot.Exp, false}; }

TWorkSkillStatus HighLine(const THighSkillSlot& Slot) {
  return {Slot.Level, SkillPercent(Slot.Level, Slot.Value), true};
}

bool ValidIndex(int32_t Index, int32_t Count) { return Index >= 0 && Index < Count; }

void AddPractice(const Twb_Role& Role, std::vector<TWorkSkillStatus>& Lines) {
  const int32_t code = Role.FWorkSkillCode;
  // One code selects among three skill tables: 201 is third-tier slot 0, 105 advanced slot 5, and
  // 1 life slot 0. Code 200 shares advanced slot 0 with 100, and other codes add nothing.
  if (code >= 201 && code <= 211)
    Lines.push_back(LifeLine(Role.FTierThreeSkills[code - 201]));
  else if ((code >= 100 && code <= 115) || code == 200)
    Lines.push_back(HighLine(Role.FHighSkills[code % 100]));
  else if (code >= 1 && code <= 11)
    Lines.push_back(LifeLine(Role.FLifeSkills[code - 1]));
}

void AddRecentRaise(const Twb_Role& Role, Tpelk_HighLevelSkill& Skills,
                    std::vector<TWorkSkillStatus>& Lines) {
  if (Skills.FGainedSkill == 0) return;
  if (TickClock - Skills.FGainedStamp >= 10000) {
    Skills.FGainedSkill = 0;
    return;
  }
  // The stored skill counts from 1 because 0 means no raise.
  const int32_t slot = Skills.FGainedSkill - 1;
  if (ValidIndex(slot, Twb_Role::HighSkillCount)) Lines.push_back(HighLine(Role.FHighSkills[slot]));
}

void AddAutomaticWork(const Twb_Role& Role, const Tpelk_HighLevelSkill& Skills,
                      std::vector<TWorkSkillStatus>& Lines) {
  if (Skills.FPracticeTime == 0) return;
  switch (Skills.FPracticeMode) {
    case 0: {
      const int32_t slot = Skills.FWorkSkillSlot - 1;
      if (ValidIndex(slot, Twb_Role::HighSkillCount)) Lines.push_back(HighLine(Role.FHighSkills[slot]));
      break;
    }
    case 1:
      Lines.push_back({Role.FAlchemyLevel, Role.FAlchemyExp, false});
      break;
    // A practice item takes precedence over FPracticeIndex, which counts from 0, unlike
    // FWorkSkillSlot.
    case 2:
      if (Skills.FPracticeItem != 0)
        Lines.push_back(LifeLine(Role.FTierThreeSkills[WorkCodeToLifeSkill(Skills.FPracticeItem)]));
      else if (ValidIndex(Skills.FPracticeIndex, Twb_Role::LifeSkillCount))
        Lines.push_back(LifeLine(Role.FLifeSkills[Skills.FPracticeIndex]));
      break;
    default:
      break;
  }
}

}  // namespace

std::vector<TWorkSkillStatus> WorkSkillLines() {
  std::vector<TWorkSkillStatus> lines;
  if (!OwnRole) return lines;
  AddPractice(*OwnRole, lines);
  if (HighLevelSkill) {
    AddRecentRaise(*OwnRole, *HighLevelSkill, lines);
    AddAutomaticWork(*OwnRole, *HighLevelSkill, lines);
  }
  return lines;
}

void DrawWorkSkillLine(int32_t Left) {
  const int32_t y = ControlForm && ControlForm->FGaugeFolded ? 538 : 428;
  for (const TWorkSkillStatus& line : WorkSkillLines()) {
    DrawControlText(0, Left + 60, y, 0, 0xFFFF, 0x001F, 100, 20, "Lv   /", true);
    DrawControlText(0, Left + 76, y, 0, 0xFFE0, 0x001F, 200, 20, line.LevelText(), true);
    DrawControlText(0, Left + 128, y, 0, 0x07E0, 0x001F, 200, 20, line.ValueText(), true);
  }
}

void RemindItemEffects() {
  if (!CommandForm || !NoteForm) return;
  const uint8_t bonus = HighLevelSkill ? HighLevelSkill->FProficiencyBonus : 0;
  if (!CommandForm->FQuickResetOn && !bonus) return;
  // The first pass with an effect on starts the minute; later passes must leave it running.
  CommandForm->FReminderTimer.Start();
  if (!CommandForm->FReminderTimer.HasElapsed(60000)) return;
  if (CommandForm->FQuickResetOn) NoteForm->AddNotice(GB("你现在是快速消点状态下....."), 0);
  if (bonus >= 1 && bonus <= 4) NoteForm->AddNotice(GB("你现在是熟练度加倍加成状态下....."), 0);
}
