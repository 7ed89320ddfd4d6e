// Drawing the tile ground: composing tiles into the tile cache, copying them
// to the back buffer, then the coast and mountain pieces.
#include <algorithm>
#include <cstring>

#include "engine/mmxutil.h"
#include "engine/wb_graph.h"
#include "platform/random.h"
#include "scene/Mirt_Draw.h"
#include "platform/tick_clock.h"

namespace {

// The kinds that TextureIndex swaps for one of three pictures. Only their tiles use picture frames
// 1 and 2.
bool IsAnimatedWater(int32_t Kind) { return Kind == 80 || Kind == 90 || Kind == 98; }
// Leaves out 98 to 100, so BlendEdges does not hold those back from other ground.
bool IsPlainWater(int32_t Kind) { return Kind >= 80 && Kind <= 94; }
// Kinds whose texture offset moves with FFlowX and FFlowY.
bool IsFlowing(int32_t Kind) { return Kind == 1 || Kind == 2 || Kind == 3 || Kind == 10; }
// A modulo that stays non-negative for tiles left of or above the map.
int32_t Mod(int32_t A, int32_t B) { return ((A % B) + B) % B; }

// A 48 x 48 mask cell of the edge masks, where the masks lack pixels (a
// style past the picture) letting the neighbour through.
struct TMaskCell {
  // Rows follow each other without padding, so the pitch is 48 * 2 = 96 bytes.
  uint16_t Pixels[TileSize * TileSize];
};

// The tiles of a frame: enough for the view at any offset inside a tile.
constexpr int32_t ViewTileCols = 18, ViewTileRows = 13;

}  // namespace

TRect TMirt_Draw::GroundCover(int32_t CamX, int32_t CamY) {
  // The first tile's screen place, as DrawGround puts it (the division
  // truncates toward zero, so a camera left of or above the map starts the
  // tiles inside the screen).
  const int32_t left = (CamX / TileSize) * TileSize - CamX, top = (CamY / TileSize) * TileSize - CamY;
  const int32_t right = left + ViewTileCols * TileSize, bottom = top + ViewTileRows * TileSize;
  // A bare column on either side would run the full height, and one rectangle of full rows cannot
  // leave it out, so the answer is empty. Camera X 100 gives left = 96 - 100 = -4, which is fine;
  // camera X -10 gives left = 10.
  if (left > 0 || right < FramePictureWidth) return TRect{0, 0, 0, 0};
  // Bare rows are simply cut off. With camera Y 47 the 13 rows end at -47 + 624 = 577, so the rows
  // from 577 down are not reported as covered.
  const int32_t y0 = std::max(top, 0), y1 = std::min(bottom, FramePictureHeight);
  if (y0 >= y1) return TRect{0, 0, 0, 0};
  return TRect{0, y0, FramePictureWidth, y1};
}

void TMirt_Draw::ResetView() {
  // Computed from the offsets still held from the last view; an offset of 0 gives 18 columns and
  // 12 rows. SetView does not renew the counts, and the coast and mountain loops take their range
  // from them.
  FViewCols = (800 - FOffX) / TileSize + 2;
  FViewRows = (512 - FOffY) / TileSize + 2;
  // Both at -1 make the next DrawGround reset the tile cache.
  FLastViewCol = FLastViewRow = -1;
  FOffX = FOffY = -16;
  FStepX = FStepY = 1;
  FTileCols = 10;
  FTileRows = 8;
  FDrawCounter = 0;
  // Zeroes only the part inside the current size, column by column with a stride of MaxMapRows.
  // Tiles of a new ground must therefore be filled in after this call.
  for (int32_t c = 0; c < FWidth; ++c)
    std::fill_n(FTiles.begin() + ptrdiff_t(c) * MaxMapRows, FHeight, TGroundTile{});
  for (size_t i = 0; i < FPhases.size(); ++i) FPhases[i] = uint8_t(Random(8));
  for (size_t i = 0; i < FSpeeds.size(); ++i) FSpeeds[i] = uint8_t(Random(8));
}

void TMirt_Draw::SetView(int32_t CamX, int32_t CamY) {
  FCamX = CamX;
  FCamY = CamY;
  // Division and remainder truncate toward zero: camera -50 gives column -1 and offset -2.
  // GroundCover relies on the same rounding.
  FViewCol = CamX / TileSize;
  FViewRow = CamY / TileSize;
  FOffX = CamX % TileSize;
  FOffY = CamY % TileSize;
}

int32_t TMirt_Draw::TextureIndex(int32_t Kind) const {
  int32_t kind = Kind;
  static const int32_t Frames[3][3] = {{80, 84, 88}, {90, 92, 94}, {98, 99, 100}};
  const int32_t water = Kind == 80 ? 0 : Kind == 90 ? 1 : Kind == 98 ? 2 : -1;
  // Only the three animated kinds are replaced: 80 at water frame 1 looks up kind 84. A tile that
  // is itself of kind 84 keeps its still picture.
  if (water >= 0) kind = Frames[water][std::clamp(FWaterFrame, 0, 2)];
  const int32_t texture = KindTexture(kind);
  const int32_t position = texture < 0 ? -1 : FTextureSlot[size_t(texture)];
  // A kind without a texture, or one whose texture is not loaded, gets the default at the end of
  // the list. An empty list gives -1, which ComposeTile avoids by testing for it first.
  return position < 0 ? int32_t(FTextures.size()) - 1 : position;
}

TPoint TMirt_Draw::TextureOffset(int32_t Col, int32_t Row, int32_t Kind) const {
  // Flowing ground repeats every 9 x 7 tiles (432 x 336), one tile less than the full tiling each
  // way. A shifted offset is at most 431, and 431 + 48 = 479 still lies inside a texture 480 wide.
  if (IsFlowing(Kind))
    return TPoint{(Mod(Col, 9) * TileSize + FFlowX) % 432, (Mod(Row, 7) * TileSize + FFlowY) % 336};
  return TPoint{Mod(Col, FTileCols) * TileSize, Mod(Row, FTileRows) * TileSize};
}

void TMirt_Draw::DrawGround(int32_t CamX, int32_t CamY, TMirt_ComArray& Ids) {
  SetView(CamX, CamY);
  FWorkSpotKind = -1;
  // The cache origin is one tile before the view, so that cell (1, 1) is the tile (FViewCol,
  // FViewRow). UpdateTiles and the copy loop below use the same numbering.
  if (FLastViewCol == -1 && FLastViewRow == -1)
    FTileCache.ResetAndRelease(FViewCol - 1, FViewRow - 1);
  // While the camera moves inside one tile this is passed over, and the composed pictures are used
  // again.
  if (FViewCol != FLastViewCol || FViewRow != FLastViewRow)
    FTileCache.ScrollAndRelease(FViewCol - 1, FViewRow - 1);
  if (FSeaCoast) {
    if (TickClock - FWaterTime > 1200) {
      FWaterFrame = (FWaterFrame + 1) % 3;
      FWaterTime = TickClock;
    }
  } else {
    // Draws 0-6 show frame 0, 7-13 frame 1 and 14-19 frame 2. The counter wraps at 100, a multiple
    // of 20, so the cycle runs on without a jump.
    FWaterFrame = (FDrawCounter % 20) / 7;
  }
  // Has to come before the copy loop, which reads the pictures and frame numbers set here.
  UpdateTiles();
  for (int32_t r = 1; r <= ViewTileRows; ++r)
    for (int32_t c = 1; c <= ViewTileCols; ++c) {
      TCacheCell cell;
      FTileCache.GetCell(c, r, cell);
      const auto& p = static_cast<const TMirt_CahPic&>(*cell.Payload);
      BackBuffer->Draw((FViewCol + c - 1) * TileSize - CamX, (FViewRow + r - 1) * TileSize - CamY,
                       *p.FPics[size_t(std::clamp(p.FFrame, 0, 2))], false);
    }
  // From here on each layer is painted over the ones before it.
  DrawCoast();
  DrawMountains();
  DrawGroundObjects();
  Ids.clear();
  CollectStandingObjects(Ids);
  FDrawCounter = (FDrawCounter + 1) % 100;
  // True at counter values 0, 6, ... 96, so 17 times in 100 draws.
  if (FMaze && FDrawCounter % 6 == 0) {
    FFlowX -= FStepX;
    FFlowY -= FStepY;
    // Keeps the flow from going negative, since TextureOffset takes a plain remainder of it.
    // Growth from a negative step needs no wrap there.
    if (FFlowX < 0) FFlowX += 432;
    if (FFlowY < 0) FFlowY += 336;
  }
  // Stored last, because the comparisons above need the view of the previous draw.
  FLastViewCol = FViewCol;
  FLastViewRow = FViewRow;
}

void TMirt_Draw::UpdateTiles() {
  // 13 rows and 18 columns, the same span as ViewTileRows and ViewTileCols; the copy loop must not
  // reach past what is composed here.
  for (int32_t row = FViewRow; row <= FViewRow + 12; ++row)
    for (int32_t col = FViewCol; col <= FViewCol + 17; ++col) {
      const TGroundTile tile = TileOrZero(col, row);
      if (tile.Fixed) continue;
      TCacheCell cell;
      FTileCache.GetCell(col - FViewCol + 1, row - FViewRow + 1, cell);
      auto& p = static_cast<TMirt_CahPic&>(*cell.Payload);
      const int32_t frame = IsAnimatedWater(tile.Kind) ? FWaterFrame : 0;
      // Set before the ready test, so an animated tile changes its picture even when that frame
      // was composed long ago.
      p.FFrame = frame;
      // A maze composes every tile anew on each draw because the flowing textures shift. Elsewhere
      // each frame of a cell is composed once.
      if (!FMaze && p.FFrameReady[frame]) continue;
      ComposeTile(col, row, p, frame);
    }
}

void TMirt_Draw::ComposeTile(int32_t Col, int32_t Row, TMirt_CahPic& P, int32_t Frame) {
  Twb_PlainPic& pic = *P.FPics[size_t(Frame)];
  const int32_t kind = TileOrZero(Col, Row).Kind;
  const Twb_PlainPic* texture = FTextures.empty() ? nullptr : FTextures[size_t(TextureIndex(kind))].get();
  if (texture) {
    const TPoint at = TextureOffset(Col, Row, kind);
    pic.DrawRect(0, 0, *texture, TRect{at.X, at.Y, at.X + TileSize, at.Y + TileSize}, false);
  }
  // Set even when there is no texture; the picture then keeps what it held and is not tried again
  // until the cell is released.
  P.FFrameReady[Frame] = 1;
  ++FComposed;
  BlendEdges(Col, Row, pic);
}

// Lets neighbours of a higher kind slot spread into this tile through a mask. It works on the
// finished base texture, so ComposeTile calls it last.
void TMirt_Draw::BlendEdges(int32_t Col, int32_t Row, Twb_PlainPic& Target) {
  const int32_t ownKind = TileOrZero(Col, Row).Kind;
  const int32_t ownSlot = KindSlot(ownKind);
  // A kind outside the table takes no blending.
  if (ownSlot < 0) return;
  struct TEntry {
    int32_t Slot, Kind, Style, Direction;
  };
  TEntry entries[8];
  int32_t n = 0;
  int32_t k = 0;
  for (int32_t dr = -1; dr <= 1; ++dr)
    for (int32_t dc = -1; dc <= 1; ++dc) {
      if (dr == 0 && dc == 0) continue;
      // Counted before the map test, so a neighbour off the map still uses up its number. Upper
      // left is 7, above 6, left 4, right 3 and lower right 0.
      const int32_t direction = 7 - k++;
      const int32_t c = Col + dc, r = Row + dr;
      if (c < 0 || r < 0 || c > FWidth - 1 || r > FHeight - 1) continue;
      const TGroundTile& t = Tile(c, r);
      entries[n++] = TEntry{KindSlot(t.Kind), t.Kind, t.EdgeStyle, direction};
    }
  // A selection sort, not stable: equal slots come out in the order it gives.
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = i + 1; j < n; ++j)
      if (entries[j].Slot < entries[i].Slot) std::swap(entries[i], entries[j]);
  // Ascending slots put the highest kind on top where several neighbours overlap.
  for (int32_t i = 0; i < n; ++i) {
    const TEntry& e = entries[i];
    if (e.Slot <= ownSlot) continue;
    // Plain water stays off other ground: a neighbour of kind 80 leaves grass of kind 44
    // untouched, though its slot is higher.
    if (IsPlainWater(e.Kind) && !IsPlainWater(ownKind)) continue;
    const Twb_PlainPic* texture = FTextures[size_t(TextureIndex(e.Kind))].get();
    if (!texture) continue;
    // Taken at this tile's own place with the neighbour's kind, so the texture runs on across the
    // border without a seam.
    const TPoint at = TextureOffset(Col, Row, e.Kind);
    // Style picks the mask column and direction the row: style 2 from direction 7 starts at (96,
    // 336).
    const TRect cellRect{e.Style * TileSize, e.Direction * TileSize, e.Style * TileSize + TileSize,
                         e.Direction * TileSize + TileSize};
    const uint16_t* mask;
    int32_t maskPitch;
    TMaskCell partial;
    // Equal only when the whole cell lies inside the mask picture, which can then be read in
    // place.
    if (IntersectRect(cellRect, FMask->Bounds()) == cellRect && FMask->Bits) {
      mask = FMask->ScanLine(cellRect.Top) + cellRect.Left;
      maskPitch = FMask->Pitch;
    } else {
      // The part of the cell outside the masks lets the neighbour through.
      std::fill(std::begin(partial.Pixels), std::end(partial.Pixels), uint16_t(0xFFFF));
      const TRect in = IntersectRect(cellRect, FMask->Bounds());
      for (int32_t y = in.Top; y < in.Bottom; ++y)
        for (int32_t x = in.Left; x < in.Right; ++x)
          partial.Pixels[(y - cellRect.Top) * TileSize + (x - cellRect.Left)] = FMask->ScanLine(y)[x];
      mask = partial.Pixels;
      maskPitch = TileSize * 2;
    }
    BlitThroughMask565(texture->ScanLine(at.Y) + at.X, texture->Pitch, mask, maskPitch,
                       Target.Bits, Target.Pitch, TileSize, TileSize, 0xFFFF);
  }
}

void TMirt_Draw::DrawPiece(const Twb_Mem8bit& Sheet, const TRect& Src, int32_t X, int32_t Y) {
  BackBuffer->DrawRect(X, Y, Sheet, Src, true);
}

void TMirt_Draw::DrawCoast() {
  struct TGroup {
    int32_t Width, Top, Bottom, ShiftX;
  };
  // Width 0 marks a group without a piece. ShiftX moves a piece one tile left of the tile that
  // carries its code.
  static constexpr TGroup Groups[15] = {
      {0, 0, 0, 0},           {144, 0, 144, 0},       {144, 144, 288, -48},
      {144, 288, 432, 0},     {144, 432, 528, 0},     {144, 528, 672, 0},
      {0, 0, 0, 0},           {144, 672, 816, 0},     {144, 816, 912, -48},
      {0, 0, 0, 0},           {144, 912, 1056, -48},  {144, 1056, 1200, -48},
      {96, 1200, 1296, 0},    {96, 1296, 1392, 0},    {96, 1392, 1488, 0}};
  // Starts two tiles early because a piece up to 144 pixels wide and high reaches two tiles past
  // its own.
  for (int32_t row = FViewRow - 2; row <= FViewRow + FViewRows + 3; ++row)
    for (int32_t col = FViewCol - 2; col <= FViewCol + FViewCols + 3; ++col) {
      if (col < 0 || row < 0 || col >= FWidth || row >= FHeight) continue;
      const int32_t c = Tile(col, row).Coast;
      if (c == 0 || c == 46 || c == 92) continue;
      // Three codes make a group, and the remainder picks the column. Code 12 gives group 4,
      // column 2, so source x 288 to 432 and y 432 to 528.
      int32_t g = (c - 1) / 3 + 1;
      const int32_t h = (c - 1) % 3;
      int32_t extra = 0;
      // Groups 16 to 29 repeat groups 1 to 14 lower on the sheet. Code 50 is group 17, so group 2,
      // column 1, with its top at 144 + 1488 = 1632.
      if (g >= 16 && g <= 29) {
        g -= 15;
        extra = 1488;
      }
      if (g < 1 || g > 14 || Groups[g].Width == 0) continue;
      const TGroup& gr = Groups[g];
      DrawPiece(*FCoast,
                TRect{h * gr.Width, gr.Top + extra, h * gr.Width + gr.Width, gr.Bottom + extra},
                col * TileSize - FCamX + gr.ShiftX, row * TileSize - FCamY);
    }
}

void TMirt_Draw::DrawMountains() {
  if (FMaze) {
    for (int32_t row = FViewRow - 2; row <= FViewRow + FViewRows + 3; ++row)
      for (int32_t col = FViewCol - 2; col <= FViewCol + FViewCols + 3; ++col) {
        if (col < 0 || row < 0 || col >= FWidth || row >= FHeight) continue;
        const int32_t c = Tile(col, row).Mountain;
        if (c == 0 || c == 46 || c == 92) continue;
        // Groups count from 0 here, unlike in DrawCoast. Code 17 gives q 5 and h 1, a piece two
        // tiles high at x 48 to 96 and y 192 to 288.
        const int32_t q = (c - 1) / 3, h = (c - 1) % 3;
        int32_t top, bottom;
        if (q >= 1 && q <= 4) {
          top = (q - 1) * 48, bottom = q * 48;
        } else if (q == 5 || q == 7 || q == 10) {
          top = (q - 1) * 48, bottom = (q + 1) * 48;
        } else if (q == 8) {
          top = q * 48, bottom = (q + 1) * 48;
        } else if (q == 11) {
          top = q * 48, bottom = (q + 2) * 48;
        } else if (q >= 12 && q <= 15) {
          top = (q + 1) * 48, bottom = (q + 2) * 48;
        } else {
          continue;  // groups 6 and 9 have no piece of their own
        }
        DrawPiece(*FMountain, TRect{h * 48, top, h * 48 + 48, bottom}, col * TileSize - FCamX,
                  row * TileSize - FCamY);
      }
    return;
  }
  // Starts four rows early because the tallest piece is 240 pixels, five tiles, and still reaches
  // the view's first row.
  for (int32_t row = FViewRow - 4; row <= FViewRow + FViewRows + 1; ++row)
    for (int32_t col = FViewCol; col <= FViewCol + FViewCols + 1; ++col) {
      if (col < 0 || row < 0 || col >= FWidth || row >= FHeight) continue;
      const int32_t c = Tile(col, row).Mountain;
      if (c == 0 || c >= 46) continue;
      const int32_t q = (c - 1) / 3, h = (c - 1) % 3;
      // The code two rows down decides how much of a piece is drawn, so that it ends where the
      // next begins. Off the map it is 0.
      const int32_t b = TileOrZero(col, row + 2).Mountain;
      // 0 comes out for b = 0 as well as for codes 1 to 3, hence the separate tests for b == 0
      // below.
      const int32_t qb = (b - 1) / 3;
      const int32_t x0 = col * TileSize - FCamX, y0 = row * TileSize - FCamY;
      const int32_t w144 = h * 144, w96 = h * 96;
      TRect src;
      int32_t x = x0 - 48, y = y0;
      switch (q) {
        // Code 5 has q 1 and h 1, so x 144 to 288. With nothing two rows down it is drawn 240
        // high, above another piece of group 1 only 144.
        case 1: src = {w144, 0, w144 + 144, qb == 5 || b == 0 ? 240 : 144}; break;
        case 2: src = {w144, 240, w144 + 144, qb == 10 || b == 0 ? 480 : 288}, x = x0 - 96; break;
        case 3: src = {w96, 480, w96 + 96, b == 0 ? 672 : 576}, y = y0 + 48; break;
        case 4: src = {w144, 672, w144 + 144, qb == 5 ? 864 : 796}; break;
        // 192 high above groups 5, 1 or nothing, 124 above group 13 and otherwise 96. Group 10
        // follows the same pattern with 10, 2 and 14, placed 144 to the left.
        case 5:
          src = {w144, 864, w144 + 144,
                 qb == 5 || qb == 1 || b == 0 ? 1056 : qb == 13 ? 988 : 960};
          x = x0;
          break;
        case 6: src = {w96, 864, w96 + 96, 912}, y = y0 + 48; break;
        case 7: src = {w96, 1056, w96 + 96, qb == 5 ? 1248 : 1152}, y = y0 + 48; break;
        case 8: src = {w144, 1248, w144 + 144, qb == 10 ? 1440 : 1382}, x = x0 - 96; break;
        case 9: src = {w96, 1344, w96 + 96, 1392}; break;
        case 10:
          src = {w144, 1440, w144 + 144,
                 qb == 10 || qb == 2 || b == 0 ? 1632 : qb == 14 ? 1564 : 1536};
          x = x0 - 144;
          break;
        case 11: src = {w96, 1632, w96 + 96, qb == 10 ? 1824 : 1738}, y = y0 + 48; break;
        case 12: src = {w96, 1824, w96 + 96, 1920}; break;
        case 13: src = {w96, 1920, w96 + 96, 2016}; break;
        case 14: src = {w96, 2016, w96 + 96, 2108}; break;
        default: continue;
      }
      DrawPiece(*FMountain, src, x, y);
    }
}
