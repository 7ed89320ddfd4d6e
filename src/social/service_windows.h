#pragma once
// The social features that NPC services open, at their least until the
// social subsystem is built: the bounty hunter handler. The numbered NPC
// dialogue of headquarters and scripted battles comes with this header.
#include <cstdint>
#include <memory>

#include "games/game_calls.h"
#include "social/org/npc_talk.h"
#include "ui/wb_menu.h"

class TVW_PrizeHunterHandle : public TGameCalls {
public:
  void AskBountyTarget() { Note("AskBountyTarget"); }
  void ApplyHunterPermit() { Note("ApplyHunterPermit"); }
};
extern std::unique_ptr<TVW_PrizeHunterHandle> VW_PrizeHunterHandle;
