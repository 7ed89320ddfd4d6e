#include "engine/npc_role.h"

#include <gtest/gtest.h>

#include "engine/groleuse.h"

// The holder made at the start has its twenty frames, each an empty picture,
// no role and a cleared counter; the end frees it, and a second start makes
// a fresh one.
TEST(NPCRoleHolder, TheStartMakesItEmptyAndTheEndFreesIt) {
  CreateNPCRole();
  ASSERT_NE(NPCRole, nullptr);
  EXPECT_EQ(NPCRole->FRole, nullptr);
  EXPECT_EQ(NPCRole->FCount, 0);
  for (const auto& frame : NPCRole->FFrames) {
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Width, 0);
    EXPECT_EQ(frame->Height, 0);
  }
  NPCRole->FCount = 7;
  FreeNPCRole();
  EXPECT_EQ(NPCRole, nullptr);
  CreateNPCRole();
  EXPECT_EQ(NPCRole->FCount, 0);
  FreeNPCRole();
}
