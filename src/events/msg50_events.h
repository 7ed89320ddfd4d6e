#pragma once
// The events of message 50 from sub-code 12 on: one row per handled
// sub-code in the sub-code table of 50, registered by the folder that owns
// it (this folder's rows in msg50_rows.h: the quiz contest and its windows,
// the event NPCs, the own character's values and light effects, the
// attribute weapons and the reward results; the match server, its game
// tables and the sect battles are the contests', the luck games the
// games'); other sub-codes are ignored.
#include <string>

class SubcodeTable;
class Twb_StageCtrl;

// This folder's rows, over a placeholder for 12-255 that the other folders'
// rows replace.
void RegisterMsg50EventRows(SubcodeTable& Message50);

// Runs the row of Body's sub-code from 12 on, whichever folder registered
// it, through the stage's receive table. Body starts with the sub-code. An empty body, a field the body is too
// short for or a negative id, count or amount stops the message with a
// range error, keeping what the row did before.
void HandleMsg50Events(Twb_StageCtrl& Stage, const std::string& Body);
