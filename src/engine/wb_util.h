#pragma once
// Engine utilities shared by every subsystem: byte strings, path finding on
// square and diamond grids, the z-order list and grid and line helpers.
// Each group is implemented in its own wb_util_<topic>.cpp.
#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Byte-string readers and packers (wb_util_bytes.cpp)
// ---------------------------------------------------------------------------



// ---------------------------------------------------------------------------
// Grid path finding and diamond grid path finding (wb_util_path.cpp)
// ---------------------------------------------------------------------------



// ---------------------------------------------------------------------------
// Z-order list (wb_util_zorder.cpp)
// ---------------------------------------------------------------------------



// ---------------------------------------------------------------------------
// Grid and line helpers (wb_util_grid.cpp)
// ---------------------------------------------------------------------------


