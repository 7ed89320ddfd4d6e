#include "engine/npc_role.h"

#include <gtest/gtest.h>

// The holder made at the start has its twenty frames, each an empty picture;
// the end frees it, and a second start makes a fresh one.
TEST(NPCRoleHolder, TheStartMakesItEmptyAndTheEndFreesIt) {
  CreateNPCRole();
  ASSERT_NE(NPCRole, nullptr);
  for (const auto& frame : NPCRole->FFrames) {
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Width, 0);
    EXPECT_EQ(frame->Height, 0);
  }
  NPCRole->FFrames[0]->AllocPixels(4, 4);
  FreeNPCRole();
  EXPECT_EQ(NPCRole, nullptr);
  CreateNPCRole();
  EXPECT_EQ(NPCRole->FFrames[0]->Width, 0);
  FreeNPCRole();
}
