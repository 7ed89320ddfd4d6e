#pragma once
// The contest messages of code 169: the registration answers, the
// tournament and champion-king sub-codes and the sub-codes that change
// nothing, registered in the code's sub-code table.
#include <cstdint>
#include <string>

class SubcodeTable;
class TDZ_Fight;
class Twb_StageCtrl;

// Sub-codes 1 (the match account and password of an accepted
// registration) and 2 (a failed registration).
void HandleMsg169(Twb_StageCtrl& Stage, const std::string& Body);

// The handlers of the tournaments and the champion-king contest, and the
// sub-codes that are ignored, into the sub-code table of 169.
void RegisterContestMessages(SubcodeTable& Table);

// The spar challenges and their outcomes, the event roles and their marks,
// the horse race and the refusals before an activity opens
// (contest_events.cpp), into the same table.
void RegisterContestEvents(SubcodeTable& Table);

// The timed events of the ordinary maps: the panel's event values, the
// event NPCs and gates, the progress flags, the mini-game start and the
// command menu's event switches (map_event_displays.cpp).
void RegisterMapEventDisplays(SubcodeTable& Table);

// The sacred beasts' growth and feeding (sacred_beasts.cpp).
void RegisterSacredBeasts(SubcodeTable& Table);
// The figure of beast 1-8 from its level and step; false for another
// beast number, which ends the message.
bool UpdateHolyBeastFigure(int32_t Beast);

// The rewards, the craft refusal, the remaining time, the requests the
// server has the client send, the map effect's end, the identifier list,
// the suit records and the socket result (reward_messages.cpp).
void RegisterRewardMessages(SubcodeTable& Table);

// The boss events' values, place lists, skill lines and notices
// (boss_events.cpp).
void RegisterBossEvents(SubcodeTable& Table);

// The organisation ranking and its contest (kinds 1 and up of 149 and
// 215, into their kind tables), the visa and the zodiac draw
// (org_ranking.cpp).
void RegisterOrgRanking(SubcodeTable& Table);

// The siege battles' buildings and the fixed attack (siege_buildings.cpp).
void RegisterSiegeBuildings(SubcodeTable& Table);

// The markers, cell marks, slot table, event values, creatures' option
// bytes, tallies and the war-god event of the special battles
// (battle_marks.cpp).
void RegisterBattleMarks(SubcodeTable& Table);

// The special battles' fighters: life, poison, titles, state marks and the
// named stopwatches (fighter_updates.cpp).
void RegisterFighterUpdates(SubcodeTable& Table);
// The own fighter's pace (its walking range) and the battle's pace value,
// the pace with a random fraction below 0.1 (fighter_updates.cpp).
void SetPace(TDZ_Fight& Fight, uint8_t Pace);
