/*
 * Loads a named picture from a list of archives and draws single frames of it, treating the
 * picture as a grid of equal cells. The three frame drawing methods go through TakeFrame, which
 * stores the frame's numbers and works out the source rectangle that the following draw reads.
 * That frame stays stored in the image after the call. An image may have no pixels, in which case
 * its frames draw nothing. Battle text shares the drawing targets but needs only the Chinese
 * renderer, not the picture.
 */
#include "battle/MyImage.h"

#include <algorithm>

#include "battle/DZ_Fight_Unit.h"
#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/errors.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_menu_type.h"

namespace {

// Replaces whatever Pic held with the archive's entry Index.
void LoadEntry(std::unique_ptr<Twb_Mem8bit>& Pic, Twb_MrgFile& Archive, int32_t Index) {
  Archive.Seek(Index, 0);
  Pic = std::make_unique<Twb_Mem8bit>();
  Pic->LoadFromMrg(Archive, Index);
}

// Index * Size + Origin, so column 3 of width 64 with origin 10 starts at 202. Signed overflow is
// undefined in C++, so both steps are checked and raise EIntOverflow instead of yielding a wrong
// edge.
int32_t FrameEdge(int32_t Index, int32_t Size, int32_t Origin) {
  int32_t product = 0, edge = 0;
  if (__builtin_mul_overflow(Index, Size, &product) || __builtin_add_overflow(product, Origin, &edge))
    throw EIntOverflow("Arithmetic overflow");
  return edge;
}

// The edge just past the cell: 202 with size 64 gives 266.
int32_t FrameEnd(int32_t Edge, int32_t Size) {
  int32_t end = 0;
  if (__builtin_add_overflow(Edge, Size, &end)) throw EIntOverflow("Arithmetic overflow");
  return end;
}

}  // namespace

// A result of 0 means that the mode has no tint, and DrawFrame relies on this to draw nothing for
// modes it does not know, such as 10.
uint16_t FrameModeTint(uint8_t Mode) {
  switch (Mode) {
    case 1: case 8: return 0x5000;
    case 2: return 0x0640;
    case 3: return 0x0014;
    case 4: return 0x5640;
    case 5: return 0x5014;
    case 6: return 0x194A;
    case 7: return 0x5294;
    case 9: return 0x0C80;
    default: return 0;
  }
}

TMyImage::TMyImage(const std::string& Name, int32_t Kind, const TPictureSearch& Search) {
  // The number is looked up for every kind, and is -1 when there is no cache. Pixels are loaded
  // for kind 1 alone, so FPic8 stays null otherwise.
  FPicNo = CachePicDB ? CachePicDB->GetPicture(Name) : -1;
  if (Kind != 1) return;
  // The first archive that knows the name wins, so the order of the list decides between
  // duplicates. Null entries are skipped.
  for (Twb_MrgFile* archive : Search.Order) {
    if (!archive) continue;
    const int32_t index = archive->IndexOf(Name);
    if (index < 0) continue;
    LoadEntry(FPic8, *archive, index);
    return;
  }
  // When no archive has the name, entry 0 of the fallback stands in for it.
  if (Search.Fallback) LoadEntry(FPic8, *Search.Fallback, 0);
}

// Destroying FPic8 needs the complete Twb_Mem8bit type, which is available here.
TMyImage::~TMyImage() = default;

bool TMyImage::HasPixels() const { return FPic8 && FPic8->Bits && FPic8->Width > 0 && FPic8->Height > 0; }

// Stores the numbers only; FSrcRect keeps its old value until TakeFrame is called.
void TMyImage::SetFrame(int32_t Row, int32_t Col, int32_t OriginX, int32_t OriginY,
                        int32_t CellWidth, int32_t CellHeight) {
  FRow = Row;
  FCol = Col;
  FOriginX = OriginX;
  FOriginY = OriginY;
  FCellWidth = CellWidth;
  FCellHeight = CellHeight;
}

void TMyImage::TakeFrame(int32_t Row, int32_t Col, int32_t OriginX, int32_t OriginY,
                         int32_t CellWidth, int32_t CellHeight) {
  // The fields must be set first, because the edges are computed from them. If an edge overflows,
  // the new numbers are already stored but FSrcRect is still the old one.
  SetFrame(Row, Col, OriginX, OriginY, CellWidth, CellHeight);
  const int32_t left = FrameEdge(FCol, FCellWidth, FOriginX);
  const int32_t top = FrameEdge(FRow, FCellHeight, FOriginY);
  FSrcRect = TRect{left, top, FrameEnd(left, FCellWidth), FrameEnd(top, FCellHeight)};
}

void TMyImage::DrawFrame(int32_t Row, int32_t Col, int32_t OriginX, int32_t OriginY,
                         int32_t CellWidth, int32_t CellHeight, int32_t X, int32_t Y,
                         bool Transparent, uint8_t Mode) {
  // This return comes before TakeFrame, so the previously stored frame remains in place.
  if (Col == 9 && DZ_Fight && DZ_Fight->FBattleKind == 28) return;
  TakeFrame(Row, Col, OriginX, OriginY, CellWidth, CellHeight);
  if (!FPic8) return;
  // The colour key is a setting of the picture and is changed even when nothing is drawn
  // afterwards.
  FPic8->SetColorKeyed(Transparent);
  FPic8->SetKeyColor(0);
  // An empty picture (a name no archive held) draws nothing.
  if (!HasPixels() || !BackBuffer) return;
  // Mode 0 copies and honours Transparent, mode 11 adds, and modes 1 to 9 blend with their tint.
  // Other modes fall through with tint 0.
  if (Mode == 0) {
    BackBuffer->DrawRect(X, Y, *FPic8, FSrcRect, Transparent);
  } else if (Mode == 11) {
    BackBuffer->DrawAdditiveRect(X, Y, *FPic8, FSrcRect, true);
  } else if (const uint16_t tint = FrameModeTint(Mode)) {
    BackBuffer->DrawBlendRect(X, Y, *FPic8, FSrcRect, tint);
  }
}

void TMyImage::DrawFrameBlended(int32_t Row, int32_t Col, int32_t OriginX, int32_t OriginY,
                                int32_t CellWidth, int32_t CellHeight, int32_t X, int32_t Y,
                                uint16_t Alpha) {
  TakeFrame(Row, Col, OriginX, OriginY, CellWidth, CellHeight);
  if (!HasPixels() || !BackBuffer) return;
  // Alpha is capped at 256, so 300 draws like 256.
  BackBuffer->DrawAlphaRect(X, Y, *FPic8, std::min<uint16_t>(Alpha, 256), FSrcRect, true);
}

void TMyImage::DrawFrameAdditive(int32_t Row, int32_t Col, int32_t OriginX, int32_t OriginY,
                                 int32_t CellWidth, int32_t CellHeight, int32_t X, int32_t Y,
                                 int32_t) {
  TakeFrame(Row, Col, OriginX, OriginY, CellWidth, CellHeight);
  if (!HasPixels() || !BackBuffer) return;
  // The same drawing call as mode 11 of DrawFrame, but without the exception for column 9 and
  // without touching the colour key.
  BackBuffer->DrawAdditiveRect(X, Y, *FPic8, FSrcRect, true);
}

void TMyImage::DrawBattleText(uint8_t Mode, int32_t X, int32_t Y, const std::string& Text,
                              int32_t LineHeight, uint16_t Colour) {
  if (!ChineseRenderer) return;
  Twb_Chinese& text = *ChineseRenderer;
  // Modes 1, 4 and 5 write to BackBuffer, 2 and 3 to BackSurface, and each needs its own target to
  // exist. Mode 4 ignores Colour and writes in 0xFFFF. Unknown modes write nothing.
  switch (Mode) {
    case 1:
      if (BackBuffer) text.DrawTextToPic(X, Y, 0, Colour, 0, 468, LineHeight, Text, *BackBuffer, true);
      break;
    case 2:
      if (BackSurface) text.DrawText(X, Y, 0, Colour, 0, 448, LineHeight, Text, *BackSurface, true);
      break;
    case 3:
      if (BackSurface)
        text.DrawText(X, Y, 0, Colour, 0xF800, 468, LineHeight, Text, *BackSurface, false);
      break;
    case 4:
      if (BackBuffer)
        text.DrawTextLargeToPic(X, Y, 0, 0xFFFF, 0, 468, LineHeight, Text, *BackBuffer, true);
      break;
    case 5:
      if (BackBuffer)
        text.DrawTextLargeToPic(X, Y, 0, Colour, 0, 600, LineHeight, Text, *BackBuffer, true);
      break;
    default:
      break;
  }
}
