#pragma once
// Fixtures of the sea's files for tests, benchmarks and fuzz seeds: the ship
// part table dat\ShipItem.dat, the harbour ship table dat\SerShip.Dat and
// the raw 16-bit picture entries of the wake archive pic\BWFire.mrg. The
// land bitmap is BuildLandBits and 8-bit entries BuildPic8FromPixels
// (ground_writer.h).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "travel/ships.h"

// The int32 count (the records' number unless given) and the 54-byte
// records.
std::string ShipItemFileBytes(const std::vector<TShipItemRecord>& Records,
                              std::optional<int32_t> DeclaredCount = {});
// The 31-byte records, no header.
std::string HarbourShipFileBytes(const std::vector<THarbourShipRecord>& Records);
// A raw 16-bit picture entry: int32 width and height, then the pixels row by
// row (Width x Height of them).
std::string PlainPictureEntry(int32_t Width, int32_t Height, const std::vector<uint16_t>& Pixels);
