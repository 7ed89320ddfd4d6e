#pragma once
// Fixtures of the sea's files for tests, benchmarks and fuzz seeds: the ship
// part table dat\ShipItem.dat, the harbour ship table dat\SerShip.Dat and
// the raw 16-bit picture entries of the wake archive pic\BWFire.mrg, the
// construction scene's archive pic\DorvBoat.mrg and the bodies of the
// construction messages (code 186). The
// land bitmap is BuildLandBits and 8-bit entries BuildPic8FromPixels
// (ground_writer.h).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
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

// The colours of the construction archive's pictures: each named picture
// one colour; a part strip's frame f (1-3) of code c
// ConstructionPartColour(c, f), a single part picture frame 3's colour; the
// builder figure P00n's frame g (0-7) ConstructionFigureColour(n, g).
constexpr uint16_t ConstructionBackground = 0x2104, ConstructionEmpty = 0x4208, ConstructionNamePlate = 0x6180,
                   ConstructionMakingBack = 0x39E7;
inline uint16_t ConstructionPartColour(int32_t Code, int32_t Frame) { return uint16_t(0x8000 + Code * 4 + Frame); }
inline uint16_t ConstructionFigureColour(int32_t Figure, int32_t Frame) {
  return uint16_t(0x0400 + Figure * 16 + Frame);
}
// The entries of pic\DorvBoat.mrg as 8-bit pictures: "bsea001" (800 x
// 600), "bname", "Empty", "Empty03", "BEmpty", "bcomp1", the figures
// "P001"-"P004" (eight 50 x 50 frames stacked), "B070" and "B" + code
// (three 52 x 52 frames side by side below code 100, one 52 x 52 picture
// from 100) and "m" + code for each of PartCodes.
std::vector<std::pair<std::string, std::string>> ConstructionPictures(const std::vector<uint16_t>& PartCodes);
// Writes them to DataFolder's pic\DorvBoat.mrg.
void WriteConstructionArchive(const std::vector<uint16_t>& PartCodes);

// Bodies of message 186 (the sub-code first). Sub-code 4: enter the
// construction of a ship of Kind on Slot with the hull's (position, code,
// durability) triples.
std::string ConstructionEnterBody(uint8_t Slot, uint8_t Kind, const std::string& Name,
                                  const std::vector<std::array<uint8_t, 3>>& Triples = {});
// Sub-code 6: the whole stock as (code, durability) pairs.
std::string ConstructionStockBody(const std::vector<std::pair<uint8_t, uint8_t>>& Pairs);
// Sub-code 7: player Id starts part Code in builder slot Slot.
std::string ConstructionBuilderBody(int32_t Id, uint8_t Slot, uint8_t Code);
