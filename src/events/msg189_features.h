#pragma once
// Message 189, the family of small features: its first body byte is the
// sub-code and the rest goes to the feature that owns it (the advanced-skill
// windows, the work areas, the stalls of both families, the alchemy
// furnace, the offline practice, the confession board, the quiz question,
// the statue holders, the coupon notices, the inner pill, the bank lock and
// a few values of the own character). A body too short for its fields ends
// the message with the reader's error; what was stored before stays.
#include <string>

class Twb_StageCtrl;

void HandleMsg189Features(Twb_StageCtrl& Stage, const std::string& Body);
