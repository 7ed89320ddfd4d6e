#include "games/action/tul_CarveBee.h"

std::unique_ptr<Ttul_CarveBee> CarveBee;
