#pragma once
// An art's name by its id, for the windows that only show it, without the
// martial-art manager's own header.
#include <cstdint>
#include <string>

// The name (GB) of art Id in the martial-art table; empty while the
// martial-art manager is absent or the table has no such art.
std::string ArtName(int32_t Id);
