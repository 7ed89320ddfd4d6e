#pragma once
// The events of message 50 from sub-code 12 on: a table with one row per
// handled sub-code (msg50_rows.h); other sub-codes are ignored. The rows
// cover the quiz contest and its windows, the event NPCs, the own
// character's values and light effects, the attribute weapons and the
// reward results, the match server and its game tables, the sect battles
// and battle modes, and the luck games.
#include <string>

class Twb_StageCtrl;

// Body starts with the sub-code. An empty body, a field the body is too
// short for or a negative id, count or amount stops the message with a
// range error, keeping what the row did before.
void HandleMsg50Events(Twb_StageCtrl& Stage, const std::string& Body);
