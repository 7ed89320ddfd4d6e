#include "travel/seazone.h"

std::unique_ptr<TLMT_SeaZoneEdit> SeaZoneEdit;
