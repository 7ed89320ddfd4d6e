#pragma once
// The ground picture of a hand-made scene: one large JPEG entry of the ground
// archives Pic\SceneBG.mrg to Pic\SceneBG14.mrg, drawn under the view from
// 64 x 64 tiles that are decoded on demand into a 16 x 11 tile cache, so
// that scrolling decodes only the tiles entering the view. Cell (i, j) of the
// cache stands for tile (FTileX + i - 1, FTileY + j - 1); cells 1..14 x 1..10
// are drawn, the others keep tiles that just left the view.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/wb_graph.h"
#include "scene/wb_CacheArray.h"

class Twb_MrgFile;
class TIJL_JpgToBmp;

constexpr int32_t GroundTileSize = 64;
constexpr int32_t GroundCacheCols = 16;
constexpr int32_t GroundCacheRows = 11;
constexpr int32_t GroundDrawCols = 14;
constexpr int32_t GroundDrawRows = 10;
constexpr int32_t GroundArchiveCount = 14;
constexpr size_t GroundDecodeBufferSize = 16394;

// One 64 x 64 tile picture, the payload of a cache cell.
class TGroundTilePic : public Twb_CahPic {
public:
  TGroundTilePic();
  Twb_PlainPic FPic;
};

class TGroundHandle {
public:
  // Makes the cache and its 176 tile pictures and opens the 14 archives.
  TGroundHandle();
  ~TGroundHandle();
  TGroundHandle(const TGroundHandle&) = delete;
  TGroundHandle& operator=(const TGroundHandle&) = delete;

  // Selects the ground entry Name (SceneBG14 first, SceneBG last); a name no
  // archive holds keeps the loaded ground.
  void LoadGround(const std::string& Name);
  // The ground's size; every cell is built again.
  void SetGroundSize(int32_t Width, int32_t Height);
  // Moves the view and scrolls the cache when its tile changed.
  void SetView(int32_t X, int32_t Y);
  // Draws the ground under the view into the back buffer.
  void Draw(int32_t ViewX, int32_t ViewY);

  int32_t FLastTileX = 0, FLastTileY = 0;
  int32_t FTileX = 0, FTileY = 0;
  int32_t FViewX = 0, FViewY = 0;
  int32_t FDrawCols = 0, FDrawRows = 0;
  int32_t FFilledCols = 0, FFilledRows = 0;
  int32_t FTilesAcross = 0, FTilesDown = 0;
  std::vector<std::unique_ptr<TGroundTilePic>> FTilePics;  // 16 x 11, handed to the cache
  std::unique_ptr<Twb_CacheArray> FCache;
  std::array<std::unique_ptr<Twb_MrgFile>, GroundArchiveCount> FArchives;
  std::vector<uint8_t> FDecodeBuffer;
  std::unique_ptr<TIJL_JpgToBmp> FDecoder;

private:
  bool IsTileValid(int32_t TX, int32_t TY) const;
  void BuildTile(int32_t I, int32_t J, int32_t TX, int32_t TY, TGroundTilePic& Tile);
};
