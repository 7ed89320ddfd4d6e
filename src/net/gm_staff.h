#pragma once
// The staff identifiers of the game-master requests, kept in one place:
// settings of this client chosen by the operator. The staff ranges the
// server reserves (chat, trade) are the shell's; the request builder asks
// the game for those.
#include <cstdint>

// The characters whose jail requests are also written to the local jail log.
constexpr int32_t JailLogStaffIds[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
