#pragma once
// The windows that NPC services open from the social folder: the numbered
// NPC dialogue of headquarters, scripted battles and stories, and the
// bounty hunter handler.
#include "social/org/npc_talk.h"
#include "social/services/bounty_hunter.h"
