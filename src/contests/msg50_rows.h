#pragma once
// The contests' rows of message 50's events: the match server, its
// cross-server game tables and the sect battles with the battle modes, one
// handler per sub-code, each reading the body after the sub-code.
#include <cstdint>

#include "shell/msg50_body.h"

// Registered by Contests::RegisterMsg50Rows (shell/receive_handlers.h) in
// the sub-code table of 50, in sub-code order.

// The match server (msg50_match.cpp): 56, 58, 59, 62, 63, 64, 66, 67,
// 68, 69, 71.
void PlayersMatchData(Twb_StageCtrl& Stage, TMsg50Body& Body);
void PlayersMatchScores(Twb_StageCtrl& Stage, TMsg50Body& Body);
void MatchRanking(Twb_StageCtrl& Stage, TMsg50Body& Body);
void MatchChatLine(Twb_StageCtrl& Stage, TMsg50Body& Body);
void ServerSectNames(Twb_StageCtrl& Stage, TMsg50Body& Body);
void ServerArts(Twb_StageCtrl& Stage, TMsg50Body& Body);
void MatchModeOn(Twb_StageCtrl& Stage, TMsg50Body& Body);
void MatchServerMove(Twb_StageCtrl& Stage, TMsg50Body& Body);
void MatchRankingPage(Twb_StageCtrl& Stage, TMsg50Body& Body);
void MatchServerWaitEnd(Twb_StageCtrl& Stage, TMsg50Body& Body);
void DropSwitch(Twb_StageCtrl& Stage, TMsg50Body& Body);

// The cross-server game tables (msg50_tables.cpp): 47-55, 57, 60, 61, 65.
void TableDetail(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TablePlayerJoined(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TablePlayerLeft(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TableSeatOpen(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TableSeatSide(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TablePlayerRemoved(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TableStateOption(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TableCreated(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TableClosed(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TableList(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TableSeatReady(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TableSeatNotReady(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TableCounts(Twb_StageCtrl& Stage, TMsg50Body& Body);

// The sect battles and battle modes (msg50_sect_battle.cpp): 22, 31-37,
// 40, 41, 46, 79, 81, 84-88, 91.
void EventBattle(Twb_StageCtrl& Stage, TMsg50Body& Body);
void SectBattleMatches(Twb_StageCtrl& Stage, TMsg50Body& Body);
void SectBattleOpened(Twb_StageCtrl& Stage, TMsg50Body& Body);
void SectBattleCampChoice(Twb_StageCtrl& Stage, TMsg50Body& Body);
void SectBattleJoined(Twb_StageCtrl& Stage, TMsg50Body& Body);
void SectBattleMemberLeft(Twb_StageCtrl& Stage, TMsg50Body& Body);
void SectBattleField(Twb_StageCtrl& Stage, TMsg50Body& Body);
void SectBattleClosed(Twb_StageCtrl& Stage, TMsg50Body& Body);
void PlayerLeftBattle(Twb_StageCtrl& Stage, TMsg50Body& Body);
void BattleTooFew(Twb_StageCtrl& Stage, TMsg50Body& Body);
void BattleFullOrStarted(Twb_StageCtrl& Stage, TMsg50Body& Body);
void FighterMarksSet(Twb_StageCtrl& Stage, TMsg50Body& Body);
void FighterAmount(Twb_StageCtrl& Stage, TMsg50Body& Body);
void FightersPaired(Twb_StageCtrl& Stage, TMsg50Body& Body);
void FighterMarksCleared(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TournamentPopup(Twb_StageCtrl& Stage, TMsg50Body& Body);
void FighterEventBytes(Twb_StageCtrl& Stage, TMsg50Body& Body);
void BattleEventState(Twb_StageCtrl& Stage, TMsg50Body& Body);
void BattleEngineSwitch(Twb_StageCtrl& Stage, TMsg50Body& Body);
