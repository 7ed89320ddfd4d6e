#pragma once
// The luck games' rows of message 50's events: the slot machine, the poke
// board, the online slot machine, the treasure box and its ranking; the
// rows read the bodies and hand them to their windows.
#include <cstdint>

#include "shell/msg50_body.h"

// Registered by Games::RegisterMsg50Rows (shell/receive_handlers.h) in the
// sub-code table of 50, in sub-code order.

// The luck games (msg50_luck.cpp): 96-99, 101-104, 112, 113, 115, 116,
// 119-121.
void SlotMachineOpened(Twb_StageCtrl& Stage, TMsg50Body& Body);
void SlotMachineSpin(Twb_StageCtrl& Stage, TMsg50Body& Body);
void SlotMachineDouble(Twb_StageCtrl& Stage, TMsg50Body& Body);
void SlotMachineNotice(Twb_StageCtrl& Stage, TMsg50Body& Body);
void PokeBoardOpened(Twb_StageCtrl& Stage, TMsg50Body& Body);
void PokeBoardHole(Twb_StageCtrl& Stage, TMsg50Body& Body);
void PokeResult(Twb_StageCtrl& Stage, TMsg50Body& Body);
void PokeBoardClosed(Twb_StageCtrl& Stage, TMsg50Body& Body);
void OnlineLabaContents(Twb_StageCtrl& Stage, TMsg50Body& Body);
void OnlineLabaResult(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TreasureBoxContents(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TreasureBoxResult(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TreasureBoxStakeRaised(Twb_StageCtrl& Stage, TMsg50Body& Body);
void BoxOpeningRanking(Twb_StageCtrl& Stage, TMsg50Body& Body);
void BattleExperienceHigh(Twb_StageCtrl& Stage, TMsg50Body& Body);
