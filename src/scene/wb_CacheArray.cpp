/*
 * Keeps a grid of cache cells that slides over a larger map. The origin says which map position
 * cell (0, 0) stands for, and scrolling moves cells that are still in view to their new places
 * instead of refilling them. Cells that came into view get state 0, and their payloads stay
 * attached for reuse. SetSize has to run before cells are given payloads, because it replaces
 * every cell.
 */
#include "scene/wb_CacheArray.h"

#include <utility>

#include "engine/wb_util_bytes.h"
#include "platform/errors.h"

// Resets only the frame number and the ready flags; the object itself stays usable.
void Twb_CahPic::ReleaseFrames() {
  FFrame = 0;
  FillThreeFlags(FFrameReady, 0);
}

void Twb_CacheArray::SetSize(int32_t CountI, int32_t CountJ) {
  if (CountI < 3 || CountJ < 3) throw Exception("invalid row, col");
  FCells.assign(size_t(CountI) * size_t(CountJ), TCacheCell{});
  FCountI = CountI;
  FCountJ = CountJ;
}

void Twb_CacheArray::CheckIndex(int32_t I, int32_t J) const {
  if (I < 0 || I >= FCountI || J < 0 || J >= FCountJ) throw Exception("invalid index");
}

void Twb_CacheArray::SetCellPayload(int32_t I, int32_t J, Twb_CahPic* Payload) {
  CheckIndex(I, J);
  At(I, J).Payload = Payload;
}

void Twb_CacheArray::SetCellState(int32_t I, int32_t J, uint8_t State) {
  CheckIndex(I, J);
  At(I, J).State = State;
}

void Twb_CacheArray::GetCell(int32_t I, int32_t J, TCacheCell& Cell) const {
  CheckIndex(I, J);
  // Cells lie row after row, FCountJ to a row: with 4 columns, cell (2, 1) is element 9. The
  // caller gets a copy, so changing it does not alter the grid.
  Cell = FCells[size_t(I) * size_t(FCountJ) + size_t(J)];
}

void Twb_CacheArray::Reset(int32_t OriginI, int32_t OriginJ) {
  FOriginI = OriginI;
  FOriginJ = OriginJ;
  // Payload pointers are kept; only the states say that the content no longer fits.
  for (TCacheCell& cell : FCells) cell.State = 0;
}

void Twb_CacheArray::ResetAndRelease(int32_t OriginI, int32_t OriginJ) {
  Reset(OriginI, OriginJ);
  for (TCacheCell& cell : FCells)
    if (cell.Payload) cell.Payload->ReleaseFrames();
}

void Twb_CacheArray::SwapCells(int32_t I1, int32_t J1, int32_t I2, int32_t J2) {
  // State and payload move together, and swapping keeps each payload in exactly one cell, where
  // copying would duplicate one and lose another.
  std::swap(At(I1, J1), At(I2, J2));
}

void Twb_CacheArray::Scroll(int32_t NewOriginI, int32_t NewOriginJ) {
  ScrollCells(NewOriginI, NewOriginJ, false);
}

void Twb_CacheArray::ScrollAndRelease(int32_t NewOriginI, int32_t NewOriginJ) {
  ScrollCells(NewOriginI, NewOriginJ, true);
}

void Twb_CacheArray::Empty(int32_t I, int32_t J, bool Release) {
  TCacheCell& cell = At(I, J);
  cell.State = 0;
  if (Release && cell.Payload) cell.Payload->ReleaseFrames();
}

void Twb_CacheArray::ScrollCells(int32_t NewOriginI, int32_t NewOriginJ, bool Release) {
  // Origins come from map positions; the difference is taken in 64 bits so
  // that no pair of origins overflows.
  const int64_t di64 = int64_t(NewOriginI) - FOriginI;
  const int64_t dj64 = int64_t(NewOriginJ) - FOriginJ;
  // A shift of a full grid or more in either direction leaves no cell in view, so everything is
  // reset. Past this check both differences fit in 32 bits.
  if (!(-FCountI < di64 && di64 < FCountI && -FCountJ < dj64 && dj64 < FCountJ)) {
    if (Release)
      ResetAndRelease(NewOriginI, NewOriginJ);
    else
      Reset(NewOriginI, NewOriginJ);
    return;
  }
  const int32_t dI = int32_t(di64), dJ = int32_t(dj64);
  // Cell (i, j) takes what cell (i + dI, j + dJ) held. Walking i (and j) in
  // the direction of the shift, each swap brings the wanted cell in and
  // pushes the displaced one toward the side that is emptied at the end.
  const int32_t i0 = dI >= 0 ? 0 : FCountI - 1, iStep = dI >= 0 ? 1 : -1;
  const int32_t j0 = dJ >= 0 ? 0 : FCountJ - 1, jStep = dJ >= 0 ? 1 : -1;
  // With 5 rows and dI = 2 there are 3 moves: rows A B C D E become C D E B A, and the last two
  // rows are then emptied. With dI = -2 the walk starts at row 4 and gives E D A B C, and rows 0
  // and 1 are emptied.
  const int32_t iMoves = FCountI - (dI >= 0 ? dI : -dI);
  const int32_t jMoves = FCountJ - (dJ >= 0 ? dJ : -dJ);
  if (dI != 0 || dJ != 0)
    for (int32_t a = 0, j = j0; a < jMoves; ++a, j += jStep)
      for (int32_t b = 0, i = i0; b < iMoves; ++b, i += iStep) SwapCells(i, j, i + dI, j + dJ);
  for (int32_t i = 0; i < FCountI; ++i)
    for (int32_t j = 0; j < FCountJ; ++j) {
      // A shift of 0 marks nothing, since i < 0 is never true.
      const bool leftI = dI > 0 ? i >= FCountI - dI : i < -dI;
      const bool leftJ = dJ > 0 ? j >= FCountJ - dJ : j < -dJ;
      if (leftI || leftJ) Empty(i, j, Release);
    }
  FOriginI = NewOriginI;
  FOriginJ = NewOriginJ;
}
