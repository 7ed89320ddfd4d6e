// The behaviour set-up of a camp-2 fighter: defaults, the NPC row's reach,
// the scripted maps' rules, the kind rules and the behaviour mode presets.
#include "battle/DZ_AiUnit.h"

#include <cstring>

#include "battle/DZ_Fight_Unit.h"
#include "engine/wb_range.h"
#include "role/wb_role_type.h"
#include "shell/tables/npc_table.h"

namespace {

using B = TNpcBehaviour;

// Bytes 0-12 of a record; bytes 13-31 are zero when computed.
void SetHead(uint8_t* R, std::initializer_list<uint8_t> Head) {
  std::memset(R, 0, B::Size);
  int i = 0;
  for (uint8_t v : Head) R[i++] = v;
}

// A record that neither looks, moves nor attacks.
void SetInert(uint8_t* R) {
  R[B::SearchRange] = 1;
  R[B::Roams] = 0;
  R[B::Reach] = 0;
  R[B::Passive] = 1;
  R[B::PicksTargets] = 0;
  R[B::HoldsPosition] = 1;
  R[B::ChaseRange] = 1;
}

void SetRanges(uint8_t* R, uint8_t Reach, uint8_t Search, uint8_t Chase) {
  R[B::Reach] = Reach;
  R[B::SearchRange] = Search;
  R[B::ChaseRange] = Chase;
}

// Steps 2-3: the reach the NPC row gives.
uint8_t ReachOfRow(const TNpcRecord& Row) {
  uint8_t reach = uint32_t(Row.Int73) >= 10000 ? 2 : 1;
  int32_t skills = 0, levels = 0;
  for (uint16_t s : Row.Words93) skills += s;
  for (int k = 0; k < 3; ++k) levels += int32_t(Row.Longs123[k] >> 16);
  if (skills / 15 >= 30 && levels / 3 >= 130) reach = uint8_t(TDZ_Fight::RangeLevelOfArt(levels / 3, 1));
  return reach;
}

// Step 4: the campaign battles (kinds 13 and 14).
void CampaignRules(const TDZ_Fight& Fight, Human& F, uint8_t* R) {
  const int32_t n = F.FCharId;
  if (Fight.FBattleKind == 14 && n == 58120) F.FBehaviourMode = 8;
  if (Fight.FBattleKind != 13) return;
  if (InRange(n, 58066, 58072) || InRange(n, 58058, 58059) || InRange(n, 58088, 58097)) {
    SetHead(R, {35, 1, 5, 0, 0, 0, 0, 0, 1, 0, 30, 0, 100});
    F.FBehaviourMode = 1;
  }
  if (n == 57015 || n == 57017 || n == 57020) SetHead(R, {1, 0, 1, 0, 1, 1, 0, 0, 1, 0, 1, 0, 100});
}

// Step 5: rules of particular maps.
void MapRules(const TDZ_Fight& Fight, Human& F, uint8_t* R) {
  const int32_t n = F.FCharId, map = Fight.FMapId;
  if (Fight.FBattleKind == 14) {
    if (n == 60701 && map == 211600) R[B::HoldsPosition] = R[B::Passive] = 1;
    if (InRange(n, 60725, 60734) && map == 1713400) R[B::Passive] = 1;
    if (InRange(n, 60735, 60738) && map == 1713400) SetRanges(R, 5, 40, 30);
    if (InRange(n, 58136, 58143)) {
      F.FBehaviourMode = 0;
      R[B::HoldsPosition] = 1;
      R[B::SearchRange] = 20;
      R[B::Reach] = 8;
    }
  }
  if (Fight.FBattleKind == 19) {
    if (InRange(n, 60852, 60853)) R[B::HoldsPosition] = R[B::Passive] = 1;
    if (InRange(n, 60880, 60881)) SetInert(R);
  }
}

// The level of the last art of the own side's art list (the martial-art
// command's choices); 0 when the list is empty.
int32_t LastOwnArtLevel(const TDZ_Fight& Fight) {
  const TableStructure& arts = Fight.FButtons[3];
  const int32_t count = arts.FChoiceCount < 16 ? arts.FChoiceCount : 16;
  if (count < 1 || !OwnRole) return 0;
  return OwnRoleSkillLevel(arts.FChoices[count].FArtId);
}

// Step 6: the first row of the kind table that matches applies.
void KindRules(const TDZ_Fight& Fight, Human& F, uint8_t* R) {
  const int32_t n = F.FCharId, map = Fight.FMapId;
  if (InRange(n, 39035, 39037)) {
    R[B::PicksTargets] = 0;
    R[B::AttackRule] = 1;
    F.FMoveRange = 2;
  } else if (n == 42102 || n == 60882) {
    R[B::HoldsPosition] = R[B::Passive] = 1;
  } else if ((InRange(n, 44003, 44999) && n != 44008) || InRange(n, 41391, 41399)) {
    R[B::HoldsPosition] = 1;
    R[B::Reach] = 17;
  } else if (n == 60326 || n == 60318 || n == 60319 || n == 60324 || n == 60325 || n == 60272) {
    R[B::Roams] = 1;
    SetRanges(R, 5, 60, 30);
    R[B::Spare12] = 100;
  } else if (InRange(n, 60450, 60455)) {
    R[B::Reach] = 5;
  } else if (InRange(n, 60328, 60332) || n == 60445 || InRange(n, 60677, 60680)) {
    SetInert(R);
  } else if (InRange(n, 40117, 40122)) {
    // Only a player's horse; the row ends the search either way.
    if (F.FLinkId != 0) {
      R[B::HoldsPosition] = 1;
      R[B::Reach] = 2;
      R[B::AttackRule] = 1;
    }
  } else if (n == 38520) {
    R[B::Reach] = uint8_t(TDZ_Fight::RangeLevelOfArt(LastOwnArtLevel(Fight), 0));
  } else if (n == 38179) {
    R[B::Reach] = 1;
    R[B::SearchRange] = 30;
  } else if (n == 38286) {
    R[B::Reach] = 2;
    R[B::SearchRange] = 30;
  } else if (n == 39783) {
    R[B::Reach] = 6;
    R[B::SearchRange] = 30;
    R[B::HoldsPosition] = 1;
  } else if (n == 60236 || n == 60237) {
    // Only a follower released by its owner; the row ends the search either way.
    if (F.FFacesOwn == 0) {
      R[B::Reach] = 1;
      R[B::SearchRange] = 30;
      R[B::Passive] = 1;
    }
  } else if (n == 60444) {
    R[B::Reach] = 1;
    R[B::SearchRange] = 30;
    R[B::Passive] = 1;
  } else if (n == 60442 || n == 60443) {
    R[B::Reach] = 8;
    R[B::SearchRange] = 10;
  } else if (n == 44001 || n == 44002) {
    SetRanges(R, 3, 60, 10);
  } else if (n == 44008) {
    SetRanges(R, 6, 60, 10);
  } else if (InRange(n, 47001, 49999)) {
    SetRanges(R, 1, 40, 10);
  } else if (n == 50001 || n == 50003 || n == 50002) {
    const bool two = n == 50002;
    if (map == 990200) SetRanges(R, two ? 23 : 25, two ? 23 : 25, two ? 23 : 25);
    if (map == 990300) SetRanges(R, 20, two ? 20 : 22, two ? 20 : 22);
    if (map == 990200 || map == 990300) R[B::Roams] = 1;
  } else if (InRange(n, 50004, 50999)) {
    // Nothing, but the search ends here.
  } else if (n == 22074) {
    SetRanges(R, 12, 13, 30);
    R[B::Roams] = 0;
  } else if (InRange(n, 22075, 22076)) {
    SetRanges(R, 12, 15, 30);
    R[B::Roams] = 0;
  } else if (InRange(n, 22082, 22085)) {
    SetRanges(R, 12, 14, 30);
    R[B::Roams] = 0;
  } else if (InRange(n, 22077, 22081) || InRange(n, 22086, 22090)) {
    SetRanges(R, 10, 15, 30);
    R[B::Roams] = 0;
  } else if (InRange(n, 22091, 22108)) {
    R[B::SearchRange] = 40;
    R[B::ChaseRange] = 20;
  }
}

// Step 7: the presets of behaviour modes 2-8; -1 leaves a byte as it is.
struct TModePreset {
  int16_t Search, Roams, Reach, Holds, Passive, Picks, Rule, Chase;
};
constexpr TModePreset kModePresets[7] = {
    {30, 1, 2, -1, -1, 1, -1, 30},   // 2
    {5, 1, 1, -1, -1, 1, -1, 8},     // 3
    {-1, -1, 0, -1, 1, -1, -1, -1},  // 4
    {4, -1, 1, -1, -1, -1, -1, 4},   // 5
    {2, 1, 1, 0, -1, -1, 1, 2},      // 6
    {20, 1, 0, -1, 1, 0, -1, 20},    // 7
    {20, 0, 0, -1, 1, 0, -1, 1},     // 8
};

void ApplyModePreset(uint8_t Mode, uint8_t* R) {
  if (Mode < 2 || Mode > 8) return;
  const TModePreset& p = kModePresets[Mode - 2];
  const std::pair<int, int16_t> bytes[] = {{B::SearchRange, p.Search}, {B::Roams, p.Roams},
                                           {B::Reach, p.Reach},        {B::HoldsPosition, p.Holds},
                                           {B::Passive, p.Passive},    {B::PicksTargets, p.Picks},
                                           {B::AttackRule, p.Rule},    {B::ChaseRange, p.Chase}};
  for (const auto& [at, value] : bytes)
    if (value >= 0) R[at] = uint8_t(value);
}

}  // namespace

void InitNpcAI(int32_t Index) {
  if (!DZ_Fight || Index < 0 || Index >= TDZ_Fight::kCampSlots) return;
  TDZ_Fight& fight = *DZ_Fight;
  Human& f = fight.FFighters2[Index];
  uint8_t* r = fight.FBehaviourBlocks[Index];
  SetHead(r, {20, 1, 2, 0, 0, 0, 0, 0, 1, 0, 20, 0, 100});
  // A row outside the table stands for no row.
  const TNpcRecord& row = NpcTableA[f.FManIndex >= 0 && f.FManIndex < NpcTableRows ? f.FManIndex : 0];
  r[B::Reach] = ReachOfRow(row);
  CampaignRules(fight, f, r);
  MapRules(fight, f, r);
  KindRules(fight, f, r);
  ApplyModePreset(f.FBehaviourMode, r);
  if (fight.FBattleKind == 29) {
    r[B::SearchRange] = 40;
    r[B::ChaseRange] = 40;
  }
}
