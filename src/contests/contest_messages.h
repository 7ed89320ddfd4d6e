#pragma once
// The contest messages of code 169: the registration answers, the
// tournament and champion-king sub-codes and the sub-codes that change
// nothing, registered in the code's sub-code table.
#include <string>

class SubcodeTable;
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
