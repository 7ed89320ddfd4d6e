/*
 * Replaces any earlier MainRole, then applies the cache limits.
 */
#include "testkit/main_role.h"

#include <memory>

#include "engine/groleuse.h"
#include "shell/wb_game.h"

void MakeMainRole() {
  MainRole = std::make_unique<Tmainrole>();
  ApplyCacheLimits(0);
}
