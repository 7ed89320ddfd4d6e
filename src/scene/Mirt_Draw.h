#pragma once
// The ground of the current outdoor map built from 48-pixel tiles: the tile
// grid with its ground kinds, mountain and coast pieces, the objects placed
// on the map, the walkability bitmap of 16-pixel cells and the land bitmap of
// tiles; drawing the ground through the tile cache, the placed objects with
// their picture cache and animation, and the work-spot hover test.
//
// A tile is 48 x 48 pixels and holds 3 x 3 cells of 16 pixels. The grid is
// kept at its largest size (640 columns x 480 rows), column by column.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rect.h"
#include "scene/wb_CacheArray.h"

class Twb_MrgFile;
class Twb_Mem8bit;
class Twb_PlainPic;
class TMirt_Draw;

constexpr int32_t MaxMapCols = 640;
constexpr int32_t MaxMapRows = 480;
constexpr int32_t TileSize = 48;
constexpr int32_t MaxPlacements = 3600;  // per placement list, and definition slots
constexpr int32_t LandBitsSize = 38400;  // 80 byte-columns x 480 rows
constexpr int32_t CellBitsRows = 1441;
constexpr int32_t CellBitsSize = 241 * CellBitsRows;
// The largest ground file: header, every tile, four full lists, the reserved
// bytes and the cell bitmap.
constexpr int32_t MaxGroundFileSize =
    6 + 5 * MaxMapCols * MaxMapRows + 4 * (4 + 12 * MaxPlacements) + 8 + CellBitsSize;
constexpr int32_t ObjectCacheSize = 50;

struct TGroundTile {
  uint8_t Kind = 0;      // ground kind code
  uint8_t EdgeStyle = 0; // mask column used when this tile's texture spreads
  uint8_t Fixed = 0;     // non-zero: the tile's picture is not composed
  uint8_t Mountain = 0;  // mountain or road piece code, 0 none
  uint8_t Coast = 0;     // coast piece code, 0 none
};

struct TGroundPlacement {
  uint32_t Id = 0;   // object id; its definition is DefinitionSlot(Id)
  int32_t Col = 0;   // tile column
  int32_t Row = 0;   // tile row
};

// A work spot of the map: the middle of its picture in map pixels and its
// kind 1-4.
struct TWorkSpot {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Kind = -1;
};

struct TRegionSpot {
  TRect Region;    // pixels of the world map, right and bottom outside
  TPoint Fallback; // tiles
};

// Indices into placement list 1.
using TMirt_ComArray = std::vector<int32_t>;

// One object definition: its picture and frame geometry.
class TMirt_Com {
public:
  explicit TMirt_Com(TMirt_Draw& Owner) : FOwner(Owner) {}

  // Draws the object with its picture's top-left at screen (X, Y) of the back
  // buffer; Order picks the animation slot. True when the hover test hit it.
  bool Draw(int32_t X, int32_t Y, int32_t Order);
  // Steps the animation of slot Order and sets the frame rectangle.
  void Animate(int32_t Order);
  // Draws a work spot or farm plot by its state; sets FSpotDrawn when it
  // replaced the normal picture.
  void DrawWorkSpot(int32_t X, int32_t Y);

  int32_t FPicture = -1;     // picture number, -1 empty
  std::string FName;         // picture name, at most 20 characters
  int32_t FWidth = 0;        // one frame
  int32_t FHeight = 0;
  int32_t FAnchorX = 0;
  int32_t FAnchorY = 0;
  uint8_t FFrameCount = 255;  // 255: not animated
  int8_t FDelayAdjust = 0;
  uint8_t FReserved1 = 255;   // kept from the file, not used
  uint8_t FReserved2 = 0;
  int32_t FReserved3 = 0;
  TRect FFrameRect;           // the current frame in the picture
  uint8_t FSpotDrawn = 0;     // the work-spot handler drew the object this time

private:
  void HoverTest(int32_t X, int32_t Y, const Twb_Mem8bit* Picture, int32_t Key, bool& Hit);
  TMirt_Draw& FOwner;
};

// The payload of a tile cache cell: one composed 48 x 48 picture per water
// animation frame.
class TMirt_CahPic : public Twb_CahPic {
public:
  TMirt_CahPic();
  ~TMirt_CahPic() override;
  std::unique_ptr<Twb_PlainPic> FPics[3];
};

class TMirt_Draw {
public:
  TMirt_Draw();
  ~TMirt_Draw();
  TMirt_Draw(const TMirt_Draw&) = delete;
  TMirt_Draw& operator=(const TMirt_Draw&) = delete;

  // --- Ground data ---------------------------------------------------------
  // Loads the ground of map Name (decimal text).
  void LoadMap(const std::string& Name);
  // Inline: the occupancy grid asks it for every one of its cells.
  bool IsCellBlocked(int32_t CellX, int32_t CellY) const {
    if (CellX < 0 || CellY < 0 || CellX >= FWidth * 3 || CellY >= FHeight * 3) return true;
    return FCellBits[size_t(CellX / 8) * CellBitsRows + size_t(CellY)] & (0x80 >> (CellX % 8));
  }
  // X, Y in pixels.
  void SetCellBlocked(int32_t X, int32_t Y, bool Blocked);
  // X, Y in pixels; tiles left of or above the map and from column 640 or row
  // 480 on count as land.
  bool IsLandTile(int32_t X, int32_t Y) const;
  // Sets or clears the land bit of the 48-pixel tile (Column, Row); tiles
  // outside the ground's size or the bitmap are left alone.
  void SetLandTileBit(int32_t Column, int32_t Row, bool Value);
  void ComputeBattleGround(uint16_t X, uint16_t Y, uint8_t BattleKind);
  // On the world maps 1000-6000, moves (X, Y) to the fallback of its region.
  void RelocateInRegion(int32_t MapNumber, int32_t& X, int32_t& Y) const;
  void LoadSeaZoneLand();
  void FreeGroundTextures();
  void SetPictureBudget(int32_t Bytes) { FPictureBudget = Bytes; }
  void LoadObjectDefinitions();
  void LoadGroundTextures();

  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  const TGroundTile& Tile(int32_t Col, int32_t Row) const {
    return FTiles[size_t(Col) * MaxMapRows + size_t(Row)];
  }
  // The tile, or a zero tile outside the 640 x 480 grid.
  TGroundTile TileOrZero(int32_t Col, int32_t Row) const;
  const std::vector<TGroundPlacement>& List(int N) const { return FLists[N]; }
  const TMirt_Com& Definition(int32_t Slot) const { return *FDefinitions[size_t(Slot)]; }
  // Kind code -> kind slot 0..34, -1 for a code not in the table.
  static int32_t KindSlot(int32_t Kind);
  // Object id -> definition slot 0..3599, -1 for none.
  static int32_t DefinitionSlot(uint32_t Id);
  // Texture number 0..34 of a kind code, -1 for none.
  static int32_t KindTexture(int32_t Kind);

  // --- Ground drawing -----------------------------------------------------
  // Draws the ground and the ground-level objects for the camera (the
  // screen's top-left in map pixels) into the back buffer, and returns in Ids
  // the list-1 indices of the standing objects near the view.
  void DrawGround(int32_t CamX, int32_t CamY, TMirt_ComArray& Ids);
  // The part of the 800 x 600 back buffer that DrawGround's tiles overwrite
  // whole for that camera (opaque copies, nothing read): the stage leaves it
  // uncleared. Empty when the tiles leave a column of the buffer bare.
  static TRect GroundCover(int32_t CamX, int32_t CamY);
  void ResetView();
  int32_t TextureIndex(int32_t Kind) const;
  TPoint TextureOffset(int32_t Col, int32_t Row, int32_t Kind) const;
  void UpdateTiles();
  void BlendEdges(int32_t Col, int32_t Row, Twb_PlainPic& Target);
  void DrawCoast();
  void DrawMountains();

  // --- Objects --------------------------------------------------------------
  void DrawGroundObjects();
  void CollectStandingObjects(TMirt_ComArray& Ids);
  bool DrawStandingObject(int32_t CamX, int32_t CamY, int32_t Order, int32_t Index);
  void DrawUpperObjects();
  void DrawTopObjects();
  void UpdateWorkSpotKind();
  // Empties cache entries after the one just filled while the cached
  // pictures exceed the budget.
  void EnforcePictureBudget();
  // The work-spot kind of a picture number, -1 for none.
  static int32_t WorkSpotKind(int32_t Picture);
  // The work spot that Tool fits whose picture comes nearest to the map
  // point (X, Y), within Reach pixels; false when there is none.
  bool NearestWorkSpot(int32_t X, int32_t Y, int64_t Reach, uint16_t Tool, TWorkSpot& Spot) const;

  // --- State -----------------------------------------------------------------
  int32_t FPictureBudget = 0;
  uint8_t FSeaCoast = 0;
  uint8_t FMaze = 0;
  std::array<uint8_t, LandBitsSize> FLandBits{};
  std::array<std::vector<TGroundPlacement>, 4> FLists;
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  std::vector<TGroundTile> FTiles;      // 640 x 480, column by column
  std::vector<std::unique_ptr<TMirt_Com>> FDefinitions;  // 3600 slots
  std::vector<uint8_t> FCellBits;       // 241 byte-columns x 1441 rows
  uint16_t FBattleGround = 10000;
  // Regions and fallbacks of the world maps 1000, 2000, ... 6000.
  std::array<std::array<TRegionSpot, 30>, 6> FRegions{};
  // Texture list: one picture per loaded texture, then the default texture.
  std::vector<std::unique_ptr<Twb_PlainPic>> FTextures;
  std::array<int32_t, 35> FTextureSlot{};  // texture number -> list position, -1
  std::string FMapName;                    // the ground's name after the aliases

  // View state.
  int32_t FCamX = 0, FCamY = 0;
  int32_t FViewCol = 0, FViewRow = 0;
  int32_t FOffX = 0, FOffY = 0;
  int32_t FViewCols = 0, FViewRows = 0;
  int32_t FLastViewCol = -1, FLastViewRow = -1;
  int32_t FWaterFrame = 0;
  uint32_t FWaterTime = 0;
  int32_t FDrawCounter = 0;
  int32_t FFlowX = 0, FFlowY = 0;
  int32_t FStepX = 1, FStepY = 1;
  int32_t FTileCols = 10, FTileRows = 8;  // texture tiling
  std::array<uint8_t, 1024> FPhases{};
  std::array<uint8_t, 1024> FSpeeds{};
  Twb_CacheArray FTileCache;
  std::vector<std::unique_ptr<TMirt_CahPic>> FCachePics;  // 300 payloads
  // Tiles composed since creation; the tests count compositions by it.
  uint64_t FComposed = 0;

  // Object pictures.
  struct TObjectPic {
    int32_t Key = -1;  // picture number, -1 free
    std::unique_ptr<Twb_Mem8bit> Pic;
  };
  std::array<TObjectPic, ObjectCacheSize> FObjectPics;
  int32_t FNextObjectPic = 0;
  std::array<std::unique_ptr<Twb_Mem8bit>, 18> FFarmPics;
  std::array<std::unique_ptr<Twb_Mem8bit>, 29> FWorkPics;
  std::unique_ptr<Twb_Mem8bit> FMask;      // "Mask3", key $FFFF
  std::unique_ptr<Twb_Mem8bit> FMountain;  // "Mt1" or "MazRoad", key 0
  std::unique_ptr<Twb_Mem8bit> FCoast;     // "Coast" or "Coast2"

  // Hover.
  int32_t FGroundObjectNo = 0;  // 1-based list-0 position being drawn
  // 1-based list-0 position of the last hit; on a farm map the number of the
  // farm plot under the mouse, which the farming work takes as its area.
  int32_t FLastHitObject = 0;
  uint8_t FWorkHover = 0;       // test work spots under the mouse
  int32_t FWorkSpotKind = -1;   // kind of the work spot under the mouse, -1 none
  uint8_t FChildHover = 0;      // test spots for the own child
  int32_t FChildId = -1;
  uint8_t FChildHit = 0;
  int32_t FLastHitPicture = -1;

  // Archives.
  std::vector<std::unique_ptr<Twb_MrgFile>> FGroundArchives;  // MapMrg15 .. MapMrg5
  std::vector<std::unique_ptr<Twb_MrgFile>> FLandArchives;    // SeaBK1, SeaBK
  std::vector<std::unique_ptr<Twb_MrgFile>> FObjectArchives;  // Mirt_Com12 .. Mirt_Com
  std::vector<std::unique_ptr<Twb_MrgFile>> FTextureArchives; // Mirt_J5, J4, J, J2, J3
  std::unique_ptr<Twb_MrgFile> FWorkArchive;                  // workpic2

private:
  friend class TMirt_Com;
  Twb_MrgFile& ObjectArchive(const char* Name);
  void LoadLandBits(const std::string& Name);
  bool ReadGround(const std::string& Name);
  void ApplyCellFixes();
  void LoadFixedPicture(Twb_Mem8bit& Pic, Twb_MrgFile& Archive, const char* Name);
  std::unique_ptr<Twb_PlainPic> LoadTexture(const std::string& Name,
                                            const std::vector<Twb_MrgFile*>& Archives);
  void DrawListWindow(const std::vector<TGroundPlacement>& List, bool Ground);
  void SetView(int32_t CamX, int32_t CamY);
  void DrawPiece(const Twb_Mem8bit& Sheet, const TRect& Src, int32_t X, int32_t Y);
  void ComposeTile(int32_t Col, int32_t Row, TMirt_CahPic& P, int32_t Frame);
  std::vector<uint8_t> FDecodeBuffer;
};

// True for the item codes of plants and farm produce shown on farm spots.
bool IsFarmSpotItem(uint16_t Code);
// True when the tool (an item code) is one of the gathering tools of ground
// or spot kind 1-4 (farm produce aside).
bool IsGatheringTool(int32_t Kind, uint16_t Tool);
// True when the tool (an item code) fits a work spot of kind 1-4: its
// gathering tools, and on kind 4 the farm produce too.
bool ToolFitsSpot(int32_t Kind, uint16_t Tool);

// The ground object for the whole world stage.
extern std::unique_ptr<TMirt_Draw> MirtDraw;
