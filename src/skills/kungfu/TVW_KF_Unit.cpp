#include "skills/kungfu/TVW_KF_Unit.h"

std::unique_ptr<TVW_KFManager> KFManager;

#include "skills/advanced/HighLevelSkill.h"

void AbortPlayerActivities() {
  if (MirtWork) MirtWork->StopWork();
}
