#include "skills/skill_windows.h"

std::unique_ptr<TVW_DelSKillForm> VW_DelSKillForm;
