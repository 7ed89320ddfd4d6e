/*
 * Ties sub-codes of message 50 to the contests' handler functions, so that a received event
 * reaches the code that reads its body. The rows sit in a local table of sub-code, name and
 * function. RegisterMsg50Rows takes the sub-code table of 50 out of the receive table it is given
 * and enters each row there, with the function wrapped by Msg50RowHandler.
 */
#include "contests/msg50_rows.h"

#include "shell/receive_handlers.h"
#include "shell/receive_table.h"

// A new handler needs a row here besides its declaration in the header; without the row it is
// never entered in the table. Numbers absent from the list, such as 38, 39 or 70, get no handler
// from this function.
void Contests::RegisterMsg50Rows(ReceiveTable& Table) {
  const struct {
    uint8_t SubCode;
    const char* Name;
    TMsg50Row Row;
  } rows[] = {
      {22, "EventBattle", EventBattle},
      {31, "SectBattleMatches", SectBattleMatches},
      {32, "SectBattleOpened", SectBattleOpened},
      {33, "SectBattleCampChoice", SectBattleCampChoice},
      {34, "SectBattleJoined", SectBattleJoined},
      {35, "SectBattleMemberLeft", SectBattleMemberLeft},
      {36, "SectBattleField", SectBattleField},
      {37, "SectBattleClosed", SectBattleClosed},
      {40, "PlayerLeftBattle", PlayerLeftBattle},
      {41, "BattleTooFew", BattleTooFew},
      {46, "BattleFullOrStarted", BattleFullOrStarted},
      {47, "TableDetail", TableDetail},
      {48, "TablePlayerJoined", TablePlayerJoined},
      {49, "TablePlayerLeft", TablePlayerLeft},
      {50, "TableSeatOpen", TableSeatOpen},
      {51, "TableSeatSide", TableSeatSide},
      {52, "TablePlayerRemoved", TablePlayerRemoved},
      {53, "TableStateOption", TableStateOption},
      {54, "TableCreated", TableCreated},
      {55, "TableClosed", TableClosed},
      {56, "PlayersMatchData", PlayersMatchData},
      {57, "TableList", TableList},
      {58, "PlayersMatchScores", PlayersMatchScores},
      {59, "MatchRanking", MatchRanking},
      {60, "TableSeatReady", TableSeatReady},
      {61, "TableSeatNotReady", TableSeatNotReady},
      {62, "MatchChatLine", MatchChatLine},
      {63, "ServerSectNames", ServerSectNames},
      {64, "ServerArts", ServerArts},
      {65, "TableCounts", TableCounts},
      {66, "MatchModeOn", MatchModeOn},
      {67, "MatchServerMove", MatchServerMove},
      {68, "MatchRankingPage", MatchRankingPage},
      {69, "MatchServerWaitEnd", MatchServerWaitEnd},
      {71, "DropSwitch", DropSwitch},
      {79, "FighterMarksSet", FighterMarksSet},
      {81, "FighterAmount", FighterAmount},
      {84, "FightersPaired", FightersPaired},
      {85, "FighterMarksCleared", FighterMarksCleared},
      {86, "TournamentPopup", TournamentPopup},
      {87, "FighterEventBytes", FighterEventBytes},
      {88, "BattleEventState", BattleEventState},
      {91, "BattleEngineSwitch", BattleEngineSwitch},
  };
  SubcodeTable& message50 = Table.Subcodes(50);
  // The sub-code fills both leading arguments, so each row is entered for its one number.
  for (const auto& r : rows) message50.Register(r.SubCode, r.SubCode, r.Name, Msg50RowHandler(r.Row));
}
