#include "tools/gm/TVW_GM_Unit.h"

std::unique_ptr<TVW_GMForm> GMForm;
