// The marks of the four special arts 4127-4130 that a fighter places on the
// cells around it.
#include <algorithm>

#include "battle/DZ_Fight_Unit.h"

namespace {

// The five cells of each art's pattern, (dx, dy) from the fighter's cell.
constexpr int8_t kArtMarkOffsets[4][5][2] = {
    {{0, 0}, {0, -2}, {-1, -1}, {1, 1}, {2, 2}},    // 4127
    {{0, 0}, {0, -2}, {-1, -1}, {-1, 1}, {0, 2}},   // 4128
    {{0, 0}, {-2, -2}, {-1, -1}, {1, 1}, {2, 1}},   // 4129
    {{0, 0}, {1, -1}, {2, -1}, {-1, 1}, {-2, 1}}};  // 4130

}  // namespace

void TDZ_Fight::PlaceArtMarks(int32_t Index, int32_t Kind) {
  if (Index < 0 || Index >= kCampSlots || Kind < 1 || Kind > 4) return;
  Human& f = FFighters1[Index];
  for (int32_t e = 0; e < 5; ++e) {
    uint8_t* entry = f.FPlacedCells[e];
    std::fill(entry, entry + 6, uint8_t(0));
    const int32_t x = f.FCellX + kArtMarkOffsets[Kind - 1][e][0];
    const int32_t y = f.FCellY + kArtMarkOffsets[Kind - 1][e][1];
    if (x < 0 || y < 0 || x > kGridMax || y > kGridMax) continue;
    ++Cell(x, y).ArtMarks[Kind - 1];
    entry[0] = uint8_t(y);
    entry[1] = uint8_t(x);
    entry[2] = 1;  // recorded: a skipped entry lowers no counter later
  }
}

void TDZ_Fight::LowerArtMarks(Human& F, int32_t Kind) {
  for (uint8_t* entry : F.FPlacedCells) {
    if (!entry[2]) continue;
    int32_t& counter = Cell(entry[1], entry[0]).ArtMarks[Kind - 1];
    if (counter > 0) --counter;
  }
}

void TDZ_Fight::ClearArtMarks(int32_t Index) {
  if (Index < 0 || Index >= kCampSlots) return;
  Human& f = FFighters1[Index];
  if (f.FPlacedCode < 412701 || f.FPlacedCode > 413001) return;
  const int32_t kind = f.FPlacedCode / 100 - 4126;
  f.FPlacedCode = 0;
  f.FFormation = f.FFormationB = f.FFormationFormed = 0;
  LowerArtMarks(f, kind);
  for (uint8_t* entry : f.FPlacedCells) std::fill(entry, entry + 6, uint8_t(0));
}
