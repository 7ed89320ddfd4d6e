/*
 * Keeps one global holder; creating again builds the new one before freeing the old.
 */
#include "engine/npc_role.h"

std::unique_ptr<Twb_NPCRole> NPCRole;

Twb_NPCRole::Twb_NPCRole() {
  for (auto& frame : FFrames) frame = std::make_unique<Twb_Mem8bit>();
}

Twb_NPCRole::~Twb_NPCRole() = default;

void CreateNPCRole() { NPCRole = std::make_unique<Twb_NPCRole>(); }

void FreeNPCRole() { NPCRole.reset(); }
