#pragma once
// The war mode of battle kind 19: its messages (code 252), its tables and
// the battles it starts itself.
#include <cstdint>
#include <string>

class Twb_StageCtrl;
struct TDotaSkillLevel;

// Reads the hero kinds and the skill notes from the data folder; a missing
// file keeps its table, a short one raises an input/output error.
void LoadDotaTables();
// The note of hero kind 1-51, skill 1-4, level 1-5: 1-1020, 0 when any is
// outside.
int32_t DotaNoteNumber(int32_t Kind, int32_t Skill, int32_t Level);
// Level 1-5 of skill 1-4 of hero kind 1-51, null when any is outside.
const TDotaSkillLevel* DotaSkillLevel(int32_t Kind, int32_t Skill, int32_t Level);
// The battle-start body of battle kind 19 on the ground, handed to the stage
// controller's battle start as if the server had sent it.
std::string Warkind19BattleBody(int32_t Ground);
void StartWarkind19Battle(Twb_StageCtrl& Stage, int32_t Ground);
// The ground of the own hero's re-entry on a map, 0 where none is fought.
int32_t Warkind19Ground(int32_t Map);
// The display's group of a map: 1 maps 17001-17003, 2 17011-17090, 3 the
// 17128 group, 4 17339-17341, 0 none; and a group's skill-code base (0 for
// none).
int32_t Warkind19MapGroup(int32_t Map);
int32_t Warkind19GroupBase(int32_t Group);
// Code 252: the sub-code byte first.
void HandleWarkind19Message(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);
