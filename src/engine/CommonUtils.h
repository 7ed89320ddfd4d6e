#pragma once
// Small services the whole client shares: timers and duration texts, text and
// number helpers, the identity number check and system information. Each group
// is implemented in its own CommonUtils_<topic>.cpp.
#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Timers and clocks (CommonUtils_timers.cpp)
// ---------------------------------------------------------------------------



// ---------------------------------------------------------------------------
// Text and number helpers (CommonUtils_text.cpp)
// ---------------------------------------------------------------------------



// ---------------------------------------------------------------------------
// Identity number check (CommonUtils_identity.cpp)
// ---------------------------------------------------------------------------



// ---------------------------------------------------------------------------
// System information (CommonUtils_sysinfo.cpp)
// ---------------------------------------------------------------------------


