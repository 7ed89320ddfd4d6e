#pragma once
// A scrolling window of tile payloads laid over a large grid of ground tiles.
// Each cell holds a state byte (0: the payload must be built for the cell's
// tile) and a payload the user owns. When the view moves by less than the
// window, the cells rotate so that every payload stays with its tile and only
// the tiles entering the window are emptied; a larger jump empties every cell.
// The first index is the horizontal tile position, the second the vertical
// one; the error messages call them row and column.
#include <cstddef>
#include <cstdint>
#include <vector>

// The payload class whose frame state the release operations reset.
class Twb_CahPic {
public:
  virtual ~Twb_CahPic() = default;
  int32_t FFrame = 0;               // the animation frame shown, 0..2
  uint8_t FFrameReady[3] = {0, 0, 0};  // non-zero: that frame's picture is built

  // Back to frame 0 with no frame built.
  void ReleaseFrames();
};

struct TCacheCell {
  uint8_t State = 0;
  Twb_CahPic* Payload = nullptr;
};

class Twb_CacheArray {
public:
  // Raises Exception("invalid row, col") when a count is below 3 (the cells
  // stay as they were); otherwise CountI x CountJ empty cells without payload.
  void SetSize(int32_t CountI, int32_t CountJ);
  // The three accessors raise Exception("invalid index") for a cell outside
  // the window and change nothing then.
  void SetCellPayload(int32_t I, int32_t J, Twb_CahPic* Payload);
  void SetCellState(int32_t I, int32_t J, uint8_t State);
  void GetCell(int32_t I, int32_t J, TCacheCell& Cell) const;

  // Stores the origin and empties every cell; payloads stay.
  void Reset(int32_t OriginI, int32_t OriginJ);
  // As Reset, and every payload goes back to frame 0 with no frame built.
  void ResetAndRelease(int32_t OriginI, int32_t OriginJ);
  void SwapCells(int32_t I1, int32_t J1, int32_t I2, int32_t J2);
  // Moves the window to a new origin, keeping every payload with its tile.
  void Scroll(int32_t NewOriginI, int32_t NewOriginJ);
  // As Scroll, releasing the payload frames of every cell it empties.
  void ScrollAndRelease(int32_t NewOriginI, int32_t NewOriginJ);

  int32_t FCountI = 0;
  int32_t FCountJ = 0;
  int32_t FOriginI = 0;
  int32_t FOriginJ = 0;

private:
  TCacheCell& At(int32_t I, int32_t J) { return FCells[size_t(I) * size_t(FCountJ) + size_t(J)]; }
  void CheckIndex(int32_t I, int32_t J) const;
  void ScrollCells(int32_t NewOriginI, int32_t NewOriginJ, bool Release);
  void Empty(int32_t I, int32_t J, bool Release);

  std::vector<TCacheCell> FCells;  // [i][j], FCountJ cells per i
};
