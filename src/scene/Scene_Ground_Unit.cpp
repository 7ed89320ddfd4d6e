/*
 * Draws a large JPEG ground from 64 x 64 tiles, decoding a tile when a drawn cell first needs it.
 * LoadGround hands the entry to the decoder and marks the cells unbuilt; Draw then moves the view,
 * lets the cache scroll, builds the cells still at state 0 and copies their pictures to the back
 * buffer. The decoder keeps the loaded entry between draws, since later tiles come from it.
 */
#include "scene/Scene_Ground_Unit.h"

#include <algorithm>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "engine/wb_jil.h"
#include "platform/rect.h"
#include "scene/wb_CacheArray.h"

TGroundTilePic::TGroundTilePic() { FPic.SetSize(GroundTileSize, GroundTileSize); }

namespace {

std::string GroundArchiveName(int32_t K) {
  return K == 0 ? std::string("Pic\\SceneBG.mrg") : "Pic\\SceneBG" + std::to_string(K + 1) + ".mrg";
}

// Rounds up, so a partly covered tile counts: 400 pixels are 6 tiles and 16 pixels over, hence 7.
int32_t TilesFor(int32_t Pixels) { return Pixels / GroundTileSize + (Pixels % GroundTileSize ? 1 : 0); }

// Tiles 0 to 9 always count; beyond them only those of the picture.
bool IsTileIndexValid(int32_t T, int32_t Tiles) { return (T >= 0 && T <= 9) || (T >= 10 && T <= Tiles - 1); }

}  // namespace

TGroundHandle::TGroundHandle()
    : FCache(std::make_unique<Twb_CacheArray>()),
      FDecodeBuffer(GroundDecodeBufferSize),
      FDecoder(std::make_unique<TIJL_JpgToBmp>()) {
  // The cells get plain pointers, while FTilePics owns the pictures and has to keep them alive as
  // long as the cache uses them.
  FCache->SetSize(GroundCacheCols, GroundCacheRows);
  for (int32_t i = 0; i < GroundCacheCols; ++i)
    for (int32_t j = 0; j < GroundCacheRows; ++j) {
      FTilePics.push_back(std::make_unique<TGroundTilePic>());
      FCache->SetCellPayload(i, j, FTilePics.back().get());
    }
  FCache->Reset(0, 0);
  for (int32_t k = 0; k < GroundArchiveCount; ++k)
    FArchives[size_t(k)] = Twb_MrgFile::OpenOptional(GroundArchiveName(k));
}

// Defined here because the header only declares the archive and decoder classes, and unique_ptr
// needs the complete types to delete them.
TGroundHandle::~TGroundHandle() = default;

void TGroundHandle::LoadGround(const std::string& Name) {
  for (size_t k = FArchives.size(); k-- > 0;) {
    const int32_t index = FArchives[k]->IndexOf(Name);
    if (index < 0) continue;
    FDecoder->LoadEntry(index, *FArchives[k]);
    SetGroundSize(FDecoder->JpgWidth, FDecoder->JpgHeight);
    return;
  }
}

// Until this has run, the draw counts are 0 and Draw paints nothing. Setting the states to 0 makes
// the next Draw decode again, as the old tiles show the former ground.
void TGroundHandle::SetGroundSize(int32_t Width, int32_t Height) {
  FTilesAcross = TilesFor(Width);
  FTilesDown = TilesFor(Height);
  FFilledCols = std::min(FTilesAcross, GroundDrawCols);
  FFilledRows = std::min(FTilesDown, GroundDrawRows);
  FDrawCols = GroundDrawCols;
  FDrawRows = GroundDrawRows;
  for (int32_t i = 0; i < GroundCacheCols; ++i)
    for (int32_t j = 0; j < GroundCacheRows; ++j) FCache->SetCellState(i, j, 0);
}

// The pixel position is stored even when the tile stays the same, because Draw places tiles by it.
// Moving from x 0 to 63 stays in tile 0; 64 enters tile 1 and scrolls.
void TGroundHandle::SetView(int32_t X, int32_t Y) {
  FViewX = X;
  FViewY = Y;
  FTileX = X / GroundTileSize;
  FTileY = Y / GroundTileSize;
  if (FTileX == FLastTileX && FTileY == FLastTileY) return;
  FCache->Scroll(FTileX, FTileY);
  FLastTileX = FTileX;
  FLastTileY = FTileY;
}

// On a ground 7 tiles wide, columns 7 to 9 still pass and are drawn black.
bool TGroundHandle::IsTileValid(int32_t TX, int32_t TY) const {
  return IsTileIndexValid(TX, FTilesAcross) && IsTileIndexValid(TY, FTilesDown);
}

void TGroundHandle::BuildTile(int32_t I, int32_t J, int32_t TX, int32_t TY, TGroundTilePic& Tile) {
  const TRect rect{TX * GroundTileSize, TY * GroundTileSize, TX * GroundTileSize + GroundTileSize,
                   TY * GroundTileSize + GroundTileSize};
  FDecoder->Decode(FDecodeBuffer.data(), rect);
  Tile.FPic.LoadFrom24Bit(FDecodeBuffer.data());
  // Edge tiles may lie partly outside the picture, where the decoder writes
  // nothing: the next such tile starts from black.
  if (J >= FFilledRows || I >= FFilledCols) std::fill(FDecodeBuffer.begin(), FDecodeBuffer.end(), 0);
  FCache->SetCellState(I, J, 1);
}

void TGroundHandle::Draw(int32_t ViewX, int32_t ViewY) {
  SetView(ViewX, ViewY);
  if (!BackBuffer) return;
  for (int32_t i = 1; i <= FDrawCols; ++i)
    for (int32_t j = 1; j <= FDrawRows; ++j) {
      const int32_t tx = FTileX + i - 1, ty = FTileY + j - 1;
      // This is a local copy: BuildTile sets the state in the cache, so it is repeated here for
      // the drawing test below.
      TCacheCell cell;
      FCache->GetCell(i, j, cell);
      auto* tile = static_cast<TGroundTilePic*>(cell.Payload);
      if (cell.State == 0 && IsTileValid(tx, ty)) {
        BuildTile(i, j, tx, ty, *tile);
        cell.State = 1;
      }
      if (cell.State != 0)
        BackBuffer->Draw(tx * GroundTileSize - FViewX, ty * GroundTileSize - FViewY, tile->FPic, false);
    }
}
