#pragma once
// The tables of the war battles that the war-mode messages fill and the
// battle reads (defined with the contest windows in WCGForm.cpp); apart from
// WCGForm.h so that the battle does not take in the window toolkit for them.
#include <cstdint>
#include <string>

// The war roster of battle kind 19: record g (1-14) for war group g with
// its twelve status slots; the war-mode messages write it.
struct TWarRosterSlot {
  uint8_t On = 0;
  uint16_t StatusId = 0;
  uint8_t More[3] = {};
};
struct TWarRosterRecord {
  TWarRosterSlot Slots[12];
};
extern TWarRosterRecord WarRoster[15];

// The sect-war table of maps 17011-17090: 14 members of player id and sect
// code (0..51); cleared when the own man leaves the war maps.
struct TWarMember {
  int32_t Id = 0;
  int32_t SectCode = 0;
};
extern TWarMember WarMembers[14];
// The hero table of the war of battle kind 19: 14 entries of 298 bytes, the
// member id (int32) at entry offset 294 and six item slots of 3 bytes from
// entry offset 276, whose first 16-bit word 0 means free.
constexpr int32_t HeroEntrySize = 298;
extern uint8_t HeroTable19[14][HeroEntrySize];
// The score lists of the special battle mode for the NPC kinds 60720-60723
// (entry kind - 60720): seven (id, score) entries and the id of the highest
// score, which those kinds' fighters go for; filled by the mode's messages
// (not built yet: empty).
struct TKindScoreList {
  int32_t Ids[7] = {};
  int32_t Scores[7] = {};
  int32_t LeadingId = 0;
};
extern TKindScoreList KindScoreLists[4];
// The sect name table of the sect war: the name of a code 0..51, GB;
// empty outside.
std::string SectWarName(int32_t Code);
