#pragma once
// The fixed table of the 75 teleport place names (UTF-8 in the source).
constexpr int TeleportPlaceCount = 75;
extern const char* const TeleportPlaceNames[TeleportPlaceCount];
