#pragma once
// Two duties of the chat window that are not chat: while a skill is
// practised or worked, a status line with its level and progress; while an
// item's fast point consumption or doubled proficiency is in force, a
// reminder on the notice ticker once a minute.
#include <cstdint>
#include <string>
#include <vector>

// The third-tier life skill (0-10) a composition practice code trains:
// codes 63182-63511 in three blocks of 110, ten codes a run; 0 otherwise.
uint8_t WorkCodeToLifeSkill(uint16_t Code);

// One status line: the level and the experience or a percentage.
struct TWorkSkillStatus {
  int32_t Level = 0;
  int64_t Value = 0;
  bool Percent = false;
  // The level right-aligned in three characters ("  5", "1234") and the
  // value with its "%".
  std::string LevelText() const;
  std::string ValueText() const;
};

// An advanced skill's progress: experience x 100 div (10 x (level + 4)^2),
// not capped at 100.
int64_t SkillPercent(int32_t Level, int32_t Experience);

// The lines to draw this frame, in order (a later one is drawn over an
// earlier one): the composition practice, the recent raise (cleared after
// 10 s) and the automatic work.
std::vector<TWorkSkillStatus> WorkSkillLines();
// Draws them at the chat window's Left, y 428 (538 with the gauge folded).
void DrawWorkSkillLine(int32_t Left);
// The once-a-minute reminders of the item effects in force.
void RemindItemEffects();
