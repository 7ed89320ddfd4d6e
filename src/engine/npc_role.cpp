#include "engine/npc_role.h"

#include "engine/groleuse.h"

std::unique_ptr<Twb_NPCRole> NPCRole;

Twb_NPCRole::Twb_NPCRole() {
  for (auto& frame : FFrames) frame = std::make_unique<Twb_Mem8bit>();
}

// Here, where the role's class is whole.
Twb_NPCRole::~Twb_NPCRole() = default;

void CreateNPCRole() { NPCRole = std::make_unique<Twb_NPCRole>(); }

void FreeNPCRole() { NPCRole.reset(); }
