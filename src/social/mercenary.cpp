#include "social/mercenary.h"

std::unique_ptr<Ttul_MercenaryForm> MercenaryForm;
