#include "events/StitchQA.h"

std::unique_ptr<TDorv_StitchQA> StitchQA;
